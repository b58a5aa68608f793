// Regions as lists of disjoint rectangles.

#include <gfc/GRegion.h>

#include <gfc/GBitmap.h>

#include <algorithm>
#include <climits>

namespace {

// Keeps a region as a list of non-overlapping rectangles and clips, moves, scales, joins, cuts and
// tests it, or builds one from a bitmap. GRect edges are inclusive while the stored rectangles are
// half-open, so values coming in gain 1 on right and bottom and values going out lose 1; the
// additions are done in long long and saturated to int. Joining and cutting both rest on one
// rectangle-minus-rectangle helper. The area is a plain sum, which is right only while the list
// stays disjoint.
int RegionClamp(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// a minus b as up to four rectangles appended to out.
void RegionSubtractRect(const GRegionRect& a, const GRegionRect& b, std::vector<GRegionRect>& out)
{
    // Without overlap, touching edges included, a survives whole. The out vector must not be the
    // one that holds a, because push_back could move a while it is still being read.
    if (b.x2 <= a.x1 || b.x1 >= a.x2 || b.y2 <= a.y1 || b.y1 >= a.y2) {
        out.push_back(a);
        return;
    }
    // Full-width bands go above and below b, and the side pieces take only the shared rows, so no
    // two pieces overlap. For a = {0,0,10,10} and b = {3,4,6,8} they are {0,0,10,4}, {0,4,3,8},
    // {6,4,10,8} and {0,8,10,10}. If b covers a, nothing is appended.
    if (b.y1 > a.y1)
        out.push_back({a.x1, a.y1, a.x2, b.y1});
    int top = std::max(a.y1, b.y1), bottom = std::min(a.y2, b.y2);
    if (b.x1 > a.x1)
        out.push_back({a.x1, top, b.x1, bottom});
    if (b.x2 < a.x2)
        out.push_back({b.x2, top, a.x2, bottom});
    if (b.y2 < a.y2)
        out.push_back({a.x1, b.y2, a.x2, a.y2});
}

bool RegionChannel(GColor pixel, GColor key, GColor keyMax, GColor mask, int shift)
{
    uint32_t m = (mask >> shift) & 0xFF;
    // A channel that the mask leaves out matches any pixel.
    if (m == 0)
        return true;
    // A keyMax below key is raised to key: with a full mask, key 0xF8 and keyMax 0 match 0xF8
    // alone.
    uint32_t p = (pixel >> shift) & m, lo = (key >> shift) & m, hi = std::max(lo, (keyMax >> shift) & m);
    return p >= lo && p <= hi;
}

} // namespace

void GRegion::SetRect(const GRect& rect)
{
    m_kRects.clear();
    if (!rect.IsEmpty())
        m_kRects.push_back({rect.left, rect.top, RegionClamp(static_cast<long long>(rect.right) + 1),
                            RegionClamp(static_cast<long long>(rect.bottom) + 1)});
}

// The scratch region only lends its storage and must be a different region, since it is cleared
// before this one is read. After the swap it holds the old rectangles. An empty rect leaves the
// region empty.
void GRegion::Restrict(const GRect& rect, GRegion* scratch)
{
    GRegion local;
    GRegion& work = scratch ? *scratch : local;
    work.m_kRects.clear();
    if (!rect.IsEmpty()) {
        int x1 = rect.left, y1 = rect.top, x2 = RegionClamp(static_cast<long long>(rect.right) + 1),
            y2 = RegionClamp(static_cast<long long>(rect.bottom) + 1);
        for (const GRegionRect& r : m_kRects) {
            GRegionRect c{std::max(r.x1, x1), std::max(r.y1, y1), std::min(r.x2, x2), std::min(r.y2, y2)};
            if (c.x1 < c.x2 && c.y1 < c.y2)
                work.m_kRects.push_back(c);
        }
    }
    m_kRects.swap(work.m_kRects);
}

void GRegion::Offset(int dx, int dy)
{
    for (GRegionRect& r : m_kRects)
        r = {RegionClamp(static_cast<long long>(r.x1) + dx), RegionClamp(static_cast<long long>(r.y1) + dy),
             RegionClamp(static_cast<long long>(r.x2) + dx), RegionClamp(static_cast<long long>(r.y2) + dy)};
}

void GRegion::Scale(GSize from, GSize to, GRegion* scratch)
{
    GRegion local;
    GRegion& work = scratch ? *scratch : local;
    work.m_kRects.clear();
    // A size that is not positive on either side empties the region, which also keeps zero out of
    // the divisions.
    if (from.width > 0 && from.height > 0 && to.width > 0 && to.height > 0) {
        auto sx = [&](int v) { return RegionClamp(static_cast<long long>(v) * to.width / from.width); };
        auto sy = [&](int v) { return RegionClamp(static_cast<long long>(v) * to.height / from.height); };
        for (const GRegionRect& r : m_kRects) {
            // Division drops the fraction, so thin rectangles can vanish: from width 100 to 50,
            // edges 3 and 4 become 1 and 2, but 4 and 5 both become 2 and the piece is skipped.
            GRegionRect s{sx(r.x1), sy(r.y1), sx(r.x2), sy(r.y2)};
            if (s.x1 < s.x2 && s.y1 < s.y2)
                work.m_kRects.push_back(s);
        }
    }
    // Scaled pieces of disjoint rectangles stay disjoint: the mapping keeps order on each axis.
    m_kRects.swap(work.m_kRects);
}

void GRegion::Add(const GRegion& other, GRegion* scratch)
{
    GRegion local;
    GRegion& work = scratch ? *scratch : local;
    for (const GRegionRect& add : other.m_kRects) {
        // Only the parts of an incoming rectangle that nothing here covers yet are inserted. Later
        // ones are also cut against those inserted earlier, which keeps the list disjoint.
        std::vector<GRegionRect> pieces{add};
        for (const GRegionRect& have : m_kRects) {
            work.m_kRects.clear();
            for (const GRegionRect& piece : pieces)
                RegionSubtractRect(piece, have, work.m_kRects);
            pieces.swap(work.m_kRects);
            if (pieces.empty())
                break;
        }
        m_kRects.insert(m_kRects.end(), pieces.begin(), pieces.end());
    }
    work.m_kRects.clear();
}

void GRegion::Subtract(const GRect& rect)
{
    if (rect.IsEmpty())
        return;
    GRegionRect cut{rect.left, rect.top, RegionClamp(static_cast<long long>(rect.right) + 1),
                    RegionClamp(static_cast<long long>(rect.bottom) + 1)};
    std::vector<GRegionRect> out;
    for (const GRegionRect& r : m_kRects)
        RegionSubtractRect(r, cut, out);
    m_kRects.swap(out);
}

bool GRegion::Contains(int x, int y) const
{
    for (const GRegionRect& r : m_kRects)
        if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2)
            return true;
    return false;
}

