// The unit manager's by-id accessors and its shop accessors.

#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvWorldRenderer.h"

#include <cmath>

namespace {

// Turns a unit id, a clerk id or a model pointer into a call on the unit or shop that holds the
// answer. Most functions look the unit up afresh through FindUnit, which takes a unit id or an
// alias, forward one call to it and give a fixed default when there is none. The shop functions
// first go from the clerk id or model to its shop through the clerk maps and then ask that shop
// about the clerk. The maps belong to the manager, and the functions that change an alias or a
// clerk's model here must keep them in step with the units.
const NiPoint3 kAbsentPosition(0.0f, 0.0f, 0.0f);
// Length 1 along +y, so a caller may use the result as a direction without a zero-length test.
// Absent units and absent clerks both answer with it.
const NiPoint3 kAbsentDirection(0.0f, 1.0f, 0.0f);

} // namespace

// Changes the alias on the unit and in the alias map together; FindUnit finds units by that map,
// so neither may change alone. An alias already in the map is overwritten and then leads to this
// unit.
bool RvUnitInfo::SetUnitAlias(int32_t iUnitId, int32_t iAliasId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    // The old map entry has to go before SetAliasId overwrites the only record of its key;
    // otherwise the old alias would still lead to this unit. An alias of 0 or below counts as none
    // and leaves nothing to erase.
    if (pkUnit->GetAliasId() > 0)
        m_idByAlias.erase(pkUnit->GetAliasId());
    pkUnit->SetAliasId(iAliasId);
    m_idByAlias[iAliasId] = iUnitId;
    return true;
}

int32_t RvUnitInfo::GetUnitAlias(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetAliasId() : -1;
}

// The pointer serves only as a map key and is never dereferenced, so a stale or null model is
// harmless to ask about as long as it is not in the map: it gives -1.
int32_t RvUnitInfo::GetUnitIdByModel(const KvCharacterBase* pkModel) const
{
    auto kFound = m_idByModel.find(pkModel);
    return kFound == m_idByModel.end() ? -1 : kFound->second;
}

int32_t RvUnitInfo::FindUnitIdByName(const char* pcName) const
{
    // Building the std::string key from a null pointer is undefined behaviour, so null is looked
    // up as the empty name. The match is exact, including case.
    auto kFound = m_idByName.find(pcName ? pcName : "");
    return kFound == m_idByName.end() ? -1 : kFound->second;
}

int32_t RvUnitInfo::GetUnitIdByHeadInfo(int32_t iHeadInfoId) const
{
    auto kFound = m_idByHeadInfo.find(iHeadInfoId);
    return kFound == m_idByHeadInfo.end() ? -1 : kFound->second;
}

int32_t RvUnitInfo::GetBazaarIdByClerk(int32_t iClerkId) const
{
    auto kFound = m_bazaarByClerk.find(iClerkId);
    return kFound == m_bazaarByClerk.end() ? -1 : kFound->second;
}

// Answers for stall models as well as clerk models, since both are registered in this map. The
// result is the shop's id, not the clerk's; GetBazaarClerkByModel narrows it down to the clerk.
int32_t RvUnitInfo::GetBazaarIdByClerkModel(const KvCharacterBase* pkModel) const
{
    auto kFound = m_bazaarByClerkModel.find(pkModel);
    return kFound == m_bazaarByClerkModel.end() ? -1 : kFound->second;
}

int32_t RvUnitInfo::GetPickingIdByModel(const KvCharacterBase* pkModel) const
{
    auto kFound = m_pickingByModel.find(pkModel);
    return kFound == m_pickingByModel.end() ? -1 : kFound->second;
}

