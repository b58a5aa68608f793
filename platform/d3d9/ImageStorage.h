#pragma once
// The bytes of one surface or volume level, kept between locks. Rows are Pitch() bytes apart
// (rows of 4x4 blocks for DXT), slices SlicePitch() bytes apart.

#include <d3d9.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9 {

class ImageStorage
{
public:
    // False when the level is too large to be kept (the caller reports out of memory).
    bool Allocate(D3DFORMAT format, UINT width, UINT height, UINT depth, UINT padding, BYTE fill);
    void Free();

    D3DFORMAT Format() const { return m_format; }
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    UINT Depth() const { return m_depth; }
    UINT Pitch() const { return m_pitch; }
    UINT SlicePitch() const { return m_slicePitch; }
    UINT Rows() const { return m_rows; }
    size_t RowBytes() const { return m_rowBytes; }
    bool Empty() const { return m_bytes.empty(); }
    BYTE* Data() { return m_bytes.data(); }
    const BYTE* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }
    void Fill(BYTE value);

    // The first byte of the pixel (x, y) of slice z; for DXT x and y are block-aligned.
    BYTE* Address(UINT x, UINT y, UINT z);
    const BYTE* Address(UINT x, UINT y, UINT z) const;

    // Whether a box lies inside the level; for DXT its edges must lie on block edges (or on
    // the level's own edge).
    bool BoxInside(const D3DBOX& box) const;
    D3DBOX Whole() const;

    // Lock state: one lock at a time. A read-only lock remembers a digest of the locked bytes
    // so that a write through it can be noticed at unlock.
    bool Locked() const { return m_locked; }
    DWORD LockFlags() const { return m_lockFlags; }
    BYTE* Lock(const D3DBOX& box, DWORD flags, BYTE fill);
    // False when bytes of a read-only lock were changed.
    bool Unlock();

private:
    uint64_t Digest(const D3DBOX& box) const;

    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    UINT m_width = 0, m_height = 0, m_depth = 0;
    UINT m_pitch = 0, m_slicePitch = 0, m_rows = 0;
    size_t m_rowBytes = 0;
    std::vector<BYTE> m_bytes;
    bool m_locked = false;
    DWORD m_lockFlags = 0;
    D3DBOX m_lockBox{};
    uint64_t m_lockDigest = 0;
};

} // namespace plat::d3d9
