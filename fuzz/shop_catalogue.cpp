// The shop catalogue's reader on arbitrary server packets. The input is one packet record as
// the transport delivers it; its first two bytes are overwritten with the input's length, so
// that mutations reach the shop reader instead of stopping at the header's size check. The
// packet is read twice into one catalogue (the second read replaces the shop of the first),
// every record is walked and the special categories are filled; then the whole run is
// repeated with one allocation failing and with all from one on failing. Every outcome must
// be a clean one: no crash, no read past the packet, at most one shop per id, nothing left
// behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into
// the folder given as its argument) with the packet writer.

#include "client/data/RvShopCatalogue.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

uint64_t ShopFuzzWindow(const RvShopTimeWindow* pkWindow)
{
    if (!pkWindow)
        return 0;
    uint64_t ullSum = static_cast<uint32_t>(pkWindow->GetNumber() + pkWindow->GetWeekdayMask());
    for (int i = -1; i <= 32; ++i)
        ullSum += pkWindow->IsInHours(i) + pkWindow->IsOnDay(i);
    return ullSum;
}

// Reads every field of every record, so that a bad one shows.
uint64_t ShopFuzzWalk(const RvShopCatalogue& kCatalogue)
{
    uint64_t ullSum = 0;
    for (int s = 0; s < kCatalogue.GetShopCount(); ++s) {
        RvShopEntry* pkShop = kCatalogue.GetShopAt(s);
        if (kCatalogue.FindShop(ReadFirstMember(pkShop)) != pkShop || ReadSecondMember(pkShop) <= 0)
            __builtin_trap(); // one shop per id, and only shops that brought a body
        ullSum += static_cast<uint32_t>(pkShop->GetValueA() + pkShop->GetValueB() + pkShop->GetValueG());
        ullSum += static_cast<uint64_t>(pkShop->GetFactorC() + pkShop->GetFactorD() + pkShop->GetFactorF() != 0.0f);
        ullSum += pkShop->GetFlagE();
        int iCategories = 0;
        for (RvShopCategory* pkCategory = pkShop->FirstCategory(); pkCategory; pkCategory = pkShop->NextCategory()) {
            ++iCategories;
            std::string kName = pkCategory->GetName();
            if (kName.size() >= RvShopCategory::NAME_SIZE)
                __builtin_trap();
            ullSum += kName.size() + static_cast<uint32_t>(pkCategory->GetKind());
            ullSum += ShopFuzzWindow(pkCategory->GetTimeWindow());
            int iProducts = 0;
            for (RvShopProduct* pkProduct = pkCategory->FirstProduct(); pkProduct;
                 pkProduct = pkCategory->NextProduct()) {
                ++iProducts;
                if (!pkShop->FindProduct(pkProduct->GetProductId()) || pkProduct->GetCount() > 15)
                    __builtin_trap();
                ullSum += static_cast<uint32_t>(pkProduct->GetValue() + pkProduct->GetCategoryMask());
                ullSum += static_cast<uint64_t>(pkProduct->GetFactor() * 10.0f);
                ullSum += ShopFuzzWindow(pkProduct->GetTimeWindow());
            }
            if (iProducts != pkCategory->GetProductCount())
                __builtin_trap();
        }
        if (iCategories != pkShop->GetCategoryCount())
            __builtin_trap();
    }
    return ullSum;
}

// One read of the packet; the result must be -1 or the id at its start.
void ShopFuzzUnpack(RvShopCatalogue& kCatalogue, const std::vector<uint8_t>& kRecord)
{
    KvUnPacker kReader;
    if (!kReader.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())))
        return;
    int32_t iId = 0;
    KvUnPacker kPeek = kReader;
    bool bHasId = kPeek.ReadInt(iId);
    int iResult = kCatalogue.UnpackShop(kReader);
    if (kReader.GetRemaining() < 0 || (iResult != -1 && (!bHasId || iResult != iId)))
        __builtin_trap();
}

