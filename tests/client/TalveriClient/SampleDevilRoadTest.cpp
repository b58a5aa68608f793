// The devils' study as a player meets it on the sample folder: the real client steered in the zone of the sample
// server, the analysis of another player and of its partner devil reached through each unit's menu, with the
// server's details filling each page of the window.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleDevilWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace sampleroad_test {

using namespace sample_devil;

class SampleDevilRoadTest : public ::testing::Test
{
protected:
    // Checkpoints until the window has gone from the dump; the last dump.
    std::string WaitWithout(const std::string& kName, const std::string& kText, double dSeconds = 20.0)
    {
        std::string kDump;
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        do {
            kDump = m_kRun.Checkpoint(kName, 5.0);
        } while (kDump.find(kText) != std::string::npos && std::chrono::steady_clock::now() < kDeadline);
        return kDump;
    }

    // The centre of the pixels of the picture that pass the test, as "X Y"; "" when fewer than iLeast do.
    template <class Test> static std::string CentreOf(const Picture& kPicture, Test tTest, int iLeast)
    {
        long lX = 0, lY = 0, lCount = 0;
        for (int y = 0; y < kPicture.iHeight * 5 / 6; ++y)
            for (int x = 0; x < kPicture.iWidth; ++x) {
                const uint8_t* pucRgb = &kPicture.kRgb[3 * (static_cast<size_t>(y) * kPicture.iWidth + x)];
                if (tTest(x, y, pucRgb[0], pucRgb[1], pucRgb[2])) {
                    lX += x;
                    lY += y;
                    ++lCount;
                }
            }
        if (lCount < iLeast)
            return "";
        return std::to_string(lX / lCount) + " " + std::to_string(lY / lCount);
    }

