// The unit manager's accessors that forward to the picking-point and gimmick classes, and the
// map from the picking points' spot models to their units.

#include "client/game/RvUnitInfo.h"

#include "client/game/RvGimmickNpcUnit.h"
#include "client/game/RvPickingNpcUnit.h"

namespace {

// Returns null both for an unknown id and for an entry of another class, so callers need just one
// check.
template <class Unit, class Map> Unit* FindInMap(const Map& kMap, int32_t iUnitId)
{
    auto kFound = kMap.find(iUnitId);
    return kFound == kMap.end() ? nullptr : NiDynamicCast<Unit>(kFound->second.Get());
}

// Runs an update of one entry and keeps the spot model map in step with the entry's model.
template <class ModelMap, class Update>
bool UpdatePickEntry(ModelMap& kModels, RvPickingNpcUnit& kPicking, int32_t iUnitId, int8_t cKey, Update fnUpdate)
{
    // The smart pointer keeps the old model alive during the update. With a raw pointer, a new
    // model could reuse the freed address and the comparison below would miss the change.
    KvNPCPtr spBefore = kPicking.GetPointModel(cKey);
    const bool bResult = fnUpdate();
    KvNPC* pkAfter = kPicking.GetPointModel(cKey);
    // An unchanged model leaves the map alone. A swap does both steps, a vanished model only the
    // erase, and a first model only the insert.
    if (pkAfter != spBefore) {
        if (spBefore)
            kModels.erase(spBefore);
        if (pkAfter)
            kModels[pkAfter] = iUnitId;
    }
    return bResult;
}

} // namespace

bool RvUnitInfo::RegisterPickingModels(RvBaseUnit* pkPoint, int32_t iPointId)
{
    RvUnitData* pkData = pkPoint->GetUnitData();
    RvPickingNpcUnit* pkPicking = NiDynamicCast<RvPickingNpcUnit>(pkPoint);
    // pkPoint must not be null, as it is read before this test. Points without pick contents are
    // refused and leave the map unchanged.
    if (!pkData || !pkData->m_pickContents || !pkPicking)
        return false;
    for (const auto& kPoint : pkPicking->GetPoints()) {
        if (kPoint.second.m_model)
            m_pickingByModel[kPoint.second.m_model] = iPointId;
    }
    return true;
}

void RvUnitInfo::UnregisterPickingModels(RvBaseUnit* pkPoint)
{
    // By the unit's id: a detached point has no models left to name them.
    const int32_t iPointId = pkPoint->GetUnitId();
    // erase returns the next iterator, so the loop steps forward itself only when the entry stays.
    for (auto kIt = m_pickingByModel.begin(); kIt != m_pickingByModel.end();) {
        if (kIt->second == iPointId)
            kIt = m_pickingByModel.erase(kIt);
        else
            ++kIt;
    }
}

// Works in two stages: the map gives the unit id, then that unit names the entry holding the
// model. Both outputs are written only on success.
bool RvUnitInfo::GetPickByModel(const KvCharacterBase* pkModel, int32_t& iPickingId, int32_t& iEntryKey) const
{
    const int32_t iId = GetPickingIdByModel(pkModel);
    const RvPickingNpcUnit* pkPicking = FindInMap<RvPickingNpcUnit>(m_pickings, iId);
    if (!pkPicking)
        return false;
    const int iKey = pkPicking->FindPointKeyByModel(pkModel);
    // Key 0 is a valid entry; a negative key means no match.
    if (iKey < 0)
        return false;
    iPickingId = iId;
    iEntryKey = iKey;
    return true;
}

NiPoint3 RvUnitInfo::GetPickSpotPosition(int32_t iUnitId, int32_t iEntryKey) const
{
    const RvPickingNpcUnit* pkPicking = FindInMap<RvPickingNpcUnit>(m_pickings, iUnitId);
    // An unknown unit yields the zero vector, which a caller cannot tell from a point at the
    // origin.
    return pkPicking ? pkPicking->GetPointPosition(iEntryKey) : NiPoint3(0.0f, 0.0f, 0.0f);
}

NiPoint3 RvUnitInfo::GetPickEntryDirection(int32_t iUnitId, int32_t iEntryKey) const
{
    const RvPickingNpcUnit* pkPicking = FindInMap<RvPickingNpcUnit>(m_pickings, iUnitId);
    return pkPicking ? pkPicking->GetPointDirection(iEntryKey) : NiPoint3(0.0f, 0.0f, 0.0f);
}

bool RvUnitInfo::SetPickEntryState(int32_t iUnitId, int8_t cEntryKey, int32_t iState)
{
    RvPickingNpcUnit* pkPicking = FindInMap<RvPickingNpcUnit>(m_pickings, iUnitId);
    // The setter runs inside UpdatePickEntry so that the model can be compared before and after.
    // Capturing by reference holds because the call ends before this function returns.
    return pkPicking && UpdatePickEntry(m_pickingByModel, *pkPicking, iUnitId, cEntryKey,
                                        [&] { return pkPicking->SetEntryState(cEntryKey, iState); });
}

bool RvUnitInfo::SetPickEntry(int32_t iUnitId, int8_t cEntryKey, int32_t iState, float fX, float fY, float fAngle)
{
    RvPickingNpcUnit* pkPicking = FindInMap<RvPickingNpcUnit>(m_pickings, iUnitId);
    return pkPicking && UpdatePickEntry(m_pickingByModel, *pkPicking, iUnitId, cEntryKey,
                                        [&] { return pkPicking->SetEntry(cEntryKey, iState, fX, fY, fAngle); });
}

void RvUnitInfo::SetGimmickSwitch(int32_t iUnitId, uint8_t ucSwitch)
{
    // Ids that are not gimmicks are ignored without a result to the caller.
    if (RvGimmickNpcUnit* pkGimmick = FindInMap<RvGimmickNpcUnit>(m_gimmicks, iUnitId))
        pkGimmick->SetSwitch(ucSwitch);
}

void RvUnitInfo::SetGimmickState(int32_t iUnitId, uint8_t ucOpen, uint8_t ucWithSound)
{
    if (RvGimmickNpcUnit* pkGimmick = FindInMap<RvGimmickNpcUnit>(m_gimmicks, iUnitId))
        pkGimmick->SetState(ucOpen, ucWithSound);
}
