// Ids registered at run time when memory runs out part-way: every allocation of a registration is made to fail
// once, at each fill of the registry's stores, and each time the registry stays as it was.

#include <gfc/GType.h>

#include "tests/platform/gfc/GfcFixture.h"
#include "tests/support/FailingAllocations.h"

#include <new>
#include <string>

namespace talveri::test {
namespace {

TEST(GPropertyIdTest, ARegistrationThatRunsOutOfMemoryLeavesTheRegistryInStep)
{
    plat::testing::GfcTestHost host(32, 32, false);
    const GType* color = GType::Get("c GColor");
    ASSERT_NE(color, nullptr);
    int iFailures = 0;
    // Sixteen rounds, so that the registry's stores meet the failure at every point of their growth.
    for (int iRound = 0; iRound < 16; ++iRound) {
        const std::string kName = "KitTest_OutOfMemory" + std::to_string(iRound) + "_Color";
        uint16_t id = 0;
        for (long lFailAt = 0; id == 0 && lFailAt < 1000; ++lFailAt) {
            SCOPED_TRACE(kName + " failing at " + std::to_string(lFailAt));
            FailAllocationAfter(lFailAt);
            try {
                id = GPropertyId::Register(kName.c_str(), "c GColor", "GFC_Control_Theme");
            } catch (const std::bad_alloc&) {
                ++iFailures;
            }
            const bool bFailed = !AllocationFailurePending();
            FailAllocationAfter(-1);
            if (bFailed && id == 0) {
                ASSERT_EQ(GPropertyId::FindByName(kName.c_str()), 0);
            }
        }
        ASSERT_NE(id, 0) << kName;
        EXPECT_STREQ(GPropertyId::GetName(id), kName.c_str());
        EXPECT_EQ(GPropertyId::GetType(id), color);
        EXPECT_EQ(GPropertyId::FindByName(kName.c_str()), id);
        EXPECT_TRUE(GPropertyId::IsInNamespace(id, GPropertyId::FindByName("GFC_Control_Theme")));
    }
    EXPECT_GT(iFailures, 16);
}

} // namespace
} // namespace talveri::test
