#include "client/data/RvShopCatalogue.h"

#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> ShopPacket;

// The fields of one shop message in order, written with the packet writer; a test can keep
// only the first fields of it to cut the message short. Each field carries a name, which the
// named packet mode sends.
class ShopMessage
{
public:
    ShopMessage& Int(int32_t iValue)
    {
        return Add([=](KvPacker& k) { k.AddInt(iValue, "v"); });
    }
    ShopMessage& Char(int8_t cValue)
    {
        return Add([=](KvPacker& k) { k.AddChar(cValue, "v"); });
    }
    ShopMessage& UChar(uint8_t ucValue)
    {
        return Add([=](KvPacker& k) { k.AddUChar(ucValue, "v"); });
    }
    ShopMessage& Short(int16_t sValue)
    {
        return Add([=](KvPacker& k) { k.AddShort(sValue, "v"); });
    }
    ShopMessage& UShort(uint16_t usValue)
    {
        return Add([=](KvPacker& k) { k.AddUShort(usValue, "v"); });
    }
    ShopMessage& Float(float fValue)
    {
        return Add([=](KvPacker& k) { k.AddFloat(fValue, "v"); });
    }
    ShopMessage& String(const std::string& kText)
    {
        return Add([=](KvPacker& k) { k.AddString(kText, "v"); });
    }

    // Id and revision, then the seven shop fields and the category count.
    ShopMessage& Shop(int32_t iId, int32_t iRevision, int8_t cCategories)
    {
        return Int(iId).Int(iRevision).Char(1).Char(2).Float(1.0f).Float(1.0f).Char(0).Float(0.0f).Char(0).Char(
            cCategories);
    }
    // A category without a window.
    ShopMessage& Category(const std::string& kName, int8_t cKind, int8_t cProducts)
    {
        return String(kName).Char(cKind).Char(cProducts);
    }
    // A product with only its category mask.
    ShopMessage& Product(uint16_t usId, int iMask)
    {
        return UShort(usId).Char(5).Char(static_cast<int8_t>(iMask << 1));
    }

    size_t GetFieldCount() const { return m_kFields.size(); }

    // The packet of the first stFields fields, copied out of the writer's shared buffer.
    ShopPacket Packet(size_t stFields = SIZE_MAX) const
    {
        KvPacker kPacker(329, "ShopMessage");
        for (size_t i = 0; i < m_kFields.size() && i < stFields; ++i)
            m_kFields[i](kPacker);
        return ShopPacket(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
    }

private:
    ShopMessage& Add(std::function<void(KvPacker&)> fnField)
    {
        m_kFields.push_back(std::move(fnField));
        return *this;
    }

    std::vector<std::function<void(KvPacker&)>> m_kFields;
};

class RvShopCatalogueTest : public testing::Test
{
protected:
    void SetUp() override { KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN); }
    void TearDown() override { KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN); }

    // Reads one packet from a copy of exactly its length, so that a read past it shows; the
    // bytes the reader left unread go to piRemaining.
    static int Unpack(RvShopCatalogue& kCatalogue, const ShopPacket& kPacket, int* piRemaining = nullptr)
    {
        std::unique_ptr<unsigned char[]> pucRecord(new unsigned char[kPacket.size()]);
        std::memcpy(pucRecord.get(), kPacket.data(), kPacket.size());
        KvUnPacker kReader;
        EXPECT_TRUE(kReader.CheckHeader(pucRecord.get(), static_cast<int>(kPacket.size())));
        int iResult = kCatalogue.UnpackShop(kReader);
        if (piRemaining)
            *piRemaining = kReader.GetRemaining();
        return iResult;
    }

    static std::vector<int> ProductIds(RvShopCategory* pkCategory)
    {
        std::vector<int> kIds;
        for (RvShopProduct* pkProduct = pkCategory->FirstProduct(); pkProduct; pkProduct = pkCategory->NextProduct())
            kIds.push_back(pkProduct->GetProductId());
        return kIds;
    }
};

