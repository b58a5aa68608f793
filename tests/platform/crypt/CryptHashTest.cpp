/*
 * Drives the CryptoAPI hash calls through known digests, interleaved objects, bad arguments and
 * forced failures. Digest runs the whole chain of acquire, create, feed and read, and turns the
 * outcome into one string, so a test can compare a digest or the exact failing step in the same
 * way. The other tests call the API directly where handles must overlap or a single call is
 * refused. After each test the fixture resets the steering and expects no live handles.
 */
#include <wincrypt.h>

#include "platform/testing/crypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The digest of the text as upper-case hexadecimal, or "FAIL:<step>:<error>".
std::string Digest(ALG_ID uiAlgorithm, const std::string& kText)
{
    // Both start at 0, so the clean-up below can tell whether a hash object was made.
    HCRYPTPROV hProv = 0;
    HCRYPTHASH hHash = 0;
    std::string kResult;
    // Nothing has been acquired yet, so this is the one failure that may return without clean-up.
    if (!CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0))
        return "FAIL:acquire:" + std::to_string(GetLastError());
    // The first step that fails ends the chain and names itself. Its error is read at once, before
    // the clean-up calls get a chance to overwrite it.
    if (!CryptCreateHash(hProv, uiAlgorithm, 0, 0, &hHash))
        kResult = "FAIL:create:" + std::to_string(GetLastError());
    else if (!CryptHashData(hHash, reinterpret_cast<const BYTE*>(kText.data()), static_cast<DWORD>(kText.size()), 0))
        kResult = "FAIL:hash:" + std::to_string(GetLastError());
    else {
        DWORD dwSize = 0;
        DWORD dwSizeLength = sizeof(dwSize);
        // Larger than the 16 bytes of MD5 and the 20 of SHA-1; dwLength goes in as this capacity
        // and comes back as the digest's real length.
        BYTE aucDigest[64] = {};
        DWORD dwLength = sizeof(aucDigest);
        if (!CryptGetHashParam(hHash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&dwSize), &dwSizeLength, 0) ||
            !CryptGetHashParam(hHash, HP_HASHVAL, aucDigest, &dwLength, 0))
            kResult = "FAIL:param:" + std::to_string(GetLastError());
        else {
            EXPECT_EQ(dwSize, dwLength);
            for (DWORD i = 0; i < dwLength; ++i) {
                // Two digits and the terminator. The width of 2 keeps leading zeros, so byte 0x09
                // becomes "09" and the text stays twice as long as the digest.
                char acHex[3];
                std::snprintf(acHex, sizeof(acHex), "%02X", aucDigest[i]);
                kResult += acHex;
            }
        }
    }
    // Reached after failures too, and the hash goes before the context it was created in.
    if (hHash) {
        EXPECT_TRUE(CryptDestroyHash(hHash));
    }
    EXPECT_TRUE(CryptReleaseContext(hProv, 0));
    return kResult;
}

class CryptHashTest : public ::testing::Test
{
protected:
    // Catches handles leaked on any path of a test, the forced failures included.
    void TearDown() override
    {
        plat::testing::ResetCrypt();
        EXPECT_EQ(0, plat::testing::LiveCryptHandles());
    }
};

