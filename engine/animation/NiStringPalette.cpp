/*
 * Owns one block of bytes holding texts and hands them out by offset as bounded copies. Two sizes
 * describe it: the allocated size limits reading, copying and comparing, while the end of buffer,
 * which loading never lets exceed it, decides how much is saved.
 */
#include "engine/animation/NiStringPalette.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiStringPalette, NiObject)

[[maybe_unused]] static const bool g_bNiStringPaletteLibrary = NiAnimationLibraryRegister();

NiStringPalette::~NiStringPalette()
{
    NiFreeBytes(m_pcBuffer);
}

bool NiStringPalette::GetText(uint32_t uiOffset, char* pcText, unsigned int uiSize) const
{
    if (!pcText || uiSize == 0)
        return false;
    // Emptied before the offset is tested, so the caller has a terminated text even when the
    // answer is false for a bad offset.
    pcText[0] = '\0';
    if (!m_pcBuffer || uiOffset >= m_uiAllocatedSize)
        return false;
    // The last text may lack its NUL, so the scan stops at the block's end: in a block of 10,
    // offset 6 looks at 4 bytes at most.
    size_t stLength = strnlen(m_pcBuffer + uiOffset, m_uiAllocatedSize - uiOffset);
    // A text too long is cut and still answers true: five characters into a buffer of 4 give three
    // and the NUL.
    if (stLength >= uiSize)
        stLength = uiSize - 1;
    std::memcpy(pcText, m_pcBuffer + uiOffset, stLength);
    pcText[stLength] = '\0';
    return true;
}

NiObject* NiStringPalette::CreateCopy(NiCopyContext& kContext)
{
    char* pcBuffer = nullptr;
    if (m_pcBuffer && m_uiAllocatedSize > 0) {
        pcBuffer = static_cast<char*>(NiAllocBytes(m_uiAllocatedSize));
        if (!pcBuffer)
            throw std::bad_alloc();
        std::memcpy(pcBuffer, m_pcBuffer, m_uiAllocatedSize);
    }
    // Until the new palette takes the block nobody else frees it, hence the release if the
    // allocation or constructor throws.
    NiStringPalette* pkCopy = nullptr;
    try {
        pkCopy = new NiStringPalette;
    } catch (...) {
        NiFreeBytes(pcBuffer);
        throw;
    }
    pkCopy->m_pcBuffer = pcBuffer;
    pkCopy->m_uiAllocatedSize = pcBuffer ? m_uiAllocatedSize : 0;
    pkCopy->m_uiEndOfBuffer = pcBuffer ? m_uiEndOfBuffer : 0;
    NiObject::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiStringPalette::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    NiFreeBytes(m_pcBuffer);
    // Reset before the size is read, so the early return leaves an empty palette and no dangling
    // pointer.
    m_pcBuffer = nullptr;
    m_uiAllocatedSize = 0;
    m_uiEndOfBuffer = 0;
    uint32_t uiSize = 0;
    if (!kStream.ReadCount(uiSize, 1))
        return;
    if (uiSize > 0) {
        m_pcBuffer = static_cast<char*>(NiAllocBytes(uiSize));
        if (!m_pcBuffer)
            throw std::bad_alloc();
        m_uiAllocatedSize = uiSize;
        if (!kStream.ReadArray(reinterpret_cast<uint8_t*>(m_pcBuffer), uiSize))
            return;
    }
    uint32_t uiEnd = 0;
    kStream.Read(uiEnd);
    // The end never lies past the bytes there are.
    m_uiEndOfBuffer = uiEnd < m_uiAllocatedSize ? uiEnd : m_uiAllocatedSize;
}

void NiStringPalette::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    // The end serves as the stored size too. With 100 bytes allocated and an end of 40, the record
    // is 40, 40 bytes, 40, and loads back as a block of 40.
    kStream.Write(m_uiEndOfBuffer);
    if (m_uiEndOfBuffer > 0)
        kStream.WriteArray(reinterpret_cast<const uint8_t*>(m_pcBuffer), m_uiEndOfBuffer);
    kStream.Write(m_uiEndOfBuffer);
}

bool NiStringPalette::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiStringPalette* pkPalette = static_cast<const NiStringPalette*>(pkOther);
    if (pkPalette->m_uiAllocatedSize != m_uiAllocatedSize || pkPalette->m_uiEndOfBuffer != m_uiEndOfBuffer)
        return false;
    // Compares the whole block, including bytes past the end of buffer. Testing for size 0 first
    // keeps null buffers away from memcmp.
    return m_uiAllocatedSize == 0 || std::memcmp(m_pcBuffer, pkPalette->m_pcBuffer, m_uiAllocatedSize) == 0;
}
