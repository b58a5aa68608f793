/*
 * Brings up a Direct3D 9 device for the engine, keeps the per-device state that rendering relies
 * on and tears it down again. Create obtains the shared IDirect3D9 object, then Initialize picks a
 * device type, builds present parameters, creates the device, reads its capabilities, wraps the
 * window's frame buffer and builds format tables, shaders and buffer managers, each step using
 * results of the earlier ones. Begin, end and present then run in that order each frame and share
 * a reference-counted list of buffers to present. The Direct3D library, its interface and the
 * adapter catalog are static, so they outlive any single renderer until ReleaseDirect3D.
 */
#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9TexturePreparer.h"
#include "engine/dx9/NiDX9DepthStencilBufferData.h"
#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiViewFrustum.h"

#include <cstdio>
#include <cstring>

NI_DEFINE_CLASS(NiDX9Renderer, NiRenderer)

[[maybe_unused]] static const bool g_bNiDX9RendererUnit = NiDX9RendererLibraryRegister();

// These statics belong to the process rather than to one renderer. The destructor leaves them
// alone; only ReleaseDirect3D drops them, and the next Create or GetAdapterCatalog call loads them
// again on demand.
HMODULE NiDX9Renderer::ms_hD3D9Library = nullptr;
IDirect3D9*(WINAPI* NiDX9Renderer::ms_pfnDirect3DCreate9)(UINT) = nullptr;
IDirect3D9* NiDX9Renderer::ms_pkD3D9 = nullptr;
NiDX9AdapterCatalog* NiDX9Renderer::ms_pkAdapterCatalog = nullptr;
unsigned int NiDX9Renderer::ms_uiMipmapSkipLevel = 0;
// Bits per pixel indexed directly by D3DFORMAT value. It stays all zero until a renderer is
// constructed, so LookupFormatBits answers 0 for every format before that.
unsigned char NiDX9Renderer::ms_aucFormatBits[NiDX9Renderer::FORMAT_BITS_ENTRIES] = {};
// The filter and clamp tables and the projection flags below get their working values in
// CheckDeviceCaps, once a device exists.
D3DTEXTUREFILTERTYPE NiDX9Renderer::ms_aeFilterModes[6][3] = {};
D3DTEXTUREADDRESS NiDX9Renderer::ms_aeClampModes[4][2] = {};
DWORD NiDX9Renderer::ms_uiProjectedTextureFlags = D3DTTFF_COUNT2;

