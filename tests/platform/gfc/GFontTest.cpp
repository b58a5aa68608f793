// Fonts: the FreeType device with the installed IPA Gothic (Japanese text inside its extent in a PNG read
// back, fallback families, pixel sizes, anti-aliasing off, the missing-glyph box, the glyph cache), a missing
// or broken font file falling back to fixed metrics with one log line, lone surrogates, the shadow font and
// the stub theme's fonts.

#include <gfc/GApplication.h>
#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GProperty.h>

#include "platform/gfc/GFreeTypeFont.h"
#include "platform/testing/png.h"
#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace talveri::test {
namespace {

// The client's theme fonts, declared as its declarations do (the 14-point one is GObjectTest's).
GPropertyIdDecl g_clientFonts[] = {
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_10pt", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_12pt", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_13pt_AAOFF", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_16pt", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_16ptShadow", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_20pt", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_Negotiation", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_CenterAnnounce", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_CinescoAnnounce", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_ScrollAnnounce", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_EPAnnounceUpper", nullptr},
    {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_EPAnnounceLower", nullptr},
};
bool DeclareClientFonts()
{
    for (GPropertyIdDecl& decl : g_clientFonts) {
        decl.next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = &decl;
    }
    return true;
}
const bool g_clientFontsDeclared = DeclareClientFonts();

class GFontTest : public GfcFixture
{
protected:
    void TearDown() override
    {
        GSetFreeTypeFonts(false);
        GfcFixture::TearDown();
    }
    static GFont* FreeType(const char* family, float points, uint32_t features = 0, GString* used = nullptr)
    {
        GFontInfo info;
        info.FamilyName = GString::FromUtf8(family);
        info.PointSize = points;
        info.FeatureFlags = features;
        return GFreeTypeFontDevice()->CreateFont(info, GRectMargin(), GPoint(), used);
    }
    static plat::fonts::Face* FaceOf(GFont* font)
    {
        auto* freeType = static_cast<GFreeTypeFont*>(font->CastToClass(GFreeTypeFont::StaticType()->classId));
        return freeType ? freeType->GetFace() : nullptr;
    }
};

TEST_F(GFontTest, JapaneseTextCoversOnlyItsExtentInThePng)
{
    GString used;
    GFont* font = FreeType("IPAGothic", 16.0f, 0, &used);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(used.ToUtf8().find("IPA"), std::string::npos);
    ASSERT_NE(FaceOf(font), nullptr);
    EXPECT_EQ(FaceOf(font)->GetPixelHeight(), 21); // 16 points at 96 dots per inch

    const std::u16string text = u"日本語のテキスト";
    const int x = 12, y = 9;
    const int width = font->MeasureWidth(text.data(), text.size());
    const int height = font->GetLineHeight();
    // Full-width characters: each near the pixel height wide.
    EXPECT_GE(width, 8 * 18);
    EXPECT_LE(width, 8 * 24);
    GBitmap* target = GBitmap::Create(width + 40, height + 30);
    GDrawContext context;
    context.Begin(GRect{0, 0, target->GetWidth() - 1, target->GetHeight() - 1});
    context.GetTextFx().font = font;
    context.GetTextFx().color = 0xFFFFFFFFu;
    context.DrawText(x, y, text.data(), text.size());
    GRasterise(context.Operations(), *target);

    const std::string path = (std::filesystem::temp_directory_path() / "talveri_gfc_japanese_text.png").string();
    ASSERT_TRUE(plat::testing::WritePng(path.c_str(), target->GetWidth(), target->GetHeight(), target->GetPixels()));
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::testing::ReadPng(path.c_str(), w, h, pixels));
    std::remove(path.c_str());
    ASSERT_EQ(w, target->GetWidth());
    ASSERT_EQ(h, target->GetHeight());
    int inside = 0, outside = 0;
    std::set<int> columnsHit;
    std::set<uint32_t> levels;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const uint32_t p = pixels[static_cast<size_t>(py) * w + px];
            if (p == 0xFF000000u)
                continue;
            levels.insert(p & 0xFF);
            if (px >= x && px < x + width && py >= y && py < y + height) {
                ++inside;
                columnsHit.insert((px - x) * 8 / width);
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 8 * 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(columnsHit.size(), 8u); // every character drew something in its eighth
    EXPECT_GT(levels.size(), 2u);     // anti-aliased: grey levels besides white
    target->Release();
    font->Release();
}

// Each glyph drawn is the face's own glyph of its character at the pen position the face's advances give, for
// characters of several pages of the basic plane (both sides of a page's edge, two at the same place of their
// pages) and one beyond it, in a
// first and a repeated drawing, and by two fonts sharing the face.
TEST_F(GFontTest, DrawnGlyphsAreTheFacesGlyphsAtTheirPenPositions)
{
    GFont* first = FreeType("IPAGothic", 14.0f);
    GFont* second = FreeType("IPAGothic", 14.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    plat::fonts::Face* face = FaceOf(first);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(FaceOf(second), face);
    const std::u16string text = u"Ab\u00FF\u0100\u30A2\u65E5\u00FFA\U00020B9F\u30A2\u3041";
    const std::vector<char32_t> characters = {U'A',   U'b', 0x00FF,  0x0100, 0x30A2, 0x65E5,
                                              0x00FF, U'A', 0x20B9F, 0x30A2, 0x3041};
    const int x = 5, y = 7;
    for (GFont* font : {first, first, second}) {
        GDrawContext context;
        context.Begin(GRect{0, 0, 1023, 63});
        context.GetTextFx().font = font;
        font->Draw(context, x, y, text.data(), text.size());
        std::vector<const GDrawOp*> glyphs;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Glyph)
                glyphs.push_back(&op);
        int pen = x;
        size_t drawn = 0;
        for (char32_t c : characters) {
            const plat::fonts::Glyph& glyph = face->GetGlyph(c);
            if (glyph.width > 0 && glyph.height > 0) {
                ASSERT_LT(drawn, glyphs.size()) << std::hex << static_cast<uint32_t>(c);
                const GDrawOp& op = *glyphs[drawn++];
                EXPECT_EQ(op.coverage, glyph.coverage.data()) << std::hex << static_cast<uint32_t>(c);
                EXPECT_EQ(op.rect.left, pen + glyph.left) << std::hex << static_cast<uint32_t>(c);
                EXPECT_EQ(op.rect.top, y + face->GetAscent() - glyph.top) << std::hex << static_cast<uint32_t>(c);
                EXPECT_EQ(op.rect.Width(), glyph.width);
                EXPECT_EQ(op.rect.Height(), glyph.height);
            }
            pen += glyph.advance;
        }
        EXPECT_EQ(drawn, glyphs.size());
    }
    second->Release();
    first->Release();
}

TEST_F(GFontTest, FreeTypeDescriptionsAndFallbacks)
{
    // A family fontconfig cannot match takes IPA Gothic and says so.
    GString used;
    GFont* fallback = FreeType("NoSuchFamilyTalveri", 12.0f, 0, &used);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(used.ToUtf8().find("IPA"), std::string::npos);
    fallback->Release();

    // A pixel height wins over the point size; a resolution scales points.
    GFontInfo info;
    info.PointSize = 10.0f;
    info.PixelSize.Height = 30;
    GFont* pixels = GFreeTypeFontDevice()->CreateFont(info, GRectMargin(), GPoint(), nullptr);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(FaceOf(pixels)->GetPixelHeight(), 30);
    EXPECT_GE(pixels->GetLineHeight(), 30);
    pixels->Release();
    info.PixelSize.Height = 0;
    info.ResolutionY = 144;
    GFont* dense = GFreeTypeFontDevice()->CreateFont(info, GRectMargin(), GPoint(), nullptr);
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(FaceOf(dense)->GetPixelHeight(), 20);
    dense->Release();

    // Anti-aliasing off: coverage only 0 or 255; the cache renders a glyph once.
    GFont* mono = FreeType("IPAGothic", 13.0f, GFC_FONT_AA_OFF);
    ASSERT_NE(mono, nullptr);
    const plat::fonts::Glyph& glyph = FaceOf(mono)->GetGlyph(U'語');
    EXPECT_EQ(&glyph, &FaceOf(mono)->GetGlyph(U'語'));
    ASSERT_FALSE(glyph.coverage.empty());
    for (uint8_t c : glyph.coverage)
        ASSERT_TRUE(c == 0 || c == 255);
    mono->Release();
}

TEST_F(GFontTest, MissingGlyphDrawsTheBoxAndLoneSurrogatesAreReplacementCharacters)
{
    GFont* font = FreeType("IPAGothic", 14.0f);
    ASSERT_NE(font, nullptr);
    plat::fonts::Face* face = FaceOf(font);
    ASSERT_FALSE(face->HasGlyph(0x10FFFD));
    const plat::fonts::Glyph& box = face->GetGlyph(0x10FFFD);
    EXPECT_FALSE(box.coverage.empty());
    EXPECT_GT(box.advance, 0);
    EXPECT_EQ(&box, &face->GetGlyph(0x10FFFC)); // one box for every missing character
    // A lone half at the end of the counted text is one U+FFFD; the unit after the count is never read.
    const char16_t units[] = {u'a', 0xD800, 0xDC00};
    const GFont fixed(14);
    for (const GFont* f : {static_cast<const GFont*>(font), &fixed}) {
        EXPECT_EQ(f->MeasureWidth(units, 2), f->GetAdvance(u'a') + f->GetAdvance(0xFFFD));
        EXPECT_EQ(f->MeasureWidth(units, 3), f->GetAdvance(u'a') + f->GetAdvance(0x10000));
        const char16_t lowFirst[] = {0xDC00, 0xD800};
        EXPECT_EQ(f->MeasureWidth(lowFirst, 2), 2 * f->GetAdvance(0xFFFD));
    }
    font->Release();
}

TEST_F(GFontTest, MissingOrBrokenFontFileGivesTheFixedFontWithOneLogLine)
{
    const std::string broken = (std::filesystem::temp_directory_path() / "talveri_broken_font.ttf").string();
    {
        std::ofstream out(broken, std::ios::binary);
        out << "not a font at all";
    }
    GSetFreeTypeFonts(true);
    GFontInfo info;
    info.PointSize = 12.0f;
    for (const std::string& file : {std::string("/nonexistent/talveri.ttf"), broken}) {
        SCOPED_TRACE(file);
        testing::internal::CaptureStderr();
        GFont* font = GCreateFont(info, file.c_str());
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(FaceOf(font), nullptr);
        EXPECT_EQ(font->GetLineHeight(), 14);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(file), std::string::npos);
        font->Release();
    }
    std::remove(broken.c_str());
    // Without FreeType (the tests' default) fonts have fixed metrics and nothing is logged.
    GSetFreeTypeFonts(false);
    testing::internal::CaptureStderr();
    GFont* fixed = GCreateFont(info);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fixed->GetAdvance(u'A'), 6);
    fixed->Release();
}

