// The shop root task on the window test host: opening a shop asks the server for the catalogue and the game
// process manager for the shop's task, a catalogue arriving reaches the open shop, closing ends the shop's
// tasks and lets the event scene go on, and the shop windows' events reach the open shop task.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvInterfaceShop.h"
#include "client/tasks/RvShopEntryMessage.h"

#include <cstring>
#include <memory>
#include <vector>

namespace window_test {
namespace {

struct ShopTaskRecord
{
    int32_t iType;
    uint32_t uiCode;
    int32_t iParam1;
    int32_t iParam2;
    int iEntryId; // -1: no entry
};

// A shop task of one type that keeps what it receives.
class ShopTaskStandIn : public RvTask
{
public:
    ShopTaskStandIn(int32_t iType, std::vector<ShopTaskRecord>* pkLog) : m_pkLog(pkLog) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage && pkMessage->GetTargetType() == GetTypeId())
            m_pkLog->push_back({GetTypeId(), pkMessage->GetCode(), pkMessage->GetParam1(), pkMessage->GetParam2(),
                                ReadFirstMember(RvShopEntryMessage::EntryOf(pkMessage))});
        return true;
    }

private:
    std::vector<ShopTaskRecord>* m_pkLog;
};

class ShopRootTask : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_INTERFACE_SHOP,          RV_TASK_TYPE_INTERFACE_SHOP_BUY,
                RV_TASK_TYPE_INTERFACE_SHOP_SELL,     RV_TASK_TYPE_INTERFACE_SHOP_REPAIR,
                RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC, RV_TASK_TYPE_INTERFACE_SHOP_FITTING,
                RV_TASK_TYPE_INTERFACE_SHOP_GACHA,    RV_TASK_TYPE_INTERFACE_SHOP_ASSORT,
                RV_TASK_TYPE_INTERFACE_COMP_SHOP};
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
        GfcTexts({{66000, "購入"}, {66001, "試着"}, {66002, "贈る"}, {66003, "戻す"}, {66004, "閉じる"}});
        RegisterListedWindow("RvUI_Window_Shop");
        Start();
        m_pkShop = AddTask(new RvInterfaceShop, 145);
        Settle();
        TakeMessages();
    }
    void StandIn(int32_t iType)
    {
        AddTask(new ShopTaskStandIn(iType, &m_kShopLog), 146);
        Settle();
    }
    void Send(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceShop::TYPE_ID);
        Settle();
    }
    // A catalogue message of the shop with one empty category, as packet 147 hands it over.
    void Catalogue(int32_t iShopId, int32_t iRevision)
    {
        KvPacker kPacker(147, "Shop");
        kPacker.AddInt(iShopId, "id");
        kPacker.AddInt(iRevision, "revision");
        if (iRevision > 0) {
            for (int i = 0; i < 2; ++i)
                kPacker.AddChar(1, "v");
            kPacker.AddFloat(1.0f, "c");
            kPacker.AddFloat(1.0f, "d");
            kPacker.AddChar(0, "e");
            kPacker.AddFloat(0.0f, "f");
            kPacker.AddChar(0, "g");
            kPacker.AddChar(1, "categories");
            kPacker.AddString("道具", "name");
            kPacker.AddChar(0, "kind");
            kPacker.AddChar(0, "products");
        }
        std::vector<unsigned char> kBytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kBytes.data(), static_cast<int>(kBytes.size())));
        Tasks()->SendMessageToType(new RvTaskMessage329(kReader), RvInterfaceShop::TYPE_ID);
        Settle();
    }
    // The codes and first parameters of what reached the game process manager, and the catalogue requests.
    std::vector<std::pair<uint32_t, int32_t>> ToProcManager()
    {
        std::vector<std::pair<uint32_t, int32_t>> kOut;
        for (const TaskMessageRecord& k : MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER))
            kOut.push_back({k.uiCode, k.iParam1});
        return kOut;
    }
    std::vector<std::pair<int32_t, int32_t>> CatalogueRequests()
    {
        std::vector<std::pair<int32_t, int32_t>> kOut;
        for (const TaskMessageRecord& k : MessagesTo(RvInterfaceShop::NETWORK_TYPE))
            if (k.uiCode == RvInterfaceShop::MSG_REQUEST_CATALOGUE)
                kOut.push_back({k.iParam1, k.iParam2});
        return kOut;
    }
    size_t Broadcasts(uint32_t uiCode)
    {
        size_t n = 0;
        for (const TaskMessageRecord& k : Messages())
            n += k.iTargetType == 0 && k.uiCode == uiCode ? 1 : 0;
        return n;
    }

    RvInterfaceShop* m_pkShop = nullptr;
    std::vector<ShopTaskRecord> m_kShopLog;
};

