// Units coming into view: the unit data of a creation message is completed from the data
// tables and the unit is created in the unit manager (not yet shown). Devils get the title of
// their owner, retried while the owner is not known yet.

#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitInfoUpdateTaskRecords.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvFieldData.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int LOG_UNIT_POP = 12;
constexpr int32_t WEAPON_SLOT = 13;
// The loop in CleanEquipment runs from 0 to 14, so WEAPON_SLOT must stay below this count or an
// empty weapon slot would not be removed before the weapon lookup.
constexpr int32_t EQUIPMENT_SLOTS = 15;

// Fills the caller's array and returns it, so the call can stand directly in the argument list of
// AddUnit. The returned pointer is good only as long as that array lives. The third coordinate is
// set to 0 here and not taken from the message.
const float* PopPosition(const RvUnitPopMessage& kPop, float (&afAt)[3])
{
    afAt[0] = kPop.GetX();
    afAt[1] = kPop.GetY();
    afAt[2] = 0.0f;
    return afAt;
}

// A null text leaves the present title as it is; an empty text clears it. Longer text is cut to
// TITLE_SIZE - 1 characters and stays terminated. The text goes in as an argument, so a "%" in it
// is not read as a format.
void CopyTitle(RvUnitStatus& kStatus, const char* pcText)
{
    if (pcText)
        std::snprintf(kStatus.m_titleText, RvUnitStatus::TITLE_SIZE, "%s", pcText);
}

void TitleOfTable(const RvGameInfoTask& kInfo, RvUnitStatus& kStatus, uint32_t uiTitleId)
{
    CopyTitle(kStatus, kInfo.GetTitleText(static_cast<int32_t>(uiTitleId)));
}

// Staff characters (privilege 10-19) carry the staff title.
bool IsStaff(const RvUnitAppearance* pkLooks)
{
    // Both ends of the range count: 10 and 19 pass, 9 and 20 do not. Null looks are treated as not
    // staff.
    return pkLooks && pkLooks->m_privilege >= 10 && pkLooks->m_privilege <= 19;
}

void StaffTitle(RvUnitStatus& kStatus)
{
    RvCoomon::FormatDataText(kStatus.m_titleText, RvUnitStatus::TITLE_SIZE, GetMessage(24001), {});
}

void SetWeaponClass(const RvGameInfoTask& kInfo, RvUnitAppearance& kLooks, uint32_t uiItemId)
{
    // These defaults remain when the item id has no record, so the class and sub type never keep
    // values from earlier data.
    kLooks.m_weaponClass = 2;
    kLooks.m_weaponSubType = 0;
    if (const RvItemDataRecord* pkItem = kInfo.GetItemData(static_cast<int32_t>(uiItemId))) {
        kLooks.m_weaponClass = RvCoomon::GetEquipSlotFromItemType(RvRecordValue<uint8_t>(*pkItem, RvItemField::TYPE));
        kLooks.m_weaponSubType = RvRecordValue<uint8_t>(*pkItem, RvItemField::SUB_KIND);
    }
}

// Slots without an item go; the weapon slot decides the weapon class.
void CleanEquipment(const RvGameInfoTask& kInfo, RvUnitAppearance& kLooks, bool bDisplay)
{
    // The display table is rebuilt from the equipment below; clearing it first drops entries for
    // slots that no longer hold an item.
    if (bDisplay)
        kLooks.m_equipmentDisplay.clear();
    // Going by slot number with a fresh lookup each time makes it harmless to erase an entry
    // inside the loop. Keys outside 0 to 14 are neither checked nor shown.
    for (int32_t iSlot = 0; iSlot < EQUIPMENT_SLOTS; ++iSlot) {
        auto kSlot = kLooks.m_equipment.find(iSlot);
        if (kSlot == kLooks.m_equipment.end())
            continue;
        // An item id with all bits set (-1 as unsigned) marks a slot without an item. The entry is
        // erased, so later code can take a present key to mean a worn item.
        if (kSlot->second == static_cast<uint32_t>(-1)) {
            kLooks.m_equipment.erase(kSlot);
            continue;
        }
        if (bDisplay) {
            RvEquipmentDisplay kShown;
            kShown.m_slot = iSlot;
            kShown.m_itemId = static_cast<int32_t>(kSlot->second);
            kLooks.m_equipmentDisplay[iSlot] = kShown;
        }
    }
    // Looked up after the loop, when an empty weapon slot has already been erased. With no weapon
    // left, the weapon class and sub type stay as they came with the unit data.
    auto kWeapon = kLooks.m_equipment.find(WEAPON_SLOT);
    if (kWeapon != kLooks.m_equipment.end())
        SetWeaponClass(kInfo, kLooks, kWeapon->second);
}

