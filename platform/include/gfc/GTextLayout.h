#pragma once
// Text layout: a plain text in one font or a formatted string with its range properties, broken into lines
// at line feeds (CR LF as one) and, when wrapped, after a space where one fits, else between characters,
// never inside a surrogate pair; each line holds line elements, each element runs of characters or an
// embedded object (an inline image), split where an attribute changes. Aligned in a rectangle, measured,
// drawn with the current text effect and hit-tested. The source is copied once (exactly its counted units,
// a lone surrogate as U+FFFD), so the layout never reads past it; owners keep a layout (GTextLayoutCache)
// until text, font, rectangle or flags change.

#include <gfc/GObject.h>
#include <gfc/GString.h>
#include <gfc/GTypes.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GBitmap;
class GCtrl;
class GDrawContext;
class GFont;

// Flag word.
inline constexpr uint32_t kGTextAlignCentre = 0x1;
inline constexpr uint32_t kGTextAlignRight = 0x2;
inline constexpr uint32_t kGTextAlignMiddle = 0x10;
inline constexpr uint32_t kGTextAlignBottom = 0x20;
inline constexpr uint32_t kGTextClip = 0x100;
inline constexpr uint32_t kGTextWholeLines = 0x400;
inline constexpr uint32_t kGTextOneLine = 0x2000;
inline constexpr uint32_t kGTextWrap = 0x10000;
// The attributes the mask drops take the effect's values (text colour, image combines) when drawn.
inline constexpr uint32_t kGTextEffectColors = 0x20000;
// A table cell's text: one line, clipped, whole lines.
inline constexpr uint32_t kGTextCellBase = 0x2500;
// Second option word: override mode (the edit's second selection look).
inline constexpr uint32_t kGTextOptionOverride = 0x10000;

// A read-only view of a layout's lines, line elements, runs or boundaries: the layout keeps every kind in one
// block, so a layout allocates a few times, never per line or per character. Compares with a vector of equal
// values.
template <class T>
class GTextSpan
{
public:
    using value_type = T;
    using iterator = const T*;
    using const_iterator = const T*;
    GTextSpan() = default;
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T& operator[](size_t i) const { return m_data[i]; }
    const T& front() const { return m_data[0]; }
    const T& back() const { return m_data[m_size - 1]; }
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }
    friend bool operator==(const GTextSpan& a, const std::vector<T>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i]))
                return false;
        return true;
    }

private:
    friend class GTextLayout;
    GTextSpan(const T* data, size_t size) : m_data(data), m_size(size) {}
    const T* m_data = nullptr;
    size_t m_size = 0;
};

class GTextLayout
{
public:
    // What a run is drawn with besides its font and image: one per segment of equal attributes, shared by its runs.
    struct RunStyle
    {
        uint32_t attributes = 0;   // the GTextAttribute bits the source sets over the run
        GTextValue color;          // kGTextColor: a colour or a theme reference
        bool underline = false;
        GColorCombine destCombine; // kGTextImageDestCombine, kGTextImageFactorCombine
        GColorCombine factorCombine;
    };
    struct Run
    {
        size_t start = 0;  // first unit
        size_t length = 0; // units (an embedded object: its one character)
        int x = 0;         // from the element's left and top
        int y = 0;
        int width = 0;
        int height = 0;
        const GFont* font = nullptr; // characters; null for an embedded object
        GBitmap* image = nullptr;    // the embedded object, held by the layout
        const RunStyle* style = nullptr; // held by the layout; null where the source sets nothing (plain text)
        bool IsObject() const { return image != nullptr; }
        uint32_t Attributes() const { return style ? style->attributes : 0; }
        GTextValue Color() const { return style ? style->color : GTextValue{}; }
        bool Underline() const { return style && style->underline; }
        GColorCombine DestCombine() const { return style ? style->destCombine : GColorCombine{}; }
        GColorCombine FactorCombine() const { return style ? style->factorCombine : GColorCombine{}; }
    };
    struct Element
    {
        int x = 0; // from the line's left and top
        int y = 0;
        int width = 0;
        int height = 0;
        GTextSpan<Run> runs;
    };
    struct Line
    {
        size_t start = 0;  // first unit
        size_t length = 0; // units shown (the line feed and a CR before it excluded)
        int x = 0;         // left and top after alignment
        int y = 0;
        int width = 0;
        int height = 0;
        int ascent = 0;    // top to baseline
        GTextSpan<int> boundaries; // x of every character boundary from the line's left, first 0
        GTextSpan<Element> elements;
    };

