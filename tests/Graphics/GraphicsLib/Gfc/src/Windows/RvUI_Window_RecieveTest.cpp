// The received-offers windows: the list (291) with its rows, radios, category tab and buttons, and the detail
// windows (292-297) with their header, item panel, comment and buttons.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// The kind pictures differ in width, so a test can tell them apart: 62273 is 10 wide, 62274 11, 62275 12, 62276 13.
void PrepareRecieve(WindowTest& kTest)
{
    // Labels are compared with these strings, so a changed text here has to be changed in the
    // tests too: 19104 is what a row or header of kind 3 must show, 19101 belongs to kind 4 and
    // 87111 to state 3.
    kTest.GfcTexts(
        {{19000, "開く"},     {19001, "前へ"},     {19002, "次へ"},     {19003, "閉じる"},     {19010, "クラン"},
         {19011, "パーティ"}, {19012, "売ります"}, {19013, "買います"}, {19020, "受信"},       {19021, "送信"},
         {19100, "受信箱"},   {19101, "売"},       {19102, "クラン"},   {19103, "クラン加入"}, {19104, "PT加入"},
         {19105, "買"},       {87000, "チャット"}, {87001, "承諾"},     {87100, "詳細"},       {87101, "名前"},
         {87102, "状態"},     {87103, "詳細1"},    {87104, "詳細2"},    {87105, "種類"},       {87106, "コメント"},
         {87107, "断る"},     {87108, "未読"},     {87109, "既読"},     {87110, "承諾済"},     {87111, "拒否済"}});
    kTest.Image(61048, 16, 16, 0xFF406080u);
    kTest.Image(62024, 370, 83, 0xFF20304Au);
    kTest.Image(62031, 370, 19, 0xFF303030u);
    kTest.Image(62030, 36, 36, 0xFF5A5A5Au);
    kTest.Image(61066, 32, 32, 0xFF8A6A4Au);
    // The two state pictures differ in width, 40 against 42, so a test can tell which one is
    // shown; picture 2 of a header is expected to be 42 wide.
    kTest.Image(62267, 40, 12, 0xFF3A8A3Au);
    kTest.Image(62268, 42, 12, 0xFF8A3A3Au);
    kTest.Image(62269, 12, 12, 0xFFE0C040u);
    // Each step adds 0x10 to red, green and blue. The last colour is 0xFF70B0F0, so no channel
    // carries into the next.
    for (int i = 0; i < 4; ++i)
        kTest.Image(62273 + i, 10 + i, 12, 0xFF4080C0u + 0x101010u * static_cast<uint32_t>(i));
    kTest.Image(60001, 32, 32, 0xFFC08040u);
}

// ucNew goes into the entry's selected field, which decides whether the row's marker is visible.
// The text passes through "%s", so a percent sign in it is not taken as a format, and a text
// longer than the field is cut and still terminated.
RecieveListRow Row(int32_t iKind, const char* pcText, uint8_t ucNew = 0)
{
    RecieveListRow kRow;
    kRow.selected = ucNew;
    kRow.kind = iKind;
    std::snprintf(kRow.text, sizeof(kRow.text), "%s", pcText);
    return kRow;
}

// Does nothing when the handle does not lead to a list window. The four entries cover both trade
// kinds and two others, with the marker on the first row alone.
void FillRecieveList(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_RecieveList>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetList(
            {Row(4, "魔石 を売ります", 1), Row(5, "傷薬 を買います"), Row(0, "ナオキ"), Row(3, "ユカリ")});
}

