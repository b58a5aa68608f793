// Text layout: segments of equal attributes from a formatted string, breaking, line elements and runs,
// alignment, measuring, drawing with the text effect, and hit-testing; the owners' layout cache.

#include <gfc/GTextLayout.h>

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <algorithm>
#include <climits>

namespace {

long long RectWidth(const GRect& rect)
{
    return static_cast<long long>(rect.right) - rect.left + 1;
}

long long RectHeight(const GRect& rect)
{
    return static_cast<long long>(rect.bottom) - rect.top + 1;
}

int ClampInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A theme property through the owner's chain, else the current theme.
const GPropertyValue* LookUpTheme(const GCtrl* owner, uint16_t id)
{
    if (owner)
        return owner->FindProperty(id);
    const GPropertyInterface* theme = GGetCurrentTheme();
    return theme ? theme->FindProperty(id) : nullptr;
}

} // namespace

GTextLayout::GTextLayout(const char16_t* text, size_t length, const GFont* font, const GRect& rect, uint32_t flags)
    : m_font(font ? font : GDefaultFont()), m_rect(rect), m_flags(flags)
{
    CopySource(text, length);
    Build();
}

GTextLayout::GTextLayout(const GFormattedString* text, const GFont* font, const GRect& rect, uint32_t flags,
                         const GCtrl* owner)
    : m_font(font ? font : GDefaultFont()), m_owner(owner), m_rect(rect), m_flags(flags)
{
    if (text) {
        const GString& plain = text->GetPlainText();
        CopySource(plain.GetBuffer(), static_cast<size_t>(plain.GetLength()));
        // Segments run between every range end that lies inside the text.
        const size_t n = m_text.size();
        std::vector<size_t> cuts{0, n};
        for (const GFormattedString::Run& run : text->GetRuns()) {
            for (long long cut : {static_cast<long long>(run.first), static_cast<long long>(run.last) + 1})
                if (cut > 0 && cut < static_cast<long long>(n))
                    cuts.push_back(static_cast<size_t>(cut));
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            Segment segment{cuts[c], cuts[c + 1], Run(), GSize()};
            Run& style = segment.style;
            const int32_t at = static_cast<int32_t>(cuts[c]);
            GTextValue value;
            if (text->GetPropertyAt(at, kGTextFont, value)) {
                GObject* object = value.object;
                if (value.themeId) {
                    const GPropertyValue* found = LookUpTheme(owner, value.themeId);
                    object = found && found->kind == GPropertyValue::Object ? found->object : nullptr;
                }
                if (void* cast = object ? object->CastToClass(GFont::StaticType()->classId) : nullptr) {
                    style.font = static_cast<GFont*>(cast);
                    style.attributes |= kGTextFont;
                    m_held.emplace_back(object);
                }
            }
            if (text->GetPropertyAt(at, kGTextColor, value)) {
                style.color = value;
                style.attributes |= kGTextColor;
            }
            if (text->GetPropertyAt(at, kGTextUnderline, value)) {
                style.underline = value.number != 0;
                style.attributes |= kGTextUnderline;
            }
            if (text->GetPropertyAt(at, kGTextImage, value) && value.object) {
                if (void* cast = value.object->CastToClass(GBitmap::StaticType()->classId)) {
                    style.image = static_cast<GBitmap*>(cast);
                    style.attributes |= kGTextImage;
                    m_held.emplace_back(value.object);
                }
            }
            if (text->GetPropertyAt(at, kGTextImageSize, value)) {
                segment.imageSize = value.size;
                style.attributes |= kGTextImageSize;
            }
            if (text->GetPropertyAt(at, kGTextImageDestCombine, value)) {
                style.destCombine = value.combine;
                style.attributes |= kGTextImageDestCombine;
            }
            if (text->GetPropertyAt(at, kGTextImageFactorCombine, value)) {
                style.factorCombine = value.combine;
                style.attributes |= kGTextImageFactorCombine;
            }
            if (!style.font)
                style.font = m_font;
            // Neighbours of equal attributes make one segment.
            if (!m_segments.empty()) {
                Segment& last = m_segments.back();
                const Run& a = last.style;
                if (a.font == style.font && a.image == style.image && a.attributes == style.attributes &&
                    a.color == style.color && a.underline == style.underline && a.destCombine == style.destCombine &&
                    a.factorCombine == style.factorCombine && last.imageSize == segment.imageSize) {
                    last.end = segment.end;
                    continue;
                }
            }
            m_segments.push_back(segment);
        }
    }
    Build();
}

