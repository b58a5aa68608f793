// Dialogs from templates in memory and their modal loop.

#include "win32/dialogs.h"

#include "platform/base/GlobalMemory.h"
#include "platform/dialogs/DialogScreen.h"
#include "platform/dialogs/DialogSystem.h"
#include "win32/base.h"
#include "win32/codepage.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace plat {

namespace {

std::string ToAnsi(const std::u16string& text)
{
    // WideCharToMultiByte fails for a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    const auto* wide = reinterpret_cast<LPCWSTR>(text.data());
    const int length = static_cast<int>(text.size());
    // The first call only measures and the second converts. The length is passed explicitly, so
    // neither counts a terminator and the string's size is that of the text alone.
    int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string out(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), needed, nullptr, nullptr);
    return out;
}

// Hands out the pointer and releases the lock, so the procedure runs without it. It may call
// EndDialog, which takes the same non-recursive mutex and would otherwise deadlock.
DLGPROC ProcedureOf(HWND dialog)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.dialogs.find(dialog);
    return found == system.dialogs.end() ? nullptr : found->second.procedure;
}

// A dialog that is not registered counts as ended, so callers need no separate check for one that
// is gone.
bool HasEnded(HWND dialog)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.dialogs.find(dialog);
    return found == system.dialogs.end() || found->second.ended;
}

// WM_COMMAND as a button with that id sends it when pressed.
void SendButtonCommand(HWND dialog, int id)
{
    // The button need not exist: Esc sends IDCANCEL even to a dialog without such a button. The
    // last error is put back so that a failed lookup does not show up in the dialog procedure.
    DWORD error = GetLastError();
    HWND button = GetDlgItem(dialog, id);
    SetLastError(error);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The id of the dialog's BS_DEFPUSHBUTTON button, IDOK when it has none.
int DefaultButtonId(HWND dialog)
{
    // The handles are gathered under the lock and their styles read after it is released, so no
    // window call is made while the mutex is held.
    std::vector<HWND> buttons;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        for (const auto& entry : system.controls) {
            if (entry.second.parent == dialog && entry.second.kind == ControlKind::Button)
                buttons.push_back(entry.first);
        }
    }
    for (HWND button : buttons) {
        // The low four bits of a button's style hold its type.
        if ((GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(button);
    }
    return IDOK;
}

bool IsButtonOf(HWND dialog, HWND window)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.controls.find(window);
    return window && found != system.controls.end() && found->second.parent == dialog &&
           found->second.kind == ControlKind::Button;
}

// The focus to the stop after (or before) the focused one, round the end.
void MoveFocus(HWND dialog, bool buttonsOnly, bool forward)
{
    const std::vector<HWND> stops = KeyboardStops(dialog, buttonsOnly);
    if (stops.empty())
        return;
    const auto at = std::find(stops.begin(), stops.end(), GetFocus());
    size_t next = 0;
    if (at != stops.end()) {
        const size_t index = static_cast<size_t>(at - stops.begin());
        // With three stops, forward from index 2 gives 3 % 3 = 0, and back from index 0 gives (0 +
        // 3 - 1) % 3 = 2. Adding the size before taking 1 away keeps the unsigned index from
        // wrapping below zero.
        next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    } else if (!forward) {
        // With the focus on none of the stops, going back starts at the last one and going forward
        // at the first.
        next = stops.size() - 1;
    }
    FocusControl(dialog, stops[next]);
}

// The dialog manager's keys on the dialog or one of its controls: Esc sends IDCANCEL; Enter presses the default
// button; Space presses the focused button; Tab moves the focus along the tab stops, and the arrow keys from push
// button to push button (a push button the keys move to becomes the default; a list with the focus takes the arrows
// itself). False for every other message.
bool HandleDialogKey(HWND dialog, const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != dialog && GetParent(message.hwnd) != dialog))
        return false;
    // The list gets its turn before the switch, which would otherwise decide about the arrow keys
    // without it.
    if (HandleDialogListKey(dialog, message))
        return true;
    const HWND focus = GetFocus();
    const bool onButton = IsButtonOf(dialog, focus);
    switch (message.wParam) {
    case VK_ESCAPE:
        SendButtonCommand(dialog, IDCANCEL);
        return true;
    case VK_RETURN:
        // Enter sends the command straight to the dialog, so the default button does not need the
        // focus. Space instead goes to the focused button as a click message.
        SendButtonCommand(dialog, DefaultButtonId(dialog));
        return true;
    case VK_SPACE:
        if (!onButton)
            return false;
        SendMessageA(focus, kUserClickMessage, 0, 0);
        return true;
    case VK_TAB:
        MoveFocus(dialog, false, true);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!onButton)
            return false;
        MoveFocus(dialog, true, message.wParam == VK_RIGHT || message.wParam == VK_DOWN);
        return true;
    default:
        return false;
    }
}

// The step is taken off the queue under the lock and run by the caller without it. All dialogs
// share the one queue, so when a step opens a second dialog, that dialog's loop takes the steps
// that follow. An empty function means that nothing is left.
std::function<void(HWND)> TakeScriptStep()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    if (system.script.empty())
        return nullptr;
    std::function<void(HWND)> step = std::move(system.script.front());
    system.script.pop_front();
    return step;
}