// A shop with every kind of field: windows in full, in part and empty, a cut name, the
// count-and-factor byte, and counts of zero and below.
ShopMessage FullShop(int32_t iId, int32_t iRevision)
{
    ShopMessage kMessage;
    kMessage.Int(iId).Int(iRevision).Char(-2).Char(5).Float(1.25f).Float(0.5f).Char(-1).Float(0.75f).Char(-7).Char(3);
    // Kind 0 with every window field.
    kMessage.String("Weapons").Char(static_cast<int8_t>(0xF0)).Short(-5).Short(0x41).Char(22).Char(3).Char(2);
    // The highest id, a negative value, count 3 and factor 1.5, mask 0b0101.
    kMessage.UShort(0xFFFF).Char(-3).Char(0x0B).UChar(0x3F);
    // Hours only, mask 0b0010, no count byte.
    kMessage.UShort(42).Char(100).Char(static_cast<int8_t>(0x84)).Char(9).Char(17);
    // 0x80 without 0x10 reads no window fields; kind 2; no products.
    kMessage.String(std::string(60, 'n')).Char(static_cast<int8_t>(0x82)).Char(0);
    // A window with no fields at all, an empty name, a negative product count.
    kMessage.String("").Char(0x13).Char(-1);
    return kMessage;
}

TEST_F(RvShopCatalogueTest, ReadsEveryFieldInEachPacketMode)
{
    const int aiModes[] = {KvPacketHeader::MODE_PLAIN, KvPacketHeader::MODE_TYPED, KvPacketHeader::MODE_NAMED};
    for (int iMode : aiModes) {
        SCOPED_TRACE(iMode);
        ASSERT_TRUE(KvSetGlobalPacketMode(iMode));
        RvShopCatalogue kCatalogue;
        int iRemaining = -1;
        ASSERT_EQ(Unpack(kCatalogue, FullShop(7, 3).Packet(), &iRemaining), 7);
        EXPECT_EQ(iRemaining, 0); // every field read, none past

        RvShopEntry* pkShop = kCatalogue.FindShop(7);
        ASSERT_NE(pkShop, nullptr);
        EXPECT_EQ(ReadFirstMember(pkShop), 7);
        EXPECT_EQ(ReadSecondMember(pkShop), 3);
        EXPECT_EQ(pkShop->GetValueA(), -2);
        EXPECT_EQ(pkShop->GetValueB(), 5);
        EXPECT_EQ(pkShop->GetFactorC(), 1.25f);
        EXPECT_EQ(pkShop->GetFactorD(), 0.5f);
        EXPECT_TRUE(pkShop->GetFlagE());
        EXPECT_EQ(pkShop->GetFactorF(), 0.75f);
        EXPECT_EQ(pkShop->GetValueG(), -7);
        EXPECT_EQ(pkShop->GetCategoryCount(), 3);

        RvShopCategory* pkWeapons = pkShop->FirstCategory();
        ASSERT_NE(pkWeapons, nullptr);
        EXPECT_STREQ(pkWeapons->GetName(), "Weapons");
        EXPECT_EQ(static_cast<const void*>(pkWeapons->GetName()), static_cast<const void*>(pkWeapons));
        EXPECT_EQ(pkWeapons->GetKind(), 0);
        const RvShopTimeWindow* pkWindow = pkWeapons->GetTimeWindow();
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(pkWindow->GetNumber(), -5);
        EXPECT_EQ(pkWindow->GetWeekdayMask(), 0x41);
        EXPECT_EQ(pkWindow->GetStartHour(), 22);
        EXPECT_EQ(pkWindow->GetEndHour(), 3);
        ASSERT_EQ(pkWeapons->GetProductCount(), 2);

        RvShopProduct* pkFirst = pkWeapons->FirstProduct();
        ASSERT_NE(pkFirst, nullptr);
        EXPECT_EQ(pkFirst->GetProductId(), 0xFFFF);
        EXPECT_EQ(pkFirst->GetValue(), -3);
        EXPECT_EQ(pkFirst->GetCount(), 3);
        EXPECT_EQ(pkFirst->GetFactor(), 1.5f);
        EXPECT_EQ(pkFirst->GetCategoryMask(), 0x5);
        EXPECT_EQ(pkFirst->GetTimeWindow(), nullptr);

        RvShopProduct* pkSecond = pkWeapons->NextProduct();
        ASSERT_NE(pkSecond, nullptr);
        EXPECT_EQ(pkSecond->GetProductId(), 42);
        EXPECT_EQ(pkSecond->GetValue(), 100);
        EXPECT_EQ(pkSecond->GetCount(), 0);
        EXPECT_EQ(pkSecond->GetFactor(), 1.0f);
        EXPECT_EQ(pkSecond->GetCategoryMask(), 0x2);
        ASSERT_NE(pkSecond->GetTimeWindow(), nullptr);
        EXPECT_EQ(pkSecond->GetTimeWindow()->GetNumber(), -1);
        EXPECT_EQ(pkSecond->GetTimeWindow()->GetWeekdayMask(), 0);
        EXPECT_EQ(pkSecond->GetTimeWindow()->GetStartHour(), 9);
        EXPECT_EQ(pkSecond->GetTimeWindow()->GetEndHour(), 17);
        EXPECT_EQ(pkWeapons->NextProduct(), nullptr);
        EXPECT_EQ(pkWeapons->NextProduct(), nullptr); // stays at the end

        RvShopCategory* pkLong = pkShop->NextCategory();
        ASSERT_NE(pkLong, nullptr);
        EXPECT_EQ(std::string(pkLong->GetName()), std::string(48, 'n'));
        EXPECT_EQ(pkLong->GetKind(), 2);
        EXPECT_EQ(pkLong->GetTimeWindow(), nullptr);
        EXPECT_EQ(pkLong->GetProductCount(), 0);
        EXPECT_EQ(pkLong->FirstProduct(), nullptr);

        RvShopCategory* pkEmpty = pkShop->NextCategory();
        ASSERT_NE(pkEmpty, nullptr);
        EXPECT_STREQ(pkEmpty->GetName(), "");
        EXPECT_EQ(pkEmpty->GetKind(), 3);
        ASSERT_NE(pkEmpty->GetTimeWindow(), nullptr);
        EXPECT_EQ(pkEmpty->GetTimeWindow()->GetNumber(), -1);
        EXPECT_EQ(pkEmpty->GetTimeWindow()->GetWeekdayMask(), 0);
        EXPECT_EQ(pkEmpty->GetTimeWindow()->GetStartHour(), -1);
        EXPECT_EQ(pkEmpty->GetTimeWindow()->GetEndHour(), -1);
        EXPECT_EQ(pkEmpty->GetProductCount(), 0);
        EXPECT_EQ(pkShop->NextCategory(), nullptr);
        EXPECT_EQ(pkShop->FirstCategory(), pkWeapons); // a new iteration starts over
    }
}

