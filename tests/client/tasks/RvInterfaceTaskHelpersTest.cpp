// The interface-task helpers: texts by code, the conversion into fixed buffers, the partner devil messages,
// the control-state event and the dialog fill routines on a real dialog window.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/KvUI_CtrlStateEvent.h"
#include "client/tasks/RvInterfaceDialogTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"

#include <cstring>

namespace window_test {
namespace {

// Adds nothing to the base; it only gives this suite its own name. The tests on plain helpers and
// messages run without StartGame, while those that need the running game call it first.
class TaskHelpers : public DialogTaskTest
{
};

TEST_F(TaskHelpers, TextsByCodeFallBackOutsideTheirRange)
{
    // Each id is a base plus the code: 10000 + 13 gives 10013, 10070 + 58 gives 10128, 10140 + 21
    // gives 10161 and 10170 + 30 gives 10200. Only the ids that the cases reach are given a text.
    ClientTexts({{10000, "妖魔"},
                 {10013, "魔王"},
                 {10014, "不明"},
                 {10070, "剣"},
                 {10128, "最後"},
                 {10129, "なし"},
                 {10140, "小"},
                 {10161, "他"},
                 {10170, "武器"},
                 {10200, "その他"},
                 {10500, "全"},
                 {10511, "未分類"}});
    StartGame();
    using Helper = void (*)(char*, size_t, int32_t);
    struct Case
    {
        Helper pfn;
        int32_t iCode;
        const char* pcText;
    };
    // The wide codes tell two rules apart. Devil kind and trade category use the low byte, so 270
    // becomes 14 and reads 10014. The expert name compares the full value, so 256 lies past 58 and
    // gets the fallback 10129.
    const std::vector<Case> kCases = {
        {&GetDevilKindText, 0, "妖魔"},
        {&GetDevilKindText, 13, "魔王"},
        {&GetDevilKindText, 270, "不明"}, // low byte 14
        {&GetDevilKindText, 256, "妖魔"}, // low byte 0
        {&GetExpertName, 0, "剣"},
        {&GetExpertName, 58, "最後"},
        {&GetExpertName, 59, "なし"},
        {&GetExpertName, 256, "なし"}, // the whole value is tested
        {&GetDevilSubKindText, 21, "他"},
        {&GetTradeCategoryText, 30, "その他"},
        {&GetTradeCategoryText, 256 + 0, "武器"},
    };
    for (const Case& kCase : kCases) {
        char acOut[64];
        kCase.pfn(acOut, sizeof(acOut), kCase.iCode);
        EXPECT_STREQ(acOut, kCase.pcText) << kCase.iCode;
    }
    char acOut[64];
    // The return value is the length in bytes, not in characters: three characters of three UTF-8
    // bytes each give 9.
    EXPECT_EQ(GetTradeSearchText(acOut, sizeof(acOut), 11), static_cast<int>(strlen("未分類")));
    EXPECT_STREQ(acOut, "未分類");
    // A buffer too small takes whole characters only.
    char acSmall[5];
    // Five bytes leave four for text. The first character takes three; the second would need bytes
    // 4 to 6, so it is dropped whole instead of being cut.
    GetDevilKindText(acSmall, sizeof(acSmall), 0);
    EXPECT_STREQ(acSmall, "妖");
    // Without the data tables the title is empty.
    GetExpertTitleName(acOut, sizeof(acOut), 3);
    // The buffer still held the search text, so an empty string here means that the helper wrote
    // the terminator itself.
    EXPECT_STREQ(acOut, "");
}

TEST_F(TaskHelpers, TheUpperGroupFlagAndTheConversion)
{
    const std::vector<std::pair<int32_t, uint8_t>> kCases = {{0, 0}, {17, 0}, {18, 1}, {24, 1}, {30, 7}, {256 + 20, 1}};
    for (const auto& [iClass, ucExpected] : kCases) {
        // The start value 7 is neither 0 nor 1, which makes an untouched flag visible: class 30
        // leaves it at 7. 256 + 20 gives 1 because the low byte, 20, is tested.
        uint8_t ucFlag = 7;
        IsExpertClassInUpperGroup(&ucFlag, iClass);
        EXPECT_EQ(ucFlag, ucExpected) << iClass;
    }
    char16_t acWide[4];
    // Four units hold three characters and the terminator. A cut text still returns true; an empty
    // one returns false but terminates the buffer all the same.
    EXPECT_TRUE(Utf8ToWide(acWide, "あいうえお"));
    EXPECT_EQ(std::u16string(acWide), u"あいう");
    EXPECT_FALSE(Utf8ToWide(acWide, ""));
    EXPECT_EQ(acWide[0], u'\0');
}

TEST_F(TaskHelpers, MessagesAndTheControlStateEventStartAtTheirDefaults)
{
    // The low half of the id comes first, then the high half. The low half has its top bit set, so
    // widening it with its sign would turn the high half into all ones.
    const RvTaskMessage197 kMove(1, static_cast<int32_t>(0x89ABCDEFu), 0x01234567, 1, 9);
    EXPECT_EQ(kMove.GetCode(), 197u);
    EXPECT_EQ(kMove.m_devilId, 0x0123456789ABCDEFull);
    EXPECT_EQ(kMove.m_place, 1);
    EXPECT_EQ(kMove.m_slot, 9);
    EXPECT_EQ(kMove.GetParam1(), 0);
    const RvTaskMessage198 kRelease(5, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(kRelease.m_devilId, 0x8000000000000005ull);

    KvUI_CtrlStateData* pkData = new KvUI_CtrlStateData();
    EXPECT_EQ(pkData->m_uiFlags, 0u);
    // The flag says that the event carries an enabled state, not that the control is enabled, so
    // it is set for false too.
    pkData->SetEnabled(false);
    EXPECT_EQ(pkData->m_uiFlags, KvUI_ControlEventData::FLAG_ENABLED);
    KvUI_CtrlStateEvent kEvent(pkData);
    EXPECT_EQ(kEvent.m_iType, 16);
    EXPECT_EQ(kEvent.m_kGCD.m_iWindowHandle, 0);
    EXPECT_EQ(kEvent.m_kGCD.m_iReserved1, -1);
    EXPECT_EQ(kEvent.m_kGCD.m_iSubId, 0);
    EXPECT_EQ(kEvent.m_kGCD.m_iMainIndex, -1);
    EXPECT_EQ(kEvent.m_kGCD.m_iPartIndex, -1);
}

TEST_F(TaskHelpers, TheDialogFillRoutinesOnWindow451)
{
    StartGame();
    const uint32_t uiFlags = 1;
    const int32_t iHandle = Open(RV_WINDOW_YES_NO, &uiFlags);
    RvUI_Window_YesNo* pkWindow = KvUI_Cast<RvUI_Window_YesNo>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkWindow, nullptr);
    // Start 3, length 2: characters 3 and 4 in red, the others as they were.
    SetDialogFormattedText(iHandle, 0, u"あいうえおか", 3, 2);
    ASSERT_EQ(TextOf("YesNo/MessageA"), "あいうえおか");
    // The text's colours: characters 3 and 4 red, the others not.
    for (const auto& [sLength, kRed] :
         std::vector<std::pair<int16_t, std::vector<bool>>>{{2, {false, false, false, true, true, false}},
                                                            {0, {false, false, false, false, false, false}},
                                                            {-1, {false, false, false, false, false, false}}}) {
        // The caller holds a reference to the new text and gives it back with Release below.
        GFormattedString* pkText = CreateDialogText(u"あいうえおか", 3, sLength);
        ASSERT_NE(pkText, nullptr);
        for (int32_t i = 0; i < 6; ++i) {
            GColor uiColor = 0;
            // A character without a colour of its own counts as not red.
            const bool bRed = pkText->GetTextColorAt(i, uiColor) && uiColor == 0xFFFF0000u;
            EXPECT_EQ(bRed, kRed[i]) << sLength << " at " << i;
        }
        pkText->Release();
    }
    // A length of 0 colours nothing; a null text changes nothing.
    SetDialogFormattedText(iHandle, 0, u"そのまま", 0, 0);
    SetDialogFormattedText(iHandle, 0, nullptr, 0, 5);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "そのまま");
    // Icon rows: resized to a count, a row of image 0 shows the empty-slot colour.
    EXPECT_EQ(ResizeIconTable(iHandle, 0, 3), 0);
    EXPECT_EQ(pkWindow->GetItemTable(0)->GetItemCount(0), 3);
    EXPECT_EQ(ResizeIconTable(iHandle, 0, 1), 3);
    EXPECT_EQ(pkWindow->GetItemTable(0)->GetItemCount(0), 1);
    EXPECT_EQ(ResizeIconTable(iHandle, 9, 1), -1);
    SetDialogCellIcon(iHandle, 0, 0, 0, 4);
    KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkWindow->GetItemTable(0)->GetCellByIndex(0));
    ASSERT_NE(pkIcon, nullptr);
    EXPECT_EQ(pkIcon->GetBaseColor(), RvInterfaceDialogTask::EMPTY_SLOT_COLOR);
    // A handle without a window is refused as owner.
    EXPECT_FALSE(OpenWindowOverOwner(987654, 0));
    EXPECT_TRUE(OpenWindowOverOwner(iHandle, 0));
}

} // namespace
} // namespace window_test
