#pragma once
// The software device: mirrors every state, keeps every resource's bytes, validates calls as
// the runtime does and records them, and draws its pixels through Mesa's OpenGL (Rasteriser).
// Clear, StretchRect and the update calls move bytes, so what a capture reads back is
// deterministic; what a draw wrote comes back into the target's bytes when they are looked at.
//
// Its body is split by subject: Device9.cpp (life cycle, loss and reset, presentation),
// Device9Resources.cpp (making resources), Device9Transfers.cpp (Clear and the copies),
// Device9States.cpp (render targets and fixed-function state), Device9Drawing.cpp (vertex
// input, shaders, constants, draws, queries), Rasteriser.cpp and RasteriserDraw.cpp (the pixels).

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/ImageStorage.h"
#include "platform/d3d9/World.h"
#include "platform/testing/d3d9.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace plat::d3d9 {

class CallScope;
class Direct3D9;
class Rasteriser;
struct DrawCall;
class Surface9;
class SwapChain9;
enum class SurfaceRole;

class Device9 final : public ComObject<IDirect3DDevice9>
{
public:
    struct Identity
    {
        UINT adapter;
        D3DDEVTYPE type;
        HWND focusWindow;
        DWORD behaviour;
    };

    Device9(Direct3D9* direct3D, const Identity& identity, const testing::d3d9::AdapterProfile& adapter,
            const testing::d3d9::DeviceTypeProfile& type);
    ~Device9() override;

    // With parameters already checked: the implicit swap chain, depth surface and states.
    bool Initialize(const D3DPRESENT_PARAMETERS& parameters);

    // A new reference for the code (GetDevice of a resource).
    IDirect3DDevice9* HandOut();
    Direct3D9* Direct3D() const { return m_direct3D; }

    HWND FocusWindow() const { return m_identity.focusWindow; }
    bool IsLost() const { return m_cooperative != Cooperative::Operational; }
    bool InScene() const { return m_state.inScene; }
    bool Multithreaded() const { return (m_identity.behaviour & D3DCREATE_MULTITHREADED) != 0; }
    std::thread::id CreatorThread() const { return m_creator; }
    // A call on a device made without D3DCREATE_MULTITHREADED, from the thread that made it, while no call is
    // kept and no fault planned: a call that sets only the device's own state runs without the world lock and is
    // only counted (the runtime takes no lock for such a device: the code calls it from one thread at a time).
    [[gnu::always_inline]] bool Solo() const
    {
        return m_singleThreaded && World::Instance().Unwatched() && std::this_thread::get_id() == m_creator;
    }
    bool SoftwareProcessing() const;

    void Lose();
    void AllowReset();
    void SetCooperativeScript(std::vector<HRESULT> answers);
    HRESULT CooperativeLevel() const;
    void CountPresent() { ++m_state.presents; }

    const testing::d3d9::DeviceState& StateView() const { return m_state; }
    // Counts the writes of the render states (each SetRenderState and each reset of the states): while it stays,
    // none of them changed.
    uint64_t RenderStateWrites() const { return m_renderStateWrites; }
    // Counts the writes of the shader constant registers in the same way, of the vertex and the pixel shader's
    // apart.
    uint64_t ConstantWrites(bool pixel) const { return m_constantWrites[pixel ? 1 : 0]; }
    // When a stage's registers were last written, by its count of constant writes: a program that was given the
    // registers at count N lacks only what was written after N.
    struct ConstantStamps
    {
        uint64_t whole = 0;           // every register (the files sized or reset)
        uint64_t ints = 0, bools = 0; // the latest write of the integer and the boolean file
        std::vector<uint64_t> floats; // each float register's latest write
        // The latest float write: its count and registers [lastLo, lastHi), so that a program that had every
        // register before it finds what changed without looking at each register's stamp.
        uint64_t last = 0;
        UINT lastLo = 0, lastHi = 0;
    };
    const ConstantStamps& ConstantStampsOf(bool pixel) const { return m_constantStamps[pixel ? 1 : 0]; }
    // The objects behind the shaders set (null: none), kept as they are set so that draws need not look them up.
    ObjectCore* BoundShader(bool pixel) const { return m_boundShaders[pixel ? 1 : 0]; }
    const D3DPRESENT_PARAMETERS& Parameters() const { return m_parameters; }
    const D3DCAPS9& Caps() const { return m_caps; }
    SwapChain9* ImplicitSwapChain() const { return m_swapChain; }
    // The display format the device's resources are checked against.
    D3DFORMAT AdapterFormat() const;
    std::vector<testing::d3d9::DrawRecord> Draws() const;
    std::vector<testing::d3d9::DrawRecord> DrawsBetween(uint64_t from, uint64_t to) const;
    // A texture, surface or buffer of this device is gone (its GL copy goes too).
    void ForgetGlCopy(const ObjectCore* object);
    // Present of a discarded back buffer: the pixels GL holds for it become the front buffer's (a GL texture
    // changing hands, no read back), to be read only when someone looks at the front. False when GL holds none.
    bool HandFrame(Surface9& back, ImageStorage& front, const SwapChain9* chain);
    // A swap chain presented its front buffer for the window. Where windows are shown the frame is composed (the
    // front buffer with the overlay over it) and handed to the window: a frame GL draws is read back without a wait
    // and shown, under the overlay as it is then, at the first present after GL has written it; any other frame at
    // once. Headless it is composed only when someone asks for it (ComposedFrame), so that a frame nobody looks at
    // costs no copy and no UI raster; asking composes the newest frame in either case.
    void Presented(SwapChain9* chain, HWND window);
    // The last frame presented, composed (empty when none was).
    const std::vector<uint32_t>& ComposedFrame(int& width, int& height);
    // A swap chain is gone: a frame of it waiting to be composed is dropped.
    void ForgetFrameOf(const SwapChain9* chain);

