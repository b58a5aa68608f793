// Kit strings, colour strings, text objects and formatted strings.

#include <gfc/GString.h>

#include <gfc/GFont.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <cstring>

// Holds UTF-16 text, converts it to and from UTF-8, parses colour strings and edits text by
// position. The formatted string adds runs, each giving one property a value over an inclusive
// range. Its property setters go through SetProperty into Apply, which rewrites the run list so
// that it stays sorted and free of overlaps within a property; the queries rely on that. Each run
// owns one reference on its object. Runs belong to positions, not characters, so changing the text
// does not move them.
GFC_IMPLEMENT_TYPE(GStringObject)
GFC_IMPLEMENT_TYPE(GFormattedString)

namespace {
int32_t Length16(const char16_t* text)
{
    int32_t length = 0;
    // Null text has length 0, and the count stops at INT32_MAX instead of overflowing.
    while (text && text[length] && length < INT32_MAX)
        ++length;
    return length;
}
} // namespace

GString::GString(const char16_t* text) : GString(text, Length16(text)) {}

GString::GString(const char16_t* text, int32_t length)
{
    if (text && length > 0)
        m_kUnits.assign(text, static_cast<size_t>(length));
}

GString GString::FromUtf8(const char* text)
{
    GString out;
    if (!text)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = *p;
        // The lead byte's top bits give the number of continuation bytes. A stray continuation
        // byte, or 0xF8 and above, gives -1 and becomes one U+FFFD. For E2 82 AC the lead leaves
        // 2, and the next two bytes build 0x82 and then 0x20AC.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.m_kUnits.push_back(0xFFFD);
            ++p;
            continue;
        }
        c = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        int i = 1;
        for (; i <= extra; ++i) {
            // The closing zero is no continuation byte, so a sequence cut off by the end of the
            // text stops here and nothing beyond it is read.
            if ((p[i] & 0xC0) != 0x80)
                break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (i <= extra || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.m_kUnits.push_back(0xFFFD);
            // Here i counts the lead and the accepted bytes, so the byte that broke a sequence is
            // read again as a possible lead.
            p += i;
            continue;
        }
        p += extra + 1;
        if (c >= 0x10000) {
            // Values above 0xFFFF need two units: 0x1F600 less 0x10000 is 0xF600, which gives
            // 0xD83D and 0xDE00.
            c -= 0x10000;
            out.m_kUnits.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.m_kUnits.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.m_kUnits.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void GString::Append(const char16_t* text, int32_t length)
{
    if (text && length > 0)
        m_kUnits.append(text, static_cast<size_t>(length));
}

void GString::SetLength(int32_t length)
{
    // A negative length empties the string, and growth fills with zero units.
    m_kUnits.resize(length > 0 ? static_cast<size_t>(length) : 0, u'\0');
}

std::string GString::ToUtf8() const
{
    std::string out;
    for (size_t i = 0; i < m_kUnits.size(); ++i) {
        char32_t c = m_kUnits[i];
        // Only a high half followed directly by a low half makes a pair, and the extra step skips
        // the second unit. A lone half of either kind is written as U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < m_kUnits.size() && m_kUnits[i + 1] >= 0xDC00 &&
            m_kUnits[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (m_kUnits[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ---- colours --------------------------------------------------------------------------------------
namespace {
struct NamedColor
{
    const char* name;
    GColor rgb;
};
const NamedColor kMarkupColors[] = {
    {"Black", 0x000000},        {"White", 0xFFFFFF},       {"VeryLightGray", 0xE0E0E0}, {"LightGray", 0xC0C0C0},
    {"Gray", 0x808080},         {"DarkGray", 0x404040},    {"VeryDarkGray", 0x202020},  {"Red", 0xFF0000},
    {"LightRed", 0xFF8080},     {"DarkRed", 0x800000},     {"VeryDarkRed", 0x400000},   {"Green", 0x00FF00},
    {"LightGreen", 0x80FF80},   {"DarkGreen", 0x008000},   {"VeryDarkGreen", 0x004000}, {"Blue", 0x0000FF},
    {"LightBlue", 0x8080FF},    {"DarkBlue", 0x000080},    {"VeryDarkBlue", 0x000040},  {"Cyan", 0x00FFFF},
    {"LightCyan", 0x80FFFF},    {"DarkCyan", 0x008080},    {"Magenta", 0xFF00FF},       {"LightMagenta", 0xFF80FF},
    {"DarkMagenta", 0x800080},  {"Yellow", 0xFFFF00},      {"LightYellow", 0xFFFF80},   {"DarkYellow", 0x808000},
    {"Purple", 0xFF00FF},       {"DarkPurple", 0x800080},  {"Pink", 0xFFC0C0},          {"DarkPink", 0xC08080},
    {"Beige", 0xFFC080},        {"LightBeige", 0xFFE0C0},  {"DarkBeige", 0xC08040},     {"Orange", 0xFF8000},
    {"Brown", 0x804000},        {"LightBrown", 0xC06000},  {"DarkBrown", 0x402000},
};
// GMarkupColorNames uses the same 39 for its array, loop and count, so adding a colour means
// changing all of them.
static_assert(sizeof kMarkupColors / sizeof kMarkupColors[0] == 39);

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

const char* const* GMarkupColorNames(size_t& count)
{
    // Static storage keeps the returned array valid after the call; each call fills it again with
    // the same pointers.
    static const char* names[39];
    for (size_t i = 0; i < 39; ++i)
        names[i] = kMarkupColors[i].name;
    count = 39;
    return names;
}

bool GParseColorString(const char* text, GColor& color)
{
    if (!text)
        return false;
    // Names are tried before digits and must match in case. On failure the caller's colour is left
    // untouched.
    for (const NamedColor& named : kMarkupColors)
        if (strcmp(named.name, text) == 0) {
            color = named.rgb;
            return true;
        }
    const char* digits = text[0] == '#' ? text + 1 : text;
    size_t count = strlen(digits);
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return false;
    uint32_t channels[4] = {};
    // Three or four digits mean one per channel, and 0x11 doubles each digit: "#F80" gives 0xFF,
    // 0x88 and 0x00, so the colour is 0xFF8800.
    size_t per = count <= 4 ? 1 : 2;
    size_t n = count / per;
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = 0;
        for (size_t k = 0; k < per; ++k) {
            int d = HexDigit(digits[i * per + k]);
            if (d < 0)
                return false;
            v = v * 16 + static_cast<uint32_t>(d);
        }
        channels[i] = per == 1 ? v * 0x11 : v;
    }
    // With three channels the top byte stays 0. With four, the first one goes there, so "80FF0000"
    // gives 0x80FF0000.
    if (n == 3)
        color = (channels[0] << 16) | (channels[1] << 8) | channels[2];
    else
        color = (channels[0] << 24) | (channels[1] << 16) | (channels[2] << 8) | channels[3];
    return true;
}

// ---- text object ----------------------------------------------------------------------------------
bool GStringObject::GetText(GString& out, int32_t start, int32_t count) const
{
    int32_t length = m_kText.GetLength();
    // A start equal to the length is valid and yields an empty string.
    if (start < 0 || start > length || count < 0)
        return false;
    // Comparing count with what remains avoids adding start and count, which could overflow.
    int32_t n = std::min(count, length - start);
    out = GString(m_kText.GetBuffer() + start, n);
    return true;
}

bool GStringObject::InsertText(int32_t position, const char16_t* text, int32_t length)
{
    return ReplaceText(position, 0, text, length);
}

bool GStringObject::DeleteText(int32_t start, int32_t count)
{
    return ReplaceText(start, count, nullptr, 0);
}

// Inserting is a replacement of zero units and deleting is one without new text, so both get their
// range checks here. Positions count UTF-16 units, and nothing here stops a cut in the middle of a
// surrogate pair; IsCharacterBoundary lets a caller test for that.
bool GStringObject::ReplaceText(int32_t start, int32_t count, const char16_t* text, int32_t length)
{
    int32_t current = m_kText.GetLength();
    if (start < 0 || start > current || count < 0 || length < 0 || (length > 0 && !text))
        return false;
    int32_t n = std::min(count, current - start);
    std::u16string units = m_kText.Units();
    // Null text is allowed when length is 0, but replace still needs a real pointer.
    units.replace(static_cast<size_t>(start), static_cast<size_t>(n), text ? text : u"", static_cast<size_t>(length));
    m_kText = GString(units.c_str(), static_cast<int32_t>(units.size()));
    return true;
}

// ---- formatted string -----------------------------------------------------------------------------
GFormattedString::GFormattedString(const GFormattedString& other)
    : GObject(other), m_kText(other.m_kText), m_kRuns(other.m_kRuns)
{
    // Copying the list copies bare object pointers, so each run takes its own reference to balance
    // the Release in the destructor.
    for (Run& run : m_kRuns)
        if (run.value.object)
            run.value.object->AddRef();
}

GFormattedString::~GFormattedString()
{
    for (Run& run : m_kRuns)
        if (run.value.object)
            run.value.object->Release();
}

GFormattedString* GFormattedString::Create(const char16_t* text)
{
    GFormattedString* string = new (std::nothrow) GFormattedString();
    if (string && text)
        string->SetText(text, Length16(text));
    return string;
}

void GFormattedString::SetText(const char16_t* text, int32_t length)
{
    m_kText = GString(text, length);
}

void GFormattedString::SetTextLength(int32_t length)
{
    // The old length is read before the change, so only the added units turn into spaces; when
    // shrinking, the loop does not run.
    int32_t old = m_kText.GetLength();
    m_kText.SetLength(length);
    std::u16string units = m_kText.Units();
    for (int32_t i = old; i < length; ++i)
        units[static_cast<size_t>(i)] = u' ';
    m_kText = GString(units.c_str(), static_cast<int32_t>(units.size()));
}

// Cuts the runs of the masked properties that [first, last] covers, adds the new run, merges equal
// neighbours. Ends are compared, never advanced past kGRangeEnd.
void GFormattedString::Apply(int32_t first, int32_t last, uint32_t mask, const Run* run)
{
    std::vector<Run> out;
    out.reserve(m_kRuns.size() + 2);
    for (const Run& old : m_kRuns) {
        // A run outside the range or the mask moves over as it is and brings its reference with
        // it.
        if (!(old.property & mask) || old.last < first || old.first > last) {
            out.push_back(old);
            continue;
        }
        // Applying 3 to 5 over a run of 0 to 9 leaves 0 to 2 and 6 to 9. Each remainder takes its
        // own reference before the old run gives up its one, so the count goes from one to two
        // here, and a fully covered run drops to none.
        if (old.first < first) {
            Run left = old;
            left.last = first - 1; // first > old.first >= 0, no overflow
            if (left.value.object)
                left.value.object->AddRef();
            out.push_back(left);
        }
        if (old.last > last) {
            Run right = old;
            right.first = last + 1; // last < old.last <= kGRangeEnd
            if (right.value.object)
                right.value.object->AddRef();
            out.push_back(right);
        }
        if (old.value.object)
            old.value.object->Release();
    }
    // A null run means clearing only: the range stays cut out and nothing takes its place.
    if (run) {
        out.push_back(*run);
        if (run->value.object)
            run->value.object->AddRef();
    }
    // The merge below compares a run only with the one before it, so neighbours must be next to
    // each other in the list. Runs of one property do not overlap, so their starts alone settle
    // the order.
    std::sort(out.begin(), out.end(), [](const Run& a, const Run& b) {
        return a.property != b.property ? a.property < b.property : a.first < b.first;
    });
    std::vector<Run> merged;
    for (Run& r : out) {
        if (!merged.empty()) {
            Run& previous = merged.back();
            // Setting the same value on 0 to 4 and then on 5 to 9 leaves one run of 0 to 9. The
            // absorbed run disappears, so its reference is released.
            if (previous.property == r.property && previous.last != kGRangeEnd && previous.last + 1 == r.first &&
                previous.value == r.value) {
                previous.last = r.last;
                if (r.value.object)
                    r.value.object->Release();
                continue;
            }
        }
        merged.push_back(r);
    }
    m_kRuns.swap(merged);
}

// The range is not checked against the text length, so a run may reach past the end and cover text
// that is added later.
bool GFormattedString::SetProperty(int32_t first, int32_t last, uint32_t attribute, const GTextValue& value)
{
    // One attribute bit at a time.
    if (first < 0 || first > last || attribute == 0 || (attribute & (attribute - 1)))
        return false;
    Run run{attribute, first, last, value};
    Apply(first, last, attribute, &run);
    return true;
}

// Unlike SetProperty, this takes several attribute bits at once, and a range without any runs
// still counts as success.
bool GFormattedString::ClearProperties(int32_t first, int32_t last, uint32_t mask)
{
    if (first < 0 || first > last)
        return false;
    Apply(first, last, mask, nullptr);
    return true;
}

bool GFormattedString::SetTextColor(int32_t first, int32_t last, GColor color)
{
    GTextValue value;
    // The colour is kept in the signed number field, and GetTextColorAt casts it back.
    value.number = static_cast<int32_t>(color);
    return SetProperty(first, last, kGTextColor, value);
}

bool GFormattedString::SetFont(int32_t first, int32_t last, GFont* font)
{
    GTextValue value;
    // Apply takes the run's reference; the one the caller holds is not used up.
    value.object = font;
    return SetProperty(first, last, kGTextFont, value);
}

bool GFormattedString::SetUnderline(int32_t first, int32_t last, int32_t underline)
{
    GTextValue value;
    value.number = underline;
    return SetProperty(first, last, kGTextUnderline, value);
}

bool GFormattedString::SetImage(int32_t first, int32_t last, GObject* bitmap)
{
    GTextValue value;
    value.object = bitmap;
    return SetProperty(first, last, kGTextImage, value);
}

bool GFormattedString::SetImageSize(int32_t first, int32_t last, GSize size)
{
    GTextValue value;
    value.size = size;
    return SetProperty(first, last, kGTextImageSize, value);
}

bool GFormattedString::SetImageDestCombine(int32_t first, int32_t last, GColorCombine combine)
{
    GTextValue value;
    value.combine = combine;
    return SetProperty(first, last, kGTextImageDestCombine, value);
}

bool GFormattedString::SetImageFactorCombine(int32_t first, int32_t last, GColorCombine combine)
{
    GTextValue value;
    value.combine = combine;
    return SetProperty(first, last, kGTextImageFactorCombine, value);
}

bool GFormattedString::SetLink(int32_t first, int32_t last, GObject* link)
{
    GTextValue value;
    value.object = link;
    return SetProperty(first, last, kGTextLink, value);
}

bool GFormattedString::SetThemeReference(int32_t first, int32_t last, uint32_t attribute, uint16_t themeId)
{
    GTextValue value;
    value.themeId = themeId;
    // An id of 0 stands for no theme reference in the getters, so it is refused here. A valid one
    // replaces a direct value on the range, since both use the same attribute.
    return themeId != 0 && SetProperty(first, last, attribute, value);
}

const GFormattedString::Run* GFormattedString::RunAt(int32_t position, uint32_t attribute) const
{
    // Runs of one property never overlap, so the first hit is the only one. Both ends of the range
    // are included.
    for (const Run& run : m_kRuns)
        if (run.property == attribute && position >= run.first && position <= run.last)
            return &run;
    return nullptr;
}

bool GFormattedString::GetPropertyAt(int32_t position, uint32_t attribute, GTextValue& out) const
{
    const Run* run = RunAt(position, attribute);
    if (!run)
        return false;
    // No AddRef is called here for an object in the value; the reference taken in Apply belongs to
    // the run.
    out = run->value;
    return true;
}

bool GFormattedString::GetTextColorAt(int32_t position, GColor& color) const
{
    const Run* run = RunAt(position, kGTextColor);
    // A colour given by theme has no number to return, so the answer is false, just as when no run
    // is there.
    if (!run || run->value.themeId)
        return false;
    color = static_cast<GColor>(run->value.number);
    return true;
}

GFont* GFormattedString::GetFontAt(int32_t position) const
{
    const Run* run = RunAt(position, kGTextFont);
    // A themed font has no object here and gives null; GetFontThemeIdAt returns its id instead.
    return run && run->value.object ? static_cast<GFont*>(run->value.object->CastToClass(GFont::StaticType()->classId)) : nullptr;
}

uint16_t GFormattedString::GetFontThemeIdAt(int32_t position) const
{
    const Run* run = RunAt(position, kGTextFont);
    return run ? run->value.themeId : 0;
}

int32_t GFormattedString::GetRunStart(int32_t position, uint32_t attribute) const
{
    const Run* run = RunAt(position, attribute);
    return run ? run->first : -1;
}

GFormattedString* GFormattedString::Copy() const
{
    // The copy constructor adds the references for the new runs. The result is null if allocation
    // fails.
    return new (std::nothrow) GFormattedString(*this);
}

bool GStringObject::IsCharacterBoundary(int32_t position) const
{
    const std::u16string& units = m_kText.Units();
    if (position <= 0 || position >= static_cast<int32_t>(units.size()))
        return true;
    // Only the spot between the halves of a surrogate pair is refused: for D83D DE00, position 1
    // is no boundary, while 0 and 2 are.
    char16_t before = units[static_cast<size_t>(position) - 1], after = units[static_cast<size_t>(position)];
    return !(before >= 0xD800 && before < 0xDC00 && after >= 0xDC00 && after < 0xE000);
}
