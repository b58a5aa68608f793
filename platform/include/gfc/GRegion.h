#pragma once
// Regions of the kit: sets of disjoint half-open rectangles [x1, x2) x [y1, y2), made from rectangles or from
// the pixels of a bitmap, restricted, moved, scaled, united and cut.

#include <gfc/GTypes.h>

#include <vector>

class GBitmap;

struct GRegionRect
{
    int x1, y1, x2, y2; // x2 and y2 exclusive
    bool operator==(const GRegionRect&) const = default;
};

class GRegion
{
public:
    GRegion() = default;
    // From an inclusive rectangle (an empty one gives the empty region).
    explicit GRegion(const GRect& rect) { SetRect(rect); }

    void MakeEmpty() { m_kRects.clear(); }
    void SetRect(const GRect& rect);
    bool IsEmpty() const { return m_kRects.empty(); }
    const std::vector<GRegionRect>& Rects() const { return m_kRects; }
    // Keeps the part inside the inclusive rectangle. The scratch region holds intermediate storage (may be
    // null); the answer does not depend on it.
    void Restrict(const GRect& rect, GRegion* scratch = nullptr);
    void Offset(int dx, int dy);
    // Scales from a size to another (each rectangle's edges by the same factor); empty sizes empty it.
    void Scale(GSize from, GSize to, GRegion* scratch = nullptr);
    void Add(const GRegion& other, GRegion* scratch = nullptr);
    void AddRect(const GRect& rect) { Add(GRegion(rect)); }
    void Subtract(const GRect& rect);
    bool Contains(int x, int y) const;
    // True when every pixel of the inclusive rectangle lies in the region.
    bool ContainsRect(const GRect& rect) const;
    long long Area() const;
    // The bounding box (inclusive; (0, 0, -1, -1) when empty).
    GRect Bounds() const;

    // The pixels of the source rectangle (bitmap coordinates) that the colour key does not take out: a pixel is
    // taken out when, under the mask, every channel lies between the key's and the larger of the key's and the
    // maximum's. Rows are runs, merged down where they repeat.
    static GRegion FromBitmapPixels(GBitmap& bitmap, const GRect& source, GColor key, GColor keyMax, GColor mask);

private:
    std::vector<GRegionRect> m_kRects;
};
