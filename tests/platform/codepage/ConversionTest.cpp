/*
 * Pins down MultiByteToWideChar and WideCharToMultiByte for code page 932 and UTF-8: mappings,
 * replacement of what cannot be converted, strict refusal, and the rules for lengths, buffers and
 * flags. Tests of whole texts go through ToWide and ToBytes, which measure first and then convert.
 * Tests of errors call the functions directly, because there the return value, the last error and
 * the untouched part of the buffer matter. The last error is cleared before each call whose error
 * is checked, so a value left by an earlier call cannot pass for the expected one.
 */
#include "win32/codepage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

namespace {

// Converts by the two-call pattern the code uses: ask for the length, then convert.
std::u16string ToWide(UINT codePage, const std::string& bytes, DWORD flags = 0)
{
    // The explicit length keeps a terminator out of the count, so the result compares equal to a
    // plain string. An empty input cannot be converted this way: a length of 0 is refused and
    // gives the <failed> text.
    int needed = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (needed == 0)
        return u"<failed>";
    // The fill makes a unit that the second call counts but does not write show up as '#' in the
    // comparison.
    std::u16string wide(static_cast<size_t>(needed), u'#');
    EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(), needed),
              needed);
    return wide;
}

// Takes the default character and the used flag as well, and hands them to both calls. The flag
// that the caller reads is therefore the one left by the converting call.
std::string ToBytes(UINT codePage, const std::u16string& wide, DWORD flags = 0, const char* defaultChar = nullptr,
                    BOOL* usedDefault = nullptr)
{
    int needed = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                     defaultChar, usedDefault);
    if (needed == 0)
        return "<failed>";
    std::string bytes(static_cast<size_t>(needed), '#');
    EXPECT_EQ(WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), bytes.data(), needed,
                                  defaultChar, usedDefault),
              needed);
    return bytes;
}

TEST(ConversionTest, AnsiCodePageIsShiftJisWhateverTheLocale)
{
    // Both system code pages are 932, which is why the loop below expects CP_ACP, CP_OEMCP and
    // CP_THREAD_ACP to give the same bytes as 932 itself.
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetOEMCP(), 932u);
    struct Case
    {
        std::u16string text;
        std::string bytes;
        const char* what;
    } cases[] = {
        {u"解像度オプション", "\x89\xF0\x91\x9C\x93\x78\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93", "the dialog caption"},
        {u"\uFF0D", "\x81\x7C", "the empty-slot text: full-width hyphen-minus"},
        {u"\uFF5E\u2225\uFFE0", "\x81\x60\x81\x61\x81\x91", "the platform's own mappings of the JIS row 1 signs"},
        {u"ABC\\~", "ABC\\~", "ASCII, backslash and tilde included, stays one byte each"},
        {u"\uFF71\uFF72", "\xB1\xB2", "half-width katakana are single bytes"},
        {u"表ソ", "\x95\x5C\x83\x5C", "a second byte of 0x5C is no backslash"},
        {u"\u2460\uE000", "\x87\x40\xF0\x40", "the platform's extensions: circled digit, user-defined area"},
    };
    for (const char* locale : {"C", "C.UTF-8"}) {
        // A conversion built on the C library's locale would change its output between these two
        // settings, so each row has to hold under both.
        ASSERT_NE(setlocale(LC_ALL, locale), nullptr) << locale;
        for (const Case& c : cases) {
            for (UINT codePage : {UINT(CP_ACP), UINT(CP_THREAD_ACP), UINT(CP_OEMCP), 932u}) {
                EXPECT_EQ(ToBytes(codePage, c.text), c.bytes) << c.what << ", locale " << locale;
                EXPECT_EQ(ToWide(codePage, c.bytes), c.text) << c.what << ", locale " << locale;
            }
        }
    }
    // The locale belongs to the whole process, so it is put back to "C" for the tests that run
    // afterwards.
    setlocale(LC_ALL, "C");
}

