#pragma once
// The bytes of one surface or volume level, kept between locks. Rows are Pitch() bytes apart
// (rows of 4x4 blocks for DXT), slices SlicePitch() bytes apart.

#include <d3d9.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9 {

class ImageStorage;

// Holds the newest pixels of images it draws into (the device's GL copy) until the bytes are
// looked at. Found through an id, so an image never points at a holder that is gone.
class ImageHolder
{
public:
    // Writes the held pixels of `image` into its bytes (without changing its version).
    virtual void Pull(ImageStorage& image) = 0;

protected:
    ~ImageHolder() = default;
};

// Registers a holder under a new id (never 0); Unregister forgets it.
uint32_t RegisterImageHolder(ImageHolder* holder);
void UnregisterImageHolder(uint32_t id);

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
    BYTE* Data()
    {
        PullHeld();
        WritePendingFill();
        m_pixelKnown = false;
        m_version = NextVersion();
        return m_bytes.data();
    }
    const BYTE* Data() const
    {
        PullHeld();
        WritePendingFill();
        return m_bytes.data();
    }
    // Changes whenever the bytes may have changed; unique across images, so a copy made of one
    // version is never taken for another image's.
    uint64_t Version() const { return m_version; }
    // The newest version any image has taken: while it stays, no image's version changed.
    static uint64_t LatestVersion();
    // The holder of this id has newer pixels than the bytes (until they are looked at or overwritten).
    void HeldBy(uint32_t holder)
    {
        m_holder = holder;
        m_pixelKnown = false;
    }
    uint32_t Holder() const { return m_holder; }
    // The holder changed its pixels (a clear it made): the bytes take a new version and stay held.
    void ChangedInHolder()
    {
        m_version = NextVersion();
        m_pixelKnown = false;
    }
    // Makes the bytes current (a caller about to trade storages with another).
    void Settle() const { PullHeld(); }
    // The bytes with a pending fill written but no pull from the holder (the holder's own reads).
    BYTE* RawData()
    {
        WritePendingFill();
        return m_bytes.data();
    }
    size_t Size() const { return m_bytes.size(); }
    // The bytes take the value when they are next looked at: a discarded back buffer that the
    // next frame clears whole is never filled.
    void Fill(BYTE value);
    // Whether writing every pixel of every row leaves no byte of the level unwritten (no pitch
    // padding, one slice), so that a pending fill need not be written first.
    bool RowsCoverAll() const { return m_pitch == m_rowBytes && m_depth == 1; }
    // The caller is about to write every byte: a pending fill is dropped.
    void Overwriting()
    {
        m_pendingFill = -1;
        m_holder = 0;
    }
    // Whether every pixel is known to hold one value of 1, 2 or 4 bytes, given as its bytes
    // repeated over 32 bits (little-endian): true after a fill of the whole level until anything
    // may have written to it (a mutable Data or Address, a lock). A clear that keeps some bits
    // of every pixel can then write a pattern instead of reading each pixel.
    bool KnownPixel(uint32_t& repeated) const
    {
        repeated = m_knownPixel;
        return m_pixelKnown;
    }
    // Called after the caller wrote the pixel over every pixel of the level.
    void KnowPixel(uint32_t repeated);
    // Every pixel of the level takes the pixel of 1, 2 or 4 bytes repeated over 32 bits, written when the
    // bytes are next looked at (a target cleared whole and then drawn in GL is never written). Only for a
    // level whose rows cover all of it (RowsCoverAll) and whose size is a multiple of 4.
    void FillRepeated(uint32_t repeated);

    // The first byte of the pixel (x, y) of slice z; for DXT x and y are block-aligned.
    BYTE* Address(UINT x, UINT y, UINT z);
    const BYTE* Address(UINT x, UINT y, UINT z) const;

    // Whether a box lies inside the level; for DXT its edges must lie on block edges (or on
    // the level's own edge).
    bool BoxInside(const D3DBOX& box) const;
    D3DBOX Whole() const;

    // Lock state: one lock at a time. A read-only lock keeps a copy of the locked bytes so that
    // a write through it can be noticed at unlock.
    bool Locked() const { return m_locked; }
    DWORD LockFlags() const { return m_lockFlags; }
    BYTE* Lock(const D3DBOX& box, DWORD flags, BYTE fill);
    // False when bytes of a read-only lock were changed.
    bool Unlock();

private:
    static uint64_t NextVersion();
    void PullHeld() const
    {
        if (m_holder)
            Pull();
    }
    void Pull() const;
    // Calls `visit(row start, byte count)` for every row of the box, slice by slice.
    template <class Visit>
    void ForEachRow(const D3DBOX& box, Visit&& visit) const;
    void WritePendingFill() const
    {
        if (m_pendingFill >= 0)
            WriteFill();
    }
    void WriteFill() const;

    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    UINT m_width = 0, m_height = 0, m_depth = 0;
    UINT m_pitch = 0, m_slicePitch = 0, m_rows = 0;
    size_t m_rowBytes = 0;
    // Mutable for the pending fill, which a reader writes first.
    mutable std::vector<BYTE> m_bytes;
    // A pending fill: -1 for none, else the 32-bit pattern (little-endian) every 4 bytes take.
    mutable int64_t m_pendingFill = -1;
    mutable uint32_t m_holder = 0;
    uint64_t m_version = NextVersion();
    bool m_pixelKnown = false;
    uint32_t m_knownPixel = 0;
    bool m_locked = false;
    DWORD m_lockFlags = 0;
    D3DBOX m_lockBox{};
    std::vector<BYTE> m_lockCopy;
};

} // namespace plat::d3d9
