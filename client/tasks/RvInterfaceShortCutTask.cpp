/*
 * Keeps the pages of shortcut slots: requests them from the server, turns them by button or wheel,
 * and saves changed ones back. PAGE_DATA just queues a page number; the next Update builds its
 * slots from the stored player data and marks the page loaded, which SavePage requires. The
 * periodic save sends pages that are loaded but not synced, and the server's confirmation sets
 * synced again. The window holds the shown page, and currentPage follows it on each turn while the
 * next page in that direction is requested in advance.
 */
#include "client/tasks/RvInterfaceShortCutTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

RV_INTERFACE_TASK(RvInterfaceShortCutTask);

namespace {

constexpr int SHORTCUT_LOG = 1;

// The slot actions' default keys: the key labels show only while every one of them is unchanged.
constexpr int DEFAULT_SLOT_KEYS[24] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 85, 86,
                                       2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 97};

// The result of % takes the sign of the dividend, so the count is added and the remainder taken
// again: page -1 of 4 gives (-1 + 4) % 4 = 3, and page 4 gives 0. A count below 1 yields 0 instead
// of a division by zero.
int32_t Wrap(int32_t iPage, int32_t iCount)
{
    if (iCount < 1)
        return 0;
    return ((iPage % iCount) + iCount) % iCount;
}

} // namespace

RvInterfaceShortCutTask::RvInterfaceShortCutTask()
{
    SetTypeId(TYPE_ID);
    SetName(TASK_NAME);
}

// The window is looked up by its handle rather than through a kept pointer, and a lookup that
// finds nothing skips the close.
RvInterfaceShortCutTask::~RvInterfaceShortCutTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
        pkWindow->Close(nullptr);
}

// The task keeps its own flag next to the base class's state; OnPageButton tests this one.
void RvInterfaceShortCutTask::SetPause(bool bPause)
{
    paused = bPause ? 1 : 0;
    RvTask::SetPause(bPause);
}

// The save and request times are all taken from here, so they can be compared with each other.
// Without a manager the task's own time stands in.
float RvInterfaceShortCutTask::Now() const
{
    return GetManager() ? GetManager()->GetTime() : GetTaskTime();
}

// Resolved and cast anew on each call, so callers must expect null and should not keep the
// pointer.
RvUI_Window_NewShortcut* RvInterfaceShortCutTask::Window() const
{
    return KvUI_Cast<RvUI_Window_NewShortcut>(KvUI_GFCManager::GetCtrl(windowHandle));
}

RvPlayerInfoAccess* RvInterfaceShortCutTask::PlayerInfo() const
{
    return FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
}

RvPlayerData* RvInterfaceShortCutTask::PlayerData() const
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceShortCutTask::PlayerStatus() const
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    return pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
}

ShortcutSlotRecord* RvInterfaceShortCutTask::StoredRecord(int32_t iPage, int32_t iSlot) const
{
    RvPlayerData* pkData = PlayerData();
    return pkData ? pkData->GetShortcut(iPage, iSlot) : nullptr;
}

// Takes ownership: the message goes to the manager, or is deleted here when there is none. Callers
// pass a new object and must not touch it afterwards.
void RvInterfaceShortCutTask::Post(RvTaskMessage* pkMessage) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

void RvInterfaceShortCutTask::PostToType(RvTaskMessage* pkMessage, int32_t iTypeId) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, iTypeId);
    else
        delete pkMessage;
}

void RvInterfaceShortCutTask::StoreCurrentPageByte() const
{
    if (RvPlayerData* pkData = PlayerData())
        pkData->m_shortcutPage = static_cast<uint8_t>(currentPage);
}

bool RvInterfaceShortCutTask::Initialize()
{
    NiLogMessage(SHORTCUT_LOG, "RvInterfaceShortCutTask::Initialize(1)\n");
    // Slots, page states and the queue of received pages are all reset, so page data queued
    // earlier is not applied to the new state.
    for (int32_t p = 0; p < PAGES; ++p) {
        for (ShortcutSlotState& kState : slotStates[p]) {
            kState.kind = KIND_EMPTY;
            kState.id = 0;
            kState.id2 = 0;
        }
        pageStates[p] = ShortcutPageState();
    }
    loadedPageCount = 0;
    receivedPages.clear();
    NiLogMessage(SHORTCUT_LOG, "RvInterfaceShortCutTask::Initialize(2)\n");
    // An existing window is reused; one is created only when the lookup finds none.
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_NewShortcut* pkWindow = Window()) {
        ApplyWindowType();
        pkWindow->OnRestore(nullptr, nullptr);
    }
    NiLogMessage(SHORTCUT_LOG, "RvInterfaceShortCutTask::Initialize(3)\n");
    // The first periodic save is due a full interval from now, not at the first update.
    nextPeriodicSave = Now() + SAVE_INTERVAL;
    refreshPartnerSlots = 0;
    partnerUnitId = -1;
    for (PartnerSlotState& kSlot : partnerSlots)
        kSlot = PartnerSlotState();
    NiLogMessage(SHORTCUT_LOG, "RvInterfaceShortCutTask::Initialize(4)\n");
    paused = 0;
    // Both values are provisional: OnInitialDataReady takes the page from the window and the count
    // from the options.
    currentPage = 0;
    pageCount = PAGES;
    return true;
}

