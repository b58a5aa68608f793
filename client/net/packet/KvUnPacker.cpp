#include "client/net/packet/KvUnPacker.h"

#include "client/net/packet/KvPacketLog.h"

#include <cstring>

namespace {

constexpr size_t KV_ENDPOINT_TEXT = 128;

uint16_t KvUnPackerLoadU16(const unsigned char* pucAt)
{
    return static_cast<uint16_t>(pucAt[0] | pucAt[1] << 8);
}

// The NUL-terminated text at pucAt within iAvailable bytes: its length, or -1 when no NUL
// lies inside them.
int KvUnPackerTextLength(const unsigned char* pucAt, int iAvailable)
{
    if (iAvailable <= 0)
        return -1;
    const void* pvNul = std::memchr(pucAt, 0, static_cast<size_t>(iAvailable));
    if (!pvNul)
        return -1;
    return static_cast<int>(static_cast<const unsigned char*>(pvNul) - pucAt);
}

std::string KvUnPackerCutName(const unsigned char* pucAt, int iLength)
{
    size_t stKept = static_cast<size_t>(iLength);
    if (stKept > KvPacketHeader::MAX_NAME_LENGTH)
        stKept = KvPacketHeader::MAX_NAME_LENGTH;
    return std::string(reinterpret_cast<const char*>(pucAt), stKept);
}

} // namespace

KvUnPacker::KvUnPacker(int iConnectionId, bool bCircuit, int iCircuitId)
    : m_pucStart(nullptr), m_pucCursor(nullptr), m_iTotalSize(0), m_iConsumed(0), m_iFieldCount(0), m_iHeaderLength(0),
      m_usPacketId(0), m_iModeMarker(0), m_iConnectionId(iConnectionId), m_bCircuit(bCircuit), m_iCircuitId(iCircuitId)
{
}

void KvUnPacker::SetSource(int iConnectionId, bool bCircuit, int iCircuitId)
{
    m_iConnectionId = iConnectionId;
    m_bCircuit = bCircuit;
    m_iCircuitId = iCircuitId;
}

void KvUnPacker::ResetReadable()
{
    m_pucCursor = m_pucStart;
    m_iTotalSize = 0;
    m_iConsumed = 0;
    m_iFieldCount = 0;
    m_iHeaderLength = 0;
}

void KvUnPacker::LogSizeMismatch(int iLength, int iHeaderTotal)
{
    char acFrom[KV_ENDPOINT_TEXT];
    char acTo[KV_ENDPOINT_TEXT];
    KvResolvePacketEndpoints(m_iConnectionId, m_bCircuit, m_iCircuitId, acFrom, sizeof(acFrom), acTo, sizeof(acTo));
    KvWritePacketLog("KvUnPacker::Invalid Packet Size: QNT size %04d / on packetheader%04d(%s) (from %s to %s)\n",
                     iLength, iHeaderTotal, m_kPacketName.c_str(), acFrom, acTo);
}

