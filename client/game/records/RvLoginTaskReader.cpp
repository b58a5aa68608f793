/*
 * Tries the message's dynamic type against three classes in turn and passes the fields of the one
 * that fits to the matching Take method of the task. True tells the caller that the message was
 * taken here.
 */
#include "client/game/records/RvLoginTaskReader.h"

#include "client/app/RvLoginTask.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvUnitMessages.h"

bool RvReadLoginTaskMessage(RvLoginTask& kTask, const RvTaskMessage& kMessage)
{
    // A pointer dynamic_cast gives null on a mismatch, where a reference cast would throw, so
    // other messages fall through to the final false.
    if (const RvTaskMessage222* pkOwn = dynamic_cast<const RvTaskMessage222*>(&kMessage)) {
        kTask.TakeOwnCharacter(pkOwn->GetUnitId(), pkOwn->GetPartnerObjectId());
        return true;
    }
    if (const RvTaskMessage224* pkPartner = dynamic_cast<const RvTaskMessage224*>(&kMessage)) {
        kTask.TakePartner(pkPartner->GetUnitId());
        return true;
    }
    if (const RvTaskMessage244* pkZone = dynamic_cast<const RvTaskMessage244*>(&kMessage)) {
        kTask.TakeZoneChange(pkZone->GetZoneId(), pkZone->GetZoneSubId(), pkZone->GetX(), pkZone->GetY(),
                            pkZone->GetDirection());
        return true;
    }
    return false;
}
