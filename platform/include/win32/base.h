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
