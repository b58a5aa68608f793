// The GDI text area: fake fonts of exact metrics drawn into DIB sections, the creators' failures,
// the lifetime of objects, bad arguments, and coarse checks of real faces through FreeType.

#include "platform/testing/gdi.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::testing::GdiCreator;
using plat::testing::GdiFakeFont;
using plat::testing::GdiFontInfo;

// "ＭＳ ゴシック" in code page 932 and in UTF-8.
const char* const kGothic932 = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
const char* const kGothicUtf8 = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

// A negative height asks for the character height and a positive one for the whole cell. The
// caller owns the font and deletes it, unless it is passed to a Surface, which does so itself.
HFONT MakeFont(const char* face, int height = -16, int weight = FW_NORMAL, bool italic = false, bool underline = false,
               bool strikeOut = false, DWORD quality = ANTIALIASED_QUALITY)
{
    return CreateFontA(height, 0, 0, 0, weight, italic, underline, strikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, quality, VARIABLE_PITCH, face);
}

// Nothing is checked here, so tests can also build headers that CreateDIBSection must refuse. A
// negative height means top-down rows, a positive one bottom-up.
BITMAPINFO DibInfo(LONG width, LONG height, WORD bits = 32)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A memory DC with a font and a top-down DIB section selected, white on black; everything is
// given back at the end of the scope.
class Surface
{
public:
    // Takes ownership of the font. The negated height puts the top row first in memory, which At()
    // relies on.
    Surface(HFONT font, int width, int height) : m_font(font), m_width(width)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info = DibInfo(width, -height);
        m_dib = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        // SelectObject answers the object it replaces; both are kept so that the destructor can
        // put them back.
        m_oldFont = SelectObject(m_dc, m_font);
        m_oldBitmap = SelectObject(m_dc, m_dib);
        SetTextColor(m_dc, RGB(255, 255, 255));
        SetBkColor(m_dc, RGB(0, 0, 0));
    }
    ~Surface()
    {
        // The old objects go back first, because a font or bitmap that is still selected refuses
        // DeleteObject and would stay in the live count that TearDown checks.
        SelectObject(m_dc, m_oldBitmap);
        SelectObject(m_dc, m_oldFont);
        DeleteObject(m_dib);
        DeleteDC(m_dc);
        DeleteObject(m_font);
    }
    HDC dc() const { return m_dc; }
    // Rows of 32-bit pixels need no padding, so the index is simply y * width + x. There is no
    // bounds check: callers stay within the size given to the constructor. A pixel reads as
    // 0x00RRGGBB.
    uint32_t At(int x, int y) const { return m_pixels[y * m_width + x]; }
    TEXTMETRICA Metrics() const
    {
        TEXTMETRICA metrics = {};
        EXPECT_TRUE(GetTextMetricsA(m_dc, &metrics));
        return metrics;
    }
    SIZE Extent(const std::u16string& text) const
    {
        // Starts at -1 so that a call which leaves the size untouched cannot pass for the zero
        // width of an empty text.
        SIZE size = {-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &size));
        return size;
    }
    void Draw(int x, int y, const std::u16string& text) const
    {
        EXPECT_TRUE(ExtTextOutW(m_dc, x, y, ETO_OPAQUE, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr));
    }
    // Pixels with any coverage inside and outside a box (right and bottom exclusive).
    std::pair<int, int> Covered(int left, int top, int right, int bottom, int height) const
    {
        // Any non-zero pixel counts, so the result means text coverage only while the background
        // is black. An empty box such as (0, 0, 0, 0) puts every non-zero pixel in the second
        // number, which tests use to show that a surface is blank.
        int inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != 0)
                    ++(x >= left && x < right && y >= top && y < bottom ? inside : outside);
        return {inside, outside};
    }

private:
    HFONT m_font;
    int m_width;
    HDC m_dc = nullptr;
    HBITMAP m_dib = nullptr;
    uint32_t* m_pixels = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

class GdiTextTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetGdi(); }
    // Runs after the locals of the test body are destroyed, so a Surface declared there has
    // already released its font, DC and DIB.
    void TearDown() override
    {
        plat::testing::ResetGdi();
        EXPECT_EQ(plat::testing::LiveGdiObjects().Total(), 0) << "every font, DC and DIB is deleted";
    }
    static GdiFakeFont Fake()
    {
        // Characters without an entry in advances take the default of 10. Coverage 0x80 is about
        // half, so a drawn pixel is distinct from both the text and the background colour.
        GdiFakeFont fake;
        fake.height = 24;
        fake.ascent = 20;
        fake.maxCharWidth = 24;
        fake.advance = 10;
        fake.advances = {{U'W', 14}, {U'\U0001F600', 20}};
        fake.coverage = 0x80;
        return fake;
    }
};

