#include "client/net/transport/qnt_hex.h"

#include "client/net/transport/qnt_rijndael.h"
#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qnt_hex_test_cases {

std::string HexOf(const unsigned char* bytes, int count)
{
    std::string text;
    char pair[3];
    for (int i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof(pair), "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

TEST(QntHexTest, BytesToHexAlwaysTerminatesInsideItsOutput)
{
    const unsigned char bytes[] = {0x0A, 0x1B, 0xFF};
    struct Case
    {
        int count;
        int size;
        int result;
        const char* text; // null: nothing written
    };
    const Case cases[] = {
        {3, 7, 6, "0a1bff"},                     // exactly the digits and the NUL
        {3, 64, 6, "0a1bff"},                    // room to spare
        {3, 6, QNT_E_FULL, "0a1b"},              // one short: the whole pairs that fit
        {3, 2, QNT_E_FULL, ""},                  // not even one pair
        {3, 1, QNT_E_FULL, ""},                  // room for the NUL only
        {0, 1, 0, ""},                           // nothing to write
        {3, 0, QNT_E_INVALID_ARGUMENT, nullptr}, // no room for a terminator
        {-1, 8, QNT_E_INVALID_ARGUMENT, ""},     // a negative count
    };
    for (const Case& c : cases) {
        char out[80];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(qnt_bytes_to_hex(bytes, c.count, out, c.size), c.result) << c.size;
        EXPECT_EQ(qnt_get_last_error(), c.result < 0 ? c.result : QNT_OK);
        if (c.text)
            EXPECT_STREQ(out, c.text);
        else
            EXPECT_EQ(out[0], '#');
        if (c.size > 0) {
            EXPECT_EQ(out[c.size], '#') << "written past the output";
        }
    }
}

TEST(QntHexTest, HexDigitOfTakesTheLowFourBits)
{
    struct Case
    {
        int c;
        char digit;
    };
    const Case cases[] = {
        {'0', '0'},  {'9', '9'},             // digits stay
        {'a', '1'},  {'f', '6'},             // lower-case letters are 0x61 .. 0x66
        {'A', '1'},  {'F', '6'},             // and upper case 0x41 .. 0x46
        {':', 'A'},  {'?', 'F'},             // the low half of 0x3A and 0x3F
        {0x00, '0'}, {0xFF, 'F'}, {-1, 'F'}, // the whole byte range, also as a signed char
    };
    for (const Case& c : cases)
        EXPECT_EQ(qnt_hex_digit_of(c.c), c.digit) << c.c;
}

TEST(QntHexTest, StretchKeyTextRepeatsTheTextToTheOutputSize)
{
    struct Case
    {
        const char* text;
        int n;
        int result;
        const char* out;
    };
    const Case cases[] = {
        {"a1", 6, 5, "11111"},    // "a" becomes "1", "1" stays
        {"0af", 8, 7, "0160160"}, // the text starts again after its last character
        {"0af", 1, 0, ""},        // room for the NUL only
        {"", 8, 0, ""},           // nothing to repeat
        {nullptr, 8, 0, ""},
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(qnt_stretch_key_text(c.text, out, c.n), c.result);
        EXPECT_STREQ(out, c.out);
    }
    char out[4] = "##";
    EXPECT_EQ(qnt_stretch_key_text("a1", out, 0), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(out[0], '#');
}

TEST(QntHexTest, ConnectionKeyBecomesARijndaelKeyText)
{
    // The record cipher's path: key bytes to lower-case hex, each digit to the upper-case digit
    // of its low four bits, stretched to 319 characters; the first 32 are the 128-bit key.
    const unsigned char key[8] = {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89};
    char hex[17];
    ASSERT_EQ(qnt_bytes_to_hex(key, 8, hex, sizeof(hex)), 16);
    EXPECT_STREQ(hex, "abcdef0123456789");
    char stretched[320];
    ASSERT_EQ(qnt_stretch_key_text(hex, stretched, sizeof(stretched)), 319);
    EXPECT_EQ(std::string(stretched, 32), "12345601234567891234560123456789");
    qnt_rijndael_key rk;
    EXPECT_EQ(qnt_rijndael_make_key(&rk, QNT_RIJNDAEL_DIR_ENCRYPT, 128, stretched), QNT_RIJNDAEL_OK);
}

TEST(QntHexTest, BytesToHexLinesBreaksAfterEvery32ndAndTheLastByte)
{
    std::vector<unsigned char> data(65);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i);
    auto digits = [&](int from, int to) {
        std::string text;
        char pair[3];
        for (int i = from; i < to; ++i) {
            std::snprintf(pair, sizeof(pair), "%02x", data[static_cast<size_t>(i)]);
            text += pair;
        }
        return text;
    };
    struct Case
    {
        int length;
        int lines;
        std::string text;
    };
    const Case cases[] = {
        {33, 1, digits(0, 32) + "\n" + digits(32, 33) + "\n"}, // 64 digits, then 2
        {32, 1, digits(0, 32) + "\n"},                         // the 32nd is also the last: one break
        {65, 1, digits(0, 32) + "\n" + digits(32, 64) + "\n" + digits(64, 65) + "\n"},
        {33, 0, digits(0, 33)}, // without breaks
        {0, 1, ""},             // no bytes, no break
    };
    for (const Case& c : cases) {
        char out[200];
        const int length = static_cast<int>(c.text.size());
        EXPECT_EQ(qnt_bytes_to_hex_lines(out, sizeof(out), data.data(), c.length, c.lines), length);
        EXPECT_EQ(std::string(out), c.text);
        // Exactly the text and its NUL fits; one less does not, and leaves an empty text.
        char tight[200];
        std::memset(tight, '#', sizeof(tight));
        EXPECT_EQ(qnt_bytes_to_hex_lines(tight, length + 1, data.data(), c.length, c.lines), length);
        EXPECT_EQ(std::string(tight), c.text);
        if (length > 0) {
            std::memset(tight, '#', sizeof(tight));
            EXPECT_EQ(qnt_bytes_to_hex_lines(tight, length, data.data(), c.length, c.lines), QNT_E_FULL);
            EXPECT_STREQ(tight, "");
            EXPECT_EQ(tight[1], '#');
        }
    }
}

TEST(QntHexTest, HexLineToBytesTakesOneLine)
{
    struct Case
    {
        std::string text;
        int capacity;
        std::string bytes;
        int used;
    };
    const Case cases[] = {
        {"0a1B\nff\n", 16, "0A1B", 5}, // one line only, letters of either case
        {"0x0a1b\r\n", 16, "0A1B", 8}, // a prefix skipped, CR LF used up
        {"0XAB\n", 16, "AB", 5},       // the prefix in upper case
        {"abc\n", 16, "ABC0", 4},      // a single last digit is a high half
        {"0a1b2c\n", 2, "0A1B", 7},    // at most the capacity; the line is used up
        {"zz\n", 16, "00", 3},         // other characters count as 0
        {"\n", 16, "", 1},             // an empty line
        {"0a1b", 16, "", 0},           // no line ending: nothing
    };
    for (const Case& c : cases) {
        unsigned char out[16];
        std::memset(out, 0xEE, sizeof(out));
        int n = c.capacity;
        int used = -1;
        EXPECT_EQ(qnt_hex_line_to_bytes(c.text.data(), static_cast<int>(c.text.size()), out, &n, &used),
                  static_cast<int>(c.bytes.size() / 2))
            << c.text;
        EXPECT_EQ(HexOf(out, n), c.bytes) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
        EXPECT_EQ(out[n], 0xEE);
    }
}

TEST(QntHexTest, HexToBytesReadsPairsAndAnOddLastDigit)
{
    struct Case
    {
        const char* text;
        int n;
        std::string bytes;
    };
    const Case cases[] = {
        {"0x41", 4, "41"},                      // the prefix is skipped
        {"abc", 4, "ABC0"},                     // odd length: the last digit is a high half
        {"0xabc", 4, "ABC0"},                   // the parity counts the prefix too
        {"ABCDEF", 2, "ABCD"},                  // at most n bytes
        {"a", 4, ""},                           // a single character gives nothing
        {"", 4, ""},           {"g1", 4, "01"}, // other characters count as 0
    };
    for (const Case& c : cases) {
        unsigned char out[8];
        std::memset(out, 0xEE, sizeof(out));
        int count = qnt_hex_to_bytes(out, c.n, c.text);
        EXPECT_EQ(HexOf(out, count), c.bytes) << c.text;
        EXPECT_EQ(out[count], 0xEE);
    }
}

} // namespace qnt_hex_test_cases
