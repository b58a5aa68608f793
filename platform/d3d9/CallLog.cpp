#include "platform/d3d9/CallLog.h"

namespace plat::d3d9 {

using testing::d3d9::Call;
using testing::d3d9::Method;

void CallLog::Tally(Method method)
{
    size_t index = static_cast<size_t>(method);
    if (index < m_counts.size())
        ++m_counts[index];
}

void CallLog::Append(Call&& call)
{
    Tally(call.method);
    if (m_capacity == 0)
        return;
    if (m_calls.size() >= m_capacity)
        m_calls.pop_front();
    m_calls.push_back(std::move(call));
}

std::vector<Call> CallLog::Calls() const
{
    return std::vector<Call>(m_calls.begin(), m_calls.end());
}

std::vector<Call> CallLog::Calls(Method method) const
{
    std::vector<Call> calls;
    for (const Call& call : m_calls) {
        if (call.method == method)
            calls.push_back(call);
    }
    return calls;
}

size_t CallLog::Count(Method method) const
{
    size_t index = static_cast<size_t>(method);
    return index < m_counts.size() ? m_counts[index] : 0;
}

void CallLog::Clear()
{
    m_calls.clear();
    m_counts.fill(0);
}

void CallLog::SetCapacity(size_t calls)
{
    m_capacity = calls;
    while (m_calls.size() > m_capacity)
        m_calls.pop_front();
}

} // namespace plat::d3d9
