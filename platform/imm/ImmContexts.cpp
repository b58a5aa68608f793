// The input contexts: one default context per window, made at the first call that names the window, and the
// association of each window with a context (its own, another one or none).

#include <imm.h>

#include "platform/testing/imm.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

// The structure behind the HIMC handle. A handle is its address, so it must be checked with
// IsContext before it is followed.
struct HIMC__
{
    bool open = false;
};

namespace {

// Both handles point into ImmState::contexts and own nothing. They start equal;
// ImmAssociateContext changes only current, which may become null or another window's context.
struct WindowContexts
{
    HIMC defaultContext = nullptr;
    HIMC current = nullptr;
};

struct ImmState
{
    // Owns the contexts. They outlive their window's record and go only in ResetImm, since another
    // window may still be associated with one.
    std::set<std::unique_ptr<HIMC__>> contexts;
    std::map<HWND, WindowContexts> windows;
    std::vector<std::string> notifyLog;
    int cancelled = 0;
    // Indexed by the ImmFunction value, which must therefore stay below 6.
    bool failures[6] = {};

    bool Fails(plat::testing::ImmFunction function) const { return failures[static_cast<int>(function)]; }

    // Compares addresses without following the handle, so an unknown handle gives false instead of
    // a read through a bad pointer.
    bool IsContext(HIMC context) const
    {
        if (!context)
            return false;
        for (const auto& owned : contexts)
            if (owned.get() == context)
                return true;
        return false;
    }

    // The window's record, made with a fresh default context at first sight; null when it is not a window.
    WindowContexts* Window(HWND window)
    {
        if (!window || !IsWindow(window)) {
            // Drops the record of a destroyed window, so that a later window with the same handle
            // value starts with a fresh context.
            if (window)
                windows.erase(window);
            return nullptr;
        }
        auto found = windows.find(window);
        if (found != windows.end())
            return &found->second;
        auto context = std::make_unique<HIMC__>();
        // Taken before the move, which leaves the unique_ptr empty.
        HIMC handle = context.get();
        contexts.insert(std::move(context));
        // A std::map does not move its elements, so the returned pointer holds until this record
        // is erased or ResetImm runs.
        WindowContexts& record = windows[window];
        record.defaultContext = handle;
        record.current = handle;
        return &record;
    }
};

ImmState& State()
{
    static ImmState state;
    return state;
}

} // namespace

HIMC ImmGetContext(HWND hWnd)
{
    ImmState& state = State();
    // Checked before the window is looked up, so a forced failure creates no record.
    if (state.Fails(plat::testing::ImmFunction::GetContext))
        return nullptr;
    WindowContexts* window = state.Window(hWnd);
    return window ? window->current : nullptr;
}

BOOL ImmReleaseContext(HWND hWnd, HIMC)
{
    ImmState& state = State();
    if (state.Fails(plat::testing::ImmFunction::ReleaseContext))
        return FALSE;
    return state.Window(hWnd) ? TRUE : FALSE;
}

// FALSE can mean closed, an unknown handle or a forced failure.
BOOL ImmGetOpenStatus(HIMC hIMC)
{
    ImmState& state = State();
    if (state.Fails(plat::testing::ImmFunction::GetOpenStatus) || !state.IsContext(hIMC))
        return FALSE;
    return hIMC->open ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC hIMC, BOOL fOpen)
{
    ImmState& state = State();
    if (state.Fails(plat::testing::ImmFunction::SetOpenStatus) || !state.IsContext(hIMC))
        return FALSE;
    hIMC->open = fOpen != FALSE;
    return TRUE;
}

// A null hIMC is accepted and leaves the window without a context. A null answer can mean failure
// or that no context was associated before.
HIMC ImmAssociateContext(HWND hWnd, HIMC hIMC)
{
    ImmState& state = State();
    if (state.Fails(plat::testing::ImmFunction::AssociateContext))
        return nullptr;
    WindowContexts* window = state.Window(hWnd);
    if (!window || (hIMC && !state.IsContext(hIMC)))
        return nullptr;
    HIMC previous = window->current;
    window->current = hIMC;
    return previous;
}

BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue)
{
    ImmState& state = State();
    if (state.Fails(plat::testing::ImmFunction::NotifyIME) || !state.IsContext(hIMC))
        return FALSE;
    // Large enough even for three 20-digit numbers: with two spaces and the terminator they take
    // 63 bytes.
    char line[64];
    snprintf(line, sizeof(line), "%lu %lu %lu", static_cast<unsigned long>(dwAction),
             static_cast<unsigned long>(dwIndex), static_cast<unsigned long>(dwValue));
    state.notifyLog.push_back(line);
    if (dwAction == NI_COMPOSITIONSTR && dwIndex == CPS_CANCEL)
        ++state.cancelled;
    return TRUE;
}

namespace plat::testing {

// Handles given out earlier are dangling after this, and the forced failures are switched off.
void ResetImm()
{
    ImmState& state = State();
    state.windows.clear();
    state.contexts.clear();
    state.notifyLog.clear();
    state.cancelled = 0;
    for (bool& failure : state.failures)
        failure = false;
}

// Ignores the forced failures, so a test can inspect the association while ImmGetContext is made
// to fail. Like the calls above, it creates the record at first sight.
HIMC ImmContextOf(HWND window)
{
    WindowContexts* record = State().Window(window);
    return record ? record->current : nullptr;
}

HIMC ImmDefaultContextOf(HWND window)
{
    WindowContexts* record = State().Window(window);
    return record ? record->defaultContext : nullptr;
}

bool ImmIsOpen(HWND window)
{
    HIMC context = ImmContextOf(window);
    return context && context->open;
}

// Changes the associated context, so windows that share it see the change too. False when the
// window has none.
bool ImmSetOpen(HWND window, bool open)
{
    HIMC context = ImmContextOf(window);
    if (!context)
        return false;
    context->open = open;
    return true;
}

int ImmCancelledCompositions()
{
    return State().cancelled;
}

// Refers to the live log: it grows with later ImmNotifyIME calls and is emptied by ResetImm.
const std::vector<std::string>& ImmNotifyLog()
{
    return State().notifyLog;
}

void ImmSetFailure(ImmFunction function, bool fail)
{
    State().failures[static_cast<int>(function)] = fail;
}

} // namespace plat::testing
