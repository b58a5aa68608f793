// NiDX9Renderer: the renderer data of textures (made, listed, dropped and made again around a
// device reset), the locking of dynamic textures, additional depth/stencil buffers, surface
// copies and the read-back of a buffer region.

#include "engine/dx9/NiDX92DBufferData.h"
#include "engine/dx9/NiDX9DepthStencilBufferData.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiDynamicTexture.h"
#include "engine/system/NiRenderedCubeMap.h"
#include "engine/system/NiSourceCubeMap.h"

#include <algorithm>
#include <cstring>

namespace {

// The entry's data leaves the texture only when it is the data the texture holds.
template <class TKey, class TData> bool RemoveListedTexture(NiHashMap<TKey*, TData*>& kMap, TKey* pkTexture)
{
    TData* pkData = nullptr;
    if (!pkTexture || !kMap.GetAt(pkTexture, pkData))
        return false;
    // A texture may have received other data since it was listed; that data stays attached, while
    // the stale entry is still removed. Nothing is deleted here, only unlinked.
    if (pkTexture->GetRendererData() == pkData)
        pkTexture->SetRendererData(nullptr);
    kMap.Remove(pkTexture);
    return true;
}

// Appends to the vector without clearing it. The smart pointers keep the textures alive after the
// walk, when their map entries may already be gone.
template <class TKey, class TData>
void CollectListedTextures(NiHashMap<TKey*, TData*>& kMap, std::vector<NiTexturePtr>& kTextures)
{
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        TKey* pkTexture = nullptr;
        TData* pkData = nullptr;
        kMap.GetNext(kPos, pkTexture, pkData);
        if (pkTexture)
            kTextures.push_back(pkTexture);
    }
}

// A render-target texture's buffers let go of their surfaces.
void DropTextureBuffers(NiTexture* pkTexture)
{
    // The cube map test comes first because a cube map that also passes as a rendered texture
    // would otherwise lose a single buffer instead of all its faces.
    if (auto* pkCube = NiDynamicCast<NiRenderedCubeMap>(pkTexture)) {
        for (unsigned int i = 0; i < NiRenderedCubeMap::FACE_COUNT; ++i) {
            if (Ni2DBuffer* pkFace = pkCube->GetFaceBuffer(i))
                pkFace->SetRendererData(nullptr);
        }
    } else if (auto* pkRendered = NiDynamicCast<NiRenderedTexture>(pkTexture)) {
        if (Ni2DBuffer* pkBuffer = pkRendered->GetBuffer())
            pkBuffer->SetRendererData(nullptr);
    }
}

// Null covers three cases alike: no texture, no renderer data, and data of another kind. The
// static cast relies on texture data in this renderer deriving from NiDX9BaseTextureData.
NiDX9DynamicTextureData* DynamicDataOf(NiDynamicTexture* pkTexture)
{
    auto* pkData = pkTexture ? static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData()) : nullptr;
    return pkData ? pkData->GetAsDynamicTexture() : nullptr;
}

// The surface of a buffer's renderer data, with the text of what is missing.
IDirect3DSurface9* CopySurfaceOf(Ni2DBuffer* pkBuffer, const char*& pcMissing)
{
    // pcMissing is written only on failure, so callers set it to null first. When it is shared by
    // two calls, the text of the later failure replaces the earlier one.
    auto* pkData = pkBuffer ? NiDynamicCast<NiDX92DBufferData>(pkBuffer->GetRendererData()) : nullptr;
    if (!pkData) {
        pcMissing = "No RendererData found";
        return nullptr;
    }
    if (!pkData->GetSurface())
        pcMissing = "NULL Surface found";
    return pkData->GetSurface();
}

RECT CopyRect(const NiRect<unsigned int>& kRect)
{
    return RECT{static_cast<LONG>(kRect.m_left), static_cast<LONG>(kRect.m_top), static_cast<LONG>(kRect.m_right),
                static_cast<LONG>(kRect.m_bottom)};
}

} // namespace

// Makes the data on first use and does nothing for a texture that already has it. Success is
// judged by what the texture holds afterwards, not by the return value of Create.
bool NiDX9Renderer::CreateSourceTextureRendererData(NiSourceTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    // The lock is taken before the test, so two threads asking for the same texture cannot both
    // find it empty and create its data twice.
    NiRecursiveLockScope kScope(GetTextureLock());
    if (!pkTexture->GetRendererData())
        NiDX9SourceTextureData::Create(pkTexture, this);
    return pkTexture->GetRendererData() != nullptr;
}

