#pragma once
// Font faces through FreeType: finding a file by family through fontconfig, opening it at a pixel size,
// and rendering glyphs as 8-bit coverage kept in a cache per face, size and glyph. The toolkit's fonts
// and the GDI text share it.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::fonts {

// One rendered glyph: coverage rows top first (width x height bytes), placed at (left, -top) from the pen
// position on the baseline, and the pen's advance in whole pixels.
struct Glyph
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// The file of the installed face that fontconfig matches best for a family and style (bold, italic),
// with the family it matched in familyUsed; empty when fontconfig knows no face at all.
std::string FindFontFile(const std::string& family, bool bold, bool italic, std::string* familyUsed = nullptr);

// The installed face file (one of the system's font folders fontconfig knows) whose file name, letter case
// aside, is the name given; empty when none is, or when the name is not a bare file name.
std::string FindInstalledFontFileByName(const std::string& fileName);

// The family the game's Japanese Gothic face names stand for ("ＭＳ ゴシック", "MS PGothic", ... go to
// "IPAGothic"); any other name as it is. The name is UTF-8.
std::string ResolveJapaneseGothic(const std::string& family);

// Styles a face can be drawn in without a face of its own: synthetic bold widens every glyph (and its
// advance) by a twenty-fourth of the em, at least one pixel; italic is an oblique shear of the outline.
struct FaceStyle
{
    bool bold = false;
    bool italic = false;
};

class Face
{
public:
    // Opens face 0 of a file at a pixel height; null (error filled in) when the file is missing or no font. The
    // em is pixelHeight wide and emHeight high (0: pixelHeight high too); the ascent and descent are the face's at
    // that em, in whole pixels.
    static std::unique_ptr<Face> Open(const std::string& path, int pixelHeight, bool antialias, std::string* error,
                                      FaceStyle style = {}, int emHeight = 0);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    const std::string& GetFamily() const { return m_family; }
    int GetPixelHeight() const { return m_pixelHeight; }
    bool IsAntialiased() const { return m_antialias; }
    int GetAscent() const { return m_ascent; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetDescent() const { return m_descent; }
    // The widest advance of the face at this size (with the bold widening).
    int GetMaxAdvance() const { return m_maxAdvance; }
    // The design's ascent + descent over its em: a cell height h is an em of h / this.
    double GetCellToEm() const { return m_cellToEm; }
    // The face's underline (top edge below the baseline) and strike-out (top edge above the baseline)
    // lines in pixels, each at least one pixel thick.
    int GetUnderlineOffset() const { return m_underlineOffset; }
    int GetUnderlineThickness() const { return m_underlineThickness; }
    int GetStrikeoutOffset() const { return m_strikeoutOffset; }
    int GetStrikeoutThickness() const { return m_strikeoutThickness; }
    bool HasGlyph(char32_t character) const;
    // The glyph of a character, rendered once; a character the face lacks gets the face's missing-glyph box, and so
    // does one whose outline is wider or higher than GetMaxGlyphExtent.
    const Glyph& GetGlyph(char32_t character);
    // The largest glyph box the face renders, in pixels: a few lines of the size asked for.
    static constexpr int GLYPH_LINES = 4;
    int GetMaxGlyphExtent() const;
    // The glyph's advance; for the basic plane kept in a flat table after the first ask, as layout asks it
    // for every character.
    int GetAdvance(char32_t character);
    // That table of the basic plane: 65536 entries, -1 where GetAdvance was not asked yet and always for
    // U+0000 to U+0020 and the surrogate code points.
    const int16_t* GetAdvanceTable();

private:
    Face() = default;
    void* m_face = nullptr; // FT_Face
    std::string m_family;
    int m_pixelHeight = 0;
    int m_ascent = 0;
    int m_lineHeight = 0;
    int m_descent = 0;
    int m_maxAdvance = 0;
    double m_cellToEm = 1.0;
    int m_underlineOffset = 0;
    int m_underlineThickness = 1;
    int m_strikeoutOffset = 0;
    int m_strikeoutThickness = 1;
    bool m_antialias = true;
    FaceStyle m_style;
    long m_boldStrength = 0;                      // 26.6 pixels
    std::unordered_map<uint32_t, Glyph> m_glyphs; // by glyph index; entries never move
    std::unordered_map<char32_t, const Glyph*> m_byCharacter;
    std::vector<int16_t> m_bmpAdvances; // -1: not asked yet
};

} // namespace plat::fonts
