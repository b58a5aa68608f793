#pragma once
// A table's two files written from the record layout of its typed table: a schema that lays the record out as
// raw bytes around its text, list and map members, and a binary of records given as their plain bytes, their
// texts and their list items.

#include "client/data/RvRecordLayout.h"

#include <cstdint>
#include <string>
#include <vector>

struct SampleRecord
{
    // The record's bytes at their offsets, as long as the record (the bytes under a member are not written).
    std::string kBytes;
    // One text per text member and one item list per list or map member, in the members' offset order.
    std::vector<std::string> kTexts;
    std::vector<std::vector<std::string>> kItems;
};

class SampleTableWriter
{
public:
    explicit SampleTableWriter(const RvRecordLayout& kLayout);

    // False when a member's type is not one the schema language knows; Schema and Binary then write nothing.
    bool IsValid() const { return m_bValid; }
    uint32_t GetRecordSize() const { return m_uiSize; }
    std::string Schema() const;
    // The binary of the records; false (and error filled in) for a record of the wrong size or member counts,
    // or an item that is not its list's item size.
    bool Binary(const std::vector<SampleRecord>& kRecords, std::string& kOut, std::string& kError) const;

    // A record of zero bytes with its leading int32 set, empty texts and lists.
    SampleRecord MakeRecord(int32_t iId) const;

private:
    struct Member
    {
        uint32_t uiOffset;
        uint32_t uiSize; // bytes the member takes in the record
        RvMemberKind eKind;
        int32_t iItemSize;
        std::string kTypeName;
    };
    uint32_t m_uiSize;
    std::vector<Member> m_kMembers; // in offset order
    bool m_bValid;
    int m_iTexts;
    int m_iLists;
};
