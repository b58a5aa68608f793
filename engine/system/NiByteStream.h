#pragma once
// The byte stream under the object stream and the other engine file readers. Reads and writes
// go through two function-pointer members, each called as (stream, buffer, byte count,
// component sizes, component count) and answering the bytes transferred. The component sizes
// describe the buffer's layout and repeat over it; with the endian-swap switch on, every
// component of 2, 4 or 8 bytes is reversed on its way through, one-byte components never.
//
// Subclasses supply the raw transfer (ReadBytes/WriteBytes), the good-test and the size; the
// function pointers route through them with or without swapping. A subclass may install
// functions of its own.

#include "engine/system/NiMemory.h"

#include <cstdint>

class NiByteStream : public NiMemObject
{
public:
    typedef unsigned int (*ReadFunction)(NiByteStream* pkStream, void* pvBuffer, unsigned int uiBytes,
                                         const unsigned int* puiComponentSizes, unsigned int uiNumComponents);
    typedef unsigned int (*WriteFunction)(NiByteStream* pkStream, const void* pvBuffer, unsigned int uiBytes,
                                          const unsigned int* puiComponentSizes, unsigned int uiNumComponents);

    NiByteStream();
    virtual ~NiByteStream();
    NiByteStream(const NiByteStream&) = delete;
    NiByteStream& operator=(const NiByteStream&) = delete;

    // True when the stream opened and can be used.
    virtual bool IsGood() const = 0;
    virtual void SetEndianSwap(bool bSwap);
    bool GetEndianSwap() const { return m_bEndianSwap; }
    // Size in bytes of what can be read (or has been written).
    virtual unsigned int GetSize() const = 0;
    virtual unsigned int GetPosition() const = 0;
    // Moves to an absolute position; false (and no move) past the end.
    virtual bool Seek(unsigned int uiPosition) = 0;
    // The stream's bytes from its start (GetSize of them), for a reader that takes them in
    // place and seeks past what it took: only a stream in memory that reads them as they are
    // (no swapping, no read function of a subclass's own) has them; null for any other.
    virtual const char* GetPlainBytes() const { return nullptr; }

    unsigned int Read(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                      unsigned int uiNumComponents)
    {
        return m_pfnRead(this, pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
    }
    unsigned int Write(const void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                       unsigned int uiNumComponents)
    {
        return m_pfnWrite(this, pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
    }
    // Bytes of one size throughout (1, 2, 4 or 8).
    unsigned int Read(void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize = 1)
    {
        return Read(pvBuffer, uiBytes, &uiComponentSize, 1);
    }
    unsigned int Write(const void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize = 1)
    {
        return Write(pvBuffer, uiBytes, &uiComponentSize, 1);
    }

    // Reads one line a byte at a time: stops after LF (not stored) or when uiSize - 1
    // characters are stored; CR is dropped. The buffer is always terminated (when uiSize > 0).
    // Answers the bytes consumed, 0 at the end of the stream.
    unsigned int ReadTextLine(char* pcBuffer, unsigned int uiSize);

    // Reverses every component of 2, 4 or 8 bytes in place, the sizes repeating over the buffer;
    // a trailing part component is left alone.
    static void SwapComponents(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                               unsigned int uiNumComponents);

protected:
    virtual unsigned int ReadBytes(void* pvBuffer, unsigned int uiBytes) = 0;
    virtual unsigned int WriteBytes(const void* pvBuffer, unsigned int uiBytes) = 0;

    static unsigned int ReadPlain(NiByteStream* pkStream, void* pvBuffer, unsigned int uiBytes,
                                  const unsigned int* puiComponentSizes, unsigned int uiNumComponents);
    static unsigned int ReadSwapped(NiByteStream* pkStream, void* pvBuffer, unsigned int uiBytes,
                                    const unsigned int* puiComponentSizes, unsigned int uiNumComponents);
    static unsigned int WritePlain(NiByteStream* pkStream, const void* pvBuffer, unsigned int uiBytes,
                                   const unsigned int* puiComponentSizes, unsigned int uiNumComponents);
    static unsigned int WriteSwapped(NiByteStream* pkStream, const void* pvBuffer, unsigned int uiBytes,
                                     const unsigned int* puiComponentSizes, unsigned int uiNumComponents);

    ReadFunction m_pfnRead;
    WriteFunction m_pfnWrite;
    bool m_bEndianSwap;
};

// One 4-byte value through the stream's read or write function, as one component of size 4
// (swapped when the stream swaps). The bytes transferred.
unsigned int NiByteStreamReadU32(NiByteStream& kStream, uint32_t& uiValue);
unsigned int NiByteStreamWriteU32(NiByteStream& kStream, uint32_t uiValue);
// The same for one byte (component size 1).
unsigned int NiByteStreamReadU8(NiByteStream& kStream, uint8_t& ucValue);
unsigned int NiByteStreamWriteU8(NiByteStream& kStream, uint8_t ucValue);

// Opens a file as a byte stream: mode 0 reads, 1 writes (creating or emptying the file). The
// object is made even when the file could not be opened; its good-test then fails. The caller
// deletes it. Defined with the engine's disk file.
NiByteStream* NiOpenDiskFile(const char* pcPath, int iMode, unsigned int uiBufferSize);

// When set, stream readers refuse files whose byte order differs from the machine's instead of
// swapping them. Off unless set.
bool NiRefuseEndianSwap();
void NiSetRefuseEndianSwap(bool bRefuse);
