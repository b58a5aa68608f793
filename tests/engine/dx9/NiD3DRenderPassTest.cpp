// Shader passes: stage placement and its counts, the source strings, the programs or vertex
// format set before a draw, the states and stages set up, and the pass pool.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiTransform.h"

namespace talveri::test {
namespace {

// Stands in for a compiled program by answering with the handle and the software flag it was
// given. It does not own the handle, so null is fine as long as no test needs a real shader on the
// device.
class FakeProgram : public NiD3DShaderProgram
{
public:
    FakeProgram(void* pvHandle, bool bSoftware) : m_pvHandle(pvHandle), m_bSoftware(bSoftware) {}
    void* GetShaderHandle() const override { return m_pvHandle; }
    bool GetSoftwareVertexProcessing() const override { return m_bSoftware; }

private:
    void* m_pvHandle;
    bool m_bSoftware;
};

// Takes the place of a real constant map to show that the pass calls it and with which program and
// pass number. It sends nothing to the device and returns false, and it is built with a null
// renderer because the override never uses one.
class CountingMap : public NiD3DVertexShaderConstantMap
{
public:
    CountingMap() : NiD3DVertexShaderConstantMap(nullptr) {}
    bool SetShaderConstants(NiD3DShaderProgram* pkProgram, NiGeometry*, const NiSkinInstance*,
                            const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*, const NiPropertyState*,
                            const NiDynamicEffectState*, const NiTransform&, const NiBoundSphere&, unsigned int uiPass,
                            bool bGlobal) override
    {
        m_pkLastProgram = pkProgram;
        m_uiLastPass = uiPass;
        m_bLastGlobal = bGlobal;
        ++m_uiCalls;
        return false;
    }
    bool m_bLastGlobal = false;
    NiD3DShaderProgram* m_pkLastProgram = nullptr;
    unsigned int m_uiLastPass = 0;
    unsigned int m_uiCalls = 0;
};

// Gives each test a fresh pass on a working renderer. The fixture owns one reference to m_pkPass;
// a test that releases it must store a new pass or null there, or TearDown would release it twice.
class NiD3DRenderPassTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkPass = NiD3DRenderPass::CreateNewPass();
        ASSERT_NE(m_pkPass, nullptr);
    }
    // The pass goes first, as it may still hold stages and state that belong with the renderer the
    // base class takes down.
    void TearDown() override
    {
        if (m_pkPass)
            m_pkPass->DecRefCount();
        DX9RendererFixture::TearDown();
    }
    // The program arguments that do not matter to the pass itself.
    unsigned int SetPrograms(NiDX9GeometryBufferSet* pkBuffData, unsigned int uiPass = 0)
    {
        return m_pkPass->SetPrograms(nullptr, nullptr, nullptr, pkBuffData, nullptr, nullptr, m_kWorld, m_kBound,
                                     uiPass);
    }

    // A plain pointer, not a smart one: the reference from CreateNewPass is given back by hand.
    NiD3DRenderPass* m_pkPass = nullptr;
    NiTransform m_kWorld;
    NiBoundSphere m_kBound;
};

