/*
 * Runs the dismantling of items into materials with a tool from the bag, using one window to
 * choose and one to show the result. Initialize collects the candidates and fills the first
 * window; picking an icon shows that item's possible outputs, and the resolve button leads through
 * Confirm and the yes/no dialog to SendRequest. While FLAG_WAITING is set the task waits for the
 * answer, which OnResult turns into the second window or an error text. Finish and OnSkillAction
 * share FLAG_END_REQUESTED, so the end is requested once. The tank window, the screen mode and the
 * keyboard tasks are borrowed meanwhile and handed back in the destructor.
 */
#include "client/tasks/RvInterfaceResolutTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvCraftingTables.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

RV_INTERFACE_TASK(RvInterfaceResolutTask);

namespace {
constexpr int32_t RESOLUT_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr int32_t RESOLUT_KEYBOARD_TASK = RV_TASK_TYPE_KEYBOARD_OPERATE;
constexpr int32_t RESOLUT_SHORTCUT_TASK = RV_TASK_TYPE_INTERFACE_SHORT_CUT;
constexpr int32_t RESOLUT_GATHERING_TASK = RV_TASK_TYPE_INTERFACE_COLLECT;
constexpr int32_t RESOLUT_LOGOUT_TASK = RV_TASK_TYPE_LOGOUT_REQUEST;
constexpr int32_t RESOLUT_TANK_INTERFACE = RV_INTERFACE_TANK;
constexpr int32_t RESOLUT_DIALOG_KIND = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE;
constexpr uint32_t RESOLUT_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t RESOLUT_PAUSE = RV_TMES_PAUSE_PROCESS;
constexpr uint32_t RESOLUT_RESUME = RV_TMES_RESUME_PROCESS;
constexpr uint32_t RESOLUT_PLAYER_FLAG = 239;
constexpr int RESOLUT_BAG_SLOTS = 50;
constexpr size_t RESOLUT_TEXT_BYTES = 768;
constexpr size_t RESOLUT_TANK_CAPACITY = 8;
constexpr uint8_t RESOLUT_FIRST_KIND = 63;
constexpr int32_t RESOLUT_ICON_SELECTED = 6;

RvTaskManager* ResolutManager()
{
    return RvTaskManager::GetInstance();
}

RvPlayerInfo* ResolutPlayerInfo()
{
    RvTaskManager* pkManager = ResolutManager();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

const RvGameInfoTask* ResolutGameInfo()
{
    RvTaskManager* pkManager = ResolutManager();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

bool ResolutTaskExists(int32_t iTypeId)
{
    RvTaskManager* pkManager = ResolutManager();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Addresses the process manager, which acts on the task type given in iParam1. The message is
// queued, unlike the one of EndResolutProcessNow.
void PostResolutProc(uint32_t uiCode, int32_t iParam1, int32_t iParam2 = 0)
{
    PostToTaskType(new RvTaskMessage(uiCode, iParam1, iParam2), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Message 19 for the type to the game process manager, delivered at once.
void EndResolutProcessNow(int32_t iTypeId)
{
    if (RvTaskManager* pkManager = ResolutManager())
        pkManager->SendMessageToType(new RvTaskMessage(RESOLUT_END_PROCESS, iTypeId, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void PostResolutChat(int32_t iTextId)
{
    const std::string kText = RvCoomon::FormatDataText(GetMessage(iTextId), {}, RESOLUT_TEXT_BYTES - 1);
    RvCoomon::PostChatText(kText.c_str(), 1);
}

std::string ResolutItemName(const RvCItemDataRecord& kClient)
{
    return std::string(kClient.TextAt(RvTextField::CITEM_NAME));
}

int32_t ResolutIcon(const RvCItemDataRecord& kClient)
{
    return static_cast<int32_t>(kClient.Get<uint16_t>(RvTextField::CITEM_ICON));
}

// The line of a material as the windows show it: icon, name and description of its client record.
void FillResolutLine(MaterialLineView& kLine, int32_t iItemId, const RvCItemDataRecord& kClient)
{
    kLine.iconImageId = ResolutIcon(kClient);
    kLine.SetName(ResolutItemName(kClient).c_str());
    std::string kDescription;
    RvCoomon::BuildItemDescription(kDescription, iItemId, -1, true);
    kLine.SetDescription(kDescription.c_str());
}

// The bag entry (slots 0-49) holding the serial.
const RvItemRecord* FindResolutBagItem(const RvUnitStatus& kStatus, int64_t llSerial)
{
    for (int iKey = 0; iKey < RESOLUT_BAG_SLOTS; ++iKey) {
        const auto kAt = kStatus.m_items.find(iKey);
        // Entries of the same map under other keys are passed over, so a tool with key 50 or
        // higher counts as not found. Gaps in the bag are normal, hence a find for each slot.
        if (kAt != kStatus.m_items.end() && kAt->second.m_objectId == llSerial)
            return &kAt->second;
    }
    return nullptr;
}

} // namespace

RvInterfaceResolutTask::RvInterfaceResolutTask(uint8_t ucActionByte, int32_t iToolItemId, int32_t iSerialLow,
                                               int32_t iSerialHigh)
    : actionByte(ucActionByte), toolItemId(iToolItemId), toolSerial(RvJoinHalves(iSerialLow, iSerialHigh))
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceResolutTask");
    // Has to be noted before Initialize requests the tank interface itself; later the check could
    // no longer tell a tank the player had open from the one this task brought up.
    if (ResolutTaskExists(TANK_TYPE))
        flags |= FLAG_TANK_BEFORE;
}

// The delegated constructor sets type, name and the tank flag; only tool and action are filled in
// here. A null item record leaves the tool id at 0.
RvInterfaceResolutTask::RvInterfaceResolutTask(const RvTaskMessage* pkRequest) : RvInterfaceResolutTask(0, 0, 0, 0)
{
    // Another request leaves tool 0, which no tool list holds: the task ends at its first step.
    const RvProcRequest91Message* pkOpen = dynamic_cast<const RvProcRequest91Message*>(pkRequest);
    if (!pkOpen)
        return;
    actionByte = pkOpen->Get<0>();
    if (const RvItemDataRecord* pkTool = static_cast<const RvItemDataRecord*>(pkOpen->Get<2>()))
        toolItemId = RvRecordValue<int32_t>(*pkTool, 0);
    toolSerial = RvJoinHalves(pkOpen->Get<3>(), pkOpen->Get<4>());
}

// Gives back what the task borrowed, whichever way it ended. The calls for windows and input do
// nothing where there is nothing to close or resume.
RvInterfaceResolutTask::~RvInterfaceResolutTask()
{
    CloseSelectWindow();
    if (RvUI_Window_Resolut* pkWindow = ResultWindow())
        pkWindow->Close(nullptr);
    resultHandle = 0;
    SetInputPaused(false);
    // FLAG_ENDED_AT_START means that neither tank nor screen mode was touched. A start that fails
    // later, for instance for lack of candidates, does not set it and still goes through this
    // clean-up.
    if (!(flags & FLAG_ENDED_AT_START)) {
        // A tank that was open before goes back to its normal mode; one opened for this task is
        // ended.
        if (flags & FLAG_TANK_BEFORE)
            PostToTaskType(new RvProcRequestMessage(RESOLUT_TANK_INTERFACE, RvUI_Window_Tank::MODE_NORMAL, 0, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
        else
            EndResolutProcessNow(TANK_TYPE);
        SetScreenMode(false);
    }
    candidates.clear();
    outputs.clear();
}

// Looked up by handle on each call, so no window pointer outlives its window. Callers have to
// expect null.
RvUI_Window_Resolut* RvInterfaceResolutTask::SelectWindow() const
{
    return selectHandle ? KvUI_Cast<RvUI_Window_Resolut>(KvUI_GFCManager::GetCtrl(selectHandle)) : nullptr;
}

RvUI_Window_Resolut* RvInterfaceResolutTask::ResultWindow() const
{
    return resultHandle ? KvUI_Cast<RvUI_Window_Resolut>(KvUI_GFCManager::GetCtrl(resultHandle)) : nullptr;
}

void RvInterfaceResolutTask::SetScreenMode(bool bHeld)
{
    RvTaskManager* pkManager = ResolutManager();
    RvSkipNonvisualTask* pkModes =
        pkManager ? dynamic_cast<RvSkipNonvisualTask*>(pkManager->FindTask(RvSkipNonvisualTask::TYPE_ID)) : nullptr;
    if (!pkModes)
        return;
    if (bHeld)
        pkModes->OpenWindowId(SCREEN_MODE);
    else
        pkModes->CloseWindowId(SCREEN_MODE);
}

// Hands the item and disassembly tables to the rate functions before asking for the tool's index.
// Initialize calls it ahead of BuildCandidates, which uses the same group of functions for rows
// and rates; keep that order.
bool RvInterfaceResolutTask::IsToolUsable()
{
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    if (!pkGameInfo)
        return false;
    SetResolutionTables(pkGameInfo->GetItemTable(), pkGameInfo->GetDisassemblyTable(),
                        pkGameInfo->GetDisassemblyTriggerTable());
    return GetResolutionToolIndex(toolItemId) != -1;
}

// Lists the player's items that have a resolution row, together with everything the window needs
// to show them and their outputs. False means missing data or an empty list; only the empty list
// is reported to the player.
bool RvInterfaceResolutTask::BuildCandidates()
{
    candidates.clear();
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkGameInfo || !pkStatus)
        return false;
    // Two passes put items of sub kind 63 first: if the map yields A, B, C and only B is of that
    // kind, the list is B, A, C. An item without a data record falls into the second pass.
    for (int iPass = 0; iPass < 2; ++iPass) {
        for (const auto& kAt : pkStatus->m_items) {
            const RvItemRecord& kItem = kAt.second;
            const int32_t iItemId = static_cast<int32_t>(kItem.m_itemId);
            const RvItemDataRecord* pkData = pkGameInfo->GetItemData(iItemId);
            const bool bFirstKind =
                pkData && RvRecordValue<uint8_t>(*pkData, RvItemField::SUB_KIND) == RESOLUT_FIRST_KIND;
            if (bFirstKind != (iPass == 0) || !FindResolutionRow(iItemId))
                continue;
            ResolutCandidate kCandidate;
            kCandidate.slotKey = kAt.first;
            kCandidate.itemId = iItemId;
            kCandidate.serial = kItem.m_objectId;
            const RvCItemDataRecord* pkClient = pkGameInfo->GetCItemData(iItemId);
            if (pkClient) {
                MaterialLineView::CopyText(kCandidate.name, sizeof(kCandidate.name),
                                           ResolutItemName(*pkClient).c_str());
                kCandidate.iconView.iconImageId = ResolutIcon(*pkClient);
            } else {
                // Only logged: the candidate stays in the list without name and icon.
                NiLogMessage(12, "RvInterfaceResolutTask::BuildCandidates> item %d has no CItemData\n", iItemId);
            }
            const uint16_t usStack = pkData ? RvRecordValue<uint16_t>(*pkData, RvItemField::MAX_STACK) : 0;
            // Items that cannot stack get -1 instead of a count. Confirm relies on this mark to
            // reckon with exactly one dismantling.
            kCandidate.iconView.count = usStack >= 2 ? static_cast<int32_t>(kItem.m_count) : -1;
            std::string kDescription;
            RvCoomon::BuildOwnedItemDescription(kDescription, kItem, -1, -1, true);
            kCandidate.iconView.SetDescription(kDescription.c_str());
            // Only a row of the item's own id names outputs; one found through the kind lists none.
            if (const RvDisassemblyDataRecord* pkRow = pkGameInfo->GetDisassemblyData(iItemId)) {
                int16_t asRates[RV_DISASSEMBLY_OUTPUTS] = {};
                GetResolutionRates(toolItemId, iItemId, asRates);
                for (int i = 0; i < RV_DISASSEMBLY_OUTPUTS; ++i) {
                    // The outputs lie one after another in the row, each with a 32-bit material id
                    // at its start and a 16-bit amount 4 bytes further on.
                    const size_t stEntry =
                        RvCraftingField::DISASSEMBLY_OUTPUTS + i * RvCraftingField::DISASSEMBLY_OUTPUT_SIZE;
                    const int32_t iMaterial = static_cast<int32_t>(pkRow->Get<uint32_t>(stEntry));
                    const RvCItemDataRecord* pkMaterial = iMaterial ? pkGameInfo->GetCItemData(iMaterial) : nullptr;
                    // A skipped entry keeps its place with item id and icon unset; Confirm and
                    // BuildSelectedOutputs leave such entries out by those fields.
                    if (!pkMaterial)
                        continue;
                    ResolutOutputEntry& kOutput = kCandidate.outputs[i];
                    kOutput.itemId = iMaterial;
                    FillResolutLine(kOutput.line, iMaterial, *pkMaterial);
                    kOutput.line.firstValue = static_cast<int32_t>(pkRow->Get<uint16_t>(stEntry + 4));
                    // The rate is held in hundredths of a percent: 2500 is shown as 25.0.
                    kOutput.line.SetSecondFloat(static_cast<float>(asRates[i]) * 0.01f);
                }
            }
            candidates.push_back(kCandidate);
        }
    }
    if (candidates.empty()) {
        RvCoomon::OutputSystemMessage(SYSTEM_NOTHING, nullptr, nullptr, 0);
        return false;
    }
    return true;
}

// Takes a snapshot of the tool at the start. OnResult shows the same view again, so the count
// there is the one from before the dismantling.
bool RvInterfaceResolutTask::BuildToolView()
{
    toolView = ResolutIconView();
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkGameInfo || !pkStatus)
        return false;
    const RvItemRecord* pkTool = FindResolutBagItem(*pkStatus, toolSerial);
    // A tool missing from the bag is no failure here; the view just stays empty.
    if (!pkTool)
        return true;
    if (const RvCItemDataRecord* pkClient = pkGameInfo->GetCItemData(static_cast<int32_t>(pkTool->m_itemId)))
        toolView.iconImageId = ResolutIcon(*pkClient);
    toolView.count = static_cast<int32_t>(pkTool->m_count);
    std::string kDescription;
    RvCoomon::BuildOwnedItemDescription(kDescription, *pkTool, -1, -1, true);
    toolView.SetDescription(kDescription.c_str());
    return true;
}

// Reuses an existing window and otherwise creates one, restoring it in both cases. On failure the
// handle goes back to 0, so later lookups yield null.
bool RvInterfaceResolutTask::OpenSelectWindow()
{
    selectHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Resolut::WINDOW_SELECT);
    if (!selectHandle)
        selectHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Resolut::WINDOW_SELECT, nullptr, nullptr, true);
    RvUI_Window_Resolut* pkWindow = SelectWindow();
    if (!pkWindow) {
        selectHandle = 0;
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

void RvInterfaceResolutTask::CloseSelectWindow()
{
    if (RvUI_Window_Resolut* pkWindow = SelectWindow())
        pkWindow->Close(nullptr);
    selectHandle = 0;
}

// Works like OpenSelectWindow, but also pauses keyboard and shortcut input for as long as the
// result is up. It must be paired with CloseResultWindow or the destructor, which resume it.
bool RvInterfaceResolutTask::OpenResultWindow()
{
    resultHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Resolut::WINDOW_RESULT);
    if (!resultHandle)
        resultHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Resolut::WINDOW_RESULT, nullptr, nullptr, true);
    RvUI_Window_Resolut* pkWindow = ResultWindow();
    if (!pkWindow) {
        resultHandle = 0;
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    SetInputPaused(true);
    return true;
}

void RvInterfaceResolutTask::CloseResultWindow()
{
    if (RvUI_Window_Resolut* pkWindow = ResultWindow())
        pkWindow->Close(nullptr);
    resultHandle = 0;
    SetInputPaused(false);
}

// Makes sure a tank window exists before Initialize switches the tank to resolution mode. An open
// one is left untouched with its contents; a closed or new one is restored with an empty list.
bool RvInterfaceResolutTask::PrepareTankWindow()
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Tank::WINDOW_ID);
    RvUI_Window_Tank* pkTank = iHandle ? KvUI_Cast<RvUI_Window_Tank>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    if (pkTank && pkTank->IsOpen())
        return true;
    if (!pkTank) {
        iHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Tank::WINDOW_ID, nullptr, nullptr, true);
        pkTank = iHandle ? KvUI_Cast<RvUI_Window_Tank>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    }
    if (!pkTank)
        return false;
    pkTank->OnRestore(nullptr, nullptr);
    pkTank->SetItemList({});
    return true;
}

std::vector<MaterialLineView> RvInterfaceResolutTask::OutputLines() const
{
    std::vector<MaterialLineView> kLines;
    kLines.reserve(outputs.size());
    for (const ResolutOutputEntry& kOutput : outputs)
        kLines.push_back(kOutput.line);
    return kLines;
}

// Copies the chosen candidate's outputs into the list that the window shows, dropping those
// without an icon. The range test comes before the clear, so a bad index leaves the shown list as
// it was.
bool RvInterfaceResolutTask::BuildSelectedOutputs()
{
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(candidates.size()))
        return false;
    outputs.clear();
    for (const ResolutOutputEntry& kOutput : candidates[static_cast<size_t>(selectedIndex)].outputs)
        if (kOutput.line.iconImageId != 0)
            outputs.push_back(kOutput);
    return true;
}

// Relies on Confirm having stored targetSerial. FLAG_WAITING then blocks the selection buttons and
// lets OnResult accept one answer.
bool RvInterfaceResolutTask::SendRequest()
{
    PostToAllTasks(new RvTaskMessage740(toolSerial, targetSerial));
    flags |= FLAG_WAITING;
    return true;
}

// Requests the end once. Without a shown result the skill action is still open and is abandoned
// with message 296; after a result OnResult has already posted 295 for it, so nothing more may
// follow.
void RvInterfaceResolutTask::Finish()
{
    if (flags & FLAG_END_REQUESTED)
        return;
    flags |= FLAG_END_REQUESTED;
    PostResolutProc(RESOLUT_END_PROCESS, TYPE_ID);
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    if (!resultShown && pkPlayer)
        PostToAllTasks(new RvTaskMessage296(pkPlayer->GetPlayerUnitId(), static_cast<int8_t>(actionByte)));
}

void RvInterfaceResolutTask::SetInputPaused(bool bPaused)
{
    // Without this test a second call would send another pause or resume, and the destructor's
    // resume would reach the two tasks even when they were never paused.
    if (bPaused == inputPaused)
        return;
    const uint32_t uiCode = bPaused ? RESOLUT_PAUSE : RESOLUT_RESUME;
    PostResolutProc(uiCode, RESOLUT_KEYBOARD_TASK);
    PostResolutProc(uiCode, RESOLUT_SHORTCUT_TASK);
    inputPaused = bPaused;
}

// Tells whether the player's situation forbids dismantling. Initialize asks with bWarn, Update
// asks again on each step without it.
bool RvInterfaceResolutTask::IsActionBlocked(bool bWarn)
{
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return true;
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    // Missing player data does not block here; Initialize has already insisted on it before its
    // own call.
    if (!pkData)
        return false;
    // States 4 and 1 end the task only once the result is on show; state 6 and effect 801 do so at
    // any time.
    if (resultShown && (pkStatus->m_state == 4 || pkStatus->m_state == 1))
        return true;
    if (pkStatus->m_state == 6 || pkStatus->HasStatusEffect801())
        return true;
    // A pending request keeps the task from starting, with a text. It does not end one already
    // running, since Update passes false.
    if (bWarn && pkData->m_pendingRequestKind != 0) {
        PostResolutChat(TEXT_PENDING_REQUEST);
        return true;
    }
    RvTaskManager* pkManager = ResolutManager();
    const RvEventPlayAccess* pkEvents =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    if (pkEvents && pkEvents->IsPlaying())
        return true;
    return ResolutTaskExists(RESOLUT_LOGOUT_TASK);
}

// Checks permission and situation, gathers data, then opens the windows. It returns true even on
// failure, as Finish has then already requested the removal.
bool RvInterfaceResolutTask::Initialize()
{
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData || !pkData->TestFlagSet256(RESOLUT_PLAYER_FLAG)) {
        Finish();
        RvCoomon::OutputSystemMessage(SYSTEM_NOT_ALLOWED, nullptr, nullptr, 0);
        flags |= FLAG_ENDED_AT_START;
        return true;
    }
    if (IsActionBlocked(true)) {
        Finish();
        flags |= FLAG_ENDED_AT_START;
        return true;
    }
    // The chain stops at the first step that fails. Opening the result window here shows early,
    // before anything is sent, that it can be had.
    bool bReady = IsToolUsable() && BuildCandidates() && BuildToolView() && OpenSelectWindow() && OpenResultWindow();
    if (bReady) {
        // The result window is not needed until the answer arrives. Closing it also takes back the
        // input pause that opening it set.
        CloseResultWindow();
        bReady = PrepareTankWindow();
    }
    RvUI_Window_Resolut* pkWindow = bReady ? SelectWindow() : nullptr;
    if (!pkWindow) {
        Finish();
        return true;
    }
    pkWindow->SetToolView(toolView);
    std::vector<ResolutIconView> kViews;
    kViews.reserve(candidates.size());
    for (const ResolutCandidate& kCandidate : candidates)
        kViews.push_back(kCandidate.iconView);
    pkWindow->SetCandidates(kViews);
    // Nothing has been picked yet, so this empties the output area of a window that may have been
    // reused.
    pkWindow->SetOutputs(OutputLines());
    PostToTaskType(new RvProcRequestMessage(RESOLUT_TANK_INTERFACE, RvUI_Window_Tank::MODE_RESOLUTION, 0, 0, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    SetScreenMode(true);
    return true;
}

// Lets go of the screen mode while other activities need the screen, then ends the task if the
// player's situation no longer allows it. The second check also runs while an answer is awaited.
bool RvInterfaceResolutTask::Update()
{
    RvTaskManager* pkManager = ResolutManager();
    if (!(flags & FLAG_WAITING) && pkManager) {
        const RvEventPlayAccess* pkEvents =
            dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID));
        // The flag is not cleared again, so the mode is released a single time for an event.
        // IsActionBlocked sees the same event below and ends the task.
        if (pkEvents && pkEvents->IsPlaying() && !(flags & FLAG_MODE_EVENT)) {
            SetScreenMode(false);
            flags |= FLAG_MODE_EVENT;
        }
        const bool bGathering = pkManager->TaskExists(RESOLUT_GATHERING_TASK);
        // Gathering only suspends the mode: the flag remembers the release, and the mode returns
        // once the gathering task is gone. Testing the flag keeps each change to a single call.
        if (bGathering && !(flags & FLAG_MODE_GATHERING)) {
            SetScreenMode(false);
            flags |= FLAG_MODE_GATHERING;
        } else if (!bGathering && (flags & FLAG_MODE_GATHERING)) {
            SetScreenMode(true);
            flags &= ~FLAG_MODE_GATHERING;
        }
    }
    if (IsActionBlocked(false))
        Finish();
    return true;
}

void RvInterfaceResolutTask::OnIconSelected(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    // Accepts only the selection event of this task's own window; the handle test at the end keeps
    // a 0 from matching a closed window.
    if (!pkEvent || kMessage.GetParam2() != RESOLUT_ICON_SELECTED ||
        pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != selectHandle || !selectHandle)
        return;
    const int32_t iIndex = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
    if (iIndex == selectedIndex)
        return;
    selectedIndex = iIndex;
    if (BuildSelectedOutputs())
        if (RvUI_Window_Resolut* pkWindow = SelectWindow())
            pkWindow->SetOutputs(OutputLines());
}

// Prepares the request for the selected candidate and asks the player. Too little room in the tank
// changes only the wording of the question; the player may still agree.
void RvInterfaceResolutTask::Confirm()
{
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkGameInfo || !pkData || !pkStatus)
        return;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(candidates.size()))
        return;
    const ResolutCandidate& kCandidate = candidates[static_cast<size_t>(selectedIndex)];
    // Serial and name are stored in the task because they are needed after the question:
    // SendRequest uses the serial, OnResult the name.
    targetSerial = kCandidate.serial;
    MaterialLineView::CopyText(targetName, sizeof(targetName), kCandidate.name);
    const RvItemRecord* pkTool = FindResolutBagItem(*pkStatus, toolSerial);
    const int64_t llTools = pkTool ? static_cast<int64_t>(pkTool->m_count) : 0;
    // Each dismantling uses one tool, so the smaller count decides: 5 tools and a stack of 3 give
    // 3, while 2 tools and a stack of 10 give 2. A mark of -1 gives 1.
    const int64_t llTimes = kCandidate.iconView.count == -1 ? 1 : std::min<int64_t>(llTools, kCandidate.iconView.count);
    std::map<int32_t, int64_t> kTotals;
    // The same material may stand in several outputs, so amounts are added up per id first; 10 and
    // 5 of one material count as 15.
    for (const ResolutOutputEntry& kOutput : kCandidate.outputs)
        if (kOutput.itemId != 0)
            kTotals[kOutput.itemId] += kOutput.line.firstValue;
    bool bOverflow = false;
    for (const auto& kTotal : kTotals) {
        const RvTankDataRecord* pkCapacity = pkGameInfo->GetTankData(kTotal.first);
        const auto kStored = pkData->m_tank.find(kTotal.first);
        if (!pkCapacity || kStored == pkData->m_tank.end())
            continue;
        const int64_t llCapacity = RvRecordValue<int32_t>(*pkCapacity, RESOLUT_TANK_CAPACITY);
        // With 15 per dismantling, 3 dismantlings, 960 stored and a capacity of 1000, the sum is
        // 1005 and the overflow text is chosen. The sums are 64-bit, so large stacks do not wrap.
        if (kTotal.second * llTimes + kStored->second.m_count > llCapacity) {
            bOverflow = true;
            break;
        }
    }
    const std::string kName(targetName, strnlen(targetName, sizeof(targetName)));
    // The client's formats are data: each takes only the name, as a text.
    const std::string kText = RvCoomon::FormatDataText(GetMessage(bOverflow ? TEXT_CONFIRM_OVERFLOW : TEXT_CONFIRM),
                                                       {kName}, RESOLUT_TEXT_BYTES - 1);
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                               .firstValue = RESOLUT_DIALOG_KIND,
                                               .secondValue = static_cast<int32_t>(MSG_CONFIRM_ANSWER),
                                               .text1 = kText.c_str(),
                                               .object = selectHandle}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Answer 0 is the yes: the request goes out and the selection and tank windows make way for the
