/*
 * Answers IDirect3D9 queries from the adapter profiles held by World and creates devices on them.
 * Each interface method opens a CallScope with its arguments and leaves early when the scope
 * reports the call as stopped; those that take an adapter then look it up, and the device type
 * where one matters, before the result goes out through the scope. The finer format, multisample
 * and present rules are asked of helpers such as FormatSupported and CheckPresentParameters.
 * CreateDevice runs all its checks before World makes a Device9, and OnUnreferenced later looks
 * for such devices that are still referenced.
 */
#include "platform/d3d9/Direct3D9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/MachineQueries.h"
#include "platform/d3d9/PresentRules.h"
#include "platform/d3d9/World.h"
#include "platform/windowing/Display.h"

#include <algorithm>

namespace plat::d3d9 {

using testing::d3d9::Method;

namespace {

// Takes the first list with this exact format, so an adapter needs one list per format. The
// pointer leads into the profile itself and is good only as long as that profile stays unchanged.
// Null means the adapter has no modes in the format.
const testing::d3d9::ModeList* FindModes(const AdapterProfile& adapter, D3DFORMAT format)
{
    for (const auto& list : adapter.modes) {
        if (list.format == format)
            return &list;
    }
    return nullptr;
}

// The formats a display can be in; CheckDeviceFormat needs one as its adapter format.
bool IsDisplayFormat(D3DFORMAT format)
{
    // A display format is one that DisplayFormatOf maps to itself: X8R8G8B8 passes, while A8R8G8B8
    // maps to X8R8G8B8 and fails. UNKNOWN has to be ruled out first, because it also maps to
    // itself.
    return format != D3DFMT_UNKNOWN && DisplayFormatOf(format) == format;
}

} // namespace

Direct3D9::Direct3D9() : ComObject(ObjectKind::Direct3D, nullptr)
{
}

UINT Direct3D9::GetAdapterCount()
{
    // The scope comes before any check, so that refused and stopped calls pass through it too. A
    // method that returns a count has no HRESULT to hand back and gives 0 when stopped.
    CallScope call(Method::GetAdapterCount, this, {});
    if (call.Stopped())
        return 0;
    return call.ReturnValue(static_cast<UINT>(World::Instance().Profile().adapters.size()));
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier)
{
    CallScope call(Method::GetAdapterIdentifier, this, {Adapter, Flags, Word(pIdentifier)});
    // The null check stands ahead of Stopped, so a null pointer is refused even when the call
    // would have been stopped. The other methods with a required out-pointer keep the same order.
    if (!pIdentifier)
        return call.Refuse("null identifier");
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    // Every bit but D3DENUM_WHQL_LEVEL is refused. The permitted flag does not alter the
    // identifier that is returned.
    if (Flags & ~static_cast<DWORD>(D3DENUM_WHQL_LEVEL))
        return call.Refuse("unknown flags");
    // A profile can mark its identifier as unreadable; the call then fails with the caller's
    // structure left untouched.
    if (!adapter->identifierReadable)
        return call.Return(D3DERR_NOTAVAILABLE, "the adapter's identifier cannot be read");
    *pIdentifier = adapter->identifier;
    return call.Return(D3D_OK);
}

UINT Direct3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format)
{
    CallScope call(Method::GetAdapterModeCount, this, {Adapter, static_cast<uint64_t>(Format)});
    if (call.Stopped())
        return 0;
    const AdapterProfile* adapter = FindAdapter(Adapter);
    // An unknown adapter and a format without modes both count as 0 here, where EnumAdapterModes
    // refuses them.
    const testing::d3d9::ModeList* modes = adapter ? FindModes(*adapter, Format) : nullptr;
    return call.ReturnValue(modes ? static_cast<UINT>(modes->modes.size()) : 0u);
}

HRESULT Direct3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode)
{
    CallScope call(Method::EnumAdapterModes, this, {Adapter, static_cast<uint64_t>(Format), Mode, Word(pMode)});
    if (!pMode)
        return call.Refuse("null mode");
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    const testing::d3d9::ModeList* modes = FindModes(*adapter, Format);
    // Mode is an index from zero into the list for this format: with three modes, 0 to 2 are valid
    // and 3 is refused. This is the same list GetAdapterModeCount measures, so a loop up to that
    // count stays in range.
    if (!modes || Mode >= modes->modes.size())
        return call.Refuse("mode index out of range");
    // A failing index is still part of the count, so a caller that enumerates can meet an error in
    // the middle of the list and find good modes after it. *pMode is not written in that case.
    if (std::find(modes->failingIndices.begin(), modes->failingIndices.end(), Mode) != modes->failingIndices.end())
        return call.Return(D3DERR_NOTAVAILABLE, "this mode cannot be enumerated");
    *pMode = modes->modes[Mode];
    return call.Return(D3D_OK);
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode)
{
    CallScope call(Method::GetAdapterDisplayMode, this, {Adapter, Word(pMode)});
    if (!pMode)
        return call.Refuse("null mode");
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    *pMode = adapter->desktop;
    return call.Return(D3D_OK);
}

