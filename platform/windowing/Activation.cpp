/*
 * Keeps track of the active window, the focus window and whether the program is in the foreground,
 * and tells the windows about changes. Each change to the shared activation state is made under
 * system.lock, together with a note of who must hear of it, and the messages go out after the lock
 * is released. A handler therefore finds the new state in place and can call back in without
 * locking the mutex twice.
 */
#include "platform/windowing/Activation.h"

#include "platform/windowing/MessageDelivery.h"
#include "platform/windowing/WindowSystem.h"

namespace plat {

namespace {

// Called with system.lock held. The flag goes into the high word of WM_ACTIVATE's wParam: a
// minimised window being deactivated gets 0x10000.
WORD MinimisedFlag(const WindowSystem& system, HWND window)
{
    std::shared_ptr<WindowObject> object = system.Find(window);
    return object && (object->style & WS_MINIMIZE) ? 1 : 0;
}

} // namespace

bool ActivateWindow(HWND window)
{
    WindowSystem& system = WindowSystem::Instance();
    HWND previous = nullptr;
    HWND lostFocus = nullptr;
    HWND top = nullptr;
    WORD previousMinimised = 0;
    WORD topMinimised = 0;
    std::vector<HWND> topLevels;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        if (!system.FindOrFail(window))
            return false;
        top = system.TopLevelOf(window);
        if (!top || top == system.Desktop())
            return false;
        ActivationState& state = system.activation;
        if (state.active == top && state.foreground)
            return true;
        previous = state.active;
        previousMinimised = MinimisedFlag(system, previous);
        topMinimised = MinimisedFlag(system, top);
        // Focus inside the newly active top-level window stays; focus elsewhere is cleared here
        // and its holder gets WM_KILLFOCUS below. No new focus is chosen.
        if (state.focus && !system.IsSelfOrDescendant(state.focus, top)) {
            lostFocus = state.focus;
            state.focus = nullptr;
        }
        // The list stays empty when the program was already in the foreground, so WM_ACTIVATEAPP
        // goes out only on the way back from the background.
        if (!state.foreground)
            topLevels = system.TopLevelWindows();
        state.active = top;
        state.foreground = true;
    }
    if (previous && previous != top)
        Send(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, previousMinimised), reinterpret_cast<LPARAM>(top));
    if (lostFocus)
        Send(lostFocus, WM_KILLFOCUS, 0, 0);
    for (HWND each : topLevels)
        Send(each, WM_ACTIVATEAPP, TRUE, 0);
    Send(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, topMinimised), reinterpret_cast<LPARAM>(previous));
    return true;
}

void SendProgramToBackground()
{
    WindowSystem& system = WindowSystem::Instance();
    HWND previous = nullptr;
    HWND lostFocus = nullptr;
    WORD previousMinimised = 0;
    std::vector<HWND> topLevels;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        ActivationState& state = system.activation;
        if (!state.foreground)
            return;
        previous = state.active;
        previousMinimised = MinimisedFlag(system, previous);
        lostFocus = state.focus;
        // The reset comes after the old handles are copied, as the messages below still need them.
        state = ActivationState{};
        topLevels = system.TopLevelWindows();
    }
    if (previous)
        Send(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, previousMinimised), 0);
    for (HWND each : topLevels)
        Send(each, WM_ACTIVATEAPP, FALSE, 0);
    if (lostFocus)
        Send(lostFocus, WM_KILLFOCUS, 0, 0);
}

HWND MoveFocus(HWND window)
{
    WindowSystem& system = WindowSystem::Instance();
    HWND previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        previous = system.activation.focus;
        // Moving the focus to its present holder sends nothing. A null window takes the focus
        // away: the old holder gets WM_KILLFOCUS and no window gets WM_SETFOCUS.
        if (previous == window)
            return previous;
        system.activation.focus = window;
    }
    if (previous)
        Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window)
        Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

} // namespace plat
