/*
 * A byte stream over memory that either reads a caller's block in place or writes to a growing
 * buffer of its own. One position serves reads, writes and seeks and never passes the size. A
 * failed write clears m_bGood, after which further writes return 0.
 */
#include "engine/system/NiMemStream.h"

#include <cstring>

NiMemStream::NiMemStream()
    : m_pcData(nullptr), m_pcOwned(nullptr), m_uiSize(0), m_uiCapacity(0), m_uiPosition(0), m_bReadOnly(false),
      m_bGood(true)
{
}

// The block is not copied, so it must outlive the stream's reads.
NiMemStream::NiMemStream(const void* pvData, unsigned int uiSize)
    : m_pcData(static_cast<const char*>(pvData)), m_pcOwned(nullptr), m_uiSize(pvData ? uiSize : 0), m_uiCapacity(0),
      m_uiPosition(0), m_bReadOnly(true), m_bGood(true)
{
}

NiMemStream::~NiMemStream()
{
    NiFreeBytes(m_pcOwned);
}

bool NiMemStream::Seek(unsigned int uiPosition)
{
    if (uiPosition > m_uiSize)
        return false;
    m_uiPosition = uiPosition;
    return true;
}

// Ownership passes to the caller, and the stream is left empty.
char* NiMemStream::DetachBuffer(unsigned int& uiSize)
{
    if (m_bReadOnly) {
        uiSize = 0;
        return nullptr;
    }
    char* pcBuffer = m_pcOwned;
    uiSize = pcBuffer ? m_uiSize : 0;
    m_pcData = m_pcOwned = nullptr;
    m_uiSize = m_uiCapacity = m_uiPosition = 0;
    return pcBuffer;
}

unsigned int NiMemStream::ReadBytes(void* pvBuffer, unsigned int uiBytes)
{
    // Cannot wrap, because the position never exceeds the size.
    unsigned int uiLeft = m_uiSize - m_uiPosition;
    if (uiBytes > uiLeft)
        uiBytes = uiLeft;
    if (uiBytes > 0) {
        std::memcpy(pvBuffer, m_pcData + m_uiPosition, uiBytes);
        m_uiPosition += uiBytes;
    }
    return uiBytes;
}

unsigned int NiMemStream::WriteBytes(const void* pvBuffer, unsigned int uiBytes)
{
    if (m_bReadOnly || !m_bGood)
        return 0;
    // Keeps the 32-bit end position from wrapping.
    if (uiBytes > 0xFFFFFFFFu - m_uiPosition) {
        m_bGood = false;
        return 0;
    }
    unsigned int uiEnd = m_uiPosition + uiBytes;
    if (uiEnd > m_uiCapacity) {
        unsigned int uiCapacity = m_uiCapacity < 256 ? 256 : m_uiCapacity;
        // Doubles from at least 256: 1000 bytes into an empty stream give 256, 512, then 1024.
        while (uiCapacity < uiEnd)
            uiCapacity = uiCapacity > 0x7FFFFFFFu ? uiEnd : uiCapacity * 2;
        char* pcGrown = static_cast<char*>(NiReallocBytes(m_pcOwned, uiCapacity));
        if (!pcGrown) {
            m_bGood = false;
            return 0;
        }
        m_pcData = m_pcOwned = pcGrown;
        m_uiCapacity = uiCapacity;
    }
    std::memcpy(m_pcOwned + m_uiPosition, pvBuffer, uiBytes);
    m_uiPosition = uiEnd;
    if (uiEnd > m_uiSize)
        m_uiSize = uiEnd;
    return uiBytes;
}
