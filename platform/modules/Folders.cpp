/*
 * Answers the folder queries of the platform over getcwd, chdir and the environment. The Windows
 * directory comes from the first source that gives a non-empty path: the override set for tests,
 * the WINDIR variable, then a default made from the current folder. Text results leave through
 * CopyOrNeeded, so a return value below the buffer size means the text was copied, and a larger
 * one is the size needed. The lock covers the override and the default, not the environment lookup
 * between them.
 */
#include "win32/modules.h"

#include "platform/testing/modules.h"
#include "win32/base.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

struct WindowsFolderState
{
    std::mutex lock;
    bool overridden = false;
    std::string overridePath;
    bool defaultMade = false;
    std::string defaultPath;
};

WindowsFolderState& WindowsFolder()
{
    static WindowsFolderState* state = new WindowsFolderState; // outlives every static destructor
    return *state;
}

bool CurrentFolder(std::string& path)
{
    path.assign(256, '\0');
    for (;;) {
        if (getcwd(path.data(), path.size())) {
            path.resize(std::strlen(path.c_str()));
            return true;
        }
        // ERANGE means the buffer was too small, so it is doubled and the call repeated; any other
        // failure leaves its reason in errno for the caller.
        if (errno != ERANGE)
            return false;
        path.assign(path.size() * 2, '\0');
    }
}

// The platform's rule for these calls: the text with its terminator, or the size it needs.
DWORD CopyOrNeeded(const std::string& text, LPSTR buffer, DWORD size)
{
    // The terminator needs a byte too: ten characters fit a size of 11 and return 10, while a size
    // of 10 returns 11 and leaves the buffer untouched.
    if (!buffer || text.size() >= size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

DWORD FolderErrorOf(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_DIRECTORY;
    case EACCES:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    default:
        return ERROR_PATH_NOT_FOUND;
    }
}

} // namespace

namespace plat::testing {

void SetWindowsDirectory(const char* path)
{
    WindowsFolderState& state = WindowsFolder();
    std::lock_guard<std::mutex> guard(state.lock);
    // Null lifts the override. An empty path has the same effect on GetWindowsDirectoryA, which
    // goes on to WINDIR whenever the path is empty.
    state.overridden = path != nullptr;
    state.overridePath = path ? path : "";
}

} // namespace plat::testing

UINT GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize)
{
    std::string path;
    WindowsFolderState& state = WindowsFolder();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.overridden)
            path = state.overridePath;
    }
    if (path.empty()) {
        char value[MAX_PATH + 1];
        DWORD length = GetEnvironmentVariableA("WINDIR", value, sizeof(value));
        // A value too long for the buffer returns the size it needs, which is above sizeof(value),
        // and leaves the buffer unfilled; it is passed over like an absent or empty one.
        if (length > 0 && length < sizeof(value))
            path.assign(value, length);
    }
    if (path.empty()) {
        std::lock_guard<std::mutex> guard(state.lock);
        // Made once and then kept, so a later SetCurrentDirectoryA does not move the Windows
        // directory.
        if (!state.defaultMade) {
            std::string current;
            if (!CurrentFolder(current))
                current = ".";
            // In the root folder plain joining would give "//windows".
            state.defaultPath = current == "/" ? "/windows" : current + "/windows";
            state.defaultMade = true;
        }
        path = state.defaultPath;
    }
    return CopyOrNeeded(path, lpBuffer, uSize);
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string path;
    if (!CurrentFolder(path)) {
        SetLastError(FolderErrorOf(errno));
        return 0;
    }
    return CopyOrNeeded(path, lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The current folder belongs to the whole process, so this changes how relative paths resolve
    // in every thread.
    if (chdir(lpPathName) != 0) {
        SetLastError(FolderErrorOf(errno));
        return FALSE;
    }
    return TRUE;
}

// The path comes back as given: nothing is shortened, and a path that does not exist is not
// reported.
DWORD GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer)
{
    if (!lpszLongPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string path = lpszLongPath; // a copy: the two buffers may be the same
    return CopyOrNeeded(path, lpszShortPath, cchBuffer);
}
