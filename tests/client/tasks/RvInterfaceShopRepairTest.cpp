// The repair counter as a player uses it: the bag in window 56 with the items the shop's class and flags take,
// the cost of a repair (the shop's factor, the item's repair base, its enchantments and slot discounts), the
// confirmation and the request on the wire, and the keeper's words for each result.

#include "tests/client/tasks/ShopTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/tasks/RvInterfaceShopRepair.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t REPAIR_SHOP = 41;
constexpr int32_t REPAIR_REVISION = 3;
constexpr int32_t SHOP_REPAIR_SWORD = 1201;
constexpr int32_t REPAIR_SHIELD = 1301;
constexpr int32_t REPAIR_RING = 1401;
constexpr int32_t REPAIR_ARMOUR = 1501;

TEST(RepairCost, ThePointCostFollowsEnchantmentsAndSlotDiscounts)
{
    struct Case
    {
        float fFactor;
        int32_t iBase;
        int16_t sFirst;
        int16_t sSecond;
        uint8_t aucSlots[5];
        int32_t iExpected;
    } akCases[] = {
        {2.0f, 10, 0, 0, {0, 0, 0, 0, 0}, 20},          // the shop's factor times the item's base
        {1.0f, 10, 5, 7, {0, 0, 0, 0, 0}, 45},          // both enchantments: 4.5 times
        {1.0f, 10, 5, 0, {0, 0, 0, 0, 0}, 15},          // the first alone: 1.5 times
        {1.0f, 10, 0, 7, {0, 0, 0, 0, 0}, 30},          // the second alone: 3 times
        {1.0f, 10, 5, 7, {'L', 'M', 0, 0, 0}, 31},      // a discount of 0.3: trunc(45 x 0.7)
        {1.0f, 10, 0, 0, {'N', 'K', 'Q', 0, 0}, 7},     // only L-P count: 0.3 off 10
        {1.0f, 10, 5, 7, {'P', 'P', 'P', 'P', 'P'}, 1}, // the discount stops at 1.0, the cost at 1
        {0.01f, 10, 0, 0, {0, 0, 0, 0, 0}, 1},          // below one point's worth: 1
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iExpected);
        EXPECT_EQ(RvInterfaceShopRepair::CostPerPoint(k.fFactor, k.iBase, k.sFirst, k.sSecond, k.aucSlots),
                  k.iExpected);
    }
    // The repair classes: 1 takes classes 13 and 14, 2 and 3 the classes 0-12, any other all.
    const std::pair<int32_t, int32_t> akTaken[] = {{1, 13}, {1, 14}, {2, 0}, {3, 12}, {0, 14}, {7, 20}};
    const std::pair<int32_t, int32_t> akRefused[] = {{1, 12}, {1, 15}, {2, 13}, {3, -1}};
    for (const auto& k : akTaken)
        EXPECT_TRUE(RvInterfaceShopRepair::ClassAccepted(k.first, k.second)) << k.first << " " << k.second;
    for (const auto& k : akRefused)
        EXPECT_FALSE(RvInterfaceShopRepair::ClassAccepted(k.first, k.second)) << k.first << " " << k.second;
}

class RepairShop : public ShopTaskTest
{
protected:
    void SetUp() override
    {
        ShopTaskTest::SetUp();
        AddItem({SHOP_REPAIR_SWORD, 0, 0, 23, 0, 0, 1, 30, 0x88, 0, {}, "鋼の剣", "", 60001});
        AddItem({REPAIR_SHIELD, 0, 0, 5, 0, 0, 1, 30, 0x88, 0, {}, "木の盾", "", 60002});
        AddItem({REPAIR_RING, 0, 0, 5, 0, 0, 1, 30, 0x08, 0, {}, "古い指輪", "", 60003});
        AddItem({REPAIR_ARMOUR, 0, 0, 5, 0, 0, 1, 30, 0x88, 0, {}, "重い鎧", "", 60004});
        for (const auto& [iItem, iBase] : {std::pair<int32_t, int32_t>{SHOP_REPAIR_SWORD, 10},
                                           {REPAIR_SHIELD, 10},
                                           {REPAIR_RING, 10},
                                           {REPAIR_ARMOUR, 1000}}) {
            SetItemField<int32_t>(iItem, RvItemField::REPAIR_BASE, iBase);
            SetItemField<uint8_t>(iItem, RvItemField::GENDER, 2);
            SetItemField<int8_t>(iItem, RvItemField::EQUIP_CLASS, iItem == REPAIR_SHIELD ? 13 : 4);
        }
        StartShops({{83000, "はい"}, {83001, "いいえ"}});
        Status().m_itemCount799 = 5000;
        Put(Held(0, SHOP_REPAIR_SWORD, 0x31, 1, 10, 30));  // 20 points at 20 each
        Put(Held(1, REPAIR_SHIELD, 0x32, 1, 10, 30)); // a class the shop's class 2 refuses
        Put(Held(2, REPAIR_RING, 0x33, 1, 10, 30));   // lacks the repair flag bit
        Put(Held(3, SHOP_REPAIR_SWORD, 0x34, 1, 30, 30));  // at full durability
        Put(Held(4, REPAIR_ARMOUR, 0x35, 1, 20, 30)); // costs more than the player's money
        OpenShop(3, REPAIR_SHOP);
        Catalogue(REPAIR_SHOP, REPAIR_REVISION, {{"修理", {}}}, {2, 2.0f, 7.5f});
        TakeMessages();
        TakeRequests();
    }
    RvInterfaceShopRepair* Task() const
    {
        return dynamic_cast<RvInterfaceShopRepair*>(Tasks()->FindTask(RvInterfaceShopRepair::TYPE_ID));
    }
    KvUI_IconCtrl* Cell(int iSlot)
    {
        return KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(
            GCD(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_3), 5, 0, iSlot)));
    }
    std::vector<std::pair<int32_t, int32_t>> TakeTalks()
    {
        auto kTalks = Talks();
        TakeMessages();
        return kTalks;
    }
};

