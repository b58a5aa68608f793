// Text layout: segments of equal attributes from a formatted string, breaking, line elements and runs,
// alignment, measuring, drawing with the text effect, and hit-testing; the owners' layout cache.

#include <gfc/GTextLayout.h>

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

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

// The same place in a copy of an array: a pointer into from's array made a pointer into to's.
template <class T, class U>
T* Rebase(T* pointer, const U* from, U* to)
{
    return reinterpret_cast<T*>(reinterpret_cast<const std::byte*>(to) +
                                (reinterpret_cast<const std::byte*>(pointer) - reinterpret_cast<const std::byte*>(from)));
}

} // namespace

GTextLayout::Store& GTextLayout::Store::operator=(Store&& other) noexcept
{
    if (this != &other) {
        block = std::move(other.block);
        lineBlock = std::move(other.lineBlock);
        runBlock = std::move(other.runBlock);
        lines = std::exchange(other.lines, nullptr);
        elements = std::exchange(other.elements, nullptr);
        runs = std::exchange(other.runs, nullptr);
        segments = std::exchange(other.segments, nullptr);
        boundaries = std::exchange(other.boundaries, nullptr);
        lineCount = std::exchange(other.lineCount, 0);
        elementCount = std::exchange(other.elementCount, 0);
        runCount = std::exchange(other.runCount, 0);
        segmentCount = std::exchange(other.segmentCount, 0);
        boundaryCount = std::exchange(other.boundaryCount, 0);
        lineCapacity = std::exchange(other.lineCapacity, 0);
        runCapacity = std::exchange(other.runCapacity, 0);
        segmentCapacity = std::exchange(other.segmentCapacity, 0);
        boundaryCapacity = std::exchange(other.boundaryCapacity, 0);
        segmentObjects = std::exchange(other.segmentObjects, false);
        segmentFont = std::exchange(other.segmentFont, nullptr);
    }
    return *this;
}

void GTextLayout::Store::Allocate(size_t lineRoom, size_t runRoom, size_t segmentRoom, size_t boundaryRoom)
{
    // Lines, elements, runs and segments first: each size is a multiple of 8, so every array is aligned for its
    // records.
    static_assert(sizeof(Line) % alignof(Line) == 0 && sizeof(Element) % alignof(Run) == 0 &&
                  sizeof(Run) % alignof(Segment) == 0 && sizeof(Segment) % alignof(int) == 0 &&
                  alignof(Line) >= alignof(Element));
    // Copies and moved blocks take the records over byte by byte.
    static_assert(std::is_trivially_copyable_v<Line> && std::is_trivially_copyable_v<Element> &&
                  std::is_trivially_copyable_v<Run> && std::is_trivially_copyable_v<Segment>);
    const size_t lineBytes = lineRoom * sizeof(Line);
    const size_t elementBytes = lineRoom * sizeof(Element);
    const size_t runBytes = runRoom * sizeof(Run);
    const size_t segmentBytes = segmentRoom * sizeof(Segment);
    block.reset(new std::byte[lineBytes + elementBytes + runBytes + segmentBytes + boundaryRoom * sizeof(int)]);
    lineBlock.reset();
    runBlock.reset();
    lines = reinterpret_cast<Line*>(block.get());
    elements = reinterpret_cast<Element*>(block.get() + lineBytes);
    runs = reinterpret_cast<Run*>(block.get() + lineBytes + elementBytes);
    segments = reinterpret_cast<Segment*>(block.get() + lineBytes + elementBytes + runBytes);
    boundaries = reinterpret_cast<int*>(block.get() + lineBytes + elementBytes + runBytes + segmentBytes);
    lineCount = elementCount = runCount = segmentCount = boundaryCount = 0;
    segmentObjects = false;
    segmentFont = nullptr;
    lineCapacity = lineRoom;
    runCapacity = runRoom;
    segmentCapacity = segmentRoom;
    boundaryCapacity = boundaryRoom;
}

void GTextLayout::Store::GrowLines()
{
    const size_t room = std::max<size_t>(2 * lineCapacity, 8);
    std::unique_ptr<std::byte[]> fresh(new std::byte[room * (sizeof(Line) + sizeof(Element))]);
    Line* const movedLines = reinterpret_cast<Line*>(fresh.get());
    Element* const movedElements = reinterpret_cast<Element*>(fresh.get() + room * sizeof(Line));
    if (lineCount)
        std::memcpy(static_cast<void*>(movedLines), lines, lineCount * sizeof(Line));
    if (elementCount)
        std::memcpy(static_cast<void*>(movedElements), elements, elementCount * sizeof(Element));
    for (size_t i = 0; i < elementCount; ++i)
        movedLines[i].elements.m_data = movedElements + i;
    lineBlock = std::move(fresh);
    lines = movedLines;
    elements = movedElements;
    lineCapacity = room;
}