// Turns the unit towards the other one, at once or as a queued turn. True means only that the
// first unit exists: the results of FaceDirection and QueueTurnRadians are not passed on.
bool RvUnitInfo::TurnUnitToUnit(int32_t iUnitId, int32_t iOtherId, uint32_t uiStartTime)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    RvBaseUnit* pkOther = FindUnit(iOtherId);
    // An unknown other unit counts as standing at (0, 0, 0), so the call still turns the unit,
    // towards the origin.
    NiPoint3 kDirection = (pkOther ? pkOther->GetPosition() : kAbsentPosition) - pkUnit->GetPosition();
    const float fLength =
        std::sqrt(kDirection.x * kDirection.x + kDirection.y * kDirection.y + kDirection.z * kDirection.z);
    // Two units on the same spot give length 0; the test avoids the division and leaves the
    // direction a zero vector, for which atan2 below yields angle 0.
    if (fLength > 0.0f)
        kDirection = kDirection * (1.0f / fLength);
    // A start time of 2 is a marker for turning at once, not a time. Any other value queues a turn
    // with rate index 0. The angle is measured in the x-y plane from +x and ignores height: an
    // offset of (3, 4, 0) has length 5, becomes (0.6, 0.8, 0) and gives about 0.927 radians.
    if (uiStartTime == 2)
        pkUnit->FaceDirection(kDirection);
    else
        pkUnit->QueueTurnRadians(std::atan2(kDirection.y, kDirection.x), uiStartTime, 0);
    return true;
}

RvUnitData* RvUnitInfo::GetOwnPlayerUnitData() const
{
    return GetUnitData(m_ownPlayerId);
}

// Plays a field effect chosen by the unit's kind, one file for players and another for partners.
// Other kinds have no such effect and still report true, so false means an unknown unit or a
// PlayFieldEffect that failed.
bool RvUnitInfo::PlayDeathEffect(int32_t iUnitId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    const char* pcFile = nullptr;
    // The kind is asked for with the unit's own id because iUnitId may be an alias.
    switch (GetUnitKindById(pkUnit->GetUnitId())) {
    case RV_UNIT_OWN_PLAYER:
    case RV_UNIT_OTHER_PLAYER:
        pcFile = "effect/eff/O002_07_P02_01H.eff";
        break;
    case RV_UNIT_OWN_PARTNER:
    case RV_UNIT_OTHER_PARTNER:
        pcFile = "effect/eff/O003_07_P02_01H.eff";
        break;
    default:
        return true;
    }
    // Each effect started here takes a fresh id from the manager's counter, which moves on even if
    // the play call fails. Kinds without an effect return earlier and use up no id.
    return pkUnit->PlayFieldEffect(m_nextEffectId++, pcFile);
}

int RvUnitInfo::PlayUnitSound(int32_t iUnitId, int iSoundId, int iOption, bool bPositional, bool bOriented)
{
    // The filter is asked first, so a unit that is filtered out stays silent even though it
    // exists. The caller cannot tell that case from an unknown unit, as both give -1.
    if (!IsVisibleByFilter(iUnitId))
        return -1;
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->PlayUnitSound(iSoundId, iOption, bPositional, bOriented) : -1;
}

void RvUnitInfo::SetUnitLoadPriority(int32_t iUnitId, int32_t iPriority)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetLoadPriority(iPriority);
}

uint8_t RvUnitInfo::GetUnitPopState(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetPopState() : 255;
}

bool RvUnitInfo::PlaceUnitAt(int32_t iUnitId, const NiPoint3& kPoint)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->PlaceOnGround(kPoint, true);
}

bool RvUnitInfo::SetUnitFacing(int32_t iUnitId, const NiPoint3& kDirection)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->FaceDirection(kDirection);
}

bool RvUnitInfo::AddUnitPathPoint(int32_t iUnitId, const NiPoint3& kTarget, int iKind, uint32_t uiStart, uint32_t uiEnd)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->QueuePathPoint(kTarget, iKind, uiStart, uiEnd);
}

// SlideUnit, DashUnit and ShiftUnit differ only in the path kind they hand to SetPath. The path
// starts at the manager's Now(), so uiEnd must be on that same clock and is an end time, not a
// duration.
bool RvUnitInfo::SlideUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetPath(Now(), uiEnd, kTarget, 3);
}