namespace {

// Indexed by FBFMT code, so the order must match the FBFMT constants exactly. Entry 0 is the
// unknown format, which the reverse search relies on skipping.
constexpr D3DFORMAT RENDERER_FRAME_BUFFER_FORMATS[NiDX9Renderer::FBFMT_NUM] = {
    D3DFMT_UNKNOWN,  D3DFMT_R8G8B8,   D3DFMT_A8R8G8B8,      D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,
    D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_R3G3B2,        D3DFMT_A8,       D3DFMT_A8R3G3B2, D3DFMT_X4R4G4B4,
    D3DFMT_R16F,     D3DFMT_G16R16F,  D3DFMT_A16B16G16R16F, D3DFMT_R32F,     D3DFMT_G32R32F,  D3DFMT_A32B32G32R32F,
};

// The four D3DCREATE bits for pure device, software, hardware and mixed vertex processing.
// SelectDeviceType clears them as a group, which leaves unrelated behaviour flags such as FPU
// preservation and multithreading in place.
constexpr DWORD VERTEX_PROCESSING_BITS = 0x10 | 0x20 | 0x40 | 0x80;

void SetCreationError(const char* pcText)
{
    NiRenderer::SetLastErrorString(pcText);
}

void SetIdentity(D3DMATRIX& kMatrix)
{
    memset(&kMatrix, 0, sizeof(kMatrix));
    kMatrix._11 = kMatrix._22 = kMatrix._33 = kMatrix._44 = 1.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Code tables

unsigned int NiDX9Renderer::LookupFormatBits(D3DFORMAT eFormat)
{
    // FourCC formats such as DXT1 have values far beyond a small table, so the range check turns
    // them into 0, the same answer as for a format that has no entry.
    unsigned int uiIndex = static_cast<unsigned int>(eFormat);
    return uiIndex < FORMAT_BITS_ENTRIES ? ms_aucFormatBits[uiIndex] : 0;
}

D3DFORMAT NiDX9Renderer::FrameBufferFormatToD3D(unsigned int uiCode)
{
    // Codes past the end of the table give D3DFMT_UNKNOWN instead of reading out of bounds.
    return uiCode < FBFMT_NUM ? RENDERER_FRAME_BUFFER_FORMATS[uiCode] : D3DFMT_UNKNOWN;
}

unsigned int NiDX9Renderer::D3DToFrameBufferFormat(D3DFORMAT eFormat)
{
    // Starts at 1 because entry 0 is D3DFMT_UNKNOWN itself. A format that is not in the table ends
    // up as FBFMT_UNKNOWN, so callers can chain this into the display format lookup without a
    // separate test.
    for (unsigned int i = 1; i < FBFMT_NUM; ++i) {
        if (RENDERER_FRAME_BUFFER_FORMATS[i] == eFormat)
            return i;
    }
    return FBFMT_UNKNOWN;
}

D3DFORMAT NiDX9Renderer::FrameBufferFormatToDisplayFormat(unsigned int uiCode)
{
    // A display mode has no alpha channel, so each alpha format maps to the mode with the same
    // colour layout: A8R8G8B8 gives X8R8G8B8 and A1R5G5B5 gives X1R5G5B5. Formats that cannot be a
    // display mode here, such as the floating-point ones, give D3DFMT_UNKNOWN.
    switch (uiCode) {
    case FBFMT_R8G8B8:
        return D3DFMT_R8G8B8;
    case FBFMT_A8R8G8B8:
    case FBFMT_X8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case FBFMT_R5G6B5:
        return D3DFMT_R5G6B5;
    case FBFMT_X1R5G5B5:
    case FBFMT_A1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case FBFMT_A4R4G4B4:
    case FBFMT_X4R4G4B4:
        return D3DFMT_X4R4G4B4;
    case FBFMT_R3G3B2:
        return D3DFMT_R3G3B2;
    default:
        return D3DFMT_UNKNOWN;
    }
}

D3DMULTISAMPLE_TYPE NiDX9Renderer::FrameBufferModeToMultisample(unsigned int uiMode)
{
    // The quality flag has to be tested first, because the remaining bits of such a mode hold a
    // quality level and could otherwise be read as a sample count.
    if (uiMode & FBMODE_QUALITY)
        return D3DMULTISAMPLE_NONMASKABLE;
    // D3DMULTISAMPLE_TYPE numbers its maskable modes by sample count, so the value can be cast
    // directly: mode 4 becomes D3DMULTISAMPLE_4_SAMPLES. Modes 0 and 1 fall through to no
    // multisampling.
    if (uiMode >= 2 && uiMode <= 16)
        return static_cast<D3DMULTISAMPLE_TYPE>(uiMode);
    return D3DMULTISAMPLE_NONE;
}

unsigned int NiDX9Renderer::PresentationIntervalToD3D(unsigned int uiCode)
{
    // The codes are plain numbers while the Direct3D constants are bit flags, so they cannot be
    // cast: code 3 becomes D3DPRESENT_INTERVAL_THREE, whose value is 4.
    switch (uiCode) {
    case 0:
        return D3DPRESENT_INTERVAL_IMMEDIATE;
    case 1:
        return D3DPRESENT_INTERVAL_ONE;
    case 2:
        return D3DPRESENT_INTERVAL_TWO;
    case 3:
        return D3DPRESENT_INTERVAL_THREE;
    case 4:
        return D3DPRESENT_INTERVAL_FOUR;
    default:
        return D3DPRESENT_INTERVAL_DEFAULT;
    }
}

D3DSWAPEFFECT NiDX9Renderer::GetSwapEffect(unsigned int uiSwapEffect, unsigned int uiFrameBufferMode)
{
    // Direct3D 9 accepts multisampled back buffers only with the discard swap effect, so the
    // requested effect counts only for the default and lockable modes.
    if (uiFrameBufferMode != FBMODE_DEFAULT && uiFrameBufferMode != FBMODE_LOCKABLE)
        return D3DSWAPEFFECT_DISCARD;
    if (uiSwapEffect == 2)
        return D3DSWAPEFFECT_FLIP;
    if (uiSwapEffect == 3)
        return D3DSWAPEFFECT_COPY;
    return D3DSWAPEFFECT_DISCARD;
}

unsigned int NiDX9Renderer::MakeVertexFormatKey(bool bHasColors, bool bHasNormals, unsigned int uiTextureSets)
{
    // Packs the vertex layout into one integer: bit 22 for colours, bit 23 for normals and the
    // texture set count from bit 24 up. Colours and normals with two sets give 0x400000 | 0x800000
    // | 0x2000000 = 0x2C00000. The count has to stay below 256 to fit the top byte.
    return (bHasColors ? 0x400000u : 0u) | (bHasNormals ? 0x800000u : 0u) | (uiTextureSets << 24);
}

// ---------------------------------------------------------------------------------------------
// Direct3D

bool NiDX9Renderer::LoadDirect3DLibrary()
{
    // Both steps are skipped when already done, so repeated calls are cheap and do not add further
    // references to the DLL, which ReleaseDirect3D frees only once.
    if (!ms_hD3D9Library)
        ms_hD3D9Library = LoadLibraryA("D3D9.DLL");
    if (!ms_hD3D9Library)
        return false;
    if (!ms_pfnDirect3DCreate9) {
        FARPROC pfnProc = GetProcAddress(ms_hD3D9Library, "Direct3DCreate9");
        // Resolving the entry point at run time means a system without Direct3D 9 gets a failed
        // Create instead of a program that cannot start.
        ms_pfnDirect3DCreate9 = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(pfnProc);
    }
    return ms_pfnDirect3DCreate9 != nullptr;
}

int NiDX9Renderer::CreateDirect3D()
{
    // The interface is shared, so a second renderer reuses it. The return value is 0 for success
    // and -1 for failure, not a boolean.
    if (ms_pkD3D9)
        return 0;
    if (LoadDirect3DLibrary())
        ms_pkD3D9 = ms_pfnDirect3DCreate9(SDK_VERSION);
    if (!ms_pkD3D9) {
        NiDebugOutput("Create D3D9 instance...FAILED\n");
        return -1;
    }
    NiDebugOutput("Create D3D9 instance...SUCCESSFUL\n");
    return 0;
}

const NiDX9AdapterCatalog* NiDX9Renderer::GetAdapterCatalog()
{
    // Built once and cached, so adapters are enumerated on the first call only. The caller gets a
    // borrowed pointer that stays valid until ReleaseDirect3D.
    if (ms_pkAdapterCatalog)
        return ms_pkAdapterCatalog;
    if (!LoadDirect3DLibrary())
        return nullptr;
    // Uses its own short-lived interface instead of ms_pkD3D9, so adapters can be listed before
    // any renderer has been created and without leaving the shared interface alive.
    IDirect3D9* pkD3D = ms_pfnDirect3DCreate9(SDK_VERSION);
    if (!pkD3D)
        return nullptr;
    ms_pkAdapterCatalog = new NiDX9AdapterCatalog(pkD3D, NiDX9AdapterCatalog::GetDisplayFormats());
    pkD3D->Release();
    return ms_pkAdapterCatalog;
}

void NiDX9Renderer::ReleaseDirect3D()
{
    // Interfaces have to be released before FreeLibrary, because their code lives inside the DLL
    // and a later Release would jump into unmapped memory.
    if (ms_pkD3D9) {
        ms_pkD3D9->Release();
        ms_pkD3D9 = nullptr;
    }
    delete ms_pkAdapterCatalog;
    ms_pkAdapterCatalog = nullptr;
    if (ms_hD3D9Library) {
        FreeLibrary(ms_hD3D9Library);
        ms_hD3D9Library = nullptr;
    }
    // The pointer refers to the unloaded module. Clearing it makes LoadDirect3DLibrary look the
    // function up again after a reload.
    ms_pfnDirect3DCreate9 = nullptr;
    NiDX9AdapterCatalog::RemoveAllDisplayFormats();
}

NiDX9Renderer* NiDX9Renderer::GetDX9Renderer()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return NiDynamicCast<NiDX9Renderer>(pkRenderer);
}

NiDX9TexturePreparer* NiDX9Renderer::GetTexturePreparer()
{
    // Created on first use, and only once a device exists; before that the result is null.
    // Initialize calls this to have it ready early.
    if (!m_spTexturePreparer && m_pkDevice)
        m_spTexturePreparer = new NiDX9TexturePreparer(this);
    return m_spTexturePreparer;
}

void NiDX9Renderer::ReportMissing(const char* pcOperation)
{
    NiDebugTraceAlt("NiDX9Renderer::%s> not available in this build of the renderer\n", pcOperation);
}

// ---------------------------------------------------------------------------------------------
// Construction and creation

NiDX9Renderer::NiDX9Renderer()
    : m_pkDevice(nullptr), m_kCaps{}, m_hDeviceWindow(nullptr), m_hFocusWindow(nullptr), m_acDriverInfo{},
      m_uiAdapter(0), m_eDeviceType(D3DDEVTYPE_HAL), m_uiBehaviorFlags(0), m_eAdapterFormat(D3DFMT_UNKNOWN),
      m_bSWVertexProcessing(false), m_bMixedVertexProcessing(false), m_pkAdapterInfo(nullptr),
      m_pkDeviceTypeInfo(nullptr), m_uiBackground(0xFF808080), m_fZClear(1.0f), m_uiStencilClear(0),
      m_uiRendFlags(0), m_acBehaviorText{}, m_afWorldRight{1.0f, 0.0f, 0.0f}, m_afWorldUp{0.0f, 1.0f, 0.0f},
      m_afModelRight{1.0f, 0.0f, 0.0f}, m_afModelUp{0.0f, 1.0f, 0.0f}, m_fNearDepth(0.1f),
      m_fDepthRange(100.0f), m_kViewport{0, 0, 1, 1, 0.0f, 1.0f}, m_uiMaxVertexBlendMatrices(0), m_uiMaxStreams(0),
      m_uiPixelShaderVersion(0), m_uiVertexShaderVersion(0), m_bMipmapCubeMaps(false), m_bDynamicTextures(false),
      m_uiResetCount(0), m_bDeviceLost(false), m_aapkTextureFormats{}, m_apkDefaultFormats{}, m_uiFallbackFormat(22),
      m_kWindowFrameBuffers(37), m_uiMaxNumRenderTargets(0), m_bIndependentBitDepths(false),
      m_bMRTPostPixelShaderBlending(false), m_auiPixelShaderBounds{}, m_auiVertexShaderBounds{},
      m_auiThirdShaderBounds{}, m_uiShaderBoundsLast(0), m_kPresentParams{}, m_kResetNotifyFuncs(0, 1),
      m_kResetNotifyData(0, 1), m_kLostNotifyFuncs(0, 1), m_kLostNotifyData(0, 1), m_pkLightCache(nullptr),
      m_kRenderedTextures(37), m_kRenderedCubeMaps(37), m_kDynamicTextures(37), m_kWorldMatrix{},
      m_pkBufferGroupManager(nullptr), m_pkPrivateGroup(nullptr), m_pkStreamingGroup(nullptr), m_kPrecacheMap(37),
      m_pkBatchPropertyState(nullptr), m_pkBatchEffectState(nullptr)
{
    // The initializer list leaves matrices zeroed at best, and a zero matrix would collapse all
    // geometry, so all four start as identity.
    SetIdentity(m_kWorldMatrix);
    SetIdentity(m_kViewMatrix);
    SetIdentity(m_kProjMatrix);
    SetIdentity(m_kInvViewMatrix);

    // Formats missing from this list, including the compressed ones, report 0 bits. Each value is
    // used as an array index below, so FORMAT_BITS_ENTRIES has to be greater than the largest
    // format value listed.
    static const struct
    {
        D3DFORMAT m_eFormat;
        unsigned char m_ucBits;
    } s_akBits[] = {
        {D3DFMT_R8G8B8, 24},
        {D3DFMT_A8R8G8B8, 32},
        {D3DFMT_X8R8G8B8, 32},
        {D3DFMT_R5G6B5, 16},
        {D3DFMT_X1R5G5B5, 16},
        {D3DFMT_A1R5G5B5, 16},
        {D3DFMT_A4R4G4B4, 16},
        {D3DFMT_R3G3B2, 8},
        {D3DFMT_A8, 8},
        {D3DFMT_A8R3G3B2, 16},
        {D3DFMT_X4R4G4B4, 16},
        {D3DFMT_A2B10G10R10, 32},
        {D3DFMT_A8B8G8R8, 32},
        {D3DFMT_X8B8G8R8, 32},
        {D3DFMT_G16R16, 32},
        {D3DFMT_A2R10G10B10, 32},
        {D3DFMT_A16B16G16R16, 64},
        {D3DFMT_A8P8, 16},
        {D3DFMT_P8, 8},
        {D3DFMT_L8, 8},
        {D3DFMT_A8L8, 16},
        {D3DFMT_A4L4, 8},
        {D3DFMT_V8U8, 16},
        {D3DFMT_L6V5U5, 16},
        {D3DFMT_X8L8V8U8, 32},
        {D3DFMT_Q8W8V8U8, 32},
        {D3DFMT_V16U16, 32},
        {D3DFMT_A2W10V10U10, 32},
        {D3DFMT_D16_LOCKABLE, 16},
        {D3DFMT_D32, 32},
        {D3DFMT_D15S1, 16},
        {D3DFMT_D24S8, 32},
        {D3DFMT_D24X8, 32},
        {D3DFMT_D24X4S4, 32},
        {D3DFMT_D16, 16},
        {D3DFMT_L16, 16},
        {D3DFMT_D32F_LOCKABLE, 32},
        {D3DFMT_D24FS8, 32},
        {D3DFMT_INDEX16, 16},
        {D3DFMT_INDEX32, 32},
        {D3DFMT_Q16W16V16U16, 64},
        {D3DFMT_R16F, 16},
        {D3DFMT_G16R16F, 32},
        {D3DFMT_A16B16G16R16F, 64},
        {D3DFMT_R32F, 32},
        {D3DFMT_G32R32F, 64},
        {D3DFMT_A32B32G32R32F, 128},
        {D3DFMT_CxV8U8, 16},
    };
    // The table is static, so each new renderer rewrites it with the same contents.
    memset(ms_aucFormatBits, 0, sizeof(ms_aucFormatBits));
    for (const auto& kEntry : s_akBits)
        ms_aucFormatBits[kEntry.m_eFormat] = kEntry.m_ucBits;
}

NiDX9RendererPtr NiDX9Renderer::Create(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags,
                                       HWND hDeviceWindow, HWND hFocusWindow, unsigned int uiAdapter,
                                       unsigned int uiDeviceType, unsigned int uiFrameBufferFormat,
                                       D3DFORMAT eDepthStencilFormat, unsigned int uiPresentationInterval,
                                       unsigned int uiSwapEffect, unsigned int uiFrameBufferMode,
                                       unsigned int uiBackBufferCount, unsigned int uiRefreshRate)
{
    // The shared interface must exist first, since Initialize calls CheckDeviceMultiSampleType and
    // CreateDevice on it without a null check.
    if (CreateDirect3D() == -1) {
        SetCreationError("Creation failed: Could not initialize DirectX9");
        NiDebugTraceAlt("NiDX9Renderer::Create> Invalid device ID specified - FAILING\n");
        return nullptr;
    }
    // The smart pointer owns the renderer from the start. When Initialize fails, returning null
    // destroys the half-built object, so the destructor has to cope with members that were never
    // created.
    NiDX9RendererPtr spRenderer = new NiDX9Renderer;
    if (!spRenderer->Initialize(uiWidth, uiHeight, uiFlags, hDeviceWindow, hFocusWindow, uiAdapter, uiDeviceType,
                                uiFrameBufferFormat, eDepthStencilFormat, uiPresentationInterval, uiSwapEffect,
                                uiFrameBufferMode, uiBackBufferCount, uiRefreshRate))
        return nullptr;
    return spRenderer;
}

bool NiDX9Renderer::SelectDeviceType(unsigned int uiDeviceType)
{
    // Translates a DEVDESC selector into a Direct3D device type and its vertex processing flags. A
    // pure device also needs the hardware flag, which is why that case sets both. An unknown
    // selector returns false before any member is changed.
    DWORD uiBehavior = 0;
    D3DDEVTYPE eType = D3DDEVTYPE_HAL;
    switch (uiDeviceType) {
    case DEVDESC_PURE:
        uiBehavior = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
        break;
    case DEVDESC_HAL_HWVERTEX:
        uiBehavior = D3DCREATE_HARDWARE_VERTEXPROCESSING;
        break;
    case DEVDESC_HAL_MIXEDVERTEX:
        uiBehavior = D3DCREATE_MIXED_VERTEXPROCESSING;
        break;
    case DEVDESC_HAL_SWVERTEX:
        uiBehavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        break;
    case DEVDESC_REF:
        eType = D3DDEVTYPE_REF;
        uiBehavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        break;
    case DEVDESC_REF_HWVERTEX:
        eType = D3DDEVTYPE_REF;
        uiBehavior = D3DCREATE_HARDWARE_VERTEXPROCESSING;
        break;
    case DEVDESC_REF_MIXEDVERTEX:
        eType = D3DDEVTYPE_REF;
        uiBehavior = D3DCREATE_MIXED_VERTEXPROCESSING;
        break;
    default:
        return false;
    }
    m_eDeviceType = eType;
    // Replaces only the vertex processing bits, so this can be called again while falling back.
    // With multithreading on, going from pure to plain hardware processing turns 0x54 into 0x44
    // and keeps the 0x04 bit.
    m_uiBehaviorFlags = (m_uiBehaviorFlags & ~VERTEX_PROCESSING_BITS) | uiBehavior;
    return true;
}

bool NiDX9Renderer::Initialize(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags, HWND hDeviceWindow,
                               HWND hFocusWindow, unsigned int uiAdapter, unsigned int uiDeviceType,
                               unsigned int uiFrameBufferFormat, D3DFORMAT eDepthStencilFormat,
                               unsigned int uiPresentationInterval, unsigned int uiSwapEffect,
                               unsigned int uiFrameBufferMode, unsigned int uiBackBufferCount,
                               unsigned int uiRefreshRate)
{
    // The request is kept exactly as passed in, before any fallback changes it. CheckDeviceCaps
    // later reads the frame buffer mode from here, so this has to be stored before the device is
    // created.
    m_kCreation = CreationParameters{uiWidth,
                                     uiHeight,
                                     uiFlags,
                                     hDeviceWindow,
                                     hFocusWindow,
                                     uiAdapter,
                                     uiDeviceType,
                                     uiFrameBufferFormat,
                                     eDepthStencilFormat,
                                     uiPresentationInterval,
                                     uiSwapEffect,
                                     uiFrameBufferMode,
                                     uiBackBufferCount,
                                     uiRefreshRate};
    const NiDX9AdapterCatalog* pkCatalog = GetAdapterCatalog();
    m_uiAdapter = uiAdapter;
    m_hDeviceWindow = hDeviceWindow;
    m_hFocusWindow = hFocusWindow;

    if (!SelectDeviceType(uiDeviceType)) {
        SetCreationError("Creation failed: Invalid 3D device type");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Invalid device ID specified - FAILING\n");
        return false;
    }
    // Set after SelectDeviceType, which preserves these bits each time the loop below chooses
    // another device type.
    if (uiFlags & USE_FPU_PRESERVE)
        m_uiBehaviorFlags |= D3DCREATE_FPU_PRESERVE;
    if (uiFlags & USE_MULTITHREADED)
        m_uiBehaviorFlags |= D3DCREATE_MULTITHREADED;

    // A failed catalog and an adapter index without an entry are both reported as an invalid
    // adapter.
    m_pkAdapterInfo = pkCatalog ? pkCatalog->GetAdapter(uiAdapter) : nullptr;
    if (!m_pkAdapterInfo) {
        SetCreationError("Creation failed: Invalid Adapter");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Invalid Adapter specified - FAILING\n");
        return false;
    }
    // This first check rejects a request for a device type the adapter does not have at all,
    // before any creation attempt or fallback.
    m_pkDeviceTypeInfo = m_eDeviceType == D3DDEVTYPE_HAL ? m_pkAdapterInfo->GetHAL() : m_pkAdapterInfo->GetREF();
    if (!m_pkDeviceTypeInfo || !m_pkDeviceTypeInfo->IsPresent()) {
        SetCreationError("Creation failed: Invalid 3D device type");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Invalid device ID specified - FAILING\n");
        return false;
    }

    D3DPRESENT_PARAMETERS kParams{};
    unsigned int uiSelector = uiDeviceType;
    // Tries the requested device type and then steps through the following DEVDESC values until a
    // device is created. Missing device types, unusable present parameters and failed creation all
    // lead to the same fallback step, so the relative order of the DEVDESC constants matters.
    for (;;) {
        NiDebugOutput("NiDX9Renderer::Initialize> Attempting to create rendering device\n");
        m_pkDeviceTypeInfo = m_eDeviceType == D3DDEVTYPE_HAL ? m_pkAdapterInfo->GetHAL() : m_pkAdapterInfo->GetREF();
        bool bTry = true;
        if (!m_pkDeviceTypeInfo || !m_pkDeviceTypeInfo->IsPresent()) {
            SetCreationError("Creation failed: Requested device not valid");
            NiDebugTrace("NiDX9Renderer::Initialize> No device of specified type \n");
            bTry = false;
        }
        if (bTry && BuildPresentParameters(hDeviceWindow, uiWidth, uiHeight, uiFlags, uiFrameBufferMode,
                                           uiFrameBufferFormat, eDepthStencilFormat, uiBackBufferCount, uiSwapEffect,
                                           uiRefreshRate, uiPresentationInterval, kParams)) {
            // CreateDevice may lower BackBufferCount in the structure when the requested number is
            // not possible. Remembering the value shows whether a second attempt with the adjusted
            // count is worthwhile.
            const UINT uiCount = kParams.BackBufferCount;
            HRESULT hr = ms_pkD3D9->CreateDevice(uiAdapter, m_eDeviceType, hFocusWindow, m_uiBehaviorFlags, &kParams,
                                                 &m_pkDevice);
            if (SUCCEEDED(hr))
                break;
            // Later code and the destructor treat a non-null pointer as a live device, so it is
            // reset after each failed attempt.
            m_pkDevice = nullptr;
            if (kParams.BackBufferCount != uiCount) {
                NiDebugTrace("NiDX9Renderer::Initialize> Specified number of backbuffers was invalid - trying "
                             "fewer backbuffers\n");
                hr = ms_pkD3D9->CreateDevice(uiAdapter, m_eDeviceType, hFocusWindow, m_uiBehaviorFlags, &kParams,
                                             &m_pkDevice);
                if (SUCCEEDED(hr))
                    break;
                m_pkDevice = nullptr;
            }
        }

        // A reference device is tried only when the caller asked for one, and it has nothing
        // further to fall back to.
        if (uiSelector == DEVDESC_REF) {
            SetCreationError("Creation failed: Could not create reference device");
            NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not create requested reference device - FAILING\n");
            return false;
        }
        ++uiSelector;
        // Falling back stops before the reference rasterizer, so a hardware request never silently
        // turns into a very slow software-emulated device.
        if (uiSelector == DEVDESC_REF) {
            NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not create hardware device of any type - FAILING\n");
            return false;
        }
        NiDebugTrace("NiDX9Renderer::Initialize> Could not create device of desired type - trying next-lower "
                     "device type\n");
        if (!SelectDeviceType(uiSelector)) {
            SetCreationError("Creation failed: Invalid 3D device type");
            NiDebugTraceAlt("NiDX9Renderer::Initialize> Invalid device ID specified - FAILING\n");
            return false;
        }
    }
    if (!m_pkDevice) {
        SetCreationError("Creation failed: Could not create hardware device");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not create device of any type - FAILING\n");
        return false;
    }
    // Copied only after success, because CreateDevice writes back the values it settled on, for
    // example the window's client size when a windowed request passed a width or height of 0.
    m_kPresentParams = kParams;

    // Must run before the objects below are built: the render state cache takes m_kCaps, and the
    // skinning setting comes from the flags computed there.
    if (!CheckDeviceCaps(kParams))
        return false;
    m_bMixedVertexProcessing = (m_uiBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    // This is also true for mixed processing, which does not carry the hardware flag. Code that
    // needs pure software processing has to test the mixed flag as well, as the text below does by
    // checking it first. Typical results are "PURE HW VP", "MIXED VP" and "SW VP".
    m_bSWVertexProcessing = (m_uiBehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) == 0;
    snprintf(m_acBehaviorText, sizeof(m_acBehaviorText), "%s%s",
             m_uiBehaviorFlags & D3DCREATE_PUREDEVICE ? "PURE " : "",
             m_bMixedVertexProcessing ? "MIXED VP" : (m_bSWVertexProcessing ? "SW VP" : "HW VP"));

    // The device window's frame buffer.
    NiDX92DBufferData::ClearBindingCache();
    NiDX92DBufferData::SetMaxBuffersPerGroup(0);
    Ni2DBufferPtr spBackBuffer;
    NiDX9ImplicitBufferDataPtr spColour = NiDX9ImplicitBufferData::Create(m_pkDevice, kParams, spBackBuffer);
    NiDepthStencilBufferPtr spDepth;
    NiDX9ImplicitDepthStencilBufferData::Create(m_pkDevice, spDepth);
    // The group ends up in m_kWindowFrameBuffers under the device window's handle, where the
    // destructor finds it. A missing colour buffer gives no group and fails initialization; a
    // missing depth buffer does not.
    m_spDefaultRenderTargetGroup = spColour ? MakeWindowGroup(hDeviceWindow, spColour, spDepth) : nullptr;
    if (!m_spDefaultRenderTargetGroup) {
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not create the device window's frame buffer - FAILING\n");
        return false;
    }
    // Takes the format from the real back buffer and strips its alpha, so A8R8G8B8 becomes
    // X8R8G8B8. This must happen before the texture tables are built, since every
    // CheckDeviceFormat call there passes m_eAdapterFormat.
    m_eAdapterFormat = FrameBufferFormatToDisplayFormat(
        D3DToFrameBufferFormat(NiDX9TextureFormats::GetD3DFormat(m_spDefaultRenderTargetGroup->GetPixelLayout(0))));

    if (!InitializeTextureDefaults()) {
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not initialize texture defaults - FAILING\n");
        return false;
    }

    // The last argument tells the cache whether the default frame buffer has a depth buffer at
    // all.
    m_spRenderState =
        NiDX9RenderStateCache::Create(this, m_kCaps, m_spDefaultRenderTargetGroup->GetDepthStencilBuffer() != nullptr);
    NiD3DShaderInterface::BindRenderer(this);
    m_spDefaultShader = new NiD3DDefaultShader;
    m_spDefaultShader->Initialize(this);
    m_spVertexBufferManager = new NiDX9VertexBufferManager(m_pkDevice);
    m_spIndexBufferManager = new NiDX9IndexBufferManager(m_pkDevice);
    GetTexturePreparer();
    // The group manager allocates through the vertex buffer manager, so that one has to exist
    // first. The destructor deletes them in the opposite order.
    m_pkBufferGroupManager = new NiDX9BufferGroupManager(m_pkDevice, m_spVertexBufferManager);
    m_pkBufferGroupManager->SetHardwareSkinning((m_uiRendFlags & CAPS_HARDWARESKINNING) != 0);
    // Both groups belong to the group manager. The renderer keeps plain pointers and only nulls
    // them once the manager is deleted.
    m_pkPrivateGroup = m_pkBufferGroupManager->CreateGroup(NiDX9BufferGroup::KIND_PRIVATE);
    m_pkStreamingGroup = m_pkBufferGroupManager->CreateGroup(NiDX9BufferGroup::KIND_STREAMING);
    m_pkLightCache = new NiDX9LightCache(m_spRenderState, m_pkDevice);

    // The default group is current just for this call, which installs a starting camera. Both
    // group pointers are null again when Initialize returns, so no target is selected until a
    // caller chooses one.
    m_spCurrentRenderTargetGroup = m_spDefaultRenderTargetGroup;
    Do_SetCameraData(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f),
                     NiPoint3(0.0f, 0.0f, 1.0f), NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 0.1f, 1.0f, false),
                     NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    m_spCurrentRenderTargetGroup = nullptr;
    m_spOnscreenRenderTargetGroup = nullptr;
    return true;
}

NiRenderTargetGroup* NiDX9Renderer::MakeWindowGroup(HWND hWnd, NiDX92DBufferData* pkColour,
                                                    NiDepthStencilBuffer* pkDepth)
{
    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(1, this);
    // A null colour buffer is tolerated here and simply yields no group, so callers need not check
    // it beforehand.
    if (!spGroup || !pkColour || !spGroup->AttachBuffer(pkColour->GetBuffer(), 0))
        return nullptr;
    spGroup->AttachDepthStencilBuffer(pkDepth);
    if (!m_kWindowFrameBuffers.SetAt(hWnd, spGroup))
        return nullptr;
    // The map stores a plain pointer, so this extra reference is the map's own. It keeps the group
    // alive after the local smart pointer goes away, which makes the returned pointer valid, and
    // the destructor gives it back.
    spGroup->IncRefCount();
    return spGroup;
}

bool NiDX9Renderer::BuildPresentParameters(HWND hDeviceWindow, unsigned int uiWidth, unsigned int uiHeight,
                                           unsigned int uiFlags, unsigned int uiFrameBufferMode,
                                           unsigned int uiFrameBufferFormat, D3DFORMAT eDepthStencilFormat,
                                           unsigned int uiBackBufferCount, unsigned int uiSwapEffect,
                                           unsigned int uiRefreshRate, unsigned int uiPresentationInterval,
                                           D3DPRESENT_PARAMETERS& kParams)
{
    // Fills kParams from the request and adjusts whatever the device cannot do. Sample type,
    // quality, buffer count, refresh rate and interval are corrected quietly, while a missing
    // frame buffer format, depth format or fullscreen mode makes the method return false, which
    // sends Initialize on to the next device type.
    const bool bWindowed = (uiFlags & USE_FULLSCREEN) == 0;
    const int iBits = (uiFlags & USE_16BITBUFFERS) ? 16 : 32;
    if (!m_pkDeviceTypeInfo || !m_pkAdapterInfo)
        return false;

    // An unknown format means the caller leaves the choice to the device information, at 16 or 32
    // bits depending on the flags. If it is still unknown afterwards, nothing matched.
    if (uiFrameBufferFormat == FBFMT_UNKNOWN)
        uiFrameBufferFormat = m_pkDeviceTypeInfo->FindFrameBufferFormat(bWindowed, iBits);
    if (uiFrameBufferFormat == FBFMT_UNKNOWN) {
        SetCreationError("Creation failed: Could not find desired framebuffer format");
        NiDebugTrace("NiDX9Renderer::Initialize> No matching framebuffer format available\n");
        return false;
    }
    const D3DFORMAT eBackBuffer = FrameBufferFormatToD3D(uiFrameBufferFormat);
    // The depth format depends on both the display format and the back buffer format, so it can be
    // looked up only after the frame buffer format is settled.
    if (eDepthStencilFormat == D3DFMT_UNKNOWN)
        eDepthStencilFormat = m_pkDeviceTypeInfo->FindDepthStencilFormat(
            FrameBufferFormatToDisplayFormat(uiFrameBufferFormat), eBackBuffer, static_cast<unsigned int>(iBits),
            (uiFlags & USE_STENCIL) ? 1 : 0);
    if (eDepthStencilFormat == D3DFMT_UNKNOWN) {
        SetCreationError("Creation failed: Could not find desired depth/stencil format");
        NiDebugTrace("NiDX9Renderer::Initialize> No matching depth/stencil format available\n");
        return false;
    }

    memset(&kParams, 0, sizeof(kParams));
    kParams.BackBufferWidth = uiWidth;
    kParams.BackBufferHeight = uiHeight;
    kParams.BackBufferFormat = eBackBuffer;
    kParams.MultiSampleType = FrameBufferModeToMultisample(uiFrameBufferMode);
    // With the quality flag set, the remaining bits are the level. For the other sample types
    // those bits are the sample count, so the quality stays 0.
    kParams.MultiSampleQuality =
        kParams.MultiSampleType == D3DMULTISAMPLE_NONMASKABLE ? (uiFrameBufferMode & ~FBMODE_QUALITY) : 0;
    kParams.AutoDepthStencilFormat = eDepthStencilFormat;
    kParams.BackBufferCount = uiBackBufferCount;
    kParams.EnableAutoDepthStencil = (uiFlags & USE_MANUALDEPTHSTENCIL) ? FALSE : TRUE;
    kParams.Windowed = bWindowed ? TRUE : FALSE;
    kParams.SwapEffect = GetSwapEffect(uiSwapEffect, uiFrameBufferMode);
    kParams.hDeviceWindow = hDeviceWindow;
    kParams.Flags = uiFrameBufferMode == FBMODE_LOCKABLE ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
    kParams.FullScreen_RefreshRateInHz = uiRefreshRate;
    kParams.PresentationInterval = PresentationIntervalToD3D(uiPresentationInterval);

    // Receives the number of quality levels for this type. Valid levels run from 0 to that number
    // minus 1, so asking for level 5 when 4 exist gives 3.
    DWORD uiLevels = 0;
    if (FAILED(ms_pkD3D9->CheckDeviceMultiSampleType(m_uiAdapter, m_eDeviceType, eBackBuffer, kParams.Windowed,
                                                     kParams.MultiSampleType, &uiLevels))) {
        NiDebugTrace("NiDX9Renderer::Initialize> Could not support requested antialiasing mode - disabling\n");
        kParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    } else if (kParams.MultiSampleQuality >= uiLevels) {
        kParams.MultiSampleQuality = uiLevels > 0 ? uiLevels - 1 : 0;
    }

    // Direct3D 9 treats a count of 0 as 1 and allows at most 3 back buffers with ordinary swap
    // effects. Clamping first also means that a count changed by CreateDevice really reflects a
    // device limit.
    if (kParams.BackBufferCount == 0)
        kParams.BackBufferCount = 1;
    else if (kParams.BackBufferCount > 3)
        kParams.BackBufferCount = 3;

    if (bWindowed) {
        // Direct3D 9 requires a refresh rate of 0 for windowed devices, which follow the desktop's
        // rate.
        kParams.FullScreen_RefreshRateInHz = 0;
    } else {
        // FindMode takes the wanted rate and replaces it with the one it matched, so a copy is
        // passed in order to notice and report a difference.
        unsigned int uiRate = kParams.FullScreen_RefreshRateInHz;
        if (!m_pkAdapterInfo->FindMode(FrameBufferFormatToDisplayFormat(D3DToFrameBufferFormat(eBackBuffer)), uiWidth,
                                       uiHeight, &uiRate)) {
            SetCreationError("Creation failed: Could not match desired fullscreen mode");
            NiDebugTrace("NiDX9Renderer::Initialize> Could not find matching fullscreen display mode\n");
            return false;
        }
        if (uiRate != kParams.FullScreen_RefreshRateInHz)
            NiDebugTrace("NiDX9Renderer::Initialize> Could not match requested fullscreen refresh rate - using "
                         "closest\n");
        kParams.FullScreen_RefreshRateInHz = uiRate;
    }

    // Windowed swap chains in Direct3D 9 support only the default, one and immediate intervals.
    // Code 2, for example, has become D3DPRESENT_INTERVAL_TWO by now and is changed to immediate.
    if (bWindowed) {
        if (kParams.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT &&
            kParams.PresentationInterval != D3DPRESENT_INTERVAL_ONE &&
            kParams.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
            kParams.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    } else if (kParams.PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT ||
               !(m_pkDeviceTypeInfo->GetCaps().PresentationIntervals & kParams.PresentationInterval)) {
        // In fullscreen, an interval that the caps do not list would make device creation fail, so
        // it is replaced by waiting for one refresh. The default interval is also made explicit
        // here.
        kParams.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    }
    return true;
}

bool NiDX9Renderer::CheckDeviceCaps(const D3DPRESENT_PARAMETERS& kParams)
{
    if (FAILED(m_pkDevice->GetDeviceCaps(&m_kCaps))) {
        SetCreationError("Creation failed: Could not query device caps");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Could not query device caps - FAILING\n");
        return false;
    }
    // Requires two textures in one pass. Returning false here fails Initialize although a device
    // already exists; the destructor then releases it.
    if (m_kCaps.MaxTextureBlendStages < 2 || m_kCaps.MaxSimultaneousTextures < 2) {
        SetCreationError("Creation failed: Device does not support single-pass multi-texture");
        NiDebugTraceAlt("NiDX9Renderer::Initialize> Device does not support single-pass multi-texture - FAILING\n");
        return false;
    }
    // Without the POW2 capability, textures of any size are allowed; with POW2 and the conditional
    // bit, other sizes work only under restrictions. These are plain assignments that discard
    // earlier flags, so the skinning bit has to be added afterwards.
    if (!(m_kCaps.TextureCaps & D3DPTEXTURECAPS_POW2))
        m_uiRendFlags = CAPS_NONPOW2_TEXT;
    else if (m_kCaps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL)
        m_uiRendFlags = CAPS_NONPOW2_CONDITIONAL_TEXT;
    else
        m_uiRendFlags = 0;

    // True for mixed processing too, hence the second flag. Pure software processing uses a fixed
    // 4 blend matrices, while hardware and mixed devices use the number from the caps. Four or
    // more switch hardware skinning on.
    const bool bSoftware = (m_uiBehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) == 0;
    const bool bMixed = (m_uiBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    m_uiMaxVertexBlendMatrices = (bSoftware && !bMixed) ? 4 : m_kCaps.MaxVertexBlendMatrices;
    if (m_uiMaxVertexBlendMatrices >= 4)
        m_uiRendFlags |= CAPS_HARDWARESKINNING;

    m_uiMaxStreams = m_kCaps.MaxStreams;
    m_uiPixelShaderVersion = m_kCaps.PixelShaderVersion;
    m_uiVertexShaderVersion = m_kCaps.VertexShaderVersion;
    m_bMipmapCubeMaps = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) != 0;
    m_bDynamicTextures = (m_kCaps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) != 0;
    // Direct3D 9 does not allow multisampling together with several render targets, so the limit
    // drops to 1. Both the original request and the final parameters are tested, so a request for
    // 4 samples that was turned down still gives 1.
    m_uiMaxNumRenderTargets = FrameBufferModeToMultisample(m_kCreation.m_uiFrameBufferMode) != D3DMULTISAMPLE_NONE ||
                                      kParams.MultiSampleType != D3DMULTISAMPLE_NONE
                                  ? 1
                                  : m_kCaps.NumSimultaneousRTs;
    m_bIndependentBitDepths = (m_kCaps.PrimitiveMiscCaps & D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS) != 0;
    m_bMRTPostPixelShaderBlending = (m_kCaps.PrimitiveMiscCaps & D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING) != 0;

    // Shader version words hold 0xFFFF in the high half for pixel shaders and 0xFFFE for vertex
    // shaders, with major and minor version below. The middle entries are therefore version 0.0 of
    // each kind, and the outer ones are the device's own version.
    m_auiPixelShaderBounds[0] = m_uiPixelShaderVersion;
    m_auiPixelShaderBounds[1] = 0xFFFF0000;
    m_auiPixelShaderBounds[2] = m_uiPixelShaderVersion;
    m_auiVertexShaderBounds[0] = m_uiVertexShaderVersion;
    m_auiVertexShaderBounds[1] = 0xFFFE0000;
    m_auiVertexShaderBounds[2] = m_uiVertexShaderVersion;
    m_auiThirdShaderBounds[0] = m_auiThirdShaderBounds[1] = m_auiThirdShaderBounds[2] = 0xFFFE0000;
    m_uiShaderBoundsLast = 2;
    // These counts are kept per class rather than per renderer, so they describe the device
    // initialized last. The destructor reads the stage count back when it unbinds textures.
    NiD3DRenderStateCache::SetStageCount(m_kCaps.MaxTextureBlendStages);
    NiD3DStage::SetTextureCount(m_kCaps.MaxSimultaneousTextures);
    // Extracts the major pixel shader version: 0xFFFF0300 gives 3 and so 16 samplers, the number
    // Direct3D 9 provides from shader model 2 on, while 0xFFFF0104 gives 1 and uses the blend
    // stage count.
    NiD3DStage::SetSamplerCount(((m_uiPixelShaderVersion >> 8) & 0xFF) < 2 ? m_kCaps.MaxTextureBlendStages : 16);

    // The third column is the mip filter, the only one of the three for which D3DTEXF_NONE is
    // valid; it switches mipmapping off. Row 2, with three linear entries, is trilinear filtering.
    static const D3DTEXTUREFILTERTYPE s_aeFilters[6][3] = {
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE},     {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_NONE},
        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR}, {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_POINT},
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR},   {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT},
    };
    static const D3DTEXTUREADDRESS s_aeClamps[4][2] = {
        {D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP},
        {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP},
        {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP},
        {D3DTADDRESS_WRAP, D3DTADDRESS_WRAP},
    };
    memcpy(ms_aeFilterModes, s_aeFilters, sizeof(ms_aeFilterModes));
    memcpy(ms_aeClampModes, s_aeClamps, sizeof(ms_aeClampModes));
    // With projection support the device divides by the last of three coordinates. Otherwise two
    // coordinates are passed through without any division.
    ms_uiProjectedTextureFlags = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_PROJECTED)
                                     ? static_cast<DWORD>(D3DTTFF_COUNT3 | D3DTTFF_PROJECTED)
                                     : static_cast<DWORD>(D3DTTFF_COUNT2);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Texture formats and defaults

