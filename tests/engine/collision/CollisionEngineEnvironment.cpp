// The collision and scene libraries start with the engine, as in a program.

#include "engine/system/NiEngine.h"

#include <gtest/gtest.h>

namespace {

class CollisionEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { NiEngineStartup(); }
    void TearDown() override { NiEngineShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const g_pkCollisionEngine =
    ::testing::AddGlobalTestEnvironment(new CollisionEngineEnvironment);

} // namespace