bool NiDX9Renderer::CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap)
{
    if (!pkCubeMap)
        return false;
    // Test and creation share one lock here too, for the same reason as with source textures.
    NiRecursiveLockScope kScope(GetTextureLock());
    if (!pkCubeMap->GetRendererData())
        NiDX9SourceCubeMapData::Create(pkCubeMap, this);
    return pkCubeMap->GetRendererData() != nullptr;
}

// Unlike source textures, rendered ones are also entered in a map, which is how
// ReleaseDefaultPoolTextures finds them before a device reset.
bool NiDX9Renderer::CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    if (pkTexture->GetRendererData())
        return true;
    NiDX9RenderedTextureData* pkData = NiDX9RenderedTextureData::Create(pkTexture, this);
    if (!pkData)
        return false;
    // Listed only after creation succeeded, so a failed attempt leaves no entry without data
    // behind.
    m_kRenderedTextures.SetAt(pkTexture, pkData);
    return true;
}

bool NiDX9Renderer::CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap)
{
    if (!pkCubeMap)
        return false;
    if (pkCubeMap->GetRendererData())
        return true;
    NiDX9RenderedCubeMapData* pkData = NiDX9RenderedCubeMapData::Create(pkCubeMap, this);
    if (!pkData)
        return false;
    // Cube maps have a map of their own, so that they are removed and collected under their own
    // type.
    m_kRenderedCubeMaps.SetAt(pkCubeMap, pkData);
    return true;
}

bool NiDX9Renderer::CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    // Asks for dynamic data specifically: renderer data of another kind does not count as already
    // created.
    if (DynamicDataOf(pkTexture))
        return true;
    NiDX9DynamicTextureData* pkData = NiDX9DynamicTextureData::Create(pkTexture);
    if (!pkData)
        return false;
    m_kDynamicTextures.SetAt(pkTexture, pkData);
    return true;
}

// Unlinks the data without deleting it; false means that the texture was null or not listed. The
// two methods below do the same for their own maps.
bool NiDX9Renderer::RemoveRenderedTextureData(NiRenderedTexture* pkTexture)
{
    return RemoveListedTexture(m_kRenderedTextures, pkTexture);
}

bool NiDX9Renderer::RemoveRenderedCubeMapData(NiRenderedCubeMap* pkCubeMap)
{
    return RemoveListedTexture(m_kRenderedCubeMaps, pkCubeMap);
}

bool NiDX9Renderer::RemoveDynamicTextureData(NiDynamicTexture* pkTexture)
{
    return RemoveListedTexture(m_kDynamicTextures, pkTexture);
}

// Deletes the renderer data but leaves the texture object alone, so the data can be created again
// later. A null texture or one without data counts as purged.
bool NiDX9Renderer::PurgeTexture(NiTexture* pkTexture)
{
    if (!pkTexture)
        return true;
    auto* pkData = static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData());
    if (!pkData)
        return true;
    // The buffers refer to the surfaces through data of their own, so deleting the texture's data
    // would not release them. This must also run before the delete, as it asks pkData for its
    // kind.
    if (pkData->GetAsRenderedTexture())
        DropTextureBuffers(pkTexture);
    // Detached before the delete, so that nothing reaching the data through the texture during
    // destruction finds a half-destroyed object.
    pkTexture->SetRendererData(nullptr);
    delete pkData;
    return true;
}

// Render-target textures' buffers let go of their surfaces too, so that no device object of a
// purged texture stays referenced.
bool NiDX9Renderer::PurgeAllTextures()
{
    // Held for the whole walk, so the list cannot change between one texture and the next.
    // PurgeTexture does not delete the texture itself, which keeps GetListNext valid afterwards.
    NiRecursiveLockScope kScope(NiTexture::GetListLock());
    for (NiTexture* pkTexture = NiTexture::GetListHead(); pkTexture; pkTexture = pkTexture->GetListNext())
        PurgeTexture(pkTexture);
    return true;
}

// Gives write access to the top level and returns its first byte, with the row distance in iPitch.
// Every failure returns null with a pitch of 0, including a second lock before the first is
// undone.
void* NiDX9Renderer::LockDynamicTexture(NiDynamicTexture* pkTexture, int& iPitch)
{
    iPitch = 0;
    NiDX9DynamicTextureData* pkData = DynamicDataOf(pkTexture);
    if (!pkData || pkData->IsLocked())
        return nullptr;
    // With dynamic texture support the device texture is locked directly; otherwise a system
    // memory copy is locked and UnLockDynamicTexture uploads it. Both methods must make the same
    // choice, or the unlock would hit the wrong texture.
    IDirect3DTexture9* pkSurface =
        m_bDynamicTextures ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : pkData->GetSysMemTexture();
    if (!pkSurface)
        return nullptr;
    D3DLOCKED_RECT kLocked{};
    // Discard lets the driver hand out fresh memory instead of waiting for the GPU, so the old
    // contents are not preserved and the caller has to write the whole level. The flag is valid
    // only for dynamic textures.
    HRESULT hr = pkSurface->LockRect(0, &kLocked, nullptr, m_bDynamicTextures ? D3DLOCK_DISCARD : 0);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::LockDynamicTexture Failed> LockRect - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    pkData->SetLocked(true);
    // Rows may be padded, so callers must step by this pitch and not by width times pixel size.
    iPitch = kLocked.Pitch;
    return kLocked.pBits;
}

