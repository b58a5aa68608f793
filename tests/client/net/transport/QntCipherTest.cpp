/*
 * Runs plain bytes through the transport's encoders and decoders and checks the units they
 * produce, refuse or leave waiting. Codec tests put bytes in W (wbuf), let an encoder move them as
 * a unit to EW (ewbuf), carry that unit by hand into another connection's ER (erbuf), and decode
 * it into R (rbuf). This works because the hand-made connections share one key pattern for both
 * directions. A unit is two big-endian lengths, L enciphered and P carried, then L bytes of body.
 * Two further tests send records between real contexts. Compression is set up before each test,
 * since compressed cases depend on it.
 */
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

// Gives the same bytes for a seed on each run, because the output of mt19937 is fixed by the
// standard. The cast keeps the low eight bits of each number. The tests rely on such bytes not
// compressing.
std::string Noise(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Writes the low byte first by shifting, so the result does not depend on the host's byte order:
// 819201 (0x000c8001) becomes 01 80 0c 00. Container fields use this order, while the unit lengths
// around them are big-endian.
std::string Le32Bytes(uint32_t value)
{
    return Bytes({static_cast<int>(value) & 255, static_cast<int>(value >> 8) & 255,
                  static_cast<int>(value >> 16) & 255, static_cast<int>(value >> 24) & 255});
}

// A connection record outside "conn" with its four queues, for driving one codec directly.
class CodecConn
{
public:
    // A cipher of 2 gets a 16-byte key length and any other value gets 8, the plain codec
    // included. A test that needs another key length sets it before the first codec call.
    CodecConn(int cipher, int rbuf, int wbuf, int compression = 0)
    {
        conn->cipher = cipher;
        conn->keylen = cipher == 2 ? 16 : 8;
        conn->compression = compression;
        conn->socket = -1;
        // Both directions get the same key, so what one CodecConn encodes another can decode
        // without any key exchange.
        for (int i = 0; i < QNT_CONN_KEY_SIZE; ++i)
            conn->encoder_key[i] = conn->decoder_key[i] = static_cast<unsigned char>(0x31 + i * 7);
        // The raw queues get 16 bytes more than the plain ones, so 4096 plain gives 4112 raw. The
        // sizes must stay in the order of the queue list below, because the two are paired by
        // index.
        const int sizes[4] = {rbuf, wbuf, rbuf + 16, wbuf + 16};
        qnt_sbuf* queues[4] = {&conn->rbuf, &conn->wbuf, &conn->erbuf, &conn->ewbuf};
        for (int i = 0; i < 4; ++i) {
            m_arrays[i] = init_array(sizes[i], 1, "codec");
            qnt_sbuf_init(queues[i], m_arrays[i]);
        }
    }
    // Each queue is freed before the array it was set up from is ended. The list repeats the
    // constructor's order so that index i names the same pair. The record itself is still alive
    // here, as members are destroyed after this body.
    ~CodecConn()
    {
        qnt_sbuf* queues[4] = {&conn->rbuf, &conn->wbuf, &conn->erbuf, &conn->ewbuf};
        for (int i = 0; i < 4; ++i) {
            qnt_sbuf_free(queues[i]);
            qnt_end_array(m_arrays[i]);
        }
    }
    // A copy would end the same four arrays a second time.
    CodecConn(const CodecConn&) = delete;
    CodecConn& operator=(const CodecConn&) = delete;

    // Copies the queued bytes without consuming them, so a test can look at a queue and still
    // decode or measure it afterwards. A null pointer from the peek is replaced by an empty
    // string, since std::string must not be built from null.
    static std::string Unread(const qnt_sbuf* queue)
    {
        char* data = nullptr;
        int length = 0;
        qnt_sbuf_peek(queue, &data, &length);
        return std::string(data ? data : "", static_cast<size_t>(length));
    }
    // A short push counts as a failure, so a test never goes on quietly with half its input. The
    // ASSERT only leaves this function: the caller keeps running with the failure recorded.
    static void Put(qnt_sbuf* queue, const std::string& bytes)
    {
        ASSERT_EQ(qnt_sbuf_push(queue, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }
    // The bytes are copied before the queue is shrunk by exactly that many. EW is then empty, and
    // the next encoder call has the whole raw buffer again.
    std::string TakeWire()
    {
        std::string wire = Unread(&conn->ewbuf);
        qnt_sbuf_shrink(&conn->ewbuf, nullptr, static_cast<int>(wire.size()));
        return wire;
    }

    // Public because the tests set keys and key lengths and read the queues directly.
    std::unique_ptr<conn_t> conn = std::make_unique<conn_t>();

private:
    int m_arrays[4] = {-1, -1, -1, -1};
};

// The cipher number has to agree with the two functions, as CodecConn picks the key length from
// it.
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

// Reads four bytes, highest first: 00 00 7f d0 gives 32720. The step through uint8_t stops a char
// such as 0xd0 from being sign-extended over the higher bytes. The caller must make sure that at +
// 3 lies inside the string, because nothing here checks it.
uint32_t BeAt(const std::string& bytes, size_t at)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// Encode and Decode build a new connection on each call, so no queue or key state passes from one
// call to the next. A failed ASSERT in SetUp keeps the test body from running.
class QntCipherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        // 819200 is the work size. The container test below claims 819201 raw bytes to stand just
        // above it.
        ASSERT_EQ(qnt_compress_init(819200), 1);
    }

    // The units one encoder call makes of the plain bytes, taken off EW.
    static std::string Encode(const Codec& codec, const std::string& plain, int compression = 0)
    {
        // The queues are larger than the longest input used, 40000 bytes. Whatever the encoder
        // leaves in W is dropped with the sender, so the result covers one call and not
        // necessarily the whole input.
        CodecConn sender(codec.cipher, 70000, 70000, compression);
        CodecConn::Put(&sender.conn->wbuf, plain);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(codec.encode(sender.conn.get()), 0);
        return sender.TakeWire();
    }

    // What a decoder with the same key makes of the wire bytes: its results, R and what is left.
    struct Decoded
    {
        // Zero or a negative error. Zero covers both a wire that was fully decoded and a unit
        // still waiting for bytes, so a test that must tell them apart also looks at what is left.
        int result;
        std::string plain;
        size_t left;
    };
    // The rbuf size also sets the size of ER, which is 16 bytes larger. A small value therefore
    // limits which units can ever arrive as well as what R can hold.
    static Decoded Decode(const Codec& codec, const std::string& wire, int compression = 0, int rbuf = 70000)
    {
        CodecConn receiver(codec.cipher, rbuf, 70000, compression);
        CodecConn::Put(&receiver.conn->erbuf, wire);
        Decoded decoded{0, "", 0};
        // Positive results continue with the next unit and are not recorded. Zero or an error ends
        // the loop at once, and the bound of 8 ends it even if a decoder reports progress without
        // emptying ER.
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

// L is the next multiple of 8 strictly above P: 5 gives 8, 8 gives 16, and 32712 gives 32720. The
// body is deciphered here with the bare block cipher, so an encoder and decoder that were wrong in
// the same way would still fail.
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
        // The 8 extra bytes are the two lengths. This must be fatal: the reads of L and P and the
        // block loop below depend on the size being right.
        ASSERT_EQ(wire.size(), 8 + c.enciphered);
        EXPECT_EQ(BeAt(wire, 0), c.enciphered);
        EXPECT_EQ(BeAt(wire, 4), c.carried);
        // Deciphered by hand, block by block: the plain bytes, then zeros.
        qnt_blowfish_state state;
        // Needed only for its key, which is the one Encode used. Its queues stay empty, so 16
        // bytes are enough.
        CodecConn keyed(1, 16, 16);
        ASSERT_EQ(qnt_blowfish_init(&state, keyed.conn->encoder_key, 8), QNT_OK);
        std::string body = wire.substr(8);
        for (size_t at = 0; at < body.size(); at += 8) {
            uint32_t left;
            uint32_t right;
            // memcpy loads the words in the host's byte order, which equals the wire order on a
            // little-endian host. It also avoids reading through a misaligned pointer.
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
    // 8 bytes of lengths, the one plain block, and the block of zeros that follows a full block.
    ASSERT_EQ(wire.size(), 24u);
    qnt_blowfish_state state;
    CodecConn keyed(1, 16, 16);
    ASSERT_EQ(qnt_blowfish_init(&state, keyed.conn->encoder_key, 8), QNT_OK);
    uint32_t left = 1;
    uint32_t right = 2;
    qnt_blowfish_encrypt(&state, &left, &right);
    // Skips the two lengths and compares the first block only. Le32Bytes fixes the byte order
    // here, so this check holds whatever order the host uses.
    EXPECT_EQ(wire.substr(8, 8), Le32Bytes(left) + Le32Bytes(right));
}

TEST_F(QntCipherTest, RijndaelKeysComeFromTheHexTextOfTheConnectionKey)
{
    // The connection key is the FIPS-197 example key 00 01 ... 0f. Its hex text
    // "000102030405060708090a0b0c0d0e0f" with each character replaced by the digit of its low
    // four bits is "00010203040506070809010203040506": the cipher key. The expected blocks were
    // enciphered from it by another AES implementation (and it gives the FIPS-197 answer
    // 69c4e0d8... for the example key itself).
    const std::string plain =
        Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
    const std::string enciphered_plain =
        Bytes({0x8d, 0xcd, 0xa5, 0xbf, 0x1d, 0x3a, 0x3e, 0x05, 0x30, 0x58, 0x9f, 0x72, 0x3c, 0x52, 0xf6, 0x50});
    const std::string enciphered_zeros =
        Bytes({0x6d, 0xa8, 0x90, 0x01, 0xc5, 0xd6, 0xe7, 0x78, 0x54, 0x48, 0x91, 0x76, 0x44, 0xc4, 0xc1, 0x95});
    CodecConn sender(2, 1024, 1024);
    // The encoder has to turn this 32 into 16 on its first call, as checked below. Only 16 key
    // bytes are replaced; any beyond them keep the constructor's pattern, and the fixed expected
    // blocks show that they do not count.
    sender.conn->keylen = 32;
    for (int i = 0; i < 16; ++i)
        sender.conn->encoder_key[i] = static_cast<unsigned char>(i);
    CodecConn::Put(&sender.conn->wbuf, plain);
    ASSERT_GT(qnt_encode_rijndael(sender.conn.get()), 0);
    EXPECT_EQ(sender.conn->keylen, 16);
    std::string wire = sender.TakeWire();
    // A whole block of zeros follows the 16 plain bytes.
    EXPECT_EQ(wire, U32(32) + U32(16) + enciphered_plain + enciphered_zeros);
    EXPECT_NE(m_log.Take().find("Note:10013 init rijndael encoder on fd:"), std::string::npos);

    CodecConn receiver(2, 1024, 1024);
    receiver.conn->keylen = 32;
    for (int i = 0; i < 16; ++i)
        receiver.conn->decoder_key[i] = static_cast<unsigned char>(i);
    CodecConn::Put(&receiver.conn->erbuf, wire);
    // The result is P, the 16 plain bytes, and not the 32 bytes that were deciphered.
    EXPECT_EQ(qnt_decode_rijndael(receiver.conn.get()), 16);
    EXPECT_EQ(CodecConn::Unread(&receiver.conn->rbuf), plain);
}

// The body is plain filler that was never enciphered, so each outcome has to come from the
// lengths. Several cases deliver less than L bytes and still expect an error: a bad length is
// refused at once instead of being waited for.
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
        // With 1024 here ER holds 1040 bytes. L of 32752 is within the limit and a multiple of 8,
        // but the unit needs 32760 bytes, so waiting for it would never end and the decoder must
        // give up.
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
        // A waiting unit must stay whole in ER, here 8 + 15 = 23 bytes, or the missing byte could
        // not complete it later.
        if (c.result == 0) {
            EXPECT_EQ(decoded.left, wire.size());
        }
    }
}

// Starts from one real container and damages one property at a time, so a refusal points to that
// property. The layout used is the magic at 0, the raw length at 4, the body length at 8, and the
// body from 16.
TEST_F(QntCipherTest, ContainersInsideUnitsMustBeWhatTheUnitCarries)
{
    const std::string raw = std::string(3000, 'c') + "end";
    int length = 0;
    const char* made = qnt_compress(raw.data(), static_cast<int>(raw.size()), &length);
    ASSERT_NE(made, nullptr);
    ASSERT_GT(length, 0);
    // Built with an explicit length because a container holds zero bytes.
    const std::string honest(made, static_cast<size_t>(length));
    auto with_raw = [&](uint32_t value) {
        std::string container = honest;
        container.replace(4, 4, Le32Bytes(value));
        return container;
    };
    // The true body length is length - 16. Writing length claims 16 bytes too many, and length -
    // 17 claims one too few, so both directions of the mismatch are covered.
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
    // The raw text has 3003 bytes, so R of 3000 can never take it. The claim of 819199 lies just
    // under the work size: that limit lets it pass, and it must be caught because only four body
    // bytes follow.
    const Case cases[] = {
        {"an honest container", honest, 70000, static_cast<int>(raw.size())},
        {"fewer bytes than a header", honest.substr(0, 15), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a body length beyond the unit", with_body(static_cast<uint32_t>(length)), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a body length short of the unit", with_body(static_cast<uint32_t>(length - 17)), 70000,
         QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length above the work size", with_raw(819201), 70000, QNT_E_PROTOCOL_ARGUMENT},
        {"a raw length R can never hold", honest, 3000, QNT_E_FULL},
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
            // With compression off the container travels as ordinary plain bytes, so P must equal
            // its size. This also proves that it fitted into a single unit.
            ASSERT_EQ(BeAt(wire, 4), c.carried.size());
            // Compression is on at this end only, which is what makes the decoder treat the
            // carried bytes as a container.
            CodecConn receiver(codec->cipher, c.rbuf, 1024, 1);
            CodecConn::Put(&receiver.conn->erbuf, wire);
            // On success the result counts the inflated bytes, 3003, and not those the unit
            // carried.
            EXPECT_EQ(codec->decode(receiver.conn.get()), c.result);
            if (c.result > 0) {
                EXPECT_EQ(CodecConn::Unread(&receiver.conn->rbuf), raw);
            } else {
                // A refused container must leave nothing in R, not even the part inflated before
                // the error showed.
                EXPECT_EQ(qnt_sbuf_len(&receiver.conn->rbuf), 0);
            }
        }
    }
}

TEST_F(QntCipherTest, CompressedUnitsWaitForRoomInR)
{
    const std::string raw(5000, 'z');
    for (const Codec* codec : {&kBlowfish, &kRijndael}) {
        SCOPED_TRACE(codec == &kBlowfish ? "Blowfish" : "Rijndael");
        const std::string wire = Encode(*codec, raw, 1);
        // The unit is small and fits R at once; its inflated bytes do not, until R is emptied.
        ASSERT_LT(wire.size(), 200u);
        CodecConn receiver(codec->cipher, 8192, 1024, 1);
        // 4000 bytes of filler leave 4192 of 8192 free, too few for 5000. An empty R could take
        // them, so the decoder has to wait here and not report an error.
        CodecConn::Put(&receiver.conn->rbuf, std::string(4000, 'f'));
        CodecConn::Put(&receiver.conn->erbuf, wire);
        EXPECT_EQ(codec->decode(receiver.conn.get()), 0);
        EXPECT_EQ(qnt_sbuf_len(&receiver.conn->erbuf), static_cast<int>(wire.size()));
        EXPECT_EQ(qnt_sbuf_len(&receiver.conn->rbuf), 4000);
        // Asking again changes nothing.
        EXPECT_EQ(codec->decode(receiver.conn.get()), 0);
        EXPECT_EQ(qnt_sbuf_len(&receiver.conn->erbuf), static_cast<int>(wire.size()));
        // Making room is the only change before the next call, so its success shows that the
        // waiting calls kept the unit intact.
        qnt_sbuf_shrink(&receiver.conn->rbuf, nullptr, 4000);
        EXPECT_EQ(codec->decode(receiver.conn.get()), 5000);
        EXPECT_EQ(CodecConn::Unread(&receiver.conn->rbuf), raw);
        EXPECT_EQ(qnt_sbuf_len(&receiver.conn->erbuf), 0);
    }
}

// With its 16-byte header a full Blowfish load is 32712 + 16 = 32728, padded to 32736 and within
// 32760. For Rijndael it is 8136 + 16 = 8152, padded to 8160 and within 8184. Compression
// therefore need not lower the load per unit.
TEST_F(QntCipherTest, CompressionKeepsTheFullUnitWhereTheSendBufferHoldsIt)
{
    // Random bytes are stored: the container is 16 bytes longer than what it carries, and
    // still enciphers within the longest unit a decoder takes.
    const std::string plain = Noise(40000, 9);
    struct Case
    {
        const Codec* codec;
        int compression;
        int raw; // bytes of W one unit carries
    };
    const Case cases[] = {
        {&kBlowfish, 0, 32712},
        {&kBlowfish, 1, 32712},
        {&kRijndael, 0, 8136},
        {&kRijndael, 1, 8136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codec == &kBlowfish ? "Blowfish" : "Rijndael") +
                     (c.compression ? " with compression" : ""));
        CodecConn sender(c.codec->cipher, 70000, 70000, c.compression);
        CodecConn::Put(&sender.conn->wbuf, plain);
        // The encoder returns the bytes it took from W, not the size of the unit, so the number is
        // the same with and without compression.
        EXPECT_EQ(c.codec->encode(sender.conn.get()), c.raw);
        const std::string wire = sender.TakeWire();
        EXPECT_LE(BeAt(wire, 0), static_cast<uint32_t>(c.codec == &kBlowfish ? 32760 : 8184));
        Decoded decoded = Decode(*c.codec, wire, c.compression);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.plain, plain.substr(0, static_cast<size_t>(c.raw)));
    }
}