void NiDX9Renderer::BuildTextureFormatTable(TextureTable eTable, unsigned int uiUsage, D3DRESOURCETYPE eType)
{
    // Render-target tables hold only formats the device can render to.
    const DWORD uiD3DUsage = uiUsage ? D3DUSAGE_RENDERTARGET : 0;
    // Fills one table with a copy of each predefined layout whose format the device accepts for
    // this resource type and usage. A null slot means unsupported, and uiUsage is treated only as
    // zero or non-zero.
    NiPixelLayout** ppkTable = m_aapkTextureFormats[eTable];
    for (unsigned int i = 0; i < TEXTURE_SLOTS; ++i) {
        // These two slots are never filled, so they stay null and read as unsupported.
        if (i == 6 || i == 7)
            continue;
        // Drops the old entry first, so a table can be rebuilt without leaking. Default formats
        // point at these objects and have to be chosen again after a rebuild, which
        // InitializeTextureDefaults does.
        delete ppkTable[i];
        ppkTable[i] = nullptr;
        const NiPixelLayout* pkPredefined = NiPixelLayout::GetSlotLayout(i);
        const D3DFORMAT eFormat = NiDX9TextureFormats::GetSlotFormat(i);
        if (!pkPredefined || !ms_pkD3D9 ||
            FAILED(
                ms_pkD3D9->CheckDeviceFormat(m_uiAdapter, m_eDeviceType, m_eAdapterFormat, uiD3DUsage, eType, eFormat)))
            continue;
        auto* pkLayout = new NiPixelLayout(*pkPredefined);
        // The layout carries its D3DFORMAT and its own slot number, so code that holds only the
        // layout can get back to both. CreateDefaultTextureData reads the slot number for the
        // fallback format.
        pkLayout->SetRendererHint(static_cast<int>(eFormat));
        pkLayout->SetRendererSlot(i);
        ppkTable[i] = pkLayout;
    }
}

