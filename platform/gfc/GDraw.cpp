// The recording draw context and the rasteriser.

#include <gfc/GDraw.h>

#include <gfc/GFont.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

// ---- context --------------------------------------------------------------------------------------
GDrawContext::GDrawContext()
{
    m_kOps.reserve(1024);
}

void GDrawContext::Begin(const GRect& target)
{
    m_kOps.clear();
    m_kKept.clear();
    m_stKeptCount = 0;
    m_kJoined.clear();
    m_kTarget = target;
    m_kClip = target;
    m_kOrigin = {0, 0};
    m_uiDrawColor = 0xFFFFFFFFu;
    m_iLineTop = m_iFillTop = m_iBlitTop = m_iTextTop = 0;
    m_akLine[0] = GLineFx();
    m_akFill[0] = GFillFx();
    m_akBlit[0] = GBlitFx();
    m_akText[0] = GTextFx();
}

bool GDrawContext::PushEffect(int kind)
{
    auto push = [](auto* stack, int& top) {
        if (top + 1 >= kDepth)
            return false;
        stack[top + 1] = stack[top];
        ++top;
        return true;
    };
    switch (kind) {
    case GFx_Line:
        return push(m_akLine, m_iLineTop);
    case GFx_Fill:
        return push(m_akFill, m_iFillTop);
    case GFx_Blit:
        return push(m_akBlit, m_iBlitTop);
    case GFx_Text:
        return push(m_akText, m_iTextTop);
    default:
        return false;
    }
}

bool GDrawContext::PopEffect(int kind)
{
    int* top = kind == GFx_Line ? &m_iLineTop
               : kind == GFx_Fill ? &m_iFillTop
               : kind == GFx_Blit ? &m_iBlitTop
               : kind == GFx_Text ? &m_iTextTop
                                  : nullptr;
    if (!top || *top == 0)
        return false;
    --*top;
    return true;
}

void GDrawContext::FillRect(const GRect& rect)
{
    const GFillFx& fx = GetFillFx();
    if (fx.combine.colorOp == Disable && fx.combine.alphaOp == Disable)
        return;
    Record(GDrawOpType::Fill, rect, GRect(), fx.color, fx.combine, 0, nullptr);
}

void GDrawContext::DrawRect(const GRect& rect)
{
    const GLineFx& fx = GetLineFx();
    Record(GDrawOpType::Outline, rect, GRect(), fx.color, fx.combine, 0, nullptr);
}

void GDrawContext::Blit(int x, int y, GBitmap* bitmap, uint32_t flags, const GRect* source)
{
    if (!bitmap)
        return;
    // Most blits name their part of the bitmap: its size is read only for the whole bitmap.
    if (source) {
        RecordBlit(GDrawOpType::Blit, GRectFromSize(x, y, source->Width(), source->Height()), *source, flags, bitmap);
        return;
    }
    const GRect whole{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1};
    RecordBlit(GDrawOpType::Blit, GRectFromSize(x, y, whole.Width(), whole.Height()), whole, flags, bitmap);
}

void GDrawContext::RecordBlit(GDrawOpType type, const GRect& rect, const GRect& source, uint32_t flags,
                              GBitmap* bitmap)
{
    const GBlitFx& fx = GetBlitFx();
    // The key is on when the call's flags or the effect's carry both key bits; the recording marks it.
    const bool keyed = (flags & kGBlitColorKey) == kGBlitColorKey || (fx.flags & kGBlitColorKey) == kGBlitColorKey;
    // A blending blit whose factor stage modulates becomes a modulating blit with the factor's channels that the
    // stage takes (the others count as white). A copying or already modulating destination is left as it is.
    GColorCombine combine = fx.destCombine;
    GColor factor = fx.factorColor;
    const bool blending = !(combine.colorOp == Disable && combine.alphaOp == Disable) &&
                          !(combine.colorOp == SelectArg1 && combine.alphaOp == SelectArg1) &&
                          combine.colorOp != Modulate;
    if (blending && (fx.factorCombine.colorOp == Modulate || fx.factorCombine.alphaOp == Modulate)) {
        const GColor used = (fx.factorCombine.colorOp == Modulate ? factor & 0x00FFFFFFu : 0x00FFFFFFu) |
                            (fx.factorCombine.alphaOp == Modulate ? factor & 0xFF000000u : 0xFF000000u);
        if (used != 0xFFFFFFFFu) {
            combine = GColorCombine{Modulate, Modulate};
            factor = used;
        }
    }
    if (GDrawOp* op = Record(type, rect, source, factor, combine, keyed ? flags | kGBlitColorKey : flags, bitmap)) {
        if (keyed) {
            op->key = fx.key;
            op->keyMask = fx.mask;
        }
    }
}

