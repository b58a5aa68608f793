// The item detail: its text built from the item tables as the detail window shows it, and the detail task that
// opens window 327 for a request, closes it for the same request again and follows the item.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvTradeOfferAccess.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceItemDetailTask.h"
#include "client/tasks/RvItemDetailText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace window_test {
namespace {

constexpr int32_t DETAIL_SWORD = 1201;
constexpr int32_t DETAIL_POTION = 900;
constexpr int32_t DETAIL_COIN = 800;
constexpr int32_t DETAIL_CRYSTAL = 950;
constexpr int32_t DETAIL_PARTNER = 2002;
// The gray run covers only a label and its ":" (client text 1). The value comes after the closing
// tag, either plain or in a colour run of its own.
const std::string G = "<color=LightGray>";
const std::string E = "</color>";

// The direct trade task as the detail reads it: the two offers of thirty slots.
class DetailTradeStandIn : public RvTask, public RvTradeOfferAccess
{
public:
    // Takes the trade's type id, so a search of the task list by that id finds this object.
    DetailTradeStandIn() { SetTypeId(RvTradeOfferAccess::TYPE_ID); }
    const TradeItemEntry* GetOfferSlot(int32_t iSide, int32_t iIndex) const override
    {
        // The range checks come first, so a slot of -1 or 30 never indexes the array. An empty
        // slot, one whose m_itemType is zero, gives the same null as a slot out of range.
        if (iSide < 0 || iSide > 1 || iIndex < 0 || iIndex >= OFFER_SLOTS || !m_akOffers[iSide][iIndex].m_itemType)
            return nullptr;
        // Points into the array itself, so what a test writes to an offer later is seen through
        // the same pointer.
        return &m_akOffers[iSide][iIndex];
    }
    // The first index is the side, SIDE_OWN or SIDE_PARTNER, and the second the slot.
    TradeItemEntry m_akOffers[2][OFFER_SLOTS];
};

// Fills only the enchant fields these tests read. iMaterial is an item id, and the detail names
// the enchant slot after that item. The records in SetUp pair kind 1 with texts in the first half
// and kind 2 with texts in the second, leaving the other half empty.
catalogue_test::RawRecord Enchant(int16_t sId, int32_t iMaterial, uint8_t ucKind, const char* pcFirstName,
                                  const char* pcFirstText, const char* pcSecondName, const char* pcSecondText,
                                  uint8_t ucSecondRequirement = 0)
{
    catalogue_test::RawRecord kRecord(6464);
    kRecord.Put<int16_t>(0, sId).Put<int32_t>(8, iMaterial).Put<uint8_t>(RvEnchantField::KIND, ucKind);
    kRecord.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_NAME, pcFirstName);
    kRecord.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_EFFECT, pcFirstText);
    kRecord.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_NAME, pcSecondName);
    kRecord.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_EFFECT, pcSecondText);
    // Only the second half gets a requirement; the default of 0 is for records that are not meant
    // to have one.
    kRecord.Put<uint8_t>(RvEnchantField::HALF[1] + RvEnchantField::HALF_GRADE, ucSecondRequirement);
    return kRecord;
}

