#include "platform/files/FileHandle.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileState.h"
#include "platform/files/NativePath.h"
#include "win32/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

FileHandle::FileHandle(int fd, bool canRead, bool canWrite, std::string nativePath, std::string key,
                       bool shortReadEnds)
    : m_fd(fd), m_canRead(canRead), m_canWrite(canWrite), m_shortReadEnds(shortReadEnds),
      m_key(std::move(nativePath), std::move(key))
{
}

FileHandle::~FileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileHandle::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return true;
}

} // namespace plat

namespace {

using plat::testing::FileOp;

// The most one read or write of the system transfers; a longer request comes back short.
constexpr DWORD kFileHandleLargestTransfer = 0x7FFFF000;

// Fails the call with the error the steering chose for the operation on the file.
bool FileHandleSteered(FileOp op, const std::string& key)
{
    DWORD error = plat::FileState::Instance().FailureForKey(op, key);
    if (error == ERROR_SUCCESS)
        return false;
    SetLastError(error);
    return true;
}

// The same for an open file, whose key is made only while steering is active.
bool FileHandleSteered(FileOp op, const plat::FileHandle& file)
{
    return plat::FileState::Instance().Active() && FileHandleSteered(op, file.Key());
}

} // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(lpFileName ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    bool canRead = dwDesiredAccess & (GENERIC_READ | GENERIC_ALL);
    bool canWrite = dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL);
    int flags = O_CLOEXEC | (canWrite ? (canRead ? O_RDWR : O_WRONLY) : O_RDONLY);
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!canWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }

    plat::FileState& state = plat::FileState::Instance();
    mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    std::string path;
    std::string key;
    int fd = -1;
    // An open that creates nothing, with no steering to consult, first tries the path as
    // written: where it names a file, the case-insensitive look-up would give that same path.
    // Missing under that name, the look-up starts from the components, and when it finds no
    // other spelling the open is not tried again.
    bool missingAsWritten = false;
    if (!(flags & O_CREAT) && !state.Active()) {
        path = plat::LexicalPath(lpFileName);
        fd = ::open(path.c_str(), flags, mode);
        missingAsWritten = fd < 0 && errno == ENOENT;
    }
    if (fd < 0) {
        if (missingAsWritten) {
            std::string written = path;
            path = plat::NativePathOfMissing(path);
            missingAsWritten = path == written;
        } else {
            path = plat::NativePath(lpFileName);
        }
        if (state.IsBusy(path)) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return INVALID_HANDLE_VALUE;
        }
        key = state.KeyForOpen(path);
        if (!key.empty() && FileHandleSteered(FileOp::Create, key))
            return INVALID_HANDLE_VALUE;
    }

    // Without O_CREAT a successful open shows that the file was there.
    struct stat before;
    bool existed = !(flags & O_CREAT) || stat(path.c_str(), &before) == 0;
    if (fd < 0) {
        if (missingAsWritten)
            errno = ENOENT;
        else
            fd = ::open(path.c_str(), flags, mode);
    }
    if (fd < 0) {
        DWORD error = plat::Win32ErrorForPath(errno, path);
        if (errno == EEXIST)
            error = ERROR_FILE_EXISTS;
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    struct stat status;
    const bool known = fstat(fd, &status) == 0;
    if (known && S_ISDIR(status.st_mode) && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!existed && hTemplateFile && hTemplateFile != INVALID_HANDLE_VALUE) {
        auto model = plat::LookupHandleAs<plat::FileHandle>(hTemplateFile);
        struct stat modelStatus;
        if (model && model->CanRead() && fstat(model->Descriptor(), &modelStatus) == 0)
            fchmod(fd, modelStatus.st_mode & 0777);
    }
    const bool shortReadEnds = known && S_ISREG(status.st_mode) && status.st_size > 0;
    // The handle owns the descriptor once it exists; until then a failed allocation closes it.
    std::shared_ptr<plat::FileHandle> file;
    try {
        file = std::make_shared<plat::FileHandle>(fd, canRead, canWrite, path, std::move(key), shortReadEnds);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (!existed && (dwFlagsAndAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
        state.StoreAttributes(file->Key(), (dwFlagsAndAttributes & 0xFFFF) | FILE_ATTRIBUTE_ARCHIVE);
    else if (!existed && state.Active())
        state.ForgetAttributes(file->Key());

    HANDLE handle = plat::RegisterHandle(std::move(file));
    bool reportsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = 0;
    auto file = plat::LookupHandleAs<plat::FileHandle>(hFile);
    if (!file)
        return FALSE;
    if (!file->CanRead()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!lpBuffer && nNumberOfBytesToRead) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (FileHandleSteered(FileOp::Read, *file))
        return FALSE;

    off_t at = lpOverlapped ? static_cast<off_t>((uint64_t(lpOverlapped->OffsetHigh) << 32) | lpOverlapped->Offset) : 0;
    DWORD done = 0;
    auto* out = static_cast<char*>(lpBuffer);
    while (done < nNumberOfBytesToRead) {
        const DWORD want = nNumberOfBytesToRead - done;
        ssize_t n = lpOverlapped ? ::pread(file->Descriptor(), out + done, want, at + done)
                                 : ::read(file->Descriptor(), out + done, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (lpNumberOfBytesRead)
                *lpNumberOfBytesRead = done;
            SetLastError(errno == EISDIR ? ERROR_ACCESS_DENIED : plat::Win32ErrorFromErrno(errno));
            return FALSE;
        }
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
        // A regular file gives less than a transfer can hold only at its end, so the read
        // ends there without asking again for the 0 that would follow.
        if (file->ShortReadEnds() && static_cast<DWORD>(n) < want && want <= kFileHandleLargestTransfer)
            break;
    }
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = 0;
    auto file = plat::LookupHandleAs<plat::FileHandle>(hFile);
    if (!file)
        return FALSE;
    if (!file->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!lpBuffer && nNumberOfBytesToWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (FileHandleSteered(FileOp::Write, *file))
        return FALSE;

    off_t at = lpOverlapped ? static_cast<off_t>((uint64_t(lpOverlapped->OffsetHigh) << 32) | lpOverlapped->Offset) : 0;
    DWORD done = 0;
    const auto* in = static_cast<const char*>(lpBuffer);
    while (done < nNumberOfBytesToWrite) {
        ssize_t n = lpOverlapped ? ::pwrite(file->Descriptor(), in + done, nNumberOfBytesToWrite - done, at + done)
                                 : ::write(file->Descriptor(), in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (lpNumberOfBytesWritten)
                *lpNumberOfBytesWritten = done;
            SetLastError(n == 0 ? ERROR_DISK_FULL : plat::Win32ErrorFromErrno(errno));
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod)
{
    auto file = plat::LookupHandleAs<plat::FileHandle>(hFile);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    int whence = dwMoveMethod == FILE_BEGIN     ? SEEK_SET
                 : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
                 : dwMoveMethod == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t distance = lDistanceToMove;
    if (lpDistanceToMoveHigh)
        distance = static_cast<int64_t>((uint64_t(uint32_t(*lpDistanceToMoveHigh)) << 32) | uint32_t(lDistanceToMove));

    // The base is read without moving, so a refused move leaves the pointer where it was.
    off_t base = 0;
    if (whence == SEEK_CUR) {
        base = ::lseek(file->Descriptor(), 0, SEEK_CUR);
    } else if (whence == SEEK_END) {
        struct stat status;
        base = fstat(file->Descriptor(), &status) == 0 ? status.st_size : -1;
    }
    if (base < 0) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    if ((distance < 0 && base + distance < 0) || (distance > 0 && base > INT64_MAX - distance)) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + distance;
    if (!lpDistanceToMoveHigh && target > 0xFFFFFFFELL) {
        // Without the high part the new position must fit in the result.
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    off_t now = ::lseek(file->Descriptor(), static_cast<off_t>(target), SEEK_SET);
    if (now < 0) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = static_cast<LONG>(uint64_t(now) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(uint64_t(now) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh)
{
    auto file = plat::LookupHandleAs<plat::FileHandle>(hFile);
    if (!file)
        return INVALID_FILE_SIZE;
    if (FileHandleSteered(FileOp::Size, *file))
        return INVALID_FILE_SIZE;
    struct stat status;
    if (fstat(file->Descriptor(), &status) != 0) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    uint64_t size = static_cast<uint64_t>(status.st_size);
    if (lpFileSizeHigh)
        *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE hFile)
{
    auto file = plat::LookupHandleAs<plat::FileHandle>(hFile);
    if (!file)
        return FALSE;
    if (!file->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::fdatasync(file->Descriptor()) != 0 && errno != EINVAL) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}
