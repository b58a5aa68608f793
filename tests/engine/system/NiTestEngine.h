#pragma once
// The engine started for the length of a test, so that the engine's classes load from streams
// as they do in a program.

#include "engine/system/NiEngine.h"

class NiTestEngine
{
public:
    NiTestEngine() { NiEngineStartup(); }
    ~NiTestEngine() { NiEngineShutdown(); }
    NiTestEngine(const NiTestEngine&) = delete;
    NiTestEngine& operator=(const NiTestEngine&) = delete;
};
