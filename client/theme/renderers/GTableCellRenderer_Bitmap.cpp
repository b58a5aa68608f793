// The bitmap theme's table cell part.

#include "client/theme/renderers/GTableCellRenderer_Bitmap.h"

#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TableRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GTextLayout.h>

// Paints a single table cell in two layers: a background, then the image and text supplied by the
// table's access object. PaintItem asks GTableCtrlRenderer_Bitmap for a skin matching the cell's
// state and, when there is none, draws edge lines and a fill with the effects already set in the
// context. It therefore depends on its caller to prepare fill, line and text effects first, and it
// reports through effectsChanged that they are intact. Two cell flags switch the layers off:
// 0x1000000 drops the background and 0x2000000 drops the content.
THEME_IMPLEMENT_CLASS(GTableCellRenderer_Bitmap, GTableCellRenderer)

namespace {

// Either operation being non-zero counts as set; only a combine with both at zero is treated as
// absent.
bool CombineSet(const GColorCombine& combine)
{
    return combine.colorOp != 0 || combine.alphaOp != 0;
}

} // namespace

GRect GTableCellRenderer_Bitmap::InsetRect(const GRect& rect, const GRectMargin& margin)
{
    // The far edges move inward by adding the negated margin, so a span of 10..19 with margins of
    // 2 becomes 12..17.
    return GRect{GSaturatedAdd(rect.left, margin.left), GSaturatedAdd(rect.top, margin.top),
                 GSaturatedAdd(rect.right, -margin.right), GSaturatedAdd(rect.bottom, -margin.bottom)};
}

GRect GTableCellRenderer_Bitmap::DrawEdgeLines(GDrawContext& context, const GRect& rect, uint32_t flags)
{
    GRect R = rect;
    // The verticals take the full height first and the horizontals then span only what is left, so
    // no corner pixel is drawn twice. With flags 0xF00, the rectangle (0, 0, 9, 4) gets columns 0
    // and 9, then rows 0 and 4 from x 1 to 8, and (1, 1, 8, 3) is returned.
    if (flags & 0x100) {
        context.DrawRect(GRect{R.left, R.top, R.left, R.bottom});
        ++R.left;
    }
    if (flags & 0x400) {
        context.DrawRect(GRect{R.right, R.top, R.right, R.bottom});
        --R.right;
    }
    if (flags & 0x200) {
        context.DrawRect(GRect{R.left, R.top, R.right, R.top});
        ++R.top;
    }
    if (flags & 0x800) {
        context.DrawRect(GRect{R.left, R.bottom, R.right, R.bottom});
        --R.bottom;
    }
    return R;
}

uint32_t GTableCellRenderer_Bitmap::TextAlignment(uint32_t flags)
{
    // The vertical field (0xC) adds 0, 1 or 2 and the horizontal field (0x3) adds 0, 0x10 or 0x20.
    // Flags 0xA, for instance, give 0x500 + 1 + 0x10 = 0x511.
    uint32_t word = 0x500;
    if ((flags & 0xC) == 0x8)
        word += 1;
    else if ((flags & 0xC) == 0xC)
        word += 2;
    if ((flags & 0x3) == 0x2)
        word += 0x10;
    else if ((flags & 0x3) == 0x3)
        word += 0x20;
    return word;
}

void GTableCellRenderer_Bitmap::DrawTextWithShadow(GDrawContext& context, GTextLayout& layout,
                                                   const GTableClassColors* colors, const GRect& clip)
{
    // Without colours, or with either shadow combine unset, only the plain text draw below runs.
    if (colors && CombineSet(colors->textShadowDest) && CombineSet(colors->textShadowFactor)) {
        context.PushEffect(GFx_Text);
        GTextFx& fx = context.GetTextFx();
        fx.color = colors->textShadow;
        fx.combine = colors->textShadowDest;
        fx.mask = 0xFFFFFF;
        const uint32_t flags = layout.GetFlags(), mask = layout.GetAttributeMask();
        layout.SetFlags(flags | kGTextEffectColors);
        layout.SetAttributeMask(0xFFF4D);
        layout.Draw(context, 0, 0, &clip);
        // The layout's own flags and mask must be back before the second draw, or the text itself
        // would be painted with the shadow's settings.
        layout.SetFlags(flags);
        layout.SetAttributeMask(mask);
        context.PopEffect(GFx_Text);
    }
    layout.Draw(context, 0, 0, &clip);
}

