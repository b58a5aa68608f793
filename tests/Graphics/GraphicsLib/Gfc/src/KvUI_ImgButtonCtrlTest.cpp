// The image-strip button and the list entry: their messages to the owner window, looks by pointer state,
// strip cells, execute-on-press and the click reports.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_test {
namespace {

// A window that writes down the picture buttons' and list entries' messages by name.
class MessageWindow : public TestWindow
{
public:
    bool HandleMessage(const GMessage& kMessage) override
    {
        const struct
        {
            uint16_t uiId;
            const char* pcName;
        } akNames[] = {{KVUI_MID_IMGBTN_ENTER, "enter"}, {KVUI_MID_IMGBTN_LEAVE, "leave"},
                       {KVUI_MID_IMGBTN_DOWN, "down"},   {KVUI_MID_IMGBTN_UP, "up"},
                       {KVUI_MID_BUTTON_EXEC, "exec"},   {KVUI_MID_IMGBTN_CHANGE_ENABLE, "enable"},
                       {KVUI_MID_LISTBASE_SELECT, "select"}};
        for (const auto& kName : akNames)
            if (kMessage.id == kName.uiId) {
                m_kMessages.push_back(std::string(kName.pcName) + " " + std::to_string(kMessage.param[0]) + "," +
                                      std::to_string(kMessage.param[1]));
                m_kLast = kMessage;
            }
        return TestWindow::HandleMessage(kMessage);
    }
    std::string Joined() const
    {
        std::string kOut;
        for (const std::string& kMessage : m_kMessages)
            kOut += (kOut.empty() ? "" : "|") + kMessage;
        return kOut;
    }
    std::vector<std::string> m_kMessages;
    GMessage m_kLast;
};

class KvUI_ImgButtonCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        m_pkWindow = new MessageWindow();
        m_pkWindow->SetMovable(false); // a press the controls leave to the kit must not move the window
        KvUI_GFCManager::RegisterControl(m_pkWindow, 3);
        m_pkWindow->Release();
        m_pkWindow->OnRestore(nullptr, nullptr);
        host->Click(m_pkWindow->GetScreenOrigin().x + 190, m_pkWindow->GetScreenOrigin().y + 90); // activated
        host->AdvanceMilliseconds(1000);
        KvUI_GFCManager::ClearEventQueue();
    }
    template <class T>
    T* Add(T* pkControl)
    {
        m_pkWindow->AddChild(pkControl);
        pkControl->Release();
        return pkControl;
    }
    GPoint Inside(GCtrl* pkControl) const
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        return {kAt.x + 5, kAt.y + 5};
    }
    MessageWindow* m_pkWindow = nullptr;
};

TEST_F(KvUI_ImgButtonCtrlTest, TheButtonReportsThePointerAndExecutesOnRelease)
{
    KvUI_ImgButtonCtrl* pkButton = Add(new KvUI_ImgButtonCtrl(m_pkWindow, 40, 20, true, true, 0x11111111u, 0x22222222u,
                                                              0x33333333u, false, false));
    pkButton->Resize(20, 20, 40, 20, 0);
    pkButton->SetMessageParams(7, 8);
    GBitmap* pkStrip = GBitmap::Create(40, 80);
    pkButton->SetImageWithOffset(pkStrip, 0, 0);
    pkStrip->Release();
    const GPoint kIn = Inside(pkButton);
    host->Move(kIn.x, kIn.y);
    EXPECT_EQ(pkButton->GetState(), KvUI_ImgButtonCtrl::STATE_OVER);
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -20})); // the over cell
    host->Press(kIn.x, kIn.y);
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -40})); // the pressed cell
    host->Release(kIn.x, kIn.y);
    EXPECT_EQ(m_pkWindow->Joined(), "enter 7,8|down 7,8|exec 7,8|up 7,8");
    EXPECT_TRUE(pkButton->IsExecuted());
    const std::vector<KvUI_UIEvent*> kEvents = [] {
        std::vector<KvUI_UIEvent*> k;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
            if (kEntry.second->m_iType == KvUI_StringEvent::TYPE)
                k.push_back(kEntry.second);
        return k;
    }();
    ASSERT_EQ(kEvents.size(), 1u);
    const GCD& kGCD = static_cast<KvUI_StringEvent*>(kEvents[0])->m_kGCD;
    EXPECT_EQ(kGCD.m_iWindowHandle, m_pkWindow->GetHandle());
    EXPECT_EQ(kGCD.m_iMainIndex, 7);
    EXPECT_EQ(kGCD.m_iSubId, 8);
    // disabled: the fourth cell, the grey caption, and a report
    pkButton->SetEnable(false, true);
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -60}));
    EXPECT_NE(m_pkWindow->Joined().find("enable 7,8"), std::string::npos);
    // a selected button keeps its executed fill and reports neither enter nor leave
    pkButton->SetEnable(true, true);
    pkButton->SetSelected(true);
    m_pkWindow->m_kMessages.clear();
    host->Move(300, 300);
    host->Move(kIn.x, kIn.y);
    EXPECT_EQ(m_pkWindow->Joined(), "");
    GColor uiFill = 0;
    pkButton->GetPropertyColor(GFC_Control_Image_Color_Inner, uiFill);
    EXPECT_EQ(uiFill, 0x33333333u);
}

