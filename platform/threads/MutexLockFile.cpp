/*
 * Claims a mutex name across processes by holding an exclusive flock on a file derived from it.
 * TakeMutexLockFile encodes the name, settles on a folder, opens the file there and tries the lock
 * once without waiting. On success the open descriptor is the lock: the caller owns it, and
 * closing it gives the name up. The file itself stays on disk, since only the lock on it counts.
 */
#include "platform/threads/MutexLockFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

const size_t kMaxLockFileName = 255;

DWORD ErrorOfLockErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case ELOOP:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
        return ERROR_DISK_FULL;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Makes the folder when it is missing; true when it is a folder afterwards.
bool EnsureLockFolder(const std::string& folder, bool mustBeOwn, DWORD* error)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = ErrorOfLockErrno(errno);
        return false;
    }
    struct stat info;
    // lstat does not follow a symbolic link, so a link at the /tmp path fails the directory test
    // below; a folder named by the environment may be a link.
    if ((mustBeOwn ? lstat(folder.c_str(), &info) : stat(folder.c_str(), &info)) != 0) {
        *error = ErrorOfLockErrno(errno);
        return false;
    }
    // The shared /tmp fallback must be our own real folder, not one planted by another user.
    bool usable = S_ISDIR(info.st_mode) && (!mustBeOwn || info.st_uid == getuid());
    if (!usable) {
        *error = ERROR_ACCESS_DENIED;
        return false;
    }
    return true;
}

bool LockFolder(std::string* folder, DWORD* error)
{
    // An unset or empty variable passes the choice on, but a set one is final: if its folder is
    // unusable the call fails instead of trying the next.
    for (const char* variable : {"TALVERI_PLATFORM_LOCKS", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            *folder = value;
            return EnsureLockFolder(*folder, false, error);
        }
    }
    *folder = "/tmp/talveri-" + std::to_string(getuid());
    return EnsureLockFolder(*folder, true, error);
}

} // namespace

std::string MutexLockFileName(const std::string& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (unsigned char c : name) {
        // Escaping '%' too keeps names apart: "a b" gives "a%20b.lock", while "a%20b" gives
        // "a%2520b.lock".
        if (c > 0x20 && c < 0x7F && c != '/' && c != '\\' && c != '%') {
            file += static_cast<char>(c);
        } else {
            file += '%';
            file += kHex[c >> 4];
            file += kHex[c & 15];
        }
    }
    file += ".lock";
    // The limit includes ".lock", leaving room for 250 plain characters or 83 escaped bytes.
    if (file.size() > kMaxLockFileName)
        return std::string();
    return file;
}

MutexLockResult TakeMutexLockFile(const std::string& name, int* fd, DWORD* error)
{
    std::string file = MutexLockFileName(name);
    if (file.empty()) {
        *error = ERROR_FILENAME_EXCED_RANGE;
        return MutexLockResult::Failed;
    }
    std::string folder;
    if (!LockFolder(&folder, error))
        return MutexLockResult::Failed;

    // Close-on-exec: a started program must not keep the lock after this process ends.
    int descriptor = open((folder + "/" + file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        *error = ErrorOfLockErrno(errno);
        return MutexLockResult::Failed;
    }
    int result;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first because close may overwrite errno.
        int lockError = errno;
        close(descriptor);
        if (lockError == EWOULDBLOCK)
            return MutexLockResult::HeldElsewhere;
        *error = ErrorOfLockErrno(lockError);
        return MutexLockResult::Failed;
    }
    *fd = descriptor;
    return MutexLockResult::Taken;
}

} // namespace plat
