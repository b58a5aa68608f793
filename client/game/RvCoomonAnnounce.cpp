/*
 * Puts texts on the announcement, episode notice and chat windows, which it finds by fixed ids.
 * The helpers look a window up, test its class and then call its interface; those that show
 * announcements or notices create a missing window first, while the clearing, asking and chat
 * helpers do not. Event message ids become texts through the game information task before they
 * reach a window.
 */
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvCoomon.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvAnnounceWindows.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvTextRecordFields.h"

#include <string>
#include <vector>

namespace {

// The window of the id (created first when asked and missing) when it has the interface.
template <class Interface> Interface* FindWindowAs(int32_t iWindowId, bool bCreate, KvUI_WindowCtrl** ppkWindow)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle && bCreate)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
    // The window is handed out even when the class test below fails, so a caller can tell a
    // missing window (null) from one of another class.
    if (ppkWindow)
        *ppkWindow = pkWindow;
    return dynamic_cast<Interface*>(pkWindow);
}

// Returns the new line's id, or 0 when the window cannot be had or lacks the line interface; a
// null text is added as an empty one.
int32_t AddLine(int32_t iWindowId, const char* pcText, float fR, float fG, float fB, float fA, float fSeconds,
                int32_t iMode, bool bRestore)
{
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvAnnounceLines* pkLines = FindWindowAs<RvAnnounceLines>(iWindowId, true, &pkWindow);
    if (!pkLines)
        return 0;
    const int32_t iLine =
        pkLines->AddMessage(pcText ? pcText : "", RvCoomon::PackColor(fR, fG, fB, fA), fSeconds, 0, 0, iMode);
    if (bRestore)
        pkWindow->OnRestore(nullptr, nullptr);
    return iLine;
}

const RvGameInfoTask* FindAnnounceGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The texts of a CEventMessageData record in order; false without the record.
bool EventTexts(int32_t iMessageId, std::vector<std::string>& kTexts)
{
    const RvGameInfoTask* pkInfo = FindAnnounceGameInfo();
    const RvCEventMessageDataRecord* pkRecord = pkInfo ? pkInfo->GetCEventMessageData(iMessageId) : nullptr;
    if (!pkRecord)
        return false;
    for (const auto& kItem : pkRecord->m_kMessages)
        kTexts.emplace_back(kItem.second.TextAt(RvTextField::EVENT_MESSAGE_TEXT));
    return true;
}

// Prefers the event record, showing each of its texts in white as a line of its own, and otherwise
// uses the plain message text of the same id. A record without texts shows nothing and does not
// fall back. The record path returns 0, not a line id.
int32_t ShowEventMessage(int32_t iMessageId, int32_t (*pfnShow)(const char*, float, float, float, float))
{
    std::vector<std::string> kTexts;
    if (EventTexts(iMessageId, kTexts)) {
        for (const std::string& kText : kTexts)
            pfnShow(kText.c_str(), 1.0f, 1.0f, 1.0f, 1.0f);
        return 0;
    }
    const RvGameInfoTask* pkInfo = FindAnnounceGameInfo();
    const char* pcText = pkInfo ? pkInfo->GetMessageText(iMessageId) : nullptr;
    return pcText ? pfnShow(pcText, 1.0f, 1.0f, 1.0f, 1.0f) : 0;
}

uint32_t ColorByte(float fValue)
{
    // trunc(value x 255), kept to a byte.
    const float fByte = fValue * 255.0f;
    // Written as a negated test so that NaN ends here too, since converting it to an integer is
    // undefined. 0.5 gives 127.5 and so 127; values from 1.0 up stay at 255.
    if (!(fByte > 0.0f))
        return 0;
    return fByte >= 255.0f ? 255u : static_cast<uint32_t>(fByte);
}

} // namespace

uint32_t RvCoomon::PackColor(float fR, float fG, float fB, float fA)
{
    // Alpha takes the top byte: red 1, green 0.5, blue 0 and alpha 1 give 0xFFFF7F00.
    return ColorByte(fA) << 24 | ColorByte(fR) << 16 | ColorByte(fG) << 8 | ColorByte(fB);
}

int32_t RvCoomon::ShowFloatingText(const char* pcText, float fR, float fG, float fB, float fA)
{
    return AddLine(210, pcText, fR, fG, fB, fA, 5.0f, 0, false);
}

int32_t RvCoomon::ShowAnnounceText211(const char* pcText, float fR, float fG, float fB, float fA)
{
    return AddLine(211, pcText, fR, fG, fB, fA, 5.0f, 0, false);
}

int32_t RvCoomon::ShowAnnounceText215(const char* pcText, float fR, float fG, float fB, float fA)
{
    return AddLine(215, pcText, fR, fG, fB, fA, 0.0f, 2, true);
}