TEST_F(KvUI_ImgButtonCtrlTest, OptionsOfThePictureButton)
{
    // an over colour of 0 forces the executed colour to 0
    KvUI_ImgButtonCtrl kPlain(nullptr, 10, 10, true, false, 1u, 0u, 0xFFFFFFFFu, false, false);
    EXPECT_EQ(kPlain.GetExecutedColor(), 0u);
    // execute-on-press: once at the press, and the release sends nothing
    KvUI_ImgButtonCtrl* pkButton = Add(new KvUI_ImgButtonCtrl(m_pkWindow, 40, 20, true, false, 0x11111111u,
                                                              0x22222222u, 0x33333333u, true, true));
    pkButton->Resize(20, 20, 40, 20, 0);
    const GPoint kIn = Inside(pkButton);
    host->Move(kIn.x, kIn.y);
    host->Press(kIn.x, kIn.y);
    host->Release(kIn.x, kIn.y);
    EXPECT_EQ(m_pkWindow->Joined(), "enter -1,-1|exec -1,-1|down -1,-1");
    // a right press executes with the right-button flag
    m_pkWindow->m_kMessages.clear();
    host->AdvanceMilliseconds(1000);
    host->Press(kIn.x, kIn.y, 1);
    EXPECT_EQ(m_pkWindow->Joined(), "exec -1,-1|down -1,-1");
    EXPECT_EQ(m_pkWindow->m_kLast.param[3], 0); // the last is the down; the exec carried it
    host->Release(kIn.x, kIn.y, 1);
    // a too long UTF-8 caption is cut between characters: the pair that would end at unit 520 is left out
    std::string kLong(600, 'a');
    kLong.replace(518, 4, "\xF0\x9F\x98\x80");
    pkButton->SetTextUtf8(kLong.c_str(), 0);
    EXPECT_EQ(pkButton->GetCaption()->GetText().GetLength(), 518);
    // not reactive: the look stays and nothing is sent
    pkButton->SetReactive(false);
    m_pkWindow->m_kMessages.clear();
    host->Move(300, 300);
    host->Move(kIn.x, kIn.y);
    EXPECT_EQ(m_pkWindow->Joined(), "");
}

TEST_F(KvUI_ImgButtonCtrlTest, AListEntryLightsUpAndReportsItsClicks)
{
    KvUI_ListBase* pkEntry = Add(new KvUI_ListBase(m_pkWindow, nullptr, false, 0x01010101u, 0x4CFF6600u, 0x33FF6600u));
    pkEntry->Resize(20, 20, 100, 20, 0);
    GSize kSize;
    pkEntry->CalcPreferredSize(kSize, 1);
    EXPECT_EQ(kSize, (GSize{105, 25}));
    EXPECT_EQ(pkEntry->GetSkinPart(1)->GetWidth(), 80);
    pkEntry->SetUserData(3, 9);
    const GPoint kIn = Inside(pkEntry);
    host->Move(kIn.x, kIn.y);
    EXPECT_EQ(pkEntry->GetFill(), 0x33FF6600u);
    host->Click(kIn.x, kIn.y, 1);
    EXPECT_EQ(m_pkWindow->Joined(), "select 3,9");
    EXPECT_EQ(pkEntry->GetFill(), 0x4CFF6600u);
    const KvUI_ListSelectEvent* pkEvent = nullptr;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        if (kEntry.second->m_iType == KvUI_ListSelectEvent::TYPE)
            pkEvent = static_cast<const KvUI_ListSelectEvent*>(kEntry.second);
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->m_iValue, 1);
    EXPECT_EQ(pkEvent->m_kGCD.m_iMainIndex, 3);
    EXPECT_EQ(pkEvent->m_kGCD.m_iReserved1, 9);
    EXPECT_EQ(pkEvent->m_kGCD.m_iSubIndex, 1); // the right button
    // without the window's confirmation the look goes on leave
    host->Move(300, 300);
    EXPECT_EQ(pkEntry->GetFill(), 0x01010101u);
    // confirmed: entering and leaving keep the selected look and send nothing
    pkEntry->SetSelect(true);
    m_pkWindow->m_kMessages.clear();
    host->Move(kIn.x, kIn.y);
    host->Move(300, 300);
    EXPECT_EQ(pkEntry->GetFill(), 0x4CFF6600u);
    EXPECT_EQ(m_pkWindow->Joined(), "");
    // not reactive: the kit's disabled flag, no look change, no report
    pkEntry->SetSelect(false);
    pkEntry->SetReactive(false);
    EXPECT_TRUE(pkEntry->GetFlagWord1() & 0x2u);
    host->AdvanceMilliseconds(1000);
    host->Click(kIn.x, kIn.y);
    EXPECT_EQ(pkEntry->GetFill(), 0x01010101u);
    EXPECT_EQ(m_pkWindow->Joined(), "");
}

