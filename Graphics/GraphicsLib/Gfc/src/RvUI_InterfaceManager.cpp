// The window layer's life cycle, window map, placement and the game event hook.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/InputHook.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "engine/system/NiLog.h"

// The state is built on the first call, so code that registers classes or operations during static
// initialization finds it ready.
RvUI_InterfaceManagerState& RvUI_State()
{
    static RvUI_InterfaceManagerState s_kState;
    return s_kState;
}

namespace {

constexpr int32_t PRE_CREATED_IDS[] = {RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY,
                                       RV_WINDOW_UNIT_STATUS,
                                       RV_WINDOW_CHAT,
                                       RV_WINDOW_RADAR,
                                       RV_WINDOW_CHARACTER_DETAIL_1,
                                       RV_WINDOW_CHARACTER_DETAIL_2,
                                       RV_WINDOW_LEARN_EXPERT,
                                       RV_WINDOW_YES_NO,
                                       RV_WINDOW_RESPONSE_0,
                                       RV_WINDOW_RESPONSE_1};

} // namespace

// The result reports only whether the pictures and icons loaded; the rest of the set-up is carried
// out either way, so false does not mean that the window layer is absent.
bool RvUI_InterfaceManager::Initialize(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice,
                                       GWindowManagerWin32* pkWindowManager, bool bPreCreate)
{
    RvUI_InterfaceManagerState& s = RvUI_State();
    s.kWindows.clear();
    KvUI_GFCManager::SetInstance(nullptr);
    KvUI_GFCManager* pkBridge = new KvUI_GFCManager;
    KvUI_GFCManager::SetInstance(pkBridge);
    KvUI_GFCManager::SetImageNameHook(&GetUIImagePath);
    KvUI_GFCManager::Initialize(pkApplication, pkDrawDevice, pkWindowManager);
    KvUI_GFCManager::SetEventHook(&RvUI_InterfaceManager::ProcessEventMessage);
    int iPictures = 0;
    const bool bImages = PreloadUIImages(&iPictures);
    NiLogMessage(0, "RvUI_InterfaceManager::Initialize> %d of %d interface pictures loaded\n", iPictures,
                 UI_IMAGE_ROW_COUNT);
    const bool bIcons = KvUI_GFCManager::PreloadIconImages();
    if (GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop()) {
        if (GCtrlManager* pkManager = pkDesktop->GetOwnManager()) {
            InputHook* pkHook = new InputHook();
            pkManager->SetInputHook(pkHook); // the form keeps its own reference
            // Drops the creation reference, leaving the hook's lifetime to the form.
            pkHook->Release();
        }
    }
    LoadSpeechBalloonImages();
    // Pre-creation comes before RelocateWindows, so the windows made here are in the map and get
    // their default placement too.
    if (bPreCreate)
        PreCreateWindows();
    RelocateWindows();
    if (GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop())
        pkDesktop->SetFocus(0);
    return bImages && bIcons;
}

bool RvUI_InterfaceManager::Update(float fNow)
{
    if (KvUI_GFCManager::GetInstance())
        KvUI_GFCManager::Update(fNow);
    return true;
}

void RvUI_InterfaceManager::Shutdown()
{
    // The input hook is detached first, while the desktop can still be reached through the bridge.
    if (GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop())
        if (GCtrlManager* pkManager = pkDesktop->GetOwnManager())
            pkManager->SetInputHook(nullptr);
    KvUI_GFCManager* pkBridge = KvUI_GFCManager::GetInstance();
    // The instance pointer is cleared before the delete, so code running during the bridge's
    // destruction finds no instance rather than a half-destroyed one.
    KvUI_GFCManager::SetInstance(nullptr);
    delete pkBridge;
    ClearSpeechBalloonImages();
    KvUI_GFCManager::SetEventHook(nullptr);
    KvUI_GFCManager::SetImageNameHook(nullptr);
    RvUI_State().kWindows.clear();
}

