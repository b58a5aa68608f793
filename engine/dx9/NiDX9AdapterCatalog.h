#pragma once
// What the machine offers Direct3D 9, read once per run: per adapter its display modes and,
// for the hardware and the reference device, the display formats it can use, the back-buffer
// formats each one can render to, the depth/stencil formats that match each back buffer and
// the multisample types of each combination. The records below belong to the catalog: each
// parent deletes its children.
//
// The display formats enumerated come from a process-wide list that the renderer library
// fills at start-up; its order decides every first match.

#include "engine/system/NiArray.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiList.h"
#include "engine/system/NiMemory.h"

#include <d3d9.h>

// The Direct3D 9 name of a format ("D3DFMT_D24S8"), "UNKNOWN" for others.
const char* NiDX9FormatName(D3DFORMAT eFormat);
// Bits per pixel; 0 for the block and video formats, -1 for unknown values.
int NiDX9FormatBits(D3DFORMAT eFormat);
// The header name of a Direct3D result ("D3DERR_INVALIDCALL"), "UNKNOWN!" for others.
const char* NiDX9ResultName(HRESULT hr);

class NiDX9ModeInfo : public NiMemObject
{
public:
    NiDX9ModeInfo(unsigned int uiWidth, unsigned int uiHeight, D3DFORMAT eFormat, unsigned int uiRate);

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    int GetBitsPerPixel() const { return m_iBitsPerPixel; }
    D3DFORMAT GetFormat() const { return m_eFormat; }
    const NiList<unsigned int>& GetRefreshRates() const { return m_kRates; }
    void AddRefreshRate(unsigned int uiRate) { m_kRates.AddTail(uiRate); }
    // 0 for 0; else the listed rate nearest to it, the earliest of equally near ones.
    unsigned int ClosestRefreshRate(unsigned int uiWanted) const;

private:
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    int m_iBitsPerPixel;
    D3DFORMAT m_eFormat;
    NiList<unsigned int> m_kRates;
};

// One display format of a device type, with its render targets and their depth/stencil
// support tables (18 entries: 0-8 windowed, 9-17 full screen, by depth/stencil index).
class NiDX9DisplayFormatRecord : public NiMemObject
{
public:
    static constexpr unsigned int DEPTH_FORMATS = 9;
    static constexpr unsigned int TABLE_ENTRIES = 2 * DEPTH_FORMATS;

    struct DepthEntry
    {
        unsigned char m_ucSupported;
        unsigned char m_ucQualityLevels;
        unsigned short m_usMultisampleMask;
    };
    static_assert(sizeof(DepthEntry) == 4, "a support entry is four bytes");

    NiDX9DisplayFormatRecord(IDirect3D9* pkD3D, unsigned int uiAdapter, D3DDEVTYPE eType, D3DFORMAT eFormat,
                             bool bFullScreen, bool bWindowed);
    ~NiDX9DisplayFormatRecord();
    NiDX9DisplayFormatRecord(const NiDX9DisplayFormatRecord&) = delete;
    NiDX9DisplayFormatRecord& operator=(const NiDX9DisplayFormatRecord&) = delete;

    D3DFORMAT GetFormat() const { return m_eFormat; }
    bool GetWindowed() const { return m_bWindowed; }
    bool GetFullScreen() const { return m_bFullScreen; }

    // The depth/stencil format nearest in depth and stencil bits, 0 when none matches.
    D3DFORMAT FindBestDepthStencil(D3DFORMAT eRenderTarget, int iDepthBits, int iStencilBits) const;
    D3DFORMAT FindBestDepthStencilForSelf(int iDepthBits, int iStencilBits) const
    {
        return FindBestDepthStencil(m_eFormat, iDepthBits, iStencilBits);
    }

    bool IsDepthStencilSupported(bool bWindowed, D3DFORMAT eRenderTarget, D3DFORMAT eDepthStencil) const;
    unsigned int GetNonMaskableQualityLevels(bool bWindowed, D3DFORMAT eRenderTarget, D3DFORMAT eDepthStencil) const;
    unsigned int GetHighestMultisampleType(bool bWindowed, D3DFORMAT eRenderTarget, D3DFORMAT eDepthStencil) const;
    bool IsMultisampleTypeSupported(bool bWindowed, unsigned int uiType, D3DFORMAT eRenderTarget,
                                    D3DFORMAT eDepthStencil) const;

    // The index of a depth/stencil format in the table (9 for none) and its bits.
    static unsigned int DepthStencilIndex(D3DFORMAT eFormat);
    static void DepthStencilBits(D3DFORMAT eFormat, int& iDepth, int& iStencil);

private:
    const DepthEntry* FindEntry(bool bWindowed, D3DFORMAT eRenderTarget, D3DFORMAT eDepthStencil) const;

