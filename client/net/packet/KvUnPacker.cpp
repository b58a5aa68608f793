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

[[gnu::noinline]] void KvCopyFieldBytes(void* pvTo, const void* pvFrom, size_t stBytes)
{
    std::memcpy(pvTo, pvFrom, stBytes);
}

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
            m_kPacketName = KvUnPackerCutName(pucRecord + KvPacketHeader::TAGGED_LENGTH, iNameLength);
            iHeaderLength = KvPacketHeader::TAGGED_LENGTH + iNameLength + 1;
        }
    } else {
        iMarker = KvPacketHeader::MODE_PLAIN;
    }
    m_usPacketId = usPacketId;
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

bool KvUnPacker::CheckTaggedField(KvFieldType eExpected)
{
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
    return CapCount(llCount, iSmallestElement);
}

int KvUnPacker::CapCount(int64_t llCount, int iSmallestElement) const
{
    if (llCount <= 0)
        return 0;
    const int iElement = iSmallestElement > 0 ? iSmallestElement : 1;
    const int iRemaining = GetRemaining();
    const int64_t llMost = iRemaining > 0 ? iRemaining / iElement : 0;
    return static_cast<int>(llCount < llMost ? llCount : llMost);
}
