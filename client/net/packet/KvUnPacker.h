#pragma once
// Checks and reads one received packet in place (inside the transport's record buffer; the
// reader copies nothing). CheckHeader must accept the record before anything is read.
//
// Nothing is read beyond the packet's total size. A short packet makes the Get forms return
// 0, the Read forms leave their out-parameter as it was, and the Variable and String reads
// return -1; none of them moves the cursor then. In the tagged modes a field whose tag is not
// the expected one is logged and still read as the reader's own type.

#include "client/net/packet/KvFieldType.h"
#include "client/net/packet/KvPacketHeader.h"

#include <cstdint>
#include <string>

class KvUnPacker
{
public:
    explicit KvUnPacker(int iConnectionId = -1, bool bCircuit = false, int iCircuitId = -1);

    // Where the packet came from, for the log texts.
    void SetSource(int iConnectionId, bool bCircuit, int iCircuitId);

    // Parses the header of a record of iLength bytes; true when the packet may be read. A
    // record shorter than its header, a zero-length record or one whose length differs from
    // the header's total is refused (the last two are logged) and leaves nothing readable.
    bool CheckHeader(const void* pvRecord, int iLength);

    uint16_t GetPacketId() const { return m_usPacketId; }
    int GetTotalSize() const { return m_iTotalSize; }
    int GetHeaderLength() const { return m_iHeaderLength; }
    int GetPayloadSize() const { return m_iTotalSize - m_iHeaderLength; }
    int GetRemaining() const { return m_iTotalSize - m_iHeaderLength - m_iConsumed; }
    int GetFieldCount() const { return m_iFieldCount; }
    int GetModeMarker() const { return m_iModeMarker; }
    const std::string& GetPacketName() const { return m_kPacketName; }
    const unsigned char* GetStart() const { return m_pucStart; }
    const unsigned char* GetCursor() const { return m_pucCursor; }

    int8_t GetChar();
    uint8_t GetUChar();
    int16_t GetShort();
    uint16_t GetUShort();
    int32_t GetInt();
    uint32_t GetUInt();
    int32_t GetLong();
    uint32_t GetULong();
    int64_t GetLongLong();
    float GetFloat();
    double GetDouble();

    // True when the value was read and stored.
    bool ReadChar(int8_t& cValue);
    bool ReadUChar(uint8_t& ucValue);
    bool ReadShort(int16_t& sValue);
    bool ReadUShort(uint16_t& usValue);
    bool ReadInt(int32_t& iValue);
    bool ReadUInt(uint32_t& uiValue);
    bool ReadLong(int32_t& lValue);
    bool ReadULong(uint32_t& ulValue);
    bool ReadLongLong(int64_t& llValue);
    bool ReadFloat(float& fValue);
    bool ReadDouble(double& dValue);

    // Plain packets: true at once. Tagged packets: consumes the tag byte (and in named packets
    // the field name) while bytes remain; a tag other than the expected one is logged, false.
    bool CheckTag(KvFieldType eExpected);

    // The field's length L, or -1 (nothing consumed) when the field does not fit in the rest
    // of the packet. min(L, capacity) bytes are copied; all L bytes are skipped. A null
    // buffer or a capacity of 0 skips the field.
    int ReadVariable(void* pvBuffer, int iCapacity);
    // A String field (a Variable holding text and its NUL): the number of bytes kept, 0 or
    // -1. Whatever the packet claims, the buffer always ends up terminated inside itself: a
    // cut text keeps iCapacity - 1 characters (the result is then iCapacity), and an empty,
    // missing or short field leaves the empty text. A null buffer or a capacity of 0 reads
    // nothing and returns -1.
    int ReadString(char* pcBuffer, int iCapacity);
    // The form the protocol handlers use for String fields read into zeroed or large
    // buffers: like ReadVariable (returns L or -1), with the same termination guarantee as
    // ReadString, so they need not trust the sender's terminator.
    int ReadStringField(char* pcBuffer, int iCapacity);

    // The element count of a counted list: a Char, UChar, Short, UShort, Int or UInt (any other
    // type reads nothing and gives 0). A count of 0 or below, or one that cannot be read,
    // gives 0; a larger one is capped at the elements of iSmallestElement bytes that the rest
    // of the packet could still hold, so a list never runs longer than its packet allows.
    int ReadCount(KvFieldType eCountType, int iSmallestElement);

private:
    bool TakeBytes(void* pvOut, int iBytes);
    uint64_t ReadValue(KvFieldType eTag, int iBytes, bool& bRead);
    void ResetReadable();
    void LogSizeMismatch(int iLength, int iHeaderTotal);

    const unsigned char* m_pucStart;
    const unsigned char* m_pucCursor;
    int m_iTotalSize;
    int m_iConsumed;
    int m_iFieldCount;
    int m_iHeaderLength;
    uint16_t m_usPacketId;
    std::string m_kPacketName;
    int m_iModeMarker;
    int m_iConnectionId;
    bool m_bCircuit;
    int m_iCircuitId;
};
