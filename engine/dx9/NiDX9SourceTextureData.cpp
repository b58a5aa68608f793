// Texture data made from images: the common base, source textures and source cube maps.

#include "engine/dx9/NiDX9TextureData.h"

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiErrorImage.h"
#include "engine/system/NiImageReaders.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiSourceCubeMap.h"

#include <d3dx9.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, while 96 & 95 is
// 64. Zero would pass that test too, so it is excluded first.
bool SourceIsPow2(unsigned int uiValue)
{
    return uiValue != 0 && (uiValue & (uiValue - 1)) == 0;
}

// Palettized formats hold palette indices rather than colours; the functions that take on a
// finished Direct3D texture refuse them.
bool SourceIsPaletteFormat(D3DFORMAT eFormat)
{
    return eFormat == D3DFMT_P8 || eFormat == D3DFMT_A8P8;
}

// An explicit MIP_YES wins, MIP_DEFAULT defers to the global setting in NiTexture, and whatever
// else is set means no mipmaps.
bool SourceWantsMipmaps(const NiTexture::FormatPrefs& kPrefs)
{
    return kPrefs.m_eMipMapped == NiTexture::FormatPrefs::MIP_YES ||
           (kPrefs.m_eMipMapped == NiTexture::FormatPrefs::MIP_DEFAULT && NiTexture::GetMipmapByDefault());
}

// The formats LoadDirect accepts from a file when the preferences ask for a bump map.
bool SourceIsBumpFormat(D3DFORMAT eFormat)
{
    switch (static_cast<unsigned int>(eFormat)) {
    case D3DFMT_V8U8:
    case D3DFMT_L6V5U5:
    case D3DFMT_X8L8V8U8:
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10:
    case D3DFMT_Q16W16V16U16:
    case D3DFMT_CxV8U8:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The base

NiDX9BaseTextureData::NiDX9BaseTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiTextureRendererData(pkTexture), m_pkRenderer(pkRenderer), m_pkD3DTexture(nullptr), m_uiWidth(0), m_uiHeight(0),
      m_uiLevels(0)
{
}

// Gives up the one reference this object holds. The render state is told to clear the texture
// before Release, while the pointer is still valid, because Release may destroy the texture.
NiDX9BaseTextureData::~NiDX9BaseTextureData()
{
    if (!m_pkD3DTexture)
        return;
    if (m_pkRenderer && m_pkRenderer->GetRenderState())
        m_pkRenderer->GetRenderState()->ClearTexture(m_pkD3DTexture);
    m_pkD3DTexture->Release();
    m_pkD3DTexture = nullptr;
}

// Publishes this object as the texture's renderer data. The creating functions call it last, so a
// half-built object is never reachable through the texture.
void NiDX9BaseTextureData::LinkToTexture()
{
    if (m_pkTexture)
        m_pkTexture->SetRendererData(this);
}

// Takes size and layout from level 0 of a 2D or cube texture. The members change only on success;
// kDesc is filled for the caller as well.
bool NiDX9BaseTextureData::ReadTopLevel(IDirect3DBaseTexture9* pkD3DTexture, D3DSURFACE_DESC& kDesc)
{
    HRESULT hr = E_FAIL;
    switch (pkD3DTexture->GetType()) {
    case D3DRTYPE_TEXTURE:
        hr = static_cast<IDirect3DTexture9*>(pkD3DTexture)->GetLevelDesc(0, &kDesc);
        break;
    case D3DRTYPE_CUBETEXTURE:
        hr = static_cast<IDirect3DCubeTexture9*>(pkD3DTexture)->GetLevelDesc(0, &kDesc);
        break;
    default:
        break;
    }
    // hr starts as E_FAIL, so a volume texture or other type ends here, and the format is looked
    // at only once GetLevelDesc has filled it.
    if (FAILED(hr) || SourceIsPaletteFormat(kDesc.Format))
        return false;
    m_uiWidth = kDesc.Width;
    m_uiHeight = kDesc.Height;
    NiDX9TextureFormats::InitPixelLayout(kDesc.Format, &m_kLayout);
    return true;
}

// Only describes the texture. m_pkD3DTexture stays null here, so the caller still owns its
// reference when this fails.
bool NiDX9BaseTextureData::InitFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture)
{
    if (!pkD3DTexture)
        return false;
    m_uiLevels = pkD3DTexture->GetLevelCount();
    D3DSURFACE_DESC kDesc{};
    return ReadTopLevel(pkD3DTexture, kDesc);
}

// Wraps a Direct3D texture made elsewhere. On success the new object takes over the caller's
// reference without an AddRef and releases it in its destructor; on a null result the caller still
// holds it.
NiDX9BaseTextureData* NiDX9BaseTextureData::CreateDirect3DTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer,
                                                                      IDirect3DBaseTexture9* pkD3DTexture)
{
    if (!pkTexture || !pkD3DTexture)
        return nullptr;
    auto* pkData = new NiDX9BaseTextureData(pkTexture, pkRenderer);
    if (!pkData->InitFromD3DTexture(pkD3DTexture)) {
        delete pkData;
        return nullptr;
    }
    // Stored only after the check above, since deleting pkData on failure must not release a
    // texture it never took over.
    pkData->m_pkD3DTexture = pkD3DTexture;
    if (auto* pkWrapper = NiDynamicCast<NiDX9Direct3DTexture>(pkTexture))
        pkWrapper->SetSize(pkData->m_uiWidth, pkData->m_uiHeight);
    pkData->LinkToTexture();
    return pkData;
}

