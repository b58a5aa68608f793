#pragma once
// A picking point (kind 8192): one unit that stands for a group of gathering spots, the pick
// entries of its pick-content block. It has no model of its own; each spot is drawn by a
// model at the spot's own place and facing, swapped as the entry moves through the gathering
// stages, with an effect and a sound when a spot comes or goes. Replaced models fade out
// before they are deleted.

#include "client/game/RvBaseUnit.h"
#include "client/graphics/KvNPC.h"

#include <cstdint>
#include <list>
#include <map>

// The model of one pick entry.
struct RvPickPoint
{
    explicit RvPickPoint(int8_t cKey, int32_t iState);

    int8_t m_key;
    int32_t m_state;
    NiPoint3 m_position;
    float m_facing;
    NiPoint3 m_direction;
    // 0 none, 1 first model, 2 second model.
    uint8_t m_modelKind;
    KvNPCPtr m_model;
};

class RvPickingNpcUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvPickingNpcUnit);

public:
    static constexpr const char* SPOT_EFFECT = "effect/eff/G047_02_P01_01H.eff";
    static constexpr int APPEAR_EFFECT = 500;
    static constexpr int REMOVE_EFFECT = 501;
    static constexpr int APPEAR_SOUND = 2034;
    static constexpr int REMOVE_SOUND = 2035;

    // The unit data, when given, is kept; without it the unit has none.
    RvPickingNpcUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvPickingNpcUnit() override;

    bool Initialize(int) override { return true; }
    bool CreateModel() override { return true; }
    bool AddFieldSystem(float fFadeSeconds) override;
    bool DelFieldSystem(float fDelaySeconds) override;
    bool UpdateMove(uint32_t uiNow, bool bInView) override;
    bool SetVisible(bool bVisible) override;
    bool ResetHeadInfo() override { return true; }
    bool UpdateHeadInfoMode() override { return true; }

    // Brings the entry's model to its state; true when the point has a model afterwards or
    // was removed.
    bool UpdatePoint(int8_t cKey, int32_t iState, float fX, float fY, float fAngle);
    bool SetEntryState(int8_t cKey, int32_t iState);
    bool SetEntry(int8_t cKey, int32_t iState, float fX, float fY, float fAngle);
    // -1 when no point has the model.
    int FindPointKeyByModel(const KvCharacterBase* pkModel) const;
    KvNPC* GetPointModel(int iKey) const;
    // The unit's own position and direction for a key without a point.
    NiPoint3 GetPointPosition(int iKey) const;
    NiPoint3 GetPointDirection(int iKey) const;

    const std::map<int8_t, RvPickPoint>& GetPoints() const { return m_points; }
    const std::list<KvNPCPtr>& GetFadingModels() const { return m_fadingModels; }

    // The model kind of an entry state: 0 removed, 1 first model, 2 second model.
    static uint8_t ModelKindOfState(int32_t iState);

private:
    void DeletePointModel(KvNPC* pkModel);
    void PlaySpotEffect(int iEffectId, const NiPoint3& kPosition);

    std::map<int8_t, RvPickPoint> m_points;
    std::list<KvNPCPtr> m_fadingModels;
};