void GDrawContext::StretchBlit(int x, int y, int w, int h, GBitmap* bitmap, uint32_t flags, const GRect* source)
{
    if (!bitmap || w <= 0 || h <= 0)
        return;
    GRect whole{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1};
    GRect src = source ? *source : whole;
    RecordBlit(GDrawOpType::StretchBlit, GRectFromSize(x, y, w, h), src, flags, bitmap);
}

void GDrawContext::DrawTextBoxes(int x, int y, const char16_t* text, size_t length)
{
    const GTextFx& fx = GetTextFx();
    const GFont& font = fx.font ? *fx.font : *GDefaultFont();
    // Every box shares the line's rows: when they are clipped away, so is every box.
    const GRect line = GRectFromSize(0, y, 1, font.GetLineHeight()).Offset(m_kOrigin.x, m_kOrigin.y);
    if (!text || line.top > m_kClip.bottom || line.bottom < m_kClip.top || line.IsEmpty())
        return;
    const GColorCombine combine = fx.combine;
    const GColor color = m_uiDrawColor == 0xFFFFFFFFu ? fx.color : GModulateColor(fx.color, m_uiDrawColor);
    // Screen columns in 64 bits, so no box wraps; each recorded box is clipped to the int range.
    long long left = static_cast<long long>(x) + m_kOrigin.x;
    // Labels draw with the fixed-metric font: its advances without a virtual call per character.
    const bool fixed = font.IsFixedMetric();
    // The boxes differ in their columns only: one record is made here and copied for each.
    const GDrawOp box(GDrawOpType::TextBox, line, m_kClip, GRect(), color, combine, 0, nullptr);
    // Held apart from the records the loop writes, which could otherwise change them as far as the compiler knows.
    const int clipLeft = m_kClip.left, clipRight = m_kClip.right;
    for (size_t i = 0; i < length;) {
        const char32_t c = GNextCharacter(text, length, i);
        const int advance = fixed ? font.FixedAdvance(c) : font.GetAdvance(c);
        const long long right = left + advance - 1;
        if (c != u' ' && right >= clipLeft && left <= clipRight) {
            PrefetchOpsAhead();
            GDrawOp& op = m_kOps.emplace_back(box);
            op.rect.left = static_cast<int>(std::max<long long>(left, INT_MIN));
            op.rect.right = static_cast<int>(std::min<long long>(right, INT_MAX));
        }
        left += advance;
        // Boxes only move right: past the clip's right edge no further one shows.
        if (left > clipRight)
            break;
    }
}

void GDrawContext::DrawText(int x, int y, const char16_t* text, size_t length)
{
    const GTextFx& fx = GetTextFx();
    if (fx.font)
        fx.font->Draw(*this, x, y, text, length);
    else
        DrawTextBoxes(x, y, text, length);
}

void GDrawContext::DrawCoverage(int x, int y, int width, int height, const uint8_t* coverage)
{
    if (!coverage || width <= 0 || height <= 0)
        return;
    if (GDrawOp* op = Record(GDrawOpType::Glyph, GRectFromSize(x, y, width, height), GRect(), GetTextFx().color,
                             GetTextFx().combine, 0, nullptr)) {
        // A rectangle saturated at the int range would not match the coverage's rows: drop such a glyph.
        if (op->rect.right - op->rect.left + 1 != width || op->rect.bottom - op->rect.top + 1 != height)
            m_kOps.pop_back();
        else
            op->coverage = coverage;
    }
}

const std::vector<GDrawOp>& GDrawContext::Operations() const
{
    if (m_kKept.empty())
        return m_kOps;
    // Every change since Begin adds operations (an empty list is never held), so a joined list of the count is
    // current.
    if (m_kJoined.size() != OperationCount()) {
        m_kJoined.clear();
        m_kJoined.reserve(OperationCount());
        ForEachRun([this](const GDrawOp* ops, size_t count) { m_kJoined.insert(m_kJoined.end(), ops, ops + count); });
    }
    return m_kJoined;
}

bool GDrawContext::RecordedSince(size_t first, const GDrawOp*& ops, size_t& count) const
{
    ops = nullptr;
    count = 0;
    const size_t keptEnd = m_kKept.empty() ? 0 : m_kKept.back().ownEnd + m_stKeptCount;
    if (first < keptEnd || first > OperationCount())
        return false;
    count = OperationCount() - first;
    ops = m_kOps.data() + (first - m_stKeptCount);
    return true;
}

