#pragma once
// Little-endian reading of a byte range that never goes past its end: every read says
// whether the bytes were there.

#include <d3d9types.h>

#include <cstddef>
#include <cstdint>

namespace plat::d3dx9 {

class ByteReader
{
public:
    ByteReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_size - m_offset; }

    bool Seek(uint64_t offset);
    bool Skip(uint64_t count);
    bool U8(BYTE& value);
    bool U16(WORD& value);
    bool U32(DWORD& value);
    bool I32(LONG& value);
    // A view of the next count bytes, which are then passed.
    bool Bytes(uint64_t count, const BYTE*& bytes);

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

} // namespace plat::d3dx9
