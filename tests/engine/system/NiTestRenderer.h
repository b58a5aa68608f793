/*
 * Answers the virtual calls of NiRenderer from public members that a test sets beforehand, and
 * logs what was asked so that the test can read it afterwards. Frame, batch, draw, purge and
 * creation calls append their names to one shared list in call order, many of them by way of the
 * private helpers Purged, Drawn and MakeTextureData. Successful creation calls attach
 * TestTextureData to textures and TestBufferData to buffers, so that code above the renderer finds
 * a size and a layout to work with. Many plain queries and setters return constants and leave
 * nothing in the list.
 */
#pragma once
// A renderer for tests of the renderer base and of what is built on it: it records the calls
// the base makes of it, answers as a test tells it to, and makes renderer data of its own for
// textures and buffers (a size and a layout, no device).

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiDynamicTexture.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiPixelLayout.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedCubeMap.h"
#include "engine/system/NiRenderedTexture.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceCubeMap.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiTextureRendererData.h"

#include <string>
#include <vector>

namespace talveri::test {

// Reports the size given at construction and one fixed layout, whatever format the texture wished
// for. Tests can derive from it, for instance to count live objects.
class TestTextureData : public NiTextureRendererData
{
public:
    TestTextureData(NiTexture* pkTexture, unsigned int uiWidth, unsigned int uiHeight)
        : NiTextureRendererData(pkTexture), m_uiWidth(uiWidth), m_uiHeight(uiHeight)
    {
    }
    unsigned int GetWidth() const override { return m_uiWidth; }
    unsigned int GetHeight() const override { return m_uiHeight; }
    // This is the address of a shared layout that the data does not own, so a caller must not
    // delete it.
    const NiPixelLayout* GetPixelLayout() const override { return &NiPixelLayout::A8R8G8B8; }

private:
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};

class TestBufferData : public Ni2DBufferData
{
public:
    explicit TestBufferData(const NiPixelLayout* pkLayout)
    {
        // The layout is copied because callers pass addresses of shared constants such as
        // NiPixelLayout::A8R8G8B8, while the buffer data needs one of its own. With a null layout
        // none is set.
        if (pkLayout)
            SetPixelLayout(new NiPixelLayout(*pkLayout));
    }
};

class NiTestRenderer : public NiRenderer
{
public:
    // What the renderer answers.
    bool m_bBeginFrame = true;
    bool m_bEndFrame = true;
    bool m_bPresentFrame = true;
    bool m_bBeginGroup = true;
    bool m_bEndGroup = true;
    // When false, the creation calls for textures, cube maps and depth buffers are still recorded,
    // but they attach nothing and return false.
    bool m_bMakeTextureData = true;
    bool m_bDepthCompatible = true;
    unsigned int m_uiMaxBuffers = 4;
    // The size a source texture's data gets when the texture has no pixel data.
    unsigned int m_uiFileTextureWidth = 32;
    // The default of 32 by 16 is not square, so a mix-up of width and height shows in a size
    // check.
    unsigned int m_uiFileTextureHeight = 16;

    // What the base asked, in order ("BeginFrame", "RenderShape", ...).
    std::vector<std::string> m_kCalls;
    // Renderer locks are counted here and not named in m_kCalls, so tests can compare that list
    // exactly without allowing for locking.
    unsigned int m_uiLockCalls = 0;
    unsigned int m_uiUnlockCalls = 0;
    // Lock depth seen by the last LockRenderer and UnlockRenderer call.
    long m_lDepthAtLock = -1;
    // Both depths start at -1, which tells "not called yet" from a call made at depth 0.
    long m_lDepthAtUnlock = -1;
    // The raw pointers hold no reference, so an entry can outlive its texture. Compare them
    // freely, but follow one only while the test still holds the texture.
    std::vector<NiTexture*> m_kTexturesAsked;
    // Written on each request that reaches MakeTextureData, including one that is then refused.
    NiTexture::FormatPrefs m_kLastPrefs;
    unsigned int m_uiLastDepthBits = 0;
    unsigned int m_uiLastStencilBits = 0;
    void* m_pvLastPurged = nullptr;
    int m_iLockPitch = 0;
    // One flag serves the whole renderer, not one for each texture: while any dynamic texture is
    // locked, locking another is refused too.
    bool m_bLocked = false;

