// The glyph-cache font and the screen strings over the GDI area's fake font of exact metrics (cells, references,
// recycling, measuring, the error words) and over FreeType with the installed Japanese Gothic face.

#include "client/graphics/KvFont.h"
#include "client/graphics/KvScreenFontString.h"

#include "tests/client/graphics/GraphicsTestSupport.h"

#include "platform/testing/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using talveri::test::GraphicsTest;

namespace {

// The fake font of the GDI area: cells 24 x 24, every glyph a box 10 pixels wide of coverage 0x80.
plat::testing::GdiFakeFont FakeFont(int iCellWidth = 24, int iCellHeight = 24)
{
    plat::testing::GdiFakeFont kFake;
    kFake.height = iCellHeight;
    kFake.ascent = iCellHeight * 3 / 4;
    kFake.maxCharWidth = iCellWidth;
    kFake.advance = 10;
    kFake.coverage = 0x80;
    return kFake;
}

class KvFontTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", FakeFont());
        m_iLiveAtStart = plat::testing::LiveGdiObjects().Total();
    }
    void TearDown() override
    {
        plat::testing::ResetGdi();
        EXPECT_EQ(plat::testing::LiveGdiObjects().Total(), m_iLiveAtStart) << "fonts give back their GDI objects";
        GraphicsTest::TearDown();
    }
    static KvFontPtr MakeFont() { return new KvFont("Face", -16, 400, true, false, false, false); }
    int m_iLiveAtStart = 0;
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
        EXPECT_EQ(Utf8SequenceLength(static_cast<char>(kCase.ucByte)), kCase.iLength) << int(kCase.ucByte);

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

    // Two glyphs drawn: the free-cell counter drops by one for each.
    ASSERT_TRUE(spFont->CacheGlyphs("AAB"));
    EXPECT_EQ(spFont->GetFreeCells(), 439);
    ASSERT_NE(spFont->GetGlyphCell('A'), nullptr);
    EXPECT_EQ(spFont->GetGlyphCell('A')->iRefCount, 2);
    EXPECT_EQ(spFont->GetGlyphCell('B')->iRefCount, 1);
    float uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    ASSERT_TRUE(spFont->GetGlyph('B', uMin, uMax, vMin, vMax));
    // B went into cell 1: pixel origin (24, 0), ten pixels wide, one cell high.
    EXPECT_FLOAT_EQ(uMin, 24.0f / 512.0f);
    EXPECT_FLOAT_EQ(uMax, 34.0f / 512.0f);
    EXPECT_FLOAT_EQ(vMin, 0.0f);
    EXPECT_FLOAT_EQ(vMax, 24.0f / 512.0f);
    EXPECT_FALSE(spFont->GetGlyph('C', uMin, uMax, vMin, vMax));

    // The cache image: coverage as alpha over white inside the box, 0 outside it.
    NiSourceTexture* pkTexture = spFont->GetTexture();
    ASSERT_NE(pkTexture, nullptr);
    const uint32_t* puiPixels = reinterpret_cast<const uint32_t*>(pkTexture->GetSourcePixelData()->GetPixels());
    EXPECT_EQ(puiPixels[5 * 512 + 24 + 3], 0x80FFFFFFu);
    EXPECT_EQ(puiPixels[5 * 512 + 24 + 12], 0u);

    // Caching known characters draws nothing and keeps the texture.
    ASSERT_TRUE(spFont->CacheGlyphs("BA"));
    EXPECT_EQ(spFont->GetFreeCells(), 439);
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