    // The unit's menu that a right click on it opens, then its analyse entry: the analysis window's dump once it
    // holds the text.
    std::string Analyse(const std::string& kName, const std::string& kAt, const std::string& kText)
    {
        const std::string kMenu = "RvUI_Window_PopupMenu \"PopupMenu\"";
        std::string kOpened;
        for (int i = 0; i < 5 && kOpened.find(kMenu) == std::string::npos; ++i) {
            m_kRun.Do("move " + kAt + "; wait 10; rclick " + kAt);
            kOpened = m_kRun.WaitForDump(kName + "-menu", kMenu, 4.0);
        }
        EXPECT_TRUE(DumpShows(WindowInDump(kOpened, kMenu), {"\"分析\""})) << kOpened;
        // (The menu opens at the pointer and may run past the screen's right edge: the entry is clicked near its left
        // end.)
        for (const DumpControl& kEntry : ReadDump(WindowInDump(kOpened, kMenu)))
            if (kEntry.kName == "Entry11")
                m_kRun.Do("wait 5; click " + std::to_string(kEntry.iLeft + 20) + " " +
                          std::to_string((kEntry.iTop + kEntry.iBottom) / 2));
        return m_kRun.WaitForDump(kName, kText, 20.0);
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};


TEST_F(SampleDevilRoadTest, TheAnalysisOfAnotherPlayerAndOfItsDevilFillsEachPageWithTheServersDetails)
{
    ASSERT_TRUE(m_kRun.EnterZone());

    // Another player comes by with its partner devil: they stand where the picture has changed, on the right of
    // the field's devil, the player a little nearer the camera. Each one's menu (a right click on it) has the
    // analyse entry, which opens the analysis window on its page, filled once the server's details come.
    m_kRun.Checkpoint("before");
    m_kRun.Server("devil visitor");
    ASSERT_TRUE(m_kRun.WaitForRequest("devil visitor"));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    m_kRun.Checkpoint("visitor");
    const Picture kBefore(m_kRun.PicturePath("before"));
    const Picture kAfter(m_kRun.PicturePath("visitor"));
    const auto Changed = [&](int x, int y, int r, int g, int b) {
        const uint8_t* pucWas = &kBefore.kRgb[3 * (static_cast<size_t>(y) * kBefore.iWidth + x)];
        return x > kAfter.iWidth * 2 / 3 && x < kAfter.iWidth - 60 && y > 100 &&
               std::abs(r - pucWas[0]) + std::abs(g - pucWas[1]) + std::abs(b - pucWas[2]) > 60;
    };
    // (The devil is the white figure; the player wears red and dark blue.)
    const auto White = [](int r, int g, int b) { return r > 190 && g > 190 && b > 180; };
    const std::string kVisitorAt = CentreOf(
        kAfter, [&](int x, int y, int r, int g, int b) { return Changed(x, y, r, g, b) && !White(r, g, b); }, 300);
    const std::string kDevilAt = CentreOf(
        kAfter, [&](int x, int y, int r, int g, int b) { return Changed(x, y, r, g, b) && White(r, g, b); }, 300);
    ASSERT_FALSE(kVisitorAt.empty());
    ASSERT_FALSE(kDevilAt.empty());

    // The player's page: its name, level, the choices (its status byte, its alignment's class: chaotic), its gauges
    // and what it wears, each slot with the item's icon; the details asked for (521: the unit and the worn slots 3
    // and 13) and answered fill each slot's balloon with the item and its sockets.
    const std::string kAnalysis = "RvUI_Window_Analyze \"Analyze\"";
    const std::string kPlayer =
        WindowInDump(Analyse("visitor-analysis", kVisitorAt, "\"Value0\" (34,14,231,27) \"レン\""), kAnalysis);
    EXPECT_TRUE(DumpShows(kPlayer, {"\"Value0\" (34,14,231,27) \"レン\"", "\"Value1\" (40,38,231,51) \"18\"", "\"男性\"",
                                    "\"CHAOS\"", "\" 150/ 180\"", "\"  40/  75\"", "クエスト"}))
        << kPlayer;
    ASSERT_TRUE(m_kRun.WaitForRequest("game 521", 20.0)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("visitor-analysis");
    const Picture kPage(m_kRun.PicturePath("visitor-analysis"));
    // The sword's icon (blue) in the first slot, the armour's (brown) in the eighth, in the window's grid.
    const std::vector<DumpControl> kControls = ReadDump(kPlayer);
    const auto ColoursOf = [&](const char* pcSlot) {
        const auto kSlot = std::find_if(kControls.begin(), kControls.end(),
                                        [&](const DumpControl& kControl) { return kControl.kName == pcSlot; });
        return kSlot == kControls.end()
                   ? size_t{0}
                   : kPage.Colours(kSlot->iLeft + 4, kSlot->iTop + 4, kSlot->iRight - 4, kSlot->iBottom - 4);
    };
    // (An empty slot shows the face's plain plate.)
    EXPECT_GT(ColoursOf("Equipment0"), ColoursOf("Equipment1") + 8) << kPlayer;
    EXPECT_GT(ColoursOf("Equipment7"), ColoursOf("Equipment1") + 8) << kPlayer;
    m_kRun.Do("wait 5; " + ClickOn(kPlayer, kAnalysis, {"Close"}));
    WaitWithout("visitor-closed", kAnalysis);

    // The devil's page: its name, portrait, level, race and type, its alignment's class and its gauges, and once the
    // details (409: the devil's unit) are answered its skills.
    Analyse("devil-analysis", kDevilAt, "DevilPage");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 409", 20.0)) << m_kRun.ServerLog();
    const std::string kSkills = WindowInDump(
        m_kRun.WaitForDump("devil-analysis", std::string("\"Value0\" (88,7,231,18) \"") + VISITOR_DEVIL_NAME + "\"", 10.0),
        kAnalysis);
    EXPECT_TRUE(DumpShows(kSkills, {VISITOR_DEVIL_NAME, "\"妖獣・種族2\"", "\"タイプ0\"", "\" 6\"", "\"  48/  64\"", "\"  20/  36\""}))
        << kSkills;
    // The portrait (the devil's icon) and the two skills' icons are drawn; the third skill slot is empty.
    const Picture kDevilPage(m_kRun.PicturePath("devil-analysis"));
    const std::vector<DumpControl> kDevilControls = ReadDump(kSkills);
    const auto DevilColours = [&](const char* pcName) {
        const auto kControl = std::find_if(kDevilControls.begin(), kDevilControls.end(),
                                           [&](const DumpControl& kEntry) { return kEntry.kName == pcName; });
        return kControl == kDevilControls.end() ? size_t{0}
                                                : kDevilPage.Colours(kControl->iLeft + 4, kControl->iTop + 4,
                                                                     kControl->iRight - 4, kControl->iBottom - 4);
    };
    EXPECT_GT(DevilColours("Portrait"), DevilColours("Skill2") + 8) << kSkills;
    EXPECT_GT(DevilColours("Skill0"), DevilColours("Skill2") + 8) << kSkills;
    EXPECT_GT(DevilColours("Skill1"), DevilColours("Skill2") + 8) << kSkills;
    m_kRun.Do("wait 5; " + ClickOn(kSkills, kAnalysis, {"Close"}));
    WaitWithout("devil-closed", kAnalysis);

    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 521", PacketBytes().Int(VISITOR_UNIT).UShort(0x2008).Hex()},
                                 {"game 409", PacketBytes().Int(VISITOR_DEVIL_UNIT).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