// The devil steps common to every devil creation; null without a DevilData record.
const RvDevilDataRecord* CompleteDevil(const RvGameInfoTask& kInfo, RvUnitData& kData)
{
    // A non-null result therefore also tells the caller that m_status and m_devilInfo are set; the
    // callers dereference both without another check.
    if (!kData.m_status || !kData.m_devilInfo)
        return nullptr;
    const RvDevilDataRecord* pkRecord = kInfo.GetDevilData(kData.m_devilInfo->m_devilId);
    if (!pkRecord)
        return nullptr;
    RvUnitStatus& kStatus = *kData.m_status;
    // The copy into a std::string supplies the terminator that "%s" needs, since TextAt gives a
    // view. The name is then cut to fit NAME_SIZE.
    const std::string kName(pkRecord->TextAt(RvDevilRecord::NAME));
    std::snprintf(kStatus.m_name, RvUnitStatus::NAME_SIZE, "%s", kName.c_str());
    // The table size is scaled by 10 for the radius: a SIZE of 12 becomes 120. The player handlers
    // use the same scale.
    kStatus.m_bodyRadius = static_cast<uint32_t>(pkRecord->Get<int32_t>(RvDevilRecord::SIZE) * 10);
    kData.m_devilInfo->m_devilType = pkRecord->Get<uint8_t>(RvDevilRecord::TYPE);
    kData.m_devilInfo->m_devilType2 = pkRecord->Get<uint8_t>(RvDevilRecord::TYPE2);
    // The model id has to be stored before the next line, which reads it back to find the model
    // data.
    kData.m_devilInfo->m_modelId = pkRecord->Get<int32_t>(RvDevilRecord::MODEL_ID);
    kData.m_modelData = kInfo.GetCModelData2(kData.m_devilInfo->m_modelId);
    return pkRecord;
}

void DevilStatusValues(const RvDevilDataRecord& kRecord, RvUnitStatus& kStatus)
{
    kStatus.m_devilValue = kRecord.Get<int16_t>(RvDevilRecord::VALUE);
    kStatus.m_devilByteA = kRecord.Get<uint8_t>(RvDevilRecord::BYTE_A);
    kStatus.m_devilByteB = kRecord.Get<uint8_t>(RvDevilRecord::BYTE_B);
}

// State 6 goes with hit points below 1. With 1 or more the state is left alone, so this never
// brings a unit back up.
void MarkDown(RvUnitStatus& kStatus)
{
    if (kStatus.m_hp < 1)
        kStatus.m_state = 6;
}

} // namespace

// Picks the title text by bond, each limit belonging to the lower band: 500 gives 10350 and 501
// gives 10351, while 9999 gives 10356 and everything from 10000 up gives 10357. The tests rely on
// their ascending order, as each one assumes the smaller bands have been ruled out.
int32_t UnitInfoUpdateTask::DevilTitleMessageId(uint16_t usBond)
{
    if (usBond <= 500)
        return 10350;
    if (usBond <= 1000)
        return 10351;
    if (usBond <= 2000)
        return 10352;
    if (usBond <= 4000)
        return 10353;
    if (usBond <= 6000)
        return 10354;
    if (usBond <= 8000)
        return 10355;
    if (usBond <= 9999)
        return 10356;
    return 10357;
}

// Writes the title for the given owner and bond; pcTitle must have room for TITLE_SIZE characters.
// A missing owner name is formatted as an empty one. The result tells whether any text came out,
// though the handlers in this file test the first character of the title instead.
bool UnitInfoUpdateTask::MakeDevilTitle(char* pcTitle, const char* pcOwnerName, uint16_t usBond)
{
    if (!pcTitle)
        return false;
    // The owner's name is an argument only: a "%" in it is shown as it is.
    RvCoomon::FormatDataText(pcTitle, RvUnitStatus::TITLE_SIZE, GetMessage(DevilTitleMessageId(usBond)),
                             {pcOwnerName ? pcOwnerName : ""});
    return pcTitle[0] != 0;
}

// Sends a delayed message to this task with the devil's id and the number of retries so far.
// HandlePop passes both to RetryDevilTitle, which looks the units up again by id, so no pointer is
// kept over the delay.
void UnitInfoUpdateTask::PostTitleRetry(int32_t iDevilId, int32_t iCount)
{
    PostToSelf(new RvTaskMessage(TITLE_RETRY_CODE, iDevilId, iCount), TITLE_RETRY_SECONDS);
}

// True means that the code belongs to this group, not that a unit was made: a handler may return
// early on incomplete data and the message still counts as handled. The step numbers trace
// progress. For example, 600 is set on entry to PopPlayer, 601 and 602 on the way, and 699 once
// AddUnit has succeeded.
bool UnitInfoUpdateTask::HandlePop(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    switch (kMessage.GetCode()) {
    case TITLE_RETRY_CODE:
        SetStep(6400);
        RetryDevilTitle(kUnits, kMessage.GetParam1(), kMessage.GetParam2());
        return true;
    case RV_TMES_DEVIL_BOND_CHANGED:
        SetStep(5700);
        // The parameter is narrowed to 16 bits, the width in which the bond is kept and compared.
        SetDevilBond(kUnits, kMessage.GetParam1(), static_cast<uint16_t>(kMessage.GetParam2()));
        return true;
    case RvTaskMessage222::CODE:
        SetStep(500);
        PopOwnPlayer(kUnits, kMessage);
        return true;
    case RvTaskMessage223::CODE:
        SetStep(600);
        PopPlayer(kUnits, kMessage);
        return true;
    case RvTaskMessage224::CODE:
        SetStep(700);
        PopOwnPartner(kUnits, kMessage);
        return true;
    case RvTaskMessage225::CODE:
        SetStep(800);
        PopPartnerDevil(kUnits, kMessage);
        return true;
    case RvTaskMessage226::CODE:
        SetStep(900);
        PopFieldDevil(kUnits, kMessage);
        return true;
    case RvTaskMessage227::CODE:
        SetStep(1000);
        PopDropUnit(kUnits, kMessage);
        return true;
    case RvTaskMessage228::CODE:
        SetStep(1100);
        PopHumanNpc(kUnits, kMessage);
        return true;
    case RvTaskMessage229::CODE:
        SetStep(1200);
        PopGimmick(kUnits, kMessage);
        return true;
    case RvTaskMessage472::CODE:
        SetStep(1300);
        PopBazaar(kUnits, kMessage);
        return true;
    case RvTaskMessage777::CODE:
        PopPickingPoint(kUnits, kMessage);
        return true;
    default:
        return false;
    }
}

