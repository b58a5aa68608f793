// Render-state groups over the renderer's cache, and the object pools under them.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiDX9RenderStateCache.h"

namespace talveri::test {
namespace {

class NiD3DStateGroupTest : public DX9RendererFixture
{
};

TEST_F(NiD3DStateGroupTest, KeptAndRestoredStates)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    NiD3DStateGroup* pkGroup = NiD3DStateGroup::CreateStateGroup();
    ASSERT_NE(pkGroup, nullptr);

    // Set without save, then with save: one entry, now in the restored list.
    pkGroup->SetState(D3DRS_TEXTUREFACTOR, 0x11111111, false);
    pkGroup->SetState(D3DRS_TEXTUREFACTOR, 0x22222222, true);
    EXPECT_EQ(pkGroup->GetKeptCount(), 0u);
    EXPECT_EQ(pkGroup->GetRestoredCount(), 1u);
    unsigned int uiValue = 0;
    bool bSave = false;
    ASSERT_TRUE(pkGroup->GetState(D3DRS_TEXTUREFACTOR, uiValue, bSave));
    EXPECT_EQ(uiValue, 0x22222222u);
    EXPECT_TRUE(bSave);
    pkGroup->SetState(D3DRS_AMBIENT, 0x00FF00FF, false);
    EXPECT_FALSE(pkGroup->GetState(D3DRS_FOGCOLOR, uiValue, bSave));

    // Applied: the kept state stays, the restored one goes back to what it was.
    const DWORD uiFactorBefore = sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR];
    pkGroup->SetStates();
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR], 0x22222222u);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_AMBIENT], 0x00FF00FFu);
    pkGroup->RestoreStates();
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_TEXTUREFACTOR], uiFactorBefore);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_AMBIENT], 0x00FF00FFu);

    // A group of kept states only restores nothing.
    pkGroup->RemoveState(D3DRS_TEXTUREFACTOR);
    pkGroup->RemoveState(D3DRS_FOGCOLOR);
    EXPECT_EQ(pkGroup->GetRestoredCount(), 0u);
    sim::ClearLog();
    pkGroup->RestoreStates();
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 0u);
    NiD3DStateGroup::ReleaseStateGroup(pkGroup);
}

TEST(NiD3DObjectPool, BlocksDoubleAndReleasesAreNotRepeated)
{
    NiD3DObjectPool<int> kPool(8);
    int* apiObjects[9] = {};
    for (int*& piObject : apiObjects)
        piObject = kPool.Allocate();
    // The ninth object needs a second block, of 16.
    EXPECT_EQ(kPool.GetBlockCount(), 2u);
    EXPECT_EQ(kPool.GetFreeCount(), 15u);
    EXPECT_EQ(kPool.GetNextBlockSize(), 32u);
    kPool.Release(apiObjects[0]);
    kPool.Release(apiObjects[0]);
    EXPECT_EQ(kPool.GetFreeCount(), 16u);
    kPool.Release(nullptr);
    EXPECT_EQ(kPool.GetFreeCount(), 16u);
}

TEST(NiD3DObjectPool, GroupsComeBackEmpty)
{
    ASSERT_NE(NiD3DStateGroup::GetGroupPool(), nullptr);
    // A first state makes sure the node pool holds its first block before the count is taken.
    NiD3DStateGroup* pkGroup = NiD3DStateGroup::CreateStateGroup();
    ASSERT_NE(pkGroup, nullptr);
    pkGroup->SetState(D3DRS_FOGCOLOR, 1, true);
    NiD3DStateGroup::ReleaseStateGroup(pkGroup);
    pkGroup = NiD3DStateGroup::CreateStateGroup();
    ASSERT_NE(pkGroup, nullptr);
    const unsigned int uiFreeNodes = NiD3DStateGroup::GetNodePool()->GetFreeCount();
    pkGroup->SetState(D3DRS_FOGCOLOR, 1, true);
    pkGroup->SetState(D3DRS_AMBIENT, 2, false);
    NiD3DStateGroup::ReleaseStateGroup(pkGroup);
    EXPECT_EQ(NiD3DStateGroup::GetNodePool()->GetFreeCount(), uiFreeNodes);
    NiD3DStateGroup* pkAgain = NiD3DStateGroup::CreateStateGroup();
    EXPECT_EQ(pkAgain->GetKeptCount() + pkAgain->GetRestoredCount(), 0u);
    NiD3DStateGroup::ReleaseStateGroup(pkAgain);
}

} // namespace
} // namespace talveri::test
