// The cash-point box counter as a player uses it: the shop opened by an NPC's event with its two box lines, the
// price on the window, a box chosen with the purchase of its kind's product on the wire, the opening played to
// its end and the keeper's thanks, the price test for every box, the refusals and the closing buttons.

#include "tests/client/tasks/ShopTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Assort.h"
#include "client/tasks/RvInterfaceShopAssort.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t BOX_SHOP = 32;
constexpr int32_t BOX_REVISION = 2;
constexpr int32_t BOX_A = 700;
constexpr int32_t BOX_B = 701;
constexpr int32_t BOX_PRICE = 1000;

class BoxShop : public ShopTaskTest
{
protected:
    void SetUp() override
    {
        ShopTaskTest::SetUp();
        ClientTexts({{27101, "福箱"}, {27022, "CPが足りません"}, {27020, "応答がありません"}, {27030, "期間外です"}});
        Product(BOX_A, 5001, 1, BOX_PRICE);
        Product(BOX_B, 5002, 1, 5000);
        // The button panels at their size, so that a click reaches the buttons they hold.
        Image(RvUI_Window_Assort::IMAGE_PANEL, 356, 34, 0xFF20304Au);
        Image(RvUI_Window_Assort::IMAGE_BOX, 156, 156, 0xFF604020u);
        StartShops(
            {{48000, "%d CPで開ける"}, {48001, "やめる"}, {48002, "戻る"}, {48003, "もう一度"}, {48004, "やめる"}});
    }
    RvInterfaceShopAssort* Task() const
    {
        return dynamic_cast<RvInterfaceShopAssort*>(Tasks()->FindTask(RvInterfaceShopAssort::TYPE_ID));
    }
    RvUI_Window_Assort* Window() { return WindowById<RvUI_Window_Assort>(RvUI_Window_Assort::WINDOW_ID); }
    std::string ResultText()
    {
        RvUI_Window_SystemMsg* pkWindow = WindowById<RvUI_Window_SystemMsg>(RvUI_Window_SystemMsg::SHOP_WINDOW_ID);
        return pkWindow && StateOf(RvUI_Window_SystemMsg::SHOP_WINDOW_ID) == KvUI_WindowCtrl::STATE_NORMAL
                   ? GString(pkWindow->GetMessageEdit()->GetText()).ToUtf8()
                   : "";
    }
    void OpenBoxes(int32_t iCashPoints)
    {
        OpenShop(7, BOX_SHOP);
        Catalogue(BOX_SHOP, BOX_REVISION, {{"福箱", {BOX_A, BOX_B, 702}}});
        Reply(new RvTaskMessage(328, iCashPoints, 0));
    }
};

TEST_F(BoxShop, AChosenBoxBuysItsKindsProductAndOpens)
{
    OpenBoxes(2500);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetBoxProduct(0), BOX_A);
    EXPECT_EQ(Task()->GetBoxProduct(1), BOX_B);
    // Every box is priced at the first box's price.
    EXPECT_EQ(Task()->GetPrice(), BOX_PRICE);
    EXPECT_EQ(StateOf(RvUI_Window_Assort::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(Window()->GetCashPointText()->GetText().c_str()).ToUtf8(), "CP 2,500");
    EXPECT_EQ(Talks().back(), (std::pair<int32_t, int32_t>{14, BOX_PRICE}));
    TakeRequests();
    TakeMessages();

    ASSERT_TRUE(Click("Assort/Panel0/Button"));
    Run();
    ASSERT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_CHOOSE);
    ASSERT_FALSE(Talks().empty());
    EXPECT_EQ(Talks().back().first, RvInterfaceShopAssort::TALK_CHOOSE);
    // A box of the bottom row is of kind B.
    ASSERT_TRUE(Click("Assort/Box3"));
    Run();
    EXPECT_EQ(Task()->GetSelectedBox(), 3);
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_WAITING);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{BuyPacket(BOX_SHOP, BOX_REVISION, BOX_B, 0)});

    Reply(new RvTaskMessage330(0, 0, 0, 5, 9100));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"320:04009000"});
    EXPECT_TRUE(Task()->IsResultPending());
    TakeMessages();
    for (int i = 0; i < 10 && Window()->GetState() != RvUI_Window_Assort::STATE_FINISHED; ++i)
        Frame(1.0);
    Run();
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_FINISHED);
    EXPECT_FALSE(Task()->IsResultPending());
    EXPECT_EQ(Talks(), (std::vector<std::pair<int32_t, int32_t>>{{21, 9100}}));

    // Back to the counter, then closing ends the shop and lets the event scene go on.
    ASSERT_TRUE(Click("Assort/Panel3/Button"));
    Run();
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_CHOOSE);
    TakeMessages();
    ASSERT_TRUE(Click("Assort/Panel2/Button"));
    Run();
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_IDLE);
    ASSERT_TRUE(Click("Assort/Panel1/Button"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ShopClosings(), 1u);
}

TEST_F(BoxShop, TheFirstBoxsPriceGatesEveryBoxAndRefusalsReturnToTheCounter)
{
    // One point short: the shop's text, no choosing.
    OpenBoxes(BOX_PRICE - 1);
    ASSERT_TRUE(Click("Assort/Panel0/Button"));
    Run();
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_IDLE);
    EXPECT_EQ(ResultText(), "CPが足りません");
    AcknowledgeResult();
    // Exactly the price lets the player choose.
    Reply(new RvTaskMessage(328, BOX_PRICE, 0));
    ASSERT_TRUE(Click("Assort/Panel0/Button"));
    Run();
    EXPECT_EQ(Window()->GetState(), RvUI_Window_Assort::STATE_CHOOSE);

    struct Case
    {
        int32_t iResult;
        int32_t iState;
        const char* pcText;
    } akCases[] = {
        {-6, RvUI_Window_Assort::STATE_IDLE, "期間外です"}, // a refusal with its text
        {-5, RvUI_Window_Assort::STATE_CHOOSE, ""},         // sold out: the keeper says so
        {-4, RvUI_Window_Assort::STATE_CHOOSE, ""},         // the catalogue is asked for again
        {-3, RvUI_Window_Assort::STATE_IDLE, "CPが足りません"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult);
        Window()->SetState(RvUI_Window_Assort::STATE_WAITING);
        Reply(new RvTaskMessage330(0, 0, k.iResult, 0, 0));
        EXPECT_EQ(Window()->GetState(), k.iState);
        EXPECT_EQ(ResultText(), k.pcText);
        if (*k.pcText)
            AcknowledgeResult();
    }
    EXPECT_TRUE(Task()->IsRefetching());
}

} // namespace
} // namespace window_test
