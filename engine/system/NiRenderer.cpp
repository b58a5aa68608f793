/*
 * Guards the drawing interface with a frame state and passes accepted calls to the Do_ methods. A
 * frame runs BeginFrame, EndFrame, PresentFrame, and each step is refused out of order. Inside a
 * frame one render target group at a time may be open, and it must be closed before EndFrame
 * because closing it needs the inside state. The renderer lock is held for as long as the group is
 * open. Geometry draws first fetch property and effect states through the scene hooks. The static
 * purge calls reach whichever renderer is current.
 */
#include "engine/system/NiRenderer.h"

#include "engine/system/NiDebug.h"
#include "engine/system/NiStringUtil.h"

NI_DEFINE_CLASS(NiRenderer, NiObject)

NiRenderer* NiRenderer::ms_pkRenderer = nullptr;
char NiRenderer::ms_acLastError[NiRenderer::LAST_ERROR_SIZE] = {};
NiSceneHooks NiRenderer::ms_kSceneHooks;

// The newest renderer becomes the current one. When it dies the pointer becomes null; an older
// renderer that is still alive does not get its place back.
NiRenderer::NiRenderer()
    : m_eFrameState(FRAME_OUTSIDE), m_uiFrameID(0), m_bRenderTargetGroupActive(false),
      m_bLoadWorldTransformEveryPass(false)
{
    ms_pkRenderer = this;
}

NiRenderer::~NiRenderer()
{
    // Only the current renderer's pointer goes: an older renderer dying must not leave the
    // newer one without its place. It goes first: releasing the states below can destroy a
    // material or an effect, whose purge must not reach this half-destroyed renderer.
    if (ms_pkRenderer == this)
        ms_pkRenderer = nullptr;
    m_spSorter = nullptr;
    m_spPropertyState = nullptr;
    m_spEffectState = nullptr;
}

NiObject* NiRenderer::CreateCopy(NiCopyContext&)
{
    return nullptr;
}

bool NiRenderer::BeginFrame()
{
    if (m_eFrameState != FRAME_OUTSIDE)
        return false;
    // A failed Do_BeginFrame leaves the state unchanged, so the caller may try again; EndFrame and
    // PresentFrame behave the same way.
    if (!Do_BeginFrame())
        return false;
    m_eFrameState = FRAME_INSIDE;
    return true;
}

bool NiRenderer::EndFrame()
{
    if (m_eFrameState != FRAME_INSIDE)
        return false;
    if (!Do_EndFrame())
        return false;
    m_eFrameState = FRAME_ENDED;
    return true;
}

bool NiRenderer::PresentFrame()
{
    if (m_eFrameState != FRAME_ENDED)
        return false;
    if (!Do_PresentFrame())
        return false;
    m_eFrameState = FRAME_OUTSIDE;
    // Counts presented frames: the ID is 0 throughout the first frame and becomes 1 once that
    // frame has been presented.
    ++m_uiFrameID;
    return true;
}

bool NiRenderer::BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkGroup, unsigned int uiClearFlags)
{
    if ((m_eFrameState != FRAME_INSIDE && m_eFrameState != FRAME_INSIDE_OTHER) || m_bRenderTargetGroupActive)
        return false;
    if (!pkGroup) {
        NiDebugTrace("NiRenderer::BeginUsingRenderTargetGroup> Failed - NULL pointer for render target. Call "
                     "BeginUsingDefaultRenderTargetGroup");
        return false;
    }

    // On success the lock stays held after the return, until EndUsingRenderTargetGroup. That call
    // must come from the same thread, because LeaveRendererLock does nothing for a thread that is
    // not the owner. On failure the lock is given back here.
    EnterRendererLock();
    if (!Do_BeginUsingRenderTargetGroup(pkGroup, uiClearFlags)) {
        LeaveRendererLock();
        return false;
    }
    m_bRenderTargetGroupActive = true;
    return true;
}

