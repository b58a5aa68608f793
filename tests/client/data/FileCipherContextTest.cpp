#include "client/data/FileCipherContext.h"

#include "client/app/OptionStore.h"
#include "client/data/FileCipherSettings.h"
#include "client/net/transport/qnt_rijndael_aesni.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace filecipher_test {

typedef std::vector<unsigned char> Bytes;

Bytes FromHex(const char* pcHex)
{
    Bytes kBytes;
    for (size_t i = 0; pcHex[i] && pcHex[i + 1]; i += 2)
        kBytes.push_back(static_cast<unsigned char>(std::stoi(std::string(pcHex + i, 2), nullptr, 16)));
    return kBytes;
}

Bytes Pattern(size_t stLength)
{
    Bytes kBytes(stLength);
    for (size_t i = 0; i < stLength; ++i)
        kBytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return kBytes;
}

FileCipherContext ContextFor(const Bytes& kKey)
{
    FileCipherContext kContext;
    std::memcpy(kContext.aucKey, kKey.data(), sizeof(kContext.aucKey));
    EXPECT_EQ(SetupFileCipher(&kContext), FILE_CIPHER_OK);
    return kContext;
}

FileCipherContext DefaultContext()
{
    FileCipherContext kContext;
    FileCipherSettings::CopyKey(kContext.aucKey);
    EXPECT_EQ(SetupFileCipher(&kContext), FILE_CIPHER_OK);
    return kContext;
}

class FileCipherTest : public testing::Test
{
protected:
    void TearDown() override { FileCipherSettings::Reset(); }
    talveri::test::ScratchFolder m_kFolder;
};

