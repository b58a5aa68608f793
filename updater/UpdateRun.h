#pragma once
// The update run: on a worker thread it connects and fetches the hash list, removes what the
// DEL entries name, checks every FILE entry against the disk, and downloads, inflates, checks
// and writes what is missing or differs. Its state word is shared with the window thread.
//
// A file is written only after both of its digests matched (the payload's, then the output's)
// and its size is exactly the listed one; it goes to a temporary file of its own in its folder
// first (created anew, never over a file that is there), every write checked, and then one
// rename puts it in the old file's place, whose permission bits it took when it was created.
// The target's name holds the old file or the new one at every moment, also after a crash. On
// any failure the old file stays as it was and nothing is remembered for it. No file the run
// did not create is deleted: the temporary in flight is noted, and a run cut short leaves
// only that one, which the next run removes first.
// Removal never follows a symbolic link: a link is removed as an entry, never entered.
//
// The FILE pass reads the next local files on a thread of its own while it digests one
// (LocalFileReader), when the process may run on more than one processor; every entry is
// still judged, logged and fetched in list order, and what was read ahead of a fetched file is
// read again, since the fetch may have written it under another name.

#include "updater/FileEntry.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum UpdateState
{
    UPDATE_STATE_IDLE = 0,
    UPDATE_STATE_RUNNING = 1,
    UPDATE_STATE_FINISHED = 2,
    UPDATE_STATE_CANCEL = 3, // cancel requested
};

// A downloaded payload and a written file hold at most this many bytes.
#define UPDATE_FILE_SIZE_MAX (1ull << 30)
// The temporary file a download is written to, beside its target: "<path>.part", or
// "<path>.<n>.part" (n from 1) when that name is taken.
#define UPDATE_TEMPORARY_SUFFIX ".part"
#define UPDATE_TEMPORARY_TRIES 100
// In the current folder while a temporary file exists: its path.
#define UPDATE_TEMPORARY_NOTE "TalveriUpdate.tmp"
#define UPDATE_TEMPORARY_NOTE_MAX 1024

UpdateState GetUpdateState();
void SetUpdateState(UpdateState eState);
// Running becomes cancel requested; false (nothing changed) in any other state.
bool RequestUpdateCancel();

// Set when a run replaced the updater's program or settings file; never cleared in a process
// (ResetUpdateRun aside, which the program start and tests call).
bool IsSelfUpdated();
// The Full check button's flag.
void SetFullCheck(bool bFullCheck);
bool IsFullCheck();

// The last run's worker thread (null before the first); kept until the program ends.
HANDLE GetUpdateWorker();
// Idle, both flags clear, the worker waited for (bounded) and its handle closed.
void ResetUpdateRun();

// The start of a run: the temporary file that an interrupted run noted is deleted, when it is
// one (its name ends in UPDATE_TEMPORARY_SUFFIX), and the note goes.
void RemoveInterruptedRunLeftovers();
// Window thread: prepares the controls and starts the worker. False when it cannot start.
bool UpdateFiles();
// The worker's body: the whole run.
unsigned __stdcall GetMissingFile(void* pvArgument);

bool DeleteListedFiles(const FileEntrySet& kSet);
bool VerifyAndDownloadFiles(const FileEntrySet& kSet);
bool RemoveDirectoryTree(const std::string& kPath, const std::string& kMode);
bool RemoveFiles(const std::string& kSearchPattern, const std::string& kNamePattern);
// The object name of an entry: its path with slashes, canonicalised twice (unsafe bytes
// escaped, then blanks), under the data path, with ".compressed" for a compressed entry.
// False (logged) when a result does not fit 260 bytes or the name passes 259 characters.
bool BuildObjectName(const FileEntry& kEntry, std::string& kObject);
// The MD5 (a 32-character reference) or SHA-1 digest of the bytes, as upper-case
// hexadecimal, equal to the reference.
bool VerifyHash(const void* pvBytes, size_t stLength, const std::string& kReference);
