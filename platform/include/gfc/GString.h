#pragma once
// Kit strings: UTF-16 text (GString), narrow text (GCString), the edit's text object (GStringObject),
// colour strings and the formatted string with its range properties.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

#include <cstddef>
#include <string>
#include <vector>

class GFont;

// UTF-16 text with a 32-bit count of units and a terminating 0.
class GString
{
public:
    GString() = default;
    GString(const char16_t* text);
    GString(const char16_t* text, int32_t length);
    // From UTF-8.
    static GString FromUtf8(const char* text);

    int32_t GetLength() const { return static_cast<int32_t>(m_kUnits.size()); }
    const char16_t* GetBuffer() const { return m_kUnits.c_str(); }
    const std::u16string& Units() const { return m_kUnits; }
    void Append(const char16_t* text, int32_t length);
    // Cut or extend (with zeros) to length units.
    void SetLength(int32_t length);
    // The text as UTF-8 (unpaired surrogates as U+FFFD).
    std::string ToUtf8() const;
    bool operator==(const GString& other) const { return m_kUnits == other.m_kUnits; }
    // Code-unit order.
    bool operator<(const GString& other) const { return m_kUnits < other.m_kUnits; }

private:
    std::u16string m_kUnits;
};

// Narrow text (the ids' names, file names).
class GCString
{
public:
    GCString() = default;
    GCString(const char* text) : m_kText(text ? text : "") {}
    // Wide to narrow: UTF-8.
    explicit GCString(const GString& wide) : m_kText(wide.ToUtf8()) {}
    const char* GetBuffer() const { return m_kText.c_str(); }
    int32_t GetLength() const { return static_cast<int32_t>(m_kText.size()); }

private:
    std::string m_kText;
};

// Colour strings: "#RGB" or "RGB" (alpha 0), "ARGB", "RRGGBB" (alpha 0), "AARRGGBB", with or without '#',
// or one of the 39 markup colour names (case-sensitive). False for anything else.
bool GParseColorString(const char* text, GColor& color);
// The markup colour names in table order, and their count.
const char* const* GMarkupColorNames(size_t& count);

// The text of an edit control: a registered class the client may derive from.
class GStringObject : public GObject
{
public:
    GFC_DECLARE_TYPE(GStringObject)
    GStringObject() = default;
    GStringObject(const GStringObject& other) = default;

    virtual int32_t GetLength() const { return m_kText.GetLength(); }
    // count units from start into out (clipped to the text); false when start lies outside.
    virtual bool GetText(GString& out, int32_t start, int32_t count) const;
    virtual bool InsertText(int32_t position, const char16_t* text, int32_t length);
    virtual bool DeleteText(int32_t start, int32_t count);
    virtual bool ReplaceText(int32_t start, int32_t count, const char16_t* text, int32_t length);
    // Whether position lies between two characters (not inside a surrogate pair). Tells the structure of the
    // stored text only, so an object that masks its text still keeps pairs whole.
    virtual bool IsCharacterBoundary(int32_t position) const;
    const GString& Text() const { return m_kText; }

protected:
    GString m_kText;
};

inline constexpr int32_t kGRangeEnd = 2147483647; // "from p" = [p, 2147483647]

// Range properties, one bit each, so an attribute mask can drop some (0xFFF4D drops the text colour and both
// image combines).
enum GTextAttribute : uint32_t {
    kGTextFont = 0x1,
    kGTextColor = 0x2,
    kGTextUnderline = 0x4,
    kGTextImage = 0x8,
    kGTextImageDestCombine = 0x10,
    kGTextImageFactorCombine = 0x20,
    kGTextImageSize = 0x40,
    kGTextLink = 0x100, // "SF_GTML_Link": marks characters only
};

// A range property's value; themeId (not 0) names a theme property looked up when the text is drawn.
struct GTextValue
{
    int32_t number = 0;   // colour, underline
    GColorCombine combine;
    GSize size;
    GObject* object = nullptr; // font, bitmap, link object (referenced by the string)
    uint16_t themeId = 0;
    bool operator==(const GTextValue&) const = default;
};

// Reference-counted text with properties over inclusive ranges that may reach past the text. Ranges are
// kept as [first, last]; no end is ever advanced past 2147483647.
class GFormattedString : public GObject
{
public:
    GFC_DECLARE_TYPE(GFormattedString)
    GFormattedString() = default;
    GFormattedString(const GFormattedString& other);
    ~GFormattedString() override;

    static GFormattedString* Create(const char16_t* text = nullptr);

    // The text buffer: set, size (cut or extend with spaces) and the plain text.
    void SetText(const char16_t* text, int32_t length);
    void SetTextLength(int32_t length);
    int32_t GetTextLength() const { return m_kText.GetLength(); }
    const GString& GetPlainText() const { return m_kText; }

    // Properties over [first, last] (inclusive, last may be kGRangeEnd). False for first > last or first < 0.
    bool SetTextColor(int32_t first, int32_t last, GColor color);
    bool SetFont(int32_t first, int32_t last, GFont* font);
    bool SetUnderline(int32_t first, int32_t last, int32_t underline);
    bool SetImage(int32_t first, int32_t last, GObject* bitmap);
    bool SetImageSize(int32_t first, int32_t last, GSize size);
    bool SetImageDestCombine(int32_t first, int32_t last, GColorCombine combine);
    bool SetImageFactorCombine(int32_t first, int32_t last, GColorCombine combine);
    bool SetLink(int32_t first, int32_t last, GObject* link);
    // A theme property (by id) as the value of attribute over the range, read when drawn.
    bool SetThemeReference(int32_t first, int32_t last, uint32_t attribute, uint16_t themeId);
    bool SetProperty(int32_t first, int32_t last, uint32_t attribute, const GTextValue& value);
    // Removes the attributes of mask over the range (runs are cut at its ends).
    bool ClearProperties(int32_t first, int32_t last, uint32_t mask);

    // The value at a position; false when no range holds it there.
    bool GetPropertyAt(int32_t position, uint32_t attribute, GTextValue& out) const;
    bool GetTextColorAt(int32_t position, GColor& color) const;
    GFont* GetFontAt(int32_t position) const;
    // The theme id of the font at a position, or 0.
    uint16_t GetFontThemeIdAt(int32_t position) const;
    // The first position of the run holding attribute at position; -1 when none holds it.
    int32_t GetRunStart(int32_t position, uint32_t attribute) const;
    // Number of property ranges kept (after merging neighbours of equal value).
    size_t RangeCount() const { return m_kRuns.size(); }
    GFormattedString* Copy() const;

    // One property range: one attribute over [first, last].
    struct Run
    {
        uint32_t property; // one GTextAttribute bit
        int32_t first;
        int32_t last;
        GTextValue value;
    };
    // Every range kept, sorted by attribute and start; ranges of one attribute never overlap.
    const std::vector<Run>& GetRuns() const { return m_kRuns; }

private:
    const Run* RunAt(int32_t position, uint32_t attribute) const;
    // Cuts the runs of the attributes in mask over [first, last]; adds run when given.
    void Apply(int32_t first, int32_t last, uint32_t mask, const Run* run);
    GString m_kText;
    std::vector<Run> m_kRuns;
};