TEST_F(RvShopCatalogueTest, TimeWindowsLimitHoursAndWeekdays)
{
    struct HourCase
    {
        int iStart;
        int iEnd;
        int iHour;
        bool bIn;
    };
    const HourCase akHours[] = {
        {22, 3, 23, true},  // across midnight: before midnight
        {22, 3, 2, true},   // across midnight: after midnight
        {22, 3, 12, false}, // across midnight: midday is outside
        {22, 3, 22, true},  // the start hour belongs to it
        {22, 3, 3, true},   // and so does the end hour
        {9, 17, 9, true},   // a day window includes its start
        {9, 17, 17, true},  // and its end
        {9, 17, 18, false}, // but not the hour after
        {9, 17, 8, false},  // nor the hour before
        {-1, 17, 20, true}, // no start: every hour
        {9, -1, 3, true},   // no end: every hour
        {5, 5, 5, true},    // a one-hour window
        {5, 5, 6, false},   // holds only that hour
    };
    for (const HourCase& kCase : akHours) {
        RvShopTimeWindow kWindow(-1, 0, kCase.iStart, kCase.iEnd);
        EXPECT_EQ(kWindow.IsInHours(kCase.iHour), kCase.bIn) << kCase.iStart << "-" << kCase.iEnd << " " << kCase.iHour;
    }

    struct DayCase
    {
        int iMask;
        int iDay;
        bool bOn;
    };
    const DayCase akDays[] = {
        {0, 0, true},      // no mask: every day
        {0, 6, true},      // no mask: every day
        {0x41, 0, true},   // bit 0
        {0x41, 6, true},   // bit 6
        {0x41, 3, false},  // a day without its bit
        {0x41, -1, false}, // a day the mask has no bit for
        {0x41, 40, false}, // likewise past the mask's width
        {0x7F, 5, true},   // all seven days
    };
    for (const DayCase& kCase : akDays) {
        RvShopTimeWindow kWindow(-1, kCase.iMask, -1, -1);
        EXPECT_EQ(kWindow.IsOnDay(kCase.iDay), kCase.bOn) << kCase.iMask << " " << kCase.iDay;
    }
}

