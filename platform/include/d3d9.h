/*
 * Declares the COM interfaces through which a program reaches Direct3D 9, with their result codes
 * and identifiers. Control starts at Direct3DCreate9: its object answers questions about adapters
 * and formats and creates the device, and the device creates the resources, holds the render state
 * and takes the draw calls. Most methods report an HRESULT and hand objects back through pointer
 * parameters, with a reference the caller must release. The methods are pure virtual and their
 * order fixes the call table, so callers and the implementing device must be built against the
 * same declarations.
 */
#pragma once
// Direct3D 9 as the code uses it: the interfaces and Direct3DCreate9. On this machine a
// software device answers (platform/d3d9/): it keeps every resource's bytes, mirrors the
// device state and validates calls, but draws nothing. Tests steer it through
// platform/testing/d3d9.h.
//
// The interfaces carry the methods the code calls, in an order of their own (no binary
// compatibility with the platform is sought). Interface identifiers are the layer's own values.

#include "d3d9types.h"
#include "d3d9caps.h"

// ---------------------------------------------------------------------------------------------
// Results

#define _FACD3D 0x876
// Builds a failure code: the severity bit makes the value negative, which FAILED tests for. Code
// 2156 is 0x86C, so D3DERR_INVALIDCALL becomes 0x8876086C.
#define MAKE_D3DHRESULT(code) MAKE_HRESULT(1, _FACD3D, code)
// The same layout with severity 0, so SUCCEEDED accepts the result: code 1 would give 0x08760001.
#define MAKE_D3DSTATUS(code) MAKE_HRESULT(0, _FACD3D, code)

#define D3D_OK S_OK
#define D3DERR_WRONGTEXTUREFORMAT MAKE_D3DHRESULT(2072)
#define D3DERR_UNSUPPORTEDCOLOROPERATION MAKE_D3DHRESULT(2073)
#define D3DERR_UNSUPPORTEDCOLORARG MAKE_D3DHRESULT(2074)
#define D3DERR_UNSUPPORTEDALPHAOPERATION MAKE_D3DHRESULT(2075)
#define D3DERR_UNSUPPORTEDALPHAARG MAKE_D3DHRESULT(2076)
#define D3DERR_TOOMANYOPERATIONS MAKE_D3DHRESULT(2077)
#define D3DERR_CONFLICTINGTEXTUREFILTER MAKE_D3DHRESULT(2078)
#define D3DERR_UNSUPPORTEDFACTORVALUE MAKE_D3DHRESULT(2079)
#define D3DERR_CONFLICTINGRENDERSTATE MAKE_D3DHRESULT(2081)
#define D3DERR_UNSUPPORTEDTEXTUREFILTER MAKE_D3DHRESULT(2082)
#define D3DERR_CONFLICTINGTEXTUREPALETTE MAKE_D3DHRESULT(2086)
#define D3DERR_DRIVERINTERNALERROR MAKE_D3DHRESULT(2087)
#define D3DERR_NOTFOUND MAKE_D3DHRESULT(2150)
#define D3DERR_MOREDATA MAKE_D3DHRESULT(2151)
// While this is reported the device cannot be reset yet; the program waits and asks
// TestCooperativeLevel again.
#define D3DERR_DEVICELOST MAKE_D3DHRESULT(2152)
// The device can be brought back now: the program releases what must not survive and calls Reset.
#define D3DERR_DEVICENOTRESET MAKE_D3DHRESULT(2153)
#define D3DERR_NOTAVAILABLE MAKE_D3DHRESULT(2154)
// Unlike most of its neighbours this code is below 2048: 380 is 0x17C, giving 0x8876017C.
#define D3DERR_OUTOFVIDEOMEMORY MAKE_D3DHRESULT(380)
#define D3DERR_INVALIDDEVICE MAKE_D3DHRESULT(2155)
#define D3DERR_INVALIDCALL MAKE_D3DHRESULT(2156)
#define D3DERR_DRIVERINVALIDCALL MAKE_D3DHRESULT(2157)
// Not a real fault: a call that was asked not to wait found the device busy and can be tried again
// later.
#define D3DERR_WASSTILLDRAWING MAKE_D3DHRESULT(540)

// ---------------------------------------------------------------------------------------------
// Interface identifiers

