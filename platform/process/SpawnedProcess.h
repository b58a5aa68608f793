#pragma once
// A child process started for real. A watcher thread waits for it to end and reaps it, so
// no child is left behind as a zombie, whether or not anyone holds a handle to it.

#include "platform/process/ProcessObject.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/types.h>

namespace plat {

class SpawnedProcess : public ProcessObject
{
public:
    static std::shared_ptr<SpawnedProcess> Watch(pid_t pid);

    DWORD Wait(DWORD dwMilliseconds) override;
    DWORD ExitCode() override;
    bool Terminate(UINT exitCode) override;

private:
    struct State
    {
        std::mutex lock;
        std::condition_variable ended;
        pid_t pid = 0;
        bool done = false;
        bool terminated = false;
        UINT terminateCode = 0;
        DWORD exitCode = 0;
    };

    explicit SpawnedProcess(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    static void Reap(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace plat