HRESULT Direct3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT BackBufferFormat, BOOL bWindowed)
{
    CallScope call(Method::CheckDeviceType, this,
                   {Adapter, static_cast<uint64_t>(DevType), static_cast<uint64_t>(AdapterFormat),
                    static_cast<uint64_t>(BackBufferFormat), static_cast<uint64_t>(bWindowed)});
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DevType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");
    // Only a windowed device may leave the back-buffer format UNKNOWN, which then means the
    // adapter format: X8R8G8B8 with UNKNOWN is checked as X8R8G8B8 on X8R8G8B8. In full screen,
    // UNKNOWN goes to the check as it is.
    D3DFORMAT backBuffer = BackBufferFormat == D3DFMT_UNKNOWN && bWindowed ? AdapterFormat : BackBufferFormat;
    if (!DeviceTypeSupported(*type, AdapterFormat, backBuffer, bWindowed != FALSE))
        return call.Return(D3DERR_NOTAVAILABLE);
    return call.Return(D3D_OK);
}

HRESULT Direct3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                     D3DRESOURCETYPE RType, D3DFORMAT CheckFormat)
{
    CallScope call(Method::CheckDeviceFormat, this,
                   {Adapter, static_cast<uint64_t>(DeviceType), static_cast<uint64_t>(AdapterFormat), Usage,
                    static_cast<uint64_t>(RType), static_cast<uint64_t>(CheckFormat)});
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DeviceType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");
    // This test follows the device-type lookup, so a missing device type is reported as
    // D3DERR_NOTAVAILABLE even if the adapter format is wrong as well.
    if (!IsDisplayFormat(AdapterFormat))
        return call.Refuse("the adapter format is not a display format");
    if (!FormatSupported(*type, AdapterFormat, Usage, RType, CheckFormat))
        return call.Return(D3DERR_NOTAVAILABLE);
    return call.Return(D3D_OK);
}

HRESULT Direct3D9::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                              BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels)
{
    CallScope call(Method::CheckDeviceMultiSampleType, this,
                   {Adapter, static_cast<uint64_t>(DeviceType), static_cast<uint64_t>(SurfaceFormat),
                    static_cast<uint64_t>(Windowed), static_cast<uint64_t>(MultiSampleType), Word(pQualityLevels)});
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    // Only the upper end needs a test for the named types, as the enumeration runs from
    // D3DMULTISAMPLE_NONE, which is 0, up to 16 samples.
    if (MultiSampleType > D3DMULTISAMPLE_16_SAMPLES)
        return call.Refuse("unknown multisample type");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DeviceType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");
    DWORD levels = MultiSampleLevels(*type, SurfaceFormat, Windowed != FALSE, MultiSampleType);
    // The out-pointer is optional. It receives the count before the result is chosen, so an
    // unsupported combination writes 0 and returns D3DERR_NOTAVAILABLE; the earlier exits leave it
    // untouched.
    if (pQualityLevels)
        *pQualityLevels = levels;
    return call.Return(levels ? D3D_OK : D3DERR_NOTAVAILABLE);
}

HRESULT Direct3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                          D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat)
{
    CallScope call(Method::CheckDepthStencilMatch, this,
                   {Adapter, static_cast<uint64_t>(DeviceType), static_cast<uint64_t>(AdapterFormat),
                    static_cast<uint64_t>(RenderTargetFormat), static_cast<uint64_t>(DepthStencilFormat)});
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DeviceType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");
    // A color format in the depth position is a wrong call and is refused; a real depth format
    // that does not go with the render target is merely not available. AdapterFormat is passed to
    // the scope but takes no part in the match.
    if (!IsDepthFormat(DepthStencilFormat))
        return call.Refuse("not a depth/stencil format");
    if (!DepthStencilMatches(*type, RenderTargetFormat, DepthStencilFormat))
        return call.Return(D3DERR_NOTAVAILABLE);
    return call.Return(D3D_OK);
}

HRESULT Direct3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps)
{
    CallScope call(Method::GetDeviceCaps, this, {Adapter, static_cast<uint64_t>(DeviceType), Word(pCaps)});
    if (!pCaps)
        return call.Refuse("null caps");
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Refuse("no such adapter");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DeviceType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");
    *pCaps = type->caps;
    // The caps are copied whole from the profile, then these two fields are overwritten with what
    // the caller asked for, so they agree with the request whatever the profile holds in them.
    pCaps->DeviceType = DeviceType;
    pCaps->AdapterOrdinal = Adapter;
    return call.Return(D3D_OK);
}

