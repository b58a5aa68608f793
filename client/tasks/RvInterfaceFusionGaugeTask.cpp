/*
 * Shows the player's fusion gauge and fusion skills in one window and turns a click on a skill
 * icon into a use request. The constructor opens the window and draws the gauge; after that a
 * gauge message redraws it at once, while the icons are brought up to date in each Update.
 * refreshFlag joins the two paths: messages and clicks raise it, the icon refresh reads it to
 * force a full resend, and Update clears it afterwards. The window is looked up from its handle at
 * each use, so a call without a window does nothing.
 */
#include "client/tasks/RvInterfaceFusionGaugeTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_FusionGauge.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <cstdio>
#include <string>

RV_INTERFACE_TASK(RvInterfaceFusionGaugeTask);

namespace {
constexpr int32_t GAUGE_KIND_MINIMIZED_ICON = 2;

bool IsFusionSkillId(int32_t iSkillId)
{
    // The unsigned cast keeps negative ids out: 40000 to 49999 give 4, while -1 becomes 4294967295
    // and gives 429496.
    return static_cast<uint32_t>(iSkillId) / 10000u == 4u;
}

} // namespace

RvInterfaceFusionGaugeTask::RvInterfaceFusionGaugeTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (RvUI_Window_FusionGauge* pkWindow = Window())
        pkWindow->OnRestore(nullptr, nullptr);
    // Fills the gauge now, because Update refreshes the icons but not the gauge; the next chance
    // would be a gauge message.
    RefreshGauge();
}