TEST_F(RepairShop, TheShopsRulesChooseTheRepairableItemsAndTheCost)
{
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_ICON_TABLE_3), KvUI_WindowCtrl::STATE_NORMAL);
    for (int iSlot = 0; iSlot < 5; ++iSlot) {
        ASSERT_NE(Cell(iSlot), nullptr);
        // Only the damaged sword meets every rule.
        EXPECT_EQ(Cell(iSlot)->GetOverlayType(), iSlot == 0 ? 0 : 1) << iSlot;
    }

    ASSERT_TRUE(Click(Cell(0)));
    Run();
    EXPECT_EQ(Task()->GetSelectedSlot(), 0);
    ASSERT_TRUE(Click(Cell(0)));
    Run();
    RvUI_Window_Shop_Confirm* pkConfirm = WindowById<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    ASSERT_FALSE(pkConfirm->IsClosed(true));
    EXPECT_EQ(pkConfirm->GetKind(), RvUI_Window_Shop_Confirm::KIND_REPAIR);
    EXPECT_EQ(pkConfirm->GetView().price, 400);
    EXPECT_EQ(pkConfirm->GetView().extraValue, 7);
    EXPECT_EQ(pkConfirm->GetView().itemId, SHOP_REPAIR_SWORD);

    ASSERT_TRUE(Click("ShopConfirm/AnswerBar/Yes"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"324:1800f600" + ShopHex(REPAIR_SHOP, 4) +
                                                      ShopHex(REPAIR_REVISION, 4) + ShopHex(0x31, 8) + ShopHex(20, 4)});

    struct Case
    {
        int32_t iResult;
        int8_t cDurability;
        std::vector<std::pair<int32_t, int32_t>> kTalks;
        bool bRefetch;
    } akCases[] = {
        {0, 30, {{8, 0}}, false},  // repaired to the maximum
        {0, 25, {{10, 5}}, false}, // partly: the points that are left
        {0, 0, {{9, 0}}, false},   // the item broke
        {0, 40, {}, false},        // more than the maximum: nothing said
        {-2, 0, {{13, 0}}, false}, // refused
        {-4, 0, {{13, 0}}, true},  // the catalogue changed: asked for again
        {-9, 0, {}, false},        // an unknown code: nothing
    };
    TakeTalks();
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult * 100 + k.cDurability);
        Reply(new RvTaskMessage332(0, 0x31, 0, k.cDurability, k.iResult));
        EXPECT_TRUE(pkConfirm->IsClosed(true));
        EXPECT_EQ(Task()->GetSelectedSlot(), -1);
        auto kTalks = TakeTalks();
        for (auto& kTalk : kTalks)
            if (kTalk.first != 10)
                kTalk.second = 0; // the sender field carries a number only for kind 10
        EXPECT_EQ(kTalks, k.kTalks);
        const std::vector<std::string> kSent = SentPackets();
        EXPECT_EQ(kSent.size(), k.bRefetch ? 1u : 0u);
    }

    // Closing the window ends the shop and lets the event scene go on.
    TakeMessages();
    RvUI_Window_IconTable* pkTable = WindowById<RvUI_Window_IconTable>(RV_WINDOW_ICON_TABLE_3);
    ASSERT_NE(pkTable, nullptr);
    ASSERT_TRUE(Click(pkTable->GetButtonRow(0)->GetButton(1)));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
}

TEST_F(RepairShop, ADarkenedCellIsNeitherSelectedNorRepaired)
{
    // The ring's cell takes no clicks; the confirm button with nothing selected opens nothing.
    Click(Cell(2));
    Run();
    EXPECT_EQ(Task()->GetSelectedSlot(), -1);
    RvUI_Window_IconTable* pkTable = WindowById<RvUI_Window_IconTable>(RV_WINDOW_ICON_TABLE_3);
    ASSERT_TRUE(Click(pkTable->GetButtonRow(0)->GetButton(0)));
    Run();
    EXPECT_TRUE(WindowById<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM)->IsClosed(true));
    EXPECT_TRUE(SentPackets().empty());
    // A new bag list refills the window: the sword sold elsewhere leaves its cell, the ring stays refused.
    Status().m_items.erase(0);
    Reply(new RvTaskMessage(263, 0, 0));
    EXPECT_EQ(Cell(0)->GetOverlayType(), 0);
    EXPECT_EQ(Cell(2)->GetOverlayType(), 1);
}

} // namespace
} // namespace window_test