bool RvInterfaceShortCutTask::Update()
{
    // Received pages are applied first, so the later steps of the same update already work with
    // their slots.
    if (!receivedPages.empty())
        ApplyReceivedPages();
    CheckCurrentPage();
    // The flag gathers any number of partner messages into one refresh per update.
    if (refreshPartnerSlots) {
        RefreshPartnerSlotsAround();
        refreshPartnerSlots = 0;
    }
    CheckPartnerSkillSlots();
    HandleShortcutKeys();
    HandleShiftWheel();
    // The next save is counted from the current time, so a long gap between updates leads to one
    // save and not to several in a row.
    if (nextPeriodicSave < Now()) {
        SaveChangedPages();
        nextPeriodicSave = Now() + SAVE_INTERVAL;
    }
    return true;
}

bool RvInterfaceShortCutTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case INITIAL_DATA_READY:
        OnInitialDataReady();
        break;
    case KEY_CONFIG_SAVED:
        UpdateKeyLabels();
        break;
    case SERVER_NOTICE:
        if (pkMessage->GetParam1() >= 0)
            SaveChangedPages();
        break;
    case PARTNER_SUMMONED:
    case PARTNER_SLOTS_CHANGED:
        refreshPartnerSlots = 1;
        break;
    // A good page is only queued, and Update builds its slots later. A non-zero result asks for
    // the page again, subject to the interval that RequestPage keeps.
    case PAGE_DATA:
        if (const RvTaskMessage275* pkPage = dynamic_cast<const RvTaskMessage275*>(pkMessage)) {
            if (pkPage->m_result != 0)
                RequestPage(pkPage->m_page);
            else
                receivedPages.push_back(pkPage->m_page);
        }
        break;
    case PAGE_SAVED:
        OnPageSaved(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case CONTROL_EVENT:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnControlEvent(*pkEvent);
        break;
    case PAGE_BUTTON:
        OnPageButton(pkMessage->GetParam1());
        break;
    case WINDOW_WHEEL:
        OnWindowWheel(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}

// ---- options and the window ------------------------------------------------------------------------

bool RvInterfaceShortCutTask::SetPageCount(int32_t iCount)
{
    if (iCount < 1 || iCount > PAGES)
        return false;
    pageCount = iCount;
    // A smaller count can leave the current page beyond the end: on page 3 with a new count of 2,
    // page 1 becomes current.
    if (currentPage >= iCount) {
        currentPage = iCount - 1;
        if (!pageStates[currentPage].loaded)
            RequestPage(currentPage);
        RefreshPartnerSlots(currentPage);
        StoreCurrentPageByte();
    }
    // The neighbours depend on both the count and the current page, so they are worked out after
    // both are settled. With a count of 1, both neighbours are page 0 itself.
    for (bool bForward : {true, false}) {
        const int32_t iPage = GetNeighbourPage(bForward);
        if (!pageStates[iPage].loaded)
            RequestPage(iPage);
        RefreshPartnerSlots(iPage);
    }
    if (RvUI_Window_NewShortcut* pkWindow = Window())
        pkWindow->SetPageCount(iCount);
    return true;
}

bool RvInterfaceShortCutTask::SetWindowType(int32_t iType)
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    pkWindow->ApplyLayoutType(iType);
    return true;
}

bool RvInterfaceShortCutTask::SetKeyLabelsVisible(bool bVisible)
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    pkWindow->ShowKeyLabels(bVisible);
    return true;
}

bool RvInterfaceShortCutTask::CloseWindow()
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    return pkWindow && pkWindow->Close(nullptr);
}

// False covers both a window that could not be obtained and a restore that failed. The layout is
// applied before the restore, as in Initialize.
bool RvInterfaceShortCutTask::ReopenWindow()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    int iType = RvUI_Window_NewShortcut::LAYOUT_TWO_ROWS_OF_12;
    GetInsideOptions().GetInt("ShortcutWindowType", iType);
    pkWindow->ApplyLayoutType(iType);
    return pkWindow->OnRestore(nullptr, nullptr);
}

