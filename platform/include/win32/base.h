#pragma once
// Last error, handles and waiting: what every kernel area shares.

#include "win32/types.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

// The last error is kept per thread; every call of the layer that fails sets it.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// Closes a handle of any kind (file, find, thread, semaphore, mutex, ...). A handle that is
// not open fails with ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE hObject);

// Waits on a thread (signalled when its procedure has returned), a semaphore (signalled
// while its count is above zero; a successful wait takes one) or a mutex. dwMilliseconds
// may be 0 (test only) or INFINITE.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

// Global memory: fixed blocks only (GMEM_FIXED, GMEM_ZEROINIT, GPTR); the handle is the
// block's address, as the platform gives it for fixed memory. A size of 0 is taken as 1.
// Other flags fail with ERROR_INVALID_PARAMETER, a block that cannot be had with
// ERROR_NOT_ENOUGH_MEMORY. The layer knows every live block's extent, so calls that take a
// pointer into memory the program built (dialog templates) read no further than the block.
typedef HANDLE HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Null on success; the block itself when it is not a live block (ERROR_INVALID_HANDLE).
HGLOBAL GlobalFree(HGLOBAL hMem);
// The size of the block; 0 for what is not a live block (ERROR_INVALID_HANDLE).
SIZE_T GlobalSize(HGLOBAL hMem);
