#pragma once
// Map gimmicks (kind 256): doors, switches and other objects that open and close through the
// gimmick motions of their model. The model is a file of its own, or an object of the zone's
// field data (own-model value 0) that the unit only borrows: it shows, hides, opens and closes
// it, but never adds it to the field, moves it or deletes it.

#include "client/game/RvBaseUnit.h"

class KvNPC;

class RvGimmickNpcUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvGimmickNpcUnit);

public:
    // The model flag that leaves a model out of the scene's model picking.
    static constexpr uint32_t PICK_EXCLUDED_FLAG = 0x20;

    // The unit data, when given, is kept; without it the unit has none.
    RvGimmickNpcUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvGimmickNpcUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool AddFieldSystem(float fFadeSeconds) override;
    // False with "DelField2[4]" as the last error when the detach of an own model failed.
    bool DelFieldSystem(float fDelaySeconds) override;
    bool SetPosition(const NiPoint3& kPosition, float fFacingAngle, uint32_t uiTime) override;
    bool SnapToGround() override;
    bool ResetHeadInfo() override;
    bool UpdateHeadInfoMode() override;

    // Switch 0 makes the gimmick unpickable with the cursor, any other value pickable.
    void SetSwitch(uint8_t ucSwitch);
    // Opens (non-zero) or closes the gimmick, with its opening or closing motion and sound.
    void SetState(uint8_t ucOpen, uint8_t ucWithSound);

private:
    RvUnitNpcInfo* Npc() const;
    KvNPC* GimmickModel() const;
    // The own-model value; 1 when the unit has no NPC block (its model is never borrowed).
    int32_t OwnModel() const;
};
