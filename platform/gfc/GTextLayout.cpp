// Plain-text layout: breaking, alignment, measuring, drawing and hit-testing.

#include <gfc/GTextLayout.h>

#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <algorithm>
#include <climits>

GTextLayout::GTextLayout(const char16_t* text, size_t length, const GFont* font, const GRect& rect, uint32_t flags)
    : m_font(font ? font : GDefaultFont()), m_rect(rect), m_flags(flags)
{
    if (text)
        m_text.assign(text, length);
    // Lone halves become U+FFFD in place, so unit positions stay the source's.
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char16_t c = m_text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < m_text.size() && m_text[i + 1] >= 0xDC00 && m_text[i + 1] < 0xE000)
            ++i;
        else if (c >= 0xD800 && c < 0xE000)
            m_text[i] = 0xFFFD;
    }
    m_lineHeight = m_font->GetLineHeight();
    const bool wrap = (flags & kGTextWrap) && !(flags & kGTextOneLine);
    const long long limit = static_cast<long long>(rect.right) - rect.left + 1;

    size_t start = 0;
    size_t i = 0;
    long long width = 0;
    std::vector<int> boundaries{0};
    size_t afterSpace = 0; // unit after the line's last space, 0 for none
    size_t boundaryAfterSpace = 0;
    while (i < m_text.size()) {
        if (m_text[i] == u'\n') {
            const size_t end = i > start && m_text[i - 1] == u'\r' ? i - 1 : i;
            if (end < i)
                boundaries.pop_back();
            AddLine(start, end, boundaries.back(), boundaries);
            start = ++i;
            width = 0;
            boundaries.assign(1, 0);
            afterSpace = 0;
            continue;
        }
        size_t next = i;
        const char32_t c = GNextCharacter(m_text.data(), m_text.size(), next);
        const int advance = m_font->GetAdvance(c);
        if (wrap && i > start && c != U' ' && width + advance > limit) {
            // Break after the last space that fits, else before this character.
            const size_t end = afterSpace > start ? afterSpace : i;
            const size_t kept = afterSpace > start ? boundaryAfterSpace : boundaries.size() - 1;
            std::vector<int> rest;
            const int shift = boundaries[kept];
            for (size_t b = kept; b < boundaries.size(); ++b)
                rest.push_back(boundaries[b] - shift);
            boundaries.resize(kept + 1);
            AddLine(start, end, shift, boundaries);
            start = end;
            width -= shift;
            boundaries = std::move(rest);
            afterSpace = 0;
            continue;
        }
        width = std::min<long long>(width + advance, INT_MAX);
        boundaries.push_back(static_cast<int>(width));
        i = next;
        if (c == U' ') {
            afterSpace = i;
            boundaryAfterSpace = boundaries.size() - 1;
        }
    }
    AddLine(start, m_text.size(), static_cast<int>(width), boundaries);

    // Whole lines only: the lines that end inside the rectangle.
    if (flags & kGTextWholeLines) {
        const long long height = static_cast<long long>(rect.bottom) - rect.top + 1;
        const size_t fit = m_lineHeight > 0 ? static_cast<size_t>(std::max<long long>(0, height / m_lineHeight)) : 0;
        if (m_lines.size() > fit)
            m_lines.resize(fit);
    }
    // Alignment inside the rectangle.
    const long long total = static_cast<long long>(m_lines.size()) * m_lineHeight;
    const long long height = static_cast<long long>(rect.bottom) - rect.top + 1;
    long long top = rect.top;
    if (flags & kGTextAlignBottom)
        top += height - total;
    else if (flags & kGTextAlignMiddle)
        top += (height - total) / 2;
    for (size_t n = 0; n < m_lines.size(); ++n) {
        Line& line = m_lines[n];
        long long left = rect.left;
        if ((flags & 0x3) == kGTextAlignRight)
            left += limit - line.width;
        else if ((flags & 0x3) == kGTextAlignCentre)
            left += (limit - line.width) / 2;
        line.x = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
        line.y = static_cast<int>(std::clamp<long long>(top + static_cast<long long>(n) * m_lineHeight, INT_MIN, INT_MAX));
    }
}

void GTextLayout::AddLine(size_t start, size_t end, int width, const std::vector<int>& boundaries)
{
    Line line;
    line.start = start;
    line.length = end - start;
    line.width = width;
    line.boundaries = boundaries;
    m_lines.push_back(std::move(line));
}

GSize GTextLayout::Measure() const
{
    int width = 0;
    for (const Line& line : m_lines)
        width = std::max(width, line.width);
    const long long height = static_cast<long long>(m_lines.size()) * m_lineHeight;
    return GSize{width, static_cast<int>(std::min<long long>(height, INT_MAX))};
}

void GTextLayout::Draw(GDrawContext& context) const
{
    const GRect saved = context.GetClip();
    if (m_flags & kGTextClip) {
        const GPoint origin = context.GetOrigin();
        context.SetClip(m_rect.Offset(origin.x, origin.y), true);
    }
    GTextFx& fx = context.GetTextFx();
    const GColor color = fx.color;
    const GFont* font = fx.font;
    // A colour of alpha 0 is drawn opaque, as markup colours expect.
    if ((fx.color >> 24) == 0)
        fx.color |= 0xFF000000u;
    fx.font = m_font;
    for (const Line& line : m_lines)
        if (line.length)
            context.DrawText(line.x, line.y, m_text.data() + line.start, line.length);
    fx.color = color;
    fx.font = font;
    context.SetClip(saved);
}

size_t GTextLayout::CharacterAt(GPoint point) const
{
    if (m_lines.empty())
        return 0;
    size_t n = 0;
    while (n + 1 < m_lines.size() && point.y >= m_lines[n + 1].y)
        ++n;
    const Line& line = m_lines[n];
    const long long x = static_cast<long long>(point.x) - line.x;
    // Boundaries by character; the unit index walks the line's characters alongside.
    size_t unit = line.start;
    for (size_t b = 0; b + 1 < line.boundaries.size(); ++b) {
        if (x < (static_cast<long long>(line.boundaries[b]) + line.boundaries[b + 1] + 1) / 2)
            return unit;
        GNextCharacter(m_text.data(), line.start + line.length, unit);
    }
    return line.start + line.length;
}
