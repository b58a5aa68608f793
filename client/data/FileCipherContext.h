#pragma once
// The data-file cipher: AES-128 (FIPS-197) applied block by block in ECB mode, the trailing
// 1-15 bytes of a file XORed with the tail mask (FileCipherSettings). An encrypted file has
// exactly its plaintext's length. Every operation returns 0 or one of the codes below and
// never logs; none closes a file it was given.

#include "client/data/FileCipherSettings.h"
#include "client/net/transport/qnt_rijndael.h"

#include <cstdint>
#include <cstdio>

enum FileCipherResult : int
{
    FILE_CIPHER_OK = 0,
    FILE_CIPHER_FAULT = 0x1B001,           // kept for its number: nothing here raises, so it is not produced
    FILE_CIPHER_NO_CONTEXT = 0x1B002,      // SetupFileCipher
    FILE_CIPHER_ENCRYPT_ARGS = 0x1B003,    // EncryptBuffer: an argument missing, or a wrong schedule
    FILE_CIPHER_DECRYPT_ARGS = 0x1B004,    // DecryptBuffer: the same
    FILE_CIPHER_REGION_ARGS = 0x1B005,     // DecryptFileRegion: destination, length, file or schedule missing
    FILE_CIPHER_REGION_PAST_END = 0x1B006, // the region runs past the end of the file
    FILE_CIPHER_REGION_READ = 0x1B007,     // a read returned fewer bytes than asked
    FILE_CIPHER_REGION_DECRYPT = 0x1B008,  // a chunk did not decrypt
    FILE_CIPHER_REGION_LENGTH = 0x1B009,   // the file length cannot be taken
    FILE_CIPHER_REGION_POSITION = 0x1B00A, // the file position cannot be taken
    FILE_CIPHER_REGION_EMPTY = 0x1B00B,    // the file is empty
    FILE_CIPHER_REGION_SEEK = 0x1B00C,     // the seek to the block boundary failed
    FILE_CIPHER_INPLACE_ARGS = 0x1B010,    // path or backup buffer missing, or a backup name too long
    FILE_CIPHER_INPLACE_OPEN = 0x1B011,    // the file or its backup cannot be opened
    FILE_CIPHER_INPLACE_LENGTH = 0x1B012,  // the file length cannot be taken
    FILE_CIPHER_INPLACE_EMPTY = 0x1B013,   // the file is empty
    FILE_CIPHER_INPLACE_SETUP = 0x1B014,   // cipher set-up failed
    FILE_CIPHER_INPLACE_BACKUP = 0x1B015,  // the backup copy failed
    FILE_CIPHER_INPLACE_CHUNK = 0x1B016,   // a chunk could not be read and encrypted
    FILE_CIPHER_INPLACE_WRITE = 0x1B017,   // a chunk was written short
    FILE_CIPHER_CHUNK_ARGS = 0x1B020,      // EncryptFileChunk: an argument missing, or length 0 or above 4096
    FILE_CIPHER_CHUNK_READ = 0x1B021,      // the read returned no bytes
    FILE_CIPHER_CHUNK_ENCRYPT = 0x1B022,   // encryption failed
};

enum FileCipherDirection : int
{
    FILE_CIPHER_DIR_NONE = 0,
    FILE_CIPHER_DIR_ENCRYPT = 1,
    FILE_CIPHER_DIR_DECRYPT = 2,
};

// An expanded AES key: round keys, round count and the direction it was built for. A block
// operation of the other direction refuses it.
struct FileCipherSchedule
{
    uint32_t auiRoundKeys[QNT_RIJNDAEL_SCHEDULE_WORDS];
    int iRounds;
    int iDirection;
};

struct FileCipherContext
{
    static constexpr uint32_t CHUNK_SIZE = 4096;
    static constexpr size_t BACKUP_PATH_SIZE = 260;

    unsigned char aucKey[FileCipherSettings::KEY_SIZE]; // filled by the caller
    FileCipherSchedule kEncrypt;
    FileCipherSchedule kDecrypt; // the equivalent inverse cipher's schedule
};

// Clears both schedules and builds them from the context's key.
int SetupFileCipher(FileCipherContext* pkContext);

// Whole 16-byte blocks through AES, the last 1-15 bytes XORed with the tail mask from its
// first byte. Source and destination may be the same buffer. A buffer must start on a block
// boundary of its file, and only the buffer that ends a file may have a length that is not a
// multiple of 16.
int EncryptBuffer(const unsigned char* pucSource, uint32_t uiLength, const FileCipherSchedule* pkSchedule,
                  unsigned char* pucDestination);
int DecryptBuffer(const unsigned char* pucSource, uint32_t uiLength, const FileCipherSchedule* pkSchedule,
                  unsigned char* pucDestination);

// Seeks from the start to the position rounded down to a multiple of 16; fseek's result.
int SeekBlockStart(FILE* pkFile, long lPosition);

// Decrypts the uiLength bytes of the file from its current position into the destination,
// reading from the block boundary before it: the whole blocks in one read straight into the
// destination, a partial block at either end apart. Exactly uiLength bytes are delivered, so a
// destination of uiLength bytes suffices; *puiDelivered is set on success.
int DecryptFileRegion(unsigned char* pucDestination, uint32_t uiLength, FILE* pkFile,
                      const FileCipherSchedule* pkSchedule, uint32_t* puiDelivered);

// Reads up to uiLength (at most 4096) bytes from the file's position and encrypts them into
// the destination; *puiDone is the count.
int EncryptFileChunk(FILE* pkFile, unsigned char* pucDestination, uint32_t uiLength, uint32_t* puiDone,
                     const FileCipherSchedule* pkSchedule);

// Copies the file to "<path>.bak" (replacing an older backup) and writes the file over with
// its encryption under the 16 key bytes. The backup name is copied into a buffer of 260
// bytes; the plaintext stays on disk under it.
int EncryptFileInPlace(const char* pcPath, const unsigned char* pucKey, char* pcBackupPath);
