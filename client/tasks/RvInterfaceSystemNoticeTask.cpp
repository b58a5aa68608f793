/*
 * Turns requests from other players (by-name ones, trades, offers, skill requests) into yes/no
 * dialogs and sends the player's answers back. RecvMsg dispatches by message code; a handler posts
 * its question through Ask or AskWithFormat with a reply code, and the dialog's answer returns to
 * RecvMsg under that code. All families share m_pendingRequestKind in RvPlayerData: while it is
 * non-zero a new question is refused, so each path that finishes a request has to set it back to
 * 0. What the answer must carry waits in m_pendingRequestName, m_pendingRequestTarget and this
 * task's own fields.
 */
#include "client/tasks/RvInterfaceSystemNoticeTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"

#include <cstring>

RV_INTERFACE_TASK(RvInterfaceSystemNoticeTask);

namespace {

// A request by name withdrawn by the server (a name only).
typedef RvNameMessage<361> RvNoticeWithdrawnMessage;

// The answer codes of the wide yes/no dialog, one a family of requests.
constexpr int32_t NOTICE_REPLY_NAMED_REQUEST = 914;
// 915 and 916 end in the same handler, OnAnswer915; its flag tells the two kinds apart. Withdraw
// must be given the same code the question was asked with.
constexpr int32_t NOTICE_REPLY_BY_NAME = 915;
constexpr int32_t NOTICE_REPLY_BY_NAME_SECOND = 916;
constexpr int32_t NOTICE_REPLY_TRADE = 917;
constexpr int32_t NOTICE_REPLY_OFFER = 918;
constexpr int32_t NOTICE_REPLY_SKILL = 919;

// A text id the table lacks gives "" instead of null, so callers can build a std::string from the
// result directly.
const char* NoticeText(int32_t iId)
{
    const char* pcText = GetMessage(iId);
    return pcText ? pcText : "";
}

// The text cut to fewer than stBytes bytes, between characters.
void NoticeCut(std::string& kText, size_t stBytes)
{
    // A limit of 0 means no limit. The limit counts a closing zero byte, so a text of exactly
    // stBytes bytes is already one too long.
    if (stBytes == 0 || kText.size() < stBytes)
        return;
    // At most stBytes - 1 bytes stay. While the first byte to be dropped is a UTF-8 continuation
    // byte (10xxxxxx), the cut moves back, so no character is split. With stBytes 5 and "abc" plus
    // a two-byte letter (5 bytes), the cut starts at 4, finds the letter's second byte, moves to 3
    // and leaves "abc".
    size_t stCut = stBytes - 1;
    while (stCut > 0 && (static_cast<unsigned char>(kText[stCut]) & 0xC0) == 0x80)
        --stCut;
    kText.resize(stCut);
}

// The table's text with its "%s" filled in order by the arguments (a missing one is empty) and "%%" as one
// '%'. Names and texts come from the server: they are inserted, never read as a format.
std::string NoticeFormat(const std::string& kFormat, const char* pcArg1, const char* pcArg2, const char* pcArg3,
                         size_t stBytes)
{
    const char* apcArgs[3] = {pcArg1, pcArg2, pcArg3};
    std::string kOut;
    int iNext = 0;
    for (size_t i = 0; i < kFormat.size(); ++i) {
        // Only the format is scanned, so a "%s" inside an inserted name stays as plain text. "%s
        // and %s" with "Ann" and null gives "Ann and ". The test on i + 1 keeps a '%' at the very
        // end from reading past the text; it is copied as it is.
        if (kFormat[i] == '%' && i + 1 < kFormat.size() && kFormat[i + 1] == 's') {
            if (iNext < 3 && apcArgs[iNext])
                kOut += apcArgs[iNext];
            // Counts even when the argument is null or beyond the third, so later placeholders
            // keep their own position.
            ++iNext;
            ++i;
        } else if (kFormat[i] == '%' && i + 1 < kFormat.size() && kFormat[i + 1] == '%') {
            kOut += '%';
            ++i;
        } else {
            kOut += kFormat[i];
        }
    }
    // The cut comes after the filling, so the limit holds for the finished text, names included.
    NoticeCut(kOut, stBytes);
    return kOut;
}

// Falls back to the global manager while the task has none of its own. The result can still be
// null, and the callers test for it.
RvTaskManager* NoticeManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Looks the player task up anew on each call and keeps no pointer, so the look-ups below follow
// the task as it comes and goes. Null if there is no manager, no such task, or one of another
// class.
const RvPlayerInfo* NoticePlayerInfo(const RvTask& kTask)
{
    RvTaskManager* pkManager = NoticeManager(kTask);
    return pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

} // namespace

RvInterfaceSystemNoticeTask::RvInterfaceSystemNoticeTask()
{
    SetName("InterfaceCommunicationRecv");
    SetTypeId(TYPE_ID);
}

RvInterfaceSystemNoticeTask::~RvInterfaceSystemNoticeTask()
{
    offerText.clear();
}

// ---- look-ups

bool RvInterfaceSystemNoticeTask::OwnUnitId(int32_t& iUnitId) const
{
    const RvPlayerInfo* pkPlayer = NoticePlayerInfo(*this);
    if (!pkPlayer)
        return false;
    // Written only on success; on false the caller's value stays as it was.
    iUnitId = pkPlayer->GetPlayerUnitId();
    return true;
}

RvPlayerData* RvInterfaceSystemNoticeTask::OwnData() const
{
    const RvPlayerInfo* pkPlayer = NoticePlayerInfo(*this);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

const RvUnitStatus* RvInterfaceSystemNoticeTask::OwnStatus() const
{
    const RvPlayerInfo* pkPlayer = NoticePlayerInfo(*this);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

const RvUnitStatus* RvInterfaceSystemNoticeTask::UnitStatus(int32_t iUnitId) const
{
    RvTaskManager* pkManager = NoticeManager(*this);
    const RvUnitInfo* pkUnits =
        pkManager ? dynamic_cast<const RvUnitInfo*>(pkManager->FindTask(RvUnitInfo::TYPE_ID)) : nullptr;
    return pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
}

// A missing event task counts as no event playing, so its absence doesn't block requests.
bool RvInterfaceSystemNoticeTask::EventPlaying() const
{
    RvTaskManager* pkManager = NoticeManager(*this);
    const RvEventPlayAccess* pkEvents =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    return pkEvents && pkEvents->IsPlaying();
}

// -1 stands for no partner status at all, so callers test for < 0 before they compare with a real
// state.
int32_t RvInterfaceSystemNoticeTask::PartnerState() const
{
    const RvPlayerInfo* pkPlayer = NoticePlayerInfo(*this);
    const RvUnitStatus* pkPartner = pkPlayer ? pkPlayer->GetPartnerStatusBlock() : nullptr;
    return pkPartner ? pkPartner->m_state : -1;
}

// The common gate for trade, offer and skill questions: player data and status present, no request
// pending, the player able to act and no event playing. The by-name handlers test these conditions
// one by one because their reaction depends on which one fails.
bool RvInterfaceSystemNoticeTask::CanAsk() const
{
    const RvPlayerData* pkData = OwnData();
    const RvUnitStatus* pkStatus = OwnStatus();
    return pkData && pkStatus && pkData->m_pendingRequestKind == 0 && pkStatus->m_state != STATE_CANNOT_ACT &&
           !EventPlaying();
}

bool RvInterfaceSystemNoticeTask::DialogOpen() const
{
    RvTaskManager* pkManager = NoticeManager(*this);
    return pkManager && pkManager->TaskExists(DIALOG_TYPE);
}

void RvInterfaceSystemNoticeTask::ShowSystemMessage(int32_t iId, const char* pcText1, const char* pcText2) const
{
    RvCoomon::OutputSystemMessage(iId, pcText1, pcText2, 0);
}

void RvInterfaceSystemNoticeTask::ShowChat(const std::string& kText, int32_t iCategory) const
{
    RvCoomon::PostChatText(kText.c_str(), iCategory);
}

// Turns null texts into "" before they reach ShowSystemMessage, which hands its pointers on
// unchanged. Handlers can therefore leave out arguments.
void RvInterfaceSystemNoticeTask::Message(int32_t iId, const char* pcText1, const char* pcText2) const
{
    ShowSystemMessage(iId, pcText1 ? pcText1 : "", pcText2 ? pcText2 : "");
}

// A task type of 0 or less means nobody asked to be told, and no message is created.
void RvInterfaceSystemNoticeTask::Notify(int32_t iTaskType, uint32_t uiCode) const
{
    if (iTaskType > 0)
        PostToTaskType(new RvTaskMessage(uiCode), iTaskType);
}

// The name is a fixed array of NAME_SIZE bytes. strnlen stops at its end even when a full-length
// name leaves no room for a zero byte. Without a status the name is empty.
std::string RvInterfaceSystemNoticeTask::OwnName() const
{
    const RvUnitStatus* pkStatus = OwnStatus();
    return pkStatus ? std::string(pkStatus->m_name, strnlen(pkStatus->m_name, RvUnitStatus::NAME_SIZE)) : "";
}

// Reads the skillId field, so it names the current request's skill only between the moment skillId
// is set and ClearSkillRequest. Code that runs outside that span has to look the skill up by its
// own id.
std::string RvInterfaceSystemNoticeTask::SkillText() const
{
    std::string kText;
    RvCoomon::GetSkillIdMessage(kText, skillId);
    return kText;
}

// ---- what the task sends

void RvInterfaceSystemNoticeTask::AskWithFormat(const std::string& kFormat, int32_t iReply, size_t stBytes,
                                                const char* pcArg1, const char* pcArg2, const char* pcArg3)
{
    const std::string kText = NoticeFormat(kFormat, pcArg1, pcArg2, pcArg3, stBytes);
    PostToTaskType(new RvDialogRequestMessage(
                       {.interfaceNumber = DIALOG_INTERFACE, .secondValue = iReply, .text1 = kText.c_str()}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Joins the two table texts with a line break, the second being left out when its id is 0. The
// placeholders are filled after the joining, so they are numbered across both texts: if the first
// holds one "%s", the second text starts with pcArg2.
void RvInterfaceSystemNoticeTask::Ask(int32_t iFirstText, int32_t iSecondText, int32_t iReply, size_t stBytes,
                                      const char* pcArg1, const char* pcArg2, const char* pcArg3)
{
    std::string kFormat = NoticeText(iFirstText);
    if (iSecondText != 0)
        kFormat = kFormat + "\n" + NoticeText(iSecondText);
    AskWithFormat(kFormat, iReply, stBytes, pcArg1, pcArg2, pcArg3);
}

// Takes back an open question. The reply code goes along as the second parameter to say which
// family's question is meant.
void RvInterfaceSystemNoticeTask::Withdraw(int32_t iReply) const
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, DIALOG_TYPE, iReply), DIALOG_TYPE);
}

// Goes to every task and not to one receiver, so this class needs no knowledge of which task
// passes the answer on.
void RvInterfaceSystemNoticeTask::Answer(RvTaskMessage* pkMessage) const
{
    PostToAllTasks(pkMessage);
}

void RvInterfaceSystemNoticeTask::Chat(int32_t iTextId, const char* pcArgument, int32_t iCategory) const
{
    std::string kText = NoticeText(iTextId);
    // Without an argument the table text is shown as it stands, so a "%%" in it stays doubled;
    // with one, NoticeFormat fills and shortens it. Text 29030 has its own, separate length limit.
    if (pcArgument)
        kText =
            NoticeFormat(kText, pcArgument, nullptr, nullptr, iTextId == 29030 ? CHAT_NAME_BYTES : OFFER_TEXT_BYTES);
    ShowChat(kText, iCategory);
}

// ---- the messages

bool RvInterfaceSystemNoticeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    int32_t iOwnId = 0;
    RvPlayerData* pkData = OwnData();
    // The precondition for all handlers below: they use the results of OwnData and OwnStatus
    // mostly without testing them again. Until the player's id, data and status are all there,
    // messages are dropped here.
    if (!OwnUnitId(iOwnId) || !pkData || !OwnStatus())
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    switch (uiCode) {
    case RvTaskMessage343::CODE:
        OnNamedRequest3(*pkMessage);
        break;
    case NOTICE_REPLY_NAMED_REQUEST:
        OnAnswer914(pkMessage->GetParam1());
        break;
    case RvTaskMessage342::CODE:
        OnResult342(*pkMessage);
        break;
    case RvTaskMessage359::CODE:
        OnNamedRequest(*pkMessage, false);
        break;
    case RV_TMES_SECOND_REQUEST:
        OnNamedRequest(*pkMessage, true);
        break;
    case NOTICE_REPLY_BY_NAME:
        OnAnswer915(pkMessage->GetParam1(), false);
        break;
    case NOTICE_REPLY_BY_NAME_SECOND:
        OnAnswer915(pkMessage->GetParam1(), true);
        break;
    case RvTaskMessage358::CODE:
    case RvTaskMessage360::CODE:
        // Both codes carry a 16-bit result but in different classes, so each is cast separately. A
        // message of neither class is ignored.
        if (const auto* pkResult = dynamic_cast<const RvTaskMessage358*>(pkMessage))
            OnResultCode(uiCode, pkResult->m_value);
        else if (const auto* pkResult360 = dynamic_cast<const RvTaskMessage360*>(pkMessage))
            OnResultCode(uiCode, pkResult360->m_value);
        break;
    case RV_TMES_SECOND_REQUEST_OWN_RESULT:
    case RV_TMES_SECOND_REQUEST_RESULT:
        if (const auto* pkResult = dynamic_cast<const RvNoticeValueMessage*>(pkMessage))
            OnResultCode(uiCode, static_cast<uint16_t>(pkResult->m_value));
        break;
    case RvNoticeWithdrawnMessage::CODE:
        OnWithdrawn(*pkMessage);
        break;
    case RvTaskMessage362::CODE:
        OnCancelled();
        break;
    case RV_TMES_TRADE_REQUEST_RESULT:
    case RV_TMES_TRADE_REQUESTED:
    case RV_TMES_TRADE_START:
    case RV_TMES_TRADE_ENDED:
    case NOTICE_REPLY_TRADE:
        OnTrade(*pkMessage);
        break;
    case RV_TMES_CLAN_INVITE:
    case RV_TMES_CLAN_INVITE_ANSWER:
    case RvTaskMessage492::CODE:
    case RV_TMES_CLAN_INVITE_OUTCOME:
    case NOTICE_REPLY_OFFER:
        OnOffer(*pkMessage);
        break;
    case RvTaskMessage730::CODE:
    case RV_TMES_SKILL_REQUEST_RESULT:
    case RV_TMES_SKILL_REQUESTED:
    case RV_TMES_SKILL_REQUEST_AGREED:
    case RV_TMES_SKILL_REQUEST_ENDED:
    case NOTICE_REPLY_SKILL:
        OnSkill(*pkMessage);
        break;
    case RV_TMES_FUSION_PARTICIPANT_LEFT:
        OnFusionLeft(pkMessage->GetParam1());
        break;
    case RV_TMES_TRI_UNION_INVITATION:
        // -1 means no partner; it is set back on closing and by OnFusionLeft.
        unionPartnerId = pkMessage->GetParam1();
        break;
    case RV_TMES_TRI_UNION_CLOSED:
        unionPartnerId = -1;
        break;
    default:
        break;
    }
    return true;
}

// A. By-name requests of kind 3.
void RvInterfaceSystemNoticeTask::OnNamedRequest3(const RvTaskMessage& kMessage)
{
    const auto* pkRequest = dynamic_cast<const RvTaskMessage343*>(&kMessage);
    RvPlayerData* pkData = OwnData();
    if (!pkRequest)
        return;
    const std::string& kName = pkRequest->m_name;
    const RvUnitStatus* pkStatus = OwnStatus();
    // The same player asking again while the question is still open ends it: code -6 goes back,
    // the dialog is withdrawn and the slot is freed. This test must stand before the general one
    // for a pending request, which would answer -2 and leave the old question open.
    if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_ASKED && kName == pkData->m_pendingRequestName) {
        Answer(new RvTaskMessage337(pkData->m_pendingRequestName.c_str(), -6));
        Withdraw(NOTICE_REPLY_NAMED_REQUEST);
        Message(505, kName.c_str());
        pkData->m_pendingRequestKind = 0;
    } else if (pkData->m_pendingRequestKind != 0) {
        Answer(new RvTaskMessage337(kName.c_str(), -2));
    } else if (pkData->m_friends.size() >= LIST_LIMIT) {
        // The list is full at LIST_LIMIT entries. The asker gets -3, and the player is told as
        // well, since no dialog will appear.
        Answer(new RvTaskMessage337(kName.c_str(), -3));
        Message(511, kName.c_str());
    } else if (pkStatus->m_state == STATE_CANNOT_ACT || EventPlaying()) {
        Answer(new RvTaskMessage337(kName.c_str(), -2));
    } else {
        // The name is kept because the dialog returns only a yes or no; OnAnswer914 reads it from
        // here to address its answer.
        pkData->m_pendingRequestName = kName;
        Ask(29020, 29021, NOTICE_REPLY_NAMED_REQUEST, NAME_TEXT_BYTES, kName.c_str());
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_FRIEND_ASKED;
        Message(503, kName.c_str());
    }
}

// The dialog sends 0 for yes and anything else for no; the other answer handlers read it the same
// way. The requester gets 0 or -1, and the slot is freed in both cases.
void RvInterfaceSystemNoticeTask::OnAnswer914(int32_t iAnswer)
{
    RvPlayerData* pkData = OwnData();
    if (iAnswer != 0) {
        Answer(new RvTaskMessage337(pkData->m_pendingRequestName.c_str(), -1));
        Message(506);
    } else {
        Answer(new RvTaskMessage337(pkData->m_pendingRequestName.c_str(), 0));
        Message(504, pkData->m_pendingRequestName.c_str());
        RvCoomon::CancelLogoutRequest();
    }
    pkData->m_pendingRequestKind = 0;
}

void RvInterfaceSystemNoticeTask::OnResult342(const RvTaskMessage& kMessage)
{
    const auto* pkResult = dynamic_cast<const RvTaskMessage342*>(&kMessage);
    RvPlayerData* pkData = OwnData();
    if (!pkResult)
        return;
    const char* pcName = pkResult->m_name.c_str();
    // Each result code picks its own text. For instance -3 shows message 510, and an unknown code
    // such as -9 falls to 507. -4 writes to the chat and returns at once, so it clears the pending
    // kind itself.
    switch (pkResult->m_value) {
    case 0:
        Message(504, pcName);
        break;
    case -1:
        Message(505, pcName);
        break;
    case -2:
        Message(512, pcName);
        break;
    case -3:
        Message(510, pcName);
        break;
    case -4:
        Chat(29040, nullptr, 0);
        pkData->m_pendingRequestKind = 0;
        return;
    case -5:
        Message(514);
        break;
    default:
        Message(507);
        break;
    }
    // A question of this family may still be on screen when the result arrives. It is taken down
    // before the kind is cleared, because the kind is what tells that the open dialog belongs
    // here.
    if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_ASKED && DialogOpen())
        Withdraw(NOTICE_REPLY_NAMED_REQUEST);
    pkData->m_pendingRequestKind = 0;
}

