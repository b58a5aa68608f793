// The control classes of dialogs: what each keeps and what the user's actions send.

#include "platform/dialogs/DialogSystem.h"

#include "win32/base.h"

#include <commctrl.h>

#include <algorithm>

namespace plat {

namespace {

// Keeps the area's copy of a window's text and state from its creation to its end, so that
// the tests read them from any thread without a message. Answers true when the message was
// one of those and DefWindowProcA has handled it (result set).
bool KeepWindowState(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ControlKind kind, LRESULT& result)
{
    DialogSystem& system = DialogSystem::Instance();
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const char* text = create && create->lpszName && !IS_INTRESOURCE(create->lpszName) ? create->lpszName : "";
        {
            std::lock_guard<std::mutex> guard(system.lock);
            ControlState& state = system.controls[window];
            state = ControlState{};
            state.kind = kind;
            state.text = text;
            state.serial = ++system.created;
            if (create) {
                state.parent = create->hwndParent;
                state.units =
                    RECT{create->x * 4 / DialogSystem::kBaseUnitX, create->y * 8 / DialogSystem::kBaseUnitY,
                         create->cx * 4 / DialogSystem::kBaseUnitX, create->cy * 8 / DialogSystem::kBaseUnitY};
            }
        }
        result = DefWindowProcA(window, message, wParam, lParam);
        return true;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        {
            std::lock_guard<std::mutex> guard(system.lock);
            auto found = system.controls.find(window);
            if (found != system.controls.end())
                found->second.text = text && !IS_INTRESOURCE(text) ? text : "";
        }
        result = DefWindowProcA(window, message, wParam, lParam);
        return true;
    }
    case WM_NCDESTROY: {
        {
            std::lock_guard<std::mutex> guard(system.lock);
            system.controls.erase(window);
        }
        result = DefWindowProcA(window, message, wParam, lParam);
        return true;
    }
    default:
        return false;
    }
}

void Notify(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// A user acts only on a control that is visible and enabled.
bool CanBeUsed(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

LRESULT ComboBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.controls.find(window);
    if (found == system.controls.end())
        return CB_ERR;
    ControlState& state = found->second;
    const auto count = static_cast<LRESULT>(state.entries.size());
    const auto index = static_cast<LRESULT>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case CB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        state.entries.push_back(ListEntry{text ? text : "", 0});
        return count;
    }
    case CB_RESETCONTENT:
        state.entries.clear();
        state.selection = CB_ERR;
        return CB_OKAY;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return state.selection;
    case CB_SETCURSEL:
        if (index < 0 || index >= count) {
            state.selection = CB_ERR;
            return CB_ERR;
        }
        state.selection = static_cast<int>(index);
        return index;
    case CB_SETITEMDATA:
        if (index < 0 || index >= count)
            return CB_ERR;
        state.entries[static_cast<size_t>(index)].data = lParam;
        return CB_OKAY;
    case CB_GETITEMDATA:
        if (index < 0 || index >= count)
            return CB_ERR;
        return state.entries[static_cast<size_t>(index)].data;
    default:
        return 0;
    }
}

// The user opens the list, picks the entry and the list closes: CBN_DROPDOWN, then the
// selection changes, CBN_SELENDOK, CBN_CLOSEUP, and CBN_SELCHANGE when it changed.
LRESULT UserSelects(HWND window, WPARAM wParam)
{
    if (!CanBeUsed(window))
        return FALSE;
    const auto index = static_cast<INT_PTR>(wParam);
    DialogSystem& system = DialogSystem::Instance();
    {
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.controls.find(window);
        if (found == system.controls.end() || index < 0 || index >= static_cast<INT_PTR>(found->second.entries.size()))
            return FALSE;
    }
    Notify(window, CBN_DROPDOWN);
    bool changed = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.controls.find(window);
        if (found == system.controls.end() || index >= static_cast<INT_PTR>(found->second.entries.size()))
            return FALSE; // the parent emptied the list while it opened
        changed = found->second.selection != index;
        found->second.selection = static_cast<int>(index);
    }
    Notify(window, CBN_SELENDOK);
    Notify(window, CBN_CLOSEUP);
    if (changed)
        Notify(window, CBN_SELCHANGE);
    return TRUE;
}

