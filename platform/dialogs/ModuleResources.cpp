// The program's resources, added at start-up, and the registered message numbers.

#include "win32/dialogs.h"

#include "win32/base.h"
#include "win32/modules.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace plat {

namespace {

// A resource type or name: a number, or a string without regard to ASCII case.
std::string KeyOf(LPCSTR name)
{
    // A pointer whose value fits in 16 bits is really a number and must not be read as a string.
    // The number 5 becomes "#5", so the string "#5" names the same resource as the number.
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    std::string key(name);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// One resource: a handle of its own (what FindResourceA gives) and its bytes in a global block.
struct Resource
{
    HGLOBAL block = nullptr;
    DWORD size = 0;
};

class ResourceTable
{
public:
    static ResourceTable& Instance()
    {
        static ResourceTable* table = new ResourceTable; // outlives every static destructor
        return *table;
    }

    // Guards the maps and the retired list. It isn't recursive: Known expects it to be held, while
    // Lookup takes it and so must not be called with it held.
    std::mutex lock;
    // module, type, name
    std::map<std::tuple<HMODULE, std::string, std::string>, std::unique_ptr<Resource>> resources;
    // Replaced resources stay until the process ends, so that a handle found before stays valid.
    std::vector<std::unique_ptr<Resource>> retired;
    // Keyed by KeyOf. Entries are never removed, since the map's size gives the next number to
    // hand out.
    std::map<std::string, UINT> messages;
};

// Null means the running program, so a resource added under null is also found under the program's
// own handle.
HMODULE ModuleOf(HMODULE module)
{
    return module ? module : GetModuleHandleA(nullptr);
}

// Only compares addresses and never follows the handle, so a made-up value just fails to match.
// The caller holds the lock.
Resource* Known(ResourceTable& table, HRSRC handle)
{
    const auto* wanted = reinterpret_cast<const Resource*>(handle);
    for (const auto& entry : table.resources) {
        if (entry.second.get() == wanted)
            return entry.second.get();
    }
    for (const auto& resource : table.retired) {
        if (resource.get() == wanted)
            return resource.get();
    }
    return nullptr;
}

// A handle FindResourceA gave (resources are never freed, so it stays valid); null with
// ERROR_RESOURCE_DATA_NOT_FOUND for another.
const Resource* Lookup(HRSRC handle)
{
    ResourceTable& table = ResourceTable::Instance();
    std::lock_guard<std::mutex> guard(table.lock);
    const Resource* resource = Known(table, handle);
    if (!resource)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    // The pointer is used after the lock is gone. That works because a Resource is neither changed
    // once it is in the table nor destroyed when replaced.
    return resource;
}

} // namespace

} // namespace plat

BOOL AddModuleResourceA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, const void* pvData, DWORD cbData)
{
    if (!lpType || !lpName || !pvData || cbData == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With GMEM_FIXED the handle is the memory's address, so the copy below can write through it
    // and LockResource can return it unchanged.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, cbData);
    if (!block)
        return FALSE;
    std::memcpy(block, pvData, cbData);
    auto resource = std::make_unique<plat::Resource>();
    resource->block = block;
    resource->size = cbData;
    plat::ResourceTable& table = plat::ResourceTable::Instance();
    std::lock_guard<std::mutex> guard(table.lock);
    // The key has the type before the name. Indexing creates an empty slot for a new key, so a
    // filled slot means that an earlier resource is being replaced.
    auto& slot = table.resources[{plat::ModuleOf(hModule), plat::KeyOf(lpType), plat::KeyOf(lpName)}];
    if (slot)
        table.retired.push_back(std::move(slot));
    slot = std::move(resource);
    return TRUE;
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    if (!lpName || !lpType) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HMODULE module = plat::ModuleOf(hModule);
    const std::string type = plat::KeyOf(lpType);
    plat::ResourceTable& table = plat::ResourceTable::Instance();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.resources.find({module, type, plat::KeyOf(lpName)});
    if (found != table.resources.end())
        return reinterpret_cast<HRSRC>(found->second.get());
    // Runs only after a miss, to tell a missing name from a type the module has no resources of.
    const bool typeKnown = std::any_of(table.resources.begin(), table.resources.end(), [&](const auto& entry) {
        return std::get<0>(entry.first) == module && std::get<1>(entry.first) == type;
    });
    SetLastError(typeKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    const plat::Resource* resource = plat::Lookup(hResInfo);
    return resource ? resource->block : nullptr;
}

LPVOID LockResource(HGLOBAL hResData)
{
    // Nothing to lock or unlock: AddModuleResourceA allocates fixed blocks, whose handle is
    // already their address.
    return hResData;
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo)
{
    const plat::Resource* resource = plat::Lookup(hResInfo);
    return resource ? resource->size : 0;
}

INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam)
{
    HRSRC found = FindResourceA(hInstance, lpTemplateName, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(hInstance, found) : nullptr;
    // The last error set by the failed lookup is left for the caller to read.
    if (!loaded)
        return -1;
    return DialogBoxIndirectParamA(hInstance, static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)), hWndParent,
                                   lpDialogFunc, dwInitParam);
}

UINT RegisterWindowMessageA(LPCSTR lpString)
{
    if (!lpString || !*lpString) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    plat::ResourceTable& table = plat::ResourceTable::Instance();
    std::lock_guard<std::mutex> guard(table.lock);
    // Names differing only in ASCII case share a number: "Ping" and "PING" give the same message.
    const std::string key = plat::KeyOf(lpString);
    auto found = table.messages.find(key);
    if (found != table.messages.end())
        return found->second;
    // The first name gets 0xC000 and the second 0xC001. The range ends at 0xFFFF, so 16384 names
    // fit and the next new one fails, while known names still resolve above.
    const UINT next = 0xC000u + static_cast<UINT>(table.messages.size());
    if (next > 0xFFFFu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    table.messages.emplace(key, next);
    return next;
}