void UnitInfoUpdateTask::PopOwnPlayer(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    // A message that has the right code but another class gives null here, which leaves pkData
    // null and ends the handler at the test below. The other creation handlers start the same way.
    RvTaskMessage222* pkPop = dynamic_cast<RvTaskMessage222*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    // No zone is compared for the own player. The other creation handlers drop a message whose
    // zone differs from m_zoneStamp.
    if (!pkInfo || !pkData || !pkData->m_status || !pkData->m_appearance)
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitAppearance& kLooks = *pkData->m_appearance;
    const RvPCDataRecord* pkPc = pkInfo->GetPCData(kLooks.m_bodyType);
    // Without a player record the radius is 100, the same as a table size of 10 would give.
    kStatus.m_bodyRadius = pkPc ? static_cast<uint32_t>(RvRecordValue<int32_t>(*pkPc, RvPcRecord::SIZE) * 10) : 100;
    SetStep(501);
    if (IsStaff(&kLooks))
        StaffTitle(kStatus);
    else
        TitleOfTable(*pkInfo, kStatus, kStatus.m_titleId);
    // The threshold asked for is that of the following level: a unit at level 10 gets the value
    // for 11.
    kStatus.m_nextExp = GetExpForLevel(kStatus.m_level + 1);
    // An own player who arrives with no hit points is marked down and the continue interface is
    // requested as well, which is why MarkDown alone is not enough here. The request is posted
    // before the unit is created and does not depend on AddUnit.
    if (kStatus.m_hp < 1) {
        kStatus.m_state = 6;
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_CONTINUE, 1),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
    }
    SetStep(502);
    RvCoomon::ResolveStatusEffects(&kStatus);
    // Starts as false so that m_lootMode gets a defined value even if the option lookup does not
    // set one.
    bool bLoot = false;
    GetInsideOptions().GetBool("Loot", bLoot);
    kStatus.m_lootMode = bLoot;
    // The player block is optional. Skills are resolved before their cost factors are updated, the
    // same order as for the own partner's active skills.
    if (RvPlayerData* pkOwn = pkData->m_playerData) {
        RvCoomon::ResolveSkillTable(pkOwn->m_skills);
        for (auto& kExpert : pkOwn->m_experts)
            RvCoomon::UpdateExpertRanks(kExpert.second);
        RvCoomon::UpdateSkillTableCostFactors(pkOwn->m_skills, pkOwn->m_skillCostModifiers);
    }
    // With false the display table is left untouched; only the empty slots are dropped and the
    // weapon class is set.
    CleanEquipment(*pkInfo, kLooks, false);
    pkData->m_modelData = pkInfo->GetCModelData1(kLooks.m_bodyType);
    SetStep(503);
    float afAt[3];
    const int32_t iId = pkPop->GetUnitId();
    // If the unit is not added, the step stays at 503 and the settings below are skipped, as they
    // address the unit by its id.
    if (!kUnits.AddUnit(RV_UNIT_OWN_PLAYER, iId, kStatus.m_name, kLooks.m_bodyType, PopPosition(*pkPop, afAt),
                        pkPop->GetDirection(), pkData))
        return;
    kUnits.SetUnitLoadPriority(iId, 1);
    kUnits.SetUnitGaugeMode(iId, 0);
    kUnits.SetUnitIdleDelay(iId, 50);
    SetStep(599);
}

