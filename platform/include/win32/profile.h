#pragma once
// Profile (INI) files, read the platform's way.
//
// Section and key names are compared ignoring case; blanks around names and values are
// trimmed, and one pair of quotes (" or ') around a value is removed. The first section of
// a name and the first key of a name in it count. A file name without a folder part is
// looked for in the Windows folder. Lines longer than 4096 bytes are skipped, and only the
// first MiB of a file is read.

#include "win32/base.h"

// Copies the value, cut to nSize - 1 characters and terminated, and returns the number of
// characters copied. The default (trailing blanks removed; null is "") when the file or the
// key is missing. A null section or key (the platform's listing form) is not supported:
// an empty result and ERROR_INVALID_PARAMETER.
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName);

// The value as a decimal number ("0x" for hexadecimal, a leading '-' allowed, reading stops
// at the first other character; 0 when there is no digit), or nDefault when it is missing.
UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);

#define GetPrivateProfileString GetPrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
