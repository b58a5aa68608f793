/*
 * Shows the programs' top-level windows as SDL windows on the real desktop and turns the desktop's
 * events into window messages and DirectInput data. Follow copies a window's state outwards,
 * ShowFrame draws its pixels, and Pump brings events in and hands them to the On... handlers. Two
 * locks are in play, the window system's and the screen's: one is released before the other is
 * taken. Whether real windows are used is decided once, on the first call to Enabled, and stays
 * until ChooseMode changes it; in a headless run most calls return early.
 */
#include "platform/windowing/DesktopScreen.h"

#include "platform/windowing/Activation.h"
#include "platform/windowing/DesktopKeys.h"
#include "platform/windowing/Display.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/codepage.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::desktop {

namespace {

// The input method's messages: the composition string changed, the result string is there (GCS_COMPSTR and
// GCS_RESULTSTR in lParam, the character in wParam, as the code reads them).
constexpr LPARAM kCompositionPart = 0x0008;
constexpr LPARAM kCompositionResult = 0x0800;
// The limit on waiting mouse elements and, separately, on waiting pad elements; past it the oldest
// are dropped, so a program that never reads them does not make the queues grow.
constexpr size_t kKeptMouseElements = 1024;
// Bounds one pump, so a steady stream of events cannot keep it from returning; the rest wait in
// SDL's queue.
constexpr size_t kEventsPerPump = 1024;

// What was last told to SDL about one window. Follow compares it with the window's present state
// and calls SDL for the differences.
struct ScreenWindow
{
    SDL_Window* window = nullptr;
    Uint32 id = 0;
    // The client size as the program sees it, which in full screen differs from the SDL window's
    // size.
    int clientWidth = 0;
    int clientHeight = 0;
    std::string title;
    bool fullScreen = false;
    bool hidden = false;
};

// The desktop's side of the window system, guarded by its own lock.
struct Screen
{
    std::mutex lock; // never held while the window system's lock is taken
    int mode = -1;   // -1 not decided, 0 headless, 1 real windows
    bool videoStarted = false;
    std::unordered_map<HWND, ScreenWindow> windows;
    std::unordered_map<HWND, bool> fullScreen; // asked by the program, also before the window is shown
    std::vector<SDL_GameController*> controllers;
};

Screen& TheScreen()
{
    static Screen* screen = new Screen; // outlives the windows destroyed during exit
    return *screen;
}

// The pointer's state over the windows: which window took the buttons going down, and the input method's.
struct PointerState
{
    // Set by a button going down and cleared when the last button is up. The window may be
    // destroyed in between, so OnPointer looks it up before using it.
    HWND captured = nullptr;
    // The buttons now down, as SDL's mask bits.
    unsigned buttons = 0;
    // True from WM_IME_STARTCOMPOSITION until WM_IME_ENDCOMPOSITION has been posted.
    bool composing = false;
};

PointerState& ThePointer()
{
    static PointerState state;
    return state;
}

// A variable that is set but empty counts as not set.
bool HasValue(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Needs the screen's lock. The hints come before SDL_Init because some are read while it starts.
// Once started, video stays up, and a later change of mode uses it again.
bool StartVideo(Screen& screen)
{
    if (screen.videoStarted)
        return true;
    // The programs' own handlers keep SIGINT and SIGTERM; a click on an inactive window is a click too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Frames go to the window through the display's own framebuffer: the window is not made again for an OpenGL
    // renderer, and its pixels are the frame's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Game controllers report whichever window has the focus: the DirectInput pads' own cooperative level decides.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "window system: no real windows (%s); the run is headless\n", SDL_GetError());
        return false;
    }
    screen.videoStarted = true;
    return true;
}

// "headless" is final, and "window" tries to start even without a display variable. With no
// setting or an unknown one, DISPLAY or WAYLAND_DISPLAY must have a value. A failed start also
// gives 0.
int ModeOfEnvironment(Screen& screen)
{
    const char* setting = std::getenv("TALVERI_PLATFORM_WINDOW");
    const std::string value = setting ? setting : "";
    if (value == "headless")
        return 0;
    if (!value.empty() && value != "window")
        std::fprintf(stderr, "TALVERI_PLATFORM_WINDOW: \"%s\" is neither headless nor window, left out\n",
                     value.c_str());
    if (value != "window" && !HasValue("DISPLAY") && !HasValue("WAYLAND_DISPLAY"))
        return 0;
    return StartVideo(screen) ? 1 : 0;
}

// A full-screen window covers its display: without a window manager nobody else moves it there, so it goes there
// itself, without its border, before it asks for the full-screen state that a window manager keeps it in.
void CoverDisplay(SDL_Window* window)
{
    SDL_Rect bounds;
    // A negative index means that SDL could not tell the display, and the first one is taken.
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(index >= 0 ? index : 0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    // Asked for even when the bounds could not be read, so that SDL can still do the covering.
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The window as a window again: its border, its client size and its place.
void Uncover(SDL_Window* window, POINT origin, int width, int height)
{
    // The full-screen state is left first, so that border, size and place apply to an ordinary
    // window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, origin.x, origin.y);
}

// Needs the screen's lock. The programs' full-screen requests go too, so after a change of mode
// they must be made again.
void DestroyAll(Screen& screen)
{
    for (auto& entry : screen.windows)
        if (entry.second.window)
            SDL_DestroyWindow(entry.second.window);
    screen.windows.clear();
    screen.fullScreen.clear();
}

// A window's text (the system code page) as UTF-8.
std::string Utf8Of(const std::string& text)
{
    if (text.empty())
        return text;
    // A byte of the system code page gives at most one UTF-16 unit, so the text's length is room
    // enough.
    std::vector<WCHAR> wide(text.size() + 1);
    int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size()));
    // If the conversion fails, the bytes are passed on as they are, so the window keeps some
    // title.
    if (units <= 0)
        return text;
    // A UTF-16 unit needs at most three bytes of UTF-8, so four per unit always fits: 5 units get
    // 21 bytes.
    std::vector<char> utf8(static_cast<size_t>(units) * 4 + 1);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                    nullptr);
    return bytes > 0 ? std::string(utf8.data(), static_cast<size_t>(bytes)) : text;
}

