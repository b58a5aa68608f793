// The schema parser and the record filler on arbitrary bytes. The input is split in two: a
// little-endian u16 giving the schema text's length, the schema text, then the binary file.
// Both go to two tables: one whose record layout is whatever the schema describes (so every
// schema that parses gets filled), and one of a fixed typed record (so the layout checks are
// exercised). Each load runs once as it is, then with one allocation failing and with all
// from one on failing; every outcome must be a clean one: no crash, no overrun, nothing left
// behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into
// the folder given as its argument) with the table file writer.

#include "client/data/RvDataTable.h"
#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// A table laid out by its own schema: each text, list and map element becomes a member of
// its type at its offset.
class FuzzSchemaTable : public RvDataTable
{
public:
    static constexpr int64_t MAX_RECORD_BYTES = 16 << 20;

    ~FuzzSchemaTable() override { FuzzSchemaTable::ReleaseRecords(); }

    // Reads every member of every record, so that a bad one shows.
    uint64_t Walk() const
    {
        uint64_t ullSum = 0;
        for (int32_t r = 0; r < m_iCount; ++r) {
            const unsigned char* pucRecord = m_pucRecords + static_cast<size_t>(r) * m_iRecordBytes;
            for (const Member& kMember : m_kMembers) {
                const unsigned char* pucMember = pucRecord + kMember.uiOffset;
                if (kMember.eKind == RV_MEMBER_TEXT)
                    ullSum += reinterpret_cast<const RvTextMember*>(pucMember)->str().size();
                else
                    ullSum += pucMember[0] ^ pucMember[7];
            }
            for (int32_t i = 0; i < m_iRecordBytes; ++i)
                ullSum += pucRecord[i];
        }
        return ullSum;
    }

protected:
    struct Member
    {
        uint32_t uiOffset;
        RvMemberKind eKind;
        const RvNestedType* pkType;
    };

    RvRecordLayout GetRecordLayout() const override
    {
        m_kSlots.clear();
        m_kPlannedMembers.clear();
        uint32_t uiOffset = 0;
        for (const SchemaElement& kElement : GetElements()) {
            RvMemberKind eKind;
            if (kElement.iKind == SCHEMA_KIND_TEXT)
                eKind = RV_MEMBER_TEXT;
            else if (kElement.iKind == SCHEMA_KIND_LIST_BEGIN)
                eKind = RV_MEMBER_LIST;
            else if (kElement.iKind == SCHEMA_KIND_MAP_BEGIN)
                eKind = RV_MEMBER_MAP;
            else {
                if (kElement.iKind == SCHEMA_KIND_VALUE || kElement.iKind == SCHEMA_KIND_ARRAY)
                    uiOffset += static_cast<uint32_t>(kElement.iSize);
                continue;
            }
            const RvNestedType* pkType = RvFindNestedType(kElement.iTypeCode);
            m_kSlots.push_back(RvMemberSlot{uiOffset, eKind, pkType ? pkType->pvItemTag : nullptr});
            m_kPlannedMembers.push_back(Member{uiOffset, eKind, pkType});
            uiOffset += static_cast<uint32_t>(kElement.iSize);
        }
        return RvRecordLayout{static_cast<uint32_t>(GetRecordSize()), m_kSlots.data(),
                              static_cast<uint32_t>(m_kSlots.size())};
    }

    void* AllocateRecords(int32_t iCount) override
    {
        FuzzSchemaTable::ReleaseRecords();
        int64_t llBytes = static_cast<int64_t>(iCount) * GetRecordSize();
        if (iCount <= 0 || llBytes <= 0 || llBytes > MAX_RECORD_BYTES)
            return nullptr;
        m_pucRecords = static_cast<unsigned char*>(NiAllocBytes(static_cast<size_t>(llBytes)));
        if (!m_pucRecords)
            return nullptr;
        std::memset(m_pucRecords, 0, static_cast<size_t>(llBytes));
        m_kMembers = m_kPlannedMembers;
        m_iRecordBytes = GetRecordSize();
        m_iCount = iCount;
        for (int32_t r = 0; r < iCount; ++r) {
            for (const Member& kMember : m_kMembers)
                kMember.pkType->pfnConstruct(m_pucRecords + static_cast<size_t>(r) * m_iRecordBytes + kMember.uiOffset);
        }
        return m_pucRecords;
    }

