// The gacha counter as a player uses it: the shop opened by an NPC's event, its gacha line found by name, the
// price and cash points shown, a card drawn and confirmed with the purchase on the wire, the prize animated and
// thanked for, the refusals the server gives, and the shop that never gets its catalogue.

#include "tests/client/tasks/ShopTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Gacha.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/tasks/RvInterfaceShopGacha.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "platform/testing/clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace window_test {
namespace {

constexpr int32_t GACHA_SHOP = 31;
constexpr int32_t GACHA_REVISION = 4;
constexpr int32_t GACHA_LINE = 500;
constexpr int32_t GACHA_PRIZE = 600;
constexpr int32_t GACHA_CARD_SET = 798;
constexpr int32_t GACHA_PRIZE_ITEM = 1234;
constexpr int32_t GACHA_PRICE = 300;

// The event-play task of an NPC's scene, playing or over.
class SceneStandIn : public RvTask, public RvEventPlayAccess
{
public:
    SceneStandIn() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = true;
};

class GachaShop : public ShopTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ShopTaskTest::UnprobedTypes();
        kTypes.insert(RvEventPlayAccess::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ShopTaskTest::SetUp();
        ClientTexts({{27100, "ガチャ"}, {27071, "CPが足りません"}, {27037, "応答がありません"}, {27034, "販売終了"}});
        AddItem({GACHA_PRIZE_ITEM, 1, 0, 0, 0, 0, 99, 0, 0, 0, {}, "魔石", "不思議な石", 77});
        Product(GACHA_LINE, GACHA_CARD_SET, 1, GACHA_PRICE);
        Product(GACHA_PRIZE, GACHA_PRIZE_ITEM, 3, 0);
        StartShops({{47000, "%d CPで引く"},
                    {47001, "やめる"},
                    {47002, "%d CPでもう一度"},
                    {47003, "やめる"},
                    {47004, "戻る"}});
    }
    RvInterfaceShopGacha* Task() const
    {
        return dynamic_cast<RvInterfaceShopGacha*>(Tasks()->FindTask(RvInterfaceShopGacha::TYPE_ID));
    }
    RvUI_Window_Gacha* Window() { return WindowById<RvUI_Window_Gacha>(RvUI_Window_Gacha::WINDOW_ID); }
    std::string ResultText()
    {
        RvUI_Window_SystemMsg* pkWindow = WindowById<RvUI_Window_SystemMsg>(RvUI_Window_SystemMsg::SHOP_WINDOW_ID);
        return pkWindow && StateOf(RvUI_Window_SystemMsg::SHOP_WINDOW_ID) == KvUI_WindowCtrl::STATE_NORMAL
                   ? GString(pkWindow->GetMessageEdit()->GetText()).ToUtf8()
                   : "";
    }
    // The shop opened, its catalogue in, the cash points reported.
    void OpenGacha(int32_t iCashPoints)
    {
        OpenShop(6, GACHA_SHOP);
        Catalogue(GACHA_SHOP, GACHA_REVISION, {{"道具", {7}}, {"ガチャ", {GACHA_LINE, 501}}});
        Reply(new RvTaskMessage(328, iCashPoints, 0));
    }
};