std::string RvUI_InterfaceManager::DescribeShownWindows()
{
    std::string kText;
    // Walking the map gives id order. Windows created without the single-instance flag are not in
    // the map and so are not listed.
    for (const auto& kEntry : RvUI_State().kWindows) {
        const KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kEntry.second);
        if (!pkWindow || !pkWindow->IsVisible())
            continue;
        const char* pcClass = GetWindowClassName(kEntry.first, nullptr);
        kText += (kText.empty() ? "" : ", ") + std::to_string(kEntry.first) + " " + (pcClass ? pcClass : "?");
    }
    return kText.empty() ? "none" : kText;
}

void RvUI_InterfaceManager::PreCreateWindows()
{
    // Starting from an empty map, the first pass creates each window and the second finds it there
    // and toggles it: one that opened on creation is closed again, ready for later use. An id
    // whose creation failed in the first pass is tried once more in the second.
    for (int iPass = 0; iPass < 2; ++iPass)
        for (int32_t iWindowId : PRE_CREATED_IDS)
            ToggleWindow(iWindowId, nullptr, nullptr, true);
}

// Layers fixed by id come first, then the parameter's layer, where -1 means none given, then 2.
// With a parameter layer of 4, the title logo still gets 3, while an id without a fixed layer gets
// 4.
int32_t RvUI_InterfaceManager::GetWindowLayer(int32_t iWindowId, const WindowRestoreParam* pkParam)
{
    switch (iWindowId) {
    case RV_WINDOW_SPEECH_BALLOON:
        return 1;
    case RV_WINDOW_ANNOUNCE_1:
    case RV_WINDOW_ANNOUNCE_2:
        return 5;
    case RV_WINDOW_TITLE_LOGO:
    case RV_WINDOW_CLAN_CONFIRM:
    case RV_WINDOW_CLAN_CONFIRM_EDIT:
    case RV_WINDOW_EXPERT_CONFIRM:
    case RV_WINDOW_NEW_TRADE_CONFIRM:
    case RV_WINDOW_PRESENT_CONFIRM:
    case RV_WINDOW_PROMOTION_CODE:
    case RV_WINDOW_STATUS_UP:
    case RV_WINDOW_TICKET_EXCNG_CONFIRM:
        return 3;
    default: break;
    }
    // Covers the whole run of announcement ids, both ends included, so an id added between these
    // two constants lands on layer 5 as well.
    if (iWindowId >= RV_WINDOW_ANNOUNCE2_0 && iWindowId <= RV_WINDOW_ANNOUNCE_EP_FAIL)
        return 5;
    if (pkParam && pkParam->m_kOption.m_iLayer != -1)
        return pkParam->m_kOption.m_iLayer;
    return 2;
}

// Registers the control, builds its contents, restores it, places it and only then enters the id
// in the map. Until that last step GetWindow does not find the new window, so code run by
// BuildContents or OnRestore must not look it up by id. Returns the control handle, or 0 on
// failure.
int32_t RvUI_InterfaceManager::RegisterWindow(KvUI_WindowCtrl* pkWindow, int32_t iWindowId, const void* pvCreationArg,
                                              const WindowRestoreParam* pkParam, bool bSingleInstance)
{
    if (!pkWindow)
        return 0;
    const int32_t iLayer = GetWindowLayer(iWindowId, pkParam);
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, iLayer);
    if (!iHandle)
        return 0;
    pkWindow->BuildContents(0);
    // The id's layer wins over the parameter's, also when the opening brings the window to the front.
    if (pkParam && pkParam->m_kOption.m_iLayer != -1 && pkParam->m_kOption.m_iLayer != iLayer) {
        // The caller's parameter is const, so the corrected layer goes into a local copy that
        // lives only for this call.
        WindowRestoreParam kParam = *pkParam;
        kParam.m_kOption.m_iLayer = iLayer;
        pkWindow->OnRestore(pvCreationArg, &kParam);
    } else {
        pkWindow->OnRestore(pvCreationArg, pkParam);
    }
    ApplyWindowPlacement(pkWindow, iWindowId, RvUI_State().bUseSaved);
    // AddWindowId refuses an id outside 3 to 457 and an id that is already mapped. The control is
    // then unregistered again, so no window stays open that the map does not know. Without
    // bSingleInstance the window is never mapped, and the calls that work by id will not reach it.
    if (bSingleInstance && !AddWindowId(iWindowId, iHandle)) {
        KvUI_GFCManager::UnregisterControl(iHandle);
        return 0;
    }
    return iHandle;
}

