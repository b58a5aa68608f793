/*
 * Flies one drawn ball on a timed path. Initialize reads the skill's effect data, fixes the
 * arrival and linger ticks and puts the ball in the field scene; Update then works out each move
 * from those ticks, so flight time does not hang on the frame rate. If Initialize misses data it
 * needs, it ends the task, and a matching message can still turn piercing on later.
 */
#include "client/game/RvSkillShootTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkillPlacement.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/graphics/KvWorldRenderer.h"

#include <cmath>
#include <string>

namespace {

// 3.14 / 180: the degree factor of the flight curves.
constexpr float SHOT_DEGREE = 0.017444445f;

} // namespace

// A negative flight time counts as 0. The remaining time and the position are copied from members,
// so m_iFlightMs and m_kStart must stay declared before m_iRemainingMs and m_kPosition.
RvSkillShootTask::RvSkillShootTask(int32_t iCasterId, int32_t iSkillId, int32_t iTargetId, float fStartX, float fStartY,
                                   float fStartZ, float fEndX, float fEndY, float fEndZ, float fDirectionX,
                                   float fDirectionY, float fDirectionZ, int32_t iFlightMs, uint8_t ucPierce,
                                   uint8_t ucTracking, uint8_t ucGroundFollowing)
    : m_iCasterId(iCasterId), m_iSkillId(iSkillId), m_iTargetId(iTargetId), m_kStart(fStartX, fStartY, fStartZ),
      m_kEnd(fEndX, fEndY, fEndZ), m_kDirection(fDirectionX, fDirectionY, fDirectionZ), m_kStep(0.0f, 0.0f, 0.0f),
      m_iFlightMs(iFlightMs < 0 ? 0 : iFlightMs), m_iRemainingMs(m_iFlightMs), m_kPosition(m_kStart),
      m_kRotation(NiMatrix3::IDENTITY), m_ucPierce(ucPierce), m_ucTracking(ucTracking),
      m_ucGroundFollowing(ucGroundFollowing)
{
    SetStep(0);
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    SetStep(1);
}

RvSkillShootTask::~RvSkillShootTask()
{
    SetStep(6);
    if (m_spBall) {
        if (KvWorldRenderer* pkScene = RvFieldScene())
            pkScene->RemoveModel(m_spBall);
        m_spBall = nullptr;
    }
    SetStep(7);
}

bool RvSkillShootTask::Initialize()
{
    SetStep(2);
    m_spBall = new KvMagicball;
    RvGameSystem* pkSystem = RvGameSystem::Find();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    KvWorldRenderer* pkScene = RvFieldScene();
    const RvCSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetCSkillData(m_iSkillId) : nullptr;
    if (!m_spBall || !pkSystem || !pkUnits || !RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID) || !pkSkill ||
        !pkInfo->GetSkillData(m_iSkillId) || !pkUnits->GetUnitData(m_iTargetId)) {
        // Ends the task yet returns true, before any tick is set or the ball is added to the
        // scene.
        End();
        return true;
    }
    const uint32_t uiNow = pkSystem->GetElapsedSinceSync();
    m_kPosition = m_kStart;
    // Later timing rests on these ticks: launched at 10000 with 500 ms of flight, the ball arrives
    // at 10500 and lingers until 10800.
    m_uiLaunchTick = uiNow;
    m_uiArrivalTick = uiNow + static_cast<uint32_t>(m_iFlightMs);
    m_iRemainingMs = m_iFlightMs;
    m_uiLingerTick = m_uiArrivalTick + LINGER_MS;
    m_spBall->SetPosition(m_kStart);
    if (pkScene)
        pkScene->AddModel(m_spBall, nullptr, true, 2);
    SetStep(3);
    using namespace RvCSkillField;
    if (Value<uint8_t>(*pkSkill, SHOT) == 1) {
        const std::string kEffect = Name(*pkSkill, SHOT_EFFECT);
        if (!kEffect.empty()) {
            const std::string kTrail = MakeTestDataPath(TRAIL_TEXTURE);
            const float fScale = 0.003921569f;
            const NiColorA kColour(Value<uint8_t>(*pkSkill, SHOT_COLOUR) * fScale,
                                   Value<uint8_t>(*pkSkill, SHOT_COLOUR + 1) * fScale,
                                   Value<uint8_t>(*pkSkill, SHOT_COLOUR + 2) * fScale, 0.6f);
            m_spBall->SetEffect(EffectPath(kEffect).c_str(), 1.0f, Value<uint8_t>(*pkSkill, SHOT_TRAIL) != 0,
                            kTrail.c_str(), static_cast<float>(Value<uint8_t>(*pkSkill, SHOT_TRAIL_LENGTH)), kColour);
        }
        m_ucArc = Value<uint8_t>(*pkSkill, SHOT_ARC);
        if (m_ucArc) {
            // The length of the direction is taken as the launch distance, so it must come in as
            // the whole way and not as a unit vector: 50 units give an arc height of 5.
            m_fLaunchDistance = m_kDirection.Length();
            m_fArcHeight = 0.1f * m_fLaunchDistance;
        }
    }
    return true;
}

