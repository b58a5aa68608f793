// NiDX9Renderer: render-target groups, window frame buffers, clearing and cameras.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9DepthStencilBufferData.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiViewFrustum.h"

#include <cstring>

namespace {

// Scales a channel from 0..1 to 0..255 by truncation and keeps the low eight bits, so input
// outside that range wraps instead of saturating: 0.5 gives 127, 1.0 gives 255, and 1.01 gives 257
// & 0xFF = 1.
unsigned char TargetColourByte(float fValue)
{
    return static_cast<unsigned char>(static_cast<int>(fValue * 255.0f) & 0xFF);
}

// A checked cast: data of another type comes back as null, which the callers treat as a buffer
// without usable data.
NiDX92DBufferData* BufferDataOf(Ni2DBufferData* pkData)
{
    return NiDynamicCast<NiDX92DBufferData>(pkData);
}

// Taking the rows as an array reference keeps their size in the type, so sizeof yields all sixteen
// floats; with a plain pointer parameter it would yield the size of a pointer.
void SetTargetMatrix(D3DMATRIX& kMatrix, const float (&afRows)[4][4])
{
    memcpy(kMatrix.m, afRows, sizeof(afRows));
}

} // namespace

// Packs the colour as alpha, red, green, blue from the top byte down, the order Direct3D expects
// in the clear colour that ClearBuffer passes on. Red 1, green 0.5, blue 0, alpha 1 becomes
// 0xFFFF7F00.
void NiDX9Renderer::SetBackgroundColor(const NiColorA& kColor)
{
    m_uiBackground = (static_cast<unsigned int>(TargetColourByte(kColor.a)) << 24) |
                     (static_cast<unsigned int>(TargetColourByte(kColor.r)) << 16) |
                     (static_cast<unsigned int>(TargetColourByte(kColor.g)) << 8) | TargetColourByte(kColor.b);
}

void NiDX9Renderer::SetBackgroundColor(const NiColor& kColor)
{
    SetBackgroundColor(NiColorA(kColor, 1.0f));
}

void NiDX9Renderer::GetBackgroundColor(NiColorA& kColor) const
{
    kColor.a = static_cast<float>((m_uiBackground >> 24) & 0xFF) / 255.0f;
    kColor.r = static_cast<float>((m_uiBackground >> 16) & 0xFF) / 255.0f;
    kColor.g = static_cast<float>((m_uiBackground >> 8) & 0xFF) / 255.0f;
    kColor.b = static_cast<float>(m_uiBackground & 0xFF) / 255.0f;
}

NiDepthStencilBuffer* NiDX9Renderer::GetDefaultDepthStencilBuffer() const
{
    // Null until a default group exists, so callers have to be ready for that answer.
    return m_spDefaultRenderTargetGroup ? m_spDefaultRenderTargetGroup->GetDepthStencilBuffer() : nullptr;
}

Ni2DBuffer* NiDX9Renderer::GetDefaultBackBuffer() const
{
    return m_spDefaultRenderTargetGroup ? m_spDefaultRenderTargetGroup->GetBuffer(0) : nullptr;
}