    // The font is not referenced: it must live as long as the layout (null: the kit's default font).
    GTextLayout(const char16_t* text, size_t length, const GFont* font, const GRect& rect, uint32_t flags);
    // A formatted string: its fonts, images and their sizes shape the lines; colours, underline and image
    // combines are read when drawn. Theme references are looked up through owner (its own properties, style
    // and theme), else the current theme; the owner is not referenced and must outlive the layout.
    GTextLayout(const GFormattedString* text, const GFont* font, const GRect& rect, uint32_t flags,
                const GCtrl* owner = nullptr);
    GTextLayout(const GTextLayout& other);
    GTextLayout& operator=(const GTextLayout& other);
    GTextLayout(GTextLayout&&) = default;
    GTextLayout& operator=(GTextLayout&&) = default;

    const std::u16string& GetText() const { return m_text; }
    GTextSpan<Line> GetLines() const { return GTextSpan<Line>(m_store.lines, m_store.lineCount); }
    // The line height of the layout's font.
    int GetLineHeight() const { return m_lineHeight; }
    const GRect& GetRect() const { return m_rect; }
    uint32_t GetFlags() const { return m_flags; }
    // Lines are built again only when a bit that shapes them changes (all but 0x100 and 0x20000).
    void SetFlags(uint32_t flags);
    void SetRect(const GRect& rect);

    // Drawing options: a second option word, one colour for every character (the effect's), and the
    // attribute mask (kept attributes) that 0x20000 applies; the colour word is the same mask.
    uint32_t GetOptions() const { return m_options; }
    void SetOptions(uint32_t options) { m_options = options; }
    bool IsSingleColor() const { return m_singleColor; }
    void SetSingleColor(bool single) { m_singleColor = single; }
    uint32_t GetAttributeMask() const { return m_mask; }
    void SetAttributeMask(uint32_t mask) { m_mask = mask; }
    uint32_t GetColorWord() const { return m_mask; }
    void SetColorWord(uint32_t word) { m_mask = word; }

    // Width of the widest line and height of the lines shown.
    GSize Measure() const;
    // Draws every line with the text effect: its font where the source names none, its colour (alpha 0
    // drawn as 255) where no kept colour is set, an outline (8 neighbours) and a shadow (1, 1) first when
    // their colours have alpha; images with the blit effect. (a, b) moves everything; clip (the context's
    // coordinates), when given, and the rectangle with 0x100 cut the drawing.
    void Draw(GDrawContext& context) const { Draw(context, 0, 0, nullptr); }
    void Draw(GDrawContext& context, int a, int b, const GRect* clip) const;
    // The unit index of the character boundary nearest a point (the line's end past its right).
    size_t CharacterAt(GPoint point) const;
    // The x (from the line's left) of the boundary before unit position of a line, or its end past it.
    int BoundaryX(const Line& line, size_t position) const;
    // The colour a character run is drawn in, the effect's colour given.
    GColor RunColor(const Run& run, GColor effect) const;

private:
    struct Segment
    {
        size_t start;
        size_t end;
        const GFont* font = nullptr; // never null (the layout's font where the source names none)
        GBitmap* image = nullptr;
        RunStyle style; // the attributes over the segment
        GSize imageSize;
        int ascent = 0; // the segment's font
        int descent = 0;
    };
    // Every segment, line, element, run and boundary of the layout: one block for all of them, and a block of its
    // own for lines (with their elements) or runs that outgrew theirs. The segments and boundaries never move once
    // the block is there (the text never changes); lines and runs that move take the spans pointing at them along.
    // A moved-from store is empty.
    struct Store
    {
        std::unique_ptr<std::byte[]> block;
        std::unique_ptr<std::byte[]> lineBlock;
        std::unique_ptr<std::byte[]> runBlock;
        Line* lines = nullptr;
        Element* elements = nullptr; // one per line, at the line's index
        Run* runs = nullptr;
        Segment* segments = nullptr;
        int* boundaries = nullptr;
        size_t lineCount = 0;
        size_t elementCount = 0;
        size_t runCount = 0;
        size_t segmentCount = 0;
        size_t boundaryCount = 0;
        size_t lineCapacity = 0;
        size_t runCapacity = 0;
        size_t segmentCapacity = 0;
        size_t boundaryCapacity = 0;
        bool segmentObjects = false;          // a segment holds an embedded object
        const GFont* segmentFont = nullptr;   // the font of every segment, when they share one and hold no object
        Store() = default;
        Store(Store&& other) noexcept { *this = std::move(other); }
        Store& operator=(Store&& other) noexcept;
        // Room for lines, runs, segments and boundaries in one new block (the counts reset).
        void Allocate(size_t lineCapacity, size_t runCapacity, size_t segmentCapacity, size_t boundaryCapacity);
        void GrowLines();
        void GrowRuns(size_t more); // room for more runs
    };
    void CopySource(const char16_t* text, size_t length);
    // The store's block for the text, with room for segmentRoom segments.
    void AllocateStore(size_t segmentRoom);
    GTextSpan<Segment> Segments() const { return GTextSpan<Segment>(m_store.segments, m_store.segmentCount); }
    void CheckSurrogates();
    void BuildSegments(const GFormattedString* text, const GCtrl* owner);
    void Build();
    void BuildRuns(Line& line, Element& element, int fontAscent, int fontDescent, size_t& hint);
    void PushLine(size_t first, size_t end, int width, const int* boundaries, size_t boundaryCount);
    void AddCharacterRuns(int fontAscent, int fontDescent, bool place);
    void Place(Line& line, long long& top) const;
    const Segment* SegmentAt(size_t unit, size_t& hint) const;
    bool Kept(uint32_t attribute) const { return !(m_flags & kGTextEffectColors) || (m_mask & attribute); }
    void DrawPass(GDrawContext& context, int dx, int dy, GColor color, bool shadow) const;

