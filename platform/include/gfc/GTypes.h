#pragma once
// Value types of the GFC kit: points, sizes, inclusive rectangles, margins, ranges and colours.

#include <climits>
#include <cstdint>

struct GPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const GPoint&) const = default;
};

struct GSize
{
    int width = 0;
    int height = 0;
    bool operator==(const GSize&) const = default;
};

// Inclusive bounds; the unset rectangle is (0, 0, -1, -1).
struct GRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    // Width and height, 0 when the difference is negative, saturated at INT_MAX.
    int Width() const
    {
        long long w = static_cast<long long>(right) - left + 1;
        return w <= 0 ? 0 : w > INT_MAX ? INT_MAX : static_cast<int>(w);
    }
    int Height() const
    {
        long long h = static_cast<long long>(bottom) - top + 1;
        return h <= 0 ? 0 : h > INT_MAX ? INT_MAX : static_cast<int>(h);
    }
    bool IsEmpty() const { return right < left || bottom < top; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    GRect Intersect(const GRect& other) const
    {
        return {left > other.left ? left : other.left, top > other.top ? top : other.top,
                right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
    }
    // Every recorded drawing operation offsets its rectangle: kept inline, the rectangle stays in registers.
    [[gnu::always_inline]] GRect Offset(int dx, int dy) const;
    bool operator==(const GRect&) const = default;
};

// a + b clipped to the int range.
inline int GSaturatedAdd(int a, int b)
{
#if defined(__GNUC__) || defined(__clang__)
    // Every paint adds origins and offsets: the overflow flag costs one branch where the wide sum costs two.
    int sum;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
        return b > 0 ? INT_MAX : INT_MIN;
    return sum;
#else
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
#endif
}

inline GRect GRect::Offset(int dx, int dy) const
{
    return {GSaturatedAdd(left, dx), GSaturatedAdd(top, dy), GSaturatedAdd(right, dx), GSaturatedAdd(bottom, dy)};
}

// A rectangle from a position and a size, right and bottom saturated.
inline GRect GRectFromSize(int x, int y, int width, int height)
{
    return {x, y, GSaturatedAdd(x, (width > 0 ? width : 0) - 1), GSaturatedAdd(y, (height > 0 ? height : 0) - 1)};
}

struct GRectMargin
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Inclusive range of positions.
struct GRange
{
    int first = 0;
    int last = -1;
};

struct GRangeMargin
{
    int before = 0;
    int after = 0;
};

// 0xAARRGGBB.
using GColor = uint32_t;

enum CombineOp : uint32_t {
    Disable = 0,
    SelectArg1 = 1,
    SelectArg2 = 2,
    Modulate = 8,
    Modulate2X = 9,
    BlendSource = 22,
    BlendDest = 23,
};

struct GColorCombine
{
    uint32_t colorOp = Disable;
    uint32_t alphaOp = Disable;
    bool operator==(const GColorCombine&) const = default;
};
