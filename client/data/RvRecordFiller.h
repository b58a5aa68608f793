#pragma once
// Copies a binary file's records into the record array, field by field as the element list
// lays them out: the array is written as one stream, each top-level element advancing the
// cursor by its size. Runs of plain values are copied as one range; texts, lists and maps
// are built in their members, which the record constructors have made empty.
//
// The table has checked the element list against its record layout before filling, so
// every text, list and map element lands on a member of its own kind and item size. Items
// are added through the member's own type where the table names it (the schema may name
// another type of that item size), else through the schema's type.

#include "client/data/RvBinaryReader.h"
#include "client/data/SchemaElement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct RvNestedType;

class RvRecordFiller
{
public:
    // pkCounts holds, record-major, the item count of each of the iListFields list and map
    // fields of every record.
    // pkMemberTypes, when given, holds per element the record member's list or map type.
    RvRecordFiller(RvBinaryReader& kReader, const std::vector<SchemaElement>& kElements, const int16_t* pkCounts,
                   int32_t iListFields, const std::vector<const RvNestedType*>* pkMemberTypes = nullptr);

    // Fills records 0..iCount-1 of the array at pucRecords: 1, or 0 when the file ended
    // before the last record was complete (the caller then discards the records).
    int FillRecords(unsigned char* pucRecords, int32_t iCount);
    // Reads the items of one list or map field (the block at element index stElement) of
    // record r, field k, into the member at pucMember. 1, or 0 when the file ended early.
    int FillListField(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k);
    int FillMapField(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k);

private:
    enum StepKind
    {
        STEP_COPY,      // a run of plain bytes in the file
        STEP_ZERO,      // a run of ignored plain bytes, absent from the file
        STEP_TEXT,      // one text member
        STEP_SKIP_TEXT, // an ignored text member
        STEP_LIST,
        STEP_MAP,
    };
    struct Step
    {
        StepKind eKind;
        int32_t iSize;
        size_t stElement; // lists and maps: the block's start element
    };

    void BuildSteps();
    void AddRun(StepKind eKind, int32_t iSize);
    int FillItems(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k, bool bMap);
    bool ReadItem(size_t stElement, unsigned char* pucItem);
    bool FillText(unsigned char* pucMember);

    RvBinaryReader& m_kReader;
    const std::vector<SchemaElement>& m_kElements;
    const int16_t* m_pkCounts;
    int32_t m_iListFields;
    const std::vector<const RvNestedType*>* m_pkMemberTypes;
    std::vector<Step> m_kSteps;
};
