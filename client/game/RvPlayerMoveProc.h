#pragma once
// The own player's move processes (task type 20): along the camera's heading (57), along a
// world direction (56), to a destination along a planned path (55), to a point picked on the
// zone map (68), and the stop (61), stiffness (62) and turn (60) reports.

#include "client/app/RvTaskTypes.h"
#include "client/game/RvMoveProc.h"

#include <cstdint>
#include <list>

class RvPlayerMoveProc_CameraDirection : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    // The input vector (z dropped) and the short-step flag of message 57.
    RvPlayerMoveProc_CameraDirection(const NiPoint3& kInput, uint8_t ucShortStep);

    bool Initialize() override;
    void Step() override;
    // The camera's reference heading turned by the input vector.
    bool GetMoveAngle(float& fAngle) override;

    uint8_t GetShortStep() const { return m_ucShortStep; }

protected:
    RvPlayerMoveProc_CameraDirection(int32_t iTypeId, const char* pcName, const NiPoint3& kInput,
                                     uint8_t ucShortStep);

    uint8_t m_ucShortStep;
    NiPoint3 m_kInput;
};

class RvPlayerMoveProc_Direction : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    // A world direction; the zero vector means the player's facing.
    explicit RvPlayerMoveProc_Direction(const NiPoint3& kDirection);

    bool Initialize() override;
    void Step() override;

    const NiPoint3& GetDirection() const { return m_kDirection; }

protected:
    RvPlayerMoveProc_Direction(int32_t iTypeId, const char* pcName, const NiPoint3& kDirection);

    NiPoint3 m_kDirection;
};

class RvPlayerMoveProc_Destination : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;
    // A path ending within this of the destination reaches it.
    static constexpr float REACH_TOLERANCE = 3.0f;

    explicit RvPlayerMoveProc_Destination(const NiPoint3& kDestination);

    bool Initialize() override;
    void Step() override;
    // The path from the position to the destination (the current waypoint): the waypoints,
    // their end kept off the walls. True without the field information task (straight on).
    bool PlanPath() override;
    // Front of the list to the current waypoint; false when the list is empty.
    bool PopWaypoint();

    const NiPoint3& GetWaypoint() const { return m_kWaypoint; }
    const std::list<NiPoint3>& GetWaypoints() const { return m_kWaypoints; }

protected:
    RvPlayerMoveProc_Destination(int32_t iTypeId, const char* pcName, const NiPoint3& kDestination);
    // The start once the path is planned: timing, the first step, the logout withdrawn.
    void StartWalking();

    NiPoint3 m_kWaypoint;
    uint8_t m_ucWaypointReached;
    std::list<NiPoint3> m_kWaypoints;
    uint32_t m_uiPreviousDuration;
};

class RvPlayerMoveProc_MapAutoRun : public RvPlayerMoveProc_Destination
{
public:
    RvPlayerMoveProc_MapAutoRun(int32_t iValue, const NiPoint3& kPoint);
    // Takes the map marker away (101 with flag 0), whatever ended the run.
    ~RvPlayerMoveProc_MapAutoRun() override;

    bool Initialize() override;

private:
    int32_t m_iValue;
    NiPoint3 m_kRequested;
};

class RvPlayerMoveProc_Stop : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    RvPlayerMoveProc_Stop();

    bool Initialize() override;
    bool Update() override { return true; }
    void Step() override;
};

class RvPlayerMoveProc_Stiff : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    explicit RvPlayerMoveProc_Stiff(float fStiffness);

    bool Initialize() override;
    bool Update() override { return true; }
    void Step() override;
    // 175 for the own player (176 for the partner under effect 801).
    virtual void SendStiff(int32_t iUnitId, float fX, float fY, float fServerTime, float fStiffness);

    float GetStiffness() const { return m_fStiffness; }

protected:
    RvPlayerMoveProc_Stiff(int32_t iTypeId, const char* pcName, float fStiffness);

    float m_fStiffness;
};

class RvPlayerMoveProc_Turn : public RvMoveProc
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE_PROC;

    // Mode 0 faces the vector once, 1 keeps turning towards its side, 2 turns one short step.
    RvPlayerMoveProc_Turn(int32_t iMode, const NiPoint3& kInput);

    bool Initialize() override;
    void Step() override;

    const NiPoint3& GetFacing() const { return m_kFacing; }

protected:
    uint32_t StepInterval() const override { return m_uiInterval; }

private:
    int32_t m_iMode;
    NiPoint3 m_kInput;
    NiPoint3 m_kFacing;
    uint32_t m_uiInterval;
};