TEST_F(KvFontTest, TextsCachedBeforeTheTextureIsTakenMakeOneTextureOfTheSamePixels)
{
    const char* const apcTexts[] = {"AAB", "CD", "\xE3\x81\x82\xE3\x81\x84", "BA", "xyz\n12"};
    // One font gives its texture after every text, as a drawer would between frames...
    KvFontPtr spEach = MakeFont();
    std::vector<NiSourceTexturePtr> kSeen;
    for (const char* pcText : apcTexts) {
        ASSERT_TRUE(spEach->CacheGlyphs(pcText));
        kSeen.push_back(spEach->GetTexture());
    }
    // ...the other only once all the texts are cached, as one frame that shows them all.
    KvFontPtr spBatch = MakeFont();
    for (const char* pcText : apcTexts)
        ASSERT_TRUE(spBatch->CacheGlyphs(pcText));
    NiSourceTexture* pkBatch = spBatch->GetTexture();
    ASSERT_NE(pkBatch, nullptr);
    EXPECT_EQ(spBatch->GetTexture(), pkBatch); // nothing new: the same texture
    // A text of known glyphs only keeps it; each new glyph gives a new texture at the next look.
    EXPECT_EQ(kSeen[3].Get(), kSeen[2].Get());
    EXPECT_NE(kSeen[4].Get(), kSeen[3].Get());

    const NiPixelData* pkEachPixels = kSeen.back()->GetSourcePixelData();
    const NiPixelData* pkBatchPixels = pkBatch->GetSourcePixelData();
    ASSERT_NE(pkEachPixels, nullptr);
    ASSERT_NE(pkBatchPixels, nullptr);
    ASSERT_EQ(pkBatchPixels->GetSizeInBytes(0), 512u * 512u * 4u);
    ASSERT_EQ(pkEachPixels->GetSizeInBytes(0), pkBatchPixels->GetSizeInBytes(0));
    EXPECT_EQ(std::memcmp(pkEachPixels->GetPixels(), pkBatchPixels->GetPixels(), pkBatchPixels->GetSizeInBytes(0)), 0);
    const uint32_t* puiPixels = reinterpret_cast<const uint32_t*>(pkBatchPixels->GetPixels());
    EXPECT_GT(std::count_if(puiPixels, puiPixels + 512 * 512, [](uint32_t uiPixel) { return uiPixel != 0; }), 0);
    for (uint32_t uiCode : {uint32_t('A'), uint32_t('D'), uint32_t('\n'), uint32_t('2')}) {
        ASSERT_NE(spBatch->GetGlyphCell(uiCode), nullptr) << uiCode;
        EXPECT_EQ(spBatch->GetGlyphCell(uiCode)->uMin, spEach->GetGlyphCell(uiCode)->uMin) << uiCode;
        EXPECT_EQ(spBatch->GetGlyphCell(uiCode)->vMin, spEach->GetGlyphCell(uiCode)->vMin) << uiCode;
    }
}

TEST_F(KvFontTest, RecyclingFollowsTheLastUsedCell)
{
    // Big cells: 512 / 200 = 2 columns and 2 rows, four cells.
    plat::testing::SetGdiFakeFont("", FakeFont(200, 200));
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
    plat::testing::SetGdiFakeFont("", FakeFont(200, 200));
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
        {"ab\nc", 20.0f, 48.0f},    {"abc", 30.0f, 24.0f}, {"", 0.0f, 24.0f},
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
    EXPECT_EQ(spBold->GetStyle(),
              KvFont::STYLE_BOLD | KvFont::STYLE_ITALIC | KvFont::STYLE_STRIKEOUT | KvFont::STYLE_UNDERLINE);
    EXPECT_STREQ(spBold->GetFaceName(), "Face");
    EXPECT_EQ(spBold->GetWeight(), 700);
    EXPECT_FALSE(spBold->IsAntialiased());
    EXPECT_EQ(MakeFont()->GetStyle(), KvFont::STYLE_ANTIALIASED);

    using plat::testing::GdiCreator;
    struct Case
    {
        GdiCreator eFail;
        int iCellWidth;
        uint32_t uiError;
        bool bCreated;
    } const akCases[] = {
        {GdiCreator::Font, 24, KvFont::ERROR_CREATE_FONT, false},
        {GdiCreator::CompatibleDC, 24, KvFont::ERROR_CONTEXT, false},
        // The surface of a caching pass: the font stays, the caching fails.
        {GdiCreator::DIBSection, 24, KvFont::ERROR_CONTEXT, true},
        // Metrics without a cell width are a failed creation, not a division by zero.
        {GdiCreator::Font, 0, KvFont::ERROR_CREATE_FONT, false},
    };
    for (const Case& kCase : akCases) {
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", FakeFont(kCase.iCellWidth));
        if (kCase.iCellWidth > 0)
            plat::testing::FailGdiCreator(kCase.eFail);
        KvFontPtr spFont = MakeFont();
        EXPECT_EQ(spFont->GetCellCount() > 0, kCase.bCreated);
        EXPECT_FALSE(spFont->CacheGlyphs("A"));
        EXPECT_EQ(spFont->GetLastError(), kCase.uiError);
        EXPECT_EQ(spFont->GetGlyphCell('A'), nullptr);
        // The next caching pass gets its surface.
        if (kCase.bCreated) {
            EXPECT_TRUE(spFont->CacheGlyphs("A"));
            EXPECT_NE(spFont->GetGlyphCell('A'), nullptr);
        }
        EXPECT_EQ(plat::testing::LiveGdiObjects().bitmaps, 0);
    }
}

