#pragma once
// Steering of the headless window system for tests: the user's actions on windows, the
// screen, the cursor and the main window's pump. The actions run the windows' procedures on
// the windows' own threads, as the platform's input does: an action on a window of another
// thread waits until that thread pumps (bounded by SetMessageWaitLimit). Every setting stays
// until ResetWindows().

#include "win32/windowing.h"

namespace plat::testing {

// Back to the start: headless, every window gone without any procedure being called, no class
// registered, every queue empty (threads waiting in SendMessageA get 0), the program in the
// background, a 1920 x 1080 screen with the cursor at 0, 0, a double-click time of 500 ms,
// the cursor display count 0, no main window, the pump's turn limit from
// TALVERI_PLATFORM_FRAMES again, message waits unbounded.
void ResetWindows();

// Real windows (through SDL2: with SDL_VIDEODRIVER=dummy, without a display) or headless from now on; every window
// shown on the screen so far is taken off it. False when real windows cannot be had (the run stays headless).
bool UseRealWindows(bool real);
// The SDL window id of the window on the screen (SDL events name it), 0 when it is not shown there.
unsigned ScreenWindowId(HWND window);

// The user drags the window's frame to this client size: the window leaves the minimised and
// maximised state, keeps its top-left corner and gets WM_SIZE (SIZE_RESTORED, width and
// height). False for a negative size or a handle that is not a window.
bool ResizeWindow(HWND window, int clientWidth, int clientHeight);

// The user minimises or restores the window (ShowWindow SW_MINIMIZE and SW_RESTORE: WM_SIZE,
// and the program goes to the background or comes back with the window active).
bool MinimiseWindow(HWND window);
bool RestoreWindow(HWND window);

// The user brings the program to the front with this window active (WM_ACTIVATEAPP,
// WM_ACTIVATE, WM_SETFOCUS), or switches to another program (WM_ACTIVATE WA_INACTIVE,
// WM_ACTIVATEAPP FALSE, WM_KILLFOCUS).
bool BringToForeground(HWND window);
void SendToBackground();

// Puts a message at the end of the queue of the window's thread, stamped as the system
// stamps input (tick count, cursor position). A null window means the main window. False when
// there is no such window (or its queue is full).
bool InjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The main window since the reset (it may have been destroyed since), or null: the first
// top-level window shown, or until one is shown, the first created (see win32/windowing.h).
HWND MainWindow();

// The user moves the cursor to this screen position (clamped to the screen). No message is
// sent; GetCursorPos reports it.
void MoveCursor(int x, int y);

// The screen size that GetSystemMetrics, the desktop window, the cursor's clamp and maximised
// windows use; each side 1 to 16384, else false and nothing changes. The cursor is clamped
// into the new screen.
bool SetScreenSize(int width, int height);

// What GetDoubleClickTime answers, in milliseconds (1 to 5000, else false).
bool SetSystemDoubleClickTime(unsigned milliseconds);

// Turns of the main window's pump: calls of PeekMessageA and GetMessageA on its thread since
// it was created, or since it was shown when it took the place of an invisible stand-in.
unsigned PumpTurns();

// The turn at whose start WM_CLOSE is posted to the main window, as TALVERI_PLATFORM_FRAMES=N
// sets it: 0 never; negative hands the decision back to the environment variable (read when
// the next main window is created). Applies to the main window there is, or to the next one.
void SetPumpTurnLimit(int turns);

// Bounds every message wait: a cross-thread SendMessageA fails (0, ERROR_TIMEOUT), a
// GetMessageA ends as if WM_QUIT came (0, ERROR_TIMEOUT) and WaitMessage fails once it has
// waited this long. 0 (the default) waits without a bound.
void SetMessageWaitLimit(unsigned milliseconds);

} // namespace plat::testing
