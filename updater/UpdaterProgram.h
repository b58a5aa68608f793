#pragma once
// TalveriUpdate's whole run, as its entry makes it, so that tests can run each process of
// the cycle in-process: the launcher copies the program to "_TalveriUpdate.exe" and starts
// that working copy; the working copy holds the single-instance mutex, runs the window and
// then starts "TalveriUpdate.exe" again with "/C " (clean up) or, after a self-update, "/R "
// (run the new updater) in front of the kept arguments.

#include <windows.h>

#include <string>

#define UPDATER_WORKING_COPY "_TalveriUpdate.exe"
#define UPDATER_PROGRAM "TalveriUpdate.exe"
#define UPDATER_WINDOW_CLASS "TalveriUpdate"
#define UPDATER_MUTEX "TalveriUpdate"
// The working copy's deletion is retried this often, for at most this long (platform time).
#define UPDATER_DELETE_RETRY_MS 200
#define UPDATER_DELETE_LIMIT_MS 30000
// How much longer than the receive time-out a closed window waits for its run to end.
#define UPDATER_WORKER_MARGIN_MS 5000
// The exit code of a working copy that ends to restart a replaced updater.
#define UPDATER_EXIT_RESTART (-10)

// The program entry's body; returns the exit code.
int RunUpdaterProgram(HINSTANCE hInstance, const char* pcCommandLine);

// The invisible window's procedure: a close request destroys it, its destruction ends the
// message loop.
LRESULT CALLBACK HiddenWindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam);

// The working copy's last step: releases the mutex (when given) and starts "TalveriUpdate.exe"
// with "/C " and the kept arguments, or after a self-update, once the replaced program's
// signature has passed, with "/R "; 0, or -10 after a self-update (started or not).
int RestartUpdater(HANDLE hMutex, const std::string& kKeptArguments);

// Runs the updater window (dialog resource 101) modally; its EndDialog value, or -1 when it
// cannot be shown.
INT_PTR RunUpdaterDialog(HINSTANCE hInstance);
