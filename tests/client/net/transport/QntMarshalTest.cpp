/*
 * Checks the byte encoding of the transport at three levels: fixed-width integers, counted fields,
 * and descriptor lists that pack or unpack a table of fields in one call. The put and get calls
 * take a position and a limit and return the next position or a negative code, so a sequence is
 * written or read by passing each result on to the next call. Expected bytes are spelled out with
 * MarshalBytes, which pins the wire format and not just the round trip. Overruns are made visible
 * by guard bytes behind the output in Written and, for refused reads, by inputs copied into blocks
 * of their exact size.
 */
#include "client/net/transport/qnt_marshal.h"

#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qnt_marshal_test_cases {

// Taking ints lets a list hold values such as 0xfe, which would be a narrowing error in a braced
// list of signed char. Zero bytes are kept, whereas building a string from a literal would stop at
// the first one.
std::string MarshalBytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Writes with f into a buffer of the given capacity (and a guard zone after it that must stay
// untouched): the bytes written, or "" with *result < 0.
std::string Written(int capacity, const std::function<int(char*, int)>& f, int* result = nullptr)
{
    // Sixteen guard bytes follow the capacity, and f is told only the capacity. The guard is
    // checked after a refused write as well, so a function that writes first and fails afterwards
    // is also caught.
    std::vector<char> buffer(static_cast<size_t>(capacity) + 16, '\x5a');
    int at = f(buffer.data(), capacity);
    if (result)
        *result = at;
    for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '\x5a') << "written past the capacity at " << i;
    // A successful write of no bytes gives "" too, so a caller that must tell it from a refusal
    // has to pass result.
    return at < 0 ? std::string() : std::string(buffer.data(), static_cast<size_t>(at));
}

