#pragma once
// One FILE or DEL line of the hash list, and the ordered sets the update run works through.

#include <set>
#include <string>

// Field widths of a list line and of a cache line.
#define FILE_ENTRY_PATH_MAX 259
#define FILE_ENTRY_LIST_DIGEST_MAX 40
#define FILE_ENTRY_CACHE_DIGEST_MAX 63
#define FILE_ENTRY_SIZE_MAX 31

struct FileEntry
{
    std::string m_kPath;          // relative to the game folder, with backslashes
    std::string m_kPayloadDigest; // a DEL entry's mode
    std::string m_kPayloadSize;
    std::string m_kFileDigest;
    std::string m_kFileSize;
    bool m_bCompressed = false; // the server holds the payload under path + ".compressed"

    // The updater's own files first; then shorter paths first; equal lengths byte by byte.
    bool operator<(const FileEntry& kOther) const;
    // Path, flag and the four values all equal.
    bool SameAs(const FileEntry& kOther) const;
};

typedef std::set<FileEntry> FileEntrySet;

// True for a path that stays inside the game folder: not empty, no drive ("X:"), no leading
// slash or backslash, and no ".." component.
bool IsGameFolderPath(const std::string& kPath);

// True for a path that names, as the file system finds it, the file of that name in the game
// folder itself: letter case, "." components and repeated separators aside, and the trailing
// dots and blanks the platform drops from a name.
bool NamesGameFolderFile(const std::string& kPath, const char* pcName);
// Whether the path's first component (trailing dots and blanks aside, letter case aside) is that name: the path is
// the file of that name or lies in a folder of it.
bool StartsWithGameFolderName(const std::string& kPath, const char* pcName);
