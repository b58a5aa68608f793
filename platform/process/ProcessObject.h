#pragma once
// A process behind a HANDLE from ShellExecuteExA: waited on like any kernel object (signalled
// once the process has ended), asked for its exit code, ended early.

#include "platform/base/KernelObject.h"

namespace plat {

class ProcessObject : public KernelObject
{
public:
    // STILL_ACTIVE while the process runs.
    virtual DWORD ExitCode() = 0;

    // Ends the process with that exit code; false (ERROR_ACCESS_DENIED) when it had ended.
    virtual bool Terminate(UINT exitCode) = 0;
};

} // namespace plat