void UnitInfoUpdateTask::PopPlayer(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage223* pkPop = dynamic_cast<RvTaskMessage223*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || !pkData->m_status || !pkData->m_appearance || pkPop->GetZoneId() != m_zoneStamp)
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitAppearance& kLooks = *pkData->m_appearance;
    const RvPCDataRecord* pkPc = pkInfo->GetPCData(kLooks.m_bodyType);
    kStatus.m_bodyRadius = pkPc ? static_cast<uint32_t>(RvRecordValue<int32_t>(*pkPc, RvPcRecord::SIZE) * 10) : 100;
    // The partner may have come into view before its owner, when no title could be made from the
    // owner's name. If it is already known, its title is written now; this is the devil's title,
    // not the player's. PopPartnerDevil covers the opposite order of arrival.
    const int32_t iPartner = pkPop->GetPartnerUnitId();
    RvUnitStatus* pkDevilStatus = kUnits.GetUnitStatus(iPartner);
    RvUnitDevilInfo* pkDevil = kUnits.GetUnitDevilBlock(iPartner);
    if (pkDevilStatus && pkDevil)
        MakeDevilTitle(pkDevilStatus->m_titleText, kStatus.m_name, pkDevil->m_bond);
    SetStep(601);
    kStatus.m_nextExp = GetExpForLevel(kStatus.m_level + 1);
    // The order sets the precedence: the staff title wins over the clan, and the clan over the
    // chosen title. A clan named Foo is shown as "[Foo]", and m_titleId is then not used.
    if (IsStaff(&kLooks)) {
        StaffTitle(kStatus);
    } else if (!kStatus.m_clanName.empty()) {
        std::snprintf(kStatus.m_titleText, RvUnitStatus::TITLE_SIZE, "[%s]", kStatus.m_clanName.c_str());
    } else {
        TitleOfTable(*pkInfo, kStatus, kStatus.m_titleId);
    }
    MarkDown(kStatus);
    RvCoomon::ResolveStatusEffects(&kStatus);
    pkData->m_modelData = pkInfo->GetCModelData1(kLooks.m_bodyType);
    // With true, the items that remain after the empty slots are gone are also entered in the
    // display table, one entry per slot.
    CleanEquipment(*pkInfo, kLooks, true);
    SetStep(602);
    float afAt[3];
    if (kUnits.AddUnit(RV_UNIT_OTHER_PLAYER, pkPop->GetUnitId(), kStatus.m_name, kLooks.m_bodyType,
                       PopPosition(*pkPop, afAt), pkPop->GetDirection(), pkData))
        SetStep(699);
}

void UnitInfoUpdateTask::PopOwnPartner(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage224* pkPop = dynamic_cast<RvTaskMessage224*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || pkPop->GetZoneId() != m_zoneStamp)
        return;
    // Checks the status and devil blocks as well as the record, so the references taken below are
    // valid once this returns non-null.
    const RvDevilDataRecord* pkRecord = CompleteDevil(*pkInfo, *pkData);
    if (!pkRecord)
        return;
    SetStep(701);
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitDevilInfo& kDevil = *pkData->m_devilInfo;
    const int32_t iId = pkPop->GetUnitId();
    DevilStatusValues(*pkRecord, kStatus);
    kStatus.m_nextExp = GetExpForLevel(kStatus.m_level + 1);
    // The own player may not be known yet. The title, the link to the partner and the summon cost
    // each allow for that; creating the unit does not.
    RvUnitData* pkOwner = kUnits.GetOwnPlayerUnitData();
    RvUnitStatus* pkOwnerStatus = pkOwner ? static_cast<RvUnitStatus*>(pkOwner->m_status) : nullptr;
    if (pkOwnerStatus) {
        MakeDevilTitle(kStatus.m_titleText, pkOwnerStatus->m_name, kDevil.m_bond);
        // Links the owner to the devil by unit id, not by pointer. PopPartnerDevil and
        // RetryDevilTitle set the same link for the owners they find.
        pkOwnerStatus->m_partnerUnitId = iId;
    }
    // The title is still empty when there was no owner to name or no text came out. The count
    // starts at 0 and RetryDevilTitle raises it.
    if (!kStatus.m_titleText[0])
        PostTitleRetry(iId, 0);
    MarkDown(kStatus);
    RvCoomon::ResolveStatusEffects(&kStatus);
    // Copies the table value that DevilStatusValues stored in the status, so that call must come
    // first.
    kDevil.m_devilValue = kStatus.m_devilValue;
    kDevil.m_devilByte = pkRecord->Get<uint8_t>(RvDevilRecord::DEVIL_BYTE);
    // RetryDevilTitle and SetDevilBond find the owner through this id.
    kDevil.m_ownerId = kUnits.GetOwnPlayerId();
    RvCoomon::ResolveSkillTable(kDevil.m_activeSkills);
    RvCoomon::ResolveSkillTable(kDevil.m_reserveSkills);
    RvCoomon::ResolveSkillTable(kDevil.m_learningSkills);
    RvCoomon::UpdateSkillTableCostFactors(kDevil.m_activeSkills, kDevil.m_costModifiers);
    SetStep(702);
    if (RvUnitPartnerInfo* pkPartner = pkData->m_partnerInfo) {
        pkPartner->m_available = 1;
        pkPartner->m_detailFlag = 1;
        // The formula weighs the alignments of owner and devil. With no owner status there is only
        // one alignment, so the cost then comes from the level and m_devilByteB alone.
        pkPartner->m_summonCost =
            pkOwnerStatus ? static_cast<int32_t>(RvCoomon::CalcFormulaPow006(
                                kStatus.m_level, kStatus.m_devilByteB, pkOwnerStatus->m_alignment, kStatus.m_alignment))
                          : static_cast<int32_t>(MultiplyToFloat(kStatus.m_level, kStatus.m_devilByteB));
    }
    RvPlayerData* pkOwn = pkOwner ? static_cast<RvPlayerData*>(pkOwner->m_playerData) : nullptr;
    // Without the own player's data there is no devil list to enter this one in, and the handler
    // ends before AddUnit with the step at 702.
    if (!pkOwn)
        return;
    // The slot is the key, so a devil listed there before is replaced. The entry is made ahead of
    // AddUnit and remains even if the unit is not added.
    if (pkData->m_partnerInfo)
        pkOwn->m_devils[pkData->m_partnerInfo->m_slot] = pkData;
    pkData->m_modelData = pkInfo->GetCModelData2(kDevil.m_modelId);
    SetStep(703);
    float afAt[3];
    if (!kUnits.AddUnit(RV_UNIT_OWN_PARTNER, iId, kStatus.m_name, kDevil.m_modelId, PopPosition(*pkPop, afAt),
                        pkPop->GetDirection(), pkData))
        return;
    kUnits.SetUnitLoadPriority(iId, 1);
    kUnits.SetUnitGaugeMode(iId, 0);
    SetStep(799);
}

