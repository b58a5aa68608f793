// Packing the bitmaps of a compiled theme's skins into textures.

#include "client/theme/skins/BitmapPacking.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/language/ThemeResourceCaches.h"
#include "client/theme/skins/GCtrlBitmapSkinCompiler.h"

#include <gfc/GRegion.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Smallest power of two that is at least v: 100 gives 128, 128 stays 128. Zero and negative input
// give 0, and the shift stops at 1 << 30, so a larger v gets that cap back.
int PowerOfTwo(int v)
{
    if (v <= 0)
        return 0;
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

uint32_t Field(uint32_t flags, uint32_t mask)
{
    return flags & mask;
}

// Builds a rectangle whose right and bottom are the last covered pixel: Inclusive(0, 0, 64, 32) is
// {0, 0, 63, 31}. A zero width or height puts the far edge one before the near edge, which is how
// the empty rectangles here look.
GRect Inclusive(int x, int y, int w, int h)
{
    return GRect{x, y, x + w - 1, y + h - 1};
}

bool Inside(const GRect& r, int W, int H)
{
    // Right and bottom are inclusive, so they must stay strictly below W and H.
    return r.left >= 0 && r.top >= 0 && r.right < W && r.bottom < H;
}

// Copies a whole bitmap (or a part of it) into another at (x, y).
void CopyInto(GBitmap& target, int x, int y, GBitmap& source, const GRect& part)
{
    const GColor* from = source.GetPixels();
    GColor* to = target.GetMutablePixels();
    if (!from || !to)
        return;
    for (int row = 0; row < part.Height(); ++row)
        for (int column = 0; column < part.Width(); ++column) {
            int sx = part.left + column, sy = part.top + row, tx = x + column, ty = y + row;
            // Bounds are tested per pixel on both sides, so a part that sticks out of either
            // bitmap is clipped rather than refused.
            if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight() || tx < 0 || ty < 0 ||
                tx >= target.GetWidth() || ty >= target.GetHeight())
                continue;
            to[static_cast<size_t>(ty) * target.GetWidth() + tx] = from[static_cast<size_t>(sy) * source.GetWidth() + sx];
        }
}

// Returns null for an empty size or when creation fails. Callers adopt the result into a GRef,
// which then holds it. Without clear the pixels are not filled here, so the caller has to cover
// the whole bitmap itself.
GBitmap* NewTexture(const BitmapPackSettings& settings, int w, int h, bool clear)
{
    uint32_t format = settings.pixelFormat ? settings.pixelFormat : kGBitmapFormatArgb32;
    if (w <= 0 || h <= 0)
        return nullptr;
    GBitmap* bitmap = GBitmap::Create(w, h, format);
    if (bitmap && clear)
        if (GColor* pixels = bitmap->GetMutablePixels())
            std::fill(pixels, pixels + static_cast<size_t>(w) * h, settings.backgroundColor);
    return bitmap;
}

} // namespace

// Sorts the tallest first and breaks ties by width. The row layouts lean on this: the first item
// of a row is its tallest, so its bottom edge bounds the whole row. Bitmaps of equal size compare
// false both ways, as std::sort requires, and may end up in either order.
bool CompareBitmapsByHeight(GBitmap* a, GBitmap* b)
{
    return a->GetHeight() != b->GetHeight() ? a->GetHeight() > b->GetHeight() : a->GetWidth() > b->GetWidth();
}

bool CompareBitmapsByWidth(GBitmap* a, GBitmap* b)
{
    return a->GetWidth() != b->GetWidth() ? a->GetWidth() > b->GetWidth() : a->GetHeight() > b->GetHeight();
}

GSize NextPowerOfTwo(GSize size)
{
    return GSize{PowerOfTwo(size.width), PowerOfTwo(size.height)};
}

