#pragma once
// The engine's Direct3D 9 renderer. Direct3D is loaded at run time ("D3D9.DLL" and its
// Direct3DCreate9), once per process; the process's Direct3D object and the adapter catalog
// are shared by every renderer and let go by the renderer library's shutdown.
//
// Create chooses adapter, device type and vertex processing, the frame-buffer and depth/
// stencil formats and the presentation parameters, creates the device (trying weaker device
// types in turn), checks its capabilities and builds what lives around it: the default
// render-target group of the device window, the texture-format tables and the default
// texture data. A creation failure answers null and leaves its reason in the last-error text.
//
// The renderer's diagnostics go to the engine's debug hooks: NiDebugOutput for information,
// NiDebugTrace for warnings and NiDebugTraceAlt for errors.

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiList.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderer.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiSourceTexture.h"

#include <d3d9.h>

#include <unordered_set>
#include <vector>

class NiDX92DBufferData;
class NiDX9BaseTextureData;
class NiDX9DynamicTextureData;
class NiDX9RenderedCubeMapData;
class NiDX9RenderedTextureData;
class NiDX9Direct3DTexture;
class NiDX9IndexBufferManager;
class NiDX9LightCache;
class NiDX9VertexBufferManager;
class NiDX9RenderStateCache;
class NiBufferGroup;
class NiD3DDefaultShader;
class NiD3DShaderInterface;
class NiD3DShaderProgram;
class NiDX9BufferGroupManager;
class NiDX9GeometryBufferSet;
class NiShaderDeclaration;
class NiTriBasedGeom;
class NiTransform;
class NiMatrix3;
class NiBoundSphere;
class NiDX9ScreenTextureState;

NI_DECLARE_HANDLE(NiDX9Renderer);

class NiDX9TexturePreparer;

class NiDX9Renderer : public NiRenderer
{
    NI_DECLARE_CLASS(NiDX9Renderer);

public:
    // Creation flags.
    static constexpr unsigned int USE_NOFLAGS = 0x00;
    static constexpr unsigned int USE_MANUALDEPTHSTENCIL = 0x01;
    static constexpr unsigned int USE_FULLSCREEN = 0x04;
    static constexpr unsigned int USE_STENCIL = 0x08;
    static constexpr unsigned int USE_16BITBUFFERS = 0x10;
    static constexpr unsigned int USE_MULTITHREADED = 0x20;
    static constexpr unsigned int USE_FPU_PRESERVE = 0x40;

    // Device-type selectors.
    enum DeviceDesc : unsigned int
    {
        DEVDESC_PURE = 0,
        DEVDESC_HAL_HWVERTEX = 1,
        DEVDESC_HAL_MIXEDVERTEX = 2,
        DEVDESC_HAL_SWVERTEX = 3,
        DEVDESC_REF = 4,
        DEVDESC_REF_HWVERTEX = 5,
        DEVDESC_REF_MIXEDVERTEX = 6,
        DEVDESC_NUM = 7,
    };

    // Frame-buffer format codes (0: chosen from the catalog).
    enum FrameBufferFormat : unsigned int
    {
        FBFMT_UNKNOWN = 0,
        FBFMT_R8G8B8 = 1,
        FBFMT_A8R8G8B8 = 2,
        FBFMT_X8R8G8B8 = 3,
        FBFMT_R5G6B5 = 4,
        FBFMT_X1R5G5B5 = 5,
        FBFMT_A1R5G5B5 = 6,
        FBFMT_A4R4G4B4 = 7,
        FBFMT_R3G3B2 = 8,
        FBFMT_A8 = 9,
        FBFMT_A8R3G3B2 = 10,
        FBFMT_X4R4G4B4 = 11,
        FBFMT_R16F = 12,
        FBFMT_G16R16F = 13,
        FBFMT_A16B16G16R16F = 14,
        FBFMT_R32F = 15,
        FBFMT_G32R32F = 16,
        FBFMT_A32B32G32R32F = 17,
        FBFMT_NUM = 18,
    };

    // Frame-buffer modes: 0 default, 1 lockable back buffer, 2-16 that many samples; bit 31
    // set: non-maskable multisampling with the quality in bits 0-30.
    static constexpr unsigned int FBMODE_DEFAULT = 0;
    static constexpr unsigned int FBMODE_LOCKABLE = 1;
    static constexpr unsigned int FBMODE_QUALITY = 0x80000000u;

    // Renderer flags (GetFlags).
    static constexpr unsigned int CAPS_HARDWARESKINNING = 0x2;
    static constexpr unsigned int CAPS_NONPOW2_CONDITIONAL_TEXT = 0x4;
    static constexpr unsigned int CAPS_NONPOW2_TEXT = 0x8;

