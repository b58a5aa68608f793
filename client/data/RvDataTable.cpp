#include "client/data/RvDataTable.h"

#include "client/data/RvNestedType.h"
#include "client/data/RvRecordFiller.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Copies a path into its field; false (and the empty field) when it does not fit.
bool RvCopyTablePath(char* pcField, const char* pcPath)
{
    pcField[0] = '\0';
    if (!pcPath)
        return true;
    size_t stLength = std::strlen(pcPath);
    if (stLength >= RvDataTable::PATH_SIZE)
        return false;
    std::memcpy(pcField, pcPath, stLength + 1);
    return true;
}

// The whole file in a new buffer of size + 1 bytes with a NUL after the data; null when it
// cannot be opened, sized or read, or is larger than the tables accept.
unsigned char* RvReadWholeFile(const char* pcPath, int32_t& iSize)
{
    if (!pcPath[0])
        return nullptr;
    FILE* pkFile = fopen(pcPath, "rb");
    if (!pkFile)
        return nullptr;
    long lLength = _filelength(_fileno(pkFile));
    unsigned char* pucBuffer = nullptr;
    if (lLength >= 0 && lLength <= RvDataTable::MAX_SOURCE_SIZE) {
        pucBuffer = static_cast<unsigned char*>(NiAllocBytes(static_cast<size_t>(lLength) + 1));
        if (pucBuffer &&
            std::fread(pucBuffer, 1, static_cast<size_t>(lLength), pkFile) != static_cast<size_t>(lLength)) {
            NiFreeBytes(pucBuffer);
            pucBuffer = nullptr;
        }
        if (pucBuffer) {
            pucBuffer[lLength] = 0;
            iSize = static_cast<int32_t>(lLength);
        }
    }
    std::fclose(pkFile);
    return pucBuffer;
}

int32_t RvMemberSlotSize(RvMemberKind eKind)
{
    return eKind == RV_MEMBER_TEXT ? SCHEMA_TEXT_MEMBER_SIZE : SCHEMA_CONTAINER_MEMBER_SIZE;
}

bool RvIsTopLevel(int32_t iKind)
{
    return iKind == SCHEMA_KIND_VALUE || iKind == SCHEMA_KIND_ARRAY || iKind == SCHEMA_KIND_TEXT ||
           iKind == SCHEMA_KIND_LIST_BEGIN || iKind == SCHEMA_KIND_MAP_BEGIN;
}

} // namespace

RvDataTable::RvDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : m_bPathTooLong(false), m_pcSchemaBuffer(nullptr), m_pucBinaryBuffer(nullptr), m_pcReadSchema(nullptr),
      m_pucReadBinary(nullptr), m_pvRecords(nullptr), m_iSchemaSize(0), m_iBinarySize(0), m_sRecordCount(0),
      m_sListFieldCount(0), m_bFileMode(true), m_iRecordSize(0)
{
    bool bBinaryFits = RvCopyTablePath(m_acBinaryPath, pcBinaryPath);
    bool bSchemaFits = RvCopyTablePath(m_acSchemaPath, pcSchemaPath);
    m_bPathTooLong = !bBinaryFits || !bSchemaFits;
}

RvDataTable::~RvDataTable()
{
    // The typed part has released its records in its own destructor.
    ForgetSources();
}

void RvDataTable::SetSourceBuffers(const void* pvBinary, int32_t iBinarySize, const char* pcSchema, int32_t iSchemaSize)
{
    m_pucBinaryBuffer = static_cast<const unsigned char*>(pvBinary);
    m_iBinarySize = iBinarySize;
    m_pcSchemaBuffer = pcSchema;
    m_iSchemaSize = iSchemaSize;
    m_bFileMode = false;
}

void RvDataTable::ForgetSources()
{
    NiFreeBytes(m_pcReadSchema);
    NiFreeBytes(m_pucReadBinary);
    m_pcReadSchema = nullptr;
    m_pucReadBinary = nullptr;
    m_pcSchemaBuffer = nullptr;
    m_pucBinaryBuffer = nullptr;
    m_iSchemaSize = 0;
    m_iBinarySize = 0;
    m_kSchemaReader.SetText(nullptr, 0);
    m_kBinaryReader.SetBuffer(nullptr, 0);
}