TEST_F(GdiTextTest, FakeFontMetricsExtentsAndBoxes)
{
    plat::testing::SetGdiFakeFont("", Fake());
    Surface surface(MakeFont("Any"), 64, 32);
    const TEXTMETRICA metrics = surface.Metrics();
    EXPECT_EQ(metrics.tmHeight, 24);
    EXPECT_EQ(metrics.tmAscent, 20);
    // Height less ascent: 24 - 20.
    EXPECT_EQ(metrics.tmDescent, 4);
    EXPECT_EQ(metrics.tmMaxCharWidth, 24);

    // Widths are sums of advances: "AW" is 10 + 14 = 24, and the lone surrogate takes the default,
    // 10 + 10 = 20. Its literal is in two pieces because 'A' is a hex digit and would otherwise be
    // read as part of the \x escape.
    struct Case
    {
        std::u16string text;
        LONG width;
    } const cases[] = {
        {u"", 0},
        {u"A", 10},
        {u"AW", 24},         // an advance of its own
        {u"\U0001F600", 20}, // a surrogate pair is one character
        {u"\xD83D"
         u"A",
         20}, // a lone surrogate is a character of its own
    };
    for (const Case& c : cases) {
        const SIZE size = surface.Extent(c.text);
        EXPECT_EQ(size.cx, c.width) << c.text.size();
        EXPECT_EQ(size.cy, 24);
    }

    // All pixels start at 0; "AW" at (3, 2) covers x 3..27 and y 2..26 with 0x80 in each of blue, green, red.
    EXPECT_EQ(surface.Covered(0, 0, 64, 32, 32), std::make_pair(0, 0));
    surface.Draw(3, 2, u"AW");
    EXPECT_EQ(surface.At(3, 2), 0x808080u);
    // The last pixel of the box: 3 + 24 - 1 = 26 across and 2 + 24 - 1 = 25 down.
    EXPECT_EQ(surface.At(26, 25), 0x808080u);
    // The fake covers its whole cell, so all 24 x 24 = 576 pixels are set and none beyond them.
    EXPECT_EQ(surface.Covered(3, 2, 27, 26, 32), std::make_pair(24 * 24, 0));

    // Colours: red text over a blue background, half coverage: red 0x80, blue 0xFF - 0x80.
    SetTextColor(surface.dc(), RGB(255, 0, 0));
    // The setter answers the previous colour, here the black set by Surface.
    EXPECT_EQ(SetBkColor(surface.dc(), RGB(0, 0, 255)), RGB(0, 0, 0));
    surface.Draw(40, 0, u"A");
    // The 'A' at x 40 is 10 wide and reaches x 49, so this pixel lies inside it. Blue is 0xFF -
    // 0x80 = 0x7F.
    EXPECT_EQ(surface.At(45, 10), 0x80007Fu);
}

TEST_F(GdiTextTest, ExtentBoxIsFilledWithTheBackground)
{
    GdiFakeFont fake = Fake();
    // Two spaces make a box 12 wide and 24 high. Drawn at (5, 4) it fills x 5 to 16 and y 4 to 27;
    // the checks below take two opposite corners and the pixels just past the edges.
    fake.advances[U' '] = 6;
    fake.coverage = 0; // a blank glyph: only the background shows
    plat::testing::SetGdiFakeFont("", fake);
    Surface surface(MakeFont("Any"), 64, 32);
    // A COLORREF keeps red in its low byte while a DIB pixel keeps blue there, so RGB(1, 2, 3),
    // numerically 0x030201, must arrive as 0x010203.
    SetBkColor(surface.dc(), RGB(1, 2, 3));
    surface.Draw(5, 4, u"  ");
    EXPECT_EQ(surface.At(5, 4), 0x010203u);
    EXPECT_EQ(surface.At(16, 27), 0x010203u);
    EXPECT_EQ(surface.At(17, 4), 0u);
    EXPECT_EQ(surface.At(5, 28), 0u);
    EXPECT_EQ(surface.At(4, 4), 0u);
    // Text partly off the DIB is clipped to it.
    surface.Draw(-5, 20, u"  ");
    // Only x 60 to 63 and y 30 to 31 of this box lie on the 64 x 32 surface; the draw before it
    // likewise keeps only x 0 to 6 and y 20 to 31.
    surface.Draw(60, 30, u"  ");
    EXPECT_EQ(surface.At(0, 31), 0x010203u);
    EXPECT_EQ(surface.At(63, 31), 0x010203u);
}