// Binds the colour buffers, then the depth buffer, and only then records the group as current and
// clears it. On a lost device it reports success without binding or recording anything, so a true
// result does not prove that the group is current.
bool NiDX9Renderer::Do_BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkGroup, unsigned int uiClearFlags)
{
    if (m_bDeviceLost)
        return true;
    // Slots 1 to 3 may still hold buffers of an earlier group with more targets, and drawing would
    // go on writing to them. Slot 0 is left out because Direct3D 9 does not accept a null target
    // there.
    for (unsigned int i = 1; i <= 3; ++i)
        NiDX92DBufferData::UnbindRenderTarget(m_pkDevice, i);

    const char* pcFailure = nullptr;
    for (unsigned int i = 0; i < pkGroup->GetBufferCount() && !pcFailure; ++i) {
        NiDX92DBufferData* pkData = BufferDataOf(pkGroup->GetBufferRendererData(i));
        // A buffer without usable data is skipped and does not count as a failure; only a refused
        // bind ends the loop.
        if (pkData && !pkData->BindAsRenderTarget(m_pkDevice, i))
            pcFailure = "Setting an output target failed. Resetting to default target.";
    }
    if (!pcFailure) {
        auto* pkDepth = NiDynamicCast<NiDX9DepthStencilBufferData>(pkGroup->GetDepthStencilBufferRendererData());
        // A group without depth data must detach the depth surface explicitly, or the one bound
        // for the previous group would remain in use with targets it may not fit.
        if (pkDepth) {
            if (!pkDepth->BindAsDepthStencil(m_pkDevice))
                pcFailure = "Setting the depth/stencil buffer failed. Resetting to default target.";
        } else if (!NiDX92DBufferData::UnbindDepthStencil(m_pkDevice)) {
            pcFailure = "Setting the depth/stencil buffer to NULL failed. Resetting to default target.";
        }
    }
    // The fallback recurses at most once, since the nested call receives the default group and
    // fails this comparison.
    if (pcFailure) {
        // The default group's own failure answers false with no further fallback.
        if (pkGroup != m_spDefaultRenderTargetGroup && m_spDefaultRenderTargetGroup)
            Do_BeginUsingRenderTargetGroup(m_spDefaultRenderTargetGroup, uiClearFlags);
        // The caller gets false even when the fallback worked. In that case the default group is
        // now current and has already been cleared with the caller's flags.
        NiDebugTrace("NiDX9Renderer::BeginUsingRenderTargetGroup> Failed - %s", pcFailure);
        return false;
    }

    // This has to precede ClearBuffer, which takes the target size and the depth data from the
    // current group.
    m_spCurrentRenderTargetGroup = pkGroup;
    // Buffer 0 alone decides whether the group counts as on-screen. For an off-screen group the
    // previous on-screen pointer stays in place, and DestroyWindowedFramebuffer relies on that
    // pointer to refuse a group in use.
    if (NiDynamicCast<NiDX9OnscreenBufferData>(pkGroup->GetBufferRendererData(0)))
        m_spOnscreenRenderTargetGroup = pkGroup;
    ClearBuffer(nullptr, uiClearFlags);
    return true;
}

// Queues the group's presentable buffers for a later present and then forgets both the current and
// the on-screen group. With no current group it merely resets the pointers.
bool NiDX9Renderer::Do_EndUsingRenderTargetGroup()
{
    if (m_bDeviceLost)
        return true;
    if (NiRenderTargetGroup* pkGroup = m_spCurrentRenderTargetGroup) {
        for (unsigned int i = 0; i < pkGroup->GetBufferCount(); ++i) {
            NiDX92DBufferData* pkData = BufferDataOf(pkGroup->GetBufferRendererData(i));
            // The search keeps each buffer in the list once, even if several passes over the same
            // target end before it is presented.
            if (!pkData || !pkData->CanPresentBuffer() || m_kPresentList.FindPos(pkData))
                continue;
            // The list stores plain pointers, so the entry takes its own reference to keep the
            // data alive after the group is released.
            pkData->IncRefCount();
            m_kPresentList.AddTail(pkData);
        }
    }
    m_spCurrentRenderTargetGroup = nullptr;
    m_spOnscreenRenderTargetGroup = nullptr;
    return true;
}

