/*
 * Keeps the tank's list, its window and one eject at a time in step. Initialize builds entries
 * from the player data, opens the window and pushes the lines; a count update repeats the build
 * and the push. An eject passes through several messages: OnButton selects a cell and calls
 * BeginEject, which asks the keypad for a count, the keypad's answer leads to SendEject, and the
 * server's answer ends in OnEjectAnswer. The selected item, the count and FLAG_EJECT_SENT carry
 * the state between these steps. The task ends by asking the game process manager, never by
 * deleting itself.
 */
#include "client/tasks/RvInterfaceTankTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvCraftingTables.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <string>

// The variable is never read; its initialiser registers the task type with the two functions that
// create it and that handle a request while it runs.
[[maybe_unused]] static const bool g_bTankTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceTankTask::TYPE_ID, "RvInterfaceTankTask", &RvInterfaceTankTask::Create,
                             &RvInterfaceTankTask::OnRequestWhileRunning);

namespace {
constexpr int32_t TANK_KEYPAD_TASK = RV_TASK_TYPE_INTERFACE_CALCULATOR;
constexpr int32_t TANK_KEYPAD_INTERFACE = RV_INTERFACE_CALCULATOR;
constexpr uint32_t TANK_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int TANK_LOG = 12;
constexpr size_t TANK_PROMPT_BYTES = 127;
constexpr size_t TANK_CHAT_BYTES = 255;
// Where BuildList reads the capacity, as an int32_t, in a tank data record; it must follow that
// record's layout.
constexpr size_t TANK_CAPACITY_OFFSET = 8;

// Null without a task manager or while the player information task is not found, so callers test
// it at each use.
RvPlayerInfo* TankPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

const RvGameInfoTask* TankGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The type to end travels as parameter 1, so the same message serves for the keypad and for the
// tank itself.
void EndTankProcess(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(TANK_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

} // namespace

RvInterfaceTankTask::RvInterfaceTankTask(int32_t iMode) : mode(iMode)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceTankTask");
}

// Without a request the task starts in the normal mode.
RvInterfaceTankTask::RvInterfaceTankTask(const RvTaskMessage* pkRequest)
    : RvInterfaceTankTask(pkRequest ? pkRequest->GetParam2() : MODE_NORMAL)
{
}

// The keypad's process is ended too, since its answer is meant for this task; the request is
// posted whether or not a keypad was opened.
RvInterfaceTankTask::~RvInterfaceTankTask()
{
    CloseTankWindow();
    EndTankProcess(TANK_KEYPAD_TASK);
    entries.clear();
}

RvTask* RvInterfaceTankTask::Create(const RvTaskMessage* pkRequest)
{
    return new RvInterfaceTankTask(pkRequest);
}

void RvInterfaceTankTask::OnRequestWhileRunning(RvTask* pkRunning, const RvTaskMessage* pkRequest)
{
    if (RvInterfaceTankTask* pkTask = dynamic_cast<RvInterfaceTankTask*>(pkRunning); pkTask && pkRequest)
        pkTask->SetMode(pkRequest->GetParam2());
}

// Looks the window up by its handle at each use instead of keeping a pointer, so callers must test
// for null each time.
RvUI_Window_Tank* RvInterfaceTankTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Tank>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceTankTask::SetMode(int32_t iMode)
{
    RvUI_Window_Tank* pkWindow = Window();
    if (!pkWindow)
        return false;
    if (iMode == mode)
        return true;
    mode = iMode;
    pkWindow->SetMode(iMode);
    return true;
}

// False has two meanings that callers treat alike: the tables or the player data are not there,
// and then the old entries stay, or the new list came out empty.
bool RvInterfaceTankTask::BuildList()
{
    const RvGameInfoTask* pkGameInfo = TankGameInfo();
    RvPlayerInfo* pkPlayer = TankPlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkGameInfo || !pkData)
        return false;
    entries.clear();
    for (const auto& kAt : pkData->m_tank) {
        const RvTankEntry& kTank = kAt.second;
        const int32_t iItemId = static_cast<int32_t>(kTank.m_itemId);
        // An item without a capacity record gets no entry, so an index into entries is not a
        // position in m_tank.
        const RvTankDataRecord* pkCapacity = pkGameInfo->GetTankData(iItemId);
        if (!pkCapacity)
            continue;
        TankEntry kEntry;
        kEntry.itemId = iItemId;
        kEntry.count = kTank.m_count;
        MaterialLineView& kLine = kEntry.line;
        // Missing client data costs the line only its icon and name; the item stays listed with
        // its count and capacity.
        if (const RvCItemDataRecord* pkClient = kTank.m_clientItemData) {
            kLine.iconImageId = static_cast<int32_t>(pkClient->Get<uint16_t>(RvTextField::CITEM_ICON));
            kLine.SetName(std::string(pkClient->TextAt(RvTextField::CITEM_NAME)).c_str());
        } else {
            NiLogMessage(TANK_LOG, "RvInterfaceTankTask::BuildList> item %d has no CItemData\n", iItemId);
        }
        kLine.firstValue = kTank.m_count;
        kLine.SetSecondInt(RvRecordValue<int32_t>(*pkCapacity, TANK_CAPACITY_OFFSET));
        std::string kDescription;
        RvCoomon::BuildItemDescription(kDescription, iItemId, -1, true);
        kLine.SetDescription(kDescription.c_str());
        entries.push_back(kEntry);
    }
    return !entries.empty();
}

