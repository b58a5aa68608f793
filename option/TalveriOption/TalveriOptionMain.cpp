// The settings program's entry: the engine starts (its libraries' start-up hooks, among them
// the renderer's, which fills the display formats the adapter catalog lists), the application
// shows its dialog and writes "./OutsideOption.txt" on Apply, and the engine stops (the
// renderer's shutdown deletes the catalog). The command line is not read; the exit code is 0.

#include "option/SettingsApplication.h"

#include <windows.h>

int main()
{
    return RunSettingsProgram(GetModuleHandleA(nullptr));
}
