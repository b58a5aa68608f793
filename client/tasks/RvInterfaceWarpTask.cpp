/*
 * Lets the player pick a warp destination, confirms the choice and broadcasts it as message 300.
 * Create builds the task from a 67 request, and Initialize opens the window, copies the usable
 * points out of the warp point table and hands their names over. From then on RecvMsg drives
 * everything: list events set selectedRow, a confirmation goes out to the yes/no task, and its
 * answer returns under the code ANSWER. The row number links window and data, so rows and points
 * must keep the same order and length. Ending is a request posted to the process manager, not a
 * direct delete.
 */
#include "client/tasks/RvInterfaceWarpTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Warp.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>

// The variable exists only so that Add runs during static initialisation and registers Create
// under this type id.
[[maybe_unused]] static const bool g_bWarpTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceWarpTask::TYPE_ID, "RvInterfaceWarpTask", &RvInterfaceWarpTask::Create);

namespace {

constexpr int WARP_LOG_CHANNEL = 11;
constexpr int32_t WARP_DIALOG_KIND = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE;
constexpr size_t WARP_CONFIRM_BYTES = 255;
constexpr int32_t WARP_RESTRICTED_POINTS[] = {1001, 1002, 2001, 3001, 4001};

// Prefers the manager the task is attached to and falls back to the global one. The result can be
// null, which the callers check.
RvTaskManager* WarpManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Only skill 11544 narrows the list: with it point 1002 is listed and point 1003 is not. With
// another skill both are.
bool WarpPointListed(int32_t iSkillId, int32_t iPointId)
{
    if (iSkillId != RvInterfaceWarpTask::RESTRICTED_SKILL)
        return true;
    return std::find(std::begin(WARP_RESTRICTED_POINTS), std::end(WARP_RESTRICTED_POINTS), iPointId) !=
           std::end(WARP_RESTRICTED_POINTS);
}

} // namespace

RvInterfaceWarpTask::RvInterfaceWarpTask(int32_t iSkillId, uint8_t ucUseSlot) : skillId(iSkillId), useSlot(ucUseSlot)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceWarpTask");
}

RvTask* RvInterfaceWarpTask::Create(const RvTaskMessage* pkRequest)
{
    const RvProcRequest67Message* pkWarp = dynamic_cast<const RvProcRequest67Message*>(pkRequest);
    return pkWarp ? new RvInterfaceWarpTask(pkWarp->Get<0>(), pkWarp->Get<1>()) : nullptr;
}

// The yes/no task is ended too, so a question still open does not outlast the task that would
// handle its answer.
RvInterfaceWarpTask::~RvInterfaceWarpTask()
{
    CloseList();
    PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, YES_NO_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

RvUI_Window_Warp* RvInterfaceWarpTask::Window() const
{
    return KvUI_Cast<RvUI_Window_Warp>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)));
}

bool RvInterfaceWarpTask::Initialize()
{
    selectedRow = NO_ROW;
    windowHandle = RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    window = Window();
    // Emptied before the build, so a failed BuildLists leaves no destinations in the window.
    if (window)
        window->SetDestinations({});
    // Failure still returns true; the task leaves through the end request instead of the return
    // value.
    if (!BuildLists()) {
        EndSelf();
        return true;
    }
    HandToWindow();
    return true;
}

// Fills rows and points in pairs, so a row number from the window indexes points directly. It is
// not the table index, because null records and points refused by WarpPointListed are skipped.
bool RvInterfaceWarpTask::BuildLists()
{
    RvTaskManager* pkManager = WarpManager(*this);
    const RvGameInfoTask* pkData =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
    const RvWarpPointDataTable* pkTable = pkData ? pkData->GetWarpPointTable() : nullptr;
    if (!pkTable) {
        NiLogMessage(WARP_LOG_CHANNEL, "RvInterfaceWarpTask> no warp point table\n");
        return false;
    }
    rows.clear();
    points.clear();
    for (int32_t i = 0; i < pkTable->GetCount(); ++i) {
        const RvWarpPointDataRecord* pkRecord = pkTable->GetRecord(i);
        if (!pkRecord)
            continue;
        WarpPointEntry kPoint;
        kPoint.id = RvRecordValue<int32_t>(*pkRecord, 0);
        if (!WarpPointListed(skillId, kPoint.id))
            continue;
        const unsigned char* pucBytes = reinterpret_cast<const unsigned char*>(pkRecord);
        kPoint.record.assign(pucBytes, pucBytes + sizeof(*pkRecord));
        // The name runs to its NUL or to the record's end.
        const size_t uiRoom = std::min(sizeof(*pkRecord) - WarpPointEntry::NAME_OFFSET, sizeof(kPoint.name) - 1);
        const char* pcName = reinterpret_cast<const char*>(pucBytes + WarpPointEntry::NAME_OFFSET);
        // kPoint.name starts zeroed and uiRoom is at most 255, so the copy stays terminated
        // without writing a NUL.
        memcpy(kPoint.name, pcName, strnlen(pcName, uiRoom));
        WarpRow kRow;
        std::string kCut = kPoint.name;
        RvCoomon::CutUtf8ToBytes(kCut, WarpRow::NAME_CUT);
        memcpy(kRow.name, kCut.data(), kCut.size());
        points.push_back(std::move(kPoint));
        rows.push_back(kRow);
    }
    return true;
}

