/*
 * Starts a program with fork and execv and collects how it ended. The constructor does the child's
 * setup between the two calls; in the parent, IsRunning polls and stores the result, and Wait
 * repeats that until a deadline and then kills. A process id above zero means that the child has
 * not been reaped yet.
 */
#include "tests/support/ChildProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talveri::test {

ChildProcess::ChildProcess(const std::string& kProgram, const std::string& kFolder,
                           const std::vector<std::string>& kArgs,
                           const std::vector<std::pair<std::string, const char*>>& kEnvironment,
                           const std::string& kOutputFile)
{
    m_iPid = fork();
    // The parent leaves here, and so does a failed fork: its -1 makes IsRunning false, and Wait
    // returns the default result.
    if (m_iPid != 0)
        return;
    if (chdir(kFolder.c_str()) != 0)
        _exit(126);
    // Opened after chdir, so a relative name lands in the child's folder. A relative program path
    // is resolved there too.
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
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which exit would run and flush a second time.
    _exit(127);
}

ChildProcess::~ChildProcess()
{
    if (IsRunning())
        Wait(0.0);
}

bool ChildProcess::IsRunning()
{
    if (m_iPid <= 0)
        return false;
    int iStatus = 0;
    const pid_t iDone = waitpid(m_iPid, &iStatus, WNOHANG);
    if (iDone == 0)
        return true;
    if (iDone == m_iPid) {
        // A child ended by a signal has no exit code and is stored as not exited, with -1.
        m_kRun.bExited = WIFEXITED(iStatus);
        m_kRun.iExitCode = m_kRun.bExited ? WEXITSTATUS(iStatus) : -1;
    }
    // Once reaped, the id may belong to another process, so it must not be polled or killed again.
    // Later calls return the stored result.
    m_iPid = -1;
    return false;
}

ChildRun ChildProcess::Wait(double dSeconds)
{
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
    while (IsRunning()) {
        if (std::chrono::steady_clock::now() > kDeadline) {
            kill(m_iPid, SIGKILL);
            int iStatus = 0;
            // Blocks until the killed child is reaped, so that no zombie stays behind.
            waitpid(m_iPid, &iStatus, 0);
            m_iPid = -1;
            m_kRun = ChildRun{};
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_kRun;
}

ChildRun RunChildProgram(const std::string& kProgram, const std::string& kFolder, const std::vector<std::string>& kArgs,
                         const std::vector<std::pair<std::string, const char*>>& kEnvironment,
                         const std::string& kOutputFile, int iSeconds)
{
    ChildProcess kChild(kProgram, kFolder, kArgs, kEnvironment, kOutputFile);
    return kChild.Wait(iSeconds);
}

} // namespace talveri::test
