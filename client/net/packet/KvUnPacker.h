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
#include <cstring>
#include <string>
#include <type_traits>

// Copies a field's bytes out of the packet. Kept out of line: inlined with a known upper
// bound, the copy of a short text becomes a string instruction that costs more than a call.
void KvCopyFieldBytes(void* pvTo, const void* pvFrom, size_t stBytes);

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

    int8_t GetChar() { return GetValue<int8_t>(&KvUnPacker::ReadChar); }
    uint8_t GetUChar() { return GetValue<uint8_t>(&KvUnPacker::ReadUChar); }
    int16_t GetShort() { return GetValue<int16_t>(&KvUnPacker::ReadShort); }
    uint16_t GetUShort() { return GetValue<uint16_t>(&KvUnPacker::ReadUShort); }
    int32_t GetInt() { return GetValue<int32_t>(&KvUnPacker::ReadInt); }
    uint32_t GetUInt() { return GetValue<uint32_t>(&KvUnPacker::ReadUInt); }
    int32_t GetLong() { return GetValue<int32_t>(&KvUnPacker::ReadLong); }
    uint32_t GetULong() { return GetValue<uint32_t>(&KvUnPacker::ReadULong); }
    int64_t GetLongLong() { return GetValue<int64_t>(&KvUnPacker::ReadLongLong); }
    float GetFloat() { return GetValue<float>(&KvUnPacker::ReadFloat); }
    double GetDouble() { return GetValue<double>(&KvUnPacker::ReadDouble); }

    // True when the value was read and stored.
    bool ReadChar(int8_t& cValue) { return ReadScalar<1>(KvTypeChar, cValue); }
    bool ReadUChar(uint8_t& ucValue) { return ReadScalar<1>(KvTypeUChar, ucValue); }
    bool ReadShort(int16_t& sValue) { return ReadScalar<2>(KvTypeShort, sValue); }
    bool ReadUShort(uint16_t& usValue) { return ReadScalar<2>(KvTypeUShort, usValue); }
    bool ReadInt(int32_t& iValue) { return ReadScalar<4>(KvTypeInt, iValue); }
    bool ReadUInt(uint32_t& uiValue) { return ReadScalar<4>(KvTypeUInt, uiValue); }
    bool ReadLong(int32_t& lValue) { return ReadScalar<4>(KvTypeLong, lValue); }
    bool ReadULong(uint32_t& ulValue) { return ReadScalar<4>(KvTypeULong, ulValue); }
    bool ReadLongLong(int64_t& llValue) { return ReadScalar<8>(KvTypeLongLong, llValue); }
    bool ReadFloat(float& fValue) { return ReadScalar<4>(KvTypeFloat, fValue); }
    bool ReadDouble(double& dValue) { return ReadScalar<8>(KvTypeDouble, dValue); }

    // Plain packets: true at once. Tagged packets: consumes the tag byte (and in named packets
    // the field name) while bytes remain; a tag other than the expected one is logged, false.
    bool CheckTag(KvFieldType eExpected)
    {
        return m_iModeMarker == KvPacketHeader::MODE_PLAIN || CheckTaggedField(eExpected);
    }

    // The field's length L, or -1 (nothing consumed) when the field does not fit in the rest
    // of the packet. min(L, capacity) bytes are copied; all L bytes are skipped. A null
    // buffer or a capacity of 0 skips the field.
    int ReadVariable(void* pvBuffer, int iCapacity)
    {
        const unsigned char* pucField = nullptr;
        const int iLength = TakeVariable(pucField);
        if (iLength <= 0 || !pvBuffer || iCapacity <= 0)
            return iLength;
        KvCopyFieldBytes(pvBuffer, pucField, static_cast<size_t>(iLength < iCapacity ? iLength : iCapacity));
        return iLength;
    }
    // A String field (a Variable holding text and its NUL): the number of bytes kept, 0 or
    // -1. Whatever the packet claims, the buffer always ends up terminated inside itself: a
    // cut text keeps iCapacity - 1 characters (the result is then iCapacity), and an empty,
    // missing or short field leaves the empty text. A null buffer or a capacity of 0 reads
    // nothing and returns -1.
    int ReadString(char* pcBuffer, int iCapacity);
    // The form the protocol handlers use for String fields read into zeroed or large
    // buffers: like ReadVariable (returns L or -1), with the same termination guarantee as
    // ReadString, so they need not trust the sender's terminator.
    int ReadStringField(char* pcBuffer, int iCapacity)
    {
        const int iLength = ReadVariable(pcBuffer, iCapacity);
        if (!pcBuffer || iCapacity <= 0)
            return iLength;
        if (iLength >= iCapacity)
            pcBuffer[iCapacity - 1] = '\0';
        else if (iLength > 0)
            pcBuffer[iLength] = '\0';
        else
            pcBuffer[0] = '\0';
        return iLength;
    }
    // ReadStringField without the copy: pcText and stLength give, inside the packet, the text
    // a buffer of iCapacity would hold (up to the field's first NUL, at most iCapacity - 1
    // characters; the empty text when the field is empty, missing or short).
    int ReadStringFieldInPlace(const char*& pcText, size_t& stLength, int iCapacity)
    {
        const unsigned char* pucField = nullptr;
        const int iLength = TakeVariable(pucField);
        pcText = "";
        stLength = 0;
        if (iLength <= 0 || iCapacity <= 0)
            return iLength;
        const size_t stMost = static_cast<size_t>(iLength < iCapacity ? iLength : iCapacity - 1);
        const void* pvNul = std::memchr(pucField, 0, stMost);
        pcText = reinterpret_cast<const char*>(pucField);
        stLength = pvNul ? static_cast<size_t>(static_cast<const unsigned char*>(pvNul) - pucField) : stMost;
        return iLength;
    }

    // The element count of a counted list: a Char, UChar, Short, UShort, Int or UInt (any other
    // type reads nothing and gives 0). A count of 0 or below, or one that cannot be read,
    // gives 0; a larger one is capped at the elements of iSmallestElement bytes that the rest
    // of the packet could still hold, so a list never runs longer than its packet allows.
    int ReadCount(KvFieldType eCountType, int iSmallestElement);
    // The same cap for a count read earlier (lists whose counts come before all of them).
    int CapCount(int64_t llCount, int iSmallestElement) const;

