#pragma once
// Units drawn with a devil model: the own partner (kind 4), other players' partners (8),
// field devils and their bodies (16) and NPCs drawn as devils (64). The model comes from
// "Devil/Bone/"; the class-wide devil action table and motion map animate it, its run rate
// follows the unit's running speed, and the motion sounds play through the sound layer.

#include "client/game/RvBaseUnit.h"

class RvClassActionTable;

class RvDevilUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvDevilUnit);

public:
    // Without unit data the unit gets status and devil blocks of its own.
    RvDevilUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvDevilUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool AddFieldSystem(float fFadeSeconds) override;
    bool SetupMotionMap() override;
    bool PlayMoveAnimation(uint32_t uiNow) override { return MoveAnimation(uiNow); }
    bool ResetHeadInfo() override;
    bool UpdateHeadInfoMode() override;
    virtual bool SetupModelPath(int iArgument);

    bool MoveAnimation(uint32_t uiNow);
    // The rows of the devil action table, built by the first devil unit.
    static const RvActionTable* BuildActionTable();
    static const RvActionTable* GetClassActionTable();
    static int GetClassUnitCount();

    static constexpr int LOG_SOUND = 14;

private:
    static RvClassActionTable ms_kActions;
};
