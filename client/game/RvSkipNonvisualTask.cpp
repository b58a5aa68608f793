/*
 * Runs one screen mode at a time and keeps the others in a queue. RequestMode starts, queues or
 * pre-empts, ReleaseMode ends or unqueues, and Update starts the next waiting mode once none is
 * on. All of them go through Switch, which has RunModeAction change the windows and then records
 * the current mode. What a mode closes at its start is kept in members and read back at its end,
 * so each start needs its matching end before another mode begins.
 */
#include "client/game/RvSkipNonvisualTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t WEB_PAGE_TASK = RV_TASK_TYPE_INTERFACE_WEB_SYSTEM;
constexpr uint32_t CODE_WEB_PAGE_CLOSE = RV_TMES_SCREEN_GIVES_WAY;
constexpr uint32_t CODE_FULL_SCREEN_EVENT = RV_TMES_FULL_SCREEN_EVENT;
// The one listed window that RunModeAction does not create when it is missing.
constexpr int32_t SPEECH_BALLOON_WINDOW = RV_WINDOW_SPEECH_BALLOON;

// Windows in a mode's list carry the exempt flag while that mode runs. One window may stand in
// several lists, since the end of a mode clears the flag and the next start sets it again.
constexpr int32_t g_aiMode1[] = {RV_WINDOW_SPEECH_BALLOON,
                                 RV_WINDOW_RESPONSE_0,
                                 RV_WINDOW_SHOP_0,
                                 RV_WINDOW_SHOP_CONFIRM,
                                 RV_WINDOW_SHOP_CONFIRM_STACK,
                                 RV_WINDOW_ICON_TABLE_2,
                                 RV_WINDOW_ICON_TABLE_3,
                                 RV_WINDOW_ICON_TABLE_4,
                                 RV_WINDOW_SHOP_FITTING,
                                 RV_WINDOW_SHOP_PRESENT,
                                 RV_WINDOW_GACHA,
                                 RV_WINDOW_ASSORT,
                                 RV_WINDOW_SHOP_1,
                                 RV_WINDOW_SHOP_INVENTORY,
                                 RV_WINDOW_COMP_SHOP,
                                 RV_WINDOW_SHOP_2,
                                 RV_WINDOW_ANNOUNCE2_2,
                                 RV_WINDOW_ANNOUNCE2_1,
                                 RV_WINDOW_ANNOUNCE2_0,
                                 RV_WINDOW_ANNOUNCE2_4,
                                 RV_WINDOW_ANNOUNCE2_3,
                                 RV_WINDOW_ANNOUNCE2_5,
                                 RV_WINDOW_UNION,
                                 RV_WINDOW_UNION_CONFIRM,
                                 RV_WINDOW_UNION_PREVIEW,
                                 RV_WINDOW_TRI_UNION,
                                 RV_WINDOW_TRI_UNION_LIST,
                                 RV_WINDOW_TRI_UNION_REWARD,
                                 RV_WINDOW_TRI_UNION_INVENTORY,
                                 RV_WINDOW_TRI_UNION_CONFIRM,
                                 RV_WINDOW_ICON_TABLE_6,
                                 RV_WINDOW_ICON_TABLE_12,
                                 RV_WINDOW_ICON_TABLE_13,
                                 RV_WINDOW_ICON_TABLE_14,
                                 RV_WINDOW_ICON_TABLE_15,
                                 RV_WINDOW_ICON_TABLE_16,
                                 RV_WINDOW_ITEM_WAREHOUSE_LIST,
                                 RV_WINDOW_BANK_TICKET_0,
                                 RV_WINDOW_DEVIL_BANK,
                                 RV_WINDOW_BANK_TICKET_1,
                                 RV_WINDOW_PARTNER_LIST_1,
                                 RV_WINDOW_CLAN_SEARCH,
                                 RV_WINDOW_SYSTEM_MSG_0,
                                 RV_WINDOW_SYSTEM_MSG_1,
                                 RV_WINDOW_YES_NO_WIDE_VER_1,
                                 RV_WINDOW_YES_NO_WIDE_VER_0,
                                 RV_WINDOW_BAZAAR_0,
                                 RV_WINDOW_BAZAAR_CONFIRM,
                                 RV_WINDOW_BAZAAR_INVENTORY,
                                 RV_WINDOW_BAZAAR_SELECT,
                                 RV_WINDOW_CHAT_OPTION,
                                 RV_WINDOW_ANNOUNCE_EP,
                                 RV_WINDOW_ANNOUNCE_EP_COMP,
                                 RV_WINDOW_ANNOUNCE_NPC,
                                 RV_WINDOW_ITEM_DETAIL,
                                 RV_WINDOW_PC_DETAIL,
                                 RV_WINDOW_DEVIL_DETAIL,
                                 RV_WINDOW_CALCULATOR,
                                 RV_WINDOW_YES_NO,
                                 RV_WINDOW_CHAT};
