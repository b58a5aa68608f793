// The README's pictures are the run's own shots (scripts/readme-pictures makes them): the title as a fresh run with
// the sample server shows it at scripts/run's turn for it matches docs/road-title.png, but for the little that a
// login in progress moves (the caret, the status line's moment).

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace samplereadme_test {
namespace {

TEST(SampleReadmeTest, TheTitlesPictureIsWhatTheRunShows)
{
    talveri::test::ScratchFolder kFolder;
    sampleroad_test::SampleRun kRun{kFolder};
    const std::string kShot = kFolder / "title.png";
    // scripts/run's steps and its turn for the title's shot.
    ASSERT_TRUE(kRun.Start({}, sampleroad_test::SampleRun::LOGIN, "150 " + kShot, 170));
    EXPECT_EQ(kRun.WaitForExit(60.0), 0) << kRun.ClientLog();
    const sampleroad_test::Picture kFresh(kShot);
    const sampleroad_test::Picture kReadme(std::string(TALVERI_SOURCE_ROOT) + "/docs/road-title.png");
    ASSERT_GT(kFresh.iWidth, 0) << "the run left no title picture";
    ASSERT_EQ(kFresh.iWidth, kReadme.iWidth) << "docs/road-title.png: run scripts/readme-pictures";
    ASSERT_EQ(kFresh.iHeight, kReadme.iHeight);
    int iDiffering = 0;
    for (size_t i = 0; i + 2 < kFresh.kRgb.size(); i += 3) {
        int iDistance = 0;
        for (size_t c = 0; c < 3; ++c)
            iDistance += std::abs(static_cast<int>(kFresh.kRgb[i + c]) - static_cast<int>(kReadme.kRgb[i + c]));
        iDiffering += iDistance > 24;
    }
    const int iPixels = kFresh.iWidth * kFresh.iHeight;
    EXPECT_LT(iDiffering, iPixels / 50) << iDiffering << " of " << iPixels
                                        << " pixels differ: the README's pictures are out of date; "
                                           "scripts/readme-pictures makes them again (see "
                                        << kShot << ")";
}

} // namespace
} // namespace samplereadme_test