// result. After a no the selection stays open. The dialog is ended in both cases.
void RvInterfaceResolutTask::OnConfirmAnswer(int32_t iAnswer)
{
    if (iAnswer == 0) {
        SendRequest();
        CloseSelectWindow();
        EndResolutProcessNow(TANK_TYPE);
    }
    PostResolutProc(RESOLUT_END_PROCESS, RESOLUT_YES_NO_TASK);
}

void RvInterfaceResolutTask::OnResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage763* pkResult = dynamic_cast<const RvTaskMessage763*>(&kMessage);
    // An answer counts only while one is awaited; clearing the flag right after makes a repeated
    // message harmless.
    if (!pkResult || !(flags & FLAG_WAITING))
        return;
    flags &= ~FLAG_WAITING;
    // Finish runs before the texts and, as no result was shown, also abandons the skill action.
    // Codes other than -19, -6 and -1 end the task without a text.
    if (pkResult->m_result != 0) {
        Finish();
        if (pkResult->m_result == -19)
            PostResolutChat(TEXT_FAILED_19);
        else if (pkResult->m_result == -6)
            RvCoomon::OutputSystemMessage(SYSTEM_FAILED_6, nullptr, nullptr, 0);
        else if (pkResult->m_result == -1)
            PostResolutChat(TEXT_FAILED_1);
        return;
    }
    resultNumber = pkResult->m_shownValue;
    // From here the list holds what was really obtained instead of the possible outputs shown
    // during selection.
    outputs.clear();
    int64_t llSum = 0;
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    for (const RvItemCount& kProduct : pkResult->m_products) {
        const int32_t iItemId = static_cast<int32_t>(kProduct.m_itemId);
        const RvCItemDataRecord* pkClient = pkGameInfo ? pkGameInfo->GetCItemData(iItemId) : nullptr;
        if (!pkClient) {
            NiLogMessage(12, "RvInterfaceResolutTask::OnResult> material %d has no CItemData\n", iItemId);
            // Such a product is missing from the sum too; if no product is known, the player gets
            // the message for an empty result.
            continue;
        }
        ResolutOutputEntry kOutput;
        FillResolutLine(kOutput.line, iItemId, *pkClient);
        // The field that held the rate during selection now carries the obtained amount.
        kOutput.line.SetSecondFloat(static_cast<float>(kProduct.m_count));
        outputs.push_back(kOutput);
        llSum += kProduct.m_count;
    }
    if (!OpenResultWindow()) {
        Finish();
        return;
    }
    RvUI_Window_Resolut* pkWindow = ResultWindow();
    if (!pkWindow) {
        Finish();
        return;
    }
    const std::string kName(targetName, strnlen(targetName, sizeof(targetName)));
    pkWindow->SetToolView(toolView);
    pkWindow->SetOutputs(OutputLines());
    pkWindow->SetResultCaption(kName.c_str(), resultNumber);
    if (RvPlayerInfo* pkPlayer = ResolutPlayerInfo()) {
        const int32_t iOwn = pkPlayer->GetPlayerUnitId();
        PostToAllTasks(new RvTaskMessage295(iOwn, static_cast<int8_t>(actionByte), iOwn));
    }
    // Set once message 295 has gone out: from now on Finish posts no 296, and IsActionBlocked also
    // reacts to states 4 and 1.
    resultShown = true;
    if (llSum != 0)
        RvCoomon::OutputSystemMessage(SYSTEM_OBTAINED, kName.c_str(), nullptr, resultNumber);
    else
        RvCoomon::OutputSystemMessage(SYSTEM_OBTAINED_NONE, nullptr, nullptr, 0);
}

