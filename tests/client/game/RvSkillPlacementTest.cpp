// The placement helpers of the skill presentations: the facing rotation and the float times
// that become tick counts, saturated rather than undefined.

#include "client/game/RvSkillPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RvSkillPlacementTest, TimesBecomeTicksWithinTheirRange)
{
    struct Case
    {
        double dMs;
        uint32_t uiTicks;
    } const akCases[] = {
        {1500.7, 1500u},                                        // truncated
        {0.0, 0u},                                              // nothing
        {-20.0, 0u},                                            // a negative time is none
        {std::nan(""), 0u},                                     // not a number: none
        {1e300, 4294967295u},                                   // huge: the largest count
        {std::numeric_limits<double>::infinity(), 4294967295u}, // infinite: the same
        {4294967295.0, 4294967295u},                            // the largest count itself
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(RvTicksOf(kCase.dMs), kCase.uiTicks) << kCase.dMs;
}

TEST(RvSkillPlacementTest, FacingRotationLooksAlongTheDirectionWithTheVerticalUp)
{
    struct Case
    {
        NiPoint3 kDirection;
        NiPoint3 kSide, kBack; // the first two columns
    } const akCases[] = {
        {NiPoint3(2.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3(-1.0f, 0.0f, 0.0f)},
        {NiPoint3(0.0f, 3.0f, 0.0f), NiPoint3(-1.0f, 0.0f, 0.0f), NiPoint3(0.0f, -1.0f, 0.0f)},
    };
    for (const Case& kCase : akCases) {
        const NiMatrix3 kRotation = RvFacingRotation(kCase.kDirection);
        EXPECT_EQ(kRotation.GetCol(0), kCase.kSide);
        EXPECT_EQ(kRotation.GetCol(1), kCase.kBack);
        EXPECT_EQ(kRotation.GetCol(2), NiPoint3(0.0f, 0.0f, 1.0f));
    }
    // Without a scene a point stays where it is.
    EXPECT_EQ(RvDropToGround(nullptr, NiPoint3(1.0f, 2.0f, 3.0f)), NiPoint3(1.0f, 2.0f, 3.0f));
}

} // namespace