constexpr int32_t g_aiMode2[] = {RV_WINDOW_COLLECT, RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode3[] = {RV_WINDOW_ASSORT_RESULT, RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode4[] = {RV_WINDOW_NEW_TRADE,         RV_WINDOW_TRADE_INVENTORY, RV_WINDOW_CHAT,
                                 RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_ITEM_DETAIL,     RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode5[] = {RV_WINDOW_ENCHANT, RV_WINDOW_ENCHANT_INVENTORY, RV_WINDOW_YES_NO_WIDE_VER_1,
                                 RV_WINDOW_CHAT, RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode6[] = {RV_WINDOW_RESOLUT_0, RV_WINDOW_RESOLUT_1,         RV_WINDOW_TANK,
                                 RV_WINDOW_YES_NO,    RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode7[] = {RV_WINDOW_PRODUCT, RV_WINDOW_PRODUCT_CONFIRM, RV_WINDOW_YES_NO_WIDE_VER_1,
                                 RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode8[] = {RV_WINDOW_RECONST, RV_WINDOW_RECONST_CONFIRM, RV_WINDOW_PRODUCT_INVENTORY,
                                 RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode9[] = {RV_WINDOW_CHAT, RV_WINDOW_WEB_SYSTEM, RV_WINDOW_YES_NO_WIDE_VER_1,
                                 RV_WINDOW_SYSTEM_MSG_0};
constexpr int32_t g_aiMode11[] = {RV_WINDOW_OPEN_ALL,     RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_SYSTEM_MSG_0,
                                  RV_WINDOW_ANNOUNCE2_0,  RV_WINDOW_ANNOUNCE_EP,       RV_WINDOW_ANNOUNCE_EP_COMP,
                                  RV_WINDOW_ANNOUNCE_NPC, RV_WINDOW_ANNOUNCE2_1,       RV_WINDOW_ANNOUNCE_1,
                                  RV_WINDOW_ANNOUNCE_2,   RV_WINDOW_ANNOUNCE2_2,       RV_WINDOW_COLLECT};

// Closed at the start of a mode whichever mode it is, and only if they are open at that moment.
constexpr int32_t g_aiSpecialWindows[] = {
    RV_WINDOW_CLAN_CONFIRM,    RV_WINDOW_CLAN_CONFIRM_EDIT, RV_WINDOW_EXPERT_CONFIRM, RV_WINDOW_NEW_TRADE_CONFIRM,
    RV_WINDOW_PRESENT_CONFIRM, RV_WINDOW_PROMOTION_CODE,    RV_WINDOW_STATUS_UP,      RV_WINDOW_TICKET_EXCNG_CONFIRM};
// Special windows that the end of a mode never reopens.
constexpr int32_t g_aiNotRestored[] = {RV_WINDOW_STATUS_UP, RV_WINDOW_CLAN_CONFIRM_EDIT,
                                       RV_WINDOW_TICKET_EXCNG_CONFIRM};

RvTaskManager* Manager()
{
    return RvTaskManager::GetInstance();
}

// The last argument is the type of the receiving task, not part of the message. To end a process
// the receiver is the process manager, and the type to be ended travels as the first parameter.
void PostPlain(uint32_t uiCode, int32_t iParam1, int32_t iParam2, int32_t iType)
{
    PostToTaskType(new RvTaskMessage(uiCode, iParam1, iParam2), iType);
}

// Without a manager the answer is null as well, so callers treat that case like a task that is not
// running.
RvTask* Find(int32_t iType)
{
    return Manager() ? Manager()->FindTask(iType) : nullptr;
}

// Never returns null: a task that does not implement the feature class, or a null task, gets the
// shared default object, so callers can read values without a test.
const RvScreenModeFeature* FeatureOf(RvTask* pkTask)
{
    static const RvScreenModeFeature s_kDefaults;
    const RvScreenModeFeature* pkFeature = dynamic_cast<const RvScreenModeFeature*>(pkTask);
    return pkFeature ? pkFeature : &s_kDefaults;
}

// Looks up the handle by window id and then the control by handle. It creates nothing, so null
// means that there is no such window now.
KvUI_WindowCtrl* WindowOf(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle != 0 ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

} // namespace

RvSkipNonvisualTask::RvSkipNonvisualTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvSkipNonvisualTask::~RvSkipNonvisualTask()
{
    // The queue is emptied first so that nothing is left to start. The running mode is then ended
    // in the normal way, which shows the windows again; the set of closed dialogs must live until
    // after that, because the end of the mode reads it.
    m_kWaiting.clear();
    if (m_iCurrentMode != 0)
        Switch(m_iCurrentMode, false);
    m_kHiddenSpecial.clear();
}

bool RvSkipNonvisualTask::Initialize()
{
    m_iCurrentMode = 0;
    m_kWaiting.clear();
    return true;
}

bool RvSkipNonvisualTask::Update()
{
    // At most one waiting mode is started per update, and only while none is on.
    if (m_iCurrentMode != 0 || m_kWaiting.empty())
        return true;
    int32_t iMode = m_kWaiting.front();
    m_kWaiting.pop_front();
    // Open-all lets the other waiting modes go first. A queue of 11, 4, 5 starts mode 4 and leaves
    // 5, 11; when 11 waits alone it starts at once.
    if (iMode == MODE_OPEN_ALL && !m_kWaiting.empty()) {
        m_kWaiting.push_back(iMode);
        iMode = m_kWaiting.front();
        m_kWaiting.pop_front();
    }
    Switch(iMode, true);
    return true;
}

bool RvSkipNonvisualTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

bool RvSkipNonvisualTask::RequestMode(int32_t iMode)
{
    // A mode that is on or already waiting is not taken twice, so the queue holds each mode at
    // most once and ReleaseMode has a single entry to erase.
    if (iMode == m_iCurrentMode || std::find(m_kWaiting.begin(), m_kWaiting.end(), iMode) != m_kWaiting.end())
        return true;
    if (m_iCurrentMode != 0) {
        // A request waits unless it is the event scene or the current mode is open-all. With mode
        // 4 on, a request for 5 is queued, while a request for 1 takes over at once.
        if (iMode != MODE_EVENT_SCENE && m_iCurrentMode != MODE_OPEN_ALL) {
            m_kWaiting.push_back(iMode);
            return true;
        }
        const int32_t iCurrent = m_iCurrentMode;
        // The interrupted mode goes to the front, ahead of modes that waited before it, so it is
        // the first to come back. Open-all is the exception, as Update moves it behind the others.
        m_kWaiting.push_front(iCurrent);
        // The old mode must be ended before the new one starts: its end clears its exempt flags
        // and reopens what it closed, and the new mode then saves into the same members.
        Switch(iCurrent, false);
    }
    Switch(iMode, true);
    return true;
}

bool RvSkipNonvisualTask::ReleaseMode(int32_t iMode)
{
    // Releasing the current mode does not start the next one; that is left to the next Update.
    // Mode 0 means that no mode is on and cannot be released as the current one.
    if (iMode == m_iCurrentMode && iMode != 0) {
        Switch(iMode, false);
        return true;
    }
    auto it = std::find(m_kWaiting.begin(), m_kWaiting.end(), iMode);
    if (it == m_kWaiting.end())
        return false;
    m_kWaiting.erase(it);
    return true;
}

const int32_t* RvSkipNonvisualTask::GetModeWindows(int32_t iMode, int* piCount)
{
    const int32_t* piList = nullptr;
    int iCount = 0;
    switch (iMode) {
// Pastes the number into both the case label and the array name, so a new mode needs its g_aiMode
// array and a line here. Mode 10 has neither and falls to the default, which gives null and 0.
#define TALVERI_MODE_LIST(n)                                                                                           \
    case n:                                                                                                            \
        piList = g_aiMode##n;                                                                                          \
        iCount = static_cast<int>(std::size(g_aiMode##n));                                                             \
        break;
        TALVERI_MODE_LIST(1)
        TALVERI_MODE_LIST(2)
        TALVERI_MODE_LIST(3)
        TALVERI_MODE_LIST(4)
        TALVERI_MODE_LIST(5)
        TALVERI_MODE_LIST(6)
        TALVERI_MODE_LIST(7)
        TALVERI_MODE_LIST(8)
        TALVERI_MODE_LIST(9)
        TALVERI_MODE_LIST(11)
#undef TALVERI_MODE_LIST
    default:
        break;
    }
    if (piCount)
        *piCount = iCount;
    return piList;
}

void RvSkipNonvisualTask::Switch(int32_t iMode, bool bOn)
{
    // The web page task is told to give way at the start and at the end of a mode, except for the
    // web page mode itself, whose own page would be closed by it.
    if (iMode != MODE_WEB_PAGE)
        PostPlain(CODE_WEB_PAGE_CLOSE, 0, 0, WEB_PAGE_TASK);
    // A mode without a window list changes nothing, and the current mode stays as it was. If mode
    // 10 is taken from the queue, it is simply used up and the next Update goes on with the one
    // behind it.
    if (!RunModeAction(iMode, bOn))
        return;
    m_iCurrentMode = bOn ? iMode : 0;
}

// Does the window work of both the start and the end of a mode. The exempt flags are set and the
// special dialogs closed before the call that hides all windows; at the end that call shows them
// again before the dialogs are restored. Returns false, with nothing touched, when the mode has no
// list.
bool RvSkipNonvisualTask::RunModeAction(int32_t iMode, bool bOn)
{
    int iCount = 0;
    const int32_t* piList = GetModeWindows(iMode, &iCount);
    if (!piList)
        return false;

    if (bOn && m_iCurrentMode != 0)
        KvUI_GFCManager::SetAllWindowsHidden(false);
    for (int i = 0; i < iCount; ++i) {
        const int32_t iWindowId = piList[i];
        KvUI_WindowCtrl* pkWindow = WindowOf(iWindowId);
        bool bCreated = false;
        if (!pkWindow) {
            if (iWindowId == SPEECH_BALLOON_WINDOW)
                continue;
            // A missing window is created so that there is a control to hold the flag if it is
            // opened while the mode runs. One that cannot be created is skipped.
            const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
            pkWindow = iHandle != 0 ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
            if (!pkWindow)
                continue;
            bCreated = true;
        }
        pkWindow->m_ucExemptFromHideA = bOn ? 1 : 0;
        // A window made only to carry the flag must not appear on the screen, so it is closed at
        // once; the two announce windows named here stay open.
        if (bCreated && iWindowId != RV_WINDOW_ANNOUNCE2_0 && iWindowId != RV_WINDOW_ANNOUNCE2_1)
            pkWindow->Close(nullptr);
    }

    if (bOn) {
        // The end of a mode leaves this set filled, so each start has to empty it, or dialogs of
        // an earlier mode would be reopened.
        m_kHiddenSpecial.clear();
        for (int32_t iWindowId : g_aiSpecialWindows) {
            KvUI_WindowCtrl* pkWindow = WindowOf(iWindowId);
            // Only dialogs that are really open are closed and noted, so the end of the mode does
            // not bring up one that was not there before.
            if (pkWindow && pkWindow->IsVisible() && !pkWindow->IsClosed() && pkWindow->GetState() != 0) {
                pkWindow->Close(nullptr);
                m_kHiddenSpecial.insert(iWindowId);
            }
        }
    }

    KvUI_GFCManager::SetAllWindowsHidden(bOn);

    if (!bOn) {
        for (int32_t iWindowId : m_kHiddenSpecial) {
            if (std::find(std::begin(g_aiNotRestored), std::end(g_aiNotRestored), iWindowId) !=
                std::end(g_aiNotRestored))
                continue;
            // The window is looked up again, because it may have gone while the mode ran.
            if (KvUI_WindowCtrl* pkWindow = WindowOf(iWindowId))
                pkWindow->OnRestore(nullptr, nullptr);
        }
    }

    if (iMode == MODE_EVENT_SCENE) {
        if (bOn)
            SaveEventSceneFeatures();
        else
            RestoreEventSceneFeatures();
    } else if (iMode == MODE_DIRECT_TRADE) {
        if (bOn) {
            // SaveItemDetail only ever sets this flag, so it is cleared first; otherwise a value
            // from an earlier mode would count as an open item detail.
            m_bHad151 = false;
            SaveItemDetail();
        } else {
            RestoreItemDetail();
        }
    }
    return true;
}

void RvSkipNonvisualTask::SaveItemDetail()
{
    if (RvTask* pkTask = Find(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL)) {
        m_bHad151 = true;
        const RvScreenModeFeature* pkFeature = FeatureOf(pkTask);
        // The three values are read before the end request is posted, while the task is still
        // there to ask.
        for (int i = 0; i < 3; ++i)
            m_aiValues151[i] = pkFeature->GetModeValue(i);
        PostPlain(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_ITEM_DETAIL, 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
}

void RvSkipNonvisualTask::RestoreItemDetail()
{
    // The item detail was not open when the mode began, so one opened during the mode is ended
    // with it.
    if (!m_bHad151) {
        PostPlain(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_ITEM_DETAIL, 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
        return;
    }
    if (RvTask* pkTask = Find(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL)) {
        const RvScreenModeFeature* pkFeature = FeatureOf(pkTask);
        bool bSame = true;
        // If the item detail is open again with the saved values, it is left alone. With 5, 2, -1
        // saved, only a task reporting exactly these three is kept; a different one, or none,
        // leads to a new open request with 5, 2, -1.
        for (int i = 0; i < 3; ++i)
            bSame = bSame && pkFeature->GetModeValue(i) == m_aiValues151[i];
        if (bSame)
            return;
    }
    PostToTaskType(
        new RvProcRequestMessage(RV_INTERFACE_ITEM_DETAIL, m_aiValues151[0], m_aiValues151[1], m_aiValues151[2], 0),
        RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvSkipNonvisualTask::SaveEventSceneFeatures()
{
    // Everything is set back to the values a task without the feature class would report, so
    // nothing from an earlier scene is restored by mistake.
    m_bHad166 = m_bHad51 = m_bHad151 = false;
    m_bFlag166 = m_bState51Was2 = false;
    m_aucBytes51[0] = m_aucBytes51[1] = 255;
    m_aiValues151[0] = m_aiValues151[1] = m_aiValues151[2] = -1;

    if (RvTask* pkTask = Find(RV_TASK_TYPE_INTERFACE_DETAIL_PC)) {
        m_bHad166 = true;
        m_bFlag166 = FeatureOf(pkTask)->GetModeFlag();
        PostPlain(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_DETAIL_PC, 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    // This task is not ended but sent a message of its own. Of its state only whether it was 2 is
    // kept, since the reopening request carries just 2 or 0.
    if (RvTask* pkTask = Find(RV_TASK_TYPE_NAKAMA)) {
        m_bHad51 = true;
        const RvScreenModeFeature* pkFeature = FeatureOf(pkTask);
        m_aucBytes51[0] = pkFeature->GetModeByte(0);
        m_aucBytes51[1] = pkFeature->GetModeByte(1);
        m_bState51Was2 = pkFeature->GetModeState() == 2;
        PostPlain(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1, RV_TASK_TYPE_NAKAMA);
    }
    SaveItemDetail();
    // Either of the two being open leads to an end request for both. They are not noted anywhere,
    // so the end of the scene does not reopen them.
    if (Find(RV_TASK_TYPE_INTERFACE_CALCULATOR) || Find(RV_TASK_TYPE_INTERFACE_YES_NO)) {
        PostPlain(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_CALCULATOR, 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
        PostPlain(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    if (Find(RV_TASK_TYPE_INTERFACE_TIME_LIMIT))
        PostPlain(RV_TMES_TIME_LIMIT_RESET, 0, 0, RV_TASK_TYPE_INTERFACE_TIME_LIMIT);
    // Posted through the manager without naming a task type. The parameters are 0, 1 at the start
    // of the scene and 1, 0 at its end.
    if (Manager())
        Manager()->PostMessage(new RvTaskMessage(CODE_FULL_SCREEN_EVENT, 0, 1));
}

void RvSkipNonvisualTask::RestoreEventSceneFeatures()
{
    // Reopens only what was noted at the start of the scene. The saved flag travels as the second
    // parameter, 2 when it was set and 0 when not.
    if (m_bHad166)
        PostPlain(RV_TMES_OPEN_PROCESS, RV_INTERFACE_DETAIL_PC, m_bFlag166 ? 2 : 0, RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (m_bHad51)
        PostToTaskType(
            new RvProcRequestMessage(RV_INTERFACE_NAKAMA, m_aucBytes51[0], m_aucBytes51[1], m_bState51Was2 ? 2 : 0, -1),
            RV_TASK_TYPE_GAME_PROC_MANAGER);
    RestoreItemDetail();
    if (Manager())
        Manager()->PostMessage(new RvTaskMessage(CODE_FULL_SCREEN_EVENT, 1, 0));
}