TEST_F(KvFontTest, FontsAskGdiAsTheyWereMade)
{
    // Each font holds its GDI font and DC; a caching pass's surface is deleted at its end.
    struct Case
    {
        int iHeight, iWeight;
        bool bAntialiased, bStrikeOut, bUnderline, bItalic;
        DWORD uiQuality;
    } const akCases[] = {
        {-16, 400, true, false, false, false, ANTIALIASED_QUALITY},
        {20, 700, false, true, true, true, NONANTIALIASED_QUALITY},
    };
    const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    for (const Case& kCase : akCases) {
        KvFontPtr spFont = new KvFont("Face", kCase.iHeight, kCase.iWeight, kCase.bAntialiased, kCase.bStrikeOut,
                                      kCase.bUnderline, kCase.bItalic);
        plat::testing::GdiFontInfo kInfo;
        ASSERT_TRUE(plat::testing::LastGdiFont(kInfo));
        EXPECT_EQ((std::vector<int>{kInfo.height, kInfo.width, kInfo.escapement, kInfo.orientation, kInfo.weight}),
                  (std::vector<int>{kCase.iHeight, 0, 0, 0, kCase.iWeight}));
        EXPECT_EQ((std::vector<DWORD>{kInfo.italic, kInfo.underline, kInfo.strikeOut}),
                  (std::vector<DWORD>{kCase.bItalic, kCase.bUnderline, kCase.bStrikeOut}));
        EXPECT_EQ((std::vector<DWORD>{kInfo.charSet, kInfo.outPrecision, kInfo.clipPrecision, kInfo.quality,
                                      kInfo.pitchAndFamily}),
                  (std::vector<DWORD>{DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, kCase.uiQuality,
                                      VARIABLE_PITCH}));
        EXPECT_EQ(kInfo.faceName, "Face");
        ASSERT_TRUE(spFont->CacheGlyphs("AB"));
        const plat::testing::GdiObjectCounts kLive = plat::testing::LiveGdiObjects();
        EXPECT_EQ((std::vector<int>{kLive.fonts, kLive.dcs, kLive.bitmaps}),
                  (std::vector<int>{m_iLiveAtStart + 1, 1, 0}));
    }
    EXPECT_EQ(plat::testing::LiveGdiObjects().Total(), m_iLiveAtStart);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
}