DWORD IdleLimit()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.idleLimit;
}

// Runs messages until EndDialog. When nothing waits, the script's next step runs; a script
// that has run out, or an idle time beyond the tests' bound, closes the dialog as the close
// box does, and a dialog still open after that ends with 0.
void RunModalLoop(HWND dialog)
{
    using Clock = std::chrono::steady_clock;
    // Set once a step has run, so a dialog that never had a script is not closed just because the
    // queue is empty.
    bool scripted = false;
    bool closed = false;
    // Read once, so a change made while the dialog runs does not reach it. 0 means no bound:
    // without a script the loop then waits for as long as the dialog stays open.
    const DWORD idleLimit = IdleLimit();
    Clock::time_point idleSince = Clock::now();
    Clock::time_point painted = Clock::time_point{};
    // The window is checked as well because it can be destroyed without a call to EndDialog.
    while (!HasEnded(dialog) && IsWindow(dialog)) {
        // Painting goes by time and comes before the message check, so a steady stream of messages
        // cannot hold it up.
        if (Clock::now() - painted > std::chrono::milliseconds(40)) {
            PaintDialog(dialog);
            painted = Clock::now();
        }
        MSG message;
        // No window filter: messages for the thread's other windows are taken and dispatched here
        // too while the dialog is open.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            idleSince = Clock::now();
            if (message.message == WM_QUIT) {
                // The quit message is posted again because this loop has just removed it; the loop
                // outside would otherwise never learn of it.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            if (!HandleDialogPointer(dialog, message) && !HandleDialogKey(dialog, message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            // Back to the top until the queue is empty, so a script step runs only after the
            // messages caused by the one before it.
            continue;
        }
        if (std::function<void(HWND)> step = TakeScriptStep()) {
            scripted = true;
            step(dialog);
            // Taken after the step, so the time the step itself needed does not count as idle.
            idleSince = Clock::now();
            continue;
        }
        const bool idleTooLong = idleLimit && Clock::now() - idleSince > std::chrono::milliseconds(idleLimit);
        if (scripted || idleTooLong) {
            // The close request went out on an earlier pass, and messages it left behind have run
            // since. A dialog still open now is given up.
            if (closed)
                return;
            closed = true;
            SendMessageA(dialog, WM_CLOSE, 0, 0);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Keeps copies of the raw bytes and of the parsed form, so they outlast the caller's memory. The
// bytes must reach at least parsed.size, which holds once ReadDialogTemplate has accepted them.
bool RecordTemplate(const void* bytes, const DialogTemplate& parsed)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    const auto* begin = static_cast<const unsigned char*>(bytes);
    system.lastTemplateBytes.assign(begin, begin + parsed.size);
    system.lastTemplate = parsed;
    system.haveLastTemplate = true;
    return true;
}

// Good for one dialog: asking clears the request, so the next dialog is made normally.
bool TakeFailure()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    const bool fail = system.failNext;
    system.failNext = false;
    return fail;
}

void SetUnits(HWND window, short x, short y, short cx, short cy, WORD icon = 0)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.controls.find(window);
    if (found != system.controls.end()) {
        // Template units, not pixels, and the last two fields are width and height, not edges: a
        // control at 7, 7 of size 50 by 14 is kept as {7, 7, 50, 14}.
        found->second.units = RECT{x, y, cx, cy};
        found->second.icon = icon;
    }
}