    // The texture-format tables.
    enum TextureTable : unsigned int
    {
        TEXUSE_TEXTURE = 0,
        TEXUSE_RENDERED_TEX = 1,
        TEXUSE_CUBE = 2,
        TEXUSE_RENDERED_CUBE = 3,
        TEXUSE_NUM = 4,
    };
    static constexpr unsigned int TEXTURE_SLOTS = NiPixelLayout::NUM_SLOTS;

    static constexpr unsigned int DRIVER_INFO_SIZE = 512;
    static constexpr unsigned int BEHAVIOR_TEXT_SIZE = 32;
    static constexpr unsigned int FORMAT_BITS_ENTRIES = 118;
    static constexpr UINT SDK_VERSION = 32;

    // The stored creation arguments, in Create's order.
    struct CreationParameters
    {
        unsigned int m_uiWidth = 0;
        unsigned int m_uiHeight = 0;
        unsigned int m_uiFlags = 0;
        HWND m_hDeviceWindow = nullptr;
        HWND m_hFocusWindow = nullptr;
        unsigned int m_uiAdapter = 0;
        unsigned int m_uiDeviceType = 0;
        unsigned int m_uiFrameBufferFormat = 0;
        D3DFORMAT m_eDepthStencilFormat = D3DFMT_UNKNOWN;
        unsigned int m_uiPresentationInterval = 0;
        unsigned int m_uiSwapEffect = 0;
        unsigned int m_uiFrameBufferMode = 0;
        unsigned int m_uiBackBufferCount = 0;
        unsigned int m_uiRefreshRate = 0;
    };

    static NiDX9RendererPtr Create(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags,
                                   HWND hDeviceWindow, HWND hFocusWindow, unsigned int uiAdapter = 0,
                                   unsigned int uiDeviceType = DEVDESC_PURE, unsigned int uiFrameBufferFormat = 0,
                                   D3DFORMAT eDepthStencilFormat = D3DFMT_UNKNOWN,
                                   unsigned int uiPresentationInterval = 0, unsigned int uiSwapEffect = 0,
                                   unsigned int uiFrameBufferMode = 0, unsigned int uiBackBufferCount = 1,
                                   unsigned int uiRefreshRate = 0);

    // 0 when the process's Direct3D object exists or was made; -1 when the library, its entry
    // point or the object cannot be had.
    static int CreateDirect3D();
    static bool LoadDirect3DLibrary();
    // Built on first use from a Direct3D object of its own; null without Direct3D.
    static const NiDX9AdapterCatalog* GetAdapterCatalog();
    // The renderer library's shutdown step.
    static void ReleaseDirect3D();
    static IDirect3D9* GetDirect3D() { return ms_pkD3D9; }
    // The current renderer when it is this renderer's kind.
    static NiDX9Renderer* GetDX9Renderer();

    static unsigned int LookupFormatBits(D3DFORMAT eFormat);
    static D3DFORMAT FrameBufferFormatToD3D(unsigned int uiCode);
    static unsigned int D3DToFrameBufferFormat(D3DFORMAT eFormat);
    static D3DFORMAT FrameBufferFormatToDisplayFormat(unsigned int uiCode);
    static D3DMULTISAMPLE_TYPE FrameBufferModeToMultisample(unsigned int uiMode);
    static unsigned int PresentationIntervalToD3D(unsigned int uiCode);
    static D3DSWAPEFFECT GetSwapEffect(unsigned int uiSwapEffect, unsigned int uiFrameBufferMode);
    static unsigned int MakeVertexFormatKey(bool bHasColors, bool bHasNormals, unsigned int uiTextureSets);

    static unsigned int GetMipmapSkipLevelStatic() { return ms_uiMipmapSkipLevel; }
    static void SetMipmapSkipLevelStatic(unsigned int uiSkip) { ms_uiMipmapSkipLevel = uiSkip; }

    // The filter (magnification, minification, mip), clamp (U, V) and projected-transform
    // tables of the texture stages, filled when the capabilities are read.
    static const D3DTEXTUREFILTERTYPE (*GetFilterTable())[3] { return ms_aeFilterModes; }
    static const D3DTEXTUREADDRESS (*GetClampTable())[2] { return ms_aeClampModes; }
    static DWORD GetProjectedTextureFlags() { return ms_uiProjectedTextureFlags; }

    ~NiDX9Renderer() override;

