#pragma once
// The heap behind the engine memory hooks. Blocks of up to MAX_SMALL_BLOCK bytes come from
// 64 KB slabs, one size class (a multiple of 16 bytes) per slab, through a cache on each
// thread: most allocations and frees are a few plain instructions instead of a trip through
// the C library's allocator. Larger blocks are the C library's.
//
// A thread keeps at most two batches of free blocks per class; beyond that a batch goes to
// the shared depot, where the next thread that runs short takes it. A thread that ends gives
// its blocks to the depot. Slabs are kept for reuse, never given back to the system.
//
// Any thread may free or grow a block that another thread allocated. Every block is aligned
// to 16 bytes.

#include <cstddef>

class NiSmallBlockHeap
{
public:
    static constexpr size_t MAX_SMALL_BLOCK = 512;
    static constexpr size_t SLAB_BYTES = size_t{1} << 16;

    // At least one byte (0 is taken as 1); null when no storage can be had.
    static void* Allocate(size_t stSize);
    // A block of this heap, or null.
    static void Free(void* pvMem);
    // As realloc: the contents up to the smaller size kept; null on failure, the old block
    // staying valid; a null block is allocated.
    static void* Reallocate(void* pvMem, size_t stSize);

    // Whether the block is a small block of this heap (false for the C library's).
    static bool IsSmallBlock(const void* pvMem);
    // The bytes a small block can hold (its class size); 0 for any other pointer.
    static size_t GetSmallBlockSize(const void* pvMem);
    // Slabs taken from the system so far, over every class.
    static size_t GetSlabCount();
};