bool KvUnPacker::CheckHeader(const void* pvRecord, int iLength)
{
    m_pucStart = static_cast<const unsigned char*>(pvRecord);
    ResetReadable();
    m_usPacketId = 0;
    m_kPacketName.clear();
    m_iModeMarker = 0;
    if (!pvRecord || iLength < 0)
        return false;
    const unsigned char* pucRecord = m_pucStart;
    if (iLength == 0) {
        char acFrom[KV_ENDPOINT_TEXT];
        char acTo[KV_ENDPOINT_TEXT];
        KvResolvePacketEndpoints(m_iConnectionId, m_bCircuit, m_iCircuitId, acFrom, sizeof(acFrom), acTo, sizeof(acTo));
        KvWritePacketLog("KvUnPacker::Invalid Packet Size: size zero(%s) (from %s to %s)\n", m_kPacketName.c_str(),
                         acFrom, acTo);
        return false;
    }
    if (iLength < KvPacketHeader::PLAIN_LENGTH) {
        LogSizeMismatch(iLength, iLength >= 2 ? KvUnPackerLoadU16(pucRecord) : 0);
        return false;
    }
    int iHeaderTotal = KvUnPackerLoadU16(pucRecord);
    int iMarker = KvUnPackerLoadU16(pucRecord + 2);
    int iHeaderLength = KvPacketHeader::PLAIN_LENGTH;
    uint16_t usPacketId = static_cast<uint16_t>(iMarker);
    std::string kName;
    if (iMarker == KvPacketHeader::MODE_TYPED || iMarker == KvPacketHeader::MODE_NAMED) {
        if (iLength < KvPacketHeader::TAGGED_LENGTH) {
            LogSizeMismatch(iLength, iHeaderTotal);
            return false;
        }
        usPacketId = KvUnPackerLoadU16(pucRecord + 4);
        iHeaderLength = KvPacketHeader::TAGGED_LENGTH;
        if (iMarker == KvPacketHeader::MODE_NAMED) {
            int iNameLength = KvUnPackerTextLength(pucRecord + KvPacketHeader::TAGGED_LENGTH,
                                                   iLength - KvPacketHeader::TAGGED_LENGTH);
            if (iNameLength < 0) {
                LogSizeMismatch(iLength, iHeaderTotal);
                return false;
            }
            kName = KvUnPackerCutName(pucRecord + KvPacketHeader::TAGGED_LENGTH, iNameLength);
            iHeaderLength = KvPacketHeader::TAGGED_LENGTH + iNameLength + 1;
        }
    } else {
        iMarker = KvPacketHeader::MODE_PLAIN;
    }
    m_usPacketId = usPacketId;
    m_kPacketName = kName;
    m_iModeMarker = iMarker;
    if (iLength != iHeaderTotal) {
        LogSizeMismatch(iLength, iHeaderTotal);
        return false;
    }
    m_iHeaderLength = iHeaderLength;
    m_pucCursor = pucRecord + iHeaderLength;
    m_iTotalSize = iHeaderTotal;
    return true;
}

bool KvUnPacker::TakeBytes(void* pvOut, int iBytes)
{
    if (iBytes < 0 || GetRemaining() < iBytes)
        return false;
    if (pvOut && iBytes)
        std::memcpy(pvOut, m_pucCursor, static_cast<size_t>(iBytes));
    m_pucCursor += iBytes;
    m_iConsumed += iBytes;
    return true;
}

bool KvUnPacker::CheckTag(KvFieldType eExpected)
{
    if (m_iModeMarker == KvPacketHeader::MODE_PLAIN)
        return true;
    unsigned char ucTag = KvTypeNULL;
    TakeBytes(&ucTag, 1);
    std::string kFieldName;
    if (m_iModeMarker == KvPacketHeader::MODE_NAMED && GetRemaining() > 0) {
        int iNameLength = KvUnPackerTextLength(m_pucCursor, GetRemaining());
        if (iNameLength < 0) {
            // A name without its NUL runs to the end of the packet.
            kFieldName = KvUnPackerCutName(m_pucCursor, GetRemaining());
            TakeBytes(nullptr, GetRemaining());
        } else {
            kFieldName = KvUnPackerCutName(m_pucCursor, iNameLength);
            TakeBytes(nullptr, iNameLength + 1);
        }
    }
    if (ucTag == eExpected)
        return true;
    char acFrom[KV_ENDPOINT_TEXT];
    char acTo[KV_ENDPOINT_TEXT];
    KvResolvePacketEndpoints(m_iConnectionId, m_bCircuit, m_iCircuitId, acFrom, sizeof(acFrom), acTo, sizeof(acTo));
    if (m_iModeMarker == KvPacketHeader::MODE_TYPED) {
        KvWritePacketLog("KvUnPacker:: Invalid DataType: ProtocolID(%02d) %02d番目 / 送信側は %s だが受信側は %s "
                         "を期待している。(from %s to %s)\n",
                         m_usPacketId, m_iFieldCount, KvFieldTypeName(ucTag), KvFieldTypeName(eExpected), acFrom, acTo);
    } else {
        KvWritePacketLog("KvUnPacker:: Invalid DataType: Protocol(%02d, %s) Param(%02d番目, %s) / 送信側は %s "
                         "だが受信側は %s を期待している。(from %s to %s)\n",
                         m_usPacketId, m_kPacketName.c_str(), m_iFieldCount, kFieldName.c_str(), KvFieldTypeName(ucTag),
                         KvFieldTypeName(eExpected), acFrom, acTo);
    }
    return false;
}

