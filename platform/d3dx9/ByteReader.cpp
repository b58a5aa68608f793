/*
 * Reads little-endian integers and byte spans by moving one offset through the range. Each read
 * checks what remains first, so a failed call moves nothing and leaves its output as it was.
 */
#include "platform/d3dx9/ByteReader.h"

namespace plat::d3dx9 {

bool ByteReader::Seek(uint64_t offset)
{
    // The end itself is a valid place to stand: an offset equal to the size leaves nothing
    // remaining.
    if (offset > m_size)
        return false;
    m_offset = static_cast<size_t>(offset);
    return true;
}

bool ByteReader::Skip(uint64_t count)
{
    // Comparing with what remains, not adding to the offset, keeps a huge count from wrapping
    // round.
    if (count > Remaining())
        return false;
    m_offset += static_cast<size_t>(count);
    return true;
}

bool ByteReader::U8(BYTE& value)
{
    if (Remaining() < 1)
        return false;
    value = m_data[m_offset++];
    return true;
}

bool ByteReader::U16(WORD& value)
{
    if (Remaining() < 2)
        return false;
    value = static_cast<WORD>(m_data[m_offset] | (m_data[m_offset + 1] << 8));
    m_offset += 2;
    return true;
}

bool ByteReader::U32(DWORD& value)
{
    if (Remaining() < 4)
        return false;
    value = static_cast<DWORD>(m_data[m_offset]) | (static_cast<DWORD>(m_data[m_offset + 1]) << 8) |
            (static_cast<DWORD>(m_data[m_offset + 2]) << 16) | (static_cast<DWORD>(m_data[m_offset + 3]) << 24);
    m_offset += 4;
    return true;
}

bool ByteReader::I32(LONG& value)
{
    DWORD bits = 0;
    if (!U32(bits))
        return false;
    value = static_cast<LONG>(bits);
    return true;
}

bool ByteReader::Bytes(uint64_t count, const BYTE*& bytes)
{
    if (count > Remaining())
        return false;
    bytes = m_data + m_offset;
    m_offset += static_cast<size_t>(count);
    return true;
}

} // namespace plat::d3dx9