// A font file named by a relative path is held in: it is looked for in the search directories, never climbing
// out of them and never in the process's current folder; a bare file name is then looked for among the installed
// fonts. The faces are the installed IPA P Gothic (a family of its own) copied under other names.
TEST_F(GFontTest, RelativeFontFilesStayInTheSearchDirectoriesOrAreInstalledOnes)
{
    std::string installed = plat::fonts::FindFontFile("IPAPGothic", false, false);
    ASSERT_NE(installed.find("ipagp"), std::string::npos) << installed;
    const std::filesystem::path root = std::filesystem::absolute("font_search");
    std::filesystem::create_directories(root / "res" / "Fonts");
    std::filesystem::copy_file(installed, root / "res" / "Fonts" / "in.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(installed, root / "outside.ttf", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(installed, "here.ttf", std::filesystem::copy_options::overwrite_existing);
    GFontDeviceFreeType device;
    const std::string res = (root / "res").string() + "/";
    device.SetSearchDirectories({res, res + "Fonts/"});
    const std::string installedName = installed.substr(installed.find_last_of('/') + 1);
    struct Case
    {
        std::string file;
        bool opened;
    } cases[] = {
        {"in.ttf", true},                                     // in the second search directory
        {"Fonts/in.ttf", true},                               // below the first
        {"../outside.ttf", false},                            // climbs out of the first
        {"Fonts/../../outside.ttf", false},                   // climbs out through a folder
        {"here.ttf", false},                                  // only in the current folder
        {installedName, true},                                // an installed font's file name
        {"../" + installedName, false},                       // a name with a folder is never looked up among them
        {(root / "res" / "Fonts" / "in.ttf").string(), true}, // an absolute path is the caller's own
    };
    GFontInfo info;
    info.PointSize = 12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GString used;
        GFont* font = device.CreateFont(c.file.c_str(), info, GRectMargin(), GPoint(), &used);
        EXPECT_EQ(font != nullptr, c.opened);
        if (font) {
            EXPECT_EQ(used.ToUtf8(), "IPAPGothic");
            font->Release();
        }
    }
    std::filesystem::remove_all(root);
    std::filesystem::remove("here.ttf");
}

