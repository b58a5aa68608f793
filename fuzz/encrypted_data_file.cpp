// The encrypted data-file reader on arbitrary files. The input's first byte picks the work
// buffer's size and the mode: the rest of the input is either an encrypted file as it stands,
// or a plaintext that the file cipher's own encryption turns into one, which must then read
// back as exactly that plaintext. Besides the whole-file reader, a region of the file (its
// position and length from the plaintext's first bytes) is decrypted into a destination of
// exactly its length. The whole operation runs again with one engine allocation failing and
// with all from one on failing (the reader's own allocations; heap failures are not injected,
// since the platform's file layer, which stands for the system, is all the heap it touches).

#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvEncryptedDataFile.h"
#include "fuzz/FuzzEngine.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const FileCipherContext& FuzzCipher()
{
    static FileCipherContext s_kContext = [] {
        FileCipherContext kContext{};
        FileCipherSettings::CopyKey(kContext.aucKey);
        if (SetupFileCipher(&kContext) != FILE_CIPHER_OK)
            __builtin_trap();
        return kContext;
    }();
    return s_kContext;
}

void FuzzRegion(const std::string& kPath, const uint8_t* pucBytes, size_t stSize)
{
    if (stSize < 4)
        return;
    long lPosition = pucBytes[0] | pucBytes[1] << 8;
    uint32_t uiLength = static_cast<uint32_t>(pucBytes[2] | pucBytes[3] << 8);
    FILE* pkFile = std::fopen(kPath.c_str(), "rb");
    if (!pkFile)
        return;
    if (std::fseek(pkFile, lPosition, SEEK_SET) == 0) {
        std::vector<unsigned char> kDestination(uiLength ? uiLength : 1);
        uint32_t uiDelivered = 0;
        if (DecryptFileRegion(kDestination.data(), uiLength, pkFile, &FuzzCipher().kDecrypt, &uiDelivered) ==
                FILE_CIPHER_OK &&
            uiDelivered != uiLength)
            __builtin_trap();
    }
    std::fclose(pkFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const std::string s_kPath = FuzzScratchPath(".dat");
    if (stSize < 1 || stSize > (1u << 20))
        return 0;
    static const uint32_t s_auiWorkSizes[4] = {16, 4096, 65536, 1u << 20};
    uint32_t uiWork = s_auiWorkSizes[pucData[0] % 4];
    bool bPlaintext = (pucData[0] & 4) != 0;
    std::vector<unsigned char> kFile(pucData + 1, pucData + stSize);
    if (bPlaintext && !kFile.empty() &&
        EncryptBuffer(kFile.data(), static_cast<uint32_t>(kFile.size()), &FuzzCipher().kEncrypt, kFile.data()) !=
            FILE_CIPHER_OK)
        __builtin_trap();
    if (!FuzzWriteScratch(s_kPath, kFile.data(), kFile.size()))
        __builtin_trap();
    std::vector<unsigned char> kWork(uiWork);
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1, [&](bool bFailing) {
        uint32_t uiSize = 0;
        unsigned char* pucRead =
            RvReadEncryptedDataFile(s_kPath.c_str(), kWork.data(), uiWork, &FuzzCipher().kDecrypt, &uiSize);
        if (pucRead) {
            if (uiSize != kFile.size())
                __builtin_trap();
            if (bPlaintext && std::memcmp(pucRead, pucData + 1, uiSize) != 0)
                __builtin_trap(); // the plaintext did not come back
            NiFreeBytes(pucRead);
        } else if (!bFailing && !kFile.empty() && kFile.size() <= uiWork) {
            __builtin_trap(); // a file that fits the work buffer must read
        }
        FuzzRegion(s_kPath, pucData + 1, stSize - 1);
    });
    return 0;
}