TEST_F(CryptHashTest, KnownDigests)
{
    struct Case
    {
        ALG_ID uiAlgorithm;
        std::string kText;
        const char* pcDigest;
    } akCases[] = {
        {CALG_MD5, "", "D41D8CD98F00B204E9800998ECF8427E"},                          // MD5 of nothing
        {CALG_MD5, "abc", "900150983CD24FB0D6963F7D28E17F72"},                       // RFC 1321 vector
        {CALG_SHA1, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},                 // SHA-1 of nothing
        {CALG_SHA1, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},              // FIPS 180 vector
        {CALG_MD5, "The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {CALG_SHA1, "The quick brown fox jumps over the lazy dog", "2FD4E1C67A2D28FCED849EE1BB76E7391B93EB12"},
    };
    for (const Case& kCase : akCases) {
        // Names the input in a failure message, since the digests alone would not show which row
        // went wrong.
        SCOPED_TRACE(kCase.kText);
        EXPECT_EQ(kCase.pcDigest, Digest(kCase.uiAlgorithm, kCase.kText));
    }
    // Bytes, not text: a zero byte is hashed.
    EXPECT_NE(Digest(CALG_SHA1, std::string("a\0b", 3)), Digest(CALG_SHA1, "a"));
}

// Hash objects live side by side and a new one starts afresh, whatever the ones before it
// hashed, with which digest, and whether they were finished.
TEST_F(CryptHashTest, EachHashObjectStartsAfresh)
{
    HCRYPTPROV hProv = 0;
    ASSERT_TRUE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0));
    HCRYPTHASH hAbandoned = 0;
    ASSERT_TRUE(CryptCreateHash(hProv, CALG_SHA1, 0, 0, &hAbandoned));
    // 9 is the length of "left over" without its terminator. These bytes must not turn up in the
    // digests computed below.
    ASSERT_TRUE(CryptHashData(hAbandoned, reinterpret_cast<const BYTE*>("left over"), 9, 0));
    EXPECT_TRUE(CryptDestroyHash(hAbandoned)); // never finished
    EXPECT_TRUE(CryptReleaseContext(hProv, 0));
    // Alternating the two algorithms over several rounds would expose state carried over from one
    // hash object to the next.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", Digest(CALG_MD5, "abc"));
        EXPECT_EQ("A9993E364706816ABA3E25717850C26C9CD0D89D", Digest(CALG_SHA1, "abc"));
    }

    // Two at once, fed in turns.
    ASSERT_TRUE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0));
    HCRYPTHASH hMd5 = 0;
    HCRYPTHASH hSha1 = 0;
    ASSERT_TRUE(CryptCreateHash(hProv, CALG_MD5, 0, 0, &hMd5));
    ASSERT_TRUE(CryptCreateHash(hProv, CALG_SHA1, 0, 0, &hSha1));
    EXPECT_NE(hMd5, hSha1);
    // One byte goes to each hash in turn, so the results match the digests of "abc" only if the
    // two objects share no state and feeding in pieces equals feeding at once.
    for (char c : std::string("abc")) {
        ASSERT_TRUE(CryptHashData(hMd5, reinterpret_cast<const BYTE*>(&c), 1, 0));
        ASSERT_TRUE(CryptHashData(hSha1, reinterpret_cast<const BYTE*>(&c), 1, 0));
    }
    BYTE aucDigest[20] = {};
    DWORD dwLength = sizeof(aucDigest);
    ASSERT_TRUE(CryptGetHashParam(hMd5, HP_HASHVAL, aucDigest, &dwLength, 0));
    EXPECT_EQ(16u, dwLength);
    EXPECT_EQ(0x90, aucDigest[0]);
    EXPECT_EQ(0x72, aucDigest[15]);
    // The MD5 query left 16 here; without the reset the 20-byte SHA-1 value would be refused as
    // too large for the buffer.
    dwLength = sizeof(aucDigest);
    ASSERT_TRUE(CryptGetHashParam(hSha1, HP_HASHVAL, aucDigest, &dwLength, 0));
    EXPECT_EQ(20u, dwLength);
    EXPECT_EQ(0xA9, aucDigest[0]);
    EXPECT_EQ(0x9D, aucDigest[19]);
    EXPECT_TRUE(CryptDestroyHash(hMd5));
    EXPECT_TRUE(CryptDestroyHash(hSha1));
    EXPECT_TRUE(CryptReleaseContext(hProv, 0));
}

