#pragma once
// What stream tests share: the engine started for the length of a test, so that the engine's
// classes load from streams as they do in a program, and one object saved to bytes.

#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <gtest/gtest.h>

#include <string>

class NiTestEngine
{
public:
    NiTestEngine() { NiEngineStartup(); }
    ~NiTestEngine() { NiEngineShutdown(); }
    NiTestEngine(const NiTestEngine&) = delete;
    NiTestEngine& operator=(const NiTestEngine&) = delete;
};

// The object as the stream writes it in the current version; empty when saving fails.
inline std::string NiTestSaveToBytes(NiObject* pkObject)
{
    NiObjectStream kOut;
    EXPECT_TRUE(kOut.InsertObject(pkObject));
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    EXPECT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    std::string kBytes(pcBuffer ? pcBuffer : "", uiSize);
    NiFreeBytes(pcBuffer);
    return kBytes;
}
