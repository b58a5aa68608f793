// Text layout: segments of equal attributes from a formatted string, breaking, line elements and runs,
// alignment, measuring, drawing with the text effect, and hit-testing; the owners' layout cache.

#include <gfc/GTextLayout.h>

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <algorithm>
#include <climits>
#include <cstring>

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
        BuildSegments(text, owner);
    }
    Build();
}

GTextLayout::GTextLayout(const GTextLayout& other)
    : m_text(other.m_text), m_font(other.m_font), m_owner(other.m_owner), m_rect(other.m_rect), m_flags(other.m_flags),
      m_options(other.m_options), m_mask(other.m_mask), m_singleColor(other.m_singleColor),
      m_lineHeight(other.m_lineHeight), m_fontAscent(other.m_fontAscent), m_segments(other.m_segments),
      m_held(other.m_held), m_lines(other.m_lines), m_elements(other.m_elements), m_runs(other.m_runs),
      m_boundaryCapacity(other.m_boundaryCount), m_boundaryCount(other.m_boundaryCount), m_pairs(other.m_pairs)
{
    m_boundaries.reset(new int[m_boundaryCapacity ? m_boundaryCapacity : 1]);
    if (m_boundaryCount)
        std::memcpy(m_boundaries.get(), other.m_boundaries.get(), m_boundaryCount * sizeof(int));
    Bind();
}

