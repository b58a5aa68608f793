// Battle as a player meets it on the sample folder: the real client steered in the zone of the sample server, the
// field's devil drawn where the server puts it, fights to the devil's death and to the player's, the player's way
// back, the loot into the bag, fusion at the NPC, the character's detail, the resets from the shortcut bar, the
// partner's orders and the talk that makes a contract with the wild devil.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleDevilWorld.h"
#include "client/sample/SampleFieldWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>

namespace sampleroad_test {

using namespace sample_battle;

class SampleBattleRoadTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // SAMPLE_BATTLE_KEEP=FOLDER keeps the run's pictures, dumps and logs to look at.
        if (const char* pcKeep = std::getenv("SAMPLE_BATTLE_KEEP")) {
            std::error_code kCode;
            std::filesystem::copy(m_kFolder.Path(), pcKeep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  kCode);
        }
    }

    // Checkpoints until the dump holds the text and no fade covers the screen (a fade takes the clicks); the last dump.
    std::string WaitSettled(const std::string& kName, const std::string& kText, double dSeconds = 40.0)
    {
        std::string kDump;
        for (int i = 0; i < static_cast<int>(dSeconds * 4); ++i) {
            kDump = m_kRun.Checkpoint(kName, 5.0);
            if (kDump.find(kText) != std::string::npos && kDump.find("KvUI_FadeWindow") == std::string::npos)
                break;
        }
        return kDump;
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

// The kobold's fur as the field's light leaves it: brown, its green well under its red and its blue under that.
bool IsFur(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 90 && g + 30 < r && b + 15 < g && g * 4 < r * 3;
}

// The fusion's devils as the stages' light leaves them: the angel's white, the fused devil's pink.
bool IsAngel(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 170 && g > 165 && b > 140 && std::abs(r - g) < 20 && r >= b;
}

bool IsFusedDevil(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 170 && g > 80 && g + 40 < r && b > g + 15;
}

// The rising digits of a blow on the own character: light red.
bool IsOwnDamageDigit(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 225 && g > 70 && g < 125 && b > 55 && b < 110;
}

TEST_F(SampleBattleRoadTest, TheFieldsDevilStrikesThePlayerUntilItFallsAndThePlayerGoesBackToTown)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The devil stands beside the player, drawn with its model.
    m_kRun.Checkpoint("devil");
    const Picture kDevil(m_kRun.PicturePath("devil"));
    EXPECT_GT(kDevil.Count(0, 0, kDevil.iWidth, kDevil.iHeight, IsFur), 2000);

    // It strikes: the damage rises over the player's head, for a second (the pictures are taken from the steering
    // on, not from the server's word of the blow, so that a loaded machine still has one while it shows).
    m_kRun.Server("battle attack");
    int iDigits = 0;
    for (int i = 0; i < 40 && iDigits < 40; ++i) {
        m_kRun.Checkpoint("struck", 5.0);
        const Picture kStruck(m_kRun.PicturePath("struck"));
        iDigits = kStruck.Count(kStruck.iWidth / 3, 0, kStruck.iWidth * 2 / 3, kStruck.iHeight / 3, IsOwnDamageDigit);
    }
    EXPECT_GE(iDigits, 40) << "no number rose over the player";
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player"));

    // A blow that takes the rest of the player's HP: the player falls and is offered the ways back.
    m_kRun.Server("battle attack 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player 1001 defeated"));
    const std::string kDefeated =
        WindowInDump(m_kRun.WaitForDump("defeated", "街へ戻る", 20.0), "RvUI_Window_EditTable \"EditTable\"");
    EXPECT_TRUE(DumpShows(kDefeated, {"戦闘不能", "戻り方を選んでください", "その場で復活する", "街へ戻る",
                                      "入口へ戻る", "復活アイテムを使う", "助けを待たない"}))
        << kDefeated;

    // Back to the town: the row asks, "はい" sends the way (103); the server brings the player back to the start
    // with the HP the question names, through a zone change.
    m_kRun.Do("click 751 506");
    const std::string kQuestion = WindowInDump(WaitSettled("question", "街へ戻りますか"), "RvUI_Window_YesNo \"YesNo\"");
    EXPECT_TRUE(DumpShows(kQuestion, {"経験値0、HP36で街へ戻りますか？", "はい", "いいえ"})) << kQuestion;
    m_kRun.Do("click 771 641");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 103", 30.0));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 90", 60.0, 1));
    const std::string kBack = WindowInDump(m_kRun.WaitForDump("back", "\"36/120\"", 40.0),
                                           "RvUI_Window_Information \"PlayerInformation\"");
    EXPECT_TRUE(DumpShows(kBack, {"36/120"})) << kBack;
    // The zone change around it: the screen fades out (a second), the revival screen closes as the zone changes,
    // the player is placed once the zone's data is there (25 again) and the screen fades in (a second). Then the
    // player sees the field again, with no revival window or question left over it.
    ASSERT_TRUE(m_kRun.WaitForRequest("game 25", 30.0, 1)) << m_kRun.ServerLog();
    const std::string kTown = WaitSettled("town", "\"36/120\"", 20.0);
    EXPECT_EQ(kTown.find("KvUI_FadeWindow"), std::string::npos) << kTown << m_kRun.ClientLog();
    EXPECT_EQ(WindowInDump(kTown, "RvUI_Window_EditTable \"EditTable\""), "") << kTown << m_kRun.ClientLog();
    EXPECT_EQ(WindowInDump(kTown, "RvUI_Window_YesNo \"YesNo\""), "") << kTown;
    // The start's view: the grass below the player's feet, right of the chat, and the sky between the walls.
    const Picture kTownPicture(m_kRun.PicturePath("town"));
    EXPECT_GT(kTownPicture.Count(480, 560, 700, 700, Grass), 220 * 140 * 9 / 10);
    EXPECT_GT(kTownPicture.Count(480, 0, 860, 110, Sky), 380 * 110 / 2);
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 90", ""},
                                                    {"game 25", PacketBytes().Int(1001).Hex()},
                                                    {"game 103", PacketBytes().Int(1001).Int(106).Hex()},
                                                    {"game 90", ""},
                                                    {"game 25", PacketBytes().Int(1001).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// The rising digits of a blow on another unit: pale yellow.
bool IsDamageDigit(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 240 && g > 225 && b > 165 && b < 220;
}

// The marks round the player's target: orange brackets (255, 150, 40), drawn of themselves.
bool IsTargetMark(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 235 && g > 125 && g < 175 && b < 80;
}

// The ring at the target's feet: crimson (255, 48, 96), its soft edges over the grass.
bool IsTargetRing(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 200 && g < 100 && b > 60 && b < 150 && b > g + 20;
}

// The contract's light: pale gold (255, 232, 144) at its middle.
bool IsContractLight(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 235 && g > 210 && g < 245 && b > 120 && b < 160;
}

// The fusion skill's staging: the partner cait's dark body (56, 56, 70) in its likeness beside the player, the mark
// on the ground (magenta, 255, 64, 200), the light that gathers in the devil (pink, 255, 112, 184), the glow it
// charges with (violet, 176, 96, 255) and the light going back to the player's hand (cyan, 96, 240, 255), each at
// its middle.
bool IsCait(uint8_t r, uint8_t g, uint8_t b)
{
    return std::abs(r - g) <= 6 && b > r + 5 && b < r + 22 && r >= 25 && r <= 95;
}

// The sprite's green body (90, 180, 110; the cyan light over the grass comes near it, on fewer pixels) and the burst
// where a great devil comes (white-pink, 255, 208, 240).
// (Not the grass, whose blue is under its red, nor the target's green mark, brighter.)
bool IsSprite(uint8_t r, uint8_t g, uint8_t b)
{
    return g > 110 && g < 200 && g > r + 50 && b > r + 5 && b + 40 < g;
}

// The high pixie's pink body (230, 140, 190), not the brighter pink of the light gathering in a devil nor the violet
// glow, bluer than red.
bool IsHighPixie(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 150 && r < 240 && g > 85 && g + 50 < r && b > g + 20 && b + 10 < r;
}

bool IsFusionBurst(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 240 && g > 180 && g < 230 && b > g + 15;
}

// (The glow on the ground where the devil comes: gold, 255, 208, 64.)
bool IsFusionArrival(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 220 && g > 170 && g < 230 && b < 110;
}

bool IsFusionMark(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 200 && g < 90 && b > 150;
}

bool IsFusionGather(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 200 && g >= 95 && g < 170 && b > 150;
}

bool IsFusionCharge(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 130 && r < 220 && b > 190 && g + 60 < b;
}

bool IsFusionBack(uint8_t r, uint8_t g, uint8_t b)
{
    return r < 140 && g > 220 && b > 220;
}

// The debut's smoke over the golden dais: a light grey.
bool IsSmoke(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 150 && b > 130 && std::abs(r - g) < 30 && std::abs(r - b) < 45;
}

// How many rows of the picture's middle hold the kobold's fur: the height it stands (or lies) on screen.
int FurRows(const Picture& kPicture)
{
    int iRows = 0;
    for (int y = 100; y < 480; ++y)
        iRows += kPicture.Count(480, y, 800, y + 1, IsFur) >= 3 ? 1 : 0;
    return iRows;
}

TEST_F(SampleBattleRoadTest, AFightToTheDevilsDeathWithTheNumbersOverItAndTheExperience)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The player's data asked for on entering the field, the shortcut bar asks for its pages: the current one and
    // its two neighbours (of ten).
    ASSERT_TRUE(m_kRun.WaitForRequest("game 162", 40.0, 2)) << m_kRun.ServerLog();
    // The skill list (its key) shows the skills the server gave, on the page of the expert that teaches them.
    m_kRun.Do("key K");
    const std::string kSkills =
        WindowInDump(WaitSettled("skills", "RvUI_Window_SkillList"), "RvUI_Window_SkillList \"SkillList\"");
    EXPECT_TRUE(DumpShows(kSkills, {"スキル一覧", "\"Heading0\" (6,11,358,47) \"剣術\"", "\"Cell0\"", "\"Cell1\"", "使う",
                                    "閉じる"}))
        << kSkills;
    EXPECT_EQ(kSkills.find("\"Cell2\""), std::string::npos) << kSkills;
    // Its right button closes it.
    m_kRun.Do("click 972 687");

    // The expert window from the menu's first group: the sword expert, the only one the folder has.
    m_kRun.Do("wait 10; click 727 744");
    WaitSettled("menu", "SubMenu0");
    m_kRun.Do("wait 10; click 780 650");
    const std::string kExperts =
        WindowInDump(WaitSettled("experts", "RvUI_Window_NewExpert"), "RvUI_Window_NewExpert \"NewExpert\"");
    // Its points: 100 (rank 1 of class number 0), none yet within the rank, of the 21000 of a level 42.
    EXPECT_TRUE(DumpShows(kExperts, {"エキスパート", "\"Name\" (107,4,298,15) \"剣術\"", "\"CLASS 0\"", "\" RANK 1\"",
                                     "\" 0.00pt\"", "\"21000.00pt\"", "\"  100.00pt\"", "スキル習得", "閉じる"}))
        << kExperts;

    // Its left button opens what the selected expert teaches.
    m_kRun.Do("wait 10; click 696 687");
    const std::string kLearn =
        WindowInDump(WaitSettled("learn", "RvUI_Window_LearnSkill"), "RvUI_Window_LearnSkill \"LearnSkill\"");
    EXPECT_TRUE(DumpShows(kLearn, {"スキル習得", SWORD_EXPERT_NAME, "CLASS 0", " RANK 0", " RANK 1", "習得する",
                                   "閉じる"}))
        << kLearn;
    EXPECT_TRUE(DumpShows(kLearn, {"\"Count\" (98,11,117,22) \"2/2\"", "\"Count\" (98,11,117,22) \"0/1\""})) << kLearn;

    // The sonic blade (rank 1): a click selects it, a second asks whether to learn it. (A click lost on a loaded
    // machine is clicked again, one at a time, until the question shows.)
    std::string kAsked;
    for (int i = 0; i < 6 && kAsked.find("習得しますか") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 473 294");
        kAsked = m_kRun.WaitForDump("question", "習得しますか", 3.0);
    }
    const std::string kQuestion =
        WindowInDump(WaitSettled("question", "習得しますか"), "RvUI_Window_YesNo \"YesNo\"");
    EXPECT_TRUE(DumpShows(kQuestion, {"ソニックブレードを習得しますか？", "はい", "いいえ"})) << kQuestion;
    // "はい" sends the request (81); the server teaches it, and the row counts it learnt.
    m_kRun.Do("wait 10; click 447 486");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player 1001 learnt skill", 30.0)) << m_kRun.ServerLog();
    const std::string kLearnt = WindowInDump(WaitSettled("learnt", "\"1/1\""), "RvUI_Window_LearnSkill \"LearnSkill\"");
    EXPECT_TRUE(DumpShows(kLearnt, {"\"Count\" (98,11,117,22) \"1/1\""})) << kLearnt;
    EXPECT_EQ(WindowInDump(kLearnt, "RvUI_Window_YesNo \"YesNo\""), "") << kLearnt;

    // Closing the expert window closes what it opened; the skill list holds the new skill.
    m_kRun.Do("wait 10; click 989 687");
    WaitSettled("closed", "PlayerInformation");
    m_kRun.Do("wait 10; key K");
    const std::string kMore =
        WindowInDump(WaitSettled("more", "RvUI_Window_SkillList"), "RvUI_Window_SkillList \"SkillList\"");
    EXPECT_TRUE(DumpShows(kMore, {"\"Cell0\"", "\"Cell1\"", "\"Cell2\""})) << kMore;
    m_kRun.Do("wait 10; click 972 687");
    for (int i = 0; i < 40 && m_kRun.Checkpoint("fight", 5.0).find("RvUI_Window_SkillList") != std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // The devil stands before the fight.
    const int iStanding = FurRows(Picture(m_kRun.PicturePath("fight")));

    // The devil's blow makes it the player's target; the target key attacks it: a cast (48), then, once the cast
    // is over, the blow itself (49), twice; then the strike from the shortcut bar (its key "1") takes the rest of
    // its 80 HP.
    m_kRun.Server("battle attack");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player"));
    int iBlowsSeen = 0, iMarked = 0, iRinged = 0;
    for (int iHit = 0; iHit < 3; ++iHit) {
        const std::string kKey = iHit < 2 ? "key SPACE" : "key 1";
        // (A key pressed before the client took the devil's blow, or lost on a loaded machine, is pressed again.)
        for (int i = 0; i < 10 && m_kRun.CountLog("game 48") <= iHit; ++i) {
            m_kRun.Do(kKey);
            m_kRun.WaitForRequest("game 48", 2.0, iHit);
        }
        ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20.0, iHit)) << m_kRun.ServerLog();
        for (int i = 0; i < 20 && m_kRun.CountLog("game 49") <= iHit; ++i) {
            m_kRun.Checkpoint("cast", 5.0);
            m_kRun.Do(kKey);
            m_kRun.WaitForRequest("game 49", 1.0, iHit);
        }
        ASSERT_TRUE(m_kRun.WaitForRequest("game 49", 20.0, iHit)) << m_kRun.ServerLog();
        // The damage rises over the devil.
        const std::string kShot = "hit" + std::to_string(iHit);
        int iDigits = 0;
        for (int i = 0; i < 40 && iDigits < 40; ++i) {
            m_kRun.Checkpoint(kShot, 5.0);
            const Picture kHit(m_kRun.PicturePath(kShot));
            iDigits = kHit.Count(0, 0, kHit.iWidth, kHit.iHeight * 3 / 4, IsDamageDigit);
            // The target is marked: brackets round its body and a ring at its feet.
            iMarked = std::max(iMarked, kHit.Count(0, 0, kHit.iWidth, kHit.iHeight * 3 / 4, IsTargetMark));
            iRinged = std::max(iRinged, kHit.Count(0, 0, kHit.iWidth, kHit.iHeight * 3 / 4, IsTargetRing));
        }
        // (A number rises for a second: on a loaded machine a blow's may pass between two pictures.)
        iBlowsSeen += iDigits >= 40 ? 1 : 0;
        // The blow's motion and the player's stiffness pass before the next attack.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    EXPECT_GE(iBlowsSeen, 1) << "no number rose over the devil";
    EXPECT_GE(iMarked, 400) << "the target's marks are not drawn";
    EXPECT_GE(iRinged, 300) << "the target's ring is not drawn";
    // Downed, the devil gives its experience, told in the chat.
    ASSERT_TRUE(m_kRun.WaitForRequest("battle devil 4001 defeated", 20.0));
    // (The chat log's lines follow a line break, so its text is not on the log control's own line of the dump.)
    const std::string kDefeated = m_kRun.WaitForDump("defeated", "経験値を120獲得しました。", 20.0);
    EXPECT_TRUE(DumpShows(kDefeated, {"経験値を120獲得しました。"})) << kDefeated;
    // And the level it brings is announced there, a moment later, and shown on the player panel.
    const std::string kLevel = m_kRun.WaitForDump("level", "レベルが43に上がりました！", 30.0);
    EXPECT_TRUE(DumpShows(kLevel, {"レベルが43に上がりました！", "ステータスポイントを3獲得しました。"})) << kLevel;
    // By then the devil has fallen: it lies, well under the height it stood, and its marks are gone.
    const Picture kFallen(m_kRun.PicturePath("level"));
    EXPECT_GT(iStanding, 60);
    EXPECT_LT(FurRows(kFallen), iStanding * 2 / 3) << iStanding;
    EXPECT_LT(kFallen.Count(0, 0, kFallen.iWidth, kFallen.iHeight * 3 / 4, IsTargetMark), 50);
    const std::string kPanel = WindowInDump(m_kRun.WaitForDump("panel", "\"126/126\"", 20.0),
                                            "RvUI_Window_Information \"PlayerInformation\"");
    EXPECT_TRUE(DumpShows(kPanel, {"l43", "126/126", "63/63"})) << kPanel;

    // A click on the devil's body opens what it left: two potions and three ores, for two minutes (one and some left).
    // (A click a loaded machine loses is clicked again.)
    m_kRun.ClickUntil("wait 10; click 655 330", "loot-opened", "RvUI_Window_Treasure", 3, 10.0);
    const std::string kLoot = WindowInDump(WaitSettled("loot", "RvUI_Window_Treasure"), "RvUI_Window_Treasure \"Treasure\"");
    EXPECT_TRUE(DumpShows(kLoot, {"戦利品", "\"Frame0\"", "(1,20,30,30) \"2\"", "(1,20,30,30) \"3\"", "全て取る", "\"01:",
                                  "取る", "閉じる"}))
        << kLoot;
    // A click selects the potions, a second takes them (142); the server gives them, the slot empties.
    m_kRun.Do("wait 10; click 889 575");
    const std::string kSelected = WindowInDump(WaitSettled("selected", "\"Button0\" (3,0,44,16) \"取る\"", 20.0),
                                               "RvUI_Window_Treasure \"Treasure\"");
    EXPECT_TRUE(DumpShows(kSelected, {"\"Button0\" (3,0,44,16) \"取る\""})) << kSelected;
    // (A click lost on a loaded machine is clicked again; once the take is sent the cells are locked.)
    for (int i = 0; i < 10 && m_kRun.CountLog("game 142") == 0; ++i) {
        m_kRun.Do("wait 10; click 889 575");
        m_kRun.WaitForRequest("game 142", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle loot taken 1", 30.0)) << m_kRun.ServerLog();
    std::string kLeft = WindowInDump(m_kRun.Checkpoint("left", 5.0), "RvUI_Window_Treasure \"Treasure\"");
    for (int i = 0; i < 40 && kLeft.find("(1,20,30,30) \"2\"") != std::string::npos; ++i)
        kLeft = WindowInDump(m_kRun.Checkpoint("left", 5.0), "RvUI_Window_Treasure \"Treasure\"");
    EXPECT_TRUE(DumpShows(kLeft, {"(1,20,30,30) \"3\""})) << kLeft;
    EXPECT_EQ(kLeft.find("(1,20,30,30) \"2\""), std::string::npos) << kLeft;
    // The rest all at once: the body holds nothing more, and the window closes.
    m_kRun.Do("wait 10; click 943 645");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle loot taken 1, 0 left", 30.0)) << m_kRun.ServerLog();
    std::string kEmptied = "RvUI_Window_Treasure";
    for (int i = 0; i < 40 && kEmptied.find("RvUI_Window_Treasure") != std::string::npos; ++i)
        kEmptied = m_kRun.Checkpoint("emptied", 5.0);
    EXPECT_EQ(kEmptied.find("RvUI_Window_Treasure"), std::string::npos) << kEmptied;
    // What was taken is in the bag (the menu's bag): the two potions on the five of slot 0, the three ores on the
    // twelve of slot 10, no new slot taken.
    std::string kBag;
    for (int i = 0; i < 3 && kBag.find("\"所持品\"") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 801 744");
        kBag = WindowInDump(m_kRun.WaitForDump("bag", "\"所持品\"", 10.0), "RvUI_Window_IconTable \"IconTable\"");
    }
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"05/50\""})) << kBag;
    EXPECT_NE(CellInDump(kBag, "Slot", 0).find("\"7\""), std::string::npos) << kBag;
    EXPECT_NE(CellInDump(kBag, "Slot", 10).find("\"15\""), std::string::npos) << kBag;

    const std::string kUse = PacketBytes().Int(1001).UInt(BASIC_ATTACK).UInt(1).Int(WILD_DEVIL_UNIT).Hex();
    const std::string kStrike = PacketBytes().Int(1001).UInt(STRIKE_SKILL).UInt(1).Int(WILD_DEVIL_UNIT).Hex();
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 162", PacketBytes().Char(0).Hex()},
                                                    {"game 162", PacketBytes().Char(1).Hex()},
                                                    {"game 162", PacketBytes().Char(9).Hex()},
                                                    {"game 81", PacketBytes().Int(1001).UInt(SONIC_SKILL).Hex()},
                                                    {"game 48", kUse},
                                                    {"game 49", PacketBytes().Int(1001).Char(2).Int(WILD_DEVIL_UNIT).Hex()},
                                                    {"game 48", kUse},
                                                    {"game 49", PacketBytes().Int(1001).Char(3).Int(WILD_DEVIL_UNIT).Hex()},
                                                    {"game 48", kStrike},
                                                    {"game 49", PacketBytes().Int(1001).Char(4).Int(WILD_DEVIL_UNIT).Hex()},
                                                    {"game 142", PacketBytes().Int(1001).Int(DEVIL_BODY_UNIT).Char(0).Char(-1).Hex()},
                                                    {"game 142", PacketBytes().Int(1001).Int(DEVIL_BODY_UNIT).Char(-1).Char(-1).Hex()}}));
    // The player's records asked for on entering the world, each once and answered, so none is asked again in the
    // minute of the fight (an unanswered one is asked again after 30 seconds): the worn equipment, the channels,
    // the own text, the event and devil flags, the compendium, the quests under way and done, the dungeon times,
    // the fusion gauge and the material tank.
    const struct
    {
        const char* pcName;
        std::string kBody;
    } akRecords[] = {{"game 123", ""},  {"game 99", ""},   {"game 256", PacketBytes().Int(1001).Hex()},
                     {"game 184", ""},  {"game 407", ""},  {"game 411", ""},
                     {"game 267", ""},  {"game 268", ""},  {"game 452", ""},
                     {"game 535", ""},  {"game 517", ""}};
    const std::vector<Request> kRequests = m_kRun.Requests();
    for (const auto& kRecord : akRecords) {
        int iAsked = 0;
        for (const Request& kRequest : kRequests) {
            if (kRequest.kName != kRecord.pcName)
                continue;
            ++iAsked;
            EXPECT_EQ(kRequest.kBody, kRecord.kBody) << kRecord.pcName;
        }
        EXPECT_EQ(iAsked, 1) << kRecord.pcName << "\n" << m_kRun.ServerLog();
    }
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleBattleRoadTest, TheDungeonTimerAndTheTimeLimitCountAndTwoWayFusionAtTheNpcFusesThePairTheTableOffersAndFillsTheGauge)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The dungeon's time attack starts: the timer window counts the time up from its start.
    m_kRun.Server("battle dungeon");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time attack 1 started", 10.0));
    const auto TimerShows = [this](const std::string& kName) {
        const std::string kTimer =
            WindowInDump(m_kRun.WaitForDump(kName, "RvUI_Window_TimeAttack", 20.0), "RvUI_Window_TimeAttack \"TimeAttack\"");
        const std::string kField = "\"Time\" (48,17,143,34) \"";
        const size_t stAt = kTimer.find(kField);
        return stAt == std::string::npos ? std::string() : kTimer.substr(stAt + kField.size(), 8);
    };
    const std::string kEarly = TimerShows("timer");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string kLater = TimerShows("timer-later");
    EXPECT_EQ(kEarly.substr(0, 6), "00:00:") << kEarly;
    EXPECT_GT(kLater, kEarly);
    // Its button shows the first of its picture's three faces at its size, the cross from corner to corner of its
    // 22 pixels (the window at (595, 0), the button at (6, 13) in it, the cross's strokes from (6, 6) to (15, 15)).
    const Picture kTimerPicture(m_kRun.PicturePath("timer-later"));
    int iCross = 0;
    for (int i = 0; i < 10; ++i)
        iCross += kTimerPicture.Count(595 + 6 + 6 + i, 13 + 6 + i, 595 + 6 + 7 + i, 13 + 7 + i,
                                      [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; });
    EXPECT_GE(iCross, 8) << m_kRun.PicturePath("timer-later");
    // The run through: the timer stops at the time it took, and the reward is told on the screen.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_kRun.Server("battle dungeon end");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time attack 1 ended", 10.0)) << m_kRun.ServerLog();
    const std::string kEnded = m_kRun.WaitForDump("timer-ended", "回復薬を獲得しました。", 20.0);
    EXPECT_TRUE(DumpShows(kEnded, {"回復薬を獲得しました。"})) << kEnded;
    const std::string kFinal = TimerShows("timer-final");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(TimerShows("timer-stopped"), kFinal);
    EXPECT_GE(kFinal, kLater) << kFinal;

    // A time limit: the countdown window tells its start, the timer counts the seconds left down; with few left it
    // warns; when the clock runs out the client asks whether it is over (505), and the server's answer that it is
    // brings the time-over text.
    m_kRun.Server("battle limit");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time limit 1 started", 10.0)) << m_kRun.ServerLog();
    const std::string kStart = WindowInDump(m_kRun.WaitForDump("limit", TIME_LIMIT_TEXTS[0], 20.0),
                                            "RvUI_Window_Countdown \"Countdown\"");
    EXPECT_TRUE(DumpShows(kStart, {TIME_LIMIT_TEXTS[0]})) << kStart;
    const std::string kLeft = TimerShows("limit-timer");
    EXPECT_EQ(kLeft.substr(0, 4), "00:1") << kLeft;
    const std::string kWarning = WindowInDump(m_kRun.WaitForDump("limit-warning", TIME_LIMIT_TEXTS[1], 20.0),
                                              "RvUI_Window_Countdown \"Countdown\"");
    EXPECT_TRUE(DumpShows(kWarning, {TIME_LIMIT_TEXTS[1]})) << kWarning;
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time limit 1 over", 30.0)) << m_kRun.ServerLog();
    const std::string kOver = WindowInDump(m_kRun.WaitForDump("limit-over", TIME_LIMIT_TEXTS[3], 20.0),
                                           "RvUI_Window_Countdown \"Countdown\"");
    EXPECT_TRUE(DumpShows(kOver, {TIME_LIMIT_TEXTS[3]})) << kOver;
    // The NPC's scene opens the fusion: the task asks for each own devil's details, then shows the table.
    m_kRun.Server("battle fusion");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 94", 40.0, 2));
    const std::string kTable =
        WindowInDump(WaitSettled("fusion", "ケットシー"), "RvUI_Window_Union \"Union\"");
    EXPECT_TRUE(DumpShows(kTable, {"悪魔合体", "ケットシー", "LV 4", "エンジェル", "LV 6", "スプライト", "LV 5",
                                   "ステータス", "悪魔詳細", "閉じる"}))
        << kTable;
    // The header's money before the fusion: the bag's 5,000.
    EXPECT_TRUE(DumpShows(kTable, {"\"Text\" (18,1,93,12) \"5,000\""})) << kTable;

    // The cell of the first two devils: the result previewed full screen, then (on a key) the confirmation.
    m_kRun.Do("click 698 281");
    const std::string kPreviewDump = WaitSettled("preview", "Union_Preview");
    const std::string kPreview = WindowInDump(kPreviewDump, "RvUI_Window_Union_Preview \"Union_Preview\"");
    EXPECT_TRUE(DumpShows(kPreview, {FUSED_DEVIL_NAME, "LV 8"})) << kPreview;
    // The scene's two lines under it: the cost and the rate (the table's 32 and 100 %).
    EXPECT_TRUE(DumpShows(kPreviewDump, {"\"合体費用 32\"", "\"成功率 100%\""})) << kPreviewDump;
    // The devil itself stands on the preview's dais, right of the window.
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "preview-devil", [](const Picture& kPicture) { return kPicture.Count(794, 100, 1024, 668, IsFusedDevil) > 2000; }))
        << m_kRun.PicturePath("preview-devil");
    m_kRun.Do("key SPACE");
    const std::string kConfirm = WindowInDump(WaitSettled("confirm", "Union_Confirm"),
                                              "RvUI_Window_Union_Confirm \"Union_Confirm\"");
    EXPECT_TRUE(DumpShows(kConfirm, {"ケットシーとエンジェルを合体させます。", "ハイピクシーが生まれます。", "32h",
                                     "合体する", "やめる"}))
        << kConfirm;
    m_kRun.Do("click 430 533");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 239", 30.0));
    // The fusion's cut-scene: the field gives way to the hall with its purple dais and the two sources on it; a key
    // skips to the debut, where the new devil stands on the golden dais and its name is told; a key more ends the
    // scene.
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "scene",
        [](const Picture& kPicture) {
            return kPicture.Count(0, 100, kPicture.iWidth, 668, [](int r, int g, int b) {
                       return r > 90 && b > r + 15 && g + 30 < r;
                   }) > 20000 &&
                   kPicture.Count(0, 100, kPicture.iWidth, 668, IsAngel) > 2000;
        },
        30.0))
        << m_kRun.PicturePath("scene");
    // (A key in the very turn a step begins is not the step's: each key waits some turns.)
    m_kRun.Do("wait 20; key SPACE");
    // Its line by its number: the name in the first, the greeting in the second.
    const std::string kDebutLine = std::string(FUSED_DEVIL_NAME) + "が生まれた！";
    const std::string kDebut = WindowInDump(m_kRun.WaitForDump("debut", kDebutLine, 30.0), "RvUI_Window_Announce2");
    EXPECT_TRUE(DumpShows(kDebut, {kDebutLine, "これからよろしくね、サマナー！"})) << kDebut;
    const Picture kDebutPicture(m_kRun.PicturePath("debut"));
    EXPECT_GT(kDebutPicture.Count(0, 100, kDebutPicture.iWidth, 668,
                                  [](int r, int g, int b) { return r > 130 && g > 100 && b + 50 < g; }),
              20000)
        << m_kRun.PicturePath("debut");
    EXPECT_GT(kDebutPicture.Count(0, 100, kDebutPicture.iWidth, 668, IsFusedDevil), 3000) << m_kRun.PicturePath("debut");
    // The smoke it came out of still rises at its feet.
    EXPECT_GT(kDebutPicture.Count(360, 460, 680, 668, IsSmoke), 3000) << m_kRun.PicturePath("debut");
    // (A key is taken only once the debut's message is up; one that came too soon for it is pressed again.)
    for (int i = 0; i < 8; ++i) {
        m_kRun.Do("wait 20; key SPACE");
        if (m_kRun.WaitForDump("scene-end", "RvUI_Window_Union \"Union\"", 5.0).find("RvUI_Window_Union \"Union\"") !=
            std::string::npos)
            break;
    }

    // Once the scene is over, the table again, of the list the server sent after the fusion: the fused devil and
    // the one left over.
    const std::string kAfter =
        WindowInDump(WaitSettled("after", FUSED_DEVIL_NAME), "RvUI_Window_Union \"Union\"");
    EXPECT_TRUE(DumpShows(kAfter, {"スプライト", FUSED_DEVIL_NAME})) << kAfter;
    EXPECT_EQ(kAfter.find("ケットシー"), std::string::npos) << kAfter;
    // The server took the fusion's cost (8 x 8 / 2 = 32) from the money: 4,968 left.
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion cost 32 paid", 5.0)) << m_kRun.ServerLog();
    EXPECT_TRUE(DumpShows(kAfter, {"\"Text\" (18,1,93,12) \"4,968\""})) << kAfter;

    // The fusion filled the gauge by a stock and a quarter and opened the menu's gauge entry: with the fusion closed
    // (and the NPC's scene with it), the menu's devil group opens the gauge window, one stock of three full and the
    // next at 25 %.
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion gauge 12500", 10.0)) << m_kRun.ServerLog();
    std::string kClosed = "RvUI_Window_Union";
    for (int i = 0; i < 3 && kClosed.find("RvUI_Window_Union") != std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 995 672");
        for (int j = 0; j < 12 && kClosed.find("RvUI_Window_Union") != std::string::npos; ++j)
            kClosed = m_kRun.Checkpoint("closed", 5.0);
    }
    EXPECT_EQ(kClosed.find("RvUI_Window_Union"), std::string::npos) << kClosed;
    EXPECT_TRUE(m_kRun.WaitForRequest("game 183", 30.0));
    std::string kGauge;
    for (int i = 0; i < 3 && kGauge.empty(); ++i) {
        m_kRun.Do("wait 10; click 764 744");
        // (The menu bar takes a click again a moment after the fusion's window closed: a lost one is clicked again.)
        if (m_kRun.WaitForDump("gaugemenu", "SubMenu1", 4.0).find("SubMenu1") == std::string::npos)
            continue;
        m_kRun.Do("wait 10; click 817 617");
        kGauge = WindowInDump(m_kRun.WaitForDump("gauge", "RvUI_Window_FusionGauge", 10.0),
                              "RvUI_Window_FusionGauge \"FusionGauge\"");
    }
    EXPECT_TRUE(DumpShows(kGauge, {"\"Percent\" (79,18,108,26) \" 25%\"", "\"Pip0\"", "\"Pip2\"", "\"Frame0\""}))
        << kGauge;
    EXPECT_EQ(kGauge.find("\"Pip3\""), std::string::npos) << kGauge;
    // The first stock's pip is lit, the second not (the window at the top, its pips 19 apart from (117, 30) of it).
    const std::string kPlace = "\"FusionGauge\" (";
    const size_t stWindow = kGauge.find(kPlace);
    ASSERT_NE(stWindow, std::string::npos) << kGauge;
    const int iLeft = std::atoi(kGauge.c_str() + stWindow + kPlace.size());
    const Picture kGaugePicture(m_kRun.PicturePath("gauge"));
    const auto Lit = [](uint8_t r, uint8_t g, uint8_t b) { return r < 60 && g > 180 && b > 180; };
    EXPECT_GT(kGaugePicture.Count(iLeft + 117, 30, iLeft + 134, 49, Lit), 60);
    EXPECT_LT(kGaugePicture.Count(iLeft + 136, 30, iLeft + 153, 49, Lit), 10);
    // The fusion's letterbox went with its window: the field shows under the top bar's place again.
    EXPECT_LT(kGaugePicture.Count(560, 45, 860, 98, [](int r, int g, int b) { return r + g + b < 30; }), 100)
        << m_kRun.PicturePath("gauge");

    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 505", ""},
                                 {"game 94", PacketBytes().Char(0).Char(0).LongLong(700001).Hex()},
                                 {"game 94", PacketBytes().Char(0).Char(1).LongLong(700002).Hex()},
                                 {"game 94", PacketBytes().Char(0).Char(2).LongLong(700003).Hex()},
                                 {"game 239", PacketBytes().Int(FUSION_NPC_UNIT).LongLong(700001).LongLong(700002)
                                                  .LongLong(0).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleBattleRoadTest, ThreeWayFusionAtTheNpcWithTwoOtherPlayersLendingADevilEach)
{
    using sample_devil::VISITOR_NAME;
    using sample_devil::VISITOR_UNIT;
    using sample_field::OTHER_PLAYER_NAME;
    using sample_field::OTHER_PLAYER_UNIT;
    const std::string kTriWindow = "RvUI_Window_TriUnion \"TriUnion\"";
    const std::string kRewardWindow = "RvUI_Window_TriUnionReward \"TriUnionReward\"";
    const std::string kBagWindow = "RvUI_Window_TriUnionInventory \"TriUnionInventory\"";
    const std::string kConfirmWindow = "RvUI_Window_TriUnionConfirm \"TriUnionConfirm\"";
    ASSERT_TRUE(m_kRun.EnterZone());
    // The devil area's visitor comes into the field beside the field's other player; the NPC's scene opens the
    // three-way fusion with the player its host. Its own list built (486), the two others join and show the devil
    // each lends: the participants listed in the order they came, the host's own devils to choose from.
    m_kRun.Server("devil visitor");
    ASSERT_TRUE(m_kRun.WaitForRequest("devil visitor", 10.0)) << m_kRun.ServerLog();
    m_kRun.Server("battle fusion three");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 486", 40.0)) << m_kRun.ServerLog();
    const std::string kSelection = WaitSettled("tri", VISITOR_NAME, 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kSelection, kTriWindow),
                          {"三身合体", PARTNER_DEVIL_NAME, "LV 4", ANGEL_DEVIL_NAME, SPRITE_DEVIL_NAME, "素材", "合体結果",
                           "ステータス", "悪魔詳細", "やめる"}))
        << kSelection;
    const std::string kList = WindowInDump(kSelection, "RvUI_Window_TriUnionList \"TriUnionList\"");
    const size_t stMinato = kList.find(OTHER_PLAYER_NAME);
    EXPECT_TRUE(DumpShows(kList, {"参加者", OTHER_PLAYER_NAME, "LV12", VISITOR_NAME, "LV18"})) << kList;
    EXPECT_LT(stMinato, kList.find(VISITOR_NAME)) << kList;
    // The host's money before the fusion: the bag's 5,000.
    const std::string kMoney = "\"Amount0\"";
    const std::string kMoneyBefore = WindowInDump(kSelection, kTriWindow);
    ASSERT_NE(kMoneyBefore.find(kMoney), std::string::npos) << kMoneyBefore;
    EXPECT_NE(kMoneyBefore.find("\"5,000\"", kMoneyBefore.find(kMoney)), std::string::npos) << kMoneyBefore;
    // The host puts in its cait; the cursor goes on to the next slot and the next player's devil, which the host
    // puts in, then the third's. The three make the fused devil: level 8, for 96 at a rate of 100 %.
    std::string kChosen = kSelection;
    for (int i = 0; i < 3; ++i) {
        m_kRun.Do("wait 5; " + ClickOn(kChosen, kTriWindow, {"Candidate0", "Button"}));
        kChosen = m_kRun.Checkpoint("tri-chosen" + std::to_string(i), 5.0);
    }
    kChosen = WaitSettled("tri-result", FUSED_DEVIL_NAME, 10.0);
    const std::string kResult = WindowInDump(kChosen, kTriWindow);
    EXPECT_TRUE(DumpShows(kResult, {OTHER_PLAYER_NAME, SPRITE_DEVIL_NAME, VISITOR_NAME, ANGEL_DEVIL_NAME,
                                    FUSED_DEVIL_NAME, "LV 8", "\"100%\"", "この3体で合体する"}))
        << kResult;
    const std::string kCost = "\"Cost\" (66,3,185,12) \"";
    const size_t stCost = kResult.find(kCost);
    ASSERT_NE(stCost, std::string::npos) << kResult;
    EXPECT_EQ(std::atoi(kResult.c_str() + kResult.find_first_of("0123456789", stCost + kCost.size())),
              TRI_FUSION_COST);
    // The result pane previews the devil the three make, its cost and rate under it, the devil on the dais; a key
    // goes back.
    m_kRun.Do("wait 5; " + ClickOn(kChosen, kTriWindow, {"Result0", "Button"}));
    const std::string kPreview = WaitSettled("tri-preview", "合体費用", 20.0);
    EXPECT_TRUE(DumpShows(kPreview, {"\"合体費用 96\"", "\"成功率 100%\"", FUSED_DEVIL_NAME})) << kPreview;
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "tri-preview-devil",
        [](const Picture& kPicture) { return kPicture.Count(794, 100, 1024, 668, IsFusedDevil) > 2000; }, 20.0))
        << m_kRun.PicturePath("tri-preview-devil");
    m_kRun.Do("wait 10; key SPACE");
    kChosen = WaitSettled("tri-back", kTriWindow, 20.0);
    m_kRun.Do("wait 5; " + ClickOn(kChosen, kTriWindow, {"Fuse"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 464", 10.0)) << m_kRun.ServerLog();
    // Accepted with the plan: the guests' pages and the bag. The host puts a potion of its bag on the first guest's
    // page (the bag's place greys), then ends the rewards.
    const std::string kReward = WaitSettled("tri-reward", "TriUnionInventory", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kReward, kRewardWindow),
                          {"報酬を設定してください", OTHER_PLAYER_NAME, SPRITE_DEVIL_NAME, VISITOR_NAME, "決定", "取消"}))
        << kReward;
    EXPECT_TRUE(DumpShows(WindowInDump(kReward, kBagWindow), {"所持品", "5,000", "分割"})) << kReward;
    const std::string kFrom = ClickOn(kReward, kBagWindow, {"Frame0", "Slot"});
    const std::string kTo = ClickOn(kReward, kRewardWindow, {"Row0", "Item0", "Icon"});
    ASSERT_FALSE(kFrom.empty() || kTo.empty()) << kReward;
    // (The task takes the item of the place last clicked: a click picks it, the drag, past the time of a double
    // click, drops it.)
    m_kRun.Do("wait 5; " + kFrom + "; wait 45; drag" + kFrom.substr(5) + kTo.substr(5));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 467", 10.0)) << m_kRun.ServerLog();
    const std::string kOffered = m_kRun.Checkpoint("tri-offered", 5.0);
    m_kRun.Do("wait 10; " + ClickOn(kOffered, kRewardWindow, {"BottomBar", "Button0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 470", 10.0)) << m_kRun.ServerLog();
    // The confirmation: the three devils, the potion offered in the first guest's row, the result; both guests
    // agree (their rows marked), then the host.
    ASSERT_TRUE(m_kRun.WaitForRequest("battle three-way fusion guest", 10.0, 1)) << m_kRun.ServerLog();
    const std::string kConfirm = WaitSettled("tri-confirm", "TriUnionConfirm", 20.0);
    const std::string kConfirmed = WindowInDump(kConfirm, kConfirmWindow);
    EXPECT_TRUE(DumpShows(kConfirmed, {"合体確認", "この内容で合体します", PARTNER_DEVIL_NAME, SPRITE_DEVIL_NAME,
                                       ANGEL_DEVIL_NAME, FUSED_DEVIL_NAME, "100%", "同意", "拒否"}))
        << kConfirmed;
    const Picture kConfirmPicture(m_kRun.PicturePath("tri-confirm"));
    const std::string kOfferedIcon = ClickOn(kConfirm, kConfirmWindow, {"Row1", "Item0"});
    ASSERT_FALSE(kOfferedIcon.empty()) << kConfirmed;
    {
        const int iX = std::atoi(kOfferedIcon.c_str() + 6);
        const int iY = std::atoi(kOfferedIcon.c_str() + kOfferedIcon.rfind(' '));
        // The potion's icon: its red.
        EXPECT_GT(kConfirmPicture.Count(iX - 14, iY - 14, iX + 14, iY + 14,
                                        [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; }),
                  150)
            << m_kRun.PicturePath("tri-confirm") << " " << kOfferedIcon;
    }
    m_kRun.Do("wait 10; " + ClickOn(kConfirm, kConfirmWindow, {"BottomBar", "Button0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 473", 10.0)) << m_kRun.ServerLog();
    // The fusion's scene: the hall's purple dais with the three (the sprite's green among them); a key skips to the debut, which shows the devil made
    // on the golden dais; keys end it.
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "tri-hall",
        [](const Picture& kPicture) {
            return kPicture.Count(0, 100, kPicture.iWidth, 668, [](int r, int g, int b) {
                       return r > 90 && b > r + 15 && g + 30 < r;
                   }) > 20000 &&
                   kPicture.Count(0, 100, kPicture.iWidth, 668,
                                  [](int r, int g, int b) { return g > 90 && g > r + 40 && g > b + 20; }) > 1500;
        },
        30.0))
        << m_kRun.PicturePath("tri-hall");
    m_kRun.Do("wait 20; key SPACE");
    const std::string kTriDebutLine = std::string(FUSED_DEVIL_NAME) + "が生まれた！";
    EXPECT_TRUE(DumpShows(WindowInDump(m_kRun.WaitForDump("tri-debut", kTriDebutLine, 30.0), "RvUI_Window_Announce2"),
                          {kTriDebutLine}))
        << m_kRun.PicturePath("tri-debut");
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "tri-scene",
        [](const Picture& kPicture) {
            return kPicture.Count(0, 100, kPicture.iWidth, 668,
                                  [](int r, int g, int b) { return r > 130 && g > 100 && b + 50 < g; }) > 20000 &&
                   kPicture.Count(0, 100, kPicture.iWidth, 668, IsFusedDevil) > 3000;
        },
        40.0))
        << m_kRun.PicturePath("tri-scene");
    for (int i = 0; i < 8; ++i) {
        m_kRun.Do("wait 20; key SPACE");
        if (m_kRun.WaitForDump("tri-end", kTriWindow, 5.0).find(kTriWindow) != std::string::npos)
            break;
    }
    // The selection again, of the lists the outcome left: the host's cait gone, the fused devil in its place; the
    // guests' lent devils gone.
    const std::string kAfter = WindowInDump(WaitSettled("tri-after", kTriWindow, 20.0), kTriWindow);
    EXPECT_TRUE(DumpShows(kAfter, {FUSED_DEVIL_NAME, "LV 8", ANGEL_DEVIL_NAME, SPRITE_DEVIL_NAME})) << kAfter;
    EXPECT_EQ(kAfter.find(PARTNER_DEVIL_NAME), std::string::npos) << kAfter;
    // The host paid the fusion's cost out of its money: 5,000 - 96.
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion cost 96 paid", 5.0)) << m_kRun.ServerLog();
    EXPECT_NE(kAfter.find("\"4,904\"", kAfter.find(kMoney)), std::string::npos) << kAfter;
    EXPECT_TRUE(m_kRun.WaitForRequest("battle three-way fusion made 105", 5.0)) << m_kRun.ServerLog();
    // The end button ends the session; the server's close takes the window away.
    m_kRun.Do("wait 5; " + ClickOn(kAfter.empty() ? kChosen : WaitSettled("tri-after", kTriWindow, 5.0), kTriWindow,
                                   {"BottomBar", "Button2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 478", 10.0)) << m_kRun.ServerLog();
    std::string kClosed = kTriWindow;
    for (int i = 0; i < 20 && kClosed.find(kTriWindow) != std::string::npos; ++i)
        kClosed = m_kRun.Checkpoint("tri-closed", 5.0);
    EXPECT_EQ(kClosed.find(kTriWindow), std::string::npos) << kClosed;
    EXPECT_TRUE(m_kRun.WaitForRequest("battle three-way fusion gave 50001", 5.0)) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 20.0)) << m_kRun.ServerLog();

    // The player a guest: the field's other player invites it to its fusion and the NPC's scene opens it; the client
    // asks whether to join, naming the host.
    m_kRun.Server("battle fusion guest");
    const std::string kAskDialog = "RvUI_Window_YesNo_WideVer \"YesNoWide\"";
    const std::string kAsked = WaitSettled("guest-ask", "三身合体に誘われました", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kAsked, kAskDialog),
                          {std::string(OTHER_PLAYER_NAME) + "から三身合体に誘われました。"}))
        << kAsked;
    // Yes joins (461); taken, the selection opens as the guest's: the three of the session, the player's own devils.
    for (int i = 0; i < 5 && m_kRun.CountLog("game 461") == 0; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kAsked, kAskDialog, {"AnswerBar", "Yes"}));
        m_kRun.WaitForRequest("game 461", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("game 461", 5.0)) << m_kRun.ServerLog();
    std::string kGuest;
    for (int i = 0; i < 10; ++i) {
        kGuest = WaitSettled("guest-tri", kTriWindow, 10.0);
        if (WindowInDump(kGuest, "RvUI_Window_TriUnionList \"TriUnionList\"").find(VISITOR_NAME) != std::string::npos)
            break;
    }
    EXPECT_TRUE(DumpShows(WindowInDump(kGuest, "RvUI_Window_TriUnionList \"TriUnionList\""),
                          {"参加者", OTHER_PLAYER_NAME, VISITOR_NAME}))
        << kGuest;
    EXPECT_TRUE(DumpShows(WindowInDump(kGuest, kTriWindow), {"三身合体", ANGEL_DEVIL_NAME, FUSED_DEVIL_NAME})) << kGuest;
    // The host's plan puts the player's angel in with its own cait and the visitor's sprite, and offers the player a
    // potion: the pages as a guest sees them, the potion on the player's own.
    m_kRun.Server("battle fusion plan");
    const std::string kGuestPages = WaitSettled("guest-reward", "TriUnionReward", 20.0);
    const std::string kPages = WindowInDump(kGuestPages, kRewardWindow);
    EXPECT_TRUE(DumpShows(kPages, {"アキラ", ANGEL_DEVIL_NAME, VISITOR_NAME, SPRITE_DEVIL_NAME})) << kGuestPages;
    EXPECT_EQ(kGuestPages.find(kBagWindow), std::string::npos) << kGuestPages;
    // The host cancels its rewards (472 with 0): the guest is back at the selection, the session's three still
    // listed; the host plans again.
    m_kRun.Server("battle fusion rewards cancel");
    const std::string kCancelled = WaitSettled("guest-cancelled", kTriWindow, 20.0);
    EXPECT_EQ(kCancelled.find(kRewardWindow), std::string::npos) << kCancelled;
    EXPECT_TRUE(DumpShows(WindowInDump(kCancelled, "RvUI_Window_TriUnionList \"TriUnionList\""),
                          {OTHER_PLAYER_NAME, VISITOR_NAME}))
        << kCancelled;
    m_kRun.Server("battle fusion plan");
    const std::string kPagesAgain = WaitSettled("guest-reward-again", "TriUnionReward", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kPagesAgain, kRewardWindow), {ANGEL_DEVIL_NAME, SPRITE_DEVIL_NAME}))
        << kPagesAgain;
    // The host sets its rewards: the confirmation, the potion in the player's row; the player agrees (473).
    m_kRun.Server("battle fusion rewards");
    const std::string kGuestConfirm = WaitSettled("guest-confirm", "TriUnionConfirm", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kGuestConfirm, kConfirmWindow),
                          {"合体確認", PARTNER_DEVIL_NAME, ANGEL_DEVIL_NAME, SPRITE_DEVIL_NAME, FUSED_DEVIL_NAME, "同意",
                           "拒否"}))
        << kGuestConfirm;
    {
        const Picture kPicture(m_kRun.PicturePath("guest-confirm"));
        const std::string kIcon = ClickOn(kGuestConfirm, kConfirmWindow, {"Row1", "Item0"});
        ASSERT_FALSE(kIcon.empty()) << kGuestConfirm;
        const int iX = std::atoi(kIcon.c_str() + 6);
        const int iY = std::atoi(kIcon.c_str() + kIcon.rfind(' '));
        EXPECT_GT(kPicture.Count(iX - 14, iY - 14, iX + 14, iY + 14,
                                 [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; }),
                  150)
            << m_kRun.PicturePath("guest-confirm") << " " << kIcon;
    }
    m_kRun.Do("wait 10; " + ClickOn(kGuestConfirm, kConfirmWindow, {"BottomBar", "Button0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 473", 10.0, 1)) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("battle three-way fusion of host 3001 made 105", 10.0)) << m_kRun.ServerLog();
    // The others agree and the host fuses: the scene, skipped; the selection again without the player's angel.
    for (int i = 0; i < 10; ++i) {
        m_kRun.Do("wait 20; key SPACE");
        if (m_kRun.WaitForDump("guest-end", kTriWindow, 4.0).find(kTriWindow) != std::string::npos)
            break;
    }
    const std::string kGuestAfter = WaitSettled("guest-after", kTriWindow, 20.0);
    const std::string kGuestList = WindowInDump(kGuestAfter, kTriWindow);
    EXPECT_TRUE(DumpShows(kGuestList, {FUSED_DEVIL_NAME, SPRITE_DEVIL_NAME})) << kGuestList;
    EXPECT_EQ(kGuestList.find(ANGEL_DEVIL_NAME), std::string::npos) << kGuestList;
    m_kRun.Do("wait 5; " + ClickOn(kGuestAfter, kTriWindow, {"BottomBar", "Button2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 478", 10.0, 1)) << m_kRun.ServerLog();
    kClosed = kTriWindow;
    for (int i = 0; i < 20 && kClosed.find(kTriWindow) != std::string::npos; ++i)
        kClosed = m_kRun.Checkpoint("guest-closed", 5.0);
    EXPECT_EQ(kClosed.find(kTriWindow), std::string::npos) << kClosed;

    // The bag (the menu's): the potion the host's session offered went to its guest, the one of the player's session
    // came in (five stacks of fifty again); the money is the host's fusion's 4,904 (a guest pays nothing).
    std::string kBag;
    for (int i = 0; i < 3 && kBag.find("\"所持品\"") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 801 744");
        kBag = WindowInDump(m_kRun.WaitForDump("tri-bag", "\"所持品\"", 10.0), "RvUI_Window_IconTable \"IconTable\"");
    }
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"05/50\"", "\"4,904\""})) << kBag;

    const auto Slot = [](PacketBytes kBytes, int32_t iOwner, int64_t llDevil) {
        return kBytes.Char(0).Int(iOwner).LongLong(llDevil);
    };
    PacketBytes kFuse = Slot(PacketBytes(), 1001, OWN_DEVILS[0].llObject);
    kFuse = Slot(kFuse, OTHER_PLAYER_UNIT, TRI_FUSION_GUEST_DEVILS[0].llObject);
    kFuse = Slot(kFuse, VISITOR_UNIT, TRI_FUSION_GUEST_DEVILS[1].llObject);
    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 486", ""},
         {"game 464", kFuse.Char(0).Hex()},
         {"game 467", PacketBytes().LongLong(SampleItemWorld::START_BAG[0].llObjectId).Int(OTHER_PLAYER_UNIT).Char(0).Hex()},
         {"game 470", PacketBytes().Char(1).Hex()},
         {"game 473", PacketBytes().Char(1).Int(FUSION_NPC_UNIT).Hex()},
         {"game 478", ""},
         {"game 486", ""},
         {"game 461", PacketBytes().Char(1).Hex()},
         {"game 473", PacketBytes().Char(1).Int(FUSION_NPC_UNIT).Hex()},
         {"game 478", ""}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleBattleRoadTest, ThePlayersDetailTheResetsThePartnersOrdersAndAContractWithTheWildDevil)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The player panel's detail button opens the character's detail sheet, filled from the own character the
    // server sent: its level, HP and MP, its parameters (10 and 10 each) and the zone it stands in.
    m_kRun.Do("click 20 47");
    const std::string kDetail =
        WindowInDump(WaitSettled("detail", "RvUI_Window_PCDetail"), "RvUI_Window_PCDetail \"PCDetail\"");
    EXPECT_TRUE(DumpShows(kDetail, {"アキラ の詳細", "レベル", " 42", "HP", " 120 /  120", "MP", "  60 /   60", "力",
                                    "20 (10+10)", "魔法防御", "装備", "現在地", "サンプル平原", "ステータスポイント 0",
                                    "閉じる"}))
        << kDetail;
    m_kRun.Do("click 20 47");

    // The rank-down from the shortcut bar (its key "3"): once its cast is over, the list of the player's experts,
    // the sword expert at class 0 rank 1 with none of its 100 points yet within the rank.
    m_kRun.Do("wait 10; key 3");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 30.0)) << m_kRun.ServerLog();
    const std::string kExperts = WindowInDump(WaitSettled("rankdown", "RvUI_Window_Expert_RankDown"),
                                              "RvUI_Window_Expert_RankDown \"Expert_RankDown\"");
    EXPECT_TRUE(DumpShows(kExperts, {"ランクを下げるエキスパートを選んでください", "\"21000.00pt\"", "\"  100.00pt\"",
                                     "\"CLASS 0\"", "\" RANK 1\"", "\"剣術\"", "\" 0.00pt\"", "閉じる"}))
        << kExperts;
    // Its row: the lowering asked for, with the points one rank gives back.
    m_kRun.Do("wait 10; click 450 263");
    const std::string kLowering = WindowInDump(WaitSettled("rankdown-confirm", "RvUI_Window_Expert_Confirm"),
                                               "RvUI_Window_Expert_Confirm \"Expert_Confirm\"");
    EXPECT_TRUE(DumpShows(kLowering, {"剣術のランクを1つ下げます。", "100.00ptが戻ります。", "よろしいですか？"}))
        << kLowering;
    // "はい" sends the lowering (66); the server lowers the expert and ends the cast, and the windows close.
    for (int i = 0; i < 5 && m_kRun.CountLog("game 66") == 0; ++i) {
        m_kRun.Do("wait 10; click 448 469");
        m_kRun.WaitForRequest("game 66", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle expert 0 lowered to 0 points", 20.0)) << m_kRun.ServerLog();
    std::string kLowered = "RvUI_Window_Expert";
    for (int i = 0; i < 40 && kLowered.find("RvUI_Window_Expert") != std::string::npos; ++i)
        kLowered = m_kRun.Checkpoint("lowered", 5.0);
    EXPECT_EQ(kLowered.find("RvUI_Window_Expert"), std::string::npos) << kLowered;

    // The status reset (key "4") and the skill reset (key "5"): each asks first; "はい" carries the cast on to the
    // player itself (49), and the server performs it.
    // (The status reset's question is the wide one, with its own answers.)
    const struct
    {
        const char* pcKey;
        const char* pcQuestion;
        const char* pcDialog;
        std::vector<std::string> kYes;
        const char* pcDone;
    } akResets[] = {{"key 4", "ステータスポイントを振り直しますか？", "RvUI_Window_YesNo_WideVer \"YesNoWide\"",
                     {"AnswerBar", "Yes"}, "battle player 1001 status reset"},
                    {"key 5", "習得したスキルをすべて忘れますか？", "RvUI_Window_YesNo \"YesNo\"",
                     {"AnswerBar", "Answers", "Yes"}, "battle player 1001 forgot every learnt skill"}};
    int iUses = 1;
    for (const auto& kReset : akResets) {
        const std::string kShot = std::string("reset") + std::to_string(iUses);
        m_kRun.Do(std::string("wait 10; ") + kReset.pcKey);
        ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 30.0, iUses)) << m_kRun.ServerLog();
        const std::string kAsked = WaitSettled(kShot, kReset.pcQuestion);
        const std::string kDialog = WindowInDump(kAsked, kReset.pcDialog);
        EXPECT_TRUE(DumpShows(kDialog, {kReset.pcQuestion})) << kAsked;
        for (int i = 0; i < 5 && m_kRun.CountLog("game 49") < iUses; ++i) {
            m_kRun.Do("wait 10; " + ClickOn(kAsked, kReset.pcDialog, kReset.kYes));
            m_kRun.WaitForRequest("game 49", 3.0, iUses - 1);
        }
        EXPECT_TRUE(m_kRun.WaitForRequest(kReset.pcDone, 20.0)) << m_kRun.ServerLog();
        ++iUses;
    }
    // The skills forgotten are told in the chat, and no question is left open.
    const std::string kForgotten = m_kRun.WaitForDump("forgotten", "スキルをすべて忘れました。", 20.0);
    EXPECT_TRUE(DumpShows(kForgotten, {"スキルをすべて忘れました。"})) << kForgotten;
    EXPECT_EQ(WindowInDump(kForgotten, "RvUI_Window_YesNo"), "") << kForgotten;

    // Forgetting one skill (key "0"): once its cast is over, the list of the player's experts; the sword expert's row
    // lists the skills of its ranks the player has learnt (the strike); its icon asks whether to forget it, and "はい"
    // sends the forgetting (390). The server forgets it and ends the cast: the chat tells it.
    m_kRun.Do("wait 10; key 0");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48 skill use 1001 skill 5905", 30.0)) << m_kRun.ServerLog();
    const std::string kForgetExperts = WindowInDump(WaitSettled("forget", "スキルを忘れるエキスパートを選んでください"),
                                                    "RvUI_Window_Expert_RankDown \"Expert_RankDown\"");
    EXPECT_TRUE(DumpShows(kForgetExperts, {"スキルを忘れるエキスパートを選んでください", "\"剣術\""})) << kForgetExperts;
    m_kRun.Do("wait 10; click 450 263");
    const std::string kForgetList = WaitSettled("forget-list", "RvUI_Window_Expert_Skill");
    const std::string kForgetWindow = "RvUI_Window_Expert_Skill \"Expert_Skill\"";
    EXPECT_TRUE(DumpShows(WindowInDump(kForgetList, kForgetWindow),
                          {"忘れるスキルを選んでください", "\"CLASS 0\"", "\" RANK 0\"", "\"Frame0\"", "閉じる"}))
        << kForgetList;
    EXPECT_EQ(WindowInDump(kForgetList, kForgetWindow).find("\"Frame1\""), std::string::npos) << kForgetList;
    std::string kForgetAsked;
    for (int i = 0; i < 5 && kForgetAsked.find("ヒートストライクを忘れますか？") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kForgetList, kForgetWindow, {"Row1", "Frame0"}));
        kForgetAsked = m_kRun.WaitForDump("forget-asked", "ヒートストライクを忘れますか？", 3.0);
    }
    const std::string kForgetQuestion = WindowInDump(kForgetAsked, "RvUI_Window_YesNo \"YesNo\"");
    EXPECT_TRUE(DumpShows(kForgetQuestion, {"ヒートストライクを忘れますか？"})) << kForgetAsked;
    for (int i = 0; i < 5 && m_kRun.CountLog("game 390") == 0; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kForgetAsked, "RvUI_Window_YesNo \"YesNo\"", {"AnswerBar", "Answers", "Yes"}));
        m_kRun.WaitForRequest("game 390", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player 1001 forgot skill 1001", 20.0)) << m_kRun.ServerLog();
    const std::string kForgot = m_kRun.WaitForDump("forgot", "ヒートストライクを忘れました。", 20.0);
    EXPECT_TRUE(DumpShows(kForgot, {"ヒートストライクを忘れました。"})) << kForgot;
    std::string kForgetClosed = "RvUI_Window_Expert";
    for (int i = 0; i < 40 && kForgetClosed.find("RvUI_Window_Expert") != std::string::npos; ++i)
        kForgetClosed = m_kRun.Checkpoint("forget-closed", 5.0);
    EXPECT_EQ(kForgetClosed.find("RvUI_Window_Expert"), std::string::npos) << kForgetClosed;

    // The first own devil from the shortcut bar (its key "6"), once the player holds the gold its summon costs:
    // summoned (the server names the devil, the client asks for it and places it), it comes out beside the player
    // (drawn there, with its panel beside the player's), and its AI follows the player as it walks.
    m_kRun.Server("item give 800 10");
    ASSERT_TRUE(m_kRun.WaitForRequest("item 800 x 10 put into", 10.0)) << m_kRun.ServerLog();
    for (int i = 0; i < 5 && m_kRun.CountLog("game 48") < 5; ++i) {
        m_kRun.Do("wait 10; key 6");
        m_kRun.WaitForRequest("game 48", 3.0, 4);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner 4201 out", 20.0)) << m_kRun.ServerLog();
    const std::string kPartner = WindowInDump(m_kRun.WaitForDump("partner", "ケットシー", 20.0),
                                              "RvUI_Window_Information \"PartnerInformation\"");
    EXPECT_TRUE(DumpShows(kPartner, {"\"ケットシー\"", "\"l 4\"", "\"60/60\"", "\"30/30\""})) << kPartner;
    const int iPartnerMoves = m_kRun.CountLog("game 28 move 4201");
    m_kRun.Do("hold W 60");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 28 move 4201", 20.0, iPartnerMoves + 1)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("followed", 5.0);

    // The same slot sends it back: it leaves the field, and its panel goes.
    for (int i = 0; i < 5 && m_kRun.CountLog("game 48") < 6; ++i) {
        m_kRun.Do("wait 10; key 6");
        m_kRun.WaitForRequest("game 48", 3.0, 5);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner 4201 returned", 20.0)) << m_kRun.ServerLog();
    std::string kBack = "PartnerInformation";
    for (int i = 0; i < 40 && kBack.find("PartnerInformation") != std::string::npos; ++i)
        kBack = m_kRun.Checkpoint("returned", 5.0);
    EXPECT_EQ(kBack.find("PartnerInformation"), std::string::npos) << kBack;

    // Summoned again (the same key), the partner takes the player's orders.
    for (int i = 0; i < 5 && m_kRun.CountLog("game 48 skill use 1001 skill 5704") < 2; ++i) {
        m_kRun.Do("wait 10; key 6");
        m_kRun.WaitForRequest("game 48 skill use 1001 skill 5704", 3.0, 1);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner 4201 out", 20.0, 1)) << m_kRun.ServerLog();

    // The order to wait (the bar's command on key "9"): the partner's AI stops choosing attacks, so when the devil
    // strikes the player (and so becomes the target of both) the partner does not attack it.
    m_kRun.Do("wait 10; key 9");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    m_kRun.Server("battle attack 1");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player", 10.0)) << m_kRun.ServerLog();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_EQ(m_kRun.CountLog("battle partner 4201 attacks"), 0) << m_kRun.ServerLog();
    // The order to attack (key "8"): the AI takes the devil on with the partner's claw (48, then 49 from the
    // partner's unit), the weights of its AI type in the folder's action logic choosing the attack.
    m_kRun.Do("wait 10; key 8");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner 4201 strikes devil 4001", 30.0)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("partner-attacks", 5.0);
    // Waiting again, the partner attacks no more.
    m_kRun.Do("wait 10; key 9");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const int iPartnerAttacks = m_kRun.CountLog("battle partner 4201 attacks");
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(m_kRun.CountLog("battle partner 4201 attacks"), iPartnerAttacks) << m_kRun.ServerLog();

    // With the partner out and a stock of the gauge, the gauge window (the menu's devil group) offers the fusion
    // skill the partner performs with the angel: its icon is the angel's, lit.
    m_kRun.Server("battle gauge");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle fusion gauge 12500", 10.0)) << m_kRun.ServerLog();
    // (The devil first walks to where the devils the skills bring beside the player show beside it.)
    m_kRun.Server("battle stand");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle devil 4001 stands at", 10.0)) << m_kRun.ServerLog();
    std::string kFusionGauge;
    for (int i = 0; i < 3 && kFusionGauge.empty(); ++i) {
        m_kRun.Do("wait 10; click 764 744");
        if (m_kRun.WaitForDump("gaugemenu", "SubMenu1", 4.0).find("SubMenu1") == std::string::npos)
            continue;
        m_kRun.Do("wait 10; click 817 617");
        kFusionGauge = WindowInDump(m_kRun.WaitForDump("fusion-gauge", "RvUI_Window_FusionGauge", 10.0),
                                    "RvUI_Window_FusionGauge \"FusionGauge\"");
    }
    ASSERT_TRUE(DumpShows(kFusionGauge, {"\"Percent\" (79,18,108,26) \" 25%\"", "\"Icon0\"", "\"Icon2\""}))
        << kFusionGauge;
    // (The skill of the three comes first, shown by its own icon; the pair with the angel second, by the angel's.)
    // A loaded machine may show the window a few frames before its icon: the pictures are taken until it is there.
    const auto AngelIcon = [](int r, int g, int b) { return r > 200 && g > 200 && b > 180; };
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "fusion-gauge", [&](const Picture& kPicture) { return kPicture.Count(406, 55, 438, 87, AngelIcon) > 300; },
        10.0))
        << m_kRun.PicturePath("fusion-gauge");
    // Its click uses the fusion command: the player's target, the two devils' objects and the point they gather at;
    // the server has the player cast the fusion skill.
    m_kRun.Do("wait 10; click 422 71");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle fusion skill 40001 cast", 20.0)) << m_kRun.ServerLog();
    // (The point: two ints after the objects, 150 ahead of the player towards the target and 100 aside.)
    const std::string kFusionUse = PacketBytes().Int(1001).UInt(FUSION_COMMAND_SKILL).UInt(7).Int(WILD_DEVIL_UNIT)
                                       .LongLong(OWN_DEVILS[0].llObject).LongLong(OWN_DEVILS[1].llObject).Hex();
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 48", kFusionUse + "*"}}));
    // The point, from where the player stood and the devil it targets as the server has them: 150 ahead towards the
    // devil on the ground, 100 to the side of the direction crossed with the up axis (the partner, first of the two
    // objects, makes it +100), each truncated.
    {
        const std::string kLog = m_kRun.ServerLog();
        const std::string kFrom = "battle fusion skill from ";
        const size_t stFrom = kLog.find(kFrom);
        ASSERT_NE(stFrom, std::string::npos) << kLog;
        double adAt[4] = {};
        ASSERT_EQ(std::sscanf(kLog.c_str() + stFrom + kFrom.size(), "%lf %lf towards %lf %lf", &adAt[0], &adAt[1],
                              &adAt[2], &adAt[3]),
                  4);
        const double dX = adAt[2] - adAt[0];
        const double dY = adAt[3] - adAt[1];
        const double dLength = std::sqrt(dX * dX + dY * dY);
        ASSERT_GT(dLength, 0.0);
        const double dUnitX = dX / dLength;
        const double dUnitY = dY / dLength;
        const std::string kPoint =
            PacketBytes()
                .Int(static_cast<int32_t>(adAt[0] + 150.0 * dUnitX + 100.0 * dUnitY))
                .Int(static_cast<int32_t>(adAt[1] + 150.0 * dUnitY - 100.0 * dUnitX))
                .Hex();
        EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 48", kFusionUse + kPoint}})) << kLog;
    }
    // The skill's staging, in the pictures taken from the cast on until each of its moments has been in one (a loaded
    // machine draws each for fewer frames; the first picture of each is kept as "fusion-NAME"): the partner leaves the
    // player's side (its place on the left empty) and its likeness stands beside the player, by the target, in a glow
    // on the ground; a light flies into it from a mark on the ground before the player; as the cast ends it glows,
    // charging; the skill strikes the devil (the blow rises over it, for a second) and goes back to the player's hand
    // as a light.
    struct Moment
    {
        const char* pcName;
        int iLeft, iTop, iRight, iBottom;
        bool (*pfPixel)(uint8_t, uint8_t, uint8_t);
        int iAtLeast;
        int iMost;
    };
    const auto SeeMoments = [&](Moment* pkMoments, size_t stCount, int iShots) {
        const auto AllSeen = [&] {
            return std::all_of(pkMoments, pkMoments + stCount,
                               [](const Moment& kMoment) { return kMoment.iMost >= kMoment.iAtLeast; });
        };
        for (int i = 0; i < iShots && !AllSeen(); ++i) {
            m_kRun.Checkpoint("fusion-staging", 5.0);
            const Picture kStaging(m_kRun.PicturePath("fusion-staging"));
            for (Moment& kMoment : std::span(pkMoments, stCount)) {
                int iCount = kMoment.iMost >= kMoment.iAtLeast ? 0
                                                               : kStaging.Count(kMoment.iLeft, kMoment.iTop,
                                                                                kMoment.iRight, kMoment.iBottom,
                                                                                kMoment.pfPixel);
                // Beside the player, not in its place: the partner itself is gone from the left.
                if (kMoment.pfPixel == IsCait && kStaging.Count(150, 350, 450, 560, IsCait) > 300)
                    iCount = 0;
                if (iCount >= kMoment.iAtLeast) {
                    std::error_code kCode;
                    std::filesystem::copy_file(m_kRun.PicturePath("fusion-staging"),
                                               m_kRun.PicturePath(std::string("fusion-") + kMoment.pcName),
                                               std::filesystem::copy_options::overwrite_existing, kCode);
                }
                kMoment.iMost = std::max(kMoment.iMost, iCount);
            }
        }
        for (const Moment& kMoment : std::span(pkMoments, stCount))
            EXPECT_GE(kMoment.iMost, kMoment.iAtLeast) << kMoment.pcName << " " << m_kRun.PicturePath("fusion-staging");
    };
    Moment akMoments[] = {
        {"beside", 600, 300, 1024, 720, IsCait, 1500, 0},          {"mark", 0, 150, 1024, 768, IsFusionMark, 1000, 0},
        {"gather", 0, 150, 1024, 680, IsFusionGather, 1500, 0},   {"charge", 0, 150, 1024, 680, IsFusionCharge, 500, 0},
        {"back", 0, 150, 1024, 680, IsFusionBack, 150, 0},        {"skill", 0, 0, 1024, 576, IsDamageDigit, 20, 0},
        {"arrival", 0, 150, 1024, 680, IsFusionArrival, 1000, 0},
    };
    SeeMoments(akMoments, std::size(akMoments), 90);
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion skill 40001 hits devil 4001", 20.0)) << m_kRun.ServerLog();
    // The two other fusion skills, a cast each (a click on the gauge's third, then its first icon, once the last
    // staging has given the partner back), each seen in its pictures. The pair's: the cait and the sprite stand
    // beside the player (the cait, on the player's far side, under the chat window), a mark on the ground before
    // it; once the skill has struck, the sprite goes back to the player's hand as a light. The
    // three's: the cait, the angel (before the devil) and the sprite stand beside the player, a burst where their
    // lights gather; they go into their lights, and as the skill strikes, the great devil (the high pixie) stands
    // where the sprite stood (the run goes on while it leaves).
    const auto CastFusion = [&](int iX, int32_t iSkill) {
        const std::string kCast = "battle fusion skill " + std::to_string(iSkill) + " cast";
        for (int i = 0; i < 6 && m_kRun.CountLog(kCast) == 0; ++i) {
            m_kRun.Do("wait 10; click " + std::to_string(iX) + " 71");
            m_kRun.WaitForRequest(kCast, 2.0);
        }
        EXPECT_TRUE(m_kRun.WaitForRequest(kCast, 1.0)) << m_kRun.ServerLog();
    };
    CastFusion(459, PAIR_FUSION_SKILL);
    Moment akPair[] = {
        {"pair-two", 0, 150, 1024, 680, IsSprite, 2000, 0},
        {"pair-mark", 0, 150, 1024, 768, IsFusionMark, 1000, 0},
    };
    SeeMoments(akPair, std::size(akPair), 30);
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion skill 40003 hits devil 4001", 20.0)) << m_kRun.ServerLog();
    // (The flash lasts half a second, too short for a loaded machine's pictures to be sure of it; the light going
    // back, a second.)
    Moment akPairBack[] = {{"pair-back", 0, 150, 1024, 680, IsFusionBack, 150, 0}};
    SeeMoments(akPairBack, std::size(akPairBack), 40);
    CastFusion(385, GREAT_FUSION_SKILL);
    Moment akGreat[] = {
        {"great-three", 0, 150, 1024, 680, IsSprite, 2000, 0},
        {"great-burst", 0, 150, 1024, 680, IsFusionBurst, 800, 0},
    };
    SeeMoments(akGreat, std::size(akGreat), 30);
    EXPECT_TRUE(m_kRun.WaitForRequest("battle fusion skill 40002 hits devil 4001", 20.0)) << m_kRun.ServerLog();
    Moment akGreatDevil[] = {{"great-devil", 0, 150, 1024, 680, IsHighPixie, 1500, 0}};
    SeeMoments(akGreatDevil, std::size(akGreatDevil), 30);
    // The gauge window's close button closes it.
    std::string kGaugeLeft = "RvUI_Window_FusionGauge";
    for (int i = 0; i < 3 && kGaugeLeft.find("RvUI_Window_FusionGauge") != std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 544 8");
        for (int j = 0; j < 8 && kGaugeLeft.find("RvUI_Window_FusionGauge") != std::string::npos; ++j)
            kGaugeLeft = m_kRun.Checkpoint("gauge-closed", 5.0);
    }
    EXPECT_EQ(kGaugeLeft.find("RvUI_Window_FusionGauge"), std::string::npos) << kGaugeLeft;


    // The talk (key "7") with the devil: the player's line of the talk skill shows, the devil answers; a second
    // turn, and the devil agrees to the contract: its light flies to the player, it leaves the field and is the
    // player's own in the devil list.
    const std::string kPlayerLine = "\"なあ、ちょっと話をしないか？\"";
    // (Each turn as any skill of the bar: a press casts it (48), a second once the cast is over says it (49).)
    for (int iTurn = 0; iTurn < 2; ++iTurn) {
        const int iUses = m_kRun.CountLog("game 48 skill use 1001 skill 5602");
        for (int i = 0; i < 5 && m_kRun.CountLog("game 48 skill use 1001 skill 5602") == iUses; ++i) {
            m_kRun.Do("wait 10; key 7");
            m_kRun.WaitForRequest("game 48 skill use 1001 skill 5602", 3.0, iUses);
        }
        const int iSaid = m_kRun.CountLog("game 49 skill execute 1001");
        for (int i = 0; i < 10 && m_kRun.CountLog("game 49 skill execute 1001") == iSaid; ++i) {
            m_kRun.Do("wait 10; key 7");
            m_kRun.WaitForRequest("game 49 skill execute 1001", 1.0, iSaid);
        }
        ASSERT_TRUE(m_kRun.WaitForRequest("battle devil 4001 answers talk " + std::to_string(iTurn + 1), 30.0))
            << m_kRun.ServerLog();
        const std::string kAnswer = DEVIL_TALK_TURNS[iTurn].pcLine;
        const std::string kTalk = m_kRun.WaitForDump("talk" + std::to_string(iTurn), kAnswer, 20.0);
        EXPECT_TRUE(DumpShows(kTalk, {kPlayerLine, "\"" + kAnswer + "\""})) << kTalk;
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle contract with devil 4001", 20.0)) << m_kRun.ServerLog();
    // The light rises from the devil and flies to the player's hand, where it rests a moment (two and a half
    // seconds in all).
    const Picture kTalking(m_kRun.PicturePath("talk1"));
    const int iBefore = kTalking.Count(0, 0, kTalking.iWidth, kTalking.iHeight * 3 / 4, IsContractLight);
    int iLight = 0;
    for (int i = 0; i < 6 && m_kRun.CountLog("battle devil 4001 left the field") == 0; ++i) {
        const std::string kShot = "contract" + std::to_string(i);
        m_kRun.Checkpoint(kShot, 5.0);
        const Picture kContract(m_kRun.PicturePath(kShot));
        iLight = std::max(iLight, kContract.Count(0, 0, kContract.iWidth, kContract.iHeight * 3 / 4, IsContractLight));
    }
    EXPECT_GE(iLight, iBefore + 150) << "the contract's light is not drawn: " << iLight << " against " << iBefore;
    ASSERT_TRUE(m_kRun.WaitForRequest("battle devil 4001 left the field", 20.0)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("contracted", 5.0);
    // The devil list (the menu's devil group, its first entry) holds it after the player's three.
    m_kRun.Do("wait 10; click 764 744");
    WaitSettled("devilmenu", "SubMenu1");
    m_kRun.Do("wait 10; click 817 584");
    const std::string kDevils = WindowInDump(WaitSettled("devils", "\"Name\" (0,0,-1,-1) \"コボルト\"", 20.0),
                                             "RvUI_Window_PartnerList \"PartnerList\"");
    EXPECT_TRUE(DumpShows(kDevils, {"仲魔リスト", "\"04/06\"", "\"ケットシー\"", "\"エンジェル\"", "\"スプライト\"",
                                    "\"Lv 5\"", "\"コボルト\"", "閉じる", "\"Button1\" (46,0,87,16) disabled \"召喚\""}))
        << kDevils;

    // The uses from the bar (no target: each is used on the player itself), the lowering of the sword expert on
    // the first cast, and each reset carried on to the player on its own cast.
    const std::string kSummon = PacketBytes().Int(1001).UInt(SUMMON_SKILL).UInt(2)
                                    .Int(static_cast<int32_t>(OWN_DEVILS[0].llObject)).Int(0).Hex();
    const std::string kTalk = PacketBytes().Int(1001).UInt(TALK_SKILL).UInt(0).Hex();
    const auto Use = [](int32_t iSkill) { return PacketBytes().Int(1001).UInt(static_cast<uint32_t>(iSkill)).UInt(0).Hex(); };
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 48", Use(RANK_DOWN_SKILL)},
                                                    {"game 66", PacketBytes().Int(1001).Char(1).Int(SWORD_EXPERT).Hex()},
                                                    {"game 48", Use(STATUS_RESET_SKILL)},
                                                    {"game 49", PacketBytes().Int(1001).Char(2).Int(1001).Hex()},
                                                    {"game 48", Use(SKILL_RESET_SKILL)},
                                                    {"game 49", PacketBytes().Int(1001).Char(3).Int(1001).Hex()},
                                                    {"game 48", Use(FORGET_SKILL)},
                                                    {"game 390", PacketBytes().Int(1001).Char(4).UInt(STRIKE_SKILL).Hex()},
                                                    {"game 48", kSummon},
                                                    {"game 91", ""},
                                                    {"game 88", PacketBytes().Int(PARTNER_UNIT).Hex() + "*"},
                                                    {"game 48", PacketBytes().Int(1001).UInt(RETURN_SKILL).UInt(2)
                                                                    .Int(static_cast<int32_t>(OWN_DEVILS[0].llObject))
                                                                    .Int(0).Hex()},
                                                    {"game 48", kSummon},
                                                    {"game 91", ""},
                                                    {"game 88", PacketBytes().Int(PARTNER_UNIT).Hex() + "*"},
                                                    // The partner's claw, its target named with the blow.
                                                    {"game 48", PacketBytes().Int(PARTNER_UNIT).UInt(DEVIL_ATTACK).UInt(1)
                                                                    .Int(0).Hex()},
                                                    {"game 49", PacketBytes().Int(PARTNER_UNIT).Hex() + "*"},
                                                    // The two turns of the talk, on the devil.
                                                    {"game 48", kTalk},
                                                    {"game 49", PacketBytes().Int(1001).Hex() + "*"},
                                                    {"game 48", kTalk},
                                                    {"game 49", PacketBytes().Int(1001).Hex() + "*"}}));

    // Through the gate into the dunes with the partner out: once the player has popped there (25) the client places
    // the partner too, at the zone change's arrival point and facing (88), and it comes out there.
    const size_t stGate = m_kRun.Requests().size();
    const int iOut = m_kRun.CountLog("battle partner 4201 out");
    m_kRun.Server("field gate");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 25 player pop", 40.0, 1)) << m_kRun.ServerLog();
    EXPECT_TRUE(m_kRun.WaitForRequest("battle partner 4201 out", 20.0, iOut)) << m_kRun.ServerLog();
    const std::vector<Request> kGate = m_kRun.Requests();
    EXPECT_TRUE(RequestsInOrder(std::vector<Request>(kGate.begin() + static_cast<std::ptrdiff_t>(stGate), kGate.end()),
                                {{"game 25", PacketBytes().Int(1001).Hex()},
                                 {"game 88", PacketBytes()
                                                 .Int(PARTNER_UNIT)
                                                 .Float(sample_field::DUNES_ARRIVAL_X)
                                                 .Float(sample_field::DUNES_ARRIVAL_Y)
                                                 .Float(sample_field::DUNES_ARRIVAL_DIRECTION)
                                                 .Hex()}}));
    // The field fades in on the dunes' sand (196, 170, 112) with the partner's panel beside the player's.
    const auto DunesShown = [](const Picture& kPicture) {
        return kPicture.Count(0, 300, 1024, 600, [](int r, int g, int b) {
            return r > 70 && r > g && g > b + 20 && r > b + 35 && r < g + 45;
        }) > 20000;
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("partner-dunes", DunesShown)) << m_kRun.PicturePath("partner-dunes");
    // It stands there beside the player: its green eyes on the sand, left of the devil list.
    EXPECT_GT(Picture(m_kRun.PicturePath("partner-dunes")).Count(0, 300, 650, 600, [](int r, int g, int b) {
        return g > 150 && g > r + 60 && g > b + 60;
    }), 20) << m_kRun.PicturePath("partner-dunes");
    const std::string kInDunes = WindowInDump(m_kRun.WaitForDump("partner-dunes", "ケットシー", 10.0),
                                              "RvUI_Window_Information \"PartnerInformation\"");
    EXPECT_TRUE(DumpShows(kInDunes, {"\"ケットシー\"", "\"l 4\""})) << kInDunes;
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
