// Device9: making textures, surfaces, buffers and queries.

#include "platform/d3d9/Device9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/CubeTexture9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/IndexBuffer9.h"
#include "platform/d3d9/MachineQueries.h"
#include "platform/d3d9/Query9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/d3d9/VolumeTexture9.h"
#include "platform/d3d9/World.h"

#include <algorithm>

namespace plat::d3d9 {

using testing::d3d9::Method;

namespace {

// The usage bits a caller may pass for a texture of any kind. CheckTextureArguments masks Usage
// with the complement, so one bit outside this set refuses the call, whatever else is set.
constexpr DWORD kTextureUsages =
    D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_DMAP;
// Shared by CreateVertexBuffer and CreateIndexBuffer, so adding a bit here admits it for both
// kinds of buffer.
constexpr DWORD kBufferUsages = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_DONOTCLIP |
                                D3DUSAGE_POINTS | D3DUSAGE_RTPATCHES | D3DUSAGE_NPATCHES | D3DUSAGE_DYNAMIC;
// Buffers larger than this are refused as the video memory a machine does not have.
constexpr UINT kLargestBuffer = 256u << 20;
// An inclusive limit for each side of a surface made by MakeSurface: 16384 passes and 16385 is
// refused. Textures do not use it; their limits come from m_caps.
constexpr UINT kLargestSurface = 16384;

// Pool values come straight from the caller as an enum that can hold any number, so membership is
// tested by name. This is the widest set: the buffer methods further exclude SCRATCH and the
// offscreen surfaces exclude MANAGED.
bool ValidPool(D3DPOOL pool)
{
    // D3DPOOL_DEFAULT has the value 0, so a zero-filled argument counts as a valid pool here.
    return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED || pool == D3DPOOL_SYSTEMMEM || pool == D3DPOOL_SCRATCH;
}

} // namespace

// Holds the rules that the three texture methods share, with type choosing the branch that
// applies. Callers pass 1 for a dimension their type lacks, and the cube method passes its edge as
// both width and height. levels is in and out: on success it holds the number of levels to build,
// never 0. Refuse ends the check at once, while after Reject the check ends only if it returns
// true; on false the remaining rules still run and the texture may be made.
HRESULT Device9::CheckTextureArguments(CallScope& call, D3DRESOURCETYPE type, UINT width, UINT height, UINT depth,
                                       UINT& levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    // Runs before FullChainLevels and the power-of-two tests, which therefore see sizes of at
    // least 1.
    if (width == 0 || height == 0 || depth == 0)
        return call.Refuse("a size of 0");
    if (!ValidPool(pool))
        return call.Refuse("unknown pool");
    if (usage & ~kTextureUsages)
        return call.Refuse("usage a texture cannot have");
    if (!IsImageFormat(format))
        return call.Refuse("not a texture format");
    // Render-target and depth-stencil usage are treated alike: either bit limits the texture to
    // the default pool and rules out volume textures.
    bool target = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    if (target && pool != D3DPOOL_DEFAULT)
        return call.Refuse("render-target and depth-stencil usage need D3DPOOL_DEFAULT");
    if (target && type == D3DRTYPE_VOLUMETEXTURE)
        return call.Refuse("a volume texture cannot be a render target");
    if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED)
        return call.Refuse("D3DUSAGE_DYNAMIC in D3DPOOL_MANAGED");
    // The device lacking the cap is a matter for Reject, unlike the managed-pool conflict above,
    // which is refused outright. When Reject returns false, dynamic usage is let through and the
    // later rules still apply.
    if ((usage & D3DUSAGE_DYNAMIC) && !(m_caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) &&
        call.Reject("D3DUSAGE_DYNAMIC on a device without D3DCAPS2_DYNAMICTEXTURES"))
        return call.Result();

