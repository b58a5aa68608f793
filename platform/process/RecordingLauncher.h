#pragma once
// The launcher tests put in place of the real one: it records each start and answers it
// from a script, starting nothing.

#include "platform/process/Launcher.h"
#include "platform/testing/process.h"

#include <deque>
#include <mutex>
#include <vector>

namespace plat {

class RecordingLauncher : public Launcher
{
public:
    LaunchResult Launch(const LaunchRequest& request) override;

    void Script(const testing::LaunchOutcome& outcome);
    std::vector<LaunchRequest> Records();

private:
    std::mutex m_lock;
    std::vector<LaunchRequest> m_records;
    std::deque<testing::LaunchOutcome> m_script;
};

} // namespace plat