TEST_F(RvShopCatalogueTest, FindsShopsAndTheFirstProductOfAnId)
{
    RvShopCatalogue kCatalogue;
    ShopMessage kFirst;
    kFirst.Shop(10, 1, 2).Category("a", 0, 2).Product(5, 0).Product(6, 0).Category("b", 0, 2).Product(7, 0).Product(5,
                                                                                                                    1);
    ASSERT_EQ(Unpack(kCatalogue, kFirst.Packet()), 10);
    ShopMessage kSecond;
    kSecond.Shop(-20, 1, 0);
    ASSERT_EQ(Unpack(kCatalogue, kSecond.Packet()), -20);

    RvShopEntry* pkShop = kCatalogue.FindShop(10);
    ASSERT_NE(pkShop, nullptr);
    EXPECT_EQ(ReadFirstMember(kCatalogue.FindShop(-20)), -20); // negative ids are ids too
    EXPECT_EQ(kCatalogue.FindShop(11), nullptr);
    EXPECT_EQ(kCatalogue.FindShop(-1), nullptr);
    EXPECT_EQ(ReadFirstMember(nullptr), -1);

    RvShopCategory* pkA = pkShop->FirstCategory();
    RvShopCategory* pkB = pkShop->NextCategory();
    EXPECT_EQ(pkShop->FindProduct(5), pkA->FirstProduct()); // the first category wins
    EXPECT_EQ(pkShop->FindProduct(7), pkB->FirstProduct()); // a later category is searched
    EXPECT_EQ(pkShop->FindProduct(8), nullptr);
    EXPECT_EQ(kCatalogue.FindShop(-20)->FindProduct(5), nullptr); // a shop without categories
    EXPECT_EQ(kCatalogue.FindShop(-20)->FirstCategory(), nullptr);
}

TEST_F(RvShopCatalogueTest, RevisionsDecideWhetherAShopIsKeptOrReplaced)
{
    RvShopCatalogue kCatalogue;
    ShopMessage kOld;
    kOld.Shop(1, 4, 1).Category("old", 0, 1).Product(11, 0);
    ASSERT_EQ(Unpack(kCatalogue, kOld.Packet()), 1);
    ShopMessage kOther;
    kOther.Shop(2, 1, 0);
    ASSERT_EQ(Unpack(kCatalogue, kOther.Packet()), 2);
    RvShopEntry* pkOld = kCatalogue.FindShop(1);

    // Revision 0 answers the id and changes nothing, known id or not.
    EXPECT_EQ(Unpack(kCatalogue, ShopMessage().Int(1).Int(0).Packet()), 1);
    EXPECT_EQ(Unpack(kCatalogue, ShopMessage().Int(99).Int(0).Packet()), 99);
    EXPECT_EQ(kCatalogue.FindShop(99), nullptr);
    // A negative revision is an error and changes nothing either.
    EXPECT_EQ(Unpack(kCatalogue, ShopMessage().Shop(1, -1, 0).Packet()), -1);
    ASSERT_EQ(kCatalogue.GetShopCount(), 2);
    EXPECT_EQ(kCatalogue.FindShop(1), pkOld);
    EXPECT_EQ(ReadSecondMember(pkOld), 4);

    // A positive revision replaces the shop, which moves to the end.
    ShopMessage kNew;
    kNew.Shop(1, 2, 2).Category("new", 0, 1).Product(12, 0).Category("more", 0, 0);
    ASSERT_EQ(Unpack(kCatalogue, kNew.Packet()), 1);
    ASSERT_EQ(kCatalogue.GetShopCount(), 2);
    EXPECT_EQ(ReadFirstMember(kCatalogue.GetShopAt(0)), 2);
    RvShopEntry* pkNew = kCatalogue.GetShopAt(1);
    EXPECT_EQ(kCatalogue.FindShop(1), pkNew);
    EXPECT_EQ(ReadSecondMember(pkNew), 2); // a lower revision than the old one still replaces it
    EXPECT_EQ(pkNew->GetCategoryCount(), 2);
    EXPECT_EQ(pkNew->FindProduct(11), nullptr);
    EXPECT_NE(pkNew->FindProduct(12), nullptr);
    EXPECT_EQ(kCatalogue.GetShopAt(2), nullptr);

    kCatalogue.Clear();
    EXPECT_EQ(kCatalogue.GetShopCount(), 0);
    EXPECT_EQ(kCatalogue.FindShop(2), nullptr);
}

