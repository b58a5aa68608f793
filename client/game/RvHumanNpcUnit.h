#pragma once
// Human NPCs (kind 32): an avatar model, dressed from the NPC block's part files (NPC type 1)
// or loaded as one NPC model (other types).

#include "client/game/RvBaseUnit.h"

class RvHumanNpcUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvHumanNpcUnit);

public:
    // The unit data, when given, is kept; without it the unit has none.
    RvHumanNpcUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvHumanNpcUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool AddFieldSystem(float fFadeSeconds) override;
    bool ApplyAppearance() override;
    bool SetupMotionMap() override;
    bool ResetHeadInfo() override;
};