bool GTableCellRenderer_Bitmap::PaintItem(GDrawContext& context, GTableCtrl* table, GTableCellPaint& cell,
                                          const GRect& clip, const GDrawPass& pass)
{
    if (!table)
        return false;
    const uint32_t flags = cell.flags;
    GCtrlBitmapSkin* skin = GTableCtrlRenderer_Bitmap::FindStateSkin(
        table, kThemeCellSkins,
        GTableCtrlRenderer_Bitmap::LineSkinClass(flags, GTableCtrlRenderer_Bitmap::IsMultiSelect(table)),
        !table->IsActive(), !table->IsEnabled(), (flags & 0x800000) != 0);
    // This flag means a row or column skin already lies under the cell; a background here would
    // cover it.
    if (!(flags & 0x1000000)) {
        if (skin) {
            // The skin's effect changes are confined to this bracket, because the text below and
            // the next cell rely on the class effects the table set.
            for (int kind : {GFx_Blit, GFx_Fill, GFx_Line})
                context.PushEffect(kind);
            skin->Draw(table, context, cell.rect, pass, nullptr);
            for (int kind : {GFx_Blit, GFx_Fill, GFx_Line})
                context.PopEffect(kind);
        } else {
            const GRect inner = DrawEdgeLines(context, cell.rect, flags);
            // With the no-fill table flag, cells that are neither focused (0x10) nor selected
            // (0x80) stay unfilled, while highlighted ones are still filled.
            if (!((table->GetTableFlags() & GFC_CF_TABLE_NOINNERFILL) && (flags & 0x90) == 0))
                context.FillRect(inner);
        }
    }
    GTableAccess* access = table->GetAccess();
    if (pass.kind != 2 && !(flags & 0x2000000) && access) {
        GRectMargin margin;
        table->GetPropertyMargin(GFC_Control_Table_Size_CellContentMargin, margin);
        const GRect Rc = InsetRect(cell.rect, margin);
        const GTableCell at{cell.row, cell.column};
        GString text;
        const bool hasText = access->GetCellText(table, at, text) && text.GetLength() > 0;
        GRef<GBitmap> image;
        image.Adopt(access->GetCellImageRef(table, at));
        GRect Rt = Rc;
        int32_t space = 0;
        GSize imageSize;
        if (image) {
            imageSize = image->GetSize();
            table->GetPropertyInt(GFC_Control_Table_Size_CellItemSpace, space);
            // Text begins after the image and its gap: a content left of 10, a width of 16 and a
            // space of 4 give 30.
            Rt.left = GSaturatedAdd(Rt.left, GSaturatedAdd(imageSize.width, space));
        }
        if (hasText) {
            GRectMargin textMargin;
            table->GetPropertyMargin(GFC_Control_Table_Size_CellTextMargin, textMargin);
            const GRect textRect = InsetRect(Rt, textMargin);
            const GRect textClip = cell.rect.Intersect(clip);
            GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()), context.GetTextFx().font,
                               textRect, TextAlignment(flags));
            DrawTextWithShadow(context, layout,
                               cell.colors ? &cell.colors->classes[GTableClassOfFlags(flags)] : nullptr, textClip);
        }
        if (image) {
            const int iw = imageSize.width, ih = imageSize.height;
            int x = 0, y = 0;
            // Beside text, the image goes back to the content's left edge and is centred
            // vertically, whatever the cell's alignment fields say.
            if (hasText) {
                x = Rt.left - space - iw;
                y = Rt.top + (Rt.bottom - Rt.top + 1) / 2 - ih / 2;
            } else {
                // Alone, the image follows the alignment fields. Edges are inclusive, hence the +
                // 1: a right edge of 99 and a width of 16 give x = 84, covering 84..99. Centred in
                // 0..99, the same image starts at 50 - 8 = 42.
                switch (flags & 0x3) {
                case 1:
                    x = Rc.left;
                    break;
                case 2:
                    x = Rc.right - iw + 1;
                    break;
                default:
                    x = Rc.left + (Rc.right - Rc.left + 1) / 2 - iw / 2;
                    break;
                }
                switch (flags & 0xC) {
                case 4:
                    y = Rc.top;
                    break;
                case 8:
                    y = Rc.bottom - ih + 1;
                    break;
                default:
                    y = Rc.top + (Rc.bottom - Rc.top + 1) / 2 - ih / 2;
                    break;
                }
            }
            const GRect shown = GRectFromSize(x, y, iw, ih).Intersect(cell.rect);
            if (!shown.IsEmpty()) {
                // The visible part is shifted into bitmap coordinates, so an image placed 4 pixels
                // left of the cell is read from its column 4 onward.
                const GRect source = shown.Offset(-x, -y);
                context.Blit(shown.left, shown.top, image.Get(), kGBlitPlain, &source);
            }
        }
    }
    // Tells the table's loop that its class effects still stand, so the next cell of the same
    // class need not set them again.
    cell.effectsChanged = 0;
    return true;
}
