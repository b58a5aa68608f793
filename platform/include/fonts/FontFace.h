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

class Face
{
public:
    // Opens face 0 of a file at a pixel height; null (error filled in) when the file is missing or no font.
    static std::unique_ptr<Face> Open(const std::string& path, int pixelHeight, bool antialias, std::string* error);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    const std::string& GetFamily() const { return m_family; }
    int GetPixelHeight() const { return m_pixelHeight; }
    bool IsAntialiased() const { return m_antialias; }
    int GetAscent() const { return m_ascent; }
    int GetLineHeight() const { return m_lineHeight; }
    bool HasGlyph(char32_t character) const;
    // The glyph of a character, rendered once; a character the face lacks gets the face's missing-glyph box.
    const Glyph& GetGlyph(char32_t character);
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
    bool m_antialias = true;
    std::unordered_map<uint32_t, Glyph> m_glyphs; // by glyph index; entries never move
    std::unordered_map<char32_t, const Glyph*> m_byCharacter;
    std::vector<int16_t> m_bmpAdvances; // -1: not asked yet
};

} // namespace plat::fonts
