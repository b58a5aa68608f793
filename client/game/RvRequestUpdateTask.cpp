/*
 * Loads the player's data from the server side in a fixed order, by sending requests and waiting
 * for their answers. Each slot of m_akSlots stands for one request and carries its state, send
 * time and retry count. Message 24 starts several chains, in which the answer to one slot
 * completes it and sends the next; Update repeats what has timed out. The board slots go through
 * m_kBoardQueue one at a time, and the container slots are walked by SendContainer. Send is the
 * common entry, with MaySend deciding whether a slot may go out yet.
 */
#include "client/game/RvRequestUpdateTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitMessages.h"

#include <iterator>

namespace {

// The slots sent only while never sent; the others only in their turn (state 2).
bool IsOnceSlot(int iSlot)
{
    // Once sent, such a slot goes out again only through a forced Send or after Initialize has
    // reset it.
    return iSlot == 0 || iSlot == 1 || iSlot == 3 || iSlot == 5 || iSlot == 11;
}

// The plain requests of the slots that carry nothing else (0: built otherwise).
constexpr uint32_t g_auiSlotCodes[RvRequestUpdateTask::SLOTS] = {
    0,   182, 191, 167, 335, 423, 202, 33,  396, 398, 211, 413, 414, 717, 484, 0, 744, 213,
    657, 672, 687, 702, 537, 552, 567, 582, 597, 612, 627, 642, 0,   0,   0,   0, 0,   0,
};

// The board slots form three runs of four: 18 to 21, 22 to 25 and 26 to 29. Each run starts at a
// head slot, and each answer queues the next slot of its run.
constexpr int FIRST_BOARD_SLOT = 18;
constexpr int LAST_BOARD_SLOT = 29;
constexpr int INVENTORY_SLOT = 30;
constexpr int FIRST_BANK_SLOT = 31;
constexpr int LAST_BANK_SLOT = 35;

bool IsBoardHead(int iSlot)
{
    return iSlot == 18 || iSlot == 22 || iSlot == 26;
}

bool IsBoardSlot(int iSlot)
{
    return iSlot >= FIRST_BOARD_SLOT && iSlot <= LAST_BOARD_SLOT;
}

// The board slot whose request an own-state answer (+7 of each list kind) answers, or -1.
int BoardSlotOfAnswer(uint32_t uiCode)
{
    for (int iSlot = FIRST_BOARD_SLOT; iSlot <= LAST_BOARD_SLOT; ++iSlot) {
        // Slot 22 sends 537, so code 544 leads back to 22. A changed board code in the table moves
        // the expected answer with it.
        if (g_auiSlotCodes[iSlot] + 7 == uiCode)
            return iSlot;
    }
    return -1;
}

// The result of a board's own-state answer.
int32_t OwnStateResult(const RvTaskMessage* pkMessage)
{
    // The result stays 0, which OnBoardAnswer takes as success, when no kind matches the code or
    // the cast fails.
    int32_t iResult = 0;
    for (int iKind = 0; iKind < RV_SEARCH_KINDS; ++iKind) {
        // The kind is needed as a compile-time value to name its message class, so the loop goes
        // through a generic lambda whose argument type carries it.
        RvWithSearchKind(iKind, [&](auto kKind) {
            typedef RvSearchStateMessageOf<decltype(kKind)::value> Message;
            if (pkMessage->GetCode() == Message::CODE) {
                if (const Message* pkState = dynamic_cast<const Message*>(pkMessage))
                    iResult = pkState->m_result;
            }
        });
    }
    return iResult;
}

} // namespace

RvRequestUpdateTask::RvRequestUpdateTask() : m_iOwnUnitId(-1), m_iFriendAnswers(0), m_iMemberClanId(-1)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    for (Slot& kSlot : m_akSlots)
        kSlot = Slot{NEVER_SENT, -1.0f, 0};
}

RvRequestUpdateTask::~RvRequestUpdateTask() = default;

bool RvRequestUpdateTask::Initialize()
{
    for (Slot& kSlot : m_akSlots)
        kSlot = Slot{NEVER_SENT, -1.0f, 0};
    m_kPendingMembers.clear();
    m_kBoardQueue.clear();
    return true;
}