// Each value is written behind a leading i1 of 7, so it starts at offset 1. That exercises
// unaligned access and shows up a function that ignores its position.
TEST(QntMarshalTest, IntegersAreBigEndianAndRoundTrip)
{
    struct Case
    {
        int width;
        int64_t value;
        std::string bytes;
    } cases[] = {
        {1, -2, MarshalBytes({0xfe})}, // i1 keeps its low byte
        {2, 0x1234, MarshalBytes({0x12, 0x34})},
        {2, -1, MarshalBytes({0xff, 0xff})},
        {4, 0x01020304, MarshalBytes({1, 2, 3, 4})},
        {4, -2147483647 - 1, MarshalBytes({0x80, 0, 0, 0})},             // the sign bit comes first
        {8, 0x0102030405060708, MarshalBytes({1, 2, 3, 4, 5, 6, 7, 8})}, // high word first
        {8, -1, MarshalBytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The capacity is exactly the leading byte plus the value, so an off-by-one in the limit
        // check would refuse these writes.
        std::string out = Written(c.width + 1, [&](char* b, int cap) {
            int at = qnt_put_i1(b, 0, cap, 7);
            switch (c.width) {
            case 1:
                return qnt_put_i1(b, at, cap, static_cast<int>(c.value));
            case 2:
                return qnt_put_i2(b, at, cap, static_cast<int>(c.value));
            case 4:
                return qnt_put_i4(b, at, cap, static_cast<int32_t>(c.value));
            default:
                return qnt_put_i8(b, at, cap, c.value);
            }
        });
        ASSERT_EQ(out, std::string(1, '\x07') + c.bytes);

        int64_t back = 0;
        int at = 0;
        const char* data = out.data();
        int length = static_cast<int>(out.size());
        // Each width is read into its own signed type, and the widening to int64_t then extends
        // the sign: ff ff read as int16_t gives -1, not 65535.
        if (c.width == 1) {
            int8_t v = 0;
            at = qnt_get_i1(data, length, 1, &v);
            back = v;
        } else if (c.width == 2) {
            int16_t v = 0;
            at = qnt_get_i2(data, length, 1, &v);
            back = v;
        } else if (c.width == 4) {
            int32_t v = 0;
            at = qnt_get_i4(data, length, 1, &v);
            back = v;
        } else {
            at = qnt_get_i8(data, length, 1, &back);
        }
        EXPECT_EQ(at, 1 + c.width);
        // An i1 carries only the low byte, so the expectation is narrowed in the same way: -2
        // travels as 0xfe and comes back as -2.
        EXPECT_EQ(back, c.width == 1 ? static_cast<int8_t>(c.value) : c.value);
    }
}

TEST(QntMarshalTest, IntegersRefuseToPassTheirBuffer)
{
    char buffer[8] = {};
    int8_t v1;
    int16_t v2;
    int32_t v4;
    int64_t v8;
    // The put calls take the position before the limit, the get calls the length before the
    // position. In both, position + width may equal the limit but not pass it: an i4 at 4 of 8
    // ends at 8, while one at 5 would need 9. A negative position or a null buffer is a wrong
    // argument and not a full buffer.
    struct Case
    {
        std::function<int()> call;
        int result;
    } cases[] = {
        {[&] { return qnt_put_i4(buffer, 5, 8, 1); }, QNT_E_FULL}, // one byte short
        {[&] { return qnt_put_i4(buffer, 4, 8, 1); }, 8},          // exactly fits
        {[&] { return qnt_put_i8(buffer, 1, 8, 1); }, QNT_E_FULL},
        {[&] { return qnt_put_i1(buffer, 8, 8, 1); }, QNT_E_FULL}, // at the end
        {[&] { return qnt_put_i2(buffer, -1, 8, 1); }, QNT_E_INVALID_ARGUMENT},
        {[&] { return qnt_put_i1(nullptr, 0, 8, 1); }, QNT_E_INVALID_ARGUMENT},
        {[&] { return qnt_get_i1(buffer, 0, 0, &v1); }, QNT_E_FULL}, // nothing to read
        {[&] { return qnt_get_i2(buffer, 3, 2, &v2); }, QNT_E_FULL},
        {[&] { return qnt_get_i4(buffer, 7, 4, &v4); }, QNT_E_FULL},
        {[&] { return qnt_get_i8(buffer, 8, 1, &v8); }, QNT_E_FULL},
        {[&] { return qnt_get_i8(buffer, 8, 0, &v8); }, 8},
    };
    for (const Case& c : cases) {
        int result = c.call();
        EXPECT_EQ(result, c.result);
        // A success must also reset the last error, so that the code of an earlier refusal does
        // not linger.
        EXPECT_EQ(qnt_get_last_error(), result < 0 ? result : QNT_OK);
    }
}

// The first byte is either the count itself, up to 252, or a marker: 0xfd announces four more
// bytes and 0xfe eight. For example 70000 is 0x00011170 and is written as fd 00 01 11 70.
TEST(QntMarshalTest, CountsTakeTheirShortestForm)
{
    struct Case
    {
        uint64_t value;
        std::string bytes;
    } cases[] = {
        {0, MarshalBytes({0})},
        {252, MarshalBytes({0xfc})},                // the largest one-byte count
        {253, MarshalBytes({0xfd, 0, 0, 0, 0xfd})}, // 253 itself needs the i4 form
        {70000, MarshalBytes({0xfd, 0, 1, 0x11, 0x70})},
        {0xffffffffu, MarshalBytes({0xfd, 0xff, 0xff, 0xff, 0xff})},
        {0x100000002ull, MarshalBytes({0xfe, 0, 0, 0, 1, 0, 0, 0, 2})}, // a high word: 9 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Nine bytes is the longest form, so no value in the table can fail for lack of room.
        std::string out = Written(9, [&](char* b, int cap) { return qnt_put_count(b, 0, cap, c.value); });
        EXPECT_EQ(out, c.bytes);
        // Both halves start at 7, so a decoder that leaves the high word unset for the short forms
        // would spoil the combined value.
        uint32_t high = 7;
        uint32_t low = 7;
        EXPECT_EQ(qnt_decode_count(reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()),
                                   &high, &low),
                  static_cast<int>(c.bytes.size()));
        EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, c.value);
        // Every shorter input is too short for the form.
        for (size_t n = 0; n < out.size(); ++n)
            EXPECT_EQ(
                qnt_decode_count(reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(n), &high, &low),
                QNT_E_TOO_SHORT);
    }
    // 0xff is the one first byte that is neither a count nor a known marker. All nine bytes are
    // present, so the refusal cannot be due to a short input.
    const unsigned char unused[] = {0xff, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(qnt_decode_count(unused, sizeof(unused), nullptr, nullptr), QNT_E_NOT_SUPPORTED);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_SUPPORTED);
}

