/*
 * Reads or writes a Win32 file through one optional buffer, in a single direction fixed at
 * construction. When reading, the bytes between m_uiBufferPos and m_uiBufferFill are fetched but
 * not yet delivered; when writing, the bytes before m_uiBufferPos still wait for the disk.
 * m_uiPosition counts what the caller has read or written, so it can differ from the system's file
 * pointer. A failed disk transfer clears m_bGood, after which reads, writes, flushes and seeks are
 * refused.
 */
#include "engine/system/NiFile.h"

#include <cstring>

NiFile::NiFile(const char* pcPath, int iMode, unsigned int uiBufferSize)
    : m_hFile(INVALID_HANDLE_VALUE), m_iMode(iMode), m_bGood(false), m_pucBuffer(nullptr), m_uiBufferSize(0),
      m_uiBufferFill(0), m_uiBufferPos(0), m_uiPosition(0), m_uiSize(0)
{
    if (!pcPath || (iMode != READ_ONLY && iMode != WRITE_ONLY && iMode != APPEND_ONLY))
        return;
    if (uiBufferSize > 0) {
        m_pucBuffer = static_cast<unsigned char*>(NiAllocBytes(uiBufferSize));
        if (!m_pucBuffer)
            return;
        m_uiBufferSize = uiBufferSize;
    }

    // The buffer is this object's before the constructor ends: opening the file can run out of memory too.
    try {
        DWORD dwAccess = iMode == READ_ONLY ? GENERIC_READ : GENERIC_WRITE;
        DWORD dwShare = iMode == WRITE_ONLY ? 0 : FILE_SHARE_READ;
        DWORD dwDisposition = iMode == READ_ONLY ? OPEN_EXISTING : iMode == WRITE_ONLY ? CREATE_ALWAYS : OPEN_ALWAYS;
        m_hFile = CreateFileA(pcPath, dwAccess, dwShare, nullptr, dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_hFile == INVALID_HANDLE_VALUE || m_hFile == nullptr) {
            // A null handle is folded into INVALID_HANDLE_VALUE so that one test tells whether
            // there is something to close.
            m_hFile = INVALID_HANDLE_VALUE;
            return;
        }

        DWORD dwHigh = 0;
        DWORD dwSize = GetFileSize(m_hFile, &dwHigh);
        // Positions are 32-bit: a file this stream cannot address is refused whole.
        if ((dwSize == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || dwHigh != 0)
            return;
        m_uiSize = iMode == WRITE_ONLY ? 0 : dwSize;
        if (iMode == APPEND_ONLY) {
            LONG lHigh = 0;
            if (SetFilePointer(m_hFile, 0, &lHigh, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
                return;
            m_uiPosition = m_uiSize;
        }
        m_bGood = true;
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the buffer and
        // the handle are released here.
        NiFreeBytes(m_pucBuffer);
        if (m_hFile != INVALID_HANDLE_VALUE)
            CloseHandle(m_hFile);
        throw;
    }
}

NiFile::~NiFile()
{
    // Buffered bytes must go out before the buffer is freed and the handle closed. A failure at
    // this point is not reported, so a caller who needs to know calls Flush first.
    if (IsWriting())
        Flush();
    NiFreeBytes(m_pucBuffer);
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
}

bool NiFile::ReadFromDisk(void* pvBuffer, unsigned int uiBytes, unsigned int& uiRead)
{
    DWORD dwRead = 0;
    BOOL bOk = ReadFile(m_hFile, pvBuffer, uiBytes, &dwRead, nullptr);
    uiRead = dwRead;
    return bOk != FALSE;
}

bool NiFile::WriteToDisk(const void* pvBuffer, unsigned int uiBytes)
{
    DWORD dwWritten = 0;
    return WriteFile(m_hFile, pvBuffer, uiBytes, &dwWritten, nullptr) != FALSE && dwWritten == uiBytes;
}

unsigned int NiFile::ReadBytes(void* pvBuffer, unsigned int uiBytes)
{
    if (!m_bGood || IsWriting() || !pvBuffer)
        return 0;
    unsigned char* pucDest = static_cast<unsigned char*>(pvBuffer);
    unsigned int uiDone = 0;
    while (uiDone < uiBytes) {
        // Held bytes are delivered first, which keeps the order right when a request is larger
        // than what is left. With a 4096-byte buffer holding 100 bytes, a request for 5000 copies
        // 100 and reads the other 4900 directly.
        unsigned int uiHeld = m_uiBufferFill - m_uiBufferPos;
        if (uiHeld > 0) {
            unsigned int uiTake = uiBytes - uiDone < uiHeld ? uiBytes - uiDone : uiHeld;
            std::memcpy(pucDest + uiDone, m_pucBuffer + m_uiBufferPos, uiTake);
            m_uiBufferPos += uiTake;
            uiDone += uiTake;
            continue;
        }
        unsigned int uiWant = uiBytes - uiDone;
        unsigned int uiRead = 0;
        bool bOk;
        if (uiWant >= m_uiBufferSize) {
            // Large requests skip the buffer rather than pass through it.
            bOk = ReadFromDisk(pucDest + uiDone, uiWant, uiRead);
            uiDone += uiRead;
        } else {
            bOk = ReadFromDisk(m_pucBuffer, m_uiBufferSize, uiRead);
            m_uiBufferFill = uiRead;
            m_uiBufferPos = 0;
        }
        if (!bOk)
            m_bGood = false;
        // A successful read of zero bytes is the end of the file: the loop stops with a short
        // count and the stream stays good.
        if (!bOk || uiRead == 0)
            break;
    }
    m_uiPosition += uiDone;
    return uiDone;
}

unsigned int NiFile::WriteBytes(const void* pvBuffer, unsigned int uiBytes)
{
    // The last test keeps m_uiPosition from wrapping past 32 bits.
    if (!m_bGood || !IsWriting() || !pvBuffer || uiBytes > 0xFFFFFFFFu - m_uiPosition)
        return 0;
    // Pending bytes go out before anything that does not fit behind them, which keeps the file in
    // order. With 4000 of 4096 bytes used, a write of 200 flushes first and then starts the buffer
    // again at 0.
    if (uiBytes > m_uiBufferSize - m_uiBufferPos && !Flush())
        return 0;
    if (uiBytes >= m_uiBufferSize) {
        if (!WriteToDisk(pvBuffer, uiBytes)) {
            m_bGood = false;
            return 0;
        }
    } else {
        std::memcpy(m_pucBuffer + m_uiBufferPos, pvBuffer, uiBytes);
        m_uiBufferPos += uiBytes;
    }
    m_uiPosition += uiBytes;
    if (m_uiPosition > m_uiSize)
        m_uiSize = m_uiPosition;
    return uiBytes;
}

bool NiFile::Flush()
{
    if (!m_bGood || !IsWriting())
        return false;
    if (m_uiBufferPos == 0)
        return true;
    bool bOk = WriteToDisk(m_pucBuffer, m_uiBufferPos);
    m_uiBufferPos = 0;
    if (!bOk)
        m_bGood = false;
    return bOk;
}

bool NiFile::Seek(unsigned int uiPosition)
{
    if (!m_bGood || uiPosition > m_uiSize)
        return false;
    // Pending bytes belong at the old position, so they are written before the file pointer moves.
    if (IsWriting() && !Flush())
        return false;
    LONG lHigh = 0;
    if (SetFilePointer(m_hFile, static_cast<LONG>(uiPosition), &lHigh, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return false;
    // Bytes read ahead belong to the old place; dropping them makes the next read go to disk at
    // the new position.
    m_uiBufferFill = 0;
    m_uiBufferPos = 0;
    m_uiPosition = uiPosition;
    return true;
}
