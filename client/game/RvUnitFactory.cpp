#include "client/game/RvUnitFactory.h"

#include "client/game/RvBazaarNpcUnit.h"
#include "engine/system/NiLog.h"

RvBaseUnit* CreateUnitOfKind(int iKind, int32_t iUnitId, RvUnitData* pkData)
{
    switch (iKind) {
    case RV_UNIT_BAZAAR:
        return new RvBazaarNpcUnit(iUnitId, pkData);
    case RV_UNIT_OWN_PLAYER:
    case RV_UNIT_OTHER_PLAYER:
    case RV_UNIT_OWN_PARTNER:
    case RV_UNIT_OTHER_PARTNER:
    case RV_UNIT_FIELD_DEVIL:
    case RV_UNIT_HUMAN_NPC:
    case RV_UNIT_DEVIL_NPC:
    case RV_UNIT_NPC:
    case RV_UNIT_GIMMICK:
    case RV_UNIT_PICKING:
        NiLogMessage(RvBaseUnit::LOG_DATA, "CreateUnitOfKind: units of kind %d are not built yet\n", iKind);
        return nullptr;
    default:
        return nullptr;
    }
}