    // Null until a test sets them. The smart pointers here keep the objects alive, while the
    // matching getters hand out raw pointers.
    NiRenderTargetGroupPtr m_spDefaultGroup;
    NiDepthStencilBufferPtr m_spDefaultDepth;

    void Record(const char* pcCall) { m_kCalls.push_back(pcCall); }
    // Makes the base's SetFrameState reachable from a test, which can then put the renderer in a
    // given frame state without running the frame calls that lead there.
    void SetState(FrameState eState) { SetFrameState(eState); }

    const char* GetDriverInfo() const override { return "test"; }
    unsigned int GetFlags() const override { return 0; }
    void SetDepthClear(float) override {}
    float GetDepthClear() const override { return 1.0f; }
    void SetBackgroundColor(const NiColorA&) override {}
    void SetBackgroundColor(const NiColor&) override {}
    void GetBackgroundColor(NiColorA&) const override {}
    void SetStencilClear(unsigned int) override {}
    unsigned int GetStencilClear() const override { return 0; }
    bool ValidateRenderTargetGroup(NiRenderTargetGroup*) override { return true; }
    bool IsDepthBufferCompatible(Ni2DBuffer*, NiDepthStencilBuffer*) override { return m_bDepthCompatible; }
    NiRenderTargetGroup* GetDefaultRenderTargetGroup() const override { return m_spDefaultGroup; }
    NiRenderTargetGroup* GetCurrentRenderTargetGroup() const override { return nullptr; }
    NiDepthStencilBuffer* GetDefaultDepthStencilBuffer() const override { return m_spDefaultDepth; }
    Ni2DBuffer* GetDefaultBackBuffer() const override { return nullptr; }
    const NiPixelLayout* FindClosestPixelFormat(const NiTexture::FormatPrefs&) const override
    {
        return &NiPixelLayout::A8R8G8B8;
    }
    // Returns a new layout that the caller owns, unlike FindClosestPixelFormat, which returns a
    // shared one. The answer is D24S8 whatever depth and stencil bits are asked for; the bits are
    // only noted, and that happens before a null front layout gives null.
    NiPixelLayout* FindClosestDepthStencilFormat(const NiPixelLayout* pkFront, unsigned int uiDepthBits,
                                                 unsigned int uiStencilBits) const override
    {
        // The base declares this query const, yet the bits have to be stored for the test. Casting
        // const away is valid as long as the renderer object itself was not declared const.
        auto* pkSelf = const_cast<NiTestRenderer*>(this);
        pkSelf->m_uiLastDepthBits = uiDepthBits;
        pkSelf->m_uiLastStencilBits = uiStencilBits;
        return pkFront ? new NiPixelLayout(NiPixelLayout::D24S8) : nullptr;
    }
    using NiRenderer::FindClosestDepthStencilFormat;
    unsigned int GetMaxBuffersPerRenderTargetGroup() const override { return m_uiMaxBuffers; }
    bool GetIndependentBufferBitDepths() const override { return false; }
    bool PrecacheTexture(NiTexture*) override { return true; }
    bool SetMipmapSkipLevel(unsigned int) override { return true; }
    unsigned int GetMipmapSkipLevel() const override { return 0; }
    bool PrecacheGeometry(NiGeometry*, unsigned int, unsigned int) override { return true; }
    void Do_PurgeGeometryData(NiGeometryData* pkData) override { Purged("PurgeGeometryData", pkData); }
    void Do_PurgeMaterial(NiMaterialProperty* pkMaterial) override { Purged("PurgeMaterial", pkMaterial); }
    void Do_PurgeEffect(NiDynamicEffect* pkEffect) override { Purged("PurgeEffect", pkEffect); }
    void Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreen) override
    {
        Purged("PurgeScreenTextureRendererData", pkScreen);
    }
    void Do_PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) override
    {
        Purged("PurgeSkinPartitionRendererData", pkPartition);
    }
    void Do_PurgeSkinInstance(NiSkinInstance* pkSkin) override { Purged("PurgeSkinInstance", pkSkin); }
    // Reports success without a record and without detaching anything: the texture keeps its
    // renderer data.
    bool PurgeTexture(NiTexture*) override { return true; }
    bool PurgeAllTextures() override { return true; }
    NiPixelData* CaptureScreenRegion(const NiRect<unsigned int>*, NiRenderTargetGroup*) override { return nullptr; }
    bool FastCopy(Ni2DBuffer*, Ni2DBuffer*, const NiRect<unsigned int>*, unsigned int, unsigned int) override
    {
        return false;
    }
    bool Copy(Ni2DBuffer*, Ni2DBuffer*, const NiRect<unsigned int>*, const NiRect<unsigned int>*, unsigned int) override
    {
        return false;
    }
    bool GetCullInvert() const override { return false; }
    bool SetCullInvert(bool) override { return true; }
    float GetMaxFogValue() const override { return 1.0f; }
    void SetMaxFogValue(float) override {}

    bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) override
    {
        return MakeTextureData("CreateSourceTextureRendererData", pkTexture);
    }
    bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) override
    {
        return MakeTextureData("CreateSourceCubeMapRendererData", pkCubeMap);
    }
    bool CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) override
    {
        return MakeTextureData("CreateDynamicTextureRendererData", pkTexture);
    }
    // As the device renderers do: the texture's buffer is made with the data.
    bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture) override
    {
        // The data comes first, so a refused request returns before any buffer is made and the
        // texture stays without one.
        if (!MakeTextureData("CreateRenderedTextureRendererData", pkTexture))
            return false;
        // The buffer takes its size from the texture, so the two agree: a 128 by 128 texture gets
        // a 128 by 128 buffer.
        pkTexture->SetBuffer(Ni2DBuffer::Create(pkTexture->GetWidth(), pkTexture->GetHeight(),
                                                new TestBufferData(&NiPixelLayout::A8R8G8B8)));
        return true;
    }
    bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) override
    {
        if (!MakeTextureData("CreateRenderedCubeMapRendererData", pkCubeMap))
            return false;
        // Each face gets a square buffer and buffer data of its own; nothing is shared between
        // faces.
        for (unsigned int i = 0; i < NiRenderedCubeMap::FACE_COUNT; ++i) {
            pkCubeMap->SetFaceBuffer(i, Ni2DBuffer::Create(pkCubeMap->GetEdgeLength(), pkCubeMap->GetEdgeLength(),
                                                           new TestBufferData(&NiPixelLayout::A8R8G8B8)));
        }
        return true;
    }
    // Uses Purged just for its recording, so after this call m_pvLastPurged holds the palette that
    // was to be given data.
    void Do_CreatePaletteRendererData(NiPalette* pkPalette) override { Purged("CreatePaletteRendererData", pkPalette); }
    bool CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelLayout* pkLayout) override
    {
        // Recorded before the checks, so a refused request, or one with a null buffer or layout,
        // still shows in the list.
        Record("CreateDepthStencilRendererData");
        if (!m_bMakeTextureData || !pkBuffer || !pkLayout)
            return false;
        pkBuffer->SetRendererData(new TestBufferData(pkLayout));
        return true;
    }
    void* LockDynamicTexture(NiDynamicTexture* pkTexture, int& iPitch) override
    {
        Record("LockDynamicTexture");
        // Cleared before the checks, so a refused lock leaves a pitch of 0 and not the caller's
        // old value.
        iPitch = 0;
        if (!pkTexture || !pkTexture->GetRendererData() || m_bLocked)
            return nullptr;
        m_bLocked = true;
        // Four bytes per texel: a texture 16 wide gives a pitch of 64.
        iPitch = static_cast<int>(pkTexture->GetWidth() * 4);
        return m_aucTexels;
    }
    bool UnLockDynamicTexture(NiDynamicTexture*) override
    {
        Record("UnLockDynamicTexture");
        // The old state is the answer, so an unlock succeeds once per lock and a repeated one
        // returns false. Which texture is passed makes no difference.
        bool bWas = m_bLocked;
        m_bLocked = false;
        return bWas;
    }
    void LockRenderer() override
    {
        ++m_uiLockCalls;
        // The count is read during the call itself, so it shows how deep the base's own lock was
        // held when it called this hook.
        m_lDepthAtLock = GetRendererLock().GetLockCount();
    }
    void UnlockRenderer() override
    {
        ++m_uiUnlockCalls;
        m_lDepthAtUnlock = GetRendererLock().GetLockCount();
    }
    bool Do_BeginFrame() override
    {
        // Recorded before the answer is given, so a frame that the test makes fail is in the list
        // as well. The other frame and target group calls work the same way.
        Record("BeginFrame");
        return m_bBeginFrame;
    }
    bool Do_EndFrame() override
    {
        Record("EndFrame");
        return m_bEndFrame;
    }
    bool Do_PresentFrame() override
    {
        Record("PresentFrame");
        return m_bPresentFrame;
    }
    void ClearBuffer(const NiRect<float>*, unsigned int) override { Record("ClearBuffer"); }
    void Do_SetCameraData(const NiPoint3&, const NiPoint3&, const NiPoint3&, const NiPoint3&, const NiViewFrustum&,
                          const NiRect<float>&) override
    {
        Record("SetCameraData");
    }
    void Do_SetScreenSpaceCameraData(const NiRect<float>*) override { Record("SetScreenSpaceCameraData"); }
    bool Do_BeginUsingRenderTargetGroup(NiRenderTargetGroup*, unsigned int) override
    {
        Record("BeginUsingRenderTargetGroup");
        return m_bBeginGroup;
    }
    bool Do_EndUsingRenderTargetGroup() override
    {
        Record("EndUsingRenderTargetGroup");
        return m_bEndGroup;
    }
    void BeginBatch(NiPropertyState*, NiDynamicEffectState*) override { Record("BeginBatch"); }
    void EndBatch() override { Record("EndBatch"); }
    unsigned int Do_RenderShape(NiTriShape*) override { return Drawn("RenderShape"); }
    unsigned int Do_RenderTristrips(NiTriStrips*) override { return Drawn("RenderTristrips"); }
    unsigned int Do_RenderParticles(NiParticles*) override { return Drawn("RenderParticles"); }
    unsigned int Do_RenderLines(NiLines*) override { return Drawn("RenderLines"); }
    unsigned int Do_RenderScreenTexture(NiScreenTexture*) override { return Drawn("RenderScreenTexture"); }
    bool RemoveRenderedCubeMapData(NiRenderedCubeMap*) override { return true; }
    bool RemoveRenderedTextureData(NiRenderedTexture*) override { return true; }
    bool RemoveDynamicTextureData(NiDynamicTexture*) override { return true; }