void RvSkillShootTask::Place(const NiPoint3& kAt)
{
    if (m_spBall)
        m_spBall->SetPosition(kAt);
}

bool RvSkillShootTask::Update()
{
    SetStep(4);
    RvGameSystem* pkSystem = RvGameSystem::Find();
    if (!pkSystem)
        return true;
    const uint32_t uiNow = pkSystem->GetElapsedSinceSync();
    if (uiNow <= m_uiArrivalTick) {
        RvUnitInfo* pkUnits = RvUnitInfo::Find();
        if (!pkUnits) {
            End();
            return true;
        }
        // The aim point is read again on each update: the unit's position for a ground-following
        // shot, else its ball target node or, failing that, its centre node. If none can be had,
        // the flight ends.
        if (m_ucTracking) {
            if (m_ucGroundFollowing) {
                if (!pkUnits->IsKnownUnit(m_iTargetId)) {
                    End();
                    return true;
                }
                m_kEnd = pkUnits->GetUnitPosition(m_iTargetId);
            } else if (!pkUnits->GetUnitNodePosition(m_iTargetId, "h_e_balltarget", m_kEnd) &&
                       !pkUnits->GetUnitNodePosition(m_iTargetId, "h_e_center", m_kEnd)) {
                End();
                return true;
            }
        }
        const NiPoint3 kToAim = m_kEnd - m_kPosition;
        // The ball covers the same share of the remaining way as has passed of the remaining time.
        // With 200 ms left before and 150 ms now that is 0.25; with 0 ms left it is 1, which lands
        // it on the aim point even if that has moved.
        const int32_t iLeft = static_cast<int32_t>(m_uiArrivalTick - uiNow);
        // With no time left before this frame the ball goes the whole way.
        const float fFraction =
            m_iRemainingMs > 0 ? 1.0f - static_cast<float>(iLeft) / static_cast<float>(m_iRemainingMs) : 1.0f;
        m_kStep = kToAim * fFraction;
        m_kPosition = m_kPosition + m_kStep;
        m_iRemainingMs = iLeft;
        if (!m_ucArc) {
            if (m_ucGroundFollowing)
                m_kPosition = RvDropToGround(RvFieldScene(), m_kPosition);
            Place(m_kPosition);
        } else {
            // Progress over the whole flight, not just this frame: 250 of 500 ms gives 0.5, a sine
            // of 90 degrees and the full arc height.
            const float fDone =
                m_iFlightMs > 0 ? 1.0f - static_cast<float>(iLeft) / static_cast<float>(m_iFlightMs) : 1.0f;
            // The height goes on a copy, so m_kPosition stays on the unraised path and the next
            // step is not aimed from a raised point.
            NiPoint3 kAt = m_kPosition;
            kAt.z += std::sin(fDone * 180.0f * SHOT_DEGREE) * m_fArcHeight;
            Place(kAt);
        }
        m_kDirection = kToAim;
        if (kToAim.SqrLength() > 0.0f) {
            m_kRotation = RvFacingRotation(kToAim);
            if (m_spBall)
                m_spBall->SetRotation(m_kRotation);
        }
    } else if (m_ucPierce) {
        if (uiNow <= m_uiLingerTick) {
            // Repeats the last flight step on each update. The angle runs from 180 to 270 degrees
            // over the linger time, so an arc sinks on from height 0 to one arc height below the
            // path.
            m_kPosition = m_kPosition + m_kStep;
            NiPoint3 kAt = m_kPosition;
            if (m_ucArc)
                kAt.z +=
                    std::sin(((1.0f - static_cast<float>(m_uiLingerTick - uiNow) * 0.0033333334f) * 90.0f + 180.0f) *
                             SHOT_DEGREE) *
                    m_fArcHeight;
            Place(kAt);
        } else {
            End();
        }
    } else if (uiNow > m_uiLingerTick) {
        End();
    }
    SetStep(5);
    return true;
}

bool RvSkillShootTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Caster, skill and target must all match; once set, piercing is not turned off again here.
    const RvTaskMessage133* pkNotice = dynamic_cast<const RvTaskMessage133*>(pkMessage);
    if (pkNotice && pkNotice->Get<0>() == m_iCasterId && pkNotice->Get<1>() == m_iSkillId &&
        pkNotice->Get<2>() == m_iTargetId)
        m_ucPierce = 1;
    return true;
}
