/*
 * A linear congruential generator with separate state for each thread, plus a shared seed through
 * which tests can restart every thread's sequence.
 */
#include "win32/crt.h"

#include "platform/testing/crt.h"

#include <atomic>
#include <cstdint>

namespace {

// A thread's state is restarted from the shared seed whenever the steering has moved the
// generation since the thread last looked.
std::atomic<uint32_t> g_randSeed{1};
std::atomic<uint32_t> g_randGeneration{0};

struct RandState
{
    bool started = false;
    uint32_t generation = 0;
    uint32_t value = 1;
};

thread_local RandState t_randState;

RandState& CurrentRandState()
{
    uint32_t generation = g_randGeneration.load(std::memory_order_acquire);
    if (!t_randState.started || t_randState.generation != generation) {
        t_randState.started = true;
        t_randState.generation = generation;
        // The relaxed load is enough: the seed is stored before the generation is raised with
        // release order, and the acquire load above pairs with that.
        t_randState.value = g_randSeed.load(std::memory_order_relaxed);
    }
    return t_randState;
}

void SetSharedRandSeed(uint32_t seed)
{
    g_randSeed.store(seed, std::memory_order_relaxed);
    g_randGeneration.fetch_add(1, std::memory_order_release);
}

} // namespace

int plat_crt_rand()
{
    RandState& state = CurrentRandState();
    // Unsigned arithmetic wraps modulo 2^32. From seed 1 the state becomes 2745024, and its bits
    // 16 to 30 give 41.
    state.value = state.value * 214013u + 2531011u;
    return static_cast<int>((state.value >> 16) & 0x7fff);
}

void plat_crt_srand(unsigned int seed)
{
    // Going through CurrentRandState first records the present generation; otherwise the next rand
    // call could replace this seed with the shared one.
    CurrentRandState().value = seed;
}

namespace plat::testing {

void SetRandSeed(unsigned int seed)
{
    SetSharedRandSeed(seed);
}

void ResetRand()
{
    SetSharedRandSeed(1);
}

} // namespace plat::testing