    DWORD textureCaps = m_caps.TextureCaps;
    // Depth takes part in the test but is 1 for 2D and cube textures, and 1 is a power of two, so
    // there it changes nothing. The result is used further down, once levels is settled.
    bool pow2 = IsPowerOfTwo(width) && IsPowerOfTwo(height) && IsPowerOfTwo(depth);
    if (type == D3DRTYPE_TEXTURE) {
        if (width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
            return call.Refuse("larger than the device's largest texture");
        if ((textureCaps & D3DPTEXTURECAPS_SQUAREONLY) && width != height &&
            call.Reject("a texture that is not square on a device that needs square ones"))
            return call.Result();
    } else if (type == D3DRTYPE_CUBETEXTURE) {
        // Height needs no test of its own in this branch, since CreateCubeTexture passes the same
        // edge for both.
        if (!(textureCaps & D3DPTEXTURECAPS_CUBEMAP))
            return call.Refuse("the device has no cube textures");
        if (width > m_caps.MaxTextureWidth)
            return call.Refuse("larger than the device's largest texture");
    } else {
        // Reached for volume textures, the one remaining type the callers pass. One cap,
        // MaxVolumeExtent, bounds all three sides.
        if (!(textureCaps & D3DPTEXTURECAPS_VOLUMEMAP))
            return call.Refuse("the device has no volume textures");
        if (width > m_caps.MaxVolumeExtent || height > m_caps.MaxVolumeExtent || depth > m_caps.MaxVolumeExtent)
            return call.Refuse("larger than the device's largest volume");
    }

    // The longest mip chain for the size, used both to expand a level count of 0 and as its upper
    // bound. A 256x64 texture has 9 levels, for widths 256, 128 and so on down to 1.
    UINT full = FullChainLevels(width, height, depth);
    // Must come before 0 is expanded to the full chain: with this usage both 0 and 1 mean a single
    // level the caller can see. With levels at 1, the later rules about mip levels do not apply to
    // such a texture.
    if (usage & D3DUSAGE_AUTOGENMIPMAP) {
        if (levels > 1)
            return call.Refuse("D3DUSAGE_AUTOGENMIPMAP with more than one level");
        levels = 1;
    }
    // From here on levels is a real count, so the tests for levels != 1 below also catch a caller
    // who asked for the full chain by passing 0.
    if (levels == 0)
        levels = full;
    if (levels > full)
        return call.Refuse("more levels than the size has");

    // NONPOW2CONDITIONAL softens POW2: odd sizes are then accepted with one level and no block
    // format. For example, 100x50 with Levels 1 and an uncompressed format passes, while Levels 0
    // has become 7 by now and goes to Reject.
    if (type == D3DRTYPE_TEXTURE && (textureCaps & D3DPTEXTURECAPS_POW2) && !pow2) {
        if (!(textureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL)) {
            if (call.Reject("a size that is not a power of two on a device that needs them"))
                return call.Result();
        } else if ((levels != 1 || IsBlockFormat(format)) &&
                   call.Reject("a size that is not a power of two with mip levels or a DXT format")) {
            return call.Result();
        }
    }
    // Cube and volume textures have power-of-two and mipmap caps of their own, so the 2D rule
    // above is not applied to them.
    if (type == D3DRTYPE_CUBETEXTURE) {
        if ((textureCaps & D3DPTEXTURECAPS_CUBEMAP_POW2) && !pow2 &&
            call.Reject("a cube edge that is not a power of two"))
            return call.Result();
        if (levels != 1 && !(textureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) &&
            call.Reject("mip levels on a device without mipmapped cube textures"))
            return call.Result();
    }
    // pow2 includes Depth here, so 64x64x3 fails the test on a device with VOLUMEMAP_POW2 although
    // its width and height are fine.
    if (type == D3DRTYPE_VOLUMETEXTURE) {
        if ((textureCaps & D3DPTEXTURECAPS_VOLUMEMAP_POW2) && !pow2 &&
            call.Reject("a volume size that is not a power of two"))
            return call.Result();
        if (levels != 1 && !(textureCaps & D3DPTEXTURECAPS_MIPVOLUMEMAP) &&
            call.Reject("mip levels on a device without mipmapped volume textures"))
            return call.Result();
    }
    // The runtime answers for system-memory and scratch resources without asking the driver.
    if ((pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED) &&
        !FormatSupported(m_type, AdapterFormat(), usage, type, format) &&
        call.Reject(std::string("the device has no ") + FormatName(format) + " for this usage and resource type"))
        return call.Result();
    // Plain D3D_OK and not call.Return, because the call is not over: the creating method still
    // has to build the object and reports the final result itself.
    return D3D_OK;
}

// Sets the pattern for the other creation methods: open the CallScope, settle the out-pointer,
// leave if the call is stopped, check the arguments, make the object, and hand it out as the last
// step. *ppTexture is cleared as soon as it is known to be non-null, so every failure after that
// leaves the caller with null instead of an old value.
HRESULT Device9::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                               IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateTexture, this,
                   {Width, Height, Levels, Usage, static_cast<uint64_t>(Format), static_cast<uint64_t>(Pool),
                    Word(ppTexture), Word(pSharedHandle)});
    if (!ppTexture)
        return call.Refuse("null out-pointer");
    *ppTexture = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    // A stopped call leaves with the scope's own result before the arguments are checked or
    // anything is made. The out-pointer has been cleared by then.
    if (call.Stopped())
        return call.Result();
    // A copy, because the check rewrites it through a reference. Build must get this resolved
    // count and not Levels, which may still be 0.
    UINT levels = Levels;
    HRESULT checked = CheckTextureArguments(call, D3DRTYPE_TEXTURE, Width, Height, 1, levels, Usage, Format, Pool);
    // The check has already reported its failure through call, so the code is passed on without
    // another call.Return.
    if (FAILED(checked))
        return checked;
    Texture9* texture = World::Instance().Make<Texture9>(this);
    // Ties the object to the call that made it through the scope's sequence number. This and the
    // next two steps come before Build, so its failure path can let the object go with
    // ReleaseExternal.
    texture->SetCreatedBy(call.Sequence());
    texture->SetParent(this, false);
    texture->StartReferenced();
    // Build can fail even for arguments that passed every rule. The object is then released, and
    // *ppTexture still holds the null written at the start, so the caller gets no pointer to it.
    if (!texture->Build(Width, Height, 1, levels, Usage, Format, Pool)) {
        texture->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the texture cannot be kept");
    }
    *ppTexture = texture;
    return call.Return(D3D_OK);
}