void GTextLayout::Store::GrowRuns(size_t more)
{
    const size_t room = std::max<size_t>({2 * runCapacity, runCount + more, 8});
    std::unique_ptr<std::byte[]> fresh(new std::byte[room * sizeof(Run)]);
    Run* const moved = reinterpret_cast<Run*>(fresh.get());
    if (runCount)
        std::memcpy(static_cast<void*>(moved), runs, runCount * sizeof(Run));
    for (size_t i = 0; i < elementCount; ++i)
        elements[i].runs.m_data = Rebase(elements[i].runs.m_data, runs, moved);
    runBlock = std::move(fresh);
    runs = moved;
    runCapacity = room;
}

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
      m_options(other.m_options), m_mask(other.m_mask), m_singleColor(other.m_singleColor), m_pairs(other.m_pairs),
      m_surrogatesChecked(other.m_surrogatesChecked),
      m_lineHeight(other.m_lineHeight), m_held(other.m_held)
{
    // The records as they are, and every pointer among them (and at the segments' styles) made one into the copy.
    const Store& from = other.m_store;
    Store& to = m_store;
    to.Allocate(from.lineCount, from.runCount, from.segmentCount, from.boundaryCount);
    to.lineCount = to.elementCount = from.lineCount;
    to.runCount = from.runCount;
    to.segmentCount = from.segmentCount;
    to.segmentObjects = from.segmentObjects;
    to.segmentFont = from.segmentFont;
    to.boundaryCount = from.boundaryCount;
    if (from.segmentCount)
        std::memcpy(static_cast<void*>(to.segments), from.segments, from.segmentCount * sizeof(Segment));
    if (from.lineCount) {
        std::memcpy(static_cast<void*>(to.lines), from.lines, from.lineCount * sizeof(Line));
        std::memcpy(static_cast<void*>(to.elements), from.elements, from.lineCount * sizeof(Element));
    }
    if (from.runCount)
        std::memcpy(static_cast<void*>(to.runs), from.runs, from.runCount * sizeof(Run));
    if (from.boundaryCount)
        std::memcpy(to.boundaries, from.boundaries, from.boundaryCount * sizeof(int));
    for (size_t i = 0; i < to.lineCount; ++i) {
        Line& line = to.lines[i];
        line.boundaries.m_data = Rebase(line.boundaries.m_data, from.boundaries, to.boundaries);
        line.elements.m_data = to.elements + i;
        to.elements[i].runs.m_data = Rebase(to.elements[i].runs.m_data, from.runs, to.runs);
    }
    for (size_t r = 0; r < to.runCount; ++r)
        if (const RunStyle* style = to.runs[r].style)
            to.runs[r].style = Rebase(style, from.segments, to.segments);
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
    // The ranges of one property follow each other: each block of them is looked up once.
    for (const Range* range = ranges.data(); range != none;) {
        const uint32_t property = range->property;
        const Range* block = range + 1;
        while (block != none && block->property == property)
            ++block;
        for (size_t a = 0; a < kCount; ++a)
            if (property == kShaping[a]) {
                if (cursor[a] == none)
                    cursor[a] = range;
                last[a] = block;
                break;
            }
        range = block;
    }
    // The attributes the string sets, so the sweep visits only those.
    size_t present[kCount];
    size_t presentCount = 0;
    for (size_t a = 0; a < kCount; ++a)
        if (cursor[a] != none)
            present[presentCount++] = a;
    const long long n = static_cast<long long>(m_text.size());
    // Every range starts or ends a segment at most once each, so the segments are at most one more than twice the
    // ranges: the store's block holds that many, and its lines, runs and boundaries.
    AllocateStore(2 * ranges.size() + 1);
    Segment* const segments = m_store.segments;
    size_t count = 0;
    static constexpr Segment kBlankSegment{};
    if (presentCount == 1 && present[0] != 0 && present[0] != 3) {
        // One attribute that names no object (a colour per speaker, say): the segments are its ranges and the
        // gaps between them, all in the layout's font; a range joins the one before it when their values match
        // (a gap sets nothing, so it never matches a range, and two gaps never meet).
        const size_t a = present[0];
        const uint32_t property = kShaping[a];
        const Range* c = cursor[a];
        const Range* const end = last[a];
        // What every segment starts as: the layout's font and its metrics, no attribute.
        Segment blank = kBlankSegment;
        blank.font = m_font;
        blank.ascent = m_font->GetAscent();
        blank.descent = m_font->GetLineHeight() - blank.ascent;
        const auto addGap = [&](long long from, long long to) {
            Segment& gap = segments[count++];
            gap = blank;
            gap.start = static_cast<size_t>(from);
            gap.end = static_cast<size_t>(to);
        };
        // Range by range, the attribute fixed (so its value is compared and stored without a test of which it
        // is): the gap before each, then the range itself, or the range's end moved on when it matches the one
        // just before it.
        const auto sweep = [&](auto attribute) {
            constexpr size_t kAttribute = decltype(attribute)::value;
            bool afterRange = false; // the last segment is a range's
            long long at = 0;
            for (; c != end && at < n; ++c) {
                if (c->property != property || static_cast<long long>(c->last) < at)
                    continue;
                if (c->first > at) {
                    const long long gapEnd = std::min<long long>(n, c->first);
                    addGap(at, gapEnd);
                    afterRange = false;
                    at = gapEnd;
                    if (at == n || static_cast<long long>(c->last) < at)
                        continue;
                }
                const long long next = std::min<long long>(n, static_cast<long long>(c->last) + 1);
                const GTextValue& value = c->value;
                if (afterRange) {
                    Segment& previous = segments[count - 1];
                    bool same;
                    if constexpr (kAttribute == 1)
                        same = previous.style.color == value;
                    else if constexpr (kAttribute == 2)
                        same = previous.style.underline == (value.number != 0);
                    else if constexpr (kAttribute == 4)
                        same = previous.imageSize == value.size;
                    else if constexpr (kAttribute == 5)
                        same = previous.style.destCombine == value.combine;
                    else
                        same = previous.style.factorCombine == value.combine;
                    if (same) {
                        previous.end = static_cast<size_t>(next);
                        at = next;
                        continue;
                    }
                }
                Segment& segment = segments[count++];
                segment = blank;
                segment.start = static_cast<size_t>(at);
                segment.end = static_cast<size_t>(next);
                RunStyle& style = segment.style;
                style.attributes = property;
                if constexpr (kAttribute == 1)
                    style.color = value;
                else if constexpr (kAttribute == 2)
                    style.underline = value.number != 0;
                else if constexpr (kAttribute == 4)
                    segment.imageSize = value.size;
                else if constexpr (kAttribute == 5)
                    style.destCombine = value.combine;
                else
                    style.factorCombine = value.combine;
                afterRange = true;
                at = next;
            }
            if (at < n)
                addGap(at, n);
        };
        switch (a) {
        case 1:
            sweep(std::integral_constant<size_t, 1>{});
            break;
        case 2:
            sweep(std::integral_constant<size_t, 2>{});
            break;
        case 4:
            sweep(std::integral_constant<size_t, 4>{});
            break;
        case 5:
            sweep(std::integral_constant<size_t, 5>{});
            break;
        default:
            sweep(std::integral_constant<size_t, 6>{});
            break;
        }
        m_store.segmentCount = count;
        m_store.segmentFont = count ? m_font : nullptr;
        return;
    }
    const GFont* metricsFont = nullptr; // the font whose ascent and descent were read last
    int metricsAscent = 0, metricsDescent = 0;
    bool objects = false, oneFont = true;
    long long at = 0;
    while (at < n) {
        // Written after the last segment, and kept there only when it does not join it.
        Segment& segment = segments[count];
        segment = kBlankSegment;
        RunStyle& style = segment.style;
        // Each attribute's range over at, if any, sets its field; the segment ends where one of them ends or
        // the next one starts.
        long long next = n;
        for (size_t k = 0; k < presentCount; ++k) {
            const size_t a = present[k];
            const Range*& c = cursor[a];
            while (c != last[a] && (c->property != kShaping[a] || static_cast<long long>(c->last) < at))
                ++c;
            if (c == last[a])
                continue;
            if (c->first > at) {
                next = std::min<long long>(next, c->first);
                continue;
            }
            next = std::min(next, static_cast<long long>(c->last) + 1);
            const GTextValue& value = c->value;
            switch (a) {
            case 0: {
                GObject* object = value.object;
                if (value.themeId) {
                    const GPropertyValue* found = LookUpTheme(owner, value.themeId);
                    object = found && found->kind == GPropertyValue::Object ? found->object : nullptr;
                }
                if (void* cast = object ? object->CastToClass(GFont::StaticType()->classId) : nullptr) {
                    segment.font = static_cast<GFont*>(cast);
                    style.attributes |= kGTextFont;
                    m_held.emplace_back(object);
                }
                break;
            }
            case 1:
                style.color = value;
                style.attributes |= kGTextColor;
                break;
            case 2:
                style.underline = value.number != 0;
                style.attributes |= kGTextUnderline;
                break;
            case 3:
                if (void* cast = value.object ? value.object->CastToClass(GBitmap::StaticType()->classId) : nullptr) {
                    segment.image = static_cast<GBitmap*>(cast);
                    style.attributes |= kGTextImage;
                    m_held.emplace_back(value.object);
                }
                break;
            case 4:
                segment.imageSize = value.size;
                style.attributes |= kGTextImageSize;
                break;
            case 5:
                style.destCombine = value.combine;
                style.attributes |= kGTextImageDestCombine;
                break;
            default:
                style.factorCombine = value.combine;
                style.attributes |= kGTextImageFactorCombine;
                break;
            }
        }
        const GSize& imageSize = segment.imageSize;
        if (!segment.font)
            segment.font = m_font;
        segment.start = static_cast<size_t>(at);
        segment.end = static_cast<size_t>(next);
        at = next;
        // Neighbours of equal attributes make one segment.
        if (count > 0) {
            Segment& previous = segments[count - 1];
            const RunStyle& p = previous.style;
            if (previous.font == segment.font && previous.image == segment.image && p.attributes == style.attributes &&
                p.color == style.color && p.underline == style.underline && p.destCombine == style.destCombine &&
                p.factorCombine == style.factorCombine && previous.imageSize == imageSize) {
                previous.end = segment.end;
                continue;
            }
        }
        if (segment.font != metricsFont) {
            metricsFont = segment.font;
            metricsAscent = metricsFont->GetAscent();
            metricsDescent = metricsFont->GetLineHeight() - metricsAscent;
        }
        segment.ascent = metricsAscent;
        segment.descent = metricsDescent;
        objects = objects || segment.image;
        oneFont = oneFont && segment.font == segments[0].font;
        ++count;
    }
    m_store.segmentCount = count;
    m_store.segmentObjects = objects;
    m_store.segmentFont = count && oneFont && !objects ? segments[0].font : nullptr;
}

