#pragma once
// The verification cache "TalveriUpdate.cvc" in the current folder: list entries already found
// intact, one a line ("path payload-digest payload-size file-digest file-size flag"), so that
// unchanged files are not digested again. Loaded at the start of an update run, saved at its end.
// A field longer than its width (259, 63, 31, 63, 31, 3) makes its line skipped and logged, and
// is never written; a line longer than the widest the writer can write ends the reading.

#include "updater/FileEntry.h"

#include <map>
#include <string>

#define VERIFY_CACHE_FILE "TalveriUpdate.cvc"
#define VERIFY_CACHE_FLAG_MAX 3
// Every field at its width and the five blanks between them.
#define VERIFY_CACHE_LINE_MAX                                                                                          \
    (FILE_ENTRY_PATH_MAX + 2 * FILE_ENTRY_CACHE_DIGEST_MAX + 2 * FILE_ENTRY_SIZE_MAX + VERIFY_CACHE_FLAG_MAX + 5)

std::map<std::string, FileEntry>& GetVerifyCache();

// Adds the file's lines to the cache, the first line of a path winning; a missing file adds none.
void LoadVerifyCache();
// Writes the cache when it holds an entry (the file is left alone otherwise), then empties it.
void SaveVerifyCache();
// An entry of the same path whose flag and four values all equal the entry's.
bool IsEntryCached(const FileEntry& kEntry);
// Adds the entry, or gives the cached one of its path the entry's values.
void RememberVerifiedEntry(const FileEntry& kEntry);
