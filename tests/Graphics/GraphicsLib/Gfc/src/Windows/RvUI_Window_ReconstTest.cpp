// The reconstruction windows on their own: the reconstruction window's reset, base item, slots and material with
// its animation states; the confirmation's catalyst choice; the inventory list's fixed place beside them.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Reconst.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ReconstConfirm.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace window_test {
namespace {

// Supplies texts, images and sample views for three windows and checks how they display them. The
// views serve twice: the screen samples pair PrepareReconst with a fill function, and the tests
// open the same windows by id (362, 363, 364) through OpenWindow, which runs PrepareReconst before
// it registers and opens the window. ReconstSlots and ReconstBase feed both paths, so their fixed
// grades, states and icon ids decide the colours, texts and highlighted slot the tests expect.
// Animation is driven by times passed to Animate, which makes each colour predictable.
void PrepareReconst(WindowTest& kTest)
{
    kTest.GfcTexts({{62000, "選び直す"},
                    {62001, "やめる"},
                    {62002, "再構築"},
                    {62100, "ベース"},
                    {62101, "説明"},
                    {62102, "スロット"},
                    {62103, "アイテム再構築"},
                    {62104, "再構築するアイテムを選んでください"},
                    {62105, "トリガー"},
                    {62106, "付与1"},
                    {62107, "付与2"},
                    {62108, "ベースアイテム"},
                    {62109, "スロット %d"},
                    {62110, "成功率"},
                    {62111, "変化するスロット"},
                    {63000, "決定"},
                    {63001, "戻る"},
                    {63100, "この内容で再構築しますか"},
                    {63101, "成功率"},
                    {63102, "触媒"},
                    {63103, "失敗で素材は消える"},
                    {63104, "再構築の確認"},
                    {63105, "%d番"},
                    {63106, "使わない"},
                    {63107, "触媒を使いません"},
                    {63108, "を使います"},
                    {16100, "持ち物"},
                    {16010, "決定"}});
    kTest.BitmapFontImages();
    kTest.Image(62436, 32, 32, 0xFF20303Cu);
    kTest.Image(62477, 1024, 512, 0xFF305070u);
    kTest.Image(62478, 17, 17, 0xFF80C0E0u);
    kTest.Image(62075, 100, 112, 0xFF805020u);
    kTest.Image(62031, 64, 19, 0xFF283848u);
    // Six icons, 60001 to 60006, cover the items, the materials and the two catalysts. Each step
    // adds 0x20 to red and 0x10 to green; the last colour is 0xFFE0B080, so no channel overflows.
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Builds iCount entries in a repeating pattern of five grades. The count must not be negative,
// since it is converted to size_t for the vector's size.
std::vector<ReconstSlotEntry> ReconstSlots(int iCount)
{
    std::vector<ReconstSlotEntry> kSlots(static_cast<size_t>(iCount));
    // The order matters to the tests: three entries give a grade 3, an open slot and a grade 7;
    // the fourth adds a slot that does not exist, and the fifth a grade 10.
    const int32_t aiGrades[5] = {3, ReconstSlotEntry::GRADE_EMPTY, 7, ReconstSlotEntry::GRADE_NONE, 10};
    for (int i = 0; i < iCount; ++i) {
        ReconstSlotEntry& k = kSlots[static_cast<size_t>(i)];
        k.grade = aiGrades[i % 5];
        // Entry 2 is marked as the one being rewritten, which the window highlights. A list of
        // fewer than three entries has no such slot.
        k.state = i == 2 ? 1 : 0;
        std::snprintf(k.name, sizeof(k.name), "%s",
                      k.grade == ReconstSlotEntry::GRADE_NONE ? "-" : "<color=Orange>力+2</color>");
        std::snprintf(k.description, sizeof(k.description), "効果 %d", i);
    }
    return kSlots;
}

// The caller owns the view. In a call such as SetBaseItem(*ReconstBase(), ...) the temporary
// pointer lives until the end of the full expression, so the view is valid during the call and
// gone after it. The icon id must not be 0, because the window takes that as a request to reset.
std::unique_ptr<ReconstBaseItemView> ReconstBase()
{
    std::unique_ptr<ReconstBaseItemView> spView(new ReconstBaseItemView());
    std::snprintf(spView->name, sizeof(spView->name), "鉄の剣");
    spView->iconId = 60001;
    std::snprintf(spView->detailText, sizeof(spView->detailText), "<color=LightGray>種類:</color>剣\n");
    std::snprintf(spView->attachmentNames[0], sizeof(spView->attachmentNames[0]), "炎の石");
    std::snprintf(spView->attachmentNames[1], sizeof(spView->attachmentNames[1]), "空き");
    std::snprintf(spView->lastText, sizeof(spView->lastText), "よく切れる剣。");
    return spView;
}

// The material goes in last: SetBaseItem puts the animation into its restart state, and
// SetMaterial then moves it to the material pulse, so the filled window ends up showing the
// material stage.
void FillReconst(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Reconst>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<ReconstBaseItemView> spTrigger(new ReconstBaseItemView());
    spTrigger->iconId = 60004;
    pkWindow->SetTriggerItem(*spTrigger);
    pkWindow->SetBaseItem(*ReconstBase(), ReconstSlots(5));
    std::unique_ptr<ReconstMaterialView> spMaterial(new ReconstMaterialView());
    spMaterial->iconId = 60002;
    spMaterial->ratePercent = 77.5f;
    pkWindow->SetMaterial(*spMaterial, ReconstSlots(5));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Reconst, &PrepareReconst, &FillReconst);

// Icons count up from 60005. PrepareReconst has images up to 60006, so a list of two is the
// longest whose icons all have a picture. The names count from 0, one less than the entry's place
// in the combo box.
std::vector<ReconstItemView> ReconstCatalysts(int iCount)
{
    std::vector<ReconstItemView> kList(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        kList[static_cast<size_t>(i)].iconId = 60005 + i;
        std::snprintf(kList[static_cast<size_t>(i)].name, sizeof(kList[0].name), "触媒%d", i);
    }
    return kList;
}

// Used for the screen sample and called directly by the confirmation test, which expects the
// values set here.
void FillReconstConfirm(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_ReconstConfirm>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<ReconstItemView> spBase(new ReconstItemView());
    spBase->iconId = 60001;
    std::snprintf(spBase->name, sizeof(spBase->name), "鉄の剣");
    pkWindow->SetBaseItem(*spBase);
    std::unique_ptr<ReconstConfirmMaterialView> spMaterial(new ReconstConfirmMaterialView());
    spMaterial->item.iconId = 60002;
    std::snprintf(spMaterial->item.name, sizeof(spMaterial->item.name), "力の結晶");
    // Slots are counted from 0 here and from 1 on screen, so 2 appears as slot 3.
    spMaterial->targetSlot = 2;
    std::snprintf(spMaterial->effectName, sizeof(spMaterial->effectName), "<color=Orange>力+2</color>");
    spMaterial->ratePercent = 77.5f;
    pkWindow->SetMaterial(*spMaterial);
    // Two catalysts make three combo box items, because the choice of using none comes first.
    pkWindow->SetCatalystList(ReconstCatalysts(2));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ReconstConfirm, &PrepareReconst, &FillReconstConfirm);

void FillProductInventory(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_ProductInventory>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<InventoryListView> spList(new InventoryListView());
    // Clears the fields that the loop does not set. Filling the object byte by byte is valid as
    // long as InventoryListView stays a plain data type without virtual functions or owning
    // members.
    std::memset(spList.get(), 0, sizeof(InventoryListView));
    for (int i = 0; i < InventoryListView::SLOT_COUNT; ++i) {
        InventorySlotView& kSlot = spList->slots[i];
        // The first six slots get the prepared icons 60001 to 60006 and the rest -1. Slot 2 alone
        // has a count, 5, and slot 4 alone is marked as not usable, so the sample shows each of
        // these variants once.
        kSlot.iconId = i < 6 ? 60001 + i : -1;
        kSlot.count = i == 2 ? 5 : -1;
        kSlot.usable = i == 4 ? 0 : 1;
    }
    pkWindow->SetItemList(*spList);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ProductInventory, &PrepareReconst, &FillProductInventory);

class ReconstWindow : public WindowTest
{
protected:
    // The class name and the id have to belong to the same window as the template argument;
    // otherwise the cast gives null, which the tests catch with their first assertion.
    template <class Window> Window* OpenWindow(const char* pcClass, int32_t iId)
    {
        PrepareReconst(*this);
        RegisterListedWindow(pcClass);
        Window* pkWindow = KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iId)));
        Frame();
        return pkWindow;
    }
    // Reads the tint from the control's property instead of from drawn pixels. A control without
    // the property gives 0, so an expected 0 would not tell a missing tint from a fully
    // transparent black.
    static uint32_t ColorOf(GCtrl* pkControl)
    {
        const GPropertyValue* pkValue = pkControl->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
    // The label must exist; there is no null check here.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
};

