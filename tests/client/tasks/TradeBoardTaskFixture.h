/*
 * Builds a small item world, starts the task host on it and gives tests short calls to open the
 * trade board, answer its requests and read its windows. SetUp fills the item, enchantment and
 * effect tables and the texts, then starts the host and adds the probe last, so nothing sent
 * during the start is recorded. A test opens the board, clicks, and compares what the probe has
 * sorted into its two lists; a reply is then posted to the tasks as the server's answer. The
 * waiting helpers run frames themselves, so time moves on with each call.
 */
#pragma once
// The trade board's tasks on the window test host: the item tables with tradeable and untradeable items in a few
// categories, an enchantment and a modified effect, the client and UI texts the board shows, and a probe that keeps
// the board's requests (page requests with their fields, the detail and withdrawal requests with the entry id).

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeSearch.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage219.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvTradeBoardRecords.h"
#include "client/tasks/RvInterfaceTradeDetailTask.h"
#include "client/tasks/RvInterfaceTradeSearchTask.h"

#include <vector>

namespace window_test {

// Sorts the messages it receives into two lists. The order within a list is the order of arrival,
// but the order between a page request and a plain one is not kept.
class TradeBoardProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4714;
    TradeBoardProbe() { SetTypeId(TYPE_ID); }
    struct Request
    {
        uint32_t uiCode;
        int32_t iFirst;
        int32_t iSecond;
        int32_t iThird;
        // Compares all four fields, so a test can check a whole recorded request, code included,
        // in one expectation.
        bool operator==(const Request&) const = default;
    };
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        const uint32_t uiCode = pkMessage->GetCode();
        // The class of the message decides here, not its code, so a page request of any code is
        // kept. One for page 2 with filters 7 and 0 becomes {code, 2, 7, 0}; a plain request
        // carries its first parameter in iFirst and zeros after it.
        if (const auto* pkPage = dynamic_cast<const RvBoardPageRequestMessage*>(pkMessage))
            pages.push_back({uiCode, pkPage->m_page, pkPage->m_filter, pkPage->m_filter2});
        else if (uiCode == 689 || uiCode == 659 || uiCode == 692 || uiCode == 662)
            plain.push_back({uiCode, pkMessage->GetParam1(), 0, 0});
        return true;
    }
    // Empties both lists, so that the next expectation sees just the requests made after this
    // call.
    void Clear()
    {
        pages.clear();
        plain.clear();
    }
    std::vector<Request> pages;
    std::vector<Request> plain;
};

class TradeBoardTaskTest : public ItemTaskTest
{
protected:
    static constexpr int32_t SWORD = 5001;    // equipment of type 13, category 1
    static constexpr int32_t ARMOUR = 5002;   // equipment of another type, category 1
    static constexpr int32_t POTION = 5003;   // category 7
    static constexpr int32_t KEY = 5004;      // not tradeable
    static constexpr int32_t BOX = 5005;      // category 30
    static constexpr int32_t PHANTOM = 5006;  // a presentation record without rules
    static constexpr int32_t GEM = 5007;      // category 0
    static constexpr int32_t STONE = 6001;    // the enchantment's item
    static constexpr int16_t ENCHANT = 11;
    static constexpr uint8_t EFFECT = 7;

