// Fixed global memory and the extents the layer keeps of it.

#include "platform/base/GlobalMemory.h"

#include "win32/base.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalMemoryTest, BlocksAreZeroedSizedAndTheirExtentsKnown)
{
    HGLOBAL block = GlobalAlloc(GPTR, 900);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 900u);
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < 900; ++i)
        ASSERT_EQ(bytes[i], 0) << i;

    const struct
    {
        const void* address;
        bool known;
        size_t bytesFrom;
    } cases[] = {
        {bytes, true, 900},      // the start
        {bytes + 899, true, 1},  // the last byte
        {bytes + 900, false, 0}, // one past the end is no longer the block
        {&cases, false, 0},      // memory of another kind
    };
    for (const auto& c : cases) {
        size_t from = 0;
        EXPECT_EQ(plat::GlobalBytesFrom(c.address, from), c.known);
        EXPECT_EQ(from, c.bytesFrom);
    }

    EXPECT_EQ(GlobalFree(block), nullptr);
    size_t from = 0;
    EXPECT_FALSE(plat::GlobalBytesFrom(bytes, from));
}

TEST(GlobalMemoryTest, WhatIsRefused)
{
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(0x0002 /* movable */, 16), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    int notABlock = 0;
    EXPECT_EQ(GlobalFree(&notABlock), static_cast<HGLOBAL>(&notABlock));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(&notABlock), 0u);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);

    HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0); // taken as one byte
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 1u);
    GlobalFree(empty);
}

} // namespace
