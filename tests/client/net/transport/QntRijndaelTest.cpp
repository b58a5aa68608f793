/*
 * Checks the AES code first against published answers and then against itself. Raw key schedules
 * and single blocks come first, then runs of blocks on each processor path compared with the
 * portable code, then the key and cipher objects that take hex text, in ECB, CBC and CFB-1, with
 * and without padding. Bytes and Hex convert between text and buffers, so a failed comparison
 * prints readable digits. The test that switches processor paths keeps the previous settings and
 * restores them at the end.
 */
#include "client/net/transport/qnt_rijndael.h"
#include "client/net/transport/qnt_rijndael_aesni.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qnt_rijndael_test_cases {

// Reads two digits at a time and drops an odd last one: "0a1" gives the single byte 0x0a. Text
// that is not hex makes std::stoul throw, so this is for the fixed vectors in the tests.
std::vector<unsigned char> Bytes(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string Hex(const unsigned char* bytes, size_t count)
{
    std::string text;
    // Two digits and the terminator. The bytes are unsigned, so "%02x" never prints more than two
    // digits.
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// The values stay as hex text because the key objects take the key in that form; the tests of the
// raw schedule functions convert it with Bytes.
struct KnownAnswer
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 Appendix C (one per key length) and the worked example of Appendix B.
const KnownAnswer kFips197[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
};

TEST(QntRijndaelTest, BlockFunctionsGiveTheFips197Answers)
{
    for (const KnownAnswer& v : kFips197) {
        std::vector<unsigned char> key = Bytes(v.key);
        std::vector<unsigned char> plain = Bytes(v.plain);
        int bits = static_cast<int>(key.size() * 8);
        uint32_t enc[QNT_RIJNDAEL_SCHEDULE_WORDS];
        uint32_t dec[QNT_RIJNDAEL_SCHEDULE_WORDS];
        int rounds = qnt_rijndael_key_setup_enc(enc, key.data(), bits);
        // 128 bits give 128 / 32 + 6 = 10 rounds, 192 give 12 and 256 give 14.
        EXPECT_EQ(rounds, bits / 32 + 6);
        // Decryption has a schedule of its own with the same number of rounds, so one count serves
        // both block functions below.
        EXPECT_EQ(qnt_rijndael_key_setup_dec(dec, key.data(), bits), rounds);

        unsigned char block[16];
        qnt_rijndael_encrypt_block(enc, rounds, plain.data(), block);
        EXPECT_EQ(Hex(block, 16), v.cipher) << v.key;
        // In place, as a caller that transforms its own buffer does.
        qnt_rijndael_decrypt_block(dec, rounds, block, block);
        EXPECT_EQ(Hex(block, 16), v.plain) << v.key;
    }
}

// Runs of blocks on every path the processor offers (two blocks a register, one block a
// register, the portable tables) give the portable code's bytes block by block, for each key
// length and for counts around the runs of 8 and 16 blocks, apart and in place.
TEST(QntRijndaelTest, RunsOfBlocksGiveTheBlockByBlockBytesOnEveryPath)
{
    struct Path
    {
        const char* what;
        int aesni;
        int vaes;
    };
    const Path paths[] = {{"256-bit registers", 1, 1}, {"128-bit registers", 1, 0}, {"portable", 0, 0}};
    const size_t counts[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 50};
    // Each call returns the setting it replaces, which is kept for the end of the test.
    const int previous_aesni = qnt_rijndael_aesni_allow(0);
    const int previous_vaes = qnt_rijndael_vaes_allow(0);
    // The first three vectors have one key length each; the fourth is another 128-bit key and
    // would add no new length.
    for (size_t k = 0; k < 3; ++k) {
        std::vector<unsigned char> key = Bytes(kFips197[k].key);
        const int bits = static_cast<int>(key.size() * 8);
        uint32_t enc[QNT_RIJNDAEL_SCHEDULE_WORDS];
        uint32_t dec[QNT_RIJNDAEL_SCHEDULE_WORDS];
        const int rounds = qnt_rijndael_key_setup_enc(enc, key.data(), bits);
        qnt_rijndael_key_setup_dec(dec, key.data(), bits);
        for (size_t count : counts) {
            std::vector<unsigned char> plain(count * 16);
            // The seed depends on the count and the key, so each combination gets its own bytes
            // and a failure can be repeated: 8 blocks with the second key start from 8 * 977 + 1 =
            // 7817.
            uint32_t seed = static_cast<uint32_t>(count * 977 + k);
            for (unsigned char& byte : plain) {
                // A linear congruential step that wraps modulo 2^32. The top byte is taken because
                // the low bits of such a generator repeat after short periods.
                seed = seed * 1103515245u + 12345u;
                byte = static_cast<unsigned char>(seed >> 24);
            }
            // The expected bytes must come from the portable code, whichever path the previous
            // count ended on.
            qnt_rijndael_aesni_allow(0);
            std::vector<unsigned char> expected(plain.size());
            for (size_t i = 0; i < count; ++i)
                qnt_rijndael_encrypt_block(enc, rounds, plain.data() + 16 * i, expected.data() + 16 * i);
            for (const Path& path : paths) {
                qnt_rijndael_aesni_allow(path.aesni);
                qnt_rijndael_vaes_allow(path.vaes);
                SCOPED_TRACE(std::string(path.what) + ", " + std::to_string(bits) + " bits, " + std::to_string(count) +
                             " blocks");
                // A new buffer for each path, so that bytes left by the path before cannot pass
                // for this one's output.
                std::vector<unsigned char> out(plain.size());
                qnt_rijndael_encrypt_blocks(enc, rounds, plain.data(), out.data(), count);
                EXPECT_EQ(out, expected);
                // Encryption above writes to a second buffer, while decryption here uses one
                // buffer for both. An implementation that overwrites input it still has to read
                // fails here.
                qnt_rijndael_decrypt_blocks(dec, rounds, out.data(), out.data(), count);
                EXPECT_EQ(out, plain);
            }
        }
    }
    // The checks in the loop are EXPECT, not ASSERT, so a mismatch does not skip these two
    // restoring calls.
    qnt_rijndael_aesni_allow(previous_aesni);
    qnt_rijndael_vaes_allow(previous_vaes);
}

TEST(QntRijndaelTest, KeyInstancesGiveTheFips197AnswersInEcb)
{
    qnt_rijndael_cipher cipher;
    ASSERT_EQ(qnt_rijndael_cipher_init(&cipher, QNT_RIJNDAEL_MODE_ECB, nullptr), QNT_RIJNDAEL_OK);
    for (const KnownAnswer& v : kFips197) {
        // A hex digit carries four bits: 32 digits are a 128-bit key.
        int bits = static_cast<int>(std::strlen(v.key) * 4);
        qnt_rijndael_key enc, dec;
        ASSERT_EQ(qnt_rijndael_make_key(&enc, QNT_RIJNDAEL_DIR_ENCRYPT, bits, v.key), QNT_RIJNDAEL_OK);
        ASSERT_EQ(qnt_rijndael_make_key(&dec, QNT_RIJNDAEL_DIR_DECRYPT, bits, v.key), QNT_RIJNDAEL_OK);
        EXPECT_EQ(enc.Nr, bits / 32 + 6);
        // The object keeps the digits as a terminated string; making a key again without text
        // depends on that copy.
        EXPECT_STREQ(enc.keyMaterial, v.key);

        std::vector<unsigned char> plain = Bytes(v.plain);
        unsigned char out[16], back[16];
        // Lengths and results of the block functions are in bits, so one block is 128 and not 16.
        EXPECT_EQ(qnt_rijndael_block_encrypt(&cipher, &enc, plain.data(), 128, out), 128);
        EXPECT_EQ(Hex(out, 16), v.cipher);
        EXPECT_EQ(qnt_rijndael_block_decrypt(&cipher, &dec, out, 128, back), 128);
        EXPECT_EQ(Hex(back, 16), v.plain);
    }
}

TEST(QntRijndaelTest, MakeKeyChecksItsArguments)
{
    const char* lower = "2b7e151628aed2a6abf7158809cf4f3c";
    struct Case
    {
        bool instance;
        unsigned char direction;
        int bits;
        const char* text;
        int result;
    };
    const Case cases[] = {
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 128, "2B7E151628AED2A6ABF7158809CF4F3C", QNT_RIJNDAEL_OK}, // upper case
        {false, QNT_RIJNDAEL_DIR_ENCRYPT, 128, lower, QNT_RIJNDAEL_BAD_KEY_INSTANCE},               // no instance
        {true, 2, 128, lower, QNT_RIJNDAEL_BAD_KEY_DIR},                                            // no such direction
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 160, lower, QNT_RIJNDAEL_BAD_KEY_MAT},                     // no such length
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 128, "2b7e151628aed2a6abf7158809cf4f3g", QNT_RIJNDAEL_BAD_KEY_MAT}, // "g"
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 128, "2b7e1516", QNT_RIJNDAEL_BAD_KEY_MAT}, // too few digits
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 256, lower, QNT_RIJNDAEL_BAD_KEY_MAT},      // 32 digits for a 256-bit key
        // Digits past the key length are not read.
        {true, QNT_RIJNDAEL_DIR_ENCRYPT, 128, "2b7e151628aed2a6abf7158809cf4f3cXYZ", QNT_RIJNDAEL_OK},
    };
    qnt_rijndael_key reference;
    ASSERT_EQ(qnt_rijndael_make_key(&reference, QNT_RIJNDAEL_DIR_ENCRYPT, 128, lower), QNT_RIJNDAEL_OK);
    for (const Case& c : cases) {
        qnt_rijndael_key key;
        std::memset(&key, 0, sizeof(key));
        EXPECT_EQ(qnt_rijndael_make_key(c.instance ? &key : nullptr, c.direction, c.bits, c.text), c.result) << c.text;
        if (c.result == QNT_RIJNDAEL_OK) {
            // Upper-case digits and characters after the key must lead to the same schedule as the
            // plain lower-case text.
            EXPECT_EQ(std::memcmp(key.rk, reference.rk, sizeof(key.rk)), 0) << c.text;
        }
    }
}

