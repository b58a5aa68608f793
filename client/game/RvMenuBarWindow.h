#pragma once
// What the game tasks ask of the menu bar window (346): closing its open sub-menus. The menu
// bar's window class implements it; callers find it through the window's control and a class
// test, so a window of another class counts as missing.

class RvMenuBarOps
{
public:
    static constexpr int WINDOW_ID = 346;
    virtual ~RvMenuBarOps() = default;
    virtual void CloseSubMenus() = 0;
};
