// The frame cycle, render-target groups, clears, cameras, swap chains and device loss.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9DepthStencilBufferData.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiViewFrustum.h"

#include <cstring>

namespace talveri::test {
namespace {

// Gives each test a new windowed renderer and, through the sim functions, a record of the Direct3D
// calls it makes. The tests compare that record and the simulated device state with what the
// renderer reports. The expected numbers rest on a 320 by 240 back buffer.
class NiDX9RendererFrameTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        // Cleared after creation, so that the call counts in the tests cover only what the test
        // body causes. Expectations of zero calls, as for SetRenderTarget, depend on this.
        sim::ClearLog();
    }

    // Runs one empty frame in the order the renderer demands. The && chain stops at the first step
    // that fails, so after a false result the later steps have not run and the frame may still be
    // open.
    bool Frame(unsigned int uiClear = NiRenderer::CLEAR_ALL)
    {
        return m_spRenderer->BeginFrame() && m_spRenderer->BeginUsingDefaultRenderTargetGroup(uiClear) &&
               m_spRenderer->EndUsingRenderTargetGroup() && m_spRenderer->EndFrame() && m_spRenderer->PresentFrame();
    }

    // Looks the surface up anew on every call, because a device reset replaces it. A pointer kept
    // from before a reset must only be compared, not used.
    IDirect3DSurface9* BackBufferSurface() const
    {
        auto* pkData = static_cast<NiDX92DBufferData*>(m_spRenderer->GetDefaultBackBuffer()->GetRendererData());
        return pkData ? pkData->GetSurface() : nullptr;
    }

    // Gives an empty vector if the method was never called, so check the size before indexing.
    std::vector<uint64_t> LastArgs(sim::Method eMethod) const
    {
        std::vector<sim::Call> kCalls = sim::Calls(eMethod);
        return kCalls.empty() ? std::vector<uint64_t>{} : kCalls.back().args;
    }
};

TEST_F(NiDX9RendererFrameTest, OneFrameBeginsClearsEndsAndPresents)
{
    m_spRenderer->SetBackgroundColor(NiColorA(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(sim::CallCount(sim::Method::BeginScene), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::EndScene), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::Present), 1u);
    EXPECT_EQ(m_spRenderer->GetFrameID(), 1u);
    // Clear(1, rect, flags, colour, z, stencil, rect edges): no stencil bits in D24X8.
    std::vector<uint64_t> kClear = LastArgs(sim::Method::Clear);
    ASSERT_GE(kClear.size(), 10u);
    EXPECT_EQ(kClear[2], static_cast<uint64_t>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER));
    // The colour is packed as ARGB with fractions cut off: green 0.5 * 255 = 127.5 becomes 127, or
    // 0x7F, between red 0xFF and blue 0x00.
    EXPECT_EQ(kClear[3], 0xFFFF7F00u);
    EXPECT_EQ((std::vector<uint64_t>(kClear.end() - 4, kClear.end())), (std::vector<uint64_t>{0, 0, 320, 240}));
    EXPECT_EQ(sim::State(Device()).scenes, 1u);
    EXPECT_EQ(sim::State(Device()).presents, 1u);

    NiColorA kColor;
    m_spRenderer->GetBackgroundColor(kColor);
    // The getter returns the 8-bit value, so the 0.5 that was set comes back as 127/255.
    EXPECT_FLOAT_EQ(kColor.g, 127.0f / 255.0f);
}

TEST_F(NiDX9RendererFrameTest, FrontEndsRefuseOutOfOrderCalls)
{
    // No frame has been ended yet, so there is nothing to present or to end. The refusals below
    // must also leave the device alone: the counts at the end still show one BeginScene and one
    // EndScene.
    EXPECT_FALSE(m_spRenderer->PresentFrame());
    EXPECT_FALSE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    EXPECT_FALSE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    EXPECT_FALSE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
    EXPECT_EQ(sim::CallCount(sim::Method::BeginScene), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::EndScene), 1u);
    // Nothing was drawn into an on-screen buffer, so nothing is presented.
    EXPECT_EQ(sim::CallCount(sim::Method::Present), 0u);
}

