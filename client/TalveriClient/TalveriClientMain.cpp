// The game client's entry: start-up, the frame loop and shutdown (TalveriClientSession).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/TalveriClient/TalveriClientSession.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvClientLog.h"
#include "engine/system/NiLog.h"
#include "platform/modules/CommandLine.h"

namespace {

// Runs one client session from start to exit code: a start that fails returns its code without
// Stop, as Start has then already undone its own set-up, and otherwise the main loop's code goes
// through Stop to the caller.
int ClientMain(const char* pcCommandLine)
{
    TalveriClientSession kSession;
    const int iStartResult = kSession.Start(pcCommandLine);
    if (iStartResult != 0)
        return iStartResult;
    const int iExitCode = kSession.GetApplication()->MainLoop();
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> main window closed, shutting down; windows shown: %s\n",
                 RvUI_InterfaceManager::DescribeShownWindows().c_str());
    kSession.Stop(iExitCode);
    return iExitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // The command line has to be stored first, because CommandLineArguments reads it back.
    plat::SetCommandLine(argc, argv);
    return ClientMain(plat::CommandLineArguments());
}