TEST(ConversionTest, ShiftJisOneWayFitsAndDefaults)
{
    struct Case
    {
        std::u16string text;
        DWORD flags;
        // Null selects the code page's own default character, which the rows show to be '?'.
        const char* defaultChar;
        // A letter b that follows a hex escape is written \x62, because a plain b would be read as
        // one more digit of the escape.
        std::string bytes;
        // Only a replacement by the default character sets this. A best fit does not: U+2212
        // becomes 81 7C and the flag stays FALSE, but with WC_NO_BEST_FIT_CHARS it becomes '?' and
        // the flag is TRUE.
        BOOL usedDefault;
        const char* what;
    } cases[] = {
        {u"\u2212", 0, nullptr, "\x81\x7C", FALSE, "minus sign fits the full-width minus"},
        {u"\u00A5", 0, nullptr, "\x5C", FALSE, "yen sign fits the backslash byte"},
        {u"\u2170", 0, nullptr, "\xFA\x40", FALSE, "of two byte pairs for one character, the platform's choice"},
        {u"\u2212", WC_NO_BEST_FIT_CHARS, nullptr, "?", TRUE, "no fits wanted: the default character"},
        {u"\uFF0D", WC_NO_BEST_FIT_CHARS, nullptr, "\x81\x7C", FALSE, "an exact mapping is still written"},
        {u"a\u00E9b", 0, nullptr, "a?b", TRUE, "no such character: '?'"},
        {u"a\u00E9b", 0, "*", "a*b", TRUE, "a default character of one byte"},
        {u"a\u00E9b", 0, "\x81\x45", "a\x81\x45\x62", TRUE, "a double-byte default character"},
        {u"\U00020BB7", 0, nullptr, "??", TRUE, "a surrogate pair is two units the code page lacks"},
        {u"abc", 0, "*", "abc", FALSE, "nothing missing: the flag is cleared"},
    };
    for (const Case& c : cases) {
        // The start value 2 is neither TRUE nor FALSE, so a call that leaves the flag alone fails
        // the row whichever value it expects.
        BOOL used = 2;
        EXPECT_EQ(ToBytes(CP_ACP, c.text, c.flags, c.defaultChar, &used), c.bytes) << c.what;
        EXPECT_EQ(used, c.usedDefault) << c.what;
    }
    // Two byte pairs stand for U+2170. Writing picks FA 40, as the table above shows, yet EE EF
    // must still be readable, so bytes read from elsewhere may change when they are written back.
    EXPECT_EQ(ToWide(CP_ACP, "\xEE\xEF"), u"\u2170") << "the other pair reads as the same character";
    // U+2212 and U+FF0D are both written as 81 7C, and reading can return only one of them. Text
    // that relied on a fit is changed by a round trip.
    EXPECT_EQ(ToWide(CP_ACP, "\x81\x7C"), u"\uFF0D") << "a fit does not read back";
}

TEST(ConversionTest, InvalidInput)
{
    struct Case
    {
        UINT codePage;
        std::string bytes;
        // For UTF-8 the number of U+FFFD depends on how far the bytes could still begin a
        // character. E8 A7 is a proper beginning and gives one. ED may not be followed by A0, so
        // ED, A0 and 80 are replaced one by one and give three; F4 90 80 80 gives four in the same
        // way.
        std::u16string text; // without MB_ERR_INVALID_CHARS
        const char* what;
    } cases[] = {
        {932, "\x80", u"\u30FB", "a byte without a character: the code page's default"},
        {932, "A\x81", u"A\u30FB", "a lead byte at the end"},
        {932, "\x81 A", u"\u30FB A", "a lead byte before a byte that cannot follow it: the byte is kept"},
        {932, "\x85\x40", u"\u30FB", "a pair without a character is one default"},
        {CP_UTF8, "\xC3", u"\uFFFD", "a cut sequence at the end"},
        {CP_UTF8, "\xE8\xA7\x41", u"\uFFFDA", "a cut sequence is one U+FFFD; the next character is kept"},
        {CP_UTF8, "\x80\x41", u"\uFFFDA", "a stray continuation byte"},
        {CP_UTF8, "\xC0\xAF", u"\uFFFD\uFFFD", "an overlong form"},
        {CP_UTF8, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "an encoded surrogate"},
        {CP_UTF8, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", "past U+10FFFF"},
        {CP_UTF8, "\xFF", u"\uFFFD", "a byte that never occurs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.codePage, c.bytes), c.text) << c.what;
        // The longest input has four bytes, so eight units are ample and the 0 expected below
        // means a refusal, not a lack of room.
        char16_t buffer[8];
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, c.bytes.data(), int(c.bytes.size()), buffer, 8),
                  0)
            << c.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION)) << c.what;
    }

    struct WideCase
    {
        std::u16string text;
        const char* what;
    } wideCases[] = {
        {u"a\xD800", "a high surrogate at the end"},
        {u"\xDC00\x61", "a low surrogate first"},
        {u"\xDC00\xD800", "a pair the wrong way round"},
    };
    for (const WideCase& c : wideCases) {
        std::string expected;
        // Each unpaired surrogate turns into its own U+FFFD, which is EF BF BD in UTF-8. The first
        // row thus becomes 61 EF BF BD, and the reversed pair becomes six bytes instead of one
        // four-byte character.
        for (char16_t unit : c.text)
            expected += unit == u'a' ? std::string("a") : std::string("\xEF\xBF\xBD");
        EXPECT_EQ(ToBytes(CP_UTF8, c.text), expected) << c.what;
        char buffer[16];
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, c.text.data(), int(c.text.size()), buffer, 16,
                                      nullptr, nullptr),
                  0)
            << c.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION)) << c.what;
    }
}

