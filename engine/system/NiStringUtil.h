#pragma once
// Bounded text helpers for fixed-size buffers. Every one of them leaves the buffer
// terminated whenever it has room for a terminator (size above 0), and never writes past it.

#include <cstdarg>
#include <cstddef>

// printf into the buffer, cut to size - 1 characters. The length written, or -1 when the text
// was cut (or the buffer has no room at all, or the format fails).
int FormatToBuffer(char* pcBuffer, size_t stSize, const char* pcFormat, ...) __attribute__((format(printf, 3, 4)));
int FormatToBufferV(char* pcBuffer, size_t stSize, const char* pcFormat, va_list kArgs);

// Copies at most size - 1 characters and terminates. True when the whole text fit; a null
// text copies as the empty text; false without writing for a null buffer or size 0.
bool CopyStringToBuffer(char* pcDest, size_t stSize, const char* pcSource);
// The same with the size last, as some callers write it. The two orders cannot be mixed up:
// only one of them accepts any given argument list.
inline bool CopyStringToBuffer(char* pcDest, const char* pcSource, size_t stSize)
{
    return CopyStringToBuffer(pcDest, stSize, pcSource);
}

// Appends to the text in the buffer, cut so the whole stays within size - 1 characters. True
// when all of it fit. A buffer that holds no terminator within its size is cut to size - 1
// and the append fails.
bool NiStrAppend(char* pcDest, size_t stSize, const char* pcSource);
