/*
 * Provides the run time's fopen and its descriptor, length, status and access calls on top of
 * POSIX files. Open checks the mode and the sharing and steering state, opens the descriptor and
 * wraps it in a cookie behind a glibc stream; from then on glibc drives reading, writing, seeking
 * and closing through the four hooks. A process-wide table under a mutex maps these streams to
 * their descriptor and key for _fileno and _filelength; an entry lives from the end of Open until
 * Close. Failures are told through errno, and some through the Win32 last error as well.
 */
#include "platform/files/CrtFile.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileState.h"
#include "platform/files/NativePath.h"
#include "win32/files.h"
#include "win32/filestatus.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace plat {

namespace {

struct CrtFileTable
{
    std::mutex lock;
    // The key pointer leads into the CrtFile itself, so the entry must go before that object is
    // deleted.
    std::unordered_map<FILE*, std::pair<int, const OpenFileKey*>> streams; // descriptor, key
};

CrtFileTable& CrtFiles()
{
    static CrtFileTable* table = new CrtFileTable; // streams may be closed by static destructors
    return *table;
}

// Fails a stream call with the error the steering chose, errno set the run time's way.
bool CrtFileSteered(testing::FileOp op, const std::string& key)
{
    DWORD error = FileState::Instance().FailureForKey(op, key);
    if (error == ERROR_SUCCESS)
        return false;
    SetLastError(error);
    errno = ErrnoFromWin32Error(error);
    return true;
}

} // namespace

// Takes over the descriptor but has no destructor to close it: only Close does that, so Open
// closes it by hand on the paths where no stream exists yet.
CrtFile::CrtFile(int fd, bool text, std::string nativePath, std::string key)
    : m_fd(fd), m_text(text), m_key(std::move(nativePath), std::move(key))
{
}

FILE* CrtFile::Open(const char* path, const char* mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') {
        errno = EINVAL;
        return nullptr;
    }
    bool update = false;
    bool binary = false;
    bool exclusive = false;
    // Text is the default, and the last of 'b' and 't' wins. The scan ends at a comma, so letters
    // in a suffix such as ",ccs=UTF-8" are not taken for flags.
    for (const char* p = mode + 1; *p && *p != ','; ++p) {
        if (*p == '+')
            update = true;
        else if (*p == 'b')
            binary = true;
        else if (*p == 't')
            binary = false;
        else if (*p == 'x')
            exclusive = true;
    }
    // "r+" gives O_RDWR without O_CREAT, so the file must exist; "w+" gives O_RDWR with O_CREAT
    // and O_TRUNC. An 'x' has an effect with 'w' only.
    int flags = O_CLOEXEC | (update ? O_RDWR : kind == 'r' ? O_RDONLY : O_WRONLY);
    if (kind == 'w')
        flags |= O_CREAT | O_TRUNC | (exclusive ? O_EXCL : 0);
    else if (kind == 'a')
        flags |= O_CREAT | O_APPEND;

    std::string native = NativePath(path);
    FileState& state = FileState::Instance();
    // The busy and steering checks must come before ::open, which with 'w' would already have
    // emptied the file and with 'w' or 'a' might have created it.
    if (state.IsBusy(native)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        errno = EACCES;
        return nullptr;
    }
    std::string key = state.KeyForOpen(native);
    if (!key.empty() && CrtFileSteered(testing::FileOp::Create, key))
        return nullptr;

    int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return nullptr;
    struct stat status;
    // Linux lets a folder be opened read-only, so it has to be caught here and refused with
    // EACCES.
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }

    // Like the system's, this fopen answers null with ENOMEM when memory runs out, and leaves
    // nothing open behind it.
    CrtFile* file = nullptr;
    try {
        file = new CrtFile(fd, !binary, native, std::move(key));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        errno = ENOMEM;
        return nullptr;
    }
    cookie_io_functions_t hooks{&CrtFile::ReadHook, &CrtFile::WriteHook, &CrtFile::SeekHook, &CrtFile::CloseHook};
    // Only the kind and '+' are passed on, since text translation is done by the cookie and
    // creating or truncating was done by ::open.
    char streamMode[3] = {kind, update ? '+' : '\0', '\0'};
    FILE* stream = fopencookie(file, streamMode, hooks);
    if (!stream) {
        // Closing and deleting may change errno, so the error of fopencookie is kept across them.
        // The close hook has not run here, which is why both are done by hand.
        int error = errno;
        ::close(fd);
        delete file;
        errno = error;
        return nullptr;
    }
    // Must be set before anything can close the stream, because Close uses it to find the table
    // entry.
    file->m_stream = stream;
    // Text mode delivers through its own read-ahead, which keeps positions exact; a steered
    // file is unbuffered so that a failure shows at the call that meets it.
    if (file->m_text || (state.Active() && state.IsSteeredKey(file->m_key.Get())))
        setvbuf(stream, nullptr, _IONBF, 0);

    CrtFileTable& table = CrtFiles();
    try {
        // The guard lives inside the try block, so the lock is free again when the handler runs;
        // fclose there ends in Close, which takes the same mutex.
        std::lock_guard<std::mutex> guard(table.lock);
        table.streams[stream] = {fd, &file->m_key};
    } catch (const std::bad_alloc&) {
        fclose(stream); // closes the descriptor and deletes the file through CloseHook
        errno = ENOMEM;
        return nullptr;
    }
    return stream;
}