private:
    // A Variable field: its length L with pucField at its bytes, the cursor past it; or -1
    // with nothing consumed when it does not fit in the rest of the packet.
    int TakeVariable(const unsigned char*& pucField)
    {
        CheckTag(KvTypeVariable);
        const int iRemaining = GetRemaining();
        if (iRemaining < 2)
            return -1;
        const int iLength = m_pucCursor[0] | m_pucCursor[1] << 8;
        if (iRemaining - 2 < iLength)
            return -1;
        pucField = m_pucCursor + 2;
        m_pucCursor += 2 + iLength;
        m_iConsumed += 2 + iLength;
        ++m_iFieldCount;
        return iLength;
    }
    bool TakeBytes(void* pvOut, int iBytes)
    {
        if (iBytes < 0 || GetRemaining() < iBytes)
            return false;
        if (pvOut && iBytes)
            std::memcpy(pvOut, m_pucCursor, static_cast<size_t>(iBytes));
        m_pucCursor += iBytes;
        m_iConsumed += iBytes;
        return true;
    }
    // The tag (and name) of a field of a tagged packet.
    bool CheckTaggedField(KvFieldType eExpected);
    // A little-endian value of N bytes, stored in tValue (of N bytes) only when it was read.
    template <int N, class T> bool ReadScalar(KvFieldType eTag, T& tValue)
    {
        static_assert(sizeof(T) == N, "a field is read into a value of its own size");
        CheckTag(eTag);
        if (GetRemaining() < N)
            return false;
        using Bits = typename std::conditional<
            N == 1, uint8_t,
            typename std::conditional<N == 2, uint16_t,
                                      typename std::conditional<N == 4, uint32_t, uint64_t>::type>::type>::type;
        uint64_t ullBits = 0;
        for (int i = 0; i < N; ++i)
            ullBits |= static_cast<uint64_t>(m_pucCursor[i]) << (8 * i);
        m_pucCursor += N;
        m_iConsumed += N;
        ++m_iFieldCount;
        const Bits kBits = static_cast<Bits>(ullBits);
        std::memcpy(&tValue, &kBits, N);
        return true;
    }
    template <class T> T GetValue(bool (KvUnPacker::*pfnRead)(T&))
    {
        T tValue = T();
        (this->*pfnRead)(tValue);
        return tValue;
    }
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
