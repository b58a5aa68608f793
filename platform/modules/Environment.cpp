#include "win32/modules.h"

#include "win32/base.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// getenv and setenv are not safe against each other; the layer's own calls take turns.
std::mutex& EnvironmentLock()
{
    static std::mutex* lock = new std::mutex; // outlives every static destructor
    return *lock;
}

bool ValidVariableName(LPCSTR name)
{
    return name && *name && !std::strchr(name, '=');
}

} // namespace

DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    std::string value;
    {
        std::lock_guard<std::mutex> guard(EnvironmentLock());
        const char* found = ValidVariableName(lpName) ? std::getenv(lpName) : nullptr;
        if (!found) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        value = found;
    }
    if (!lpBuffer || value.size() >= nSize)
        return static_cast<DWORD>(value.size() + 1);
    std::memcpy(lpBuffer, value.c_str(), value.size() + 1);
    if (value.empty())
        SetLastError(ERROR_SUCCESS); // tells a set but empty variable from a missing one
    return static_cast<DWORD>(value.size());
}

BOOL SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue)
{
    if (!ValidVariableName(lpName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(EnvironmentLock());
    int result = lpValue ? setenv(lpName, lpValue, 1) : unsetenv(lpName);
    if (result != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}
