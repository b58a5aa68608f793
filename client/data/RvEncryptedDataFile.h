#pragma once
// Reads one encrypted data file whole: opens the path, refuses a file that is empty or longer
// than the work buffer before anything is decrypted, decrypts it into the work buffer and
// returns an exact-size copy (NiAllocBytes, freed by the caller with NiFreeBytes), or null
// (the size is then left as it was).

#include "client/data/FileCipherContext.h"

#include <cstdint>

unsigned char* RvReadEncryptedDataFile(const char* pcPath, unsigned char* pucWork, uint32_t uiWorkSize,
                                       const FileCipherSchedule* pkDecrypt, uint32_t* puiSize);