TEST_F(GFontTest, ShadowFontDrawsTheShadowAtItsOffsetThenTheMainFont)
{
    GFont* main = new GFont(10);
    GFont* shadow = new GFont(10);
    GShadowFont* font = new GShadowFont(main, shadow, GPoint{2, 3});
    main->Release();
    shadow->Release();
    EXPECT_EQ(font->GetLineHeight(), 12);
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    context.GetTextFx().font = font;
    context.GetTextFx().color = 0x80FFFFFFu;
    context.GetTextFx().shadowColor = 0xFF102030u;
    context.DrawText(10, 20, u"A", 1);
    ASSERT_EQ(context.Operations().size(), 2u);
    const GDrawOp& first = context.Operations()[0];
    const GDrawOp& second = context.Operations()[1];
    EXPECT_EQ(first.rect, (GRect{12, 23, 16, 34}));
    EXPECT_EQ(first.color, 0x80102030u); // the shadow keeps the text's alpha
    EXPECT_EQ(second.rect, (GRect{10, 20, 14, 31}));
    EXPECT_EQ(second.color, 0x80FFFFFFu);
    EXPECT_EQ(context.GetTextFx().color, 0x80FFFFFFu);
    font->Release();
}

// A font of its own metrics that draws through the base's boxes.
class NarrowFont : public GFont
{
public:
    explicit NarrowFont(int points) : GFont(points) {}
    int GetAdvance(char32_t character) const override { return character == u'W' ? 9 : 3; }
};

