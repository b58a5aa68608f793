/*
 * Plays one monologue at a time from a record of keyed lines, with task time as the only clock. A
 * matching request builds the task through Create. Initialize then resets it and calls Show, which
 * gets the window and loads the first line. Each Update lets AdvanceLine move on once nextLineTime
 * is reached, and later requests reach RecvMsg and wait in queuedTalks. When a monologue runs out,
 * the next queued one goes through Show again after a pause, or the task ends itself.
 */
#include "client/tasks/RvEventNpcTalkTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvAnnounceWindows.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdlib>

// The initialiser does the registering as a side effect, so the factory is in the list without any
// explicit call; the bool itself is never read.
[[maybe_unused]] static const bool g_bEventNpcTalkTaskListed =
    RvInterfaceTaskList::Add(RvEventNpcTalkTask::TYPE_ID, "RvEventNpcTalkTask", &RvEventNpcTalkTask::Create);

RvEventNpcTalkTask::RvEventNpcTalkTask(int32_t iTalkId) : RvEventTalkTask(TASK_NAME, TYPE_ID), talkId(iTalkId) {}

RvEventNpcTalkTask::~RvEventNpcTalkTask()
{
    CloseWindow();
}

RvTask* RvEventNpcTalkTask::Create(const RvTaskMessage* pkRequest)
{
    if (!pkRequest || pkRequest->GetCode() != RV_PROC_REQUEST_CODE || pkRequest->GetParam1() != INTERFACE_NUMBER)
        return nullptr;
    return new RvEventNpcTalkTask(pkRequest->GetParam2());
}

bool RvEventNpcTalkTask::Initialize()
{
    record = nullptr;
    currentLineKey = -1;
    nextLineTime = -1.0f;
    speakerName.clear();
    queuedTalks.clear();
    restartTime = -1.0f;
    // A failed Show ends the task through EndSelf, while Initialize itself still reports success.
    if (!Show())
        EndSelf();
    return true;
}

bool RvEventNpcTalkTask::Show()
{
    // A window that already exists is reused; a handle of 0 means there is none and one is
    // created.
    m_iWindowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!m_iWindowHandle)
        m_iWindowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = m_iWindowHandle ? KvUI_GFCManager::GetWindowCtrl(m_iWindowHandle) : nullptr;
    if (!pkWindow) {
        NiLogMessage(LOG_MISSING_TASK, "RvEventNpcTalkTask: NPC talk window %d not created\n", WINDOW_ID);
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return LoadTalk();
}

bool RvEventNpcTalkTask::LoadTalk()
{
    if (!HasGameInfo())
        return false;
    record = FindRecord(talkId);
    // An empty record is refused here because begin() is dereferenced just below.
    if (!record || record->m_kMessages.empty()) {
        NiLogMessage(LOG_MISSING_TEXT, "ＮＰＣメッセージが存在しません ID[%d]\n", talkId);
        return false;
    }
    currentLineKey = record->m_kMessages.begin()->first;
    std::string kLine;
    LineOf(record, currentLineKey, kLine);
    ShowLine(kLine);
    return true;
}

RvEventNpcTalkTask::TalkLine RvEventNpcTalkTask::ParseLine(const std::string& kLine)
{
    // The parts are cut off in a fixed order: speaker, image, time, then outer line breaks.
    // "Bob>>Hi[[12]]//2.5" gives speaker "Bob", leaves "Hi[[12]]//2.5", takes image 12, leaves
    // "Hi//2.5", takes 2.5 seconds and ends with the text "Hi".
    TalkLine kOut;
    std::string kText = kLine;
    const size_t stName = kText.find(">>");
    if (stName != std::string::npos) {
        kOut.bHasSpeaker = true;
        kOut.kSpeaker = kText.substr(0, stName);
        kText.erase(0, stName + 2);
    }
    const size_t stOpen = kText.find("[[");
    const size_t stClose = kText.find("]]");
    // A closing marker ahead of the opening one counts as unpaired. npos is the largest size_t, so
    // std::min in the other branch picks the marker that was found.
    if (stOpen != std::string::npos && stClose != std::string::npos && stClose > stOpen) {
        kOut.iImageId = atoi(kText.substr(stOpen + 2, stClose - stOpen - 2).c_str());
        kText.erase(stOpen, stClose + 2 - stOpen);
    } else if (stOpen != std::string::npos || stClose != std::string::npos) {
        // A marker without its partner drops everything from the first marker on.
        kText.erase(std::min(stOpen, stClose));
    }
    const size_t stTime = kText.find("//");
    if (stTime != std::string::npos) {
        kOut.bHasSeconds = true;
        kOut.fSeconds = static_cast<float>(atof(kText.c_str() + stTime + 2));
        kText.erase(stTime);
    }
    // Repeats until a pass removes nothing, so mixed runs of breaks vanish at both ends while
    // breaks inside the text stay.
    for (bool bChanged = true; bChanged && !kText.empty();) {
        bChanged = false;
        for (const char* pcBreak : {"\r\n", "\n"}) {
            const std::string kBreak(pcBreak);
            if (kText.compare(0, kBreak.size(), kBreak) == 0) {
                kText.erase(0, kBreak.size());
                bChanged = true;
            }
            // The size check keeps the unsigned subtraction from wrapping on a text shorter than
            // the break.
            if (kText.size() >= kBreak.size() &&
                kText.compare(kText.size() - kBreak.size(), kBreak.size(), kBreak) == 0) {
                kText.erase(kText.size() - kBreak.size());
                bChanged = true;
            }
        }
    }
    kOut.kText = kText;
    return kOut;
}

