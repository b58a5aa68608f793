// A devil's level-up and skills, a unit's looks, clan emblem and dungeon records, box owners,
// shop clerks and picking-point entries.

#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <string>

namespace {

// A missing index gives -1, so callers store -1 and do not keep the earlier value.
int16_t LooksParam(const RvParamValueMap& kMap, int32_t iIndex)
{
    auto kFound = kMap.find(iIndex);
    return kFound == kMap.end() ? static_cast<int16_t>(-1) : kFound->second;
}

int32_t LooksOwnId()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

} // namespace

// True is returned for every code listed, also when a unit is unknown or the message reports a
// failure; the early returns mean "handled, nothing to change".
bool UnitInfoUpdateTask::HandleLooks(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    switch (kMessage.GetCode()) {
    case RvTaskMessage254::CODE:
        // The cast is not const because DevilLevelUp fills in the skill table inside the message
        // itself.
        if (RvTaskMessage254* pkLevel = dynamic_cast<RvTaskMessage254*>(&kMessage))
            DevilLevelUp(kUnits, *pkLevel);
        return true;
    case RvTaskMessage267::CODE:
        if (const RvTaskMessage267* pkTaken = dynamic_cast<const RvTaskMessage267*>(&kMessage)) {
            SetStep(3100);
            RvUnitStatus* pkStatus = kUnits.GetUnitStatus(pkTaken->m_chestId);
            // A result other than 0 means nothing was taken, so the chest's items stay as they
            // are.
            if (!pkStatus || pkTaken->m_result != 0)
                return true;
            for (const auto& kTaken : pkTaken->m_taken)
                pkStatus->m_items.erase(kTaken.first);
            kUnits.RefreshUnit(pkTaken->m_chestId);
            SetStep(3199);
        }
        return true;
    case RvTaskMessage269::CODE:
        if (const RvTaskMessage269* pkOpen = dynamic_cast<const RvTaskMessage269*>(&kMessage)) {
            SetStep(3200);
            RvUnitNpcInfo* pkBox = kUnits.GetUnitBlock40(pkOpen->Get<1>());
            if (!pkBox)
                return true;
            // On success the flag shows whether the player is the one who opened the box: someone
            // else opening it sets it back to 0. A failure leaves the flag alone and puts out
            // message 101.
            if (pkOpen->Get<2>() == 0)
                pkBox->m_flagA = pkOpen->Get<0>() == LooksOwnId() ? 1 : 0;
            else
                RvCoomon::OutputSystemMessage(101, nullptr, nullptr, 0);
            SetStep(3299);
        }
        return true;
    case RvTaskMessage270::CODE:
        if (const RvTaskMessage270* pkOpen = dynamic_cast<const RvTaskMessage270*>(&kMessage)) {
            SetStep(3300);
            RvUnitNpcInfo* pkBox = kUnits.GetUnitBlock40(pkOpen->Get<1>());
            // This message can raise the flag but does not clear it, and a failure passes without
            // a message.
            if (pkBox && pkOpen->Get<2>() == 0 && pkOpen->Get<0>() == LooksOwnId())
                pkBox->m_flagA = 1;
            SetStep(3399);
        }
        return true;
    case RvTaskMessage285::CODE:
        if (const RvTaskMessage285* pkSkills = dynamic_cast<const RvTaskMessage285*>(&kMessage)) {
            SetStep(4800);
            RvUnitDevilInfo* pkDevil = kUnits.GetUnitDevilBlock(pkSkills->m_valueA);
            if (!pkDevil)
                return true;
            pkDevil->m_activeSkills.clear();
            for (size_t i = 0; i < pkSkills->m_values.size(); ++i) {
                // The place in the list is the slot, and -1 marks an empty one. The values 12, -1,
                // 30 put skill 12 in slot 0 and skill 30 in slot 2. A skill listed twice keeps its
                // later slot in the table.
                const int32_t iSkill = static_cast<int32_t>(pkSkills->m_values[i]);
                if (iSkill == -1)
                    continue;
                RvSkillEntry kEntry;
                kEntry.m_skillId = iSkill;
                kEntry.m_slotIndex = static_cast<int32_t>(i);
                pkDevil->m_activeSkills[iSkill] = kEntry;
                pkDevil->m_skillSlots[static_cast<int32_t>(i)] = iSkill;
            }
            // The entries made above carry just an id and a slot, so the table is resolved after
            // the loop, when it is complete.
            RvCoomon::ResolveSkillTable(pkDevil->m_activeSkills);
            pkDevil->m_detailsTime = GetTaskTime();
            SetStep(4899);
        }
        return true;
    case 288:
    case 333:
        if (const RvNineBytesMessage* pkLooks = dynamic_cast<const RvNineBytesMessage*>(&kMessage)) {
            // Code 333 answers the player's own change and 288 reports another unit. The same
            // field, m_valueA, is thus a result that must be 0 in the first case and a unit id in
            // the second; a 288 about the player is ignored.
            const bool bOwn = kMessage.GetCode() == 333;
            SetStep(bOwn ? 5500 : 5600);
            const int32_t iUnitId = bOwn ? kUnits.GetOwnPlayerId() : pkLooks->m_valueA;
            RvUnitAppearance* pkAppearance = kUnits.GetUnitAppearance(iUnitId);
            if (!pkAppearance || (bOwn && pkLooks->m_valueA != 0) || (!bOwn && iUnitId == kUnits.GetOwnPlayerId()))
                return true;
            const uint8_t* pucBytes = pkLooks->m_bytes;
            pkAppearance->m_bodyType = pucBytes[0];
            // The comparison must come before the new values are stored. If style and colour both
            // differ, message 250 is put out twice.
            if (bOwn) {
                if (pkAppearance->m_hairStyle != pucBytes[1])
                    RvCoomon::OutputSystemMessage(250, nullptr, nullptr, 0);
                if (pkAppearance->m_hairColor != pucBytes[2])
                    RvCoomon::OutputSystemMessage(250, nullptr, nullptr, 0);
            }
            pkAppearance->m_hairStyle = pucBytes[1];
            pkAppearance->m_hairColor = pucBytes[2];
            pkAppearance->m_eyeStyle = pucBytes[3];
            pkAppearance->m_eyeColor = pucBytes[4];
            pkAppearance->m_face = pucBytes[5];
            pkAppearance->m_lookBytes[0] = pucBytes[6];
            pkAppearance->m_lookBytes[1] = pucBytes[7];
            pkAppearance->m_lookFlag = pucBytes[8] != 0;
            // The refresh waits until the nine bytes are all stored, so the unit is not rebuilt
            // from a mix of old and new looks.
            kUnits.RefreshAppearance(iUnitId);
            SetStep(bOwn ? 5599 : 5699);
        }
        return true;
    case RvTaskMessage290::CODE:
        if (const RvTaskMessage290* pkDetails = dynamic_cast<const RvTaskMessage290*>(&kMessage)) {
            RvUnitAppearance* pkAppearance = kUnits.GetUnitAppearance(pkDetails->m_unitId);
            if (!pkAppearance)
                return true;
            pkAppearance->m_floatA = -1.0f;
            for (const RvSlotDetail& kDetail : pkDetails->m_details) {
                auto kShown = pkAppearance->m_equipmentDisplay.find(kDetail.m_slot);
                // Details are accepted just for a slot that is shown and still waiting for them.
                // Clearing m_waiting below means a second answer for the same slot changes nothing
                // until the slot waits again.
                if (kShown == pkAppearance->m_equipmentDisplay.end() || !kShown->second.m_waiting)
                    continue;
                kShown->second.m_detailA = kDetail.m_enchantIds[0];
                kShown->second.m_detailB = kDetail.m_enchantIds[1];
                for (int i = 0; i < 5; ++i)
                    kShown->second.m_bytes[i] = kDetail.m_values[i];
                kShown->second.m_waiting = 0;
                kShown->second.m_ready = 1;
            }
        }
        return true;
    case RvTaskMessage473::CODE:
        if (const RvTaskMessage473* pkClerk = dynamic_cast<const RvTaskMessage473*>(&kMessage)) {
            SetStep(1400);
            kUnits.UpdateBazaarClerk(pkClerk->m_valueA, pkClerk->m_valueB, pkClerk->m_valueC, pkClerk->m_result,
                                     pkClerk->m_text);
            SetStep(1499);
        }
        return true;
    case RvTaskMessage509::CODE:
        if (const RvTaskMessage509* pkEmblem = dynamic_cast<const RvTaskMessage509*>(&kMessage)) {
            RvUnitStatus* pkStatus = kUnits.GetUnitStatus(pkEmblem->m_unitId);
            // The player's own emblem is not taken from this message.
            if (!pkStatus || pkEmblem->m_unitId == kUnits.GetOwnPlayerId())
                return true;
            for (int i = 0; i < 4; ++i) {
                // The eight emblem values are split in two halves: with i at 1, value 1 goes to
                // the first part and value 5 to the second.
                pkStatus->m_emblemPart1[i] = pkEmblem->m_emblem[i];
                pkStatus->m_emblemPart2[i] = pkEmblem->m_emblem[4 + i];
            }
            kUnits.RefreshUnit(pkEmblem->m_unitId);
        }
        return true;
    case RvTaskMessage725::CODE:
        if (const RvTaskMessage725* pkRecords = dynamic_cast<const RvTaskMessage725*>(&kMessage)) {
            RvUnitAppearance* pkAppearance = kUnits.GetUnitAppearance(pkRecords->m_unitId);
            RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
            if (!pkAppearance || !pkInfo || pkRecords->m_result != 0)
                return true;
            // The old records are dropped after the checks, so a failed answer leaves them in
            // place.
            pkAppearance->m_timeAttack.clear();
            pkAppearance->m_timeAttackTime = GetTaskTime();
            size_t stNext = 0;
            // The records come without ids and are matched by order to the ids that have time
            // attack data. If data exists for 1, 3 and 4 and two records arrive, they go to 1 and
            // 3. Both sides must therefore know the same ids; records beyond the last id are
            // ignored. The limit of 100 fits the 8-bit key.
            for (int32_t iId = 1; iId <= 100 && stNext < pkRecords->m_records.size(); ++iId) {
                if (pkInfo->GetCTimeAttackData(iId))
                    pkAppearance->m_timeAttack[static_cast<uint8_t>(iId)] = pkRecords->m_records[stNext++];
            }
        }
        return true;
    case RvTaskMessage781::CODE:
        if (const RvTaskMessage781* pkContents = dynamic_cast<const RvTaskMessage781*>(&kMessage)) {
            RvUnitPickContents* pkPick = kUnits.GetUnitPickContents(pkContents->m_unitId);
            // A set m_emptyFlag ends the handling here and leaves the stored contents untouched.
            if (!pkPick || pkContents->m_emptyFlag != 0)
                return true;
            auto kEntry = pkPick->m_entries.find(pkContents->m_entryKey);
            if (kEntry == pkPick->m_entries.end())
                return true;
            // The entry's items by slot, with their counts.
            kEntry->second.m_contentsValue = pkContents->m_time;
            // Counts and item ids sit in two maps under the same slot, so both are emptied and
            // filled together.
            kEntry->second.m_items.clear();
            kEntry->second.m_itemIds.clear();
            for (const auto& kItem : pkContents->m_items) {
                kEntry->second.m_items[kItem.first] = kItem.second.m_count;
                kEntry->second.m_itemIds[kItem.first] = static_cast<int32_t>(kItem.second.m_itemId);
            }
        }
        return true;
    case RvTaskMessage782::CODE:
        if (const RvTaskMessage782* pkTaken = dynamic_cast<const RvTaskMessage782*>(&kMessage)) {
            RvUnitPickContents* pkPick = kUnits.GetUnitPickContents(pkTaken->m_unitId);
            if (!pkPick || pkTaken->m_flag != 0)
                return true;
            auto kEntry = pkPick->m_entries.find(pkTaken->m_entryKey);
            if (kEntry == pkPick->m_entries.end())
                return true;
            // Taken slots leave both maps, which keeps counts and ids in step. The entry itself
            // stays, even with no items left.
            for (const auto& kSlot : pkTaken->m_values) {
                kEntry->second.m_items.erase(kSlot.first);
                kEntry->second.m_itemIds.erase(kSlot.first);
            }
        }
        return true;
    case RvTaskMessage783::CODE:
        if (const RvTaskMessage783* pkStates = dynamic_cast<const RvTaskMessage783*>(&kMessage)) {
            if (!kUnits.IsKnownUnit(pkStates->m_unitId))
                return true;
            // This changes the state of entries alone, while the next case also passes position
            // and facing.
            for (const auto& kState : pkStates->m_values)
                kUnits.SetPickEntryState(pkStates->m_unitId, kState.first, kState.second);
        }
        return true;
    case RvTaskMessage784::CODE:
        if (const RvTaskMessage784* pkEntries = dynamic_cast<const RvTaskMessage784*>(&kMessage)) {
            if (!kUnits.IsKnownUnit(pkEntries->m_unitId))
                return true;
            for (const auto& kEntry : pkEntries->m_entries)
                kUnits.SetPickEntry(pkEntries->m_unitId, kEntry.first, kEntry.second.m_state,
                                    kEntry.second.m_position[0], kEntry.second.m_position[1], kEntry.second.m_facing);
        }
        return true;
    default:
        return false;
    }
}