// The dialog window and its controls; null (the dialog gone again) when one cannot be made.
HWND CreateDialogWindows(HINSTANCE instance, const DialogTemplate& parsed, HWND owner, HWND& firstTabStop)
{
    const DialogTemplateHeader& header = parsed.header;
    // Made hidden even when the template says visible, so the dialog procedure can fill the
    // controls in WM_INITDIALOG before anything shows.
    const DWORD style = header.style & ~static_cast<DWORD>(WS_VISIBLE);
    const DWORD exStyle = header.exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    // The template gives the size of the client area, so the frame and caption are added to get
    // the window's size.
    RECT frame = {0, 0, DialogSystem::PixelsX(header.cx), DialogSystem::PixelsY(header.cy)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    POINT place = {DialogSystem::PixelsX(header.x), DialogSystem::PixelsY(header.y)};
    // With an owner, the template's position counts from the owner's client area; without one, it
    // is a place on the screen.
    if (owner)
        ClientToScreen(owner, &place);
    // Centring replaces the position worked out above and goes by the screen, not by the owner.
    if (style & DS_CENTER) {
        place.x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        place.y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    const std::string caption = ToAnsi(header.caption);
    HWND dialog = CreateWindowExA(exStyle, "#32770", caption.c_str(), style, place.x, place.y, width, height, owner,
                                  nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    SetUnits(dialog, header.x, header.y, header.cx, header.cy);

    firstTabStop = nullptr;
    for (const DialogTemplateItem& item : parsed.items) {
        const std::string className = ToAnsi(ControlClassName(item.windowClass));
        // A numbered text is not shown as characters; the number goes into the control's icon
        // field through SetUnits below.
        const std::string text = item.text.isNumber ? std::string() : ToAnsi(item.text.text);
        HWND control = nullptr;
        if (!className.empty()) {
            control = CreateWindowExA(item.exStyle, className.c_str(), text.c_str(), item.style | WS_CHILD,
                                      DialogSystem::PixelsX(item.x), DialogSystem::PixelsY(item.y),
                                      DialogSystem::PixelsX(item.cx), DialogSystem::PixelsY(item.cy), dialog,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        }
        // An unnamed class ends here as well as a failed creation. One missing control gives up
        // the whole dialog, and destroying it takes the controls already made with it.
        if (!control) {
            DestroyWindow(dialog);
            return nullptr;
        }
        SetUnits(control, item.x, item.y, item.cx, item.cy, item.text.isNumber ? item.text.number : 0);
        const DWORD usable = WS_TABSTOP | WS_VISIBLE;
        // Compares three bits at once: tab stop and visible must be set and disabled clear. The
        // first such item in template order wins.
        if (!firstTabStop && (item.style & (usable | WS_DISABLED)) == usable)
            firstTabStop = control;
    }
    return dialog;
}

} // namespace

// The dialog's own procedure comes first, and a nonzero answer from it is final. Until the dialog
// is registered ProcedureOf gives null, so messages sent while the windows are being made get the
// default handling.
LRESULT CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (DLGPROC procedure = ProcedureOf(dialog)) {
        if (INT_PTR answer = procedure(dialog, message, wParam, lParam))
            return answer;
    }
    switch (message) {
    case WM_CLOSE:
        // Closing only asks: the dialog ends when its procedure answers IDCANCEL with EndDialog.
        // DefWindowProcA would destroy the window instead.
        SendButtonCommand(dialog, IDCANCEL);
        return 0;
    case WM_ACTIVATE:
        return 0; // the focus stays on the control that has it
    default: {
        LRESULT result = 0;
        if (KeepDialogState(dialog, message, wParam, lParam, result))
            return result;
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    }
}

} // namespace plat

// Returns -1 when no dialog could be made, the value given to EndDialog when it ended that way,
// and 0 when the loop stopped without it.
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (plat::TakeFailure()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return -1;
    }
    size_t extent = 0;
    plat::DialogTemplate parsed;
    if (!hDialogTemplate || !plat::GlobalBytesFrom(hDialogTemplate, extent) ||
        !plat::ReadDialogTemplate(hDialogTemplate, extent, parsed)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Recorded before the check below, so a template refused for its menu or window class is still
    // kept.
    plat::RecordTemplate(hDialogTemplate, parsed);
    const plat::DialogTemplateHeader& header = parsed.header;
    if (header.menu.isNumber || !header.menu.text.empty() || header.windowClass.isNumber ||
        !header.windowClass.text.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    plat::RegisterDialogClasses();
    HWND firstTabStop = nullptr;
    HWND dialog = plat::CreateDialogWindows(hInstance, parsed, hWndParent, firstTabStop);
    if (!dialog)
        return -1;

    plat::DialogSystem& system = plat::DialogSystem::Instance();
    {
        std::lock_guard<std::mutex> guard(system.lock);
        // Must come before WM_INITDIALOG: without the entry the procedure would not get that
        // message, and EndDialog called from it would fail.
        system.dialogs[dialog] = plat::RunningDialog{lpDialogFunc, false, 0};
        system.dialogStack.push_back(dialog);
    }
    LRESULT focus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), dwInitParam);
    // A procedure may end the dialog during WM_INITDIALOG. It is then never shown, and the loop
    // below returns at once.
    if (!plat::HasEnded(dialog) && IsWindow(dialog)) {
        if (header.style & WS_VISIBLE)
            ShowWindow(dialog, SW_SHOW);
        if (header.style & DS_SETFOREGROUND)
            SetForegroundWindow(dialog);
        // A nonzero answer asks for the focus on the first tab stop; zero means the procedure has
        // placed it itself.
        if (focus && firstTabStop)
            SetFocus(firstTabStop);
    }
    plat::RunModalLoop(dialog);

    INT_PTR result = 0;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.dialogs.find(dialog);
        if (found != system.dialogs.end() && found->second.ended)
            result = found->second.result;
    }
    // Destroyed without the lock and while still registered, so the procedure can receive the
    // messages of the destruction; ProcedureOf takes the lock for each of them.
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    std::lock_guard<std::mutex> guard(system.lock);
    system.dialogs.erase(dialog);
    std::erase(system.dialogStack, dialog);
    return result;
}

// Only marks the dialog and keeps the result; the modal loop sees the mark on its next pass, and
// DialogBoxIndirectParamA destroys the window. A second call before that replaces the result.
BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    plat::DialogSystem& system = plat::DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.dialogs.find(hDlg);
    if (found == system.dialogs.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    found->second.ended = true;
    found->second.result = nResult;
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    // A missing control gives 0, which cannot be told from a control that answers 0.
    return control ? SendMessageA(control, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SetWindowTextA(control, lpString) : FALSE;
}
