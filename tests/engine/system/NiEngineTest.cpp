/*
 * Checks the order in which library hooks run when the engine starts and stops, and the report of
 * objects left alive at shut-down. The hook functions append tags to one shared log, so a test
 * compares a whole sequence of calls with the list it expects. The fixture insists on a stopped
 * engine before each test; afterwards it shuts the engine down and removes the pairs the tests may
 * have added. One pair registered by a static initialiser stays in place, so hook and start counts
 * are compared with an earlier reading, not with fixed numbers.
 */
#include "engine/system/NiEngine.h"

#include "engine/system/NiDebug.h"
#include "engine/system/NiRefObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace niengine_test {

std::vector<std::string> g_kHookLog;

void StartA()
{
    g_kHookLog.push_back("+A");
}
void StopA()
{
    g_kHookLog.push_back("-A");
}
void StartB()
{
    g_kHookLog.push_back("+B");
}
void StopB()
{
    g_kHookLog.push_back("-B");
}
void StartC()
{
    g_kHookLog.push_back("+C");
}
void StopC()
{
    g_kHookLog.push_back("-C");
}
void StartLate()
{
    g_kHookLog.push_back("+Late");
}
void StopLate()
{
    g_kHookLog.push_back("-Late");
}
// A start-up that brings in another library, as a library built on another may do.
void StartChained()
{
    g_kHookLog.push_back("+Chained");
    // The log entry comes first, so "+Chained" precedes "+Late" even if the new pair were started
    // inside this call.
    NiAddLibraryHooks(&StartLate, &StopLate);
}

// Registered before main, as the engine libraries register themselves.
int g_iStaticStarts = 0;
void StartStatic()
{
    ++g_iStaticStarts;
}
// The fixture does not remove this pair, so it runs at every start-up. StartStatic counts instead
// of logging, which keeps it out of the logs the other tests compare.
const bool g_bStaticRegistered = NiAddLibraryHooks(&StartStatic, nullptr);

std::vector<std::string> g_kTraces;
// Keeps trace-level text only, so messages of other levels do not disturb the count of one that
// the last test expects.
void CollectTraces(NiDebugLevel eLevel, const char* pcText)
{
    if (eLevel == NI_DEBUG_TRACE)
        g_kTraces.push_back(pcText);
}

class NiEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an engine
        // left started by an earlier one.
        ASSERT_FALSE(NiEngineIsStarted());
        g_kHookLog.clear();
        g_kTraces.clear();
    }
    void TearDown() override
    {
        // Shut-down comes before the removals, so pairs that were started are still registered
        // when their stop functions are due. After a test that already stopped the engine it does
        // nothing.
        NiEngineShutdown();
        NiRemoveLibraryHooks(&StartA, &StopA);
        NiRemoveLibraryHooks(&StartB, &StopB);
        NiRemoveLibraryHooks(&StartC, &StopC);
        NiRemoveLibraryHooks(&StartLate, &StopLate);
        NiRemoveLibraryHooks(&StartChained, nullptr);
        NiDebugSetSink(nullptr);
    }
};

TEST_F(NiEngineTest, StartUpRunsHooksInOrderAndShutDownInReverse)
{
    ASSERT_TRUE(NiAddLibraryHooks(&StartA, &StopA));
    ASSERT_TRUE(NiAddLibraryHooks(&StartB, &StopB));
    ASSERT_TRUE(NiAddLibraryHooks(&StartC, &StopC));
    EXPECT_TRUE(g_kHookLog.empty()) << "nothing runs before the engine starts";

    NiEngineStartup();
    EXPECT_TRUE(NiEngineIsStarted());
    NiEngineStartup();
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+B", "+C"})) << "a second start-up does nothing";

    NiEngineShutdown();
    EXPECT_FALSE(NiEngineIsStarted());
    NiEngineShutdown();
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+B", "+C", "-C", "-B", "-A"}));

    // The hooks stay registered: the engine can be started again.
    g_kHookLog.clear();
    NiEngineStartup();
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+B", "+C"}));
}

TEST_F(NiEngineTest, HooksAddedLateRunAtOnceOrInTurn)
{
    ASSERT_TRUE(NiAddLibraryHooks(&StartA, &StopA));
    NiEngineStartup();
    // After start-up the start-up function runs at once.
    ASSERT_TRUE(NiAddLibraryHooks(&StartB, &StopB));
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+B"}));
    NiEngineShutdown();
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+B", "-B", "-A"}));

    // During start-up, a pair added by a start-up function is started in the same pass.
    g_kHookLog.clear();
    // The engine is stopped here and A is still registered, so the next start-up meets A and then
    // the chained pair.
    NiRemoveLibraryHooks(&StartB, &StopB);
    ASSERT_TRUE(NiAddLibraryHooks(&StartChained, nullptr));
    NiEngineStartup();
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A", "+Chained", "+Late"}));
    NiEngineShutdown();
    // The full log is +A, +Chained, +Late, -Late, -A: the pair added last stops first, and the
    // chained pair has no stop function to log anything.
    EXPECT_EQ(g_kHookLog.back(), "-A");
    EXPECT_EQ(g_kHookLog[g_kHookLog.size() - 2], "-Late");
}

TEST_F(NiEngineTest, RegistrationRefusesRepeatsAndWorksBeforeMain)
{
    EXPECT_TRUE(g_bStaticRegistered);
    unsigned int uiCount = NiGetLibraryHookCount();
    ASSERT_TRUE(NiAddLibraryHooks(&StartA, &StopA));
    EXPECT_FALSE(NiAddLibraryHooks(&StartA, &StopA)) << "a library registers once";
    EXPECT_EQ(NiGetLibraryHookCount(), uiCount + 1);
    EXPECT_FALSE(NiRemoveLibraryHooks(&StartB, &StopB));

    int iStaticBefore = g_iStaticStarts;
    NiEngineStartup();
    EXPECT_EQ(g_iStaticStarts, iStaticBefore + 1) << "the pair registered by a static initialiser runs";
    EXPECT_EQ(g_kHookLog, (std::vector<std::string>{"+A"}));
}

class Leftover : public NiRefObject
{
};

TEST_F(NiEngineTest, ShutDownReportsObjectsStillAlive)
{
    NiDebugSetSink(&CollectTraces);
    NiEngineStartup();
    // Objects alive before the test are part of this count, so the expected text is built from it:
    // 5 at start-up would give "6 engine objects still alive (5 at start-up)".
    unsigned int uiAtStart = NiRefObject::GetTotalObjectCount();
    EXPECT_EQ(NiEngineGetStartupObjectCount(), uiAtStart);
    Leftover* pkLeftover = new Leftover;
    NiEngineShutdown();
    EXPECT_EQ(NiEngineGetShutdownObjectCount(), uiAtStart + 1);
    ASSERT_EQ(g_kTraces.size(), 1u);
    EXPECT_EQ(g_kTraces[0], "NiEngineShutdown: " + std::to_string(uiAtStart + 1) + " engine objects still alive (" +
                                std::to_string(uiAtStart) + " at start-up)\n");
    delete pkLeftover;

    // Nothing left over: nothing reported.
    g_kTraces.clear();
    NiEngineStartup();
    NiEngineShutdown();
    EXPECT_TRUE(g_kTraces.empty());
}

} // namespace niengine_test
