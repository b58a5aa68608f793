// Crafting as a player meets it on the sample folder: the production skill's cast opens the product window with
// the recipes the player knows and the materials in the tank; a sword is made from three iron ores with a
// catalyst from the bag; what the tank has left is taken out into the bag; a reconstruction stone used from the bag
// opens the reconstruction, which the server refuses once and fails once (its outcome), then, with another stone,
// chosen again after a restart and with a catalyst, puts a shard's effect into the sword's open slot; a picking
// point is gathered at, and again until the NPC's talk stops the game; a hammer breaks the armour down into ore for the tank; a powder gives
// the worn sword its maximum durability back; then (the second run) gatherings refused, given up and missed, a
// product check refused and the enchanting of a sword, its placements refused once each. The recipes, the catalysts, the tank, the modifications, the
// resolutions, the picking point and the enchantment are those of client/sample/SampleCraftWorld.h.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include "client/sample/SampleCraftWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace sampleroad_test {

// The picking point's crystal (teal, which nothing else in the field above the chat and left of the bag is): whether
// the picture shows it there, and the middle of its pixels' densest column and row.
bool FindCrystal(const Picture& kPicture, int& iCrystalX, int& iCrystalY)
{
    const auto Crystal = [](int r, int g, int b) { return g >= 120 && b >= 110 && r <= 110 && g - r >= 50 && b - r >= 50; };
    int iBest = 0;
    for (int x = 0; x < 640; x += 16)
        if (const int iCount = kPicture.Count(x, 70, x + 16, 520, Crystal); iCount > iBest) {
            iBest = iCount;
            iCrystalX = x + 8;
        }
    iBest = 0;
    for (int y = 70; y < 520; y += 16)
        if (const int iCount = kPicture.Count(iCrystalX - 8, y, iCrystalX + 8, y + 16, Crystal); iCount > iBest) {
            iBest = iCount;
            iCrystalY = y + 8;
        }
    return kPicture.Count(0, 70, 640, 520, Crystal) >= 300;
}

// How often the text stands in the dump.
int CountIn(const std::string& kDump, const std::string& kText)
{
    int iCount = 0;
    for (size_t stAt = kDump.find(kText); stAt != std::string::npos; stAt = kDump.find(kText, stAt + kText.size()))
        ++iCount;
    return iCount;
}

// Clicks the crystal until the client asks to start a gathering (one more 491 than the iSkip before). (On a loaded
// machine a click can come before the point takes the pointer: it is clicked again.)
bool ClickUntilGathering(SampleRun& kRun, int iX, int iY, int iSkip)
{
    for (int i = 0; i < 4; ++i) {
        const std::string kAt = std::to_string(iX) + " " + std::to_string(iY);
        kRun.Do("move " + kAt + "; wait 5; click " + kAt);
        if (kRun.WaitForRequest("game 491", 6, iSkip))
            return true;
    }
    return false;
}