TEST_F(ReconstWindow, ABaseItemShowsItsSlotsAndAnEmptyOneResetsTheWindow)
{
    auto* pkWindow = OpenWindow<RvUI_Window_Reconst>("RvUI_Window_Reconst", 362);
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The window is 746 by 572 and centred with integer division: on a screen of 1024 by 768 it
    // stands at 139, 98.
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, (iScreenWidth - 746) / 2);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, (iScreenHeight - 572) / 2);
    // Opened: reset and still, the placeholder shown.
    EXPECT_FALSE(pkWindow->GetBasePanel()->IsVisible());
    EXPECT_TRUE(pkWindow->GetPlaceholder()->IsVisible());
    EXPECT_EQ(pkWindow->GetAnimationState(), RvUI_Window_Reconst::STATE_STILL);

    // Three slots of five: the remaining overlays dark, their row images and markers hidden.
    pkWindow->SetBaseItem(*ReconstBase(), ReconstSlots(3));
    EXPECT_TRUE(pkWindow->GetBasePanel()->IsVisible());
    EXPECT_FALSE(pkWindow->GetPlaceholder()->IsVisible());
    EXPECT_TRUE(pkWindow->GetSlotHeading()->IsVisible());
    EXPECT_EQ(Text(pkWindow->GetBaseName()), "鉄の剣");
    EXPECT_EQ(pkWindow->GetAnimationState(), RvUI_Window_Reconst::STATE_RESTART);
    // uiImage is compared only where bImage is true, so the 0 in the last two lines is a filler
    // and not an expected colour. The five lines cover a graded slot, an open one, the one being
    // rewritten and two without an entry.
    const struct
    {
        int iSlot;
        uint32_t uiOverlay;
        bool bImage;
        uint32_t uiImage;
        const char* pcWhy;
    } akSlots[] = {
        {0, RvUI_Window_Reconst::SLOT_OVERLAY, true, 0xFF27C56Eu, "grade 3: its tint"},
        {1, RvUI_Window_Reconst::SLOT_OVERLAY, true, 0xFFFFFFFFu, "an open slot: white"},
        {2, RvUI_Window_Reconst::CHOSEN_OVERLAY, true, 0xFFF87912u, "the rewritten slot: highlighted, grade 7"},
        {3, RvUI_Window_Reconst::DARK_OVERLAY, false, 0, "past the entries: dark"},
        {4, RvUI_Window_Reconst::DARK_OVERLAY, false, 0, "past the entries: dark"},
    };
    for (const auto& k : akSlots) {
        EXPECT_EQ(ColorOf(pkWindow->GetSlotOverlay(k.iSlot)), k.uiOverlay) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetSlotImage(k.iSlot)->IsVisible(), k.bImage) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetSlotMarker(k.iSlot)->IsVisible(), k.bImage) << k.pcWhy;
        if (k.bImage) {
            EXPECT_EQ(ColorOf(pkWindow->GetSlotImage(k.iSlot)), k.uiImage) << k.pcWhy;
        }
    }
    // Index 2 is the entry that ReconstSlots gives state 1.
    EXPECT_EQ(pkWindow->GetHighlightedSlot(), 2);
    // A slot that does not exist (grade -2) shows its "-" without image, marker or colour.
    pkWindow->ShowSlots(ReconstSlots(4));
    EXPECT_FALSE(pkWindow->GetSlotImage(3)->IsVisible());
    EXPECT_EQ(ColorOf(pkWindow->GetSlotOverlay(3)), RvUI_Window_Reconst::DARK_OVERLAY);
    EXPECT_EQ(pkWindow->GetSlotText(3)->GetText().ToUtf8(), "-");

    // A view with icon 0 resets instead of showing an empty item.
    pkWindow->SetBaseItem(ReconstBaseItemView(), ReconstSlots(3));
    EXPECT_FALSE(pkWindow->GetBasePanel()->IsVisible());
    EXPECT_EQ(pkWindow->GetHighlightedSlot(), -1);
    EXPECT_EQ(ColorOf(pkWindow->GetSlotOverlay(0)), RvUI_Window_Reconst::DARK_OVERLAY);
    EXPECT_EQ(ColorOf(pkWindow->GetMaterialPicture()), RvUI_Window_Reconst::DARK_OVERLAY);
}

