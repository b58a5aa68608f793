/*
 * Builds the events that fill dialog windows and posts them through KvUI_GFCManager. Each control
 * is addressed by a GCD made of the window handle, the control kind and its numbers; icons and
 * texts travel as payloads of control events, while table rows are changed by table events. The
 * free functions keep no state and need only the handle of a window that already exists. The class
 * methods pass a dialog's answer and its end request on to other tasks.
 */
#include "client/tasks/RvInterfaceDialogTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdio>

namespace {
constexpr uint32_t END_PROCESS = RV_TMES_END_PROCESS;
// These kinds are the second field of a GCD and decide what the numbers after it mean: a cell is
// given by table number and row, a window's own icon by 0 and its icon number.
constexpr int32_t KIND_ICON = 3;
constexpr int32_t KIND_TABLE = 4;
constexpr int32_t KIND_CELL = 5;
constexpr int32_t KIND_FORMATTED_TEXT = 11;
// The event code must fit the payload: 2 goes with KvUI_IconEventData, 15 with KvUI_EditEventData.
constexpr int32_t ICON_EVENT = 2;
constexpr int32_t TEXT_EVENT = 15;

void FillIconPayload(KvUI_IconEventData& kData, int32_t iImageId, int32_t iNumber, bool bCellForm, bool bClickable)
{
    kData.SetDragEnable(0);
    kData.SetClickEnable(bCellForm ? 0 : (bClickable ? 1 : 0));
    kData.SetSelectGroupFlag(bCellForm ? 0 : (bClickable ? 1 : 0));
    // A cell's selected state is left unwritten, while a window icon is selected exactly when it
    // is clickable.
    if (!bCellForm)
        kData.SetSelected(bClickable ? 1 : 0);
    kData.SetNumber(iNumber);
    KvUI_IconLayerSet kLayers;
    // Image id 0 means an empty slot, drawn as a plain colour on layer 0. An id whose image cannot
    // be found still gets its look, only without a picture on layer 1.
    GBitmap* pkImage = iImageId != 0 ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    if (iImageId != 0) {
        if (bCellForm)
            SetPlainLook(kLayers, true);
        else
            SetDefaultLook(kLayers, true);
        if (pkImage)
            kLayers.SetLayerImage(1, pkImage);
    } else {
        kLayers.Reset();
        kLayers.SetLayerColor(0, RvInterfaceDialogTask::EMPTY_SLOT_COLOR);
    }
    kData.SetLayerSet(kLayers);
    // The reference obtained from the palette is given back only after the layers have been handed
    // to the payload.
    if (pkImage)
        pkImage->Release();
}

// The fill events are applied at once: the window exists when a dialog fills it, and a queued event posted by
// a task that runs before the interface-event task in a tick is cleared from the queue with the others.
void PostIconEvent(const GCD& kGCD, int32_t iImageId, int32_t iNumber, bool bCellForm, bool bClickable)
{
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    FillIconPayload(*pkData, iImageId, iNumber, bCellForm, bClickable);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(ICON_EVENT, kGCD, pkData), true);
}

} // namespace

