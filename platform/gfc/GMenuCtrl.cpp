// Menus and menu bars.

#include <gfc/GMenuCtrl.h>

#include "platform/gfc/KitTables.h"

#include <gfc/GInputBinding.h>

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

int GMenuCtrlBase::ItemAt(int x, int y)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const GRect rect = GetItemRect(i);
        if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
            return i;
    }
    return -1;
}

bool GMenuCtrlBase::IsSelectable(int index) const
{
    const GMenuItem* item = GetItem(index);
    return item && !item->IsSeparator() && !item->IsDisabled();
}

int GMenuCtrlBase::NextSelectable(int index, int step) const
{
    const int count = GetItemCount();
    for (int n = 1; n <= count; ++n) {
        const int at = ((index + step * n) % count + count) % count;
        if (IsSelectable(at))
            return at;
    }
    return -1;
}

bool GMenuCtrlBase::ExecuteItem(int index)
{
    GMenuItem* item = GetItem(index);
    if (!IsEnabled() || !IsSelectable(index))
        return false;
    m_iHighlighted = index;
    Invalidate();
    if (item->CastToClass(GSubMenuItem::StaticType()->classId)) {
        m_iOpened = index;
        return true;
    }
    if (auto* toggle = static_cast<GMenuToggleItem*>(item->CastToClass(GMenuToggleItem::StaticType()->classId))) {
        if (toggle->GetKind() == 1) {
            // A radio item's group: the radio items around it up to a separator or another kind of item.
            for (int step : {-1, 1})
                for (int i = index + step; GMenuItem* other = GetItem(i); i += step) {
                    auto* radio =
                        static_cast<GMenuToggleItem*>(other->CastToClass(GMenuToggleItem::StaticType()->classId));
                    if (!radio || radio->GetKind() != 1)
                        break;
                    radio->SetToggled(false);
                }
            toggle->SetToggled(true);
        } else {
            toggle->SetToggled(!toggle->IsToggled());
        }
    }
    GMessage message;
    message.id = GFC_Control_Menu_Message_OnExecuteItem;
    message.param[0] = index;
    message.param[1] = reinterpret_cast<intptr_t>(this);
    Notify(message);
    return true;
}

bool GMenuCtrlBase::RunCommand(const std::string& command)
{
    if (command == "Execute")
        return ExecuteItem(m_iHighlighted);
    return false;
}

bool GMenuCtrlBase::HandleInput(GInputMessage& input)
{
    if (!IsEnabled())
        return false;
    const bool bar = std::string(KindName()) == "MenuBar";
    if (input.id == GFC_Input_Mouse_Message_OnMove || input.id == GFC_Input_Mouse_Message_OnDown ||
        input.id == GFC_Input_Mouse_Message_OnUp) {
        const int at = ItemAt(input.x, input.y);
        if (at < 0 || !IsSelectable(at))
            return at >= 0;
        if (input.id == GFC_Input_Mouse_Message_OnMove) {
            if (at != m_iHighlighted) {
                m_iHighlighted = at;
                Invalidate();
            }
        } else if (input.button == 0) {
            if (input.id == GFC_Input_Mouse_Message_OnDown && bar && at == m_iOpened) {
                m_iOpened = -1; // a second press on the opened item closes it
                Invalidate();
            } else if (input.id == GFC_Input_Mouse_Message_OnDown) {
                m_iHighlighted = at;
                Invalidate();
                if (bar)
                    ExecuteItem(at);
            } else if (!bar && at == m_iHighlighted) {
                ExecuteItem(at);
            }
        }
        return true;
    }
    const std::string stem = std::string("GFC_Control_") + KindName() + "_Binding";
    const uint16_t listId = GPropertyId::FindByName((stem + "s").c_str());
    const GInputBinding* bindings = listId ? GGetInputBinding(this, listId) : nullptr;
    uint16_t commands[4];
    const int count = bindings ? bindings->FindCommands(input, commands, 4) : 0;
    bool handled = false;
    for (int i = 0; i < count; ++i) {
        const char* name = GPropertyId::GetName(commands[i]);
        const std::string full = name ? name : "";
        // One key may name two commands (the menu bar's Return: Execute and DropDown): the first that acts wins.
        if (!handled && full.rfind(stem + "_", 0) == 0)
            handled = RunCommand(full.substr(stem.size() + 1));
    }
    return handled;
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

bool GMenuCtrl::RunCommand(const std::string& command)
{
    int to = -1;
    const int highlighted = GetHighlightedItem();
    if (command == "SelectItemDown")
        to = NextSelectable(highlighted < 0 ? -1 : highlighted, 1);
    else if (command == "SelectItemUp")
        to = NextSelectable(highlighted < 0 ? 0 : highlighted, -1);
    else if (command == "SelectItemHome")
        to = NextSelectable(-1, 1);
    else if (command == "SelectItemEnd")
        to = NextSelectable(0, -1);
    else if (command == "Cancel") {
        Show(false);
        return true;
    } else
        return GMenuCtrlBase::RunCommand(command);
    if (to < 0)
        return false;
    SetHighlightedItem(to);
    return true;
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

bool GMenuBarCtrl::RunCommand(const std::string& command)
{
    if (command == "DropDown") {
        GMenuItem* item = GetItem(GetHighlightedItem());
        if (!IsSelectable(GetHighlightedItem()) || !item->CastToClass(GSubMenuItem::StaticType()->classId))
            return false;
        SetOpenedItem(GetHighlightedItem());
        return true;
    }
    if (command == "Cancel") {
        if (GetOpenedItem() >= 0)
            SetOpenedItem(-1);
        else if (GetHighlightedItem() >= 0)
            SetHighlightedItem(-1);
        else
            return false;
        return true;
    }
    return GMenuCtrlBase::RunCommand(command);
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