inline constexpr GUID IID_IDirect3D9 = {0x54616c76, 0x6439, 0x0001, {'T', 'a', 'l', 'v', 'd', '3', 'd', 1}};
// The identifiers differ only in the third field and the last byte, which hold the same number:
// 0x000c goes with 12 for the swap chain. A new interface needs a number not used yet, or
// QueryInterface could not tell the two apart. Being inline, the constants may be included in many
// source files without clashing.
inline constexpr GUID IID_IDirect3DDevice9 = {0x54616c76, 0x6439, 0x0002, {'T', 'a', 'l', 'v', 'd', '3', 'd', 2}};
inline constexpr GUID IID_IDirect3DResource9 = {0x54616c76, 0x6439, 0x0003, {'T', 'a', 'l', 'v', 'd', '3', 'd', 3}};
inline constexpr GUID IID_IDirect3DBaseTexture9 = {0x54616c76, 0x6439, 0x0004, {'T', 'a', 'l', 'v', 'd', '3', 'd', 4}};
inline constexpr GUID IID_IDirect3DTexture9 = {0x54616c76, 0x6439, 0x0005, {'T', 'a', 'l', 'v', 'd', '3', 'd', 5}};
inline constexpr GUID IID_IDirect3DCubeTexture9 = {0x54616c76, 0x6439, 0x0006, {'T', 'a', 'l', 'v', 'd', '3', 'd', 6}};
inline constexpr GUID IID_IDirect3DVolumeTexture9 = {
    0x54616c76, 0x6439, 0x0007, {'T', 'a', 'l', 'v', 'd', '3', 'd', 7}};
inline constexpr GUID IID_IDirect3DSurface9 = {0x54616c76, 0x6439, 0x0008, {'T', 'a', 'l', 'v', 'd', '3', 'd', 8}};
inline constexpr GUID IID_IDirect3DVolume9 = {0x54616c76, 0x6439, 0x0009, {'T', 'a', 'l', 'v', 'd', '3', 'd', 9}};
inline constexpr GUID IID_IDirect3DVertexBuffer9 = {
    0x54616c76, 0x6439, 0x000a, {'T', 'a', 'l', 'v', 'd', '3', 'd', 10}};
inline constexpr GUID IID_IDirect3DIndexBuffer9 = {0x54616c76, 0x6439, 0x000b, {'T', 'a', 'l', 'v', 'd', '3', 'd', 11}};
inline constexpr GUID IID_IDirect3DSwapChain9 = {0x54616c76, 0x6439, 0x000c, {'T', 'a', 'l', 'v', 'd', '3', 'd', 12}};
inline constexpr GUID IID_IDirect3DVertexDeclaration9 = {
    0x54616c76, 0x6439, 0x000d, {'T', 'a', 'l', 'v', 'd', '3', 'd', 13}};
inline constexpr GUID IID_IDirect3DVertexShader9 = {
    0x54616c76, 0x6439, 0x000e, {'T', 'a', 'l', 'v', 'd', '3', 'd', 14}};
inline constexpr GUID IID_IDirect3DPixelShader9 = {0x54616c76, 0x6439, 0x000f, {'T', 'a', 'l', 'v', 'd', '3', 'd', 15}};
inline constexpr GUID IID_IDirect3DQuery9 = {0x54616c76, 0x6439, 0x0010, {'T', 'a', 'l', 'v', 'd', '3', 'd', 16}};

// ---------------------------------------------------------------------------------------------
// Interfaces

struct IDirect3D9;
// The interfaces name one another in their parameters, as CreateDevice does with IDirect3DDevice9,
// so the names are declared before the first body.
struct IDirect3DDevice9;
struct IDirect3DSwapChain9;
struct IDirect3DResource9;
struct IDirect3DBaseTexture9;
struct IDirect3DTexture9;
struct IDirect3DCubeTexture9;
struct IDirect3DVolumeTexture9;
struct IDirect3DSurface9;
struct IDirect3DVolume9;
struct IDirect3DVertexBuffer9;
struct IDirect3DIndexBuffer9;
struct IDirect3DVertexDeclaration9;
struct IDirect3DVertexShader9;
struct IDirect3DPixelShader9;
struct IDirect3DQuery9;

