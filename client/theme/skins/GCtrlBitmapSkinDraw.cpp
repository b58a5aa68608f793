// Drawing a skin's laid-out sections (tiling, alignment, cuts and scaling per axis), the skin's region built
// from the same geometry, and the skin size.

#include "client/theme/skins/GCtrlBitmapSkin.h"

#include "client/theme/skins/GCtrlBitmapSkinProperties.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace SF = GBitmapSkinSectionFlag;
namespace LF = GBitmapSkinFlag;

namespace {

// Draws a skin's sections and builds its region from the same geometry. AxisPieces splits one axis
// of a section into pieces that pair a destination run with a source run, and crossing the
// vertical with the horizontal pieces gives the cells to blit or to add to a region. Draw first
// tries to replay operations remembered for the control, and otherwise runs DrawLayers, which
// picks and orders the sections and passes them to DrawSection. Rectangle edges are inclusive
// throughout, so a length is last - first + 1. DrawLayers restores the context's clip and effects
// before it returns.
enum Treatment { AsIs = 0, Scaled = 1, ScaledBilinear = 2 };

// One piece of an axis: destination start and length, source start and length, treatment. An overlap piece
// (a whole tile running past its area) also names the area it would be squeezed into.
struct Piece
{
    // An AsIs piece has equal destination and source lengths; the lengths may differ only when the
    // piece is scaled.
    int d, dlen, s, slen;
    Treatment treat;
    bool overlap = false;
    int squeezeD = 0, squeezeLen = 0;
};

// The settings of one direction, taken out of the section flags and shifted down, so AxisPieces
// can serve both directions with one set of constants.
struct Axis
{
    int mode;      // 0-15
    int clip;      // 0 none, 1 cut, 2 scale, 3 bilinear, 4 overlap
    bool centered; // TILE_OUTCENTERED
    bool hidden;   // TILE_OUTCENTERED_HIDDEN
    bool vertical;
};

// The bound holds for a whole list, so the two halves of a TileIn or TileOut axis share it.
constexpr int kMaxPieces = 4096;

// Kept inline, the fields written one by one: a piece is built field by field, and copied whole from memory it
// would wait for those stores.
[[gnu::always_inline]] inline void Push(std::vector<Piece>& out, const Piece& piece)
{
    // A tile far smaller than its area makes many pieces; past the bound the rest is not drawn.
    if (out.size() < kMaxPieces && piece.dlen > 0 && piece.slen > 0) {
        Piece& kept = out.emplace_back();
        kept.d = piece.d;
        kept.dlen = piece.dlen;
        kept.s = piece.s;
        kept.slen = piece.slen;
        kept.treat = piece.treat;
        kept.overlap = piece.overlap;
        kept.squeezeD = piece.squeezeD;
        kept.squeezeLen = piece.squeezeLen;
    }
}

Treatment ClipTreatment(int clip)
{
    // Called only for the two scaling clips, so anything that is not bilinear means plain scaling.
    return clip == SF::ClipBilinear ? ScaledBilinear : Scaled;
}

// Tiles from the first edge of [d0, d1].
void TileForward(const Axis& a, int d0, int d1, int s0, int sw, std::vector<Piece>& out)
{
    // The 64-bit position cannot overflow when the area ends near the largest int. For area 0 to
    // 24 and a tile of 10, whole tiles go to 0 and 10, and x stops at 20.
    long long x = d0;
    while (x + sw - 1 <= d1 && out.size() < kMaxPieces) {
        Push(out, {static_cast<int>(x), sw, s0, sw, AsIs});
        x += sw;
    }
    // The rest behind the last whole tile: 24 - 20 + 1 = 5 in the example. It is 0 when the tiles
    // fit exactly or the area is empty.
    int r = static_cast<int>(d1 - x + 1);
    if (r <= 0)
        return;
    // In the example, Cut shows the first 5 source pixels at 20, scaling squeezes all 10 into 5,
    // and Overlap draws the whole tile to 29 while noting the 5 pixels it should fill. With any
    // other clip the rest stays blank.
    switch (a.clip) {
    case SF::Cut: Push(out, {static_cast<int>(x), r, s0, r, AsIs}); break;
    case SF::ClipScale:
    case SF::ClipBilinear: Push(out, {static_cast<int>(x), r, s0, sw, ClipTreatment(a.clip)}); break;
    case SF::Overlap: Push(out, {static_cast<int>(x), sw, s0, sw, AsIs, true, static_cast<int>(x), r}); break;
    default: break;
    }
}

// Tiles from the far edge of [d0, d1].
void TileBackward(const Axis& a, int d0, int d1, int s0, int sw, std::vector<Piece>& out)
{
    // The first tile ends exactly on d1. For area 0 to 24 and a tile of 10, tiles go to 15 and 5,
    // and x stops at -5.
    long long x = static_cast<long long>(d1) - sw + 1;
    while (x >= d0 && out.size() < kMaxPieces) {
        Push(out, {static_cast<int>(x), sw, s0, sw, AsIs});
        x -= sw;
    }
    // The gap at the near edge: -5 + 10 - 0 = 5 in the example.
    int r = static_cast<int>(x + sw - d0);
    if (r <= 0)
        return;
    switch (a.clip) {
    // Cut takes the end of the source, here its last 5 pixels, so the pattern runs on without a
    // break into the whole tile beside it.
    case SF::Cut: Push(out, {d0, r, s0 + sw - r, r, AsIs}); break;
    case SF::ClipScale:
    case SF::ClipBilinear: Push(out, {d0, r, s0, sw, ClipTreatment(a.clip)}); break;
    case SF::Overlap:
        // Vertically the tile keeps its natural place above the edge; horizontally it starts at the edge.
        Push(out, {a.vertical ? static_cast<int>(x) : d0, sw, s0, sw, AsIs, true, d0, r});
        break;
    default: break;
    }
}

// The pieces of one axis of a section: destination [d0, d1], source [s0, s0 + sw).
void AxisPieces(const Axis& a, int d0, int d1, int s0, int sw, std::vector<Piece>& out)
{
    int dw = d1 - d0 + 1;
    // A source length below 1 must not reach the tiling loops: x would not advance and Push would
    // drop each piece, so neither loop condition would ever end them.
    if (dw <= 0 || sw < 1)
        return;
    // The middle pixel belongs to the near half: area 0 to 24 splits into 0 to 12 and 13 to 24.
    int mid = d0 + dw / 2;
    switch (a.mode) {
    case SF::Tile: TileForward(a, d0, d1, s0, sw, out); break;
    case SF::TileRight: TileBackward(a, d0, d1, s0, sw, out); break;
    case SF::TileIn:
    case SF::TileInLeft:
    case SF::TileInRight:
        // TileIn works from both edges towards the middle, so incomplete tiles meet there. The
        // Left and Right forms fill only their own half.
        if (a.mode != SF::TileInRight)
            TileForward(a, d0, mid, s0, sw, out);
        if (a.mode != SF::TileInLeft)
            TileBackward(a, mid + 1, d1, s0, sw, out);
        break;
    case SF::TileOut:
    case SF::TileOutLeft:
    case SF::TileOutRight:
        // Without a centre tile, tiling starts at the middle and runs outwards, which puts the
        // incomplete tiles at the outer edges.
        if (!a.centered) {
            if (a.mode != SF::TileOutRight)
                TileBackward(a, d0, mid, s0, sw, out);
            if (a.mode != SF::TileOutLeft)
                TileForward(a, mid + 1, d1, s0, sw, out);
        } else if (sw < dw) {
            // For area 0 to 24 and a tile of 10, c is 0 + 12 - 5 = 7. The centre tile covers 7 to
            // 16, and the sides tile 0 to 6 and 17 to 24.
            int c = d0 + dw / 2 - sw / 2;
            if (a.mode != SF::TileOutRight)
                TileBackward(a, d0, c - 1, s0, sw, out);
            if (a.mode != SF::TileOutLeft)
                TileForward(a, c + sw, d1, s0, sw, out);
            // Pushed last so that it is drawn over its neighbours. In the example, a horizontal
            // Overlap tile on the left covers 0 to 9 and would otherwise hide part of the centre
            // tile. When hidden, the centre tile's place gets no piece of its own.
            if (!a.hidden)
                Push(out, {c, sw, s0, sw, AsIs});
        } else if (sw == dw) {
            if (!a.hidden)
                Push(out, {d0, sw, s0, sw, AsIs});
        } else if (!a.hidden) {
            switch (a.clip) {
            // The tile is larger than the area, and Cut shows its middle: a tile of 30 in an area
            // of 25 skips (30 - 25) / 2 = 2 source pixels and shows the next 25.
            case SF::Cut: Push(out, {d0, dw, s0 + (sw - dw) / 2, dw, AsIs}); break;
            case SF::ClipScale:
            case SF::ClipBilinear: Push(out, {d0, dw, s0, sw, ClipTreatment(a.clip)}); break;
            case SF::Overlap: Push(out, {d0, sw, s0, sw, AsIs, true, d0, dw}); break;
            default: break;
            }
        }
        break;
    // The fixed modes keep the full source length even when it exceeds the area. A tile of 30 in
    // area 0 to 24 starts at 0 here, at 24 - 30 + 1 = -5 for FixedRight, and at 12 - 15 = -3 for
    // FixedCenter.
    case SF::Fixed: Push(out, {d0, sw, s0, sw, AsIs}); break;
    case SF::FixedRight: Push(out, {d1 - sw + 1, sw, s0, sw, AsIs}); break;
    case SF::FixedCenter: Push(out, {d0 + dw / 2 - sw / 2, sw, s0, sw, AsIs}); break;
    case SF::Scale: Push(out, {d0, dw, s0, sw, Scaled}); break;
    case SF::Bilinear: Push(out, {d0, dw, s0, sw, ScaledBilinear}); break;
    default: break;
    }
}

Axis HorizontalAxis(uint32_t flags)
{
    return Axis{static_cast<int>(flags & SF::HModeField), static_cast<int>((flags & SF::HClipField) >> 8),
                (flags & SF::TileOutCentered) != 0, (flags & SF::TileOutCenteredHidden) != 0, false};
}

Axis VerticalAxis(uint32_t flags)
{
    // The vertical fields lie 4 bits above the horizontal ones and are shifted down to the same
    // values, while both axes read the same two centring bits. The final true selects the vertical
    // overlap rule in TileBackward.
    return Axis{static_cast<int>((flags & SF::VModeField) >> 4), static_cast<int>((flags & SF::VClipField) >> 12),
                (flags & SF::TileOutCentered) != 0, (flags & SF::TileOutCenteredHidden) != 0, true};
}

// The bands of a section's vertical pass.
std::vector<GCtrlBitmapSkin::Band> SectionBands(const GCtrlBitmapSkinSectionLayout& s)
{
    std::vector<GCtrlBitmapSkin::Band> bands;
    const GRect& S = s.clippedSource;
    const GRect& D = s.dest;
    if (S.Width() < 1 || S.Height() < 1 || D.IsEmpty())
        return bands;
    std::vector<Piece> rows;
    AxisPieces(VerticalAxis(s.flags), D.top, D.bottom, S.top, S.Height(), rows);
    for (const Piece& row : rows)
        bands.push_back({row.d, row.dlen, row.s, row.slen, row.treat});
    return bands;
}

// The pieces of one band's horizontal pass; a stretched band squeezes an overlapping tile like SCALE.
std::vector<Piece> BandPieces(const GCtrlBitmapSkinSectionLayout& s, const GCtrlBitmapSkin::Band& band)
{
    std::vector<Piece> columns;
    AxisPieces(HorizontalAxis(s.flags), s.dest.left, s.dest.right, s.clippedSource.left, s.clippedSource.Width(),
               columns);
    if (band.treatment != AsIs)
        for (Piece& column : columns)
            if (column.overlap)
                column = {column.squeezeD, column.squeezeLen, column.s, column.slen, Scaled};
    return columns;
}

void SetBilinear(GDrawContext& context, bool on)
{
    GBlitFx& fx = context.GetBlitFx();
    // Only this one bit of the current effect changes. DrawSectionRow sets or clears it before
    // each stretched blit, so the choice of an earlier piece does not carry over.
    fx.flags = on ? fx.flags | kGBlitBilinear : fx.flags & ~kGBlitBilinear;
}


bool LayerTakesPart(const GCtrl* control, const GCtrlBitmapSkinLayer& layer, const GRect& dest, int backCaps)
{
    uint32_t L = layer.flags;
    // A layer with none of these three flags takes part whatever the mode is. One that has some is
    // skipped when the mode is 0, 1 or 2 and its own flag for that mode is missing; other modes do
    // not filter.
    if (L & (LF::BackCapsRect | LF::BackCapsRegion | LF::BackCapsPartial)) {
        bool wanted = (backCaps == 0 && (L & LF::BackCapsRect)) || (backCaps == 1 && (L & LF::BackCapsRegion)) ||
                      (backCaps == 2 && (L & LF::BackCapsPartial));
        if (backCaps >= 0 && backCaps <= 2 && !wanted)
            return false;
    }
    GSize minSize = SkinPropertySize(control, layer.minSizeId, layer.minSize);
    GSize maxSize = SkinPropertySize(control, layer.maxSizeId, layer.maxSize);
    int w = dest.Width(), h = dest.Height();
    // Both limits are inclusive: with a maximum width of 100, a destination 100 wide still shows
    // the layer and one 101 wide does not.
    return minSize.width <= w && w <= maxSize.width && minSize.height <= h && h <= maxSize.height;
}

// Sections drawn later cover earlier ones, so edges lie over corners and corners over the centre.
// DrawLayers also uses this order to settle equal order values. The Image section is not drawn.
const int kFixedOrder[] = {kSectionCenter,     kSectionTopLeft, kSectionTopRight, kSectionBottomLeft,
                           kSectionBottomRight, kSectionTop,    kSectionLeft,     kSectionRight,
                           kSectionBottom};

void FillSolid(GDrawContext& context, const GRect& rect, GColor color)
{
    GFillFx& fill = context.GetFillFx();
    // The fill takes the blit effect's combine, so a filled section blends with the destination by
    // the same setting as a bitmap section of that layer.
    fill.combine = context.GetBlitFx().destCombine;
    fill.color = color;
    context.FillRect(rect);
}

// One band of a section: the horizontal pass's pieces drawn in the band's rows; a stretched band squeezes an
// overlapping tile like SCALE.
void DrawSectionRow(GDrawContext& context, const GCtrlBitmapSkinSectionLayout& s, const GCtrlBitmapSkin::Band& band,
                    std::span<const Piece> pieces)
{
    // This is the same squeeze rule as in BandPieces. The two must stay alike, or the region would
    // no longer match what is drawn.
    const bool stretchedBand = band.treatment != AsIs;
    for (const Piece& piece : pieces) {
        const Piece column = stretchedBand && piece.overlap
                                 ? Piece{piece.squeezeD, piece.squeezeLen, piece.s, piece.slen, Scaled}
                                 : piece;
        GRect source{column.s, band.sourceTop, column.s + column.slen - 1, band.sourceTop + band.sourceHeight - 1};
        if (stretchedBand) {
            // In a stretched band the band alone decides about bilinear filtering; the column's
            // own treatment is not looked at.
            SetBilinear(context, band.treatment == ScaledBilinear);
            context.StretchBlit(column.d, band.destTop, column.dlen, band.destHeight, s.bitmap, kGBlitStretched,
                                &source);
        } else if (column.treat != AsIs) {
            SetBilinear(context, column.treat == ScaledBilinear);
            // The band is not stretched here, so the cell keeps the source height and only its
            // width is scaled.
            context.StretchBlit(column.d, band.destTop, column.dlen, band.sourceHeight, s.bitmap, kGBlitStretched,
                                &source);
        } else {
            context.Blit(column.d, band.destTop, s.bitmap, kGBlitPlain, &source);
        }
    }
}

} // namespace

