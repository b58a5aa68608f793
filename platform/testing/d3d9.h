#pragma once
// Steering and inspection of the Direct3D 9 software device (platform/d3d9) for tests.
//
// One machine per process. Reset() describes it (adapters, capabilities, formats, modes,
// multisampling) and throws away every object, the call log, the injected faults, the recorded
// violations and leak reports; a test fixture calls it in SetUp. Without a Reset the machine is
// ShaderModel2().
//
// Whether "D3D9.DLL" or its entry point can be found is steered with the module registry's own
// steering (platform/testing/modules.h: FailModuleLoad, HideModuleProc); whether
// Direct3DCreate9 returns an object is part of the profile.
//
// Every call of every interface is recorded (Calls()). A call that breaks a rule of the
// runtime is refused with D3DERR_INVALIDCALL and recorded as a violation; in Lenient mode the
// call goes on where that is safe and only the violation is kept. Answers that depend on the
// machine (a format it lacks, a device type it has not, too many back buffers) are results, not
// violations. Calls made while the device is lost are not violations either (a device can be
// lost in the middle of a frame); the log marks them (Call::whileLost, DrawRecord::whileLost).
// Nor are calls from another thread than the device's creator on a device made without
// D3DCREATE_MULTITHREADED (the code may serialise them itself): Call::thread tells them, and
// CreatorThread() the device's own.

#include <d3d9.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plat::testing::d3d9 {

// ---------------------------------------------------------------------------------------------
// The machine

// The display modes of one display format, in enumeration order. EnumAdapterModes fails
// (D3DERR_NOTAVAILABLE) for the listed indices; they still count in GetAdapterModeCount.
struct ModeList
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    std::vector<D3DDISPLAYMODE> modes;
    std::vector<UINT> failingIndices;
};

// CheckDeviceType succeeds for these (display format, back-buffer format) pairs.
struct DeviceTypeRule
{
    D3DFORMAT displayFormat;
    D3DFORMAT backBufferFormat;
    bool windowed;
    bool fullScreen;
};

inline constexpr DWORD ResourceBit(D3DRESOURCETYPE type)
{
    return 1u << static_cast<unsigned>(type);
}
inline constexpr DWORD kAnyTexture = (1u << D3DRTYPE_TEXTURE) | (1u << D3DRTYPE_CUBETEXTURE);

// CheckDeviceFormat succeeds when a rule names the format and the resource type, every bit of
// the asked usage (D3DUSAGE_RENDERTARGET, DEPTHSTENCIL, DYNAMIC, AUTOGENMIPMAP, QUERY_...) is in
// the rule's usage, and the adapter format matches (D3DFMT_UNKNOWN: any). Usage 0 needs only a
// rule. Resource creation asks the same table.
struct FormatRule
{
    D3DFORMAT format;
    DWORD usage;
    DWORD resourceTypes; // ResourceBit(...) bits
    D3DFORMAT adapterFormat = D3DFMT_UNKNOWN;
};

// CheckDeviceMultiSampleType: the type is supported on the surface format (D3DFMT_UNKNOWN: any
// format) with this many quality levels. D3DMULTISAMPLE_NONE is always supported (1 level).
struct MultiSampleRule
{
    D3DFORMAT format;
    D3DMULTISAMPLE_TYPE type;
    bool windowed;
    bool fullScreen;
    DWORD qualityLevels;
};

// CheckDepthStencilMatch succeeds for every pair except these.
struct DepthMismatch
{
    D3DFORMAT renderTarget;
    D3DFORMAT depthStencil;
};

struct DeviceTypeProfile
{
    bool present = false; // GetDeviceCaps answers and devices of this type can be made
    D3DCAPS9 caps{};      // DevCaps decides hardware vertex processing and pure devices
    std::vector<DeviceTypeRule> deviceTypes;
    std::vector<FormatRule> formats;
    std::vector<MultiSampleRule> multiSample;
    std::vector<DepthMismatch> depthMismatches;
    // Largest BackBufferCount per swap effect (index D3DSWAPEFFECT); a larger count is written
    // back as this one and the creation fails with D3DERR_INVALIDCALL.
    std::array<UINT, 4> maxBackBuffers{0, 3, 3, 1};
};