    void ReleaseRecords() override
    {
        if (!m_pucRecords)
            return;
        for (int32_t r = 0; r < m_iCount; ++r) {
            for (const Member& kMember : m_kMembers)
                kMember.pkType->pfnDestroy(m_pucRecords + static_cast<size_t>(r) * m_iRecordBytes + kMember.uiOffset);
        }
        NiFreeBytes(m_pucRecords);
        m_pucRecords = nullptr;
        m_iCount = 0;
        m_kMembers.clear();
    }

    void IndexRecords(int32_t) override {}

private:
    mutable std::vector<RvMemberSlot> m_kSlots;
    mutable std::vector<Member> m_kPlannedMembers;
    std::vector<Member> m_kMembers;
    unsigned char* m_pucRecords = nullptr;
    int32_t m_iRecordBytes = 0;
    int32_t m_iCount = 0;
};

// A fixed typed record: an id, a text, an int32 list and a position-keyed map.
struct FuzzRecord
{
    int32_t m_iId;
    RvTextMember m_kName;
    RvSkillTbl m_kSkills;
    RvTalkMsgMap m_kTalk;
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(FuzzRecord, m_kName), RV_MEMBER_SLOT(FuzzRecord, m_kSkills),
                      RV_MEMBER_SLOT(FuzzRecord, m_kTalk))
};
static_assert(sizeof(FuzzRecord) == 56);

class FuzzTypedTable : public RvTypedDataTable<FuzzRecord>
{
public:
    uint64_t Walk() const
    {
        uint64_t ullSum = 0;
        for (int32_t i = 0; i < GetCount(); ++i) {
            const FuzzRecord* pkRecord = GetRecord(i);
            ullSum += pkRecord->m_kName.size();
            for (int32_t iSkill : pkRecord->m_kSkills)
                ullSum += static_cast<uint32_t>(iSkill);
            for (const auto& kTalk : pkRecord->m_kTalk)
                ullSum += kTalk.second.TextAt(0).size();
            if (Find(pkRecord->m_iId) == nullptr)
                __builtin_trap();
        }
        return ullSum;
    }
};

template <class Table>
void FuzzLoad(const char* pcSchema, int32_t iSchemaSize, const uint8_t* pucBinary, int32_t iBinarySize,
              uint64_t ullHash)
{
    int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(ullHash, [&](bool) {
        Table kTable;
        kTable.SetSourceBuffers(pucBinary, iBinarySize, pcSchema, iSchemaSize);
        int iResult = kTable.ReadTableBinary();
        if (!iResult && kTable.GetRecordCount() != 0)
            __builtin_trap();
        volatile uint64_t ullSeen = kTable.Walk();
        (void)ullSeen;
    });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 2 || stSize > (1u << 20))
        return 0;
    size_t stSchema = static_cast<size_t>(pucData[0] | pucData[1] << 8);
    if (stSchema > stSize - 2)
        stSchema = stSize - 2;
    // Copies of exactly their lengths, so that a read past either part shows.
    std::vector<char> kSchema(pucData + 2, pucData + 2 + stSchema);
    std::vector<uint8_t> kBinary(pucData + 2 + stSchema, pucData + stSize);
    uint64_t ullHash = FuzzHash(pucData, stSize);
    FuzzLoad<FuzzSchemaTable>(kSchema.data(), static_cast<int32_t>(kSchema.size()), kBinary.data(),
                              static_cast<int32_t>(kBinary.size()), ullHash);
    FuzzLoad<FuzzTypedTable>(kSchema.data(), static_cast<int32_t>(kSchema.size()), kBinary.data(),
                             static_cast<int32_t>(kBinary.size()), ullHash);
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

