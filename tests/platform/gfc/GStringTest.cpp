// Wide text, colour strings, the text object and formatted-string ranges.

#include <gfc/GFont.h>
#include <gfc/GString.h>

#include <gtest/gtest.h>

#include <climits>

namespace talveri::test {
namespace {

TEST(GStringTest, Utf16RoundTripsCountUnits)
{
    struct Case
    {
        const char* utf8;
        int32_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF", 5}, // こんにちは
        {"\xF0\x9F\x98\x80", 2},                                             // outside the BMP: a surrogate pair
        {"a\xF0\xA0\x80\x8B" "b", 4},                                        // a CJK extension B character
    };
    for (const Case& c : cases) {
        GString wide = GString::FromUtf8(c.utf8);
        EXPECT_EQ(wide.GetLength(), c.units) << c.utf8;
        EXPECT_EQ(wide.ToUtf8(), c.utf8);
        EXPECT_EQ(GCString(wide).GetBuffer(), std::string(c.utf8));
        EXPECT_EQ(wide.GetBuffer()[wide.GetLength()], u'\0');
    }
    EXPECT_EQ(GString::FromUtf8("\xF0\x9F\x98\x80").Units(), std::u16string(u"\U0001F600"));
    // Broken UTF-8 and an unpaired surrogate become U+FFFD, never a crash.
    EXPECT_EQ(GString::FromUtf8("a\xC3").Units(), std::u16string(u"a\uFFFD"));
    EXPECT_EQ(GString(u"\xD800x").ToUtf8(), "\xEF\xBF\xBDx");
    // Code-unit order: a surrogate pair (0xD83D ...) sorts below U+FF21, unlike code-point order.
    EXPECT_TRUE(GString(u"\U0001F600") < GString(u"\uFF21"));
}

TEST(GStringTest, FixedFontMetrics)
{
    GFont font(14);
    EXPECT_EQ(font.GetLineHeight(), 16);
    EXPECT_EQ(font.MeasureWidth(u"OK", 2), 14);
    EXPECT_EQ(font.MeasureWidth(u"\u3042\U0001F600", 3), 28); // the pair is one full-width character
    EXPECT_EQ(GFont(13).MeasureWidth(u"a", 1), 7);
}

TEST(GStringTest, ColourStrings)
{
    struct Case
    {
        const char* text;
        bool ok;
        GColor color;
    } cases[] = {
        {"#F80", true, 0x00FF8800},      // three digits: RGB, alpha 0
        {"8F80", true, 0x88FF8800},      // four: ARGB
        {"#12AB34", true, 0x0012AB34},   // six: RGB, alpha 0
        {"80FF0000", true, 0x80FF0000},  // eight: ARGB
        {"Orange", true, 0x00FF8000},    // a markup colour name
        {"DarkBrown", true, 0x00402000},
        {"orange", false, 0},            // names are case-sensitive
        {"#12345", false, 0},            // five digits
        {"#GG0000", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        GColor color = 0xDEADBEEF;
        EXPECT_EQ(GParseColorString(c.text, color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
    size_t count = 0;
    GMarkupColorNames(count);
    EXPECT_EQ(count, 39u);
}

TEST(GStringTest, TextObjectEditsWithinItsText)
{
    GStringObject text;
    EXPECT_TRUE(text.InsertText(0, u"helo", 4));
    EXPECT_TRUE(text.InsertText(3, u"l", 1));
    EXPECT_TRUE(text.ReplaceText(0, 1, u"J", 1));
    GString out;
    EXPECT_TRUE(text.GetText(out, 1, 100));
    EXPECT_EQ(out.Units(), u"ello");
    EXPECT_TRUE(text.DeleteText(4, 100));
    EXPECT_EQ(text.Text().Units(), u"Jell");
    EXPECT_FALSE(text.InsertText(5, u"x", 1)); // past the end
    EXPECT_FALSE(text.DeleteText(-1, 1));
    EXPECT_FALSE(text.GetText(out, 9, 1));
}

TEST(GStringTest, FormattedRangesReachTheEndOfTheIntRange)
{
    GfcStartKit(); // the font look-ups cast by class id, which the kit assigns
    GFormattedString* text = GFormattedString::Create(u"abcdef");
    GFont* font = new GFont(12);
    long live = GLiveObjectCount();
    EXPECT_TRUE(text->SetTextColor(0, kGRangeEnd, 0xFF0000FF)); // "from 0"
    EXPECT_TRUE(text->SetTextColor(2, 3, 0xFF00FF00));
    EXPECT_TRUE(text->SetFont(4, kGRangeEnd, font));
    GColor color = 0;
    struct Probe
    {
        int32_t position;
        GColor color;
    } probes[] = {{0, 0xFF0000FF}, {2, 0xFF00FF00}, {3, 0xFF00FF00}, {4, 0xFF0000FF}, {kGRangeEnd, 0xFF0000FF}};
    for (const Probe& p : probes) {
        EXPECT_TRUE(text->GetTextColorAt(p.position, color)) << p.position;
        EXPECT_EQ(color, p.color) << p.position;
    }
    EXPECT_EQ(text->GetFontAt(kGRangeEnd), font);
    EXPECT_EQ(text->GetFontAt(3), nullptr);
    EXPECT_EQ(text->RangeCount(), 4u);
    // Setting the same colour over the middle again merges the three runs into one.
    EXPECT_TRUE(text->SetTextColor(2, 3, 0xFF0000FF));
    EXPECT_EQ(text->RangeCount(), 2u);
    EXPECT_FALSE(text->SetTextColor(5, 4, 0));
    EXPECT_FALSE(text->SetTextColor(-1, 4, 0));
    GFormattedString* copy = text->Copy();
    EXPECT_EQ(copy->GetFontAt(100), font);
    EXPECT_EQ(copy->GetPlainText().Units(), u"abcdef");
    text->SetTextLength(8);
    EXPECT_EQ(text->GetPlainText().Units(), u"abcdef  ");
    copy->Release();
    text->Release();
    EXPECT_EQ(font->GetRefCount(), 1);
    font->Release();
    EXPECT_EQ(GLiveObjectCount(), live - 2);
}

TEST(GFormattedStringRangesTest, EveryRangePropertyReadsBackAndClears)
{
    GfcStartKit(); // the font look-ups cast by class id, which the kit assigns
    GFormattedString* text = GFormattedString::Create(u"abc\uFFFDdef");
    GFont* font = new GFont(12);
    // A theme colour over 0..2, a plain one from 4 on; an image of its size at 3; a link over 4..5.
    EXPECT_TRUE(text->SetThemeReference(0, 2, kGTextColor, 77));
    EXPECT_TRUE(text->SetTextColor(4, kGRangeEnd, 0xFF00FF00));
    EXPECT_TRUE(text->SetImageSize(3, 3, GSize{20, 10}));
    EXPECT_TRUE(text->SetImageDestCombine(3, 3, GColorCombine{BlendSource, Disable}));
    EXPECT_TRUE(text->SetUnderline(0, 6, 1));
    EXPECT_TRUE(text->SetLink(4, 5, font));
    EXPECT_TRUE(text->SetFont(0, kGRangeEnd, font));
    EXPECT_TRUE(text->SetThemeReference(5, 6, kGTextFont, 12));
    EXPECT_FALSE(text->SetProperty(1, 0, kGTextUnderline, GTextValue{}));
    EXPECT_FALSE(text->SetProperty(0, 1, kGTextColor | kGTextFont, GTextValue{})); // one attribute at a time
    font->Release();

    GTextValue value;
    ASSERT_TRUE(text->GetPropertyAt(1, kGTextColor, value));
    EXPECT_EQ(value.themeId, 77);
    GColor color = 0;
    EXPECT_FALSE(text->GetTextColorAt(1, color)); // a theme reference, read when drawn
    EXPECT_TRUE(text->GetTextColorAt(2147483647, color));
    EXPECT_EQ(color, 0xFF00FF00u);
    EXPECT_FALSE(text->GetPropertyAt(3, kGTextColor, value));
    ASSERT_TRUE(text->GetPropertyAt(3, kGTextImageSize, value));
    EXPECT_EQ(value.size, (GSize{20, 10}));
    EXPECT_EQ(text->GetFontAt(2)->GetPointSize(), 12);
    EXPECT_EQ(text->GetFontThemeIdAt(6), 12);
    EXPECT_EQ(text->GetFontThemeIdAt(2), 0);
    EXPECT_EQ(text->GetRunStart(5, kGTextLink), 4);
    EXPECT_EQ(text->GetRunStart(5, kGTextFont), 5);
    EXPECT_EQ(text->GetRunStart(3, kGTextLink), -1);

    // Clearing cuts the runs at its ends and leaves the other attributes.
    EXPECT_TRUE(text->ClearProperties(2, 4, kGTextUnderline | kGTextColor));
    EXPECT_EQ(text->GetRunStart(1, kGTextUnderline), 0);
    EXPECT_FALSE(text->GetPropertyAt(3, kGTextUnderline, value));
    EXPECT_EQ(text->GetRunStart(5, kGTextUnderline), 5);
    EXPECT_FALSE(text->GetTextColorAt(4, color));
    EXPECT_TRUE(text->GetTextColorAt(5, color));
    EXPECT_TRUE(text->GetPropertyAt(3, kGTextImageSize, value));
    // A copy holds its own references.
    GFormattedString* copy = text->Copy();
    text->Release();
    EXPECT_EQ(copy->GetFontAt(0)->GetPointSize(), 12);
    copy->Release();
}

} // namespace
} // namespace talveri::test
