#pragma once
// Steering of the dialogs area for tests: the template the program gave, the controls of a
// running dialog, the user's actions on them and scripted runs. The actions run on the
// dialog's own thread, as the windowing area's actions do: from another thread they wait
// until the dialog's loop pumps (bounded by plat::testing::SetMessageWaitLimit). Every
// setting stays until ResetDialogs().

#include "platform/dialogs/DialogTemplateReader.h"
#include "win32/dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::testing {

using plat::DialogTemplate;
using plat::DialogTemplateHeader;
using plat::DialogTemplateItem;
using plat::TemplateName;

// The layer's template reader over exactly these bytes (see platform/dialogs/DialogTemplateReader.h).
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out);

// The last template DialogBoxIndirectParamA read: its bytes (as far as the reader went) and
// its records; false when none was read since the reset.
bool LastDialogTemplate(std::vector<unsigned char>& bytes, DialogTemplate& parsed);

struct DialogListItem
{
    std::string text;
    LONG_PTR data = 0;
};

// One control of a dialog (or the dialog itself) as it stands.
struct DialogControl
{
    HWND window = nullptr;
    int id = 0;
    std::string className; // "COMBOBOX", "STATIC", "BUTTON", "msctls_progress32", "#32770"
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text; // code page 932
    bool enabled = false;
    bool visible = false;
    RECT units = {0, 0, 0, 0};         // left, top, width, height in dialog units
    std::vector<DialogListItem> items; // combo boxes
    int selection = CB_ERR;
    // Progress bars: the range, the step and the position.
    int rangeLow = 0;
    int rangeHigh = 0;
    int step = 0;
    int position = 0;
};

// The dialog running modally (the innermost one), or null.
HWND RunningDialog();
// Waits at most this long for a dialog to run; null when none came.
HWND WaitForDialog(unsigned milliseconds);
// The dialog's caption, style and state (id 0), and its controls in creation order.
DialogControl DialogWindow(HWND dialog);
std::vector<DialogControl> DialogControls(HWND dialog);
// The control with that id; none when the dialog has no such control.
std::optional<DialogControl> FindDialogControl(HWND dialog, int id);

// Waits at most this long until the dialog's control with that id exists and passes the
// check (read from any thread without a message); false when it did not in time.
bool WaitForDialogControl(HWND dialog, int id, const std::function<bool(const DialogControl&)>& check,
                          unsigned milliseconds);

// The user's actions; false when the dialog has no such control or it is hidden or disabled
// (or the entry does not exist). Choosing entry n of a combo box opens its list, selects the
// entry and closes the list, with CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP and, when the
// selection changed, CBN_SELCHANGE. Pressing a button sends BN_CLICKED.
bool SelectListItem(HWND dialog, int id, int index);
bool PressButton(HWND dialog, int id);
// The close box (WM_SYSCOMMAND SC_CLOSE, which turns into WM_CLOSE), and Esc or Enter pressed
// in the dialog (WM_KEYDOWN posted to it, taken by its loop).
bool PressCloseBox(HWND dialog);
bool PressEscape(HWND dialog);
bool PressEnter(HWND dialog);

// A step of a scripted run: an action or a check, called with the running dialog on its
// thread. Steps are queued before the program opens its dialog and run in order, one each
// time the modal loop has no message waiting; a script that has run out without the dialog
// ending closes it as the close box does (a dialog that stays open then ends with 0).
void QueueDialogStep(std::function<void(HWND dialog)> step);
size_t PendingDialogSteps();

// An idle dialog (no message, no step) waits at most this long before it is closed as by the
// close box; 0 (the default) waits without a bound.
void SetDialogIdleLimit(unsigned milliseconds);

// The next DialogBoxIndirectParamA cannot create its dialog: -1, ERROR_NOT_ENOUGH_MEMORY.
void FailNextDialog();

// No script, no failure, no idle bound, no template recorded.
void ResetDialogs();

} // namespace plat::testing
