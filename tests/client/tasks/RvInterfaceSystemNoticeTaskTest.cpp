// The player request notices with the wide yes/no dialog (window 453): requests by name, trade requests, offers
// and skill requests asked and answered, the busy refusals while one is pending, the results and withdrawals,
// and the shared-fusion partner.

#include "tests/client/tasks/HudTaskFixture.h"

#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfaceSystemNoticeTask.h"

#include <cstring>

namespace window_test {
namespace {

// The task with the test's player; system messages and chat lines are noted as "msg 505 Aki" and "chat ...".
class NoticeWithTestPlayer : public RvInterfaceSystemNoticeTask
{
public:
    // Mutable because ShowSystemMessage and ShowChat are const overrides and still have to append
    // their lines.
    mutable std::vector<std::string> shown;
    // What PartnerState() reports: at -1 the skill request is refused at once, at 0 the player is
    // asked.
    int32_t partnerState = 0;

protected:
    // Without a present player it returns false and leaves iUnitId untouched, so the caller may
    // read the id after true only.
    bool OwnUnitId(int32_t& iUnitId) const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        if (!pkPlayer || !pkPlayer->present)
            return false;
        iUnitId = pkPlayer->unitId;
        return true;
    }
    // Hands out a raw pointer from the test player's own holder; the task changes the very data
    // the tests read through Pending().
    RvPlayerData* OwnData() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->data.Get() : nullptr;
    }
    const RvUnitStatus* OwnStatus() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->status.Get() : nullptr;
    }
    // Without a current player the iterator is a value-initialised one that belongs to no map. It
    // must not be compared with end(), so the return line tests pkPlayer first and relies on &&
    // stopping there.
    const RvUnitStatus* UnitStatus(int32_t iUnitId) const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        auto it = pkPlayer ? pkPlayer->others.find(iUnitId) : decltype(pkPlayer->others.end()){};
        return pkPlayer && it != pkPlayer->others.end() ? it->second.Get() : nullptr;
    }
    int32_t PartnerState() const override { return partnerState; }
    void ShowSystemMessage(int32_t iId, const char* pcText1, const char* pcText2) const override
    {
        std::string kLine = "msg " + std::to_string(iId);
        // Null and empty texts add nothing, not even the blank: message 458 without texts gives
        // "msg 458", message 656 with two gives "msg 656 団長 夜明け%s%n団".
        for (const char* pc : {pcText1, pcText2})
            if (pc && *pc)
                kLine += std::string(" ") + pc;
        shown.push_back(kLine);
    }
    void ShowChat(const std::string& kText, int32_t iCategory) const override
    {
        // The category follows "chat" without a blank and the text is added even if empty, so an
        // empty line of category 1 reads "chat1 " with the blank at its end.
        shown.push_back("chat" + std::to_string(iCategory) + " " + kText);
    }
};

using Lines = std::vector<std::string>;

// Every answer posted to all tasks, with its payload: "337 アキ -6", "349 ハル 6", "384", ...
class NoticeAnswerProbe : public RvTask
{
public:
    NoticeAnswerProbe() { SetTypeId(4863); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The message classes with a payload are told apart by dynamic_cast, the plain ones by
        // their code at the end of the chain. Whatever matches neither is left out, so other
        // traffic between the tasks does not disturb the comparisons. A new answer needs its own
        // branch here before a test can see it.
        const uint32_t c = pkMessage->GetCode();
        const std::string kCode = std::to_string(c);
        if (const auto* pk337 = dynamic_cast<const RvTaskMessage337*>(pkMessage))
            seen.push_back(kCode + " " + pk337->m_name + " " + std::to_string(pk337->m_value));
        else if (const auto* pk348 = dynamic_cast<const RvTaskMessage348*>(pkMessage))
            seen.push_back(kCode + " " + pk348->m_name + " " + std::to_string(pk348->m_requestId));
        else if (const auto* pk349 = dynamic_cast<const RvTaskMessage349*>(pkMessage))
            seen.push_back(kCode + " " + pk349->GetName() + " " + std::to_string(pk349->GetValue()));
        else if (const auto* pk357 = dynamic_cast<const RvTaskMessage357*>(pkMessage))
            seen.push_back(kCode + " " + pk357->m_name + " " + std::to_string(pk357->m_requestId));
        else if (const auto* pk477 = dynamic_cast<const RvTaskMessage477*>(pkMessage))
            seen.push_back(kCode + " " + std::to_string(pk477->m_value1) + " " + std::to_string(pk477->m_value2) + " " +
                           std::to_string(pk477->m_value3) + " " + pk477->m_name);
        else if (const auto* pk478 = dynamic_cast<const RvTaskMessage478*>(pkMessage))
            seen.push_back(kCode + " " + std::to_string(pk478->GetValue1()) + " " + pk478->GetName() + " " +
                           std::to_string(pk478->GetValue4()));
        else if (c == 380 || c == 384 || c == 731 || c == 735)
            seen.push_back(kCode);
        return true;
    }
    std::vector<std::string> seen;
};