bool RvRequestUpdateTask::Update()
{
    const float fNow = GetTaskTime();
    for (int iSlot = 0; iSlot < SLOTS; ++iSlot) {
        Slot& kSlot = m_akSlots[iSlot];
        // A slot that has used up its retries stays WAITING, so a late answer can still complete
        // it and carry its chain on.
        if (kSlot.m_state == WAITING && kSlot.m_sentTime + TIMEOUT < fNow) {
            if (kSlot.m_retries < MAX_RETRIES) {
                Send(iSlot, true);
                ++kSlot.m_retries;
            }
        } else if (kSlot.m_state == RESEND) {
            // MaySend may refuse a board head even when forced. The slot then keeps RESEND and is
            // tried again at each Update, until slot 15 is done and the board mode is 1.
            Send(iSlot, true);
        }
    }

    if (!m_kBoardQueue.empty()) {
        // The front entry is sent while QUEUED, stays while WAITING and is popped in any other
        // state, so the queue has one board request out at a time. With 18, 22 and 26 queued, the
        // answer to 18 appends 19, and the order becomes 22, 26, 19: the runs advance side by
        // side.
        const int iSlot = m_kBoardQueue.front();
        if (!IsBoardSlot(iSlot))
            m_kBoardQueue.pop_front();
        else if (m_akSlots[iSlot].m_state == QUEUED)
            Send(iSlot, true);
        else if (m_akSlots[iSlot].m_state != WAITING)
            m_kBoardQueue.pop_front();
    }
    return true;
}

