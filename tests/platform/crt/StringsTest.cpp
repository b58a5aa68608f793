/*
 * Pins down the run time's caseless comparison, in-place case change and conversion of wide text
 * to int. Comparison and conversion run through tables whose last column explains a failing row.
 * Null arguments are checked after the tables, because they answer with a special result rather
 * than a crash.
 */
#include "win32/crt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>

namespace {

int Sign(int value)
{
    // Comparison results are fixed by sign and not by size, so they are reduced to -1, 0 or 1: 7
    // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

TEST(StringsTest, CaseInsensitiveComparisonSign)
{
    struct Case
    {
        const char* a;
        const char* b;
        size_t count; // SIZE_MAX: _stricmp, else _strnicmp with this count
        int sign;
        const char* what;
    } cases[] = {
        {"Data\\Model", "data\\MODEL", SIZE_MAX, 0, "letters equal in either case"},
        {"abc", "ABD", SIZE_MAX, -1, "first difference decides, case aside"},
        {"ABD", "abc", SIZE_MAX, 1, "and the other way round"},
        {"_", "A", SIZE_MAX, -1, "taken to lower case: '_' (0x5F) sorts before 'a' (0x61)"},
        {"ab", "abc", SIZE_MAX, -1, "a prefix sorts first"},
        {"\x81", "z", SIZE_MAX, 1, "bytes compare unsigned"},
        {"", "", SIZE_MAX, 0, "empty texts are equal"},
        {"abcX", "ABCy", 3, 0, "only count characters are compared"},
        {"abcX", "ABCy", 4, -1, "the count reaches the difference"},
        {"abc", "ABC", 10, 0, "a count past both ends stops at the terminator"},
        {"abc", "xyz", 0, 0, "count 0 compares nothing"},
    };
    for (const Case& c : cases) {
        // SIZE_MAX selects the function without a count; other counts, 0 included, go to _strnicmp
        // unchanged.
        int result = c.count == SIZE_MAX ? _stricmp(c.a, c.b) : _strnicmp(c.a, c.b, c.count);
        EXPECT_EQ(Sign(result), c.sign) << c.what;
    }
    // Cleared first, so that the EINVAL expected below must come from the call with the null text.
    errno = 0;
    EXPECT_EQ(_stricmp(nullptr, "a"), _NLSCMPERROR);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_strnicmp("a", nullptr, 1), _NLSCMPERROR);
}

TEST(StringsTest, CaseChangeTouchesAsciiLettersOnly)
{
    // Bytes past ASCII stay (0xC0, 0xE0 are letters only in Latin-1); the run time's "C" locale
    // knows no double-byte characters, so the second byte of 0x83 0x61 changes like any 'a'.
    char lower[] = "MiXeD_09.Txt\x83\x61\xC0";
    char upper[] = "MiXeD_09.Txt\x83\x61\xE0";
    // EXPECT_EQ on char pointers compares addresses: the caller's own buffer must come back,
    // changed in place, which is why the inputs are writable arrays. EXPECT_STREQ then compares
    // the text.
    EXPECT_EQ(_strlwr(lower), lower);
    EXPECT_STREQ(lower, "mixed_09.txt\x83\x61\xC0");
    EXPECT_EQ(_strupr(upper), upper);
    EXPECT_STREQ(upper, "MIXED_09.TXT\x83\x41\xE0");
    EXPECT_EQ(_strupr(nullptr), nullptr);
}

TEST(StringsTest, WideToInt)
{
    struct Case
    {
        const char16_t* text;
        int value;
        const char* what;
    } cases[] = {
        {u"1234", 1234, "digits"},
        {u"  \t-56xyz", -56, "blanks, a sign, digits up to the first other character"},
        {u"+7", 7, "plus sign"},
        {u"abc", 0, "no digits"},
        {u"", 0, "empty"},
        {u"- 5", 0, "a blank after the sign ends the number"},
        {u"2147483647", INT_MAX, "the largest int"},
        {u"-2147483648", INT_MIN, "the smallest int"},
        {u"99999999999999999999", INT_MAX, "past the range: the largest int"},
        {u"-99999999999999999999", INT_MIN, "past the range below: the smallest int"},
        {u"\uFF11", 0, "full-width digits are not digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.value) << c.what;
    // A null text gives 0, as an empty one does.
    EXPECT_EQ(_wtoi(nullptr), 0);
}

} // namespace
