// Battle as a player meets it on the sample folder: the real client steered in the zone of the sample server, the
// field's devil drawn where the server puts it, its blows on the player with the numbers rising over the player, and
// the player's defeat with the ways back offered.

#include "client/sample/SampleBattleWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

// The kobold's fur as the field's light leaves it: brown, its green well under its red and its blue under that.
bool IsFur(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 90 && g + 30 < r && b + 15 < g && g * 4 < r * 3;
}

// The rising digits of a blow on the own character: light red.
bool IsOwnDamageDigit(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 225 && g > 70 && g < 125 && b > 55 && b < 110;
}

TEST_F(SampleBattleRoadTest, TheFieldsDevilStrikesThePlayerUntilItFallsAndIsOfferedTheWaysBack)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The devil stands beside the player, drawn with its model.
    m_kRun.Checkpoint("devil");
    const Picture kDevil(m_kRun.PicturePath("devil"));
    EXPECT_GT(kDevil.Count(0, 0, kDevil.iWidth, kDevil.iHeight, IsFur), 2000);

    // It strikes: the damage rises over the player's head, for a second.
    m_kRun.Server("battle attack");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player"));
    int iDigits = 0;
    for (int i = 0; i < 40 && iDigits < 40; ++i) {
        m_kRun.Checkpoint("struck", 5.0);
        const Picture kStruck(m_kRun.PicturePath("struck"));
        iDigits = kStruck.Count(kStruck.iWidth / 3, 0, kStruck.iWidth * 2 / 3, kStruck.iHeight / 3, IsOwnDamageDigit);
    }
    EXPECT_GE(iDigits, 40) << "no number rose over the player";

    // A blow that takes the rest of the player's HP: the player falls and is offered the ways back.
    m_kRun.Server("battle attack 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player 1001 defeated"));
    const std::string kDefeated =
        WindowInDump(m_kRun.WaitForDump("defeated", "街へ戻る", 20.0), "RvUI_Window_EditTable \"EditTable\"");
    EXPECT_TRUE(DumpShows(kDefeated, {"戦闘不能", "戻り方を選んでください", "その場で復活する", "街へ戻る",
                                      "入口へ戻る", "復活アイテムを使う", "助けを待たない"}))
        << kDefeated;
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 90", ""}, {"game 25", PacketBytes().Int(1001).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
