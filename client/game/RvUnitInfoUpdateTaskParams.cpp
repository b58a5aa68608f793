// A unit's parameters, levels, experience, HP and MP, equipment, status effects and their
// visuals, riding (a player on its partner, status effect 801), marks, clan labels and the
// contents of boxes.

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTaskMessage137.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvExpertNames.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfoUpdateTaskRecords.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvPopupNumber.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <set>
#include <string>

namespace {

// A unit counts as riding while its status holds this effect. RideUnit drops a ride message that
// disagrees with it, and ShowStatusEffects uses it to move a rider's visuals onto the partner.
constexpr uint32_t RIDE_EFFECT = 801;
// While a unit holds this, ShowStatusEffects attaches no visuals and fades the unit instead, and
// RideUnit and ProcessPendingRides leave out their fades so that the unit does not come back into
// view.
constexpr uint32_t HIDDEN_EFFECT = 901;
// ShowStatusEffects clears this group as a whole and fills it again, so nothing else may be
// attached under it. The level and expert effects have groups of their own for that reason.
constexpr int32_t STATUS_EFFECT_GROUP = 509;
constexpr int32_t LEVEL_EFFECT_GROUP = 502;
constexpr int32_t EXPERT_EFFECT_GROUP = 503;
constexpr int32_t RIDE_EFFECT_GROUP = 500;
// The effect flag the status-effect messages ride with.
constexpr uint8_t RIDE_EFFECT_FLAG = 1;

// Looked up anew on each call and null while the task is not there, so callers test the result
// before they use it.
RvUnitInfo* ParamUnits()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

// "O006_07_P00_01H" becomes "effect/eff/O006_07_P00_01H.eff" before MakeTestDataPath completes it,
// so callers give the bare name without folder or extension.
std::string ParamEffectPath(const std::string& kName)
{
    return MakeTestDataPath(("effect/eff/" + kName + ".eff").c_str());
}

// A null status counts as not having the effect, so a true result also proves to the caller that
// the pointer is valid.
bool HasEffect(const RvUnitStatus* pkStatus, uint32_t uiId)
{
    return pkStatus && pkStatus->m_statusEffects.count(uiId) != 0;
}

// Gives -1 without the player task, so that a comparison with a real unit id fails and the unit is
// treated as somebody else's.
int32_t OwnUnitId()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

// An index missing from the map gives -1, and callers store that like a real value. A message
// therefore has to carry each index its case reads, because leaving one out overwrites the old
// value instead of keeping it.
int16_t ParamValue(const RvParamValueMap& kMap, int32_t iIndex)
{
    auto kFound = kMap.find(iIndex);
    return kFound == kMap.end() ? static_cast<int16_t>(-1) : kFound->second;
}

// Indexes 6 and 7 are left out on purpose: they are the maximum HP and MP, have no pair in
// m_params and go through SetMaxima.
constexpr int32_t g_aiParamPairs[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 19, 20};

// Which value of a pair a map fills, and which pairs: 0-5 (low) and 12-15, 19, 20 (high).
enum class PairValue
{
    FIRST,
    SECOND
};
// The values are separate bits, so that ALL_PAIRS is 3 and SetPairs can test a range with a single
// AND.
enum PairRange : unsigned
{
    LOW_PAIRS = 1,
    HIGH_PAIRS = 2,
    ALL_PAIRS = LOW_PAIRS | HIGH_PAIRS
};

// Writes one half of the chosen pairs and leaves the other half alone, so that two maps can fill
// the same pairs in two calls. With HIGH_PAIRS, index 5 is tested against LOW_PAIRS (2 & 1 is 0)
// and skipped, while index 12 (2 & 2) is written.
void SetPairs(RvUnitStatus& kStatus, const RvParamValueMap& kMap, PairValue eValue, unsigned uiRange)
{
    for (int32_t iIndex : g_aiParamPairs) {
        if (!(uiRange & (iIndex <= 5 ? LOW_PAIRS : HIGH_PAIRS)))
            continue;
        RvUnitParamPair& kPair = kStatus.m_params[iIndex];
        (eValue == PairValue::FIRST ? kPair.m_value : kPair.m_secondValue) = ParamValue(kMap, iIndex);
    }
}

// The maxima; HP and MP above them are lowered.
void SetMaxima(RvUnitStatus& kStatus, int16_t sMaxHp, int16_t sMaxMp)
{
    // Current values are lowered but not raised: with a new maximum of 100, 120 HP become 100 and
    // 80 HP stay 80. Refilling is left to PlayerLevelUp.
    kStatus.m_maxHp = sMaxHp;
    if (kStatus.m_hp > sMaxHp)
        kStatus.m_hp = sMaxHp;
    kStatus.m_maxMp = sMaxMp;
    if (kStatus.m_mp > sMaxMp)
        kStatus.m_mp = sMaxMp;
}

// The first map fills the first half of the pairs and the second map the second half. Both maxima
// are read from the first map, at indexes 6 and 7.
void ApplyBothMaps(RvUnitStatus& kStatus, const RvUnitParamsMessage& kParams)
{
    SetPairs(kStatus, kParams.m_firstValues, PairValue::FIRST, ALL_PAIRS);
    SetPairs(kStatus, kParams.m_secondValues, PairValue::SECOND, ALL_PAIRS);
    SetMaxima(kStatus, ParamValue(kParams.m_firstValues, 6), ParamValue(kParams.m_firstValues, 7));
}

// Class 2 and sub type 0 are written first, so they stand when the info task or the item's record
// is missing. They are the same two values ChangeEquipment sets when slot 13 is emptied, so both
// places have to change together.
void SetWeaponOf(RvUnitAppearance& kLooks, uint32_t uiItemId)
{
    kLooks.m_weaponClass = 2;
    kLooks.m_weaponSubType = 0;
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(static_cast<int32_t>(uiItemId)) : nullptr;
    if (pkItem) {
        // The class is worked out from the item's type, while the sub type is taken from the
        // record unchanged.
        kLooks.m_weaponClass = RvCoomon::GetEquipSlotFromItemType(RvRecordValue<uint8_t>(*pkItem, RvItemField::TYPE));
        kLooks.m_weaponSubType = RvRecordValue<uint8_t>(*pkItem, RvItemField::SUB_KIND);
    }
}

// Whether an equipment change also sets (or erases) the slot's display record.
enum class EquipmentDisplay
{
    // Leaves m_equipmentDisplay untouched, both when an item is put on and when it is taken off.
    // Message 257 uses this and message 291 uses SET.
    KEEP,
    SET
};

// An equipment change of a slot.
void ChangeEquipment(RvUnitAppearance& kLooks, int32_t iSlot, uint32_t uiItemId, const int64_t* pllObjectId,
                     EquipmentDisplay eDisplay)
{
    const bool bDisplay = eDisplay == EquipmentDisplay::SET;
    // Two signs mean that the slot is emptied: an item id with all bits set, or an object id of
    // -1. A null pllObjectId means the message carries no object id, and then the item id alone
    // decides.
    const bool bRemoved = uiItemId == static_cast<uint32_t>(-1) || (pllObjectId && *pllObjectId == -1);
    if (bRemoved) {
        // The maps are cleared together so that no object id or slot value outlives its item.
        // Erasing a slot that has no entry does nothing, so removing twice is harmless.
        kLooks.m_equipment.erase(iSlot);
        kLooks.m_equipmentObjects.erase(iSlot);
        kLooks.m_slotValues.erase(iSlot);
        if (bDisplay)
            kLooks.m_equipmentDisplay.erase(iSlot);
        // Slot 13 is the one the weapon class and sub type are derived from, so they fall back to
        // the values without an item here. Changes to other slots leave them alone.
        if (iSlot == 13) {
            kLooks.m_weaponClass = 2;
            kLooks.m_weaponSubType = 0;
        }
        return;
    }
    kLooks.m_equipment[iSlot] = uiItemId;
    if (pllObjectId)
        kLooks.m_equipmentObjects[iSlot] = *pllObjectId;
    if (bDisplay) {
        // A fresh record replaces the old one, so nothing from the display of the item worn before
        // carries over to the new one.
        RvEquipmentDisplay kShown;
        kShown.m_slot = iSlot;
        kShown.m_itemId = static_cast<int32_t>(uiItemId);
        kLooks.m_equipmentDisplay[iSlot] = kShown;
    }
    if (iSlot == 13)
        SetWeaponOf(kLooks, uiItemId);
}

// False when there is no player task or no player data yet, so in that case nobody is announced as
// a party member.
bool InOwnParty(int32_t iUnitId)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvPlayerData* pkOwn = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    return pkOwn && pkOwn->m_party.count(iUnitId) != 0;
}

