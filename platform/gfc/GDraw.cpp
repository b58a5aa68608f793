// The recording draw context and the rasteriser.

#include <gfc/GDraw.h>

#include <gfc/GFont.h>

#include <algorithm>
#include <climits>
#include <cstdio>

// ---- context --------------------------------------------------------------------------------------
GDrawContext::GDrawContext()
{
    m_kOps.reserve(1024);
}

void GDrawContext::Begin(const GRect& target)
{
    m_kOps.clear();
    m_kTarget = target;
    m_kClip = target;
    m_kOrigin = {0, 0};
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
    GRect whole{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1};
    GRect src = source ? *source : whole;
    RecordBlit(GDrawOpType::Blit, GRectFromSize(x, y, src.Width(), src.Height()), src, flags, bitmap);
}

void GDrawContext::RecordBlit(GDrawOpType type, const GRect& rect, const GRect& source, uint32_t flags,
                              GBitmap* bitmap)
{
    const GBlitFx& fx = GetBlitFx();
    // The key is on when the call's flags or the effect's carry both key bits; the recording marks it.
    const bool keyed = (flags & kGBlitColorKey) == kGBlitColorKey || (fx.flags & kGBlitColorKey) == kGBlitColorKey;
    if (GDrawOp* op = Record(type, rect, source, fx.factorColor, fx.destCombine, keyed ? flags | kGBlitColorKey : flags,
                             bitmap)) {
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
    static const GFont fallback(14);
    const GFont& font = fx.font ? *fx.font : fallback;
    // Every box shares the line's rows: when they are clipped away, so is every box.
    const GRect line = GRectFromSize(0, y, 1, font.GetLineHeight()).Offset(m_kOrigin.x, m_kOrigin.y);
    if (!text || line.top > m_kClip.bottom || line.bottom < m_kClip.top || line.IsEmpty())
        return;
    const GColorCombine combine{BlendSource, Disable};
    // Screen columns in 64 bits, so no box wraps; each recorded box is clipped to the int range.
    long long left = static_cast<long long>(x) + m_kOrigin.x;
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length)
            ++i;
        const int advance = font.GetAdvance(c);
        const long long right = left + advance - 1;
        if (c != u' ' && right >= m_kClip.left && left <= m_kClip.right) {
            GRect box{static_cast<int>(std::max<long long>(left, INT_MIN)), line.top,
                      static_cast<int>(std::min<long long>(right, INT_MAX)), line.bottom};
            m_kOps.push_back(GDrawOp{GDrawOpType::TextBox, box, m_kClip, GRect(), fx.color, combine, 0, nullptr});
        }
        left += advance;
        // Boxes only move right: past the clip's right edge no further one shows.
        if (left > m_kClip.right)
            break;
    }
}

std::string GDrawContext::Describe() const
{
    static const char* const kNames[] = {"fill", "outline", "blit", "stretch", "text"};
    std::string out;
    char line[200];
    for (const GDrawOp& op : m_kOps) {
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

void FillOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    const uint32_t a = op.color >> 24;
    const bool copy = (op.combine.colorOp == SelectArg1 && op.combine.alphaOp == SelectArg1) ||
                      (a == 255 && op.combine.colorOp != Disable);
    const bool blend = op.combine.colorOp != Disable || op.combine.alphaOp != Disable;
    // The source's share of a blend by its alpha, computed once for the rectangle.
    const uint32_t sr = Channel(op.color, 16) * a, sg = Channel(op.color, 8) * a, sb = Channel(op.color, 0) * a;
    const uint32_t keep = 255 - a;
    for (int y = area.top; y <= area.bottom; ++y) {
        GColor* row = t.pixels + static_cast<size_t>(y) * t.width;
        if (copy) {
            std::fill(row + area.left, row + area.right + 1, op.combine.colorOp == SelectArg1 ? op.color
                                                                                           : op.color | 0xFF000000u);
        } else if (blend && a != 0) {
            for (int x = area.left; x <= area.right; ++x) {
                GColor p = row[x];
                row[x] = 0xFF000000u | (Div255(sr + Channel(p, 16) * keep) << 16) |
                         (Div255(sg + Channel(p, 8) * keep) << 8) | Div255(sb + Channel(p, 0) * keep);
            }
        }
    }
}

void OutlineOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    for (int y = area.top; y <= area.bottom; ++y) {
        GColor* row = t.pixels + static_cast<size_t>(y) * t.width;
        for (int x = area.left; x <= area.right; ++x) {
            if (y != op.rect.top && y != op.rect.bottom && x != op.rect.left && x != op.rect.right)
                continue;
            row[x] = GCombinePixel(row[x], op.color, op.combine, 0xFFFFFFFF);
        }
    }
}

void BlitOp(const GDrawOp& op, const Target& t, const GRect& area)
{
    GBitmap* bitmap = op.bitmap;
    const GColor* src = bitmap ? bitmap->GetPixels() : nullptr;
    if (!src)
        return;
    int bw = bitmap->GetWidth(), bh = bitmap->GetHeight();
    // Only the part of the source rectangle that lies inside the bitmap is read.
    long long srcW = static_cast<long long>(op.source.right) - op.source.left + 1;
    long long srcH = static_cast<long long>(op.source.bottom) - op.source.top + 1;
    if (srcW <= 0 || srcH <= 0)
        return;
    long long dstW = static_cast<long long>(op.rect.right) - op.rect.left + 1;
    long long dstH = static_cast<long long>(op.rect.bottom) - op.rect.top + 1;
    bool stretched = op.type == GDrawOpType::StretchBlit;
    const bool keyed = (op.flags & kGBlitColorKey) == kGBlitColorKey;
    for (int y = area.top; y <= area.bottom; ++y) {
        long long dy = static_cast<long long>(y) - op.rect.top;
        long long sy = op.source.top + (stretched ? dy * srcH / dstH : dy);
        if (sy < 0 || sy >= bh || sy > op.source.bottom)
            continue;
        GColor* row = t.pixels + static_cast<size_t>(y) * t.width;
        const GColor* srow = src + static_cast<size_t>(sy) * bw;
        for (int x = area.left; x <= area.right; ++x) {
            long long dx = static_cast<long long>(x) - op.rect.left;
            long long sx = op.source.left + (stretched ? dx * srcW / dstW : dx);
            if (sx < 0 || sx >= bw || sx > op.source.right)
                continue;
            if (keyed && ((srow[sx] ^ op.key) & op.keyMask) == 0)
                continue;
            row[x] = GCombinePixel(row[x], srow[sx], op.combine, op.color);
        }
    }
}
} // namespace

void GRasterise(const std::vector<GDrawOp>& ops, GBitmap& target, bool clear)
{
    Target t{target.GetMutablePixels(), target.GetWidth(), target.GetHeight()};
    if (!t.pixels)
        return;
    if (clear)
        std::fill(t.pixels, t.pixels + static_cast<size_t>(t.width) * t.height, 0xFF000000u);
    for (const GDrawOp& op : ops) {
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
            BlitOp(op, t, area);
            break;
        }
    }
}
