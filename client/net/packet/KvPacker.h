#pragma once
// Builds one packet for sending in the writer's shared static buffer. Only one packet can be
// under construction at a time: making a packer rewrites the header of whatever the buffer
// held, so a packet is built and sent before the next packer is made.
//
// Every write checks that the packet stays within KvPacketHeader::MAX_PACKET_SIZE and keeps
// the header's size equal to the bytes written, so the buffer always holds a complete
// packet; a refused write returns -1 and leaves the packet as it was.

#include "client/net/packet/KvFieldType.h"
#include "client/net/packet/KvPacketHeader.h"

#include <cstdint>
#include <string>

class KvPacker
{
public:
    KvPacker();
    KvPacker(uint16_t usPacketId, const char* pcPacketName);
    // The same id, size, mode and buffer, with an empty name.
    KvPacker(const KvPacker& kOther);
    KvPacker& operator=(const KvPacker& kOther);

    // Takes the global packet mode, writes the header of that mode and returns the id.
    uint16_t Init(uint16_t usPacketId, const char* pcPacketName);

    uint16_t GetPacketId() const { return m_usPacketId; }
    // Bytes written so far, header included; the offset of the next byte.
    uint16_t GetSize() const { return m_usSize; }
    const unsigned char* GetBuffer() const { return m_pucBuffer; }
    int GetMode() const { return m_iMode; }
    const std::string& GetPacketName() const { return m_kPacketName; }

    // Each returns the number of value bytes written, or -1.
    int AddChar(int8_t cValue, const char* pcFieldName = nullptr);
    int AddUChar(uint8_t ucValue, const char* pcFieldName = nullptr);
    int AddShort(int16_t sValue, const char* pcFieldName = nullptr);
    int AddUShort(uint16_t usValue, const char* pcFieldName = nullptr);
    int AddInt(int32_t iValue, const char* pcFieldName = nullptr);
    int AddUInt(uint32_t uiValue, const char* pcFieldName = nullptr);
    int AddLong(int32_t lValue, const char* pcFieldName = nullptr);
    int AddULong(uint32_t ulValue, const char* pcFieldName = nullptr);
    int AddLongLong(int64_t llValue, const char* pcFieldName = nullptr);
    int AddFloat(float fValue, const char* pcFieldName = nullptr);
    int AddDouble(double dValue, const char* pcFieldName = nullptr);

    // A u16 length and the bytes; the length, or -1. In the tagged modes the tag is written
    // before the checks, so a refused field can leave its tag behind.
    int AddVariable(const void* pvBytes, uint16_t usLength, const char* pcFieldName = nullptr);
    // A Variable holding the text and its NUL; -1 for a null text or one whose length and
    // terminator do not fit in 16 bits (nothing written) or in the packet.
    int AddString(const char* pcText, const char* pcFieldName = nullptr);
    int AddString(const std::string& kText, const char* pcFieldName = nullptr);

    // Plain mode: nothing. Typed: the tag byte. Named: the tag byte, then the field name with
    // its NUL (nothing for a null name). False when something did not fit.
    bool WriteTag(KvFieldType eTag, const char* pcFieldName);

private:
    // Little-endian value of stBytes bytes at the current size, when it fits.
    int WriteValue(uint64_t ullValue, size_t stBytes);
    bool WriteBytes(const void* pvBytes, size_t stBytes);
    void StoreSize();

    uint16_t m_usPacketId;
    uint16_t m_usSize;
    unsigned char* m_pucBuffer;
    int m_iMode;
    std::string m_kPacketName;
};