int32_t RvUI_InterfaceManager::OpenWindow(int32_t iWindowId, const void* pvCreationArg,
                                          const WindowRestoreParam* pkParam, bool bSingleInstance)
{
    // A mapped window is restored with the new argument instead of being created a second time. On
    // this path pkParam goes to OnRestore unchanged, without the layer correction made in
    // RegisterWindow.
    if (const int32_t iHandle = GetWindow(iWindowId)) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
            pkWindow->OnRestore(pvCreationArg, pkParam);
        return iHandle;
    }
    return CreateWindow(iWindowId, pvCreationArg, pkParam, bSingleInstance);
}

int32_t RvUI_InterfaceManager::ToggleWindow(int32_t iWindowId, const void* pvCreationArg,
                                            const WindowRestoreParam* pkParam, bool bSingleInstance)
{
    if (const int32_t iHandle = GetWindow(iWindowId)) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle)) {
            // A closed window stays in the map, so toggling it restores the same window under the
            // same handle; an open one is asked to close.
            if (pkWindow->IsClosed(true))
                pkWindow->OnRestore(pvCreationArg, pkParam);
            else
                pkWindow->Close(nullptr);
        }
        return iHandle;
    }
    return CreateWindow(iWindowId, pvCreationArg, pkParam, bSingleInstance);
}

int32_t RvUI_InterfaceManager::GetWindow(int32_t iWindowId)
{
    auto& kWindows = RvUI_State().kWindows;
    auto kFound = kWindows.find(iWindowId);
    // 0 stands for no window, which is why AddWindowId refuses a zero handle.
    return kFound == kWindows.end() ? 0 : kFound->second;
}

int32_t RvUI_InterfaceManager::GetWindowIdOfHandle(int32_t iHandle)
{
    // The map is keyed by id, so finding a handle takes a linear search. 0 is below the lowest
    // window id and can serve as the answer for not found.
    for (const auto& kEntry : RvUI_State().kWindows)
        if (kEntry.second == iHandle)
            return kEntry.first;
    return 0;
}

bool RvUI_InterfaceManager::CloseWindow(int32_t iWindowId, const WindowStateParam* pkParam)
{
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(GetWindow(iWindowId));
    if (!pkWindow)
        return false;
    // True means that a window was found and told to close; the map entry is not removed here.
    pkWindow->Close(pkParam);
    return true;
}

bool RvUI_InterfaceManager::AddWindowId(int32_t iWindowId, int32_t iHandle)
{
    if (!IsWindowId(iWindowId) || iHandle == 0)
        return false;
    // emplace leaves an existing entry alone, so a second window for the same id gives false and
    // the first handle stays in place.
    return RvUI_State().kWindows.emplace(iWindowId, iHandle).second;
}

bool RvUI_InterfaceManager::RemoveWindowHandle(int32_t iHandle)
{
    auto& kWindows = RvUI_State().kWindows;
    for (auto kIt = kWindows.begin(); kIt != kWindows.end(); ++kIt) {
        if (kIt->second == iHandle) {
            // Erasing invalidates the iterator, so the loop must end here.
            kWindows.erase(kIt);
            return true;
        }
    }
    return false;
}

