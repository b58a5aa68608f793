/*
 * Checks the Blowfish cipher from its starting tables up to whole blocks. The initial P-array and
 * S-boxes are compared with digits of pi, then known key, plaintext and ciphertext triples are run
 * through the key schedule, encryption and decryption. Test data is kept as hex text, which small
 * helpers turn into key bytes and word pairs and back, so a mismatch prints readably. The
 * remaining tests compare the two key schedules, round-trip random blocks and try bad arguments.
 */
#include "client/net/transport/qnt_blowfish.h"

#include "client/net/transport/qnt_blowfish_pi.h"

#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace qnt_blowfish_test_cases {

// Reads two digits per byte, so "F0E1" becomes 0xF0, 0xE1. A single digit left at the end is
// dropped, and text that is not hex makes std::stoul throw.
std::vector<unsigned char> Bytes(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The block as the published vectors write it: two big-endian words.
void Words(const std::string& hex, uint32_t* left, uint32_t* right)
{
    *left = static_cast<uint32_t>(std::stoul(hex.substr(0, 8), nullptr, 16));
    *right = static_cast<uint32_t>(std::stoul(hex.substr(8, 8), nullptr, 16));
}

// Pads each word to eight digits, so leading zeros survive. The letters are upper case because the
// result is compared as text with the vectors.
std::string Hex(uint32_t left, uint32_t right)
{
    // Two words of eight digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof(text), "%08X%08X", left, right);
    return text;
}

// Hex text throughout. The plain and cipher blocks need 16 upper-case digits to match what Hex
// produces; the key may be of another length.
struct Vector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// Runs one vector in both directions. The assertion on the key schedule returns from this helper
// alone, so a caller looping over vectors goes on to the next.
void ExpectVector(const Vector& v)
{
    std::vector<unsigned char> key = Bytes(v.key);
    qnt_blowfish_state state;
    ASSERT_EQ(qnt_blowfish_init(&state, key.data(), static_cast<int>(key.size())), QNT_OK);
    uint32_t left, right;
    Words(v.plain, &left, &right);
    // Works in place: left and right now hold the ciphertext, which the decryption below takes as
    // its input.
    qnt_blowfish_encrypt(&state, &left, &right);
    EXPECT_EQ(Hex(left, right), v.cipher) << "key " << v.key;
    qnt_blowfish_decrypt(&state, &left, &right);
    EXPECT_EQ(Hex(left, right), v.plain) << "key " << v.key;
}

TEST(QntBlowfishTest, InitialStateIsTheFractionOfPi)
{
    const qnt_blowfish_state* initial = qnt_blowfish_initial_state();
    // pi = 3.243F6A88 85A308D3 13198A2E ...: the first words, the last P word and the ends
    // of the S-boxes, which only a long enough expansion reaches.
    EXPECT_EQ(initial->p[0], 0x243F6A88u);
    EXPECT_EQ(initial->p[1], 0x85A308D3u);
    EXPECT_EQ(initial->p[2], 0x13198A2Eu);
    // The P-array has 18 words, two more than the 16 rounds, so 17 is its last index.
    EXPECT_EQ(initial->p[17], 0x8979FB1Bu);
    EXPECT_EQ(initial->s[0], 0xD1310BA6u);
    EXPECT_EQ(initial->s[1], 0x98DFB5ACu);
    // The four S-boxes lie one after another in a flat array, so this is entry 255 of the fourth,
    // index 1023.
    EXPECT_EQ(initial->s[3 * 256 + 255], 0x3AC372E6u);
}

TEST(QntBlowfishTest, BuiltTableEqualsTheSeries)
{
    // The table the build wrote against pi computed here, word for word.
    const qnt_blowfish_state* initial = qnt_blowfish_initial_state();
    // 16 + 2 + 1024 = 1042 words, enough for the P-array and the four S-boxes of 256 words.
    std::vector<uint32_t> pi = qnt_blowfish_pi::qnt_pi_fraction_words(QNT_BLOWFISH_ROUNDS + 2 + 4 * 256);
    // Runs on from the P-array into the S-boxes, since both are cut from one stretch of digits:
    // s[0] is word 18. The failure messages subtract 1 because the comparison has already moved it
    // on.
    size_t word = 0;
    for (uint32_t p : initial->p)
        ASSERT_EQ(p, pi[word++]) << "P word " << word - 1;
    for (uint32_t s : initial->s)
        ASSERT_EQ(s, pi[word++]) << "S word " << word - 1 - (QNT_BLOWFISH_ROUNDS + 2);
}

TEST(QntBlowfishTest, PublishedEcbVectors)
{
    // All these keys are 8 bytes long. They include all-zero and all-one bits and pairs that swap
    // key and plaintext, so mixing up the two arguments would show.
    static const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    for (const Vector& v : vectors)
        ExpectVector(v);
}

TEST(QntBlowfishTest, PublishedVectorsOfEveryKeyLength)
{
    // The first n bytes of one key, n = 1 .. 24: short keys repeat in the schedule, keys above
    // 8 bytes reach further into the P-array.
    static const char key[] = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
    // Entry n - 1 belongs to the key of n bytes, all for the same plaintext.
    static const char* const ciphers[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
        "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
        "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    for (int n = 1; n <= 24; ++n) {
        // Two digits make a byte: n = 3 takes "F0E1D2". The string is a named variable because the
        // vector keeps only a pointer to its text.
        std::string prefix(key, static_cast<size_t>(2 * n));
        ExpectVector({prefix.c_str(), "FEDCBA9876543210", ciphers[n - 1]});
    }
}

TEST(QntBlowfishTest, BothKeySchedulesGiveTheSameState)
{
    // The schedule on the processor's bit-field instructions and the portable one, for keys of
    // every length class, each also checked against a published vector.
    static const char key[] = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
    // One byte, then both sides of the 8-byte boundary and the boundary itself, then a key that
    // reaches well beyond it.
    for (int n : {1, 7, 8, 9, 24}) {
        const std::vector<unsigned char> bytes = Bytes(std::string(key, static_cast<size_t>(2 * n)));
        qnt_blowfish_state states[2];
        // The flag doubles as the index, so states[0] comes from the portable schedule and
        // states[1] from the run with the instructions allowed.
        for (int allow : {0, 1}) {
            const int previous = qnt_blowfish_bmi_allow(allow);
            ASSERT_EQ(qnt_blowfish_init(&states[allow], bytes.data(), static_cast<int>(bytes.size())), QNT_OK);
            // The switch is global to the process, so the earlier setting is put back after each
            // use.
            qnt_blowfish_bmi_allow(previous);
        }
        // Compares the whole state, so a single differing word in the P-array or an S-box fails
        // the test.
        EXPECT_EQ(std::memcmp(&states[0], &states[1], sizeof(states[0])), 0) << n << " key bytes";
    }
    const int previous = qnt_blowfish_bmi_allow(0);
    EXPECT_EQ(qnt_blowfish_bmi_active(), 0);
    // Two schedules that agree could both be wrong, so the portable one is also held to a known
    // result.
    ExpectVector({"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"});
    qnt_blowfish_bmi_allow(previous);
}

TEST(QntBlowfishTest, ReferenceSelfTestPasses)
{
    EXPECT_EQ(qnt_blowfish_test(), 0);
}

TEST(QntBlowfishTest, DecryptionUndoesEncryptionForAnyWords)
{
    // A fixed seed gives the same key and blocks on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // 56 bytes, or 448 bits, is the longest key Blowfish defines.
    unsigned char key[56];
    for (unsigned char& byte : key)
        byte = static_cast<unsigned char>(random());
    qnt_blowfish_state state;
    ASSERT_EQ(qnt_blowfish_init(&state, key, sizeof(key)), QNT_OK);
    for (int i = 0; i < 1000; ++i) {
        uint32_t left = random(), right = random();
        uint32_t l = left, r = right;
        qnt_blowfish_encrypt(&state, &l, &r);
        // Without this check, a cipher that left the block untouched would pass the round trip.
        EXPECT_FALSE(l == left && r == right);
        qnt_blowfish_decrypt(&state, &l, &r);
        ASSERT_EQ(l, left);
        ASSERT_EQ(r, right);
    }
}

TEST(QntBlowfishTest, BadArgumentsAreRefused)
{
    qnt_blowfish_state state;
    const unsigned char key[] = {1, 2, 3, 4};
    struct Case
    {
        qnt_blowfish_state* state;
        const unsigned char* key;
        int length;
    };
    const Case cases[] = {
        {nullptr, key, 4},    // no state to fill
        {&state, nullptr, 4}, // no key
        {&state, key, 0},     // an empty key has nothing to cycle
        {&state, key, -1},    // a negative length
    };
    for (const Case& c : cases) {
        // Each case has to set the error itself; one left by the case before must not count.
        qnt_set_last_error(QNT_OK);
        EXPECT_EQ(qnt_blowfish_init(c.state, c.key, c.length), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    }
}

} // namespace qnt_blowfish_test_cases
