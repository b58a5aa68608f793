#pragma once
// The base of the move processes: the small tasks that predict a movement of the own player or
// the partner devil step by step and report each step to the game server. The game process
// manager opens them from their start messages and ends them on message 19.
//
// Steps: the first runs inside Initialize, the second 250 ms later, the following ones every
// 500 ms. A step moves the predicted position, checks its line against the zone's collision map
// through the field information task and reports the segment from the time base to the time
// base plus the step's duration, in server seconds. The processes never move a unit themselves:
// the unit manager moves it from the server's answers.
//
// The player's processes: RvPlayerMoveProc.h; the approach processes (follow, move-to-activate,
// open-loot): RvApproachProc.h; the partner's: RvPartnerMoveProc.h.

#include "client/app/RvTask.h"
#include "client/app/RvTimer.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <list>

class RvFieldInfoTask;
class RvGameSystem;
class RvPlayerInfo;
class RvUnitInfo;

class RvMoveProc : public RvTask
{
public:
    static constexpr uint32_t FIRST_STEP_MS = 250;
    static constexpr uint32_t STEP_MS = 500;
    static constexpr uint32_t WAIT_STEP_MS = 100;
    // How far the processes keep the unit from a wall line.
    static constexpr float WALL_MARGIN = 10.0f;
    // How far ahead of a step the wall margin looks.
    static constexpr float LOOK_AHEAD = 500.0f;

    ~RvMoveProc() override;

    // The step timer: a first due restarts it with the full interval; then the step.
    bool Update() override;

    virtual void Step() = 0;
    // The heading of a camera-relative step (radians); false when there is none.
    virtual bool GetMoveAngle(float& fAngle);
    // The report of one step: 169 for the own player (and 172 for the partner under effect 801).
    virtual void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                          float fEndTime);
    // The way to the goal; false when there is none.
    virtual bool PlanPath();

    // Time base := the game clock; the step timer starts with 250 ms; first step pending.
    void StartStepTiming();

    bool IsActive() const { return m_ucActive != 0; }
    int32_t GetUnitId() const { return m_iUnitId; }
    const NiPoint3& GetPosition() const { return m_kPosition; }
    uint32_t GetTimeBase() const { return m_uiTimeBase; }
    const RvTimer& GetStepTimer() const { return m_kStepTimer; }

    // The point a target unit is approached at: a bazaar's spot or a picking point's spot by the
    // sub id, otherwise the unit's position; z 0. The zero vector without the unit manager.
    static NiPoint3 GetTargetPoint(int32_t iTargetId, int32_t iSubId);

    // Halves away from zero.
    static float SnapToInteger(float fValue);
    static NiPoint3 Flat(const NiPoint3& kPoint) { return NiPoint3(kPoint.x, kPoint.y, 0.0f); }
    // The field's segment test between two points (their integer parts); true when the line is
    // free. The contact point and the blocking wall's ends are written when it is blocked.
    static bool TestSegment(RvFieldInfoTask& kField, const NiPoint3& kFrom, const NiPoint3& kTo, NiPoint3* pkContact,
                            NiPoint3* pkWallA = nullptr, NiPoint3* pkWallB = nullptr);
    // The field's path search into the list (emptied first); false when no path was found.
    static bool FindPath(RvFieldInfoTask& kField, const NiPoint3& kFrom, const NiPoint3& kTo,
                         std::list<NiPoint3>& kPoints);
    // Front of the list to the waypoint, answering whether fewer than two points were left
    // before it was taken; an empty list leaves the fallback as the waypoint.
    static bool TakeNextWaypoint(std::list<NiPoint3>& kPoints, NiPoint3& kWaypoint, const NiPoint3& kFallback);

    static RvUnitInfo* FindUnits();
    static RvPlayerInfo* FindPlayer();
    static RvFieldInfoTask* FindField();
    static RvGameSystem* FindGameSystem();

protected:
    RvMoveProc(int32_t iTypeId, const char* pcName);

    // Message 19 for this process's type to the process manager, once.
    void EndProcess();
    // The movability check: the unit's status exists and lets it move; otherwise the process
    // is ended and the answer is false.
    bool CheckMovable();
    // The unit's speed table entry 2 (units per second; 1.0 without the unit manager). A speed
    // of 0 or less (or not a number) ends the process as the movability check does.
    bool ReadStepSpeed(float& fSpeed);
    // Reports the segment origin -> position for the time base and the duration, when it ends
    // after it starts; false without the game-system task.
    bool ReportSegment(const NiPoint3& kOrigin, uint32_t uiDurationMs);
    void ReportSegment(const RvGameSystem& kClock, const NiPoint3& kOrigin, uint32_t uiDurationMs);
    // The interval after the first step, and whether a due timer may step now.
    virtual uint32_t StepInterval() const { return STEP_MS; }
    virtual bool IsReadyToStep() { return true; }

    uint8_t m_ucActive;
    int32_t m_iUnitId;
    NiPoint3 m_kPosition;
    uint32_t m_uiTimeBase;
    RvTimer m_kStepTimer;
    uint8_t m_ucFirstStep;
    uint8_t m_ucEndPosted;
};

// Registers the constructors of the move processes (types 20, 21, 26, 27 and 38) with the task
// factory; the game process manager opens them from their start messages.
void RegisterMoveProcesses();
