// The recovery notice (id 315): its fixed layout, one window for the id however often it is asked for, and a
// button press that reaches no task.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Recover.h"

namespace window_test {
namespace {

void PrepareRecover(WindowTest& kTest)
{
    kTest.GfcTexts({{64000, "閉じる"}, {64100, "悪魔の回復が完了しました"}});
    kTest.Image(62024, 370, 83, 0xFF1C3A50u);
    kTest.Image(62031, 370, 19, 0xFF2A4A60u);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Recover, &PrepareRecover, nullptr);

class RecoverWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PrepareRecover(*this);
        RegisterListedWindow("RvUI_Window_Recover");
    }
};

TEST_F(RecoverWindow, ItShowsItsFixedContentOnceForItsId)
{
    const int32_t iHandle = Open(RV_WINDOW_RECOVER);
    ASSERT_NE(iHandle, 0);
    EXPECT_EQ(RvUI_InterfaceManager::CreateWindow(RV_WINDOW_RECOVER, nullptr, nullptr, true), iHandle);
    auto* pkWindow = KvUI_Cast<RvUI_Window_Recover>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 327);
    EXPECT_EQ(pkWindow->GetHeader()->GetRect().top, 19);
    EXPECT_EQ(pkWindow->GetHeader()->GetHeight(), 83);
    EXPECT_EQ(GString(pkWindow->GetText()->GetText()).ToUtf8(), "悪魔の回復が完了しました");
    EXPECT_EQ(GString(pkWindow->GetButton()->GetText()).ToUtf8(), "閉じる");
    EXPECT_EQ(pkWindow->GetButton()->GetWidth(), 7 * 6);
    EXPECT_EQ(pkWindow->GetButton()->GetGCD().m_iMainIndex, 0);
    // The press is posted as the button's event; nothing else happens to the window.
    TakeMessages();
    ASSERT_TRUE(Click("Recover/ButtonBar/Button"));
    Settle();
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
}

} // namespace
} // namespace window_test