void GTextLayout::CopySource(const char16_t* text, size_t length)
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
}

const GTextLayout::Segment* GTextLayout::SegmentAt(size_t unit, size_t& hint) const
{
    if (m_segments.empty())
        return nullptr;
    if (hint >= m_segments.size() || m_segments[hint].start > unit)
        hint = 0;
    while (hint + 1 < m_segments.size() && m_segments[hint].end <= unit)
        ++hint;
    return &m_segments[hint];
}

namespace {
// An embedded object's size: the range's image size where it is not 0, per axis, else the bitmap's.
GSize ObjectSize(const GBitmap* image, GSize asked)
{
    const GSize own = image->GetSize();
    return GSize{asked.width > 0 ? asked.width : own.width, asked.height > 0 ? asked.height : own.height};
}

bool IsObjectCharacter(char32_t c)
{
    return c != U'\n' && c != U'\r';
}
} // namespace

int GTextLayout::AdvanceAt(size_t unit, char32_t c, size_t& segment) const
{
    const Segment* s = SegmentAt(unit, segment);
    if (!s)
        return m_font->GetAdvance(c);
    if (s->style.image && IsObjectCharacter(c))
        return ObjectSize(s->style.image, s->imageSize).width;
    return s->style.font->GetAdvance(c);
}

void GTextLayout::SetFlags(uint32_t flags)
{
    const uint32_t drawOnly = kGTextClip | kGTextEffectColors;
    const bool rebuild = (flags & ~drawOnly) != (m_flags & ~drawOnly);
    m_flags = flags;
    if (rebuild)
        Build();
}

void GTextLayout::SetRect(const GRect& rect)
{
    if (rect == m_rect)
        return;
    m_rect = rect;
    Build();
}

