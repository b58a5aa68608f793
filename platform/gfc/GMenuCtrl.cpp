// Menus and menu bars.

#include <gfc/GMenuCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

GFC_IMPLEMENT_TYPE(GMenuItem)
GFC_IMPLEMENT_TYPE(GMenuToggleItem)
GFC_IMPLEMENT_TYPE(GSubMenuItem)
GFC_IMPLEMENT_TYPE(GMenuTextItemRenderer)
GFC_IMPLEMENT_TYPE(GMenuSeparatorItemRenderer)
GFC_IMPLEMENT_TYPE(GMenuCtrlBase)
GFC_IMPLEMENT_TYPE(GMenuCtrl)
GFC_IMPLEMENT_TYPE(GMenuBarCtrl)

namespace {

template <class T> T* MenuPart(const GCtrl* control, uint16_t id)
{
    GObject* object = id ? control->GetPropertyObject(id) : nullptr;
    return object ? static_cast<T*>(object->CastToClass(T::StaticType()->classId)) : nullptr;
}

} // namespace

bool GMenuTextItemRenderer::GetItemSize(GSize& out, GMenuItem* item, GCtrl*)
{
    if (!item)
        return false;
    const GFont* font = item->GetFont() ? item->GetFont() : GDefaultFont();
    const GString& text = item->GetText();
    out = GSize{GSaturatedAdd(font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength())), 8),
                GSaturatedAdd(font->GetLineHeight(), 4)};
    return true;
}

bool GMenuTextItemRenderer::PaintItem(GMenuItem*, GCtrl*, GDrawContext&, const GRect&, uint32_t, const GDrawPass&)
{
    return false;
}

bool GMenuSeparatorItemRenderer::GetItemSize(GSize& out, GMenuItem*, GCtrl*)
{
    out = GSize{0, 4};
    return true;
}

bool GMenuSeparatorItemRenderer::PaintItem(GMenuItem*, GCtrl*, GDrawContext& context, const GRect& rect, uint32_t,
                                           const GDrawPass&)
{
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = 0xFF808080;
    context.FillRect(GRect{rect.left, y, rect.right, y});
    context.PopEffect(GFx_Fill);
    return true;
}

GMenuCtrlBase::GMenuCtrlBase(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId)
{
}

int GMenuCtrlBase::AddItem(GMenuItem* item)
{
    if (!item)
        return -1;
    m_kItems.emplace_back(item);
    Invalidate();
    return GetItemCount() - 1;
}

GMenuItem* GMenuCtrlBase::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_kItems[static_cast<size_t>(index)].Get() : nullptr;
}

uint32_t GMenuCtrlBase::GetItemPaintFlags(int index) const
{
    return (index == m_iHighlighted ? kGMenuItemHighlighted : 0u) | (index == m_iOpened ? kGMenuItemOpened : 0u);
}

GSize GMenuCtrlBase::GetItemSize(int index)
{
    GSize size{0, 0};
    GMenuItem* item = GetItem(index);
    if (!item)
        return size;
    if (item->IsSeparator()) {
        if (auto* part = MenuPart<GMenuSeparatorItemRenderer>(this, SeparatorPartId()))
            part->GetItemSize(size, item, this);
    } else if (auto* part = MenuPart<GMenuTextItemRenderer>(this, TextPartId())) {
        part->GetItemSize(size, item, this);
    }
    return size;
}

void GMenuCtrlBase::OnPaint(GDrawContext& context, const GRect& area)
{
    GDrawPass pass;
    if (GCtrlRenderer* renderer = GetRenderer())
        renderer->Paint(context, this, area, pass);
    for (int i = 0; i < GetItemCount(); ++i) {
        GMenuItem* item = GetItem(i);
        const GRect rect = GetItemRect(i);
        if (item->IsSeparator()) {
            if (auto* part = MenuPart<GMenuSeparatorItemRenderer>(this, SeparatorPartId()))
                part->PaintItem(item, this, context, rect, GetItemPaintFlags(i), pass);
        } else if (auto* part = MenuPart<GMenuTextItemRenderer>(this, TextPartId())) {
            part->PaintItem(item, this, context, rect, GetItemPaintFlags(i), pass);
        }
    }
    PaintChildren(context);
}

GMenuCtrl::GMenuCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GMenuCtrlBase(placement, rect, flags, flags2, styleId)
{
}

GRect GMenuCtrl::GetItemRect(int index)
{
    if (index < 0 || index >= GetItemCount())
        return GRect{0, 0, -1, -1};
    GRectMargin margin;
    if (uint16_t id = GPropertyId::FindByName("GFC_Control_Menu_Size_Margin"))
        GetPropertyMargin(id, margin);
    int top = margin.top;
    for (int i = 0; i < index; ++i)
        top = GSaturatedAdd(top, GetItemSize(i).height);
    return GRect{margin.left, top, GetWidth() - 1 - margin.right, GSaturatedAdd(top, GetItemSize(index).height) - 1};
}

uint16_t GMenuCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultMenu_Style");
}

uint16_t GMenuCtrl::TextPartId() const
{
    return GPropertyId::FindByName("GFC_Control_Menu_Renderer_TextItem");
}

uint16_t GMenuCtrl::SeparatorPartId() const
{
    return GPropertyId::FindByName("GFC_Control_Menu_Renderer_SeparatorItem");
}

GMenuBarCtrl::GMenuBarCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GMenuCtrlBase(placement, rect, flags, flags2, styleId)
{
    SetMenuFlags(GFC_CF_MENUBAR_NOINNERFILL_OFF);
}

GRect GMenuBarCtrl::GetItemAreaRect() const
{
    return GRect{2, 1, GetWidth() - 3, GetHeight() - 2};
}

GRect GMenuBarCtrl::GetItemRect(int index)
{
    if (index < 0 || index >= GetItemCount())
        return GRect{0, 0, -1, -1};
    const GRect area = GetItemAreaRect();
    int left = area.left;
    for (int i = 0; i < index; ++i)
        left = GSaturatedAdd(left, GetItemSize(i).width);
    return GRect{left, area.top, GSaturatedAdd(left, GetItemSize(index).width) - 1, area.bottom};
}

uint16_t GMenuBarCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultMenuBar_Style");
}

uint16_t GMenuBarCtrl::TextPartId() const
{
    return GPropertyId::FindByName("GFC_Control_MenuBar_Renderer_TextItem");
}

uint16_t GMenuBarCtrl::SeparatorPartId() const
{
    return GPropertyId::FindByName("GFC_Control_MenuBar_Renderer_SeparatorItem");
}
