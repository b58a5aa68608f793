/*
 * Turns a marked-up string into a formatted string in one pass from left to right. ParseGTMLText
 * copies visible characters to an output buffer, decodes character references into it and hands
 * each tag to ApplyGTMLTag. Positions are counted in that buffer, not in the source, so a tag
 * takes effect at the buffer's current size. A style tag sets its property from there to the range
 * end and a later tag overwrites the remainder; there is no stack of open tags. The text itself is
 * set last, after the properties.
 */
#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"

#include "Graphics/GraphicsLib/Gfc/src/GTMLLinkObject.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "client/app/TestDataPath.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>

#include <climits>
#include <cstring>
#include <cwctype>
#include <string>

namespace {

// Pairs a tag name, in lower case as MatchGTMLKeyword needs it, with the id that ApplyGTMLTag
// switches on.
struct GTMLTag
{
    const char* pcName;
    int iId;
};

// The value 0 must stay free, since ReadGTMLTagName reports it for an unknown name.
enum GTMLTagId { GTML_TAG_FONT = 1, GTML_TAG_COLOR = 2, GTML_TAG_BOLD = 4, GTML_TAG_UNDERLINE = 5, GTML_TAG_IMAGE = 6,
                 GTML_TAG_ITALIC = 7, GTML_TAG_LINK = 10 };

// Searched from the front by prefix, and the first hit wins. "img" therefore has to stand before
// "i", which would otherwise match every image tag.
const GTMLTag GTMLTagTable[] = {{"color", GTML_TAG_COLOR}, {"img", GTML_TAG_IMAGE},   {"b", GTML_TAG_BOLD},
                                    {"i", GTML_TAG_ITALIC},    {"u", GTML_TAG_UNDERLINE}, {"font", GTML_TAG_FONT},
                                    {"link", GTML_TAG_LINK}};

// These names are matched by prefix too, so an added name must not begin with one that stands
// before it.
const struct
{
    const char* pcName;
    char16_t cCharacter;
} GTMLEntityTable[] = {{"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"quot", u'"'}, {"nbsp", u'\u00A0'}};

// The character at i when i lies within [0, iLast] and the text, else 0.
char16_t GTMLAt(const GString& kSource, int i, int iLast)
{
    // Because an index out of range reads as 0, the scanning loops end at the limit without a
    // bounds test of their own.
    return i >= 0 && i <= iLast && i < kSource.GetLength() ? kSource.GetBuffer()[i] : u'\0';
}

bool GTMLIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// As _wtoi reads: spaces, a sign, digits; saturated at the int range instead of overflowing.
int32_t GTMLReadNumber(const GString& kSource, int i, int iLast)
{
    while (GTMLAt(kSource, i, iLast) == u' ' || (GTMLAt(kSource, i, iLast) >= 9 && GTMLAt(kSource, i, iLast) <= 13))
        ++i;
    bool bNegative = false;
    if (GTMLAt(kSource, i, iLast) == u'-' || GTMLAt(kSource, i, iLast) == u'+') {
        bNegative = GTMLAt(kSource, i, iLast) == u'-';
        ++i;
    }
    // The 64-bit value is capped at 2147483648, one above INT_MAX, so that INT_MIN can still be
    // reached: "99999999999" gives 2147483647 and "-99999999999" gives -2147483648. Capping after
    // each digit keeps the next multiplication far from overflow.
    long long llValue = 0;
    for (char16_t c; GTMLIsDigit(c = GTMLAt(kSource, i, iLast)); ++i) {
        llValue = llValue * 10 + (c - u'0');
        if (llValue > static_cast<long long>(INT_MAX) + 1)
            llValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        llValue = -llValue;
    return llValue > INT_MAX ? INT_MAX : static_cast<int32_t>(llValue);
}

// Returns the index of the first character that is not a digit. It is used after GTMLReadNumber,
// which reports the value but not where the number ended.
int GTMLSkipDigits(const GString& kSource, int i, int iLast)
{
    while (GTMLIsDigit(GTMLAt(kSource, i, iLast)))
        ++i;
    return i;
}

int GTMLSkipOne(const GString& kSource, int i, int iLast, char16_t c)
{
    return GTMLAt(kSource, i, iLast) == c ? i + 1 : i;
}

int GTMLSkipQuote(const GString& kSource, int i, int iLast)
{
    const char16_t c = GTMLAt(kSource, i, iLast);
    return c == u'"' || c == u'\'' ? i + 1 : i;
}

// Both ends are inclusive, so iLast = iFirst - 1, as ReadGTMLAttributeValue leaves it for an empty
// value, gives an empty string.
std::string GTMLNarrow(const GString& kSource, int iFirst, int iLast)
{
    std::string kText;
    for (int i = iFirst; i <= iLast && i < kSource.GetLength(); ++i) {
        const char16_t c = kSource.GetBuffer()[i];
        kText.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F'); // no name or digit holds it
    }
    return kText;
}

// A font from p on: a theme reference, also to id 0 (no font).
void GTMLSetFont(GFormattedString* pkText, int32_t iPosition, uint16_t usId)
{
    GTextValue kValue;
    kValue.themeId = usId;
    pkText->SetProperty(iPosition, kGRangeEnd, kGTextFont, kValue);
}

// A theme id other than 0 wins and uiColor is then ignored, so a call passes one or the other.
void GTMLSetColor(GFormattedString* pkText, int32_t iFirst, int32_t iLast, uint32_t uiColor, uint16_t usThemeId)
{
    GTextValue kValue;
    if (usThemeId)
        kValue.themeId = usThemeId;
    else
        kValue.number = static_cast<int32_t>(uiColor);
    pkText->SetProperty(iFirst, iLast, kGTextColor, kValue);
}

// Moves between the style's four fonts instead of remembering open tags. From the base font, "<b>"
// gives bold, "<i>" then bold italic, and "</b>" then italic, so the two tags may close in either
// order. A font outside these four comes back unchanged, which tells the caller there is nothing
// to set.
uint16_t GTMLSwitchFont(uint16_t usFont, int iTag, bool bClosing, const GTMLStyle& kStyle)
{
    if (iTag == GTML_TAG_BOLD) {
        if (!bClosing)
            return usFont == kStyle.baseFont ? kStyle.boldFont
                 : usFont == kStyle.italicFont ? kStyle.boldItalicFont : usFont;
        return usFont == kStyle.boldFont ? kStyle.baseFont
             : usFont == kStyle.boldItalicFont ? kStyle.italicFont : usFont;
    }
    if (!bClosing)
        return usFont == kStyle.baseFont ? kStyle.italicFont
             : usFont == kStyle.boldFont ? kStyle.boldItalicFont : usFont;
    return usFont == kStyle.italicFont ? kStyle.baseFont
         : usFont == kStyle.boldItalicFont ? kStyle.boldFont : usFont;
}

// A closing tag returns to the base font, not to the font in force before the opening tag. The
// value is either a set number with optional "b" and "i", or a theme name.
void GTMLApplyFont(const GString& kSource, int a, int iEnd, GFormattedString* pkText, int32_t p, bool bClosing,
                   const GTMLStyle& kStyle)
{
    if (bClosing) {
        GTMLSetFont(pkText, p, kStyle.baseFont);
        return;
    }
    if (GTMLAt(kSource, a, iEnd) != u'=')
        return;
    int j = a + 1;
    uint16_t usId = 0;
    if (GTMLIsDigit(GTMLAt(kSource, j, iEnd))) {
        // The number is cut to 8 bits, and the cast back to unsigned below restores 128 to 255 as
        // an index. So 257 selects set 1, and 200 becomes -56 and then 200 again.
        const int8_t cNumber = static_cast<int8_t>(GTMLReadNumber(kSource, j, iEnd) & 0xFF);
        j = GTMLSkipDigits(kSource, j, iEnd);
        bool bBold = false;
        bool bItalic = false;
        // The letters are read in this order only: "1bi" takes the bold italic id of set 1. An
        // index beyond the table leaves usId at 0.
        if (GTMLAt(kSource, j, iEnd) == u'b') {
            bBold = true;
            ++j;
        }
        if (GTMLAt(kSource, j, iEnd) == u'i')
            bItalic = true;
        const size_t uiIndex = static_cast<uint8_t>(cNumber);
        if (uiIndex < kStyle.fontTable.size()) {
            const GTMLFontSet& kSet = kStyle.fontTable[uiIndex];
            usId = bBold ? (bItalic ? kSet.usBoldItalic : kSet.usBold) : (bItalic ? kSet.usItalic : kSet.usRegular);
        }
    } else {
        // The match returns 0 when "id" is absent, so j stays put and the bare name is resolved.
        j += MatchGTMLKeyword(kSource, j, "id", iEnd);
        ResolveGTMLThemeId(kSource, j, iEnd, usId);
    }
    GTMLSetFont(pkText, p, usId);
}

// Puts one placeholder character in the output and attaches the image to it. When the bitmap
// cannot be loaded nothing is appended, so the following text keeps its positions.
void GTMLApplyImage(const GString& kSource, int a, int iEnd, GFormattedString* pkText, std::u16string& kOutput)
{
    if (GTMLAt(kSource, a, iEnd) != u'=')
        return;
    int iFirst = 0;
    int iLast = -1;
    int j = ReadGTMLAttributeValue(kSource, a + 1, iEnd, iFirst, iLast);
    const std::string kValue = GTMLNarrow(kSource, iFirst, iLast);
    std::string kPath = GetEnvPath(ENV_PATH_TEST_DATA);
    kPath += "Interface/tga/";
    if (kValue == "macca")
        kPath += "win_macca.tga";
    else if (kValue == "mag")
        kPath += "win_mag.tga";
    GRef<GBitmap> kBitmap;
    kBitmap.Adopt(GBitmap::CreateFromFile(kPath.c_str()));
    GBitmap* pkBitmap = kBitmap.Get();
    if (!pkBitmap)
        return;
    // Taken before the placeholder is appended, so p is the index that character will have.
    const int32_t p = static_cast<int32_t>(kOutput.size());
    for (char16_t c = GTMLAt(kSource, j, iEnd); j <= iEnd && ((c >= 9 && c <= 13) || (c >= 28 && c <= 32));
         c = GTMLAt(kSource, ++j, iEnd)) {
    }
    // The size is optional. "size=32,16" gives 32 by 16, while "size=32" gives 32 by 32, because
    // the height starts as a copy of the width.
    if (const int iSize = MatchGTMLKeyword(kSource, j, "size=", iEnd)) {
        j = GTMLSkipOne(kSource, j + iSize, iEnd, u'(');
        GSize kSize;
        kSize.width = GTMLReadNumber(kSource, j, iEnd);
        kSize.height = kSize.width;
        j = GTMLSkipDigits(kSource, j, iEnd);
        if (GTMLAt(kSource, j, iEnd) == u',')
            kSize.height = GTMLReadNumber(kSource, j + 1, iEnd);
        pkText->SetImageSize(p, p, kSize);
    }
    // The character must be in the output, or the image properties at p would fall on the next
    // visible character.
    kOutput.push_back(u'\uFFFD');
    pkText->SetImage(p, p, pkBitmap);
    pkText->SetImageDestCombine(p, p, GColorCombine{BlendSource, Disable});
    pkText->SetImageFactorCombine(p, p, GColorCombine{SelectArg1, SelectArg1});
}

// The opening tag lays a link object from p to the range end, and the closing tag cuts it off at
// p. Colour and underline are applied on closing, when the extent is known, so a link that is
// never closed keeps its object but gets neither.
void GTMLApplyLink(const GString& kSource, int a, int iEnd, GFormattedString* pkText, int32_t p, bool bClosing,
                   const GTMLStyle& kStyle)
{
    if (!bClosing) {
        GRef<GTMLLinkObject> kLink;
        kLink.Adopt(new (std::nothrow) GTMLLinkObject());
        GTMLLinkObject* pkLink = kLink.Get();
        if (!pkLink)
            return;
        if (GTMLAt(kSource, a, iEnd) == u'=') {
            // A value starting with "id" names a theme item and fills m_usId; other values are
            // stored as text. An empty value leaves the object with its defaults.
            if (const int iId = MatchGTMLKeyword(kSource, a + 1, "id", iEnd)) {
                ResolveGTMLThemeId(kSource, a + 1 + iId, iEnd, pkLink->m_usId);
            } else {
                int iFirst = 0;
                int iLast = -1;
                ReadGTMLAttributeValue(kSource, a + 1, iEnd, iFirst, iLast);
                if (iLast >= iFirst)
                    pkLink->m_kText = GString(kSource.GetBuffer() + iFirst, iLast - iFirst + 1);
            }
        }
        pkText->SetLink(p, kGRangeEnd, pkLink);
        return;
    }
    GTextValue kValue;
    // A closing tag without an open link at p does nothing.
    if (!pkText->GetPropertyAt(p, kGTextLink, kValue) || !KvUI_IsKindOf<GTMLLinkObject>(kValue.object))
        return;
    // The start has to be read before the clearing below, which removes the link at p.
    const int32_t iStart = pkText->GetRunStart(p, kGTextLink);
    pkText->ClearProperties(p, kGRangeEnd, kGTextLink);
    // With a link opened at 5 and closed at 9, characters 5 to 8 are coloured and underlined. An
    // empty link starts at p itself and is skipped. This colour replaces one set by a tag inside
    // the link.
    if (iStart >= 0 && iStart <= p - 1) {
        GTMLSetColor(pkText, iStart, p - 1, 0, kStyle.linkColor);
        pkText->SetUnderline(iStart, p - 1, 1);
    }
}

} // namespace

// Returns one shared object whose ids are written again on each call, so a reference kept from an
// earlier call sees the newer values.
const GTMLStyle& GTMLStyle::Default()
{
    static GTMLStyle s_kStyle;
    // The kit gives its ids when it starts; read them then, not at static initialisation.
    s_kStyle.boldFont = GFC_Control_Font_Bold;
    s_kStyle.italicFont = GFC_Control_Font_Italic;
    s_kStyle.boldItalicFont = GFC_Control_Font_BoldItalic;
    s_kStyle.linkColor = GFC_Control_Color_Text_Default;
    return s_kStyle;
}

// Compares a prefix only and does not look at what follows it; callers must order their keywords
// accordingly.
int MatchGTMLKeyword(const GString& kSource, int iPosition, const char* pcKeyword, int iLast)
{
    const int iLength = static_cast<int>(strlen(pcKeyword));
    for (int i = 0; i < iLength; ++i) {
        const int iAt = iPosition + i;
        if (iAt < 0 || iAt > iLast || iAt >= kSource.GetLength())
            return 0;
        const char16_t c = kSource.GetBuffer()[iAt];
        const char16_t k = static_cast<unsigned char>(pcKeyword[i]);
        // For a lower-case letter k, k - 32 is its capital, which is why keywords must be written
        // in lower case.
        if (c != k && c != k - 32)
            return 0;
    }
    return iLength;
}

// Leading spaces are passed before the slash but not after it. For "color=#FF0000" the returned
// index is that of "=", where the attribute readers carry on.
int ReadGTMLTagName(const GString& kSource, int iStart, int iEnd, const char** ppcName, int& iId, bool& bClosing)
{
    int i = iStart;
    while (i <= iEnd && GTMLAt(kSource, i, iEnd) == u' ')
        ++i;
    bClosing = false;
    if (GTMLAt(kSource, i, iEnd) == u'/') {
        bClosing = true;
        ++i;
    }
    const int iName = i;
    while (i <= iEnd && std::iswalpha(static_cast<wint_t>(GTMLAt(kSource, i, iEnd))))
        ++i;
    // Outputs are reset first, so an unknown name leaves a null name and id 0 behind.
    if (ppcName)
        *ppcName = nullptr;
    iId = 0;
    for (const GTMLTag& kTag : GTMLTagTable)
        if (MatchGTMLKeyword(kSource, iName, kTag.pcName, iEnd)) {
            if (ppcName)
                *ppcName = kTag.pcName;
            iId = kTag.iId;
            break;
        }
    return i;
}

// A value opened by a quote runs to the same quote, another one to the next space. For "mag
// size=32" starting at index 5, iFirst is 5, iLast 7 and the result 8.
int ReadGTMLAttributeValue(const GString& kSource, int iIndex, int iEnd, int& iFirst, int& iLast)
{
    int i = GTMLSkipOne(kSource, iIndex, iEnd, u'=');
    char16_t cDelimiter = u' ';
    const char16_t c = GTMLAt(kSource, i, iEnd);
    if (c == u'"' || c == u'\'') {
        cDelimiter = c;
        ++i;
    }
    iFirst = i;
    while (i <= iEnd && GTMLAt(kSource, i, iEnd) != cDelimiter)
        ++i;
    // Only a start already beyond the end gets here. Pulling it back makes iLast smaller than
    // iFirst, which callers read as an empty value.
    if (i > iEnd + 1)
        i = iEnd + 1;
    iLast = i - 1;
    return i;
}

// The "=", the bracket and the quote are each optional. For =("Text") from index 0 the name is 3
// to 6 and 7 is returned; the closing quote and bracket are left unread.
int ResolveGTMLThemeId(const GString& kSource, int iIndex, int iEnd, uint16_t& usId)
{
    int i = GTMLSkipOne(kSource, iIndex, iEnd, u'=');
    i = GTMLSkipOne(kSource, i, iEnd, u'(');
    i = GTMLSkipQuote(kSource, i, iEnd);
    const int iName = i;
    for (char16_t c = GTMLAt(kSource, i, iEnd);
         (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
         c = GTMLAt(kSource, ++i, iEnd)) {
    }
    // Stays 0 for an empty name, and 0 also starts the next lookup, so the first name that exists
    // wins.
    usId = 0;
    if (i > iName) {
        const std::string kName = GTMLNarrow(kSource, iName, i - 1);
        // The name as declared, then as an item of the theme's namespace, then as a control theme item.
        usId = GPropertyId::FindByName(kName.c_str());
        if (!usId)
            usId = GPropertyId::FindByName(("GFC_Control_Theme_" + kName).c_str());
        if (!usId)
            usId = GPropertyId::FindByName(("SF_CtrlTheme_THEME_Control_" + kName).c_str());
    }
    return i;
}

// Accepts decimal parts, "#" with hex digits, "id" with a theme name, or a colour name. Both
// outputs start at 0, and a value that cannot be read leaves them so.
void ParseGTMLColor(const GString& kSource, int iIndex, int iEnd, uint32_t& uiColor, uint16_t& usThemeId)
{
    uiColor = 0;
    usThemeId = 0;
    int i = GTMLSkipOne(kSource, iIndex, iEnd, u'=');
    i = GTMLSkipOne(kSource, i, iEnd, u'(');
    i = GTMLSkipQuote(kSource, i, iEnd);
    const char16_t c = GTMLAt(kSource, i, iEnd);
    if (GTMLIsDigit(c)) {
        uint32_t auiPart[4] = {};
        for (int iPart = 0; iPart < 3; ++iPart) {
            // Each part wraps to 8 bits, so 300 counts as 44.
            auiPart[iPart] = static_cast<uint32_t>(GTMLReadNumber(kSource, i, iEnd)) & 0xFFu;
            i = GTMLSkipDigits(kSource, i, iEnd);
            // Whatever character stands between two parts is passed without being checked.
            if (iPart < 2)
                ++i; // one separator
        }
        if (GTMLAt(kSource, i, iEnd) == u',')
            auiPart[3] = static_cast<uint32_t>(GTMLReadNumber(kSource, i + 1, iEnd)) & 0xFFu;
        // The parts come as red, green, blue and an optional alpha that is 0 when missing:
        // "255,128,0" gives 0x00FF8000 and "255,128,0,255" gives 0xFFFF8000.
        uiColor = (auiPart[3] << 24) | (auiPart[0] << 16) | (auiPart[1] << 8) | auiPart[2];
    } else if (c == u'#') {
        int j = i + 1;
        while (std::iswxdigit(static_cast<wint_t>(GTMLAt(kSource, j, iEnd))) && GTMLAt(kSource, j, iEnd) < 0x80)
            ++j;
        const int iDigits = j - (i + 1);
        // Another number of digits leaves the colour at 0.
        if (iDigits == 3 || iDigits == 4 || iDigits == 6 || iDigits == 8) {
            GColor uiParsed = 0;
            if (GParseColorString(GTMLNarrow(kSource, i + 1, j - 1).c_str(), uiParsed))
                uiColor = uiParsed;
        }
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
        if (const int iId = MatchGTMLKeyword(kSource, i, "id", iEnd)) {
            ResolveGTMLThemeId(kSource, i + iId, iEnd, usThemeId);
        } else {
            const std::string kName = GTMLNarrow(kSource, i, iEnd);
            size_t uiCount = 0;
            const char* const* ppcNames = GMarkupColorNames(uiCount);
            for (size_t n = 0; n < uiCount; ++n)
                if (kName == ppcNames[n]) {
                    GColor uiParsed = 0;
                    // The top byte is cleared, which matches a decimal colour given without its
                    // fourth part.
                    if (GParseColorString(ppcNames[n], uiParsed))
                        uiColor = uiParsed & 0x00FFFFFFu;
                    break;
                }
        }
    }
}

// Unknown tags fall to the default case and vanish from the visible text.
void ApplyGTMLTag(const GString& kSource, int iStart, int iEnd, GFormattedString* pkText, std::u16string& kOutput,
                  const GTMLStyle& kStyle)
{
    int iId = 0;
    bool bClosing = false;
    const int a = ReadGTMLTagName(kSource, iStart, iEnd, nullptr, iId, bClosing);
    const int32_t p = static_cast<int32_t>(kOutput.size());
    switch (iId) {
    case GTML_TAG_FONT:
        GTMLApplyFont(kSource, a, iEnd, pkText, p, bClosing, kStyle);
        break;
    case GTML_TAG_BOLD:
    case GTML_TAG_ITALIC: {
        // The font is read back from the string at p. This works because earlier font tags set
        // theirs to the range end, so the latest one reaches this position.
        const uint16_t usFont = pkText->GetFontThemeIdAt(p);
        const uint16_t usNew = GTMLSwitchFont(usFont, iId, bClosing, kStyle);
        if (usNew != usFont)
            GTMLSetFont(pkText, p, usNew);
        break;
    }
    case GTML_TAG_UNDERLINE:
        pkText->SetUnderline(p, kGRangeEnd, bClosing ? 0 : 1);
        break;
    case GTML_TAG_COLOR:
        if (bClosing) {
            // Like "</font>", this returns to the plain setting and not to an enclosing tag's
            // colour.
            GTMLSetColor(pkText, p, kGRangeEnd, GTML_TEXT_COLOR, 0);
        } else if (GTMLAt(kSource, a, iEnd) == u'=') {
            uint32_t uiColor = 0;
            uint16_t usTheme = 0;
            ParseGTMLColor(kSource, a, iEnd, uiColor, usTheme);
            GTMLSetColor(pkText, p, kGRangeEnd, uiColor, usTheme);
        }
        break;
    case GTML_TAG_IMAGE:
        if (!bClosing)
            GTMLApplyImage(kSource, a, iEnd, pkText, kOutput);
        break;
    case GTML_TAG_LINK:
        GTMLApplyLink(kSource, a, iEnd, pkText, p, bClosing, kStyle);
        break;
    default:
        break;
    }
}

// A null style selects the default one. Malformed markup does not make it fail; it still returns a
// string.
GFormattedString* ParseGTMLText(const GString& kSource, const GTMLStyle* pkStyle)
{
    // Held while it is built, so an allocation failure on the way leaves nothing behind.
    GRef<GFormattedString> kHold;
    kHold.Adopt(GFormattedString::Create());
    GFormattedString* pkText = kHold.Get();
    if (!pkText)
        return nullptr;
    const GTMLStyle& kStyle = pkStyle ? *pkStyle : GTMLStyle::Default();
    const int n = kSource.GetLength();
    const int iLast = n - 1;
    const char16_t* pcSource = kSource.GetBuffer();
    if (kStyle.baseFont) {
        GTextValue kBase;
        kBase.themeId = kStyle.baseFont;
        pkText->SetProperty(0, 2147483646, kGTextFont, kBase);
    }
    // Covering the source length is enough, since a reference or tag yields at most one character
    // and the output is never longer than the source. The test avoids the range 0 to -1 for an
    // empty text.
    if (n > 0)
        GTMLSetColor(pkText, 0, n - 1, GTML_TEXT_COLOR, 0);

    std::u16string kOutput;
    kOutput.reserve(static_cast<size_t>(n));
    int i = 0;
    while (i < n) {
        const char16_t c = pcSource[i];
        if (c == u'&') {
            int j = i + 1;
            bool bNumeric = false;
            // "&#65;" and "&65;" both give "A". The number is cut to 16 bits, one output
            // character.
            if (GTMLAt(kSource, j, iLast) == u'#') {
                ++j;
                bNumeric = true;
            } else if (GTMLIsDigit(GTMLAt(kSource, j, iLast))) {
                bNumeric = true;
            }
            if (bNumeric) {
                kOutput.push_back(static_cast<char16_t>(GTMLReadNumber(kSource, j, iLast) & 0xFFFF));
                j = GTMLSkipDigits(kSource, j, iLast);
            } else {
                bool bMatched = false;
                for (const auto& kEntity : GTMLEntityTable)
                    if (const int iLength = MatchGTMLKeyword(kSource, j, kEntity.pcName, iLast)) {
                        kOutput.push_back(kEntity.cCharacter);
                        j += iLength;
                        bMatched = true;
                        break;
                    }
                if (!bMatched)
                    while (j < n && pcSource[j] != u';')
                        ++j;
            }
            // The semicolon is optional after a known name or a number: "&lt5" gives "<5".
            if (j < n && pcSource[j] == u';')
                ++j;
            i = j;
        } else if (c == u'<') {
            // The tag ends at the first ">", even inside quotes. Without one the rest of the
            // source is taken as the tag and the loop ends. For "<>" the end lies before the
            // start, so no name is found.
            int iClose = i + 1;
            while (iClose < n && pcSource[iClose] != u'>')
                ++iClose;
            ApplyGTMLTag(kSource, i + 1, iClose - 1, pkText, kOutput, kStyle);
            i = iClose < n ? iClose + 1 : n;
        } else {
            kOutput.push_back(c);
            ++i;
        }
    }
    // The size is passed explicitly because a numeric reference may have put a 0 character in the
    // text.
    pkText->SetText(kOutput.c_str(), static_cast<int32_t>(kOutput.size()));
    // kHold gives up its own reference on return; this one is the caller's.
    pkText->AddRef();
    return pkText;
}