void GDrawContext::AppendKept(std::shared_ptr<const std::vector<GDrawOp>> ops)
{
    if (!ops || ops->empty())
        return;
    m_stKeptCount += ops->size();
    m_kKept.push_back({m_kOps.size(), std::move(ops)});
}

std::string GDrawContext::Describe() const
{
    static const char* const kNames[] = {"fill", "outline", "blit", "stretch", "text", "glyph"};
    std::string out;
    char line[200];
    for (const GDrawOp& op : Operations()) {
        int n = snprintf(line, sizeof line, "%s (%d,%d,%d,%d) color=%08X combine=(%u,%u)",
                         kNames[static_cast<int>(op.type)], op.rect.left, op.rect.top, op.rect.right, op.rect.bottom,
                         op.color, op.combine.colorOp, op.combine.alphaOp);
        out.append(line, static_cast<size_t>(n));
        if (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) {
            n = snprintf(line, sizeof line, " flags=%X source=(%d,%d,%d,%d)", op.flags, op.source.left, op.source.top,
                         op.source.right, op.source.bottom);
            out.append(line, static_cast<size_t>(n));
            if ((op.flags & kGBlitColorKey) == kGBlitColorKey) {
                n = snprintf(line, sizeof line, " key=%08X mask=%08X", op.key, op.keyMask);
                out.append(line, static_cast<size_t>(n));
            }
        }
        out.push_back('\n');
    }
    return out;
}

// ---- pixels ---------------------------------------------------------------------------------------
namespace {
inline uint32_t Channel(GColor c, int shift)
{
    return (c >> shift) & 0xFF;
}

// (v + 127) / 255 rounded to nearest for v up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t v)
{
    return (v + 128 + ((v + 128) >> 8)) >> 8;
}

inline GColor ModulateColors(GColor a, GColor b)
{
    GColor out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(Channel(a, shift) * Channel(b, shift)) << shift;
    return out;
}

inline GColor BlendOver(GColor target, GColor source)
{
    uint32_t a = source >> 24;
    if (a == 255)
        return source | 0xFF000000u;
    if (a == 0)
        return target;
    GColor out = 0xFF000000u & (target | 0xFF000000u);
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t v = Div255(Channel(source, shift) * a + Channel(target, shift) * (255 - a));
        out |= v << shift;
    }
    return out;
}
} // namespace

GColor GModulateColor(GColor a, GColor b)
{
    return ModulateColors(a, b);
}

void GDrawContext::ApplyDrawColor(GDrawOp& op) const
{
    if (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) {
        const GColorCombine c = op.combine;
        if ((c.colorOp == Disable && c.alphaOp == Disable) || (c.colorOp == SelectArg1 && c.alphaOp == SelectArg1))
            return;
        // A blending blit becomes a modulating one; an unused factor counts as white.
        GColor factor = c.colorOp == Modulate ? op.color : 0xFFFFFFFFu;
        op.combine = GColorCombine{Modulate, Modulate};
        op.color = ModulateColors(factor, m_uiDrawColor);
        return;
    }
    op.color = ModulateColors(op.color, m_uiDrawColor);
}

GColor GCombinePixel(GColor target, GColor source, GColorCombine combine, GColor factor)
{
    if (combine.colorOp == Disable && combine.alphaOp == Disable)
        return target;
    if (combine.colorOp == SelectArg1 && combine.alphaOp == SelectArg1)
        return source;
    if (combine.colorOp == Modulate && combine.alphaOp == Modulate)
        return BlendOver(target, ModulateColors(source, factor));
    if (combine.colorOp == Modulate)
        return BlendOver(target, ModulateColors(source, factor));
    return BlendOver(target, source);
}