    IDirect3DDevice9* GetD3DDevice() const { return m_pkDevice; }
    NiDX9RenderStateCache* GetRenderState() const;
    // The texture stages' preparer, made with the first use while there is a device.
    NiDX9TexturePreparer* GetTexturePreparer();
    NiDX9IndexBufferManager* GetIndexBufferManager() const;
    NiDX9LightCache* GetLightCache() const { return m_pkLightCache; }
    NiDX9VertexBufferManager* GetVertexBufferManager() const;
    const D3DCAPS9& GetDeviceCaps() const { return m_kCaps; }
    unsigned int GetAdapter() const { return m_uiAdapter; }
    D3DDEVTYPE GetDeviceType() const { return m_eDeviceType; }
    D3DFORMAT GetAdapterFormat() const { return m_eAdapterFormat; }
    unsigned int GetBehaviorFlags() const { return m_uiBehaviorFlags; }
    bool GetSWVertexCapable() const { return m_bSWVertexProcessing; }
    bool GetMixedVertexCapable() const { return m_bMixedVertexProcessing; }
    unsigned int GetMaxVertexBlendMatrices() const { return m_uiMaxVertexBlendMatrices; }
    unsigned int GetMaxStreams() const { return m_uiMaxStreams; }
    unsigned int GetPixelShaderVersion() const { return m_uiPixelShaderVersion; }
    unsigned int GetVertexShaderVersion() const { return m_uiVertexShaderVersion; }
    bool GetMipmapCubeMaps() const { return m_bMipmapCubeMaps; }
    bool GetDynamicTexturesCapable() const { return m_bDynamicTextures; }
    bool GetMRTPostPixelShaderBlending() const { return m_bMRTPostPixelShaderBlending; }
    unsigned int GetResetCount() const { return m_uiResetCount; }
    bool IsDeviceLost() const { return m_bDeviceLost; }
    const NiDX9AdapterInfo* GetAdapterInfo() const { return m_pkAdapterInfo; }
    const NiDX9DeviceTypeInfo* GetDeviceTypeInfo() const { return m_pkDeviceTypeInfo; }
    void GetCreationParameters(CreationParameters& kOut) const { kOut = m_kCreation; }
    const char* GetDeviceTypeName() const;
    const char* GetBehaviorFlagsText() const { return m_acBehaviorText; }
    // Each triple: maximum, minimum, current version token.
    void GetShaderVersionBounds(unsigned int auiPixel[3], unsigned int auiVertex[3], unsigned int auiThird[3],
                                unsigned int& uiLast) const;
    bool IsPostPixelShaderBlendingFormat(D3DFORMAT eFormat) const;

    // A layout of a texture-format table (null where the device lacks it), the table itself,
    // its default layout and its default 4x4 image.
    const NiPixelLayout* GetTextureFormat(unsigned int uiSlot, TextureTable eTable) const;
    NiPixelLayout* const* GetTextureFormatTable(TextureTable eTable) const { return m_aapkTextureFormats[eTable]; }
    const NiPixelLayout* GetDefaultTextureFormat(TextureTable eTable) const { return m_apkDefaultFormats[eTable]; }
    NiPixelData* GetDefaultTextureData(TextureTable eTable) const { return m_aspDefaultData[eTable]; }
    unsigned int GetFallbackFormat() const { return m_uiFallbackFormat; }
    NiSourceTexture* GetClipperTexture() const { return m_spClipperTexture; }

    // Frame buffers of other windows (swap chains).
    bool CreateWindowedFramebuffer(unsigned int uiFlags, HWND hWnd, unsigned int uiFrameBufferFormat,
                                   D3DFORMAT eDepthStencilFormat, unsigned int uiPresentationInterval,
                                   unsigned int uiSwapEffect, unsigned int uiFrameBufferMode,
                                   unsigned int uiBackBufferCount, unsigned int uiRefreshRate);
    void DestroyWindowedFramebuffer(HWND hWnd);
    NiRenderTargetGroup* GetWindowedFramebuffer(HWND hWnd) const;
    NiRenderTargetGroup* GetCurrentOnscreenRenderTargetGroup() const { return m_spOnscreenRenderTargetGroup; }
    size_t GetPresentListCount() const { return m_kPresentList.GetSize(); }

    const D3DVIEWPORT9& GetViewport() const { return m_kViewport; }
    const D3DMATRIX& GetViewMatrix() const { return m_kViewMatrix; }
    const D3DMATRIX& GetProjectionMatrix() const { return m_kProjMatrix; }
    const D3DMATRIX& GetInvViewMatrix() const { return m_kInvViewMatrix; }
    float GetNearDepth() const { return m_fNearDepth; }
    float GetDepthRange() const { return m_fDepthRange; }