    // Adds to the base fixture's set instead of replacing it, so the exemptions of the item tasks
    // stay in force. The probe's own type is listed beside those of the board's tasks.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType : {RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL,
                              RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL,
                              RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_DETAIL,
                              RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE, TradeBoardProbe::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    static catalogue_test::RawRecord ClientItem(int32_t iId, const char* pcName, uint8_t ucCategory, uint8_t ucTrade)
    {
        catalogue_test::RawRecord kRecord(1908);
        kRecord.Put<int32_t>(0, iId).PutText(RvTextField::CITEM_NAME, pcName);
        // The icon follows from the last two digits of the id: 5003 gives 61003. Ids that differ
        // by a multiple of 100 share an icon, so SWORD (5001) and STONE (6001) both get 61001.
        kRecord.Put<uint16_t>(RvTextField::CITEM_ICON, static_cast<uint16_t>(61000 + iId % 100));
        kRecord.Put<uint8_t>(RvTextField::CITEM_CATEGORY, ucCategory).Put<uint8_t>(RvTextField::CITEM_TRADE_FLAG, ucTrade);
        return kRecord;
    }
    void SetUp() override
    {
        // The base set-up has to come first, because the rows below are added to what it prepares.
        ItemTaskTest::SetUp();
        // Rules records: kind byte, type byte, maximum durability.
        const struct
        {
            int32_t iId;
            uint8_t ucKind;
            uint8_t ucType;
            uint16_t usDurability;
        } akRules[] = {{SWORD, 0, 13, 40}, {ARMOUR, 0, 5, 30}, {POTION, 2, 0, 0},
                       {KEY, 2, 0, 0},     {BOX, 2, 0, 0},     {GEM, 2, 0, 0}};
        // PHANTOM and STONE get no rules row here, just a presentation record below. Only the two
        // pieces of equipment have a durability above 0.
        for (const auto& k : akRules)
            AddItem({k.iId, k.ucKind, 0, k.ucType, 1, 0, 1, k.usDurability, 0, 0, {}, nullptr, nullptr, 0});
        // The last argument is the trade flag. KEY and STONE have 0, the other six have 1, and GEM
        // is tradeable although its category is 0.
        for (const catalogue_test::RawRecord& kRecord :
             {ClientItem(SWORD, "鉄の剣", 1, 1), ClientItem(ARMOUR, "皮の鎧", 1, 1), ClientItem(POTION, "傷薬", 7, 1),
              ClientItem(KEY, "秘密の鍵", 1, 0), ClientItem(BOX, "謎の箱", 30, 1), ClientItem(PHANTOM, "幻の品", 1, 1),
              ClientItem(GEM, "宝玉", 0, 1), ClientItem(STONE, "力の石", 1, 0)})
            AddRecord("CItemData", 1908, kRecord);
        catalogue_test::RawRecord kEnchant(6464);
        kEnchant.Put<int16_t>(0, ENCHANT).Put<int32_t>(8, STONE).Put<uint8_t>(RvEnchantField::KIND, 3);
        // The two halves carry different texts, so a test can tell which half of the enchantment a
        // label shows.
        kEnchant.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_EFFECT, "攻撃+5");
        kEnchant.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_EFFECT, "防御+3");
        AddRecord("EnchantData", 6464, kEnchant);
        AddRecord("CModifiedEffectData", 876,
                  catalogue_test::RawRecord(876)
                      .Put<uint8_t>(0, EFFECT)
                      .PutText(RvModificationField::EFFECT_NAME, "鋭さ")
                      .PutText(RvModificationField::EFFECT_TEXT, "会心+2"));
        Texts kClient = {{26210, "指定なし"}, {10171, "武器"}, {10177, "薬"},         {26211, "%d/%d"},
                         {26213, "%d日 %d:%02d"}, {26216, "検索できませんでした"}, {2, "空き"},
                         {26212, "--/--"}, {26214, "売るアイテムを選んでください"}, {26215, "買うアイテムを選んでください"}};
        // Gives each choice a text with its own index, from 10500 upwards: choice 3 is text 10503
        // and ends in "3", so a mixed-up choice shows in the label.
        for (int i = 0; i < TRADE_CHOICE_COUNT; ++i)
            kClient.push_back({10500 + i, "選択" + std::to_string(i)});
        ClientTexts(kClient);
        StartItems({{97000, "出品"},       {97001, "自分の出品"}, {97002, "前へ"},         {97003, "次へ"},
                    {97004, "閉じる"},     {97010, "売る"},       {97011, "買う"},         {97100, "トレードボード"},
                    {102000, "メッセージ"}, {102001, "取り下げ"},  {102100, "出品の詳細"}, {102102, "売ります"},
                    {102106, "買います"},  {98104, "価格"},       {98110, "耐久 %s"},      {102109, "スロット %d"},
                    {102110, "条件：%s"},  {102111, "登録：%s"},  {102112, "連絡先：%s"}, {98112, "付与1 %s"},
                    {98113, "付与2 %s"},   {98114, "スロット%d %s"}, {98000, "登録"},     {98111, "相場 %s～%s"}});
        // Null until this line has run; tests read the recorded requests through it.
        probe = AddTask(new TradeBoardProbe);
    }

    void OpenBoard() { Request(new RvProcRequestMessage(RV_INTERFACE_TRADE_SEARCH, 0, 0, 0, 0)); }
    RvInterfaceTradeSearchTask* Search() const
    {
        // A null from FindTask passes through the cast as null, and a task of another class gives
        // null too, so callers check the pointer before use.
        return dynamic_cast<RvInterfaceTradeSearchTask*>(Tasks()->FindTask(RvInterfaceTradeSearchTask::TYPE_ID));
    }
    RvInterfaceTradeDetailTask* Detail() const
    {
        return dynamic_cast<RvInterfaceTradeDetailTask*>(Tasks()->FindTask(RvInterfaceTradeDetailTask::TYPE_ID));
    }
    RvUI_Window_TradeSearch* SearchWindow() { return WindowById<RvUI_Window_TradeSearch>(RV_WINDOW_TRADE_SEARCH); }
    RvUI_Window_TradeDetail* DetailWindow() { return WindowById<RvUI_Window_TradeDetail>(RV_WINDOW_TRADE_DETAIL); }
    // Time for the deferred refill and the one-second throttle to pass.
    void Wait(double dSeconds = 1.2)
    {
        // The time is split over four frames, 0.3 s each by default. A value of one second or less
        // would not outlast the throttle, and a request held back by it could be missing from the
        // probe.
        for (int i = 0; i < 4; ++i)
            Frame(dSeconds / 4);
        Settle();
    }
    // Posts the reply, runs the tasks and then waits, so one call also moves the board's clock on
    // by 1.2 s. A test of the throttle itself has to allow for that.
    void Reply(uint32_t uiCode, int32_t iResult, int32_t iPage)
    {
        Tasks()->PostMessage(new RvPageReplyMessage(uiCode, iResult, iPage));
        Run();
        Wait();
    }
    // Runs the frames even when the click did not land; the returned value is that of the click
    // alone.
    bool ClickAndRun(GCtrl* pkControl)
    {
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    // The account list as the user-info task posts it: Kai (id 2) and Ben (id 0) may be contacted, Aoi not.
    void PostAccounts()
    {
        Tasks()->PostMessage(new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{
            {2, "Kai", true, 0}, {1, "Aoi", false, 0}, {0, "Ben", true, 1}}));
        Run();
    }
    static TradeOffer Offer(int32_t iId, int32_t iItemId, const char* pcPoster)
    {
        TradeOffer kOffer;
        TradeOfferEntryId(kOffer) = iId;
        TradeOfferItemId(kOffer) = static_cast<uint32_t>(iItemId);
        TradeOfferPosterName(kOffer) = pcPoster;
        // The category is 1 whatever the item, so an offer of POTION, whose record says 7, needs
        // its category set by the test.
        TradeOfferCategory(kOffer) = 1;
        return kOffer;
    }
    // The label is dereferenced unchecked and must not be null.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // A null control counts as disabled, so a false result alone does not prove that the control
    // exists.
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }

    TradeBoardProbe* probe = nullptr;
};

} // namespace window_test
