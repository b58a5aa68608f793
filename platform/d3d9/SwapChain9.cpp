/*
 * Holds the back buffers and the front image of a swap chain and moves a finished frame from the
 * first to the second. Build must run after construction, since it makes the surfaces and the
 * front storage that presenting needs. Present opens the call scope and hands over to
 * PresentWithin, which checks the device state, settles pixels that may still be in GL, moves the
 * bytes by swap effect and then tells the device. The moves depend on front and back buffers
 * having the same format, size and padding.
 */
#include "platform/d3d9/SwapChain9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/World.h"

#include <cstring>
#include <utility>

namespace plat::d3d9 {

using testing::d3d9::Method;

SwapChain9::SwapChain9(Device9* device, const D3DPRESENT_PARAMETERS& parameters)
    : ComObject(ObjectKind::SwapChain, device), m_parameters(parameters)
{
}

bool SwapChain9::Build()
{
    World& world = World::Instance();
    // One description serves the whole chain, which is what lets the buffers trade storage in
    // PresentWithin.
    D3DSURFACE_DESC desc{m_parameters.BackBufferFormat, D3DRTYPE_SURFACE,
                         D3DUSAGE_RENDERTARGET,         D3DPOOL_DEFAULT,
                         m_parameters.MultiSampleType,  m_parameters.MultiSampleQuality,
                         m_parameters.BackBufferWidth,  m_parameters.BackBufferHeight};
    bool lockable = (m_parameters.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    for (UINT i = 0; i < m_parameters.BackBufferCount; ++i) {
        Surface9* surface = world.Make<Surface9>(Device(), SurfaceRole::BackBuffer, desc, lockable, this);
        surface->SetParent(Device(), false);
        surface->SetOwnedElsewhere(true);
        // The surface is listed before its memory is asked for, so OnDestroy also reaches one
        // whose allocation failed. The flag set above is taken back there.
        m_backBuffers.push_back(surface);
        if (!surface->Allocate(world.Options().pitchPadding, world.Options().fillByte))
            return false;
    }
    // The front is allocated with the same arguments as the back buffers. Equal sizes are what
    // PresentWithin tests before it swaps or copies.
    return m_front.Allocate(desc.Format, desc.Width, desc.Height, 1, world.Options().pitchPadding,
                            world.Options().fillByte);
}

void SwapChain9::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.pool = D3DPOOL_DEFAULT;
    info.usage = D3DUSAGE_RENDERTARGET;
    info.format = m_parameters.BackBufferFormat;
    info.width = m_parameters.BackBufferWidth;
    info.height = m_parameters.BackBufferHeight;
    info.depth = 1;
    // The level count carries the number of back buffers here.
    info.levels = m_parameters.BackBufferCount;
}

void SwapChain9::OnDestroy()
{
    // The device lets go of the frame first, because a frame handed over in PresentWithin is tied
    // to the front storage that is freed next.
    if (Device())
        Device()->ForgetFrameOf(this);
    m_front.Free();
    for (Surface9* surface : m_backBuffers)
        surface->SetOwnedElsewhere(false);
}

HRESULT SwapChain9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                            const RGNDATA* pDirtyRegion, DWORD dwFlags)
{
    CallScope call(Method::Present, this,
                   {Word(pSourceRect), Word(pDestRect), Word(hDestWindowOverride), Word(pDirtyRegion), dwFlags});
    if (call.Stopped())
        return call.Result();
    return PresentWithin(call, pSourceRect, pDestRect);
}

