// The party board's entry tasks as a player uses them: interface 64 (invite board, task 132) or 65 (aspire board,
// task 133) opens window 300 with the player's name; the choice lists come from the search task once it runs; the
// post button sends the board's register request (540 / 570) with 1-based choices and the time in minutes, and
// stays disabled while the player holds an entry on either board.

#include "tests/client/tasks/PartyBoardTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace party_entry_test {

class PartyEntryTask : public PartyBoardTaskTest
{
protected:
    void Choose(int iChoice, int iItem)
    {
        ASSERT_NE(EntryWindow()->GetChoice(iChoice), nullptr);
        EntryWindow()->GetChoice(iChoice)->SelectItem(iItem, true);
        Frame();
    }
};

TEST_F(PartyEntryTask, TheListsComeFromTheSearchTaskOnceItRuns)
{
    OpenEntry(RV_INTERFACE_PARTY_ENTRY_INVITE);
    RvInterfacePartyEntryTask* pkTask = Entry(RvInterfacePartyEntryInviteTask::TYPE_ID);
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(EntryWindow(), nullptr);
    EXPECT_TRUE(EntryWindow()->IsVisible());
    EXPECT_EQ(Text(EntryWindow()->GetTitleLabel()), "メンバー募集の登録");
    EXPECT_EQ(Text(EntryWindow()->GetNameLabel()), "Aoi");
    // Without the search task every copy waits and the post button is off.
    EXPECT_EQ(pkTask->GetStateFlags() & 0x00F0, 0x00F0);
    EXPECT_EQ(EntryWindow()->GetChoice(0)->GetItemCount(), 0);
    EXPECT_FALSE(Enabled(EntryWindow()->GetButton(0)));
    EXPECT_TRUE(Enabled(EntryWindow()->GetButton(1)));
    ClickAndRun(EntryWindow()->GetButton(0));
    EXPECT_TRUE(probe->posts.empty());

    // The board opens (its own window moved aside); the lists are copied and the choices filled once.
    OpenBoard();
    ASSERT_NE(Search(), nullptr);
    SearchWindow()->MoveToPoint(GPoint{600, 0});
    Frame();
    Run();
    EXPECT_EQ(pkTask->GetStateFlags() & 0x00FF, 0) << "copied, and the refill done";
    ASSERT_EQ(EntryWindow()->GetChoice(0)->GetItemCount(), 3);
    EXPECT_EQ(EntryWindow()->GetChoice(0)->GetItemText(2).ToUtf8(), "レベル上げ");
    EXPECT_EQ(EntryWindow()->GetChoice(1)->GetItemCount(), 2);
    EXPECT_EQ(EntryWindow()->GetChoice(2)->GetItemCount(), 24);
    EXPECT_TRUE(Enabled(EntryWindow()->GetButton(0)));
    Choose(0, 1);
    Run();
    EXPECT_EQ(EntryWindow()->GetChosenItem(0), 1) << "the refill happens once, the choice stays";
}

TEST_F(PartyEntryTask, PostingSendsTheFormAndEndsTheTask)
{
    const struct
    {
        int32_t iInterface;
        int32_t iTypeId;
        uint32_t uiCode;
        const char* pcTitle;
    } akBoards[] = {{64, 132, 540, "メンバー募集の登録"}, {65, 133, 570, "参加希望の登録"}};
    OpenBoard();
    ASSERT_NE(SearchWindow(), nullptr);
    SearchWindow()->MoveToPoint(GPoint{600, 0});
    for (const auto& k : akBoards) {
        SCOPED_TRACE(k.uiCode);
        probe->posts.clear();
        OpenEntry(k.iInterface);
        ASSERT_NE(Entry(k.iTypeId), nullptr);
        ASSERT_NE(EntryWindow(), nullptr);
        EntryWindow()->MoveToPoint(GPoint{0, 0});
        Run();
        EXPECT_EQ(Text(EntryWindow()->GetTitleLabel()), k.pcTitle);
        // Purpose 2, the first play style, 23:50 to 00:00 and a comment.
        Choose(RvUI_Window_PTEntry::CHOICE_PURPOSE, 1);
        Choose(RvUI_Window_PTEntry::CHOICE_START_HOUR, 23);
        Choose(RvUI_Window_PTEntry::CHOICE_START_MINUTE, 5);
        ASSERT_TRUE(Type("PTEntry/CommentPanel/Comment", u"よろしく"));
        ASSERT_TRUE(ClickAndRun(EntryWindow()->GetButton(0)));
        ASSERT_EQ(probe->posts.size(), 1u);
        EXPECT_EQ(probe->posts[0].first, k.uiCode);
        const RvSearchListRecord& kPosted = probe->posts[0].second;
        EXPECT_EQ(kPosted.m_firstChoice, 2);
        EXPECT_EQ(kPosted.m_secondChoice, 1) << "the first item is sent as 1";
        EXPECT_EQ(kPosted.m_timeFrom, 1430);
        EXPECT_EQ(kPosted.m_timeTo, 0);
        EXPECT_EQ(kPosted.m_text, "よろしく");
        EXPECT_EQ(Entry(k.iTypeId), nullptr);
        EXPECT_FALSE(EntryWindow()->IsVisible());
    }
}

TEST_F(PartyEntryTask, AnEntryHeldOnEitherBoardKeepsThePostButtonOff)
{
    OpenBoard();
    ASSERT_NE(SearchWindow(), nullptr);
    SearchWindow()->MoveToPoint(GPoint{600, 0});
    Player().m_ownPartyEntryPost.m_postId = 5;
    OpenEntry(RV_INTERFACE_PARTY_ENTRY_INVITE);
    ASSERT_NE(EntryWindow(), nullptr);
    EntryWindow()->MoveToPoint(GPoint{0, 0});
    Run();
    EXPECT_FALSE(Enabled(EntryWindow()->GetButton(0)));
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 0, 0), RvInterfacePartyEntryInviteTask::TYPE_ID);
    Run();
    EXPECT_TRUE(probe->posts.empty()) << "the command itself is refused";
    Player().m_ownPartyEntryPost.m_postId = -1;
    Run();
    EXPECT_TRUE(Enabled(EntryWindow()->GetButton(0)));

    // The close button and the title bar's close control end the task without posting.
    ASSERT_TRUE(ClickAndRun(EntryWindow()->GetButton(1)));
    EXPECT_EQ(Entry(RvInterfacePartyEntryInviteTask::TYPE_ID), nullptr);
    OpenEntry(RV_INTERFACE_PARTY_ENTRY_ASPIRE);
    ASSERT_NE(Entry(RvInterfacePartyEntryAspireTask::TYPE_ID), nullptr);
    EntryWindow()->MoveToPoint(GPoint{0, 0});
    Frame();
    ASSERT_TRUE(ClickAndRun(EntryWindow()->GetCloseButton()));
    EXPECT_EQ(Entry(RvInterfacePartyEntryAspireTask::TYPE_ID), nullptr);
    EXPECT_TRUE(probe->posts.empty());
}

} // namespace party_entry_test
} // namespace
} // namespace window_test