TEST_F(NiDX9RendererFrameTest, BackBufferUsedTwicePresentsOnce)
{
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));
        ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    }
    // Two uses of the same buffer in a frame leave one entry in the list. It is read before
    // PresentFrame, while the frame's entries are still pending.
    EXPECT_EQ(m_spRenderer->GetPresentListCount(), 1u);
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
    EXPECT_EQ(sim::CallCount(sim::Method::Present), 1u);
    // The back buffer is render target 0 from the start: binding it costs no call.
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderTarget), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::Clear), 0u);
}

TEST_F(NiDX9RendererFrameTest, ClearsAndCameras)
{
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));

    // A camera with a sub-viewport, then a clear: the clear covers the whole target again
    // (X and Y 0), and a part rectangle is cleared in pixels with y downwards.
    const NiViewFrustum kFrustum(-0.5f, 0.5f, 0.25f, -0.25f, 1.0f, 101.0f, false);
    // The rectangle is left, right, top, bottom in fractions with y upwards. X = 0.5 * 320 = 160,
    // width (1.0 - 0.5) * 320 = 160, Y = (1 - 1.0) * 240 = 0 and height (1.0 - 0.5) * 240 = 120.
    m_spRenderer->SetCameraData(NiPoint3(1, 2, 3), NiPoint3(0, 0, 1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0), kFrustum,
                                NiRect<float>(0.5f, 1.0f, 1.0f, 0.5f));
    D3DVIEWPORT9 kViewport = sim::State(Device()).viewport;
    EXPECT_EQ((std::vector<DWORD>{kViewport.X, kViewport.Y, kViewport.Width, kViewport.Height}),
              (std::vector<DWORD>{160, 0, 160, 120}));
    // In pixels: left 0.25 * 320 = 80, right 0.75 * 320 = 240, top (1 - 0.5) * 240 = 120, bottom
    // (1 - 0.0) * 240 = 240.
    const NiRect<float> kPart(0.25f, 0.75f, 0.5f, 0.0f);
    m_spRenderer->ClearBuffer(&kPart, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_STENCIL);
    kViewport = sim::State(Device()).viewport;
    EXPECT_EQ((std::vector<DWORD>{kViewport.X, kViewport.Y, kViewport.Width, kViewport.Height}),
              (std::vector<DWORD>{0, 0, 320, 240}));
    std::vector<sim::Call> kClears = sim::Calls(sim::Method::Clear);
    ASSERT_EQ(kClears.size(), 1u);
    EXPECT_EQ(kClears[0].result, D3D_OK);
    EXPECT_EQ(kClears[0].args[2], static_cast<uint64_t>(D3DCLEAR_TARGET)); // no stencil bits to clear
    EXPECT_EQ((std::vector<uint64_t>(kClears[0].args.end() - 4, kClears[0].args.end())),
              (std::vector<uint64_t>{80, 120, 240, 240}));

    // View: rows (R, U, D) by column, translation -L.R, -L.U, -L.D; perspective projection.
    D3DMATRIX kView = sim::State(Device()).transforms[D3DTS_VIEW];
    EXPECT_FLOAT_EQ(kView._41, -1.0f);
    EXPECT_FLOAT_EQ(kView._42, -2.0f);
    EXPECT_FLOAT_EQ(kView._43, -3.0f);
    EXPECT_FLOAT_EQ(kView._33, 1.0f);
    D3DMATRIX kProj = sim::State(Device()).transforms[D3DTS_PROJECTION];
    // From the frustum: 2 / (0.5 + 0.5) = 2 across and 2 / (0.25 + 0.25) = 4 upwards. Depth uses
    // far / (far - near) = 101 / 100 and -near * far / (far - near) = -101 / 100, which maps near
    // to 0 and far to 1; _34 = 1 copies view depth into w.
    EXPECT_FLOAT_EQ(kProj._11, 2.0f);
    EXPECT_FLOAT_EQ(kProj._22, 4.0f);
    EXPECT_FLOAT_EQ(kProj._33, 101.0f / 100.0f);
    EXPECT_FLOAT_EQ(kProj._34, 1.0f);
    EXPECT_FLOAT_EQ(kProj._43, -101.0f / 100.0f);

    // Cull inversion mirrors x; an off-centre orthographic frustum moves m41.
    m_spRenderer->SetCullInvert(true);
    const NiViewFrustum kOrtho(0.0f, 2.0f, 1.0f, -1.0f, 1.0f, 3.0f, true);
    m_spRenderer->SetCameraData(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0), kOrtho,
                                NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    kProj = sim::State(Device()).transforms[D3DTS_PROJECTION];
    // Without the mirror, x scales by 2 / (2 - 0) = 1 and moves by -(2 + 0) / (2 - 0) = -1;
    // inversion negates both. Depth is 1 / (3 - 1) = 0.5 with offset -1 / (3 - 1) = -0.5, and w
    // stays 1 because nothing is divided by depth.
    EXPECT_FLOAT_EQ(kProj._11, -1.0f);
    EXPECT_FLOAT_EQ(kProj._41, 1.0f);
    EXPECT_FLOAT_EQ(kProj._33, 0.5f);
    EXPECT_FLOAT_EQ(kProj._43, -0.5f);
    EXPECT_FLOAT_EQ(kProj._44, 1.0f);

    // Screen space: unit square with y down, shifted half a pixel.
    m_spRenderer->SetScreenSpaceCameraData();
    kProj = sim::State(Device()).transforms[D3DTS_PROJECTION];
    // Clip space is two units wide over 320 pixels, so half a pixel is 1/320 to the left; over 240
    // rows it is 1/240 upwards. Direct3D 9 needs this shift to line texels up with pixel centres.
    EXPECT_FLOAT_EQ(kProj._41, -1.0f / 320.0f);
    EXPECT_FLOAT_EQ(kProj._42, 1.0f / 240.0f);
    EXPECT_FLOAT_EQ(m_spRenderer->GetDepthRange(), 9999.0f);

    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
}

