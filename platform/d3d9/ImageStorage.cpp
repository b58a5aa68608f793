/*
 * Keeps the bytes of an image level and puts off work on them until somebody looks. A fill is only
 * noted as a pattern, and newer pixels may stay with a registered holder; Data first pulls from
 * the holder, then writes the pending fill, and Address, ForEachRow and Lock all go through it.
 * Version numbers come from one atomic counter shared by all images, while the table of holders
 * has its own mutex. Lock and Unlock bracket direct access and compare the bytes of a read-only
 * lock.
 */
#include "platform/d3d9/ImageStorage.h"

#include "platform/d3d9/Formats.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>

namespace plat::d3d9 {

namespace {

// Large enough for any texture the caps allow; larger requests are refused.
constexpr size_t kLargestImage = size_t(1) << 30;

// Never destroyed: a device released by another exit handler or static destructor, after these
// would have gone, still unregisters its holder.
std::mutex& HolderMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::map<uint32_t, ImageHolder*>& Holders()
{
    static auto* holders = new std::map<uint32_t, ImageHolder*>;
    return *holders;
}

} // namespace

uint32_t RegisterImageHolder(ImageHolder* holder)
{
    static uint32_t last = 0;
    std::lock_guard<std::mutex> lock(HolderMutex());
    // Id 0 means "no holder" in an image, so the counter skips it when it wraps: after 0xFFFFFFFF
    // comes 1.
    if (++last == 0)
        ++last;
    Holders()[last] = holder;
    return last;
}

void UnregisterImageHolder(uint32_t id)
{
    std::lock_guard<std::mutex> lock(HolderMutex());
    Holders().erase(id);
}

namespace {

std::atomic<uint64_t> g_lastVersion{0};

} // namespace

uint64_t ImageStorage::NextVersion()
{
    return ++g_lastVersion;
}

uint64_t ImageStorage::LatestVersion()
{
    return g_lastVersion.load(std::memory_order_relaxed);
}

void ImageStorage::Pull() const
{
    uint32_t id = m_holder;
    // Cleared before the holder is called: its Pull may use Data of this image, which would
    // otherwise come back here without end.
    m_holder = 0;
    ImageHolder* holder = nullptr;
    {
        // The lock covers only the lookup, so the holder's Pull runs without it and may itself
        // register or unregister holders. An id no longer in the table leaves the bytes as they
        // are.
        std::lock_guard<std::mutex> lock(HolderMutex());
        auto found = Holders().find(id);
        if (found != Holders().end())
            holder = found->second;
    }
    if (holder)
        holder->Pull(const_cast<ImageStorage&>(*this));
}

bool ImageStorage::Allocate(D3DFORMAT format, UINT width, UINT height, UINT depth, UINT padding, BYTE fill)
{
    size_t rowBytes = plat::d3d9::RowBytes(format, width);
    UINT rows = RowCount(format, height);
    if (rowBytes == 0 || rows == 0 || depth == 0)
        return false;
    size_t pitch = rowBytes + padding;
    size_t slice = pitch * rows;
    // The pitch has to fit a signed 32-bit value, as Direct3D reports it in an INT. Every refusal
    // comes before the first member is set, so a failed call keeps the former image.
    if (pitch > 0x7FFFFFFF || slice > kLargestImage || slice * depth > kLargestImage)
        return false;
    m_format = format;
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_rowBytes = rowBytes;
    m_rows = rows;
    m_pitch = static_cast<UINT>(pitch);
    m_slicePitch = static_cast<UINT>(slice);
    m_bytes.assign(slice * depth, fill);
    m_pendingFill = -1;
    m_holder = 0;
    m_version = NextVersion();
    m_pixelKnown = true;
    // The multiplication copies the byte into all four places: 0x7F becomes 0x7F7F7F7F.
    m_knownPixel = fill * 0x01010101u;
    m_locked = false;
    m_lockFlags = 0;
    return true;
}

void ImageStorage::Free()
{
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<BYTE>().swap(m_bytes);
    m_pendingFill = -1;
    m_holder = 0;
    m_version = NextVersion();
    m_pixelKnown = false;
    m_locked = false;
}

void ImageStorage::Fill(BYTE value)
{
    m_holder = 0;
    m_version = NextVersion();
    // The unsigned pattern goes into a signed 64-bit field, so even 0xFFFFFFFF stays positive and
    // apart from -1, which means no fill.
    m_pendingFill = value * 0x01010101u;
    // While a lock is out, its pointer may still write after the fill, so no single pixel value
    // can be promised.
    m_pixelKnown = !m_locked;
    m_knownPixel = value * 0x01010101u;
}

void ImageStorage::FillRepeated(uint32_t repeated)
{
    m_holder = 0;
    m_version = NextVersion();
    m_pendingFill = repeated;
    m_pixelKnown = !m_locked;
    m_knownPixel = repeated;
}

// Leaves a pending fill and the holder in place; Overwriting is what drops those, before the
// caller writes.
void ImageStorage::KnowPixel(uint32_t repeated)
{
    m_version = NextVersion();
    // Bytes written through a lock may follow the fill.
    m_pixelKnown = !m_locked && m_depth == 1;
    m_knownPixel = repeated;
}

void ImageStorage::WriteFill() const
{
    const uint32_t pattern = static_cast<uint32_t>(m_pendingFill);
    m_pendingFill = -1;
    // Four equal bytes, such as 0x80808080, go to memset; a pattern like 0x00FF00FF needs whole
    // 32-bit writes. FillRepeated requires a size divisible by 4, so another size comes with a
    // byte fill, whose low byte says it all.
    if (pattern == (pattern & 0xFF) * 0x01010101u || m_bytes.size() % 4 != 0) {
        std::memset(m_bytes.data(), static_cast<int>(pattern & 0xFF), m_bytes.size());
        return;
    }
    static_assert(sizeof(wchar_t) == 4);
    std::wmemset(reinterpret_cast<wchar_t*>(m_bytes.data()), static_cast<wchar_t>(pattern), m_bytes.size() / 4);
}

BYTE* ImageStorage::Address(UINT x, UINT y, UINT z)
{
    // The caller may write through it (a lock, a copy): the bytes take a new version, as through the mutable Data,
    // so that a copy made of the old ones (GL's of a texture) is made again.
    BYTE* address = const_cast<BYTE*>(static_cast<const ImageStorage*>(this)->Address(x, y, z));
    m_pixelKnown = false;
    m_version = NextVersion();
    return address;
}

const BYTE* ImageStorage::Address(UINT x, UINT y, UINT z) const
{
    size_t column = plat::d3d9::RowBytes(m_format, x); // x is block-aligned for DXT
    // Block formats store one row for four lines of pixels, so y = 8 lies in row 2.
    UINT row = IsBlockFormat(m_format) ? y / 4 : y;
    return Data() + static_cast<size_t>(z) * m_slicePitch + static_cast<size_t>(row) * m_pitch + column;
}

bool ImageStorage::BoxInside(const D3DBOX& box) const
{
    if (box.Left >= box.Right || box.Top >= box.Bottom || box.Front >= box.Back)
        return false;
    if (box.Right > m_width || box.Bottom > m_height || box.Back > m_depth)
        return false;
    if (IsBlockFormat(m_format)) {
        if (box.Left % 4 || box.Top % 4)
            return false;
        // A right or bottom edge inside a block is allowed only at the level's own edge: with a
        // width of 10, Right = 10 passes and Right = 6 fails.
        if ((box.Right % 4 && box.Right != m_width) || (box.Bottom % 4 && box.Bottom != m_height))
            return false;
    }
    return true;
}

D3DBOX ImageStorage::Whole() const
{
    return D3DBOX{0, 0, m_width, m_height, 0, m_depth};
}

// Visits only the bytes between the box's left and right edges, so pitch padding is never seen.
// The order is fixed by box and format, which lets Unlock walk the copy Lock made.
template <class Visit> void ImageStorage::ForEachRow(const D3DBOX& box, Visit&& visit) const
{
    const size_t first = plat::d3d9::RowBytes(m_format, box.Left);
    const size_t last = plat::d3d9::RowBytes(m_format, box.Right);
    if (last <= first)
        return;
    const UINT top = IsBlockFormat(m_format) ? box.Top / 4 : box.Top;
    const UINT bottom = RowCount(m_format, box.Bottom);
    for (UINT z = box.Front; z < box.Back; ++z) {
        for (UINT row = top; row < bottom; ++row)
            visit(Data() + static_cast<size_t>(z) * m_slicePitch + static_cast<size_t>(row) * m_pitch + first,
                  last - first);
    }
}

BYTE* ImageStorage::Lock(const D3DBOX& box, DWORD flags, BYTE fill)
{
    // Set before the discard fill below, since Fill reads it to decide whether the pixel is known.
    m_locked = true;
    m_pixelKnown = false;
    m_lockFlags = flags;
    m_lockBox = box;
    if (flags & D3DLOCK_DISCARD)
        Fill(fill);
    m_lockCopy.clear();
    // Copied after a discard fill, so the copy holds what the caller will see.
    if (flags & D3DLOCK_READONLY)
        ForEachRow(box, [&](const BYTE* row, size_t bytes) { m_lockCopy.insert(m_lockCopy.end(), row, row + bytes); });
    return Address(box.Left, box.Top, box.Front);
}

bool ImageStorage::Unlock()
{
    bool untouched = true;
    if (m_lockFlags & D3DLOCK_READONLY) {
        size_t offset = 0;
        ForEachRow(m_lockBox, [&](const BYTE* row, size_t bytes) {
            // After the first difference the comparison is skipped, but the offset still advances.
            // Without the read-only flag nothing is compared and the result is true.
            untouched = untouched && std::memcmp(row, m_lockCopy.data() + offset, bytes) == 0;
            offset += bytes;
        });
    }
    m_lockCopy.clear();
    m_locked = false;
    m_lockFlags = 0;
    return untouched;
}

} // namespace plat::d3d9
