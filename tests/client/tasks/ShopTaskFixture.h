#pragma once
// The shop counters on the window test host as the game runs them: the item tables and the own player of the
// item tasks, the real shop root (type 66) and game process manager, so that a shop is opened as an NPC's event
// opens it (message 3 to the root), its task is started through message 860 and its catalogue arrives as the
// server's packet 147; the windows' events reach the shop task through the interface-event task and the root.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvInterfaceShop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {

// Little-endian hex of a value of that many bytes.
inline std::string ShopHex(uint64_t uiValue, int iBytes)
{
    std::string kOut;
    char acByte[4];
    for (int i = 0; i < iBytes; ++i) {
        std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((uiValue >> (8 * i)) & 0xFF));
        kOut += acByte;
    }
    return kOut;
}

// A category of a shop packet: its name and its products' ids.
struct ShopCategorySpec
{
    const char* pcName;
    std::vector<uint16_t> kProducts;
};

// The shop values of a shop packet: A is the repair class, C and D the two repair factors.
struct ShopValues
{
    int8_t cA = 0;
    float fC = 1.0f;
    float fD = 0.0f;
};

class ShopTaskTest : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        // No COMP shop (74): the shops talk through their keeper and their closing lets the event scene go on.
        for (int32_t iType :
             {RV_TASK_TYPE_INTERFACE_SHOP, RV_TASK_TYPE_INTERFACE_SHOP_BUY, RV_TASK_TYPE_INTERFACE_SHOP_SELL,
              RV_TASK_TYPE_INTERFACE_SHOP_REPAIR, RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC,
              RV_TASK_TYPE_INTERFACE_SHOP_FITTING, RV_TASK_TYPE_INTERFACE_SHOP_GACHA,
              RV_TASK_TYPE_INTERFACE_SHOP_ASSORT, RV_TASK_TYPE_INTERFACE_COMP_SHOP})
            kTypes.insert(iType);
        return kTypes;
    }
    void StartShops(const Texts& kGfcTexts = {})
    {
        KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
        StartItems(kGfcTexts);
        m_pkRoot = AddTask(new RvInterfaceShop, 145);
        Settle();
        TakeMessages();
        TakeRequests();
    }
    // A ShopProductData row: id, item, count per purchase, price.
    void Product(int32_t iId, int32_t iItem, int32_t iCount, int32_t iPrice)
    {
        catalogue_test::RawRecord kRow(24);
        kRow.Put<int32_t>(0, iId).Put<int32_t>(4, iItem).Put<int32_t>(8, iCount).Put<int32_t>(12, iPrice);
        AddRecord("ShopProductData", 24, kRow);
    }
    // The NPC's event opens the shop of the kind at the root.
    void OpenShop(int32_t iKind, int32_t iShopId)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, iKind, iShopId),
                                   RvInterfaceShop::TYPE_ID);
        Run();
    }
    // The server's catalogue of the shop (packet 147), delivered to the root during the read.
    void Catalogue(int32_t iShopId, int32_t iRevision, const std::vector<ShopCategorySpec>& kCategories,
                   const ShopValues& kValues = {})
    {
        KvPacker kPacker(147, "Shop");
        kPacker.AddInt(iShopId, "id");
        kPacker.AddInt(iRevision, "revision");
        if (iRevision > 0) {
            kPacker.AddChar(kValues.cA, "a");
            kPacker.AddChar(0, "b");
            kPacker.AddFloat(kValues.fC, "c");
            kPacker.AddFloat(kValues.fD, "d");
            kPacker.AddChar(0, "e");
            kPacker.AddFloat(0.0f, "f");
            kPacker.AddChar(0, "g");
            kPacker.AddChar(static_cast<int8_t>(kCategories.size()), "categories");
            for (const ShopCategorySpec& kCategory : kCategories) {
                kPacker.AddString(kCategory.pcName, "name");
                kPacker.AddChar(0, "kind");
                kPacker.AddChar(static_cast<int8_t>(kCategory.kProducts.size()), "products");
                for (uint16_t usProduct : kCategory.kProducts) {
                    kPacker.AddShort(static_cast<int16_t>(usProduct), "product");
                    kPacker.AddChar(0, "value");
                    kPacker.AddChar(0, "flags");
                }
            }
        }
        std::vector<unsigned char> kBytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kBytes.data(), static_cast<int>(kBytes.size())));
        Tasks()->SendMessageToType(new RvTaskMessage329(kReader), RvInterfaceShop::TYPE_ID);
        Run();
    }
    // A server reply posted to every task, and the frames it takes.
    void Reply(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Run();
    }
    // Packet 148 of a purchase: shop, revision, product, count and two empty texts (each a length 1 and its NUL).
    static std::string BuyPacket(int32_t iShop, int32_t iRevision, int32_t iProduct, int32_t iCount)
    {
        return "322:1a009400" + ShopHex(static_cast<uint32_t>(iShop), 4) +
               ShopHex(static_cast<uint32_t>(iRevision), 4) + ShopHex(static_cast<uint32_t>(iProduct), 4) +
               ShopHex(static_cast<uint32_t>(iCount), 4) + "010000010000";
    }
    // The talk kinds (and the numbers in the sender field) the shop keeper was given, since the last call.
    std::vector<std::pair<int32_t, int32_t>> Talks()
    {
        std::vector<std::pair<int32_t, int32_t>> kOut;
        for (const TaskMessageRecord& k : MessagesTo(RV_TASK_TYPE_INTERFACE_MASTER_TALK))
            if (k.uiCode == 0)
                kOut.push_back({k.iParam2, k.spMessage ? k.spMessage->GetSender() : 0});
        return kOut;
    }
    // The player presses OK in the shop's result window.
    void AcknowledgeResult()
    {
        RvUI_Window_SystemMsg* pkWindow = KvUI_Cast<RvUI_Window_SystemMsg>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_SYSTEM_MSG_1)));
        ASSERT_NE(pkWindow, nullptr);
        ASSERT_TRUE(Click(pkWindow->GetOkButton()));
        Run();
    }
    // How often a shop's closing let the event scene go on (message 48 to every task), since the last call.
    size_t ShopClosings()
    {
        size_t stCount = 0;
        for (const TaskMessageRecord& k : TakeMessages())
            stCount += k.iTargetType == 0 && k.uiCode == RvInterfaceShop::MSG_SHOP_CLOSED ? 1 : 0;
        return stCount;
    }

    RvInterfaceShop* m_pkRoot = nullptr;
};

} // namespace window_test
