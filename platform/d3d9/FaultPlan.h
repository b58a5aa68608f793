#pragma once
// Failures that tests inject into calls.

#include "platform/testing/d3d9.h"

#include <optional>
#include <vector>

namespace plat::d3d9 {

class FaultPlan
{
public:
    bool Empty() const { return m_faults.empty(); }
    // The result to fail this call with, when a fault matches it; the fault's counters move on.
    std::optional<HRESULT> Match(const testing::d3d9::Call& call);

private:
    friend class World; // which plans and clears faults, and notes whether any is planned
    void Add(testing::d3d9::Fault fault);
    void Clear() { m_faults.clear(); }

    std::vector<testing::d3d9::Fault> m_faults;
};

} // namespace plat::d3d9
