// Items and commerce: the bag, equipment, shops, storage, crafting, trade, the trade boards and the bazaar. The
// area keeps the player's bag (money is the count of the money item in it) and answers the bag's and the shops'
// requests with the changed slots, from the items and shops of SampleItemWorld.h that the sample folder holds.
//
// Steering events ("item EVENT ARGUMENTS..."):
//     shop KIND [SHOP]   the keeper's scene opens a shop: KIND buy, sell or repair (the shop of that kind by
//                        default), or gacha, box, comp or cosmetic (the shop area's counters, its COMP shop and
//                        its cosmetics, which answer their shops' requests)
//     warehouse          the keeper's scene opens the item storage (box 0 usable, boxes 1-4 never rented)
//     bazaar [own]       the market comes into the zone (the first time) and its scene turns the player to the
//                        other player's stall, or with "own" to the free stall beside it, which the player rents
//     bazaar sold [SLOT] another player buys the goods on sale in the player's bazaar (the first by default)
// The keeper comes into the zone before his first scene, which starts once his figure has loaded.
//     give ITEM [COUNT]  the player receives the items into the bag (one by default)
//     trade              the other player asks the player to trade; accepted, he offers his ether, locks and
//                        confirms after the player, and the goods change hands
//     board reply        the other player writes to the player's newest offer on the sell board

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleServer.h"
#include "client/sample/SampleCraftWorld.h"
#include "client/sample/SampleItemWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>

// A namespace of its own: the server is built as one unit, and the world's names stay here.
namespace sample_item_area {

using namespace SampleItemWorld;

// The scene's facility steps that open the NPC shops, and the event packets.
constexpr int32_t OPEN_BUYING = 175;
constexpr int32_t OPEN_SELLING = 176;
constexpr int32_t OPEN_REPAIR = 177;
constexpr int32_t OPEN_GACHA = 381;
constexpr int32_t OPEN_BOXES = 398;
constexpr int32_t OPEN_COMP_SHOP = 531;
constexpr int32_t OPEN_COSMETICS = 417;
constexpr int32_t OPEN_STORAGE = 180;
constexpr int32_t OPEN_BAZAAR = 360;
// A bazaar stall's states: free, selling, being prepared.
constexpr int32_t STALL_FREE = 0;
constexpr int32_t STALL_PREPARED = 2;
constexpr int8_t BAZAAR_SLOTS = 15;
// The goods of the player's bazaar: on sale, left over once it closed, sold (their proceeds wait to be collected).
constexpr int8_t GOODS_ON_SALE = 0;
constexpr int8_t GOODS_LEFT = 1;
constexpr int8_t GOODS_SOLD = 2;
// Proceeds up to this much are collected into the bag's money; a sold entry may be collected this long after the
// sale.
constexpr int32_t PROCEEDS_IN_BAG = 50000;
constexpr float SALE_WAIT = 1.0f;
// The item lists: the bag and the storage boxes (the list page is the box).
constexpr int8_t BAG_LIST = 0;
constexpr int8_t BOX_LIST = 2;
constexpr int BOX_COUNT = 5;
constexpr uint16_t EVENT_FACILITY = 174;
constexpr uint16_t EVENT_END = 187;
// Purchase results: done, refused, not enough money.
constexpr int32_t BOUGHT = 0;
constexpr int32_t REFUSED = -1;
constexpr int32_t NO_MONEY = -2;
constexpr int32_t BAG_FULL = -3;
constexpr int32_t BAG_SLOTS = 50;
constexpr int32_t TRADE_SLOTS = 30;
constexpr int8_t EQUIPMENT_SLOTS = 15;
// The player's HP and MP maxima (as the own character comes into the zone), and the casts' sequence numbers of
// the item skills (above the battle area's).
constexpr int16_t MAX_HP = 120;
constexpr int16_t MAX_MP = 60;
constexpr int8_t EQUIP_SEQUENCE = 100;
constexpr int32_t POTION_HEAL = 50;
// The trade board's lists: the sell board and the messages to its offers, the buy board and its messages; ten
// offers a page.
constexpr int32_t SELL_BOARD = 8;
constexpr int32_t SELL_MESSAGES = 9;
constexpr int32_t BUY_BOARD = 10;
constexpr int32_t BUY_MESSAGES = 11;
constexpr size_t BOARD_PAGE = 10;
constexpr int32_t BOARD_NO_ENTRY = -10;
// A shop's result comes this long after the bag's changes: the client counts the money of a changed bag on its
// own timer, and a shop window refills on the result.
constexpr double RESULT_DELAY = 1.0;
// The time the keeper's figure is given to load before his first scene starts (the balloon stands over his head).
constexpr double KEEPER_LOAD_TIME = 2.0;

struct Slot
{
    int64_t llObjectId = 0;
    int32_t iItem = 0;
    uint16_t usCount = 0;
    uint16_t usDurability = 0;
    int8_t cMaxDurability = 0;
    // The five modification slots once an effect was put in; until then those the item starts with.
    bool bModified = false;
    uint8_t aucModifications[5] = {};
    int16_t asEnchantments[2] = {}; // the first and second enchant ids, 0 none
};

// Goods of the player's bazaar by its slot: the item as it was in the bag, its price, its state and, once sold,
// the proceeds left and when they may be collected.
struct OwnGoods
{
    Slot kItem;
    int32_t iPrice = 0;
    int8_t cState = GOODS_ON_SALE;
    int32_t iProceeds = 0;
    double dCountsFrom = 0.0;
};

class SampleItemArea : public SampleArea, public SampleItemBag
{
public:
    explicit SampleItemArea(SampleServer& kServer) : SampleArea(kServer, "item", Side::Game)
    {
        for (const Held& kHeld : START_BAG)
            m_kBag[kHeld.iSlot] =
                Slot{kHeld.llObjectId, kHeld.iItem, kHeld.usCount, kHeld.usDurability, kHeld.cMaxDurability};
    }

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // The scene's reply (183) is this area's only while one of its shop scenes runs; of the skill requests, the
        // use of the equipment skill (48).
        if (usId == 183 && !m_bSceneOpen)
            return false;
        if (usId == 48) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (kPeek.GetUInt() != static_cast<uint32_t>(EQUIP_SKILL))
                return false;
        }
        if (KvUnPacker kPeek = kPacket; usId == 260 && kPeek.GetLongLong() == 0)
            return false; // a ticket used on no box is the devil bank's (the quest area's)
        // Of the boards' requests, those of the trade board (the sell and buy boards and their messages).
        if (usId >= 298 && usId <= 306) {
            KvUnPacker kPeek = kPacket;
            const int32_t iKind = kPeek.GetInt();
            if (iKind < SELL_BOARD || iKind > BUY_MESSAGES)
                return false;
        }
        static const Handler<SampleItemArea> akTable[] = {
            {116, &SampleItemArea::ItemList},     {144, &SampleItemArea::Amounts},
            {146, &SampleItemArea::Catalogue},    {148, &SampleItemArea::Buy},
            {150, &SampleItemArea::Sell},         {183, &SampleItemArea::SceneReply},
            {246, &SampleItemArea::Repair},       {48, &SampleItemArea::EquipSkill},
            {363, &SampleItemArea::UseItem},      {258, &SampleItemArea::BoxStates},
            {118, &SampleItemArea::MoveItem},     {260, &SampleItemArea::UseTicket},
            {123, &SampleItemArea::WornObjects},  {128, &SampleItemArea::TradeAccepted},
            {130, &SampleItemArea::TradeOffer},   {133, &SampleItemArea::TradeLock},
            {136, &SampleItemArea::TradeConfirm}, {139, &SampleItemArea::TradeCancelled},
            {298, &SampleItemArea::BoardPage},    {300, &SampleItemArea::BoardDetail},
            {302, &SampleItemArea::BoardPost},    {306, &SampleItemArea::BoardWithdraw},
            {343, &SampleItemArea::MarketPrice},  {358, &SampleItemArea::OwnBazaar},
            {279, &SampleItemArea::StallContents}, {287, &SampleItemArea::StallPurchase},
            {392, &SampleItemArea::BazaarReply},  {351, &SampleItemArea::BazaarTerms},
            {275, &SampleItemArea::BazaarFee},    {353, &SampleItemArea::BazaarClerk},
            {277, &SampleItemArea::BazaarClose},  {281, &SampleItemArea::BazaarEntry},
            {283, &SampleItemArea::BazaarTakeBack}, {285, &SampleItemArea::BazaarPrice},
            {290, &SampleItemArea::BazaarCollect}, {356, &SampleItemArea::BazaarPriceInfo},
            {395, &SampleItemArea::BazaarComment},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void OnPlayerPopped() override
    {
        // The skill every equipment change goes through, and the potion's.
        for (int32_t iSkill : {EQUIP_SKILL, POTION_SKILL}) {
            KvPacker kLearned;
            kLearned.Init(82, "");
            kLearned.AddInt(m_kServer.GetPlayer().iUnit, "");
            kLearned.AddUInt(static_cast<uint32_t>(iSkill), "");
            m_kServer.SendToGame(kLearned);
        }
        SendBag();
        for (const KeyItem& kKey : KEY_ITEMS)
            m_kServer.RaiseEventFlag(kKey.ucNumber);
        m_kServer.SendEventFlags();
    }

    void Tick(double dNow) override
    {
        m_dNow = dNow;
        while (!m_kLater.empty() && m_kLater.front().dDue <= dNow) {
            const Later& kLater = m_kLater.front();
            // Built again from the kept bytes: every packer writes into the one buffer packers share.
            KvPacker kAnswer;
            kAnswer.Init(kLater.usPacketId, "");
            for (size_t st = kAnswer.GetSize(); st < kLater.kBytes.size(); ++st)
                kAnswer.AddUChar(kLater.kBytes[st], "");
            if (kAnswer.GetSize() != kLater.kBytes.size())
                m_kServer.Log("item answer %u could not be built again (%u of %zu bytes)", kLater.usPacketId,
                              kAnswer.GetSize(), kLater.kBytes.size());
            m_kServer.Log("item answers %u", kLater.usPacketId);
            m_kServer.SendToGame(kAnswer);
            m_kLater.erase(m_kLater.begin());
        }
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "give" && !kArguments.empty()) {
            const int iCount = kArguments.size() > 1 ? std::atoi(kArguments[1].c_str()) : 1;
            return iCount > 0 && iCount <= 65535 &&
                   GiveItem(std::atoi(kArguments[0].c_str()), static_cast<uint16_t>(iCount));
        }
        if (kEvent == "trade") {
            m_kServer.Log("item %d asks for a trade", TRADE_PARTNER_UNIT);
            m_kOffer.clear();
            m_bTradeAsked = true;
            KvPacker kAsk;
            kAsk.Init(127, "");
            kAsk.AddInt(TRADE_PARTNER_UNIT, "");
            return m_kServer.SendToGame(kAsk);
        }
        if (kEvent == "board" && !kArguments.empty() && kArguments[0] == "reply")
            return ReplyToOwnOffer();
        if (kEvent == "bazaar" && !kArguments.empty() && kArguments[0] == "sold")
            return SellOwnGoods(kArguments.size() > 1 ? std::atoi(kArguments[1].c_str()) : -1);
        if (kEvent == "bazaar") {
            OpenBazaar(kArguments.empty() || kArguments[0] != "own" ? STALL_ID : OWN_STALL_ID);
            return true;
        }
        if (kEvent == "warehouse") {
            m_kServer.Log("item opens the storage");
            OpenScene(OPEN_STORAGE, 0);
            return true;
        }
        if (kEvent != "shop" || kArguments.empty())
            return false;
        static const struct
        {
            const char* pcKind;
            int32_t iAction;
            int32_t iShop;
        } akShops[] = {{"buy", OPEN_BUYING, BUYING_SHOP},
                       {"sell", OPEN_SELLING, SELLING_SHOP},
                       {"repair", OPEN_REPAIR, REPAIR_SHOP},
                       {"gacha", OPEN_GACHA, GACHA_SHOP},
                       {"box", OPEN_BOXES, BOX_SHOP},
                       {"comp", OPEN_COMP_SHOP, 0},
                       {"cosmetic", OPEN_COSMETICS, COSMETIC_SHOP}};
        for (const auto& kShop : akShops) {
            if (kArguments[0] != kShop.pcKind)
                continue;
            const int32_t iShop = kArguments.size() > 1 ? std::atoi(kArguments[1].c_str()) : kShop.iShop;
            m_kServer.Log("item opens the %s shop %d", kShop.pcKind, iShop);
            OpenScene(kShop.iAction, iShop);
            return true;
        }
        return false;
    }