bool NiDX9Renderer::CreateDefaultTextureData()
{
    // Slots in order of preference; the first one the device supports wins. If slot 1 is missing
    // but slot 0 is present, slot 0 becomes the default.
    static const unsigned int s_auiDefaultOrder[] = {1, 0, 2, 4, 3, 5};
    for (unsigned int t = 0; t < TEXUSE_NUM; ++t) {
        m_apkDefaultFormats[t] = nullptr;
        m_aspDefaultData[t] = nullptr;
        for (unsigned int uiSlot : s_auiDefaultOrder) {
            if (m_aapkTextureFormats[t][uiSlot]) {
                // Borrowed from the table, which keeps ownership. ReleaseTextureTables therefore
                // deletes the table entries and merely nulls this pointer.
                m_apkDefaultFormats[t] = m_aapkTextureFormats[t][uiSlot];
                break;
            }
        }
        // A device may lack a whole category, such as renderable cube maps. Its default format and
        // data then stay null, and only a missing plain texture format counts as failure below.
        if (!m_apkDefaultFormats[t])
            continue;
        // A 4x4 block with every byte 0xFF, which is opaque white in ordinary colour formats.
        NiPixelDataPtr spData = new NiPixelData(4, 4, *m_apkDefaultFormats[t]);
        if (unsigned char* pucPixels = spData->GetPixels())
            memset(pucPixels, 0xFF, spData->GetSizeInBytes());
        m_aspDefaultData[t] = spData;
    }
    if (!m_apkDefaultFormats[TEXUSE_TEXTURE])
        return false;
    NiPixelLayout::SetDefault(*m_apkDefaultFormats[TEXUSE_TEXTURE]);
    m_uiFallbackFormat = m_apkDefaultFormats[TEXUSE_TEXTURE]->GetRendererSlot();
    return true;
}

