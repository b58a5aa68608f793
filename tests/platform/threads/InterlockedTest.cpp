/*
 * Pins what the interlocked calls return and store on a single thread, for integers and pointers,
 * then runs increments and decrements from four threads to show that no update is lost and that
 * each result belongs to its own operation.
 */
#include "win32/threads.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(InterlockedTest, EachOperationReturnsWhatThePlatformReturns)
{
    volatile LONG value = 5;
    // Increment and decrement give the new value; the others the value found.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 10), 5);
    EXPECT_EQ(value, 15);
    EXPECT_EQ(InterlockedExchange(&value, -1), 15);
    EXPECT_EQ(value, -1);

    const struct
    {
        LONG start, exchange, comparand;
        LONG returned, after;
        const char* what;
    } cases[] = {
        {7, 9, 7, 7, 9, "a match stores the exchange"},
        {7, 9, 8, 7, 7, "a mismatch leaves the value"},
        {INT32_MIN, 0, INT32_MIN, INT32_MIN, 0, "the extremes compare as signed values"},
    };
    // The result is the value found, stored or not, so success shows as result equal to comparand.
    // In the second row 7 is compared with 8: the result is 7 and 9 is not stored.
    for (const auto& c : cases) {
        value = c.start;
        EXPECT_EQ(InterlockedCompareExchange(&value, c.exchange, c.comparand), c.returned) << c.what;
        EXPECT_EQ(value, c.after) << c.what;
    }

    int a = 0, b = 0;
    PVOID volatile slot = &a;
    // A null comparand does not match &a, so the slot keeps its pointer.
    EXPECT_EQ(InterlockedCompareExchangePointer(&slot, &b, nullptr), &a);
    EXPECT_EQ(slot, &a);
    EXPECT_EQ(InterlockedCompareExchangePointer(&slot, &b, &a), &a);
    EXPECT_EQ(slot, &b);
    EXPECT_EQ(InterlockedExchangePointer(&slot, nullptr), &b);
    EXPECT_EQ(slot, nullptr);
}

TEST(InterlockedTest, ReferenceCountsSurviveContention)
{
    // A count kept at 1 by its owner never reaches 0 while other threads add and drop
    // references, and ends where it began.
    volatile LONG count = 1;
    volatile LONG zeroSeen = 0;
    std::thread workers[4];
    for (auto& worker : workers) {
        worker = std::thread([&] {
            for (int i = 0; i < 50000; ++i) {
                InterlockedIncrement(&count);
                // Tests the value the decrement itself returned; a separate read of count could
                // already include another thread's change. With the owner's reference in place the
                // result lies between 1 and 4.
                if (InterlockedDecrement(&count) == 0)
                    InterlockedIncrement(&zeroSeen);
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(zeroSeen, 0);
}

} // namespace