TEST_F(GachaShop, ADrawIsPaidConfirmedAnimatedAndThankedFor)
{
    OpenGacha(5000);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetProductId(), GACHA_LINE);
    EXPECT_EQ(Task()->GetPrice(), GACHA_PRICE);
    EXPECT_EQ(StateOf(RvUI_Window_Gacha::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(Window()->GetCashPointText()->GetText().c_str()).ToUtf8(), "CP 5,000");
    EXPECT_EQ(Window()->GetCardPath(0),
              GString::FromUtf8(RvUI_Window_Gacha::CardPath(GACHA_CARD_SET, 0).c_str()).Units());
    // The catalogue request of the root, then the amounts request once the line is set up; the price is told.
    EXPECT_EQ(SentPackets(),
              (std::vector<std::string>{"321:0c009200" + ShopHex(GACHA_SHOP, 4) + ShopHex(0, 4), "320:04009000"}));
    const auto kTalks = Talks();
    ASSERT_FALSE(kTalks.empty());
    EXPECT_EQ(kTalks.back(), (std::pair<int32_t, int32_t>{14, GACHA_PRICE}));

    ASSERT_TRUE(Click("Gacha/Button0"));
    Run();
    EXPECT_EQ(Window()->GetState(), 1u);
    ASSERT_TRUE(Click("Gacha/Card1"));
    Run();
    EXPECT_EQ(Window()->GetState(), 3u);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{BuyPacket(GACHA_SHOP, GACHA_REVISION, GACHA_LINE, 1)});

    Reply(new RvTaskMessage330(0, GACHA_PRIZE, 0, 0, GACHA_PRIZE));
    EXPECT_TRUE(Task()->IsResultPending());
    EXPECT_EQ(GString(Window()->GetCountText()->GetText().c_str()).ToUtf8(), "x 3");
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"320:04009000"});
    TakeMessages();
    // The animation plays to its end; then the keeper names the prize.
    for (int i = 0; i < 4 && Window()->GetState() != 5u; ++i)
        Frame(5.0);
    Run();
    EXPECT_EQ(Window()->GetState(), 5u);
    EXPECT_FALSE(Task()->IsResultPending());
    EXPECT_EQ(Talks(), (std::vector<std::pair<int32_t, int32_t>>{{21, GACHA_PRIZE}}));
    // The new balance enables the buttons again.
    Reply(new RvTaskMessage(328, 4700, 0));

    // Drawing again goes straight to the cards; back leads to the counter, whose second button closes the shop
    // and lets the event scene go on.
    ASSERT_TRUE(Click("Gacha/Button2"));
    Run();
    EXPECT_EQ(Window()->GetState(), 1u);
    ASSERT_TRUE(Click("Gacha/Button4"));
    Run();
    EXPECT_EQ(Window()->GetState(), 0u);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"320:04009000"});
    Reply(new RvTaskMessage(328, 4700, 0));
    TakeMessages();
    ASSERT_TRUE(Click("Gacha/Button1"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
    EXPECT_EQ(StateOf(RvUI_Window_Gacha::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(GachaShop, TooFewCashPointsAndTheServersRefusals)
{
    // Exactly the price draws; one point less shows the shop's text.
    OpenGacha(GACHA_PRICE - 1);
    ASSERT_TRUE(Click("Gacha/Button0"));
    Run();
    EXPECT_EQ(Window()->GetState(), 0u);
    EXPECT_EQ(ResultText(), "CPが足りません");
    AcknowledgeResult();
    EXPECT_EQ(ResultText(), "");
    Reply(new RvTaskMessage(328, GACHA_PRICE, 0));
    ASSERT_TRUE(Click("Gacha/Button0"));
    Run();
    EXPECT_EQ(Window()->GetState(), 1u);

    struct Case
    {
        int32_t iResult;
        uint32_t uiState;   // the window's state after the refusal
        const char* pcText; // the result window's text ("" none)
        bool bRefetch;      // the catalogue is asked for again
    } akCases[] = {
        {-13, 0, "販売終了", false}, // a refusal with its own text, back to the counter
        {-3, 0, "CPが足りません", false},
        {-5, 1, "", false},  // sold out: the keeper says so, the player chooses again
        {-4, 1, "", true},   // the catalogue changed: asked for again, nothing reopens
        {-99, 0, "", false}, // a code the shop does not know: back to the counter
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult);
        rv_shop::CloseResultWindow();
        Window()->SetState(2);
        TakeRequests();
        Reply(new RvTaskMessage330(0, 0, k.iResult, 0, 0));
        EXPECT_EQ(Window()->GetState(), k.uiState);
        EXPECT_EQ(ResultText(), k.pcText);
        EXPECT_EQ(Task()->IsRefetching(), k.bRefetch);
        const std::vector<std::string> kSent = SentPackets();
        EXPECT_EQ(std::count(kSent.begin(), kSent.end(), "321:0c009200" + ShopHex(GACHA_SHOP, 4) + ShopHex(0, 4)),
                  k.bRefetch ? 1 : 0);
        if (k.bRefetch) {
            // The new catalogue is taken in without reopening the window or asking for the amounts.
            Catalogue(GACHA_SHOP, GACHA_REVISION + 1, {{"ガチャ", {GACHA_LINE}}});
            EXPECT_FALSE(Task()->IsRefetching());
            EXPECT_TRUE(SentPackets().empty());
        }
    }
    // -12 is the shop's error line in the chat.
    TakeMessages();
    Reply(new RvTaskMessage330(0, 0, -12, 0, 0));
    size_t stChatLines = 0;
    for (const TaskMessageRecord& k : MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT))
        stChatLines += k.uiCode == 247 ? 1 : 0;
    EXPECT_EQ(stChatLines, 1u);
}

TEST_F(GachaShop, AShopWithoutItsCatalogueOrItsLineClosesAfterTenSeconds)
{
    // The catalogue has no gacha category: nothing opens and the shop keeps waiting.
    OpenShop(6, GACHA_SHOP);
    Catalogue(GACHA_SHOP, GACHA_REVISION, {{"道具", {7}}});
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(Task()->IsWaiting());
    EXPECT_NE(StateOf(RvUI_Window_Gacha::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    plat::testing::AdvanceFakeClock(9000);
    Run();
    EXPECT_NE(Task(), nullptr);
    TakeMessages();
    plat::testing::AdvanceFakeClock(1500);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
}

TEST_F(GachaShop, TheShopClosesWhenTheSceneThatOpenedItIsOver)
{
    SceneStandIn* pkScene = AddTask(new SceneStandIn);
    OpenGacha(5000);
    ASSERT_NE(Task(), nullptr);
    Run();
    EXPECT_NE(Task(), nullptr) << "open while the scene plays";
    TakeMessages();
    pkScene->m_bPlaying = false;
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
    EXPECT_EQ(StateOf(RvUI_Window_Gacha::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

} // namespace
} // namespace window_test
