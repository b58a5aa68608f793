#pragma once
// The server's hash list: its FILE and DEL sets, the EXE line, and the connection that fetches it.
//
// A line is "TYPE : field1, field2, field3, field4, field5" read the way the C library's
// scanf reads "%s : %[^,\r\n], %[^,\r\n], %[^,\r\n], %[^,\r\n], %[^, ,\r\n]": fields one to four
// run to the next comma or line end and keep trailing blanks, field five stops also at a
// blank, and missing fields are empty. A field longer than its width (type 511, then 259, 40,
// 31, 40, 31) makes the line skipped and logged, never cut. FILE and DEL paths, and the EXE
// program name, must stay inside the game folder (IsGameFolderPath).

#include "updater/FileEntry.h"

#include <cstddef>

#define HASH_LIST_LINE_MAX 511
#define HASH_LIST_BODY_MAX (8u * 1024u * 1024u)

FileEntrySet& GetUpdateFileSet();
FileEntrySet& GetDeleteFileSet();

// Empties both sets and parses the list text (length bytes, which end early at a zero byte).
// False, with a log line, when a line is longer than 511 characters: the list then counts as
// unreadable and the sets are emptied again.
bool ParseHashList(const char* pcText, size_t stLength);

// Parses one line into the sets or the client program name; lines that yield nothing, other
// types and refused lines change nothing.
void ParseHashListLine(const char* pcLine, size_t stLength);

// Opens the session and the connection, then fetches the list.
bool ConnectUpdateServer();
// Empties the sets, fetches and parses the list.
bool DownloadHashList();
