/*
 * Keeps two tables keyed by resolved unit id, one for a stance and one for a draw flag, and
 * answers with a default when an id has no entry. Setting the draw flag also reaches the unit
 * itself, through the gimmick switch or a flag on its model. The head lookup is separate: it asks
 * for a named model node first and falls back to a fixed height above the unit's position.
 */
#include "client/game/RvUnitInfo.h"

#include "client/graphics/KvCharacter.h"

namespace {

constexpr const char* EVENT_HEAD_NODE = "h_e_if";
constexpr float EVENT_HEAD_HEIGHT = 160.0f;

} // namespace

bool RvUnitInfo::CallUnitSlot10(int32_t iUnitId, bool bVisible)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetVisible(bVisible);
}

bool RvUnitInfo::SetUnitStance(int32_t iUnitId, bool bOn, bool bAnimated)
{
    const int32_t iId = ResolveId(iUnitId);
    if (iId < 0)
        return false;
    // Switching off stores a value too and never erases the entry: off without animation writes
    // STANCE_NORMAL.
    int iStance = bOn ? (bAnimated ? STANCE_ENTERING : STANCE_HELD) : (bAnimated ? STANCE_LEAVING : STANCE_NORMAL);
    m_stanceById[iId] = iStance;
    return true;
}

int RvUnitInfo::GetUnitStance(int32_t iUnitId) const
{
    auto it = m_stanceById.find(ResolveId(iUnitId));
    return it != m_stanceById.end() ? it->second : STANCE_NORMAL;
}

bool RvUnitInfo::SetUnitDrawFlag(int32_t iUnitId, bool bOn)
{
    const int32_t iId = ResolveId(iUnitId);
    if (iId < 0)
        return false;
    if (GetUnitKindById(iId) == RV_UNIT_GIMMICK) {
        // A gimmick keeps the value in its NPC block beside the flag.
        SetGimmickSwitch(iId, bOn ? 1 : 0);
    } else if (KvCharacter* pkModel = GetUnitModel(iId)) {
        // The model's bit has the opposite sense: it is set for off and cleared for on.
        if (bOn)
            pkModel->ClearFlags(EVENT_DRAW_FLAG);
        else
            pkModel->SetFlags(EVENT_DRAW_FLAG);
    }
    m_drawFlagById[iId] = bOn;
    return true;
}

bool RvUnitInfo::GetUnitDrawFlag(int32_t iUnitId) const
{
    auto it = m_drawFlagById.find(ResolveId(iUnitId));
    // A unit without an entry counts as on.
    return it == m_drawFlagById.end() || it->second;
}

bool RvUnitInfo::LocateHead(int32_t iId, bool bClerk, NiPoint3& kHead)
{
    const RvUnitInfo* pkUnits = Find();
    if (!pkUnits)
        return false;
    if (bClerk) {
        if (pkUnits->GetBazaarClerkNodePosition(iId, EVENT_HEAD_NODE, kHead))
            return true;
        // Without a model there is no clerk to measure from, so the spot position alone does not
        // count as a hit.
        if (!pkUnits->GetBazaarClerkModel(iId))
            return false;
        kHead = pkUnits->GetBazaarSpotPosition(iId) + NiPoint3(0.0f, 0.0f, EVENT_HEAD_HEIGHT);
        return true;
    }
    if (!pkUnits->IsKnownUnit(iId))
        return false;
    if (pkUnits->GetUnitNodePosition(iId, EVENT_HEAD_NODE, kHead))
        return true;
    kHead = pkUnits->GetUnitPosition(iId) + NiPoint3(0.0f, 0.0f, EVENT_HEAD_HEIGHT);
    return true;
}
