/*
 * Turns a record layout into a schema text and a binary that matches it. The constructor sorts the
 * text, list and map members by offset and settles whether the layout can be written at all.
 * Schema and Binary then walk the same sorted members with a running offset and write the gaps
 * between them as raw bytes, so the two must change together or the binary stops matching its
 * schema. MakeRecord gives a blank record whose size and member counts pass Binary's check.
 */
#include "client/sample/SampleTableWriter.h"

#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/SchemaElement.h"

#include <algorithm>
#include <cstring>

namespace {

// The schema name of the list or map type whose member the record declares.
std::string MemberTypeName(RvNestedGroup eGroup, const void* pvItemTag, int32_t& iItemSize)
{
    // The first code whose group and item tag both match wins; codes without a nested type or a
    // schema name are passed over. iItemSize is written only on a match, so otherwise the caller
    // keeps its 0 and gets an empty name.
    for (int32_t iCode = 0; iCode < SCHEMA_TYPE_COUNT; ++iCode) {
        const RvNestedType* pkType = RvFindNestedType(iCode);
        if (pkType && pkType->eGroup == eGroup && pkType->pvItemTag == pvItemTag && SchemaTypeName(iCode)) {
            iItemSize = pkType->iItemSize;
            return SchemaTypeName(iCode);
        }
    }
    return std::string();
}

} // namespace

SampleTableWriter::SampleTableWriter(const RvRecordLayout& kLayout)
    : m_uiSize(kLayout.uiSize), m_bValid(true), m_iTexts(0), m_iLists(0)
{
    for (uint32_t i = 0; i < kLayout.uiSlotCount; ++i) {
        const RvMemberSlot& kSlot = kLayout.pkSlots[i];
        Member kMember{kSlot.uiOffset, 0, kSlot.eKind, 0, std::string()};
        if (kSlot.eKind == RV_MEMBER_TEXT) {
            kMember.uiSize = SCHEMA_TEXT_MEMBER_SIZE;
            ++m_iTexts;
        } else {
            kMember.uiSize = SCHEMA_CONTAINER_MEMBER_SIZE;
            kMember.kTypeName = MemberTypeName(kSlot.eKind == RV_MEMBER_LIST ? RV_NESTED_LIST : RV_NESTED_MAP,
                                               kSlot.pvItemTag, kMember.iItemSize);
            // Validity only ever falls, so one unknown member spoils the whole writer. Schema
            // needs both the name and the item size, and Binary measures each item against that
            // size.
            m_bValid = m_bValid && !kMember.kTypeName.empty() && kMember.iItemSize > 0;
            ++m_iLists;
        }
        m_kMembers.push_back(kMember);
    }
    // Both walks take gaps by unsigned subtraction, which needs ascending offsets whatever order
    // the slots came in.
    std::sort(m_kMembers.begin(), m_kMembers.end(),
              [](const Member& a, const Member& b) { return a.uiOffset < b.uiOffset; });
    uint32_t uiAt = 0;
    for (const Member& kMember : m_kMembers) {
        // A member may start where the one before ended, but no earlier. After a member at 8 that
        // takes 16 bytes, the next may sit at 24; at 20 the gap in Binary would be 20 - 24 and
        // wrap to a huge count.
        m_bValid = m_bValid && kMember.uiOffset >= uiAt;
        uiAt = kMember.uiOffset + kMember.uiSize;
    }
    m_bValid = m_bValid && uiAt <= m_uiSize && m_uiSize > 0;
}

