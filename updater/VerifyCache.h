#pragma once
// The verification cache "TalveriUpdate.cvc" in the current folder: list entries already found
// intact, one a line ("path payload-digest payload-size file-digest file-size flag"), so that
// unchanged files are not digested again. Loaded at the start of an update run, saved at its end.
// A field longer than its width (259, 63, 31, 63, 31, 3) makes its line skipped and logged; a line
// longer than VERIFY_CACHE_LINE_MAX characters (its line end aside) ends the reading. The writer
// leaves out, with a log line, an entry whose line the reader would not take.

#include "updater/FileEntry.h"

#include <map>
#include <string>

#define VERIFY_CACHE_FILE "TalveriUpdate.cvc"
#define VERIFY_CACHE_FLAG_MAX 3
#define VERIFY_CACHE_LINE_MAX 255

std::map<std::string, FileEntry>& GetVerifyCache();

// Adds the file's lines to the cache, the first line of a path winning; a missing file adds none.
void LoadVerifyCache();
// Writes the cache when it holds an entry (the file is left alone otherwise), then empties it.
void SaveVerifyCache();
// An entry of the same path whose flag and four values all equal the entry's.
bool IsEntryCached(const FileEntry& kEntry);
// Adds the entry, or gives the cached one of its path the entry's values.
void RememberVerifiedEntry(const FileEntry& kEntry);