TEST_F(QntCipherTest, ABurstOfCompressibleRecordsArrivesWholeBothWays)
{
    // What a game sends: records that compress well (zeros, repeated text), many at once. The
    // client keeps its receive buffer; its send buffer is widened so that it can send records
    // of this size at all.
    const std::string zeros(30000, '\0');
    std::string text;
    while (text.size() < 30000)
        text += "the party gathers at the gate. ";
    text.resize(30000);
    // 40 records of 30002 bytes are about 1.2 million bytes each way, far more than a send queue
    // holds. Writing and pumping have to alternate.
    const int kRecords = 40;
    for (int cipher : {1, 2}) {
        SCOPED_TRACE(cipher == 1 ? "Blowfish" : "Rijndael");
        QntEvents events;
        QntPair pair;
        QntPair::Options options;
        options.cipher = cipher;
        options.keylen = cipher == 1 ? 8 : 16;
        options.client_compress = 819200;
        options.server_compress = 819200;
        options.client_wbuf = 65536;
        ASSERT_TRUE(pair.Open(options));
        ASSERT_TRUE(pair.WaitReady());
        int to_server = 0;
        int to_client = 0;
        // Even records are zeros and odd ones text. The receiving side calls this with its own
        // index to know what to expect, so a lost, repeated or swapped record shows up as a wrong
        // payload.
        auto payload = [&](int i) -> const std::string& { return i % 2 ? text : zeros; };
        // Writes as many records as both send queues have room for and returns; it does not itself
        // tell whether they arrived. 30002 is the payload plus its two-byte length, so a write is
        // tried only when the whole record fits.
        auto all_arrived = [&] {
            while (to_server < kRecords && qnt_conn_writable(pair.client_conn) >= 30002) {
                ASSERT_EQ(qnt_conn_write_record(pair.client_conn, payload(to_server).data(), 30000), 30002);
                ++to_server;
            }
            while (to_client < kRecords && qnt_conn_writable(pair.ServerConn()) >= 30002) {
                ASSERT_EQ(qnt_conn_write_record(pair.ServerConn(), payload(to_client).data(), 30000), 30002);
                ++to_client;
            }
        };
        // The queues are refilled inside the condition because they drain only while the pump
        // runs. A close also ends the wait, so a broken stream fails at the next check and not
        // after the full time limit.
        ASSERT_TRUE(PumpUntil(
            [&] {
                all_arrived();
                return events.records.size() == 2u * kRecords || !events.close_reasons.empty();
            },
            20000));
        EXPECT_TRUE(events.close_reasons.empty());
        int at_server = 0;
        int at_client = 0;
        // Records of both ends share one list in order of arrival. Order is kept within a
        // direction but not between the two, so each end has its own index.
        for (const QntEvents::Record& record : events.records) {
            const bool client_side = record.handle.conn == pair.client_conn.conn;
            int& index = client_side ? at_client : at_server;
            EXPECT_EQ(record.payload, payload(index)) << (client_side ? "to the client " : "to the server ") << index;
            ++index;
        }
        EXPECT_EQ(at_server, kRecords);
        EXPECT_EQ(at_client, kRecords);
        // The server context stays until both closes have been recorded, since its own end still
        // has to notice that the client is gone.
        qnt_tcpcontext_cleanup(pair.client);
        ASSERT_TRUE(PumpUntil([&] { return events.close_reasons.size() == 2; }));
        qnt_tcpcontext_cleanup(pair.server);
    }
}