// Fills whichever detail window the handle names. The kind is read from the window instead of
// being passed in, so one function serves the windows with an item panel and those without.
void FillRecieveDetail(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_RecieveDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    RecieveDetailHeader kHeader;
    std::snprintf(kHeader.senderName, sizeof(kHeader.senderName), "ナオキ");
    kHeader.picture = 1;
    kHeader.state = 1;
    // The window already knows its kind from the id it was opened with; repeating it here keeps
    // the header in step with the body chosen below.
    kHeader.kind = pkWindow->GetKind();
    pkWindow->SetHeader(kHeader);
    const char* pcComment = "よろしくお願いします。週末の夜に遊んでいます。";
    // The trade kinds show the item wanted or offered.
    if (kHeader.kind == 4 || kHeader.kind == 5) {
        // The trade body carries icon, item kind and item name besides the comment. The early
        // return keeps the clan body from being set on the same window afterwards.
        RecieveTradeDetailBody kBody;
        kBody.iconId = 60001;
        std::snprintf(kBody.itemKindText, sizeof(kBody.itemKindText), "素材");
        std::snprintf(kBody.itemName, sizeof(kBody.itemName), "魔石");
        std::snprintf(kBody.comment, sizeof(kBody.comment), "%s", pcComment);
        pkWindow->SetTradeDetail(kBody);
        return;
    }
    // The remaining kinds have no item to show, so the comment is the one field filled.
    RecieveClanDetailBody kBody;
    std::snprintf(kBody.comment, sizeof(kBody.comment), "%s", pcComment);
    pkWindow->SetClanDetail(kBody);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_RecieveList, &PrepareRecieve, &FillRecieveList);
WINDOW_SCREEN_SAMPLE(RvUI_Window_RecieveDetail, &PrepareRecieve, &FillRecieveDetail);

// Opens the windows by id and turns clicks, labels and pictures into plain values that the tests
// can compare.
class RecieveWindows : public WindowTest
{
protected:
    // Does its work once per test: when Started() already holds it returns, so opening a further
    // window does not register the classes again. Texts and images are put in place before the
    // windows that use them are registered.
    void StartWindows()
    {
        if (Started())
            return;
        PrepareRecieve(*this);
        RegisterListedWindow("RvUI_Window_RecieveList");
        RegisterListedWindow("RvUI_Window_RecieveDetail");
    }
    // The result is null when the opened control is not a list window, so callers assert on it
    // before use. One frame runs first, so the tests look at a window that has been through a
    // frame.
    RvUI_Window_RecieveList* OpenList()
    {
        StartWindows();
        auto* pkWindow = KvUI_Cast<RvUI_Window_RecieveList>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_RECIEVE_LIST)));
        Frame();
        return pkWindow;
    }
    // The window id settles the kind: RV_WINDOW_RECIEVE_DETAIL_2 gives a window of kind 2 without
    // an item panel, RV_WINDOW_RECIEVE_DETAIL_4 one of kind 4 with it.
    RvUI_Window_RecieveDetail* OpenDetail(int32_t iWindowId)
    {
        StartWindows();
        auto* pkWindow = KvUI_Cast<RvUI_Window_RecieveDetail>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    // A null label reads as an empty string, the same as a label without text.
    static std::string Text(const GLabelCtrl* pkLabel) { return pkLabel ? GString(pkLabel->GetText()).ToUtf8() : ""; }
    // Gives 0 for a missing control or one without a bitmap. The prepared pictures are all wider
    // than 0, so 0 cannot be mistaken for one of them.
    static int Width(const GImageCtrl* pkImage)
    {
        return pkImage && pkImage->GetBitmap() ? pkImage->GetBitmap()->GetWidth() : 0;
    }
    // Clicks the middle of a tab. The item's rectangle is relative to the tab control, so the
    // control's screen origin is added: a tab from 80 to 160 in a control at x 50 is clicked at x
    // 170.
    void ClickCategory(RvUI_Window_RecieveList* pkWindow, int iTab)
    {
        GTabCtrl* pkTabs = pkWindow->GetCategoryTabs();
        const GRect kItem = pkTabs->GetItemRect(iTab);
        const GPoint kOrigin = pkTabs->GetScreenOrigin();
        Host().Click(kOrigin.x + (kItem.left + kItem.right) / 2, kOrigin.y + (kItem.top + kItem.bottom) / 2);
        Settle();
    }
    // The string events of the window's controls since the last call: (sub id, main index).
    std::vector<std::pair<int32_t, int32_t>> Commands()
    {
        std::vector<std::pair<int32_t, int32_t>> kOut;
        // TakeEvents hands over the pending events of every type, and those other than type 6 are
        // dropped here. A test that needs another type, such as the row event 25, has to call
        // TakeEvents itself instead of this method.
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == 6)
                kOut.push_back({kEvent.kGCD.m_iSubId, kEvent.kGCD.m_iMainIndex});
        return kOut;
    }
};

