// Copying, deleting and moving files; making and removing folders.
#include "win32/files.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileState.h"
#include "platform/files/NativePath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using plat::testing::FileOp;

bool OperationSteered(FileOp op, const std::string& path)
{
    DWORD error = plat::FileState::Instance().FailureFor(op, path);
    if (error == ERROR_SUCCESS)
        return false;
    SetLastError(error);
    return true;
}

bool OperationBusy(const std::string& path)
{
    if (!plat::FileState::Instance().IsBusy(path))
        return false;
    SetLastError(ERROR_SHARING_VIOLATION);
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void ForgetStoredAttributes(const std::string& path)
{
    plat::FileState& state = plat::FileState::Instance();
    if (state.Active())
        state.ForgetAttributes(plat::PathKey(path));
}

// Copies the rest of `in` to `out`; false with the last error set on a failure.
bool CopyContents(int in, int out)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            SetLastError(plat::Win32ErrorFromErrno(errno));
            return false;
        }
        if (got == 0)
            return true;
        for (ssize_t put = 0; put < got;) {
            ssize_t n = ::write(out, buffer + put, static_cast<size_t>(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                SetLastError(n == 0 ? ERROR_DISK_FULL : plat::Win32ErrorFromErrno(errno));
                return false;
            }
            put += n;
        }
    }
}

// What both moves check first: both names given, neither path busy or steered to fail, the
// source there. False with the last error set.
bool StartMove(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, std::string& from, std::string& to,
               struct stat& source)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    from = plat::NativePath(lpExistingFileName);
    to = plat::NativePath(lpNewFileName);
    if (OperationBusy(from) || OperationBusy(to))
        return false;
    if (OperationSteered(FileOp::Move, from) || OperationSteered(FileOp::Move, to))
        return false;
    if (lstat(from.c_str(), &source) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, from));
        return false;
    }
    return true;
}

} // namespace

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string from = plat::NativePath(lpExistingFileName);
    std::string to = plat::NativePath(lpNewFileName);
    if (OperationBusy(from) || OperationBusy(to))
        return FALSE;
    if (OperationSteered(FileOp::Copy, from) || OperationSteered(FileOp::Copy, to))
        return FALSE;

    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        SetLastError(plat::Win32ErrorForPath(errno, from));
        return FALSE;
    }
    struct stat source;
    if (fstat(in, &source) != 0 || S_ISDIR(source.st_mode)) {
        ::close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat target;
    if (stat(to.c_str(), &target) == 0) {
        DWORD error = ERROR_SUCCESS;
        if (SameFile(source, target))
            error = ERROR_SHARING_VIOLATION;
        else if (bFailIfExists)
            error = ERROR_FILE_EXISTS;
        else if (S_ISDIR(target.st_mode) || (plat::AttributesOfPath(to, target) & FILE_ATTRIBUTE_READONLY))
            error = ERROR_ACCESS_DENIED;
        if (error != ERROR_SUCCESS) {
            ::close(in);
            SetLastError(error);
            return FALSE;
        }
    }

    // O_TRUNC on a program that is running fails with ETXTBSY: the platform's refusal to
    // overwrite a running program.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(to.c_str(), flags, source.st_mode & 0777);
    if (out < 0) {
        DWORD error = errno == EEXIST ? static_cast<DWORD>(ERROR_FILE_EXISTS) : plat::Win32ErrorForPath(errno, to);
        ::close(in);
        SetLastError(error);
        return FALSE;
    }
    bool copied = CopyContents(in, out);
    if (copied) {
        fchmod(out, source.st_mode & 07777);
        struct timespec times[2] = {source.st_atim, source.st_mtim};
        futimens(out, times);
    }
    ::close(in);
    if (::close(out) != 0 && copied) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        copied = false;
    }
    if (!copied)
        return FALSE;
    plat::FileState& state = plat::FileState::Instance();
    if (state.Active())
        state.CopyAttributes(plat::PathKey(from), plat::PathKey(to));
    return TRUE;
}