TEST_F(FileCipherTest, EncryptsAndDecryptsTheFipsVectors)
{
    struct Vector
    {
        const char* pcWhat;
        const char* pcKey;
        const char* pcPlain;
        const char* pcCipher;
    };
    const Vector akVectors[] = {
        // The cipher example of the standard's appendix B.
        {"appendix B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        // The AES-128 example vector of appendix C.1.
        {"appendix C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
    };
    // Both the processor's AES instructions (where it has them) and the portable code; nine
    // copies of the block so that a run of several blocks at once is covered too.
    for (int iAllowed = 1; iAllowed >= 0; --iAllowed) {
        int iPrevious = qnt_rijndael_aesni_allow(iAllowed);
        for (const Vector& kVector : akVectors) {
            SCOPED_TRACE(std::string(kVector.pcWhat) + (qnt_rijndael_aesni_active() ? ", AES-NI" : ", portable"));
            FileCipherContext kContext = ContextFor(FromHex(kVector.pcKey));
            Bytes kPlain;
            Bytes kCipher;
            for (int i = 0; i < 9; ++i) {
                Bytes kBlock = FromHex(kVector.pcPlain);
                kPlain.insert(kPlain.end(), kBlock.begin(), kBlock.end());
                kBlock = FromHex(kVector.pcCipher);
                kCipher.insert(kCipher.end(), kBlock.begin(), kBlock.end());
            }
            Bytes kOut(kPlain.size());
            ASSERT_EQ(
                EncryptBuffer(kPlain.data(), static_cast<uint32_t>(kPlain.size()), &kContext.kEncrypt, kOut.data()),
                FILE_CIPHER_OK);
            EXPECT_EQ(kOut, kCipher);
            // In place, as the file reader decrypts.
            ASSERT_EQ(DecryptBuffer(kOut.data(), static_cast<uint32_t>(kOut.size()), &kContext.kDecrypt, kOut.data()),
                      FILE_CIPHER_OK);
            EXPECT_EQ(kOut, kPlain);
            // A single block goes through the one-block functions.
            unsigned char aucBlock[16];
            ASSERT_EQ(EncryptBuffer(kPlain.data(), 16, &kContext.kEncrypt, aucBlock), FILE_CIPHER_OK);
            EXPECT_EQ(Bytes(aucBlock, aucBlock + 16), FromHex(kVector.pcCipher));
            qnt_rijndael_decrypt_block(kContext.kDecrypt.auiRoundKeys, kContext.kDecrypt.iRounds, aucBlock, aucBlock);
            EXPECT_EQ(Bytes(aucBlock, aucBlock + 16), FromHex(kVector.pcPlain));
        }
        qnt_rijndael_aesni_allow(iPrevious);
    }
}

TEST_F(FileCipherTest, WholeBlocksAreEcbAndTheTailIsOnlyMasked)
{
    FileCipherContext kContext = DefaultContext();
    const unsigned char* pucMask = FileCipherSettings::TailMask();
    // 1 to 15 bytes never reach AES: zeros come out as the mask's first bytes.
    for (uint32_t uiLength = 1; uiLength < 16; ++uiLength) {
        SCOPED_TRACE(uiLength);
        Bytes kZeros(uiLength, 0);
        Bytes kOut(uiLength);
        ASSERT_EQ(EncryptBuffer(kZeros.data(), uiLength, &kContext.kEncrypt, kOut.data()), FILE_CIPHER_OK);
        EXPECT_EQ(kOut, Bytes(pucMask, pucMask + uiLength));
        ASSERT_EQ(DecryptBuffer(kOut.data(), uiLength, &kContext.kDecrypt, kOut.data()), FILE_CIPHER_OK);
        EXPECT_EQ(kOut, kZeros);
    }
    // Blocks are independent: equal plaintext blocks give equal ciphertext blocks, and a
    // tail after them is masked from the mask's first byte.
    Bytes kPlain(16 * 3 + 5, 0x42);
    Bytes kOut(kPlain.size());
    ASSERT_EQ(EncryptBuffer(kPlain.data(), static_cast<uint32_t>(kPlain.size()), &kContext.kEncrypt, kOut.data()),
              FILE_CIPHER_OK);
    EXPECT_EQ(Bytes(kOut.begin(), kOut.begin() + 16), Bytes(kOut.begin() + 32, kOut.begin() + 48));
    EXPECT_NE(Bytes(kOut.begin(), kOut.begin() + 16), Bytes(kPlain.begin(), kPlain.begin() + 16));
    for (size_t j = 0; j < 5; ++j)
        EXPECT_EQ(kOut[48 + j], 0x42 ^ pucMask[j]);
    // Another mask changes only the tail.
    unsigned char aucMask[16];
    std::memset(aucMask, 0xFF, sizeof(aucMask));
    FileCipherSettings::SetTailMask(aucMask);
    Bytes kOther(kPlain.size());
    ASSERT_EQ(EncryptBuffer(kPlain.data(), static_cast<uint32_t>(kPlain.size()), &kContext.kEncrypt, kOther.data()),
              FILE_CIPHER_OK);
    EXPECT_EQ(Bytes(kOther.begin(), kOther.begin() + 48), Bytes(kOut.begin(), kOut.begin() + 48));
    EXPECT_EQ(kOther[48], 0x42 ^ 0xFF);
}

TEST_F(FileCipherTest, RefusesMissingArgumentsAndWrongSchedules)
{
    FileCipherContext kContext = DefaultContext();
    unsigned char aucBlock[16] = {};
    EXPECT_EQ(SetupFileCipher(nullptr), FILE_CIPHER_NO_CONTEXT);
    EXPECT_EQ(EncryptBuffer(aucBlock, 0, &kContext.kEncrypt, aucBlock), FILE_CIPHER_ENCRYPT_ARGS);
    EXPECT_EQ(DecryptBuffer(aucBlock, 0, &kContext.kDecrypt, aucBlock), FILE_CIPHER_DECRYPT_ARGS);
    EXPECT_EQ(EncryptBuffer(nullptr, 16, &kContext.kEncrypt, aucBlock), FILE_CIPHER_ENCRYPT_ARGS);
    EXPECT_EQ(DecryptBuffer(aucBlock, 16, nullptr, aucBlock), FILE_CIPHER_DECRYPT_ARGS);
    // A schedule of the other direction produces nothing.
    unsigned char aucOut[16];
    std::memset(aucOut, 0x77, sizeof(aucOut));
    EXPECT_EQ(EncryptBuffer(aucBlock, 16, &kContext.kDecrypt, aucOut), FILE_CIPHER_ENCRYPT_ARGS);
    EXPECT_EQ(DecryptBuffer(aucBlock, 16, &kContext.kEncrypt, aucOut), FILE_CIPHER_DECRYPT_ARGS);
    EXPECT_EQ(aucOut[0], 0x77);

    m_kFolder.Write("chunk.bin", "abc");
    FILE* pkFile = fopen((m_kFolder / "chunk.bin").c_str(), "rb");
    ASSERT_NE(pkFile, nullptr);
    unsigned char aucChunk[FileCipherContext::CHUNK_SIZE + 1];
    uint32_t uiDone = 99;
    EXPECT_EQ(EncryptFileChunk(pkFile, aucChunk, 4097, &uiDone, &kContext.kEncrypt), FILE_CIPHER_CHUNK_ARGS);
    EXPECT_EQ(EncryptFileChunk(pkFile, aucChunk, 0, &uiDone, &kContext.kEncrypt), FILE_CIPHER_CHUNK_ARGS);
    EXPECT_EQ(EncryptFileChunk(pkFile, aucChunk, 4096, &uiDone, &kContext.kEncrypt), FILE_CIPHER_OK);
    EXPECT_EQ(uiDone, 3u);
    EXPECT_EQ(EncryptFileChunk(pkFile, aucChunk, 4096, &uiDone, &kContext.kEncrypt), FILE_CIPHER_CHUNK_READ);
    std::fclose(pkFile);
}

TEST_F(FileCipherTest, DecryptsFileRegions)
{
    FileCipherContext kContext = DefaultContext();
    struct RegionCase
    {
        const char* pcWhat;
        size_t stFileLength;
        long lStart;
        uint32_t uiLength;
        int iResult;
    };
    const RegionCase akCases[] = {
        // A whole file of whole blocks.
        {"whole blocks", 64, 0, 64, FILE_CIPHER_OK},
        // 4096 + 20 bytes: a full chunk, then a block and a 4-byte masked tail.
        {"two chunks and a tail", 4096 + 20, 0, 4096 + 20, FILE_CIPHER_OK},
        // A file shorter than a block is all tail.
        {"tail only", 7, 0, 7, FILE_CIPHER_OK},
        // A region that starts and ends inside whole blocks.
        {"inside blocks", 100, 5, 20, FILE_CIPHER_OK},
        // A region that runs into the trailing partial block.
        {"into the tail", 45, 37, 8, FILE_CIPHER_OK},
        // Inside a block at both ends with many whole blocks between.
        {"blocks between partial ends", 9000, 21, 5000, FILE_CIPHER_OK},
        // From inside a block through whole blocks into the trailing partial block.
        {"partial start into the tail", 8200 + 11, 3, 8200 + 4, FILE_CIPHER_OK},
        // A region from inside the last chunk of a long file to its end.
        {"late start", 9000, 8195, 805, FILE_CIPHER_OK},
        // A region reaching past the end reads nothing.
        {"past the end", 40, 30, 11, FILE_CIPHER_REGION_PAST_END},
        // An empty file.
        {"empty file", 0, 0, 1, FILE_CIPHER_REGION_EMPTY},
        // A length of 0 counts as missing.
        {"no length", 40, 0, 0, FILE_CIPHER_REGION_ARGS},
    };
    for (const RegionCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Bytes kPlain = Pattern(kCase.stFileLength);
        Bytes kCipher(kPlain.size());
        if (!kPlain.empty()) {
            ASSERT_EQ(
                EncryptBuffer(kPlain.data(), static_cast<uint32_t>(kPlain.size()), &kContext.kEncrypt, kCipher.data()),
                FILE_CIPHER_OK);
        }
        m_kFolder.Write("region.bin", std::string(kCipher.begin(), kCipher.end()));
        FILE* pkFile = fopen((m_kFolder / "region.bin").c_str(), "rb");
        ASSERT_NE(pkFile, nullptr);
        ASSERT_EQ(std::fseek(pkFile, kCase.lStart, SEEK_SET), 0);
        // Guard bytes after the region show that exactly its length is delivered.
        Bytes kOut(kCase.uiLength + 32, 0xEE);
        uint32_t uiDelivered = 12345;
        EXPECT_EQ(DecryptFileRegion(kOut.data(), kCase.uiLength, pkFile, &kContext.kDecrypt, &uiDelivered),
                  kCase.iResult);
        std::fclose(pkFile);
        if (kCase.iResult != FILE_CIPHER_OK) {
            EXPECT_EQ(uiDelivered, 12345u);
            EXPECT_EQ(kOut[0], 0xEE);
            continue;
        }
        EXPECT_EQ(uiDelivered, kCase.uiLength);
        EXPECT_EQ(Bytes(kOut.begin(), kOut.begin() + kCase.uiLength),
                  Bytes(kPlain.begin() + kCase.lStart, kPlain.begin() + kCase.lStart + kCase.uiLength));
        EXPECT_EQ(kOut[kCase.uiLength], 0xEE);
    }
    FILE* pkFile = fopen((m_kFolder / "region.bin").c_str(), "rb");
    unsigned char aucOut[4];
    uint32_t uiDelivered = 0;
    EXPECT_EQ(DecryptFileRegion(nullptr, 4, pkFile, &kContext.kDecrypt, &uiDelivered), FILE_CIPHER_REGION_ARGS);
    EXPECT_EQ(DecryptFileRegion(aucOut, 4, nullptr, &kContext.kDecrypt, &uiDelivered), FILE_CIPHER_REGION_ARGS);
    EXPECT_EQ(DecryptFileRegion(aucOut, 4, pkFile, nullptr, &uiDelivered), FILE_CIPHER_REGION_ARGS);
    // The encryption schedule cannot decrypt.
    EXPECT_EQ(DecryptFileRegion(aucOut, 4, pkFile, &kContext.kEncrypt, &uiDelivered), FILE_CIPHER_REGION_DECRYPT);
    std::fclose(pkFile);
}

TEST_F(FileCipherTest, EncryptsAFileInPlaceBehindABackup)
{
    Bytes kPlain = Pattern(5000 + 9);
    std::string kPath = m_kFolder / "data.bin";
    m_kFolder.Write("data.bin", std::string(kPlain.begin(), kPlain.end()));
    // An older backup of the same name is replaced.
    m_kFolder.Write("data.bin.bak", "old backup");
    unsigned char aucKey[16];
    FileCipherSettings::CopyKey(aucKey);
    char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
    ASSERT_EQ(EncryptFileInPlace(kPath.c_str(), aucKey, acBackup), FILE_CIPHER_OK);
    EXPECT_EQ(std::string(acBackup), kPath + ".bak");
    EXPECT_EQ(m_kFolder.Read("data.bin.bak"), std::string(kPlain.begin(), kPlain.end()));
    std::string kCipher = m_kFolder.Read("data.bin");
    ASSERT_EQ(kCipher.size(), kPlain.size());
    EXPECT_NE(kCipher, std::string(kPlain.begin(), kPlain.end()));

    FileCipherContext kContext = DefaultContext();
    FILE* pkFile = fopen(kPath.c_str(), "rb");
    ASSERT_NE(pkFile, nullptr);
    Bytes kOut(kPlain.size());
    uint32_t uiDelivered = 0;
    EXPECT_EQ(
        DecryptFileRegion(kOut.data(), static_cast<uint32_t>(kOut.size()), pkFile, &kContext.kDecrypt, &uiDelivered),
        FILE_CIPHER_OK);
    std::fclose(pkFile);
    EXPECT_EQ(kOut, kPlain);

    m_kFolder.Write("empty.bin", "");
    const std::string kLong = m_kFolder.Path() + "/" + std::string(255, 'n');
    EXPECT_EQ(EncryptFileInPlace((m_kFolder / "missing.bin").c_str(), aucKey, acBackup), FILE_CIPHER_INPLACE_OPEN);
    EXPECT_EQ(EncryptFileInPlace((m_kFolder / "empty.bin").c_str(), aucKey, acBackup), FILE_CIPHER_INPLACE_EMPTY);
    EXPECT_EQ(EncryptFileInPlace(nullptr, aucKey, acBackup), FILE_CIPHER_INPLACE_ARGS);
    EXPECT_EQ(EncryptFileInPlace(kPath.c_str(), aucKey, nullptr), FILE_CIPHER_INPLACE_ARGS);
    // A backup name that would not fit its 260 bytes is refused before anything is touched.
    EXPECT_EQ(EncryptFileInPlace(kLong.c_str(), aucKey, acBackup), FILE_CIPHER_INPLACE_ARGS);
}

TEST_F(FileCipherTest, SettingsTakeOnlyValidValues)
{
    unsigned char aucDefault[16];
    FileCipherSettings::CopyKey(aucDefault);
    for (unsigned char uc : aucDefault)
        EXPECT_TRUE(uc >= 0x20 && uc <= 0x7E);

    struct KeyCase
    {
        const char* pcWhat;
        const char* pcKey;
        bool bTaken;
    };
    const KeyCase akKeys[] = {
        // Exactly 16 printable characters.
        {"printable", "ABCDEFGHIJKLMNO!", true},
        // One short, one long.
        {"short", "ABCDEFGHIJKLMNO", false},
        {"long", "ABCDEFGHIJKLMNOPQ", false},
        // A control character or a byte above ASCII.
        {"tab", "ABCDEFGHIJKLMNO\t", false},
        {"high byte", "ABCDEFGHIJKLMNO\xE3", false},
        {"null", nullptr, false},
    };
    for (const KeyCase& kCase : akKeys) {
        SCOPED_TRACE(kCase.pcWhat);
        FileCipherSettings::Reset();
        EXPECT_EQ(FileCipherSettings::SetKey(kCase.pcKey), kCase.bTaken);
        unsigned char aucKey[16];
        FileCipherSettings::CopyKey(aucKey);
        EXPECT_EQ(
            std::memcmp(aucKey, kCase.bTaken ? reinterpret_cast<const unsigned char*>(kCase.pcKey) : aucDefault, 16),
            0);
    }

    FileCipherSettings::Reset();
    OptionStore kOptions;
    kOptions.Set(FileCipherSettings::OPTION_KEY, "0123456789abcdef");
    kOptions.Set(FileCipherSettings::OPTION_TAIL_MASK, "000102030405060708090a0b0c0d0e0F");
    EXPECT_TRUE(FileCipherSettings::ApplyOptions(kOptions));
    unsigned char aucKey[16];
    FileCipherSettings::CopyKey(aucKey);
    EXPECT_EQ(std::memcmp(aucKey, "0123456789abcdef", 16), 0);
    EXPECT_EQ(FileCipherSettings::TailMask()[15], 0x0F);
    // A bad mask is refused and the mask stays; the good key beside it is still taken.
    kOptions.Set(FileCipherSettings::OPTION_KEY, "fedcba9876543210");
    kOptions.Set(FileCipherSettings::OPTION_TAIL_MASK, "00zz");
    EXPECT_FALSE(FileCipherSettings::ApplyOptions(kOptions));
    EXPECT_EQ(FileCipherSettings::TailMask()[15], 0x0F);
    FileCipherSettings::CopyKey(aucKey);
    EXPECT_EQ(std::memcmp(aucKey, "fedcba9876543210", 16), 0);
    FileCipherSettings::Reset();
    FileCipherSettings::CopyKey(aucKey);
    EXPECT_EQ(std::memcmp(aucKey, aucDefault, 16), 0);
}

} // namespace filecipher_test
