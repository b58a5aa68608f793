#pragma once
// The real launcher: starts the program with posix_spawn.
//
// The parameters are split on blanks into the arguments (the callers never quote). The
// program is looked for in the working folder, then the current folder, and a bare name also
// along PATH; at each place "X.exe" is tried as written, then as "X". "explorer" opens its
// parameter (one path) with xdg-open.

#include "platform/process/Launcher.h"

#include <string>
#include <vector>

namespace plat {

class SpawnLauncher : public Launcher
{
public:
    LaunchResult Launch(const LaunchRequest& request) override;

    // The words of a parameter text, split on blanks and tabs.
    static std::vector<std::string> SplitParameters(const std::string& parameters);

private:
    // The path of the program to start, or empty with the reason in error.
    static std::string FindProgram(const std::string& file, const std::string& directory, DWORD& error);
    static std::string FindOnPath(const std::string& name);
};

} // namespace plat
