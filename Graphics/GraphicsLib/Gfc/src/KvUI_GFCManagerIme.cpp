// The input method on the kit's main window.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"

namespace {
// Shared by SwitchIME, SetIMEDetached and the open-status notification, so each of these changes
// is announced by the same kind of event.
void QueueImeEvent()
{
    KvUI_GFCManager::PostEventMessage(new KvUI_UIEvent(24), false);
}
} // namespace

bool KvUI_GFCManager::GetIMEOpenStatus()
{
    HWND hWindow = GetMainWindowHandle();
    HIMC hContext = ImmGetContext(hWindow);
    const bool bOpen = ImmGetOpenStatus(hContext) != FALSE;
    // Each context from ImmGetContext has to be given back with the same window handle.
    if (!ImmReleaseContext(hWindow, hContext))
        KVUI_ERROR("GetIMEOpenStatus Error!");
    return bOpen;
}

bool KvUI_GFCManager::SwitchIME()
{
    HWND hWindow = GetMainWindowHandle();
    HIMC hContext = ImmGetContext(hWindow);
    // Holds the new status, the opposite of the present one. It is returned even if setting it
    // failed, which shows only in the error log.
    const bool bOpen = ImmGetOpenStatus(hContext) == FALSE;
    const bool bSet = ImmSetOpenStatus(hContext, bOpen ? TRUE : FALSE) != FALSE;
    const bool bReleased = ImmReleaseContext(hWindow, hContext) != FALSE;
    if (!bSet || !bReleased)
        KVUI_ERROR("SwitchIME Error!");
    QueueImeEvent();
    return bOpen;
}

void KvUI_GFCManager::SetIMEDetached(bool bDetach)
{
    KvUI_GFCManagerState& s = KvUI_State();
    HWND hWindow = GetMainWindowHandle();
    if (bDetach) {
        HIMC hPrevious = ImmAssociateContext(hWindow, nullptr);
        // A second detach finds no context and gets null; without this test it would overwrite the
        // saved one and the input method could not be restored.
        if (hPrevious)
            s.hSavedContext = hPrevious;
    } else if (s.hSavedContext) {
        ImmAssociateContext(hWindow, s.hSavedContext);
        // Emptied so that a repeated attach changes nothing, though the event is still posted.
        s.hSavedContext = nullptr;
    }
    QueueImeEvent();
}

bool KvUI_GFCManager::OnImeWindowMessage(UINT uiMessage, WPARAM wParam)
{
    KvUI_GFCManagerState& s = KvUI_State();
    switch (uiMessage) {
    case WM_IME_STARTCOMPOSITION: s.ucComposing = 1; return true;
    case WM_IME_ENDCOMPOSITION: s.ucComposing = 0; return true;
    case WM_IME_NOTIFY:
        if (wParam == IMN_CLOSECANDIDATE)
            s.ucCandidateOpen = 0;
        else if (wParam == IMN_OPENCANDIDATE)
            s.ucCandidateOpen = 1;
        else if (wParam == IMN_SETOPENSTATUS)
            QueueImeEvent();
        // The flags above are updated before this, so IsIMECandidateOpen stays right even when the
        // candidate window is not allowed. False is returned only for the three candidate
        // notifications, and only in that case.
        if (s.ucCandidateWindowAllowed)
            return true;
        return !(wParam == IMN_CHANGECANDIDATE || wParam == IMN_CLOSECANDIDATE || wParam == IMN_OPENCANDIDATE);
    default: return true;
    }
}

bool KvUI_GFCManager::IsIMECandidateOpen() { return KvUI_State().ucCandidateOpen != 0; }
bool KvUI_GFCManager::IsIMEComposing() { return KvUI_State().ucComposing != 0; }
void KvUI_GFCManager::SetIMECandidateWindowAllowed(bool bAllowed) { KvUI_State().ucCandidateWindowAllowed = bAllowed ? 1 : 0; }