TEST(QntMarshalTest, CountedFieldsRoundTrip)
{
    const std::string text(300, 't'); // a count of the five-byte form
    const int16_t i2s[] = {1, -2, 0x7fff};
    const int32_t i4s[] = {-1, 0x12345678};
    const int64_t i8s[] = {0x0102030405060708, -5};
    const char* strings[] = {"abc", "", "hello"};
    // Every writer starts where the one before it ended, so the fields lie back to back without
    // padding.
    std::string out = Written(512, [&](char* b, int cap) {
        int at = qnt_put_bytes(b, 0, cap, text.data(), static_cast<int>(text.size()));
        at = qnt_put_i2_array(b, at, cap, i2s, 3);
        at = qnt_put_i4_array(b, at, cap, i4s, 2);
        at = qnt_put_i8_array(b, at, cap, i8s, 2);
        at = qnt_put_string_array(b, at, cap, strings, 3, 16);
        // With a count of zero the pointer may be null, and the field is then just its count byte.
        return qnt_put_bytes(b, at, cap, nullptr, 0);
    });
    // Every field begins with a count: five bytes for the 300 characters, one byte for the others.
    // Each string in the array has a count of its own and no NUL on the wire, so "abc" takes 4
    // bytes, "" takes 1 and "hello" 6. The total is 351.
    ASSERT_EQ(out.size(), 5 + 300 + 1 + 6 + 1 + 8 + 1 + 16 + 1 + 4 + 1 + 6 + 1u);
    EXPECT_EQ(out.substr(0, 5), MarshalBytes({0xfd, 0, 0, 1, 0x2c}));
    // The text field ends at 305, so the i2 array starts there: count 3, then 1, -2 and 0x7fff
    // with the high byte first.
    EXPECT_EQ(out.substr(305, 7), MarshalBytes({3, 0, 1, 0xff, 0xfe, 0x7f, 0xff}));

    const char* data = out.data();
    int length = static_cast<int>(out.size());
    char bytes[400];
    int16_t back2[3];
    int32_t back4[2];
    int64_t back8[2];
    char back_strings[3][16];
    char empty[1];
    // Each of these counters goes in as the room, in elements of its array, and comes back as the
    // number read.
    int n_bytes = sizeof(bytes);
    int n2 = 3;
    int n4 = 2;
    int n8 = 2;
    int n_strings = 3;
    int n_empty = 1;
    int at = qnt_get_bytes(data, length, 0, bytes, &n_bytes);
    at = qnt_get_i2_array(data, length, at, back2, &n2);
    at = qnt_get_i4_array(data, length, at, back4, &n4);
    at = qnt_get_i8_array(data, length, at, back8, &n8);
    // The strings are copied into rows of 16 bytes, and the reader adds the NUL that the wire form
    // lacks.
    at = qnt_get_string_array(data, length, at, &back_strings[0][0], &n_strings, 16);
    at = qnt_get_bytes(data, length, at, empty, &n_empty);
    EXPECT_EQ(at, length);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(n_bytes)), text);
    EXPECT_EQ(n2, 3);
    EXPECT_EQ(std::vector<int16_t>(back2, back2 + 3), std::vector<int16_t>(i2s, i2s + 3));
    EXPECT_EQ(n4, 2);
    EXPECT_EQ(std::vector<int32_t>(back4, back4 + 2), std::vector<int32_t>(i4s, i4s + 2));
    EXPECT_EQ(n8, 2);
    EXPECT_EQ(std::vector<int64_t>(back8, back8 + 2), std::vector<int64_t>(i8s, i8s + 2));
    EXPECT_EQ(n_strings, 3);
    EXPECT_STREQ(back_strings[0], "abc");
    EXPECT_STREQ(back_strings[1], "");
    EXPECT_STREQ(back_strings[2], "hello");
    EXPECT_EQ(n_empty, 0);
}