void UnitInfoUpdateTask::PopPartnerDevil(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage225* pkPop = dynamic_cast<RvTaskMessage225*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || pkPop->GetZoneId() != m_zoneStamp)
        return;
    const RvDevilDataRecord* pkRecord = CompleteDevil(*pkInfo, *pkData);
    if (!pkRecord)
        return;
    SetStep(801);
    RvUnitStatus& kStatus = *pkData->m_status;
    const int32_t iId = pkPop->GetUnitId();
    DevilStatusValues(*pkRecord, kStatus);
    // The alignment is taken from the table here, replacing what the message held. PopOwnPartner
    // keeps the value of the message and uses it for the summon cost.
    kStatus.m_alignment = pkRecord->Get<int16_t>(RvDevilRecord::ALIGNMENT);
    // The owner's id comes with the message. If the owner is not in view yet, the title waits for
    // PopPlayer or for the retry posted below.
    if (RvUnitStatus* pkOwner = kUnits.GetUnitStatus(pkPop->GetOwnerUnitId())) {
        MakeDevilTitle(kStatus.m_titleText, pkOwner->m_name, pkData->m_devilInfo->m_bond);
        pkOwner->m_partnerUnitId = iId;
    }
    if (!kStatus.m_titleText[0])
        PostTitleRetry(iId, 0);
    MarkDown(kStatus);
    RvCoomon::ResolveStatusEffects(&kStatus);
    RvCoomon::ResolveSkillTable(pkData->m_devilInfo->m_activeSkills);
    float afAt[3];
    if (kUnits.AddUnit(RV_UNIT_OTHER_PARTNER, iId, kStatus.m_name, pkData->m_devilInfo->m_modelId,
                       PopPosition(*pkPop, afAt), pkPop->GetDirection(), pkData))
        SetStep(899);
}

void UnitInfoUpdateTask::PopFieldDevil(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage226* pkPop = dynamic_cast<RvTaskMessage226*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || pkPop->GetZoneId() != m_zoneStamp)
        return;
    const RvDevilDataRecord* pkRecord = CompleteDevil(*pkInfo, *pkData);
    if (!pkRecord)
        return;
    SetStep(901);
    RvUnitStatus& kStatus = *pkData->m_status;
    // A field devil has no owner to name: its title comes from its own record, and no retry is
    // needed.
    TitleOfTable(*pkInfo, kStatus, pkRecord->Get<uint32_t>(RvDevilRecord::TITLE_ID));
    // The effects have to be cleared before ResolveStatusEffects, so that a devil that is already
    // down has none left to resolve. This is the difference from MarkDown.
    if (kStatus.m_hp < 1) {
        kStatus.m_state = 6;
        kStatus.m_statusEffects.clear();
    }
    kStatus.m_devilByteB = pkRecord->Get<uint8_t>(RvDevilRecord::BYTE_B);
    RvCoomon::ResolveStatusEffects(&kStatus);
    RvCoomon::ResolveSkillTable(pkData->m_devilInfo->m_activeSkills);
    float afAt[3];
    if (kUnits.AddUnit(RV_UNIT_FIELD_DEVIL, pkPop->GetUnitId(), kStatus.m_name, pkData->m_devilInfo->m_modelId,
                       PopPosition(*pkPop, afAt), pkPop->GetDirection(), pkData))
        SetStep(999);
}

