/*
 * Checks the transport layer's small byte helpers: random hex keys, big-endian fields, time
 * differences and the hex dump. Output buffers are filled with a marker character first, so that a
 * write outside the allowed range shows up. Logged text is collected by a QntLogLines object,
 * which has to exist before the call it observes.
 */
#include "client/net/transport/qnt_bytes.h"

#include "client/net/transport/transport_error.h"
#include "tests/client/net/transport/QntLogLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace qnt_bytes_test_cases {

TEST(QntBytesTest, RandomHexIsFortyLowerCaseDigitsAndNeverRepeats)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // Room for 40 digits and the terminator, plus four guard bytes that must still be #
        // afterwards.
        char out[41 + 4];
        std::memset(out, '#', sizeof(out));
        // The length passed counts the terminator, so 41 is the smallest that works for 40 digits.
        ASSERT_EQ(qnt_make_random_hex(out, 41), QNT_OK);
        std::string text(out);
        ASSERT_EQ(text.size(), 40u);
        for (char c : text)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << text;
        EXPECT_EQ(std::string(out + 41, 4), "####") << "nothing past the terminator";
        seen.insert(text);
    }
    // 160 random bits: fifty keys are fifty different keys.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(QntBytesTest, RandomHexRefusesAnOutputWithoutRoomForTheTerminator)
{
    qnt_test::QntLogLines log;
    // 40 would hold the digits but not the terminator, and 1 holds the terminator alone.
    for (int length : {40, 1}) {
        char out[48];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(qnt_make_random_hex(out, length), QNT_E_BUFFER_TOO_SMALL);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_BUFFER_TOO_SMALL);
        // A refused call still leaves an empty string, so a caller that ignores the result does
        // not read old bytes.
        EXPECT_EQ(out[0], '\0');
        EXPECT_EQ(out[1], '#') << "nothing else is written";
        EXPECT_EQ(log.Take(), "Warning:4220 SHA-1 keygen output buffer is smaller than 40byte. It usually needs 40 "
                              "byte. len:" +
                                  std::to_string(length) + "\n");
    }
}

TEST(QntBytesTest, BigEndianFields)
{
    unsigned char bytes[8];
    qnt_put_u16_be(bytes, 0xbeef);
    EXPECT_EQ(bytes[0], 0xbe);
    EXPECT_EQ(bytes[1], 0xef);
    EXPECT_EQ(qnt_get_u16_be(bytes), 0xbeef);

    qnt_put_u32_be(bytes, 0x01020304u);
    // The length is given explicitly because the field has no terminator.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "\x01\x02\x03\x04");
    EXPECT_EQ(qnt_get_u32_be(bytes), 0x01020304u);

    // If bytes were read as signed, 0x80 would widen to 0xffffff80 and spoil the upper three
    // bytes.
    const unsigned char high[4] = {0xff, 0x00, 0x00, 0x80};
    EXPECT_EQ(qnt_get_u32_be(high), 0xff000080u) << "bytes are unsigned";

    qnt_put_u64_be(bytes, 0x8877665544332211ull);
    EXPECT_EQ(bytes[0], 0x88);
    // The lowest byte comes last and fills the final place of the array.
    EXPECT_EQ(bytes[7], 0x11);
    EXPECT_EQ(qnt_get_u64_be(bytes), 0x8877665544332211ull);
}

// The result is the second time minus the first. For the second case that is 1 * 1000000 + (100000
// - 900000) = 200000, so a negative microsecond part has to borrow from the seconds.
TEST(QntBytesTest, TimeDifferences)
{
    struct Case
    {
        timeval a;
        timeval b;
        int64_t microseconds;
    } cases[] = {
        {{10, 500}, {10, 800}, 300},             // within a second
        {{10, 900000}, {11, 100000}, 200000},    // across a second
        {{11, 0}, {10, 0}, -1000000},            // backwards is negative
        {{0, 0}, {4000000, 1}, 4000000000001LL}, // beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(qnt_time_diff_usec(&c.a, &c.b), c.microseconds);
}

TEST(QntBytesTest, HexDumpWritesSixteenBytesALine)
{
    qnt_test::QntLogLines log;
    // One full line of 16 and a short one of 2.
    unsigned char data[18];
    for (int i = 0; i < 18; ++i)
        data[i] = static_cast<unsigned char>(i * 17);
    // Each byte is followed by a space, including the last one on a line.
    qnt_log_hexdump(data, 18);
    EXPECT_EQ(log.Take(), "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff \n"
                          "10 21 \n");
    qnt_log_hexdump(data, 0);
    EXPECT_EQ(log.Take(), "\n") << "an empty dump still ends its line";
}

} // namespace qnt_bytes_test_cases
