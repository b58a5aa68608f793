// The cosmetics counter as a player uses it: the bag in window 57 with the appearance items the player may use,
// a preview on the own avatar through the fitting task started beside it, the confirmation, the request on the
// wire, and the change applied to the fitting task's avatar after the server agreed.

#include "tests/client/tasks/ShopTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/tasks/RvInterfaceShopCosmetic.h"
#include "client/tasks/RvInterfaceShopFitting.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t COSMETIC_SHOP = 51;
constexpr int32_t COSMETIC_REVISION = 6;
constexpr int32_t COSMETIC_FACE = 3001;
constexpr int32_t COSMETIC_HELMET = 3002;
constexpr int32_t COSMETIC_BADGE = 3003;
constexpr int32_t COSMETIC_ELDER_FACE = 3004;
constexpr int16_t COSMETIC_FACE_VALUE = 42;

class CosmeticShop : public ShopTaskTest
{
protected:
    void SetUp() override
    {
        ShopTaskTest::SetUp();
        struct Spec
        {
            int32_t iItem;
            int8_t cClass;
            uint8_t ucLevel;
        } akSpecs[] = {
            {COSMETIC_FACE, 17, 0},        // an appearance item for everyone above level 0
            {COSMETIC_HELMET, 14, 0},      // equipment, not an appearance item
            {COSMETIC_BADGE, 24, 0},       // beyond the appearance classes
            {COSMETIC_ELDER_FACE, 17, 50}, // above the player's level
        };
        for (const Spec& k : akSpecs) {
            AddItem({k.iItem, 0, 0, 0, 0, 0, 1, 0, 0, 0, {}, "化粧品", "", 61000});
            SetItemField<int8_t>(k.iItem, RvItemField::EQUIP_CLASS, k.cClass);
            SetItemField<int16_t>(k.iItem, RvItemField::DISPLAY_VALUE, COSMETIC_FACE_VALUE);
            SetItemField<uint8_t>(k.iItem, RvItemField::GENDER, 2);
            SetItemField<uint8_t>(k.iItem, RvItemField::LEVEL, k.ucLevel);
        }
        StartShops({{83000, "はい"}, {83001, "いいえ"}});
        Status().m_level = 10;
        Put(Held(0, COSMETIC_FACE, 0x0000000200000041, 1));
        Put(Held(1, COSMETIC_HELMET, 0x42, 1));
        Put(Held(2, COSMETIC_BADGE, 0x43, 1));
        Put(Held(3, COSMETIC_ELDER_FACE, 0x44, 1));
        OpenShop(4, COSMETIC_SHOP);
        Catalogue(COSMETIC_SHOP, COSMETIC_REVISION, {{"化粧", {}}});
        TakeMessages();
        TakeRequests();
    }
    RvInterfaceShopCosmetic* Task() const
    {
        return dynamic_cast<RvInterfaceShopCosmetic*>(Tasks()->FindTask(RvInterfaceShopCosmetic::TYPE_ID));
    }
    RvInterfaceShopFitting* Fitting() const
    {
        return dynamic_cast<RvInterfaceShopFitting*>(Tasks()->FindTask(RvInterfaceShopFitting::TYPE_ID));
    }
    KvUI_IconCtrl* Cell(int iSlot)
    {
        return KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(
            GCD(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_4), 5, 0, iSlot)));
    }
    bool Press(int iButton)
    {
        RvUI_Window_IconTable* pkTable = WindowById<RvUI_Window_IconTable>(RV_WINDOW_ICON_TABLE_4);
        const bool bClicked = pkTable && Click(pkTable->GetButtonRow(0)->GetButton(iButton));
        Run();
        return bClicked;
    }
};

TEST_F(CosmeticShop, APreviewedFaceIsConfirmedSentAndApplied)
{
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Fitting(), nullptr) << "the root starts the fitting task beside the cosmetics";
    EXPECT_EQ(StateOf(RV_WINDOW_ICON_TABLE_4), KvUI_WindowCtrl::STATE_NORMAL);
    for (int iSlot = 0; iSlot < 4; ++iSlot)
        EXPECT_EQ(Cell(iSlot)->GetOverlayType(), iSlot == 0 ? 0 : 1) << iSlot;

    ASSERT_TRUE(Click(Cell(0)));
    Run();
    EXPECT_EQ(Task()->GetSelectedSlot(), 0);
    // The preview puts the face's appearance value on the fitting task's private avatar.
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(Fitting()->GetAppearance().face, COSMETIC_FACE_VALUE);

    ASSERT_TRUE(Press(0));
    RvUI_Window_Shop_Confirm* pkConfirm = WindowById<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_FALSE(pkConfirm->IsClosed(true));
    EXPECT_EQ(pkConfirm->GetKind(), RvUI_Window_Shop_Confirm::KIND_COSMETIC);
    EXPECT_EQ(pkConfirm->GetView().price, 0);
    EXPECT_EQ(pkConfirm->GetView().displayValue2, 17);
    // "No" closes the question and sends nothing.
    ASSERT_TRUE(Click("ShopConfirm/AnswerBar/No"));
    Run();
    EXPECT_TRUE(pkConfirm->IsClosed(true));
    EXPECT_TRUE(SentPackets().empty());

    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(Click("ShopConfirm/AnswerBar/Yes"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"325:1400a201" + ShopHex(COSMETIC_SHOP, 4) +
                                                      ShopHex(COSMETIC_REVISION, 4) + ShopHex(0x0000000200000041, 8)});

    // The fitting view went back to the player's face meanwhile; the server's yes applies the change there.
    Fitting()->ApplyAppearance(-1, -1);
    ASSERT_NE(Fitting()->GetAppearance().face, COSMETIC_FACE_VALUE);
    TakeMessages();
    RvNineBytesMessage* pkResult = new RvNineBytesMessage(333);
    Reply(pkResult);
    EXPECT_EQ(Talks().back().first, RvInterfaceShopCosmetic::TALK_CHANGED);
    EXPECT_EQ(Fitting()->GetAppearance().face, COSMETIC_FACE_VALUE);
    EXPECT_TRUE(pkConfirm->IsClosed(true));
    EXPECT_EQ(Task()->GetSelectedSlot(), -1);

    // A refusal is the keeper's failure line and changes nothing.
    TakeMessages();
    RvNineBytesMessage* pkRefusal = new RvNineBytesMessage(333);
    pkRefusal->m_valueA = 1;
    Reply(pkRefusal);
    EXPECT_EQ(Talks().back().first, 13);

    // Closing ends the cosmetics and its fitting task.
    TakeMessages();
    ASSERT_TRUE(Press(2));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(Fitting(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
}

} // namespace
} // namespace window_test