    bool Answers(REFIID iid) const override { return iid == IID_IDirect3DDevice9; }
    void Describe(ObjectInfo& info) override;

    // Lifecycle
    STDMETHODIMP TestCooperativeLevel() override;
    STDMETHODIMP GetDirect3D(IDirect3D9** ppD3D9) override;
    STDMETHODIMP GetDeviceCaps(D3DCAPS9* pCaps) override;
    STDMETHODIMP GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
    STDMETHODIMP CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DSwapChain9** pSwapChain) override;
    STDMETHODIMP Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    STDMETHODIMP Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion) override;
    STDMETHODIMP GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                               IDirect3DSurface9** ppBackBuffer) override;

    // Resources
    STDMETHODIMP CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                               IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                     D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                                     HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                    IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                    HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                           DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                           HANDLE* pSharedHandle) override;
    STDMETHODIMP CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                             IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;

    // Moving bytes
    STDMETHODIMP UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                               IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
    STDMETHODIMP UpdateTexture(IDirect3DBaseTexture9* pSourceTexture,
                               IDirect3DBaseTexture9* pDestinationTexture) override;
    STDMETHODIMP GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
    STDMETHODIMP StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                             IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                             D3DTEXTUREFILTERTYPE Filter) override;

    // Render targets, scene, clear
    STDMETHODIMP SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
    STDMETHODIMP GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;
    STDMETHODIMP SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
    STDMETHODIMP GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
    STDMETHODIMP BeginScene() override;
    STDMETHODIMP EndScene() override;
    STDMETHODIMP Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                       DWORD Stencil) override;

    // Fixed-function state
    STDMETHODIMP SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    STDMETHODIMP GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
    STDMETHODIMP SetViewport(const D3DVIEWPORT9* pViewport) override;
    STDMETHODIMP GetViewport(D3DVIEWPORT9* pViewport) override;
    STDMETHODIMP SetMaterial(const D3DMATERIAL9* pMaterial) override;
    STDMETHODIMP GetMaterial(D3DMATERIAL9* pMaterial) override;
    STDMETHODIMP SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
    STDMETHODIMP GetLight(DWORD Index, D3DLIGHT9* pLight) override;
    STDMETHODIMP LightEnable(DWORD Index, BOOL Enable) override;
    STDMETHODIMP GetLightEnable(DWORD Index, BOOL* pEnable) override;
    STDMETHODIMP SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    STDMETHODIMP GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
    STDMETHODIMP GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override;
    STDMETHODIMP SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
    STDMETHODIMP GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
    STDMETHODIMP SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
    STDMETHODIMP GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
    STDMETHODIMP SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
    STDMETHODIMP SetSoftwareVertexProcessing(BOOL bSoftware) override;
    STDMETHODIMP_(BOOL) GetSoftwareVertexProcessing() override;
    STDMETHODIMP SetScissorRect(const RECT* pRect) override;
    STDMETHODIMP GetScissorRect(RECT* pRect) override;
    STDMETHODIMP SetClipPlane(DWORD Index, const float* pPlane) override;
    STDMETHODIMP GetClipPlane(DWORD Index, float* pPlane) override;

    // Drawing
    STDMETHODIMP DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override;
    STDMETHODIMP DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                      UINT NumVertices, UINT startIndex, UINT primCount) override;
    STDMETHODIMP CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                         IDirect3DVertexDeclaration9** ppDecl) override;
    STDMETHODIMP SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override;
    STDMETHODIMP GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override;
    STDMETHODIMP SetFVF(DWORD FVF) override;
    STDMETHODIMP GetFVF(DWORD* pFVF) override;
    STDMETHODIMP SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                 UINT Stride) override;
    STDMETHODIMP GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                 UINT* pStride) override;
    STDMETHODIMP SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
    STDMETHODIMP GetIndices(IDirect3DIndexBuffer9** ppIndexData) override;

    // Shaders
    STDMETHODIMP CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) override;
    STDMETHODIMP SetVertexShader(IDirect3DVertexShader9* pShader) override;
    STDMETHODIMP GetVertexShader(IDirect3DVertexShader9** ppShader) override;
    STDMETHODIMP SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override;
    STDMETHODIMP GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override;
    STDMETHODIMP SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override;
    STDMETHODIMP GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override;
    STDMETHODIMP SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override;
    STDMETHODIMP GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override;
    STDMETHODIMP CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) override;
    STDMETHODIMP SetPixelShader(IDirect3DPixelShader9* pShader) override;
    STDMETHODIMP GetPixelShader(IDirect3DPixelShader9** ppShader) override;
    STDMETHODIMP SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override;
    STDMETHODIMP GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override;
    STDMETHODIMP SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override;
    STDMETHODIMP GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override;
    STDMETHODIMP SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override;
    STDMETHODIMP GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override;

    // Queries
    STDMETHODIMP CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override;

