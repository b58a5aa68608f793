// The message to a trade-board offer's poster: interface 52 opens task 124 with the comment window 298; the send
// button posts the text with the entry id to the offer's board (705 sell, 675 buy, packet 302) and ends the task
// and the detail task, the cancel button and the title close end only the task.

#include "tests/client/tasks/DialogTaskFixture.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/tasks/RvInterfaceTradeDetailTask.h"
#include "client/tasks/RvInterfaceTradeMessageTask.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace window_test {
namespace {
namespace trade_message_test {

constexpr int32_t DETAIL_TYPE = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;

// The offer's detail task as far as the message task sees it: a task of its type that the process manager runs.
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

// Packet 302 of a message to an offer: the board word, the text and the entry id.
std::string MessagePacket(int32_t iBoard, const std::string& kText, int32_t iEntryId)
{
    const std::string kBody = Word(302) + Int(iBoard) + Word(kText.size() + 1) + kText + '\0' + Int(iEntryId);
    return Word(kBody.size() + 2) + kBody;
}

class TradeMessageTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({DETAIL_TYPE, RvInterfaceTradeMessageTask::TYPE_ID, RV_TASK_TYPE_PLAYER_INFO});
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
        Request(RvInterfaceTradeDetailTask::MakeOpenRequest(4711, 0, 2));
        ASSERT_TRUE(Tasks()->TaskExists(DETAIL_TYPE));
    }
    void OpenMessage(int32_t iEntryId, uint8_t ucBoardKind)
    {
        Request(RvInterfaceTradeDetailTask::MakeMessageTaskRequest(iEntryId, ucBoardKind));
        TakeRequests();
    }
    bool Running() const { return Tasks()->TaskExists(RvInterfaceTradeMessageTask::TYPE_ID); }

    OwnPlayerStandIn* player = nullptr;
};

TEST_F(TradeMessageTask, SendingPostsTheTextToTheOffersBoardAndEndsTheDetail)
{
    Begin();
    RvSentMessageRecord kOld;
    kOld.m_messageId = 12;
    kOld.m_postId = 99;
    kOld.m_text = "前のメッセージ";
    player->m_spData->m_latestSent[4] = kOld;
    struct Case
    {
        uint8_t ucBoardKind;
        const char16_t* pcTyped;
        const char* pcText;
        uint32_t uiCode;
        int32_t iBoardWord;
    };
    // A sell offer gets its message on board 9, a buy offer on board 11; an empty text is sent as it is.
    for (const Case& k :
         {Case{0, u"その剣はまだありますか", "その剣はまだありますか", 705, 9}, Case{1, u"", "", 675, 11}}) {
        if (!Tasks()->TaskExists(DETAIL_TYPE))
            Request(RvInterfaceTradeDetailTask::MakeOpenRequest(4711, k.ucBoardKind, 2));
        OpenMessage(4711 + k.ucBoardKind, k.ucBoardKind);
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
        EXPECT_EQ(kRequests[0].kRecord, MessagePacket(k.iBoardWord, k.pcText, 4711 + k.ucBoardKind))
            << kRequests[0].Hex();
        EXPECT_FALSE(Running());
        EXPECT_FALSE(Tasks()->TaskExists(DETAIL_TYPE)) << "sending ends the detail too";
        EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 4);
    }
    // The sell board's last-message record took the entry and the text; the buy board had none and has none.
    ASSERT_EQ(player->m_spData->m_latestSent.count(4), 1u);
    EXPECT_EQ(player->m_spData->m_latestSent[4].m_postId, 4711);
    EXPECT_EQ(player->m_spData->m_latestSent[4].m_text, "その剣はまだありますか");
    EXPECT_EQ(player->m_spData->m_latestSent.count(5), 0u);
}

TEST_F(TradeMessageTask, CancelAndTheTitleCloseEndOnlyTheMessage)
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

TEST_F(TradeMessageTask, ACommandOfAnotherSubIdOrWithoutPlayerDataSendsNothing)
{
    Begin(false);
    OpenMessage(4711, 0);
    ASSERT_TRUE(Type("Comment/Field/Edit", u"こんにちは"));
    // Button 0 with a sub id other than 0 is not the send button.
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 0, 1), RvInterfaceTradeMessageTask::TYPE_ID);
    Run();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(Running());
    // Without the player's data the send button does nothing at all: the window stays open.
    ASSERT_TRUE(Click("Comment/ButtonBar/Send"));
    Run();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(Running());
    EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), 1);
    EXPECT_TRUE(Tasks()->TaskExists(DETAIL_TYPE));
}

} // namespace trade_message_test
} // namespace
} // namespace window_test
