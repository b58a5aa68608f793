#pragma once
// The check of a program's code signature, made before a program from the game folder is
// started. A program carries its signature in a trailer: 64 bytes of Ed25519 signature over
// every byte before them, then the 8-byte marker "TALVSIG1" (the loader ignores bytes past a
// program's segments, so a signed program runs unchanged). The publisher is the public key in
// the PEM file that the layer's setting TALVERI_PLATFORM_PUBLISHER_KEY names; it is installed
// with the updater outside the game folder.

#include <windows.h>

#define PROGRAM_SIGNATURE_MARKER "TALVSIG1"
#define PROGRAM_SIGNATURE_SIZE 64
#define PROGRAM_SIGNATURE_TRAILER_SIZE 72

// Whether the program file carries a valid signature of the configured publisher. The path
// checked is written to lpszChecked (cchChecked characters): the path as given or, when it
// ends in ".exe" and no such file exists, the path without it, as the process launcher
// starts it. FALSE, never a pass, when the setting is absent, the key cannot be read or is
// not an Ed25519 key, the file cannot be read or has no trailer, or the signature does not
// verify (TRUST_E_NOSIGNATURE, TRUST_E_BAD_DIGEST or CERT_E_UNTRUSTEDROOT in GetLastError).
BOOL VerifyProgramSignatureA(LPCSTR lpszProgram, LPSTR lpszChecked, DWORD cchChecked);

// Gives a program file its owner's execute bit, so that a freshly written program can be
// started; the caller does it only for a program whose check has just passed.
BOOL AllowProgramToRunA(LPCSTR lpszProgram);

#define TRUST_E_NOSIGNATURE ((HRESULT)0x800B0100L)
#define TRUST_E_BAD_DIGEST ((HRESULT)0x80096010L)
#define CERT_E_UNTRUSTEDROOT ((HRESULT)0x800B0109L)