// What can be asked before a device exists. Adapter counts from 0 and must be below
// GetAdapterCount.
struct IDirect3D9 : public IUnknown
{
    STDMETHOD_(UINT, GetAdapterCount)() PURE;
    STDMETHOD(GetAdapterIdentifier)(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) PURE;
    // The count belongs to one Format. EnumAdapterModes takes Mode from 0 up to one less than this
    // count, with the same Format.
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT Adapter, D3DFORMAT Format) PURE;
    STDMETHOD(EnumAdapterModes)(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) PURE;
    STDMETHOD(GetAdapterDisplayMode)(UINT Adapter, D3DDISPLAYMODE* pMode) PURE;
    STDMETHOD(CheckDeviceType)
    (UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat, D3DFORMAT BackBufferFormat, BOOL bWindowed) PURE;
    // AdapterFormat is the format of the display mode, while CheckFormat is the one being asked
    // about for the given usage and resource type.
    STDMETHOD(CheckDeviceFormat)
    (UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage, D3DRESOURCETYPE RType,
     D3DFORMAT CheckFormat) PURE;
    // The count written to pQualityLevels is one more than the highest usable quality: 4 levels
    // allow MultisampleQuality 0 to 3.
    STDMETHOD(CheckDeviceMultiSampleType)
    (UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType,
     DWORD* pQualityLevels) PURE;
    STDMETHOD(CheckDepthStencilMatch)
    (UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
     D3DFORMAT DepthStencilFormat) PURE;
    STDMETHOD(GetDeviceCaps)(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) PURE;
    // Writes back into the parameters: BackBufferCount (the count that can be made, also when
    // the call fails for that reason), the window's client size for width or height 0 when
    // windowed, and the desktop format for D3DFMT_UNKNOWN when windowed.
    STDMETHOD(CreateDevice)
    (UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
     D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DDevice9** ppReturnedDeviceInterface) PURE;
};

// The object that creates resources, keeps the state and draws. Getters that hand out an
// interface, such as GetTexture or GetRenderTarget, add a reference, so each successful call needs
// a Release; the setters leave the caller's own reference alone.
struct IDirect3DDevice9 : public IUnknown
{
    // Lifecycle
    STDMETHOD(TestCooperativeLevel)() PURE;
    STDMETHOD(GetDirect3D)(IDirect3D9** ppD3D9) PURE;
    STDMETHOD(GetDeviceCaps)(D3DCAPS9* pCaps) PURE;
    STDMETHOD(GetCreationParameters)(D3DDEVICE_CREATION_PARAMETERS* pParameters) PURE;
    STDMETHOD(CreateAdditionalSwapChain)
    (D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DSwapChain9** pSwapChain) PURE;
    // Direct3D 9 requires the program to release its D3DPOOL_DEFAULT resources, extra swap chains
    // and state references first, or the call fails. Managed and system-memory resources may stay.
    // Afterwards the state is back at its defaults and must be set again.
    STDMETHOD(Reset)(D3DPRESENT_PARAMETERS* pPresentationParameters) PURE;
    // Null rectangles mean the whole areas, and a null window means the one named in the
    // presentation parameters.
    STDMETHOD(Present)
    (const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride, const RGNDATA* pDirtyRegion) PURE;
    STDMETHOD(GetBackBuffer)
    (UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) PURE;

    // Resources
    STDMETHOD(CreateTexture)
    (UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture,
     HANDLE* pSharedHandle) PURE;
    // As in CreateTexture, Levels 0 asks for the full chain of sizes. The largest side decides its
    // length: 64 by 32 by 16 halves down to 1 by 1 by 1 in 7 levels.
    STDMETHOD(CreateVolumeTexture)
    (UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
     IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) PURE;
    // One EdgeLength is enough because the six faces are square and equal; each has its own chain
    // of Levels.
    STDMETHOD(CreateCubeTexture)
    (UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DCubeTexture9** ppCubeTexture,
     HANDLE* pSharedHandle) PURE;
    // Length is in bytes, not vertices: 100 vertices of 32 bytes need 3200. FVF may be 0 when a
    // vertex declaration describes the layout.
    STDMETHOD(CreateVertexBuffer)
    (UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool, IDirect3DVertexBuffer9** ppVertexBuffer,
     HANDLE* pSharedHandle) PURE;
    // Format sets the size of one index, and Length is again in bytes: 300 indices need 600 bytes
    // as D3DFMT_INDEX16 and 1200 as D3DFMT_INDEX32.
    STDMETHOD(CreateIndexBuffer)
    (UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DIndexBuffer9** ppIndexBuffer,
     HANDLE* pSharedHandle) PURE;
    STDMETHOD(CreateRenderTarget)
    (UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality,
     BOOL Lockable, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) PURE;
    // With Discard true the depth contents need not survive when another depth surface is set, so
    // code that returns to this surface must clear it first.
    STDMETHOD(CreateDepthStencilSurface)
    (UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, BOOL Discard,
     IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) PURE;
    // A surface in system memory made here can receive the pixels that GetRenderTargetData copies
    // back.
    STDMETHOD(CreateOffscreenPlainSurface)
    (UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool, IDirect3DSurface9** ppSurface,
     HANDLE* pSharedHandle) PURE;

