#pragma once
// The renderer library's small helpers: path pieces, text conversions between the ANSI code
// page and UTF-16, copies into fixed buffers, a growable text buffer, the binary shader
// library's debug print, and the length-prefixed reads and writes on engine byte streams
// (u32 length, then the bytes; the stream swaps the length's bytes when it must).
// Each answers false for a null or zero-size argument unless said otherwise.

#include <cstdint>

class NiByteStream;

bool NiSplitPath(const char* pcPath, char* pcDrive, char* pcDirectory, char* pcBaseName, char* pcExtension);
bool NiToWide(char16_t* pwcOut, const char* pcText, unsigned int uiCapacity);
bool NiToNarrow(char* pcOut, const char16_t* pwcText, unsigned int uiCapacity);
// Drive and directory.
bool NiGetPathDirectory(const char* pcPath, char* pcOut, unsigned int uiCapacity);
// The base name without the extension.
bool NiGetPathBaseName(const char* pcPath, char* pcOut, unsigned int uiCapacity);
// The extension with its dot; the empty text when it does not fit.
bool NiGetPathExtension(const char* pcPath, char* pcOut, unsigned int uiCapacity);
// At most capacity - 1 characters; the terminating form also ends the buffer there.
bool NiSafeCopy(char* pcDest, const char* pcSource, unsigned int uiCapacity);
bool NiSafeCopyTerminated(char* pcDest, const char* pcSource, unsigned int uiCapacity);
// The text into the buffer (made anew when it is missing or not larger than the text needs);
// the new capacity. Null or "" frees the buffer and answers 0.
unsigned int NiStrAssignBuffer(char*& pcBuffer, unsigned int uiCapacity, const char* pcText);

// A copy of the text; the buffer is reused while its text is longer than the new one (or as
// long, with bReuseEqual). Null or "" frees it.
void NiAssignText(char*& pcBuffer, const char* pcText, bool bReuseEqual);

bool GetNSBDebugFlag();
void SetNSBDebugFlag(bool bOn);
// Formats only while the flag is set and shows nothing.
void NSBDebugPrint(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

bool NiStreamWriteBytes(NiByteStream& kStream, const void* pvData, unsigned int uiBytes);
bool NiStreamReadBytes(NiByteStream& kStream, void* pvData, unsigned int uiBytes);
bool NiStreamWriteString(NiByteStream& kStream, const char* pcText);
bool NiStreamWriteBlock(NiByteStream& kStream, const void* pvData, unsigned int uiSize);
// A stored length that does not fit leaves the needed capacity (length + 1) and answers false.
bool NiStreamReadString(NiByteStream& kStream, char* pcBuffer, unsigned int& uiCapacity);
// A new buffer (the old one freed); a stored length 0 leaves null.
bool NiStreamReadNewString(NiByteStream& kStream, char*& pcText, unsigned int& uiCapacity);
// A stored size above the capacity leaves the needed capacity and answers false.
bool NiStreamReadBlockInto(NiByteStream& kStream, void* pvBuffer, unsigned int& uiCapacity);
bool NiStreamReadNewBlock(NiByteStream& kStream, void*& pvData, unsigned int& uiSize);

// The names the binary shader library uses.
inline bool GetPathFolder(const char* pcPath, char* pcOut, unsigned int uiCapacity) { return NiGetPathDirectory(pcPath, pcOut, uiCapacity); }
inline bool GetPathBaseName(const char* pcPath, char* pcOut, unsigned int uiCapacity) { return NiGetPathBaseName(pcPath, pcOut, uiCapacity); }
inline bool GetPathExtension(const char* pcPath, char* pcOut, unsigned int uiCapacity) { return NiGetPathExtension(pcPath, pcOut, uiCapacity); }
