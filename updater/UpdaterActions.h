#pragma once
// What the updater starts from the game folder, and how. Every program is resolved to one
// full path inside the game folder (the current folder), passes the code-signature check of
// the updater's publisher, and only then gets its owner's execute bit and is started as
// exactly that path: no search, no association.

#include <string>

// The game folder (the current folder) in short form.
std::string GameFolder();
// The full path of a program named relative to the game folder.
std::string GameFolderPath(const std::string& kRelative);

// Starts the file through the shell: verb "open", the parameters, the folder, SW_SHOWNORMAL
// and the mask; a process handle it gives back is closed.
bool LaunchProgram(const std::string& kFile, const std::string& kParameters, const std::string& kFolder,
                   unsigned uiMask);

// Checks the program and starts it with the parameters in the folder; false (logged) when
// the check fails or the start does.
bool StartCheckedProgram(const std::string& kRelative, const std::string& kParameters, const std::string& kFolder,
                         unsigned uiMask);

// PLAY GAME!: starts the client with "-id %s" in its own folder, then closes the window.
// True even when the client could not be started.
bool StartGame();
// Settings: starts the settings program.
bool ExecOption();
// Screenshots: opens the game's "Screenshot" folder with the file explorer.
bool OpenScreenshotFolder();
// Diagnostics: starts the system's DirectX diagnostic tool; false when it is missing.
bool StartDiagnostics();
// "%s\system32\dxdiag.exe" under the Windows folder.
std::string DiagnosticsToolPath();
// The current folder in short form, plus "\Screenshot".
std::string ScreenshotFolderPath();
