/*
 * Looks at input before the controls do and adds the client's own rules. OnPreInput passes digits
 * to the number pad windows, moves typing to the chat edit, gives windows their own mouse messages
 * and redirects the wheel; HandleUnhandledInput gives a wheel message that was left over to a
 * scrollable parent. Both return true only when they have passed a wheel message to another
 * control. Two values live between messages: the edit that last lost focus and the window last
 * under the mouse.
 */
#include "Graphics/GraphicsLib/Gfc/src/InputHook.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GTableCtrl.h>

#include <imm.h>

KVUI_IMPLEMENT_CLASS(InputHook, GObject)

namespace {

// The edit that lost the keyboard focus most recently; the edit clears it when it goes.
GCtrl* lastBlurredEdit = nullptr;
// Kept as a handle and looked up at each use, because the window may no longer exist when the
// mouse moves on.
int32_t g_iWindowUnderMouse = 0; // the handle of the window the mouse was last inside

constexpr int32_t NUMBER_PAD_WINDOWS[] = {258, InputHook::BAZAAR_WINDOW_ID, 450};
// Lies outside 0 to 9, so the receiving window can tell it from a digit.
constexpr intptr_t NUMBER_PAD_BACKSPACE = 12;
constexpr uint32_t KEY_BACKSPACE = 0xFF08;
constexpr uint32_t KEY_RETURN = 0xFF0D;
// Either bit on a control ends the walk up the parents in both wheel routines.
constexpr uint32_t WHEEL_KEEPING_FLAGS = 0x100 | 0x200;

bool IsKindOfClass(GCtrl* pkControl, const GTypeInfo* pkType)
{
    return pkControl && pkType && pkControl->IsKindOf(pkType->classId);
}

// Finds the type by name at run time; an unknown name gives a null type and so the answer false.
bool IsKindOfName(GCtrl* pkControl, const char* pcName)
{
    return IsKindOfClass(pkControl, GFindType(pcName));
}

// The control itself counts, so a window passed in is returned as its own window.
KvUI_WindowCtrl* WindowOf(GCtrl* pkControl)
{
    for (GCtrl* pkAt = pkControl; pkAt; pkAt = pkAt->GetParentCtrl())
        if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkAt))
            return pkWindow;
    return nullptr;
}

// Anything not listed is turned into a double click, so only ids accepted by IsMouseMessage may be
// passed.
uint16_t ClientMouseMessage(uint16_t uiId)
{
    if (uiId == GFC_Input_Mouse_Message_OnEnter)
        return KvUI_Input_Mouse_Message_OnEnter;
    if (uiId == GFC_Input_Mouse_Message_OnLeave)
        return KvUI_Input_Mouse_Message_OnLeave;
    if (uiId == GFC_Input_Mouse_Message_OnDown)
        return KvUI_Input_Mouse_Message_OnDown;
    if (uiId == GFC_Input_Mouse_Message_OnUp)
        return KvUI_Input_Mouse_Message_OnUp;
    if (uiId == GFC_Input_Mouse_Message_OnMove)
        return KvUI_Input_Mouse_Message_OnMove;
    if (uiId == GFC_Input_Mouse_Message_OnWheel)
        return KvUI_Input_Mouse_Message_OnWheel;
    return KvUI_Input_Mouse_Message_OnDblClick;
}

// Falls back to the desktop's manager when the control is null or has none of its own.
GCtrlManager* ManagerOf(GCtrl* pkControl)
{
    if (GCtrlManager* pkManager = pkControl ? pkControl->GetCtrlManager() : nullptr)
        return pkManager;
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    return pkDesktop ? pkDesktop->GetCtrlManager() : nullptr;
}

// Asks the chat window's registered operations for the edit. Null when the window, its operations
// or that function is absent.
GCtrl* ChatInputEdit()
{
    const RvUI_WindowOperations* pkOperations = RvUI_InterfaceManager::FindWindowOperations(InputHook::CHAT_WINDOW_ID);
    GCtrl* pkChat = KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(InputHook::CHAT_WINDOW_ID));
    if (!pkChat || !pkOperations || !pkOperations->pfnGetInputEdit)
        return nullptr;
    return pkOperations->pfnGetInputEdit(pkChat);
}

} // namespace

