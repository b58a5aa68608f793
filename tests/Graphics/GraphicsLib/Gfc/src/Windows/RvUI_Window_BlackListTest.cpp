// The block list window (id 254) on its own: the names' limit and counter, the rows shown and scrolled, and the
// list handed to it in UI event 41 through the interface manager's hook.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BlackList.h"

#include <string>
#include <vector>

namespace window_test {
namespace {

void PrepareBlackList(WindowTest& kTest)
{
    kTest.GfcTexts({{26000, "追加"}, {26001, "削除"}, {26002, "閉じる"}, {26100, "ブラックリスト"}, {26101, "名前"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_BlackList::IMAGE_HEADER, 370, 83, 0xFF203040u);
    kTest.Image(RvUI_Window_BlackList::IMAGE_INFO, 370, 28, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_BlackList::IMAGE_BOTTOM, 370, 19, 0xFF102030u);
}

// Names are numbered from 0, so the text of a row tells its place in the list: BlockNames(2) gives
// "キャラ0" and "キャラ1". A count of 0 gives an empty list.
std::vector<std::u16string> BlockNames(int iCount)
{
    std::vector<std::u16string> kNames;
    for (int i = 0; i < iCount; ++i)
        kNames.push_back(u"キャラ" + GString::FromUtf8(std::to_string(i).c_str()).Units());
    return kNames;
}

void FillBlackList(WindowTest&, int32_t iHandle)
{
    // Thirty names are more than the 23 rows shown, so the sample pictures a list that can scroll.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_BlackList>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetList(BlockNames(30));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BlackList, &PrepareBlackList, &FillBlackList);

class BlackListWindow : public WindowTest
{
protected:
    // Prepares and registers on every call, without asking whether the test has started, so each
    // test calls it just once.
    RvUI_Window_BlackList* OpenList()
    {
        PrepareBlackList(*this);
        RegisterListedWindow("RvUI_Window_BlackList");
        RvUI_Window_BlackList* pkWindow =
            KvUI_Cast<RvUI_Window_BlackList>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_BLACK_LIST)));
        Frame();
        return pkWindow;
    }
    static std::string Count(const RvUI_Window_BlackList& kWindow)
    {
        return GString(kWindow.GetCountText()->GetText().c_str()).ToUtf8();
    }
    // Counts the rows on screen, not the names held: with 100 names it gives 23.
    static int Shown(const RvUI_Window_BlackList& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_BlackList::ROWS; ++i)
            n += kWindow.GetRow(i).entry->IsVisible() ? 1 : 0;
        return n;
    }
    // The index is that of a row on screen; once the list is scrolled by 7, row 0 returns the
    // eighth name, "キャラ7".
    static std::string Name(const RvUI_Window_BlackList& kWindow, int i)
    {
        return GString(kWindow.GetRow(i).label->GetText()).ToUtf8();
    }
};

TEST_F(BlackListWindow, TheListTakesAtMostOneHundredNames)
{
    RvUI_Window_BlackList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iCount;
        size_t stHeld;
        int iShown;
        const char* pcCount;
    };
    // 101 names change nothing: the 100 before stay.
    const Case akCases[] = {
        {0, 0, 0, "0/100"}, {5, 5, 5, "5/100"}, {100, 100, 23, "100/100"}, {101, 100, 23, "100/100"}};
    for (const Case& k : akCases) {
        pkWindow->SetList(BlockNames(k.iCount));
        EXPECT_EQ(pkWindow->GetNames().size(), k.stHeld) << k.iCount;
        EXPECT_EQ(Shown(*pkWindow), k.iShown) << k.iCount;
        EXPECT_EQ(Count(*pkWindow), k.pcCount) << k.iCount;
    }
}

TEST_F(BlackListWindow, ScrollingShowsTheNamesFromTheFirstVisibleOne)
{
    RvUI_Window_BlackList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetList(BlockNames(30));
    EXPECT_EQ(Name(*pkWindow, 0), "キャラ0");
    EXPECT_EQ(Name(*pkWindow, 22), "キャラ22");
    // 7 is the furthest the list can scroll, as 30 names less 23 rows leave 7; row 22 then shows
    // name 22 + 7 = 29, the last one. The test sets the bar directly and calls RefreshRows()
    // itself before it reads the rows.
    pkWindow->GetScrollBar()->SetValue(7);
    pkWindow->RefreshRows();
    EXPECT_EQ(Name(*pkWindow, 0), "キャラ7");
    EXPECT_EQ(Name(*pkWindow, 22), "キャラ29");
    // At the end of the list every row is still filled.
    EXPECT_EQ(Shown(*pkWindow), 23);
}

TEST_F(BlackListWindow, TheListArrivesInItsUiEvent)
{
    RvUI_Window_BlackList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    // Created with new and not touched again once it is posted; the test does not delete it.
    RvUI_BlockListEvent* pkEvent = new RvUI_BlockListEvent();
    pkEvent->names = BlockNames(2);
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
    // The event is posted, not handed to the window directly, so a frame runs before the results
    // are read.
    Frame();
    // The counter and the rows must both follow, just as after a direct SetList().
    EXPECT_EQ(Count(*pkWindow), "2/100");
    EXPECT_EQ(Name(*pkWindow, 1), "キャラ1");
}

} // namespace
} // namespace window_test