// Merges three sources: the theme's properties go over a copy of info, still empty fields get
// defaults, and then the non-zero values of info win again. With width 256 and height 0 in info
// and a theme size of 128x64, the result is 256x64.
BitmapPackSettings EffectiveBitmapPackSettings(const BitmapPackSettings& info, const GPropertyInterface* theme)
{
    BitmapPackSettings s = info;
    if (!(info.packFlags & GFC_BITMAPTHEME_PACK_IGNORETHEME) && theme) {
        if (const GPropertyValue* v = theme->FindProperty(GFC_CtrlTheme_Bitmap_Pack_PackFlags);
            v && v->kind == GPropertyValue::Int)
            s.packFlags = static_cast<uint32_t>(v->number);
        if (const GPropertyValue* v = theme->FindProperty(GFC_CtrlTheme_Bitmap_Pack_PreferredSize);
            v && v->kind == GPropertyValue::Size) {
            s.preferredWidth = v->size.width;
            s.preferredHeight = v->size.height;
        }
        if (const GPropertyValue* v = theme->FindProperty(GFC_CtrlTheme_Bitmap_Pack_BackgroundColor);
            v && v->kind == GPropertyValue::Int)
            s.backgroundColor = static_cast<uint32_t>(v->number);
    }
    // A field counts as unset only when all of its bits are zero, so a choice from info or the
    // theme is left alone.
    auto fieldDefault = [&](uint32_t mask, uint32_t value) {
        if (Field(s.packFlags, mask) == 0)
            s.packFlags |= value;
    };
    fieldDefault(GFC_BITMAPTHEME_PACK_MODE, 4);
    fieldDefault(GFC_BITMAPTHEME_PACK_TEXTURE, GFC_BITMAPTHEME_PACK_TEXTURE_MULTIPLE);
    fieldDefault(GFC_BITMAPTHEME_PACK_SORT, GFC_BITMAPTHEME_PACK_SORT_HEIGHT);
    fieldDefault(GFC_BITMAPTHEME_PACK_EMPTYCENTER, GFC_BITMAPTHEME_PACK_EMPTYCENTER_REMOVE);
    if (s.maxWidth == 0)
        s.maxWidth = 512;
    if (s.maxHeight == 0)
        s.maxHeight = 512;
    if (!(s.packFlags & GFC_BITMAPTHEME_PACK_IGNORETHEME)) {
        // Each field is cleared before the new value is set, because OR-ing two values of one
        // multi-bit field would yield a third mode.
        for (uint32_t mask : {GFC_BITMAPTHEME_PACK_MODE, GFC_BITMAPTHEME_PACK_TEXTURE, GFC_BITMAPTHEME_PACK_SORT,
                              GFC_BITMAPTHEME_PACK_EMPTYCENTER})
            if (Field(info.packFlags, mask))
                s.packFlags = (s.packFlags & ~mask) | Field(info.packFlags, mask);
        if (info.maxWidth)
            s.maxWidth = info.maxWidth;
        if (info.maxHeight)
            s.maxHeight = info.maxHeight;
        if (info.preferredWidth)
            s.preferredWidth = info.preferredWidth;
        if (info.preferredHeight)
            s.preferredHeight = info.preferredHeight;
        // The colour needs its own flag, since every colour value, zero included, could be meant
        // and so zero cannot stand for unset.
        if (info.packFlags & GFC_BITMAPTHEME_PACK_BACKGROUNDCOLOR)
            s.backgroundColor = info.backgroundColor;
    }
    // A preferred size above the maximum is either cut to it or dropped to 0, and 0 makes
    // PackIntoTextures search that axis. With a maximum of 512, 1024 becomes 512 when clamping and
    // 0 otherwise.
    bool clamp = (s.packFlags & GFC_BITMAPTHEME_PACK_CLAMPTOMAX) != 0;
    if (s.preferredWidth > s.maxWidth)
        s.preferredWidth = clamp ? s.maxWidth : 0;
    if (s.preferredHeight > s.maxHeight)
        s.preferredHeight = clamp ? s.maxHeight : 0;
    return s;
}