class ItemDetail : public ItemTaskTest
{
protected:
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        // The sword is the equipment sample: requirement 105 is expected as "/5", 40 is the
        // table's maximum durability, and 0x100 sets bit 8, which opens the first enchant slot.
        // Effects 12, 13 and 14 come out as Str, Vit and Agi, and the 1 in the second effect turns
        // -3 into "-3%". Effect 3 has no line in the expected text.
        AddItem({DETAIL_SWORD,
                 0,
                 30,
                 3,
                 0,
                 105,
                 1,
                 40,
                 0x100,
                 0,
                 {ItemEffect(12, 0, 5), ItemEffect(13, 1, -3), ItemEffect(14, 0, 7), ItemEffect(3, 0, 9)},
                 "Long Sword",
                 "A sword.",
                 7101});
        AddItem({DETAIL_POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, 3001, {}, "Potion", "Heals.", 7102});
        AddItem({DETAIL_COIN, 1, 0, 0, 2, 0, 99, 0, 0, 0, {}, "Coin", "", 7104});
        AddItem({DETAIL_CRYSTAL, 3, 0, 0, 2, 0, 1, 0, 0, 0, {}, "Crystal", "Shines.", 7103});
        // The line break in "Cuts\r\ndeep" is there on purpose: the slot text keeps it, while the
        // crystal's description turns it into a single blank.
        AddRecord("EnchantData", 6464, Enchant(1, DETAIL_CRYSTAL, 1, "Sharp", "Cuts\r\ndeep", "", ""));
        // The leading "@" puts the name above the item's name and is itself dropped, so the title
        // reads "Holy". Record 3 has no "@", and its name goes below.
        AddRecord("EnchantData", 6464, Enchant(2, DETAIL_POTION, 2, "", "", "@Holy", "Blessed", 110));
        AddRecord("EnchantData", 6464, Enchant(3, DETAIL_COIN, 2, "", "", "of Fire", "Burns"));
        // Modification 7 is the only one with a record, so the tests use 7 wherever a slot is to
        // be filled.
        AddRecord("CModifiedEffectData", 876,
                  catalogue_test::RawRecord(876)
                      .Put<uint8_t>(0, 7)
                      .PutText(RvModificationField::EFFECT_NAME, "Keen")
                      .PutText(RvModificationField::EFFECT_TEXT, "cuts"));
        // Short words keep the padding in the expected strings easy to count. A changed length
        // here shifts the blanks that the text cases expect.
        ClientTexts({{1, ":"},         {10, "Type"},     {11, "Class"},         {16, "Dur"},
                     {27, "Trade"},    {28, "Yes"},      {30, "Req"},           {31, "/"},
                     {32, "Stack"},    {33, "Count"},    {10211, "Consumable"}, {10213, "Crystal"},
                     {10227, "Sword"}, {10303, "Blade"}, {10330, "Str"},        {10331, "Vit"},
                     {10332, "Agi"},   {10431, "Ench1"}, {21001, "Open"},       {23025, "Sold"},
                     {23026, "Earn"},  {100, "G"},       {10212, "Other"}});
        // "Free" and "Closed" are what the window's enchant rows show. They are separate from
        // client text 21001, "Open", which the view holds for a modification slot with nothing in
        // it.
        StartItems({{20117, "E1"}, {20118, "E2"}, {20124, "Free"}, {20125, "Closed"}, {20126, "None"}});
    }
    // A failed fill is reported but does not stop the test, because an ASSERT cannot be used in a
    // function that returns a value. bSimple is handed through, so the caller sees what the fill
    // made of it.
    ItemDetailView Fill(const RvItemRecord& kItem, bool& bSimple)
    {
        std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
        EXPECT_TRUE(RvItemDetailText::FillItemDetail(&kItem, *spView, bSimple));
        return *spView;
    }
    // Works on a copy, so the caller's item stays as it was. The ids and the looked-up records are
    // set together, since an item carries both and they have to agree.
    RvItemRecord WithEnchants(RvItemRecord kItem, int16_t sFirst, int16_t sSecond)
    {
        kItem.m_enchantIds[0] = sFirst;
        kItem.m_enchantIds[1] = sSecond;
        for (int i = 0; i < 2; ++i)
            kItem.m_enchantData[i] = GameInfo()->GetEnchantData(kItem.m_enchantIds[i]);
        return kItem;
    }
    RvUI_Window_ItemDetail* Window()
    {
        return WindowById<RvUI_Window_ItemDetail>(RvInterfaceItemDetailTask::WINDOW_ID);
    }
    // Null means that no detail task is running, which is how the tests tell that a detail was
    // refused or closed. The cast also gives null if the task found is of another class.
    RvInterfaceItemDetailTask* Task() const
    {
        return dynamic_cast<RvInterfaceItemDetailTask*>(Tasks()->FindTask(RvInterfaceItemDetailTask::TYPE_ID));
    }
    // iKey is a bag slot, an equipment position or an offer slot, depending on iMode. The request
    // has been handled by the time this returns, so a test can check Task and Window straight
    // away.
    void Ask(int32_t iKey, int32_t iMode = 0, int32_t iUnit = OWN)
    {
        Request(new RvProcRequestMessage(RvInterfaceItemDetailTask::INTERFACE_NUMBER, iUnit, iKey, iMode, 0));
        Run();
    }
};