RvInterfaceFusionGaugeTask::~RvInterfaceFusionGaugeTask()
{
    if (RvUI_Window_FusionGauge* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvUI_Window_FusionGauge* RvInterfaceFusionGaugeTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_FusionGauge>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceFusionGaugeTask::Update()
{
    RefreshSkillIcons();
    // Cleared after the icons have read it; clearing it first would turn a forced resend into an
    // ordinary comparison.
    refreshFlag = 0;
    return true;
}

bool RvInterfaceFusionGaugeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_GAUGE_CHANGED:
        RefreshGauge();
        // The gauge is already redrawn here; the flag makes the next Update resend the icons as
        // well.
        refreshFlag = 1;
        break;
    // Both events can change which member's icon stands for a skill, since that choice depends on
    // the partner and on the owned devils.
    case MSG_PARTNER_SET:
    case MSG_DEVILS_CHANGED:
        refreshFlag = 1;
        break;
    case MSG_CONTROL_EVENT:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnControlEvent(*pkEvent);
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceFusionGaugeTask::RefreshGauge()
{
    // Falls back to the global manager while the task has none of its own.
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(pkManager);
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    RvUI_Window_FusionGauge* pkWindow = Window();
    if (!pkData || !pkWindow)
        return;
    pkWindow->SetStockMax(pkData->m_fusionGaugeFlag);
    // One number holds both parts: 23500 gives a fill of 3500 and 2 full stocks.
    pkWindow->SetGauge(pkData->m_fusionGauge % 10000, pkData->m_fusionGauge / 10000);
}

void RvInterfaceFusionGaugeTask::RequestClose()
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    // The task does not end itself; it asks the process manager to, and only while the manager
    // still lists it.
    if (pkManager && pkManager->FindTask(TYPE_ID))
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Handles an action of 1 on the window's controls. Source word 4 tells the close and minimize
// buttons from the rest, and for a skill icon word 5 is the index into the player's fusion skill
// list.
void RvInterfaceFusionGaugeTask::OnControlEvent(const RvTaskMessage956& kEvent)
{
    if (kEvent.GetAction() != 1 || kEvent.GetSourceWord(1) == GAUGE_KIND_MINIMIZED_ICON)
        return;
    const int32_t iSubId = kEvent.GetSourceWord(4);
    if (iSubId == GCD::SUB_MINIMIZE)
        return;
    if (iSubId == GCD::SUB_CLOSE) {
        RequestClose();
        return;
    }
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(pkManager);
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    const int32_t iIndex = kEvent.GetSourceWord(5);
    // The index comes from the window and the list from the player's current data, so it is
    // checked against the list's present size. A non-null pkData also proves pkInfo non-null for
    // the call below.
    if (!pkData || iIndex < 0 || static_cast<size_t>(iIndex) >= pkData->m_fusionSkills.size())
        return;
    const RvFusionSkillEntry kEntry = pkData->m_fusionSkills[static_cast<size_t>(iIndex)];
    pkManager->PostMessage(MakeFusionSkillUse(kEntry, pkInfo->GetPlayerTargetId()));
    // Forces the icons to be sent again in the next Update even if the compared values stay equal.
    refreshFlag = 1;
}

// Derives one state and two timers from the shared skill entry and gives them to each icon sent,
// so all icons show the same progress. A total of -1 means that the timer does not run.
void RvInterfaceFusionGaugeTask::RefreshSkillIcons()
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(pkManager);
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    const RvGameSystem* pkClock =
        pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
    RvUI_Window_FusionGauge* pkWindow = Window();
    if (!pkData || !pkClock || !pkWindow)
        return;

    int32_t iState = 1;
    // Stays true when the player has no shared skill entry, so in that case the icons are sent on
    // each call with state 1.
    bool bChanged = true;
    float fActionTotal = -1.0f;
    float fActionElapsed = 0.0f;
    float fCooldownTotal = -1.0f;
    float fCooldownElapsed = 0.0f;
    const float fNow = pkClock->GetServerTime();
    const auto kShared = pkData->m_skills.find(static_cast<uint32_t>(RvFusionSkillEntry::COMMAND_ID));
    if (kShared != pkData->m_skills.end()) {
        const RvUnitStatus* pkStatus = pkInfo->GetPlayerStatus();
        if (!pkStatus)
            return;
        const RvSkillEntry& kSkill = kShared->second;
        if (kSkill.m_usable != 1) {
            // With the last use at server time 100, the cooldown end at 130 and the time now 110,
            // the total is 30 and the elapsed part 10. The tick is converted first so that both
            // ends are on the server clock.
            if (fNow < kSkill.m_cooldownEnd) {
                const float fStart = pkClock->ToServerTime(kSkill.m_lastUseTick);
                fCooldownTotal = kSkill.m_cooldownEnd - fStart;
                fCooldownElapsed = fNow - fStart;
            }
        } else {
            const uint8_t ucAction = pkStatus->m_actionState;
            const bool bFusion = IsFusionSkillId(pkStatus->m_skillId);
            // For a fusion skill, action states 2 and 3 give icon state 3. Action state 1 gives 2
            // until the cast time is reached, and action state 5 runs the same timer but keeps 1.
            // With any other skill or action the entry's flag chooses between 4 and 0.
            if ((ucAction == 2 || ucAction == 3) && bFusion) {
                iState = 3;
            } else if ((ucAction == 1 || ucAction == 5) && bFusion) {
                if (fNow < pkStatus->m_skillCastTime) {
                    const float fStart = pkClock->ToServerTime(static_cast<uint32_t>(pkStatus->m_skillStartTime));
                    fActionTotal = pkStatus->m_skillCastTime - fStart;
                    fActionElapsed = fNow - fStart;
                    iState = ucAction == 1 ? 2 : 1;
                }
            } else {
                iState = kSkill.m_flag ? 4 : 0;
            }
        }
        // The timers are not compared, so elapsed time alone does not resend an icon; a new state,
        // a new usable value or the refresh flag does.
        if (!refreshFlag && kSkill.m_usable == lastSharedUsable && iState == lastState)
            bChanged = false;
        lastSharedUsable = kSkill.m_usable;
        lastState = iState;
    }

    const std::vector<RvFusionSkillEntry>& kList = pkData->m_fusionSkills;
    pkWindow->SetSkillCount(static_cast<int32_t>(kList.size()));
    for (size_t i = 0; i < kList.size(); ++i) {
        const RvFusionSkillEntry& kEntry = kList[i];
        RvFusionSkillView kView;
        // An entry with the special flag takes the icon of its own skill record. The others show
        // the model icon of a devil that takes part in the fusion.
        if (kEntry.m_fusionRecord.m_specialFlag != 0) {
            kView.iconId =
                kEntry.m_clientSkillData ? RvRecordValue<uint16_t>(*kEntry.m_clientSkillData, RvCSkillField::ICON) : -1;
        } else {
            const RvGameInfoTask* pkGameInfo =
                pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
            if (!pkGameInfo || !pkManager->FindTask(RvUnitInfo::TYPE_ID))
                return;
            const int64_t llPartner = pkInfo->GetPartnerObjectId();
            const RvUnitData* pkDevil = nullptr;
            // Looks at the first member that is not the current partner, then stops. With partner
            // 7 and members 7 and 9 it picks 9; if the partner is not among the members, it picks
            // the first one.
            for (int64_t llMember : kEntry.m_members) {
                if (llMember == llPartner)
                    continue;
                for (const auto& kOwned : pkData->m_devils)
                    if (kOwned.second && kOwned.second->m_partnerInfo &&
                        kOwned.second->m_partnerInfo->m_objectId == llMember)
                        pkDevil = kOwned.second;
                break;
            }
            // The list builder only lists skills of owned devils; anything else has no icon to show.
            if (!pkDevil || !pkDevil->m_devilInfo)
                return;
            const RvCModelDataRecord* pkModel = pkGameInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId);
            if (!pkModel)
                return;
            kView.iconId = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
        }
        std::string kText;
        if (!RvCoomon::BuildFusionSkillDescription(kText, kEntry))
            kText.clear();
        // Cuts a long text to the view's buffer and terminates it; the fixed format keeps percent
        // signs in the text from being read as conversions.
        std::snprintf(kView.text, sizeof(kView.text), "%s", kText.c_str());
        // ENTRIES limits the remembered usable values, not the icons: an entry at index 16 or
        // above is sent only when bChanged is true.
        const bool bSlot = i < static_cast<size_t>(ENTRIES);
        if (bChanged || (bSlot && kEntry.m_usable != lastEntryUsable[i])) {
            if (bSlot)
                lastEntryUsable[i] = kEntry.m_usable;
            kView.usable = kEntry.m_usable;
            kView.state = iState;
            kView.actionTotal = fActionTotal;
            kView.actionElapsed = fActionElapsed;
            kView.cooldownTotal = fCooldownTotal;
            kView.cooldownElapsed = fCooldownElapsed;
            pkWindow->SetSkillIcon(static_cast<int32_t>(i), kView);
        }
    }
}
