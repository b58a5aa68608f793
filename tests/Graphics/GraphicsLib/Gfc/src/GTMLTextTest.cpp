// The markup: visible text and character references, the tags as range properties of the formatted string,
// and reads that never pass the text or the tag they belong to.

#include "Graphics/GraphicsLib/Gfc/src/GTMLLinkObject.h"
#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GProperty.h>

#include <memory>

namespace ui_test {
namespace {

struct Parsed
{
    explicit Parsed(const char16_t* pcMarkup) : pkText(ParseGTMLText(GString(pcMarkup), nullptr)) {}
    ~Parsed()
    {
        if (pkText)
            pkText->Release();
    }
    std::u16string Text() const { return pkText->GetPlainText().Units(); }
    bool Has(int32_t iPosition, uint32_t uiAttribute, GTextValue& kValue) const
    {
        return pkText->GetPropertyAt(iPosition, uiAttribute, kValue);
    }
    // The theme font id at a position; -1 when no font range holds it.
    int Font(int32_t iPosition) const
    {
        GTextValue kValue;
        return Has(iPosition, kGTextFont, kValue) ? kValue.themeId : -1;
    }
    // A colour value (theme references as -2), -1 without a colour range.
    long long Color(int32_t iPosition) const
    {
        GTextValue kValue;
        if (!Has(iPosition, kGTextColor, kValue))
            return -1;
        return kValue.themeId ? -2 : static_cast<long long>(static_cast<uint32_t>(kValue.number));
    }
    GFormattedString* pkText;
};

class GTMLTextTest : public UiTest
{
};

TEST_F(GTMLTextTest, CharacterReferencesBecomeTheirCharacters)
{
    const struct
    {
        const char16_t* pcMarkup;
        std::u16string kText;
    } akCases[] = {
        {u"a&lt;b&gt;c", u"a<b>c"},             // named references
        {u"&LT;", u"<"},                        // in either case
        {u"&lt", u"<"},                         // without ';'
        {u"&amp;&quot;", u"&\""},               //
        {u"&nbsp;", u"\u00A0"},                 //
        {u"&#65;", u"A"},                       // numeric
        {u"x&#65", u"xA"},                      // numeric at the end
        {u"&66;", u"B"},                        // a digit first is numeric too
        {u"x&", u"x"},                          // a lone '&' at the end gives nothing
        {u"x&foo;y", u"xy"},                    // unknown: dropped up to its ';'
        {u"x&foo", u"x"},                       // unknown and unclosed: dropped to the end
        {u"&#99999999999999999999;", u"\uFFFF"}, // saturated, then cut to 16 bits
        {u"&#55296;", std::u16string(1, char16_t(0xD800))}, // a lone surrogate stays a unit
        {u"", u""},                                         //
        {u"plain", u"plain"},                               //
        {u"a<b", u"a"},                                     // an unclosed tag reads to the end and shows nothing
    };
    for (const auto& kCase : akCases) {
        Parsed kParsed(kCase.pcMarkup);
        ASSERT_NE(kParsed.pkText, nullptr);
        EXPECT_EQ(kParsed.Text(), kCase.kText) << GString(kCase.pcMarkup).ToUtf8();
    }
}

TEST_F(GTMLTextTest, BoldItalicAndFontTagsSwitchTheThemeFont)
{
    const int iBold = GFC_Control_Font_Bold;
    const int iItalic = GFC_Control_Font_Italic;
    const int iBoth = GFC_Control_Font_BoldItalic;
    const int iTwelve = GFC_Control_Theme_KvUI_Theme_Font_12pt;
    ASSERT_NE(iTwelve, 0);
    {
        Parsed kParsed(u"<b>B</b>C");
        EXPECT_EQ(kParsed.Text(), u"BC");
        EXPECT_EQ(kParsed.Font(0), iBold);
        EXPECT_EQ(kParsed.Font(1), 0); // the theme reference 0
    }
    {
        Parsed kParsed(u"<b><i>x</i>y</b>z");
        EXPECT_EQ(kParsed.Font(0), iBoth);
        EXPECT_EQ(kParsed.Font(1), iBold);
        EXPECT_EQ(kParsed.Font(2), 0);
    }
    EXPECT_EQ(Parsed(u"<bold>x").Font(0), iBold);    // prefix matching in table order
    EXPECT_EQ(Parsed(u"<image=1>x").Font(0), iItalic); // "image" is not "img": it is "i"
    EXPECT_EQ(Parsed(u"<i>x").Font(0), iItalic);
    EXPECT_EQ(Parsed(u"<font=3>x").Font(0), 0);      // no font sets in the default style
    EXPECT_EQ(Parsed(u"<font=id(KvUI_Theme_Font_12pt)>x").Font(0), iTwelve);
    EXPECT_EQ(Parsed(u"<font=KvUI_Theme_Font_12pt>x").Font(0), iTwelve);
    EXPECT_EQ(Parsed(u"<font=NoSuchFont>x").Font(0), 0);
    EXPECT_EQ(Parsed(u"<font=12pt>x</font>y").Font(1), 0);
    EXPECT_EQ(Parsed(u"<font>x").Font(0), -1); // no '=': nothing

    GTMLStyle kStyle = GTMLStyle::Default();
    kStyle.baseFont = 7;
    kStyle.fontTable = {{11, 12, 13, 14}, {21, 22, 23, 24}};
    const struct
    {
        const char16_t* pcMarkup;
        int iFont;
    } akSets[] = {{u"<font=1>x", 21}, {u"<font=1b>x", 22}, {u"<font=1i>x", 23}, {u"<font=1bi>x", 24},
                  {u"<font=257>x", 21} /* low 8 bits */, {u"<font=2>x", 0}, {u"x", 7} /* base font */};
    for (const auto& kSet : akSets) {
        GFormattedString* pkText = ParseGTMLText(GString(kSet.pcMarkup), &kStyle);
        GTextValue kValue;
        ASSERT_TRUE(pkText->GetPropertyAt(0, kGTextFont, kValue)) << GString(kSet.pcMarkup).ToUtf8();
        EXPECT_EQ(kValue.themeId, kSet.iFont) << GString(kSet.pcMarkup).ToUtf8();
        pkText->Release();
    }
}

TEST_F(GTMLTextTest, ColourTagsGiveTheirValues)
{
    const struct
    {
        const char16_t* pcMarkup;
        long long llColor; // at the first character
    } akCases[] = {
        {u"x", 0xFFDCFFFF},                        // plain text
        {u"<color=255,0,0>x", 0x00FF0000},         // three numbers: alpha 0
        {u"<color=255,0,0,128>x", 0x80FF0000},     // a fourth is alpha
        {u"<color=(255,128,0)>x", 0x00FF8000},     // parenthesised
        {u"<color=#FF0000>x", 0x00FF0000},         //
        {u"<color=#F00>x", 0x00FF0000},            // short RGB
        {u"<color=#80FF0000>x", 0x80FF0000},       // ARGB
        {u"<color=#12345>x", 0},                   // five digits
        {u"<color=Red>x", 0x00FF0000},             // a name
        {u"<color=LightGray>x", 0x00C0C0C0},       //
        {u"<color=red>x", 0},                      // names are case-sensitive
        {u"<color=id(GFC_Control_Color_Text_Default)>x", -2}, // a theme reference
        {u"<color=256,1,2>x", 0x00000102},         // cut to 8 bits
        {u"<color=99999999999,0,0>x", 0x00FF0000}, // saturated first
        {u"<color=1,2>x", 0x00010200},             // a missing number counts 0, read within the tag
        {u"<color=1,2,3,>x", 0x00010203},          // an empty fourth: alpha 0
        {u"<color=?>x", 0},                        //
        {u"<color>x", 0xFFDCFFFF},                 // no '=': nothing
    };
    for (const auto& kCase : akCases)
        EXPECT_EQ(Parsed(kCase.pcMarkup).Color(0), kCase.llColor) << GString(kCase.pcMarkup).ToUtf8();
    Parsed kClosed(u"<color=Red>a</color>b");
    EXPECT_EQ(kClosed.Color(1), 0xFFDCFFFF);
}

TEST_F(GTMLTextTest, UnderlineAndLinksMarkTheirCharacters)
{
    Parsed kUnderline(u"a<u>b</u>c");
    GTextValue kValue;
    EXPECT_FALSE(kUnderline.Has(0, kGTextUnderline, kValue) && kValue.number);
    ASSERT_TRUE(kUnderline.Has(1, kGTextUnderline, kValue));
    EXPECT_EQ(kValue.number, 1);
    ASSERT_TRUE(kUnderline.Has(2, kGTextUnderline, kValue));
    EXPECT_EQ(kValue.number, 0);

    Parsed kLink(u"<link=abc>go</link>!");
    EXPECT_EQ(kLink.Text(), u"go!");
    for (int32_t i : {0, 1}) {
        ASSERT_TRUE(kLink.Has(i, kGTextLink, kValue)) << i;
        ASSERT_TRUE(KvUI_IsKindOf<GTMLLinkObject>(kValue.object));
        EXPECT_EQ(static_cast<GTMLLinkObject*>(kValue.object)->m_kText, GString(u"abc"));
        EXPECT_EQ(kLink.Color(i), -2); // the link colour
        ASSERT_TRUE(kLink.Has(i, kGTextUnderline, kValue));
        EXPECT_EQ(kValue.number, 1);
    }
    EXPECT_FALSE(kLink.Has(2, kGTextLink, kValue));
    EXPECT_EQ(kLink.Color(2), 0xFFDCFFFF);

    Parsed kQuoted(u"<link='a b'>x</link>");
    ASSERT_TRUE(kQuoted.Has(0, kGTextLink, kValue));
    EXPECT_EQ(static_cast<GTMLLinkObject*>(kValue.object)->m_kText, GString(u"a b"));

    Parsed kThemed(u"<link=id(GFC_Control_Color_Text_Default)>x</link>");
    ASSERT_TRUE(kThemed.Has(0, kGTextLink, kValue));
    EXPECT_EQ(static_cast<GTMLLinkObject*>(kValue.object)->m_usId, GFC_Control_Color_Text_Default);

    Parsed kOpen(u"<link=abc>rest");
    ASSERT_TRUE(kOpen.Has(3, kGTextLink, kValue));
    EXPECT_EQ(kOpen.Color(0), 0xFFDCFFFF); // never closed: no colour, no underline
    EXPECT_FALSE(kOpen.Has(0, kGTextUnderline, kValue));

    Parsed kStray(u"a</link>b");
    EXPECT_EQ(kStray.Text(), u"ab");
    EXPECT_FALSE(kStray.Has(0, kGTextLink, kValue));
    EXPECT_FALSE(kStray.Has(0, kGTextUnderline, kValue));
}

TEST_F(GTMLTextTest, InlineImagesShowTheirCurrencyPictures)
{
    Data().Write("Interface/tga/win_macca.tga", TgaImage(4, 2, 0xFF00FF00u));
    Parsed kImage(u"a<img=macca size=(16,12)>b");
    ASSERT_EQ(kImage.Text(), u"a\uFFFDb");
    GTextValue kValue;
    ASSERT_TRUE(kImage.Has(1, kGTextImage, kValue));
    ASSERT_NE(kValue.object, nullptr);
    EXPECT_EQ(static_cast<GBitmap*>(kValue.object)->GetWidth(), 4);
    ASSERT_TRUE(kImage.Has(1, kGTextImageSize, kValue));
    EXPECT_EQ(kValue.size, (GSize{16, 12}));
    ASSERT_TRUE(kImage.Has(1, kGTextImageDestCombine, kValue));
    EXPECT_EQ(kValue.combine, (GColorCombine{22, 0}));
    ASSERT_TRUE(kImage.Has(1, kGTextImageFactorCombine, kValue));
    EXPECT_EQ(kValue.combine, (GColorCombine{1, 1}));
    EXPECT_FALSE(kImage.Has(2, kGTextImage, kValue));

    Parsed kSquare(u"<img=macca size=8>");
    ASSERT_TRUE(kSquare.Has(0, kGTextImageSize, kValue));
    EXPECT_EQ(kValue.size, (GSize{8, 8}));
    Parsed kOwnSize(u"<img=\"macca\">");
    EXPECT_EQ(kOwnSize.Text(), u"\uFFFD");
    EXPECT_FALSE(kOwnSize.Has(0, kGTextImageSize, kValue));

    // Another name, a missing file and a size cut off by the tag's end show nothing or no more.
    EXPECT_EQ(Parsed(u"a<img=coin>b").Text(), u"ab");
    EXPECT_EQ(Parsed(u"<img=mag>").Text(), u"");
    EXPECT_EQ(Parsed(u"<img=Macca>").Text(), u"");
    Parsed kCut(u"<img=macca size=(");
    EXPECT_EQ(kCut.Text(), u"\uFFFD");
    ASSERT_TRUE(kCut.Has(0, kGTextImageSize, kValue));
    EXPECT_EQ(kValue.size, (GSize{0, 0}));
}

TEST_F(GTMLTextTest, CreateGTMLTextParsesWithTheDefaultStyle)
{
    GFormattedString* pkText = CreateGTMLText(u"<color=Red>%s</color>");
    ASSERT_NE(pkText, nullptr);
    EXPECT_EQ(pkText->GetPlainText(), GString(u"%s"));
    GColor uiColor = 0;
    ASSERT_TRUE(pkText->GetTextColorAt(0, uiColor));
    EXPECT_EQ(uiColor, 0x00FF0000u);
    pkText->Release();
    EXPECT_EQ(CreateGTMLText(nullptr), nullptr);
}

} // namespace
} // namespace ui_test
