#pragma once
// What the field and unit code ask of the player information task (type 180): the own unit's
// id and position. The player information task implements it; the field finds it by type.

#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvPlayerInfoAccess
{
public:
    virtual ~RvPlayerInfoAccess() = default;
    // The own player unit's id, -1 without one.
    virtual int32_t GetPlayerUnitId() const = 0;
    // The own player unit's position, the zero point without one.
    virtual NiPoint3 GetPlayerPosition() const = 0;
};

// The running player information task as this interface, or null.
RvPlayerInfoAccess* FindPlayerInfoAccess();
