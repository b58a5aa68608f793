// The steering and inspection functions of platform/testing/d3d9.h.

#include "platform/testing/d3d9.h"

#include "platform/d3d9/BufferCore.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/ShaderTranslator.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/SwapChain9.h"
#include "platform/d3d9/TextureCore.h"
#include "platform/d3d9/Volume9.h"
#include "platform/d3d9/World.h"

#include <mutex>

namespace plat::testing::d3d9 {

using plat::d3d9::Device9;
using plat::d3d9::ImageStorage;
using plat::d3d9::ObjectCore;
using plat::d3d9::World;
using plat::d3d9::WorldMutex;

namespace {

// The caller must keep the returned lock in a named local until it has finished with the world. A
// discarded temporary would release the mutex at the end of its own statement.
std::unique_lock<WorldMutex> LockWorld()
{
    return std::unique_lock<WorldMutex>(World::Instance().Mutex());
}

// Turns the interface pointer into the device object, or null when there is no core behind it, the
// core is destroyed or it is of another kind. The kind test has to come before the static_cast,
// which checks nothing at run time. Callers hold the world lock while they use the result.
Device9* LiveDevice(IDirect3DDevice9* device)
{
    ObjectCore* core = plat::d3d9::CoreOf(device);
    if (!core || core->Destroyed() || core->Kind() != ObjectKind::Device)
        return nullptr;
    return static_cast<Device9*>(core);
}

// The given device, or every live one.
std::vector<Device9*> DevicesOf(IDirect3DDevice9* device)
{
    std::vector<Device9*> devices;
    if (device) {
        // A pointer that names no live device gives an empty list and does not fall through to the
        // walk below. LoseDevice on a destroyed device therefore touches no other device.
        if (Device9* live = LiveDevice(device))
            devices.push_back(live);
        return devices;
    }
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        if (object->Kind() == ObjectKind::Device)
            devices.push_back(static_cast<Device9*>(object));
    }
    return devices;
}

// The storage of a surface, a texture level or face level, a volume or a volume texture level.
ImageStorage* StorageOf(IUnknown* resource, UINT level, UINT face)
{
    ObjectCore* core = plat::d3d9::CoreOf(resource);
    if (!core || core->Destroyed())
        return nullptr;
    // Surfaces and volumes hold one image, so level and face are ignored for them. Volume textures
    // use the level alone.
    switch (core->Kind()) {
    case ObjectKind::Surface:
        return &static_cast<plat::d3d9::Surface9*>(core)->Storage();
    case ObjectKind::Volume:
        return &static_cast<plat::d3d9::Volume9*>(core)->Storage();
    case ObjectKind::Texture:
    case ObjectKind::CubeTexture:
        // Level checks the range of face and level and answers null outside it. The cast result is
        // used untested, so an object that reports one of these kinds must derive from
        // TextureCore.
        if (plat::d3d9::Surface9* surface = dynamic_cast<plat::d3d9::TextureCore*>(core)->Level(face, level))
            return &surface->Storage();
        return nullptr;
    case ObjectKind::VolumeTexture:
        if (plat::d3d9::Volume9* volume = dynamic_cast<plat::d3d9::TextureCore*>(core)->VolumeLevel(level))
            return &volume->Storage();
        return nullptr;
    // Kinds without an image end here. Bytes relies on this null to go on and try the buffers.
    default:
        return nullptr;
    }
}

} // namespace

void Reset(const MachineProfile& profile)
{
    World::Instance().Reset(profile);
}

void SetStrictness(Strictness strictness)
{
    auto lock = LockWorld();
    World::Instance().Options().strictness = strictness;
}

// The padding is read when an image is allocated, as in SwapChain9::Build and TextureCore::Build.
// Images that already exist are not touched by this call.
void SetPitchPadding(UINT bytes)
{
    auto lock = LockWorld();
    World::Instance().Options().pitchPadding = bytes;
}

// Unlike the padding, the fill byte is read again after allocation: LockWithin passes it to the
// storage with a lock, and a discarding Present fills the back buffer with it. A change can
// therefore show on existing surfaces.
void SetFillByte(BYTE value)
{
    auto lock = LockWorld();
    World::Instance().Options().fillByte = value;
}

// Sizes are kept per window, and a second call for the same window replaces the first size.
void SetClientSize(HWND window, UINT width, UINT height)
{
    auto lock = LockWorld();
    World::Instance().Options().clientSizes[window] = {width, height};
}

// The full qualification is needed: an unqualified call would find this function itself and
// recurse without end.
uint64_t ShaderTranslations()
{
    return plat::d3d9::ShaderTranslations();
}

uint64_t ShaderProgramLinks()
{
    return plat::d3d9::ProgramLinks();
}

void SetQuietMode(bool quiet)
{
    auto lock = LockWorld();
    World::Instance().SetQuiet(quiet);
}

void SetLogCapacity(size_t calls)
{
    auto lock = LockWorld();
    World::Instance().SetLogCapacity(calls);
}

// The result is built before the lock is released, and the caller gets a vector of its own that
// later calls do not change.
std::vector<Call> Calls()
{
    auto lock = LockWorld();
    return World::Instance().Log().Calls();
}

std::vector<Call> Calls(Method method)
{
    auto lock = LockWorld();
    return World::Instance().Log().Calls(method);
}

size_t CallCount(Method method)
{
    auto lock = LockWorld();
    return World::Instance().Log().Count(method);
}

