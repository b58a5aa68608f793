#pragma once
// What ShellExecuteExA hands a start to: the real launcher, or one a test put in its place.

#include "platform/process/ProcessObject.h"

#include <memory>
#include <string>

namespace plat {

// One start as the caller asked for it; a null text is kept as an empty one.
struct LaunchRequest
{
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int show = 0;
    ULONG mask = 0;
};

struct LaunchResult
{
    DWORD error = ERROR_SUCCESS;            // ERROR_SUCCESS: started
    std::shared_ptr<ProcessObject> process; // the started process when it was started
};

class Launcher
{
public:
    virtual ~Launcher();
    virtual LaunchResult Launch(const LaunchRequest& request) = 0;
};

// The launcher in use; the real one unless a test replaced it.
std::shared_ptr<Launcher> CurrentLauncher();

// Replaces the launcher; null puts the real one back.
void SetLauncher(std::shared_ptr<Launcher> launcher);

} // namespace plat
