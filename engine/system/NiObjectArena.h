#pragma once
// Allocation scopes for loads that make many small objects at once.

#include <cstddef>
#include <cstdint>

// While one lives on a thread, what that thread allocates through NiAllocObject and
// NiAllocBytes (up to NI_OBJECT_ARENA_MAX_BYTES each) is laid out one block after another in
// shared regions of memory instead of one heap block each: a stream load makes thousands of
// small objects and their arrays, and then walks them in the order it made them. Each block
// is still freed (or grown) on its own, on any thread; a region is reused or goes back to the
// heap when its last block does. Scopes nest. The engine's memory hooks (NiMemory.cpp) serve
// it, counting its blocks and failing them under the test switch like any other.
constexpr size_t NI_OBJECT_ARENA_MAX_BYTES = 1024;
class NiObjectArenaScope
{
public:
    NiObjectArenaScope();
    ~NiObjectArenaScope();
    NiObjectArenaScope(const NiObjectArenaScope&) = delete;
    NiObjectArenaScope& operator=(const NiObjectArenaScope&) = delete;

    // Storage for an object of stSize bytes (at most NI_OBJECT_ARENA_MAX_BYTES); raises
    // std::bad_alloc when no shared block can be had.
    void* Allocate(size_t stSize);
    // The same, null instead of raising.
    void* TryAllocate(size_t stSize);

    // While one lives, the thread allocates from the heap again: for storage that outlives
    // whatever a load makes (shared tables, pools), which would keep a whole region alive.
    class Pause
    {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        NiObjectArenaScope* m_pkPaused;
    };

private:
    void Release();
    bool StartRegion();

    NiObjectArenaScope* m_pkOuter;
    char* m_pcRegion;
    char* m_pcNext;
    char* m_pcEnd;
    char* m_pcRegionEnd;
    int64_t m_iHandedOut;
    size_t m_stNextGranules;
};
