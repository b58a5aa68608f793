#pragma once
// The primitive values of NSB records over an engine byte stream: u32, f32 lists and bool32
// through the stream's component swapping, length-prefixed texts and raw blobs, and the bounds
// tests a reader makes before it believes a count or a length taken from the file.

#include <cstdint>

class NiByteStream;

// The version of the NSB file read last (0x00010010 until one is read); every record reader
// decides its version-dependent fields by it.
uint32_t NSBGetReadVersion();
void NSBSetReadVersion(uint32_t uiVersion);

// Bytes from the read position to the end of the stream.
uint32_t NSBBytesLeft(NiByteStream& kStream);
// True when uiCount records of at least uiRecordSize bytes each fit the bytes left.
bool NSBCountFits(NiByteStream& kStream, uint32_t uiCount, uint32_t uiRecordSize);

void NSBWriteU32(NiByteStream& kStream, uint32_t uiValue);
bool NSBReadU32(NiByteStream& kStream, uint32_t& uiValue);
void NSBWriteBool(NiByteStream& kStream, bool bValue);
bool NSBReadBool(NiByteStream& kStream, bool& bValue);
void NSBWriteFloats(NiByteStream& kStream, const float* pfValues, unsigned int uiCount);
bool NSBReadFloats(NiByteStream& kStream, float* pfValues, unsigned int uiCount);

// The u32 length (0 for null or the empty text) and the characters; always succeeds.
bool NSBSaveString(NiByteStream& kStream, const char* pcText);
// Reads the length; 0 leaves null. Otherwise a length above the bytes left fails before
// anything is allocated; the old text is freed and a new one of length + 1 bytes read and
// terminated. The allocated size goes to uiSize.
bool NSBLoadString(NiByteStream& kStream, char*& pcText, unsigned int& uiSize);
// The u32 count and the raw bytes (never swapped); false when fewer bytes were written.
bool NSBSaveBlob(NiByteStream& kStream, const void* pvData, unsigned int uiCount);
// The count and a new block of that many bytes (null for 0); a count above the bytes left
// fails before anything is allocated.
bool NSBLoadBlob(NiByteStream& kStream, void*& pvData, unsigned int& uiCount);

// A copy of the text in the slot (the old one freed); null or the empty text leaves none.
// False when no copy could be had (the slot is then empty).
bool NSBAssignText(char*& pcSlot, const char* pcText);