bool NiRenderer::BeginUsingDefaultRenderTargetGroup(unsigned int uiClearFlags)
{
    // A renderer without a default group ends up in the null check there, which traces and returns
    // false.
    return BeginUsingRenderTargetGroup(GetDefaultRenderTargetGroup(), uiClearFlags);
}

bool NiRenderer::EndUsingRenderTargetGroup()
{
    if ((m_eFrameState != FRAME_INSIDE && m_eFrameState != FRAME_INSIDE_OTHER) || !m_bRenderTargetGroupActive)
        return false;
    bool bResult = Do_EndUsingRenderTargetGroup();
    // The lock is released and the group counts as closed even when the Do_ call failed; the
    // result only reports that failure.
    LeaveRendererLock();
    m_bRenderTargetGroupActive = false;
    return bResult;
}

bool NiRenderer::IsDrawAllowed() const
{
    return (m_eFrameState == FRAME_INSIDE || m_eFrameState == FRAME_INSIDE_OTHER) && m_bRenderTargetGroupActive;
}

void NiRenderer::TakeStates(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return;
    // A hook that is not set leaves the state of the previous geometry in place.
    if (ms_kSceneHooks.m_pfnGetPropertyState)
        m_spPropertyState = ms_kSceneHooks.m_pfnGetPropertyState(pkGeometry);
    if (ms_kSceneHooks.m_pfnGetEffectState)
        m_spEffectState = ms_kSceneHooks.m_pfnGetEffectState(pkGeometry);
}

void NiRenderer::RenderShape(NiTriShape* pkShape)
{
    if (!pkShape || !IsDrawAllowed())
        return;
    // The states are replaced before Do_RenderShape runs, so they are those of this shape and not
    // of the last one drawn. The other geometry draws keep the same order.
    if (ms_kSceneHooks.m_pfnTriShapeGeometry)
        TakeStates(ms_kSceneHooks.m_pfnTriShapeGeometry(pkShape));
    Do_RenderShape(pkShape);
}

void NiRenderer::RenderTristrips(NiTriStrips* pkStrips)
{
    if (!pkStrips || !IsDrawAllowed())
        return;
    if (ms_kSceneHooks.m_pfnTriStripsGeometry)
        TakeStates(ms_kSceneHooks.m_pfnTriStripsGeometry(pkStrips));
    Do_RenderTristrips(pkStrips);
}

void NiRenderer::RenderParticles(NiParticles* pkParticles)
{
    if (!pkParticles || !IsDrawAllowed())
        return;
    if (ms_kSceneHooks.m_pfnParticlesGeometry)
        TakeStates(ms_kSceneHooks.m_pfnParticlesGeometry(pkParticles));
    Do_RenderParticles(pkParticles);
}

void NiRenderer::RenderLines(NiLines* pkLines)
{
    if (!pkLines || !IsDrawAllowed())
        return;
    if (ms_kSceneHooks.m_pfnLinesGeometry)
        TakeStates(ms_kSceneHooks.m_pfnLinesGeometry(pkLines));
    Do_RenderLines(pkLines);
}

void NiRenderer::RenderScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (!pkScreenTexture || !IsDrawAllowed())
        return;
    // No states are taken here: a screen texture leaves those of the last geometry as they were.
    Do_RenderScreenTexture(pkScreenTexture);
}

void NiRenderer::SetCameraData(const NiPoint3& kLocation, const NiPoint3& kDirection, const NiPoint3& kUp,
                               const NiPoint3& kRight, const NiViewFrustum& kFrustum, const NiRect<float>& kViewport)
{
    // Camera data is dropped without notice unless a target group is open, so set it after
    // BeginUsingRenderTargetGroup.
    if (!IsDrawAllowed())
        return;
    Do_SetCameraData(kLocation, kDirection, kUp, kRight, kFrustum, kViewport);
}

void NiRenderer::SetScreenSpaceCameraData(const NiRect<float>* pkViewport)
{
    if (!IsDrawAllowed())
        return;
    Do_SetScreenSpaceCameraData(pkViewport);
}

