// The trade board's entry form (ids 303 and 304) on its own: the combos and the indexes the form reads back, the
// price and comment fields, the item's icon and lines, the market range and the register button's mask.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeEntry.h"

#include <cstring>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Both the screen sample and OpenEntry run this before the window opens, so that the ids the form
// looks up have a text and an image behind them.
void PrepareTradeEntry(WindowTest& kTest)
{
    // The range message takes two %s, so the numbers have to arrive as finished strings: 0 and
    // 1500 come out as "相場 0～1,500". The slot message takes a number first and the name second,
    // and that number counts from 1: slot 0 with "力+3" reads "スロット1 力+3".
    kTest.GfcTexts({{RvUI_Window_TradeEntry::TEXT_REGISTER, "登録"},
                    {RvUI_Window_TradeEntry::TEXT_CLOSE, "閉じる"},
                    {RvUI_Window_TradeEntry::TEXT_SELL_TITLE, "売り登録"},
                    {RvUI_Window_TradeEntry::TEXT_BUY_TITLE, "買い登録"},
                    {RvUI_Window_TradeEntry::TEXT_SUBTITLE, "アイテムをドラッグするか選んでください"},
                    {RvUI_Window_TradeEntry::TEXT_CONTACT, "連絡先"},
                    {RvUI_Window_TradeEntry::TEXT_CHOICE, "条件"},
                    {RvUI_Window_TradeEntry::TEXT_PRICE, "価格"},
                    {RvUI_Window_TradeEntry::TEXT_COMMENT, "コメント"},
                    {RvUI_Window_TradeEntry::TEXT_ITEM_NAME_FIRST, "アイテム未選択"},
                    {RvUI_Window_TradeEntry::TEXT_INFO_FIRST, "相場 --/--"},
                    {RvUI_Window_TradeEntry::TEXT_SLOT_COUNT, "スロット数"},
                    {RvUI_Window_TradeEntry::TEXT_ITEM_NAME, "%s"},
                    {RvUI_Window_TradeEntry::TEXT_INFO, "相場 %s～%s"},
                    {98112, "付与1 %s"},
                    {98113, "付与2 %s"},
                    {98114, "スロット%d %s"}});
    kTest.Image(62024, 416, 53, 0xFF203048u);
    kTest.Image(62031, 416, 19, 0xFF203048u);
    kTest.Image(62030, 37, 35, 0xFF20303Cu);
    kTest.Image(62032, 97, 18, 0xFF102030u);
    // This image serves a second time as the picture of an item, when the icon test passes 62035
    // to SetItemIcon.
    kTest.Image(62035, 9, 9, 0xFFE0C040u);
}

TradeEntryChoiceLists EntryLists()
{
    TradeEntryChoiceLists k;
    // The first string of a row names the category and the rest are its items. Item 0 is "すべて" in
    // all three categories, so real items begin at 1: the pair (1, 2) means "剣" and "銀の剣".
    const std::vector<std::vector<const char*>> kCategories = {
        {"すべて", "すべて"}, {"剣", "すべて", "ロングソード", "銀の剣"}, {"弓", "すべて", "ショートボウ"}};
    for (const auto& kNames : kCategories) {
        TradeCategoryEntry kEntry;
        TradeText(kEntry.m_name, kNames[0]);
        // Starting at 1 leaves the category's name out of its items; the row for "剣" has four
        // strings and gives three items.
        for (size_t i = 1; i < kNames.size(); ++i)
            kEntry.m_items.emplace_back(kNames[i]);
        k.m_categories.push_back(kEntry);
    }
    k.m_contacts = {TradeName("アオイ"), TradeName("ミドリ")};
    for (const char* pcChoice : {"即決", "交渉可", "物々交換"})
        k.m_choices.emplace_back(pcChoice);
    return k;
}

// The window is looked up by its handle and cast; if that gives null, the sample stays unfilled
// instead of crashing.
void FillTradeEntry(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_TradeEntry>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetChoiceLists(EntryLists());
    // The lists go in first because these indexes point into them. The third number is the wanted
    // slot count, which needs no list from the task.
    pkWindow->SetSelection(1, 2, 0);
    pkWindow->SetItemIcon(-1, "ロングソード");
    // Static storage keeps the object alive after the call, and a second call writes the same
    // values into it again.
    static TradeItemLines s_kLines;
    TradeText(s_kLines.m_enchantNames[0], "炎の紋章");
    TradeText(s_kLines.m_enchantTexts[0], "攻撃に炎属性が付く");
    s_kLines.m_slotCount = 2;
    TradeText(s_kLines.m_slotNames[0], "力+3");
    // The second slot gets the ENTRY_EMPTY_SLOT text. A name left empty would give a blank line
    // instead, as the item line test shows.
    TradeText(s_kLines.m_slotNames[1], TradeItemLines::ENTRY_EMPTY_SLOT);
    pkWindow->SetItemLines(s_kLines);
    pkWindow->SetInfoNumbers(11000, 13000);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_TradeEntry, &PrepareTradeEntry, &FillTradeEntry);