bool NiDX9Renderer::UnLockDynamicTexture(NiDynamicTexture* pkTexture)
{
    NiDX9DynamicTextureData* pkData = DynamicDataOf(pkTexture);
    if (!pkData || !pkData->IsLocked())
        return false;
    IDirect3DTexture9* pkSurface =
        m_bDynamicTextures ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : pkData->GetSysMemTexture();
    if (!pkSurface)
        return false;
    HRESULT hr = pkSurface->UnlockRect(0);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::UnLockDynamicTexture Failed> UnlockRect - %s", NiDX9ResultName(hr));
        // The texture stays marked as locked here, so the unlock can be tried again.
        return false;
    }
    // Cleared before the upload, because the system memory texture really is unlocked by now. If
    // UpdateTexture fails, the method returns false, yet the texture can be locked again.
    pkData->SetLocked(false);
    if (!m_bDynamicTextures) {
        // UpdateTexture copies from system memory to the device texture and needs the source
        // unlocked, hence the order. The lock without flags has marked the whole level as changed,
        // so all of it is copied.
        hr = m_pkDevice->UpdateTexture(pkSurface, pkData->GetD3DTexture());
        if (FAILED(hr)) {
            NiDebugTrace("NiDX9Renderer::UnLockDynamicTexture Failed> UpdateTexture - %s", NiDX9ResultName(hr));
            return false;
        }
    }
    return true;
}

// Wraps an existing Direct3D texture in an engine texture. If attaching the data fails, the smart
// pointer releases the new wrapper on return.
NiRefHandle<NiDX9Direct3DTexture> NiDX9Renderer::CreateTextureFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture)
{
    if (!pkD3DTexture)
        return nullptr;
    NiDX9Direct3DTexturePtr spTexture = NiDX9Direct3DTexture::Create(this);
    if (!spTexture || !NiDX9BaseTextureData::CreateDirect3DTextureData(spTexture, this, pkD3DTexture))
        return nullptr;
    return spTexture;
}

// Swaps the Direct3D texture behind an existing wrapper, so holders of the wrapper keep a valid
// pointer. Other texture types and a null replacement are refused before anything is changed.
bool NiDX9Renderer::RecreateTextureFromD3DTexture(NiTexture* pkTexture, IDirect3DBaseTexture9* pkD3DTexture)
{
    auto* pkWrapper = NiDynamicCast<NiDX9Direct3DTexture>(pkTexture);
    if (!pkWrapper || !pkD3DTexture)
        return false;
    NiTextureRendererData* pkOld = pkWrapper->GetRendererData();
    pkWrapper->SetRendererData(nullptr);
    delete pkOld;
    // The old data is already gone at this point, so a failure leaves the wrapper without renderer
    // data.
    return NiDX9BaseTextureData::CreateDirect3DTextureData(pkWrapper, this, pkD3DTexture) != nullptr;
}

// Frees rendered, cube map and dynamic textures before a device reset, which Direct3D 9 refuses
// while default pool resources exist. The textures are remembered for RecreateDefaultPoolTextures.
void NiDX9Renderer::ReleaseDefaultPoolTextures()
{
    // Entries from an earlier release may still be waiting; only those added now are purged. If 3
    // are waiting and 5 are added, the loop covers indices 3 to 7.
    const size_t stFirst = m_kTexturesToRecreate.size();
    // All three maps are collected before the first purge, so no map is being walked while data is
    // destroyed.
    CollectListedTextures(m_kRenderedTextures, m_kTexturesToRecreate);
    CollectListedTextures(m_kRenderedCubeMaps, m_kTexturesToRecreate);
    CollectListedTextures(m_kDynamicTextures, m_kTexturesToRecreate);
    for (size_t i = stFirst; i < m_kTexturesToRecreate.size(); ++i)
        PurgeTexture(m_kTexturesToRecreate[i]);
}