TEST(QntMarshalTest, CountedWritesRefuseWhatDoesNotFit)
{
    const char* one[] = {"abc"};
    // Eight characters with the literal's NUL as the ninth byte. A search limited to 8 bytes finds
    // no end and is refused; one limited to 9 succeeds and gives 1 + 1 + 8 = 10.
    const char* unterminated[] = {"abcdefgh"};
    const int32_t i4s[] = {1, 2};
    // The result is the next position, not the number of bytes written: the string case that
    // starts at 2 writes 5 bytes and returns 7. It still needs a capacity of 8, one more than the
    // position it reports.
    struct Case
    {
        std::function<int(char*, int)> put;
        int capacity;
        int result;
    } cases[] = {
        {[](char* b, int c) { return qnt_put_bytes(b, 0, c, "abcd", 4); }, 5, 5}, // count and bytes fit
        {[](char* b, int c) { return qnt_put_bytes(b, 0, c, "abcd", 4); }, 4, QNT_E_FULL},
        {[](char* b, int c) { return qnt_put_bytes(b, 2, c, "abcd", -1); }, 9, QNT_E_INVALID_ARGUMENT},
        {[&](char* b, int c) { return qnt_put_i4_array(b, 0, c, i4s, 2); }, 9, 9},
        {[&](char* b, int c) { return qnt_put_i4_array(b, 0, c, i4s, 2); }, 8, QNT_E_FULL},
        {[&](char* b, int c) { return qnt_put_i4_array(b, 0, c, i4s, -2); }, 9, QNT_E_INVALID_ARGUMENT},
        // One string of 3 characters needs position + 1 + 1 + 3 + 1: it must end before the capacity.
        {[&](char* b, int c) { return qnt_put_string_array(b, 2, c, one, 1, 8); }, 2 + 6, 7},
        {[&](char* b, int c) { return qnt_put_string_array(b, 2, c, one, 1, 8); }, 2 + 5, QNT_E_FULL},
        {[&](char* b, int c) { return qnt_put_string_array(b, 0, c, one, 0, 8); }, 1, 1},          // only the count
        {[&](char* b, int c) { return qnt_put_string_array(b, 0, c, one, 1, 8); }, 0, QNT_E_FULL}, // not even that
        // A string without its NUL within max bytes.
        {[&](char* b, int c) { return qnt_put_string_array(b, 0, c, unterminated, 1, 8); }, 64, QNT_E_FULL},
        {[&](char* b, int c) { return qnt_put_string_array(b, 0, c, unterminated, 1, 9); }, 64, 10},
        {[&](char* b, int c) { return qnt_put_string_array(b, 0, c, one, -1, 8); }, 64, QNT_E_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        int result = 0;
        // The returned bytes are not needed here; the call runs the guard check and hands back the
        // code.
        Written(c.capacity, c.put, &result);
        EXPECT_EQ(result, c.result) << "capacity " << c.capacity;
        EXPECT_EQ(qnt_get_last_error(), result < 0 ? result : QNT_OK);
    }
}

// Inputs that lie about their lengths or end early: every read is refused with its code and
// nothing is read beyond the input.
TEST(QntMarshalTest, TruncatedAndLyingInputsAreRefused)
{
    char bytes[8];
    int32_t i4s[2];
    char strings[2][8];
    // The input length is checked before the caller's room. A count of 0x7fffffff exceeds both and
    // must give QNT_E_TOO_SHORT, while a count of 9 with all nine bytes present passes the first
    // check and gives QNT_E_FULL. A count with a high word, or an unknown marker, is refused as
    // unsupported whatever follows it.
    struct Case
    {
        std::string input;
        std::function<int(const char*, int, int*)> get; // data, length, room -> result
        int room;
        int result;
    } cases[] = {
        {MarshalBytes({3, 'a', 'b'}), [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8,
         QNT_E_TOO_SHORT}, // the count says 3, 2 follow
        {MarshalBytes({9, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8,
         QNT_E_FULL}, // over the room
        {MarshalBytes({0xfd, 0x7f, 0xff, 0xff, 0xff, 'x'}),
         [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8, QNT_E_TOO_SHORT}, // huge
        {MarshalBytes({0xfe, 0, 0, 0, 1, 0, 0, 0, 0}),
         [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8,
         QNT_E_NOT_SUPPORTED}, // a high word
        {MarshalBytes({0xff}), [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8,
         QNT_E_NOT_SUPPORTED},
        {MarshalBytes({0xfd, 0, 0}), [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8,
         QNT_E_TOO_SHORT}, // the count itself is cut
        {"", [&](const char* d, int n, int* r) { return qnt_get_bytes(d, n, 0, bytes, r); }, 8, QNT_E_TOO_SHORT},
        {MarshalBytes({2, 0, 0, 0, 1, 0, 0}),
         [&](const char* d, int n, int* r) { return qnt_get_i4_array(d, n, 0, i4s, r); }, 2, QNT_E_TOO_SHORT},
        {MarshalBytes({3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}),
         [&](const char* d, int n, int* r) { return qnt_get_i4_array(d, n, 0, i4s, r); }, 2, QNT_E_FULL},
        {MarshalBytes({3, 1, 'a', 1, 'b', 1, 'c'}),
         [&](const char* d, int n, int* r) { return qnt_get_string_array(d, n, 0, &strings[0][0], r, 8); }, 2,
         QNT_E_FULL}, // more strings than entries
        {MarshalBytes({1, 8, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}),
         [&](const char* d, int n, int* r) { return qnt_get_string_array(d, n, 0, &strings[0][0], r, 8); }, 2,
         QNT_E_FULL}, // 8 characters leave no room for the NUL
        {MarshalBytes({1, 5, 'a', 'b'}),
         [&](const char* d, int n, int* r) { return qnt_get_string_array(d, n, 0, &strings[0][0], r, 8); }, 2,
         QNT_E_TOO_SHORT}, // cut inside a string
        {MarshalBytes({1, 0xfe, 0, 0, 0, 1, 0, 0, 0, 1, 'a'}),
         [&](const char* d, int n, int* r) { return qnt_get_string_array(d, n, 0, &strings[0][0], r, 8); }, 2,
         QNT_E_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        // The input sits alone in a block of its own size, so ASan sees any read past it.
        std::vector<char> input(c.input.begin(), c.input.end());
        // A copy, because the call may write through the pointer and the table entry is the
        // reference for the check below.
        int room = c.room;
        // For the empty case data() may be a null pointer, and the answer must still be
        // QNT_E_TOO_SHORT.
        int result = c.get(input.data(), static_cast<int>(input.size()), &room);
        EXPECT_EQ(result, c.result) << testing::PrintToString(c.input);
        EXPECT_EQ(qnt_get_last_error(), c.result);
        EXPECT_EQ(room, c.room) << "a refused read leaves the room as it was";
    }
}

TEST(QntMarshalTest, DescriptorListsRoundTripEveryType)
{
    int8_t i1 = -3;
    int16_t i2 = -300;
    int32_t i4 = 0x10203040;
    int64_t i8 = -0x1020304050607;
    char b8[] = "one";
    char b16[] = "two!";
    char b32[] = "three";
    int16_t a2[] = {1, -1};
    int32_t a4[] = {7};
    int64_t a8[] = {1, 2, 3};
    const char* s8[] = {"x", "yz"};
    const char* s16[] = {""};
    // When packing, the second member is the number of elements, left at 0 for single integers,
    // and the last pointer is not needed. The 8, 16 or 32 in a type name is the width in bits of
    // the count in front of the elements, so the same array takes 1, 2 or 4 bytes more.
    qnt_field out[] = {
        {QNT_FIELD_I1, 0, &i1, nullptr},        {QNT_FIELD_I2, 0, &i2, nullptr},
        {QNT_FIELD_I4, 0, &i4, nullptr},        {QNT_FIELD_I8, 0, &i8, nullptr},
        {QNT_FIELD_BYTES8, 3, b8, nullptr},     {QNT_FIELD_BYTES16, 4, b16, nullptr},
        {QNT_FIELD_BYTES32, 5, b32, nullptr},   {QNT_FIELD_I2_ARRAY8, 2, a2, nullptr},
        {QNT_FIELD_I2_ARRAY16, 2, a2, nullptr}, {QNT_FIELD_I2_ARRAY32, 2, a2, nullptr},
        {QNT_FIELD_I4_ARRAY8, 1, a4, nullptr},  {QNT_FIELD_I4_ARRAY16, 1, a4, nullptr},
        {QNT_FIELD_I4_ARRAY32, 1, a4, nullptr}, {QNT_FIELD_I8_ARRAY8, 3, a8, nullptr},
        {QNT_FIELD_I8_ARRAY16, 3, a8, nullptr}, {QNT_FIELD_I8_ARRAY32, 3, a8, nullptr},
        {QNT_FIELD_STRINGS8, 2, s8, nullptr},   {QNT_FIELD_STRINGS16, 1, s16, nullptr},
    };
    constexpr int kFields = sizeof(out) / sizeof(out[0]);
    char packed[256];
    int size = qnt_pack_fields(out, kFields, packed, sizeof(packed));
    // 1+2+4+8, bytes 1+3 2+4 4+5, i2 arrays (1|2|4)+4, i4 (1|2|4)+4, i8 (1|2|4)+24, strings 1+2+3, 2+1
    const int expected = 15 + 19 + 19 + 19 + 79 + 6 + 3;
    // The parts add up to 160 bytes, and the two checks that follow look at places that can be
    // found by arithmetic: right behind the 15 bytes of integers, and at the very end.
    ASSERT_EQ(size, expected);
    EXPECT_EQ(std::string(packed + 15, 4), MarshalBytes({3, 'o', 'n', 'e'}));
    // The two string lists fill the last nine bytes: a one-byte 2, "x" and "yz" each with a NUL,
    // then a two-byte 1 and the NUL of the empty string. Unlike the counted string array, these
    // strings have no length of their own and are ended by the NUL.
    EXPECT_EQ(std::string(packed + size - 9, 9), MarshalBytes({2, 'x', 0, 'y', 'z', 0, 0, 1, 0}));

    int8_t r1 = 0;
    int16_t r2 = 0;
    int32_t r4 = 0;
    int64_t r8 = 0;
    char rb[3][8] = {};
    int16_t ra2[3][4] = {};
    int32_t ra4[3][4] = {};
    int64_t ra8[3][4] = {};
    const char* rs8[4] = {};
    const char* rs16[4] = {};
    int counts[kFields];
    // Preset to -1, so that a count the unpacking never stores would show in the comparison.
    std::fill(counts, counts + kFields, -1);
    // When unpacking, the second member is the room in elements. It is larger than what was
    // packed, so the stored counts must come from the data and not from this table.
    qnt_field in[] = {
        {QNT_FIELD_I1, 0, &r1, &counts[0]},
        {QNT_FIELD_I2, 0, &r2, &counts[1]},
        {QNT_FIELD_I4, 0, &r4, &counts[2]},
        {QNT_FIELD_I8, 0, &r8, &counts[3]},
        {QNT_FIELD_BYTES8, 8, rb[0], &counts[4]},
        {QNT_FIELD_BYTES16, 8, rb[1], &counts[5]},
        {QNT_FIELD_BYTES32, 8, rb[2], &counts[6]},
        {QNT_FIELD_I2_ARRAY8, 4, ra2[0], &counts[7]},
        {QNT_FIELD_I2_ARRAY16, 4, ra2[1], &counts[8]},
        {QNT_FIELD_I2_ARRAY32, 4, ra2[2], &counts[9]},
        {QNT_FIELD_I4_ARRAY8, 4, ra4[0], &counts[10]},
        {QNT_FIELD_I4_ARRAY16, 4, ra4[1], &counts[11]},
        {QNT_FIELD_I4_ARRAY32, 4, ra4[2], &counts[12]},
        {QNT_FIELD_I8_ARRAY8, 4, ra8[0], &counts[13]},
        {QNT_FIELD_I8_ARRAY16, 4, ra8[1], &counts[14]},
        {QNT_FIELD_I8_ARRAY32, 4, ra8[2], &counts[15]},
        {QNT_FIELD_STRINGS8, 4, rs8, &counts[16]},
        {QNT_FIELD_STRINGS16, 4, rs16, &counts[17]},
    };
    std::vector<char> input(packed, packed + size);
    // The result is the number of bytes consumed, so equality with size shows that nothing was
    // left over.
    ASSERT_EQ(qnt_unpack_fields(in, kFields, input.data(), size), size);
    EXPECT_EQ(r1, i1);
    EXPECT_EQ(r2, i2);
    EXPECT_EQ(r4, i4);
    EXPECT_EQ(r8, i8);
    EXPECT_EQ(std::string(rb[0], 3), "one");
    EXPECT_EQ(std::string(rb[1], 4), "two!");
    EXPECT_EQ(std::string(rb[2], 5), "three");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::vector<int16_t>(ra2[i], ra2[i] + 2), (std::vector<int16_t>{1, -1}));
        EXPECT_EQ(ra4[i][0], 7);
        EXPECT_EQ(std::vector<int64_t>(ra8[i], ra8[i] + 3), (std::vector<int64_t>{1, 2, 3}));
    }
    // The comparison starts at index 4 because the first four fields are single integers, and
    // their counts are not checked.
    EXPECT_EQ(std::vector<int>(counts + 4, counts + kFields),
              (std::vector<int>{3, 4, 5, 2, 2, 2, 1, 1, 1, 3, 3, 3, 2, 1}));
    // The strings are not copied: they point into the input.
    EXPECT_EQ(rs8[0], input.data() + size - 9 + 1);
    // These pointers refer to bytes inside input, so they are valid only as long as that vector
    // lives. The NULs on the wire let them be used as C strings directly.
    EXPECT_STREQ(rs8[1], "yz");
    EXPECT_STREQ(rs16[0], "");
}

TEST(QntMarshalTest, DescriptorListsRefuseBadTypesCountsAndShortData)
{
    // Long enough to supply the 256 source bytes that the largest case names.
    char data[300] = {};
    const char* strings[] = {"ab"};
    // A count has to fit its prefix: 256 bytes are refused although 1 + 256 would fit the capacity
    // of 300, while 255 bytes pass and give 1 + 255 = 256. A capacity equal to the packed size is
    // enough here, also for strings: "ab" needs 1 + 2 + 1 = 4.
    struct PackCase
    {
        qnt_field field;
        int capacity;
        int result;
    } packs[] = {
        {{18, 0, data, nullptr}, 64, QNT_E_INVALID_ARGUMENT},                  // no such type
        {{QNT_FIELD_BYTES8, 256, data, nullptr}, 300, QNT_E_INVALID_ARGUMENT}, // over 255 for a 1-byte length
        {{QNT_FIELD_BYTES8, 255, data, nullptr}, 300, 256},
        {{QNT_FIELD_I2_ARRAY8, -1, data, nullptr}, 64, QNT_E_INVALID_ARGUMENT},
        {{QNT_FIELD_I4, 0, data, nullptr}, 3, QNT_E_FULL},
        {{QNT_FIELD_BYTES16, 10, data, nullptr}, 11, QNT_E_FULL},
        {{QNT_FIELD_STRINGS8, 1, strings, nullptr}, 4, 4}, // count, "ab" and its NUL
        {{QNT_FIELD_STRINGS8, 1, strings, nullptr}, 3, QNT_E_FULL},
    };
    for (const PackCase& c : packs) {
        // The buffer has exactly the stated capacity, so a memory checker would notice a write
        // past it.
        std::vector<char> buffer(static_cast<size_t>(c.capacity));
        EXPECT_EQ(qnt_pack_fields(&c.field, 1, buffer.data(), c.capacity), c.result) << c.field.type;
    }

    char room[4];
    int32_t i4 = 0;
    const char* got[2] = {};
    // Unpacking reports its own codes: QNT_E_LEN_TOO_LONG where the counted reads give QNT_E_FULL,
    // and QNT_E_DATA_TOO_SHORT where they give QNT_E_TOO_SHORT. In the 32-bit case the length is
    // 0x01000001, one above 2^24. Its descriptor claims a huge room, so it is the fixed limit that
    // refuses it, and this must happen before any copying because room holds just 4 bytes.
    struct UnpackCase
    {
        qnt_field field;
        std::string input;
        int result;
    } unpacks[] = {
        {{QNT_FIELD_BYTES8, 4, room, nullptr}, MarshalBytes({5, 1, 2, 3, 4, 5}), QNT_E_LEN_TOO_LONG}, // over the room
        {{QNT_FIELD_BYTES8, 4, room, nullptr}, MarshalBytes({3, 1, 2}), QNT_E_DATA_TOO_SHORT},
        {{QNT_FIELD_BYTES16, 4, room, nullptr}, MarshalBytes({0}), QNT_E_DATA_TOO_SHORT}, // a cut length
        {{QNT_FIELD_BYTES32, 0x7fffffff, room, nullptr}, MarshalBytes({1, 0, 0, 1}), QNT_E_LEN_TOO_LONG}, // > 2^24
        {{QNT_FIELD_I4, 0, &i4, nullptr}, MarshalBytes({1, 2, 3}), QNT_E_DATA_TOO_SHORT},
        {{QNT_FIELD_STRINGS8, 2, got, nullptr}, MarshalBytes({3, 'a', 0, 'b', 0, 'c', 0}), QNT_E_LEN_TOO_LONG},
        {{QNT_FIELD_STRINGS8, 2, got, nullptr}, MarshalBytes({2, 'a', 0, 'b'}), QNT_E_DATA_TOO_SHORT}, // no NUL
        {{19, 0, room, nullptr}, MarshalBytes({0}), QNT_E_INVALID_ARGUMENT},
    };
    for (const UnpackCase& c : unpacks) {
        // Copied to a block of the exact size, which matters most for the string without a NUL:
        // the search for its end must stop at the last byte of the input.
        std::vector<char> input(c.input.begin(), c.input.end());
        EXPECT_EQ(qnt_unpack_fields(&c.field, 1, input.data(), static_cast<int>(input.size())), c.result)
            << c.field.type << " " << testing::PrintToString(c.input);
        EXPECT_EQ(qnt_get_last_error(), c.result);
    }
}

} // namespace qnt_marshal_test_cases
