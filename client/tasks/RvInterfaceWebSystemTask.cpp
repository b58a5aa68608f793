/*
 * Runs the in-game account page inside a frame window that also shows a clock, the moon phase and
 * two marks. The constructor creates the frame, posts the login form to the configured site and
 * shows the page; Update then refreshes the frame, and RecvMsg turns button messages into hide,
 * restore, navigate or end. Showing and hiding also dock the chat window, switch a window mode and
 * raise or lower holds on other task types. These side effects must be undone on every way out,
 * which is why EndSelf and the destructor share Finish.
 */
#include "client/tasks/RvInterfaceWebSystemTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WebSystem.h"
#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvInGameWebPage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/system/NiLog.h"

#include <cstdio>

RV_INTERFACE_TASK(RvInterfaceWebSystemTask);

namespace {

constexpr uint32_t WEB_MSG_CONTROL = RvTaskMessage956::CODE;
constexpr uint32_t WEB_MSG_COMMAND = RvTaskMessage957::CODE;
constexpr uint32_t WEB_MSG_MARK_A = 971;
constexpr uint32_t WEB_MSG_MARK_B = 972;
constexpr uint32_t WEB_MSG_GIVE_WAY = RV_TMES_SCREEN_GIVES_WAY;
constexpr uint32_t WEB_HOLD_RAISE = 20;
constexpr uint32_t WEB_HOLD_LOWER = 21;
constexpr int32_t WEB_CLICK_ACTION = 1;
constexpr int32_t WEB_COMMAND_TITLE = 0;
constexpr int32_t WEB_COMMAND_BROWSER = 1;
constexpr size_t WEB_NAME_BYTES = 128;
constexpr size_t WEB_COLOUR_BYTES = 63;
constexpr int WEB_LOG_CHANNEL = 12;

RvTaskManager* WebTaskManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

RvUI_Window_WebSystem* WebFrame(int32_t iHandle)
{
    return KvUI_Cast<RvUI_Window_WebSystem>(KvUI_GFCManager::GetCtrl(iHandle));
}

} // namespace

// The page is opened before ShowPage makes it visible. If opening fails the frame still appears
// and the task keeps running, so the player can close it normally.
RvInterfaceWebSystemTask::RvInterfaceWebSystemTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    frameWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_WebSystem* pkFrame = WebFrame(frameWindow)) {
        pkFrame->OnRestore(nullptr, nullptr);
        pkFrame->ShowMarkA(0);
        pkFrame->ShowMarkB(0);
    }
    OpenAccountPage();
    ShowPage();
}

// Finish may already have run through EndSelf; holdRaised is then false, so the holds are not
// lowered a second time. The page and the chat docking are released only here or by HidePage.
RvInterfaceWebSystemTask::~RvInterfaceWebSystemTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    if (RvInGameWebPage* pkPage = RvInGameWebPage::Get())
        pkPage->Close();
    DockChat(false);
    Finish();
}

// Percent-encodes every byte outside letters, digits and - _ . ~ for the form body. An @ is 0x40
// and becomes %40, and a space becomes %20 rather than a plus sign.
std::string RvInterfaceWebSystemTask::FormEscape(const std::string& kValue)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string kOut;
    // The bytes must be unsigned: a negative char from UTF-8 text would give a negative index into
    // HEX.
    for (unsigned char c : kValue) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            kOut += static_cast<char>(c);
        } else {
            kOut += '%';
            kOut += HEX[c >> 4];
            kOut += HEX[c & 15];
        }
    }
    return kOut;
}