// The order matters: the level is stored before the next experience and the summon cost are worked
// out from it, and the new maximums before the devil is refilled.
void UnitInfoUpdateTask::DevilLevelUp(RvUnitInfo& kUnits, RvTaskMessage254& kLevel)
{
    SetStep(5100);
    const int32_t iUnitId = kLevel.m_unitId;
    RvUnitData* pkData = kUnits.GetUnitData(iUnitId);
    RvUnitStatus* pkStatus = pkData ? static_cast<RvUnitStatus*>(pkData->m_status) : nullptr;
    if (!pkStatus)
        return;
    pkStatus->m_level = kLevel.m_level;
    pkStatus->m_exp = kLevel.m_exp;
    // The threshold is looked up for the level after the new one: a devil reaching level 7 gets
    // the value for 8.
    pkStatus->m_nextExp = GetExpForLevel(pkStatus->m_level + 1);
    for (int32_t iIndex = 0; iIndex <= 5; ++iIndex) {
        // Indexes 0 to 5 have a value in both maps. Indexes 6 and 7 are the maximums, which have
        // fields of their own and are read from the first map below.
        pkStatus->m_params[iIndex].m_value = LooksParam(kLevel.m_firstValues, iIndex);
        pkStatus->m_params[iIndex].m_secondValue = LooksParam(kLevel.m_secondValues, iIndex);
    }
    pkStatus->m_maxHp = LooksParam(kLevel.m_firstValues, 6);
    pkStatus->m_maxMp = LooksParam(kLevel.m_firstValues, 7);
    // A living devil is filled up to its new maximums; one with no hit points left is not brought
    // back by the level-up.
    if (pkStatus->m_hp > 0) {
        pkStatus->m_hp = pkStatus->m_maxHp;
        pkStatus->m_mp = pkStatus->m_maxMp;
    }
    for (int32_t iIndex : {12, 13, 14, 15, 19, 20}) {
        pkStatus->m_params[iIndex].m_value = LooksParam(kLevel.m_firstValues, iIndex);
        pkStatus->m_params[iIndex].m_secondValue = LooksParam(kLevel.m_secondValues, iIndex);
    }
    // The pointers lead into the message's own skill table, so they hold as long as kLevel lives
    // and its table is not changed; they are used up before the method returns.
    std::vector<const RvSkillEntry*> kNew;
    if (RvUnitDevilInfo* pkDevil = pkData->m_devilInfo) {
        // Resolving comes first so that the copies put into the reserve carry the skill data too,
        // and so that the message loop below can test it.
        RvCoomon::ResolveSkillTable(kLevel.m_skills);
        // New skills are placed behind the existing ones. With a largest slot of 4, new slots 0
        // and 1 become 5 and 6; with an empty reserve the start at -1 makes the shift 0.
        int32_t iLargest = -1;
        for (const auto& kSkill : pkDevil->m_reserveSkills)
            iLargest = std::max(iLargest, kSkill.second.m_slotIndex);
        for (const auto& kSkill : kLevel.m_skills) {
            RvSkillEntry kEntry = kSkill.second;
            kEntry.m_slotIndex += iLargest + 1;
            // A skill already in the reserve is replaced and moves to its new slot.
            pkDevil->m_reserveSkills[kSkill.first] = kEntry;
            kNew.push_back(&kSkill.second);
        }
    }
    const bool bOwnPartner = iUnitId == kUnits.GetPartnerUnitIdOfOwn();
    if (RvUnitPartnerInfo* pkPartner = pkData->m_partnerInfo) {
        const RvUnitStatus* pkOwner = kUnits.GetUnitStatus(kUnits.GetOwnPlayerId());
        // The player's own partner has a cost that also depends on the alignments of owner and
        // devil. Another partner, or one whose owner has no status here, uses level and
        // m_devilByteB alone. The cast drops the fraction.
        pkPartner->m_summonCost =
            bOwnPartner && pkOwner
                ? static_cast<int32_t>(RvCoomon::CalcFormulaPow006(pkStatus->m_level, pkStatus->m_devilByteB,
                                                                   pkOwner->m_alignment, pkStatus->m_alignment))
                : static_cast<int32_t>(MultiplyToFloat(pkStatus->m_level, pkStatus->m_devilByteB));
    }
    kUnits.PlayUnitSound(iUnitId, 2001, 0, true, true);
    // The sound above plays for whichever devil levelled up, but the messages are for the player's
    // own partner.
    if (bOwnPartner) {
        RvCoomon::OutputSystemMessage(903, pkStatus->m_name, nullptr, pkStatus->m_level);
        for (const RvSkillEntry* pkSkill : kNew) {
            // A skill whose data was not found gets no message, though it has already been added
            // to the reserve.
            if (!pkSkill->m_skillData)
                continue;
            // Without client data the message still goes out, with an empty name. The copy into a
            // string keeps the text alive for the call below.
            const std::string kSkillName =
                pkSkill->m_clientSkillData ? std::string(pkSkill->m_clientSkillData->TextAt(RvTextField::CSKILL_NAME))
                                           : std::string();
            RvCoomon::OutputSystemMessage(908, pkStatus->m_name, kSkillName.c_str(), 0);
        }
    }
    // The effect is scaled by the model, so a unit without model data gets none; its values, sound
    // and messages are already done by then.
    if (pkData->m_modelData)
        kUnits.AttachUnitEffect(iUnitId, 502, MakeTestDataPath("effect/eff/O006_07_P00_01H.eff"), "h_e_ground",
                                RvMotionInfo::GetModelScale(pkData->m_modelData), 0.0f, 3);
    SetStep(5199);
}
