#include "platform/threads/MutexObject.h"

#include "platform/threads/MutexLockFile.h"
#include "platform/threads/ThreadSteering.h"
#include "platform/threads/WaitCondition.h"
#include "win32/threads.h"

#include <cstring>
#include <map>
#include <memory>
#include <unistd.h>

namespace plat {

namespace {

// The named mutexes open in this process. An entry outlives its object until the object's
// destructor removes it, so a name reopened while its last handle is closing takes over the
// lock file instead of finding it still locked.
struct NamedMutexEntry
{
    std::weak_ptr<MutexObject> object;
    const MutexObject* holder = nullptr;
    int lockFile = -1;
};

struct NamedMutexRegistry
{
    std::mutex lock;
    std::map<std::string, NamedMutexEntry> entries;
};

NamedMutexRegistry& NamedMutexes()
{
    static NamedMutexRegistry* registry = new NamedMutexRegistry; // outlives static destructors
    return *registry;
}

} // namespace

MutexObject::MutexObject(std::string name) : m_name(std::move(name))
{
}

MutexObject::~MutexObject()
{
    if (m_name.empty())
        return;
    NamedMutexRegistry& registry = NamedMutexes();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.entries.find(m_name);
    if (it == registry.entries.end() || it->second.holder != this)
        return; // taken over by a new object of the same name
    if (it->second.lockFile >= 0)
        close(it->second.lockFile);
    registry.entries.erase(it);
}

HANDLE MutexObject::Create(bool initialOwner, const char* name)
{
    if (TakeMutexCreationFailure()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!name || !*name) {
        auto mutex = std::make_shared<MutexObject>(std::string());
        if (initialOwner)
            mutex->TakeForCaller();
        SetLastError(ERROR_SUCCESS);
        return RegisterHandle(mutex);
    }
    if (strnlen(name, MAX_PATH + 1) > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    std::string key(name);

    // Declared before the guard: the last reference must never drop while the registry is locked.
    std::shared_ptr<MutexObject> mutex;
    bool existed = false;
    {
        NamedMutexRegistry& registry = NamedMutexes();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto it = registry.entries.find(key);
        int inheritedLockFile = -1;
        if (it != registry.entries.end()) {
            mutex = it->second.object.lock();
            if (!mutex) {
                // Its last handle is closing: the dying object finds no entry of its own and
                // leaves the lock file to the new one.
                inheritedLockFile = it->second.lockFile;
                registry.entries.erase(it);
            }
        }
        if (mutex) {
            existed = true;
        } else {
            int lockFile = -1;
            existed = IsMutexHeldElsewhere(key);
            if (existed) {
                if (inheritedLockFile >= 0)
                    close(inheritedLockFile);
            } else if (inheritedLockFile >= 0) {
                lockFile = inheritedLockFile;
            } else {
                DWORD error = ERROR_SUCCESS;
                switch (TakeMutexLockFile(key, &lockFile, &error)) {
                case MutexLockResult::Taken:
                    break;
                case MutexLockResult::HeldElsewhere:
                    existed = true;
                    break;
                case MutexLockResult::Failed:
                    SetLastError(error);
                    return nullptr;
                }
            }
            mutex = std::make_shared<MutexObject>(key);
            // The first holder of the name decides the initial owner; a later opener never owns it.
            if (initialOwner && !existed)
                mutex->TakeForCaller();
            NamedMutexEntry& entry = registry.entries[key];
            entry.object = mutex;
            entry.holder = mutex.get();
            entry.lockFile = lockFile;
        }
    }
    HANDLE handle = RegisterHandle(mutex);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

void MutexObject::TakeForCaller()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_owner = GetCurrentThreadId();
    m_depth = 1;
}

DWORD MutexObject::Wait(DWORD dwMilliseconds)
{
    const DWORD caller = GetCurrentThreadId();
    std::unique_lock<std::mutex> lock(m_lock);
    DWORD result = WaitOnCondition(lock, m_changed, dwMilliseconds, [&] { return m_owner == 0 || m_owner == caller; });
    if (result == WAIT_OBJECT_0) {
        m_owner = caller;
        ++m_depth;
    }
    return result;
}

bool MutexObject::Release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_owner == 0 || m_owner != GetCurrentThreadId()) {
        SetLastError(ERROR_NOT_OWNER);
        return false;
    }
    if (--m_depth == 0) {
        m_owner = 0;
        m_changed.notify_all();
    }
    return true;
}

} // namespace plat

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName)
{
    return plat::MutexObject::Create(bInitialOwner != FALSE, lpName);
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto mutex = plat::LookupHandleAs<plat::MutexObject>(hMutex);
    if (!mutex)
        return FALSE;
    return mutex->Release() ? TRUE : FALSE;
}