GCtrl* InputHook::GetLastFocusLostEdit()
{
    return lastBlurredEdit;
}

void InputHook::SetLastFocusLostEdit(GCtrl* pkEdit)
{
    lastBlurredEdit = pkEdit;
}

// Must stay in step with ClientMouseMessage: an id added here without a case there would reach
// windows as a double click.
bool InputHook::IsMouseMessage(uint16_t uiId)
{
    return uiId == GFC_Input_Mouse_Message_OnEnter || uiId == GFC_Input_Mouse_Message_OnLeave ||
           uiId == GFC_Input_Mouse_Message_OnDown || uiId == GFC_Input_Mouse_Message_OnUp ||
           uiId == GFC_Input_Mouse_Message_OnMove || uiId == GFC_Input_Mouse_Message_OnWheel ||
           uiId == GFC_Input_Mouse_Message_OnDblClick;
}

// Only answers whether chat may take the focus; FocusChatInput moves it. A modal window, a chat
// window with input disabled or a text input that already has the focus refuses. A missing chat
// window does not refuse here, as FocusChatInput tests for it.
bool InputHook::CheckDoFocusToChatInputEditCtrl(GCtrl* pkControl)
{
    if (!pkControl) {
        WriteInterfaceErrorLog("CheckDoFocusToChatInputEditCtrl Error!", SOURCE_FILE, __LINE__);
        return false;
    }
    if (KvUI_GFCManager::IsModalWindowActive())
        return false;
    KvUI_WindowCtrl* pkChat = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(CHAT_WINDOW_ID));
    if (pkChat && !pkChat->IsInputEnabled())
        return false;
    return !KvUI_GFCManager::IsTextInputFocused();
}

// The first range runs from space to "z" (122), so "a" passes and "{" (123) does not.
bool InputHook::IsTypingKey(uint32_t uiCode)
{
    return (uiCode >= 32 && uiCode <= 122) || uiCode == KEY_BACKSPACE || uiCode == KEY_RETURN ||
           (uiCode >= 0xFF50 && uiCode <= 0xFF54) || uiCode == 0xFF57 || uiCode == 0xFF63 ||
           (uiCode >= 0xFF9E && uiCode <= 0xFFB9) || uiCode == 0xFFFF;
}

// Does nothing if the edit already has the focus, so a forwarded message is not handed to it a
// second time from here.
void InputHook::FocusChatInput(GInputMessage* pkForward)
{
    KvUI_WindowCtrl* pkChat = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(CHAT_WINDOW_ID));
    GCtrl* pkEdit = ChatInputEdit();
    if (!pkChat || !pkEdit || pkEdit->HasFocus() || !pkChat->IsOpen())
        return;
    KvUI_GFCManager::BringToFront(pkChat, nullptr);
    pkEdit->SetFocus(0);
    // The message that caused the switch goes on to the edit, or the first typed character would
    // be lost. Null moves the focus only.
    if (pkForward)
        pkEdit->HandleInput(*pkForward);
}

