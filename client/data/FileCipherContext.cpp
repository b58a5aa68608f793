#include "client/data/FileCipherContext.h"

#include "client/net/transport/qnt_rijndael_aesni.h"

#include <windows.h>

#include <cstring>

namespace {

int FileCipherTransform(const unsigned char* pucSource, uint32_t uiLength, const FileCipherSchedule* pkSchedule,
                        unsigned char* pucDestination, int iDirection)
{
    const unsigned char* pucMask = FileCipherSettings::TailMask();
    // Whole blocks in one run (the block functions read each block before writing it, so
    // source and destination may be the same), with the processor's AES instructions when
    // it has them.
    uint32_t uiBlocks = uiLength / 16;
    if (iDirection == FILE_CIPHER_DIR_ENCRYPT)
        qnt_rijndael_encrypt_blocks(pkSchedule->auiRoundKeys, pkSchedule->iRounds, pucSource, pucDestination, uiBlocks);
    else
        qnt_rijndael_decrypt_blocks(pkSchedule->auiRoundKeys, pkSchedule->iRounds, pucSource, pucDestination, uiBlocks);
    uint32_t uiDone = uiBlocks * 16;
    uint32_t uiTail = uiLength - uiDone;
    if (uiTail) {
        unsigned char aucBlock[16];
        std::memcpy(aucBlock, pucSource + uiDone, uiTail);
        for (uint32_t j = 0; j < uiTail; ++j)
            aucBlock[j] ^= pucMask[j];
        std::memcpy(pucDestination + uiDone, aucBlock, uiTail);
    }
    return FILE_CIPHER_OK;
}

bool FileCipherScheduleUsable(const FileCipherSchedule* pkSchedule, int iDirection)
{
    return pkSchedule && pkSchedule->iDirection == iDirection &&
           (pkSchedule->iRounds == 10 || pkSchedule->iRounds == 12 || pkSchedule->iRounds == 14);
}

// Closes the files of EncryptFileInPlace on every path.
struct FileCipherOpenFiles
{
    FILE* pkTarget = nullptr;
    FILE* pkBackup = nullptr;
    ~FileCipherOpenFiles()
    {
        if (pkTarget)
            std::fclose(pkTarget);
        if (pkBackup)
            std::fclose(pkBackup);
    }
};

} // namespace

int SetupFileCipher(FileCipherContext* pkContext)
{
    if (!pkContext)
        return FILE_CIPHER_NO_CONTEXT;
    std::memset(&pkContext->kEncrypt, 0, sizeof(pkContext->kEncrypt));
    std::memset(&pkContext->kDecrypt, 0, sizeof(pkContext->kDecrypt));
    pkContext->kEncrypt.iRounds = qnt_rijndael_key_setup_enc(pkContext->kEncrypt.auiRoundKeys, pkContext->aucKey, 128);
    pkContext->kEncrypt.iDirection = FILE_CIPHER_DIR_ENCRYPT;
    pkContext->kDecrypt.iRounds = qnt_rijndael_key_setup_dec(pkContext->kDecrypt.auiRoundKeys, pkContext->aucKey, 128);
    pkContext->kDecrypt.iDirection = FILE_CIPHER_DIR_DECRYPT;
    return FILE_CIPHER_OK;
}

int EncryptBuffer(const unsigned char* pucSource, uint32_t uiLength, const FileCipherSchedule* pkSchedule,
                  unsigned char* pucDestination)
{
    if (!pucSource || !uiLength || !pucDestination || !FileCipherScheduleUsable(pkSchedule, FILE_CIPHER_DIR_ENCRYPT))
        return FILE_CIPHER_ENCRYPT_ARGS;
    return FileCipherTransform(pucSource, uiLength, pkSchedule, pucDestination, FILE_CIPHER_DIR_ENCRYPT);
}

int DecryptBuffer(const unsigned char* pucSource, uint32_t uiLength, const FileCipherSchedule* pkSchedule,
                  unsigned char* pucDestination)
{
    if (!pucSource || !uiLength || !pucDestination || !FileCipherScheduleUsable(pkSchedule, FILE_CIPHER_DIR_DECRYPT))
        return FILE_CIPHER_DECRYPT_ARGS;
    return FileCipherTransform(pucSource, uiLength, pkSchedule, pucDestination, FILE_CIPHER_DIR_DECRYPT);
}