TEST_F(GFontTest, TextBoxesTakeTheAdvancesOfTheFontThatDraws)
{
    // Columns worked out by hand: the fixed font is half its points (rounded up) wide for ASCII, its points wide
    // otherwise; the narrow font 3, and 9 for W. Spaces advance without a box.
    struct Case
    {
        const char* name;
        GFont* font;
        std::u16string text;
        std::vector<std::pair<int, int>> columns;
    };
    GFont* fixed = new GFont(11);
    NarrowFont* narrow = new NarrowFont(11);
    const Case cases[] = {
        {"fixed", fixed, u"Ab\u00E9 c", {{10, 15}, {16, 21}, {22, 32}, {39, 44}}},
        {"narrow", narrow, u"AW b", {{10, 12}, {13, 21}, {25, 27}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDrawContext context;
        context.Begin(GRect{0, 0, 199, 99});
        context.GetTextFx().font = c.font;
        context.DrawText(10, 20, c.text.data(), c.text.size());
        ASSERT_EQ(context.Operations().size(), c.columns.size());
        for (size_t i = 0; i < c.columns.size(); ++i) {
            const GDrawOp& op = context.Operations()[i];
            EXPECT_EQ(op.type, GDrawOpType::TextBox);
            EXPECT_EQ(op.rect, (GRect{c.columns[i].first, 20, c.columns[i].second, 32})) << i;
        }
    }
    fixed->Release();
    narrow->Release();
}

TEST_F(GFontTest, StubThemeKitFontsAreFourteenPixelsFromTheDevices)
{
    // The kit's four styles: an em of 14 pixels, bold and italic by the description.
    const uint16_t ids[] = {GFC_Control_Font_Normal, GFC_Control_Font_Bold, GFC_Control_Font_Italic,
                            GFC_Control_Font_BoldItalic};
    for (bool freeType : {false, true}) {
        GSetFreeTypeFonts(freeType);
        GPropertyInterface* theme = GCreateStubTheme(nullptr);
        ASSERT_NE(theme, nullptr);
        for (uint16_t id : ids) {
            SCOPED_TRACE(testing::Message() << id << (freeType ? " FreeType" : " fixed"));
            const GPropertyValue* value = theme->FindProperty(id);
            GFont* font = value && value->object
                              ? static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId))
                              : nullptr;
            EXPECT_NE(font, nullptr);
            if (!font)
                continue;
            if (freeType) {
                ASSERT_NE(FaceOf(font), nullptr);
                EXPECT_EQ(FaceOf(font)->GetPixelHeight(), 14);
            } else {
                EXPECT_EQ(font->GetLineHeight(), 16);
                EXPECT_EQ(FaceOf(font), nullptr);
            }
        }
        theme->Release();
    }
}

