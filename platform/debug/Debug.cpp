/*
 * Sends debug output, when an environment variable asks for it, and headless message boxes to
 * standard error, unless a test captures or scripts them. One process-wide state holds the capture
 * switches, the records and the queued answers; its mutex guards them, and writing to standard
 * error happens outside it. The testing functions fill and read that state, while
 * OutputDebugStringA and TakeScriptedBox consult it. A false from TakeScriptedBox leaves the box
 * to its caller; AnswerHeadless does not look at the script at all.
 */
#include "win32/debug.h"

#include "platform/debug/MessageBoxScript.h"
#include "platform/testing/debug.h"
#include "win32/base.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>

namespace {

struct DebugState
{
    std::mutex lock;
    bool captureOutput = false;
    std::vector<std::string> output;
    bool captureBoxes = false;
    std::vector<plat::testing::MessageBoxCall> boxes;
    // Answers are used up first in, first out, one for each box, whether or not boxes are
    // captured.
    std::deque<int> answers;
};

DebugState& State()
{
    static DebugState* state = new DebugState; // outlives every static destructor
    return *state;
}

bool DebugOutputWanted()
{
    const char* setting = std::getenv("TALVERI_DEBUG_OUTPUT");
    // A variable that is set but empty counts as not set.
    return setting && *setting;
}

// The buttons of each button set, in the order MB_DEFBUTTONn counts them.
struct ButtonSet
{
    int buttons[3];
    unsigned count;
};

// Indexed by the type's MB_TYPEMASK bits, so the rows must stay in the order of the MB_ values:
// MB_YESNO is 4 and finds the fifth row.
constexpr ButtonSet kButtonSets[] = {
    {{IDOK}, 1},                             // MB_OK
    {{IDOK, IDCANCEL}, 2},                   // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}, 3},       // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}, 3},            // MB_YESNOCANCEL
    {{IDYES, IDNO}, 2},                      // MB_YESNO
    {{IDRETRY, IDCANCEL}, 2},                // MB_RETRYCANCEL
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3}, // MB_CANCELTRYCONTINUE
};

int DefaultButton(const ButtonSet& set, UINT type)
{
    // MB_DEFBUTTON1 to 3 are 0x000, 0x100 and 0x200, so the shift gives a zero-based index.
    // MB_YESNO with MB_DEFBUTTON3 gives 2, which is not below the count of 2, and IDYES is chosen.
    unsigned chosen = (type & MB_DEFMASK) >> 8;
    // A default button beyond the set falls back to the first, as on the platform.
    return set.buttons[chosen < set.count ? chosen : 0];
}

// One line: the text's own line breaks are written out as \n and \r.
std::string HeadlessLine(const std::string& caption, const std::string& text)
{
    std::string line = caption + ": ";
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    line += '\n';
    return line;
}

} // namespace

void OutputDebugStringA(LPCSTR lpOutputString)
{
    if (!lpOutputString)
        return;
    DebugState& state = State();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.captureOutput) {
            // Captured text is copied and does not reach standard error, whatever the environment
            // says.
            state.output.emplace_back(lpOutputString);
            return;
        }
    }
    if (DebugOutputWanted())
        std::fputs(lpOutputString, stderr);
}

namespace plat::debug {

bool IsKnownBoxType(UINT type)
{
    return (type & MB_TYPEMASK) < std::size(kButtonSets);
}

std::vector<int> BoxButtons(UINT type)
{
    if (!IsKnownBoxType(type))
        return {};
    const ButtonSet& set = kButtonSets[type & MB_TYPEMASK];
    return std::vector<int>(set.buttons, set.buttons + set.count);
}

int DefaultBoxButton(UINT type)
{
    return IsKnownBoxType(type) ? DefaultButton(kButtonSets[type & MB_TYPEMASK], type) : 0;
}

bool TakeScriptedBox(HWND owner, const std::string& text, const std::string& caption, UINT type, int& answer)
{
    DebugState& state = State();
    bool captured = false;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // With neither an answer queued nor capture on, answer stays untouched.
        if (state.answers.empty() && !state.captureBoxes)
            return false;
        if (!state.answers.empty()) {
            answer = state.answers.front();
            state.answers.pop_front();
        } else {
            // Capture without a queued answer takes the default button, which is 0 for an unknown
            // button set.
            answer = DefaultBoxButton(type);
        }
        captured = state.captureBoxes;
        if (captured)
            state.boxes.push_back({owner, text, caption, type, answer});
    }
    if (!captured)
        std::fputs(HeadlessLine(caption, text).c_str(), stderr);
    return true;
}

int AnswerHeadless(const std::string& text, const std::string& caption, UINT type)
{
    std::fputs(HeadlessLine(caption, text).c_str(), stderr);
    return DefaultBoxButton(type);
}

} // namespace plat::debug

namespace plat::testing {

void CaptureDebugOutput(bool capture)
{
    DebugState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Turning capture off keeps what was collected; ResetDebug is what empties it.
    state.captureOutput = capture;
}

std::vector<std::string> CapturedDebugOutput()
{
    DebugState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.output;
}

void CaptureMessageBoxes(bool capture)
{
    DebugState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.captureBoxes = capture;
}

std::vector<MessageBoxCall> CapturedMessageBoxes()
{
    DebugState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.boxes;
}

void QueueMessageBoxAnswer(int answer)
{
    DebugState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.answers.push_back(answer);
}

void ResetDebug()
{
    DebugState& state = State();
    // One lock over the whole reset, so no other thread meets a state that is half cleared.
    std::lock_guard<std::mutex> guard(state.lock);
    state.captureOutput = false;
    state.output.clear();
    state.captureBoxes = false;
    state.boxes.clear();
    state.answers.clear();
}

} // namespace plat::testing