TEST_F(RecieveWindows, TheListShowsItsFirstFourteenEntriesWithTheirKinds)
{
    RvUI_Window_RecieveList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 397);
    // Rows stand 18 apart: row 0 at 103, row 1 at 121, row 13 at 337.
    for (int r = 0; r < RvUI_Window_RecieveList::ROWS; ++r)
        EXPECT_EQ(pkWindow->GetRow(r)->GetRect().top, 103 + 18 * r) << r;
    // Four radios of 80 across, the last ending at the window's right edge (from x 62 it would pass it by 12).
    for (int i = 0; i < RvUI_Window_RecieveList::RADIOS; ++i) {
        EXPECT_EQ(pkWindow->GetRadio(i)->GetRect().left, 50 + 80 * i) << i;
        EXPECT_EQ(pkWindow->GetRadio(i)->GetWidth(), 80) << i;
    }

    // Twenty entries are more than the window has rows, so the surplus must be left out without
    // disturbing the rest. i % 6 runs through kinds 0 to 5, which makes row 3 kind 3 and row 4
    // kind 4, and entry 1 alone carries the marker.
    RecieveRowList kList;
    for (int i = 0; i < 20; ++i)
        kList.push_back(Row(i % 6, ("名前" + std::to_string(i)).c_str(), i == 1 ? 1 : 0));
    pkWindow->SetList(kList);
    for (int r = 0; r < RvUI_Window_RecieveList::ROWS; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(pkWindow->GetRow(r)->IsVisible());
        EXPECT_EQ(Text(pkWindow->GetRowName(r)), "名前" + std::to_string(r));
        EXPECT_EQ(pkWindow->GetRowMarker(r)->IsVisible(), r == 1);
    }
    // Kind 3: the party picture and the party-entry text; kind 4 the sell picture and text.
    EXPECT_EQ(Width(pkWindow->GetRowKindImage(3)), 11);
    EXPECT_EQ(Text(pkWindow->GetRowKindLabel(3)), "PT加入");
    EXPECT_EQ(Width(pkWindow->GetRowKindImage(4)), 12);
    EXPECT_EQ(Text(pkWindow->GetRowKindLabel(4)), "売");
    SaveScreen("RvUI_Window_RecieveList-full");

    // A kind outside 0-5 (and -1) leaves the row's kind as it was; an empty list hides every row.
    pkWindow->SetList({Row(-1, "a"), Row(9, "b")});
    // Rows 0 and 1 last held kinds 0 and 1 from the list of twenty. Kind -1 therefore leaves the
    // 10-wide picture in row 0, and kind 9 leaves the text of kind 1 in row 1.
    EXPECT_EQ(Width(pkWindow->GetRowKindImage(0)), 10);
    EXPECT_EQ(Text(pkWindow->GetRowKindLabel(1)), "クラン加入");
    EXPECT_FALSE(pkWindow->GetRow(2)->IsVisible());
    pkWindow->SetList({});
    for (int r = 0; r < RvUI_Window_RecieveList::ROWS; ++r)
        EXPECT_FALSE(pkWindow->GetRow(r)->IsVisible()) << r;
}

// Both setters take a bit mask in which a set bit disables. The cases run on one window, so each
// call must also enable again what the previous mask had disabled.
TEST_F(RecieveWindows, TheListsFlagsDisableItsButtonsAndRadios)
{
    RvUI_Window_RecieveList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iFlags;
        bool abButtons[4];
    };
    // Bit 1 disables buttons 0 to 2 together; bits 2, 4 and 8 disable them one by one. 0xE is 2 +
    // 4 + 8 and so matches the result of 1. Button 3 stays enabled under each of these masks.
    for (const Case& k : std::vector<Case>{{0, {true, true, true, true}},
                                           {1, {false, false, false, true}},
                                           {2, {false, true, true, true}},
                                           {4, {true, false, true, true}},
                                           {8, {true, true, false, true}},
                                           {0xE, {false, false, false, true}}}) {
        pkWindow->SetButtonFlags(k.iFlags);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pkWindow->GetButton(i)->IsEnabled(), k.abButtons[i]) << k.iFlags << " button " << i;
    }
    // Here bit 1 disables all four radios, unlike the buttons, where the last one is spared. 0xC
    // is 4 + 8 and takes out radios 1 and 2; radio 3 has its own bit, 0x10.
    for (const Case& k : std::vector<Case>{{0, {true, true, true, true}},
                                           {1, {false, false, false, false}},
                                           {2, {false, true, true, true}},
                                           {0x10, {true, true, true, false}},
                                           {0xC, {true, false, false, true}}}) {
        pkWindow->SetRadioFlags(k.iFlags);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pkWindow->GetRadio(i)->IsEnabled(), k.abButtons[i]) << k.iFlags << " radio " << i;
    }
}