// Animate is given a point in time, not a step, so calling it twice with 20.0 means that no time
// passes between the two calls.
TEST_F(ReconstWindow, TheMaterialPictureCyclesThroughItsAnimationStates)
{
    auto* pkWindow = OpenWindow<RvUI_Window_Reconst>("RvUI_Window_Reconst", 362);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetBaseItem(*ReconstBase(), ReconstSlots(5));
    // State 0 restarts the three components and moves on; state 1 tints with them (their starts: 38, 116, 116).
    pkWindow->Animate(20.0f);
    EXPECT_EQ(pkWindow->GetAnimationState(), RvUI_Window_Reconst::STATE_BASE_PULSE);
    pkWindow->Animate(20.0f);
    // The tint is 0x9C alpha followed by the three components: 38, 116, 116 are 0x26, 0x74, 0x74.
    EXPECT_EQ(ColorOf(pkWindow->GetMaterialPicture()), 0x9C267474u);
    // Half way (0.25 s of 0.5): 47, 143.5, 172.5.
    pkWindow->Animate(20.25f);
    // Fractions are dropped: 143.5 becomes 0x8F and 172.5 becomes 0xAC. These midpoints fit
    // straight runs from 38 to 56, 116 to 171 and 116 to 229, whose ends are the values the
    // material pulse starts from.
    EXPECT_EQ(ColorOf(pkWindow->GetMaterialPicture()), 0x9C2F8FACu);
    // The material: red fixed at 56, green 171-255 and blue 229-255 from their starts; the chosen slot's
    // overlay pulses with the picture.
    std::unique_ptr<ReconstMaterialView> spMaterial(new ReconstMaterialView());
    spMaterial->iconId = 60002;
    spMaterial->ratePercent = 5.5f;
    pkWindow->SetMaterial(*spMaterial, ReconstSlots(5));
    EXPECT_EQ(pkWindow->GetAnimationState(), RvUI_Window_Reconst::STATE_MATERIAL_PULSE);
    // The number is padded to six places with two decimals, so 5.5 gets two leading spaces and
    // 77.5 in the confirmation window gets one.
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), "  5.50%");
    // The time is the same as in the previous Animate call, so the pulse still shows its starting
    // values: 56, 171, 229 are 0x38, 0xAB, 0xE5.
    pkWindow->Animate(20.25f);
    EXPECT_EQ(ColorOf(pkWindow->GetMaterialPicture()), 0x9C38ABE5u);
    EXPECT_EQ(ColorOf(pkWindow->GetSlotOverlay(2)), 0x9C38ABE5u);
    // The first bottom button resets the display (still, placeholder back).
    ASSERT_TRUE(Click("Reconst/ButtonBar/Restart"));
    EXPECT_EQ(pkWindow->GetAnimationState(), RvUI_Window_Reconst::STATE_STILL);
    EXPECT_TRUE(pkWindow->GetPlaceholder()->IsVisible());
    // The colour is compared with itself 0.75 s later instead of with a fixed value: the still
    // state must ignore the passing of time.
    const uint32_t uiStill = ColorOf(pkWindow->GetMaterialPicture());
    pkWindow->Animate(21.0f);
    EXPECT_EQ(ColorOf(pkWindow->GetMaterialPicture()), uiStill);
}

