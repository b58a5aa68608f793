/*
 * Shows a confirmation dialog and sees that the requester hears back under its reply code.
 * Construction copies the request, then finds or creates the window and fills it; the next Update
 * opens it over the owner window. RecvMsg records an icon choice and passes a pressed answer on to
 * Answer, while Update refuses by itself once the player cannot act. Two flags tie this together:
 * awaitingAnswer stops further input from counting, and answered tells the destructor whether it
 * still has to post the refusal.
 */
#include "client/tasks/RvInterfaceYesNoTask.h"

#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvUnitData.h"

[[maybe_unused]] static const bool g_bYesNoTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceYesNoTask::TYPE_ID, "RvInterfaceYesNoTask", &RvInterfaceYesNoTask::Create);

namespace {

bool CannotAct(const RvUnitStatus* pkStatus)
{
    // A null status counts as able to act, so a missing partner block never causes a refusal.
    return pkStatus && pkStatus->m_state == RvInterfaceYesNoTask::STATE_CANNOT_ACT;
}

} // namespace

RvInterfaceYesNoTask::RvInterfaceYesNoTask(int32_t iFlags, int32_t iReplyCode, const char* pcText1,
                                           uint16_t usHighlight1Start, uint16_t usHighlight1Length, const char* pcText2,
                                           uint16_t usHighlight2Start, uint16_t usHighlight2Length, uint16_t usIcon1,
                                           int32_t iIconNumber, uint16_t usIcon2, uint16_t usIcon3, uint16_t usIcon4,
                                           int32_t iOwnerWindow, int32_t iPassValue1, int32_t iPassValue2)
{
    SetTypeId(TYPE_ID);
    Utf8ToWide(messageText, pcText1);
    createRecord.highlight1Start = usHighlight1Start;
    createRecord.highlight1Length = usHighlight1Length;
    createRecord.highlight2Start = usHighlight2Start;
    createRecord.highlight2Length = usHighlight2Length;
    if (pcText2)
        Utf8ToWide(createRecord.secondText, pcText2);
    createRecord.flags = iFlags | FLAG_ADDED;
    replyCode = iReplyCode;
    iconIds[0] = usIcon1;
    iconIds[1] = usIcon2;
    iconIds[2] = usIcon3;
    iconIds[3] = usIcon4;
    iconNumber = iIconNumber;
    ownerWindow = iOwnerWindow;
    passValue1 = iPassValue1;
    passValue2 = iPassValue2;
    selection = -1;
    awaitingAnswer = true;
    // Counts the ids that are not 0, wherever they stand, while FillWindow shows the first
    // iconCount entries. Ids therefore have to be packed from the front: 5, 7, 0, 0 gives two rows
    // with 5 and 7, but 5, 0, 7, 0 would give rows 5 and 0.
    for (uint16_t usId : iconIds)
        if (usId != 0)
            ++iconCount;
    OpenDialogWindow();
    answered = false;
}

// Unpacks the request for the main constructor. Its 64-bit id carries both pass-through values,
// the low half as the first and the high half as the second: 0x0000000200000001 gives 1 and 2.
// Answer hands them back unchanged.
RvInterfaceYesNoTask::RvInterfaceYesNoTask(const RvDialogRequestMessage& kRequest)
    : RvInterfaceYesNoTask(kRequest.GetFirstValue(), kRequest.GetSecondValue(), kRequest.GetText(0), kRequest.GetA(0),
                           kRequest.GetB(0), kRequest.GetText(1), kRequest.GetA(1), kRequest.GetB(1),
                           static_cast<uint16_t>(kRequest.GetNumber(0)), kRequest.GetParam2(),
                           static_cast<uint16_t>(kRequest.GetNumber(1)), static_cast<uint16_t>(kRequest.GetNumber(2)),
                           static_cast<uint16_t>(kRequest.GetNumber(3)),
                           static_cast<int32_t>(kRequest.GetObjectValue()),
                           static_cast<int32_t>(static_cast<uint64_t>(kRequest.GetId()) & 0xFFFFFFFFu),
                           static_cast<int32_t>(static_cast<uint64_t>(kRequest.GetId()) >> 32))
{
}

// However the task ends, a requester that has had no reply gets the refusal here. This applies to
// NEVER_REFUSED_REPLY as well, which is exempt only from the check in Update.
RvInterfaceYesNoTask::~RvInterfaceYesNoTask()
{
    CloseWindowOf(RvUI_InterfaceManager::GetWindow(WINDOW_ID));
    if (!answered)
        Refuse();
}

RvTask* RvInterfaceYesNoTask::Create(const RvTaskMessage* pkRequest)
{
    const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest);
    return pkDialog ? new RvInterfaceYesNoTask(*pkDialog) : nullptr;
}

void RvInterfaceYesNoTask::OpenDialogWindow()
{
    dialogWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    // A window already in state 1 is neither refilled nor reopened. One that exists in another
    // state is reused, so FillWindow has to cope with rows left from an earlier dialog.
    if (dialogWindow && WindowState(dialogWindow) == 1)
        return;
    if (!dialogWindow)
        dialogWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, &createRecord, nullptr, true);
    if (!KvUI_GFCManager::GetCtrl(dialogWindow))
        return;
    FillWindow();
    restorePending = true;
}