protected:
    void OnUnreferenced() override;
    void OnDestroy() override;

private:
    enum class Cooperative
    {
        Operational,
        Lost,     // not yet resettable
        NotReset, // waits for a successful Reset
    };

    // The same interface pointer, or a null one, bound with the device's own reference.
    template <class I> void Rebind(I*& slot, I* value)
    {
        if (slot == value)
            return;
        if (value)
            CoreOf(value)->Bind();
        I* old = slot;
        slot = value;
        if (old)
            CoreOf(old)->Unbind();
    }
    // An object of this layer, of the type asked, made by this device and not destroyed.
    template <class T> T* Own(IUnknown* object) const
    {
        if constexpr (std::is_final_v<T>) {
            // An object made as T is told by its type at once (every draw's settings come here).
            if (object && &typeid(*object) == &typeid(T)) {
                T* own = static_cast<T*>(object);
                return own->Destroyed() || own->Device() != this ? nullptr : own;
            }
        }
        ObjectCore* core = CoreOf(object);
        if (!core || core->Destroyed() || core->Device() != this)
            return nullptr;
        if constexpr (std::is_final_v<T>)
            return CoreCast<T>(core);
        else
            return dynamic_cast<T*>(core);
    }
    // A call that hands out an object the device holds: AddRef and store (null: D3DERR_NOTFOUND).
    template <class I> HRESULT HandOutBound(CallScope& call, I* bound, I** out);

    bool MakeImplicitObjects();
    void DropImplicitObjects();
    void UnbindAll();
    void ResetStates();
    void SizeRegisterFiles();
    // Names of the default-pool objects, swap chains and extra references that stop a Reset.
    std::vector<std::string> ResetBlockers();
    bool IsPure() const { return (m_identity.behaviour & D3DCREATE_PUREDEVICE) != 0; }
    // A Get of a state on a pure device is refused (it keeps no copy of what it was given).
    bool RefusedOnPure(CallScope& call);
    HRESULT CheckTextureArguments(CallScope& call, D3DRESOURCETYPE type, UINT width, UINT height, UINT depth,
                                  UINT& levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    HRESULT MakeSurface(CallScope& call, SurfaceRole role, UINT width, UINT height, D3DFORMAT format, DWORD usage,
                        D3DPOOL pool, D3DMULTISAMPLE_TYPE multiSample, DWORD quality, bool lockable,
                        IDirect3DSurface9** out);
    bool CheckDraw(CallScope& call, D3DPRIMITIVETYPE type, UINT primitives, uint64_t firstVertex, uint64_t vertices);
    // The last draw whose streams CheckDraw found to hold its vertices with no rule broken: the log's count of
    // the calls other than shader calls then, and the end of those vertices.
    struct CheckedStreams
    {
        uint64_t otherCalls = ~uint64_t(0);
        uint64_t vertexEnd = 0;
    };
    CheckedStreams m_checkedStreams;
    void RecordDraw(const CallScope& call, bool indexed, D3DPRIMITIVETYPE type, INT base, UINT minIndex,
                    UINT numVertices, UINT startIndex, UINT primitives);
    template <class T>
    HRESULT SetConstants(CallScope& call, std::vector<T>& file, UINT perRegister, UINT registers, UINT start,
                         const T* data, UINT count);
    // Vertex float registers the code may write now (software vertex processing has 8192).
    UINT VertexFloatRegisters() const;
    template <class T>
    HRESULT GetConstants(CallScope& call, const std::vector<T>& file, UINT perRegister, UINT start, T* data,
                         UINT count);

    Direct3D9* m_direct3D;
    Identity m_identity;
    testing::d3d9::AdapterProfile m_adapter;
    testing::d3d9::DeviceTypeProfile m_type;
    D3DCAPS9 m_caps;
    D3DPRESENT_PARAMETERS m_parameters{};
    SwapChain9* m_swapChain = nullptr;
    Surface9* m_autoDepth = nullptr;
    testing::d3d9::DeviceState m_state;
    uint64_t m_renderStateWrites = 0;
    uint64_t m_constantWrites[2] = {0, 0}; // vertex, pixel
    ConstantStamps m_constantStamps[2];
    // Every register of both stages written now (their files sized or reset).
    void WriteAllConstants();
    ObjectCore* m_boundShaders[2] = {nullptr, nullptr}; // behind m_state.vertexShader, m_state.pixelShader
    // Sets a shader slot to the shader (null: none) whose object is `core`, binding the new one before the old one
    // is let go.
    template <class I> void BindShader(I*& slot, ObjectCore*& bound, I* shader, ObjectCore* core)
    {
        if (slot == shader)
            return;
        if (core)
            core->Bind();
        ObjectCore* old = bound;
        slot = shader;
        bound = core;
        if (old)
            old->Unbind();
    }
    Cooperative m_cooperative = Cooperative::Operational;
    std::deque<HRESULT> m_cooperativeScript;
    std::thread::id m_creator;
    bool m_singleThreaded;
    // A draw as the ring keeps it: its record with the streams last, and only the streams up to the last one set
    // (a draw reads one or two of the sixteen), so that keeping a draw writes three of the ring's cache lines, not
    // seven. Each starts a cache line.
    struct alignas(64) KeptDraw
    {
        uint64_t sequence;
        bool indexed;
        bool whileLost;
        uint8_t streamCount;
        D3DPRIMITIVETYPE type;
        INT baseVertexIndex;
        UINT minIndex;
        UINT numVertices;
        UINT startIndex;
        UINT primitiveCount;
        DWORD fvf;
        IDirect3DVertexDeclaration9* declaration;
        IDirect3DVertexShader9* vertexShader;
        IDirect3DPixelShader9* pixelShader;
        IDirect3DIndexBuffer9* indices;
        IDirect3DSurface9* renderTarget;
        std::array<IDirect3DBaseTexture9*, 8> textures;
        std::array<testing::d3d9::StreamSource, 16> streams;

        testing::d3d9::DrawRecord Record() const;
    };
    // The newest draws, a ring once full: m_draws[m_drawsOldest] is then the oldest, and a draw takes its place.
    std::vector<KeptDraw> m_draws;
    // The streams a draw's record keeps: every stream from this one on has been empty since the device's state was
    // last reset (a stream set and emptied again is kept, as empty).
    uint8_t m_streamsSet = 0;
    size_t m_drawsOldest = 0;
    std::unique_ptr<Rasteriser> m_rasteriser;
    std::vector<uint32_t> m_composed;
    int m_composedWidth = 0, m_composedHeight = 0;
    SwapChain9* m_pendingChain = nullptr;
    HWND m_pendingWindow = nullptr;
    // Where windows are shown: the windows of the frames whose read-back GL has been given (Rasteriser::StartRead),
    // oldest first. Each is shown at the first present after GL has written it, so that neither the present nor
    // the read waits for GL to finish a frame.
    std::vector<HWND> m_readWindows;
    void ShowFinishedReads();

    void Compose(const ImageStorage& front, HWND window);
    // The front buffer's bytes (`pitch` bytes a row) with the overlay drawn over them, kept and shown in the window.
    void ComposeFrom(const BYTE* bytes, UINT pitch, D3DFORMAT format, UINT width, UINT height, HWND window);

    // A draw's pixels. `scope` is the draw's call, begun without the world lock on a single-threaded device
    // (DeviceStateCall): it takes the lock unless the draw only repeats the last one with other shaders.
    void Rasterise(const DrawCall& call, CallScope& scope);
};

} // namespace plat::d3d9