int CrtFile::DescriptorOf(FILE* stream)
{
    CrtFileTable& table = CrtFiles();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.streams.find(stream);
    return it == table.streams.end() ? -1 : it->second.first;
}

// Searches the whole table, as it is keyed by stream. The key is copied while the lock is held,
// because Close could otherwise remove the entry and the object behind it.
std::string CrtFile::KeyOfDescriptor(int fd)
{
    CrtFileTable& table = CrtFiles();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const auto& entry : table.streams) {
        if (entry.second.first == fd)
            return entry.second.second->Get();
    }
    return {};
}

ssize_t CrtFile::ReadHook(void* cookie, char* buffer, size_t size)
{
    return static_cast<CrtFile*>(cookie)->Read(buffer, size);
}

ssize_t CrtFile::WriteHook(void* cookie, const char* buffer, size_t size)
{
    return static_cast<CrtFile*>(cookie)->Write(buffer, size);
}

int CrtFile::SeekHook(void* cookie, off64_t* offset, int whence)
{
    return static_cast<CrtFile*>(cookie)->Seek(offset, whence);
}

// Deletes the object even when closing failed: the stream is gone either way and no further hook
// will be called.
int CrtFile::CloseHook(void* cookie)
{
    auto* file = static_cast<CrtFile*>(cookie);
    int result = file->Close();
    delete file;
    return result;
}