TEST_F(NiDX9RendererFrameTest, SwapChainFramebufferOfAnotherWindow)
{
    const HWND hOther = RendererWindow(0x6200);
    // Must come before the framebuffer is created: the group's width of 100 checked below is taken
    // from this client area.
    sim::SetClientSize(hOther, 100, 50);
    ASSERT_TRUE(m_spRenderer->CreateWindowedFramebuffer(0, hOther, 0, D3DFMT_UNKNOWN, 0, 0, 0, 1, 0));
    // Asking again for a window that already has a framebuffer succeeds and reuses it, hence the
    // single swap chain counted below.
    EXPECT_TRUE(m_spRenderer->CreateWindowedFramebuffer(0, hOther, 0, D3DFMT_UNKNOWN, 0, 0, 0, 1, 0));
    EXPECT_EQ(sim::CallCount(sim::Method::CreateAdditionalSwapChain), 1u);
    NiRenderTargetGroup* pkGroup = m_spRenderer->GetWindowedFramebuffer(hOther);
    ASSERT_NE(pkGroup, nullptr);
    EXPECT_EQ(pkGroup->GetWidth(0), 100u);
    ASSERT_NE(pkGroup->GetDepthStencilBuffer(), nullptr);
    EXPECT_TRUE(m_spRenderer->ValidateRenderTargetGroup(pkGroup));

    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingRenderTargetGroup(pkGroup, NiRenderer::CLEAR_ALL));
    EXPECT_EQ(m_spRenderer->GetCurrentOnscreenRenderTargetGroup(), pkGroup);
    // The current on-screen target stays.
    m_spRenderer->DestroyWindowedFramebuffer(hOther);
    EXPECT_EQ(m_spRenderer->GetWindowedFramebuffer(hOther), pkGroup);
    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));
    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
    // The swap chain presents itself, the device its back buffer: in the order first ended.
    std::vector<sim::Call> kPresents = sim::Calls(sim::Method::Present);
    ASSERT_EQ(kPresents.size(), 2u);
    EXPECT_NE(kPresents[0].object, static_cast<const void*>(Device()));
    EXPECT_EQ(kPresents[1].object, static_cast<const void*>(Device()));

    // The default group has been used since and the frame is over, so the same call now removes
    // the framebuffer. pkGroup must not be used after this.
    m_spRenderer->DestroyWindowedFramebuffer(hOther);
    EXPECT_EQ(m_spRenderer->GetWindowedFramebuffer(hOther), nullptr);
}

