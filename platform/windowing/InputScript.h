#pragma once
// The input script of a headless run: TALVERI_PLATFORM_INPUT lists what the player does at which turn of the
// main window's pump, so that a run of a program can get past screens that wait for a key, type into a form
// and press its buttons. Steps are separated by ";", each "TURN ACTION ARGUMENTS":
//
//     TURN key NAME      the key goes down at the turn (WM_KEYDOWN; for DirectInput, in the keyboard's first
//                        state read at or after it) and up at the next (WM_KEYUP); NAME is RETURN, TAB, SPACE,
//                        ESCAPE, BACK, a letter A-Z or a digit 0-9
//     TURN hold NAME N   the same key held for N turns (1 to 100000): down at the turn, in every DirectInput state
//                        read during them, and up N turns later
//     TURN text WORD     the characters of WORD as WM_CHAR, one after the other (UTF-8, no blanks)
//     TURN click X Y     the left button at the client position: WM_MOUSEMOVE and WM_LBUTTONDOWN at the turn,
//                        WM_LBUTTONUP at the next
//     TURN move X Y      the mouse to the client position, no button: WM_MOUSEMOVE at the turn (the pointer rests
//                        there, as a player's does before a click)
//     TURN rclick X Y    the right button as click the left: WM_MOUSEMOVE and WM_RBUTTONDOWN at the turn,
//                        WM_RBUTTONUP at the next
//     TURN drag X1 Y1 X2 Y2
//                        the left button held from the first client position to the second: WM_MOUSEMOVE and
//                        WM_LBUTTONDOWN at the first at the turn, WM_MOUSEMOVE (MK_LBUTTON) on the straight line
//                        at each of the DRAG_TURNS - 1 turns after it, then WM_MOUSEMOVE and WM_LBUTTONUP at the
//                        second (DRAG_TURNS turns after the press)
//     TURN rdrag X1 Y1 X2 Y2 [N]
//                        the same drags with the right button (WM_RBUTTONDOWN, MK_RBUTTON, WM_RBUTTONUP)
//     TURN wheel X Y N   the wheel turned N notches (1 to 100, forward; -1 to -100 back) with the pointer at the
//                        client position: WM_MOUSEMOVE and WM_MOUSEWHEEL (at the screen position) at the turn
//     TURN drag X1 Y1 X2 Y2 N
//                        a slow drag, as a player's: the same over N turns (2 to LONGEST_DRAG), the pointer moved at
//                        every second turn only, so that a program that takes every waiting message before it draws
//                        a frame sees the motion frame by frame
//
// The DirectInput mouse gets the same: the pointer's motion at each of these turns and its button's press and
// release.
//
// A step that cannot be read is left out and named on standard error; the others stay.

#include <windows.h>

#include <string>
#include <vector>

namespace plat {

struct InputStep
{
    enum class Action
    {
        Key,
        Text,
        Click,
        Move,
        RightClick,
        Drag,
        Wheel,
    };
    static constexpr unsigned DRAG_TURNS = 4;
    static constexpr unsigned LONGEST_DRAG = 1000;
    unsigned turn = 0;
    unsigned turns = 1; // how long the step lasts: its release comes this many turns after its turn
    Action action = Action::Key;
    WPARAM virtualKey = 0;
    BYTE directInputKey = 0;
    std::u16string text;
    int x = 0;
    int y = 0;
    int x2 = 0; // a drag's end
    int y2 = 0;
    bool slow = false;  // a drag that moves the pointer at every second turn only
    bool right = false; // a drag with the right button
    int notches = 0;    // the wheel's turn, forward above 0
};

// Where a pointer step puts the pointer this many turns after its turn (a drag moves it along its line).
POINT PointerOfStep(const InputStep& step, unsigned since);

// The steps of a script in their order; each step that cannot be read adds its text to refused.
std::vector<InputStep> ParseInputScript(const std::string& script, std::vector<std::string>* refused);

// The messages a step posts at its turn (release: at the turn after it; a drag's turns between: since, the turns
// after its turn).
struct ScriptMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<ScriptMessage> MessagesOfStep(const InputStep& step, bool release, unsigned since = 0);

} // namespace plat