    // Moving bytes between resources
    STDMETHOD(UpdateSurface)
    (IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestinationSurface,
     const POINT* pDestPoint) PURE;
    // Copies from a system-memory texture to one in the default pool; the two must have the same
    // type and format.
    STDMETHOD(UpdateTexture)(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) PURE;
    // Reads a target back for the processor. The destination must be in system memory with the
    // same size and format, since nothing is scaled or converted.
    STDMETHOD(GetRenderTargetData)(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) PURE;
    STDMETHOD(StretchRect)
    (IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
     D3DTEXTUREFILTERTYPE Filter) PURE;

    // Render targets, scene, clear
    STDMETHOD(SetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) PURE;
    // Fails with D3DERR_NOTFOUND when no target is set at that index, so the out pointer is only
    // good after a success.
    STDMETHOD(GetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) PURE;
    // Null takes the depth buffer away.
    STDMETHOD(SetDepthStencilSurface)(IDirect3DSurface9* pNewZStencil) PURE;
    STDMETHOD(GetDepthStencilSurface)(IDirect3DSurface9** ppZStencilSurface) PURE;
    // Drawing belongs between this call and EndScene. The pairs do not nest, so a second
    // BeginScene before EndScene is an error.
    STDMETHOD(BeginScene)() PURE;
    STDMETHOD(EndScene)() PURE;
    // Count 0 with null pRects clears the whole viewport. Flags choose the buffers, and the values
    // for buffers not chosen are ignored; asking for a depth or stencil clear without such a
    // buffer is an error.
    STDMETHOD(Clear)(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) PURE;

    // Fixed-function state
    STDMETHOD(SetTransform)(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) PURE;
    STDMETHOD(GetTransform)(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) PURE;
    STDMETHOD(SetViewport)(const D3DVIEWPORT9* pViewport) PURE;
    STDMETHOD(GetViewport)(D3DVIEWPORT9* pViewport) PURE;
    STDMETHOD(SetMaterial)(const D3DMATERIAL9* pMaterial) PURE;
    STDMETHOD(GetMaterial)(D3DMATERIAL9* pMaterial) PURE;
    STDMETHOD(SetLight)(DWORD Index, const D3DLIGHT9* pLight) PURE;
    STDMETHOD(GetLight)(DWORD Index, D3DLIGHT9* pLight) PURE;
    STDMETHOD(LightEnable)(DWORD Index, BOOL Enable) PURE;
    STDMETHOD(GetLightEnable)(DWORD Index, BOOL* pEnable) PURE;
    // Value is a DWORD for every state. States that hold a float take its bits, not a converted
    // number: 1.0f is passed as 0x3F800000, whereas a plain cast would pass 1.
    STDMETHOD(SetRenderState)(D3DRENDERSTATETYPE State, DWORD Value) PURE;
    STDMETHOD(GetRenderState)(D3DRENDERSTATETYPE State, DWORD* pValue) PURE;
    STDMETHOD(GetTexture)(DWORD Stage, IDirect3DBaseTexture9** ppTexture) PURE;
    // Null empties the stage. In Direct3D 9 the device holds a reference to a texture that is set,
    // so a texture released by its owner lives on until the stage is changed.
    STDMETHOD(SetTexture)(DWORD Stage, IDirect3DBaseTexture9* pTexture) PURE;
    STDMETHOD(GetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) PURE;
    // Stage states say how colours are combined. Filtering and addressing are sampler states and
    // go through SetSamplerState.
    STDMETHOD(SetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) PURE;
    STDMETHOD(GetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) PURE;
    STDMETHOD(SetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) PURE;
    // Only matters on a device created with mixed vertex processing, where it switches between
    // software and hardware.
    STDMETHOD(SetSoftwareVertexProcessing)(BOOL bSoftware) PURE;
    STDMETHOD_(BOOL, GetSoftwareVertexProcessing)() PURE;
    STDMETHOD(SetScissorRect)(const RECT* pRect) PURE;
    STDMETHOD(GetScissorRect)(RECT* pRect) PURE;
    // pPlane points to four floats A, B, C and D. A point is kept when Ax + By + Cz + Dw is at
    // least 0. The plane has no effect until its bit is set in the clip-plane render state.
    STDMETHOD(SetClipPlane)(DWORD Index, const float* pPlane) PURE;
    STDMETHOD(GetClipPlane)(DWORD Index, float* pPlane) PURE;