// Both digit ranges give the same value: "7" (0x37) and 0xFFB7 become 7. Other keys except
// backspace leave -1 and are ignored.
void InputHook::SendNumberPadKey(const GInputMessage& kMessage)
{
    intptr_t iDigit = -1;
    if (kMessage.keysym >= '0' && kMessage.keysym <= '9')
        iDigit = kMessage.keysym - '0';
    else if (kMessage.keysym >= 0xFFB0 && kMessage.keysym <= 0xFFB9)
        iDigit = kMessage.keysym - 0xFFB0;
    else if (kMessage.keysym == KEY_BACKSPACE)
        iDigit = NUMBER_PAD_BACKSPACE;
    if (iDigit < 0)
        return;
    // While an input field of the bazaar inventory has the focus, the bazaar window is left out,
    // so a digit typed there does not also press its pad.
    bool bBazaarFieldFocused = false;
    if (GCtrl* pkInventory = KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_INVENTORY_WINDOW_ID))) {
        const RvUI_WindowOperations* pkOperations = RvUI_InterfaceManager::FindWindowOperations(BAZAAR_INVENTORY_WINDOW_ID);
        bBazaarFieldFocused = pkOperations && pkOperations->pfnIsInputFieldFocused &&
                              pkOperations->pfnIsInputFieldFocused(pkInventory);
    }
    // Each visible window of the list gets the message, not just the first one found.
    for (int32_t iWindowId : NUMBER_PAD_WINDOWS) {
        if (iWindowId == BAZAAR_WINDOW_ID && bBazaarFieldFocused)
            continue;
        GCtrl* pkWindow = KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(iWindowId));
        if (!pkWindow || !pkWindow->IsVisible())
            continue;
        GMessage kExec;
        kExec.id = KVUI_MID_BUTTON_EXEC;
        kExec.param[0] = iDigit;
        kExec.param[1] = 1;
        pkWindow->SendMessage(kExec);
    }
}

// Passes a mouse message to the window that holds the control. Enter and leave are filtered by
// m_ucMouseInside, so the window sees one enter and one leave per visit however many child
// controls the mouse crosses. A window with input disabled gets nothing and its flag stays as it
// was.
void InputHook::TrackWindowMouse(GCtrl* pkControl, const GInputMessage& kMessage)
{
    KvUI_WindowCtrl* pkWindow = WindowOf(pkControl);
    if (!pkWindow || !pkWindow->IsInputEnabled())
        return;
    if (kMessage.id == GFC_Input_Mouse_Message_OnEnter) {
        if (pkWindow->m_ucMouseInside || !KvUI_GFCManager::IsMouseOverControl(pkWindow))
            return;
        pkWindow->m_ucMouseInside = 1;
    } else if (kMessage.id == GFC_Input_Mouse_Message_OnLeave) {
        // Leaving a child while the mouse is still over the window is not a leave of the window.
        if (!pkWindow->m_ucMouseInside || KvUI_GFCManager::IsMouseOverControl(pkWindow))
            return;
        pkWindow->m_ucMouseInside = 0;
    }
    // Works on a copy, so the message the kit goes on using keeps its id and position.
    GInputMessage kClient = kMessage;
    kClient.id = ClientMouseMessage(kMessage.id);
    // The hook sees positions on the main form; the window gets its own.
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    // With the window at (100, 50), a message at (130, 70) arrives as (30, 20).
    kClient.x = kMessage.x - kOrigin.x;
    kClient.y = kMessage.y - kOrigin.y;
    pkWindow->HandleInput(kClient);
}

// Sends the old window its leave before the new one its enter. Handle 0 stands for no window, so
// moves between places without a window also count as no change.
void InputHook::FollowWindowUnderMouse(GCtrl* pkUnder, const GInputMessage& kMessage)
{
    // The kit sends enter and leave to controls directly; windows get theirs from the moves seen here.
    KvUI_WindowCtrl* pkNow = WindowOf(pkUnder);
    const int32_t iNow = pkNow ? pkNow->GetHandle() : 0;
    if (g_iWindowUnderMouse == iNow)
        return;
    if (KvUI_WindowCtrl* pkBefore = KvUI_GFCManager::GetWindowCtrl(g_iWindowUnderMouse)) {
        GInputMessage kLeave = kMessage;
        kLeave.id = GFC_Input_Mouse_Message_OnLeave;
        TrackWindowMouse(pkBefore, kLeave);
    }
    // Stored before the enter is sent, so a move handled in the meantime already compares with the
    // new window.
    g_iWindowUnderMouse = iNow;
    if (pkNow) {
        GInputMessage kEnter = kMessage;
        kEnter.id = GFC_Input_Mouse_Message_OnEnter;
        TrackWindowMouse(pkNow, kEnter);
    }
}

