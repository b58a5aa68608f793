/*
 * Creates and releases a unit's data blocks by bit mask, and works out end times and counters for
 * status effects. One helper handles each mask bit and leaves the handle null both for an unset
 * bit and for a failed allocation; HasAllBlocks tells the two apart, since it tests only the bits
 * that were asked for.
 */
#include "client/game/records/RvUnitData.h"

#include "client/game/records/RvPlayerData.h"

#include <new>

RvUnitStatus::RvUnitStatus() = default;
RvUnitStatus::~RvUnitStatus() = default;

bool RvUnitStatus::HasStatusEffect801() const
{
    return m_statusEffects.count(FORM_CHANGE_EFFECT) != 0;
}

float RvUnitStatus::StatusEffectEndTime(int32_t iDuration, uint8_t ucTimeKind, float fNow, int64_t llCalendarNow)
{
    if (iDuration < 1)
        return -1.0f;
    // With an end of 1000060, a calendar now of 1000000 and fNow 50.0, the effect ends at 110.0;
    // an end already past gives a time before fNow.
    if (ucTimeKind == 1 || ucTimeKind == 4) {
        // The seconds left first, in whole numbers: a float of calendar seconds is only exact
        // to about two minutes.
        return fNow + static_cast<float>(static_cast<int64_t>(iDuration) - llCalendarNow);
    }
    // Integer division drops the rest: 2500 ms adds 2 seconds, and 999 ms ends at fNow itself.
    return fNow + static_cast<float>(iDuration / 1000);
}

// Uncounting must pass the same flags and pose as counting did, or the counters drift.
void RvUnitStatus::CountStatusEffect(uint8_t ucFlags, bool bPose, int iStep)
{
    if (bPose)
        m_effectCountVisual += iStep;
    // Entry i belongs to flag bit 1 << i, so flags 0x05 step the Bit1 and Bit4 counters.
    int32_t* apiCounters[] = {&m_effectCountBit1, &m_effectCountBit2, &m_effectCountBit4, &m_effectCountBit8,
                              &m_effectCountBit16};
    for (int i = 0; i < 5; ++i) {
        if (ucFlags & (1u << i))
            *apiCounters[i] += iStep;
    }
}

RvUnitAppearance::RvUnitAppearance() = default;
RvUnitAppearance::~RvUnitAppearance() = default;
RvUnitDevilInfo::RvUnitDevilInfo() = default;
RvUnitDevilInfo::~RvUnitDevilInfo() = default;
RvUnitNpcInfo::RvUnitNpcInfo() = default;
RvUnitNpcInfo::~RvUnitNpcInfo() = default;
RvUnitPickContents::RvUnitPickContents() = default;
RvUnitPickContents::~RvUnitPickContents() = default;

RvPlayerUiState::RvPlayerUiState()
{
    // The header gives this array no initialiser, so its values are set here.
    for (bool& bAscending : m_sortAscending)
        bAscending = true;
}

namespace {

// A block whose allocation fails leaves its reference null; the unit then simply lacks it.
template <class Block> void CreateUnitBlock(uint32_t uiMask, uint32_t uiBit, NiRefHandle<Block>& kHandle)
{
    if (!(uiMask & uiBit))
        return;
    try {
        kHandle = new Block();
    } catch (const std::bad_alloc&) {
        kHandle = nullptr;
    }
}

} // namespace

RvUnitData::RvUnitData(uint32_t uiMask) : m_mask(uiMask)
{
    CreateUnitBlock(uiMask, RV_UNIT_STATUS, m_status);
    CreateUnitBlock(uiMask, RV_UNIT_SERVER_IDS, m_serverIds);
    CreateUnitBlock(uiMask, RV_UNIT_APPEARANCE, m_appearance);
    CreateUnitBlock(uiMask, RV_UNIT_PLAYER_DATA, m_playerData);
    CreateUnitBlock(uiMask, RV_UNIT_DEVIL_INFO, m_devilInfo);
    CreateUnitBlock(uiMask, RV_UNIT_PARTNER_INFO, m_partnerInfo);
    CreateUnitBlock(uiMask, RV_UNIT_NPC_INFO, m_npcInfo);
    CreateUnitBlock(uiMask, RV_UNIT_PICK_CONTENTS, m_pickContents);
    CreateUnitBlock(uiMask, RV_UNIT_UI_STATE, m_uiState);
}

// Left to themselves, the members would be destroyed in reverse order of declaration.
RvUnitData::~RvUnitData()
{
    // Released in member order, the status block first.
    m_status = nullptr;
    m_serverIds = nullptr;
    m_appearance = nullptr;
    m_playerData = nullptr;
    m_devilInfo = nullptr;
    m_partnerInfo = nullptr;
    m_npcInfo = nullptr;
    m_pickContents = nullptr;
    m_uiState = nullptr;
    // Not owned, so only the pointer is cleared.
    m_modelData = nullptr;
}

bool RvUnitData::HasAllBlocks() const
{
    // The order must follow the mask bits: mask 0x45 checks entries 0, 2 and 6.
    const bool abPresent[] = {
        m_status.Get() != nullptr,     m_serverIds.Get() != nullptr,    m_appearance.Get() != nullptr,
        m_playerData.Get() != nullptr, m_devilInfo.Get() != nullptr,    m_partnerInfo.Get() != nullptr,
        m_npcInfo.Get() != nullptr,    m_pickContents.Get() != nullptr, m_uiState.Get() != nullptr};
    for (size_t i = 0; i < sizeof(abPresent) / sizeof(abPresent[0]); ++i) {
        if ((m_mask & (1u << i)) && !abPresent[i])
            return false;
    }
    return true;
}
