// Bitmap skins: layers and sections, section flags, the cut of a layer's Image and the layout of one layer.

#include "client/theme/skins/GCtrlBitmapSkin.h"

#include "client/theme/skins/GCtrlBitmapSkinProperties.h"

#include <algorithm>

// Turns a skin layer into nine placed sections, each with flags, a bitmap, a source rectangle, a
// destination and colours. DeriveSectionFlags translates layer flags into section flags, and
// MergeSectionFlags lets flags named for a section override them. For a layout, LayoutLayer cuts
// the image along its margins, fills the records through FillSectionLayout, shrinks facing
// sections that do not fit side by side, and only then gives each section its final position.
// Rectangles are inclusive, so a width of zero means right equals left minus one. The layer itself
// stays unchanged; results go into records the caller supplies.
THEME_IMPLEMENT_CLASS(GCtrlBitmapSkin, GObject)

namespace SF = GBitmapSkinSectionFlag;
namespace LF = GBitmapSkinFlag;

// Leaves regionCache empty, so the copy builds its own region when one is first requested; the
// unique_ptr would also rule out a defaulted copy.
GCtrlBitmapSkinLayer::Section::Section(const Section& other)
    : flags(other.flags), explicitFlags(other.explicitFlags), order(other.order), bitmap(other.bitmap),
      bitmapId(other.bitmapId), rect(other.rect)
{
}

GCtrlBitmapSkinLayer::Section& GCtrlBitmapSkinLayer::Section::operator=(const Section& other)
{
    if (this != &other) {
        flags = other.flags;
        explicitFlags = other.explicitFlags;
        order = other.order;
        bitmap = other.bitmap;
        bitmapId = other.bitmapId;
        rect = other.rect;
        // The old cache describes the bitmap and rectangle just replaced, so it must go with them.
        // The self-assignment test above keeps a still valid cache.
        regionCache.reset();
    }
    return *this;
}

GCtrlBitmapSkin::GCtrlBitmapSkin(const GCtrlBitmapSkin& other) : GObject(other)
{
    Copy(other);
}

void GCtrlBitmapSkin::Copy(const GCtrlBitmapSkin& other)
{
    // Copying a skin onto itself doubles its layers. The count is taken before the loop and access
    // is by index, because push_back grows the same vector and may invalidate iterators; the range
    // loop below would break here.
    if (&other == this) {
        size_t count = m_kLayers.size();
        for (size_t i = 0; i < count; ++i)
            m_kLayers.push_back(std::make_unique<GCtrlBitmapSkinLayer>(*m_kLayers[i]));
        return;
    }
    for (const auto& layer : other.m_kLayers)
        m_kLayers.push_back(std::make_unique<GCtrlBitmapSkinLayer>(*layer));
}

// Counts whole layer structs only; bitmaps and region caches held through pointers are left out.
size_t GCtrlBitmapSkin::GetMemorySize() const
{
    return sizeof(GCtrlBitmapSkin) + m_kLayers.size() * sizeof(GCtrlBitmapSkinLayer);
}

