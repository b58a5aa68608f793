// The message to a party board entry's poster: interface 66 opens task 134 with the comment window 298; the send
// button posts the text with the entry id to the entry's board (555 invite, 585 aspire, packet 302), records it as
// the board's last sent message and ends the task and the detail task; cancel and the title close end only the task.

#include "tests/client/tasks/DialogTaskFixture.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"
#include "client/app/RvTaskFactory.h"
#include "client/tasks/RvInterfacePartyDetailTask.h"
#include "client/tasks/RvInterfacePartyMessageTask.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace window_test {
namespace {
namespace party_message_test {

constexpr int32_t DETAIL_TYPE = RvInterfacePartyDetailTask::TYPE_ID;

// The entry's detail task as far as the message task sees it: a task of its type that the process manager runs.
class DetailStandIn : public RvTask
{
public:
    DetailStandIn() { SetTypeId(DETAIL_TYPE); }
    static RvTask* Create(const RvTaskMessage*) { return new DetailStandIn; }
};

std::string Word(size_t stValue)
{
    return std::string{static_cast<char>(stValue & 0xFF), static_cast<char>((stValue >> 8) & 0xFF)};
}

std::string Int(int32_t iValue)
{
    const uint32_t u = static_cast<uint32_t>(iValue);
    return Word(u & 0xFFFF) + Word(u >> 16);
}

// Packet 302 of a message to an entry: the board kind, the text and the entry id.
std::string MessagePacket(int32_t iBoard, const std::string& kText, int32_t iEntryId)
{
    const std::string kBody = Word(302) + Int(iBoard) + Word(kText.size() + 1) + kText + '\0' + Int(iEntryId);
    return Word(kBody.size() + 2) + kBody;
}

class PartyMessageTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({DETAIL_TYPE, RvInterfacePartyMessageTask::TYPE_ID, RV_TASK_TYPE_PLAYER_INFO});
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        RvTaskFactory::Unregister(DETAIL_TYPE);
        RvTaskFactory::Register(DETAIL_TYPE, &DetailStandIn::Create);
    }
    void Begin(bool bPlayer = true)
    {
        StartGame({{RvUI_Window_Comment::TEXT_CAPTION, "メッセージ"},
                   {RvUI_Window_Comment::TEXT_SEND, "送信"},
                   {RvUI_Window_Comment::TEXT_CANCEL, "キャンセル"}});
        if (bPlayer)
            player = AddTask(new OwnPlayerStandIn, 5);
        OpenDetail(0);
    }
    void OpenDetail(uint8_t ucMode)
    {
        Request(RvInterfacePartyDetailTask::MakeOpenRequest(4711, ucMode, RvInterfacePartyDetailTask::OTHER_ENTRY));
        ASSERT_TRUE(Tasks()->TaskExists(DETAIL_TYPE));
    }
    void OpenMessage(int32_t iEntryId, uint8_t ucMode)
    {
        Request(RvInterfacePartyDetailTask::MakeMessageTaskRequest(iEntryId, ucMode));
        TakeRequests();
    }
    bool Running() const { return Tasks()->TaskExists(RvInterfacePartyMessageTask::TYPE_ID); }

    OwnPlayerStandIn* player = nullptr;
};

