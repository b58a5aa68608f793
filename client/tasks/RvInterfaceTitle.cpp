/*
 * Runs the title screen, from the intro through the login form to the hand-over to the title
 * scene. HandleIntroStage follows the intro's stages and opens the form, and state then decides
 * what Update does each frame. A login goes from the button, possibly waiting for the game data,
 * to ConnectToLobby; the connect result leads to SendCredentials and the login result to
 * acceptance or refusal. Ending the lobby task goes with each return to the form, so that the next
 * attempt starts a new connection. The timed states share timerStart.
 */
#include "client/tasks/RvInterfaceTitle.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Title.h"
#include "client/app/NiAppFramework.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskPost.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/net/RvLobbyServerNetworkTask.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTitle);

namespace {

constexpr uint32_t MSG_DRAW_2D = 6;
constexpr uint32_t MSG_FIRST_RUN = 14;
constexpr uint32_t MSG_FADE_IN = RV_TMES_FADE_IN;
constexpr uint32_t MSG_LOBBY_CONNECTED = 138;
constexpr uint32_t MSG_LOGIN_RESULT = 152;
constexpr uint32_t MSG_LOBBY_LOST = RV_TMES_LOBBY_CONNECTION_LOST;
constexpr int32_t TEXT_CONNECTION_LOST = 22001;
constexpr uint32_t MSG_CLOSE_PROGRAM = 1;
constexpr uint32_t MSG_CHANGE_SCENE = 5;

constexpr int32_t TEXT_READY = 28052;
constexpr int32_t TEXT_NO_USER_ID = 28053;
constexpr int32_t TEXT_NO_PASSWORD = 28054;
constexpr int32_t TEXT_CONNECTING = 28055;
constexpr int32_t TEXT_EXITING = 28057;
constexpr int32_t TEXT_WAITING_FOR_DATA = 28060;
constexpr int32_t TEXT_REFUSED_DIALOG = 28061;
constexpr int32_t TEXT_OTHER_ERROR = 28047;

constexpr int32_t LOBBY_RUN_ORDER = 176;

} // namespace

RvInterfaceTitle::RvInterfaceTitle()
    : state(STATE_INTRO), timerStart(NO_TIMER), prevIntroStage(0), titleWindow(0), logoWindow(0), messageWindow(0),
      loginPending(false)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceTitle");
    intro.Load(MakeTestDataPath("Title/"), true, true);

    // The windows are created up front and closed at once. HandleIntroStage opens the logo and the
    // title at their stages, and a refusal with a wait opens the message window.
    const int32_t aiWindows[3] = {MESSAGE_WINDOW, TITLE_WINDOW, LOGO_WINDOW};
    int32_t* apiHandles[3] = {&messageWindow, &titleWindow, &logoWindow};
    for (int i = 0; i < 3; ++i) {
        *apiHandles[i] = RvUI_InterfaceManager::CreateWindow(aiWindows[i], nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(*apiHandles[i]))
            pkWindow->Close(nullptr);
        // SetInputState finds the window through titleWindow, which this pass of the loop has just
        // filled.
        if (aiWindows[i] == TITLE_WINDOW)
            SetInputState(RvUI_Window_Title::STATE_INPUT);
    }
    if (RvUI_Window_Title* pkTitle = GetTitleWindow())
        pkTitle->SetVersion(CLIENT_VERSION);
    KvUI_GFCManager::StartScreenFadeIn(0, 0.0f);
}

RvInterfaceTitle::~RvInterfaceTitle()
{
    CloseWindow(MESSAGE_WINDOW);
    CloseWindow(TITLE_WINDOW);
    CloseWindow(LOGO_WINDOW);
    intro.Release();
}

RvUI_Window_Title* RvInterfaceTitle::GetTitleWindow() const
{
    // Looked up by handle on each call instead of being kept, so callers have to check for null.
    return titleWindow ? KvUI_Cast<RvUI_Window_Title>(KvUI_GFCManager::GetCtrl(titleWindow)) : nullptr;
}

bool RvInterfaceTitle::Initialize()
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(new RvTaskMessage(MSG_FIRST_RUN));
    return true;
}

void RvInterfaceTitle::OpenWindow(int32_t iWindowId)
{
    RvUI_InterfaceManager::OpenWindow(iWindowId, nullptr, nullptr, true);
}