bool RvCoomon::ClearAnnounce210()
{
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvAnnounceLines* pkLines = FindWindowAs<RvAnnounceLines>(210, false, &pkWindow);
    // No window means no lines to clear, which counts as success; false is kept for a window of
    // another class.
    if (!pkWindow)
        return true;
    if (!pkLines)
        return false;
    pkLines->ClearMessages();
    return true;
}

bool RvCoomon::RemoveAnnounceLine211(int32_t iLineId)
{
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvAnnounceLines* pkLines = FindWindowAs<RvAnnounceLines>(211, false, &pkWindow);
    if (!pkWindow)
        return true;
    if (!pkLines)
        return false;
    // Id 0 empties the window, and 0 is also what the show helpers return on failure, so passing
    // on a failed id removes the other lines as well.
    if (iLineId != 0)
        pkLines->RemoveMessage(iLineId);
    else
        pkLines->ClearMessages();
    return true;
}

bool RvCoomon::CloseAnnounce215()
{
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvAnnounceLines* pkLines = FindWindowAs<RvAnnounceLines>(215, false, &pkWindow);
    if (!pkWindow)
        return true;
    if (!pkLines)
        return false;
    pkLines->ClearMessages();
    pkWindow->Close(nullptr);
    return true;
}

bool RvCoomon::HasAnnounceLine211(int32_t iLineId)
{
    const RvAnnounceLines* pkLines = FindWindowAs<RvAnnounceLines>(211, false, nullptr);
    return pkLines && pkLines->HasMessage(iLineId);
}

int32_t RvCoomon::ShowEventMessage210(int32_t iMessageId)
{
    return ShowEventMessage(iMessageId, &ShowFloatingText);
}

int32_t RvCoomon::ShowEventMessage211(int32_t iMessageId)
{
    return ShowEventMessage(iMessageId, &ShowAnnounceText211);
}

bool RvCoomon::ShowEpisodeNotice216(int32_t iMessageId)
{
    std::vector<std::string> kTexts;
    // Tested before the window lookup, so an unknown id or a record without texts does not create
    // window 216.
    if (!EventTexts(iMessageId, kTexts) || kTexts.empty())
        return false;
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvEpisodeNoticeTexts* pkNotice = FindWindowAs<RvEpisodeNoticeTexts>(216, true, &pkWindow);
    if (!pkNotice)
        return false;
    pkNotice->SetFirstText(kTexts[0].c_str());
    // Set even when the record has one text, so that the second text of an earlier notice is
    // replaced.
    pkNotice->SetSecondText(kTexts.size() > 1 ? kTexts[1].c_str() : "");
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvCoomon::ShowEpisodeCompleteNotice()
{
    KvUI_WindowCtrl* pkWindow = nullptr;
    RvEpisodeCompleteText* pkNotice = FindWindowAs<RvEpisodeCompleteText>(217, true, &pkWindow);
    if (!pkNotice)
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    pkNotice->ShowText(GetMessage(21000), 3.0f);
    return true;
}

bool RvCoomon::ShowChatInputText(const char* pcText)
{
    if (!pcText)
        return false;
    // Two interfaces are tried on the same window, the input box first; on either path tab 4 is
    // selected before the input gets the focus. A missing chat window is not created.
    if (RvChatInputBox* pkChat = FindWindowAs<RvChatInputBox>(6, false, nullptr)) {
        pkChat->SetInputText(pcText);
        pkChat->SelectTab(4);
        pkChat->FocusInput();
        return true;
    }
    // The chat window itself offers its input line through its window operations.
    RvChatWindowOps* pkOps = FindWindowAs<RvChatWindowOps>(6, false, nullptr);
    if (!pkOps)
        return false;
    pkOps->SetMessageText(pcText);
    pkOps->SelectTab(4);
    pkOps->FocusInput();
    return true;
}

bool RvCoomon::CancelLogoutRequest()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // Without a logout task nothing is posted. True means the end request was posted, not that the
    // task has ended.
    if (!pkManager || !pkManager->TaskExists(RV_TASK_TYPE_LOGOUT_REQUEST))
        return false;
    pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_LOGOUT_REQUEST),
                                 RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

void RvCoomon::SplitKeyCode(int32_t iCode, int32_t& iKey, uint8_t& ucModifier)
{
    // Reverses MakeKeyCode for keys 0 to 999 and modifiers from 0 up: 2065 splits into key 65 and
    // modifier 2.
    iKey = iCode % 1000;
    ucModifier = static_cast<uint8_t>(iCode / 1000);
}

void RvCoomon::DestroyKeyConfig()
{
    RvKeyConfig::DestroyInstance();
}