void GCtrlBitmapSkin::DrawSectionColumn(GDrawContext& context, const GCtrlBitmapSkinSectionLayout& s)
{
    const GRect& S = s.clippedSource;
    if (S.Width() < 1 || S.Height() < 1 || s.dest.IsEmpty())
        return;
    // Every skinned control draws its sections every frame: the pieces go into lists kept from one section to the
    // next, and every band of a section shares the one horizontal pass.
    thread_local std::vector<Piece> rows, columns;
    // Clearing keeps the allocated memory for the next section. The lists are shared by all calls
    // on a thread, so nothing called while they are being walked may come back into this method.
    rows.clear();
    AxisPieces(VerticalAxis(s.flags), s.dest.top, s.dest.bottom, S.top, S.Height(), rows);
    // Without rows nothing can be drawn, so the horizontal pass is skipped.
    if (rows.empty())
        return;
    columns.clear();
    AxisPieces(HorizontalAxis(s.flags), s.dest.left, s.dest.right, S.left, S.Width(), columns);
    for (const Piece& row : rows)
        DrawSectionRow(context, s, Band{row.d, row.dlen, row.s, row.slen, row.treat}, columns);
}

void GCtrlBitmapSkin::AddSectionRegionColumn(const GCtrlBitmapSkinSectionLayout& s, const GRegion& cache,
                                             GRegion& out, GRegion* scratch)
{
    for (const Band& band : SectionBands(s))
        AddSectionRegionRow(s, band, cache, out, scratch);
}

