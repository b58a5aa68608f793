#pragma once
// The client's log file "TalveriClient.log": written anew at each start, beginning with the
// line "Client Start　yyyy/mm/dd hh:mm:ss" (the blank is an ideographic space, U+3000 in
// UTF-8) in local time. While it is open every engine log channel that has no file of its own
// writes into it, time-stamped; the application writes on channel 0.

#include <windows.h>

#include <cstddef>

class RvClientLog
{
public:
    static constexpr const char* FILE_NAME = "TalveriClient.log";
    static constexpr int CHANNEL = 0;

    // Opens the log (closing one that is open) and writes the start line. False when the file
    // cannot be opened or no log slot is free.
    static bool Open(const char* pcPath = FILE_NAME);
    // Unbinds the channels and closes the file.
    static void Close();
    static bool IsOpen();

    // The start line for a local time, with its line end; the length, or -1 when the buffer
    // is too small.
    static int FormatStartLine(const SYSTEMTIME& kTime, char* pcBuffer, size_t uiSize);
};
