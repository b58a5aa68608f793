#pragma once
// One source devil of a fusion as the fusion rules and the calculator read it. A slot whose
// devil id is -1 is empty.

#include "client/data/RvCharacterTables.h"

#include <cstdint>
#include <vector>

struct UnionSlot
{
    const RvDevilDataRecord* m_pkRecord = nullptr;
    int32_t m_iDevilId = -1;
    uint8_t m_ucLevel = 0;
    std::vector<int32_t> m_kSkills;
    uint16_t m_usLoyalty = 0;

    bool IsEmpty() const { return m_iDevilId == -1 || !m_pkRecord; }
};