ssize_t CrtFile::ReadRaw(char* into, size_t size)
{
    for (;;) {
        ssize_t n = ::read(m_fd, into, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

ssize_t CrtFile::Read(char* buffer, size_t size)
{
    if (m_text)
        return ReadText(buffer, size);
    return ReadRaw(buffer, size);
}

// Delivers translated bytes from the read-ahead and refills it only while nothing has been
// produced, so a call may return fewer bytes than asked. An end or error met after some bytes is
// thus left for the next call to report.
ssize_t CrtFile::ReadText(char* buffer, size_t size)
{
    size_t produced = 0;
    while (produced < size) {
        if (m_begin == m_end) {
            if (produced > 0)
                break;
            m_begin = m_end = 0;
            ssize_t n = ReadRaw(m_readAhead, sizeof m_readAhead);
            if (n <= 0)
                return n;
            m_end = static_cast<size_t>(n);
        }
        char c = m_readAhead[m_begin];
        if (c == '\r' && m_begin + 1 == m_end) {
            // A CR at the end of what was read: the next byte decides.
            m_readAhead[0] = '\r';
            // The CR moves to the front and up to 4095 bytes are read in behind it. If '\n'
            // follows, the pair becomes one '\n'; if another byte or the end of the file follows,
            // the CR is delivered as it is. After an error it stays in the read-ahead for a later
            // call.
            m_begin = 0;
            m_end = 1;
            ssize_t n = ReadRaw(m_readAhead + 1, sizeof m_readAhead - 1);
            if (n < 0)
                return produced > 0 ? static_cast<ssize_t>(produced) : -1;
            m_end += static_cast<size_t>(n);
        }
        if (c == '\r' && m_begin + 1 < m_end && m_readAhead[m_begin + 1] == '\n') {
            buffer[produced++] = '\n';
            m_begin += 2;
        } else {
            buffer[produced++] = c;
            ++m_begin;
        }
    }
    return static_cast<ssize_t>(produced);
}

// With 4096 bytes read and 100 of them used, the descriptor moves back by 3996. In binary mode the
// read-ahead is never filled, so nothing happens.
bool CrtFile::DropReadAhead()
{
    size_t unread = m_end - m_begin;
    m_begin = m_end = 0;
    return unread == 0 || ::lseek(m_fd, -static_cast<off_t>(unread), SEEK_CUR) >= 0;
}

size_t CrtFile::WriteAll(const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(m_fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is given here for the caller to find.
            if (n == 0)
                errno = ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

// Reports failure as 0 or a short count, since a cookie's write hook must not return a negative
// value.
ssize_t CrtFile::Write(const char* buffer, size_t size)
{
    if (FileState::Instance().Active() && CrtFileSteered(testing::FileOp::Write, m_key.Get()))
        return 0;
    // The descriptor stands behind the bytes read ahead, so without this step the data would land
    // too far on in the file.
    if (!DropReadAhead())
        return 0;
    if (!m_text)
        return static_cast<ssize_t>(WriteAll(buffer, size));

    // Up to half a block of input at a time, so that its translation always fits.
    char translated[4096];
    size_t consumed = 0;
    while (consumed < size) {
        // In the worst case all 2048 bytes are '\n' and become 4096, which just fills the buffer.
        // A CR already in the input is not looked at, so "\r\n" goes out as "\r\r\n".
        size_t take = std::min(size - consumed, sizeof translated / 2);
        size_t length = 0;
        // Runs between line ends go across whole.
        const char* from = buffer + consumed;
        const char* const end = from + take;
        while (from < end) {
            const char* const line = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
            const char* const stop = line ? line : end;
            std::memcpy(translated + length, from, static_cast<size_t>(stop - from));
            length += static_cast<size_t>(stop - from);
            if (!line)
                break;
            translated[length++] = '\r';
            translated[length++] = '\n';
            from = line + 1;
        }
        // The count returned is in the caller's bytes, not translated ones, and covers whole
        // blocks only; part of the failed block may already be on disk.
        if (WriteAll(translated, length) != length)
            return static_cast<ssize_t>(consumed); // the stream reports the error
        consumed += take;
    }
    return static_cast<ssize_t>(consumed);
}

int CrtFile::Seek(off64_t* offset, int whence)
{
    off_t target = static_cast<off_t>(*offset);
    if (whence == SEEK_CUR) {
        off_t here = ::lseek(m_fd, 0, SEEK_CUR);
        if (here < 0)
            return -1;
        // The descriptor is ahead of the reader by the unread bytes: at 4096 with 3996 unread, the
        // reader is at 100, and a move of +10 goes to 110. The target is then absolute.
        target += here - static_cast<off_t>(m_end - m_begin);
        whence = SEEK_SET;
    }
    m_begin = m_end = 0;
    off_t now = ::lseek(m_fd, target, whence);
    if (now < 0)
        return -1;
    *offset = now;
    return 0;
}

int CrtFile::Close()
{
    {
        CrtFileTable& table = CrtFiles();
        std::lock_guard<std::mutex> guard(table.lock);
        // The entry goes before ::close, because the system may hand the same descriptor number to
        // another thread's open at once, and a search by number would then find the wrong key.
        table.streams.erase(m_stream);
    }
    int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : -1;
}

} // namespace plat

FILE* plat_crt_fopen(const char* path, const char* mode)
{
    return plat::CrtFile::Open(path, mode);
}

int _fileno(FILE* stream)
{
    if (!stream) {
        errno = EINVAL;
        return -1;
    }
    int fd = plat::CrtFile::DescriptorOf(stream);
    // Streams that Open did not make, such as stdin, are not in the table and are left to the
    // system's fileno.
    return fd >= 0 ? fd : ::fileno(stream);
}

long _filelength(int fd)
{
    // The table is searched only while steering is active, which spares the usual call the lock
    // and the scan.
    std::string key = plat::FileState::Instance().Active() ? plat::CrtFile::KeyOfDescriptor(fd) : std::string();
    if (!key.empty()) {
        DWORD error = plat::FileState::Instance().FailureForKey(plat::testing::FileOp::Size, key);
        if (error != ERROR_SUCCESS) {
            SetLastError(error);
            errno = plat::ErrnoFromWin32Error(error);
            return -1;
        }
    }
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        errno = EBADF;
        return -1;
    }
    // This is the size on disk, so it counts the CRs of a text file and leaves out what a stream
    // still holds in its buffer.
    return static_cast<long>(status.st_size);
}

namespace {

void CrtFileStatusOf(const struct stat& status, struct _stat* buffer)
{
    buffer->st_dev = static_cast<unsigned long>(status.st_dev);
    buffer->st_ino = static_cast<unsigned long long>(status.st_ino);
    // The field is a short, so the count is capped: 40000 links are reported as 32767.
    buffer->st_nlink = static_cast<short>(std::min<nlink_t>(status.st_nlink, SHRT_MAX));
    buffer->st_size = static_cast<long>(status.st_size);
}

// Asks only for what _stat reports. A look-up that asks for a file's times makes its next
// change take a new fine-grained time, and so write the file's record back each time: a file
// looked up between many small appends (a log that follows its name) would pay that on every
// one.
int CrtFileStatusOfPath(const std::string& path, struct statx& status)
{
    return statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_NLINK | STATX_SIZE, &status);
}

} // namespace

int _fstat(int fd, struct _stat* buffer)
{
    struct stat status;
    if (!buffer || fd < 0 || fstat(fd, &status) != 0) {
        errno = EBADF;
        return -1;
    }
    CrtFileStatusOf(status, buffer);
    return 0;
}

int _stat(const char* path, struct _stat* buffer)
{
    if (!path || !buffer) {
        errno = EINVAL;
        return -1;
    }
    // The path as written first: where it names a file, the case-insensitive look-up would
    // give that same path, so the common case costs one call.
    struct statx status;
    const std::string lexical = plat::LexicalPath(path);
    if (CrtFileStatusOfPath(lexical, status) != 0) {
        const int missing = errno;
        // Only a missing name or folder can be cured by the case-insensitive look-up; another
        // error, such as EACCES, is final.
        if (missing != ENOENT && missing != ENOTDIR)
            return -1;
        const std::string native = plat::NativePath(path);
        if (native == lexical) {
            // NativePath may have changed errno, so the first look-up's error is put back.
            errno = missing;
            return -1;
        }
        if (CrtFileStatusOfPath(native, status) != 0)
            return -1;
    }
    // statx gives the device in two halves; joining them yields the same kind of number that
    // _fstat takes from st_dev.
    buffer->st_dev = static_cast<unsigned long>(makedev(status.stx_dev_major, status.stx_dev_minor));
    buffer->st_ino = static_cast<unsigned long long>(status.stx_ino);
    buffer->st_nlink = static_cast<short>(std::min<uint32_t>(status.stx_nlink, SHRT_MAX));
    buffer->st_size = static_cast<long>(status.stx_size);
    return 0;
}

int _access(const char* path, int mode)
{
    // Mode 0 asks for existence, 2 for writing, 4 for reading and 6 for both; any other bit, such
    // as 1, is refused.
    if (!path || (mode & ~6) != 0) {
        errno = EINVAL;
        return -1;
    }
    std::string native = plat::NativePath(path);
    struct stat status;
    if (stat(native.c_str(), &status) != 0)
        return -1;
    // Writing is judged by the READONLY attribute instead of ::access, so what SetFileAttributesA
    // kept counts here too.
    if ((mode & 2) && (plat::AttributesOfPath(native, status) & FILE_ATTRIBUTE_READONLY)) {
        errno = EACCES;
        return -1;
    }
    if ((mode & 4) && ::access(native.c_str(), R_OK) != 0)
        return -1;
    return 0;
}