TEST_F(GFontTest, ClientFontsOfNPointsAreAnEmOfNPixels)
{
    // "N pt": a full-width character N pixels wide, a half-width one N / 2 (rounded up), with FreeType (IPA
    // Gothic) and with the fixed metrics alike; the announcements are 16, the negotiation font 14.
    const struct
    {
        const char* name;
        int pixels;
        bool aaOff, shadow;
    } fonts[] = {{"10pt", 10, false, false},           {"12pt", 12, false, false},
                 {"13pt_AAOFF", 13, true, false},      {"14pt", 14, false, false},
                 {"16pt", 16, false, false},           {"16ptShadow", 16, false, true},
                 {"20pt", 20, false, false},           {"Negotiation", 14, false, false},
                 {"CenterAnnounce", 16, false, false}, {"CinescoAnnounce", 16, false, false},
                 {"ScrollAnnounce", 16, false, false}, {"EPAnnounceUpper", 16, false, false},
                 {"EPAnnounceLower", 16, false, false}};
    const char32_t fullWidth[] = {U'\u3042', U'\u6F22', U'\uFF21'}; // あ 漢 Ａ
    const char32_t halfWidth[] = {U'A', U'w', U'1', U' '};
    for (bool freeType : {false, true}) {
        GSetFreeTypeFonts(freeType);
        GPropertyInterface* theme = GCreateStubTheme(nullptr);
        for (const auto& f : fonts) {
            SCOPED_TRACE(testing::Message() << f.name << (freeType ? " FreeType" : " fixed"));
            const uint16_t id =
                GPropertyId::FindByName((std::string("GFC_Control_Theme_KvUI_Theme_Font_") + f.name).c_str());
            ASSERT_NE(id, 0);
            const GPropertyValue* value = theme->FindProperty(id);
            ASSERT_TRUE(value && value->object);
            GFont* font = static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId));
            ASSERT_NE(font, nullptr);
            for (char32_t c : fullWidth)
                EXPECT_EQ(font->GetAdvance(c), f.pixels) << static_cast<uint32_t>(c);
            for (char32_t c : halfWidth)
                EXPECT_EQ(font->GetAdvance(c), (f.pixels + 1) / 2) << static_cast<uint32_t>(c);
            const std::u16string mixed = u"Lv.10 \u30A2\u30A4\u30C6\u30E0"; // 6 half-width, 4 full-width
            EXPECT_EQ(font->MeasureWidth(mixed.data(), mixed.size()), 6 * ((f.pixels + 1) / 2) + 4 * f.pixels);
            auto* shadow = static_cast<GShadowFont*>(font->CastToClass(GShadowFont::StaticType()->classId));
            EXPECT_EQ(shadow != nullptr, f.shadow);
            if (!freeType) {
                EXPECT_EQ(font->GetLineHeight(), f.pixels + 2);
                continue;
            }
            // A line of N rows: IPA Gothic's ascent and descent at an em N wide and N - 1 high, each rounded up.
            EXPECT_EQ(font->GetLineHeight(), f.pixels);
            EXPECT_NE(font->GetFamilyName().ToUtf8().find("IPA"), std::string::npos);
            if (shadow)
                continue;
            EXPECT_EQ(font->GetPointSize(), f.pixels); // the size asked for, as the fixed metrics count it
            ASSERT_NE(FaceOf(font), nullptr);
            EXPECT_EQ(FaceOf(font)->GetPixelHeight(), f.pixels);
            EXPECT_EQ(FaceOf(font)->IsAntialiased(), !f.aaOff);
        }
        theme->Release();
    }
}

// Every glyph of a line lies inside the line box: from the baseline up to the ascent and down to the descent, so a
// line of an N-pixel client font shows whole in a row of N pixels. The characters are the tallest and deepest of
// their kinds in IPA Gothic: ideographs that reach over the kana (住 伊 覧), descenders (g j y), brackets and bars.
TEST_F(GFontTest, ALineOfAClientFontHoldsItsGlyphsInItsLineBox)
{
    GSetFreeTypeFonts(true);
    GPropertyInterface* theme = GCreateStubTheme(nullptr);
    const std::u32string kText = U"住伊覧漢決表示アイテムキャンセルあ「」、。gjpqy|()[]/0123456789ABMbdfhklt";
    for (const char* name : {"12pt", "13pt_AAOFF", "14pt", "16pt", "20pt"}) {
        SCOPED_TRACE(name);
        const uint16_t id = GPropertyId::FindByName((std::string("GFC_Control_Theme_KvUI_Theme_Font_") + name).c_str());
        const GPropertyValue* value = theme->FindProperty(id);
        ASSERT_TRUE(value && value->object);
        GFont* font = static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId));
        ASSERT_NE(FaceOf(font), nullptr);
        plat::fonts::Face* face = FaceOf(font);
        EXPECT_EQ(font->GetAscent() + face->GetDescent(), font->GetLineHeight());
        EXPECT_EQ(font->GetLineHeight(), font->GetPointSize());
        for (char32_t c : kText) {
            const plat::fonts::Glyph& glyph = face->GetGlyph(c);
            EXPECT_LE(glyph.top, font->GetAscent()) << static_cast<uint32_t>(c);
            EXPECT_LE(glyph.height - glyph.top, face->GetDescent()) << static_cast<uint32_t>(c);
        }
    }
    theme->Release();
    GSetFreeTypeFonts(false);
}