uint64_t KvUnPacker::ReadValue(KvFieldType eTag, int iBytes, bool& bRead)
{
    CheckTag(eTag);
    unsigned char aucBytes[8];
    bRead = TakeBytes(aucBytes, iBytes);
    if (!bRead)
        return 0;
    ++m_iFieldCount;
    uint64_t ullValue = 0;
    for (int i = 0; i < iBytes; ++i)
        ullValue |= static_cast<uint64_t>(aucBytes[i]) << (8 * i);
    return ullValue;
}

int8_t KvUnPacker::GetChar()
{
    int8_t cValue = 0;
    ReadChar(cValue);
    return cValue;
}

uint8_t KvUnPacker::GetUChar()
{
    uint8_t ucValue = 0;
    ReadUChar(ucValue);
    return ucValue;
}

int16_t KvUnPacker::GetShort()
{
    int16_t sValue = 0;
    ReadShort(sValue);
    return sValue;
}

uint16_t KvUnPacker::GetUShort()
{
    uint16_t usValue = 0;
    ReadUShort(usValue);
    return usValue;
}

int32_t KvUnPacker::GetInt()
{
    int32_t iValue = 0;
    ReadInt(iValue);
    return iValue;
}

uint32_t KvUnPacker::GetUInt()
{
    uint32_t uiValue = 0;
    ReadUInt(uiValue);
    return uiValue;
}

int32_t KvUnPacker::GetLong()
{
    int32_t lValue = 0;
    ReadLong(lValue);
    return lValue;
}

uint32_t KvUnPacker::GetULong()
{
    uint32_t ulValue = 0;
    ReadULong(ulValue);
    return ulValue;
}

int64_t KvUnPacker::GetLongLong()
{
    int64_t llValue = 0;
    ReadLongLong(llValue);
    return llValue;
}

float KvUnPacker::GetFloat()
{
    float fValue = 0.0f;
    ReadFloat(fValue);
    return fValue;
}

double KvUnPacker::GetDouble()
{
    double dValue = 0.0;
    ReadDouble(dValue);
    return dValue;
}

bool KvUnPacker::ReadChar(int8_t& cValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeChar, 1, bRead);
    if (bRead)
        cValue = static_cast<int8_t>(static_cast<uint8_t>(ullValue));
    return bRead;
}

bool KvUnPacker::ReadUChar(uint8_t& ucValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeUChar, 1, bRead);
    if (bRead)
        ucValue = static_cast<uint8_t>(ullValue);
    return bRead;
}

bool KvUnPacker::ReadShort(int16_t& sValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeShort, 2, bRead);
    if (bRead)
        sValue = static_cast<int16_t>(static_cast<uint16_t>(ullValue));
    return bRead;
}

bool KvUnPacker::ReadUShort(uint16_t& usValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeUShort, 2, bRead);
    if (bRead)
        usValue = static_cast<uint16_t>(ullValue);
    return bRead;
}

bool KvUnPacker::ReadInt(int32_t& iValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeInt, 4, bRead);
    if (bRead)
        iValue = static_cast<int32_t>(static_cast<uint32_t>(ullValue));
    return bRead;
}

