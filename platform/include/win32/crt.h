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

// Formatting: -1 and no terminator when the text does not fit in count characters;
// otherwise the number of characters written, terminated when there is room.
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int _snprintf(char* buffer, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Comparison ignoring ASCII case.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
char* _strlwr(char* text);
char* _strupr(char* text);

// Path split and join with both separators, as the platform's run time does.
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// The platform's rand: RAND_MAX 32767 and the classic sequence (seed 1 unless srand is called).
int plat_crt_rand();
void plat_crt_srand(unsigned int seed);
#undef RAND_MAX
#define RAND_MAX 32767
#define rand() plat_crt_rand()
#define srand(seed) plat_crt_srand(seed)

// strftime in the "C" locale whatever the process locale is.
size_t plat_crt_strftime(char* buffer, size_t size, const char* format, const struct tm* time);
#define strftime(buffer, size, format, time) plat_crt_strftime(buffer, size, format, time)

namespace std {
using ::plat_crt_rand;
using ::plat_crt_srand;
using ::plat_crt_strftime;
} // namespace std
