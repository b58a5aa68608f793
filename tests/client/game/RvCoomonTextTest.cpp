#include "client/game/RvCoomon.h"

#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using talveri::test::CoomonTest;

class RvCoomonTextTest : public CoomonTest
{
protected:
    void StartWithTables(bool bGameInfo = true)
    {
        NamedRecord("CItemData", 1908, 1201, "Sword");
        NamedRecord("CItemData", 1908, 0, "Zero");
        NamedRecord("CItemData", 1908, 77, "50%off");
        NamedRecord("CSkillData", 33300, 7, "Fire");
        NamedRecord("DevilData", 2208, 3, "Pixie");
        NamedRecord("CStatusData", 1020, 4, "Poison");
        ClientText(4, "\xE2\x80\xA6");   // the ellipsis, 2 columns
        ClientText(200, "\xE3\x80\x80"); // the full-width blank
        Start(bGameInfo);
    }
};

TEST_F(RvCoomonTextTest, ExpandsPlaceholdersThenTableTags)
{
    StartWithTables();
    struct Case
    {
        const char* pcText;
        const char* apcR[5];
        const char* pcExpected;
    };
    const Case akCases[] = {
        // a placeholder's text is seen by the later placeholders
        {"<R:2>", {nullptr, "<R:3>", "x"}, "x"},
        // but not by its own, so there is no endless loop
        {"<R:1>", {"<R:1>"}, "<R:1>"},
        // every occurrence; a missing text is the empty text
        {"a<R:1>b<R:1>c<R:5>", {"N"}, "aNbNc"},
        {"<It:1201> <Sk:7> <De:3> <St:4>", {}, "Sword Fire Pixie Poison"},
        // an inserted text meets the table tags
        {"<R:1>", {"<It:1201>"}, "Sword"},
        // an 11-digit id stops the item tags; skill tags go on
        {"<It:12345678901><It:1201><Sk:7>", {}, "<It:12345678901><It:1201>Fire"},
        // letters read as id 0
        {"<It:abc>", {}, "Zero"},
        // no closing bracket keeps every item tag
        {"<It:1201<It:1201", {}, "<It:1201<It:1201"},
        // an unknown id is replaced by nothing
        {"[<It:55>]", {}, "[]"},
        // ten digits beyond the int range name no record, even where they would wrap to one
        {"[<It:9999999999>][<It:4294968497>]", {}, "[][]"},
        // the largest int is an id; the smallest has eleven characters
        {"[<It:2147483647>][<It:-2147483648>]", {}, "[][<It:-2147483648>]"},
        // a name with "%" comes out as it stands
        {"<It:77>", {}, "50%off"},
    };
    for (const Case& kCase : akCases) {
        std::string kText = kCase.pcText;
        EXPECT_TRUE(RvCoomon::ExpandMessageTags(kText, kCase.apcR[0], kCase.apcR[1], kCase.apcR[2], kCase.apcR[3],
                                                kCase.apcR[4]));
        EXPECT_EQ(kText, kCase.pcExpected) << kCase.pcText;
    }
    // For a format, every inserted "%" is doubled.
    std::string kFormat = "<R:1>%d<It:77>";
    EXPECT_TRUE(RvCoomon::ExpandMessageTags(kFormat, "a%s", nullptr, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(kFormat, "a%%s%d50%%off");
}

TEST_F(RvCoomonTextTest, WithoutGameInformationOnlyPlaceholdersAreDone)
{
    StartWithTables(false);
    std::string kText = "<R:1><It:1201>";
    EXPECT_FALSE(RvCoomon::ExpandMessageTags(kText, "A"));
    EXPECT_EQ(kText, "A<It:1201>");
    EXPECT_FALSE(RvCoomon::OutputSystemMessage(684, "", "", 1));
    Tick();
    EXPECT_TRUE(m_pkChat->ChatLines().empty());
}

TEST_F(RvCoomonTextTest, ExpandsStyleTags)
{
    struct Case
    {
        const char* pcText;
        const char* pcExpected;
    };
    const Case akCases[] = {
        // an unknown colour removes both of its tags
        {"<c1>red</c> <c9>x</c>", "<color=255,0,0>red</color> x"},
        {"<c2>a</c><c3>b</c><c4>c</c><c5>d</c>",
         "<color=0,0,255>a</color><color=255,255,0>b</color><color=0,255,0>c</color><color=255,128,0>d</color>"},
        // a full colour tag ends the colour step
        {"<color=1,2,3><c1>x</c>", "<color=1,2,3><c1>x</c>"},
        // without a closing tag the colour step ends after the opening one
        {"<c1>x <c2>y</c>", "<color=255,0,0>x <c2>y</color>"},
        {"<f1>a</f><f2>b</f><f3>c</f><f4>d</f><f7>e</f>",
         "<font=id(KvUI_Theme_Font_10pt)>a</font><font=id(KvUI_Theme_Font_12pt)>b</font>"
         "<font=id(KvUI_Theme_Font_14pt)>c</font><font=id(KvUI_Theme_Font_16pt)>d</font>"
         "<font=id(KvUI_Theme_Font_12pt)>e</font>"},
        {"one\\ntwo\\n", "one\ntwo\n"},
    };
    for (const Case& kCase : akCases) {
        std::string kText = kCase.pcText;
        EXPECT_TRUE(RvCoomon::ExpandStyleTags(kText));
        EXPECT_EQ(kText, kCase.pcExpected) << kCase.pcText;
    }
}

TEST_F(RvCoomonTextTest, SystemMessagesFillTheirPatternAndCategory)
{
    const std::string kLong(3000, 'a');
    std::string kWide;
    for (int i = 0; i < 1000; ++i)
        kWide += "\xE3\x81\x82";
    SystemText(684, "got %d");
    SystemText(2, "<R:1>/%d");
    SystemText(902, "%05d");
    SystemText(3, "%s hit %s");
    SystemText(4, "<R:1>-<R:2>");
    SystemText(102, "%s%s");
    SystemText(301, "%s%s");
    SystemText(181, "%s%s");
    SystemText(701, "%s:%d");
    SystemText(724, "%s:%d");
    SystemText(904, "<R:1><R:2>");
    SystemText(903, "%s%d");
    SystemText(704, "%s%s%d");
    SystemText(917, "<R:1><R:2><R:3>");
    SystemText(905, "%s %s %x");
    SystemText(1306, "%d %s %x %n %*d %c");
    SystemText(6, "unused");
    StartWithTables();
    struct Case
    {
        int32_t iId;
        const char* pcText1;
        const char* pcText2;
        int32_t iValue;
        std::string kLine; // "category:text"
    };
    const std::vector<Case> kCases = {
        {684, "", "", 5, "1:got 5"},
        {2, "", "", 42, "7:42/42"},
        {902, "", "", 42, "4:00042"},
        {3, "A", "B", 0, "7:A hit B"},
        {4, "A", "B", 0, "1:A-B"},
        {102, "A", "B", 0, "6:AB"},
        {301, "A", "B", 0, "2:AB"},
        {181, "A", "B", 0, "4:AB"},
        {701, "X", "", 9, "7:X:9"},
        {724, "X", "", -9, "2:X:-9"},
        {904, "X", "", 9, "6:X9"},
        {903, "X", "", 9, "4:X9"},
        {704, "A", "B", 3, "7:AB3"},
        {917, "A", "B", 3, "6:AB3"},
        {905, "A", "B", 255, "4:A B ff"},
        // another player's name is shown as it stands, whether inserted by a tag or a conversion
        {3, "a%s%n", "B", 0, "7:a%s%n hit B"},
        {4, "a%s%n", "%d", 0, "1:a%s%n-%d"},
        // conversions the pattern does not supply stay as they stand
        {1306, "", "", 5, "7:5 %s %x %n %*d %c"},
        {684, "", "", 5, "1:got 5"},
        // a long line is cut to 767 bytes
        {3, kLong.c_str(), "", 0, "7:" + kLong.substr(0, 767)},
        // ... at a character boundary: 255 three-byte characters
        {3, kWide.c_str(), "", 0, "7:" + kWide.substr(0, 765)},
    };
    for (const Case& kCase : kCases) {
        Clear();
        EXPECT_TRUE(RvCoomon::OutputSystemMessage(kCase.iId, kCase.pcText1, kCase.pcText2, kCase.iValue)) << kCase.iId;
        Tick();
        EXPECT_EQ(m_pkChat->ChatLines(), std::vector<std::string>{kCase.kLine}) << kCase.iId;
    }
    // An id with a text but in no group.
    Clear();
    EXPECT_FALSE(RvCoomon::OutputSystemMessage(6, "A", "B", 1));
    Tick();
    EXPECT_EQ(m_pkChat->ChatLines(), std::vector<std::string>{"1:No MsgID RvCoomon::OutputSystemMessage"});
    // An id without a text posts nothing.
    Clear();
    EXPECT_FALSE(RvCoomon::OutputSystemMessage(5, "A", "B", 1));
    Tick();
    EXPECT_TRUE(m_pkChat->ChatLines().empty());
}

TEST_F(RvCoomonTextTest, PostsChatLinesCutAtACharacterBoundary)
{
    StartWithTables();
    std::string kWide;
    for (int i = 0; i < 700; ++i)
        kWide += "\xE3\x81\x82";
    EXPECT_FALSE(RvCoomon::PostChatText(nullptr, 1));
    EXPECT_TRUE(RvCoomon::PostChatText("hello", 3));
    EXPECT_TRUE(RvCoomon::PostChatText(kWide.c_str(), 0));
    Tick();
    // 1535 bytes hold 511 whole characters.
    EXPECT_EQ(m_pkChat->ChatLines(), (std::vector<std::string>{"3:hello", "0:" + kWide.substr(0, 1533)}));
    ASSERT_EQ(m_pkChat->m_kSeen.size(), 2u);
    EXPECT_EQ(m_pkChat->m_kSeen[0].iTargetType, RV_TASK_TYPE_INTERFACE_CHAT);
}

TEST_F(RvCoomonTextTest, FormatsDataTextsWithOnlyTheArgumentsGiven)
{
    struct Case
    {
        const char* pcFormat;
        std::string kExpected;
    };
    // Arguments: 42, "ab", 1.5.
    const Case akCases[] = {
        {"plain", "plain"},
        {"100%%", "100%"},
        {"%d|%s|%.2f", "42|ab|1.50"},
        {"[%5d][%-4s][%x]", "[   42][ab  ][%x]"},
        // a conversion whose argument is of another kind takes nothing
        {"%s|%d", "%s|42"},
        {"%n%d", "%n42"},
        {"%*d%d", "%*d42"},
        {"%.1s%d", "%.1s42"},
        {"%d %s %f %d", "42 ab 1.500000 %d"},
        {"%9999d%d", "%9999d42"},
        {"%lld|%hd|%ld", "42|%hd|%ld"},
        {"end%", "end%"},
        {"%q", "%q"},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(RvCoomon::FormatDataText(kCase.pcFormat, {42, "ab", 1.5}, 100), kCase.kExpected) << kCase.pcFormat;
    EXPECT_EQ(RvCoomon::FormatDataText("%s|%.1s|%-3.1s|", {"\xE3\x81\x82", "\xE3\x81\x82x", "xy"}, 100),
              "\xE3\x81\x82||x  |");
    EXPECT_EQ(RvCoomon::FormatDataText("%u %d", {-1, -1}, 100), "4294967295 -1");
    char acSmall[5];
    EXPECT_EQ(RvCoomon::FormatDataText(acSmall, sizeof(acSmall), "%s", {"ab\xE3\x81\x82"}), 2u);
    EXPECT_STREQ(acSmall, "ab");
    EXPECT_EQ(RvCoomon::EscapeFormatText("5%"), "5%%");
}

TEST_F(RvCoomonTextTest, MeasuresAndFitsUtf8)
{
    struct Length
    {
        unsigned char ucLead;
        int iLength;
    };
    const Length akLengths[] = {{0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xC1, 0}, {0xC2, 2}, {0xDF, 2},
                                {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
    for (const Length& kCase : akLengths)
        EXPECT_EQ(RvCoomon::GetUtf8CharLength(kCase.ucLead), kCase.iLength) << int(kCase.ucLead);

    struct Width
    {
        const char* pcText;
        int iWidth;
    };
    const Width akWidths[] = {
        {"abc", 3},       {"\xE3\x81\x82\xE3\x81\x84", 4}, {"a\xC3\xA9", 3}, {"", 0},
        {"a\xE3\x81", 0}, // a character running past the end
        {"a\x80", 0},     // an invalid lead byte
    };
    for (const Width& kCase : akWidths)
        EXPECT_EQ(RvCoomon::GetUtf8Width(kCase.pcText), kCase.iWidth) << kCase.pcText;

    const std::string kA = "\xE3\x81\x82", kI = "\xE3\x81\x84", kU = "\xE3\x81\x86";
    struct Fit
    {
        std::string kText;
        int iWidth;
        bool bAtEnd;
        char cFill;
        std::string kExpected;
        int iFilled;
    };
    const Fit akFits[] = {
        {kA + kI + kU, 5, true, ' ', kA + kI + " ", 1},
        {kA + kI + kU, 5, false, ' ', " " + kA + kI, 1},
        {"ab", 4, true, '.', "ab..", 2},
        {"abcdef", 3, true, ' ', "abc", 0},
        {kA, 1, true, '-', "-", 1},
        // malformed text stays as it is
        {"a\x80", 5, true, ' ', "a\x80", 0},
    };
    for (const Fit& kCase : akFits) {
        std::string kText = kCase.kText;
        EXPECT_EQ(RvCoomon::FitUtf8ToColumns(kText, kCase.iWidth, kCase.bAtEnd, kCase.cFill), kCase.iFilled);
        EXPECT_EQ(kText, kCase.kExpected);
    }
}

// The cut reads characters as the width counts them: a lead byte takes the bytes its length
// says, whatever they are, so a text the width counts whole is cut into one it counts whole.
TEST_F(RvCoomonTextTest, CutsWhereTheWidthCountsCharacters)
{
    struct Cut
    {
        std::string kText;
        size_t stMax;
        std::string kExpected;
    };
    const Cut akCuts[] = {
        {"abc", 5, "abc"},
        {"ab\xE3\x81\x82", 4, "ab"},
        {"ab\xE3\x81\x82", 5, "ab\xE3\x81\x82"},
        {"a\xC3\xA9z", 2, "a"},
        // a lead followed by plain bytes: one character of three bytes to the width
        {"ab\xE3zzq", 3, "ab"},
        {"ab\xE3zzq", 5, "ab\xE3zz"},
        // more continuation bytes than a lead takes: each stray one is a byte of its own
        {"\xC3\xA9\xA9\xA9\xA9x", 4, "\xC3\xA9\xA9\xA9"},
        {"\x80\x80\xE3\x81\x82", 3, "\x80\x80"},
    };
    for (const Cut& kCase : akCuts) {
        std::string kText = kCase.kText;
        RvCoomon::CutUtf8ToBytes(kText, kCase.stMax);
        EXPECT_EQ(kText, kCase.kExpected) << kCase.kText << " " << kCase.stMax;
        if (RvCoomon::GetUtf8Width(kCase.kText.c_str()) > 0) {
            EXPECT_GT(RvCoomon::GetUtf8Width(kText.c_str()), 0) << kCase.kText << " " << kCase.stMax;
        }
    }
}

TEST_F(RvCoomonTextTest, TruncatesTrimsAndReplacesLineBreaks)
{
    StartWithTables();
    const std::string kEllipsis = "\xE2\x80\xA6", kA = "\xE3\x81\x82", kI = "\xE3\x81\x84";
    struct Truncate
    {
        std::string kText;
        int iWidth;
        std::string kExpected;
    };
    const Truncate akTruncates[] = {
        {"abcd", 4, "abcd"},               // fits exactly
        {"abcde", 4, "ab" + kEllipsis},    // one column too wide: 4 columns with the ellipsis
        {kA + kI + kA, 5, kA + kEllipsis}, // wide characters
        {"a\x80"
         "bcdefg",
         3,
         "a\x80"
         "bcdefg"}, // malformed: unchanged
    };
    for (const Truncate& kCase : akTruncates) {
        std::string kText = kCase.kText;
        EXPECT_EQ(RvCoomon::TruncateUtf8ToWidth(kText, kCase.iWidth), 0);
        EXPECT_EQ(kText, kCase.kExpected);
        EXPECT_LE(RvCoomon::GetUtf8Width(kText.c_str()), kCase.iWidth);
    }

    const std::string kBlank = "\xE3\x80\x80";
    std::string kLeading = kBlank + " a " + kBlank;
    EXPECT_EQ(RvCoomon::TrimLeadingBlanks(kLeading), 4);
    EXPECT_EQ(kLeading, "a " + kBlank);
    EXPECT_EQ(RvCoomon::TrimTrailingBlanks(kLeading), 4);
    EXPECT_EQ(kLeading, "a");
    std::string kEmpty = "  ";
    EXPECT_EQ(RvCoomon::TrimTrailingBlanks(kEmpty), 2);
    EXPECT_EQ(kEmpty, "");

    struct Breaks
    {
        std::string kText;
        const char* pcBy;
        std::string kExpected;
        int iCount;
    };
    const Breaks akBreaks[] = {
        {"a\r\nb\nc", " ", "a b c", 2},
        // a pair formed by a removal is found too, as a search from the start finds it
        {"\r\r\n\n", "", "", 2},
        {"none", " ", "none", 0},
        // a replacement holding a line feed would never end: refused
        {"a\nb", "\n", "a\nb", 0},
    };
    for (const Breaks& kCase : akBreaks) {
        std::string kText = kCase.kText;
        EXPECT_EQ(RvCoomon::ReplaceLineBreaks(kText, kCase.pcBy), kCase.iCount);
        EXPECT_EQ(kText, kCase.kExpected);
    }
}

TEST_F(RvCoomonTextTest, TrimsNothingWithoutTheBlankText)
{
    Start();
    std::string kText = "  a  ";
    EXPECT_EQ(RvCoomon::TrimLeadingBlanks(kText), 0);
    EXPECT_EQ(RvCoomon::TrimTrailingBlanks(kText), 0);
    EXPECT_EQ(kText, "  a  ");
}

} // namespace
