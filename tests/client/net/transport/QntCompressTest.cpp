#include "client/net/transport/qnt_compress.h"

#include "tests/client/net/transport/QntTransportPeers.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qnt_compress_test_cases {

using namespace qnt_test;

std::string Le32(uint32_t value)
{
    return Bytes({static_cast<int>(value) & 255, static_cast<int>(value >> 8) & 255,
                  static_cast<int>(value >> 16) & 255, static_cast<int>(value >> 24) & 255});
}

std::string Container(uint32_t raw, uint32_t body_length, const std::string& body, const char* magic1 = "gzip")
{
    return std::string(magic1, 4) + Le32(raw) + Le32(body_length) + std::string("lv6\0", 4) + body;
}

std::string Deflated(const std::string& raw)
{
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(length);
    return out;
}

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

class QntCompressTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }

    // Compresses and checks that the container gives the bytes back.
    static std::string RoundTrip(const std::string& raw, int* reported)
    {
        const char* container = qnt_compress(raw.data(), static_cast<int>(raw.size()), reported);
        if (!container)
            return "<no container>";
        int length = *reported ? *reported : static_cast<int>(raw.size()) + QNT_COMPRESS_HEADER;
        std::string copy(container, static_cast<size_t>(length));
        int produced = 0;
        const char* bytes = qnt_decompress(copy.data(), length, &produced);
        return bytes ? std::string(bytes, static_cast<size_t>(produced)) : "<no bytes>";
    }

    QntTransport m_transport;
};

TEST_F(QntCompressTest, TheFirstStartFixesTheClampedWorkSize)
{
    struct Case
    {
        int asked;
        int work_size;
    };
    const Case cases[] = {
        {1000, 2048},         // raised to the smallest work size
        {819200, 819200},     // the client's
        {20000000, 16777216}, // cut to the largest
    };
    for (const Case& c : cases) {
        qnt_compress_end();
        EXPECT_EQ(qnt_compress_work_size(), 0);
        ASSERT_EQ(qnt_compress_init(c.asked), 1);
        EXPECT_EQ(qnt_compress_work_size(), c.work_size);
        // A second start keeps the first size.
        EXPECT_EQ(qnt_compress_init(8192), 1);
        EXPECT_EQ(qnt_compress_work_size(), c.work_size);
    }
    qnt_compress_end();
    int length = 0;
    EXPECT_EQ(qnt_compress("abc", 3, &length), nullptr);
    EXPECT_EQ(qnt_decompress(Container(3, 3, "abc").data(), 19, &length), nullptr);
}

TEST_F(QntCompressTest, ContainersCompressOrStoreAndGiveTheBytesBack)
{
    ASSERT_EQ(qnt_compress_init(8192), 1);
    struct Case
    {
        const char* what;
        std::string raw;
        bool stored;
    };
    const Case cases[] = {
        {"zeros shrink", std::string(8192, '\0'), false},
        {"text shrinks", std::string(2000, 'a') + std::string(2000, 'b'), false},
        {"random bytes are stored", RandomBytes(100, 1), true},
        {"one byte is stored", "x", true},
        {"a full work size of random bytes is stored", RandomBytes(8192, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int reported = -1;
        EXPECT_EQ(RoundTrip(c.raw, &reported), c.raw);
        const char* container = qnt_compress(c.raw.data(), static_cast<int>(c.raw.size()), &reported);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(qnt_compress_raw_length(container), c.raw.size());
        if (c.stored) {
            EXPECT_EQ(reported, 0);
            EXPECT_EQ(qnt_compress_body_length(container), c.raw.size());
            EXPECT_EQ(std::string(container + 16, c.raw.size()), c.raw);
        } else {
            EXPECT_GT(reported, QNT_COMPRESS_HEADER);
            EXPECT_LT(reported, static_cast<int>(c.raw.size()) / 4);
            EXPECT_EQ(qnt_compress_body_length(container), static_cast<unsigned>(reported - QNT_COMPRESS_HEADER));
        }
    }
    // 100 random bytes make a stored container of 116 bytes.
    std::string hundred = RandomBytes(100, 3);
    int reported = -1;
    ASSERT_NE(qnt_compress(hundred.data(), 100, &reported), nullptr);
    EXPECT_EQ(reported, 0);
    // More than the work size cannot be a container.
    std::string too_many(8193, 'z');
    EXPECT_EQ(qnt_compress(too_many.data(), 8193, &reported), nullptr);
    EXPECT_EQ(qnt_compress(too_many.data(), 0, &reported), nullptr);
}

TEST_F(QntCompressTest, AContainerMustBeExactlyWhatItClaims)
{
    ASSERT_EQ(qnt_compress_init(8192), 1);
    const std::string raw = std::string(3000, 'r') + "tail";
    const std::string body = Deflated(raw);
    const uint32_t n = static_cast<uint32_t>(raw.size());
    const uint32_t b = static_cast<uint32_t>(body.size());
    struct Case
    {
        const char* what;
        std::string container;
        int carried; // -1: the container's own length
        bool accepted;
    };
    const Case cases[] = {
        {"an honest container", Container(n, b, body), -1, true},
        {"stored bytes of the claimed length", Container(4, 4, "abcd"), -1, true},
        {"a raw length of exactly the work size", Container(8192, 8192, std::string(8192, 's')), -1, true},
        {"the first magic is wrong", Container(n, b, body, "gzap"), -1, false},
        {"the second magic is wrong", Container(n, b, body).replace(12, 1, "L"), -1, false},
        {"a body length beyond what is carried", Container(n, b + 1, body), -1, false},
        {"a body length short of what is carried", Container(n, b - 1, body), -1, false},
        {"carried bytes beyond the body", Container(n, b, body + "x"), -1, false},
        {"a raw length of 0", Container(0, 0, ""), -1, false},
        {"a raw length above the work size", Container(8193, 4, "abcd"), -1, false},
        {"inflate gives more than the raw length", Container(n - 1, b, body), -1, false},
        {"inflate gives less than the raw length", Container(n + 1, b, body), -1, false},
        {"stored bytes are taken only when the lengths are equal", Container(5, 4, "abcd"), -1, false},
        {"a body longer than the raw length is no stored body", Container(3, 4, "abcd"), -1, false},
        {"a truncated stream", Container(n, b - 4, body.substr(0, b - 4)), -1, false},
        {"fewer bytes than a header", Container(n, b, body), 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int carried = c.carried < 0 ? static_cast<int>(c.container.size()) : c.carried;
        int produced = -1;
        const char* bytes = qnt_decompress(c.container.data(), carried, &produced);
        EXPECT_EQ(bytes != nullptr, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(produced, 0);
        }
    }
    EXPECT_EQ(qnt_compress_raw_length(Container(n, b, body, "gzap").data()), 0u);
    EXPECT_EQ(qnt_compress_body_length(Container(n, b, body, "gzap").data()), 0u);
}

TEST_F(QntCompressTest, TheStepSizesAreKeptUntilReset)
{
    qnt_set_compress_stat(10, 26);
    qnt_set_decompress_stat(30, 12);
    int a = 0;
    int b = 0;
    qnt_get_compress_stat(&a, &b);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 26);
    qnt_get_decompress_stat(&a, &b);
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 12);
    qnt_reset_compress_stat();
    qnt_get_compress_stat(&a, &b);
    EXPECT_EQ(a + b, 0);
    qnt_get_decompress_stat(&a, &b);
    EXPECT_EQ(a + b, 0);
}

} // namespace qnt_compress_test_cases