void GCtrlBitmapSkin::AddSectionRegionRow(const GCtrlBitmapSkinSectionLayout& s, const Band& band,
                                          const GRegion& cache, GRegion& out, GRegion* scratch)
{
    bool stretchedBand = band.treatment != AsIs;
    for (const Piece& column : BandPieces(s, band)) {
        // A copy, because the steps below change the region in place and the cache has to stay
        // whole for the other pieces and later calls.
        GRegion piece = cache;
        GRect source{column.s, band.sourceTop, column.s + column.slen - 1, band.sourceTop + band.sourceHeight - 1};
        piece.Restrict(source, scratch);
        // Moved to 0, 0 before scaling, so that only the shape is scaled and not its distance from
        // the bitmap's corner. The second Offset then puts it at its destination.
        piece.Offset(-source.left, -source.top);
        // The same heights as in DrawSectionRow: the destination height for a stretched band,
        // otherwise the source height.
        int height = stretchedBand ? band.destHeight : band.sourceHeight;
        if (stretchedBand || column.treat != AsIs)
            piece.Scale(GSize{column.slen, band.sourceHeight}, GSize{column.dlen, height}, scratch);
        piece.Offset(column.d, band.destTop);
        out.Add(piece, scratch);
    }
}

void GCtrlBitmapSkin::DrawSection(GDrawContext& context, GCtrlBitmapSkinSectionLayout& s, const GCtrl* control)
{
    GCtrlBitmapSkinSectionColors* colors = s.colors;
    GColor color = colors ? colors->color : 0;
    // A filled section ends here: its bitmap and colour key are not used.
    if (s.flags & SF::Fill) {
        FillSolid(context, s.dest, color);
        return;
    }
    GBlitFx kept = context.GetBlitFx();
    bool changed = false;
    if (s.flags & SF::ColorKey) {
        GCtrlBitmapSkinSectionColors* key = colors ? colors->colorKey : nullptr;
        // Resolved on first use and stored in the key colours, so other sections that point to the
        // same object skip the property lookups. In this object, combineId and combine.colorOp
        // carry the key's mask, not a combine.
        if (key && !key->colorResolved) {
            key->color = SkinPropertyColor(control, key->colorId, key->color);
            key->combine.colorOp = SkinPropertyColor(control, key->combineId, key->combine.colorOp);
            key->colorResolved = key->combineResolved = true;
        }
        // Without key colours, the key and mask already in the context's effect apply.
        GColor keyColor = key ? key->color : kept.key;
        uint32_t keyMask = key ? key->combine.colorOp : kept.mask;
        if (!(kept.key == keyColor && kept.mask == keyMask && (kept.flags & kGBlitColorKey) == kGBlitColorKey)) {
            GBlitFx fx = kept;
            fx.factorColor = color;
            fx.flags |= kGBlitColorKey;
            fx.key = keyColor;
            fx.mask = keyMask;
            context.GetBlitFx() = fx;
            changed = true;
        }
    } else if (kept.factorColor != color) {
        GBlitFx fx = kept;
        fx.factorColor = color;
        context.GetBlitFx() = fx;
        changed = true;
    }
    if (s.bitmap)
        DrawSectionColumn(context, s);
    // Puts the layer's effect back, so the next section does not start from this one's key or
    // factor colour.
    if (changed)
        context.GetBlitFx() = kept;
}

