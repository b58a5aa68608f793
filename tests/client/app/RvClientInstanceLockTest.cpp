/*
 * Checks that a named mutex lets one client per version run at a time. Locks are taken against the
 * platform's test doubles, which can hold a mutex as if from another process or make its creation
 * fail. Each refusal must show exactly one message box, which is captured and counted instead of
 * being shown.
 */
#include "client/app/RvClientInstanceLock.h"

#include "platform/testing/debug.h"
#include "platform/testing/threads.h"

#include <gtest/gtest.h>

namespace rvclientinstancelock_test {

class RvClientInstanceLockTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::CaptureMessageBoxes(true); }
    void TearDown() override
    {
        plat::testing::ResetThreads();
        plat::testing::ResetDebug();
    }
};

TEST_F(RvClientInstanceLockTest, TheMutexNameCarriesTheVersion)
{
    char acName[32];
    ASSERT_TRUE(RvClientInstanceLock::FormatName(1.207f, acName, sizeof(acName)));
    // The name has 17 characters and needs 18 bytes with its terminator: it fits into 32, while
    // the 8 below must be refused.
    EXPECT_STREQ(acName, "TalveriMutex1.207");
    char acSmall[8];
    EXPECT_FALSE(RvClientInstanceLock::FormatName(1.207f, acSmall, sizeof(acSmall)));
}

TEST_F(RvClientInstanceLockTest, ASecondClientIsRefusedWithAMessage)
{
    RvClientInstanceLock kFirst;
    ASSERT_TRUE(kFirst.Acquire(1.207f, nullptr));
    EXPECT_TRUE(plat::testing::CapturedMessageBoxes().empty());

    RvClientInstanceLock kSecond;
    EXPECT_FALSE(kSecond.Acquire(1.207f, nullptr));
    EXPECT_FALSE(kSecond.IsHeld());
    auto kBoxes = plat::testing::CapturedMessageBoxes();
    ASSERT_EQ(kBoxes.size(), 1u);
    EXPECT_EQ(kBoxes[0].text, RvClientInstanceLock::REFUSAL_TEXT);
    EXPECT_EQ(kBoxes[0].caption, RvClientInstanceLock::REFUSAL_CAPTION);

    // Another version is another client.
    RvClientInstanceLock kOtherVersion;
    EXPECT_TRUE(kOtherVersion.Acquire(1.208f, nullptr));

    // Once the first client has gone, the next one starts.
    kFirst.Release();
    EXPECT_TRUE(kSecond.Acquire(1.207f, nullptr));
    // Still the one box from the refusal: successful acquisitions add none.
    EXPECT_EQ(plat::testing::CapturedMessageBoxes().size(), 1u);
}

TEST_F(RvClientInstanceLockTest, AClientOfAnotherProcessRefusesUsToo)
{
    plat::testing::HoldMutexElsewhere("TalveriMutex1.207");
    RvClientInstanceLock kLock;
    EXPECT_FALSE(kLock.Acquire(1.207f, nullptr));
    EXPECT_EQ(plat::testing::CapturedMessageBoxes().size(), 1u);
    // Frees the mutex held elsewhere, so the next refusal can come from the failed creation alone.
    // The captured boxes stay, hence the count of two below.
    plat::testing::ResetThreads();

    // A mutex that cannot be made at all refuses as well: the client cannot tell.
    plat::testing::FailMutexCreation(1);
    EXPECT_FALSE(kLock.Acquire(1.207f, nullptr));
    EXPECT_EQ(plat::testing::CapturedMessageBoxes().size(), 2u);
    // Just one creation was set to fail, so the same lock object succeeds on its next try.
    EXPECT_TRUE(kLock.Acquire(1.207f, nullptr));
}

} // namespace rvclientinstancelock_test
