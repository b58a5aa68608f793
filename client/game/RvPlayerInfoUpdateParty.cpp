// Party and partner devils of the player information update task: the devil list and bank,
// the partner's skill slots and learning, the party table, and on every pass which devils
// can be summoned and which fusion skills can be used.

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvPlayerInfoUpdateTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvFusionSkillSearch.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int DEVIL_LOG = 12;
constexpr int PARTY_LOG = 14;
constexpr int32_t PARTY_INTERFACE = RV_INTERFACE_PARTY_INFO;
constexpr int32_t FUSION_COMMAND_SKILL = 5700;
constexpr int32_t SUMMON_SKILL = 5704;
constexpr int32_t RETURN_SKILL = 5705;
constexpr uint32_t FUSION_FLAG = 238;
// Learning progress runs up to this value, and reaching it is what OnPartnerSkillLearning
// announces.
constexpr int16_t LEARNED = 10000;

// Accepts null. After a true result the status, devil info and partner info can be used without
// further tests, which the list handlers below rely on.
bool HasDevilBlocks(const RvUnitData* pkData)
{
    return pkData && pkData->m_status && pkData->m_devilInfo && pkData->m_partnerInfo;
}

const RvDevilDataRecord* FindDevilData(int32_t iDevilId)
{
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo ? pkInfo->GetDevilData(iDevilId) : nullptr;
}

const RvCModelDataRecord* DevilModel(int32_t iModelId)
{
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo ? pkInfo->GetCModelData2(iModelId) : nullptr;
}

// Works in one direction only: it sets state 6 when HP is below 1 but does not bring a unit back
// from that state when its HP is positive.
void SetStateFromHp(RvUnitStatus& kStatus)
{
    if (kStatus.m_hp < 1)
        kStatus.m_state = 6;
}

int32_t SummonCost(const RvUnitData& kDevil, const RvDevilDataRecord& kRecord, int16_t sOwnAlignment)
{
    return static_cast<int32_t>(RvCoomon::CalcFormulaPow006(kDevil.m_status->m_level,
                                                            kRecord.Get<uint8_t>(RvDevilField::SUMMON_FACTOR),
                                                            sOwnAlignment, kDevil.m_status->m_alignment));
}

// A devil record completed from its DevilData record.
void FillFromDevilData(RvUnitData& kDevil, const RvDevilDataRecord& kRecord)
{
    // The status and devil info are used without a test, so callers check HasDevilBlocks
    // beforehand. Level, HP and status effects must already be filled in, because the values below
    // are derived from them.
    RvUnitStatus& kStatus = *kDevil.m_status;
    const std::string kName(RvFieldText(kRecord, RvTextField::DEVIL_NAME, RvDevilField::NAME_SIZE));
    // snprintf cuts a name that is too long and still ends it with a zero.
    std::snprintf(kStatus.m_name, sizeof(kStatus.m_name), "%s", kName.c_str());
    // The record's size is scaled by ten: a size of 12 gives a radius of 120.
    kStatus.m_bodyRadius = static_cast<uint32_t>(kRecord.Get<uint32_t>(RvDevilField::SIZE) * 10u);
    kStatus.m_kind = kRecord.Get<uint8_t>(RvDevilField::KIND);
    kStatus.m_devilByteA = kRecord.Get<uint8_t>(RvDevilField::BYTE_A);
    kStatus.m_devilByteB = kRecord.Get<uint8_t>(RvDevilField::BYTE_B);
    // The experience is looked up for the level after the current one, so a devil of level 7 gets
    // the entry for level 8.
    kStatus.m_nextExp = GetExpForLevel(kStatus.m_level + 1);
    SetStateFromHp(kStatus);
    RvCoomon::ResolveStatusEffects(&kStatus);
    kStatus.m_alignment = kRecord.Get<int16_t>(RvDevilField::ALIGNMENT);
    kStatus.m_alignment2 = kRecord.Get<int16_t>(RvDevilField::ALIGNMENT2);
    RvUnitDevilInfo& kInfo = *kDevil.m_devilInfo;
    kInfo.m_devilType = kRecord.Get<uint8_t>(RvDevilField::TYPE);
    kInfo.m_devilType2 = kRecord.Get<uint8_t>(RvDevilField::TYPE2);
    kInfo.m_devilByte = kRecord.Get<uint8_t>(RvDevilField::DEVIL_BYTE);
    kInfo.m_modelId = kRecord.Get<int32_t>(RvDevilField::MODEL_ID);
    kInfo.m_devilValue = kRecord.Get<int32_t>(RvDevilField::INFO_VALUE);
    // This uses the model id stored two lines above and becomes null when no game info task
    // exists.
    kDevil.m_modelData = DevilModel(kInfo.m_modelId);
}

// Sorts an alignment into three classes: -5000 and below gives 255, 5000 and above gives 1, and
// everything from -4999 to 4999 gives 0.
uint8_t AlignmentClass(int16_t sAlignment)
{
    return sAlignment < -4999 ? 255 : sAlignment > 4999 ? 1 : 0;
}

