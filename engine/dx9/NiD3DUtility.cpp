/*
 * Splits paths, converts text between the ANSI code page and UTF-16, fills fixed or growable text
 * buffers, and moves length-prefixed data to and from a NiByteStream. The prefixed readers share
 * ReadLength and then differ in who provides the buffer: the caller, or the function itself.
 * Growable buffers and those made by the readers come from NiAllocBytes and are released with
 * NiFreeBytes, so callers must keep to that pair. The debug flag is the one piece of state kept
 * between calls.
 */
#include "engine/dx9/NiD3DUtility.h"

#include "engine/system/NiByteStream.h"
#include "engine/system/NiMemory.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool g_bNSBDebug = false;

// The unit size 4 in the last argument lets the stream swap the length's bytes, while payloads are
// read in units of 1 and keep their order. Fewer than four bytes counts as failure.
bool ReadLength(NiByteStream& kStream, uint32_t& uiLength)
{
    return kStream.Read(&uiLength, 4, 4) == 4;
}

} // namespace

// _splitpath takes no buffer sizes, so the four outputs must have room for _MAX_DRIVE, _MAX_DIR,
// _MAX_FNAME and _MAX_EXT characters.
bool NiSplitPath(const char* pcPath, char* pcDrive, char* pcDirectory, char* pcBaseName, char* pcExtension)
{
    _splitpath(pcPath, pcDrive, pcDirectory, pcBaseName, pcExtension);
    return true;
}

bool NiToWide(char16_t* pwcOut, const char* pcText, unsigned int uiCapacity)
{
    if (!pwcOut || !pcText || uiCapacity == 0)
        return false;
    // The length -1 makes the call convert the terminator as well, so both must fit: "abcd" needs
    // a capacity of 5, and with 4 the call gives 0 and the answer is false.
    const int iWritten = MultiByteToWideChar(CP_ACP, 0, pcText, -1, reinterpret_cast<LPWSTR>(pwcOut),
                                             static_cast<int>(uiCapacity));
    // A conversion that ran out of room may leave no terminator, so the last element is closed in
    // either case.
    pwcOut[uiCapacity - 1] = 0;
    return iWritten != 0;
}

bool NiToNarrow(char* pcOut, const char16_t* pwcText, unsigned int uiCapacity)
{
    if (!pcOut || !pwcText || uiCapacity == 0)
        return false;
    // The capacity counts bytes, and a double-byte code page can take two for one character. A
    // character the code page lacks becomes the system's default character, and the call still
    // succeeds.
    const int iWritten = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pwcText), -1, pcOut,
                                             static_cast<int>(uiCapacity), nullptr, nullptr);
    pcOut[uiCapacity - 1] = '\0';
    return iWritten != 0;
}

bool NiGetPathDirectory(const char* pcPath, char* pcOut, unsigned int uiCapacity)
{
    if (!pcPath || !pcOut || uiCapacity == 0)
        return false;
    char acDrive[_MAX_DRIVE];
    char acDir[_MAX_DIR];
    char acBase[_MAX_FNAME];
    char acExt[_MAX_EXT];
    _splitpath(pcPath, acDrive, acDir, acBase, acExt);
    // Tested before anything is written, so a buffer that is too small stays as it was.
    // "C:/data/tree.nif" splits into "C:" and "/data/", which needs 2 + 6 + 1 = 9 characters; the
    // closing slash is kept.
    if (uiCapacity < strlen(acDrive) + strlen(acDir) + 1)
        return false;
    snprintf(pcOut, uiCapacity, "%s%s", acDrive, acDir);
    return true;
}

bool NiGetPathBaseName(const char* pcPath, char* pcOut, unsigned int uiCapacity)
{
    if (!pcPath || !pcOut || uiCapacity == 0)
        return false;
    char acDrive[_MAX_DRIVE];
    char acDir[_MAX_DIR];
    char acBase[_MAX_FNAME];
    char acExt[_MAX_EXT];
    _splitpath(pcPath, acDrive, acDir, acBase, acExt);
    if (uiCapacity < strlen(acBase) + 1)
        return false;
    snprintf(pcOut, uiCapacity, "%s", acBase);
    return true;
}