    std::u16string m_text;
    const GFont* m_font;
    const GCtrl* m_owner = nullptr;
    GRect m_rect;
    uint32_t m_flags;
    uint32_t m_options = 0;
    uint32_t m_mask = 0xFFFFFFFFu;
    bool m_singleColor = false;
    bool m_pairs = false; // the text holds a surrogate pair (a character of two units)
    bool m_surrogatesChecked = false; // lone halves were replaced and pairs noted
    int m_lineHeight = 0;
    std::vector<GRef<GObject>> m_held; // fonts and images of the source
    Store m_store;                     // and the segments: none for plain text
};

// What an owner keeps: its layout, built again only when the text (Clear), font, rectangle or flags change, and
// for a formatted string also when a property its owner reads moved on (its theme references may name other fonts
// now): a shared map's or the owner's own, or any at all for an owner out of a tree or none. A copy starts empty, so
// a copied control never draws another's layout.
class GTextLayoutCache
{
public:
    GTextLayoutCache() = default;
    GTextLayoutCache(const GTextLayoutCache&) {}
    GTextLayoutCache& operator=(const GTextLayoutCache&)
    {
        Clear();
        return *this;
    }
    const GTextLayout& Get(const char16_t* text, size_t length, const GFont* font, const GRect& rect, uint32_t flags);
    const GTextLayout& Get(const GFormattedString* text, const GFont* font, const GRect& rect, uint32_t flags,
                           const GCtrl* owner);
    // A plain text's layout kept while the text, font, rectangle and flags stay and nothing the owner's chain reads
    // changed (the shared maps, the owner's own map): for a renderer that lays out a control's text in a rectangle
    // of its own every frame.
    const GTextLayout& GetPlain(const char16_t* text, size_t length, const GFont* font, const GRect& rect,
                                uint32_t flags, const GCtrl* owner);
    void Clear() { m_layout.reset(); }
    // The layout kept, or null.
    const GTextLayout* Peek() const { return m_layout.get(); }
    // How many times a layout was built (owners' tests and the benchmark read it).
    size_t BuildCount() const { return m_builds; }
    // Asks the cache for the kept layout's object and the lines, elements and runs of its first line, whose
    // addresses were noted when it was built: a paint walk reaches them through two pointers otherwise.
    void PrefetchLayout() const;

private:
    // The property generation a formatted layout was built in: the shared one and the owner's own map's revision,
    // or every change's.
    struct PropertiesSeen
    {
        const GCtrl* owner = nullptr;
        uint32_t generation = 0;
        uint32_t revision = 0;
        bool operator==(const PropertiesSeen& other) const
        {
            return owner == other.owner && generation == other.generation && revision == other.revision;
        }
    };
    static PropertiesSeen SeenNow(const GCtrl* owner);
    bool Fresh(const GFont* font, const GRect& rect, uint32_t flags, bool formatted, const GCtrl* owner) const;
    void Remember(const GFont* font, uint32_t flags, bool formatted, const GCtrl* owner);
    std::unique_ptr<GTextLayout> m_layout;
    const GFont* m_font = nullptr;
    uint32_t m_flags = 0;
    PropertiesSeen m_seen;
    bool m_formatted = false;
    size_t m_builds = 0;
    const void* m_drawData[3] = {};
};
