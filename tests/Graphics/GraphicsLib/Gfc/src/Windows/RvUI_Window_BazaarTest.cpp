// The bazaar windows on their own: the price keypad of windows 309/310 (digits, "00", backspace, clear, the seven
// digit cut, the collect cap), the range and remaining-time texts, slots dark and empty; the terms of window 311,
// the buttons and comment of window 312, and the clerk band's modes (window 313).

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarSelect.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace window_test {
namespace {

std::string BazaarUtf8(const std::u16string& kText)
{
    return GString(kText.c_str()).ToUtf8();
}

// Draws the key sheet with a readable label on each key. The ten digits fill the top row, 10 * 39
// = 390 pixels, and the other keys start halfway down at y = 92.
void WriteBazaarKeys(WindowTest& kTest)
{
    static const char16_t* const apcDigits[10] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
    std::vector<SampleCell> kCells;
    for (int d = 0; d < 10; ++d)
        kCells.push_back({39 * d, 0, 39, 23, apcDigits[d], 0xFF2E5A6Eu, 0xFF8FB8C8u, 0xFFFFFFFFu});
    // These four cells follow the order of keys 10 to 13 as KeypadEntry presses them: "00", the
    // key without a function (blank and grey), backspace and clear.
    kCells.push_back({0, 92, 78, 23, u"00", 0xFF2E5A6Eu, 0xFF8FB8C8u, 0xFFFFFFFFu});
    kCells.push_back({78, 92, 59, 23, u"", 0xFF3A3A3Au, 0xFF8FB8C8u, 0xFFFFFFFFu});
    kCells.push_back({137, 92, 59, 23, u"BS", 0xFF2E5A6Eu, 0xFF8FB8C8u, 0xFFFFFFFFu});
    kCells.push_back({196, 92, 59, 23, u"CLR", 0xFF2E5A6Eu, 0xFF8FB8C8u, 0xFFFFFFFFu});
    WriteSampleImage(kTest, 62106, 390, 184, kCells, 10.0f);
}

// The four windows' preparations all call this, so an id or size changed here affects each of
// their samples and tests.
void PrepareBazaarImages(WindowTest& kTest)
{
    kTest.Image(62030, 37, 37, 0xFF20303Cu);
    kTest.Image(62031, 370, 19, 0xFF203048u);
    kTest.Image(62150, 64, 64, 0xFF406A80u);
    kTest.Image(62408, 292, 40, 0xFF30485Cu);
    kTest.Image(62176, 32, 32, 0xFF80A0C0u);
    kTest.Image(62177, 32, 32, 0xFF80A0C0u);
    // Ids 60001 to 60004 get distinct colours, from 0x406080 for the first to 0xA09080 for the
    // fourth. SampleSlots() picks from exactly these four, so its modulus and this count belong
    // together.
    for (int i = 0; i < 4; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

void PrepareBazaar(WindowTest& kTest)
{
    // RangeAndRemainingTexts expects 22103 to 22107 word for word, and the title check of window
    // 310 expects 22101.
    kTest.GfcTexts({{22100, "露店"},
                    {22101, "露店の様子"},
                    {22102, "手数料"},
                    {22103, "残り %d時間%d分"},
                    {22104, "残り %d時間"},
                    {22105, "残り %d分"},
                    {22106, "参考価格"},
                    {22107, "受取可能"},
                    {22000, "決定"},
                    {22001, "取消"},
                    {22002, "受け取る"},
                    {22003, "閉じる"}});
    WriteBazaarKeys(kTest);
    WriteBitmapFontSample(kTest, 0);
    WriteBitmapFontSample(kTest, 4);
    PrepareBazaarImages(kTest);
}

// Returns iCount slots owned by the caller. The first iUsable are enabled, and every third of
// those holds an item. With 15 and 12, slots 0, 3, 6 and 9 are filled with icons 60001, 60004,
// 60003 and 60002; slot 12 is a multiple of three too but stays empty because it is not usable.
std::unique_ptr<BazaarSlotView[]> SampleSlots(int iCount, int iUsable, const char* pcMark)
{
    std::unique_ptr<BazaarSlotView[]> spSlots(new BazaarSlotView[iCount]);
    for (int i = 0; i < iCount; ++i) {
        spSlots[i].enabled = i < iUsable ? 1 : 0;
        if (i % 3 == 0 && i < iUsable) {
            spSlots[i].iconId = 60001 + i % 4;
            spSlots[i].count = i + 1;
            spSlots[i].mark = i == 0 ? 1 : 0;
            // The size argument cuts a long mark to the slot's text buffer instead of writing past
            // it. The colour tag lets the sample show marked-up text.
            std::snprintf(spSlots[i].text, sizeof(spSlots[i].text), "<color=LightGray>%s</color> %d", pcMark, i);
        }
    }
    return spSlots;
}

void FillBazaar(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The array is a temporary, freed at the end of this statement, so its pointer is good only
    // during the call.
    pkWindow->SetSlots(SampleSlots(15, 12, "品物").get());
    pkWindow->SetRemainingTime(135);
    // A minimum of -1 gives the reference value, "8,000" alone, where a minimum of 0 would give a
    // range.
    pkWindow->SetPriceRange(-1, 8000);
    pkWindow->SetPrice(12500);
    pkWindow->SetOnSaleMark(1);
    // Slot 3 is one of the filled ones, so the picture shows the selection on an item.
    pkWindow->SelectSlot(3);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Bazaar, &PrepareBazaar, &FillBazaar);

void PrepareConfirm(WindowTest& kTest)
{
    // 23000 takes a string, not a number, because the fee arrives already grouped: 12345 becomes
    // "12,345 マッカで開く". 23101 to 23103 cover minutes with seconds, whole minutes and seconds alone.
    kTest.GfcTexts({{23100, "露店を開きますか？"},
                    {23101, "営業時間 %d分%d秒"},
                    {23102, "営業時間 %d分"},
                    {23103, "営業時間 %d秒"},
                    {23000, "%s マッカで開く"},
                    {23001, "やめる"}});
    PrepareBazaarImages(kTest);
}

void FillConfirm(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_BazaarConfirm>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetTerms(7200, 12345);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BazaarConfirm, &PrepareConfirm, &FillConfirm);

void PrepareInventory(WindowTest& kTest)
{
    kTest.GfcTexts({{24100, "所持品"},
                    {24101, "ひとこと"},
                    {24000, "完了"},
                    {24001, "出品"},
                    {24002, "店員"},
                    {24003, "店じまい"}});
    WriteBitmapFontSample(kTest, 0);
    PrepareBazaarImages(kTest);
}

void FillInventory(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_BazaarInventory>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<BazaarSlotView[]> spSlots = SampleSlots(50, 50, "所持品");
    // SampleSlots() put an item in slot 6, so disabling it shows a dark entry among usable ones.
    // This has to come before SetSlots().
    spSlots[6].enabled = 0;
    pkWindow->SetSlots(spSlots.get());
    pkWindow->SetComment("いらっしゃいませ！");
    pkWindow->SetButtons(RvUI_Window_BazaarInventory::DISABLE_PLACE);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BazaarInventory, &PrepareInventory, &FillInventory);

void PrepareSelect(WindowTest& kTest)
{
    kTest.GfcTexts({{25000, "決定"}, {25001, "前へ"}, {25002, "次へ"}});
    PrepareBazaarImages(kTest);
}

void FillSelect(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_BazaarSelect>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<BazaarClerkName> spName(new BazaarClerkName());
    std::snprintf(spName->first, sizeof(spName->first), "%s", "ピクシー");
    std::snprintf(spName->second, sizeof(spName->second), "%s", "（店員）");
    pkWindow->SetClerkName(*spName);
    pkWindow->SetMode(0);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BazaarSelect, &PrepareSelect, &FillSelect);

class BazaarWindows : public WindowTest
{
protected:
    // Window cannot be deduced from the arguments, so callers name it, and pcClass must name the
    // same class for the registration. Preparation and registration happen only before the start:
    // a second call in one test may open another id of the same class, but a different class would
    // get neither its texts nor its registration. The result can be null, so each test asserts it.
    template <class Window> Window* OpenAs(const char* pcClass, int32_t iWindowId, void (*pfnPrepare)(WindowTest&))
    {
        if (!Started()) {
            pfnPrepare(*this);
            RegisterListedWindow(pcClass);
        }
        auto* pkWindow = KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    RvUI_Window_Bazaar* OpenBazaar(int32_t iWindowId = RvUI_Window_Bazaar::WINDOW_ID)
    {
        return OpenAs<RvUI_Window_Bazaar>("RvUI_Window_Bazaar", iWindowId, &PrepareBazaar);
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed
    // click the remaining keys are skipped, but the calling test goes on.
    void Keys(const std::string& kWindow, const std::vector<int>& kKeys)
    {
        for (int k : kKeys) {
            ASSERT_TRUE(Click(kWindow + "/Key" + std::to_string(k)));
            Settle();
        }
    }
};

TEST_F(BazaarWindows, KeypadEntry)
{
    RvUI_Window_Bazaar* pkWindow = OpenBazaar();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        // Keys 0 to 9 are the digits, 10 is "00", 11 has no function, 12 is backspace and 13 is
        // clear.
        std::vector<int> kKeys;
        int32_t iCollectMaximum; // -1: normal mode
        const char* pcEntry;
        const char* pcShown;
        // Fractions are dropped: 15 % of 1234567 is 185185.05 and shows as 185,185, while 15 % of
        // 5 is 0.75 and shows as 0.
        const char* pcFee; // 15 % of the value, thousands separated
    } akCases[] = {
        {{1, 2, 3, 10}, -1, "12300", "12,300", "1,845"},                   // digits then "00"
        {{1, 2, 3, 4, 5, 6, 7, 8}, -1, "1234567", "1,234,567", "185,185"}, // an eighth digit is cut
        {{0, 10}, -1, "0", "0", "0"},                                      // a lone 0 stays with 0 and 00
        {{0, 5}, -1, "5", "5", "0"},                                       // 0 then 5 replaces it
        {{7, 12}, -1, "0", "0", "0"},                                      // backspace on one digit
        {{4, 2, 12}, -1, "4", "4", "0"},                                   // backspace drops the last digit
        {{9, 9, 13}, -1, "0", "0", "0"},                                   // clear
        {{5, 0, 0, 0}, 1200, "1200", "1,200", "180"},                      // collect mode caps at the range's maximum
        {{11, 3}, -1, "3", "3", "0"},                                      // the key without a function does nothing
    };
    for (const Case& k : akCases) {
        // The cases share one window, so each must start again from an entry of 0.
        pkWindow->SetPrice(0);
        pkWindow->SetCollectMode(k.iCollectMaximum >= 0 ? 1 : 0);
        // Normal cases pass -1 and -1, which means no range. The collect case passes 0 and 1200:
        // its keys would build 5, 50, 500 and 5000, and the entry ends at 1200.
        pkWindow->SetPriceRange(k.iCollectMaximum >= 0 ? 0 : -1, k.iCollectMaximum);
        pkWindow->SetKeypadEnabled(1);
        Keys("Bazaar", k.kKeys);
        EXPECT_EQ(pkWindow->GetEntryText(), k.pcEntry) << k.pcEntry;
        EXPECT_EQ(BazaarUtf8(pkWindow->GetPriceLabel()->GetText()), k.pcShown);
        EXPECT_EQ(BazaarUtf8(pkWindow->GetFeeLabel()->GetText()), k.pcFee);
    }
    // The 3 is left by the last case of the table, and the disabled keypad check below starts from
    // it too, so a case added at the end changes both.
    EXPECT_EQ(pkWindow->GetPrice(), 3);
    // A disabled keypad takes no digits; key 11 is disabled whatever the flag says.
    pkWindow->SetKeypadEnabled(0);
    // The click itself must still succeed; had the keypad taken the digit, the entry would read
    // "34".
    Keys("Bazaar", {4});
    EXPECT_EQ(pkWindow->GetEntryText(), "3");
    pkWindow->SetKeypadEnabled(1);
    EXPECT_FALSE(pkWindow->GetKey(11)->IsEnabledButton());
    EXPECT_TRUE(pkWindow->GetKey(10)->IsEnabledButton());
    pkWindow->SetFeeRate(10);
    pkWindow->SetPrice(12345);
    // 10 % of 12345 is 1234.5, and the half is dropped.
    EXPECT_EQ(pkWindow->GetFee(), 1234);
    EXPECT_EQ(BazaarUtf8(pkWindow->GetFeeLabel()->GetText()), "1,234");
}

TEST_F(BazaarWindows, RangeAndRemainingTexts)
{
    RvUI_Window_Bazaar* pkWindow = OpenBazaar();
    ASSERT_NE(pkWindow, nullptr);
    struct Range
    {
        int32_t iMin, iMax;
        bool bCaption;
        const char* pcCaption;
        const char* pcLabel;
    } akRanges[] = {
        {-1, 8000, true, "参考価格", "8,000"},               // a reference value
        {0, 8000, true, "受取可能", "0 \xEF\xBD\x9E 8,000"}, // a range
        {-1, -1, false, "", ""},                             // nothing
    };
    for (const Range& k : akRanges) {
        // The empty range comes last, after two that filled the caption and the label, so it also
        // proves that the old text goes away.
        pkWindow->SetPriceRange(k.iMin, k.iMax);
        EXPECT_EQ(pkWindow->GetRangeCaption()->IsVisible(), k.bCaption);
        // The caption's text matters only while it is visible; the hidden case leaves it open.
        if (k.bCaption) {
            EXPECT_EQ(pkWindow->GetRangeCaption()->GetText().ToUtf8(), k.pcCaption);
        }
        EXPECT_EQ(BazaarUtf8(pkWindow->GetRangeLabel()->GetText()), k.pcLabel);
    }
    struct Time
    {
        int32_t iMinutes;
        const char* pcText;
    } akTimes[] = {
        {135, "残り 2時間15分"}, // hours and minutes
        {120, "残り 2時間"},     // whole hours
        {1, "残り 1分"},         // minutes only
        {0, ""},                 // nothing when both are 0
    };
    for (const Time& k : akTimes) {
        // 135 minutes split into 2 * 60 + 15 and use both parts; a part that is 0 is left out. The
        // 0 case follows one with text, so the label must really be emptied.
        pkWindow->SetRemainingTime(k.iMinutes);
        EXPECT_EQ(pkWindow->GetRemainingLabel()->GetText().ToUtf8(), k.pcText) << k.iMinutes;
    }
}

TEST_F(BazaarWindows, SlotsDarkEmptyAndSelected)
{
    RvUI_Window_Bazaar* pkWindow = OpenBazaar();
    ASSERT_NE(pkWindow, nullptr);
    // Only the fields that matter are set. Slot 0 never sets enabled yet is expected to take
    // clicks, so the test relies on BazaarSlotView starting out enabled and without an icon.
    std::unique_ptr<BazaarSlotView[]> spSlots(new BazaarSlotView[15]);
    spSlots[0].iconId = 60001;
    spSlots[0].count = 3;
    spSlots[0].mark = 1;
    spSlots[1].enabled = 1;    // empty within the stall's slots
    spSlots[14].enabled = 0;   // empty beyond them
    spSlots[2].iconId = 60002; // an entry waiting (dark)
    spSlots[2].enabled = 0;
    pkWindow->SetSlots(spSlots.get());
    // A dark slot is selected on purpose: it must show the selection although it takes neither
    // click nor drag.
    pkWindow->SelectSlot(2);
    struct Case
    {
        int iSlot;
        int32_t iOverlay;
        uint8_t ucClick, ucDrag, ucSelected;
        const char* pcCaption;
    } akCases[] = {
        {0, 0, 1, 1, 0, "B"}, // an entry on sale
        {1, 0, 1, 0, 0, ""},  // empty and usable: clicks and drops, no drag
        {14, 1, 0, 0, 0, ""}, // empty beyond the slot count: dark and inert
        {2, 1, 0, 0, 1, ""},  // dark entry, selected
    };
    for (const Case& k : akCases) {
        const KvUI_IconEventData* pkRecord = pkWindow->GetSlotRecord(k.iSlot);
        ASSERT_NE(pkRecord, nullptr);
        EXPECT_EQ(pkRecord->m_iOverlayType, k.iOverlay) << k.iSlot;
        EXPECT_EQ(pkRecord->m_ucClick, k.ucClick) << k.iSlot;
        EXPECT_EQ(pkRecord->m_ucDrag, k.ucDrag) << k.iSlot;
        EXPECT_EQ(pkRecord->m_ucSelected, k.ucSelected) << k.iSlot;
        const KvUI_BitmapFontCtrl* pkCaption = pkWindow->GetSlot(k.iSlot)->GetCaption();
        // A slot without a caption control counts as one with empty text, so either form passes
        // for the unmarked slots.
        EXPECT_EQ(pkCaption ? BazaarUtf8(pkCaption->GetText()) : std::string(), k.pcCaption) << k.iSlot;
    }
    EXPECT_EQ(pkWindow->GetSlot(1)->GetBaseColor(), RvUI_Window_Bazaar::EMPTY_SLOT_COLOR);
    // The post's view (window 310) has its own title and the collect buttons; it shows no fee.
    RvUI_Window_Bazaar* pkPost = OpenBazaar(RvUI_Window_Bazaar::POST_WINDOW_ID);
    ASSERT_NE(pkPost, nullptr);
    EXPECT_EQ(pkPost->GetMode(), 1);
    // The fee label is null in this mode, so code that handles both windows must check it before
    // use.
    EXPECT_EQ(pkPost->GetFeeLabel(), nullptr);
    EXPECT_EQ(TextOf("BazaarPost/Title"), "露店の様子");
    pkPost->SetActionEnabled(0);
    // The flag governs the first button alone; the second stays usable.
    EXPECT_FALSE(pkPost->GetActionButton(0)->IsEnabled());
    EXPECT_TRUE(pkPost->GetActionButton(1)->IsEnabled());
}

TEST_F(BazaarWindows, ConfirmTerms)
{
    auto* pkWindow = OpenAs<RvUI_Window_BazaarConfirm>("RvUI_Window_BazaarConfirm", 311, &PrepareConfirm);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        // 90 seconds split into 1 * 60 + 30. 7200 stay 120 minutes, as the terms never change over
        // to hours.
        int32_t iSeconds, iFee;
        const char* pcTerms;
        const char* pcButton;
    } akCases[] = {
        {90, 12345, "営業時間 1分30秒", "12,345 マッカで開く"}, // minutes and seconds, fee with a separator
        {7200, 0, "営業時間 120分", "0 マッカで開く"},          // whole minutes
        {45, 999, "営業時間 45秒", "999 マッカで開く"},         // seconds only
    };
    for (const Case& k : akCases) {
        pkWindow->SetTerms(k.iSeconds, k.iFee);
        EXPECT_EQ(pkWindow->GetTermsLabel()->GetText().ToUtf8(), k.pcTerms);
        ASSERT_NE(pkWindow->GetButton(0)->GetCaption(), nullptr);
        EXPECT_EQ(pkWindow->GetButton(0)->GetCaption()->GetText().ToUtf8(), k.pcButton);
    }
}

TEST_F(BazaarWindows, InventoryButtonsAndComment)
{
    auto* pkWindow = OpenAs<RvUI_Window_BazaarInventory>("RvUI_Window_BazaarInventory", 312, &PrepareInventory);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        // Bit 2 disables finish, 4 close, 8 the clerk and 16 place. The bits do not follow the
        // button order of abEnabled, where place is second and close last.
        int32_t iFlags;
        bool abEnabled[4]; // finish, place, clerk, close
    } akCases[] = {
        {16, {true, false, true, true}},     // only place
        {2 | 4, {false, true, true, false}}, // finish and close
        {8, {true, true, false, true}},      // the clerk
        {1, {true, true, true, true}},       // bit 1 disables nothing
    };
    for (const Case& k : akCases) {
        // Each call replaces the flags before it: place, disabled by 16 in the first case, must be
        // enabled again in the second.
        pkWindow->SetButtons(k.iFlags);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pkWindow->GetButton(i)->IsEnabled(), k.abEnabled[i]) << k.iFlags << " " << i;
    }
    pkWindow->SetComment("いらっしゃい");
    EXPECT_STREQ(pkWindow->GetComment(), "いらっしゃい");
    // A comment longer than the 384-byte buffer is cut at a whole character.
    std::string kLong;
    // Each of these characters takes 3 bytes in UTF-8, so the text is 600 bytes long.
    for (int i = 0; i < 200; ++i)
        kLong += "あ";
    pkWindow->SetComment(kLong.c_str());
    // With one byte for the terminator 383 remain; 127 whole characters take 381, and the last 2
    // bytes cannot hold another.
    EXPECT_EQ(std::strlen(pkWindow->GetComment()), 381u);
}

TEST_F(BazaarWindows, SelectModes)
{
    auto* pkWindow = OpenAs<RvUI_Window_BazaarSelect>("RvUI_Window_BazaarSelect", 313, &PrepareSelect);
    ASSERT_NE(pkWindow, nullptr);
    std::unique_ptr<BazaarClerkName> spName(new BazaarClerkName());
    std::snprintf(spName->first, sizeof(spName->first), "%s", "ピクシー");
    std::snprintf(spName->second, sizeof(spName->second), "%s", "店員");
    pkWindow->SetClerkName(*spName);
    // The two parts are joined with a single space.
    EXPECT_EQ(pkWindow->GetNameLabel()->GetText().ToUtf8(), "ピクシー 店員");
    pkWindow->SetMode(1);
    EXPECT_FALSE(pkWindow->GetButtonGroup()->IsVisible());
    EXPECT_EQ(pkWindow->GetFlagWord1() & 0x7000u, 0x3000u);
    // Going back to mode 0 must show the group again and clear the bits mode 1 had set. The click
    // below needs it too, since the decide button lies in that group.
    pkWindow->SetMode(0);
    EXPECT_TRUE(pkWindow->GetButtonGroup()->IsVisible());
    EXPECT_EQ(pkWindow->GetFlagWord1() & 0x7000u, 0u);
    // The decide button reports window result 0 to the task.
    TakeEvents();
    ASSERT_TRUE(Click("BazaarSelect/Buttons/Decide"));
    Settle();
    bool bSeen = false;
    // The click may record other events as well, so one match anywhere among them is enough.
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.kGCD.m_iMainIndex == 0 && kEvent.kGCD.m_iSubId == 0)
            bSeen = true;
    EXPECT_TRUE(bSeen);
}

} // namespace
} // namespace window_test