// UTF-8 from SDL to UTF-16 units; bytes that are not UTF-8 are left out.
std::u16string Utf16Of(const char* text)
{
    std::u16string out;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c;) {
        // The lead byte's top bits give the sequence's length: 0xC3 shifted right by 5 is 6, so
        // two bytes. A stray continuation byte gives 0 and is skipped.
        const int length = *c < 0x80 ? 1 : (*c >> 5) == 0x6 ? 2 : (*c >> 4) == 0xE ? 3 : (*c >> 3) == 0x1E ? 4 : 0;
        if (length == 0) {
            ++c;
            continue;
        }
        // The mask strips the length bits. For E3 81 82, 0xE3 & 0x0F is 3, then the loop adds six
        // bits at a time: 0xC1, then 0x3042.
        char32_t code = length == 1 ? *c : *c & (0x7F >> length);
        int k = 1;
        // The terminating 0 is not a continuation byte, so a sequence cut short ends the loop
        // before the text's end is passed.
        for (; k < length && (c[k] & 0xC0) == 0x80; ++k)
            code = (code << 6) | (c[k] & 0x3F);
        // Moves past the bytes used, so after a broken sequence decoding resumes at the byte that
        // broke it.
        c += k;
        if (k != length || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        if (code >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, which gives 0xD83D
            // and 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// Where an SDL event belongs: a top-level window and the factors that turn SDL's positions into
// client pixels. A null window means that the event has none here.
struct Target
{
    HWND window = nullptr;
    double scaleX = 1; // client pixels per screen pixel
    double scaleY = 1;
};

// Takes the screen's lock, so it must be called before the window system's is taken. With a client
// width of 640 in an SDL window 1280 wide, scaleX is 0.5.
Target TargetOf(Uint32 id)
{
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    for (auto& entry : screen.windows) {
        if (entry.second.id != id || !entry.second.window)
            continue;
        Target target{entry.first};
        int width = 0, height = 0;
        SDL_GetWindowSize(entry.second.window, &width, &height);
        // A size of 0 would divide by zero; the factors then stay 1.
        if (width > 0 && height > 0) {
            target.scaleX = static_cast<double>(entry.second.clientWidth) / width;
            target.scaleY = static_cast<double>(entry.second.clientHeight) / height;
        }
        return target;
    }
    return {};
}

// The window that takes the keyboard's messages: the focus window when it is inside the window, else the window.
HWND KeyboardWindow(WindowSystem& system, HWND top)
{
    // The caller holds the window system's lock. A focus window under another top-level window is
    // passed over.
    HWND focus = system.activation.focus;
    return focus && system.TopLevelOf(focus) == top ? focus : top;
}

// The deepest visible child under a client point of the window (a group box lets the point through), and the point
// in its client coordinates.
HWND WindowAt(WindowSystem& system, HWND window, POINT& point)
{
    std::shared_ptr<WindowObject> object = system.Find(window);
    if (!object)
        return window;
    // The first child in the list that contains the point wins, so the list's order decides
    // between overlapping children. The caller holds the window system's lock.
    for (HWND child : object->children) {
        std::shared_ptr<WindowObject> inner = system.Find(child);
        if (!inner || !(inner->style & WS_VISIBLE))
            continue;
        // Left and top edges belong to the child, right and bottom do not, so a point on the line
        // between two neighbours hits one of them.
        const RECT& rect = inner->rect;
        if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom)
            continue;
        if (inner->windowClass && inner->windowClass->name == "BUTTON" && (inner->style & 0xF) == 0x7)
            continue;
        const RECT insets = inner->Insets();
        // A child's rectangle is in its parent's client coordinates: with left 10 and an inset of
        // 2, x 50 becomes 38.
        POINT local = {point.x - rect.left - insets.left, point.y - rect.top - insets.top};
        HWND found = WindowAt(system, child, local);
        // The recursive call has already moved local into the deepest window's coordinates, so
        // copying it back on the way out hands the caller the point that fits the window found.
        point = local;
        return found;
    }
    return window;
}

// The buttons come from the caller's own record, so they match the event being handled; Shift and
// Ctrl are read from SDL at this moment.
WPARAM MouseKeys(unsigned buttons)
{
    WPARAM keys = 0;
    const SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (modifiers & KMOD_CTRL)
        keys |= MK_CONTROL;
    if (buttons & SDL_BUTTON_LMASK)
        keys |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        keys |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        keys |= MK_MBUTTON;
    return keys;
}

// The offset says what moved: 0 and 4 are the x and y movement, 8 is the wheel and 12 upwards the
// buttons. The caller holds the window system's lock.
void PushMouseElement(WindowSystem& system, DWORD offset, DWORD data)
{
    std::deque<DesktopInput::MouseElement>& mouse = system.desktopInput.mouse;
    mouse.push_back({offset, data});
    while (mouse.size() > kKeptMouseElements)
        mouse.pop_front();
}

void OnKey(const SDL_KeyboardEvent& event, HWND top)
{
    const KeyCodes key = KeyOfUsage(event.keysym.scancode);
    if (!key.directInputKey && !key.virtualKey)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    // Alt without Ctrl, or F10, makes a system key: Alt+F4 arrives as WM_SYSKEYDOWN, Ctrl+Alt+F4
    // as WM_KEYDOWN.
    const bool system = (alt && !(event.keysym.mod & KMOD_CTRL)) || key.virtualKey == VK_F10;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const LPARAM parameter =
        KeyMessageParameter(key.directInputKey, down, event.repeat != 0, alt) | kCharactersFromText;
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    // The DirectInput state is kept even when the event has no window, so a key released elsewhere
    // does not stay down.
    if (key.directInputKey) {
        DesktopInput& input = windows.desktopInput;
        input.keys[key.directInputKey] = down ? 0x80 : 0;
        // New presses are listed apart from the state, so a key pressed and released between two
        // reads is not lost. Repeats are left out, and past 256 waiting keys new ones are dropped.
        if (down && !event.repeat && input.tapped.size() < 256)
            input.tapped.push_back(key.directInputKey);
    }
    if (key.virtualKey && top)
        windows.PostToWindow(KeyboardWindow(windows, top), message, key.virtualKey, parameter);
}

void OnText(const char* text, HWND top)
{
    // Converted before the lock is taken, as it touches no shared state.
    const std::u16string units = Utf16Of(text);
    if (!top || units.empty())
        return;
    PointerState& pointer = ThePointer();
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    HWND target = KeyboardWindow(windows, top);
    // Plain typing: one WM_CHAR for each UTF-16 unit, so a character beyond 16 bits arrives as two
    // messages.
    if (!pointer.composing) {
        for (char16_t unit : units)
            windows.PostToWindow(target, WM_CHAR, unit, 1);
        return;
    }
    // The input method's result: the composition shown so far taken back, then the result's characters, the last
    // one with the result flag.
    windows.PostToWindow(target, WM_IME_COMPOSITION, 0, kCompositionPart);
    // For a result of two units, the first carries the composition flag and the second the result
    // flag; the end message follows.
    for (size_t i = 0; i < units.size(); ++i)
        windows.PostToWindow(target, WM_IME_COMPOSITION, units[i],
                             i + 1 == units.size() ? kCompositionResult : kCompositionPart);
    windows.PostToWindow(target, WM_IME_ENDCOMPOSITION, 0, 0);
    pointer.composing = false;
}

// The composition as the input method has it now: started with its first text, then each new text replaces the one
// shown (a composition character 0 takes the shown one back, the text's characters follow), and an empty text ends it.
void OnEditing(const char* text, HWND top)
{
    // An empty text without a composition is ignored, so one that follows OnText's end message
    // does not end it twice.
    PointerState& pointer = ThePointer();
    const bool empty = !text || !*text;
    if (!top || (empty && !pointer.composing))
        return;
    const std::u16string units = empty ? std::u16string() : Utf16Of(text);
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    const HWND target = KeyboardWindow(windows, top);
    if (!pointer.composing)
        windows.PostToWindow(target, WM_IME_STARTCOMPOSITION, 0, 0);
    // Typing "k" and then "ka" posts the start, 0 and k, and then 0, k and a: the 0 clears what is
    // shown before the new text.
    windows.PostToWindow(target, WM_IME_COMPOSITION, 0, kCompositionPart);
    for (char16_t unit : units)
        windows.PostToWindow(target, WM_IME_COMPOSITION, unit, kCompositionPart);
    pointer.composing = !empty;
    if (empty)
        windows.PostToWindow(target, WM_IME_ENDCOMPOSITION, 0, 0);
}

// Moves the cursor to a client point of the window; the window (or its child) under it gets the message.
void OnPointer(const Target& target, int x, int y, UINT message, WPARAM keys)
{
    PointerState& pointer = ThePointer();
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    std::shared_ptr<WindowObject> top = windows.Find(target.window);
    if (!top)
        return;
    // From here on the point is in the window's client pixels, whatever size the desktop shows it
    // at.
    POINT point = {static_cast<LONG>(x * target.scaleX), static_cast<LONG>(y * target.scaleY)};
    const POINT origin = windows.ClientOrigin(*top);
    // The cursor is stored in screen coordinates before the message is posted, so GetCursorPos
    // already agrees with it when the program reads it.
    windows.screen.cursor = POINT{origin.x + point.x, origin.y + point.y};
    HWND receiver = target.window;
    // While a button is held, the window that took it keeps getting the mouse. If it has been
    // destroyed, the window under the point is used instead.
    if (pointer.captured && windows.Find(pointer.captured)) {
        receiver = pointer.captured;
        if (std::shared_ptr<WindowObject> captured = windows.Find(receiver)) {
            const POINT inner = windows.ClientOrigin(*captured);
            // Worked out from the screen position, so the point may be negative or beyond the
            // window's edge during a drag.
            point = POINT{windows.screen.cursor.x - inner.x, windows.screen.cursor.y - inner.y};
        }
    } else {
        receiver = WindowAt(windows, target.window, point);
    }
    // The receiver of a press becomes the captured window; OnButton lets it go.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
        message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
        pointer.captured = receiver;
    // The casts keep the low 16 bits: -5 travels as 0xFFFB, and a reader gets it back by treating
    // the word as signed.
    windows.PostToWindow(receiver, message, keys, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// Takes the window system's lock itself, so it must not be called with that lock held.
bool TakesDoubleClicks(HWND window)
{
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    std::shared_ptr<WindowObject> object = windows.Find(window);
    return object && object->windowClass && (object->windowClass->style & CS_DBLCLKS);
}

void OnButton(const SDL_MouseButtonEvent& event)
{
    const Target target = TargetOf(event.windowID);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    PointerState& pointer = ThePointer();
    const unsigned mask = SDL_BUTTON(event.button);
    // Updated before the message is built: a press carries its own button's flag, and a release no
    // longer does.
    pointer.buttons = down ? pointer.buttons | mask : pointer.buttons & ~mask;
    {
        // DirectInput's buttons: left, right, middle, then the side buttons.
        const int index = event.button == SDL_BUTTON_LEFT     ? 0
                          : event.button == SDL_BUTTON_RIGHT  ? 1
                          : event.button == SDL_BUTTON_MIDDLE ? 2
                          : event.button == SDL_BUTTON_X1     ? 3
                          : event.button == SDL_BUTTON_X2     ? 4
                                                              : -1;
        WindowSystem& windows = WindowSystem::Instance();
        // DirectInput data is recorded even when the event belongs to no window.
        std::lock_guard<std::mutex> guard(windows.lock);
        if (index >= 0)
            PushMouseElement(windows, 12 + static_cast<DWORD>(index), down ? 0x80 : 0);
    }
    // Stays 0 for the side buttons, which reach the programs through DirectInput alone.
    UINT message = 0;
    if (event.button == SDL_BUTTON_LEFT)
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (event.button == SDL_BUTTON_RIGHT)
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    else if (event.button == SDL_BUTTON_MIDDLE)
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // Keeps motion and release events coming when the pointer leaves the window with a button
    // held.
    if (down)
        SDL_CaptureMouse(SDL_TRUE);
    if (message && target.window) {
        // SDL counts clicks in a row, so the second and fourth become double clicks and the third
        // a plain press. The distance from the down to the double-click message is the same for
        // all three buttons, so one addition serves them.
        if (down && event.clicks >= 2 && event.clicks % 2 == 0 && TakesDoubleClicks(target.window))
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        OnPointer(target, event.x, event.y, message, MouseKeys(pointer.buttons));
    }
    // Done after the message, so the release still reaches the captured window. With two buttons
    // held, the capture lasts until both are up.
    if (!pointer.buttons) {
        pointer.captured = nullptr;
        SDL_CaptureMouse(SDL_FALSE);
    }
}

void OnMotion(const SDL_MouseMotionEvent& event)
{
    {
        WindowSystem& windows = WindowSystem::Instance();
        std::lock_guard<std::mutex> guard(windows.lock);
        // Relative movement is stored unscaled, as a signed number in an unsigned field: -3
        // becomes 0xFFFFFFFD, and a reader casts it back.
        if (event.xrel)
            PushMouseElement(windows, 0, static_cast<DWORD>(static_cast<LONG>(event.xrel)));
        if (event.yrel)
            PushMouseElement(windows, 4, static_cast<DWORD>(static_cast<LONG>(event.yrel)));
    }
    // Looked up after the scope above has released the window system's lock, because TargetOf
    // takes the screen's.
    const Target target = TargetOf(event.windowID);
    if (target.window)
        OnPointer(target, event.x, event.y, WM_MOUSEMOVE, MouseKeys(ThePointer().buttons));
}

void OnWheel(const SDL_MouseWheelEvent& event)
{
    // A flipped direction means that SDL reports the sign turned round; this turns it back.
    const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches == 0)
        return;
    const Target target = TargetOf(event.windowID);
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    PushMouseElement(windows, 8, static_cast<DWORD>(static_cast<LONG>(notches * WHEEL_DELTA)));
    if (!target.window)
        return;
    const POINT cursor = windows.screen.cursor;
    // The high word holds the signed distance: two notches towards the user give -240, as
    // WHEEL_DELTA is 120.
    const WPARAM keys = MAKEWPARAM(static_cast<WORD>(MouseKeys(ThePointer().buttons)),
                                   static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA)));
    // The wheel goes to the focus window, not the one under the pointer, and its position is in
    // screen coordinates, unlike the button messages.
    windows.PostToWindow(KeyboardWindow(windows, target.window), WM_MOUSEWHEEL, keys,
                         MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
}

// No lock is held while these cases run: showing and activating windows can run window procedures
// that take the locks.
void OnWindowEvent(const SDL_WindowEvent& event)
{
    const HWND window = TargetOf(event.windowID).window;
    if (!window)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // Posted, not destroyed here: the program's procedure decides whether the window closes.
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The test ends the circle: when Follow has minimised the SDL window for the program, the
        // window is already iconic and the event changes nothing.
        if (!IsIconic(window))
            ShowWindow(window, SW_MINIMIZE);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ActivateWindow(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // If another of the program's windows has become the foreground window, the program has
        // not gone to the background.
        if (GetForegroundWindow() == window)
            SendProgramToBackground();
        break;
    case SDL_WINDOWEVENT_EXPOSED: {
        // The desktop has lost the window's pixels, so the last frame is drawn again; a serial of
        // 0 means there is none to draw.
        const display::Frame frame = display::LastFrame(window);
        if (frame.serial)
            ShowFrame(window, frame.pixels.data(), frame.width, frame.height);
        break;
    }
    default:
        break;
    }
}

void OnController(const SDL_ControllerDeviceEvent& event)
{
    int id = -1;
    std::string name;
    {
        Screen& screen = TheScreen();
        std::lock_guard<std::mutex> guard(screen.lock);
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            // Added events name the device's index; the others its instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.which);
            if (!controller)
                return;
            screen.controllers.push_back(controller);
            id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            const char* named = SDL_GameControllerName(controller);
            name = named ? named : "Game controller";
        } else {
            for (auto it = screen.controllers.begin(); it != screen.controllers.end(); ++it) {
                // Compared by instance id, which stays with a controller while it is open, unlike
                // the device index.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.which) {
                    SDL_GameControllerClose(*it);
                    screen.controllers.erase(it);
                    break;
                }
            }
            id = event.which;
        }
    }
    // Taken after the scope above has released the screen's lock.
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    std::vector<DesktopInput::Pad>& pads = windows.desktopInput.pads;
    // A removed pad keeps its place in the list and is marked as not attached, so the positions of
    // the others do not shift. Removing an unknown id adds nothing.
    for (DesktopInput::Pad& pad : pads) {
        if (pad.id == id) {
            pad.attached = event.type == SDL_CONTROLLERDEVICEADDED;
            return;
        }
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        pads.push_back({id, name, true});
}

// An axis carries SDL's value as it is, a button 1 or 0.
void OnPadElement(int pad, bool button, int index, int value)
{
    WindowSystem& windows = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(windows.lock);
    std::deque<DesktopInput::PadElement>& elements = windows.desktopInput.padElements;
    elements.push_back({pad, button, index, value});
    while (elements.size() > kKeptMouseElements)
        elements.pop_front();
}

// The window system's screen is the display's: windows are placed, centred and maximised on it.
void FitScreen()
{
    SDL_Rect bounds;
    // Without a usable size the screen keeps the one it had.
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w < 1 || bounds.h < 1)
        return;
    // Takes the window system's lock, so callers must have released the screen's first.
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    system.screen.width = bounds.w;
    system.screen.height = bounds.h;
    // The desktop window's rectangle must change with the screen, or windows measured against it
    // would use the old size.
    if (std::shared_ptr<WindowObject> desktop = system.Find(system.Desktop()))
        desktop->rect = RECT{0, 0, bounds.w, bounds.h};
}

} // namespace