// B. By-name requests of kinds 9, 10 and 13.
void RvInterfaceSystemNoticeTask::OnNamedRequest(const RvTaskMessage& kMessage, bool bSecondKind)
{
    std::string kName;
    int32_t iId = 0;
    // The two kinds arrive in different classes, one with a string and one with a fixed array that
    // strnlen bounds. Both are reduced to a name and an id, and everything after this treats them
    // alike.
    if (const auto* pk359 = dynamic_cast<const RvTaskMessage359*>(&kMessage)) {
        kName = pk359->m_name;
        iId = static_cast<int32_t>(pk359->m_value);
    } else if (const auto* pk377 = dynamic_cast<const RvNoticeValueMessage*>(&kMessage)) {
        kName.assign(pk377->m_text, strnlen(pk377->m_text, RvNoticeValueMessage::TEXT_SIZE));
        iId = static_cast<int32_t>(pk377->m_value);
    } else {
        return;
    }
    RvPlayerData* pkData = OwnData();
    const RvUnitStatus* pkStatus = OwnStatus();
    if (pkData->m_pendingRequestKind != 0) {
        // The newcomer is turned down first, by its own name and id and not the stored ones. For
        // the second kind that is all, and the running request stays untouched.
        Answer(new RvTaskMessage349(kName.c_str(), static_cast<uint32_t>(iId)));
        if (bSecondKind)
            return;
        // A first-kind request that meets an open invitation also ends that invitation: dialog,
        // kind, name and requestId all go, and the player can be asked again.
        if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_INVITED) {
            if (DialogOpen())
                Withdraw(NOTICE_REPLY_BY_NAME);
            pkData->m_pendingRequestKind = 0;
            pkData->m_pendingRequestName.clear();
            requestId = 0;
        }
        Message(458);
        return;
    }
    if (pkStatus->m_state == STATE_CANNOT_ACT || EventPlaying()) {
        Answer(new RvTaskMessage349(kName.c_str(), static_cast<uint32_t>(iId)));
        return;
    }
    // Kind, name and id are stored together: the kind blocks other questions, and OnAnswer915
    // needs the name and id to answer.
    pkData->m_pendingRequestKind = bSecondKind ? 13 : 10;
    pkData->m_pendingRequestName = kName;
    requestId = iId;
    if (bSecondKind)
        Ask(29024, 29025, NOTICE_REPLY_BY_NAME_SECOND, NAME_TEXT_BYTES, kName.c_str());
    else
        Ask(29022, 29023, NOTICE_REPLY_BY_NAME, NAME_TEXT_BYTES, kName.c_str());
    Message(bSecondKind ? 472 : 453, kName.c_str());
}