bool RvUnitInfo::DashUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetPath(Now(), uiEnd, kTarget, 4);
}

bool RvUnitInfo::ShiftUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetPath(Now(), uiEnd, kTarget, 5);
}

bool RvUnitInfo::CorrectUnitPosition(int32_t iUnitId, uint32_t uiStamp, const NiPoint3& kPoint)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->CorrectPosition(uiStamp, kPoint);
}

bool RvUnitInfo::TurnUnitToAngle(int32_t iUnitId, float fRadians, uint32_t uiStart, int iRateIndex)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->QueueTurnRadians(fRadians, uiStart, iRateIndex);
}

bool RvUnitInfo::SetUnitSpeed(int32_t iUnitId, float fSpeed, int iIndex)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    // The unit takes the index first and the value second, the reverse of this function's
    // parameters. Both types convert silently, so a swapped call would still compile;
    // SetUnitTurnRate does the same.
    pkUnit->SetMoveSpeed(iIndex, fSpeed);
    return true;
}

bool RvUnitInfo::SetUnitTurnRate(int32_t iUnitId, float fRate, int iIndex)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    pkUnit->SetTurnRate(iIndex, fRate);
    return true;
}

// An absent unit cannot be told from one standing at the origin. Where that matters, test the unit
// first, for example with FindUnit.
NiPoint3 RvUnitInfo::GetUnitPosition(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetPosition() : kAbsentPosition;
}

NiPoint3 RvUnitInfo::GetUnitDirection(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetDirection() : kAbsentDirection;
}

float RvUnitInfo::GetUnitMoveSpeed(int32_t iUnitId, int iIndex) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetMoveSpeed(iIndex) : 0.0f;
}

float RvUnitInfo::GetUnitTurnRate(int32_t iUnitId, int iIndex) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetTurnRate(iIndex) : 0.0f;
}

// The pointer belongs to the unit, so fetch it again rather than keep it across frames. Null does
// not tell an absent unit from one whose GetCurrentSegment gives null.
RvPathSegment* RvUnitInfo::GetUnitSegment(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetCurrentSegment() : nullptr;
}

int RvUnitInfo::GetUnitAction(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetAction() : -1;
}

bool RvUnitInfo::SetUnitAction(int32_t iUnitId, int iAction)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetAction(iAction);
}

bool RvUnitInfo::ClearUnitAction(int32_t iUnitId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->ClearAction();
}

bool RvUnitInfo::PlayUnitCastMotion(int32_t iUnitId, int iMotionA, int iMotionB)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->PlayCastMotion(iMotionA, iMotionB);
}

bool RvUnitInfo::PlayUnitEffect(int32_t iUnitId, int iMotionId, bool bTrail, bool bVariantA, bool bMuzzle,
                                bool bVariantB)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->PlayAttackMotion(iMotionId, bTrail, bVariantA, bMuzzle, bVariantB);
}

bool RvUnitInfo::SetUnitRideMotions(int32_t iUnitId, int iMotionA, int iMotionB)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->SetRideMotions(iMotionA, iMotionB);
}

bool RvUnitInfo::AttachUnitEffect(int32_t iUnitId, int iEffectId, const char* pcEffectFile, const char* pcNode,
                                  float fScale, float fDuration, int iUserValue)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->AttachModelEffect(iEffectId, pcEffectFile, pcNode, fScale, fDuration, iUserValue);
}

bool RvUnitInfo::ClearUnitEffects(int32_t iUnitId, int iEffectId, float fFadeSeconds)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->StopModelEffect(iEffectId, fFadeSeconds);
}

bool RvUnitInfo::StopDeathEffect(int32_t iUnitId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->StopFieldEffect();
}

bool RvUnitInfo::GetUnitNodePosition(int32_t iUnitId, const char* pcNode, NiPoint3& kPosition) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->GetNodePosition(pcNode, kPosition);
}

