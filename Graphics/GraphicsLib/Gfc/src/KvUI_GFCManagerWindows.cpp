// The active window, modal windows and the two hide sets.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ZPosCtrl.h"

#include <vector>

// Does nothing when pkControl is already active. The new pointer is stored before either window is
// told, so a callback that asks GetActiveWindow sees the new state. No reference is taken on the
// control here. pkControl may be null or not a window at all, in which case the window steps for
// that side are skipped.
void KvUI_GFCManager::SetActiveWindow(GCtrl* pkControl, bool bPlaySound)
{
    KvUI_GFCManagerState& s = KvUI_State();
    GCtrl* pkPrevious = s.pkActiveWindow;
    if (pkPrevious == pkControl)
        return;
    s.pkActiveWindow = pkControl;
    KvUI_WindowCtrl* pkOld = KvUI_Cast<KvUI_WindowCtrl>(pkPrevious);
    KvUI_WindowCtrl* pkNew = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    if (pkOld)
        pkOld->NotifyTables(false);
    if (pkNew)
        pkNew->NotifyTables(true);
    if (bPlaySound) {
        // Going between a window and its own minimised icon is no change of attention.
        const bool bOwnIcon = (pkNew && pkPrevious && pkNew->GetMinimizedIcon() == pkPrevious) ||
                              (pkOld && pkControl && pkOld->GetMinimizedIcon() == pkControl);
        if (!bOwnIcon)
            RequestSound(1001, pkControl);
    }
    if (pkOld)
        pkOld->RefreshBackgroundColor();
    if (pkNew)
        pkNew->RefreshBackgroundColor();
    // The event carries the new window's handle and, in value 4, the old one's, with 0 for a side
    // that is no window. Going from window 12 to nothing posts 0 with 12 in value 4; a change
    // between two controls that are not windows posts nothing.
    if (pkOld || pkNew) {
        KvUI_WindowStateEvent* pkEvent =
            new KvUI_WindowStateEvent(pkNew ? pkNew->GetHandle() : 0, KvUI_WindowStateEvent::SUB_ACTIVE_CHANGED);
        pkEvent->m_aiValues[4] = pkOld ? pkOld->GetHandle() : 0;
        PostEventMessage(pkEvent, false);
    }
}

GCtrl* KvUI_GFCManager::GetActiveWindow()
{
    return KvUI_State().pkActiveWindow;
}

// Switching on blocks input to the other windows; switching off lifts the block only once the last
// modal window has gone. The set is changed first because the test for remaining modal windows
// reads it.
void KvUI_GFCManager::SetModalWindow(bool bOn, KvUI_WindowCtrl* pkWindow)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!pkWindow)
        return;
    if (bOn)
        AddModalWindow(pkWindow);
    else
        RemoveModalWindow(pkWindow);
    const bool bOthersRemain = !bOn && !s.kModalWindows.empty();
    if (!bOthersRemain)
        s.ucModalFlag = bOn ? 1 : 0;
    // The window itself gets its input back in both directions, as it may have been blocked by
    // another modal window before.
    pkWindow->SetInputEnabled(true, true, 0x00000000u);
    pkWindow->m_ucModal = bOn ? 1 : 0;
    // With windows A and B modal, ending B stops here: the flag stays 1 and the windows blocked
    // for A stay blocked.
    if (bOthersRemain)
        return;
    for (const auto& kEntry : s.kRegistry) {
        KvUI_WindowCtrl* pkOther = KvUI_Cast<KvUI_WindowCtrl>(kEntry.second);
        // While switching on, windows that are already modal are left alone, so a second modal
        // window does not block the first.
        if (!pkOther || pkOther == pkWindow || pkOther->m_ucExemptFromModal || (bOn && pkOther->m_ucModal))
            continue;
        pkOther->SetInputEnabled(!bOn, true, pkOther->m_ucDimWhenBlocked == 1 ? 0x33000000u : 0x00000000u);
        if (bOn)
            pkOther->m_ucModal = 0;
    }
}