// Climbs from the control under the mouse and gives the wheel to the first ancestor that can
// scroll. A scroll control that is already the receiver keeps it.
bool InputHook::RerouteWheel(GCtrl* pkControl, GCtrl* pkUnder, GInputMessage& kMessage)
{
    if (IsKindOfClass(pkControl, GScrollCtrl::StaticType()))
        return false;
    GCtrl* pkTarget = nullptr;
    for (GCtrl* pkAt = pkUnder; pkAt && !pkTarget; pkAt = pkAt->GetParentCtrl()) {
        // Tested before the kinds below, so a flagged control stops the search even when it could
        // scroll itself.
        if (pkAt->GetFlagWord1() & WHEEL_KEEPING_FLAGS)
            return false;
        GCtrl* pkParent = pkAt->GetParentCtrl();
        // For an edit or its panel the panel's scroll frame is the target. If that frame is null
        // the climb continues with the next parent.
        if (IsKindOfClass(pkAt, GEditCtrl::StaticType()) && IsKindOfClass(pkParent, GScrollPanelCtrl::StaticType()))
            pkTarget = static_cast<GScrollPanelCtrl*>(pkParent)->GetScrollFrame();
        else if (IsKindOfClass(pkAt, GScrollPanelCtrl::StaticType()))
            pkTarget = static_cast<GScrollPanelCtrl*>(pkAt)->GetScrollFrame();
        else if (IsKindOfClass(pkAt, GScrollCtrl::StaticType()))
            pkTarget = pkAt;
        else if (pkAt != pkControl && IsKindOfClass(pkAt, GTableCtrl::StaticType())) {
            // A table counts only while its vertical bar is shown; otherwise the wheel may go to
            // something further up.
            GCtrl* pkBar = pkAt->FindChildByName("VScroll", false);
            if (pkBar && pkBar->IsVisible())
                pkTarget = pkAt;
        } else if (pkAt != pkControl && IsKindOfName(pkAt, "KvUI_ImageCtrl")) {
            GCtrl* pkFocus = nullptr;
            if (KvUI_GFCManager::ResolveOwnedWindow(KvUI_GFCManager::GetOwnerWindow(pkAt), &pkFocus))
                pkTarget = pkAt;
        }
    }
    if (!pkTarget)
        return false;
    pkTarget->HandleInput(kMessage);
    return true;
}