namespace {
struct Target
{
    GColor* pixels;
    int width;
    int height;
};

GRect Visible(const GDrawOp& op, const Target& t)
{
    return op.rect.Intersect(op.clip).Intersect(GRect{0, 0, t.width - 1, t.height - 1});
}

// ---- one colour over a span (fills, outlines, text boxes) ----
// How a constant colour lands on the target, decided once per operation.
enum class SolidMode { Skip, Store, Blend };

struct Solid
{
    SolidMode mode = SolidMode::Skip;
    GColor store = 0;                 // Store: the value written
    uint32_t sr = 0, sg = 0, sb = 0;  // Blend: the source's share of each channel
    uint32_t keep = 0;                // Blend: the target's weight
};

// Matches GCombinePixel with the factor 0xFFFFFFFF, pixel for pixel.
Solid MakeSolid(GColor color, GColorCombine combine)
{
    Solid s;
    const uint32_t a = color >> 24;
    if (combine.colorOp == Disable && combine.alphaOp == Disable)
        return s;
    if (combine.colorOp == SelectArg1 && combine.alphaOp == SelectArg1) {
        s.mode = SolidMode::Store;
        s.store = color;
    } else if (a == 255) {
        s.mode = SolidMode::Store;
        s.store = color | 0xFF000000u;
    } else if (a != 0) {
        s.mode = SolidMode::Blend;
        s.sr = Channel(color, 16) * a;
        s.sg = Channel(color, 8) * a;
        s.sb = Channel(color, 0) * a;
        s.keep = 255 - a;
    }
    return s;
}

// Built for AVX2 as well where the compiler can choose at load time: twice the lanes, the same pixels.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define GFC_RASTER_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GFC_RASTER_CLONES
#endif

GFC_RASTER_CLONES void SolidSpan(const Solid& s, GColor* row, int left, int right)
{
    if (s.mode == SolidMode::Store) {
        std::fill(row + left, row + right + 1, s.store);
        return;
    }
    // Straight-line integer arithmetic over the row, so the compiler can vectorise it. Every sum stays below
    // 65536 (channel * alpha + channel * (255 - alpha) + 255), so it runs in 16-bit lanes.
    const uint16_t sr = static_cast<uint16_t>(s.sr), sg = static_cast<uint16_t>(s.sg), sb = static_cast<uint16_t>(s.sb);
    const uint16_t keep = static_cast<uint16_t>(s.keep);
    auto div255 = [](uint16_t v) -> uint32_t {
        const uint16_t w = static_cast<uint16_t>(v + 128);
        return static_cast<uint16_t>(w + (w >> 8)) >> 8;
    };
    for (int x = left; x <= right; ++x) {
        const GColor p = row[x];
        const uint16_t r = static_cast<uint16_t>(sr + static_cast<uint16_t>((p >> 16) & 0xFF) * keep);
        const uint16_t g = static_cast<uint16_t>(sg + static_cast<uint16_t>((p >> 8) & 0xFF) * keep);
        const uint16_t b = static_cast<uint16_t>(sb + static_cast<uint16_t>(p & 0xFF) * keep);
        row[x] = 0xFF000000u | (div255(r) << 16) | (div255(g) << 8) | div255(b);
    }
}

// One pixel of a span, inline for the side columns of outlines.
inline void SolidPixel(const Solid& s, GColor& p)
{
    if (s.mode == SolidMode::Store)
        p = s.store;
    else
        p = 0xFF000000u | (Div255(s.sr + Channel(p, 16) * s.keep) << 16) | (Div255(s.sg + Channel(p, 8) * s.keep) << 8) |
            Div255(s.sb + Channel(p, 0) * s.keep);
}

void FillOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    const Solid s = MakeSolid(op.color, op.combine);
    if (s.mode == SolidMode::Skip)
        return;
    for (int y = area.top; y <= area.bottom; ++y)
        SolidSpan(s, t.pixels + static_cast<size_t>(y) * t.width, area.left, area.right);
}

// The rectangle's edge pixels inside the area, each once: full rows at the top and bottom, two
// columns between them.
void OutlineOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    const Solid s = MakeSolid(op.color, op.combine);
    if (s.mode == SolidMode::Skip)
        return;
    const bool leftEdge = op.rect.left >= area.left && op.rect.left <= area.right;
    const bool rightEdge = op.rect.right != op.rect.left && op.rect.right >= area.left && op.rect.right <= area.right;
    for (int y = area.top; y <= area.bottom; ++y) {
        GColor* row = t.pixels + static_cast<size_t>(y) * t.width;
        if (y == op.rect.top || y == op.rect.bottom) {
            SolidSpan(s, row, area.left, area.right);
            continue;
        }
        if (leftEdge)
            SolidPixel(s, row[op.rect.left]);
        if (rightEdge)
            SolidPixel(s, row[op.rect.right]);
    }
}

// ---- bitmap pixels over a span (blits) ----
enum class BlitMode { Copy, Blend, ModulateBlend };

