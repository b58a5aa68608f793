// The bitmap theme's edit text.

#include "client/theme/renderers/GEditTextRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

// Draws an edit's text in the colours that the caller's flags ask for. PaintText turns the flags
// into a state and a selection index, reads the text and image properties for them, loads both
// sets into the context's text and blit effects and lets the layout draw itself. Plain text is
// drawn straight from the edit's layout, while overridden or selected text goes through an altered
// copy. Both effects stay pushed until the drawing is done.
THEME_IMPLEMENT_CLASS(GEditTextRenderer_Bitmap, GEditTextRenderer)

namespace {

#define THEME_EDIT_TEXT_COLOR(X, State) X(GFC_Control_Edit_Color_Text_##State, "")
#define THEME_EDIT_TEXT_DEST(X, State) X(GFC_Control_Edit_Combine_Text_##State##_Dest, "")
#define THEME_EDIT_TEXT_FACTOR(X, State) X(GFC_Control_Edit_Combine_Text_##State##_Factor, "")
// One list of states feeds the colour, dest and factor tables, so the same index means the same
// state in each. Every state takes four places in the order plain, Overwrite, Select,
// SelectOverwrite; the index arithmetic in PaintText depends on it.
#define THEME_EDIT_TEXT_TABLE(M)                                                                                       \
    M(THEME_ID_ELEMENT, Default)                                                                                       \
    M(THEME_ID_ELEMENT, Overwrite) M(THEME_ID_ELEMENT, Select) M(THEME_ID_ELEMENT, SelectOverwrite)                    \
        M(THEME_ID_ELEMENT, Inactive) M(THEME_ID_ELEMENT, InactiveOverwrite) M(THEME_ID_ELEMENT, InactiveSelect)       \
            M(THEME_ID_ELEMENT, InactiveSelectOverwrite) M(THEME_ID_ELEMENT, Disable)                                  \
                M(THEME_ID_ELEMENT, DisableOverwrite) M(THEME_ID_ELEMENT, DisableSelect)                               \
                    M(THEME_ID_ELEMENT, DisableSelectOverwrite)

} // namespace