int SeekBlockStart(FILE* pkFile, long lPosition)
{
    if (!pkFile || lPosition < 0)
        return -1;
    return std::fseek(pkFile, lPosition & ~15L, SEEK_SET);
}

int DecryptFileRegion(unsigned char* pucDestination, uint32_t uiLength, FILE* pkFile,
                      const FileCipherSchedule* pkSchedule, uint32_t* puiDelivered)
{
    if (!pucDestination || !uiLength || !pkFile || !pkSchedule)
        return FILE_CIPHER_REGION_ARGS;
    long lFileLength = _filelength(_fileno(pkFile));
    if (lFileLength < 0)
        return FILE_CIPHER_REGION_LENGTH;
    if (lFileLength == 0)
        return FILE_CIPHER_REGION_EMPTY;
    long lPosition = std::ftell(pkFile);
    if (lPosition < 0)
        return FILE_CIPHER_REGION_POSITION;
    if (SeekBlockStart(pkFile, lPosition) != 0)
        return FILE_CIPHER_REGION_SEEK;
    uint64_t ullFile = static_cast<uint64_t>(lFileLength);
    uint64_t ullStart = static_cast<uint64_t>(lPosition);
    uint64_t ullEnd = ullStart + uiLength;
    if (ullFile < ullEnd)
        return FILE_CIPHER_REGION_PAST_END;
    if (!FileCipherScheduleUsable(pkSchedule, FILE_CIPHER_DIR_DECRYPT))
        return FILE_CIPHER_REGION_DECRYPT;

    // From the block boundary at or before the position: a first block that the region starts
    // inside is read apart, the blocks after it straight into the destination in one read and
    // decrypted there, and a last whole block that the region ends inside apart again. The
    // file's trailing partial block is decrypted from its first byte, as it was written.
    uint64_t ullTailStart = ullFile - ullFile % 16;
    uint64_t ullAt = ullStart - ullStart % 16;
    unsigned char* pucOut = pucDestination;
    uint64_t ullLeft = uiLength;
    auto ReadBlockApart = [&](uint64_t ullSkip) {
        unsigned char aucBlock[16];
        uint32_t uiBlock = static_cast<uint32_t>(ullFile - ullAt < 16 ? ullFile - ullAt : 16);
        if (std::fread(aucBlock, 1, uiBlock, pkFile) != uiBlock)
            return FILE_CIPHER_REGION_READ;
        FileCipherTransform(aucBlock, uiBlock, pkSchedule, aucBlock, FILE_CIPHER_DIR_DECRYPT);
        uint64_t ullCopy = uiBlock - ullSkip < ullLeft ? uiBlock - ullSkip : ullLeft;
        std::memcpy(pucOut, aucBlock + ullSkip, static_cast<size_t>(ullCopy));
        std::memset(aucBlock, 0, sizeof(aucBlock));
        pucOut += ullCopy;
        ullLeft -= ullCopy;
        ullAt += uiBlock;
        return FILE_CIPHER_OK;
    };
    if (ullStart % 16 != 0) {
        int iResult = ReadBlockApart(ullStart % 16);
        if (iResult != FILE_CIPHER_OK)
            return iResult;
    }
    if (ullLeft > 0) {
        // A region that reaches the trailing partial block takes its bytes in the same read.
        bool bIntoTail = ullEnd > ullTailStart;
        uint64_t ullBody = bIntoTail ? ullLeft : ullLeft - ullLeft % 16;
        if (ullBody > 0) {
            if (std::fread(pucOut, 1, static_cast<size_t>(ullBody), pkFile) != ullBody)
                return FILE_CIPHER_REGION_READ;
            FileCipherTransform(pucOut, static_cast<uint32_t>(ullBody), pkSchedule, pucOut, FILE_CIPHER_DIR_DECRYPT);
            pucOut += ullBody;
            ullLeft -= ullBody;
            ullAt += ullBody;
        }
        if (ullLeft > 0) {
            int iResult = ReadBlockApart(0);
            if (iResult != FILE_CIPHER_OK)
                return iResult;
        }
    }
    if (puiDelivered)
        *puiDelivered = uiLength;
    return FILE_CIPHER_OK;
}