// Deletes the renderer data of the textures in the global list, holding the list lock for the
// whole walk. The textures themselves stay, so the next link can still be read after the delete.
void NiDX9BaseTextureData::PurgeAllTextureData()
{
    NiRecursiveLockScope kScope(NiTexture::GetListLock());
    for (NiTexture* pkTexture = NiTexture::GetListHead(); pkTexture; pkTexture = pkTexture->GetListNext()) {
        NiTextureRendererData* pkData = pkTexture->GetRendererData();
        if (!pkData)
            continue;
        // Detached before the delete, so that the texture never points at freed data.
        pkTexture->SetRendererData(nullptr);
        delete pkData;
    }
}

// ---------------------------------------------------------------------------------------------
// Source textures

NiDX9SourceTextureData::NiDX9SourceTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiDX9BaseTextureData(pkTexture, pkRenderer), m_bErrorImage(false), m_bMipmap(false), m_uiSourceSize(0),
      m_uiPaletteRevision(0), m_uiSkipLevels(0), m_uiPixelRevision(0)
{
}

NiDX9SourceTextureData::~NiDX9SourceTextureData() = default;

// Pixels already held by the texture win over its file. Null means that the texture is not a
// NiSourceTexture, that it names no file, or that the file reader returned nothing.
NiPixelDataPtr NiDX9SourceTextureData::GetSourcePixels() const
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_pkTexture);
    if (!pkSource)
        return nullptr;
    if (NiPixelData* pkData = pkSource->GetSourcePixelData())
        return pkData;
    const char* pcFile = pkSource->GetFileName().c_str();
    if (!pcFile || !*pcFile)
        return nullptr;
    return NiImageReaders::GetInstance()->ReadImageFile(pcFile);
}

// Reads m_kLayout and m_bMipmap, so both must be settled before the call.
NiPixelDataPtr NiDX9SourceTextureData::Convert(NiPixelData* pkData) const
{
    if (!pkData)
        return nullptr;
    return NiImageReaders::GetInstance()->ConvertPixelData(pkData, m_kLayout, m_bMipmap);
}

// Switches this object over to the error image for iCode. Once m_bErrorImage is set, Update leaves
// the device texture alone even if the source pixels change later. Mipmaps are turned off and the
// layout is set first, because Convert works from both.
NiPixelDataPtr NiDX9SourceTextureData::UseErrorImage(int iCode)
{
    m_bErrorImage = true;
    m_bMipmap = false;
    if (const NiPixelLayout* pkDefault = m_pkRenderer->GetDefaultTextureFormat(NiDX9Renderer::TEXUSE_TEXTURE))
        m_kLayout = *pkDefault;
    NiPixelDataPtr spImage = GetErrorImage(m_pkTexture, iCode);
    // The image is shown in the texture's own layout, so that its bytes are what the device
    // texture holds.
    if (NiPixelDataPtr spConverted = Convert(spImage))
        return spConverted;
    return spImage;
}

