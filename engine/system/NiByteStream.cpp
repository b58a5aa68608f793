/*
 * Sends stream reads and writes through two function pointers, which SetEndianSwap points at plain
 * or byte-reversing versions. A swapped read fills the caller's buffer first and reverses the
 * components there, while a swapped write reverses copies in a local block before passing them on.
 * Both routes end in the subclass's ReadBytes or WriteBytes and report the bytes those calls
 * moved. The refusal flag is separate, process-wide state that the transfer functions here do not
 * consult.
 */
#include "engine/system/NiByteStream.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> g_bRefuseEndianSwap{false};

bool IsSwappedSize(unsigned int uiSize)
{
    return uiSize == 2 || uiSize == 4 || uiSize == 8;
}

bool HasSwappedSize(const unsigned int* puiComponentSizes, unsigned int uiNumComponents)
{
    // A null size table ends the loop before it starts, so the answer is false and the caller
    // takes the plain route.
    for (unsigned int i = 0; puiComponentSizes && i < uiNumComponents; ++i) {
        if (IsSwappedSize(puiComponentSizes[i]))
            return true;
    }
    return false;
}

void ReverseBytes(unsigned char* pucBytes, unsigned int uiSize)
{
    // The indices close in from both ends, so for 4 bytes the pairs 0/3 and 1/2 are exchanged. A
    // size of 0 would wrap j round to a huge index; callers pass only 2, 4 or 8.
    for (unsigned int i = 0, j = uiSize - 1; i < j; ++i, --j) {
        unsigned char ucTemp = pucBytes[i];
        pucBytes[i] = pucBytes[j];
        pucBytes[j] = ucTemp;
    }
}

} // namespace

unsigned int NiByteStreamReadU32(NiByteStream& kStream, uint32_t& uiValue)
{
    return kStream.Read(&uiValue, 4, 4u);
}

unsigned int NiByteStreamWriteU32(NiByteStream& kStream, uint32_t uiValue)
{
    return kStream.Write(&uiValue, 4, 4u);
}

unsigned int NiByteStreamReadU8(NiByteStream& kStream, uint8_t& ucValue)
{
    return kStream.Read(&ucValue, 1, 1u);
}

unsigned int NiByteStreamWriteU8(NiByteStream& kStream, uint8_t ucValue)
{
    return kStream.Write(&ucValue, 1, 1u);
}

bool NiRefuseEndianSwap()
{
    return g_bRefuseEndianSwap.load();
}

void NiSetRefuseEndianSwap(bool bRefuse)
{
    g_bRefuseEndianSwap.store(bRefuse);
}

NiByteStream::NiByteStream() : m_pfnRead(&ReadPlain), m_pfnWrite(&WritePlain), m_bEndianSwap(false)
{
}

NiByteStream::~NiByteStream() = default;

void NiByteStream::SetEndianSwap(bool bSwap)
{
    m_bEndianSwap = bSwap;
    // Both pointers change together with the flag, so the two directions agree. This also replaces
    // any function a subclass had installed in them.
    m_pfnRead = bSwap ? &ReadSwapped : &ReadPlain;
    m_pfnWrite = bSwap ? &WriteSwapped : &WritePlain;
}

unsigned int NiByteStream::ReadTextLine(char* pcBuffer, unsigned int uiSize)
{
    if (!pcBuffer || uiSize == 0)
        return 0;
    unsigned int uiConsumed = 0;
    unsigned int uiStored = 0;
    // One place is kept for the terminator. With uiSize 1 nothing is read and the result is 0, the
    // same answer as at the end of the stream.
    while (uiStored + 1 < uiSize) {
        char cByte;
        if (Read(&cByte, 1, 1u) != 1)
            break;
        // Counted before the byte is examined, so dropped CR and LF bytes are included: "ab\r\n"
        // stores 2 characters and returns 4, and an empty line still differs from the end of the
        // stream.
        ++uiConsumed;
        if (cByte == '\n')
            break;
        if (cByte != '\r')
            pcBuffer[uiStored++] = cByte;
    }
    pcBuffer[uiStored] = '\0';
    return uiConsumed;
}

void NiByteStream::SwapComponents(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                                  unsigned int uiNumComponents)
{
    if (!pvBuffer || !puiComponentSizes || uiNumComponents == 0)
        return;
    unsigned char* pucBytes = static_cast<unsigned char*>(pvBuffer);
    unsigned int uiOffset = 0;
    // Has no end condition of its own: once the buffer is used up, 0 bytes remain and the size
    // check below returns. With sizes {4, 2} and 12 bytes, the components start at 0, 4, 6 and 10.
    for (unsigned int i = 0;; i = (i + 1) % uiNumComponents) {
        unsigned int uiSize = puiComponentSizes[i];
        // A zero size would never advance.
        if (uiSize == 0 || uiSize > uiBytes - uiOffset)
            return;
        if (IsSwappedSize(uiSize))
            ReverseBytes(pucBytes + uiOffset, uiSize);
        uiOffset += uiSize;
    }
}