// The result has three cases: an unknown unit leaves kPosition untouched and gives false; a bazaar
// answers for the clerk iPart; any other unit writes its own position but still gives false. A
// false result therefore does not mean that kPosition is unchanged.
bool RvUnitInfo::GetUnitPartNodePosition(int32_t iUnitId, int32_t iPart, const char* pcNode, NiPoint3& kPosition) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    // The kind test is what makes the static_cast valid, as nothing is checked at run time. It
    // relies on units of this kind being created as RvBazaarNpcUnit.
    if (GetUnitKindById(pkUnit->GetUnitId()) == RV_UNIT_BAZAAR)
        return static_cast<RvBazaarNpcUnit*>(pkUnit)->GetClerkNodePosition(iPart, pcNode, kPosition);
    kPosition = pkUnit->GetPosition();
    return false;
}

bool RvUnitInfo::IsUnitPartShown(int32_t iUnitId, int32_t iPart) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    // The order of the conditions matters: the cast in the last one may run only after the kind
    // test has passed.
    return pkUnit && GetUnitKindById(pkUnit->GetUnitId()) == RV_UNIT_BAZAAR &&
           static_cast<RvBazaarNpcUnit*>(pkUnit)->IsClerkVisible(iPart);
}

int RvUnitInfo::GetUnitCharacterId(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetCharacterId() : -1;
}

KvCharacter* RvUnitInfo::GetUnitModel(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetModel() : nullptr;
}

RvUnitData* RvUnitInfo::GetUnitData(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetUnitData() : nullptr;
}

// This and the block accessors below go through GetUnitData and give null at any missing step: no
// unit, no data record, or a block whose Get() yields null. The pointers are borrowed from the
// unit's record, so test them on every call and do not keep them beyond the unit's life.
RvUnitStatus* RvUnitInfo::GetUnitStatus(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_status.Get() : nullptr;
}

RvUnitServerIds* RvUnitInfo::GetUnitServerIds(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_serverIds.Get() : nullptr;
}

RvUnitAppearance* RvUnitInfo::GetUnitAppearance(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_appearance.Get() : nullptr;
}

RvPlayerData* RvUnitInfo::GetPlayerData(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_playerData.Get() : nullptr;
}

RvUnitDevilInfo* RvUnitInfo::GetUnitDevilBlock(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_devilInfo.Get() : nullptr;
}

RvUnitPartnerInfo* RvUnitInfo::GetUnitPartnerInfo(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_partnerInfo.Get() : nullptr;
}

RvUnitNpcInfo* RvUnitInfo::GetUnitBlock40(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_npcInfo.Get() : nullptr;
}

RvUnitPickContents* RvUnitInfo::GetUnitPickContents(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_pickContents.Get() : nullptr;
}

RvPlayerUiState* RvUnitInfo::GetUnitUiState(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_uiState.Get() : nullptr;
}

// Unlike the blocks above, the model data is a plain const pointer in the record: callers may read
// it but not change it.
const RvCModelDataRecord* RvUnitInfo::GetUnitModelData(int32_t iUnitId) const
{
    RvUnitData* pkData = GetUnitData(iUnitId);
    return pkData ? pkData->m_modelData : nullptr;
}

void RvUnitInfo::SetUnitRest(int32_t iUnitId, bool bResting, float fSpeed)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return;
    // The resting flag is kept only if the unit has a status block, but the speed at index 2 is
    // set either way. A unit without status thus changes speed with no flag to show for it.
    if (RvUnitStatus* pkStatus = GetUnitStatus(iUnitId))
        pkStatus->m_resting = bResting;
    pkUnit->SetMoveSpeed(2, fSpeed);
}

// Only marks the head information as dirty; nothing is rebuilt in this call. The unit is returned
// so that the caller can go on with it without a second look-up, or see null when it is absent.
RvBaseUnit* RvUnitInfo::RefreshUnit(int32_t iUnitId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (pkUnit)
        pkUnit->MarkHeadInfoDirty();
    return pkUnit;
}