bool Enabled()
{
    bool started = false;
    {
        Screen& screen = TheScreen();
        std::lock_guard<std::mutex> guard(screen.lock);
        // Later calls end here, so a change to the environment has no effect once the mode is
        // decided.
        if (screen.mode >= 0)
            return screen.mode == 1;
        screen.mode = ModeOfEnvironment(screen);
        started = screen.mode == 1;
    }
    if (started)
        FitScreen();
    return started;
}

bool ChooseMode(int mode)
{
    {
        Screen& screen = TheScreen();
        std::lock_guard<std::mutex> guard(screen.lock);
        // The old SDL windows go before the mode changes, and the pointer's state with them, as it
        // may name a captured window.
        DestroyAll(screen);
        ThePointer() = PointerState{};
        if (mode == 1 && !StartVideo(screen)) {
            // A failed start is settled as headless, so Enabled does not try again by itself.
            screen.mode = 0;
            return false;
        }
        // With a negative mode, the next call to Enabled decides from the environment again.
        screen.mode = mode < 0 ? -1 : mode;
    }
    if (mode == 1)
        FitScreen();
    return true;
}

// Brings the SDL window in line with the program's window; calling it again without a change does
// no harm. The state is copied under the window system's lock, which is released before the
// screen's is taken.
void Follow(HWND handle)
{
    if (!Enabled())
        return;
    bool shown = false;
    bool minimised = false;
    int width = 0, height = 0;
    POINT origin = {0, 0};
    std::string title;
    {
        WindowSystem& system = WindowSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<WindowObject> window = system.Find(handle);
        // Child windows and the desktop get no SDL window of their own.
        if (!window || window->IsChild() || handle == system.Desktop())
            return;
        shown = (window->style & WS_VISIBLE) != 0;
        minimised = (window->style & WS_MINIMIZE) != 0;
        const RECT insets = window->Insets();
        // SDL sizes a window by its client area, so the frame is taken off: 816 wide with insets
        // of 8 on each side gives 800.
        width = window->rect.right - window->rect.left - insets.left - insets.right;
        height = window->rect.bottom - window->rect.top - insets.top - insets.bottom;
        origin = system.ClientOrigin(*window);
        title = window->text;
    }
    title = Utf8Of(title);
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    // Counted first, because the index operator alone would add an entry for a window that never
    // asked.
    const bool fullScreen = screen.fullScreen.count(handle) && screen.fullScreen[handle];
    auto found = screen.windows.find(handle);
    if (found == screen.windows.end()) {
        // The SDL window is made the first time the window is visible and has a client area; until
        // then there is nothing to follow.
        if (!shown || width < 1 || height < 1)
            return;
        Uint32 flags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_BORDERLESS : 0) |
                       (minimised ? SDL_WINDOW_MINIMIZED : 0);
        SDL_Window* made = SDL_CreateWindow(title.c_str(), origin.x, origin.y, width, height, flags);
        if (!made) {
            std::fprintf(stderr, "window system: the window \"%s\" cannot be shown (%s)\n", title.c_str(),
                         SDL_GetError());
            return;
        }
        if (fullScreen)
            CoverDisplay(made);
        ScreenWindow& entry = screen.windows[handle];
        entry.window = made;
        entry.id = SDL_GetWindowID(made);
        entry.clientWidth = width;
        entry.clientHeight = height;
        entry.title = title;
        entry.fullScreen = fullScreen;
        return;
    }
    ScreenWindow& entry = found->second;
    // Hidden, not destroyed: the entry stays, and the same SDL window is shown again later.
    if (!shown) {
        if (!entry.hidden)
            SDL_HideWindow(entry.window);
        entry.hidden = true;
        return;
    }
    if (entry.hidden)
        SDL_ShowWindow(entry.window);
    entry.hidden = false;
    if (entry.title != title)
        SDL_SetWindowTitle(entry.window, title.c_str());
    entry.title = title;
    if (entry.fullScreen != fullScreen) {
        if (fullScreen)
            CoverDisplay(entry.window);
        else
            Uncover(entry.window, origin, width, height);
    }
    entry.fullScreen = fullScreen;
    // In full screen the new client size is recorded but the SDL window keeps covering the
    // display. TargetOf scales with the recorded size: 640 on a display 1920 wide turns x 300 into
    // 100.
    if (width > 0 && height > 0 && (width != entry.clientWidth || height != entry.clientHeight)) {
        entry.clientWidth = width;
        entry.clientHeight = height;
        if (!fullScreen)
            SDL_SetWindowSize(entry.window, width, height);
    }
    // Read from SDL and not from the entry, as the user can minimise or restore the window on the
    // desktop.
    const bool screenMinimised = (SDL_GetWindowFlags(entry.window) & SDL_WINDOW_MINIMIZED) != 0;
    if (minimised && !screenMinimised)
        SDL_MinimizeWindow(entry.window);
    else if (!minimised && screenMinimised)
        SDL_RestoreWindow(entry.window);
}

