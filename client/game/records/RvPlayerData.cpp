/*
 * Answers lookups on the player's stored data. The flag tests share one bounds-checked bit helper,
 * while the searches hand out pointers into the members themselves, or null when nothing matches.
 * Such a pointer must not be used after its element is erased.
 */
#include "client/game/records/RvPlayerData.h"

namespace {

// Bit n sits in byte n / 8, lowest bit first: n = 13 tests bit 5 of byte 1. The range check runs
// first, so an n at or past uiBits reads no memory.
bool TestPlayerBit(const uint8_t* pucSet, uint32_t uiBits, uint32_t n)
{
    return n < uiBits && (pucSet[n / 8] >> (n % 8) & 1) != 0;
}

} // namespace

RvPlayerData::RvPlayerData()
{
    m_ownPartyPost.m_postId = -1;
    m_ownPartyEntryPost.m_postId = -1;
    m_ownClanPost.m_postId = -1;
    m_ownClanEntryPost.m_postId = -1;
}

RvPlayerData::~RvPlayerData()
{
    // Reverse member order, as the members' own destructors would; the devil list last.
    m_tank.clear();
    m_bazaarStock.clear();
    m_posts.clear();
    m_devilBank.clear();
    for (int i = BANK_BOXES - 1; i >= 0; --i)
        m_bankBoxes[i].clear();
    m_completedQuests.clear();
    m_activeQuests.clear();
    m_fusionSkills.clear();
    m_experts.clear();
    m_skillCostModifiers.clear();
    m_skills.clear();
    m_devils.clear();
}

bool RvPlayerData::TestFlagSet256(uint32_t n) const
{
    return TestPlayerBit(m_flagSet, 256, n);
}

bool RvPlayerData::TestFlagSetB(uint32_t n) const
{
    return TestPlayerBit(m_flagSetB, 256, n);
}

bool RvPlayerData::TestIdFlag(uint32_t n) const
{
    return TestPlayerBit(m_devilBook, 4096, n);
}

bool RvPlayerData::TestFlag5000(int32_t iId) const
{
    if (iId < 5000 || iId > 6023)
        return false;
    // Id 5000 is bit 0 and 6023 is bit 1023. Checking the signed id beforehand keeps the
    // subtraction from overflowing on very negative ids.
    return TestPlayerBit(m_flags5000, 1024, static_cast<uint32_t>(iId - 5000));
}

bool RvPlayerData::TestCompletedQuest(uint32_t uiQuestId) const
{
    return TestPlayerBit(m_completedQuestSet, QUEST_SET_BITS, uiQuestId);
}

RvShortcutEntry* RvPlayerData::GetShortcut(int iPage, int iSlot)
{
    if (iPage < 0 || iPage >= SHORTCUT_PAGES || iSlot < 0 || iSlot >= SHORTCUT_SLOTS)
        return nullptr;
    return &m_shortcuts[iPage][iSlot];
}

const RvShortcutEntry* RvPlayerData::GetShortcut(int iPage, int iSlot) const
{
    // The cast only selects the non-const overload, which modifies nothing, so both share one
    // bounds check.
    return const_cast<RvPlayerData*>(this)->GetShortcut(iPage, iSlot);
}

RvPostRecord* RvPlayerData::FindPost(int32_t iPostId)
{
    for (RvPostRecord& kPost : m_posts) {
        if (kPost.m_postId == iPostId)
            return &kPost;
    }
    return nullptr;
}

bool RvPlayerData::RemovePost(int32_t iPostId)
{
    for (auto kAt = m_posts.begin(); kAt != m_posts.end(); ++kAt) {
        if (kAt->m_postId == iPostId) {
            // Erasing invalidates kAt, so the loop must end here; a second post with the same id
            // would stay.
            m_posts.erase(kAt);
            return true;
        }
    }
    return false;
}

RvQuestEntry* RvPlayerData::FindActiveQuest(uint16_t usQuestId)
{
    // find leaves the map unchanged for an unknown id, where operator[] would insert an empty
    // quest.
    auto kAt = m_activeQuests.find(usQuestId);
    return kAt == m_activeQuests.end() ? nullptr : &kAt->second;
}

RvQuestEntry* RvPlayerData::FindCompletedQuest(uint16_t usQuestId)
{
    auto kAt = m_completedQuests.find(usQuestId);
    return kAt == m_completedQuests.end() ? nullptr : &kAt->second;
}

const RvFusionSkillEntry* RvPlayerData::GetFusionSkill(size_t stIndex) const
{
    return stIndex < m_fusionSkills.size() ? &m_fusionSkills[stIndex] : nullptr;
}