// Handles units that appear in connection with another one, the source. The kind of the message
// selects the case: 5 turns the source into a body or makes one, 6 and 7 put a new unit in place
// of the source, and 8 and 9 add a unit and leave the source alone. Any other kind is ignored.
void UnitInfoUpdateTask::PopDropUnit(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage227* pkPop = dynamic_cast<RvTaskMessage227*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || !pkData->m_status || pkPop->GetZoneId() != m_zoneStamp)
        return;
    const int32_t iId = pkPop->GetUnitId();
    const int32_t iSource = pkPop->GetValueA();
    const int iReason = pkPop->GetKind();
    float afAt[3];
    PopPosition(*pkPop, afAt);
    // The status and the unit are looked up separately, so a known source may still have a null
    // status; each use of pkSource below tests for it.
    RvUnitStatus* pkSource = kUnits.GetUnitStatus(iSource);
    const bool bSourceKnown = kUnits.FindUnit(iSource) != nullptr;
    switch (iReason) {
    case 5: {
        SetStep(1001);
        if (bSourceKnown) {
            // A source already in view is kept and no second unit is added. The alias ties its id
            // to the new one, and it is set first because RefreshUnit below is called with the new
            // id.
            kUnits.SetUnitAlias(iSource, iId);
            // A source of kind 3 is not changed at once. The replacement is noted under the new
            // id, m_sourceMap leads from the old id to the new one, and a message to this task
            // follows after 2.5 seconds to carry on with the body.
            if (pkSource && pkSource->m_kind == 3) {
                Replacement kRecord;
                kRecord.m_unitId = iId;
                kRecord.m_sourceId = iSource;
                kRecord.m_reason = 4;
                m_replacements[iId] = kRecord;
                m_sourceMap[iSource] = iId;
                PostToSelf(new RvTaskMessage(BODY_SHOW_CODE, iId, 0), 2.5f);
            } else {
                // Any other source is turned into the body on the spot: its kind and NPC type are
                // changed where those blocks exist, then it is refreshed.
                if (pkSource)
                    pkSource->m_kind = 2;
                if (RvUnitNpcInfo* pkNpc = kUnits.GetUnitBlock40(iSource))
                    pkNpc->m_npcType = 5;
                kUnits.RefreshUnit(iId);
            }
            break;
        }
        // The source is not in view, so the body is built from the message and the devil table as
        // a field devil that is already down: state 6 with 0 of 10 hit points. This case needs the
        // devil block; without it nothing is added.
        const RvDevilDataRecord* pkRecord = CompleteDevil(*pkInfo, *pkData);
        if (!pkRecord)
            return;
        RvUnitStatus& kStatus = *pkData->m_status;
        kStatus.m_state = 6;
        kStatus.m_hp = 0;
        kStatus.m_maxHp = 10;
        TitleOfTable(*pkInfo, kStatus, pkRecord->Get<uint32_t>(RvDevilRecord::TITLE_ID));
        kUnits.AddUnit(RV_UNIT_FIELD_DEVIL, iId, kStatus.m_name, pkData->m_devilInfo->m_modelId, afAt,
                       pkPop->GetDirection(), pkData);
        break;
    }
    case 8:
    case 9:
        SetStep(1002);
        // The flag is 1 when there is no source (an id below 1) or when the source is the own
        // player. With an own id of 70, sources 0 and 70 give 1 and source 71 gives 0.
        if (pkData->m_npcInfo)
            pkData->m_npcInfo->m_flagA = (iSource < 1 || iSource == kUnits.GetOwnPlayerId()) ? 1 : 0;
        // No name is given, and the message kind stands where the devil and NPC handlers pass a
        // model id.
        if (kUnits.AddUnit(RV_UNIT_NPC, iId, "", iReason, afAt, pkPop->GetDirection(), pkData))
            kUnits.SetUnitGaugeMode(iId, -2);
        break;
    case 6:
    case 7:
        SetStep(1003);
        if (bSourceKnown) {
            // As with a body, a source of kind 3 is only noted for later, but no message is posted
            // here. Kind 6 is recorded as reason 6 and kind 7 as reason 5. The new unit is still
            // added below in either case.
            if (pkSource && pkSource->m_kind == 3) {
                Replacement kRecord;
                kRecord.m_unitId = iId;
                kRecord.m_sourceId = iSource;
                kRecord.m_reason = iReason == 6 ? 6 : 5;
                m_replacements[iId] = kRecord;
                m_sourceMap[iSource] = iId;
            } else {
                // Both calls go by the source's id, so the departure with its effect comes before
                // the removal.
                DepopDevilWithEffect(iSource, 6);
                RemoveUnitNow(iSource);
            }
        }
        if (kUnits.AddUnit(RV_UNIT_NPC, iId, "", iReason, afAt, pkPop->GetDirection(), pkData))
            kUnits.SetUnitGaugeMode(iId, -2);
        break;
    default:
        // Returning instead of breaking leaves the step at 1000, which sets an unknown kind apart
        // from a handled one that reaches 1099.
        return;
    }
    SetStep(1099);
}