using Calls = std::vector<std::pair<uint32_t, int32_t>>;

TEST_F(ShopRootTask, OpeningAShopStartsItsTasks)
{
    // The shop family's windows exist, closed.
    EXPECT_NE(RvUI_InterfaceManager::GetWindow(RvUI_Window_Shop::WINDOW_ID), 0);
    struct Case
    {
        int32_t iKind;
        Calls kStarts;
    } akCases[] = {
        {1, {{860, 1}, {860, 5}}}, // buying brings the fitting task along
        {4, {{860, 4}, {860, 5}}}, // so do the cosmetics
        {2, {{860, 2}}},           // selling alone
        {7, {{860, 7}}},           // cash-point boxes
        {5, {}},                   // the fitting task is never opened directly
        {9, {}},                   // an unknown kind starts nothing
    };
    for (const Case& k : akCases) {
        TakeMessages();
        Send(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, k.iKind, 40 + k.iKind));
        EXPECT_EQ(ToProcManager(), k.kStarts) << k.iKind;
        // The catalogue is asked for in every case, without a cached version.
        EXPECT_EQ(CatalogueRequests(), (std::vector<std::pair<int32_t, int32_t>>{{40 + k.iKind, 0}})) << k.iKind;
        EXPECT_EQ(m_pkShop->GetPendingShopId(), 40 + k.iKind);
        EXPECT_EQ(m_pkShop->GetTaskState(), 1);
    }
    // With the buying task running a second open only asks for the catalogue again.
    StandIn(RvInterfaceShop::BUY_TYPE);
    TakeMessages();
    Send(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, 1, 41));
    EXPECT_TRUE(ToProcManager().empty());
    EXPECT_EQ(CatalogueRequests().size(), 1u);
}

TEST_F(ShopRootTask, CataloguesAreKeptAndHandedToTheOpenShop)
{
    StandIn(RvInterfaceShop::BUY_TYPE);
    Send(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, 1, 7));
    Catalogue(7, 3);
    ASSERT_EQ(m_kShopLog.size(), 1u);
    EXPECT_EQ(m_kShopLog[0].uiCode, RvInterfaceShop::MSG_OPEN);
    EXPECT_EQ(m_kShopLog[0].iEntryId, 7);
    // Another shop's catalogue is kept but not handed on.
    Catalogue(8, 1);
    EXPECT_EQ(m_kShopLog.size(), 1u);
    EXPECT_NE(m_pkShop->GetCatalogues()->FindShop(8), nullptr);
    // Revision 0 keeps the cached catalogue and still counts as its arrival.
    Catalogue(7, 0);
    ASSERT_EQ(m_kShopLog.size(), 2u);
    EXPECT_EQ(m_kShopLog[1].iEntryId, 7);
    EXPECT_EQ(m_pkShop->GetCatalogues()->FindShop(7)->GetCategoryCount(), 1);
    // A negative revision is refused and reaches nobody.
    Catalogue(7, -2);
    EXPECT_EQ(m_kShopLog.size(), 2u);
    // Opening the shop again sends the cached revision.
    TakeMessages();
    Send(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, 1, 7));
    EXPECT_EQ(CatalogueRequests(), (std::vector<std::pair<int32_t, int32_t>>{{7, 3}}));
}

TEST_F(ShopRootTask, ClosingEndsTheShopsTasks)
{
    struct Case
    {
        int32_t iKind;
        bool bCompOpen;
        Calls kEnds;
        size_t stResumes;
    } akCases[] = {
        // Buying ends with its fitting task, and the event scene goes on.
        {1, false, {{19, 67}, {19, 71}}, 1},
        {2, false, {{19, 68}}, 1},
        // A kind without a task only lets the scene go on.
        {5, false, {}, 1},
        // While the COMP shop is open the fitting task stays and the scene waits.
        {1, true, {{19, 67}}, 0},
        // The cosmetics end their fitting task even then.
        {4, true, {{19, 70}, {19, 71}}, 0},
    };
    for (int32_t iType : {RV_TASK_TYPE_INTERFACE_SHOP_BUY, RV_TASK_TYPE_INTERFACE_SHOP_SELL,
                          RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC, RV_TASK_TYPE_INTERFACE_SHOP_FITTING})
        StandIn(iType);
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iKind);
        if (k.bCompOpen && !Tasks()->TaskExists(RvInterfaceShop::COMP_SHOP_TYPE))
            StandIn(RvInterfaceShop::COMP_SHOP_TYPE);
        TakeMessages();
        Send(new RvTaskMessage(RvInterfaceShop::MSG_CLOSE, k.iKind, 0));
        EXPECT_EQ(ToProcManager(), k.kEnds);
        EXPECT_EQ(Broadcasts(RvInterfaceShop::MSG_SHOP_CLOSED), k.stResumes);
    }
}