// Differs from CreateTexture in having a single edge length, which stands for both width and
// height in the check and in Build.
HRESULT Device9::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateCubeTexture, this,
                   {EdgeLength, Levels, Usage, static_cast<uint64_t>(Format), static_cast<uint64_t>(Pool),
                    Word(ppCubeTexture), Word(pSharedHandle)});
    if (!ppCubeTexture)
        return call.Refuse("null out-pointer");
    *ppCubeTexture = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    UINT levels = Levels;
    HRESULT checked =
        CheckTextureArguments(call, D3DRTYPE_CUBETEXTURE, EdgeLength, EdgeLength, 1, levels, Usage, Format, Pool);
    if (FAILED(checked))
        return checked;
    CubeTexture9* cube = World::Instance().Make<CubeTexture9>(this);
    cube->SetCreatedBy(call.Sequence());
    cube->SetParent(this, false);
    cube->StartReferenced();
    // Depth is 1 here because the six faces are not depth slices; the size describes one face.
    if (!cube->Build(EdgeLength, EdgeLength, 1, levels, Usage, Format, Pool)) {
        cube->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the cube texture cannot be kept");
    }
    *ppCubeTexture = cube;
    return call.Return(D3D_OK);
}

// The one texture method with a real Depth, which counts in the size limit, the full mip chain and
// the power-of-two rule. A 4x4x16 volume has 5 levels because its largest side decides.
HRESULT Device9::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                     D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateVolumeTexture, this,
                   {Width, Height, Depth, Levels, Usage, static_cast<uint64_t>(Format), static_cast<uint64_t>(Pool),
                    Word(ppVolumeTexture), Word(pSharedHandle)});
    if (!ppVolumeTexture)
        return call.Refuse("null out-pointer");
    *ppVolumeTexture = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    UINT levels = Levels;
    HRESULT checked =
        CheckTextureArguments(call, D3DRTYPE_VOLUMETEXTURE, Width, Height, Depth, levels, Usage, Format, Pool);
    if (FAILED(checked))
        return checked;
    VolumeTexture9* volume = World::Instance().Make<VolumeTexture9>(this);
    volume->SetCreatedBy(call.Sequence());
    volume->SetParent(this, false);
    volume->StartReferenced();
    // Gets the same three sizes that the check approved together with the resolved level count;
    // the two lists of arguments must stay in step.
    if (!volume->Build(Width, Height, Depth, levels, Usage, Format, Pool)) {
        volume->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the volume texture cannot be kept");
    }
    *ppVolumeTexture = volume;
    return call.Return(D3D_OK);
}

