#pragma once
// The session log "session.log" in the current folder, appended in text mode. Each entry is
// written under one process-wide lock, so entries of the window thread and the update worker
// never interleave, and goes to the file before the call returns. The file stays open between
// entries and is opened again when the current folder changes or the file is deleted. An entry
// (prefix and message) is at most 4,095 characters; a longer message is cut. Messages bring
// their own line ends. An entry that cannot be written is dropped.

#define UPDATER_LOG_FILE "session.log"
#define UPDATER_LOG_ENTRY_SIZE 4096

// Appends "[YYYY/MM/DD hh:mm:ss] " (local time) and the formatted message.
void WriteUpdaterLog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

// Empties the log and writes its first entry ("==== LogFile Initialized. ====").
void InitUpdaterLog();

// Closes the log file the entries kept open; the next entry opens it again.
void CloseUpdaterLog();