// One row of source pixels onto the target, every pixel as GCombinePixel would combine it. The mode and
// the key are template arguments, so the loop has no branch on them; the per-pixel choices are selects.
template <BlitMode Mode, bool Keyed>
void BlitSpan(GColor* dst, const GColor* src, int n, GColor factor, GColor key, uint32_t keyMask)
{
    const uint32_t fa = factor >> 24, fr = Channel(factor, 16), fg = Channel(factor, 8), fb = Channel(factor, 0);
    for (int i = 0; i < n; ++i) {
        const GColor original = src[i];
        const GColor t = dst[i];
        GColor out;
        if constexpr (Mode == BlitMode::Copy) {
            out = original;
        } else {
            GColor s = original;
            if constexpr (Mode == BlitMode::ModulateBlend)
                s = (Div255((s >> 24) * fa) << 24) | (Div255(Channel(s, 16) * fr) << 16) |
                    (Div255(Channel(s, 8) * fg) << 8) | Div255(Channel(s, 0) * fb);
            const uint32_t a = s >> 24, keep = 255 - a;
            const GColor blended = 0xFF000000u | (Div255(Channel(s, 16) * a + Channel(t, 16) * keep) << 16) |
                                   (Div255(Channel(s, 8) * a + Channel(t, 8) * keep) << 8) |
                                   Div255(Channel(s, 0) * a + Channel(t, 0) * keep);
            out = a == 0 ? t : blended;
        }
        if constexpr (Keyed)
            out = ((original ^ key) & keyMask) == 0 ? t : out;
        dst[i] = out;
    }
}

using BlitSpanFn = void (*)(GColor*, const GColor*, int, GColor, GColor, uint32_t);

// The span function for an operation, chosen once; null when the combine draws nothing.
BlitSpanFn ChooseBlitSpan(const GDrawOp& op, bool keyed)
{
    const GColorCombine c = op.combine;
    if (c.colorOp == Disable && c.alphaOp == Disable)
        return nullptr;
    BlitMode mode = BlitMode::Blend;
    if (c.colorOp == SelectArg1 && c.alphaOp == SelectArg1)
        mode = BlitMode::Copy;
    else if (c.colorOp == Modulate && op.color != 0xFFFFFFFFu) // a white factor leaves every channel as it is
        mode = BlitMode::ModulateBlend;
    switch (mode) {
    case BlitMode::Copy:
        return keyed ? &BlitSpan<BlitMode::Copy, true> : &BlitSpan<BlitMode::Copy, false>;
    case BlitMode::Blend:
        return keyed ? &BlitSpan<BlitMode::Blend, true> : &BlitSpan<BlitMode::Blend, false>;
    case BlitMode::ModulateBlend:
        return keyed ? &BlitSpan<BlitMode::ModulateBlend, true> : &BlitSpan<BlitMode::ModulateBlend, false>;
    }
    return nullptr;
}

// Reused between operations of one rasterisation, so stretched blits allocate once per frame at most.
struct Scratch
{
    std::vector<int> columns; // stretched blits: source column of each target column of the area
    std::vector<GColor> row;  // stretched blits: the row's source pixels, gathered
};

void BlitOp(const GDrawOp& op, const Target& t, const GRect& area, Scratch& scratch)
{
    GBitmap* bitmap = op.bitmap;
    const GColor* src = bitmap ? bitmap->GetPixels() : nullptr;
    if (!src)
        return;
    const int bw = bitmap->GetWidth(), bh = bitmap->GetHeight();
    // Only the part of the source rectangle that lies inside the bitmap is read.
    const long long srcW = static_cast<long long>(op.source.right) - op.source.left + 1;
    const long long srcH = static_cast<long long>(op.source.bottom) - op.source.top + 1;
    if (srcW <= 0 || srcH <= 0)
        return;
    const long long dstW = static_cast<long long>(op.rect.right) - op.rect.left + 1;
    const long long dstH = static_cast<long long>(op.rect.bottom) - op.rect.top + 1;
    const bool stretched = op.type == GDrawOpType::StretchBlit;
    const bool keyed = (op.flags & kGBlitColorKey) == kGBlitColorKey;
    const BlitSpanFn span = ChooseBlitSpan(op, keyed);
    if (!span)
        return;
    // The source columns that exist: [0, bw) and within the source rectangle.
    const long long columnEnd = std::min<long long>(bw - 1, op.source.right);
    auto columnOf = [&](int x) {
        const long long dx = static_cast<long long>(x) - op.rect.left;
        return op.source.left + (stretched ? dx * srcW / dstW : dx);
    };
    // Source columns only grow with x, so the target columns that read an existing one are one run.
    int x0 = area.left, x1 = area.right;
    if (stretched) {
        scratch.columns.resize(static_cast<size_t>(area.right - area.left + 1));
        for (int x = area.left; x <= area.right; ++x)
            scratch.columns[static_cast<size_t>(x - area.left)] = static_cast<int>(
                std::clamp<long long>(columnOf(x), -1, std::max<long long>(columnEnd + 1, 0)));
        while (x0 <= x1 && scratch.columns[static_cast<size_t>(x0 - area.left)] < 0)
            ++x0;
        while (x1 >= x0 && scratch.columns[static_cast<size_t>(x1 - area.left)] > columnEnd)
            --x1;
    } else {
        // Plain blits read column x - rect.left + source.left: clip the run to the columns that exist.
        const long long shift = static_cast<long long>(op.source.left) - op.rect.left;
        const long long from = std::max<long long>(area.left, -shift);
        const long long to = std::min<long long>(area.right, columnEnd - shift);
        if (to < from)
            return;
        x0 = static_cast<int>(from);
        x1 = static_cast<int>(to);
    }
    if (x1 < x0)
        return;
    const int n = x1 - x0 + 1;
    if (stretched)
        scratch.row.resize(static_cast<size_t>(n));
    for (int y = area.top; y <= area.bottom; ++y) {
        const long long dy = static_cast<long long>(y) - op.rect.top;
        const long long sy = op.source.top + (stretched ? dy * srcH / dstH : dy);
        if (sy < 0 || sy >= bh || sy > op.source.bottom)
            continue;
        GColor* row = t.pixels + static_cast<size_t>(y) * t.width + x0;
        const GColor* srow = src + static_cast<size_t>(sy) * bw;
        if (stretched) {
            const int* columns = scratch.columns.data() + (x0 - area.left);
            for (int i = 0; i < n; ++i)
                scratch.row[static_cast<size_t>(i)] = srow[columns[i]];
            span(row, scratch.row.data(), n, op.color, op.key, op.keyMask);
        } else {
            span(row, srow + (columnOf(x0)), n, op.color, op.key, op.keyMask);
        }
    }
}

