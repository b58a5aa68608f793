#pragma once
// The renderer's data of a texture: the Direct3D texture it owns and the layout it chose.
//
//   NiDX9BaseTextureData               a Direct3D texture made elsewhere (NiDX9Direct3DTexture)
//     NiDX9SourceTextureData           an image file or pixel data, in the managed pool
//       NiDX9SourceCubeMapData         six faces of an image
//     NiDX9RenderedTextureData         a render target, in the default pool
//       NiDX9RenderedCubeMapData       six render-target faces
//     NiDX9DynamicTextureData          pixels the program rewrites, in the default pool
//
// Source textures survive a device reset; render-target and dynamic ones are listed by the
// renderer, let go before a reset and made again afterwards from the same engine texture.
// A texture whose image cannot be found, read or converted shows an error image instead.

#include "engine/system/NiPalette.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiPixelLayout.h"
#include "engine/system/NiTexture.h"
#include "engine/system/NiTextureRendererData.h"

#include <d3d9.h>

class NiDX9Renderer;
class NiDX9RenderedTextureData;
class NiDX9SourceTextureData;
class NiDX9DynamicTextureData;
class NiDynamicTexture;
class NiRenderedCubeMap;
class NiRenderedTexture;

class NiDX9BaseTextureData : public NiTextureRendererData
{
public:
    NiDX9BaseTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);
    // Unbinds the texture from every stage it is set on, then lets it go.
    ~NiDX9BaseTextureData() override;

    unsigned int GetWidth() const override { return m_uiWidth; }
    unsigned int GetHeight() const override { return m_uiHeight; }
    const NiPixelLayout* GetPixelLayout() const override { return &m_kLayout; }
    virtual unsigned int GetLevels() const { return m_uiLevels; }
    virtual IDirect3DBaseTexture9* GetD3DTexture() const { return m_pkD3DTexture; }
    virtual NiDX9RenderedTextureData* GetAsRenderedTexture() { return nullptr; }
    virtual NiDX9SourceTextureData* GetAsSourceTexture() { return nullptr; }
    virtual NiDX9DynamicTextureData* GetAsDynamicTexture() { return nullptr; }
    // Size, level count and layout from the texture's top level; false for palette formats
    // and textures that cannot be described. This form does not keep the texture.
    virtual bool InitFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture);

    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

    // Deletes the renderer data of every live texture.
    static void PurgeAllTextureData();

    // A wrapper's data around a Direct3D texture made elsewhere; takes over the caller's
    // reference on success. Null (and the reference left to the caller) for palette formats.
    static NiDX9BaseTextureData* CreateDirect3DTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer,
                                                           IDirect3DBaseTexture9* pkD3DTexture);

protected:
    // Reads level 0 of a 2D or cube texture: size, format (palette formats refuse) and layout.
    bool ReadTopLevel(IDirect3DBaseTexture9* pkD3DTexture, D3DSURFACE_DESC& kDesc);
    void LinkToTexture();

    NiDX9Renderer* m_pkRenderer;
    NiPixelLayout m_kLayout;
    IDirect3DBaseTexture9* m_pkD3DTexture;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned int m_uiLevels;
};

class NiDX9SourceTextureData : public NiDX9BaseTextureData
{
public:
    // Null when no Direct3D texture could be made (the texture is then not drawn); an image
    // that cannot be had gives an error image instead. A cube map gets cube-map data.
    static NiDX9BaseTextureData* Create(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);
    ~NiDX9SourceTextureData() override;

    NiDX9SourceTextureData* GetAsSourceTexture() override { return this; }
    bool InitFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture) override;
    // Converts and copies again when the pixel data or its palette changed.
    virtual void Update();
    // True when the palette is another object or a new revision of the same one.
    virtual bool SetPalette(NiPalette* pkPalette);

    bool CreateSurf(NiPixelData* pkData);
    // One level of one face into a locked surface; the all-levels form fills the texture
    // from the data's levels past the skipped ones.
    void CopyDataToSurface(NiPixelData* pkData, unsigned int uiLevel, IDirect3DSurface9* pkSurface,
                           unsigned int uiFace);
    void CopyDataToSurface(NiPixelData* pkData);
    // The D3DX path for .bmp, .tga and .dds files.
    bool LoadDirect(const char* pcFileName, NiDX9Renderer* pkRenderer, const NiTexture::FormatPrefs& kPrefs);

    bool IsErrorImage() const { return m_bErrorImage; }
    bool IsMipmapped() const { return m_bMipmap; }
    unsigned int GetSourceSizeInBytes() const { return m_uiSourceSize; }
    unsigned int GetSkippedLevels() const { return m_uiSkipLevels; }
    NiPalette* GetPalette() const { return m_spPalette; }

