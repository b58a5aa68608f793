#include "fuzz/FuzzSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

// From the sanitizers' runtime when it is linked in.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

bool FuzzTracing()
{
    static const bool s_bTrace = std::getenv("FUZZ_TRACE_FAILURES") != nullptr;
    return s_bTrace;
}

// One counted allocator: allocations made, and the failing one.
struct FuzzCounter
{
    std::atomic<uint64_t> ullCount{0};
    std::atomic<long> lLeft{-1};
    std::atomic<bool> bPersistent{false};

    bool ShouldFail()
    {
        long l = lLeft.load(std::memory_order_relaxed);
        if (l == 0 && bPersistent.load(std::memory_order_relaxed))
            return true;
        while (l >= 0) {
            if (lLeft.compare_exchange_weak(l, l - 1, std::memory_order_relaxed)) {
                if (l == 0 && FuzzTracing() && __sanitizer_print_stack_trace)
                    __sanitizer_print_stack_trace(); // where the first injected failure hits
                return l == 0;
            }
        }
        return false;
    }

    void FailAt(long lIndex, bool bFromThereOn)
    {
        bPersistent.store(lIndex >= 0 && bFromThereOn, std::memory_order_relaxed);
        lLeft.store(lIndex < 0 ? -1 : lIndex, std::memory_order_relaxed);
    }
};

FuzzCounter g_kFuzzHeap;
FuzzCounter g_kFuzzHook;
bool g_bFuzzEveryFailure = false;

bool FuzzHeapShouldFail()
{
    return g_kFuzzHeap.ShouldFail();
}

void* FuzzHeapTake(size_t stSize)
{
    if (FuzzHeapShouldFail())
        return nullptr;
    void* pvMem = std::malloc(stSize == 0 ? 1 : stSize);
    if (pvMem)
        g_kFuzzHeap.ullCount.fetch_add(1, std::memory_order_relaxed);
    return pvMem;
}

void* FuzzHeapTakeAligned(size_t stSize, std::align_val_t eAlignment)
{
    if (FuzzHeapShouldFail())
        return nullptr;
    size_t stAlignment = static_cast<size_t>(eAlignment);
    size_t stRounded = (stSize + stAlignment - 1) / stAlignment * stAlignment;
    void* pvMem = std::aligned_alloc(stAlignment, stRounded == 0 ? stAlignment : stRounded);
    if (pvMem)
        g_kFuzzHeap.ullCount.fetch_add(1, std::memory_order_relaxed);
    return pvMem;
}

} // namespace

uint64_t FuzzHash(const uint8_t* pucData, size_t stSize)
{
    uint64_t ullHash = 1469598103934665603ull;
    for (size_t i = 0; i < stSize; ++i)
        ullHash = (ullHash ^ pucData[i]) * 1099511628211ull;
    return ullHash;
}

// The scratch files live in a folder of this process's own, removed at exit: readers that look
// up the files a file names search its folder, and a shared temporary folder holds thousands of
// entries.
namespace {
char g_acScratchFolder[4096];
}

std::string FuzzScratchPath(const char* pcSuffix)
{
    if (!g_acScratchFolder[0]) {
        const char* pcTemp = std::getenv("TMPDIR");
        std::snprintf(g_acScratchFolder, sizeof(g_acScratchFolder), "%s/talveri-fuzz-%ld",
                      pcTemp && *pcTemp ? pcTemp : "/tmp", static_cast<long>(getpid()));
        std::error_code kError;
        std::filesystem::create_directories(g_acScratchFolder, kError);
        std::atexit([] {
            std::error_code kIgnored;
            std::filesystem::remove_all(g_acScratchFolder, kIgnored);
        });
    }
    return std::string(g_acScratchFolder) + "/scratch" + pcSuffix;
}

bool FuzzWriteScratch(const std::string& kPath, const void* pvData, size_t stSize)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (!pkFile)
        return false;
    bool bWritten = stSize == 0 || std::fwrite(pvData, 1, stSize, pkFile) == stSize;
    return std::fclose(pkFile) == 0 && bWritten;
}

