#pragma once
// The shell's light-weight helpers, the part the updater uses. Paths take both separators.

#include <windows.h>

// The leading decimal digits of a text, after one optional '-' ("12ab" is 12); 0 when there
// are none. Blanks are not skipped. A value past the int range keeps its low 32 bits.
int StrToIntA(LPCSTR lpSrc);

#define StrToInt StrToIntA

// Whether the whole path matches the pattern: '*' any run of characters (separators too), '?'
// any one, letters ignoring case, "*.*" every file; a pattern may list several, separated by
// ';' (blanks before each are skipped).
BOOL PathMatchSpecA(LPCSTR pszFile, LPCSTR pszSpec);

// Whether the path names a folder (a link to a folder counts, as the file area's attributes say).
BOOL PathIsDirectoryA(LPCSTR pszPath);

// Joins pszMore to the path in its buffer of MAX_PATH characters with one '\' (a leading
// separator of pszMore and a trailing one of the path are not doubled), then resolves each
// ".." against the name before it; "." stays. FALSE, the buffer unchanged, when the result
// does not fit.
BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore);

// Cuts the last component and the separator before it ("a\b" gives "a", "\a" gives "\", "a"
// gives ""). TRUE when something was cut.
BOOL PathRemoveFileSpecA(LPSTR pszPath);

// The part after the last separator (the whole path when there is none).
LPSTR PathFindFileNameA(LPCSTR pszPath);

#define PathMatchSpec PathMatchSpecA
#define PathIsDirectory PathIsDirectoryA
#define PathAppend PathAppendA
#define PathRemoveFileSpec PathRemoveFileSpecA
#define PathFindFileName PathFindFileNameA