// The effect is scaled by the unit's model, so without model data there is no scale to use and
// nothing is attached. Level and expert rank gains both come through here.
void AttachGroundEffect(RvUnitInfo& kUnits, int32_t iUnitId, int32_t iGroup, const char* pcName)
{
    const RvUnitData* pkData = kUnits.GetUnitData(iUnitId);
    if (!pkData || !pkData->m_modelData)
        return;
    kUnits.AttachUnitEffect(iUnitId, iGroup, ParamEffectPath(pcName).c_str(), "h_e_ground",
                            RvMotionInfo::GetModelScale(pkData->m_modelData), 0.0f, 3);
}

} // namespace

// Converting a float outside the int32 range is undefined in C++, so such values are limited
// before the cast. NaN gives 0, 3e9 gives 2147483647, and -2.5 is cut towards zero to -2.
int32_t UnitInfoUpdateTask::ItemsValueOf(float fValue)
{
    if (!std::isfinite(fValue))
        return std::isnan(fValue)
                   ? 0
                   : (fValue > 0.0f ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min());
    // The bound is 2 to the power of 31, which a float holds exactly. 2147483647 would be rounded
    // up to it, so the comparison uses the bound itself with >=. The next smaller float,
    // 2147483520, still converts.
    if (fValue >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (fValue <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(fValue);
}

// The parameter messages, one named case per message code; each case is called only for its
// code.
struct UnitInfoUpdateTask::ParamCases
{
    // One shared signature lets the cases stand in a table. They are static and get the task as an
    // argument, and being nested they can reach its members whatever their access.
    typedef void (*Case)(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    struct Row
    {
        uint32_t uiCode;
        Case pfnCase;
    };
    static const Row ms_akRows[];

    static void Ride(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void PointsSpent(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void ParamsRecalculated(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void PointsGained(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EquipmentWithParams(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EquipmentShown(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void Experience(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void LevelUp(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void Speed(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void Alignment(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void BoxContents(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void OwnMarks(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void UnitMarks(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void MpCost(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void RestStarted(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void RestEnded(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void StandingTarget(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void HpMpChange(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void ExpertRank(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EffectsReset(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EffectsAdded(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EffectsRemoved(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void SkillResultEffects(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void ClanTitle(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    static void EmblemLevel(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage);

    // 255 and 262: every pair and the maxima from both maps; the unit's data, or null.
    static RvUnitData* ApplyPointTable(RvUnitInfo& kUnits, const RvUnitParamTableMessage& kParams);
};

// Each code appears once, so the order of the rows does not matter. A new message needs a case
// with the Case signature and a row here, and without the row HandleParams reports its code as not
// handled.
const UnitInfoUpdateTask::ParamCases::Row UnitInfoUpdateTask::ParamCases::ms_akRows[] = {
    {137, &Ride},
    {255, &PointsSpent},
    {256, &ParamsRecalculated},
    {262, &PointsGained},
    {257, &EquipmentWithParams},
    {291, &EquipmentShown},
    {252, &Experience},
    {253, &LevelUp},
    {258, &Speed},
    {259, &Alignment},
    {266, &BoxContents},
    {283, &OwnMarks},
    {284, &UnitMarks},
    {311, &MpCost},
    {312, &RestStarted},
    {313, &RestEnded},
    {314, &StandingTarget},
    {315, &HpMpChange},
    {426, &ExpertRank},
    {281, &EffectsReset},
    {316, &EffectsAdded},
    {317, &EffectsRemoved},
    {308, &SkillResultEffects},
    {507, &ClanTitle},
    {510, &EmblemLevel},
};

// Finds the row with the message's code and runs its case. True means that the code is one of
// these, not that something changed: a case may still return early because the message has another
// class or the unit is unknown.
bool UnitInfoUpdateTask::HandleParams(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    for (const ParamCases::Row& kRow : ParamCases::ms_akRows) {
        if (kRow.uiCode == kMessage.GetCode()) {
            kRow.pfnCase(*this, kUnits, kMessage);
            return true;
        }
    }
    return false;
}

// Besides arriving from elsewhere, this message is what PostRide sends to the task itself, so the
// ride checks below end up here and then in RideUnit.
void UnitInfoUpdateTask::ParamCases::Ride(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage137* pkRide = dynamic_cast<const RvTaskMessage137*>(&kMessage))
        kTask.RideUnit(pkRide->GetFirstValue(), pkRide->GetSecondValue(), pkRide->GetFirstFlag(),
                       pkRide->GetSecondFlag());
}

// The shared part of PointsSpent and PointsGained. A null result means that nothing was applied,
// and both callers then leave the free points alone too.
RvUnitData* UnitInfoUpdateTask::ParamCases::ApplyPointTable(RvUnitInfo& kUnits, const RvUnitParamTableMessage& kParams)
{
    RvUnitData* pkData = kUnits.GetUnitData(kParams.m_unitId);
    if (!pkData || !pkData->m_status)
        return nullptr;
    ApplyBothMaps(*pkData->m_status, kParams);
    // Refreshed after both maps are in, so that the refresh finds the new pairs and maxima.
    kUnits.RefreshUnit(kParams.m_unitId);
    return pkData;
}

// Applies the table and takes the message's value off the free points. A unit without player data
// still gets its new parameters, but has no points to count.
void UnitInfoUpdateTask::ParamCases::PointsSpent(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const auto* pkParams = dynamic_cast<const RvUnitParamTableMessage*>(&kMessage);
    if (!pkParams)
        return;
    kTask.SetStep(4000);
    RvUnitData* pkData = ApplyPointTable(kUnits, *pkParams);
    if (pkData && pkData->m_playerData)
        pkData->m_playerData->m_freePoints -= pkParams->m_value;
}

// The counterpart of PointsSpent: the same table, but the value is added to the free points. The
// chat line with the amount is given for the own player's unit alone.
void UnitInfoUpdateTask::ParamCases::PointsGained(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits,
                                                  RvTaskMessage& kMessage)
{
    const auto* pkParams = dynamic_cast<const RvUnitParamTableMessage*>(&kMessage);
    if (!pkParams)
        return;
    kTask.SetStep(4300);
    RvUnitData* pkData = ApplyPointTable(kUnits, *pkParams);
    if (!pkData || !pkData->m_playerData)
        return;
    pkData->m_playerData->m_freePoints += pkParams->m_value;
    if (pkParams->m_unitId == OwnUnitId()) {
        const std::string kText =
            RvCoomon::FormatDataText(GetMessage(24002), {pkParams->m_value}, RvCoomon::LONG_LINE_BYTES);
        RvCoomon::PostChatText(kText.c_str(), 7);
    }
}

// Unlike 255 and 262, this leaves the first values of pairs 0 to 5 as they are and writes only
// their second values. Pairs 12 to 15, 19 and 20 get both halves. The free points are not touched.
void UnitInfoUpdateTask::ParamCases::ParamsRecalculated(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits,
                                                        RvTaskMessage& kMessage)
{
    const auto* pkParams = dynamic_cast<const RvUnitParamTableMessage*>(&kMessage);
    if (!pkParams)
        return;
    kTask.SetStep(4200);
    RvUnitData* pkData = kUnits.GetUnitData(pkParams->m_unitId);
    if (!pkData || !pkData->m_status)
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    SetPairs(kStatus, pkParams->m_secondValues, PairValue::SECOND, LOW_PAIRS);
    SetMaxima(kStatus, ParamValue(pkParams->m_firstValues, 6), ParamValue(pkParams->m_firstValues, 7));
    SetPairs(kStatus, pkParams->m_secondValues, PairValue::SECOND, HIGH_PAIRS);
    kStatus.m_paramExtraA = pkParams->m_extraA;
    kStatus.m_paramExtraB = pkParams->m_extraB;
    SetPairs(kStatus, pkParams->m_firstValues, PairValue::FIRST, HIGH_PAIRS);
    kUnits.RefreshUnit(pkParams->m_unitId);
}

// Changes a slot and, with it, the parameters that came in the same message. Status and appearance
// must both exist before anything is written, so that equipment and parameters do not drift apart.
void UnitInfoUpdateTask::ParamCases::EquipmentWithParams(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits,
                                                         RvTaskMessage& kMessage)
{
    const RvTaskMessage257* pkEquip = dynamic_cast<const RvTaskMessage257*>(&kMessage);
    if (!pkEquip)
        return;
    kTask.SetStep(4100);
    RvUnitData* pkData = kUnits.GetUnitData(pkEquip->m_unitId);
    if (!pkData || !pkData->m_status || !pkData->m_appearance)
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    // The byte is the slot, the 32-bit value the item and the 64-bit value the object id. A -1 in
    // either of the last two empties the slot.
    ChangeEquipment(*pkData->m_appearance, pkEquip->m_byte, pkEquip->m_value, &pkEquip->m_value64,
                    EquipmentDisplay::KEEP);
    // The same split as in ParamsRecalculated: pairs 0 to 5 take second values only, the higher
    // pairs take both halves.
    SetPairs(kStatus, pkEquip->m_secondValues, PairValue::SECOND, LOW_PAIRS);
    SetMaxima(kStatus, ParamValue(pkEquip->m_firstValues, 6), ParamValue(pkEquip->m_firstValues, 7));
    SetPairs(kStatus, pkEquip->m_secondValues, PairValue::SECOND, HIGH_PAIRS);
    SetPairs(kStatus, pkEquip->m_firstValues, PairValue::FIRST, HIGH_PAIRS);
    kUnits.RefreshUnit(pkEquip->m_unitId);
    // Two refreshes are needed because both the status and the looks have changed.
    kUnits.RefreshAppearance(pkEquip->m_unitId);
}

// Carries no object id and no parameter pairs: it changes the slot together with its display
// record and sets the two maxima.
void UnitInfoUpdateTask::ParamCases::EquipmentShown(UnitInfoUpdateTask&, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const RvTaskMessage291* pkEquip = dynamic_cast<const RvTaskMessage291*>(&kMessage);
    if (!pkEquip)
        return;
    // The two int16 fields are the maximum HP and MP; the display record's values stay 0.
    const int32_t iUnitId = pkEquip->Get<0>();
    const int32_t iSlot = pkEquip->Get<1>();
    // The cast turns a field of -1 into the value with all bits set, which is what ChangeEquipment
    // compares with to empty the slot.
    const uint32_t uiItemId = static_cast<uint32_t>(pkEquip->Get<2>());
    const int16_t sMaxHp = pkEquip->Get<3>();
    const int16_t sMaxMp = pkEquip->Get<4>();
    RvUnitData* pkData = kUnits.GetUnitData(iUnitId);
    if (!pkData || !pkData->m_status || !pkData->m_appearance)
        return;
    ChangeEquipment(*pkData->m_appearance, iSlot, uiItemId, nullptr, EquipmentDisplay::SET);
    SetMaxima(*pkData->m_status, sMaxHp, sMaxMp);
    kUnits.RefreshUnit(iUnitId);
    kUnits.RefreshAppearance(iUnitId);
}

void UnitInfoUpdateTask::ParamCases::Experience(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    // Unit id, experience, a value not read, the amount gained.
    if (const RvTaskMessage252* pkExp = dynamic_cast<const RvTaskMessage252*>(&kMessage)) {
        const int32_t iUnitId = pkExp->Get<0>();
        const int32_t iExperience = pkExp->Get<1>();
        const int32_t iGained = pkExp->Get<3>();
        kTask.GainExperience(iUnitId, iExperience, iGained);
    }
}

void UnitInfoUpdateTask::ParamCases::LevelUp(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage253* pkLevel = dynamic_cast<const RvTaskMessage253*>(&kMessage))
        kTask.PlayerLevelUp(*pkLevel);
}

void UnitInfoUpdateTask::ParamCases::Speed(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const RvTaskMessage258* pkSpeed = dynamic_cast<const RvTaskMessage258*>(&kMessage);
    if (!pkSpeed)
        return;
    kTask.SetStep(3700);
    const int32_t iUnitId = pkSpeed->GetUnitId();
    const RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    // The player and the partner both count as own. A speed message for another unit ends here
    // without effect.
    const bool bOwn = iUnitId == kUnits.GetOwnPlayerId() || iUnitId == kUnits.GetPartnerUnitIdOfOwn();
    // Only the own characters, and neither resting nor in a skill.
    if (bOwn && pkStatus && !pkStatus->m_resting && pkStatus->m_actionState == 0)
        kUnits.SetUnitSpeed(iUnitId, pkSpeed->GetFloat(0), 2);
}

void UnitInfoUpdateTask::ParamCases::Alignment(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    // Unit and alignment travel in the plain message parameters, so no cast to a special message
    // class is needed. The second one is cut to 16 bits.
    const int32_t iUnitId = kMessage.GetParam1();
    const int16_t sAlignment = static_cast<int16_t>(kMessage.GetParam2());
    kTask.SetAlignment(kUnits, iUnitId, sAlignment);
}

void UnitInfoUpdateTask::ParamCases::BoxContents(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const RvTaskMessage266* pkBox = dynamic_cast<const RvTaskMessage266*>(&kMessage);
    if (!pkBox)
        return;
    kTask.SetStep(3000);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(pkBox->m_chestId);
    // Only the box the own player opened.
    if (pkBox->m_openerId != OwnUnitId() || !pkStatus)
        return;
    // The value arrives as a float and goes through ItemsValueOf, so an infinite or oversized
    // amount is limited before it is stored as an integer.
    pkStatus->m_itemsValue = ItemsValueOf(pkBox->m_value);
    // The contents are replaced, not merged, so a later message for the same box must list what is
    // still in it.
    pkStatus->m_items = pkBox->m_contents;
    kUnits.RefreshUnit(pkBox->m_chestId);
    kTask.SetStep(3099);
}

namespace {

// The flags are replaced as a whole, not added to those already set, and the low eight bits are
// kept: 0x101 is stored as 1. An unknown unit is ignored.
void SetMarkFlags(RvUnitInfo& kUnits, int32_t iUnitId, int32_t iFlags)
{
    if (RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId)) {
        pkStatus->m_markFlags = static_cast<uint8_t>(iFlags);
        kUnits.RefreshUnit(iUnitId);
    }
}

} // namespace

void UnitInfoUpdateTask::ParamCases::OwnMarks(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    // The step is set before the parameter test, so it changes even for a message that is then
    // ignored.
    kTask.SetStep(5300);
    // Parameter 1 must be 0; parameter 2 holds the flags.
    if (kMessage.GetParam1() == 0)
        SetMarkFlags(kUnits, kUnits.GetOwnPlayerId(), kMessage.GetParam2());
}

void UnitInfoUpdateTask::ParamCases::UnitMarks(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    kTask.SetStep(5400);
    // Parameter 1 the unit, parameter 2 its flags.
    SetMarkFlags(kUnits, kMessage.GetParam1(), kMessage.GetParam2());
}

void UnitInfoUpdateTask::ParamCases::MpCost(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const RvTaskMessage311* pkCost = dynamic_cast<const RvTaskMessage311*>(&kMessage);
    if (!pkCost)
        return;
    kTask.SetStep(2700);
    const int32_t iUnitId = pkCost->Get<0>();
    const int32_t iAmount = static_cast<int32_t>(pkCost->Get<1>());
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    // A unit with no MP left is not charged. The amount is subtracted from the value stored here,
    // unlike the maxima and experience, which arrive as new totals.
    if (pkStatus && pkStatus->m_mp > 0)
        pkStatus->m_mp = static_cast<int16_t>(pkStatus->m_mp - iAmount);
}

void UnitInfoUpdateTask::ParamCases::RestStarted(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage312* pkRest = dynamic_cast<const RvTaskMessage312*>(&kMessage)) {
        // Starting and ending a rest share this step number and SetUnitRest, and differ in the
        // flag passed to it.
        kTask.SetStep(3500);
        const int32_t iUnitId = pkRest->Get<0>();
        kUnits.SetUnitRest(iUnitId, true, pkRest->Get<1>());
    }
}

void UnitInfoUpdateTask::ParamCases::RestEnded(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage313* pkUp = dynamic_cast<const RvTaskMessage313*>(&kMessage)) {
        kTask.SetStep(3500);
        const int32_t iUnitId = pkUp->Get<0>();
        kUnits.SetUnitRest(iUnitId, false, pkUp->Get<1>());
    }
}

void UnitInfoUpdateTask::ParamCases::StandingTarget(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits,
                                                    RvTaskMessage& kMessage)
{
    // This case stores the id and does no turning itself. The step is set even when the unit turns
    // out to be unknown.
    kTask.SetStep(3600);
    // Parameter 1 the unit, parameter 2 the unit it turns towards.
    if (RvUnitStatus* pkStatus = kUnits.GetUnitStatus(kMessage.GetParam1()))
        pkStatus->m_targetId = kMessage.GetParam2();
}

void UnitInfoUpdateTask::ParamCases::HpMpChange(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage315* pkChange = dynamic_cast<const RvTaskMessage315*>(&kMessage)) {
        const int32_t iUnitId = pkChange->Get<0>();
        const int32_t iHpChange = pkChange->Get<1>();
        const int32_t iMpChange = pkChange->Get<2>();
        kTask.ChangeHpMp(iUnitId, iHpChange, iMpChange);
    }
}

void UnitInfoUpdateTask::ParamCases::ExpertRank(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage426* pkRank = dynamic_cast<const RvTaskMessage426*>(&kMessage)) {
        const int32_t iUnitId = pkRank->Get<0>();
        const uint8_t ucClass = static_cast<uint8_t>(pkRank->Get<1>());
        const uint8_t ucRank = static_cast<uint8_t>(pkRank->Get<2>());
        kTask.ExpertRankUp(iUnitId, ucClass, ucRank);
    }
}

// The message holds the complete set of effects, which replaces what the unit had. EffectsAdded
// and EffectsRemoved handle the changes in between.
void UnitInfoUpdateTask::ParamCases::EffectsReset(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    if (const RvTaskMessage281* pkReset = dynamic_cast<const RvTaskMessage281*>(&kMessage))
        kTask.ResetStatusEffects(pkReset->m_valueA, EntriesOf(pkReset->m_effects));
}

void UnitInfoUpdateTask::ParamCases::EffectsAdded(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    const RvTaskMessage316* pkAdded = dynamic_cast<const RvTaskMessage316*>(&kMessage);
    if (!pkAdded)
        return;
    // Converted once because both the adding and the ride check go through the same list.
    const std::vector<EffectEntry> kEntries = EntriesOf(pkAdded->GetEffects());
    // The order matters: ShowStatusEffects reads the stored effects, and the ride message is acted
    // on only if RideUnit finds effect 801 on the rider. The effects must therefore be stored
    // first.
    kTask.AddStatusEffects(pkAdded->GetUnitId(), kEntries);
    kTask.ShowStatusEffects(pkAdded->GetUnitId());
    kTask.CheckRideAdded(pkAdded->GetUnitId(), kEntries, RIDE_EFFECT_FLAG);
}

void UnitInfoUpdateTask::ParamCases::EffectsRemoved(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    const RvTaskMessage317* pkRemoved = dynamic_cast<const RvTaskMessage317*>(&kMessage);
    if (!pkRemoved)
        return;
    const std::vector<int32_t> kIds(pkRemoved->GetEffectIds().begin(), pkRemoved->GetEffectIds().end());
    // Removed first, for the same reason as when adding: the visuals are rebuilt from what is
    // left, and RideUnit accepts a dismount only once the rider no longer holds 801.
    kTask.RemoveStatusEffects(pkRemoved->GetUnitId(), kIds);
    kTask.ShowStatusEffects(pkRemoved->GetUnitId());
    kTask.CheckRideRemoved(pkRemoved->GetUnitId(), kIds, RIDE_EFFECT_FLAG);
}

// One skill can change several targets, and each is handled on its own with the steps the single
// messages use. A message without a result does nothing.
void UnitInfoUpdateTask::ParamCases::SkillResultEffects(UnitInfoUpdateTask& kTask, RvUnitInfo&, RvTaskMessage& kMessage)
{
    const RvTaskMessage308* pkResult = dynamic_cast<const RvTaskMessage308*>(&kMessage);
    if (!pkResult || !pkResult->GetResult())
        return;
    for (const RvSkillTargetResult& kTarget : pkResult->GetResult()->m_targets) {
        std::vector<EffectEntry> kAdded;
        for (const auto& kEntry : kTarget.m_effectsAdded)
            kAdded.push_back(
                {static_cast<int32_t>(kEntry.second.m_effectId), kEntry.second.m_level, kEntry.second.m_duration});
        const std::vector<int32_t> kRemoved(kTarget.m_effectsRemoved.begin(), kTarget.m_effectsRemoved.end());
        // Additions go before removals, so an effect named in both lists of a target is not held
        // afterwards.
        if (!kAdded.empty()) {
            kTask.AddStatusEffects(kTarget.m_targetId, kAdded);
            kTask.CheckRideAdded(kTarget.m_targetId, kAdded, RIDE_EFFECT_FLAG);
        }
        if (!kRemoved.empty()) {
            kTask.RemoveStatusEffects(kTarget.m_targetId, kRemoved);
            kTask.CheckRideRemoved(kTarget.m_targetId, kRemoved, RIDE_EFFECT_FLAG);
        }
        // The visuals are rebuilt once after both changes rather than after each. A target whose
        // effects did not change keeps its visuals running.
        if (!kAdded.empty() || !kRemoved.empty())
            kTask.ShowStatusEffects(kTarget.m_targetId);
    }
}

void UnitInfoUpdateTask::ParamCases::ClanTitle(UnitInfoUpdateTask& kTask, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const RvTaskMessage507* pkClan = dynamic_cast<const RvTaskMessage507*>(&kMessage);
    if (!pkClan)
        return;
    kTask.SetStep(5200);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(pkClan->m_unitId);
    // The own player's label is its own business.
    if (!pkStatus || pkClan->m_unitId == kUnits.GetOwnPlayerId())
        return;
    // An empty title means that the unit has no clan any more, so the label and the emblem are
    // cleared together. A title that is set leaves the emblem fields alone.
    if (pkClan->m_title[0]) {
        pkStatus->m_clanName = pkClan->m_title;
        // "Abc" becomes "[Abc]". snprintf cuts a label that is too long for the buffer and still
        // ends it with a zero, while m_clanName keeps the title without brackets.
        std::snprintf(pkStatus->m_titleText, RvUnitStatus::TITLE_SIZE, "[%s]", pkClan->m_title);
    } else {
        pkStatus->m_clanName.clear();
        pkStatus->m_titleText[0] = 0;
        pkStatus->m_emblemLevel = 0;
        for (int i = 0; i < 4; ++i)
            pkStatus->m_emblemPart1[i] = pkStatus->m_emblemPart2[i] = 0;
    }
    kUnits.RefreshUnit(pkClan->m_unitId);
    kTask.SetStep(5299);
}

// Carries the emblem level alone and leaves the clan name and label as they are. The level is cut
// to a signed 8-bit value.
void UnitInfoUpdateTask::ParamCases::EmblemLevel(UnitInfoUpdateTask&, RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    // Parameter 1 the unit (never the own player), parameter 2 its emblem level.
    const int32_t iUnitId = kMessage.GetParam1();
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    if (pkStatus && iUnitId != kUnits.GetOwnPlayerId()) {
        pkStatus->m_emblemLevel = static_cast<int8_t>(kMessage.GetParam2());
        kUnits.RefreshUnit(iUnitId);
    }
}

// Copies id, level and duration and drops the rest of the entry. AddStatusEffects works out the
// end time and looks up the data records itself, so those of the message are not used.
std::vector<UnitInfoUpdateTask::EffectEntry>
UnitInfoUpdateTask::EntriesOf(const std::vector<RvStatusEffectEntry>& kEffects)
{
    std::vector<EffectEntry> kEntries;
    for (const RvStatusEffectEntry& kEffect : kEffects)
        kEntries.push_back({static_cast<int32_t>(kEffect.m_effectId), kEffect.m_level, kEffect.m_duration});
    return kEntries;
}

// Stores the alignment for whichever unit is named. For the own player it also works out the
// summon cost of the devils again, since the formula takes the player's alignment as an input.
void UnitInfoUpdateTask::SetAlignment(RvUnitInfo& kUnits, int32_t iUnitId, int16_t sAlignment)
{
    SetStep(3800);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    if (!pkStatus)
        return;
    pkStatus->m_alignment = sAlignment;
    if (iUnitId != OwnUnitId())
        return;
    RvPlayerData* pkOwn = kUnits.GetPlayerData(iUnitId);
    if (!pkOwn)
        return;
    // Both collections are gone through, so a devil in m_devilBank has a current cost as well.
    // Entries lacking a unit, a status or partner data are skipped.
    for (auto* pkDevils : {&pkOwn->m_devils, &pkOwn->m_devilBank}) {
        for (auto& kDevil : *pkDevils) {
            RvUnitData* pkDevil = kDevil.second;
            if (!pkDevil || !pkDevil->m_status || !pkDevil->m_partnerInfo)
                continue;
            const RvUnitStatus& kDevilStatus = *pkDevil->m_status;
            // The level and devil byte come from the devil, followed by the player's alignment and
            // then the devil's own. The result is cut to a whole number.
            pkDevil->m_partnerInfo->m_summonCost = static_cast<int32_t>(RvCoomon::CalcFormulaPow006(
                kDevilStatus.m_level, kDevilStatus.m_devilByteB, sAlignment, kDevilStatus.m_alignment));
        }
    }
    // Reached once the own player's devils have been gone through. For another unit the method
    // returns earlier and the step stays at 3800.
    SetStep(3899);
}

// The message carries the new experience total and the amount gained. The total is stored, while
// the amount serves the chat line for the own player or the partner.
void UnitInfoUpdateTask::GainExperience(int32_t iUnitId, int32_t iExperience, int32_t iGained)
{
    SetStep(4900);
    RvUnitInfo* pkUnits = ParamUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    pkStatus->m_exp = iExperience;
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    // The experience is already stored at this point, so a missing info task or message text costs
    // the chat line and not the value.
    if (!pkInfo || !pkInfo->GetSystemMessageText(901))
        return;
    // The unit task and the player task must both name this unit as the own player. If they
    // disagree, the unit can still match as the partner below.
    if (iUnitId == pkUnits->GetOwnPlayerId() && iUnitId == OwnUnitId()) {
        const std::string kText = RvCoomon::FormatDataText(GetMessage(24003), {iGained}, RvCoomon::LONG_LINE_BYTES);
        RvCoomon::PostChatText(kText.c_str(), 8);
    } else if (iUnitId == pkUnits->GetPartnerUnitIdOfOwn()) {
        // The tags take the name and the amount (their "%" doubled); the formatter then takes
        // no argument, so a "%" in the name comes out as it is.
        std::string kText = GetMessage(24004);
        // The longest value, -2147483648, has 11 characters and fits with its closing zero.
        char acGained[16];
        std::snprintf(acGained, sizeof(acGained), "%d", iGained);
        RvCoomon::ExpandMessageTags(kText, pkStatus->m_name, acGained, nullptr, nullptr, nullptr, true);
        const std::string kLine = RvCoomon::FormatDataText(kText.c_str(), {}, RvCoomon::LONG_LINE_BYTES);
        RvCoomon::PostChatText(kLine.c_str(), 9);
    }
    SetStep(4999);
}

// Takes level, experience and maxima from the message as they are, and adds the points to the free
// points. The player then gets several lines, a party member one, and other units just the sound
// and the effect.
void UnitInfoUpdateTask::PlayerLevelUp(const RvTaskMessage253& kLevel)
{
    SetStep(5000);
    RvUnitInfo* pkUnits = ParamUnits();
    const int32_t iUnitId = kLevel.Get<0>();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    const int8_t cBonus = kLevel.Get<1>();
    const int32_t iPoints = kLevel.Get<6>();
    pkStatus->m_level = kLevel.Get<2>();
    pkStatus->m_exp = kLevel.Get<3>();
    // The threshold of the following level: on reaching level 10, the value for level 11 is asked
    // for. The new level must therefore be stored before this line.
    pkStatus->m_nextExp = GetExpForLevel(pkStatus->m_level + 1);
    pkStatus->m_maxHp = kLevel.Get<4>();
    pkStatus->m_maxMp = kLevel.Get<5>();
    // A living unit is filled up to the new maxima, which must already be set here. A unit at 0 HP
    // keeps its HP and MP, so levelling up does not revive it.
    if (pkStatus->m_hp > 0) {
        pkStatus->m_hp = pkStatus->m_maxHp;
        pkStatus->m_mp = pkStatus->m_maxMp;
    }
    // All the points are added, bonus included. The split into two parts further down concerns the
    // messages alone.
    if (RvPlayerData* pkData = pkUnits->GetPlayerData(iUnitId))
        pkData->m_freePoints += iPoints;
    pkUnits->PlayUnitSound(iUnitId, 2001, 0, true, true);
    if (iUnitId == OwnUnitId()) {
        RvCoomon::OutputSystemMessage(902, nullptr, nullptr, pkStatus->m_level);
        // The points are reported in two parts that add up to the total. With 5 points and a bonus
        // of 1, message 906 says 3 and message 925 says 2. With a bonus of 0 the second line is
        // left out.
        RvCoomon::OutputSystemMessage(906, nullptr, nullptr, iPoints - 2 * cBonus);
        if (cBonus > 0)
            RvCoomon::OutputSystemMessage(925, nullptr, nullptr, 2 * cBonus);
        RvCoomon::OutputSystemMessage(926, nullptr, nullptr, 0);
        // Done for the own player's level alone, and after the new level is stored, so that the
        // refresh of the field devils sees it.
        pkUnits->RefreshUnitsOfKind(RV_UNIT_FIELD_DEVIL);
    } else if (InOwnParty(iUnitId)) {
        RvCoomon::OutputSystemMessage(904, pkStatus->m_name, nullptr, pkStatus->m_level);
    }
    AttachGroundEffect(*pkUnits, iUnitId, LEVEL_EFFECT_GROUP, "O006_07_P00_01H");
    SetStep(5099);
}

// Both amounts are signed changes to the stored values, not new totals. A loss of HP is also shown
// on the unit, while healing and MP changes are stored without a visual from here.
void UnitInfoUpdateTask::ChangeHpMp(int32_t iUnitId, int32_t iHpChange, int32_t iMpChange)
{
    SetStep(3900);
    RvUnitInfo* pkUnits = ParamUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    pkStatus->m_hp = static_cast<int16_t>(pkStatus->m_hp + static_cast<int16_t>(iHpChange));
    pkStatus->m_mp = static_cast<int16_t>(pkStatus->m_mp + iMpChange);
    if (iHpChange < 0) {
        pkUnits->ShowDamageState(iUnitId, false);
        // During an event the number over the head is left out, but the damage state above is
        // still shown.
        if (!IsEventPlaying()) {
            KvPopupNumberManager* pkNumbers = KvPopupNumberManager::GetInstance();
            if (pkNumbers) {
                // The sign is tested again after narrowing because cutting to 16 bits can change
                // it: -40000 becomes 25536. For a plain -37 the number shown is 37.
                const int16_t sChange = static_cast<int16_t>(iHpChange);
                const int iNumber = pkNumbers->CreateNumber(sChange < 0 ? -sChange : sChange, 0.01f, 0, 0);
                // The number is tied to the unit's head node and not to a fixed point in the
                // world.
                pkNumbers->AttachToNode(iNumber, pkUnits->GetUnitCharacterId(iUnitId), "h_e_head");
            }
        }
    }
    SetStep(3999);
}

// Announces a rank in an expert class with a message, an effect and a sound. It stores no rank
// itself. The message goes out for the own player and party members, the effect and sound for
// other units too.
void UnitInfoUpdateTask::ExpertRankUp(int32_t iUnitId, uint8_t ucClass, uint8_t ucRank)
{
    SetStep(2900);
    RvUnitInfo* pkUnits = ParamUnits();
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkPlayer || !pkPlayer->GetPlayerData() || !pkStatus)
        return;
    std::string kName;
    GetExpertName(kName, ucClass);
    // The tens and the last digit of the rank are reported separately. For the own player, rank 23
    // gives message 915 with 3, while rank 20 has last digit 0 and gives message 916 with 2.
    const int iSubRank = ucRank % 10;
    if (iUnitId == pkPlayer->GetPlayerUnitId()) {
        if (iSubRank != 0)
            RvCoomon::OutputSystemMessage(915, kName.c_str(), "", iSubRank);
        else
            RvCoomon::OutputSystemMessage(916, kName.c_str(), "", ucRank / 10);
    } else if (InOwnParty(iUnitId)) {
        if (iSubRank != 0)
            RvCoomon::OutputSystemMessage(917, pkStatus->m_name, kName.c_str(), iSubRank);
        else
            RvCoomon::OutputSystemMessage(918, pkStatus->m_name, kName.c_str(), ucRank / 10);
    }
    // A rank whose last digit is 0 has an effect of its own, matching the separate message.
    AttachGroundEffect(*pkUnits, iUnitId, EXPERT_EFFECT_GROUP, iSubRank != 0 ? "O021_07_P09_01H" : "O022_07_P09_01H");
    pkUnits->PlayUnitSound(iUnitId, 2004, 0, true, true);
    SetStep(2999);
}

// Empties the unit's effects and builds them up again from the list. An empty list therefore
// removes them all, and the visuals go with them.
void UnitInfoUpdateTask::ResetStatusEffects(int32_t iUnitId, const std::vector<EffectEntry>& kEntries)
{
    SetStep(4700);
    RvUnitInfo* pkUnits = ParamUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    // The counters must return to zero together with the map. AddStatusEffects counts an effect
    // when it is not in the map yet, so old counts would otherwise have the new ones added on top.
    pkStatus->m_effectCountVisual = pkStatus->m_effectCountBit1 = pkStatus->m_effectCountBit2 = 0;
    pkStatus->m_effectCountBit4 = pkStatus->m_effectCountBit8 = pkStatus->m_effectCountBit16 = 0;
    pkStatus->m_statusEffects.clear();
    AddStatusEffects(iUnitId, kEntries);
    ShowStatusEffects(iUnitId);
    // The flag 0 makes RideUnit skip the effect and sound, since this sets a state rather than
    // showing a player mounting just now.
    CheckRideAdded(iUnitId, kEntries, 0);
    SetStep(4799);
}

// Stores the entries and keeps the counters in step. It draws nothing and starts no ride: callers
// follow it with ShowStatusEffects and CheckRideAdded. Without the info task or the game system
// nothing is added.
void UnitInfoUpdateTask::AddStatusEffects(int32_t iUnitId, const std::vector<EffectEntry>& kEntries)
{
    SetStep(4400);
    RvUnitInfo* pkUnits = ParamUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    if (!pkStatus || !pkInfo || !pkClock)
        return;
    const float fNow = pkClock->GetServerTime();
    for (const EffectEntry& kEntry : kEntries) {
        const RvStatusDataRecord* pkRecord = pkInfo->GetStatusData(kEntry.m_id);
        const RvCStatusDataRecord* pkClient = pkInfo->GetCStatusData(kEntry.m_id);
        // An id without a data record is still stored, with time kind 0 here and flags 0 when it
        // is counted.
        const uint8_t ucTimeKind = pkRecord ? RvRecordValue<uint8_t>(*pkRecord, RvStatusField::TIME_KIND) : 0;
        RvStatusEffectEntry kEffect;
        kEffect.m_effectId = static_cast<uint32_t>(kEntry.m_id);
        kEffect.m_level = kEntry.m_level;
        kEffect.m_duration = kEntry.m_duration;
        // The end time gets both the server time and the system's calendar time, along with the
        // effect's time kind. The server time is read once before the loop, so the entries of one
        // message share it.
        kEffect.m_endTime = RvUnitStatus::StatusEffectEndTime(kEntry.m_duration, ucTimeKind, fNow,
                                                              static_cast<int64_t>(std::time(nullptr)));
        // Both records stay with the entry so that RemoveStatusEffects can count the effect down
        // with the same flags it was counted up with.
        kEffect.m_statusData = pkRecord;
        kEffect.m_statusPresentation = pkClient;
        // Counted only when the effect is new, so this test must come before the entry is stored.
        // Adding effect 801 twice replaces its level and end time but leaves the counters at one
        // for it.
        if (!pkStatus->m_statusEffects.count(kEffect.m_effectId))
            pkStatus->CountStatusEffect(pkRecord ? RvRecordValue<uint8_t>(*pkRecord, RvStatusField::FLAGS) : 0,
                                        pkClient && pkClient->Get<uint8_t>(RvCStatusField::POSE) != 0, 1);
        pkStatus->m_statusEffects[kEffect.m_effectId] = kEffect;
    }
    SetStep(4499);
}

// The reverse of AddStatusEffects: each effect found is counted down once and erased. The visuals
// stay as they are until the caller runs ShowStatusEffects.
void UnitInfoUpdateTask::RemoveStatusEffects(int32_t iUnitId, const std::vector<int32_t>& kIds)
{
    SetStep(4500);
    RvUnitInfo* pkUnits = ParamUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    for (int32_t iId : kIds) {
        auto kFound = pkStatus->m_statusEffects.find(static_cast<uint32_t>(iId));
        // An id the unit does not hold is skipped, so the counters do not fall below what was
        // counted up. The same holds for an id listed twice, because its entry is gone the second
        // time.
        if (kFound == pkStatus->m_statusEffects.end())
            continue;
        const RvStatusEffectEntry& kEffect = kFound->second;
        pkStatus->CountStatusEffect(
            kEffect.m_statusData ? RvRecordValue<uint8_t>(*kEffect.m_statusData, RvStatusField::FLAGS) : 0,
            kEffect.m_statusPresentation && kEffect.m_statusPresentation->Get<uint8_t>(RvCStatusField::POSE) != 0, -1);
        // Erased last, because kEffect refers into this entry and is invalid afterwards.
        pkStatus->m_statusEffects.erase(kFound);
    }
    SetStep(4599);
}

// Rebuilds the visuals from the stored effects rather than changing single ones, so it can be
// called after any change to the map. It clears the group, settles the fade and then attaches what
// applies.
void UnitInfoUpdateTask::ShowStatusEffects(int32_t iUnitId)
{
    SetStep(4600);
    RvUnitInfo* pkUnits = ParamUnits();
    const RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(iUnitId) : nullptr;
    const RvUnitStatus* pkStatus = pkData ? static_cast<const RvUnitStatus*>(pkData->m_status) : nullptr;
    if (!pkStatus || !pkData->m_modelData)
        return;
    int32_t iTarget = iUnitId;
    // A player who rides shows the effects on the partner: with partner 55 the target is 55. For
    // another kind of unit holding 801 the target is -1, so the mount adds none of its own to
    // those of its rider.
    if (HasEffect(pkStatus, RIDE_EFFECT))
        iTarget = pkStatus->m_kind == 0 ? pkStatus->m_partnerUnitId : -1;
    // Cleared before the test for the hidden effect, so a unit that has just become hidden loses
    // its visuals as well.
    pkUnits->ClearUnitEffects(iUnitId, STATUS_EFFECT_GROUP, 0.0f);
    // The partner is cleared too, since a rider's effects are attached there. The test avoids an
    // id that is not valid and a second clearing of the same unit.
    if (iTarget > 0 && iTarget != iUnitId)
        pkUnits->ClearUnitEffects(iTarget, STATUS_EFFECT_GROUP, 0.0f);
    if (HasEffect(pkStatus, HIDDEN_EFFECT)) {
        // The own player and partner stay faintly visible at 0.2, so the user can still follow
        // them. Other units go to 0 at once.
        const bool bOwn = iUnitId == pkUnits->GetOwnPlayerId() || iUnitId == pkUnits->GetPartnerUnitIdOfOwn();
        if (bOwn)
            pkUnits->SetUnitFade(iUnitId, 0.2f, 2.0f);
        else
            pkUnits->SetUnitFade(iUnitId, 0.0f, 0.0f);
        SetStep(4699);
        return;
    }
    // Brings a unit back after the hidden effect has ended. At full alpha no new fade is started.
    if (pkUnits->GetUnitAlpha(iUnitId) < 1.0f)
        pkUnits->SetUnitFade(iUnitId, 1.0f, 2.0f);
    // Placed after the clearing and the fade, so that a mount still gets those two and merely has
    // no visuals attached.
    if (iTarget == -1)
        return;
    const float fScale = RvMotionInfo::GetModelScale(pkData->m_modelData);
    // Names already attached in this pass. Two status effects that share a visual, or one naming
    // it for both spots, show it once.
    std::set<std::string> kPlayed;
    for (const auto& kEffect : pkStatus->m_statusEffects) {
        const RvCStatusDataRecord* pkClient = kEffect.second.m_statusPresentation;
        if (!pkClient)
            continue;
        const std::pair<size_t, const char*> akSpots[2] = {{RvCStatusRecord::CENTER_EFFECT, "h_e_center"},
                                                           {RvCStatusRecord::HEAD_EFFECT, "h_e_head"}};
        for (const auto& kSpot : akSpots) {
            // Cut to the length that fits the name field with a closing zero.
            const std::string kName(pkClient->TextAt(kSpot.first).substr(0, RvCStatusRecord::EFFECT_NAME_SIZE - 1));
            // An empty name means there is no visual for that spot. It is tested first so that it
            // does not enter the set, and a failed insert means the name is attached already.
            if (kName.empty() || !kPlayed.insert(kName).second)
                continue;
            pkUnits->AttachUnitEffect(iTarget, STATUS_EFFECT_GROUP, ParamEffectPath(kName).c_str(), kSpot.second,
                                      fScale, 0.0f, 0);
        }
    }
    SetStep(4699);
}

// The ride goes through the task's own messages and not by a direct call, so it arrives at the
// Ride case and is checked against the effects held at that time.
void UnitInfoUpdateTask::PostRide(int32_t iRiderId, int32_t iMountId, uint8_t ucMount, uint8_t ucEffect)
{
    PostToSelf(new RvTaskMessage137(iRiderId, iMountId, ucMount, ucEffect), 0.0f);
}

// Only a unit of kind 0, the rider, reports a new ride. The mount receives effect 801 too, and
// reacting to both would start the same ride twice.
void UnitInfoUpdateTask::CheckRideAdded(int32_t iUnitId, const std::vector<EffectEntry>& kEntries, uint8_t ucEffectFlag)
{
    RvUnitInfo* pkUnits = ParamUnits();
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus || pkStatus->m_kind != 0)
        return;
    for (const EffectEntry& kEntry : kEntries) {
        if (kEntry.m_id == static_cast<int32_t>(RIDE_EFFECT)) {
            PostRide(iUnitId, pkStatus->m_partnerUnitId, 1, ucEffectFlag);
            // One message is enough, even if the list names the effect more than once.
            return;
        }
    }
}

// Unlike mounting, dismounting is reported from either side, so it does not depend on which of the
// two loses the effect first. If the rider still holds 801 when the message is handled, RideUnit
// drops it.
void UnitInfoUpdateTask::CheckRideRemoved(int32_t iUnitId, const std::vector<int32_t>& kIds, uint8_t ucEffectFlag)
{
    RvUnitInfo* pkUnits = ParamUnits();
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    bool bRide = false;
    for (int32_t iId : kIds)
        bRide = bRide || iId == static_cast<int32_t>(RIDE_EFFECT);
    if (!bRide)
        return;
    if (pkStatus->m_kind == 0) {
        PostRide(iUnitId, pkStatus->m_partnerUnitId, 0, ucEffectFlag);
    } else if (pkStatus->m_kind == 1) {
        // The mount finds its rider through its owner id. Without that data nothing is posted.
        if (const RvUnitDevilInfo* pkDevil = pkUnits->GetUnitDevilBlock(iUnitId))
            PostRide(pkDevil->m_ownerId, iUnitId, 0, ucEffectFlag);
    }
}

// Finds a ride that was already going on, from either side of the pair. If the partner has no
// status yet, RideUnit does nothing, and the check for the partner posts the ride again. Flag 0
// keeps it without effect and sound.
void UnitInfoUpdateTask::CheckRideOnShow(int32_t iUnitId)
{
    RvUnitInfo* pkUnits = ParamUnits();
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!HasEffect(pkStatus, RIDE_EFFECT))
        return;
    if (pkStatus->m_kind == 0) {
        PostRide(iUnitId, pkStatus->m_partnerUnitId, 1, 0);
    } else if (pkStatus->m_kind == 1) {
        if (const RvUnitDevilInfo* pkDevil = pkUnits->GetUnitDevilBlock(iUnitId))
            PostRide(pkDevil->m_ownerId, iUnitId, 1, 0);
    }
}

// Joins or separates the pair, covers the change with a fade and tells the other tasks if the own
// player is the rider. A mount that cannot be done yet is kept for ProcessPendingRides.
void UnitInfoUpdateTask::RideUnit(int32_t iRiderId, int32_t iMountId, uint8_t ucMount, uint8_t ucEffect)
{
    RvUnitInfo* pkUnits = ParamUnits();
    const RvUnitStatus* pkRider = pkUnits ? pkUnits->GetUnitStatus(iRiderId) : nullptr;
    const RvUnitStatus* pkMount = pkUnits ? pkUnits->GetUnitStatus(iMountId) : nullptr;
    // The rider's effect must agree with the request. If 801 was removed while a mount message was
    // waiting, the test compares false with true and the outdated message is dropped.
    if (!pkRider || !pkMount || HasEffect(pkRider, RIDE_EFFECT) != (ucMount != 0))
        return;
    // If either of the two is hidden, neither is faded, because the fade back to full would reveal
    // the hidden one.
    const bool bShown = !HasEffect(pkRider, HIDDEN_EFFECT) && !HasEffect(pkMount, HIDDEN_EFFECT);
    // Both are made invisible before Ride changes their places, so the jump into or out of the
    // saddle is not seen.
    if (bShown) {
        pkUnits->SetUnitFade(iRiderId, 0.0f, 0.0f);
        pkUnits->SetUnitFade(iMountId, 0.0f, 0.0f);
    }
    if (!pkUnits->Ride(iRiderId, iMountId, ucMount != 0)) {
        if (ucMount) {
            // One entry for each rider, so a newer mount replaces the one it was waiting for.
            // ProcessPendingRides tries again.
            m_pendingRides[iRiderId] = iMountId;
        } else {
            // A dismount also cancels a mount that was still waiting, which would otherwise be
            // tried again later.
            m_pendingRides.erase(iRiderId);
            m_fadeBackTimes.erase(iRiderId);
        }
        return;
    }
    const float fNow = GetTaskTime();
    if (bShown) {
        for (int32_t iId : {iRiderId, iMountId}) {
            pkUnits->SetUnitFade(iId, 0.03f, 2.0f);
            // The first stage of fading in. At time 10 this stores 12, and ProcessPendingRides
            // then starts the second stage, to full alpha. Both methods take the time from
            // GetTaskTime, so the values can be compared.
            m_fadeBackTimes[iId] = fNow + 2.0f;
        }
    }
    if (ucEffect && !IsEventPlaying()) {
        const NiPoint3 kRider = pkUnits->GetUnitPosition(iRiderId);
        const NiPoint3 kMount = pkUnits->GetUnitPosition(iMountId);
        // The effect plays halfway between the two, raised by 15: heights of 100 and 120 give 110,
        // then 125.
        NiPoint3 kAt((kRider.x + kMount.x) * 0.5f, (kRider.y + kMount.y) * 0.5f, (kRider.z + kMount.z) * 0.5f);
        kAt.z += 15.0f;
        if (RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID))
            pkField->PlayEffect(RIDE_EFFECT_GROUP, ParamEffectPath("G002_07_P00_01H").c_str(), kAt, false, 2.0f, 0.0f,
                                3, 1);
        const int iSound = PlaySoundById(2022, 0, 1);
        // -1 means that no sound was started, so there is none to place. Otherwise it sits at the
        // rider and faces the rider's way, with z as the upward axis.
        if (iSound != -1) {
            const NiPoint3 kFace = pkUnits->GetUnitDirection(iRiderId);
            SetSoundPosition(iSound, kRider.x, kRider.y, kRider.z);
            SetSoundOrientation(iSound, kFace.x, kFace.y, kFace.z, 0.0f, 0.0f, 1.0f);
        }
    }
    // Comes last and is reached only after Ride succeeded, so other tasks do not hear of a ride
    // that is still waiting.
    if (iRiderId == OwnUnitId())
        NotifyOwnRide(ucMount);
}

// Passes the own player's ride on to two other tasks. RideUnit calls it for mounting and
// dismounting, ProcessPendingRides for a mount that succeeded late.
void UnitInfoUpdateTask::NotifyOwnRide(uint8_t ucMount)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkPlayer || !pkManager)
        return;
    if (!pkPlayer->IsPlayerControlled())
        RvCoomon::ExecuteBasicCommand(8);
    // The ids are read from the player task again instead of being passed in. The last argument is
    // 0, so this copy does not ask for an effect.
    pkManager->PostMessageToType(
        new RvTaskMessage137(pkPlayer->GetPlayerUnitId(), pkPlayer->GetPartnerUnitId(), ucMount, 0), 18, 0.0f,
        GetSerial());
    // Sent for mounting and dismounting alike, so a player movement still running is ended when
    // the ride changes.
    pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_PLAYER_MOVE_PROC, 0),
                                 RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
}

// Tries waiting rides again and finishes the fades RideUnit began. It has to be called repeatedly,
// since a ride or fade that is not ready yet is left for a later call.
void UnitInfoUpdateTask::ProcessPendingRides()
{
    RvUnitInfo* pkUnits = ParamUnits();
    // While a zone loads, units may not be known yet, and judging the entries then would drop
    // rides that are still valid.
    if (m_zoneLoading || !pkUnits)
        return;
    const float fNow = GetTaskTime();
    for (auto kRide = m_pendingRides.begin(); kRide != m_pendingRides.end();) {
        // Copied out of the entry because both ids are still used after it may have been erased.
        const int32_t iRider = kRide->first;
        const int32_t iMount = kRide->second;
        // Given up only when both are unknown. If one is known, the other may still appear.
        if (!pkUnits->IsKnownUnit(iRider) && !pkUnits->IsKnownUnit(iMount)) {
            kRide = m_pendingRides.erase(kRide);
            continue;
        }
        const RvUnitStatus* pkRider = pkUnits->GetUnitStatus(iRider);
        const RvUnitStatus* pkMount = pkUnits->GetUnitStatus(iMount);
        // A unit can be known before it has a status, so the entry waits.
        if (!pkRider || !pkMount) {
            ++kRide;
            continue;
        }
        if (HasEffect(pkRider, RIDE_EFFECT)) {
            // Both must hold the effect before Ride is tried. The effects of the two can arrive in
            // separate messages, one after the other.
            if (HasEffect(pkMount, RIDE_EFFECT) && pkUnits->Ride(iRider, iMount, true)) {
                if (!HasEffect(pkRider, HIDDEN_EFFECT) && !HasEffect(pkMount, HIDDEN_EFFECT)) {
                    for (int32_t iId : {iRider, iMount}) {
                        pkUnits->SetUnitFade(iId, 0.03f, 2.0f);
                        m_fadeBackTimes[iId] = fNow + 2.0f;
                    }
                }
                // Erased as soon as the ride succeeds, so that it is not carried out again. erase
                // returns the next entry, which is why the loop does not advance by itself.
                kRide = m_pendingRides.erase(kRide);
                if (iRider == OwnUnitId())
                    NotifyOwnRide(1);
                continue;
            }
            // The mount lacks the effect so far, or Ride failed again. The entry stays for the
            // next call.
            ++kRide;
        } else if (HasEffect(pkMount, RIDE_EFFECT)) {
            // The mount has the effect and the rider does not, so the rider's may still be on its
            // way.
            ++kRide;
        } else {
            // Neither holds the effect any more: the ride ended before it could be shown.
            kRide = m_pendingRides.erase(kRide);
        }
    }
    // The second fading stage, from nearly invisible to full. Entries added by the loop above lie
    // 2.0 ahead and are not due in this call.
    for (auto kFade = m_fadeBackTimes.begin(); kFade != m_fadeBackTimes.end();) {
        if (!pkUnits->IsKnownUnit(kFade->first)) {
            kFade = m_fadeBackTimes.erase(kFade);
        } else if (kFade->second <= fNow) {
            // Erased right after the fade is started, so that it starts once. A time equal to now
            // already counts as due.
            pkUnits->SetUnitFade(kFade->first, 1.0f, 0.5f);
            kFade = m_fadeBackTimes.erase(kFade);
        } else {
            ++kFade;
        }
    }
}
