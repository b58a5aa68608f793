#pragma once
// The engine's numbered log channels. Each of the 32 channels may copy its lines to the
// debugger output and to one of 16 log files; a channel with neither is disabled and costs
// one test. Channels, files and writes share one lock, so any thread may log.

#include <cstdarg>

#define NI_LOG_CHANNEL_COUNT 32
#define NI_LOG_FILE_COUNT 16

struct NiLogChannel
{
    bool m_bDebugOutput; // copy lines to the debugger output
    int m_iLogFile;      // log-file slot 0..15, or -1 for none
    bool m_bTimeStamp;   // begin each line with the local time, "[hh:mm:ss] "
};

// The channel records. All start disabled (no debugger output, no file) with the time stamp
// on. Code that binds a channel while others may be logging goes through NiLogSetChannel.
extern NiLogChannel NiLogChannels[NI_LOG_CHANNEL_COUNT];

// Sets a channel's record under the lock; false for a channel outside 0..31 or a file slot
// outside -1..15.
bool NiLogSetChannel(int iChannel, bool bDebugOutput, int iLogFile, bool bTimeStamp);

// Formats with the printf rules (cut to 4095 characters) and writes the text to the channel's
// file and/or the debugger output. Nothing for a disabled channel or one outside 0..31.
void NiLogMessage(int iChannel, const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
void NiLogMessageV(int iChannel, const char* pcFormat, va_list kArgs);

// Opens a log file in the first free slot: mode 0 appends in text mode ("a+t"), mode 1
// writes it anew ("wt"). The slot, or -1 when all 16 are in use, the mode is unknown or the
// file cannot be opened. The option and text flag are accepted for the callers that pass
// them; they do not change how the file is opened.
int NiLogOpenFile(const char* pcPath, int iMode, int iOption = 0, bool bText = true);

// Closes the file of slot 0..15 and frees the slot; channels bound to it are unbound (-1).
// Other values do nothing.
void NiLogCloseFile(int iSlot);