void RvDataTable::Empty()
{
    m_kElements.clear();
    m_kElements.shrink_to_fit();
    m_kListCounts.clear();
    m_kListCounts.shrink_to_fit();
    m_pvRecords = nullptr;
    m_sRecordCount = 0;
    m_sListFieldCount = 0;
    m_iRecordSize = 0;
}

int RvDataTable::ReadTableBinary()
{
    Empty();
    ReleaseRecords();
    int iResult = 0;
    try {
        iResult = Load();
    } catch (const std::bad_alloc&) {
        iResult = 0; // an owned member or an index entry could not be had
    }
    if (!iResult) {
        ReleaseRecords();
        Empty();
    }
    // Everything loaded is a copy: neither the files read nor the caller's buffers are
    // needed any more.
    ForgetSources();
    return iResult;
}

bool RvDataTable::ReadSourceFiles()
{
    if (m_bPathTooLong)
        return false;
    m_pucReadBinary = RvReadWholeFile(m_acBinaryPath, m_iBinarySize);
    if (!m_pucReadBinary)
        return false;
    m_pcReadSchema = reinterpret_cast<char*>(RvReadWholeFile(m_acSchemaPath, m_iSchemaSize));
    if (!m_pcReadSchema)
        return false;
    m_pucBinaryBuffer = m_pucReadBinary;
    m_pcSchemaBuffer = m_pcReadSchema;
    return true;
}

bool RvDataTable::ReadCounts()
{
    m_sRecordCount = m_kBinaryReader.ReadInt16();
    m_sListFieldCount = m_kBinaryReader.ReadInt16();
    if (m_kBinaryReader.EndedEarly() || m_sRecordCount <= 0 || m_sListFieldCount < 0)
        return false;
    // The counts must be in the file before they are given memory.
    int64_t llCounts = static_cast<int64_t>(m_sRecordCount) * m_sListFieldCount;
    if (llCounts * 2 > m_kBinaryReader.GetRemaining())
        return false;
    m_kListCounts.resize(static_cast<size_t>(llCounts));
    for (int16_t& sCount : m_kListCounts)
        sCount = m_kBinaryReader.ReadInt16();
    return !m_kBinaryReader.EndedEarly();
}

int32_t RvDataTable::ParseTableSchema()
{
    int32_t iResult = m_kSchemaReader.ParseTableSchema(m_sRecordCount, m_kElements);
    m_iRecordSize = m_kSchemaReader.GetRecordSize();
    return iResult;
}

bool RvDataTable::CheckRecordLayout(std::vector<const RvNestedType*>& kMemberTypes) const
{
    kMemberTypes.assign(m_kElements.size(), nullptr);
    RvRecordLayout kLayout = GetRecordLayout();
    if (kLayout.uiSize != static_cast<uint32_t>(m_iRecordSize))
        return false;
    if (kLayout.uiSlotCount && !kLayout.pkSlots)
        return false;
    std::vector<bool> kMatched(kLayout.uiSlotCount, false);
    uint32_t uiMatched = 0;
    uint32_t uiOffset = 0;
    for (size_t e = 0; e < m_kElements.size(); ++e) {
        const SchemaElement& kElement = m_kElements[e];
        if (!RvIsTopLevel(kElement.iKind))
            continue;
        uint32_t uiSize = static_cast<uint32_t>(kElement.iSize);
        if (kElement.iKind == SCHEMA_KIND_VALUE || kElement.iKind == SCHEMA_KIND_ARRAY) {
            // Plain bytes must not fall on an owning member.
            for (uint32_t s = 0; s < kLayout.uiSlotCount && uiSize; ++s) {
                const RvMemberSlot& kSlot = kLayout.pkSlots[s];
                uint32_t uiSlotEnd = kSlot.uiOffset + static_cast<uint32_t>(RvMemberSlotSize(kSlot.eKind));
                if (uiOffset < uiSlotEnd && kSlot.uiOffset < uiOffset + uiSize)
                    return false;
            }
        } else {
            RvMemberKind eKind = kElement.iKind == SCHEMA_KIND_TEXT         ? RV_MEMBER_TEXT
                                 : kElement.iKind == SCHEMA_KIND_LIST_BEGIN ? RV_MEMBER_LIST
                                                                            : RV_MEMBER_MAP;
            bool bFound = false;
            for (uint32_t s = 0; s < kLayout.uiSlotCount; ++s) {
                const RvMemberSlot& kSlot = kLayout.pkSlots[s];
                if (kSlot.uiOffset != uiOffset || kMatched[s])
                    continue;
                if (kSlot.eKind != eKind)
                    return false;
                if (eKind != RV_MEMBER_TEXT) {
                    // The items are filled through the record's own member, which must take
                    // items of the schema's size and key them by the schema's rule.
                    const RvNestedGroup eGroup = eKind == RV_MEMBER_LIST ? RV_NESTED_LIST : RV_NESTED_MAP;
                    const RvNestedType* pkSchemaType = RvFindNestedType(kElement.iTypeCode);
                    const RvNestedType* pkMemberType = RvFindMemberType(eGroup, kSlot.pvItemTag);
                    if (!pkSchemaType || !pkMemberType || pkSchemaType->eGroup != eGroup ||
                        pkSchemaType->iItemSize != pkMemberType->iItemSize ||
                        pkSchemaType->eKeyRule != pkMemberType->eKeyRule)
                        return false;
                    kMemberTypes[e] = pkMemberType;
                }
                kMatched[s] = true;
                ++uiMatched;
                bFound = true;
                break;
            }
            if (!bFound)
                return false;
        }
        uiOffset += uiSize;
    }
    return uiMatched == kLayout.uiSlotCount;
}

