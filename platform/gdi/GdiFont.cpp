// CreateFontA: faces through fontconfig and FreeType, or the tests' fakes of exact metrics.

#include "platform/gdi/GdiObjects.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace plat::gdi {
namespace {

// Turns a CreateFontA request into a Font that owns a renderer, which the text calls later ask for
// metrics, advances and glyphs. The face name is converted to UTF-8 and looked up among the tests'
// fakes; only if none matches does OpenFace find a font file and open it at the right size. Both
// renderers fill m_metrics in their constructors, so the cell is fixed from then on. The finished
// Font is handed to System, whose lock guards the lookups and the registration but not the opening
// of a face.
constexpr int kDefaultCellHeight = 16;
constexpr int kLargestHeight = 1000;

std::string FaceNameToUtf8(LPCSTR name)
{
    std::string bytes = name ? name : "";
    if (bytes.empty())
        return bytes;
    // The name is read as Shift-JIS (code page 932). Each conversion runs twice, first for the
    // size and then for the data, with explicit lengths so that no terminator is counted. If a
    // size comes back as zero or less, the original bytes are returned unchanged.
    const int wide = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (wide <= 0)
        return bytes;
    std::u16string text(static_cast<size_t>(wide), u'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), wide);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return bytes;
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

class FreeTypeRenderer final : public FontRenderer
{
public:
    FreeTypeRenderer(std::unique_ptr<fonts::Face> face, int cellHeight) : m_face(std::move(face))
    {
        m_metrics.ascent = m_face->GetAscent();
        m_metrics.descent = m_face->GetDescent();
        // A cell height asked for is the cell the font gets, as the platform rounds it.
        if (cellHeight > 0) {
            // The descent takes what the ascent leaves, so the two always add up to cellHeight.
            // For a cell of 16, a face with 14 and 3 becomes 14 and 2, and one with an ascent of
            // 18 becomes 16 and 0. A cellHeight of 0 keeps the face's own values.
            m_metrics.ascent = std::min(m_metrics.ascent, cellHeight);
            m_metrics.descent = cellHeight - m_metrics.ascent;
        }
        m_metrics.maxCharWidth = std::max(1, m_face->GetMaxAdvance());
        m_metrics.aveCharWidth = m_face->GetAdvance(U'x');
        m_metrics.underlineOffset = m_face->GetUnderlineOffset();
        m_metrics.underlineThickness = m_face->GetUnderlineThickness();
        m_metrics.strikeoutOffset = m_face->GetStrikeoutOffset();
        m_metrics.strikeoutThickness = m_face->GetStrikeoutThickness();
    }
    int GetAdvance(char32_t character) override { return m_face->GetAdvance(character); }
    const fonts::Glyph& GetGlyph(char32_t character) override { return m_face->GetGlyph(character); }

private:
    std::unique_ptr<fonts::Face> m_face;
};

class FakeRenderer final : public FontRenderer
{
public:
    explicit FakeRenderer(const testing::GdiFakeFont& fake) : m_fake(fake)
    {
        // The ascent is held between 0 and the height and the descent is the rest, so the cell is
        // exactly the fake's height: height 16 with ascent 20 gives 16 and 0.
        m_metrics.ascent = std::clamp(fake.ascent, 0, std::max(0, fake.height));
        m_metrics.descent = std::max(0, fake.height) - m_metrics.ascent;
        m_metrics.maxCharWidth = fake.maxCharWidth;
        m_metrics.aveCharWidth = fake.advance;
        m_metrics.underlineOffset = 1;
        m_metrics.strikeoutOffset = std::max(1, m_metrics.ascent / 3);
    }
    int GetAdvance(char32_t character) override
    {
        auto own = m_fake.advances.find(character);
        // An advance listed for the character wins over the common one. Negative values become 0,
        // which GetGlyph needs because it uses the advance as the bitmap's width.
        return std::max(0, own == m_fake.advances.end() ? m_fake.advance : own->second);
    }
    const fonts::Glyph& GetGlyph(char32_t character) override
    {
        auto known = m_glyphs.find(character);
        if (known != m_glyphs.end())
            return known->second;
        fonts::Glyph glyph;
        glyph.advance = GetAdvance(character);
        glyph.width = glyph.advance;
        glyph.height = m_metrics.ascent + m_metrics.descent;
        glyph.top = m_metrics.ascent;
        // Every fake glyph is a solid box of one coverage value, as wide as its advance and as
        // high as the cell, so tests can work out the drawn pixels by arithmetic.
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, m_fake.coverage);
        // The reference stays good as more glyphs are added, since unordered_map does not move its
        // elements when it grows.
        return m_glyphs.emplace(character, std::move(glyph)).first->second;
    }

private:
    testing::GdiFakeFont m_fake;
    std::unordered_map<char32_t, fonts::Glyph> m_glyphs;
};

std::unique_ptr<FontRenderer> OpenFace(const std::string& utf8Name, int height, bool bold, bool italic, bool antialias,
                                       std::string& family)
{
    std::string path = fonts::FindFontFile(fonts::ResolveJapaneseGothic(utf8Name), bold, italic, &family);
    if (path.empty())
        return nullptr;
    const fonts::FaceStyle style{bold, italic};
    // Negative: the em; positive: the cell, an em of the cell over the design's ascent + descent.
    const long long wanted = height == 0 ? kDefaultCellHeight : height;
    // The absolute value is taken in 64 bits, so even INT_MIN works, and is then cut to
    // kLargestHeight.
    const int pixels = static_cast<int>(std::min<long long>(std::llabs(wanted), kLargestHeight));
    std::unique_ptr<fonts::Face> face = fonts::Face::Open(path, pixels, antialias, nullptr, style);
    if (!face)
        return nullptr;
    if (wanted < 0)
        return std::make_unique<FreeTypeRenderer>(std::move(face), 0);
    // The ratio of cell to em is known only once a face is open, hence the first opening at the
    // cell size. With a ratio of 1.25, a cell of 20 needs an em of 16 and the file is opened again
    // at 16; if the em equals the cell, the first face is kept.
    const int em = std::max(1, static_cast<int>(std::lround(pixels / face->GetCellToEm())));
    if (em != pixels) {
        std::unique_ptr<fonts::Face> scaled = fonts::Face::Open(path, em, antialias, nullptr, style);
        if (!scaled)
            return nullptr;
        face = std::move(scaled);
    }
    // Passing pixels makes the renderer correct the cell for what rounding the em has changed.
    return std::make_unique<FreeTypeRenderer>(std::move(face), pixels);
}

} // namespace

std::unique_ptr<FontRenderer> MakeFakeRenderer(const testing::GdiFakeFont& fake)
{
    return std::make_unique<FakeRenderer>(fake);
}

} // namespace plat::gdi