TEST_F(KvUI_ImgButtonCtrlTest, AListEntrysCoverIsHiddenAtFirstAndShowsTranslucentBlack)
{
    KvUI_ListBase* pkEntry = Add(new KvUI_ListBase(m_pkWindow, nullptr, false, 0x01010101u, 0x4CFF6600u, 0x33FF6600u));
    ASSERT_NE(pkEntry->GetOverlay(), nullptr);
    EXPECT_FALSE(pkEntry->GetOverlay()->IsVisible());
    GColor uiCover = 0;
    pkEntry->GetOverlay()->GetPropertyColor(GFC_Control_Image_Color_Inner, uiCover);
    EXPECT_EQ(uiCover, 0x80000000u);
    for (bool bCovered : {true, false, true}) {
        pkEntry->SetCover(bCovered);
        EXPECT_EQ(pkEntry->GetOverlay()->IsVisible(), bCovered);
    }
}

// What the windows call SetText, SetTextUtf8 and SetFormattedText on a button and on a list entry fills the
// balloon help; the button's caption stays.
TEST_F(KvUI_ImgButtonCtrlTest, TheTextSettersOfTheWindowsFillTheBalloonHelp)
{
    KvUI_ImgButtonCtrl* pkButton = Add(new KvUI_ImgButtonCtrl(m_pkWindow, 60, 20));
    KvUI_ListBase* pkEntry = Add(new KvUI_ListBase(m_pkWindow));
    pkButton->SetTextW(u"caption", 0);
    GFormattedString* pkStyled = GFormattedString::Create(u"styled");
    struct Case
    {
        const char* pcWhat;
        std::function<void()> fnSet;
        std::function<GFormattedString*()> fnBalloon;
        const char16_t* pcExpected;
    } akCases[] = {
        {"button SetText", [&] { pkButton->SetText(u"help"); }, [&] { return pkButton->GetBalloonHelp(); }, u"help"},
        {"button SetFormattedText", [&] { pkButton->SetFormattedText(pkStyled); },
         [&] { return pkButton->GetBalloonHelp(); }, u"styled"},
        {"entry SetText", [&] { pkEntry->SetText(u"\u65E5\u672C"); }, [&] { return pkEntry->GetBalloonHelp(); },
         u"\u65E5\u672C"},
        {"entry SetTextUtf8", [&] { pkEntry->SetTextUtf8("\xE6\x97\xA5"); }, [&] { return pkEntry->GetBalloonHelp(); },
         u"\u65E5"},
        {"entry SetFormattedText", [&] { pkEntry->SetFormattedText(pkStyled); },
         [&] { return pkEntry->GetBalloonHelp(); }, u"styled"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.fnSet();
        GFormattedString* pkBalloon = kCase.fnBalloon();
        ASSERT_NE(pkBalloon, nullptr);
        EXPECT_TRUE(pkBalloon->GetPlainText() == GString(kCase.pcExpected)) << pkBalloon->GetPlainText().ToUtf8();
        EXPECT_NE(pkBalloon, pkStyled); // a copy
    }
    pkStyled->Release();
    EXPECT_TRUE(pkButton->GetCaption()->GetText() == GString(u"caption"));
}

} // namespace
} // namespace ui_test
