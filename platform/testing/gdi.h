#pragma once
// Steering of the GDI text area for tests: fake fonts of exact metrics, failures of the creators
// and the count of live GDI objects. Settings stay until ResetGdi(); live objects are never reset.

#include "win32/gdi.h"

#include <cstdint>
#include <map>
#include <string>

namespace plat::testing {

// A font of exact metrics that draws every glyph as a box of one coverage: from the pen over the
// character's advance, and from the cell's top over the cell height. Styles (bold, italic, lines)
// and quality do not change it.
struct GdiFakeFont
{
    int height = 16;       // tmHeight
    int ascent = 13;       // tmAscent; tmDescent is the rest of the height
    int maxCharWidth = 16; // tmMaxCharWidth
    int advance = 8;       // every character not in advances
    std::map<char32_t, int> advances;
    uint8_t coverage = 255;
};

// Fonts created for this face name (UTF-8, as converted from code page 932) get the fake; the name
// "" stands for every face without a fake of its own. Fonts already made keep what they were made with.
void SetGdiFakeFont(const std::string& faceName, const GdiFakeFont& font);

enum class GdiCreator
{
    Font,         // CreateFontA
    CompatibleDC, // CreateCompatibleDC
    DIBSection,   // CreateDIBSection
};
// After `skip` calls that succeed, the next `count` calls of the creator answer null.
void FailGdiCreator(GdiCreator creator, int count = 1, int skip = 0);

// Fonts, memory DCs and DIB sections that are not deleted yet.
struct GdiObjectCounts
{
    int fonts = 0;
    int dcs = 0;
    int bitmaps = 0;
    int Total() const { return fonts + dcs + bitmaps; }
};
GdiObjectCounts LiveGdiObjects();

// What a font was created with and what it became.
struct GdiFontInfo
{
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    DWORD italic = 0;
    DWORD underline = 0;
    DWORD strikeOut = 0;
    DWORD charSet = 0;
    DWORD outPrecision = 0;
    DWORD clipPrecision = 0;
    DWORD quality = 0;
    DWORD pitchAndFamily = 0;
    std::string faceName; // as given, code page 932
    std::string family;   // the family matched (the fake's face name for a fake)
    bool fake = false;
};
// False for a handle that is no live font.
bool DescribeGdiFont(HFONT font, GdiFontInfo& info);
// What the last call of CreateFontA was given (family and fake as it made them; empty when it
// failed); false when there was none since ResetGdi().
bool LastGdiFont(GdiFontInfo& info);
// What is selected into a DC now: its font (null for the stock font) and bitmap (null for its own).
HFONT SelectedGdiFont(HDC dc);
HBITMAP SelectedGdiBitmap(HDC dc);

// Forgets the fakes, the failures and the last font.
void ResetGdi();

} // namespace plat::testing