// Tries a direct load through D3DX first, then pixels converted to a format from the renderer's
// table, then an error image. Problems with the source end in an error image; null is for
// unsuitable arguments, for having no image at all, or for a device that refuses the texture. Cube
// maps are handed to their own Create.
NiDX9BaseTextureData* NiDX9SourceTextureData::Create(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    if (!pkTexture || !pkRenderer)
        return nullptr;
    if (NiDynamicCast<NiSourceCubeMap>(pkTexture))
        return NiDX9SourceCubeMapData::Create(pkTexture, pkRenderer);
    auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture);
    if (!pkSource)
        return nullptr;

    // Owned here until the texture holds it: the conversions and the device can run out of memory on the way.
    std::unique_ptr<NiDX9SourceTextureData> spData(new NiDX9SourceTextureData(pkTexture, pkRenderer));
    NiDX9SourceTextureData* const pkData = spData.get();
    const NiTexture::FormatPrefs& kPrefs = pkTexture->GetFormatPreferences();
    const char* pcFile = pkSource->GetFileName().c_str();

    NiPixelDataPtr spPixels = pkSource->GetSourcePixelData();
    // The direct route is taken only when the texture holds no pixels, allows it and names a file.
    // A false result is not an error: the route below then reads the file through the image
    // readers.
    if (!spPixels && pkSource->GetLoadDirect() && pcFile && *pcFile && pkData->LoadDirect(pcFile, pkRenderer, kPrefs)) {
        pkData->LinkToTexture();
        return spData.release();
    }
    if (!spPixels)
        spPixels = pkData->GetSourcePixels();

    NiPixelDataPtr spConverted;
    if (!spPixels) {
        NiDebugTraceAlt("Failed to find texture %s\n", pcFile ? pcFile : "");
        spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_FILE_NOT_FOUND);
    } else {
        NiPixelLayout* const* ppkTable = pkRenderer->GetTextureFormatTable(NiDX9Renderer::TEXUSE_TEXTURE);
        const unsigned int uiWidth = spPixels->GetWidth(0);
        const unsigned int uiHeight = spPixels->GetHeight(0);
        const bool bPow2 = SourceIsPow2(uiWidth) && SourceIsPow2(uiHeight);
        const unsigned int uiFlags = pkRenderer->GetFlags();
        // Still null after the branches below when no layout in the table suits, which leads to an
        // error image.
        const NiPixelLayout* pkChosen = nullptr;
        bool bAllowMipmaps = true;
        // Three levels of device support: sizes that are powers of two, or full support for
        // others, take the plain choice; conditional support restricts format and mipmaps; no
        // support gives an error image. A 100x64 image falls under the last two cases unless the
        // device has full support.
        if (bPow2 || (uiFlags & NiDX9Renderer::CAPS_NONPOW2_TEXT)) {
            pkChosen = NiDX9TextureFormats::SelectForPixelData(spPixels->GetPixelLayout(), kPrefs, ppkTable);
        } else if (uiFlags & NiDX9Renderer::CAPS_NONPOW2_CONDITIONAL_TEXT) {
            // Such a texture may have neither mipmaps nor a compressed format.
            NiTexture::FormatPrefs kUncompressed = kPrefs;
            if (kUncompressed.m_ePixelLayout == NiTexture::FormatPrefs::COMPRESSED)
                kUncompressed.m_ePixelLayout = NiTexture::FormatPrefs::TRUE_COLOR_32;
            pkChosen = NiDX9TextureFormats::SelectForPixelData(spPixels->GetPixelLayout(), kUncompressed, ppkTable);
            // Changing the preference does not by itself rule out a compressed result, so one that
            // comes back is dropped and handled as having no usable format.
            if (pkChosen && pkChosen->IsCompressed())
                pkChosen = nullptr;
            bAllowMipmaps = false;
        } else {
            spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_NON_POWER_OF_TWO);
        }
        // The branch for unsupported sizes has already made its image. Without this test its null
        // pkChosen would replace that image with the one for a missing format.
        if (!pkData->m_bErrorImage) {
            if (!pkChosen) {
                spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_NO_USABLE_FORMAT);
            } else {
                // Layout and mipmap choice must be in place before Convert is called below.
                pkData->m_kLayout = *pkChosen;
                pkData->m_bMipmap = bAllowMipmaps && SourceWantsMipmaps(kPrefs);
                // Kept so that Update can tell changed pixels from those uploaded here.
                pkData->m_uiPixelRevision = spPixels->GetRevisionID();
                spConverted = pkData->Convert(spPixels);
                if (!spConverted)
                    spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_NO_USABLE_FORMAT);
            }
        }
    }
    if (!spConverted) {
        NiDebugTraceAlt("NiDX9SourceTextureData::Create> No image for texture %s\n", pcFile ? pcFile : "");
        return nullptr;
    }

    // The size of the full image; CreateSurf lowers it when top mipmap levels are skipped.
    pkData->m_uiWidth = spConverted->GetWidth(0);
    pkData->m_uiHeight = spConverted->GetHeight(0);
    // CreateSurf also sets m_uiSkipLevels, which the copy after it depends on. On failure spData
    // deletes the object, which was not yet linked to the texture.
    if (!pkData->m_pkD3DTexture && !pkData->CreateSurf(spConverted)) {
        return nullptr;
    }
    pkData->CopyDataToSurface(spConverted);
    // Recorded together with the upload, so that the first Update does not take an unchanged
    // palette for a new one and convert again. An error image has nothing to do with the source's
    // palette.
    if (spPixels && !pkData->m_bErrorImage && spPixels->GetPalette()) {
        pkData->m_spPalette = spPixels->GetPalette();
        pkData->m_uiPaletteRevision = pkData->m_spPalette->GetRevisionID();
    }
    pkData->m_uiSourceSize = spConverted->GetFaceSizeInBytes() * spConverted->GetNumFaces();
    pkData->LinkToTexture();
    return spData.release();
}