TEST_F(GFontTest, TheDeviceRegistryListsBothInterfacesAndQueriesTheirDevices)
{
    GPropertyInterface* registry = GGetFontDeviceRegistry();
    ASSERT_NE(registry, nullptr);
    const GPropertyValue* list = registry->FindProperty(GFC_Draw_FontDevice_InterfaceList);
    ASSERT_TRUE(list && list->object);
    auto* interfaces = static_cast<GObjectList*>(list->object->CastToClass(GObjectList::StaticType()->classId));
    ASSERT_NE(interfaces, nullptr);
    ASSERT_EQ(interfaces->GetCount(), 2u);
    // FreeType first, then fixed metrics; each interface's query makes its device, its default object is empty
    // until a reader stores it.
    const struct
    {
        int32_t id;
        const char* className;
    } expected[] = {{1, "GFontDeviceFreeType"}, {2, "GFontDeviceFixed"}};
    for (size_t i = 0; i < 2; ++i) {
        auto* desc = static_cast<GPropertyInterface*>(
            interfaces->Get(i)->CastToClass(GPropertyInterface::StaticType()->classId));
        ASSERT_NE(desc, nullptr);
        const GPropertyValue* id = desc->FindProperty(GFC_Draw_FontDevice_Desc_InterfaceId);
        ASSERT_TRUE(id && id->kind == GPropertyValue::Int);
        EXPECT_EQ(id->number, expected[i].id);
        EXPECT_EQ(desc->FindProperty(GFC_Draw_FontDevice_DefaultObject), nullptr);
        const GPropertyValue* query = desc->FindProperty(GFC_Draw_FontDevice_Desc_Query);
        ASSERT_TRUE(query && query->kind == GPropertyValue::Function && query->function);
        GFontDevice* device = reinterpret_cast<GFontDeviceQuery>(query->function)();
        ASSERT_NE(device, nullptr);
        EXPECT_STREQ(device->GetDeviceClassName(), expected[i].className);
        EXPECT_EQ(device->GetInterfaceId(), static_cast<uint32_t>(expected[i].id));
        desc->Properties().SetObject(GFC_Draw_FontDevice_DefaultObject, device);
        device->Release();
        EXPECT_EQ(desc->FindProperty(GFC_Draw_FontDevice_DefaultObject)->object, device);
        desc->Properties().Remove(GFC_Draw_FontDevice_DefaultObject);
    }
    // The default interface follows the kit's choice of devices (tests keep fixed metrics).
    auto defaultId = [&] {
        const GPropertyValue* value = registry->FindProperty(GFC_Draw_FontDevice_Default);
        const GPropertyValue* id =
            value && value->style ? value->style->FindProperty(GFC_Draw_FontDevice_Desc_InterfaceId) : nullptr;
        return id ? id->number : 0;
    };
    EXPECT_EQ(defaultId(), 2);
    GSetFreeTypeFonts(true);
    EXPECT_EQ(defaultId(), 1);

    // Devices by class name: counted kit objects that make fonts; other names give none.
    long live = GLiveObjectCount();
    GFontDevice* fixed = GCreateFontDevice("GFontDeviceFixed");
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->IsCounted());
    GFontInfo info;
    info.PointSize = 12;
    GRef<GFont> font;
    font.Adopt(fixed->CreateFont(info, GRectMargin(), GPoint(), nullptr));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetLineHeight(), 14);
    font.Reset();
    fixed->Release();
    EXPECT_EQ(GLiveObjectCount(), live);
    EXPECT_EQ(GCreateFontDevice("GFont"), nullptr);
    EXPECT_EQ(GCreateFontDevice("NoSuchDevice"), nullptr);
}

} // namespace
} // namespace talveri::test
