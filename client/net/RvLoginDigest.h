#pragma once
// The answer to a login challenge: the SHA-1, as 40 lower-case hexadecimal characters, of
// the challenge, the account name and the password written one after the other (cut to 255
// characters). Only this answer leaves the client, never the password.

#include <cstddef>

// Writes the answer and its NUL into pcOut (at least 41 bytes); false when it cannot.
bool RvMakeLoginDigest(int iChallenge, const char* pcAccountName, const char* pcPassword, char* pcOut,
                       size_t stOutSize);
