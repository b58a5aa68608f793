#include "client/game/RvSkillPlayTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvPlayerInfoAccess.h"

bool RvSkillPlayTask::ms_joinedCastEffectOn = false;

namespace {

// The request as its row, or null when the message is not of that row.
template <class Request> const Request* PlayRequestOf(const RvTaskMessage* pkMessage)
{
    return dynamic_cast<const Request*>(pkMessage);
}

} // namespace

RvSkillPlayTask::RvSkillPlayTask(const RvTaskMessage* pkRequest)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    m_finished = 1;
    if (!pkRequest)
        return;
    switch (pkRequest->GetCode()) {
    case 102:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest102>(pkRequest))
            TakeRequest102(*pk);
        break;
    case 103:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest103>(pkRequest))
            TakeRequest103(*pk);
        break;
    case 105:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest105>(pkRequest))
            TakeRequest105(*pk);
        break;
    case 106:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest106>(pkRequest))
            TakeRequest106(*pk);
        break;
    case 107:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest107>(pkRequest))
            TakeRequest107(*pk);
        break;
    case 108:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest108>(pkRequest))
            TakeRequest108(*pk);
        break;
    case 109:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest109>(pkRequest))
            TakeRequest109(*pk);
        break;
    case 111:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest111>(pkRequest))
            TakeRequest111(*pk);
        break;
    case 113:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest113>(pkRequest))
            TakeRequest113(*pk);
        break;
    case 114:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest114>(pkRequest))
            TakeRequest114(*pk);
        break;
    case 115:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest115>(pkRequest))
            TakeRequest115(*pk);
        break;
    case 116:
        if (auto* pk = PlayRequestOf<RvSkillPlayRequest116>(pkRequest))
            TakeRequest116(*pk);
        break;
    default:
        break;
    }
}

RvSkillPlayTask::~RvSkillPlayTask() = default;

void RvSkillPlayTask::TakeRequest102(const RvSkillPlayRequest102& kRequest)
{
    m_mode = MODE_CAST;
    m_unitId = kRequest.Get<0>();
    m_skillId = kRequest.Get<1>();
    m_waitCast = kRequest.Get<2>();
    m_participants = kRequest.Get<3>();
    m_finished = m_waitCast == 0 ? 1 : 0;
}

void RvSkillPlayTask::TakeRequest103(const RvSkillPlayRequest103& kRequest)
{
    m_mode = MODE_RUSH_BLUR;
    m_unitId = kRequest.Get<0>();
    m_skillId = kRequest.Get<1>();
    m_rushBlurOff = kRequest.Get<2>();
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest105(const RvSkillPlayRequest105& kRequest)
{
    m_mode = MODE_HIT;
    m_finished = 1;
    // Without the player information task the hit takes nothing and ends at its first run.
    if (!FindPlayerInfoAccess())
        return;
    m_unitId = kRequest.Get<0>();
    m_targetId = kRequest.Get<1>();
    m_skillId = kRequest.Get<2>();
    m_extraSkillFlag = kRequest.Get<3>();
    m_extraSkillId = kRequest.Get<4>();
    m_repeatCount = kRequest.Get<5>();
    m_repeatInterval = kRequest.Get<6>();
    m_hitKind = kRequest.Get<7>();
    m_setTargetAction = kRequest.Get<8>();
    m_deadline = kRequest.Get<9>();
    m_startTime = kRequest.Get<10>();
    m_ownTargetQuake = kRequest.Get<11>();
    m_playTargetEffects = kRequest.Get<12>();
    m_extraHitEffect = kRequest.Get<13>();
    m_repeatCounter = 0;
    m_finished = m_setTargetAction == 0 ? 1 : 0;
}

void RvSkillPlayTask::TakeRequest106(const RvSkillPlayRequest106& kRequest)
{
    m_mode = MODE_CAST_END;
    m_unitId = kRequest.Get<0>();
    m_skillId = kRequest.Get<1>();
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest107(const RvSkillPlayRequest107& kRequest)
{
    m_mode = MODE_DOWN_HIT;
    m_unitId = kRequest.Get<0>();
    m_targetId = kRequest.Get<1>();
    m_skillId = kRequest.Get<2>();
    m_extraSkillFlag = kRequest.Get<3>();
    m_extraSkillId = kRequest.Get<4>();
    m_repeatCount = kRequest.Get<5>();
    m_repeatInterval = kRequest.Get<6>();
    m_startTime = kRequest.Get<7>();
    m_ownTargetQuake = kRequest.Get<8>();
    m_downFlags = kRequest.Get<9>() == 1 ? 1u : 0u;
    m_extraHitEffect = kRequest.Get<10>();
    m_repeatCounter = 0;
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest108(const RvSkillPlayRequest108& kRequest)
{
    m_mode = MODE_UNIT_EFFECT;
    m_unitId = kRequest.Get<0>();
    m_unitEffectKind = kRequest.Get<1>();
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest109(const RvSkillPlayRequest109& kRequest)
{
    m_mode = MODE_STATE_EFFECT;
    m_unitId = kRequest.Get<0>();
    m_markerEffect = kRequest.Get<1>();
    m_stateEffectOff = kRequest.Get<2>();
    m_startTime = kRequest.Get<3>();
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest111(const RvSkillPlayRequest111& kRequest)
{
    m_mode = MODE_STANCE;
    m_unitId = kRequest.Get<0>();
    m_stanceStep = static_cast<uint8_t>(kRequest.Get<1>());
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest113(const RvSkillPlayRequest113& kRequest)
{
    m_mode = MODE_NUMBERS;
    m_unitId = kRequest.Get<0>();
    m_numbers = kRequest.Get<1>();
    m_startTime = kRequest.Get<2>();
    m_skillId = 0;
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest114(const RvSkillPlayRequest114& kRequest)
{
    m_mode = MODE_GAUGES;
    m_unitId = kRequest.Get<0>();
    m_hpChange = kRequest.Get<1>();
    m_hpMode = kRequest.Get<2>();
    m_mpChange = kRequest.Get<3>();
    m_mpMode = kRequest.Get<4>();
    m_startTime = kRequest.Get<5>();
    m_skillId = 0;
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest115(const RvSkillPlayRequest115& kRequest)
{
    m_mode = MODE_FORCED_MOVE;
    m_unitId = kRequest.Get<0>();
    m_moveTarget = NiPoint3(kRequest.Get<1>(), kRequest.Get<2>(), kRequest.Get<3>());
    m_moveStart = kRequest.Get<4>();
    m_moveArrival = kRequest.Get<5>();
    m_startTime = kRequest.Get<6>();
    m_moveKind = kRequest.Get<7>();
    m_skillId = 0;
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest116(const RvSkillPlayRequest116& kRequest)
{
    m_mode = MODE_AREA_EFFECT;
    m_unitId = kRequest.Get<0>();
    m_areaKind = kRequest.Get<1>();
    m_areaIndex = kRequest.Get<2>();
    m_skillId = 0;
    m_finished = 1;
}

bool RvSkillPlayTask::Initialize()
{
    return true;
}

bool RvSkillPlayTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == 130 && m_mode == MODE_HIT && pkMessage->GetParam1() == m_targetId) {
        switch (m_hitKind) {
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 12:
            break;
        default:
            End();
            break;
        }
    }
    return true;
}

int32_t RvSkillPlayTask::OwnPlayerId() const
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}
