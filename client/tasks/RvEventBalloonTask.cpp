/*
 * Shows an NPC's message in a speech balloon window and moves it with the speaker on screen. Show
 * picks the text, from the event record with its keyed lines or from a single message, and
 * ShowText opens the window and places it with ComputeAnchor. Each Update first lets Advance react
 * to input, which replaces the balloon with the next line or posts the answer and ends the task,
 * and then lets FollowSpeaker move the anchor. record and currentLineKey together mark the place
 * in the conversation.
 */
#include "client/tasks/RvEventBalloonTask.h"

#include "client/app/RvTaskMessageCodes.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvSpeechBalloonOf.h"
#include "engine/system/NiLog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

// Runs during static initialization for the sake of Add, which enters Create under this task type;
// the flag itself is not read here.
[[maybe_unused]] static const bool g_bEventBalloonTaskListed =
    RvInterfaceTaskList::Add(RvEventBalloonTask::TYPE_ID, "RvEventBalloonTask", &RvEventBalloonTask::Create);

namespace {

constexpr float BALLOON_MIN_DEPTH = 0.00001f;
// Bounds of the vertical screen fraction, counted from the bottom, that keep the balloon's anchor
// away from the upper and lower edges.
constexpr float BALLOON_LOW_Y = 0.15f;
constexpr float BALLOON_HIGH_Y = 0.74f;

} // namespace

RvEventBalloonTask::RvEventBalloonTask(int32_t iSpeaker, int32_t iMessageId, int16_t sValue16,
                                       std::vector<int32_t> kArguments)
    : RvEventTalkTask(TASK_NAME, TYPE_ID), speakerUnitId(iSpeaker), messageId(iMessageId), value16(sValue16),
      arguments(std::move(kArguments))
{
}

RvEventBalloonTask::~RvEventBalloonTask()
{
    CloseWindow();
}

RvTask* RvEventBalloonTask::Create(const RvTaskMessage* pkRequest)
{
    const RvEventBalloonRequestMessage* pkBalloon = dynamic_cast<const RvEventBalloonRequestMessage*>(pkRequest);
    if (!pkBalloon)
        return nullptr;
    return new RvEventBalloonTask(pkBalloon->m_iSpeaker, pkBalloon->m_iMessageId,
                                  static_cast<int16_t>(pkBalloon->m_iValue16), pkBalloon->m_kArguments);
}

bool RvEventBalloonTask::Initialize()
{
    anchorX = anchorY = -1;
    currentLineKey = -1;
    record = nullptr;
    Show();
    return true;
}

// Walks the text once and hands each integer conversion to snprintf by itself. "%05d of %d%%" with
// 7 and 3 becomes "00007 of 3%"; %s fails the conversion test, so its percent sign is copied and
// the scan goes on with the s.
std::string RvEventBalloonTask::FormatWithArguments(const std::string& kText, const std::vector<int32_t>& kArguments)
{
    // Only integer conversions take an argument: a text that asks for anything else (a string, a pointer) has
    // it copied as it stands, so a table text can never make the format read what was not passed.
    std::string kOut;
    size_t stNext = 0;
    for (size_t i = 0; i < kText.size() && kOut.size() < FORMAT_BYTES;) {
        if (kText[i] != '%') {
            kOut += kText[i++];
            continue;
        }
        if (i + 1 < kText.size() && kText[i + 1] == '%') {
            kOut += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < kText.size() && strchr("-+ #0", kText[j]))
            ++j;
        while (j < kText.size() && (isdigit(static_cast<unsigned char>(kText[j])) || kText[j] == '.'))
            ++j;
        while (j < kText.size() && strchr("hl", kText[j]))
            ++j;
        if (j < kText.size() && strchr("diouxXc", kText[j]) && j - i < 16) {
            std::string kSpec;
            // Length letters are left out because the value is passed as a plain int32_t; with %ld
            // snprintf would read a long.
            for (size_t k = i; k < j; ++k)
                if (kText[k] != 'h' && kText[k] != 'l')
                    kSpec += kText[k];
            kSpec += kText[j];
            // A conversion without an argument, or past the eighth, prints 0 instead of reading
            // beyond the vector.
            const int32_t iValue = stNext < kArguments.size() && stNext < MAX_ARGUMENTS ? kArguments[stNext] : 0;
            ++stNext;
            char acValue[64];
            snprintf(acValue, sizeof(acValue), kSpec.c_str(), iValue);
            kOut += acValue;
            i = j + 1;
        } else {
            kOut += kText[i++];
        }
    }
    // The loop checks the size before each step, so one conversion can still pass the limit: 250
    // bytes plus ten digits make 260, cut here to 255.
    if (kOut.size() > FORMAT_BYTES)
        kOut.resize(FORMAT_BYTES);
    return kOut;
}