// The full-screen request is dropped even if no SDL window was made, so it does not pass to a
// later window with the same handle.
void Forget(HWND window)
{
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    screen.fullScreen.erase(window);
    auto found = screen.windows.find(window);
    if (found == screen.windows.end())
        return;
    SDL_DestroyWindow(found->second.window);
    screen.windows.erase(found);
}

void SetFullScreen(HWND window, bool fullScreen)
{
    if (!Enabled())
        return;
    {
        Screen& screen = TheScreen();
        std::lock_guard<std::mutex> guard(screen.lock);
        // Stored before Follow runs, which applies it at once to a window on the desktop, or on
        // creation to one not yet shown.
        screen.fullScreen[window] = fullScreen;
    }
    Follow(window);
}

bool ShowFrame(HWND window, const uint32_t* pixels, int width, int height)
{
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    auto found = screen.windows.find(window);
    if (screen.mode != 1 || found == screen.windows.end() || found->second.hidden)
        return false;
    // Asked for again on each frame, because a change of size makes the old surface invalid. It
    // belongs to the window and is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(found->second.window);
    // Only wraps the caller's pixels without copying them, so they must stay valid until this call
    // returns; freeing the surface leaves them alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool done = false;
    if (target && source) {
        // Copies the pixels as they are; with blending, a frame whose alpha is 0 would not show.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        const int blitted = width == target->w && height == target->h
                                ? SDL_BlitSurface(source, nullptr, target, nullptr)
                                : SDL_BlitScaled(source, nullptr, target, nullptr);
        // The copy reaches the surface in memory; the update puts it on the desktop. Both must
        // succeed.
        done = blitted == 0 && SDL_UpdateWindowSurface(found->second.window) == 0;
    }
    if (source)
        SDL_FreeSurface(source);
    return done;
}