TEST_F(CryptHashTest, ArgumentsAndStates)
{
    HCRYPTPROV hProv = 0;
    // A named key container is refused, and so is a provider type other than the one the tests
    // use.
    EXPECT_FALSE(CryptAcquireContextA(&hProv, "container", nullptr, PROV_RSA_FULL, 0));
    EXPECT_FALSE(CryptAcquireContextA(&hProv, nullptr, nullptr, 24, 0));
    EXPECT_EQ(static_cast<DWORD>(NTE_BAD_TYPE), GetLastError());
    ASSERT_TRUE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0));
    HCRYPTHASH hHash = 0;
    EXPECT_FALSE(CryptCreateHash(hProv, 0x800C, 0, 0, &hHash)); // SHA-256 is not offered
    EXPECT_EQ(static_cast<DWORD>(NTE_BAD_ALGID), GetLastError());
    ASSERT_TRUE(CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash));
    DWORD dwLength = 0;
    // A null buffer asks for the length alone. It succeeds and reports the 16 bytes of an MD5
    // digest.
    EXPECT_TRUE(CryptGetHashParam(hHash, HP_HASHVAL, nullptr, &dwLength, 0));
    EXPECT_EQ(16u, dwLength);
    BYTE aucSmall[8];
    dwLength = sizeof(aucSmall);
    // Eight bytes cannot hold the digest: the call fails, yet dwLength still comes back as the 16
    // bytes needed, so a caller can retry with the right size.
    EXPECT_FALSE(CryptGetHashParam(hHash, HP_HASHVAL, aucSmall, &dwLength, 0));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA), GetLastError());
    EXPECT_EQ(16u, dwLength);
    BYTE aucDigest[16];
    dwLength = sizeof(aucDigest);
    EXPECT_TRUE(CryptGetHashParam(hHash, HP_HASHVAL, aucDigest, &dwLength, 0));
    // A finished hash takes no more data.
    EXPECT_FALSE(CryptHashData(hHash, aucDigest, 1, 0));
    EXPECT_EQ(static_cast<DWORD>(NTE_BAD_HASH_STATE), GetLastError());
    EXPECT_TRUE(CryptDestroyHash(hHash));
    // The variable still holds the old value, so a second destroy must be refused rather than act
    // on a dead object; the context below is held to the same rule.
    EXPECT_FALSE(CryptDestroyHash(hHash));
    EXPECT_TRUE(CryptReleaseContext(hProv, 0));
    EXPECT_FALSE(CryptReleaseContext(hProv, 0));
}

TEST_F(CryptHashTest, SteeredStepFailures)
{
    using plat::testing::CryptStep;
    struct Case
    {
        CryptStep eStep;
        const char* pcExpected;
    } akCases[] = {
        {CryptStep::Acquire, "FAIL:acquire:5"},  // the context
        {CryptStep::CreateHash, "FAIL:create:5"}, // the hash object
        {CryptStep::HashData, "FAIL:hash:5"},     // the data
        {CryptStep::GetParam, "FAIL:param:5"},    // the size or value
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcExpected);
        // The arguments are the step, the error it reports and how many times it fails. For
        // CreateHash, Digest then yields "FAIL:create:5" with no hash object to destroy.
        plat::testing::FailCryptStep(kCase.eStep, 5, 1);
        EXPECT_EQ(kCase.pcExpected, Digest(CALG_MD5, "abc"));
        // Only once: the next digest is whole again.
        EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", Digest(CALG_MD5, "abc"));
    }
    // The new-key-set retry is steered apart from the first acquire.
    plat::testing::FailCryptStep(CryptStep::Acquire, static_cast<DWORD>(NTE_BAD_KEYSET), 1);
    // Both failures are armed before either call. The plain acquire uses up the first, the one
    // with CRYPT_NEWKEYSET the second, so the third attempt goes through.
    plat::testing::FailCryptStep(CryptStep::AcquireNew, 7, 1);
    HCRYPTPROV hProv = 0;
    EXPECT_FALSE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0));
    EXPECT_EQ(static_cast<DWORD>(NTE_BAD_KEYSET), GetLastError());
    EXPECT_FALSE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET));
    EXPECT_EQ(7u, GetLastError());
    ASSERT_TRUE(CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET));
    // One release is enough, as the two refused attempts produced no context.
    EXPECT_TRUE(CryptReleaseContext(hProv, 0));
}

} // namespace
