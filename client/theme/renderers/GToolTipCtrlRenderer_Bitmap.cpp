// The bitmap theme's tool-tip renderer.

#include "client/theme/renderers/GToolTipCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GToolTipCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GToolTipCtrl.h>

// Paints a tool tip in layers, border skin, inner skin and then text, and builds its region from
// the skins. Skins, margins and the text renderer are looked up through the control's properties
// during each call, and a skin or text renderer that is absent simply drops its layer. Install
// registers this object and a new text renderer in the default tool-tip style.
THEME_IMPLEMENT_CLASS(GToolTipCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GToolTipCtrl* AsToolTip(GCtrl* control)
{
    return control ? static_cast<GToolTipCtrl*>(control->CastToClass(GToolTipCtrl::StaticType()->classId)) : nullptr;
}

// Needs a non-null control. An object of another class under the id counts as no skin, so callers
// skip that layer.
GCtrlBitmapSkin* ToolTipSkin(const GCtrl* control, uint16_t id)
{
    GObject* object = control->GetPropertyObject(id);
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

// A control that is not a tool tip yields false, so its skins are still used.
bool NoInnerFill(GCtrl* control)
{
    GToolTipCtrl* tip = AsToolTip(control);
    return tip && (tip->GetToolTipFlags() & GFC_CF_TOOLTIP_NOINNERFILL);
}

// Each side moves inward by its own margin: 0,0,100,40 with margins of 2 gives 2,2,98,38.
// GetRegion and Paint share this, which keeps the inner skin's region on the area it is drawn in.
GRect InnerRect(const GCtrl* control, const GRect& R)
{
    GRectMargin B;
    control->GetPropertyMargin(GFC_Control_ToolTip_Size_BorderMargin, B);
    return GRect{R.left + B.left, R.top + B.top, R.right - B.right, R.bottom - B.bottom};
}

} // namespace

// Leaves the size untouched and returns false, so no size comes from this renderer.
bool GToolTipCtrlRenderer_Bitmap::GetSize(GSize&, int, GCtrl*)
{
    return false;
}

bool GToolTipCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    if (!control)
        return true;
    const GRect R = LocalRect(control);
    if (GCtrlBitmapSkin* border = ToolTipSkin(control, GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Border_Default))
        border->GetRegion(control, regions, backCapsMode, R);
    if (!NoInnerFill(control))
        if (GCtrlBitmapSkin* inner = ToolTipSkin(control, GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Inner_Default))
            inner->GetRegion(control, regions, backCapsMode, InnerRect(control, R));
    return true;
}

bool GToolTipCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    if (!control)
        return true;
    const GRect R = LocalRect(control);
    if (!NoInnerFill(control)) {
        if (GCtrlBitmapSkin* border = ToolTipSkin(control, GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Border_Default))
            border->Draw(control, context, R, pass, nullptr);
        if (GCtrlBitmapSkin* inner = ToolTipSkin(control, GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Inner_Default))
            inner->Draw(control, context, InnerRect(control, R), pass, nullptr);
    }
    GObject* object = control->GetPropertyObject(GFC_Control_ToolTip_Renderer_Text);
    auto* text = object ? static_cast<GCtrlTextRenderer*>(object->CastToClass(GCtrlTextRenderer::StaticType()->classId))
                        : nullptr;
    GToolTipCtrl* tip = AsToolTip(control);
    GRect area;
    // The tests run left to right, so GetTextArea has filled the area before the margins are
    // applied to it. Text does not depend on the no-fill flag and is drawn even when both skins
    // were left out.
    if (text && tip && tip->GetTextArea(area) && tip->GetText().GetLength() > 0) {
        GRectMargin extra;
        control->GetPropertyMargin(GFC_Control_ToolTip_Size_ExtraMargin, extra);
        text->PaintContent(
            context, control,
            GRect{area.left + extra.left, area.top + extra.top, area.right - extra.right, area.bottom - extra.bottom},
            pass);
    }
    return true;
}

bool GToolTipCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultToolTip_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Control, this);
    GRef<GToolTipCtrlTextRenderer_Bitmap> text;
    // This allocation can give null instead of throwing; the style entry is then not written and
    // Install still succeeds.
    text.Adopt(new (std::nothrow) GToolTipCtrlTextRenderer_Bitmap());
    if (text)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Text, text.Get());
    return true;
}