// A glyph's coverage over the target: the coverage scales the colour's alpha, pixel by pixel, and the colour
// blends over the target as BlendOver would, each channel rounded to nearest; a pixel of alpha 0 keeps the
// target as it was. Every sum stays below 65536 (255 * 255 + 255), so the vector forms work in 16-bit lanes.
inline void GlyphPixel(GColor& pixel, uint32_t c, uint32_t alpha, GColor rgb)
{
    const uint32_t a = Div255(alpha * c); // exact for alpha 255
    if (a == 0)
        return;
    const GColor target = pixel;
    const uint32_t keep = 255 - a;
    // Red and blue blend together in one word, green alone: each channel exactly as BlendOver rounds it.
    uint32_t rb = (rgb & 0xFF00FFu) * a + (target & 0xFF00FFu) * keep + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((rgb >> 8) & 0xFFu) * a + ((target >> 8) & 0xFFu) * keep + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    pixel = 0xFF000000u | rb | (g << 8);
}

#if defined(__GNUC__) && defined(__x86_64__)
// Four pixels at a time in SSE2 (every x86-64 has it), eight in AVX2 where the processor has it. A row's
// last pixels that do not fill a group are taken as the group ending at the row's end, with the coverage of
// the pixels already drawn set to 0, so they keep what the group before wrote.

// v / 255 rounded to nearest in each 16-bit lane, v at most 255 * 255 + 127.
inline __m128i Div255x8(__m128i v)
{
    const __m128i w = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(w, _mm_srli_epi16(w, 8)), 8);
}

// Four pixels of one row, their four coverage bytes in the low 32 bits of cov.
inline void GlyphGroup4(GColor* row, __m128i cov, __m128i alpha, __m128i src)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(cov, zero), alpha)); // a0..a3 in lanes 0-3
    const __m128i aa = _mm_unpacklo_epi16(a, a);                                       // a0 a0 a1 a1 .. a3 a3
    const __m128i aLow = _mm_unpacklo_epi32(aa, aa);                                    // a0 x4, a1 x4
    const __m128i aHigh = _mm_unpackhi_epi32(aa, aa);                                   // a2 x4, a3 x4
    const __m128i full = _mm_set1_epi16(255);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i pLow = _mm_unpacklo_epi8(p, zero), pHigh = _mm_unpackhi_epi8(p, zero);
    const __m128i low = Div255x8(_mm_add_epi16(_mm_mullo_epi16(src, aLow),
                                               _mm_mullo_epi16(pLow, _mm_sub_epi16(full, aLow))));
    const __m128i high = Div255x8(_mm_add_epi16(_mm_mullo_epi16(src, aHigh),
                                                _mm_mullo_epi16(pHigh, _mm_sub_epi16(full, aHigh))));
    const __m128i blended = _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i keep = _mm_unpacklo_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(a, zero)); // a == 0
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                     _mm_or_si128(_mm_and_si128(keep, p), _mm_andnot_si128(keep, blended)));
}

