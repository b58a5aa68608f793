#include "client/game/records/RvTradeBoardRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

TEST(RvTradeBoardRecords, TextsAreCutToTheirFieldAndEndWithNul)
{
    struct Case
    {
        const char* m_pcWhat;
        const char* m_pcText;
        const char* m_pcExpected;
    };
    const Case akCases[] = {
        {"a short text is copied whole", "abc", "abc"},
        {"a text of the field's size keeps room for the NUL", "abcdefgh", "abcdefg"},
        {"a longer text is cut", "abcdefghijkl", "abcdefg"},
        {"no text gives an empty field", nullptr, ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        char acField[8];
        memset(acField, 'x', sizeof(acField));
        TradeText(acField, kCase.m_pcText);
        EXPECT_STREQ(kCase.m_pcExpected, acField);
        // Nothing of an earlier text stays behind the NUL.
        for (size_t i = strlen(kCase.m_pcExpected); i < sizeof(acField); ++i)
            EXPECT_EQ('\0', acField[i]) << i;
    }

    // A table's text taken as a view stops at its NUL or its end, whichever comes first.
    char acField[8];
    TradeText(acField, std::string_view("ab\0cd", 5));
    EXPECT_STREQ(acField, "ab");
    TradeText(acField, std::string_view("abcdefghij", 3));
    EXPECT_STREQ(acField, "abc");

    // The list names hold 191 bytes of a text.
    const std::string kLong(300, 'n');
    EXPECT_EQ(std::string(191, 'n'), TradeName(kLong.c_str()).m_text);
}

} // namespace
