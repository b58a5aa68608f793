#pragma once
// The extents of the live global-memory blocks, for the areas that read memory the program
// built through a bare pointer.

#include <cstddef>

namespace plat {

// The bytes from address to the end of the live block that holds it; false when no live
// block holds it.
bool GlobalBytesFrom(const void* address, size_t& bytes);

} // namespace plat
