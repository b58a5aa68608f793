// The try-on beside the shops: the own avatar's private copy of the player's looks, items tried on into their
// slots (with the slot pictures of window 260), the restore to the player's real equipment, the window's buttons
// and the status it shows, and the turning input of the avatar view.

#include "tests/client/tasks/ShopTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Fitting.h"
#include "client/tasks/RvInterfaceShopFitting.h"
#include "client/tasks/RvShopEntryMessage.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t FIT_WORN_SWORD = 1201;
constexpr int32_t FIT_NEW_SWORD = 1202;
constexpr int32_t FIT_HAT = 1203;

class FittingShop : public ShopTaskTest
{
protected:
    void SetUp() override
    {
        ShopTaskTest::SetUp();
        AddItem({FIT_WORN_SWORD, 0, 0, 23, 0, 0, 1, 30, 0, 0, {}, "古い剣", "", 62101});
        AddItem({FIT_NEW_SWORD, 0, 0, 23, 0, 0, 1, 30, 0, 0, {}, "新しい剣", "", 62102});
        AddItem({FIT_HAT, 0, 0, 0, 0, 0, 1, 30, 0, 0, {}, "帽子", "", 62103});
        StartShops({{70000, "元に戻す"}, {70001, "閉じる"}});
        RvUnitAppearance* pkLooks = m_pkPlayer->GetPlayerAppearance();
        ASSERT_NE(pkLooks, nullptr);
        pkLooks->m_equipment[13] = FIT_WORN_SWORD;
        pkLooks->m_face = 3;
        Status().m_level = 12;
        Status().m_hp = 1234;
        Status().m_maxHp = 5000;
        Status().m_params[0] = {12, 3};
        // The fitting task as the shop root has the game process manager start it beside a buying shop.
        Request(new RvShopEntryMessage(860, 5, nullptr));
        ASSERT_NE(Task(), nullptr);
    }
    RvInterfaceShopFitting* Task() const
    {
        return dynamic_cast<RvInterfaceShopFitting*>(Tasks()->FindTask(RvInterfaceShopFitting::TYPE_ID));
    }
    RvUI_Window_Shop_Fitting* Window() { return WindowById<RvUI_Window_Shop_Fitting>(RV_WINDOW_SHOP_FITTING); }
    void Send(uint32_t uiCode, int32_t iParam1, int32_t iParam2)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(uiCode, iParam1, iParam2), RvInterfaceShopFitting::TYPE_ID);
        Run();
    }
    bool SlotShown(int iSlot) { return Window()->GetSlot(RvInterfaceShopFitting::SlotPicture(iSlot))->GetBitmap(); }
};

TEST_F(FittingShop, TryingOnChangesOnlyThePrivateLooksAndRestoringShowsTheRealEquipment)
{
    // The slot pictures follow the window's order, and back.
    const int aiPictures[15] = {5, 6, 8, 7, 10, 12, 13, 11, 2, 3, 14, 9, 4, 0, 1};
    for (int iSlot = 0; iSlot < 15; ++iSlot) {
        EXPECT_EQ(RvInterfaceShopFitting::SlotPicture(iSlot), aiPictures[iSlot]);
        EXPECT_EQ(RvInterfaceShopFitting::PictureSlot(aiPictures[iSlot]), iSlot);
    }
    EXPECT_EQ(RvInterfaceShopFitting::SlotPicture(15), -1);
    EXPECT_EQ(Task()->GetAppearance().equipment.at(13), static_cast<uint32_t>(FIT_WORN_SWORD));
    EXPECT_TRUE(SlotShown(13));
    EXPECT_FALSE(SlotShown(0));

    struct Case
    {
        int32_t iValue;
        int32_t iSlot;
        uint32_t uiSword; // slot 13 afterwards
        uint32_t uiHead;  // slot 0 afterwards (0: empty)
        uint8_t ucFace;
    } akCases[] = {
        {FIT_NEW_SWORD, 13, FIT_NEW_SWORD, 0, 3}, // an item into its slot
        {FIT_HAT, 0, FIT_NEW_SWORD, FIT_HAT, 3},  // another slot beside it
        {9999, 0, FIT_NEW_SWORD, FIT_HAT, 3},     // an id the tables lack changes nothing
        {7, 17, FIT_NEW_SWORD, FIT_HAT, 7},       // an appearance byte
        {5, 18, FIT_NEW_SWORD, FIT_HAT, 7},       // slots 15 and 18-21 change nothing
        {-1, -1, FIT_WORN_SWORD, 0, 3},           // the restore: exactly the player's looks
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iSlot * 10000 + k.iValue);
        Send(RvInterfaceShopFitting::MSG_TRY_ON, k.iValue, k.iSlot);
        const RvInterfaceShopFitting::Appearance& kLooks = Task()->GetAppearance();
        EXPECT_EQ(kLooks.equipment.at(13), k.uiSword);
        const auto it = kLooks.equipment.find(0);
        EXPECT_EQ(it == kLooks.equipment.end() ? 0u : it->second, k.uiHead);
        EXPECT_EQ(SlotShown(0), k.uiHead != 0);
        EXPECT_EQ(kLooks.face, k.ucFace);
        // Trying on opens the window with the status.
        EXPECT_EQ(StateOf(RV_WINDOW_SHOP_FITTING), KvUI_WindowCtrl::STATE_NORMAL);
    }
    // The player's own looks never changed.
    EXPECT_EQ(m_pkPlayer->GetPlayerAppearance()->m_equipment.at(13), static_cast<uint32_t>(FIT_WORN_SWORD));
    EXPECT_EQ(m_pkPlayer->GetPlayerAppearance()->m_face, 3);
    EXPECT_EQ(GString(Window()->GetNameLabel()->GetText()).ToUtf8(), "Aoi");
    EXPECT_EQ(GString(Window()->GetValueLabel(1)->GetText()).ToUtf8(), "12");
    EXPECT_EQ(GString(Window()->GetValueLabel(4)->GetText()).ToUtf8(), " 1234/ 5000");
    EXPECT_EQ(GString(Window()->GetValueLabel(6)->GetText()).ToUtf8(), "15(12＋ 3)");
}