protected:
    NiDX9SourceTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);

    // The texture's own pixel data, else its file through the image readers.
    NiPixelDataPtr GetSourcePixels() const;
    NiPixelDataPtr Convert(NiPixelData* pkData) const;
    // The error image of the code in the source table's default layout.
    NiPixelDataPtr UseErrorImage(int iCode);

    bool m_bErrorImage;
    bool m_bMipmap;
    unsigned int m_uiSourceSize;
    NiPalettePtr m_spPalette;
    unsigned int m_uiPaletteRevision;
    unsigned int m_uiSkipLevels;
    unsigned int m_uiPixelRevision;
};

class NiDX9SourceCubeMapData : public NiDX9SourceTextureData
{
public:
    static NiDX9BaseTextureData* Create(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);

    void Update() override;
    bool CreateCubeMap();
    // Every level of one face.
    void CopyDataToSurface(NiPixelData* pkData, unsigned int uiFace);
    using NiDX9SourceTextureData::CopyDataToSurface;

protected:
    NiDX9SourceCubeMapData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);
    void CopyAllFaces(NiPixelData* pkData);

    unsigned int m_uiCubeRevision;
};

class NiDX9RenderedTextureData : public NiDX9BaseTextureData
{
public:
    static NiDX9RenderedTextureData* Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer);
    // Drops itself from the renderer's list of render-target textures.
    ~NiDX9RenderedTextureData() override;

    NiDX9RenderedTextureData* GetAsRenderedTexture() override { return this; }
    const NiPixelLayout* CreateSurf(NiRenderedTexture* pkTexture);

protected:
    NiDX9RenderedTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);
};

class NiDX9RenderedCubeMapData : public NiDX9RenderedTextureData
{
public:
    static NiDX9RenderedCubeMapData* Create(NiRenderedCubeMap* pkCubeMap, NiDX9Renderer* pkRenderer);
    ~NiDX9RenderedCubeMapData() override;

    const NiPixelLayout* CreateSurf(NiRenderedCubeMap* pkCubeMap);

protected:
    NiDX9RenderedCubeMapData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);
};

class NiDX9DynamicTextureData : public NiDX9BaseTextureData
{
public:
    // For the current renderer.
    static NiDX9DynamicTextureData* Create(NiDynamicTexture* pkTexture);
    ~NiDX9DynamicTextureData() override;

    NiDX9DynamicTextureData* GetAsDynamicTexture() override { return this; }
    // Null when the device supports dynamic textures (the texture itself is locked then).
    virtual IDirect3DTexture9* GetSysMemTexture() const { return m_pkSysMemTexture; }
    virtual bool IsLocked() const { return m_bLocked; }
    virtual void SetLocked(bool bLocked) { m_bLocked = bLocked; }

    const NiPixelLayout* CreateSurf(NiDynamicTexture* pkTexture, bool bDynamicUsage);

protected:
    NiDX9DynamicTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer);

    IDirect3DTexture9* m_pkSysMemTexture;
    bool m_bLocked;
};

NI_DECLARE_HANDLE(NiDX9Direct3DTexture);

// An engine texture around a Direct3D texture made elsewhere.
class NiDX9Direct3DTexture : public NiTexture
{
    NI_DECLARE_CLASS(NiDX9Direct3DTexture);

public:
    // Null without a renderer.
    static NiDX9Direct3DTexturePtr Create(NiDX9Renderer* pkRenderer);
    ~NiDX9Direct3DTexture() override;

    unsigned int GetWidth() const override { return m_uiWidth; }
    unsigned int GetHeight() const override { return m_uiHeight; }
    void SetSize(unsigned int uiWidth, unsigned int uiHeight)
    {
        m_uiWidth = uiWidth;
        m_uiHeight = uiHeight;
    }
    // A texture tied to one device's object is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

protected:
    NiDX9Direct3DTexture();

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};