    // Drawing
    STDMETHOD(DrawPrimitive)(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) PURE;
    // primCount counts primitives: 2 triangles read 6 indices as a list but 4 as a strip.
    // BaseVertexIndex is added to each index read, so index 5 with base 100 fetches vertex 105.
    // MinVertexIndex and NumVertices bound the range used and are counted before the base is
    // added.
    STDMETHOD(DrawIndexedPrimitive)
    (D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex, UINT NumVertices, UINT startIndex,
     UINT primCount) PURE;
    STDMETHOD(CreateVertexDeclaration)
    (const D3DVERTEXELEMENT9* pVertexElements, IDirect3DVertexDeclaration9** ppDecl) PURE;
    // This and SetFVF describe the same thing, the vertex layout, so the later call replaces the
    // earlier one.
    STDMETHOD(SetVertexDeclaration)(IDirect3DVertexDeclaration9* pDecl) PURE;
    STDMETHOD(GetVertexDeclaration)(IDirect3DVertexDeclaration9** ppDecl) PURE;
    STDMETHOD(SetFVF)(DWORD FVF) PURE;
    STDMETHOD(GetFVF)(DWORD* pFVF) PURE;
    // Vertex i starts at OffsetInBytes + i * Stride: offset 64 and stride 32 put vertex 3 at byte
    // 160. Stride must agree with the layout set through the declaration or FVF.
    STDMETHOD(SetStreamSource)
    (UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes, UINT Stride) PURE;
    STDMETHOD(GetStreamSource)
    (UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes, UINT* pStride) PURE;
    // A buffer must be set before DrawIndexedPrimitive; DrawPrimitive does not use it.
    STDMETHOD(SetIndices)(IDirect3DIndexBuffer9* pIndexData) PURE;
    STDMETHOD(GetIndices)(IDirect3DIndexBuffer9** ppIndexData) PURE;

    // Shaders
    STDMETHOD(CreateVertexShader)(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) PURE;
    // Null returns vertex work to the fixed-function states set above.
    STDMETHOD(SetVertexShader)(IDirect3DVertexShader9* pShader) PURE;
    STDMETHOD(GetVertexShader)(IDirect3DVertexShader9** ppShader) PURE;
    // Counts registers of four floats, so a 4 by 4 matrix has Vector4fCount 4 and pConstantData
    // must hold 16 floats. Set at register 8 it fills 8 to 11.
    STDMETHOD(SetVertexShaderConstantF)(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) PURE;
    STDMETHOD(GetVertexShaderConstantF)(UINT StartRegister, float* pConstantData, UINT Vector4fCount) PURE;
    // Integer registers are also four wide: a count of 2 reads 8 ints.
    STDMETHOD(SetVertexShaderConstantI)(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) PURE;
    STDMETHOD(GetVertexShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) PURE;
    // Boolean registers hold one value each, so a count of 4 reads 4 BOOLs, not 16.
    STDMETHOD(SetVertexShaderConstantB)(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) PURE;
    STDMETHOD(GetVertexShaderConstantB)(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) PURE;
    STDMETHOD(CreatePixelShader)(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) PURE;
    STDMETHOD(SetPixelShader)(IDirect3DPixelShader9* pShader) PURE;
    STDMETHOD(GetPixelShader)(IDirect3DPixelShader9** ppShader) PURE;
    // Pixel shaders have constant registers of their own: values set for the vertex shader are not
    // seen here. The counting rules are the same.
    STDMETHOD(SetPixelShaderConstantF)(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) PURE;
    STDMETHOD(GetPixelShaderConstantF)(UINT StartRegister, float* pConstantData, UINT Vector4fCount) PURE;
    STDMETHOD(SetPixelShaderConstantI)(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) PURE;
    STDMETHOD(GetPixelShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) PURE;
    STDMETHOD(SetPixelShaderConstantB)(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) PURE;
    STDMETHOD(GetPixelShaderConstantB)(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) PURE;