float RvEventNpcTalkTask::LineSeconds(const TalkLine& kLine)
{
    // A negative time counts as none. Without one, 25 bytes stay 2.5 seconds and 4 bytes are
    // raised from 0.4 to 1; multi-byte characters count once per byte.
    if (kLine.bHasSeconds && kLine.fSeconds >= 0.0f)
        return kLine.fSeconds;
    const float fSeconds = SECONDS_PER_BYTE * static_cast<float>(kLine.kText.size());
    return fSeconds < MIN_LINE_SECONDS ? MIN_LINE_SECONDS : fSeconds;
}

void RvEventNpcTalkTask::ShowLine(const std::string& kLine)
{
    KvUI_WindowCtrl* pkWindow = m_iWindowHandle ? KvUI_GFCManager::GetWindowCtrl(m_iWindowHandle) : nullptr;
    if (!pkWindow)
        return;
    const TalkLine kParsed = ParseLine(kLine);
    // A line without a speaker keeps the name from the line before.
    if (kParsed.bHasSpeaker)
        speakerName = kParsed.kSpeaker;
    const float fSeconds = LineSeconds(kParsed);
    // Set before the window type is checked, so the monologue runs on even if the window cannot
    // show it.
    nextLineTime = GetTaskTime() + fSeconds;
    if (RvNpcTalkNotice* pkNotice = dynamic_cast<RvNpcTalkNotice*>(pkWindow))
        pkNotice->SetTalk(speakerName.c_str(), kParsed.kText.c_str(), kParsed.iImageId, fSeconds);
    else
        NiLogMessage(LOG_MISSING_TASK, "RvEventNpcTalkTask: window %d shows no NPC talk yet\n", WINDOW_ID);
}

void RvEventNpcTalkTask::AdvanceLine()
{
    const float fNow = GetTaskTime();
    // A negative nextLineTime means that no line is due, as in the pause between two monologues.
    if (!(nextLineTime >= 0.0f && nextLineTime <= fNow))
        return;
    int32_t iNext = -1;
    std::string kLine;
    if (NextKey(record, currentLineKey, iNext) && LineOf(record, iNext, kLine)) {
        currentLineKey = iNext;
        ShowLine(kLine);
    } else if (!queuedTalks.empty()) {
        talkId = queuedTalks.front();
        queuedTalks.pop_front();
        // Clears the finished monologue; LoadTalk finds the new record when Update calls Show
        // after RESTART_DELAY.
        record = nullptr;
        currentLineKey = -1;
        nextLineTime = -1.0f;
        restartTime = fNow + RESTART_DELAY;
        CloseWindow();
    } else {
        nextLineTime = -1.0f;
        EndSelf();
    }
}

bool RvEventNpcTalkTask::Update()
{
    AdvanceLine();
    if (restartTime > 0.0f && restartTime < GetTaskTime()) {
        restartTime = -1.0f;
        if (!Show())
            EndSelf();
    }
    return true;
}

bool RvEventNpcTalkTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() != RV_PROC_REQUEST_CODE || pkMessage->GetParam1() != INTERFACE_NUMBER)
        return true;
    const int32_t iTalk = pkMessage->GetParam2();
    // talkId already names the next monologue during the pause, so a repeated request for it is
    // dropped then too.
    if (iTalk == talkId || std::find(queuedTalks.begin(), queuedTalks.end(), iTalk) != queuedTalks.end())
        return true;
    queuedTalks.push_back(iTalk);
    return true;
}
