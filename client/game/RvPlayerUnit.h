#pragma once
// Player characters: the own character (kind 1) and the characters of other players (kind 2).
// An avatar model dressed from the appearance block, the class-wide player action table and
// motion map, motion sets that follow the weapon and the stance skill in use, the weapon's
// trail and muzzle effect, and the colours and marks of the name plate.

#include "client/game/RvBaseUnit.h"

class RvClassActionTable;

class RvPlayerUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvPlayerUnit);

public:
    // Without unit data the unit gets status and appearance blocks of its own.
    RvPlayerUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvPlayerUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool AddFieldSystem(float fFadeSeconds) override;
    bool SetAction(int iAction) override;
    bool ApplyAppearance() override;
    bool SetupMotionMap() override;
    bool GetMotionIds(int& iRest, int& iWalk, int& iRun) override;
    bool SetHandItemsVisible(bool bVisible) override;
    bool ResetHeadInfo() override;
    bool UpdateHeadInfoMode() override;
    virtual bool SetupWeaponMotions();
    virtual bool SetupWeaponEffects();

    // The action table of player units while one exists, else null.
    static const RvActionTable* GetClassActionTable();
    static int GetClassUnitCount();

private:
    static RvClassActionTable ms_kActions;
};