bool NiDX9Renderer::InitializeTextureDefaults()
{
    // All four tables have to be complete before the defaults are picked from them, and
    // m_eAdapterFormat must already be set.
    BuildTextureFormatTable(TEXUSE_TEXTURE, 0, D3DRTYPE_TEXTURE);
    BuildTextureFormatTable(TEXUSE_RENDERED_TEX, 1, D3DRTYPE_TEXTURE);
    BuildTextureFormatTable(TEXUSE_CUBE, 0, D3DRTYPE_CUBETEXTURE);
    BuildTextureFormatTable(TEXUSE_RENDERED_CUBE, 1, D3DRTYPE_CUBETEXTURE);
    CreateDefaultTextureData();

    // The result of the call above is not used; a null plain texture default is the same failure
    // and is caught here.
    const NiPixelLayout* pkLayout = m_apkDefaultFormats[TEXUSE_TEXTURE];
    if (!pkLayout)
        return false;
    // Two texels side by side: the first has every byte 0x00, the second every byte 0xFF. With a
    // 4-byte format that is bytes 0 to 3 and then 4 to 7. Mipmaps are turned off, since a smaller
    // level would blend the two into one.
    NiPixelDataPtr spClip = new NiPixelData(2, 1, *pkLayout);
    unsigned char* pucPixels = spClip->GetPixels();
    if (!pucPixels)
        return false;
    const unsigned int uiBytes = pkLayout->GetBytesPerPixel();
    memset(pucPixels, 0x00, uiBytes);
    memset(pucPixels + uiBytes, 0xFF, uiBytes);
    m_spClipperTexture = NiSourceTexture::CreateFromPixelData(
        spClip, NiTexture::FormatPrefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::ALPHA_NONE,
                                       NiTexture::FormatPrefs::MIP_NO));
    return true;
}