    // NiRenderer's operations.
    const char* GetDriverInfo() const override;
    unsigned int GetFlags() const override { return m_uiRendFlags; }
    void SetDepthClear(float fZClear) override { m_fZClear = fZClear; }
    float GetDepthClear() const override { return m_fZClear; }
    void SetBackgroundColor(const NiColorA& kColor) override;
    void SetBackgroundColor(const NiColor& kColor) override;
    void GetBackgroundColor(NiColorA& kColor) const override;
    void SetStencilClear(unsigned int uiClear) override { m_uiStencilClear = uiClear; }
    unsigned int GetStencilClear() const override { return m_uiStencilClear; }
    bool ValidateRenderTargetGroup(NiRenderTargetGroup* pkGroup) override;
    bool IsDepthBufferCompatible(Ni2DBuffer* pkBuffer, NiDepthStencilBuffer* pkDepthBuffer) override;
    NiRenderTargetGroup* GetDefaultRenderTargetGroup() const override { return m_spDefaultRenderTargetGroup; }
    NiRenderTargetGroup* GetCurrentRenderTargetGroup() const override { return m_spCurrentRenderTargetGroup; }
    NiDepthStencilBuffer* GetDefaultDepthStencilBuffer() const override;
    Ni2DBuffer* GetDefaultBackBuffer() const override;
    const NiPixelLayout* FindClosestPixelFormat(const NiTexture::FormatPrefs& kPrefs) const override;
    NiPixelLayout* FindClosestDepthStencilFormat(const NiPixelLayout* pkFrontFormat, unsigned int uiDepthBits,
                                                 unsigned int uiStencilBits) const override;
    using NiRenderer::FindClosestDepthStencilFormat;
    unsigned int GetMaxBuffersPerRenderTargetGroup() const override { return m_uiMaxNumRenderTargets; }
    bool GetIndependentBufferBitDepths() const override { return m_bIndependentBitDepths; }
    bool PrecacheTexture(NiTexture* pkTexture) override;
    bool SetMipmapSkipLevel(unsigned int uiSkip) override;
    unsigned int GetMipmapSkipLevel() const override { return ms_uiMipmapSkipLevel; }
    bool PrecacheGeometry(NiGeometry* pkGeometry, unsigned int uiBonesPerPartition,
                          unsigned int uiBonesPerVertex) override;
    void Do_PurgeGeometryData(NiGeometryData* pkData) override;
    void Do_PurgeMaterial(NiMaterialProperty* pkMaterial) override;
    void Do_PurgeEffect(NiDynamicEffect* pkEffect) override;
    void Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture) override;
    void Do_PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) override;
    void Do_PurgeSkinInstance(NiSkinInstance* pkSkinInstance) override;
    bool PurgeTexture(NiTexture* pkTexture) override;
    bool PurgeAllTextures() override;
    NiPixelData* CaptureScreenRegion(const NiRect<unsigned int>* pkRect, NiRenderTargetGroup* pkGroup) override;
    bool FastCopy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
                  unsigned int uiDestX, unsigned int uiDestY) override;
    bool Copy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
              const NiRect<unsigned int>* pkDestRect, unsigned int uiFilter) override;
    bool GetCullInvert() const override;
    bool SetCullInvert(bool bInvert) override;
    float GetMaxFogValue() const override;
    void SetMaxFogValue(float fMax) override;
    bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) override;
    bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture) override;
    bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) override;
    bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) override;
    bool CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) override;
    void Do_CreatePaletteRendererData(NiPalette*) override {}
    bool CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelLayout* pkLayout) override;
    void* LockDynamicTexture(NiDynamicTexture* pkTexture, int& iPitch) override;
    bool UnLockDynamicTexture(NiDynamicTexture* pkTexture) override;
    bool Do_BeginFrame() override;
    bool Do_EndFrame() override;
    bool Do_PresentFrame() override;
    void ClearBuffer(const NiRect<float>* pkRect, unsigned int uiClearFlags) override;
    void Do_SetCameraData(const NiPoint3& kLocation, const NiPoint3& kDirection, const NiPoint3& kUp,
                          const NiPoint3& kRight, const NiViewFrustum& kFrustum,
                          const NiRect<float>& kViewport) override;
    void Do_SetScreenSpaceCameraData(const NiRect<float>* pkViewport) override;
    bool Do_BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkGroup, unsigned int uiClearFlags) override;
    bool Do_EndUsingRenderTargetGroup() override;
    void BeginBatch(NiPropertyState* pkPropertyState, NiDynamicEffectState* pkEffectState) override;
    void EndBatch() override;
    // Appended to the open batch, which EndBatch draws pass by pass.
    void BatchRenderShape(NiTriShape* pkShape) override;
    void BatchRenderStrips(NiTriStrips* pkStrips) override;
    unsigned int Do_RenderShape(NiTriShape* pkShape) override;
    unsigned int Do_RenderTristrips(NiTriStrips* pkStrips) override;
    unsigned int Do_RenderParticles(NiParticles* pkParticles) override;
    unsigned int Do_RenderLines(NiLines* pkLines) override;
    unsigned int Do_RenderScreenTexture(NiScreenTexture* pkScreenTexture) override;
    bool RemoveRenderedCubeMapData(NiRenderedCubeMap* pkCubeMap) override;
    bool RemoveRenderedTextureData(NiRenderedTexture* pkTexture) override;
    bool RemoveDynamicTextureData(NiDynamicTexture* pkTexture) override;

    // An engine texture around a Direct3D texture made elsewhere (the reference is taken
    // over); null for a null or palette texture. The second form puts another Direct3D
    // texture into such a wrapper.
    NiRefHandle<NiDX9Direct3DTexture> CreateTextureFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture);
    bool RecreateTextureFromD3DTexture(NiTexture* pkTexture, IDirect3DBaseTexture9* pkD3DTexture);
    // The textures of the default pool that a device reset makes again.
    unsigned int GetRenderedTextureCount() const { return m_kRenderedTextures.GetCount(); }
    unsigned int GetRenderedCubeMapCount() const { return m_kRenderedCubeMaps.GetCount(); }
    unsigned int GetDynamicTextureCount() const { return m_kDynamicTextures.GetCount(); }

    // Geometry drawing (NiDX9RendererGeometry.cpp).
    typedef NiSkinPartition::Partition Partition;
    unsigned int DrawUnskinnedPrimitive(NiGeometry* pkGeometry, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                        const NiTransform& kWorld, const NiBoundSphere& kWorldBound,
                                        NiDX9GeometryBufferSet* pkBuffData);
    unsigned int DrawSkinnedPrimitive(NiGeometry* pkGeometry, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                      const NiTransform& kWorld, const NiBoundSphere& kWorldBound);
    bool UseHardwareSkinning(NiGeometry* pkGeometry, NiD3DShaderInterface* pkShader);
    bool PackGeometryBuffers(NiDX9GeometryBufferSet* pkBuffData, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                             NiShaderDeclaration* pkDecl, bool bForce);
    bool PackPartitionBuffers(NiDX9GeometryBufferSet* pkBuffData, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                              Partition* pkPartition, NiShaderDeclaration* pkDecl, bool bForce);
    bool PrepareBufferSet(NiDX9GeometryBufferSet* pkBuffData, NiGeometryData* pkData, Partition* pkPartition,
                          NiShaderDeclaration* pkDecl);
    void PackPrecachedGeometry();
    void ReleasePrecachedData(NiGeometryData* pkData, NiSkinInstance* pkSkin, Partition* pkPartition);
    size_t GetPrecacheRecordCount() const;
    // Transforms for the shaders.
    void SetModelTransform(const NiTransform& kWorld, bool bSetDevice);
    void SetSkinnedModelTransforms(NiSkinInstance* pkSkin, const Partition* pkPartition, const NiTransform& kWorld);
    void CalculateBoneMatrices(NiSkinInstance* pkSkin, const NiTransform& kWorld, bool bRowsNotTransposed,
                               unsigned int uiKind, bool bSeparateSkinToWorld);
    static void TransformToD3DMatrix(D3DMATRIX& kOut, const NiMatrix3& kRotate, const NiPoint3& kTranslate,
                                     float fScale);
    static void TransformToD3DMatrix3x4(D3DMATRIX& kOut, const NiMatrix3& kRotate, const NiPoint3& kTranslate,
                                        float fScale);
    static void TransformToD3DMatrix(D3DMATRIX& kOut, const NiTransform& kTransform);
    static void TransformToD3DMatrix3x4(D3DMATRIX& kOut, const NiTransform& kTransform);
    static void ComputeWorldToSkin(const NiSkinInstance* pkSkin, NiTransform& kOut);
    const D3DMATRIX& GetWorldMatrix() const { return m_kWorldMatrix; }
    const float* GetModelRight() const { return m_afModelRight; }
    const float* GetModelUp() const { return m_afModelUp; }

    NiD3DDefaultShader* GetDefaultShader() const;
    NiDX9BufferGroupManager* GetBufferGroupManager() const { return m_pkBufferGroupManager; }
    NiBufferGroup* GetPrivateGroup() const { return m_pkPrivateGroup; }
    NiBufferGroup* GetStreamingGroup() const { return m_pkStreamingGroup; }

    // The shaders bound to this renderer, newest first.
    void RegisterShader(NiD3DShaderInterface* pkShader);
    void ReleaseShader(NiD3DShaderInterface* pkShader);
    void PurgeShader(NiD3DShaderInterface* pkShader);
    void PurgeAllShaders();
    size_t GetRegisteredShaderCount() const { return m_kShaders.size(); }
    // A program dropping its device shader.
    void ReleaseVertexShader(NiD3DShaderProgram* pkProgram);
    void ReleasePixelShader(NiD3DShaderProgram* pkProgram);

    // Creation steps, also used when the device is reset or the renderer re-created.
    bool BuildPresentParameters(HWND hDeviceWindow, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags,
                                unsigned int uiFrameBufferMode, unsigned int uiFrameBufferFormat,
                                D3DFORMAT eDepthStencilFormat, unsigned int uiBackBufferCount,
                                unsigned int uiSwapEffect, unsigned int uiRefreshRate,
                                unsigned int uiPresentationInterval, D3DPRESENT_PARAMETERS& kParams);
    bool InitializeTextureDefaults();

    // Device loss and reset. Recreate() resets the device with the stored presentation
    // parameters; the argument forms answer 2 (reset with the new parameters), 1 (the new
    // ones failed, reset again with the old ones) or 0 (not reset). A null window keeps the
    // device window.
    bool LostDeviceRestore();
    bool Recreate();
    unsigned int Recreate(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags, HWND hDeviceWindow,
                          unsigned int uiFrameBufferFormat, D3DFORMAT eDepthStencilFormat,
                          unsigned int uiPresentationInterval, unsigned int uiSwapEffect,
                          unsigned int uiFrameBufferMode, unsigned int uiBackBufferCount, unsigned int uiRefreshRate);
    unsigned int Recreate(unsigned int uiWidth, unsigned int uiHeight);

    // Called before (true) and after (false) every device reset; false fails the reset.
    typedef bool (*ResetNotifyFunction)(bool bBeforeReset, void* pvData);
    // Called once when the device is found lost; false stops the later ones.
    typedef bool (*LostDeviceNotifyFunction)(void* pvData);
    unsigned int AddResetNotificationFunction(ResetNotifyFunction pfnNotify, void* pvData);
    bool RemoveResetNotificationFunction(ResetNotifyFunction pfnNotify, void* pvData);
    unsigned int AddLostDeviceNotificationFunction(LostDeviceNotifyFunction pfnNotify, void* pvData);
    bool RemoveLostDeviceNotificationFunction(LostDeviceNotifyFunction pfnNotify, void* pvData);
    void RemoveAllNotificationFunctions();

    // Screen textures (NiDX9RendererScreen.cpp).
    NiDX9ScreenTextureState* GetScreenTextureState();
    void UpdateScreenTextureBuffers(NiScreenTexture* pkScreenTexture);
    bool BuildScreenTextureVertices(NiScreenTexture* pkScreenTexture, unsigned int uiFlags);