using plat::gdi::System;

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    auto font = std::make_unique<plat::gdi::Font>();
    plat::testing::GdiFontInfo& info = font->info;
    // info refers to the copy inside the Font, so the family and fake flag filled in later reach
    // the Font as well.
    info = {
        cHeight,    cWidth,   cEscapement,   cOrientation,   cWeight,  bItalic,         bUnderline,
        bStrikeOut, iCharSet, iOutPrecision, iClipPrecision, iQuality, iPitchAndFamily, pszFaceName ? pszFaceName : "",
        {},         false};
    const std::string utf8Name = plat::gdi::FaceNameToUtf8(pszFaceName);
    const plat::testing::GdiFakeFont* fake = nullptr;
    {
        auto lock = System::Instance().Lock();
        // Recorded before anything can fail, so a refused request is still seen as the last one.
        // The second SetLastFont at the end adds the family and fake flag found since.
        System::Instance().SetLastFont(info);
        if (System::Instance().ShouldFail(plat::testing::GdiCreator::Font))
            return nullptr;
        fake = System::Instance().FindFake(utf8Name);
        if (fake) {
            // The renderer is made while the lock is held because fake comes from System; once the
            // lock is released, the pointer is only compared with null.
            font->renderer = plat::gdi::MakeFakeRenderer(*fake);
            info.family = utf8Name;
            info.fake = true;
        }
    }
    if (!fake) {
        if (cWidth != 0 || cEscapement != 0 || cOrientation != 0) {
            static bool said = false;
            if (!said)
                std::fprintf(stderr,
                             "GDI: fonts are made upright at their natural width (width %d, escapement %d, "
                             "orientation %d asked)\n",
                             cWidth, cEscapement, cOrientation);
            said = true;
        }
        // The face is opened outside the lock: fontconfig's first search takes a while.
        font->renderer = plat::gdi::OpenFace(utf8Name, cHeight, cWeight > FW_NORMAL, bItalic != 0,
                                             iQuality != NONANTIALIASED_QUALITY, info.family);
        if (!font->renderer) {
            std::fprintf(stderr, "GDI: no face can be opened for \"%s\"\n", utf8Name.c_str());
            return nullptr;
        }
    }
    auto lock = System::Instance().Lock();
    // Must come before the move below, while font still owns the info being read.
    System::Instance().SetLastFont(info);
    return static_cast<HFONT>(System::Instance().Add(std::move(font)));
}
