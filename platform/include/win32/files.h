#pragma once
// Files, folders, attributes and file search, and the C run time's file functions.
//
// Paths are taken in the platform's form: '\' and '/' both separate, a drive prefix is
// ignored, and names are found whatever their case. File names pass through as bytes.
// Attributes are made from what the file system knows (folder, leading '.', owner write
// bit, archive on every regular file); SetFileAttributesA keeps what it is given for the
// life of the process.

#include "win32/base.h"

#include <cstdio>
#include <stdio.h>

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
// In find data: the entry is a symbolic link (its other bits are those of what it points to).
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define MOVEFILE_REPLACE_EXISTING 0x00000001u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

// Only Offset/OffsetHigh are read: an overlapped request is carried out at once at that
// position.
typedef struct _OVERLAPPED
{
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

typedef struct _WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// File handles are closed with CloseHandle. Sharing modes are accepted and not enforced.
// A file that the call creates takes its permission bits from hTemplateFile when that is a
// file handle opened with read access; opening an existing file ignores the template.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE hTemplateFile);
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL FlushFileBuffers(HANDLE hFile);

// Overwriting a program that is running fails with ERROR_SHARING_VIOLATION.
BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
BOOL DeleteFileA(LPCSTR lpFileName);
// MoveFileA refuses an existing target (ERROR_ALREADY_EXISTS). MoveFileExA with
// MOVEFILE_REPLACE_EXISTING puts the file in an existing target's place in one step, so the
// target's name never stands empty; it refuses a folder or a read-only file as the target
// (ERROR_ACCESS_DENIED) and a program that is running (ERROR_SHARING_VIOLATION). Without the
// flag it is MoveFileA.
BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryA(LPCSTR lpPathName);

DWORD GetFileAttributesA(LPCSTR lpFileName);
BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes);

// "dir\pattern": '*' and '?' match ignoring case, a trailing ".*" also matches names
// without a dot. "." and ".." are among the results; results come in name order.
HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// The names without a suffix, as in a build without UNICODE.
#define WIN32_FIND_DATA WIN32_FIND_DATAA
#define LPWIN32_FIND_DATA LPWIN32_FIND_DATAA
#define CreateFile CreateFileA
#define CopyFile CopyFileA
#define DeleteFile DeleteFileA
#define MoveFile MoveFileA
#define MoveFileEx MoveFileExA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define GetFileAttributes GetFileAttributesA
#define SetFileAttributes SetFileAttributesA
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA

// The run time's file functions (names only the platform has).
// _filelength: the length of the open file behind a descriptor, -1 (errno EBADF) on a bad one.
long _filelength(int fd);
// _fileno: the descriptor of a stream, also of one opened by fopen below.
int _fileno(FILE* stream);
// _access: 0 when the path exists (mode 0) and allows reading (4), writing (2) or both (6).
int _access(const char* path, int mode);

// fopen as the platform's run time does it: the path in the platform's form, text mode
// unless the mode has 'b' (writing turns "\n" into "\r\n", reading turns "\r\n" back into
// "\n"; positions are those of the bytes on disk). The streams it returns have no glibc
// descriptor: glibc's fileno gives -1 on them, _fileno gives the descriptor.
FILE* plat_crt_fopen(const char* path, const char* mode);
#define fopen(path, mode) plat_crt_fopen(path, mode)

namespace std {
using ::plat_crt_fopen;
} // namespace std