void UnitInfoUpdateTask::PopHumanNpc(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage228* pkPop = dynamic_cast<RvTaskMessage228*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || !pkData->m_status || !pkData->m_npcInfo || pkPop->GetZoneId() != m_zoneStamp)
        return;
    const int32_t iRecordId = pkPop->GetValueA();
    const RvHNPCDataRecord* pkRecord = pkInfo->GetHNPCData(iRecordId);
    if (!pkRecord) {
        NiLogMessage(LOG_UNIT_POP, "No HNpcData ID[%d]\n", iRecordId);
        return;
    }
    const uint8_t ucType = pkRecord->Get<uint8_t>(RvHNpcRecord::NPC_TYPE);
    // Indexed by the type from the record: 0 and 1 make a human NPC, 2 a devil NPC and 3 a plain
    // NPC. The check below keeps the index in range; the type is unsigned, so testing the upper
    // end is enough. A new type needs both an entry here and a higher limit.
    static constexpr int aiKinds[4] = {RV_UNIT_HUMAN_NPC, RV_UNIT_HUMAN_NPC, RV_UNIT_DEVIL_NPC, RV_UNIT_NPC};
    if (ucType > 3) {
        // No unit kind stands for these types; the record is reported and nothing is made.
        NiLogMessage(LOG_UNIT_POP, "HNpcData ID[%d] NPC type[%d]\n", iRecordId, ucType);
        return;
    }
    SetStep(1101);
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitNpcInfo& kNpc = *pkData->m_npcInfo;
    const std::string kName(pkRecord->TextAt(RvHNpcRecord::NAME).substr(0, RvUnitStatus::NAME_SIZE - 1));
    std::snprintf(kStatus.m_name, RvUnitStatus::NAME_SIZE, "%s", kName.c_str());
    TitleOfTable(*pkInfo, kStatus, pkRecord->Get<uint32_t>(RvHNpcRecord::TITLE_ID));
    // Hit points are a fixed 10 of 10 and not read from the record. Gimmicks, bazaars and picking
    // points get the same.
    kStatus.m_maxHp = kStatus.m_hp = 10;
    kStatus.m_gender = pkRecord->Get<uint8_t>(RvHNpcRecord::GENDER);
    // The stored type is one higher than that of the record, so 0 to 3 become 1 to 4. The other
    // handlers use 5 for a body, 10 for a gimmick, 11 for a bazaar and 12 for a picking point.
    kNpc.m_npcType = static_cast<uint8_t>(ucType + 1);
    kNpc.m_modelId = pkRecord->Get<int32_t>(RvHNpcRecord::MODEL_ID);
    // Only type 0 takes its looks from the record. They are consecutive bytes from LOOKS: hair at
    // +0, eyes at +1 and the three look bytes at +2 to +4.
    if (ucType == 0) {
        kNpc.m_hairColor = pkRecord->Get<uint8_t>(RvHNpcRecord::LOOKS);
        kNpc.m_eyeColor = pkRecord->Get<uint8_t>(RvHNpcRecord::LOOKS + 1);
        for (int i = 0; i < 3; ++i)
            kNpc.m_lookBytes[i] = pkRecord->Get<uint8_t>(RvHNpcRecord::LOOKS + 2 + i);
        for (int iPart = 0; iPart < RvHNpcRecord::PART_COUNT; ++iPart) {
            // The part names lie one after another in fields of PART_SIZE bytes, so part 2 starts
            // at PARTS + 2 * PART_SIZE. The cut to PART_SIZE - 1 characters keeps a name from
            // running into the next field.
            const std::string_view kPart = pkRecord->TextAt(RvHNpcRecord::PARTS + iPart * RvHNpcRecord::PART_SIZE)
                                               .substr(0, RvHNpcRecord::PART_SIZE - 1);
            // An empty field leaves the entry of that part as it was.
            if (!kPart.empty())
                kNpc.m_partFiles[iPart] = std::string(kPart);
        }
    }
    pkData->m_modelData = pkInfo->GetCModelData1(kNpc.m_modelId);
    float afAt[3];
    const int32_t iId = pkPop->GetUnitId();
    if (kUnits.AddUnit(aiKinds[ucType], iId, kStatus.m_name, kNpc.m_modelId, PopPosition(*pkPop, afAt),
                       pkPop->GetDirection(), pkData)) {
        kUnits.SetUnitGaugeMode(iId, -2);
        SetStep(1199);
    }
}

void UnitInfoUpdateTask::PopGimmick(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage229* pkPop = dynamic_cast<RvTaskMessage229*>(&kMessage);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkInfo || !pkData || !pkData->m_status || !pkData->m_npcInfo || pkPop->GetZoneId() != m_zoneStamp)
        return;
    const int32_t iRecordId = pkPop->GetValueA();
    const RvONPCDataRecord* pkRecord = pkInfo->GetONPCData(iRecordId);
    if (!pkRecord) {
        NiLogMessage(LOG_UNIT_POP, "No ONpcData ID[%d]\n", iRecordId);
        return;
    }
    SetStep(1201);
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitNpcInfo& kNpc = *pkData->m_npcInfo;
    kStatus.m_maxHp = kStatus.m_hp = 10;
    kNpc.m_npcType = 10;
    kNpc.m_ownModel = pkRecord->Get<int32_t>(RvONpcRecord::OWN_MODEL);
    // A gimmick without a model of its own depends on a helper name; if that is missing, it is
    // reported and no unit is made. The model name is optional.
    if (kNpc.m_ownModel == 0) {
        const std::string_view kHelper =
            pkRecord->TextAt(RvONpcRecord::HELPER_NAME).substr(0, RvONpcRecord::TEXT_SIZE - 1);
        if (kHelper.empty()) {
            NiLogMessage(LOG_UNIT_POP, "No Gimmick Helper ID[%d]\n", iRecordId);
            return;
        }
        kNpc.m_helperName = std::string(kHelper);
        const std::string_view kModel =
            pkRecord->TextAt(RvONpcRecord::MODEL_NAME).substr(0, RvONpcRecord::TEXT_SIZE - 1);
        if (!kModel.empty()) {
            kNpc.m_modelName = std::string(kModel);
            RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
            KvZoneObjectTable* pkObjects = pkField ? pkField->GetZoneObjectTable() : nullptr;
            // The index is looked up by model name among the zone's objects. With no object table
            // it becomes 0; with no field task it is left unchanged.
            if (pkField)
                kNpc.m_fieldIndex = pkObjects ? FindZoneObjectId(pkObjects, kNpc.m_modelName.c_str()) : 0;
        }
    }
    const int8_t cFlags = pkPop->GetByteB();
    // The two lowest bits are split into separate flags: 3 sets both, 2 sets only m_flagB, and
    // higher bits are ignored.
    kNpc.m_flagA = (cFlags & 0x1) ? 1 : 0;
    kNpc.m_flagB = (cFlags & 0x2) ? 1 : 0;
    pkData->m_modelData = pkInfo->GetCModelData3(pkRecord->Get<int32_t>(RvONpcRecord::MODEL_ID));
    float afAt[3];
    const int32_t iId = pkPop->GetUnitId();
    if (kUnits.AddUnit(RV_UNIT_GIMMICK, iId, kStatus.m_name, 0, PopPosition(*pkPop, afAt), pkPop->GetDirection(),
                       pkData)) {
        kUnits.SetUnitGaugeMode(iId, -2);
        SetStep(1299);
    }
}

