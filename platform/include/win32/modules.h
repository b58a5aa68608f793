#pragma once
// Modules, program identity, the Windows folder, the current folder, the environment and
// the command line.
//
// Modules are never loaded from disk: every stand-in registers its entry points under its
// module name (platform/modules/ModuleRegistry.h) and LoadLibraryA finds them there.

#include "win32/types.h"

// The generic entry point. Declared as void (*)() rather than with a return value: that is
// the one function type that g++ lets the code cast to and from without -Wcast-function-type,
// and GetProcAddress results are only ever cast to their real type before being called.
typedef void (*FARPROC)();


// Finds a registered module. The name is compared ignoring case and without any folder part;
// a name without an extension gets ".dll", a trailing '.' means "no extension". Each load
// counts a reference. An unknown (or missing) module fails with ERROR_MOD_NOT_FOUND.
HMODULE LoadLibraryA(LPCSTR lpLibFileName);

// An entry point of a loaded module by its exact name; ERROR_PROC_NOT_FOUND when it has none
// of that name (entry points by ordinal are not supported), ERROR_INVALID_HANDLE when the
// module is not loaded.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// Drops one reference; the module is unloaded when none is left.
BOOL FreeLibrary(HMODULE hLibModule);

// NULL or the program's own file name: the program's fixed instance handle. The name of a
// loaded module: its handle, without counting a reference. Otherwise ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

// The program's file (NULL or the program's handle) or a loaded module's name. Returns the
// length written without the terminator; when nSize is too small the name is cut to
// nSize - 1 characters, terminated, nSize is returned and the last error is
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// The Windows folder: the environment variable WINDIR when set, else "windows" below the
// current folder as it was at the first call. Returns the length without the terminator, or
// the size needed with the terminator when uSize is too small (nothing written then).
UINT GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize);

// The current folder as a path on this machine. Returns the length without the terminator,
// or the size needed with the terminator when nBufferLength is too small.
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);

// Changes the current folder of the whole process. The path is one of this machine's (as
// GetCurrentDirectoryA gives it, or from the environment).
BOOL SetCurrentDirectoryA(LPCSTR lpPathName);

// Paths here have no short form: the path is copied as it is. Same length rules as
// GetCurrentDirectoryA; the two buffers may be the same.
DWORD GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer);

// The process environment (the same one getenv reads). Returns the length without the
// terminator, or the size needed with the terminator when nSize is too small; 0 and
// ERROR_ENVVAR_NOT_FOUND when the variable is not set.
DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);

// Sets a variable; a null value removes it.
BOOL SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue);

// The program name followed by its arguments, joined with single blanks (no quoting). The
// program hands its arguments to the layer with plat::SetCommandLine
// (platform/modules/CommandLine.h); until then the process's own arguments are used.
LPSTR GetCommandLineA();
