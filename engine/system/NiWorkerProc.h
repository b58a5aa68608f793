#pragma once
// What an engine worker thread runs. The thread does not own its procedure: whoever made
// both deletes the thread first (which waits for Run to return), then the procedure.

#include "engine/system/NiMemory.h"

class NiWorkerThread;

class NiWorkerProc : public NiMemObject
{
public:
    virtual ~NiWorkerProc() = default;
    // Runs on the worker thread; the result is recorded by the thread.
    virtual unsigned int Run(NiWorkerThread* pkThread) = 0;
};