TEST_F(NiDX9RendererFrameTest, BindingFailureFallsBackToDefault)
{
    const HWND hOther = RendererWindow(0x6300);
    ASSERT_TRUE(m_spRenderer->CreateWindowedFramebuffer(0, hOther, 0, D3DFMT_UNKNOWN, 0, 0, 0, 1, 0));
    NiRenderTargetGroup* pkGroup = m_spRenderer->GetWindowedFramebuffer(hOther);
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    // Fails one SetRenderTarget call only, so the fallback can still bind the default target. It
    // is set after the framebuffer exists, to keep creation out of its reach.
    sim::InjectFault({sim::Method::SetRenderTarget, 0, 1, D3DERR_INVALIDCALL, nullptr});
    ClearTexts();
    EXPECT_FALSE(m_spRenderer->BeginUsingRenderTargetGroup(pkGroup, 0));
    EXPECT_EQ(CountTexts("NiDX9Renderer::BeginUsingRenderTargetGroup> Failed - Setting an output target failed. "
                         "Resetting to default target."),
              1u);
    EXPECT_EQ(m_spRenderer->GetCurrentRenderTargetGroup(), m_spRenderer->GetDefaultRenderTargetGroup());
    EXPECT_EQ(sim::State(Device()).renderTargets[0], BackBufferSurface());
    // After a failed begin no EndUsingRenderTargetGroup is due: the frame ends and presents
    // directly.
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
}

TEST_F(NiDX9RendererFrameTest, DeviceLossAndReset)
{
    int iLostCalls = 0;
    m_spRenderer->AddLostDeviceNotificationFunction(
        [](void* pvData) {
            ++*static_cast<int*>(pvData);
            return true;
        },
        &iLostCalls);
    int iResetCalls = 0;
    m_spRenderer->AddResetNotificationFunction(
        [](bool, void* pvData) {
            ++*static_cast<int*>(pvData);
            return true;
        },
        &iResetCalls);
    IDirect3DSurface9* pkOldBackBuffer = BackBufferSurface();

    // While lost, frames keep turning and only TestCooperativeLevel reaches the device.
    sim::LoseDevice(Device());
    sim::ClearLog();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Frame());
    // Three lost frames give one notification: it marks the change to the lost state, not each
    // frame spent in it.
    EXPECT_EQ(iLostCalls, 1);
    EXPECT_TRUE(m_spRenderer->IsDeviceLost());
    for (const sim::Call& kCall : sim::Calls())
        EXPECT_EQ(kCall.method, sim::Method::TestCooperativeLevel) << sim::MethodName(kCall.method);
    // The frame ID advances even though no scene was begun or presented.
    EXPECT_EQ(m_spRenderer->GetFrameID(), 3u);

    // The reset succeeds only because every default-pool object was let go (the stand-in
    // refuses it otherwise); the back buffer is a new surface afterwards.
    sim::AllowReset(Device());
    // This one call resets the device, draws and presents; the log was last cleared before the
    // lost frames, so the single Present counted below belongs to it.
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(m_spRenderer->IsDeviceLost());
    EXPECT_EQ(sim::State(Device()).resets, 1u);
    EXPECT_EQ(m_spRenderer->GetResetCount(), 1u);
    // A single reset calls the function twice, so a handler has to cope with both calls.
    EXPECT_EQ(iResetCalls, 2);
    EXPECT_EQ(sim::CallCount(sim::Method::Present), 1u);
    EXPECT_NE(BackBufferSurface(), nullptr);
    EXPECT_EQ(sim::State(Device()).renderTargets[0], BackBufferSurface());
    (void)pkOldBackBuffer;

    // A failed reset makes the next frame try again.
    sim::LoseDevice(Device());
    ASSERT_TRUE(Frame());
    sim::AllowReset(Device());
    sim::InjectFault({sim::Method::Reset, 0, 1, D3DERR_INVALIDCALL, nullptr});
    // Frame still reports success although the reset inside it failed; only IsDeviceLost tells the
    // difference.
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(m_spRenderer->IsDeviceLost());
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(m_spRenderer->IsDeviceLost());
    // Only successful resets count: one above and one here, without the failed try.
    EXPECT_EQ(m_spRenderer->GetResetCount(), 2u);
}

