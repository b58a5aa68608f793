// The UI event queue and the applying of the toolkit-level event types.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <algorithm>
#include <iterator>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GTableCtrl.h>


namespace {

// The target of a control event and its payload, both of the expected classes; false when either is not.
// The control's class is the kit's class test on the client class the event type names.
template <class Control, class Payload>
bool ResolveControlEvent(KvUI_UIEvent* pkEvent, Control*& pkControl, Payload*& pkPayload)
{
    // Both casts yield null for a wrong class or a null payload, and the apply functions then
    // return false, which ProcessEventMessage turns into an error line. The payload stays owned by
    // the event.
    KvUI_ControlEvent* pkControlEvent = dynamic_cast<KvUI_ControlEvent*>(pkEvent);
    if (!pkControlEvent)
        return false;
    pkControl = KvUI_Cast<Control>(KvUI_GFCManager::GetControlByGCD(pkControlEvent->m_kGCD));
    pkPayload = dynamic_cast<Payload*>(pkControlEvent->m_pkPayload);
    return pkControl && pkPayload;
}

// Like the other apply functions, touches only the fields whose bit is set in m_uiFlags, so an
// event can change one property and leave the rest. It returns false only for a wrong target or
// payload; an event with no bits set succeeds.
bool ApplyButtonEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_ButtonCtrl* pkButton = nullptr;
    const KvUI_ButtonEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkButton, pkData))
        return false;
    const uint32_t uiFlags = pkData->m_uiFlags;
    if (uiFlags & 0x1) {
        pkButton->SetText(GString(pkData->m_kCaption.c_str()));
        // The button is resized to its caption at 7 pixels per display column plus 14 for the
        // margins, with a fixed height of 17. A caption of four columns gives a width of 42.
        pkButton->SetSize(7 * CountDisplayColumns(pkData->m_kCaption.c_str()) + 14, 17);
    }
    if (uiFlags & 0x2)
        pkButton->Mouse().SetBalloonHelp(pkData->m_kBalloonHelp.Get());
    if (uiFlags & 0x4)
        pkButton->SetCheck(pkData->m_ucCheck != 0);
    if (uiFlags & 0x8)
        pkButton->SetOption(pkData->m_ucOption);
    if (uiFlags & 0x10)
        pkButton->SetSoundOn(pkData->m_ucClickSound != 0);
    return true;
}

bool ApplyRadioEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_RadioButtonCtrl* pkRadio = nullptr;
    const KvUI_CheckEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkRadio, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1)
        pkRadio->SetCheck(pkData->m_iCheck);
    if (pkData->m_uiFlags & 0x2)
        pkRadio->Mouse().SetBalloonHelp(pkData->m_kBalloonHelp.Get());
    return true;
}

bool ApplyCheckBoxEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_CheckBoxCtrl* pkCheck = nullptr;
    const KvUI_CheckEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkCheck, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1) {
        // Only a value object of the kit's integer kind takes the state.
        if (GInt32Access* pkValue = pkCheck->GetToggleAccess()) {
            // The state is reduced to 0 or 1 and written straight into the value object, so the
            // box is invalidated by hand to show it.
            pkValue->SetValue(pkData->m_iCheck != 0 ? 1 : 0);
            pkCheck->Invalidate();
        }
    }
    if (pkData->m_uiFlags & 0x2)
        pkCheck->Mouse().SetBalloonHelp(pkData->m_kBalloonHelp.Get());
    return true;
}

bool ApplyComboEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_ComboBoxCtrl* pkCombo = nullptr;
    const KvUI_ValueEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkCombo, pkData))
        return false;
    // Compared unsigned: a negative index is past the items too.
    if ((pkData->m_uiFlags & 0x1) &&
        static_cast<uint32_t>(pkData->m_iValue) < static_cast<uint32_t>(pkCombo->GetItemCount()))
        pkCombo->SetSelection(pkData->m_iValue);
    // An index past the items leaves the selection as it was and still counts as applied, so no
    // error is logged.
    return true;
}

bool ApplySliderEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_SliderCtrl* pkSlider = nullptr;
    const KvUI_ValueEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkSlider, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1) {
        // The kit's sliders keep their value in a range access.
        if (GInt32Access* pkValue = pkSlider->GetInt32Access())
            pkValue->SetValue(pkData->m_iValue);
        else if (pkSlider->GetRangeAccess())
            pkSlider->SetValue(pkData->m_iValue);
        pkSlider->Invalidate();
    }
    return true;
}