// A refusal sends the same message 349 for both kinds, while an acceptance is 357 for the second
// kind and 348 for the first. requestId is reset only after the answer is built from it. The name
// stays, so a later result 202 can still put it into its chat line.
void RvInterfaceSystemNoticeTask::OnAnswer915(int32_t iAnswer, bool bSecondKind)
{
    RvPlayerData* pkData = OwnData();
    const char* pcName = pkData->m_pendingRequestName.c_str();
    if (iAnswer != 0) {
        Answer(new RvTaskMessage349(pcName, static_cast<uint32_t>(requestId)));
        Message(bSecondKind ? 473 : 457);
    } else {
        if (bSecondKind)
            Answer(new RvTaskMessage357(pcName, requestId));
        else
            Answer(new RvTaskMessage348(pcName, requestId));
        RvCoomon::CancelLogoutRequest();
    }
    requestId = 0;
    pkData->m_pendingRequestKind = 0;
}

void RvInterfaceSystemNoticeTask::OnResultCode(uint32_t uiCode, uint16_t usResult)
{
    RvPlayerData* pkData = OwnData();
    // 200 means success and shows no text. Only the codes 360 and RV_TMES_SECOND_REQUEST_RESULT
    // then free the slot; after the other two the request is still running and keeps its kind and
    // name.
    if (usResult == 200) {
        if (uiCode == RvTaskMessage360::CODE || uiCode == RV_TMES_SECOND_REQUEST_RESULT) {
            pkData->m_pendingRequestKind = 0;
            pkData->m_pendingRequestName.clear();
        }
        return;
    }
    const bool bOwn = uiCode == RvTaskMessage358::CODE || uiCode == RV_TMES_SECOND_REQUEST_OWN_RESULT;
    switch (usResult) {
    case 201:
        if (bOwn)
            Message(514);
        else
            Chat(29036);
        break;
    case 202:
        Chat(29030, pkData->m_pendingRequestName.c_str());
        break;
    case 203:
    case 204:
    case 205:
    case 206:
        // Four results map to four texts in a row: 203 gives 29031, 205 gives 29033 and 206 gives
        // 29034. Inserting a text into that range of the table would shift the others.
        Chat(29031 + (usResult - 203));
        break;
    case 207:
        Message(465);
        break;
    case 208:
        Chat(29035);
        break;
    case 209:
        Chat(29036);
        break;
    default:
        Chat(uiCode == RV_TMES_SECOND_REQUEST_OWN_RESULT ? 29041 : 29037);
        break;
    }
    // Any result but 200 ends the request. The clearing has to come last because case 202 still
    // reads the name.
    pkData->m_pendingRequestKind = 0;
    pkData->m_pendingRequestName.clear();
}

