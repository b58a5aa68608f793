/*
 * Checks that rand and srand follow a fixed recurrence value for value, with separate state on
 * each thread. ExpectedSequence computes the reference numbers on its own, while Draw and
 * DrawOnNewThread collect what the generator really gives, so a test compares two vectors that
 * start from the same seed. Seeds outlive a test, so the fixture resets the generator before and
 * after it.
 */
#include "win32/crt.h"

#include "platform/testing/crt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The platform's generator, written out from its definition.
std::vector<int> ExpectedSequence(uint32_t seed, size_t count)
{
    std::vector<int> values;
    for (size_t i = 0; i < count; ++i) {
        // The 64-bit product cannot overflow, and the cast keeps its low 32 bits as the next
        // state. Seed 1 becomes 2745024, whose bits 16 to 30 give 41, the first value.
        seed = static_cast<uint32_t>(seed * 214013ull + 2531011ull);
        values.push_back(static_cast<int>((seed >> 16) & 0x7fff));
    }
    return values;
}

std::vector<int> Draw(size_t count)
{
    std::vector<int> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(rand());
    return values;
}

std::vector<int> DrawOnNewThread(size_t count)
{
    std::vector<int> values;
    // Joined before the return, so values is complete and the captured reference still valid.
    std::thread([&] { values = Draw(count); }).join();
    return values;
}

class RandomTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetRand(); }
    void TearDown() override { plat::testing::ResetRand(); }
};

TEST_F(RandomTest, StartsFromSeedOne)
{
    static_assert(RAND_MAX == 32767);
    std::vector<int> values = Draw(2000);
    EXPECT_EQ(values, ExpectedSequence(1, 2000));
    // The first values every program of the platform has seen.
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 3), (std::vector<int>{41, 18467, 6334}));
    for (int value : values)
        ASSERT_TRUE(value >= 0 && value <= RAND_MAX) << value;
}

TEST_F(RandomTest, SrandRestartsTheSequence)
{
    struct Case
    {
        unsigned int seed;
        const char* what;
    } cases[] = {
        {0, "seed 0 is an ordinary seed"},
        {1, "seed 1 gives the start-up sequence again"},
        {12345, "an arbitrary seed"},
        {0xFFFFFFFFu, "the state wraps at 32 bits"},
    };
    for (const Case& c : cases) {
        // Moves the generator off its start, so that a srand without effect would show, even for
        // seed 1.
        Draw(7);
        srand(c.seed);
        EXPECT_EQ(Draw(500), ExpectedSequence(c.seed, 500)) << c.what;
    }
    std::srand(77);
    EXPECT_EQ(std::rand(), ExpectedSequence(77, 1)[0]) << "std:: spelling reaches the same generator";
}

TEST_F(RandomTest, EachThreadHasItsOwnSequence)
{
    srand(4242);
    Draw(10);
    EXPECT_EQ(DrawOnNewThread(50), ExpectedSequence(1, 50)) << "a new thread starts from seed 1";
    // Ten values were drawn before the other thread ran, so the next one here is index 10, the
    // eleventh.
    EXPECT_EQ(rand(), ExpectedSequence(4242, 11)[10]) << "the other thread did not move this one";
}

TEST_F(RandomTest, SteeringReseedsEveryThread)
{
    // Gives this thread a state of its own first, which the new seed has to replace.
    Draw(3);
    plat::testing::SetRandSeed(99);
    EXPECT_EQ(Draw(20), ExpectedSequence(99, 20)) << "a thread that had already drawn";
    EXPECT_EQ(DrawOnNewThread(20), ExpectedSequence(99, 20)) << "a thread started afterwards";
    srand(5);
    EXPECT_EQ(Draw(5), ExpectedSequence(5, 5)) << "srand still works after steering";
    plat::testing::ResetRand();
    EXPECT_EQ(Draw(5), ExpectedSequence(1, 5));
    EXPECT_EQ(DrawOnNewThread(5), ExpectedSequence(1, 5));
}

} // namespace
