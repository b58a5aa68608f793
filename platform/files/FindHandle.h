#pragma once
// A file search from FindFirstFileA: the entries that matched, taken at the start.

#include "platform/base/KernelObject.h"
#include "win32/files.h"

#include <vector>

namespace plat {

class FindHandle : public KernelObject
{
public:
    explicit FindHandle(std::vector<WIN32_FIND_DATAA> entries);

    // Copies the next entry; false when none is left.
    bool Next(WIN32_FIND_DATAA& entry);

private:
    std::vector<WIN32_FIND_DATAA> m_entries;
    size_t m_next = 0;
};

} // namespace plat
