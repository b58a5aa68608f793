// Items and commerce as a player meets them on the sample folder: the real client steered in the zone of the
// sample server, the bag, the NPC shops, equipment, storage, crafting and trade. The items, prices and the bag the
// server starts with are those of the sample's item world (client/sample/SampleItemWorld.h): 5,000 in money,
// five potions (50 each, sold for 25) in slot 0 and a short sword at 30 of its 50 durability (2 a point) in slot 3.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "client/sample/SampleItemWorld.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

namespace sampleroad_test {

class SampleItemRoadTest : public ::testing::Test
{
protected:
    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};

    // The lines of a bag cell in a dump, up to the next cell's ("" when it is not there).
    static std::string BagCell(const std::string& kDump, int iSlot) { return CellInDump(kDump, "Slot", iSlot); }

    // The first window of the class whose part of the dump holds the text ("" when none does): a window class
    // several windows share.
    static std::string WindowWith(const std::string& kDump, const std::string& kClass, const std::string& kText)
    {
        for (size_t stAt = kDump.find(kClass); stAt != std::string::npos; stAt = kDump.find(kClass, stAt + 1)) {
            const std::string kWindow = WindowInDump(kDump.substr(stAt), kClass);
            if (kWindow.find(kText) != std::string::npos)
                return kWindow;
        }
        return "";
    }

    // Checkpoints under the name until the dump shows every text, or the seconds are over; the last dump.
    std::string WaitForAll(const std::string& kName, const std::vector<std::string>& kTexts, double dSeconds = 15.0)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        std::string kDump = m_kRun.Checkpoint(kName);
        while (!DumpShows(kDump, kTexts) && std::chrono::steady_clock::now() < kDeadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            kDump = m_kRun.Checkpoint(kName);
        }
        return kDump;
    }

    // Clicks until the dump shows the text (the run's clicks again while the client is busy); the last dump.
    std::string ClickUntil(const std::string& kClick, const std::string& kName, const std::string& kText,
                           int iTries = 3, double dSeconds = 8.0)
    {
        return m_kRun.ClickUntil(kClick, kName, kText, iTries, dSeconds);
    }

    // Checkpoints under the name until the window's control shows enabled (a button stays disabled while a board's
    // request is out and a few seconds after it), or the seconds are over; the last dump.
    std::string WaitForEnabled(const std::string& kName, const std::string& kWindow, const std::string& kControl,
                               double dSeconds = 15.0)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        std::string kDump;
        bool bEnabled = false;
        while (!bEnabled) {
            if (!kDump.empty()) {
                if (std::chrono::steady_clock::now() > kDeadline)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            kDump = m_kRun.Checkpoint(kName);
            for (const DumpControl& kShown : ReadDump(WindowInDump(kDump, kWindow)))
                if (kShown.kName == kControl)
                    bEnabled = kShown.kLine.find(") disabled") == std::string::npos;
        }
        EXPECT_TRUE(bEnabled) << kControl << "\n" << kDump;
        return kDump;
    }

    // Clicks until the server has taken the request (its iSkip earlier ones not counted).
    bool ClickForRequest(const std::string& kClick, const std::string& kRequest, int iSkip = 0, int iTries = 3)
    {
        for (int i = 0; i < iTries; ++i) {
            m_kRun.Do(kClick);
            if (m_kRun.WaitForRequest(kRequest, 8, iSkip))
                return true;
        }
        return false;
    }

    // The player's figure in the zone's pictures (it stands with its back to the camera, in the middle): the
    // breastplate's leather about its body, and the blade standing up in its right hand, beside its head.
    static int Leather(const Picture& kPicture)
    {
        return kPicture.Count(450, 260, 590, 480, [](int r, int g, int b) {
            return r > g && g > b && r - b >= 40 && r <= 150 && g * 10 >= r * 4 && g * 10 <= r * 8;
        });
    }
    static int Steel(const Picture& kPicture)
    {
        return kPicture.Count(570, 185, 610, 265, [](int r, int, int b) { return b >= r + 8 && b >= 140; });
    }

    // Checkpoints under the name until the picture's count reaches the least, or the seconds are over (a worn
    // part loads in the background); the last count.
    template <class Count> int WaitForLook(const std::string& kName, Count tCount, int iLeast, double dSeconds = 10.0)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        int iCount = 0;
        do {
            m_kRun.Checkpoint(kName);
            iCount = tCount(Picture(m_kRun.PicturePath(kName)));
        } while (iCount < iLeast && std::chrono::steady_clock::now() < kDeadline);
        return iCount;
    }
};