bool RvRequestUpdateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    switch (uiCode) {
    case 24: {
        RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
        // Slots 5 and 6 carry this id in their requests, so it has to be known before Send(5)
        // below.
        m_iOwnUnitId = pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
        Send(0, false);
        Send(1, false);
        // Followers must be IN_TURN by the time the answer before them arrives, since an unforced
        // Send skips them in any other state.
        SetState(2, 2, IN_TURN);
        SetState(17, 17, IN_TURN);
        SetState(7, 7, IN_TURN);
        Send(3, false);
        SetState(4, 4, IN_TURN);
        Send(5, false);
        SetState(6, 6, IN_TURN);
        SetState(8, 10, IN_TURN);
        SetState(16, 16, IN_TURN);
        Send(11, false);
        SetState(12, 15, IN_TURN);
        SetState(FIRST_BOARD_SLOT, LAST_BOARD_SLOT, IN_TURN);
        // Containers are not asked for at the start; OnBankBoxes opens them later.
        SetState(INVENTORY_SLOT, LAST_BANK_SLOT, DONE);
        break;
    }
    case RV_TMES_CLAN_MEMBERSHIP_CHANGED:
        SetState(26, 29, IN_TURN);
        Send(14, true);
        break;
    case RV_TMES_PARTY_STATE:
        // The whole run is made ready again, but only its head is queued; slots 23 to 25 follow as
        // the answers come in.
        SetState(22, 25, IN_TURN);
        Queue(22);
        break;
    case 261:
        if (pkMessage->GetParam1() == 1) {
            SetState(18, 18, RESEND);
            SetState(22, 22, RESEND);
            SetState(26, 26, RESEND);
            SetState(19, 21, IN_TURN);
            SetState(23, 25, IN_TURN);
            SetState(27, 29, IN_TURN);
        } else {
            // Marking the boards DONE also empties the queue: Update pops entries that are neither
            // QUEUED nor WAITING.
            SetState(FIRST_BOARD_SLOT, LAST_BOARD_SLOT, DONE);
        }
        break;
    case RvTaskMessage263::CODE:
        OnItemList(pkMessage);
        break;
    case RvTaskMessage264::CODE:
        OnBankBoxes(pkMessage);
        break;
    case RvTaskMessage230::CODE:
        if (const RvTaskMessage230* pk230 = dynamic_cast<const RvTaskMessage230*>(pkMessage)) {
            if (IsWaiting(1) && pk230->GetListKind() == 0) {
                if (pk230->GetResult() < 0) {
                    // A failed list is asked for again at once, without waiting for the timeout
                    // and without using a retry.
                    Send(1, true);
                } else {
                    Complete(1);
                    // Slot 7 needs both slot 0 and slot 1. Each of their answers tries to send it,
                    // and the later of the two succeeds.
                    Send(7, false);
                }
            }
        }
        break;
    case RvTaskMessage265::CODE:
        if (IsWaiting(2)) {
            Complete(2);
            Send(17, false);
        }
        break;
    case 219:
        if (IsWaiting(3)) {
            Complete(3);
            // The chain splits here: one branch goes on with slot 4, the other with slot 14 and
            // the member details.
            Send(4, false);
            Send(14, false);
        }
        break;
    case RvTaskMessage340::CODE:
        ++m_iFriendAnswers;
        break;
    case RvTaskMessage341::CODE:
        if (IsWaiting(4)) {
            // The count starts at -1 and this closing message counts as well, so it ends up equal
            // to the number of 340 messages: three of them give 2, and this one makes 3. On a
            // mismatch the slot keeps waiting, and the repeat after the timeout starts the count
            // anew.
            ++m_iFriendAnswers;
            const RvTaskMessage341* pk341 = dynamic_cast<const RvTaskMessage341*>(pkMessage);
            if (pk341 && pk341->m_count == m_iFriendAnswers)
                Complete(4);
        }
        break;
    case 429:
        if (IsWaiting(5)) {
            Complete(5);
            Send(6, false);
        }
        break;
    case 278:
        if (IsWaiting(6)) {
            Complete(6);
            Send(8, false);
        }
        break;
    case RvTaskMessage404::CODE:
        if (IsWaiting(8)) {
            Complete(8);
            Send(9, false);
        }
        break;
    case RvTaskMessage410::CODE:
        if (IsWaiting(9)) {
            Complete(9);
            Send(10, false);
        }
        break;
    case RvTaskMessage286::CODE:
        if (IsWaiting(10)) {
            const RvTaskMessage286* pk286 = dynamic_cast<const RvTaskMessage286*>(pkMessage);
            // Any other result leaves the slot waiting, so the request is repeated after the
            // timeout and slot 16 is held back until it succeeds.
            if (pk286 && pk286->m_result == 0) {
                Complete(10);
                Send(16, false);
            }
        }
        break;
    case RvTaskMessage415::CODE:
        if (IsWaiting(11)) {
            Complete(11);
            Send(12, false);
        }
        break;
    case RvTaskMessage416::CODE:
        if (IsWaiting(12)) {
            Complete(12);
            Send(13, false);
        }
        break;
    case RvTaskMessage724::CODE:
        if (IsWaiting(13)) {
            const RvTaskMessage724* pk724 = dynamic_cast<const RvTaskMessage724*>(pkMessage);
            if (pk724 && pk724->m_result == 0)
                Complete(13);
        }
        break;
    case RvTaskMessage504::CODE:
        if (IsWaiting(14)) {
            if (const RvTaskMessage504* pk504 = dynamic_cast<const RvTaskMessage504*>(pkMessage)) {
                m_iMemberClanId = pk504->m_clanId;
                m_kPendingMembers.insert(pk504->m_memberIds.begin(), pk504->m_memberIds.end());
            }
            Complete(14);
            Send(15, false);
        }
        break;
    case RvTaskMessage505::CODE:
        if (IsWaiting(15)) {
            const RvTaskMessage505* pk505 = dynamic_cast<const RvTaskMessage505*>(pkMessage);
            // Details for a clan other than the one listed last are ignored. Received members
            // leave the set and the send below asks for the rest, or finishes the slot when none
            // is left. It is forced because the slot is WAITING, not IN_TURN.
            if (pk505 && pk505->m_clanId == m_iMemberClanId) {
                for (const RvClanMemberRecord& kMember : pk505->m_records)
                    m_kPendingMembers.erase(kMember.m_memberId);
                Send(15, true);
            }
        }
        break;
    case RvTaskMessage768::CODE:
        if (IsWaiting(16))
            Complete(16);
        break;
    case 292:
        if (IsWaiting(17))
            Complete(17);
        break;
    default:
        OnBoardAnswer(uiCode, pkMessage);
        break;
    }
    return true;
}

void RvRequestUpdateTask::OnBoardAnswer(uint32_t uiCode, const RvTaskMessage* pkMessage)
{
    const int iSlot = BoardSlotOfAnswer(uiCode);
    if (iSlot < 0 || !IsWaiting(iSlot))
        return;
    // The Buy board's own posts count only when they came.
    if (iSlot == 18 && OwnStateResult(pkMessage) != 0)
        return;
    Complete(iSlot);
    // Slots 21, 25 and 29 end their runs; queueing past them would start the next run or reach the
    // containers.
    if (iSlot != 21 && iSlot != 25 && iSlot != 29)
        Queue(iSlot + 1);
}

