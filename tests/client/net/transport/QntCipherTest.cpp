#include "client/net/transport/qnt_cipher.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_hex.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace qnt_cipher_test_cases {

using namespace qnt_test;

std::string Noise(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::string Le32Bytes(uint32_t value)
{
    return Bytes({static_cast<int>(value) & 255, static_cast<int>(value >> 8) & 255,
                  static_cast<int>(value >> 16) & 255, static_cast<int>(value >> 24) & 255});
}

// A connection record outside "conn" with its four queues, for driving one codec directly.
class CodecConn
{
public:
    CodecConn(int cipher, int rbuf, int wbuf, int compression = 0)
    {
        conn->cipher = cipher;
        conn->keylen = cipher == 2 ? 16 : 8;
        conn->compression = compression;
        conn->socket = -1;
        for (int i = 0; i < QNT_CONN_KEY_SIZE; ++i)
            conn->encoder_key[i] = conn->decoder_key[i] = static_cast<unsigned char>(0x31 + i * 7);
        const int sizes[4] = {rbuf, wbuf, rbuf + 16, wbuf + 16};
        qnt_sbuf* queues[4] = {&conn->rbuf, &conn->wbuf, &conn->erbuf, &conn->ewbuf};
        for (int i = 0; i < 4; ++i) {
            m_arrays[i] = init_array(sizes[i], 1, "codec");
            qnt_sbuf_init(queues[i], m_arrays[i]);
        }
    }
    ~CodecConn()
    {
        qnt_sbuf* queues[4] = {&conn->rbuf, &conn->wbuf, &conn->erbuf, &conn->ewbuf};
        for (int i = 0; i < 4; ++i) {
            qnt_sbuf_free(queues[i]);
            qnt_end_array(m_arrays[i]);
        }
    }
    CodecConn(const CodecConn&) = delete;
    CodecConn& operator=(const CodecConn&) = delete;

    static std::string Unread(const qnt_sbuf* queue)
    {
        char* data = nullptr;
        int length = 0;
        qnt_sbuf_peek(queue, &data, &length);
        return std::string(data ? data : "", static_cast<size_t>(length));
    }
    static void Put(qnt_sbuf* queue, const std::string& bytes)
    {
        ASSERT_EQ(qnt_sbuf_push(queue, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }
    std::string TakeWire()
    {
        std::string wire = Unread(&conn->ewbuf);
        qnt_sbuf_shrink(&conn->ewbuf, nullptr, static_cast<int>(wire.size()));
        return wire;
    }

    std::unique_ptr<conn_t> conn = std::make_unique<conn_t>();

private:
    int m_arrays[4] = {-1, -1, -1, -1};
};

struct Codec
{
    qnt_codec_fn encode;
    qnt_codec_fn decode;
    int cipher;
    int block;
};

const Codec kBlowfish = {qnt_encode_blowfish, qnt_decode_blowfish, 1, 8};
const Codec kRijndael = {qnt_encode_rijndael, qnt_decode_rijndael, 2, 16};
const Codec kPlain = {qnt_encode_plain, qnt_decode_plain, 0, 0};

uint32_t BeAt(const std::string& bytes, size_t at)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

class QntCipherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        ASSERT_EQ(qnt_compress_init(819200), 1);
    }

    // The units one encoder call makes of the plain bytes, taken off EW.
    static std::string Encode(const Codec& codec, const std::string& plain, int compression = 0)
    {
        CodecConn sender(codec.cipher, 70000, 70000, compression);
        CodecConn::Put(&sender.conn->wbuf, plain);
        EXPECT_GE(codec.encode(sender.conn.get()), 0);
        return sender.TakeWire();
    }

    // What a decoder with the same key makes of the wire bytes: its results, R and what is left.
    struct Decoded
    {
        int result;
        std::string plain;
        size_t left;
    };
    static Decoded Decode(const Codec& codec, const std::string& wire, int compression = 0, int rbuf = 70000)
    {
        CodecConn receiver(codec.cipher, rbuf, 70000, compression);
        CodecConn::Put(&receiver.conn->erbuf, wire);
        Decoded decoded{0, "", 0};
        for (int i = 0; i < 8 && decoded.result >= 0 && qnt_sbuf_len(&receiver.conn->erbuf) > 0; ++i) {
            int result = codec.decode(receiver.conn.get());
            if (result <= 0) {
                decoded.result = result;
                break;
            }
        }
        decoded.plain = CodecConn::Unread(&receiver.conn->rbuf);
        decoded.left = static_cast<size_t>(qnt_sbuf_len(&receiver.conn->erbuf));
        return decoded;
    }

    QntTransport m_transport;
    QntLogLines m_log;
};

TEST_F(QntCipherTest, BlowfishUnitsPadToAWholeBlockMore)
{
    struct Case
    {
        size_t plain;
        uint32_t enciphered; // L
        size_t carried;      // P
    };
    const Case cases[] = {
        {8, 16, 8},            // a multiple of the block gets a whole block of zeros
        {5, 8, 5},             // three zero bytes of padding
        {1, 8, 1},             // the smallest unit
        {32712, 32720, 32712}, // the most one unit carries
        {40000, 32720, 32712}, // the rest waits for the next unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        std::string plain = Noise(c.plain, static_cast<unsigned>(c.plain));
        std::string wire = Encode(kBlowfish, plain);
        ASSERT_EQ(wire.size(), 8 + c.enciphered);
        EXPECT_EQ(BeAt(wire, 0), c.enciphered);
        EXPECT_EQ(BeAt(wire, 4), c.carried);
        // Deciphered by hand, block by block: the plain bytes, then zeros.
        qnt_blowfish_state state;
        CodecConn keyed(1, 16, 16);
        ASSERT_EQ(qnt_blowfish_init(&state, keyed.conn->encoder_key, 8), QNT_OK);
        std::string body = wire.substr(8);
        for (size_t at = 0; at < body.size(); at += 8) {
            uint32_t left;
            uint32_t right;
            std::memcpy(&left, body.data() + at, 4);
            std::memcpy(&right, body.data() + at + 4, 4);
            qnt_blowfish_decrypt(&state, &left, &right);
            std::memcpy(body.data() + at, &left, 4);
            std::memcpy(body.data() + at + 4, &right, 4);
        }
        EXPECT_EQ(body.substr(0, c.carried), plain.substr(0, c.carried));
        EXPECT_EQ(body.substr(c.carried), std::string(c.enciphered - c.carried, '\0'));
        Decoded decoded = Decode(kBlowfish, wire);
        EXPECT_EQ(decoded.plain, plain.substr(0, c.carried));
    }
}

TEST_F(QntCipherTest, BlowfishBlocksAreLittleEndianWords)
{
    // The bytes 01 00 00 00 02 00 00 00 are the words (1, 2).
    std::string wire = Encode(kBlowfish, Bytes({1, 0, 0, 0, 2, 0, 0, 0}));
    ASSERT_EQ(wire.size(), 24u);
    qnt_blowfish_state state;
    CodecConn keyed(1, 16, 16);
    ASSERT_EQ(qnt_blowfish_init(&state, keyed.conn->encoder_key, 8), QNT_OK);
    uint32_t left = 1;
    uint32_t right = 2;
    qnt_blowfish_encrypt(&state, &left, &right);
    EXPECT_EQ(wire.substr(8, 8), Le32Bytes(left) + Le32Bytes(right));
}

TEST_F(QntCipherTest, RijndaelKeysComeFromTheHexTextOfTheConnectionKey)
{
    CodecConn sender(2, 1024, 1024);
    sender.conn->keylen = 32;
    CodecConn::Put(&sender.conn->wbuf, "sixteen byte msg");
    ASSERT_GT(qnt_encode_rijndael(sender.conn.get()), 0);
    EXPECT_EQ(sender.conn->keylen, 16);
    std::string wire = sender.TakeWire();
    ASSERT_EQ(wire.size(), 8u + 32u);
    EXPECT_EQ(BeAt(wire, 0), 32u);
    EXPECT_EQ(BeAt(wire, 4), 16u);
    // Each hex digit of the key text becomes the digit of its low four bits.
    char hex[33];
    qnt_bytes_to_hex(sender.conn->encoder_key, 16, hex, sizeof(hex));
    std::string material;
    for (int i = 0; i < 32; ++i)
        material.push_back(qnt_hex_digit_of(hex[i]));
    qnt_rijndael_key key;
    qnt_rijndael_cipher cipher;
    ASSERT_EQ(qnt_rijndael_make_key(&key, QNT_RIJNDAEL_DIR_ENCRYPT, 128, material.c_str()), QNT_RIJNDAEL_OK);
    ASSERT_EQ(qnt_rijndael_cipher_init(&cipher, QNT_RIJNDAEL_MODE_ECB, nullptr), QNT_RIJNDAEL_OK);
    unsigned char expected[16];
    qnt_rijndael_block_encrypt(&cipher, &key, reinterpret_cast<const unsigned char*>("sixteen byte msg"), 128,
                               expected);
    EXPECT_EQ(wire.substr(8, 16), std::string(reinterpret_cast<char*>(expected), 16));
    EXPECT_NE(m_log.Take().find("Note:10013 init rijndael encoder on fd:"), std::string::npos);
    EXPECT_EQ(Decode(kRijndael, wire).plain, "sixteen byte msg");
}

TEST_F(QntCipherTest, DecodersRefuseUnitsThatLieAboutTheirLengths)
{
    struct Case
    {
        const char* what;
        const Codec* codec;
        uint32_t enciphered;
        uint32_t carried;
        size_t body; // bytes of the unit that arrive
        int result;
        int rbuf;
    };
    const Case cases[] = {
        {"Blowfish: L with its top bit set", &kBlowfish, 0x80000008u, 8, 8, QNT_E_PROTOCOL_ARGUMENT, 70000},
        {"Blowfish: L above 32760", &kBlowfish, 32768, 8, 8, QNT_E_FULL, 70000},
        {"Blowfish: L not a multiple of 8", &kBlowfish, 12, 8, 12, QNT_E_ODD_LENGTH, 70000},
        {"Blowfish: P above L", &kBlowfish, 8, 9, 8, QNT_E_DATA_TOO_LONG, 70000},
        {"Blowfish: a unit that ER can never hold", &kBlowfish, 32752, 8, 0, QNT_E_FULL, 1024},
        {"Blowfish: a unit still arriving waits", &kBlowfish, 16, 8, 15, 0, 70000},
        {"Rijndael: L above 8184", &kRijndael, 8192, 16, 16, QNT_E_FULL, 70000},
        {"Rijndael: L not a multiple of 16", &kRijndael, 24, 8, 24, QNT_E_ODD_LENGTH, 70000},
        {"Rijndael: P above L", &kRijndael, 16, 17, 16, QNT_E_DATA_TOO_LONG, 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string wire = U32(c.enciphered) + U32(c.carried) + std::string(c.body, 'e');
        Decoded decoded = Decode(*c.codec, wire, 0, c.rbuf);
        EXPECT_EQ(decoded.result, c.result);
        EXPECT_EQ(decoded.plain, "");
        if (c.result == 0) {
            EXPECT_EQ(decoded.left, wire.size());
        }
    }
}

TEST_F(QntCipherTest, ContainersInsideUnitsMustBeWhatTheUnitCarries)
{
    const std::string raw = std::string(3000, 'c') + "end";
    int length = 0;
    const char* made = qnt_compress(raw.data(), static_cast<int>(raw.size()), &length);
    ASSERT_NE(made, nullptr);
    ASSERT_GT(length, 0);
    const std::string honest(made, static_cast<size_t>(length));
    auto with_raw = [&](uint32_t value) {
        std::string container = honest;
        container.replace(4, 4, Le32Bytes(value));
        return container;
    };
    auto with_body = [&](uint32_t value) {
        std::string container = honest;
        container.replace(8, 4, Le32Bytes(value));
        return container;
    };
    struct Case
    {
        const char* what;
        std::string carried; // the plain bytes of the unit
        int rbuf;
        int result; // of the decoder call that meets the unit
    };
    const Case cases[] = {
        {"an honest container", honest, 70000, static_cast<int>(raw.size())},
        {"fewer bytes than a header", honest.substr(0, 15), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a body length beyond the unit", with_body(static_cast<uint32_t>(length)), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a body length short of the unit", with_body(static_cast<uint32_t>(length - 17)), 70000,
         QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length above the work size", with_raw(819201), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length beyond the free room of R", honest, 3000, QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length the stream does not fill", with_raw(static_cast<uint32_t>(raw.size() + 1)), 70000,
         QNT_E_PROTOCOL_ARGUMENT},
        {"a stream longer than its raw length", with_raw(static_cast<uint32_t>(raw.size() - 1)), 70000,
         QNT_E_PROTOCOL_ARGUMENT},
        {"a stored body claiming 819199 raw bytes",
         std::string("gzip") + Le32Bytes(819199) + Le32Bytes(819199) + std::string("lv6\0", 4) + "tiny", 70000,
         QNT_E_PROTOCOL_ARGUMENT},
        {"a wrong magic", std::string("gzap") + honest.substr(4), 70000, QNT_E_PROTOCOL_ARGUMENT},
    };
    for (const Codec* codec : {&kBlowfish, &kRijndael}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (codec == &kBlowfish ? " (Blowfish)" : " (Rijndael)"));
            // Enciphered as they are, by an encoder without compression.
            std::string wire = Encode(*codec, c.carried);
            ASSERT_EQ(BeAt(wire, 4), c.carried.size());
            CodecConn receiver(codec->cipher, c.rbuf, 1024, 1);
            CodecConn::Put(&receiver.conn->erbuf, wire);
            EXPECT_EQ(codec->decode(receiver.conn.get()), c.result);
            if (c.result > 0) {
                EXPECT_EQ(CodecConn::Unread(&receiver.conn->rbuf), raw);
            } else {
                EXPECT_EQ(qnt_sbuf_len(&receiver.conn->rbuf), 0);
            }
        }
    }
}

