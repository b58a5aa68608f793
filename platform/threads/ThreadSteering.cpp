/*
 * Holds the switches with which tests make thread and mutex creation fail, mark mutex names as
 * held elsewhere and cap INFINITE waits. The functions in the testing namespace set one shared
 * state and the others read it, with each creation check using up one planned failure. A mutex
 * guards the counts and names, while the wait limit is atomic and read without it.
 */
#include "platform/threads/ThreadSteering.h"

#include "platform/testing/threads.h"

#include <atomic>
#include <mutex>
#include <set>

namespace plat {

namespace {

struct SteeringState
{
    std::mutex lock;
    int threadFailures = 0;
    int mutexFailures = 0;
    std::set<std::string> heldElsewhere;
    std::atomic<DWORD> waitLimit{0};
};

SteeringState& Steering()
{
    static SteeringState* state = new SteeringState; // usable from static constructors and destructors
    return *state;
}

// A positive count runs down, so 2 fails two creations and lets the third through. A negative
// count is left as it is and fails every creation until it is set again.
bool TakeFailure(int& count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

} // namespace

bool TakeThreadCreationFailure()
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    return TakeFailure(state.threadFailures);
}

bool TakeMutexCreationFailure()
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    return TakeFailure(state.mutexFailures);
}

bool IsMutexHeldElsewhere(const std::string& name)
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.heldElsewhere.count(name) != 0;
}

DWORD InfiniteWaitLimit()
{
    return Steering().waitLimit.load();
}

namespace testing {

void FailThreadCreation(int count)
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    state.threadFailures = count;
}

void FailMutexCreation(int count)
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    state.mutexFailures = count;
}

void HoldMutexElsewhere(const char* name)
{
    if (!name)
        return;
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    state.heldElsewhere.insert(name);
}

// 0 lifts the limit. A wait reads it once as it begins, so a change does not reach waits already
// under way.
void SetInfiniteWaitLimit(DWORD milliseconds)
{
    Steering().waitLimit.store(milliseconds);
}

void ResetThreads()
{
    SteeringState& state = Steering();
    std::lock_guard<std::mutex> guard(state.lock);
    state.threadFailures = 0;
    state.mutexFailures = 0;
    state.heldElsewhere.clear();
    state.waitLimit.store(0);
}

} // namespace testing

} // namespace plat
