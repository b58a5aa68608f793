/*
 * Translates between POSIX file status and Win32 attribute bits, for reading and for setting them.
 * Reading starts from bits derived from the status and the name, which FileState then adjusts if
 * it is active. Setting puts READONLY into the permission bits on disk and hands the full value to
 * FileState under the path's key.
 */
#include "platform/files/FileAttributes.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileState.h"
#include "platform/files/NativePath.h"
#include "win32/files.h"

#include <cerrno>

namespace plat {

namespace {

// NORMAL is valid only on its own, so it is taken out first and put back only if nothing else is
// left: READONLY with NORMAL gives READONLY.
DWORD NormalWhenEmpty(DWORD attributes)
{
    attributes &= ~FILE_ATTRIBUTE_NORMAL;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

} // namespace

DWORD SynthesizedAttributes(const struct stat& status, const char* name)
{
    DWORD attributes = 0;
    if (S_ISDIR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (S_ISREG(status.st_mode))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    // ".profile" and "..a" count as hidden, "." and ".." do not. The tests stop at the terminator,
    // so short and empty names are not read past their end.
    if (name[0] == '.' && !(name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!(status.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

std::string LeafName(const std::string& nativePath)
{
    std::string path = nativePath;
    // Keeps a lone "/", for which the result is then an empty name; "a/b//" gives "b".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DWORD AttributesOfPath(const std::string& nativePath, const struct stat& status)
{
    DWORD attributes = SynthesizedAttributes(status, LeafName(nativePath).c_str());
    FileState& state = FileState::Instance();
    // Without active state there is nothing to look up, so the key is not worked out at all.
    if (!state.Active())
        return NormalWhenEmpty(attributes);
    return state.Attributes(PathKey(nativePath), attributes);
}

DWORD AttributesOfEntry(const std::string& folderKey, const char* name, const struct stat& status)
{
    DWORD attributes = SynthesizedAttributes(status, name);
    FileState& state = FileState::Instance();
    if (folderKey.empty() || !state.Active())
        return NormalWhenEmpty(attributes);
    return state.Attributes(PathKeyInFolder(folderKey, name), attributes);
}

} // namespace plat

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = plat::NativePath(lpFileName);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    return plat::AttributesOfPath(path, status);
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = plat::NativePath(lpFileName);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        SetLastError(plat::Win32ErrorForPath(errno, path));
        return FALSE;
    }
    // Setting READONLY takes away all three write bits, clearing it gives back the owner's only:
    // 0664 becomes 0444, and 0444 becomes 0644.
    mode_t mode = status.st_mode & 07777;
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // chmod is skipped when the mode stays the same, so a caller who does not own the file can
    // still set the other attributes.
    if (mode != (status.st_mode & 07777) && chmod(path.c_str(), mode) != 0) {
        SetLastError(plat::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    // Comes last, so that a failed chmod leaves the kept attributes as they were.
    plat::FileState::Instance().StoreAttributes(plat::PathKey(path), dwFileAttributes);
    return TRUE;
}