// The partner's alignment class and model id from its DevilData record.
void SetPartnerLooks(RvPartyMemberRecord& kMember)
{
    // The defaults are written first, so the early returns below leave no looks of an earlier
    // partner behind.
    kMember.m_partnerModelId = -1;
    kMember.m_partnerAlignment = 0;
    if (kMember.m_partnerDevilId == RvPartyMemberRecord::NO_PARTNER_DEVIL)
        return;
    const RvDevilDataRecord* pkRecord = FindDevilData(static_cast<int32_t>(kMember.m_partnerDevilId));
    if (!pkRecord)
        return;
    kMember.m_partnerAlignment = AlignmentClass(pkRecord->Get<int16_t>(RvDevilField::ALIGNMENT));
    const int32_t iModelId = pkRecord->Get<int32_t>(RvDevilField::MODEL_ID);
    // The model id is kept only if a model record exists for it. Otherwise the member stays at -1,
    // though its alignment class is already set.
    if (DevilModel(iModelId))
        kMember.m_partnerModelId = iModelId;
}

// Ids of zero or below are skipped, so callers can hand over a partner id without checking that
// there is a partner.
void RefreshUnits(std::initializer_list<int32_t> kIds)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits)
        return;
    for (int32_t iId : kIds)
        if (iId > 0)
            pkUnits->RefreshUnit(iId);
}

// A skill missing from the map counts as not usable, the same as one whose flag is zero.
bool IsUsable(const RvSkillIdMap& kSkills, int32_t iSkillId)
{
    auto kFound = kSkills.find(iSkillId);
    return kFound != kSkills.end() && kFound->second.m_usable != 0;
}

// Moves a skill from a reserve or learning table into the slot of the active skills.
void SetSkillFromTable(RvUnitDevilInfo& kDevil, RvSkillIdMap& kSource, int32_t iSlot, int32_t iSkillId)
{
    // The slot's former skill is removed before the new one is looked up. It is dropped from the
    // active skills and not returned to the source table. If the new skill is not in the source
    // table, the slot therefore ends up empty.
    auto kOld = kDevil.m_skillSlots.find(iSlot);
    if (kOld != kDevil.m_skillSlots.end()) {
        kDevil.m_activeSkills.erase(kOld->second);
        kDevil.m_skillSlots.erase(kOld);
    }
    auto kFound = kSource.find(iSkillId);
    if (kFound == kSource.end())
        return;
    // The entry is copied because the erase below destroys the original.
    RvSkillEntry kEntry = kFound->second;
    const int32_t iRemovedOrder = kEntry.m_slotIndex;
    kSource.erase(kFound);
    // Closes the gap in the source table's order. With entries at 0, 1, 2 and 3, taking out the
    // one at 1 moves 2 to 1 and 3 to 2.
    for (auto& kPair : kSource)
        if (kPair.second.m_slotIndex >= iRemovedOrder)
            --kPair.second.m_slotIndex;
    // In the source table this index was a position in the list. Among the active skills it is the
    // slot number and must agree with m_skillSlots.
    kEntry.m_slotIndex = iSlot;
    RvCoomon::UpdateSkillCostFactors(kEntry, kDevil.m_costModifiers);
    kDevil.m_activeSkills[iSkillId] = kEntry;
    kDevil.m_skillSlots[iSlot] = iSkillId;
}

} // namespace

// Only raises the flag; the devil lists themselves are not touched here.
bool RvPlayerInfoUpdateTask::OnPartnerAppeared(const RvTaskMessage&)
{
    m_bDevilListChanged = true;
    return true;
}