struct AdapterProfile
{
    D3DADAPTER_IDENTIFIER9 identifier{};
    bool identifierReadable = true; // false: GetAdapterIdentifier fails (D3DERR_NOTAVAILABLE)
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<ModeList> modes;
    DeviceTypeProfile hal;
    DeviceTypeProfile ref;
};

struct MachineProfile
{
    bool createSucceeds = true; // Direct3DCreate9 returns an object
    UINT sdkVersion = D3D_SDK_VERSION;
    std::vector<AdapterProfile> adapters;
    std::vector<D3DQUERYTYPE> queryTypes; // CreateQuery of another type: D3DERR_NOTAVAILABLE
    // The client size of a window that SetClientSize did not describe.
    UINT clientWidth = 640;
    UINT clientHeight = 480;
};

// VS/PS 2.0, 256 vertex constants, 8 stages, 16 streams, 4 render targets, 4 blend matrices,
// hardware vertex processing and pure devices, dynamic textures, conditional non-power-of-two
// textures, X8R8G8B8/R5G6B5/X1R5G5B5 modes 640x480 to 1280x1024 at 60/75/85 Hz, occlusion and
// event queries, no reference device.
MachineProfile ShaderModel2();
// VS/PS 1.1, 96 vertex constants, one render target, no dynamic textures, no float formats.
MachineProfile ShaderModel1();
// VS/PS 3.0, 256 vertex constants, dynamic flow control.
MachineProfile ShaderModel3();
// No shaders, no hardware vertex processing, 2 blend matrices, no dynamic textures, no queries.
MachineProfile FixedFunction();
// Direct3DCreate9 returns null.
MachineProfile NoDirect3D();

enum class Strictness
{
    Strict,  // a violation is refused with D3DERR_INVALIDCALL
    Lenient, // a violation is recorded and the call goes on where that is safe
};

void Reset(const MachineProfile& profile = ShaderModel2());
void SetStrictness(Strictness strictness);
// Extra bytes at the end of every row of new surfaces and volumes (Pitch > row bytes).
void SetPitchPadding(UINT bytes);
// The byte that new resource memory and D3DLOCK_DISCARD fill with (default 0xCD).
void SetFillByte(BYTE value);
// The client size of a window, for presentation parameters with width or height 0.
void SetClientSize(HWND window, UINT width, UINT height);
// Calls kept in the log (older ones are dropped, counters stay exact); default 4096. With 0 calls
// keep no record at all: no log entry, no argument list unless a fault is injected, and no draw
// record unless an occlusion callback is set.
void SetLogCapacity(size_t calls);
// Quiet: calls keep no record and allocate nothing for one (no log entry, no draw record, no
// argument list unless a fault is injected) and draws no pixel; counters, state, rules and faults
// stay. For measuring the code that calls the device rather than the recorder and the rasteriser.
void SetQuietMode(bool quiet);

// Shader functions translated into GLSL so far in this process (a function met again is not), and
// the GL programs linked for pairs of them (each pair once per device).
uint64_t ShaderTranslations();
uint64_t ShaderProgramLinks();

// ---------------------------------------------------------------------------------------------
// Calls