// Creates an empty 2D texture in m_kLayout, sized for pkData less the skipped top levels. It
// writes no pixels; CopyDataToSurface does that afterwards. m_kLayout must already be the layout
// of pkData.
bool NiDX9SourceTextureData::CreateSurf(NiPixelData* pkData)
{
    IDirect3DDevice9* pkDevice = m_pkRenderer ? m_pkRenderer->GetD3DDevice() : nullptr;
    if (!pkData || !pkDevice)
        return false;
    const D3DFORMAT eFormat = NiDX9TextureFormats::GetD3DFormat(&m_kLayout);
    unsigned int uiWidth = pkData->GetWidth(0);
    unsigned int uiHeight = pkData->GetHeight(0);
    // Mipmaps need either power-of-two sides or full support for other sizes. With conditional
    // support alone, a 100x60 image gets a single level even if pkData has more.
    const bool bFullChain = (SourceIsPow2(uiWidth) && SourceIsPow2(uiHeight)) ||
                            (m_pkRenderer->GetFlags() & NiDX9Renderer::CAPS_NONPOW2_TEXT);
    // At least 1, because the next line subtracts one from this unsigned value and zero would wrap
    // around.
    const unsigned int uiLevels = bFullChain ? std::max(pkData->GetNumMipmapLevels(), 1u) : 1u;
    // Capped so that the smallest level always remains: with 3 levels at most 2 are skipped, and
    // with 1 level none.
    m_uiSkipLevels = std::min(NiDX9Renderer::GetMipmapSkipLevelStatic(), uiLevels - 1);
    // Halves the size once per skipped level, rounding up so that a side never reaches zero: 256
    // becomes 64 after two skips, and 1 stays 1.
    for (unsigned int i = 0; i < m_uiSkipLevels; ++i) {
        uiWidth = (uiWidth + 1) / 2;
        uiHeight = (uiHeight + 1) / 2;
    }
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    IDirect3DTexture9* pkTexture = nullptr;
    // The level count passed is at least 1; zero would ask Direct3D for a full chain. The managed
    // pool lets the surfaces be locked for the copy and keeps the contents across a device reset.
    HRESULT hr = pkDevice->CreateTexture(uiWidth, uiHeight, uiLevels - m_uiSkipLevels, 0, eFormat, D3DPOOL_MANAGED,
                                         &pkTexture, nullptr);
    if (FAILED(hr) || !pkTexture) {
        NiDebugTraceAlt("NiDX9SourceTextureData::CreateSurf> Failed CreateImageSurface - %s\n", NiDX9ResultName(hr));
        m_pkD3DTexture = nullptr;
        return false;
    }
    m_pkD3DTexture = pkTexture;
    m_uiLevels = pkTexture->GetLevelCount();
    return true;
}

// Copies one level of one face into a surface that has to be lockable. Rows and bytes per row are
// limited by both sides, so differing sizes give a partial copy. Errors are traced and leave the
// surface as it was.
void NiDX9SourceTextureData::CopyDataToSurface(NiPixelData* pkData, unsigned int uiLevel, IDirect3DSurface9* pkSurface,
                                               unsigned int uiFace)
{
    if (!pkData || !pkSurface)
        return;
    D3DSURFACE_DESC kDesc{};
    HRESULT hr = pkSurface->GetDesc(&kDesc);
    if (FAILED(hr)) {
        NiDebugTraceAlt("NiDX9SourceTextureData::CopyDataToSurface> Failed GetDesc - %s", NiDX9ResultName(hr));
        return;
    }
    // Fetched before the lock, so that this early return has nothing to unlock.
    const unsigned char* pucSource = pkData->GetPixels(uiLevel, uiFace);
    if (!pucSource)
        return;
    D3DLOCKED_RECT kLocked{};
    hr = pkSurface->LockRect(&kLocked, nullptr, 0);
    if (FAILED(hr)) {
        NiDebugTraceAlt("NiDX9SourceTextureData::CopyDataToSurface> Failed LockRect - %s", NiDX9ResultName(hr));
        return;
    }
    const NiPixelLayout& kLayout = pkData->GetPixelLayout();
    const unsigned int uiLevelWidth = pkData->GetWidth(uiLevel);
    unsigned int uiRows = std::min(pkData->GetHeight(uiLevel), kDesc.Height);
    unsigned int uiSourceRowBytes = uiLevelWidth * kLayout.GetBytesPerPixel();
    if (kLayout.IsCompressed()) {
        // Compressed levels are rows of 4x4 blocks; the locked pitch is that of a block row.
        uiRows = (uiRows + 3) / 4;
        // A DXT1 block takes 8 bytes and the other compressed formats 16. A DXT1 level 10 pixels
        // wide has (10 + 3) / 4 = 3 blocks per row, so 24 bytes; if it is 10 high it has 3 block
        // rows.
        const unsigned int uiBlockBytes = kLayout.GetFormat() == NiPixelLayout::FORMAT_DXT1 ? 8u : 16u;
        uiSourceRowBytes = ((uiLevelWidth + 3) / 4) * uiBlockBytes;
    }
    // Pitch is signed. A negative one becomes 0 here, which makes the copy below write nothing.
    const unsigned int uiPitch = kLocked.Pitch > 0 ? static_cast<unsigned int>(kLocked.Pitch) : 0u;
    // Never read past the level's own bytes.
    const unsigned int uiLevelBytes = pkData->GetSizeInBytes(uiLevel);
    // The test avoids a division by zero. A level of 4096 bytes with 256 bytes per row allows at
    // most 16 rows, whatever its height says.
    if (uiSourceRowBytes != 0)
        uiRows = std::min(uiRows, uiLevelBytes / uiSourceRowBytes);
    auto* pucDest = static_cast<unsigned char*>(kLocked.pBits);
    // Equal strides allow one block copy. Otherwise each row is copied alone, as the driver may
    // pad rows: with 12 source bytes and a pitch of 16, 12 bytes are copied while the pointers
    // advance by 12 and 16.
    if (uiSourceRowBytes == uiPitch) {
        std::memcpy(pucDest, pucSource, static_cast<size_t>(uiRows) * uiPitch);
    } else {
        const unsigned int uiCopy = std::min(uiSourceRowBytes, uiPitch);
        for (unsigned int i = 0; i < uiRows; ++i) {
            std::memcpy(pucDest, pucSource, uiCopy);
            pucSource += uiSourceRowBytes;
            pucDest += uiPitch;
        }
    }
    pkSurface->UnlockRect();
}

