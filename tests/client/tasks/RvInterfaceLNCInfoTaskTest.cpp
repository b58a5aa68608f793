// The alignment task with window 365: opened by 846 kind 94, the own alignment pushed once and again only when it
// changes, and the task ended by the window's button, by its close box or by a missing own status.

#include "tests/client/tasks/ExpertTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LNC.h"
#include "client/tasks/RvInterfaceLNCInfoTask.h"

namespace window_test {
namespace {

class AlignmentTask : public ExpertTaskTest
{
protected:
    void SetUp() override
    {
        ExpertTaskTest::SetUp();
        StartExperts({}, {{34000, "閉じる"}, {34100, "アライメント"}});
    }
    RvInterfaceLNCInfoTask* Task() const { return Running<RvInterfaceLNCInfoTask>(RvInterfaceLNCInfoTask::TYPE_ID); }
    RvUI_Window_LNC* Window() { return WindowById<RvUI_Window_LNC>(RV_WINDOW_LNC); }
    int MarkerX() { return Window() ? Window()->GetMarkerFrame()->GetRect().left : -1; }
};

TEST_F(AlignmentTask, TheValueIsShownOnOpeningAndFollowedWhenItChanges)
{
    Status().m_alignment = 0;
    Request(new RvProcRequestMessage(RV_INTERFACE_LNC_INFO, 0, 0, 0, 0));
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_LNC), 1);
    // 0 lies on the scale, so the first frame pushes it (x 273).
    EXPECT_EQ(Task()->GetShownValue(), 0);
    EXPECT_EQ(MarkerX(), 273);
    // The same value later moves nothing; a new one moves the marker.
    Window()->GetMarkerFrame()->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 5, 203, 0, 0);
    Run();
    EXPECT_EQ(MarkerX(), 5);
    Status().m_alignment = -7500;
    Run();
    EXPECT_EQ(Task()->GetShownValue(), -7500);
    EXPECT_EQ(MarkerX(), 77);
    // A second request while it runs makes no second task.
    Request(new RvProcRequestMessage(RV_INTERFACE_LNC_INFO, 0, 0, 0, 0));
    EXPECT_EQ(Task()->GetShownValue(), -7500);

    // The bottom button closes the window and ends the task.
    ASSERT_TRUE(ClickAndRun("LNC/ButtonBar/Button"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_LNC), 1);
}

TEST_F(AlignmentTask, TheCloseBoxOrAMissingStatusEndsTheTask)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_LNC_INFO, 0, 0, 0, 0));
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(ClickAndRun(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_LNC), 1);

    Request(new RvProcRequestMessage(RV_INTERFACE_LNC_INFO, 0, 0, 0, 0));
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_LNC), 1);
    m_pkPlayer->m_spStatus = nullptr;
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_LNC), 1);
}

} // namespace
} // namespace window_test
