/*
 * Runs the Win32 file search on POSIX directory calls. The first call splits the path into folder
 * and pattern, reads the whole folder at once, keeps the names that match and sorts them. It hands
 * back the first entry and registers the rest as a handle. Later calls step through that list
 * without going back to the file system, so a search under way does not show files created or
 * deleted since it began.
 */
#include "platform/files/FindHandle.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileState.h"
#include "platform/files/NativePath.h"
#include "platform/files/WildcardMatch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

FindHandle::FindHandle(std::vector<WIN32_FIND_DATAA> entries) : m_entries(std::move(entries))
{
}

bool FindHandle::Next(WIN32_FIND_DATAA& entry)
{
    // At the end neither the caller's entry nor the position changes, so repeated calls go on
    // returning false.
    if (m_next >= m_entries.size())
        return false;
    entry = m_entries[m_next++];
    return true;
}

} // namespace plat

namespace {

// 100-ns intervals since 1601-01-01 (UTC).
FILETIME FindFileTime(const struct timespec& time)
{
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    // Whole seconds become ticks and nanoseconds are cut to 100-ns steps: the Unix epoch gives
    // 116444736000000000. A time before 1601 would be negative and turn into a far future date in
    // the unsigned split below, hence the clamp to 0.
    int64_t ticks = (static_cast<int64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000LL + time.tv_nsec / 100;
    if (ticks < 0)
        ticks = 0;
    FILETIME out;
    out.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
    out.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    return out;
}

// ".", "..", then names ignoring case, then byte order: what the code sees does not depend
// on the order of the directory.
bool FindEntryBefore(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b)
{
    auto rank = [](const char* name) { return std::strcmp(name, ".") == 0 ? 0 : std::strcmp(name, "..") == 0 ? 1 : 2; };
    int ra = rank(a.cFileName);
    int rb = rank(b.cFileName);
    if (ra != rb)
        return ra < rb;
    int folded = strcasecmp(a.cFileName, b.cFileName);
    if (folded != 0)
        return folded < 0;
    // Names differing only in case can coexist here: "A.txt" comes before "a.txt".
    return std::strcmp(a.cFileName, b.cFileName) < 0;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData)
{
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const char* text = lpFileName;
    if (std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
        text += 2;
    const char* lastSeparator = nullptr;
    for (const char* p = text; *p; ++p) {
        if (*p == '\\' || *p == '/')
            lastSeparator = p;
    }
    // The separator stays with the folder, so "\*.txt" searches the root and not the current
    // folder. "C:\Game\*.txt" gives "\Game\" and the pattern "*.txt".
    std::string folderPart = lastSeparator ? std::string(text, lastSeparator + 1) : std::string();
    const char* pattern = lastSeparator ? lastSeparator + 1 : text;
    if (*pattern == '\0') {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::string folder = folderPart.empty() ? "." : plat::NativePath(folderPart.c_str());
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        // A missing folder is told apart from a folder without a match, which ends in
        // ERROR_FILE_NOT_FOUND below.
        SetLastError(errno == ENOENT || errno == ENOTDIR ? static_cast<DWORD>(ERROR_PATH_NOT_FOUND)
                                                         : plat::Win32ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // Made once for the folder, so the entries need no path resolution of their own.
    std::string folderKey = plat::FileState::Instance().Active() ? plat::PathKey(folder) : std::string();
    std::vector<WIN32_FIND_DATAA> entries;
    while (dirent* item = readdir(dir)) {
        size_t length = std::strlen(item->d_name);
        // The name and its terminator must fit in cFileName, so the longest name listed has
        // MAX_PATH - 1 bytes.
        if (length >= MAX_PATH || !plat::MatchesWildcard(pattern, item->d_name))
            continue;
        struct stat status;
        if (fstatat(dirfd(dir), item->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since it was listed
        // A symbolic link shows what it points to, marked as a reparse point so that a
        // caller can leave it unentered; a dangling one shows as the link itself.
        const bool link = S_ISLNK(status.st_mode);
        if (link) {
            struct stat target;
            if (fstatat(dirfd(dir), item->d_name, &target, 0) == 0)
                status = target;
        }
        WIN32_FIND_DATAA entry{};
        entry.dwFileAttributes = plat::AttributesOfEntry(folderKey, item->d_name, status);
        if (link)
            entry.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        entry.ftCreationTime = FindFileTime(status.st_ctim);
        entry.ftLastAccessTime = FindFileTime(status.st_atim);
        entry.ftLastWriteTime = FindFileTime(status.st_mtim);
        uint64_t size = S_ISDIR(status.st_mode) ? 0 : static_cast<uint64_t>(status.st_size);
        // A file of 5 GiB (0x140000000) gives high 1 and low 0x40000000.
        entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        entry.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
        std::memcpy(entry.cFileName, item->d_name, length + 1);
        entries.push_back(entry);
    }
    closedir(dir);
    // No match is a failure without a handle; past this point front() has an entry.
    if (entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(entries.begin(), entries.end(), FindEntryBefore);
    *lpFindFileData = entries.front();
    // The caller already has this entry. After a single match the handle holds an empty list, and
    // the first FindNextFileA reports ERROR_NO_MORE_FILES.
    entries.erase(entries.begin());
    return plat::RegisterHandle(std::make_shared<plat::FindHandle>(std::move(entries)));
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData)
{
    auto find = plat::LookupHandleAs<plat::FindHandle>(hFindFile);
    if (!find)
        return FALSE;
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!find->Next(*lpFindFileData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    // Checked by type first, so that a handle of another kind is not unregistered here.
    if (!plat::LookupHandleAs<plat::FindHandle>(hFindFile))
        return FALSE;
    if (!plat::UnregisterHandle(hFindFile)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
