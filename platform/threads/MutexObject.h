#pragma once
// A recursive mutex behind a mutex handle; a named one also holds the name's lock file.

#include "platform/base/KernelObject.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace plat {

class MutexObject : public KernelObject
{
public:
    // CreateMutexA: a new handle, to the object of that name when one is open in this process.
    static HANDLE Create(bool initialOwner, const char* name);

    // A named object's lock file is kept by the process's table of names, not by the object.
    explicit MutexObject(std::string name);
    ~MutexObject() override;

    // Taken when free or already the caller's (one more level).
    DWORD Wait(DWORD dwMilliseconds) override;
    // False with ERROR_NOT_OWNER when the caller does not own it.
    bool Release();

private:
    void TakeForCaller();

    std::mutex m_lock;
    std::condition_variable m_changed;
    DWORD m_owner = 0;
    DWORD m_depth = 0;
    const std::string m_name;
};

} // namespace plat