TEST_F(ItemDetail, DetailTextLaysOutTheItemsLines)
{
    struct Case
    {
        RvItemRecord kItem;
        std::string kText;
        bool bSimple;
        const char* pcWhy;
    };
    // "Trade:Yes" has 9 visible characters and 9 blanks follow, so the requirement starts after
    // 18.
    const std::string kStatus = G + "Trade:" + E + "Yes" + std::string(9, ' ');
    // Cells are padded to 20 visible characters, colour tags not counted: "Type:Sword" is 10 and
    // gets 10 blanks, "Str:+5" is 6 and gets 14, "Type:Consumable" is 15 and gets 5. The effect in
    // the right-hand column gets none. In "0/40 [40]" the first 40 is the item's own limit and the
    // bracketed one the table's maximum.
    const Case akCases[] = {
        {Held(0, DETAIL_SWORD, 11, 1, 0, 40),
         G + "Type:" + E + "Sword" + std::string(10, ' ') + G + "Class:" + E + "Blade" + std::string(9, ' ') + "\n" +
             G + "Str:" + E + "<color=LightGreen>+5" + E + std::string(14, ' ') + G + "Vit:" + E + "<color=Red>-3%" +
             E + "\n" + G + "Agi:" + E + "<color=LightGreen>+7" + E + std::string(14, ' ') + "\n" + kStatus + G +
             "Req:" + E + "/5\n" + G + "Dur:" + E + "<color=Red>0" + E + "/40 [40]\n",
         false, "equipment: type and class cells, three effects, status and requirement 105, durability 0 in red"},
        {Held(1, DETAIL_POTION, 12, 7),
         G + "Type:" + E + "Consumable" + std::string(5, ' ') + G + "Stack:" + E + "20\n" + G + "Count:" + E + "7\n",
         true, "a consumable: the stack limit beside the type cell, the count line"},
        {Held(2, DETAIL_COIN, 13, 50),
         G + "Type:" + E + "Consumable" + std::string(5, ' ') + "\n" + G + "Count:" + E + "50\n", true,
         "item 800 never shows its stack limit"},
    };
    for (const Case& k : akCases) {
        // Starts as the opposite of the expected value, so a fill that leaves the flag untouched
        // fails the case.
        bool bSimple = !k.bSimple;
        const ItemDetailView kView = Fill(k.kItem, bSimple);
        EXPECT_EQ(std::string(kView.detailText), k.kText) << k.pcWhy;
        EXPECT_EQ(bSimple, k.bSimple) << k.pcWhy;
    }
    // Durability is coloured by its ratio to the table's maximum.
    EXPECT_EQ(RvItemDetailText::DurabilityNumber(20, 40), "<color=LightYellow>20</color>");
    // 20 of 40 is exactly half and still yellow, while 19 of 40 is 0.475 and turns orange. A full
    // value has no colour tag at all.
    EXPECT_EQ(RvItemDetailText::DurabilityNumber(19, 40), "<color=Orange>19</color>");
    EXPECT_EQ(RvItemDetailText::DurabilityNumber(40, 40), "40");
}