void RvRequestUpdateTask::OnItemList(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage263* pkList = dynamic_cast<const RvTaskMessage263*>(pkMessage);
    if (!pkList)
        return;
    // The same message answers slot 0 and the container slots, so both are checked, slot 0 first.
    if (IsWaiting(0) && pkList->m_listKind == 0) {
        if (pkList->m_result < 0) {
            Send(0, true);
        } else {
            Complete(0);
            Send(2, false);
            Send(7, false);
        }
    }
    bool bContainerWaits = false;
    for (int iSlot = INVENTORY_SLOT; iSlot <= LAST_BANK_SLOT; ++iSlot)
        bContainerWaits = bContainerWaits || IsWaiting(iSlot);
    if (!bContainerWaits)
        return;
    if (pkList->m_result < 0) {
        // Forced, it repeats the container that is still waiting rather than moving on to the
        // next.
        SendContainer(true);
        return;
    }
    // List kind 0 is the inventory; kind 2 is a bank box chosen by its page, so page 2 completes
    // slot 33. The range check keeps the page from reaching a slot outside the bank.
    if (pkList->m_listKind == 0)
        Complete(INVENTORY_SLOT);
    else if (pkList->m_listKind == 2 && pkList->m_listPage >= 0 && pkList->m_listPage < RvPlayerData::BANK_BOXES)
        Complete(FIRST_BANK_SLOT + static_cast<int>(pkList->m_listPage));
    else
        Complete(0);
    SendContainer(false);
}

void RvRequestUpdateTask::OnBankBoxes(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage264* pk264 = dynamic_cast<const RvTaskMessage264*>(pkMessage);
    if (!pk264 || pk264->Get<1>() >= 0)
        return;
    // The inventory is requested first. Boxes already loaded are then made ready and follow one by
    // one as OnItemList handles each answer; boxes not loaded are marked DONE and skipped.
    SetState(INVENTORY_SLOT, INVENTORY_SLOT, IN_TURN);
    SendContainer(false);
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    for (int i = 0; i < RvPlayerData::BANK_BOXES; ++i) {
        const bool bLoaded = pkData && pkData->m_bankLoaded[i] != 0;
        SetState(FIRST_BANK_SLOT + i, FIRST_BANK_SLOT + i, bLoaded ? IN_TURN : DONE);
    }
}

bool RvRequestUpdateTask::IsBoardModeOne() const
{
    RvTaskManager* pkManager = GetManager();
    const RvUserInfoTask* pkUser =
        pkManager ? dynamic_cast<const RvUserInfoTask*>(pkManager->FindTask(RvUserInfoTask::TYPE_ID)) : nullptr;
    return pkUser && pkUser->GetBoardMode() == 1;
}

bool RvRequestUpdateTask::MaySend(int iSlot, bool bForced) const
{
    // Forcing skips only the state test. The conditions below still hold, so a forced Send can
    // also do nothing.
    if (!bForced) {
        const uint8_t ucWanted = IsOnceSlot(iSlot) ? NEVER_SENT : IN_TURN;
        if (m_akSlots[iSlot].m_state != ucWanted)
            return false;
    }
    if (iSlot == 7)
        return m_akSlots[0].m_state == DONE && m_akSlots[1].m_state == DONE;
    // Board heads wait for the member details as well; the later slots of a run need only the
    // board mode, as they are queued by an answer.
    if (IsBoardHead(iSlot))
        return m_akSlots[15].m_state == DONE && IsBoardModeOne();
    if (IsBoardSlot(iSlot))
        return IsBoardModeOne();
    return true;
}

