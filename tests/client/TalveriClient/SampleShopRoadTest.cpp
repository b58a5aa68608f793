// The shops beyond the NPC's counter as a player meets them on the sample folder: the real client steered in the
// zone of the sample server. The products, their contents and prices are those of the sample's shop world
// (client/sample/SampleShopWorld.h); the bag the player starts with is the item world's (5,000 in money, five
// potions in slot 0, the sword and the armour in slots 3 and 4, twelve ores in slot 10, the money in slot 49).

#include "tests/client/TalveriClient/SampleRoad.h"
#include "client/sample/SampleItemWorld.h"
#include "client/sample/SampleShopWorld.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace sampleroad_test {

class SampleShopRoadTest : public ::testing::Test
{
protected:
    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};

    // Checkpoints under the name until the dump no longer holds the text, or the seconds are over; the last dump.
    std::string WaitForDumpWithout(const std::string& kName, const std::string& kText, double dSeconds = 10.0)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        std::string kDump = m_kRun.Checkpoint(kName);
        while (kDump.find(kText) != std::string::npos && std::chrono::steady_clock::now() < kDeadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            kDump = m_kRun.Checkpoint(kName);
        }
        return kDump;
    }

    // The top left corner on the screen of the control of that name in the dump (left as they are without it).
    static void ControlAt(const std::string& kDump, const std::string& kName, int& iLeft, int& iTop)
    {
        for (const DumpControl& kShown : ReadDump(kDump))
            if (kShown.kName == kName) {
                iLeft = kShown.iLeft;
                iTop = kShown.iTop;
            }
    }
};

