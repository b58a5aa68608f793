// The shop inventory window (id 261) on its own: its slots as the list fills them, the counter of slots in use,
// and slots that take no clicks.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Inventory.h"

#include <cstdio>
#include <memory>

namespace window_test {
namespace {

// Gives the shop inventory window made-up slot lists and checks what it reports and how it answers
// the mouse. The preparation step supplies texts and images before the window is opened, and both
// the screen sample and the test fixture use it. A builder turns a set of slot numbers into a full
// list for the sample and the click test, while the counter test fills its lists by hand. Each
// test opens its window first and then hands the list over through SetItemList.
void PrepareShopInventory(WindowTest& kTest)
{
    kTest.GfcTexts({{71000, "閉じる"}, {71100, "所持品"}, {71101, "所持品（露店）"}});
    kTest.BitmapFontImages();
    kTest.Image(62030, 37, 37, 0xFF20303Cu);
    kTest.Image(62031, 370, 19, 0xFF203048u);
    for (int i = 0; i < 4; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

std::unique_ptr<ShopInventoryList> Inventory(std::initializer_list<int> kUsed)
{
    // Slots not named in kUsed keep the state the list's constructor gives them, which the counter
    // test expects to count as empty.
    std::unique_ptr<ShopInventoryList> spList(new ShopInventoryList());
    int n = 0;
    for (int iSlot : kUsed) {
        ShopInventorySlot& k = spList->slots[iSlot];
        // n counts the filled slots, not their positions, so the icons stay within the four
        // prepared images: for {0, 1, 2, 11, 25, 49} slot 25 wraps to 60001 and slot 49 gets
        // 60002.
        k.iconId = 60001 + (n++ % 4);
        k.count = iSlot + 1;
        // Only slot 0 is equipped; the click test relies on this for its "E" mark.
        k.equipped = iSlot == 0 ? 1 : 0;
        std::snprintf(k.description, sizeof(k.description), "<color=LightGray>品物</color> %d", iSlot);
    }
    return spList;
}

void FillShopInventory(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Shop_Inventory>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetItemList(*Inventory({0, 1, 2, 11, 25, 49}));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop_Inventory, &PrepareShopInventory, &FillShopInventory);

class ShopInventoryWindow : public WindowTest
{
protected:
    RvUI_Window_Shop_Inventory* OpenInventory()
    {
        PrepareShopInventory(*this);
        RegisterListedWindow("RvUI_Window_Shop_Inventory");
        auto* pkWindow = KvUI_Cast<RvUI_Window_Shop_Inventory>(
            KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Shop_Inventory::WINDOW_ID)));
        Frame();
        return pkWindow;
    }
};

TEST_F(ShopInventoryWindow, SlotsAndCounter)
{
    RvUI_Window_Shop_Inventory* pkWindow = OpenInventory();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        std::vector<int> kUsed;
        const char* pcCounter;
    } akCases[] = {
        {{}, " 0/50"},         // all empty
        {{0, 7, 49}, " 3/50"}, // the first, a middle and the last slot
        {{3}, " 1/50"},        // a refill forgets what the last list held
    };
    for (const Case& k : akCases) {
        std::unique_ptr<ShopInventoryList> spList(new ShopInventoryList());
        for (int iSlot : k.kUsed) {
            spList->slots[iSlot].iconId = 60001;
            spList->slots[iSlot].count = 4;
        }
        pkWindow->SetItemList(*spList);
        EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), k.pcCounter);
        EXPECT_EQ(pkWindow->GetUsedSlots(), static_cast<int32_t>(k.kUsed.size()));
    }
    // An icon id of 0 is a used slot; only negative ids are empty.
    std::unique_ptr<ShopInventoryList> spZero(new ShopInventoryList());
    spZero->slots[5].iconId = 0;
    pkWindow->SetItemList(*spZero);
    EXPECT_EQ(pkWindow->GetUsedSlots(), 1);
}

TEST_F(ShopInventoryWindow, SlotsTakeNoClicks)
{
    RvUI_Window_Shop_Inventory* pkWindow = OpenInventory();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItemList(*Inventory({0, 1, 2}));
    Frame();
    // Drops what opening and filling posted, so that the loop below sees only the results of the
    // two clicks.
    TakeEvents();
    TakeMessages();
    ASSERT_TRUE(Click("ShopInventory/Slot1"));
    ASSERT_TRUE(DoubleClick("ShopInventory/Slot0"));
    Settle();
    // Events of other kinds may occur; only one of the icon kind would mean that a slot took the
    // click.
    for (const UiEventRecord& kEvent : TakeEvents())
        EXPECT_NE(kEvent.kGCD.m_iKind, KvUI_IconCtrl::GCD_KIND) << kEvent.Describe();
    // The first slot is equipped and shows its mark.
    ASSERT_NE(pkWindow->GetSlot(0)->GetCaption(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetSlot(0)->GetCaption()->GetText().c_str()).ToUtf8(), "E");
    // An unequipped slot may have no caption control at all or an empty one; both count as no
    // mark.
    const KvUI_BitmapFontCtrl* pkOther = pkWindow->GetSlot(1)->GetCaption();
    EXPECT_TRUE(!pkOther || pkOther->GetText().empty());
}

} // namespace
} // namespace window_test