inline __m128i LoadCoverage4(const uint8_t* cov)
{
    uint32_t bytes;
    std::memcpy(&bytes, cov, 4);
    return _mm_cvtsi32_si128(static_cast<int>(bytes));
}

// One row of n >= 4 pixels in groups of four.
inline void GlyphRow4(GColor* row, const uint8_t* cov, int n, __m128i alpha, __m128i src)
{
    int x = 0;
    for (; x + 4 <= n; x += 4)
        GlyphGroup4(row + x, LoadCoverage4(cov + x), alpha, src);
    if (x < n) {
        uint32_t bytes;
        std::memcpy(&bytes, cov + n - 4, 4);
        bytes &= ~0u << (8 * (x - (n - 4))); // the pixels before x are drawn already
        GlyphGroup4(row + n - 4, _mm_cvtsi32_si128(static_cast<int>(bytes)), alpha, src);
    }
}

void GlyphRowsSse2(GColor* row, size_t rowStride, const uint8_t* cov, size_t covStride, int n, int rows,
                   uint32_t alpha, GColor rgb)
{
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i src = _mm_set_epi16(0, static_cast<short>(Channel(rgb, 16)), static_cast<short>(Channel(rgb, 8)),
                                      static_cast<short>(Channel(rgb, 0)), 0, static_cast<short>(Channel(rgb, 16)),
                                      static_cast<short>(Channel(rgb, 8)), static_cast<short>(Channel(rgb, 0)));
    for (int y = 0; y < rows; ++y, row += rowStride, cov += covStride)
        GlyphRow4(row, cov, n, a, src);
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i v)
{
    const __m256i w = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(w, _mm256_srli_epi16(w, 8)), 8);
}

// Eight pixels of one row, their eight coverage bytes in the low 64 bits of cov.
__attribute__((target("avx2"))) inline void GlyphGroup8(GColor* row, __m128i cov, __m256i alpha, __m256i src)
{
    // a0..a7 in 16-bit lanes, then each pixel's a in its four channels, in the order the pixels unpack.
    const __m128i a = Div255x8(_mm_mullo_epi16(_mm_cvtepu8_epi16(cov), _mm256_castsi256_si128(alpha)));
    const __m256i pairs = _mm256_set_m128i(_mm_unpackhi_epi16(a, a), _mm_unpacklo_epi16(a, a));
    const __m256i aLow = _mm256_unpacklo_epi32(pairs, pairs);  // a0 x4, a1 x4 | a4 x4, a5 x4
    const __m256i aHigh = _mm256_unpackhi_epi32(pairs, pairs); // a2 x4, a3 x4 | a6 x4, a7 x4
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
    const __m256i pLow = _mm256_unpacklo_epi8(p, zero), pHigh = _mm256_unpackhi_epi8(p, zero);
    const __m256i low = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, aLow),
                                                   _mm256_mullo_epi16(pLow, _mm256_sub_epi16(full, aLow))));
    const __m256i high = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, aHigh),
                                                    _mm256_mullo_epi16(pHigh, _mm256_sub_epi16(full, aHigh))));
    const __m256i blended =
        _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m256i keep = _mm256_cvtepi16_epi32(_mm_cmpeq_epi16(a, _mm_setzero_si128())); // a == 0
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), _mm256_blendv_epi8(blended, p, keep));
}

__attribute__((target("avx2"))) void GlyphRowsAvx2(GColor* row, size_t rowStride, const uint8_t* cov,
                                                    size_t covStride, int n, int rows, uint32_t alpha, GColor rgb)
{
    const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i src = _mm256_set1_epi64x(static_cast<long long>((uint64_t{Channel(rgb, 16)} << 32) |
                                                                  (uint64_t{Channel(rgb, 8)} << 16) | Channel(rgb, 0)));
    for (int y = 0; y < rows; ++y, row += rowStride, cov += covStride) {
        if (n < 8) {
            GlyphRow4(row, cov, n, _mm256_castsi256_si128(a), _mm256_castsi256_si128(src));
            continue;
        }
        int x = 0;
        for (; x + 8 <= n; x += 8)
            GlyphGroup8(row + x, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov + x)), a, src);
        if (x < n) {
            uint64_t bytes;
            std::memcpy(&bytes, cov + n - 8, 8);
            bytes &= ~uint64_t{0} << (8 * (x - (n - 8))); // the pixels before x are drawn already
            GlyphGroup8(row + n - 8, _mm_cvtsi64_si128(static_cast<long long>(bytes)), a, src);
        }
    }
}
#endif

