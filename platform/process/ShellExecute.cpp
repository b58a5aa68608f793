/*
 * Carries the Win32 process calls over to the launcher and the process objects. ShellExecuteExA
 * copies the caller's structure into a request, hands it to the current launcher and writes the
 * outcome back into the structure. When the caller asked to keep the process, it is registered as
 * a handle, which GetExitCodeProcess and TerminateProcess later turn back into the object.
 */
#include <shellapi.h>

#include "platform/process/Launcher.h"

namespace {

// A successful start leaves a value above 32 in hInstApp.
constexpr uintptr_t kStartedInstance = 42;

// Narrows an error to the small codes hInstApp reports for a failure. A value up to 32 passes
// unchanged; a larger one without a case, such as ERROR_BAD_EXE_FORMAT (193), becomes
// SE_ERR_NOASSOC.
uintptr_t ShellErrorOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND:
        return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return SE_ERR_OOM;
    case ERROR_NO_ASSOCIATION:
        return SE_ERR_NOASSOC;
    default:
        return error <= 32 ? error : SE_ERR_NOASSOC;
    }
}

// Reports the failure twice, as callers may look at either: the narrowed code in hInstApp, the
// full one as the last error.
BOOL RefuseStart(SHELLEXECUTEINFOA* info, DWORD error)
{
    info->hInstApp = reinterpret_cast<HINSTANCE>(ShellErrorOf(error));
    SetLastError(error);
    return FALSE;
}

std::shared_ptr<plat::ProcessObject> ProcessOf(HANDLE handle)
{
    return plat::LookupHandleAs<plat::ProcessObject>(handle);
}

} // namespace

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* pExecInfo)
{
    if (!pExecInfo || pExecInfo->cbSize != sizeof(SHELLEXECUTEINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared before the first refusal that writes to the structure, so a failed start leaves no
    // stale handle there.
    pExecInfo->hProcess = nullptr;
    if (!pExecInfo->lpFile || !*pExecInfo->lpFile)
        return RefuseStart(pExecInfo, ERROR_FILE_NOT_FOUND);

    plat::LaunchRequest request;
    request.verb = pExecInfo->lpVerb ? pExecInfo->lpVerb : "";
    request.file = pExecInfo->lpFile;
    request.parameters = pExecInfo->lpParameters ? pExecInfo->lpParameters : "";
    request.directory = pExecInfo->lpDirectory ? pExecInfo->lpDirectory : "";
    request.show = pExecInfo->nShow;
    request.mask = pExecInfo->fMask;

    plat::LaunchResult result = plat::CurrentLauncher()->Launch(request);
    if (result.error != ERROR_SUCCESS)
        return RefuseStart(pExecInfo, result.error);
    pExecInfo->hInstApp = reinterpret_cast<HINSTANCE>(kStartedInstance);
    // Without the flag the process object is dropped here; a spawned child is still reaped, as its
    // watcher holds the state itself.
    if ((pExecInfo->fMask & SEE_MASK_NOCLOSEPROCESS) && result.process)
        pExecInfo->hProcess = plat::RegisterHandle(result.process);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    auto process = ProcessOf(hProcess);
    if (!process)
        return FALSE;
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = process->ExitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode)
{
    auto process = ProcessOf(hProcess);
    if (!process)
        return FALSE;
    return process->Terminate(uExitCode) ? TRUE : FALSE;
}
