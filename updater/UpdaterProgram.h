#pragma once
// TalveriUpdate's whole run, as its entry makes it, so that tests can run it in-process.

#include <windows.h>

// Fills the settings (fixed values, the /P scan, the settings file, the switches). The update
// window, the run and the restart cycle are not part of this build yet: the program says so
// in the session log and ends with 1.
int RunUpdaterProgram(HINSTANCE hInstance, const char* pcCommandLine);
