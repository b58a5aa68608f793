#pragma once
// The record of every call: the newest calls in arrival order, and exact counts per method.

#include "platform/testing/d3d9.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9 {

// A program that runs for hours keeps only this many (a test that needs more asks for them).
inline constexpr size_t kDefaultLogCapacity = 4096;

class CallLog
{
public:
    uint64_t NextSequence() { return ++m_lastSequence; }
    // Counts the calls that may change what a draw draws with: every call but the draws and a frame's clear,
    // scene and present. While the count stays, none of those came.
    void CountStateCall() { ++m_stateCalls; }
    uint64_t StateCalls() const { return m_stateCalls; }
    // Counts, among those, the calls that set a shader or its constant registers.
    void CountShaderCall() { ++m_shaderCalls; }
    uint64_t ShaderCalls() const { return m_shaderCalls; }
    void Append(testing::d3d9::Call&& call);
    // Counts a call without keeping it.
    void Tally(testing::d3d9::Method method);
    std::vector<testing::d3d9::Call> Calls() const;
    std::vector<testing::d3d9::Call> Calls(testing::d3d9::Method method) const;
    size_t Count(testing::d3d9::Method method) const;
    void Clear();
    void SetCapacity(size_t calls);
    // False with a capacity of 0: calls are counted and nothing of them is kept.
    bool Keeps() const { return m_capacity > 0; }
    // The argument words' storage of a call the log let go, for the next call to record into (empty, with room).
    std::vector<uint64_t> TakeSpareArgs() { return std::move(m_spareArgs); }

private:
    // The calls in arrival order from m_first on, round the end: once the log is full the oldest gives its place
    // (and its storage) to the newest.
    template <class F> void ForEach(F&& f) const;
    void Straighten();

    std::vector<testing::d3d9::Call> m_calls;
    size_t m_first = 0;
    std::vector<uint64_t> m_spareArgs;
    std::array<size_t, static_cast<size_t>(testing::d3d9::Method::Count) + 1> m_counts{};
    size_t m_capacity = kDefaultLogCapacity;
    uint64_t m_lastSequence = 0;
    uint64_t m_stateCalls = 0;
    uint64_t m_shaderCalls = 0;
};

} // namespace plat::d3d9
