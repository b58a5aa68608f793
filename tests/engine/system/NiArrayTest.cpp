#include "engine/system/NiArray.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace niarray_test {

int g_aiItems[8];
int* Item(int i)
{
    return &g_aiItems[i];
}

struct Shape
{
    size_t stCapacity;
    size_t stSize;
    size_t stNonNull;
};

void ExpectShape(const NiArray<int*>& kArray, const Shape& kShape, const char* pcWhat)
{
    EXPECT_EQ(kArray.GetCapacity(), kShape.stCapacity) << pcWhat;
    EXPECT_EQ(kArray.GetSize(), kShape.stSize) << pcWhat;
    EXPECT_EQ(kArray.GetEffectiveSize(), kShape.stNonNull) << pcWhat;
}

TEST(NiArrayTest, SetAtGrowsAndCountsNonNullSlots)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiArray<int*> kArray(2, 3);
        struct Step
        {
            size_t stIndex;
            int iItem; // -1 sets null
            Shape kAfter;
            const char* pcWhat;
        };
        const Step akSteps[] = {
            {0, 0, {2, 1, 1}, "a slot inside the capacity: no growth"},
            {0, 1, {2, 1, 1}, "replacing a set slot keeps the non-null count"},
            {4, 2, {7, 5, 2}, "an index past the capacity grows to index + grow-by"},
            {2, -1, {7, 5, 2}, "setting an empty slot empty changes no count"},
            {4, -1, {7, 5, 1}, "clearing a slot lowers the count but not the size"},
            {6, 3, {7, 7, 2}, "the last slot of the capacity needs no growth"},
            {7, 4, {10, 8, 3}, "one past the capacity grows again"},
        };
        for (const Step& kStep : akSteps) {
            ASSERT_TRUE(kArray.SetAt(kStep.stIndex, kStep.iItem < 0 ? nullptr : Item(kStep.iItem))) << kStep.pcWhat;
            ExpectShape(kArray, kStep.kAfter, kStep.pcWhat);
        }
        EXPECT_EQ(kArray.GetAt(0), Item(1));
        EXPECT_EQ(kArray.GetAt(7), Item(4));
        EXPECT_EQ(kArray.GetAt(8), nullptr); // past the size
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

TEST(NiArrayTest, SetCapacityDropsItemsBeyondIt)
{
    NiArray<int*> kArray(0, 1);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(kArray.SetAt(static_cast<size_t>(i), i == 1 || i == 4 ? nullptr : Item(i)));
    ExpectShape(kArray, {6, 6, 4}, "filled");

    // Two slots dropped, one of them empty: only the set one leaves the count.
    ASSERT_TRUE(kArray.SetCapacity(4));
    ExpectShape(kArray, {4, 4, 3}, "cut to 4");
    EXPECT_EQ(kArray.GetAt(3), Item(3));

    // Growing keeps every item and adds empty slots.
    ASSERT_TRUE(kArray.SetCapacity(9));
    ExpectShape(kArray, {9, 4, 3}, "grown to 9");
    for (size_t i = 4; i < 9; ++i)
        EXPECT_EQ(kArray.GetBase()[i], nullptr);

    ASSERT_TRUE(kArray.SetCapacity(0));
    ExpectShape(kArray, {0, 0, 0}, "no storage");
    EXPECT_EQ(kArray.GetBase(), nullptr);
}

TEST(NiArrayTest, AddGrowsByTheStepWhenFull)
{
    struct Case
    {
        size_t stInitial;
        size_t stGrowBy;
        std::vector<size_t> kCapacities; // after each of the adds
        const char* pcWhat;
    };
    const Case akCases[] = {
        {0, 1, {1, 2, 3, 4}, "grow-by 1 grows one slot at a time"},
        {0, 3, {3, 3, 3, 6}, "grow-by 3 grows when the third slot is used"},
        {2, 2, {2, 2, 4, 4}, "the initial capacity is used first"},
        {0, 0, {1, 2, 3, 4}, "grow-by 0 still makes room for the one item"},
    };
    for (const Case& kCase : akCases) {
        NiArray<int*> kArray(kCase.stInitial, kCase.stGrowBy);
        for (size_t i = 0; i < kCase.kCapacities.size(); ++i) {
            EXPECT_EQ(kArray.Add(Item(static_cast<int>(i))), static_cast<long>(i)) << kCase.pcWhat;
            EXPECT_EQ(kArray.GetCapacity(), kCase.kCapacities[i]) << kCase.pcWhat << ", add " << i;
        }
        EXPECT_EQ(kArray.GetSize(), kCase.kCapacities.size()) << kCase.pcWhat;
    }

    // An add goes at the used size, after an empty slot set there.
    NiArray<int*> kGapped(4, 1);
    kGapped.SetAt(1, nullptr);
    EXPECT_EQ(kGapped.Add(Item(0)), 2);
    EXPECT_EQ(kGapped.GetEffectiveSize(), 1u);
}

