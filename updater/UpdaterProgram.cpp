#include "updater/UpdaterProgram.h"

#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

int RunUpdaterProgram(HINSTANCE, const char* pcCommandLine)
{
    ResetUpdaterSettings();
    ScanSettingsFileSwitch(pcCommandLine);
    LoadUpdaterSettings();
    ApplyCommandLine(pcCommandLine);
    WriteUpdaterLog("TalveriUpdate : the update window and run are not available in this build, nothing done\n");
    return 1;
}