TEST(ConversionTest, Utf8RoundTripBeyondTheBasicPlane)
{
    // The text covers every UTF-8 length: 1, 2, 3 and 4 bytes, then 1 again for the '!', so 6
    // units become 11 bytes. The strict flags must change nothing for valid text.
    std::u16string text = u"A\u00E9解\U00020BB7!";
    std::string bytes = "A\xC3\xA9\xE8\xA7\xA3\xF0\xA0\xAE\xB7!";
    ASSERT_EQ(text.size(), 6u) << "the last ideograph is a surrogate pair";
    EXPECT_EQ(ToBytes(CP_UTF8, text), bytes);
    EXPECT_EQ(ToWide(CP_UTF8, bytes), text);
    EXPECT_EQ(ToBytes(CP_UTF8, text, WC_ERR_INVALID_CHARS), bytes);
    EXPECT_EQ(ToWide(CP_UTF8, bytes, MB_ERR_INVALID_CHARS), text);
}

TEST(ConversionTest, LengthAndBufferRules)
{
    struct Case
    {
        UINT codePage;
        std::string bytes;
        int length;   // the input length passed
        int capacity; // the output size passed
        int result;
        DWORD error; // when result is 0
        // The units expected at the start of the buffer, even after a failure: with room for 3 of
        // the 4 units of "abc" and its terminator, the call returns 0 but "abc" is already there.
        std::u16string written;
        const char* what;
    } cases[] = {
        {CP_UTF8, "abc", -1, 0, 4, 0, u"", "-1: the terminator is converted and counted"},
        {CP_UTF8, "abc", 3, 0, 3, 0, u"", "an explicit length adds no terminator"},
        {CP_UTF8, "abc", -1, 4, 4, 0, std::u16string(u"abc\0", 4), "exactly enough room"},
        {CP_UTF8, "abc", -1, 3, 0, ERROR_INSUFFICIENT_BUFFER, u"abc", "one short: what fitted is there"},
        {CP_UTF8, std::string("a\0b", 3), 3, 8, 3, 0, std::u16string(u"a\0b", 3), "an inner terminator is text"},
        {CP_UTF8, std::string("a\0b", 3), -1, 8, 2, 0, std::u16string(u"a\0", 2), "-1 stops at the first one"},
        {CP_UTF8, "\xF0\xA0\xAE\xB7", 4, 1, 0, ERROR_INSUFFICIENT_BUFFER, u"", "a pair is not split"},
        {CP_UTF8, "\xF0\xA0\xAE\xB7", 4, 2, 2, 0, u"\U00020BB7", "a pair needs two units"},
        {932, "\x89\xF0\x61", -1, 0, 3, 0, u"", "two bytes, one unit"},
        {CP_UTF8, "abc", 0, 8, 0, ERROR_INVALID_PARAMETER, u"", "input length 0"},
        {CP_UTF8, "abc", -2, 8, 0, ERROR_INVALID_PARAMETER, u"", "input length below -1"},
        {CP_UTF8, "abc", 3, -1, 0, ERROR_INVALID_PARAMETER, u"", "negative output size"},
        {1252, "abc", 3, 8, 0, ERROR_INVALID_PARAMETER, u"", "a code page the system does not have"},
    };
    for (const Case& c : cases) {
        char16_t buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        SetLastError(0);
        int result = MultiByteToWideChar(c.codePage, 0, c.bytes.data(), c.length, buffer, c.capacity);
        EXPECT_EQ(result, c.result) << c.what;
        // A successful call is expected to leave the last error at the 0 set before it.
        EXPECT_EQ(GetLastError(), c.result ? 0 : c.error) << c.what;
        EXPECT_EQ(std::u16string(buffer, c.written.size()), c.written) << c.what;
        // Units inside the given size may change; from there on the fill must survive. With a
        // capacity of 3, units 3 to 7 are compared with '#'. Sizes of 0 and -1 both count as 0
        // here, so the whole buffer has to be untouched.
        size_t untouched = c.capacity > 0 ? size_t(c.capacity) : 0;
        EXPECT_EQ(std::u16string(buffer + untouched, 8 - untouched), std::u16string(8 - untouched, u'#'))
            << c.what << ": nothing past the size given";
    }

    // The calls in the table capture these by reference and run only in the loop below, so they
    // have to be declared outside the table and outlive it.
    char bytes[8];
    char16_t wide[8];
    BOOL used;
    struct CallCase
    {
        // Wrapping each call lets two functions with different parameters share one table, and
        // delays the call until the last error has been cleared.
        std::function<int()> call;
        DWORD error;
        const char* what;
    } calls[] = {
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 8); }, ERROR_INVALID_PARAMETER, "null input"},
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -1, nullptr, 8); }, ERROR_INVALID_PARAMETER,
         "null buffer with a size"},
        {[&] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", -1, wide, 8); }, ERROR_INVALID_FLAGS,
         "UTF-8 takes no MB_PRECOMPOSED"},
        {[&] { return MultiByteToWideChar(932, 0x4000, "a", -1, wide, 8); }, ERROR_INVALID_FLAGS,
         "a flag the conversion does not know"},
        {[&] { return WideCharToMultiByte(CP_ACP, 0, u"\u89E3", 1, bytes, 1, nullptr, nullptr); },
         ERROR_INSUFFICIENT_BUFFER, "a double-byte character needs both bytes"},
        {[&] { return WideCharToMultiByte(CP_ACP, 0, u"ab", -1, bytes, 2, nullptr, nullptr); },
         ERROR_INSUFFICIENT_BUFFER, "no room for the terminator"},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, bytes, 8, "?", nullptr); }, ERROR_INVALID_PARAMETER,
         "UTF-8 takes no default character"},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, bytes, 8, nullptr, &used); }, ERROR_INVALID_PARAMETER,
         "nor a flag telling of one"},
        {[&] { return WideCharToMultiByte(CP_ACP, WC_ERR_INVALID_CHARS, u"a", -1, bytes, 8, nullptr, nullptr); },
         ERROR_INVALID_FLAGS, "WC_ERR_INVALID_CHARS is for UTF-8 only"},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 0, bytes, 8, nullptr, nullptr); }, ERROR_INVALID_PARAMETER,
         "input length 0"},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, bytes, -1, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER, "negative output size"},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, bytes, 8, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER, "null input"},
    };
    for (const CallCase& c : calls) {
        SetLastError(0);
        // Every refusal returns the same 0, so the last error alone tells a bad parameter, a bad
        // flag and a short buffer apart.
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // U+89E3 is 89 F0 in code page 932, and the length -1 adds the terminating zero: 2 + 1 = 3.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u89E3", -1, nullptr, 0, nullptr, nullptr), 3)
        << "measuring counts both bytes and the terminator";
}

} // namespace
