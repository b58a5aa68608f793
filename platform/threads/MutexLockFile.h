#pragma once
// The file lock that makes a mutex name "taken" across processes: flock on
// "<folder>/<name>.lock", where the folder is TALVERI_PLATFORM_LOCKS, else $XDG_RUNTIME_DIR,
// else /tmp/talveri-<uid>. The kernel drops the lock with the last descriptor, so also when
// the holding process dies.

#include "win32/types.h"

#include <string>

namespace plat {

enum class MutexLockResult
{
    Taken,         // *fd holds the lock
    HeldElsewhere, // another open file (another process, or this one) holds it
    Failed         // *error says why
};

MutexLockResult TakeMutexLockFile(const std::string& name, int* fd, DWORD* error);

// The file name for a mutex name: every byte outside printable ASCII, and '/', '\\', '%' and
// space, becomes "%XX", so no name reaches outside the folder and no two names share a file.
// Empty when the result would be too long for a file name.
std::string MutexLockFileName(const std::string& name);

} // namespace plat