// (a) The NPC's scene opens its buying, selling and repair shops in turn: a potion is bought and one sold, the
// sword repaired, and the money and the bag follow the server's answers.
TEST_F(SampleItemRoadTest, BuySellAndRepairAtTheNpc)
{
    ASSERT_TRUE(m_kRun.EnterZone());

    // The buying shop: the catalogue's one category and its three products, the money of the bag in the header.
    // The keeper comes first: his figure stands ahead of the player, to its right (his tunic beside the pillar,
    // above the player's right shoulder and left of the devil).
    const auto TunicIn = [](const Picture& kPicture, int iLeft, int iTop, int iRight, int iBottom) {
        return kPicture.Count(iLeft, iTop, iRight, iBottom,
                              [](int r, int g, int b) { return r >= 120 && g <= 90 && b <= 90 && r - g >= 60; });
    };
    const auto Tunic = [&](const Picture& kPicture) { return TunicIn(kPicture, 555, 165, 608, 255); };
    EXPECT_LT(Tunic(Picture(m_kRun.PicturePath("zone"))), 50);
    m_kRun.Server("item shop buy");
    EXPECT_GE(WaitForLook("keeper", Tunic, 500, 5.0), 500);
    ASSERT_TRUE(m_kRun.WaitForRequest("game 144"));
    const std::string kShop =
        WindowInDump(m_kRun.WaitForDump("shop", "\"ショートソード\""), "RvUI_Window_Shop \"Shop\"");
    EXPECT_TRUE(DumpShows(kShop, {"\"ショップ\"", "\"回復薬\"", "\"魔法の水\"", "\"ショートソード\"", "\"50\"",
                                  "\"80\"", "\"1,200\"", "\"5,000\"", "\"購入\"", "\"閉じる\""}))
        << kShop;
    // The keeper greets the player in a balloon.
    const std::string kGreeting =
        WindowInDump(m_kRun.WaitForDump("greeting", "いらっしゃい", 10), "RvUI_Window_SpeechBalloon \"SpeechBalloon\"");
    EXPECT_NE(kGreeting.find("\"いらっしゃい！ゆっくり見ていってくれ。\""), std::string::npos) << kGreeting;
    // The scene's camera looks at him from his side, past him to the right: he stands left of the shop's window
    // (the player is hidden while the scene plays), and the balloon over his head, on the screen.
    int iLeft = -1, iTop = -1, iRight = -1, iBottom = -1;
    const size_t stBox = kGreeting.find("\"SpeechBalloon\" (");
    ASSERT_NE(stBox, std::string::npos) << kGreeting;
    ASSERT_EQ(
        std::sscanf(kGreeting.c_str() + stBox, "\"SpeechBalloon\" (%d,%d,%d,%d)", &iLeft, &iTop, &iRight, &iBottom), 4);
    EXPECT_TRUE(iLeft >= 0 && iTop >= 0 && iRight <= 512 && iBottom < 768) << kGreeting;
    const Picture kGreeted(m_kRun.PicturePath("greeting"));
    EXPECT_GE(TunicIn(kGreeted, 0, 0, 512, 768), 300);
    EXPECT_GE(TunicIn(kGreeted, iLeft, iBottom, iRight, 768), 200) << kGreeting;
    EXPECT_LT(TunicIn(kGreeted, 0, 0, 512, iBottom), 20) << kGreeting;
    // A potion (once the amounts' answer has refreshed the window): its cell, buy, one on the keypad (the total is
    // its price), OK.
    ASSERT_TRUE(m_kRun.WaitForRequest("item answers 145", 10));
    m_kRun.Checkpoint("amounts");
    ClickUntil("click 600 260", "selected", "\"Button0\" (3,0,44,16) \"購入\"");
    ClickUntil("click 530 678", "count", "\"Maximum\" (120,198,211,209) \"20\"");
    const std::string kCount = WindowInDump(WaitForAll("count", {"\"回復薬\"", "\"Maximum\" (120,198,211,209) \"20\""}),
                                            "RvUI_Window_Shop_ConfirmStack \"ShopConfirmStack\"");
    EXPECT_TRUE(DumpShows(kCount, {"\"回復薬\"", "\"個数の確認\"", "\"20\"", "\"決定\"", "\"取消\""})) << kCount;
    ClickUntil("click 439 488", "count1", "\"Value\" (155,3,211,14) \"50\"");
    ASSERT_TRUE(ClickForRequest("click 410 543", "game 148"));
    const std::string kBought =
        WindowInDump(m_kRun.WaitForDump("bought", "\"4,950\"", 15), "RvUI_Window_Shop \"Shop\"");
    EXPECT_NE(kBought.find("\"4,950\""), std::string::npos) << kBought;
    // The bag beside the shop holds six potions now.
    const std::string kBag = WindowInDump(ClickUntil("click 712 678", "bag", "Shop_Inventory"),
                                          "RvUI_Window_Shop_Inventory \"ShopInventory\"");
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"閉じる\""})) << kBag;
    ASSERT_TRUE(ClickForRequest("click 992 678", "game 183"));

    // The selling shop: one potion of the stack of six goes for 25.
    m_kRun.Server("item shop sell");
    m_kRun.WaitForDump("sell", "\"売却\"", 10);
    // The potions' cell: the first press selects it, the second opens the count.
    ClickUntil("click 528 322", "sellcount", "\"Maximum\" (120,198,211,209) \"6\"", 5, 3.0);
    ClickUntil("click 439 488", "sellcount1", "\"Value\" (155,3,211,14) \"25\"");
    ASSERT_TRUE(ClickForRequest("click 410 543", "game 150"));
    // The sell window refills on the result; the money it shows is the one the client has counted by then (the
    // next window shows the new amount in any case).
    const std::string kSold = WindowInDump(m_kRun.WaitForDump("sold", "\"4,975\"", 5), "RvUI_Window_IconTable");
    EXPECT_TRUE(DumpShows(kSold, {"\"売却\"", "\"05/50\""})) << kSold;
    EXPECT_NE(BagCell(kSold, 0).find("\"5\""), std::string::npos) << kSold;
    ASSERT_TRUE(ClickForRequest("click 850 537", "game 183", 1));

    // The repair shop, with the money of the sale: the sword's 20 missing points at 2 each.
    m_kRun.Server("item shop repair");
    const std::string kRepair = WindowInDump(m_kRun.WaitForDump("repair", "\"4,975\"", 10), "RvUI_Window_IconTable");
    EXPECT_TRUE(DumpShows(kRepair, {"\"修理\"", "\"4,975\""})) << kRepair;
    // The sword's cell, selected and pressed again.
    const std::string kConfirm = WindowInDump(ClickUntil("click 640 322", "repairconfirm", "修理代", 5, 3.0),
                                              "RvUI_Window_Shop_Confirm \"ShopConfirm\"");
    EXPECT_TRUE(DumpShows(kConfirm, {"\"ショートソードの修理代は 40 です。(修理 1)\"", "\"はい\"", "\"いいえ\""}))
        << kConfirm;
    ASSERT_TRUE(ClickForRequest("click 441 496", "game 246"));
    m_kRun.WaitForDump("repaired", "\"4,935\"", 5);
    ASSERT_TRUE(ClickForRequest("click 850 537", "game 183", 2));
    // The bag from the menu: the money after the repair.
    const std::string kBagAfter =
        WindowInDump(ClickUntil("click 801 744", "bag-after", "\"4,935\""), "RvUI_Window_IconTable \"IconTable\"");
    EXPECT_TRUE(DumpShows(kBagAfter, {"\"所持品\"", "\"4,935\"", "\"05/50\""})) << kBagAfter;

    // The requests in the shops' order, with their bodies: the catalogue (shop, cached version), the amounts, the
    // purchase (shop, version, product, count, no recipient, no message), the scene going on, the sale (shop,
    // version, the potions' object, one) and the repair (shop, version, the sword's object, its missing points).
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 146", PacketBytes().Int(1).Int(0).Hex()},
                                 {"game 144", ""},
                                 {"game 148", PacketBytes().Int(1).Int(1).Int(1).Int(1).String("").String("").Hex()},
                                 {"game 183", PacketBytes().Int(0).Hex()},
                                 {"game 146", PacketBytes().Int(2).Int(0).Hex()},
                                 {"game 150", PacketBytes().Int(2).Int(1).LongLong(50001).UInt(1).Hex()},
                                 {"game 183", PacketBytes().Int(0).Hex()},
                                 {"game 146", PacketBytes().Int(3).Int(0).Hex()},
                                 {"game 246", PacketBytes().Int(3).Int(1).LongLong(50002).UInt(20).Hex()},
                                 {"game 183", PacketBytes().Int(0).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// (b) The bag from the menu (its slot 2) and its key items: the sword and the armour worn, their worn marks in the bag
// and their parts on the player's figure; (c) a potion used from it; (g) a direct trade with the other player
// completed, and one cancelled.
TEST_F(SampleItemRoadTest, TheBagEquipsAWeaponAndArmourAndUsesAPotion)
{
    // The bazaar post's key (no default one), as a player's saved key configuration holds it: B.
    std::ofstream(m_kFolder / (std::string(SampleRun::CLIENT_FOLDER) + "/KeyConfigOption.txt"))
        << "-CallBazaarPost 48\n";
    ASSERT_TRUE(m_kRun.EnterZone());
    const std::string kBag =
        WindowInDump(ClickUntil("click 801 744", "bag", "\"所持品\""), "RvUI_Window_IconTable \"IconTable\"");
    EXPECT_TRUE(
        DumpShows(kBag, {"\"所持品\"", "\"05/50\"", "\"5,000\"", "\"使う\"", "\"整理\"", "\"分割\"", "\"捨てる\"",
                         "\"情報\"", "\"閉じる\"", "\"タンク\"", "\"大切な物\"", "\"地図\"", "\"詳細\""}))
        << kBag;
    EXPECT_NE(BagCell(kBag, 0).find("\"5\""), std::string::npos) << kBag;
    // An empty cell (slot 1) shows the faint background, not a white square; the figure wears neither yet.
    const Picture kBare(m_kRun.PicturePath("bag"));
    EXPECT_LT(kBare.Count(690, 458, 722, 490, [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }), 10);
    EXPECT_LT(Leather(kBare), 50);
    EXPECT_LT(Steel(kBare), 10);
    // The sword (slot 3), then the armour (slot 4): selected, the use button says equip, pressed; the figure shows
    // the blade in its hand, then the breastplate.
    const struct
    {
        const char* pcName;
        const char* pcClick;
        int iSlot;
        int (*pfnCount)(const Picture&);
        int iLeast;
    } akWorn[] = {{"sword", "click 780 474", 3, Steel, 40}, {"armour", "click 817 474", 4, Leather, 1000}};
    int iUses = 0;
    for (const auto& kWorn : akWorn) {
        ClickUntil(kWorn.pcClick, std::string(kWorn.pcName) + "-selected", "(3,1,44,17) \"装備\"");
        EXPECT_TRUE(ClickForRequest("click 672 687", "game 48", iUses++)) << kWorn.pcName;
        const std::string kDump =
            WindowInDump(m_kRun.WaitForDump(std::string(kWorn.pcName) + "-worn", "(3,1,44,17) \"外す\"", 10),
                         "RvUI_Window_IconTable \"IconTable\"");
        EXPECT_NE(BagCell(kDump, kWorn.iSlot).find("\"E\""), std::string::npos) << kWorn.pcName << "\n" << kDump;
        EXPECT_GE(WaitForLook(std::string(kWorn.pcName) + "-look", kWorn.pfnCount, kWorn.iLeast), kWorn.iLeast)
            << kWorn.pcName;
    }
    // (c) A potion after five of the field devil's blows (12 each): 60 of 120 HP, then 50 more, and one potion
    // fewer.
    for (int i = 0; i < 5; ++i)
        m_kRun.Server("battle attack");
    const std::string kHurt =
        WindowInDump(m_kRun.WaitForDump("hurt", "\"60/120\"", 15), "RvUI_Window_Information \"PlayerInformation\"");
    EXPECT_NE(kHurt.find("\"60/120\""), std::string::npos) << kHurt;
    ClickUntil("click 669 474", "potion-selected", "(3,1,44,17) \"使う\"");
    EXPECT_TRUE(ClickForRequest("click 672 687", "game 363"));
    const std::string kHealed = m_kRun.WaitForDump("healed", "\"110/120\"", 15);
    EXPECT_NE(WindowInDump(kHealed, "RvUI_Window_Information \"PlayerInformation\"").find("\"110/120\""),
              std::string::npos)
        << kHealed;
    EXPECT_NE(BagCell(WindowInDump(kHealed, "RvUI_Window_IconTable \"IconTable\""), 0).find("\"4\""), std::string::npos)
        << kHealed;
    // (g) A direct trade: the other player (ミナト) asks, the player says yes; the trade window shows both names
    // and his ether; the potions are dragged into the own offer, the offer locked (he locks too) and the trade
    // confirmed (he confirms too): the potions leave the bag and the ether comes in.
    const std::string kTradeWindow = "RvUI_Window_NewTrade \"NewTrade\"";
    const std::string kYesNo = "RvUI_Window_YesNo_WideVer \"YesNoWide\"";
    m_kRun.Server("item trade");
    // (The question runs over two lines: its buttons are found in the whole dump.)
    const std::string kAsk = m_kRun.WaitForDump("trade-ask", "取引しますか", 15);
    EXPECT_NE(WindowInDump(kAsk, kYesNo).find("ミナトさんから取引の申し込みがありました"), std::string::npos) << kAsk;
    m_kRun.Do(ClickOn(kAsk, kYesNo, {"AnswerBar", "Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 128", 10)) << m_kRun.ServerLog();
    const std::string kTrade = WindowInDump(WaitForAll("trade", {"RvUI_Window_NewTrade", "\"1\""}), kTradeWindow);
    EXPECT_TRUE(DumpShows(kTrade, {"\"取引\"", "\"ミナト\"", "\"アキラ\"", "\"決定\"", "\"キャンセル\"",
                                   "\"アイテムを選んでください\"", "\"相手が選んでいます\""}))
        << kTrade;
    m_kRun.Do("drag 552 477 553 180");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 130", 10)) << m_kRun.ServerLog();
    // His ether (one) in his first slot, the four potions in the own first slot.
    const auto FirstSlotOf = [&](const std::string& kWindow, const std::string& kSide) {
        const size_t stAt = kWindow.find("\"" + kSide + "\"");
        return stAt == std::string::npos ? std::string()
                                         : kWindow.substr(stAt, kWindow.find("\"Frame1\"", stAt) - stAt);
    };
    std::string kOffered;
    for (int i = 0; i < 40 && (FirstSlotOf(kOffered, "Partner").find("\"1\"") == std::string::npos ||
                               FirstSlotOf(kOffered, "Own").find("\"4\"") == std::string::npos);
         ++i)
        kOffered = WindowInDump(m_kRun.Checkpoint("trade-offered"), kTradeWindow);
    EXPECT_NE(FirstSlotOf(kOffered, "Partner").find("\"1\""), std::string::npos) << kOffered;
    EXPECT_NE(FirstSlotOf(kOffered, "Own").find("\"4\""), std::string::npos) << kOffered;
    m_kRun.Do(ClickOn(kOffered, kTradeWindow, {"Lock"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 133", 10)) << m_kRun.ServerLog();
    const std::string kLocked = WindowInDump(WaitForAll("trade-locked", {"\"取引できます\""}), kTradeWindow);
    EXPECT_TRUE(DumpShows(kLocked, {"\"取引できます\"", "\"決定済み\""})) << kLocked;
    m_kRun.Do(ClickOn(kLocked, kTradeWindow, {"Trade"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 136", 10)) << m_kRun.ServerLog();
    std::string kTraded = m_kRun.Checkpoint("traded");
    for (int i = 0; i < 40 && WindowInDump(kTraded, kTradeWindow) != ""; ++i)
        kTraded = m_kRun.Checkpoint("traded");
    EXPECT_EQ(WindowInDump(kTraded, kTradeWindow), "") << kTraded;
    // The bag, hidden while the trade took the screen, comes back by itself as it was.
    const std::string kBagTraded =
        WindowInDump(m_kRun.WaitForDump("bag-traded", "\"所持品\"", 10), "RvUI_Window_IconTable \"IconTable\"");
    EXPECT_NE(BagCell(kBagTraded, 0).find("\"1\""), std::string::npos) << kBagTraded;
    EXPECT_TRUE(DumpShows(kBagTraded, {"\"05/50\""})) << kBagTraded;

    // A second request, taken and then cancelled: the windows close and nothing changes hands.
    m_kRun.Server("item trade");
    const std::string kAskAgain = m_kRun.WaitForDump("trade-ask2", "取引しますか", 15);
    m_kRun.Do(ClickOn(kAskAgain, kYesNo, {"AnswerBar", "Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 128", 10, 1)) << m_kRun.ServerLog();
    const std::string kSecond = m_kRun.WaitForDump("trade2", "RvUI_Window_NewTrade", 15);
    m_kRun.Do(ClickOn(kSecond, kTradeWindow, {"Footer", "Cancel"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 139", 10)) << m_kRun.ServerLog();
    std::string kCancelled = m_kRun.Checkpoint("cancelled");
    for (int i = 0; i < 40 && WindowInDump(kCancelled, kTradeWindow) != ""; ++i)
        kCancelled = m_kRun.Checkpoint("cancelled");
    EXPECT_EQ(WindowInDump(kCancelled, kTradeWindow), "") << kCancelled;
    EXPECT_EQ(kCancelled.find("<<NO_DATA>>"), std::string::npos) << kCancelled;
    // The bag comes back after a cancelled trade too, and takes the player's clicks at once.
    const std::string kBagBack = m_kRun.WaitForDump("bag-cancelled", "\"タンク\"", 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kBagBack, "RvUI_Window_IconTable \"IconTable\""), {"\"所持品\"", "\"05/50\""}))
        << kBagBack;

    // The key items (the bag's button beside the tank's, the list in the bag's place): the two listed ones in their
    // order, never the hidden one; its "閉じる" closes the list.
    const std::string kKeyWindow = "RvUI_Window_Precious \"Precious\"";
    const std::string kKeysShown = ClickUntil("click 745 667", "key-items", "\"製作許可証\"");
    const std::string kKeys = WindowInDump(kKeysShown, kKeyWindow);
    EXPECT_TRUE(DumpShows(kKeys, {"\"大切な物\"", "\"製作許可証\"", "\"倉庫の鍵\"", "\"閉じる\""})) << kKeys;
    EXPECT_LT(kKeys.find("\"製作許可証\""), kKeys.find("\"倉庫の鍵\"")) << kKeys;
    EXPECT_EQ(kKeys.find("古い手紙"), std::string::npos) << kKeys;
    const std::string kCloseKeys = ClickOn(kKeysShown, kKeyWindow, {"Footer", "Button"});
    ASSERT_NE(kCloseKeys, "") << kKeys;
    m_kRun.Do(kCloseKeys);
    std::string kKeysClosed = m_kRun.Checkpoint("key-items-closed");
    for (int i = 0; i < 40 && WindowInDump(kKeysClosed, kKeyWindow) != ""; ++i)
        kKeysClosed = m_kRun.Checkpoint("key-items-closed");
    EXPECT_EQ(WindowInDump(kKeysClosed, kKeyWindow), "") << kKeysClosed;

    // (h) The bazaar: the scene turns the player to the other player's stall (its own bazaar asked for first: none
    // open), whose goods the shop window lists under the stall's title with their prices and kinds; the ether (the
    // first) bought at the stall's price: the money follows, the goods leave the stall; the window closes the talk.
    using namespace SampleItemWorld;
    const std::string kShop = "RvUI_Window_Shop \"Shop\"";
    m_kRun.Server("item bazaar");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 279", 15));
    // (The stall's title stands on the category's tab, which the dump does not list; the pictures show it.)
    const std::string kStall = WaitForAll("stall", {"\"魔法の水\"", "\"鉄鉱石\""});
    EXPECT_TRUE(DumpShows(WindowInDump(kStall, kShop), {"\"魔法の水\"", "\"x  2\"", "\"150\"",
                                                        "\"薬\"", "\"触媒石\"", "\"180\"", "\"素材\"", "\"120\"",
                                                        "\"5,000\"", "\"購入\"", "\"閉じる\""}))
        << kStall;
    // The stall's clerk (at the zone's spot of the stall) greets the player in a balloon over its head, on the
    // screen left of the shop's window.
    // (The stall's title stands in a balloon of its own: the clerk's is the one holding the greeting.)
    const std::string kClerkBalloon = m_kRun.WaitForDump("stall-greeting", "いらっしゃいませ。", 10);
    const size_t stGreeting = kClerkBalloon.find("\"いらっしゃいませ。ハルカの露店です。\"");
    ASSERT_NE(stGreeting, std::string::npos) << kClerkBalloon;
    int iClerkLeft = -1, iClerkTop = -1, iClerkRight = -1, iClerkBottom = -1;
    const size_t stClerkBox = kClerkBalloon.rfind("\"SpeechBalloon\" (", stGreeting);
    ASSERT_NE(stClerkBox, std::string::npos) << kClerkBalloon;
    ASSERT_EQ(std::sscanf(kClerkBalloon.c_str() + stClerkBox, "\"SpeechBalloon\" (%d,%d,%d,%d)", &iClerkLeft,
                          &iClerkTop, &iClerkRight, &iClerkBottom),
              4);
    EXPECT_TRUE(iClerkLeft >= 0 && iClerkTop >= 0 && iClerkRight <= 1024 && iClerkBottom < 768) << kClerkBalloon;
    // (The buy button is enabled once the task has taken the selection: a click before it would be lost.)
    m_kRun.Do(ClickOn(kStall, kShop, {"Cell0", "Entry"}));
    WaitForEnabled("stall-chosen", kShop, "Button0");
    const std::string kConfirmWindow = "RvUI_Window_Shop_Confirm \"ShopConfirm\"";
    const std::string kAsked =
        ClickUntil(ClickOn(kStall, kShop, {"ButtonBar", "Button0"}), "stall-confirm", "\"この品物を購入しますか？\"");
    EXPECT_TRUE(DumpShows(WindowInDump(kAsked, kConfirmWindow), {"\"魔法の水\"", "\"150\"", "\"はい\"", "\"いいえ\""}))
        << kAsked;
    ASSERT_TRUE(ClickForRequest(ClickOn(kAsked, kConfirmWindow, {"AnswerBar", "Yes"}), "game 287"));
    const std::string kBought = WaitForAll("stall-bought", {"\"4,850\""});
    const std::string kLeft = WindowInDump(kBought, kShop);
    EXPECT_TRUE(DumpShows(kLeft, {"\"4,850\"", "\"触媒石\"", "\"鉄鉱石\""})) << kBought;
    EXPECT_EQ(kLeft.find("\"魔法の水\""), std::string::npos) << kBought;
    m_kRun.Do(ClickOn(kBought, kShop, {"ButtonBar", "Button4"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 392", 15));
    std::string kStallClosed = m_kRun.Checkpoint("stall-closed");
    for (int i = 0; i < 40 && WindowInDump(kStallClosed, kShop) != ""; ++i)
        kStallClosed = m_kRun.Checkpoint("stall-closed");
    EXPECT_EQ(WindowInDump(kStallClosed, kShop), "") << kStallClosed;

    // The free stall beside it, rented: its terms (three hours for 100), the fee paid; the stall is then the
    // player's own (its record says so), whose clerk is chosen; the management opens, the bazaar's slots beside the
    // bag (its items allowed on sale).
    m_kRun.Server("item bazaar own");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 351", 15));
    const std::string kConfirm = "RvUI_Window_BazaarConfirm \"BazaarConfirm\"";
    const std::string kTerms = m_kRun.WaitForDump("terms", "\"100 で開く\"", 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kTerms, kConfirm),
                          {"\"この場所でバザーを開きますか？\"", "\"期間 180分\"", "\"100 で開く\"", "\"やめる\""}))
        << kTerms;
    ASSERT_TRUE(ClickForRequest(ClickOn(kTerms, kConfirm, {"Accept"}), "game 275"));
    const std::string kSelect = "RvUI_Window_BazaarSelect \"BazaarSelect\"";
    const std::string kClerk = m_kRun.WaitForDump("clerk", std::string("\"") + CLERK_NAME, 15);
    EXPECT_TRUE(DumpShows(WindowInDump(kClerk, kSelect), {"\"決定\"", "\"前へ\"", "\"次へ\""})) << kClerk;
    EXPECT_NE(kClerk.find("\"店員を選んでください。\""), std::string::npos) << kClerk;
    ASSERT_TRUE(ClickForRequest(ClickOn(kClerk, kSelect, {"Buttons", "Decide"}), "game 353"));
    const std::string kManaged = WaitForAll("managed", {"\"店じまい\"", "\"残り3時間\""});
    EXPECT_TRUE(DumpShows(WindowInDump(kManaged, "RvUI_Window_Bazaar \"Bazaar\""),
                          {"\"バザー\"", "\"残り3時間\"", "\"手数料\"", "\"設定\"", "\"取消\""}))
        << kManaged;
    EXPECT_TRUE(DumpShows(WindowInDump(kManaged, "RvUI_Window_BazaarInventory \"BazaarInventory\""),
                          {"\"所持品\"", "\"コメント\"", "\"完了\"", "\"出品\"", "\"店員\"", "\"店じまい\""}))
        << kManaged;
    // The ore (bag slot 10) selected and put out: the bazaar's first slot holds it, priced 120 on the keypad and
    // set: it goes on sale (281: the slot, the object, the price).
    const std::string kGoods = "RvUI_Window_BazaarInventory \"BazaarInventory\"";
    const std::string kOwnStall = "RvUI_Window_Bazaar \"Bazaar\"";
    m_kRun.Do("click 440 340; wait 10; " + ClickOn(kManaged, kGoods, {"ButtonBar", "Place"}));
    m_kRun.Do("wait 20; " + ClickOn(kManaged, kOwnStall, {"Key1"}) + "; wait 5; " +
              ClickOn(kManaged, kOwnStall, {"Key2"}) + "; wait 5; " + ClickOn(kManaged, kOwnStall, {"Key0"}));
    std::string kPriced = WaitForAll("priced", {"\"120\""});
    EXPECT_NE(CellInDump(WindowInDump(kPriced, kOwnStall), "Slot", 0).find("\"12\""), std::string::npos) << kPriced;
    // The fee on the price typed: the bazaar's rate (its record from the server) of it, rounded down.
    const auto FeeShown = [&](const std::string& kDump) {
        for (const DumpControl& kControl : ReadDump(WindowInDump(kDump, kOwnStall)))
            if (kControl.kName == "Fee")
                return kControl.kLine;
        return std::string();
    };
    EXPECT_NE(FeeShown(kPriced).find("\"" + std::to_string(120 * BAZAAR_FEE_RATE / 100) + "\""), std::string::npos)
        << kPriced;
    m_kRun.Do(ClickOn(kPriced, kOwnStall, {"ButtonBar", "Apply"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 281", 15)) << kPriced;

    // Running it. The ore (still selected) gets a new price: cleared, 1-5-0, set (285); the ether (bag slot 0) put
    // out beside it at 30 (281), then taken back by a second press on its slot (283: into the first free bag slot,
    // its own).
    const auto Keys = [&](const std::string& kDump, const std::string& kDigits) {
        std::string kSteps = ClickOn(kDump, kOwnStall, {"Key13"});
        for (char cDigit : kDigits)
            kSteps += "; wait 5; " + ClickOn(kDump, kOwnStall, {std::string("Key") + cDigit});
        return kSteps;
    };
    m_kRun.Do(Keys(kPriced, "150"));
    const std::string kRepriced = WaitForAll("repriced", {"\"150\""});
    EXPECT_NE(FeeShown(kRepriced).find("\"" + std::to_string(150 * BAZAAR_FEE_RATE / 100) + "\""), std::string::npos)
        << kRepriced;
    ASSERT_TRUE(ClickForRequest(ClickOn(kRepriced, kOwnStall, {"ButtonBar", "Apply"}), "game 285"));
    m_kRun.Do(ClickOn(kRepriced, kGoods, {"Slot0"}) + "; wait 10; " + ClickOn(kRepriced, kGoods, {"ButtonBar", "Place"}));
    m_kRun.Do("wait 20; " + Keys(kRepriced, "30"));
    const std::string kEther = WaitForAll("ether-priced", {"\"30\""});
    EXPECT_NE(CellInDump(WindowInDump(kEther, kOwnStall), "Slot", 1).find("\"3\""), std::string::npos) << kEther;
    ASSERT_TRUE(ClickForRequest(ClickOn(kEther, kOwnStall, {"ButtonBar", "Apply"}), "game 281", 1));
    ASSERT_TRUE(ClickForRequest(ClickOn(kEther, kOwnStall, {"Slot1"}), "game 283"));
    const auto EtherBack = [&](const std::string& kDump) {
        return CellInDump(WindowInDump(kDump, kOwnStall), "Slot", 1).find("\"3\"") == std::string::npos &&
               CellInDump(WindowInDump(kDump, kGoods), "Slot", 0).find("\"3\"") != std::string::npos;
    };
    std::string kBack = m_kRun.Checkpoint("ether-back");
    for (int i = 0; i < 40 && !EtherBack(kBack); ++i)
        kBack = m_kRun.Checkpoint("ether-back");
    EXPECT_EQ(CellInDump(WindowInDump(kBack, kOwnStall), "Slot", 1).find("\"3\""), std::string::npos) << kBack;
    EXPECT_NE(CellInDump(WindowInDump(kBack, kGoods), "Slot", 0).find("\"3\""), std::string::npos) << kBack;

    // The comment typed and the management finished (395): the talk ends. Another player buys the ore meanwhile
    // (the chat tells of it); the stall's scene again opens the management of the running bazaar at once, with the
    // comment and the ore's slot sold.
    m_kRun.Do(ClickOn(kBack, kGoods, {"Comment"}) + "; wait 10; text Welcome");
    const std::string kTyped = WaitForAll("comment", {"\"Welcome\""});
    ASSERT_TRUE(ClickForRequest(ClickOn(kTyped, kGoods, {"ButtonBar", "Finish"}), "game 395"));
    std::string kFinished = m_kRun.Checkpoint("finished");
    for (int i = 0; i < 40 && WindowInDump(kFinished, kGoods) != ""; ++i)
        kFinished = m_kRun.Checkpoint("finished");
    EXPECT_EQ(WindowInDump(kFinished, kGoods), "") << kFinished;
    m_kRun.Server("item bazaar sold");
    const std::string kSold = WaitForAll("sold", {"鉄鉱石が売れました。"});
    EXPECT_NE(kSold.find("鉄鉱石が売れました。"), std::string::npos) << kSold;
    m_kRun.Server("item bazaar own");
    const std::string kAgain = WaitForAll("managed-again", {"\"店じまい\"", "\"Welcome\""});
    EXPECT_NE(WindowInDump(kAgain, kGoods).find("\"Welcome\""), std::string::npos) << kAgain;
    EXPECT_EQ(CellInDump(WindowInDump(kAgain, kOwnStall), "Slot", 0).find("\"12\""), std::string::npos) << kAgain;
    kPriced = kAgain;

    // The bazaar closed from the management: its question in the wide dialog, yes; the server closes it and the
    // talk ends with the windows.
    const std::string kWide = "RvUI_Window_YesNo_WideVer \"YesNoWide\"";
    const std::string kAskClose =
        ClickUntil(ClickOn(kPriced, kGoods, {"ButtonBar", "Close"}), "close-asked", "\"バザーを閉じますか？\"");
    ASSERT_NE(WindowInDump(kAskClose, kWide), "") << kAskClose;
    ASSERT_TRUE(ClickForRequest(ClickOn(kAskClose, kWide, {"AnswerBar", "Yes"}), "game 277"));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 392", 15, 1));
    std::string kClosed = m_kRun.Checkpoint("bazaar-closed");
    for (int i = 0; i < 40 && WindowInDump(kClosed, kGoods) != ""; ++i)
        kClosed = m_kRun.Checkpoint("bazaar-closed");
    EXPECT_EQ(WindowInDump(kClosed, kGoods), "") << kClosed;
    EXPECT_EQ(WindowInDump(kClosed, kOwnStall), "") << kClosed;
    // (A close the owner asked for ends without a notice: the stall freed afterwards is not news to the owner.)
    EXPECT_EQ(kClosed.find("\"バザーの場所が空きました。\""), std::string::npos) << kClosed;
    EXPECT_NE(m_kRun.ServerLog().find("game 277 bazaar close: closed"), std::string::npos);

    // The bazaar post (its key): the closed bazaar's sold ore waits in slot 0 with its proceeds (the price less the
    // bazaar's fee); selected, a second press collects them all (290: into the first free bag slot, slot 1; the
    // money follows in the bag); the key closes the post.
    const std::string kPostWindow = "RvUI_Window_Bazaar \"BazaarPost\"";
    const std::string kPost = ClickUntil("key B", "post", "\"BazaarPost\"");
    ASSERT_NE(WindowInDump(kPost, kPostWindow), "") << kPost;
    const int32_t iProceeds = 150 - 150 * BAZAAR_FEE_RATE / 100;
    m_kRun.Do(ClickOn(kPost, kPostWindow, {"Slot0"}));
    const std::string kRange = "\"0 ～ " + std::to_string(iProceeds) + "\"";
    const std::string kCollecting = WaitForAll("post-selected", {kRange});
    EXPECT_TRUE(DumpShows(WindowInDump(kCollecting, kPostWindow), {"\"出品一覧\"", "\"受取額\"", kRange, "\"受取\""}))
        << kCollecting;
    ASSERT_TRUE(ClickForRequest(ClickOn(kPost, kPostWindow, {"Slot0"}), "game 290"));
    const std::string kCollected = WaitForAll("collected", {"\"4,893\""});
    EXPECT_TRUE(DumpShows(WindowInDump(kCollected, "RvUI_Window_IconTable \"IconTable\""), {"\"4,893\""}))
        << kCollected;
    m_kRun.Do("key B");
    std::string kPostClosed = m_kRun.Checkpoint("post-closed");
    for (int i = 0; i < 40 && WindowInDump(kPostClosed, kPostWindow) != ""; ++i)
        kPostClosed = m_kRun.Checkpoint("post-closed");
    EXPECT_EQ(WindowInDump(kPostClosed, kPostWindow), "") << kPostClosed;

    // The equipment skill on each item's object (its low and high words), then the potion's skill on the player;
    // the trades: accepted, the potions offered in the first slot, locked, confirmed; accepted again, cancelled;
    // at the bazaar the own bazaar, the stall's goods, the purchase (slot, object, price, into any bag slot) and the
    // talk's end (the market, -1); the free stall's terms (the own bazaar is known by then), its fee, the own
    // bazaar again and its clerk; the ore on sale (slot, object, price), its new price, the ether on sale and
    // taken back into bag slot 0, the comment, the close and the talk's end; at the post the sold ore's proceeds
    // collected (slot, amount, bag slot).
    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 48", PacketBytes().Int(1001).UInt(5716).UInt(2).Int(50002).Int(0).Hex()},
         {"game 48", PacketBytes().Int(1001).UInt(5716).UInt(2).Int(50003).Int(0).Hex()},
         {"game 363", PacketBytes().Int(1001).UInt(6101).Int(1001).UInt(3).Int(50001).Int(0).Int(1).Hex()},
         {"game 128", ""},
         {"game 130", PacketBytes().LongLong(50001).Int(0).Hex()},
         {"game 133", ""},
         {"game 136", ""},
         {"game 128", ""},
         {"game 139", ""},
         {"game 358", ""},
         {"game 279", ""},
         {"game 287", PacketBytes().Char(0).LongLong(STALL_GOODS[0].llObjectId).Int(STALL_GOODS[0].iPrice).Char(-1).Hex()},
         {"game 392", PacketBytes().Int(MARKET_UNIT).Int(-1).Hex()},
         {"game 351", ""},
         {"game 275", PacketBytes().Int(BAZAAR_FEE).Hex()},
         {"game 358", ""},
         {"game 353", PacketBytes().UShort(STALL_CLERK).Hex()},
         {"game 281", PacketBytes().Char(0).LongLong(50004).Int(120).Hex()},
         {"game 285", PacketBytes().Char(0).LongLong(50004).Int(150).Hex()},
         {"game 281", PacketBytes().Char(1).LongLong(FIRST_GIVEN_OBJECT).Int(30).Hex()},
         {"game 283", PacketBytes().Char(1).LongLong(FIRST_GIVEN_OBJECT).Char(0).Hex()},
         {"game 395", PacketBytes().String("Welcome").Hex()},
         {"game 277", ""},
         {"game 392", PacketBytes().Int(MARKET_UNIT).Int(0).Hex()},
         {"game 290", PacketBytes().Char(0).Int(150 - 150 * BAZAAR_FEE_RATE / 100).Char(1).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// (d) The NPC's scene opens the item storage: its list of five boxes (box 0 usable, the others never rented), then
// box 0 beside the bag; the ore is stored in box 0 and fetched back, by dragging it; a bank ticket rents box 1.
TEST_F(SampleItemRoadTest, TheWarehouseListsItsBoxesAndOpensTheFirstBesideTheBag)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    m_kRun.Server("item warehouse");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 258", 15));
    const std::string kList = WindowInDump(m_kRun.WaitForDump("storage", "\"未契約\"", 15),
                                           "RvUI_Window_ItemWarehouseList \"ItemWarehouseList\"");
    EXPECT_TRUE(
        DumpShows(kList, {"\"倉庫\"", "\"倉庫1\"", "\"倉庫2\"", "\"倉庫5\"", "\"未契約\"", "\"0/50\"", "\"閉じる\""}))
        << kList;
    // Box 0's row, then its open button: the box and the bag in storage mode.
    // (A press on the selected row opens it too, and the button opens or closes it: pressed once each.)
    ClickUntil("click 800 508", "row", "(3,1,44,17) \"開く\"");
    m_kRun.Do("click 675 687");
    const std::string kOpen = m_kRun.WaitForDump("box", "\"取り出す\"", 15);
    const std::string kBox = WindowWith(kOpen, "RvUI_Window_IconTable \"IconTable\"", "\"取り出す\"");
    EXPECT_TRUE(DumpShows(kBox, {"\"倉庫1\"", "\"取り出す\"", "\"閉じる\"", "\"00/50\""})) << kOpen;
    const std::string kBag = WindowWith(kOpen, "RvUI_Window_IconTable \"IconTable\"", "\"整理\"");
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"05/50\"", "\"5,000\"", "\"分割\"", "\"捨てる\""})) << kOpen;

    // The ore (bag slot 10) dragged onto box 0's first cell is stored; dragged back onto its bag cell, fetched.
    // Each move (118: source list and box, the object, target list and box, target slot) moves it on the client
    // at once and the server's changed slots of both lists confirm it.
    m_kRun.Do("drag 528 216 155 179");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 118", 15)) << m_kRun.ClientLog();
    const std::string kStored = WaitForAll("stored", {"\"01/50\"", "\"04/50\""});
    const std::string kStoredBox = WindowWith(kStored, "RvUI_Window_IconTable \"IconTable\"", "\"取り出す\"");
    EXPECT_TRUE(DumpShows(kStoredBox, {"\"倉庫1\"", "\"01/50\""})) << kStored;
    EXPECT_NE(BagCell(kStoredBox, 0).find("\"12\""), std::string::npos) << kStoredBox;
    const std::string kStoredBag = WindowWith(kStored, "RvUI_Window_IconTable \"IconTable\"", "\"整理\"");
    EXPECT_TRUE(DumpShows(kStoredBag, {"\"所持品\"", "\"04/50\""})) << kStored;
    EXPECT_EQ(BagCell(kStoredBag, 10).find("\"12\""), std::string::npos) << kStoredBag;
    const std::string kStoredList = WindowInDump(kStored, "RvUI_Window_ItemWarehouseList \"ItemWarehouseList\"");
    EXPECT_TRUE(DumpShows(kStoredList, {"\"1/50\""})) << kStoredList;
    m_kRun.Do("drag 155 179 528 216");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 118", 15, 1)) << m_kRun.ClientLog();
    const std::string kFetched = WaitForAll("fetched", {"\"00/50\"", "\"05/50\""});
    const std::string kFetchedBag = WindowWith(kFetched, "RvUI_Window_IconTable \"IconTable\"", "\"整理\"");
    EXPECT_TRUE(DumpShows(kFetchedBag, {"\"05/50\""})) << kFetched;
    EXPECT_NE(BagCell(kFetchedBag, 10).find("\"12\""), std::string::npos) << kFetchedBag;
    EXPECT_TRUE(DumpShows(WindowWith(kFetched, "RvUI_Window_IconTable \"IconTable\"", "\"取り出す\""), {"\"00/50\""}))
        << kFetched;
    EXPECT_EQ(kFetched.find("<<NO_DATA>>"), std::string::npos) << kFetched;

    // Two bank tickets given; the second box's row selected, its rent button opens the ticket window with the
    // tickets held; its first row uses one on box 1 (260: the box, the ticket's object, the first the server
    // made), and the row shows the 30 days of the rental and the button its extension.
    m_kRun.Server("item give 901 2");
    ClickUntil("click 800 545", "row2", "(46,1,87,17) \"契約\"");
    const std::string kTicketWindow = "RvUI_Window_BankTicket \"BankTicket\"";
    const std::string kTickets = WindowInDump(ClickUntil("click 718 687", "tickets", "\"2枚\""), kTicketWindow);
    EXPECT_TRUE(DumpShows(kTickets, {"\"契約倉庫1の契約\"", "\"使う券を選んでください。\"", "\"倉庫契約券(30日)\"",
                                     "\"2枚\"", "\"0枚\"", "\"閉じる\""}))
        << kTickets;
    ASSERT_TRUE(ClickForRequest(
        ClickOn(WindowInDump(m_kRun.Checkpoint("tickets"), kTicketWindow), kTicketWindow, {"Row0"}), "game 260"));
    const std::string kRented = WaitForAll("rented", {"\"残り30日\"", "\"1枚\""});
    const std::string kRentedList = WindowInDump(kRented, "RvUI_Window_ItemWarehouseList \"ItemWarehouseList\"");
    EXPECT_TRUE(DumpShows(kRentedList, {"\"残り30日\"", "\"延長\"", "\"未契約\""})) << kRentedList;
    EXPECT_TRUE(DumpShows(WindowInDump(kRented, kTicketWindow), {"\"1枚\""})) << kRented;
    EXPECT_EQ(kRented.find("<<NO_DATA>>"), std::string::npos) << kRented;
    // Its last row closes the ticket window; the list stays.
    m_kRun.Do(ClickOn(WindowInDump(kRented, kTicketWindow), kTicketWindow, {"Row3"}));
    std::string kClosed = m_kRun.Checkpoint("ticket-closed");
    for (int i = 0; i < 20 && WindowInDump(kClosed, kTicketWindow) != ""; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        kClosed = m_kRun.Checkpoint("ticket-closed");
    }
    EXPECT_EQ(WindowInDump(kClosed, kTicketWindow), "") << kClosed;
    EXPECT_NE(WindowInDump(kClosed, "RvUI_Window_ItemWarehouseList \"ItemWarehouseList\"").find("\"残り30日\""),
              std::string::npos)
        << kClosed;

    // The boxes' states once, box 0's contents (its list kind and page), the ore stored into box 0's slot 0 and
    // fetched back into the bag's slot 10, a
    // ticket used on box 1.
    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 258", ""},
         {"game 116", PacketBytes().Char(2).LongLong(0).Hex()},
         {"game 118", PacketBytes().Char(0).LongLong(0).LongLong(50004).Char(2).LongLong(0).UShort(0).Hex()},
         {"game 118", PacketBytes().Char(2).LongLong(0).LongLong(50004).Char(0).LongLong(0).UShort(10).Hex()},
         {"game 260", PacketBytes().LongLong(1).LongLong(60001).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// (i) The trade board, from the social menu: the sell board's offers ten to a page, the next page and back, a
// search by category and item, the buy board; an offer posted on each board (the market price asked for the item
// chosen), the own offers, another player's offer in detail and a message to him; the board's key (bound to T)
// closes and opens it; his message to the player's offer among the received offers, its detail, the sent ones.
TEST_F(SampleItemRoadTest, TheTradeBoardIsSearchedPagedAndTakesABuyAndASellOffer)
{
    using namespace SampleItemWorld;
    std::ofstream(m_kFolder / (std::string(SampleRun::CLIENT_FOLDER) + "/KeyConfigOption.txt"))
        << "-CallTradeList 20\n";
    ASSERT_TRUE(m_kRun.EnterZone());
    const std::string kBoard = "RvUI_Window_TradeSearch \"TradeSearch\"";
    const std::string kEntry = "RvUI_Window_TradeEntry \"TradeEntry\"";
    const std::string kSub = "RvUI_Window_SubMenu \"SubMenu4\"";
    const std::string kPlayer = "アキラ";
    // The board's offers of a kind, category and item (0: any), newest first, as the rows show them: category,
    // item and poster.
    const auto Offers = [](int iBoard, uint8_t ucCategory, int32_t iItem) {
        std::vector<std::vector<std::string>> kRows;
        for (auto kIt = std::rbegin(BOARD_OFFERS); kIt != std::rend(BOARD_OFFERS); ++kIt) {
            const Item* pkItem = FindItem(kIt->iItem);
            if (kIt->iBoard == iBoard && (ucCategory == 0 || pkItem->ucBoardCategory == ucCategory) &&
                (iItem == 0 || kIt->iItem == iItem))
                kRows.push_back({BOARD_CATEGORIES[pkItem->ucBoardCategory - 1], pkItem->pcName, kIt->pcPoster});
        }
        return kRows;
    };
    // Whether the board shows these rows (at most ten) and no more.
    const auto ShowsRows = [&kBoard](const std::string& kDump, const std::vector<std::vector<std::string>>& kRows) {
        const std::string kWindow = WindowInDump(kDump, kBoard);
        for (size_t i = 0; i < kRows.size(); ++i) {
            std::vector<std::string> kQuoted;
            for (const std::string& kText : kRows[i])
                kQuoted.push_back("\"" + kText + "\"");
            if (!DumpShows(CellInDump(kWindow, "Row", static_cast<int>(i)), kQuoted))
                return false;
        }
        return kRows.size() >= 10 || CellInDump(kWindow, "Row", static_cast<int>(kRows.size())).empty();
    };
    const auto WaitForRows = [&](const std::string& kName, const std::vector<std::vector<std::string>>& kRows) {
        std::string kDump = m_kRun.Checkpoint(kName);
        for (int i = 0; i < 40 && !ShowsRows(kDump, kRows); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            kDump = m_kRun.Checkpoint(kName);
        }
        EXPECT_TRUE(ShowsRows(kDump, kRows)) << kDump;
        return kDump;
    };
    const std::vector<std::vector<std::string>> kSell = Offers(0, 0, 0);
    ASSERT_EQ(kSell.size(), 12u);

    // The social menu's fifth entry opens the board on the sell board, any category: its first page.
    m_kRun.Do(ClickOn(m_kRun.Checkpoint("menu"), "RvUI_Window_NewMenu \"NewMenu\"", {"Slot4", "Button"}));
    m_kRun.Do(ClickOn(m_kRun.WaitForDump("menu", kSub, 10), kSub, {"Entry4"}));
    const std::string kFirst =
        WaitForRows("board", std::vector<std::vector<std::string>>(kSell.begin(), kSell.begin() + 10));
    EXPECT_TRUE(DumpShows(WindowInDump(kFirst, kBoard),
                          {"\"トレード掲示板\"", "\"売り\"", "\"買い\"", "\"すべて\"", "\"新規登録\"", "\"登録一覧\"",
                           "\"前へ\"", "\"次へ\"", "\"閉じる\""}))
        << kFirst;
    // The next page: the two older offers; the previous page again from what the client holds.
    m_kRun.Do(ClickOn(WaitForEnabled("board", kBoard, "Next"), kBoard, {"ButtonBar", "Next"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 298", 15, 1));
    WaitForRows("next", std::vector<std::vector<std::string>>(kSell.begin() + 10, kSell.end()));
    m_kRun.Do(ClickOn(WaitForEnabled("next", kBoard, "Previous"), kBoard, {"ButtonBar", "Previous"}));
    WaitForRows("previous", std::vector<std::vector<std::string>>(kSell.begin(), kSell.begin() + 10));

    // A search: the category 薬品 (the third), its item 回復薬 (the first after "any").
    std::string kDump = m_kRun.ChooseFromList(m_kRun.Checkpoint("category"), kBoard, {"CategoryFrame", "Category"},
                                              3, 30, "category", "\"Category\" (0,0,92,27) \"薬品\"");
    kDump = m_kRun.ChooseFromList(kDump, kBoard, {"ItemFrame", "Item"}, 1, 3, "item",
                                  "\"Item\" (0,0,213,27) \"回復薬\"");
    m_kRun.Do(ClickOn(WaitForEnabled("item", kBoard, "Search"), kBoard, {"Search"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 298", 15, 2));
    WaitForRows("searched", Offers(0, 3, POTION));

    // The buy board (its own last search: any).
    m_kRun.Do(ClickOn(m_kRun.Checkpoint("searched"), kBoard, {"Buy"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 298", 15, 3));
    WaitForRows("buy", Offers(1, 0, 0));

    // A buy offer: the form for the buy board; 素材 and 鉄鉱石 chosen, the market price asked for (the mean of the
    // ore's sell offers, 26: the range from 0 to 1,026); price and comment written, registered.
    m_kRun.Do(ClickOn(WaitForEnabled("buy", kBoard, "NewEntry"), kBoard, {"ButtonBar", "NewEntry"}));
    kDump = m_kRun.WaitForDump("buy-form", "\"買い登録\"", 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kEntry), {"\"買い登録\"", "\"価格\"", "\"連絡先\"", "\"取引方法\"",
                                                        "\"直接取引\"", "\"コメント\"", "\"登録\"", "\"閉じる\""}))
        << kDump;
    kDump = m_kRun.ChooseFromList(kDump, kEntry, {"CategoryFrame", "Category"}, 4, 30, "buy-form",
                                  "\"Category\" (0,0,93,27) \"素材\"");
    m_kRun.ChooseFromList(kDump, kEntry, {"ItemFrame2", "Item"}, 1, 3, "buy-form", "\"Item\" (0,0,213,27) \"鉄鉱石\"");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 343", 15));
    kDump = m_kRun.WaitForDump("buy-priced", "\"相場 0 ～ 1,026\"", 10);
    m_kRun.Do(ClickOn(kDump, kEntry, {"PriceFrame", "Price"}) + "; key BACK; text 30; wait 10; " +
              ClickOn(kDump, kEntry, {"CommentFrame", "Comment"}) + "; wait 10; text 鉄鉱石を買います");
    kDump = m_kRun.WaitForDump("buy-written", "\"鉄鉱石を買います\"", 10);
    EXPECT_NE(WindowInDump(kDump, kEntry).find("\"Price\" (0,0,96,17) \"30\""), std::string::npos) << kDump;
    m_kRun.Do(ClickOn(kDump, kEntry, {"ButtonBar", "Register"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302", 15));
    // The form closes; the server's answer makes the offer the player's own, which the board shows first (from
    // what the client holds: the page is not asked for again) and the own offers' button is enabled.
    std::vector<std::vector<std::string>> kBuy = Offers(1, 0, 0);
    kBuy.insert(kBuy.begin(), {"素材", "鉄鉱石", kPlayer});
    WaitForRows("bought", kBuy);
    kDump = WaitForEnabled("bought", kBoard, "OwnEntries");
    EXPECT_EQ(WindowInDump(kDump, kEntry), "") << kDump;

    // A sell offer: back on the sell board (its last search again, the page the client holds), the form for it;
    // 回復薬 at 42 (its market price the mean of the potions on sale, 44).
    m_kRun.Do(ClickOn(kDump, kBoard, {"Sell"}));
    WaitForRows("sell", Offers(0, 3, POTION));
    m_kRun.Do(ClickOn(WaitForEnabled("sell", kBoard, "NewEntry"), kBoard, {"ButtonBar", "NewEntry"}));
    kDump = m_kRun.WaitForDump("sell-form", "\"売り登録\"", 10);
    kDump = m_kRun.ChooseFromList(kDump, kEntry, {"CategoryFrame", "Category"}, 3, 30, "sell-form",
                                  "\"Category\" (0,0,93,27) \"薬品\"");
    m_kRun.ChooseFromList(kDump, kEntry, {"ItemFrame2", "Item"}, 1, 3, "sell-form", "\"Item\" (0,0,213,27) \"回復薬\"");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 343", 15, 1));
    kDump = m_kRun.WaitForDump("sell-priced", "\"相場 0 ～ 1,044\"", 10);
    m_kRun.Do(ClickOn(kDump, kEntry, {"PriceFrame", "Price"}) + "; key BACK; text 42; wait 10; " +
              ClickOn(kDump, kEntry, {"CommentFrame", "Comment"}) + "; wait 10; text 回復薬を売ります");
    kDump = m_kRun.WaitForDump("sell-written", "\"回復薬を売ります\"", 10);
    m_kRun.Do(ClickOn(kDump, kEntry, {"ButtonBar", "Register"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302", 15, 1));
    std::vector<std::vector<std::string>> kPotions = Offers(0, 3, POTION);
    kPotions.insert(kPotions.begin(), {"薬品", "回復薬", kPlayer});
    kDump = WaitForRows("sold", kPotions);
    EXPECT_EQ(WindowInDump(kDump, kEntry), "") << kDump;

    // Another player's offer (the second row, ミナト's potion) in detail: a click selects it, a second opens it.
    const BoardOffer& kOffer = BOARD_OFFERS[10];
    ASSERT_EQ(kOffer.iId, 111);
    const std::string kDetail = "RvUI_Window_TradeDetail \"TradeDetail\"";
    kDump = m_kRun.Checkpoint("row");
    // (Rows take no click while the board's request is out: the player clicks again.)
    bool bAsked = false;
    for (int i = 0; i < 5 && !bAsked; ++i) {
        m_kRun.Do(ClickOn(kDump, kBoard, {"Row1"}));
        bAsked = m_kRun.WaitForRequest("game 300", 3);
    }
    ASSERT_TRUE(bAsked);
    char acPosted[64];
    const time_t tPosted = kOffer.iPostedAt;
    const std::tm* pkPosted = std::localtime(&tPosted);
    std::snprintf(acPosted, sizeof acPosted, "%d日 %02d:%02d", pkPosted->tm_mday, pkPosted->tm_hour,
                  pkPosted->tm_min);
    kDump = m_kRun.WaitForDump("detail", std::string("\"") + kOffer.pcComment + "\"", 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kDetail),
                          {"\"登録の詳細\"", std::string("\"") + kOffer.pcPoster + "\"", "\"回復薬\"", "\"薬品\"",
                           "\"48\"", "\"取引方法：バザー\"", std::string("\"登録日時：") + acPosted + "\"",
                           "\"メッセージ\"", "\"取り下げ\""}))
        << kDump;

    // Its close button closes it.
    m_kRun.Do(ClickOn(kDump, kDetail, {"ButtonBar", "Close"}));
    std::string kShut = m_kRun.Checkpoint("detail-closed");
    for (int i = 0; i < 20 && WindowInDump(kShut, kDetail) != ""; ++i)
        kShut = m_kRun.Checkpoint("detail-closed");
    EXPECT_EQ(WindowInDump(kShut, kDetail), "") << kShut;

    // A message to its poster: the detail again (a second press on its row), its message button, the text, sent
    // (302 on the sell board's message list: the text and the offer); the detail closes with it.
    const std::string kComment = "RvUI_Window_Comment \"Comment\"";
    const std::string kMessage = "買わせてください";
    kDump = ClickUntil(ClickOn(kShut, kBoard, {"Row1"}), "detail-again", std::string("\"") + kOffer.pcComment + "\"");
    kDump = ClickUntil(ClickOn(kDump, kDetail, {"ButtonBar", "Message"}), "message", "\"メッセージを書いてください\"");
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kComment), {"\"送信\"", "\"キャンセル\""})) << kDump;
    m_kRun.Do(ClickOn(kDump, kComment, {"Edit"}) + "; wait 10; text " + kMessage);
    kDump = m_kRun.WaitForDump("message-written", "\"" + kMessage + "\"", 10);
    ASSERT_TRUE(ClickForRequest(ClickOn(kDump, kComment, {"Send"}), "game 302", 2));
    kShut = m_kRun.Checkpoint("message-sent");
    for (int i = 0; i < 20 && (WindowInDump(kShut, kDetail) != "" || WindowInDump(kShut, kComment) != ""); ++i)
        kShut = m_kRun.Checkpoint("message-sent");
    EXPECT_EQ(WindowInDump(kShut, kComment), "") << kShut;
    EXPECT_EQ(WindowInDump(kShut, kDetail), "") << kShut;

    // The own sell offers: the potion at 42.
    const std::string kOwn = "RvUI_Window_TradeMyEntry \"TradeMyEntry\"";
    m_kRun.Do(ClickOn(kShut, kBoard, {"ButtonBar", "OwnEntries"}));
    kDump = m_kRun.WaitForDump("own", kOwn, 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kOwn), {"\"売り登録一覧\"", "\"回復薬\"", "\"42\""})) << kDump;

    // The board's key closes it, and with it the own offers it opened; the key opens it again.
    m_kRun.Do("key T");
    std::string kClosed = m_kRun.Checkpoint("closed");
    for (int i = 0; i < 20 && (WindowInDump(kClosed, kBoard) != "" || WindowInDump(kClosed, kOwn) != ""); ++i)
        kClosed = m_kRun.Checkpoint("closed");
    EXPECT_EQ(WindowInDump(kClosed, kBoard), "") << kClosed;
    EXPECT_EQ(WindowInDump(kClosed, kOwn), "") << kClosed;
    m_kRun.Do("key T");
    EXPECT_NE(m_kRun.WaitForDump("again", kBoard, 10).find(kBoard), std::string::npos);

    // The other player writes to the player's potion offer (the second offer posted: the buy offer took the id after
    // the board's last). The received offers, from the social menu's sixth entry, on their sell tab: the offer's
    // messages are asked for (298 on its message list: from the newest, the offer) and his is listed with the
    // potion; a second press opens it: its detail (300) shows him, the potion and his text. The sent tab lists the
    // player's own message, to his potion.
    const int32_t iOwnPotion =
        std::max_element(std::begin(BOARD_OFFERS), std::end(BOARD_OFFERS),
                         [](const BoardOffer& kA, const BoardOffer& kB) { return kA.iId < kB.iId; })
            ->iId +
        2;
    m_kRun.Server("item board reply");
    const std::string kReceived = "RvUI_Window_RecieveList \"RecieveList\"";
    const std::string kReceivedDetail = "RvUI_Window_RecieveDetail \"RecieveDetail\"";
    m_kRun.Do(ClickOn(m_kRun.Checkpoint("menu-again"), "RvUI_Window_NewMenu \"NewMenu\"", {"Slot4", "Button"}));
    m_kRun.Do(ClickOn(m_kRun.WaitForDump("menu-again", kSub, 10), kSub, {"Entry5"}));
    kDump = m_kRun.WaitForDump("received", kReceived, 10);
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kReceived),
                          {"\"受信一覧\"", "\"クラン\"", "\"パーティー\"", "\"売り\"", "\"買い\"", "\"開く\""}))
        << kDump;
    m_kRun.Do(ClickOn(kDump, kReceived, {"Radio2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 298", 15, 4));
    kDump = m_kRun.Checkpoint("received-sell");
    for (int i = 0; i < 40 && CellInDump(WindowInDump(kDump, kReceived), "Row", 0).find("\"回復薬\"") == std::string::npos;
         ++i)
        kDump = m_kRun.Checkpoint("received-sell");
    EXPECT_TRUE(DumpShows(CellInDump(WindowInDump(kDump, kReceived), "Row", 0), {"\"売り\"", "\"回復薬\""})) << kDump;
    // Row clicks are ignored while the board's request cools down (3 s; the tabs are disabled meanwhile): the row
    // is chosen once the tabs are usable again; the choice enables the open button, which opens its detail.
    WaitForEnabled("received-ready", kReceived, "Radio2");
    m_kRun.Do(ClickOn(kDump, kReceived, {"Row0"}));
    kDump = WaitForEnabled("received-chosen", kReceived, "Open");
    kDump = ClickUntil(ClickOn(kDump, kReceived, {"BottomBar", "Open"}),
                       "received-detail", std::string("\"") + BOARD_REPLY_TEXT + "\"");
    EXPECT_TRUE(DumpShows(WindowInDump(kDump, kReceivedDetail),
                          {"\"メッセージの詳細\"", std::string("\"") + BOARD_REPLY_WRITER + "\"", "\"回復薬\"",
                           "\"チャット\"", "\"承諾\""}))
        << kDump;
    // The item's kind is named by its category (the potion's, 3: texts 10170 + category).
    EXPECT_NE(WindowInDump(kDump, kReceivedDetail).find(std::string("\"") + BOARD_CATEGORIES[3 - 1] + "\""),
              std::string::npos)
        << kDump;
    EXPECT_EQ(kDump.find("<<NO_DATA>>"), std::string::npos) << kDump;
    // The detail's close button; the list's second tab (its sent messages, from what the client holds).
    m_kRun.Do(ClickOn(kDump, kReceivedDetail, {"BottomBar", "Close"}));
    std::string kSent = m_kRun.Checkpoint("received-closed");
    for (int i = 0; i < 20 && WindowInDump(kSent, kReceivedDetail) != ""; ++i)
        kSent = m_kRun.Checkpoint("received-closed");
    EXPECT_EQ(WindowInDump(kSent, kReceivedDetail), "") << kSent;
    std::string kSentTab;
    for (const DumpControl& kControl : ReadDump(WindowInDump(kSent, kReceived)))
        if (kControl.kName == "Category")
            kSentTab = "click " + std::to_string(kControl.iLeft + 62) + " " + std::to_string(kControl.iTop + 7);
    ASSERT_NE(kSentTab, "") << kSent;
    // (The switch empties the rows and fills them again at once: a few checkpoints later they are the sent ones.)
    m_kRun.Do(kSentTab);
    for (int i = 0; i < 3; ++i)
        kSent = m_kRun.Checkpoint("sent");
    EXPECT_TRUE(DumpShows(CellInDump(WindowInDump(kSent, kReceived), "Row", 0), {"\"売り\"", "\"回復薬\""})) << kSent;

    // Each page, search and board asked for (kind, start, 0, category, item), the market prices (the key: the item
    // and 300000 on the buy board, 100000 on the sell board; the item, one of it, its durability and maximum), the
    // two offers and the detail; the message to the offer's poster, the received messages of the own potion offer
    // (from the newest), the detail of his.
    const auto Page = [](int32_t iKind, int32_t iStart, uint8_t ucCategory, uint32_t uiItem) {
        return PacketBytes().Int(iKind).Int(iStart).Int(0).UChar(ucCategory).UInt(uiItem).Hex();
    };
    const auto Price = [](int32_t iKey, uint32_t uiItem) {
        return PacketBytes().Int(iKey).UInt(uiItem).UShort(1).UShort(0).Char(0).UShort(0).Char(0).Short(0).Short(0)
                   .UChar(0).UChar(0).UChar(0).UChar(0).UChar(0).Hex();
    };
    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 298", Page(8, 0x7FFFFFFF, 0, 0)},
         {"game 298", Page(8, 103, 0, 0)},
         {"game 298", Page(8, 0x7FFFFFFF, 3, POTION)},
         {"game 298", Page(10, 0x7FFFFFFF, 0, 0)},
         {"game 343", Price(300000 + IRON_ORE, IRON_ORE)},
         {"game 302", PacketBytes().Int(10).UChar(0).UChar(4).UInt(IRON_ORE).UInt(30).UInt(0).UInt(0)
                          .String("鉄鉱石を買います").UChar(0).Hex()},
         {"game 343", Price(100000 + POTION, POTION)},
         {"game 302", PacketBytes().Int(8).UChar(0).UChar(3).Short(0).Short(0).UInt(POTION).Char(0).UInt(42).UInt(0)
                          .UInt(0).String("回復薬を売ります").UShort(0).UChar(0).UChar(0).UChar(0).UChar(0).UChar(0)
                          .Hex()},
         {"game 300", PacketBytes().Int(8).Int(111).Hex()},
         {"game 302", PacketBytes().Int(9).String(kMessage).Int(111).Hex()},
         {"game 298", PacketBytes().Int(9).Int(0x7FFFFFFF).Int(0).Int(iOwnPotion).Hex()},
         {"game 300", PacketBytes().Int(9).Int(FIRST_BOARD_MESSAGE + 1).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
