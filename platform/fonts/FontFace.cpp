// FreeType faces with their glyph cache, and the fontconfig search by family.

#include <fonts/FontFace.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace plat::fonts {
namespace {

// The one FreeType library, made on first use and kept for the process.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

std::mutex& LibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::string FindFontFile(const std::string& family, bool bold, bool italic, std::string* familyUsed)
{
    // fontconfig's configuration is made on first use and given back at exit.
    static const bool finishAtExit = [] { return FcInit() && std::atexit([] { FcFini(); }) == 0; }();
    (void)finishAtExit;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcPatternCreate();
    if (!config || !pattern)
        return {};
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        FcChar8* name = nullptr;
        if (familyUsed && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            *familyUsed = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

std::string FindInstalledFontFileByName(const std::string& fileName)
{
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos)
        return {};
    static const bool finishAtExit = [] { return FcInit() && std::atexit([] { FcFini(); }) == 0; }();
    (void)finishAtExit;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(FcConfigGetCurrent(), pattern, objects) : nullptr;
    std::string found;
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        const std::string path = reinterpret_cast<const char*>(file);
        const size_t slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.size() == fileName.size() &&
            std::equal(name.begin(), name.end(), fileName.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            found = path;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
}

std::string ResolveJapaneseGothic(const std::string& family)
{
    static const char* const gothic[] = {"\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "gothic"}; // ゴシック
    std::string lower = family;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const char* part : gothic)
        if (lower.find(part) != std::string::npos)
            return "IPAGothic";
    return family;
}

std::unique_ptr<Face> Face::Open(const std::string& path, int pixelHeight, bool antialias, std::string* error,
                                 FaceStyle style, int emHeight)
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    FT_Library library = Library();
    if (!library) {
        if (error)
            *error = "FreeType could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0 || !face) {
        if (error)
            *error = "no font in \"" + path + "\"";
        return nullptr;
    }
    pixelHeight = std::clamp(pixelHeight, 1, 1000);
    emHeight = emHeight > 0 ? std::clamp(emHeight, 1, 1000) : pixelHeight;
    if (!FT_IS_SCALABLE(face) ||
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(pixelHeight), static_cast<FT_UInt>(emHeight)) != 0) {
        FT_Done_Face(face);
        if (error)
            *error = "the font in \"" + path + "\" has no size " + std::to_string(pixelHeight);
        return nullptr;
    }
    std::unique_ptr<Face> made(new Face());
    made->m_face = face;
    made->m_family = face->family_name ? face->family_name : "";
    made->m_pixelHeight = pixelHeight;
    made->m_ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    made->m_lineHeight = std::max(made->m_ascent + descent, static_cast<int>((face->size->metrics.height + 63) >> 6));
    made->m_descent = descent;
    made->m_antialias = antialias;
    // A face that has the style itself is drawn as it is.
    style.bold = style.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    style.italic = style.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    made->m_style = style;
    const FT_Fixed yScale = face->size->metrics.y_scale;
    const int design = face->ascender - face->descender;
    made->m_cellToEm = face->units_per_EM > 0 && design > 0 ? static_cast<double>(design) / face->units_per_EM : 1.0;
    if (style.bold)
        made->m_boldStrength = std::max<long>(64, FT_MulFix(face->units_per_EM, yScale) / 24);
    made->m_maxAdvance = static_cast<int>((face->size->metrics.max_advance + made->m_boldStrength + 32) >> 6);
    // Lines in whole pixels: the underline's top below the baseline, the strike-out's top above it.
    auto pixels = [yScale](long design) { return static_cast<int>((FT_MulFix(design, yScale) + 32) >> 6); };
    made->m_underlineThickness = std::max(1, pixels(face->underline_thickness));
    made->m_underlineOffset = std::max(0, -pixels(face->underline_position) - made->m_underlineThickness / 2);
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        made->m_strikeoutThickness = std::max(1, pixels(os2->yStrikeoutSize));
        made->m_strikeoutOffset = pixels(os2->yStrikeoutPosition);
    } else {
        made->m_strikeoutThickness = made->m_underlineThickness;
        made->m_strikeoutOffset = made->m_ascent / 3;
    }
    made->m_strikeoutOffset = std::max(made->m_strikeoutOffset, made->m_strikeoutThickness);
    if (style.italic) {
        // The shear of an oblique face: x moves right by about a fifth of y.
        FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }
    return made;
}

