#pragma once
// The skill shoot task (type 29, "SkillShoot", registered as "SkillShootTask"): it flies one
// projectile of a skill from its launch point to its target, straight or on an arc, re-aiming
// at a moving target and keeping to the ground when asked, turned along its flight. It arrives
// exactly at its arrival tick, then stands for 300 ms, or flies on when the shot pierces, and
// ends; the creator times the hits.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvMagicball.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvSkillShootTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SKILL_SHOOT;
    static constexpr const char* TASK_NAME = "SkillShoot";
    static constexpr const char* REGISTERED_NAME = "SkillShootTask";
    static constexpr int32_t RUN_ORDER = 164;
    static constexpr uint32_t LINGER_MS = 300;
    static constexpr const char* TRAIL_TEXTURE = "effect/tex/E013_16_a1p00c0H_N.dds";

    RvSkillShootTask(int32_t iCasterId, int32_t iSkillId, int32_t iTargetId, float fStartX, float fStartY,
                     float fStartZ, float fEndX, float fEndY, float fEndZ, float fDirectionX, float fDirectionY,
                     float fDirectionZ, int32_t iFlightMs, uint8_t ucPierce, uint8_t ucTracking,
                     uint8_t ucGroundFollowing);
    ~RvSkillShootTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // State, for tests.
    KvMagicball* GetBall() const { return m_spBall; }
    const NiPoint3& GetPosition() const { return m_kPosition; }
    const NiMatrix3& GetRotation() const { return m_kRotation; }
    bool IsPiercing() const { return m_ucPierce != 0; }
    bool IsArc() const { return m_ucArc != 0; }
    float GetArcHeight() const { return m_fArcHeight; }
    uint32_t GetArrivalTick() const { return m_uiArrivalTick; }

private:
    void Place(const NiPoint3& kAt);

    int32_t m_iCasterId;
    int32_t m_iSkillId;
    int32_t m_iTargetId;
    NiPoint3 m_kStart;
    NiPoint3 m_kEnd;
    NiPoint3 m_kDirection;
    NiPoint3 m_kStep;
    int32_t m_iFlightMs;
    int32_t m_iRemainingMs;
    KvMagicballPtr m_spBall;
    NiPoint3 m_kPosition;
    NiMatrix3 m_kRotation;
    uint32_t m_uiLaunchTick = 0;
    uint32_t m_uiArrivalTick = 0;
    uint32_t m_uiLingerTick = 0;
    float m_fLaunchDistance = 0.0f;
    float m_fArcHeight = 0.0f;
    uint8_t m_ucPierce;
    uint8_t m_ucTracking;
    uint8_t m_ucGroundFollowing;
    uint8_t m_ucArc = 0;
};
