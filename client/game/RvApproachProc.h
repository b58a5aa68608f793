#pragma once
// The processes that bring the own player to another unit: following it (58), walking into a
// skill's reach before the skill is used (83 kind 0, type 21), and walking up to an NPC, a box,
// a bazaar stall or a picking point to open the matching interaction (59). Their goal is a
// point derived from a unit that may move: the path is planned again whenever it changes, and
// the walk stops the stop distance short of it.

#include "client/app/RvTaskTypes.h"
#include "client/game/RvMoveProc.h"

#include <cstdint>
#include <list>

class RvPlayerMoveProc_Follow : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    // A target id of 0 or less follows the player's target; the sub id picks a spot of a
    // bazaar or picking-point target (-1 none).
    RvPlayerMoveProc_Follow(int32_t iTargetId, float fStopDistance, int32_t iSubId);

    bool Initialize() override;
    void Step() override;
    bool PlanPath() override;

    int32_t GetTargetId() const { return m_iTargetId; }
    float GetStopDistance() const { return m_fStopDistance; }
    const NiPoint3& GetTargetPoint() const { return m_kTargetPoint; }
    const NiPoint3& GetWaypoint() const { return m_kWaypoint; }
    bool IsWaiting() const { return m_ucWaiting != 0; }
    bool IsLastWaypoint() const { return m_ucLastWaypoint != 0; }

protected:
    RvPlayerMoveProc_Follow(int32_t iTypeId, const char* pcName, int32_t iUnitId, int32_t iTargetId,
                            float fStopDistance, int32_t iSubId);

    // The path's end pulled back to where the target point can be seen, or the margin before
    // the wall that hides it (a path of two points or more).
    void CorrectPathEnd(RvFieldInfoTask& kField);
    // The list of the position alone, and a point the margin towards the contact point when the
    // line from the position to the target point meets a wall farther than the margin.
    void StartPathTowards(bool bBlocked, const NiPoint3& kContact);
    // The position from the list's front and the next waypoint.
    void TakeFirstWaypoints();

    int32_t m_iTargetId;
    float m_fStopDistance;
    int32_t m_iSubId;
    NiPoint3 m_kTargetPoint;
    NiPoint3 m_kWaypoint;
    uint8_t m_ucWaiting;
    std::list<NiPoint3> m_kWaypoints;
    uint32_t m_uiPreviousDuration;
    uint8_t m_ucLastWaypoint;
};

class RvPlayerMoveProc_MoveActivate : public RvPlayerMoveProc_Follow
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC_MOVE_ACTIVATE;

    RvPlayerMoveProc_MoveActivate(int32_t iSkillId, int32_t iTargetId, float fRange);
    // 100: the skill execution task may cancel the pending activation.
    ~RvPlayerMoveProc_MoveActivate() override;

    // The follow start, then 297.
    bool Initialize() override;
    // 83 of this side with another target or skill: the approach starts over.
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    // The follow step, then 84 while the target point lies within range.
    void Step() override;

    int32_t GetSkillId() const { return m_iSkillId; }
    float GetRange() const { return m_fRange; }

protected:
    RvPlayerMoveProc_MoveActivate(int32_t iTypeId, const char* pcName, int32_t iUnitId, int32_t iKind,
                                  int32_t iSkillId, int32_t iTargetId, float fRange);

    int32_t m_iSkillId;
    float m_fRange;
    int32_t m_iKind; // of the 83 that retargets: 0 the player, 1 the partner
};

class RvPlayerMoveProc_OpenLoot : public RvPlayerMoveProc_Follow
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;
    static constexpr float STOP_DISTANCE = 100.0f;
    // Nearer than this, the interaction is opened.
    static constexpr float INTERACT_DISTANCE = 500.0f;

    RvPlayerMoveProc_OpenLoot(int32_t iTargetId, int32_t iSubId);

    bool Initialize() override;
    void Step() override;
    bool PlanPath() override;
    // True while the player is still on the way; near the target it opens the interaction (or
    // is refused), ends the process and answers false.
    bool TryInteract();

    bool IsDone() const { return m_ucDone != 0; }

private:
    void Interact();

    uint8_t m_ucDone;
};
