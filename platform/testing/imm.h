#pragma once
// Steering of the IMM32 stand-in (platform/imm): the context of a window and its open status, the log of
// ImmNotifyIME calls, a failure switch per function and a reset. The IME messages themselves are injected
// through the window area's InjectMessage (platform/testing/windowing.h), as the user's input method sends
// them to the main window.

#include <imm.h>

#include <string>
#include <vector>

namespace plat::testing {

enum class ImmFunction
{
    GetContext,
    ReleaseContext,
    GetOpenStatus,
    SetOpenStatus,
    AssociateContext,
    NotifyIME,
};

// Every context forgotten, every window back to a fresh default context (input method off), no failure
// switched on, an empty notify log.
void ResetImm();

// The context now associated with the window (null when detached or not a window).
HIMC ImmContextOf(HWND window);
// The window's own default context (made at first sight of the window), or null for a handle that is not a window.
HIMC ImmDefaultContextOf(HWND window);
// The open status of the window's current context (false when it has none); setting it on a window without
// a context does nothing and answers false.
bool ImmIsOpen(HWND window);
bool ImmSetOpen(HWND window, bool open);
// How many compositions were cancelled, and every ImmNotifyIME call as "<action> <index> <value>".
int ImmCancelledCompositions();
const std::vector<std::string>& ImmNotifyLog();
// While on, the function answers its failure value (FALSE or null) and changes nothing.
void ImmSetFailure(ImmFunction function, bool fail);

} // namespace plat::testing