void RvInterfaceShortCutTask::ApplyWindowType()
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return;
    int iType = RvUI_Window_NewShortcut::LAYOUT_TWO_ROWS_OF_12;
    GetInsideOptions().GetInt("ShortcutWindowType", iType);
    pkWindow->ApplyLayoutType(iType);
    UpdateKeyLabels();
    // The blank display goes to the slots of every page, not just the shown one.
    const ShortcutSlotDisplay kEmpty;
    for (int32_t p = 0; p < PAGES; ++p)
        for (int32_t s = 0; s < RvUI_Window_NewShortcut::SLOT_COUNT; ++s)
            pkWindow->SetSlotDisplay(s, kEmpty, p);
}

// One changed binding hides all the labels, and so does a missing key configuration. Entry i of
// the table is compared with action FIRST_SLOT_ACTION + i, so the table must keep the order of the
// actions.
void RvInterfaceShortCutTask::UpdateKeyLabels()
{
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    bool bDefault = pkKeys != nullptr;
    for (int i = 0; bDefault && i < 24; ++i)
        bDefault = pkKeys->GetBoundKeyCode(FIRST_SLOT_ACTION + i) == DEFAULT_SLOT_KEYS[i];
    SetKeyLabelsVisible(bDefault);
}

// ---- pages and the server ---------------------------------------------------------------------------

void RvInterfaceShortCutTask::RequestPage(int32_t iPage)
{
    if (iPage < 0 || iPage >= PAGES)
        return;
    ShortcutPageState& kPage = pageStates[iPage];
    const float fNow = Now();
    // Limits each page to one request per REQUEST_INTERVAL. A lastRequest of 0 or less means no
    // request is being waited for, so the next one passes at once.
    if (kPage.lastRequest > 0.0f && kPage.lastRequest + REQUEST_INTERVAL > fNow)
        return;
    kPage.lastRequest = fNow;
    Post(new RvTaskMessage(PAGE_REQUEST, iPage, 0));
}

void RvInterfaceShortCutTask::ApplyReceivedPages()
{
    const float fNow = Now();
    for (int8_t cPage : receivedPages) {
        if (cPage < 0 || cPage >= PAGES)
            continue;
        for (int32_t s = 0; s < SLOTS; ++s) {
            // The low 32 bits of the content id become the first id and the high 32 bits the
            // second: 0x0000000200000005 gives 5 and 2. SavePage joins them in the same way. A
            // slot without a stored record keeps its view.
            if (const ShortcutSlotRecord* pkRecord = StoredRecord(cPage, s))
                BuildSlotView(cPage, s, pkRecord->m_kind, static_cast<int32_t>(pkRecord->m_contentId & 0xFFFFFFFF),
                              static_cast<int32_t>(pkRecord->m_contentId >> 32));
        }
        ShortcutPageState& kPage = pageStates[cPage];
        // The slots now match the server's data, so the page counts as synced and the next save
        // skips it. The -1 lifts the request interval.
        kPage.loaded = 1;
        kPage.synced = 1;
        kPage.lastSync = fNow;
        kPage.lastRequest = -1.0f;
    }
    // Counted afresh from the flags instead of incremented, because the same page may arrive more
    // than once.
    loadedPageCount = 0;
    for (const ShortcutPageState& kPage : pageStates)
        loadedPageCount += kPage.loaded ? 1 : 0;
    receivedPages.clear();
}

// A page that is not loaded is refused, since its slots do not hold the server's data yet and
// would be sent as its content. The synced flag is not set here but in OnPageSaved, so an
// unconfirmed save is repeated by the next pass.
bool RvInterfaceShortCutTask::SavePage(int32_t iPage)
{
    if (iPage < 0 || iPage >= PAGES || !pageStates[iPage].loaded)
        return false;
    RvTaskMessage200* pkSave = new RvTaskMessage200(static_cast<int8_t>(iPage));
    for (int32_t s = 0; s < SLOTS; ++s) {
        const ShortcutSlotState& kState = slotStates[iPage][s];
        pkSave->m_slots[s].m_kind = static_cast<int8_t>(kState.kind);
        // The casts through uint32_t prevent sign extension: an id of -1 would otherwise fill the
        // upper half with ones and destroy id2. An id of 5 with an id2 of 2 gives 0x200000005.
        pkSave->m_slots[s].m_value = static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(kState.id2)) << 32) | static_cast<uint32_t>(kState.id));
    }
    Post(pkSave);
    return true;
}

