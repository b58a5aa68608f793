// The engine is started once for the renderer's tests, as in a program.

#include "engine/system/NiEngine.h"

#include <gtest/gtest.h>

namespace {

class DX9EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { NiEngineStartup(); }
    void TearDown() override { NiEngineShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const g_pkDX9Engine =
    ::testing::AddGlobalTestEnvironment(new DX9EngineEnvironment);

} // namespace