bool ApplyScrollEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_ScrollPanelCtrl* pkPanel = nullptr;
    const KvUI_ValueEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkPanel, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1)
        if (GScrollCtrl* pkBar = pkPanel->GetVScroll())
            pkBar->SetValue(pkData->m_iValue);
    return true;
}

bool ApplyBitmapFontEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_BitmapFontCtrl* pkFont = nullptr;
    const KvUI_BitmapFontEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkFont, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1)
        pkFont->SetText(pkData->m_kText.c_str());
    if (pkData->m_uiFlags & 0x2)
        pkFont->SetColor(static_cast<uint32_t>(pkData->m_iColor));
    return true;
}

bool ApplyLabelEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_LabelCtrl* pkLabel = nullptr;
    const KvUI_LabelEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkLabel, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1)
        pkLabel->SetText(pkData->m_kText.c_str());
    if (pkData->m_uiFlags & 0x2)
        pkLabel->SetTextColor(pkData->m_uiColor);
    return true;
}

bool ApplyEditEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_EditCtrl* pkEdit = nullptr;
    const KvUI_EditEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkEdit, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1) {
        // A read-only edit takes the text too; the caret and selection stay where they were, as far as the
        // new text reaches.
        const uint32_t uiReadOnly = pkEdit->GetEditFlags() & kGEditReadOnly;
        // Lifts the read-only bit while the text is replaced. uiReadOnly holds just that bit, or 0
        // for a writable edit, so the later step restores exactly what was removed here.
        if (uiReadOnly)
            pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~uiReadOnly, pkEdit->GetEditFlags2());
        // Anchor and caret are read before the text is emptied, because afterwards the old
        // positions could no longer be asked for.
        const int32_t iAnchor = pkEdit->GetAnchor();
        const int32_t iCaret = pkEdit->GetCaret();
        // Emptying first means that an event with a null formatted text clears the edit instead of
        // keeping the old content.
        pkEdit->SetText(u"");
        if (GFormattedString* pkText = pkData->m_kText.Get())
            pkEdit->SetFormattedText(pkText);
        pkEdit->SetSelection(iAnchor, iCaret);
        if (uiReadOnly)
            pkEdit->SetEditFlags(pkEdit->GetEditFlags() | uiReadOnly, pkEdit->GetEditFlags2());
    }
    if (pkData->m_uiFlags & 0x2)
        pkEdit->Mouse().SetBalloonHelp(pkData->m_kBalloonHelp.Get());
    return true;
}

bool ApplyPointBarEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_PointBarCtrl* pkBar = nullptr;
    const KvUI_PointBarEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkBar, pkData))
        return false;
    const uint32_t uiFlags = pkData->m_uiFlags;
    // The value setters lay the texts and the colour band out again.
    if (uiFlags & 0x1)
        pkBar->SetValue(static_cast<float>(pkData->m_iValue));
    if (uiFlags & 0x2)
        pkBar->SetMaxValue(static_cast<float>(pkData->m_iMaximum));
    // The display option is the gauge's colour mode: the band by fill ratio, applied at once.
    if (uiFlags & 0x4) {
        pkBar->SetColorMode(pkData->m_iDisplayOption);
        pkBar->UpdateText();
    }
    if (uiFlags & 0x10) {
        // Comes after the colour mode, so when one event carries both, the explicit bar colour is
        // written last.
        pkBar->SetBarColor(static_cast<uint32_t>(pkData->m_iBarColor));
        pkBar->Invalidate();
    }
    if (uiFlags & 0x20)
        pkBar->SetTextVisible(pkData->m_iVisible != 0);
    if (uiFlags & 0x40)
        pkBar->SetTextColor(static_cast<uint32_t>(pkData->m_iTextColor));
    if (uiFlags & 0x80)
        pkBar->Mouse().SetBalloonHelp(pkData->m_kBalloonHelp.Get());
    return true;
}

bool ApplyImageEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_ImageCtrl* pkImage = nullptr;
    const KvUI_ImageEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkImage, pkData))
        return false;
    if (pkData->m_uiFlags & 0x1)
        pkImage->SetTexture(pkData->m_pkTexture);
    if (pkData->m_uiFlags & 0x2) {
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, pkData->m_uiColor);
        pkImage->Invalidate();
    }
    return true;
}

