#include "client/net/transport/qnt_sbuf.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <string>

namespace qnt_sbuf_test_cases {

class QntSbufTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qnt_array_table_set_max(QNT_MAX_ARRAY_DEFAULT);
        ASSERT_EQ(qnt_array_table_init(), QNT_OK);
        m_array = init_array(10, 2, "rb%d");
        ASSERT_GE(m_array, 0);
        ASSERT_EQ(qnt_sbuf_init(&m_queue, m_array), QNT_OK);
    }

    void TearDown() override
    {
        qnt_sbuf_free(&m_queue);
        qnt_array_table_finalize();
    }

    std::string Unread() const
    {
        char* data = nullptr;
        int len = -1;
        qnt_sbuf_peek(&m_queue, &data, &len);
        return std::string(data, static_cast<size_t>(len));
    }

    int m_array = -1;
    qnt_sbuf m_queue{};
};

TEST_F(QntSbufTest, PushMovesTheUnreadBytesToTheFrontWhenTheTailIsFull)
{
    ASSERT_EQ(qnt_sbuf_push(&m_queue, "0123456789", 10), 10);
    char read[4];
    ASSERT_EQ(qnt_sbuf_shrink(&m_queue, read, 4), 4);
    EXPECT_EQ(std::string(read, 4), "0123");
    EXPECT_EQ(qnt_sbuf_len(&m_queue), 6);
    EXPECT_EQ(qnt_sbuf_space(&m_queue), 4);

    // No room behind the write offset, but 4 bytes free in all: they fit after the move.
    EXPECT_EQ(qnt_sbuf_push(&m_queue, "abcd", 4), 4);
    EXPECT_EQ(Unread(), "456789abcd");
    EXPECT_EQ(m_queue.rofs, 0);
    EXPECT_EQ(qnt_sbuf_push(&m_queue, "x", 1), QNT_E_FULL);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
    EXPECT_EQ(Unread(), "456789abcd");
}

TEST_F(QntSbufTest, PushStoresAllOrNothing)
{
    ASSERT_EQ(qnt_sbuf_push(&m_queue, "abc", 3), 3);
    EXPECT_EQ(qnt_sbuf_push(&m_queue, "12345678", 8), QNT_E_FULL);
    EXPECT_EQ(Unread(), "abc");
    EXPECT_EQ(qnt_sbuf_push(&m_queue, "1234567", 7), 7);
    EXPECT_EQ(qnt_sbuf_space(&m_queue), 0);
    EXPECT_EQ(qnt_sbuf_push(&m_queue, "", 0), 0) << "an empty push fits a full queue";
}

TEST_F(QntSbufTest, ShrinkTakesWhatIsThere)
{
    struct Case
    {
        const char* pushed;
        int asked;
        bool keep; // with a destination, or discarding
        int removed;
        const char* left;
    };
    const Case cases[] = {
        {"abcdef", 2, true, 2, "cdef"},  // part of the bytes
        {"abcdef", 2, false, 2, "cdef"}, // a null destination discards them
        {"abc", 9, true, 3, ""},         // more than there is: all of them
        {"abc", 0, true, 0, "abc"},      // nothing asked
        {"abc", -4, true, 0, "abc"},     // a negative count takes nothing
        {"", 5, true, 0, ""},            // nothing unread
    };
    for (const Case& c : cases) {
        qnt_sbuf_shrink(&m_queue, nullptr, 1 << 20);
        int length = static_cast<int>(std::string(c.pushed).size());
        ASSERT_EQ(qnt_sbuf_push(&m_queue, c.pushed, length), length);
        char out[16] = {};
        EXPECT_EQ(qnt_sbuf_shrink(&m_queue, c.keep ? out : nullptr, c.asked), c.removed) << c.pushed;
        if (c.keep) {
            EXPECT_EQ(std::string(out, static_cast<size_t>(c.removed)), std::string(c.pushed, c.removed));
        }
        EXPECT_EQ(Unread(), c.left) << c.pushed;
    }
}

TEST_F(QntSbufTest, ShrinkingEverythingResetsBothOffsets)
{
    qnt_sbuf_push(&m_queue, "abcdefgh", 8);
    qnt_sbuf_shrink(&m_queue, nullptr, 3);
    EXPECT_EQ(m_queue.rofs, 3);
    EXPECT_EQ(qnt_sbuf_shrink(&m_queue, nullptr, 5), 5);
    EXPECT_EQ(m_queue.rofs, 0);
    EXPECT_EQ(m_queue.wofs, 0);
    EXPECT_EQ(qnt_sbuf_space(&m_queue), 10);
}

TEST_F(QntSbufTest, StorageComesFromTheArrayAndGoesBack)
{
    EXPECT_EQ(qnt_sbuf_is_ready(&m_queue), 1);
    EXPECT_EQ(m_queue.capacity, 10);
    EXPECT_EQ(qnt_get_array_usenum(m_array), 1);

    qnt_sbuf second{};
    ASSERT_EQ(qnt_sbuf_init(&second, m_array), QNT_OK);
    qnt_sbuf third{};
    EXPECT_EQ(qnt_sbuf_init(&third, m_array), QNT_E_FULL) << "both elements are taken";
    EXPECT_EQ(qnt_sbuf_is_ready(&third), 0);
    EXPECT_EQ(qnt_sbuf_init(&third, m_array + 1), QNT_E_INVALID_ARGUMENT) << "no such array";

    qnt_sbuf_free(&second);
    EXPECT_EQ(qnt_sbuf_is_ready(&second), 0);
    EXPECT_EQ(qnt_get_array_usenum(m_array), 1);
    qnt_sbuf_free(&second); // freeing a queue without storage does nothing
    qnt_sbuf_free(nullptr);
    EXPECT_EQ(qnt_get_array_usenum(m_array), 1);
    EXPECT_EQ(qnt_sbuf_is_ready(nullptr), 0);

    // A queue without storage holds nothing and takes nothing.
    EXPECT_EQ(qnt_sbuf_len(&third), 0);
    EXPECT_EQ(qnt_sbuf_space(&third), 0);
    EXPECT_EQ(qnt_sbuf_push(&third, "a", 1), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_sbuf_shrink(&third, nullptr, 1), 0);
}

TEST_F(QntSbufTest, PeekStoresOnlyWhatIsAskedFor)
{
    qnt_sbuf_push(&m_queue, "abc", 3);
    qnt_sbuf_shrink(&m_queue, nullptr, 1);
    char* data = nullptr;
    qnt_sbuf_peek(&m_queue, &data, nullptr);
    EXPECT_EQ(data, m_queue.data + 1);
    int len = 0;
    qnt_sbuf_peek(&m_queue, nullptr, &len);
    EXPECT_EQ(len, 2);
}

} // namespace qnt_sbuf_test_cases
