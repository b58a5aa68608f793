// The bitmap theme's size-grip renderer.

#include "client/theme/renderers/GSizeGripCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GSizeGripCtrl.h>

THEME_IMPLEMENT_CLASS(GSizeGripCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GCtrlBitmapSkin* GripSkin(const GCtrl* control)
{
    const uint16_t ids[6] = {GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Default,
                             GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Rollover,
                             GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Disable,
                             GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Winoff,
                             GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_WinoffRollover,
                             GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_WinoffDisable};
    GObject* object = control->GetPropertyObject(ids[GSizeGripCtrlRenderer_Bitmap::GripState(control)]);
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

} // namespace

int GSizeGripCtrlRenderer_Bitmap::GripState(const GCtrl* control)
{
    if (!control)
        return 0;
    const uint64_t flags = control->GetCtrlFlags();
    int state = (flags & GFC_CF_WINDOWACTIVE) ? 0 : 3;
    GCtrlManager* manager = control->GetCtrlManager();
    if (flags & GFC_CF_DISABLED)
        state += 2;
    else if (manager && manager->GetHoverCtrl() == control)
        state += 1;
    return state;
}

bool GSizeGripCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    if (GCtrlBitmapSkin* skin = control ? GripSkin(control) : nullptr)
        skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GSizeGripCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    if (!control)
        return true;
    const GRect R = LocalRect(control);
    if (GCtrlBitmapSkin* skin = GripSkin(control)) {
        skin->Draw(control, context, R, pass, nullptr);
        return true;
    }
    auto* grip = static_cast<GSizeGripCtrl*>(control->CastToClass(GSizeGripCtrl::StaticType()->classId));
    if (!grip || !(grip->GetGripFlags() & GFC_CF_SIZEGRIP_NOINNERFILL))
        FillFromProperties(context, control, GFC_Control_SizeGrip_Color_Inner, GFC_Control_SizeGrip_Combine_Inner, R);
    return true;
}

bool GSizeGripCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultSizeGrip_Style) : nullptr;
    if (!style)
        return false;
    // The kit finds a kind's default style by the kind (GSizeGripCtrl::GetDefaultStyleId): nothing to register.
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Renderer_Control, this);
    return true;
}