// A failed save changes nothing, so an unsynced page stays due for SaveChangedPages.
void RvInterfaceShortCutTask::OnPageSaved(int32_t iPage, int32_t iResult)
{
    if (iPage < 0 || iPage >= PAGES || iResult != 0)
        return;
    pageStates[iPage].synced = 1;
    pageStates[iPage].lastSync = Now();
}

void RvInterfaceShortCutTask::SaveChangedPages()
{
    for (int32_t p = 0; p < PAGES; ++p)
        if (pageStates[p].loaded && !pageStates[p].synced)
            SavePage(p);
}

void RvInterfaceShortCutTask::OnInitialDataReady()
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return;
    currentPage = pkWindow->GetPage();
    int iCount = 0;
    // A missing option or one outside 1 to PAGES falls back to all pages.
    if (!GetInsideOptions().GetInt("ShortcutMax", iCount) || iCount < 1 || iCount > PAGES)
        iCount = PAGES;
    // The shown page must lie inside the count, so the count is raised and written back if needed:
    // page 2 with a stored count of 2 gives 3.
    if (iCount <= currentPage) {
        iCount = currentPage + 1;
        GetInsideOptions().SetInt("ShortcutMax", iCount);
    }
    pkWindow->SetPageCount(iCount);
    pageCount = iCount;
    // The requests come after pageCount is set, because GetNeighbourPage wraps at it.
    RequestPage(currentPage);
    RequestPage(GetNeighbourPage(true));
    RequestPage(GetNeighbourPage(false));
    RefreshPartnerSlotsAround();
    refreshPartnerSlots = 0;
    StoreCurrentPageByte();
}

// The pages form a ring: with 4 pages, forward from 3 is 0 and back from 0 is 3.
int32_t RvInterfaceShortCutTask::GetNeighbourPage(bool bForward) const
{
    if (bForward)
        return currentPage + 1 >= pageCount ? 0 : currentPage + 1;
    return currentPage - 1 < 0 ? pageCount - 1 : currentPage - 1;
}

// The window has already moved when this runs, so its page becomes the current one, and the page
// beyond it in the same direction is fetched ahead. With 4 pages, arriving forward at 3 requests
// 0.
bool RvInterfaceShortCutTask::TurnPage(bool bForward)
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    currentPage = pkWindow->GetPage();
    const int32_t iPrefetch = Wrap(currentPage + (bForward ? 1 : -1), pageCount);
    if (loadedPageCount < PAGES && !pageStates[iPrefetch].loaded)
        RequestPage(iPrefetch);
    RefreshPartnerSlots(iPrefetch);
    StoreCurrentPageByte();
    return true;
}

// The window is set before TurnPage, which reads the page back from it; the next step then starts
// from the updated currentPage. Each step also prepares the page that follows it.
void RvInterfaceShortCutTask::StepPages(int32_t iSteps, bool bForward)
{
    for (int32_t i = 0; i < iSteps; ++i) {
        RvUI_Window_NewShortcut* pkWindow = Window();
        if (!pkWindow)
            return;
        pkWindow->SetPage(GetNeighbourPage(bForward));
        TurnPage(bForward);
    }
}

// No page is set here, since TurnPage takes it from the window. Button 0 goes back and 1 goes
// forward; others are ignored.
void RvInterfaceShortCutTask::OnPageButton(int32_t iButton)
{
    if (paused)
        return;
    if (iButton == 0)
        TurnPage(false);
    else if (iButton == 1)
        TurnPage(true);
}

void RvInterfaceShortCutTask::OnWindowWheel(int32_t iAmount)
{
    const int32_t iMagnitude = iAmount < 0 ? -iAmount : iAmount;
    // One step takes 128 units and the rest is dropped: 300 gives 2 steps, 100 gives none. A
    // negative amount turns forward.
    const int32_t iSteps = (iMagnitude / 128) % PAGES;
    if (iSteps == 0)
        return;
    StepPages(iSteps, iAmount < 0);
}

void RvInterfaceShortCutTask::HandleShiftWheel()
{
    if (!IsShiftDown())
        return;
    const int iDelta = GetMouseWheel();
    if (iDelta == 0)
        return;
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    // The pages turn only while no window lies under the pointer.
    if (KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) != 0)
        return;
    const int32_t iMagnitude = iDelta < 0 ? -iDelta : iDelta;
    // One step takes 120 units here, and full rounds are removed: with 4 pages, 240 gives 2 steps,
    // while 480 gives 4 % 4 = 0 and turns nothing. The test of pageCount avoids a division by
    // zero.
    const int32_t iSteps = pageCount > 0 ? (iMagnitude / 120) % pageCount : 0;
    if (iSteps == 0)
        return;
    StepPages(iSteps, iDelta < 0);
}