// Takes over the message: it is posted or, with no manager at all, deleted, so the caller must not
// touch it afterwards.
void RvInterfaceDialogTask::PostToAll(RvTaskMessage* pkMessage) const
{
    if (!pkMessage)
        return;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

void RvInterfaceDialogTask::EndSelf() const
{
    PostToTaskType(new RvTaskMessage(END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

int32_t RvInterfaceDialogTask::WindowState(int32_t iHandle)
{
    KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
    return pkWindow ? pkWindow->GetState() : 0;
}

void RvInterfaceDialogTask::CloseWindowOf(int32_t iHandle)
{
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->Close(nullptr);
}

bool RvInterfaceDialogTask::AddIconRows(int32_t iTableNumber, int32_t iCount)
{
    // Action 1 inserts rows; action 2, used for removal below, takes them out.
    return KvUI_GFCManager::PostTableEvent(GCD(dialogWindow, KIND_TABLE, iTableNumber, 0), 1, 0, iCount, 1);
}

bool RemoveIconRows(int32_t iWindowHandle, int32_t iTableNumber, int32_t iCount)
{
    return KvUI_GFCManager::PostTableEvent(GCD(iWindowHandle, KIND_TABLE, iTableNumber, 0), 2, 0, iCount, 1);
}

// The result is the count before the change: with 3 rows and a wanted count of 5, two are inserted
// and 3 is returned. A negative count is passed back and nothing is posted.
int32_t ResizeIconTable(int32_t iWindowHandle, int32_t iTableNumber, int32_t iCount)
{
    const GCD kGCD(iWindowHandle, KIND_TABLE, iTableNumber, 0);
    const int32_t iNow = KvUI_GFCManager::GetTableItemCountByGCD(&kGCD, 0);
    if (iNow < 0)
        return iNow;
    if (iNow < iCount)
        KvUI_GFCManager::PostTableEvent(kGCD, 1, 0, iCount - iNow, 1);
    else if (iNow > iCount)
        KvUI_GFCManager::PostTableEvent(kGCD, 2, 0, iNow - iCount, 1);
    return iNow;
}

bool OpenWindowOverOwner(int32_t iWindowHandle, int32_t iOwnerHandle)
{
    KvUI_WindowCtrl* pkWindow = iWindowHandle ? KvUI_GFCManager::GetWindowCtrl(iWindowHandle) : nullptr;
    if (!pkWindow)
        return false;
    WindowRestoreParam kParam;
    kParam.m_iOwnerHandle = iOwnerHandle;
    pkWindow->OnRestore(nullptr, &kParam);
    return true;
}

GFormattedString* CreateDialogText(const char16_t* pcText, uint16_t usHighlightStart, int16_t sHighlightLength)
{
    GFormattedString* pkText = pcText ? CreateGTMLText(pcText) : nullptr;
    // The end index is that of the last coloured character, so start 4 and length 3 colour 4 to 6.
    // A length of 0 or less must skip this, as the end would fall before the start.
    if (pkText && sHighlightLength > 0)
        pkText->SetTextColor(usHighlightStart, usHighlightStart + sHighlightLength - 1,
                             RvInterfaceDialogTask::HIGHLIGHT_COLOR);
    return pkText;
}

void SetDialogFormattedText(int32_t iWindowHandle, int32_t iTextNumber, const char16_t* pcText,
                            uint16_t usHighlightStart, int16_t sHighlightLength)
{
    GFormattedString* pkText = CreateDialogText(pcText, usHighlightStart, sHighlightLength);
    // Leaving before the payload is made means that a null text keeps whatever the control showed.
    if (!pkText)
        return;
    KvUI_EditEventData* pkData = new KvUI_EditEventData();
    pkData->SetText(pkText);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(TEXT_EVENT, GCD(iWindowHandle, KIND_FORMATTED_TEXT, iTextNumber), pkData), true);
    // Drops the reference CreateDialogText handed over, after the event has been posted.
    pkText->Release();
}

void SetDialogCellIcon(int32_t iWindowHandle, int32_t iTableNumber, int32_t iRow, int32_t iImageId, int32_t iNumber)
{
    if (iRow < 0)
        return;
    PostIconEvent(GCD(iWindowHandle, KIND_CELL, iTableNumber, iRow), iImageId, iNumber, true, false);
}

void SetDialogIcon(int32_t iWindowHandle, int32_t iIconNumber, int32_t iImageId, int32_t iNumber, bool bClickable)
{
    // Takes the window icon form, so bClickable sets click, select group and selection together.
    PostIconEvent(GCD(iWindowHandle, KIND_ICON, 0, iIconNumber), iImageId, iNumber, false, bClickable);
}

void SetCalculatorNumberText(int32_t iWindowHandle, int32_t iValue)
{
    char16_t acText[16] = {};
    // The buffer starts zeroed, so 0 and below give an empty text that clears the field. Digits
    // have the same codes in UTF-16, so 250 is copied unit by unit; stopping at 15 keeps the
    // terminator.
    if (iValue > 0) {
        char acNumber[16];
        const int iLength = snprintf(acNumber, sizeof(acNumber), "%d", iValue);
        for (int i = 0; i < iLength && i < 15; ++i)
            acText[i] = static_cast<char16_t>(acNumber[i]);
    }
    GFormattedString* pkText = GFormattedString::Create(acText);
    KvUI_EditEventData* pkData = new KvUI_EditEventData();
    if (pkText)
        pkData->SetText(pkText);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(TEXT_EVENT, GCD(iWindowHandle, KIND_FORMATTED_TEXT, 1), pkData), true);
    if (pkText)
        pkText->Release();
}
