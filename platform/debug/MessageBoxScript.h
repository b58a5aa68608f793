#pragma once
// What the debug area keeps of message boxes: the button sets, the tests' script and the headless answer. The box
// itself (a window where windows appear on a real screen) is the dialogs area's MessageBoxA.

#include "win32/debug.h"

#include <string>
#include <vector>

namespace plat::debug {

// Whether the platform knows the type's button set.
bool IsKnownBoxType(UINT type);
// The buttons of the type's set in their order (MB_DEFBUTTONn counts them); empty for an unknown set.
std::vector<int> BoxButtons(UINT type);
// The button Enter presses first: MB_DEFBUTTONn's, the first when it names none of the set.
int DefaultBoxButton(UINT type);

// The tests' answer when they script boxes (an answer queued, or boxes captured): true, the box recorded when
// captured and written as the headless line when not. False when the tests ask nothing of it.
bool TakeScriptedBox(HWND owner, const std::string& text, const std::string& caption, UINT type, int& answer);
// A box nobody can see: the one line "caption: text" on standard error (line breaks written out), and the default
// button.
int AnswerHeadless(const std::string& text, const std::string& caption, UINT type);

} // namespace plat::debug
