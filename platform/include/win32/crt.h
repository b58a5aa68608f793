#pragma once
// The C runtime as the code expects it of its own platform.
//
// How names that glibc also has are reached (every area of the layer follows this):
//  1. A name only the platform has (_vsnprintf, _stricmp, _splitpath, _filelength, ...) is
//     declared here and implemented by the layer under that name.
//  2. A name glibc also has, whose behaviour the code relies on being the platform's (rand
//     and RAND_MAX, text-mode fopen, time, localtime, strftime, select, ...), is never
//     redefined as itself. The area's header first includes the system header that declares
//     it, then maps the name to the layer's own function with a function-like macro
//     (#define rand() plat_crt_rand()), and makes the same function visible in namespace std
//     so that std::rand() keeps compiling. Only calls written after the stand-in header are
//     mapped; a name not followed by '(' (a member, a using-declaration) is left alone.
//  3. The layer's own sources that need the system function include the system header and
//     not the stand-in's, so they reach glibc directly.
//  4. Everything else (memcpy, strlen, fread, ...) is glibc's, unchanged.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Formatting, with the platform's rule for a text of len characters:
//  - len < count: the text and its terminator are written; len is returned.
//  - len == count: the text is written without a terminator; len is returned.
//  - len > count: the first count characters are written without a terminator; -1.
// A null buffer with count 0 asks for len. A null format, a null buffer with count above 0,
// or a text that cannot be formatted gives -1 (errno EINVAL). The conversions are glibc's.
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
int _snprintf(char* buffer, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Comparison ignoring ASCII case, as in the run time's "C" locale: both sides are taken to
// lower case and compared as unsigned bytes, so '_' (0x5F) sorts before the letters. The
// result is negative, 0 or positive; a null argument gives _NLSCMPERROR (errno EINVAL).
#define _NLSCMPERROR 0x7fffffff
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
// In place, ASCII letters only; the argument is returned (null stays null).
char* _strlwr(char* text);
char* _strupr(char* text);

// Wide text to int: blanks, an optional sign, then decimal digits up to the first other
// character; 0 when there are none or for null. Past the int range: INT_MAX or INT_MIN.
int _wtoi(const char16_t* text);

// Path split and join with both separators, as the platform's run time does.
// _splitpath: drive is "X:" when the second character is ':'; dir runs up to and including
// the last '/' or '\\'; ext is the text from the last '.' after that (dot included); fname
// is what lies between. Any out-parameter may be null; a part longer than its _MAX_ size
// less one is cut to that. The path is read byte by byte: the layer's path bytes are ASCII
// or UTF-8, where '/', '\\' and '.' never occur inside a character.
// _makepath: drive's first character and ':', dir with '\\' added when it ends without a
// separator, fname, and ext with '.' added when it has none; null or empty parts are left out.
// path holds _MAX_PATH characters; a result that does not fit leaves "" (errno ERANGE).
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// The platform's rand: RAND_MAX 32767 and the classic sequence, state = state * 214013 +
// 2531011 (32 bits), result (state >> 16) & 0x7fff. As in the platform's multithreaded run
// time, the state is kept per thread and each thread starts from seed 1; srand seeds only the
// calling thread. Tests can reseed every thread at once (platform/testing/crt.h).
int plat_crt_rand();
void plat_crt_srand(unsigned int seed);
#undef RAND_MAX
#define RAND_MAX 32767
#define rand() plat_crt_rand()
#define srand(seed) plat_crt_srand(seed)

// strftime in the "C" locale whatever the process or thread locale is (English month and
// day names). 0 when the text and its terminator do not fit, or for a null argument.
size_t plat_crt_strftime(char* buffer, size_t size, const char* format, const struct tm* time);
#define strftime(buffer, size, format, time) plat_crt_strftime(buffer, size, format, time)

namespace std {
using ::plat_crt_rand;
using ::plat_crt_srand;
using ::plat_crt_strftime;
} // namespace std