void RvUnitInfo::SetUnitGaugeMode(int32_t iUnitId, int8_t cMode)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetGaugeMode(cMode);
}

void RvUnitInfo::StepUnitGaugeMode(int32_t iUnitId, bool bUp)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->StepGaugeMode(bUp);
}

void RvUnitInfo::ShowDamageState(int32_t iUnitId, bool bShort)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->ShowGaugeFor(bShort);
}

bool RvUnitInfo::RefreshAppearance(int32_t iUnitId)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->ApplyAppearance();
}

void RvUnitInfo::SetUnitIdleDelay(int32_t iUnitId, uint32_t uiDelay)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetIdleDelay(uiDelay);
}

// Fades the model directly, while SetUnitFade goes through the unit's own alpha. It fails for a
// unit that has no model as well as for an unknown one.
bool RvUnitInfo::FadeUnitModel(int32_t iUnitId, float fAlpha, float fSeconds)
{
    KvCharacter* pkModel = GetUnitModel(iUnitId);
    if (!pkModel)
        return false;
    pkModel->FadeTo(fAlpha, fSeconds);
    return true;
}

// Reads the alpha of the model's final colour, not the value GetUnitAlpha reports. Here 0 can mean
// fully transparent, no model or no unit.
float RvUnitInfo::GetUnitModelAlpha(int32_t iUnitId) const
{
    KvCharacter* pkModel = GetUnitModel(iUnitId);
    return pkModel ? pkModel->GetFinalColor().a : 0.0f;
}

void RvUnitInfo::SetUnitVisible(int32_t iUnitId, bool bVisible)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetVisible(bVisible);
}

bool RvUnitInfo::IsUnitVisible(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->IsVisible();
}

void RvUnitInfo::SetUnitFade(int32_t iUnitId, float fAlpha, float fSeconds)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetAlpha(fAlpha, fSeconds);
}

float RvUnitInfo::GetUnitAlpha(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit ? pkUnit->GetAlpha() : 0.0f;
}

// Not the opposite of IsUnitVisible: this asks whether the unit has faded out, that one about its
// visible state. An unknown unit gives false for both.
bool RvUnitInfo::IsUnitHidden(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->IsFadedOut();
}

void RvUnitInfo::SetUnitHeadInfoEnabled(int32_t iUnitId, bool bEnabled)
{
    if (RvBaseUnit* pkUnit = FindUnit(iUnitId))
        pkUnit->SetHeadInfoEnabled(bEnabled);
}

bool RvUnitInfo::IsUnitHeadInfoEnabled(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->IsHeadInfoEnabled();
}

bool RvUnitInfo::IsUnitInView(int32_t iUnitId) const
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    return pkUnit && pkUnit->IsInView();
}

int32_t RvUnitInfo::GetBazaarClerkIdByModel(const KvCharacterBase* pkModel) const
{
    int32_t iShopId = -1, iClerkId = -1;
    return GetBazaarClerkByModel(pkModel, iShopId, iClerkId) ? iClerkId : -1;
}

// Goes from the model to the shop id, from that to the shop, and then lets the shop name the
// clerk. The two outputs are written only when all three steps succeed, so on false they keep the
// caller's values.
bool RvUnitInfo::GetBazaarClerkByModel(const KvCharacterBase* pkModel, int32_t& iShopId, int32_t& iClerkId) const
{
    const int32_t iShop = GetBazaarIdByClerkModel(pkModel);
    // A model outside the map gives shop id -1 and skips the shop look-up. A null shop then leads
    // to clerk id -1, so a single test below covers every failure.
    RvBazaarNpcUnit* pkShop = iShop < 0 ? nullptr : FindBazaar(iShop);
    const int32_t iClerk = pkShop ? pkShop->FindClerkIdByModel(pkModel) : -1;
    if (iClerk < 0)
        return false;
    iShopId = iShop;
    iClerkId = iClerk;
    return true;
}