    D3DFORMAT m_eFormat;
    bool m_bWindowed;
    bool m_bFullScreen;
    NiHashMap<unsigned int, DepthEntry*> m_kRenderTargets;
};

class NiDX9DeviceTypeInfo : public NiMemObject
{
public:
    NiDX9DeviceTypeInfo(IDirect3D9* pkD3D, unsigned int uiAdapter, D3DDEVTYPE eType, D3DFORMAT eDesktopFormat,
                        const NiList<D3DFORMAT>& kDisplayFormats);
    ~NiDX9DeviceTypeInfo();
    NiDX9DeviceTypeInfo(const NiDX9DeviceTypeInfo&) = delete;
    NiDX9DeviceTypeInfo& operator=(const NiDX9DeviceTypeInfo&) = delete;

    D3DDEVTYPE GetDeviceType() const { return m_eType; }
    const D3DCAPS9& GetCaps() const { return m_kCaps; }
    // A device type whose capabilities could not be read counts as absent.
    bool IsPresent() const { return m_kCaps.DeviceType != 0; }
    const NiList<NiDX9DisplayFormatRecord*>& GetDisplayFormats() const { return m_kFormats; }
    bool CanRenderWindowed() const { return m_bCanRenderWindowed; }
    NiDX9DisplayFormatRecord* FindDisplayFormat(D3DFORMAT eFormat) const;

    // The frame-buffer format code of the first display format of that many bits usable
    // windowed or full screen; 0 when none.
    unsigned int FindFrameBufferFormat(bool bWindowed, int iBits) const;
    D3DFORMAT FindDepthStencilFormat(D3DFORMAT eDisplayFormat, D3DFORMAT eRenderTarget, unsigned int uiBits,
                                     int iStencil) const;

private:
    D3DDEVTYPE m_eType;
    D3DCAPS9 m_kCaps;
    NiList<NiDX9DisplayFormatRecord*> m_kFormats;
    bool m_bCanRenderWindowed;
};

class NiDX9AdapterInfo : public NiMemObject
{
public:
    NiDX9AdapterInfo(IDirect3D9* pkD3D, unsigned int uiAdapter, const NiList<D3DFORMAT>& kDisplayFormats);
    ~NiDX9AdapterInfo();
    NiDX9AdapterInfo(const NiDX9AdapterInfo&) = delete;
    NiDX9AdapterInfo& operator=(const NiDX9AdapterInfo&) = delete;

    unsigned int GetAdapter() const { return m_uiAdapter; }
    const D3DADAPTER_IDENTIFIER9& GetIdentifier() const { return m_kIdentifier; }
    bool IsIdentifierValid() const { return m_bIdentifierValid; }
    unsigned int GetModeCount() const { return static_cast<unsigned int>(m_kModes.GetSize()); }
    const NiDX9ModeInfo* GetMode(unsigned int uiIndex) const { return m_kModes.GetAt(uiIndex); }
    const NiDX9DeviceTypeInfo* GetHAL() const { return m_pkHAL; }
    const NiDX9DeviceTypeInfo* GetREF() const { return m_pkREF; }

    // The last mode of that format and size; the rate becomes its closest listed rate.
    const NiDX9ModeInfo* FindMode(D3DFORMAT eFormat, unsigned int uiWidth, unsigned int uiHeight,
                                  unsigned int* puiRefreshRate) const;

private:
    unsigned int m_uiAdapter;
    D3DADAPTER_IDENTIFIER9 m_kIdentifier;
    bool m_bIdentifierValid;
    NiArray<NiDX9ModeInfo*> m_kModes;
    NiDX9DeviceTypeInfo* m_pkHAL;
    NiDX9DeviceTypeInfo* m_pkREF;
};

class NiDX9AdapterCatalog : public NiMemObject
{
public:
    NiDX9AdapterCatalog(IDirect3D9* pkD3D, const NiList<D3DFORMAT>& kDisplayFormats);
    ~NiDX9AdapterCatalog();
    NiDX9AdapterCatalog(const NiDX9AdapterCatalog&) = delete;
    NiDX9AdapterCatalog& operator=(const NiDX9AdapterCatalog&) = delete;

    unsigned int GetAdapterCount() const { return m_uiAdapterCount; }
    const NiDX9AdapterInfo* GetAdapter(unsigned int uiAdapter) const
    {
        return uiAdapter < m_kAdapters.GetSize() ? m_kAdapters.GetAt(uiAdapter) : nullptr;
    }

    // The process-wide list of display formats to enumerate; adding one twice does nothing.
    static void AddDisplayFormat(D3DFORMAT eFormat);
    static void RemoveAllDisplayFormats();
    static const NiList<D3DFORMAT>& GetDisplayFormats();

private:
    unsigned int m_uiAdapterCount;
    NiArray<NiDX9AdapterInfo*> m_kAdapters;
};