void RvInterfaceTitle::CloseWindow(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->Close(nullptr);
}

void RvInterfaceTitle::ShowMessage(int32_t iMessageId)
{
    // Id 0 empties the message line.
    if (RvUI_Window_Title* pkTitle = GetTitleWindow())
        pkTitle->SetMessage(iMessageId ? GetMessage(iMessageId) : "");
}

void RvInterfaceTitle::SetInputState(int iFlags)
{
    if (RvUI_Window_Title* pkTitle = GetTitleWindow())
        pkTitle->SetInputState(iFlags);
}

void RvInterfaceTitle::EndLobby()
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->EndTaskByType(LOBBY_TYPE);
}

uint8_t RvInterfaceTitle::GameInfoStage(bool& bFound) const
{
    RvTaskManager* pkManager = GetManager();
    const RvGameInfoTask* pkInfo =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(GAME_INFO_TYPE)) : nullptr;
    // Tells a missing game info task apart from one that is still at stage 0, since both return 0.
    bFound = pkInfo != nullptr;
    return pkInfo ? pkInfo->GetLoadStage() : 0;
}

int32_t RvInterfaceTitle::ErrorTextId(int32_t iResult)
{
    // The results -1 to -17 map onto consecutive texts: -1 gives 28030 and -17 gives 28046.
    if (iResult <= -1 && iResult >= -17)
        return 28030 - 1 - iResult;
    switch (iResult) {
    case -26:
        return 28048;
    case -101:
        return 28049;
    case -102:
        return 28050;
    case -103:
        return 28051;
    default:
        return TEXT_OTHER_ERROR;
    }
}

void RvInterfaceTitle::Trim(char* pcText)
{
    if (!pcText)
        return;
    size_t uiStart = 0;
    // Only blanks and tabs are skipped at the front, while line ends are cut at the back too. For
    // two blanks, "ab", a blank and a line end, the start is 2 and the end 4, which leaves "ab".
    while (pcText[uiStart] == ' ' || pcText[uiStart] == '\t')
        ++uiStart;
    size_t uiEnd = strlen(pcText);
    while (uiEnd > uiStart && strchr(" \t\r\n", pcText[uiEnd - 1]))
        --uiEnd;
    // The ranges may overlap, which memmove allows. For a text of blanks the end stops at the
    // start, so nothing is moved and the result is empty.
    memmove(pcText, pcText + uiStart, uiEnd - uiStart);
    pcText[uiEnd - uiStart] = '\0';
}

void RvInterfaceTitle::HandleIntroStage()
{
    const int iStage = intro.GetStage();
    // Everything below acts on a change of stage, so the fades are posted and the windows opened
    // once per stage, not once per frame.
    if (iStage == prevIntroStage)
        return;
    RvTaskManager* pkManager = GetManager();
    if (iStage == KvTitleOpening::STEP_SCROLL) {
        if (pkManager)
            pkManager->PostMessage(new RvTaskMessage(MSG_FADE_IN, 1000));
        OpenWindow(LOGO_WINDOW);
        state = STATE_INTRO;
    }
    // Leaving the final stage takes the form away and returns to STATE_INTRO, in which button
    // events are not read.
    if (prevIntroStage == KvTitleOpening::STEP_FINAL) {
        CloseWindow(LOGO_WINDOW);
        CloseWindow(TITLE_WINDOW);
        state = STATE_INTRO;
    }
    if (iStage == KvTitleOpening::STEP_FINAL) {
        if (pkManager)
            pkManager->PostMessage(new RvTaskMessage(MSG_FADE_IN, 0));
        OpenWindow(LOGO_WINDOW);
        OpenWindow(TITLE_WINDOW);
        ShowMessage(TEXT_READY);
        // Fills the form from the saved record, so it comes after the title window has been
        // opened.
        LoadUserId();
        state = STATE_INPUT;
    }
    prevIntroStage = iStage;
}