GTextLayout& GTextLayout::operator=(const GTextLayout& other)
{
    if (this != &other) {
        GTextLayout copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void GTextLayout::BuildSegments(const GFormattedString* text, const GCtrl* owner)
{
    // One sweep over the ranges: the ranges are sorted by attribute and start and those of one attribute
    // never overlap, so a cursor per attribute the string sets finds the range over each segment; a segment
    // ends where any range starts or ends.
    static constexpr uint32_t kShaping[] = {kGTextFont,  kGTextColor,     kGTextUnderline,         kGTextImage,
                                            kGTextImageSize, kGTextImageDestCombine, kGTextImageFactorCombine};
    constexpr size_t kCount = sizeof kShaping / sizeof kShaping[0];
    using Range = GFormattedString::Run;
    const std::vector<Range>& ranges = text->GetRuns();
    const Range* const none = ranges.data() + ranges.size();
    const Range* cursor[kCount];
    const Range* last[kCount];
    for (size_t a = 0; a < kCount; ++a)
        cursor[a] = last[a] = none;
    for (const Range& range : ranges)
        for (size_t a = 0; a < kCount; ++a)
            if (range.property == kShaping[a]) {
                if (cursor[a] == none)
                    cursor[a] = &range;
                last[a] = &range + 1;
                break;
            }
    // The attributes the string sets, so the sweep visits only those.
    size_t present[kCount];
    size_t presentCount = 0;
    for (size_t a = 0; a < kCount; ++a)
        if (cursor[a] != none)
            present[presentCount++] = a;
    const long long n = static_cast<long long>(m_text.size());
    m_segments.reserve(ranges.size() + 1);
    const GFont* metricsFont = nullptr; // the font whose ascent and descent were read last
    int metricsAscent = 0, metricsDescent = 0;
    long long at = 0;
    while (at < n) {
        long long next = n;
        const Range* active[kCount] = {};
        for (size_t k = 0; k < presentCount; ++k) {
            const size_t a = present[k];
            while (cursor[a] != last[a] &&
                   (cursor[a]->property != kShaping[a] || static_cast<long long>(cursor[a]->last) < at))
                ++cursor[a];
            if (cursor[a] == last[a])
                continue;
            if (cursor[a]->first <= at) {
                active[a] = cursor[a];
                next = std::min(next, static_cast<long long>(cursor[a]->last) + 1);
            } else {
                next = std::min<long long>(next, cursor[a]->first);
            }
        }
        // Built in place: a record assembled on the stack and copied in costs more than all of its fields.
        static constexpr Segment kBlankSegment{};
        m_segments.push_back(kBlankSegment);
        Segment& segment = m_segments.back();
        Run& style = segment.style;
        GSize& imageSize = segment.imageSize;
        if (const Range* range = active[0]) {
            GObject* object = range->value.object;
            if (range->value.themeId) {
                const GPropertyValue* found = LookUpTheme(owner, range->value.themeId);
                object = found && found->kind == GPropertyValue::Object ? found->object : nullptr;
            }
            if (void* cast = object ? object->CastToClass(GFont::StaticType()->classId) : nullptr) {
                style.font = static_cast<GFont*>(cast);
                style.attributes |= kGTextFont;
                m_held.emplace_back(object);
            }
        }
        if (const Range* range = active[1]) {
            style.color = range->value;
            style.attributes |= kGTextColor;
        }
        if (const Range* range = active[2]) {
            style.underline = range->value.number != 0;
            style.attributes |= kGTextUnderline;
        }
        if (const Range* range = active[3]; range && range->value.object) {
            if (void* cast = range->value.object->CastToClass(GBitmap::StaticType()->classId)) {
                style.image = static_cast<GBitmap*>(cast);
                style.attributes |= kGTextImage;
                m_held.emplace_back(range->value.object);
            }
        }
        if (const Range* range = active[4]) {
            imageSize = range->value.size;
            style.attributes |= kGTextImageSize;
        }
        if (const Range* range = active[5]) {
            style.destCombine = range->value.combine;
            style.attributes |= kGTextImageDestCombine;
        }
        if (const Range* range = active[6]) {
            style.factorCombine = range->value.combine;
            style.attributes |= kGTextImageFactorCombine;
        }
        if (!style.font)
            style.font = m_font;
        segment.start = static_cast<size_t>(at);
        segment.end = static_cast<size_t>(next);
        at = next;
        // Neighbours of equal attributes make one segment.
        if (m_segments.size() > 1) {
            Segment& previous = m_segments[m_segments.size() - 2];
            const Run& p = previous.style;
            if (p.font == style.font && p.image == style.image && p.attributes == style.attributes &&
                p.color == style.color && p.underline == style.underline && p.destCombine == style.destCombine &&
                p.factorCombine == style.factorCombine && previous.imageSize == imageSize) {
                previous.end = segment.end;
                m_segments.pop_back();
                continue;
            }
        }
        if (style.font != metricsFont) {
            metricsFont = style.font;
            metricsAscent = metricsFont->GetAscent();
            metricsDescent = metricsFont->GetLineHeight() - metricsAscent;
        }
        segment.ascent = metricsAscent;
        segment.descent = metricsDescent;
    }
}

void GTextLayout::CopySource(const char16_t* text, size_t length)
{
    if (text)
        m_text.assign(text, length);
    // Lone halves become U+FFFD in place, so unit positions stay the source's. Most texts hold no
    // surrogate at all, which one branch-free pass tells (a few vector operations per eight units).
    uint16_t surrogates = 0;
    for (const char16_t c : m_text)
        surrogates |= static_cast<uint16_t>((c & 0xF800) == 0xD800);
    if (!surrogates)
        return;
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char16_t c = m_text[i];
        if (c < 0xD800 || c >= 0xE000)
            continue;
        if (c < 0xDC00 && i + 1 < m_text.size() && m_text[i + 1] >= 0xDC00 && m_text[i + 1] < 0xE000) {
            ++i;
            m_pairs = true;
        } else {
            m_text[i] = 0xFFFD;
        }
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

namespace {
// Blank records copied into the arrays before their fields are set: a copy of a constant is a few wide
// moves, where clearing each new record in place costs more than the rest of its line.
const GTextLayout::Line kBlankLine{};
const GTextLayout::Element kBlankElement{};
const GTextLayout::Run kBlankRun{};

// Advances from a font's table added up from the pen position w while the line has room (pen positions up to
// bound) and the characters are ones the table holds (neither spaces, controls nor surrogates); every new pen
// position is written to out. Answers the first character not taken. Eight at a time with one branch each:
// advances are never negative, so the pen positions only grow and the ones that fit come first. When canBreak,
// a character that does not fit ends the line before it right here, unless it starts the line (lineStart):
// onBreak(at, width, end) adds the line up to at, and the next one goes on from 0 with its first boundary
// written. The slots out may be written a little past the last one taken while at least as many characters
// follow, so they stay inside the boundary array and are written again later.
template <class OnBreak>
const char16_t* TakeFromTable(const int16_t* table, const char16_t* p, const char16_t* stop, int& w, int bound,
                              int*& out, const char16_t* lineStart, bool canBreak, OnBreak&& onBreak)
{
    long long pen = w;
    int* o = out;
    constexpr int kGroup = 8;
    while (stop - p >= kGroup) {
        int a[kGroup];
        int any = 0;
        for (int k = 0; k < kGroup; ++k) {
            a[k] = table[p[k]];
            any |= a[k];
        }
        if (any < 0)
            break; // a character the table does not hold: one at a time below
        long long sum = pen;
        int fit = 0;
        for (int k = 0; k < kGroup; ++k) {
            sum += a[k];
            o[k] = static_cast<int>(sum); // only the positions that fit are kept, and those are ints
            fit += sum <= bound;
        }
        if (sum <= bound) {
            pen = sum;
            o += kGroup;
            p += kGroup;
            continue;
        }
        // The line ends inside this group (once a line): take the ones that fit.
        if (fit)
            pen = o[fit - 1];
        o += fit;
        p += fit;
        if (!canBreak || p == lineStart)
            break;
        onBreak(p, static_cast<int>(pen), o);
        *o++ = 0;
        pen = 0;
        lineStart = p;
    }
    while (p != stop) {
        const int advance = table[*p];
        if (advance < 0)
            break;
        if (pen + advance > bound) {
            if (!canBreak || p == lineStart)
                break;
            onBreak(p, static_cast<int>(pen), o);
            *o++ = 0;
            pen = 0;
            lineStart = p;
            continue;
        }
        pen += advance;
        *o++ = static_cast<int>(pen);
        ++p;
    }
    w = static_cast<int>(pen);
    out = o;
    return p;
}
} // namespace

// A line over [first, end) with its boundaries, which are final when it is added (a break only moves those after
// them); the boundary array never moves, so the line points at them at once.
inline GTextLayout::Line& GTextLayout::PushLine(size_t first, size_t end, int width, size_t boundaryFirst,
                                                size_t boundaryCount)
{
    m_lines.push_back(kBlankLine);
    Line& line = m_lines.back();
    line.start = first;
    line.length = end - first;
    line.width = width;
    line.boundaries.Place(boundaryFirst, boundaryCount);
    line.boundaries.Bind(m_boundaries.get());
    return line;
}

// The line's one element: the runs from firstRun on, as wide and high as the line.
inline void GTextLayout::AddElement(Line& line, size_t firstRun)
{
    const size_t index = m_elements.size();
    m_elements.push_back(kBlankElement);
    Element& element = m_elements.back();
    element.runs.Place(firstRun, m_runs.size() - firstRun);
    element.runs.Bind(m_runs.data());
    element.width = line.width;
    element.height = line.height;
    line.elements.Place(index, 1);
    line.elements.m_data = &element;
}

void GTextLayout::Build()
{
    m_lines.clear();
    m_elements.clear();
    m_runs.clear();
    m_boundaryCount = 0;
    m_lineHeight = m_font->GetLineHeight();
    const bool wrap = (m_flags & kGTextWrap) && !(m_flags & kGTextOneLine);
    const long long limit = RectWidth(m_rect);
    const char16_t* text = m_text.data();
    const size_t n = m_text.size();
    // One boundary per character and one per line, at most 2n + 1: allocated once, never grown.
    if (m_boundaryCapacity < 2 * n + 2) {
        m_boundaryCapacity = 2 * n + 2;
        m_boundaries.reset(new int[m_boundaryCapacity]);
    }
    int* const boundaries = m_boundaries.get();
    size_t count = 0;
    m_lines.reserve(n / 16 + 1);
    // Where each unit is one character and no segment holds an object, a line's runs and element are made as
    // the line is added; otherwise by BuildRuns once every line is known.
    bool objects = false;
    for (const Segment& s : m_segments)
        objects = objects || s.style.image;
    const bool characterLines = !m_pairs && !objects;
    m_elements.reserve(n / 16 + 1);
    m_runs.reserve(n / 16 + 1 + m_segments.size());
    const Element* const elements = m_elements.data();
    const Run* const runs = m_runs.data();
    m_fontAscent = m_font->GetAscent();
    const int fontAscent = m_fontAscent;
    const int fontDescent = m_lineHeight - fontAscent;
    const Segment* runSegment = m_segments.data();

    // The segment over the current unit: its font (and the font's table of advances) or its object width.
    size_t segment = 0;
    size_t segmentEnd = m_segments.empty() ? n : 0;
    const GFont* font = m_font;
    const int16_t* table = font->GetAdvanceTable();
    int objectWidth = -1; // the segment's object width when its characters are embedded objects

    size_t start = 0;
    size_t i = 0;
    long long width = 0;
    size_t lineFirst = 0;  // the line's first boundary in m_boundaries
    size_t afterSpace = 0; // unit after the line's last space, 0 for none
    size_t boundaryAfterSpace = 0;
    boundaries[count++] = 0;
    const auto addLine = [&](size_t first, size_t end, int lineWidth, size_t boundaryFirst, size_t boundaryCount) {
        if (characterLines)
            AddCharacterLine(first, end, lineWidth, boundaryFirst, boundaryCount, runSegment);
        else
            PushLine(first, end, lineWidth, boundaryFirst, boundaryCount);
    };
    // Kept in int below the largest advance's distance from INT_MAX; the slow path saturates.
    const int fits = static_cast<int>(std::min<long long>(wrap ? limit : INT_MAX, INT_MAX - 32768));
    while (i < n) {
        const char16_t unit = text[i];
        if (unit == u'\n') {
            const size_t end = i > start && text[i - 1] == u'\r' ? i - 1 : i;
            if (end < i)
                --count;
            const int lineWidth = boundaries[count - 1];
            addLine(start, end, lineWidth, lineFirst, count - lineFirst);
            start = ++i;
            width = 0;
            lineFirst = count;
            boundaries[count++] = 0;
            afterSpace = 0;
            continue;
        }
        while (i >= segmentEnd) {
            const Segment& s = m_segments[segment++];
            segmentEnd = s.end;
            if (s.style.font != font) {
                font = s.style.font;
                table = font->GetAdvanceTable();
            }
            objectWidth = s.style.image ? ObjectSize(s.style.image, s.imageSize).width : -1;
        }
        if (objectWidth < 0 && table) {
            // The common case, without a call per character: characters of the font's table that are not
            // spaces, controls or surrogates, while the line still fits. A character that does not fit ends
            // the line before it right here when nothing else decides the break: a wrap width inside the int
            // range the sums are kept in, something on the line already, and no space on it to break after.
            const char16_t* p = text + i;
            const char16_t* const stop = text + std::min(segmentEnd, n);
            int w = static_cast<int>(std::min<long long>(width, INT_MAX));
            int* out = boundaries + count;
            const bool breakHere = wrap && limit == fits;
            bool broke = false;
            p = TakeFromTable(table, p, stop, w, fits, out, text + start, breakHere && !(afterSpace > start),
                              [&](const char16_t* at, int lineWidth, int* lineEnd) {
                                  const size_t end = static_cast<size_t>(at - text);
                                  count = static_cast<size_t>(lineEnd - boundaries);
                                  addLine(start, end, lineWidth, lineFirst, count - lineFirst);
                                  lineFirst = count;
                                  start = end;
                                  afterSpace = 0;
                                  broke = true;
                              });
            const size_t j = static_cast<size_t>(p - text);
            count = static_cast<size_t>(out - boundaries);
            if (j > i || broke)
                width = w;
            if (j > i) {
                i = j;
                continue;
            }
        }
        size_t next = i + 1;
        char32_t c = unit;
        if (unit >= 0xD800 && unit < 0xE000) {
            next = i;
            c = GNextCharacter(text, n, next);
        }
        int advance;
        if (objectWidth >= 0 && c != U'\r')
            advance = objectWidth;
        else if (!(table && c < 0x10000 && (advance = table[c]) >= 0))
            advance = font->GetAdvance(c);
        if (wrap && i > start && c != U' ' && width + advance > limit) {
            // Break after the last space that fits, else before this character: the line keeps the
            // boundaries up to the break, the next starts at 0 with the rest moved left.
            const size_t end = afterSpace > start ? afterSpace : i;
            const size_t kept = lineFirst + (afterSpace > start ? boundaryAfterSpace : count - 1 - lineFirst);
            const int shift = boundaries[kept];
            for (size_t b = count; b > kept + 1; --b)
                boundaries[b] = boundaries[b - 1] - shift;
            ++count;
            boundaries[kept + 1] = 0;
            addLine(start, end, shift, lineFirst, kept + 1 - lineFirst);
            lineFirst = kept + 1;
            start = end;
            width -= shift;
            afterSpace = 0;
            continue;
        }
        width = std::min<long long>(width + advance, INT_MAX);
        boundaries[count++] = static_cast<int>(width);
        i = next;
        if (c == U' ') {
            afterSpace = i;
            boundaryAfterSpace = count - 1 - lineFirst;
        }
    }
    addLine(start, n, static_cast<int>(width), lineFirst, count - lineFirst);
    m_boundaryCount = count;

    if (!characterLines) {
        m_elements.reserve(m_lines.size());
        m_runs.reserve(m_lines.size() + m_segments.size());
        size_t hint = 0; // lines come in order, so the segment search goes on from the last line's
        for (Line& line : m_lines)
            BuildRuns(line, fontAscent, fontDescent, hint);
    }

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
    // Elements and runs were pointed at as they were made; only an array that moved since needs it again.
    if (m_elements.data() != elements || m_runs.data() != runs)
        Bind();
}

void GTextLayout::Bind()
{
    for (Element& element : m_elements)
        element.runs.Bind(m_runs.data());
    for (Line& line : m_lines) {
        line.boundaries.Bind(m_boundaries.get());
        line.elements.Bind(m_elements.data());
    }
}

// The runs of a line when each unit is one character and no segment holds an embedded object: a run per
// segment over the line, as BuildRuns makes them, without a search or a decoding per run. Made as the line is
// added, from the segment cursor that follows the line starts.
void GTextLayout::AddCharacterLine(size_t first, size_t end, int width, size_t boundaryFirst, size_t boundaryCount,
                                   const Segment*& segment)
{
    Line& line = PushLine(first, end, width, boundaryFirst, boundaryCount);
    const int fontAscent = m_fontAscent, fontDescent = m_lineHeight - m_fontAscent;
    const size_t firstRun = m_runs.size();
    const int* const bounds = line.boundaries.data();
    int ascent = fontAscent, descent = fontDescent;
    if (m_segments.empty()) {
        if (line.length) {
            m_runs.push_back(kBlankRun);
            Run& run = m_runs.back();
            run.font = m_font;
            run.start = line.start;
            run.length = line.length;
            run.width = bounds[line.length];
            run.height = fontAscent + fontDescent;
        }
    } else {
        // The segment holding the line's start (the last one past the text's end).
        const Segment* const lastSegment = m_segments.data() + m_segments.size() - 1;
        while (segment != lastSegment && segment->end <= line.start)
            ++segment;
        if (line.length) {
            // The line's ascent and descent over the segments it crosses (they cover the text without a gap),
            // so that every run is placed once.
            ascent = segment->ascent;
            descent = segment->descent;
            for (const Segment* s = segment; s->end < end;) {
                ++s;
                ascent = std::max(ascent, s->ascent);
                descent = std::max(descent, s->descent);
            }
            for (size_t unit = line.start;;) {
                const size_t stop = std::min(segment->end, end);
                m_runs.push_back(segment->style);
                Run& run = m_runs.back();
                run.start = unit;
                run.length = stop - unit;
                run.x = bounds[unit - line.start];
                run.width = bounds[stop - line.start] - run.x;
                run.height = segment->ascent + segment->descent;
                run.y = ascent - segment->ascent;
                unit = stop;
                if (unit == end)
                    break;
                ++segment;
            }
        } else if (line.start < m_text.size()) {
            ascent = segment->ascent;
            descent = segment->descent;
        }
    }
    line.ascent = ascent;
    line.height = ascent + descent;
    AddElement(line, firstRun);
}

void GTextLayout::BuildRuns(Line& line, int fontAscent, int fontDescent, size_t& hint)
{
    const size_t firstRun = m_runs.size();
    const int* const bounds = line.boundaries.data();
    int ascent = 0, descent = 0;
    const size_t end = line.start + line.length;
    size_t unit = line.start;
    size_t character = 0; // boundary index of unit
    while (unit < end) {
        const Segment* segment = SegmentAt(unit, hint);
        m_runs.push_back(segment ? segment->style : kBlankRun);
        Run& run = m_runs.back();
        if (!segment)
            run.font = m_font;
        const size_t segmentEnd = segment ? std::min(segment->end, end) : end;
        run.start = unit;
        run.x = bounds[character];
        size_t next = unit;
        if (run.image && IsObjectCharacter(GNextCharacter(m_text.data(), end, next))) {
            // An embedded object stands for its one character.
            const GSize size = ObjectSize(run.image, segment->imageSize);
            run.font = nullptr;
            run.height = std::max(size.height, 0);
            ascent = std::max(ascent, run.height);
            unit = next;
            ++character;
        } else {
            run.image = nullptr;
            const int runAscent = segment ? segment->ascent : fontAscent;
            const int runDescent = segment ? segment->descent : fontDescent;
            ascent = std::max(ascent, runAscent);
            descent = std::max(descent, runDescent);
            run.height = runAscent + runDescent;
            run.y = runAscent; // the font's ascent until the line's is known
            if (!m_pairs && !(segment && segment->style.image)) {
                // One unit per character: the run reaches the segment's end.
                character += segmentEnd - unit;
                unit = segmentEnd;
            } else {
                if (next == unit) // not decoded above
                    GNextCharacter(m_text.data(), end, next);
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
        }
        run.length = unit - run.start;
        run.width = bounds[character] - run.x;
    }
    if (m_runs.size() == firstRun) {
        const Segment* segment = SegmentAt(line.start, hint);
        if (segment && line.start < m_text.size()) {
            ascent = segment->ascent;
            descent = segment->descent;
        } else {
            ascent = fontAscent;
            descent = fontDescent;
        }
    }
    line.ascent = ascent;
    line.height = ascent + descent;
    for (size_t r = firstRun; r < m_runs.size(); ++r) {
        Run& run = m_runs[r];
        run.y = run.IsObject() ? ascent - run.height : ascent - run.y;
    }
    AddElement(line, firstRun);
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
