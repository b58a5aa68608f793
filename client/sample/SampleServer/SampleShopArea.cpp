// The shops beyond the NPC's counter: the lucky bag, gacha, the cash-point box, the COMP shop, cosmetics and their
// fitting, ticket exchange and the web shop.
//
// Events ("shop EVENT ARGUMENTS...", from the run's driver or another area):
//     luckybag   a lucky bag bought at the cash-point counter arrives in the player's post box (the post list's
//                answer with its one entry); taken from there, it opens into its contents, which go into the bag

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleShopWorld.h"

namespace sample_shop_area {

using namespace sample_shop;

constexpr uint16_t POST_LIST = 157;
constexpr uint16_t POST_RECEIVE = 158;
constexpr uint16_t POST_RECEIVED = 159;
constexpr uint16_t LUCKY_BAG_OPENED = 384;
constexpr int8_t POST_ITEM = 0;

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
        static const Handler<SampleShopArea> akTable[] = {
            {POST_RECEIVE, &SampleShopArea::LuckyBagTaken},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>&) override
    {
        if (kEvent == "luckybag")
            return PostLuckyBag();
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
};

} // namespace sample_shop_area

std::unique_ptr<SampleArea> MakeSampleShopArea(SampleServer& kServer)
{
    return std::make_unique<sample_shop_area::SampleShopArea>(kServer);
}
