/*
 * Holds the tables of windows and message queues and plays scripted input into them. Creating or
 * showing a top-level window settles which one is the main window; from then on CountTurn, called
 * for its thread, turns due script steps and steering lines into posted messages, cursor moves and
 * queued key and mouse elements, which AddScriptedKeys and TakeDesktopMouse hand out later. A
 * thread's queue is made on first use, and a thread-local guard removes it with the thread's
 * windows. The mutex is not recursive, so EndThread and Reset, which lock it themselves, must be
 * called without it.
 */
#include "platform/windowing/WindowSystem.h"

#include "platform/windowing/DesktopScreen.h"
#include "win32/base.h"
#include "win32/clock.h"
#include "win32/threads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace plat {

namespace {

// Handles are table keys that never repeat; the desktop keeps the first one for good.
constexpr ULONG_PTR kDesktopHandle = 0x10010;
constexpr ULONG_PTR kHandleStep = 2;

// Ends the calling thread's queue and windows when the thread ends.
struct QueueOwnerGuard
{
    // Stays 0 until the thread makes a queue, so a thread without one ends without touching the
    // window system.
    DWORD thread = 0;
    ~QueueOwnerGuard()
    {
        if (thread)
            WindowSystem::Instance().EndThread(thread);
    }
};
thread_local QueueOwnerGuard t_queueOwner;

} // namespace

int FramesSetting()
{
    const char* value = std::getenv("TALVERI_PLATFORM_FRAMES");
    if (!value || !*value)
        return 0;
    long long turns = 0;
    for (const char* c = value; *c; ++c) {
        // The bound is tested before the next digit is added: 100000000 may still take one more,
        // so the result is at most 1000000009 and fits an int. A sign, a space or any other
        // character makes the whole setting 0.
        if (*c < '0' || *c > '9' || turns > 100000000)
            return 0;
        turns = turns * 10 + (*c - '0');
    }
    return static_cast<int>(turns);
}

std::vector<InputStep> InputScriptSetting()
{
    const char* value = std::getenv("TALVERI_PLATFORM_INPUT");
    if (!value || !*value)
        return {};
    std::vector<std::string> refused;
    std::vector<InputStep> steps = ParseInputScript(value, &refused);
    for (const std::string& step : refused)
        std::fprintf(stderr, "TALVERI_PLATFORM_INPUT: step \"%s\" not understood, left out\n", step.c_str());
    return steps;
}

WindowSystem& WindowSystem::Instance()
{
    static WindowSystem* system = new WindowSystem; // outlives every thread's queue guard
    return *system;
}

WindowSystem::WindowSystem() : m_nextHandle(kDesktopHandle + kHandleStep)
{
    MakeDesktop();
}

// Needs the screen size set beforehand. The desktop's thread stays 0, which has no queue, so
// posting to it fails.
void WindowSystem::MakeDesktop()
{
    auto desktop = std::make_shared<WindowObject>();
    desktop->handle = reinterpret_cast<HWND>(kDesktopHandle);
    auto desktopClass = std::make_shared<WindowClass>();
    desktopClass->name = "#32769";
    desktop->windowClass = desktopClass;
    desktop->procedure = DefWindowProcA;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    desktop->rect = RECT{0, 0, screen.width, screen.height};
    m_desktop = desktop->handle;
    m_windows[m_desktop] = desktop;
}

std::shared_ptr<WindowObject> WindowSystem::Find(HWND window) const
{
    if (!window)
        return nullptr;
    auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second;
}

std::shared_ptr<WindowObject> WindowSystem::FindOrFail(HWND window) const
{
    std::shared_ptr<WindowObject> object = Find(window);
    if (!object)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return object;
}

HWND WindowSystem::Add(const std::shared_ptr<WindowObject>& window)
{
    window->handle = reinterpret_cast<HWND>(m_nextHandle);
    // Reset leaves this counter alone, so a handle kept from before a reset never matches a newer
    // window.
    m_nextHandle += kHandleStep;
    m_windows[window->handle] = window;
    if (window->windowClass)
        ++window->windowClass->windows;
    // The style and parent must be filled in before the call, since the link to the parent is made
    // here. An owned top-level window is not listed with its owner.
    if (window->IsChild()) {
        if (auto parent = Find(window->parent))
            parent->children.push_back(window->handle);
    }
    return window->handle;
}