void GTextLayout::AllocateStore(size_t segmentRoom)
{
    // Lines and runs get room for a line per 16 units, and more when they need it; one boundary per unit and one
    // per line, at most 2n + 1, never grown. Segments already there (a copy's block is only as large as what it
    // copied) move into the new block; the lines and runs are built again anyway.
    const size_t n = m_text.size();
    const Store& from = m_store;
    const size_t room = std::max(segmentRoom, from.segmentCount);
    Store to;
    to.Allocate(n / 16 + 4, n / 16 + 4 + room, room, 2 * n + 2);
    if (from.segmentCount)
        std::memcpy(static_cast<void*>(to.segments), from.segments, from.segmentCount * sizeof(Segment));
    to.segmentCount = from.segmentCount;
    to.segmentObjects = from.segmentObjects;
    to.segmentFont = from.segmentFont;
    m_store = std::move(to);
}

void GTextLayout::CopySource(const char16_t* text, size_t length)
{
    if (text)
        m_text.assign(text, length);
}

// Lone halves become U+FFFD in place, so unit positions stay the source's; pairs are noted. Done the first time
// lines are built and meet a surrogate: most texts hold none, and every one is met there (no font's table of
// advances holds a surrogate).
void GTextLayout::CheckSurrogates()
{
    m_surrogatesChecked = true;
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
    const GTextSpan<Segment> segments = Segments();
    if (segments.empty())
        return nullptr;
    if (hint >= segments.size() || segments[hint].start > unit)
        hint = 0;
    while (hint + 1 < segments.size() && segments[hint].end <= unit)
        ++hint;
    return &segments[hint];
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
// Advances from a font's table added up from the pen position w while the line has room (pen positions up to
// bound) and the characters are ones the table holds (neither spaces, controls nor surrogates) before stop;
// every new pen position is written to out. Answers the first character not taken. Eight at a time with one
// branch each while eight units follow before stop, then one at a time: advances are never negative, so the
// pen positions only grow and the ones that fit come first. When canBreak, a character that does not fit
// ends the line before it right here, unless it starts the line (lineStart): onLine(at, width, end, false) adds
// the line up to at, and the next one goes on from 0 with its first boundary written. When feeds, a line feed
// (never after a CR here, as a CR is not taken) ends the line too: onLine(at, width, end, true), and the next
// line starts after it. The slots out may be written a little past the last one taken while at least as many
// units follow, so they stay inside the boundary array (at most two per unit) and are written again later.
// The pointer as one the compiler knows nothing about, so what it points at is loaded again where it is read.
template <class T>
inline void Opaque(T*& pointer)
{
#if defined(__GNUC__)
    asm("" : "+r"(pointer));
#else
    (void)pointer;
#endif
}

template <bool kNarrow, class OnLine>
const char16_t* TakeFromTable(const int16_t* table, const char16_t* p, const char16_t* stop,
                              const char16_t* textEnd, int& w, int bound, int*& out, const char16_t* lineStart,
                              bool canBreak, bool feeds, OnLine&& onLine)
{
    long long pen = w;
    int* o = out;
    constexpr int kGroup = 8;
    // A line ends at p: the next starts at 0, after the line feed when feed. Inlined at every use, with the line's
    // own writes (onLine), so that the pen, the text and boundary pointers stay in registers rather than on the
    // stack, where each group would store and load them again.
    const auto endLine = [&](bool feed) __attribute__((always_inline)) {
        onLine(p, static_cast<int>(pen), o, feed);
        *o++ = 0;
        pen = 0;
        p += feed;
        lineStart = p;
    };
    // Sums in 32 unsigned bits: the pen (at most INT_MAX) and eight advances never wrap, and the positions that
    // fit are ints. Groups start up to eight units before stop and the text's end (none for a bound below 0).
    const uint32_t most = static_cast<uint32_t>(bound);
    const char16_t* const groupEnd = bound < 0 ? p : std::min(stop, textEnd);
    // Past the last start of a whole group (p when none fits), so the loop's test is one comparison.
    const char16_t* const groupStop = groupEnd - p >= kGroup ? groupEnd - (kGroup - 1) : p;
    while (p < groupStop) {
        uint32_t* u = reinterpret_cast<uint32_t*>(o);
        int take = kGroup;
        // Each advance as 32 bits added to a 64-bit sum: one the table does not hold (negative) adds about 2^32,
        // so a sum past 32 bits tells one is there without a test per character, and the low 32 bits are the
        // positions up to it. Narrow (a bound below 65535): one the table does not hold counts 65535, so it
        // never fits and the positions never fall; the search for the ones that fit stops at it too.
        uint64_t all = static_cast<uint64_t>(pen);
        for (int k = 0; k < kGroup; ++k) {
            if constexpr (kNarrow)
                all += static_cast<uint16_t>(table[p[k]]);
            else
                all += static_cast<uint32_t>(static_cast<int>(table[p[k]]));
            u[k] = static_cast<uint32_t>(all);
        }
        // The common case in one test: every advance held (the sum within 32 bits) and the group fits.
        if (all <= most) [[likely]] {
            pen = static_cast<long long>(all);
            o += kGroup;
            p += kGroup;
            continue;
        }
        // From here on the group's positions are read again from memory: otherwise the compiler keeps some of
        // them in registers for these rare paths, at a cost in every group.
        Opaque(u);
        uint32_t sum = static_cast<uint32_t>(all);
        if (!kNarrow && (all >> 32)) [[unlikely]] {
            // The characters before the first the table does not hold.
            const char16_t* held = p;
            while (table[*held] >= 0)
                ++held;
            take = static_cast<int>(held - p);
            if (take == 0) {
                if (feeds && *p == u'\n') {
                    endLine(true);
                    continue;
                }
                break;
            }
            // The rest count 0 for the search of the ones that fit below, which is all that reads them.
            sum = u[take - 1];
            if (sum > most)
                for (int k = take; k < kGroup; ++k)
                    u[k] = sum;
        }
        if (!kNarrow && sum <= most) {
            pen = sum;
            o += take;
            p += take;
            if (take < kGroup) {
                if (feeds && *p == u'\n') {
                    endLine(true);
                    continue;
                }
                break;
            }
            continue;
        }
        // The line ends inside this group (once a line): take the ones that fit, the first positions up to
        // bound (the positions never fall), found in three steps. Branches rather than arithmetic on the
        // positions just stored: the next line starts from the count, and characters of one width give the same
        // count line after line, so it is predicted instead of waiting on the positions.
        size_t fit;
        if (u[3] <= most) {
            if (u[5] <= most)
                fit = u[6] <= most ? 7 : 6;
            else
                fit = u[4] <= most ? 5 : 4;
        } else if (u[1] <= most) {
            fit = u[2] <= most ? 3 : 2;
        } else {
            fit = u[0] <= most ? 1 : 0;
        }
        if (fit)
            pen = u[fit - 1];
        o += fit;
        p += fit;
        if (kNarrow && table[*p] < 0) {
            if (feeds && *p == u'\n') {
                endLine(true);
                continue;
            }
            break;
        }
        if (!canBreak || p == lineStart)
            break;
        endLine(false);
    }
    while (p != stop) {
        const int advance = table[*p];
        if (advance < 0) {
            if (feeds && *p == u'\n') {
                endLine(true);
                continue;
            }
            break;
        }
        if (pen + advance > bound) {
            if (!canBreak || p == lineStart)
                break;
            endLine(false);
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

// A line's place in the rectangle: its alignment, and top, which moves on past it.
inline void GTextLayout::Place(Line& line, long long& top) const
{
    long long left = m_rect.left;
    if ((m_flags & 0x3) == kGTextAlignRight)
        left += RectWidth(m_rect) - line.width;
    else if ((m_flags & 0x3) == kGTextAlignCentre)
        left += (RectWidth(m_rect) - line.width) / 2;
    line.x = ClampInt(left);
    line.y = ClampInt(top);
    top += line.height;
}

// A line over [first, end) with its boundaries, which are final when it is added (a break only moves those after
// them); its height, place, element and runs are set once every line is known.
inline void GTextLayout::PushLine(size_t first, size_t end, int width, const int* boundaries, size_t boundaryCount)
{
    Store& store = m_store;
    if (store.lineCount == store.lineCapacity) [[unlikely]]
        store.GrowLines();
    Line& line = store.lines[store.lineCount++];
    line.start = first;
    line.length = end - first;
    line.width = width;
    line.boundaries = GTextSpan<int>(boundaries, boundaryCount);
}

void GTextLayout::Build()
{
    Store& store = m_store;
    m_lineHeight = m_font->GetLineHeight();
    const bool wrap = (m_flags & kGTextWrap) && !(m_flags & kGTextOneLine);
    const long long limit = RectWidth(m_rect);
    const char16_t* text = m_text.data();
    const size_t n = m_text.size();
    // The block is there once the segments are (a text without them, or a copy, gets it here); the boundaries
    // never outgrow it.
    if (store.boundaryCapacity < 2 * n + 2)
        AllocateStore(0);
    store.lineCount = store.elementCount = store.runCount = store.boundaryCount = 0;
    const GTextSpan<Segment> segments = Segments();
    int* const boundaries = store.boundaries;
    size_t count = 0;
    // Lines first, with their boundaries; then their elements and runs: in one sweep where each unit is one
    // character and no segment holds an object (placing the lines too, unless their height moves them), else
    // by BuildRuns.
    const bool objects = store.segmentObjects;
    const bool characterLines = !m_pairs && !objects;
    const int fontAscent = m_font->GetAscent();
    const int fontDescent = m_lineHeight - fontAscent;

    // The segment over the current unit: its font (and the font's table of advances) or its object width. When
    // every segment has the same font and none an object, one for the whole text.
    size_t segment = 0;
    size_t segmentEnd = segments.empty() ? n : 0;
    const GFont* font = m_font;
    if (store.segmentFont) {
        font = store.segmentFont;
        segment = segments.size();
        segmentEnd = n;
    }
    const int16_t* table = font->GetAdvanceTable();
    int objectWidth = -1; // the segment's object width when its characters are embedded objects

    size_t start = 0;
    size_t i = 0;
    long long width = 0;
    size_t lineFirst = 0;  // the line's first boundary
    size_t afterSpace = 0; // unit after the line's last space, 0 for none
    size_t boundaryAfterSpace = 0;
    boundaries[count++] = 0;
    const auto addLine = [&](size_t first, size_t end, int lineWidth, size_t boundaryFirst, size_t boundaryCount) {
        PushLine(first, end, lineWidth, boundaries + boundaryFirst, boundaryCount);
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
            const Segment& s = segments[segment++];
            segmentEnd = s.end;
            if (s.font != font) {
                font = s.font;
                table = font->GetAdvanceTable();
            }
            objectWidth = s.image ? ObjectSize(s.image, s.imageSize).width : -1;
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
            // Line feeds are taken here too while that leaves the breaking as it is (no space on the line).
            const bool breakHere = wrap && limit == fits;
            const bool canBreak = breakHere && !(afterSpace > start);
            // The open line as pointers while the table is read: where it starts and its first boundary.
            const char16_t* lineStart = text + start;
            int* const openBoundaries = boundaries + lineFirst;
            int* lineBoundaries = openBoundaries;
            // The lines added here go straight into the store's array, its count set once they are in.
            Line* line = store.lines + store.lineCount;
            Line* lineEnd = store.lines + store.lineCapacity;
            // A wrap width below 65535 lets the table's gaps count as advances that never fit.
            const auto take = [&](auto narrow) {
                return TakeFromTable<decltype(narrow)::value>(
                    table, p, stop, text + n, w, fits, out, lineStart, canBreak, canBreak == breakHere,
                    [&](const char16_t* at, int lineWidth, int* lineBoundaryEnd,
                        bool feed) __attribute__((always_inline)) {
                        if (line == lineEnd) [[unlikely]] {
                            store.lineCount = static_cast<size_t>(line - store.lines);
                            store.GrowLines();
                            line = store.lines + store.lineCount;
                            lineEnd = store.lines + store.lineCapacity;
                        }
                        line->start = static_cast<size_t>(lineStart - text);
                        line->length = static_cast<size_t>(at - lineStart);
                        line->width = lineWidth;
                        line->boundaries = GTextSpan<int>(lineBoundaries,
                                                          static_cast<size_t>(lineBoundaryEnd - lineBoundaries));
                        ++line;
                        lineBoundaries = lineBoundaryEnd;
                        lineStart = at + feed;
                    });
            };
            p = fits < 0xFFFF ? take(std::true_type{}) : take(std::false_type{});
            store.lineCount = static_cast<size_t>(line - store.lines);
            const size_t j = static_cast<size_t>(p - text);
            count = static_cast<size_t>(out - boundaries);
            // A line added holds its first boundary at least, so the open line's first moved on.
            const bool broke = lineBoundaries != openBoundaries;
            if (broke) {
                start = static_cast<size_t>(lineStart - text);
                lineFirst = static_cast<size_t>(lineBoundaries - boundaries);
                afterSpace = 0;
            }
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
            if (!m_surrogatesChecked) {
                // The first surrogate: the text is made sound and the lines built again.
                CheckSurrogates();
                Build();
                return;
            }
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
    store.boundaryCount = count;

    const bool placed = characterLines && !(m_flags & (kGTextAlignMiddle | kGTextAlignBottom));
    if (characterLines) {
        AddCharacterRuns(fontAscent, fontDescent, placed);
    } else {
        size_t hint = 0; // lines come in order, so the segment search goes on from the last line's
        for (size_t l = 0; l < store.lineCount; ++l) {
            BuildRuns(store.lines[l], store.elements[l], fontAscent, fontDescent, hint);
            store.elementCount = l + 1;
        }
    }

    // Whole lines only: the lines that end inside the rectangle.
    const long long height = RectHeight(m_rect);
    if (m_flags & kGTextWholeLines) {
        long long bottom = 0;
        size_t fit = 0;
        while (fit < store.lineCount && bottom + store.lines[fit].height <= height)
            bottom += store.lines[fit++].height;
        store.lineCount = fit;
    }
    if (placed)
        return;
    // Alignment inside the rectangle.
    long long total = 0;
    for (size_t l = 0; l < store.lineCount; ++l)
        total += store.lines[l].height;
    long long top = m_rect.top;
    if (m_flags & kGTextAlignBottom)
        top += height - total;
    else if (m_flags & kGTextAlignMiddle)
        top += (height - total) / 2;
    for (size_t l = 0; l < store.lineCount; ++l)
        Place(store.lines[l], top);
}

// Every line's element and runs when each unit is one character and no segment holds an embedded object: a
// run per segment over the line, as BuildRuns makes them, without a search or a decoding per run, the segment
// cursor following the lines. Lines are placed too when place (top alignment): their tops follow each other.
void GTextLayout::AddCharacterRuns(int fontAscent, int fontDescent, bool place)
{
    Store& store = m_store;
    const GTextSpan<Segment> segments = Segments();
    const size_t lineCount = store.lineCount;
    // A run per line and one more per segment boundary inside a line, at most.
    const size_t most = lineCount + segments.size();
    if (store.runCapacity < most)
        store.GrowRuns(most);
    Line* const lines = store.lines;
    Element* const elements = store.elements;
    Run* const runs = store.runs;
    const size_t n = m_text.size();
    const GFont* const font = m_font;
    // The sweep over the lines, with what places each: its height known, the line's x and y are set.
    const auto sweep = [&](auto placeLine) {
        Run* run = runs;
        Element* element = elements;
        if (segments.empty()) {
            for (Line* line = lines; line != lines + lineCount; ++line, ++element) {
                Run* const firstRun = run;
                if (const size_t length = line->length) {
                    run->start = line->start;
                    run->length = length;
                    run->x = 0;
                    run->y = 0;
                    run->width = line->boundaries.data()[length];
                    run->height = fontAscent + fontDescent;
                    run->font = font;
                    run->image = nullptr;
                    run->style = nullptr;
                    ++run;
                }
                const int height = fontAscent + fontDescent;
                *element = Element{0, 0, line->width, height, GTextSpan<Run>(firstRun, static_cast<size_t>(run - firstRun))};
                line->height = height;
                line->ascent = fontAscent;
                line->elements = GTextSpan<Element>(element, 1);
                placeLine(*line, height);
            }
            return run;
        }
        const Segment* segment = segments.data();
        const Segment* const lastSegment = segment + segments.size() - 1;
        for (Line* line = lines; line != lines + lineCount; ++line, ++element) {
            const size_t first = line->start;
            const size_t length = line->length;
            const size_t end = first + length;
            const int* const bounds = line->boundaries.data();
            Run* const firstRun = run;
            // The segment holding the line's start (the last one past the text's end).
            while (segment != lastSegment && segment->end <= first)
                ++segment;
            int ascent = fontAscent, descent = fontDescent;
            if (length) {
                ascent = segment->ascent;
                descent = segment->descent;
                if (segment->end >= end) {
                    // Inside one segment: one run, as high as the line.
                    run->start = first;
                    run->length = length;
                    run->x = 0;
                    run->y = 0;
                    run->width = bounds[length];
                    run->height = ascent + descent;
                    run->font = segment->font;
                    run->image = nullptr;
                    run->style = &segment->style;
                    ++run;
                } else {
                    // The line's ascent and descent over the segments it crosses (they cover the text without
                    // a gap), so that every run is placed once; each run starts where the one before ends.
                    for (const Segment* s = segment; s->end < end;) {
                        ++s;
                        ascent = std::max(ascent, s->ascent);
                        descent = std::max(descent, s->descent);
                    }
                    int x = 0;
                    for (size_t unit = first;; ++run) {
                        const size_t stop = std::min(segment->end, end);
                        const int right = bounds[stop - first];
                        run->start = unit;
                        run->length = stop - unit;
                        run->x = x;
                        run->y = ascent - segment->ascent;
                        run->width = right - x;
                        run->height = segment->ascent + segment->descent;
                        run->font = segment->font;
                        run->image = nullptr;
                        run->style = &segment->style;
                        if (stop == end)
                            break;
                        unit = stop;
                        x = right;
                        ++segment;
                    }
                    ++run;
                }
            } else if (first < n) {
                ascent = segment->ascent;
                descent = segment->descent;
            }
            const int height = ascent + descent;
            *element = Element{0, 0, line->width, height, GTextSpan<Run>(firstRun, static_cast<size_t>(run - firstRun))};
            line->height = height;
            line->ascent = ascent;
            line->elements = GTextSpan<Element>(element, 1);
            placeLine(*line, height);
        }
        return run;
    };
    Run* end;
    long long top = m_rect.top;
    const uint32_t align = m_flags & 0x3;
    if (!place) {
        end = sweep([](Line&, int) {});
    } else if (align != kGTextAlignRight && align != kGTextAlignCentre) {
        const int left = m_rect.left;
        end = sweep([&](Line& line, int height) {
            line.x = left;
            line.y = ClampInt(top);
            top += height;
        });
    } else {
        end = sweep([&](Line& line, long long) { Place(line, top); });
    }
    store.runCount = static_cast<size_t>(end - runs);
    store.elementCount = lineCount;
}

void GTextLayout::BuildRuns(Line& line, Element& element, int fontAscent, int fontDescent, size_t& hint)
{
    Store& store = m_store;
    const size_t firstRun = store.runCount;
    const int* const bounds = line.boundaries.data();
    int ascent = 0, descent = 0;
    const size_t end = line.start + line.length;
    size_t unit = line.start;
    size_t character = 0; // boundary index of unit
    while (unit < end) {
        const Segment* segment = SegmentAt(unit, hint);
        if (store.runCount == store.runCapacity)
            store.GrowRuns(1);
        Run& run = store.runs[store.runCount++];
        run = segment ? Run{0, 0, 0, 0, 0, 0, segment->font, segment->image, &segment->style}
                      : Run{0, 0, 0, 0, 0, 0, m_font, nullptr, nullptr};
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
            if (!m_pairs && !(segment && segment->image)) {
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
                    if (segment && segment->image && IsObjectCharacter(d))
                        break;
                    unit = after;
                    ++character;
                }
            }
        }
        run.length = unit - run.start;
        run.width = bounds[character] - run.x;
    }
    if (store.runCount == firstRun) {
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
    // An image's height may be the most an int holds.
    line.height = ClampInt(static_cast<long long>(ascent) + descent);
    for (size_t r = firstRun; r < store.runCount; ++r) {
        Run& run = store.runs[r];
        run.y = run.IsObject() ? ascent - run.height : ascent - run.y;
    }
    element = Element{0, 0, line.width, line.height, GTextSpan<Run>(store.runs + firstRun, store.runCount - firstRun)};
    line.elements = GTextSpan<Element>(&element, 1);
}

GSize GTextLayout::Measure() const
{
    int width = 0;
    long long height = 0;
    for (const Line& line : GetLines()) {
        width = std::max(width, line.width);
        height += line.height;
    }
    return GSize{width, static_cast<int>(std::min<long long>(height, INT_MAX))};
}

GColor GTextLayout::RunColor(const Run& run, GColor effect) const
{
    GColor color = effect;
    if (!m_singleColor && (run.Attributes() & kGTextColor) && Kept(kGTextColor)) {
        const GTextValue& value = run.style->color;
        if (value.themeId) {
            const GPropertyValue* found = LookUpTheme(m_owner, value.themeId);
            if (!found || found->kind != GPropertyValue::Int)
                return effect;
            color = static_cast<GColor>(found->number);
        } else {
            color = static_cast<GColor>(value.number);
        }
        // A markup colour of alpha 0 is drawn opaque, as markup colours (red, green and blue alone) expect; the
        // effect's colour keeps its alpha.
        return (color >> 24) == 0 ? color | 0xFF000000u : color;
    }
    return effect;
}

void GTextLayout::DrawPass(GDrawContext& context, int dx, int dy, GColor color, bool shadow) const
{
    GTextFx& fx = context.GetTextFx();
    const GColor effect = color;
    const long long clipBottom = static_cast<long long>(context.GetClip().bottom) - context.GetOrigin().y;
    for (const Line& line : GetLines()) {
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
                    const uint32_t attributes = run.Attributes();
                    if ((attributes & kGTextImageDestCombine) && Kept(kGTextImageDestCombine))
                        blit.destCombine = run.style->destCombine;
                    if ((attributes & kGTextImageFactorCombine) && Kept(kGTextImageFactorCombine))
                        blit.factorCombine = run.style->factorCombine;
                    if (run.width == run.image->GetWidth() && run.height == run.image->GetHeight())
                        context.Blit(x, y, run.image, kGBlitPlain, nullptr);
                    else
                        context.StretchBlit(x, y, run.width, run.height, run.image, kGBlitStretched, nullptr);
                    context.PopEffect(GFx_Blit);
                    continue;
                }
                // A run the source sets nothing over (plain text) takes the effect's colour as it is: its alpha
                // is the owner's (a line fading in starts at 0).
                fx.color = shadow || !run.style ? effect : RunColor(run, effect);
                fx.font = run.font;
                context.DrawText(x, y, m_text.data() + run.start, run.length);
                if (run.Underline() && Kept(kGTextUnderline) && run.width > 0) {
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
    // The passes change the text effect's colour and font only (the fonts put back what they change): those two
    // are put back, instead of a copy of the whole effect pushed over the fields its caller has just written.
    GTextFx& fx = context.GetTextFx();
    const GColor color = fx.color, shadowColor = fx.shadowColor, outlineColor = fx.outlineColor;
    const GFont* font = fx.font;
    if (outlineColor >> 24) {
        static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : kAround)
            DrawPass(context, a + d[0], b + d[1], outlineColor, true);
    }
    if (shadowColor >> 24)
        DrawPass(context, a + 1, b + 1, shadowColor, true);
    DrawPass(context, a, b, color, false);
    fx.color = color;
    fx.font = font;
    context.RestoreClip(saved);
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
    const GTextSpan<Line> lines = GetLines();
    if (lines.empty())
        return 0;
    size_t n = 0;
    while (n + 1 < lines.size() && point.y >= lines[n + 1].y)
        ++n;
    const Line& line = lines[n];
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
GTextLayoutCache::PropertiesSeen GTextLayoutCache::SeenNow(const GCtrl* owner)
{
    // A formatted layout reads its owner's chain alone (LookUpTheme): the own map, styles and the theme.
    if (owner && owner->GetParentCtrl())
        return PropertiesSeen{owner, GSharedPropertyGeneration(), owner->Properties().Revision()};
    return PropertiesSeen{owner, GPropertyGeneration(), 0};
}

bool GTextLayoutCache::Fresh(const GFont* font, const GRect& rect, uint32_t flags, bool formatted,
                             const GCtrl* owner) const
{
    return m_layout && m_formatted == formatted && m_font == font && m_flags == flags && m_layout->GetRect() == rect &&
           (!formatted || m_seen == SeenNow(owner));
}

void GTextLayoutCache::Remember(const GFont* font, uint32_t flags, bool formatted, const GCtrl* owner)
{
    m_font = font;
    m_flags = flags;
    m_formatted = formatted;
    m_seen = formatted ? SeenNow(owner) : PropertiesSeen{};
    ++m_builds;
    const GTextSpan<GTextLayout::Line> lines = m_layout->GetLines();
    m_drawData[0] = lines.data();
    m_drawData[1] = lines.empty() ? nullptr : lines[0].elements.data();
    m_drawData[2] = lines.empty() || lines[0].elements.empty() ? nullptr : lines[0].elements[0].runs.data();
}

void GTextLayoutCache::PrefetchLayout() const
{
#if defined(__GNUC__) || defined(__clang__)
    const char* layout = reinterpret_cast<const char*>(m_layout.get());
    if (!layout)
        return;
    for (size_t at = 0; at < sizeof(GTextLayout); at += 64)
        __builtin_prefetch(layout + at);
    // Each record may straddle two cache lines: its first and last bytes are asked for.
    static constexpr size_t kLast[3] = {sizeof(GTextLayout::Line) - 1, sizeof(GTextLayout::Element) - 1,
                                        sizeof(GTextLayout::Run) - 1};
    for (size_t i = 0; i < 3; ++i)
        if (const char* data = static_cast<const char*>(m_drawData[i])) {
            __builtin_prefetch(data);
            __builtin_prefetch(data + kLast[i]);
        }
#endif
}

const GTextLayout& GTextLayoutCache::Get(const char16_t* text, size_t length, const GFont* font, const GRect& rect,
                                         uint32_t flags)
{
    if (!Fresh(font, rect, flags, false, nullptr)) {
        m_layout = std::make_unique<GTextLayout>(text, length, font, rect, flags);
        Remember(font, flags, false, nullptr);
    }
    return *m_layout;
}

const GTextLayout& GTextLayoutCache::GetPlain(const char16_t* text, size_t length, const GFont* font,
                                              const GRect& rect, uint32_t flags, const GCtrl* owner)
{
    bool sameText = false;
    if (m_layout) {
        const std::u16string& kept = m_layout->GetText();
        sameText = kept.size() == (text ? length : 0) &&
                   (kept.empty() || std::char_traits<char16_t>::compare(kept.data(), text, length) == 0);
    }
    if (!sameText || !Fresh(font, rect, flags, false, nullptr) || m_seen != SeenNow(owner)) {
        m_layout = std::make_unique<GTextLayout>(text, length, font, rect, flags);
        Remember(font, flags, false, nullptr);
        m_seen = SeenNow(owner);
    }
    return *m_layout;
}

const GTextLayout& GTextLayoutCache::Get(const GFormattedString* text, const GFont* font, const GRect& rect,
                                         uint32_t flags, const GCtrl* owner)
{
    if (!Fresh(font, rect, flags, true, owner)) {
        m_layout = std::make_unique<GTextLayout>(text, font, rect, flags, owner);
        Remember(font, flags, true, owner);
    }
    return *m_layout;
}