uint32_t DeriveSectionFlags(int kind, uint32_t L)
{
    uint32_t flags = 0;
    if (kind == 0) {
        // Mode values use one nibble per axis, horizontal low and vertical high. 0xBB is therefore
        // FixedCenter (11) on both axes, 0x11 Tile, 0xCC Scale and 0xDD Bilinear. CenterEmpty
        // returns at once, so an empty section carries no clip, region or visibility bits.
        switch (L & LF::CenterField) {
        case LF::CenterFixed: flags = 0xBB; break;
        case LF::CenterTile: flags = 0x11; break;
        case LF::CenterScale: flags = 0xCC; break;
        case LF::CenterBilinear: flags = 0xDD; break;
        case LF::CenterFill: flags = SF::Fill; break;
        case LF::CenterEmpty: return SF::Empty;
        default: flags = 0; break;
        }
        if (L & LF::HitTestSolidCenter)
            flags |= SF::SolidHitTest;
        if (L & LF::EmptyCenterRegion)
            flags |= SF::EmptyRegion;
        if (L & LF::SolidCenterRegion)
            flags |= SF::SolidRegion;
    } else if (kind == 1) {
        // Corners know only Scale, Fill and Fixed (0x99). SidesStretched is tested first and wins
        // over the sides field; bilinear, tiled or empty sides still give fixed corners.
        if (L & LF::SidesStretched)
            flags = 0xCC;
        else
            flags = (L & LF::SidesField) == LF::SidesFill ? SF::Fill : 0x99;
        if (L & LF::SidesNotVisible)
            flags |= SF::NotVisible;
    } else {
        switch (L & LF::SidesField) {
        case LF::SidesScale: flags = 0xCC; break;
        case LF::SidesBilinear: flags = 0xDD; break;
        case LF::SidesTile: flags = 0x11; break;
        case LF::SidesFill: flags = SF::Fill; break;
        case LF::SidesEmpty: return SF::Empty;
        default: flags = 0; break;
        }
        if (L & LF::SidesNotVisible)
            flags |= SF::NotVisible;
    }
    // The same clip value goes into both axes, horizontal from bit 8 and vertical from bit 12:
    // ClipBilinear (3) becomes 0x3300. ClipCut is zero in the layer flags, so a layer that names
    // no clip rule is cut.
    switch (L & LF::ClipField) {
    case LF::ClipCut: flags |= 0x1100; break;
    case LF::ClipScale: flags |= 0x2200; break;
    case LF::ClipBilinear: flags |= 0x3300; break;
    default: flags |= 0x4400; break;
    }
    if (L & LF::ColorKey)
        flags |= SF::ColorKey;
    if (L & LF::NoAlpha)
        flags |= SF::NoAlpha;
    if (L & LF::NotVisible)
        flags |= SF::NotVisible;
    if (L & LF::NoHitTest)
        flags |= SF::NoHitTest;
    if (L & LF::RegionSolid)
        flags |= SF::RegionSolid;
    if (L & LF::RegionTransparent)
        flags |= SF::RegionTransparent;
    if (L & LF::RegionPartial)
        flags |= SF::RegionPartial;
    if (L & LF::EmptyRegion)
        flags |= SF::EmptyRegion;
    if (L & LF::SolidRegion)
        flags |= SF::SolidRegion;
    return flags;
}

uint32_t MergeSectionFlags(uint32_t S, uint32_t D)
{
    // With nothing named for the section the derived flags stand, and the section counts as solid
    // unless a colour key can punch holes in it.
    if (S == 0)
        return D | ((D & SF::ColorKey) ? 0 : SF::SolidRegion);
    if (S & SF::Empty)
        return SF::Empty;
    uint32_t r = D;
    // A field is replaced as a whole, and only when the explicit flags set something in it; zero
    // means keep the derived value. Explicit 0x9 over derived 0x11CC gives 0x11C9: horizontal
    // becomes Fixed while vertical Scale and both Cut clips stay.
    for (uint32_t field : {SF::HModeField, SF::VModeField, SF::HClipField, SF::VClipField, SF::RegionField})
        if (S & field)
            r = (r & ~field) | (S & field);
    r |= S & (SF::TileOutCentered | SF::TileOutCenteredHidden | SF::NoHitTest | SF::SolidHitTest | SF::NotVisible |
              SF::NoAlpha | SF::SolidRegion);
    // EmptyRegion wins when both are named. NotEmptyRegion is the way for a section to cancel an
    // EmptyRegion inherited from the layer.
    if (S & SF::EmptyRegion) {
        r |= SF::EmptyRegion;
    } else if (S & SF::NotEmptyRegion) {
        r = (r & ~SF::EmptyRegion) | SF::NotEmptyRegion;
    }
    if (S & SF::ColorKey)
        r |= SF::ColorKey;
    // Tested on the merged value, so a colour key from either source stops SolidRegion from being
    // added here.
    if (!(r & SF::ColorKey))
        r |= SF::SolidRegion;
    return r;
}