bool RvUI_InterfaceManager::IsChatInputFocused()
{
    const RvUI_WindowOperations* pkOperations = FindWindowOperations(RV_WINDOW_CHAT);
    GCtrl* pkChat = KvUI_GFCManager::GetWindowCtrl(GetWindow(RV_WINDOW_CHAT));
    // A missing chat window, missing operations or an unset accessor all count as not focused.
    if (!pkChat || !pkOperations || !pkOperations->pfnGetInputEdit)
        return false;
    GCtrl* pkEdit = pkOperations->pfnGetInputEdit(pkChat);
    return pkEdit && pkEdit->GetOwnerCtrl() == pkEdit;
}

void RvUI_InterfaceManager::SetKeyInputFlag(uint8_t ucFlag) { RvUI_State().ucKeyInputFlag = ucFlag; }
uint8_t RvUI_InterfaceManager::GetKeyInputFlag() { return RvUI_State().ucKeyInputFlag; }
bool RvUI_InterfaceManager::GetUseSavedFlag() { return RvUI_State().bUseSaved; }
int32_t RvUI_InterfaceManager::GetShortcutLayoutType() { return RvUI_State().iShortcutLayoutType; }
int32_t RvUI_InterfaceManager::GetShortcutPage() { return RvUI_State().iShortcutPage; }

bool RvUI_InterfaceManager::RegisterWindowOperations(int32_t iWindowId, const RvUI_WindowOperations& kOperations)
{
    if (!IsWindowId(iWindowId))
        return false;
    // A second registration for the same id replaces the whole set, including callbacks the new
    // one leaves null.
    RvUI_State().kOperations[iWindowId] = kOperations;
    return true;
}

void RvUI_InterfaceManager::UnregisterWindowOperations(int32_t iWindowId)
{
    RvUI_State().kOperations.erase(iWindowId);
}

const RvUI_WindowOperations* RvUI_InterfaceManager::FindWindowOperations(int32_t iWindowId)
{
    auto& kOperations = RvUI_State().kOperations;
    auto kFound = kOperations.find(iWindowId);
    // The pointer leads into the stored entry, so it must not be kept beyond
    // UnregisterWindowOperations for that id.
    return kFound == kOperations.end() ? nullptr : &kFound->second;
}

// ---- placement -----------------------------------------------------------------------------------

void RvUI_InterfaceManager::ApplyWindowPlacement(KvUI_WindowCtrl* pkWindow, int32_t iWindowId, bool bUseSaved)
{
    if (!pkWindow)
        return;
    auto& kSaved = RvUI_State().kSavedPlacements;
    // The end iterator stands for both cases without a usable record: saved placements not wanted,
    // or none stored for this id. Both fall through to the default placement below.
    auto kFound = bUseSaved ? kSaved.find(iWindowId) : kSaved.end();
    if (kFound != kSaved.end()) {
        const WindowPlacementRecord& kRecord = kFound->second;
        // Position and size are restored separately, each only if the window allows it. A record
        // with a width or height below 1 leaves the size as it is but still moves the window.
        if (pkWindow->IsMovable(true))
            pkWindow->MoveToPoint(GPoint{ClampLayoutValue(kRecord.m_iX), ClampLayoutValue(kRecord.m_iY)});
        if (pkWindow->IsResizable(true) && kRecord.m_iWidth >= 1 && kRecord.m_iHeight >= 1)
            pkWindow->SetSize(ClampLayoutValue(kRecord.m_iWidth), ClampLayoutValue(kRecord.m_iHeight), false);
        const int iIconX = ClampLayoutValue(kRecord.m_iIconX);
        const int iIconY = ClampLayoutValue(kRecord.m_iIconY);
        // An icon that already exists is moved at once; otherwise the position is left with the
        // window as pending.
        if (GCtrl* pkIcon = pkWindow->GetMinimizedIcon())
            pkIcon->SetPlacement(0x6, iIconX, iIconY, 0, 0);
        else
            pkWindow->SetPendingIconPosition(iIconX, iIconY);
        if (IsWindowStateSaved(iWindowId))
            pkWindow->SetState(kRecord.m_iState, true, true);
        // A record is used once, so a window created again later under this id gets the default
        // placement. kRecord refers into the erased entry and must not be read after this call.
        RemoveSavedPlacement(iWindowId);
        return;
    }
    const int32_t iRequested = pkWindow->GetState(true);
    // A maximized or minimized window is first brought back to an ordinary state, so that the
    // default position and size apply to that state. Opening effects are turned off for this
    // restore.
    if (iRequested == KvUI_WindowCtrl::STATE_MAXIMIZED || iRequested == KvUI_WindowCtrl::STATE_MINIMIZED) {
        pkWindow->SetParkedState(0);
        WindowRestoreParam kQuiet;
        kQuiet.m_ucOpeningEffects = 0;
        pkWindow->OnRestore(nullptr, &kQuiet);
    }
    GPoint kPosition;
    // An id without a default position keeps the place it has.
    if (GetDefaultWindowPosition(iWindowId, &kPosition, pkWindow))
        pkWindow->SetPosition(kPosition, true);
    if (iWindowId == RV_WINDOW_CHAT)
        pkWindow->SetSize(436, 152, true);
    else if (iWindowId == RV_WINDOW_MAP)
        pkWindow->SetSize(270, 135, true);
    // The default placement also forgets where the icon was: the icon is dropped and the pending
    // position set to the pair -1, -1.
    pkWindow->DropMinimizedIcon();
    pkWindow->SetPendingIconPosition(-1, -1);
}