namespace {

// One switch for all skins, read at the start of each Draw. Turning it off stops both replaying
// and recording but leaves the existing memos with their controls.
bool g_drawMemo = true;

// Everything a skin's draw reads besides the skin's own layers: the control's property answers (the shared maps'
// generation and the own map's revision), the place, the pass, the clip asked for, and the context's origin,
// clip, draw colour and the effects the draw starts from. Words without padding, compared whole.
struct SkinDrawKey
{
    const void* skin = nullptr;
    // KeyOf fills exactly 32 words and put does not check the bound, so any further value in the
    // key needs a larger array.
    uint32_t words[32] = {};

    bool operator==(const SkinDrawKey& other) const
    {
        return skin == other.skin && std::memcmp(words, other.words, sizeof words) == 0;
    }
};

SkinDrawKey KeyOf(const GCtrlBitmapSkin* skin, const GCtrl* control, GDrawContext& context, const GRect& dest,
                  const GDrawPass& pass, const GRect* clip)
{
    SkinDrawKey key;
    key.skin = skin;
    size_t at = 0;
    auto put = [&](uint32_t word) { key.words[at++] = word; };
    auto rect = [&](const GRect& r) {
        put(static_cast<uint32_t>(r.left));
        put(static_cast<uint32_t>(r.top));
        put(static_cast<uint32_t>(r.right));
        put(static_cast<uint32_t>(r.bottom));
    };
    auto combine = [&](const GColorCombine& c) {
        put(c.colorOp);
        put(c.alphaOp);
    };
    // These two counters stand in for all property answers: when either changes, the key differs
    // and the skin is drawn anew.
    put(GSharedPropertyGeneration());
    put(control->Properties().Revision());
    rect(dest);
    put(static_cast<uint32_t>(pass.kind));
    put(static_cast<uint32_t>(pass.backCaps));
    // Tells a missing clip from a given one that happens to be {0, 0, 0, 0}, since both store the
    // same rectangle below.
    put(clip ? 1u : 0u);
    rect(clip ? *clip : GRect{0, 0, 0, 0});
    put(static_cast<uint32_t>(context.GetOrigin().x));
    put(static_cast<uint32_t>(context.GetOrigin().y));
    rect(context.GetClip());
    put(context.GetDrawColor());
    const GBlitFx& blit = context.GetBlitFx();
    put(blit.flags);
    combine(blit.destCombine);
    combine(blit.factorCombine);
    put(blit.factorColor);
    put(blit.key);
    put(blit.mask);
    const GFillFx& fill = context.GetFillFx();
    put(static_cast<uint32_t>(fill.mode));
    put(fill.color);
    combine(fill.combine);
    return key;
}

// The control's last draws of skins, the newest few.
class SkinDrawMemo : public GCtrlPaintMemo
{
public:
    // Only the address matters: it marks a memo as this class, and Draw compares it before casting
    // the control's memo.
    static const char s_owner;
    SkinDrawMemo() : GCtrlPaintMemo(&s_owner) {}