bool WriteSeed(const std::string& kFolder, const char* pcName, const std::string& kSchema, const std::string& kBinary)
{
    std::string kInput;
    kInput.push_back(static_cast<char>(kSchema.size()));
    kInput.push_back(static_cast<char>(kSchema.size() >> 8));
    kInput += kSchema;
    kInput += kBinary;
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(kInput.data(), 1, kInput.size(), pkFile) == kInput.size();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

// The fixed record's schema, and two records for it.
const char* const g_pcFuzzRecordSchema = "ind\ts32\tid\n"
                                         "string\tname\n"
                                         "list_begin\tRvSkillTbl\n"
                                         "mmb\ts32\tskill\n"
                                         "list_end\n"
                                         "map_begin\tRvTalkMsgMap\n"
                                         "mma\tu8\t4\thead\n"
                                         "mma\tu8\t188\ttext\n"
                                         "mmb\ts32\tignore\n"
                                         "map_end\n";

std::string FuzzRecordFile()
{
    RvTableFileWriter kWriter(2);
    for (int32_t iId = 1; iId <= 2; ++iId) {
        kWriter.BeginRecord();
        kWriter.AddInt32(iId);
        kWriter.AddText(iId == 1 ? "one" : "");
        kWriter.AddCount(static_cast<int16_t>(iId));
        for (int32_t i = 0; i < iId; ++i)
            kWriter.AddInt32(100 * iId + i);
        kWriter.AddCount(1);
        std::string kItem = "talk";
        kItem.resize(192, '\0');
        kWriter.AddBytes(kItem.data(), kItem.size());
    }
    return kWriter.Bytes();
}

// The fixed record's schema with a list of another item type than the record's.
std::string BadListSchema()
{
    std::string kSchema = g_pcFuzzRecordSchema;
    const std::string kList = "RvSkillTbl";
    kSchema.replace(kSchema.find(kList), kList.size(), "RvCorrectTbl");
    return kSchema;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const std::string kRecordFile = FuzzRecordFile();

    // Plain values, an ignored one, a struct group and fixed structs.
    RvTableFileWriter kPlain(0);
    for (int i = 0; i < 3; ++i) {
        kPlain.BeginRecord();
        kPlain.AddInt32(i);
        kPlain.AddUInt16(static_cast<uint16_t>(i * 3));
        kPlain.AddUInt8(1);
        kPlain.AddUInt8(2);
        kPlain.AddUInt16(4);
        kPlain.AddUInt8(5);
        kPlain.AddUInt8(6);
        std::string kDrop(24, static_cast<char>(i));
        kPlain.AddBytes(kDrop.data(), kDrop.size());
        kPlain.AddFloat(0.5f);
    }
    const std::string kPlainSchema = "ind\ts32\tid\n"
                                     "ind\tu16\tx\n"
                                     "ind\ts32\tignore\n"
                                     "struct_ary\t2\n{\nmma\tu8\t2\tpair\n}\n"
                                     "ary\tRvDropItem\t2\tdrops\n"
                                     "ind\tf32\tscale\n";

    // Both map key rules, an ignored text and a cut-off tail.
    RvTableFileWriter kMaps(2);
    kMaps.BeginRecord();
    kMaps.AddInt32(9);
    kMaps.AddCount(3);
    const int32_t aiKeys[] = {5, 3, 5};
    for (int32_t iKey : aiKeys) {
        kMaps.AddInt32(iKey);
        std::string kRest(28, 'm');
        kMaps.AddBytes(kRest.data(), kRest.size());
    }
    kMaps.AddCount(2);
    for (int i = 0; i < 2; ++i) {
        std::string kSpot(24, static_cast<char>('a' + i));
        kMaps.AddBytes(kSpot.data(), kSpot.size());
    }
    const std::string kMapSchema = "ind\ts32\tid\n"
                                   "string\tnote\tignore\n"
                                   "map_begin\tRvCModelMotionMap\n"
                                   "mmb\ts32\tkey\n"
                                   "mma\tu8\t28\trest\n"
                                   "map_end\n"
                                   "map_begin\tRvSpotDynamicMap\n"
                                   "mma\tu8\t24\tspot\n"
                                   "map_end\n";
    const std::string kMapFile = kMaps.Bytes();

    bool bWritten = WriteSeed(kFolder, "typed-record", g_pcFuzzRecordSchema, kRecordFile) &&
                    WriteSeed(kFolder, "plain-values", kPlainSchema, kPlain.Bytes()) &&
                    WriteSeed(kFolder, "maps", kMapSchema, kMapFile) &&
                    WriteSeed(kFolder, "maps-cut", kMapSchema, kMapFile.substr(0, kMapFile.size() - 30)) &&
                    WriteSeed(kFolder, "typed-record-bad-list", BadListSchema(), kRecordFile);
    return bWritten ? 0 : 1;
}
#endif
