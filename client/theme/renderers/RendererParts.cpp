// Helpers of the item renderers.

#include "client/theme/renderers/RendererParts.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GInputBinding.h>
#include <gfc/GTableCtrl.h>
#include <gfc/GTextLayout.h>

#include <algorithm>

// The layout is built once and drawn up to twice, so the shadow and the caption share the same
// rectangle and line positions; no offset is added here for the shadow.
void DrawItemText(GDrawContext& context, const GString& text, const GFont* font, const GRect& rect, uint32_t flags,
                  const ItemLook& look)
{
    // A missing font or empty text returns before the push, so the effect stack is left untouched.
    if (!font || text.GetLength() <= 0)
        return;
    // The text goes in as buffer plus length. The cast to size_t cannot meet a negative length,
    // because the check above has already returned for zero and below.
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()), font, rect, flags);
    // The push and the pop at the end bracket every change to the text effect; a return added in
    // between would leave the stack unbalanced for whatever is drawn next.
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    fx.font = font;
    // The shadow must be drawn first, since the caption then paints over it. With both operations
    // of shadowDest at zero this pass is skipped and the shadow colour is not looked at, which
    // fits ReadItemLook, where that colour is read only when the shadow is on.
    if (look.ShadowOn()) {
        fx.color = look.shadow;
        fx.combine = look.shadowDest;
        layout.Draw(context);
    }
    // Colour and combine are both set again because the shadow pass may have changed them; the
    // font set above stays valid for both passes.
    fx.color = look.text;
    fx.combine = look.textDest;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
}

// Works out how many rows fit, cuts the surplus evenly from both ends of the source, then blits or
// stretches what remains. Only the height is fitted to the space: the width is drawn as given,
// with no limit on the right.
void DrawItemPictureCentred(GDrawContext& context, GBitmap* bitmap, int x, int top, int bottom, const GSize& size,
                            const ItemLook& look, const GColorCombine& dest, uint32_t stretchEffectFlags)
{
    // Besides skipping empty pictures, this keeps size.height from being zero in the division that
    // scales the cut below.
    if (!bitmap || size.width <= 0 || size.height <= 0)
        return;
    // Top and bottom are both inside the space, hence the + 1: 10 to 19 gives 10 rows. An inverted
    // pair gives 0 rather than a negative height.
    const int room = std::max(bottom - top + 1, 0);
    const int shown = std::min(size.height, room);
    // The cut is counted in drawn rows and taken at each end: a height of 20 in a room of 10 gives
    // (20 - 10) / 2 = 5. A picture that fits has no cut and is centred by the offset in the draw
    // call, so a height of 16 in a room of 24 starts 4 rows below top.
    const int cut = size.height > room ? (size.height - room) / 2 : 0;
    // Converts the cut from drawn rows to bitmap rows. A bitmap 40 high drawn at 20 with a cut of
    // 5 loses 5 * 40 / 20 = 10 rows at each end, leaving source rows 10 to 29. Multiplying before
    // dividing keeps the fraction: for a bitmap 30 high the result is 7, while 30 / 20 taken first
    // would round to 1 and give 5.
    const int sourceCut = cut * bitmap->GetHeight() / size.height;
    // The edges are inclusive, which is why 1 is taken from the width and the height.
    const GRect source{0, sourceCut, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1 - sourceCut};
    const GSize drawn{size.width, shown};
    // Compares the full requested size, not the cut one, so cutting rows does not by itself turn
    // the picture into a stretched one.
    const bool natural = size.width == bitmap->GetWidth() && size.height == bitmap->GetHeight();
    // A natural-size picture cut to its rows stays a plain blit.
    context.PushEffect(GFx_Blit);
    // The stretch flags are meant for a scaled picture, so a natural-size one passes 0 in their
    // place.
    GCtrlRenderer_Bitmap::SetBlitFx(context, look.image, dest, look.imageFactor, natural ? 0 : stretchEffectFlags);
    if (natural)
        context.Blit(x, top + (room - shown) / 2, bitmap, kGBlitPlain, &source);
    else
        context.StretchBlit(x, top + (room - shown) / 2, drawn.width, drawn.height, bitmap, kGBlitStretched, &source);
    context.PopEffect(GFx_Blit);
}

