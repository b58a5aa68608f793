/*
 * Keeps one process-wide list of functions, without duplicates, and runs them on whichever thread
 * calls RunThreadDetachHandlers.
 */
#include "platform/base/ThreadDetach.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {

namespace {

struct DetachHandlers
{
    std::mutex lock;
    std::vector<void (*)()> handlers;
};

// Never destroyed: threads may still end while the process runs its exit.
DetachHandlers& Handlers()
{
    static DetachHandlers* s_handlers = new DetachHandlers;
    return *s_handlers;
}

} // namespace

void AddThreadDetachHandler(void (*handler)())
{
    DetachHandlers& handlers = Handlers();
    // The search and the insertion share one lock, so two threads adding the same handler enter it
    // once. A null handler is ignored.
    std::lock_guard<std::mutex> guard(handlers.lock);
    if (handler && std::find(handlers.handlers.begin(), handlers.handlers.end(), handler) == handlers.handlers.end())
        handlers.handlers.push_back(handler);
}

void RunThreadDetachHandlers()
{
    std::vector<void (*)()> copy;
    {
        DetachHandlers& handlers = Handlers();
        std::lock_guard<std::mutex> guard(handlers.lock);
        // The handlers run from a copy with the lock released, so one of them may add another;
        // that one first runs at the next call.
        copy = handlers.handlers;
    }
    for (void (*handler)() : copy)
        handler();
}

} // namespace plat