    bool GiveItem(int32_t iItem, uint16_t usCount) override
    {
        const std::map<int32_t, Slot> kBefore = m_kBag;
        std::vector<int32_t> kChanged;
        if (!Kept(Put(iItem, usCount, kChanged), kBefore, kChanged)) {
            m_kServer.Log("item %d x %u finds no room in the bag", iItem, usCount);
            return false;
        }
        m_kServer.Log("item %d x %u put into slot %d (object %lld)", iItem, usCount, kChanged.front(),
                      static_cast<long long>(m_kBag[kChanged.front()].llObjectId));
        SendSlots(kChanged);
        return true;
    }

    int32_t ItemOfObject(int64_t llObject) const override
    {
        const int32_t iSlot = SlotOf(llObject);
        return iSlot >= 0 ? m_kBag.at(iSlot).iItem : 0;
    }

    bool TakeOne(int64_t llObject) override
    {
        const int32_t iSlot = SlotOf(llObject);
        if (iSlot < 0)
            return false;
        if (--m_kBag[iSlot].usCount == 0)
            m_kBag.erase(iSlot);
        SendSlots({iSlot});
        return true;
    }

    bool TakeMoney(int32_t iAmount) override
    {
        const std::map<int32_t, Slot> kBefore = m_kBag;
        std::vector<int32_t> kChanged;
        if (iAmount < 0 || Money() < iAmount || !Kept(ChangeMoney(-iAmount, kChanged), kBefore, kChanged)) {
            m_kServer.Log("item money %d cannot pay %d", Money(), iAmount);
            return false;
        }
        m_kServer.Log("item money paid %d, left %d", iAmount, Money());
        SendSlots(kChanged);
        return true;
    }

    bool SetModification(int64_t llObject, int iModification, uint8_t ucEffect) override
    {
        const int32_t iSlot = SlotOf(llObject);
        if (iSlot < 0 || iModification < 0 || iModification >= 5)
            return false;
        Slot& kSlot = m_kBag[iSlot];
        if (!kSlot.bModified)
            for (int i = 0; i < 5; ++i)
                kSlot.aucModifications[i] = sample_craft::ModificationSlot(kSlot.iItem, i);
        kSlot.bModified = true;
        kSlot.aucModifications[iModification] = ucEffect;
        SendSlots({iSlot});
        return true;
    }

    bool SetMaxDurability(int64_t llObject, int8_t cMax) override
    {
        const int32_t iSlot = SlotOf(llObject);
        if (iSlot < 0 || cMax < 0)
            return false;
        Slot& kSlot = m_kBag[iSlot];
        kSlot.cMaxDurability = cMax;
        kSlot.usDurability = std::min<uint16_t>(kSlot.usDurability, static_cast<uint16_t>(cMax * 1000));
        SendSlots({iSlot});
        return true;
    }

    int8_t MaxDurabilityOf(int64_t llObject) const override
    {
        const int32_t iSlot = SlotOf(llObject);
        return iSlot < 0 ? -1 : m_kBag.at(iSlot).cMaxDurability;
    }

    bool SetEnchantment(int64_t llObject, int iEnchantSlot, int16_t sEnchantment) override
    {
        const int32_t iSlot = SlotOf(llObject);
        if (iSlot < 0 || iEnchantSlot < 0 || iEnchantSlot > 1)
            return false;
        m_kBag[iSlot].asEnchantments[iEnchantSlot] = sEnchantment;
        SendSlots({iSlot});
        return true;
    }

private:
    // ---- the keeper

    // The keeper's scene step that opens a facility (174: his unit, the step, its shop); he comes first, once.
    void OpenScene(int32_t iAction, int32_t iShop)
    {
        m_bSceneOpen = true;
        const bool bKeeperNew = !m_bKeeperShown;
        if (bKeeperNew)
            ShowKeeper();
        KvPacker kStep;
        kStep.Init(EVENT_FACILITY, "");
        kStep.AddInt(KEEPER_UNIT, "");
        kStep.AddInt(iAction, "");
        kStep.AddInt(iShop, "");
        if (bKeeperNew)
            SendLater(kStep, KEEPER_LOAD_TIME);
        else
            m_kServer.SendToGame(kStep);
    }