// Fills a single texture of the preferred size and returns the extent really used. placed runs
// parallel to items, with texture 0 for whatever fitted; an entry left at its default is read as
// unplaced through a negative texture. notPlaced holds the remaining indices in ascending order,
// so the caller's sort order survives into the next round.
GSize PackOneTexture(const BitmapPackSettings& settings, const std::vector<GSize>& items,
                     std::vector<BitmapPlacement>& placed, std::vector<size_t>& notPlaced)
{
    const int W = settings.preferredWidth, H = settings.preferredHeight;
    const uint32_t mode = Field(settings.packFlags, GFC_BITMAPTHEME_PACK_MODE);
    // Any sort other than by height lays the items out in columns instead of rows.
    const bool rows = Field(settings.packFlags, GFC_BITMAPTHEME_PACK_SORT) == GFC_BITMAPTHEME_PACK_SORT_HEIGHT;
    placed.assign(items.size(), BitmapPlacement());
    notPlaced.clear();
    size_t first = 0;
    // Leading items too large for the texture are set aside, so the first item that fits can go to
    // the origin without further checks.
    while (first < items.size() && (items[first].width > W || items[first].height > H))
        notPlaced.push_back(first++);
    if (first == items.size() || !(mode == 1 || mode == 2 || mode == 4)) {
        // No placement rule (TTL and the unnamed modes): nothing goes into the texture.
        for (size_t i = first; i < items.size(); ++i)
            notPlaced.push_back(i);
        return GSize{0, 0};
    }
    placed[first] = {0, Inclusive(0, 0, items[first].width, items[first].height)};
    GRect last = placed[first].rect;

    // A row (or column) in mode 2. The first item fixes its position across the running direction,
    // the last item tells where the next one goes.
    struct Shelf
    {
        GRect firstItem, lastItem;
    };
    std::vector<Shelf> shelves;
    GRegion free;
    if (mode == 2)
        shelves.push_back({last, last});
    if (mode == 4) {
        // Mode 4 tracks the uncovered area as a region, which starts as the whole texture minus
        // the first item.
        free.SetRect(GRect{0, 0, W - 1, H - 1});
        free.Subtract(last);
    }
    int lineEdge = rows ? last.bottom : last.right; // LFN: the current row's bottom or column's right

    for (size_t i = first + 1; i < items.size(); ++i) {
        int w = items[i].width, h = items[i].height;
        GRect at{0, 0, -1, -1};
        bool ok = false;
        // Mode 1 only continues after the last placed item or opens a new line, so gaps in earlier
        // lines are not revisited. The test is exact: with W 256 and last.right 199, a width of 56
        // ends at 255 and still fits.
        if (mode == 1) {
            if (rows) {
                if (last.right + w < W) {
                    at = Inclusive(last.right + 1, last.top, w, h);
                } else {
                    at = Inclusive(0, lineEdge + 1, w, h);
                    lineEdge = at.bottom;
                }
            } else {
                if (last.bottom + h < H) {
                    at = Inclusive(last.left, last.bottom + 1, w, h);
                } else {
                    at = Inclusive(lineEdge + 1, 0, w, h);
                    lineEdge = at.right;
                }
            }
            ok = Inside(at, W, H);
        } else if (mode == 2) {
            // Mode 2 tries the shelves in order and takes the first with room. With W 128 and
            // items 100, 30 and 20 wide, the second opens a new shelf because 99 + 30 is not below
            // 128, while the third returns to the first shelf at x 100.
            GPoint below{0, 0};
            for (Shelf& shelf : shelves) {
                if (rows ? shelf.lastItem.right + w < W : shelf.lastItem.bottom + h < H) {
                    at = rows ? Inclusive(shelf.lastItem.right + 1, shelf.firstItem.top, w, h)
                              : Inclusive(shelf.firstItem.left, shelf.lastItem.bottom + 1, w, h);
                    if (Inside(at, W, H)) {
                        shelf.lastItem = at;
                        ok = true;
                        break;
                    }
                }
                // Only the value from the last shelf survives the loop, so a new shelf starts
                // directly after the last one.
                below = rows ? GPoint{0, shelf.firstItem.bottom + 1} : GPoint{shelf.firstItem.right + 1, 0};
            }
            if (!ok) {
                at = Inclusive(below.x, below.y, w, h);
                ok = w <= W && h <= H && Inside(at, W, H);
                if (ok)
                    shelves.push_back({at, at});
            }
        } else {
            // Mode 4 tries the corners of each free rectangle and takes the first spot that is
            // wholly free. Only the width is tested up front: a tall item may extend over several
            // of the region's rectangles, which ContainsRect settles for the region as a whole.
            for (const GRegionRect& r : free.Rects()) {
                if (r.x2 - r.x1 < w)
                    continue;
                // The region's x2 and y2 are exclusive, unlike GRect's right and bottom, so x2 - w
                // is the left edge of an item flush with the right side.
                GRect candidates[4] = {Inclusive(r.x1, r.y1, w, h), Inclusive(r.x2 - w, r.y1, w, h),
                                       Inclusive(r.x2 - w, r.y2 - h, w, h), Inclusive(r.x1, r.y2 - h, w, h)};
                // When the free rectangle is exactly as wide as the item, the left and right
                // corners coincide and need only one test.
                bool skip[4] = {false, candidates[1] == candidates[0], false, r.x1 == r.x2 - w};
                for (int k = 0; k < 4 && !ok; ++k)
                    if (!skip[k] && free.ContainsRect(candidates[k])) {
                        at = candidates[k];
                        ok = true;
                    }
                if (ok)
                    break;
            }
            // Taking the spot out of the free region is what keeps later items from overlapping
            // this one.
            if (ok)
                free.Subtract(at);
        }
        if (ok) {
            placed[i] = {0, at};
            last = at;
        } else {
            // The loop goes on after a miss, so a smaller item further down can still fill the
            // texture.
            notPlaced.push_back(i);
        }
    }
    // The extent is one past the furthest inclusive edge, so a texture whose items end at x 99 is
    // 100 wide, whatever the preferred width was.
    GSize extent{0, 0};
    for (const BitmapPlacement& p : placed)
        if (p.texture >= 0) {
            extent.width = std::max(extent.width, p.rect.right + 1);
            extent.height = std::max(extent.height, p.rect.bottom + 1);
        }
    return extent;
}

