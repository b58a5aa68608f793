#pragma once
// The record of every call: the newest calls in arrival order, and exact counts per method.

#include "platform/testing/d3d9.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9 {

// A program that runs for hours keeps only this many (a test that needs more asks for them).
inline constexpr size_t kDefaultLogCapacity = 4096;

// A count kept under the world lock, or by a call that runs without it (a device's own state set on the thread
// that made a device without D3DCREATE_MULTITHREADED): read and written whole, never torn, and as cheap as a
// plain number (no locked instruction). Such a call runs only while no other thread calls.
class CallCounter
{
public:
    uint64_t Bump()
    {
        const uint64_t next = m_value.load(std::memory_order_relaxed) + 1;
        m_value.store(next, std::memory_order_relaxed);
        return next;
    }
    uint64_t Value() const { return m_value.load(std::memory_order_relaxed); }
    void Reset() { m_value.store(0, std::memory_order_relaxed); }

private:
    std::atomic<uint64_t> m_value{0};
};

class CallLog
{
public:
    uint64_t NextSequence() { return m_lastSequence.Bump(); }
    // Counts the calls that may change what a draw draws with: every call but the draws and a frame's clear,
    // scene and present. While the count stays, none of those came.
    void CountStateCall() { m_stateCalls.Bump(); }
    uint64_t StateCalls() const { return m_stateCalls.Value(); }
    // Counts, among those, the calls that set a shader or its constant registers.
    void CountShaderCall() { m_shaderCalls.Bump(); }
    uint64_t ShaderCalls() const { return m_shaderCalls.Value(); }
    void Append(testing::d3d9::Call&& call);
    // Counts a call without keeping it.
    void Tally(testing::d3d9::Method method)
    {
        const size_t index = static_cast<size_t>(method);
        if (index < m_counts.size())
            m_counts[index].Bump();
    }
    std::vector<testing::d3d9::Call> Calls() const;
    std::vector<testing::d3d9::Call> Calls(testing::d3d9::Method method) const;
    size_t Count(testing::d3d9::Method method) const;
    void Clear();
    // False with a capacity of 0: calls are counted and nothing of them is kept.
    bool Keeps() const { return m_capacity > 0; }
    // The argument words' storage of a call the log let go, for the next call to record into (empty, with room).
    std::vector<uint64_t> TakeSpareArgs() { return std::move(m_spareArgs); }

private:
    friend class World; // which sets the room, and notes whether calls are kept
    void SetCapacity(size_t calls);
    // The calls in arrival order from m_first on, round the end: once the log is full the oldest gives its place
    // (and its storage) to the newest.
    template <class F> void ForEach(F&& f) const;
    void Straighten();

    std::vector<testing::d3d9::Call> m_calls;
    size_t m_first = 0;
    std::vector<uint64_t> m_spareArgs;
    std::array<CallCounter, static_cast<size_t>(testing::d3d9::Method::Count) + 1> m_counts{};
    size_t m_capacity = kDefaultLogCapacity;
    CallCounter m_lastSequence;
    CallCounter m_stateCalls;
    CallCounter m_shaderCalls;
};

} // namespace plat::d3d9
