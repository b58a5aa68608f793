#pragma once
// The layer's kernel objects behind HANDLE values. Every area that hands out a handle
// (files, finds, threads, semaphores, mutexes, processes) derives from KernelObject and
// registers it here; CloseHandle and WaitForSingleObject dispatch through the table.
//
// A HANDLE is a table key, never a pointer: a closed or made-up handle is refused with
// ERROR_INVALID_HANDLE instead of being dereferenced.

#include "win32/base.h"

#include <memory>

namespace plat {

class KernelObject
{
public:
    virtual ~KernelObject();

    // Wait for the object to be signalled; the default refuses (not a waitable object).
    virtual DWORD Wait(DWORD dwMilliseconds);

    // Called by CloseHandle before the handle leaves the table; false refuses the close.
    virtual bool Close() { return true; }
};

// Registers the object and returns its new handle (never null, never INVALID_HANDLE_VALUE).
HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);

// The live object behind a handle, or null (last error ERROR_INVALID_HANDLE).
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

// Typed lookup: null when the handle is not open or is of another kind.
template <class T> std::shared_ptr<T> LookupHandleAs(HANDLE handle)
{
    auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// Removes the handle from the table; false when it was not open.
bool UnregisterHandle(HANDLE handle);

} // namespace plat