void WindowSystem::Remove(HWND handle)
{
    std::shared_ptr<WindowObject> window = Find(handle);
    if (!window || handle == m_desktop)
        return;
    // A copy, because each child's Remove erases its handle from this window's own list while the
    // loop runs.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        Remove(child);
    if (window->IsChild()) {
        if (auto parent = Find(window->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
        }
    }
    if (window->windowClass && window->windowClass->windows > 0)
        --window->windowClass->windows;
    if (auto queue = QueueOf(window->thread))
        queue->Forget(handle);
    // No other window is activated in its place; the program counts as in the background until
    // something activates one.
    if (activation.active == handle) {
        activation.active = nullptr;
        activation.foreground = false;
    }
    if (activation.focus == handle)
        activation.focus = nullptr;
    desktop::Forget(handle);
    m_windows.erase(handle);
}

bool WindowSystem::IsSelfOrDescendant(HWND window, HWND ancestor) const
{
    for (std::shared_ptr<WindowObject> current = Find(window); current;) {
        // Tested before the step upwards, so a window counts as its own descendant. The walk ends
        // at the first window that is not a child; owners are not followed.
        if (current->handle == ancestor)
            return true;
        if (!current->IsChild())
            return false;
        current = Find(current->parent);
    }
    return false;
}

HWND WindowSystem::TopLevelOf(HWND window) const
{
    std::shared_ptr<WindowObject> current = Find(window);
    while (current && current->IsChild()) {
        std::shared_ptr<WindowObject> parent = Find(current->parent);
        // When the parent is no longer in the table, the last window found is the answer.
        if (!parent)
            break;
        current = parent;
    }
    return current ? current->handle : nullptr;
}

POINT WindowSystem::ClientOrigin(const WindowObject& window) const
{
    RECT insets = window.Insets();
    POINT origin = {window.rect.left + insets.left, window.rect.top + insets.top};
    // A child's rectangle is in its parent's client coordinates, so the parent's origin is added,
    // level by level. A parent at 100, 100 with insets of 4 and 23 and a frameless child at 10, 20
    // give 114, 143.
    if (window.IsChild()) {
        if (auto parent = Find(window.parent)) {
            POINT parentOrigin = ClientOrigin(*parent);
            origin.x += parentOrigin.x;
            origin.y += parentOrigin.y;
        }
    }
    return origin;
}

std::vector<HWND> WindowSystem::TopLevelWindows() const
{
    // The table has no order of its own, but handles only grow, so sorting them gives the order of
    // creation.
    std::vector<HWND> windows;
    for (const auto& entry : m_windows) {
        if (entry.first != m_desktop && !entry.second->IsChild())
            windows.push_back(entry.first);
    }
    // Creation order, so that messages to several windows go out in a stable order.
    std::sort(windows.begin(), windows.end(), std::less<HWND>());
    return windows;
}

std::shared_ptr<MessageQueue> WindowSystem::QueueOf(DWORD thread) const
{
    auto found = m_queues.find(thread);
    return found == m_queues.end() ? nullptr : found->second;
}

std::shared_ptr<MessageQueue> WindowSystem::QueueOfCallingThread()
{
    DWORD thread = GetCurrentThreadId();
    if (auto queue = QueueOf(thread))
        return queue;
    auto queue = std::make_shared<MessageQueue>(thread);
    m_queues[thread] = queue;
    // Arms the guard, whose destructor calls EndThread when this thread ends.
    t_queueOwner.thread = thread;
    return queue;
}

MSG WindowSystem::MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    MSG made = {};
    made.hwnd = window;
    made.message = message;
    made.wParam = wParam;
    made.lParam = lParam;
    made.time = GetTickCount();
    made.pt = screen.cursor;
    return made;
}

bool WindowSystem::PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool first)
{
    std::shared_ptr<WindowObject> object = FindOrFail(window);
    if (!object)
        return false;
    std::shared_ptr<MessageQueue> queue = QueueOf(object->thread);
    if (!queue) { // the desktop, which no thread of this program pumps
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    MSG made = MakeMessage(window, message, wParam, lParam);
    // Only an ordinary post can be turned down for lack of room; one put first is not checked.
    if (first) {
        queue->PostFirst(made);
    } else if (!queue->Post(made)) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    queue->changed.notify_all();
    return true;
}

std::optional<std::chrono::steady_clock::time_point> WindowSystem::WaitDeadline() const
{
    // With no limit there is no deadline, which differs from a deadline that has already passed.
    if (waitLimit == 0)
        return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimit);
}

void WindowSystem::NoteTopLevelCreated(HWND window, DWORD thread)
{
    // A later window does not displace the first one here; only NoteTopLevelShown can do that.
    if (pump.mainWindow)
        return;
    pump.mainWindow = window;
    pump.thread = thread;
    pump.turns = 0;
    pump.closePosted = false;
    pump.limit = pump.limitOverride >= 0 ? pump.limitOverride : FramesSetting();
    pump.script = InputScriptSetting();
    pump.steer = SteerFile();
}