bool KvUI_GFCManager::IsModalWindowActive()
{
    return KvUI_State().ucModalFlag != 0;
}

int KvUI_GFCManager::GetModalWindowCount()
{
    return static_cast<int>(KvUI_State().kModalWindows.size());
}

bool KvUI_GFCManager::AddModalWindow(KvUI_WindowCtrl* pkWindow)
{
    if (!pkWindow)
        return false;
    // The handle is the key, so a second add of the same window fails and takes no second
    // reference. Each entry thus owns exactly one, which RemoveModalWindow gives back.
    auto kResult = KvUI_State().kModalWindows.emplace(pkWindow->GetHandle(), pkWindow);
    if (!kResult.second)
        return false;
    pkWindow->AddRef();
    return true;
}

bool KvUI_GFCManager::RemoveModalWindow(KvUI_WindowCtrl* pkWindow)
{
    if (!pkWindow)
        return false;
    auto& kModal = KvUI_State().kModalWindows;
    auto kFound = kModal.find(pkWindow->GetHandle());
    if (kFound == kModal.end())
        return false;
    // The entry is erased before the release, so the set does not point to a window that this
    // release may destroy.
    KvUI_WindowCtrl* pkHeld = kFound->second;
    kModal.erase(kFound);
    pkHeld->Release();
    return true;
}

// ---- hide sets -----------------------------------------------------------------------------------

void KvUI_GFCManager::SetWindowsHidden(int iSet, bool bHide)
{
    KvUI_GFCManagerState& s = KvUI_State();
    s.akHideSets[iSet].ucActive = bHide ? 1 : 0;
    // Sounds are switched off while many controls change at once, and the earlier setting is put
    // back at the end, so a caller that had them off keeps them off.
    const bool bSound = s.bSoundEnabled;
    s.bSoundEnabled = false;
    if (bHide) {
        // The handles are copied first because hiding runs control code that could change the
        // registry during the loop. HideControl looks up each handle again and skips one that is
        // gone.
        std::vector<int32_t> kHandles;
        for (const auto& kEntry : s.kRegistry)
            kHandles.push_back(kEntry.first);
        for (int32_t iHandle : kHandles)
            HideControl(iSet, iHandle, false);
    } else {
        RestoreAllHidden(iSet);
    }
    s.bSoundEnabled = bSound;
}

void KvUI_GFCManager::SetAllWindowsHidden(bool bHide) { SetWindowsHidden(HIDE_SET_A, bHide); }
void KvUI_GFCManager::SetGroupWindowsHidden(bool bHide) { SetWindowsHidden(HIDE_SET_B, bHide); }
// Reports the switch set by SetWindowsHidden, not whether the set has records: hiding a single
// control through HideControl leaves it unchanged.
bool KvUI_GFCManager::IsAllWindowsHidden() { return KvUI_State().akHideSets[HIDE_SET_A].ucActive != 0; }
bool KvUI_GFCManager::IsGroupWindowsHidden() { return KvUI_State().akHideSets[HIDE_SET_B].ucActive != 0; }

// The returned record still belongs to the set and dies when the control is restored, so it must
// not be kept.
const KvUI_GFCManager::HideRecord* KvUI_GFCManager::FindHiddenRecord(int iSet, int32_t iHandle)
{
    if (iSet != HIDE_SET_A && iSet != HIDE_SET_B)
        return nullptr;
    for (const auto& pkRecord : KvUI_State().akHideSets[iSet].kRecords)
        if (pkRecord->iHandle == iHandle)
            return pkRecord.get();
    return nullptr;
}

