#pragma once
// Folders the environment can put in front of the program's paths. Each slot's variable is
// read once, on the first call for that slot, and kept for the life of the process.

#define ENV_PATH_SLOT_COUNT 7
#define ENV_PATH_SHADER_LIBRARY 0 // WBT_SHADER_LIBRARY_PATH, taken as it is
#define ENV_PATH_TEST_DATA 6      // ZEV_TALVERI_TEST_DATA_PATH, followed by "/"
#define ENV_PATH_SIZE 256

// The kept text of a slot (0 to 6) in a 256-byte static buffer: the variable's value, with
// "/" appended for slots 2 to 6; the empty text when the variable is unset or empty, when
// the slot has no variable (slots 1 to 5 have none yet), or for a slot outside 0 to 6.
// A value is cut so that the text and its "/" fit the buffer.
const char* GetEnvPath(int iSlot);

// The test-data folder (slot 6) followed by the relative path ("%s%s"), in a buffer of the
// calling thread that the next call overwrites: use or copy the result at once. A null path
// gives the empty text. When the two do not fit the buffer (1024 bytes
// with the terminator) the result is the empty text, which opens nothing, rather than a cut
// path that could name another file.
#define TEST_DATA_PATH_SIZE 1024
const char* MakeTestDataPath(const char* pcRelativePath);

// Forgets the kept values, so that the next calls read the environment again. For tests,
// and for a program that sets its environment before it starts using paths.
void ForgetEnvPaths();
