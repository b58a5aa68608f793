#pragma once
// What the field, unit and player-state code ask of the player information task (type 180):
// the own unit's id, position, private data block and name. The player information task
// implements it; the others find it by type.

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvPlayerData;
class RvUnitStatus;

class RvPlayerInfoAccess
{
public:
    virtual ~RvPlayerInfoAccess() = default;
    // The own player unit's id, -1 without one.
    virtual int32_t GetPlayerUnitId() const = 0;
    // The own player unit's position, the zero point without one.
    virtual NiPoint3 GetPlayerPosition() const = 0;
    // The own player unit's facing direction, (0, 1, 0) without one.
    virtual NiPoint3 GetPlayerFacing() const = 0;
    // The own unit's private data block, null without the unit or the block.
    virtual RvPlayerData* GetPlayerData() const { return nullptr; }
    // The own unit's character name, null without the unit.
    virtual const char* GetPlayerName() const { return nullptr; }

    // What the shortcut bar reads of the own units: the status blocks of the player and the partner and the
    // partner's data block with its skills (null without the unit), the partner's unit id and object id (-1
    // without one) and the player's target (-1).
    virtual RvUnitStatus* GetPlayerStatus() const { return nullptr; }
    virtual RvUnitStatus* GetPartnerStatusBlock() const { return nullptr; }
    virtual RvPlayerData* GetPartnerPlayerData() const { return nullptr; }
    virtual int32_t GetPartnerUnitId() const { return -1; }
    virtual int64_t GetPartnerObjectId() const { return -1; }
    virtual int32_t GetPlayerTargetId() const { return -1; }
    // The unit in reach that a skill being executed falls back to, for the player and the partner (-1 none).
    virtual int32_t GetPlayerTargetFallback() const { return -1; }
    virtual int32_t GetPartnerTargetFallback() const { return -1; }
};

// The running player information task as this interface, or null.
RvPlayerInfoAccess* FindPlayerInfoAccess();
// The same in a given task manager (a task's own), or null.
inline RvPlayerInfoAccess* FindPlayerInfoAccess(const RvTaskManager* pkManager)
{
    return pkManager ? dynamic_cast<RvPlayerInfoAccess*>(pkManager->FindTask(RV_TASK_TYPE_PLAYER_INFO)) : nullptr;
}
