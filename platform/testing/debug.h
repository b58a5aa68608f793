#pragma once
// Steering of debugger output and message boxes for tests. Every function here may be called
// from any thread.

#include "win32/types.h"

#include <string>
#include <vector>

namespace plat::testing {

// Debugger output: while captured, every OutputDebugStringA call is one entry holding the
// text as passed (three writes stay three entries), and nothing goes to standard error.
void CaptureDebugOutput(bool capture);
std::vector<std::string> CapturedDebugOutput();

// One message box as it was shown (a null text as "", a null caption as "Error") and the
// answer it got.
struct MessageBoxCall
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    int answer;
};

// Message boxes: while captured, every box is recorded and nothing goes to standard error.
void CaptureMessageBoxes(bool capture);
std::vector<MessageBoxCall> CapturedMessageBoxes();

// Answers for the next boxes in order, captured or not, returned as given; 0 makes a box fail
// as one that cannot be shown. Once the queue is empty a box answers its default button.
void QueueMessageBoxAnswer(int answer);

// Both captures off, the captured entries and the queued answers dropped.
void ResetDebug();

} // namespace plat::testing
