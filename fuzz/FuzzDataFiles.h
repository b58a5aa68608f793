#pragma once
// For targets whose inputs are data files the client reads: a scratch data folder that the test-data path names,
// and a file written there encrypted with the data-file key, as the client's encrypted tables are.

#include "client/app/TestDataPath.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The scratch data folder with its BinaryData/Shield/, made once; the test-data path points at it.
inline const std::string& FuzzDataFolder()
{
    static const std::string s_kFolder = [] {
        std::string kFolder = FuzzScratchPath("-data");
        std::error_code kError;
        std::filesystem::create_directories(kFolder + "/BinaryData/Shield", kError);
        setenv("ZEV_TALVERI_TEST_DATA_PATH", kFolder.c_str(), 1);
        ForgetEnvPaths();
        return kFolder;
    }();
    return s_kFolder;
}

inline bool FuzzWriteEncrypted(const std::string& kPath, const uint8_t* pucData, size_t stSize)
{
    if (!FuzzWriteScratch(kPath, pucData, stSize))
        return false;
    unsigned char aucKey[FileCipherSettings::KEY_SIZE];
    FileCipherSettings::CopyKey(aucKey);
    char acBackup[FileCipherContext::BACKUP_PATH_SIZE] = {};
    const bool bEncrypted = EncryptFileInPlace(kPath.c_str(), aucKey, acBackup) == FILE_CIPHER_OK;
    if (acBackup[0])
        std::remove(acBackup);
    return bEncrypted;
}