// Fills texture after texture at one fixed size, each round working on what the previous one left
// over. placements and leftovers use the indices of items, and extents has one entry per texture.
void PackAtSize(const BitmapPackSettings& settings, const std::vector<GSize>& items,
                std::vector<BitmapPlacement>& placements, std::vector<GSize>& extents, std::vector<size_t>& leftovers)
{
    placements.assign(items.size(), BitmapPlacement());
    extents.clear();
    std::vector<size_t> remaining(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        remaining[i] = i;
    // A single remaining bitmap gains nothing from a texture of its own, so it ends up in
    // leftovers. A lone input item therefore yields no texture at all.
    while (remaining.size() >= 2) {
        std::vector<GSize> sizes;
        for (size_t index : remaining)
            sizes.push_back(items[index]);
        std::vector<BitmapPlacement> placed;
        std::vector<size_t> notPlaced;
        GSize extent = PackOneTexture(settings, sizes, placed, notPlaced);
        // A round that places nothing would repeat forever; every other round shrinks remaining.
        if (notPlaced.size() == remaining.size())
            break;
        int texture = static_cast<int>(extents.size());
        extents.push_back(extent);
        // PackOneTexture numbers its items within the round, so remaining[k] translates back to
        // the index in items, and its texture 0 becomes the real texture number.
        for (size_t k = 0; k < placed.size(); ++k)
            if (placed[k].texture >= 0)
                placements[remaining[k]] = {texture, placed[k].rect};
        std::vector<size_t> next;
        for (size_t k : notPlaced)
            next.push_back(remaining[k]);
        remaining.swap(next);
    }
    leftovers = remaining;
}

// Sorts bitmaps in place, and placements matches that sorted order, not the order passed in. On
// false, placements are all unplaced and textures is empty. A searched size is written back into
// settings.
bool PackIntoTextures(BitmapPackSettings& settings, std::vector<GBitmap*>& bitmaps,
                      std::vector<BitmapPlacement>& placements, std::vector<GRef<GBitmap>>& textures)
{
    placements.assign(bitmaps.size(), BitmapPlacement());
    textures.clear();
    if (bitmaps.empty())
        return false;
    uint32_t sort = Field(settings.packFlags, GFC_BITMAPTHEME_PACK_SORT);
    if (sort == GFC_BITMAPTHEME_PACK_SORT_HEIGHT)
        std::sort(bitmaps.begin(), bitmaps.end(), &CompareBitmapsByHeight);
    else if (sort == GFC_BITMAPTHEME_PACK_SORT_WIDTH)
        std::sort(bitmaps.begin(), bitmaps.end(), &CompareBitmapsByWidth);
    std::vector<GSize> items;
    GSize largest{0, 0};
    for (GBitmap* bitmap : bitmaps) {
        items.push_back(bitmap->GetSize());
        largest.width = std::max(largest.width, bitmap->GetWidth());
        largest.height = std::max(largest.height, bitmap->GetHeight());
    }
    std::vector<BitmapPlacement> best;
    std::vector<GSize> bestExtents;
    bool found = false;
    if (settings.preferredWidth && settings.preferredHeight) {
        std::vector<size_t> leftovers;
        PackAtSize(settings, items, best, bestExtents, leftovers);
        found = true;
    } else {
        // The search halves each open axis from its maximum down to the power of two that holds
        // the largest bitmap: a maximum of 512 and a largest width of 100 give 512, 256 and 128. A
        // fixed preferred size has equal ends and gets one pass.
        GSize floor = NextPowerOfTwo(largest);
        int widthFrom = settings.preferredWidth ? settings.preferredWidth : settings.maxWidth;
        int widthTo = settings.preferredWidth ? settings.preferredWidth : floor.width;
        int heightFrom = settings.preferredHeight ? settings.preferredHeight : settings.maxHeight;
        int heightTo = settings.preferredHeight ? settings.preferredHeight : floor.height;
        long long bestArea = 0, bestCount = 0;
        double bestDiagonal = 0;
        GSize chosen{0, 0};
        bool multiple = Field(settings.packFlags, GFC_BITMAPTHEME_PACK_TEXTURE) == GFC_BITMAPTHEME_PACK_TEXTURE_MULTIPLE;
        for (int w = widthFrom; w >= widthTo && w > 0; w /= 2) {
            for (int h = heightFrom; h >= heightTo && h > 0; h /= 2) {
                BitmapPackSettings at = settings;
                at.preferredWidth = w;
                at.preferredHeight = h;
                std::vector<BitmapPlacement> placements2;
                std::vector<GSize> extents;
                std::vector<size_t> leftovers;
                PackAtSize(at, items, placements2, extents, leftovers);
                // Leftovers count as textures too, since each stays a bitmap of its own.
                long long count = static_cast<long long>(extents.size() + leftovers.size());
                if (!multiple && count > 1)
                    break;
                long long area = 0;
                double diagonal = 0;
                // Sizes are rated as if rounded up to powers of two, though the textures are later
                // created at their exact extent. An extent of 100x40 counts as 128x64, that is
                // area 8192 and diagonal 143.
                auto rate = [&](GSize size) {
                    GSize p = NextPowerOfTwo(size);
                    area += static_cast<long long>(p.width) * p.height;
                    diagonal += std::round(std::sqrt(static_cast<double>(p.width) * p.width +
                                                     static_cast<double>(p.height) * p.height));
                };
                for (GSize extent : extents)
                    rate(extent);
                for (size_t left : leftovers)
                    rate(items[left]);
                // Smaller area wins, then fewer bitmaps, then the shorter diagonal, which prefers
                // squarer shapes: 128x128 and 256x64 have equal area, but diagonals of 181 and
                // 264. On a full tie the later, smaller try replaces the earlier one.
                if (!found || area < bestArea || (area == bestArea && count < bestCount) ||
                    (area == bestArea && count == bestCount && diagonal <= bestDiagonal)) {
                    found = true;
                    bestArea = area;
                    bestCount = count;
                    bestDiagonal = diagonal;
                    best = placements2;
                    bestExtents = extents;
                    chosen = GSize{w, h};
                }
            }
        }
        if (found) {
            settings.preferredWidth = chosen.width;
            settings.preferredHeight = chosen.height;
        }
    }
    if (!found || bestExtents.empty())
        return false;
    // Textures gather in a local list and reach the caller only once all exist, so a failed
    // creation leaves the outputs empty.
    std::vector<GRef<GBitmap>> made;
    for (GSize extent : bestExtents) {
        GRef<GBitmap> texture;
        texture.Adopt(NewTexture(settings, extent.width, extent.height, true));
        if (!texture)
            return false; // packing stops; nothing is rewritten
        made.push_back(texture);
    }
    for (size_t i = 0; i < bitmaps.size(); ++i)
        if (best[i].texture >= 0)
            CopyInto(*made[best[i].texture].Get(), best[i].rect.left, best[i].rect.top, *bitmaps[i],
                     GRect{0, 0, bitmaps[i]->GetWidth() - 1, bitmaps[i]->GetHeight() - 1});
    placements = best;
    textures = made;
    return true;
}

namespace {

GRect Whole(GBitmap* bitmap)
{
    return GRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1};
}

// One border cell of a split image: the section that draws it, the piece it moves to, and its
// rectangle before and after.
struct PieceCell
{
    int section;
    int piece; // 0 corner, 1 horizontal, 2 vertical
    GRect cell;   // in the image
    GPoint place; // in the piece
};

// Splits an image whose centre no user draws into its border pieces; the pieces go into the list.
bool SplitImage(GCtrlBitmapSkinCompiler& compiler, size_t usageIndex, const BitmapPackSettings& settings,
                std::vector<GRef<GBitmap>>& pieces)
{
    BitmapUsageMap& usage = compiler.Usage();
    // The image reference and the user list are copies, because Enter and Withdraw below change
    // the usage map while both are still needed.
    GRef<GBitmap> image = usage[usageIndex].first;
    std::vector<GBitmapSectionUser> users = usage[usageIndex].second;
    if (users.empty())
        return false;
    const GRectMargin first = users[0].layer->margin;
    if (first.left == 0 && first.top == 0 && first.right == 0 && first.bottom == 0)
        return false;
    // The image is cut only once, so every user must draw it as a whole, with the same margins and
    // an empty centre. A single user that differs keeps the image in one part.
    for (const GBitmapSectionUser& user : users) {
        const GCtrlBitmapSkinLayer& layer = *user.layer;
        const GRect& sub = layer.sections[kSectionImage].rect;
        if (user.section != kSectionImage || layer.margin.left != first.left || layer.margin.top != first.top ||
            layer.margin.right != first.right || layer.margin.bottom != first.bottom ||
            !(layer.sections[kSectionCenter].flags & GBitmapSkinSectionFlag::Empty) ||
            !(sub.IsEmpty() || sub == Whole(image.Get())))
            return false;
    }
    int w = image->GetWidth(), h = image->GetHeight();
    // The margins are clamped so that opposite ones cannot overlap. For a width of 10 with left
    // and right both 6, l is 6, r is 4 and mw is 0, which leaves the top and bottom cells empty.
    int l = std::min(first.left, w - 1), t = std::min(first.top, h - 1);
    int b = std::min(first.bottom, h - t), r = std::min(first.right, w - l);
    int mw = w - l - r, mh = h - t - b;
    // Corners, horizontal edges and vertical edges each share one piece, and the centre has no
    // cell, so its pixels are dropped. A 32x32 image with margins of 4 becomes 8x8, 24x8 and 8x24:
    // 448 pixels instead of 1024.
    const PieceCell cells[] = {
        {kSectionTopLeft, 0, {0, 0, l - 1, t - 1}, {0, 0}},
        {kSectionTopRight, 0, {w - r, 0, w - 1, t - 1}, {l, 0}},
        {kSectionBottomLeft, 0, {0, h - b, l - 1, h - 1}, {0, t}},
        {kSectionBottomRight, 0, {w - r, h - b, w - 1, h - 1}, {l, t}},
        {kSectionTop, 1, {l, 0, w - r - 1, t - 1}, {0, 0}},
        {kSectionBottom, 1, {l, h - b, w - r - 1, h - 1}, {0, t}},
        {kSectionLeft, 2, {0, t, l - 1, h - b - 1}, {0, 0}},
        {kSectionRight, 2, {w - r, t, w - 1, h - b - 1}, {l, 0}},
    };
    const GSize pieceSizes[3] = {{l + r, t + b}, {mw, t + b}, {l + r, mh}};
    GRef<GBitmap> made[3];
    for (const PieceCell& c : cells) {
        if (c.cell.IsEmpty())
            continue;
        if (!made[c.piece]) {
            // No clearing is needed because the cells of a piece cover it completely. Creating it
            // at its first non-empty cell also avoids pieces of zero size.
            made[c.piece].Adopt(NewTexture(settings, pieceSizes[c.piece].width, pieceSizes[c.piece].height, false));
            if (!made[c.piece])
                return false;
            pieces.push_back(made[c.piece]);
        }
        CopyInto(*made[c.piece].Get(), c.place.x, c.place.y, *image.Get(), c.cell);
    }
    // The layers are switched over only after all pieces exist, so a failed creation above leaves
    // them and the usage map as they were.
    for (const GBitmapSectionUser& user : users) {
        GCtrlBitmapSkinLayer& layer = *user.layer;
        for (const PieceCell& c : cells) {
            if (c.cell.IsEmpty())
                continue;
            GCtrlBitmapSkinLayer::Section& section = layer.sections[c.section];
            section.bitmap = made[c.piece];
            section.rect = Inclusive(c.place.x, c.place.y, c.cell.Width(), c.cell.Height());
            // Entering the piece as used by this section lets the later packing step find the
            // section and move it into a texture.
            compiler.Enter(made[c.piece].Get(), &layer, c.section);
        }
        layer.sections[kSectionImage].bitmap.Reset();
        layer.sections[kSectionImage].rect = GRect{0, 0, -1, -1};
        compiler.Withdraw(&layer, kSectionImage);
    }
    return true;
}

} // namespace

