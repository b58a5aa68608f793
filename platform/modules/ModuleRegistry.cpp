/*
 * Stands in for library loading with tables of exports registered by name; no library file is
 * opened. Register fills an entry, Load raises its count and returns a handle computed from its
 * position in m_modules, and Proc, NameOf and Free turn the handle back into the entry. Entries
 * must therefore never be removed or reordered, and Reset clears only their state. FindByKey,
 * Entry and Loaded take no lock themselves: their callers hold m_lock.
 */
#include "platform/modules/ModuleRegistry.h"

#include "win32/base.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

// Lies below the first module handle, so Loaded never takes it for an entry.
constexpr uintptr_t kProgramHandle = 0x00400000;
// The first three entries get 0x10000000, 0x10010000 and 0x10020000.
constexpr uintptr_t kFirstModuleHandle = 0x10000000;
constexpr uintptr_t kModuleHandleStep = 0x10000;

// A procedure name below this value is an ordinal, not a pointer to text.
constexpr uintptr_t kOrdinalLimit = 0x10000;

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool RegisterModule(const char* name, std::initializer_list<ModuleExport> exports)
{
    ModuleRegistry::Instance().Register(name, exports);
    return true;
}

// Created on the first call, so a registration made during static initialisation finds it ready,
// whatever order the initialisers run in.
ModuleRegistry& ModuleRegistry::Instance()
{
    static ModuleRegistry* registry = new ModuleRegistry; // outlives every static destructor
    return *registry;
}

HMODULE ModuleRegistry::ProgramHandle()
{
    return reinterpret_cast<HMODULE>(kProgramHandle);
}

std::string ModuleRegistry::Key(const char* name)
{
    if (!name)
        return std::string();
    const char* base = name;
    for (const char* p = name; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            base = p + 1;
    }
    std::string key;
    for (const char* p = base; *p; ++p)
        key.push_back(UpperAscii(*p));
    if (key.empty())
        return key;
    // A final dot marks a name that has no extension: "tool." becomes "TOOL", not "TOOL.DLL".
    if (key.back() == '.') {
        key.pop_back();
        return key;
    }
    if (key.find('.') == std::string::npos)
        key += ".DLL";
    return key;
}

HMODULE ModuleRegistry::HandleOfIndex(size_t index)
{
    return reinterpret_cast<HMODULE>(kFirstModuleHandle + index * kModuleHandleStep);
}

ModuleRegistry::Module* ModuleRegistry::FindByKey(const std::string& key)
{
    for (auto& module : m_modules) {
        if (module->key == key)
            return module.get();
    }
    return nullptr;
}

ModuleRegistry::Module& ModuleRegistry::Entry(const std::string& key)
{
    if (Module* module = FindByKey(key))
        return *module;
    // Each entry is its own allocation, so pointers to other entries stay good while the list
    // grows. The key serves as the name until Register supplies one.
    m_modules.push_back(std::make_unique<Module>());
    m_modules.back()->key = key;
    m_modules.back()->name = key;
    return *m_modules.back();
}

ModuleRegistry::Module* ModuleRegistry::Loaded(HMODULE module)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(module);
    // The lower bound comes first because the unsigned subtraction would wrap for smaller values.
    // A value between two steps is no handle either.
    if (value < kFirstModuleHandle || (value - kFirstModuleHandle) % kModuleHandleStep != 0)
        return nullptr;
    size_t index = (value - kFirstModuleHandle) / kModuleHandleStep;
    // An entry whose count is zero is treated as if the handle did not exist.
    if (index >= m_modules.size() || m_modules[index]->references == 0)
        return nullptr;
    return m_modules[index].get();
}

void ModuleRegistry::Register(const char* name, std::initializer_list<ModuleExport> exports)
{
    std::string key = Key(name);
    if (key.empty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    Module& module = Entry(key);
    module.name = name;
    module.registered = true;
    // Registering a name again replaces its exports but keeps the position, the load count and the
    // hidden names, so handles already given out see the new table.
    module.exports.clear();
    for (const ModuleExport& entry : exports) {
        if (entry.name)
            module.exports.emplace_back(entry.name, entry.proc);
    }
}

HMODULE ModuleRegistry::Load(const char* name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string key = Key(name);
    std::lock_guard<std::mutex> guard(m_lock);
    Module* module = key.empty() ? nullptr : FindByKey(key);
    // An entry can exist without being registered, because FailLoad and HideProc create one too.
    // The failing mark stops new loads only; handles already held go on working.
    if (!module || !module->registered || module->failing) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Two loads give the same handle twice, and it takes two calls of Free to end it.
    ++module->references;
    for (size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].get() == module)
            return HandleOfIndex(i);
    }
    return nullptr; // not reached: the module was found in the list
}

bool ModuleRegistry::Free(HMODULE handle)
{
    // The program is not counted, so freeing it succeeds and changes nothing.
    if (handle == ProgramHandle())
        return true;
    std::lock_guard<std::mutex> guard(m_lock);
    Module* module = Loaded(handle);
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The entry keeps its place at zero, so a later Load returns the same handle value.
    --module->references;
    return true;
}

FARPROC ModuleRegistry::Proc(HMODULE handle, const char* procName)
{
    // Has to come before any use of the text: an ordinal, or null, is not a readable pointer.
    // Exports are found by name only.
    if (reinterpret_cast<uintptr_t>(procName) < kOrdinalLimit) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    if (!handle || handle == ProgramHandle()) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    Module* module = Loaded(handle);
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Hidden names are tried first and fail with the same error as a missing export. Unlike module
    // names, procedure names must match in case.
    if (std::find(module->hidden.begin(), module->hidden.end(), procName) != module->hidden.end()) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    for (const auto& entry : module->exports) {
        if (entry.first == procName)
            return entry.second;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

HMODULE ModuleRegistry::Handle(const char* name)
{
    std::string key = Key(name);
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = 0; i < m_modules.size(); ++i) {
        // Finds loaded modules only and leaves the count alone, so the result needs no Free. No
        // error is set here; GetModuleHandleA does that after trying the program's name.
        if (!key.empty() && m_modules[i]->key == key && m_modules[i]->references > 0)
            return HandleOfIndex(i);
    }
    return nullptr;
}

bool ModuleRegistry::NameOf(HMODULE handle, std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Module* module = Loaded(handle);
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return false;
    }
    name = module->name;
    return true;
}

void ModuleRegistry::FailLoad(const char* name)
{
    std::string key = Key(name);
    if (key.empty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Entry creates what is missing, so a module can be marked before it is registered.
    Entry(key).failing = true;
}

void ModuleRegistry::HideProc(const char* moduleName, const char* procName)
{
    std::string key = Key(moduleName);
    if (key.empty() || !procName)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    Entry(key).hidden.emplace_back(procName);
}

void ModuleRegistry::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& module : m_modules) {
        module->hidden.clear();
        module->failing = false;
        module->references = 0;
    }
}

} // namespace plat
