/*
 * Provides the global-memory calls on top of the C heap and keeps the start and size of each live
 * block in one map behind a mutex. GlobalAlloc enters a block and GlobalFree takes it out;
 * GlobalSize finds a block by its exact start, GlobalBytesFrom by an address inside it as well.
 */
#include "platform/base/GlobalMemory.h"

#include "win32/base.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace plat {

namespace {

struct GlobalBlocks
{
    std::mutex lock;
    std::map<const unsigned char*, size_t> sizes; // by start address
};

GlobalBlocks& Blocks()
{
    static GlobalBlocks* blocks = new GlobalBlocks; // outlives every static destructor
    return *blocks;
}

} // namespace

bool GlobalBytesFrom(const void* address, size_t& bytes)
{
    const auto* byte = static_cast<const unsigned char*>(address);
    GlobalBlocks& blocks = Blocks();
    std::lock_guard<std::mutex> guard(blocks.lock);
    // The first block that starts after the address; only the one before it can hold the address.
    // With 900 bytes at 0x1000, address 0x1010 has offset 16 and leaves 884 bytes, while 0x1384
    // has offset 900 and is refused.
    auto after = blocks.sizes.upper_bound(byte);
    if (after == blocks.sizes.begin())
        return false;
    auto holder = std::prev(after);
    size_t offset = static_cast<size_t>(byte - holder->first);
    if (offset >= holder->second)
        return false;
    bytes = holder->second - offset;
    return true;
}

} // namespace plat

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    // Flags other than GMEM_ZEROINIT are refused, movable memory among them, so a handle is the
    // block's own address.
    if (uFlags & ~static_cast<UINT>(GMEM_ZEROINIT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A request for no bytes takes one, and GlobalSize then answers 1.
    const size_t size = dwBytes ? dwBytes : 1;
    void* block = (uFlags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    plat::GlobalBlocks& blocks = plat::Blocks();
    std::lock_guard<std::mutex> guard(blocks.lock);
    blocks.sizes[static_cast<const unsigned char*>(block)] = size;
    return block;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    plat::GlobalBlocks& blocks = plat::Blocks();
    {
        std::lock_guard<std::mutex> guard(blocks.lock);
        // The entry goes before the memory does: once freed, the address could be given to another
        // thread, whose new entry would then be erased. A pointer not in the map is handed back
        // and never reaches free.
        if (blocks.sizes.erase(static_cast<const unsigned char*>(hMem)) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return hMem;
        }
    }
    std::free(hMem);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    plat::GlobalBlocks& blocks = plat::Blocks();
    std::lock_guard<std::mutex> guard(blocks.lock);
    auto found = blocks.sizes.find(static_cast<const unsigned char*>(hMem));
    if (found == blocks.sizes.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->second;
}