// Merges a list of devils into the player's own devils (kind 0) or the devil bank (kind 1). A full
// list rebuilds the table, while an update changes the slots it names. Devils are recognised by
// object id, since their slot can change. The handler returns true in every case, also when a
// negative result or an unknown kind makes it do nothing.
bool RvPlayerInfoUpdateTask::OnDevilList(const RvTaskMessage& kMessage)
{
    const auto* pkList = dynamic_cast<const RvTaskMessage230*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkList || !pkData || pkList->GetResult() < 0)
        return true;
    const bool bFull = pkList->GetUpdateFlag() == 0;
    std::map<int32_t, RvUnitDataPtr>* pkTable = nullptr;
    if (pkList->GetListKind() == 1) {
        pkTable = &pkData->m_devilBank;
        if (bFull) {
            pkTable->clear();
            // The loaded flag and the bank's time come only with a full list; a partial update
            // leaves both alone.
            pkData->m_devilBankLoaded = 1;
            pkData->m_devilBankTime.m_seconds = pkList->GetBankSeconds();
            pkData->m_devilBankTime.m_endTime = GetTaskTime() + static_cast<float>(pkList->GetBankSeconds());
        }
    } else if (pkList->GetListKind() == 0) {
        pkTable = &pkData->m_devils;
        if (bFull) {
            pkTable->clear();
            // The current partner is put back right after the clear, using its live record. The
            // loop below skips the partner's entry when its slot is unchanged, so without this
            // step it would be missing from the rebuilt table.
            RvUnitData* pkPartner = pkPlayerInfo->GetPartnerUnitData();
            if (pkPartner && pkPartner->m_partnerInfo)
                (*pkTable)[pkPartner->m_partnerInfo->m_slot] = pkPartner;
            pkData->m_devilCapacity = pkList->GetCapacity();
            if (pkData->m_devilCapacity > 10)
                NiLogMessage(DEVIL_LOG, "Devil list capacity [%d] above 10\n", pkData->m_devilCapacity);
        }
    } else {
        return true;
    }
    // Index of the records already held, by object id. It stays empty for a full list, so entries
    // other than the partner's then take the path for new devils.
    std::map<int64_t, RvUnitDataPtr> kKnown;
    if (!bFull)
        for (const auto& kPair : *pkTable)
            if (kPair.second && kPair.second->m_partnerInfo)
                kKnown[kPair.second->m_partnerInfo->m_objectId] = kPair.second;
    const int64_t llPartnerObject = pkPlayerInfo->GetPartnerObjectId();
    const RvUnitStatus* pkOwn = pkPlayerInfo->GetPlayerStatus();
    // Without an own status the summon costs are worked out with alignment 0.
    const int16_t sOwnAlignment = pkOwn ? pkOwn->m_alignment : 0;
    for (const auto& kPair : pkList->GetDevils()) {
        RvUnitData* pkEntry = kPair.second;
        // Everything below reads all three blocks, so an incomplete entry is logged and passed
        // over while the rest of the list goes on.
        if (!HasDevilBlocks(pkEntry)) {
            NiLogMessage(DEVIL_LOG, "No NakamaData1 ID[%d]\n", kPair.first);
            continue;
        }
        const int64_t llObjectId = pkEntry->m_partnerInfo->m_objectId;
        // Object id -1 marks a slot that is now empty. Erasing a slot that holds nothing is
        // harmless.
        if (llObjectId == -1) {
            pkTable->erase(kPair.first);
            continue;
        }
        // Without a data record the entry cannot be completed, so the slot keeps what it had.
        const RvDevilDataRecord* pkRecord = FindDevilData(pkEntry->m_devilInfo->m_devilId);
        if (!pkRecord) {
            NiLogMessage(DEVIL_LOG, "No NakamaData2 IDX[%d] ID[%d]\n", kPair.first, pkEntry->m_devilInfo->m_devilId);
            continue;
        }
        // The partner keeps its live record, and the list's values for it are not copied. Only a
        // changed slot is taken over. The second test keeps a missing partner, id -1, from
        // matching.
        if (llObjectId == llPartnerObject && llPartnerObject != -1) {
            RvUnitData* pkPartner = pkPlayerInfo->GetPartnerUnitData();
            if (pkPartner && pkPartner->m_partnerInfo &&
                pkPartner->m_partnerInfo->m_slot != pkEntry->m_partnerInfo->m_slot) {
                // The old slot has to be erased before m_slot is overwritten, because that field
                // is the key. A partner moving from slot 2 to 5 loses key 2 and is stored again
                // under 5.
                pkTable->erase(pkPartner->m_partnerInfo->m_slot);
                pkPartner->m_partnerInfo->m_slot = pkEntry->m_partnerInfo->m_slot;
                (*pkTable)[pkPartner->m_partnerInfo->m_slot] = pkPartner;
            }
            continue;
        }
        auto kFound = kKnown.find(llObjectId);
        // A devil not seen before is stored as the message's own record, once its data has been
        // completed. Detail flag 0 marks it as a list entry without details; OnDevilRecord sets
        // the flag to 1.
        if (kFound == kKnown.end()) {
            FillFromDevilData(*pkEntry, *pkRecord);
            pkEntry->m_partnerInfo->m_detailFlag = 0;
            pkEntry->m_partnerInfo->m_summonCost = SummonCost(*pkEntry, *pkRecord, sOwnAlignment);
            (*pkTable)[kPair.first] = pkEntry;
            continue;
        }
        RvUnitData* pkKnown = kFound->second;
        if (!HasDevilBlocks(pkKnown)) {
            NiLogMessage(DEVIL_LOG, "No NakamaData3 ID[%d]\n", kPair.first);
            continue;
        }
        // A known devil keeps its record and takes over only the fields the list updates. Its
        // skill tables and detail flag stay as they were.
        const RvUnitStatus& kNew = *pkEntry->m_status;
        RvUnitStatus& kOld = *pkKnown->m_status;
        // The erase uses the old slot number, so it must come before the assignment below.
        pkTable->erase(pkKnown->m_partnerInfo->m_slot);
        pkKnown->m_partnerInfo->m_slot = pkEntry->m_partnerInfo->m_slot;
        pkKnown->m_devilInfo->m_devilId = pkEntry->m_devilInfo->m_devilId;
        kOld.m_maxHp = kNew.m_maxHp;
        kOld.m_hp = kNew.m_hp;
        kOld.m_maxMp = kNew.m_maxMp;
        kOld.m_mp = kNew.m_mp;
        kOld.m_level = kNew.m_level;
        kOld.m_statusEffects = kNew.m_statusEffects;
        // The effects have to be resolved again because the line above replaced them with the
        // message's list.
        RvCoomon::ResolveStatusEffects(&kOld);
        (*pkTable)[kPair.first] = pkKnown;
    }
    return true;
}

