/*
 * Implements path helpers on plain text, taking both '\' and '/' as separators. PathAppendA and
 * PathRemoveFileSpecA edit the caller's buffer in place, and PathFindFileNameA returns a pointer
 * into it. Only PathIsDirectoryA and MakeSureDirectoryPathExists ask the file system, through the
 * Win32 file calls.
 */
#include <imagehlp.h>
#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

BOOL PathIsDirectoryA(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TRUE : FALSE;
}

// Joins the two, then rebuilds the path from its components. "C:\game\data" with "..\save" splits
// into "C:", "game", "data", "..", "save"; the ".." removes "data", and "C:\game\save" results.
// The buffer must have room for MAX_PATH characters, as its size is not passed.
BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore)
{
    if (!pszPath || !pszMore)
        return FALSE;
    std::string kJoined(pszPath);
    // Leading separators are skipped, so the second part is always appended and never replaces the
    // first.
    while (IsSeparator(*pszMore))
        ++pszMore;
    if (!kJoined.empty() && !IsSeparator(kJoined.back()) && *pszMore)
        kJoined += '\\';
    kJoined += pszMore;

    // Split into components (a leading separator is kept as an empty first one), resolve "..".
    std::vector<std::string> kParts;
    size_t stStart = 0;
    // Noted before the split, which drops the empty last component; the separator is put back
    // after joining.
    const bool bTrailing = !kJoined.empty() && IsSeparator(kJoined.back());
    while (stStart <= kJoined.size()) {
        size_t stEnd = stStart;
        while (stEnd < kJoined.size() && !IsSeparator(kJoined[stEnd]))
            ++stEnd;
        std::string kPart = kJoined.substr(stStart, stEnd - stStart);
        if (kPart.empty() && !kParts.empty()) {
            // a doubled or trailing separator
        } else if (kPart == ".." && !kParts.empty() && !kParts.back().empty() && kParts.back() != "." &&
                   kParts.back() != "..")
            kParts.pop_back();
        else
            kParts.push_back(kPart);
        stStart = stEnd + 1;
    }
    std::string kResult;
    for (size_t i = 0; i < kParts.size(); ++i) {
        if (i > 0)
            kResult += '\\';
        kResult += kParts[i];
    }
    if (bTrailing && !kResult.empty() && kResult.back() != '\\')
        kResult += '\\';
    // The null counts towards MAX_PATH, so 259 characters are the most that fit. On failure the
    // caller's path is still unchanged.
    if (kResult.size() + 1 > MAX_PATH)
        return FALSE;
    std::memcpy(pszPath, kResult.c_str(), kResult.size() + 1);
    return TRUE;
}

BOOL PathRemoveFileSpecA(LPSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    char* pcLast = nullptr;
    for (char* pc = pszPath; *pc; ++pc)
        if (IsSeparator(*pc))
            pcLast = pc;
    // A bare name has no folder part, so the whole text goes: "file.txt" becomes empty.
    if (!pcLast) {
        pszPath[0] = '\0';
        return TRUE;
    }
    // The root separator is kept: "\file" becomes "\", while "\" alone has nothing to remove and
    // gives FALSE.
    if (pcLast == pszPath) {
        if (!pszPath[1])
            return FALSE;
        pszPath[1] = '\0';
        return TRUE;
    }
    *pcLast = '\0';
    return TRUE;
}

LPSTR PathFindFileNameA(LPCSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const char* pcName = pszPath;
    for (const char* pc = pszPath; *pc; ++pc)
        if (IsSeparator(*pc) && pc[1])
            pcName = pc + 1;
    return const_cast<LPSTR>(pcName);
}

// Creates each folder that is followed by a separator, from the outermost in. "C:\logs\new\a.txt"
// makes "C:\logs" and "C:\logs\new"; the last part is taken as a file name and left alone.
BOOL MakeSureDirectoryPathExists(LPCSTR DirPath)
{
    if (!DirPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string kPath(DirPath);
    for (size_t i = 0; i < kPath.size(); ++i) {
        // A leading separator and the second of a doubled pair end no new folder name.
        if (!IsSeparator(kPath[i]) || i == 0 || IsSeparator(kPath[i - 1]))
            continue;
        const std::string kFolder = kPath.substr(0, i);
        if (kFolder.size() == 2 && kFolder[1] == ':')
            continue; // a drive
        const DWORD dwAttributes = GetFileAttributesA(kFolder.c_str());
        if (dwAttributes != INVALID_FILE_ATTRIBUTES) {
            if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            // A file stands where a folder is needed, so nothing below it can be made.
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // The folder may have appeared since the check above, so that error is accepted. Folders
        // made before a failure stay.
        if (!CreateDirectoryA(kFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return FALSE;
    }
    return TRUE;
}
