#pragma once
// Steering of the CryptoAPI hash functions for tests: a chosen step fails with a chosen code.
// The digests themselves are real. Every setting stays until ResetCrypt().

#include "win32/types.h"

namespace plat::testing {

enum class CryptStep
{
    Acquire,    // CryptAcquireContextA without CRYPT_NEWKEYSET
    AcquireNew, // CryptAcquireContextA with CRYPT_NEWKEYSET (the retry after NTE_BAD_KEYSET)
    CreateHash, // CryptCreateHash
    HashData,   // CryptHashData
    GetParam,   // CryptGetHashParam
};

// The next `count` calls of that step fail with `error` (the last error); negative: all.
void FailCryptStep(CryptStep step, DWORD error, int count = -1);

// How many contexts and hash objects are still held; a test checks that every one was freed.
int LiveCryptHandles();

// No failures.
void ResetCrypt();

} // namespace plat::testing
