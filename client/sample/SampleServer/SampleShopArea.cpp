// The shops beyond the NPC's counter: the lucky bag, gacha, the cash-point box, the COMP shop, cosmetics and their
// fitting, ticket exchange and the web shop.
//
// Events ("shop EVENT ARGUMENTS...", from the run's driver or another area):
//     luckybag   a lucky bag bought at the cash-point counter arrives in the player's post box (the post list's
//                answer with its one entry); taken from there, it opens into its contents, which go into the bag
//     refuse     the next draw at the gacha is refused as the COMP shop's are
// The keeper's scenes that open this area's counters are the item area's ("item shop gacha"): this area answers
// the catalogue (146) of its shops, the amounts (144) while one of them is open, and their draws (148); the player
// pays them in cash points, which this area keeps. The COMP shop's scene is the item area's too ("item shop comp"):
// this area answers its list (532). The exchange ticket is used through its skill (48), whose cast this area plays
// (51, then 52 for the client's 49); the exchange (528) gives the chosen bundle for the ticket. At the cosmetics
// counter ("item shop cosmetic"; its catalogue and amounts are the item area's) this area makes the change (418):
// the appearance ticket (a hair style, hair colour, eye colour or face) is used up and the player's looks take it.

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleShopWorld.h"

#include <vector>