void NiDX9Renderer::ReleaseTextureTables()
{
    for (unsigned int t = 0; t < TEXUSE_NUM; ++t) {
        // Iterates by reference so that each slot itself is nulled. That makes a second call
        // harmless, because deleting null does nothing.
        for (NiPixelLayout*& pkLayout : m_aapkTextureFormats[t]) {
            delete pkLayout;
            pkLayout = nullptr;
        }
        m_apkDefaultFormats[t] = nullptr;
        m_aspDefaultData[t] = nullptr;
    }
}

const NiPixelLayout* NiDX9Renderer::GetTextureFormat(unsigned int uiSlot, TextureTable eTable) const
{
    // The layout is borrowed and may be null, either because an index is out of range or because
    // the device does not support that format.
    return uiSlot < TEXTURE_SLOTS && eTable < TEXUSE_NUM ? m_aapkTextureFormats[eTable][uiSlot] : nullptr;
}

const NiPixelLayout* NiDX9Renderer::FindClosestPixelFormat(const NiTexture::FormatPrefs& kPrefs) const
{
    // Searches only the plain texture table, so the result is not necessarily usable as a render
    // target or cube map.
    return NiDX9TextureFormats::SelectForPrefs(kPrefs, m_aapkTextureFormats[TEXUSE_TEXTURE]);
}

