#pragma once
// Steering of the file area for tests. Paths are given in the platform's form and name the
// same file as the code's paths do (any separators, any case). Everything set here holds
// until ResetFileSteering.

#include "win32/types.h"

namespace plat::testing {

enum class FileOp
{
    Create,       // CreateFileA (any disposition) and fopen (any mode)
    Read,         // ReadFile
    Write,        // WriteFile and writes through a stream fopen returned
    Size,         // GetFileSize and _filelength
    Delete,       // DeleteFileA
    MakeFolder,   // CreateDirectoryA
    RemoveFolder, // RemoveDirectoryA
    Copy,         // CopyFileA, on its source or its target
    Move,         // MoveFileA and MoveFileExA, on the source or the target
};

// The exit code of a process ended by AbortAtFileOperation.
inline constexpr int kFileOperationAbortExitCode = 3;

// Forces attribute bits (READONLY, HIDDEN, SYSTEM, ARCHIVE) on or off for a path, over what
// the file system and SetFileAttributesA give. Calls add up: a later call wins for its bits.
void OverrideFileAttributes(const char* path, DWORD setBits, DWORD clearBits);

// A busy path is held by another process without sharing: CreateFileA, fopen, CopyFileA
// (source or target), DeleteFileA and MoveFileA fail on it with ERROR_SHARING_VIOLATION
// (fopen with errno EACCES).
void SetFileBusy(const char* path, bool busy);

// Every later `op` on the path fails with `error` (streams: errno mapped from it).
void FailFileOperation(FileOp op, const char* path, DWORD error);

// Every later `op` on the path ends the process at once, before the operation does anything,
// with kFileOperationAbortExitCode: what a crash or a kill at that moment leaves on disk
// (for death tests).
void AbortAtFileOperation(FileOp op, const char* path);

// Drops the overrides, busy marks, failures and aborts above, and the attributes that
// SetFileAttributesA kept.
void ResetFileSteering();

} // namespace plat::testing
