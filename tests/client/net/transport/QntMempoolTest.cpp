#include "client/net/transport/qnt_mempool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qnt_mempool_test_cases {

class QntMempoolTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_pool, nullptr); }
    void TearDown() override { qnt_mempool_destroy(m_pool); }

    char* Block(int index) const { return m_pool->data + index * 100; }

    qnt_mempool* m_pool = qnt_mempool_create(100, 10);
};

TEST_F(QntMempoolTest, WholeBlocksFirstFitUntilExhausted)
{
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_pool->data) % 16, 0u);
    EXPECT_EQ(qnt_mempool_free_blocks(m_pool), 10);
    char* first = static_cast<char*>(qnt_mempool_alloc(m_pool, 150));
    EXPECT_EQ(first, Block(0));
    EXPECT_EQ(qnt_mempool_free_blocks(m_pool), 8) << "150 bytes take two blocks";
    EXPECT_EQ(qnt_mempool_alloc(m_pool, 801), nullptr) << "nine blocks needed, eight free";
    qnt_mempool_free(m_pool, first);
    EXPECT_EQ(qnt_mempool_alloc(m_pool, 950), Block(0)) << "all ten blocks";
    EXPECT_EQ(qnt_mempool_free_blocks(m_pool), 0);
    EXPECT_EQ(qnt_mempool_alloc(m_pool, 1), nullptr);
}

TEST_F(QntMempoolTest, FreedRunsJoinTheirFreeNeighbours)
{
    // Runs a (1 block), b (2), c (3), d (4) fill the pool; each case frees some of them and
    // then asks for blocks, which come from the first free run large enough.
    struct Case
    {
        const char* frees;
        int free_blocks;
        int ask;
        int at; // block index of the answer, -1: none
        const char* what;
    };
    const Case cases[] = {
        {"b", 2, 2, 1, "a run freed between runs in use is found again"},
        {"ab", 3, 3, 0, "the previous free run absorbs the freed one"},
        {"ba", 3, 3, 0, "the freed run takes in the free run after it"},
        {"acb", 6, 6, 0, "the freed run joins the free runs on both sides"},
        {"bd", 6, 3, 6, "first fit passes a free run too small for the request"},
        {"db", 6, 4, 6, "a run freed at the end is found"},
        {"abcd", 10, 10, 0, "everything freed is one run again"},
        {"b", 2, 3, -1, "no free run is large enough"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qnt_mempool* pool = qnt_mempool_create(100, 10);
        ASSERT_NE(pool, nullptr);
        void* runs[4];
        const int sizes[4] = {100, 200, 300, 400};
        for (int i = 0; i < 4; ++i)
            ASSERT_NE(runs[i] = qnt_mempool_alloc(pool, sizes[i]), nullptr);
        for (const char* f = c.frees; *f; ++f)
            qnt_mempool_free(pool, runs[*f - 'a']);
        EXPECT_EQ(qnt_mempool_free_blocks(pool), c.free_blocks);
        char* answer = static_cast<char*>(qnt_mempool_alloc(pool, c.ask * 100));
        EXPECT_EQ(answer, c.at < 0 ? nullptr : pool->data + c.at * 100);
        qnt_mempool_destroy(pool);
    }
}

TEST_F(QntMempoolTest, BadArgumentsAndUnknownPointersChangeNothing)
{
    EXPECT_EQ(qnt_mempool_create(0, 10), nullptr);
    EXPECT_EQ(qnt_mempool_create(100, 0), nullptr);
    EXPECT_EQ(qnt_mempool_create(-1, 10), nullptr);
    EXPECT_EQ(qnt_mempool_alloc(nullptr, 10), nullptr);
    EXPECT_EQ(qnt_mempool_alloc(m_pool, 0), nullptr);
    EXPECT_EQ(qnt_mempool_alloc(m_pool, -5), nullptr);
    EXPECT_EQ(qnt_mempool_free_blocks(nullptr), 0);

    char* run = static_cast<char*>(qnt_mempool_alloc(m_pool, 300));
    ASSERT_EQ(run, Block(0));
    const char* frees[] = {nullptr, run + 1, Block(3), Block(5)};
    for (const char* pointer : frees)
        qnt_mempool_free(m_pool, const_cast<char*>(pointer));
    qnt_mempool_free(nullptr, run);
    EXPECT_EQ(qnt_mempool_free_blocks(m_pool), 7) << "only the start of a run in use frees it";
    qnt_mempool_free(m_pool, run);
    qnt_mempool_free(m_pool, run);
    EXPECT_EQ(qnt_mempool_free_blocks(m_pool), 10) << "a second free of the same run does nothing";
    qnt_mempool_destroy(nullptr);
}

} // namespace qnt_mempool_test_cases
