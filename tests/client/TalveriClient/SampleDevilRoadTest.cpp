// The devils' study as a player meets it on the sample folder: the real client steered in the zone of the sample
// server, the analysis of another player and of its partner devil reached through each unit's menu, with the
// server's details filling each page of the window; the devil compendium with the devils the server has registered,
// each page of a devil's detail reached from the list, and a devil the server registers while it is open; and each
// page of the player's own partner's detail window, from the devil list.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleDevilWorld.h"
#include "client/sample/SampleQuestWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sampleroad_test {

using namespace sample_devil;

// The race row of the devil windows ("family・race") and the type, as the folder names the devils' kinds: the angel of
// the heavens' line (family 3) and the angels' race (2); the cait sith of the fairies' line (2), of the wild beasts'
// race (1: the detail's row puts a blank before it); and each one's type (its DevilData inherit row).
const std::string ANGEL_KIND = std::string("\"") + sample_quest::FAMILY_NAMES[3] + "・" + sample_quest::RACE_NAMES[1] + "\"";
const std::string CAIT_SITH_KIND =
    std::string("\" ") + sample_quest::FAMILY_NAMES[2] + "・" + sample_quest::RACE_NAMES[0] + "\"";
const std::string ANGEL_TYPE = std::string("\"") + sample_quest::TYPE_NAMES[sample_battle::ANGEL_DEVIL_TYPE] + "\"";
const std::string CAIT_SITH_TYPE =
    std::string("\"") + sample_quest::TYPE_NAMES[sample_battle::PARTNER_DEVIL_TYPE] + "\"";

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

    // The control clicked (again while the dump does not show the text: a click a busy frame took goes astray); the
    // last dump.
    std::string ClickUntil(const std::string& kDump, const std::string& kWindow, const std::vector<std::string>& kPath,
                           const std::string& kName, const std::string& kText)
    {
        std::string kShown;
        for (int i = 0; i < 3 && kShown.find(kText) == std::string::npos; ++i) {
            m_kRun.Do("wait 10; " + ClickOn(kDump, kWindow, kPath));
            kShown = m_kRun.WaitForDump(kName, kText, 6.0);
        }
        return kShown;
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


TEST_F(SampleDevilRoadTest, TheAnalysisTheCompendiumAndThePartnersDetailShowTheServersDevilsOnEachPage)
{
    // The server's record of the player holds two devils registered in the compendium already (told before the
    // login; a player with a registration holds the compendium).
    ASSERT_TRUE(m_kRun.Start({}));
    m_kRun.Server("devil registered " + std::to_string(sample_battle::ANGEL_DEVIL_ID) + " " +
                  std::to_string(sample_battle::SPRITE_DEVIL_ID) + " " + std::to_string(ANGEL_VARIANT_ID));
    ASSERT_NE(m_kRun.WaitForDump("list", "\"アキラ\"", 90.0).find("\"アキラ\""), std::string::npos) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.EnterFromList());

    // Another player comes by with its partner devil: they stand where the picture has changed, on the right of
    // the field's devil, the player a little nearer the camera. Each one's menu (a right click on it) has the
    // analyse entry, which opens the analysis window on its page, filled once the server's details come.
    m_kRun.Checkpoint("before");
    m_kRun.Server("devil visitor");
    ASSERT_TRUE(m_kRun.WaitForRequest("devil visitor"));
    const Picture kBefore(m_kRun.PicturePath("before"));
    const auto kWhite = [](int r, int g, int b) { return r > 190 && g > 190 && b > 180; };
    m_kRun.WaitForPicture("visitor", [&](const Picture& kShown) {
        return kShown.Count(kShown.iWidth * 2 / 3, 100, kShown.iWidth - 60, kShown.iHeight * 5 / 6, kWhite) >
               kBefore.Count(kBefore.iWidth * 2 / 3, 100, kBefore.iWidth - 60, kBefore.iHeight * 5 / 6, kWhite) + 300;
    });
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
    // The sword's slot under the pointer: its balloon names the item and its sockets as the details gave them.
    m_kRun.Do("move " + ClickOn(kPlayer, kAnalysis, {"PlayerPage", "Equipment0"}).substr(6));
    const std::string kBalloon = m_kRun.WaitForDump("visitor-balloon", "ショートソード", 8.0);
    // (The balloon's text runs over several lines of the dump: it is looked for in the whole dump.)
    EXPECT_TRUE(DumpShows(kBalloon, {"KvUI_BalloonHelpCtrl", "ショートソード", "扱いやすい片手剣。", "改造スロット：1/2"}))
        << kBalloon;
    // The partner button: the visitor's quest view, its dungeon records asked for (454) and shown as the server
    // answers them (455: the one dungeon's best time, 1:35); closed by its bottom bar's button.
    const std::string kEpisode = "RvUI_Window_QuestEpisode \"QuestEpisode\"";
    const std::string kRecordLine = std::string(sample_battle::TIME_ATTACK_NAME) + " 00:01:35";
    const std::string kQuests = WindowInDump(
        ClickUntil(kPlayer, kAnalysis, {"PlayerPage", "Partner"}, "visitor-quests", kRecordLine), kEpisode);
    EXPECT_TRUE(DumpShows(kQuests, {VISITOR_NAME, kRecordLine})) << kQuests;
    std::string kQuestsShown = kQuests;
    for (int i = 0; i < 3 && !kQuestsShown.empty(); ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kQuests, kEpisode, {"BottomBar", "Close"}));
        kQuestsShown = WindowInDump(WaitWithout("visitor-quests-closed", kEpisode, 5.0), kEpisode);
    }
    EXPECT_EQ(kQuestsShown, "");
    // The sword's slot right-clicked: the item detail of the visitor's equipment in that place (its name and text
    // from the folder, its filled socket from the details); closed by its close mark.
    const std::string kDetailWindow = "RvUI_Window_ItemDetail \"ItemDetail\"";
    std::string kItemDetail;
    for (int i = 0; i < 3 && kItemDetail.empty(); ++i) {
        m_kRun.Do("wait 10; r" + ClickOn(kPlayer, kAnalysis, {"PlayerPage", "Equipment0"}));
        kItemDetail = WindowInDump(m_kRun.WaitForDump("visitor-item", kDetailWindow, 6.0), kDetailWindow);
    }
    EXPECT_TRUE(DumpShows(kItemDetail, {"ショートソード", "扱いやすい片手剣。", "改造スロット1", "攻撃力+5"}))
        << kItemDetail;
    std::string kDetailShown = kItemDetail;
    const std::string kMark = ClickOn(kItemDetail, kDetailWindow, {"Close"});
    for (int i = 0; i < 3 && !kDetailShown.empty() && !kMark.empty(); ++i) {
        m_kRun.Do("wait 10; move " + kMark.substr(6) + "; wait 10; " + kMark);
        kDetailShown = WindowInDump(WaitWithout("visitor-item-closed", kDetailWindow, 5.0), kDetailWindow);
    }
    EXPECT_EQ(kDetailShown, "");
    // The detail opened again, then the visitor leaves the field (27): the analysis of it ends, and with it the item
    // detail it opened; the visitor comes back.
    kItemDetail.clear();
    for (int i = 0; i < 3 && kItemDetail.empty(); ++i) {
        m_kRun.Do("wait 10; r" + ClickOn(kPlayer, kAnalysis, {"PlayerPage", "Equipment0"}));
        kItemDetail = WindowInDump(m_kRun.WaitForDump("visitor-item-again", kDetailWindow, 6.0), kDetailWindow);
    }
    EXPECT_FALSE(kItemDetail.empty());
    m_kRun.Server("devil leave");
    ASSERT_TRUE(m_kRun.WaitForRequest("devil visitor " + std::to_string(VISITOR_UNIT) + " left"));
    const std::string kLeft = WaitWithout("visitor-left", kDetailWindow);
    EXPECT_EQ(WindowInDump(kLeft, kDetailWindow), "");
    EXPECT_EQ(WindowInDump(kLeft, kAnalysis), "");
    m_kRun.Server("devil visitor");
    ASSERT_TRUE(m_kRun.WaitForRequest("devil visitor " + std::to_string(VISITOR_UNIT) + " in", 20.0, 1));

    // The devil's page: its name, portrait, level, race and type, its alignment's class and its gauges, and once the
    // details (409: the devil's unit) are answered its skills.
    Analyse("devil-analysis", kDevilAt, "DevilPage");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 409", 20.0)) << m_kRun.ServerLog();
    const std::string kSkills = WindowInDump(
        m_kRun.WaitForDump("devil-analysis", std::string("\"Value0\" (88,7,231,18) \"") + VISITOR_DEVIL_NAME + "\"", 10.0),
        kAnalysis);
    EXPECT_TRUE(DumpShows(kSkills, {VISITOR_DEVIL_NAME, ANGEL_KIND, ANGEL_TYPE, "\" 6\"", "\"  48/  64\"", "\"  20/  36\""}))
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

    // The player's own devil summoned from the shortcut bar's devil slot (its key "6", once the player holds the
    // gold its summon costs): the contract below binds it.
    m_kRun.Server("item give " + std::to_string(SampleItemWorld::SECOND_MONEY) + " 10");
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(SampleItemWorld::SECOND_MONEY) + " x 10 put into", 10.0))
        << m_kRun.ServerLog();
    const std::string kSummoned = "game 48 skill use 1001 skill " + std::to_string(sample_battle::SUMMON_SKILL);
    for (int i = 0; i < 5 && m_kRun.CountLog(kSummoned) == 0; ++i) {
        m_kRun.Do("wait 10; key 6");
        m_kRun.WaitForRequest(kSummoned, 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner " + std::to_string(sample_battle::PARTNER_UNIT) + " out", 20.0))
        << m_kRun.ServerLog();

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
                                  sample_battle::SPRITE_DEVIL_NAME, "？？？？？",
                                  std::string("\"Family\" (109,10,208,25) \"") + sample_quest::FAMILY_NAMES[3] + "\"",
                                  std::string("\"Race\" (200,10,299,25) \"") + sample_quest::RACE_NAMES[1] + "\""}))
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
                                  "\"NEUTRAL\"", "\"Lv 6\"", ANGEL_KIND, ANGEL_TYPE,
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

    // The angel's second look (registered too): the variant buttons show its own name, level and skills under the
    // angel's title; the next one after the last is the first again.
    const std::string kVariant = WindowInDump(
        ClickUntil(kData, kBookName, {"Data", "NextVariant"}, "book-variant", ANGEL_VARIANT_NAME), kBookName);
    EXPECT_TRUE(DumpShows(kVariant, {kTitle, std::string("\"") + ANGEL_VARIANT_NAME + "\"", "\"Lv 9\""})) << kVariant;
    const std::string kFirst =
        WindowInDump(ClickUntil(kData, kBookName, {"Data", "NextVariant"}, "book-variant-back", "\"Lv 6\""), kBookName);
    EXPECT_TRUE(DumpShows(kFirst, {kTitle, "\"Line0\" (3,0,402,17) \"エンジェル\"", "\"Lv 6\""})) << kFirst;

    // The description's page (its first tab) and the motion page (its third): the devil's text; the motion
    // buttons.
    const std::string kText = WindowInDump(ClickUntil(kData, kBookName, {"Tabs", "Tab0"}, "book-text", "白い翼"), kBookName);
    EXPECT_TRUE(DumpShows(kText, {"神に仕える下位の天使。白い翼で人々を守る。"})) << kText;
    const std::string kMotions =
        WindowInDump(ClickUntil(kData, kBookName, {"Tabs", "Tab2"}, "book-motions", "モーション9"), kBookName);
    EXPECT_TRUE(DumpShows(kMotions, {"モーション1", "モーション2", "モーション9"})) << kMotions;
    m_kRun.Do("wait 10; " + ClickOn(kMotions, kBookName, {"Motions", "Motion1"}));
    // The camera reset puts the view back where the devil's record has it: the angel stands on the stage.
    m_kRun.Do("wait 10; " + ClickOn(kMotions, kBookName, {"Motions", "CameraReset"}));
    EXPECT_TRUE(m_kRun.WaitForPicture("book-camera", [&](const Picture& kPicture) {
        return StageCount(kPicture) > 2000;
    })) << "the stage shows no model after the camera's reset";

    // The next registered devil from the detail's bar: the sprite's detail; back to the list from there.
    const std::string kNext = std::string(sample_battle::SPRITE_DEVIL_NAME) + "  Lv5";
    const std::string kSprite = WindowInDump(ClickUntil(kData, kBookName, {"DetailBar", "Next"}, "book-next", kNext), kBookName);
    EXPECT_TRUE(DumpShows(kSprite, {kNext})) << kSprite;
    ClickUntil(kData, kBookName, {"DetailBar", "List"}, "book-back", "\"ListBar\"");

    // The contract, given into the bag and used from it while the list is open and the cait sith is out: its cast
    // (48: the contract's object, one use) registers the devil it binds (413); the player is told, and the list
    // counts it within a few seconds.
    m_kRun.Server("item give " + std::to_string(SampleItemWorld::DEVIL_CONTRACT));
    const std::string kGiven = "item " + std::to_string(SampleItemWorld::DEVIL_CONTRACT) + " x 1 put into slot ";
    ASSERT_TRUE(m_kRun.WaitForRequest(kGiven, 10.0)) << m_kRun.ServerLog();
    const std::string kLog = m_kRun.ServerLog();
    const int iContractSlot = std::atoi(kLog.c_str() + kLog.rfind(kGiven) + kGiven.size());
    const std::string kBagWindow = "RvUI_Window_IconTable \"IconTable\"";
    std::string kBag = m_kRun.ClickUntil("click 801 744", "contract-bag", "\"所持品\"");
    for (int i = 0;
         i < 40 && CellInDump(WindowInDump(kBag, kBagWindow), "Slot", iContractSlot).find("Icon") == std::string::npos;
         ++i)
        kBag = m_kRun.Checkpoint("contract-bag");
    m_kRun.ClickUntil(ClickOn(kBag, kBagWindow, {"Slot" + std::to_string(iContractSlot)}), "contract-selected",
                      "(3,1,44,17) \"使う\"");
    for (int i = 0; i < 3 && m_kRun.CountLog("game 48 contract") == 0; ++i) {
        m_kRun.Do("wait 5; click 672 687");
        m_kRun.WaitForRequest("game 48 contract", 5.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("devil " + std::to_string(sample_battle::PARTNER_DEVIL_ID) + " registered", 20.0))
        << m_kRun.ServerLog();
    const std::string kMore = m_kRun.WaitForDump("book-more", "登録数 3/5", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kMore, kBookName), {"登録率 60%", "登録数 3/5", sample_battle::PARTNER_DEVIL_NAME}))
        << kMore;
    const std::string kTold = m_kRun.WaitForDump("book-told", "ケットシーを悪魔全書に登録しました。", 10.0);
    EXPECT_TRUE(DumpShows(kTold, {"ケットシーを悪魔全書に登録しました。"})) << kTold;
    // The contract is used up (its slot shows no count); the bag closes again (its menu entry). The cait sith stays
    // out: its detail below takes its settings.
    EXPECT_EQ(CellInDump(WindowInDump(kTold, kBagWindow), "Slot", iContractSlot).find("\"1\""), std::string::npos)
        << kTold;
    m_kRun.Do("wait 5; click 801 744");
    WaitWithout("contract-bag-closed", kBagWindow);
    // The columns' sort buttons: the book number's first choice sorts it descending (the sprite 4, the angel 3, the
    // cait sith 2), the name's ascending by its bytes (エ, ケ, ス); the registered devils stay above the others.
    const std::string kMoreBook = WindowInDump(kMore, kBookName);
    for (const auto& kSort :
         {std::pair<const char*, std::vector<const char*>>{"Sort0", {"スプライト", "エンジェル", "ケットシー"}},
          {"Sort3", {"エンジェル", "ケットシー", "スプライト"}}}) {
        std::string kSorted;
        // (Each click turns the order: the list is looked at until its first row changes before clicking again.)
        const auto Sorted = [&] { return CellInDump(kSorted, "Row", 0).find(kSort.second[0]) != std::string::npos; };
        for (int i = 0; i < 3 && !Sorted(); ++i) {
            m_kRun.Do("wait 10; " + ClickOn(kMoreBook, kBookName, {"List", kSort.first}));
            const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
            do
                kSorted = WindowInDump(m_kRun.Checkpoint(std::string("book-") + kSort.first, 5.0), kBookName);
            while (!Sorted() && std::chrono::steady_clock::now() < kDeadline);
        }
        for (int iRow = 0; iRow < 3; ++iRow)
            EXPECT_NE(CellInDump(kSorted, "Row", iRow).find(kSort.second[static_cast<size_t>(iRow)]), std::string::npos)
                << kSort.first << " " << iRow << "\n"
                << kSorted;
        EXPECT_NE(CellInDump(kSorted, "Row", 3).find("？？？？？"), std::string::npos) << kSorted;
    }
    m_kRun.Do("wait 10; " + ClickOn(kBook, kBookName, {"ListBar", "Close"}));
    WaitWithout("book-closed", "RvUI_Window_DevilBook");

    // The player's own devil list (the devil menu's first entry).
    const std::string kListName = "RvUI_Window_PartnerList \"PartnerList\"";
    std::string kList;
    for (int iTry = 0; iTry < 3 && kList.find(kListName) == std::string::npos; ++iTry) {
        m_kRun.Do("wait 10; click 764 745; wait 20; click 817 584");
        kList = m_kRun.WaitForDump("devils", kListName, 10.0);
    }
    // The partner's row chosen, the detail button opens its detail window (the partner is out: its details are its
    // unit's); each of its tabs in turn.
    const std::vector<DumpControl> kCells = ReadDump(WindowInDump(kList, kListName));
    const auto kCell = std::find_if(kCells.begin(), kCells.end(), [](const DumpControl& kControl) {
        return kControl.kClass == "RvUI_PartnerListCellCtrl";
    });
    ASSERT_NE(kCell, kCells.end()) << kList;
    m_kRun.Do("wait 10; click " + std::to_string((kCell->iLeft + kCell->iRight) / 2) + " " +
              std::to_string((kCell->iTop + kCell->iBottom) / 2) + "; wait 10; " +
              ClickOn(kList, kListName, {"BottomBar", "Button0"}));
    const std::string kDetailName = "RvUI_Window_DevilDetail \"DevilDetail\"";
    // (Its title, the band of the devil's loyalty over its name, takes two lines of the dump.)
    const auto DetailOf = [&](const std::string& kDump) {
        const size_t stAt = kDump.find(kDetailName);
        return stAt == std::string::npos ? std::string()
                                         : kDump.substr(stAt, kDump.find("\n  RvUI_Window_", stAt) - stAt);
    };
    const std::string kStatus = DetailOf(m_kRun.WaitForDump("partner-detail", "\"20 (10+10)\"", 20.0));
    EXPECT_TRUE(DumpShows(kStatus, {sample_battle::PARTNER_DEVIL_NAME, "StatusPage", "\"20 (10+10)\"", "スキル使用",
                                    CAIT_SITH_KIND, CAIT_SITH_TYPE}))
        << kStatus;
    // The partner's stage on the status page, its camera moved as the player moves the pointer over it (slow drags,
    // as the stage follows the pointer's motion frame by frame): a drag with the left button raises or lowers it, so
    // that the model stands higher or lower; one with the right button turns the model, so that its outline changes;
    // the wheel brings the camera nearer, so that the model stands taller. The reset button (the one of its three
    // buttons the stage shows) puts the camera back where the devil's record has it after each.
    const std::string kStage = ClickOn(kStatus, kDetailName, {"StatusPage", "Preview"});
    ASSERT_FALSE(kStage.empty()) << kStatus;
    const int iStageX = std::atoi(kStage.c_str() + 6);
    const int iStageY = std::atoi(kStage.c_str() + kStage.rfind(' ') + 1);
    // The rows and columns of the stage (180 x 382, black behind the model) that the model reaches.
    struct Box
    {
        int iTop = -1, iBottom = -1, iLeft = -1, iRight = -1;
        int Height() const { return iBottom - iTop; }
    };
    const auto ModelBox = [&](const std::string& kName) {
        const Picture kPicture(m_kRun.PicturePath(kName));
        const auto Lit = [](int r, int g, int b) { return r + g + b > 60; };
        Box kBox;
        for (int y = iStageY - 190; y < iStageY + 160; ++y)
            if (kPicture.Count(iStageX - 88, y, iStageX + 88, y + 1, Lit) > 3) {
                kBox.iTop = kBox.iTop < 0 ? y : kBox.iTop;
                kBox.iBottom = y;
            }
        for (int x = iStageX - 88; x < iStageX + 88; ++x)
            if (kPicture.Count(x, iStageY - 190, x + 1, iStageY + 160, Lit) > 3) {
                kBox.iLeft = kBox.iLeft < 0 ? x : kBox.iLeft;
                kBox.iRight = x;
            }
        return kBox;
    };
    const auto Text = [](const Box& kBox) {
        return std::to_string(kBox.iLeft) + "," + std::to_string(kBox.iTop) + " - " + std::to_string(kBox.iRight) +
               "," + std::to_string(kBox.iBottom);
    };
    Box kStanding;
    m_kRun.WaitForPicture("stage", [&](const Picture&) {
        kStanding = ModelBox("stage");
        return kStanding.Height() > 100;
    });
    EXPECT_GT(kStanding.Height(), 100) << "the stage shows no model";
    const auto Near = [](int a, int b) { return std::abs(a - b) <= 4; };
    const auto Standing = [&](const Box& kBox) {
        return Near(kBox.iTop, kStanding.iTop) && Near(kBox.iBottom, kStanding.iBottom) &&
               Near(kBox.iLeft, kStanding.iLeft) && Near(kBox.iRight, kStanding.iRight);
    };
    const std::string kReset = ClickOn(kStatus, kDetailName, {"StatusPage", "View2"});
    const auto Point = [&](int iX, int iY) { return std::to_string(iStageX + iX) + " " + std::to_string(iStageY + iY); };
    const struct
    {
        const char* pcName;
        std::string kSteps;
        std::function<bool(const Box&)> fnShows;
    } akMoves[] = {
        {"stage-raised", "drag " + Point(0, -100) + " " + Point(0, 60) + " 40",
         [&](const Box& kBox) { return std::abs(kBox.iTop - kStanding.iTop) >= 10; }},
        {"stage-reset", kReset, Standing},
        {"stage-turned", "rdrag " + Point(-60, 0) + " " + Point(60, 0) + " 40",
         [&](const Box& kBox) {
             return std::abs(kBox.iLeft - kStanding.iLeft) >= 6 || std::abs(kBox.iRight - kStanding.iRight) >= 6;
         }},
        {"stage-reset-turn", kReset, Standing},
        {"stage-zoomed", "wheel " + Point(0, 0) + " 3",
         [&](const Box& kBox) { return kBox.Height() * 10 >= kStanding.Height() * 11; }},
        {"stage-reset-zoom", kReset, Standing},
    };
    for (const auto& kMove : akMoves) {
        Box kShown;
        bool bShown = false;
        for (int i = 0; i < 3 && !bShown; ++i) {
            m_kRun.Do("wait 10; " + kMove.kSteps);
            bShown = m_kRun.WaitForPicture(kMove.pcName, [&](const Picture&) {
                kShown = ModelBox(kMove.pcName);
                return kMove.fnShows(kShown);
            }, 5.0);
        }
        EXPECT_TRUE(bShown) << kMove.pcName << ": the model at " << Text(kShown) << ", first at " << Text(kStanding);
    }

    // The tabs (in the window's tab row, one after another: スキル, 行動, 特技), each showing its page.
    const std::vector<DumpControl> kDetailControls = ReadDump(kStatus);
    const auto kTabs = std::find_if(kDetailControls.begin(), kDetailControls.end(),
                                    [](const DumpControl& kControl) { return kControl.kName == "Tabs"; });
    ASSERT_NE(kTabs, kDetailControls.end()) << kStatus;
    // The skills' page with its three rows of slots, the settings with the partner's switches and the button that
    // sets them, and the profile with a box for each of the devil's skills (its attack).
    const struct
    {
        int iX; // from the tab row's left end
        const char* pcPage;
        std::vector<std::string> kTexts;
    } akTabs[] = {
        {112, "SkillPage", {"スキルをドラッグして入れ替えられます。", "\"習得スキル\"", "\"継承スキル\""}},
        {165, "SettingsPage", {"\"行動設定\"", "\"自動行動\"", "\"追従する\"", "\"設定する\""}},
        {209, "ProfilePage", {std::string("\"") + sample_battle::DEVIL_ATTACK_NAME + "\""}},
    };
    for (const auto& kTab : akTabs) {
        std::string kPage;
        for (int i = 0; i < 3 && kPage.find(kTab.pcPage) == std::string::npos; ++i) {
            m_kRun.Do("wait 10; click " + std::to_string(kTabs->iLeft + kTab.iX) + " " +
                      std::to_string((kTabs->iTop + kTabs->iBottom) / 2));
            kPage = DetailOf(m_kRun.WaitForDump(kTab.pcPage, kTab.pcPage, 5.0));
        }
        EXPECT_TRUE(DumpShows(kPage, {kTab.pcPage, sample_battle::PARTNER_DEVIL_NAME})) << kPage;
        EXPECT_TRUE(DumpShows(kPage, kTab.kTexts)) << kPage;
    }
    // The skills' page again: its attack dragged from the first slot to the fourth (84: the partner, the slot, the
    // skill) changes places with the empty fourth as the server answers (85): the claw's icon is then drawn in the
    // fourth slot, the first is empty. Before it, what the window refuses sends nothing: the skill dropped on its own
    // slot, and a drag from an empty slot. Then the status page's slots, which show the move too: the claw dragged
    // back to the first.
    const auto OpenPage = [&](int iX, const char* pcPage) {
        std::string kPage;
        for (int i = 0; i < 3 && kPage.find(pcPage) == std::string::npos; ++i) {
            m_kRun.Do("wait 10; click " + std::to_string(kTabs->iLeft + iX) + " " +
                      std::to_string((kTabs->iTop + kTabs->iBottom) / 2));
            kPage = DetailOf(m_kRun.WaitForDump(pcPage, pcPage, 5.0));
        }
        return kPage;
    };
    const std::string kSkillPage = OpenPage(112, "SkillPage");
    const auto SlotAt = [&](const std::string& kDump, const char* pcPage, int iSlot) {
        const std::string kClick = ClickOn(kDump, kDetailName, {pcPage, "Slot" + std::to_string(iSlot)});
        EXPECT_FALSE(kClick.empty()) << kDump;
        return kClick.empty() ? std::string("0 0") : kClick.substr(6);
    };
    // A slot holds a skill when the claw's icon (a dark yellow plate) is drawn in it.
    const auto Plate = [&](const Picture& kPicture, const std::string& kAt) {
        const int iX = std::atoi(kAt.c_str());
        const int iY = std::atoi(kAt.c_str() + kAt.find(' ') + 1);
        return kPicture.Count(iX - 14, iY - 14, iX + 14, iY + 14,
                              [](int r, int g, int b) { return r > 90 && std::abs(r - g) < 20 && r > b + 30; });
    };
    // The claw drawn in the one slot and not in the other.
    const auto ClawIn = [&](const std::string& kIn, const std::string& kNotIn) {
        return [&, kIn, kNotIn](const Picture& kPicture) {
            return Plate(kPicture, kIn) > 200 && Plate(kPicture, kNotIn) < 20;
        };
    };
    const std::string kSkillFirst = SlotAt(kSkillPage, "SkillPage", 0);
    const std::string kSkillFourth = SlotAt(kSkillPage, "SkillPage", 3);
    EXPECT_TRUE(m_kRun.WaitForPicture("skills", ClawIn(kSkillFirst, kSkillFourth))) << "the claw is not in the first slot";
    m_kRun.Do("wait 10; drag " + kSkillFirst + " " + kSkillFirst + "; wait 20; drag " + SlotAt(kSkillPage, "SkillPage", 1) +
              " " + SlotAt(kSkillPage, "SkillPage", 2));
    m_kRun.Checkpoint("skills-refused", 5.0);
    EXPECT_EQ(m_kRun.CountLog("game 84"), 0) << m_kRun.ServerLog();
    for (int i = 0; i < 3 && m_kRun.CountLog("game 84") == 0; ++i) {
        m_kRun.Do("wait 10; drag " + kSkillFirst + " " + kSkillFourth);
        m_kRun.WaitForRequest("game 84", 5.0);
    }
    EXPECT_TRUE(m_kRun.WaitForPicture("skills-moved", ClawIn(kSkillFourth, kSkillFirst), 10.0))
        << "the claw is not in the fourth slot alone";
    EXPECT_EQ(m_kRun.CountLog("devil partner skill " + std::to_string(sample_battle::DEVIL_ATTACK) + " from slot 0 to 3"),
              1)
        << m_kRun.ServerLog();
    const std::string kStatusPage = OpenPage(40, "StatusPage");
    const std::string kStatusFirst = SlotAt(kStatusPage, "StatusPage", 0);
    const std::string kStatusFourth = SlotAt(kStatusPage, "StatusPage", 3);
    EXPECT_TRUE(m_kRun.WaitForPicture("status-skills", ClawIn(kStatusFourth, kStatusFirst)))
        << "the status page does not show the move";
    for (int i = 0; i < 3 && m_kRun.CountLog("game 84") == 1; ++i) {
        m_kRun.Do("wait 10; drag " + kStatusFourth + " " + kStatusFirst);
        m_kRun.WaitForRequest("game 84", 5.0, 1);
    }
    EXPECT_TRUE(m_kRun.WaitForPicture("status-skills-back", ClawIn(kStatusFirst, kStatusFourth), 10.0))
        << "the claw is not back in the first slot";

    // The partner's settings, while it is out (every switch off as the server has them): its attacking turned on and
    // set (385: the behaviour mask, a bit for each switch that is off: all but the third, after the master switch and
    // following).
    std::string kSettings;
    for (int i = 0; i < 3 && kSettings.find("SettingsPage") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click " + std::to_string(kTabs->iLeft + 165) + " " +
                  std::to_string((kTabs->iTop + kTabs->iBottom) / 2));
        kSettings = DetailOf(m_kRun.WaitForDump("settings", "SettingsPage", 5.0));
    }
    for (int i = 0; i < 3 && m_kRun.CountLog("game 385") == 0; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kSettings, kDetailName, {"SettingsPage", "Setting1On"}) + "; wait 10; " +
                  ClickOn(kSettings, kDetailName, {"BottomBar", "Button0"}));
        m_kRun.WaitForRequest("game 385", 5.0);
    }
    m_kRun.Checkpoint("settings-set");

    EXPECT_TRUE(
        RequestsInOrder(m_kRun.Requests(),
                        {{"game 521", PacketBytes().Int(VISITOR_UNIT).UShort(0x2008).Hex()},
                         {"game 454", PacketBytes().Int(VISITOR_UNIT).Hex()},
                         {"game 409", PacketBytes().Int(VISITOR_DEVIL_UNIT).Hex()},
                         {"game 48", PacketBytes().Int(1001).UInt(SampleItemWorld::CONTRACT_SKILL).UInt(3).Hex() + "*"},
                         {"game 49", PacketBytes().Int(1001).Char(70).Hex() + "*"},
                         {"game 84", PacketBytes()
                                         .Int(sample_battle::PARTNER_UNIT)
                                         .Char(3)
                                         .UInt(static_cast<uint32_t>(sample_battle::DEVIL_ATTACK))
                                         .Hex()},
                         {"game 84", PacketBytes()
                                         .Int(sample_battle::PARTNER_UNIT)
                                         .Char(0)
                                         .UInt(static_cast<uint32_t>(sample_battle::DEVIL_ATTACK))
                                         .Hex()},
                         {"game 385", PacketBytes().UShort(0x003B).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.CountLog("game 84"), 2) << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