// Checks a group before use: the buffer count must fit the device, every buffer needs a surface,
// and each buffer is compared with all those before it. A group with one buffer never enters the
// inner loop, so its surface may be multisampled.
bool NiDX9Renderer::ValidateRenderTargetGroup(NiRenderTargetGroup* pkGroup)
{
    if (!pkGroup || pkGroup->GetBufferCount() > GetMaxBuffersPerRenderTargetGroup())
        return false;
    for (unsigned int i = 0; i < pkGroup->GetBufferCount(); ++i) {
        NiDX92DBufferData* pkData = BufferDataOf(pkGroup->GetBufferRendererData(i));
        if (!pkData || !pkData->GetSurface())
            return false;
        const NiPixelLayout* pkLayout = pkData->GetPixelLayout();
        for (unsigned int j = 0; j < i; ++j) {
            NiDX92DBufferData* pkEarlier = BufferDataOf(pkGroup->GetBufferRendererData(j));
            D3DSURFACE_DESC kDesc{};
            if (!pkEarlier || !pkEarlier->GetSurface() || FAILED(pkEarlier->GetSurface()->GetDesc(&kDesc)) ||
                kDesc.MultiSampleType != D3DMULTISAMPLE_NONE || kDesc.Width != pkGroup->GetWidth(i) ||
                kDesc.Height != pkGroup->GetHeight(i))
                return false;
            // Devices without independent bit depths need the same pixel size in all targets: a
            // 16-bit and a 32-bit buffer are refused together, while two different 32-bit formats
            // pass.
            if (!m_bIndependentBitDepths &&
                (!pkLayout || LookupFormatBits(kDesc.Format) != pkLayout->GetBitsPerPixel()))
                return false;
        }
    }
    auto* pkDepth = NiDynamicCast<NiDX9DepthStencilBufferData>(pkGroup->GetDepthStencilBufferRendererData());
    // Having no depth data is valid, as binding then detaches the depth surface; depth data that
    // exists must have a surface.
    return !pkDepth || pkDepth->GetSurface();
}

// The depth buffer may be larger than the colour buffer but not smaller in either direction:
// 1280x1024 depth serves 1280x720 colour, 1024x1024 does not.
bool NiDX9Renderer::IsDepthBufferCompatible(Ni2DBuffer* pkBuffer, NiDepthStencilBuffer* pkDepthBuffer)
{
    if (!pkBuffer || !pkDepthBuffer || pkDepthBuffer->GetWidth() < pkBuffer->GetWidth() ||
        pkDepthBuffer->GetHeight() < pkBuffer->GetHeight())
        return false;
    NiDX92DBufferData* pkColour = BufferDataOf(pkBuffer->GetRendererData());
    NiDX92DBufferData* pkDepth = BufferDataOf(pkDepthBuffer->GetRendererData());
    D3DSURFACE_DESC kColourDesc{};
    D3DSURFACE_DESC kDepthDesc{};
    if (!pkColour || !pkDepth || !pkColour->GetSurface() || !pkDepth->GetSurface() ||
        FAILED(pkColour->GetSurface()->GetDesc(&kColourDesc)) || FAILED(pkDepth->GetSurface()->GetDesc(&kDepthDesc)))
        return false;
    // Direct3D needs the same multisampling on both surfaces, and the format query below does not
    // cover it.
    if (kColourDesc.MultiSampleType != kDepthDesc.MultiSampleType ||
        kColourDesc.MultiSampleQuality != kDepthDesc.MultiSampleQuality)
        return false;
    return ms_pkD3D9 && SUCCEEDED(ms_pkD3D9->CheckDepthStencilMatch(m_uiAdapter, m_eDeviceType, m_eAdapterFormat,
                                                                    kColourDesc.Format, kDepthDesc.Format));
}

NiPixelLayout* NiDX9Renderer::FindClosestDepthStencilFormat(const NiPixelLayout* pkFrontFormat,
                                                            unsigned int uiDepthBits, unsigned int uiStencilBits) const
{
    if (!pkFrontFormat || !m_pkDeviceTypeInfo || !m_spDefaultRenderTargetGroup)
        return nullptr;
    // The display format comes from the default group, not from the argument, which supplies the
    // render-target format. That is why the search needs a default group even for an off-screen
    // target.
    const D3DFORMAT eDisplay = NiDX9TextureFormats::GetD3DFormat(m_spDefaultRenderTargetGroup->GetPixelLayout(0));
    const D3DFORMAT eTarget = NiDX9TextureFormats::GetD3DFormat(pkFrontFormat);
    const D3DFORMAT eDepth =
        m_pkDeviceTypeInfo->FindDepthStencilFormat(eDisplay, eTarget, uiDepthBits, static_cast<int>(uiStencilBits));
    return eDepth == D3DFMT_UNKNOWN ? nullptr : NiDX9TextureFormats::CreatePixelLayout(eDepth);
}