// Builds the login address from the configured base, or returns an empty string when the base is
// refused. The scheme must be lower-case https with something after it.
std::string RvInterfaceWebSystemTask::AuthAddress(const std::string& kBase)
{
    static const std::string SCHEME = "https://";
    if (kBase.compare(0, SCHEME.size(), SCHEME) != 0 || kBase.size() == SCHEME.size())
        return std::string();
    // A ? or # would push the appended path into the query or fragment, and an @ would turn the
    // text before it into user information. The unsigned cast keeps bytes above 0x7F from
    // comparing as negative and being refused as control characters.
    for (char c : kBase)
        if (c == '?' || c == '#' || c == '@' || static_cast<unsigned char>(c) <= ' ' || c == '\\')
            return std::string();
    return kBase.back() == '/' ? kBase + AUTH_PATH : kBase + "/" + AUTH_PATH;
}

// Returns -1 without the cookie, 1 to 3 for the known colours and 0 for another value. In
// "lang=en; layout_color=pink; x=1" the search for = starts at the cookie's name, so the one after
// lang is passed over; the value ends at the next semicolon and gives 3.
int32_t RvInterfaceWebSystemTask::LayoutColourOf(const std::string& kCookies)
{
    const size_t uiName = kCookies.find("layout_color");
    if (uiName == std::string::npos)
        return -1;
    const size_t uiEqual = kCookies.find('=', uiName);
    if (uiEqual == std::string::npos)
        return -1;
    const size_t uiEnd = kCookies.find(';', uiEqual + 1);
    std::string kValue =
        kCookies.substr(uiEqual + 1, uiEnd == std::string::npos ? std::string::npos : uiEnd - uiEqual - 1);
    if (kValue.size() > WEB_COLOUR_BYTES)
        kValue.resize(WEB_COLOUR_BYTES);
    if (kValue == "blue")
        return 1;
    if (kValue == "white")
        return 2;
    if (kValue == "pink")
        return 3;
    return 0;
}

// Each missing precondition is logged and leaves the page shut. siteBase stays empty if the code
// returns before the setting is read, and this also switches off the colour check in Update.
void RvInterfaceWebSystemTask::OpenAccountPage()
{
    RvTaskManager* pkManager = WebTaskManager(*this);
    const RvUserInfoTask* pkAccount =
        pkManager ? dynamic_cast<const RvUserInfoTask*>(pkManager->FindTask(RvUserInfoTask::TYPE_ID)) : nullptr;
    const RvPlayerInfoAccess* pkPlayer =
        pkManager ? dynamic_cast<const RvPlayerInfoAccess*>(pkManager->FindTask(RV_TASK_TYPE_PLAYER_INFO)) : nullptr;
    RvInGameWebPage* pkPage = RvInGameWebPage::Get();
    if (!pkPage) {
        NiLogMessage(WEB_LOG_CHANNEL, "RvInterfaceWebSystemTask> the in-game web page is not available yet\n");
        return;
    }
    if (!pkAccount || !pkPlayer) {
        NiLogMessage(WEB_LOG_CHANNEL,
                     "RvInterfaceWebSystemTask> no account or own player: the account page stays shut\n");
        return;
    }
    const char* pcBase = GetInsideOptions().GetValue(SITE_SETTING);
    siteBase = pcBase ? pcBase : "";
    const std::string kAddress = AuthAddress(siteBase);
    if (kAddress.empty()) {
        NiLogMessage(WEB_LOG_CHANNEL,
                     "RvInterfaceWebSystemTask> setting %s is no https address: the account page stays shut\n",
                     SITE_SETTING);
        return;
    }
    std::string kName = pkPlayer->GetPlayerName() ? pkPlayer->GetPlayerName() : "";
    // The limit counts bytes before escaping, so the escaped name can grow to 384 bytes.
    if (kName.size() > WEB_NAME_BYTES)
        kName.resize(WEB_NAME_BYTES);
    // The text values are escaped so that an & or = inside one cannot start a new form field. The
    // world id is a plain number and needs no escaping.
    const std::string kBody = "user_id=" + FormEscape(pkAccount->GetAccountName()) +
                              "&user_password=" + FormEscape(pkAccount->GetPassword()) +
                              "&character_name=" + FormEscape(kName) +
                              "&world_id=" + std::to_string(pkAccount->GetWorldId());
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // Leaves 50 pixels free at the right and 150 at the bottom: a 1024 by 768 screen gives the
    // page 974 by 618.
    if (!pkPage->Open(kAddress, kBody, 0, 0, iWidth - 50, iHeight - 150))
        NiLogMessage(WEB_LOG_CHANNEL, "RvInterfaceWebSystemTask> the account page did not open\n");
}

