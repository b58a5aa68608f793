/*
 * Serialises fields one after another into a static buffer that the packers share. Init writes the
 * header for the current mode and sets the size. Each Add method then writes its tag, if the mode
 * has one, and its value, and these pass through WriteBytes, which checks the limit, appends at
 * the current size and updates the size in the header.
 */
#include "client/net/packet/KvPacker.h"

#include <cstring>

namespace {

unsigned char g_aucKvPacketBuffer[KvPacketHeader::BUFFER_SIZE];

void KvPackerStoreU16(unsigned char* pucAt, uint16_t usValue)
{
    // Storing byte by byte fixes the order whatever the machine: 0x1234 becomes 34 12.
    pucAt[0] = static_cast<unsigned char>(usValue);
    pucAt[1] = static_cast<unsigned char>(usValue >> 8);
}

} // namespace

KvPacker::KvPacker() : m_usPacketId(0), m_usSize(0), m_pucBuffer(g_aucKvPacketBuffer), m_iMode(0)
{
    Init(0, nullptr);
}

KvPacker::KvPacker(uint16_t usPacketId, const char* pcPacketName)
    : m_usPacketId(0), m_usSize(0), m_pucBuffer(g_aucKvPacketBuffer), m_iMode(0)
{
    Init(usPacketId, pcPacketName);
}

// Both objects point at the same bytes but count their sizes separately, so once one adds a field,
// a write through the other lands on top of it.
KvPacker::KvPacker(const KvPacker& kOther)
    : m_usPacketId(kOther.m_usPacketId), m_usSize(kOther.m_usSize), m_pucBuffer(kOther.m_pucBuffer),
      m_iMode(kOther.m_iMode)
{
}

KvPacker& KvPacker::operator=(const KvPacker& kOther)
{
    m_usPacketId = kOther.m_usPacketId;
    m_usSize = kOther.m_usSize;
    m_pucBuffer = kOther.m_pucBuffer;
    m_iMode = kOther.m_iMode;
    m_kPacketName.clear();
    return *this;
}

uint16_t KvPacker::Init(uint16_t usPacketId, const char* pcPacketName)
{
    m_iMode = KvGetGlobalPacketMode();
    m_usPacketId = usPacketId;
    m_kPacketName = pcPacketName ? pcPacketName : "";
    if (m_iMode == KvPacketHeader::MODE_PLAIN) {
        // With id 0x0102 the finished plain header is 04 00 02 01.
        KvPackerStoreU16(m_pucBuffer + 2, usPacketId);
        m_usSize = KvPacketHeader::PLAIN_LENGTH;
    } else {
        KvPackerStoreU16(m_pucBuffer + 2, static_cast<uint16_t>(m_iMode));
        KvPackerStoreU16(m_pucBuffer + 4, usPacketId);
        // Must be set before the name is written, because WriteBytes appends at m_usSize.
        m_usSize = KvPacketHeader::TAGGED_LENGTH;
        if (m_iMode == KvPacketHeader::MODE_NAMED) {
            // A name too long for the packet is cut so that the header still fits.
            size_t stRoom = KvPacketHeader::MAX_PACKET_SIZE - KvPacketHeader::TAGGED_LENGTH - 1;
            // The room is 32766 - 6 - 1 = 32759 characters, so a cut name and its NUL fill the
            // packet exactly.
            if (m_kPacketName.size() > stRoom)
                m_kPacketName.resize(stRoom);
            WriteBytes(m_kPacketName.c_str(), m_kPacketName.size() + 1);
        }
    }
    StoreSize();
    return usPacketId;
}

void KvPacker::StoreSize()
{
    KvPackerStoreU16(m_pucBuffer, m_usSize);
}

bool KvPacker::WriteBytes(const void* pvBytes, size_t stBytes)
{
    // The sum is a size_t and cannot wrap at 16 bits. The check comes before any change, so a
    // refusal leaves buffer and size alone.
    if (m_usSize + stBytes > static_cast<size_t>(KvPacketHeader::MAX_PACKET_SIZE))
        return false;
    if (stBytes)
        std::memcpy(m_pucBuffer + m_usSize, pvBytes, stBytes);
    m_usSize = static_cast<uint16_t>(m_usSize + stBytes);
    StoreSize();
    return true;
}

int KvPacker::WriteValue(uint64_t ullValue, size_t stBytes)
{
    unsigned char aucBytes[8];
    // Lowest byte first; stBytes must not exceed 8. Callers cast signed values to the unsigned
    // type of the same width, so a Short of -2 is 0xFFFE and goes out as FE FF.
    for (size_t i = 0; i < stBytes; ++i)
        aucBytes[i] = static_cast<unsigned char>(ullValue >> (8 * i));
    if (!WriteBytes(aucBytes, stBytes))
        return -1;
    return static_cast<int>(stBytes);
}