TEST(QntRijndaelTest, MakeKeyWithoutTextReusesTheKeyTextItHolds)
{
    const char* text = "000102030405060708090a0b0c0d0e0f";
    qnt_rijndael_key key, dec;
    ASSERT_EQ(qnt_rijndael_make_key(&key, QNT_RIJNDAEL_DIR_ENCRYPT, 128, text), QNT_RIJNDAEL_OK);
    ASSERT_EQ(qnt_rijndael_make_key(&dec, QNT_RIJNDAEL_DIR_DECRYPT, 128, text), QNT_RIJNDAEL_OK);
    // With no text the call takes the digits stored by the first one. The direction changes too,
    // so the schedule has to be expanded anew; it is compared with one made for decryption from
    // the text.
    ASSERT_EQ(qnt_rijndael_make_key(&key, QNT_RIJNDAEL_DIR_DECRYPT, 128, nullptr), QNT_RIJNDAEL_OK);
    EXPECT_EQ(key.direction, QNT_RIJNDAEL_DIR_DECRYPT);
    EXPECT_EQ(std::memcmp(key.rk, dec.rk, sizeof(key.rk)), 0);
}

TEST(QntRijndaelTest, CipherInitChecksModeAndInitialValue)
{
    struct Case
    {
        unsigned char mode;
        const char* iv;
        int result;
    };
    const Case cases[] = {
        {QNT_RIJNDAEL_MODE_ECB, nullptr, QNT_RIJNDAEL_OK},
        {QNT_RIJNDAEL_MODE_CBC, "000102030405060708090A0B0C0D0E0F", QNT_RIJNDAEL_OK},
        {QNT_RIJNDAEL_MODE_CFB1, "000102030405060708090a0b0c0d0e0f", QNT_RIJNDAEL_OK},
        {0, nullptr, QNT_RIJNDAEL_BAD_CIPHER_MODE},                                              // below the modes
        {4, nullptr, QNT_RIJNDAEL_BAD_CIPHER_MODE},                                              // above the modes
        {QNT_RIJNDAEL_MODE_CBC, "000102030405060708090a0b0c0d0e0x", QNT_RIJNDAEL_BAD_CIPHER_IV}, // not a digit
        {QNT_RIJNDAEL_MODE_CBC, "0001", QNT_RIJNDAEL_BAD_CIPHER_IV},                             // too few digits
    };
    for (const Case& c : cases) {
        qnt_rijndael_cipher cipher;
        // Filled with a pattern so that the check of the initial value means something: without
        // text, init has to write sixteen zero bytes itself.
        std::memset(&cipher, 0xEE, sizeof(cipher));
        EXPECT_EQ(qnt_rijndael_cipher_init(&cipher, c.mode, c.iv), c.result);
        if (c.result == QNT_RIJNDAEL_OK) {
            unsigned char expected[16] = {};
            if (c.iv) {
                // Both accepted texts spell the bytes 0 to 15, so each expected byte equals its
                // index.
                for (int i = 0; i < 16; ++i)
                    expected[i] = static_cast<unsigned char>(i);
            }
            EXPECT_EQ(Hex(cipher.IV, 16), Hex(expected, 16));
        }
    }
    EXPECT_EQ(qnt_rijndael_cipher_init(nullptr, QNT_RIJNDAEL_MODE_ECB, nullptr), QNT_RIJNDAEL_BAD_CIPHER_STATE);
}

