#pragma once
// The server's hash list: its FILE and DEL sets, the EXE line, and the connection that fetches it.
//
// A line is "TYPE : field1, field2, field3, field4, field5" read the way the C library's
// scanf reads "%s : %[^,\r\n], %[^,\r\n], %[^,\r\n], %[^,\r\n], %[^, ,\r\n]": fields one to four
// run to the next comma or line end and keep trailing blanks, field five stops also at a
// blank, and missing fields are empty. A field longer than its width (type 511, then 259, 40,
// 31, 40, 31) makes the line skipped and logged, never cut. FILE and DEL paths, and the EXE
// program name, must stay inside the game folder (IsGameFolderPath). A FILE entry that names the
// updater's note (UPDATE_TEMPORARY_NOTE) is not taken (logged).

#include "updater/FileEntry.h"

#include <cstddef>

#define HASH_LIST_LINE_MAX 511
#define HASH_LIST_BODY_MAX (8u * 1024u * 1024u)
// Each of the session's five time-outs.
#define UPDATER_INTERNET_TIMEOUT_MS 10000
// The ideographic space (U+3000) in the system code page, as the status log lines hold it.
#define IDEOGRAPHIC_SPACE "\x81\x40"
#define UPDATER_MESSAGE_SIZE 1024

FileEntrySet& GetUpdateFileSet();
FileEntrySet& GetDeleteFileSet();

// Empties both sets and parses the list text (length bytes, which end early at a zero byte).
// False, with a log line, when a line is longer than 511 characters: the list then counts as
// unreadable and the sets are emptied again.
bool ParseHashList(const char* pcText, size_t stLength);

// Parses one line into the sets or the client program name; lines that yield nothing, other
// types and refused lines change nothing.
void ParseHashListLine(const char* pcLine, size_t stLength);

// Opens the session and the connection (closing any left from before), then fetches the list;
// on success the run's state becomes idle. False, after a log line and a message box, when
// the session or the connection cannot be opened or the list cannot be had.
bool ConnectUpdateServer();
// Empties the sets, fetches and parses the list. The answer must be 200 with a Content-Length
// of at most 8 MiB and exactly that many body bytes, and every line must be at most 511
// characters; otherwise the list counts as missing: logged, a message box, both sets empty.
bool DownloadHashList();
// "following files are missing on the server..." with the name.
void ShowMissingFileBox(const char* pcName);
