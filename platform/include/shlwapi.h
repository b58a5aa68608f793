#pragma once
// The shell's light-weight helpers, the part the updater uses.

#include <windows.h>

// The leading decimal digits of a text, after one optional '-' ("12ab" is 12); 0 when there
// are none. Blanks are not skipped. A value past the int range keeps its low 32 bits.
int StrToIntA(LPCSTR lpSrc);

#define StrToInt StrToIntA

// Whether the whole path matches the pattern: '*' any run of characters (separators too), '?'
// any one, letters ignoring case, "*.*" every file; a pattern may list several, separated by
// ';' (blanks before each are skipped).
BOOL PathMatchSpecA(LPCSTR pszFile, LPCSTR pszSpec);

#define PathMatchSpec PathMatchSpecA
