/*
 * Follows a real child through a state shared by the process object and a detached watcher thread.
 * Watch creates both; Reap waits for the end, stores the exit code and wakes the waiters. Wait,
 * ExitCode and Terminate read or change the state under its lock. The state lives until both sides
 * have let go, so dropping the object early does not disturb the watcher.
 */
#include "platform/process/SpawnedProcess.h"

#include <shellapi.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace plat {

std::shared_ptr<SpawnedProcess> SpawnedProcess::Watch(pid_t pid)
{
    auto state = std::make_shared<State>();
    state->pid = pid;
    std::thread(&SpawnedProcess::Reap, state).detach();
    return std::shared_ptr<SpawnedProcess>(new SpawnedProcess(state));
}

void SpawnedProcess::Reap(std::shared_ptr<State> state)
{
    // Wait without reaping first: the pid stays the child's until it is reaped under the
    // lock, so Terminate can never signal a stranger that reused it.
    siginfo_t info{};
    int waited;
    do {
        waited = waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT);
    } while (waited != 0 && errno == EINTR);

    // The child has already ended, so waitpid collects it at once and the lock is held only
    // briefly.
    std::lock_guard<std::mutex> guard(state->lock);
    int status = 0;
    pid_t reaped;
    do {
        reaped = waitpid(state->pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // The code given to Terminate goes before the real status, which would show only SIGKILL. A
    // child killed by that signal from elsewhere reports 128 + 9 = 137.
    if (state->terminated)
        state->exitCode = state->terminateCode;
    else if (reaped < 0)
        state->exitCode = 1; // reaped by someone else: its status is lost
    else if (WIFEXITED(status))
        state->exitCode = static_cast<DWORD>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        state->exitCode = static_cast<DWORD>(128 + WTERMSIG(status));
    // Set after the exit code and under the lock, so whoever sees done also sees the final code.
    state->done = true;
    state->ended.notify_all();
}

DWORD SpawnedProcess::Wait(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    if (dwMilliseconds == INFINITE) {
        m_state->ended.wait(guard, [this] { return m_state->done; });
        return WAIT_OBJECT_0;
    }
    // The predicate takes care of spurious wake-ups, and a time of 0 just reports the present
    // state.
    bool done =
        m_state->ended.wait_for(guard, std::chrono::milliseconds(dwMilliseconds), [this] { return m_state->done; });
    return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD SpawnedProcess::ExitCode()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->done ? m_state->exitCode : STILL_ACTIVE;
}

bool SpawnedProcess::Terminate(UINT exitCode)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    // A second call is refused even before the child is reaped, so the first exit code stands.
    if (m_state->done || m_state->terminated) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Reap needs the same lock before it collects the child, so it finds these fields set, and the
    // pid still belongs to the child when the signal is sent.
    m_state->terminated = true;
    m_state->terminateCode = exitCode;
    kill(m_state->pid, SIGKILL);
    return true;
}

} // namespace plat