void GlyphRows(GColor* row, size_t rowStride, const uint8_t* cov, size_t covStride, int n, int rows, uint32_t alpha,
               GColor rgb)
{
#if defined(__GNUC__) && defined(__x86_64__)
    if (n >= 4) {
        static const bool avx2 = __builtin_cpu_supports("avx2");
        (avx2 ? GlyphRowsAvx2 : GlyphRowsSse2)(row, rowStride, cov, covStride, n, rows, alpha, rgb);
        return;
    }
#endif
    for (int y = 0; y < rows; ++y, row += rowStride, cov += covStride)
        for (int x = 0; x < n; ++x)
            GlyphPixel(row[x], cov[x], alpha, rgb);
}

void GlyphOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    // A disabled combine draws nothing; any other blends the glyph over the target.
    if (!op.coverage || (op.combine.colorOp == Disable && op.combine.alphaOp == Disable) || !(op.color >> 24))
        return;
    const size_t width = static_cast<size_t>(op.rect.right - op.rect.left + 1);
    GColor* row = t.pixels + static_cast<size_t>(area.top) * t.width + area.left;
    const uint8_t* cov = op.coverage + static_cast<size_t>(area.top - op.rect.top) * width + (area.left - op.rect.left);
    GlyphRows(row, static_cast<size_t>(t.width), cov, width, area.right - area.left + 1, area.bottom - area.top + 1,
              op.color >> 24, op.color & 0xFFFFFFu);
}

// True when the operation writes every pixel of the target whatever was there before.
bool CoversTarget(const GDrawOp& op, const Target& t)
{
    if (op.type != GDrawOpType::Fill)
        return false;
    const GRect area = Visible(op, t);
    return area.left == 0 && area.top == 0 && area.right == t.width - 1 && area.bottom == t.height - 1 &&
           MakeSolid(op.color, op.combine).mode == SolidMode::Store;
}
} // namespace

namespace {
struct OpRun
{
    const GDrawOp* ops;
    size_t count;
};

void Play(const OpRun* runs, size_t runCount, GColor* pixels, int width, int height, bool clear)
{
    Target t{pixels, width, height};
    if (!t.pixels || width < 1 || height < 1)
        return;
    // Everything before the last fill that stores over the whole target is overwritten by it, the clear too.
    size_t firstRun = 0, first = 0;
    bool covered = false;
    for (size_t r = runCount; r-- > 0 && !covered;)
        for (size_t i = runs[r].count; i-- > 0;)
            if (CoversTarget(runs[r].ops[i], t)) {
                firstRun = r;
                first = i;
                covered = true;
                break;
            }
    if (!covered && clear)
        std::fill(t.pixels, t.pixels + static_cast<size_t>(t.width) * t.height, 0xFF000000u);
    Scratch scratch;
    for (size_t r = firstRun; r < runCount; ++r) {
        for (size_t i = r == firstRun ? first : 0; i < runs[r].count; ++i) {
            const GDrawOp& op = runs[r].ops[i];
            GRect area = Visible(op, t);
            if (area.IsEmpty())
                continue;
            switch (op.type) {
            case GDrawOpType::Fill:
                FillOp(op, t, area);
                break;
            case GDrawOpType::Outline:
            case GDrawOpType::TextBox:
                OutlineOp(op, t, area);
                break;
            case GDrawOpType::Blit:
            case GDrawOpType::StretchBlit:
                BlitOp(op, t, area, scratch);
                break;
            case GDrawOpType::Glyph:
                GlyphOp(op, t, area);
                break;
            }
        }
    }
}
} // namespace

void GRasterise(const std::vector<GDrawOp>& ops, GBitmap& target, bool clear)
{
    GRasterise(ops, target.GetMutablePixels(), target.GetWidth(), target.GetHeight(), clear);
}

void GRasterise(const std::vector<GDrawOp>& ops, GColor* pixels, int width, int height, bool clear)
{
    const OpRun run{ops.data(), ops.size()};
    Play(&run, 1, pixels, width, height, clear);
}

void GRasterise(const GDrawContext& context, GBitmap& target, bool clear)
{
    GRasterise(context, target.GetMutablePixels(), target.GetWidth(), target.GetHeight(), clear);
}

void GRasterise(const GDrawContext& context, GColor* pixels, int width, int height, bool clear)
{
    std::vector<OpRun> runs;
    context.ForEachRun([&runs](const GDrawOp* ops, size_t count) { runs.push_back({ops, count}); });
    Play(runs.data(), runs.size(), pixels, width, height, clear);
}
