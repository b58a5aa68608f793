// The episode text window (window 154): its four texts set by UI events addressed to its labels and text area,
// the addresses it resolves itself and those it leaves to the window base, and its close button's event.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisodeDetail.h"

namespace window_test {
namespace {

// The image is as wide as the window the first test expects (370) and as tall as its heading (82),
// so a change of size here can affect those expectations. OpenDetail runs this before the window
// is opened.
void PrepareEpisodeDetail(WindowTest& kTest)
{
    kTest.Image(62024, 370, 82, 0xFF203A50u);
}

// The address is the window's handle, kind 10 and a sub id that picks the label. The event is
// posted to the manager rather than applied to the window, so a caller must run Settle before it
// reads the label.
void PostEpisodeLabel(int32_t iHandle, int32_t iSubId, const std::u16string& kText)
{
    auto* pkData = new KvUI_LabelEventData();
    pkData->SetText(kText);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(14, GCD(iHandle, 10, iSubId), pkData), false);
}

// Kind 11 and event number 15 belong to the text area, as 10 and 14 belong to the labels; the two
// pairs must not be mixed.
void PostEpisodeText(int32_t iHandle, int32_t iSubId, const char16_t* pcText)
{
    auto* pkData = new KvUI_EditEventData();
    GFormattedString* pkText = CreateGTMLText(pcText);
    pkData->SetText(pkText);
    // The reference from CreateGTMLText is given up only once the event data has the text; pkText
    // must not be used after this.
    pkText->Release();
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(15, GCD(iHandle, 11, iSubId), pkData), false);
}

void FillEpisodeDetail(WindowTest& kTest, int32_t iHandle)
{
    PostEpisodeLabel(iHandle, 0, u"第三話　森の奥へ");
    PostEpisodeLabel(iHandle, 1, u"依頼者：森の番人");
    PostEpisodeLabel(iHandle, 2, u"場所：迷いの森");
    PostEpisodeText(iHandle, 0, u"森の奥で消えた仲間を探し出し、無事に連れ帰ってほしい。\n道は深い霧に覆われている。");
    // One Settle after all four posts, so both the sample and the test can rely on the texts when
    // this returns.
    kTest.Settle();
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_QuestEpisodeDetail, &PrepareEpisodeDetail, &FillEpisodeDetail);

class EpisodeDetailWindow : public WindowTest
{
protected:
    // Prepares the image and registers the window before opening it, and keeps the handle because
    // the posting helpers address controls through it. The result is null if the cast fails, so
    // each test asserts it before use.
    RvUI_Window_QuestEpisodeDetail* OpenDetail()
    {
        PrepareEpisodeDetail(*this);
        RegisterListedWindow("RvUI_Window_QuestEpisodeDetail");
        m_iHandle = Open(RvUI_Window_QuestEpisodeDetail::WINDOW_ID);
        return KvUI_Cast<RvUI_Window_QuestEpisodeDetail>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    int32_t m_iHandle = 0;
};

TEST_F(EpisodeDetailWindow, EventsFillTheHeadingLinesAndTheText)
{
    RvUI_Window_QuestEpisodeDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 318);
    FillEpisodeDetail(*this, m_iHandle);
    EXPECT_EQ(TextOf("EpisodeDetail/Heading/Title"), "第三話　森の奥へ");
    EXPECT_EQ(TextOf("EpisodeDetail/Heading/Second"), "依頼者：森の番人");
    EXPECT_EQ(TextOf("EpisodeDetail/Heading/Third"), "場所：迷いの森");
    // Looks for a phrase from the second line only, so a text cut at its line break would fail
    // here.
    EXPECT_NE(TextOf("EpisodeDetail/Text").find("霧に覆われている"), std::string::npos);
    EXPECT_EQ(Find("EpisodeDetail/Heading")->GetHeight(), 82);
    // The text area answers to kind 11 whatever the sub id; kind 10 only for sub ids 0 to 2.
    struct Case
    {
        int32_t iKind;
        int32_t iSubId;
        GCtrl* pkExpected;
    };
    const Case akCases[] = {{10, 0, pkWindow->titleLabel}, {10, 1, pkWindow->secondLabel},
                            {10, 2, pkWindow->thirdLabel}, {10, 3, nullptr},
                            {11, 0, pkWindow->textEdit},   {11, 7, pkWindow->textEdit}};
    for (const Case& c : akCases) {
        // Folds both numbers into one trace value: kind 10 with sub id 3 reads 1003, kind 11 with
        // sub id 7 reads 1107.
        SCOPED_TRACE(c.iKind * 100 + c.iSubId);
        EXPECT_EQ(pkWindow->GetControlByGCD(GCD(m_iHandle, c.iKind, c.iSubId)), c.pkExpected);
    }
    // An event for sub id 3 resolves to nothing and leaves the lines as they were.
    PostEpisodeLabel(m_iHandle, 3, u"x");
    Settle();
    // The third line has the highest valid sub id, 2, so it is the one that would change if 3 were
    // clamped to the last label.
    EXPECT_EQ(TextOf("EpisodeDetail/Heading/Third"), "場所：迷いの森");
}

TEST_F(EpisodeDetailWindow, TheCloseButtonReportsWithTheGroupsAddress)
{
    RvUI_Window_QuestEpisodeDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_NE(pkWindow->buttons->GetButton(0), nullptr);
    EXPECT_EQ(pkWindow->buttons->GetButton(0)->GetWidth(), 59);
    EXPECT_EQ(pkWindow->buttons->GetButton(0)->GetHeight(), 17);
    // Discards what opening the window recorded, so the loop below sees only what the click
    // causes.
    TakeEvents();
    ASSERT_TRUE(Click(pkWindow->buttons->GetButton(0)));
    // Without this flag a click that reports nothing would pass, since the expectations inside the
    // loop would never run.
    bool bReported = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == KvUI_StringEvent::TYPE) {
            bReported = true;
            EXPECT_EQ(kEvent.iWindowId, RvUI_Window_QuestEpisodeDetail::WINDOW_ID);
            EXPECT_EQ(kEvent.kGCD.m_iKind, 8);
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 0);
        }
    EXPECT_TRUE(bReported);
}

} // namespace
} // namespace window_test
