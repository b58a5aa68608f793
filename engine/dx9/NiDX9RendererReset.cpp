// NiDX9Renderer: device loss, reset and re-creation, and the notifications around them.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiD3DShaderInterface.h"
#include "engine/dx9/NiDX9BufferGroup.h"

#include "engine/dx9/NiDX9DepthStencilBufferData.h"
#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDepthStencilBuffer.h"

#include <cstring>

namespace {

// Calls kAction with the colour and depth buffers of each window's render target group. Groups
// that are null are skipped. Either buffer can still be null, when the group has none or its data
// is of another type, so the action has to check both.
template <class T> void ForEachWindowGroup(NiHashMap<HWND, NiRenderTargetGroup*>& kMap, T kAction)
{
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        HWND hWnd = nullptr;
        NiRenderTargetGroup* pkGroup = nullptr;
        // GetNext also moves kPos on, so the loop header has no step of its own, and skipping a
        // null group cannot stall it.
        kMap.GetNext(kPos, hWnd, pkGroup);
        if (!pkGroup)
            continue;
        auto* pkColour = NiDynamicCast<NiDX92DBufferData>(pkGroup->GetBufferRendererData(0));
        auto* pkDepth = NiDynamicCast<NiDX92DBufferData>(pkGroup->GetDepthStencilBufferRendererData());
        kAction(pkColour, pkDepth);
    }
}

} // namespace

// Asks the device for its state and resets it once Direct3D allows that. False means that drawing
// is not possible now; the caller can ask again later, and the call that finds
// D3DERR_DEVICENOTRESET does the work through Recreate.
bool NiDX9Renderer::LostDeviceRestore()
{
    if (!m_pkDevice)
        return false;
    HRESULT hr = m_pkDevice->TestCooperativeLevel();
    if (hr == D3DERR_DEVICENOTRESET) {
        bool bReset = Recreate();
        // A failed reset keeps the renderer marked as lost, and the render functions that test the
        // flag go on drawing nothing.
        m_bDeviceLost = !bReset;
        return bReset;
    }
    if (hr != D3DERR_DEVICELOST)
        return true;
    // The lost notifications go out once for each loss: later calls during the same loss end here.
    if (m_bDeviceLost)
        return false;
    m_bDeviceLost = true;
    for (size_t i = 0; i < m_kLostNotifyFuncs.GetSize(); ++i) {
        LostDeviceNotifyFunction pfnNotify = m_kLostNotifyFuncs.GetAt(i);
        if (!pfnNotify)
            continue;
        // The first callback to return false ends the round, and those registered after it are not
        // told.
        if (!pfnNotify(m_kLostNotifyData.GetAt(i))) {
            NiDebugTraceAlt("NiDX9Renderer::LostDeviceRestore> Lost device notification function failed\n");
            break;
        }
    }
    return false;
}

// Returns the stored parameters of the default render target group, not a copy. The Recreate
// overloads write new values through this pointer, and the parameterless Recreate then reads them
// from the same place.
D3DPRESENT_PARAMETERS* NiDX9Renderer::GetDefaultPresentParams() const
{
    if (!m_spDefaultRenderTargetGroup)
        return nullptr;
    auto* pkData = NiDynamicCast<NiDX9OnscreenBufferData>(m_spDefaultRenderTargetGroup->GetBufferRendererData(0));
    return pkData ? &pkData->GetPresentParams() : nullptr;
}