// Stores one devil with its full details, replacing whatever its slot held. OnDevilList supplies
// the short form, and this message adds the skill tables.
bool RvPlayerInfoUpdateTask::OnDevilRecord(const RvTaskMessage& kMessage)
{
    const auto* pkRecordMessage = dynamic_cast<const RvTaskMessage231*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkRecordMessage || !pkData)
        return true;
    // Kind 0 goes to the own devils and kind 1 to the bank; any other kind leaves the pointer null
    // and is ignored below.
    std::map<int32_t, RvUnitDataPtr>* pkTable = pkRecordMessage->GetListKind() == 0   ? &pkData->m_devils
                                                : pkRecordMessage->GetListKind() == 1 ? &pkData->m_devilBank
                                                                                      : nullptr;
    RvUnitData* pkDevil = pkRecordMessage->GetUnitData();
    if (!pkTable || !HasDevilBlocks(pkDevil))
        return true;
    const RvDevilDataRecord* pkRecord = FindDevilData(pkDevil->m_devilInfo->m_devilId);
    if (!pkRecord)
        return true;
    FillFromDevilData(*pkDevil, *pkRecord);
    // The three skill tables are resolved before the record is stored, so readers of the devil
    // table do not meet unresolved entries from this message.
    RvCoomon::ResolveSkillTable(pkDevil->m_devilInfo->m_activeSkills);
    RvCoomon::ResolveSkillTable(pkDevil->m_devilInfo->m_reserveSkills);
    RvCoomon::ResolveSkillTable(pkDevil->m_devilInfo->m_learningSkills);
    pkDevil->m_partnerInfo->m_detailFlag = 1;
    const RvUnitStatus* pkOwn = pkPlayerInfo->GetPlayerStatus();
    // The cost follows FillFromDevilData because it needs the alignment set there.
    pkDevil->m_partnerInfo->m_summonCost = SummonCost(*pkDevil, *pkRecord, pkOwn ? pkOwn->m_alignment : 0);
    (*pkTable)[pkDevil->m_partnerInfo->m_slot] = pkDevil;
    return true;
}

// Updates the learning progress of the current partner's skills and celebrates those just
// completed. The skill stays in the learning table; moving it to an active slot is the work of
// OnPartnerSkillSlots.
bool RvPlayerInfoUpdateTask::OnPartnerSkillLearning(const RvTaskMessage& kMessage)
{
    const auto* pkLearning = dynamic_cast<const RvTaskMessage272*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    if (!pkLearning || !pkPlayerInfo || pkLearning->m_unitId != pkPlayerInfo->GetPartnerUnitId())
        return true;
    RvUnitDevilInfo* pkDevil = pkPlayerInfo->GetPartnerDevilBlock();
    const RvUnitStatus* pkStatus = pkPlayerInfo->GetPartnerStatusBlock();
    if (!pkDevil)
        return true;
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    for (const auto& kPair : pkLearning->m_values) {
        // Skills the partner is not learning are skipped, and no entry is created for them.
        auto kFound = pkDevil->m_learningSkills.find(static_cast<int32_t>(kPair.first));
        if (kFound == pkDevil->m_learningSkills.end())
            continue;
        RvSkillEntry& kEntry = kFound->second;
        const int16_t sProgress = static_cast<int16_t>(kPair.second);
        // Only the step to LEARNED counts: 9800 to 10000 is announced, and a second 10000 is not.
        // This needs the old progress, which is why the new one is stored at the end of the loop.
        if (kEntry.m_learningProgress != LEARNED && sProgress == LEARNED) {
            // Without client data there is no skill name, so the message is left out, but the
            // effect and sound still play.
            if (kEntry.m_clientSkillData)
                RvCoomon::OutputSystemMessage(
                    908, pkStatus ? pkStatus->m_name : "",
                    std::string(kEntry.m_clientSkillData->TextAt(RvTextField::CSKILL_NAME)).c_str(), 0);
            if (pkUnits) {
                const int32_t iPartner = pkLearning->m_unitId;
                pkUnits->AttachUnitEffect(iPartner, 507, "effect/eff/O009_07_P09_01H.eff", "h_e_center",
                                          RvMotionInfo::GetModelScale(pkPlayerInfo->GetPartnerModelData()), 0.0f, 3);
                pkUnits->PlayUnitSound(iPartner, 2005, 0, true, true);
            }
        }
        kEntry.m_learningProgress = sProgress;
    }
    return true;
}