bool NiDX9Renderer::IsPostPixelShaderBlendingFormat(D3DFORMAT eFormat) const
{
    // Asks the device directly on every call, and answers false when no Direct3D interface exists.
    return ms_pkD3D9 &&
           SUCCEEDED(ms_pkD3D9->CheckDeviceFormat(m_uiAdapter, m_eDeviceType, m_eAdapterFormat,
                                                  D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING, D3DRTYPE_TEXTURE, eFormat));
}

// ---------------------------------------------------------------------------------------------
// Queries

const char* NiDX9Renderer::GetDeviceTypeName() const
{
    switch (m_eDeviceType) {
    case D3DDEVTYPE_HAL:
        return "HAL";
    case D3DDEVTYPE_REF:
        return "REF";
    case D3DDEVTYPE_SW:
        return "SW";
    default:
        return "???";
    }
}

const char* NiDX9Renderer::GetDriverInfo() const
{
    // The text lives in a buffer inside the renderer, so the returned pointer is overwritten by
    // the next call and dies with the renderer. If the adapter query fails, the result is an empty
    // string, never null.
    m_acDriverInfo[0] = '\0';
    D3DADAPTER_IDENTIFIER9 kIdentifier{};
    if (ms_pkD3D9 && SUCCEEDED(ms_pkD3D9->GetAdapterIdentifier(m_uiAdapter, 0, &kIdentifier)))
        snprintf(m_acDriverInfo, sizeof(m_acDriverInfo), "%.480s (%s-%s)", kIdentifier.Description, GetDeviceTypeName(),
                 GetBehaviorFlagsText());
    return m_acDriverInfo;
}