TEST_F(ItemDetail, TitleSlotsAndDescriptionComeFromTheEnchantmentsAndModifications)
{
    bool bSimple = false;
    RvItemRecord kSword = WithEnchants(Held(0, DETAIL_SWORD, 11, 1, 30, 40), 1, 2);
    // 255 stands for a modification slot that is open but empty. Slot 1 keeps the value Held gives
    // it, which does not count as a slot.
    kSword.m_modifiers[0] = 255;
    kSword.m_modifiers[2] = 7;
    ItemDetailView kView = Fill(kSword, bSimple);
    // The first enchantment's name above, the second's "@" name below it, then the item.
    EXPECT_EQ(std::string(kView.title), "Sharp\nHoly\nLong Sword");
    EXPECT_EQ(kView.enchantSlots[0].flag, 1);
    // The slot is named after the enchantment's material, item 950 or 900 here, and not after the
    // enchantment, whose name goes into the title.
    EXPECT_EQ(std::string(kView.enchantSlots[0].name), "Crystal");
    EXPECT_EQ(std::string(kView.enchantSlots[0].text), "Cuts\r\ndeep");
    EXPECT_EQ(std::string(kView.enchantSlots[1].name), "Potion");
    EXPECT_EQ(std::string(kView.enchantSlots[1].text), "Blessed");
    // Counts slots 0 and 2. The entries keep their own positions, so the count is no upper limit
    // for the index: the filled one is still read at 2.
    EXPECT_EQ(kView.modificationCount, 2);
    EXPECT_EQ(kView.modificationSlots[0].flag, 0);
    EXPECT_EQ(std::string(kView.modificationSlots[0].text), "Open");
    EXPECT_EQ(kView.modificationSlots[2].flag, 1);
    EXPECT_EQ(std::string(kView.modificationSlots[2].name), "Keen");
    EXPECT_EQ(std::string(kView.description), "A sword.");
    // The second enchantment's requirement 110 never brings in a second number the item lacks beyond its own 5.
    EXPECT_NE(std::string(kView.detailText).find(G + "Req:" + E + "/5\n"), std::string::npos);
    EXPECT_EQ(kView.iconImageId, 7101u);

    // A suffix goes below the name; without enchantments the slots take the flag word's bits 8 and 9.
    kView = Fill(WithEnchants(Held(0, DETAIL_SWORD, 11, 1, 30, 40), 0, 3), bSimple);
    EXPECT_EQ(std::string(kView.title), "Long Sword\nof Fire");
    // There is no enchantment in this slot, yet 0x100 has bit 8 set, so it is open with an empty
    // name. Bit 9 is clear, which gives the second slot flag 0 when it has no enchantment either.
    EXPECT_EQ(kView.enchantSlots[0].flag, 1);
    EXPECT_EQ(std::string(kView.enchantSlots[0].name), "");
    kView = Fill(Held(0, DETAIL_SWORD, 11, 1, 30, 40), bSimple);
    EXPECT_EQ(kView.enchantSlots[1].flag, 0);
    EXPECT_EQ(kView.modificationCount, 0);

    // A crystal's description ends with the set lines of its enchant record, line breaks made blanks.
    kView = Fill(Held(3, DETAIL_CRYSTAL, 14, 1), bSimple);
    EXPECT_EQ(std::string(kView.description), "Shines.\n\nEnch1:Cuts deep");
}

TEST_F(ItemDetail, AnotherUnitsEquipmentAndASoldListingHaveTheirOwnLines)
{
    // One view serves all the fills in this test, so each of them has to replace what the one
    // before left in the title, the slots and the text.
    std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
    bool bSimple = true;
    // Worn by another unit, its details not known: no enchantments, no modifications, the maximum only.
    RvEquipmentDisplay kWorn;
    kWorn.m_itemId = DETAIL_SWORD;
    kWorn.m_detailA = 1;
    kWorn.m_bytes[0] = 7;
    // The enchantment and the modification are already set above, so their absence from the view
    // can only come from this flag.
    kWorn.m_ready = 0;
    ASSERT_TRUE(RvItemDetailText::FillEquipmentDetail(&kWorn, *spView, bSimple));
    EXPECT_FALSE(bSimple);
    EXPECT_EQ(std::string(spView->title), "Long Sword");
    EXPECT_EQ(spView->modificationCount, 0);
    EXPECT_EQ(spView->enchantSlots[0].flag, 1);
    const std::string kText = spView->detailText;
    // Compares from the last "Dur:" label to the end of the text, so the line must also be the
    // final one. There is neither a current value nor a limit before the bracket.
    EXPECT_EQ(kText.substr(kText.rfind(G + "Dur:")), G + "Dur:" + E + "[40]\n");
    // Known details bring the enchantment and the modification in.
    kWorn.m_ready = 1;
    ASSERT_TRUE(RvItemDetailText::FillEquipmentDetail(&kWorn, *spView, bSimple));
    EXPECT_EQ(std::string(spView->title), "Sharp\nLong Sword");
    EXPECT_EQ(spView->modificationCount, 1);
    // An item id without tables gives nothing.
    kWorn.m_itemId = 4242;
    EXPECT_FALSE(RvItemDetailText::FillEquipmentDetail(&kWorn, *spView, bSimple));

    // A sold bazaar entry: the bazaar icon, "Sold" over the item's name, and the proceeds.
    RvItemRecord kSold = Held(0, DETAIL_POTION, 12, 3);
    kSold.m_amount = 1500;
    ASSERT_TRUE(RvItemDetailText::FillListingDetail(&kSold, *spView, bSimple));
    EXPECT_TRUE(bSimple);
    EXPECT_EQ(spView->iconImageId, 8005u);
    EXPECT_EQ(std::string(spView->title), "Sold\n(Potion)");
    // The type reads "Other", although the same potion reads "Consumable" when held. The proceeds
    // are m_amount followed by client text 100, 1500 and "G"; the count of 3 does not appear.
    EXPECT_EQ(std::string(spView->detailText), G + "Type:" + E + "Other\n" + G + "Earn:" + E + "1500G\n");
}

