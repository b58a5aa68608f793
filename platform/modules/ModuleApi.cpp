/*
 * Puts the platform's module calls on top of ModuleRegistry and adds the program's own path and
 * name, which come from a test override or from /proc/self/exe. Loading, freeing and procedure
 * lookup go straight to the registry. The handle and file name queries treat null as the program
 * and otherwise ask the registry. The testing functions change this shared state, and ResetModules
 * takes those changes back.
 */
#include "win32/modules.h"

#include "platform/modules/CommandLine.h"
#include "platform/modules/ModuleRegistry.h"
#include "platform/testing/modules.h"
#include "win32/base.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace plat {

namespace {

struct ProgramFileState
{
    std::mutex lock;
    // Kept apart from the path, so that an empty path can be an override as well.
    bool overridden = false;
    std::string path;
};

ProgramFileState& ProgramFile()
{
    static ProgramFileState* state = new ProgramFileState; // outlives every static destructor
    return *state;
}

std::string ProgramFilePath()
{
    {
        ProgramFileState& state = ProgramFile();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.overridden)
            return state.path;
    }
    std::string path(256, '\0');
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::string();
        // readlink neither terminates the text nor reports a cut. A result that fills the buffer
        // may be incomplete, so 256 bytes in a buffer of 256 lead to another try with 512.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string ProgramBaseName()
{
    std::string path = ProgramFilePath();
    // Both separators count, so an override such as "C:\Game\play.exe" gives "play.exe".
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The platform's rule for this call: cut and terminated when too small, and the size returned.
DWORD CopyModuleFileName(const std::string& text, LPSTR buffer, DWORD size)
{
    if (size == 0 || !buffer) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() < size) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<DWORD>(text.size());
    }
    // With a size of 10, a longer text leaves nine characters and the terminator, and 10 is
    // returned; a result equal to the size tells the caller that the name was cut.
    std::memcpy(buffer, text.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

} // namespace

namespace testing {

void FailModuleLoad(const char* moduleName)
{
    ModuleRegistry::Instance().FailLoad(moduleName);
}

void HideModuleProc(const char* moduleName, const char* procName)
{
    ModuleRegistry::Instance().HideProc(moduleName, procName);
}

void SetModuleFileName(const char* path)
{
    ProgramFileState& state = ProgramFile();
    std::lock_guard<std::mutex> guard(state.lock);
    state.overridden = path != nullptr;
    state.path = path ? path : "";
}

void ResetModules()
{
    // Registered modules and their exports survive this, but the load counts drop to zero, so
    // handles taken earlier stop working until their module is loaded again.
    ModuleRegistry::Instance().Reset();
    SetModuleFileName(nullptr);
    SetWindowsDirectory(nullptr);
    ClearCommandLine();
}

} // namespace testing

} // namespace plat

HMODULE LoadLibraryA(LPCSTR lpLibFileName)
{
    return plat::ModuleRegistry::Instance().Load(lpLibFileName);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    return plat::ModuleRegistry::Instance().Proc(hModule, lpProcName);
}

BOOL FreeLibrary(HMODULE hLibModule)
{
    return plat::ModuleRegistry::Instance().Free(hLibModule) ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName)
{
    if (!lpModuleName)
        return plat::ModuleRegistry::ProgramHandle();
    // A loaded module goes before the program when both have the same key.
    if (HMODULE module = plat::ModuleRegistry::Instance().Handle(lpModuleName))
        return module;
    std::string key = plat::ModuleRegistry::Key(lpModuleName);
    // Key adds ".DLL" to a name without a dot, so a program file "play" has the key "PLAY.DLL".
    // The second key, "PLAY.EXE", lets callers find the same program under its name with the
    // extension.
    std::string program = plat::ModuleRegistry::Key(plat::ProgramBaseName().c_str());
    std::string programExe = plat::ModuleRegistry::Key((plat::ProgramBaseName() + ".exe").c_str());
    // The program's key is empty when its path cannot be read, and an empty name must not match
    // that.
    if (!key.empty() && (key == program || key == programExe))
        return plat::ModuleRegistry::ProgramHandle();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    std::string name;
    // The program has no entry in the registry, so its handle is dealt with here. For other
    // handles NameOf has already set the error.
    if (!hModule || hModule == plat::ModuleRegistry::ProgramHandle())
        name = plat::ProgramFilePath();
    else if (!plat::ModuleRegistry::Instance().NameOf(hModule, name))
        return 0;
    return plat::CopyModuleFileName(name, lpFilename, nSize);
}