void RvInterfaceWarpTask::HandToWindow()
{
    window = Window();
    if (!window)
        return;
    std::list<RvUI_WarpListEntry> kEntries;
    for (const WarpRow& kRow : rows) {
        RvUI_WarpListEntry kEntry;
        // The window's entry keeps its terminator: a name of 192 bytes shows 191, cut between characters.
        std::string kName(kRow.name, strnlen(kRow.name, sizeof(kRow.name)));
        // With three-byte characters, 64 of them fill the 192 bytes kept in the row. The limit of
        // 191 here leaves 63 characters, or 189 bytes.
        RvCoomon::CutUtf8ToBytes(kName, sizeof(kEntry.name) - 1);
        memcpy(kEntry.name, kName.data(), kName.size());
        kEntries.push_back(kEntry);
    }
    window->SetDestinations(kEntries);
}

bool RvInterfaceWarpTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage304::CODE:
        if (const RvTaskMessage304* pkEvent = dynamic_cast<const RvTaskMessage304*>(pkMessage))
            OnSkillEvent(pkEvent->Get<0>(), static_cast<int32_t>(pkEvent->Get<1>()));
        break;
    case RvTaskMessage307::CODE:
        if (const RvTaskMessage307* pkEvent = dynamic_cast<const RvTaskMessage307*>(pkMessage))
            OnSkillEvent(pkEvent->Get<0>(), static_cast<int32_t>(pkEvent->Get<1>()));
        break;
    // The yes/no task answers with the code AskConfirmation gave it, and 0 means yes. Another
    // answer only ends the dialog, leaving the list open with its row still selected.
    case ANSWER:
        if (pkMessage->GetParam1() == 0 && selectedRow < points.size()) {
            PostToAll(new RvTaskMessage300(OwnUnitId(), useSlot, points[selectedRow].id));
            CloseList();
            EndSelf();
        }
        PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, YES_NO_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == 0x40000 && pkMessage->GetParam2() == 4) {
            CloseList();
            EndSelf();
        }
        break;
    case RvTaskMessage957::CODE:
        // Only events with a second parameter of 0 count here. A first parameter of 0 cancels and
        // reports this with message 296, while 1 asks about the selected row.
        if (pkMessage->GetParam2() != 0)
            break;
        if (pkMessage->GetParam1() == 0) {
            CloseList();
            EndSelf();
            PostToAll(new RvTaskMessage296(OwnUnitId(), static_cast<int8_t>(useSlot)));
        } else if (pkMessage->GetParam1() == 1) {
            AskConfirmation();
        }
        break;
    case RV_TMES_LIST_ENTRY_EVENT: {
        const int32_t iRow = pkMessage->GetParam2();
        // Row 255 is reserved for no selection, so 0 to 254 are accepted. Without the upper limit
        // the cast to uint8_t would turn row 256 into row 0.
        if (iRow < 0 || iRow >= NO_ROW)
            break;
        // The first event on a row selects it, and a second on the same row asks for confirmation:
        // 3, 3 asks about row 3, while 3, 5 only moves the selection.
        if (iRow == selectedRow)
            AskConfirmation();
        else
            selectedRow = static_cast<uint8_t>(iRow);
        break;
    }
    default:
        break;
    }
    return true;
}

void RvInterfaceWarpTask::OnSkillEvent(int32_t iUnitId, int32_t iSkillId)
{
    // OwnUnitId gives -1 when there is no player task, so the test for a positive id keeps an
    // event carrying -1 from matching.
    if (iUnitId != OwnUnitId() || iUnitId <= 0)
        return;
    RvTaskManager* pkManager = WarpManager(*this);
    const RvGameInfoTask* pkData =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
    const RvSkillDataRecord* pkSkill = pkData ? pkData->GetSkillData(iSkillId) : nullptr;
    // The skill is judged by its function code in the skill table, not its id, so any own skill of
    // kind 306 ends the task. The destructor then closes the window.
    if (pkSkill && RvRecordValue<uint16_t>(*pkSkill, RvSkillField::FUNCTION_CODE) == WARP_SKILL_KIND)
        EndSelf();
}

void RvInterfaceWarpTask::AskConfirmation()
{
    // NO_ROW is 255 and so lies past the end of a list of up to 255 points, which stops a
    // confirmation without a selection.
    if (selectedRow >= points.size())
        return;
    const std::string kText =
        RvCoomon::FormatDataText(GetMessage(TEXT_CONFIRM), {points[selectedRow].name}, WARP_CONFIRM_BYTES);
    const int32_t iOwner = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    // ANSWER travels as the second value and comes back as the message code that RecvMsg handles;
    // changing one side alone would lose the reply.
    PostTo(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                       .firstValue = WARP_DIALOG_KIND,
                                       .secondValue = ANSWER,
                                       .text1 = kText.c_str(),
                                       .object = iOwner}),
           RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Checks for an open window first because it runs both when the list is left and again in the
// destructor.
void RvInterfaceWarpTask::CloseList()
{
    if (RvUI_InterfaceManager::GetWindow(WINDOW_ID))
        RvUI_InterfaceManager::CloseWindow(WINDOW_ID, nullptr);
}

void RvInterfaceWarpTask::EndSelf()
{
    PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Takes over the message: it goes to the manager or is deleted here when there is none. Callers
// must not touch it afterwards.
void RvInterfaceWarpTask::PostTo(RvTaskMessage* pkMessage, int32_t iTypeId) const
{
    RvTaskManager* pkManager = WarpManager(*this);
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, iTypeId);
    else
        delete pkMessage;
}

void RvInterfaceWarpTask::PostToAll(RvTaskMessage* pkMessage) const
{
    RvTaskManager* pkManager = WarpManager(*this);
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

int32_t RvInterfaceWarpTask::OwnUnitId() const
{
    RvTaskManager* pkManager = WarpManager(*this);
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}