// Clears the current group, limited to pkRect if one is given, and leaves the viewport covering
// the whole target. A camera with a smaller viewport must therefore be set after the clear, not
// before it.
void NiDX9Renderer::ClearBuffer(const NiRect<float>* pkRect, unsigned int uiClearFlags)
{
    if (uiClearFlags == 0 || m_bDeviceLost || !m_spCurrentRenderTargetGroup)
        return;
    const unsigned int w = m_spCurrentRenderTargetGroup->GetWidth(0);
    const unsigned int h = m_spCurrentRenderTargetGroup->GetHeight(0);
    D3DRECT kRect{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    if (pkRect) {
        // The rectangle is in fractions of the target with y pointing up, while device rows count
        // down, hence 1 - y. On 800x600, left 0.25, right 0.75, top 1, bottom 0.5 gives x 200 to
        // 600 and y 0 to 300.
        kRect.x1 = static_cast<LONG>(pkRect->m_left * static_cast<float>(w));
        kRect.y1 = static_cast<LONG>((1.0f - pkRect->m_top) * static_cast<float>(h));
        kRect.x2 = static_cast<LONG>(pkRect->m_right * static_cast<float>(w));
        kRect.y2 = static_cast<LONG>((1.0f - pkRect->m_bottom) * static_cast<float>(h));
    }

    DWORD uiFlags = 0;
    if (uiClearFlags & CLEAR_BACKBUFFER)
        uiFlags |= D3DCLEAR_TARGET;
    auto* pkDepth =
        NiDynamicCast<NiDX9DepthStencilBufferData>(m_spCurrentRenderTargetGroup->GetDepthStencilBufferRendererData());
    // Direct3D fails the whole Clear call, colour included, when asked for depth or stencil that
    // the bound surface lacks, so those flags are dropped here.
    if ((uiClearFlags & CLEAR_ZBUFFER) && pkDepth && pkDepth->HasDepthBits())
        uiFlags |= D3DCLEAR_ZBUFFER;
    if ((uiClearFlags & CLEAR_STENCIL) && pkDepth && pkDepth->HasStencilBits())
        uiFlags |= D3DCLEAR_STENCIL;

    // The whole target: a sub-viewport's corner kept with the full size would leave the
    // target, and the device would refuse it.
    m_kViewport.X = 0;
    m_kViewport.Y = 0;
    m_kViewport.Width = w;
    m_kViewport.Height = h;
    m_pkDevice->SetViewport(&m_kViewport);
    // The viewport is reset even when no flag survived the filtering; only the device clear is
    // skipped.
    if (uiFlags)
        m_pkDevice->Clear(1, &kRect, uiFlags, m_uiBackground, m_fZClear, m_uiStencilClear);
}

// Builds the view, inverse view and projection matrices and the viewport from the camera. Matrices
// follow the row-vector convention, with translation in the last row. The three axes must be
// orthonormal, and the frustum needs non-zero width, height and depth because it is divided by
// them.
void NiDX9Renderer::Do_SetCameraData(const NiPoint3& kLocation, const NiPoint3& kDirection, const NiPoint3& kUp,
                                     const NiPoint3& kRight, const NiViewFrustum& kFrustum,
                                     const NiRect<float>& kViewport)
{
    if (m_bDeviceLost || !m_pkDevice)
        return;
    const NiPoint3& R = kRight;
    const NiPoint3& U = kUp;
    const NiPoint3& D = kDirection;
    const NiPoint3& L = kLocation;
    // The axes form the columns, and the last row moves the camera to the origin. With the camera
    // at (10, 0, 0) and right (1, 0, 0), the point (12, 0, 0) gets x = 12 - 10 = 2.
    const float afView[4][4] = {
        {R.x, U.x, D.x, 0.0f}, {R.y, U.y, D.y, 0.0f}, {R.z, U.z, D.z, 0.0f}, {-L.Dot(R), -L.Dot(U), -L.Dot(D), 1.0f}};
    SetTargetMatrix(m_kViewMatrix, afView);
    m_pkDevice->SetTransform(D3DTS_VIEW, &m_kViewMatrix);
    // The inverse needs no general inversion: for orthonormal axes the transpose undoes the
    // rotation, and the location undoes the translation.
    const float afWorld[4][4] = {
        {R.x, R.y, R.z, 0.0f}, {U.x, U.y, U.z, 0.0f}, {D.x, D.y, D.z, 0.0f}, {L.x, L.y, L.z, 1.0f}};
    SetTargetMatrix(m_kInvViewMatrix, afWorld);

    m_afWorldRight[0] = m_afModelRight[0] = R.x;
    m_afWorldRight[1] = m_afModelRight[1] = R.y;
    m_afWorldRight[2] = m_afModelRight[2] = R.z;
    m_afWorldUp[0] = m_afModelUp[0] = U.x;
    m_afWorldUp[1] = m_afModelUp[1] = U.y;
    m_afWorldUp[2] = m_afModelUp[2] = U.z;
    m_fNearDepth = kFrustum.GetNear();
    m_fDepthRange = kFrustum.GetFar() - kFrustum.GetNear();

    const float d = 1.0f / (kFrustum.GetFar() - kFrustum.GetNear());
    const float w = kFrustum.GetRight() - kFrustum.GetLeft();
    const float h = kFrustum.GetTop() - kFrustum.GetBottom();
    // A negative sign mirrors the image in x and so swaps the winding of triangles. The off-centre
    // terms below carry the same sign so that the shift is mirrored too.
    const float s = GetCullInvert() ? -1.0f : 1.0f;
    memset(&m_kProjMatrix, 0, sizeof(m_kProjMatrix));
    m_kProjMatrix._11 = 2.0f * s / w;
    m_kProjMatrix._22 = 2.0f / h;
    if (!kFrustum.GetOrthographic()) {
        // In perspective the shift sits in the z row, so it grows with depth and is constant after
        // the divide by w. The frustum sides are thus measured at depth 1: x / z equal to the
        // right side lands on clip x = 1.
        m_kProjMatrix._31 = -s * (kFrustum.GetRight() + kFrustum.GetLeft()) / w;
        m_kProjMatrix._32 = -(kFrustum.GetTop() + kFrustum.GetBottom()) / h;
        // Maps near to 0 and far to 1 after the divide. For near 1 and far 101 the terms are 1.01
        // and -1.01: depth 1 gives 0, depth 101 gives (102.01 - 1.01) / 101 = 1.
        m_kProjMatrix._33 = kFrustum.GetFar() * d;
        m_kProjMatrix._34 = 1.0f;
        m_kProjMatrix._43 = -kFrustum.GetFar() * kFrustum.GetNear() * d;
    } else {
        // With w fixed at 1 there is no divide, so the shift belongs in the translation row and
        // depth runs linearly from 0 at near to 1 at far.
        m_kProjMatrix._41 = -s * (kFrustum.GetRight() + kFrustum.GetLeft()) / w;
        m_kProjMatrix._42 = -(kFrustum.GetTop() + kFrustum.GetBottom()) / h;
        m_kProjMatrix._33 = d;
        m_kProjMatrix._43 = -kFrustum.GetNear() * d;
        m_kProjMatrix._44 = 1.0f;
    }
    m_pkDevice->SetTransform(D3DTS_PROJECTION, &m_kProjMatrix);

    const float fW =
        m_spCurrentRenderTargetGroup ? static_cast<float>(m_spCurrentRenderTargetGroup->GetWidth(0)) : 1.0f;
    const float fH =
        m_spCurrentRenderTargetGroup ? static_cast<float>(m_spCurrentRenderTargetGroup->GetHeight(0)) : 1.0f;
    // Fractions with y up become pixels with y down. On 1280x720, the lower right quarter (left
    // 0.5, right 1, top 0.5, bottom 0) gives X 640, Y 360, 640 wide and 360 high.
    m_kViewport.X = static_cast<DWORD>(fW * kViewport.m_left);
    m_kViewport.Y = static_cast<DWORD>(fH * (1.0f - kViewport.m_top));
    m_kViewport.Width = static_cast<DWORD>(fW * (kViewport.m_right - kViewport.m_left));
    m_kViewport.Height = static_cast<DWORD>(fH * (kViewport.m_top - kViewport.m_bottom));
    m_kViewport.MinZ = 0.0f;
    m_kViewport.MaxZ = 1.0f;
    m_pkDevice->SetViewport(&m_kViewport);
    if (m_spRenderState)
        m_spRenderState->SetCameraNearAndFar(kFrustum.GetNear(), kFrustum.GetFar());
}

// Sets a fixed camera in which x and y run from 0 to 1 across the viewport, with y pointing down
// from the top left corner. A current group is required here, because the projection depends on
// its pixel size.
void NiDX9Renderer::Do_SetScreenSpaceCameraData(const NiRect<float>* pkViewport)
{
    if (m_bDeviceLost || !m_pkDevice || !m_spCurrentRenderTargetGroup)
        return;
    const float fW = static_cast<float>(m_spCurrentRenderTargetGroup->GetWidth(0));
    const float fH = static_cast<float>(m_spCurrentRenderTargetGroup->GetHeight(0));
    // Centres the unit square, flips y and moves z = 0 to depth 1, the near plane: (0, 0, 0)
    // becomes (-0.5, 0.5, 1). The matrix below is its exact inverse, so the two must be changed
    // together.
    const float afView[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {-0.5f, 0.5f, 1, 1}};
    const float afWorld[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0.5f, 0.5f, -1, 1}};
    SetTargetMatrix(m_kViewMatrix, afView);
    SetTargetMatrix(m_kInvViewMatrix, afWorld);
    m_pkDevice->SetTransform(D3DTS_VIEW, &m_kViewMatrix);
    m_afWorldRight[0] = m_afModelRight[0] = 1.0f;
    m_afWorldRight[1] = m_afModelRight[1] = 0.0f;
    m_afWorldRight[2] = m_afModelRight[2] = 0.0f;
    m_afWorldUp[0] = m_afModelUp[0] = 0.0f;
    m_afWorldUp[1] = m_afModelUp[1] = -1.0f;
    m_afWorldUp[2] = m_afModelUp[2] = 0.0f;
    m_fNearDepth = 1.0f;
    m_fDepthRange = 9999.0f;

    // Clip space is 2 wide over fW pixels, so 1 / fW is half a pixel; the shift lines texels up
    // with Direct3D 9 pixel centres. Depth 1 maps to 0 and depth 10000 to 0.9999.
    const float afProj[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0.0001f, 0}, {-1.0f / fW, 1.0f / fH, -0.0001f, 1}};
    SetTargetMatrix(m_kProjMatrix, afProj);
    m_pkDevice->SetTransform(D3DTS_PROJECTION, &m_kProjMatrix);

    if (pkViewport) {
        m_kViewport.X = static_cast<DWORD>(fW * pkViewport->m_left);
        m_kViewport.Y = static_cast<DWORD>(fH * (1.0f - pkViewport->m_top));
        m_kViewport.Width = static_cast<DWORD>(fW * (pkViewport->m_right - pkViewport->m_left));
        m_kViewport.Height = static_cast<DWORD>(fH * (pkViewport->m_top - pkViewport->m_bottom));
    } else {
        m_kViewport.X = 0;
        m_kViewport.Y = 0;
        m_kViewport.Width = static_cast<DWORD>(fW);
        m_kViewport.Height = static_cast<DWORD>(fH);
    }
    m_kViewport.MinZ = 0.0f;
    m_kViewport.MaxZ = 1.0f;
    m_pkDevice->SetViewport(&m_kViewport);
    // These planes must agree with the near depth of 1 and range of 9999 stored above.
    if (m_spRenderState)
        m_spRenderState->SetCameraNearAndFar(1.0f, 10000.0f);
}

