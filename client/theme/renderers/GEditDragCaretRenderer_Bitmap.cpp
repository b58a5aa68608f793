// The bitmap theme's drag caret.

#include "client/theme/renderers/GEditDragCaretRenderer_Bitmap.h"

#include "client/theme/renderers/RendererParts.h"

// Marks the drop place of a drag, driven by the edit's drag operation. Operations 1, 2 and 3 mean
// copy, move and link, and the operation less one indexes the skin, colour and combine tables, so
// all three must keep that order. A skin found for the operation is drawn and ends the work;
// otherwise the caret rectangle is outlined in the property colour.
THEME_IMPLEMENT_CLASS(GEditDragCaretRenderer_Bitmap, GEditDragCaretRenderer)

bool GEditDragCaretRenderer_Bitmap::PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int)
{
    // A null edit counts as operation 0 and leaves just below, so the later uses of edit need no
    // check of their own.
    const int operation = edit ? edit->GetDragOperation() : 0;
    if (operation < 1 || operation > 3)
        return true;
    const uint16_t skins[3] = {GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragCopy,
                               GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragMove,
                               GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragLink};
    if (GCtrlBitmapSkin* skin = SkinOf(edit, skins[operation - 1])) {
        skin->Draw(edit, context, caret, GDrawPass(), nullptr);
        return true;
    }
    const uint16_t colors[3] = {GFC_Control_Edit_Color_Caret_DragCopy, GFC_Control_Edit_Color_Caret_DragMove,
                                GFC_Control_Edit_Color_Caret_DragLink};
    const uint16_t combines[3] = {GFC_Control_Edit_Combine_Caret_DragCopy, GFC_Control_Edit_Combine_Caret_DragMove,
                                  GFC_Control_Edit_Combine_Caret_DragLink};
    GColor color = 0;
    GColorCombine combine{1, 0};
    edit->GetPropertyColor(colors[operation - 1], color);
    edit->GetPropertyCombine(combines[operation - 1], combine);
    context.PushEffect(GFx_Line);
    // Taken by reference after the push, so the writes land in the effect that DrawRect uses, and
    // the pop ends them.
    GLineFx& fx = context.GetLineFx();
    fx.color = color;
    fx.combine = combine;
    fx.pattern = -1;
    context.DrawRect(caret);
    context.PopEffect(GFx_Line);
    return true;
}