void NiRenderer::BatchRenderShape(NiTriShape* pkShape)
{
    if (!pkShape)
        return;
    // Runs ahead of the draw check in RenderShape, so the states change even when the draw itself
    // is refused.
    if (ms_kSceneHooks.m_pfnTriShapeGeometry)
        TakeStates(ms_kSceneHooks.m_pfnTriShapeGeometry(pkShape));
    RenderShape(pkShape);
}

void NiRenderer::BatchRenderStrips(NiTriStrips* pkStrips)
{
    if (!pkStrips)
        return;
    if (ms_kSceneHooks.m_pfnTriStripsGeometry)
        TakeStates(ms_kSceneHooks.m_pfnTriStripsGeometry(pkStrips));
    RenderTristrips(pkStrips);
}

void NiRenderer::EnterRendererLock()
{
    m_kRendererLock.Lock();
    // Read after Lock, so the count is the caller's own depth: the first entry sees 1 and calls
    // LockRenderer, a nested one sees 2 and skips it.
    if (m_kRendererLock.GetLockCount() == 1)
        LockRenderer();
}

void NiRenderer::LeaveRendererLock()
{
    // The count alone would not do: it may be 1 because another thread holds the lock, and
    // UnlockRenderer would then run on that thread's behalf.
    if (m_kRendererLock.GetOwner() != GetCurrentThreadId())
        return;
    // UnlockRenderer runs before the lock is left, so no other thread can enter LockRenderer until
    // it has finished.
    if (m_kRendererLock.GetLockCount() == 1)
        UnlockRenderer();
    m_kRendererLock.Unlock();
}

void NiRenderer::LockRenderer()
{
}

void NiRenderer::UnlockRenderer()
{
}

NiPixelLayout* NiRenderer::FindClosestDepthStencilFormat(const NiPixelLayout* pkFrontFormat) const
{
    return FindClosestDepthStencilFormat(pkFrontFormat, 32, 8);
}

bool NiRenderer::ReservedQuery(NiObject*)
{
    return true;
}

void NiRenderer::SetLastErrorString(const char* pcText)
{
    CopyStringToBuffer(ms_acLastError, sizeof(ms_acLastError), pcText);
}

// Static, so a dying effect needs no pointer to a renderer. Without a current renderer the call
// does nothing, which also covers objects destroyed after it; the other purges work alike.
void NiRenderer::PurgeEffect(NiDynamicEffect* pkEffect)
{
    if (ms_pkRenderer && pkEffect)
        ms_pkRenderer->Do_PurgeEffect(pkEffect);
}

void NiRenderer::PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    if (ms_pkRenderer && pkMaterial)
        ms_pkRenderer->Do_PurgeMaterial(pkMaterial);
}

void NiRenderer::PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture)
{
    if (ms_pkRenderer && pkScreenTexture)
        ms_pkRenderer->Do_PurgeScreenTextureRendererData(pkScreenTexture);
}

void NiRenderer::PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition)
{
    if (ms_pkRenderer && pkPartition)
        ms_pkRenderer->Do_PurgeSkinPartitionRendererData(pkPartition);
}

void NiRenderer::PurgeSkinInstance(NiSkinInstance* pkSkinInstance)
{
    if (ms_pkRenderer && pkSkinInstance)
        ms_pkRenderer->Do_PurgeSkinInstance(pkSkinInstance);
}

void NiRenderer::PurgeGeometryData(NiGeometryData* pkData)
{
    if (ms_pkRenderer && pkData)
        ms_pkRenderer->Do_PurgeGeometryData(pkData);
}

void NiRenderer::CreatePaletteRendererData(NiPalette* pkPalette)
{
    // Without a current renderer no data is made, and the caller is not told.
    if (ms_pkRenderer && pkPalette)
        ms_pkRenderer->Do_CreatePaletteRendererData(pkPalette);
}