// L and T are the last column and row inside the left and top margins, R and B the first inside
// the right and bottom ones. A ten-pixel-wide image with margins 3 and 4 gives L = 2 and R = 6,
// leaving columns 3 to 5 for the centre.
GCtrlBitmapSkinCut GCtrlBitmapSkin::CutLayerImage(const GCtrl* control, const GCtrlBitmapSkinLayer& layer,
                                                  const GRect& dest)
{
    GCtrlBitmapSkinCut cut;
    const GCtrlBitmapSkinLayer::Section& image = layer.sections[kSectionImage];
    // A bitmap id takes precedence over the direct reference; if the lookup gives null, the layer
    // is treated as having no image.
    GBitmap* bitmap = image.bitmapId ? SkinPropertyBitmap(control, image.bitmapId) : image.bitmap.Get();
    GRectMargin m = SkinPropertyMargin(control, layer.marginId, layer.margin);
    if (bitmap) {
        cut.hasImage = true;
        cut.image = image.rect.IsEmpty() ? GRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1} : image.rect;
        int w = cut.image.Width(), h = cut.image.Height();
        // Order matters: left and top are limited first, then right and bottom to what remains.
        // Margins 8 and 8 on width 10 become 8 and 2, so the centre shrinks to zero width and the
        // margins cannot cross.
        m.left = std::min(m.left, w - 1);
        m.top = std::min(m.top, h - 1);
        m.bottom = std::min(m.bottom, h - m.top);
        m.right = std::min(m.right, w - m.left);
        cut.L = cut.image.left + m.left - 1;
        cut.T = cut.image.top + m.top - 1;
        cut.R = cut.image.right - m.right + 1;
        cut.B = cut.image.bottom - m.bottom + 1;
    } else {
        // Without an image the destination itself is cut, so filled sections take their sizes from
        // the margins. These are not limited here; the pair fit deals with an excess.
        int W = dest.Width(), H = dest.Height();
        cut.image = GRect{0, 0, W - 1, H - 1};
        cut.L = m.left - 1;
        cut.T = m.top - 1;
        cut.R = W - 1 - m.right + 1;
        cut.B = H - 1 - m.bottom + 1;
    }
    return cut;
}

bool GCtrlBitmapSkin::FillSectionLayout(const GCtrl* control, const GCtrlBitmapSkinLayer& layer,
                                        const GCtrlBitmapSkinCut& cut, int n, GCtrlBitmapSkinSectionLayout& out)
{
    const GCtrlBitmapSkinLayer::Section& section = layer.sections[n];
    out.valid = false;
    out.bitmap = nullptr;
    out.source = GRect{0, 0, -1, -1};
    if (section.flags & SF::Empty)
        return false;
    // A section with its own bitmap ignores the image cut, and a failed lookup makes it invalid
    // instead of falling back to the image.
    if (section.bitmap || section.bitmapId) {
        GBitmap* bitmap = section.bitmapId ? SkinPropertyBitmap(control, section.bitmapId) : section.bitmap.Get();
        if (!bitmap)
            return false;
        out.bitmap = bitmap;
        out.source =
            section.rect.IsEmpty() ? GRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1} : section.rect;
        out.valid = true;
        return true;
    }
    // Without pixels only filling or solid hit-testing still makes sense, so other sections drop
    // out.
    if (!cut.hasImage && !(section.flags & (SF::Fill | SF::SolidHitTest)))
        return false;
    if (cut.hasImage) {
        const GCtrlBitmapSkinLayer::Section& image = layer.sections[kSectionImage];
        out.bitmap = image.bitmapId ? SkinPropertyBitmap(control, image.bitmapId) : image.bitmap.Get();
    }
    const GRect& I = cut.image;
    const int L = cut.L, T = cut.T, R = cut.R, B = cut.B;
    // Corners include the margin lines, sides and centre lie between them. A zero margin gives a
    // section of zero width or height that is still valid.
    switch (n) {
    case kSectionCenter: out.source = {L + 1, T + 1, R - 1, B - 1}; break;
    case kSectionTopLeft: out.source = {I.left, I.top, L, T}; break;
    case kSectionTopRight: out.source = {R, I.top, I.right, T}; break;
    case kSectionBottomLeft: out.source = {I.left, B, L, I.bottom}; break;
    case kSectionBottomRight: out.source = {R, B, I.right, I.bottom}; break;
    case kSectionTop: out.source = {L + 1, I.top, R - 1, T}; break;
    case kSectionLeft: out.source = {I.left, T + 1, L, B - 1}; break;
    case kSectionRight: out.source = {R, T + 1, I.right, B - 1}; break;
    case kSectionBottom: out.source = {L + 1, B, R - 1, I.bottom}; break;
    default: return false;
    }
    out.valid = true;
    return true;
}

