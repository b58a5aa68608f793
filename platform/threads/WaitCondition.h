#pragma once
// The one wait every waitable object of the area shares.

#include "win32/base.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace plat {

// Waits under `lock` until ready() holds: WAIT_OBJECT_0 (ready() held, lock still taken),
// WAIT_TIMEOUT after dwMilliseconds (0 checks once), or WAIT_FAILED with ERROR_TIMEOUT when
// an INFINITE wait outlasts the tests' limit.
DWORD WaitOnCondition(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, DWORD dwMilliseconds,
                      const std::function<bool()>& ready);

} // namespace plat
