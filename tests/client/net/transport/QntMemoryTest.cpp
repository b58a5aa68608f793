#include "client/net/transport/qnt_memory.h"

#include "client/net/transport/transport_error.h"

#include <openssl/bn.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qnt_memory_test_cases {

// Hooks that count and hand on to the C library; they stay valid for the whole program, as
// the big-number library may keep them.
int g_allocs = 0;
int g_reallocs = 0;
int g_frees = 0;

void* CountingAlloc(size_t size)
{
    ++g_allocs;
    return std::malloc(size);
}

void* CountingRealloc(void* pointer, size_t size)
{
    ++g_reallocs;
    return std::realloc(pointer, size);
}

void CountingFree(void* pointer)
{
    ++g_frees;
    std::free(pointer);
}

void* PlainAlloc(size_t size)
{
    return std::malloc(size);
}

void* PlainRealloc(void* pointer, size_t size)
{
    return std::realloc(pointer, size);
}

void PlainFree(void* pointer)
{
    std::free(pointer);
}

TEST(QntMemoryTest, TheTransportAndTheBigNumbersAllocateThroughTheHooks)
{
    int taken = qnt_set_memory_functions(CountingAlloc, CountingRealloc, CountingFree);
    // The big-number library takes hooks only before its first allocation; either answer is
    // a result, and what follows must agree with it.
    ASSERT_TRUE(taken == 0 || taken == 1) << taken;

    g_allocs = g_frees = 0;
    qnt_set_last_error(QNT_E_BUG);
    void* block = qnt_malloc(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    qnt_free(block);
    EXPECT_EQ(g_allocs, 1);
    EXPECT_EQ(g_frees, 1);

    g_allocs = g_frees = 0;
    BIGNUM* number = BN_new();
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(BN_set_word(number, 12345), 1);
    BN_free(number);
    if (taken) {
        EXPECT_GT(g_allocs, 0);
        EXPECT_EQ(g_frees, g_allocs);
    } else {
        EXPECT_EQ(g_allocs, 0);
    }

    // Null keeps a hook: only the allocation hook changes here.
    qnt_set_memory_functions(PlainAlloc, nullptr, nullptr);
    g_allocs = g_frees = 0;
    qnt_free(qnt_malloc(8));
    EXPECT_EQ(g_allocs, 0);
    EXPECT_EQ(g_frees, 1);
    qnt_set_memory_functions(PlainAlloc, PlainRealloc, PlainFree);
}

TEST(QntMemoryTest, AFailedAllocationIsNullWithoutAnError)
{
    qnt_set_memory_hooks([](size_t) -> void* { return nullptr; }, nullptr, nullptr);
    qnt_set_last_error(QNT_E_BUG);
    EXPECT_EQ(qnt_malloc(16), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    qnt_set_memory_hooks(PlainAlloc, nullptr, nullptr);
}

} // namespace qnt_memory_test_cases
