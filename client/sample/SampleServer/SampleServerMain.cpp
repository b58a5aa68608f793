// sample_server [--port N] [--time-limit SECONDS] [--log FILE] [--options FILE] [--steer FILE]
//               [--break login|list|zone]:
// the lobby and game server of the sample game folder on 127.0.0.1 (see SampleServer.h). --port 0 takes a free
// port; --options writes the client's start-up options ("-ip 127.0.0.1 -port N") once the port is known; --steer
// names the file whose appended lines ("AREA EVENT ARGUMENTS...") the areas take while the server runs. The server
// ends when its client has gone or after --time-limit seconds (120); --time-limit 0 serves one client after another
// until the server is stopped.

#include "client/sample/SampleServer/SampleServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: sample_server [--port N] [--time-limit SECONDS] [--log FILE] [--options FILE] "
                         "[--steer FILE] [--break login|list|zone]\n");
    return 2;
}

bool ReadNumber(const char* pcText, double dLow, double dHigh, double& dOut)
{
    char* pcEnd = nullptr;
    dOut = std::strtod(pcText, &pcEnd);
    return pcEnd != pcText && *pcEnd == '\0' && dOut >= dLow && dOut <= dHigh;
}

} // namespace

int main(int argc, char** argv)
{
    SampleServer::Settings kSettings;
    for (int i = 1; i < argc; ++i) {
        const std::string kArg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* pcValue = argv[++i];
        double dValue = 0.0;
        if (kArg == "--port" && ReadNumber(pcValue, 0, 65535, dValue))
            kSettings.iLobbyPort = static_cast<int>(dValue);
        else if (kArg == "--time-limit" && ReadNumber(pcValue, 0, 86400, dValue) && (dValue == 0 || dValue >= 1))
            kSettings.dTimeLimit = dValue;
        else if (kArg == "--log")
            kSettings.kLogPath = pcValue;
        else if (kArg == "--options")
            kSettings.kOptionsPath = pcValue;
        else if (kArg == "--steer")
            kSettings.kSteerPath = pcValue;
        else if (kArg == "--break" && std::strcmp(pcValue, "login") == 0)
            kSettings.eBreak = SampleServer::Break::LobbyAtLogin;
        else if (kArg == "--break" && std::strcmp(pcValue, "list") == 0)
            kSettings.eBreak = SampleServer::Break::LobbyAtList;
        else if (kArg == "--break" && std::strcmp(pcValue, "zone") == 0)
            kSettings.eBreak = SampleServer::Break::GameInZone;
        else
            return Usage();
    }
    SampleServer kServer(kSettings);
    if (!kServer.Start())
        return 1;
    return kServer.Run();
}