void WindowSystem::NoteTopLevelShown(HWND window, DWORD thread)
{
    if (pump.mainWindow == window) {
        pump.mainShown = true;
        return;
    }
    // Once a main window has been visible, showing another changes nothing, even if the first is
    // gone by then.
    if (pump.mainShown)
        return;
    pump.mainWindow = window;
    pump.thread = thread;
    pump.mainShown = true;
    // Script turns count from the new main window, so the count and the script start afresh. If a
    // hidden window had used up 3 turns, the next turn is 1 again, and steps meant for turn 1 are
    // still played.
    pump.turns = 0;
    pump.closePosted = false;
    pump.limit = pump.limitOverride >= 0 ? pump.limitOverride : FramesSetting();
    pump.script = InputScriptSetting();
    pump.steer = SteerFile();
}

void WindowSystem::CountTurn(DWORD thread)
{
    // Turns of other threads don't count, so they cannot advance the script or bring the close
    // nearer.
    if (!pump.mainWindow || pump.thread != thread)
        return;
    ++pump.turns;
    for (const std::string& line : pump.steer.TakeNewLines()) {
        // Skipped without a message; parsed as a step, it could be reported as not understood.
        if (line.compare(0, 5, "shot ") == 0)
            continue;
        if (line == "close") {
            if (Find(pump.mainWindow))
                PostToWindow(pump.mainWindow, WM_CLOSE, 0, 0);
            continue;
        }
        // "+N STEP": the step N turns after the next one, so that a driver can space steps that must not share a
        // turn (a click's release before the next press).
        unsigned delay = 0;
        std::string text = line;
        if (line.size() > 1 && line[0] == '+') {
            const size_t space = line.find(' ');
            const std::string digits = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            // At most six digits, so std::stoul cannot overflow and throw.
            if (space != std::string::npos && !digits.empty() && digits.size() <= 6 &&
                digits.find_first_not_of("0123456789") == std::string::npos) {
                delay = static_cast<unsigned>(std::stoul(digits));
                text = line.substr(space + 1);
            }
        }
        std::vector<std::string> refused;
        // The current turn is put in front to make an ordinary script step: "+2 STEP" read in turn
        // 10 is parsed as "12 STEP". Without a delay it is "10 STEP", which the loop below can
        // still play in this same turn.
        for (const InputStep& step : ParseInputScript(std::to_string(pump.turns + delay) + " " + text, &refused))
            pump.script.push_back(step);
        if (!refused.empty())
            std::fprintf(stderr, "TALVERI_PLATFORM_STEER: step \"%s\" not understood, left out\n", line.c_str());
    }
    for (const InputStep& step : pump.script) {
        // The release falls on the turn after the last one held: a step at turn 5 lasting 3 turns
        // is down in 5, 6 and 7 and released in 8. A key is added again on each held turn, because
        // a keyboard read empties the list.
        const bool release = step.turn + step.turns == pump.turns;
        if (step.action == InputStep::Action::Key && pump.turns >= step.turn && pump.turns < step.turn + step.turns)
            pump.heldKeys.push_back(step.directInputKey);
        // A drag moves the pointer at each turn between its press and its release.
        const bool dragging = step.action == InputStep::Action::Drag && pump.turns > step.turn && !release &&
                              pump.turns < step.turn + step.turns && (!step.slow || (pump.turns - step.turn) % 2 == 0);
        if (step.turn != pump.turns && !release && !dragging)
            continue;
        const unsigned since = pump.turns - step.turn;
        // The DirectInput mouse's button element: 12 the left, 13 the right.
        const DWORD button = step.action == InputStep::Action::RightClick || step.right ? 13 : 12;
        const bool pointer = step.action != InputStep::Action::Key && step.action != InputStep::Action::Text;
        // A click is released where it was pressed, so only a drag moves the pointer on its
        // release.
        if (pointer && (!release || step.action == InputStep::Action::Drag)) {
            if (std::shared_ptr<WindowObject> window = Find(pump.mainWindow)) {
                const POINT origin = ClientOrigin(*window);
                const POINT at = PointerOfStep(step, since);
                const POINT target{origin.x + at.x, origin.y + at.y};
                // The DirectInput mouse reports relative motion, so the distance from the present
                // cursor is queued: from x 100 to 130 gives 30. An axis that did not move adds
                // nothing.
                if (target.x != screen.cursor.x)
                    desktopInput.scriptedMouse.push_back(
                        {0, static_cast<DWORD>(static_cast<LONG>(target.x - screen.cursor.x))});
                if (target.y != screen.cursor.y)
                    desktopInput.scriptedMouse.push_back(
                        {4, static_cast<DWORD>(static_cast<LONG>(target.y - screen.cursor.y))});
                // Set before the messages below are posted, since MakeMessage stamps them with
                // this position.
                screen.cursor = target;
            }
        }
        if (pointer && step.action != InputStep::Action::Move && step.action != InputStep::Action::Wheel &&
            (since == 0 || release))
            desktopInput.scriptedMouse.push_back({button, release ? 0u : 0x80u});
        // The DirectInput mouse's wheel element: 8.
        if (step.action == InputStep::Action::Wheel && !release)
            desktopInput.scriptedMouse.push_back({8, static_cast<DWORD>(static_cast<LONG>(step.notches * WHEEL_DELTA))});
        for (ScriptMessage message : MessagesOfStep(step, release, since)) {
            // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages, so the
            // client origin is added to the step's point.
            if (message.message == WM_MOUSEWHEEL)
                if (std::shared_ptr<WindowObject> window = Find(pump.mainWindow)) {
                    const POINT origin = ClientOrigin(*window);
                    message.lParam = MAKELPARAM(origin.x + step.x, origin.y + step.y);
                }
            PostToWindow(pump.mainWindow, message.message, message.wParam, message.lParam);
        }
    }
    // Comes after the steps, so input due in the last turn is posted ahead of WM_CLOSE. The flag
    // keeps it to one WM_CLOSE, even when the program declines to close.
    if (pump.limit > 0 && pump.turns >= static_cast<unsigned>(pump.limit) && !pump.closePosted) {
        pump.closePosted = true;
        if (Find(pump.mainWindow))
            PostToWindow(pump.mainWindow, WM_CLOSE, 0, 0);
    }
}