// Fills the levels of a 2D texture from pkData, offset by m_uiSkipLevels. With 9 data levels and 2
// skipped, data levels 2 to 8 go to texture levels 0 to 6.
void NiDX9SourceTextureData::CopyDataToSurface(NiPixelData* pkData)
{
    // LoadDirect can leave a cube or volume texture in m_pkD3DTexture, for which the cast below
    // would be wrong.
    if (!pkData || !m_pkD3DTexture || m_pkD3DTexture->GetType() != D3DRTYPE_TEXTURE)
        return;
    auto* pkTexture = static_cast<IDirect3DTexture9*>(m_pkD3DTexture);
    const unsigned int uiDataLevels = pkData->GetNumMipmapLevels();
    const unsigned int uiTextureLevels = pkTexture->GetLevelCount();
    for (unsigned int i = 0; i + m_uiSkipLevels < uiDataLevels && i < uiTextureLevels; ++i) {
        IDirect3DSurface9* pkSurface = nullptr;
        HRESULT hr = pkTexture->GetSurfaceLevel(i, &pkSurface);
        if (FAILED(hr) || !pkSurface) {
            NiDebugTraceAlt("NiDX9SourceTextureData::CopyDataToSurface> Failed GetSurfaceLevel (%d)- %s", i,
                            NiDX9ResultName(hr));
            // A level that cannot be reached is left unwritten, and the remaining ones are still
            // tried.
            continue;
        }
        CopyDataToSurface(pkData, i + m_uiSkipLevels, pkSurface, 0);
        // GetSurfaceLevel added a reference to the surface; keeping it would hold the texture's
        // memory.
        pkSurface->Release();
    }
}

// Records the palette and its revision, and returns whether pixels converted with the earlier
// state are out of date. The same palette going from revision 5 to 6 counts as changed, and so
// does another palette whose revision happens to be equal. Null returns false and keeps the
// recorded palette.
bool NiDX9SourceTextureData::SetPalette(NiPalette* pkPalette)
{
    if (!pkPalette)
        return false;
    const unsigned int uiRevision = pkPalette->GetRevisionID();
    const unsigned int uiPrevious = m_uiPaletteRevision;
    m_uiPaletteRevision = uiRevision;
    if (pkPalette == m_spPalette)
        return uiRevision != uiPrevious;
    m_spPalette = pkPalette;
    return true;
}

// Uploads the source pixels again if they or their palette changed since the last upload. The
// device texture is reused, not recreated, so the copy is bounded by its existing size and levels.
// Textures without pixels in memory, such as those loaded directly, are left alone.
void NiDX9SourceTextureData::Update()
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_pkTexture);
    NiPixelData* pkPixels = pkSource ? pkSource->GetSourcePixelData() : nullptr;
    if (m_bErrorImage || !pkPixels)
        return;
    // Called before the comparison below rather than inside it, so that the palette is recorded
    // even when the pixel revision alone would force the upload.
    const bool bPaletteChanged = SetPalette(pkPixels->GetPalette());
    if (pkPixels->GetRevisionID() == m_uiPixelRevision && !bPaletteChanged)
        return;
    NiPixelDataPtr spConverted = Convert(pkPixels);
    if (!spConverted)
        return;
    // Advanced only after a successful conversion, so that changed pixels are tried again on the
    // next call if converting fails.
    m_uiPixelRevision = pkPixels->GetRevisionID();
    CopyDataToSurface(spConverted);
}