// Ends the task when the last note of the player's own skill action arrives. Unit, action byte and
// a known skill must all match, so the notes of others do not close the windows.
void RvInterfaceResolutTask::OnSkillAction(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayer = ResolutPlayerInfo();
    const RvGameInfoTask* pkGameInfo = ResolutGameInfo();
    if (!pkPlayer || !pkGameInfo)
        return;
    RvSkillEndNote kNote;
    const bool bEnds = ReadSkillEndNote(kMessage, kNote) && kNote.last;
    const int32_t iUnit = kNote.unit;
    const uint32_t uiSkill = kNote.skill;
    const int8_t cAction = kNote.option;
    // The note carries the action as a signed byte: 200 arrives as -56 and equals actionByte only
    // after the cast back to unsigned.
    if (!bEnds || iUnit <= 0 || iUnit != pkPlayer->GetPlayerUnitId() || static_cast<uint8_t>(cAction) != actionByte ||
        !pkGameInfo->GetSkillData(static_cast<int32_t>(uiSkill)))
        return;
    // The skill action is over on the server's word: the task ends without abandoning it.
    if (!(flags & FLAG_END_REQUESTED)) {
        // The same flag as in Finish, so a Finish called before the task is removed does nothing
        // and posts no 296.
        flags |= FLAG_END_REQUESTED;
        PostResolutProc(RESOLUT_END_PROCESS, TYPE_ID);
    }
}