void RvInterfaceWebSystemTask::ShowPage()
{
    if (RvInGameWebPage* pkPage = RvInGameWebPage::Get())
        pkPage->Show(true);
    DockChat(true);
    SetModeOpen(true);
    // ShowPage can run while the page is already shown, so holdRaised makes sure each raise is
    // matched by one lowering.
    if (!holdRaised)
        SendHoldGroup(WEB_HOLD_RAISE);
    holdRaised = true;
    pageShown = true;
}

// Undoes ShowPage but keeps the page open, so a later ShowPage brings it back without a new login.
void RvInterfaceWebSystemTask::HidePage()
{
    if (RvInGameWebPage* pkPage = RvInGameWebPage::Get())
        pkPage->Show(false);
    DockChat(false);
    SetModeOpen(false);
    if (holdRaised)
        SendHoldGroup(WEB_HOLD_LOWER);
    holdRaised = false;
    pageShown = false;
}

void RvInterfaceWebSystemTask::SendHoldGroup(uint32_t uiCode)
{
    for (int32_t iType : HOLD_TYPES)
        PostToTaskType(new RvTaskMessage(uiCode, iType, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceWebSystemTask::SetModeOpen(bool bOpen) const
{
    RvTaskManager* pkManager = WebTaskManager(*this);
    RvSkipNonvisualTask* pkModes =
        pkManager ? dynamic_cast<RvSkipNonvisualTask*>(pkManager->FindTask(RvSkipNonvisualTask::TYPE_ID)) : nullptr;
    if (!pkModes)
        return;
    if (bOpen)
        pkModes->OpenWindowId(PAGE_MODE);
    else
        pkModes->CloseWindowId(PAGE_MODE);
}

void RvInterfaceWebSystemTask::DockChat(bool bDock) const
{
    GCtrl* pkChat = KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(CHAT_WINDOW_ID));
    const RvUI_WindowOperations* pkOps = RvUI_InterfaceManager::FindWindowOperations(CHAT_WINDOW_ID);
    if (!pkChat)
        return;
    // All three operations are required up front, so the chat is never docked without a means to
    // undock it again.
    if (!pkOps || !pkOps->pfnIsDocked || !pkOps->pfnDock || !pkOps->pfnUndock) {
        NiLogMessage(WEB_LOG_CHANNEL, "RvInterfaceWebSystemTask> window %d cannot be docked\n", CHAT_WINDOW_ID);
        return;
    }
    // Docking twice would save the docked placement as the one to go back to.
    if (pkOps->pfnIsDocked(pkChat) == bDock)
        return;
    if (bDock)
        pkOps->pfnDock(pkChat);
    else
        pkOps->pfnUndock(pkChat);
}

bool RvInterfaceWebSystemTask::Update()
{
    RvUI_Window_WebSystem* pkFrame = WebFrame(frameWindow);
    // Cookies are read only once per interval, while the moon and the clock are compared on each
    // update.
    if (GetTaskTime() - lastColourCheck >= COLOUR_CHECK_INTERVAL) {
        lastColourCheck = GetTaskTime();
        RvInGameWebPage* pkPage = RvInGameWebPage::Get();
        // The colour cookie counts only while the browser is on the configured site. The test for
        // an empty siteBase is needed because find would report an empty string as present in any
        // location.
        if (pkPage && pkFrame && !siteBase.empty() && pkPage->GetLocation().find(siteBase) != std::string::npos) {
            const int32_t iColour = LayoutColourOf(pkPage->GetCookies());
            // An unknown colour gives 0 and is still applied; only a missing cookie, -1, leaves
            // the current colour alone.
            if (iColour >= 0)
                pkFrame->SetTextColor(static_cast<uint32_t>(iColour));
        }
    }
    const int32_t iMoon = static_cast<int32_t>(GetMoonPhase()) * 2;
    // The last value is stored only when there is a frame to show it, so a change is not marked as
    // shown without a frame.
    if (iMoon != lastMoonPhase && pkFrame) {
        lastMoonPhase = iMoon;
        pkFrame->ShowMoonPhase(static_cast<uint32_t>(iMoon));
    }
    // The time of day counts in minutes: 754 is shown as 12 and 34.
    const int32_t iMinutes = static_cast<int32_t>(GetTimeOfDay());
    if (iMinutes != lastMinutes && pkFrame) {
        lastMinutes = iMinutes;
        pkFrame->SetClock(iMinutes / 60, iMinutes % 60);
    }
    // This can hold for several updates in a row; the ended flag in EndSelf keeps it to one end
    // request.
    if (KvUI_GFCManager::GetInputDisabledFlag() || KvUI_GFCManager::IsModalWindowActive())
        EndSelf();
    return true;
}

bool RvInterfaceWebSystemTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    RvUI_Window_WebSystem* pkFrame = WebFrame(frameWindow);
    switch (pkMessage->GetCode()) {
    case WEB_MSG_CONTROL: {
        const RvTaskMessage956* pkControl = dynamic_cast<const RvTaskMessage956*>(pkMessage);
        if (!pkControl || pkControl->GetAction() != WEB_CLICK_ACTION)
            break;
        // The icon of the minimised frame is tested first, since a click on it restores the page.
        // Otherwise the sub-part clicked decides between hiding and ending.
        if (pkControl->GetSourceWord(1) == GCD::KIND_MINIMIZED_ICON)
            ShowPage();
        else if (pkControl->GetSourceWord(4) == GCD::SUB_MINIMIZE)
            HidePage();
        else if (pkControl->GetSourceWord(4) == GCD::SUB_CLOSE)
            EndSelf();
        break;
    }
    case WEB_MSG_COMMAND: {
        const int32_t iCommand = pkMessage->GetParam1();
        RvInGameWebPage* pkPage = RvInGameWebPage::Get();
        // The second parameter names the button group and the first the button within it, so
        // button 0 hides the page in the title group but goes back in the browser group.
        if (pkMessage->GetParam2() == WEB_COMMAND_TITLE) {
            if (iCommand == 0)
                HidePage();
            else if (iCommand == 1)
                EndSelf();
        } else if (pkMessage->GetParam2() == WEB_COMMAND_BROWSER && pkPage) {
            if (iCommand == 0)
                pkPage->GoBack();
            else if (iCommand == 1)
                pkPage->GoForward();
            else if (iCommand == 2)
                pkPage->Refresh();
        }
        break;
    }
    case WEB_MSG_MARK_A:
        if (pkFrame)
            pkFrame->ShowMarkA(pkMessage->GetParam1() != 0 ? 1 : 0);
        break;
    case WEB_MSG_MARK_B:
        if (pkFrame)
            pkFrame->ShowMarkB(pkMessage->GetParam1() != 0 ? 1 : 0);
        break;
    case WEB_MSG_GIVE_WAY:
        // The frame is minimised separately because HidePage handles only the page, the chat, the
        // mode and the holds.
        if (pkFrame)
            pkFrame->Minimize(nullptr);
        HidePage();
        break;
    default:
        break;
    }
    return true;
}

// Finish runs at once instead of waiting for the destructor, so the mode and the holds are
// released as soon as the end is requested.
void RvInterfaceWebSystemTask::EndSelf()
{
    if (ended)
        return;
    ended = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    Finish();
}

void RvInterfaceWebSystemTask::Finish()
{
    SetModeOpen(false);
    if (holdRaised)
        SendHoldGroup(WEB_HOLD_LOWER);
    holdRaised = false;
}