bool RvEventBalloonTask::Show()
{
    if (!HasGameInfo()) {
        NiLogMessage(LOG_MISSING_TASK, "必須タスクが存在しません[%d]\n", 182);
        EndSelf();
        return false;
    }
    std::string kText;
    record = FindRecord(messageId);
    if (record && !record->m_kMessages.empty()) {
        currentLineKey = record->m_kMessages.begin()->first;
        LineOf(record, currentLineKey, kText);
    } else if (!FirstText(messageId, kText)) {
        NiLogMessage(LOG_MISSING_TEXT, "ＮＰＣメッセージが存在しません ID[%d]\n", messageId);
        currentLineKey = -1;
        char acMissing[128];
        snprintf(acMissing, sizeof(acMissing), "ＮＰＣメッセージが存在しません ID[%d]", messageId);
        // The missing id is shown to the player in place of the text and the task goes on, so the
        // event still gets its answer at the next click.
        ShowText(acMissing);
        return true;
    }
    // Without arguments the text skips the formatter, so its percent signs are passed on as
    // written.
    if (!arguments.empty())
        kText = FormatWithArguments(kText, arguments);
    return ShowText(kText.c_str());
}

bool RvEventBalloonTask::ShowText(const char* pcText)
{
    if (!pcText)
        return false;
    const GString kWide = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS - 1);
    m_iWindowHandle = RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    if (!m_iWindowHandle) {
        NiLogMessage(LOG_MISSING_TASK, "RvEventBalloonTask: speech balloon window %d not opened\n", WINDOW_ID);
        return false;
    }
    float fX = 0.0f;
    float fY = 0.0f;
    // Declared outside the call because the balloon pointer may refer to the adapter, which must
    // then live as long as the pointer is used.
    std::optional<RvSpeechBalloonAdapter> kAdapter;
    KvSpeechBalloon* pkBalloon = RvSpeechBalloonOf(m_iWindowHandle, kAdapter);
    if (!pkBalloon)
        NiLogMessage(LOG_MISSING_TASK, "RvEventBalloonTask> window %d is no speech balloon: nothing shown\n",
                     WINDOW_ID);
    if (pkBalloon && ComputeAnchor(fX, fY)) {
        // Kept as whole pixels so FollowSpeaker can tell whether the speaker has really moved on
        // screen.
        anchorX = static_cast<int32_t>(fX);
        anchorY = static_cast<int32_t>(fY);
        pkBalloon->SetAnchor(anchorX, anchorY, true);
        pkBalloon->SetDim(true);
        pkBalloon->SetMode(1);
        pkBalloon->SetText(kWide.GetBuffer(), true);
    }
    return true;
}