// The shops' steps in one run: a lucky bag taken from the post box opens into its contents; the keeper's gacha
// draws a prize for cash points, his cash-point box opens into its prize, and his COMP shop lists the counters and
// opens the gacha beside it; an exchange ticket used from the bag is traded in for a bundle.
TEST_F(SampleShopRoadTest, ALuckyBagOpensAndTheKeepersCountersSellForCashPoints)
{
    using namespace sample_shop;
    ASSERT_TRUE(m_kRun.EnterZone());

    // The lucky bag bought at the cash-point counter waits in the post box, first of its three entries (the
    // social area's present and parcel after it).
    m_kRun.Server("shop luckybag");
    const std::string kPostWindow = "RvUI_Window_Post \"Post\"";
    const std::string kMenu = WindowInDump(m_kRun.Checkpoint("zone"), "RvUI_Window_NewMenu \"NewMenu\"");
    const std::string kPost = m_kRun.ClickUntil(ClickOn(kMenu, "RvUI_Window_NewMenu \"NewMenu\"", {"Slot6", "Button"}),
                                                "post", "\"Counter\" (141,56,180,67) \" 3/30\"");
    // Its cell shows the bag's icon: the gift box's golden ribbon.
    const auto Ribbon = [](int r, int g, int b) { return r >= 190 && g >= 150 && b <= 110 && r - b >= 100; };
    bool bCell = false;
    for (const DumpControl& kShown : ReadDump(WindowInDump(kPost, kPostWindow)))
        if (kShown.kName == "Frame0")
            bCell = Picture(m_kRun.PicturePath("post"))
                        .Count(kShown.iLeft, kShown.iTop, kShown.iRight, kShown.iBottom, Ribbon) >= 40;
    EXPECT_TRUE(bCell) << kPost;

    // Chosen and taken: the receipt goes out for the first free bag slot (slot 1: the start bag holds 0, 3, 4, 10
    // and 49); the server opens the bag, and its box stands closed on the screen with the number of its items.
    m_kRun.Do(ClickOn(kPost, kPostWindow, {"Frame0", "Cell"}));
    m_kRun.Checkpoint("chosen");
    m_kRun.Do(ClickOn(kPost, kPostWindow, {"Receive"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 158"));
    const std::string kResultWindow = "RvUI_Window_AssortResult \"AssortResult\"";
    const std::string kOpening = WindowInDump(m_kRun.WaitForDump("bag-opening", kResultWindow, 15.0), kResultWindow);
    ASSERT_NE(kOpening, "");
    EXPECT_TRUE(DumpShows(kOpening, {"\"x 3\"", "\"x 2\""})) << kOpening;
    // The window is 800 x 600 in the middle of the 1024 x 768 screen; the box at (244,144)-(555,455) of it.
    constexpr int LEFT = 112;
    constexpr int TOP = 84;
    const auto Paper = [](int r, int g, int b) { return r >= 110 && g <= 80 && b <= 90 && r - g >= 60; };
    const Picture kClosedBox(m_kRun.PicturePath("bag-opening"));
    EXPECT_GE(kClosedBox.Count(LEFT + 262, TOP + 162, LEFT + 400, TOP + 300, Paper), 3000);

    // A click during the animation shows the final look at once: the open box, and its three items out of it at
    // their places on the row at 300 (200, 400 and 600 across): the potion's red, the ether's blue and the stone's
    // violet pictures.
    const auto Ether = [](int r, int g, int b) { return b >= 110 && b >= r + 50 && b >= g + 30; };
    const auto Stone = [](int r, int g, int b) { return r >= 70 && b >= r + 10 && g + 30 <= r; };
    const auto Out = [&](const Picture& kPicture) {
        return kPicture.Count(LEFT + 336, TOP + 236, LEFT + 464, TOP + 364, Ether) >= 3000 &&
               kPicture.Count(LEFT + 536, TOP + 236, LEFT + 664, TOP + 364, Stone) >= 3000;
    };
    m_kRun.Do("click 600 720");
    bool bOut = m_kRun.WaitForPicture("bag-opened", Out, 3.0);
    if (!bOut) {
        m_kRun.Do("click 600 720");
        bOut = m_kRun.WaitForPicture("bag-opened", Out, 10.0);
    }
    EXPECT_TRUE(bOut);
    const Picture kFinal(m_kRun.PicturePath("bag-opened"));
    EXPECT_GE(kFinal.Count(LEFT + 136, TOP + 236, LEFT + 264, TOP + 364, Paper), 3000);
    // Once it has finished, the next click closes the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    m_kRun.Do("click 600 720");
    std::string kClosed = WaitForDumpWithout("bag-closed", kResultWindow);
    if (kClosed.find(kResultWindow) != std::string::npos) {
        m_kRun.Do("click 600 720");
        kClosed = WaitForDumpWithout("bag-closed", kResultWindow);
    }
    EXPECT_EQ(kClosed.find(kResultWindow), std::string::npos) << kClosed;

    // The post box holds the two others; the bag holds the contents: three more potions on the stack of slot 0,
    // the ether and the stone in the first free slots (1 and 2): seven slots used.
    EXPECT_TRUE(DumpShows(WindowInDump(kClosed, kPostWindow), {"\" 2/30\""})) << kClosed;
    const std::string kBag =
        WindowInDump(m_kRun.ClickUntil("click 801 744", "bag", "\"所持品\""), "RvUI_Window_IconTable \"IconTable\"");
    EXPECT_TRUE(DumpShows(kBag, {"\"所持品\"", "\"07/50\""})) << kBag;
    EXPECT_NE(CellInDump(kBag, "Slot", 0).find("\"8\""), std::string::npos) << kBag;
    // The bag closed again from the menu (the keeper's scenes hide and bring back what is open).
    m_kRun.Do("click 801 744");
    if (!WindowInDump(WaitForDumpWithout("bag-shut", "\"所持品\""), "RvUI_Window_IconTable \"IconTable\"").empty()) {
        m_kRun.Do("click 801 744");
        WaitForDumpWithout("bag-shut", "\"所持品\"");
    }

    // The gacha: the keeper's scene opens his lottery counter; the catalogue's one line gives the price on the
    // draw button, the server's amounts the cash points in the header.
    m_kRun.Server("item shop gacha");
    const std::string kGacha = "RvUI_Window_Gacha \"Gacha\"";
    const std::string kCounter = WindowInDump(m_kRun.WaitForDump("gacha", "\"CP 1,000\"", 20.0), kGacha);
    EXPECT_TRUE(DumpShows(kCounter, {"\"100 CPで引く\"", "\"やめる\"", "\"CP 1,000\""})) << kCounter;
    // Drawn: two cards to choose from; the first chosen sends the draw (shop, its catalogue's revision, the draw's
    // product, card 0), the prize turns up on the card, its picture and its text, and the cash points fall by the
    // price.
    std::string kCards = m_kRun.ClickUntil(ClickOn(kCounter, kGacha, {"Button0"}), "gacha-cards", "\"戻る\"");
    kCards = WindowInDump(kCards, kGacha);
    ASSERT_NE(ClickOn(kCards, kGacha, {"Card0"}), "") << kCards;
    // Both cards show their backs (the set's first picture, deep blue, in each card's frame).
    const auto Back = [](int r, int g, int b) { return r <= 70 && b >= r + 40 && b >= g + 20; };
    for (const DumpControl& kShown : ReadDump(kCards))
        if (kShown.kName == "CardFrame0" || kShown.kName == "CardFrame1")
            EXPECT_GE(Picture(m_kRun.PicturePath("gacha-cards"))
                          .Count(kShown.iLeft + 9, kShown.iTop + 9, kShown.iLeft + 147, kShown.iTop + 147, Back),
                      8000)
                << kShown.kLine;
    m_kRun.Do(ClickOn(kCards, kGacha, {"Card0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 148"));
    // The card slides out and turns; a click on the window shows the prize at once (the run's frames are slow, and
    // its animation counts them).
    m_kRun.WaitForDump("gacha-drawn", "\"CP 900\"", 15.0);
    const std::string kPrize =
        WindowInDump(m_kRun.ClickUntil("click 789 256", "gacha-prize", "\"もう一度 100 CPで引く\""), kGacha);
    EXPECT_TRUE(DumpShows(kPrize, {"\"CP 900\"", "\"もう一度 100 CPで引く\"", "\"やめる\"", "\"x 2\"", "\"触媒石",
                                   "製作の成功率を上げる石。"}))
        << kPrize;
    int iGachaLeft = 0;
    int iGachaTop = 0;
    ControlAt(kPrize, "Gacha", iGachaLeft, iGachaTop);
    // The prize's picture at (113,68)-(240,195) of the window, over the turned card: the stone's violet.
    const auto Prize = [&](const Picture& kPicture) {
        return kPicture.Count(iGachaLeft + 113, iGachaTop + 68, iGachaLeft + 241, iGachaTop + 196, Stone) >= 4000;
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("gacha-prize", Prize, 10.0));
    // Quitting (the lower button, (17,265)-(338,292) of the window) closes the counter, and the scene ends.
    const int iEnds = m_kRun.CountLog("game 183");
    m_kRun.Do("click " + std::to_string(iGachaLeft + 177) + " " + std::to_string(iGachaTop + 278));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 15.0, iEnds));
    EXPECT_EQ(WindowInDump(WaitForDumpWithout("gacha-closed", kGacha), kGacha), "");

    // The cash-point boxes: the keeper's next counter; four boxes, two of each kind, at the first box's price.
    m_kRun.Server("item shop box");
    const std::string kAssort = "RvUI_Window_Assort \"Assort\"";
    const std::string kBoxes = WindowInDump(m_kRun.WaitForDump("boxes", "\"CP 900\"", 20.0), kAssort);
    EXPECT_TRUE(DumpShows(kBoxes, {"\"CP 900\"", "\"300 CPで福箱を買う\"", "\"やめる\""})) << kBoxes;
    // Buying: the boxes to choose from; the third (a box of the second kind) sends its product; the server's
    // answer opens it (a click shows it open at once) and the cash points fall by the price.
    const std::string kChoose = WindowInDump(
        m_kRun.ClickUntil(ClickOn(kBoxes, kAssort, {"Panel0", "Button"}), "boxes-choose", "\"戻る\""), kAssort);
    ASSERT_NE(ClickOn(kChoose, kAssort, {"Box2"}), "") << kChoose;
    m_kRun.Do(ClickOn(kChoose, kAssort, {"Box2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 148", 15.0, 1));
    m_kRun.WaitForDump("boxes-bought", "\"CP 600\"", 15.0);
    const std::string kOpenedBox = WindowInDump(
        m_kRun.ClickUntil(ClickOn(kChoose, kAssort, {"Box0"}), "boxes-opened", "\"もう一度 300 CPで買う\""), kAssort);
    EXPECT_TRUE(DumpShows(kOpenedBox, {"\"CP 600\"", "\"もう一度 300 CPで買う\"", "\"やめる\""})) << kOpenedBox;
    // The chosen box stands open at (96,40) of the window, twice the size: its light and paper.
    for (const DumpControl& kShown : ReadDump(kOpenedBox))
        if (kShown.kName == "Assort")
            EXPECT_GE(Picture(m_kRun.PicturePath("boxes-opened"))
                          .Count(kShown.iLeft + 96, kShown.iTop + 40, kShown.iLeft + 408, kShown.iTop + 352, Paper),
                      3000);
    const int iBoxEnds = m_kRun.CountLog("game 183");
    m_kRun.Do(ClickOn(kOpenedBox, kAssort, {"Panel4", "Button"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 15.0, iBoxEnds));
    EXPECT_EQ(WindowInDump(WaitForDumpWithout("boxes-closed", kAssort), kAssort), "");

    // The COMP shop: the keeper's scene opens its list of counters (the server's list: the gacha, the boxes and
    // the buying shop under their headings).
    m_kRun.Server("item shop comp");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 532"));
    const std::string kComp = "RvUI_Window_COMP_Shop \"COMPShop\"";
    const std::string kCompList = m_kRun.WaitForDump("comp", "運試しガチャ", 20.0);
    EXPECT_TRUE(DumpShows(kCompList, {"\"COMPショップ\"", "\"くじと福箱\"", "運試しガチャ", "福箱", "\"道具屋の品\"",
                                      "\"NEW\"", "\"開く\"", "\"閉じる\""}))
        << kCompList;
    // The gacha's row chosen and opened: its counter opens beside the list (at the screen's right), asking for its
    // catalogue and the cash points.
    const std::string kCompWindow = WindowInDump(kCompList, kComp);
    ASSERT_NE(ClickOn(kCompWindow, kComp, {"Row1"}), "") << kCompList;
    // (Its open button is enabled once a row is chosen.)
    m_kRun.ClickUntil(ClickOn(kCompWindow, kComp, {"Row1"}), "comp-chosen", "\"Button0\" (3,0,44,16) \"開く\"", 6, 3.0);
    const int iCatalogues = m_kRun.CountLog("game 146");
    m_kRun.Do(ClickOn(kCompWindow, kComp, {"ButtonBar", "Button0"}));
    if (!m_kRun.WaitForRequest("game 146", 8.0, iCatalogues)) {
        m_kRun.Do(ClickOn(kCompWindow, kComp, {"ButtonBar", "Button0"}));
        ASSERT_TRUE(m_kRun.WaitForRequest("game 146", 10.0, iCatalogues));
    }
    const std::string kBeside = m_kRun.WaitForDump("comp-gacha", "\"CP 600\"", 15.0);
    const std::string kCompGacha = WindowInDump(kBeside, kGacha);
    EXPECT_TRUE(DumpShows(kCompGacha, {"\"CP 600\"", "\"100 CPで引く\""})) << kBeside;
    EXPECT_NE(kCompGacha.find("RvUI_Window_Gacha \"Gacha\" (594,"), std::string::npos) << kCompGacha;
    EXPECT_NE(WindowInDump(kBeside, kComp), "") << kBeside;
    // Closed from its own button: the counter goes with it, and the scene ends.
    const int iCompEnds = m_kRun.CountLog("game 183");
    m_kRun.Do(ClickOn(kCompWindow, kComp, {"ButtonBar", "Button2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 15.0, iCompEnds));
    const std::string kCompClosed = WaitForDumpWithout("comp-closed", kComp);
    EXPECT_EQ(WindowInDump(kCompClosed, kComp), "");
    EXPECT_EQ(WindowInDump(kCompClosed, kGacha), "");

    // The exchange ticket: given into the bag and used from it, its cast (48: the ticket's object, one use) opens
    // the exchange with the ticket's bundles; the first chosen, confirmed and traded in (528: the ticket's object,
    // bundle 0), the chat tells what came for it.
    m_kRun.Server("item give " + std::to_string(SampleItemWorld::EXCHANGE_TICKET));
    const std::string kBagWindow = "RvUI_Window_IconTable \"IconTable\"";
    const std::string kGiven = "item " + std::to_string(SampleItemWorld::EXCHANGE_TICKET) + " x 1 put into slot ";
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(SampleItemWorld::EXCHANGE_TICKET), 10.0));
    const std::string kServerLog = m_kRun.ServerLog();
    const size_t stGiven = kServerLog.rfind(kGiven);
    ASSERT_NE(stGiven, std::string::npos) << kServerLog;
    const int iTicketSlot = std::atoi(kServerLog.c_str() + stGiven + kGiven.size());
    std::string kTicketBag = m_kRun.ClickUntil("click 801 744", "ticket-given", "\"所持品\"");
    const std::string kSlot = "Slot" + std::to_string(iTicketSlot);
    for (int i = 0; i < 40 && CellInDump(WindowInDump(kTicketBag, kBagWindow), "Slot", iTicketSlot).find("Icon") ==
                                  std::string::npos;
         ++i)
        kTicketBag = m_kRun.Checkpoint("ticket-given");
    m_kRun.ClickUntil(ClickOn(kTicketBag, kBagWindow, {kSlot}), "ticket-selected", "(3,1,44,17) \"使う\"");
    const std::string kTicketWindow = "RvUI_Window_Ticket_Excng \"TicketExchange\"";
    const std::string kTickets = m_kRun.ClickUntil("click 672 687", "ticket-list", "回復セット");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 5.0));
    const std::string kList = WindowInDump(kTickets, kTicketWindow);
    EXPECT_TRUE(DumpShows(kList, {"回復セット", "鍛冶セット", "\"アイテムと引き換え\"", "\"OK\"", "\"キャンセル\""}))
        << kTickets;
    const std::string kConfirmWindow = "RvUI_Window_Ticket_Excng_Confirm \"TicketExchangeConfirm\"";
    // (The first bundle chosen, and a moment later OK.)
    const std::string kConfirm = WindowInDump(m_kRun.ClickUntil(ClickOn(kList, kTicketWindow, {"Row0"}) + "; wait 6; " +
                                                                    ClickOn(kList, kTicketWindow, {"ButtonBar", "Ok"}),
                                                                "ticket-confirm", "この組と引き換えますか？"),
                                              kConfirmWindow);
    EXPECT_TRUE(
        DumpShows(kConfirm, {"\"この組と引き換えますか？\"", "\"はい\"", "\"いいえ\"", "\"    5\"", "\"    3\""}))
        << kConfirm;
    m_kRun.Do(ClickOn(kConfirm, kConfirmWindow, {"Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 528", 10.0));
    const std::string kTraded = m_kRun.WaitForDump("ticket-traded", "回復薬を5個受け取りました。", 15.0);
    EXPECT_TRUE(DumpShows(kTraded,
                          {"引換券を引き換えました。", "回復薬を5個受け取りました。", "魔法の水を3個受け取りました。"}))
        << kTraded;
    // The list closes; the bag has lost the ticket and holds the bundle: 13 potions (8 and 5), 10 ethers (7 and
    // 3), seven slots used again.
    const std::string kTicketClosed = WaitForDumpWithout("ticket-closed", kTicketWindow);
    EXPECT_EQ(WindowInDump(kTicketClosed, kTicketWindow), "");
    const std::string kBagAfter = WindowInDump(m_kRun.WaitForDump("ticket-bag", "\"07/50\"", 10.0), kBagWindow);
    EXPECT_TRUE(DumpShows(kBagAfter, {"\"07/50\""})) << kBagAfter;
    EXPECT_NE(CellInDump(kBagAfter, "Slot", 0).find("\"13\""), std::string::npos) << kBagAfter;
    EXPECT_NE(CellInDump(kBagAfter, "Slot", 1).find("\"10\""), std::string::npos) << kBagAfter;
    // The use and the exchange name the same object: the ticket's, as the bag holds it.
    std::string kUse;
    for (const Request& kRequest : m_kRun.Requests())
        if (kRequest.kName == "game 48")
            kUse = kRequest.kBody;
    const std::string kUsePrefix = PacketBytes().Int(1001).UInt(SampleItemWorld::EXCHANGE_SKILL).UInt(3).Hex();
    ASSERT_EQ(kUse.substr(0, kUsePrefix.size()), kUsePrefix) << kUse;
    const std::string kObject = kUse.substr(kUsePrefix.size(), 16);
    EXPECT_EQ(kUse.substr(kUsePrefix.size() + 16), PacketBytes().Int(1).Hex()) << kUse;

    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(), {{"game 156", ""},
                            {"game 158", PacketBytes().Int(LUCKY_BAG_POST).Int(1).Hex()},
                            {"game 146", PacketBytes().Int(SampleItemWorld::GACHA_SHOP).Int(0).Hex()},
                            {"game 144", ""},
                            {"game 148", PacketBytes()
                                             .Int(SampleItemWorld::GACHA_SHOP)
                                             .Int(CATALOGUE_REVISION)
                                             .Int(GACHA_PRODUCT)
                                             .Int(0)
                                             .String("")
                                             .String("")
                                             .Hex()},
                            {"game 144", ""},
                            {"game 146", PacketBytes().Int(SampleItemWorld::BOX_SHOP).Int(0).Hex()},
                            {"game 148", PacketBytes()
                                             .Int(SampleItemWorld::BOX_SHOP)
                                             .Int(CATALOGUE_REVISION)
                                             .Int(BOX_PRODUCTS[1])
                                             .Int(0)
                                             .String("")
                                             .String("")
                                             .Hex()},
                            {"game 144", ""},
                            {"game 532", PacketBytes().Int(0).Hex()},
                            {"game 146", PacketBytes().Int(SampleItemWorld::GACHA_SHOP).Int(CATALOGUE_REVISION).Hex()},
                            {"game 144", ""},
                            {"game 48", kUse},
                            {"game 528", kObject + PacketBytes().Char(0).Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// The cosmetics counter: the keeper's scene opens the bag with the appearance items to choose from; the hair style
// ticket tried on shows the short hair on the figure of the fitting window, and restored the bare head again;
// changed, the ticket is used up, the fitting window wears it again, and once the counter is closed the player's own
// figure in the zone wears the short hair.
TEST_F(SampleShopRoadTest, TheCosmeticsCounterTriesAHairStyleOnAndChangesIt)
{
    using namespace sample_shop;
    ASSERT_TRUE(m_kRun.EnterZone());
    // The short hair's colour (its cloth lit or in shade): red and blue well above green, blue near red; none on the
    // player's figure in the middle of the zone's picture as it starts.
    const auto Hair = [](int r, int g, int b) { return r >= 70 && 2 * g < r && 2 * g < b && 3 * b >= 2 * r; };
    constexpr int FIGURE_LEFT = 380;
    constexpr int FIGURE_TOP = 120;
    constexpr int FIGURE_RIGHT = 660;
    constexpr int FIGURE_BOTTOM = 540;
    EXPECT_LT(Picture(m_kRun.PicturePath("zone")).Count(FIGURE_LEFT, FIGURE_TOP, FIGURE_RIGHT, FIGURE_BOTTOM, Hair),
              50);

    // The COMP shop (the keeper's scene): the gacha's row chosen and chosen again opens the gacha at the screen's
    // right; the list's prize button shows its prizes over it, under the prize list's tab and a tab for each bundle
    // of the exchange ticket among them; the hair style ticket tried on shows the short hair on the fitting
    // window's figure.
    m_kRun.Server("item shop comp");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 532"));
    const std::string kComp = "RvUI_Window_COMP_Shop \"COMPShop\"";
    const std::string kCompWindow = WindowInDump(m_kRun.WaitForDump("comp", "運試しガチャ", 20.0), kComp);
    ASSERT_NE(ClickOn(kCompWindow, kComp, {"Row1"}), "") << kCompWindow;
    const std::string kGacha = "RvUI_Window_Gacha \"Gacha\"";
    const std::string kCounter = WindowInDump(
        m_kRun.ClickUntil(ClickOn(kCompWindow, kComp, {"Row1"}), "comp-gacha", "\"CP 1,000\"", 6, 3.0), kGacha);
    EXPECT_TRUE(DumpShows(kCounter, {"\"100 CPで引く\""})) << kCounter;
    m_kRun.Do(ClickOn(kCompWindow, kComp, {"ButtonBar", "Button1"}));
    const std::string kPrizeWindow = "RvUI_Window_Shop \"Shop\"";
    const std::string kPrizes = WindowInDump(m_kRun.WaitForDump("prizes", "\"ショートヘア\"", 15.0), kPrizeWindow);
    EXPECT_TRUE(DumpShows(kPrizes, {"\"運試しガチャ\"", "\"触媒石\"", "\"x  2\"", "\"素材\"", "\"ショートヘア\"",
                                    "\"髪型\"", "\"CP\"", "\"引換券\"", "\"券\"", "\"試着\"", "\"閉じる\""}))
        << kPrizes;
    // The tabs stand at (0,95) of the window, each as wide as its name: the first bundle's holds its items.
    int iPrizesLeft = 0;
    int iPrizesTop = 0;
    ControlAt(kPrizes, "Shop", iPrizesLeft, iPrizesTop);
    const std::string kBundle = WindowInDump(
        m_kRun.ClickUntil("click " + std::to_string(iPrizesLeft + 112) + " " + std::to_string(iPrizesTop + 104),
                          "prizes-bundle", "\"回復薬\""),
        kPrizeWindow);
    EXPECT_TRUE(DumpShows(kBundle, {"\"回復薬\"", "\"x  5\"", "\"魔法の水\"", "\"x  3\""})) << kBundle;
    m_kRun.ClickUntil("click " + std::to_string(iPrizesLeft + 35) + " " + std::to_string(iPrizesTop + 104),
                      "prizes-again", "\"ショートヘア\"");
    // (Chosen, a prize of a kind to try on enables the try-on button.)
    m_kRun.ClickUntil(ClickOn(kPrizes, kPrizeWindow, {"List", "Cell1", "Cell", "Entry"}), "prize-chosen",
                      "\"Button1\" (3,0,44,16) \"試着\"");
    const std::string kFittingWindow = "RvUI_Window_Shop_Fitting \"ShopFitting\"";
    const std::string kCompTried = WindowInDump(
        m_kRun.ClickUntil(ClickOn(kPrizes, kPrizeWindow, {"ButtonBar", "Button1"}), "prize-tried", kFittingWindow),
        kFittingWindow);
    int iLeft = 0;
    int iTop = 0;
    ControlAt(kCompTried, "ShopFitting", iLeft, iTop);
    // (The figure stands at (0,49)-(255,428) of the window.)
    const auto HairOn = [&](const Picture& kPicture) {
        return kPicture.Count(iLeft, iTop + 49, iLeft + 255, iTop + 428, Hair) >= 400;
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("prize-tried", HairOn, 20.0)) << kCompTried;
    // The prize list closed from its own button.
    m_kRun.Do(ClickOn(kPrizes, kPrizeWindow, {"ButtonBar", "Button4"}));
    EXPECT_EQ(WindowInDump(WaitForDumpWithout("prizes-closed", "\"ショートヘア\""), kPrizeWindow), "");

    // The gacha's first draw is refused as the COMP shop's are (the notice in the message window, the keeper
    // silent); the next gives the prize, and the keeper stays silent.
    m_kRun.Server("shop refuse");
    std::string kCards =
        WindowInDump(m_kRun.ClickUntil(ClickOn(kCounter, kGacha, {"Button0"}), "comp-cards", "\"戻る\""), kGacha);
    m_kRun.Do(ClickOn(kCards, kGacha, {"Card0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 148"));
    const std::string kMessageWindow = "RvUI_Window_SystemMsg \"SystemMsg\"";
    const std::string kRefused = m_kRun.WaitForDump("comp-refused", "くじを引けませんでした。(COMPショップ)", 15.0);
    const std::string kNotice = WindowInDump(kRefused, kMessageWindow);
    EXPECT_TRUE(DumpShows(kNotice, {"\"くじを引けませんでした。(COMPショップ)\"", "\"OK\""})) << kRefused;
    EXPECT_EQ(WindowInDump(kRefused, "RvUI_Window_SpeechBalloon \"SpeechBalloon\""), "") << kRefused;
    // OK closes the notice; the cards stand again, and the next draw gives the stone.
    m_kRun.Do(ClickOn(kNotice, kMessageWindow, {"Ok"}));
    EXPECT_EQ(WindowInDump(WaitForDumpWithout("comp-notice-closed", "くじを引けませんでした。"), kMessageWindow), "");
    kCards = WindowInDump(m_kRun.WaitForDump("comp-cards-again", "\"戻る\"", 10.0), kGacha);
    m_kRun.Do(ClickOn(kCards, kGacha, {"Card0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 148", 15.0, 1));
    m_kRun.WaitForDump("comp-drawn", "\"CP 900\"", 15.0);
    const std::string kCompPrize =
        m_kRun.ClickUntil(ClickOn(kCards, kGacha, {"Card0"}), "comp-prize", "\"もう一度 100 CPで引く\"");
    EXPECT_TRUE(DumpShows(WindowInDump(kCompPrize, kGacha), {"\"CP 900\"", "\"x 2\""})) << kCompPrize;
    EXPECT_EQ(kCompPrize.find("おめでとう！"), std::string::npos) << kCompPrize;
    // Closed from the list's own button: the gacha and the fitting window go with it, and the scene ends.
    const int iCompEnds = m_kRun.CountLog("game 183");
    m_kRun.Do(ClickOn(kCompWindow, kComp, {"ButtonBar", "Button2"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 183", 15.0, iCompEnds));
    const std::string kCompClosed = WaitForDumpWithout("comp-closed", kComp);
    EXPECT_EQ(WindowInDump(kCompClosed, kGacha), "") << kCompClosed;
    EXPECT_EQ(WindowInDump(kCompClosed, kFittingWindow), "") << kCompClosed;
    // The appearance tickets given into the bag (the hair style, the blue hair colour, the golden face and the green
    // eyes): their
    // slots and their objects as the server keeps them.
    struct Given
    {
        int iSlot;
        long long llObject;
    };
    const auto Give = [&](int32_t iItem) {
        m_kRun.Server("item give " + std::to_string(iItem));
        const std::string kGiven = "item " + std::to_string(iItem) + " x 1 put into slot ";
        Given kTicket{-1, 0};
        if (!m_kRun.WaitForRequest(kGiven, 10.0))
            return kTicket;
        const std::string kServerLog = m_kRun.ServerLog();
        const size_t stGiven = kServerLog.rfind(kGiven) + kGiven.size();
        const size_t stObject = kServerLog.find("(object ", stGiven);
        if (stObject != std::string::npos)
            kTicket = {std::atoi(kServerLog.c_str() + stGiven), std::atoll(kServerLog.c_str() + stObject + 8)};
        return kTicket;
    };
    const Given kHairTicket = Give(SampleItemWorld::HAIR_TICKET);
    const Given kColourTicket = Give(SampleItemWorld::HAIR_COLOUR_TICKET);
    const Given kFaceTicket = Give(SampleItemWorld::FACE_TICKET);
    const Given kEyeTicket = Give(SampleItemWorld::EYE_COLOUR_TICKET);
    ASSERT_GE(kHairTicket.iSlot, 0) << m_kRun.ServerLog();
    ASSERT_GE(kColourTicket.iSlot, 0) << m_kRun.ServerLog();
    ASSERT_GE(kFaceTicket.iSlot, 0) << m_kRun.ServerLog();
    ASSERT_GE(kEyeTicket.iSlot, 0) << m_kRun.ServerLog();
    const int iSlot = kHairTicket.iSlot;
    const long long llObject = kHairTicket.llObject;

    // The keeper's scene opens the counter: the bag with its ten items (the start's five, the stone the gacha gave
    // and the four tickets), of which only the tickets can be chosen.
    m_kRun.Server("item shop cosmetic");
    const std::string kWindow = "RvUI_Window_IconTable \"IconTable\"";
    const std::string kCosmetics = m_kRun.WaitForDump("cosmetics", "着せ替えかい？", 20.0);
    const std::string kBag = WindowInDump(kCosmetics, kWindow);
    EXPECT_TRUE(DumpShows(kBag, {"\"着せ替え\"", "\"10/50\"", "\"試着\"", "\"閉じる\""})) << kCosmetics;
    // The ticket's tooltip names its kind by its category, one of the other items (neither equipment nor a thing
    // used), and tells what it does.
    const std::string kCell = ClickOn(kBag, kWindow, {"Cells", "Slot" + std::to_string(iSlot)});
    ASSERT_NE(kCell, "") << kBag;
    m_kRun.Do("move" + kCell.substr(5));
    const std::string kTip = m_kRun.WaitForDump("ticket-tip", "髪型をすっきりしたショートヘアに変える。", 10.0);
    const size_t stKind = kTip.find("種類");
    ASSERT_NE(stKind, std::string::npos) << kTip;
    EXPECT_EQ(kTip.compare(kTip.find_first_not_of("：: ", stKind + std::string("種類").size()),
                           std::string("その他").size(), "その他"),
              0)
        << kTip;
    // Chosen and tried on: the fitting window beside the counter shows the figure with the short hair.
    m_kRun.Do(kCell);
    const std::string kTried = WindowInDump(
        m_kRun.ClickUntil("wait 2; click 607 537", "tried", "RvUI_Window_Shop_Fitting", 3, 6.0), kFittingWindow);
    EXPECT_TRUE(DumpShows(kTried, {"\"アキラ\"", "\"元に戻す\"", "\"閉じる\""})) << kTried;
    ControlAt(kTried, "ShopFitting", iLeft, iTop);
    EXPECT_TRUE(m_kRun.WaitForPicture("tried", HairOn, 20.0));
    // The status panel folded out over the figure (the small button at (55,357)): the character as he would be,
    // level 42, a man, his HP and MP full; folded in again.
    const std::string kStatus = WindowInDump(
        m_kRun.ClickUntil(ClickOn(kTried, kFittingWindow, {"Button5"}), "tried-status", "\"ＬＶ\""), kFittingWindow);
    EXPECT_TRUE(DumpShows(kStatus, {"\"ＬＶ\"", "\"42\"", "\"性別\"", "\"♂\"", "\"ＨＰ\"", "\"  120/  120\"",
                                    "\"ＭＰ\"", "\"   60/   60\""}))
        << kStatus;
    m_kRun.Do(ClickOn(kTried, kFittingWindow, {"Button5"}));
    EXPECT_TRUE(m_kRun.WaitForPicture("tried-folded", HairOn, 10.0));
    // Restored: the bare head again.
    m_kRun.Do(ClickOn(kTried, kFittingWindow, {"ButtonBar", "Button0"}));
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "restored",
        [&](const Picture& kPicture) { return kPicture.Count(iLeft, iTop + 49, iLeft + 255, iTop + 428, Hair) < 50; },
        15.0));

    // Changed: the confirmation names the ticket; yes sends the change (the shop, its catalogue's revision, the
    // ticket's object).
    const std::string kConfirmWindow = "RvUI_Window_Shop_Confirm \"ShopConfirm\"";
    const std::string kConfirm =
        WindowInDump(m_kRun.ClickUntil("click 549 537", "confirm", "に着せ替えますか？"), kConfirmWindow);
    EXPECT_TRUE(DumpShows(kConfirm, {"\"ショートヘア に着せ替えますか？\"", "\"はい\"", "\"いいえ\""})) << kConfirm;
    std::string kYes;
    for (const DumpControl& kShown : ReadDump(kConfirm))
        if (kShown.kLine.find("\"はい\"") != std::string::npos)
            kYes = "click " + std::to_string((kShown.iLeft + kShown.iRight) / 2) + " " +
                   std::to_string((kShown.iTop + kShown.iBottom) / 2);
    ASSERT_NE(kYes, "") << kConfirm;
    m_kRun.Do(kYes);
    ASSERT_TRUE(m_kRun.WaitForRequest("game 418", 10.0));
    // Done: the keeper is pleased, the ticket has gone from the bag and the fitting window wears the hair again.
    const std::string kChanged = m_kRun.WaitForDump("changed", "よく似合っているよ！", 15.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kChanged, kWindow), {"\"09/50\""})) << kChanged;
    EXPECT_TRUE(m_kRun.WaitForPicture("changed", HairOn, 15.0));

    // The hair colour, the face and the eye colour, each chosen, tried on (the fitting window's figure shows it) and
    // changed (the confirmation names it; yes sends the change with its object; the bag holds one ticket fewer). The
    // short hair turns deep blue (the palette's blue tinting its magenta: no red or green left); the golden face shows
    // orange gold, unlike the skin, the tunic or the armour; the two small pale eyes on the face turn the palette's
    // pure green (no red or blue left; about 140 pixels in the view, against none before).
    const auto BlueHair = [](int r, int g, int b) { return b >= 45 && r + g <= 24; };
    const auto Golden = [](int r, int g, int b) {
        return r >= 100 && r >= g + 35 && g >= 55 && b <= 60 && r >= 2 * b + 60;
    };
    const auto GreenEyes = [](int r, int g, int b) { return g >= 70 && r * 4 <= g && b * 4 <= g; };
    const auto Shows = [&](auto Colour, int iAtLeast) {
        return [&, Colour, iAtLeast](const Picture& kPicture) {
            return kPicture.Count(iLeft, iTop + 49, iLeft + 255, iTop + 428, Colour) >= iAtLeast;
        };
    };
    const struct
    {
        Given kTicket;
        const char* pcName;
        const char* pcCount;
        bool (*pfnColour)(int, int, int);
        int iAtLeast;
    } akChanges[] = {{kColourTicket, "ブルーヘアカラー", "\"08/50\"", +BlueHair, 300},
                     {kFaceTicket, "ゴールドフェイス", "\"07/50\"", +Golden, 300},
                     {kEyeTicket, "グリーンアイ", "\"06/50\"", +GreenEyes, 60}};
    EXPECT_EQ(Picture(m_kRun.PicturePath("changed")).Count(iLeft, iTop + 49, iLeft + 255, iTop + 428, GreenEyes), 0);
    for (const auto& kChange : akChanges) {
        const std::string kName = kChange.pcName;
        m_kRun.Do(ClickOn(kBag, kWindow, {"Cells", "Slot" + std::to_string(kChange.kTicket.iSlot)}));
        m_kRun.Do("wait 1; click 607 537");
        EXPECT_TRUE(m_kRun.WaitForPicture("tried-" + kName, Shows(kChange.pfnColour, kChange.iAtLeast), 20.0)) << kName;
        const std::string kAsked = WindowInDump(
            m_kRun.ClickUntil("click 549 537", "confirm-" + kName, kName + " に着せ替えますか？"), kConfirmWindow);
        EXPECT_TRUE(DumpShows(kAsked, {"\"" + kName + " に着せ替えますか？\""})) << kAsked;
        const int iChanges = m_kRun.CountLog("game 418");
        m_kRun.Do(kYes);
        ASSERT_TRUE(m_kRun.WaitForRequest("game 418", 10.0, iChanges)) << kName;
        const std::string kAfter = WindowInDump(m_kRun.WaitForDump("changed-" + kName, kChange.pcCount, 15.0), kWindow);
        EXPECT_TRUE(DumpShows(kAfter, {kChange.pcCount})) << kAfter;
        EXPECT_TRUE(m_kRun.WaitForPicture("changed-" + kName, Shows(kChange.pfnColour, kChange.iAtLeast), 15.0)) << kName;
    }

    // The figure's view dragged with the mouse (slowly, over several frames, as the view reads the mouse once a
    // frame): the camera's height follows the drag, so the golden face leaves its place at the top of the view; the
    // camera button (the small one at (7,357)) puts the camera back.
    const auto FaceAt = [&](int iFrom, int iTo) {
        return [&, iFrom, iTo](const Picture& kPicture) {
            return kPicture.Count(iLeft, iTop + iFrom, iLeft + 255, iTop + iTo, Golden);
        };
    };
    const auto FaceOnTop = [&](const Picture& kPicture) { return FaceAt(49, 129)(kPicture) >= 300; };
    EXPECT_TRUE(m_kRun.WaitForPicture("fitting-face", FaceOnTop, 10.0));
    const std::string kDrag = "drag " + std::to_string(iLeft + 128) + " " + std::to_string(iTop + 200) + " " +
                              std::to_string(iLeft + 128) + " " + std::to_string(iTop + 300) + " 40";
    m_kRun.Do(kDrag);
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "fitting-dragged", [&](const Picture& kPicture) { return FaceAt(49, 129)(kPicture) < 100; }, 10.0));
    m_kRun.Do(ClickOn(WindowInDump(m_kRun.Checkpoint("fitting-dragged"), kFittingWindow), kFittingWindow,
                      {"Button4"}));
    EXPECT_TRUE(m_kRun.WaitForPicture("fitting-reset", FaceOnTop, 10.0));
    // Dragged with the right button across the view, the camera turns about the figure: seen from its side, the
    // tunic with its arms spread shows much narrower; the camera button turns it back to the front.
    const auto Tunic = [](int r, int g, int b) { return r >= 90 && r >= 2 * g && r >= 2 * b; };
    const auto TunicShown = [&](const Picture& kPicture) {
        return kPicture.Count(iLeft, iTop + 49, iLeft + 255, iTop + 428, Tunic);
    };
    const int iFront = TunicShown(Picture(m_kRun.PicturePath("fitting-reset")));
    EXPECT_GE(iFront, 5000);
    m_kRun.Do("rdrag " + std::to_string(iLeft + 50) + " " + std::to_string(iTop + 300) + " " +
              std::to_string(iLeft + 200) + " " + std::to_string(iTop + 300) + " 40");
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "fitting-turned", [&](const Picture& kPicture) { return TunicShown(kPicture) * 10 < iFront * 6; }, 10.0))
        << iFront;
    m_kRun.Do(ClickOn(WindowInDump(m_kRun.Checkpoint("fitting-turned"), kFittingWindow), kFittingWindow,
                      {"Button4"}));
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "fitting-front", [&](const Picture& kPicture) { return TunicShown(kPicture) * 10 >= iFront * 9; }, 10.0));

    // The counter closed: the scene ends, the chat tells of the changed looks, and the player's own figure in the
    // zone wears the short hair in its blue, and the golden face (below the hair's fall at the back, the side the
    // zone's camera sees).
    const int iEnds = m_kRun.CountLog("game 183");
    m_kRun.Do("click 850 537");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 183", 15.0, iEnds));
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "zone-changed",
        [&](const Picture& kPicture) {
            return kPicture.Count(FIGURE_LEFT, FIGURE_TOP, FIGURE_RIGHT, FIGURE_BOTTOM, BlueHair) >= 200 &&
                   kPicture.Count(FIGURE_LEFT, FIGURE_TOP, FIGURE_RIGHT, FIGURE_BOTTOM, Golden) >= 100;
        },
        15.0));
    const std::string kClosed = m_kRun.Checkpoint("zone-changed");
    EXPECT_EQ(WindowInDump(kClosed, kWindow), "") << kClosed;
    EXPECT_EQ(WindowInDump(kClosed, kFittingWindow), "") << kClosed;
    EXPECT_TRUE(DumpShows(kClosed, {"外見が変わりました。"})) << kClosed;

    const std::string kDraw = PacketBytes()
                                  .Int(SampleItemWorld::GACHA_SHOP)
                                  .Int(CATALOGUE_REVISION)
                                  .Int(GACHA_PRODUCT)
                                  .Int(0)
                                  .String("")
                                  .String("")
                                  .Hex();
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"game 532", PacketBytes().Int(0).Hex()},
                                 {"game 146", PacketBytes().Int(SampleItemWorld::GACHA_SHOP).Int(0).Hex()},
                                 {"game 148", kDraw},
                                 {"game 148", kDraw},
                                 {"game 146", PacketBytes().Int(SampleItemWorld::COSMETIC_SHOP).Int(0).Hex()},
                                 {"game 418", PacketBytes()
                                                  .Int(SampleItemWorld::COSMETIC_SHOP)
                                                  .Int(SampleItemWorld::SHOP_REVISION)
                                                  .LongLong(llObject)
                                                  .Hex()},
                                 {"game 418", PacketBytes()
                                                  .Int(SampleItemWorld::COSMETIC_SHOP)
                                                  .Int(SampleItemWorld::SHOP_REVISION)
                                                  .LongLong(kColourTicket.llObject)
                                                  .Hex()},
                                 {"game 418", PacketBytes()
                                                  .Int(SampleItemWorld::COSMETIC_SHOP)
                                                  .Int(SampleItemWorld::SHOP_REVISION)
                                                  .LongLong(kFaceTicket.llObject)
                                                  .Hex()},
                                 {"game 418", PacketBytes()
                                                  .Int(SampleItemWorld::COSMETIC_SHOP)
                                                  .Int(SampleItemWorld::SHOP_REVISION)
                                                  .LongLong(kEyeTicket.llObject)
                                                  .Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