// Runs in a fixed order: settle the settings, split images with empty centres, pack, then point
// the sections at the textures. If the parser's skin compiler is of another type, packing is
// skipped, but used files and settings are still stored.
void PackBitmaps(GBitmapCtrlTheme* theme, ThemeParser& parser)
{
    if (!theme || !theme->GetLoadInfo())
        return;
    GBitmapCtrlThemeLoadInfo* info = theme->GetLoadInfo();
    BitmapPackSettings settings = EffectiveBitmapPackSettings(info->settings, theme);
    auto* compiler = dynamic_cast<GCtrlBitmapSkinCompiler*>(parser.SkinCompiler());
    const bool storePacked = (info->settings.loadFlags & GFC_BITMAPTHEME_LOAD_STORE_PACKEDBITMAPS) != 0;
    std::map<GBitmap*, GString> names;
    if (storePacked)
        for (auto& entry : ThemeResources(parser).bitmaps)
            names[entry.second.Get()] = GString::FromUtf8(entry.first.c_str());
    // Files an entry under the object that now holds the pixels. A bitmap without a resource name
    // gets an empty string through the map's operator[].
    auto record = [&](GObject* under, const GRect& rect, bool generated, GBitmap* bitmap) {
        theme->PackedBitmaps()[under].push_back(GBitmapThemePackedEntry{rect, generated, names[bitmap]});
    };

    if (compiler) {
        BitmapUsageMap& usage = compiler->Usage();
        if (Field(settings.packFlags, GFC_BITMAPTHEME_PACK_MODE) == GFC_BITMAPTHEME_PACK_NONE) {
            if (storePacked)
                for (auto& entry : usage) {
                    theme->HoldPackedTexture(entry.first.Get());
                    record(entry.first.Get(), Whole(entry.first.Get()), false, entry.first.Get());
                }
        } else {
            std::vector<GRef<GBitmap>> pieces;
            if (Field(settings.packFlags, GFC_BITMAPTHEME_PACK_EMPTYCENTER) == GFC_BITMAPTHEME_PACK_EMPTYCENTER_REMOVE) {
                // After a split the index stays put, because the next entry has moved into this
                // slot. Pieces added at the end are visited too, but their users are border
                // sections, which SplitImage turns down, so the loop ends.
                for (size_t i = 0; i < usage.size();) {
                    GBitmap* image = usage[i].first.Get();
                    size_t before = pieces.size();
                    if (SplitImage(*compiler, i, settings, pieces)) {
                        // Pieces inherit the name of their image. The image may be released by
                        // now, so its pointer serves only as a key.
                        for (size_t k = before; k < pieces.size(); ++k)
                            names[pieces[k].Get()] = names[image];
                        // The image's entry went with its last user; the pieces joined the map at its end.
                        continue;
                    }
                    ++i;
                }
            }
            std::vector<GBitmap*> list;
            for (auto& entry : usage)
                list.push_back(entry.first.Get());
            std::vector<GBitmap*> sorted = list;
            std::vector<BitmapPlacement> placements;
            std::vector<GRef<GBitmap>> textures;
            // The result can be ignored: on failure every placement is unplaced, and the loop
            // below then leaves the sections on their own bitmaps.
            PackIntoTextures(settings, sorted, placements, textures);
            // Packing has reordered sorted, so placements are looked up by bitmap and not by
            // position in usage.
            std::map<GBitmap*, BitmapPlacement> placementOf;
            for (size_t i = 0; i < sorted.size() && i < placements.size(); ++i)
                placementOf[sorted[i]] = placements[i];
            auto isPiece = [&](GBitmap* bitmap) {
                for (auto& piece : pieces)
                    if (piece.Get() == bitmap)
                        return true;
                return false;
            };
            for (auto& entry : usage) {
                GBitmap* bitmap = entry.first.Get();
                auto found = placementOf.find(bitmap);
                if (found == placementOf.end() || found->second.texture < 0 || textures.empty()) {
                    if (storePacked) {
                        theme->HoldPackedTexture(bitmap);
                        record(bitmap, Whole(bitmap), isPiece(bitmap), bitmap);
                    }
                    continue;
                }
                const BitmapPlacement& at = found->second;
                GBitmap* texture = textures[at.texture].Get();
                for (const GBitmapSectionUser& user : entry.second) {
                    GCtrlBitmapSkinLayer::Section& section = user.layer->sections[user.section];
                    section.bitmap.Set(texture);
                    // An empty rect means the whole bitmap and becomes the full placement; any
                    // other is shifted. With a placement at (64, 0), {4, 4, 11, 11} becomes {68,
                    // 4, 75, 11}.
                    section.rect = section.rect.IsEmpty() ? at.rect : section.rect.Offset(at.rect.left, at.rect.top);
                    // The cached region belongs to the old bitmap and rectangle, so it is dropped.
                    section.regionCache.reset();
                }
                if (storePacked) {
                    theme->HoldPackedTexture(texture);
                    record(texture, at.rect, isPiece(bitmap), bitmap);
                }
            }
        }
    }
    if (info->settings.loadFlags & GFC_BITMAPTHEME_LOAD_STORE_USEDFILES)
        theme->SetUsedFiles(parser.UsedFiles());
    // Stores the merged settings, including a texture size found by the search, so the load info
    // shows what was really applied.
    info->settings = settings;
}
