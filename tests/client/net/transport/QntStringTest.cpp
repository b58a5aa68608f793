#include "client/net/transport/qnt_string.h"

#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qnt_string_test_cases {

// An output buffer with guard bytes after it, to show that nothing is written past its size.
class Guarded
{
public:
    explicit Guarded(int size) : m_bytes(static_cast<size_t>(size) + kGuard, '#'), m_size(size) {}
    char* Out() { return m_bytes.data(); }
    int Size() const { return m_size; }
    std::string Text() const { return std::string(m_bytes.data()); }
    bool GuardIntact() const { return std::string(m_bytes.data() + m_size, kGuard) == std::string(kGuard, '#'); }

private:
    static constexpr size_t kGuard = 8;
    std::vector<char> m_bytes;
    int m_size;
};

TEST(QntStringTest, SnprintfAlwaysTerminatesInsideItsBuffer)
{
    struct Case
    {
        int size;
        int result;
        const char* text;
    } cases[] = {
        {16, 10, "abcdef1234"}, // room to spare: the length
        {11, 10, "abcdef1234"}, // exactly the text and its terminator
        {10, -1, "abcdef123"},  // the text fills the buffer: cut by one to make room for the terminator
        {4, -1, "abc"},         // cut further
        {1, -1, ""},            // room for the terminator only
    };
    for (const Case& c : cases) {
        Guarded out(c.size);
        EXPECT_EQ(qnt_snprintf(out.Out(), out.Size(), "%s%d", "abcdef", 1234), c.result) << c.size;
        EXPECT_EQ(out.Text(), c.text);
        EXPECT_TRUE(out.GuardIntact()) << c.size;
    }
    // No room at all: nothing is written.
    Guarded none(0);
    EXPECT_EQ(qnt_snprintf(none.Out(), 0, "abc"), -1);
    EXPECT_TRUE(none.GuardIntact());
    EXPECT_EQ(qnt_snprintf(nullptr, 8, "abc"), -1);
}

TEST(QntStringTest, AddressTexts)
{
    const unsigned char v4[4] = {192, 168, 0, 255};
    const unsigned char v6[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34};
    struct Case
    {
        const unsigned char* address;
        int length;
        bool six;
        const char* text;
    } cases[] = {
        {v4, 4, false, "192.168.0.255"},           // bytes in order, unsigned
        {v4, 16, false, "ERROR"},                  // only 4 bytes are an IPv4 address
        {v6, 16, true, "2001:db8:0:0:0:0:0:1234"}, // big-endian groups, no shortening
        {v6, 4, true, "ERROR"},                    // only 16 bytes are an IPv6 address
    };
    for (const Case& c : cases) {
        char out[64];
        int result = c.six ? qnt_ipv6_to_string(c.address, c.length, out, sizeof(out))
                           : qnt_ipv4_to_string(c.address, c.length, out, sizeof(out));
        EXPECT_EQ(result, static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(out, c.text);
    }
    // A small output is cut and terminated.
    char small[8];
    EXPECT_EQ(qnt_ipv4_to_string(v4, 4, small, sizeof(small)), -1);
    EXPECT_STREQ(small, "192.168");
}

TEST(QntStringTest, TokensAndSeparators)
{
    const char* rule = "conn 10.0.0.0 255.0.0.0 accept";
    struct Case
    {
        const char* text;
        int n;
        int size;
        int result;
        const char* token;
    } cases[] = {
        {rule, 0, 32, 5, "conn"},            // the first token
        {rule, 2, 32, 10, "255.0.0.0"},      // the third: length + 1
        {rule, 3, 32, 7, "accept"},          // the last runs to the end of the text
        {rule, 4, 32, QNT_E_NOT_FOUND, ""},  // past the last
        {rule, 2, 4, 4, "255"},              // cut to the output, terminated
        {"a  b", 1, 32, 1, ""},              // two separators make an empty token
        {"", 0, 32, QNT_E_NOT_FOUND, ""},    // an empty text has none
        {"abc", 1, 32, QNT_E_NOT_FOUND, ""}, // no separator: only token 0
    };
    for (const Case& c : cases) {
        Guarded out(c.size);
        EXPECT_EQ(qnt_get_token(c.text, ' ', c.n, out.Out(), out.Size()), c.result) << c.text << " " << c.n;
        EXPECT_EQ(out.Text(), c.token);
        EXPECT_TRUE(out.GuardIntact());
    }
    int64_t value = 0;
    EXPECT_EQ(qnt_get_token_int("port 8080 x", ' ', 1, &value), QNT_OK);
    EXPECT_EQ(value, 8080);
    EXPECT_EQ(qnt_get_token_int("id 9000000000000000000", ' ', 1, &value), QNT_OK);
    EXPECT_EQ(value, 9000000000000000000LL);
    // Only the first 19 characters of a token are read.
    EXPECT_EQ(qnt_get_token_int("id -9000000000000000000", ' ', 1, &value), QNT_OK);
    EXPECT_EQ(value, -900000000000000000LL);
    EXPECT_EQ(qnt_get_token_int("port", ' ', 1, &value), QNT_E_NOT_FOUND);
}

TEST(QntStringTest, PositionAfterTheNthCharacter)
{
    const char* text = "a,b,c";
    struct Case
    {
        int c;
        int n;
        const char* rest; // null: not found
    } cases[] = {
        {',', 0, "a,b,c"},                                   // n = 0: the text itself
        {',', 1, "b,c"},   {',', 2, "c"}, {';', 2, "a,b,c"}, // a character that does not occur: the text itself
        {',', 3, nullptr},                                   // fewer than n: not found
    };
    for (const Case& c : cases) {
        const char* at = qnt_strchr_n(text, c.c, c.n);
        if (c.rest) {
            ASSERT_NE(at, nullptr) << c.n;
            EXPECT_STREQ(at, c.rest);
        } else {
            EXPECT_EQ(at, nullptr);
            EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_FOUND);
        }
    }
    EXPECT_EQ(qnt_strchr_n("a,b", ',', 3), nullptr);
}

