// The mouse part of the client controls: clicks and drags around the press point, the switches, the order of
// a double click, the buttons that never drag, the drop target's hover look and the bad button value.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <string>
#include <vector>

namespace ui_test {
namespace {

// A client control that writes down what its mouse part reports.
class MouseProbe : public GCtrl, public KvUI_Base
{
public:
    static int32_t ClassId() { return 0; }
    KVUI_FORWARD_TO_KIT(GCtrl)
    explicit MouseProbe(const GRect& kRect) : GCtrl(0x1100, kRect, 0, 0, 0) { SetMouseEnable(true); }
    bool HandleInput(GInputMessage& kInput) override { return DispatchInput(this, kInput) || GCtrl::HandleInput(kInput); }

    void OnMouseWheel(GPoint, int iAmount) override { Note("wheel " + std::to_string(iAmount)); }
    void OnClick(int iButton, GPoint) override { Note("click " + std::to_string(iButton)); }
    void OnDoubleClick(int iButton, GPoint) override { Note("double " + std::to_string(iButton)); }
    void OnMouseDown(int iButton, GPoint) override { Note("down " + std::to_string(iButton)); }
    void OnMouseUp(int iButton, GPoint) override { Note("up " + std::to_string(iButton)); }
    void OnDrag(int iButton, GPoint kPoint) override
    {
        if (m_kEvents.empty() || m_kEvents.back() != "drag " + std::to_string(iButton))
            Note("drag " + std::to_string(iButton));
        KvUI_OnMouseBase::OnDrag(iButton, kPoint);
    }
    void OnDrop(int iButton, GPoint kPoint) override
    {
        Note("drop " + std::to_string(iButton));
        KvUI_OnMouseBase::OnDrop(iButton, kPoint);
    }
    void OnMouseStateChange(int iState) override
    {
        Note("state " + std::to_string(iState));
        KvUI_OnMouseBase::OnMouseStateChange(iState);
    }
    void CreateDragObject(GCtrl** ppkOut) override { *ppkOut = new GCtrl(0x1100, GRect{0, 0, 9, 9}, 0, 0, 0); }