void RvInterfaceTitle::HandleButtonEvents()
{
    // The queue is read here and emptied after the frame, so a handler cannot change it under the walk.
    std::vector<std::pair<int32_t, int32_t>> kPresses;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        const KvUI_UIEvent* pkEvent = kEntry.second;
        if (!pkEvent || pkEvent->m_iType != KvUI_StringEvent::TYPE)
            continue;
        if (const KvUI_StringEvent* pkString = dynamic_cast<const KvUI_StringEvent*>(pkEvent))
            kPresses.emplace_back(pkString->m_kGCD.m_iWindowHandle, pkString->m_kGCD.m_iMainIndex);
    }
    for (const auto& kPress : kPresses)
        HandleButton(kPress.first, kPress.second);
}

void RvInterfaceTitle::HandleButton(int32_t iSourceWindow, int32_t iValue)
{
    // Any string event from the message window closes it. This is tested before the values, so
    // that its buttons are not taken for login or quit.
    if (messageWindow && iSourceWindow == messageWindow) {
        CloseWindow(MESSAGE_WINDOW);
        return;
    }
    if (iValue == RvUI_Window_Title::VALUE_LOGIN) {
        bool bFound = false;
        const uint8_t ucStage = GameInfoStage(bFound);
        // Without the game info task the press is dropped and the form stays as it is.
        if (!bFound)
            return;
        // The tables are not loaded far enough yet. The press is remembered, and Update connects
        // once the stage is reached.
        if (ucStage < RvGameInfoTask::STAGE_AVATAR_TABLES) {
            loginPending = true;
            ShowMessage(TEXT_WAITING_FOR_DATA);
        } else {
            ConnectToLobby();
        }
        // The form stays out of the input state until an empty field, a refusal or a lost lobby
        // connection puts it back.
        SetInputState(RvUI_Window_Title::STATE_WAITING);
        SaveUserId();
    } else if (iValue == RvUI_Window_Title::VALUE_QUIT) {
        // Starts the wait that Update measures in STATE_EXITING, so the program closes after the
        // fade has been started and not in this frame.
        timerStart = timeGetTime();
        KvUI_GFCManager::StartScreenFadeOut(0, 1.0f);
        SetInputState(RvUI_Window_Title::STATE_WAITING);
        ShowMessage(TEXT_EXITING);
        state = STATE_EXITING;
    }
}

void RvInterfaceTitle::ConnectToLobby()
{
    ShowMessage(TEXT_CONNECTING);
    char acHost[384] = {};
    int iPort = 0;
    const OptionStore& kOptions = GetOutsideOptions();
    // Without the option the host is the empty text, and likewise the port below becomes 0; the
    // network task is registered all the same.
    if (!kOptions.GetString("ip", acHost, sizeof(acHost)))
        acHost[0] = '\0';
    if (!kOptions.GetInt("port", iPort))
        iPort = 0;
    RvTaskManager* pkManager = GetManager();
    if (!pkManager)
        return;
    // The outcome is not known here. It arrives later as MSG_LOBBY_CONNECTED, and the credentials
    // are sent from there.
    pkManager->RegisterTask(new RvLobbyServerNetworkTask(acHost, static_cast<uint16_t>(iPort)),
                            RvLobbyServerNetworkTask::TASK_NAME, LOBBY_RUN_ORDER, 0.0f, true, false);
}

void RvInterfaceTitle::SendCredentials()
{
    RvUI_Window_Title* pkTitle = GetTitleWindow();
    char acUserId[RvTaskMessage142::TEXT_SIZE] = {};
    char acPassword[RvTaskMessage142::TEXT_SIZE] = {};
    if (pkTitle) {
        // The window hands out both texts through one buffer, so the user id has to be copied
        // before the password is fetched. Each copy is cut to fit the message's text size.
        snprintf(acUserId, sizeof(acUserId), "%s", pkTitle->GetUserId());
        snprintf(acPassword, sizeof(acPassword), "%s", pkTitle->GetPassword());
        // The window's buffer last held the password.
        pkTitle->GetUserId();
    }
    Trim(acUserId);
    Trim(acPassword);
    // Tested after trimming, so a field holding only blanks counts as empty. The lobby is already
    // connected at this point and has to be ended before the form is opened again.
    if (!acUserId[0]) {
        ShowMessage(TEXT_NO_USER_ID);
        EndLobby();
        SetInputState(RvUI_Window_Title::STATE_INPUT);
    } else if (!acPassword[0]) {
        ShowMessage(TEXT_NO_PASSWORD);
        SetInputState(RvUI_Window_Title::STATE_INPUT);
        EndLobby();
    } else if (RvTaskManager* pkManager = GetManager()) {
        pkManager->PostMessage(new RvTaskMessage142(acUserId, acPassword));
    }
    memset(acPassword, 0, sizeof(acPassword));
}

