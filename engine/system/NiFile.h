#pragma once
// The engine's disk file: a byte stream over a platform file with a buffer of its own.
//
// The object exists even when the file could not be opened; IsGood then answers false and
// every transfer moves nothing. A write that the disk refuses (at once or when the buffer is
// flushed) also makes IsGood false, so a writer learns of it by testing IsGood at the end.

#include "engine/system/NiByteStream.h"

#include <windows.h>

class NiFile : public NiByteStream
{
public:
    enum OpenMode
    {
        READ_ONLY = 0,
        // Creates the file or empties it.
        WRITE_ONLY = 1,
        // Opens for writing at the end, creating the file when it is missing.
        APPEND_ONLY = 2,
    };

    static constexpr unsigned int DEFAULT_BUFFER_SIZE = 32768;

    // A buffer size of 0 transfers every call straight to the platform. A mode other than the
    // three above, a file the platform will not open, one of 4 GiB or more, or a buffer that
    // cannot be allocated leave the file not good.
    NiFile(const char* pcPath, int iMode, unsigned int uiBufferSize = DEFAULT_BUFFER_SIZE);
    ~NiFile() override;

    bool IsGood() const override { return m_bGood; }
    // Bytes in the file, those still in the buffer included.
    unsigned int GetSize() const override { return m_uiSize; }
    unsigned int GetPosition() const override { return m_uiPosition; }
    // Writes out the buffer first; false past the end or on a file that is not good.
    bool Seek(unsigned int uiPosition) override;

    // Writes what the buffer holds to the disk; false (and the file not good) when it refuses.
    bool Flush();

    int GetMode() const { return m_iMode; }
    unsigned int GetBufferSize() const { return m_uiBufferSize; }

protected:
    unsigned int ReadBytes(void* pvBuffer, unsigned int uiBytes) override;
    unsigned int WriteBytes(const void* pvBuffer, unsigned int uiBytes) override;

private:
    bool IsWriting() const { return m_iMode != READ_ONLY; }
    // The platform's transfers; false on any failure. A short read is not a failure.
    bool ReadFromDisk(void* pvBuffer, unsigned int uiBytes, unsigned int& uiRead);
    bool WriteToDisk(const void* pvBuffer, unsigned int uiBytes);

    HANDLE m_hFile;
    int m_iMode;
    bool m_bGood;
    unsigned char* m_pucBuffer;
    unsigned int m_uiBufferSize;
    // Reading: the bytes in the buffer and how many of them were consumed.
    // Writing: the bytes waiting in the buffer (m_uiBufferPos).
    unsigned int m_uiBufferFill;
    unsigned int m_uiBufferPos;
    unsigned int m_uiPosition;
    unsigned int m_uiSize;
};