bool NiGetPathExtension(const char* pcPath, char* pcOut, unsigned int uiCapacity)
{
    if (!pcPath || !pcOut || uiCapacity == 0)
        return false;
    char acDrive[_MAX_DRIVE];
    char acDir[_MAX_DIR];
    char acBase[_MAX_FNAME];
    char acExt[_MAX_EXT];
    _splitpath(pcPath, acDrive, acDir, acBase, acExt);
    // Unlike in the two functions above, a result that does not fit is no failure: ".nif" needs 5
    // characters, so a capacity of 4 gives the empty text and true.
    if (strlen(acExt) >= uiCapacity)
        pcOut[0] = '\0';
    else
        snprintf(pcOut, uiCapacity, "%s", acExt);
    return true;
}

bool NiSafeCopy(char* pcDest, const char* pcSource, unsigned int uiCapacity)
{
    if (!pcDest || !pcSource || uiCapacity == 0)
        return false;
    const size_t stLength = strnlen(pcSource, uiCapacity - 1);
    memcpy(pcDest, pcSource, stLength);
    // A source that fills capacity - 1 characters gets no terminator here: with capacity 8 and
    // seven letters, bytes 0 to 6 are written and byte 7 keeps its old value. Capacity 1 is the
    // exception and holds just the terminator.
    if (stLength < uiCapacity - 1 || uiCapacity == 1)
        pcDest[stLength] = '\0';
    return true;
}

bool NiSafeCopyTerminated(char* pcDest, const char* pcSource, unsigned int uiCapacity)
{
    if (!NiSafeCopy(pcDest, pcSource, uiCapacity))
        return false;
    pcDest[uiCapacity - 1] = '\0';
    return true;
}

unsigned int NiStrAssignBuffer(char*& pcBuffer, unsigned int uiCapacity, const char* pcText)
{
    if (!pcText || !*pcText) {
        NiFreeBytes(pcBuffer);
        pcBuffer = nullptr;
        return 0;
    }
    const size_t stLength = strlen(pcText);
    // An exact fit is replaced too: "hello" needs 6, so a capacity of 6 allocates afresh while 7
    // is reused. The new block is obtained before the old one is freed, so a failed allocation
    // keeps the old text and capacity. pcText must not point into pcBuffer, which may be gone
    // before the copy.
    if (!pcBuffer || uiCapacity <= stLength + 1) {
        char* pcNew = static_cast<char*>(NiAllocBytes(stLength + 1));
        if (!pcNew)
            return pcBuffer ? uiCapacity : 0;
        NiFreeBytes(pcBuffer);
        pcBuffer = pcNew;
        uiCapacity = static_cast<unsigned int>(stLength + 1);
    }
    memcpy(pcBuffer, pcText, stLength + 1);
    return uiCapacity;
}

void NiAssignText(char*& pcBuffer, const char* pcText, bool bReuseEqual)
{
    if (!pcText || !*pcText) {
        NiFreeBytes(pcBuffer);
        pcBuffer = nullptr;
        return;
    }
    const size_t stLength = strlen(pcText);
    // No capacity is known here, so the length of the held text stands in for the least the block
    // can hold. After "abc" has replaced "abcdef" in place, a later "abcd" allocates anew although
    // the block has room.
    const size_t stHeld = pcBuffer ? strlen(pcBuffer) : 0;
    if (!pcBuffer || stHeld < stLength || (stHeld == stLength && !bReuseEqual)) {
        char* pcNew = static_cast<char*>(NiAllocBytes(stLength + 1));
        if (!pcNew)
            return;
        NiFreeBytes(pcBuffer);
        pcBuffer = pcNew;
    }
    memcpy(pcBuffer, pcText, stLength + 1);
}

bool GetNSBDebugFlag()
{
    return g_bNSBDebug;
}

void SetNSBDebugFlag(bool bOn)
{
    g_bNSBDebug = bOn;
}

void NSBDebugPrint(const char* pcFormat, ...)
{
    if (!g_bNSBDebug || !pcFormat)
        return;
    char acBuffer[1024];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    vsnprintf(acBuffer, sizeof(acBuffer), pcFormat, kArgs);
    va_end(kArgs);
}

