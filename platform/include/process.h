#pragma once
// The C runtime's thread start: the same threads as CreateThread (<windows.h>).

#include "win32/types.h"

#include <cstdint>

// Returns the thread handle (close it with CloseHandle), or 0 with errno set when the thread
// cannot be made. initflag takes CREATE_SUSPENDED.
uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned(__stdcall* start_address)(void*), void* arglist,
                         unsigned initflag, unsigned* thrdaddr);
// Ends the calling thread with this exit code.
[[noreturn]] void _endthreadex(unsigned retval);