// Buffers have no mip chain or image format, so the rules are written here and not in
// CheckTextureArguments. Vertex-buffer rules run from the plainly invalid to those that depend on
// FVF, and the size limit comes last.
HRESULT Device9::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                    IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateVertexBuffer, this,
                   {Length, Usage, FVF, static_cast<uint64_t>(Pool), Word(ppVertexBuffer), Word(pSharedHandle)});
    if (!ppVertexBuffer)
        return call.Refuse("null out-pointer");
    *ppVertexBuffer = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    if (Length == 0)
        return call.Refuse("a length of 0");
    // SCRATCH passes ValidPool, as textures may live there, so buffers have to exclude it
    // separately.
    if (!ValidPool(Pool) || Pool == D3DPOOL_SCRATCH)
        return call.Refuse("a pool a buffer cannot be in");
    if (Usage & ~kBufferUsages)
        return call.Refuse("usage a vertex buffer cannot have");
    if ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED)
        return call.Refuse("D3DUSAGE_DYNAMIC in D3DPOOL_MANAGED");
    // An FVF of 0 means the buffer is not tied to a fixed vertex layout, and the vertex-size rules
    // are skipped. Otherwise the buffer should hold at least one vertex: D3DFVF_XYZ alone takes 12
    // bytes, so a Length of 8 goes to Reject.
    if (FVF != 0) {
        UINT vertex = FvfVertexSize(FVF);
        if (vertex == 0)
            return call.Refuse("an FVF without a valid position");
        if (Length < vertex && call.Reject("shorter than one vertex of its FVF"))
            return call.Result();
    }
    // Reported with Return and an out-of-memory code, not as an invalid call, because the
    // arguments themselves are well formed. Exactly 268435456 bytes is still accepted.
    if (Length > kLargestBuffer)
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "larger than the device's memory");
    VertexBuffer9* buffer = World::Instance().Make<VertexBuffer9>(this, Length, Usage, FVF, Pool);
    buffer->SetCreatedBy(call.Sequence());
    buffer->SetParent(this, false);
    buffer->StartReferenced();
    // Storage is allocated before the pointer is handed out, filled according to the fillByte
    // option of the World.
    buffer->Allocate(World::Instance().Options().fillByte);
    *ppVertexBuffer = buffer;
    return call.Return(D3D_OK);
}

// Follows CreateVertexBuffer, with the FVF rules replaced by rules about the index format.
HRESULT Device9::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateIndexBuffer, this,
                   {Length, Usage, static_cast<uint64_t>(Format), static_cast<uint64_t>(Pool), Word(ppIndexBuffer),
                    Word(pSharedHandle)});
    if (!ppIndexBuffer)
        return call.Refuse("null out-pointer");
    *ppIndexBuffer = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    if (Length == 0)
        return call.Refuse("a length of 0");
    // The two index formats are the whole choice, and one of them is later weighed against the
    // device caps.
    if (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32)
        return call.Refuse("not an index format");
    if (!ValidPool(Pool) || Pool == D3DPOOL_SCRATCH)
        return call.Refuse("a pool a buffer cannot be in");
    if (Usage & ~kBufferUsages)
        return call.Refuse("usage an index buffer cannot have");
    if ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED)
        return call.Refuse("D3DUSAGE_DYNAMIC in D3DPOOL_MANAGED");
    // Indices of 32 bits gain nothing where MaxVertexIndex fits in 16. A cap of 0xFFFF leads to
    // Reject, and 0x10000 or more passes.
    if (Format == D3DFMT_INDEX32 && m_caps.MaxVertexIndex <= 0xFFFF &&
        call.Reject("32-bit indices on a device whose largest vertex index is 16-bit"))
        return call.Result();
    if (Length > kLargestBuffer)
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "larger than the device's memory");
    IndexBuffer9* buffer = World::Instance().Make<IndexBuffer9>(this, Length, Usage, Format, Pool);
    buffer->SetCreatedBy(call.Sequence());
    buffer->SetParent(this, false);
    buffer->StartReferenced();
    buffer->Allocate(World::Instance().Options().fillByte);
    *ppIndexBuffer = buffer;
    return call.Return(D3D_OK);
}