    // The reports other than state changes, joined.
    std::string Actions() const
    {
        std::string kOut;
        for (const std::string& kEvent : m_kEvents)
            if (kEvent.rfind("state", 0) != 0)
                kOut += (kOut.empty() ? "" : ",") + kEvent;
        return kOut;
    }
    void Note(const std::string& kEvent) { m_kEvents.push_back(kEvent); }
    std::vector<std::string> m_kEvents;
};

class KvUI_OnMouseBaseTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
    // A probe on the desktop at (100, 100), 50 x 50.
    MouseProbe* AddProbe(int iX = 100, int iY = 100)
    {
        MouseProbe* pkProbe = new MouseProbe(GRectFromSize(iX, iY, 50, 50));
        EXPECT_NE(KvUI_GFCManager::RegisterControl(pkProbe, 3), 0);
        pkProbe->Release();
        return pkProbe;
    }
};

TEST_F(KvUI_OnMouseBaseTest, AReleaseInsideTheSquareClicksAndOneOutsideDrags)
{
    struct Case
    {
        int iDx, iDy;
        bool bDragEnable;
        const char* pcActions;
    };
    const Case akCases[] = {
        {4, 4, false, "down 0,up 0,click 0"},     // 4 pixels on both axes: still a click
        {-4, 4, true, "down 0,up 0,click 0"},     // the same with dragging allowed
        {5, 0, false, "down 0,up 0"},             // 5 pixels: no click, and no drag without dragEnable
        {0, -5, true, "down 0,drag 0,up 0,drop 0"}, // 5 pixels with dragEnable: a drag and a drop
    };
    for (const Case& kCase : akCases) {
        MouseProbe* pkProbe = AddProbe();
        pkProbe->SetClickEnable(true);
        pkProbe->SetDragEnable(kCase.bDragEnable);
        host->Move(120, 120);
        host->Press(120, 120);
        host->Move(120 + kCase.iDx, 120 + kCase.iDy);
        host->Release(120 + kCase.iDx, 120 + kCase.iDy);
        EXPECT_EQ(pkProbe->Actions(), kCase.pcActions) << kCase.iDx << "," << kCase.iDy;
        EXPECT_EQ(pkProbe->GetDragObject(), nullptr); // the drop removed the drag image
        EXPECT_FALSE(pkProbe->IsPressed(0));
        KvUI_GFCManager::UnregisterControlByObject(pkProbe);
    }
}

TEST_F(KvUI_OnMouseBaseTest, TheSwitchesDecideWhatIsReported)
{
    struct Case
    {
        const char* pcName;
        bool bMouse, bClick, bDouble, bDown, bInput;
        const char* pcActions;
        int iStateWhilePressed;
    };
    const Case akCases[] = {
        {"everything on", true, true, true, true, true, "down 0,up 0,click 0", 2},
        // without the master switch nothing is reported and the state stays
        {"mouse off", false, true, true, true, true, "", 0},
        // without click reaction the press and release still arrive
        {"click off", true, false, true, true, true, "down 0,up 0", 2},
        // without down no press is accepted, so there is no click either
        {"down off", true, true, true, false, true, "up 0", 1},
        // without input handling only the state follows the pointer
        {"input off", true, true, true, true, false, "", 1},
    };
    for (const Case& kCase : akCases) {
        MouseProbe* pkProbe = AddProbe();
        pkProbe->SetMouseEnable(kCase.bMouse);
        pkProbe->SetClickEnable(kCase.bClick);
        pkProbe->SetDoubleClickEnable(kCase.bDouble);
        pkProbe->SetDownEnable(kCase.bDown);
        pkProbe->SetInputHandling(kCase.bInput);
        host->Move(110, 110);
        host->Press(110, 110);
        EXPECT_EQ(pkProbe->GetMouseState(), kCase.iStateWhilePressed) << kCase.pcName;
        host->Release(110, 110);
        EXPECT_EQ(pkProbe->Actions(), kCase.pcActions) << kCase.pcName;
        host->Move(300, 300);
        EXPECT_EQ(pkProbe->GetMouseState(), 0) << kCase.pcName;
        KvUI_GFCManager::UnregisterControlByObject(pkProbe);
        host->AdvanceMilliseconds(1000); // no double click across cases
    }
}

TEST_F(KvUI_OnMouseBaseTest, ADoubleClickPressesThenReportsTheDoubleClickAndStartsAPress)
{
    MouseProbe* pkProbe = AddProbe();
    pkProbe->SetDoubleClickEnable(true);
    host->Move(110, 110);
    EXPECT_TRUE(pkProbe->OnMyMouseProc(pkProbe, GFC_Input_Mouse_Message_OnDblClick, 0, 0, 10, 10));
    EXPECT_EQ(pkProbe->Actions(), "down 0,double 0");
    EXPECT_TRUE(pkProbe->IsDoubleClicked(0));
    EXPECT_TRUE(pkProbe->IsPressed(0));
    EXPECT_EQ(*pkProbe->GetPressLocal(), (GPoint{10, 10}));
    EXPECT_EQ(*pkProbe->GetPressPoint(), (GPoint{110, 110}));
    EXPECT_EQ(host->Capture(), pkProbe);
    EXPECT_TRUE(pkProbe->OnMyMouseProc(pkProbe, GFC_Input_Mouse_Message_OnUp, 0, 0, 10, 10));
    EXPECT_FALSE(pkProbe->IsDoubleClicked(0));
    EXPECT_EQ(host->Capture(), nullptr);
}

TEST_F(KvUI_OnMouseBaseTest, TheRightAndMiddleButtonsClickButNeverDrag)
{
    for (int iButton : {1, 2}) {
        MouseProbe* pkProbe = AddProbe();
        pkProbe->SetClickEnable(true);
        pkProbe->SetDragEnable(true);
        host->Press(110, 110, iButton);
        host->Release(110, 110, iButton);
        host->AdvanceMilliseconds(1000); // not a double click
        host->Press(110, 110, iButton);
        host->Move(130, 130);
        EXPECT_EQ(pkProbe->GetDragObject(), nullptr) << iButton;
        host->Release(130, 130, iButton);
        const std::string kB = std::to_string(iButton);
        // the press is marked as a drag and dropped, but no drag image is made
        EXPECT_EQ(pkProbe->Actions(), "down " + kB + ",up " + kB + ",click " + kB + ",down " + kB + ",drag " + kB +
                                          ",up " + kB + ",drop " + kB)
            << iButton;
        KvUI_GFCManager::UnregisterControlByObject(pkProbe);
        host->AdvanceMilliseconds(1000);
    }
}

TEST_F(KvUI_OnMouseBaseTest, TheControlUnderTheDragImageShowsItsHoverLook)
{
    MouseProbe* pkSource = AddProbe(100, 100);
    MouseProbe* pkTarget = AddProbe(200, 100);
    pkSource->SetDragEnable(true);
    host->Move(110, 110);
    host->Press(110, 110);
    host->Move(130, 110);
    GCtrl* pkDrag = pkSource->GetDragObject();
    ASSERT_NE(pkDrag, nullptr);
    // the image keeps the grab offset: pressed 10 pixels into the source
    EXPECT_EQ(pkDrag->GetRect().left, 120);
    EXPECT_EQ(pkDrag->GetRect().top, 100);
    EXPECT_EQ(pkTarget->GetMouseState(), 0);
    host->Move(215, 110);
    EXPECT_EQ(pkSource->GetDropTarget(), pkTarget);
    EXPECT_EQ(pkTarget->GetMouseState(), 1);
    // empty desktop clears the highlight
    host->Move(400, 400);
    EXPECT_EQ(pkSource->GetDropTarget(), nullptr);
    EXPECT_EQ(pkTarget->GetMouseState(), 0);
    // a kit-only control clears it as well
    host->Move(215, 110);
    EXPECT_EQ(pkTarget->GetMouseState(), 1);
    GCtrl* pkPlain = new GCtrl(0x1100, GRectFromSize(300, 100, 50, 50), 0, 0, 0);
    KvUI_GFCManager::RegisterControl(pkPlain, 3);
    pkPlain->Release();
    host->Move(310, 110);
    EXPECT_EQ(pkTarget->GetMouseState(), 0);
    host->Release(310, 110);
    EXPECT_EQ(pkSource->GetDragObject(), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkDrag), 0);
}