void GTextLayout::Build()
{
    m_lines.clear();
    m_lineHeight = m_font->GetLineHeight();
    const bool wrap = (m_flags & kGTextWrap) && !(m_flags & kGTextOneLine);
    const long long limit = RectWidth(m_rect);

    size_t start = 0;
    size_t i = 0;
    long long width = 0;
    std::vector<int> boundaries{0};
    size_t afterSpace = 0; // unit after the line's last space, 0 for none
    size_t boundaryAfterSpace = 0;
    size_t segment = 0;
    boundaries.reserve(64);
    const auto addLine = [this](size_t first, size_t end, int lineWidth, std::vector<int>&& lineBoundaries) {
        Line& line = m_lines.emplace_back();
        line.start = first;
        line.length = end - first;
        line.width = lineWidth;
        line.boundaries = std::move(lineBoundaries);
    };
    while (i < m_text.size()) {
        if (m_text[i] == u'\n') {
            const size_t end = i > start && m_text[i - 1] == u'\r' ? i - 1 : i;
            if (end < i)
                boundaries.pop_back();
            const int lineWidth = boundaries.back();
            addLine(start, end, lineWidth, std::move(boundaries));
            start = ++i;
            width = 0;
            boundaries.clear();
            boundaries.reserve(64); // one allocation per line, none per character
            boundaries.push_back(0);
            afterSpace = 0;
            continue;
        }
        size_t next = i;
        const char32_t c = GNextCharacter(m_text.data(), m_text.size(), next);
        const int advance = AdvanceAt(i, c, segment);
        if (wrap && i > start && c != U' ' && width + advance > limit) {
            // Break after the last space that fits, else before this character.
            const size_t end = afterSpace > start ? afterSpace : i;
            const size_t kept = afterSpace > start ? boundaryAfterSpace : boundaries.size() - 1;
            std::vector<int> rest;
            rest.reserve(boundaries.size() - kept + 8);
            const int shift = boundaries[kept];
            for (size_t b = kept; b < boundaries.size(); ++b)
                rest.push_back(boundaries[b] - shift);
            boundaries.resize(kept + 1);
            addLine(start, end, shift, std::move(boundaries));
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
    addLine(start, m_text.size(), static_cast<int>(width), std::move(boundaries));

    for (Line& line : m_lines)
        BuildRuns(line);

    // Whole lines only: the lines that end inside the rectangle.
    const long long height = RectHeight(m_rect);
    if (m_flags & kGTextWholeLines) {
        long long bottom = 0;
        size_t fit = 0;
        while (fit < m_lines.size() && bottom + m_lines[fit].height <= height)
            bottom += m_lines[fit++].height;
        m_lines.resize(fit);
    }
    // Alignment inside the rectangle.
    long long total = 0;
    for (const Line& line : m_lines)
        total += line.height;
    long long top = m_rect.top;
    if (m_flags & kGTextAlignBottom)
        top += height - total;
    else if (m_flags & kGTextAlignMiddle)
        top += (height - total) / 2;
    for (Line& line : m_lines) {
        long long left = m_rect.left;
        if ((m_flags & 0x3) == kGTextAlignRight)
            left += limit - line.width;
        else if ((m_flags & 0x3) == kGTextAlignCentre)
            left += (limit - line.width) / 2;
        line.x = ClampInt(left);
        line.y = ClampInt(top);
        top += line.height;
    }
}

void GTextLayout::BuildRuns(Line& line) const
{
    Element& element = line.elements.emplace_back();
    size_t hint = 0;
    int ascent = 0, descent = 0;
    const auto measureFont = [&ascent, &descent](const GFont* font) {
        ascent = std::max(ascent, font->GetAscent());
        descent = std::max(descent, font->GetLineHeight() - font->GetAscent());
    };
    const size_t end = line.start + line.length;
    size_t unit = line.start;
    size_t character = 0; // boundary index of unit
    while (unit < end) {
        const Segment* segment = SegmentAt(unit, hint);
        Run run = segment ? segment->style : Run();
        if (!segment)
            run.font = m_font;
        const size_t segmentEnd = segment ? std::min(segment->end, end) : end;
        run.start = unit;
        run.x = line.boundaries[character];
        size_t next = unit;
        const char32_t c = GNextCharacter(m_text.data(), end, next);
        if (run.image && IsObjectCharacter(c)) {
            // An embedded object stands for its one character.
            const GSize size = ObjectSize(run.image, segment->imageSize);
            run.font = nullptr;
            run.height = std::max(size.height, 0);
            ascent = std::max(ascent, run.height);
            unit = next;
            ++character;
        } else {
            run.image = nullptr;
            measureFont(run.font);
            run.height = run.font->GetLineHeight();
            unit = next;
            ++character;
            // Characters of the segment up to its end or its next object character.
            while (unit < segmentEnd) {
                size_t after = unit;
                const char32_t d = GNextCharacter(m_text.data(), end, after);
                if (segment && segment->style.image && IsObjectCharacter(d))
                    break;
                unit = after;
                ++character;
            }
        }
        run.length = unit - run.start;
        run.width = line.boundaries[character] - run.x;
        element.runs.push_back(run);
    }
    if (element.runs.empty()) {
        const Segment* segment = SegmentAt(line.start, hint);
        measureFont(segment && line.start < m_text.size() ? segment->style.font : m_font);
    }
    line.ascent = ascent;
    line.height = ascent + descent;
    for (Run& run : element.runs)
        run.y = run.IsObject() ? ascent - run.height : ascent - run.font->GetAscent();
    element.width = line.width;
    element.height = line.height;
}

GSize GTextLayout::Measure() const
{
    int width = 0;
    long long height = 0;
    for (const Line& line : m_lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    return GSize{width, static_cast<int>(std::min<long long>(height, INT_MAX))};
}

GColor GTextLayout::RunColor(const Run& run, GColor effect) const
{
    GColor color = effect;
    if (!m_singleColor && (run.attributes & kGTextColor) && Kept(kGTextColor)) {
        if (run.color.themeId) {
            const GPropertyValue* found = LookUpTheme(m_owner, run.color.themeId);
            if (found && found->kind == GPropertyValue::Int)
                color = static_cast<GColor>(found->number);
        } else {
            color = static_cast<GColor>(run.color.number);
        }
    }
    // A colour of alpha 0 is drawn opaque, as markup colours expect.
    return (color >> 24) == 0 ? color | 0xFF000000u : color;
}

void GTextLayout::DrawPass(GDrawContext& context, int dx, int dy, GColor color, bool shadow) const
{
    GTextFx& fx = context.GetTextFx();
    const GColor effect = color;
    const long long clipBottom = static_cast<long long>(context.GetClip().bottom) - context.GetOrigin().y;
    for (const Line& line : m_lines) {
        const long long lineTop = static_cast<long long>(line.y) + dy;
        if (lineTop > clipBottom)
            break; // lines only move down
        for (const Element& element : line.elements) {
            for (const Run& run : element.runs) {
                const int x = ClampInt(static_cast<long long>(line.x) + element.x + run.x + dx);
                const int y = ClampInt(lineTop + element.y + run.y);
                if (run.IsObject()) {
                    if (shadow)
                        continue;
                    context.PushEffect(GFx_Blit);
                    GBlitFx& blit = context.GetBlitFx();
                    if ((run.attributes & kGTextImageDestCombine) && Kept(kGTextImageDestCombine))
                        blit.destCombine = run.destCombine;
                    if ((run.attributes & kGTextImageFactorCombine) && Kept(kGTextImageFactorCombine))
                        blit.factorCombine = run.factorCombine;
                    if (run.width == run.image->GetWidth() && run.height == run.image->GetHeight())
                        context.Blit(x, y, run.image, kGBlitPlain, nullptr);
                    else
                        context.StretchBlit(x, y, run.width, run.height, run.image, kGBlitStretched, nullptr);
                    context.PopEffect(GFx_Blit);
                    continue;
                }
                fx.color = shadow ? effect : RunColor(run, effect);
                fx.font = run.font;
                context.DrawText(x, y, m_text.data() + run.start, run.length);
                if (run.underline && Kept(kGTextUnderline) && run.width > 0) {
                    const int baseline = ClampInt(lineTop + element.y + line.ascent + 1);
                    context.PushEffect(GFx_Fill);
                    context.GetFillFx().color = fx.color;
                    context.GetFillFx().combine = fx.combine;
                    context.FillRect(GRect{x, baseline, ClampInt(static_cast<long long>(x) + run.width - 1), baseline});
                    context.PopEffect(GFx_Fill);
                }
            }
        }
    }
}

void GTextLayout::Draw(GDrawContext& context, int a, int b, const GRect* clip) const
{
    const GRect saved = context.GetClip();
    const GPoint origin = context.GetOrigin();
    if (m_flags & kGTextClip)
        context.SetClip(m_rect.Offset(origin.x + a, origin.y + b), true);
    if (clip)
        context.SetClip(clip->Offset(origin.x, origin.y), true);
    context.PushEffect(GFx_Text);
    const GTextFx effect = context.GetTextFx();
    if (effect.outlineColor >> 24) {
        static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : kAround)
            DrawPass(context, a + d[0], b + d[1], effect.outlineColor, true);
    }
    if (effect.shadowColor >> 24)
        DrawPass(context, a + 1, b + 1, effect.shadowColor, true);
    DrawPass(context, a, b, (effect.color >> 24) == 0 ? effect.color | 0xFF000000u : effect.color, false);
    context.PopEffect(GFx_Text);
    context.SetClip(saved);
}

int GTextLayout::BoundaryX(const Line& line, size_t position) const
{
    size_t unit = line.start;
    const size_t end = line.start + line.length;
    for (size_t b = 0; b + 1 < line.boundaries.size(); ++b) {
        if (unit >= position)
            return line.boundaries[b];
        GNextCharacter(m_text.data(), end, unit);
    }
    return line.boundaries.back();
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

// ---- the owners' cache ----
bool GTextLayoutCache::Fresh(const GFont* font, const GRect& rect, uint32_t flags, bool formatted) const
{
    return m_layout && m_formatted == formatted && m_font == font && m_flags == flags && m_layout->GetRect() == rect &&
           (!formatted || m_generation == GPropertyGeneration());
}

void GTextLayoutCache::Remember(const GFont* font, uint32_t flags, bool formatted)
{
    m_font = font;
    m_flags = flags;
    m_formatted = formatted;
    m_generation = GPropertyGeneration();
    ++m_builds;
}

const GTextLayout& GTextLayoutCache::Get(const char16_t* text, size_t length, const GFont* font, const GRect& rect,
                                         uint32_t flags)
{
    if (!Fresh(font, rect, flags, false)) {
        m_layout = std::make_unique<GTextLayout>(text, length, font, rect, flags);
        Remember(font, flags, false);
    }
    return *m_layout;
}

const GTextLayout& GTextLayoutCache::Get(const GFormattedString* text, const GFont* font, const GRect& rect,
                                         uint32_t flags, const GCtrl* owner)
{
    if (!Fresh(font, rect, flags, true)) {
        m_layout = std::make_unique<GTextLayout>(text, font, rect, flags, owner);
        Remember(font, flags, true);
    }
    return *m_layout;
}
