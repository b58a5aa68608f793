// The bitmap theme's edit caret.

#include "client/theme/renderers/GEditCaretRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GEditCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GFlags.h>

// Paints the edit's caret with the first skin found in a short chain of fallbacks, or with a plain
// fill if none exists. The edit's state and its overwrite mode together pick one index, which
// serves the skin, colour and combine tables alike.
THEME_IMPLEMENT_CLASS(GEditCaretRenderer_Bitmap, GEditCaretRenderer)

bool GEditCaretRenderer_Bitmap::PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int)
{
    if (!edit)
        return false;
    const int s = GEditCtrlRenderer_Bitmap::EditState(edit);
    const uint32_t flags = edit->GetEditFlags();
    // The disable flag beats both sources of overwrite mode.
    const bool overwrite =
        ((flags & GFC_CF_EDIT_OVERWRITE) || edit->IsOverwrite()) && !(flags & GFC_CF_EDIT_OVERWRITE_DISABLE);
    // The Insert entry named after the state (its Default variant: the caret knows no selection).
    const int c = 2 * s;
    // Overwrite entries lie six after the insert ones: a disabled edit has s = 2 and c = 4, so
    // overwriting gives 10.
    const int i = c + (overwrite ? 6 : 0);
    const uint16_t skins[12] = {THEME_EDIT_CARET_SKIN_IDS(THEME_ID_ELEMENT)};
    GCtrlBitmapSkin* skin = SkinOf(edit, skins[i]);
    if (!skin && overwrite)
        skin = SkinOf(edit, skins[c]);
    // Skipped for state 0, where entry 0 has already been tried.
    if (!skin && s != 0)
        skin = SkinOf(edit, skins[0]);
    if (skin) {
        skin->Draw(edit, context, caret, GDrawPass(), nullptr);
        return true;
    }
    const uint16_t colors[12] = {THEME_EDIT_CARET_COLOR_IDS(THEME_ID_ELEMENT)};
    const uint16_t combines[12] = {THEME_EDIT_CARET_COMBINE_IDS(THEME_ID_ELEMENT)};
    GColor color = 0;
    GColorCombine combine{1, 0};
    edit->GetPropertyColor(colors[i], color);
    edit->GetPropertyCombine(combines[i], combine);
    GCtrlRenderer_Bitmap::FillWith(context, caret, color, combine);
    return true;
}