TEST(NiArrayTest, RemoveAtAndRemoveAll)
{
    NiArray<int*> kArray(8, 1);
    for (int i = 0; i < 5; ++i)
        kArray.Add(Item(i));

    // Removing inside the used range leaves a hole; the size stays.
    EXPECT_EQ(kArray.RemoveAt(1), Item(1));
    ExpectShape(kArray, {8, 5, 4}, "hole at 1");
    EXPECT_EQ(kArray.GetAt(1), nullptr);
    // Removing an empty slot or past the size answers null and changes nothing.
    EXPECT_EQ(kArray.RemoveAt(1), nullptr);
    EXPECT_EQ(kArray.RemoveAt(5), nullptr);
    ExpectShape(kArray, {8, 5, 4}, "nothing removed");
    // Removing the last item shrinks the size past the empty slots below it.
    EXPECT_EQ(kArray.RemoveAt(3), Item(3));
    EXPECT_EQ(kArray.RemoveAt(4), Item(4));
    ExpectShape(kArray, {8, 3, 2}, "top removed");

    kArray.RemoveAll();
    ExpectShape(kArray, {8, 0, 0}, "all removed, storage kept");
    EXPECT_EQ(kArray.Add(Item(7)), 0);
}

TEST(NiArrayTest, FailedGrowthChangesNothing)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiArray<int*> kArray(2, 2);
        kArray.Add(Item(0));
        kArray.Add(Item(1));

        NiMemorySetFailAfter(0);
        EXPECT_FALSE(kArray.SetAt(5, Item(2)));
        NiMemorySetFailAfter(0);
        EXPECT_EQ(kArray.Add(Item(2)), -1);
        NiMemorySetFailAfter(0);
        EXPECT_FALSE(kArray.SetCapacity(10));
        NiMemorySetFailAfter(-1);
        ExpectShape(kArray, {2, 2, 2}, "after the failures");
        EXPECT_EQ(kArray.GetAt(1), Item(1));

        // The 16-bit counts end at 65535 slots: the index 65535 cannot be held.
        EXPECT_FALSE(kArray.SetAt(65535, Item(3)));
        EXPECT_TRUE(kArray.SetAt(65534, Item(3)));
        EXPECT_EQ(kArray.GetCapacity(), 65535u);
        EXPECT_EQ(kArray.GetSize(), 65535u);
        EXPECT_EQ(kArray.Add(Item(4)), -1);

        // A wider size type holds more.
        NiArray<int*, uint32_t> kLarge(0, 1);
        EXPECT_TRUE(kLarge.SetAt(70000, Item(0)));
        EXPECT_EQ(kLarge.GetSize(), 70001u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

TEST(NiArrayTest, OwningItemsAreReleasedWhenDropped)
{
    auto spFirst = std::make_shared<int>(1);
    auto spSecond = std::make_shared<int>(2);
    {
        NiArray<std::shared_ptr<int>> kArray(0, 1);
        kArray.Add(spFirst);
        kArray.Add(spSecond);
        EXPECT_EQ(spSecond.use_count(), 2);
        EXPECT_EQ(kArray.GetEffectiveSize(), 2u);

        // Dropping a slot by shrinking releases its item; growing moves the rest intact.
        kArray.SetCapacity(1);
        EXPECT_EQ(spSecond.use_count(), 1);
        kArray.SetCapacity(5);
        EXPECT_EQ(spFirst.use_count(), 2);
        EXPECT_EQ(*kArray.GetAt(0), 1);

        // RemoveAt hands the reference back.
        std::shared_ptr<int> spOut = kArray.RemoveAt(0);
        EXPECT_EQ(spOut, spFirst);
        EXPECT_EQ(kArray.GetEffectiveSize(), 0u);
        kArray.Add(spSecond);
    }
    // The array released what it held, and the removed reference went with its holder.
    EXPECT_EQ(spFirst.use_count(), 1);
    EXPECT_EQ(spSecond.use_count(), 1);
}

// Slots held in the array itself: capacities up to their number take no block, larger ones
// move the items to a block and back; the items, the counts and the references held stay what
// a plain list of the same slots says at every step.
TEST(NiArrayTest, SlotsHeldInTheArrayFollowEveryCapacity)
{
    std::shared_ptr<int> aspItems[6];
    for (int i = 0; i < 6; ++i)
        aspItems[i] = std::make_shared<int>(i);
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiArray<std::shared_ptr<int>, uint16_t, 2> kArray(0, 1);
        std::vector<std::shared_ptr<int>> kModel;
        struct Step
        {
            const char* pcWhat;
            int iSetAt; // -1: a capacity change instead
            int iItem;  // -1 sets the slot empty
            size_t stCapacity;
            bool bBlock;
        };
        const Step akSteps[] = {
            {"one slot, in the array", -1, 0, 1, false},
            {"an item in it", 0, 0, 1, false},
            {"two slots, still in the array", -1, 0, 2, false},
            {"the second item", 1, 1, 2, false},
            {"a third slot goes to a block", 2, 2, 3, true},
            {"more slots in the block", -1, 0, 6, true},
            {"a late item", 5, 3, 6, true},
            {"back to two slots, in the array", -1, 0, 2, false},
            {"an item replaced in the array", 0, 4, 2, false},
            {"one slot", -1, 0, 1, false},
            {"a block again", 3, 5, 4, true},
            {"a slot emptied", 0, -1, 4, true},
            {"no slots", -1, 0, 0, false},
            {"one slot after none", -1, 0, 1, false},
            {"an item after none", 0, 1, 1, false},
        };
        for (const Step& kStep : akSteps) {
            SCOPED_TRACE(kStep.pcWhat);
            if (kStep.iSetAt < 0) {
                ASSERT_TRUE(kArray.SetCapacity(kStep.stCapacity));
                kModel.resize(kStep.stCapacity);
            } else {
                std::shared_ptr<int> spItem = kStep.iItem < 0 ? nullptr : aspItems[kStep.iItem];
                ASSERT_TRUE(kArray.SetAt(static_cast<size_t>(kStep.iSetAt), spItem));
                if (kModel.size() <= static_cast<size_t>(kStep.iSetAt))
                    kModel.resize(static_cast<size_t>(kStep.iSetAt) + 1);
                kModel[static_cast<size_t>(kStep.iSetAt)] = spItem;
            }
            EXPECT_EQ(kArray.GetCapacity(), kStep.stCapacity);
            EXPECT_EQ(NiMemoryLiveBlocks() - iBefore, kStep.bBlock ? 1 : 0);
            // Size: one past the last slot set; non-empty: the slots holding an item.
            size_t stSize = 0, stNonEmpty = 0;
            for (size_t i = 0; i < kModel.size(); ++i) {
                if (kModel[i]) {
                    stSize = i + 1;
                    ++stNonEmpty;
                }
            }
            EXPECT_LE(kArray.GetSize(), kStep.stCapacity);
            EXPECT_GE(kArray.GetSize(), stSize);
            EXPECT_EQ(kArray.GetEffectiveSize(), stNonEmpty);
            for (size_t i = 0; i < kModel.size(); ++i)
                EXPECT_EQ(kArray.GetAt(i), kModel[i]) << i;
            for (int i = 0; i < 6; ++i) {
                long lHeld = 0;
                for (const std::shared_ptr<int>& spSlot : kModel)
                    lHeld += spSlot == aspItems[i] ? 1 : 0;
                // Ours, the model's and the array's.
                EXPECT_EQ(aspItems[i].use_count(), 1 + 2 * lHeld) << "item " << i;
            }
        }
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
    for (const std::shared_ptr<int>& spItem : aspItems)
        EXPECT_EQ(spItem.use_count(), 1);

    // Slots held in the array need no storage; more slots fail cleanly without it.
    NiArray<int*, uint16_t, 1> kSmall;
    NiMemorySetFailFrom(0);
    bool bOne = kSmall.SetAt(0, Item(0));
    bool bTwo = kSmall.SetAt(1, Item(1));
    NiMemorySetFailAfter(-1);
    EXPECT_TRUE(bOne);
    EXPECT_FALSE(bTwo);
    EXPECT_EQ(kSmall.GetCapacity(), 1u);
    EXPECT_EQ(kSmall.GetAt(0), Item(0));
    EXPECT_EQ(kSmall.GetAt(1), nullptr);
}

} // namespace niarray_test