void NiDX9Renderer::RecreateDefaultPoolTextures()
{
    std::vector<NiTexturePtr> kTextures;
    // The swap empties the member before any creation starts. The local vector then holds the
    // references, and releases them when the method returns.
    kTextures.swap(m_kTexturesToRecreate);
    for (NiTexture* pkTexture : kTextures) {
        // Tested before the rendered texture, as in DropTextureBuffers, so that a cube map is not
        // rebuilt as a flat texture.
        if (auto* pkCube = NiDynamicCast<NiRenderedCubeMap>(pkTexture))
            CreateRenderedCubeMapRendererData(pkCube);
        else if (auto* pkRendered = NiDynamicCast<NiRenderedTexture>(pkTexture))
            CreateRenderedTextureRendererData(pkRendered);
        else if (auto* pkDynamic = NiDynamicCast<NiDynamicTexture>(pkTexture))
            CreateDynamicTextureRendererData(pkDynamic);
    }
}

bool NiDX9Renderer::CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelLayout* pkLayout)
{
    if (!pkBuffer || !pkLayout || !m_pkDevice)
        return false;
    return NiDX9AdditionalDepthStencilBufferData::Create(m_pkDevice, pkBuffer, pkLayout) != nullptr;
}

// Copies pixels one to one between buffers of equal pixel format. Without a source rectangle whole
// surfaces are used, and uiDestX and uiDestY are ignored.
bool NiDX9Renderer::FastCopy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
                             unsigned int uiDestX, unsigned int uiDestY)
{
    if (m_bDeviceLost || !m_pkDevice)
        return false;
    if (!pkSource || !pkDest || !pkSource->GetRendererData() || !pkDest->GetRendererData()) {
        NiDebugTrace("NiDX9Renderer::FastCopy> Failed - %s", "No RendererData found");
        return false;
    }
    const NiPixelLayout* pkFromLayout = pkSource->GetRendererData()->GetPixelLayout();
    const NiPixelLayout* pkToLayout = pkDest->GetRendererData()->GetPixelLayout();
    // Layouts are compared by value, so two separate layout objects describing the same format
    // match.
    if (!pkFromLayout || !pkToLayout || !(*pkFromLayout == *pkToLayout)) {
        NiDebugTrace("NiDX9Renderer::FastCopy> Failed - %s", "Pixel formats do not match");
        return false;
    }
    const char* pcMissing = nullptr;
    IDirect3DSurface9* pkFrom = CopySurfaceOf(pkSource, pcMissing);
    IDirect3DSurface9* pkTo = CopySurfaceOf(pkDest, pcMissing);
    if (!pkFrom || !pkTo) {
        NiDebugTrace("NiDX9Renderer::FastCopy> Failed - %s", "NULL Surface found");
        return false;
    }
    RECT kFrom{};
    RECT kTo{};
    if (pkSourceRect) {
        kFrom = CopyRect(*pkSourceRect);
        // The target takes its size from the source, so nothing is scaled: source (10, 20) to
        // (110, 70) placed at (5, 5) fills (5, 5) to (105, 55).
        kTo = RECT{static_cast<LONG>(uiDestX), static_cast<LONG>(uiDestY),
                   static_cast<LONG>(uiDestX + (pkSourceRect->m_right - pkSourceRect->m_left)),
                   static_cast<LONG>(uiDestY + (pkSourceRect->m_bottom - pkSourceRect->m_top))};
    }
    HRESULT hr = m_pkDevice->StretchRect(pkFrom, pkSourceRect ? &kFrom : nullptr, pkTo, pkSourceRect ? &kTo : nullptr,
                                         D3DTEXF_NONE);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::FastCopy> Failed StretchRect - %s", NiDX9ResultName(hr));
        return false;
    }
    return true;
}

// Unlike FastCopy it takes a rectangle for each side, so differing sizes scale the image. Formats
// are not compared here; an unsupported pair shows up as a StretchRect failure.
bool NiDX9Renderer::Copy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
                         const NiRect<unsigned int>* pkDestRect, unsigned int uiFilter)
{
    if (m_bDeviceLost || !m_pkDevice)
        return false;
    const char* pcMissing = nullptr;
    IDirect3DSurface9* pkFrom = CopySurfaceOf(pkSource, pcMissing);
    IDirect3DSurface9* pkTo = CopySurfaceOf(pkDest, pcMissing);
    if (!pkFrom || !pkTo) {
        NiDebugTrace("NiDX9Renderer::Copy> Failed - %s", pcMissing ? pcMissing : "NULL Surface found");
        return false;
    }
    const RECT kFrom =
        pkSourceRect ? CopyRect(*pkSourceRect)
                     : RECT{0, 0, static_cast<LONG>(pkSource->GetWidth()), static_cast<LONG>(pkSource->GetHeight())};
    const RECT kTo = pkDestRect
                         ? CopyRect(*pkDestRect)
                         : RECT{0, 0, static_cast<LONG>(pkDest->GetWidth()), static_cast<LONG>(pkDest->GetHeight())};
    // 1 selects point and 2 linear filtering; any other value passes no filter.
    const D3DTEXTUREFILTERTYPE eFilter = uiFilter == 1 ? D3DTEXF_POINT : uiFilter == 2 ? D3DTEXF_LINEAR : D3DTEXF_NONE;
    HRESULT hr = m_pkDevice->StretchRect(pkFrom, &kFrom, pkTo, &kTo, eFilter);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::Copy> Failed StretchRect - %s", NiDX9ResultName(hr));
        return false;
    }
    return true;
}

