// The bitmap theme's table insert indicator renderer.

#include "client/theme/renderers/GTableInsertIndicatorCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/TableRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GDraw.h>
#include <gfc/GTableDragPanelCtrl.h>

// Draws the mark for an insert position inside a table. Skin, colour and combine mode are read
// from the parent table, so a control without a parent returns false. A skin for the orientation
// wins; otherwise the bar is drawn line by line with the line effect.
THEME_IMPLEMENT_CLASS(GTableInsertIndicatorCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GTableInsertIndicatorCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&,
                                                     const GDrawPass& pass)
{
    GCtrl* table = control ? control->GetParentCtrl() : nullptr;
    if (!table)
        return false;
    auto* indicator =
        static_cast<GTableInsertIndicatorCtrl*>(control->CastToClass(GTableInsertIndicatorCtrl::StaticType()->classId));
    const int o = indicator ? indicator->GetOrientation() : 0;
    const int W = control->GetWidth(), H = control->GetHeight();
    GObject* object = table->GetPropertyObject(o == kGInsertIndicatorColumns
                                                   ? GFC_CtrlTheme_Bitmap_Control_Table_Skin_HInsertIndicator_Default
                                                   : GFC_CtrlTheme_Bitmap_Control_Table_Skin_VInsertIndicator_Default);
    // The skin is drawn on behalf of the table but in the indicator's own rectangle; the right and
    // bottom edges are inclusive, hence the minus one.
    if (object && object->IsKindOf(GCtrlBitmapSkin::ClassId())) {
        static_cast<GCtrlBitmapSkin*>(object)->Draw(table, context, GRect{0, 0, W - 1, H - 1}, pass, nullptr);
        return true;
    }
    context.PushEffect(GFx_Line);
    GLineFx& line = context.GetLineFx();
    table->GetPropertyColor(GFC_Control_Table_Color_InsertIndicator, line.color);
    line.combine = GColorCombine{};
    table->GetPropertyCombine(GFC_Control_Table_Combine_InsertIndicator, line.combine);
    line.pattern = -1;
    // Lines along the bar (a = across, b = along); the figure for rows is the one for columns turned.
    auto bar = [&](int a, int b1, int b2) {
        context.DrawRect(o == kGInsertIndicatorColumns ? GRect{a, b1, a, b2} : GRect{b1, a, b2, a});
    };
    if (o == kGInsertIndicatorColumns || o == kGInsertIndicatorRows) {
        // With columns, a width of 6 and a height of 100, m is 3: full lines at x 2 and 3, two
        // pixels at each end at x 1 and 4, and one pixel at each end at x 0 and 5.
        const int m = (o == kGInsertIndicatorColumns ? W : H) / 2;
        const int n = o == kGInsertIndicatorColumns ? H : W;
        bar(m - 1, 0, n - 1);
        bar(m, 0, n - 1);
        for (int a : {m - 2, m + 1}) {
            bar(a, 0, 1);
            bar(a, n - 2, n - 1);
        }
        for (int a : {m - 3, m + 2}) {
            bar(a, 0, 0);
            bar(a, n - 1, n - 1);
        }
    }
    context.PopEffect(GFx_Line);
    return true;
}
