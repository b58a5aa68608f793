#pragma once

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
// What the game tasks ask of the menu bar window (346): closing its open sub-menus. The menu
// bar's window class implements it; callers find it through the window's control and a class
// test, so a window of another class counts as missing.

class RvMenuBarOps
{
public:
    static constexpr int WINDOW_ID = RV_WINDOW_NEW_MENU;
    virtual ~RvMenuBarOps() = default;
    virtual void CloseSubMenus() = 0;
};