bool GEditTextRenderer_Bitmap::PaintText(GDrawContext& context, GEditCtrl* edit, int a, int b, uint32_t flags,
                                         const GRect* clip)
{
    if (!edit)
        return false;
    // Edges are inclusive, so left 5 with right 4 is a valid clip of no width, while right 3 is
    // invalid. An empty valid clip draws nothing; an invalid one is treated like null, and the
    // text is drawn without a clip.
    const bool clipValid = clip && clip->right + 1 >= clip->left && clip->bottom + 1 >= clip->top;
    if (clipValid && clip->IsEmpty())
        return true;
    // Disabled wins over active when both flags are set. The values 0, 1 and 2 follow the table
    // order: default, inactive, disabled.
    const int e = (flags & kGEditTextDisabled) ? 2 : (flags & kGEditTextActive) ? 0 : 1;
    const int sel = (flags & kGEditTextSelected) ? 1 : 0;
    const uint16_t colors[12] = {THEME_EDIT_TEXT_TABLE(THEME_EDIT_TEXT_COLOR)};
    const uint16_t dests[12] = {THEME_EDIT_TEXT_TABLE(THEME_EDIT_TEXT_DEST)};
    const uint16_t factors[12] = {THEME_EDIT_TEXT_TABLE(THEME_EDIT_TEXT_FACTOR)};
    // Four entries for each state, with the selected one two further on: inactive and selected
    // gives 4 + 2 = 6, InactiveSelect. The result is even, so the Overwrite entries are not read
    // here.
    const int entry = 4 * e + 2 * sel;
    // Starting values for the lookups below, whose results are not checked.
    GColor textColor = 0xFFFFFF;
    GColorCombine textDest{1, 0}, textFactor{2, 1};
    edit->GetPropertyColor(colors[entry], textColor);
    edit->GetPropertyCombine(dests[entry], textDest);
    edit->GetPropertyCombine(factors[entry], textFactor);
    const uint16_t imageColors[6] = {GFC_Control_Color_Image_Default,  GFC_Control_Color_Image_Select,
                                     GFC_Control_Color_Image_Inactive, GFC_Control_Color_Image_InactiveSelect,
                                     GFC_Control_Color_Image_Disable,  GFC_Control_Color_Image_DisableSelect};
    const uint16_t imageDests[6] = {
        GFC_Control_Combine_Image_Default_Dest,  GFC_Control_Combine_Image_Select_Dest,
        GFC_Control_Combine_Image_Inactive_Dest, GFC_Control_Combine_Image_InactiveSelect_Dest,
        GFC_Control_Combine_Image_Disable_Dest,  GFC_Control_Combine_Image_DisableSelect_Dest};
    const uint16_t imageFactors[6] = {
        GFC_Control_Combine_Image_Default_Factor,  GFC_Control_Combine_Image_Select_Factor,
        GFC_Control_Combine_Image_Inactive_Factor, GFC_Control_Combine_Image_InactiveSelect_Factor,
        GFC_Control_Combine_Image_Disable_Factor,  GFC_Control_Combine_Image_DisableSelect_Factor};
    // The image tables have no Overwrite entries, hence two for each state: inactive and selected
    // gives 2 + 1 = 3, InactiveSelect.
    const int imageEntry = 2 * e + sel;
    GColor imageColor = 0xFFFFFF;
    GColorCombine imageDest{22, 0}, imageFactor{0, 0};
    edit->GetPropertyColor(imageColors[imageEntry], imageColor);
    edit->GetPropertyCombine(imageDests[imageEntry], imageDest);
    edit->GetPropertyCombine(imageFactors[imageEntry], imageFactor);
    // The edit's layout font: its font property, fitted to a view lower than its line.
    const GFont* font = edit->GetLayoutFont();

    context.PushEffect(GFx_Text);
    context.PushEffect(GFx_Blit);
    GTextFx& fx = context.GetTextFx();
    fx.color = textColor;
    fx.combine = textDest;
    fx.font = font;
    fx.mask = 0xFFFFFF;
    // Sets up the blit effect pushed above, so images drawn along with the text get their own
    // colour and combines instead of the text's.
    GCtrlRenderer_Bitmap::SetBlitFx(context, imageColor, imageDest, imageFactor, 0);
    // A copy carries the drawing options of an override or a selection for this call alone; the edit's own layout
    // keeps its options, and plain text is drawn from it as it is.
    const GTextLayout& kept = edit->GetTextLayout();
    // The copy is made only when one of these flags needs changed options, which spares plain text
    // the cost.
    if (!(flags & (kGEditTextOverride | kGEditTextSelected))) {
        kept.Draw(context, a, b, clipValid ? clip : nullptr);
    } else {
        GTextLayout layout = kept;
        // Read before SetOptions below turns the same option on; afterwards it could no longer
        // tell whether the layout had an override of its own.
        const bool overrideOn = (layout.GetOptions() & kGTextOptionOverride) != 0;
        // Override is tested first, so with both flags set the selection branch is skipped;
        // selection still counts through the colours chosen above.
        if (flags & kGEditTextOverride) {
            layout.SetFlags(layout.GetFlags() | kGTextEffectColors);
            layout.SetSingleColor(true);
            layout.SetOptions(layout.GetOptions() | kGTextOptionOverride);
            // A layout that already overrides keeps its mask less bits 16 to 19. Otherwise the
            // mask starts afresh as the low 16 bits without bit 1.
            layout.SetAttributeMask(overrideOn ? layout.GetAttributeMask() & ~0xF0000u : 0xFFFDu);
        } else {
            layout.SetFlags(layout.GetFlags() | kGTextEffectColors);
            // The selection leaves the override option as it was. An existing mask loses bits 4, 5
            // and 7; a fresh one has the low 20 bits without bits 1, 4, 5 and 7.
            layout.SetAttributeMask(overrideOn ? layout.GetAttributeMask() & ~0xB0u : 0xFFF4Du);
        }
        layout.Draw(context, a, b, clipValid ? clip : nullptr);
    }
    // Popped in the reverse order of the pushes.
    context.PopEffect(GFx_Blit);
    context.PopEffect(GFx_Text);
    return true;
}