TEST_F(GdiTextTest, FakesAreChosenByFaceName)
{
    GdiFakeFont gothic = Fake();
    plat::testing::SetGdiFakeFont(kGothicUtf8, gothic);
    struct Case
    {
        const char* face;
        bool fake;
    } const cases[] = {
        {kGothic932, true},    // the name in code page 932 matches the fake's UTF-8 name
        {"Other Face", false}, // no fake for it, none for all: a real face
    };
    for (const Case& c : cases) {
        HFONT font = MakeFont(c.face);
        ASSERT_NE(font, nullptr) << c.face;
        GdiFontInfo info;
        ASSERT_TRUE(plat::testing::DescribeGdiFont(font, info));
        EXPECT_EQ(info.fake, c.fake) << c.face;
        // The name is reported in the bytes given to CreateFontA, not in the UTF-8 form used for
        // matching.
        EXPECT_EQ(info.faceName, c.face);
        DeleteObject(font);
    }
    // The parameter is a non-const reference, which a plain temporary cannot bind to;
    // dereferencing the unique_ptr gives an lvalue that lives until the end of the statement.
    EXPECT_FALSE(plat::testing::DescribeGdiFont(nullptr, *std::make_unique<GdiFontInfo>()));
}

TEST_F(GdiTextTest, CreatorsFailAsSteered)
{
    plat::testing::SetGdiFakeFont("", Fake());
    BITMAPINFO info = DibInfo(8, -8);
    struct Case
    {
        GdiCreator creator;
        int count, skip;
        std::vector<bool> made; // of four calls in a row
    } const cases[] = {
        {GdiCreator::Font, 1, 0, {false, true, true, true}},
        {GdiCreator::CompatibleDC, 2, 1, {true, false, false, true}},
        {GdiCreator::DIBSection, 1, 2, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        // The first skip calls succeed, the next count calls fail, and later ones succeed again:
        // count 2 with skip 1 gives true, false, false, true.
        plat::testing::FailGdiCreator(c.creator, c.count, c.skip);
        std::vector<bool> made;
        for (int i = 0; i < 4; ++i) {
            HGDIOBJ object = nullptr;
            switch (c.creator) {
            case GdiCreator::Font:
                object = MakeFont("Any");
                break;
            case GdiCreator::CompatibleDC:
                object = CreateCompatibleDC(nullptr);
                break;
            case GdiCreator::DIBSection: {
                // Starts non-null so that a failed call has to clear it for the check below to
                // hold.
                void* bits = reinterpret_cast<void*>(1);
                object = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
                EXPECT_EQ(bits != nullptr, object != nullptr) << "no pixels without a section";
                break;
            }
            }
            made.push_back(object != nullptr);
            // DCs need their own call, since DeleteObject refuses them. On a steered failure the
            // handle passed here is null and the answer is ignored.
            if (c.creator == GdiCreator::CompatibleDC)
                DeleteDC(static_cast<HDC>(object));
            else
                DeleteObject(object);
        }
        EXPECT_EQ(made, c.made) << static_cast<int>(c.creator);
    }
}

TEST_F(GdiTextTest, ObjectsLiveUntilDeletedAndSelectedOnesStay)
{
    plat::testing::SetGdiFakeFont("", Fake());
    HFONT font = MakeFont("Any");
    HDC dc = CreateCompatibleDC(nullptr);
    HDC other = CreateCompatibleDC(dc);
    BITMAPINFO info = DibInfo(16, -16);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(font && dc && other && dib);
    // Counts in the order fonts, DCs, bitmaps. The bitmap each DC is born with is not counted: two
    // DCs and one DIB give 1, 2, 1.
    auto live = [] {
        auto counts = plat::testing::LiveGdiObjects();
        return std::vector<int>{counts.fonts, counts.dcs, counts.bitmaps};
    };
    EXPECT_EQ(live(), (std::vector<int>{1, 2, 1}));

    // A fresh DC holds the stock font and its own bitmap; selecting answers what was there.
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // Kept because selecting it back is how the DIB is released later in the test.
    HGDIOBJ ownBitmap = SelectObject(dc, dib);
    ASSERT_NE(ownBitmap, nullptr);
    EXPECT_EQ(plat::testing::SelectedGdiFont(dc), font);
    EXPECT_EQ(plat::testing::SelectedGdiBitmap(dc), dib);
    // A refused selection must change nothing, which the next line confirms by still finding the
    // DIB in its first DC.
    EXPECT_EQ(SelectObject(other, dib), nullptr) << "a bitmap is in one DC at a time";
    EXPECT_EQ(SelectObject(dc, dib), dib) << "selecting it again in its own DC";
    EXPECT_FALSE(DeleteObject(dib)) << "selected";
    EXPECT_FALSE(DeleteObject(font)) << "selected";
    EXPECT_EQ(live(), (std::vector<int>{1, 2, 1}));

    // Selecting back frees them for deletion; a deleted DC lets go of what it held.
    EXPECT_EQ(SelectObject(dc, ownBitmap), dib);
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_FALSE(DeleteObject(dib)) << "twice";
    // The font is still selected in this DC; deleting the DC is what lets DeleteObject(font)
    // succeed two lines down.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(other)) << "a DC is deleted with DeleteDC";
    EXPECT_TRUE(DeleteDC(other));
    // Deleting a stock object answers success, and stock objects do not appear in the live counts.
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(live(), (std::vector<int>{0, 0, 0}));

    // Unknown and deleted handles answer failures.
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetTextAlign(dc, TA_LEFT), GDI_ERROR);
    // A null DC is accepted as the model elsewhere in this test, but a deleted one is not.
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
}