// Distributes messages to the handlers above and returns true for each of them, handled or not.
bool RvInterfaceResolutTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage304::CODE:
    case RvTaskMessage307::CODE:
        OnSkillAction(*pkMessage);
        break;
    case MSG_RESULT:
        OnResult(*pkMessage);
        break;
    case MSG_CONFIRM_ANSWER:
        OnConfirmAnswer(pkMessage->GetParam1());
        break;
    case MSG_SELECT_CLOSE:
    case MSG_RESULT_CLOSE:
        // Closing either window by its close control counts as giving up, or after a result simply
        // as done; Finish tells the two apart by resultShown.
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            Finish();
        break;
    case MSG_SELECT_BUTTON:
        // With a request under way, cancelling or resolving again by button is held back until
        // OnResult clears the flag.
        if (flags & FLAG_WAITING)
            break;
        if (pkMessage->GetParam1() == RvUI_Window_Resolut::BUTTON_CANCEL)
            Finish();
        else if (pkMessage->GetParam1() == RvUI_Window_Resolut::BUTTON_RESOLVE)
            Confirm();
        break;
    case MSG_SELECT_ICON:
        OnIconSelected(*pkMessage);
        break;
    case MSG_RESULT_BUTTON:
        if (pkMessage->GetParam1() == RvUI_Window_Resolut::BUTTON_CANCEL)
            Finish();
        break;
    default:
        break;
    }
    return true;
}
