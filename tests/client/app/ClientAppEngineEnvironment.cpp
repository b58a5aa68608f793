// The engine is started once for the application's tests, as the program does before its
// application starts up (the renderer library's display formats come with it).

#include "engine/system/NiEngine.h"

#include <gtest/gtest.h>

namespace {

class ClientAppEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { NiEngineStartup(); }
    void TearDown() override { NiEngineShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const g_pkClientAppEngine =
    ::testing::AddGlobalTestEnvironment(new ClientAppEngineEnvironment);

} // namespace