    // The shop keeper (a human NPC of his hNPCData record) ahead of the player, to its right, facing back.
    void ShowKeeper()
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        const float fX =
            kPlayer.fX + KEEPER_AHEAD * std::cos(kPlayer.fDirection) + KEEPER_RIGHT * std::sin(kPlayer.fDirection);
        const float fY =
            kPlayer.fY + KEEPER_AHEAD * std::sin(kPlayer.fDirection) - KEEPER_RIGHT * std::cos(kPlayer.fDirection);
        KvPacker kKeeper;
        kKeeper.Init(20, "");
        kKeeper.AddInt(KEEPER_UNIT, "");
        kKeeper.AddUInt(static_cast<uint32_t>(KEEPER_NPC), "");
        SampleServer::AddPlacement(kKeeper, kPlayer.iZone, fX, fY, kPlayer.fDirection + 3.14159f);
        m_kServer.SendToGame(kKeeper);
        // He steps into the field (the client shows a unit on this).
        KvPacker kShow;
        kShow.Init(26, "");
        kShow.AddInt(KEEPER_UNIT, "");
        m_kServer.SendToGame(kShow);
        m_bKeeperShown = true;
        m_kServer.Log("item keeper %d stands at (%.0f, %.0f)", KEEPER_UNIT, fX, fY);
    }

    // ---- the bag

    static void AddRecord(KvPacker& kPacker, const Slot& kSlot)
    {
        kPacker.AddUInt(static_cast<uint32_t>(kSlot.iItem), "");
        kPacker.AddUShort(kSlot.usCount, "");
        kPacker.AddUShort(kSlot.usDurability, "");
        kPacker.AddChar(kSlot.cMaxDurability, "");
        kPacker.AddUShort(0, "");
        kPacker.AddChar(0, "");
        kPacker.AddShort(kSlot.asEnchantments[0], "");
        kPacker.AddShort(kSlot.asEnchantments[1], "");
        for (int i = 0; i < 5; ++i)
            kPacker.AddUChar(kSlot.bModified ? kSlot.aucModifications[i] : sample_craft::ModificationSlot(kSlot.iItem, i),
                             "");
    }

    void SendBag() { SendList(BAG_LIST, 0, m_kBag); }

    // A whole item list (117): the bag, or a storage box.
    void SendList(int8_t cKind, int64_t llPage, const std::map<int32_t, Slot>& kList)
    {
        KvPacker kAnswer;
        kAnswer.Init(117, "");
        kAnswer.AddChar(cKind, "");
        kAnswer.AddLongLong(llPage, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddUShort(static_cast<uint16_t>(kList.size()), "");
        kAnswer.AddInt(static_cast<int32_t>(kList.size()), "");
        kAnswer.AddInt(static_cast<int32_t>(kList.size()), "");
        for (const auto& kEntry : kList) {
            kAnswer.AddUShort(static_cast<uint16_t>(kEntry.first), "");
            kAnswer.AddLongLong(kEntry.second.llObjectId, "");
            AddRecord(kAnswer, kEntry.second);
        }
        m_kServer.SendToGame(kAnswer);
    }

    // Whether a change of the bag went through; when it did not, the bag is as it was before and nothing changed.
    bool Kept(bool bDone, const std::map<int32_t, Slot>& kBefore, std::vector<int32_t>& kChanged)
    {
        if (!bDone) {
            m_kBag = kBefore;
            kChanged.clear();
        }
        return bDone;
    }

    // A shop's result in the log, and the slots it changed to the client.
    void ReportChanges(const char* pcWhat, int32_t iResult, const std::vector<int32_t>& kChanged)
    {
        m_kServer.Log("item %s result %d, money %d", pcWhat, iResult, Money());
        if (!kChanged.empty())
            SendSlots(kChanged);
    }

    // The changed slots (122): each slot as it is now, or emptied.
    void SendSlots(const std::vector<int32_t>& kSlots) { SendSlots(BAG_LIST, 0, m_kBag, kSlots); }
    void SendSlots(int8_t cKind, int64_t llPage, const std::map<int32_t, Slot>& kList,
                   const std::vector<int32_t>& kSlots)
    {
        KvPacker kChanges;
        kChanges.Init(122, "");
        kChanges.AddChar(cKind, "");
        kChanges.AddLongLong(llPage, "");
        kChanges.AddUInt(static_cast<uint32_t>(kSlots.size()), "");
        for (int32_t iSlot : kSlots) {
            kChanges.AddUShort(static_cast<uint16_t>(iSlot), "");
            auto kFound = kList.find(iSlot);
            if (kFound == kList.end()) {
                kChanges.AddLongLong(-1, "");
                continue;
            }
            kChanges.AddLongLong(kFound->second.llObjectId, "");
            AddRecord(kChanges, kFound->second);
        }
        m_kServer.SendToGame(kChanges);
    }

    int32_t Money() const override
    {
        int32_t iMoney = 0;
        for (const auto& kEntry : m_kBag)
            if (kEntry.second.iItem == MONEY)
                iMoney += kEntry.second.usCount;
        return iMoney;
    }

    // Takes or gives money in the first money stack (a new one in a free slot when there is none); the slots it
    // changed are added to the list.
    bool ChangeMoney(int32_t iAmount, std::vector<int32_t>& kChanged)
    {
        for (auto& kEntry : m_kBag) {
            Slot& kSlot = kEntry.second;
            if (kSlot.iItem != MONEY)
                continue;
            const int32_t iNew = kSlot.usCount + iAmount;
            if (iNew < 0 || iNew > 65535)
                return false;
            kSlot.usCount = static_cast<uint16_t>(iNew);
            kChanged.push_back(kEntry.first);
            if (kSlot.usCount == 0)
                m_kBag.erase(kEntry.first);
            return true;
        }
        if (iAmount < 0)
            return false;
        return Put(MONEY, static_cast<uint16_t>(iAmount), kChanged);
    }

    // Puts items into the bag: onto a stack of the item with room, else into the first free slot.
    bool Put(int32_t iItem, uint16_t usCount, std::vector<int32_t>& kChanged)
    {
        const Item* pkItem = FindItem(iItem);
        if (!pkItem || usCount == 0)
            return false;
        for (auto& kEntry : m_kBag) {
            Slot& kSlot = kEntry.second;
            if (kSlot.iItem == iItem && kSlot.usCount + usCount <= pkItem->usMaxStack) {
                kSlot.usCount = static_cast<uint16_t>(kSlot.usCount + usCount);
                kChanged.push_back(kEntry.first);
                return true;
            }
        }
        for (int32_t iSlot = 0; iSlot < BAG_SLOTS; ++iSlot) {
            if (m_kBag.count(iSlot))
                continue;
            const int8_t cDurability = static_cast<int8_t>(pkItem->usMaxDurability);
            m_kBag[iSlot] =
                Slot{++m_llLastObject, iItem, usCount, static_cast<uint16_t>(cDurability * 1000), cDurability};
            kChanged.push_back(iSlot);
            return true;
        }
        return false;
    }

    // An item's object id as the skill requests carry it: its low and high words first.
    static int64_t ObjectOf(const std::vector<int32_t>& kArguments)
    {
        if (kArguments.size() < 2)
            return -1;
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(kArguments[1])) << 32) |
                                    static_cast<uint32_t>(kArguments[0]));
    }

    // The bag slot that holds the object, or -1.
    int32_t SlotOf(int64_t llObjectId) const
    {
        for (const auto& kEntry : m_kBag)
            if (kEntry.second.llObjectId == llObjectId)
                return kEntry.first;
        return -1;
    }

    void ItemList(KvUnPacker& kPacket)
    {
        const int8_t cKind = kPacket.GetChar();
        const int64_t llPage = kPacket.GetLongLong();
        m_kServer.Log("game 116 item list %d page %lld", cKind, static_cast<long long>(llPage));
        if (cKind == BAG_LIST) {
            SendBag();
            return;
        }
        if (cKind == BOX_LIST && llPage >= 0 && llPage < BOX_COUNT) {
            SendList(BOX_LIST, llPage, m_akBoxes[llPage]);
            return;
        }
        KvPacker kNone;
        kNone.Init(117, "");
        kNone.AddChar(cKind, "");
        kNone.AddLongLong(llPage, "");
        kNone.AddInt(-1, "");
        m_kServer.SendToGame(kNone);
    }

    // ---- the NPC shops

    void Catalogue(KvUnPacker& kPacket)
    {
        const int32_t iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        m_kServer.Log("game 146 catalogue of shop %d (version %d)", iShop, iVersion);
        KvPacker kAnswer;
        SampleServer::AddCatalogueHead(kAnswer, iShop, SHOP_REVISION, 1); // one category
        kAnswer.AddString(SHOP_CATEGORY, "");
        kAnswer.AddChar(0, ""); // an ordinary category, always open
        kAnswer.AddChar(static_cast<int8_t>(sizeof(PRODUCTS) / sizeof(PRODUCTS[0])), "");
        for (const Product& kProduct : PRODUCTS) {
            kAnswer.AddUShort(static_cast<uint16_t>(kProduct.iId), "");
            kAnswer.AddChar(0, "");
            kAnswer.AddChar(0, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    void Amounts(KvUnPacker&)
    {
        m_kServer.Log("game 144 amounts");
        KvPacker kAnswer;
        kAnswer.Init(145, "");
        kAnswer.AddInt(0, ""); // no cash points
        kAnswer.AddInt(0, "");
        // The shop's header shows the money the client has counted by then.
        SendLater(kAnswer);
    }

    void Buy(KvUnPacker& kPacket)
    {
        const int32_t iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        const int32_t iProduct = kPacket.GetInt();
        const int32_t iCount = kPacket.GetInt();
        const std::string kRecipient = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 148 buy product %d x %d at shop %d (version %d)", iProduct, iCount, iShop, iVersion);
        const Product* pkProduct = FindProduct(iProduct);
        const Item* pkItem = pkProduct ? FindItem(pkProduct->iItem) : nullptr;
        int32_t iResult = REFUSED;
        std::vector<int32_t> kChanged;
        if (pkItem && iShop == BUYING_SHOP && iCount >= 1 && iCount <= pkItem->usMaxStack && kRecipient.empty()) {
            const int32_t iPrice = (pkProduct->iPrice ? pkProduct->iPrice : pkItem->iBuyingPrice) * iCount;
            const std::map<int32_t, Slot> kBefore = m_kBag;
            if (Money() < iPrice) {
                iResult = NO_MONEY;
            } else if (Kept(ChangeMoney(-iPrice, kChanged) &&
                                Put(pkItem->iId, static_cast<uint16_t>(iCount * pkProduct->iCount), kChanged),
                            kBefore, kChanged)) {
                iResult = BOUGHT;
            }
        }
        ReportChanges("purchase", iResult, kChanged);
        KvPacker kAnswer;
        kAnswer.Init(149, "");
        kAnswer.AddInt(iShop, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(iResult, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddInt(0, "");
        SendLater(kAnswer);
    }

    // A shop's request on an object of the bag (shop, its version, the object, an amount), and where the object
    // lies: its slot (-1) and item (null when it is not in the bag).
    struct ObjectRequest
    {
        int32_t iShop;
        int64_t llObject;
        uint32_t uiAmount;
        int32_t iSlot;
        const Item* pkItem;
    };
    ObjectRequest ReadObjectRequest(KvUnPacker& kPacket, const char* pcWhat)
    {
        ObjectRequest kRequest{};
        kRequest.iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        kRequest.llObject = kPacket.GetLongLong();
        kRequest.uiAmount = kPacket.GetUInt();
        m_kServer.Log("game %s %lld by %u at shop %d (version %d)", pcWhat, static_cast<long long>(kRequest.llObject),
                      kRequest.uiAmount, kRequest.iShop, iVersion);
        kRequest.iSlot = SlotOf(kRequest.llObject);
        kRequest.pkItem = kRequest.iSlot >= 0 ? FindItem(m_kBag[kRequest.iSlot].iItem) : nullptr;
        return kRequest;
    }

    void Sell(KvUnPacker& kPacket)
    {
        const auto [iShop, llObject, uiAmount, iSlot, pkItem] = ReadObjectRequest(kPacket, "150 sell");
        int32_t iResult = REFUSED;
        std::vector<int32_t> kChanged;
        if (pkItem && (pkItem->uiFlags & SELLABLE) == SELLABLE && uiAmount >= 1 && uiAmount <= m_kBag[iSlot].usCount) {
            const std::map<int32_t, Slot> kBefore = m_kBag;
            Slot& kSlot = m_kBag[iSlot];
            kSlot.usCount = static_cast<uint16_t>(kSlot.usCount - uiAmount);
            if (kSlot.usCount == 0)
                m_kBag.erase(iSlot);
            kChanged.push_back(iSlot);
            if (Kept(ChangeMoney(pkItem->iSellingPrice * static_cast<int32_t>(uiAmount), kChanged), kBefore, kChanged))
                iResult = 0;
        }
        ReportChanges("sale", iResult, kChanged);
        KvPacker kAnswer;
        kAnswer.Init(151, "");
        kAnswer.AddInt(iShop, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(iResult, "");
        SendLater(kAnswer);
    }

    void Repair(KvUnPacker& kPacket)
    {
        const auto [iShop, llObject, uiAmount, iSlot, pkItem] = ReadObjectRequest(kPacket, "246 repair");
        int32_t iResult = REFUSED;
        uint16_t usRepaired = 0;
        std::vector<int32_t> kChanged;
        if (pkItem && (pkItem->uiFlags & REPAIRABLE) == REPAIRABLE) {
            Slot& kSlot = m_kBag[iSlot];
            const int32_t iFull = kSlot.cMaxDurability * 1000;
            const int32_t iMissing = (iFull - kSlot.usDurability + 999) / 1000;
            const int32_t iCost = iMissing * pkItem->iRepairBase;
            // The answer carries the durability after the repair, in whole units.
            usRepaired = static_cast<uint16_t>((kSlot.usDurability + 999) / 1000);
            if (iMissing <= 0) {
                iResult = 0;
            } else if (Money() >= iCost) {
                kSlot.usDurability = static_cast<uint16_t>(iFull);
                usRepaired = static_cast<uint16_t>(kSlot.cMaxDurability);
                kChanged.push_back(iSlot);
                ChangeMoney(-iCost, kChanged);
                iResult = 0;
            } else {
                iResult = NO_MONEY;
            }
        }
        ReportChanges("repair", iResult, kChanged);
        KvPacker kAnswer;
        kAnswer.Init(247, "");
        kAnswer.AddInt(iShop, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddUShort(usRepaired, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddInt(iResult, "");
        SendLater(kAnswer);
    }

    // ---- storage

    // The boxes' states (259): box 0 always usable, the others never rented; each with its count and the totals
    // of the two money items in it.
    void BoxStates(KvUnPacker&)
    {
        m_kServer.Log("game 258 storage boxes");
        KvPacker kAnswer;
        kAnswer.Init(259, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(BOX_COUNT, "");
        for (int iBox = 0; iBox < BOX_COUNT; ++iBox) {
            int32_t aiTotals[2] = {0, 0};
            for (const auto& kEntry : m_akBoxes[iBox])
                if (kEntry.second.iItem == MONEY || kEntry.second.iItem == SECOND_MONEY)
                    aiTotals[kEntry.second.iItem == MONEY ? 0 : 1] += kEntry.second.usCount;
            kAnswer.AddInt(Remaining(iBox), "");
            kAnswer.AddInt(static_cast<int32_t>(m_akBoxes[iBox].size()), "");
            kAnswer.AddInt(aiTotals[0], "");
            kAnswer.AddInt(aiTotals[1], "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // A box's rental left in seconds: 0 for box 0 (it needs none) and -1 for a box never rented.
    int32_t Remaining(int iBox) const
    {
        if (iBox == 0 || m_adRentedUntil[iBox] < 0.0)
            return iBox == 0 ? 0 : -1;
        return std::max(0, static_cast<int32_t>(m_adRentedUntil[iBox] - m_dNow));
    }

    // The list an item moves from or to: the bag, box 0, or a rented box whose time has not run out. (Items
    // leave an expired box; nothing goes into one.)
    std::map<int32_t, Slot>* ListOf(int8_t cKind, int64_t llPage, bool bInto)
    {
        if (cKind == BAG_LIST)
            return &m_kBag;
        if (cKind != BOX_LIST || llPage < 0 || llPage >= BOX_COUNT)
            return nullptr;
        if (llPage == 0 || Remaining(static_cast<int>(llPage)) > 0 || (!bInto && m_adRentedUntil[llPage] >= 0.0))
            return &m_akBoxes[llPage];
        return nullptr;
    }

    // A bank ticket used on a box (260: box, the ticket's object): one ticket leaves the bag and the box's rental
    // runs TICKET_DAYS longer (from now when it had run out or was never rented); the changed slot, then the
    // answer (261: kind 0, the box, the result, the seconds left).
    void UseTicket(KvUnPacker& kPacket)
    {
        const int64_t llBox = kPacket.GetLongLong();
        const int64_t llObject = kPacket.GetLongLong();
        m_kServer.Log("game 260 ticket %lld on box %lld", static_cast<long long>(llObject),
                      static_cast<long long>(llBox));
        const int32_t iSlot = SlotOf(llObject);
        int32_t iResult = REFUSED;
        if (iSlot >= 0 && m_kBag[iSlot].iItem == BANK_TICKET && llBox >= 1 && llBox < BOX_COUNT) {
            TakeOne(llObject);
            const double dFrom = std::max(m_dNow, m_adRentedUntil[llBox]);
            m_adRentedUntil[llBox] = dFrom + TICKET_DAYS * 86400.0;
            iResult = 0;
        }
        const int32_t iRemaining = llBox >= 0 && llBox < BOX_COUNT ? Remaining(static_cast<int>(llBox)) : -1;
        m_kServer.Log("item ticket result %d, box %lld has %d seconds", iResult, static_cast<long long>(llBox),
                      iRemaining);
        KvPacker kAnswer;
        kAnswer.Init(261, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddLongLong(llBox, "");
        kAnswer.AddInt(iResult, "");
        kAnswer.AddInt(iRemaining, "");
        m_kServer.SendToGame(kAnswer);
    }

    // An item moved between the bag and a box (118): into the target slot (a free one), and both lists' changed
    // slots to the client (122).
    void MoveItem(KvUnPacker& kPacket)
    {
        const int8_t cFrom = kPacket.GetChar();
        const int64_t llFromPage = kPacket.GetLongLong();
        const int64_t llObject = kPacket.GetLongLong();
        const int8_t cTo = kPacket.GetChar();
        const int64_t llToPage = kPacket.GetLongLong();
        const uint16_t usSlot = kPacket.GetUShort();
        m_kServer.Log("game 118 move %lld from list %d/%lld to list %d/%lld slot %u", static_cast<long long>(llObject),
                      cFrom, static_cast<long long>(llFromPage), cTo, static_cast<long long>(llToPage), usSlot);
        std::map<int32_t, Slot>* pkFrom = ListOf(cFrom, llFromPage, false);
        std::map<int32_t, Slot>* pkTo = ListOf(cTo, llToPage, true);
        auto kSource = pkFrom ? std::find_if(pkFrom->begin(), pkFrom->end(),
                                             [&](const auto& kEntry) { return kEntry.second.llObjectId == llObject; })
                              : std::map<int32_t, Slot>::iterator();
        const Item* pkItem = pkFrom && kSource != pkFrom->end() ? FindItem(kSource->second.iItem) : nullptr;
        if (!pkTo || !pkItem || usSlot >= BAG_SLOTS || pkTo->count(usSlot) ||
            (pkFrom != pkTo && (pkItem->uiFlags & STORABLE) != STORABLE)) {
            m_kServer.Log("item move refused");
            return;
        }
        const int32_t iFromSlot = kSource->first;
        (*pkTo)[usSlot] = kSource->second;
        pkFrom->erase(iFromSlot);
        m_kServer.Log("item %s moved to slot %u", pkItem->pcName, usSlot);
        SendSlots(cFrom, llFromPage, *pkFrom, {iFromSlot});
        SendSlots(cTo, llToPage, *pkTo, {usSlot});
    }

    // ---- direct trade

    // The player took the other player's request (128): the trade starts (129) and he offers his ether in his
    // first slot (132: the slot, the item's record as a bag slot's, a value) once the client has opened it.
    void TradeAccepted(KvUnPacker&)
    {
        m_kServer.Log("game 128 trade accepted%s", m_bTradeAsked ? "" : " without a request");
        Answer(129, m_bTradeAsked ? 0 : REFUSED);
        if (!m_bTradeAsked)
            return;
        m_bTradeAsked = false;
        m_bTrading = true;
        KvPacker kShown;
        kShown.Init(132, "");
        kShown.AddInt(0, "");
        kShown.AddLongLong(TRADE_PARTNER_OBJECT, "");
        AddRecord(kShown, Slot{TRADE_PARTNER_OBJECT, TRADE_PARTNER_ITEM, 1, 0, 0});
        kShown.AddUInt(0, "");
        // A moment later, as a player would: the client opens its trade window only after the start.
        SendLater(kShown);
        m_kServer.Log("item the other player offers item %d", TRADE_PARTNER_ITEM);
    }

    // An item of the bag put into an own offer slot, or taken out of the offer with slot -1 (130: the object,
    // the slot); the offer as it is now (131: 0, the object, the slot, the item).
    void TradeOffer(KvUnPacker& kPacket)
    {
        const int64_t llObject = kPacket.GetLongLong();
        const int32_t iOfferSlot = kPacket.GetInt();
        m_kServer.Log("game 130 trade offer %lld in slot %d", static_cast<long long>(llObject), iOfferSlot);
        const int32_t iSlot = SlotOf(llObject);
        const Item* pkItem = iSlot >= 0 ? FindItem(m_kBag[iSlot].iItem) : nullptr;
        if (!m_bTrading || !pkItem || (pkItem->uiFlags & OFFERABLE) != OFFERABLE || iOfferSlot < -1 ||
            iOfferSlot >= TRADE_SLOTS) {
            m_kServer.Log("item offer refused");
            return;
        }
        for (auto kAt = m_kOffer.begin(); kAt != m_kOffer.end();)
            kAt = kAt->second == llObject ? m_kOffer.erase(kAt) : std::next(kAt);
        if (iOfferSlot >= 0)
            m_kOffer[iOfferSlot] = llObject;
        KvPacker kOffered;
        kOffered.Init(131, "");
        kOffered.AddInt(0, "");
        kOffered.AddLongLong(llObject, "");
        kOffered.AddInt(iOfferSlot, "");
        kOffered.AddUInt(static_cast<uint32_t>(pkItem->iId), "");
        m_kServer.SendToGame(kOffered);
    }

    // The player locks the offer (133: 134 yes); the other player locks his at once (135).
    void TradeLock(KvUnPacker&)
    {
        m_kServer.Log("game 133 trade locked");
        Answer(134, m_bTrading ? 0 : REFUSED);
        if (m_bTrading)
            SendEmpty(135);
    }

    // The player confirms (136: 137 yes); the other player confirms too (138), the offered items leave the bag and
    // his ether comes in (their changed slots), and the trade is over (140).
    void TradeConfirm(KvUnPacker&)
    {
        m_kServer.Log("game 136 trade confirmed");
        Answer(137, m_bTrading ? 0 : REFUSED);
        if (!m_bTrading)
            return;
        SendEmpty(138);
        std::vector<int32_t> kChanged;
        for (const auto& kOffered : m_kOffer) {
            const int32_t iSlot = SlotOf(kOffered.second);
            if (iSlot < 0)
                continue;
            m_kServer.Log("item %d goes to the other player", m_kBag[iSlot].iItem);
            m_kBag.erase(iSlot);
            kChanged.push_back(iSlot);
        }
        if (!kChanged.empty())
            SendSlots(kChanged);
        GiveItem(TRADE_PARTNER_ITEM, 1);
        m_bTrading = false;
        m_kOffer.clear();
        Answer(140, 0);
    }

    // The player cancels (139): the trade is over and nothing changes hands.
    void TradeCancelled(KvUnPacker&)
    {
        m_kServer.Log("game 139 trade cancelled");
        m_bTradeAsked = false;
        m_bTrading = false;
        m_kOffer.clear();
    }

    void Answer(uint16_t usId, int32_t iValue)
    {
        KvPacker kAnswer;
        kAnswer.Init(usId, "");
        kAnswer.AddInt(iValue, "");
        m_kServer.SendToGame(kAnswer);
    }

    void SendEmpty(uint16_t usId)
    {
        KvPacker kPacket;
        kPacket.Init(usId, "");
        m_kServer.SendToGame(kPacket);
    }

    // ---- equipment

    // The equipment skill on an item of the bag: the item goes on, or comes off when it was worn (75); the skill's
    // request is then done with (55), as the change needs no cast.
    void EquipSkill(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        const uint32_t uiCount = kPacket.GetUInt();
        std::vector<int32_t> kArguments;
        for (uint32_t i = 0; i < uiCount && kPacket.GetRemaining() >= 4; ++i)
            kArguments.push_back(kPacket.GetInt());
        const int64_t llObject = ObjectOf(kArguments);
        m_kServer.Log("game 48 equipment skill %u on %lld", uiSkill, static_cast<long long>(llObject));
        const int8_t cSequence = static_cast<int8_t>(EQUIP_SEQUENCE + (++m_ucCasts % 20));
        ChangeEquipment(iUnit, llObject);
        KvPacker kDone;
        kDone.Init(55, "");
        kDone.AddInt(iUnit, "");
        kDone.AddUInt(uiSkill, "");
        kDone.AddChar(cSequence, "");
        kDone.AddUChar(0, "");
        kDone.AddUChar(1, "");
        m_kServer.SendToGame(kDone);
    }

    // What the player wears (124): the object in each of the fifteen equipment slots, -1 for an empty one.
    void WornObjects(KvUnPacker&)
    {
        m_kServer.Log("game 123 worn equipment, %zu worn", m_kWorn.size());
        KvPacker kWorn;
        kWorn.Init(124, "");
        for (int8_t cSlot = 0; cSlot < EQUIPMENT_SLOTS; ++cSlot) {
            const auto kFound = m_kWorn.find(cSlot);
            kWorn.AddLongLong(kFound == m_kWorn.end() ? -1 : kFound->second, "");
        }
        m_kServer.SendToGame(kWorn);
    }

    void ChangeEquipment(int32_t iUnit, int64_t llObject)
    {
        const int32_t iSlot = SlotOf(llObject);
        const Item* pkItem = iSlot >= 0 ? FindItem(m_kBag[iSlot].iItem) : nullptr;
        if (!pkItem || pkItem->ucCategory != EQUIPMENT || pkItem->cEquipClass < 0) {
            m_kServer.Log("item %lld is no equipment of the bag", static_cast<long long>(llObject));
            return;
        }
        const int32_t iWornSlot = pkItem->cEquipClass;
        const bool bOff = m_kWorn.count(iWornSlot) && m_kWorn[iWornSlot] == llObject;
        if (bOff)
            m_kWorn.erase(iWornSlot);
        else
            m_kWorn[iWornSlot] = llObject;
        m_kServer.Log("item %s %s in slot %d", pkItem->pcName, bOff ? "taken off" : "worn", iWornSlot);
        KvPacker kChange;
        kChange.Init(75, "");
        kChange.AddInt(iUnit, "");
        kChange.AddUChar(static_cast<uint8_t>(iWornSlot), "");
        kChange.AddLongLong(bOff ? -1 : llObject, "");
        kChange.AddUInt(bOff ? 0xFFFFFFFFu : static_cast<uint32_t>(pkItem->iId), "");
        // The parameters (S0-S5, F6 F7 the HP and MP maxima, S12-S15, S19 S20, F12-F15, F19 F20).
        for (int i = 0; i < 20; ++i)
            kChange.AddShort(i == 6 ? MAX_HP : i == 7 ? MAX_MP : 10, "");
        m_kServer.SendToGame(kChange);
    }

    // ---- items used

    // An item used on its user (363: user, skill, target, the item's object in two words and more): one is taken
    // from its stack and it works; the potion heals its HP, no further than the maximum.
    void UseItem(KvUnPacker& kPacket)
    {
        const int32_t iUser = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        const int32_t iTarget = kPacket.GetInt();
        const uint32_t uiCount = kPacket.GetUInt();
        std::vector<int32_t> kArguments;
        for (uint32_t i = 0; i < uiCount && kPacket.GetRemaining() >= 4; ++i)
            kArguments.push_back(kPacket.GetInt());
        const int64_t llObject = ObjectOf(kArguments);
        m_kServer.Log("game 363 item use %lld skill %u by %d on %d", static_cast<long long>(llObject), uiSkill, iUser,
                      iTarget);
        const int32_t iSlot = SlotOf(llObject);
        const Item* pkItem = iSlot >= 0 ? FindItem(m_kBag[iSlot].iItem) : nullptr;
        if (!pkItem || pkItem->ucCategory != CONSUMABLE || pkItem->iLinkedSkill != static_cast<int32_t>(uiSkill)) {
            m_kServer.Log("item %lld cannot be used so", static_cast<long long>(llObject));
            return;
        }
        TakeOne(llObject);
        KvPacker kHeal;
        kHeal.Init(67, "");
        kHeal.AddInt(iTarget, "");
        kHeal.AddInt(POTION_HEAL, "");
        kHeal.AddInt(0, "");
        m_kServer.SendToGame(kHeal);
        // The parameter table again, which keeps the HP within its maximum (F0 S0 .. F5 S5, F6 F7 the maxima,
        // F12 S12 .. F15 S15, F19 S19, F20 S20).
        KvPacker kTable;
        kTable.Init(74, "");
        kTable.AddInt(iTarget, "");
        for (int i = 0; i < 26; ++i)
            kTable.AddShort(i == 12 ? MAX_HP : i == 13 ? MAX_MP : 10, "");
        kTable.AddInt(0, "");
        m_kServer.SendToGame(kTable);
        m_kServer.Log("item %s used, %u left", pkItem->pcName, m_kBag.count(iSlot) ? m_kBag[iSlot].usCount : 0u);
    }

    // The scene goes on after a shop closed (183 with 0): the scene ends.
    void SceneReply(KvUnPacker& kPacket)
    {
        const int32_t iValue = kPacket.GetInt();
        m_kServer.Log("game 183 scene reply %d", iValue);
        m_bSceneOpen = false;
        KvPacker kEnd;
        kEnd.Init(EVENT_END, "");
        m_kServer.SendToGame(kEnd);
    }

    // ---- the trade board: the offers of SampleItemWorld.h and the player's own, by id

    struct Offer
    {
        int iBoard;
        int32_t iItem;
        std::string kPoster;
        uint32_t uiPrice;
        uint32_t uiCharacter;
        uint32_t uiWay;
        int32_t iPostedAt;
        uint16_t usDurability;
        std::string kComment;
        int16_t asEnchantments[2];
        uint8_t aucSlots[5];
    };

    std::map<int32_t, Offer>& Offers()
    {
        if (m_kOffers.empty())
            for (const BoardOffer& kSeed : BOARD_OFFERS)
                m_kOffers[kSeed.iId] = Offer{kSeed.iBoard,       kSeed.iItem,     kSeed.pcPoster,     kSeed.uiPrice,
                                             kSeed.uiCharacter,  kSeed.uiWay,     kSeed.iPostedAt,    kSeed.usDurability,
                                             kSeed.pcComment,    {0, 0},          {0, 0, 0, 0, 0}};
        return m_kOffers;
    }

    static int BoardOf(int32_t iKind) { return iKind == BUY_BOARD ? 1 : 0; }
    static uint8_t CategoryOf(int32_t iItem)
    {
        const Item* pkItem = FindItem(iItem);
        return pkItem ? pkItem->ucBoardCategory : 0;
    }

    // A page of the board, newest first, below the start id: the offers of the category (0 any) and item (0 any).
    // The page's first value is the newest offer's id; the last, the id of the offer after the page (-1: none).
    void BoardPage(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iStart = kPacket.GetInt();
        kPacket.GetInt();
        if (iKind == SELL_MESSAGES || iKind == BUY_MESSAGES) {
            MessagePage(iKind, iStart, kPacket.GetInt());
            return;
        }
        const uint8_t ucCategory = kPacket.GetUChar();
        const int32_t iItem = static_cast<int32_t>(kPacket.GetUInt());
        m_kServer.Log("game 298 trade board %d from %d category %u item %d", iKind, iStart, ucCategory, iItem);
        KvPacker kAnswer;
        kAnswer.Init(299, "");
        kAnswer.AddInt(iKind, "");
        if (iKind != SELL_BOARD && iKind != BUY_BOARD) {
            kAnswer.AddInt(-1, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        std::vector<int32_t> kFound;
        for (auto kIt = Offers().rbegin(); kIt != Offers().rend(); ++kIt) {
            const Offer& kOffer = kIt->second;
            if (kOffer.iBoard == BoardOf(iKind) && (ucCategory == 0 || CategoryOf(kOffer.iItem) == ucCategory) &&
                (iItem == 0 || kOffer.iItem == iItem))
                kFound.push_back(kIt->first);
        }
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(kFound.empty() ? 0 : kFound.front(), "");
        size_t stShown = 0;
        int32_t iNext = -1;
        for (int32_t iId : kFound) {
            if (iId >= iStart)
                continue;
            if (stShown == BOARD_PAGE) {
                iNext = iId;
                break;
            }
            ++stShown;
            const Offer& kOffer = Offers().at(iId);
            kAnswer.AddInt(iId, "");
            kAnswer.AddUChar(0, "");
            kAnswer.AddUInt(static_cast<uint32_t>(kOffer.iItem), "");
            kAnswer.AddString(kOffer.kPoster, "");
            kAnswer.AddUChar(CategoryOf(kOffer.iItem), "");
            kAnswer.AddUChar(SlotsFilled(kOffer), "");
            if (iKind == SELL_BOARD)
                kAnswer.AddUChar(AttributeMask(kOffer), "");
        }
        kAnswer.AddInt(-1, ""); // the page's offers end
        kAnswer.AddInt(iNext, "");
        m_kServer.Log("trade board %d page of %zu offers, next %d", iKind, stShown, iNext);
        m_kServer.SendToGame(kAnswer);
    }

    static uint8_t SlotsFilled(const Offer& kOffer)
    {
        return static_cast<uint8_t>(std::count_if(std::begin(kOffer.aucSlots), std::end(kOffer.aucSlots),
                                                  [](uint8_t ucSlot) { return ucSlot != 0; }));
    }
    static uint8_t AttributeMask(const Offer& kOffer)
    {
        uint8_t ucMask = 0;
        for (int i = 0; i < 2; ++i)
            if (kOffer.asEnchantments[i] > 0)
                ucMask |= static_cast<uint8_t>(1 << i);
        for (int j = 0; j < 5; ++j)
            if (kOffer.aucSlots[j] != 0 && kOffer.aucSlots[j] != 255)
                ucMask |= static_cast<uint8_t>(1 << (2 + j));
        return ucMask;
    }

    void BoardDetail(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iEntry = kPacket.GetInt();
        if (iKind == SELL_MESSAGES || iKind == BUY_MESSAGES) {
            MessageDetail(iKind, iEntry);
            return;
        }
        m_kServer.Log("game 300 trade board detail %d entry %d", iKind, iEntry);
        KvPacker kAnswer;
        kAnswer.Init(301, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iEntry, "");
        const auto kAt = Offers().find(iEntry);
        const bool bFound = (iKind == SELL_BOARD || iKind == BUY_BOARD) && kAt != Offers().end() &&
                            kAt->second.iBoard == BoardOf(iKind);
        kAnswer.AddInt(bFound ? 0 : BOARD_NO_ENTRY, "");
        if (bFound) {
            const Offer& kOffer = kAt->second;
            kAnswer.AddUInt(kOffer.uiCharacter, "");
            kAnswer.AddUInt(kOffer.uiWay, "");
            kAnswer.AddString(kOffer.kComment, "");
            kAnswer.AddString(kOffer.kPoster, "");
            kAnswer.AddInt(kOffer.iPostedAt, "");
            if (iKind == SELL_BOARD) {
                const Item* pkItem = FindItem(kOffer.iItem);
                kAnswer.AddShort(kOffer.asEnchantments[0], "");
                kAnswer.AddShort(kOffer.asEnchantments[1], "");
                kAnswer.AddChar(static_cast<int8_t>(pkItem ? pkItem->usMaxDurability : 0), "");
                kAnswer.AddUShort(kOffer.usDurability, "");
            }
            kAnswer.AddUInt(kOffer.uiPrice, "");
            if (iKind == SELL_BOARD)
                for (uint8_t ucSlot : kOffer.aucSlots)
                    kAnswer.AddUChar(ucSlot, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // A new offer of the player's (the sell and buy boards), or a message to an offer's poster (their message
    // lists): the offer is put on the board under the player's name.
    void BoardPost(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        KvPacker kAnswer;
        kAnswer.Init(303, "");
        kAnswer.AddInt(iKind, "");
        if (iKind != SELL_BOARD && iKind != BUY_BOARD) {
            const std::string kText = SampleServer::ReadString(kPacket);
            const int32_t iEntry = kPacket.GetInt();
            const bool bKnown = Offers().count(iEntry) != 0;
            const int32_t iMessage = bKnown ? NewMessage(iEntry, m_kServer.Selected().kName, kText) : -1;
            m_kServer.Log("game 302 trade board message %d entry %d \"%s\"%s", iKind, iEntry, kText.c_str(),
                          bKnown ? "" : " (no such offer)");
            kAnswer.AddInt(bKnown ? 0 : -1, "");
            if (bKnown)
                kAnswer.AddInt(iMessage, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        Offer kOffer{BoardOf(iKind), 0, m_kServer.Selected().kName, 0, 0, 0, 0, 0, "", {0, 0}, {0, 0, 0, 0, 0}};
        kPacket.GetUChar();
        kPacket.GetUChar(); // the category: the item's own
        if (iKind == SELL_BOARD) {
            kOffer.asEnchantments[0] = kPacket.GetShort();
            kOffer.asEnchantments[1] = kPacket.GetShort();
            kOffer.iItem = static_cast<int32_t>(kPacket.GetUInt());
            kPacket.GetChar(); // the maximum durability: the item's
            kOffer.uiPrice = kPacket.GetUInt();
        } else {
            kOffer.iItem = static_cast<int32_t>(kPacket.GetUInt());
            kOffer.uiPrice = kPacket.GetUInt();
        }
        kOffer.uiCharacter = kPacket.GetUInt();
        kOffer.uiWay = kPacket.GetUInt();
        kOffer.kComment = SampleServer::ReadString(kPacket);
        if (iKind == SELL_BOARD) {
            kOffer.usDurability = kPacket.GetUShort();
            for (uint8_t& ucSlot : kOffer.aucSlots)
                ucSlot = kPacket.GetUChar();
        } else {
            kPacket.GetUChar(); // the wanted slot count
        }
        kOffer.iPostedAt = BOARD_POSTED_AT + 3600;
        m_kServer.Log("game 302 trade board post %d item %d price %u contact %u way %u \"%s\"", iKind, kOffer.iItem,
                      kOffer.uiPrice, kOffer.uiCharacter, kOffer.uiWay, kOffer.kComment.c_str());
        if (!FindItem(kOffer.iItem) || kOffer.uiWay >= std::size(TRADE_WAYS)) {
            kAnswer.AddInt(-1, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        const int32_t iId = Offers().rbegin()->first + 1;
        Offers()[iId] = kOffer;
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(iId, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The player withdraws an own offer.
    void BoardWithdraw(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iEntry = kPacket.GetInt();
        const auto kAt = Offers().find(iEntry);
        const bool bOwn = kAt != Offers().end() && kAt->second.iBoard == BoardOf(iKind) &&
                          kAt->second.kPoster == m_kServer.Selected().kName;
        m_kServer.Log("game 306 trade board withdraw %d entry %d%s", iKind, iEntry, bOwn ? "" : " (not an own offer)");
        if (bOwn)
            Offers().erase(kAt);
        KvPacker kAnswer;
        kAnswer.Init(307, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iEntry, "");
        kAnswer.AddInt(bOwn ? 0 : -1, "");
        kAnswer.AddInt(0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The market price of an item (344: the query's key, the price, 0): the mean price of its sell offers, or the
    // shops' price when none is on the board; -1 for an item the tables do not know.
    void MarketPrice(KvUnPacker& kPacket)
    {
        const int32_t iKey = kPacket.GetInt();
        const int32_t iItem = static_cast<int32_t>(kPacket.GetUInt());
        const Item* pkItem = FindItem(iItem);
        uint64_t ullSum = 0;
        uint32_t uiCount = 0;
        for (const auto& [iId, kOffer] : Offers())
            if (kOffer.iBoard == 0 && kOffer.iItem == iItem) {
                ullSum += kOffer.uiPrice;
                ++uiCount;
            }
        const uint32_t uiPrice =
            uiCount ? static_cast<uint32_t>(ullSum / uiCount) : pkItem ? static_cast<uint32_t>(pkItem->iBuyingPrice) : 0;
        m_kServer.Log("game 343 market price key %d item %d: %u", iKey, iItem, uiPrice);
        KvPacker kAnswer;
        kAnswer.Init(344, "");
        kAnswer.AddInt(iKey, "");
        kAnswer.AddUInt(uiPrice, "");
        kAnswer.AddInt(pkItem ? 0 : -1, "");
        m_kServer.SendToGame(kAnswer);
    }

    std::map<int32_t, Offer> m_kOffers;

    // ---- the messages written to the offers' posters (the sell and buy boards' message lists)

    struct BoardMessage
    {
        int32_t iOffer;
        std::string kWriter;
        std::string kText;
    };

    int32_t NewMessage(int32_t iOffer, const std::string& kWriter, const std::string& kText)
    {
        const int32_t iId = m_iLastMessage++;
        m_kMessages[iId] = BoardMessage{iOffer, kWriter, kText};
        return iId;
    }

    // The other player writes to the player's newest sell offer; the client hears of it (308: the list, the
    // offer, the message).
    bool ReplyToOwnOffer()
    {
        const std::string& kOwn = m_kServer.Selected().kName;
        auto kIt = std::find_if(Offers().rbegin(), Offers().rend(), [&](const auto& kEntry) {
            return kEntry.second.iBoard == 0 && kEntry.second.kPoster == kOwn;
        });
        if (kIt == Offers().rend()) {
            m_kServer.Log("item board reply: the player has no sell offer");
            return false;
        }
        const int32_t iMessage = NewMessage(kIt->first, BOARD_REPLY_WRITER, BOARD_REPLY_TEXT);
        m_kServer.Log("item board reply %d to offer %d by %s", iMessage, kIt->first, BOARD_REPLY_WRITER);
        KvPacker kArrived;
        kArrived.Init(308, "");
        kArrived.AddInt(SELL_BOARD, "");
        kArrived.AddInt(kIt->first, "");
        kArrived.AddInt(iMessage, "");
        return m_kServer.SendToGame(kArrived);
    }

    // A page of the messages others wrote to one of the player's offers (299: newest first, before the start id;
    // each with its writer, its state and 0), the first value the newest id, the trailing one the id after the page
    // or -1.
    void MessagePage(int32_t iKind, int32_t iStart, int32_t iOffer)
    {
        const std::string& kOwn = m_kServer.Selected().kName;
        const auto kOffer = Offers().find(iOffer);
        const bool bOwn = kOffer != Offers().end() && kOffer->second.iBoard == BoardOf(iKind - 1) &&
                          kOffer->second.kPoster == kOwn;
        m_kServer.Log("game 298 trade board messages %d to offer %d from %d%s", iKind, iOffer, iStart,
                      bOwn ? "" : " (not an own offer)");
        KvPacker kAnswer;
        kAnswer.Init(299, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(bOwn ? 0 : -1, "");
        if (!bOwn) {
            m_kServer.SendToGame(kAnswer);
            return;
        }
        std::vector<int32_t> kFound;
        for (auto kIt = m_kMessages.rbegin(); kIt != m_kMessages.rend(); ++kIt)
            if (kIt->second.iOffer == iOffer && kIt->second.kWriter != kOwn)
                kFound.push_back(kIt->first);
        kAnswer.AddInt(kFound.empty() ? 0 : kFound.front(), "");
        size_t stShown = 0;
        int32_t iNext = -1;
        for (int32_t iId : kFound) {
            if (iId >= iStart)
                continue;
            if (stShown == BOARD_PAGE) {
                iNext = iId;
                break;
            }
            ++stShown;
            kAnswer.AddInt(iId, "");
            kAnswer.AddString(m_kMessages[iId].kWriter, "");
            kAnswer.AddChar(0, "");
            kAnswer.AddInt(0, "");
        }
        kAnswer.AddInt(-1, ""); // the page's messages end
        kAnswer.AddInt(iNext, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A message in detail (301: its text, its writer, four zero values and two zero numbers).
    void MessageDetail(int32_t iKind, int32_t iMessage)
    {
        const auto kAt = m_kMessages.find(iMessage);
        m_kServer.Log("game 300 trade board message %d detail %d%s", iKind, iMessage,
                      kAt == m_kMessages.end() ? " (no such message)" : "");
        KvPacker kAnswer;
        kAnswer.Init(301, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iMessage, "");
        kAnswer.AddInt(kAt == m_kMessages.end() ? BOARD_NO_ENTRY : 0, "");
        if (kAt != m_kMessages.end()) {
            kAnswer.AddString(kAt->second.kText, "");
            kAnswer.AddString(kAt->second.kWriter, "");
            for (int i = 0; i < 4; ++i)
                kAnswer.AddUChar(0, "");
            kAnswer.AddUInt(0, "");
            kAnswer.AddUInt(0, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    std::map<int32_t, BoardMessage> m_kMessages;
    int32_t m_iLastMessage = FIRST_BOARD_MESSAGE;

    // ---- the bazaar: the market with the other player's stall and its goods

    void OpenBazaar(int32_t iStall)
    {
        const bool bNew = !m_bMarketShown;
        if (bNew) {
            const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
            const float fX = kPlayer.fX + MARKET_AHEAD * std::cos(kPlayer.fDirection) -
                             MARKET_LEFT * std::sin(kPlayer.fDirection);
            const float fY = kPlayer.fY + MARKET_AHEAD * std::sin(kPlayer.fDirection) +
                             MARKET_LEFT * std::cos(kPlayer.fDirection);
            KvPacker kMarket;
            kMarket.Init(387, "");
            kMarket.AddInt(MARKET_UNIT, "");
            kMarket.AddUInt(0, "");
            kMarket.AddUInt(static_cast<uint32_t>(kPlayer.iZone), "");
            kMarket.AddFloat(fX, "");
            kMarket.AddFloat(fY, "");
            kMarket.AddFloat(kPlayer.fDirection + 3.14159f, "");
            kMarket.AddInt(2, "");
            kMarket.AddUInt(static_cast<uint32_t>(STALL_ID), "");
            kMarket.AddInt(STALL_CLERK, "");
            kMarket.AddInt(STALL_OPEN, "");
            kMarket.AddString(STALL_TITLE, "");
            kMarket.AddUInt(static_cast<uint32_t>(OWN_STALL_ID), "");
            kMarket.AddInt(0, "");
            kMarket.AddInt(STALL_FREE, "");
            kMarket.AddString("", "");
            m_kServer.SendToGame(kMarket);
            // It steps into the field: its stalls' counters and clerks stand at the zone's bazaar spots.
            KvPacker kShow;
            kShow.Init(26, "");
            kShow.AddInt(MARKET_UNIT, "");
            m_kServer.SendToGame(kShow);
            m_bMarketShown = true;
            m_kServer.Log("item market %d stands at (%.0f, %.0f)", MARKET_UNIT, fX, fY);
        }
        if (!m_bStallSeen) {
            for (const StallGoods& kGoods : STALL_GOODS)
                m_kStall[kGoods.cSlot] = kGoods;
            m_bStallSeen = true;
        }
        m_bSceneOpen = true;
        KvPacker kStep;
        kStep.Init(EVENT_FACILITY, "");
        kStep.AddInt(MARKET_UNIT, "");
        kStep.AddInt(OPEN_BAZAAR, "");
        kStep.AddInt(iStall, "");
        if (bNew)
            SendLater(kStep, KEEPER_LOAD_TIME);
        else
            m_kServer.SendToGame(kStep);
    }

    // The player's own bazaar (359): while it is open its registration (the channel, the zone and the stall), its
    // slots, its clerk and the seconds it has left, else none (no registration); its goods; the fee on sales.
    void OwnBazaar(KvUnPacker&)
    {
        const bool bOpen = m_dBazaarUntil > m_dNow;
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        m_kServer.Log("game 358 own bazaar: %s", bOpen ? "open" : "none");
        KvPacker kAnswer;
        kAnswer.Init(359, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddString("", "");
        kAnswer.AddChar(bOpen ? kPlayer.cChannel : 0, "");
        kAnswer.AddUInt(bOpen ? static_cast<uint32_t>(kPlayer.iZone) : 0, "");
        kAnswer.AddUInt(bOpen ? static_cast<uint32_t>(OWN_STALL_ID) : 0, "");
        kAnswer.AddUInt(0, ""); // not read by the client
        kAnswer.AddUInt(bOpen ? static_cast<uint32_t>(BAZAAR_SLOTS) : 0, "");
        kAnswer.AddShort(bOpen ? m_sOwnClerk : 0, "");
        kAnswer.AddInt(bOpen ? static_cast<int32_t>(m_dBazaarUntil - m_dNow) : 0, "");
        kAnswer.AddString(m_kComment, "");
        // Its goods, also those left over or sold once it closed (the owner takes them back from the post).
        kAnswer.AddInt(static_cast<int32_t>(m_kOwnGoods.size()), "");
        for (const auto& [cSlot, kGoods] : m_kOwnGoods) {
            kAnswer.AddChar(cSlot, "");
            kAnswer.AddChar(kGoods.cState, "");
            kAnswer.AddFloat(kGoods.cState == GOODS_SOLD ? std::max(0.0f, static_cast<float>(kGoods.dCountsFrom - m_dNow))
                                                         : 0.0f,
                             "");
            kAnswer.AddLongLong(kGoods.cState == GOODS_SOLD ? -1 : kGoods.kItem.llObjectId, "");
            kAnswer.AddInt(kGoods.cState == GOODS_SOLD ? kGoods.iProceeds : kGoods.iPrice, "");
            AddRecord(kAnswer, kGoods.kItem);
        }
        kAnswer.AddInt(BAZAAR_FEE_RATE, ""); // the fee on sales, in percent
        m_kServer.SendToGame(kAnswer);
    }

    // The free stall's terms (352: seconds, fee, result).
    void BazaarTerms(KvUnPacker&)
    {
        m_kServer.Log("game 351 bazaar terms: %d s for %d", BAZAAR_SECONDS, BAZAAR_FEE);
        KvPacker kAnswer;
        kAnswer.Init(352, "");
        kAnswer.AddInt(BAZAAR_SECONDS, "");
        kAnswer.AddInt(BAZAAR_FEE, "");
        kAnswer.AddInt(0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A stall's new state for the market's watchers (389: the market, the stall, its clerk record, the state, the
    // owner's name).
    void SendStallState(int32_t iStall, int32_t iClerk, int32_t iState)
    {
        KvPacker kState;
        kState.Init(389, "");
        kState.AddInt(MARKET_UNIT, "");
        kState.AddInt(iStall, "");
        kState.AddInt(iClerk, "");
        kState.AddInt(iState, "");
        kState.AddString(iState == STALL_FREE ? "" : m_kServer.Selected().kName, "");
        m_kServer.SendToGame(kState);
    }

    // The fee paid (276: the seconds the bazaar is open, the result): the stall is the player's, being prepared.
    void BazaarFee(KvUnPacker& kPacket)
    {
        const int32_t iFee = kPacket.GetInt();
        std::vector<int32_t> kChanged;
        const std::map<int32_t, Slot> kBefore = m_kBag;
        int32_t iResult = REFUSED;
        if (iFee == BAZAAR_FEE && m_dBazaarUntil <= m_dNow)
            iResult = Money() < iFee ? NO_MONEY : Kept(ChangeMoney(-iFee, kChanged), kBefore, kChanged) ? 0 : REFUSED;
        m_kServer.Log("game 275 bazaar fee %d: %d", iFee, iResult);
        if (iResult == 0) {
            SendSlots(kChanged);
            m_dBazaarUntil = m_dNow + BAZAAR_SECONDS;
            SendStallState(OWN_STALL_ID, 0, STALL_PREPARED);
        }
        KvPacker kAnswer;
        kAnswer.Init(276, "");
        kAnswer.AddInt(iResult == 0 ? BAZAAR_SECONDS : 0, "");
        kAnswer.AddInt(iResult, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The clerk of the player's bazaar (354: the result): the stall sells with it.
    void BazaarClerk(KvUnPacker& kPacket)
    {
        const int16_t sClerk = static_cast<int16_t>(kPacket.GetUShort());
        const bool bTaken = m_dBazaarUntil > m_dNow && sClerk == STALL_CLERK;
        m_kServer.Log("game 353 bazaar clerk %d: %s", sClerk, bTaken ? "taken" : "refused");
        if (bTaken) {
            m_sOwnClerk = sClerk;
            SendStallState(OWN_STALL_ID, sClerk, STALL_OPEN);
        }
        KvPacker kAnswer;
        kAnswer.Init(354, "");
        kAnswer.AddInt(bTaken ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // An item of the bag put on sale in the player's bazaar (282: the slot, the object, the price, the result): the
    // bag's object, a price of at least 1, a slot of the stall not taken. The goods leave the bag for the stall.
    void BazaarEntry(KvUnPacker& kPacket)
    {
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        const int32_t iPrice = kPacket.GetInt();
        const int32_t iBagSlot = SlotOf(llObject);
        const bool bTaken = m_dBazaarUntil > m_dNow && iBagSlot >= 0 && iPrice >= 1 && cSlot >= 0 &&
                            cSlot < BAZAAR_SLOTS && !m_kOwnGoods.count(cSlot);
        m_kServer.Log("game 281 bazaar entry slot %d object %lld at %d: %s", cSlot, static_cast<long long>(llObject),
                      iPrice, bTaken ? "on sale" : "refused");
        if (bTaken) {
            m_kOwnGoods[cSlot] = OwnGoods{m_kBag[iBagSlot], iPrice, GOODS_ON_SALE, 0, 0.0};
            m_kBag.erase(iBagSlot);
            SendSlots({iBagSlot});
        }
        KvPacker kAnswer;
        kAnswer.Init(282, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(iPrice, "");
        kAnswer.AddInt(bTaken ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The player closes the bazaar (278: the result), then the stall is free again for the market's watchers (the
    // answer first: the owner's talk ends on it, and a stall freed while it still runs would tell the owner so).
    void BazaarClose(KvUnPacker&)
    {
        const bool bOpen = m_dBazaarUntil > m_dNow;
        m_kServer.Log("game 277 bazaar close: %s", bOpen ? "closed" : "none open");
        KvPacker kAnswer;
        kAnswer.Init(278, "");
        kAnswer.AddInt(bOpen ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
        if (bOpen) {
            m_dBazaarUntil = 0.0;
            m_sOwnClerk = 0;
            for (auto& [cSlot, kGoods] : m_kOwnGoods)
                if (kGoods.cState == GOODS_ON_SALE)
                    kGoods.cState = GOODS_LEFT;
            SendStallState(OWN_STALL_ID, 0, STALL_FREE);
        }
    }

    // The player's goods of a slot with that object, on sale or left over (else null).
    OwnGoods* OwnGoodsOf(int8_t cSlot, int64_t llObject)
    {
        const auto kAt = m_kOwnGoods.find(cSlot);
        return kAt != m_kOwnGoods.end() && kAt->second.cState != GOODS_SOLD && kAt->second.kItem.llObjectId == llObject
                   ? &kAt->second
                   : nullptr;
    }

    // Goods taken back into a free bag slot (284: the slot, the object, the bag slot, the result).
    void BazaarTakeBack(KvUnPacker& kPacket)
    {
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        const int8_t cInto = kPacket.GetChar();
        const OwnGoods* pkGoods = OwnGoodsOf(cSlot, llObject);
        const bool bTaken = pkGoods && cInto >= 0 && cInto < BAG_SLOTS && !m_kBag.count(cInto);
        m_kServer.Log("game 283 bazaar take back slot %d object %lld into %d: %s", cSlot,
                      static_cast<long long>(llObject), cInto, bTaken ? "taken" : "refused");
        if (bTaken) {
            m_kBag[cInto] = pkGoods->kItem;
            m_kOwnGoods.erase(cSlot);
            SendSlots({cInto});
        }
        KvPacker kAnswer;
        kAnswer.Init(284, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddChar(cInto, "");
        kAnswer.AddInt(bTaken ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A new price for goods on sale (286: the slot, the object, the price, the result).
    void BazaarPrice(KvUnPacker& kPacket)
    {
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        const int32_t iPrice = kPacket.GetInt();
        OwnGoods* pkGoods = OwnGoodsOf(cSlot, llObject);
        const bool bTaken = pkGoods && pkGoods->cState == GOODS_ON_SALE && iPrice >= 1;
        m_kServer.Log("game 285 bazaar price slot %d object %lld at %d: %s", cSlot, static_cast<long long>(llObject),
                      iPrice, bTaken ? "changed" : "refused");
        if (bTaken)
            pkGoods->iPrice = iPrice;
        KvPacker kAnswer;
        kAnswer.Init(286, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(bTaken ? iPrice : pkGoods ? pkGoods->iPrice : 0, "");
        kAnswer.AddInt(bTaken ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // Another player buys goods on sale (289: the slot, the new state, the seconds until the proceeds may be
    // collected, the object, the proceeds after the fee, the item's record, the buyer's name).
    bool SellOwnGoods(int32_t iSlot)
    {
        auto kAt = iSlot >= 0 ? m_kOwnGoods.find(static_cast<int8_t>(iSlot))
                              : std::find_if(m_kOwnGoods.begin(), m_kOwnGoods.end(),
                                             [](const auto& kEntry) { return kEntry.second.cState == GOODS_ON_SALE; });
        if (kAt == m_kOwnGoods.end() || kAt->second.cState != GOODS_ON_SALE || m_dBazaarUntil <= m_dNow) {
            m_kServer.Log("item bazaar sold: nothing on sale there");
            return false;
        }
        OwnGoods& kGoods = kAt->second;
        kGoods.cState = GOODS_SOLD;
        kGoods.iProceeds = kGoods.iPrice - kGoods.iPrice * BAZAAR_FEE_RATE / 100;
        kGoods.dCountsFrom = m_dNow + SALE_WAIT;
        m_kServer.Log("item bazaar sold slot %d to %s: %d after the fee", kAt->first, BAZAAR_BUYER,
                      kGoods.iProceeds);
        KvPacker kSold;
        kSold.Init(289, "");
        kSold.AddChar(kAt->first, "");
        kSold.AddChar(GOODS_SOLD, "");
        kSold.AddFloat(SALE_WAIT, "");
        kSold.AddLongLong(kGoods.kItem.llObjectId, "");
        kSold.AddInt(kGoods.iProceeds, "");
        AddRecord(kSold, kGoods.kItem);
        kSold.AddString(BAZAAR_BUYER, "");
        return m_kServer.SendToGame(kSold);
    }

    // The proceeds of sold goods collected (291: the slot, the amount, the result): at least 1 and at most what is
    // left; up to PROCEEDS_IN_BAG they need a free bag slot (the money goes onto the bag's money).
    void BazaarCollect(KvUnPacker& kPacket)
    {
        const int8_t cSlot = kPacket.GetChar();
        const int32_t iAmount = kPacket.GetInt();
        const int8_t cInto = kPacket.GetChar();
        const auto kAt = m_kOwnGoods.find(cSlot);
        const bool bSold = kAt != m_kOwnGoods.end() && kAt->second.cState == GOODS_SOLD &&
                           kAt->second.dCountsFrom <= m_dNow && iAmount >= 1 && iAmount <= kAt->second.iProceeds;
        const bool bRoom = iAmount > PROCEEDS_IN_BAG || (cInto >= 0 && cInto < BAG_SLOTS && !m_kBag.count(cInto));
        std::vector<int32_t> kChanged;
        const std::map<int32_t, Slot> kBefore = m_kBag;
        const bool bTaken = bSold && bRoom && Kept(ChangeMoney(iAmount, kChanged), kBefore, kChanged);
        m_kServer.Log("game 290 bazaar collect slot %d %d into %d: %s", cSlot, iAmount, cInto,
                      bTaken ? "collected" : "refused");
        if (bTaken) {
            SendSlots(kChanged);
            kAt->second.iProceeds -= iAmount;
            if (kAt->second.iProceeds == 0)
                m_kOwnGoods.erase(kAt);
        }
        KvPacker kAnswer;
        kAnswer.Init(291, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddInt(bTaken ? iAmount : 0, "");
        kAnswer.AddInt(bTaken ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // An item's price information (357: the object, the result, the lowest, the highest and the mean price of the
    // sell board's offers of the item, else its shop price three times).
    void BazaarPriceInfo(KvUnPacker& kPacket)
    {
        const int64_t llObject = kPacket.GetLongLong();
        int32_t iItem = 0;
        if (const int32_t iBagSlot = SlotOf(llObject); iBagSlot >= 0)
            iItem = m_kBag[iBagSlot].iItem;
        for (const auto& [cSlot, kGoods] : m_kOwnGoods)
            if (kGoods.kItem.llObjectId == llObject)
                iItem = kGoods.kItem.iItem;
        const Item* pkItem = FindItem(iItem);
        int32_t iLowest = 0, iHighest = 0;
        int64_t llSum = 0;
        int32_t iCount = 0;
        for (const auto& [iId, kOffer] : Offers())
            if (kOffer.iBoard == 0 && kOffer.iItem == iItem) {
                const int32_t iPrice = static_cast<int32_t>(kOffer.uiPrice);
                iLowest = iCount == 0 ? iPrice : std::min(iLowest, iPrice);
                iHighest = std::max(iHighest, iPrice);
                llSum += iPrice;
                ++iCount;
            }
        const int32_t iMean = iCount ? static_cast<int32_t>(llSum / iCount) : pkItem ? pkItem->iBuyingPrice : 0;
        if (iCount == 0)
            iLowest = iHighest = iMean;
        m_kServer.Log("game 356 bazaar price info object %lld item %d: %d %d %d", static_cast<long long>(llObject),
                      iItem, iLowest, iHighest, iMean);
        KvPacker kAnswer;
        kAnswer.Init(357, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(pkItem ? 0 : REFUSED, "");
        kAnswer.AddInt(iLowest, "");
        kAnswer.AddInt(iHighest, "");
        kAnswer.AddInt(iMean, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The bazaar's comment saved (396: the result).
    void BazaarComment(KvUnPacker& kPacket)
    {
        const std::string kComment = SampleServer::ReadString(kPacket);
        const bool bOpen = m_dBazaarUntil > m_dNow;
        m_kServer.Log("game 395 bazaar comment \"%s\": %s", kComment.c_str(), bOpen ? "saved" : "refused");
        if (bOpen)
            m_kComment = kComment;
        KvPacker kAnswer;
        kAnswer.Init(396, "");
        kAnswer.AddInt(bOpen ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    static void AddStallGoods(KvPacker& kPacker, const StallGoods& kGoods)
    {
        kPacker.AddChar(kGoods.cSlot, "");
        kPacker.AddLongLong(kGoods.llObjectId, "");
        kPacker.AddInt(kGoods.iPrice, "");
        SampleServer::AddPlainItem(kPacker, static_cast<uint32_t>(kGoods.iItem), kGoods.usCount);
    }

    // The goods of the stall the player talks to (280): its title and what is left of them.
    void StallContents(KvUnPacker&)
    {
        m_kServer.Log("game 279 stall %d contents: %zu goods", STALL_ID, m_kStall.size());
        KvPacker kAnswer;
        kAnswer.Init(280, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddString(STALL_TITLE, "");
        kAnswer.AddInt(static_cast<int32_t>(m_kStall.size()), "");
        for (const auto& [cSlot, kGoods] : m_kStall)
            AddStallGoods(kAnswer, kGoods);
        m_kServer.SendToGame(kAnswer);
    }

    // A purchase at the stall (288): the goods of the slot, at their price, into the bag; refused (-1) when the
    // slot, object or price is not the stall's, -2 when the money is short, -3 when the bag has no room.
    void StallPurchase(KvUnPacker& kPacket)
    {
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        const int32_t iPrice = kPacket.GetInt();
        const int8_t cInto = kPacket.GetChar();
        const auto kAt = m_kStall.find(cSlot);
        int32_t iResult = REFUSED;
        std::vector<int32_t> kChanged;
        if (kAt != m_kStall.end() && kAt->second.llObjectId == llObject && kAt->second.iPrice == iPrice) {
            const std::map<int32_t, Slot> kBefore = m_kBag;
            if (Money() < iPrice)
                iResult = NO_MONEY;
            else if (Kept(ChangeMoney(-iPrice, kChanged) && Put(kAt->second.iItem, kAt->second.usCount, kChanged),
                          kBefore, kChanged))
                iResult = BOUGHT;
            else
                iResult = BAG_FULL;
        }
        m_kServer.Log("game 287 stall purchase slot %d object %lld at %d (into %d): %d", cSlot,
                      static_cast<long long>(llObject), iPrice, cInto, iResult);
        if (iResult == BOUGHT) {
            m_kStall.erase(kAt);
            SendSlots(kChanged);
        }
        KvPacker kAnswer;
        kAnswer.Init(288, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(iPrice, "");
        kAnswer.AddChar(cInto, "");
        kAnswer.AddInt(iResult, "");
        SendLater(kAnswer);
    }

    // The bazaar's scene goes on after the stall's talk ended (392: the market unit, and -1 when cancelled): the
    // scene ends.
    void BazaarReply(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int32_t iValue = kPacket.GetInt();
        m_kServer.Log("game 392 bazaar reply %d %d", iUnit, iValue);
        m_bSceneOpen = false;
        KvPacker kEnd;
        kEnd.Init(EVENT_END, "");
        m_kServer.SendToGame(kEnd);
    }

    std::map<int8_t, StallGoods> m_kStall;
    bool m_bMarketShown = false;
    bool m_bStallSeen = false;
    // The player's bazaar: open until then (the server's clock), with its clerk.
    double m_dBazaarUntil = 0.0;
    int16_t m_sOwnClerk = 0;
    std::string m_kComment;
    std::map<int8_t, OwnGoods> m_kOwnGoods;

    // A packet sent later (RESULT_DELAY by default): its bytes are kept, not the packer (whose buffer the next
    // packet built, a keepalive's answer say, would overwrite).
    struct Later
    {
        double dDue;
        uint16_t usPacketId;
        std::vector<unsigned char> kBytes;
    };
    void SendLater(const KvPacker& kPacker, double dDelay = RESULT_DELAY)
    {
        const unsigned char* pucBytes = kPacker.GetBuffer();
        m_kLater.push_back(Later{m_dNow + dDelay, kPacker.GetPacketId(),
                                 std::vector<unsigned char>(pucBytes, pucBytes + kPacker.GetSize())});
        std::stable_sort(m_kLater.begin(), m_kLater.end(),
                         [](const Later& kA, const Later& kB) { return kA.dDue < kB.dDue; });
    }

    std::map<int32_t, Slot> m_kBag;
    std::map<int32_t, Slot> m_akBoxes[BOX_COUNT];
    // When each box's rental ends (the server's clock); -1 never rented. Box 0 needs none.
    double m_adRentedUntil[BOX_COUNT] = {0.0, -1.0, -1.0, -1.0, -1.0};
    std::vector<Later> m_kLater;
    double m_dNow = 0.0;
    int64_t m_llLastObject = FIRST_GIVEN_OBJECT - 1;
    bool m_bSceneOpen = false;
    bool m_bKeeperShown = false;
    // The direct trade: asked by the other player, running, and the player's offer (offer slot -> object).
    bool m_bTradeAsked = false;
    bool m_bTrading = false;
    std::map<int32_t, int64_t> m_kOffer;
    uint8_t m_ucCasts = 0;
    std::map<int32_t, int64_t> m_kWorn; // equipment slot -> object
};

} // namespace sample_item_area

SampleItemBag* FindSampleItemBag(const SampleServer& kServer)
{
    return dynamic_cast<SampleItemBag*>(kServer.FindArea("item"));
}

std::unique_ptr<SampleArea> MakeSampleItemArea(SampleServer& kServer)
{
    return std::make_unique<sample_item_area::SampleItemArea>(kServer);
}
