#pragma once
// What the tests' steering (platform/testing/threads.h) asks of the threads area.

#include "win32/types.h"

#include <string>

namespace plat {

// True when this creation is to fail; counts the failure off.
bool TakeThreadCreationFailure();
bool TakeMutexCreationFailure();

bool IsMutexHeldElsewhere(const std::string& name);

// 0 when INFINITE waits are not limited.
DWORD InfiniteWaitLimit();

} // namespace plat
