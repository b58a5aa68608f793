#pragma once
// Runs a built program of the project as a child process, for the tests that check a whole
// program from outside. The test programs that use it link no platform layer.

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace talveri::test {

struct ChildRun
{
    bool bExited = false; // false when it could not start, was killed or did not end in time
    int iExitCode = -1;
};

// A program started in a folder with the arguments, standard output and error going to the file named (in that
// folder), each variable set (or unset, for a null value). It is killed when the object goes before it ended.
class ChildProcess
{
public:
    ChildProcess(const std::string& kProgram, const std::string& kFolder, const std::vector<std::string>& kArgs,
                 const std::vector<std::pair<std::string, const char*>>& kEnvironment, const std::string& kOutputFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsRunning();
    // Waits at most the seconds for the program to end, then kills it (bExited false).
    ChildRun Wait(double dSeconds);

private:
    pid_t m_iPid = -1;
    ChildRun m_kRun;
};

// A ChildProcess waited for, at most a generous minute (or the seconds given: a run that walks many screens in real
// time).
ChildRun RunChildProgram(const std::string& kProgram, const std::string& kFolder, const std::vector<std::string>& kArgs,
                         const std::vector<std::pair<std::string, const char*>>& kEnvironment,
                         const std::string& kOutputFile, int iSeconds = 60);

} // namespace talveri::test