void ShopFuzzRun(const std::vector<uint8_t>& kRecord)
{
    RvShopCatalogue kCatalogue;
    ShopFuzzUnpack(kCatalogue, kRecord);
    ShopFuzzUnpack(kCatalogue, kRecord);
    volatile uint64_t ullSeen = ShopFuzzWalk(kCatalogue);
    try {
        for (int s = 0; s < kCatalogue.GetShopCount(); ++s)
            kCatalogue.GetShopAt(s)->FillSpecialCategories();
    } catch (const std::bad_alloc&) {
        // The copies made so far stay; the walk below must still find a sound catalogue.
    }
    ullSeen = ullSeen + ShopFuzzWalk(kCatalogue);
    (void)ullSeen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 2 || stSize > static_cast<size_t>(KvPacketHeader::MAX_PACKET_SIZE))
        return 0;
    // A copy of exactly its length, so that a read past it shows.
    std::vector<uint8_t> kRecord(pucData, pucData + stSize);
    kRecord[0] = static_cast<uint8_t>(stSize);
    kRecord[1] = static_cast<uint8_t>(stSize >> 8);

    int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) { ShopFuzzRun(kRecord); });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

// Writes the packet the packer holds.
bool WriteShopSeed(const std::string& kFolder, const char* pcName, const KvPacker& kPacker)
{
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(kPacker.GetBuffer(), 1, kPacker.GetSize(), pkFile) == kPacker.GetSize();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

void AddShopHead(KvPacker& kPacker, int32_t iId, int32_t iRevision, int8_t cCategories)
{
    kPacker.AddInt(iId, "id");
    kPacker.AddInt(iRevision, "revision");
    kPacker.AddChar(1, "a");
    kPacker.AddChar(2, "b");
    kPacker.AddFloat(1.25f, "c");
    kPacker.AddFloat(0.5f, "d");
    kPacker.AddChar(1, "e");
    kPacker.AddFloat(0.75f, "f");
    kPacker.AddChar(-3, "g");
    kPacker.AddChar(cCategories, "categories");
}

// Every window form, both product forms, a special category to fill and a long name.
void AddFullShop(KvPacker& kPacker)
{
    AddShopHead(kPacker, 7, 3, 3);
    kPacker.AddString("Weapons", "name");
    kPacker.AddChar(static_cast<int8_t>(0xF0), "flags");
    kPacker.AddShort(-5, "number");
    kPacker.AddShort(0x41, "weekdays");
    kPacker.AddChar(22, "start");
    kPacker.AddChar(3, "end");
    kPacker.AddChar(2, "products");
    kPacker.AddUShort(0xFFFF, "product");
    kPacker.AddChar(-3, "value");
    kPacker.AddChar(0x0B, "flags");
    kPacker.AddUChar(0x3F, "count");
    kPacker.AddUShort(42, "product");
    kPacker.AddChar(100, "value");
    kPacker.AddChar(static_cast<int8_t>(0xE4), "flags");
    kPacker.AddShort(1, "number");
    kPacker.AddShort(0x7F, "weekdays");
    kPacker.AddChar(9, "start");
    kPacker.AddChar(17, "end");
    kPacker.AddString(std::string(60, 'n'), "name");
    kPacker.AddChar(0x02, "flags");
    kPacker.AddChar(0, "products");
    kPacker.AddString("", "name");
    kPacker.AddChar(0x13, "flags");
    kPacker.AddChar(-1, "products");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    bool bWritten = true;
    const struct
    {
        int iMode;
        const char* pcName;
    } akModes[] = {{KvPacketHeader::MODE_PLAIN, "full-plain"},
                   {KvPacketHeader::MODE_TYPED, "full-typed"},
                   {KvPacketHeader::MODE_NAMED, "full-named"}};
    for (const auto& kMode : akModes) {
        KvSetGlobalPacketMode(kMode.iMode);
        KvPacker kPacker(329, "Shop");
        AddFullShop(kPacker);
        bWritten = bWritten && WriteShopSeed(kFolder, kMode.pcName, kPacker);
    }
    KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
    {
        // More categories claimed than sent.
        KvPacker kPacker(329, "Shop");
        AddShopHead(kPacker, 8, 1, 127);
        kPacker.AddString("only", "name");
        kPacker.AddChar(0, "flags");
        kPacker.AddChar(127, "products");
        kPacker.AddUShort(1, "product");
        bWritten = bWritten && WriteShopSeed(kFolder, "counts-past-end", kPacker);
    }
    {
        // Revision 0: nothing follows.
        KvPacker kPacker(329, "Shop");
        kPacker.AddInt(9, "id");
        kPacker.AddInt(0, "revision");
        bWritten = bWritten && WriteShopSeed(kFolder, "revision-zero", kPacker);
    }
    return bWritten ? 0 : 1;
}
#endif
