// Bitmaps from TGA files and Direct3D 9 textures, and cursors.

#include <gfc/GBitmap.h>

#include "platform/d3dx9/Image.h"
#include "platform/gfc/KitTables.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Holds 32-bit ARGB pixels, either in memory filled from TGA data or read back on demand from a
// Direct3D 9 texture. Files pass through CreateFromFile, CreateFromTga and Create, and any failure
// on the way gives null. A texture bitmap copies level 0 into its own pixel vector on each
// successful GetPixels call, through a read-back surface when the texture is a render target.
// Bitmaps, textures and surfaces are reference counted, so each holder takes its own reference and
// releases it.
GFC_IMPLEMENT_TYPE(GBitmap)
GFC_IMPLEMENT_TYPE(GBitmapD3D9)
GFC_IMPLEMENT_TYPE(GCursor)

namespace {
// At this limit a bitmap has 268,435,456 pixels, 1 GiB in all, which still fits a 32-bit int as a
// count.
constexpr int kLargestSide = 16384;
constexpr size_t kLargestFile = 256u << 20;
} // namespace

bool GBitmap::Allocate(int width, int height)
{
    // A zero side is allowed and gives an empty bitmap whose GetPixels returns null.
    if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide)
        return false;
    try {
        m_kPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only once the memory is there, so a failed call leaves the old size in place.
    m_iWidth = width;
    m_iHeight = height;
    return true;
}

GBitmap* GBitmap::Create(int width, int height, uint32_t format)
{
    // The one supported format; the caller releases the bitmap it gets.
    if (format != kGBitmapFormatArgb32)
        return nullptr;
    GBitmap* bitmap = new (std::nothrow) GBitmap();
    if (bitmap && !bitmap->Allocate(width, height)) {
        bitmap->Release();
        return nullptr;
    }
    return bitmap;
}

GBitmap* GBitmap::CreateFromTga(const void* data, size_t size)
{
    if (!data || size == 0 || size > kLargestFile)
        return nullptr;
    plat::d3dx9::Image image;
    if (FAILED(plat::d3dx9::ReadTga(static_cast<const BYTE*>(data), size, true, image)) || image.levels.empty() ||
        image.format != D3DFMT_A8R8G8B8)
        return nullptr;
    // Only the first, largest level is used. The byte count is checked against the size, with the
    // product taken in size_t, because the copy below trusts it.
    const plat::d3dx9::ImageLevel& level = image.levels[0];
    if (level.width > static_cast<UINT>(kLargestSide) || level.height > static_cast<UINT>(kLargestSide) ||
        level.bytes.size() < static_cast<size_t>(level.width) * level.height * 4)
        return nullptr;
    GBitmap* bitmap = Create(static_cast<int>(level.width), static_cast<int>(level.height));
    if (!bitmap)
        return nullptr;
    // An empty vector may give a null data pointer, which memcpy must not be handed.
    if (!bitmap->m_kPixels.empty())
        memcpy(bitmap->m_kPixels.data(), level.bytes.data(), bitmap->m_kPixels.size() * 4);
    return bitmap;
}

GBitmap* GBitmap::CreateFromFile(const char* path)
{
    if (!path)
        return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file)
        return nullptr;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Checked before the bytes are added, so the buffer stays within the limit even when the
        // file is far larger.
        if (bytes.size() + n > kLargestFile) {
            fclose(file);
            return nullptr;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    fclose(file);
    // An empty file arrives with size 0 and gives null.
    return CreateFromTga(bytes.data(), bytes.size());
}

const GColor* GBitmap::GetPixels()
{
    return m_kPixels.empty() ? nullptr : m_kPixels.data();
}

