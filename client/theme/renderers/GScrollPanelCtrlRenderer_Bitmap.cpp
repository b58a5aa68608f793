// The bitmap theme's scroll panel renderer.

#include "client/theme/renderers/GScrollPanelCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GScrollPanelCtrl.h>

THEME_IMPLEMENT_CLASS(GScrollPanelCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GScrollPanelCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass&)
{
    if (!control)
        return true;
    auto* panel = static_cast<GScrollPanelCtrl*>(control->CastToClass(GScrollPanelCtrl::StaticType()->classId));
    if (panel && (panel->GetPanelFlags() & GFC_CF_SCROLLPANEL_NOINNERFILL))
        return true;
    FillFromProperties(context, control, GFC_Control_ScrollPanel_Color_Inner, GFC_Control_ScrollPanel_Combine_Inner,
                       area);
    return true;
}

bool GScrollPanelCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    if (!theme)
        return false;
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultScrollPanel_Style);
    GPropertyMap& map = style ? style->Properties() : theme->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Renderer_Control, this);
    map.SetFunction(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Update_ChildLayout, nullptr);
    GRef<GScrollFrameCtrl> frame;
    frame.Adopt(new (std::nothrow) GScrollFrameCtrl(0x1100, GRect(), GFC_CF_NONCLIENT,
                                                    static_cast<uint32_t>(GFC_CF_CLAMPCLIENT_MARGIN >> 32),
                                                    GFC_Control_StandardScrollFrame_Style));
    if (frame)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Child_ScrollFrame, frame.Get());
    return true;
}