NiPoint3 RvUnitInfo::GetBazaarSpotPosition(int32_t iClerkId) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop ? pkShop->GetClerkPosition(iClerkId) : kAbsentPosition;
}

NiPoint3 RvUnitInfo::GetBazaarClerkDirection(int32_t iClerkId) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop ? pkShop->GetClerkDirection(iClerkId) : kAbsentDirection;
}

// Prefers the clerk's own model and falls back to the stall's, so a spot without a clerk model can
// still give something to draw or pick. Callers must not assume that the result is the clerk.
KvCharacter* RvUnitInfo::GetBazaarClerkModel(int32_t iClerkId) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    if (!pkShop)
        return nullptr;
    if (KvCharacter* pkClerk = pkShop->GetClerkModel(iClerkId))
        return pkClerk;
    return pkShop->GetStallModel(iClerkId);
}

// Updates one clerk and keeps the model map in step with the model the shop holds afterwards. The
// result is that of UpdateClerk; false also means an unknown shop.
bool RvUnitInfo::UpdateBazaarClerk(int32_t iShopId, int32_t iClerkId, int32_t iClerkRecordId, int32_t iShopState,
                                   const char* pcTitle)
{
    RvBazaarNpcUnit* pkShop = FindBazaar(iShopId);
    if (!pkShop)
        return false;
    // Must come before UpdateClerk, which may replace or drop the model: afterwards the old
    // pointer could no longer be asked for, and its entry would stay in the map under a dead key.
    // Only the clerk's model is taken out here; the stall's entry is left alone.
    m_bazaarByClerkModel.erase(pkShop->GetClerkModel(iClerkId));
    const bool bDone = pkShop->UpdateClerk(iClerkId, iClerkRecordId, iShopState, pcTitle);
    // State and model are read back from the shop instead of being taken from the arguments, so
    // the map follows what the shop really holds even if the update failed.
    const int32_t iState = pkShop->GetShopState(iClerkId);
    // Only a clerk in shop state 1 or 2 can be found by its model. If the state goes from 1 to 0,
    // the entry erased above is not put back and GetBazaarIdByClerkModel gives -1 for that model;
    // from 1 to 2 the current model is entered again.
    if (KvDevil* pkClerk = pkShop->GetClerkModel(iClerkId); pkClerk && (iState == 1 || iState == 2))
        m_bazaarByClerkModel[pkClerk] = iShopId;
    return bDone;
}

void RvUnitInfo::SetBazaarClerkVisible(int32_t iClerkId, bool bVisible)
{
    if (RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId))
        pkShop->SetClerkVisible(iClerkId, bVisible);
}

bool RvUnitInfo::IsBazaarClerkVisible(int32_t iClerkId) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop && pkShop->IsClerkVisible(iClerkId);
}

// As with the other clerk calls that return bool, false covers both a clerk id without a shop and
// a shop that answers false itself.
bool RvUnitInfo::PlayBazaarClerkMotion(int32_t iClerkId, int32_t iMotionId)
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop && pkShop->PlayClerkMotion(iClerkId, iMotionId);
}

bool RvUnitInfo::TouchBazaarClerk(int32_t iClerkId, bool bTouched)
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop && pkShop->TouchClerk(iClerkId, bTouched);
}

// When no shop has the clerk, kPosition is not written, so the caller has to check the result
// before using it.
bool RvUnitInfo::GetBazaarClerkNodePosition(int32_t iClerkId, const char* pcNode, NiPoint3& kPosition) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop && pkShop->GetClerkNodePosition(iClerkId, pcNode, kPosition);
}

bool RvUnitInfo::IsBazaarClerkInView(int32_t iClerkId) const
{
    RvBazaarNpcUnit* pkShop = FindBazaarOfClerk(iClerkId);
    return pkShop && pkShop->IsClerkInView(iClerkId);
}