HRESULT SwapChain9::PresentWithin(CallScope& call, const RECT* source, const RECT* destination)
{
    Device9* device = Device();
    // Loss is tested before the arguments, so a lost device answers D3DERR_DEVICELOST even for
    // rectangles that would be refused.
    if (device->IsLost())
        return call.Return(D3DERR_DEVICELOST);
    if ((source || destination) && m_parameters.SwapEffect != D3DSWAPEFFECT_COPY)
        return call.Refuse("source or destination rectangles need D3DSWAPEFFECT_COPY");
    if (device->InScene() && call.Reject("Present between BeginScene and EndScene"))
        return call.Result();
    Surface9* first = BackBuffer(0);
    if (!first || first->Storage().Empty())
        return call.Refuse("the swap chain has no back buffer");
    ImageStorage& back = first->Storage();
    // A discarded back buffer trades places with the front: the pixels GL holds for it go with it, read back only
    // when someone looks at the front buffer. Otherwise the frame's pixels come back from GL before the buffers
    // trade places.
    const bool discarded = m_parameters.SwapEffect != D3DSWAPEFFECT_FLIP &&
                           m_parameters.SwapEffect != D3DSWAPEFFECT_COPY && m_front.Size() == back.Size() &&
                           !back.Locked() && !m_front.Locked();
    // HandFrame is asked only when the frame may be discarded. If it answers false, the back
    // buffer is settled like the others below.
    const bool handed = discarded && device->HandFrame(*first, m_front, this);
    // This has to come before the switch, which swaps and copies bytes in memory. With two back
    // buffers and a handed frame, only the second is settled; the pixels of the first travel with
    // its storage.
    for (Surface9* surface : m_backBuffers)
        if (!handed || surface != first)
            surface->Storage().Settle();
    switch (m_parameters.SwapEffect) {
    case D3DSWAPEFFECT_FLIP:
        // The front takes back buffer 0; each back buffer takes the next one's bytes and the
        // last one what was the front.
        std::swap(m_front, back);
        // With front F and back buffers A, B, C, the swap above gives front A and F, B, C. The
        // loop then makes B, F, C and at last B, C, F.
        for (size_t i = 0; i + 1 < m_backBuffers.size(); ++i)
            m_backBuffers[i]->SwapStorage(*m_backBuffers[i + 1]);
        break;
    case D3DSWAPEFFECT_COPY:
        // The copy length is the size of the back buffer, so it is done only when the front is
        // equally large.
        if (m_front.Size() == back.Size())
            std::memcpy(m_front.Data(), back.Data(), back.Size());
        break;
    default:
        // The front takes the back buffer's bytes without a copy; the back buffer is left to
        // the fill byte, written only if someone looks before the next full clear.
        if (m_front.Size() == back.Size() && !back.Locked())
            std::swap(m_front, back);
        else if (m_front.Size() == back.Size())
            std::memcpy(m_front.Data(), back.Data(), back.Size());
        back.Fill(World::Instance().Options().fillByte);
        break;
    }
    // Reached only when the frame was presented; the early returns above leave the count alone.
    device->CountPresent();
    // A null hDeviceWindow stands for the focus window of the device.
    device->Presented(this, m_parameters.hDeviceWindow ? m_parameters.hDeviceWindow : device->FocusWindow());
    return call.Return(D3D_OK);
}

HRESULT SwapChain9::GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer)
{
    CallScope call(Method::GetBackBuffer, this, {iBackBuffer, static_cast<uint64_t>(Type), Word(ppBackBuffer)});
    return GetBackBufferWithin(call, iBackBuffer, Type, ppBackBuffer);
}

// Works under a scope the caller has opened, so the request is logged as that caller's call. The
// out-pointer is cleared before the scope is asked whether to stop, and a failure after that
// leaves null.
HRESULT SwapChain9::GetBackBufferWithin(CallScope& call, UINT index, D3DBACKBUFFER_TYPE type,
                                        IDirect3DSurface9** surface)
{
    if (!surface)
        return call.Refuse("null out-pointer");
    *surface = nullptr;
    if (call.Stopped())
        return call.Result();
    if (type != D3DBACKBUFFER_TYPE_MONO)
        return call.Refuse("only D3DBACKBUFFER_TYPE_MONO back buffers exist");
    Surface9* found = BackBuffer(index);
    if (!found)
        return call.Refuse("back buffer index out of range");
    // The caller owns this reference and must release it.
    found->AddRefExternal();
    *surface = found;
    return call.Return(D3D_OK);
}

HRESULT SwapChain9::GetDevice(IDirect3DDevice9** ppDevice)
{
    CallScope call(Method::GetDevice, this, {Word(ppDevice)});
    if (!ppDevice)
        return call.Refuse("null out-pointer");
    *ppDevice = nullptr;
    if (call.Stopped())
        return call.Result();
    *ppDevice = Device()->HandOut();
    return call.Return(D3D_OK);
}

HRESULT SwapChain9::GetPresentParameters(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    CallScope call(Method::GetPresentParameters, this, {Word(pPresentationParameters)});
    if (!pPresentationParameters)
        return call.Refuse("null out-pointer");
    if (call.Stopped())
        return call.Result();
    *pPresentationParameters = m_parameters;
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