TEST_F(ReconstWindow, TheConfirmationShowsTheChosenCatalyst)
{
    auto* pkWindow = OpenWindow<RvUI_Window_ReconstConfirm>("RvUI_Window_ReconstConfirm", 363);
    ASSERT_NE(pkWindow, nullptr);
    // Even an empty list leaves one item in the combo box, the choice of using none, and its text
    // is shown at once.
    pkWindow->SetCatalystList({});
    EXPECT_EQ(pkWindow->GetCatalystCombo()->GetItemCount(), 1);
    EXPECT_EQ(pkWindow->GetCatalystCombo()->GetItemText(0).ToUtf8(), "使わない");
    EXPECT_EQ(pkWindow->GetCatalystText()->GetText().ToUtf8(), "触媒を使いません");
    // The fill function takes a handle, so the window's own handle is looked up again. It replaces
    // the empty catalyst list set above.
    FillReconstConfirm(*this, KvUI_GFCManager::GetControlHandle(pkWindow));
    EXPECT_EQ(Text(pkWindow->GetSlotLabel()), "3番"); // target slot 2, shown from 1
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 77.50%");
    ASSERT_EQ(pkWindow->GetCatalystCombo()->GetItemCount(), 3);
    struct Case
    {
        int iChoice;
        const char* pcText;
        bool bIcon;
        const char* pcWhy;
    };
    // Combo box item n stands for list entry n - 1, since item 0 means none. The order 2, 0, 1
    // makes the icon appear, vanish and appear again, so a leftover from the case before would be
    // noticed.
    const Case akCases[] = {{2, "触媒1を使います", true, "item 2: list entry 1"},
                            {0, "触媒を使いません", false, "item 0: cleared"},
                            {1, "触媒0を使います", true, "item 1: list entry 0"}};
    for (const Case& k : akCases) {
        pkWindow->GetCatalystCombo()->SelectItem(k.iChoice, true);
        Frame();
        EXPECT_EQ(pkWindow->GetCatalystText()->GetText().ToUtf8(), k.pcText) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetCatalystIcon()->GetBitmap() != nullptr, k.bIcon) << k.pcWhy;
    }
    // An index beyond the list leaves the cleared state.
    pkWindow->SelectCatalyst(5);
    EXPECT_EQ(pkWindow->GetCatalystIcon()->GetBitmap(), nullptr);
}

