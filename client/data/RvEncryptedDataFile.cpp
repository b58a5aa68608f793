/*
 * Decrypts a whole file through a work buffer the caller lends, then hands back a copy of just the
 * decrypted bytes.
 */
#include "client/data/RvEncryptedDataFile.h"

#include "engine/system/NiMemory.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

unsigned char* RvReadEncryptedDataFile(const char* pcPath, unsigned char* pucWork, uint32_t uiWorkSize,
                                       const FileCipherSchedule* pkDecrypt, uint32_t* puiSize)
{
    if (!pcPath || !*pcPath || !pucWork || !pkDecrypt || !puiSize)
        return nullptr;
    FILE* pkFile = fopen(pcPath, "rb");
    if (!pkFile)
        return nullptr;
    // Stays null on every failure path, so the one fclose and return below serve success and
    // failure alike.
    unsigned char* pucCopy = nullptr;
    // _filelength gives -1 on failure, so the test for a positive length covers that case along
    // with the empty file.
    long lLength = _filelength(_fileno(pkFile));
    if (lLength > 0 && static_cast<unsigned long>(lLength) <= uiWorkSize) {
        uint32_t uiDelivered = 0;
        if (DecryptFileRegion(pucWork, static_cast<uint32_t>(lLength), pkFile, pkDecrypt, &uiDelivered) ==
                FILE_CIPHER_OK &&
            uiDelivered > 0 && uiDelivered <= uiWorkSize) {
            pucCopy = static_cast<unsigned char*>(NiAllocBytes(uiDelivered));
            if (pucCopy) {
                std::memcpy(pucCopy, pucWork, uiDelivered);
                *puiSize = uiDelivered;
            }
        }
    }
    std::fclose(pkFile);
    return pucCopy;
}
