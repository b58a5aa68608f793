// The bitmap theme's panel renderer.

#include "client/theme/renderers/GPanelCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GPanelCtrl.h>

THEME_IMPLEMENT_CLASS(GPanelCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

const uint16_t* PanelInnerSkinIds()
{
    static uint16_t ids[4];
    ids[0] = GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Default;
    ids[1] = GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Disable;
    ids[2] = GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Winoff;
    ids[3] = GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_WinoffDisable;
    return ids;
}

bool PanelHasNoInnerFill(GCtrl* control)
{
    auto* panel = control ? static_cast<GPanelCtrl*>(control->CastToClass(GPanelCtrl::StaticType()->classId)) : nullptr;
    return panel && (panel->GetPanelFlags() & GFC_CF_PANEL_NOINNERFILL) != 0;
}

} // namespace

int GPanelCtrlRenderer_Bitmap::InnerState(const GCtrl* control)
{
    const uint64_t flags = control ? control->GetCtrlFlags() : 0;
    return ((flags & GFC_CF_DISABLED) ? 1 : 0) + ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2);
}

bool GPanelCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    if (!control || PanelHasNoInnerFill(control))
        return true;
    GObject* object = control->GetPropertyObject(PanelInnerSkinIds()[InnerState(control)]);
    if (object && object->IsKindOf(GCtrlBitmapSkin::ClassId()))
        static_cast<GCtrlBitmapSkin*>(object)->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GPanelCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    if (!control || PanelHasNoInnerFill(control))
        return true;
    const GRect R = LocalRect(control);
    if (GCtrlBitmapSkin* skin = FindSkin(control, PanelInnerSkinIds(), InnerState(control))) {
        skin->Draw(control, context, R, pass, nullptr);
        return true;
    }
    FillFromProperties(context, control, GFC_Control_Panel_Color_Inner, GFC_Control_Panel_Combine_Inner, R);
    return true;
}

bool GPanelCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultPanel_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Panel_Renderer_Control, this);
    GRef<GBorderCtrl> border;
    border.Adopt(new (std::nothrow) GBorderCtrl(
        0x1100, GRect(),
        GFC_CF_TRANSPARENT | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT | GFC_CF_THEME_PARENTCONTEXT,
        static_cast<uint32_t>(GFC_CF_CLAMPCLIENT_MARGIN >> 32), GFC_Control_StandardBorder_Style));
    if (border)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Panel_Child_Border, border.Get());
    return true;
}