TEST_F(QntCipherTest, ThePlainDecoderTiesContainersToItsBuffers)
{
    std::string raw(5000, 'p');
    int length = 0;
    const char* made = qnt_compress(raw.data(), static_cast<int>(raw.size()), &length);
    ASSERT_NE(made, nullptr);
    const std::string honest(made, static_cast<size_t>(length));
    auto header = [](uint32_t raw_length, uint32_t body_length) {
        return std::string("gzip") + Le32Bytes(raw_length) + Le32Bytes(body_length) + std::string("lv6\0", 4);
    };
    struct Case
    {
        const char* what;
        std::string wire;
        int rbuf;
        int filled; // bytes already in R
        int result;
    };
    const Case cases[] = {
        {"an honest container", honest, 8192, 0, 5000},
        {"a header still arriving waits", honest.substr(0, 10), 8192, 0, 0},
        {"a body still arriving waits", honest.substr(0, honest.size() - 1), 8192, 0, 0},
        {"R without room for it yet waits", honest, 8192, 4000, 0},
        {"a raw length R can never hold", honest, 4096, 0, QNT_E_PROTOCOL_ARGUMENT},
        {"a body ER can never hold", header(100, 8192 + 1) + "x", 8192, 0, QNT_E_PROTOCOL_ARGUMENT},
        {"a body length that wraps with the header", header(100, 0xfffffff8u) + "x", 8192, 0, QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length of 0", header(0, 4) + "abcd", 8192, 0, QNT_E_PROTOCOL_ARGUMENT},
        {"a stored body that is not the raw length", header(5, 4) + "abcd", 8192, 0, QNT_E_PROTOCOL_ARGUMENT},
        {"a wrong magic", std::string("gzap") + honest.substr(4), 8192, 0, QNT_E_PROTOCOL_ARGUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodecConn receiver(0, c.rbuf, 1024, 1);
        CodecConn::Put(&receiver.conn->rbuf, std::string(static_cast<size_t>(c.filled), 'f'));
        CodecConn::Put(&receiver.conn->erbuf, c.wire);
        EXPECT_EQ(qnt_decode_plain(receiver.conn.get()), c.result);
        if (c.result <= 0) {
            EXPECT_EQ(qnt_sbuf_len(&receiver.conn->erbuf), static_cast<int>(c.wire.size()));
        }
    }
}

TEST_F(QntCipherTest, AFullSendBufferAlwaysMakesAUnitThatFitsTheRawSendBuffer)
{
    struct Case
    {
        const char* what;
        const Codec* codec;
        int compression;
    };
    const Case cases[] = {
        {"Blowfish with compression", &kBlowfish, 1},
        {"Blowfish", &kBlowfish, 0},
        {"Rijndael", &kRijndael, 0},
        {"Rijndael with compression", &kRijndael, 1},
        {"plain with compression", &kPlain, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client's send buffer: 4096 plain bytes, 4112 raw.
        CodecConn sender(c.codec->cipher, 819200, 4096, c.compression);
        CodecConn receiver(c.codec->cipher, 819200, 4096, c.compression);
        std::string plain = Noise(4096, 77);
        CodecConn::Put(&sender.conn->wbuf, plain);
        for (int unit = 0; unit < 4 && qnt_sbuf_len(&sender.conn->wbuf) > 0; ++unit) {
            ASSERT_GT(c.codec->encode(sender.conn.get()), 0) << unit;
            std::string wire = sender.TakeWire();
            EXPECT_LE(wire.size(), 4112u);
            CodecConn::Put(&receiver.conn->erbuf, wire);
            ASSERT_GT(c.codec->decode(receiver.conn.get()), 0) << unit;
        }
        EXPECT_EQ(qnt_sbuf_len(&sender.conn->wbuf), 0);
        EXPECT_EQ(CodecConn::Unread(&receiver.conn->rbuf), plain);
    }
}

TEST_F(QntCipherTest, ContextsTalkThroughEveryCodec)
{
    struct Case
    {
        const char* what;
        int cipher;
        int keylen;
        int client_compress;
        int server_compress;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0},
        {"plain with compression", 0, 0, 819200, 8192},
        {"Blowfish with the client's key length", 1, 8, 0, 0},
        {"Blowfish with compression", 1, 8, 819200, 8192},
        {"Rijndael", 2, 16, 0, 0},
        {"Rijndael with a 32-byte key and compression", 2, 32, 8192, 8192},
    };
    const std::string incompressible = Noise(4094, 5);
    const std::string big = Noise(65535, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QntEvents events;
        QntPair pair;
        QntPair::Options options;
        options.cipher = c.cipher;
        options.keylen = c.keylen;
        options.client_compress = c.client_compress;
        options.server_compress = c.server_compress;
        options.server_wbuf = 70000;
        ASSERT_TRUE(pair.Open(options));
        ASSERT_TRUE(pair.WaitReady());
        // From the client: small records, then one that fills its 4096-byte send buffer.
        ASSERT_EQ(qnt_conn_write_record(pair.client_conn, "", 0), 2);
        ASSERT_EQ(qnt_conn_write_record(pair.client_conn, "hello", 5), 7);
        ASSERT_TRUE(PumpUntil([&] { return events.records.size() == 2; }));
        ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(pair.client_conn) == 4096; }));
        ASSERT_EQ(qnt_conn_write_record(pair.client_conn, incompressible.data(), 4094), 4096);
        // From the server: the largest record.
        ASSERT_EQ(qnt_conn_write_record(pair.ServerConn(), big.data(), 65535), 65537);
        ASSERT_TRUE(PumpUntil([&] { return events.records.size() == 4; }));
        EXPECT_EQ(events.records[0].payload, "");
        EXPECT_EQ(events.records[1].payload, "hello");
        bool client_first = events.records[2].payload.size() == 4094;
        EXPECT_EQ(events.records[client_first ? 2 : 3].payload, incompressible);
        EXPECT_EQ(events.records[client_first ? 3 : 2].payload, big);
        EXPECT_TRUE(events.close_reasons.empty());
        qnt_tcpcontext_cleanup(pair.client);
        ASSERT_TRUE(PumpUntil([&] { return events.close_reasons.size() == 2; }));
        qnt_tcpcontext_cleanup(pair.server);
        qnt_compress_end();
    }
}

} // namespace qnt_cipher_test_cases