// Screen strings over fonts of the fake font: cells 24 x 24, every glyph 10 pixels wide.
class KvScreenFontStringTest : public KvFontTest
{
protected:
    struct Rect
    {
        int iLeft, iTop, iWidth, iHeight;
        bool operator==(const Rect&) const = default;
    };
    static std::vector<Rect> RectsOf(KvScreenFontString* pkString, unsigned int uiFont)
    {
        std::vector<Rect> kRects;
        NiScreenTexture* pkTexture = pkString->GetScreenTexture(uiFont);
        for (unsigned int i = 0; i < pkTexture->GetNumScreenRects(); ++i) {
            const NiScreenTexture::ScreenRect* pkRect = pkTexture->GetScreenRect(i);
            kRects.push_back({pkRect->m_sPixLeft, pkRect->m_sPixTop, pkRect->m_usPixWidth, pkRect->m_usPixHeight});
        }
        return kRects;
    }
    NiColorA m_kWhite{1.0f, 1.0f, 1.0f, 1.0f};
};

TEST_F(KvScreenFontStringTest, SegmentsKeepTheirTextAndFont)
{
    KvFontPtr spFont = MakeFont();
    KvScreenFontStringPtr spString = new KvScreenFontString(spFont, m_kWhite, 0, 0, 100, 100, 0, "ab");
    EXPECT_EQ(spFont->GetGlyphCell('a')->iRefCount, 1);
    spString->Layout();
    ASSERT_FALSE(spString->IsDirty());
    // The same text at the same place: same index, nothing redone.
    EXPECT_EQ(spString->SetText("ab", false), 0);
    EXPECT_FALSE(spString->IsDirty());
    EXPECT_EQ(spString->SetText("cd", true), 1);
    EXPECT_TRUE(spString->IsDirty());
    // Replacing a text gives its glyphs back.
    EXPECT_EQ(spString->SetText("xy", false), 0);
    EXPECT_EQ(spFont->GetGlyphCell('a')->iRefCount, 0);
    EXPECT_EQ(spFont->GetGlyphCell('c')->iRefCount, 1); // kept by the segment past the count
    spString = nullptr;
    EXPECT_EQ(spFont->GetGlyphCell('c')->iRefCount, 0);
    EXPECT_EQ(spFont->GetGlyphCell('x')->iRefCount, 0);

    // Layout records: an index past the records appends one at the end.
    KvScreenFontStringPtr spOther = new KvScreenFontString(spFont, m_kWhite, 0, 0, 100, 100, 0, "a");
    spOther->Print("b", true, nullptr, 5, -1);
    ASSERT_EQ(spOther->GetLayoutCount(), 2u);
    EXPECT_EQ(spOther->SetLayout(5, m_kWhite, 1, 2), 2);
    EXPECT_EQ(spOther->GetLayoutCount(), 3u);
    EXPECT_EQ(spOther->GetLayoutRecord(2).iY, 2);
}

TEST_F(KvScreenFontStringTest, FullFontsGetAFontLikeThem)
{
    plat::testing::SetGdiFakeFont("", FakeFont(200, 200));
    KvFontList kFonts;
    kFonts.push_back(new KvFont("Face", 200, 700, true, false, true, false));
    KvScreenFontStringPtr spString = new KvScreenFontString(&kFonts, m_kWhite, 0, 0, 500, 500, 0, "abc");
    EXPECT_EQ(spString->GetSegment(0).iFont, 0);
    EXPECT_EQ(spString->GetScreenTextureCount(), 1u);
    // Four cells: three taken, "def" needs three more, so a second font is made like the first.
    EXPECT_EQ(spString->SetText("def", true), 1);
    ASSERT_EQ(kFonts.size(), 2u);
    EXPECT_EQ(spString->GetSegment(1).iFont, 1);
    EXPECT_EQ(kFonts[1]->GetWeight(), 700);
    EXPECT_TRUE(kFonts[1]->IsUnderline());
    EXPECT_EQ(kFonts[1]->GetCellHeight(), 200u);
    spString->SetLayout(1, m_kWhite, -1, -1);
    spString->Layout();
    EXPECT_EQ(spString->GetScreenTextureCount(), 2u);
    EXPECT_TRUE(spString->IsScreenTextureUsed(1));
    EXPECT_EQ(RectsOf(spString, 1).size(), 3u);

    // A list holding only an empty entry gets no glyphs and no crash.
    KvFontList kEmpty(1);
    KvScreenFontStringPtr spNone = new KvScreenFontString(&kEmpty, m_kWhite, 0, 0, 100, 100, 0, "abc");
    EXPECT_EQ(spNone->GetSegment(0).iFont, -1);
    EXPECT_TRUE(spNone->Layout());
    KvFontList kNoFonts;
    KvScreenFontStringPtr spNoList = new KvScreenFontString(&kNoFonts, m_kWhite, 0, 0, 100, 100, 0, "abc");
    EXPECT_FALSE(spNoList->Layout());
}

