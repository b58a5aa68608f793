/*
 * Stands in for real starts: each request is recorded and answered with the next scripted outcome,
 * in the order they were queued. Scripting or asking for recording puts a recorder in the launcher
 * slot, and ShellExecuteExA then reaches it through CurrentLauncher. Records and script belong to
 * that one recorder, under its lock.
 */
#include "platform/process/RecordingLauncher.h"

#include "platform/process/FinishedProcess.h"

namespace plat {

LaunchResult RecordingLauncher::Launch(const LaunchRequest& request)
{
    testing::LaunchOutcome outcome;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.push_back(request);
        // With the script used up, a default-constructed outcome answers the start.
        if (!m_script.empty()) {
            outcome = m_script.front();
            m_script.pop_front();
        }
    }
    LaunchResult result;
    if (!outcome.started) {
        // A refusal must carry an error, since ShellExecuteExA takes ERROR_SUCCESS to mean
        // started.
        result.error = outcome.error != ERROR_SUCCESS ? outcome.error : ERROR_FILE_NOT_FOUND;
        return result;
    }
    result.process = std::make_shared<FinishedProcess>(outcome.exitCode);
    return result;
}

void RecordingLauncher::Script(const testing::LaunchOutcome& outcome)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script.push_back(outcome);
}

std::vector<LaunchRequest> RecordingLauncher::Records()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_records;
}

namespace testing {

namespace {

// The recording launcher in use, made when a test first asks for one.
std::shared_ptr<RecordingLauncher> Recorder()
{
    // The cast gives null for any other launcher, which is then replaced; a recorder already in
    // place keeps its records.
    auto recorder = std::dynamic_pointer_cast<RecordingLauncher>(CurrentLauncher());
    if (!recorder) {
        recorder = std::make_shared<RecordingLauncher>();
        SetLauncher(recorder);
    }
    return recorder;
}

} // namespace

void RecordLaunches()
{
    Recorder();
}

void ScriptLaunch(const LaunchOutcome& outcome)
{
    Recorder()->Script(outcome);
}

std::vector<LaunchRecord> RecordedLaunches()
{
    // Reading does not install a recorder: without one the list is empty and the launcher stays as
    // it was.
    auto recorder = std::dynamic_pointer_cast<RecordingLauncher>(CurrentLauncher());
    return recorder ? recorder->Records() : std::vector<LaunchRecord>();
}

void ResetProcesses()
{
    // The slot lets go of the recorder, and its records and remaining script with it.
    SetLauncher(nullptr);
}

} // namespace testing

} // namespace plat