int EncryptFileChunk(FILE* pkFile, unsigned char* pucDestination, uint32_t uiLength, uint32_t* puiDone,
                     const FileCipherSchedule* pkSchedule)
{
    if (!pkFile || !pucDestination || !uiLength || uiLength > FileCipherContext::CHUNK_SIZE || !puiDone || !pkSchedule)
        return FILE_CIPHER_CHUNK_ARGS;
    unsigned char aucIn[FileCipherContext::CHUNK_SIZE];
    unsigned char aucOut[FileCipherContext::CHUNK_SIZE];
    size_t stRead = std::fread(aucIn, 1, uiLength, pkFile);
    int iResult = FILE_CIPHER_OK;
    if (stRead == 0)
        iResult = FILE_CIPHER_CHUNK_READ;
    else if (EncryptBuffer(aucIn, static_cast<uint32_t>(stRead), pkSchedule, aucOut) != FILE_CIPHER_OK)
        iResult = FILE_CIPHER_CHUNK_ENCRYPT;
    if (iResult == FILE_CIPHER_OK) {
        std::memcpy(pucDestination, aucOut, stRead);
        *puiDone = static_cast<uint32_t>(stRead);
    }
    std::memset(aucIn, 0, sizeof(aucIn));
    std::memset(aucOut, 0, sizeof(aucOut));
    return iResult;
}

int EncryptFileInPlace(const char* pcPath, const unsigned char* pucKey, char* pcBackupPath)
{
    if (!pcPath || !pcBackupPath || !pucKey)
        return FILE_CIPHER_INPLACE_ARGS;
    char acBackup[FileCipherContext::BACKUP_PATH_SIZE] = {};
    int iNameLength = _snprintf(acBackup, sizeof(acBackup), "%s.bak", pcPath);
    if (iNameLength < 0 || static_cast<size_t>(iNameLength) >= sizeof(acBackup))
        return FILE_CIPHER_INPLACE_ARGS;

    FileCipherOpenFiles kFiles;
    kFiles.pkTarget = fopen(pcPath, "rb+");
    if (!kFiles.pkTarget)
        return FILE_CIPHER_INPLACE_OPEN;
    long lLength = _filelength(_fileno(kFiles.pkTarget));
    if (lLength < 0)
        return FILE_CIPHER_INPLACE_LENGTH;
    if (lLength == 0)
        return FILE_CIPHER_INPLACE_EMPTY;
    FileCipherContext kContext;
    std::memcpy(kContext.aucKey, pucKey, sizeof(kContext.aucKey));
    if (SetupFileCipher(&kContext) != FILE_CIPHER_OK)
        return FILE_CIPHER_INPLACE_SETUP;
    std::memcpy(pcBackupPath, acBackup, sizeof(acBackup));
    if (!CopyFileA(pcPath, acBackup, FALSE))
        return FILE_CIPHER_INPLACE_BACKUP;
    kFiles.pkBackup = fopen(acBackup, "rb");
    if (!kFiles.pkBackup)
        return FILE_CIPHER_INPLACE_OPEN;
    unsigned char aucChunk[FileCipherContext::CHUNK_SIZE];
    for (long lDone = 0; lDone < lLength;) {
        uint32_t uiCount = 0;
        if (EncryptFileChunk(kFiles.pkBackup, aucChunk, FileCipherContext::CHUNK_SIZE, &uiCount, &kContext.kEncrypt) !=
            FILE_CIPHER_OK)
            return FILE_CIPHER_INPLACE_CHUNK;
        lDone += uiCount;
        if (std::fwrite(aucChunk, 1, uiCount, kFiles.pkTarget) != uiCount)
            return FILE_CIPHER_INPLACE_WRITE;
    }
    std::memset(&kContext, 0, sizeof(kContext));
    return FILE_CIPHER_OK;
}