// Without a cipher there is no unit around the container: its own header is all that tells the
// decoder how much to expect. That header has to be checked against both R and ER.
TEST_F(QntCipherTest, ThePlainDecoderTiesContainersToItsBuffers)
{
    std::string raw(5000, 'p');
    int length = 0;
    const char* made = qnt_compress(raw.data(), static_cast<int>(raw.size()), &length);
    ASSERT_NE(made, nullptr);
    const std::string honest(made, static_cast<size_t>(length));
    // Builds just the 16 header bytes, so a case can claim any lengths. The explicit 4 keeps the
    // zero byte that ends the last field.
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
    // ER holds 8208 bytes here, so a body of 8193 with its 16-byte header is one too long.
    // 0xfffffff8 + 16 wraps to 8 in 32 bits and would look like a tiny container. 5000 raw bytes
    // wait when R of 8192 holds 4000 already, but are refused when R is 4096 in total.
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
        // Waiting and refusing both leave ER untouched; only a decoded container is consumed.
        if (c.result <= 0) {
            EXPECT_EQ(qnt_sbuf_len(&receiver.conn->erbuf), static_cast<int>(c.wire.size()));
        }
    }
}

// Blowfish fits exactly: 4096 pads to 4104, and 8 bytes of lengths make 4112. Rijndael would need
// 4112 + 8 = 4120, so its encoder has to take less and leave the rest for a second unit. An
// encoder that insisted on the full load could never send.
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
            // A result of 0 here would mean a full W that no further call can drain, so it fails
            // at once.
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
    // With its two-byte length this record is 4096 bytes and fills the client's send queue to the
    // last byte.
    const std::string incompressible = Noise(4094, 5);
    // 65535 is the largest length two bytes can express. The record needs 65537 bytes of queue,
    // which is why the server's send buffer is raised to 70000 below.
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
        // The next record needs the whole queue, so the test waits until the earlier ones have
        // left it. Their arrival at the server alone is not taken as proof of that.
        ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(pair.client_conn) == 4096; }));
        ASSERT_EQ(qnt_conn_write_record(pair.client_conn, incompressible.data(), 4094), 4096);
        // From the server: the largest record.
        ASSERT_EQ(qnt_conn_write_record(pair.ServerConn(), big.data(), 65535), 65537);
        ASSERT_TRUE(PumpUntil([&] { return events.records.size() == 4; }));
        EXPECT_EQ(events.records[0].payload, "");
        EXPECT_EQ(events.records[1].payload, "hello");
        // The last two records travel in opposite directions, so either may be listed first. Their
        // sizes differ, and the size decides which is which.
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