void ClearLog()
{
    auto lock = LockWorld();
    World::Instance().Log().Clear();
}

void InjectFault(Fault fault)
{
    auto lock = LockWorld();
    World::Instance().PlanFault(std::move(fault));
}

void ClearFaults()
{
    auto lock = LockWorld();
    World::Instance().ClearFaults();
}

std::vector<Violation> Violations()
{
    auto lock = LockWorld();
    return World::Instance().Violations();
}

void ClearViolations()
{
    auto lock = LockWorld();
    World::Instance().ClearViolations();
}

// Describe is virtual, so an object adds the fields of its own kind to what ObjectCore::Describe
// writes. The list is a snapshot and does not follow later changes.
std::vector<ObjectInfo> LiveObjects()
{
    auto lock = LockWorld();
    std::vector<ObjectInfo> objects;
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        ObjectInfo info;
        object->Describe(info);
        objects.push_back(info);
    }
    return objects;
}

void DropReleasedObjects()
{
    auto lock = LockWorld();
    World::Instance().DropShells();
}

std::vector<LeakReport> LeakReports()
{
    auto lock = LockWorld();
    return World::Instance().LeakReports();
}

std::vector<BYTE> Bytes(IUnknown* resource, UINT level, UINT face)
{
    auto lock = LockWorld();
    // No image storage is not yet a failure, because vertex and index buffers are tried next. A
    // null or destroyed resource, another kind or a level out of range gives an empty vector.
    if (ImageStorage* storage = StorageOf(resource, level, face))
        return std::vector<BYTE>(storage->Data(), storage->Data() + storage->Size());
    ObjectCore* core = plat::d3d9::CoreOf(resource);
    if (core && !core->Destroyed() &&
        (core->Kind() == ObjectKind::VertexBuffer || core->Kind() == ObjectKind::IndexBuffer))
        return dynamic_cast<plat::d3d9::BufferCore*>(core)->Bytes();
    return {};
}

// Answers 0 for whatever has no image storage, vertex and index buffers included.
UINT Pitch(IUnknown* resource, UINT level, UINT face)
{
    auto lock = LockWorld();
    ImageStorage* storage = StorageOf(resource, level, face);
    return storage ? storage->Pitch() : 0;
}

// Copies the front buffer of the implicit swap chain; additional chains are not looked at. The
// description and the bytes are taken under one lock, so they belong to the same frame. Without a
// live device or implicit chain the image comes back as default-constructed.
Image PresentedImage(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Image image;
    Device9* live = LiveDevice(device);
    if (!live || !live->ImplicitSwapChain())
        return image;
    const ImageStorage& front = live->ImplicitSwapChain()->Front();
    image.format = front.Format();
    image.width = front.Width();
    image.height = front.Height();
    image.pitch = front.Pitch();
    image.bytes.assign(front.Data(), front.Data() + front.Size());
    return image;
}

void LoseDevice(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    for (Device9* live : DevicesOf(device))
        live->Lose();
}

void AllowReset(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    for (Device9* live : DevicesOf(device))
        live->AllowReset();
}

void SetCooperativeLevelScript(std::vector<HRESULT> answers, IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    // The answers are copied and not moved, since the loop may serve several devices and a move
    // could leave the second one with an empty script.
    for (Device9* live : DevicesOf(device))
        live->SetCooperativeScript(answers);
}

HRESULT CooperativeLevel(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Device9* live = LiveDevice(device);
    return live ? live->CooperativeLevel() : D3DERR_INVALIDCALL;
}

std::thread::id CreatorThread(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Device9* live = LiveDevice(device);
    // A default-constructed id stands for no thread, so it never equals the id of a running one.
    return live ? live->CreatorThread() : std::thread::id();
}

// Maps a sampler number to a dense index: 0 to 15 stay as they are, D3DDMAPSAMPLER (256) becomes
// 16 + 256 - 256 = 16, and the vertex samplers 257 to 260 become 17 to 20. Numbers in the gap,
// such as 16 or 255, and those above 260 give -1.
int SamplerSlot(DWORD sampler)
{
    if (sampler < 16)
        return static_cast<int>(sampler);
    if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER3)
        return static_cast<int>(16 + sampler - D3DDMAPSAMPLER);
    return -1;
}

DeviceState State(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Device9* live = LiveDevice(device);
    return live ? live->StateView() : DeviceState();
}

D3DPRESENT_PARAMETERS PresentParameters(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Device9* live = LiveDevice(device);
    return live ? live->Parameters() : D3DPRESENT_PARAMETERS{};
}

std::vector<DrawRecord> Draws(IDirect3DDevice9* device)
{
    auto lock = LockWorld();
    Device9* live = LiveDevice(device);
    return live ? live->Draws() : std::vector<DrawRecord>();
}

void SetQueryLatency(UINT answersNotReady)
{
    auto lock = LockWorld();
    World::Instance().Options().queryLatency = answersNotReady;
}

void SetOcclusionResult(DWORD pixels)
{
    auto lock = LockWorld();
    World::Instance().Options().occlusionPixels = pixels;
    // A callback set earlier is dropped, so that it does not stay beside the fixed count.
    // SetOcclusionCallback leaves the stored count as it is.
    World::Instance().Options().occlusionCallback = nullptr;
}

void SetOcclusionCallback(std::function<DWORD(const std::vector<DrawRecord>&)> callback)
{
    auto lock = LockWorld();
    World::Instance().Options().occlusionCallback = std::move(callback);
}

} // namespace plat::testing::d3d9