// Resets the device with the stored presentation parameters. Reset fails while default-pool
// resources exist, so everything of that kind is released first, then rebuilt from the outer
// buffers inwards once the device is back. Needs a device and a default render target group.
bool NiDX9Renderer::Recreate()
{
    D3DPRESENT_PARAMETERS* pkParams = GetDefaultPresentParams();
    if (!m_pkDevice || !pkParams)
        return false;

    if (m_pkLightCache)
        m_pkLightCache->RemoveAllLights();
    if (m_spIndexBufferManager)
        m_spIndexBufferManager->ReleaseDefaultPoolBuffers();
    if (m_spVertexBufferManager)
        m_spVertexBufferManager->ReleaseDefaultPoolBuffers();
    // Only the additional targets are unbound; Direct3D 9 does not accept a null render target at
    // index 0.
    for (unsigned int i = 1; i <= 3; ++i)
        NiDX92DBufferData::UnbindRenderTarget(m_pkDevice, i);
    // Each entry of the present list holds a reference, which is given up as the entry is taken
    // out, so that no group is kept alive by a pending present.
    while (!m_kPresentList.IsEmpty())
        m_kPresentList.RemoveHead()->DecRefCount();
    ForEachWindowGroup(m_kWindowFrameBuffers, [](NiDX92DBufferData* pkColour, NiDX92DBufferData* pkDepth) {
        if (pkColour)
            pkColour->ReleaseDeviceObjects();
        if (pkDepth)
            pkDepth->ReleaseDeviceObjects();
    });
    NiDX9AdditionalDepthStencilBufferData::ReleaseAllAdditionalDepth();
    ReleaseDefaultPoolTextures();
    // Reserved1 is called on every shader before the reset and Reserved2 after it, at the end of
    // the rebuilding.
    for (NiD3DShaderInterface* pkShader : m_kShaders)
        pkShader->Reserved1();
    if (m_pkBufferGroupManager)
        m_pkBufferGroupManager->PurgeStreamingGroups();

    // The number of callbacks is fixed before the first one runs, since a callback may itself add
    // or remove registrations.
    const size_t stNotifications = m_kResetNotifyFuncs.GetSize();
    for (size_t i = 0; i < stNotifications; ++i) {
        ResetNotifyFunction pfnNotify = m_kResetNotifyFuncs.GetAt(i);
        // True tells the callback that the reset is still to come, its chance to release its own
        // default-pool resources. A false result stops before the device is touched.
        if (pfnNotify && !pfnNotify(true, m_kResetNotifyData.GetAt(i))) {
            NiDebugTraceAlt("NiDX9Renderer::Recreate> Reset notification function failed before device reset - "
                            "FAILING\n");
            return false;
        }
    }

    // Reset may write to the structure it is given, so it gets a copy and the stored parameters
    // keep the requested values.
    D3DPRESENT_PARAMETERS kParams = *pkParams;
    if (FAILED(m_pkDevice->Reset(&kParams)))
        return false;
    ++m_uiResetCount;
    // A reset drops the device's bindings, so remembered ones would make later binds look
    // redundant.
    NiDX92DBufferData::ClearBindingCache();

    // A lambda cannot capture a member by itself, so the device pointer is copied to a local
    // first.
    IDirect3DDevice9* pkDevice = m_pkDevice;
    ForEachWindowGroup(m_kWindowFrameBuffers, [pkDevice](NiDX92DBufferData* pkColour, NiDX92DBufferData* pkDepth) {
        if (pkColour)
            pkColour->Recreate(pkDevice);
        if (pkDepth)
            pkDepth->Recreate(pkDevice);
    });
    if (!InitializeTextureDefaults()) {
        NiDebugTraceAlt("NiDX9Renderer::Recreate> Could not initialize texture defaults - FAILING\n");
        return false;
    }
    RecreateDefaultPoolTextures();
    NiDX9AdditionalDepthStencilBufferData::RecreateAllAdditionalDepth(m_pkDevice);
    // Reset returns the device to Direct3D's own defaults, so the renderer's default states have
    // to be set again and the light cache brought back in step.
    if (m_spRenderState)
        m_spRenderState->SetDefaultStates();
    if (m_pkLightCache)
        m_pkLightCache->ResetStates();
    for (NiD3DShaderInterface* pkShader : m_kShaders)
        pkShader->Reserved2();

    // Bounded by both counts: a callback added during the first round is not told of the end of a
    // reset whose start it never heard of, and a removal cannot carry the index past the end.
    for (size_t i = 0; i < stNotifications && i < m_kResetNotifyFuncs.GetSize(); ++i) {
        ResetNotifyFunction pfnNotify = m_kResetNotifyFuncs.GetAt(i);
        if (pfnNotify && !pfnNotify(false, m_kResetNotifyData.GetAt(i))) {
            NiDebugTraceAlt("NiDX9Renderer::Recreate> Reset notification function failed after device reset - "
                            "FAILING\n");
            return false;
        }
    }
    return true;
}

// Tries the parameters already stored, then the old ones. Returns 2 when the new values took
// effect, 1 when the device is back with kOld, and 0 when both attempts failed.
unsigned int NiDX9Renderer::RecreateWithParams(const D3DPRESENT_PARAMETERS& kOld)
{
    if (Recreate())
        return 2;
    NiDebugTrace("NiDX9Renderer::Recreate> Could not reset device to desired parameters - trying to recover original "
                 "values\n");
    if (D3DPRESENT_PARAMETERS* pkParams = GetDefaultPresentParams())
        *pkParams = kOld;
    if (Recreate())
        return 1;
    NiDebugTraceAlt("NiDX9Renderer::Recreate> Could not recover original presentation parameters\n");
    return 0;
}