// Holds one key expanded for each direction and 48 bytes of plaintext, which covers the longest
// input of the padding test, 33 bytes.
class QntRijndaelModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* key = "2b7e151628aed2a6abf7158809cf4f3c";
        ASSERT_EQ(qnt_rijndael_make_key(&m_enc, QNT_RIJNDAEL_DIR_ENCRYPT, 128, key), QNT_RIJNDAEL_OK);
        ASSERT_EQ(qnt_rijndael_make_key(&m_dec, QNT_RIJNDAEL_DIR_DECRYPT, 128, key), QNT_RIJNDAEL_OK);
        m_plain = Bytes("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                        "30c81c46a35ce411e5fbc1191a0a52ef");
    }

    // Returns a cipher set to the same initial value each time. Tests take a new one wherever a
    // chain must start from the beginning, since CBC decryption changes the cipher it is given.
    qnt_rijndael_cipher Cipher(unsigned char mode)
    {
        qnt_rijndael_cipher cipher;
        EXPECT_EQ(qnt_rijndael_cipher_init(&cipher, mode, "000102030405060708090a0b0c0d0e0f"), QNT_RIJNDAEL_OK);
        return cipher;
    }

    qnt_rijndael_key m_enc;
    qnt_rijndael_key m_dec;
    std::vector<unsigned char> m_plain;
};

