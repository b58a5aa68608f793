/*
 * Messages only change the queue or the active flag here; the ticker window is touched from Poll
 * alone, on the task's timer. Each pass moves a notice along from waiting to shown to finished,
 * and a finished one is erased on a later pass. Show and TakeBack are the two steps that call the
 * window: Show records the line it was given, and TakeBack gives that line up and sets the notice
 * back to waiting, in its old place in the list.
 */
#include "client/tasks/RvInterfaceReceiveMsgTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/records/RvCharacterMessages.h"

#include <cstring>

RV_INTERFACE_TASK(RvInterfaceReceiveMsgTask);

namespace {

struct NoticeColour
{
    float r, g, b, a;
};

// By kind: 0 yellow, 1 pale blue, 2 and 3 pale green.
constexpr NoticeColour NOTICE_COLOURS[4] = {{1.0f, 0.8784314f, 0.0f, 1.0f},
                                            {0.7529412f, 0.8784314f, 1.0f, 1.0f},
                                            {0.627451f, 1.0f, 0.627451f, 1.0f},
                                            {0.627451f, 1.0f, 0.627451f, 1.0f}};

} // namespace

RvInterfaceReceiveMsgTask::RvInterfaceReceiveMsgTask()
{
    SetName("InterfaceReceiveMsg");
    SetTypeId(TYPE_ID);
}

RvInterfaceReceiveMsgTask::~RvInterfaceReceiveMsgTask()
{
    queue.clear();
}

bool RvInterfaceReceiveMsgTask::Initialize()
{
    // Nothing is shown until PLAYER_APPEARED arrives; notices received before that are queued and
    // wait.
    active = 0;
    nextPoll = GetTaskTime() + POLL_INTERVAL;
    queue.clear();
    return true;
}

bool RvInterfaceReceiveMsgTask::Update()
{
    if (GetTaskTime() >= nextPoll) {
        nextPoll = GetTaskTime() + POLL_INTERVAL;
        Poll();
    }
    return true;
}

bool RvInterfaceReceiveMsgTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case ZONE_CHANGE: active = 0; break;
    case PLAYER_APPEARED: active = 1; break;
    case NOTICE:
        if (const auto* pkNotice = dynamic_cast<const RvTaskMessage221*>(pkMessage)) {
            // The length is bounded by the field size, so a text that fills the whole field
            // without a terminator is still read correctly.
            const size_t stLength = strnlen(pkNotice->m_text, RvTaskMessage221::TEXT_SIZE);
            const std::string kText(pkNotice->m_text, stLength);
            QueueNotice(static_cast<uint8_t>(pkNotice->m_valueA), static_cast<uint8_t>(pkNotice->m_valueB),
                        kText.c_str());
        }
        break;
    default: break;
    }
    return true;
}

bool RvInterfaceReceiveMsgTask::QueueNotice(uint8_t ucKind, uint8_t ucSubKind, const char* pcText)
{
    if (!pcText || !*pcText || ucKind > 3)
        return false;
    // Kind, sub kind and text must all match to count as a repeat. A finished notice that Poll has
    // not yet erased does not block a new one with the same text.
    for (const Notice& kNotice : queue)
        if (kNotice.kind == ucKind && kNotice.subKind == ucSubKind && kNotice.text == pcText &&
            kNotice.state != STATE_FINISHED)
            return false;
    Notice& kNew = queue.emplace_back();
    kNew.kind = ucKind;
    kNew.subKind = ucSubKind;
    kNew.text = pcText;
    return true;
}

void RvInterfaceReceiveMsgTask::Show(Notice& kNotice)
{
    // The mask keeps the index inside the four colours even for a notice put into the public queue
    // without QueueNotice's range check.
    const NoticeColour& kColour = NOTICE_COLOURS[kNotice.kind & 3];
    const int32_t iLine = RvCoomon::ShowAnnounceText(kNotice.text.c_str(), kColour.r, kColour.g, kColour.b, kColour.a);
    if (iLine == 0)
        return; // tried again at the next poll
    kNotice.line = iLine;
    kNotice.state = STATE_SHOWN;
}

void RvInterfaceReceiveMsgTask::TakeBack(Notice& kNotice)
{
    RvCoomon::SetWindow211Text(kNotice.line);
    kNotice.line = 0;
    kNotice.state = STATE_WAITING;
}

void RvInterfaceReceiveMsgTask::Poll()
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RvEventPlayAccess::TYPE_ID) : nullptr;
    const RvEventPlayAccess* pkEvents = dynamic_cast<const RvEventPlayAccess*>(pkTask);
    // Without the event task the whole pass is skipped, so nothing is shown, taken back or erased.
    if (!pkEvents)
        return;
    const bool bEventHolds = pkEvents->GetPlayState() == EVENT_HOLDS_NOTICES;
    for (auto it = queue.begin(); it != queue.end();) {
        Notice& kNotice = *it;
        if (kNotice.state == STATE_FINISHED) {
            // erase returns the following element, so the loop must skip its own increment here.
            it = queue.erase(it);
            continue;
        }
        if (!active) {
            if (kNotice.state == STATE_SHOWN && kNotice.line != 0)
                TakeBack(kNotice);
        } else if (kNotice.state == STATE_SHOWN) {
            // With the play state at 3, a shown notice of kind 2 is taken back, while one of kind
            // 0 goes on to the test below and finishes once its line is gone.
            if (bEventHolds && kNotice.kind != 0)
                TakeBack(kNotice);
            else if (!RvCoomon::IsAnnounceLineShown(kNotice.line))
                kNotice.state = STATE_FINISHED;
        } else if (!bEventHolds || kNotice.kind == 0) {
            Show(kNotice);
        }
        ++it;
    }
}