// Lets D3DX build the device texture straight from the file's bytes, without the renderer's format
// tables. False leaves m_pkD3DTexture null, so that Create can go on with the pixel route.
bool NiDX9SourceTextureData::LoadDirect(const char* pcFileName, NiDX9Renderer* pkRenderer,
                                        const NiTexture::FormatPrefs& kPrefs)
{
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    if (!pkDevice || !pcFileName)
        return false;
    char acPath[MAX_PATH];
    std::strncpy(acPath, pcFileName, sizeof(acPath) - 1);
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set here.
    acPath[sizeof(acPath) - 1] = '\0';
    NiNormalizePath(acPath);
    NiPathName kPath;
    if (!kPath.Split(acPath))
        return false;
    const char* pcExtension = kPath.GetExtension();
    // Other extensions are left to the image readers; the comparison ignores case.
    if (strcasecmp(pcExtension, ".bmp") != 0 && strcasecmp(pcExtension, ".tga") != 0 &&
        strcasecmp(pcExtension, ".dds") != 0)
        return false;

    NiByteStream* pkFile = NiOpenDiskFile(acPath, 0, 32768);
    if (!pkFile)
        return false;
    const unsigned int uiSize = pkFile->IsGood() ? pkFile->GetSize() : 0;
    // An empty file still asks for one byte, so that the scratch buffer is never requested with
    // size zero; bRead then rejects the file.
    NiImageScratch kBytes(uiSize ? uiSize : 1);
    const bool bRead = uiSize != 0 && kBytes.Get() && pkFile->Read(kBytes.Get(), uiSize) == uiSize;
    // The bytes are in memory by now, or the read failed; either way the file is closed before the
    // result is checked.
    delete pkFile;
    if (!bRead)
        return false;

    D3DXIMAGE_INFO kInfo{};
    // The header is read first because its resource type selects the creating function, and
    // because an unsuitable bump format can be turned down before a device texture is made.
    if (FAILED(D3DXGetImageInfoFromFileInMemory(kBytes.Get(), uiSize, &kInfo)))
        return false;
    if (kPrefs.m_ePixelLayout == NiTexture::FormatPrefs::BUMPMAP && !SourceIsBumpFormat(kInfo.Format))
        return false;
    IDirect3DBaseTexture9* pkTexture = nullptr;
    HRESULT hr = E_FAIL;
    switch (kInfo.ResourceType) {
    case D3DRTYPE_TEXTURE: {
        IDirect3DTexture9* pkMade = nullptr;
        hr = D3DXCreateTextureFromFileInMemory(pkDevice, kBytes.Get(), uiSize, &pkMade);
        pkTexture = pkMade;
        break;
    }
    case D3DRTYPE_CUBETEXTURE: {
        IDirect3DCubeTexture9* pkMade = nullptr;
        hr = D3DXCreateCubeTextureFromFileInMemory(pkDevice, kBytes.Get(), uiSize, &pkMade);
        pkTexture = pkMade;
        break;
    }
    case D3DRTYPE_VOLUMETEXTURE: {
        IDirect3DVolumeTexture9* pkMade = nullptr;
        hr = D3DXCreateVolumeTextureFromFileInMemory(pkDevice, kBytes.Get(), uiSize, &pkMade);
        pkTexture = pkMade;
        break;
    }
    default:
        return false;
    }
    if (FAILED(hr) || !pkTexture)
        return false;
    if (!InitFromD3DTexture(pkTexture)) {
        // InitFromD3DTexture stores the pointer only when it succeeds, so on failure this is the
        // only release and the destructor does not repeat it.
        pkTexture->Release();
        return false;
    }
    return true;
}

