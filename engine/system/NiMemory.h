#pragma once
// The engine memory hooks. Every engine and client object is allocated through them:
// objects through NiAllocObject (a failure raises std::bad_alloc), raw buffers through
// NiAllocBytes (a failure answers null, which the caller tests).
//
// Tests can make the Nth allocation from now fail (NiMemorySetFailAfter) to show that an
// operation fails cleanly at every allocation, and can read the number of live blocks to
// show that nothing leaked.

#include <cstddef>
#include <cstdint>
#include <new>

// One object's storage; raises std::bad_alloc instead of answering null.
void* NiAllocObject(size_t stSize);
// Gives an object's storage back; null is ignored. The size form is accepted for callers
// that pass it.
void NiFreeObject(void* pvMem);
void NiFreeObject(void* pvMem, size_t stSize);

// Storage for an array of objects the caller constructs; raises on failure.
void* NiAllocObjectArray(size_t stSize);
void NiFreeObjectArray(void* pvMem, size_t stElementSize);

// A raw buffer of at least one byte (0 is taken as 1), aligned to 4 at least; null on failure.
void* NiAllocBytes(size_t stSize);
void NiFreeBytes(void* pvMem);
// Grows or shrinks a buffer from NiAllocBytes; null on failure (the old block stays valid).
void* NiReallocBytes(void* pvMem, size_t stSize);

// Aligned raw buffers (alignment a power of two); null on failure.
void* NiAllocAligned(size_t stSize, size_t stAlignment);
void NiFreeAligned(void* pvMem);

// An array of T whose element count sits in the word before the first element, as the
// engine's block arrays carry it. Null on failure (or a count that overflows).
template <class T> T* NiAllocBlockArray(size_t stCount)
{
    static_assert(alignof(T) <= alignof(max_align_t), "block arrays hold ordinarily aligned types");
    constexpr size_t stHeader = (sizeof(size_t) + alignof(T) - 1) / alignof(T) * alignof(T);
    if (stCount > (SIZE_MAX - stHeader) / sizeof(T))
        return nullptr;
    char* pcBlock = static_cast<char*>(NiAllocBytes(stHeader + stCount * sizeof(T)));
    if (!pcBlock)
        return nullptr;
    T* pkItems = reinterpret_cast<T*>(pcBlock + stHeader);
    reinterpret_cast<size_t*>(pkItems)[-1] = stCount;
    for (size_t i = 0; i < stCount; ++i)
        new (&pkItems[i]) T();
    return pkItems;
}

template <class T> size_t NiBlockArrayCount(const T* pkItems)
{
    return pkItems ? reinterpret_cast<const size_t*>(pkItems)[-1] : 0;
}

template <class T> void NiFreeBlockArray(T* pkItems)
{
    if (!pkItems)
        return;
    constexpr size_t stHeader = (sizeof(size_t) + alignof(T) - 1) / alignof(T) * alignof(T);
    size_t stCount = NiBlockArrayCount(pkItems);
    for (size_t i = stCount; i > 0; --i)
        pkItems[i - 1].~T();
    NiFreeBytes(reinterpret_cast<char*>(pkItems) - stHeader);
}

// Base of classes whose objects come from the engine allocator: new and delete go through
// NiAllocObject and NiFreeObject.
class NiMemObject
{
public:
    static void* operator new(size_t stSize) { return NiAllocObject(stSize); }
    static void* operator new[](size_t stSize) { return NiAllocObjectArray(stSize); }
    static void* operator new(size_t, void* pvWhere) noexcept { return pvWhere; }
    static void operator delete(void* pvMem) noexcept { NiFreeObject(pvMem); }
    static void operator delete[](void* pvMem) noexcept { NiFreeObjectArray(pvMem, 0); }
    static void operator delete(void*, void*) noexcept {}
};

// Test control of the hooks.
// After n more successful allocations (of any kind), the next one fails; -1 switches it off.
void NiMemorySetFailAfter(long lAllocations);
// After n more successful allocations, every later one fails until NiMemorySetFailAfter(-1).
void NiMemorySetFailFrom(long lAllocations);
// Allocations made through the hooks since start (successful ones).
uint64_t NiMemoryAllocationCount();
// Blocks handed out and not yet given back.
int64_t NiMemoryLiveBlocks();

// A hint that the line holding pvAddress is read soon (nothing on compilers without one). For
// loops over separately allocated objects, a few objects ahead of the one worked on.
inline void NiPrefetch(const void* pvAddress)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(pvAddress);
#else
    (void)pvAddress;
#endif
}

// Blocks that come and go in numbers of one size (the key arrays and bone weights of a model loaded
// again after the last one was let go): a block given back here is kept, per thread, for the next
// request of its size, up to a bound, and parked meanwhile (NiMemoryPark.h). Either way it is an
// NiAllocBytes block: NiFreeBytes takes one from NiAllocKeptBytes, and NiFreeKeptBytes takes any
// NiAllocBytes block given the size it was asked for. Null on failure.
void* NiAllocKeptBytes(size_t stSize);
void NiFreeKeptBytes(void* pvMem, size_t stSize);
