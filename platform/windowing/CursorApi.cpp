/*
 * Answers the programs' questions about the cursor, the screen's measures and the stock and loaded
 * resources. Cursor position, shape, show count and screen size live in the window system's shared
 * screen state, read and changed under its lock. Icons, cursors and stock objects are opaque
 * handles: the address of a byte in a table that is never freed, so equal requests give equal
 * handles. Calls into the desktop are made outside the lock, because the desktop code takes locks
 * of its own.
 */
#include "win32/windowing.h"

#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/WindowFrame.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace plat {

namespace {

// Indices run from 0 to DC_PEN, hence one slot more than DC_PEN.
constexpr int kStockObjectCount = DC_PEN + 1;

// Objects that stand for the system's and the program's resources: only their addresses
// matter. They live as long as the process.
struct ResourceTokens
{
    unsigned char stock[kStockObjectCount] = {};
    // Keyed by instance and by kind plus name, so an icon and a cursor of the same name get
    // different handles. Entries are never erased, which keeps the handles valid.
    std::map<std::pair<HINSTANCE, std::string>, std::unique_ptr<unsigned char>> loaded;
};

// Created on first use and never deleted, so handles can still be compared while the process
// exits.
ResourceTokens& Tokens()
{
    static ResourceTokens* tokens = new ResourceTokens;
    return *tokens;
}

// The ids are not one run: 32517 and 32647, for example, are refused.
bool IsSystemCursor(WORD id)
{
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32646) || (id >= 32648 && id <= 32651);
}

bool IsSystemIcon(WORD id)
{
    return id >= 32512 && id <= 32517;
}

// The token of a resource; the system's (no instance) only for the names it has.
void* ResourceToken(HINSTANCE instance, LPCSTR name, bool (*isSystemName)(WORD), const char* kind)
{
    if (!name) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::string key = kind;
    // A name may be a small integer in a pointer's place, so this test must come before the name
    // is read as text. Icon 101 gets the key "icon#101" and the text "101" gets "icon:101", so the
    // two never meet.
    if (IS_INTRESOURCE(name)) {
        WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        if (!instance && !isSystemName(id)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        key += "#" + std::to_string(id);
    } else {
        if (!instance) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        key += ":";
        key += name;
    }
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // The first request makes an empty slot and fills it; later ones find the same byte and return
    // the same address.
    auto& token = Tokens().loaded[std::make_pair(instance, key)];
    if (!token)
        token = std::make_unique<unsigned char>(0);
    return token.get();
}

} // namespace

} // namespace plat

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    *lpPoint = system.screen.cursor;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // Clamped to the last pixel inside: on a screen 800 wide, 900 becomes 799 and -5 becomes 0.
    system.screen.cursor.x = std::clamp(X, 0, system.screen.width - 1);
    system.screen.cursor.y = std::clamp(Y, 0, system.screen.height - 1);
    return TRUE;
}

// Shows and hides are counted, not switched: from 0, two hides give -2, and it takes two shows to
// reach 0 again, where the pointer is visible.
int ShowCursor(BOOL bShow)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    int count = 0;
    {
        // The scope ends the lock before the desktop is told, since that call takes the desktop's
        // own lock and the two are not nested.
        std::lock_guard<std::mutex> guard(system.lock);
        count = bShow ? ++system.screen.cursorCount : --system.screen.cursorCount;
    }
    plat::desktop::CursorCount(count);
    return count;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // Only the handle is recorded and swapped; null is stored like any other value.
    HCURSOR previous = system.screen.cursorShape;
    system.screen.cursorShape = hCursor;
    return previous;
}

UINT GetDoubleClickTime()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.screen.doubleClickTime;
}

int GetSystemMetrics(int nIndex)
{
    // The screen is the display's once windows appear on one: that is decided before its size is read.
    plat::desktop::Enabled();
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    const plat::ScreenState& screen = system.screen;
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
        return screen.width;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return screen.height;
    case SM_CYFULLSCREEN:
        return screen.height - plat::kCaptionHeight;
    // A maximised window reaches past the screen by its sizing frame on both sides: with a frame
    // of 4, a width of 800 gives 808.
    case SM_CXMAXIMIZED:
        return screen.width + 2 * plat::kSizingFrameWidth;
    case SM_CYMAXIMIZED:
        return screen.height + 2 * plat::kSizingFrameWidth;
    case SM_CYCAPTION:
        return plat::kCaptionHeight;
    case SM_CYMENU:
        return plat::kMenuBarHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return plat::kBorderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return plat::kDialogFrameWidth;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return plat::kSizingFrameWidth;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return plat::kClientEdgeWidth;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_MOUSEPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0;
    }
}

HGDIOBJ GetStockObject(int i)
{
    // 9 is not a stock object on the platform either.
    if (i < 0 || i >= plat::kStockObjectCount || i == 9)
        return nullptr;
    // The byte's address is the handle, distinct for each index, and the array never moves.
    return &plat::Tokens().stock[i];
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName)
{
    return static_cast<HICON>(plat::ResourceToken(hInstance, lpIconName, plat::IsSystemIcon, "icon"));
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    return static_cast<HCURSOR>(plat::ResourceToken(hInstance, lpCursorName, plat::IsSystemCursor, "cursor"));
}
