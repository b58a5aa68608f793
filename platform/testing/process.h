#pragma once
// Steering of process start for tests: a recording launcher that starts nothing.

#include "platform/process/Launcher.h"

#include <vector>

namespace plat::testing {

// What ShellExecuteExA was asked: verb, file, parameters, directory (null texts as empty),
// show flag and mask.
using LaunchRecord = plat::LaunchRequest;

// How one recorded start turns out.
struct LaunchOutcome
{
    bool started = true;
    DWORD error = ERROR_FILE_NOT_FOUND; // the last error when not started
    DWORD exitCode = 0;                 // the exit code of the (already ended) fake process
};

// From now on nothing is started: each ShellExecuteExA is recorded and answered with the next
// scripted outcome, or started with exit code 0 when none is left. Calling it again while
// recording changes nothing.
void RecordLaunches();

// Queues the outcome of one later start (and records launches from now on).
void ScriptLaunch(const LaunchOutcome& outcome);

// Every start recorded since RecordLaunches, oldest first.
std::vector<LaunchRecord> RecordedLaunches();

// The real launcher again; records and script are dropped.
void ResetProcesses();

} // namespace plat::testing