// The common end of the three surface methods. They have opened the CallScope, cleared *out and
// checked format and pool; this part checks size and multisampling, makes the surface and ends the
// call on the same scope. *out is written only on success.
HRESULT Device9::MakeSurface(CallScope& call, SurfaceRole role, UINT width, UINT height, D3DFORMAT format, DWORD usage,
                             D3DPOOL pool, D3DMULTISAMPLE_TYPE multiSample, DWORD quality, bool lockable,
                             IDirect3DSurface9** out)
{
    if (width == 0 || height == 0)
        return call.Refuse("a size of 0");
    if (width > kLargestSurface || height > kLargestSurface)
        return call.Refuse("larger than the device can make");
    if (multiSample > D3DMULTISAMPLE_16_SAMPLES)
        return call.Refuse("unknown multisample type");
    // MultiSampleLevels gives the number of quality levels for this format, window mode and sample
    // type, with 0 meaning none. Valid qualities run from 0 to levels - 1, so with 4 levels a
    // quality of 4 goes to Reject. The second test skips levels of 0, so one missing sample type
    // is not reported twice.
    if (multiSample != D3DMULTISAMPLE_NONE) {
        DWORD levels = MultiSampleLevels(m_type, format, m_parameters.Windowed != FALSE, multiSample);
        if (levels == 0 && call.Reject("the format has no such multisampling"))
            return call.Result();
        if (levels != 0 && quality >= levels && call.Reject("multisample quality beyond the format's levels"))
            return call.Result();
    }
    // The description is built by position, so the values must keep the member order of
    // D3DSURFACE_DESC.
    D3DSURFACE_DESC desc{format, D3DRTYPE_SURFACE, usage, pool, multiSample, quality, width, height};
    Surface9* surface = World::Instance().Make<Surface9>(this, role, desc, lockable, nullptr);
    surface->SetCreatedBy(call.Sequence());
    surface->SetParent(this, false);
    surface->StartReferenced();
    World& world = World::Instance();
    // Allocation takes the pitch padding as well as the fill byte, and unlike the buffers its
    // failure is reported: the surface is released and *out stays null.
    if (!surface->Allocate(world.Options().pitchPadding, world.Options().fillByte)) {
        surface->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the surface cannot be kept");
    }
    *out = surface;
    return call.Return(D3D_OK);
}

// Checks what is special to render targets, then leaves the rest to MakeSurface with the usage and
// pool fixed, since this method has no parameter for either.
HRESULT Device9::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                    HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateRenderTarget, this,
                   {Width, Height, static_cast<uint64_t>(Format), static_cast<uint64_t>(MultiSample),
                    MultisampleQuality, static_cast<uint64_t>(Lockable), Word(ppSurface), Word(pSharedHandle)});
    if (!ppSurface)
        return call.Refuse("null out-pointer");
    *ppSurface = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    if (!IsImageFormat(Format) || IsDepthFormat(Format) || IsBlockFormat(Format))
        return call.Refuse("not a render-target format");
    // The reverse is allowed: a multisampled target that is not lockable, or a lockable one
    // without multisampling.
    if (Lockable && MultiSample != D3DMULTISAMPLE_NONE)
        return call.Refuse("a multisampled render target cannot be lockable");
    if (!FormatSupported(m_type, AdapterFormat(), D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, Format) &&
        call.Reject(std::string("the device cannot render to ") + FormatName(Format)))
        return call.Result();
    return MakeSurface(call, SurfaceRole::RenderTarget, Width, Height, Format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                       MultiSample, MultisampleQuality, Lockable != FALSE, ppSurface);
}