// Describes a finished 2D, cube or volume texture and, on success, takes over the caller's
// reference. On failure some members may already have changed, but m_pkD3DTexture is not among
// them. Unlike the base version it also adds up the memory of the levels.
bool NiDX9SourceTextureData::InitFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture)
{
    if (!pkD3DTexture)
        return false;
    m_uiLevels = pkD3DTexture->GetLevelCount();
    m_bMipmap = m_uiLevels != 1;
    m_uiSourceSize = 0;
    // Summed in 64 bits: a 16384x16384 level at 32 bits has 8,589,934,592 bits before the division
    // by 8, more than 32 bits can hold. A 64x64 level at 32 bits counts 16384 bytes.
    unsigned long long ullBytes = 0;
    const D3DRESOURCETYPE eType = pkD3DTexture->GetType();
    if (eType == D3DRTYPE_TEXTURE || eType == D3DRTYPE_CUBETEXTURE) {
        for (unsigned int i = 0; i < m_uiLevels; ++i) {
            D3DSURFACE_DESC kDesc{};
            HRESULT hr = eType == D3DRTYPE_TEXTURE
                             ? static_cast<IDirect3DTexture9*>(pkD3DTexture)->GetLevelDesc(i, &kDesc)
                             : static_cast<IDirect3DCubeTexture9*>(pkD3DTexture)->GetLevelDesc(i, &kDesc);
            if (FAILED(hr))
                return false;
            // Level 0 alone supplies size and layout; the smaller levels only add to the byte
            // count.
            if (i == 0 && !ReadTopLevel(pkD3DTexture, kDesc))
                return false;
            ullBytes += static_cast<unsigned long long>(NiDX9Renderer::LookupFormatBits(kDesc.Format)) * kDesc.Width *
                        kDesc.Height / 8;
        }
        // The loop measured one face, and a cube has six of the same size.
        if (eType == D3DRTYPE_CUBETEXTURE)
            ullBytes *= 6;
    } else if (eType == D3DRTYPE_VOLUMETEXTURE) {
        // Volume levels have a description type of their own, which ReadTopLevel does not handle,
        // so its palette check and layout setup are repeated here with the depth added to the byte
        // count.
        auto* pkVolume = static_cast<IDirect3DVolumeTexture9*>(pkD3DTexture);
        for (unsigned int i = 0; i < m_uiLevels; ++i) {
            D3DVOLUME_DESC kDesc{};
            if (FAILED(pkVolume->GetLevelDesc(i, &kDesc)))
                return false;
            if (i == 0) {
                if (SourceIsPaletteFormat(kDesc.Format))
                    return false;
                m_uiWidth = kDesc.Width;
                m_uiHeight = kDesc.Height;
                NiDX9TextureFormats::InitPixelLayout(kDesc.Format, &m_kLayout);
            }
            ullBytes += static_cast<unsigned long long>(NiDX9Renderer::LookupFormatBits(kDesc.Format)) * kDesc.Width *
                        kDesc.Height * kDesc.Depth / 8;
        }
    } else {
        return false;
    }
    // Clamped instead of cut off, so that a huge texture does not report a small size.
    m_uiSourceSize = static_cast<unsigned int>(std::min<unsigned long long>(ullBytes, 0xFFFFFFFFu));
    m_pkD3DTexture = pkD3DTexture;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Source cube maps

NiDX9SourceCubeMapData::NiDX9SourceCubeMapData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiDX9SourceTextureData(pkTexture, pkRenderer), m_uiCubeRevision(0)
{
}

// Like the 2D Create, but without a direct load, and limited to six square faces with power-of-two
// sides. Unsuitable sources get an error image; null is returned for unsuitable arguments, when no
// cube format exists, when no six-face image could be made, or when the device refuses the
// texture.
NiDX9BaseTextureData* NiDX9SourceCubeMapData::Create(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    auto* pkCube = NiDynamicCast<NiSourceCubeMap>(pkTexture);
    if (!pkCube || !pkRenderer)
        return nullptr;
    NiPixelLayout* const* ppkTable = pkRenderer->GetTextureFormatTable(NiDX9Renderer::TEXUSE_CUBE);
    // Empty slots of the table are null, so a table of nothing but nulls means that cube maps
    // cannot be made.
    if (std::none_of(ppkTable, ppkTable + NiDX9Renderer::TEXTURE_SLOTS, [](NiPixelLayout* p) { return p; })) {
        NiDebugTraceAlt("NiDX9SourceCubeMapData::Create> No Cube Map texture formats supported\n");
        return nullptr;
    }

    auto* pkData = new NiDX9SourceCubeMapData(pkTexture, pkRenderer);
    const NiTexture::FormatPrefs& kPrefs = pkTexture->GetFormatPreferences();
    NiPixelDataPtr spPixels = pkData->GetSourcePixels();
    NiPixelDataPtr spConverted;
    if (!spPixels || spPixels->GetNumFaces() != NiSourceCubeMap::FACE_COUNT) {
        spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_CUBE_WITHOUT_SOURCE);
    } else if (spPixels->GetWidth(0) != spPixels->GetHeight(0) || !SourceIsPow2(spPixels->GetWidth(0))) {
        spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_CUBE_FACE_NOT_SQUARE);
    } else {
        const NiPixelLayout* pkChosen =
            NiDX9TextureFormats::SelectForPixelData(spPixels->GetPixelLayout(), kPrefs, ppkTable);
        // A palettized layout is refused for cube maps even when the table offers one.
        if (!pkChosen || pkChosen->IsPalettized()) {
            spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE);
        } else {
            pkData->m_kLayout = *pkChosen;
            // Mipmaps need both the texture's preference and the renderer's cube map setting.
            pkData->m_bMipmap = SourceWantsMipmaps(kPrefs) && pkRenderer->GetMipmapCubeMaps();
            pkData->m_uiPixelRevision = spPixels->GetRevisionID();
            spConverted = pkData->Convert(spPixels);
            if (!spConverted)
                spConverted = pkData->UseErrorImage(NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE);
        }
    }
    // Applies to error images as well: the copy below walks six faces, so an image with fewer
    // cannot be used.
    if (!spConverted || spConverted->GetNumFaces() != NiSourceCubeMap::FACE_COUNT) {
        NiDebugTraceAlt("NiDX9SourceCubeMapData::Create> No six-face image for the cube map\n");
        delete pkData;
        return nullptr;
    }
    // Update compares against m_uiCubeRevision. After an error image both revisions are still
    // zero.
    pkData->m_uiCubeRevision = pkData->m_uiPixelRevision;
    pkData->m_uiWidth = spConverted->GetWidth(0);
    pkData->m_uiHeight = spConverted->GetWidth(0);
    // Width, levels and layout have to be set before CreateCubeMap, which takes its arguments from
    // these members.
    pkData->m_uiLevels = pkRenderer->GetMipmapCubeMaps() ? spConverted->GetNumMipmapLevels() : 1;
    if (!pkData->CreateCubeMap()) {
        delete pkData;
        return nullptr;
    }
    pkData->CopyAllFaces(spConverted);
    // The result is ignored because the pixels were uploaded just above; the call only records the
    // state for the next Update.
    if (spPixels && !pkData->m_bErrorImage)
        pkData->SetPalette(spPixels->GetPalette());
    pkData->m_uiSourceSize = spConverted->GetFaceSizeInBytes() * spConverted->GetNumFaces();
    pkData->LinkToTexture();
    return pkData;
}

