#pragma once
// "SelectTarget" (type 22, run order 24): the current targets of the player character and of the
// partner devil. Only field devils can be targets. A target carries the side's markers (one look
// within the range of the side's prepared skill, another outside it, and a ground ring) and its
// gauge; the controlled side's target has a screen pick sphere. Targets that go down, leave or
// move beyond 5000 are dropped at the next check (every 0.5 s). Every change is announced with
// message 70 (side, unit id or -1).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvPlayerInfo;
class RvTaskMessage;
struct RvSkillDataRecord;

class RvSelectTargetTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SELECT_TARGET;
    static constexpr const char* TASK_NAME = "SelectTarget";
    static constexpr int32_t RUN_ORDER = 24;
    static constexpr float SELECT_DISTANCE = 2000.0f;
    static constexpr float KEEP_DISTANCE = 5000.0f;
    static constexpr float CHECK_INTERVAL = 0.5f;
    static constexpr int32_t SELECT_SOUND = 2018;
    static constexpr int PLAYER_EFFECT_GROUP = 510;
    static constexpr int PARTNER_EFFECT_GROUP = 511;
    static constexpr float SPHERE_RADIUS = 50.0f;

    RvSelectTargetTask();
    ~RvSelectTargetTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Side: 1 player, 0 partner.
    bool SelectTarget(int32_t iUnitId, int iSide, bool bWithEffects);
    bool ClearTarget(int iSide);
    bool IsTargetInSkillRange(int32_t iUnitId, int iSide) const;
    bool IsWithinDistance(int32_t iUnitId, float fDistance, int iSide) const;

    int32_t GetTarget(int iSide) const { return iSide ? m_iPlayerTarget : m_iPartnerTarget; }
    bool IsTargetMarkedInRange(int iSide) const { return (iSide ? m_iPlayerInRange : m_iPartnerInRange) != 0; }
    int32_t GetPickSphereId() const { return m_iSphereId; }

private:
    void RefreshTargetEffects(int32_t iUnitId, int iSide);
    void ShowTargetSphere(int32_t iUnitId);
    void RemoveSphere();
    void CheckTargets();
    bool ValidateTarget(int32_t iUnitId, int iSide, int32_t iInRange);
    void UpdateTargetSphere();
    void Announce(int iSide, int32_t iUnitId);

    int32_t m_iPlayerTarget;
    int32_t m_iPlayerInRange;
    int32_t m_iPartnerTarget;
    int32_t m_iPartnerInRange;
    float m_fLastCheck;
    int32_t m_iSphereId;
};

// The SkillData record of the skill `m_skillId` of the side's status (1 player, 0 partner) in the
// side's skill table (the player's `m_skills`, the partner devil's active skills); null when the
// status, the table, the entry or its record is missing. Whether a skill is prepared at all
// (action state 2 or 3) is the caller's test.
const RvSkillDataRecord* FindSidePreparedSkill(const RvPlayerInfo& kPlayer, int iSide);

// Registers the constructor of "SelectTarget" (22) with the task factory.
void RegisterSelectTargetTask();
