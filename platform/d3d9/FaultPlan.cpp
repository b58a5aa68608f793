/*
 * Keeps planned faults in the order they were added and picks the first one that applies to a
 * call, using up its counters on the way.
 */
#include "platform/d3d9/FaultPlan.h"

namespace plat::d3d9 {

void FaultPlan::Add(testing::d3d9::Fault fault)
{
    m_faults.push_back(std::move(fault));
}

std::optional<HRESULT> FaultPlan::Match(const testing::d3d9::Call& call)
{
    for (testing::d3d9::Fault& fault : m_faults) {
        if (fault.method != call.method || fault.times == 0)
            continue;
        if (fault.when && !fault.when(call))
            continue;
        // With skip 2 and times 1, two matching calls pass, the third fails and later ones pass
        // again. A skipping fault lets later faults in the list try the same call.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        // A negative count is never lowered, so such a fault keeps applying.
        if (fault.times > 0)
            --fault.times;
        return fault.result;
    }
    return std::nullopt;
}

} // namespace plat::d3d9