    // Queries
    STDMETHOD(CreateQuery)(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) PURE;
};

// A set of back buffers shown in one window. Its Present also takes dwFlags, which the device's
// Present lacks.
struct IDirect3DSwapChain9 : public IUnknown
{
    STDMETHOD(Present)
    (const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride, const RGNDATA* pDirtyRegion,
     DWORD dwFlags) PURE;
    // Adds a reference to the surface. One still held when the device is reset makes Reset fail.
    STDMETHOD(GetBackBuffer)(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) PURE;
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    STDMETHOD(GetPresentParameters)(D3DPRESENT_PARAMETERS* pPresentationParameters) PURE;
};

// Common base of textures, surfaces and buffers, so code can hold them alike and use GetType to
// learn which interface to cast to.
struct IDirect3DResource9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    STDMETHOD_(D3DRESOURCETYPE, GetType)() PURE;
};

struct IDirect3DBaseTexture9 : public IDirect3DResource9
{
    STDMETHOD_(DWORD, GetLevelCount)() PURE;
};

struct IDirect3DTexture9 : public IDirect3DBaseTexture9
{
    STDMETHOD(GetLevelDesc)(UINT Level, D3DSURFACE_DESC* pDesc) PURE;
    STDMETHOD(GetSurfaceLevel)(UINT Level, IDirect3DSurface9** ppSurfaceLevel) PURE;
    // Rows are Pitch bytes apart, which may be more than width times pixel size. With Pitch 1024
    // and 4-byte pixels, pixel (3, 2) lies at byte 2 * 1024 + 3 * 4 = 2060. A null pRect locks the
    // whole level, and each lock needs an UnlockRect for the same Level.
    STDMETHOD(LockRect)(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) PURE;
    STDMETHOD(UnlockRect)(UINT Level) PURE;
};

struct IDirect3DCubeTexture9 : public IDirect3DBaseTexture9
{
    STDMETHOD(GetLevelDesc)(UINT Level, D3DSURFACE_DESC* pDesc) PURE;
    STDMETHOD(GetCubeMapSurface)(D3DCUBEMAP_FACES FaceType, UINT Level, IDirect3DSurface9** ppCubeMapSurface) PURE;
    // Locks one level of one face; UnlockRect must name the same face and level.
    STDMETHOD(LockRect)
    (D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) PURE;
    STDMETHOD(UnlockRect)(D3DCUBEMAP_FACES FaceType, UINT Level) PURE;
};

struct IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9
{
    STDMETHOD(GetLevelDesc)(UINT Level, D3DVOLUME_DESC* pDesc) PURE;
    STDMETHOD(GetVolumeLevel)(UINT Level, IDirect3DVolume9** ppVolumeLevel) PURE;
    // Adds a depth step to the rule for LockRect: a texel lies at z * SlicePitch + y * RowPitch +
    // x * its size. Both pitches come from the lock and should not be computed from the width.
    STDMETHOD(LockBox)(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) PURE;
    STDMETHOD(UnlockBox)(UINT Level) PURE;
};

// A surface of a texture shares its texture's reference count and keeps it alive.
struct IDirect3DSurface9 : public IDirect3DResource9
{
    // riid picks the kind of container wanted, such as the texture the surface is a level of. The
    // result carries a reference.
    STDMETHOD(GetContainer)(REFIID riid, void** ppContainer) PURE;
    STDMETHOD(GetDesc)(D3DSURFACE_DESC* pDesc) PURE;
    STDMETHOD(LockRect)(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) PURE;
    STDMETHOD(UnlockRect)() PURE;
};

// One level of a volume texture. Unlike a surface it derives from IUnknown directly, so it has no
// GetType and cannot be passed as an IDirect3DResource9.
struct IDirect3DVolume9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    STDMETHOD(GetContainer)(REFIID riid, void** ppContainer) PURE;
    STDMETHOD(GetDesc)(D3DVOLUME_DESC* pDesc) PURE;
    STDMETHOD(LockBox)(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) PURE;
    STDMETHOD(UnlockBox)() PURE;
};