TEST_F(NiD3DRenderPassTest, StagePlacementCounts)
{
    NiD3DStage* pkFirst = NiD3DStage::CreateStage();
    NiD3DStage* pkThird = NiD3DStage::CreateStage();
    ASSERT_TRUE(pkFirst && pkThird);

    EXPECT_EQ(m_pkPass->SetStage(0, pkFirst), 0u);
    // Leaves a gap at index 1 on purpose. The count goes up to 2 because two stages are placed,
    // while the next index stops at the gap.
    EXPECT_EQ(m_pkPass->SetStage(2, pkThird), 0u);
    EXPECT_EQ(pkThird->GetStage(), 2u);
    // One reference belongs to the test and one to the pass.
    EXPECT_EQ(pkThird->GetRefCount(), 2);
    EXPECT_EQ(m_pkPass->GetStageCount(), 2u);
    // Index 2 was not the next one: the next index stays at 1.
    EXPECT_EQ(m_pkPass->GetNextStageIndex(), 1u);
    // Clearing a slot that is already empty succeeds and changes nothing about the next index.
    EXPECT_EQ(m_pkPass->SetStage(1, nullptr), 0u);
    EXPECT_EQ(m_pkPass->GetNextStageIndex(), 1u);
    // Emptying slot 0 moves the next index back to it and drops the pass's reference, leaving the
    // test's own.
    EXPECT_EQ(m_pkPass->SetStage(0, nullptr), 0u);
    EXPECT_EQ(m_pkPass->GetNextStageIndex(), 0u);
    EXPECT_EQ(pkFirst->GetRefCount(), 1);

    const unsigned int uiSamplers = NiD3DStage::GetSamplerCount();
    // The sampler count is the first index out of range. The call reports 1, and the count and the
    // stage's references stay as they were.
    EXPECT_EQ(m_pkPass->SetStage(uiSamplers, pkFirst), 1u);
    EXPECT_EQ(m_pkPass->GetStageCount(), 2u);
    EXPECT_EQ(pkFirst->GetRefCount(), 1);

    // A stage's last reference goes with the pass.
    pkFirst->DecRefCount();
    pkThird->DecRefCount();
    EXPECT_EQ(pkThird->GetRefCount(), 1);
    // Read after pkFirst has gone back to the pool, so the difference of one below comes from
    // pkThird alone, which the pass was the last to hold.
    const unsigned int uiFree = NiD3DStage::GetPool()->GetFreeCount();
    m_pkPass->DecRefCount();
    EXPECT_EQ(NiD3DStage::GetPool()->GetFreeCount(), uiFree + 1);
    // A pass taken after the release must start out empty, with no stage left over at index 2. It
    // also gives TearDown a valid reference to release.
    m_pkPass = NiD3DRenderPass::CreateNewPass();
    ASSERT_NE(m_pkPass, nullptr);
    EXPECT_EQ(m_pkPass->GetStageCount(), 0u);
    EXPECT_EQ(m_pkPass->GetStage(2), nullptr);
}

TEST_F(NiD3DRenderPassTest, CanAddStageWithinTheLimits)
{
    const unsigned int uiStages = NiD3DRenderStateCache::GetStageCount();
    const unsigned int uiTextures = NiD3DStage::GetTextureCount();
    // The limits are inclusive: an empty pass may take exactly as many stages and textures as the
    // device has, and one more of either is refused.
    EXPECT_TRUE(m_pkPass->CanAddStage(uiStages, uiTextures));
    EXPECT_FALSE(m_pkPass->CanAddStage(uiStages + 1, 0));
    EXPECT_FALSE(m_pkPass->CanAddStage(0, uiTextures + 1));
    // The largest unsigned value must be refused as a huge count and not pass as -1.
    EXPECT_FALSE(m_pkPass->CanAddStage(0xFFFFFFFFu, 0));
}

TEST_F(NiD3DRenderPassTest, StringSettersCopyAndEmptyClears)
{
    char acName[] = "skin.vsh";
    m_pkPass->SetVertexShaderFileName(acName);
    // Changing the caller's buffer after the call shows that the pass kept its own copy of the
    // text.
    acName[0] = 'X';
    ASSERT_NE(m_pkPass->GetVertexShaderFileName(), nullptr);
    EXPECT_STREQ(m_pkPass->GetVertexShaderFileName(), "skin.vsh");
    // An empty string clears the name just as null does, so the getter returns null and not "".
    m_pkPass->SetVertexShaderFileName("");
    EXPECT_EQ(m_pkPass->GetVertexShaderFileName(), nullptr);
    m_pkPass->SetPixelShaderTarget("ps_2_0");
    m_pkPass->SetPixelShaderTarget(nullptr);
    EXPECT_EQ(m_pkPass->GetPixelShaderTarget(), nullptr);
}

TEST_F(NiD3DRenderPassTest, WithoutProgramsTheVertexFormatIsSet)
{
    NiDX9GeometryBufferSet kFVFSet;
    kFVFSet.SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    sim::ClearLog();
    EXPECT_EQ(SetPrograms(&kFVFSet), 0u);
    EXPECT_EQ(sim::State(Device()).fvf, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_TEX1));
    EXPECT_EQ(sim::State(Device()).vertexShader, nullptr);
    EXPECT_EQ(sim::State(Device()).pixelShader, nullptr);

    // The second buffer set carries a declaration and no vertex format, so this time the
    // declaration must be what the pass puts on the device.
    D3DVERTEXELEMENT9 akElements[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                      D3DDECL_END()};
    IDirect3DVertexDeclaration9* pkDecl = nullptr;
    ASSERT_EQ(Device()->CreateVertexDeclaration(akElements, &pkDecl), D3D_OK);
    NiDX9GeometryBufferSet kDeclSet;
    kDeclSet.SetDeclaration(pkDecl);
    SetPrograms(&kDeclSet);
    EXPECT_EQ(sim::State(Device()).declaration, pkDecl);
    // Gives back the reference from CreateVertexDeclaration, after the last comparison that uses
    // the pointer.
    pkDecl->Release();
}