void FuzzNoteFailure(size_t stSource, long lIndex, bool bPersistent)
{
    if (!FuzzTracing())
        return;
    if (lIndex < 0)
        std::fprintf(stderr, "fuzz: source %zu: failures over\n", stSource);
    else
        std::fprintf(stderr, "fuzz: source %zu: allocation %ld fails%s\n", stSource, lIndex,
                     bPersistent ? ", and every one after it" : "");
}

void FuzzSetEveryFailure(bool bEvery)
{
    g_bFuzzEveryFailure = bEvery;
}

bool FuzzEveryFailure()
{
    return g_bFuzzEveryFailure;
}

void FuzzNoteCount(size_t stSource, uint64_t ullCount)
{
    if (FuzzTracing())
        std::fprintf(stderr, "fuzz: source %zu: %llu allocations\n", stSource,
                     static_cast<unsigned long long>(ullCount));
}

uint64_t FuzzHeapAllocations()
{
    return g_kFuzzHeap.ullCount.load(std::memory_order_relaxed);
}

void FuzzHeapFailAt(long lIndex, bool bPersistent)
{
    g_kFuzzHeap.FailAt(lIndex, bPersistent);
}

uint64_t FuzzHookAllocations()
{
    return g_kFuzzHook.ullCount.load(std::memory_order_relaxed);
}

void FuzzHookFailAt(long lIndex, bool bPersistent)
{
    g_kFuzzHook.FailAt(lIndex, bPersistent);
}

void* FuzzHookMalloc(size_t stSize)
{
    if (g_kFuzzHook.ShouldFail())
        return nullptr;
    void* pvMem = std::malloc(stSize == 0 ? 1 : stSize);
    if (pvMem)
        g_kFuzzHook.ullCount.fetch_add(1, std::memory_order_relaxed);
    return pvMem;
}

void* FuzzHookRealloc(void* pvMem, size_t stSize)
{
    if (g_kFuzzHook.ShouldFail())
        return nullptr;
    void* pvNew = std::realloc(pvMem, stSize == 0 ? 1 : stSize);
    if (pvNew)
        g_kFuzzHook.ullCount.fetch_add(1, std::memory_order_relaxed);
    return pvNew;
}

void FuzzHookFree(void* pvMem)
{
    std::free(pvMem);
}

// The process heap through the counter. The sanitizers still see every block: these call
// malloc and free, which they watch.
void* operator new(size_t stSize)
{
    void* pvMem = FuzzHeapTake(stSize);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void* operator new[](size_t stSize)
{
    return operator new(stSize);
}

void* operator new(size_t stSize, const std::nothrow_t&) noexcept
{
    return FuzzHeapTake(stSize);
}

void* operator new[](size_t stSize, const std::nothrow_t&) noexcept
{
    return FuzzHeapTake(stSize);
}

void* operator new(size_t stSize, std::align_val_t eAlignment)
{
    void* pvMem = FuzzHeapTakeAligned(stSize, eAlignment);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void* operator new[](size_t stSize, std::align_val_t eAlignment)
{
    return operator new(stSize, eAlignment);
}

void* operator new(size_t stSize, std::align_val_t eAlignment, const std::nothrow_t&) noexcept
{
    return FuzzHeapTakeAligned(stSize, eAlignment);
}

void* operator new[](size_t stSize, std::align_val_t eAlignment, const std::nothrow_t&) noexcept
{
    return FuzzHeapTakeAligned(stSize, eAlignment);
}

void operator delete(void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, std::align_val_t) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, std::align_val_t) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, size_t, std::align_val_t) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, size_t, std::align_val_t) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

size_t FuzzOpenFiles()
{
    DIR* pkFolder = opendir("/proc/self/fd");
    if (!pkFolder)
        return 0;
    size_t stCount = 0;
    while (const dirent* pkEntry = readdir(pkFolder)) {
        // The platform's change watch on folders is opened once for the process on first use and stays: it is
        // no file a run left open.
        char acTarget[64];
        const std::string kLink = std::string("/proc/self/fd/") + pkEntry->d_name;
        const ssize_t iLength = readlink(kLink.c_str(), acTarget, sizeof(acTarget) - 1);
        if (iLength > 0 && std::string(acTarget, static_cast<size_t>(iLength)) == "anon_inode:inotify")
            continue;
        ++stCount;
    }
    closedir(pkFolder);
    return stCount;
}