// Plays a player's pick in two parts: the combo takes the new selection, then receives the select
// message with the same index in param[0]. The tests rely on this to make the form react, for
// example by refilling the item combo after another category.
void Choose(KvUI_ComboBoxCtrl* pkCombo, int32_t iIndex)
{
    pkCombo->SetSelection(iIndex);
    GMessage kSelect;
    kSelect.id = GFC_Control_ComboBox_Message_OnUIItemSelect;
    kSelect.param[0] = iIndex;
    pkCombo->SendMessage(kSelect);
}

class TradeEntryWindow : public WindowTest
{
protected:
    // The texts, the images and the window's registration must be in place before Open. One frame
    // runs before the pointer is returned; it is null if the window did not open or has another
    // type, so callers assert on it first.
    RvUI_Window_TradeEntry* OpenEntry(int32_t iWindowId)
    {
        PrepareTradeEntry(*this);
        RegisterListedWindow("RvUI_Window_TradeEntry");
        auto* pkWindow = KvUI_Cast<RvUI_Window_TradeEntry>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
};

TEST_F(TradeEntryWindow, TheCombosAndFieldsAreReadBackAsTheEntryInput)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(RvUI_Window_TradeEntry::SELL_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    // The slot count combo is filled before any list arrives. Its six entries are two-digit
    // numbers from 0, so the index is also the count: entry 5 reads "05".
    EXPECT_EQ(c.combos[4]->GetItemCount(), 6);
    EXPECT_EQ(c.combos[4]->GetItemText(5).ToUtf8(), "05");
    pkWindow->SetChoiceLists(EntryLists());
    EXPECT_EQ(c.combos[0]->GetItemCount(), 3);
    // Category 0 is current after the lists are set, and it holds "すべて" alone, hence one item.
    EXPECT_EQ(c.combos[1]->GetItemCount(), 1);
    EXPECT_EQ(c.combos[2]->GetItemText(1).ToUtf8(), "ミドリ");
    EXPECT_EQ(c.combos[3]->GetItemCount(), 3);

    // The task's selection; a player's other category resets the item to the first entry.
    pkWindow->SetSelection(1, 2, 3);
    EXPECT_EQ(c.combos[1]->GetItemText(2).ToUtf8(), "銀の剣");
    EXPECT_EQ(c.combos[1]->GetSelection(), 2);
    Choose(c.combos[0], 2);
    // "弓" has two items, so the old item index 2 would lie past the end of the new list; this is
    // why the item has to go back to 0.
    EXPECT_EQ(pkWindow->GetChoiceIndex(0), 2);
    EXPECT_EQ(pkWindow->GetChoiceIndex(1), 0);
    EXPECT_EQ(c.combos[1]->GetItemCount(), 2);
    Choose(c.combos[1], 1);
    Choose(c.combos[2], 1);
    Choose(c.combos[3], 2);
    ASSERT_TRUE(Type("TradeEntry/PriceFrame/Price", u"12345"));
    ASSERT_TRUE(Type("TradeEntry/CommentFrame/Comment", u"早い者勝ち"));
    TradeEntryInput kInput;
    pkWindow->GetEntryInput(kInput);
    EXPECT_EQ(kInput.m_categoryIndex, 2);
    EXPECT_EQ(kInput.m_itemIndex, 1);
    EXPECT_EQ(kInput.m_price, 12345);
    EXPECT_EQ(kInput.m_contactIndex, 1);
    EXPECT_EQ(kInput.m_choiceIndex, 2);
    // No pick touched the slot count, so the 3 from SetSelection must have survived the change of
    // category.
    EXPECT_EQ(kInput.m_wantedSlotCount, 3);
    EXPECT_STREQ(kInput.m_comment, "早い者勝ち");

    // The price takes eight digits at most; a field without digits reads as 0.
    c.price->SetText(u"");
    // The field is emptied first so that the earlier 12345 takes up none of the eight places. Ten
    // digits are typed and the last two are dropped, which leaves 12345678.
    ASSERT_TRUE(Type("TradeEntry/PriceFrame/Price", u"1234567890"));
    pkWindow->GetEntryInput(kInput);
    EXPECT_EQ(kInput.m_price, 12345678);
    c.price->SetText(u"");
    // kInput still holds 12345678 from the read before, so the 0 expected here also shows that
    // GetEntryInput writes the price when the field is empty.
    pkWindow->GetEntryInput(kInput);
    EXPECT_EQ(kInput.m_price, 0);
    // A comment of the field's hundred characters fits the 768-byte field with its terminator.
    c.comment->SetText(u"");
    // Of 120 typed characters 100 remain. An "x" is one byte in UTF-8, so strlen gives 100; even
    // at four bytes a character the text would need 401 bytes with its terminator.
    ASSERT_TRUE(Type("TradeEntry/CommentFrame/Comment", std::u16string(120, u'x')));
    pkWindow->GetEntryInput(kInput);
    EXPECT_EQ(std::strlen(kInput.m_comment), 100u);

    // Opened again, the price is "0" and the comment empty.
    pkWindow->Close(nullptr);
    // OnRestore is called directly on the same object, so the typed price and comment would still
    // be there if restoring did not reset them.
    pkWindow->OnRestore(nullptr, nullptr);
    Frame();
    EXPECT_EQ(TextOf("TradeEntry/PriceFrame/Price"), "0");
    EXPECT_EQ(TextOf("TradeEntry/CommentFrame/Comment"), "");
}

TEST_F(TradeEntryWindow, TheItemIconLinesRangeAndMask)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(RvUI_Window_TradeEntry::SELL_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    // The sell board shows the item panel and band 0 and hides band 1; the buy board test expects
    // the reverse.
    EXPECT_TRUE(c.itemPanel->IsVisible());
    EXPECT_TRUE(c.bands[0]->IsVisible());
    EXPECT_FALSE(c.bands[1]->IsVisible());

    // No item: the empty slot's colour and no picture; a name goes through its message, none empties the label.
    pkWindow->SetItemIcon(62035, "ロングソード");
    // Layer 1 carries the item's picture. It can be found because PrepareTradeEntry registered an
    // image under 62035.
    EXPECT_NE(c.itemIcon->GetLayerBitmap(1), nullptr);
    EXPECT_EQ(TextOf("TradeEntry/NameBand/ItemName"), "ロングソード");
    pkWindow->SetItemIcon(-1, "");
    EXPECT_EQ(c.itemIcon->GetLayerBitmap(1), nullptr);
    EXPECT_EQ(c.itemIcon->GetBaseColor(), RvUI_Window_TradeEntry::EMPTY_SLOT_COLOR);
    EXPECT_EQ(TextOf("TradeEntry/NameBand/ItemName"), "");

    // Two slots show exactly two numbered lines; an empty name leaves a blank line.
    TradeItemLines kLines;
    TradeText(kLines.m_enchantNames[0], "炎の紋章");
    kLines.m_slotCount = 2;
    TradeText(kLines.m_slotNames[0], "力+3");
    pkWindow->SetItemLines(kLines);
    const rvui_trade::ItemLinePanel& kPanel = pkWindow->GetItemLines();
    EXPECT_TRUE(kPanel.GetSlotLine(0)->IsVisible());
    EXPECT_TRUE(kPanel.GetSlotLine(1)->IsVisible());
    EXPECT_FALSE(kPanel.GetSlotLine(2)->IsVisible());
    EXPECT_EQ(GString(kPanel.GetSlotLine(0)->GetCaption()->GetText()).ToUtf8(), "スロット1 力+3");
    // With an empty name the whole message is left out, so the line does not read "スロット2 " either.
    EXPECT_EQ(GString(kPanel.GetSlotLine(1)->GetCaption()->GetText()).ToUtf8(), "");
    EXPECT_EQ(GString(kPanel.GetEnchantLine(0)->GetCaption()->GetText()).ToUtf8(), "付与1 炎の紋章");

    // The range with thousands separators; 0, 0 resets it.
    pkWindow->SetInfoNumbers(0, 1500);
    EXPECT_EQ(TextOf("TradeEntry/Info"), "相場 0～1,500");
    // 2147483647 is the largest int32_t, so this covers the longest text a non-negative bound can
    // have: ten digits and three commas.
    pkWindow->SetInfoNumbers(2147482000, 2147483647);
    EXPECT_EQ(TextOf("TradeEntry/Info"), "相場 2,147,482,000～2,147,483,647");

    // Bits 0x1 and 0x2 disable the register button; the close button stays.
    struct Case
    {
        uint32_t uiFlags;
        bool bRegister;
    };
    for (const Case& k : {Case{0x1, false}, Case{0x2, false}, Case{0x4, true}, Case{0, true}}) {
        // The same window takes the four masks in turn. Register being enabled at 0x4, right after
        // 0x2, shows that a call replaces the mask; if bits added up, the button would stay
        // disabled.
        pkWindow->SetButtonDisableFlags(k.uiFlags);
        EXPECT_EQ(!(c.buttons[0]->GetFlagWord1() & GFC_CF_DISABLED), k.bRegister) << k.uiFlags;
        EXPECT_FALSE(c.buttons[1]->GetFlagWord1() & GFC_CF_DISABLED) << k.uiFlags;
    }
}

TEST_F(TradeEntryWindow, TheBuyBoardShowsTheSlotCountInsteadOfTheItemLines)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(RvUI_Window_TradeEntry::BUY_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetBoardKind(), 1);
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    EXPECT_FALSE(c.itemPanel->IsVisible());
    EXPECT_FALSE(c.bands[0]->IsVisible());
    EXPECT_TRUE(c.bands[1]->IsVisible());
    EXPECT_EQ(TextOf("TradeEntry/Title"), "買い登録");
    pkWindow->SetChoiceLists(EntryLists());
    // Category 2 and item 1 are "弓" and "ショートボウ" in EntryLists; the 4 goes to the slot count
    // combo, which this board shows.
    pkWindow->SetSelection(2, 1, 4);
    EXPECT_EQ(c.combos[4]->GetSelection(), 4);
    SaveScreen("RvUI_Window_TradeEntry-buy");
}

} // namespace
} // namespace window_test