BOOL DeleteFileA(LPCSTR lpFileName)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = plat::NativePath(lpFileName);
    if (OperationBusy(path) || OperationSteered(FileOp::Delete, path))
        return FALSE;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, path));
        return FALSE;
    }
    // The platform refuses to delete a folder or a read-only file.
    if (S_ISDIR(status.st_mode) || (plat::AttributesOfPath(path, status) & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(path.c_str()) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, path));
        return FALSE;
    }
    ForgetStoredAttributes(path);
    return TRUE;
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    std::string from;
    std::string to;
    struct stat source;
    if (!StartMove(lpExistingFileName, lpNewFileName, from, to, source))
        return FALSE;
    struct stat target;
    bool caseOnly = false;
    if (lstat(to.c_str(), &target) == 0) {
        // A new name that resolved to the file itself changes at most the case: its last
        // component is taken as it was written.
        std::string written = lpNewFileName;
        while (!written.empty() && (written.back() == '\\' || written.back() == '/'))
            written.pop_back();
        size_t cut = written.find_last_of("\\/");
        written.erase(0, cut == std::string::npos ? 0 : cut + 1);
        while (to.size() > 1 && to.back() == '/')
            to.pop_back();
        std::string leaf = plat::LeafName(to);
        if (!SameFile(source, target) || strcasecmp(written.c_str(), leaf.c_str()) != 0) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (written == leaf)
            return TRUE;
        to = to.substr(0, to.size() - leaf.size()) + written;
        caseOnly = true;
    }
    int result = caseOnly ? ::rename(from.c_str(), to.c_str())
                          : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && !caseOnly && errno == EINVAL)
        result = ::rename(from.c_str(), to.c_str()); // a file system without RENAME_NOREPLACE
    if (result != 0) {
        SetLastError(errno == EEXIST ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : plat::Win32ErrorForPath(errno, from));
        return FALSE;
    }
    plat::FileState& state = plat::FileState::Instance();
    if (state.Active())
        state.MoveAttributes(plat::PathKey(from), plat::PathKey(to));
    return TRUE;
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING))
        return MoveFileA(lpExistingFileName, lpNewFileName);
    std::string from;
    std::string to;
    struct stat source;
    if (!StartMove(lpExistingFileName, lpNewFileName, from, to, source))
        return FALSE;
    struct stat target;
    if (lstat(to.c_str(), &target) == 0) {
        // The file itself under another case of its name: a plain rename does that.
        if (SameFile(source, target))
            return MoveFileA(lpExistingFileName, lpNewFileName);
        if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode) ||
            (plat::AttributesOfPath(to, target) & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A program that is running cannot be replaced on the platform; the kernel tells it
        // by refusing to open it for writing.
        if (S_ISREG(target.st_mode)) {
            int probe = ::open(to.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (probe >= 0)
                ::close(probe);
            else if (errno == ETXTBSY) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return FALSE;
            }
        }
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, from));
        return FALSE;
    }
    plat::FileState& state = plat::FileState::Instance();
    if (state.Active())
        state.MoveAttributes(plat::PathKey(from), plat::PathKey(to));
    return TRUE;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = plat::NativePath(lpPathName);
    if (OperationSteered(FileOp::MakeFolder, path))
        return FALSE;
    if (::mkdir(path.c_str(), 0777) != 0) {
        SetLastError(errno == ENOENT ? static_cast<DWORD>(ERROR_PATH_NOT_FOUND) : plat::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    ForgetStoredAttributes(path);
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName)
{
    if (!lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = plat::NativePath(lpPathName);
    if (OperationSteered(FileOp::RemoveFolder, path))
        return FALSE;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, path));
        return FALSE;
    }
    if (!S_ISDIR(status.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (::rmdir(path.c_str()) != 0) {
        SetLastError(errno == ENOTEMPTY || errno == EEXIST ? static_cast<DWORD>(ERROR_DIR_NOT_EMPTY)
                                                           : plat::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    ForgetStoredAttributes(path);
    return TRUE;
}
