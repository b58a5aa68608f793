#include <shlwapi.h>

#include <gtest/gtest.h>

namespace {

TEST(StrToInt, LeadingDecimalDigits)
{
    struct Case
    {
        const char* pcText;
        int iValue;
    } akCases[] = {
        {"8080", 8080},    // all digits
        {"12ab", 12},      // reading stops at the first other character
        {"abc", 0},        // no digits
        {"", 0},           // empty
        {" 5", 0},         // blanks are not skipped
        {"-42", -42},      // one leading minus
        {"0x10", 0},       // no hexadecimal
        {"4294967297", 1}, // past the range: the low 32 bits
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcText);
        EXPECT_EQ(kCase.iValue, StrToIntA(kCase.pcText));
    }
    EXPECT_EQ(0, StrToIntA(nullptr));
}

} // namespace