void RvRequestUpdateTask::Send(int iSlot, bool bForced)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    // The slot number only leads here; SendContainer picks the container itself from the states.
    if (iSlot >= INVENTORY_SLOT) {
        SendContainer(bForced);
        return;
    }
    if (!MaySend(iSlot, bForced))
        return;
    if (iSlot == 15) {
        SendMemberDetails();
        return;
    }

    RvTaskMessage* pkRequest = nullptr;
    switch (iSlot) {
    case 0:
        pkRequest = new RvTaskMessage187(0, 0, 0);
        break;
    case 4:
        m_iFriendAnswers = -1;
        pkRequest = new RvTaskMessage(g_auiSlotCodes[iSlot]);
        break;
    case 5:
    case 6:
        pkRequest = new RvTaskMessage(g_auiSlotCodes[iSlot], m_iOwnUnitId);
        break;
    case 14:
        // A new member list starts from nothing, so ids left from an earlier clan or a repeated
        // request do not mix with it.
        m_iMemberClanId = -1;
        m_kPendingMembers.clear();
        pkRequest = new RvTaskMessage(g_auiSlotCodes[iSlot]);
        break;
    default:
        pkRequest = new RvTaskMessage(g_auiSlotCodes[iSlot]);
        break;
    }
    // The request of slot 3 is addressed to the user info task instead of being posted generally.
    // The message manager takes the message over; without a manager it is deleted here.
    if (iSlot == 3) {
        if (RvTaskManager* pkManager = GetManager())
            pkManager->PostMessageToType(pkRequest, RvUserInfoTask::TYPE_ID);
        else
            delete pkRequest;
    } else {
        Post(pkRequest);
    }
    m_akSlots[iSlot].m_state = WAITING;
    m_akSlots[iSlot].m_sentTime = GetTaskTime();
    // No answer is awaited for slot 7, so it is done as soon as it is sent.
    if (iSlot == 7)
        Complete(7);
}

void RvRequestUpdateTask::SendMemberDetails()
{
    // Nothing left to ask, which also covers an empty member list: the slot is done, and that is
    // what lets the three board heads go out.
    if (m_kPendingMembers.empty()) {
        Complete(15);
        Queue(18);
        Queue(22);
        Queue(26);
        return;
    }
    RvTaskMessage485* pkRequest = new RvTaskMessage485(m_iMemberClanId);
    // Takes the lowest ids first, up to MEMBERS_PER_REQUEST. They stay in the set until their
    // details arrive, so a repeat after a timeout asks for the same ones.
    for (std::set<int32_t>::const_iterator kIt = m_kPendingMembers.begin();
         kIt != m_kPendingMembers.end() && pkRequest->m_memberIds.size() < MEMBERS_PER_REQUEST; ++kIt)
        pkRequest->m_memberIds.push_back(*kIt);
    Post(pkRequest);
    m_akSlots[15].m_state = WAITING;
    m_akSlots[15].m_sentTime = GetTaskTime();
}

void RvRequestUpdateTask::SendContainer(bool bForced)
{
    // A forced call looks for the container already waiting and repeats it; an unforced one takes
    // the first whose turn has come. Nothing is sent when none matches.
    const uint8_t ucWanted = bForced ? WAITING : IN_TURN;
    int iSlot = -1;
    for (int i = INVENTORY_SLOT; i <= LAST_BANK_SLOT && iSlot < 0; ++i) {
        if (m_akSlots[i].m_state == ucWanted)
            iSlot = i;
    }
    if (iSlot < 0)
        return;
    // A bank box is asked for by its index: slot 32 becomes kind 2, box 1.
    if (iSlot == INVENTORY_SLOT)
        Post(new RvTaskMessage187(0, 0, 0));
    else
        Post(new RvTaskMessage187(2, iSlot - FIRST_BANK_SLOT, 0));
    m_akSlots[iSlot].m_state = WAITING;
    m_akSlots[iSlot].m_sentTime = GetTaskTime();
}

void RvRequestUpdateTask::Complete(int iSlot)
{
    m_akSlots[iSlot].m_state = DONE;
    m_akSlots[iSlot].m_sentTime = -1.0f;
}

void RvRequestUpdateTask::Queue(int iSlot)
{
    // The slot may already be in the queue. The extra entry is popped by Update once the slot has
    // been answered.
    m_akSlots[iSlot].m_state = QUEUED;
    m_kBoardQueue.push_back(iSlot);
}

void RvRequestUpdateTask::SetState(int iFirst, int iLast, uint8_t ucState)
{
    // Both ends are included. Only the state changes; send time and retry count stay.
    for (int iSlot = iFirst; iSlot <= iLast; ++iSlot)
        m_akSlots[iSlot].m_state = ucState;
}

void RvRequestUpdateTask::Post(RvTaskMessage* pkMessage)
{
    // Hands the message over to the manager, or deletes it when there is none, so callers must not
    // touch it afterwards.
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

namespace {

RvTask* CreateRequestUpdateTask(const RvTaskMessage*)
{
    return new RvRequestUpdateTask;
}

} // namespace

void RegisterRequestUpdateTask()
{
    RvTaskFactory::Register(RvRequestUpdateTask::TYPE_ID, &CreateRequestUpdateTask);
}