TEST_F(RecieveWindows, RadiosTabsButtonsAndRowsReportWhatThePlayerChose)
{
    RvUI_Window_RecieveList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetList({Row(0, "一"), Row(2, "二"), Row(4, "三")});
    EXPECT_EQ(pkWindow->GetRadioValue(), 0);
    EXPECT_EQ(pkWindow->GetCategory(), 0);
    // Discards what opening and filling the window may have queued, so that the first Commands()
    // call below sees the click's events alone.
    TakeEvents();

    ASSERT_TRUE(Click(pkWindow->GetRadio(2)));
    Settle();
    EXPECT_EQ(pkWindow->GetTab(), 2);
    // The sub id names the group of controls and the main index the member: 1 for the radios, 2
    // for the category tab, 0 for the buttons. Radio 2 is thus reported as (1, 2). Comparing the
    // whole vector also rules out a second command from the same click.
    EXPECT_EQ(Commands(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));

    ClickCategory(pkWindow, 1);
    EXPECT_EQ(pkWindow->GetMode(), 1);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));

    ASSERT_TRUE(Click(pkWindow->GetButton(3)));
    Settle();
    EXPECT_EQ(Commands(), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));

    // Two rows are clicked in turn, so the second pass also checks that row 1 loses its selection
    // when row 2 gains it.
    for (int iClicked : {1, 2}) {
        ASSERT_TRUE(Click(pkWindow->GetRow(iClicked)));
        Settle();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(pkWindow->GetRow(r)->GetState() == KvUI_ListBase::STATE_SELECTED, r == iClicked) << r;
        bool bRowEvent = false;
        // Other events may accompany the click, so it is enough that one of them is a type 25
        // event carrying the clicked row's index.
        for (const UiEventRecord& kEvent : TakeEvents())
            bRowEvent = bRowEvent || (kEvent.iType == 25 && kEvent.kGCD.m_iMainIndex == iClicked);
        EXPECT_TRUE(bRowEvent) << iClicked;
    }
}

// One header object is changed and set again step by step, so each group of checks depends on what
// the previous SetHeader left on show.
TEST_F(RecieveWindows, TheDetailHeaderShowsTheSenderStateStatusAndKind)
{
    RvUI_Window_RecieveDetail* pkWindow = OpenDetail(RV_WINDOW_RECIEVE_DETAIL_2);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetKind(), 2);
    EXPECT_EQ(pkWindow->GetItemPanel(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetButton(0)->GetText()).ToUtf8(), "断る");

    RecieveDetailHeader kHeader;
    std::snprintf(kHeader.senderName, sizeof(kHeader.senderName), "ユカリ");
    kHeader.picture = 2;
    kHeader.state = 3;
    std::snprintf(kHeader.firstLine, sizeof(kHeader.firstLine), "Lv 30");
    kHeader.kind = 3;
    pkWindow->SetHeader(kHeader);
    EXPECT_EQ(Text(pkWindow->GetNameLabel()), "ユカリ");
    // Picture 2 is image 62268, 42 wide. The picture and the state are separate fields: state 3
    // chooses the status text below it.
    EXPECT_EQ(Width(pkWindow->GetStateImage()), 42);
    EXPECT_EQ(Text(pkWindow->GetStatusLabel()), "拒否済");
    EXPECT_EQ(Text(pkWindow->GetDetailLabel(0)), "Lv 30");
    EXPECT_EQ(Text(pkWindow->GetDetailLabel(1)), "");
    EXPECT_EQ(Width(pkWindow->GetKindImage()), 11);
    EXPECT_EQ(Text(pkWindow->GetKindLabel()), "PT加入");

    // Values outside their ranges leave what is shown; -1 clears the status and the kind; picture 0 clears it.
    kHeader.picture = 7;
    kHeader.state = 9;
    kHeader.kind = 8;
    pkWindow->SetHeader(kHeader);
    EXPECT_EQ(Width(pkWindow->GetStateImage()), 42);
    EXPECT_EQ(Text(pkWindow->GetStatusLabel()), "拒否済");
    EXPECT_EQ(Text(pkWindow->GetKindLabel()), "PT加入");
    kHeader.picture = 0;
    kHeader.state = -1;
    kHeader.kind = -1;
    pkWindow->SetHeader(kHeader);
    EXPECT_EQ(pkWindow->GetStateImage()->GetBitmap(), nullptr);
    EXPECT_EQ(Text(pkWindow->GetStatusLabel()), "");
    EXPECT_EQ(pkWindow->GetKindImage()->GetBitmap(), nullptr);
    EXPECT_EQ(Text(pkWindow->GetKindLabel()), "");

    struct Case
    {
        int32_t iFlags;
        bool abButtons[3];
    };
    // The bits are placed differently from the list window: here 2 disables button 1 and 4
    // disables button 0, while 1 disables both. Button 2 stays enabled in these cases.
    for (const Case& k : std::vector<Case>{
             {0, {true, true, true}}, {1, {false, false, true}}, {2, {true, false, true}}, {4, {false, true, true}}}) {
        pkWindow->SetButtonFlags(k.iFlags);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pkWindow->GetButton(i)->IsEnabled(), k.abButtons[i]) << k.iFlags << " button " << i;
    }
}