// Copies the lines in the order of entries. OnButton relies on this: the cell number it gets is
// used directly as an index into entries.
bool RvInterfaceTankTask::PushList()
{
    RvUI_Window_Tank* pkWindow = Window();
    if (!pkWindow)
        return false;
    std::vector<MaterialLineView> kLines;
    kLines.reserve(entries.size());
    for (const TankEntry& kEntry : entries)
        kLines.push_back(kEntry.line);
    pkWindow->SetItemList(kLines);
    return true;
}

bool RvInterfaceTankTask::OpenTankWindow()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_Tank* pkWindow = Window();
    // A handle that does not lead to a tank window is dropped, so that the later Window() calls
    // give null at once.
    if (!pkWindow) {
        windowHandle = 0;
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

// May be called again: with the handle at 0 there is no window to close.
void RvInterfaceTankTask::CloseTankWindow()
{
    if (RvUI_Window_Tank* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
}

// The flag lets only the first call post the request, however many failures or close clicks follow
// before the manager ends the task.
void RvInterfaceTankTask::RequestEnd()
{
    if (flags & FLAG_END_REQUESTED)
        return;
    flags |= FLAG_END_REQUESTED;
    EndTankProcess(TYPE_ID);
}

bool RvInterfaceTankTask::Initialize()
{
    // The list comes first, so no window is opened for a tank with nothing to show.
    bool bOpen = BuildList() && OpenTankWindow();
    if (bOpen) {
        // The window is told its mode directly, because this class's SetMode returns early when
        // the mode equals the stored one, as it does here.
        if (RvUI_Window_Tank* pkWindow = Window())
            pkWindow->SetMode(mode);
        bOpen = PushList();
    }
    if (!bOpen)
        RequestEnd();
    // True even after a failure: the end was already requested through the process manager.
    return true;
}

bool RvInterfaceTankTask::Update()
{
    return true;
}

// Starts an eject by opening the keypad for the selected cell. Nothing is sent to the server yet,
// and FLAG_EJECT_SENT stays clear until the keypad answers.
void RvInterfaceTankTask::BeginEject()
{
    if (mode == MODE_RESOLUTION || selectedIndex < 0)
        return;
    RvPlayerInfo* pkPlayer = TankPlayerInfo();
    if (!TankGameInfo() || !pkPlayer || !pkPlayer->GetPlayerData())
        return;
    if (selectedIndex >= static_cast<int32_t>(entries.size()))
        return;
    const TankEntry& kEntry = entries[static_cast<size_t>(selectedIndex)];
    if (kEntry.count == 0)
        return;
    // Remembered by id because the entries may be rebuilt while the keypad is open; SendEject
    // sends this id, not the one then found at selectedIndex.
    selectedItemId = kEntry.itemId;
    const std::string kName(kEntry.line.name, kEntry.line.NameLength());
    // The client's format is data: it takes only the name, as a text.
    const std::string kPrompt = RvCoomon::FormatDataText(GetMessage(TEXT_EJECT_PROMPT), {kName}, TANK_PROMPT_BYTES);
    // Length in text units, not UTF-8 bytes: "Äpfel" takes 6 bytes but counts as 5.
    const uint16_t usNameUnits = static_cast<uint16_t>(GString::FromUtf8(kName.c_str()).GetLength());
    // The second value names the message that RecvMsg expects back from the keypad, so it must
    // stay equal to the case handled there.
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = TANK_KEYPAD_INTERFACE,
                                               .requesterValue = kEntry.count,
                                               .secondValue = static_cast<int32_t>(MSG_KEYPAD_ANSWER),
                                               .text1 = kPrompt.c_str(),
                                               .a1 = usNameUnits,
                                               .numbers = {kEntry.line.iconImageId},
                                               .object = windowHandle,
                                               .lastValue = kEntry.count}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// The index is checked again since a count update may have shortened the list after BeginEject.
// Once the request is posted, the flag keeps OnButton from starting another eject.
bool RvInterfaceTankTask::SendEject()
{
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(entries.size()))
        return false;
    std::printf("RvSendGameEjectMaterials SelectItemID=%d, SelectCount=%d\n", selectedItemId, selectedCount);
    PostToAllTasks(new RvTaskMessage745(selectedItemId, selectedCount));
    flags |= FLAG_EJECT_SENT;
    return true;
}

void RvInterfaceTankTask::OnEjectAnswer(const RvTaskMessage& kMessage)
{
    const RvTaskMessage770* pkAnswer = dynamic_cast<const RvTaskMessage770*>(&kMessage);
    const RvGameInfoTask* pkGameInfo = TankGameInfo();
    if (!pkAnswer || !pkGameInfo)
        return;
    // The name is looked up by the answer's own item id, not in entries, where an emptied item may
    // already be gone after a count update.
    const RvCItemDataRecord* pkClient = pkGameInfo->GetCItemData(static_cast<int32_t>(pkAnswer->Get<0>()));
    if (!pkClient)
        return;
    const std::string kName(pkClient->TextAt(RvTextField::CITEM_NAME));
    const int32_t iResult = pkAnswer->Get<2>();
    const int32_t iCount = pkAnswer->Get<3>();
    // Results 0 and 2 both report the ejected count, 1 reports a refusal, and other values give
    // the general failure text in the chat.
    if (iResult == 0 || iResult == 2) {
        RvCoomon::OutputSystemMessage(SYSTEM_EJECTED, kName.c_str(), nullptr, iCount);
    } else if (iResult == 1) {
        RvCoomon::OutputSystemMessage(SYSTEM_EJECT_REFUSED, kName.c_str(), "", 0);
    } else {
        const std::string kText = RvCoomon::FormatDataText(GetMessage(TEXT_EJECT_FAILED), {}, TANK_CHAT_BYTES);
        RvCoomon::PostChatText(kText.c_str(), 1);
    }
    // Forgets the finished eject and allows the next one. selectedIndex is kept, so activating the
    // same cell starts again at once.
    selectedItemId = -1;
    selectedCount = -1;
    flags &= ~FLAG_EJECT_SENT;
}

// iSub tells the part of the window, iMain the button or cell in it. With nothing selected (-1),
// activating cell 3 only stores 3; activating it again reaches BeginEject. Closing stays possible
// while an eject awaits its answer.
void RvInterfaceTankTask::OnButton(int32_t iMain, int32_t iSub)
{
    if (iSub == RvUI_Window_Tank::SUB_BAR) {
        if (iMain == RvUI_Window_Tank::BUTTON_EJECT && !(flags & FLAG_EJECT_SENT))
            BeginEject();
        else if (iMain == RvUI_Window_Tank::BUTTON_CLOSE)
            RequestEnd();
    } else if (iSub == RvUI_Window_Tank::SUB_CELL) {
        // Activating the selected cell again ejects from it.
        if (iMain == selectedIndex) {
            if (!(flags & FLAG_EJECT_SENT))
                BeginEject();
        } else {
            selectedIndex = iMain;
        }
    }
}

bool RvInterfaceTankTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_COUNTS:
        // The push runs only after a successful build; a failure of either, a lost window
        // included, ends the task.
        if (!BuildList() || !PushList())
            RequestEnd();
        break;
    case MSG_EJECT_ANSWER:
        OnEjectAnswer(*pkMessage);
        break;
    case MSG_KEYPAD_ANSWER:
        // Parameter 1 is the count and parameter 2 must be non-zero for the answer to count: 5
        // with 1 ejects five, while 5 with 0 or a count of 0 sends nothing. The keypad is ended in
        // either case.
        if (pkMessage->GetParam2() != 0 && pkMessage->GetParam1() != 0) {
            selectedCount = pkMessage->GetParam1();
            SendEject();
        }
        EndTankProcess(TANK_KEYPAD_TASK);
        break;
    case RvTaskMessage956::CODE:
        // The same action value that RV_CLOSE_CONTROL_ACTION names for other interface tasks.
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            RequestEnd();
        break;
    case RvTaskMessage957::CODE:
        OnButton(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}