bool RvDataTable::FileHoldsRecords() const
{
    // The bytes every record needs at least: its plain values, the count of each text, and
    // the items its counts ask for.
    int64_t llPerRecord = 0;
    std::vector<int64_t> kItemBytes;
    for (size_t i = 0; i < m_kElements.size(); ++i) {
        const SchemaElement& kElement = m_kElements[i];
        if (kElement.bIgnore)
            continue;
        if (kElement.iKind == SCHEMA_KIND_VALUE || kElement.iKind == SCHEMA_KIND_ARRAY)
            llPerRecord += kElement.iSize;
        else if (kElement.iKind == SCHEMA_KIND_TEXT)
            llPerRecord += 4;
        else if (kElement.iKind == SCHEMA_KIND_LIST_BEGIN || kElement.iKind == SCHEMA_KIND_MAP_BEGIN) {
            int64_t llBytes = 0;
            for (size_t j = i + 1; j < m_kElements.size(); ++j) {
                const SchemaElement& kMember = m_kElements[j];
                if (kMember.iKind != SCHEMA_KIND_ITEM_ARRAY && kMember.iKind != SCHEMA_KIND_ITEM_VALUE)
                    break;
                if (!kMember.bIgnore)
                    llBytes += kMember.iSize;
            }
            kItemBytes.push_back(llBytes);
        }
    }
    int64_t llNeeded = llPerRecord * m_sRecordCount;
    for (size_t c = 0; c < m_kListCounts.size(); ++c) {
        int16_t sCount = m_kListCounts[c];
        if (sCount > 0)
            llNeeded += sCount * kItemBytes[c % kItemBytes.size()];
    }
    return llNeeded <= m_kBinaryReader.GetRemaining();
}

int RvDataTable::FillRecords()
{
    RvRecordFiller kFiller(m_kBinaryReader, m_kElements, m_kListCounts.data(), m_sListFieldCount, &m_kMemberTypes);
    return kFiller.FillRecords(static_cast<unsigned char*>(m_pvRecords), m_sRecordCount);
}

int RvDataTable::Load()
{
    if (m_bFileMode && !ReadSourceFiles())
        return 0;
    if (!m_pucBinaryBuffer || !m_pcSchemaBuffer || m_iBinarySize <= 0 || m_iSchemaSize <= 0)
        return 0;
    m_kSchemaReader.SetText(m_pcSchemaBuffer, m_iSchemaSize);
    m_kBinaryReader.SetBuffer(m_pucBinaryBuffer, m_iBinarySize);
    if (!ReadCounts())
        return 0;
    if (ParseTableSchema() <= 0)
        return 0;
    if (m_sListFieldCount != m_kSchemaReader.GetListFieldCount())
        return 0;
    if (!CheckRecordLayout(m_kMemberTypes) || !FileHoldsRecords())
        return 0;
    m_pvRecords = AllocateRecords(m_sRecordCount);
    if (!m_pvRecords)
        return 0;
    if (!FillRecords())
        return 0;
    IndexRecords(m_sRecordCount);
    return 1;
}
