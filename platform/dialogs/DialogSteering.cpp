/*
 * Lets a test watch and drive the dialogs area from outside. Queries copy state out of the shared
 * DialogSystem under its lock, and ask the window system for the rest once the lock is let go.
 * Actions look a control up by its id and then send or inject a message, while scripted steps and
 * switches are only stored in DialogSystem. The waits poll by sleeping and pump no messages, so a
 * dialog run by the waiting thread itself would make no progress.
 */
#include "platform/testing/dialogs.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/testing/windowing.h"

#include <commctrl.h>

#include <chrono>
#include <thread>

namespace plat::testing {

namespace {

const char* ClassNameOf(ControlKind kind)
{
    // SelectListItem, PressButton and AddWindowState compare className with these exact spellings,
    // so a change here must be made there too.
    switch (kind) {
    case ControlKind::Dialog:
        return "#32770";
    case ControlKind::ComboBox:
        return "COMBOBOX";
    case ControlKind::Button:
        return "BUTTON";
    case ControlKind::Progress:
        return PROGRESS_CLASSA;
    case ControlKind::Static:
        break;
    }
    return "STATIC";
}

// Called with the area's lock held, since state lies in the shared map. Everything is copied, so
// the result stays usable after the lock is gone. No window function may be called here; those
// fields wait for AddWindowState.
DialogControl Describe(HWND window, const ControlState& state)
{
    DialogControl control;
    control.window = window;
    control.className = ClassNameOf(state.kind);
    control.text = state.text;
    control.units = state.units;
    for (const ListEntry& entry : state.entries)
        control.items.push_back(DialogListItem{entry.text, entry.data});
    control.selection = state.selection;
    if (state.kind == ControlKind::Progress) {
        control.rangeLow = state.progress.low;
        control.rangeHigh = state.progress.high;
        control.step = state.progress.step;
        control.position = state.progress.position;
    }
    return control;
}

// What the window system keeps: read after the area's lock is let go.
void AddWindowState(DialogControl& control)
{
    // A dialog has no control id of its own, so it reports 0 without asking.
    control.id = control.className == "#32770" ? 0 : GetDlgCtrlID(control.window);
    control.style = static_cast<DWORD>(GetWindowLongA(control.window, GWL_STYLE));
    control.exStyle = static_cast<DWORD>(GetWindowLongA(control.window, GWL_EXSTYLE));
    control.enabled = IsWindowEnabled(control.window) != FALSE;
    control.visible = IsWindowVisible(control.window) != FALSE;
}

} // namespace

bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out)
{
    // The qualifier is needed: an unqualified call would also find this function itself.
    return plat::ReadDialogTemplate(bytes, size, out);
}

bool LastDialogTemplate(std::vector<unsigned char>& bytes, DialogTemplate& parsed)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // Without a stored template both outputs keep what the caller had in them.
    if (!system.haveLastTemplate)
        return false;
    bytes = system.lastTemplateBytes;
    parsed = system.lastTemplate;
    return true;
}

HWND RunningDialog()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.dialogStack.empty() ? nullptr : system.dialogStack.back();
}

HWND WaitForDialog(unsigned milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // The look comes before the deadline test, so even a wait of 0 milliseconds tries once.
        if (HWND dialog = RunningDialog())
            return dialog;
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

DialogControl DialogWindow(HWND dialog)
{
    DialogControl control;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.controls.find(dialog);
        // A handle the area does not know gives back a control with its default fields, not an
        // error.
        if (found == system.controls.end())
            return control;
        control = Describe(dialog, found->second);
    }
    AddWindowState(control);
    return control;
}

std::vector<DialogControl> DialogControls(HWND dialog)
{
    std::vector<DialogControl> controls;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        // Handles grow with each window made, so the map's order is the creation order.
        for (const auto& entry : system.controls) {
            // Dialogs share this map with the controls, so the kind is tested as well as the
            // parent.
            if (entry.second.parent == dialog && entry.second.kind != ControlKind::Dialog)
                controls.push_back(Describe(entry.first, entry.second));
        }
    }
    for (DialogControl& control : controls)
        AddWindowState(control);
    return controls;
}

std::optional<DialogControl> FindDialogControl(HWND dialog, int id)
{
    // Controls come in creation order, so when several share an id the first one made is found.
    for (DialogControl& control : DialogControls(dialog)) {
        if (control.id == id)
            return control;
    }
    return std::nullopt;
}

bool WaitForDialogControl(HWND dialog, int id, const std::function<bool(const DialogControl&)>& check,
                          unsigned milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        std::optional<DialogControl> control = FindDialogControl(dialog, id);
        // Each round takes a fresh copy, and check runs without the area's lock, so it may call
        // the other functions here. A control that does not exist yet counts as not ready rather
        // than as a failure.
        if (control && check(*control))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SelectListItem(HWND dialog, int id, int index)
{
    std::optional<DialogControl> control = FindDialogControl(dialog, id);
    if (!control || control->className != "COMBOBOX")
        return false;
    // SendMessageA returns only once the control's procedure has answered, so the selection is
    // settled when this returns. The index is not checked here; the control's answer decides.
    return SendMessageA(control->window, kUserSelectMessage, static_cast<WPARAM>(index), 0) == TRUE;
}

bool PressButton(HWND dialog, int id)
{
    std::optional<DialogControl> control = FindDialogControl(dialog, id);
    if (!control || control->className != "BUTTON")
        return false;
    return SendMessageA(control->window, kUserClickMessage, 0, 0) == TRUE;
}

bool PressCloseBox(HWND dialog)
{
    if (!IsWindow(dialog))
        return false;
    // True means that the close command was delivered, not that the dialog has ended: its
    // procedure may decline to close.
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

bool PressEscape(HWND dialog)
{
    return dialog && InjectMessage(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
}

bool PressEnter(HWND dialog)
{
    return dialog && InjectMessage(dialog, WM_KEYDOWN, VK_RETURN, 0);
}

void QueueDialogStep(std::function<void(HWND dialog)> step)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // The step is only stored, not run. Steps keep the order they were queued in, and ResetDialogs
    // drops those that are left.
    system.script.push_back(std::move(step));
}

size_t PendingDialogSteps()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.script.size();
}

void SetDialogIdleLimit(unsigned milliseconds)
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    system.idleLimit = milliseconds;
}

void FailNextDialog()
{
    DialogSystem& system = DialogSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // A flag, not a count: calling this twice in a row leaves the same state as calling it once.
    system.failNext = true;
}

void ResetDialogs()
{
    // Reset takes the lock itself, and std::mutex is not recursive, so no guard may be held here.
    // Running dialogs stay on the stack.
    DialogSystem::Instance().Reset();
}

} // namespace plat::testing
