#pragma once
// Code pages. The system's ANSI code page is 932 (Shift-JIS) whatever the Linux locale is:
// CP_ACP, CP_OEMCP and CP_THREAD_ACP all mean 932. Besides it only CP_UTF8 is known; any
// other code page is refused with ERROR_INVALID_PARAMETER. WCHAR text is UTF-16.

#include "win32/base.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

UINT GetACP();
UINT GetOEMCP();

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// Both conversions follow the platform's rules:
//  - A length of -1 means the input ends at its terminator, which is converted and counted;
//    any other length converts exactly that many units, terminators included, and adds none.
//  - An output size of 0 asks for the length the result needs (the buffer is not touched).
//  - The result is the number of units written; 0 on failure, with the last error:
//    ERROR_INVALID_PARAMETER (null input, input length 0 or below -1, a negative output size,
//    a null buffer with a size, input and output at one address, an unknown code page),
//    ERROR_INVALID_FLAGS, ERROR_INSUFFICIENT_BUFFER when the result does not fit (the buffer
//    then holds as much as fitted), ERROR_NO_UNICODE_TRANSLATION for an invalid sequence
//    under MB_ERR_INVALID_CHARS or WC_ERR_INVALID_CHARS.
//
// MultiByteToWideChar. Flags: 0 or MB_ERR_INVALID_CHARS; code page 932 also takes
// MB_PRECOMPOSED. Without MB_ERR_INVALID_CHARS an invalid UTF-8 sequence becomes U+FFFD,
// and bytes without a character in code page 932 become U+30FB, that code page's default.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);

// WideCharToMultiByte. CP_UTF8: flags 0 or WC_ERR_INVALID_CHARS, both default-character
// arguments null; without the flag a lone surrogate becomes U+FFFD. Code page 932: flags 0 or
// WC_NO_BEST_FIT_CHARS (then a character is written only when its bytes read back as the same
// character); a UTF-16 unit the code page cannot show becomes lpDefaultChar (its first
// character, one byte or a lead and trail byte) or '?' when that is null, and
// *lpUsedDefaultChar, when given, tells whether that happened.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);

// Upper case, in place, of text in the ANSI code page: ASCII letters change; the two bytes of
// a double-byte character are left alone (a second byte may look like a letter); other letters
// are not changed. A pointer whose upper bits above the low 16 are 0 is a single character
// instead: it is converted and returned the same way.
LPSTR CharUpperA(LPSTR lpsz);