// There is no Lockable parameter here, so the surface is always made as not lockable.
HRESULT Device9::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                           DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                           HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateDepthStencilSurface, this,
                   {Width, Height, static_cast<uint64_t>(Format), static_cast<uint64_t>(MultiSample),
                    MultisampleQuality, static_cast<uint64_t>(Discard), Word(ppSurface), Word(pSharedHandle)});
    if (!ppSurface)
        return call.Refuse("null out-pointer");
    *ppSurface = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    if (!IsDepthFormat(Format))
        return call.Refuse("not a depth/stencil format");
    if (!FormatSupported(m_type, AdapterFormat(), D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, Format) &&
        call.Reject(std::string("the device has no depth/stencil format ") + FormatName(Format)))
        return call.Result();
    return MakeSurface(call, SurfaceRole::DepthStencil, Width, Height, Format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                       MultiSample, MultisampleQuality, false, ppSurface);
}

// Has no multisample parameters, so MakeSurface gets D3DMULTISAMPLE_NONE and skips its multisample
// rules. The surface is always lockable and carries no usage bits.
HRESULT Device9::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                             IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle)
{
    CallScope call(Method::CreateOffscreenPlainSurface, this,
                   {Width, Height, static_cast<uint64_t>(Format), static_cast<uint64_t>(Pool), Word(ppSurface),
                    Word(pSharedHandle)});
    if (!ppSurface)
        return call.Refuse("null out-pointer");
    *ppSurface = nullptr;
    if (pSharedHandle)
        return call.Refuse("shared handles are not supported");
    if (call.Stopped())
        return call.Result();
    if (!ValidPool(Pool) || Pool == D3DPOOL_MANAGED)
        return call.Refuse("offscreen plain surfaces live in DEFAULT, SYSTEMMEM or SCRATCH");
    // Block formats are accepted here, while CreateRenderTarget turns them away.
    if (!IsImageFormat(Format) || IsDepthFormat(Format))
        return call.Refuse("not a surface format");
    // The device is asked only about the default pool; in SYSTEMMEM and SCRATCH a format the
    // device lacks is still fine.
    if (Pool == D3DPOOL_DEFAULT && !FormatSupported(m_type, AdapterFormat(), 0, D3DRTYPE_SURFACE, Format) &&
        call.Reject(std::string("the device has no surfaces of ") + FormatName(Format)))
        return call.Result();
    return MakeSurface(call, SurfaceRole::Plain, Width, Height, Format, 0, Pool, D3DMULTISAMPLE_NONE, 0, true,
                       ppSurface);
}

// Unlike the other creation methods, a null out-pointer is legal here, so it is tested twice:
// first before clearing it, then again once the type is known to be supported.
HRESULT Device9::CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery)
{
    CallScope call(Method::CreateQuery, this, {static_cast<uint64_t>(Type), Word(ppQuery)});
    if (ppQuery)
        *ppQuery = nullptr;
    if (call.Stopped())
        return call.Result();
    // Support is decided by the list in the World's profile. The lookup precedes the null test, so
    // a caller who is only asking gets D3DERR_NOTAVAILABLE for an absent type.
    const auto& types = World::Instance().Profile().queryTypes;
    if (std::find(types.begin(), types.end(), Type) == types.end())
        return call.Return(D3DERR_NOTAVAILABLE, "the device has no queries of this type");
    // A null out-pointer only asks whether the type is supported.
    if (!ppQuery)
        return call.Return(D3D_OK);
    Query9* query = World::Instance().Make<Query9>(this, Type);
    query->SetCreatedBy(call.Sequence());
    query->SetParent(this, false);
    query->StartReferenced();
    *ppQuery = query;
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
