// The lucky bag's result as a player sees it: each opened bag in the box result window with the bag's picture
// and its items (those the tables lack left out), a click finishing the opening, the next click moving on to the
// next bag, the field tasks paused while a bag shows, and the task ending with the last bag.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AssortResult.h"
#include "client/game/records/RvPlayerRecordMessages.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvInterfaceLuckyBagTask.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

namespace di = plat::testing::dinput;

constexpr int32_t BAG_SMALL = 800; // its item's icon is 606
constexpr int32_t BAG_LARGE = 801;
constexpr int32_t BAG_UNKNOWN = 802; // no product record
constexpr int32_t BAG_POTION = 901;
constexpr int32_t BAG_STONE = 902;
constexpr int32_t BAG_GHOST = 903; // no CItemData

class LuckyBag : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceLuckyBagTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({7001, 2, 0, 0, 0, 0, 1, 0, 0, 0, {}, "小さな福袋", "", 606});
        AddItem({7002, 2, 0, 0, 0, 0, 1, 0, 0, 0, {}, "大きな福袋", "", 607});
        AddItem({BAG_POTION, 1, 0, 0, 0, 0, 99, 0, 0, 0, {}, "傷薬", "よく効く", 61001});
        AddItem({BAG_STONE, 1, 0, 0, 0, 0, 99, 0, 0, 0, {}, "魔石", "", 61002});
        AddItem({BAG_GHOST, 1, 0, 0, 0, 0, 99, 0, 0, 0, {}, nullptr, nullptr, 0});
        for (const auto& [iProduct, iItem] : {std::pair<int32_t, int32_t>{BAG_SMALL, 7001}, {BAG_LARGE, 7002}}) {
            catalogue_test::RawRecord kRow(24);
            kRow.Put<int32_t>(0, iProduct).Put<int32_t>(4, iItem).Put<int32_t>(8, 1);
            AddRecord("ShopProductData", 24, kRow);
        }
        StartItems();
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("LuckyBagTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spInput, nullptr);
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenMouse();
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(800, 600, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    void TearDown() override
    {
        ShutdownInputState();
        m_spInput = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        if (m_hWindow)
            DestroyWindow(m_hWindow);
        ItemTaskTest::TearDown();
    }
    // One game frame with the input state read first.
    void Step(double dSeconds = 0.1)
    {
        plat::testing::BringToForeground(m_hWindow);
        m_spInput->UpdateAllDevices();
        m_dInputTime += dSeconds;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(dSeconds);
    }
    void ClickScreen()
    {
        POINT kPoint{300, 200};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
        di::QueueMouseButton(di::DefaultMouse(), 0, true);
        Step();
        di::QueueMouseButton(di::DefaultMouse(), 0, false);
        Step();
    }
    RvLuckyBagRequestMessage* Bag(int32_t iProduct, const std::vector<std::pair<int32_t, uint16_t>>& kItems)
    {
        std::map<int32_t, RvStallItem> kMap;
        int32_t iSlot = 0;
        for (const auto& [iItem, usCount] : kItems) {
            RvStallItem kStall;
            kStall.m_slot = iSlot;
            kStall.m_item.m_itemId = static_cast<uint32_t>(iItem);
            kStall.m_item.m_count = usCount;
            kMap[iSlot++] = kStall;
        }
        return new RvLuckyBagRequestMessage(0, iProduct, kMap);
    }
    RvInterfaceLuckyBagTask* Task() const
    {
        return dynamic_cast<RvInterfaceLuckyBagTask*>(Tasks()->FindTask(RvInterfaceLuckyBagTask::TYPE_ID));
    }
    RvUI_Window_AssortResult* Window() { return WindowById<RvUI_Window_AssortResult>(RV_WINDOW_ASSORT_RESULT); }
    // Steps until the window reaches the state (at most 10 s of frames).
    bool StepUntil(int32_t iState)
    {
        for (int i = 0; i < 100 && Window()->GetState() != iState; ++i)
            Step();
        return Window()->GetState() == iState;
    }

    HWND m_hWindow = nullptr;
    talveri::test::NiTestRenderer m_kRenderer;
    NiInputSystemPtr m_spInput;
    double m_dInputTime = 0.0;
};

TEST_F(LuckyBag, EachBagShowsItsItemsAClickSkipsAndTheNextClickMovesOn)
{
    Request(Bag(BAG_SMALL, {{BAG_POTION, 3}, {BAG_GHOST, 1}, {BAG_STONE, 1}}));
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_ASSORT_RESULT), KvUI_WindowCtrl::STATE_NORMAL);
    // The item the tables lack is left out.
    EXPECT_EQ(Window()->GetItemCount(), 2);
    EXPECT_TRUE(Task()->IsPaused());
    // A second bag waits behind the first.
    Tasks()->PostMessageToType(Bag(BAG_LARGE, {{BAG_STONE, 5}}), RvInterfaceLuckyBagTask::TYPE_ID);
    Step();
    EXPECT_EQ(Task()->GetQueued(), 1u);

    // A click while the window waits does nothing; during the opening it finishes the animation.
    ClickScreen();
    EXPECT_FALSE(Task()->IsAnimationSkipped());
    ASSERT_TRUE(StepUntil(RvUI_Window_AssortResult::STATE_OPENING));
    ClickScreen();
    EXPECT_TRUE(Task()->IsAnimationSkipped());
    ASSERT_TRUE(StepUntil(RvUI_Window_AssortResult::STATE_FINISHED));
    // The next click moves on to the large bag.
    ClickScreen();
    EXPECT_EQ(Task()->GetQueued(), 0u);
    EXPECT_FALSE(Task()->IsAnimationSkipped());
    EXPECT_EQ(Window()->GetItemCount(), 1);
    EXPECT_EQ(StateOf(RV_WINDOW_ASSORT_RESULT), KvUI_WindowCtrl::STATE_NORMAL);
    // Played to its end without a click, the last bag closes with a click and the task ends.
    ASSERT_TRUE(StepUntil(RvUI_Window_AssortResult::STATE_FINISHED));
    ClickScreen();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_ASSORT_RESULT), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(LuckyBag, ABagWithoutAPictureIsDroppedAndTheNextOneShows)
{
    // The only bag cannot be shown: the task ends at once.
    Request(Bag(BAG_UNKNOWN, {{BAG_POTION, 1}}));
    EXPECT_EQ(Task(), nullptr);
    // Behind a shown bag, one without a picture and a good one: the good one follows the first.
    Request(Bag(BAG_SMALL, {{BAG_POTION, 1}}));
    ASSERT_NE(Task(), nullptr);
    Tasks()->PostMessageToType(Bag(BAG_UNKNOWN, {{BAG_POTION, 1}}), RvInterfaceLuckyBagTask::TYPE_ID);
    Tasks()->PostMessageToType(Bag(BAG_LARGE, {{BAG_STONE, 2}, {BAG_POTION, 4}}), RvInterfaceLuckyBagTask::TYPE_ID);
    Step();
    EXPECT_EQ(Task()->GetQueued(), 2u);
    ASSERT_TRUE(StepUntil(RvUI_Window_AssortResult::STATE_FINISHED));
    ClickScreen();
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(Task()->IsShowing());
    EXPECT_EQ(Window()->GetItemCount(), 2);
    EXPECT_EQ(Task()->GetQueued(), 0u);
    EXPECT_TRUE(Task()->IsPaused());
}

TEST_F(LuckyBag, AHiddenInterfaceStopsOnlyTheFirstBag)
{
    // Created while the whole interface is hidden, the task shows nothing and ends at once.
    KvUI_GFCManager::SetAllWindowsHidden(true);
    Request(Bag(BAG_SMALL, {{BAG_POTION, 1}}));
    EXPECT_EQ(Task(), nullptr);
    KvUI_GFCManager::SetAllWindowsHidden(false);
    // Once a bag shows, hiding the interface no longer holds back the next one.
    Request(Bag(BAG_SMALL, {{BAG_POTION, 1}}));
    ASSERT_NE(Task(), nullptr);
    Tasks()->PostMessageToType(Bag(BAG_LARGE, {{BAG_STONE, 2}}), RvInterfaceLuckyBagTask::TYPE_ID);
    Step();
    KvUI_GFCManager::SetAllWindowsHidden(true);
    ASSERT_TRUE(StepUntil(RvUI_Window_AssortResult::STATE_FINISHED));
    ClickScreen();
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetQueued(), 0u);
    EXPECT_EQ(Window()->GetItemCount(), 1);
    KvUI_GFCManager::SetAllWindowsHidden(false);
}

} // namespace
} // namespace window_test
