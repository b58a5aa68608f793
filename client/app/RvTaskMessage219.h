#pragma once
// 219: the channel list of the current world, in the server's order. A plain message 219
// without this payload means that no list came.

#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <string>
#include <vector>

class RvTaskMessage219 : public RvTaskMessage
{
public:
    struct Entry
    {
        int32_t m_iIndex; // position in the server's list
        std::string m_kName;
        bool m_bFlag;
        uint8_t m_ucValue;
    };

    explicit RvTaskMessage219(const std::vector<Entry>& kEntries);
    explicit RvTaskMessage219(std::vector<Entry>&& kEntries);
    const std::vector<Entry>& GetEntries() const { return m_kEntries; }

private:
    std::vector<Entry> m_kEntries;
};