Face::~Face()
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    FT_Done_Face(static_cast<FT_Face>(m_face));
}

bool Face::HasGlyph(char32_t character) const
{
    return FT_Get_Char_Index(static_cast<FT_Face>(m_face), character) != 0;
}

int Face::GetAdvance(char32_t character)
{
    // Spaces, controls and surrogate code points stay out of the table (-1), so a reader of the table
    // stops at them without a test of its own.
    if (character >= 0x10000 || character <= 0x20 || (character >= 0xD800 && character < 0xE000))
        return GetGlyph(character).advance;
    if (m_bmpAdvances.empty())
        m_bmpAdvances.assign(0x10000, -1);
    int16_t& advance = m_bmpAdvances[character];
    if (advance < 0)
        advance = static_cast<int16_t>(std::clamp(GetGlyph(character).advance, 0, 32767));
    return advance;
}

const int16_t* Face::GetAdvanceTable()
{
    if (m_bmpAdvances.empty())
        m_bmpAdvances.assign(0x10000, -1);
    return m_bmpAdvances.data();
}

int Face::GetMaxGlyphExtent() const
{
    // The size asked for, not the face's own metrics: a hostile face declares any ascent it likes.
    return GLYPH_LINES * std::max(m_pixelHeight, 1);
}

const Glyph& Face::GetGlyph(char32_t character)
{
    auto known = m_byCharacter.find(character);
    if (known != m_byCharacter.end())
        return *known->second;
    FT_Face face = static_cast<FT_Face>(m_face);
    const FT_UInt index = FT_Get_Char_Index(face, character);
    auto cached = m_glyphs.find(index);
    if (cached == m_glyphs.end()) {
        Glyph glyph;
        // Styles work on the outline, so a styled face never takes the face's own bitmaps.
        const FT_Int32 load = FT_LOAD_DEFAULT | (m_antialias ? 0 : FT_LOAD_TARGET_MONO) |
                              (m_style.bold || m_style.italic ? FT_LOAD_NO_BITMAP : 0);
        bool loaded = FT_Load_Glyph(face, index, load) == 0;
        if (loaded && m_boldStrength > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Widened sideways only, as a synthetic bold of the platform is; the pen moves on by as much.
            FT_Outline_EmboldenXY(&face->glyph->outline, m_boldStrength, 0);
            face->glyph->advance.x += m_boldStrength;
        }
        // A glyph far larger than its line (a broken or hostile face) would cost its area in memory and time to
        // render and copy: one whose outline's control box passes a few line heights is the missing-glyph box.
        bool oversized = false;
        if (loaded && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            const FT_Pos limit = static_cast<FT_Pos>(GetMaxGlyphExtent()) * 64;
            oversized = box.xMax - box.xMin > limit || box.yMax - box.yMin > limit;
        }
        if (loaded && !oversized &&
            FT_Render_Glyph(face->glyph, m_antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.left = face->glyph->bitmap_left;
            glyph.top = face->glyph->bitmap_top;
            glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
            glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y) {
                const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
                for (int x = 0; x < glyph.width; ++x)
                    glyph.coverage[static_cast<size_t>(y) * glyph.width + x] =
                        bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                                                : row[x];
            }
        }
        if ((index == 0 || oversized) && glyph.coverage.empty()) {
            // A face whose missing glyph is blank still shows a missing character: a hollow box of half the
            // line's width from the baseline up to the ascent.
            glyph.width = std::max(2, m_pixelHeight / 2);
            glyph.height = std::clamp(m_ascent, 2, std::max(2, GetMaxGlyphExtent()));
            glyph.left = 1;
            glyph.top = glyph.height;
            glyph.advance = glyph.width + 2;
            glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    if (x == 0 || y == 0 || x == glyph.width - 1 || y == glyph.height - 1)
                        glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = 255;
        }
        cached = m_glyphs.emplace(index, std::move(glyph)).first;
    }
    m_byCharacter.emplace(character, &cached->second);
    return cached->second;
}

} // namespace plat::fonts