private:
    // The address is stored as void*, so a test can check which object was meant without needing
    // its type. No reference is taken.
    void Purged(const char* pcCall, void* pvObject)
    {
        Record(pcCall);
        m_pvLastPurged = pvObject;
    }
    // Returns 0 for each kind of geometry, as nothing is drawn.
    unsigned int Drawn(const char* pcCall)
    {
        Record(pcCall);
        return 0;
    }
    // Shared by the texture creation overrides, which differ in the name they pass. The texture
    // must not be null, since its preferences are read without a check.
    bool MakeTextureData(const char* pcCall, NiTexture* pkTexture)
    {
        Record(pcCall);
        m_kTexturesAsked.push_back(pkTexture);
        m_kLastPrefs = pkTexture->GetFormatPreferences();
        // Comes after the recording, so a test of a failing renderer can still see which texture
        // and preferences were asked for.
        if (!m_bMakeTextureData)
            return false;
        // Data already attached is kept and the request still succeeds, so asking twice does not
        // replace it.
        if (!pkTexture->GetRendererData()) {
            unsigned int uiWidth = m_uiFileTextureWidth;
            unsigned int uiHeight = m_uiFileTextureHeight;
            // A source texture with pixel data takes its size from there, say 8 by 4. One without
            // keeps the 32 by 16 defaults, since its own size would have to come from the very
            // data being made. Any other texture knows its size already, such as a dynamic one of
            // 16 by 8.
            if (auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture);
                pkSource && pkSource->GetSourcePixelData()) {
                uiWidth = pkSource->GetWidth();
                uiHeight = pkSource->GetHeight();
            } else if (!NiDynamicCast<NiSourceTexture>(pkTexture)) {
                uiWidth = pkTexture->GetWidth();
                uiHeight = pkTexture->GetHeight();
            }
            pkTexture->SetRendererData(new TestTextureData(pkTexture, uiWidth, uiHeight));
        }
        return true;
    }

    // Every locked texture gets this same storage, so texels written for one are seen by the next.
    // It holds 16384 bytes, enough for 64 by 64 texels at four bytes each; a test that writes
    // texels must stay within that.
    unsigned char m_aucTexels[64 * 64 * 4] = {};
};

} // namespace talveri::test