GColor GBitmap::GetPixel(int x, int y)
{
    const GColor* pixels = GetPixels();
    // Outside the bitmap the answer is 0, which looks the same as a fully transparent black pixel.
    if (!pixels || x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return 0;
    return pixels[static_cast<size_t>(y) * m_iWidth + x];
}

// ---- texture bitmaps ------------------------------------------------------------------------------
GBitmapD3D9::GBitmapD3D9(IDirect3DTexture9* texture)
{
    SetTexture(texture);
}

GBitmapD3D9::GBitmapD3D9(const GBitmapD3D9& other) : GBitmap(other)
{
    // Cleared before SetTexture, which releases the texture it finds: this copy has taken no
    // reference yet. The size and pixels copied by the base are reset there too.
    m_pkTexture = nullptr;
    SetTexture(other.m_pkTexture);
}

GBitmapD3D9::~GBitmapD3D9()
{
    SetTexture(nullptr);
}

void GBitmapD3D9::SetTexture(IDirect3DTexture9* texture)
{
    // The new reference comes first, so setting the same texture again cannot free it.
    if (texture)
        texture->AddRef();
    if (m_pkTexture)
        m_pkTexture->Release();
    m_pkTexture = texture;
    // The read-back surface has the old texture's size and format, so it goes with that texture.
    if (m_pkReadBack)
        m_pkReadBack->Release();
    m_pkReadBack = nullptr;
    // The size stays 0 when the level cannot be described or is over the limit, and GetPixels then
    // returns null.
    m_iWidth = m_iHeight = 0;
    m_kPixels.clear();
    if (texture) {
        D3DSURFACE_DESC desc{};
        if (SUCCEEDED(texture->GetLevelDesc(0, &desc)) && static_cast<int>(desc.Width) <= 16384 &&
            static_cast<int>(desc.Height) <= 16384) {
            m_iWidth = static_cast<int>(desc.Width);
            m_iHeight = static_cast<int>(desc.Height);
        }
    }
}

namespace {

// Copies a locked level of A8R8G8B8 or X8R8G8B8 pixels into the bitmap's own rows.
void CopyLocked(const D3DLOCKED_RECT& locked, D3DFORMAT format, int width, int height, std::vector<GColor>& out)
{
    out.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the pitch, which can exceed the width. With width 3 and pitch 16, row
        // 1 starts at byte 16 of the source but at pixel 3 of the output.
        const GColor* row =
            reinterpret_cast<const GColor*>(static_cast<const BYTE*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch);
        GColor* target = out.data() + static_cast<size_t>(y) * width;
        // The top byte of X8R8G8B8 has no defined value, so it is made opaque: 0x00123456 becomes
        // 0xFF123456.
        for (int x = 0; x < width; ++x)
            target[x] = format == D3DFMT_X8R8G8B8 ? (row[x] | 0xFF000000u) : row[x];
    }
}

} // namespace

// The pointer leads into the bitmap's own copy, so it outlasts the unlock, but the next GetPixels
// or SetTexture may change or free what it points to.
const GColor* GBitmapD3D9::GetPixels()
{
    if (!m_pkTexture || m_iWidth == 0 || m_iHeight == 0)
        return nullptr;
    D3DSURFACE_DESC desc{};
    if (FAILED(m_pkTexture->GetLevelDesc(0, &desc)) ||
        (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8))
        return nullptr;
    if (desc.Usage & D3DUSAGE_RENDERTARGET)
        return ReadRenderTarget(desc) ? m_kPixels.data() : nullptr;
    D3DLOCKED_RECT locked{};
    if (FAILED(m_pkTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return nullptr;
    CopyLocked(locked, desc.Format, m_iWidth, m_iHeight, m_kPixels);
    m_pkTexture->UnlockRect(0);
    return m_kPixels.data();
}

// A render target cannot be locked: its pixels are copied by its device into a system-memory
// surface of the same size and format (kept for the next frame), which is then read.
bool GBitmapD3D9::ReadRenderTarget(const D3DSURFACE_DESC& desc)
{
    IDirect3DSurface9* level = nullptr;
    if (FAILED(m_pkTexture->GetSurfaceLevel(0, &level)) || !level)
        return false;
    bool read = false;
    IDirect3DDevice9* device = nullptr;
    if (SUCCEEDED(m_pkTexture->GetDevice(&device)) && device) {
        // Made once and reused until the texture changes. GetRenderTargetData needs a
        // system-memory target of matching size and format.
        if (!m_pkReadBack &&
            FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                       &m_pkReadBack, nullptr)))
            m_pkReadBack = nullptr;
        D3DLOCKED_RECT locked{};
        // The calls run in order and stop at the first failure, so the surface is unlocked below
        // only if it was locked.
        if (m_pkReadBack && SUCCEEDED(device->GetRenderTargetData(level, m_pkReadBack)) &&
            SUCCEEDED(m_pkReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            CopyLocked(locked, desc.Format, m_iWidth, m_iHeight, m_kPixels);
            m_pkReadBack->UnlockRect();
            read = true;
        }
        // GetDevice and GetSurfaceLevel each added a reference; both are given back whether or not
        // the read worked.
        device->Release();
    }
    level->Release();
    return read;
}

// ---- cursors --------------------------------------------------------------------------------------
GCursor::GCursor(GBitmap* bitmap, const GRect& source, GPoint hotSpot, uint32_t flags)
    : m_pkBitmap(bitmap), m_kSource(source), m_kHotSpot(hotSpot), m_uiFlags(flags)
{
    // The cursor shares the bitmap rather than copying it, and may have none.
    if (m_pkBitmap)
        m_pkBitmap->AddRef();
}

GCursor::GCursor(const GCursor& other)
    : GObject(other), m_pkBitmap(other.m_pkBitmap), m_kSource(other.m_kSource), m_kHotSpot(other.m_kHotSpot),
      m_uiFlags(other.m_uiFlags)
{
    // The copy points to the same bitmap, so it needs its own reference to match the release in
    // its destructor.
    if (m_pkBitmap)
        m_pkBitmap->AddRef();
}

GCursor::~GCursor()
{
    if (m_pkBitmap)
        m_pkBitmap->Release();
}
