#include "tests/support/ChildProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talveri::test {

ChildRun RunChildProgram(const std::string& kProgram, const std::string& kFolder, const std::vector<std::string>& kArgs,
                         const std::vector<std::pair<std::string, const char*>>& kEnvironment,
                         const std::string& kOutputFile, int iSeconds)
{
    ChildRun kResult;
    pid_t iChild = fork();
    if (iChild < 0)
        return kResult;
    if (iChild == 0) {
        if (chdir(kFolder.c_str()) != 0)
            _exit(126);
        int iOut = open(kOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (iOut >= 0) {
            dup2(iOut, 1);
            dup2(iOut, 2);
        }
        for (const auto& kVariable : kEnvironment) {
            if (kVariable.second)
                setenv(kVariable.first.c_str(), kVariable.second, 1);
            else
                unsetenv(kVariable.first.c_str());
        }
        std::vector<char*> kArgv;
        kArgv.push_back(const_cast<char*>(kProgram.c_str()));
        for (const std::string& kArg : kArgs)
            kArgv.push_back(const_cast<char*>(kArg.c_str()));
        kArgv.push_back(nullptr);
        execv(kProgram.c_str(), kArgv.data());
        _exit(127);
    }
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
    int iStatus = 0;
    for (;;) {
        pid_t iDone = waitpid(iChild, &iStatus, WNOHANG);
        if (iDone == iChild)
            break;
        if (iDone < 0 || std::chrono::steady_clock::now() > kDeadline) {
            kill(iChild, SIGKILL);
            waitpid(iChild, &iStatus, 0);
            return kResult;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kResult.bExited = WIFEXITED(iStatus);
    kResult.iExitCode = kResult.bExited ? WEXITSTATUS(iStatus) : -1;
    return kResult;
}

} // namespace talveri::test