void RvUI_InterfaceManager::RelocateWindows()
{
    RvUI_InterfaceManagerState& s = RvUI_State();
    // Works on a copy, because placing a window calls into its own code, and a change to the live
    // map from there would invalidate the iteration.
    const std::map<int32_t, int32_t> kWindows = s.kWindows;
    for (const auto& kEntry : kWindows) {
        if (kEntry.second == 0)
            continue;
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kEntry.second);
        if (!pkWindow) {
            // A mapped handle without a window behind it is logged and skipped, so the remaining
            // windows are still placed.
            WriteInterfaceErrorLog("RelocateWindows Error!", SOURCE_FILE, __LINE__);
            continue;
        }
        ApplyWindowPlacement(pkWindow, kEntry.first, false);
    }
    // From here on the saved layout no longer counts: with the records and the flag cleared,
    // windows registered later get their default placement.
    s.kSavedPlacements.clear();
    s.bUseSaved = false;
}

bool RvUI_InterfaceManager::RemoveSavedPlacement(int32_t iWindowId)
{
    return RvUI_State().kSavedPlacements.erase(iWindowId) != 0;
}

const std::map<int32_t, WindowPlacementRecord>& RvUI_InterfaceManager::GetSavedPlacements()
{
    return RvUI_State().kSavedPlacements;
}

// ---- the game event hook -------------------------------------------------------------------------

bool ApplyLNCPageEvent(const KvUI_UIEvent* pkEvent, int32_t& iAlignment, int32_t& iLowerOffset, int32_t& iUpperOffset)
{
    const auto* pkGameEvent = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    // Type and record are both checked before anything is written, so a false result leaves the
    // three values as they were.
    if (!pkGameEvent || pkGameEvent->m_iType != 33)
        return false;
    const auto* pkRecord = dynamic_cast<const KvUI_LNCPageEventData*>(pkGameEvent->m_pkRecord);
    if (!pkRecord)
        return false;
    // The flags are independent. An event with only FLAG_LOWER_OFFSET changes iLowerOffset, leaves
    // the other two alone and still returns true, as does one with no flag set.
    if (pkRecord->m_uiFlags & KvUI_LNCPageEventData::FLAG_ALIGNMENT)
        iAlignment = pkRecord->m_iAlignment;
    if (pkRecord->m_uiFlags & KvUI_LNCPageEventData::FLAG_LOWER_OFFSET)
        iLowerOffset = pkRecord->m_iLowerOffset;
    if (pkRecord->m_uiFlags & KvUI_LNCPageEventData::FLAG_UPPER_OFFSET)
        iUpperOffset = pkRecord->m_iUpperOffset;
    return true;
}

