#pragma once
// A byte stream in memory. Made empty it collects what is written (growing through the
// engine byte allocator) and can be read back from any position; made over a caller's bytes
// it reads them in place (they must outlive the stream) and refuses writes.

#include "engine/system/NiByteStream.h"

class NiMemStream : public NiByteStream
{
public:
    NiMemStream();
    NiMemStream(const void* pvData, unsigned int uiSize);
    ~NiMemStream() override;

    // False once a write could not get memory.
    bool IsGood() const override { return m_bGood; }
    unsigned int GetSize() const override { return m_uiSize; }
    unsigned int GetPosition() const override { return m_uiPosition; }
    bool Seek(unsigned int uiPosition) override;
    const char* GetPlainBytes() const override { return m_pfnRead == &ReadPlain ? m_pcData : nullptr; }

    const char* GetBuffer() const { return m_pcData; }
    // Hands the written bytes to the caller, who frees them with NiFreeBytes (null when
    // nothing was written or the stream reads a caller's bytes); the stream is empty after.
    char* DetachBuffer(unsigned int& uiSize);

protected:
    unsigned int ReadBytes(void* pvBuffer, unsigned int uiBytes) override;
    unsigned int WriteBytes(const void* pvBuffer, unsigned int uiBytes) override;

private:
    const char* m_pcData;
    char* m_pcOwned;
    unsigned int m_uiSize;
    unsigned int m_uiCapacity;
    unsigned int m_uiPosition;
    bool m_bReadOnly;
    bool m_bGood;
};