TEST_F(ShopRootTask, WindowEventsReachTheOpenShop)
{
    StandIn(RvInterfaceShop::BUY_TYPE);
    const int32_t iHandle = Open(RvUI_Window_Shop::WINDOW_ID);
    ASSERT_NE(iHandle, 0);
    Frame();
    // The player presses the close command of the shop window.
    ASSERT_TRUE(Click("Shop/ButtonBar/Button4"));
    Settle();
    ASSERT_EQ(m_kShopLog.size(), 1u);
    EXPECT_EQ(m_kShopLog[0].iType, RvInterfaceShop::BUY_TYPE);
    EXPECT_EQ(m_kShopLog[0].uiCode, RvInterfaceShop::MSG_COMMAND);
    EXPECT_EQ(m_kShopLog[0].iParam1, iHandle);
    EXPECT_EQ(m_kShopLog[0].iParam2, 4);
    // With the fitting task beside it, both get the command.
    StandIn(RvInterfaceShop::FITTING_TYPE);
    m_kShopLog.clear();
    Send(new RvTaskMessage(RvInterfaceShop::MSG_COMMAND, iHandle, 1));
    ASSERT_EQ(m_kShopLog.size(), 2u);
    EXPECT_EQ(m_kShopLog[0].iType + m_kShopLog[1].iType, RvInterfaceShop::BUY_TYPE + RvInterfaceShop::FITTING_TYPE);
    // The gacha shop takes commands as code 0.
    m_kShopLog.clear();
    Close(RvUI_Window_Shop::WINDOW_ID);
    for (int32_t iType : {RvInterfaceShop::BUY_TYPE, RvInterfaceShop::FITTING_TYPE})
        Tasks()->FindTask(iType)->End();
    Settle();
    StandIn(RvInterfaceShop::GACHA_TYPE);
    Send(new RvTaskMessage(RvInterfaceShop::MSG_COMMAND, 5, 2));
    ASSERT_EQ(m_kShopLog.size(), 1u);
    EXPECT_EQ(m_kShopLog[0].uiCode, RvInterfaceShop::MSG_CONTROL);
    EXPECT_EQ(m_kShopLog[0].iParam2, 2);
}

TEST_F(ShopRootTask, KeeperNoticeAndCompPrizes)
{
    auto Notice = [&](int8_t cKind, const char* pcText) {
        RvTaskMessage221* pkNotice = new RvTaskMessage221();
        pkNotice->m_valueA = cKind;
        std::strncpy(pkNotice->m_text, pcText, sizeof(pkNotice->m_text) - 1);
        Send(pkNotice);
    };
    Notice(4, "今日は<c1>安い</c>よ");
    EXPECT_EQ(m_pkShop->GetKeeperText(), "今日は<color=255,0,0>安い</color>よ");
    // Notices of other kinds leave the keeper's text.
    Notice(3, "別の知らせ");
    EXPECT_EQ(m_pkShop->GetKeeperText(), "今日は<color=255,0,0>安い</color>よ");

    RvTaskMessage334* pkPrizes = new RvTaskMessage334();
    pkPrizes->m_value = 12;
    pkPrizes->m_entries[3].m_key = 3;
    pkPrizes->m_entries[3].m_text = std::string(300, 'a');
    pkPrizes->m_entries[3].m_value4 = 99;
    Send(pkPrizes);
    RvTaskMessage334* pkMore = new RvTaskMessage334();
    pkMore->m_value = 13;
    pkMore->m_entries[5].m_key = 5;
    pkMore->m_entries[5].m_flag = true;
    Send(pkMore);
    EXPECT_EQ(m_pkShop->GetCompValue(), 13);
    const auto kPrizes = m_pkShop->GetCompPrizes();
    ASSERT_EQ(kPrizes.size(), 2u);
    // The name is kept to 191 bytes.
    EXPECT_EQ(kPrizes.at(3).name.size(), 191u);
    EXPECT_EQ(kPrizes.at(3).shopId, 99u);
    EXPECT_EQ(kPrizes.at(5).listed, 1);
}

} // namespace
} // namespace window_test