// Changes the active skill slots of the current partner. m_skillSlots maps a slot to a skill id,
// while each active skill holds its slot in m_slotIndex, so the two have to be changed together.
bool RvPlayerInfoUpdateTask::OnPartnerSkillSlots(const RvTaskMessage& kMessage)
{
    const auto* pkSlots = dynamic_cast<const RvTaskMessage273*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    if (!pkSlots || !pkPlayerInfo || pkSlots->Get<0>() != pkPlayerInfo->GetPartnerUnitId())
        return true;
    RvUnitDevilInfo* pkDevil = pkPlayerInfo->GetPartnerDevilBlock();
    if (!pkDevil)
        return true;
    const int32_t iSlot = static_cast<uint8_t>(pkSlots->Get<2>());
    const int32_t iSkillId = static_cast<int32_t>(pkSlots->Get<3>());
    const int32_t iSecondSlot = static_cast<uint8_t>(pkSlots->Get<4>());
    const int32_t iSecondSkill = static_cast<int32_t>(pkSlots->Get<5>());
    // Operation 0 fills a slot from the reserve skills, 1 from the learning skills, 2 moves or
    // exchanges active skills, and 3 empties a slot. Other values change nothing.
    switch (pkSlots->Get<1>()) {
    case 0:
        SetSkillFromTable(*pkDevil, pkDevil->m_reserveSkills, iSlot, iSkillId);
        break;
    case 1:
        SetSkillFromTable(*pkDevil, pkDevil->m_learningSkills, iSlot, iSkillId);
        break;
    case 2:
        // The message states the final content of both slots. To exchange skill 100 in slot 1 with
        // skill 200 in slot 4, it names slot 1 with 200 and slot 4 with 100. A second skill of -1
        // means the skill moved to a free slot, so the slot it left is erased.
        if (iSecondSkill == -1) {
            pkDevil->m_skillSlots.erase(iSecondSlot);
        } else {
            pkDevil->m_skillSlots[iSecondSlot] = iSecondSkill;
            auto kSecond = pkDevil->m_activeSkills.find(iSecondSkill);
            if (kSecond != pkDevil->m_activeSkills.end())
                kSecond->second.m_slotIndex = iSecondSlot;
        }
        if (iSkillId != -1) {
            pkDevil->m_skillSlots[iSlot] = iSkillId;
            auto kFirst = pkDevil->m_activeSkills.find(iSkillId);
            if (kFirst != pkDevil->m_activeSkills.end())
                kFirst->second.m_slotIndex = iSlot;
        }
        break;
    case 3: {
        // The slot's skill leaves the active skills as well and is not put back into the reserve.
        // An empty slot is left as it is.
        auto kOld = pkDevil->m_skillSlots.find(iSlot);
        if (kOld != pkDevil->m_skillSlots.end()) {
            pkDevil->m_activeSkills.erase(kOld->second);
            pkDevil->m_skillSlots.erase(kOld);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Adds a member to the party table or replaces the row with the same unit id. The message's record
// is copied first, as the looks and zone name are filled in here.
bool RvPlayerInfoUpdateTask::OnPartyMember(const RvTaskMessage& kMessage)
{
    const auto* pkMember = dynamic_cast<const RvTaskMessage361*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkMember || !pkData)
        return true;
    RvPartyMemberRecord kRecord = pkMember->m_record;
    // The first row of an empty table opens the party interface and reports the party state, so
    // this test has to come before the row is inserted.
    if (pkData->m_party.empty()) {
        PostToAllTasks(new RvProcRequestMessage(PARTY_INTERFACE, 0, 0, 0, 0));
        PostToAllTasks(new RvTaskMessage(RV_TMES_PARTY_STATE, 0, 0));
    }
    // The player's own row only sets the leader flag in the player data. Other members and their
    // partners are refreshed and announced, with text 455 for the leader and 454 for the rest.
    if (kRecord.m_unitId == pkPlayerInfo->GetPlayerUnitId()) {
        pkData->m_partyLeader = kRecord.m_leaderFlag;
    } else {
        RefreshUnits({kRecord.m_unitId, kRecord.m_partnerUnitId});
        RvCoomon::OutputSystemMessage(kRecord.m_leaderFlag ? 455 : 454, kRecord.m_name.c_str(), nullptr, 0);
    }
    kRecord.m_value2 = -1;
    SetPartnerLooks(kRecord);
    kRecord.m_zoneName = GetZoneName(kRecord.m_zoneId);
    pkData->m_party[kRecord.m_unitId] = kRecord;
    NiLogMessage(PARTY_LOG, "SetPartyInfo Nakama Hp[%d/%d]\n", kRecord.m_partnerHp, kRecord.m_partnerMaxHp);
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberLeft(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return true;
    auto kFound = pkData->m_party.find(kMessage.GetParam1());
    if (kFound == pkData->m_party.end())
        return true;
    // If the player is the one who left, the whole table goes. Text 460 has already told them, so
    // DissolveParty is called without its own message. kFound is no longer valid after that call.
    if (kFound->first == pkPlayerInfo->GetPlayerUnitId()) {
        RvCoomon::OutputSystemMessage(460, nullptr, nullptr, 0);
        DissolveParty(false);
        return true;
    }
    // The row is copied because its name and ids are needed after the erase.
    const RvPartyMemberRecord kMember = kFound->second;
    RvCoomon::OutputSystemMessage(459, kMember.m_name.c_str(), nullptr, 0);
    pkData->m_party.erase(kFound);
    // The refresh comes after the erase, so a lookup in the party table during it no longer finds
    // this member.
    RefreshUnits({kMember.m_unitId, kMember.m_partnerUnitId});
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyDissolved(const RvTaskMessage&)
{
    DissolveParty(true);
    return true;
}

// Empties the party table and tells all tasks. OnPartyMemberLeft passes false because it prints
// its own text, while OnPartyDissolved passes true to get text 461.
void RvPlayerInfoUpdateTask::DissolveParty(bool bShowMessage)
{
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkData)
        return;
    if (bShowMessage)
        RvCoomon::OutputSystemMessage(461, nullptr, nullptr, 0);
    // The ids are collected before the table is cleared and refreshed afterwards, so a refresh
    // that looks at the party finds it empty.
    std::vector<int32_t> kUnits;
    for (const auto& kPair : pkData->m_party) {
        kUnits.push_back(kPair.second.m_unitId);
        kUnits.push_back(kPair.second.m_partnerUnitId);
    }
    pkData->m_party.clear();
    // Without a party the flag rests at 1.
    pkData->m_partyLeader = 1;
    for (int32_t iId : kUnits)
        RefreshUnits({iId});
    // The state is -1 here, where OnPartyMember sends 0 for a party that begins.
    PostToAllTasks(new RvTaskMessage(RV_TMES_PARTY_STATE, -1, 0));
}

bool RvPlayerInfoUpdateTask::OnPartyLeader(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return true;
    // The loop sets one row's flag and clears all others, so there are never two leaders. If the
    // id is in no row, every flag ends at 0.
    for (auto& kPair : pkData->m_party) {
        kPair.second.m_leaderFlag = kPair.first == kMessage.GetParam1() ? 1 : 0;
        if (kPair.first == kMessage.GetParam1())
            RvCoomon::OutputSystemMessage(469, kPair.second.m_name.c_str(), nullptr, 0);
    }
    // m_partyLeader repeats the flag of the player's own row and must follow it. Without such a
    // row it keeps its value.
    auto kOwn = pkData->m_party.find(pkPlayerInfo->GetPlayerUnitId());
    if (kOwn != pkData->m_party.end())
        pkData->m_partyLeader = kOwn->second.m_leaderFlag;
    return true;
}

// The unit id can belong to a member or to a member's partner. Members are tried first, through
// the table's key.
bool RvPlayerInfoUpdateTask::OnPartyMemberStatus(const RvTaskMessage& kMessage)
{
    const auto* pkStatus = dynamic_cast<const RvTaskMessage371*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkStatus || !pkData)
        return true;
    auto kFound = pkData->m_party.find(pkStatus->m_unitId);
    if (kFound != pkData->m_party.end()) {
        RvPartyMemberRecord& kMember = kFound->second;
        kMember.m_value = pkStatus->m_value;
        kMember.m_hp = pkStatus->m_hp;
        kMember.m_maxHp = pkStatus->m_maxHp;
        kMember.m_mp = pkStatus->m_mp;
        kMember.m_maxMp = pkStatus->m_maxMp;
        kMember.m_statusEffects = pkStatus->m_statusEffects;
        return true;
    }
    // The table is keyed by member, so a partner has to be searched for row by row. Only its HP
    // and maximum HP are kept; the other values in the message are not used for partners.
    for (auto& kPair : pkData->m_party)
        if (kPair.second.m_partnerUnitId == pkStatus->m_unitId) {
            kPair.second.m_partnerHp = pkStatus->m_hp;
            kPair.second.m_partnerMaxHp = pkStatus->m_maxHp;
            break;
        }
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberPartner(const RvTaskMessage& kMessage)
{
    const auto* pkPartner = dynamic_cast<const RvTaskMessage372*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkPartner || !pkData)
        return true;
    auto kFound = pkData->m_party.find(pkPartner->Get<0>());
    if (kFound == pkData->m_party.end())
        return true;
    RvPartyMemberRecord& kMember = kFound->second;
    kMember.m_partnerUnitId = pkPartner->Get<1>();
    const uint32_t uiDevilId = pkPartner->Get<2>();
    // The looks are derived from the devil id, so they are worked out again only when that id
    // changes.
    if (uiDevilId != kMember.m_partnerDevilId) {
        // Without the game info task the new devil id is deliberately not stored: a later message
        // then still sees a difference and tries again. HP stays unchanged in that case too, while
        // the partner's unit id is already set. Having no partner needs no lookup and passes.
        if (uiDevilId != RvPartyMemberRecord::NO_PARTNER_DEVIL && !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
            return true;
        kMember.m_partnerDevilId = uiDevilId;
        SetPartnerLooks(kMember);
    }
    kMember.m_partnerMaxHp = static_cast<int16_t>(pkPartner->Get<3>());
    kMember.m_partnerHp = static_cast<int16_t>(pkPartner->Get<4>());
    NiLogMessage(PARTY_LOG, "SetPartyPartner Nakama Hp[%d/%d]\n", kMember.m_partnerHp, kMember.m_partnerMaxHp);
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberZone(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkData)
        return true;
    auto kFound = pkData->m_party.find(kMessage.GetParam1());
    if (kFound != pkData->m_party.end()) {
        // The name is stored next to the id, so both have to change together.
        kFound->second.m_zoneId = kMessage.GetParam2();
        kFound->second.m_zoneName = GetZoneName(kMessage.GetParam2());
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberPartnerValues(const RvTaskMessage& kMessage)
{
    const auto* pkValues = dynamic_cast<const RvTaskMessage374*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkValues || !pkData)
        return true;
    auto kFound = pkData->m_party.find(pkValues->Get<0>());
    if (kFound == pkData->m_party.end())
        return true;
    uint8_t* pucValues = kFound->second.m_partnerValues;
    pucValues[0] = pkValues->Get<1>();
    pucValues[1] = pkValues->Get<2>();
    pucValues[2] = pkValues->Get<3>();
    pucValues[3] = pkValues->Get<4>();
    kFound->second.m_partnerValue4 = pkValues->Get<5>();
    // New partner values set this back to -1, the same value a freshly added member gets.
    kFound->second.m_value2 = -1;
    return true;
}

// Decides for each own devil whether it can be called now and writes the result to its partner
// info. Devils that lack a partner info or status are passed over and keep their old value.
void RvPlayerInfoUpdateTask::EvaluateDevils(RvPlayerInfo& kPlayerInfo)
{
    RvPlayerData* pkData = kPlayerInfo.GetPlayerData();
    const RvUnitStatus* pkOwn = kPlayerInfo.GetPlayerStatus();
    if (!pkData || !pkOwn)
        return;
    const int64_t llPartnerObject = kPlayerInfo.GetPartnerObjectId();
    const bool bHasSummon = pkData->m_skills.count(SUMMON_SKILL) != 0;
    for (auto& kPair : pkData->m_devils) {
        RvUnitData* pkDevil = kPair.second;
        if (!pkDevil || !pkDevil->m_partnerInfo || !pkDevil->m_status)
            continue;
        RvUnitPartnerInfo& kInfo = *pkDevil->m_partnerInfo;
        const bool bPartner = kInfo.m_objectId == llPartnerObject;
        // Unavailable is the starting value, so without the summon skill no devil can be called.
        // The devil that is already out needs both the summon and the return skill usable, the
        // others only the summon skill.
        uint8_t ucAvailable = 0;
        if (bHasSummon)
            ucAvailable = bPartner
                              ? (IsUsable(pkData->m_skills, SUMMON_SKILL) && IsUsable(pkData->m_skills, RETURN_SKILL))
                              : IsUsable(pkData->m_skills, SUMMON_SKILL);
        // Cost and level limit only devils that are not out. A cost of 120 against a count of 100
        // rules a devil out, as does a level above the player's; equal values are allowed.
        if (!bPartner && (kInfo.m_summonCost > pkOwn->m_itemCount800 || pkDevil->m_status->m_level > pkOwn->m_level))
            ucAvailable = 0;
        kInfo.m_available = ucAvailable;
        // The same result is copied to the lookup entry of this object id. Entries are only
        // updated here, and none are created.
        auto kLookup = m_kDevilLookups.find(kInfo.m_objectId);
        if (kLookup != m_kDevilLookups.end()) {
            kLookup->second.m_available = ucAvailable;
            kLookup->second.m_value1 = kInfo.m_slot;
            kLookup->second.m_value2 = kInfo.m_summonCost;
        }
    }
}

// Searches which fusion skills the player's devils can form and lists them. It does not decide
// whether they can be used now; EvaluateFusionSkills does that on the finished list.
void RvPlayerInfoUpdateTask::RebuildFusionSkills(RvPlayerInfo& kPlayerInfo)
{
    RvPlayerData* pkData = kPlayerInfo.GetPlayerData();
    if (!pkData)
        return;
    // Clearing comes first, so each early return below leaves an empty list and not an outdated
    // one.
    pkData->m_fusionSkills.clear();
    const int64_t llPartnerObject = kPlayerInfo.GetPartnerObjectId();
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvUnitStatus* pkOwn = kPlayerInfo.GetPlayerStatus();
    if (llPartnerObject == -1 || !pkInfo || !pkOwn)
        return;
    RvFusionSkillParty kParty;
    uint8_t ucIndex = 0;
    // Members are placed without gaps in slot order, because the index rises only for devils that
    // are added. Once MEMBERS devils are in, the rest are not considered.
    for (const auto& kPair : pkData->m_devils) {
        const RvUnitData* pkDevil = kPair.second;
        if (!pkDevil || !pkDevil->m_devilInfo || !pkDevil->m_partnerInfo)
            continue;
        if (ucIndex >= RvFusionSkillParty::MEMBERS)
            break;
        kParty.SetMember(ucIndex, pkDevil->m_devilInfo->m_devilId, 0, pkDevil->m_partnerInfo->m_objectId, false);
        ++ucIndex;
    }
    kParty.SetPartnerObjectId(llPartnerObject);
    RvFusionSkillResultList kResults;
    if (!SearchFusionSkills(&kParty, pkOwn->m_alignment, &kResults, pkInfo->GetDevilTable(),
                            pkInfo->GetDevilFusionTable()))
        return;
    for (int i = 0; i < RvFusionSkillResultList::SLOTS; ++i) {
        RvFusionSkillResult kResult;
        // An empty result slot is skipped and does not end the loop, so later slots are still
        // read.
        if (!kResults.Get(i, kResult))
            continue;
        RvFusionSkillEntry kEntry;
        kEntry.m_skillId = kResult.m_record.m_skillId;
        for (const RvFusionSkillMember& kMember : kResult.m_participants) {
            // The participants end at the first object id of -1, and no more than MAX_MEMBERS are
            // taken.
            if (kMember.m_objectId == -1 || kEntry.m_members.size() >= RvFusionSkillEntry::MAX_MEMBERS)
                break;
            kEntry.m_members.push_back(kMember.m_objectId);
        }
        kEntry.m_skillData = pkInfo->GetSkillData(kEntry.m_skillId);
        kEntry.m_clientSkillData = pkInfo->GetCSkillData(kEntry.m_skillId);
        kEntry.m_fusionRecord = kResult.m_record;
        // A skill is listed only if both its data records exist.
        if (kEntry.m_skillData && kEntry.m_clientSkillData)
            pkData->m_fusionSkills.push_back(kEntry);
    }
}

// Sets m_usable for the listed fusion skills from the present state of player and devils. The list
// itself stays as RebuildFusionSkills made it, unless there is no partner.
void RvPlayerInfoUpdateTask::EvaluateFusionSkills(RvPlayerInfo& kPlayerInfo)
{
    RvPlayerData* pkData = kPlayerInfo.GetPlayerData();
    const RvUnitStatus* pkOwn = kPlayerInfo.GetPlayerStatus();
    if (!pkData || !pkOwn)
        return;
    if (kPlayerInfo.GetPartnerObjectId() == -1) {
        pkData->m_fusionSkills.clear();
        return;
    }
    // Fusion entries name their members by object id while the devil table is keyed by slot, hence
    // this index. Incomplete devils are left out and count as missing below.
    std::map<int64_t, const RvUnitData*> kDevils;
    for (const auto& kPair : pkData->m_devils)
        if (HasDevilBlocks(kPair.second))
            kDevils[kPair.second->m_partnerInfo->m_objectId] = kPair.second;
    // The command skill and the flag apply to all fusion skills alike, so they are tested once
    // before the loop.
    const bool bCommand = IsUsable(pkData->m_skills, FUSION_COMMAND_SKILL) && pkData->TestFlagSet256(FUSION_FLAG);
    // Whole levels count: 19999 points are still level 1.
    const int32_t iGaugeLevel = pkData->m_fusionGauge / 10000;
    for (RvFusionSkillEntry& kEntry : pkData->m_fusionSkills) {
        bool bUsable = bCommand && kEntry.m_skillData && kEntry.m_clientSkillData;
        // Every member must be present, have HP left and be no higher in level than the player.
        // One that fails makes the skill unusable, and nothing later in the loop sets it back.
        for (int64_t llMember : kEntry.m_members) {
            auto kDevil = kDevils.find(llMember);
            if (kDevil == kDevils.end() || kDevil->second->m_status->m_hp <= 0 ||
                kDevil->second->m_status->m_level > pkOwn->m_level)
                bUsable = false;
        }
        // The gauge level and the item count may equal the requirement; only less than required
        // rules the skill out.
        if (iGaugeLevel < kEntry.GetRequiredGaugeLevel() || pkOwn->m_itemCount800 < kEntry.GetRequiredItemCount())
            bUsable = false;
        kEntry.m_usable = bUsable ? 1 : 0;
    }
}