TEST(QntStringTest, HeadersAndTheirValues)
{
    const std::string message = "Content-Length: 12\r\nX-Name :\t value here\r\n\r\nbody\r\n\r\nmore";
    const char* header = nullptr;
    const char* body = nullptr;
    int headerLength = 0, bodyLength = 0;
    ASSERT_EQ(
        qnt_split_header(message.data(), static_cast<int>(message.size()), &header, &headerLength, &body, &bodyLength),
        QNT_OK);
    EXPECT_EQ(std::string(header, headerLength), "Content-Length: 12\r\nX-Name :\t value here");
    EXPECT_EQ(std::string(body, bodyLength), "body\r\n\r\nmore");

    struct Case
    {
        const char* text;
        int header; // -1: no separator
        const char* body;
    } splits[] = {
        {"a\n\nb", 1, "b"},     // LF LF
        {"a\r\n\r\nb", 1, "b"}, // CR LF CR LF
        {"a\n\r\n\nb", 3, "b"}, // the first of the two that comes first
        {"a\r\nb\r\n", -1, ""}, // a single line end is no separator
        {"a\n", -1, ""},        // the separator must lie within the length
    };
    for (const Case& c : splits) {
        int length = static_cast<int>(std::strlen(c.text));
        const char* h = nullptr;
        const char* b = nullptr;
        int hl = -1, bl = -1;
        int result = qnt_split_header(c.text, length, &h, &hl, &b, &bl);
        if (c.header < 0) {
            EXPECT_EQ(result, QNT_E_BAD_STRING) << c.text;
            EXPECT_EQ(h, nullptr) << "the outputs are left alone";
            continue;
        }
        EXPECT_EQ(result, QNT_OK);
        EXPECT_EQ(hl, c.header);
        EXPECT_EQ(std::string(b, bl), c.body);
    }

    struct Value
    {
        const char* name;
        int size;
        const char* value;
    } values[] = {
        {"content-length", 32, "12"}, // the name without regard to case
        {"X-Name", 32, "value here"}, // blanks, colons and tabs after the name are skipped
        {"X-Name", 6, "value"},       // cut to the output
        {"Missing", 32, ""},          // absent: empty
    };
    for (const Value& v : values) {
        Guarded out(v.size);
        EXPECT_EQ(qnt_get_header_value(header, headerLength, v.name, out.Out(), out.Size()),
                  static_cast<int>(std::strlen(v.value)));
        EXPECT_EQ(out.Text(), v.value) << v.name;
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(QntStringTest, BoundedCopies)
{
    // qnt_strlcpy: 1 when the text was cut.
    Guarded a(4);
    EXPECT_EQ(qnt_strlcpy(a.Out(), a.Size(), "abc"), 0);
    EXPECT_EQ(a.Text(), "abc");
    EXPECT_EQ(qnt_strlcpy(a.Out(), a.Size(), "abcd"), 1);
    EXPECT_EQ(a.Text(), "abc");
    EXPECT_TRUE(a.GuardIntact());
    EXPECT_EQ(qnt_strlcpy(a.Out(), 0, "x"), QNT_E_INVALID_ARGUMENT);

    // qnt_copy_until: up to the character, the copied count + 1.
    Guarded b(8);
    EXPECT_EQ(qnt_copy_until(b.Out(), "key=value", '=', b.Size()), 4);
    EXPECT_EQ(b.Text(), "key");
    EXPECT_EQ(qnt_copy_until(b.Out(), "a-long-word", '=', b.Size()), 8);
    EXPECT_EQ(b.Text(), "a-long-");
    EXPECT_TRUE(b.GuardIntact());

    // qnt_memcpy_terminated: terminated at the length, or at size - 1 when the data fills it.
    Guarded c(6);
    EXPECT_EQ(qnt_memcpy_terminated(c.Out(), c.Size(), "abc", 3), 3);
    EXPECT_EQ(c.Text(), "abc");
    EXPECT_EQ(qnt_memcpy_terminated(c.Out(), c.Size(), "abcdefgh", 8), 5);
    EXPECT_EQ(c.Text(), "abcde");
    EXPECT_TRUE(c.GuardIntact());

    // qnt_copy_bounded: stops at a NUL inside the length.
    Guarded d(8);
    EXPECT_EQ(qnt_copy_bounded(d.Out(), d.Size(), "ab\0cd", 5), 2);
    EXPECT_EQ(d.Text(), "ab");
    EXPECT_EQ(qnt_copy_bounded(d.Out(), d.Size(), "abcdefghij", 10), 7);
    EXPECT_TRUE(d.GuardIntact());

    // qnt_strcat_checked: appends only when all of it fits, and says how much is used.
    char e[8] = "ab";
    EXPECT_EQ(qnt_strcat_checked(e, sizeof(e), "cde"), 6);
    EXPECT_STREQ(e, "abcde");
    EXPECT_EQ(qnt_strcat_checked(e, sizeof(e), "fgh"), QNT_E_FULL);
    EXPECT_STREQ(e, "abcde");
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(qnt_strcat_checked(unterminated, sizeof(unterminated), ""), QNT_E_FULL);
}

TEST(QntStringTest, SmallTextHelpers)
{
    struct Chomp
    {
        const char* text;
        const char* chomped;
    } chomps[] = {
        {"line\r\n", "line"}, {"line\n", "line"}, {"line\n\n", "line\n"}, {"line\r", "line\r"}, {"", ""},
    };
    for (const Chomp& c : chomps) {
        std::string text = c.text;
        EXPECT_EQ(qnt_chomp(text.data()), static_cast<int>(std::strlen(c.chomped)));
        EXPECT_STREQ(text.c_str(), c.chomped);
    }

    EXPECT_EQ(qnt_strnlen("abc", 8), 3);
    EXPECT_EQ(qnt_strnlen("abc", 3), -1) << "the NUL lies beyond n";

    EXPECT_EQ(qnt_strncasecmp("HeLLo world", "hello", 5), 0);
    EXPECT_EQ(qnt_strncasecmp("help", "hello", 4), 1);
    EXPECT_EQ(qnt_strncasecmp("he", "he", 3), 1) << "a ends before n characters";

    EXPECT_EQ(qnt_compare_tail("example.com", "com"), 0);
    EXPECT_EQ(qnt_compare_tail("com", "www.example.com"), 0);
    EXPECT_GT(qnt_compare_tail("a.org", "net"), 0) << "\"org\" against \"net\"";
    EXPECT_LT(qnt_compare_tail("net", "a.org"), 0);

    EXPECT_TRUE(qnt_is_hex_digit('F') && qnt_is_hex_digit('a') && qnt_is_hex_digit('9'));
    EXPECT_FALSE(qnt_is_hex_digit('g'));
    EXPECT_TRUE(qnt_is_alnum_lower('z') && qnt_is_alnum_lower('0'));
    EXPECT_FALSE(qnt_is_alnum_lower('A'));
    EXPECT_EQ(qnt_tolower('Q'), 'q');
    EXPECT_EQ(qnt_tolower(0xC4), 0xC4) << "ASCII only";
}

TEST(QntStringTest, EscapesRoundTrip)
{
    struct Case
    {
        std::string data;
        std::string escaped;
    } cases[] = {
        {std::string("\0'", 2), "\\0\\'"}, // NUL and a single quote
        {"a\nb\rc\x1a"
         "d",
         "a\\nb\\rc\\Zd"},    // the control characters
        {"\"\\", "\\\"\\\\"}, // double quote and backslash
        {"plain", "plain"},   // nothing to escape
    };
    for (const Case& c : cases) {
        int length = static_cast<int>(c.data.size());
        Guarded out(2 * length + 1);
        EXPECT_EQ(qnt_escape_string(out.Out(), out.Size(), c.data.data(), length), static_cast<int>(c.escaped.size()));
        EXPECT_EQ(out.Text(), c.escaped);
        EXPECT_TRUE(out.GuardIntact());

        std::vector<char> back(c.data.size() + 1);
        EXPECT_EQ(qnt_unescape_string(back.data(), static_cast<int>(back.size()), c.escaped.c_str()), length);
        EXPECT_EQ(std::string(back.data(), c.data.size()), c.data);
    }
    // Escaping needs room for the worst case, whatever the data.
    char out[8];
    EXPECT_EQ(qnt_escape_string(out, 8, "abcd", 4), QNT_E_TOO_SHORT);
    // Unescaping stops when the output is full.
    Guarded small(4);
    EXPECT_EQ(qnt_unescape_string(small.Out(), small.Size(), "ab\\ncd"), QNT_E_FULL);
    EXPECT_EQ(small.Text(), "ab\n");
    EXPECT_TRUE(small.GuardIntact());
    // Another escaped character stands for itself; a lone backslash at the end too.
    char any[8];
    EXPECT_EQ(qnt_unescape_string(any, sizeof(any), "\\q\\"), 2);
    EXPECT_STREQ(any, "q\\");
}

} // namespace qnt_string_test_cases
