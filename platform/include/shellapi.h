#pragma once
// Starting programs through the shell, and the process handles it gives back.
//
// Programs here are built without ".exe": a file "X.exe" that does not exist is started as
// "X". "explorer" opens its parameter with the desktop's opener (xdg-open) when there is one.

#include <windows.h>
#include "win32/windowing.h" // the SW_ show commands

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_NO_UI 0x00000400u

// hInstApp after a failed start (a successful start leaves a value above 32).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31


typedef struct _SHELLEXECUTEINFOA
{
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCSTR lpClass;
    void* hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;
} SHELLEXECUTEINFOA, *LPSHELLEXECUTEINFOA;

// Starts lpFile with lpParameters (split on blanks; nothing is quoted) in lpDirectory. The
// verb is "open" or null. A relative file is looked for in lpDirectory, then in the current
// folder, and a bare name also along PATH. On success hInstApp is above 32, and with
// SEE_MASK_NOCLOSEPROCESS hProcess is a handle to wait on and to close. On failure FALSE, the
// last error and an SE_ERR_ value in hInstApp.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* pExecInfo);

// STILL_ACTIVE while the process runs, then its exit status.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);

// Ends a running process; its exit code becomes uExitCode. ERROR_ACCESS_DENIED when it has
// already ended.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
