// The glyph-cache font over a fake rasterizer of exact metrics (cells, references, recycling,
// measuring, the error words) and over FreeType with the installed Japanese Gothic face.

#include "client/graphics/KvFont.h"

#include "tests/client/graphics/GraphicsTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using talveri::test::GraphicsTest;

namespace {

// Metrics and failures the fake font gives; read by the factory.
struct FakeFontSettings
{
    int iCellWidth = 24;
    int iCellHeight = 24;
    int iAdvance = 10; // every character
    uint8_t ucCoverage = 0x80;
    bool bFailFont = false;
    bool bFailContext = false;
    bool bFailSurface = false;
    int iLiveFonts = 0;
    std::vector<std::u16string> kDrawn;
};

FakeFontSettings g_kFake;

// Draws each glyph as a box of known coverage over its advance and the cell height.
class FakeRasterizer : public KvFontRasterizer
{
public:
    FakeRasterizer() { ++g_kFake.iLiveFonts; }
    ~FakeRasterizer() override { --g_kFake.iLiveFonts; }
    bool OpenContext() override { return !g_kFake.bFailContext; }
    bool CreateSurface() override { return !g_kFake.bFailSurface; }
    int GetCellHeight() const override { return g_kFake.iCellHeight; }
    int GetCellWidth() const override { return g_kFake.iCellWidth; }
    int MeasureText(const char16_t*, int iLength) override { return g_kFake.iAdvance * iLength; }
    void DrawText(const char16_t* pwText, int iLength, int iX, int iY, uint32_t* puiPixels, int iWidth,
                  int) override
    {
        g_kFake.kDrawn.emplace_back(pwText, static_cast<size_t>(iLength));
        const uint32_t c = g_kFake.ucCoverage;
        for (int y = iY; y < iY + g_kFake.iCellHeight; ++y)
            for (int x = iX; x < iX + g_kFake.iAdvance * iLength; ++x)
                puiPixels[y * iWidth + x] = c | (c << 8) | (c << 16);
    }
};

std::unique_ptr<KvFontRasterizer> MakeFake(const KvFontRequest&)
{
    if (g_kFake.bFailFont)
        return nullptr;
    return std::make_unique<FakeRasterizer>();
}

class KvFontTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        g_kFake = FakeFontSettings();
        KvFont::SetRasterizerFactory(&MakeFake);
    }
    void TearDown() override
    {
        KvFont::SetRasterizerFactory(nullptr);
        GraphicsTest::TearDown();
    }
    static KvFontPtr MakeFont() { return new KvFont("Face", -16, 400, true, false, false, false); }
};