unsigned int NiByteStream::ReadPlain(NiByteStream* pkStream, void* pvBuffer, unsigned int uiBytes, const unsigned int*,
                                     unsigned int)
{
    // A request for zero bytes is answered here and never reaches the subclass.
    return uiBytes == 0 ? 0 : pkStream->ReadBytes(pvBuffer, uiBytes);
}

unsigned int NiByteStream::ReadSwapped(NiByteStream* pkStream, void* pvBuffer, unsigned int uiBytes,
                                       const unsigned int* puiComponentSizes, unsigned int uiNumComponents)
{
    unsigned int uiRead = ReadPlain(pkStream, pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
    // Only the bytes that arrived are swapped. If 6 of 8 bytes come in with component size 4, the
    // first four are reversed and the last two stay in stream order.
    SwapComponents(pvBuffer, uiRead, puiComponentSizes, uiNumComponents);
    return uiRead;
}

unsigned int NiByteStream::WritePlain(NiByteStream* pkStream, const void* pvBuffer, unsigned int uiBytes,
                                      const unsigned int*, unsigned int)
{
    return uiBytes == 0 ? 0 : pkStream->WriteBytes(pvBuffer, uiBytes);
}

unsigned int NiByteStream::WriteSwapped(NiByteStream* pkStream, const void* pvBuffer, unsigned int uiBytes,
                                        const unsigned int* puiComponentSizes, unsigned int uiNumComponents)
{
    // With nothing to reverse, the scratch copy is skipped. The test also screens out a null table
    // or a count of 0, which the indexing and the modulo below could not take.
    if (!HasSwappedSize(puiComponentSizes, uiNumComponents))
        return WritePlain(pkStream, pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);

    // The caller's buffer stays untouched: the bytes go through a scratch block, swapped
    // components whole, the others (and a trailing part component) in pieces that fit.
    const unsigned char* pucSource = static_cast<const unsigned char*>(pvBuffer);
    unsigned char aucBlock[1024];
    unsigned int uiPosition = 0;
    unsigned int uiWritten = 0;
    unsigned int uiComponent = 0;
    unsigned int uiPartDone = 0;
    while (uiPosition < uiBytes) {
        unsigned int uiFill = 0;
        while (uiPosition < uiBytes && uiFill < sizeof(aucBlock)) {
            unsigned int uiSize = puiComponentSizes[uiComponent];
            unsigned int uiLeft = uiBytes - uiPosition;
            unsigned int uiRoom = sizeof(aucBlock) - uiFill;
            if (IsSwappedSize(uiSize) && uiSize <= uiLeft) {
                // A component can only be reversed when it is whole in the block, so the block is
                // written out first. With sizes {1, 4}, 204 rounds fill 1020 bytes and the next
                // single byte makes 1021; the 4-byte component does not fit in the remaining 3 and
                // starts the next block. An empty block has room for any swapped size, so each
                // outer pass makes progress.
                if (uiSize > uiRoom)
                    break;
                std::memcpy(aucBlock + uiFill, pucSource + uiPosition, uiSize);
                ReverseBytes(aucBlock + uiFill, uiSize);
                uiFill += uiSize;
                uiPosition += uiSize;
                uiComponent = (uiComponent + 1) % uiNumComponents;
                continue;
            }
            // A zero size would never advance: the rest passes as it is, like a trailing part.
            unsigned int uiTake = uiLeft;
            // Reaching this point with a swapped size means fewer bytes are left than the
            // component needs. In that case, and for size 0, the component index stays put and
            // everything left is copied unchanged.
            bool bWhole = IsSwappedSize(uiSize) || uiSize == 0;
            if (!bWhole && uiSize - uiPartDone < uiTake)
                uiTake = uiSize - uiPartDone;
            if (uiTake > uiRoom)
                uiTake = uiRoom;
            std::memcpy(aucBlock + uiFill, pucSource + uiPosition, uiTake);
            uiFill += uiTake;
            uiPosition += uiTake;
            if (!bWhole) {
                // Carries progress through an unswapped component across blocks. A component of
                // 1500 bytes that starts an empty block goes out as 1024 and then 476 bytes, and
                // only then does the next size apply.
                uiPartDone += uiTake;
                if (uiPartDone == uiSize) {
                    uiPartDone = 0;
                    uiComponent = (uiComponent + 1) % uiNumComponents;
                }
            }
        }
        unsigned int uiDone = pkStream->WriteBytes(aucBlock, uiFill);
        uiWritten += uiDone;
        // A short write ends the transfer, and the result includes the part of this block that was
        // accepted.
        if (uiDone < uiFill)
            break;
    }
    return uiWritten;
}