struct IDirect3DVertexBuffer9 : public IDirect3DResource9
{
    // Offset and size are in bytes, and 0 for both locks the whole buffer. The pointer written to
    // ppbData is the first locked byte, not the start of the buffer, and must not be used after
    // Unlock.
    STDMETHOD(Lock)(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) PURE;
    STDMETHOD(Unlock)() PURE;
    STDMETHOD(GetDesc)(D3DVERTEXBUFFER_DESC* pDesc) PURE;
};

struct IDirect3DIndexBuffer9 : public IDirect3DResource9
{
    // Byte offsets here too: the tenth 16-bit index, number 9, starts at byte 18.
    STDMETHOD(Lock)(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) PURE;
    STDMETHOD(Unlock)() PURE;
    STDMETHOD(GetDesc)(D3DINDEXBUFFER_DESC* pDesc) PURE;
};

struct IDirect3DVertexDeclaration9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    // With a null array: the element count (end marker included) in *pNumElements; with an
    // array, *pNumElements holds its capacity on entry.
    STDMETHOD(GetDeclaration)(D3DVERTEXELEMENT9* pElement, UINT* pNumElements) PURE;
};

struct IDirect3DVertexShader9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    // With null data: the size in bytes in *pSizeOfData.
    STDMETHOD(GetFunction)(void* pData, UINT* pSizeOfData) PURE;
};

struct IDirect3DPixelShader9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    // Called twice like the vertex shader's: first with null data for the size, then with a buffer
    // of that size.
    STDMETHOD(GetFunction)(void* pData, UINT* pSizeOfData) PURE;
};

// Asks the device a question whose answer comes later: Issue marks the end of the measured
// commands, and for some types also their start, then GetData is called until it stops answering
// S_FALSE. SUCCEEDED is not enough as the test, since S_FALSE passes it; compare with S_OK.
struct IDirect3DQuery9 : public IUnknown
{
    STDMETHOD(GetDevice)(IDirect3DDevice9** ppDevice) PURE;
    STDMETHOD_(D3DQUERYTYPE, GetType)() PURE;
    // The number of bytes the answer takes, which depends on the query type; the buffer given to
    // GetData is sized by it.
    STDMETHOD_(DWORD, GetDataSize)() PURE;
    STDMETHOD(Issue)(DWORD dwIssueFlags) PURE;
    // S_FALSE (a success code) while the answer is not ready yet.
    STDMETHOD(GetData)(void* pData, DWORD dwSize, DWORD dwGetDataFlags) PURE;
};

// The LP and P forms name the same pointer type and can be mixed freely. They are plain pointers:
// copying one adds no reference.
typedef IDirect3D9* LPDIRECT3D9;
typedef IDirect3D9* PDIRECT3D9;
typedef IDirect3DDevice9* LPDIRECT3DDEVICE9;
typedef IDirect3DDevice9* PDIRECT3DDEVICE9;
typedef IDirect3DSwapChain9* LPDIRECT3DSWAPCHAIN9;
typedef IDirect3DResource9* LPDIRECT3DRESOURCE9;
typedef IDirect3DBaseTexture9* LPDIRECT3DBASETEXTURE9;
typedef IDirect3DTexture9* LPDIRECT3DTEXTURE9;
typedef IDirect3DCubeTexture9* LPDIRECT3DCUBETEXTURE9;
typedef IDirect3DVolumeTexture9* LPDIRECT3DVOLUMETEXTURE9;
typedef IDirect3DSurface9* LPDIRECT3DSURFACE9;
typedef IDirect3DVolume9* LPDIRECT3DVOLUME9;
typedef IDirect3DVertexBuffer9* LPDIRECT3DVERTEXBUFFER9;
typedef IDirect3DIndexBuffer9* LPDIRECT3DINDEXBUFFER9;
typedef IDirect3DVertexDeclaration9* LPDIRECT3DVERTEXDECLARATION9;
typedef IDirect3DVertexShader9* LPDIRECT3DVERTEXSHADER9;
typedef IDirect3DPixelShader9* LPDIRECT3DPIXELSHADER9;
typedef IDirect3DQuery9* LPDIRECT3DQUERY9;

// The entry point, also registered as "Direct3DCreate9" of the module "D3D9.DLL" so that
// LoadLibraryA/GetProcAddress reach it. Null when SDKVersion is not D3D_SDK_VERSION or the
// machine a test describes has no Direct3D.
IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion);