TEST_F(RvShopCatalogueTest, SpecialCategoriesTakeCopiesFromOrdinaryOnes)
{
    ShopMessage kMessage;
    kMessage.Shop(3, 1, 7);
    kMessage.Category("first", 0, 3).Product(1, 0x2).Product(2, 0x1);
    kMessage.UShort(3).Char(0).Char(static_cast<int8_t>(0x04 | 0x80)).Char(8).Char(20); // mask 0x2 with hours
    kMessage.Category("kind 2", 2, 0);
    kMessage.Category("empty ordinary", 0, 0);
    kMessage.Category("second", 0, 1).Product(4, 0xF);
    kMessage.Category("kind 1, sent full", 1, 1).Product(5, 0x2); // has products: left alone, and no source
    kMessage.Category("kind 4", 4, 0);
    kMessage.Category("kind 5", 5, 0); // no special kind
    RvShopCatalogue kCatalogue;
    ASSERT_EQ(Unpack(kCatalogue, kMessage.Packet()), 3);
    RvShopEntry* pkShop = kCatalogue.FindShop(3);
    ASSERT_NE(pkShop, nullptr);

    EXPECT_EQ(pkShop->FillSpecialCategories(), 0);
    std::vector<RvShopCategory*> kCategories;
    for (RvShopCategory* pkCategory = pkShop->FirstCategory(); pkCategory; pkCategory = pkShop->NextCategory())
        kCategories.push_back(pkCategory);
    ASSERT_EQ(kCategories.size(), 7u);
    EXPECT_EQ(ProductIds(kCategories[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ProductIds(kCategories[1]), (std::vector<int>{1, 3, 4})); // bit 1, in category order
    EXPECT_EQ(ProductIds(kCategories[2]), std::vector<int>{});          // kind 0 matches no bit
    EXPECT_EQ(ProductIds(kCategories[4]), std::vector<int>{5});
    EXPECT_EQ(ProductIds(kCategories[5]), std::vector<int>{4}); // bit 3
    EXPECT_EQ(ProductIds(kCategories[6]), std::vector<int>{});

    // A copy carries its own copy of the window.
    kCategories[1]->FirstProduct();
    RvShopProduct* pkCopy = kCategories[1]->NextProduct();
    const RvShopTimeWindow* pkOriginal = pkShop->FindProduct(3)->GetTimeWindow();
    ASSERT_NE(pkCopy->GetTimeWindow(), nullptr);
    EXPECT_NE(pkCopy->GetTimeWindow(), pkOriginal);
    EXPECT_EQ(pkCopy->GetTimeWindow()->GetStartHour(), 8);
    EXPECT_EQ(pkCopy->GetTimeWindow()->GetEndHour(), 20);
    EXPECT_EQ(pkCopy->GetCategoryMask(), 0x2);

    // The filled categories are no longer empty, so a second call adds nothing.
    EXPECT_EQ(pkShop->FillSpecialCategories(), 0);
    EXPECT_EQ(kCategories[1]->GetProductCount(), 3);
    EXPECT_EQ(kCategories[5]->GetProductCount(), 1);
}

TEST_F(RvShopCatalogueTest, ShortOrHostileMessagesAddNothing)
{
    ShopMessage kKept;
    kKept.Shop(50, 1, 1).Category("kept", 0, 1).Product(9, 0);
    struct HostileCase
    {
        const char* pcWhat;
        ShopMessage kMessage;
    };
    std::vector<HostileCase> kCases;
    // More categories claimed than sent.
    kCases.push_back({"127 categories, one sent", ShopMessage().Shop(8, 1, 127).Category("only", 0, 0)});
    // More products claimed than sent.
    kCases.push_back({"127 products, one sent", ShopMessage().Shop(8, 1, 1).Category("c", 0, 127).Product(1, 0)});
    // A name whose length runs past the packet.
    kCases.push_back({"name past the end", ShopMessage().Shop(8, 1, 1).UShort(500).Char('a').Char('b').Char(0)});
    // The largest length a name can claim.
    kCases.push_back({"name of 65535", ShopMessage().Shop(8, 1, 1).UShort(0xFFFF)});
    // A product that announces its count byte and ends.
    kCases.push_back({"count byte missing", ShopMessage().Shop(8, 1, 1).Category("c", 0, 1).UShort(1).Char(0).Char(1)});
    // A window number cut in half.
    kCases.push_back({"half a window number", ShopMessage().Shop(8, 1, 1).String("c").Char(0x30).Char(1)});
    // One of the two hour bytes of a category window.
    kCases.push_back(
        {"one hour byte", ShopMessage().Shop(8, 1, 1).String("c").Char(static_cast<int8_t>(0x90)).Char(1)});
    // A product window that announces its weekday mask and ends.
    kCases.push_back(
        {"product window cut", ShopMessage().Shop(8, 1, 1).Category("c", 0, 1).UShort(1).Char(0).Char(0x40)});

    // Every prefix of a full shop is a short message too.
    ShopMessage kFull = FullShop(8, 1);
    for (size_t stFields = 0; stFields < kFull.GetFieldCount(); ++stFields) {
        RvShopCatalogue kCatalogue;
        ASSERT_EQ(Unpack(kCatalogue, kKept.Packet()), 50);
        ASSERT_EQ(Unpack(kCatalogue, FullShop(8, 9).Packet()), 8);
        int64_t llBlocks = NiMemoryLiveBlocks();
        int iRemaining = -1;
        EXPECT_EQ(Unpack(kCatalogue, kFull.Packet(stFields), &iRemaining), -1) << stFields;
        EXPECT_GE(iRemaining, 0);
        // Without a readable revision nothing changes; with one, the stale shop is gone.
        if (stFields < 2) {
            EXPECT_EQ(ReadSecondMember(kCatalogue.FindShop(8)), 9) << stFields;
            EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks);
        } else {
            EXPECT_EQ(kCatalogue.FindShop(8), nullptr) << stFields;
            EXPECT_LT(NiMemoryLiveBlocks(), llBlocks);
        }
        ASSERT_EQ(kCatalogue.GetShopCount(), stFields < 2 ? 2 : 1);
        EXPECT_NE(kCatalogue.FindShop(50)->FindProduct(9), nullptr);
    }

    for (const HostileCase& kCase : kCases) {
        RvShopCatalogue kCatalogue;
        ASSERT_EQ(Unpack(kCatalogue, kKept.Packet()), 50);
        int64_t llBlocks = NiMemoryLiveBlocks();
        EXPECT_EQ(Unpack(kCatalogue, kCase.kMessage.Packet()), -1) << kCase.pcWhat;
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << kCase.pcWhat; // what was built is freed
        EXPECT_EQ(kCatalogue.FindShop(8), nullptr) << kCase.pcWhat;
        ASSERT_EQ(kCatalogue.GetShopCount(), 1) << kCase.pcWhat;
        EXPECT_NE(kCatalogue.FindShop(50)->FindProduct(9), nullptr) << kCase.pcWhat;
    }
}

TEST_F(RvShopCatalogueTest, AnAllocationFailureDropsTheWholeShop)
{
    const ShopPacket kPacket = FullShop(8, 1).Packet();
    for (long lFailAfter = 0;; ++lFailAfter) {
        RvShopCatalogue kCatalogue;
        int64_t llBlocks = NiMemoryLiveBlocks();
        NiMemorySetFailAfter(lFailAfter);
        int iResult = Unpack(kCatalogue, kPacket);
        NiMemorySetFailAfter(-1);
        if (iResult == 8) {
            EXPECT_GT(lFailAfter, 5); // every record of the shop was tried
            break;
        }
        EXPECT_EQ(iResult, -1) << lFailAfter;
        EXPECT_EQ(kCatalogue.GetShopCount(), 0) << lFailAfter;
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << lFailAfter;
        ASSERT_LT(lFailAfter, 100);
    }
}

} // namespace