// Whether a drop fell on an icon of the shortcut bar. The target is looked up without a log record: a drop on
// an icon of an unregistered window is simply not on the bar.
bool IsShortcutSlotTarget(const KvUI_IconNotifyEvent& kEvent)
{
    if (kEvent.m_iTargetKind != KvUI_IconNotifyEvent::TARGET_ICON)
        return false;
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kEvent.m_kTargetGCD.m_iWindowHandle);
    const KvUI_IconCtrl* pkIcon = pkWindow ? KvUI_Cast<KvUI_IconCtrl>(pkWindow->GetControlByGCD(kEvent.m_kTargetGCD))
                                           : nullptr;
    return pkIcon && pkIcon->IsShortcutSlot();
}

bool ApplyIconEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_IconCtrl* pkIcon = nullptr;
    const KvUI_IconEventData* pkData = nullptr;
    if (!ResolveControlEvent(pkEvent, pkIcon, pkData))
        return false;
    return KvUI_GFCManager::ApplyIconEventData(pkIcon, pkData);
}

// Carries out one table operation: 1 inserts, 2 removes, 3 lays out and renumbers, and 4 brings
// the item count to m_iCount. The first refused item ends the operation with false, and the items
// handled before it stay as they are. An unknown operation does nothing and counts as success.
bool ApplyTableEvent(const KvUI_TableEvent& kEvent)
{
    KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(KvUI_GFCManager::GetControlByGCD(kEvent.m_kGCD));
    if (!pkTable)
        return false;
    const int32_t iIndex = kEvent.m_kGCD.m_iMainIndex;
    const int32_t iMode = kEvent.m_iItemMode;
    const bool bRedraw = kEvent.m_ucRefresh != 0;
    // An index of -1 is passed on unchanged for every item, while a real index advances: inserting
    // two items at 3 uses 3 and then 4.
    auto At = [&](int32_t i) { return iIndex == -1 ? -1 : iIndex + i; };
    switch (kEvent.m_iOperation) {
    case 1:
        for (int32_t i = 0; i < kEvent.m_iCount; ++i)
            if (!pkTable->InsertItem(At(i), iMode, bRedraw, false))
                return false;
        break;
    case 2:
        for (int32_t i = 0; i < kEvent.m_iCount; ++i)
            if (!pkTable->RemoveItem(At(i), iMode, bRedraw, false))
                return false;
        break;
    case 3:
        // Returns on its own because this operation renumbers whatever m_ucRefresh says, whereas
        // the shared step at the end depends on it.
        if (!pkTable->UpdateLayout())
            return false;
        pkTable->RenumberCells();
        return true;
    case 4: {
        const int32_t iNow = KvUI_GFCManager::GetTableItemCountByGCD(&kEvent.m_kGCD, iMode);
        if (iNow < 0)
            return false;
        if (iNow == kEvent.m_iCount)
            return true;
        // At most one of the two loops runs. Going from 3 items to 5 inserts for i = 3 and 4;
        // going from 7 to 5 removes for i = 5 and 6.
        for (int32_t i = iNow; i < kEvent.m_iCount; ++i)
            if (!pkTable->InsertItem(-1, iMode, bRedraw, false))
                return false;
        for (int32_t i = kEvent.m_iCount; i < iNow; ++i)
            if (!pkTable->RemoveItem(-1, iMode, bRedraw, false))
                return false;
        break;
    }
    default: return true;
    }
    if (bRedraw)
        pkTable->RenumberCells();
    return true;
}

