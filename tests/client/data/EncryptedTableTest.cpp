// A table whose two files were encrypted in place, decrypted with the data-file cipher and
// handed to the table as buffers, as the game's loaders do.

#include "client/data/FileCipherContext.h"

#include "tests/client/data/EveryKindTable.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace encryptedtable_test {

using namespace everykind_test;

std::vector<unsigned char> Decrypt(const std::string& kPath, const FileCipherContext& kContext)
{
    std::vector<unsigned char> kPlain;
    FILE* pkFile = fopen(kPath.c_str(), "rb");
    EXPECT_NE(pkFile, nullptr);
    if (!pkFile)
        return kPlain;
    kPlain.resize(static_cast<size_t>(_filelength(_fileno(pkFile))));
    uint32_t uiDelivered = 0;
    EXPECT_EQ(DecryptFileRegion(kPlain.data(), static_cast<uint32_t>(kPlain.size()), pkFile, &kContext.kDecrypt,
                                &uiDelivered),
              FILE_CIPHER_OK);
    EXPECT_EQ(uiDelivered, kPlain.size());
    std::fclose(pkFile);
    return kPlain;
}

TEST(EncryptedTableTest, LoadsFromDecryptedBuffers)
{
    talveri::test::ScratchFolder kFolder;
    kFolder.Write("BinaryData/Shield/EveryKind.bin", EveryKindFile(EveryKindSources()));
    kFolder.Write("BinaryData/Shield/EveryKindFormat.txt", kEveryKindSchema);
    FileCipherContext kContext;
    FileCipherSettings::CopyKey(kContext.aucKey);
    ASSERT_EQ(SetupFileCipher(&kContext), FILE_CIPHER_OK);
    char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
    const std::string kBinaryPath = kFolder / "BinaryData/Shield/EveryKind.bin";
    const std::string kSchemaPath = kFolder / "BinaryData/Shield/EveryKindFormat.txt";
    ASSERT_EQ(EncryptFileInPlace(kBinaryPath.c_str(), kContext.aucKey, acBackup), FILE_CIPHER_OK);
    ASSERT_EQ(EncryptFileInPlace(kSchemaPath.c_str(), kContext.aucKey, acBackup), FILE_CIPHER_OK);

    // Undecrypted, the files are no table.
    {
        std::string kRawBinary = kFolder.Read("BinaryData/Shield/EveryKind.bin");
        std::string kRawSchema = kFolder.Read("BinaryData/Shield/EveryKindFormat.txt");
        EveryKindTable kTable;
        kTable.SetSourceBuffers(kRawBinary.data(), static_cast<int32_t>(kRawBinary.size()), kRawSchema.data(),
                                static_cast<int32_t>(kRawSchema.size()));
        EXPECT_EQ(kTable.ReadTableBinary(), 0);
    }

    std::vector<unsigned char> kBinary = Decrypt(kBinaryPath, kContext);
    std::vector<unsigned char> kSchema = Decrypt(kSchemaPath, kContext);
    EveryKindTable kTable;
    kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()),
                            reinterpret_cast<const char*>(kSchema.data()), static_cast<int32_t>(kSchema.size()));
    ASSERT_EQ(kTable.ReadTableBinary(), 1);
    ExpectEveryKindLoaded(kTable);
}

} // namespace encryptedtable_test