// Runs the notice task against the test player. A test sends a message with Send, which also runs
// the tasks, then looks at three places: the lines the task showed (TakeShown), the answers it
// posted (TakeAnswers) and the request kind in the player's data (Pending). The first two are
// emptied by reading, the last is not.
class SystemNoticeTask : public HudTaskTest
{
protected:
    std::set<int32_t> OwnTypes() const override { return {RvInterfaceSystemNoticeTask::TYPE_ID}; }

    // Name and texts are in place before the game starts and the tasks are added. The run at the
    // end lets the new tasks settle, and TakeMessages drops what they posted meanwhile, so each
    // test begins with an empty record.
    void StartNotices()
    {
        std::snprintf(m_kPlayer.status->m_name, RvUnitStatus::NAME_SIZE, "自分");
        // Texts 29020 and 29021, like 29022 and 29023, are the two lines of one question and
        // appear joined by a line break. Text 29036 must stay out of this table: the case 360 with
        // result 201 expects the empty line that its absence gives.
        ClientTexts({{29020, "%sさんがフレンド登録を"},
                     {29021, "申請しています"},
                     {29022, "%sさんからパーティーへの"},
                     {29023, "招待です"},
                     {29026, "%sさんから取引の申し込みです"},
                     {29027, "取引を断りました"},
                     {29028, "<R:1>さんから「<R:2>」への勧誘です。<R:3>"},
                     {29030, "%sさんは見つかりません"},
                     {29037, "失敗しました"}});
        StartGame();
        m_pkTask = AddTask(new NoticeWithTestPlayer, 32);
        m_pkEvent = AddTask(new HudEventPlay);
        m_pkAnswers = AddTask(new NoticeAnswerProbe);
        Run();
        TakeMessages();
    }
    // Posts and runs in one step, so the task has dealt with the message when this returns. The
    // message is handed over: the tests create it with new and do not touch it afterwards.
    void Send(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceSystemNoticeTask::TYPE_ID);
        Run();
    }
    void Send(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        Send(new RvTaskMessage(uiCode, iParam1, iParam2));
    }
    // Works for message classes with a default constructor and an accessible m_name. The caller
    // fills in the remaining fields and must pass the result on to Send, as nothing here deletes
    // it.
    template <class T> T* Named(const char* pcName)
    {
        T* pkMessage = new T();
        pkMessage->m_name = pcName;
        return pkMessage;
    }
    RvTaskMessage359* Invitation(const char* pcName, uint32_t uiId)
    {
        RvTaskMessage359* pkMessage = Named<RvTaskMessage359>(pcName);
        // The request id comes back in the answer: an invitation with 5 is accepted as "348 アキ 5",
        // one with 6 is declined as "349 ハル 6".
        pkMessage->m_value = uiId;
        return pkMessage;
    }
    Lines TakeShown()
    {
        Lines kOut;
        // The swap empties the task's record, so each call gives the lines since the last one, and
        // a call whose result is dropped serves to clear it.
        kOut.swap(m_pkTask->shown);
        return kOut;
    }
    // The answers that went to the server.
    Lines TakeAnswers()
    {
        Lines kOut;
        kOut.swap(m_pkAnswers->seen);
        return kOut;
    }
    // The dialog's message without the line breaks of its wrapping.
    std::string DialogText()
    {
        // Where the text wraps is not what the caller wants to check, so the breaks are dropped.
        // Tests that do care about them compare TextOf directly.
        std::string kText = TextOf("YesNoWide/Message");
        std::string kOut;
        for (char c : kText)
            if (c != '\n')
                kOut += c;
        return kOut;
    }
    // The kind of the request being asked, 0 for none. The tests meet 3 for a friend request, 6
    // for a trade, 10 for an invitation, 16 for an offer and 19 for a skill.
    uint8_t Pending() const { return m_kPlayer.data->m_pendingRequestKind; }

    // These stay null until StartNotices has run. A test that sets up its own tasks instead, such
    // as the chat test at the end, cannot use TakeShown or TakeAnswers.
    NoticeWithTestPlayer* m_pkTask = nullptr;
    HudEventPlay* m_pkEvent = nullptr;
    NoticeAnswerProbe* m_pkAnswers = nullptr;
};

