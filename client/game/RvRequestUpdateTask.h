#pragma once
// The request list task ("RequestUpdate", type 186): when the player enters the world it asks
// the game server, in turn, for the own player's private data (inventory, devils, equipment,
// friends, clan and its members, quests, compendium, tank, bank boxes and the own posts of the
// search boards). Each request is a task message that the game-server network task sends;
// the answers reach the player information update and search list tasks too, which apply
// them; this task only chains the next requests.
//
// Thirty-six request slots, each {state, sent time, retries}: 0 never sent, 1 waiting, 2 to be
// sent in its turn, 3 to be re-sent on the next run, 4 queued, 99 done. The board requests
// go through a queue so that one of them is outstanding at a time; a request unanswered for
// 30 s is re-sent, at most five times in the task's life.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <list>
#include <set>

class RvTaskMessage;

class RvRequestUpdateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_REQUEST_UPDATE;
    static constexpr const char* TASK_NAME = "RequestUpdate";
    static constexpr int32_t RUN_ORDER = 17;
    static constexpr int SLOTS = 36;
    static constexpr float TIMEOUT = 30.0f;
    static constexpr int32_t MAX_RETRIES = 5;
    static constexpr size_t MEMBERS_PER_REQUEST = 5;

    enum SlotState : uint8_t
    {
        NEVER_SENT = 0,
        WAITING = 1,
        IN_TURN = 2,
        RESEND = 3,
        QUEUED = 4,
        DONE = 99,
    };

    struct Slot
    {
        uint8_t m_state;
        float m_sentTime;
        int32_t m_retries;
    };

    RvRequestUpdateTask();
    ~RvRequestUpdateTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    const Slot& GetSlot(int iSlot) const { return m_akSlots[iSlot]; }
    int32_t GetFriendAnswers() const { return m_iFriendAnswers; }
    const std::set<int32_t>& GetPendingMembers() const { return m_kPendingMembers; }
    const std::list<int32_t>& GetBoardQueue() const { return m_kBoardQueue; }

private:
    // Posts the slot's request unless its conditions refuse it; forced skips the once and
    // in-turn conditions but keeps the others.
    void Send(int iSlot, bool bForced);
    bool MaySend(int iSlot, bool bForced) const;
    void SendMemberDetails();
    void SendContainer(bool bForced);
    void Complete(int iSlot);
    void Queue(int iSlot);
    void SetState(int iFirst, int iLast, uint8_t ucState);
    bool IsWaiting(int iSlot) const { return m_akSlots[iSlot].m_state == WAITING; }
    bool IsBoardModeOne() const;
    void OnItemList(const RvTaskMessage* pkMessage);
    void OnBankBoxes(const RvTaskMessage* pkMessage);
    void OnBoardAnswer(uint32_t uiCode, const RvTaskMessage* pkMessage);
    void Post(RvTaskMessage* pkMessage);

    int32_t m_iOwnUnitId;
    Slot m_akSlots[SLOTS];
    int32_t m_iFriendAnswers;
    int32_t m_iMemberClanId;
    std::set<int32_t> m_kPendingMembers;
    std::list<int32_t> m_kBoardQueue;
};

// Registers the task with the task factory, for the game process manager's default start.
void RegisterRequestUpdateTask();
