// The server's cast replies to the skill execution task: cast start (303), cast end or break
// (304), refusal (307), the area, skill-enabled and consumed-item notices (309, 310, 771), and
// the per-frame cast end step.

#include "client/app/RvGameSystem.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteSupport.h"
#include "client/game/RvSkillFunctions.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <type_traits>

using namespace RvSkillExecute;

namespace {

bool InCastEndSoundList(int32_t iSkillId)
{
    static const int32_t akSkills[] = {5410, 5413, 5414, 5415, 5437, 5438, 5439, 5440, 5441, 5442, 5443, 5436};
    return std::find(std::begin(akSkills), std::end(akSkills), iSkillId) != std::end(akSkills);
}

} // namespace

void RvSkillExecuteTask::OnSkillEnabled(const RvTaskMessage& kMessage)
{
    const auto* pkMessage = dynamic_cast<const RvTaskMessage310*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext, false) || pkMessage->Get<0>() != kContext.m_iPlayer)
        return;
    RvSkillEntry* pkEntry = LearnedSkill(kContext, kContext.m_iPlayer, static_cast<int32_t>(pkMessage->Get<1>()));
    const int8_t cByte = pkMessage->Get<2>();
    if (pkEntry && (cByte == 0 || cByte == 1))
        pkEntry->m_usable = static_cast<uint8_t>(cByte);
}

void RvSkillExecuteTask::OnAreaNotice(const RvTaskMessage& kMessage)
{
    const auto* pkMessage = dynamic_cast<const RvTaskMessage309*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext))
        return;
    const int32_t iUnitId = pkMessage->Get<0>();
    const uint8_t ucKind = static_cast<uint8_t>(pkMessage->Get<1>());
    const int32_t iIndex = static_cast<int32_t>(pkMessage->Get<2>());
    const RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId);
    if (!kContext.m_pkUnits->GetUnitData(iUnitId) || !pkStatus)
        return;
    SendToType(new RvTaskMessage116(iUnitId, ucKind, iIndex), RV_TASK_TYPE_UNIT_INFO_UPDATE);
    std::string kText;
    if (ucKind == 0)
        kText = SystemText(*kContext.m_pkInfo, 1453, pkStatus->m_name, iIndex, true);
    else if (ucKind == 1 && (iIndex == 0 || iIndex == 1))
        kText = SystemText(*kContext.m_pkInfo, iIndex == 0 ? 1454 : 1455, pkStatus->m_name, 0, false);
    if (!kText.empty())
        PostToType(new RvTaskMessage40(kText.c_str(), 7), RV_TASK_TYPE_INTERFACE_CHAT, 2.5f);
}

void RvSkillExecuteTask::OnItemConsumed(const RvTaskMessage& kMessage)
{
    const auto* pkMessage = dynamic_cast<const RvTaskMessage771*>(&kMessage);
    Context kContext;
    // Only the item a utility skill remembered; none is remembered before.
    if (!pkMessage || m_iConsumedItemId == 0 || !GetContext(kContext) || pkMessage->Get<0>() != m_llConsumedItem)
        return;
    const int32_t iResult = pkMessage->Get<1>();
    const int32_t iCount = pkMessage->Get<2>();
    const RvCItemDataRecord* pkItem = kContext.m_pkInfo->GetCItemData(m_iConsumedItemId);
    const std::string kName = pkItem ? std::string(pkItem->TextAt(RvTextField::CITEM_NAME)) : std::string();
    std::string kText;
    if (iResult == 0) {
        kText = SystemText(*kContext.m_pkInfo, 1100, kName, iCount, true);
    } else if (iResult == 3) {
        kText = SystemText(*kContext.m_pkInfo, 1102, kName, 0, false);
    } else if (iResult == 4) {
        const char* pcFormat = kContext.m_pkInfo->GetSystemMessageText(1101);
        if (pcFormat)
            kText = RvCoomon::FormatDataText(pcFormat, {kName, iCount, int32_t(m_usConsumedCount) - iCount}, 255);
    } else {
        kText = GetMessage(25021);
    }
    if (!kText.empty())
        RvCoomon::PostChatText(kText.c_str(), 1);
}