void RvInterfaceYesNoTask::FillWindow()
{
    // The lengths are stored unsigned but passed on as signed 16-bit values, so 0xFFFF arrives as
    // -1.
    SetDialogFormattedText(dialogWindow, 0, messageText, createRecord.highlight1Start,
                           static_cast<int16_t>(createRecord.highlight1Length));
    SetDialogFormattedText(dialogWindow, 1, createRecord.secondText, createRecord.highlight2Start,
                           static_cast<int16_t>(createRecord.highlight2Length));
    const uint32_t uiKind = createRecord.flags & RvUI_Window_YesNo::LAYOUT_KIND_MASK;
    // In this layout tables 0 and 1 show one icon each, so both are brought to exactly one row: an
    // empty table gains a row, and one with three rows loses two.
    if (uiKind == RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE) {
        for (int32_t i = 0; i < 2; ++i) {
            const GCD kGCD(dialogWindow, 4, i, 0);
            const int32_t iCount = KvUI_GFCManager::GetTableItemCountByGCD(&kGCD, 0);
            if (iCount <= 0)
                AddIconRows(i, 1);
            else if (iCount > 1)
                RemoveIconRows(dialogWindow, i, iCount - 1);
            SetDialogCellIcon(dialogWindow, i, 0, iconIds[i], iconNumber);
        }
    } else if (uiKind != RvUI_Window_YesNo::LAYOUT_MESSAGE_SHORTCUT) {
        // The remaining layouts list all icons in table 0, one row each, and empty table 1 of any
        // rows it still holds. The shortcut layout is left out of both branches, so its icon
        // tables are not touched here.
        ResizeIconTable(dialogWindow, 0, iconCount);
        const GCD kSecond(dialogWindow, 4, 1, 0);
        const int32_t iSecondCount = KvUI_GFCManager::GetTableItemCountByGCD(&kSecond, 0);
        if (iSecondCount > 0)
            RemoveIconRows(dialogWindow, 1, iSecondCount);
        for (int32_t i = 0; i < iconCount; ++i)
            SetDialogCellIcon(dialogWindow, 0, i, iconIds[i], iconNumber);
    }
}

bool RvInterfaceYesNoTask::Update()
{
    if (replyCode != NEVER_REFUSED_REPLY && awaitingAnswer) {
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        const RvPlayerInfo* pkInfo =
            pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
        const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
        // Without the player's own status nothing is refused, not even on the partner's account.
        // The partner's state matters only for PARTNER_REPLY.
        if (pkStatus &&
            (CannotAct(pkStatus) || (replyCode == PARTNER_REPLY && CannotAct(pkInfo->GetPartnerStatusBlock())))) {
            Refuse();
            // Both flags are needed: answered keeps the destructor from refusing a second time,
            // and clearing awaitingAnswer keeps the next Update from repeating the refusal and
            // makes later presses count for nothing.
            answered = true;
            awaitingAnswer = false;
        }
    }
    if (restorePending) {
        restorePending = false;
        // Opening passes just the flags word, which is also the first field of the record used at
        // creation, so the window can read either one the same way.
        int32_t iFlags = createRecord.flags;
        WindowRestoreParam kParam;
        kParam.m_iOwnerHandle = ownerWindow;
        RvUI_InterfaceManager::OpenWindow(WINDOW_ID, &iFlags, &kParam, true);
    }
    return true;
}

bool RvInterfaceYesNoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || !awaitingAnswer)
        return true;
    if (pkMessage->GetCode() == ANSWER) {
        if (pkMessage->GetParam2() == ANSWER_EVENT_CODE && pkMessage->GetParam1() >= 0)
            Answer(pkMessage->GetParam1());
    } else if (pkMessage->GetCode() == ICON_CHOICE && pkMessage->GetParam2() == 1) {
        // Only the low byte is kept, as a signed value: 2 selects icon 2, while 255 becomes -1,
        // which means no selection.
        selection = static_cast<int8_t>(pkMessage->GetParam1() & 0xFF);
    }
    return true;
}

// Posts the full reply and then ends the task. In the shortcut layout with nothing selected, no
// reply is posted and answered stays false, whichever button was pressed, so the refusal comes
// from the destructor.
void RvInterfaceYesNoTask::Answer(int32_t iAnswer)
{
    // The shortcut layout asks for an icon: confirming without one refuses.
    if ((createRecord.flags & RvUI_Window_YesNo::LAYOUT_KIND_MASK) != RvUI_Window_YesNo::LAYOUT_MESSAGE_SHORTCUT ||
        selection >= 0) {
        PostToAll(
            new RvDialogAnswerMessage(static_cast<uint32_t>(replyCode), iAnswer, selection, passValue1, passValue2));
        answered = true;
        awaitingAnswer = false;
    }
    EndSelf();
}

// Uses the same reply code as a real answer but a plain message, so the requester gets answer 1
// without a selected icon or its two values.
void RvInterfaceYesNoTask::Refuse()
{
    PostToAll(new RvTaskMessage(static_cast<uint32_t>(replyCode), 1, 0));
}
