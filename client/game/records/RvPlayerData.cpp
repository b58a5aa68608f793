#include "client/game/records/RvPlayerData.h"

namespace {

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
    m_devilBank.clear();
    for (int i = BANK_BOXES - 1; i >= 0; --i)
        m_bankBoxes[i].clear();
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
    return TestPlayerBit(m_flags5000, 1024, static_cast<uint32_t>(iId - 5000));
}