// ---------------------------------------------------------------------------------------------
// Frame buffers of other windows

bool NiDX9Renderer::CreateWindowedFramebuffer(unsigned int uiFlags, HWND hWnd, unsigned int uiFrameBufferFormat,
                                              D3DFORMAT eDepthStencilFormat, unsigned int uiPresentationInterval,
                                              unsigned int uiSwapEffect, unsigned int uiFrameBufferMode,
                                              unsigned int uiBackBufferCount, unsigned int uiRefreshRate)
{
    NiRenderTargetGroup* pkExisting = nullptr;
    // A null window and a window that already has a group both count as success. An existing group
    // is kept as it is, whatever parameters this call asks for.
    if (!hWnd || m_kWindowFrameBuffers.GetAt(hWnd, pkExisting))
        return true;
    D3DPRESENT_PARAMETERS kParams{};
    if (!BuildPresentParameters(hWnd, 0, 0, uiFlags, uiFrameBufferMode, uiFrameBufferFormat, eDepthStencilFormat,
                                uiBackBufferCount, uiSwapEffect, uiRefreshRate, uiPresentationInterval, kParams))
        return false;
    Ni2DBufferPtr spBuffer;
    NiDX9SwapChainBufferDataPtr spColour = NiDX9SwapChainBufferData::Create(m_pkDevice, kParams, spBuffer);
    if (!spColour)
        return false;
    NiDepthStencilBufferPtr spDepth;
    // Depth data is derived from the swap chain's colour data, so it can only follow it. The
    // return value is not consulted; spDepth goes on to the group as it stands.
    NiDX9SwapChainDepthStencilBufferData::Create(m_pkDevice, spColour, spDepth);
    return MakeWindowGroup(hWnd, spColour, spDepth) != nullptr;
}