void RvInterfaceTitle::Refuse(int32_t iResult)
{
    ShowMessage(ErrorTextId(iResult));
    // The lobby task ends before the form accepts input, as the next login registers a new one.
    EndLobby();
    SetInputState(RvUI_Window_Title::STATE_INPUT);
}

void RvInterfaceTitle::OnConnectResult(int32_t iResult)
{
    if (iResult >= 0)
        SendCredentials();
    else
        Refuse(iResult);
}

void RvInterfaceTitle::OnLoginResult(int32_t iResult)
{
    // An accepted login does not change the scene at once: Update first waits ACCEPTED_WAIT_MS
    // while the screen fades out.
    if (iResult >= 0) {
        CloseWindow(TITLE_WINDOW);
        CloseWindow(LOGO_WINDOW);
        KvUI_GFCManager::StartScreenFadeOut(0, 2.0f);
        timerStart = timeGetTime();
        state = STATE_ACCEPTED;
    } else if (iResult == REFUSED_WITH_WAIT) {
        EndLobby();
        // This refusal leaves only the exit open until REFUSED_WAIT_MS has passed, and then Update
        // puts the form back to input.
        SetInputState(RvUI_Window_Title::STATE_EXIT_ONLY);
        ShowMessage(ErrorTextId(iResult));
        OpenWindow(MESSAGE_WINDOW);
        // The handle is read again after opening, because HandleButton recognises the notice's
        // events by it.
        messageWindow = RvUI_InterfaceManager::GetWindow(MESSAGE_WINDOW);
        if (auto* pkNotice = KvUI_Cast<RvUI_Window_SystemMsg>(KvUI_GFCManager::GetCtrl(messageWindow)))
            pkNotice->SetMessage(GetMessage(TEXT_REFUSED_DIALOG), 0);
        timerStart = timeGetTime();
        state = STATE_REFUSED;
    } else {
        Refuse(iResult);
    }
}

bool RvInterfaceTitle::Update()
{
    // Runs before the switch, so a state entered through a new intro stage already applies in this
    // frame.
    HandleIntroStage();
    RvTaskManager* pkManager = GetManager();
    const uint32_t uiNow = timeGetTime();
    switch (state) {
    case STATE_INTRO:
        timerStart = NO_TIMER;
        break;
    case STATE_INPUT:
    case STATE_REFUSED:
        HandleButtonEvents();
        // The state is tested again because a quit press handled just above may have moved it to
        // STATE_EXITING. timerStart can then be later than uiNow, and the difference would wrap to
        // a huge wait. The unsigned difference does stay right when the system timer itself wraps:
        // from 0xFFFFFF00 to 0x100 it is 512 ms.
        if (state == STATE_REFUSED && uiNow - timerStart >= REFUSED_WAIT_MS) {
            SetInputState(RvUI_Window_Title::STATE_INPUT);
            state = STATE_INPUT;
        }
        break;
    case STATE_ACCEPTED:
        if (uiNow - timerStart >= ACCEPTED_WAIT_MS)
            state = STATE_HAND_OVER;
        break;
    case STATE_EXITING:
        if (uiNow - timerStart >= EXIT_WAIT_MS && pkManager) {
            // The two tasks are ended before the close message is sent. The state is not left
            // here, so this repeats on each further Update.
            pkManager->EndTaskByType(NETWORK_TYPE);
            pkManager->EndTaskByType(USER_INFO_TYPE);
            pkManager->SendMessage(new RvTaskMessage(MSG_CLOSE_PROGRAM));
        }
        break;
    case STATE_HAND_OVER:
        timerStart = NO_TIMER;
        // Sent again on each Update for as long as this task stays in the state.
        if (pkManager)
            pkManager->SendMessageToType(new RvTaskMessage(MSG_CHANGE_SCENE, TYPE_ID), TITLE_SCENE_TYPE);
        break;
    default:
        break;
    }

    NiAppFramework* pkFramework = NiAppFramework::GetInstance();
    // The intro advances after the state handling, so a stage it reaches now is noticed by
    // HandleIntroStage in the next Update. Without the framework the task's own times are used.
    intro.Update(pkFramework ? pkFramework->GetAppTime() : GetTaskTime(),
                 pkFramework ? pkFramework->GetFrameTime() : GetElapsedTime());
    // Emptied in each state, also in those that do not read it, so a press made during the intro
    // or a wait is not acted on later.
    KvUI_GFCManager::ClearEventQueue();

    if (loginPending) {
        bool bFound = false;
        const uint8_t ucStage = GameInfoStage(bFound);
        // The press was taken while the game info task existed; if it has gone since, Update
        // reports false.
        if (!bFound)
            return false;
        if (ucStage >= RvGameInfoTask::STAGE_AVATAR_TABLES) {
            loginPending = false;
            ShowMessage(0);
            ConnectToLobby();
        }
    }
    return true;
}

