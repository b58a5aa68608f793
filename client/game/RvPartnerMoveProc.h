#pragma once
// The partner devil's move processes (task type 26, the activation 27): the player's processes
// with the partner's unit id, reporting through the partner requests (which send nothing while
// the player carries effect 801: the player's reports then carry the partner), the follow that
// keeps the partner beside the player, and the summon task (type 38) that asks the server for
// the partner and places it in front of the player when it arrives.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvApproachProc.h"
#include "client/game/RvPlayerMoveProc.h"

#include <cstdint>
#include <list>

class RvPartner_Activate : public RvPlayerMoveProc_MoveActivate
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_ACTIVATE;

    RvPartner_Activate(int32_t iSkillId, int32_t iTargetId, float fRange);
    void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                  float fEndTime) override;
};

class RvPartner_CameraDirection : public RvPlayerMoveProc_CameraDirection
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_MOVE_PROC;

    RvPartner_CameraDirection(const NiPoint3& kInput, uint8_t ucShortStep);

    bool Initialize() override;
    // The heading the camera had when the command was given.
    bool GetMoveAngle(float& fAngle) override;
    void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                  float fEndTime) override;

    float GetHeading() const { return m_fHeading; }

private:
    float m_fHeading;
};

class RvPartner_Destination : public RvPlayerMoveProc_Destination
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_MOVE_PROC;

    explicit RvPartner_Destination(const NiPoint3& kDestination);
    void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                  float fEndTime) override;
};

class RvPartner_Direction : public RvPlayerMoveProc_Direction
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_MOVE_PROC;

    explicit RvPartner_Direction(const NiPoint3& kDirection);

    bool Initialize() override;
    void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                  float fEndTime) override;
};

class RvPartner_Stiff : public RvPlayerMoveProc_Stiff
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_MOVE_PROC;

    explicit RvPartner_Stiff(float fStiffness);

    bool Initialize() override;
    void SendStiff(int32_t iUnitId, float fX, float fY, float fServerTime, float fStiffness) override;
};

class RvPartner_Follow : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_MOVE_PROC;
    static constexpr float STOP_DISTANCE = 20.0f;
    // The follow point: this far from the player, turned this many half turns from its facing.
    static constexpr float FOLLOW_DISTANCE = 150.0f;
    static constexpr float FOLLOW_TURN = 0.555f;

    RvPartner_Follow();

    // The follow keeps running while the process manager pauses its type.
    void SetPause(bool) override {}
    bool Initialize() override;
    bool RecvMsg(RvTaskMessage*) override { return true; }
    void Step() override;
    void SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                  float fEndTime) override;

    NiPoint3 GetFollowPoint(const NiPoint3& kPlayerPosition) const;
    // The path from the position to the goal; false (the goal as the last waypoint) when none.
    bool PlanPath(const NiPoint3& kGoal);

    const NiPoint3& GetWaypoint() const { return m_kWaypoint; }
    bool IsWaiting() const { return m_ucWaiting != 0; }

protected:
    // Steps only while the partner's data and status exist with the normal state.
    bool IsReadyToStep() override;

private:
    int32_t m_iPlayerUnitId;
    float m_fStopDistance;
    NiPoint3 m_kLastPlayerPosition;
    NiPoint3 m_kWaypoint;
    uint8_t m_ucWaiting;
    std::list<NiPoint3> m_kWaypoints;
    uint32_t m_uiPreviousDuration;
    uint8_t m_ucLastWaypoint;
};

class RvPartnerSummonTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_SUMMON;
    static constexpr float PLACE_DISTANCE = 200.0f;

    // The summoned partner's 64-bit object id in its two halves.
    RvPartnerSummonTask(int32_t iObjectIdLow, int32_t iObjectIdHigh);

    // Stores the object id in the player's data and asks the server to summon (181).
    bool Initialize() override;
    bool Update() override { return true; }
    // 224 (the own partner appeared): places it and ends.
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    // 179: the partner in front of the player (before a wall), facing the player.
    void PlacePartner(int32_t iUnitId);

    int64_t GetObjectId() const;

private:
    void EndSummon();

    int32_t m_iObjectIdLow;
    int32_t m_iObjectIdHigh;
};
