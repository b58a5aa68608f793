#include "client/data/RvTextMember.h"

#include "client/data/RvNestedType.h"
#include "engine/system/NiMemory.h"
#include "tests/client/data/EveryKindTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace rvmember_test {

template <class T> bool AllZeroBytes(const T& kObject)
{
    unsigned char aucZero[sizeof(T)] = {};
    return std::memcmp(&kObject, aucZero, sizeof(T)) == 0;
}

RvCorrectTblItem Correct(int32_t iValue)
{
    RvCorrectTblItem kItem;
    std::memcpy(kItem.m_aucBytes, &iValue, sizeof(iValue));
    return kItem;
}

TEST(RvMemberTest, TheEmptyStateIsAllZeroBytes)
{
    RvTextMember kText;
    RvCorrectTbl kList;
    RvCModelMotionMap kMap;
    EXPECT_TRUE(AllZeroBytes(kText));
    EXPECT_TRUE(AllZeroBytes(kList));
    EXPECT_TRUE(AllZeroBytes(kMap));
    EXPECT_STREQ(kText.c_str(), "");
    EXPECT_EQ(kList.begin(), kList.end());
    EXPECT_EQ(kMap.begin(), kMap.end());
    // Emptied again, a member goes back to zero bytes.
    kText.assign("x");
    kList.push_back(Correct(1));
    kMap.insert(1, RvCModelMotionMapItem{});
    EXPECT_FALSE(AllZeroBytes(kText));
    kText.clear();
    kList.clear();
    kMap.clear();
    EXPECT_TRUE(AllZeroBytes(kText));
    EXPECT_TRUE(AllZeroBytes(kList));
    EXPECT_TRUE(AllZeroBytes(kMap));
    // Assigning an empty text owns nothing either.
    kText.assign("");
    EXPECT_TRUE(AllZeroBytes(kText));
}

TEST(RvMemberTest, CopiesAreDeepAndMovesLeaveTheSourceEmpty)
{
    int64_t llBefore = NiMemoryLiveBlocks();
    {
        RvTextMember kText;
        kText.assign("alpha");
        RvTextMember kCopy(kText);
        kCopy.assign("beta");
        EXPECT_STREQ(kText.c_str(), "alpha");
        RvTextMember kMoved(std::move(kCopy));
        EXPECT_STREQ(kMoved.c_str(), "beta");
        EXPECT_TRUE(kCopy.empty());
        kMoved = kText;
        EXPECT_STREQ(kMoved.c_str(), "alpha");
        kMoved = RvTextMember();
        EXPECT_TRUE(kMoved.empty());
        RvTextMember& kSelf = kText;
        kText = kSelf;
        kText = std::move(kSelf);
        EXPECT_STREQ(kText.c_str(), "alpha");

        RvCorrectTbl kList;
        kList.push_back(Correct(4));
        RvCorrectTbl kListCopy;
        kListCopy = kList;
        kListCopy.push_back(Correct(5));
        EXPECT_EQ(kList.size(), 1u);
        EXPECT_EQ(kListCopy.size(), 2u);
        RvCorrectTbl kListMoved;
        kListMoved = std::move(kListCopy);
        EXPECT_TRUE(kListCopy.empty());
        EXPECT_EQ(kListMoved[1].Get<int32_t>(0), 5);
        kListMoved = RvCorrectTbl();
        EXPECT_TRUE(kListMoved.empty());

        RvTalkMsgMap kMap;
        EXPECT_TRUE(kMap.insert(0, RvTalkMsgMapItem{}));
        // An insert never replaces.
        EXPECT_FALSE(kMap.insert(0, RvTalkMsgMapItem{}));
        RvTalkMsgMap kMapCopy(kMap);
        kMapCopy.insert(1, RvTalkMsgMapItem{});
        EXPECT_EQ(kMap.size(), 1u);
        EXPECT_EQ(kMapCopy.size(), 2u);
        RvTalkMsgMap kMapMoved(std::move(kMapCopy));
        EXPECT_TRUE(kMapCopy.empty());
        EXPECT_NE(kMapMoved.find(1), nullptr);
        EXPECT_EQ(kMapMoved.find(2), nullptr);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), llBefore);
}

TEST(RvMemberTest, ARecordCopiesItsMembers)
{
    int64_t llBefore = NiMemoryLiveBlocks();
    {
        everykind_test::EveryKindRecord kRecord{};
        kRecord.m_iId = 3;
        kRecord.m_kName.assign("named");
        kRecord.m_kSkills.push_back(12);
        everykind_test::EveryKindRecord kCopy = kRecord;
        kRecord.m_kName.assign("renamed");
        kRecord.m_kSkills.clear();
        EXPECT_EQ(kCopy.m_iId, 3);
        EXPECT_STREQ(kCopy.m_kName.c_str(), "named");
        ASSERT_EQ(kCopy.m_kSkills.size(), 1u);
        EXPECT_EQ(kCopy.m_kSkills[0], 12);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), llBefore);
}

TEST(RvMemberTest, ItemsReadOnlyInsideThemselves)
{
    RvTalkMsgMapItem kItem{};
    std::memset(kItem.m_aucBytes, 'a', sizeof(kItem.m_aucBytes));
    // A text without a NUL ends with the item.
    EXPECT_EQ(kItem.TextAt(190), "aaaaaa");
    EXPECT_EQ(kItem.TextAt(196), "");
    // A value that would reach past the item reads as 0.
    EXPECT_EQ(kItem.Get<int32_t>(193), 0);
    EXPECT_EQ(kItem.Get<int32_t>(1000), 0);
    EXPECT_EQ(kItem.Get<uint8_t>(195), 'a');
}

} // namespace rvmember_test
