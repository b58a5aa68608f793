// How many calls a program's log keeps (platform/include/d3d9calls.h).

#include <d3d9calls.h>

#include "platform/d3d9/World.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace plat::d3d9 {

// Returns the capacity it has just set, so the caller need not ask the world. With the variable
// unset or empty, that is 0 and calls are only counted.
size_t KeepCallsAsSet()
{
    size_t calls = 0;
    if (const char* setting = std::getenv("TALVERI_PLATFORM_D3D9_CALLS"); setting && *setting) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(setting, &end, 10);
        // Text such as "12x" leaves end at the x, and a value too large sets errno, which is
        // cleared beforehand. A leading minus needs its own test, because strtoull accepts it and
        // wraps the value round.
        if (errno == 0 && end && *end == '\0' && *setting != '-')
            calls = static_cast<size_t>(value);
        else
            std::fprintf(stderr, "D3D9: TALVERI_PLATFORM_D3D9_CALLS=%s is not a number of calls; the log keeps none\n",
                         setting);
    }
    // The text is parsed before the lock is taken, so the lock covers just the change of capacity.
    std::lock_guard<WorldMutex> lock(World::Instance().Mutex());
    World::Instance().SetLogCapacity(calls);
    return calls;
}

} // namespace plat::d3d9