void RvSkillExecuteTask::OnCastStart(const RvTaskMessage& kMessage)
{
    SetStep(1301);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage303*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext)) {
        SetStep(1400);
        return;
    }
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iUnitId = pkMessage->Get<0>();
    const int32_t iSkillId = static_cast<int32_t>(pkMessage->Get<1>());
    const uint8_t ucSequence = static_cast<uint8_t>(pkMessage->Get<2>());
    const float fCastEnd = pkMessage->Get<3>();
    const uint8_t ucCharges = pkMessage->Get<4>();
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (iUnitId <= 0 || !kUnits.GetUnitData(iUnitId) || !pkStatus || !pkSkill) {
        SetStep(1400);
        return;
    }
    const uint32_t uiCastEnd = ToTick(kContext, fCastEnd);
    const bool bNew = m_kUses.find(iUnitId) == m_kUses.end();
    SkillUseEntry& kEntry = UseEntry(iUnitId);
    kEntry.m_skillId = iSkillId;
    kEntry.m_sequence = ucSequence;
    kEntry.m_chargesLeft = ucCharges;
    kEntry.m_castEnd = uiCastEnd;
    kEntry.m_speedAfterCast = pkMessage->Get<7>();
    kEntry.m_startedByServer = 1;
    FillFromSkill(kEntry, *pkSkill);
    kEntry.m_state = (iSkillId == 5704 || iSkillId == 5705) ? 9 : 1;
    if (bNew)
        kEntry.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
    const int iSlot = SlotOf(kContext, iUnitId);
    const bool bOwnSlot = !bNew && iSlot >= 0 && kEntry.m_slot == iSlot;
    if (kEntry.m_skillKind != 0) {
        if (bOwnSlot) {
            if (iSkillId == 5895)
                PostToType(new RvTaskMessage102(iUnitId, iSkillId, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
            if (iSkillId == 5715) {
                kEntry.m_busy = 1;
                pkStatus->m_busy = 1;
                kEntry.m_targetKind = 2;
            }
        } else if (iSkillId == 5715 && pkStatus->m_busy == 0) {
            PostToType(new RvTaskMessage111(iUnitId, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
            kEntry.m_busy = 1;
            pkStatus->m_busy = 1;
            kEntry.m_targetKind = 2;
        } else {
            PostToType(new RvTaskMessage102(iUnitId, iSkillId, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        }
    }
    if (kEntry.m_skillClass == 5) {
        int32_t iTarget = 0;
        if (!bNew) {
            if (kEntry.m_rangeMode == 5 || kEntry.m_rangeMode == 6) {
                if (RvTaskManager* pkManager = GetManager())
                    pkManager->SendMessage(new RvTaskMessage99(iUnitId, kEntry.m_targetId), GetSerial());
            } else {
                kEntry.m_targetId = iUnitId;
            }
            iTarget = kEntry.m_targetId;
        }
        StartDevilFusion(iUnitId, iTarget, iSkillId, ucSequence, uiCastEnd);
    }
    kUnits.SetUnitSpeed(iUnitId, pkMessage->Get<6>(), 2);
    pkStatus->m_skillId = iSkillId;
    pkStatus->m_skillStartTime = static_cast<int32_t>(m_uiNow);
    pkStatus->m_skillCastTime = fCastEnd;
    pkStatus->m_castEndByte = ucCharges;
    pkStatus->m_actionState = 1;
    if (iSlot >= 0) {
        SkillCommandSlot& kSlot = m_akSlots[iSlot];
        kSlot.m_hold = 0;
        kSlot.m_hasPending = 0;
        kSlot.m_pendingSkill = 0;
        kSlot.m_pendingKind = 0;
        kSlot.m_pendingConfirmed = 0;
        kSlot.m_arguments.clear();
    }
    SetStep(1400);
}

void RvSkillExecuteTask::OnCastEnded(const RvTaskMessage& kMessage)
{
    SetStep(1601);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage304*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext)) {
        SetStep(1700);
        return;
    }
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iUnitId = pkMessage->Get<0>();
    const int32_t iSkillId = static_cast<int32_t>(pkMessage->Get<1>());
    const uint8_t ucSequence = static_cast<uint8_t>(pkMessage->Get<2>());
    const float fReady = pkMessage->Get<3>();
    const float fSpeed = pkMessage->Get<5>();
    const uint8_t ucMode = pkMessage->Get<6>();
    const int iSlot = SlotOf(kContext, iUnitId);
    if (ucMode == 1)
        ::ShowSkillResultText(iUnitId, iSkillId, 2, 0);
    if (ucMode == 1 || ucMode == 3) {
        if (iSkillId == 5704 || iSkillId == 5705)
            Post(new RvTaskMessage89(iUnitId, iSkillId, 0));
        auto kIt = m_kUses.find(iUnitId);
        SkillUseEntry* pkEntry = kIt == m_kUses.end() ? nullptr : &kIt->second;
        const bool bSame = pkEntry && pkEntry->m_skillId == iSkillId && pkEntry->m_sequence == ucSequence;
        RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
        if (iSkillId != 5715) {
            if (bSame) {
                PostToType(new RvTaskMessage106(iUnitId, iSkillId), RV_TASK_TYPE_UNIT_INFO_UPDATE);
                if (pkEntry->m_skillKind == 1 && pkStatus && pkStatus->m_kind == 0) {
                    PostToType(new RvTaskMessage103(iUnitId, iSkillId, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
                    pkEntry->m_rushBlurShown = 0;
                }
                const int8_t cKind = pkEntry->m_skillKind;
                pkEntry->ClearUse();
                if (ucMode == 3)
                    pkEntry->m_castKind = cKind == 5 ? 1 : (cKind == 6 ? 2 : 0);
            }
            if (iSlot >= 0) {
                if (ucMode == 1) {
                    m_akSlots[iSlot].ClearButArguments();
                    if (iSlot == 1) {
                        PostToType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_PARTNER_ACTIVATE),
                                   RV_TASK_TYPE_GAME_PROC_MANAGER);
                        PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_DONE, 12), RV_TASK_TYPE_PARTNER_AI);
                    }
                } else {
                    m_akSlots[iSlot].m_hold = 0;
                    if (iSlot == 1)
                        PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_STOPPED, iUnitId),
                                   RV_TASK_TYPE_PARTNER_AI);
                }
            }
        } else {
            PostToType(new RvTaskMessage111(iUnitId, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
            // The record is cleared first so that the stopped auto-attack (busy 3) is kept.
            if (bSame)
                pkEntry->ClearUse();
            if (pkEntry && ucMode == 1)
                pkEntry->m_busy = 3;
            if (pkStatus && ucMode == 3)
                pkStatus->m_busy = 0;
        }
        const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
        if (kUnits.GetUnitData(iUnitId) && fReady != 0.0f && pkSkill)
            SetGroupCooldown(kContext, iUnitId, SkillValue<int32_t>(*pkSkill, RvSkillUseField::GROUP), fReady);
        if (pkStatus) {
            pkStatus->m_skillId = iSkillId;
            pkStatus->m_skillStartTime = 0;
            pkStatus->m_stiffEnd = 0.0f;
            pkStatus->m_actionState = 0;
        }
    } else if (ucMode == 0) {
        EndActionByServer(kContext, iUnitId, iSkillId, ucSequence, fReady, fSpeed);
    } else {
        SetStep(1700);
        return;
    }
    kUnits.SetUnitSpeed(iUnitId, fSpeed, 2);
    SetStep(1700);
}

void RvSkillExecuteTask::ResetAfterRefusal(const Context& kContext, SkillUseEntry& kEntry, int32_t iSkillId)
{
    const int32_t iUnitId = kEntry.m_unitId;
    const uint32_t uiExpiry = kEntry.m_expiry;
    kEntry = SkillUseEntry();
    kEntry.m_unitId = iUnitId;
    kEntry.m_expiry = uiExpiry;
    if (RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId)) {
        pkStatus->m_skillId = iSkillId;
        pkStatus->m_skillStartTime = 0;
        pkStatus->m_skillCastTime = 0.0f;
        pkStatus->m_actionState = 0;
        pkStatus->m_busy = 0;
    }
    if (iUnitId == kContext.m_iPartner && iUnitId > 0)
        PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_STOPPED, iUnitId), RV_TASK_TYPE_PARTNER_AI);
}