TEST_F(ItemDetail, TheTaskShowsFollowsAndClosesTheDetail)
{
    Put(Held(4, DETAIL_SWORD, 11, 1, 40, 40));
    Put(Held(5, DETAIL_POTION, 12, 3));
    Ask(4);
    // The pointer is kept for the whole test: later requests are checked on the same window, and
    // it is still read after the task has ended.
    RvUI_Window_ItemDetail* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(GString(pkWindow->GetTitle()->GetText()).ToUtf8(), "Long Sword");
    EXPECT_TRUE(pkWindow->GetSlotPanel()->IsVisible());
    // The enchant rows: no enchantment, the first slot open (white "Free"), the second closed.
    EXPECT_EQ(GString(pkWindow->GetRowValue(0)->GetText()).ToUtf8(), "Free");
    EXPECT_EQ(GString(pkWindow->GetRowValue(1)->GetText()).ToUtf8(), "Closed");
    EXPECT_FALSE(pkWindow->GetRow(2)->IsVisible());

    // Another item replaces the contents; a simple item hides the slot panel.
    Ask(5);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetTitle()->GetText()).ToUtf8(), "Potion");
    EXPECT_FALSE(pkWindow->GetSlotPanel()->IsVisible());

    // A full item list that moved the potion (the bag as the list leaves it): the detail follows it to its new key.
    Status().m_items.erase(5);
    // Item id and serial 12 stay the same and only the key changes from 5 to 9. The bag is changed
    // before the message is posted, so both agree on the new key when the task handles the list.
    Put(Held(9, DETAIL_POTION, 12, 3));
    RvTaskMessage263* pkList = new RvTaskMessage263(0);
    pkList->m_items[9] = Held(9, DETAIL_POTION, 12, 3);
    Tasks()->PostMessage(pkList);
    Run();
    ASSERT_NE(Task(), nullptr);
    int32_t iUnit = 0, iKey = 0, iMode = 0;
    Task()->GetShownItem(iUnit, iKey, iMode);
    EXPECT_EQ(iKey, 9);

    // The same request again closes the detail.
    Ask(9);
    EXPECT_EQ(Task(), nullptr);
    EXPECT_FALSE(pkWindow->IsOpen());
    // So does its close mark (under the end of the title).
    Ask(9);
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(Click("ItemDetail/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);

    // A slot that holds nothing, and an equipment position past the table, end the task at once.
    Ask(30);
    EXPECT_EQ(Task(), nullptr);
    Ask(15, RvInterfaceItemDetailTask::MODE_EQUIPPED_ITEM);
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(ItemDetail, ATradedItemIsShownFromEitherOfferWhileTheTradeRuns)
{
    // These two fields tell the detail that a trade is running and who the partner is. Both are
    // needed: the kind lets an offer be shown at all, the target decides which unit id means the
    // partner's side.
    Player().m_pendingRequestKind = RvTradeOfferAccess::TRADE_RUNNING;
    Player().m_pendingRequestTarget = DETAIL_PARTNER;
    // No trade task: nothing to show.
    Ask(2, RvInterfaceItemDetailTask::MODE_TRADE_ITEM);
    EXPECT_EQ(Task(), nullptr);

    DetailTradeStandIn* pkTrade = AddTask(new DetailTradeStandIn);
    TradeItemEntry& kOwn = pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_OWN][2];
    // In an offer entry m_itemType is the id in the item tables and m_itemId the serial of the
    // single item. GetShownItemId therefore gives 1201 and GetShownSerial 77 further down.
    kOwn.m_itemType = DETAIL_SWORD;
    kOwn.m_itemId = 77;
    kOwn.m_count = 1;
    kOwn.m_durability = 25;
    kOwn.m_attribute = 40;
    kOwn.m_enchantIds[0] = 1;
    // The extra attributes use the same values as a held item's modifiers: 7 is the record's id
    // and 255 an open, empty slot.
    kOwn.m_extraAttributes[1] = 7;
    kOwn.m_extraAttributes[3] = 255;
    TradeItemEntry& kOffered = pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_PARTNER][0];
    kOffered.m_itemType = DETAIL_POTION;
    kOffered.m_itemId = 88;
    kOffered.m_count = 4;
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_PARTNER][5].m_itemType = 4242;
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_PARTNER][5].m_itemId = 99;

    struct Case
    {
        int32_t iUnit;
        int32_t iKey;
        uint8_t ucPendingKind;
        const char* pcTitle; // null: the task ends at once
        const char* pcWhy;
    };
    const Case akCases[] = {
        {OWN, 2, 7, "Sharp\nLong Sword", "the own offer, for the own unit"},
        {DETAIL_PARTNER, 0, 7, "Potion", "the partner's offer, for the pending request's target"},
        {OWN, 2, 6, nullptr, "the trade is only being asked for"},
        {3003, 0, 7, nullptr, "a unit on neither side"},
        {DETAIL_PARTNER, 1, 7, nullptr, "an empty slot"},
        {DETAIL_PARTNER, 30, 7, nullptr, "past the thirty slots"},
        {DETAIL_PARTNER, -1, 7, nullptr, "a negative slot"},
        {DETAIL_PARTNER, 5, 7, nullptr, "an item the tables lack"},
    };
    for (const Case& k : akCases) {
        Player().m_pendingRequestKind = k.ucPendingKind;
        Ask(k.iKey, RvInterfaceItemDetailTask::MODE_TRADE_ITEM, k.iUnit);
        if (!k.pcTitle) {
            EXPECT_EQ(Task(), nullptr) << k.pcWhy;
            continue;
        }
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        ASSERT_NE(Window(), nullptr) << k.pcWhy;
        EXPECT_TRUE(Window()->IsOpen()) << k.pcWhy;
        EXPECT_EQ(std::string(Window()->GetView().title), k.pcTitle) << k.pcWhy;
        // A shown detail is ended before the next case, so each request starts without a task and
        // a null Task can only mean that the request was refused.
        EndTask(RvInterfaceItemDetailTask::TYPE_ID);
        Run();
    }

    // The own entry's durability, limit, enchantment and modifications, as a held item shows them.
    Player().m_pendingRequestKind = RvTradeOfferAccess::TRADE_RUNNING;
    Ask(2, RvInterfaceItemDetailTask::MODE_TRADE_ITEM);
    ASSERT_NE(Task(), nullptr);
    // Refers to the view inside the window, so it is read before the task is ended.
    const ItemDetailView& kView = Window()->GetView();
    EXPECT_NE(std::string(kView.detailText).find(G + "Dur:" + E + "<color=LightYellow>25" + E + "/40 [40]\n"),
              std::string::npos);
    EXPECT_EQ(std::string(kView.enchantSlots[0].name), "Crystal");
    EXPECT_EQ(kView.modificationCount, 2);
    EXPECT_EQ(std::string(kView.modificationSlots[1].name), "Keen");
    EXPECT_EQ(std::string(kView.modificationSlots[3].text), "Open");
    EXPECT_EQ(Task()->GetShownItemId(), DETAIL_SWORD);
    EXPECT_EQ(Task()->GetShownSerial(), 77);
    EndTask(RvInterfaceItemDetailTask::TYPE_ID);
    Run();
}

