#pragma once
// The platform's attribute bits for what the file system knows of an entry.

#include "win32/types.h"

#include <string>
#include <sys/stat.h>

namespace plat {

// From the status alone: DIRECTORY for a folder, ARCHIVE for a regular file, HIDDEN for a
// name with a leading '.' (not "." or ".."), READONLY when the owner may not write.
DWORD SynthesizedAttributes(const struct stat& status, const char* name);

// The attributes a path shows: synthesized, then what SetFileAttributesA kept, then the
// tests' overrides; FILE_ATTRIBUTE_NORMAL when no bit is left.
DWORD AttributesOfPath(const std::string& nativePath, const struct stat& status);

// The same for an entry of a folder; folderKey is the folder's PathKey, or empty while
// FileState is not active.
DWORD AttributesOfEntry(const std::string& folderKey, const char* name, const struct stat& status);

// The last component of a path ("a/b/" gives "b").
std::string LeafName(const std::string& nativePath);

} // namespace plat