bool RvInterfaceTitle::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_DRAW_2D:
        intro.Draw();
        break;
    case MSG_LOBBY_CONNECTED:
        OnConnectResult(pkMessage->GetParam1());
        break;
    case MSG_LOGIN_RESULT:
        OnLoginResult(pkMessage->GetParam1());
        break;
    case MSG_LOBBY_LOST:
        // The lobby went away before it answered the login: its reply time-out went with its task, so nothing else
        // would ever free the form.
        if (state == STATE_INPUT) {
            ShowMessage(TEXT_CONNECTION_LOST);
            EndLobby();
            SetInputState(RvUI_Window_Title::STATE_INPUT);
        }
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceTitle::SaveUserId()
{
    RvUI_Window_Title* pkTitle = GetTitleWindow();
    char acRecord[USER_ID_RECORD] = {};
    const bool bSave = pkTitle && pkTitle->IsSaveUserID();
    // The record is "1," followed by the id, or just "0,", so turning saving off also removes the
    // stored id.
    snprintf(acRecord, sizeof(acRecord), "%s%s", bSave ? "1," : "0,", bSave ? pkTitle->GetUserId() : "");
    FILE* pkFile = fopen(MakeTestDataPath(USER_ID_FILE), "wb");
    if (!pkFile)
        return;
    // Writes the whole zero-filled array, so the file has the same size for any id.
    fwrite(acRecord, 1, sizeof(acRecord), pkFile);
    fclose(pkFile);
}

bool RvInterfaceTitle::ParseUserIdRecord(const char* pcBytes, size_t uiSize, std::string& kId)
{
    // One byte more than is ever copied, so the text ends in a zero even if the file's bytes do
    // not.
    char acRecord[USER_ID_READ + 1] = {};
    const size_t uiRead = uiSize < USER_ID_READ ? uiSize : USER_ID_READ;
    if (pcBytes && uiRead)
        memcpy(acRecord, pcBytes, uiRead);
    kId.clear();
    const char* pcComma = strchr(acRecord, ',');
    // atoi stops at the comma. "1,abc,x" gives true with the id "abc", "0,abc" gives false with an
    // empty id, and "1" without a comma gives true with an empty id.
    const bool bSave = atoi(acRecord) != 0;
    if (!bSave || !pcComma)
        return bSave;
    const char* pcId = pcComma + 1;
    const char* pcNext = strchr(pcId, ',');
    kId.assign(pcId, pcNext ? static_cast<size_t>(pcNext - pcId) : strlen(pcId));
    return true;
}

void RvInterfaceTitle::LoadUserId()
{
    RvUI_Window_Title* pkTitle = GetTitleWindow();
    if (!pkTitle)
        return;
    FILE* pkFile = fopen(MakeTestDataPath(USER_ID_FILE), "rb");
    if (!pkFile) {
        // Without a file, saving is off and the id field empty.
        pkTitle->SetSaveUserID(false);
        pkTitle->SetUserId("");
        return;
    }
    char acRecord[USER_ID_READ] = {};
    const size_t uiRead = fread(acRecord, 1, USER_ID_READ, pkFile);
    fclose(pkFile);
    std::string kId;
    // This call also fills kId, so it has to come before the id is set.
    pkTitle->SetSaveUserID(ParseUserIdRecord(acRecord, uiRead, kId));
    pkTitle->SetUserId(kId.c_str());
}
