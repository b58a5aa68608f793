#pragma once
// Steering of the layer's threads and synchronisation for tests. Every setting stays until
// ResetThreads(); a test that sets one resets it.

#include "win32/types.h"

namespace plat::testing {

// The next `count` thread creations (CreateThread, _beginthreadex) fail as when the system
// has no room for a thread; a negative count makes every creation fail.
void FailThreadCreation(int count);

// The next `count` calls of CreateMutexA fail (null, ERROR_ACCESS_DENIED); negative: all.
void FailMutexCreation(int count);

// CreateMutexA of this name answers ERROR_ALREADY_EXISTS as if another process held it.
void HoldMutexElsewhere(const char* name);

// Guards against a test that would hang: a wait with INFINITE on a thread, semaphore or
// mutex that lasts longer than this fails (WAIT_FAILED, ERROR_TIMEOUT). 0 turns it off.
void SetInfiniteWaitLimit(DWORD milliseconds);

// Back to the defaults: creations succeed, no name is held elsewhere, no wait limit.
void ResetThreads();

} // namespace plat::testing