bool ApplyTableSettings(KvUI_UIEvent* pkEvent)
{
    KvUI_ControlEvent* pkControlEvent = static_cast<KvUI_ControlEvent*>(pkEvent);
    KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(KvUI_GFCManager::GetControlByGCD(pkControlEvent->m_kGCD));
    KvUI_TableSettingsEventData* pkData = dynamic_cast<KvUI_TableSettingsEventData*>(pkControlEvent->m_pkPayload);
    if (!pkTable || !pkData)
        return false;
    // A -1 here means none to the table, not the last row or column.
    const uint32_t uiFlags = pkData->m_uiFlags;
    if (uiFlags & 0x1) {
        // SelectCell is given -1 for the axis a call is not about, so a request for no row has to
        // be turned into -2 to be told apart from it. The change is written into the payload, and
        // applying the same event again is harmless because -2 is left alone.
        if (pkData->m_iRow == -1)
            pkData->m_iRow = -2;
        pkTable->SelectCell(pkData->m_iRow, -1);
    }
    if (uiFlags & 0x2) {
        if (pkData->m_iColumn == -1)
            pkData->m_iColumn = -2;
        pkTable->SelectCell(-1, pkData->m_iColumn);
    }
    if (uiFlags & 0x4) {
        // The column alone decides here: if it is -1, the row is overridden too, so row 4 with
        // column -1 becomes -2 and -2.
        if (pkData->m_iSecondColumn == -1) {
            pkData->m_iSecondColumn = -2;
            pkData->m_iSecondRow = -2;
        }
        pkTable->SelectCell(pkData->m_iSecondRow, pkData->m_iSecondColumn);
    }
    if (uiFlags & 0x10)
        pkTable->SetMarkedRow(pkData->m_iMarkedRow);
    if (uiFlags & 0x20)
        pkTable->SetMarkedColumn(pkData->m_iMarkedColumn);
    if (uiFlags & 0x100)
        pkTable->m_ucSoundOn = pkData->m_ucSoundOn;
    // Two settings of the kit's table the client table stands on.
    if (uiFlags & 0x200) {
        pkTable->SetSetting(13, pkData->m_iValue);
        pkTable->SetSetting(6, pkData->m_iValue);
    }
    // 0x30 joins the two marking bits 0x10 and 0x20, so one repaint covers a marked row and a
    // marked column.
    if (uiFlags & 0x30)
        pkTable->Invalidate();
    return true;
}

} // namespace

// Takes ownership of the event in both modes. An immediate event is applied and deleted before the
// call returns, so the caller must not use the pointer afterwards, and the result is that of
// applying it. A deferred event stays in the queue until ClearEventQueue, and true only means that
// it was queued.
bool KvUI_GFCManager::PostEventMessage(KvUI_UIEvent* pkEvent, bool bImmediate)
{
    if (!pkEvent)
        return false;
    if (bImmediate) {
        const bool bResult = ProcessEventMessage(pkEvent, true);
        delete pkEvent;
        return bResult;
    }
    KvUI_GFCManagerState& s = KvUI_State();
    // The key is the current size, giving 0, 1, 2 and so on. This stays unique and in posting
    // order because events are never taken out singly: ClearEventQueue empties the whole map.
    s.kQueue[static_cast<int32_t>(s.kQueue.size())] = pkEvent;
    return true;
}

// Dispatches an event by m_iType to the function that applies it, and logs an error line when that
// fails. The event is not deleted here; that is left to PostEventMessage or ClearEventQueue.
bool KvUI_GFCManager::ProcessEventMessage(KvUI_UIEvent* pkEvent, bool bUseHook)
{
    if (!pkEvent)
        return false;
    KvUI_GFCManagerState& s = KvUI_State();
    // An installed hook replaces the built-in handling completely, and its result is returned as
    // it is. With bUseHook false the hook is passed over, so a hook can hand an event back here
    // without being called again.
    if (bUseHook && s.pfnEventHook)
        return s.pfnEventHook(pkEvent);

    bool (*pfnApply)(KvUI_UIEvent*) = nullptr;
    switch (pkEvent->m_iType) {
    // An event of a kind is applied only when it is of that kind's class: a notification of another class that
    // shares the kind number is dropped with the error line (kind 3 notifications pass untouched).
    case 1: {
        KvUI_TableEvent* pkTableEvent = dynamic_cast<KvUI_TableEvent*>(pkEvent);
        const bool bApplied = pkTableEvent && ApplyTableEvent(*pkTableEvent);
        if (!bApplied)
            KVUI_ERROR("ProcessEventMessage error");
        return bApplied;
    }
    case 3: {
        KvUI_IconNotifyEvent* pkNotice = dynamic_cast<KvUI_IconNotifyEvent*>(pkEvent);
        return !pkNotice || ApplyIconNotification(*pkNotice);
    }
    case 16: {
        KvUI_ControlEvent* pkControlEvent = dynamic_cast<KvUI_ControlEvent*>(pkEvent);
        if (!pkControlEvent) {
            KVUI_ERROR("ProcessEventMessage error");
            return false;
        }
        // These settings apply to a control of any class, so the target is looked up without the
        // class test that ResolveControlEvent makes.
        GCtrl* pkControl = GetControlByGCD(pkControlEvent->m_kGCD);
        const KvUI_ControlEventData* pkData = dynamic_cast<const KvUI_ControlEventData*>(pkControlEvent->m_pkPayload);
        if (!pkControl || !pkData) {
            KVUI_ERROR("ProcessEventMessage error");
            return false;
        }
        ApplyControlEvent(pkControl, *pkData);
        return true;
    }
    case 2: pfnApply = &ApplyIconEvent; break;
    case 5: pfnApply = &ApplyButtonEvent; break;
    case 7: pfnApply = &ApplyRadioEvent; break;
    case 8: pfnApply = &ApplyCheckBoxEvent; break;
    case 9: pfnApply = &ApplyComboEvent; break;
    case 11: pfnApply = &ApplySliderEvent; break;
    case 13: pfnApply = &ApplyBitmapFontEvent; break;
    case 14: pfnApply = &ApplyLabelEvent; break;
    case 15: pfnApply = &ApplyEditEvent; break;
    case 17: pfnApply = &ApplyPointBarEvent; break;
    case 18: pfnApply = &ApplyImageEvent; break;
    case 20: pfnApply = &ApplyTableSettings; break;
    case 21: pfnApply = &ApplyScrollEvent; break;
    // Types without a handler count as processed and leave no error line.
    default: return true;
    }
    if (!pfnApply(pkEvent)) {
        KVUI_ERROR("ProcessEventMessage error");
        return false;
    }
    return true;
}

