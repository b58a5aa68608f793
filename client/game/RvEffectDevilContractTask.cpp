/*
 * Flies a glowing ball from a devil to the player's left hand, holds it there for a while and then
 * ends itself. A request message creates the task, and the constructor does the whole setup,
 * including the flight's clock times. Update then steers the ball towards the hand, wherever that
 * has moved, and the destructor takes it out of the scene.
 */
#include "client/game/RvEffectDevilContractTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvSkillPlacement.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/graphics/KvWorldRenderer.h"

namespace {

RvTask* CreateContractTask(const RvTaskMessage* pkRequest)
{
    // A request of another message type, or a null one, yields null here and creates no task.
    const RvTaskMessage132* pkNotice = dynamic_cast<const RvTaskMessage132*>(pkRequest);
    if (!pkNotice)
        return nullptr;
    return new RvEffectDevilContractTask(pkNotice->Get<0>(), pkNotice->Get<1>(),
                                         static_cast<uint8_t>(pkNotice->Get<2>()));
}

} // namespace

RvEffectDevilContractTask::RvEffectDevilContractTask(int32_t iPlayerId, int32_t iDevilId, uint8_t ucKind)
    : m_iPlayerId(iPlayerId), m_iDevilId(iDevilId), m_ucKind(ucKind)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // The result is only remembered here; Initialize ends the task if the setup failed.
    m_bFailed = !SetUp();
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    // The sound is heard only by the player who makes the contract, not by onlookers.
    if (pkPlayer && pkPlayer->GetPlayerUnitId() == m_iPlayerId)
        PlaySoundById(CONTRACT_SOUND, 0, 0);
}

bool RvEffectDevilContractTask::SetUp()
{
    m_spBall = new KvMagicball;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    RvGameSystem* pkSystem = RvGameSystem::Find();
    KvWorldRenderer* pkScene = RvFieldScene();
    if (!m_spBall || !pkUnits || !RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID) || !pkSystem ||
        !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return false;
    const RvUnitStatus* pkPlayer = pkUnits->GetUnitStatus(m_iPlayerId);
    // The contract needs a unit of kind 0 as player, and both units must be known at this moment.
    if (!pkPlayer || pkPlayer->m_kind != 0 || !pkUnits->GetUnitStatus(m_iDevilId))
        return false;
    m_kStart = pkUnits->GetUnitPosition(m_iDevilId);
    m_kStart.z += 100.0f;
    m_kPosition = m_kStart;
    const uint32_t uiNow = pkSystem->GetElapsedSinceSync();
    m_uiDeparture = uiNow;
    m_uiArrival = uiNow + static_cast<uint32_t>(m_iFlightMs);
    m_iRemainingMs = m_iFlightMs;
    // If the flight lasts 1500 and starts at 10000, the ball arrives at 11500 and the end lies
    // HOLD_MS later.
    m_uiEnd = m_uiArrival + HOLD_MS;
    m_spBall->SetPosition(m_kStart);
    if (pkScene)
        pkScene->AddModel(m_spBall, nullptr, true, 2);
    const char* pcEffect = m_ucKind == 1 ? "effect/eff/G042_07_P09_01H.eff" : "effect/eff/G041_07_P09_01H.eff";
    m_spBall->SetEffect(MakeTestDataPath(pcEffect), 1.0f, false, nullptr, 0.0f, NiColorA(1.0f, 1.0f, 1.0f, 0.6f));
    return true;
}

RvEffectDevilContractTask::~RvEffectDevilContractTask()
{
    if (m_spBall) {
        // The scene may be gone already; then only the task's own reference is dropped.
        if (KvWorldRenderer* pkScene = RvFieldScene())
            pkScene->RemoveModel(m_spBall);
        m_spBall = nullptr;
    }
}

bool RvEffectDevilContractTask::Initialize()
{
    if (m_bFailed)
        End();
    return true;
}

bool RvEffectDevilContractTask::Update()
{
    RvGameSystem* pkSystem = RvGameSystem::Find();
    if (!pkSystem)
        return true;
    const uint32_t uiNow = pkSystem->GetElapsedSinceSync();
    if (uiNow > m_uiEnd) {
        End();
        return true;
    }
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    // The hand is read anew each frame, and the effect ends early once the player's node can't be
    // found.
    if (!pkUnits || !pkUnits->GetUnitNodePosition(m_iPlayerId, "HHandL", m_kHand)) {
        End();
        return true;
    }
    if (uiNow <= m_uiArrival) {
        // The enclosing test keeps this unsigned difference from wrapping below zero.
        const int32_t iLeft = static_cast<int32_t>(m_uiArrival - uiNow);
        // No time left before this frame puts the ball on the hand.
        const float fFraction =
            m_iRemainingMs > 0 ? 1.0f - static_cast<float>(iLeft) / static_cast<float>(m_iRemainingMs) : 1.0f;
        // The step is a share of the way still left, not of the whole flight, so the ball meets a
        // moving hand on time. With 1000 remaining and 750 left it covers a quarter; at 500 left
        // it covers a third of the rest, which is halfway for a still hand. At the arrival time
        // the share is 1.
        m_kPosition = m_kPosition + (m_kHand - m_kPosition) * fFraction;
        m_iRemainingMs = iLeft;
    } else {
        // After arrival the ball sticks to the hand until the end time.
        m_kPosition = m_kHand;
    }
    if (m_spBall)
        m_spBall->SetPosition(m_kPosition);
    return true;
}

bool RvEffectDevilContractTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

void RegisterEffectDevilContractTask()
{
    RvTaskFactory::Register(RvEffectDevilContractTask::TYPE_ID, &CreateContractTask);
}
