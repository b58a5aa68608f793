// The unit's head information through the real head-information manager over atlases that the
// D3DX stand-in saved: the entry made on attach, the full refresh from the status block, the
// gauge flag, the name display and the entry's visibility in and out of view.

#include "client/game/RvBaseUnit.h"

#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "tests/client/game/UnitTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/HeadInfoTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <d3dx9tex.h>

#include <cstring>
#include <memory>

namespace talveri::test {
namespace {

class RvBaseUnitHeadInfoTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_pkShaders = std::make_unique<TestShaderLibrary>();
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", HeadInfoFakeFont());
        SaveAtlas("IF.dds");
        SaveAtlas("clanem_00.dds");
        KvHeadInfoManager* pkManager = KvHeadInfoManager::GetInstance();
        ASSERT_TRUE(pkManager->Initialize(nullptr, 0, Path("IF.dds").c_str(), 12, nullptr));
        ASSERT_TRUE(pkManager->LoadEmblemTexture(Path("clanem_00.dds").c_str()));
    }
    void TearDown() override
    {
        KvHeadInfoManager::DestroyInstance();
        KvScreenPickManager::DestroyInstance();
        m_kField.RemoveAllModels();
        plat::testing::ResetGdi();
        m_pkShaders.reset();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    void SaveAtlas(const std::string& kName)
    {
        m_kFolder.Write(kName, "");
        SaveBlankAtlas(Device(), Path(kName));
    }
    static KvHeadInfoManager* Manager() { return KvHeadInfoManager::GetInstance(); }

    std::unique_ptr<TestShaderLibrary> m_pkShaders;
    KvWorldRenderer m_kField;
};

TEST_F(RvBaseUnitHeadInfoTest, EntryFollowsTheStatusGaugeAndView)
{
    TestUnitPtr spUnit = new TestUnit;
    RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
    std::strcpy(spData->m_status->m_name, "Jack");
    spData->m_status->m_maxHp = 120;
    spData->m_status->m_hp = 80;
    spData->m_status->m_headInfoFlag = true;
    spUnit->SetUnitData(spData);
    ASSERT_TRUE(spUnit->SetFieldSystem(&m_kField));
    spUnit->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, 1000);
    ASSERT_TRUE(spUnit->AddFieldSystem(0.0f));
    const int iId = spUnit->GetHeadInfoId();
    ASSERT_GT(iId, 0);
    Kv3dHeadInfo* pkEntry = Manager()->Find(iId);
    ASSERT_NE(pkEntry, nullptr);
    // Attach: gauge off, mark 0, anchored to the model.
    EXPECT_EQ(pkEntry->IsPartVisible(2), 0);
    EXPECT_EQ(pkEntry->GetMark(), 0);
    EXPECT_EQ(pkEntry->GetAnchorModelId(), spUnit->GetCharacterId());
    // A second attach makes no second entry.
    EXPECT_TRUE(spUnit->AddFieldSystem(0.0f));
    EXPECT_EQ(spUnit->GetHeadInfoId(), iId);

    // The first in-view update does the full refresh and shows the entry.
    spUnit->SetNameDisplay(0);
    ASSERT_TRUE(spUnit->UpdateMove(1100, true));
    EXPECT_EQ(pkEntry->GetMaxValue(), 120u);
    EXPECT_EQ(pkEntry->GetRequestedValue(), 80u);
    EXPECT_EQ(pkEntry->GetMark(), 3);
    EXPECT_EQ(pkEntry->IsPartVisible(0), 0);
    EXPECT_FALSE(spUnit->IsHeadInfoDirty());
    EXPECT_EQ(Manager()->IsVisible(iId), 1);

    // The timed gauge shows for 500 ms of update time, judged by the time of the previous
    // update: requested at 1100, it is still on in the update at 1600 and off in the next.
    spUnit->ShowGaugeFor(true);
    spUnit->UpdateMove(1200, true);
    EXPECT_EQ(pkEntry->IsPartVisible(2), 1);
    spUnit->UpdateMove(1600, true);
    EXPECT_EQ(pkEntry->IsPartVisible(2), 1);
    spUnit->UpdateMove(1650, true);
    EXPECT_EQ(pkEntry->IsPartVisible(2), 0);
    spUnit->SetGaugeMode(1);
    spUnit->UpdateMove(1700, true);
    EXPECT_EQ(pkEntry->IsPartVisible(2), 1);

    // Hit points change without a full refresh; the mark stays.
    spData->m_status->m_hp = 30;
    spData->m_status->m_headInfoFlag = false;
    spUnit->UpdateMove(1800, true);
    EXPECT_EQ(pkEntry->GetRequestedValue(), 30u);
    EXPECT_EQ(pkEntry->GetMark(), 3);

    // Out of view, or with the entry disabled, it is hidden.
    spUnit->UpdateMove(1900, false);
    EXPECT_EQ(Manager()->IsVisible(iId), 0);
    spUnit->UpdateMove(2000, true);
    EXPECT_EQ(Manager()->IsVisible(iId), 1);
    spUnit->SetHeadInfoEnabled(false);
    spUnit->UpdateMove(2100, true);
    EXPECT_EQ(Manager()->IsVisible(iId), 0);

    // Detach releases the entry.
    EXPECT_TRUE(spUnit->DelFieldSystem(0.0f));
    EXPECT_EQ(spUnit->GetHeadInfoId(), -1);
    EXPECT_TRUE(Manager()->Find(iId)->IsRemoved());
}

} // namespace
} // namespace talveri::test