bool KvPacker::WriteTag(KvFieldType eTag, const char* pcFieldName)
{
    if (m_iMode == KvPacketHeader::MODE_PLAIN)
        return true;
    unsigned char ucTag = eTag;
    if (!WriteBytes(&ucTag, 1))
        return false;
    // A null name adds nothing, while an empty one still adds its NUL.
    if (m_iMode == KvPacketHeader::MODE_NAMED && pcFieldName)
        return WriteBytes(pcFieldName, std::strlen(pcFieldName) + 1);
    return true;
}

int KvPacker::AddChar(int8_t cValue, const char* pcFieldName)
{
    WriteTag(KvTypeChar, pcFieldName);
    return WriteValue(static_cast<uint8_t>(cValue), 1);
}

int KvPacker::AddUChar(uint8_t ucValue, const char* pcFieldName)
{
    WriteTag(KvTypeUChar, pcFieldName);
    return WriteValue(ucValue, 1);
}

int KvPacker::AddShort(int16_t sValue, const char* pcFieldName)
{
    WriteTag(KvTypeShort, pcFieldName);
    return WriteValue(static_cast<uint16_t>(sValue), 2);
}

int KvPacker::AddUShort(uint16_t usValue, const char* pcFieldName)
{
    WriteTag(KvTypeUShort, pcFieldName);
    return WriteValue(usValue, 2);
}

int KvPacker::AddInt(int32_t iValue, const char* pcFieldName)
{
    WriteTag(KvTypeInt, pcFieldName);
    return WriteValue(static_cast<uint32_t>(iValue), 4);
}

int KvPacker::AddUInt(uint32_t uiValue, const char* pcFieldName)
{
    WriteTag(KvTypeUInt, pcFieldName);
    return WriteValue(uiValue, 4);
}

int KvPacker::AddLong(int32_t lValue, const char* pcFieldName)
{
    WriteTag(KvTypeLong, pcFieldName);
    return WriteValue(static_cast<uint32_t>(lValue), 4);
}

int KvPacker::AddULong(uint32_t ulValue, const char* pcFieldName)
{
    WriteTag(KvTypeULong, pcFieldName);
    return WriteValue(ulValue, 4);
}

int KvPacker::AddLongLong(int64_t llValue, const char* pcFieldName)
{
    WriteTag(KvTypeLongLong, pcFieldName);
    return WriteValue(static_cast<uint64_t>(llValue), 8);
}

int KvPacker::AddFloat(float fValue, const char* pcFieldName)
{
    uint32_t uiBits;
    // Copies the bit pattern, where a cast would convert the number: 1.0f is 0x3F800000 and goes
    // out as 00 00 80 3F.
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    WriteTag(KvTypeFloat, pcFieldName);
    return WriteValue(uiBits, 4);
}

int KvPacker::AddDouble(double dValue, const char* pcFieldName)
{
    uint64_t ullBits;
    std::memcpy(&ullBits, &dValue, sizeof(ullBits));
    WriteTag(KvTypeDouble, pcFieldName);
    return WriteValue(ullBits, 8);
}

int KvPacker::AddVariable(const void* pvBytes, uint16_t usLength, const char* pcFieldName)
{
    WriteTag(KvTypeVariable, pcFieldName);
    if (!pvBytes)
        return -1;
    // Checks length and bytes together, so a length is never written without its data and the two
    // writes below cannot fail. At size 32760, 4 bytes still fit (32760 + 2 + 4 = 32766) and 5 are
    // refused.
    if (m_usSize + 2u + usLength > static_cast<unsigned>(KvPacketHeader::MAX_PACKET_SIZE))
        return -1;
    WriteValue(usLength, 2);
    WriteBytes(pvBytes, usLength);
    return usLength;
}

int KvPacker::AddString(const char* pcText, const char* pcFieldName)
{
    if (!pcText)
        return -1;
    // The NUL counts: "abc" has length 4 and goes out as 04 00 61 62 63 00.
    size_t stLength = std::strlen(pcText) + 1;
    if (stLength > 0xFFFF)
        return -1;
    return AddVariable(pcText, static_cast<uint16_t>(stLength), pcFieldName);
}

int KvPacker::AddString(const std::string& kText, const char* pcFieldName)
{
    // Passing c_str() means that text after an embedded NUL is not sent.
    return AddString(kText.c_str(), pcFieldName);
}