bool InputHook::OnPreInput(GCtrl* pkControl, GInputMessage& kMessage)
{
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    if (kMessage.id == GFC_Input_Keyboard_Message_OnKeyDown)
        SendNumberPadKey(kMessage);
    // A press on the bare desktop, not on a control above it, sends a focus message to the edit
    // that last lost the focus.
    if (kMessage.id == GFC_Input_Mouse_Message_OnDown && pkControl && pkControl == pkDesktop) {
        if (GCtrl* pkEdit = lastBlurredEdit) {
            GMessage kFocus;
            kFocus.id = GFC_Control_Message_OnKeyFocus;
            kFocus.param[0] = 0;
            pkEdit->SendMessage(kFocus);
        }
    }
    if (kMessage.id == GFC_Input_Mouse_Message_OnMove)
        KvUI_GFCManager::PlaceBalloonHelp();

    // This branch ends in false for every message that is not a mouse message, so the control
    // still receives it even when chat was given a copy.
    if (!IsMouseMessage(kMessage.id)) {
        const bool bKeyInput = RvUI_InterfaceManager::GetKeyInputFlag() != 0;
        if (kMessage.id == GFC_Input_Keyboard_Message_OnCompose) {
            if (bKeyInput && CheckDoFocusToChatInputEditCtrl(pkControl)) {
                if (kMessage.composeFlags & 0x1)
                    FocusChatInput(&kMessage);
            } else {
                GCtrlManager* pkManager = ManagerOf(pkControl);
                GCtrl* pkFocus = pkManager ? pkManager->GetFocusCtrl() : nullptr;
                GEditCtrl* pkEdit = IsKindOfClass(pkFocus, GEditCtrl::StaticType()) ? static_cast<GEditCtrl*>(pkFocus)
                                                                                     : nullptr;
                // With no writable edit in focus there is nowhere for the composed text to go, so
                // the composition is cancelled. A context obtained from ImmGetContext has to be
                // released again.
                if (!pkEdit || pkEdit->IsReadOnly()) {
                    HWND hWindow = KvUI_GFCManager::GetMainWindowHandle();
                    if (HIMC hContext = ImmGetContext(hWindow)) {
                        ImmNotifyIME(hContext, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
                        ImmReleaseContext(hWindow, hContext);
                    }
                }
            }
        } else if (kMessage.id == GFC_Input_Keyboard_Message_OnKeyChar) {
            const uint32_t uiCharacter = kMessage.character;
            // The characters 8 and 13 are named separately because IsTypingKey accepts neither; it
            // knows those keys by their key codes.
            if (bKeyInput && CheckDoFocusToChatInputEditCtrl(pkControl) &&
                (uiCharacter == 8 || uiCharacter == 13 || IsTypingKey(uiCharacter)))
                FocusChatInput(&kMessage);
        } else if (kMessage.id == GFC_Input_Keyboard_Message_OnKeyDown) {
            // With the key input flag off, typing does not open chat, but Return does. Nothing is
            // forwarded, so the edit gets only the focus.
            if (!bKeyInput && kMessage.keysym == KEY_RETURN && CheckDoFocusToChatInputEditCtrl(pkControl))
                FocusChatInput(nullptr);
        }
        return false;
    }

    GCtrlManager* pkManager = ManagerOf(pkControl);
    GCtrl* pkUnder = pkManager ? pkManager->GetControlAt(kMessage.x, kMessage.y) : nullptr;
    // The wheel is aimed by the manager's own pointer position instead of the one in the message.
    if (kMessage.id == GFC_Input_Mouse_Message_OnWheel && pkManager)
        pkUnder = pkManager->GetControlAt(pkManager->GetPointer().x, pkManager->GetPointer().y);
    // On a leave the control under the pointer is already another one, so the control being left
    // is used.
    GCtrl* pkMouse = kMessage.id == GFC_Input_Mouse_Message_OnLeave ? pkControl : pkUnder;
    // Has to come before the null test below: a move to a place without a control must still send
    // the old window its leave.
    if (kMessage.id == GFC_Input_Mouse_Message_OnMove)
        FollowWindowUnderMouse(pkUnder, kMessage);
    if (!pkMouse)
        return false;
    TrackWindowMouse(pkMouse, kMessage);
    // During a drag or capture windows are still tracked, but the wheel is not redirected and a
    // press on the desktop does not clear the active window.
    if (pkManager && (pkManager->IsDragging() || pkManager->GetCaptureCtrl()))
        return false;
    if (kMessage.id == GFC_Input_Mouse_Message_OnWheel)
        return RerouteWheel(pkControl, pkMouse, kMessage);
    if (kMessage.id == GFC_Input_Mouse_Message_OnDown && pkControl == pkDesktop)
        KvUI_GFCManager::SetActiveWindow(nullptr, false);
    return false;
}

// The second chance for the wheel, walking up from the control that did not use it. Other
// messages, and a wheel during a drag or capture, are left alone.
bool InputHook::HandleUnhandledInput(GCtrl* pkControl, GInputMessage& kMessage)
{
    if (kMessage.id != GFC_Input_Mouse_Message_OnWheel)
        return false;
    GCtrlManager* pkManager = ManagerOf(pkControl);
    if (pkManager && (pkManager->IsDragging() || pkManager->GetCaptureCtrl()))
        return false;
    GCtrl* pkTarget = nullptr;
    for (GCtrl* pkAt = pkControl; pkAt && !pkTarget; pkAt = pkAt->GetParentCtrl()) {
        if (pkAt->GetFlagWord1() & WHEEL_KEEPING_FLAGS)
            return false;
        if (IsKindOfName(pkAt, "GScrollPanelCtrl") || IsKindOfName(pkAt, "GTableCtrl") ||
            IsKindOfName(pkAt, "GEditCtrl"))
            pkTarget = pkAt;
    }
    // If the nearest scrollable control is pkControl itself, the message is not sent back to it
    // and the search does not go further up.
    if (!pkTarget || pkTarget == pkControl)
        return false;
    pkTarget->HandleInput(kMessage);
    return true;
}