enum class Method
{
    // IUnknown of every object
    AddRef,
    Release,
    QueryInterface,
    // Entry point
    Direct3DCreate9,
    // IDirect3D9 (GetDeviceCaps also on the device)
    GetAdapterCount,
    GetAdapterIdentifier,
    GetAdapterModeCount,
    EnumAdapterModes,
    GetAdapterDisplayMode,
    CheckDeviceType,
    CheckDeviceFormat,
    CheckDeviceMultiSampleType,
    CheckDepthStencilMatch,
    GetDeviceCaps,
    CreateDevice,
    // IDirect3DDevice9 (Present and GetBackBuffer also on swap chains)
    TestCooperativeLevel,
    GetDirect3D,
    GetCreationParameters,
    CreateAdditionalSwapChain,
    Reset,
    Present,
    GetBackBuffer,
    CreateTexture,
    CreateVolumeTexture,
    CreateCubeTexture,
    CreateVertexBuffer,
    CreateIndexBuffer,
    CreateRenderTarget,
    CreateDepthStencilSurface,
    CreateOffscreenPlainSurface,
    UpdateSurface,
    UpdateTexture,
    GetRenderTargetData,
    StretchRect,
    SetRenderTarget,
    GetRenderTarget,
    SetDepthStencilSurface,
    GetDepthStencilSurface,
    BeginScene,
    EndScene,
    Clear,
    SetTransform,
    GetTransform,
    SetViewport,
    GetViewport,
    SetMaterial,
    GetMaterial,
    SetLight,
    GetLight,
    LightEnable,
    GetLightEnable,
    SetRenderState,
    GetRenderState,
    GetTexture,
    SetTexture,
    GetTextureStageState,
    SetTextureStageState,
    GetSamplerState,
    SetSamplerState,
    SetSoftwareVertexProcessing,
    GetSoftwareVertexProcessing,
    SetScissorRect,
    GetScissorRect,
    SetClipPlane,
    GetClipPlane,
    DrawPrimitive,
    DrawIndexedPrimitive,
    CreateVertexDeclaration,
    SetVertexDeclaration,
    GetVertexDeclaration,
    SetFVF,
    GetFVF,
    SetStreamSource,
    GetStreamSource,
    SetIndices,
    GetIndices,
    CreateVertexShader,
    SetVertexShader,
    GetVertexShader,
    SetVertexShaderConstantF,
    GetVertexShaderConstantF,
    SetVertexShaderConstantI,
    GetVertexShaderConstantI,
    SetVertexShaderConstantB,
    GetVertexShaderConstantB,
    CreatePixelShader,
    SetPixelShader,
    GetPixelShader,
    SetPixelShaderConstantF,
    GetPixelShaderConstantF,
    SetPixelShaderConstantI,
    GetPixelShaderConstantI,
    SetPixelShaderConstantB,
    GetPixelShaderConstantB,
    CreateQuery,
    // Resources, swap chains, declarations, shaders, queries
    GetDevice,
    GetType,
    GetLevelCount,
    GetLevelDesc,
    GetSurfaceLevel,
    GetCubeMapSurface,
    GetVolumeLevel,
    LockRect,
    UnlockRect,
    LockBox,
    UnlockBox,
    GetContainer,
    GetDesc,
    Lock,
    Unlock,
    GetPresentParameters,
    GetDeclaration,
    GetFunction,
    GetDataSize,
    Issue,
    GetData,
    Count
};

const char* MethodName(Method method);

// One call as it arrived. args are the arguments in the order of the signature: numbers as
// they are, floats as their bit pattern, pointers and interfaces as their address (0 for
// null); after them, for the calls that take rectangles, boxes, points or viewports (Clear,
// LockRect, LockBox, StretchRect, UpdateSurface, SetViewport, SetScissorRect), the edges of each one given, in
// the order of the signature (Clear: x1, y1, x2, y2 of each of its first 64 rectangles).
// presentParameters holds the parameters as given to CreateDevice, Reset and
// CreateAdditionalSwapChain (before anything is written back).
struct Call
{
    uint64_t sequence = 0;
    Method method = Method::Count;
    const void* object = nullptr; // the interface called (null for Direct3DCreate9)
    std::vector<uint64_t> args;
    HRESULT result = S_OK; // counts and reference counts for methods that return them
    std::thread::id thread;
    bool whileLost = false;
    bool inScene = false;
    std::string note; // why the call failed, when the device says so
    std::optional<D3DPRESENT_PARAMETERS> presentParameters;
};

