/*
 * Turns one play request into the state of a skill presentation task. The constructor dispatches
 * on the message code to a TakeRequest method, which sets the mode, copies the values that mode
 * uses and decides through m_finished whether the task ends at its first run or goes on. After
 * that, RecvMsg can end a hit early when its target is reported down. The request is read only
 * during construction; the task keeps no pointer to it.
 */
#include "client/game/RvSkillPlayTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvPlayerInfoAccess.h"

// Static, so the play tasks share one flag instead of each having its own.
bool RvSkillPlayTask::ms_joinedCastEffectOn = false;

namespace {

// The request as its message class, or null when the message is of another class.
template <class Request> const Request* PlayRequestOf(const RvTaskMessage* pkMessage)
{
    return dynamic_cast<const Request*>(pkMessage);
}

} // namespace

RvSkillPlayTask::RvSkillPlayTask(const RvTaskMessage* pkRequest)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // Finished is the default: a null request, an unknown code or a message of the wrong class
    // leaves a task that ends at its first run. Only a TakeRequest method can clear it.
    m_finished = 1;
    if (!pkRequest)
        return;
    // The code selects the expected class and the cast then confirms it, so a message that carries
    // a known code but is of another class is ignored instead of being read wrongly.
    switch (pkRequest->GetCode()) {
    case RvTaskMessage102::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage102>(pkRequest))
            TakeRequest102(*pk);
        break;
    case RvTaskMessage103::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage103>(pkRequest))
            TakeRequest103(*pk);
        break;
    case RvTaskMessage105::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage105>(pkRequest))
            TakeRequest105(*pk);
        break;
    case RvTaskMessage106::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage106>(pkRequest))
            TakeRequest106(*pk);
        break;
    case RvTaskMessage107::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage107>(pkRequest))
            TakeRequest107(*pk);
        break;
    case RvTaskMessage108::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage108>(pkRequest))
            TakeRequest108(*pk);
        break;
    case RvTaskMessage109::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage109>(pkRequest))
            TakeRequest109(*pk);
        break;
    case RvTaskMessage111::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage111>(pkRequest))
            TakeRequest111(*pk);
        break;
    case RvTaskMessage113::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage113>(pkRequest))
            TakeRequest113(*pk);
        break;
    case RvTaskMessage114::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage114>(pkRequest))
            TakeRequest114(*pk);
        break;
    case RvTaskMessage115::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage115>(pkRequest))
            TakeRequest115(*pk);
        break;
    case RvTaskMessage116::CODE:
        if (auto* pk = PlayRequestOf<RvTaskMessage116>(pkRequest))
            TakeRequest116(*pk);
        break;
    default:
        break;
    }
}

RvSkillPlayTask::~RvSkillPlayTask() = default;

void RvSkillPlayTask::TakeRequest102(const RvTaskMessage102& kRequest)
{
    m_mode = MODE_CAST;
    m_unitId = kRequest.GetUnitId();
    m_skillId = kRequest.GetSkillId();
    m_waitCast = kRequest.GetWaitCast();
    m_participants = kRequest.GetDevilIds();
    // Only a cast that has something to wait for stays alive; a wait value of 0 finishes it at
    // once.
    m_finished = m_waitCast == 0 ? 1 : 0;
}