TEST_F(FittingShop, TheWindowsButtonsAndTheAvatarViewsInput)
{
    Send(RvInterfaceShopFitting::MSG_TRY_ON, FIT_NEW_SWORD, 13);
    // The first text button restores and keeps the window open; the second restores and closes it.
    ASSERT_TRUE(Click(Window()->GetButton(0)));
    Run();
    EXPECT_EQ(Task()->GetAppearance().equipment.at(13), static_cast<uint32_t>(FIT_WORN_SWORD));
    EXPECT_EQ(StateOf(RV_WINDOW_SHOP_FITTING), KvUI_WindowCtrl::STATE_NORMAL);
    Send(RvInterfaceShopFitting::MSG_TRY_ON, FIT_NEW_SWORD, 13);
    ASSERT_TRUE(Click(Window()->GetButton(1)));
    Run();
    EXPECT_EQ(Task()->GetAppearance().equipment.at(13), static_cast<uint32_t>(FIT_WORN_SWORD));
    EXPECT_EQ(StateOf(RV_WINDOW_SHOP_FITTING), KvUI_WindowCtrl::STATE_CLOSED);
    // A command of another window is not the fitting window's.
    Send(RvInterfaceShopFitting::MSG_TRY_ON, FIT_NEW_SWORD, 13);
    Send(RvInterfaceShopFitting::MSG_COMMAND, RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_0), 1);
    EXPECT_EQ(Task()->GetAppearance().equipment.at(13), static_cast<uint32_t>(FIT_NEW_SWORD));

    // Input of the avatar view: a press starts the turning, drags add up until the next update uses them.
    Send(RvInterfaceShopFitting::MSG_INPUT, 2, 0);
    EXPECT_TRUE(Task()->IsRotating());
    Tasks()->PostMessageToType(new RvTaskMessage(RvInterfaceShopFitting::MSG_INPUT, 4, 5),
                               RvInterfaceShopFitting::TYPE_ID);
    Tasks()->PostMessageToType(new RvTaskMessage(RvInterfaceShopFitting::MSG_INPUT, 4, 2),
                               RvInterfaceShopFitting::TYPE_ID);
    Frame();
    Frame();
    EXPECT_FALSE(Task()->IsDragging());
    EXPECT_EQ(Task()->GetPendingDrag(), 0);
    Send(RvInterfaceShopFitting::MSG_INPUT, 3, 1);
    EXPECT_FALSE(Task()->IsRotating());
    // An unknown value of a press changes nothing.
    Send(RvInterfaceShopFitting::MSG_INPUT, 2, 7);
    EXPECT_FALSE(Task()->IsRotating());
    // Turning directions from the image buttons' commands.
    Send(RvInterfaceShopFitting::MSG_COMMAND, RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_FITTING), 3);
    EXPECT_EQ(Task()->GetRotation(), -1.0f);
    Send(RvInterfaceShopFitting::MSG_COMMAND, RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_FITTING), 2);
    EXPECT_EQ(Task()->GetRotation(), 1.0f);

    // Ending the task restores the looks and closes the window.
    EndTask(RvInterfaceShopFitting::TYPE_ID);
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_SHOP_FITTING), KvUI_WindowCtrl::STATE_CLOSED);
}

} // namespace
} // namespace window_test