TEST_F(SystemNoticeTask, ASecondInvitationIsRefusedAndWithdrawsTheFirstDialog)
{
    StartNotices();
    Send(Invitation("アキ", 5));
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "アキさんからパーティーへの\n招待です");
    EXPECT_EQ(Pending(), 10);
    EXPECT_EQ(TakeShown(), (Lines{"msg 453 アキ"}));
    // Another invitation while the first is asked.
    Send(Invitation("ハル", 6));
    // The second invitation is not put in the place of the first: both are gone, and the player
    // has nothing left to answer.
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(m_pkTask->requestId, 0);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TakeShown(), (Lines{"msg 458"}));
    // Just the second sender is answered here, with the second request's own name and id; the
    // first gets no 348 or 349.
    EXPECT_EQ(TakeAnswers(), (Lines{"349 ハル 6"}));
}

TEST_F(SystemNoticeTask, AnInvitationAcceptedAnswersWithTheRequestIdAndDeclinedWith349)
{
    StartNotices();
    Send(Invitation("アキ", 5));
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/Yes"));
    Run();
    EXPECT_EQ(TakeAnswers(), (Lines{"348 アキ 5"}));
    EXPECT_EQ(Pending(), 0);
    Send(Invitation("ハル", 6));
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/No"));
    Run();
    EXPECT_EQ(TakeAnswers(), (Lines{"349 ハル 6"}));
    // The lines of both invitations are still in the record, as nothing took them before, so the
    // last one is looked at.
    EXPECT_EQ(TakeShown().back(), "msg 457");
    // The player cannot act: refused at once, nobody asked.
    m_kPlayer.status->m_state = 6;
    Send(Invitation("ナツ", 7));
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    // The same 349 as after a click on No: the sender cannot tell the two refusals apart by it.
    EXPECT_EQ(TakeAnswers(), (Lines{"349 ナツ 7"}));
    EXPECT_EQ(Pending(), 0);
}

TEST_F(SystemNoticeTask, FriendRequestsOfTheSameNameAFullListAndTheResults)
{
    StartNotices();
    Send(Named<RvTaskMessage343>("アキ"));
    EXPECT_EQ(Pending(), 3);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "アキさんがフレンド登録を\n申請しています");
    // The same player asks again: the dialog is withdrawn and the answer carries -6.
    Send(Named<RvTaskMessage343>("アキ"));
    EXPECT_EQ(Pending(), 0);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    // One answer serves both requests, since they bear the same name.
    EXPECT_EQ(TakeAnswers(), (Lines{"337 アキ -6"}));
    // Clears the lines of the two requests above, so that the check for 511 sees its own line
    // alone.
    TakeShown();
    // A list of 100 friends: never asked, the sender gets -3.
    for (int32_t i = 0; i < 100; ++i)
        m_kPlayer.data->m_friends[i] = std::make_unique<RvFriendRecord>();
    // The hundred records are empty, so it is their number that refuses the request and not a name
    // found among them.
    Send(Named<RvTaskMessage343>("ハル"));
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TakeAnswers(), (Lines{"337 ハル -3"}));
    EXPECT_EQ(TakeShown(), (Lines{"msg 511 ハル"}));
    auto* pkResult = new RvTaskMessage342();
    pkResult->m_name = "ハル";
    // Result -2 is reported as message 512 with the name from the result; no request is pending at
    // this point.
    pkResult->m_value = -2;
    Send(pkResult);
    EXPECT_EQ(TakeShown(), (Lines{"msg 512 ハル"}));
}