// Builds a full set of parameters in place and resets to them. If they cannot be built, the old
// values are put back and 0 is returned without a reset; the other results are those of
// RecreateWithParams.
unsigned int NiDX9Renderer::Recreate(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags,
                                     HWND hDeviceWindow, unsigned int uiFrameBufferFormat,
                                     D3DFORMAT eDepthStencilFormat, unsigned int uiPresentationInterval,
                                     unsigned int uiSwapEffect, unsigned int uiFrameBufferMode,
                                     unsigned int uiBackBufferCount, unsigned int uiRefreshRate)
{
    D3DPRESENT_PARAMETERS* pkParams = GetDefaultPresentParams();
    if (!pkParams)
        return 0;
    const D3DPRESENT_PARAMETERS kOld = *pkParams;
    HWND hWindow = hDeviceWindow ? hDeviceWindow : m_hDeviceWindow;
    if (!BuildPresentParameters(hWindow, uiWidth, uiHeight, uiFlags, uiFrameBufferMode, uiFrameBufferFormat,
                                eDepthStencilFormat, uiBackBufferCount, uiSwapEffect, uiRefreshRate,
                                uiPresentationInterval, *pkParams)) {
        *pkParams = kOld;
        return 0;
    }
    if (hDeviceWindow)
        pkParams->hDeviceWindow = hDeviceWindow;
    return RecreateWithParams(kOld);
}

// Changes the back buffer size alone. Going from 800x600 to 1280x720, a refused reset is tried
// again with 800x600 and then returns 1.
unsigned int NiDX9Renderer::Recreate(unsigned int uiWidth, unsigned int uiHeight)
{
    D3DPRESENT_PARAMETERS* pkParams = GetDefaultPresentParams();
    if (!pkParams)
        return 0;
    const D3DPRESENT_PARAMETERS kOld = *pkParams;
    pkParams->BackBufferWidth = uiWidth;
    pkParams->BackBufferHeight = uiHeight;
    return RecreateWithParams(kOld);
}

// Function and data live in two arrays joined by index, so the data goes to the slot Add chose.
// Returns that slot, or 0xFFFFFFFF when the function could not be added.
unsigned int NiDX9Renderer::AddResetNotificationFunction(ResetNotifyFunction pfnNotify, void* pvData)
{
    long lIndex = m_kResetNotifyFuncs.Add(pfnNotify);
    if (lIndex < 0)
        return 0xFFFFFFFFu;
    m_kResetNotifyData.SetAt(static_cast<size_t>(lIndex), pvData);
    return static_cast<unsigned int>(lIndex);
}

// Both function and data must match, so one function can be registered several times with
// different data. One call removes at most one registration, from both arrays at the same index to
// keep the pairs together.
bool NiDX9Renderer::RemoveResetNotificationFunction(ResetNotifyFunction pfnNotify, void* pvData)
{
    for (size_t i = 0; i < m_kResetNotifyFuncs.GetSize(); ++i) {
        if (m_kResetNotifyFuncs.GetAt(i) == pfnNotify && m_kResetNotifyData.GetAt(i) == pvData) {
            m_kResetNotifyFuncs.RemoveAt(i);
            m_kResetNotifyData.RemoveAt(i);
            return true;
        }
    }
    return false;
}

// Kept in the same way as the reset notifications, in a pair of arrays of its own;
// LostDeviceRestore calls them.
unsigned int NiDX9Renderer::AddLostDeviceNotificationFunction(LostDeviceNotifyFunction pfnNotify, void* pvData)
{
    long lIndex = m_kLostNotifyFuncs.Add(pfnNotify);
    if (lIndex < 0)
        return 0xFFFFFFFFu;
    m_kLostNotifyData.SetAt(static_cast<size_t>(lIndex), pvData);
    return static_cast<unsigned int>(lIndex);
}

// Matches on function and data together and returns false when no such pair is registered.
bool NiDX9Renderer::RemoveLostDeviceNotificationFunction(LostDeviceNotifyFunction pfnNotify, void* pvData)
{
    for (size_t i = 0; i < m_kLostNotifyFuncs.GetSize(); ++i) {
        if (m_kLostNotifyFuncs.GetAt(i) == pfnNotify && m_kLostNotifyData.GetAt(i) == pvData) {
            m_kLostNotifyFuncs.RemoveAt(i);
            m_kLostNotifyData.RemoveAt(i);
            return true;
        }
    }
    return false;
}

void NiDX9Renderer::RemoveAllNotificationFunctions()
{
    m_kResetNotifyFuncs.RemoveAll();
    m_kResetNotifyData.RemoveAll();
    m_kLostNotifyFuncs.RemoveAll();
    m_kLostNotifyData.RemoveAll();
}