bool RvEventBalloonTask::ComputeAnchor(float& fX, float& fY) const
{
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits) {
        NiLogMessage(LOG_MISSING_TASK, "必須タスクが存在しません[%d]\n", RvUnitInfo::TYPE_ID);
        return false;
    }
    if (!pkUnits->IsKnownUnit(speakerUnitId)) {
        NiLogMessage(LOG_MISSING_TASK, "対象ユニットが存在しません[%d]\n", speakerUnitId);
        return false;
    }
    NiPoint3 kHead;
    if (!pkUnits->GetUnitNodePosition(speakerUnitId, HEAD_NODE, kHead)) {
        NiLogMessage(LOG_MISSING_TASK, "RvEventBalloonTask> unit %d has no node %s: the balloon is not placed\n",
                     speakerUnitId, HEAD_NODE);
        return false;
    }
    const RvCameraManagerTask* pkCameras = RvFindTask<RvCameraManagerTask>(RvCameraManagerTask::TYPE_ID);
    const NiCamera* pkCamera = pkCameras ? pkCameras->GetCamera() : nullptr;
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    float fU = 0.0f;
    float fV = 0.0f;
    float fDepth = 0.0f;
    if (!pkCamera || !pkApp || !ProjectToScreen(pkCamera, &kHead, &fU, &fV, &fDepth, BALLOON_MIN_DEPTH)) {
        NiLogMessage(LOG_MISSING_TASK,
                     "RvEventBalloonTask> unit %d's head is not on the screen: the balloon is not placed\n",
                     speakerUnitId);
        return false;
    }
    if (fV > BALLOON_HIGH_Y)
        fV = BALLOON_HIGH_Y;
    else if (fV < BALLOON_LOW_Y)
        fV = BALLOON_LOW_Y;
    // The projected fraction runs upward while pixel rows run downward, hence 1 - fV. At a height
    // of 1000, an fV of 0.9 is held at 0.74 and gives a y of about 260; 0.05 is held at 0.15 and
    // gives about 850.
    fX = fU * static_cast<float>(pkApp->GetFrameBufferWidth());
    fY = (1.0f - fV) * static_cast<float>(pkApp->GetFrameBufferHeight());
    return true;
}

void RvEventBalloonTask::Advance()
{
    bool bAdvance = IsMouseButtonClicked(0);
    for (uint32_t uiKey : ADVANCE_KEYS)
        bAdvance = bAdvance || IsKeyPressed(uiKey);
    if (!bAdvance)
        return;
    int32_t iNext = -1;
    std::string kLine;
    // The old window is closed before ShowText opens one for the next line. A message without a
    // record has no next line and goes straight to the answer.
    if (record && NextKey(record, currentLineKey, iNext) && LineOf(record, iNext, kLine)) {
        currentLineKey = iNext;
        CloseWindow();
        ShowText(kLine.c_str());
        return;
    }
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(new RvTaskMessage(RV_TMES_EVENT_ANSWER, 0, 0));
    EndSelf();
}

void RvEventBalloonTask::FollowSpeaker()
{
    if (!m_iWindowHandle)
        return;
    float fX = 0.0f;
    float fY = 0.0f;
    if (!ComputeAnchor(fX, fY))
        return;
    const int32_t iX = static_cast<int32_t>(fX);
    const int32_t iY = static_cast<int32_t>(fY);
    if (iX == anchorX && iY == anchorY)
        return;
    std::optional<RvSpeechBalloonAdapter> kAdapter;
    if (KvSpeechBalloon* pkBalloon = RvSpeechBalloonOf(m_iWindowHandle, kAdapter)) {
        anchorX = iX;
        anchorY = iY;
        pkBalloon->SetAnchor(iX, iY, true);
    }
}

bool RvEventBalloonTask::Update()
{
    // Advance comes first so that FollowSpeaker works on the window it may have just opened. It
    // may also have called EndSelf, so this object must still be alive after that call.
    Advance();
    FollowSpeaker();
    return true;
}

bool RvEventBalloonTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // The event itself is over here, so no answer is posted, unlike the end in Advance.
    if (pkMessage && pkMessage->GetCode() == RV_TMES_EVENT_END)
        EndSelf();
    return true;
}
