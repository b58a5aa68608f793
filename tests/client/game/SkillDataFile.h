#pragma once
// The SkillData table's layout as the game tests and the partner AI's fuzz host write it: its schema and a record
// writer over the 208 bytes of a raw record.

#include "client/data/RvTableFileWriter.h"

#include <string>
#include <vector>

namespace talveri::test {

// The SkillData schema: the plain bytes around the four lists of a 208-byte record.
inline const char* const kSkillDataSchema =
    "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
    "ary\tu8\t20\tbody\nlist_begin\tRvCostTbl\nmma\tu8\t8\tc\nlist_end\n"
    "ary\tu8\t88\tmiddle\nlist_begin\tRvAddStatusTbl\nmma\tu8\t12\ts\nlist_end\n"
    "ary\tu8\t8\tafter\nlist_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
    "ary\tu8\t32\ttail\n";

// One SkillData record from the 208 bytes of a raw record: its plain bytes, the condition
// list's 4-byte items (at 164), the add-status list's 12-byte items and the cost list's 8-byte
// items; the list at 12 stays empty.
inline void AddSkillDataRecord(RvTableFileWriter& kWriter, const std::string& kBytes,
                               const std::vector<std::string>& kConditions = {},
                               const std::vector<std::string>& kAddStatus = {},
                               const std::vector<std::string>& kCosts = {})
{
    kWriter.BeginRecord();
    kWriter.AddBytes(kBytes.data(), 12);
    kWriter.AddCount(0);
    kWriter.AddBytes(kBytes.data() + 24, 20);
    kWriter.AddCount(static_cast<int16_t>(kCosts.size()));
    for (const std::string& kItem : kCosts)
        kWriter.AddBytes(kItem.data(), 8);
    kWriter.AddBytes(kBytes.data() + 56, 88);
    kWriter.AddCount(static_cast<int16_t>(kAddStatus.size()));
    for (const std::string& kItem : kAddStatus)
        kWriter.AddBytes(kItem.data(), 12);
    kWriter.AddBytes(kBytes.data() + 156, 8);
    kWriter.AddCount(static_cast<int16_t>(kConditions.size()));
    for (const std::string& kItem : kConditions)
        kWriter.AddBytes(kItem.data(), 4);
    kWriter.AddBytes(kBytes.data() + 176, 32);
}

} // namespace talveri::test