void RvSkillPlayTask::TakeRequest103(const RvTaskMessage103& kRequest)
{
    m_mode = MODE_RUSH_BLUR;
    // Get reads the request's values by position, so these indexes must follow the order in which
    // the message class declares them.
    m_unitId = kRequest.Get<0>();
    m_skillId = kRequest.Get<1>();
    m_rushBlurOff = kRequest.Get<2>();
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest105(const RvTaskMessage105& kRequest)
{
    m_mode = MODE_HIT;
    // Set before the early return below, which leaves the ids and counts at their initial values.
    m_finished = 1;
    // Without the player information task the hit takes nothing and ends at its first run.
    if (!FindPlayerInfoAccess())
        return;
    m_unitId = kRequest.GetCasterId();
    m_targetId = kRequest.GetTargetId();
    m_skillId = kRequest.GetSkillId();
    m_extraSkillFlag = kRequest.GetExtraSkillFlag();
    m_extraSkillId = kRequest.GetExtraSkillId();
    m_repeatCount = kRequest.GetRepeatCount();
    m_repeatInterval = kRequest.GetRepeatInterval();
    m_hitKind = kRequest.GetHitKind();
    m_setTargetAction = kRequest.GetSetTargetAction();
    m_deadline = kRequest.GetDeadline();
    m_startTime = kRequest.GetStartTime();
    m_ownTargetQuake = kRequest.GetOwnTargetQuake();
    m_playTargetEffects = kRequest.GetPlayTargetEffects();
    m_extraHitEffect = kRequest.GetExtraHitEffect();
    m_repeatCounter = 0;
    // Overrides the 1 set above when the hit must set an action on its target, so the task goes on
    // past its first run.
    m_finished = m_setTargetAction == 0 ? 1 : 0;
}

void RvSkillPlayTask::TakeRequest106(const RvTaskMessage106& kRequest)
{
    m_mode = MODE_CAST_END;
    m_unitId = kRequest.Get<0>();
    m_skillId = kRequest.Get<1>();
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest107(const RvTaskMessage107& kRequest)
{
    m_mode = MODE_DOWN_HIT;
    m_unitId = kRequest.GetCasterId();
    m_targetId = kRequest.GetTargetId();
    m_skillId = kRequest.GetSkillId();
    m_extraSkillFlag = kRequest.GetExtraSkillFlag();
    m_extraSkillId = kRequest.GetExtraSkillId();
    m_repeatCount = kRequest.GetRepeatCount();
    m_repeatInterval = kRequest.GetRepeatInterval();
    m_startTime = kRequest.GetStartTime();
    m_ownTargetQuake = kRequest.GetOwnTargetQuake();
    // Only a wait value of exactly 1 sets the flag; a value of 2 gives 0, like no wait.
    m_downFlags = kRequest.GetWait() == 1 ? 1u : 0u;
    m_extraHitEffect = kRequest.GetExtraHitEffect();
    m_repeatCounter = 0;
    // Unlike a hit from request 105, a down hit starts unfinished whatever its values, and it does
    // not need the player information task.
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest108(const RvTaskMessage108& kRequest)
{
    m_mode = MODE_UNIT_EFFECT;
    m_unitId = kRequest.Get<0>();
    m_unitEffectKind = kRequest.Get<1>();
    // This request names no skill, so the id is set to 0; the later requests without a skill do
    // the same.
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest109(const RvTaskMessage109& kRequest)
{
    m_mode = MODE_STATE_EFFECT;
    m_unitId = kRequest.Get<0>();
    m_markerEffect = kRequest.Get<1>();
    m_stateEffectOff = kRequest.Get<2>();
    m_startTime = kRequest.Get<3>();
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest111(const RvTaskMessage111& kRequest)
{
    m_mode = MODE_STANCE;
    m_unitId = kRequest.Get<0>();
    // Narrowed to 8 bits, so the step has to lie between 0 and 255 to arrive unchanged.
    m_stanceStep = static_cast<uint8_t>(kRequest.Get<1>());
    m_skillId = 0;
    m_finished = 1;
}

void RvSkillPlayTask::TakeRequest113(const RvTaskMessage113& kRequest)
{
    m_mode = MODE_NUMBERS;
    m_unitId = kRequest.GetUnitId();
    m_numbers = kRequest.GetNumbers();
    m_startTime = kRequest.GetStartTime();
    m_skillId = 0;
    // Starts unfinished, as do the gauge and forced move requests below, which carry a start time
    // as well.
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest114(const RvTaskMessage114& kRequest)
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

void RvSkillPlayTask::TakeRequest115(const RvTaskMessage115& kRequest)
{
    m_mode = MODE_FORCED_MOVE;
    m_unitId = kRequest.Get<0>();
    // Values 1 to 3 are the target's x, y and z; the move's own start and arrival follow at 4 and
    // 5, apart from the m_startTime at 6.
    m_moveTarget = NiPoint3(kRequest.Get<1>(), kRequest.Get<2>(), kRequest.Get<3>());
    m_moveStart = kRequest.Get<4>();
    m_moveArrival = kRequest.Get<5>();
    m_startTime = kRequest.Get<6>();
    m_moveKind = kRequest.Get<7>();
    m_skillId = 0;
    m_finished = 0;
}

void RvSkillPlayTask::TakeRequest116(const RvTaskMessage116& kRequest)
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
    // Nothing is left to prepare, as the constructor has already taken the request.
    return true;
}

bool RvSkillPlayTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // The mode is checked as well as the target id, so a down hit on the same target is not ended
    // by this message.
    if (pkMessage && pkMessage->GetCode() == RV_TMES_SKILL_PLAY_TARGET_DOWNED && m_mode == MODE_HIT &&
        pkMessage->GetParam1() == m_targetId) {
        // Hits of the listed kinds play on after their target goes down, the others end here: kind
        // 8 continues, kind 7 ends.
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
    // True for any message, null and unrelated ones included.
    return true;
}

int32_t RvSkillPlayTask::OwnPlayerId() const
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    // The -1 stands for no player information task, so callers must not take it for a unit's id.
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}