// Makes the empty cube texture from m_uiWidth, m_uiLevels and m_kLayout. It relies on a renderer
// that is not null, which Create has checked. On failure m_pkD3DTexture stays null.
bool NiDX9SourceCubeMapData::CreateCubeMap()
{
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    if (!pkDevice)
        return false;
    IDirect3DCubeTexture9* pkCube = nullptr;
    HRESULT hr = pkDevice->CreateCubeTexture(m_uiWidth, m_uiLevels, 0, NiDX9TextureFormats::GetD3DFormat(&m_kLayout),
                                             D3DPOOL_MANAGED, &pkCube, nullptr);
    if (FAILED(hr) || !pkCube) {
        NiDebugTraceAlt("NiDX9SourceCubeMapData::CreateCubeMap> Failed CreateCubeTexture - %s\n", NiDX9ResultName(hr));
        return false;
    }
    m_pkD3DTexture = pkCube;
    return true;
}

// Copies the levels of one face. The skip level of 2D textures is not applied, so data level i
// goes to texture level i. uiFace serves as both the Direct3D face number and the face index in
// pkData, so the two orders must agree.
void NiDX9SourceCubeMapData::CopyDataToSurface(NiPixelData* pkData, unsigned int uiFace)
{
    auto* pkCube = static_cast<IDirect3DCubeTexture9*>(m_pkD3DTexture);
    if (!pkData || !pkCube)
        return;
    // The conversion may yield fewer levels than the texture has, or more; only those present in
    // both are copied.
    const unsigned int uiLevels = std::min(m_uiLevels, pkData->GetNumMipmapLevels());
    for (unsigned int i = 0; i < uiLevels; ++i) {
        IDirect3DSurface9* pkSurface = nullptr;
        HRESULT hr = pkCube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(uiFace), i, &pkSurface);
        if (FAILED(hr) || !pkSurface) {
            NiDebugTraceAlt("NiDX9SourceCubeMapData::CopyDataToSurface> Failed GetSurfaceLevel (%d)- %s", i,
                            NiDX9ResultName(hr));
            continue;
        }
        // Qualified because the two-argument function of this class hides the base overload that
        // copies a single surface.
        NiDX9SourceTextureData::CopyDataToSurface(pkData, i, pkSurface, uiFace);
        pkSurface->Release();
    }
}

void NiDX9SourceCubeMapData::CopyAllFaces(NiPixelData* pkData)
{
    for (unsigned int uiFace = 0; uiFace < NiSourceCubeMap::FACE_COUNT; ++uiFace)
        CopyDataToSurface(pkData, uiFace);
}

// The cube version of the base Update: it tracks m_uiCubeRevision and uploads the six faces again
// into the existing texture.
void NiDX9SourceCubeMapData::Update()
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_pkTexture);
    NiPixelData* pkPixels = pkSource ? pkSource->GetSourcePixelData() : nullptr;
    if (m_bErrorImage || !pkPixels)
        return;
    const bool bPaletteChanged = SetPalette(pkPixels->GetPalette());
    if (pkPixels->GetRevisionID() == m_uiCubeRevision && !bPaletteChanged)
        return;
    NiPixelDataPtr spConverted = Convert(pkPixels);
    // Leaving before the revisions advance means that changed pixels are tried again on the next
    // call.
    if (!spConverted || spConverted->GetNumFaces() != NiSourceCubeMap::FACE_COUNT)
        return;
    m_uiCubeRevision = pkPixels->GetRevisionID();
    // Kept equal to the cube revision, as Create left them.
    m_uiPixelRevision = m_uiCubeRevision;
    CopyAllFaces(spConverted);
}