TEST(Utf8Test, SequenceLengthsAndSteps)
{
    struct Case
    {
        unsigned char ucByte;
        int iLength;
    } const akCases[] = {{0x00, 0}, {0x01, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC1, 0}, {0xC2, 2},
                         {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
    for (const Case& kCase : akCases)
        EXPECT_EQ(Utf8SequenceLength(kCase.ucByte), kCase.iLength) << int(kCase.ucByte);

    // A, e acute (C3 A9), a kana of three bytes, then a stray continuation byte that stops the walk.
    const char* pcText = "A\xC3\xA9\xE3\x81\x82\x80Z";
    std::vector<uint32_t> kCodes;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    for (const char* p = pcText; Utf8NextChar(p, uiCode, iLength, pcNext); p = pcNext)
        kCodes.push_back(uiCode);
    EXPECT_EQ(kCodes, (std::vector<uint32_t>{0x41, 0xA9C3, 0x8281E3}));

    // Backwards from the end of the kana: the kana, e acute, A, then the start.
    const char* pcBack = "A\xC3\xA9\xE3\x81\x82";
    int iPosition = 6;
    const char* pcChar = nullptr;
    std::vector<std::pair<uint32_t, int>> kBack;
    while (Utf8PrevChar(pcBack, iPosition, uiCode, iLength, pcChar))
        kBack.emplace_back(uiCode, iPosition);
    EXPECT_EQ(kBack, (std::vector<std::pair<uint32_t, int>>{{0x8281E3, 3}, {0xA9C3, 1}, {0x41, 0}}));
    // A text cut inside a character ends at its terminating zero.
    EXPECT_TRUE(Utf8NextChar("\xE3\x81", uiCode, iLength, pcNext));
    EXPECT_EQ(iLength, 2);
    EXPECT_EQ(*pcNext, '\0');
    EXPECT_TRUE(IsLineBreak(10));
    EXPECT_FALSE(IsLineBreak(13));
}

TEST_F(KvFontTest, CellsReferencesAndTextureCoordinates)
{
    KvFontPtr spFont = MakeFont();
    ASSERT_EQ(spFont->GetLastError(), 0u);
    EXPECT_EQ(spFont->GetCellCount(), 441);
    EXPECT_EQ(spFont->GetColumns(), 21u);
    EXPECT_EQ(spFont->GetRows(), 21u);
    EXPECT_EQ(spFont->GetTexture(), nullptr);

    ASSERT_TRUE(spFont->CacheGlyphs("AAB"));
    EXPECT_EQ(g_kFake.kDrawn.size(), 2u);
    EXPECT_EQ(spFont->GetFreeCells(), 439);
    ASSERT_NE(spFont->GetGlyphCell('A'), nullptr);
    EXPECT_EQ(spFont->GetGlyphCell('A')->iRefCount, 2);
    EXPECT_EQ(spFont->GetGlyphCell('B')->iRefCount, 1);
    float fUMin = 0, fUMax = 0, fVMin = 0, fVMax = 0;
    ASSERT_TRUE(spFont->GetGlyph('B', fUMin, fUMax, fVMin, fVMax));
    // B went into cell 1: pixel origin (24, 0), ten pixels wide, one cell high.
    EXPECT_FLOAT_EQ(fUMin, 24.0f / 512.0f);
    EXPECT_FLOAT_EQ(fUMax, 34.0f / 512.0f);
    EXPECT_FLOAT_EQ(fVMin, 0.0f);
    EXPECT_FLOAT_EQ(fVMax, 24.0f / 512.0f);
    EXPECT_FALSE(spFont->GetGlyph('C', fUMin, fUMax, fVMin, fVMax));

    // The cache image: coverage as alpha over white inside the box, 0 outside it.
    NiSourceTexture* pkTexture = spFont->GetTexture();
    ASSERT_NE(pkTexture, nullptr);
    const uint32_t* puiPixels = reinterpret_cast<const uint32_t*>(pkTexture->GetSourcePixelData()->GetPixels());
    EXPECT_EQ(puiPixels[5 * 512 + 24 + 3], 0x80FFFFFFu);
    EXPECT_EQ(puiPixels[5 * 512 + 24 + 12], 0u);

    // Caching known characters draws nothing and keeps the texture.
    g_kFake.kDrawn.clear();
    ASSERT_TRUE(spFont->CacheGlyphs("BA"));
    EXPECT_TRUE(g_kFake.kDrawn.empty());
    EXPECT_EQ(spFont->GetTexture(), pkTexture);
    EXPECT_EQ(spFont->GetGlyphCell('A')->iRefCount, 3);

    ASSERT_TRUE(spFont->ReleaseGlyphs("AABAB"));
    ASSERT_TRUE(spFont->ReleaseGlyphs("AB"));
    EXPECT_EQ(spFont->GetGlyphCell('A')->iRefCount, 0);
    EXPECT_EQ(spFont->GetGlyphCell('B')->iRefCount, 0);
    EXPECT_FALSE(spFont->ReleaseGlyphs(nullptr));

    // A new glyph yields a new texture object.
    ASSERT_TRUE(spFont->CacheGlyphs("C"));
    EXPECT_NE(spFont->GetTexture(), pkTexture);
}

TEST_F(KvFontTest, RecyclingFollowsTheLastUsedCell)
{
    // Big cells: 512 / 200 = 2 columns and 2 rows, four cells.
    g_kFake.iCellWidth = 200;
    g_kFake.iCellHeight = 200;
    KvFontPtr spFont = MakeFont();
    ASSERT_EQ(spFont->GetCellCount(), 4);
    ASSERT_TRUE(spFont->CacheGlyphs("abcd"));
    EXPECT_EQ(spFont->GetLastCell(), 3);
    EXPECT_EQ(spFont->GetFreeCells(), 0);
    // Full: the walk stops at the first character without a cell.
    ASSERT_TRUE(spFont->CacheGlyphs("ef"));
    EXPECT_EQ(spFont->GetLastError(), KvFont::ERROR_CONTEXT);
    EXPECT_EQ(spFont->GetGlyphCell('e'), nullptr);

    spFont->ReleaseGlyphs("bc");
    // After the last cell (3) the search wraps to 0, 1: b's cell is the first free one.
    ASSERT_TRUE(spFont->CacheGlyphs("x"));
    EXPECT_EQ(spFont->GetLastCell(), 1);
    EXPECT_EQ(spFont->GetGlyphCell('b'), nullptr);
    EXPECT_NE(spFont->GetGlyphCell('c'), nullptr);
    ASSERT_TRUE(spFont->CacheGlyphs("y"));
    EXPECT_EQ(spFont->GetLastCell(), 2);
    EXPECT_EQ(spFont->GetGlyphCell('c'), nullptr);
    // The counter of free cells never rises, and falls below zero on recycled cells.
    EXPECT_EQ(spFont->GetFreeCells(), -2);
}

TEST_F(KvFontTest, CanCacheNeedsFewerNewCharactersThanFreeCells)
{
    g_kFake.iCellWidth = 200;
    g_kFake.iCellHeight = 200;
    KvFontPtr spFont = MakeFont();
    struct Case
    {
        const char* pcText;
        bool bCan;
    } const akCases[] = {
        {"", true}, {"abc", true}, {"abcd", false}, {"aaaabbbccc", true}, {"abcde", false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(spFont->CanCache(kCase.pcText), kCase.bCan) << kCase.pcText;
    EXPECT_FALSE(spFont->CanCache(nullptr));
    ASSERT_TRUE(spFont->CacheGlyphs("ab"));
    EXPECT_TRUE(spFont->CanCache("abc"));
    EXPECT_FALSE(spFont->CanCache("cd"));
}

TEST_F(KvFontTest, MeasureTextCountsCachedGlyphsPerLine)
{
    KvFontPtr spFont = MakeFont();
    ASSERT_TRUE(spFont->CacheGlyphs("ab\nc"));
    struct Case
    {
        const char* pcText;
        float fWidth;
        float fHeight;
    } const akCases[] = {
        {"ab\nc", 20.0f, 48.0f}, {"abc", 30.0f, 24.0f}, {"", 0.0f, 24.0f},
        {"a\n\nabc", 30.0f, 72.0f}, {"zz", 0.0f, 24.0f}, // not cached: nothing
    };
    for (const Case& kCase : akCases) {
        float fWidth = -1, fHeight = -1;
        spFont->MeasureText(kCase.pcText, fWidth, fHeight);
        EXPECT_FLOAT_EQ(fWidth, kCase.fWidth) << kCase.pcText;
        EXPECT_FLOAT_EQ(fHeight, kCase.fHeight) << kCase.pcText;
    }
}

TEST_F(KvFontTest, StylesAndErrorWords)
{
    KvFontPtr spBold = new KvFont("Face", 20, 700, false, true, true, true);
    EXPECT_EQ(spBold->GetStyle(), KvFont::STYLE_BOLD | KvFont::STYLE_ITALIC | KvFont::STYLE_STRIKEOUT |
                                      KvFont::STYLE_UNDERLINE);
    EXPECT_STREQ(spBold->GetFaceName(), "Face");
    EXPECT_EQ(spBold->GetWeight(), 700);
    EXPECT_FALSE(spBold->IsAntialiased());
    EXPECT_EQ(MakeFont()->GetStyle(), KvFont::STYLE_ANTIALIASED);

    struct Case
    {
        bool FakeFontSettings::*pbFail;
        int iCellWidth;
        uint32_t uiError;
        bool bCacheFails;
    } const akCases[] = {
        {&FakeFontSettings::bFailFont, 24, KvFont::ERROR_CREATE_FONT, true},
        {&FakeFontSettings::bFailContext, 24, KvFont::ERROR_CONTEXT, true},
        {&FakeFontSettings::bFailSurface, 24, KvFont::ERROR_CONTEXT, true},
        // Metrics without a cell width are a failed creation, not a division by zero.
        {nullptr, 0, KvFont::ERROR_CREATE_FONT, true},
    };
    for (const Case& kCase : akCases) {
        g_kFake = FakeFontSettings();
        if (kCase.pbFail)
            g_kFake.*kCase.pbFail = true;
        g_kFake.iCellWidth = kCase.iCellWidth;
        KvFontPtr spFont = MakeFont();
        const bool bCached = spFont->CacheGlyphs("A");
        EXPECT_EQ(spFont->GetLastError(), kCase.uiError);
        EXPECT_EQ(bCached, !kCase.bCacheFails);
        EXPECT_EQ(spFont->GetGlyphCell('A'), nullptr);
    }
}

TEST_F(KvFontTest, FontsGiveBackTheirObjects)
{
    const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    {
        KvFontPtr spFont = MakeFont();
        ASSERT_TRUE(spFont->CacheGlyphs("AB"));
        EXPECT_EQ(g_kFake.iLiveFonts, 1);
    }
    EXPECT_EQ(g_kFake.iLiveFonts, 0);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
}

// Through FreeType: the Japanese Gothic name of the game data resolves to the installed face.
TEST_F(KvFontTest, FreeTypeGlyphsCoverTheirCells)
{
    KvFont::SetRasterizerFactory(nullptr);
    // "ＭＳ ゴシック" in code page 932.
    KvFontPtr spFont = new KvFont("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", -16, 400, true, false,
                                  false, false);
    ASSERT_EQ(spFont->GetLastError(), 0u);
    EXPECT_GE(spFont->GetCellHeight(), 16u);
    EXPECT_LE(spFont->GetCellHeight(), 24u);
    EXPECT_GE(spFont->GetCellWidth(), 8u);
    EXPECT_LE(spFont->GetCellWidth(), 24u);
    const char* pcText = "A\xE3\x81\x82\xE6\xBC\xA2g"; // A, a kana, a kanji, g
    ASSERT_TRUE(spFont->CacheGlyphs(pcText));
    const uint32_t* puiPixels =
        reinterpret_cast<const uint32_t*>(spFont->GetTexture()->GetSourcePixelData()->GetPixels());
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    for (const char* p = pcText; Utf8NextChar(p, uiCode, iLength, pcNext); p = pcNext) {
        const KvGlyphCell* pkCell = spFont->GetGlyphCell(uiCode);
        ASSERT_NE(pkCell, nullptr);
        const int iX0 = static_cast<int>(std::lround(pkCell->fUMin * 512.0f));
        const int iX1 = static_cast<int>(std::lround(pkCell->fUMax * 512.0f));
        const int iY0 = static_cast<int>(std::lround(pkCell->fVMin * 512.0f));
        EXPECT_GT(iX1, iX0);
        int iCovered = 0;
        for (int y = iY0; y < iY0 + static_cast<int>(spFont->GetCellHeight()); ++y)
            for (int x = iX0; x < iX0 + static_cast<int>(spFont->GetCellWidth()); ++x) {
                uint32_t uiPixel = puiPixels[y * 512 + x];
                if (uiPixel != 0) {
                    EXPECT_EQ(uiPixel & 0xFFFFFFu, 0xFFFFFFu);
                    ++iCovered;
                }
            }
        EXPECT_GT(iCovered, 8) << std::hex << uiCode;
    }
}

} // namespace
