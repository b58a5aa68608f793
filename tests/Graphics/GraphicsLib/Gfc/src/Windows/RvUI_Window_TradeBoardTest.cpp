// The trade board's search window (302) and detail window (307) on their own: the combos of the category list, the
// result rows with their marks and pips, the button and radio masks, the pressed search button; the detail's board
// kinds, its condition line and its buttons.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeSearch.h"

#include <array>
#include <memory>
#include <string>

namespace window_test {
namespace {

// Feeds the trade board's search and detail windows with made-up categories, rows and offers, and
// checks what their controls then show. The sample builders return plain data that both the screen
// samples and the tests pass to the windows' setters. Each test opens its window through the
// fixture, which first loads the texts and pictures used by the captions. Most checks run as
// tables of cases against one open window, so they also show that a new value replaces the traces
// of the one before.
void PrepareTradeTexts(WindowTest& kTest)
{
    kTest.GfcTexts({{97000, "出品"},
                    {97001, "自分の出品"},
                    {97002, "前へ"},
                    {97003, "次へ"},
                    {97004, "閉じる"},
                    {97010, "売る"},
                    {97011, "買う"},
                    {97100, "トレードボード"},
                    {102000, "メッセージ"},
                    {102001, "取り下げ"},
                    {102100, "出品の詳細"},
                    {102102, "売ります"},
                    {102105, "コメント"},
                    {102106, "買います"},
                    {98104, "価格"},
                    {98110, "耐久 %s"},
                    {102109, "スロット %d"},
                    {102110, "条件：%s"},
                    {102111, "登録：%s"},
                    {102112, "連絡先：%s"},
                    {98112, "付与1 %s"},
                    {98113, "付与2 %s"},
                    {98114, "スロット%d %s"}});
    kTest.Image(62065, 24, 24, 0xFF1A2A40u);
    kTest.Image(62066, 24, 24, 0xFF1A2A40u);
    kTest.Image(62024, 416, 53, 0xFF203048u);
    kTest.Image(62031, 416, 19, 0xFF203048u);
    kTest.Image(62409, 220, 20, 0xFF304860u);
    kTest.Image(62270, 44, 40, 0xFF60A0D0u);
    kTest.Image(62269, 20, 20, 0xFFC0C0C0u);
    kTest.Image(62275, 12, 12, 0xFFE06040u);
    kTest.Image(62276, 12, 12, 0xFF40A0E0u);
    kTest.Image(62030, 37, 35, 0xFF20303Cu);
    kTest.Image(62032, 97, 18, 0xFF102030u);
    kTest.Image(62035, 9, 9, 0xFFE0C040u);
}

// Every category begins with the entry for any item, so item index 0 always means no restriction.
// The tests rely on the resulting item counts of 1, 3 and 2.
std::vector<TradeCategoryEntry> TradeSampleCategories()
{
    std::vector<TradeCategoryEntry> kList(3);
    TradeText(kList[0].m_name, "指定なし");
    kList[0].m_items.emplace_back("指定なし");
    TradeText(kList[1].m_name, "武器");
    for (const char* pcName : {"指定なし", "鉄の剣", "銀の槍"})
        kList[1].m_items.emplace_back(pcName);
    TradeText(kList[2].m_name, "薬");
    for (const char* pcName : {"指定なし", "傷薬"})
        kList[2].m_items.emplace_back(pcName);
    return kList;
}

// Builds one result row from a packed mask: bits 0 and 1 are the two enchantment marks, bits 2 to
// 6 the five slots. For example 0x0D is binary 1101: the first mark is set, the second clear, and
// slots 0 and 1 are filled.
TradeSearchResultRow TradeSampleRow(const char* pcPoster, const char* pcItem, uint8_t ucMarks, uint8_t ucMask,
                               int32_t iSlots)
{
    TradeSearchResultRow kRow;
    TradeText(kRow.m_posterName, pcPoster);
    TradeText(kRow.m_categoryName, "武器");
    TradeText(kRow.m_itemName, pcItem);
    kRow.m_marksFlag = ucMarks;
    // Without the marks flag the two low bits of the mask are ignored and the mark fields stay as
    // the row was created.
    if (ucMarks)
        for (int i = 0; i < 2; ++i)
            kRow.m_markFlags[i] = (ucMask >> i) & 1;
    kRow.m_slotCount = iSlots;
    // All five slot flags are written whatever the slot count is, so a mask may also set bits for
    // slots beyond the count.
    for (int j = 0; j < 5; ++j)
        kRow.m_slotFlags[j] = (ucMask >> (2 + j)) & 1;
    return kRow;
}

// Handed to every SetResultList call here; no check depends on the directions.
const uint8_t TRADE_SORT_DIRECTIONS[3] = {1, 1, 1};

void FillTradeSearch(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_TradeSearch>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The list goes in before the selection because the selection is a pair of indices into it:
    // category 1, item 1 is 鉄の剣.
    pkWindow->SetCategoryList(TradeSampleCategories());
    pkWindow->SetCategorySelection(1, 1);
    // The three rows differ on purpose of show: the first has one mark and two of three pips
    // filled, the second only the other mark and no slots, the third no marks, five empty pips and
    // a long poster name.
    pkWindow->SetResultList({TradeSampleRow("アオイ", "鉄の剣", 1, 0x0D, 3), TradeSampleRow("Kai", "銀の槍", 1, 0x02, 0),
                             TradeSampleRow("ながいなまえのひ", "鉄の剣", 0, 0, 5)},
                            0, TRADE_SORT_DIRECTIONS);
    // 0x0A joins the bits 0x02 and 0x08, which disable buttons 1 and 2.
    pkWindow->SetButtonDisableFlags(0x0A);
}

// Builds an offer with every text filled in; only the board kind comes from the caller. A test
// that needs a gap, such as an empty durability text, overwrites that field afterwards.
TradeDetailView TradeSampleDetail(int32_t iBoardKind)
{
    TradeDetailView kView;
    TradeText(kView.m_posterName, "Kai");
    kView.m_boardKind = iBoardKind;
    kView.m_iconId = 61010;
    TradeText(kView.m_categoryName, "武器");
    TradeText(kView.m_itemName, "鉄の剣");
    // Seven digits, so that the price shows both thousands separators: 1,234,567.
    kView.m_price = 1234567;
    TradeText(kView.m_durabilityText, "30/40");
    kView.m_slotCount = 2;
    TradeText(kView.m_choiceText, "即決");
    TradeText(kView.m_postedTime, "20日 12:05");
    TradeText(kView.m_contactCharacter, "Kai");
    TradeText(kView.m_comment, "よろしくお願いします。");
    return kView;
}

void FillTradeDetail(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_TradeDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Only the first of the two enchantments is given, and the second slot has a name but no
    // effect text, so the sample holds filled and partly filled lines together.
    auto spLines = std::make_unique<TradeItemLines>();
    TradeText(spLines->m_enchantNames[0], "力の石");
    TradeText(spLines->m_enchantTexts[0], "攻撃+5");
    spLines->m_slotCount = 2;
    TradeText(spLines->m_slotNames[0], "鋭さ");
    TradeText(spLines->m_slotTexts[0], "会心+2");
    TradeText(spLines->m_slotNames[1], "空き");
    pkWindow->SetItemLines(*spLines);
    pkWindow->SetDetail(TradeSampleDetail(TRADE_BOARD_SELL));
    // Bit 0x2 disables the middle button and leaves the other two usable.
    pkWindow->SetButtonDisableFlags(2);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_TradeSearch, &PrepareTradeTexts, &FillTradeSearch);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TradeDetail, &PrepareTradeTexts, &FillTradeDetail);

class TradeBoardWindow : public WindowTest
{
protected:
    // The class name and the window id must both belong to W, since the opened window is cast to
    // it; the tests stop at once if the result is null. One frame runs before the return, so the
    // callers start with a window that has been through an update.
    template <class W> W* OpenWindow(const char* pcClass, int32_t iWindowId)
    {
        PrepareTradeTexts(*this);
        RegisterListedWindow(pcClass);
        W* pkWindow = KvUI_Cast<W>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // A null control counts as disabled and does not crash the test.
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }
    // Gives a control's position relative to the window, so that expected coordinates hold
    // wherever the window opens. A control at screen y 217 in a window at y 100 is at 117.
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    // Reads the tint back from the control's property table, where 0 means that the property was
    // not set. The const_cast is there because Properties is called on a non-const control; the
    // lookup changes nothing.
    static uint32_t Tint(const GImageCtrl* pkImage)
    {
        const GPropertyValue* pkValue =
            const_cast<GImageCtrl*>(pkImage)->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
};

TEST_F(TradeBoardWindow, TheCategoryCombosFollowTheListAndTheSelection)
{
    RvUI_Window_TradeSearch* pkWindow = OpenWindow<RvUI_Window_TradeSearch>("RvUI_Window_TradeSearch", 302);
    ASSERT_NE(pkWindow, nullptr);
    // An empty list leaves both combos empty.
    pkWindow->SetCategoryList({});
    EXPECT_EQ(pkWindow->GetCombo(0)->GetItemCount(), 0);
    EXPECT_EQ(pkWindow->GetCombo(1)->GetItemCount(), 0);

    pkWindow->SetCategoryList(TradeSampleCategories());
    EXPECT_EQ(pkWindow->GetCombo(0)->GetItemCount(), 3);
    // With no selection made since the list was set, the item combo follows category 0.
    EXPECT_EQ(pkWindow->GetCombo(1)->GetItemCount(), 1) << "category 0 lists only its any entry";
    // Choosing category 1 has to refill the item combo with its three entries before item 2 can be
    // selected.
    pkWindow->SetCategorySelection(1, 2);
    EXPECT_EQ(pkWindow->GetCombo(1)->GetItemText(2).ToUtf8(), "銀の槍");
    EXPECT_EQ(pkWindow->GetCombo(1)->GetSelection(), 2);

    // A player's category choice resets the item to any; an item choice changes nothing else.
    GMessage kSelect;
    // Sends the selection message straight to the window in place of a pick from the drop-down.
    // The first parameter is the chosen index, the second tells which combo it came from: 0 for
    // the category, 1 for the item.
    kSelect.id = KVUI_MID_COMBOBOX_SELECT;
    kSelect.param[0] = 2;
    kSelect.param[1] = 0;
    pkWindow->SendMessage(kSelect);
    EXPECT_EQ(pkWindow->GetCategoryIndex(), 2);
    EXPECT_EQ(pkWindow->GetSubcategoryIndex(), 0);
    // The item combo was refilled as well: category 2 has two entries, where category 1 had three.
    EXPECT_EQ(pkWindow->GetCombo(1)->GetItemCount(), 2);
    kSelect.param[0] = 1;
    kSelect.param[1] = 1;
    pkWindow->SendMessage(kSelect);
    EXPECT_EQ(pkWindow->GetCategoryIndex(), 2);
    EXPECT_EQ(pkWindow->GetSubcategoryIndex(), 1);
    // The conditions carry indices into the category list and not names, so they have meaning only
    // together with the list that was set. The board kind is sell until a radio is clicked.
    TradeSearchCondition kCondition;
    pkWindow->GetSearchConditions(kCondition);
    EXPECT_EQ(kCondition.m_boardKind, TRADE_BOARD_SELL);
    EXPECT_EQ(kCondition.m_categoryIndex, 2);
    EXPECT_EQ(kCondition.m_subcategoryIndex, 1);

    // The buy radio switches the kind the conditions report.
    ASSERT_TRUE(Click(pkWindow->GetRadio(1)));
    Settle();
    pkWindow->GetSearchConditions(kCondition);
    EXPECT_EQ(kCondition.m_boardKind, TRADE_BOARD_BUY);
}

TEST_F(TradeBoardWindow, ResultRowsShowTenAtMostWithTheirMarksAndPips)
{
    RvUI_Window_TradeSearch* pkWindow = OpenWindow<RvUI_Window_TradeSearch>("RvUI_Window_TradeSearch", 302);
    ASSERT_NE(pkWindow, nullptr);
    std::vector<TradeSearchResultRow> kRows;
    // One result more than the window has rows; the surplus one must do no harm.
    for (int i = 0; i < 11; ++i)
        kRows.push_back(TradeSampleRow("Kai", "鉄の剣", 0, 0, 0));
    // The mask is 0x15: the first mark, slot 0 and slot 2. Slot 1 lies between two filled ones, so
    // a shifted bit would show.
    kRows[0] = TradeSampleRow("アオイ", "鉄の剣", 1, 0x01 | 0x04 | 0x10, 3);
    kRows[1].m_iconFlag = 1;
    pkWindow->SetResultList(kRows, 0, TRADE_SORT_DIRECTIONS);
    for (int k = 0; k < RvUI_Window_TradeSearch::ROWS; ++k)
        EXPECT_TRUE(pkWindow->GetRow(k).entry->IsVisible()) << k;
    const RvUI_Window_TradeSearch::Row& kFirst = pkWindow->GetRow(0);
    EXPECT_EQ(Text(kFirst.posterName), "アオイ");
    EXPECT_EQ(Text(kFirst.categoryName), "武器");
    EXPECT_FALSE(kFirst.icon->IsVisible()) << "icon flag 0";
    EXPECT_TRUE(pkWindow->GetRow(1).icon->IsVisible()) << "icon flag 1";
    // Visibility and tint are checked separately. Hidden marks and pips are expected to be grey
    // too, so no colour of an earlier result stays behind in them.
    struct Case
    {
        const GImageCtrl* pkImage;
        bool bShown;
        uint32_t uiTint;
    } akCases[] = {
        // Enchantment 1 present, 2 absent.
        {kFirst.marks[0], true, RvUI_Window_TradeSearch::MARK_FIRST},
        {kFirst.marks[1], true, RvUI_Window_TradeSearch::MARK_GREY},
        // Three pips: slot 0 filled (bit 2), slot 1 empty, slot 2 filled (bit 4); the rest hidden.
        {kFirst.pips[0], true, RvUI_Window_TradeSearch::PIP_FILLED},
        {kFirst.pips[1], true, RvUI_Window_TradeSearch::MARK_GREY},
        {kFirst.pips[2], true, RvUI_Window_TradeSearch::PIP_FILLED},
        {kFirst.pips[3], false, RvUI_Window_TradeSearch::MARK_GREY},
        // A row without the marks flag hides both marks.
        {pkWindow->GetRow(1).marks[0], false, RvUI_Window_TradeSearch::MARK_GREY},
    };
    for (size_t i = 0; i < std::size(akCases); ++i) {
        EXPECT_EQ(akCases[i].pkImage->IsVisible(), akCases[i].bShown) << i;
        EXPECT_EQ(Tint(akCases[i].pkImage), akCases[i].uiTint) << i;
    }
    // Row k lies at 117 + 24 k.
    EXPECT_EQ(At(pkWindow->GetRow(3).band, pkWindow).y, 117 + 24 * 3);

    // The clicked row alone looks selected.
    Frame();
    // Two clicks in turn: the second shows that row 1 loses its selected look when row 3 gains it.
    for (int iClicked : {1, 3}) {
        ASSERT_TRUE(Click(pkWindow->GetRow(iClicked).entry));
        Settle();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(pkWindow->GetRow(k).entry->GetState() == KvUI_ListBase::STATE_SELECTED, k == iClicked) << k;
    }

    // Fewer results hide the rest; none hide all.
    pkWindow->SetResultList({TradeSampleRow("Kai", "傷薬", 0, 0, 0)}, 0, TRADE_SORT_DIRECTIONS);
    EXPECT_TRUE(pkWindow->GetRow(0).entry->IsVisible());
    EXPECT_FALSE(pkWindow->GetRow(1).entry->IsVisible());
    // An empty list is valid input and must also hide row 0, which the previous list had left
    // visible.
    pkWindow->SetResultList({}, 0, TRADE_SORT_DIRECTIONS);
    EXPECT_FALSE(pkWindow->GetRow(0).entry->IsVisible());
}

TEST_F(TradeBoardWindow, ButtonAndRadioMasks)
{
    RvUI_Window_TradeSearch* pkWindow = OpenWindow<RvUI_Window_TradeSearch>("RvUI_Window_TradeSearch", 302);
    ASSERT_NE(pkWindow, nullptr);
    // The mask bits do not follow the order of the buttons: 0x02 is button 1 and 0x04 is button 0,
    // then 0x08 is button 2 and 0x10 button 3. Button 4 has no bit and stays enabled throughout.
    // The search button is a separate control, disabled by 0x20 or by the lock 0x01.
    struct Case
    {
        int32_t iFlags;
        bool abEnabled[5];
        bool bSearch;
    } akCases[] = {
        {0x00, {true, true, true, true, true}, true},
        // The request lock: everything but the close button.
        {0x01, {false, false, false, false, true}, false},
        {0x02, {true, false, true, true, true}, true},
        {0x04, {false, true, true, true, true}, true},
        {0x08, {true, true, false, true, true}, true},
        {0x10, {true, true, true, false, true}, true},
        {0x20, {true, true, true, true, true}, false},
        // A new mask starts from everything enabled.
        {0x00, {true, true, true, true, true}, true},
    };
    // The masks are applied to the same window one after another, so each row also proves that the
    // bits of the row before are undone.
    for (const Case& k : akCases) {
        pkWindow->SetButtonDisableFlags(k.iFlags);
        for (int j = 0; j < RvUI_Window_TradeSearch::BUTTONS; ++j)
            EXPECT_EQ(Enabled(pkWindow->GetButton(j)), k.abEnabled[j]) << k.iFlags << " button " << j;
        EXPECT_EQ(pkWindow->GetSearchButton()->IsEnabledButton(), k.bSearch) << k.iFlags;
    }
    // Bit 0x1 disables both radios, 0x2 only the first and 0x4 only the second. The empty mask
    // comes last and enables both again.
    const std::pair<int32_t, std::pair<bool, bool>> akRadios[] = {
        {0x1, {false, false}}, {0x2, {false, true}}, {0x4, {true, false}}, {0x0, {true, true}}};
    for (const auto& kRadio : akRadios) {
        pkWindow->SetRadioDisableFlags(kRadio.first);
        EXPECT_EQ(Enabled(pkWindow->GetRadio(0)), kRadio.second.first) << kRadio.first;
        EXPECT_EQ(Enabled(pkWindow->GetRadio(1)), kRadio.second.second) << kRadio.first;
    }

    // Held down, the search button draws its pressed half; released it returns.
    ASSERT_TRUE(Press("TradeSearch/Search"));
    // The offset is one cell of 20 pixels. The press can work because the last button mask above
    // was 0, which left the search button enabled.
    EXPECT_EQ(pkWindow->GetSearchButton()->GetImageOrigin().y, -20);
    ASSERT_TRUE(Release("TradeSearch/Search"));
    EXPECT_EQ(pkWindow->GetSearchButton()->GetImageOrigin().y, 0);
}

TEST_F(TradeBoardWindow, TheDetailShowsTheOfferByItsBoardKind)
{
    RvUI_Window_TradeDetail* pkWindow = OpenWindow<RvUI_Window_TradeDetail>("RvUI_Window_TradeDetail", 307);
    ASSERT_NE(pkWindow, nullptr);
    // The reference is taken once and read after each SetDetail, which changes the contents of
    // these controls.
    const RvUI_Window_TradeDetail::Controls& c = pkWindow->GetControls();
    // The board kind decides what the condition line is made of: durability for a sell offer, slot
    // count for a buy offer. The third row therefore carries a durability text that must not
    // appear. A slot count of 255 stands for none given. In either case a missing value empties
    // the whole line, label included.
    struct Case
    {
        const char* pcWhat;
        int32_t iBoardKind;
        uint8_t ucSlots;
        const char* pcDurability;
        const char* pcKind;
        bool bPanel;
        const char* pcCondition;
    } akCases[] = {
        {"a sell offer shows its durability and its item panel", 0, 2, "30/40", "売ります", true, "耐久 30/40"},
        {"a sell offer without durability text has no condition", 0, 2, "", "売ります", true, ""},
        {"a buy offer hides the panel and shows the slot count", 1, 2, "30/40", "買います", false, "スロット 2"},
        {"a buy offer without a slot count has no condition", 1, 255, "", "買います", false, ""},
        {"kind -1 clears the mark and fills the rest", -1, 2, "", "", true, ""},
    };
    // The row with kind -1 has to stay last, because the check after the loop expects its empty
    // kind picture.
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        TradeDetailView kView = TradeSampleDetail(k.iBoardKind);
        kView.m_slotCount = k.ucSlots;
        TradeText(kView.m_durabilityText, k.pcDurability);
        pkWindow->SetDetail(kView);
        EXPECT_EQ(Text(c.kindLabel), k.pcKind);
        EXPECT_EQ(c.itemPanel->IsVisible(), k.bPanel);
        EXPECT_EQ(Text(c.condition), k.pcCondition);
        EXPECT_EQ(Text(c.poster), "Kai");
        EXPECT_EQ(Text(c.price), "1,234,567");
        EXPECT_EQ(Text(c.choice), "条件：即決");
        EXPECT_EQ(Text(c.contact), "連絡先：Kai");
    }
    EXPECT_EQ(c.kindImage->GetBitmap(), nullptr) << "kind -1";
    EXPECT_EQ(GString(c.comment->GetText()).ToUtf8(), "よろしくお願いします。");
    // Tests the single flag, so other edit flags may be set beside it.
    EXPECT_TRUE(c.comment->GetEditFlags() & kGEditReadOnly);

