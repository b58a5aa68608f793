// The updater's entry: the library runs the program on the player's arguments.

#include "updater/UpdaterProgram.h"

#include "platform/modules/CommandLine.h"

#include <windows.h>

int main(int argc, char** argv)
{
    plat::SetCommandLine(argc, argv);
    return RunUpdaterProgram(GetModuleHandleA(nullptr), plat::CommandLineArguments());
}