protected:
    NiDX9Renderer();

    bool Initialize(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags, HWND hDeviceWindow,
                    HWND hFocusWindow, unsigned int uiAdapter, unsigned int uiDeviceType,
                    unsigned int uiFrameBufferFormat, D3DFORMAT eDepthStencilFormat,
                    unsigned int uiPresentationInterval, unsigned int uiSwapEffect, unsigned int uiFrameBufferMode,
                    unsigned int uiBackBufferCount, unsigned int uiRefreshRate);
    bool SelectDeviceType(unsigned int uiDeviceType);
    bool CheckDeviceCaps(const D3DPRESENT_PARAMETERS& kParams);
    void BuildTextureFormatTable(TextureTable eTable, unsigned int uiUsage, D3DRESOURCETYPE eType);
    bool CreateDefaultTextureData();
    void ReleaseTextureTables();
    // The presentation parameters a reset uses: the default group's on-screen buffer data's.
    D3DPRESENT_PARAMETERS* GetDefaultPresentParams() const;
    unsigned int RecreateWithParams(const D3DPRESENT_PARAMETERS& kOld);
    // Around a device reset: the default-pool textures' data let go (the textures kept
    // until a reset succeeds), then made again.
    void ReleaseDefaultPoolTextures();
    void RecreateDefaultPoolTextures();
    // A frame-buffer group of one on-screen buffer and its depth/stencil buffer, entered in
    // the window map.
    NiRenderTargetGroup* MakeWindowGroup(HWND hWnd, NiDX92DBufferData* pkColour, NiDepthStencilBuffer* pkDepth);
    unsigned int RenderTriGeometry(NiGeometry* pkGeometry);
    void BatchGeometry(NiGeometry* pkGeometry);
    // The batch shader released, the stored states and the nodes dropped.
    void ClearBatch();
    // The shader that draws a geometry: its own when it is one of this renderer's, else the
    // default shader.
    NiD3DShaderInterface* ChooseShader(NiGeometry* pkGeometry, NiD3DShaderInterface* pkGiven = nullptr) const;
    // A skin whose root parent or bones are missing is not drawn (told once per instance).
    bool SkinIsDrawable(NiSkinInstance* pkSkin);
    void IssueDraw(NiDX9GeometryBufferSet* pkBuffData, D3DPRIMITIVETYPE eType, unsigned int uiVertices);
    struct PrecacheRecord
    {
        NiGeometryData* m_pkData;
        NiSkinInstance* m_pkSkin;
        Partition* m_pkPartition;
        NiShaderDeclaration* m_pkDecl;
        NiDX9GeometryBufferSet* m_pkBuffData;
        unsigned int m_uiStream;
        PrecacheRecord* m_pkNext;
    };
    void AddPrecacheRecords(NiGeometryData* pkData, NiSkinInstance* pkSkin, Partition* pkPartition,
                            NiShaderDeclaration* pkDecl, NiDX9GeometryBufferSet* pkBuffData);
    // Drops the records of one data (or one partition, when given).
    void RemovePrecacheRecords(NiGeometryData* pkData, const Partition* pkPartition);
    void ClearPrecacheMap();
    // The records of one shared vertex buffer packed under one lock over the range they cover.
    void PackSharedBuffer(IDirect3DVertexBuffer9* pkVB, PrecacheRecord* pkChain);

    // An operation whose part of the renderer is not in this build: says so, changes nothing.
    static void ReportMissing(const char* pcOperation);
    // Particles and lines: the data's set in the streaming group with one stream of the
    // format and counts given, its stream made; null when it cannot be.
    NiDX9GeometryBufferSet* StreamedBufferSet(NiGeometryData* pkData, unsigned int uiFVF, unsigned int uiStride,
                                              unsigned int uiVertices, unsigned int uiPrimitives);
    void* LockStreamedBuffer(NiDX9GeometryBufferSet* pkSet);
    // The default shader's passes over a set of one stream drawn with the index buffer given.
    unsigned int DrawStreamedSet(NiDX9GeometryBufferSet* pkSet, IDirect3DIndexBuffer9* pkIB, D3DPRIMITIVETYPE eType,
                                 unsigned int uiChunkPrimitives, bool bTransformConstants, const NiTransform& kWorld,
                                 const NiBoundSphere& kBound);
    // The shader constants written since the last draw go to the device (before every draw).
    void CommitShaderConstants();
    // An index list that reaches only uiChunkPrimitives of the primitives (the shared quad list)
    // is drawn again for each chunk, the base vertex moved on by the vertices a chunk spans.
    void DrawIndexedChunks(D3DPRIMITIVETYPE eType, unsigned int uiBaseVertex, unsigned int uiVertices,
                           unsigned int uiStart, unsigned int uiPrimitives, unsigned int uiChunkPrimitives);
    // (sR)^T applied to a world direction.
    static void RotateToModel(const NiMatrix3& kRotate, float fScale, const float afWorld[3], float afModel[3]);

    IDirect3DDevice9* m_pkDevice;
    D3DCAPS9 m_kCaps;
    HWND m_hDeviceWindow;
    HWND m_hFocusWindow;
    mutable char m_acDriverInfo[DRIVER_INFO_SIZE];
    unsigned int m_uiAdapter;
    D3DDEVTYPE m_eDeviceType;
    unsigned int m_uiBehaviorFlags;
    D3DFORMAT m_eAdapterFormat;
    bool m_bSWVertexProcessing;
    bool m_bMixedVertexProcessing;
    const NiDX9AdapterInfo* m_pkAdapterInfo;
    const NiDX9DeviceTypeInfo* m_pkDeviceTypeInfo;
    unsigned int m_uiBackground;
    float m_fZClear;
    unsigned int m_uiStencilClear;
    unsigned int m_uiRendFlags;
    char m_acBehaviorText[BEHAVIOR_TEXT_SIZE];

    float m_afWorldRight[3];
    float m_afWorldUp[3];
    float m_afModelRight[3];
    float m_afModelUp[3];
    float m_fNearDepth;
    float m_fDepthRange;
    D3DVIEWPORT9 m_kViewport;

    unsigned int m_uiMaxVertexBlendMatrices;
    unsigned int m_uiMaxStreams;
    unsigned int m_uiPixelShaderVersion;
    unsigned int m_uiVertexShaderVersion;
    bool m_bMipmapCubeMaps;
    bool m_bDynamicTextures;
    unsigned int m_uiResetCount;
    bool m_bDeviceLost;

    NiPixelLayout* m_aapkTextureFormats[TEXUSE_NUM][TEXTURE_SLOTS];
    const NiPixelLayout* m_apkDefaultFormats[TEXUSE_NUM];
    NiPixelDataPtr m_aspDefaultData[TEXUSE_NUM];
    unsigned int m_uiFallbackFormat;
    NiRenderTargetGroupPtr m_spDefaultRenderTargetGroup;
    NiRenderTargetGroupPtr m_spCurrentRenderTargetGroup;
    NiRenderTargetGroupPtr m_spOnscreenRenderTargetGroup;
    NiHashMap<HWND, NiRenderTargetGroup*> m_kWindowFrameBuffers;
    unsigned int m_uiMaxNumRenderTargets;
    bool m_bIndependentBitDepths;
    bool m_bMRTPostPixelShaderBlending;

    NiSourceTexturePtr m_spClipperTexture;
    NiList<NiDX92DBufferData*> m_kPresentList;

    unsigned int m_auiPixelShaderBounds[3];
    unsigned int m_auiVertexShaderBounds[3];
    unsigned int m_auiThirdShaderBounds[3];
    unsigned int m_uiShaderBoundsLast;

    D3DMATRIX m_kViewMatrix;
    D3DMATRIX m_kProjMatrix;
    D3DMATRIX m_kInvViewMatrix;

    CreationParameters m_kCreation;
    D3DPRESENT_PARAMETERS m_kPresentParams;

    NiArray<ResetNotifyFunction> m_kResetNotifyFuncs;
    NiArray<void*> m_kResetNotifyData;
    NiArray<LostDeviceNotifyFunction> m_kLostNotifyFuncs;
    NiArray<void*> m_kLostNotifyData;

    NiRefHandle<NiDX9RenderStateCache> m_spRenderState;
    NiRefHandle<NiDX9TexturePreparer> m_spTexturePreparer;
    NiRefHandle<NiDX9IndexBufferManager> m_spIndexBufferManager;
    NiRefHandle<NiDX9VertexBufferManager> m_spVertexBufferManager;
    NiDX9LightCache* m_pkLightCache;
    NiRefHandle<NiRefObject> m_spScreenTextureState;

    NiHashMap<NiRenderedTexture*, NiDX9RenderedTextureData*> m_kRenderedTextures;
    NiHashMap<NiRenderedCubeMap*, NiDX9RenderedCubeMapData*> m_kRenderedCubeMaps;
    NiHashMap<NiDynamicTexture*, NiDX9DynamicTextureData*> m_kDynamicTextures;
    std::vector<NiTexturePtr> m_kTexturesToRecreate;

    D3DMATRIX m_kWorldMatrix;
    NiRefHandle<NiD3DDefaultShader> m_spDefaultShader;
    NiDX9BufferGroupManager* m_pkBufferGroupManager;
    NiBufferGroup* m_pkPrivateGroup;
    NiBufferGroup* m_pkStreamingGroup;
    NiHashMap<uintptr_t, PrecacheRecord*> m_kPrecacheMap;
    std::vector<NiD3DShaderInterface*> m_kShaders;
    std::unordered_set<const NiSkinInstance*> m_kReportedSkins;
    NiPropertyState* m_pkBatchPropertyState;
    NiDynamicEffectState* m_pkBatchEffectState;
    // The open batch: its nodes in order (kept between batches) and the shader the first
    // geometry fixed.
    struct BatchNode
    {
        NiGeometry* m_pkGeometry;
        Partition* m_pkPartition;
        NiDX9GeometryBufferSet* m_pkSet;
    };
    std::vector<BatchNode> m_kBatch;
    NiRefHandle<NiD3DShaderInterface> m_spBatchShader;

    static HMODULE ms_hD3D9Library;
    static IDirect3D9*(WINAPI* ms_pfnDirect3DCreate9)(UINT);
    static IDirect3D9* ms_pkD3D9;
    static NiDX9AdapterCatalog* ms_pkAdapterCatalog;
    static unsigned int ms_uiMipmapSkipLevel;
    static unsigned char ms_aucFormatBits[FORMAT_BITS_ENTRIES];
    static D3DTEXTUREFILTERTYPE ms_aeFilterModes[6][3];
    static D3DTEXTUREADDRESS ms_aeClampModes[4][2];
    static DWORD ms_uiProjectedTextureFlags;
};
