#pragma once
// A test's own data folder: files written under it are encrypted in place with the current
// data-file key, and the test-data path points at it for as long as the object lives.

#include "client/app/TestDataPath.h"
#include "client/data/FileCipherContext.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace datafolder_test {

class EncryptedDataFolder
{
public:
    EncryptedDataFolder()
    {
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", m_kFolder.Path().c_str());
        ForgetEnvPaths();
    }
    ~EncryptedDataFolder()
    {
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", nullptr);
        ForgetEnvPaths();
    }
    EncryptedDataFolder(const EncryptedDataFolder&) = delete;
    EncryptedDataFolder& operator=(const EncryptedDataFolder&) = delete;

    // Writes the bytes at the relative path and encrypts them there.
    void WriteEncrypted(const std::string& kName, const std::string& kBytes) const
    {
        m_kFolder.Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((m_kFolder / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    void WritePlain(const std::string& kName, const std::string& kBytes) const { m_kFolder.Write(kName, kBytes); }
    const talveri::test::ScratchFolder& Folder() const { return m_kFolder; }

private:
    talveri::test::ScratchFolder m_kFolder;
};

} // namespace datafolder_test