std::vector<Call> Calls();
std::vector<Call> Calls(Method method);
size_t CallCount(Method method);
void ClearLog();

// A failure injected into a method: after `skip` matching calls, the next `times` matching
// calls (negative: all) return `result` without doing anything (out-pointers are nulled).
// `when` sees the call as recorded (object and arguments) and decides whether it matches.
struct Fault
{
    Method method = Method::Count;
    int skip = 0;
    int times = 1;
    HRESULT result = E_FAIL;
    std::function<bool(const Call&)> when;
};
void InjectFault(Fault fault);
void ClearFaults();

struct Violation
{
    uint64_t sequence = 0; // of the call that broke the rule
    Method method = Method::Count;
    const void* object = nullptr;
    std::string text;
    bool refused = false; // the call was refused because of it
};
// The first 65536 violations since the last Reset or ClearViolations.
std::vector<Violation> Violations();
void ClearViolations();

// ---------------------------------------------------------------------------------------------
// Objects

enum class ObjectKind
{
    Direct3D,
    Device,
    SwapChain,
    Surface,
    Texture,
    CubeTexture,
    VolumeTexture,
    Volume,
    VertexBuffer,
    IndexBuffer,
    VertexDeclaration,
    VertexShader,
    PixelShader,
    Query,
};

struct ObjectInfo
{
    const void* object = nullptr;    // the interface pointer the code holds
    const void* device = nullptr;    // the device that made it (null for devices and Direct3D)
    const void* container = nullptr; // the texture or swap chain of a surface or volume level
    ObjectKind kind = ObjectKind::Surface;
    D3DPOOL pool = D3DPOOL_DEFAULT;
    DWORD usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0, height = 0, depth = 0, levels = 0, size = 0;
    ULONG references = 0;   // the count the code holds (a level's is its container's)
    uint64_t createdBy = 0; // sequence number of the creating call
};

// Objects that have not been destroyed, in creation order; levels of textures and the
// implicit surfaces are listed with their container.
std::vector<ObjectInfo> LiveObjects();
// Destroyed objects are kept as shells (a bounded number) so that a call on one is caught;
// this lets them go now, for a caller that compares the heap before and after each step.
void DropReleasedObjects();

// Made when a device (or Direct3D object) is released by the code while objects it made are
// still referenced.
struct LeakReport
{
    const void* owner = nullptr;
    ObjectKind ownerKind = ObjectKind::Device;
    std::vector<ObjectInfo> leaked;
};
std::vector<LeakReport> LeakReports();

// The bytes of a surface, texture level (cube: face and level), volume texture level (all
// slices), vertex or index buffer, as they are kept: rows `Pitch` bytes apart (block rows for
// DXT). Empty for anything else.
std::vector<BYTE> Bytes(IUnknown* resource, UINT level = 0, UINT face = 0);
UINT Pitch(IUnknown* resource, UINT level = 0, UINT face = 0);

struct Image
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0;
    UINT height = 0;
    UINT pitch = 0;
    std::vector<BYTE> bytes;
};
// Back buffer 0 of the device's implicit swap chain as it was at the last successful Present.
Image PresentedImage(IDirect3DDevice9* device);

// ---------------------------------------------------------------------------------------------
// Device loss

// The device is lost: TestCooperativeLevel, Present, Reset and query GetData answer
// D3DERR_DEVICELOST. Null: every live device.
void LoseDevice(IDirect3DDevice9* device = nullptr);
// A lost device can be reset: TestCooperativeLevel answers D3DERR_DEVICENOTRESET until a
// Reset succeeds.
void AllowReset(IDirect3DDevice9* device = nullptr);
// The next TestCooperativeLevel calls answer these in order (D3D_OK, D3DERR_DEVICELOST or
// D3DERR_DEVICENOTRESET); each answer also becomes the device's state.
void SetCooperativeLevelScript(std::vector<HRESULT> answers, IDirect3DDevice9* device = nullptr);
HRESULT CooperativeLevel(IDirect3DDevice9* device);
// The thread that made the device.
std::thread::id CreatorThread(IDirect3DDevice9* device);

