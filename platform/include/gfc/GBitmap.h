#pragma once
// Bitmaps the kit draws: plain 32-bit ARGB bitmaps read from TGA files, bitmaps over Direct3D 9 textures,
// and cursors made from a bitmap.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

#include <d3d9.h>

#include <cstddef>
#include <vector>

inline constexpr uint32_t kGBitmapFormatArgb32 = 0x618888; // 8 bits each of A, R, G, B

class GBitmap : public GObject
{
public:
    GFC_DECLARE_TYPE(GBitmap)
    GBitmap() = default;
    GBitmap(const GBitmap& other) = default;

    // A cleared bitmap of this size (each side 0 to 16384); null when the size or format is refused or
    // the memory is not there.
    static GBitmap* Create(int width, int height, uint32_t format = kGBitmapFormatArgb32);
    // A bitmap from TGA bytes (the kit's reader); null for a truncated, oversized or malformed file.
    static GBitmap* CreateFromTga(const void* data, size_t size);
    static GBitmap* CreateFromFile(const char* path);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    GSize GetSize() const { return {m_iWidth, m_iHeight}; }
    uint32_t GetFormat() const { return kGBitmapFormatArgb32; }
    // Rows top first, 0xAARRGGBB; null for an empty bitmap. A texture bitmap reads its texture here.
    virtual const GColor* GetPixels();
    GColor* GetMutablePixels() { return m_kPixels.empty() ? nullptr : m_kPixels.data(); }
    GColor GetPixel(int x, int y);

protected:
    bool Allocate(int width, int height);
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<GColor> m_kPixels;
};

// A bitmap whose pixels are level 0 of a Direct3D 9 texture (A8R8G8B8 or X8R8G8B8), read when drawn;
// a render target's are copied out by its device each time they are read.
class GBitmapD3D9 : public GBitmap
{
public:
    GFC_DECLARE_TYPE(GBitmapD3D9)
    explicit GBitmapD3D9(IDirect3DTexture9* texture = nullptr);
    GBitmapD3D9(const GBitmapD3D9& other);
    ~GBitmapD3D9() override;

    void SetTexture(IDirect3DTexture9* texture);
    IDirect3DTexture9* GetTexture() const { return m_pkTexture; }
    const GColor* GetPixels() override;

private:
    bool ReadRenderTarget(const D3DSURFACE_DESC& desc);

    IDirect3DTexture9* m_pkTexture = nullptr;
    IDirect3DSurface9* m_pkReadBack = nullptr; // system-memory copy of a render target's pixels
};

// A mouse cursor: a rectangle of a bitmap with its hot spot.
class GCursor : public GObject
{
public:
    GFC_DECLARE_TYPE(GCursor)
    GCursor() = default;
    GCursor(GBitmap* bitmap, const GRect& source, GPoint hotSpot, uint32_t flags);
    GCursor(const GCursor& other);
    ~GCursor() override;

    GBitmap* GetBitmap() const { return m_pkBitmap; }
    const GRect& GetSource() const { return m_kSource; }
    GPoint GetHotSpot() const { return m_kHotSpot; }
    uint32_t GetFlags() const { return m_uiFlags; }

private:
    GBitmap* m_pkBitmap = nullptr;
    GRect m_kSource;
    GPoint m_kHotSpot;
    uint32_t m_uiFlags = 0;
};
