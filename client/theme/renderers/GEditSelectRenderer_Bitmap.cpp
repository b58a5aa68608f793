// The bitmap theme's edit selection.

#include "client/theme/renderers/GEditSelectRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GEditCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GTextLayout.h>

#include <algorithm>

// Fills the background of the selected text, run by run, in the colour of the edit's state.
// PaintSelection takes a half-open range of text units, walks the layout's lines, elements and
// runs, and trims the first and last text run to the range. It reads the layout's geometry and
// changes only the context's fill effect, which it pushes and pops itself. The selection has no
// size or region of its own.
THEME_IMPLEMENT_CLASS(GEditSelectRenderer_Bitmap, GEditSelectRenderer)

bool GEditSelectRenderer_Bitmap::GetSize(GSize& out, int, GCtrl*)
{
    out = GSize{0, 0};
    return true;
}

bool GEditSelectRenderer_Bitmap::GetRegion(GRegionSet&, int, GCtrl*)
{
    return false;
}

bool GEditSelectRenderer_Bitmap::PaintSelection(GDrawContext& context, GEditCtrl* edit, int32_t start, int32_t end,
                                                const GRect& visible)
{
    if (!edit)
        return false;
    // The state index comes from the same function as the edit control's own look, so both tables
    // must be ordered Default, Inactive, Disable.
    const int s = GEditCtrlRenderer_Bitmap::EditState(edit);
    const uint16_t colors[3] = {GFC_Control_Edit_Color_Select_Default, GFC_Control_Edit_Color_Select_Inactive,
                                GFC_Control_Edit_Color_Select_Disable};
    const uint16_t combines[3] = {GFC_Control_Edit_Combine_Select_Default, GFC_Control_Edit_Combine_Select_Inactive,
                                  GFC_Control_Edit_Combine_Select_Disable};
    GColor color = 0;
    GColorCombine combine{1, 0};
    edit->GetPropertyColor(colors[s], color);
    edit->GetPropertyCombine(combines[s], combine);
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = color;
    context.GetFillFx().combine = combine;
    // The layout sits at the view's origin less the scroll position, as the text part draws it.
    const GRect view = edit->GetViewRect();
    const GPoint scroll = edit->GetScrollPosition();
    // Widened to 64 bits so that a far scroll position can't overflow the sums; clampInt brings
    // the results back to int range.
    const long long ox = static_cast<long long>(view.left) - scroll.x, oy = static_cast<long long>(view.top) - scroll.y;
    const GTextLayout& layout = edit->GetTextLayout();
    // Negative positions become 0 before the cast; -1 would otherwise turn into a huge unsigned
    // value.
    const size_t first = static_cast<size_t>(std::max(start, 0)), last = static_cast<size_t>(std::max(end, 0));
    auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    for (const GTextLayout::Line& line : layout.GetLines()) {
        for (const GTextLayout::Element& element : line.elements) {
            const long long top = oy + line.y + element.y;
            // The first element that starts below the visible area ends the whole walk, which
            // relies on elements coming from top to bottom. The jump leaves all the loops but
            // still reaches PopEffect, which a return here would miss.
            if (top > visible.bottom)
                goto done;
            for (const GTextLayout::Run& run : element.runs) {
                const size_t runEnd = run.start + run.length;
                // Both ranges exclude their end: with 3 to 7 selected, a run of units 0 to 2
                // (runEnd 3) and a run starting at 7 are both skipped.
                if (runEnd <= first || run.start >= last)
                    continue;
                long long left = ox + line.x + element.x + run.x;
                // Rectangles include their right and bottom edges: a run 10 wide at 20 ends at 29.
                long long right = left + run.width - 1;
                // An object run can't be cut, so it is filled whole; a text run is trimmed to the
                // selection.
                if (!run.IsObject()) {
                    auto boundary = [&](size_t unit) -> long long {
                        // Boundaries are indexed from the line's first unit and measured from the
                        // line's x, without the element's or run's offset. In a line starting at
                        // unit 10, unit 14 reads entry 4; a unit past the list gives the line's
                        // full width.
                        const size_t index = unit - line.start;
                        return index < line.boundaries.size() ? line.boundaries[index] : line.width;
                    };
                    if (first > run.start)
                        left = ox + line.x + boundary(first);
                    if (last < runEnd)
                        right = ox + line.x + boundary(last) - 1;
                }
                context.FillRect(
                    GRect{clampInt(left), clampInt(top), clampInt(right), clampInt(top + element.height - 1)});
            }
        }
    }
done:
    context.PopEffect(GFx_Fill);
    return true;
}
