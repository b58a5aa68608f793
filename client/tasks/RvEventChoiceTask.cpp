/*
 * Puts a question and its answers into a response window and posts the value of the answer the
 * player picks. Show looks up the texts, fills the window through UI events with one table row per
 * entry in answers, and then opens it. RecvMsg turns the chosen row back into an answer by the
 * same index, so answers must keep its order and size while the window is in use.
 */
#include "client/tasks/RvEventChoiceTask.h"

#include "client/app/RvTaskMessageCodes.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <string>

[[maybe_unused]] static const bool g_bEventChoiceTaskListed =
    RvInterfaceTaskList::Add(RvEventChoiceTask::TYPE_ID, "RvEventChoiceTask", &RvEventChoiceTask::Create);

namespace {

constexpr int32_t CHOICE_TEXT_EVENT = 15;
constexpr int32_t CHOICE_ADD_ROWS = 1;
constexpr int32_t CHOICE_REMOVE_ROWS = 2;

void PostChoiceText(const GCD& kGCD, const std::string& kText)
{
    const GString kWide = KvUI_Utf8ToBoundedText(kText.c_str(), RvEventTalkTask::TEXT_UNITS - 1);
    GFormattedString* pkText = CreateGTMLText(kWide.GetBuffer());
    KvUI_EditEventData* pkData = new KvUI_EditEventData();
    if (pkText)
        pkData->SetText(pkText);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(CHOICE_TEXT_EVENT, kGCD, pkData), true);
    // Gives up the reference from CreateGTMLText; the event data must hold its own by now. When no
    // text could be made, the event still goes out, without one.
    if (pkText)
        pkText->Release();
}

} // namespace

RvEventChoiceTask::RvEventChoiceTask(int32_t iSpeaker, int32_t iQuestionId,
                                     std::vector<std::pair<int32_t, int32_t>> kAnswers)
    : RvEventTalkTask(TASK_NAME, TYPE_ID), speakerUnitId(iSpeaker), questionMessageId(iQuestionId),
      answers(std::move(kAnswers))
{
}

RvEventChoiceTask::~RvEventChoiceTask()
{
    CloseWindow();
}

RvTask* RvEventChoiceTask::Create(const RvTaskMessage* pkRequest)
{
    const RvEventChoiceRequestMessage* pkChoice = dynamic_cast<const RvEventChoiceRequestMessage*>(pkRequest);
    if (!pkChoice)
        return nullptr;
    return new RvEventChoiceTask(pkChoice->m_iSpeaker, pkChoice->m_iMessageId, pkChoice->m_kAnswers);
}

bool RvEventChoiceTask::Initialize()
{
    Show();
    return true;
}

bool RvEventChoiceTask::Show()
{
    if (!HasGameInfo()) {
        NiLogMessage(LOG_MISSING_TASK, "必須タスクが存在しません[%d]\n", 182);
        EndSelf();
        return false;
    }
    char acMissing[128];
    std::string kQuestion;
    if (!FirstText(questionMessageId, kQuestion)) {
        NiLogMessage(LOG_MISSING_TEXT, "メッセージが存在しません ID[%d]\n", questionMessageId);
        snprintf(acMissing, sizeof(acMissing), "選択肢メッセージが存在しません ID[%d]", questionMessageId);
        kQuestion = acMissing;
    }
    // The window is only fetched here; the events for its content are posted before the OpenWindow
    // call at the end.
    m_iWindowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!m_iWindowHandle) {
        NiLogMessage(LOG_MISSING_TASK, "RvEventChoiceTask: response window %d is not registered\n", WINDOW_ID);
        return false;
    }
    PostChoiceText(GCD(m_iWindowHandle, KIND_QUESTION), kQuestion);
    const GCD kList(m_iWindowHandle, KIND_ANSWER_LIST);
    // Rows left from an earlier question go first. With four old rows and two answers, rows 0 to 3
    // are removed, two are added, and the texts then go to rows 0 and 1, which is why the rows are
    // added before the texts.
    const int32_t iRows = KvUI_GFCManager::GetTableItemCountByGCD(&kList, 0);
    if (iRows > 0)
        KvUI_GFCManager::PostTableEvent(kList, CHOICE_REMOVE_ROWS, 0, iRows, 1);
    KvUI_GFCManager::PostTableEvent(kList, CHOICE_ADD_ROWS, 0, static_cast<int32_t>(answers.size()), 1);
    for (size_t b = 0; b < answers.size(); ++b) {
        std::string kAnswer;
        if (!FirstText(answers[b].second, kAnswer)) {
            NiLogMessage(LOG_MISSING_TEXT, "メッセージが存在しません ID[%d]\n", answers[b].second);
            // A placeholder text keeps row b tied to answers[b]; leaving the row out would shift
            // the answers after it.
            snprintf(acMissing, sizeof(acMissing), "選択肢%d  ID[%d]", static_cast<int>(b), answers[b].second);
            kAnswer = acMissing;
        }
        PostChoiceText(GCD(m_iWindowHandle, KIND_ANSWER_TEXT, 0, static_cast<int32_t>(b)), kAnswer);
    }
    RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    return true;
}

bool RvEventChoiceTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == RV_TMES_EVENT_END) {
        EndSelf();
    } else if (pkMessage->GetCode() == LIST_EVENT) {
        const int32_t iRow = pkMessage->GetParam1();
        // With answers {10, 501} and {20, 502}, picking row 1 posts 20, the value and not the
        // message id. A row outside the list or another kind of list event is ignored and the
        // question stays open.
        if (pkMessage->GetParam2() == ROW_CHOSEN && iRow >= 0 && static_cast<size_t>(iRow) < answers.size()) {
            RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
            if (pkManager)
                pkManager->PostMessage(
                    new RvTaskMessage(RV_TMES_EVENT_ANSWER, answers[static_cast<size_t>(iRow)].first, 0));
            EndSelf();
        }
    }
    return true;
}
