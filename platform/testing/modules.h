#pragma once
// Steering of modules and program identity for tests.

namespace plat::testing {

// LoadLibraryA of this module fails from now on as if the library were missing
// (ERROR_MOD_NOT_FOUND), also when it is registered.
void FailModuleLoad(const char* moduleName);

// GetProcAddress no longer finds this entry point of the module (ERROR_PROC_NOT_FOUND).
void HideModuleProc(const char* moduleName, const char* procName);

// The program file that GetModuleFileNameA reports; null: the real one again.
void SetModuleFileName(const char* path);

// The folder that GetWindowsDirectoryA reports, whatever WINDIR says; null: the usual rules.
void SetWindowsDirectory(const char* path);

// Back to the start: no failing module or hidden entry point, every module unloaded, the real
// program file, the usual Windows folder and the process's own command line.
void ResetModules();

} // namespace plat::testing
