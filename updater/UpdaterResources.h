#pragma once
// The updater's start-up data: dialog resource 101 (the updater window, an extended template)
// and icon 146, added to the program's resources before the window is made.

#include <windows.h>

#include <vector>

#define IDD_UPDATER 101
#define IDI_UPDATER 146

// The bytes of dialog resource 101.
std::vector<unsigned char> BuildUpdaterDialogTemplate();

// Adds dialog 101 and icon 146 to the instance's resources; false when one cannot be added.
bool RegisterUpdaterResources(HINSTANCE hInstance);
