/*
 * Reads and writes the primitive values of NSB records and keeps the version by which record
 * readers choose their layout. A reader of variable-sized data takes the length first, tests it
 * against the bytes left and only then allocates, handing the block over once it has been read in
 * full. A short read shows as a false result.
 */
#include "engine/shaders/NSBStream.h"

#include "engine/dx9/NiD3DUtility.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiMemory.h"

#include <cstring>

namespace {
// One value for the whole process, so files of different versions cannot be read in alternation
// without setting it again.
uint32_t g_uiNSBReadVersion = 0x00010010;
} // namespace

uint32_t NSBGetReadVersion()
{
    return g_uiNSBReadVersion;
}

void NSBSetReadVersion(uint32_t uiVersion)
{
    g_uiNSBReadVersion = uiVersion;
}

uint32_t NSBBytesLeft(NiByteStream& kStream)
{
    const uint32_t uiSize = kStream.GetSize();
    const uint32_t uiPosition = kStream.GetPosition();
    // A position at or beyond the end gives 0 instead of a wrapped difference.
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

bool NSBCountFits(NiByteStream& kStream, uint32_t uiCount, uint32_t uiRecordSize)
{
    // The product is taken in 64 bits: 0x10000000 records of 16 bytes would wrap to 0 in 32 bits
    // and seem to fit.
    return static_cast<uint64_t>(uiCount) * uiRecordSize <= NSBBytesLeft(kStream);
}

void NSBWriteU32(NiByteStream& kStream, uint32_t uiValue)
{
    kStream.Write(&uiValue, 4, 4);
}

bool NSBReadU32(NiByteStream& kStream, uint32_t& uiValue)
{
    return kStream.Read(&uiValue, 4, 4) == 4;
}

void NSBWriteBool(NiByteStream& kStream, bool bValue)
{
    NSBWriteU32(kStream, bValue ? 1 : 0);
}

bool NSBReadBool(NiByteStream& kStream, bool& bValue)
{
    uint32_t uiValue = 0;
    if (!NSBReadU32(kStream, uiValue))
        return false;
    // Any nonzero word counts as true; after a failed read the caller's value is unchanged.
    bValue = uiValue != 0;
    return true;
}

void NSBWriteFloats(NiByteStream& kStream, const float* pfValues, unsigned int uiCount)
{
    kStream.Write(pfValues, uiCount * 4, 4);
}

bool NSBReadFloats(NiByteStream& kStream, float* pfValues, unsigned int uiCount)
{
    return kStream.Read(pfValues, uiCount * 4, 4) == uiCount * 4;
}

bool NSBSaveString(NiByteStream& kStream, const char* pcText)
{
    return NiStreamWriteString(kStream, pcText);
}

bool NSBLoadString(NiByteStream& kStream, char*& pcText, unsigned int& uiSize)
{
    uint32_t uiLength = 0;
    if (!NSBReadU32(kStream, uiLength))
        return false;
    // The old text goes only after the length was read, but before the new one is checked, so a
    // later failure leaves the slot null.
    NiFreeBytes(pcText);
    pcText = nullptr;
    uiSize = 0;
    if (uiLength == 0)
        return true;
    // Checked before the length + 1 below can wrap or a block is asked for.
    if (uiLength > NSBBytesLeft(kStream))
        return false;
    char* pcNew = static_cast<char*>(NiAllocBytes(static_cast<size_t>(uiLength) + 1));
    if (!pcNew)
        return false;
    if (kStream.Read(pcNew, uiLength, 1) != uiLength) {
        NiFreeBytes(pcNew);
        return false;
    }
    pcNew[uiLength] = '\0';
    pcText = pcNew;
    // Counts the terminator: a text of 5 characters reports 6, no text reports 0.
    uiSize = uiLength + 1;
    return true;
}

bool NSBSaveBlob(NiByteStream& kStream, const void* pvData, unsigned int uiCount)
{
    return NiStreamWriteBlock(kStream, pvData, uiCount);
}

bool NSBLoadBlob(NiByteStream& kStream, void*& pvData, unsigned int& uiCount)
{
    uint32_t uiStored = 0;
    // Unlike NSBLoadString this does not free what the pointer held, so the caller must release an
    // old block first.
    pvData = nullptr;
    uiCount = 0;
    if (!NSBReadU32(kStream, uiStored))
        return false;
    if (uiStored == 0)
        return true;
    if (uiStored > NSBBytesLeft(kStream))
        return false;
    void* pvNew = NiAllocBytes(uiStored);
    if (!pvNew)
        return false;
    if (kStream.Read(pvNew, uiStored, 1) != uiStored) {
        NiFreeBytes(pvNew);
        return false;
    }
    pvData = pvNew;
    uiCount = uiStored;
    return true;
}

bool NSBAssignText(char*& pcSlot, const char* pcText)
{
    // The slot is freed before the copy is made, so pcText must not point into it.
    NiFreeBytes(pcSlot);
    pcSlot = nullptr;
    if (!pcText || !*pcText)
        return true;
    const size_t stLength = strlen(pcText);
    pcSlot = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (!pcSlot)
        return false;
    memcpy(pcSlot, pcText, stLength + 1);
    return true;
}