TEST_F(ItemDetail, TradeChangesCloseTheDetailOfAnItemThatLeftItsSlot)
{
    Player().m_pendingRequestKind = RvTradeOfferAccess::TRADE_RUNNING;
    Player().m_pendingRequestTarget = DETAIL_PARTNER;
    DetailTradeStandIn* pkTrade = AddTask(new DetailTradeStandIn);
    // Both offers hold the same kind of item, so only the serials 77 and 88 tell one potion from
    // another.
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_OWN][2].m_itemType = DETAIL_POTION;
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_OWN][2].m_itemId = 77;
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_PARTNER][0].m_itemType = DETAIL_POTION;
    pkTrade->m_akOffers[RvTradeOfferAccess::SIDE_PARTNER][0].m_itemId = 88;
    // The bag has the same item and serial under the same key 2 as the own offer. The two bag
    // cases thus differ from the trade cases in nothing but the mode.
    Put(Held(2, DETAIL_POTION, 77, 3));

    auto Own = [](int64_t llSerial, int32_t iKey) -> RvTaskMessage* {
        return new RvTaskMessage388(0, llSerial, iKey, 0u);
    };
    // The slot goes into both m_value and the item record, and the serial into m_objectId. As in
    // Own, slot -1 means that the item was taken out of the offer.
    auto Partner = [](int64_t llSerial, int32_t iKey) -> RvTaskMessage* {
        RvTaskMessage389* pkMessage = new RvTaskMessage389();
        pkMessage->m_value = iKey;
        pkMessage->m_item.m_slot = iKey;
        pkMessage->m_item.m_objectId = llSerial;
        return pkMessage;
    };
    struct Case
    {
        int32_t iUnit;
        int32_t iMode;
        // A function and not a message, so each case creates its own message at the moment it is
        // posted.
        std::function<RvTaskMessage*()> fnMessage;
        bool bEnds;
        const char* pcWhy;
    };
    const int32_t TRADE = RvInterfaceItemDetailTask::MODE_TRADE_ITEM;
    const Case akCases[] = {
        {OWN, TRADE, [&] { return Own(90, 2); }, true, "another item put into the shown slot"},
        {OWN, TRADE, [&] { return Own(77, -1); }, true, "the shown item taken back out of the offer"},
        {OWN, TRADE, [&] { return Own(90, 3); }, false, "another slot changed"},
        {OWN, TRADE, [&] { return Own(77, 2); }, false, "the shown item offered again in its slot"},
        {DETAIL_PARTNER, TRADE, [&] { return Partner(88, -1); }, true, "the partner took the shown item back"},
        {DETAIL_PARTNER, TRADE, [&] { return Partner(91, 0); }, true, "the partner put another item in its place"},
        {DETAIL_PARTNER, TRADE, [&] { return Partner(91, 4); }, false, "the partner changed another slot"},
        {OWN, TRADE, [] { return new RvTaskMessage(394, 0, 0); }, true, "the trade ended"},
        {OWN, RvInterfaceItemDetailTask::MODE_OWN_ITEM, [&] { return Own(90, 2); }, false,
         "a bag item's detail does not follow the trade"},
        {OWN, RvInterfaceItemDetailTask::MODE_OWN_ITEM, [] { return new RvTaskMessage(394, 0, 0); }, false,
         "nor its end"},
    };
    for (const Case& k : akCases) {
        Ask(k.iUnit == OWN ? 2 : 0, k.iMode, k.iUnit);
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        Tasks()->PostMessage(k.fnMessage());
        Run();
        EXPECT_EQ(Task() == nullptr, k.bEnds) << k.pcWhy;
        // A detail left open must be ended here. Otherwise a next case with the same unit, key and
        // mode would close it instead of opening it.
        if (Task()) {
            EndTask(RvInterfaceItemDetailTask::TYPE_ID);
            Run();
        }
    }
}

} // namespace
} // namespace window_test
