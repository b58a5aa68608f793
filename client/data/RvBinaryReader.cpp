#include "client/data/RvBinaryReader.h"

#include <cstring>

namespace {

const unsigned char g_aucRvNoBytes[1] = {0};

} // namespace

RvBinaryReader::RvBinaryReader() : m_pucData(g_aucRvNoBytes), m_iPosition(0), m_iSize(0), m_bEndedEarly(false)
{
}

void RvBinaryReader::SetBuffer(const unsigned char* pucData, int32_t iSize)
{
    m_pucData = pucData ? pucData : g_aucRvNoBytes;
    m_iSize = pucData && iSize > 0 ? iSize : 0;
    m_iPosition = 0;
    m_bEndedEarly = false;
}

int32_t RvBinaryReader::ReadSourceBytes(void* pvDestination, int32_t iCount)
{
    if (iCount <= 0)
        return 0;
    int32_t iTaken = iCount < GetRemaining() ? iCount : GetRemaining();
    if (iTaken < iCount)
        m_bEndedEarly = true;
    if (iTaken > 0)
        std::memcpy(pvDestination, m_pucData + m_iPosition, static_cast<size_t>(iTaken));
    m_iPosition += iTaken;
    return iTaken;
}

int16_t RvBinaryReader::ReadInt16()
{
    unsigned char aucBytes[2] = {0, 0};
    ReadSourceBytes(aucBytes, 2);
    return static_cast<int16_t>(aucBytes[0] | aucBytes[1] << 8);
}

uint32_t RvBinaryReader::ReadUInt32()
{
    unsigned char aucBytes[4] = {0, 0, 0, 0};
    ReadSourceBytes(aucBytes, 4);
    return static_cast<uint32_t>(aucBytes[0]) | static_cast<uint32_t>(aucBytes[1]) << 8 |
           static_cast<uint32_t>(aucBytes[2]) << 16 | static_cast<uint32_t>(aucBytes[3]) << 24;
}

void RvBinaryReader::Skip(int32_t iCount)
{
    if (iCount <= 0)
        return;
    int32_t iTaken = iCount < GetRemaining() ? iCount : GetRemaining();
    if (iTaken < iCount)
        m_bEndedEarly = true;
    m_iPosition += iTaken;
}