// A true result does not prove that the control was hidden: it is also returned for controls that
// the set passes over, and these get no record. Refusing a handle already recorded matters, since
// a second pass would note the control as invisible and a later restore would leave it hidden.
bool KvUI_GFCManager::HideControl(int iSet, int32_t iHandle, bool bForce)
{
    if ((iSet != HIDE_SET_A && iSet != HIDE_SET_B) || FindHiddenRecord(iSet, iHandle))
        return false;
    GCtrl* pkControl = GetCtrl(iHandle);
    if (!pkControl || KvUI_IsKindOf<KvUI_ZPosCtrl>(pkControl))
        return false;
    auto pkRecord = std::make_unique<HideRecord>();
    pkRecord->iHandle = iHandle;
    if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl)) {
        if (KvUI_IsKindOf<KvUI_BalloonHelpCtrl>(pkWindow))
            return false;
        if (!bForce && pkWindow->IsClosed())
            return false;
        // The two sets split the windows by m_ucHideGroup: set A takes those with 0, set B the
        // others, each minus its own exemptions.
        if (iSet == HIDE_SET_A && (pkWindow->m_ucHideGroup || pkWindow->m_ucExemptFromHideA))
            return true;
        if (iSet == HIDE_SET_B && (!pkWindow->m_ucHideGroup || pkWindow->m_ucExemptFromHideB))
            return true;
        pkRecord->ucWasVisible = pkWindow->m_ucShown;
    } else {
        if (iSet == HIDE_SET_B)
            return true;
        // A window's minimised icon goes and comes with its window.
        for (const auto& kEntry : KvUI_State().kRegistry)
            if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(kEntry.second))
                if (pkWindow->GetMinimizedIcon() == pkControl)
                    return true;
        pkRecord->ucWasVisible = pkControl->IsVisible() ? 1 : 0;
    }
    SetControlVisible(pkControl, false);
    KvUI_State().akHideSets[iSet].kRecords.push_back(std::move(pkRecord));
    return true;
}

// With bShow false the record is dropped and the control left as it is. A control that no longer
// exists still counts as restored once its record is gone.
bool KvUI_GFCManager::RestoreHiddenControl(int iSet, int32_t iHandle, bool bShow)
{
    if (iSet != HIDE_SET_A && iSet != HIDE_SET_B)
        return false;
    auto& kRecords = KvUI_State().akHideSets[iSet].kRecords;
    for (auto kIt = kRecords.begin(); kIt != kRecords.end(); ++kIt) {
        if ((*kIt)->iHandle != iHandle)
            continue;
        // Read before the erase, which destroys the record and makes the iterator invalid.
        const bool bWasVisible = (*kIt)->ucWasVisible != 0;
        kRecords.erase(kIt);
        if (bShow)
            if (GCtrl* pkControl = GetCtrl(iHandle))
                SetControlVisible(pkControl, bWasVisible);
        return true;
    }
    return false;
}

void KvUI_GFCManager::RestoreAllHidden(int iSet)
{
    if (iSet != HIDE_SET_A && iSet != HIDE_SET_B)
        return;
    // The records are moved out first, so the set is already empty when showing a control runs
    // other code.
    auto kRecords = std::move(KvUI_State().akHideSets[iSet].kRecords);
    KvUI_State().akHideSets[iSet].kRecords.clear();
    for (const auto& pkRecord : kRecords)
        if (GCtrl* pkControl = GetCtrl(pkRecord->iHandle))
            SetControlVisible(pkControl, pkRecord->ucWasVisible != 0);
}

void KvUI_GFCManager::SetControlVisible(GCtrl* pkControl, bool bVisible)
{
    if (!pkControl)
        return;
    if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl))
        pkWindow->SetShown(bVisible, true);
    else
        pkControl->Show(bVisible);
}

// Finds the window by comparing icons across the registry and returns what its OnRestore reports,
// or false when no window has this icon.
bool KvUI_GFCManager::RestoreMinimizedWindow(GCtrl* pkIcon, int)
{
    if (!pkIcon)
        return false;
    for (const auto& kEntry : GetRegistry()) {
        KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(kEntry.second);
        if (pkWindow && pkWindow->GetMinimizedIcon() == pkIcon)
            return pkWindow->OnRestore(nullptr, nullptr);
    }
    return false;
}