TEST_F(GdiTextTest, DrawingReachesOnlyTheSelectedDib)
{
    plat::testing::SetGdiFakeFont("", Fake());
    Surface surface(MakeFont("Any"), 32, 32);
    BITMAPINFO info = DibInfo(32, 32); // bottom-up
    uint32_t* bits = nullptr;
    HBITMAP second = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(second, nullptr);
    // Surface keeps its pointer to the pixels of its own DIB, so from here At() and Covered()
    // still read the first DIB while Draw() writes to the second.
    HGDIOBJ first = SelectObject(surface.dc(), second);
    surface.Draw(0, 0, u"A");
    // Bottom-up: the top row of the picture is the last row in memory.
    EXPECT_EQ(bits[31 * 32 + 0], 0x808080u);
    // Picture row y sits in memory row 31 - y. The cell covers picture rows 0 to 23, hence memory
    // rows 31 down to 8, and leaves row 0 blank.
    EXPECT_EQ(bits[0], 0u) << "row 31 of the picture, below the cell";
    EXPECT_EQ(surface.Covered(0, 0, 0, 0, 32).second, 0) << "the DIB not selected stays blank";
    // Has to come before the deletion, which would be refused while the second DIB is selected.
    SelectObject(surface.dc(), first);
    EXPECT_TRUE(DeleteObject(second));

    // Without a DIB the DC draws nowhere; without a font it neither measures nor draws.
    HDC bare = CreateCompatibleDC(nullptr);
    SIZE size = {};
    TEXTMETRICA metrics = {};
    // The stock font that a fresh DC holds does not count as a font here: measuring and drawing
    // fail until a created one is selected.
    EXPECT_FALSE(GetTextMetricsA(bare, &metrics));
    EXPECT_FALSE(GetTextExtentPoint32W(bare, u"A", 1, &size));
    EXPECT_FALSE(ExtTextOutW(bare, 0, 0, 0, nullptr, u"A", 1, nullptr));
    HFONT font = MakeFont("Any");
    HGDIOBJ stock = SelectObject(bare, font);
    // With a font but no DIB the call still reports success, although there are no pixels to
    // change.
    EXPECT_TRUE(ExtTextOutW(bare, 0, 0, ETO_OPAQUE, nullptr, u"A", 1, nullptr));
    SelectObject(bare, stock);
    DeleteObject(font);
    DeleteDC(bare);
}