TEST_F(NiD3DRenderPassTest, WithAVertexProgramNoFormatIsSetAndMapsRun)
{
    NiRefHandle<CountingMap> spMap = new CountingMap;
    NiRefHandle<CountingMap> spPixelMap = new CountingMap;
    // The programs answer null handles: the stand-in needs no real shader objects here.
    NiD3DShaderProgramPtr spVertex = new FakeProgram(nullptr, true);
    NiD3DShaderProgramPtr spPixel = new FakeProgram(nullptr, false);
    m_pkPass->SetVertexShader(spVertex);
    m_pkPass->SetVertexConstantMap(spMap);
    m_pkPass->SetPixelShader(spPixel);
    m_pkPass->SetPixelConstantMap(spPixelMap);

    NiD3DStage* pkStage = NiD3DStage::CreateStage();
    ASSERT_NE(pkStage, nullptr);
    // With a vertex program the coordinate count must be dropped and the projection flag kept:
    // COUNT3 | PROJECTED goes in here, and PROJECTED alone is expected on the device.
    pkStage->GetStageStateGroup()->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED,
                                                 false);
    m_pkPass->SetStage(0, pkStage);
    pkStage->DecRefCount();

    NiDX9GeometryBufferSet kFVFSet;
    kFVFSet.SetFVF(D3DFVF_XYZ);
    // Cleared right before the call, so the zero counts below speak for SetPrograms alone and not
    // for the renderer's own setup.
    sim::ClearLog();
    SetPrograms(&kFVFSet, 3);
    EXPECT_EQ(sim::CallCount(sim::Method::SetFVF), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetVertexDeclaration), 0u);
    EXPECT_EQ(spMap->m_uiCalls, 1u);
    EXPECT_EQ(spMap->m_pkLastProgram, spVertex);
    EXPECT_EQ(spMap->m_uiLastPass, 3u);
    EXPECT_EQ(spPixelMap->m_pkLastProgram, spPixel);
    EXPECT_EQ(sim::State(Device()).stageStates[0][D3DTSS_TEXTURETRANSFORMFLAGS], static_cast<DWORD>(D3DTTFF_PROJECTED));
    // Stage 1 has nothing placed in it and is still given defaults: no texture transform, and the
    // coordinate set with its own number.
    EXPECT_EQ(sim::State(Device()).stageStates[1][D3DTSS_TEXTURETRANSFORMFLAGS], 0u);
    EXPECT_EQ(sim::State(Device()).stageStates[1][D3DTSS_TEXCOORDINDEX], 1u);
}

TEST_F(NiD3DRenderPassTest, SetupAndFinishApplyGroupAndStages)
{
    NiD3DStateGroup* pkGroup = NiD3DStateGroup::CreateStateGroup();
    ASSERT_NE(pkGroup, nullptr);
    // The state is set with its last argument true, and FinishPass is expected to put the old
    // value back.
    pkGroup->SetState(D3DRS_TEXTUREFACTOR, 0x12345678, true);
    m_pkPass->SetRenderStateGroup(pkGroup);
    NiD3DStage* pkStage = NiD3DStage::CreateStage();
    ASSERT_NE(pkStage, nullptr);
    pkStage->GetStageStateGroup()->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, false);
    m_pkPass->SetStage(0, pkStage);
    pkStage->DecRefCount();

    // Taken before SetupPass overwrites it, as this is the value FinishPass has to restore.
    const DWORD uiFactorBefore = sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR];
    EXPECT_EQ(m_pkPass->SetupPass(), 1u);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR], 0x12345678u);
    EXPECT_EQ(sim::State(Device()).stageStates[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_ADD));
    // The stages after the last placed one are disabled.
    EXPECT_EQ(sim::State(Device()).stageStates[1][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));
    EXPECT_EQ(m_pkPass->FinishPass(), 0u);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR], uiFactorBefore);
}

} // namespace
} // namespace talveri::test