    // The result points into the entry and is good only until the next Keep, which may move or
    // overwrite it.
    const std::vector<GDrawOp>* Find(const SkinDrawKey& key) const
    {
        for (const Entry& entry : m_entries)
            if (entry.key == key)
                return &entry.ops;
        return nullptr;
    }
    void Keep(const SkinDrawKey& key, const GDrawOp* ops, size_t count)
    {
        // The first six draws are appended. After that the entries are overwritten in turn, oldest
        // first: the seventh replaces entry 0 and the eighth entry 1.
        if (m_entries.size() < kEntries) {
            m_entries.push_back({key, std::vector<GDrawOp>(ops, ops + count)});
            return;
        }
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % kEntries;
        entry.key = key;
        entry.ops.assign(ops, ops + count);
    }

private:
    // A button draws its state skin, its icon's and its focuser's; a scroll bar its shaft, grip and buttons.
    static constexpr size_t kEntries = 6;
    struct Entry
    {
        SkinDrawKey key;
        std::vector<GDrawOp> ops;
    };
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

const char SkinDrawMemo::s_owner = 0;

} // namespace

void GCtrlBitmapSkin::SetDrawMemo(bool on)
{
    g_drawMemo = on;
}

void GCtrlBitmapSkin::Draw(const GCtrl* control, GDrawContext& context, const GRect& dest, const GDrawPass& pass,
                           const GRect* clip) const
{
    // Only a control in a tree keeps its property answers from one frame to the next.
    SkinDrawMemo* memo = nullptr;
    SkinDrawKey key;
    if (g_drawMemo && control && control->GetParentCtrl()) {
        GCtrlPaintMemo* kept = control->GetPaintMemo();
        // A control has one memo slot, so a memo with another owner tag is replaced by a new one.
        if (kept && kept->owner == &SkinDrawMemo::s_owner) {
            memo = static_cast<SkinDrawMemo*>(kept);
        } else {
            // A memo is only a saving: without memory the draw goes on without one.
            try {
                auto made = std::make_unique<SkinDrawMemo>();
                // The raw pointer is taken before the move below gives the object to the control.
                memo = made.get();
                control->SetPaintMemo(std::move(made));
            } catch (const std::bad_alloc&) {
                memo = nullptr;
            }
        }
        if (memo) {
            // Taken before any drawing, since the key must describe the state from which the
            // recorded operations started.
            key = KeyOf(this, control, context, dest, pass, clip);
            if (const std::vector<GDrawOp>* ops = memo->Find(key)) {
                context.AppendOperations(ops->data(), ops->size());
                return;
            }
        }
    }
    const size_t first = context.OperationCount();
    DrawLayers(control, context, dest, pass, clip);
    const GDrawOp* drawn = nullptr;
    size_t count = 0;
    // Only the operations added since first belong to this draw. If the context cannot supply
    // them, nothing is kept and the next Draw runs the layers again.
    if (memo && context.RecordedSince(first, drawn, count)) {
        try {
            memo->Keep(key, drawn, count);
        } catch (const std::bad_alloc&) {
        }
    }
}

void GCtrlBitmapSkin::DrawLayers(const GCtrl* control, GDrawContext& context, const GRect& dest,
                                 const GDrawPass& pass, const GRect* clip) const
{
    context.PushEffect(GFx_Blit);
    context.PushEffect(GFx_Fill);
    GRect savedClip = context.GetClip();
    bool clipSet = false;
    // The clip is set just before the first section that needs it, and once at most, so a draw
    // that shows nothing leaves the context's clip alone. The given clip is relative to the origin
    // and is moved by it first.
    auto setClip = [&]() {
        if (clip && !clipSet) {
            GPoint origin = context.GetOrigin();
            context.SetClip(clip->Offset(origin.x, origin.y), true);
            clipSet = true;
        }
    };
    for (const auto& layerPointer : m_kLayers) {
        const GCtrlBitmapSkinLayer& layer = *layerPointer;
        uint32_t L = layer.flags;
        // Kind 2 is the hit-test pass, which ignores NotVisible and looks only at NoHitTest. Kind
        // 1 takes only visible TopLayer layers, and other kinds take every visible layer, TopLayer
        // ones included.
        if (pass.kind == 2) {
            if (L & LF::NoHitTest)
                continue;
        } else if (pass.kind == 1) {
            if (!(L & LF::TopLayer) || (L & LF::NotVisible))
                continue;
        } else if (L & LF::NotVisible) {
            continue;
        }
        if (!LayerTakesPart(control, layer, dest, pass.backCaps))
            continue;
        GRectMargin indent = SkinPropertyMargin(control, layer.indentId, layer.indent);
        GBlitFx fx = context.GetBlitFx();
        // When an id is set, the fallback passed along is a fixed {1, 0} and not the layer's
        // literal. The factor combine and factor colour below follow the same pattern.
        fx.destCombine = layer.destCombineId ? SkinPropertyCombine(control, layer.destCombineId, GColorCombine{1, 0})
                                             : layer.destCombine;
        fx.factorCombine = layer.factorCombineId
                               ? SkinPropertyCombine(control, layer.factorCombineId, GColorCombine{1, 0})
                               : layer.factorCombine;
        fx.factorColor = layer.factorColorId ? SkinPropertyColor(control, layer.factorColorId, 0xFFFFFF)
                                             : layer.factorColor;
        fx.key = layer.colorKey;
        fx.mask = layer.colorKeyMask;
        // The key's ids are looked up only for layers that use a colour key; the others carry just
        // the literals.
        if (L & LF::ColorKey) {
            fx.key = SkinPropertyColor(control, layer.colorKeyId, layer.colorKey);
            fx.mask = SkinPropertyColor(control, layer.colorKeyMaskId, layer.colorKeyMask);
            fx.flags |= kGBlitColorKey;
        }
        // One slot for each of sections 1 to 9, so section n is found at n - 1.
        GCtrlBitmapSkinSectionLayout layouts[9];
        // These colours are handed to LayoutLayer and must live until the layer's sections are
        // drawn, as DrawSection reads and updates them through s.colors.
        GCtrlBitmapSkinSectionColors general, center, colorKey;
        bool ordered = LayoutLayer(control, layer, dest, indent, layouts, &general, &center, &colorKey, &fx, nullptr);
        context.GetBlitFx() = fx;

        auto drawable = [&](GCtrlBitmapSkinSectionLayout& s) {
            if (!s.valid || s.dest.IsEmpty())
                return false;
            if (pass.kind == 2)
                return !(s.flags & SF::NoHitTest);
            return !(s.flags & SF::NotVisible);
        };
        auto hitFill = [&](GCtrlBitmapSkinSectionLayout& s) {
            // In the hit-test pass such a section counts with its whole rectangle, whatever its
            // bitmap looks like. True tells the caller that the section is finished.
            if (pass.kind == 2 && (s.flags & SF::SolidHitTest)) {
                FillSolid(context, s.dest, s.colors ? s.colors->color : 0);
                return true;
            }
            return false;
        };
        if (!ordered) {
            for (int n : kFixedOrder) {
                GCtrlBitmapSkinSectionLayout& s = layouts[n - 1];
                if (!drawable(s))
                    continue;
                setClip();
                if (!hitFill(s))
                    DrawSection(context, s, control);
            }
            continue;
        }
        GCtrlBitmapSkinSectionLayout* list[9];
        int count = 0;
        for (int n : kFixedOrder) {
            GCtrlBitmapSkinSectionLayout& s = layouts[n - 1];
            if (!drawable(s) || hitFill(s))
                continue;
            int at = count;
            // An insertion sort of at most nine sections. The strict comparison keeps equal values
            // in fixed order: a centre with 5, TopLeft with 2 and Top with 2 are drawn as TopLeft,
            // Top, centre.
            while (at > 0 && list[at - 1]->order > s.order) {
                list[at] = list[at - 1];
                --at;
            }
            list[at] = &s;
            ++count;
        }
        if (count > 0)
            setClip();
        for (int i = 0; i < count; ++i)
            DrawSection(context, *list[i], control);
    }
    if (clipSet)
        context.SetClip(savedClip);
    // Popped in the reverse order of the pushes, which drops the effect changes made by the layers
    // and by FillSolid.
    context.PopEffect(GFx_Fill);
    context.PopEffect(GFx_Blit);
}

bool GCtrlBitmapSkin::GetRegion(const GCtrl* control, GRegionSet& regions, int backCapsMode, const GRect& dest) const
{
    // Lent as working space to the region operations below, so that one object serves them all.
    GRegion scratch;
    for (const auto& layerPointer : m_kLayers) {
        const GCtrlBitmapSkinLayer& layer = *layerPointer;
        if (!(layer.flags & LF::RegionField) || !LayerTakesPart(control, layer, dest, backCapsMode))
            continue;
        GRectMargin indent = SkinPropertyMargin(control, layer.indentId, layer.indent);
        GCtrlBitmapSkinSectionLayout layouts[9];
        // No colours or effect are passed, because only the geometry, flags and bitmaps of the
        // sections are needed.
        LayoutLayer(control, layer, dest, indent, layouts, nullptr, nullptr, nullptr, nullptr, &scratch);
        GColor key = SkinPropertyColor(control, layer.colorKeyId, layer.colorKey);
        GColor keyMax = SkinPropertyColor(control, layer.colorKeyMaxId, layer.colorKeyMax);
        GColor keyMask = SkinPropertyColor(control, layer.colorKeyMaskId, layer.colorKeyMask);
        for (int n = 1; n < kSectionCount; ++n) {
            GCtrlBitmapSkinSectionLayout& s = layouts[n - 1];
            if (!s.valid || s.dest.IsEmpty() || (s.flags & SF::EmptyRegion))
                continue;
            uint32_t field = s.flags & SF::RegionField;
            // The region kinds map to 0 for solid, 1 for transparent and 2 for partial. A section
            // with any other field value adds nothing.
            int kind = field == SF::RegionSolid ? 0 : field == SF::RegionTransparent ? 1
                                                  : field == SF::RegionPartial   ? 2
                                                                                 : -1;
            if (kind < 0)
                continue;
            // The whole destination rectangle counts, so no pixels are read.
            if (s.flags & SF::SolidRegion) {
                regions.Add(kind, s.dest);
                continue;
            }
            const GCtrlBitmapSkinLayer::Section& section = layer.sections[n];
            // Filled on first use even though the method is const, then reused. A section without
            // a bitmap stores an empty region, so it is not tried again either.
            if (!section.regionCache) {
                section.regionCache = std::make_unique<GRegion>();
                if (s.bitmap)
                    *section.regionCache = GRegion::FromBitmapPixels(*s.bitmap, s.source, key, keyMax, keyMask);
            }
            GRegion built;
            // The cache describes the source pixels only. Laying it out through the section's
            // bands makes tiles repeat and stretch in the region just as they do on screen.
            AddSectionRegionColumn(s, *section.regionCache, built, &scratch);
            regions.Add(kind, built, &scratch);
        }
    }
    return true;
}

void GCtrlBitmapSkin::GetSkinSize(GSize& out, const GCtrl* control, const GRect& rect) const
{
    // Starting from the rectangle means the result is never smaller than it. Width and height grow
    // separately: 50 by 20 with layers of 60 by 10 and 40 by 30 gives 60 by 30.
    out = GSize{rect.Width(), rect.Height()};
    for (const auto& layer : m_kLayers) {
        GSize size = SkinPropertySize(control, layer->skinSizeId, layer->skinSize);
        out.width = std::max(out.width, size.width);
        out.height = std::max(out.height, size.height);
    }
}