TEST_F(ReconstWindow, TheInventoryListStandsRightOfTheReconstructionWindow)
{
    auto* pkWindow = OpenWindow<RvUI_Window_ProductInventory>("RvUI_Window_ProductInventory", 364);
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The place is the reconstruction window's centred corner plus 376 across and 245 down,
    // computed from the screen size although that window is not open here. On a screen of 1024 by
    // 768 it is 515, 343.
    const GPoint kExpected{(iScreenWidth - 746) / 2 + 376, (iScreenHeight - 572) / 2 + 245};
    // Comparing with the same point both times shows that OnRestore sets an absolute place and
    // does not add the offset to the current one.
    for (int i = 0; i < 2; ++i) {
        // Opened a second time: the same place.
        pkWindow->OnRestore(nullptr, nullptr);
        Frame();
        EXPECT_EQ(pkWindow->GetScreenOrigin().x, kExpected.x) << i;
        EXPECT_EQ(pkWindow->GetScreenOrigin().y, kExpected.y) << i;
    }
    // These three controls are checked before any item list is set, so they are hidden by the
    // opened window itself and not as a result of the list's contents.
    EXPECT_FALSE(Find("ProductInventory/Total1")->IsVisible());
    EXPECT_FALSE(Find("ProductInventory/Total2")->IsVisible());
    EXPECT_FALSE(Find("ProductInventory/Grid")->IsVisible());
    FillProductInventory(*this, KvUI_GFCManager::GetControlHandle(pkWindow));
    EXPECT_NE(pkWindow->GetSlotIcon(0), nullptr);
}

} // namespace
} // namespace window_test