void RvSkillExecuteTask::OnRefused(const RvTaskMessage& kMessage)
{
    SetStep(1701);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage307*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext)) {
        SetStep(1900);
        return;
    }
    const int32_t iUnitId = pkMessage->Get<0>();
    int32_t iSkillId = static_cast<int32_t>(pkMessage->Get<1>());
    const uint8_t ucReason = pkMessage->Get<4>();
    ::ShowSkillResultText(iUnitId, iSkillId, 1, ucReason);
    auto kIt = m_kUses.find(iUnitId);
    if (kIt == m_kUses.end()) {
        SetStep(1900);
        return;
    }
    SkillUseEntry& kEntry = kIt->second;
    const int iSlot = SlotOf(kContext, iUnitId);
    const RvSkillDataRecord* pkRefused = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (kEntry.m_skillId == 5700 && pkRefused && SkillValue<int8_t>(*pkRefused, RvSkillUseField::SKILL_CLASS) == 5) {
        kEntry.m_skillId = iSkillId;
        if (ucReason == 6 || ucReason == 7)
            RvCoomon::OutputSystemMessage(753, nullptr, nullptr, 0);
    }
    if (kEntry.m_skillId != iSkillId) {
        SetStep(1900);
        return;
    }
    switch (kEntry.m_state) {
    case 1:
        if (kEntry.m_startedByServer)
            break;
        if ((ucReason == 8 || ucReason == 9) && iSlot >= 0 && m_akSlots[iSlot].m_hasPending)
            ReplayPending(iSlot, iUnitId, false);
        if (GetManager() && GetManager()->TaskExists(RV_TASK_TYPE_LOGOUT_REQUEST) && iSlot >= 0)
            RvCoomon::CancelLogoutRequest();
        if (iSkillId == 5715)
            PostToType(new RvTaskMessage111(iUnitId, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        else
            PostToType(new RvTaskMessage106(iUnitId, iSkillId), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        ResetAfterRefusal(kContext, kEntry, iSkillId);
        break;
    case 2:
        if (iUnitId == kContext.m_iPlayer && ucReason == 33) {
            RvCoomon::PostChatText(GetMessage(25020), 1);
            PostToType(new RvProcRequestMessage(RV_INTERFACE_STATUS_RESET, kEntry.m_sequence, 0, 0, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        }
        break;
    case 4:
        if (ucReason == 15 && kEntry.m_targetKind == 1 && iUnitId == kContext.m_iPlayer) {
            RvUseSkillMessage* pkRetry =
                new RvUseSkillMessage(kEntry.m_skillId, kEntry.m_slot, iUnitId, kEntry.m_confirmed);
            Post(pkRetry);
        } else if (ucReason != 6 && ucReason != 9 && iSlot >= 0) {
            const int32_t iProcess = iSlot == 0 ? 21 : 27;
            if (GetManager() && GetManager()->TaskExists(iProcess))
                PostToType(new RvTaskMessage(RV_TMES_END_PROCESS, iProcess), RV_TASK_TYPE_GAME_PROC_MANAGER);
        }
        kEntry.m_state = 2;
        break;
    case 9:
        PostToType(new RvTaskMessage106(iUnitId, iSkillId), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        Post(new RvTaskMessage89(iUnitId, iSkillId, ucReason));
        ResetAfterRefusal(kContext, kEntry, iSkillId);
        break;
    default:
        break;
    }
    SetStep(1900);
}

bool RvSkillExecuteTask::RunItemFollowUp(const Context& kContext, SkillUseEntry& kEntry)
{
    // The two arguments are the halves of the item's object id in the own item slots; the
    // kind byte of its ItemData record picks the follow-up.
    const RvItemRecord* pkItem = FindOwnItem(kContext.m_pkUnits->GetUnitStatus(kContext.m_iPlayer),
                                             RvJoinHalves(kEntry.m_argument1, kEntry.m_argument2));
    const RvItemDataRecord* pkData = pkItem ? ItemDataOf(*kContext.m_pkInfo, *pkItem) : nullptr;
    const uint8_t ucKind = pkData ? RvRecordValue<uint8_t>(*pkData, RvItemField::SUB_KIND) : 0;
    const int32_t iUnitId = kEntry.m_unitId;
    const uint8_t ucSequence = kEntry.m_sequence;
    if (ucKind == 64) {
        const RvPlayerData* pkOwnData = kContext.m_pkUnits->GetPlayerData(kContext.m_iPlayer);
        if (!pkOwnData || !pkOwnData->TestFlagSet256(239)) {
            if (iUnitId == kContext.m_iPlayer)
                Post(new RvTaskMessage296(iUnitId, static_cast<int8_t>(ucSequence)));
            if (const char* pcText = kContext.m_pkInfo->GetSystemMessageText(1105))
                RvCoomon::PostChatText(pcText, 1);
            return true;
        }
        // Remembered for the consumed-item notice (771) that answers message 746.
        m_llConsumedItem = pkItem->m_objectId;
        m_iConsumedItemId = static_cast<int32_t>(pkItem->m_itemId);
        m_usConsumedCount = pkItem->m_count;
        Post(new RvTaskMessage746(kEntry.m_argument1, kEntry.m_argument2));
        Post(new RvUseSkillMessage(kEntry.m_skillId, kEntry.m_slot, iUnitId, kEntry.m_confirmed));
        return true;
    }
    if (ucKind < 65 || ucKind > 68)
        return false;
    // The feature windows get the sequence, the skill, the item's ItemData record (its id
    // first) and the object id halves; 99 has the fields of 90-92.
    const int32_t iInterface = ucKind == 65 ? 90 : ucKind == 66 ? 92 : 99;
    static_assert(std::is_same<RvProcRequest91Message, RvProcRequest99Message>::value);
    PostToType(new RvProcRequest91Message(RV_TMES_OPEN_PROCESS, iInterface, ucSequence, kEntry.m_skillId, pkData,
                                          kEntry.m_argument1, kEntry.m_argument2),
               RV_TASK_TYPE_GAME_PROC_MANAGER);
    kEntry.m_utilityOpened = 1;
    return true;
}

void RvSkillExecuteTask::RunCastEnd(const Context& kContext, SkillUseEntry& kEntry)
{
    if (kEntry.m_startedByServer != 1 || kEntry.m_castEnd > m_uiNow)
        return;
    SetStep(1901);
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iUnitId = kEntry.m_unitId;
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    if (!kUnits.GetUnitData(iUnitId) || !pkStatus) {
        SetStep(2000);
        return;
    }
    const bool bOwn = iUnitId == kContext.m_iPlayer;
    if (bOwn) {
        if (kEntry.m_skillKind == 1 || kEntry.m_skillKind == 5 || kEntry.m_skillKind == 6)
            PlaySoundById(2020, 0, 0);
        else if ((kEntry.m_skillKind == 3 || kEntry.m_skillKind == 4) && InCastEndSoundList(kEntry.m_skillId))
            PlaySoundById(2030, 0, 0);
    }
    if (kEntry.m_skillId != 5715)
        PostToType(new RvTaskMessage106(iUnitId, kEntry.m_skillId), RV_TASK_TYPE_UNIT_INFO_UPDATE);
    const int iSlot = SlotOf(kContext, iUnitId);
    if (kEntry.m_state == 9 || kEntry.m_targetKind == 4) {
        kEntry.m_state = 0;
        kEntry.m_skillId = 0;
        kEntry.m_sequence = 0;
        kEntry.m_skillKind = 0;
        pkStatus->m_actionState = 0;
    } else {
        kEntry.m_state = 2;
        // Only the own units' uses of target kind 1 open a feature or carry on by themselves.
        bool bFollowUp = false;
        if (kEntry.m_targetKind == 1 && iSlot >= 0) {
            const int32_t iSeq = kEntry.m_sequence;
            bFollowUp = false;
            switch (kEntry.m_functionCode) {
            case 101:
            case 311:
            case 312:
                PostToType(new RvProcRequest28Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_YES_NO_WARP, kEntry.m_slot,
                                                      kEntry.m_skillId, static_cast<uint8_t>(kEntry.m_skillClass),
                                                      iUnitId, kEntry.m_functionCode),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 300:
                PostToType(new RvTaskMessage862(iUnitId, static_cast<uint8_t>(iSeq), 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 304:
                PostToType(new RvProcRequest37Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_CLAN_BAND, iUnitId,
                                                      static_cast<uint8_t>(iSeq)),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 305:
                PostToType(new RvProcRequestMessage(RV_INTERFACE_STATUS_RESET, iSeq, 0, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 306:
                PostToType(new RvProcRequest67Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_WARP, kEntry.m_skillId,
                                                      static_cast<uint8_t>(iSeq)),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 307:
                PostToType(new RvTaskMessage862(iUnitId, static_cast<uint8_t>(iSeq), 2),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 308:
                PostToType(new RvProcRequestMessage(RV_INTERFACE_SKILL_ALL_RESET, iSeq, 0, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 309:
                PostToType(new RvTaskMessage862(iUnitId, static_cast<uint8_t>(iSeq), 1),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            case 313:
            case 314:
                PostToType(new RvProcRequest78Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_REPAIR_MAX_ENDURANCE,
                                                      kEntry.m_skillId, static_cast<uint8_t>(iSeq),
                                                      kEntry.m_functionCode),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
                break;
            default:
                bFollowUp = true;
                break;
            }
        }
        if (bFollowUp) {
            bool bDone = false;
            if (kEntry.m_skillKind != 0 && kEntry.m_skillClass == 2) {
                if (kEntry.m_argument1 == 0 && kEntry.m_argument2 == 0) {
                    if (RvTaskManager* pkManager = GetManager())
                        pkManager->SendMessage(new RvTaskMessage296(iUnitId, static_cast<int8_t>(kEntry.m_sequence)),
                                               GetSerial());
                    SetStep(2000);
                    return;
                }
                bDone = RunItemFollowUp(kContext, kEntry);
            }
            if (!bDone) {
                int32_t iTarget = 0;
                bool bStop = false;
                if (kEntry.m_skillKind != 0) {
                    if (kEntry.m_rangeMode == 3 || kEntry.m_rangeMode == 8) {
                        iTarget = kContext.m_iPartner;
                        bStop = iTarget <= 0;
                    } else {
                        iTarget = iUnitId;
                    }
                } else if (iSlot == 0) {
                    iTarget = kContext.m_pkPlayer->GetPlayerTargetId();
                } else if (iSlot == 1) {
                    iTarget = kContext.m_pkPlayer->GetPartnerTargetId(true);
                }
                if (!bStop && kEntry.m_confirmed == 0 && iTarget > 0)
                    Post(new RvUseSkillMessage(kEntry.m_skillId, kEntry.m_slot, iTarget, 0));
                if (bStop) {
                    SetStep(2000);
                    return;
                }
            }
        }
        if (kEntry.m_skillId == 5715 && kEntry.m_busy == 1)
            kEntry.m_busy = 2;
        if (kEntry.m_skillKind == 1 && pkStatus->m_kind == 0) {
            PostToType(new RvTaskMessage103(iUnitId, kEntry.m_skillId, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
            kEntry.m_rushBlurShown = 1;
        }
        pkStatus->m_actionState = 2;
    }
    kUnits.SetUnitSpeed(iUnitId, kEntry.m_speedAfterCast, 2);
    kEntry.m_castEnd = 0;
    kEntry.m_speedAfterCast = 0.0f;
    kEntry.m_startedByServer = 0;
    SetStep(2000);
}