TEST_F(SystemNoticeTask, Result200Of358KeepsThePendingRequestAnd360ClearsIt)
{
    StartNotices();
    struct Case
    {
        uint32_t uiCode;
        uint16_t usResult;
        uint8_t ucPendingAfter;
        const char* pcShown; // "" for nothing
    };
    // The four cases with a text show where it comes from: 202 fills 29030 with the name,
    // "アキさんは見つかりません", and 999, a code without a case of its own, falls back to 29037. Result 200
    // shows nothing for either message; the two differ in whether the request stays pending.
    const Case akCases[] = {
        {358, 200, 9, ""},
        {360, 200, 0, ""},
        {358, 202, 0, "chat1 アキさんは見つかりません"},
        {358, 201, 0, "msg 514"},
        {360, 201, 0, "chat1 "}, // text 29036, absent from the table
        {358, 999, 0, "chat1 失敗しました"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.uiCode) + "/" + std::to_string(kCase.usResult));
        // Set anew in each round, because all cases but the first leave the kind at 0 and a later
        // one would then pass without having cleared it.
        m_kPlayer.data->m_pendingRequestKind = 9;
        m_kPlayer.data->m_pendingRequestName = "アキ";
        RvTaskMessage* pkMessage = nullptr;
        // The two messages are different classes with the same fields, so the object has to be
        // built as the class that belongs to the code.
        if (kCase.uiCode == 358) {
            auto* pk = Named<RvTaskMessage358>("アキ");
            pk->m_value = kCase.usResult;
            pkMessage = pk;
        } else {
            auto* pk = Named<RvTaskMessage360>("アキ");
            pk->m_value = kCase.usResult;
            pkMessage = pk;
        }
        Send(pkMessage);
        EXPECT_EQ(Pending(), kCase.ucPendingAfter);
        const Lines kShown = TakeShown();
        // An empty pcShown stands for no line at all, so it is compared with an empty list and not
        // with a list of one empty line.
        EXPECT_EQ(kShown, *kCase.pcShown ? Lines{kCase.pcShown} : Lines{});
    }
}

TEST_F(SystemNoticeTask, ATradeRequestOfAKnownUnitIsAskedAndItsEndClearsIt)
{
    StartNotices();
    // An unknown unit is ignored.
    Send(386, 500);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_TRUE(TakeAnswers().empty());
    // The name in the question comes from the unit's status, which
    // NoticeWithTestPlayer::UnitStatus looks up in this map. With unit 500 entered, the same
    // message 386 that was ignored above is asked.
    RvUnitStatusPtr spOther = new RvUnitStatus;
    std::snprintf(spOther->m_name, RvUnitStatus::NAME_SIZE, "商人");
    m_kPlayer.others[500] = spOther;
    Send(386, 500);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "商人さんから取引の申し込みです");
    EXPECT_EQ(Pending(), 6);
    // A trade request is remembered by its unit id, the first parameter of 386.
    EXPECT_EQ(m_kPlayer.data->m_pendingRequestTarget, 500);
    EXPECT_EQ(TakeShown(), (Lines{"msg 603 商人"}));
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/No"));
    Run();
    EXPECT_EQ(TakeAnswers(), (Lines{"384"}));
    EXPECT_EQ(TakeShown(), (Lines{"chat1 取引を断りました"}));
    // The end of the trade comes as a message of its own, after the player's answer; it shows 616
    // and must leave no request pending.
    Send(394, 0);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(TakeShown(), (Lines{"msg 616"}));
    // During an event scene another request is refused at once.
    m_pkEvent->state = 1;
    Send(386, 500);
    // Unit 500 is still known, so the refusal is due to the event scene; it is the same 384 that a
    // click on No sends.
    EXPECT_EQ(TakeAnswers(), (Lines{"384"}));
}

TEST_F(SystemNoticeTask, AnOfferShowsItsTextsAsTheyAreAndItsAnswerCarriesTheOwnName)
{
    StartNotices();
    auto* pkOffer = new RvTaskMessage492();
    pkOffer->m_value1 = 31;
    // The text holds %s and %n on purpose. Used as a printf format, %s would read an argument that
    // is not there and %n would write through one, so the task must pass such a text as an
    // argument or insert it by itself.
    pkOffer->m_text1 = "夜明け%s%n団";
    pkOffer->m_text2 = "団長";
    pkOffer->m_value2 = 7;
    Send(pkOffer);
    EXPECT_EQ(Pending(), 16);
    // The server's texts are inserted, never read as a format.
    EXPECT_EQ(DialogText(), "団長さんから「夜明け%s%n団」への勧誘です。夜明け%s%n団");
    // In the question, <R:1> takes m_text2 and <R:2> and <R:3> show m_text1. Message 656 keeps
    // that order: m_text2 first, then m_text1.
    EXPECT_EQ(TakeShown(), (Lines{"msg 656 団長 夜明け%s%n団"}));
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/Yes"));
    Run();
    // The offer's two numbers, 31 and 7, go back unchanged, followed by 1 for the Yes and the
    // player's own name as set in StartNotices.
    EXPECT_EQ(TakeAnswers(), (Lines{"477 31 7 1 自分"}));
    EXPECT_EQ(Pending(), 0);
    // The stored text has to go together with the pending kind, or it would outlast the request it
    // belongs to.
    EXPECT_TRUE(m_pkTask->offerText.empty());
}