void NiDX9Renderer::DestroyWindowedFramebuffer(HWND hWnd)
{
    NiRenderTargetGroup* pkGroup = nullptr;
    if (!hWnd || !m_kWindowFrameBuffers.GetAt(hWnd, pkGroup) || !pkGroup)
        return;
    // The group last begun on screen is refused. Do_EndUsingRenderTargetGroup clears that pointer,
    // so the caller has to end the group first.
    if (pkGroup == m_spOnscreenRenderTargetGroup) {
        NiDebugTraceAlt("NiDX9Renderer::DestroyWindowedFramebuffer - destroying swap chain that is a current render "
                        "target\n");
        return;
    }
    // The map holds a plain pointer whose reference is released below, possibly destroying the
    // group, so the entry goes first and no lookup can return a dead group.
    m_kWindowFrameBuffers.Remove(hWnd);
    pkGroup->DecRefCount();
}

// Returns a borrowed pointer without adding a reference; a caller that keeps it beyond
// DestroyWindowedFramebuffer needs its own.
NiRenderTargetGroup* NiDX9Renderer::GetWindowedFramebuffer(HWND hWnd) const
{
    NiRenderTargetGroup* pkGroup = nullptr;
    if (!hWnd || !m_kWindowFrameBuffers.GetAt(hWnd, pkGroup))
        return nullptr;
    return pkGroup;
}