TEST_F(PartyMessageTask, SendingPostsTheTextToTheEntrysBoardAndEndsTheDetail)
{
    Begin();
    RvSentMessageRecord kOld;
    kOld.m_messageId = 12;
    kOld.m_postId = 99;
    kOld.m_text = "前のメッセージ";
    player->m_spData->m_latestSent[1] = kOld;
    player->m_spData->m_latestSent[0] = kOld;
    struct Case
    {
        uint8_t ucMode;
        const char16_t* pcTyped;
        const char* pcText;
        uint32_t uiCode;
        int32_t iBoardKind;
        int32_t iSlot;
    };
    // The invite board's message goes to board kind 3, the aspire board's to kind 1; an empty text is sent as it is.
    for (const Case& k :
         {Case{0, u"参加させてください", "参加させてください", 555, 3, 1}, Case{1, u"", "", 585, 1, 0}}) {
        if (!Tasks()->TaskExists(DETAIL_TYPE))
            OpenDetail(k.ucMode);
        OpenMessage(5000 + k.ucMode, k.ucMode);
        ASSERT_TRUE(Running());
        EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 1);
        if (*k.pcTyped) {
            ASSERT_TRUE(Type("Comment/Field/Edit", k.pcTyped));
        }
        ASSERT_TRUE(Click("Comment/ButtonBar/Send"));
        Run();
        const std::vector<RequestRecord> kRequests = TakeRequests();
        ASSERT_EQ(kRequests.size(), 1u) << k.uiCode;
        EXPECT_EQ(kRequests[0].uiCode, k.uiCode);
        EXPECT_EQ(kRequests[0].usPacketId, 302);
        EXPECT_EQ(kRequests[0].kRecord, MessagePacket(k.iBoardKind, k.pcText, 5000 + k.ucMode)) << kRequests[0].Hex();
        EXPECT_FALSE(Running());
        EXPECT_FALSE(Tasks()->TaskExists(DETAIL_TYPE)) << "sending ends the detail too";
        EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 4);
        // The board's last sent message took the entry and the text.
        EXPECT_EQ(player->m_spData->m_latestSent[k.iSlot].m_postId, 5000 + k.ucMode);
        EXPECT_EQ(player->m_spData->m_latestSent[k.iSlot].m_text, k.pcText);
        EXPECT_EQ(player->m_spData->m_latestSent[k.iSlot].m_messageId, 12) << "the message id stays the server's";
    }
}

TEST_F(PartyMessageTask, CancelAndTheTitleCloseEndOnlyTheMessage)
{
    Begin();
    // The cancel button, then the title bar's close.
    for (const char* pcPath : {"Comment/ButtonBar/Cancel", ""}) {
        OpenMessage(4711, 0);
        ASSERT_TRUE(Type("Comment/Field/Edit", u"やっぱりやめます"));
        if (*pcPath) {
            ASSERT_TRUE(Click(pcPath));
        } else {
            RvUI_Window_Comment* pkWindow = WindowById<RvUI_Window_Comment>(RvUI_Window_Comment::WINDOW_ID);
            ASSERT_NE(pkWindow, nullptr);
            ASSERT_NE(pkWindow->GetCloseButton(), nullptr);
            ASSERT_TRUE(Click(pkWindow->GetCloseButton()));
        }
        Run();
        EXPECT_TRUE(TakeRequests().empty()) << pcPath;
        EXPECT_FALSE(Running()) << pcPath;
        EXPECT_TRUE(Tasks()->TaskExists(DETAIL_TYPE)) << pcPath;
        EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 4);
    }
    // Opened again after a text was typed: the field is empty.
    OpenMessage(4711, 0);
    EXPECT_EQ(TextOf("Comment/Field/Edit"), "");
}

TEST_F(PartyMessageTask, WithoutPlayerDataNothingIsSentButBothTasksEnd)
{
    Begin(false);
    OpenMessage(4711, 1);
    ASSERT_TRUE(Type("Comment/Field/Edit", u"こんにちは"));
    // Button 0 with a sub id other than 0 is not the send button.
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 0, 1), RvInterfacePartyMessageTask::TYPE_ID);
    Run();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(Running());
    // Without the player's data the send button sends nothing, and still closes and ends both tasks.
    ASSERT_TRUE(Click("Comment/ButtonBar/Send"));
    Run();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_FALSE(Running());
    EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 4);
    EXPECT_FALSE(Tasks()->TaskExists(DETAIL_TYPE));
}

} // namespace party_message_test
} // namespace
} // namespace window_test