bool KvUI_GFCManager::ApplyIconEventData(KvUI_IconCtrl* pkIcon, const KvUI_IconEventData* pkData)
{
    if (!pkIcon || !pkData)
        return false;
    // The icon applies the fields flag by flag and ends a pending drag, whose image leaves the bridge.
    pkIcon->ApplyIconEventData(*pkData);
    return true;
}

// Applies the settings shared by all controls, each only when its flag is set. Focus is handled
// before the raise to the front.
void KvUI_GFCManager::ApplyControlEvent(GCtrl* pkControl, const KvUI_ControlEventData& kData)
{
    if (kData.m_uiFlags & KvUI_ControlEventData::FLAG_VISIBLE)
        pkControl->Show(kData.m_ucVisible != 0);
    if (kData.m_uiFlags & KvUI_ControlEventData::FLAG_ENABLED) {
        const uint32_t uiWord = pkControl->GetFlagWord1();
        // Bit 0x2 means disabled, so enabling clears it: a word of 0x6 becomes 0x4 when enabled
        // and stays 0x6 when disabled.
        pkControl->SetCtrlFlags(kData.m_ucEnabled ? (uiWord & ~0x2u) : (uiWord | 0x2u), pkControl->GetFlagWord2());
    }
    if (kData.m_uiFlags & KvUI_ControlEventData::FLAG_FLAG4) {
        // The word is read again here so that a change just made to the enabled bit is kept.
        // Unlike that bit, 0x4 is set for a true value.
        const uint32_t uiWord = pkControl->GetFlagWord1();
        pkControl->SetCtrlFlags(kData.m_ucFlag4 ? (uiWord | 0x4u) : (uiWord & ~0x4u), pkControl->GetFlagWord2());
    }
    if (kData.m_uiFlags & KvUI_ControlEventData::FLAG_FOCUS)
        pkControl->SetFocus(0);
    if (kData.m_uiFlags & KvUI_ControlEventData::FLAG_FRONT) {
        GCtrl* pkTarget = pkControl;
        // Only windows are raised, so for any other control its owner window is used instead. A
        // control with no owner window is left where it is.
        if (!KvUI_IsKindOf<KvUI_WindowCtrl>(pkControl))
            pkTarget = GetOwnerWindow(pkControl);
        if (pkTarget) {
            WindowRestoreOption kOption(kData.m_iLayer, 1);
            BringToFront(pkTarget, &kOption);
        }
    }
}

// Carries out the window's own reactions to icon notices: the caption buttons and the moving of a
// minimised icon. It returns true even when the window no longer exists, so an outdated notice is
// not logged as an error.
bool KvUI_GFCManager::ApplyIconNotification(const KvUI_IconNotifyEvent& kEvent)
{
    KvUI_WindowCtrl* pkWindow = GetWindowCtrl(kEvent.m_kGCD.m_iWindowHandle);
    if (!pkWindow)
        return true;
    if (kEvent.m_iButton == 0 && kEvent.m_iAction == KvUI_IconNotifyEvent::ACTION_CLICK &&
        kEvent.m_kGCD.m_iKind == GCD::KIND_WINDOW_PART) {
        switch (kEvent.m_kGCD.m_iSubId) {
        case GCD::SUB_MINIMIZE: pkWindow->Minimize(nullptr); break;
        case GCD::SUB_MAXIMIZE:
            // The maximise button works as a toggle, restoring a window that is already maximised.
            if (pkWindow->IsMaximized())
                pkWindow->OnRestore(nullptr, nullptr);
            else
                pkWindow->Maximize(nullptr);
            break;
        case GCD::SUB_CLOSE: pkWindow->Close(nullptr); break;
        default: break;
        }
    }
    // Dropping a minimised icon moves it, unless it fell on a slot of the shortcut bar.
    if (kEvent.m_iAction == KvUI_IconNotifyEvent::ACTION_DROPPED && kEvent.m_kGCD.m_iKind == GCD::KIND_MINIMIZED_ICON &&
        !IsShortcutSlotTarget(kEvent)) {
        if (GCtrl* pkIcon = pkWindow->GetMinimizedIcon())
            pkIcon->SetPlacement(0x6, kEvent.m_iMouseX - kEvent.m_iDragOffsetX, kEvent.m_iMouseY - kEvent.m_iDragOffsetY,
                                 0, 0);
    }
    return true;
}

