#pragma once
// The read position over a table's binary file. Every read is clamped to the bytes that
// remain; a read that wanted more marks the file as ended early, which fails the load.

#include <cstdint>

class RvBinaryReader
{
public:
    RvBinaryReader();

    // The bytes to read, from their start. The reader keeps the pointer, not a copy.
    void SetBuffer(const unsigned char* pucData, int32_t iSize);

    // Copies min(n, bytes remaining) bytes and advances by that many; the count copied.
    int32_t ReadSourceBytes(void* pvDestination, int32_t iCount);
    // Little-endian values; missing bytes read as 0 (and mark the file as ended early).
    int16_t ReadInt16();
    uint32_t ReadUInt32();
    // Advances by min(n, bytes remaining).
    void Skip(int32_t iCount);

    const unsigned char* Current() const { return m_pucData + m_iPosition; }
    int32_t GetRemaining() const { return m_iSize - m_iPosition; }
    int32_t GetPosition() const { return m_iPosition; }
    int32_t GetSize() const { return m_iSize; }
    // True once a read wanted more bytes than remained.
    bool EndedEarly() const { return m_bEndedEarly; }

private:
    const unsigned char* m_pucData;
    int32_t m_iPosition;
    int32_t m_iSize;
    bool m_bEndedEarly;
};
