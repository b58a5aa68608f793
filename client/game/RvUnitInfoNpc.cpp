// The unit manager's accessors that forward to the picking-point and gimmick classes.

#include "client/game/RvUnitInfo.h"
#include "engine/system/NiLog.h"

namespace {

void LogNotBuilt(const char* pcOperation)
{
    NiLogMessage(RvBaseUnit::LOG_DATA, "RvUnitInfo::%s: picking points and gimmicks are not built yet\n", pcOperation);
}

} // namespace

bool RvUnitInfo::RegisterPickingModels(RvBaseUnit* pkPoint, int32_t)
{
    RvUnitData* pkData = pkPoint->GetUnitData();
    if (!pkData || !pkData->m_pickContents)
        return false;
    LogNotBuilt("RegisterPickingModels");
    return false;
}

void RvUnitInfo::UnregisterPickingModels(RvBaseUnit*)
{
    LogNotBuilt("UnregisterPickingModels");
}

bool RvUnitInfo::GetPickByModel(const KvCharacterBase* pkModel, int32_t&, int32_t&) const
{
    if (GetPickingIdByModel(pkModel) < 0)
        return false;
    LogNotBuilt("GetPickByModel");
    return false;
}

NiPoint3 RvUnitInfo::GetPickSpotPosition(int32_t, int32_t) const
{
    LogNotBuilt("GetPickSpotPosition");
    return NiPoint3(0.0f, 0.0f, 0.0f);
}

NiPoint3 RvUnitInfo::GetPickEntryDirection(int32_t, int32_t) const
{
    LogNotBuilt("GetPickEntryDirection");
    return NiPoint3(0.0f, 0.0f, 0.0f);
}

bool RvUnitInfo::SetPickEntryState(int32_t, int8_t, int32_t)
{
    LogNotBuilt("SetPickEntryState");
    return false;
}

bool RvUnitInfo::SetPickEntry(int32_t, int8_t, int32_t, float, float, float)
{
    LogNotBuilt("SetPickEntry");
    return false;
}

void RvUnitInfo::SetGimmickSwitch(int32_t, uint8_t)
{
    LogNotBuilt("SetGimmickSwitch");
}

void RvUnitInfo::SetGimmickState(int32_t, uint8_t, uint8_t)
{
    LogNotBuilt("SetGimmickState");
}
