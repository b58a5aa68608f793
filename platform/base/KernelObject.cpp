/*
 * Keeps the table that maps handle values to shared kernel objects, and each thread's last error.
 * RegisterHandle adds an object under a new key, and CloseHandle and WaitForSingleObject look the
 * key up and pass the call to the object. The table's lock covers only the map operations; an
 * object's own Close and Wait run outside it.
 */
#include "platform/base/KernelObject.h"

#include "platform/testing/base.h"

#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

struct HandleTable
{
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Keys run 0x100, 0x104, 0x108 and so on. A closed handle's key is not given out again, so a
    // stale handle does not reach a newer object.
    uintptr_t next = 0x100;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable; // outlives every static destructor
    return *table;
}

// One value for each thread, so a failure on one thread does not overwrite what another is about
// to read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

} // namespace

KernelObject::~KernelObject() = default;

DWORD KernelObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    uintptr_t key = table.next;
    table.next += 4;
    table.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.objects.end()) {
        t_lastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    // The caller gets a reference of its own, which keeps the object alive even if another thread
    // closes the handle meanwhile.
    return it->second;
}

bool UnregisterHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object;
    {
        HandleTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == table.objects.end())
            return false;
        // Moved out before the erase: a destructor that closes handles of its own would otherwise
        // lock the same mutex twice.
        object = std::move(it->second);
        table.objects.erase(it);
    }
    // The object is destroyed here, outside the table's lock, once no waiter holds it.
    return true;
}

namespace testing {

size_t OpenHandleCount()
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.objects.size();
}

} // namespace testing

} // namespace plat

DWORD GetLastError()
{
    return plat::t_lastError;
}

void SetLastError(DWORD dwErrCode)
{
    plat::t_lastError = dwErrCode;
}

BOOL CloseHandle(HANDLE hObject)
{
    // The current thread's pseudo-handle needs no closing.
    if (hObject == reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)))
        return TRUE;
    auto object = plat::LookupHandle(hObject);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The object is asked while its handle is still in the table, so after a refusal the handle
    // stays open and usable.
    if (!object->Close())
        return FALSE;
    // Two threads closing the same handle can both get this far; only one removal succeeds, and
    // the other thread gets FALSE.
    if (!plat::UnregisterHandle(hObject)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    auto object = plat::LookupHandle(hHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // The wait holds no table lock, so other threads can go on opening, closing and signalling
    // objects while this one blocks.
    return object->Wait(dwMilliseconds);
}