    // Bit 0x2 disables button 1, 0x4 disables button 0, and 0x1 disables both, as 0x6 does. Button
    // 2 stays enabled under each of these masks. After 0x1, the row 0x2 expects button 0 back, so
    // a mask replaces the one before it.
    const std::pair<int32_t, std::array<bool, 3>> akMasks[] = {
        {0x1, {false, false, true}}, {0x2, {true, false, true}}, {0x4, {false, true, true}}, {0x6, {false, false, true}}};
    for (const auto& kMask : akMasks) {
        pkWindow->SetButtonDisableFlags(kMask.first);
        for (int b = 0; b < RvUI_Window_TradeDetail::BUTTONS; ++b)
            EXPECT_EQ(Enabled(c.buttons[b]), kMask.second[b]) << kMask.first << " button " << b;
    }
}

TEST_F(TradeBoardWindow, ItemLinesShowTheEnchantmentsAndTheSlotsBelowTheCount)
{
    RvUI_Window_TradeDetail* pkWindow = OpenWindow<RvUI_Window_TradeDetail>("RvUI_Window_TradeDetail", 307);
    ASSERT_NE(pkWindow, nullptr);
    // Only the second enchantment and the first slot are named. The gaps are the point: an empty
    // first entry must not move the second one up.
    auto spLines = std::make_unique<TradeItemLines>();
    TradeText(spLines->m_enchantNames[1], "守りの石");
    TradeText(spLines->m_enchantTexts[1], "防御+3");
    // The count decides which slot lines are visible, the names only what they say: of the lines
    // checked, 0 has a caption, 1 is blank but shown, and 2 is hidden.
    spLines->m_slotCount = 2;
    TradeText(spLines->m_slotNames[0], "鋭さ");
    pkWindow->SetItemLines(*spLines);
    const rvui_trade::ItemLinePanel& kLines = pkWindow->GetItemLines();
    auto caption = [](const KvUI_ImgButtonCtrl* pkLine) { return GString(pkLine->GetCaption()->GetText()).ToUtf8(); };
    EXPECT_EQ(caption(kLines.GetEnchantLine(0)), "") << "no first enchantment";
    // The number belongs to the position and not to how many enchantments there are, so a lone
    // second one is still labelled 2.
    EXPECT_EQ(caption(kLines.GetEnchantLine(1)), "付与2 守りの石");
    EXPECT_NE(kLines.GetEnchantLine(1)->GetBalloonHelp(), nullptr);
    // Slot indices start at 0, the displayed numbers at 1.
    EXPECT_EQ(caption(kLines.GetSlotLine(0)), "スロット1 鋭さ");
    EXPECT_TRUE(kLines.GetSlotLine(1)->IsVisible());
    EXPECT_EQ(caption(kLines.GetSlotLine(1)), "") << "below the count but without a name";
    EXPECT_FALSE(kLines.GetSlotLine(2)->IsVisible());
    // The lines stay inside the window.
    EXPECT_LE(At(kLines.GetSlotLine(4), pkWindow).x + kLines.GetSlotLine(4)->GetWidth(), RvUI_Window_TradeDetail::WIDTH);
}

} // namespace
} // namespace window_test
