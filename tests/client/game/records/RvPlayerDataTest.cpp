/*
 * Checks the lookups that the player record offers over its own tables: shortcut slots by page and
 * slot, posts by id, quests by id and by bit, and fusion skills by index. Each test fills the
 * public members directly and then asks through the accessors, so a change of layout shows up as a
 * wrong answer. An address outside a table has to come back as null or false. The fusion test also
 * copies a raw table record into its typed form before reading it back through an entry.
 */
#include "client/game/records/RvPlayerData.h"

#include <gtest/gtest.h>

#include <cstring>

// A slot inside the bar gives a pointer even when it is empty, so callers tell an empty slot by
// its zero kind and content id, not by null.
TEST(RvPlayerDataMembersTest, ShortcutBarIsTenEmptyPagesOfSixteen)
{
    RvPlayerDataPtr spPlayer = new RvPlayerData();
    for (int iPage = 0; iPage < 10; ++iPage) {
        for (int iSlot = 0; iSlot < 16; ++iSlot) {
            const RvShortcutEntry* pkSlot = spPlayer->GetShortcut(iPage, iSlot);
            ASSERT_NE(pkSlot, nullptr);
            EXPECT_EQ(pkSlot->m_kind, 0);
            EXPECT_EQ(pkSlot->m_contentId, 0);
        }
    }
    struct Case
    {
        int iPage;
        int iSlot;
    };
    // Outside the bar in either direction.
    const Case akOutside[] = {{10, 0}, {-1, 0}, {0, 16}, {0, -1}, {255, 255}};
    for (const Case& kCase : akOutside)
        EXPECT_EQ(spPlayer->GetShortcut(kCase.iPage, kCase.iSlot), nullptr) << kCase.iPage << "," << kCase.iSlot;
    // The last slot of the last page is the last of the 160 entries.
    EXPECT_EQ(spPlayer->GetShortcut(9, 15), &spPlayer->m_shortcuts[9][15]);
}

// Ids may repeat in the list. Both calls act on the first match only, so removing 9 drops the
// entry of kind 1 and the next search finds the one of kind 2.
TEST(RvPlayerDataMembersTest, PostsAreFoundAndRemovedByFirstId)
{
    RvPlayerDataPtr spPlayer = new RvPlayerData();
    EXPECT_EQ(RvPostRecord().m_state, 255);
    spPlayer->m_posts.resize(3);
    spPlayer->m_posts[0].m_postId = 4;
    spPlayer->m_posts[1].m_postId = 9;
    spPlayer->m_posts[1].m_kind = 1;
    spPlayer->m_posts[2].m_postId = 9;
    spPlayer->m_posts[2].m_kind = 2;
    ASSERT_NE(spPlayer->FindPost(9), nullptr);
    EXPECT_EQ(spPlayer->FindPost(9)->m_kind, 1);
    EXPECT_EQ(spPlayer->FindPost(5), nullptr);
    EXPECT_TRUE(spPlayer->RemovePost(9));
    ASSERT_EQ(spPlayer->m_posts.size(), 2u);
    EXPECT_EQ(spPlayer->FindPost(9)->m_kind, 2);
    EXPECT_FALSE(spPlayer->RemovePost(5));
}

TEST(RvPlayerDataMembersTest, QuestTablesAndTheCompletedSet)
{
    RvPlayerDataPtr spPlayer = new RvPlayerData();
    spPlayer->m_activeQuests[12].m_state = 3;
    spPlayer->m_completedQuests[1023].m_state = 255;
    // The set holds one bit per quest id, lowest bit first: 1023 is byte 127, bit 7, hence 0x80.
    // It is filled apart from the completed table, because the two lookups read different members.
    spPlayer->m_completedQuestSet[127] = 0x80;
    ASSERT_NE(spPlayer->FindActiveQuest(12), nullptr);
    EXPECT_EQ(spPlayer->FindActiveQuest(12)->m_state, 3);
    EXPECT_EQ(spPlayer->FindActiveQuest(1023), nullptr);
    EXPECT_NE(spPlayer->FindCompletedQuest(1023), nullptr);
    EXPECT_EQ(spPlayer->FindCompletedQuest(12), nullptr);
    EXPECT_TRUE(spPlayer->TestCompletedQuest(1023));
    EXPECT_FALSE(spPlayer->TestCompletedQuest(1022));
    EXPECT_FALSE(spPlayer->TestCompletedQuest(1024));
}

TEST(RvPlayerDataMembersTest, FusionSkillEntryReadsItsNeedsFromTheFusionRecord)
{
    // The 48-byte table record: skill id, flag, six devil ids, then the four carried values.
    RvDevilFusionDataRecord kData = {};
    // Elements 1 and 8 are only placeholders, since the record has single bytes at offsets 4 and
    // 32, which are written separately. Elements 2 to 7 land at bytes 8 to 31 and elements 9 to 11
    // at bytes 36 to 47.
    const int32_t aiValues[] = {40100, 0, 11, 12, -1, 0, 0, 13, 0, 2, 40200, 77};
    std::memcpy(kData.m_aucBytes, &aiValues[0], 4);
    kData.m_aucBytes[4] = 1;
    std::memcpy(kData.m_aucBytes + 8, &aiValues[2], 24);
    kData.m_aucBytes[32] = 3;
    std::memcpy(kData.m_aucBytes + 36, &aiValues[9], 12);

    RvFusionSkillEntry kEntry;
    EXPECT_EQ(kEntry.m_commandId, 5700);
    kEntry.m_fusionRecord = RvFusionSkillRecord::FromData(kData);
    EXPECT_EQ(kEntry.m_fusionRecord.m_skillId, 40100);
    EXPECT_EQ(kEntry.m_fusionRecord.m_specialFlag, 1);
    EXPECT_EQ(kEntry.m_fusionRecord.m_devilIds[0], 11);
    EXPECT_EQ(kEntry.m_fusionRecord.m_devilIds[5], 13);
    EXPECT_EQ(kEntry.m_fusionRecord.m_effectSkillId, 40200);
    EXPECT_EQ(kEntry.m_fusionRecord.m_greatDevilId, 77);
    EXPECT_EQ(kEntry.GetRequiredGaugeLevel(), 3);
    EXPECT_EQ(kEntry.GetRequiredItemCount(), 2);

    RvPlayerDataPtr spPlayer = new RvPlayerData();
    EXPECT_EQ(spPlayer->GetFusionSkill(0), nullptr);
    spPlayer->m_fusionSkills.push_back(kEntry);
    ASSERT_NE(spPlayer->GetFusionSkill(0), nullptr);
    EXPECT_EQ(spPlayer->GetFusionSkill(0)->GetRequiredItemCount(), 2);
    EXPECT_EQ(spPlayer->GetFusionSkill(1), nullptr);
}