TEST_F(SystemNoticeTask, ASkillNeedingAPartnerIsRefusedWithoutOne)
{
    StartNotices();
    m_pkTask->partnerState = -1;
    Send(748, 5721, 500);
    // The refusal is posted without opening a request, so the kind is still 0 below.
    EXPECT_EQ(TakeAnswers(), (Lines{"735"}));
    EXPECT_EQ(TakeShown(), (Lines{"msg 871"}));
    EXPECT_EQ(Pending(), 0);
    // With the partner out the player is asked; no answer at the result clears it.
    m_pkTask->partnerState = 0;
    Send(748, 5721, 500);
    EXPECT_EQ(Pending(), 19);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    // The result arrives while the dialog is still open and nobody has clicked: dialog, pending
    // kind and skill id must all be reset by it.
    Send(754, -6);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(m_pkTask->skillId, 0);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
}

TEST_F(SystemNoticeTask, AFusionPartnerLeavingIsToldOnlyForAKnownPlayer)
{
    StartNotices();
    // Message 520 stores the partner's unit id, whether or not the player knows that unit.
    Send(520, 901);
    EXPECT_EQ(m_pkTask->unionPartnerId, 901);
    // Not in the player's map: nothing changes.
    Send(519, 901);
    EXPECT_EQ(m_pkTask->unionPartnerId, 901);
    EXPECT_TRUE(TakeShown().empty());
    // The name in message 830 is read from the party map, whose key is the unit id. That is why
    // the same 519 did nothing before this entry existed.
    RvPartyMemberRecord kMember;
    kMember.m_unitId = 901;
    kMember.m_name = "ミサキ";
    m_kPlayer.data->m_party[901] = kMember;
    Send(519, 901);
    EXPECT_EQ(m_pkTask->unionPartnerId, -1);
    EXPECT_EQ(TakeShown(), (Lines{"msg 830 ミサキ"}));
    // Unit 902 is not in the party map, yet 534 resets the partner to -1: unlike 519 it does not
    // depend on a known member.
    Send(520, 902);
    Send(534);
    EXPECT_EQ(m_pkTask->unionPartnerId, -1);
}

// A chat notice reaches the chat task as its text line: the task's own chat output, not the test's.
class NoticeWithOwnChat : public NoticeWithTestPlayer
{
protected:
    // The call must name the base class: it steps over the recording version in
    // NoticeWithTestPlayer, and without the qualifier the method would call itself without end.
    void ShowChat(const std::string& kText, int32_t iCategory) const override
    {
        RvInterfaceSystemNoticeTask::ShowChat(kText, iCategory);
    }
};

// Takes the type id of the chat task, so that lines addressed to that type arrive here. Messages
// other than 40 are ignored.
class ChatLineProbe : public RvTask
{
public:
    ChatLineProbe() { SetTypeId(RV_TASK_TYPE_INTERFACE_CHAT); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkLine = dynamic_cast<const RvTaskMessage40*>(pkMessage))
            lines.push_back("chat" + std::to_string(pkLine->GetCategory()) + " " + pkLine->GetText());
        return true;
    }
    std::vector<std::string> lines;
};

TEST_F(SystemNoticeTask, AChatNoticeGoesToTheChatTask)
{
    // StartNotices is not used, because it would add the task with the recorded chat; this test
    // sets up what it needs by itself, with the one text it shows.
    ClientTexts({{29030, "%sさんは見つかりません"}});
    StartGame();
    AddTask(new NoticeWithOwnChat, 32);
    ChatLineProbe* pkChat = AddTask(new ChatLineProbe);
    Run();
    TakeMessages();
    m_kPlayer.data->m_pendingRequestKind = 9;
    m_kPlayer.data->m_pendingRequestName = "アキ";
    auto* pkResult = Named<RvTaskMessage358>("アキ");
    pkResult->m_value = 202;
    Send(pkResult);
    // Send has already run the tasks once, in which the notice task handles the result and posts
    // its line; this second run gives the chat probe the chance to receive it.
    Run();
    EXPECT_EQ(pkChat->lines, (Lines{"chat1 アキさんは見つかりません"}));
}

} // namespace
} // namespace window_test
