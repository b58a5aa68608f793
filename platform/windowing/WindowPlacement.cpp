/*
 * Changes a window's rectangle and tells its procedure what came of it. Fields are read and
 * written under the window system's lock and the results copied to locals; messages go out after
 * the lock is released, because a window procedure may call back into code that takes this
 * non-recursive mutex.
 */
#include "platform/windowing/WindowPlacement.h"

#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/MessageDelivery.h"

namespace plat {

LPARAM PackPair(LONG low, LONG high)
{
    // The mask keeps a negative's low bits: -4 becomes 0xFFFC, which reads back as -4 when taken
    // as a signed 16-bit number.
    return MAKELPARAM(static_cast<WORD>(low & 0xFFFF), static_cast<WORD>(high & 0xFFFF));
}

RECT MaximisedRect(const WindowObject& window, const ScreenState& screen)
{
    RECT insets = window.Insets();
    // The top edge rises by the bottom inset, not the top one, so the caption stays on the screen:
    // insets of 4 left, 23 top, 4 right and 4 bottom on 1920 x 1080 give -4, -4, 1924, 1084.
    return RECT{-insets.left, -insets.bottom, screen.width + insets.right, screen.height + insets.bottom};
}

bool PlaceWindow(HWND window, const RECT& rect)
{
    WindowSystem& system = WindowSystem::Instance();
    bool resized = false;
    bool moved = false;
    POINT origin = {0, 0};
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<WindowObject> object = system.FindOrFail(window);
        if (!object)
            return false;
        SIZE before = object->ClientSize();
        RECT insets = object->Insets();
        POINT originBefore = {object->rect.left + insets.left, object->rect.top + insets.top};
        object->rect = rect;
        SIZE after = object->ClientSize();
        origin = POINT{object->rect.left + insets.left, object->rect.top + insets.top};
        resized = !(object->style & WS_MINIMIZE) && (before.cx != after.cx || before.cy != after.cy);
        moved = origin.x != originBefore.x || origin.y != originBefore.y;
    }
    if (resized)
        SendSizeMessage(window);
    if (moved)
        Send(window, WM_MOVE, 0, PackPair(origin.x, origin.y));
    desktop::Follow(window);
    return true;
}

void SendSizeMessage(HWND window)
{
    WindowSystem& system = WindowSystem::Instance();
    WPARAM kind = SIZE_RESTORED;
    LPARAM size = 0;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<WindowObject> object = system.Find(window);
        if (!object)
            return;
        if (object->style & WS_MINIMIZE) {
            kind = SIZE_MINIMIZED;
        } else {
            kind = (object->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SIZE client = object->ClientSize();
            size = PackPair(client.cx, client.cy);
        }
    }
    Send(window, WM_SIZE, kind, size);
}

} // namespace plat