TEST_F(KvScreenFontStringTest, WrapOffsetsAndOverflow)
{
    KvFontPtr spFont = MakeFont();
    struct Case
    {
        const char* pcFirst;
        const char* pcSecond;
        int iSecondX;
        int iBoxHeight;
        bool bFits;
        std::vector<Rect> kRects;
        int iEndX, iEndY;
    } const akCases[] = {
        // Box 35 wide at (5, 7): three glyphs fit a line (5, 15, 25; 35 + 10 > 40 wraps).
        {"abcd", "", -1, 100, true, {{5, 7, 10, 24}, {15, 7, 10, 24}, {25, 7, 10, 24}, {5, 31, 10, 24}}, 15, 31},
        // A line feed goes back to the line start; x offset 10 on segment 1 moves it.
        {"a", "b\nc", 10, 100, true, {{5, 7, 10, 24}, {15, 7, 10, 24}, {15, 31, 10, 24}}, 25, 31},
        // Two lines do not fit a box 40 high: overflow, the first line stays.
        {"ab\ncd", "", -1, 40, false, {{5, 7, 10, 24}, {15, 7, 10, 24}}, 5, 31},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcFirst);
        KvScreenFontStringPtr spString =
            new KvScreenFontString(spFont, m_kWhite, 5, 7, 35, kCase.iBoxHeight, 0, kCase.pcFirst);
        if (*kCase.pcSecond)
            spString->Print(kCase.pcSecond, true, nullptr, kCase.iSecondX, -1);
        EXPECT_EQ(spString->Layout(), kCase.bFits);
        std::vector<Rect> kAll = RectsOf(spString, 0);
        EXPECT_EQ(kAll, kCase.kRects);
        int iX = 0, iY = 0;
        spString->GetEndPosition(iX, iY, false);
        EXPECT_EQ(iX, kCase.iEndX);
        EXPECT_EQ(iY, kCase.iEndY);
    }
}

