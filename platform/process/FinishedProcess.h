#pragma once
// A process that has already ended with a given exit code: what the recording launcher
// hands back in place of a real start.

#include "platform/process/ProcessObject.h"

namespace plat {

class FinishedProcess : public ProcessObject
{
public:
    explicit FinishedProcess(DWORD exitCode) : m_exitCode(exitCode) {}

    DWORD Wait(DWORD) override { return WAIT_OBJECT_0; }
    DWORD ExitCode() override { return m_exitCode; }
    bool Terminate(UINT exitCode) override;

private:
    DWORD m_exitCode;
};

} // namespace plat