void RvInterfaceSystemNoticeTask::OnWithdrawn(const RvTaskMessage& kMessage)
{
    const auto* pkWithdrawn = dynamic_cast<const RvNoticeWithdrawnMessage*>(&kMessage);
    RvPlayerData* pkData = OwnData();
    // Only a withdrawal under the stored name counts; one from somebody else leaves the running
    // request alone.
    if (pkWithdrawn && pkWithdrawn->m_name == pkData->m_pendingRequestName) {
        pkData->m_pendingRequestKind = 0;
        pkData->m_pendingRequestName.clear();
    }
}

void RvInterfaceSystemNoticeTask::OnCancelled()
{
    RvPlayerData* pkData = OwnData();
    Message(458);
    if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_INVITED && DialogOpen())
        Withdraw(NOTICE_REPLY_BY_NAME);
    // The slot is cleared for a sent or a received invitation only, so a cancellation can't wipe a
    // trade or skill request that holds it. The dialog above is withdrawn just for the received
    // one, since the sender has no question open.
    if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_SENT ||
        pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_INVITED) {
        pkData->m_pendingRequestKind = 0;
        pkData->m_pendingRequestName.clear();
    }
}

// C. Trade requests.
void RvInterfaceSystemNoticeTask::OnTrade(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = OwnData();
    const int32_t iParam = kMessage.GetParam1();
    switch (kMessage.GetCode()) {
    case RV_TMES_TRADE_REQUESTED: {
        // The parameter is the asking player's unit id. The name for the question comes from that
        // unit's status, so a unit that isn't known here can't be asked about.
        const RvUnitStatus* pkOther = UnitStatus(iParam);
        if (!pkOther)
            return;
        if (!CanAsk()) {
            Answer(new RvTaskMessage(RV_TMES_TRADE_REFUSE));
            return;
        }
        const std::string kName(pkOther->m_name, strnlen(pkOther->m_name, RvUnitStatus::NAME_SIZE));
        pkData->m_pendingRequestTarget = iParam;
        pkData->m_pendingRequestName = kName;
        Ask(29026, 0, NOTICE_REPLY_TRADE, NAME_TEXT_BYTES, kName.c_str());
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_TRADE_ASKED;
        Message(603, kName.c_str());
        break;
    }
    case NOTICE_REPLY_TRADE:
        // The pending kind is left set after either answer. RV_TMES_TRADE_START,
        // RV_TMES_TRADE_ENDED or a negative request result moves it on, and until then no other
        // question can come up.
        if (iParam != 0) {
            Answer(new RvTaskMessage(RV_TMES_TRADE_REFUSE));
            Chat(29027);
        } else {
            Answer(new RvTaskMessage(RV_TMES_TRADE_ACCEPT));
            RvCoomon::CancelLogoutRequest();
        }
        break;
    case RV_TMES_TRADE_REQUEST_RESULT:
        if (iParam < 0) {
            pkData->m_pendingRequestKind = 0;
            Message(606);
        }
        break;
    case RV_TMES_TRADE_START:
        if (iParam < 0) {
            pkData->m_pendingRequestKind = 0;
            // A negative value means the trade did not start. Otherwise the trade window is
            // requested only if its task isn't there yet, so a repeated start message opens no
            // second one.
            Message(607);
        } else if (RvTaskManager* pkManager = NoticeManager(*this); pkManager && !pkManager->TaskExists(TRADE_TYPE)) {
            PostToTaskType(new RvProcRequestMessage(RV_INTERFACE_TRADE, 0, 0, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
            pkData->m_pendingRequestKind = RvPlayerData::PENDING_TRADING;
        }
        break;
    case RV_TMES_TRADE_ENDED: {
        const uint8_t ucKind = pkData->m_pendingRequestKind;
        if (ucKind == 6 && DialogOpen())
            Withdraw(NOTICE_REPLY_TRADE);
        // 4 to 7 are the trade kinds. An end message that arrives while another family holds the
        // slot may still show its text, but the clearing below is skipped. Result 0 is different:
        // it clears the slot whatever the kind.
        const bool bTrading = ucKind >= 4 && ucKind <= 7;
        switch (iParam) {
        case 0:
            Message(616);
            pkData->m_pendingRequestKind = 0;
            pkData->m_pendingRequestName.clear();
            return;
        case 1:
            if (bTrading)
                Message(607);
            break;
        case 2:
            Message(609);
            break;
        case 3:
            Message(610, pkData->m_pendingRequestName.c_str());
            break;
        default:
            Message(607);
            break;
        }
        // Runs after the switch because result 3 still puts the stored name into its message.
        if (bTrading) {
            pkData->m_pendingRequestKind = 0;
            pkData->m_pendingRequestName.clear();
        }
        break;
    }
    default:
        break;
    }
}

// D. Offers.
void RvInterfaceSystemNoticeTask::OnOffer(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = OwnData();
    switch (kMessage.GetCode()) {
    case RV_TMES_CLAN_INVITE:
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_CLAN_INVITE_SENT;
        break;
    case RV_TMES_CLAN_INVITE_ANSWER:
        // The kind is reset only if it belongs to this family (14 to 16); the name is cleared in
        // any case.
        if (pkData->m_pendingRequestKind >= 14 && pkData->m_pendingRequestKind <= 16)
            pkData->m_pendingRequestKind = 0;
        pkData->m_pendingRequestName.clear();
        break;
    case RvTaskMessage492::CODE: {
        const auto* pkOffer = dynamic_cast<const RvTaskMessage492*>(&kMessage);
        if (!pkOffer)
            return;
        if (!CanAsk()) {
            // The last value tells the reasons apart: 2 when the player can't be asked now, -1
            // below when the player says no.
            Answer(new RvTaskMessage478(pkOffer->m_value1, 1, -1, OwnName().c_str(), 2));
            return;
        }
        const std::string& kText = pkOffer->m_text1;
        const std::string& kName = pkOffer->m_text2;
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_CLAN_INVITED;
        pkData->m_pendingRequestName = kName;
        std::string kFormat = NoticeText(29028);
        // With "%s" given for all three tags, the real name and text are inserted by NoticeFormat,
        // and their content is never searched for tags. The offer text is passed twice, for the
        // second and third placeholder.
        RvCoomon::ExpandMessageTags(kFormat, "%s", "%s", "%s");
        AskWithFormat(kFormat, NOTICE_REPLY_OFFER, OFFER_TEXT_BYTES, kName.c_str(), kText.c_str(), kText.c_str());
        // These values come back in the answer: a refusal returns offerValue, an acceptance both.
        // The text is copied because it is needed for messages 657 and 658 after this message is
        // gone.
        offerValue = pkOffer->m_value1;
        offerValue2 = pkOffer->m_value2;
        offerText = kText;
        Message(656, kName.c_str(), kText.c_str());
        break;
    }
    case NOTICE_REPLY_OFFER:
        if (kMessage.GetParam1() != 0) {
            Answer(new RvTaskMessage478(offerValue, 1, -1, OwnName().c_str(), -1));
            Message(657, offerText.c_str());
        } else {
            Answer(new RvTaskMessage477(offerValue, offerValue2, 1, OwnName().c_str()));
            RvCoomon::CancelLogoutRequest();
        }
        // Reset only after the answer and message 657 have used them.
        offerValue = 0;
        offerValue2 = 0;
        offerText.clear();
        pkData->m_pendingRequestKind = 0;
        break;
    case RV_TMES_CLAN_INVITE_OUTCOME: {
        const uint8_t ucKind = pkData->m_pendingRequestKind;
        // Kind 16 is the invited side: its question is taken down and the text names the stored
        // offer. The inviting side has no offer text, so its message uses the player's own clan
        // name.
        if (ucKind == 16) {
            if (DialogOpen())
                Withdraw(NOTICE_REPLY_OFFER);
            pkData->m_pendingRequestName.clear();
            pkData->m_pendingRequestKind = 0;
            Message(658, offerText.c_str());
        } else if (ucKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING ||
                   ucKind == RvPlayerData::PENDING_CLAN_INVITE_SENT) {
            pkData->m_pendingRequestKind = 0;
            Message(658, pkData->m_clanName.c_str());
        }
        offerText.clear();
        break;
    }
    default:
        break;
    }
}

// E. Skill requests.
void RvInterfaceSystemNoticeTask::ClearSkillRequest(RvPlayerData& kData)
{
    kData.m_pendingRequestKind = 0;
    kData.m_pendingRequestTarget = 0;
    kData.m_pendingRequestName.clear();
    skillId = 0;
}

// One table for the negative results of the three server replies in OnSkill; some codes share a
// text, such as -13 and -12. Codes not listed show nothing. The skill name comes from skillId, so
// callers must run this before ClearSkillRequest.
void RvInterfaceSystemNoticeTask::ShowSkillError(int32_t iResult) const
{
    const std::string kSkill = SkillText();
    switch (iResult) {
    case -15:
        Message(889);
        break;
    case -13:
    case -12:
        Message(890, kSkill.c_str());
        break;
    case -11:
        Message(885);
        break;
    case -10:
    case -9:
        Message(886);
        break;
    case -8:
        Message(887, kSkill.c_str());
        break;
    case -7:
    case -2:
        Message(880, kSkill.c_str());
        break;
    case -6:
        Message(888);
        break;
    case -5:
        Chat(29038);
        break;
    case -4:
        Message(891, kSkill.c_str());
        break;
    case -1:
        Chat(29039, kSkill.c_str());
        break;
    default:
        break;
    }
}

void RvInterfaceSystemNoticeTask::OnSkill(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = OwnData();
    int32_t iOwnId = 0;
    OwnUnitId(iOwnId);
    const int32_t iResult = kMessage.GetParam1();
    // Worked out before any case changes the kind. It keeps an error or end message for a skill
    // from clearing a request of another family.
    const bool bSkillPending = pkData->m_pendingRequestKind >= 17 && pkData->m_pendingRequestKind <= 20;
    switch (kMessage.GetCode()) {
    case RvTaskMessage730::CODE: {
        const auto* pkCast = dynamic_cast<const RvTaskMessage730*>(&kMessage);
        if (!pkCast)
            return;
        // The player's own cast: skill, target unit and the task type to be told how it went. That
        // task is later sent RV_TMES_ENCHANT_GO_ON or RV_TMES_ENCHANT_STOP through Notify.
        skillId = pkCast->Get<0>();
        pkData->m_pendingRequestTarget = pkCast->Get<1>();
        notifyTaskType = pkCast->Get<2>();
        if (const RvUnitStatus* pkTarget = UnitStatus(pkData->m_pendingRequestTarget))
            pkData->m_pendingRequestName.assign(pkTarget->m_name, strnlen(pkTarget->m_name, RvUnitStatus::NAME_SIZE));
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_SKILL_SENT;
        // A skill cast on oneself asks nobody, so the message about asking another player is left
        // out.
        if (pkData->m_pendingRequestTarget != iOwnId)
            Message(878, pkData->m_pendingRequestName.c_str(), SkillText().c_str());
        break;
    }
    case RV_TMES_SKILL_REQUESTED: {
        const int32_t iSkill = kMessage.GetParam1();
        const int32_t iCaster = kMessage.GetParam2();
        if (!CanAsk()) {
            Answer(new RvTaskMessage(RV_TMES_SKILL_REQUEST_REFUSE));
            return;
        }
        // For this one skill the partner counts too: no partner refuses with message 871, a
        // partner who can't act with 887. Both tests come before anything is stored, so a refusal
        // leaves no pending state behind.
        if (iSkill == SKILL_NEEDS_PARTNER && PartnerState() < 0) {
            Answer(new RvTaskMessage(RV_TMES_SKILL_REQUEST_REFUSE));
            Message(871);
            return;
        }
        if (iSkill == SKILL_NEEDS_PARTNER && PartnerState() == STATE_CANNOT_ACT) {
            std::string kSkill;
            // Looked up by iSkill because skillId isn't set yet; SkillText would name an earlier
            // skill.
            RvCoomon::GetSkillIdMessage(kSkill, iSkill);
            Answer(new RvTaskMessage(RV_TMES_SKILL_REQUEST_REFUSE));
            Message(887, kSkill.c_str());
            return;
        }
        pkData->m_pendingRequestKind = RvPlayerData::PENDING_SKILL_ASKED;
        skillId = iSkill;
        pkData->m_pendingRequestTarget = iCaster;
        if (const RvUnitStatus* pkCaster = UnitStatus(iCaster))
            pkData->m_pendingRequestName.assign(pkCaster->m_name, strnlen(pkCaster->m_name, RvUnitStatus::NAME_SIZE));
        // The asked side has no task that started the cast, so the stop notices go to the enchant
        // task.
        notifyTaskType = ENCHANT_TYPE;
        const std::string kSkill = SkillText();
        std::string kFormat = NoticeText(29029);
        RvCoomon::ExpandMessageTags(kFormat, "%s", "%s", "%s");
        AskWithFormat(kFormat, NOTICE_REPLY_SKILL, OFFER_TEXT_BYTES, pkData->m_pendingRequestName.c_str(),
                      kSkill.c_str(), kSkill.c_str());
        Message(881, pkData->m_pendingRequestName.c_str(), kSkill.c_str());
        break;
    }
    case NOTICE_REPLY_SKILL: {
        const RvUnitStatus* pkStatus = OwnStatus();
        // A yes counts only while the player's status lacks effect 801; otherwise it is sent as a
        // refusal with message 884. The kind stays set either way, and the server's agreed or
        // ended message finishes the request.
        if (kMessage.GetParam1() == 0 && pkStatus && !pkStatus->HasStatusEffect801()) {
            Answer(new RvTaskMessage(RV_TMES_SKILL_REQUEST_ACCEPT));
            RvCoomon::CancelLogoutRequest();
        } else {
            Answer(new RvTaskMessage(RV_TMES_SKILL_REQUEST_REFUSE));
            Message(884, SkillText().c_str());
        }
        break;
    }
    case RV_TMES_SKILL_REQUEST_RESULT:
        if (iResult != 0) {
            ShowSkillError(iResult);
            Notify(notifyTaskType, RV_TMES_ENCHANT_STOP);
            if (bSkillPending)
                ClearSkillRequest(*pkData);
        } else if (pkData->m_pendingRequestTarget == iOwnId) {
            Notify(notifyTaskType, RV_TMES_ENCHANT_GO_ON);
        }
        break;
    case RV_TMES_SKILL_REQUEST_AGREED:
        if (iResult != 0) {
            ShowSkillError(iResult);
            PostToTaskType(new RvTaskMessage(RV_TMES_ENCHANT_STOP), ENCHANT_TYPE);
            if (bSkillPending)
                ClearSkillRequest(*pkData);
        } else if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_SKILL_ASKED) {
            PostToTaskType(
                new RvProcRequestMessage(RV_INTERFACE_ENCHANT, skillId, 0, pkData->m_pendingRequestTarget, 2),
                RV_TASK_TYPE_GAME_PROC_MANAGER);
            pkData->m_pendingRequestKind = RvPlayerData::PENDING_SKILL_AGREED;
        } else if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_SKILL_SENT) {
            PostToTaskType(new RvTaskMessage(RV_TMES_ENCHANT_GO_ON), ENCHANT_TYPE);
            pkData->m_pendingRequestKind = RvPlayerData::PENDING_SKILL_AGREED;
        }
        break;
    case RV_TMES_SKILL_REQUEST_ENDED:
        if (iResult != 0)
            ShowSkillError(iResult);
        Notify(notifyTaskType, RV_TMES_ENCHANT_STOP);
        // Still PENDING_SKILL_ASKED means the player hasn't been taken past the question, so it is
        // withdrawn and explained. This must precede ClearSkillRequest, which resets both the kind
        // and the skill named in the text.
        if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_SKILL_ASKED) {
            Message(882, SkillText().c_str());
            Withdraw(NOTICE_REPLY_SKILL);
        }
        if (bSkillPending)
            ClearSkillRequest(*pkData);
        break;
    default:
        break;
    }
}

// F. A player left a shared fusion.
void RvInterfaceSystemNoticeTask::OnFusionLeft(int32_t iUnitId)
{
    int32_t iOwnId = 0;
    RvPlayerData* pkData = OwnData();
    OwnUnitId(iOwnId);
    if (iUnitId != iOwnId) {
        auto it = pkData->m_party.find(iUnitId);
        if (it == pkData->m_party.end())
            return;
        Message(830, it->second.m_name.c_str());
    }
    unionPartnerId = -1;
}