TEST_F(RecieveWindows, ATradeDetailShowsTheItemAndWrapsTheComment)
{
    RvUI_Window_RecieveDetail* pkWindow = OpenDetail(RV_WINDOW_RECIEVE_DETAIL_4);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetKind(), 4);
    ASSERT_NE(pkWindow->GetItemPanel(), nullptr);
    // The first button's text depends on the kind: a trade window offers the chat here, where the
    // window of kind 2 has the refusal.
    EXPECT_EQ(GString(pkWindow->GetButton(0)->GetText()).ToUtf8(), "チャット");

    RecieveDetailHeader kHeader;
    std::snprintf(kHeader.senderName, sizeof(kHeader.senderName), "ナオキ");
    kHeader.kind = 4;
    pkWindow->SetHeader(kHeader);
    RecieveTradeDetailBody kBody;
    kBody.iconId = 60001;
    std::snprintf(kBody.itemKindText, sizeof(kBody.itemKindText), "素材");
    std::snprintf(kBody.itemName, sizeof(kBody.itemName), "魔石");
    // 60 half-width columns: the edit shows them on two lines of at most 50.
    std::memset(kBody.comment, 'a', 60);
    // The memset above writes no terminator. The expected text of exactly 60 letters relies on the
    // byte after them being zero in a fresh body.
    pkWindow->SetTradeDetail(kBody);
    EXPECT_EQ(Width(pkWindow->GetItemImage()), 32);
    EXPECT_EQ(Text(pkWindow->GetCategoryLabel()), "素材");
    EXPECT_EQ(Text(pkWindow->GetItemNameLabel()), "魔石");
    const std::string kShown = GString(pkWindow->GetComment()->GetText()).ToUtf8();
    // The line break is part of the text that GetText returns, so it has to appear in the expected
    // string: 50 letters, the break, then the remaining 10.
    EXPECT_EQ(kShown, std::string(50, 'a') + "\n" + std::string(10, 'a'));
    EXPECT_TRUE(pkWindow->GetComment()->GetEditFlags() & 0x1);
    SaveScreen("RvUI_Window_RecieveDetail-sell");

    // A comment that fills its field without a terminator is read to the field's end.
    std::memset(kBody.comment, 'b', sizeof(kBody.comment));
    pkWindow->SetTradeDetail(kBody);
    std::string kLong = GString(pkWindow->GetComment()->GetText()).ToUtf8();
    // Wrapping puts line breaks into the long text. With them removed, the length shows that no
    // letter of the field was lost and nothing beyond its end was read.
    kLong.erase(std::remove(kLong.begin(), kLong.end(), '\n'), kLong.end());
    EXPECT_EQ(kLong, std::string(sizeof(kBody.comment), 'b'));
}

} // namespace
} // namespace window_test