TEST_F(NiDX9RendererFrameTest, RecreateWithNewSize)
{
    // 2: the new size; 1: the new parameters failed, the old ones came back; 0: nothing.
    EXPECT_EQ(m_spRenderer->Recreate(200, 100), 2u);
    EXPECT_EQ(m_spRenderer->GetDefaultBackBuffer()->GetWidth(), 200u);
    EXPECT_EQ(m_spRenderer->GetDefaultBackBuffer()->GetHeight(), 100u);

    // One failure hits the reset to 400 by 300; the second reset, with the old parameters, goes
    // through and the width stays 200.
    sim::InjectFault({sim::Method::Reset, 0, 1, D3DERR_INVALIDCALL, nullptr});
    EXPECT_EQ(m_spRenderer->Recreate(400, 300), 1u);
    EXPECT_EQ(m_spRenderer->GetDefaultBackBuffer()->GetWidth(), 200u);

    // With -1 the fault persists, so the attempt to restore the old parameters fails as well. It
    // has to be cleared before the full-screen case, which needs a working Reset.
    sim::InjectFault({sim::Method::Reset, 0, -1, D3DERR_INVALIDCALL, nullptr});
    EXPECT_EQ(m_spRenderer->Recreate(400, 300), 0u);
    sim::ClearFaults();
    // A full-screen size the adapter lacks is refused before any reset.
    const size_t stResets = sim::CallCount(sim::Method::Reset);
    EXPECT_EQ(
        m_spRenderer->Recreate(1000, 700, NiDX9Renderer::USE_FULLSCREEN, nullptr, 0, D3DFMT_UNKNOWN, 0, 0, 0, 1, 0),
        0u);
    EXPECT_EQ(sim::CallCount(sim::Method::Reset), stResets);
    EXPECT_EQ(
        m_spRenderer->Recreate(800, 600, NiDX9Renderer::USE_FULLSCREEN, nullptr, 0, D3DFMT_UNKNOWN, 1, 0, 0, 1, 60),
        2u);
    EXPECT_FALSE(sim::PresentParameters(Device()).Windowed);
    ASSERT_TRUE(Frame());
}

TEST_F(NiDX9RendererFrameTest, BufferBindingCache)
{
    auto* pkData = static_cast<NiDX92DBufferData*>(m_spRenderer->GetDefaultBackBuffer()->GetRendererData());
    // Past the renderer's buffers per group: refused without a call.
    EXPECT_FALSE(pkData->BindAsRenderTarget(Device(), 5));
    EXPECT_TRUE(pkData->BindAsRenderTarget(Device(), 0));
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderTarget), 0u);
    // Target 0 keeps its surface on unbinding, as Direct3D 9 does not accept a null render target
    // 0.
    NiDX92DBufferData::UnbindRenderTarget(Device(), 0);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderTarget), 0u);
    // Released: no binding until it is made again.
    pkData->ReleaseDeviceObjects();
    EXPECT_FALSE(pkData->BindAsRenderTarget(Device(), 0));
    ASSERT_TRUE(pkData->Recreate(Device()));
    EXPECT_TRUE(pkData->BindAsRenderTarget(Device(), 0));
    // No device reset came between release and recreation, so the back buffer still counts as
    // bound and no call is needed.
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderTarget), 0u);
    auto* pkDepth =
        static_cast<NiDX9DepthStencilBufferData*>(m_spRenderer->GetDefaultDepthStencilBuffer()->GetRendererData());
    EXPECT_TRUE(pkDepth->HasDepthBits());
    // The default depth format has no stencil bits, which is why the clears in the tests above
    // drop the stencil flag.
    EXPECT_FALSE(pkDepth->HasStencilBits());
}

} // namespace
} // namespace talveri::test
