// The constructors of the move processes by task type, from the start messages the game process
// manager hands over: one constructor per type, choosing the process by the message's code.

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage83.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvApproachProc.h"
#include "client/game/RvMoveProc.h"
#include "client/game/RvPartnerMoveProc.h"
#include "client/game/RvPlayerMoveProc.h"
#include "client/game/records/RvMapAutoRunMessage.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"

namespace {

// Answers null for a null request and for a message of another class, because dynamic_cast gives
// null in both cases. The callers test the result before reading a field, so a message that has
// the right code but the wrong class makes no process.
template <class Message> const Message* MoveStartAs(const RvTaskMessage* pkRequest)
{
    return dynamic_cast<const Message*>(pkRequest);
}

// Reads fields 0, 1 and 2 as x, y and z. The word template before Get is required because the
// message type depends on the template parameter.
template <class Message> NiPoint3 MoveStartPoint(const Message& kMessage)
{
    return NiPoint3(kMessage.template Get<0>(), kMessage.template Get<1>(), kMessage.template Get<2>());
}

// The own player's processes (type 20).
RvTask* CreatePlayerMoveProc(const RvTaskMessage* pkRequest)
{
    // The null test has to come first, as GetCode is called on the request itself.
    if (!pkRequest)
        return nullptr;
    // The code picks the process and the cast then confirms the class that carries its fields.
    // When the cast fails, the case breaks out to the null return at the end, the same way an
    // unknown code does.
    switch (pkRequest->GetCode()) {
    case RvTaskMessage55::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage55>(pkRequest))
            return new RvPlayerMoveProc_Destination(MoveStartPoint(*pk));
        break;
    case RV_TMES_PLAYER_MOVE_DIRECTION:
        if (const auto* pk = MoveStartAs<RvTaskMessage56>(pkRequest)) {
            // This message hands out its position as a pointer to floats, so the point is built
            // here instead of through MoveStartPoint.
            const float* pf = pk->GetPosition();
            return new RvPlayerMoveProc_Direction(NiPoint3(pf[0], pf[1], pf[2]));
        }
        break;
    case RvTaskMessage57::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage57>(pkRequest))
            return new RvPlayerMoveProc_CameraDirection(MoveStartPoint(*pk), pk->Get<3>());
        break;
    case RV_TMES_PLAYER_MOVE_FOLLOW:
        if (const auto* pk = MoveStartAs<RvTaskMessage58>(pkRequest))
            return new RvPlayerMoveProc_Follow(pk->GetUnitId(), pk->GetDistance(), pk->GetValue());
        break;
    case RV_TMES_PLAYER_MOVE_OPEN_LOOT:
        // Both arguments come from the general parameters of the base message, so this case needs
        // no cast.
        return new RvPlayerMoveProc_OpenLoot(pkRequest->GetParam1(), pkRequest->GetParam2());
    case RvTaskMessage60::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage60>(pkRequest))
            return new RvPlayerMoveProc_Turn(pk->Get<0>(), NiPoint3(pk->Get<1>(), pk->Get<2>(), pk->Get<3>()));
        break;
    case RV_TMES_PLAYER_MOVE_STOP:
        return new RvPlayerMoveProc_Stop;
    case RvTaskMessage62::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage62>(pkRequest))
            return new RvPlayerMoveProc_Stiff(pk->Get<0>());
        break;
    case RvTaskMessage68::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage68>(pkRequest))
            return new RvPlayerMoveProc_MapAutoRun(pk->Get<0>(), NiPoint3(pk->Get<1>(), pk->Get<2>(), pk->Get<3>()));
        break;
    default:
        break;
    }
    return nullptr;
}

// 83 of one side: the approach to use a skill (type 21 the player, 27 the partner).
RvTask* CreateMoveActivate(const RvTaskMessage* pkRequest)
{
    const auto* pk = MoveStartAs<RvTaskMessage83>(pkRequest);
    // Message 83 serves both sides. Kind 0 is accepted here and kind 1 in CreatePartnerActivate,
    // so a message sent to the wrong type opens nothing.
    if (!pk || pk->GetKind() != 0)
        return nullptr;
    return new RvPlayerMoveProc_MoveActivate(pk->GetSkillId(), pk->GetTargetUnitId(), pk->GetRange());
}

RvTask* CreatePartnerActivate(const RvTaskMessage* pkRequest)
{
    const auto* pk = MoveStartAs<RvTaskMessage83>(pkRequest);
    if (!pk || pk->GetKind() != 1)
        return nullptr;
    return new RvPartner_Activate(pk->GetSkillId(), pk->GetTargetUnitId(), pk->GetRange());
}

// The partner's processes (type 26).
RvTask* CreatePartnerMoveProc(const RvTaskMessage* pkRequest)
{
    if (!pkRequest)
        return nullptr;
    switch (pkRequest->GetCode()) {
    case RvTaskMessage63::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage63>(pkRequest))
            return new RvPartner_Destination(MoveStartPoint(*pk));
        break;
    case RvTaskMessage64::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage64>(pkRequest))
            return new RvPartner_Direction(MoveStartPoint(*pk));
        break;
    case RvTaskMessage65::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage65>(pkRequest))
            return new RvPartner_CameraDirection(MoveStartPoint(*pk), pk->Get<3>());
        break;
    case RV_TMES_PARTNER_FOLLOW:
        return new RvPartner_Follow;
    case RvTaskMessage67::CODE:
        if (const auto* pk = MoveStartAs<RvTaskMessage67>(pkRequest))
            return new RvPartner_Stiff(pk->Get<0>());
        break;
    default:
        break;
    }
    return nullptr;
}

RvTask* CreatePartnerSummon(const RvTaskMessage* pkRequest)
{
    // The code is not looked at: any request that is not null yields the task with its two
    // parameters.
    return pkRequest ? new RvPartnerSummonTask(pkRequest->GetParam1(), pkRequest->GetParam2()) : nullptr;
}

} // namespace

void RegisterMoveProcesses()
{
    // The type id of one class stands for its whole group: this entry covers the nine processes
    // CreatePlayerMoveProc can build.
    RvTaskFactory::Register(RvPlayerMoveProc_Destination::TYPE_ID, &CreatePlayerMoveProc);
    RvTaskFactory::Register(RvPlayerMoveProc_MoveActivate::TYPE_ID, &CreateMoveActivate);
    // The follow process lends its type id to the five partner processes of CreatePartnerMoveProc.
    RvTaskFactory::Register(RvPartner_Follow::TYPE_ID, &CreatePartnerMoveProc);
    RvTaskFactory::Register(RvPartner_Activate::TYPE_ID, &CreatePartnerActivate);
    RvTaskFactory::Register(RvPartnerSummonTask::TYPE_ID, &CreatePartnerSummon);
}