namespace sample_shop_area {

using namespace sample_shop;

constexpr uint16_t POST_LIST = 157;
constexpr uint16_t POST_RECEIVE = 158;
constexpr uint16_t POST_RECEIVED = 159;
constexpr uint16_t LUCKY_BAG_OPENED = 384;
constexpr int8_t POST_ITEM = 0;
constexpr uint16_t AMOUNTS = 144;
constexpr uint16_t CATALOGUE = 146;
constexpr uint16_t DRAW = 148;
constexpr uint16_t COMP_LIST = 532;
constexpr uint16_t SKILL_USE = 48;
constexpr uint16_t SKILL_EXECUTE = 49;
constexpr uint16_t EXCHANGE = 528;
constexpr uint16_t COSMETIC_CHANGE = 418;
constexpr uint16_t COSMETIC_CHANGED = 419;
// The looks' bytes as the characters keep them: body, hair style, hair colour, eye style, eye colour, face, the two
// further bytes and the flag. The byte each appearance ticket's slot changes (hair style, face, hair colour, eye
// colour).
constexpr struct
{
    int8_t cClass;
    int iLooks;
} TICKET_LOOKS[] = {{SampleItemWorld::HAIR_CLASS, 1},
                    {SampleItemWorld::FACE_CLASS, 5},
                    {SampleItemWorld::HAIR_COLOUR_CLASS, 2},
                    {SampleItemWorld::EYE_COLOUR_CLASS, 4}};
// The change's answer carries the looks in its own order (by its bytes, the looks' index).
constexpr int CHANGED_LOOKS_ORDER[9] = {0, 1, 3, 5, 6, 8, 7, 2, 4};
// The casts' sequence numbers of this area's item skill (beside the item area's and the craft area's).
constexpr int8_t FIRST_SEQUENCE = 110;
constexpr float CAST_SECONDS = 0.5f;
// A draw's results: done, refused, too few cash points.
constexpr int32_t DRAWN = 0;
constexpr int32_t REFUSED = -1;
constexpr int32_t NO_CASH_POINTS = -3;

bool IsOwnShop(int32_t iShop)
{
    return iShop == SampleItemWorld::GACHA_SHOP || iShop == SampleItemWorld::BOX_SHOP;
}

class SampleShopArea : public SampleArea
{
public:
    explicit SampleShopArea(SampleServer& kServer) : SampleArea(kServer, "shop", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // Of the post box's receipts, the lucky bag's; the rest are the social area's.
        if (usId == POST_RECEIVE) {
            KvUnPacker kPeek = kPacket;
            if (!m_bLuckyBagPosted || kPeek.GetInt() != LUCKY_BAG_POST)
                return false;
        }
        // A catalogue asked for tells which shop opens: this area's answers its own, and their amounts and draws.
        if (usId == CATALOGUE) {
            KvUnPacker kPeek = kPacket;
            m_iOpenShop = kPeek.GetInt();
            if (!IsOwnShop(m_iOpenShop)) {
                m_iOpenShop = 0;
                return false;
            }
        }
        if ((usId == AMOUNTS || usId == DRAW) && m_iOpenShop == 0)
            return false;
        // Of the skill requests, the exchange ticket's use, and the execution of its cast.
        if (usId == SKILL_USE) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (kPeek.GetUInt() != static_cast<uint32_t>(SampleItemWorld::EXCHANGE_SKILL))
                return false;
        }
        if (usId == SKILL_EXECUTE) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (m_cSequence == 0 || kPeek.GetChar() != m_cSequence)
                return false;
        }
        static const Handler<SampleShopArea> akTable[] = {
            {POST_RECEIVE, &SampleShopArea::LuckyBagTaken},
            {CATALOGUE, &SampleShopArea::Catalogue},
            {AMOUNTS, &SampleShopArea::Amounts},
            {DRAW, &SampleShopArea::Draw},
            {COMP_LIST, &SampleShopArea::CompList},
            {SKILL_USE, &SampleShopArea::TicketUsed},
            {SKILL_EXECUTE, &SampleShopArea::SkillExecute},
            {EXCHANGE, &SampleShopArea::Exchange},
            {COSMETIC_CHANGE, &SampleShopArea::CosmeticChange},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void OnPlayerPopped() override
    {
        KvPacker kLearned;
        kLearned.Init(82, "");
        kLearned.AddInt(m_kServer.GetPlayer().iUnit, "");
        kLearned.AddUInt(static_cast<uint32_t>(SampleItemWorld::EXCHANGE_SKILL), "");
        m_kServer.SendToGame(kLearned);
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>&) override
    {
        if (kEvent == "luckybag")
            return PostLuckyBag();
        if (kEvent == "refuse") {
            m_kServer.Log("shop refuses the next draw");
            m_bRefuseDraw = true;
            return true;
        }
        return false;
    }

private:
    // ---- the lucky bag

    // The post list's answer with the one new entry: the client adds the entries it does not hold yet.
    bool PostLuckyBag()
    {
        m_bLuckyBagPosted = true;
        m_kServer.Log("shop lucky bag %d arrives in the post box as %d", LUCKY_BAG_PRODUCT, LUCKY_BAG_POST);
        KvPacker kList;
        kList.Init(POST_LIST, "");
        kList.AddInt(0, "");
        kList.AddInt(1, "");
        kList.AddInt(LUCKY_BAG_POST, "");
        kList.AddChar(POST_ITEM, "");
        kList.AddInt(-1, ""); // no present key
        kList.AddInt(LUCKY_BAG_PRODUCT, "");
        kList.AddInt(0, "");
        kList.AddInt(LUCKY_BAG_ITEMS, "");
        return m_kServer.SendToGame(kList);
    }

    // The bag taken from the post box: the receipt, its contents into the bag, then what it held.
    void LuckyBagTaken(KvUnPacker& kPacket)
    {
        const int32_t iPost = kPacket.GetInt();
        const int32_t iSlot = kPacket.GetInt();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        bool bGiven = pkBag != nullptr;
        for (const Content& kContent : LUCKY_BAG_CONTENTS)
            bGiven = bGiven && pkBag->GiveItem(kContent.iItem, kContent.usCount);
        m_kServer.Log("game 158 lucky bag %d taken into %d: %s", iPost, iSlot,
                      bGiven ? "opened" : "not opened, the bag had no room for all of it (what went in stays)");
        KvPacker kReceipt;
        kReceipt.Init(POST_RECEIVED, "");
        kReceipt.AddInt(iPost, "");
        kReceipt.AddInt(bGiven ? 0 : -1, "");
        m_kServer.SendToGame(kReceipt);
        if (!bGiven)
            return;
        m_bLuckyBagPosted = false;
        KvPacker kOpened;
        kOpened.Init(LUCKY_BAG_OPENED, "");
        kOpened.AddChar(0, "");
        kOpened.AddInt(LUCKY_BAG_PRODUCT, "");
        kOpened.AddInt(LUCKY_BAG_ITEMS, "");
        for (const Content& kContent : LUCKY_BAG_CONTENTS) {
            kOpened.AddShort(kContent.sKey, "");
            kOpened.AddUInt(static_cast<uint32_t>(kContent.iItem), "");
            kOpened.AddUShort(kContent.usCount, "");
        }
        m_kServer.SendToGame(kOpened);
    }

    bool m_bLuckyBagPosted = false;

    // ---- the counters: the gacha and the cash-point boxes

    void Catalogue(KvUnPacker& kPacket)
    {
        const int32_t iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        m_kServer.Log("game 146 catalogue of shop %d (version %d)", iShop, iVersion);
        KvPacker kAnswer;
        const bool bGacha = iShop == SampleItemWorld::GACHA_SHOP;
        // The gacha's draw, and its prize list; the boxes.
        SampleServer::AddCatalogueHead(kAnswer, iShop, CATALOGUE_REVISION, bGacha ? 2 : 1);
        kAnswer.AddString(bGacha ? GACHA_CATEGORY : BOX_CATEGORY, "");
        kAnswer.AddChar(0, ""); // an ordinary category, always open
        const std::vector<int32_t> kLines =
            bGacha ? std::vector<int32_t>{GACHA_PRODUCT} : std::vector<int32_t>{BOX_PRODUCTS[0], BOX_PRODUCTS[1]};
        kAnswer.AddChar(static_cast<int8_t>(kLines.size()), "");
        for (int32_t iLine : kLines) {
            kAnswer.AddUShort(static_cast<uint16_t>(iLine), "");
            kAnswer.AddChar(0, "");
            kAnswer.AddChar(0, "");
        }
        if (bGacha) {
            kAnswer.AddString(GACHA_PRIZE_CATEGORY, "");
            kAnswer.AddChar(0, "");
            kAnswer.AddChar(1, "");
            kAnswer.AddUShort(static_cast<uint16_t>(GACHA_PRODUCT), "");
            kAnswer.AddChar(0, "");
            kAnswer.AddChar(0, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // The cash points, and no failure.
    void Amounts(KvUnPacker&)
    {
        m_kServer.Log("game 144 amounts: %d cash points", m_iCashPoints);
        KvPacker kAnswer;
        kAnswer.Init(145, "");
        kAnswer.AddInt(m_iCashPoints, "");
        kAnswer.AddInt(0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A draw or a box bought (shop, catalogue version, the product, the card chosen): paid in cash points, the
    // prize into the bag; the result names the prize product (shown by the gacha, talked of by both) and the box's
    // picture once open.
    void Draw(KvUnPacker& kPacket)
    {
        const int32_t iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        const int32_t iProduct = kPacket.GetInt();
        const int32_t iCard = kPacket.GetInt();
        const bool bGacha = iShop == SampleItemWorld::GACHA_SHOP && iProduct == GACHA_PRODUCT;
        const bool bBox =
            iShop == SampleItemWorld::BOX_SHOP && (iProduct == BOX_PRODUCTS[0] || iProduct == BOX_PRODUCTS[1]);
        const int32_t iPrice = bGacha ? GACHA_PRICE : BOX_PRICE;
        int32_t iResult = REFUSED;
        int32_t iPrize = 0;
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        if ((bGacha || bBox) && pkBag) {
            if (m_bRefuseDraw) {
                m_bRefuseDraw = false;
                iResult = COMP_DRAW_REFUSED;
            } else if (m_iCashPoints < iPrice) {
                iResult = NO_CASH_POINTS;
            } else if (pkBag->GiveItem(bGacha ? GACHA_PRIZE_ITEM : BOX_PRIZE_ITEM,
                                       static_cast<uint16_t>(bGacha ? GACHA_PRIZE_COUNT : BOX_PRIZE_COUNT))) {
                m_iCashPoints -= iPrice;
                iPrize = bGacha ? GACHA_PRIZE_PRODUCT : BOX_PRIZE_PRODUCT;
                iResult = DRAWN;
            }
        }
        m_kServer.Log("game 148 draw %d card %d at shop %d (version %d): result %d, prize %d, %d cash points left",
                      iProduct, iCard, iShop, iVersion, iResult, iPrize, m_iCashPoints);
        KvPacker kAnswer;
        kAnswer.Init(149, "");
        kAnswer.AddInt(iShop, "");
        kAnswer.AddInt(iPrize, "");
        kAnswer.AddInt(iResult, "");
        kAnswer.AddChar(bBox ? BOX_OPEN_PICTURE : 0, "");
        kAnswer.AddInt(iPrize, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The COMP shop's list: the counters it offers, until a key of -1.
    void CompList(KvUnPacker& kPacket)
    {
        const int32_t iValue = kPacket.GetInt();
        m_kServer.Log("game 532 COMP shop list %d", iValue);
        KvPacker kList;
        kList.Init(533, "");
        kList.AddInt(COMP_VALUE, "");
        for (const CompOffer& kOffer : COMP_OFFERS) {
            kList.AddInt(kOffer.iKey, "");
            kList.AddString(kOffer.pcName, "");
            kList.AddChar(0, "");
            kList.AddInt(kOffer.iTag, "");
            kList.AddChar(1, ""); // listed
            kList.AddChar(kOffer.cKind, "");
            kList.AddUInt(kOffer.uiShop, "");
        }
        kList.AddInt(-1, "");
        m_kServer.SendToGame(kList);
    }

    // ---- the exchange ticket

    // The ticket used (48: unit, skill, the argument count, the ticket's object halves, the use count): it must be
    // in the bag; its cast's end opens the exchange on the client.
    void TicketUsed(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        kPacket.GetUInt();
        const int64_t llTicket = SampleServer::ReadUsedObject(kPacket);
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const bool bHeld = pkBag && pkBag->ItemOfObject(llTicket) == SampleItemWorld::EXCHANGE_TICKET;
        m_kServer.Log("game 48 exchange ticket %lld used by %d: %s", static_cast<long long>(llTicket), iUnit,
                      bHeld ? "cast" : "not in the bag");
        if (!bHeld)
            return;
        m_cSequence = static_cast<int8_t>(FIRST_SEQUENCE + (++m_ucCasts % 7));
        m_kServer.SendCastStart(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(SampleItemWorld::EXCHANGE_SKILL),
                                m_cSequence, CAST_SECONDS);
    }

    // The cast carried out (49: unit, sequence): its use is over (52 with the last byte set). The ticket's exchange
    // ends its use with a second 49 of the same sequence.
    void SkillExecute(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        m_kServer.Log("game 49 exchange ticket's skill carried out by %d sequence %d", iUnit, cSequence);
        m_kServer.SendCastOver(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(SampleItemWorld::EXCHANGE_SKILL),
                               m_cSequence);
    }

    // The exchange (528: the ticket's object, the bundle): the bundle's items into the bag, the ticket taken; the
    // answer (529) names both and the result (-1 refused).
    void Exchange(KvUnPacker& kPacket)
    {
        const int64_t llTicket = kPacket.GetLongLong();
        const int8_t cBundle = kPacket.GetChar();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        bool bDone = pkBag && pkBag->ItemOfObject(llTicket) == SampleItemWorld::EXCHANGE_TICKET && cBundle >= 0 &&
                     cBundle < TICKET_BUNDLE_COUNT;
        if (bDone) {
            for (const Content& kItem : TICKET_BUNDLES[cBundle].akItems)
                bDone = bDone && pkBag->GiveItem(kItem.iItem, kItem.usCount);
            bDone = bDone && pkBag->TakeOne(llTicket);
        }
        m_kServer.Log("game 528 exchange of ticket %lld for bundle %d: %s", static_cast<long long>(llTicket), cBundle,
                      bDone ? "given" : "refused");
        KvPacker kAnswer;
        kAnswer.Init(529, "");
        kAnswer.AddLongLong(llTicket, "");
        kAnswer.AddChar(cBundle, "");
        kAnswer.AddInt(bDone ? 0 : REFUSED, "");
        m_kServer.SendToGame(kAnswer);
    }

    // ---- the cosmetics counter

    // The change (418: shop, catalogue version, the appearance item's object): the item must be an appearance
    // ticket of the bag; it is used up and the player's looks take its value in its slot's byte. The answer (419) is
    // the result and, when done, the new looks.
    void CosmeticChange(KvUnPacker& kPacket)
    {
        const int32_t iShop = kPacket.GetInt();
        const int32_t iVersion = kPacket.GetInt();
        const int64_t llItem = kPacket.GetLongLong();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iItem = pkBag && iShop == SampleItemWorld::COSMETIC_SHOP ? pkBag->ItemOfObject(llItem) : 0;
        const SampleItemWorld::Item* pkItem = SampleItemWorld::FindItem(iItem);
        int iLooks = -1;
        for (const auto& kTicket : TICKET_LOOKS)
            if (pkItem && pkItem->cEquipClass == kTicket.cClass)
                iLooks = kTicket.iLooks;
        const bool bDone = iLooks >= 0 && pkBag->TakeOne(llItem);
        SampleServer::Character& kCharacter = m_kServer.Selected();
        if (bDone)
            kCharacter.aucLooks[iLooks] = static_cast<uint8_t>(SampleItemWorld::AppearanceValueOf(iItem));
        m_kServer.Log("game 418 cosmetic change at shop %d (version %d) with object %lld: %s", iShop, iVersion,
                      static_cast<long long>(llItem), bDone ? "looks changed" : "refused");
        KvPacker kAnswer;
        kAnswer.Init(COSMETIC_CHANGED, "");
        kAnswer.AddInt(bDone ? 0 : REFUSED, "");
        if (bDone)
            for (int iOrder : CHANGED_LOOKS_ORDER)
                kAnswer.AddUChar(kCharacter.aucLooks[iOrder], "");
        m_kServer.Log("game 419 looks %u %u %u %u %u %u", kCharacter.aucLooks[0], kCharacter.aucLooks[1],
                      kCharacter.aucLooks[2], kCharacter.aucLooks[3], kCharacter.aucLooks[4], kCharacter.aucLooks[5]);
        m_kServer.SendToGame(kAnswer);
    }

    uint8_t m_ucCasts = 0;
    int8_t m_cSequence = 0;

    int32_t m_iOpenShop = 0;
    bool m_bRefuseDraw = false;
    int32_t m_iCashPoints = START_CASH_POINTS;
};

} // namespace sample_shop_area

std::unique_ptr<SampleArea> MakeSampleShopArea(SampleServer& kServer)
{
    return std::make_unique<sample_shop_area::SampleShopArea>(kServer);
}