TEST_F(GdiTextTest, BadArgumentsAreRefused)
{
    plat::testing::SetGdiFakeFont("", Fake());
    // Each entry departs from an acceptable header in one respect. The large one would need 2^20 x
    // 2^20 pixels of 4 bytes, or 2^42 bytes, and INT32_MIN has no positive counterpart in 32 bits,
    // so its row count cannot be had by plain negation.
    struct DibCase
    {
        BITMAPINFO info;
        UINT usage;
        const char* what;
    } dibs[] = {
        {DibInfo(16, -16, 24), DIB_RGB_COLORS, "24 bits"},
        {DibInfo(0, -16), DIB_RGB_COLORS, "no width"},
        {DibInfo(16, 0), DIB_RGB_COLORS, "no height"},
        {DibInfo(-16, 16), DIB_RGB_COLORS, "negative width"},
        {DibInfo(1 << 20, -(1 << 20)), DIB_RGB_COLORS, "too large"},
        {DibInfo(16, INT32_MIN), DIB_RGB_COLORS, "the lowest height"},
        {DibInfo(16, -16), 1, "palette colours"},
    };
    dibs[0].info.bmiHeader.biPlanes = 1;
    for (DibCase& c : dibs) {
        // Non-null at the start, to show that a refusal writes null rather than leaving the
        // caller's pointer as it was.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &c.info, c.usage, &bits, nullptr, 0), nullptr) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
    BITMAPINFO planes = DibInfo(16, -16);
    planes.bmiHeader.biPlanes = 2;
    // The pointer for the pixels is null as well, so the refusal must not write through it.
    EXPECT_EQ(CreateDIBSection(nullptr, &planes, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);

    Surface surface(MakeFont("Any"), 16, 16);
    SIZE size = {};
    // An array of character spacings is refused even when the rest of the call is valid.
    const INT spacing[1] = {3};
    EXPECT_FALSE(GetTextExtentPoint32W(surface.dc(), u"A", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(surface.dc(), nullptr, 1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(surface.dc(), u"A", 1, nullptr));
    EXPECT_FALSE(ExtTextOutW(surface.dc(), 0, 0, 0, nullptr, u"A", 1, spacing));
    EXPECT_FALSE(ExtTextOutW(surface.dc(), 0, 0, 0, nullptr, nullptr, 1, nullptr));
    EXPECT_EQ(SetTextAlign(surface.dc(), 24), GDI_ERROR) << "the baseline alignment is not drawn here";
    // The answer is the previous alignment, so this also shows that the refused value was not
    // stored.
    EXPECT_EQ(SetTextAlign(surface.dc(), TA_LEFT | TA_TOP), static_cast<UINT>(TA_LEFT | TA_TOP));
    // With an empty box any drawn pixel would count as outside, so this proves that the refused
    // calls left the DIB untouched.
    EXPECT_EQ(surface.Covered(0, 0, 0, 0, 16).second, 0);
}

// ---- through FreeType and the installed Japanese Gothic face ----

TEST_F(GdiTextTest, JapaneseGothicNamesGoToIpaGothic)
{
    // SetUp cleared the fakes and none is set here, so these names are resolved to an installed
    // face.
    const char* const faces[] = {kGothic932, "MS PGothic", "MS UI Gothic",
                                 "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"};
    for (const char* face : faces) {
        HFONT font = MakeFont(face);
        ASSERT_NE(font, nullptr) << face;
        GdiFontInfo info;
        ASSERT_TRUE(plat::testing::DescribeGdiFont(font, info));
        EXPECT_EQ(info.family, "IPAGothic") << face;
        EXPECT_FALSE(info.fake);
        DeleteObject(font);
    }
    // An unknown face still gives a font.
    HFONT unknown = MakeFont("No Such Face At All");
    EXPECT_NE(unknown, nullptr);
    DeleteObject(unknown);
}

TEST_F(GdiTextTest, RealFaceHasPlausibleMetricsAndCoverageInsideTheExtent)
{
    Surface surface(MakeFont(kGothic932, -16), 128, 32);
    const TEXTMETRICA metrics = surface.Metrics();
    // The bounds are ranges because the exact cell height depends on the face; a character height
    // of 16 only sets the floor.
    EXPECT_GE(metrics.tmHeight, 16);
    EXPECT_LE(metrics.tmHeight, 22);
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_GE(metrics.tmMaxCharWidth, 8);
    EXPECT_LE(metrics.tmMaxCharWidth, 24);
    const std::u16string text = u"Ag\u3042\u6F22";
    const SIZE size = surface.Extent(text);
    EXPECT_GE(size.cx, 16 + 8 + 8); // two full-width characters and two Latin ones
    // No character may advance further than tmMaxCharWidth, so four of them stay within four times
    // that width.
    EXPECT_LE(size.cx, 4 * metrics.tmMaxCharWidth);
    surface.Draw(4, 4, text);
    const auto covered = surface.Covered(4, 4, 4 + size.cx, 4 + metrics.tmHeight, 32);
    EXPECT_GT(covered.first, 60);
    EXPECT_EQ(covered.second, 0);
    // Grey coverage, the same in blue, green and red, the high byte 0.
    bool grey = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            const uint32_t pixel = surface.At(x, y);
            // Repeats the low byte in all three colours, 0x80 becoming 0x808080; a non-zero high
            // byte would fail the comparison too.
            EXPECT_EQ(pixel, (pixel & 0xFF) * 0x010101u);
            // Only a value strictly between 0 and 255 proves antialiasing, since full and empty
            // pixels occur without it.
            grey |= (pixel & 0xFF) != 0 && (pixel & 0xFF) != 0xFF;
        }
    EXPECT_TRUE(grey);

    // A positive height is the cell height.
    Surface cell(MakeFont(kGothic932, 20), 8, 8);
    EXPECT_EQ(cell.Metrics().tmHeight, 20);
}

TEST_F(GdiTextTest, RealFaceStylesAndQuality)
{
    const std::u16string text = u"Hx\u6F22";
    // What is kept of one drawing after its Surface is gone, so that styles can be compared with
    // each other.
    struct Drawn
    {
        LONG width = 0;
        int coverage = 0;
        bool grey = false;
        std::vector<int> rows; // covered pixels a row
    };
    // Each style gets a fresh Surface, so nothing of one drawing remains in the next. The low byte
    // alone is read, which is enough for white text on black.
    auto draw = [&](int weight, bool italic, bool underline, bool strikeOut, DWORD quality) {
        Surface surface(MakeFont(kGothic932, -16, weight, italic, underline, strikeOut, quality), 96, 24);
        Drawn drawn;
        drawn.width = surface.Extent(text).cx;
        surface.Draw(2, 2, text);
        drawn.rows.assign(24, 0);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 96; ++x)
                if (const uint32_t value = surface.At(x, y) & 0xFF) {
                    // Sums the coverage values, whereas rows counts pixels: a pixel of 0x80 adds
                    // 128 here and 1 there.
                    drawn.coverage += value;
                    ++drawn.rows[y];
                    drawn.grey |= value != 0xFF;
                }
        return drawn;
    };
    const Drawn plain = draw(FW_NORMAL, false, false, false, ANTIALIASED_QUALITY);
    const Drawn bold = draw(FW_BOLD, false, false, false, ANTIALIASED_QUALITY);
    const Drawn mono = draw(FW_NORMAL, false, false, false, NONANTIALIASED_QUALITY);
    const Drawn underline = draw(FW_NORMAL, false, true, false, ANTIALIASED_QUALITY);
    const Drawn strikeOut = draw(FW_NORMAL, false, false, true, ANTIALIASED_QUALITY);
    const Drawn italic = draw(FW_NORMAL, true, false, false, ANTIALIASED_QUALITY);
    EXPECT_TRUE(plain.grey);
    EXPECT_FALSE(mono.grey) << "not antialiased: coverage 0 or 255 only";
    EXPECT_GT(mono.coverage, 0);
    EXPECT_GT(bold.width, plain.width) << "synthetic bold widens the advance";
    // Requires over a tenth more coverage than plain. Multiplying before dividing keeps the
    // integer arithmetic useful: 5000 gives 5500, while 11 / 10 alone would be 1.
    EXPECT_GT(bold.coverage, plain.coverage * 11 / 10);
    EXPECT_EQ(italic.width, plain.width);
    EXPECT_NE(italic.rows, plain.rows) << "an oblique shear moves coverage";
    // A line runs along the whole extent in a row where the plain text has less.
    auto lineRow = [&](const Drawn& lined) {
        // Scans from the top for the first row with at least as many covered pixels as the plain
        // extent is wide. The second condition skips rows that the glyphs fill by themselves; -1
        // means no line was found.
        for (int y = 0; y < 24; ++y)
            if (lined.rows[y] >= plain.width && plain.rows[y] < plain.width)
                return y;
        return -1;
    };
    const int underlineRow = lineRow(underline), strikeRow = lineRow(strikeOut);
    // Asserted before the comparison below, where a -1 would say nothing about position. Rows
    // count downwards, so the larger number is the lower line.
    ASSERT_GE(underlineRow, 0);
    ASSERT_GE(strikeRow, 0);
    EXPECT_GT(underlineRow, strikeRow) << "the underline is below the strike-out";
}

} // namespace