bool NiStreamWriteBytes(NiByteStream& kStream, const void* pvData, unsigned int uiBytes)
{
    return kStream.Write(pvData, uiBytes, 1) == uiBytes;
}

bool NiStreamReadBytes(NiByteStream& kStream, void* pvData, unsigned int uiBytes)
{
    return kStream.Read(pvData, uiBytes, 1) == uiBytes;
}

bool NiStreamWriteString(NiByteStream& kStream, const char* pcText)
{
    const uint32_t uiLength = pcText ? static_cast<uint32_t>(strlen(pcText)) : 0;
    kStream.Write(&uiLength, 4, 4);
    if (uiLength)
        kStream.Write(pcText, uiLength, 1);
    return true;
}

bool NiStreamWriteBlock(NiByteStream& kStream, const void* pvData, unsigned int uiSize)
{
    // Null data is stored as length 0 whatever uiSize says, so it reads back as an empty block.
    const uint32_t uiLength = pvData ? uiSize : 0;
    if (kStream.Write(&uiLength, 4, 4) != 4)
        return false;
    return uiLength == 0 || kStream.Write(pvData, uiLength, 1) == uiLength;
}

bool NiStreamReadString(NiByteStream& kStream, char* pcBuffer, unsigned int& uiCapacity)
{
    uint32_t uiLength = 0;
    if (!ReadLength(kStream, uiLength))
        return false;
    // The length has been consumed by now, so a retry with a larger buffer must first move the
    // stream back four bytes. The terminator counts too: a stored length of 5 asks for a capacity
    // of 6.
    if (!pcBuffer || uiLength >= uiCapacity) {
        uiCapacity = uiLength + 1;
        return false;
    }
    if (uiLength && kStream.Read(pcBuffer, uiLength, 1) != uiLength)
        return false;
    pcBuffer[uiLength] = '\0';
    return true;
}

bool NiStreamReadNewString(NiByteStream& kStream, char*& pcText, unsigned int& uiCapacity)
{
    uint32_t uiLength = 0;
    if (!ReadLength(kStream, uiLength))
        return false;
    // pcText must be initialised on entry, because it is freed as soon as the length has been
    // read. A failed length read leaves it alone.
    NiFreeBytes(pcText);
    pcText = nullptr;
    if (uiLength == 0) {
        uiCapacity = 0;
        return true;
    }
    // A length no stream of this size could hold is not believed.
    if (uiLength > kStream.GetSize())
        return false;
    pcText = static_cast<char*>(NiAllocBytes(static_cast<size_t>(uiLength) + 1));
    if (!pcText)
        return false;
    uiCapacity = uiLength + 1;
    const bool bRead = kStream.Read(pcText, uiLength, 1) == uiLength;
    // A short read leaves the empty text in a live buffer, so the caller still has a block to free
    // after false.
    pcText[bRead ? uiLength : 0] = '\0';
    return bRead;
}

bool NiStreamReadBlockInto(NiByteStream& kStream, void* pvBuffer, unsigned int& uiCapacity)
{
    uint32_t uiSize = 0;
    if (!ReadLength(kStream, uiSize))
        return false;
    if (uiSize > uiCapacity) {
        uiCapacity = uiSize;
        return false;
    }
    if (uiCapacity == 0 || uiSize == 0)
        return true;
    return pvBuffer && kStream.Read(pvBuffer, uiSize, 1) == uiSize;
}

bool NiStreamReadNewBlock(NiByteStream& kStream, void*& pvData, unsigned int& uiSize)
{
    uint32_t uiStored = 0;
    if (!ReadLength(kStream, uiStored))
        return false;
    // Unlike NiStreamReadNewString, this does not free what pvData held; the caller must do so
    // beforehand. uiSize is set ahead of the checks, so after false it can be nonzero beside a
    // null pvData.
    uiSize = uiStored;
    pvData = nullptr;
    if (uiStored == 0)
        return true;
    if (uiStored > kStream.GetSize())
        return false;
    pvData = NiAllocBytes(uiStored);
    if (!pvData)
        return false;
    if (kStream.Read(pvData, uiStored, 1) != uiStored) {
        NiFreeBytes(pvData);
        pvData = nullptr;
        return false;
    }
    return true;
}