void UnitInfoUpdateTask::PopBazaar(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage472* pkPop = dynamic_cast<RvTaskMessage472*>(&kMessage);
    RvUnitData* pkData = pkPop ? static_cast<RvUnitData*>(pkPop->m_spUnitData) : nullptr;
    // Nothing here comes from the data tables, so unlike most handlers this one does not need
    // RvGameInfoTask.
    if (!pkData || !pkData->m_status || static_cast<int32_t>(pkPop->m_zoneValue) != m_zoneStamp)
        return;
    pkData->m_status->m_maxHp = pkData->m_status->m_hp = 10;
    // The NPC block is optional here, whereas PopHumanNpc and PopGimmick refuse a message without
    // it.
    if (pkData->m_npcInfo)
        pkData->m_npcInfo->m_npcType = 11;
    const float afAt[3] = {pkPop->m_x, pkPop->m_y, 0.0f};
    // The message's m_z is passed as the direction, not as a height; the height in afAt stays 0.
    if (kUnits.AddUnit(RV_UNIT_BAZAAR, pkPop->m_unitId, pkData->m_status->m_name, 0, afAt, pkPop->m_z, pkData)) {
        kUnits.SetUnitGaugeMode(pkPop->m_unitId, -2);
        SetStep(1399);
    }
}

void UnitInfoUpdateTask::PopPickingPoint(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    RvTaskMessage777* pkPop = dynamic_cast<RvTaskMessage777*>(&kMessage);
    RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
    if (!pkData || !pkData->m_status || static_cast<int32_t>(pkPop->m_zoneId) != m_zoneStamp)
        return;
    pkData->m_status->m_maxHp = pkData->m_status->m_hp = 10;
    if (pkData->m_npcInfo)
        pkData->m_npcInfo->m_npcType = 12;
    const float afAt[3] = {pkPop->m_x, pkPop->m_y, 0.0f};
    // The unit gets an empty name. This handler sets no step numbers, so the step keeps its
    // earlier value.
    if (kUnits.AddUnit(RV_UNIT_PICKING, pkPop->m_unitId, "", 0, afAt, pkPop->m_direction, pkData))
        kUnits.SetUnitGaugeMode(pkPop->m_unitId, -2);
}

void UnitInfoUpdateTask::RetryDevilTitle(RvUnitInfo& kUnits, int32_t iDevilId, int32_t iCount)
{
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iDevilId);
    RvUnitDevilInfo* pkDevil = kUnits.GetUnitDevilBlock(iDevilId);
    // The devil may have left during the delay, or its kind may have changed. Returning here also
    // ends the chain, since no further retry is posted.
    if (!pkStatus || !pkDevil || pkStatus->m_kind != 1)
        return;
    // The owner is looked up anew on each attempt. Once found, the title is written, the owner is
    // linked to the devil, and the refresh makes the change known to the unit.
    if (RvUnitStatus* pkOwner = kUnits.GetUnitStatus(pkDevil->m_ownerId)) {
        MakeDevilTitle(pkStatus->m_titleText, pkOwner->m_name, pkDevil->m_bond);
        pkOwner->m_partnerUnitId = iDevilId;
        kUnits.RefreshUnit(iDevilId);
    }
    // Retries go on only while the title is empty. The first message carries 0 and the last one
    // TITLE_RETRIES, which makes at most TITLE_RETRIES + 1 attempts per chain.
    if (!pkStatus->m_titleText[0] && iCount < TITLE_RETRIES)
        PostTitleRetry(iDevilId, iCount + 1);
    SetStep(6499);
}

void UnitInfoUpdateTask::SetDevilBond(RvUnitInfo& kUnits, int32_t iDevilId, uint16_t usBond)
{
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iDevilId);
    RvUnitDevilInfo* pkDevil = kUnits.GetUnitDevilBlock(iDevilId);
    if (!pkDevil)
        return;
    // Stored before the owner is looked up, so that a later retry builds the title with the new
    // bond even if the owner is missing now.
    pkDevil->m_bond = usBond;
    RvUnitStatus* pkOwner = kUnits.GetUnitStatus(pkDevil->m_ownerId);
    if (pkOwner && pkStatus) {
        // The title is made again on each bond change, as the new value may fall in another band:
        // going from 500 to 501 changes the text from 10350 to 10351.
        MakeDevilTitle(pkStatus->m_titleText, pkOwner->m_name, usBond);
        kUnits.RefreshUnit(iDevilId);
    } else {
        PostTitleRetry(iDevilId, 0);
    }
    SetStep(5799);
}