// Runs the whole queue from its first event, including those an earlier pass has applied. Events
// remain queued afterwards; only ClearEventQueue deletes them.
bool KvUI_GFCManager::ProcessAllEvents()
{
    KvUI_GFCManagerState& s = KvUI_State();
    bool bAll = true;
    // Events posted while applying join the end of the queue and run in this pass.
    for (auto kIt = s.kQueue.begin(); kIt != s.kQueue.end(); ++kIt)
        bAll = ProcessEventMessage(kIt->second, true) && bAll;
    // Taken after the loop so that it also counts events posted during the pass.
    // ProcessUnappliedEvents starts from this number.
    s.stApplied = s.kQueue.size();
    return bAll;
}

// Applies just the events posted since the last pass. With five events queued and stApplied at 3,
// it runs the ones with keys 3 and 4.
bool KvUI_GFCManager::ProcessUnappliedEvents()
{
    KvUI_GFCManagerState& s = KvUI_State();
    bool bAll = true;
    auto kIt = s.kQueue.begin();
    // The minimum keeps the advance inside the map, since moving past the end would be undefined
    // behaviour.
    std::advance(kIt, static_cast<std::ptrdiff_t>(std::min(s.stApplied, s.kQueue.size())));
    for (; kIt != s.kQueue.end(); ++kIt)
        bAll = ProcessEventMessage(kIt->second, true) && bAll;
    s.stApplied = s.kQueue.size();
    return bAll;
}

// Ends the life of every queued event, so pointers obtained from PostCtrlEventByGCD,
// FindQueuedEvent or GetEventQueue must not be used after it.
void KvUI_GFCManager::ClearEventQueue()
{
    KvUI_GFCManagerState& s = KvUI_State();
    std::map<int32_t, KvUI_UIEvent*> kEvents;
    // The queue is emptied by the swap before any event is deleted, so code run by a destructor
    // already finds an empty queue. Resetting stApplied matters because new events are numbered
    // from 0 again.
    kEvents.swap(s.kQueue);
    s.stApplied = 0;
    for (auto& kEntry : kEvents)
        delete kEntry.second;
}

// Returns the first event of the type in posting order, whether or not it has been applied, and
// the queue keeps ownership. iStartKey is inclusive and values below 1 search from the beginning,
// so after a hit at key 0 the search goes on with 1. Without a match the result is null and *piKey
// is left untouched.
KvUI_UIEvent* KvUI_GFCManager::FindQueuedEvent(int32_t iType, int32_t iStartKey, int32_t* piKey)
{
    for (const auto& kEntry : KvUI_State().kQueue) {
        if (iStartKey >= 1 && kEntry.first < iStartKey)
            continue;
        if (kEntry.second->m_iType == iType) {
            if (piKey)
                *piKey = kEntry.first;
            return kEntry.second;
        }
    }
    return nullptr;
}

// Gives the live map, not a copy, so later posts and ClearEventQueue show through the reference.
const std::map<int32_t, KvUI_UIEvent*>& KvUI_GFCManager::GetEventQueue()
{
    return KvUI_State().kQueue;
}

// There is a single hook slot, so a new hook replaces the previous one and null brings back the
// built-in handling. A caller that wants to chain or restore the old hook has to fetch it with
// GetEventHook first.
void KvUI_GFCManager::SetEventHook(EventHook pfnHook)
{
    KvUI_State().pfnEventHook = pfnHook;
}

KvUI_GFCManager::EventHook KvUI_GFCManager::GetEventHook()
{
    return KvUI_State().pfnEventHook;
}
