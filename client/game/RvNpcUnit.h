#pragma once
// NPCs drawn by one NPC model (kind 128): simple NPCs (type 4), drop objects (types 6 and 7,
// whose name plate shows whether items are left) and treasure objects (types 8 and 9).

#include "client/game/RvBaseUnit.h"

class RvNpcUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvNpcUnit);

public:
    // The unit data, when given, is kept; without it the unit has none.
    RvNpcUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvNpcUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool ResetHeadInfo() override;
    bool UpdateHeadInfoMode() override;
};