void WindowSystem::AddScriptedKeys(BYTE* state)
{
    for (BYTE key : pump.heldKeys)
        state[key] = 0x80;
    // Emptied after one read; a key still held by its step comes back with the next turn.
    pump.heldKeys.clear();
    // Merged with OR so that a key up on the desktop does not clear one the script holds down.
    for (size_t key = 0; key < desktopInput.keys.size(); ++key)
        state[key] |= desktopInput.keys[key];
    for (BYTE key : desktopInput.tapped)
        state[key] = 0x80;
    desktopInput.tapped.clear();
}

std::vector<DesktopInput::MouseElement> WindowSystem::TakeDesktopMouse()
{
    std::vector<DesktopInput::MouseElement> elements(desktopInput.mouse.begin(), desktopInput.mouse.end());
    desktopInput.mouse.clear();
    std::deque<DesktopInput::MouseElement>& scripted = desktopInput.scriptedMouse;
    while (!scripted.empty()) {
        const DesktopInput::MouseElement element = scripted.front();
        const bool button = element.offset >= 12;
        // Stops at a release whose press was read in this same turn, and leaves everything behind
        // it queued so the order holds. If the press is read in turn 7, another read in turn 7
        // gets nothing past it, and a read in turn 8 gets the release.
        if (button && !(element.data & 0x80) && desktopInput.scriptedDownTurn == pump.turns)
            break;
        scripted.pop_front();
        elements.push_back(element);
        if (button && element.data & 0x80)
            desktopInput.scriptedDownTurn = pump.turns;
    }
    return elements;
}

void WindowSystem::FailIncoming(MessageQueue& queue)
{
    for (auto& sent : queue.incoming) {
        // The state is set before the wake-up, and the wake-up goes to the sender's queue, not to
        // the one that received the message.
        sent->state = SentMessage::State::Failed;
        sent->sender->changed.notify_all();
    }
    queue.incoming.clear();
}

void WindowSystem::EndThread(DWORD thread)
{
    std::lock_guard<std::mutex> guard(lock);
    // Handles are gathered first because Remove erases from the table being walked. Removing a
    // parent may already have taken a child on this list; the second Remove then finds nothing and
    // returns.
    std::vector<HWND> owned;
    for (const auto& entry : m_windows) {
        if (entry.second->thread == thread)
            owned.push_back(entry.first);
    }
    for (HWND window : owned)
        Remove(window);
    // The queue goes after the windows, since Remove still looks it up to make it forget each
    // handle.
    if (auto queue = QueueOf(thread)) {
        FailIncoming(*queue);
        m_queues.erase(thread);
    }
}

void WindowSystem::Reset()
{
    std::lock_guard<std::mutex> guard(lock);
    // The queues themselves stay in the table, so threads still running keep theirs; only their
    // contents are dropped.
    for (auto& entry : m_queues) {
        FailIncoming(*entry.second);
        entry.second->ClearPosted();
        entry.second->changed.notify_all();
    }
    m_windows.clear();
    classes.Clear();
    activation = ActivationState{};
    screen = ScreenState{};
    // Puts the tests' turn limit back to -1 too, so the environment decides again.
    pump = PumpState{};
    desktopInput = DesktopInput{};
    waitLimit = 0;
    // Must come last: it takes its size from the fresh screen and enters the desktop in the
    // emptied table.
    MakeDesktop();
}

} // namespace plat
