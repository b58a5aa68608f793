#pragma once
// GTML, the tag language of the client's styled texts: "<color=...>", "<font=...>", "<b>", "<i>", "<u>",
// "<img=...>", "<link=...>" and the character references "&lt;" ... "&#65;". ParseGTMLText turns a
// marked-up text into a formatted string whose characters are the visible text and whose range properties
// carry the tags. Texts come from the server and the data tables: every read stops at the text's end and
// every attribute read at its tag's end (a missing number counts 0); numbers saturate before they are cut
// to their 8 or 16 bits.

#include <gfc/GString.h>

#include <cstdint>
#include <string>
#include <vector>

// Theme font ids of one numbered font set: regular, bold, italic, bold italic.
struct GTMLFontSet
{
    uint16_t usRegular = 0;
    uint16_t usBold = 0;
    uint16_t usItalic = 0;
    uint16_t usBoldItalic = 0;
};

struct GTMLStyle
{
    uint16_t baseFont = 0; // 0: none
    uint16_t boldFont = 0;
    uint16_t italicFont = 0;
    uint16_t boldItalicFont = 0;
    std::vector<GTMLFontSet> fontTable;
    uint16_t linkColor = 0;

    // The style used when none is given: the kit's bold, italic and bold-italic fonts, the default text
    // colour for links, no base font and no font sets.
    static const GTMLStyle& Default();
};

inline constexpr uint32_t GTML_TEXT_COLOR = 0xFFDCFFFFu; // plain text and "</color>"

// A new formatted string (one reference for the caller), null only when it cannot be allocated.
GFormattedString* ParseGTMLText(const GString& kSource, const GTMLStyle* pkStyle);

// The routines of the parser, each bounded by the last index it may read (the tag's last character, or the
// text's last for character references); an index past it reads as 0.
// The keyword's length when the source holds it at the position (letters in either case), else 0.
int MatchGTMLKeyword(const GString& kSource, int iPosition, const char* pcKeyword, int iLast);
// Returns the index after the name's letters; the name's table id, 0 when unknown.
int ReadGTMLTagName(const GString& kSource, int iStart, int iEnd, const char** ppcName, int& iId, bool& bClosing);
// Returns the delimiter's index (or end + 1); the value is [first, returned - 1].
int ReadGTMLAttributeValue(const GString& kSource, int iIndex, int iEnd, int& iFirst, int& iLast);
// Returns the index after the name; id 0 when no property of that name exists.
int ResolveGTMLThemeId(const GString& kSource, int iIndex, int iEnd, uint16_t& usId);
void ParseGTMLColor(const GString& kSource, int iIndex, int iEnd, uint32_t& uiColor, uint16_t& usThemeId);
// One tag between start (after '<') and end (before '>'); the output so far ends at the tag's position and
// an inline image appends its character to it.
void ApplyGTMLTag(const GString& kSource, int iStart, int iEnd, GFormattedString* pkText, std::u16string& kOutput,
                  const GTMLStyle& kStyle);