bool KvUnPacker::ReadUInt(uint32_t& uiValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeUInt, 4, bRead);
    if (bRead)
        uiValue = static_cast<uint32_t>(ullValue);
    return bRead;
}

bool KvUnPacker::ReadLong(int32_t& lValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeLong, 4, bRead);
    if (bRead)
        lValue = static_cast<int32_t>(static_cast<uint32_t>(ullValue));
    return bRead;
}

bool KvUnPacker::ReadULong(uint32_t& ulValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeULong, 4, bRead);
    if (bRead)
        ulValue = static_cast<uint32_t>(ullValue);
    return bRead;
}

bool KvUnPacker::ReadLongLong(int64_t& llValue)
{
    bool bRead;
    uint64_t ullValue = ReadValue(KvTypeLongLong, 8, bRead);
    if (bRead)
        llValue = static_cast<int64_t>(ullValue);
    return bRead;
}

bool KvUnPacker::ReadFloat(float& fValue)
{
    bool bRead;
    uint32_t uiBits = static_cast<uint32_t>(ReadValue(KvTypeFloat, 4, bRead));
    if (bRead)
        std::memcpy(&fValue, &uiBits, sizeof(fValue));
    return bRead;
}

bool KvUnPacker::ReadDouble(double& dValue)
{
    bool bRead;
    uint64_t ullBits = ReadValue(KvTypeDouble, 8, bRead);
    if (bRead)
        std::memcpy(&dValue, &ullBits, sizeof(dValue));
    return bRead;
}

int KvUnPacker::ReadVariable(void* pvBuffer, int iCapacity)
{
    CheckTag(KvTypeVariable);
    int iRemaining = GetRemaining();
    if (iRemaining < 2)
        return -1;
    int iLength = KvUnPackerLoadU16(m_pucCursor);
    if (iRemaining - 2 < iLength)
        return -1;
    int iKept = iLength;
    if (!pvBuffer || iCapacity <= 0)
        iKept = 0;
    else if (iKept > iCapacity)
        iKept = iCapacity;
    if (iKept)
        std::memcpy(pvBuffer, m_pucCursor + 2, static_cast<size_t>(iKept));
    TakeBytes(nullptr, 2 + iLength);
    ++m_iFieldCount;
    return iLength;
}

int KvUnPacker::ReadString(char* pcBuffer, int iCapacity)
{
    if (!pcBuffer || iCapacity <= 0)
        return -1;
    int iLength = ReadVariable(pcBuffer, iCapacity);
    if (iLength >= iCapacity) {
        pcBuffer[iCapacity - 1] = '\0';
        return iCapacity;
    }
    if (iLength > 0) {
        pcBuffer[iLength] = '\0';
        return iLength;
    }
    pcBuffer[0] = '\0';
    return iLength;
}

int KvUnPacker::ReadStringField(char* pcBuffer, int iCapacity)
{
    int iLength = ReadVariable(pcBuffer, iCapacity);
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

int KvUnPacker::ReadCount(KvFieldType eCountType, int iSmallestElement)
{
    int64_t llCount = 0;
    switch (eCountType) {
    case KvTypeChar:
        llCount = GetChar();
        break;
    case KvTypeUChar:
        llCount = GetUChar();
        break;
    case KvTypeShort:
        llCount = GetShort();
        break;
    case KvTypeUShort:
        llCount = GetUShort();
        break;
    case KvTypeInt:
        llCount = GetInt();
        break;
    case KvTypeUInt:
        llCount = GetUInt();
        break;
    default:
        return 0;
    }
    if (llCount <= 0)
        return 0;
    const int iElement = iSmallestElement > 0 ? iSmallestElement : 1;
    const int iRemaining = GetRemaining();
    const int64_t llMost = iRemaining > 0 ? iRemaining / iElement : 0;
    return static_cast<int>(llCount < llMost ? llCount : llMost);
}
