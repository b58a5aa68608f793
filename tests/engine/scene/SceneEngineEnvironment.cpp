// The scene's classes load from streams once the engine has started, as in a program.

#include "engine/system/NiEngine.h"

#include <gtest/gtest.h>

namespace {

class SceneEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { NiEngineStartup(); }
    void TearDown() override { NiEngineShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const g_pkSceneEngine =
    ::testing::AddGlobalTestEnvironment(new SceneEngineEnvironment);

} // namespace
