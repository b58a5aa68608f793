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
    // The server's record of the player holds two devils registered in the compendium already (told before the
    // login; a player with a registration holds the compendium).
    ASSERT_TRUE(m_kRun.Start({}));
    m_kRun.Server("devil registered " + std::to_string(sample_battle::ANGEL_DEVIL_ID) + " " +
                  std::to_string(sample_battle::SPRITE_DEVIL_ID));
    ASSERT_NE(m_kRun.WaitForDump("list", "\"アキラ\"", 90.0).find("\"アキラ\""), std::string::npos) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.EnterFromList());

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

    // The compendium, from the devil menu's entry: the devils of the folder, the two registered ones first with
    // their names and levels, the others unknown.
    const std::string kBookName = "RvUI_Window_DevilBook \"DevilBook\"";
    std::string kMenu;
    for (int iTry = 0; iTry < 3 && kMenu.find("RvUI_Window_SubMenu \"SubMenu1\"") == std::string::npos; ++iTry) {
        m_kRun.Do("wait 10; click 764 745");
        kMenu = m_kRun.WaitForDump("devilmenu", "RvUI_Window_SubMenu \"SubMenu1\"", 10.0);
    }
    m_kRun.Do("wait 10; " + ClickOn(kMenu, "RvUI_Window_SubMenu \"SubMenu1\"", {"Entry2"}));
    const std::string kBook = WindowInDump(m_kRun.WaitForDump("book", "登録数 2/5", 20.0), kBookName);
    EXPECT_TRUE(DumpShows(kBook, {"登録率 40%", "登録数 2/5", sample_battle::ANGEL_DEVIL_NAME,
                                  sample_battle::SPRITE_DEVIL_NAME, "？？？？？"}))
        << kBook;
    EXPECT_EQ(kBook.find("\"Row5\""), std::string::npos) << kBook;

    // The first registered devil's row chosen, the detail button opens its detail on the data sheet: its title,
    // its figures, its parameters and its resistances (the first row reads its strength, 5: above 0; the third its
    // first resistance, 0); the stage shows its model (the angel's white body).
    const std::string kTitle = std::string(sample_battle::ANGEL_DEVIL_NAME) + "  Lv6";
    std::string kData;
    for (int i = 0; i < 4 && kData.find(kTitle) == std::string::npos; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kBook, kBookName, {"List", "Row0"}) + "; wait 10; " +
                  ClickOn(kBook, kBookName, {"ListBar", "Show"}));
        kData = WindowInDump(m_kRun.WaitForDump("book-data", kTitle, 5.0), kBookName);
    }
    EXPECT_TRUE(DumpShows(kData, {kTitle, "パラメータ", "スキル", "耐性", "継承", "\"Line0\" (3,0,402,17) \"エンジェル\"",
                                  "\"NEUTRAL\"", "\"Lv 6\"", "\"妖獣・種族2\"", "\"タイプ0\"",
                                  "\"Resistance0\" (30,0,71,21) \"強\"",
                                  "\"Resistance2\" (30,21,71,42) \"－\"", "姿の切り替え", "前へ", "一覧へ", "次へ"}))
        << kData;
    // The detail bar's buttons, in their order: the previous devil, the list, the next devil.
    const std::vector<DumpControl> kBar = ReadDump(kData);
    for (const auto& kButton : {std::pair<const char*, const char*>{"Previous", "\"前へ\""}, {"List", "\"一覧へ\""},
                                {"Next", "\"次へ\""}}) {
        const auto kAt = std::find_if(kBar.begin(), kBar.end(),
                                      [&](const DumpControl& kControl) { return kControl.kName == kButton.first; });
        ASSERT_TRUE(kAt != kBar.end() && kAt + 1 != kBar.end()) << kData;
        EXPECT_NE((kAt + 1)->kLine.find(kButton.second), std::string::npos) << (kAt + 1)->kLine;
    }
    const auto AngelWhite = [](int r, int g, int b) { return r > 200 && g > 200 && b > 180; };
    const auto StageCount = [&](const Picture& kPicture) {
        return kPicture.Count(182, 180, 875, 597, [&](int r, int g, int b) { return AngelWhite(r, g, b); });
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("book-data", [&](const Picture& kPicture) { return StageCount(kPicture) > 2000; }))
        << "the stage shows no model";

    // The description's page (its first tab) and the motion page (its third): the devil's text; the motion
    // buttons.
    m_kRun.Do("wait 10; " + ClickOn(kData, kBookName, {"Tabs", "Tab0"}));
    const std::string kText = WindowInDump(m_kRun.WaitForDump("book-text", "白い翼", 20.0), kBookName);
    EXPECT_TRUE(DumpShows(kText, {"神に仕える下位の天使。白い翼で人々を守る。"})) << kText;
    m_kRun.Do("wait 10; " + ClickOn(kData, kBookName, {"Tabs", "Tab2"}));
    const std::string kMotions = WindowInDump(m_kRun.WaitForDump("book-motions", "モーション9", 20.0), kBookName);
    EXPECT_TRUE(DumpShows(kMotions, {"モーション1", "モーション2", "モーション9"})) << kMotions;
    m_kRun.Do("wait 10; " + ClickOn(kMotions, kBookName, {"Motions", "Motion1"}));
    m_kRun.Checkpoint("book-motion");

    // The next registered devil from the detail's bar: the sprite's detail; back to the list from there.
    m_kRun.Do("wait 10; " + ClickOn(kData, kBookName, {"DetailBar", "Next"}));
    const std::string kNext = std::string(sample_battle::SPRITE_DEVIL_NAME) + "  Lv5";
    const std::string kSprite = WindowInDump(m_kRun.WaitForDump("book-next", kNext, 20.0), kBookName);
    EXPECT_TRUE(DumpShows(kSprite, {kNext})) << kSprite;
    m_kRun.Do("wait 10; " + ClickOn(kData, kBookName, {"DetailBar", "List"}));
    m_kRun.WaitForDump("book-back", "\"ListBar\"", 20.0);

    // The server registers one more devil while the list is open (413): the player is told, and the list counts it
    // within a few seconds.
    m_kRun.Server("devil register " + std::to_string(sample_battle::PARTNER_DEVIL_ID));
    const std::string kMore = m_kRun.WaitForDump("book-more", "登録数 3/5", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kMore, kBookName), {"登録率 60%", "登録数 3/5", sample_battle::PARTNER_DEVIL_NAME}))
        << kMore;
    EXPECT_TRUE(DumpShows(kMore, {"ケットシーを悪魔全書に登録しました。"})) << kMore;
    m_kRun.Do("wait 10; " + ClickOn(kBook, kBookName, {"ListBar", "Close"}));
    WaitWithout("book-closed", "RvUI_Window_DevilBook");

    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 521", PacketBytes().Int(VISITOR_UNIT).UShort(0x2008).Hex()},
                                 {"game 409", PacketBytes().Int(VISITOR_DEVIL_UNIT).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
