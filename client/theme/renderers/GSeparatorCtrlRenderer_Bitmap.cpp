// The bitmap theme's separator renderer.

#include "client/theme/renderers/GSeparatorCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GSeparatorCtrl.h>

THEME_IMPLEMENT_CLASS(GSeparatorCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GSeparatorCtrlRenderer_Bitmap::GetBar(const GCtrl* control, GCtrlBitmapSkin*& skin, GRect& bar)
{
    skin = nullptr;
    if (!control)
        return false;
    auto* separator = static_cast<const GSeparatorCtrl*>(
        const_cast<GCtrl*>(control)->CastToClass(GSeparatorCtrl::StaticType()->classId));
    const bool horizontal = !separator || separator->IsHorizontal();
    int32_t thickness = 1;
    control->GetPropertyInt(horizontal ? GFC_Control_Separator_Size_HThickness : GFC_Control_Separator_Size_VThickness,
                            thickness);
    const int half = thickness / 2;
    GRectMargin margin;
    control->GetPropertyMargin(horizontal ? GFC_Control_Separator_Size_HMargin : GFC_Control_Separator_Size_VMargin,
                               margin);
    const GRect R = LocalRect(control);
    const GRect inner{R.left + margin.left, R.top + margin.top, R.right - margin.right, R.bottom - margin.bottom};
    if (inner.right + 1 < inner.left || inner.bottom + 1 < inner.top)
        return false;
    const bool disabled = (control->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    uint16_t id = horizontal ? (disabled ? GFC_CtrlTheme_Bitmap_Control_Separator_Skin_HBar_Disable
                                         : GFC_CtrlTheme_Bitmap_Control_Separator_Skin_HBar_Default)
                             : (disabled ? GFC_CtrlTheme_Bitmap_Control_Separator_Skin_VBar_Disable
                                         : GFC_CtrlTheme_Bitmap_Control_Separator_Skin_VBar_Default);
    GObject* object = control->GetPropertyObject(id);
    if (!object || !object->IsKindOf(GCtrlBitmapSkin::ClassId()))
        return false;
    skin = static_cast<GCtrlBitmapSkin*>(object);
    if (horizontal) {
        const int cy = inner.top + inner.Height() / 2;
        bar = GRect{inner.left, cy - half + 1, inner.right, cy + half};
    } else {
        const int cx = inner.left + inner.Width() / 2;
        bar = GRect{cx - half + 1, inner.top, cx + half, inner.bottom};
    }
    return true;
}

bool GSeparatorCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GCtrlBitmapSkin* skin = nullptr;
    GRect bar;
    if (GetBar(control, skin, bar))
        skin->GetRegion(control, regions, backCapsMode, bar);
    return true;
}

bool GSeparatorCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    GCtrlBitmapSkin* skin = nullptr;
    GRect bar;
    if (GetBar(control, skin, bar))
        skin->Draw(control, context, bar, pass, nullptr);
    return true;
}

bool GSeparatorCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultSeparator_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Separator_Renderer_Control, this);
    return true;
}