// Goes from cheap argument checks to the caps, then the present parameters, and only then makes
// the device. Nothing has to be undone until Initialize, and the full-screen switch comes last, so
// a failed call never reaches it.
HRESULT Direct3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                D3DPRESENT_PARAMETERS* pPresentationParameters,
                                IDirect3DDevice9** ppReturnedDeviceInterface)
{
    CallScope call(Method::CreateDevice, this,
                   {Adapter, static_cast<uint64_t>(DeviceType), Word(hFocusWindow), BehaviorFlags,
                    Word(pPresentationParameters), Word(ppReturnedDeviceInterface)});
    // The parameters are handed to the scope before any check can end the call, so that they
    // accompany failed calls too. They can only be read once the pointer is known not to be null.
    if (pPresentationParameters)
        call.SetPresentParameters(*pPresentationParameters);
    // Both pointers must be valid before the out-pointer is cleared. From there on, every failure
    // leaves the caller with a null device and not with an old pointer.
    if (!ppReturnedDeviceInterface || !pPresentationParameters)
        return call.Refuse("null presentation parameters or out-pointer");
    *ppReturnedDeviceInterface = nullptr;
    if (call.Stopped())
        return call.Result();
    const AdapterProfile* adapter = FindAdapter(Adapter);
    if (!adapter)
        return call.Return(D3DERR_INVALIDCALL, "no such adapter");
    const DeviceTypeProfile* type = FindDeviceType(*adapter, DeviceType);
    if (!type)
        return call.Return(D3DERR_NOTAVAILABLE, "no device of this type");

    // Masks out the three vertex-processing flags and compares the rest with each one alone.
    // Software (0x20) with hardware (0x40) gives 0x60, which equals none of them and fails, as
    // does 0 when no flag is set.
    DWORD processing = BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                        D3DCREATE_MIXED_VERTEXPROCESSING);
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return call.Return(D3DERR_INVALIDCALL, "exactly one vertex-processing flag is needed");
    // Mixed processing needs the hardware capability as much as hardware processing does; only the
    // software mode works without it.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !(type->caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        return call.Return(D3DERR_INVALIDCALL, "the device has no hardware vertex processing");
    // Two conditions must hold for a pure device: the hardware flag by itself, since mixed is not
    // enough, and the pure-device bit in the caps.
    if ((BehaviorFlags & D3DCREATE_PUREDEVICE) &&
        (processing != D3DCREATE_HARDWARE_VERTEXPROCESSING || !(type->caps.DevCaps & D3DDEVCAPS_PUREDEVICE)))
        return call.Return(D3DERR_INVALIDCALL, "a pure device needs hardware vertex processing and the caps");
    // A windowed device may come without a focus window at this point. Full screen needs one,
    // because the same window is passed to SetFullScreen at the end.
    if (!pPresentationParameters->Windowed && !hFocusWindow)
        return call.Return(D3DERR_INVALIDCALL, "a full-screen device needs a focus window");

    std::string reason;
    // The check fills in the reason for a failure, and its own HRESULT is returned unchanged
    // instead of one fixed error.
    HRESULT checked =
        CheckPresentParameters(PresentCheck{*adapter, *type, hFocusWindow, false}, *pPresentationParameters, reason);
    if (FAILED(checked))
        return call.Return(checked, reason);

    World& world = World::Instance();
    // The identity keeps the creation arguments together, while the adapter and type profiles are
    // passed along from the lookups above.
    Device9* device =
        world.Make<Device9>(this, Device9::Identity{Adapter, DeviceType, hFocusWindow, BehaviorFlags}, *adapter, *type);
    // The creating call, the parent and the first reference are all set before Initialize, so that
    // a device whose buffers cannot be kept is given up through ReleaseExternal. Its pointer is
    // never handed to the caller in that case.
    device->SetCreatedBy(call.Sequence());
    device->SetParent(this, true);
    device->StartReferenced();
    if (!device->Initialize(*pPresentationParameters)) {
        device->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the back buffers cannot be kept");
    }
    *ppReturnedDeviceInterface = device;
    // A full-screen device covers the screen with its focus window where windows appear on a real one.
    if (!pPresentationParameters->Windowed)
        plat::display::SetFullScreen(hFocusWindow, true);
    return call.Return(D3D_OK);
}

// Walks the live objects for devices that belong to this object and still have references, and
// describes each in one report. A device of another Direct3D9 is passed over, so two such objects
// do not report each other's devices.
void Direct3D9::OnUnreferenced()
{
    testing::d3d9::LeakReport report;
    report.owner = Unknown();
    report.ownerKind = ObjectKind::Direct3D;
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        // The kind must be tested before the cast to Device9 below, since the list holds objects
        // of other kinds. A device without references is not counted as leaked, even while it is
        // still in the list.
        if (object->Kind() != ObjectKind::Device || object->References() == 0)
            continue;
        if (static_cast<Device9*>(object)->Direct3D() != this)
            continue;
        ObjectInfo info;
        object->Describe(info);
        report.leaked.push_back(info);
    }
    // A report is added only if it names at least one device, so an orderly shutdown leaves none
    // behind.
    if (!report.leaked.empty())
        World::Instance().AddLeakReport(std::move(report));
}

} // namespace plat::d3d9