TEST_F(KvScreenFontStringTest, BoundsRectsAndGlyphQuads)
{
    KvFontPtr spFont = MakeFont();
    // A box starting left of the screen: the first glyph is still added, with alpha 0.
    KvScreenFontStringPtr spString = new KvScreenFontString(spFont, m_kWhite, -5, 0, 100, 100, 0, "ab");
    ASSERT_TRUE(spString->Layout());
    NiScreenTexture* pkTexture = spString->GetScreenTexture(0);
    ASSERT_EQ(pkTexture->GetNumScreenRects(), 2u);
    EXPECT_EQ(pkTexture->GetScreenRect(0)->m_kColor.a, 0.0f);
    EXPECT_EQ(pkTexture->GetScreenRect(1)->m_kColor.a, 1.0f);

    int iMinX = 0, iMinY = 0, iMaxX = 0, iMaxY = 0;
    ASSERT_TRUE(spString->GetBounds(iMinX, iMinY, iMaxX, iMaxY));
    EXPECT_EQ((std::vector<int>{iMinX, iMinY, iMaxX, iMaxY}), (std::vector<int>{-5, 0, 15, 24}));
    int iLeft = 0, iTop = 0, iWidth = 0, iHeight = 0;
    ASSERT_TRUE(spString->GetCharRect("ab", -1, iLeft, iTop, iWidth, iHeight, 0));
    EXPECT_EQ((std::vector<int>{iLeft, iTop, iWidth, iHeight}), (std::vector<int>{5, 0, 10, 24}));
    EXPECT_FALSE(spString->GetCharRect("ab", 2, iLeft, iTop, iWidth, iHeight, 0));
    EXPECT_FALSE(spString->GetCharRect("zz", 0, iLeft, iTop, iWidth, iHeight, 0));
    int iMeasured = 0;
    spString->m_iCharSpacing = 2;
    spString->MeasureWidth("a\nbq", iMeasured);
    EXPECT_EQ(iMeasured, 24); // q is in no cache

    std::vector<float> kWidths, kUVs;
    uint32_t uiHeightWord = 0;
    NiTexturePtr spCache;
    EXPECT_EQ(spString->GetGlyphQuads(kWidths, uiHeightWord, kUVs, spCache), 2);
    EXPECT_EQ(uiHeightWord, 0x41400000u);
    EXPECT_EQ(kWidths, (std::vector<float>{10.0f, 10.0f}));
    ASSERT_EQ(kUVs.size(), 16u);
    const KvGlyphCell* pkB = spFont->GetGlyphCell('b');
    EXPECT_EQ(
        (std::vector<float>(kUVs.begin() + 8, kUVs.end())),
        (std::vector<float>{pkB->uMin, pkB->vMin, pkB->uMin, pkB->vMax, pkB->uMax, pkB->vMin, pkB->uMax, pkB->vMax}));
    EXPECT_EQ(spCache.Get(), spFont->GetTexture());
}

TEST_F(KvScreenFontStringTest, FormattedTextIsCutAtACharacterBoundary)
{
    KvFontPtr spFont = MakeFont();
    KvScreenFontStringPtr spString = new KvScreenFontString(spFont, m_kWhite, 0, 0, 100, 100, 0, "");
    std::string kLong;
    for (int i = 0; i < 1000; ++i)
        kLong += "\xE3\x81\x82";
    spString->Printf("%s", kLong.c_str());
    // 2047 bytes would cut the 683rd three-byte character: it is dropped whole.
    EXPECT_EQ(spString->GetSegment(0).kText.size(), 2046u);
    NiColorA kRed(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(spString->Printf(true, &kRed, 3, 4, "n=%d", 42), 1);
    EXPECT_EQ(spString->GetSegment(1).kText, "n=42");
    EXPECT_EQ(spString->GetLayoutRecord(1).iX, 3);
    EXPECT_EQ(spString->GetLayoutRecord(1).kColor.g, 0.0f);
}

TEST_F(KvScreenFontStringTest, ShowTheEndStartsLateEnough)
{
    KvFontPtr spFont = MakeFont();
    // Three lines of text in a box one line high: only the last line is laid out.
    KvScreenFontStringPtr spString =
        new KvScreenFontString(spFont, m_kWhite, 0, 0, 100, 30, KvFontString::SHOW_END, "ab\ncd\nef");
    spString->Layout();
    std::vector<Rect> kRects = RectsOf(spString, 0);
    ASSERT_FALSE(kRects.empty());
    EXPECT_EQ(kRects.back().iTop, kRects.front().iTop);
    EXPECT_LE(kRects.size(), 2u);
}

// Through FreeType: the Japanese Gothic name of the game data resolves to the installed face.
TEST_F(KvFontTest, FreeTypeGlyphsCoverTheirCells)
{
    plat::testing::ResetGdi();
    // "ＭＳ ゴシック" in code page 932.
    KvFontPtr spFont =
        new KvFont("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", -16, 400, true, false, false, false);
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
        const int iX0 = static_cast<int>(std::lround(pkCell->uMin * 512.0f));
        const int iX1 = static_cast<int>(std::lround(pkCell->uMax * 512.0f));
        const int iY0 = static_cast<int>(std::lround(pkCell->vMin * 512.0f));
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
