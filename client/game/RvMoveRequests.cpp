/*
 * Turns movement, stiff, turn and stop reports into messages and posts them through the task
 * manager. The player functions post the player's own message first, then use OwnStatus to learn
 * whether the same values must be repeated for a partner that moves along. The partner functions
 * ask for the status first and post only when effect 801 is absent.
 */
#include "client/game/RvMoveRequests.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvUnitData.h"

namespace {

// Takes over the message: the manager receives it, or it is deleted here when there is no manager,
// so callers never free it.
void Post(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// The own status, or null without the player information task or the status; the partner's
// id when the partner moves with the player (effect 801), else 0.
const RvUnitStatus* OwnStatus(int32_t& iJoinedPartner)
{
    // Written before any lookup, so the caller finds 0 here when null is returned.
    iJoinedPartner = 0;
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (pkStatus && pkPlayer->GetPartnerUnitId() > 0 && pkStatus->HasStatusEffect801())
        iJoinedPartner = pkPlayer->GetPartnerUnitId();
    return pkStatus;
}

} // namespace

bool PostPlayerMoveRequest(int32_t iUnitId, const float (&afValues)[7])
{
    Post(new RvUnitMoveMessage(RV_TMES_OWN_MOVE_STEP, iUnitId, afValues));
    int32_t iPartner = 0;
    // The player's message is already posted at this point, so false does not mean that nothing
    // was sent.
    if (!OwnStatus(iPartner))
        return false;
    if (iPartner > 0)
        Post(new RvUnitMoveMessage(RV_TMES_PARTNER_MOVE_STEP, iPartner, afValues));
    return true;
}

bool PostPlayerStiffRequest(int32_t iUnitId, const float (&afValues)[4])
{
    Post(new RvUnitStiffMessage(RV_TMES_OWN_STIFF, iUnitId, afValues));
    int32_t iPartner = 0;
    if (!OwnStatus(iPartner))
        return false;
    if (iPartner > 0)
        Post(new RvUnitStiffMessage(RV_TMES_PARTNER_STIFF, iPartner, afValues));
    return true;
}

bool PostPlayerTurnRequest(int32_t iUnitId, float fAngle, float fStartTime, float fEndTime)
{
    const float afValues[3] = {fAngle, fStartTime, fEndTime};
    Post(new RvTaskMessage177(iUnitId, afValues));
    int32_t iPartner = 0;
    if (!OwnStatus(iPartner))
        return false;
    // Both turns use code 177, so only the unit id tells the partner's message from the player's.
    if (iPartner > 0)
        Post(new RvTaskMessage177(iPartner, afValues));
    return true;
}

bool PostPlayerStopRequest(int32_t iUnitId, float fX, float fY, float fTime)
{
    const float afValues[3] = {fX, fY, fTime};
    Post(new RvUnitStopMessage(RV_TMES_OWN_MOVE_STOP, iUnitId, afValues));
    int32_t iPartner = 0;
    if (!OwnStatus(iPartner))
        return false;
    if (iPartner > 0)
        Post(new RvUnitStopMessage(RV_TMES_PARTNER_MOVE_STOP, iPartner, afValues));
    return true;
}

bool PostPartnerMoveRequest(int32_t iUnitId, const float (&afValues)[7])
{
    int32_t iPartner = 0;
    const RvUnitStatus* pkStatus = OwnStatus(iPartner);
    if (!pkStatus)
        return false;
    // The effect is tested directly because iPartner stays 0 both without the effect and without a
    // partner id. A withheld move still answers true.
    if (!pkStatus->HasStatusEffect801())
        Post(new RvUnitMoveMessage(RV_TMES_PARTNER_MOVE_STEP, iUnitId, afValues));
    return true;
}

bool PostPartnerStiffRequest(int32_t iUnitId, const float (&afValues)[4])
{
    int32_t iPartner = 0;
    const RvUnitStatus* pkStatus = OwnStatus(iPartner);
    if (!pkStatus)
        return false;
    if (!pkStatus->HasStatusEffect801())
        Post(new RvUnitStiffMessage(RV_TMES_PARTNER_STIFF, iUnitId, afValues));
    return true;
}