std::string SampleTableWriter::Schema() const
{
    if (!m_bValid)
        return std::string();
    std::string kSchema;
    uint32_t uiAt = 0;
    int iField = 0;
    // Emits the raw bytes from uiAt up to uiEnd as one field; an empty gap adds no line and uses
    // no number. The counter is shared with the members: a 32-byte record with a 16-byte text at 8
    // gives bytes0 of 8, text1 and bytes2 of 8.
    const auto AddBytes = [&](uint32_t uiEnd) {
        if (uiEnd > uiAt)
            kSchema += "ary\tu8\t" + std::to_string(uiEnd - uiAt) + "\tbytes" + std::to_string(iField++) + "\n";
        uiAt = uiEnd;
    };
    for (const Member& kMember : m_kMembers) {
        AddBytes(kMember.uiOffset);
        if (kMember.eKind == RV_MEMBER_TEXT) {
            kSchema += "string\ttext" + std::to_string(iField++) + "\n";
        } else {
            const char* pcBlock = kMember.eKind == RV_MEMBER_LIST ? "list" : "map";
            kSchema += std::string(pcBlock) + "_begin\t" + kMember.kTypeName + "\n";
            kSchema += "mma\tu8\t" + std::to_string(kMember.iItemSize) + "\titem" + std::to_string(iField++) + "\n";
            kSchema += std::string(pcBlock) + "_end\n";
        }
        uiAt = kMember.uiOffset + kMember.uiSize;
    }
    AddBytes(m_uiSize);
    return kSchema;
}

bool SampleTableWriter::Binary(const std::vector<SampleRecord>& kRecords, std::string& kOut, std::string& kError) const
{
    // Cleared first and assigned only at the end, so a failure at any record leaves kOut empty
    // rather than half written.
    kOut.clear();
    if (!m_bValid) {
        kError = "the record has a member of a type the schema language lacks";
        return false;
    }
    if (kRecords.empty() || kRecords.size() > 32767) {
        kError = "a table holds 1 to 32767 records";
        return false;
    }
    RvTableFileWriter kWriter(static_cast<int16_t>(m_iLists));
    for (size_t r = 0; r < kRecords.size(); ++r) {
        const SampleRecord& kRecord = kRecords[r];
        // The walk below indexes the bytes, texts and items without further checks, so it relies
        // on these three sizes.
        if (kRecord.kBytes.size() != m_uiSize || kRecord.kTexts.size() != static_cast<size_t>(m_iTexts) ||
            kRecord.kItems.size() != static_cast<size_t>(m_iLists)) {
            kError = "record " + std::to_string(r) + " does not have the table's size or members";
            return false;
        }
        kWriter.BeginRecord();
        uint32_t uiAt = 0;
        size_t iText = 0;
        size_t iList = 0;
        for (const Member& kMember : m_kMembers) {
            kWriter.AddBytes(kRecord.kBytes.data() + uiAt, kMember.uiOffset - uiAt);
            if (kMember.eKind == RV_MEMBER_TEXT) {
                kWriter.AddText(kRecord.kTexts[iText++]);
            } else {
                const std::vector<std::string>& kItems = kRecord.kItems[iList++];
                // The count goes out as int16_t, where 32768 items would turn into -32768.
                if (kItems.size() > 32767) {
                    kError = "record " + std::to_string(r) + " has a list longer than 32767 items";
                    return false;
                }
                kWriter.AddCount(static_cast<int16_t>(kItems.size()));
                for (const std::string& kItem : kItems) {
                    if (kItem.size() != static_cast<size_t>(kMember.iItemSize)) {
                        kError = "record " + std::to_string(r) + " has an item of the wrong size";
                        return false;
                    }
                    kWriter.AddBytes(kItem.data(), kItem.size());
                }
            }
            uiAt = kMember.uiOffset + kMember.uiSize;
        }
        kWriter.AddBytes(kRecord.kBytes.data() + uiAt, m_uiSize - uiAt);
    }
    kOut = kWriter.Bytes();
    return true;
}

SampleRecord SampleTableWriter::MakeRecord(int32_t iId) const
{
    SampleRecord kRecord;
    kRecord.kBytes.assign(m_uiSize, '\0');
    // A record shorter than four bytes takes only the part of the id that fits. The id reaches the
    // binary only where no member covers those bytes, since Binary skips what lies under a member.
    std::memcpy(kRecord.kBytes.data(), &iId, std::min<size_t>(sizeof(iId), m_uiSize));
    kRecord.kTexts.resize(static_cast<size_t>(m_iTexts));
    kRecord.kItems.resize(static_cast<size_t>(m_iLists));
    return kRecord;
}