// Copies a region of the group's first buffer into new pixel data, using the default group if none
// is given. Unlike the clear rectangle, pkRect is in pixels with y pointing down.
NiPixelData* NiDX9Renderer::CaptureScreenRegion(const NiRect<unsigned int>* pkRect, NiRenderTargetGroup* pkGroup)
{
    if (m_bDeviceLost || !m_pkDevice)
        return nullptr;
    if (!pkGroup)
        pkGroup = m_spDefaultRenderTargetGroup;
    if (!pkGroup)
        return nullptr;
    auto* pkData = NiDynamicCast<NiDX92DBufferData>(pkGroup->GetBufferRendererData(0));
    const NiPixelLayout* pkLayout = pkGroup->GetPixelLayout(0);
    if (!pkData || !pkData->GetSurface() || !pkLayout)
        return nullptr;
    const unsigned int uiWidth = pkGroup->GetWidth(0);
    const unsigned int uiHeight = pkGroup->GetHeight(0);
    RECT kRegion{0, 0, static_cast<LONG>(uiWidth), static_cast<LONG>(uiHeight)};
    if (pkRect) {
        if (pkRect->m_left >= uiWidth || pkRect->m_top >= uiHeight)
            return nullptr;
        // An empty or inverted region would wrap its width and row count.
        if (pkRect->m_right <= pkRect->m_left || pkRect->m_bottom <= pkRect->m_top)
            return nullptr;
        // Right and bottom are clipped to the buffer: on a width of 800, columns 700 to 900 become
        // 700 to 800 and the result is 100 wide. The checks above ensure that at least one pixel
        // remains.
        kRegion = RECT{static_cast<LONG>(pkRect->m_left), static_cast<LONG>(pkRect->m_top),
                       static_cast<LONG>(std::min(pkRect->m_right, uiWidth)),
                       static_cast<LONG>(std::min(pkRect->m_bottom, uiHeight))};
    }
    const unsigned int uiRegionWidth = static_cast<unsigned int>(kRegion.right - kRegion.left);
    const unsigned int uiRows = static_cast<unsigned int>(kRegion.bottom - kRegion.top);

    IDirect3DSurface9* pkSurface = pkData->GetSurface();
    D3DSURFACE_DESC kDesc{};
    if (FAILED(pkSurface->GetDesc(&kDesc)))
        return nullptr;
    D3DLOCKED_RECT kLocked{};
    // The lock fails on a surface that cannot be read by the CPU, and the caller gets null. For a
    // partial region pBits already points at its top left pixel, so no offset is added later.
    if (FAILED(pkSurface->LockRect(&kLocked, pkRect ? &kRegion : nullptr, D3DLOCK_READONLY)))
        return nullptr;
    NiPixelData* pkPixels = NiPixelData::Create(uiRegionWidth, uiRows, *pkLayout);
    if (!pkPixels) {
        // The surface must not stay locked on this path, or later use of it would fail.
        pkSurface->UnlockRect();
        return nullptr;
    }
    // Destination rows are packed tightly while source rows are Pitch bytes apart, so the copy
    // goes row by row. At 4 bytes per pixel, 100 pixels copy 400 bytes, however large the pitch.
    const unsigned int uiRowBytes = pkLayout->GetBytesPerPixel() * uiRegionWidth;
    const auto* pucSource = static_cast<const unsigned char*>(kLocked.pBits);
    unsigned char* pucDest = pkPixels->GetPixels();
    for (unsigned int r = 0; r < uiRows; ++r) {
        std::memcpy(pucDest, pucSource, uiRowBytes);
        pucDest += uiRowBytes;
        pucSource += kLocked.Pitch;
    }
    pkSurface->UnlockRect();
    return pkPixels;
}