class SampleCraftRoadTest : public ::testing::Test
{
protected:
    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleCraftRoadTest, TheProductionSkillOpensTheRecipesAndMakesASwordFromTheTank)
{
    using namespace sample_craft;
    ASSERT_TRUE(m_kRun.EnterZone());

    // The cast of the production skill: the client asks to start the production (426: skill, own unit); the
    // server's yes opens the product window with the recipe skill's recipes, the first selected.
    m_kRun.Server("item give 42009");
    m_kRun.Server("craft start");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 426", 30.0)) << m_kRun.ServerLog() << m_kRun.ClientLog();
    const std::string kWindow = "RvUI_Window_Product \"Product\"";
    const std::string kOpenDump = m_kRun.WaitForDump("product", "RvUI_Window_Product", 20.0);
    const std::string kOpen = WindowInDump(kOpenDump, kWindow);
    // The sword's row (rank 1, "A") can be made from the tank's five ores; the ether's (two potions and
    // one ore) cannot, as the tank holds no potion.
    EXPECT_TRUE(DumpShows(kOpen, {"\"製作：アイテム製作\"", "\"Name\" (39,2,229,17) \"ショートソード\"", "\"ランクA\"",
                                  "\"魔法の水\"", "\"ランクB\"", "\"ProductName\" (266,42,388,57) \"ショートソード\""}))
        << kOpen;
    // (The detail text runs over several lines: the lower part is read from the whole dump.)
    EXPECT_TRUE(DumpShows(kOpenDump, {"\"扱いやすい片手剣。\"", "\"Material0\" (272,321,595,336) \"鉄鉱石\"",
                                      "\"     3/     5\"", "\" 75.00%\"", "\"製作する\"", "\"やめる\""}))
        << kOpenDump;
    EXPECT_NE(kOpen.find("\"Row1\""), std::string::npos) << kOpen;
    EXPECT_NE(kOpen.substr(kOpen.find("\"Row1\"")).find("\"Greying\""), std::string::npos) << kOpen;

    // The catalyst panel: the first slot's list holds the catalyst the bag has (one); chosen, it shows in the
    // preview and raises the rate to the recipe's rate with it (90%); the panel's OK puts it beside the recipe.
    m_kRun.Do(ClickOn(kOpenDump, kWindow, {"CatalystButton"}));
    m_kRun.WaitForDump("panel", "\"触媒を選ぶ\"", 10);
    m_kRun.Do("click 685 286");
    m_kRun.WaitForDump("catalysts", "GComboBoxPopup \"PopupBoxTable\"", 10);
    m_kRun.Do("click 620 323");
    // (The window's detail text runs over several lines: the panel below it is read from the whole dump.)
    std::string kChosen;
    for (int i = 0; i < 40 && !DumpShows(kChosen, {"\"    1\"", "\" 90.00%\""}); ++i)
        kChosen = m_kRun.Checkpoint("chosen");
    EXPECT_TRUE(DumpShows(kChosen, {"\"触媒1\"", "\"    1\"", "\"Rate\" (55,2,138,15) \" 90.00%\""})) << kChosen;
    m_kRun.Do(ClickOn(kChosen, kWindow, {"CatalystPanel", "Panel", "ButtonBar", "Ok"}));
    // The first slot's icon beside the recipe shows the one held.
    const auto FirstSlot = [](const std::string& kDump) {
        const size_t stSlot = kDump.find("\"Catalyst0\"");
        return stSlot == std::string::npos ? std::string()
                                           : kDump.substr(stSlot, kDump.find("\"Catalyst1\"", stSlot) - stSlot);
    };
    std::string kPicked;
    for (int i = 0; i < 40 && FirstSlot(kPicked).find("\"    1\"") == std::string::npos; ++i)
        kPicked = m_kRun.Checkpoint("picked");
    EXPECT_NE(FirstSlot(kPicked).find("\"    1\""), std::string::npos) << kPicked;

    // The make button asks the server to check the recipe (510: recipe 1, the catalyst's object, none in the second
    // slot); its answer (rate 90%, the catalyst) shows in the confirmation window.
    const std::string kConfirmWindow = "RvUI_Window_ProductConfirm";
    m_kRun.Do(ClickOn(kPicked, kWindow, {"Make"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 510", 20.0)) << m_kRun.ServerLog();
    const std::string kConfirmDump = m_kRun.WaitForDump("confirm", "RvUI_Window_ProductConfirm", 20.0);
    const std::string kConfirm = WindowInDump(kConfirmDump, kConfirmWindow);
    EXPECT_TRUE(DumpShows(kConfirm, {"\"製作の確認\"", "\"ショートソード\"", "\"ランクA\"", "\"製作数 1 / 必要時間 3\"",
                                     "\"Rate\" (60,2,129,13) \" 90.00%\"", "\"触媒石\"",
                                     "\"Material0\" (12,243,325,258) \"鉄鉱石\"", "\"     3/     5\"", "\"製作する\"",
                                     "\"戻る\""}))
        << kConfirm;
    EXPECT_EQ(WindowInDump(kConfirmDump, kWindow), "") << "the product window closes";

    // Back: the product window again, the recipe and the catalyst still chosen; made again, the server checks it
    // again.
    m_kRun.Do(ClickOn(kConfirmDump, "RvUI_Window_ProductConfirm \"ProductConfirm\"", {"Back"}));
    std::string kBack;
    for (int i = 0;
         i < 40 && (WindowInDump(kBack, kWindow) == "" || FirstSlot(kBack).find("\"    1\"") == std::string::npos); ++i)
        kBack = m_kRun.Checkpoint("back");
    EXPECT_EQ(WindowInDump(kBack, kConfirmWindow), "") << kBack;
    EXPECT_TRUE(DumpShows(kBack, {"\"ProductName\" (266,42,388,57) \"ショートソード\"", "\" 90.00%\""})) << kBack;
    EXPECT_NE(FirstSlot(kBack).find("\"    1\""), std::string::npos) << kBack;
    m_kRun.Do(ClickOn(kBack, kWindow, {"Make"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 510", 20.0, 1)) << m_kRun.ServerLog();
    const std::string kAgain = m_kRun.WaitForDump("confirm-again", "RvUI_Window_ProductConfirm", 20.0);

    // Executing (512) makes the sword: the ore leaves the tank, the catalyst the bag, the sword lands in
    // the bag's first free slot (2), and the chat tells it.
    m_kRun.Do(ClickOn(kAgain, "RvUI_Window_ProductConfirm \"ProductConfirm\"", {"Execute"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 512", 20.0)) << m_kRun.ServerLog();
    const std::string kMade = m_kRun.WaitForDump("made", "ショートソードを製作しました。", 20.0);
    EXPECT_NE(kMade.find("ショートソードを製作しました。"), std::string::npos) << kMade;
    EXPECT_EQ(WindowInDump(kMade, kConfirmWindow), "") << kMade;
    m_kRun.Do("click 801 744");
    const std::string kBag = WindowInDump(m_kRun.WaitForDump("bag", "\"06/50\"", 20.0), "RvUI_Window_IconTable");
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"06/50\""})) << kBag;

    // The material tank from the bag's tank button: the two ores the sword left, of the tank's capacity.
    const std::string kTankWindow = "RvUI_Window_Tank \"Tank\"";
    m_kRun.Do("click 680 667");
    // (The window opens before the server's answer fills it: on a loaded machine a frame or more before.)
    std::string kTankDump = m_kRun.WaitForDump("tank", "RvUI_Window_Tank", 15);
    for (int i = 0; i < 40 && WindowInDump(kTankDump, kTankWindow).find("\"鉄鉱石\"") == std::string::npos; ++i)
        kTankDump = m_kRun.Checkpoint("tank");
    const std::string kTank = WindowInDump(kTankDump, kTankWindow);
    EXPECT_TRUE(DumpShows(kTank, {"\"素材タンク\"", "\"鉄鉱石\"", "\"    2\"", "\" /    99\"", "\"取り出す\"", "\"閉じる\""}))
        << kTankDump;
    // Its cell selected, the eject button asks the count on the keypad.
    m_kRun.Do(ClickOn(kTankDump, kTankWindow, {"Cell0"}));
    std::string kSelected = m_kRun.Checkpoint("tank-selected");
    for (int i = 0; i < 40 && WindowInDump(kSelected, kTankWindow).find("disabled \"取り出す\"") != std::string::npos; ++i)
        kSelected = m_kRun.Checkpoint("tank-selected");
    m_kRun.Do(ClickOn(kSelected, kTankWindow, {"ButtonBar", "Eject"}));
    const std::string kKeypadWindow = "RvUI_Window_Calculator \"Calculator\"";
    const std::string kKeypad =
        WindowInDump(m_kRun.WaitForDump("tank-keypad", "いくつ取り出しますか", 15), kKeypadWindow);
    EXPECT_TRUE(DumpShows(kKeypad, {"\"鉄鉱石をいくつ取り出しますか？\"", "\"0～2\"", "\"OK\"", "\"キャンセル\""}))
        << kKeypad;
    // Two, OK: the two go out of the tank (524: the ore, two) into the bag's stack of ore (slot 10, 12 to
    // 14), the chat tells it and the tank shows none left.
    m_kRun.Do(ClickOn(kKeypad, kKeypadWindow, {"Key2"}));
    const std::string kTwo = WindowInDump(m_kRun.WaitForDump("tank-two", "\"Value\" (212,3,219,14) \"2\"", 10),
                                          kKeypadWindow);
    m_kRun.Do(ClickOn(kTwo, kKeypadWindow, {"Ok"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 524", 15)) << m_kRun.ServerLog();
    const std::string kEjected = m_kRun.WaitForDump("tank-ejected", "鉄鉱石を2個取り出しました。", 15);
    EXPECT_NE(kEjected.find("鉄鉱石を2個取り出しました。"), std::string::npos) << kEjected;
    const auto BagOre = [](const std::string& kDump) {
        return CellInDump(WindowInDump(kDump, "RvUI_Window_IconTable \"IconTable\""), "Slot", 10);
    };
    std::string kEmptied = m_kRun.Checkpoint("tank-emptied");
    for (int i = 0; i < 40 && (WindowInDump(kEmptied, kTankWindow).find("\"    0\"") == std::string::npos ||
                               BagOre(kEmptied).find("\"14\"") == std::string::npos);
         ++i)
        kEmptied = m_kRun.Checkpoint("tank-emptied");
    EXPECT_NE(WindowInDump(kEmptied, kTankWindow).find("\"    0\""), std::string::npos) << kEmptied;
    EXPECT_NE(BagOre(kEmptied).find("\"14\""), std::string::npos) << kEmptied;
    EXPECT_EQ(WindowInDump(kEmptied, kKeypadWindow), "") << kEmptied;
    EXPECT_EQ(kEmptied.find("<<NO_DATA>>"), std::string::npos) << kEmptied;

    // Reconstruction: the stone, used from the bag, is cast through its skill (48: the stone's object, one use);
    // the cast's end opens the reconstruction window beside the bag's list, the stone shown as the one used.
    m_kRun.Do(ClickOn(kEmptied, kTankWindow, {"Close"}));
    m_kRun.Server("item give " + std::to_string(RECONSTRUCT_STONE));
    m_kRun.Server("item give " + std::to_string(POWER_SHARD));
    m_kRun.Server("item give " + std::to_string(RECONSTRUCT_CATALYST));
    const auto SlotOf = [&](int32_t iItem) {
        const std::string kLog = m_kRun.ServerLog();
        const std::string kGiven = "item " + std::to_string(iItem) + " x 1 put into slot ";
        const size_t stAt = kLog.rfind(kGiven);
        return stAt == std::string::npos ? -1 : std::atoi(kLog.c_str() + stAt + kGiven.size());
    };
    const std::string kBagWindow = "RvUI_Window_IconTable \"IconTable\"";
    std::string kStones = m_kRun.Checkpoint("stone-given");
    for (int i = 0; i < 40 && (SlotOf(RECONSTRUCT_CATALYST) < 0 ||
                               CellInDump(WindowInDump(kStones, kBagWindow), "Slot", SlotOf(RECONSTRUCT_CATALYST))
                                       .find("Icon") == std::string::npos);
         ++i)
        kStones = m_kRun.Checkpoint("stone-given");
    // (Under load a click can be lost: clicked again until the window shows it.)
    const auto ClickUntil = [&](const std::string& kClick, const std::string& kName, const std::string& kText) {
        std::string kDump;
        for (int i = 0; i < 5 && kDump.find(kText) == std::string::npos; ++i) {
            m_kRun.Do(kClick);
            kDump = m_kRun.WaitForDump(kName, kText, 4);
        }
        return kDump;
    };
    // The stone selected in the bag and used; the reconstruction window's dump once the cast has opened it.
    const auto UseStone = [&](const std::string& kBag, const std::string& kName) {
        const std::string kStoneChosen =
            ClickUntil(ClickOn(kBag, kBagWindow, {"Slot" + std::to_string(SlotOf(RECONSTRUCT_STONE))}),
                       kName + "-selected", "(3,1,44,17) \"使う\"");
        EXPECT_NE(kStoneChosen.find("(3,1,44,17) \"使う\""), std::string::npos) << kStoneChosen;
        ClickUntil("click 672 687", kName + "-used", "RvUI_Window_Reconst");
        return m_kRun.WaitForDump(kName, "RvUI_Window_Reconst", 20);
    };
    const std::string kReconstWindow = "RvUI_Window_Reconst \"Reconst\"";
    const std::string kListWindow = "RvUI_Window_ProductInventory \"ProductInventory\"";
    const std::string kConfirmReconst = "RvUI_Window_ReconstConfirm \"ReconstConfirm\"";
    const auto DragOnto = [&](const std::string& kDump, int iSlot) {
        const std::string kClick = ClickOn(kDump, kListWindow, {"Frame" + std::to_string(iSlot)});
        return kClick.empty() ? std::string() : "drag " + kClick.substr(6) + " 306 250";
    };
    const int iSwordSlot = 3;
    ASSERT_GE(SlotOf(RECONSTRUCT_STONE), 0) << m_kRun.ServerLog();

    // A reconstruction the server refuses now (-6): the chat tells it, the windows close and nothing is used, so
    // the same stone is used again.
    m_kRun.Server("craft reconst -6");
    const std::string kRefusingDump = UseStone(kStones, "reconst-refusing");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20)) << m_kRun.ServerLog();
    const std::string kRefusingBase = ClickUntil(DragOnto(kRefusingDump, iSwordSlot), "reconst-refusing-base",
                                                 "\"Name\" (6,3,205,18) \"ショートソード\"");
    const std::string kRefusingMaterial =
        ClickUntil(DragOnto(kRefusingBase, SlotOf(POWER_SHARD)), "reconst-refusing-material", "80.00%");
    const std::string kRefusingConfirm = ClickUntil(ClickOn(kRefusingMaterial, kReconstWindow, {"Execute"}),
                                                    "reconst-refusing-confirm", kConfirmReconst);
    m_kRun.Do(ClickOn(kRefusingConfirm, kConfirmReconst, {"ButtonBar", "Confirm"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 515", 20)) << m_kRun.ServerLog() << kRefusingConfirm;
    std::string kRefused = m_kRun.WaitForDump("reconst-refused", "今は再構成できません。", 15);
    for (int i = 0; i < 40 && (WindowInDump(kRefused, kReconstWindow) != "" ||
                               WindowInDump(kRefused, kConfirmReconst) != "" || WindowInDump(kRefused, kListWindow) != "");
         ++i)
        kRefused = m_kRun.Checkpoint("reconst-refused");
    EXPECT_NE(kRefused.find("今は再構成できません。"), std::string::npos) << kRefused;
    EXPECT_EQ(WindowInDump(kRefused, kReconstWindow), "") << kRefused;
    EXPECT_EQ(WindowInDump(kRefused, kConfirmReconst), "") << kRefused;
    EXPECT_EQ(kRefused.find("<<NO_DATA>>"), std::string::npos) << kRefused;
    EXPECT_NE(m_kRun.ServerLog().find("reconstruction of 50002 with 60004 by 60003: refused (-6)"), std::string::npos)
        << m_kRun.ServerLog();
    const std::string kRefusedBag = m_kRun.WaitForDump("reconst-refused-bag", "\"09/50\"", 15);
    EXPECT_NE(WindowInDump(kRefusedBag, kBagWindow).find("\"09/50\""), std::string::npos) << kRefusedBag;

    // A reconstruction that fails: the sword and the shard chosen and confirmed (515: the stone's, the sword's and
    // the shard's objects, no catalyst); the server's outcome is a failure that leaves the sword as it was: the chat
    // tells it, the windows close, and the stone and the shard are used up.
    m_kRun.Server("craft reconst 1");
    const std::string kFailingDump = UseStone(kRefusedBag, "reconst-failing");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20, 1)) << m_kRun.ServerLog();
    const std::string kFailingBase = ClickUntil(DragOnto(kFailingDump, iSwordSlot), "reconst-failing-base",
                                                "\"Name\" (6,3,205,18) \"ショートソード\"");
    std::string kFailingMaterial =
        ClickUntil(DragOnto(kFailingBase, SlotOf(POWER_SHARD)), "reconst-failing-material", "80.00%");
    const std::string kFailingConfirm = ClickUntil(ClickOn(kFailingMaterial, kReconstWindow, {"Execute"}),
                                                   "reconst-failing-confirm", kConfirmReconst);
    m_kRun.Do(ClickOn(kFailingConfirm, kConfirmReconst, {"ButtonBar", "Confirm"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 515", 20, 1)) << m_kRun.ServerLog() << kFailingConfirm;
    const std::string kFailedText = "再構成に失敗しましたが、装備品は無事でした。";
    std::string kFailed = m_kRun.WaitForDump("reconst-failed", kFailedText, 15);
    for (int i = 0; i < 40 && (WindowInDump(kFailed, kReconstWindow) != "" ||
                               WindowInDump(kFailed, kConfirmReconst) != "" || WindowInDump(kFailed, kListWindow) != "");
         ++i)
        kFailed = m_kRun.Checkpoint("reconst-failed");
    EXPECT_NE(kFailed.find(kFailedText), std::string::npos) << kFailed;
    EXPECT_EQ(kFailed.find("再構成に成功しました。"), std::string::npos) << kFailed;
    EXPECT_EQ(WindowInDump(kFailed, kReconstWindow), "") << kFailed;
    EXPECT_EQ(WindowInDump(kFailed, kConfirmReconst), "") << kFailed;
    EXPECT_EQ(WindowInDump(kFailed, kListWindow), "") << kFailed;
    EXPECT_EQ(kFailed.find("<<NO_DATA>>"), std::string::npos) << kFailed;
    EXPECT_NE(m_kRun.ServerLog().find(
                  "reconstruction of 50002 with 60004 by 60003: failed, the stone and the material used up (1)"),
              std::string::npos)
        << m_kRun.ServerLog();
    // Another stone and shard for the reconstruction that succeeds.
    m_kRun.Server("item give " + std::to_string(RECONSTRUCT_STONE));
    m_kRun.Server("item give " + std::to_string(POWER_SHARD));
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(POWER_SHARD) + " x 1 put into slot", 15, 1))
        << m_kRun.ServerLog();
    kStones = m_kRun.WaitForDump("stone-given-again", "\"09/50\"", 15);
    EXPECT_NE(WindowInDump(kStones, kBagWindow).find("\"09/50\""), std::string::npos) << kStones;

    const std::string kReconstDump = UseStone(kStones, "reconst");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20, 2)) << m_kRun.ServerLog();
    EXPECT_TRUE(DumpShows(WindowInDump(kReconstDump, kReconstWindow),
                          {"\"アイテム再構成\"", "\"使う石\"", "\"右の一覧から再構成する装備品を選んでください。\"",
                           "\"改造スロット\"", "\"成功率\"", "\"やり直す\"", "\"やめる\""}))
        << kReconstDump;
    EXPECT_TRUE(DumpShows(WindowInDump(kReconstDump, kListWindow), {"\"所持品\"", "\" 9/50\""})) << kReconstDump;
    // The sword (the bag's first, slot 3) dragged from the list onto the reconstruction window is the base item:
    // its slots show, the first an open one; the shard dragged there is the material: the slot it rewrites and the
    // rate show.
    const std::string kBaseDump =
        ClickUntil(DragOnto(kReconstDump, iSwordSlot), "reconst-base", "\"Name\" (6,3,205,18) \"ショートソード\"");
    const int iShardSlot = SlotOf(POWER_SHARD);
    std::string kMaterialDump = ClickUntil(DragOnto(kBaseDump, iShardSlot), "reconst-material", "80.00%");
    for (int i = 0; i < 40 && kMaterialDump.find("攻撃力+5") == std::string::npos; ++i)
        kMaterialDump = m_kRun.Checkpoint("reconst-material");
    // The shard's rate: the stone's factor (100%) of the shard's 80.00%. (The sword's detail runs over several
    // lines: the window is read from the whole dump.)
    EXPECT_TRUE(DumpShows(kMaterialDump, {"\"Name\" (6,3,205,18) \"ショートソード\"", "扱いやすい片手剣。",
                                          "\"Text\" (0,0,190,16) \"攻撃力+5\"", "\"Rate\" (68,2,139,13) \" 80.00%\"",
                                          "\"Execute\" (125,523,224,546)"}))
        << kMaterialDump;
    EXPECT_EQ(kMaterialDump.find("\"Execute\" (125,523,224,546) disabled"), std::string::npos) << kMaterialDump;
    const std::string kReconstConfirmDump =
        ClickUntil(ClickOn(kMaterialDump, kReconstWindow, {"Execute"}), "reconst-confirm", kConfirmReconst);
    const std::string kReconstConfirm = WindowInDump(kReconstConfirmDump, kConfirmReconst);
    EXPECT_TRUE(DumpShows(kReconstConfirm, {"\"再構成の確認\"", "\"ショートソード\"", "\"力の欠片\"", "\"スロット1\"",
                                            "\"攻撃力+5\"", "\" 80.00%\"", "\"使わない\"", "\"再構成する\"", "\"戻る\""}))
        << kReconstConfirm;
    // Back: window 362 again with the sword and the shard still chosen (and the list beside it).
    const std::string kBackDump = ClickUntil(ClickOn(kReconstConfirmDump, kConfirmReconst, {"ButtonBar", "Back"}),
                                             "reconst-back", "\"Text\" (0,0,190,16) \"攻撃力+5\"");
    EXPECT_TRUE(DumpShows(kBackDump, {"\"Name\" (6,3,205,18) \"ショートソード\"", "\"Text\" (0,0,190,16) \"攻撃力+5\"",
                                      "\"Rate\" (68,2,139,13) \" 80.00%\"", "RvUI_Window_ProductInventory"}))
        << kBackDump;
    EXPECT_EQ(WindowInDump(kBackDump, kConfirmReconst), "") << kBackDump;
    // Its restart button clears both choices (the slot's effect gone, the execute button disabled); the sword and
    // the shard dragged in again show the same slot and rate, and the execute button opens the confirmation again.
    std::string kRestarted = ClickUntil(ClickOn(kBackDump, kReconstWindow, {"ButtonBar", "Restart"}), "reconst-restart",
                                        "\"Execute\" (125,523,224,546) disabled");
    for (int i = 0; i < 40 && WindowInDump(kRestarted, kReconstWindow).find("攻撃力+5") != std::string::npos; ++i)
        kRestarted = m_kRun.Checkpoint("reconst-restart");
    EXPECT_EQ(WindowInDump(kRestarted, kReconstWindow).find("攻撃力+5"), std::string::npos) << kRestarted;
    EXPECT_NE(WindowInDump(kRestarted, kReconstWindow).find("\"Execute\" (125,523,224,546) disabled"),
              std::string::npos)
        << kRestarted;
    const std::string kBaseAgain =
        ClickUntil(DragOnto(kRestarted, iSwordSlot), "reconst-base-again", "\"Name\" (6,3,205,18) \"ショートソード\"");
    std::string kMaterialAgain = ClickUntil(DragOnto(kBaseAgain, iShardSlot), "reconst-material-again", "80.00%");
    for (int i = 0; i < 40 && kMaterialAgain.find("攻撃力+5") == std::string::npos; ++i)
        kMaterialAgain = m_kRun.Checkpoint("reconst-material-again");
    EXPECT_TRUE(DumpShows(kMaterialAgain, {"\"Text\" (0,0,190,16) \"攻撃力+5\"", "\"Rate\" (68,2,139,13) \" 80.00%\""}))
        << kMaterialAgain;
    const std::string kAgainDump =
        ClickUntil(ClickOn(kMaterialAgain, kReconstWindow, {"Execute"}), "reconst-confirm-again", kConfirmReconst);
    // The confirmation's catalyst list holds the bag's catalyst after its "none"; chosen, it shows in the box.
    const std::string kCatalystDump = m_kRun.ChooseFromList(kAgainDump, kConfirmReconst, {"Catalysts"}, 1, 2,
                                                            "reconst-catalyst", "改造の触媒");
    EXPECT_NE(WindowInDump(kCatalystDump, kConfirmReconst).find("改造の触媒を使います。"), std::string::npos)
        << kCatalystDump;
    // Confirmed, the request (515: the stone's, the sword's, the shard's and the catalyst's objects) goes out; the
    // server puts the effect into the sword's first slot and uses up the stone, the shard and the catalyst: the chat
    // tells it and the bag, back beside nothing, holds three items fewer.
    m_kRun.Do(ClickOn(kCatalystDump, kConfirmReconst, {"ButtonBar", "Confirm"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 515", 20, 2)) << m_kRun.ServerLog();
    const std::string kReconstructed = m_kRun.WaitForDump("reconstructed", "再構成に成功しました。", 15);
    EXPECT_NE(kReconstructed.find("再構成に成功しました。"), std::string::npos) << kReconstructed;
    EXPECT_EQ(WindowInDump(kReconstructed, kConfirmReconst), "") << kReconstructed;
    EXPECT_NE(m_kRun.ServerLog().find("reconstruction of 50002 with 60007 by 60006: the effect put in"),
              std::string::npos)
        << m_kRun.ServerLog();
    const std::string kBagAfter = m_kRun.WaitForDump("reconstructed-bag", "\"06/50\"", 15);
    EXPECT_NE(WindowInDump(kBagAfter, kBagWindow).find("\"06/50\""), std::string::npos) << kBagAfter;
    EXPECT_EQ(kBagAfter.find("<<NO_DATA>>"), std::string::npos) << kBagAfter;

    // Gathering: a picking point comes into the zone ahead on the left, a crystal on a rock (teal, which nothing
    // else in the field above the chat and left of the bag is).
    m_kRun.Server("craft gather");
    ASSERT_TRUE(m_kRun.WaitForRequest("craft picking point", 15)) << m_kRun.ServerLog();
    int iCrystalX = -1, iCrystalY = -1;
    ASSERT_TRUE(m_kRun.WaitForPicture(
        "picking-point", [&](const Picture& kPicture) { return FindCrystal(kPicture, iCrystalX, iCrystalY); }, 15));
    // A click on it, near enough not to walk, starts the gathering (491: the point, its spot); the server's yes
    // opens the gathering game, whose stop button is enabled once its marker runs.
    ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, 0)) << m_kRun.ServerLog();
    const std::string kCollect = "RvUI_Window_Collect \"Collect\"";
    const auto StopEnabled = [&](const std::string& kDump) {
        const std::string kWindowPart = WindowInDump(kDump, kCollect);
        const size_t stStop = kWindowPart.find("\"Stop\"");
        return stStop != std::string::npos &&
               kWindowPart.substr(stStop, kWindowPart.find('\n', stStop) - stStop).find(" disabled") == std::string::npos;
    };
    std::string kRunning;
    for (int i = 0; i < 40 && !StopEnabled(kRunning); ++i)
        kRunning = m_kRun.Checkpoint("gathering");
    ASSERT_TRUE(StopEnabled(kRunning)) << kRunning;
    EXPECT_TRUE(DumpShows(WindowInDump(kRunning, kCollect), {"\"Track\"", "\"Marker\"", "\"Zone\""})) << kRunning;
    // Stopped with the marker in the zone (as wide as the track): the answer (493: the point, its spot, the point's
    // id modulo the key) gathers; the game shows its success, the chat the gathering, and the ore is in the bag.
    m_kRun.Do(ClickOn(kRunning, kCollect, {"Main", "Track", "Stop"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 493", 20)) << m_kRun.ServerLog();
    const std::string kSuccess = m_kRun.WaitForDump("gathered", "\"採取成功！\"", 15);
    EXPECT_NE(WindowInDump(kSuccess, kCollect).find("\"採取成功！\""), std::string::npos) << kSuccess;
    const std::string kGathered = m_kRun.WaitForDump("gathered-chat", "採取しました。", 15);
    EXPECT_NE(kGathered.find("採取しました。"), std::string::npos) << kGathered;
    EXPECT_NE(m_kRun.ServerLog().find("game 493 gathering answer " + std::to_string(PICKING_HIT_VALUE) + " at " +
                                      std::to_string(PICKING_UNIT) + " spot " + std::to_string(PICKING_KEY) +
                                      ": gathered"),
              std::string::npos)
        << m_kRun.ServerLog();
    // A second gathering at the point, during whose game the NPC starts its talk: the client stops the gathering
    // (495: the point, its spot), whose end closes the game with nothing gathered and nothing told; the talk runs
    // on, and heard out (183), the scene ends.
    std::string kGameOver = m_kRun.Checkpoint("gathering-over");
    for (int i = 0; i < 60 && WindowInDump(kGameOver, kCollect) != ""; ++i)
        kGameOver = m_kRun.Checkpoint("gathering-over");
    ASSERT_EQ(WindowInDump(kGameOver, kCollect), "") << kGameOver;
    ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, 1)) << m_kRun.ServerLog();
    std::string kSecondGame;
    for (int i = 0; i < 40 && !StopEnabled(kSecondGame); ++i)
        kSecondGame = m_kRun.Checkpoint("gathering-again");
    ASSERT_TRUE(StopEnabled(kSecondGame)) << kSecondGame;
    m_kRun.Server("field talk");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 495", 20)) << m_kRun.ServerLog();
    std::string kTalk = m_kRun.WaitForDump("gathering-talk", "ようこそ、旅の方。", 15);
    for (int i = 0; i < 40 && WindowInDump(kTalk, kCollect) != ""; ++i)
        kTalk = m_kRun.Checkpoint("gathering-talk");
    EXPECT_EQ(WindowInDump(kTalk, kCollect), "") << kTalk;
    EXPECT_NE(WindowInDump(kTalk, "RvUI_Window_SpeechBalloon").find("ようこそ、旅の方。"), std::string::npos) << kTalk;
    EXPECT_NE(m_kRun.ServerLog().find("game 495 gathering stopped at " + std::to_string(PICKING_UNIT) + " spot " +
                                      std::to_string(PICKING_KEY)),
              std::string::npos)
        << m_kRun.ServerLog();
    m_kRun.Do("key RETURN");
    m_kRun.WaitForDump("gathering-talk-next", "お気を", 15);
    m_kRun.Do("key RETURN");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 30.0)) << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.CountLog("game 493"), 1) << m_kRun.ServerLog();
    // (The chat, hidden during the scene, comes back with the first gathering's line only.)
    const std::string kTalked = m_kRun.WaitForDump("gathering-talked", "採取しました。", 15);
    EXPECT_EQ(CountIn(kTalked, "採取しました。"), 1) << kTalked;
    EXPECT_EQ(kTalked.find("採取に失敗しました。"), std::string::npos) << kTalked;
    EXPECT_EQ(WindowInDump(kTalked, kCollect), "") << kTalked;

    // Resolution: the hammer, used from the bag, is cast through its skill (48: its object, one use); the cast's end
    // opens the resolution with the bag's one item that breaks down (the armour) and the tank beside it.
    m_kRun.Server("item give " + std::to_string(RESOLVE_TOOL));
    std::string kHammer = m_kRun.Checkpoint("hammer-given");
    for (int i = 0; i < 40 && (SlotOf(RESOLVE_TOOL) < 0 || CellInDump(WindowInDump(kHammer, kBagWindow), "Slot",
                                                                      SlotOf(RESOLVE_TOOL)).find("Icon") == std::string::npos); ++i)
        kHammer = m_kRun.Checkpoint("hammer-given");
    ASSERT_GE(SlotOf(RESOLVE_TOOL), 0) << m_kRun.ServerLog();
    ClickUntil(ClickOn(kHammer, kBagWindow, {"Slot" + std::to_string(SlotOf(RESOLVE_TOOL))}), "hammer-selected",
               "(3,1,44,17) \"使う\"");
    ClickUntil("click 672 687", "hammer-used", "RvUI_Window_Resolut");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20, 3)) << m_kRun.ServerLog();
    const std::string kSelectWindow = "RvUI_Window_Resolut \"ResolutSelect\"";
    std::string kResolutDump = m_kRun.WaitForDump("resolut", "RvUI_Window_Tank", 20);
    for (int i = 0;
         i < 40 && WindowInDump(kResolutDump, "RvUI_Window_Tank \"Tank\"").find("\"鉄鉱石\"") == std::string::npos; ++i)
        kResolutDump = m_kRun.Checkpoint("resolut");
    EXPECT_TRUE(DumpShows(WindowInDump(kResolutDump, kSelectWindow),
                          {"\"アイテム分解\"", "\"使う道具\"", "\"分解する\"", "\"やめる\""}))
        << kResolutDump;
    EXPECT_NE(CellInDump(WindowInDump(kResolutDump, kSelectWindow), "Slot", 0).find("Icon"), std::string::npos)
        << kResolutDump;
    EXPECT_EQ(CellInDump(WindowInDump(kResolutDump, kSelectWindow), "Slot", 1).find("KvUI_BitmapFontCtrl"),
              std::string::npos)
        << kResolutDump;
    EXPECT_TRUE(DumpShows(WindowInDump(kResolutDump, "RvUI_Window_Tank \"Tank\""), {"\"素材タンク\"", "\"鉄鉱石\""}))
        << kResolutDump;
    // The armour selected, what it breaks down into shows: two ores at the ore's rate for the hammer
    // (80.00%) and one shard at half the shard's (40.00% x 50%: 20.00%); the resolve button is enabled.
    const std::string kArmourDump =
        ClickUntil(ClickOn(kResolutDump, kSelectWindow, {"Slot0"}), "resolut-armour", " 80.00%");
    const std::string kArmour = WindowInDump(kArmourDump, kSelectWindow);
    EXPECT_TRUE(DumpShows(kArmour, {"\"Name\" (33,0,213,15) \"鉄鉱石\"", "\"x2\"", "\" 80.00%\"",
                                    "\"Name\" (33,0,213,15) \"力の欠片\"", "\"x1\"", "\" 20.00%\"",
                                    "\"Resolve\" (3,0,72,16) \"分解する\""}))
        << kArmourDump;
    // Resolving asks first; yes sends the request (508: the hammer's object, the armour's); the server breaks the
    // armour down: the result window lists the two ores obtained, the chat tells it, and the tank holds them.
    const std::string kAskedDump = ClickUntil(ClickOn(kArmourDump, kSelectWindow, {"ButtonBar", "Resolve"}),
                                              "resolut-asked", "レザーアーマーを分解しますか？");
    EXPECT_NE(kAskedDump.find("レザーアーマーを分解しますか？"), std::string::npos) << kAskedDump;
    m_kRun.Do(ClickOn(kAskedDump, "RvUI_Window_YesNo \"YesNo\"", {"AnswerBar", "Answers", "Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 508", 20)) << m_kRun.ServerLog();
    const std::string kResultWindow = "RvUI_Window_Resolut \"ResolutResult\"";
    const std::string kResolvedDump = m_kRun.WaitForDump("resolved", "ResolutResult", 15);
    EXPECT_TRUE(DumpShows(WindowInDump(kResolvedDump, kResultWindow),
                          {"\"分解の結果\"", "\"レザーアーマーを分解しました（1回）\"", "\"Name\" (33,0,213,15) \"鉄鉱石\"",
                           "\"Obtained\" (33,16,213,31) \"2個入手\"", "\"やめる\""}))
        << kResolvedDump;
    EXPECT_EQ(WindowInDump(kResolvedDump, kSelectWindow), "") << kResolvedDump;
    EXPECT_EQ(WindowInDump(kResolvedDump, "RvUI_Window_Tank \"Tank\""), "") << kResolvedDump;
    EXPECT_NE(m_kRun.ServerLog().find("game 508 resolution of 50003 by 60008: materials into the tank"),
              std::string::npos)
        << m_kRun.ServerLog();
    // Its button closes it: the chat tells what was broken down, and the bag has lost the armour and the hammer.
    m_kRun.Do(ClickOn(kResolvedDump, kResultWindow, {"ButtonBar", "Cancel"}));
    const std::string kAfterDump = m_kRun.WaitForDump("resolved-bag", "レザーアーマーを分解しました。（1回）", 15);
    EXPECT_NE(kAfterDump.find("レザーアーマーを分解しました。（1回）"), std::string::npos) << kAfterDump;
    EXPECT_EQ(WindowInDump(kAfterDump, kResultWindow), "") << kAfterDump;
    EXPECT_NE(WindowInDump(m_kRun.WaitForDump("resolved-bag", "\"05/50\"", 15), kBagWindow).find("\"05/50\""),
              std::string::npos);

    // The maximum-durability repair: the sword wears (its maximum drops from 50 to 40); the repair powder, used from
    // the bag, is cast through its skill (48), whose end opens the repair with the sword and the skill's cost.
    m_kRun.Server("craft wear");
    ASSERT_TRUE(m_kRun.WaitForRequest("craft sword", 15)) << m_kRun.ServerLog();
    m_kRun.Server("item give " + std::to_string(REPAIR_POWDER));
    std::string kPowder = m_kRun.Checkpoint("powder-given");
    for (int i = 0; i < 40 && (SlotOf(REPAIR_POWDER) < 0 || CellInDump(WindowInDump(kPowder, kBagWindow), "Slot",
                                                                       SlotOf(REPAIR_POWDER)).find("Icon") == std::string::npos); ++i)
        kPowder = m_kRun.Checkpoint("powder-given");
    ASSERT_GE(SlotOf(REPAIR_POWDER), 0) << m_kRun.ServerLog();
    ClickUntil(ClickOn(kPowder, kBagWindow, {"Slot" + std::to_string(SlotOf(REPAIR_POWDER))}), "powder-selected",
               "(3,1,44,17) \"使う\"");
    ClickUntil("click 672 687", "powder-used", "RvUI_Window_Repair");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 20, 4)) << m_kRun.ServerLog();
    const std::string kRepairWindow = "RvUI_Window_Repair \"Repair\"";
    const std::string kRepairDump = m_kRun.WaitForDump("repair", "\"消費：10\"", 20);
    EXPECT_TRUE(DumpShows(WindowInDump(kRepairDump, kRepairWindow),
                          {"\"最大耐久度の修復\"", "\"消費：10\"", "\"やめる\"", "\"Ok\" (112,1,167,17) disabled \"修復する\""}))
        << kRepairDump;
    // The worn sword is the one item listed (the first cell; its frame has no name of its own).
    std::string kSwordCell;
    bool bInRepair = false;
    for (const DumpControl& kControl : ReadDump(kRepairDump)) {
        if (kControl.stDepth == 1)
            bInRepair = kControl.kClass == "RvUI_Window_Repair";
        if (bInRepair && kControl.kName == "Cell0" && kSwordCell.empty())
            kSwordCell = "click " + std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
                         std::to_string((kControl.iTop + kControl.iBottom) / 2);
    }
    ASSERT_FALSE(kSwordCell.empty()) << kRepairDump;
    // Selected, it shows its maximum against the item's (40 of 50) and enables the repair; the repair asks first.
    // (The window shows the maximum at the click; the task enables the button when it takes the selection, a frame
    // or more later: the dump is taken again until it does. A click taken twice on a loaded machine asks at once,
    // as a second click on the selected item does.)
    const std::string kRepairEnabled = "\"Ok\" (112,1,167,17) \"修復する\"";
    std::string kChosenDump = ClickUntil(kSwordCell, "repair-chosen", "\"最大耐久度 40 / 50\"");
    for (int i = 0; i < 40 && WindowInDump(kChosenDump, kRepairWindow).find(kRepairEnabled) == std::string::npos &&
                    kChosenDump.find("\"YesNoWide\"") == std::string::npos;
         ++i)
        kChosenDump = m_kRun.Checkpoint("repair-chosen");
    const bool bAsked = kChosenDump.find("\"YesNoWide\"") != std::string::npos;
    EXPECT_TRUE(bAsked || WindowInDump(kChosenDump, kRepairWindow).find(kRepairEnabled) != std::string::npos)
        << kChosenDump;
    const std::string kAskDump =
        bAsked ? kChosenDump
               : ClickUntil(ClickOn(kChosenDump, kRepairWindow, {"ButtonBar", "Ok"}), "repair-asked", "\"YesNoWide\"");
    // (The question runs over two lines; it names the powder too while the client still counts its cast as the
    // skill in use.)
    EXPECT_TRUE(DumpShows(WindowInDump(kAskDump, "RvUI_Window_YesNo_WideVer \"YesNoWide\""),
                          {"\"ショートソードの最大耐久度を"}))
        << kAskDump;
    // Yes sends the repair (415: the unit, the cast's number, the sword's object): the server gives the sword its
    // maximum back and uses up the powder; the chat tells it, the window has closed, and the bag has one item fewer.
    m_kRun.Do(ClickOn(kAskDump, "RvUI_Window_YesNo_WideVer \"YesNoWide\"", {"AnswerBar", "Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 415", 20)) << m_kRun.ServerLog();
    // (The number the server gave the powder's cast, which the repair names.)
    const std::string kCastLine = "craft cast of skill " + std::to_string(MAX_DURABILITY_SKILL) + " numbered ";
    const std::string kLog = m_kRun.ServerLog();
    const size_t stCast = kLog.rfind(kCastLine);
    ASSERT_NE(stCast, std::string::npos) << kLog;
    const int iPowderCast = std::atoi(kLog.c_str() + stCast + kCastLine.size());
    const std::string kRepairedDump =
        m_kRun.WaitForDump("repaired", "ショートソードの最大耐久度が10回復しました。", 15);
    EXPECT_NE(kRepairedDump.find("ショートソードの最大耐久度が10回復しました。"), std::string::npos) << kRepairedDump;
    EXPECT_EQ(WindowInDump(kRepairedDump, kRepairWindow), "") << kRepairedDump;
    EXPECT_NE(m_kRun.ServerLog().find("game 415 maximum durability repair of 50002 by 1001: restored"),
              std::string::npos)
        << m_kRun.ServerLog();
    EXPECT_NE(WindowInDump(m_kRun.WaitForDump("repaired-bag", "\"05/50\"", 15), kBagWindow).find("\"05/50\""),
              std::string::npos);
    EXPECT_TRUE(
        RequestsInOrder(m_kRun.Requests(), {{"game 426", PacketBytes().Int(PRODUCTION_SKILL).Int(1001).Hex()},
                                            {"game 510", PacketBytes().UInt(1).LongLong(60001).LongLong(0).Hex()},
                                            {"game 510", PacketBytes().UInt(1).LongLong(60001).LongLong(0).Hex()},
                                            {"game 512", ""},
                                            {"game 49", PacketBytes().Int(1001).Hex() + "*"},
                                            {"game 438", ""},
                                            {"game 524", PacketBytes().UInt(SampleItemWorld::IRON_ORE).Int(2).Hex()},
                                            {"game 48", PacketBytes()
                                                            .Int(1001)
                                                            .UInt(RECONSTRUCT_SKILL)
                                                            .UInt(3)
                                                            .UInt(60003)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Hex()},
                                            {"game 515", PacketBytes()
                                                             .LongLong(60003)
                                                             .LongLong(50002)
                                                             .LongLong(60004)
                                                             .LongLong(0)
                                                             .Hex()},
                                            {"game 48", PacketBytes()
                                                            .Int(1001)
                                                            .UInt(RECONSTRUCT_SKILL)
                                                            .UInt(3)
                                                            .UInt(60003)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Hex()},
                                            {"game 515", PacketBytes()
                                                             .LongLong(60003)
                                                             .LongLong(50002)
                                                             .LongLong(60004)
                                                             .LongLong(0)
                                                             .Hex()},
                                            {"game 48", PacketBytes()
                                                            .Int(1001)
                                                            .UInt(RECONSTRUCT_SKILL)
                                                            .UInt(3)
                                                            .UInt(60006)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Hex()},
                                            {"game 515", PacketBytes()
                                                             .LongLong(60006)
                                                             .LongLong(50002)
                                                             .LongLong(60007)
                                                             .LongLong(60005)
                                                             .Hex()},
                                            {"game 49", PacketBytes().Int(1001).Hex() + "*"},
                                            {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                            {"game 493", PacketBytes()
                                                             .Int(PICKING_UNIT)
                                                             .Char(PICKING_KEY)
                                                             .Char(PICKING_HIT_VALUE)
                                                             .Hex()},
                                            {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                            {"game 495", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                            {"game 183", PacketBytes().Int(0).Hex()},
                                            {"game 48", PacketBytes()
                                                            .Int(1001)
                                                            .UInt(RESOLVE_SKILL)
                                                            .UInt(3)
                                                            .UInt(60008)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Hex()},
                                            {"game 508", PacketBytes().LongLong(60008).LongLong(50003).Hex()},
                                            {"game 48", PacketBytes()
                                                            .Int(1001)
                                                            .UInt(MAX_DURABILITY_SKILL)
                                                            .UInt(3)
                                                            .UInt(60009)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Hex()},
                                            {"game 415", PacketBytes()
                                                             .Int(1001)
                                                             .Char(static_cast<int8_t>(iPowderCast))
                                                             .LongLong(50002)
                                                             .Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// A gathering refused and one missed, a product check the server refuses, then enchanting, as a player meets them.
// A picking point farther than the player interacts from, at which another player gathers: a click walks the player
// towards it, and the start is refused; refused again for a full bag and for no reason given, and once left
// unanswered, which the client gives up and stops; answered, its game is left to run out of time and answers a miss.
// The product window opens with the sword's recipe makeable from the tank; while it is open the tank loses three
// ores, and the make button, pressed on what the window showed, asks the server to check the recipe (510): the tank no longer holds its materials, and the refusal is told in the chat. Then the
// enchanting skill, used from the skill list (its expert's page), is cast; its end starts the enchanting (426),
// whose yes opens the enchant window beside the bag's list. The fire stone and the bronze sword dragged from the
// list onto the window, each refused once by the server (-12, -13) and dragged again, are placed (446) and show the enchanted sword as the result with the server's rate; executed
// (449), the server puts the enchantment into the sword, which the bag then names with it; the armour's enchanting,
// the page's second skill, puts a ward stone's enchantment into a bronze mail alike. The picking point, the
// recipes, the tank, the skill, the stone, the enchantment and the rate are those of
// client/sample/SampleCraftWorld.h.
TEST_F(SampleCraftRoadTest, AGatheringRefusedAndMissedAProductCheckOnALostTankAndTheBronzeSwordEnchanted)
{
    using namespace sample_craft;
    ASSERT_TRUE(m_kRun.EnterZone());
    m_kRun.Server("item give " + std::to_string(ENCHANT_SWORD));
    m_kRun.Server("item give " + std::to_string(ENCHANT_STONE));
    const auto SlotOf = [&](int32_t iItem) {
        const std::string kLog = m_kRun.ServerLog();
        const std::string kGiven = "item " + std::to_string(iItem) + " x 1 put into slot ";
        const size_t stAt = kLog.rfind(kGiven);
        return stAt == std::string::npos ? -1 : std::atoi(kLog.c_str() + stAt + kGiven.size());
    };
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(ENCHANT_STONE) + " x 1 put into slot", 15))
        << m_kRun.ServerLog();
    const int iSwordSlot = SlotOf(ENCHANT_SWORD);
    const int iStoneSlot = SlotOf(ENCHANT_STONE);
    ASSERT_GE(iSwordSlot, 0) << m_kRun.ServerLog();

    // A picking point whose game lasts two seconds, farther than the player interacts from, at which another player
    // gathers: a click on its crystal walks the player towards it (28) until near enough, then asks to start (491),
    // which the server refuses (-4), as the chat tells.
    m_kRun.Server("craft refuse -4");
    m_kRun.Server("craft gather " + std::to_string(SHORT_PICKING_TIME_LIMIT) + " " +
                  std::to_string(static_cast<int>(FAR_PICKING_AHEAD)) + " " +
                  std::to_string(static_cast<int>(FAR_PICKING_LEFT)));
    ASSERT_TRUE(m_kRun.WaitForRequest("craft picking point " + std::to_string(PICKING_UNIT) + " stands", 15))
        << m_kRun.ServerLog();
    int iCrystalX = -1, iCrystalY = -1;
    ASSERT_TRUE(m_kRun.WaitForPicture(
        "picking-point", [&](const Picture& kPicture) { return FindCrystal(kPicture, iCrystalX, iCrystalY); }, 15));
    ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, 0)) << m_kRun.ServerLog();
    const std::string kTaken = m_kRun.WaitForDump("gathering-refused", "ほかの人が採取しています。", 15);
    EXPECT_NE(kTaken.find("ほかの人が採取しています。"), std::string::npos) << kTaken;
    EXPECT_EQ(WindowInDump(kTaken, "RvUI_Window_Collect \"Collect\""), "") << kTaken;
    // (The player has walked: the crystal is found again where it now stands.)
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(m_kRun.WaitForPicture(
        "picking-point-near", [&](const Picture& kPicture) { return FindCrystal(kPicture, iCrystalX, iCrystalY); },
        15));
    // The server's other refusals of the start: no room in the bag (-3), and not now (any other code); each is
    // told in the chat, and no game opens.
    int iStarts = 1;
    for (const auto& [kCode, kText] : {std::pair<std::string, std::string>{"-3", "所持品がいっぱいです。"},
                                       std::pair<std::string, std::string>{"-2", "今は採取できません。"}}) {
        m_kRun.Server("craft refuse " + kCode);
        ASSERT_TRUE(m_kRun.WaitForRequest(
            "craft picking point " + std::to_string(PICKING_UNIT) + " refuses starts with " + kCode, 15)) << m_kRun.ServerLog();
        ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, iStarts)) << m_kRun.ServerLog();
        ++iStarts;
        const std::string kRefused = m_kRun.WaitForDump("gathering-refused" + kCode, kText, 15);
        EXPECT_NE(kRefused.find(kText), std::string::npos) << kCode << kRefused;
        EXPECT_EQ(WindowInDump(kRefused, "RvUI_Window_Collect \"Collect\""), "") << kRefused;
        EXPECT_EQ(kRefused.find("<<NO_DATA>>"), std::string::npos) << kRefused;
    }
    // A start the server leaves unanswered: no game opens, and ten seconds on the client gives up and stops the
    // gathering (495: the point, its spot); the chat tells nothing of it.
    m_kRun.Server("craft refuse 0");
    m_kRun.Server("craft silent");
    ASSERT_TRUE(m_kRun.WaitForRequest(
        "craft picking point " + std::to_string(PICKING_UNIT) + " leaves the next start unanswered", 15)) << m_kRun.ServerLog();
    ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, iStarts)) << m_kRun.ServerLog();
    ++iStarts;
    const std::string kWaiting = m_kRun.Checkpoint("gathering-unanswered");
    EXPECT_EQ(WindowInDump(kWaiting, "RvUI_Window_Collect \"Collect\""), "") << kWaiting;
    ASSERT_TRUE(m_kRun.WaitForRequest("game 495", 20)) << m_kRun.ServerLog();
    const std::string kGaveUp = m_kRun.Checkpoint("gathering-stopped");
    EXPECT_EQ(WindowInDump(kGaveUp, "RvUI_Window_Collect \"Collect\""), "") << kGaveUp;
    EXPECT_EQ(kGaveUp.find("採取に失敗しました。"), std::string::npos) << kGaveUp;
    EXPECT_EQ(kGaveUp.find("<<NO_DATA>>"), std::string::npos) << kGaveUp;
    EXPECT_NE(m_kRun.ServerLog().find("game 495 gathering stopped at " + std::to_string(PICKING_UNIT) + " spot " +
                                      std::to_string(PICKING_KEY)),
              std::string::npos)
        << m_kRun.ServerLog();
    // Answered again, the click starts a gathering; left to run out of time, the game answers a miss (493: the
    // point, its spot, its id modulo the key lowered): the game shows its failure, the chat the miss.
    ASSERT_TRUE(ClickUntilGathering(m_kRun, iCrystalX, iCrystalY, iStarts)) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("game 493", 20)) << m_kRun.ServerLog();
    const std::string kFailure = m_kRun.WaitForDump("gathering-failure", "\"採取失敗…\"", 15);
    EXPECT_NE(WindowInDump(kFailure, "RvUI_Window_Collect \"Collect\"").find("\"採取失敗…\""), std::string::npos)
        << kFailure;
    const std::string kMissed = m_kRun.WaitForDump("gathering-missed", "採取に失敗しました。", 15);
    EXPECT_NE(kMissed.find("採取に失敗しました。"), std::string::npos) << kMissed;
    EXPECT_NE(m_kRun.ServerLog().find("at " + std::to_string(PICKING_UNIT) + " spot " + std::to_string(PICKING_KEY) +
                                      ": missed"),
              std::string::npos)
        << m_kRun.ServerLog();
    // (The miss's answer: the remainder lowered by 1 to 100, as a byte.)
    const std::string kAnswerLine = "game 493 gathering answer ";
    const std::string kLog = m_kRun.ServerLog();
    const size_t stAnswer = kLog.find(kAnswerLine);
    ASSERT_NE(stAnswer, std::string::npos) << kLog;
    const int iAnswer = std::atoi(kLog.c_str() + stAnswer + kAnswerLine.size());
    const int iLowered = (PICKING_HIT_VALUE - iAnswer + 256) % 256;
    EXPECT_TRUE(iLowered >= 1 && iLowered <= 100) << iAnswer;
    std::string kGameOver = m_kRun.Checkpoint("gathering-over");
    for (int i = 0; i < 60 && WindowInDump(kGameOver, "RvUI_Window_Collect \"Collect\"") != ""; ++i)
        kGameOver = m_kRun.Checkpoint("gathering-over");
    EXPECT_EQ(WindowInDump(kGameOver, "RvUI_Window_Collect \"Collect\""), "") << kGameOver;

    // The production skill's cast opens the product window, the sword's recipe (three of the tank's five ores)
    // selected and makeable.
    m_kRun.Server("craft start");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 426", 30.0)) << m_kRun.ServerLog();
    const std::string kProduct = "RvUI_Window_Product \"Product\"";
    const std::string kProductDump = m_kRun.WaitForDump("product", "RvUI_Window_Product", 20.0);
    EXPECT_NE(kProductDump.find("\"     3/     5\""), std::string::npos) << kProductDump;
    const auto MakeEnabled = [&](const std::string& kDump) {
        const std::string kPart = WindowInDump(kDump, kProduct);
        const size_t stMake = kPart.find("\"Make\" (");
        return stMake != std::string::npos &&
               kPart.substr(stMake, kPart.find('\n', stMake) - stMake).find(" disabled") == std::string::npos;
    };
    EXPECT_TRUE(MakeEnabled(kProductDump)) << kProductDump;
    // Meanwhile the tank loses three ores (the server tells the client the two left); the window keeps its fill.
    m_kRun.Server("craft drain " + std::to_string(SampleItemWorld::IRON_ORE) + " 3");
    ASSERT_TRUE(m_kRun.WaitForRequest("craft tank item", 15)) << m_kRun.ServerLog();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string kDrained = m_kRun.Checkpoint("product-drained");
    EXPECT_TRUE(MakeEnabled(kDrained)) << kDrained;
    // The make button, pressed on the window's fill, sends the check (510: the recipe, no catalysts); the server's
    // refusal (-21) is told in the chat and the production ends.
    m_kRun.Do(ClickOn(kDrained, kProduct, {"Make"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 510", 15)) << m_kRun.ServerLog() << m_kRun.Checkpoint("product-make");
    std::string kRefused = m_kRun.WaitForDump("product-refused", "材料が足りません。", 15);
    for (int i = 0; i < 40 && WindowInDump(kRefused, kProduct) != ""; ++i)
        kRefused = m_kRun.Checkpoint("product-refused");
    EXPECT_NE(kRefused.find("材料が足りません。"), std::string::npos) << kRefused;
    EXPECT_EQ(WindowInDump(kRefused, kProduct), "") << kRefused;
    EXPECT_EQ(WindowInDump(kRefused, "RvUI_Window_ProductConfirm \"ProductConfirm\""), "") << kRefused;
    EXPECT_NE(m_kRun.ServerLog().find("game 510 product check recipe 1 catalysts 0 0: -21"), std::string::npos)
        << m_kRun.ServerLog();

    // The skill list (its key) shows the enchanting skill on its expert's page; selected, its use button uses it.
    const std::string kSkillList = "RvUI_Window_SkillList \"SkillList\"";
    std::string kSkills;
    for (int i = 0; i < 5 && WindowInDump(kSkills, kSkillList).find(ENCHANT_EXPERT_NAME) == std::string::npos; ++i) {
        m_kRun.Do("key K");
        kSkills = m_kRun.WaitForDump("skills", ENCHANT_EXPERT_NAME, 5);
    }
    EXPECT_TRUE(DumpShows(WindowInDump(kSkills, kSkillList), {std::string("\"") + ENCHANT_EXPERT_NAME + "\""}))
        << kSkills;
    // (A click on a cell of the page after its heading.)
    const auto PageCell = [](const std::string& kDump, const std::string& kName) {
        std::string kClick;
        bool bOnPage = false, bInList = false;
        for (const DumpControl& kControl : ReadDump(kDump)) {
            if (kControl.stDepth == 1)
                bInList = kControl.kClass == "RvUI_Window_SkillList";
            if (bInList && kControl.kName.rfind("Heading", 0) == 0)
                bOnPage = kControl.kLine.find(ENCHANT_EXPERT_NAME) != std::string::npos;
            if (bInList && bOnPage && kControl.kName == kName && kClick.empty())
                kClick = "click " + std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
                         std::to_string((kControl.iTop + kControl.iBottom) / 2);
        }
        return kClick;
    };
    const std::string kCell = PageCell(kSkills, "Cell0");
    ASSERT_FALSE(kCell.empty()) << kSkills;
    // (The armour's enchanting is the page's second skill.)
    EXPECT_FALSE(PageCell(kSkills, "Cell1").empty()) << kSkills;
    m_kRun.Do(kCell);
    m_kRun.Checkpoint("skill-selected");
    // The use (48: the player, the skill, no arguments) is cast; the cast's end asks to start the enchanting (426:
    // the skill, the player as the one whose items it enchants); the server's yes opens the enchant window.
    const std::string kWindow = "RvUI_Window_Enchant \"Enchant\"";
    const std::string kListWindow = "RvUI_Window_EnchantInventory \"EnchantInventory\"";
    std::string kOpenDump;
    for (int i = 0; i < 5 && kOpenDump.find("RvUI_Window_Enchant ") == std::string::npos; ++i) {
        m_kRun.Do(ClickOn(kSkills, kSkillList, {"BottomBar", "Left"}));
        kOpenDump = m_kRun.WaitForDump("enchant", "RvUI_Window_Enchant ", 8);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("game 426", 10, 1)) << m_kRun.ServerLog() << kOpenDump;
    const std::string kOpen = WindowInDump(kOpenDump, kWindow);
    // (Its guidance names the enchanting; no rate shows yet and the execute button is disabled.)
    EXPECT_TRUE(DumpShows(kOpen, {std::string("\"") + ENCHANT_SKILL_NAME + "\"",
                                  std::string("\"") + ENCHANT_SKILL_NAME + "に使う品を選ぶ\"", "\"成功率\"",
                                  "\"Rate\" (326,299,357,314) \"--%\"", "\"Execute\" (142,303,229,330) disabled",
                                  "\"やめる\""}))
        << kOpenDump;
    EXPECT_NE(WindowInDump(kOpenDump, kListWindow), "") << kOpenDump;

    // The stone dragged from the list onto the window goes into the stone's slot (446: its object, slot code 1);
    // the sword then into the weapon's (446: its object, 0): the server's answer shows the enchanted sword as the
    // result with its rate, and the execute button is enabled.
    const auto DragOnto = [&](const std::string& kDump, int iSlot) {
        const std::string kClick = ClickOn(kDump, kListWindow, {"Frame" + std::to_string(iSlot)});
        return kClick.empty() ? std::string() : "drag " + kClick.substr(6) + " 312 300";
    };
    // (Dragged again until the server has one more placement than before.)
    const auto Place = [&](const std::string& kDump, int iSlot, int iBefore) {
        for (int i = 0; i < 5 && m_kRun.CountLog("game 446") <= iBefore; ++i) {
            m_kRun.Do(DragOnto(kDump, iSlot));
            m_kRun.WaitForRequest("game 446", 4, iBefore);
        }
        return m_kRun.WaitForRequest("game 446", 10, iBefore);
    };
    // Whether the enchant window's slot shows an item in the checkpoint's picture: the stone's and the sword's icons
    // are bright (red, bronze) where an empty slot is dark.
    const auto SlotHolds = [&](const std::string& kName, const std::string& kDump, int iSlot) {
        const std::string kClick = ClickOn(kDump, kWindow, {"Panel", "Slot" + std::to_string(iSlot)});
        int iX = 0, iY = 0;
        if (std::sscanf(kClick.c_str(), "click %d %d", &iX, &iY) != 2)
            return false;
        const Picture kPicture(m_kRun.PicturePath(kName));
        return kPicture.Count(iX - 13, iY - 13, iX + 13, iY + 13, [](int r, int, int) { return r >= 140; }) >= 150;
    };
    // The server refuses a placement as an item not for its slot (-12) or a weapon that takes no enchantment of the
    // stone (-13): the chat tells it under the skill's name, the slot stays empty and no rate shows, and the window
    // stays open for another try.
    const std::string kNotForIt = std::string(ENCHANT_SKILL_NAME) + "に使えないアイテムです。";
    const auto Refused = [&](const std::string& kName, int iSlot, int iLines) {
        std::string kDump = m_kRun.WaitForDump(kName, kNotForIt, 10);
        for (int i = 0; i < 40 && CountIn(kDump, kNotForIt) < iLines; ++i)
            kDump = m_kRun.Checkpoint(kName);
        EXPECT_EQ(CountIn(kDump, kNotForIt), iLines) << kDump;
        EXPECT_FALSE(SlotHolds(kName, kDump, iSlot)) << kDump;
        EXPECT_TRUE(DumpShows(WindowInDump(kDump, kWindow),
                              {"\"Rate\" (326,299,357,314) \"--%\"", "\"Execute\" (142,303,229,330) disabled"}))
            << kDump;
        EXPECT_NE(WindowInDump(kDump, kListWindow), "") << kDump;
        EXPECT_EQ(kDump.find("<<NO_DATA>>"), std::string::npos) << kDump;
        return kDump;
    };
    m_kRun.Server("craft place-refuse -12");
    ASSERT_TRUE(m_kRun.WaitForRequest("craft next enchanting placement refused with -12", 15)) << m_kRun.ServerLog();
    ASSERT_TRUE(Place(kOpenDump, iStoneSlot, 0)) << m_kRun.ServerLog();
    const std::string kStoneRefused = Refused("stone-refused", 0, 1);
    ASSERT_TRUE(Place(kStoneRefused, iStoneSlot, 1)) << m_kRun.ServerLog();
    std::string kStoneDump = m_kRun.Checkpoint("stone-placed");
    for (int i = 0; i < 40 && !SlotHolds("stone-placed", kStoneDump, 0); ++i)
        kStoneDump = m_kRun.Checkpoint("stone-placed");
    EXPECT_TRUE(SlotHolds("stone-placed", kStoneDump, 0)) << kStoneDump;
    m_kRun.Server("craft place-refuse -13");
    ASSERT_TRUE(m_kRun.WaitForRequest("craft next enchanting placement refused with -13", 15)) << m_kRun.ServerLog();
    ASSERT_TRUE(Place(kStoneDump, iSwordSlot, 2)) << m_kRun.ServerLog();
    const std::string kSwordRefused = Refused("sword-refused", 1, 2);
    EXPECT_TRUE(SlotHolds("sword-refused", kSwordRefused, 0)) << kSwordRefused;
    ASSERT_TRUE(Place(kSwordRefused, iSwordSlot, 3)) << m_kRun.ServerLog();
    std::string kSwordDump;
    const std::string kRate = std::to_string(ENCHANT_RATE) + "%";
    kSwordDump = m_kRun.WaitForDump("sword-placed", kRate, 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kSwordDump, kWindow),
                          {"\"Rate\" (326,299,357,314) \"" + kRate + "\"", "\"Execute\" (142,303,229,330)",
                           std::string("\"") + ENCHANT_SKILL_NAME + "を実行できます。\""}))
        << kSwordDump;
    EXPECT_EQ(WindowInDump(kSwordDump, kWindow).find("\"Execute\" (142,303,229,330) disabled"), std::string::npos)
        << kSwordDump;
    // The result's balloon: the sword under the enchantment's name, with the enchantment's effect and value.
    const std::string kEnchantedName = std::string(ENCHANT_NAME) + "ブロンズソード";
    const std::string kResult = ClickOn(kSwordDump, kWindow, {"Panel", "Slot2"});
    ASSERT_FALSE(kResult.empty()) << kSwordDump;
    m_kRun.Do("move " + kResult.substr(6));
    const std::string kBalloon = m_kRun.WaitForDump("result-balloon", kEnchantedName, 10);
    EXPECT_TRUE(DumpShows(kBalloon, {kEnchantedName, std::string(ENCHANT_EFFECT) + " +" +
                                                         std::to_string(ENCHANT_VALUE)}))
        << kBalloon;

    // Executed (449: the first result): the server enchants the sword and uses up the stone; the chat tells it
    // and the windows close.
    m_kRun.Do(ClickOn(kSwordDump, kWindow, {"Panel", "Execute"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 449", 15)) << m_kRun.ServerLog() << kSwordDump;
    // (The enchanting ends a frame or more after its notice: the dump is taken again until its windows are closed.)
    std::string kDone = m_kRun.WaitForDump("enchanted", "武器エンチャントに成功しました。", 15);
    for (int i = 0; i < 40 && (WindowInDump(kDone, kWindow) != "" || WindowInDump(kDone, kListWindow) != ""); ++i)
        kDone = m_kRun.Checkpoint("enchanted");
    EXPECT_NE(kDone.find("武器エンチャントに成功しました。"), std::string::npos) << kDone;
    EXPECT_EQ(WindowInDump(kDone, kWindow), "") << kDone;
    EXPECT_EQ(WindowInDump(kDone, kListWindow), "") << kDone;
    EXPECT_TRUE(m_kRun.WaitForRequest("game 49", 15)) << m_kRun.ServerLog();
    // The armour's enchanting: with the ward stone and the bronze mail in the bag, the page's second skill used
    // from the list starts it (426: its skill, the player); its window is the armour's. The stone and the mail
    // dragged in show the mail under the enchantment's name as the result with the server's rate; executed (449),
    // the server puts the enchantment into the mail's second enchant slot.
    m_kRun.Server("item give " + std::to_string(ARMOUR_ENCHANT_MAIL));
    m_kRun.Server("item give " + std::to_string(ARMOUR_ENCHANT_STONE));
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(ARMOUR_ENCHANT_STONE) + " x 1 put into slot", 15))
        << m_kRun.ServerLog();
    const int iMailSlot = SlotOf(ARMOUR_ENCHANT_MAIL);
    const int iWardSlot = SlotOf(ARMOUR_ENCHANT_STONE);
    // (The skill list is still open; its key opens it when it is not.)
    std::string kSkillsAgain = m_kRun.Checkpoint("skills-again");
    for (int i = 0; i < 3 && WindowInDump(kSkillsAgain, kSkillList).empty(); ++i) {
        m_kRun.Do("key K");
        kSkillsAgain = m_kRun.WaitForDump("skills-again", "RvUI_Window_SkillList", 5);
    }
    const std::string kArmourCell = PageCell(kSkillsAgain, "Cell1");
    ASSERT_FALSE(kArmourCell.empty()) << kSkillsAgain;
    m_kRun.Do(kArmourCell);
    m_kRun.Checkpoint("armour-skill-selected");
    std::string kArmourDump;
    for (int i = 0; i < 5 && kArmourDump.find("RvUI_Window_Enchant ") == std::string::npos; ++i) {
        m_kRun.Do(ClickOn(kSkillsAgain, kSkillList, {"BottomBar", "Left"}));
        kArmourDump = m_kRun.WaitForDump("armour-enchant", "RvUI_Window_Enchant ", 8);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("game 426", 10, 2)) << m_kRun.ServerLog() << kArmourDump;
    EXPECT_TRUE(DumpShows(WindowInDump(kArmourDump, kWindow),
                          {std::string("\"") + ARMOUR_ENCHANT_SKILL_NAME + "\"",
                           std::string("\"") + ARMOUR_ENCHANT_SKILL_NAME + "に使う品を選ぶ\"",
                           "\"Rate\" (326,299,357,314) \"--%\""}))
        << kArmourDump;
    ASSERT_TRUE(Place(kArmourDump, iWardSlot, 4)) << m_kRun.ServerLog();
    const std::string kWardPlaced = m_kRun.Checkpoint("ward-placed");
    ASSERT_TRUE(Place(kWardPlaced, iMailSlot, 5)) << m_kRun.ServerLog();
    const std::string kArmourRate = std::to_string(ARMOUR_ENCHANT_RATE) + "%";
    const std::string kMailDump = m_kRun.WaitForDump("mail-placed", kArmourRate, 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kMailDump, kWindow),
                          {"\"Rate\" (326,299,357,314) \"" + kArmourRate + "\"",
                           std::string("\"") + ARMOUR_ENCHANT_SKILL_NAME + "を実行できます。\""}))
        << kMailDump;
    // (The second half's name without its mark, before the mail's.)
    const std::string kWardedName = std::string(ARMOUR_ENCHANT_NAME + 1) + "ブロンズメイル";
    const std::string kMailResult = ClickOn(kMailDump, kWindow, {"Panel", "Slot2"});
    ASSERT_FALSE(kMailResult.empty()) << kMailDump;
    m_kRun.Do("move " + kMailResult.substr(6));
    const std::string kMailBalloon = m_kRun.WaitForDump("mail-balloon", kWardedName, 10);
    EXPECT_TRUE(DumpShows(kMailBalloon, {kWardedName, std::string(ARMOUR_ENCHANT_EFFECT) + " +" +
                                                          std::to_string(ARMOUR_ENCHANT_VALUE)}))
        << kMailBalloon;
    m_kRun.Do(ClickOn(kMailDump, kWindow, {"Panel", "Execute"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 449", 15, 1)) << m_kRun.ServerLog() << kMailDump;
    std::string kWarded = m_kRun.WaitForDump("mail-enchanted", "防具エンチャントに成功しました。", 15);
    for (int i = 0; i < 40 && (WindowInDump(kWarded, kWindow) != "" || WindowInDump(kWarded, kListWindow) != ""); ++i)
        kWarded = m_kRun.Checkpoint("mail-enchanted");
    EXPECT_NE(kWarded.find("防具エンチャントに成功しました。"), std::string::npos) << kWarded;
    EXPECT_EQ(WindowInDump(kWarded, kWindow), "") << kWarded;
    EXPECT_EQ(kWarded.find("<<NO_DATA>>"), std::string::npos) << kWarded;
    EXPECT_NE(m_kRun.ServerLog().find("game 449 enchanting of 60003 with 60004: enchanted"), std::string::npos)
        << m_kRun.ServerLog();

    // The bag holds one item fewer, and names the sword with its enchantment.
    m_kRun.Do("click 801 744");
    const std::string kBagWindow = "RvUI_Window_IconTable \"IconTable\"";
    const std::string kBag = m_kRun.WaitForDump("bag", "\"07/50\"", 15);
    EXPECT_NE(WindowInDump(kBag, kBagWindow).find("\"07/50\""), std::string::npos) << kBag;
    const std::string kSword = ClickOn(kBag, kBagWindow, {"Slot" + std::to_string(iSwordSlot)});
    ASSERT_FALSE(kSword.empty()) << kBag;
    m_kRun.Do("move " + kSword.substr(6));
    const std::string kNamed = m_kRun.WaitForDump("bag-sword", kEnchantedName, 10);
    EXPECT_NE(kNamed.find(kEnchantedName), std::string::npos) << kNamed;
    EXPECT_NE(m_kRun.ServerLog().find("game 449 enchanting of 60001 with 60002: enchanted"), std::string::npos)
        << m_kRun.ServerLog();

    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 28", ""},
                                 {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 495", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 491", PacketBytes().Int(PICKING_UNIT).Char(PICKING_KEY).Hex()},
                                 {"game 493", PacketBytes()
                                                  .Int(PICKING_UNIT)
                                                  .Char(PICKING_KEY)
                                                  .Char(static_cast<int8_t>(iAnswer))
                                                  .Hex()},
                                 {"game 426", PacketBytes().Int(PRODUCTION_SKILL).Int(1001).Hex()},
                                 {"game 510", PacketBytes().UInt(1).LongLong(0).LongLong(0).Hex()},
                                 {"game 48", PacketBytes().Int(1001).UInt(ENCHANT_SKILL).UInt(0).Hex()},
                                 {"game 426", PacketBytes().Int(ENCHANT_SKILL).Int(1001).Hex()},
                                 {"game 446", PacketBytes().LongLong(60002).Int(1).Hex()},
                                 {"game 446", PacketBytes().LongLong(60002).Int(1).Hex()},
                                 {"game 446", PacketBytes().LongLong(60001).Int(0).Hex()},
                                 {"game 446", PacketBytes().LongLong(60001).Int(0).Hex()},
                                 {"game 449", PacketBytes().Char(0).Hex()},
                                 {"game 49", PacketBytes().Int(1001).Hex() + "*"},
                                 {"game 48", PacketBytes().Int(1001).UInt(ARMOUR_ENCHANT_SKILL).UInt(0).Hex()},
                                 {"game 426", PacketBytes().Int(ARMOUR_ENCHANT_SKILL).Int(1001).Hex()},
                                 {"game 446", PacketBytes().LongLong(60004).Int(1).Hex()},
                                 {"game 446", PacketBytes().LongLong(60003).Int(0).Hex()},
                                 {"game 449", PacketBytes().Char(0).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
