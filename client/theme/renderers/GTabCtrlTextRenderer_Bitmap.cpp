// The bitmap theme's tab caption.

#include "client/theme/renderers/GTabCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/TabRendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

// Measures and draws a tab's caption. Both paths pick the font through the same helper, so a size
// measured with a given selected bit fits the text later drawn with that bit. Colours come from an
// index built from the item's, the control's and the window's state, while the combines are the
// same for every state.
THEME_IMPLEMENT_CLASS(GTabCtrlTextRenderer_Bitmap, GCtrlTextRenderer)

namespace {

// The caption's alignment word: centred across and down, one line.
constexpr uint32_t kTabCaptionAlignment = kGTextAlignCentre | kGTextAlignMiddle | kGTextOneLine;

} // namespace

const GFont* GTabCtrlTextRenderer_Bitmap::CaptionFont(const GTabCtrl* tab, uint32_t contentFlags)
{
    GObject* object =
        tab->GetPropertyObject((contentFlags & 0x2) ? GFC_Control_Tab_Font_Select : GFC_Control_Tab_Font_Default);
    // A property that is missing or holds something other than a font falls back to the tab's own
    // font. The tab is used unchecked, so callers test it first.
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : tab->GetFont();
}

int GTabCtrlTextRenderer_Bitmap::ColorIndex(const GTabCtrl* tab, uint32_t contentFlags)
{
    const bool selected = contentFlags & 0x2, hot = contentFlags & 0x4;
    int index = 0;
    // Disabled comes first and drops the hot bit. A selected hot caption in an inactive window
    // gives 2 + 1 + 6 = 9; disabled and selected in an active one gives 5.
    if (!tab->IsEnabled() || (contentFlags & 0x1))
        index = selected ? 5 : 4;
    else
        index = (selected ? 2 : 0) + (hot ? 1 : 0);
    return (tab->GetCtrlFlags() & GFC_CF_WINDOWACTIVE) ? index : index + 6;
}

bool GTabCtrlTextRenderer_Bitmap::GetItemContentSize(GSize& out, GTabCtrl* tab, const GString& caption, GBitmap*,
                                                     uint32_t contentFlags, GSize limit)
{
    if (!tab)
        return false;
    // Only the one-line flag is passed: alignment has no use until there is a target rectangle to
    // align in.
    GTextLayout layout(caption.GetBuffer(), static_cast<size_t>(caption.GetLength()), CaptionFont(tab, contentFlags),
                       GRectFromSize(0, 0, limit.width, limit.height), kGTextOneLine);
    out = layout.Measure();
    return true;
}

bool GTabCtrlTextRenderer_Bitmap::PaintItemContent(GDrawContext& context, GTabCtrl* tab, const GString& caption,
                                                   GBitmap*, const GRect& target, uint32_t contentFlags,
                                                   const GRect& clip, const GDrawPass&)
{
    if (!tab)
        return false;
    const int index = ColorIndex(tab, contentFlags);
    GColor color = 0, shadow = 0;
    tab->GetPropertyColor(ThemeTabTextColorId(index), color);
    tab->GetPropertyColor(ThemeTabTextShadowColorId(index), shadow);
    GColorCombine textDest, shadowDest;
    tab->GetPropertyCombine(GFC_Control_Tab_Combine_Text_Default_Dest, textDest);
    tab->GetPropertyCombine(GFC_Control_Tab_Combine_TextShadow_Default_Dest, shadowDest);
    const GFont* font = CaptionFont(tab, contentFlags);
    GTextLayout layout(caption.GetBuffer(), static_cast<size_t>(caption.GetLength()), font, target,
                       kTabCaptionAlignment);
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    // The text effect is reset so that nothing set by an earlier draw carries over into this one.
    fx = GTextFx();
    fx.font = font;
    // The shadow goes first so that the caption lies over it. Both passes use one layout at offset
    // 0, 0, and either operation being set is enough to draw the shadow.
    if (shadowDest.colorOp != 0 || shadowDest.alphaOp != 0) {
        fx.color = shadow;
        fx.combine = shadowDest;
        layout.Draw(context, 0, 0, &clip);
    }
    fx.color = color;
    fx.combine = textDest;
    layout.Draw(context, 0, 0, &clip);
    context.PopEffect(GFx_Text);
    return true;
}
