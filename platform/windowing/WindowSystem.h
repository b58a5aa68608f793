#pragma once
// The window system's state: one lock over the class table, the window table, the threads'
// message queues, activation, the screen and cursor, the main window's pump and the tests'
// settings. The lock is never held while a window procedure runs; methods below expect it
// held unless they say otherwise.

#include "platform/windowing/InputScript.h"
#include "platform/windowing/MessageQueue.h"
#include "platform/windowing/SteerFile.h"
#include "platform/windowing/WindowClassTable.h"
#include "platform/windowing/WindowObject.h"
#include "win32/windowing.h"

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

struct ActivationState
{
    HWND active = nullptr; // the active top-level window, null while the program is in the background
    HWND focus = nullptr;
    bool foreground = false;
};

struct ScreenState
{
    int width = 1920;
    int height = 1080;
    POINT cursor = {0, 0};
    UINT doubleClickTime = 500;
    int cursorCount = 0;
    HCURSOR cursorShape = nullptr;
};

struct PumpState
{
    HWND mainWindow = nullptr; // the first top-level window created, or the first shown (see NoteTopLevelShown)
    DWORD thread = 0;          // its thread
    bool mainShown = false;    // the main window has been visible
    unsigned turns = 0;
    int limit = 0; // 0: the main window is never closed
    bool closePosted = false;
    int limitOverride = -1; // set by the tests; negative: the environment decides
    std::vector<InputStep> script; // TALVERI_PLATFORM_INPUT, read when the main window is taken, and the steered steps
    SteerFile steer;               // TALVERI_PLATFORM_STEER: steps added while the program runs
    std::vector<BYTE> heldKeys;    // the DirectInput keys of the steps whose turn came, until the next read
};

// What the desktop's keyboard and mouse did, for the DirectInput stand-in's default keyboard and mouse, while real
// windows are shown.
struct DesktopInput
{
    std::array<BYTE, 256> keys{}; // 0x80 for each DirectInput key held now
    std::vector<BYTE> tapped;     // keys that went down since the last keyboard read: a tap between reads counts
    struct MouseElement
    {
        DWORD offset; // in DIMOUSESTATE2: 0 x, 4 y, 8 wheel, 12 + n button n
        DWORD data;   // motion (a LONG's bits), or 0x80 / 0 for a button
    };
    std::deque<MouseElement> mouse; // the newest 1024 since the last read
    // The input script's clicks for the default mouse: the pointer's motion and the left button, in turn order. A
    // button's release waits for a read in a later turn than the one that took it down, so that every click is
    // seen down by one frame at least, as a real click lasts longer than a frame.
    std::deque<MouseElement> scriptedMouse;
    unsigned scriptedDownTurn = 0; // the turn in which a read took the last scripted button down
    // Game controllers: each one plugged in since the start, and what their sticks, triggers and buttons did.
    struct Pad
    {
        int id;           // SDL's instance id
        std::string name;
        bool attached;
    };
    std::vector<Pad> pads;
    struct PadElement
    {
        int pad;
        bool button;   // else an axis
        int index;     // axes: 0-3 left x, left y, right x, right y, 4-5 left and right trigger; buttons as SDL's
                       // game controller numbers them (0 A, 1 B, 2 X, 3 Y, 4 back, 6 start, 7-8 sticks,
                       // 9-10 shoulders, 11-14 pad up, down, left, right)
        int value;     // axes -32768 to 32767 (triggers from 0), buttons 1 down, 0 up
    };
    std::deque<PadElement> padElements; // the newest 1024 since the last read
};

class WindowSystem
{
public:
    static WindowSystem& Instance();

    std::mutex lock;
    WindowClassTable classes;
    ActivationState activation;
    ScreenState screen;
    PumpState pump;
    DesktopInput desktopInput;
    DWORD waitLimit = 0; // milliseconds; 0: message waits are not bounded

    HWND Desktop() const { return m_desktop; }
    std::shared_ptr<WindowObject> Find(HWND window) const;
    // Find, with ERROR_INVALID_WINDOW_HANDLE when there is none.
    std::shared_ptr<WindowObject> FindOrFail(HWND window) const;
    HWND Add(const std::shared_ptr<WindowObject>& window);
    // Takes the window and its children out of every table without a message.
    void Remove(HWND window);
    bool IsSelfOrDescendant(HWND window, HWND ancestor) const;
    HWND TopLevelOf(HWND window) const;
    // The client area's top-left corner in screen coordinates.
    POINT ClientOrigin(const WindowObject& window) const;
    std::vector<HWND> TopLevelWindows() const;

    std::shared_ptr<MessageQueue> QueueOf(DWORD thread) const;
    // The calling thread's queue, made on first use.
    std::shared_ptr<MessageQueue> QueueOfCallingThread();
    // A message stamped with the tick count and the cursor position of now.
    MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    // Posts to the queue of the window's thread; false with the last error set.
    bool PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool first = false);
    // When a wait bounded by the tests ends; none when waits are not bounded.
    std::optional<std::chrono::steady_clock::time_point> WaitDeadline() const;

    // The pump of the main window: a top-level window was created, was shown, and a thread
    // begins a turn. The first top-level window created stands in as the main window until a
    // top-level window is shown while it has never been visible: that one is then the main
    // window, its turns counted from there. A program's invisible message window so never
    // takes the place of the window or dialog the player sees.
    void NoteTopLevelCreated(HWND window, DWORD thread);
    void NoteTopLevelShown(HWND window, DWORD thread);
    void CountTurn(DWORD thread);
    // The DirectInput keys of the input script's steps whose turn has come since the last keyboard read, set in
    // state: a key step is down for one read, the first at or after its turn (a frame's pump may take several
    // turns before the frame reads the keyboard).
    // The desktop's keys held now or tapped since the last read are set too.
    void AddScriptedKeys(BYTE* state);
    // The desktop mouse's elements since the last call, oldest first.
    std::vector<DesktopInput::MouseElement> TakeDesktopMouse();

    // Take the lock themselves: a thread ends (its queue and windows go), and the tests' reset.
    void EndThread(DWORD thread);
    void Reset();

private:
    WindowSystem();
    void MakeDesktop();
    static void FailIncoming(MessageQueue& queue);

    std::unordered_map<HWND, std::shared_ptr<WindowObject>> m_windows;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> m_queues;
    HWND m_desktop = nullptr;
    ULONG_PTR m_nextHandle;
};

// TALVERI_PLATFORM_FRAMES as a turn count; 0 when unset or not a whole number above 0.
int FramesSetting();
// The steps of TALVERI_PLATFORM_INPUT (none when unset); steps it cannot read are named on standard error.
std::vector<InputStep> InputScriptSetting();

} // namespace plat