void NiDX9Renderer::GetShaderVersionBounds(unsigned int auiPixel[3], unsigned int auiVertex[3],
                                           unsigned int auiThird[3], unsigned int& uiLast) const
{
    for (int i = 0; i < 3; ++i) {
        auiPixel[i] = m_auiPixelShaderBounds[i];
        auiVertex[i] = m_auiVertexShaderBounds[i];
        auiThird[i] = m_auiThirdShaderBounds[i];
    }
    uiLast = m_uiShaderBoundsLast;
}

bool NiDX9Renderer::SetMipmapSkipLevel(unsigned int uiSkip)
{
    // One setting shared by all renderers. It is only stored here.
    ms_uiMipmapSkipLevel = uiSkip;
    return true;
}

NiDX9RenderStateCache* NiDX9Renderer::GetRenderState() const
{
    return m_spRenderState;
}

NiDX9IndexBufferManager* NiDX9Renderer::GetIndexBufferManager() const
{
    return m_spIndexBufferManager;
}

NiDX9VertexBufferManager* NiDX9Renderer::GetVertexBufferManager() const
{
    return m_spVertexBufferManager;
}

bool NiDX9Renderer::GetCullInvert() const
{
    // Before the render state cache exists, the getters fall back to false here and to 1.0 for
    // fog, and the setters do nothing. SetCullInvert returns true either way, so its result does
    // not show whether the value was applied.
    return m_spRenderState && m_spRenderState->GetCullInvert();
}

bool NiDX9Renderer::SetCullInvert(bool bInvert)
{
    if (m_spRenderState)
        m_spRenderState->SetCullInvert(bInvert);
    return true;
}

float NiDX9Renderer::GetMaxFogValue() const
{
    return m_spRenderState ? m_spRenderState->GetMaxFogValue() : 1.0f;
}

void NiDX9Renderer::SetMaxFogValue(float fMax)
{
    if (m_spRenderState)
        m_spRenderState->SetMaxFogValue(fMax);
}

// ---------------------------------------------------------------------------------------------
// Frames

bool NiDX9Renderer::Do_BeginFrame()
{
    // While the device cannot be restored, the frame counts as successful but no scene is opened.
    // The end and present methods check m_bDeviceLost themselves and skip their work, so the
    // caller's frame loop keeps running.
    if (!LostDeviceRestore())
        return true;
    // Pending geometry is packed and the previous frame's effects and lights are cleared before
    // the scene opens, so drawing starts from a known state.
    PackPrecachedGeometry();
    if (m_spDefaultShader)
        m_spDefaultShader->ClearEffectLists();
    if (m_pkLightCache)
        m_pkLightCache->DisableAllLights();
    if (FAILED(m_pkDevice->BeginScene()))
        return false;
    // Buffers still queued here belong to a frame that was never presented, for instance because
    // the device was lost. Their references have to be given back or the buffers would leak.
    while (!m_kPresentList.IsEmpty())
        m_kPresentList.RemoveHead()->DecRefCount();
    return true;
}

bool NiDX9Renderer::Do_EndFrame()
{
    // No scene was opened for a lost device, and EndScene without a matching BeginScene is an
    // error.
    if (m_bDeviceLost)
        return true;
    if (FAILED(m_pkDevice->EndScene()))
        return false;
    // Advances only after the scene has ended successfully, so the stamp counts completed frames.
    if (m_spVertexBufferManager)
        m_spVertexBufferManager->AdvanceFrameStamp();
    return true;
}

bool NiDX9Renderer::Do_PresentFrame()
{
    if (m_bDeviceLost)
        return true;
    // Each queued entry holds one reference. It is released only after the presentation, since
    // that may be the last reference keeping the buffer alive. On a lost device the queue is left
    // for the next Do_BeginFrame to empty.
    while (!m_kPresentList.IsEmpty()) {
        NiDX92DBufferData* pkData = m_kPresentList.RemoveHead();
        pkData->PresentBuffer();
        pkData->DecRefCount();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Destruction

NiDX9Renderer::~NiDX9Renderer()
{
    // Teardown goes from users to what they use: cached geometry, shaders and textures first, the
    // device last. It also runs after a failed Initialize, so members that may be missing are
    // tested before use.
    ClearPrecacheMap();
    PurgeAllShaders();
    if (m_spDefaultShader) {
        m_spDefaultShader->DestroyRendererData();
        m_spDefaultShader->SetRenderer(nullptr);
    }
    NiDX9Renderer::PurgeAllTextures();
    // The device holds a reference to every bound texture, stream and index buffer. Unbinding them
    // lets those resources go when their owners release them below.
    if (m_pkDevice && m_spRenderState) {
        for (unsigned int i = 0; i < NiD3DRenderStateCache::GetStageCount(); ++i)
            m_spRenderState->SetTexture(i, nullptr);
    }
    if (m_pkDevice) {
        for (unsigned int i = 0; i < m_uiMaxStreams; ++i)
            m_pkDevice->SetStreamSource(i, nullptr, 0, 0);
        m_pkDevice->SetIndices(nullptr);
    }
    ReleaseTextureTables();
    NiDX9AdditionalDepthStencilBufferData::ReleaseAllAdditionalDepth();

    while (!m_kPresentList.IsEmpty())
        m_kPresentList.RemoveHead()->DecRefCount();
    // Dropping these pointers does not yet destroy the window groups, because the map still holds
    // its own reference to each. That is why the loop below can still reach them.
    m_spCurrentRenderTargetGroup = nullptr;
    m_spOnscreenRenderTargetGroup = nullptr;
    m_spDefaultRenderTargetGroup = nullptr;
    NiHashMapPos kPos = m_kWindowFrameBuffers.GetFirstPos();
    while (kPos) {
        HWND hWnd = nullptr;
        NiRenderTargetGroup* pkGroup = nullptr;
        m_kWindowFrameBuffers.GetNext(kPos, hWnd, pkGroup);
        if (!pkGroup)
            continue;
        // Other code may still hold these buffers after the renderer is gone. Removing their
        // renderer data keeps them from carrying device objects along with them.
        for (unsigned int i = 0; i < pkGroup->GetBufferCount(); ++i) {
            if (Ni2DBuffer* pkBuffer = pkGroup->GetBuffer(i))
                pkBuffer->SetRendererData(nullptr);
        }
        if (NiDepthStencilBuffer* pkDepth = pkGroup->GetDepthStencilBuffer())
            pkDepth->SetRendererData(nullptr);
        // Returns the reference taken for the map in MakeWindowGroup. The map itself is emptied
        // only after the loop, so the iteration stays valid.
        pkGroup->DecRefCount();
    }
    m_kWindowFrameBuffers.RemoveAll();
    // The binding cache is static, so it would otherwise outlive this renderer and keep stale
    // entries for the next one.
    NiDX92DBufferData::ClearBindingCache();
    NiDX92DBufferData::SetMaxBuffersPerGroup(0);

    RemoveAllNotificationFunctions();
    m_spDefaultShader = nullptr;
    // Takes both buffer groups with it and goes before the vertex buffer manager it was built on.
    delete m_pkBufferGroupManager;
    m_pkBufferGroupManager = nullptr;
    m_pkPrivateGroup = nullptr;
    m_pkStreamingGroup = nullptr;
    m_spClipperTexture = nullptr;
    m_spScreenTextureState = nullptr;
    m_spVertexBufferManager = nullptr;
    m_spIndexBufferManager = nullptr;
    delete m_pkLightCache;
    m_pkLightCache = nullptr;
    // Another renderer may have been bound since, and its binding must stay intact, so only this
    // renderer's own binding is undone.
    if (NiD3DRenderPass::GetD3DRenderer() == this)
        NiD3DShaderInterface::UnbindRenderer();
    m_spTexturePreparer = nullptr;
    m_spRenderState = nullptr;
    // Released last, after everything created from the device. The shared IDirect3D9 interface and
    // the DLL stay loaded for other renderers until ReleaseDirect3D is called.
    if (m_pkDevice) {
        m_pkDevice->Release();
        m_pkDevice = nullptr;
    }
}