void Pump()
{
    if (!Enabled())
        return;
    // One thread at a time takes the desktop's events (the pointer's state is the pump's); a pump that runs a window
    // procedure which pumps again, or a second thread, finds the events taken and goes on.
    static std::mutex pumping;
    std::unique_lock<std::mutex> turn(pumping, std::try_to_lock);
    if (!turn.owns_lock())
        return;
    std::vector<SDL_Event> events;
    {
        Screen& screen = TheScreen();
        // The events are copied out first and the lock released, because the handlers take it
        // again through TargetOf.
        std::lock_guard<std::mutex> guard(screen.lock);
        SDL_Event event;
        while (events.size() < kEventsPerPump && SDL_PollEvent(&event))
            events.push_back(event);
    }
    for (const SDL_Event& event : events) {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The window is looked up when the event is handled, so one destroyed meanwhile gives
            // null. The key state is still updated then.
            OnKey(event.key, TargetOf(event.key.windowID).window);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text.text, TargetOf(event.text.windowID).window);
            break;
        case SDL_TEXTEDITING:
            OnEditing(event.edit.text, TargetOf(event.edit.windowID).window);
            break;
        case SDL_MOUSEMOTION:
            OnMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            OnWheel(event.wheel);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            OnController(event.cdevice);
            break;
        case SDL_CONTROLLERAXISMOTION:
            OnPadElement(event.caxis.which, false, event.caxis.axis, event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnPadElement(event.cbutton.which, true, event.cbutton.button, event.cbutton.state == SDL_PRESSED);
            break;
        default:
            break;
        }
    }
}

// The pointer is visible from 0 upwards, so -1 hides it. A headless or undecided mode changes
// nothing.
void CursorCount(int count)
{
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    if (screen.mode == 1)
        SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

unsigned ScreenWindowId(HWND window)
{
    Screen& screen = TheScreen();
    std::lock_guard<std::mutex> guard(screen.lock);
    auto found = screen.windows.find(window);
    // 0 stands for no window, as SDL never gives that id to one.
    return found == screen.windows.end() ? 0 : found->second.id;
}

} // namespace plat::desktop