bool RvUI_InterfaceManager::ProcessEventMessage(KvUI_UIEvent* pkEvent)
{
    if (!pkEvent)
        return false;
    // The bridge processes the event first; if it reports failure, no window sees the event.
    if (!KvUI_GFCManager::ProcessEventMessage(pkEvent, false))
        return false;
    const int32_t iType = pkEvent->m_iType;
    int32_t iWindowId = 0;
    // Picks the window id an event type concerns. Types not listed need no window here and count
    // as handled, so the result stays true.
    switch (iType) {
    case 24:
        iWindowId = RV_WINDOW_CHAT;
        break;
    case 27:
        iWindowId = RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY;
        break;
    // This type names its window by handle in the first value. A handle that is not in the map
    // gives id 0, which ends in the error branch below.
    case 28: iWindowId = GetWindowIdOfHandle(static_cast<KvUI_GameEvent*>(pkEvent)->m_aiValues[0]); break;
    case 32:
        iWindowId = RV_WINDOW_RADAR;
        break;
    case 33:
        iWindowId = RV_WINDOW_CHARACTER_DETAIL_1;
        break;
    case 36:
    case 37:
    case 38:
        iWindowId = RV_WINDOW_PARTY;
        break;
    case 39:
    case 40:
        iWindowId = RV_WINDOW_FRIEND;
        break;
    case 41:
        iWindowId = RV_WINDOW_BLACK_LIST;
        break;
    case 42:
        iWindowId = RV_WINDOW_YES_NO_EDIT;
        break;
    case 43:
        iWindowId = RV_WINDOW_YES_NO_WIDE_VER_0;
        break;
    case 44:
    case 46:
        iWindowId = RV_WINDOW_SHOP_0;
        break;
    case 45:
        // The first value picks which of three shop windows is meant: 1, for example, leads to
        // RV_WINDOW_SHOP_CONFIRM_STACK. Values other than 0 to 2 are accepted without effect.
        switch (static_cast<KvUI_GameEvent*>(pkEvent)->m_aiValues[0]) {
        case 0:
            iWindowId = RV_WINDOW_SHOP_CONFIRM;
            break;
        case 1:
            iWindowId = RV_WINDOW_SHOP_CONFIRM_STACK;
            break;
        case 2:
            iWindowId = RV_WINDOW_SHOP_PRESENT;
            break;
        default: return true;
        }
        break;
    default: return true;
    }
    // Events only reach windows that exist already; none is created here. Both a mapped window and
    // a registered pfnApplyEvent are required.
    GCtrl* pkWindow = iWindowId ? KvUI_GFCManager::GetCtrl(GetWindow(iWindowId)) : nullptr;
    const RvUI_WindowOperations* pkOperations = FindWindowOperations(iWindowId);
    if (!pkWindow || !pkOperations || !pkOperations->pfnApplyEvent) {
        // Type 24 goes to the chat window and is optional: without that window or its callback it
        // still counts as handled, and nothing is logged. For the other types routed here this is
        // an error.
        if (iType == 24)
            return true;
        WriteInterfaceErrorLog("ProcessEventMessage error", SOURCE_FILE, __LINE__);
        return false;
    }
    if (!pkOperations->pfnApplyEvent(pkWindow, pkEvent)) {
        // The same exception holds when the chat window itself turns the event down.
        if (iType == 24)
            return true;
        WriteInterfaceErrorLog("ProcessEventMessage error", SOURCE_FILE, __LINE__);
        return false;
    }
    return true;
}
