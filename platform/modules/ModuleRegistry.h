#pragma once
// The built-in modules that LoadLibraryA finds. A stand-in registers its module with one
// line beside its entry points, usually from a static initialiser:
//
//     static const bool s_registered =
//         plat::RegisterModule("D3D9.DLL", {{"Direct3DCreate9", (FARPROC)&Direct3DCreate9}});
//
// The registry is made on first use, so registration works from any static initialiser
// whatever the order. A source whose only use is such a registration is dropped by the
// linker from a static library unless the program links that library whole.

#include "win32/modules.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

struct ModuleExport
{
    const char* name;
    FARPROC proc;
};

// Registers (or replaces) the entry points of a module; always true, so that it can
// initialise a static.
bool RegisterModule(const char* name, std::initializer_list<ModuleExport> exports);

class ModuleRegistry
{
public:
    static ModuleRegistry& Instance();

    void Register(const char* name, std::initializer_list<ModuleExport> exports);

    // The Win32 operations; each sets the last error when it fails.
    HMODULE Load(const char* name);
    bool Free(HMODULE module);
    FARPROC Proc(HMODULE module, const char* procName);
    // The handle of a loaded module by name (no reference counted), or null.
    HMODULE Handle(const char* name);
    // The registered name of a loaded module; false (ERROR_MOD_NOT_FOUND) for any other handle.
    bool NameOf(HMODULE module, std::string& name);

    // Steering for tests.
    void FailLoad(const char* name);
    void HideProc(const char* moduleName, const char* procName);
    void Reset();

    // The program's own handle.
    static HMODULE ProgramHandle();

    // A module name as the registry compares it: the part after the last separator, in upper
    // case, with ".DLL" added when it has no extension and a trailing '.' removed. Empty when
    // nothing is left of the name.
    static std::string Key(const char* name);

private:
    struct Module
    {
        std::string key; // the name as looked up: upper case, with its extension
        std::string name;
        std::vector<std::pair<std::string, FARPROC>> exports;
        std::vector<std::string> hidden;
        bool registered = false; // false: only named by steering so far
        bool failing = false;
        int references = 0;
    };

    ModuleRegistry() = default;
    Module* FindByKey(const std::string& key);
    Module& Entry(const std::string& key);
    Module* Loaded(HMODULE module);
    static HMODULE HandleOfIndex(size_t index);

    std::mutex m_lock;
    // Entries are never removed, so an index (and the handle made from it) stays valid.
    std::vector<std::unique_ptr<Module>> m_modules;
};

} // namespace plat
