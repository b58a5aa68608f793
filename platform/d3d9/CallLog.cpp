#include "platform/d3d9/CallLog.h"

#include <algorithm>
#include <utility>

namespace plat::d3d9 {

using testing::d3d9::Call;
using testing::d3d9::Method;

template <class F> void CallLog::ForEach(F&& f) const
{
    for (size_t i = 0; i < m_calls.size(); ++i)
        f(m_calls[(m_first + i) % m_calls.size()]);
}

void CallLog::Straighten()
{
    std::rotate(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_first), m_calls.end());
    m_first = 0;
}

void CallLog::Append(Call&& call)
{
    Tally(call.method);
    if (m_capacity == 0) {
        // Nothing is kept, but the argument storage serves the next call (a block from the heap for every call
        // costs more than the rest of the record).
        call.args.clear();
        m_spareArgs = std::move(call.args);
        return;
    }
    if (m_calls.size() < m_capacity) {
        if (m_first != 0)
            Straighten();
        m_calls.push_back(std::move(call));
        return;
    }
    Call& oldest = m_calls[m_first];
    std::vector<uint64_t> spare = std::move(oldest.args);
    oldest = std::move(call);
    spare.clear();
    m_spareArgs = std::move(spare);
    // (Wrapped by a comparison: a division for every call costs more than the rest of the append.)
    if (++m_first == m_calls.size())
        m_first = 0;
    // The next call takes the place of the entry now oldest, and the argument storage this one let go: neither was
    // touched for as many calls as the log holds, so both are fetched now to be in the cache when it comes.
    const char* next = reinterpret_cast<const char*>(&m_calls[m_first]);
    for (size_t at = 0; at < sizeof(Call); at += 64)
        __builtin_prefetch(next + at, 1);
    if (m_spareArgs.capacity() > 0)
        __builtin_prefetch(m_spareArgs.data(), 1);
}

std::vector<Call> CallLog::Calls() const
{
    std::vector<Call> calls;
    calls.reserve(m_calls.size());
    ForEach([&](const Call& call) { calls.push_back(call); });
    return calls;
}

std::vector<Call> CallLog::Calls(Method method) const
{
    std::vector<Call> calls;
    ForEach([&](const Call& call) {
        if (call.method == method)
            calls.push_back(call);
    });
    return calls;
}

size_t CallLog::Count(Method method) const
{
    size_t index = static_cast<size_t>(method);
    return index < m_counts.size() ? static_cast<size_t>(m_counts[index].Value()) : 0;
}

void CallLog::Clear()
{
    m_calls.clear();
    m_first = 0;
    for (CallCounter& count : m_counts)
        count.Reset();
}

void CallLog::SetCapacity(size_t calls)
{
    m_capacity = calls;
    if (m_calls.size() <= m_capacity)
        return;
    Straighten();
    m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_calls.size() - m_capacity));
}

} // namespace plat::d3d9