namespace {

// One pair of sections fitted across (horizontal) or down (vertical) the available extent.
void FitPair(GCtrlBitmapSkinSectionLayout& F, GCtrlBitmapSkinSectionLayout& G, int available, bool vertical,
             int& middle, int& first)
{
    auto extent = [vertical](const GCtrlBitmapSkinSectionLayout& s) {
        // An invalid section takes no room, whatever its rectangle holds.
        return s.valid ? (vertical ? s.dest.Height() : s.dest.Width()) : 0;
    };
    auto farEdge = [vertical](GRect& r) -> int& { return vertical ? r.bottom : r.right; };
    auto nearEdge = [vertical](GRect& r) -> int& { return vertical ? r.top : r.left; };
    auto emptyBoth = [&]() {
        farEdge(F.dest) = nearEdge(F.dest) - 1;
        nearEdge(G.dest) = farEdge(G.dest) + 1;
    };
    first = 0;
    // No room at all: both sections collapse and lose their bitmaps, and the middle is reported as
    // 0 rather than a negative size.
    if (available <= 0) {
        emptyBoth();
        F.bitmap = nullptr;
        G.bitmap = nullptr;
        middle = 0;
        return;
    }
    if (!F.valid && !G.valid) {
        emptyBoth();
        middle = available;
        return;
    }
    if (!F.valid)
        farEdge(F.dest) = nearEdge(F.dest) - 1;
    if (!G.valid)
        nearEdge(G.dest) = farEdge(G.dest) + 1;
    int wF = extent(F), wG = extent(G);
    if (wF + wG <= available) {
        first = wF;
        middle = available - wF - wG;
        return;
    }
    // The overlap is shared, with the odd pixel taken from the first section. Extents 10 and 9 in
    // 14 overlap by 5, so they lose 3 and 2 and, when cut, end at 7 each.
    int e = wF + wG - available;
    int lossF = e - e / 2, lossG = e / 2;
    uint32_t clipMask = vertical ? SF::VClipField : SF::HClipField;
    int clipShift = vertical ? 12 : 8;
    uint32_t modeMask = vertical ? SF::VModeField : SF::HModeField;
    int modeShift = vertical ? 4 : 0;
    auto apply = [&](GCtrlBitmapSkinSectionLayout& s, int loss, bool isFirst) {
        if (!s.valid || loss == 0)
            return;
        uint32_t clip = (s.flags & clipMask) >> clipShift;
        int& destEdge = isFirst ? farEdge(s.dest) : nearEdge(s.dest);
        int& sourceEdge = isFirst ? farEdge(s.clippedSource) : nearEdge(s.clippedSource);
        int step = isFirst ? -loss : loss;
        // Cut trims source and destination equally at the inner edge, so the remaining pixels keep
        // their size. The scaling clips shrink only the destination and switch this axis to Scale
        // or Bilinear, squeezing the full source in. Overlap changes neither.
        if (clip == SF::Cut) {
            sourceEdge += step;
            destEdge += step;
        } else if (clip == SF::ClipScale || clip == SF::ClipBilinear) {
            destEdge += step;
            uint32_t mode = clip == SF::ClipScale ? SF::Scale : SF::Bilinear;
            s.flags = (s.flags & ~modeMask) | (mode << modeShift);
        }
    };
    apply(F, lossF, true);
    apply(G, lossG, false);
    // Measured again because the section may have shrunk; under Overlap it keeps its full extent.
    first = extent(F);
    middle = 0;
}

} // namespace