bool GRegion::ContainsRect(const GRect& rect) const
{
    if (rect.IsEmpty())
        return true;
    // Several rectangles may cover rect jointly, so each is cut from a copy of it, and the answer
    // is yes when nothing remains.
    GRegion rest(rect);
    for (const GRegionRect& r : m_kRects)
        rest.Subtract(GRect{r.x1, r.y1, r.x2 - 1, r.y2 - 1});
    return rest.IsEmpty();
}

long long GRegion::Area() const
{
    long long area = 0;
    for (const GRegionRect& r : m_kRects)
        area += static_cast<long long>(r.x2 - r.x1) * (r.y2 - r.y1);
    return area;
}

GRect GRegion::Bounds() const
{
    if (m_kRects.empty())
        return GRect{0, 0, -1, -1};
    GRegionRect b = m_kRects[0];
    for (const GRegionRect& r : m_kRects)
        b = {std::min(b.x1, r.x1), std::min(b.y1, r.y1), std::max(b.x2, r.x2), std::max(b.y2, r.y2)};
    return GRect{b.x1, b.y1, b.x2 - 1, b.y2 - 1};
}

GRegion GRegion::FromBitmapPixels(GBitmap& bitmap, const GRect& source, GColor key, GColor keyMax, GColor mask)
{
    GRegion region;
    GRect area = source.Intersect(GRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1});
    const GColor* pixels = bitmap.GetPixels();
    if (area.IsEmpty() || !pixels)
        return region;
    // A pixel is keyed, and so left out of the region, only when all four channels match; a zero
    // mask therefore gives an empty region.
    auto keyed = [&](GColor p) {
        return RegionChannel(p, key, keyMax, mask, 0) && RegionChannel(p, key, keyMax, mask, 8) &&
               RegionChannel(p, key, keyMax, mask, 16) && RegionChannel(p, key, keyMax, mask, 24);
    };
    std::vector<GRegionRect> open; // runs of the previous row that may grow down
    for (int y = area.top; y <= area.bottom; ++y) {
        std::vector<GRegionRect> runs;
        const GColor* row = pixels + static_cast<size_t>(y) * bitmap.GetWidth();
        for (int x = area.left; x <= area.right;) {
            if (keyed(row[x])) {
                ++x;
                continue;
            }
            int start = x;
            while (x <= area.right && !keyed(row[x]))
                ++x;
            runs.push_back({start, y, x, y + 1});
        }
        std::vector<GRegionRect> next;
        for (GRegionRect run : runs) {
            // A run extends a rectangle from the row above only if both x edges are equal, and
            // then takes over its top. Edges 2 and 6 on rows 0 to 2 end as the single rectangle
            // {2,0,6,3}.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const GRegionRect& o) { return o.x1 == run.x1 && o.x2 == run.x2; });
            if (same != open.end()) {
                run.y1 = same->y1;
                open.erase(same);
            }
            next.push_back(run);
        }
        // Whatever is still in open found no continuation in this row, so it is finished and must
        // be stored before the swap drops it.
        region.m_kRects.insert(region.m_kRects.end(), open.begin(), open.end());
        open.swap(next);
    }
    region.m_kRects.insert(region.m_kRects.end(), open.begin(), open.end());
    return region;
}