TEST_F(QntRijndaelModes, CbcEncryptionGivesTheKnownAnswerAndRestartsFromTheInitialValue)
{
    qnt_rijndael_cipher cipher = Cipher(QNT_RIJNDAEL_MODE_CBC);
    unsigned char out[32];
    EXPECT_EQ(qnt_rijndael_block_encrypt(&cipher, &m_enc, m_plain.data(), 256, out), 256);
    EXPECT_EQ(Hex(out, 32), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    // The initial value is left as it was: a second call gives the same blocks.
    unsigned char again[32];
    qnt_rijndael_block_encrypt(&cipher, &m_enc, m_plain.data(), 256, again);
    EXPECT_EQ(Hex(again, 32), Hex(out, 32));
}

TEST_F(QntRijndaelModes, CbcDecryptionContinuesTheChainAcrossCalls)
{
    qnt_rijndael_cipher cipher = Cipher(QNT_RIJNDAEL_MODE_CBC);
    unsigned char encrypted[32];
    qnt_rijndael_block_encrypt(&cipher, &m_enc, m_plain.data(), 256, encrypted);
    unsigned char back[32];
    // The two blocks are decrypted in separate calls. The second comes out right only if the first
    // call stored its ciphertext block as the next chaining value.
    EXPECT_EQ(qnt_rijndael_block_decrypt(&cipher, &m_dec, encrypted, 128, back), 128);
    EXPECT_EQ(qnt_rijndael_block_decrypt(&cipher, &m_dec, encrypted + 16, 128, back + 16), 128);
    EXPECT_EQ(Hex(back, 32), Hex(m_plain.data(), 32));
    // Decryption leaves the last ciphertext block in the cipher, whereas encryption leaves the
    // initial value alone. A cipher that has decrypted one message therefore has to be initialised
    // again before the next.
    EXPECT_EQ(Hex(cipher.IV, 16), Hex(encrypted + 16, 16));
}

TEST_F(QntRijndaelModes, Cfb1GivesTheKnownBitsAndDecryptsWithTheEncryptingKey)
{
    qnt_rijndael_cipher cipher = Cipher(QNT_RIJNDAEL_MODE_CFB1);
    unsigned char out[16];
    EXPECT_EQ(qnt_rijndael_block_encrypt(&cipher, &m_enc, m_plain.data(), 128, out), 128);
    // Each bit depends only on the bits before it: the first 16 bits of the published segments.
    EXPECT_EQ(Hex(out, 2), "68b3");

    // CFB-1 runs the encryption schedule both ways, so either key decrypts.
    for (const qnt_rijndael_key* key : {&m_enc, &m_dec}) {
        // Made inside the loop so that both keys start from the same initial value.
        qnt_rijndael_cipher decrypt = Cipher(QNT_RIJNDAEL_MODE_CFB1);
        unsigned char back[16];
        EXPECT_EQ(qnt_rijndael_block_decrypt(&decrypt, key, out, 128, back), 128);
        EXPECT_EQ(Hex(back, 16), Hex(m_plain.data(), 16));
    }
}

TEST_F(QntRijndaelModes, BlockFunctionsTakeWholeBlocksAndRefuseWrongKeys)
{
    qnt_rijndael_cipher ecb = Cipher(QNT_RIJNDAEL_MODE_ECB);
    // 300 bits reach into a third block, so the input has 48 bytes although only 32 are filled
    // from the plaintext.
    unsigned char in[48] = {};
    std::memcpy(in, m_plain.data(), 32);
    unsigned char out[48];
    std::memset(out, 0xAA, sizeof(out));
    // 300 bits are two whole blocks; the rest is not touched.
    EXPECT_EQ(qnt_rijndael_block_encrypt(&ecb, &m_enc, in, 300, out), 256);
    // Two blocks are 32 bytes, so index 32 is the first byte that must keep the pattern.
    EXPECT_EQ(out[32], 0xAA);

    struct Case
    {
        bool decrypt;
        qnt_rijndael_cipher* cipher;
        const qnt_rijndael_key* key;
        const unsigned char* input;
        int bits;
        int result;
    };
    // Two kinds of refusal: a missing or unsuitable cipher or key gives an error code, while
    // having nothing to process gives 0.
    const Case cases[] = {
        {false, &ecb, &m_dec, in, 128, QNT_RIJNDAEL_BAD_CIPHER_STATE},    // encrypting with a decrypting key
        {true, &ecb, &m_enc, in, 128, QNT_RIJNDAEL_BAD_CIPHER_STATE},     // decrypting with an encrypting key
        {false, nullptr, &m_enc, in, 128, QNT_RIJNDAEL_BAD_CIPHER_STATE}, // no cipher
        {true, &ecb, nullptr, in, 128, QNT_RIJNDAEL_BAD_CIPHER_STATE},    // no key
        {false, &ecb, &m_enc, nullptr, 128, 0},                           // no input
        {true, &ecb, &m_dec, in, 0, 0},                                   // no bits
        {false, &ecb, &m_enc, in, 127, 0},                                // less than a block
    };
    for (const Case& c : cases) {
        int result = c.decrypt ? qnt_rijndael_block_decrypt(c.cipher, c.key, c.input, c.bits, out)
                               : qnt_rijndael_block_encrypt(c.cipher, c.key, c.input, c.bits, out);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(QntRijndaelModes, PaddedEncryptionAlwaysAddsPaddingAndDecryptionRemovesIt)
{
    for (unsigned char mode : {QNT_RIJNDAEL_MODE_ECB, QNT_RIJNDAEL_MODE_CBC}) {
        // The range runs below, at and just above one and two blocks. 15 bytes give 16, 16 give 32
        // and 33 give 48, which still fits the 64-byte buffers.
        for (int length = 1; length <= 33; ++length) {
            // Each direction has its own cipher, since in CBC both must begin at the same initial
            // value.
            qnt_rijndael_cipher enc = Cipher(mode);
            qnt_rijndael_cipher dec = Cipher(mode);
            unsigned char out[64];
            int written = qnt_rijndael_pad_encrypt(&enc, &m_enc, m_plain.data(), length, out);
            // A whole block of padding when the length is a multiple of 16 (16 gives 32).
            EXPECT_EQ(written, 16 * (length / 16 + 1));
            unsigned char back[64];
            std::memset(back, 0xAA, sizeof(back));
            // The padded functions count in bytes, unlike the block functions, which count in
            // bits; "written" can be passed on as it is.
            EXPECT_EQ(qnt_rijndael_pad_decrypt(&dec, &m_dec, out, written, back), length);
            EXPECT_EQ(Hex(back, static_cast<size_t>(length)), Hex(m_plain.data(), static_cast<size_t>(length)));
            EXPECT_EQ(back[length], 0xAA) << "the padding is not copied";
        }
    }
}

TEST_F(QntRijndaelModes, PaddedDecryptionRefusesBadPaddingAndLengths)
{
    qnt_rijndael_cipher ecb = Cipher(QNT_RIJNDAEL_MODE_ECB);
    // Enciphers a prepared block without adding padding, so that decryption finds exactly these
    // last bytes. In ECB a block does not depend on the ones before it, so a single cipher can
    // serve all cases.
    auto enciphered = [&](const unsigned char(&plain)[16]) {
        std::vector<unsigned char> block(16);
        qnt_rijndael_block_encrypt(&ecb, &m_enc, plain, 128, block.data());
        return block;
    };
    unsigned char zero_last[16] = {};
    unsigned char seventeen[16] = {};
    seventeen[15] = 17;
    unsigned char uneven[16] = {};
    // The last byte claims three bytes of padding. The second agrees and the third holds 2, so a
    // check that stops after two bytes would let this through.
    uneven[15] = 3;
    uneven[14] = 3;
    uneven[13] = 2;
    // Sixteen bytes of value 16 are what padding adds after a full block, so this is valid and
    // leaves an empty message.
    unsigned char whole[16];
    std::memset(whole, 16, sizeof(whole));

    struct Case
    {
        std::vector<unsigned char> input;
        int length;
        int result;
    };
    // The case of length 15 uses a block that is valid at 16, so the length alone causes its
    // refusal.
    const Case cases[] = {
        {enciphered(zero_last), 16, QNT_RIJNDAEL_BAD_DATA}, // a last byte of 0 is no padding
        {enciphered(seventeen), 16, QNT_RIJNDAEL_BAD_DATA}, // more padding than a block
        {enciphered(uneven), 16, QNT_RIJNDAEL_BAD_DATA},    // padding bytes that differ
        {enciphered(whole), 15, QNT_RIJNDAEL_BAD_DATA},     // not a whole number of blocks
        {enciphered(whole), 16, 0},                         // a block of padding only
    };
    for (const Case& c : cases) {
        unsigned char out[16];
        EXPECT_EQ(qnt_rijndael_pad_decrypt(&ecb, &m_dec, c.input.data(), c.length, out), c.result);
    }

    qnt_rijndael_cipher cfb = Cipher(QNT_RIJNDAEL_MODE_CFB1);
    unsigned char out[32];
    // The block here is not enciphered at all: the key and mode are checked before the data, so
    // the result is a state error and not bad data.
    EXPECT_EQ(qnt_rijndael_pad_decrypt(&ecb, &m_enc, whole, 16, out), QNT_RIJNDAEL_BAD_CIPHER_STATE); // wrong key
    EXPECT_EQ(qnt_rijndael_pad_decrypt(&cfb, &m_dec, whole, 16, out), QNT_RIJNDAEL_BAD_CIPHER_STATE); // no padding
    EXPECT_EQ(qnt_rijndael_pad_encrypt(&cfb, &m_enc, whole, 16, out), QNT_RIJNDAEL_BAD_CIPHER_STATE); // in CFB-1
    EXPECT_EQ(qnt_rijndael_pad_encrypt(&ecb, &m_dec, whole, 16, out), QNT_RIJNDAEL_BAD_CIPHER_STATE);
    // No input gives no output: the padding block is added only from one byte upwards.
    EXPECT_EQ(qnt_rijndael_pad_encrypt(&ecb, &m_enc, whole, 0, out), 0);
}

TEST(QntRijndaelTest, ScheduleFunctionsRefuseWhatTheyCannotDo)
{
    const unsigned char key[32] = {};
    uint32_t rk[QNT_RIJNDAEL_SCHEDULE_WORDS];
    // Key lengths other than 128, 192 and 256 bits give 0 rounds, which tells the caller that
    // there is no usable schedule.
    EXPECT_EQ(qnt_rijndael_key_setup_enc(rk, key, 64), 0);
    EXPECT_EQ(qnt_rijndael_key_setup_dec(rk, key, 512), 0);

    // A round count the schedule cannot have writes nothing rather than reading past it.
    ASSERT_EQ(qnt_rijndael_key_setup_enc(rk, key, 256), 14);
    unsigned char in[16] = {}, out[16];
    // The pattern shows whether a refused call wrote anything to the output.
    std::memset(out, 0x5A, sizeof(out));
    qnt_rijndael_encrypt_block(rk, 15, in, out);
    qnt_rijndael_decrypt_block(rk, 0, in, out);
    for (unsigned char byte : out)
        EXPECT_EQ(byte, 0x5A);
}

} // namespace qnt_rijndael_test_cases