LRESULT CALLBACK ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (KeepWindowState(window, message, wParam, lParam, ControlKind::ComboBox, result))
        return result;
    switch (message) {
    case CB_ADDSTRING:
    case CB_RESETCONTENT:
    case CB_GETCOUNT:
    case CB_GETCURSEL:
    case CB_SETCURSEL:
    case CB_SETITEMDATA:
    case CB_GETITEMDATA:
        return ComboBoxMessage(window, message, wParam, lParam);
    case kUserSelectMessage:
        return UserSelects(window, wParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (KeepWindowState(window, message, wParam, lParam, ControlKind::Button, result))
        return result;
    if (message == kUserClickMessage) {
        if (!CanBeUsed(window))
            return FALSE;
        Notify(window, BN_CLICKED);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (KeepWindowState(window, message, wParam, lParam, ControlKind::Static, result))
        return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

// The range's two ends as PBM_SETRANGE and PBM_SETRANGE32 answer the old one: 16 bits each.
LRESULT PackedRange(const ProgressState& progress)
{
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(progress.low), static_cast<WORD>(progress.high)));
}

void SetRange(ProgressState& progress, int low, int high)
{
    progress.low = low;
    progress.high = high;
    progress.position = std::clamp(progress.position, std::min(low, high), std::max(low, high));
}

LRESULT ProgressMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.controls.find(window);
    if (found == system.controls.end())
        return 0;
    ProgressState& progress = found->second.progress;
    const int low = std::min(progress.low, progress.high);
    const int high = std::max(progress.low, progress.high);
    const int old = progress.position;
    switch (message) {
    case PBM_SETRANGE: {
        const LRESULT before = PackedRange(progress);
        SetRange(progress, LOWORD(lParam), HIWORD(lParam));
        return before;
    }
    case PBM_SETRANGE32: {
        const LRESULT before = PackedRange(progress);
        SetRange(progress, static_cast<int>(wParam), static_cast<int>(lParam));
        return before;
    }
    case PBM_SETPOS:
        progress.position = std::clamp(static_cast<int>(wParam), low, high);
        return old;
    case PBM_DELTAPOS:
        progress.position = std::clamp(static_cast<int>(static_cast<long long>(old) + static_cast<int>(wParam)), low,
                                       high);
        return old;
    case PBM_SETSTEP: {
        const int before = progress.step;
        progress.step = static_cast<int>(wParam);
        return before;
    }
    case PBM_STEPIT: {
        // Past the top it starts again from the bottom, as the platform's bar does.
        long long next = static_cast<long long>(old) + progress.step;
        const long long span = static_cast<long long>(high) - low;
        if (span <= 0)
            next = low;
        else if (next > high)
            next = low + (next - low) % span;
        else if (next < low)
            next = high - (low - next) % span;
        progress.position = static_cast<int>(next);
        return old;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = progress.low;
            range->iHigh = progress.high;
        }
        return wParam ? progress.low : progress.high;
    }
    case PBM_GETPOS:
        return progress.position;
    default:
        return 0;
    }
}

LRESULT CALLBACK ProgressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (KeepWindowState(window, message, wParam, lParam, ControlKind::Progress, result))
        return result;
    if (message >= PBM_SETRANGE && message <= PBM_GETPOS)
        return ProgressMessage(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterOnce(const char* name, WNDPROC procedure)
{
    WNDCLASSA description = {};
    description.style = CS_GLOBALCLASS;
    description.lpfnWndProc = procedure;
    description.lpszClassName = name;
    DWORD error = GetLastError();
    RegisterClassA(&description); // already there: ERROR_CLASS_ALREADY_EXISTS, which is fine
    SetLastError(error);
}

} // namespace

std::vector<HWND> KeyboardStops(HWND dialog, bool buttonsOnly)
{
    std::vector<std::pair<unsigned, HWND>> found;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        for (const auto& [window, state] : system.controls)
            if (state.parent == dialog && window != dialog &&
                (!buttonsOnly || state.kind == ControlKind::Button))
                found.emplace_back(state.serial, window);
    }
    std::sort(found.begin(), found.end());
    std::vector<HWND> stops;
    for (const auto& [serial, window] : found) {
        const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        if (CanBeUsed(window) && (buttonsOnly || (style & WS_TABSTOP)))
            stops.push_back(window);
    }
    return stops;
}

void FocusControl(HWND dialog, HWND control)
{
    SetFocus(control);
    const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    if (GetParent(control) != dialog || (style & 0x0F) > BS_DEFPUSHBUTTON)
        return;
    bool button = false;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.controls.find(control);
        button = found != system.controls.end() && found->second.kind == ControlKind::Button;
    }
    if (!button)
        return;
    for (HWND other : KeyboardStops(dialog, true)) {
        const auto otherStyle = static_cast<DWORD>(GetWindowLongA(other, GWL_STYLE));
        if (other != control && (otherStyle & 0x0F) == BS_DEFPUSHBUTTON)
            SetWindowLongA(other, GWL_STYLE, static_cast<LONG>(otherStyle & ~0x0Fu));
    }
    SetWindowLongA(control, GWL_STYLE, static_cast<LONG>((style & ~0x0Fu) | BS_DEFPUSHBUTTON));
}

bool KeepDialogState(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return KeepWindowState(window, message, wParam, lParam, ControlKind::Dialog, result);
}

void RegisterDialogClasses()
{
    RegisterOnce("#32770", DialogProcedure);
    RegisterOnce("COMBOBOX", ComboBoxProcedure);
    RegisterOnce("BUTTON", ButtonProcedure);
    RegisterOnce("STATIC", StaticProcedure);
    RegisterOnce(PROGRESS_CLASSA, ProgressProcedure);
}

} // namespace plat