// All four strips share one pushed fill effect. Each is cut to the area on its own and nothing
// removes overlaps between strips, so a region covered by two of them is filled twice.
void FillStrips(GDrawContext& context, const GRect (&strips)[4], const GRect& area, GColor color,
                const GColorCombine& combine)
{
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = color;
    context.GetFillFx().combine = combine;
    for (const GRect& strip : strips) {
        // The intersection of strip and area: the larger of the left and top edges, the smaller of
        // the right and bottom ones. When the two do not meet, the result comes out inverted and
        // is sorted out by the test that follows.
        const GRect cut{std::max(strip.left, area.left), std::max(strip.top, area.top),
                        std::min(strip.right, area.right), std::min(strip.bottom, area.bottom)};
        // With inclusive edges, right == left - 1 means zero width, and the + 1 lets that through
        // to FillRect. A strip over columns 0 to 4 cut to an area starting at 5 gives left 5,
        // right 4 and passes; an area starting at 6 gives left 6, right 4 and is skipped.
        if (cut.right + 1 >= cut.left && cut.bottom + 1 >= cut.top)
            context.FillRect(cut);
    }
    context.PopEffect(GFx_Fill);
}

// Fills one style of the theme with what a menu needs, each object under the id given in ids. The
// result says only whether the style was found: a table, border or binding list that could not be
// allocated is still stored, as null, and the function returns true. The entries come as const
// void* because the header only forward-declares GInputBinding, whose nested Entry type cannot be
// named there.
bool InstallMenuParts(GPropertyInterface* theme, const MenuInstall& ids, GCtrlRenderer* self,
                      GCtrlRenderer* separatorPart, GCtrlRenderer* textPart, const void* entries, int count)
{
    // Both parts are adopted before the style lookup, so they belong to this function on the false
    // path too and a caller must not release them after a failure. self is not adopted; it is only
    // handed to the map.
    GRef<GCtrlRenderer> separator, text;
    separator.Adopt(separatorPart);
    text.Adopt(textPart);
    // A null theme and a theme without the style end in the same false result, before anything is
    // written.
    GPropertyInterface* style = theme ? theme->GetStyle(ids.style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(ids.renderer, self);
    map.SetObject(ids.separatorPart, separator.Get());
    map.SetObject(ids.textPart, text.Get());
    GRef<GTableCtrl> table;
    // The nothrow form yields null instead of throwing, which is why the flag calls below are
    // guarded.
    table.Adopt(new (std::nothrow) GTableCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardTable_Style));
    if (table) {
        // Each call reads the table's second flag word afresh, so the second call passes on
        // whatever the first one left there.
        table->SetCtrlFlags(GFC_CF_ACTIVATE_MIMICPARENT, table->GetFlagWord2(), 0xF0);
        table->SetCtrlFlags(GFC_CF_TRANSPARENT, table->GetFlagWord2(), 0xC000000);
    }
    map.SetObject(ids.table, table.Get());
    // The kit has no client-margin clamp: the border takes the flags it knows.
    GRef<GBorderCtrl> border;
    border.Adopt(new (std::nothrow)
                     GBorderCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT,
                                 0, GFC_Control_StandardBorder_Style));
    if (border)
        border->Init(nullptr, 0);
    map.SetObject(ids.border, border.Get());
    GRef<GInputBinding> bindings;
    bindings.Adopt(new (std::nothrow) GInputBinding());
    // The cast takes the caller's word for the type: entries must point at an array of at least
    // count GInputBinding::Entry values.
    if (bindings)
        bindings->SetBindings(static_cast<const GInputBinding::Entry*>(entries), count);
    map.SetObject(ids.bindings, bindings.Get());
    return true;
}