TEST_F(KvUI_OnMouseBaseTest, ABadButtonValueIsLoggedAndLeftToTheKit)
{
    MouseProbe* pkProbe = AddProbe();
    // 3 is neither a button nor a whole multiple of 128
    for (uint16_t uiId : {GFC_Input_Mouse_Message_OnDown, GFC_Input_Mouse_Message_OnUp, GFC_Input_Mouse_Message_OnWheel}) {
        EXPECT_FALSE(pkProbe->OnMyMouseProc(pkProbe, uiId, 3, 0, 10, 10));
        EXPECT_NE(LastLogLine().find("OnMyMouseProc Error!"), std::string::npos);
        EXPECT_NE(LastLogLine().find("KvUI_OnMouseBase"), std::string::npos);
    }
    EXPECT_EQ(pkProbe->Actions(), "");
    EXPECT_FALSE(pkProbe->IsPressed(0));
    // a wheel amount of two notches back is a multiple of 128 and is reported
    EXPECT_TRUE(pkProbe->OnMyMouseProc(pkProbe, GFC_Input_Mouse_Message_OnWheel, -256, 0, 110, 110));
    EXPECT_EQ(pkProbe->Actions(), "wheel -256");
}

TEST_F(KvUI_OnMouseBaseTest, TheBalloonTextKeepsNoEmptyTextAndCopiesHoldTheirOwnReference)
{
    MouseProbe kProbe(GRect{});
    GFormattedString* pkEmpty = GFormattedString::Create(u"");
    kProbe.SetBalloonHelp(pkEmpty);
    EXPECT_EQ(kProbe.GetBalloonHelp(), nullptr);
    GFormattedString* pkText = GFormattedString::Create(u"help");
    kProbe.SetBalloonHelp(pkText);
    EXPECT_EQ(kProbe.GetBalloonHelp(), pkText);
    EXPECT_EQ(pkText->GetRefCount(), 2);
    {
        KvUI_OnMouseBase kCopy(kProbe);
        EXPECT_EQ(kCopy.GetBalloonHelp(), pkText);
        EXPECT_EQ(pkText->GetRefCount(), 3);
    }
    EXPECT_EQ(pkText->GetRefCount(), 2);
    kProbe.SetBalloonHelp(nullptr);
    EXPECT_EQ(pkText->GetRefCount(), 1);
    pkText->Release();
    pkEmpty->Release();
}

} // namespace
} // namespace ui_test
