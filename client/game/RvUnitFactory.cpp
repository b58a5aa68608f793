/*
 * Maps a unit kind to the class that implements it and builds the object on the heap. The two
 * player kinds share one class, and so do the four devil kinds, so a unit object alone does not
 * tell which kind it was made for. The caller takes ownership; other kinds give null.
 */
#include "client/game/RvUnitFactory.h"

#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvDevilUnit.h"
#include "client/game/RvGimmickNpcUnit.h"
#include "client/game/RvHumanNpcUnit.h"
#include "client/game/RvNpcUnit.h"
#include "client/game/RvPickingNpcUnit.h"
#include "client/game/RvPlayerUnit.h"

RvBaseUnit* CreateUnitOfKind(int iKind, int32_t iUnitId, RvUnitData* pkData)
{
    switch (iKind) {
    case RV_UNIT_BAZAAR:
        return new RvBazaarNpcUnit(iUnitId, pkData);
    case RV_UNIT_OWN_PLAYER:
    case RV_UNIT_OTHER_PLAYER:
        return new RvPlayerUnit(iUnitId, pkData);
    case RV_UNIT_OWN_PARTNER:
    case RV_UNIT_OTHER_PARTNER:
    case RV_UNIT_FIELD_DEVIL:
    case RV_UNIT_DEVIL_NPC:
        return new RvDevilUnit(iUnitId, pkData);
    case RV_UNIT_HUMAN_NPC:
        return new RvHumanNpcUnit(iUnitId, pkData);
    case RV_UNIT_NPC:
        return new RvNpcUnit(iUnitId, pkData);
    case RV_UNIT_GIMMICK:
        return new RvGimmickNpcUnit(iUnitId, pkData);
    case RV_UNIT_PICKING:
        return new RvPickingNpcUnit(iUnitId, pkData);
    default:
        return nullptr;
    }
}