// ---------------------------------------------------------------------------------------------
// Device state

inline constexpr UINT kSamplerSlots = 21; // samplers 0-15, then D3DDMAPSAMPLER to VERTEXTEXTURESAMPLER3
// The slot of a sampler or texture stage number; -1 when it is none.
int SamplerSlot(DWORD sampler);

struct StreamSource
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    UINT offset = 0;
    UINT stride = 0;
};

struct LightEntry
{
    D3DLIGHT9 light{};
    bool enabled = false;
};

struct DeviceState
{
    std::array<DWORD, 256> renderStates{};                            // by D3DRENDERSTATETYPE
    std::array<std::array<DWORD, 33>, 8> stageStates{};               // [stage][D3DTEXTURESTAGESTATETYPE]
    std::array<std::array<DWORD, 14>, kSamplerSlots> samplerStates{}; // [SamplerSlot][D3DSAMPLERSTATETYPE]
    std::array<IDirect3DBaseTexture9*, kSamplerSlots> textures{};
    std::array<D3DMATRIX, 512> transforms{}; // by D3DTRANSFORMSTATETYPE
    D3DVIEWPORT9 viewport{};
    RECT scissorRect{};                               // in the render target's pixels, row 0 at the top
    std::array<std::array<float, 4>, 6> clipPlanes{}; // a, b, c, d in world space: kept where ax+by+cz+d >= 0
    D3DMATERIAL9 material{};
    std::map<DWORD, LightEntry> lights;
    DWORD fvf = 0;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    // Register files, four values per register (booleans: one).
    std::vector<float> vertexFloats;
    std::vector<int> vertexInts;
    std::vector<BOOL> vertexBools;
    std::vector<float> pixelFloats;
    std::vector<int> pixelInts;
    std::vector<BOOL> pixelBools;
    std::array<StreamSource, 16> streams{};
    IDirect3DIndexBuffer9* indices = nullptr;
    std::array<IDirect3DSurface9*, 4> renderTargets{};
    IDirect3DSurface9* depthStencil = nullptr;
    BOOL softwareVertexProcessing = FALSE;
    bool inScene = false;
    UINT scenes = 0;   // completed BeginScene/EndScene pairs
    UINT presents = 0; // successful Present calls of the device and its swap chains
    UINT resets = 0;   // successful Reset calls
};

DeviceState State(IDirect3DDevice9* device);
D3DPRESENT_PARAMETERS PresentParameters(IDirect3DDevice9* device);

// One accepted draw with what was bound for it.
struct DrawRecord
{
    uint64_t sequence = 0;
    bool indexed = false;
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    INT baseVertexIndex = 0; // DrawPrimitive: the start vertex
    UINT minIndex = 0;
    UINT numVertices = 0;
    UINT startIndex = 0;
    UINT primitiveCount = 0;
    DWORD fvf = 0;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    std::array<StreamSource, 16> streams{};
    IDirect3DIndexBuffer9* indices = nullptr;
    std::array<IDirect3DBaseTexture9*, 8> textures{};
    IDirect3DSurface9* renderTarget = nullptr;
    bool whileLost = false;
};
// The device's newest draws (at most 1024; none kept in quiet mode, nor with a log capacity of 0
// unless an occlusion callback is set).
std::vector<DrawRecord> Draws(IDirect3DDevice9* device);

// ---------------------------------------------------------------------------------------------
// Queries

// After Issue(D3DISSUE_END), GetData answers S_FALSE this many times before the result.
void SetQueryLatency(UINT answersNotReady);
// The pixel count of every occlusion query (default 0)...
void SetOcclusionResult(DWORD pixels);
// ...or computed from the draws made between Issue(D3DISSUE_BEGIN) and Issue(D3DISSUE_END).
void SetOcclusionCallback(std::function<DWORD(const std::vector<DrawRecord>&)> callback);

} // namespace plat::testing::d3d9
