#pragma once
// The dialogs area's state: the running dialogs, the controls' own state (texts, lists,
// their place in dialog units), the last template read, the tests' script and switches. One
// lock guards it; it is never held while a window procedure runs or a window function is
// called.

#include "platform/dialogs/DialogTemplateReader.h"
#include "win32/dialogs.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// The control classes the area offers, and the dialog class.
enum class ControlKind
{
    Dialog,
    ComboBox,
    Static,
    Button,
    Progress
};

// A progress bar's range, step and position (the platform's start values).
struct ProgressState
{
    int low = 0;
    int high = 100;
    int step = 10;
    int position = 0;
};

struct ListEntry
{
    std::string text;
    LONG_PTR data = 0;
};

struct ControlState
{
    ControlKind kind = ControlKind::Static;
    HWND parent = nullptr;     // the dialog of a control
    std::string text;          // as the A functions give it (code page 932)
    RECT units = {0, 0, 0, 0}; // left, top, width and height in dialog units
    std::vector<ListEntry> entries;
    int selection = CB_ERR;
    ProgressState progress;
    unsigned serial = 0; // the order of creation: the tab order of a dialog's controls
    WORD icon = 0;       // the system icon an SS_ICON static shows (its template text's number)
};

struct RunningDialog
{
    DLGPROC procedure = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

class DialogSystem
{
public:
    static DialogSystem& Instance();

    // Fixed base units: pixels per 4 horizontal and per 8 vertical dialog units.
    static constexpr int kBaseUnitX = 6;
    static constexpr int kBaseUnitY = 12;
    static int PixelsX(int units) { return units * kBaseUnitX / 4; }
    static int PixelsY(int units) { return units * kBaseUnitY / 8; }

    std::mutex lock;
    std::map<HWND, ControlState> controls; // every dialog and control window of the area
    std::vector<HWND> dialogStack;         // running dialogs, innermost last
    std::map<HWND, RunningDialog> dialogs;
    std::vector<unsigned char> lastTemplateBytes;
    DialogTemplate lastTemplate;
    bool haveLastTemplate = false;
    std::deque<std::function<void(HWND)>> script;
    bool failNext = false;
    DWORD idleLimit = 0; // milliseconds; 0: an idle dialog waits without a bound
    unsigned created = 0; // controls made so far (their serials)

    void Reset();

private:
    DialogSystem() = default;
};

// Registers the dialog class and the control classes when they are not (the window system's
// reset forgets them).
void RegisterDialogClasses();

// The dialog class's procedure (DialogBox.cpp).
LRESULT CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog window's share of what the control classes keep (DialogControls.cpp); true when
// the message was one of those and has been handled.
bool KeepDialogState(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The dialog's controls that the keyboard reaches, in their tab order: visible and enabled, with WS_TABSTOP (every
// push button when `buttonsOnly`).
std::vector<HWND> KeyboardStops(HWND dialog, bool buttonsOnly);

// The user moves the focus to a control of the dialog: a push button that takes it becomes the dialog's default
// button (the one Enter presses), as the dialog manager moves the default along.
void FocusControl(HWND dialog, HWND control);

// The layer's own messages through which the user's actions reach a control on its thread.
constexpr UINT kUserSelectMessage = 0x03F8; // combo box: wParam the entry; TRUE when it was chosen
constexpr UINT kUserClickMessage = 0x03F9;  // button: TRUE when it was pressed

} // namespace plat