void FitSectionPairH(GCtrlBitmapSkinSectionLayout& first, GCtrlBitmapSkinSectionLayout& second, int& available,
                     int& firstWidth)
{
    int middle = 0;
    FitPair(first, second, available, false, middle, firstWidth);
    available = middle;
}

void FitSectionPairV(GCtrlBitmapSkinSectionLayout& first, GCtrlBitmapSkinSectionLayout& second, int& available,
                     int& firstHeight)
{
    int middle = 0;
    FitPair(first, second, available, true, middle, firstHeight);
    available = middle;
}

namespace {

GRect Place(int x, int y, int w, int h)
{
    return GRect{x, y, x + w - 1, y + h - 1};
}

} // namespace

bool GCtrlBitmapSkin::LayoutLayer(const GCtrl* control, const GCtrlBitmapSkinLayer& layer, const GRect& D,
                                  const GRectMargin& I, GCtrlBitmapSkinSectionLayout* out,
                                  GCtrlBitmapSkinSectionColors* general, GCtrlBitmapSkinSectionColors* center,
                                  GCtrlBitmapSkinSectionColors* colorKey, const GBlitFx* effect, GRegion* work)
{
    GCtrlBitmapSkinCut cut = CutLayerImage(control, layer, D);
    bool ordered = false;
    for (int n = 1; n < kSectionCount; ++n) {
        // Records start at Center, so section n sits at n - 1; the Image section is only the
        // material for the cut. Each record is reset first so nothing survives from an earlier
        // pass.
        GCtrlBitmapSkinSectionLayout& s = out[n - 1];
        s = GCtrlBitmapSkinSectionLayout();
        s.flags = layer.sections[n].flags;
        s.regionCache = layer.sections[n].regionCache.get();
        if (FillSectionLayout(control, layer, cut, n, s)) {
            s.order = layer.sections[n].order;
            s.clippedSource = s.source;
            // Only the size matters for now: the fits below work on extents, and the real position
            // is set at the end.
            s.dest = s.source;
            s.colors = general;
            s.workRegion = work;
            ordered = ordered || s.order != 0;
        }
    }
    if (general && effect) {
        general->color = effect->factorColor;
        general->colorId = layer.factorColorId;
        general->colorResolved = true;
        general->combine = effect->factorCombine;
        general->combineId = layer.factorCombineId;
        general->combineResolved = true;
        general->colorKey = colorKey;
        if (colorKey) {
            colorKey->color = effect->key;
            colorKey->colorId = layer.colorKeyId;
            // In the key record the combine carries the key's mask, not a blend.
            colorKey->combine = GColorCombine{effect->mask, 0};
            colorKey->combineId = layer.colorKeyMaskId;
            // The key values count as resolved only when the layer uses a colour key.
            colorKey->colorResolved = colorKey->combineResolved = (layer.flags & LF::ColorKey) != 0;
        }
        GCtrlBitmapSkinSectionLayout& middle = out[kSectionCenter - 1];
        if (middle.valid && center) {
            center->color = layer.centerColor;
            center->colorId = layer.centerColorId;
            // When centre and factor share a property id, the effect's factor colour is reused, so
            // both show the same colour. Another id is looked up, and id 0 keeps the layer's own
            // centre colour.
            if (layer.centerColorId != 0 && layer.centerColorId == layer.factorColorId)
                center->color = effect->factorColor;
            else if (layer.centerColorId != 0)
                center->color = SkinPropertyColor(control, layer.centerColorId, layer.centerColor);
            center->colorResolved = true;
            center->combine = general->combine;
            center->combineId = general->combineId;
            center->combineResolved = true;
            center->colorKey = colorKey;
            middle.colors = center;
        }
    }

    int left = D.left + I.left, top = D.top + I.top, right = D.right - I.right, bottom = D.bottom - I.bottom;
    int A = right - left + 1, V = bottom - top + 1;
    GCtrlBitmapSkinSectionLayout& C = out[kSectionCenter - 1];
    GCtrlBitmapSkinSectionLayout& TL = out[kSectionTopLeft - 1];
    GCtrlBitmapSkinSectionLayout& TR = out[kSectionTopRight - 1];
    GCtrlBitmapSkinSectionLayout& BL = out[kSectionBottomLeft - 1];
    GCtrlBitmapSkinSectionLayout& BR = out[kSectionBottomRight - 1];
    GCtrlBitmapSkinSectionLayout& Tp = out[kSectionTop - 1];
    GCtrlBitmapSkinSectionLayout& Lf = out[kSectionLeft - 1];
    GCtrlBitmapSkinSectionLayout& Rt = out[kSectionRight - 1];
    GCtrlBitmapSkinSectionLayout& Bt = out[kSectionBottom - 1];

    // The centre keeps its own size and the bands around it take up the rest, the odd pixel going
    // right or down. With 31 available and a centre of 20, dx is 11: the left band gets 5 and the
    // right 6.
    if (layer.flags & LF::SidesStretched) {
        int dx = A - (C.valid ? C.dest.Width() : 0), dy = V - (C.valid ? C.dest.Height() : 0);
        int leftBand = Lf.dest.left + dx / 2 - 1;
        TL.dest.right = Lf.dest.right = BL.dest.right = leftBand;
        int rightBand = Rt.dest.right - (dx - dx / 2) + 1;
        TR.dest.left = Rt.dest.left = BR.dest.left = rightBand;
        int topBand = Tp.dest.top + dy / 2 - 1;
        TL.dest.bottom = Tp.dest.bottom = TR.dest.bottom = topBand;
        int bottomBand = Bt.dest.bottom - (dy - dy / 2) + 1;
        BL.dest.top = Bt.dest.top = BR.dest.top = bottomBand;
    }

    // Each fit needs its own copy of the available extent, as it is overwritten with the middle.
    // Corner fits give the length and start of the sides, while the side fits give the size and
    // start of the centre, so corners and sides may differ in thickness.
    int topMiddle = A, leftMiddle = V, bottomMiddle = A, rightMiddle = V, centerHeight = V, centerWidth = A;
    int tlWidth, tlHeight, blWidth, trHeight, topHeight, leftWidth;
    FitSectionPairH(TL, TR, topMiddle, tlWidth);
    FitSectionPairV(TL, BL, leftMiddle, tlHeight);
    FitSectionPairH(BL, BR, bottomMiddle, blWidth);
    FitSectionPairV(TR, BR, rightMiddle, trHeight);
    FitSectionPairV(Tp, Bt, centerHeight, topHeight);
    FitSectionPairH(Lf, Rt, centerWidth, leftWidth);

    auto place = [](GCtrlBitmapSkinSectionLayout& s, GRect rect) { s.dest = s.valid ? rect : GRect{0, 0, -1, -1}; };
    // Each call reads the section's fitted size before overwriting its dest, so a section must be
    // placed only once. Right and bottom sections are anchored at the far edge: with right = 94
    // and width 6 the section covers 89 to 94.
    place(C, Place(left + leftWidth, top + topHeight, centerWidth, centerHeight));
    place(TL, Place(left, top, TL.dest.Width(), TL.dest.Height()));
    place(TR, Place(right - TR.dest.Width() + 1, top, TR.dest.Width(), TR.dest.Height()));
    place(BL, Place(left, bottom - BL.dest.Height() + 1, BL.dest.Width(), BL.dest.Height()));
    place(BR, Place(right - BR.dest.Width() + 1, bottom - BR.dest.Height() + 1, BR.dest.Width(), BR.dest.Height()));
    place(Tp, Place(left + tlWidth, top, topMiddle, Tp.dest.Height()));
    place(Lf, Place(left, top + tlHeight, Lf.dest.Width(), leftMiddle));
    place(Rt, Place(right - Rt.dest.Width() + 1, top + trHeight, Rt.dest.Width(), rightMiddle));
    place(Bt, Place(left + blWidth, bottom - Bt.dest.Height() + 1, bottomMiddle, Bt.dest.Height()));
    // Only valid sections count, so an order index on a dropped section does not make the layer
    // ordered.
    return ordered;
}
