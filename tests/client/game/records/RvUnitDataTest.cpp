/*
 * Pins down how a unit's data is put together and shared, and the small rules of the records
 * inside it. A mask given to the constructor picks the blocks to create, and reference counting
 * then keeps the data or a single block alive for as long as someone holds it. The object and
 * memory counters are compared with a value taken at the start of a test, so a leaked block shows
 * as a difference. The other tests cover initial values, bit sets, status effect times and
 * counters, durability rounding, and the item messages.
 */
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <cstring>
#include <limits>

namespace {

// Which of the nine blocks exist, in mask-bit order.
uint32_t BlocksOf(const RvUnitData& kData)
{
    // Each block reports the same bit that requests it in the mask, so the result can be compared
    // directly with the constructor's argument.
    uint32_t uiBlocks = 0;
    uiBlocks |= kData.m_status ? 0x1u : 0u;
    uiBlocks |= kData.m_serverIds ? 0x2u : 0u;
    uiBlocks |= kData.m_appearance ? 0x4u : 0u;
    uiBlocks |= kData.m_playerData ? 0x8u : 0u;
    uiBlocks |= kData.m_devilInfo ? 0x10u : 0u;
    uiBlocks |= kData.m_partnerInfo ? 0x20u : 0u;
    uiBlocks |= kData.m_npcInfo ? 0x40u : 0u;
    uiBlocks |= kData.m_pickContents ? 0x80u : 0u;
    uiBlocks |= kData.m_uiState ? 0x100u : 0u;
    return uiBlocks;
}

TEST(RvUnitDataTest, EachMaskCreatesExactlyItsBlocks)
{
    struct Case
    {
        uint32_t uiMask;
        uint32_t uiBlocks;
    };
    const Case akCases[] = {
        {0x10F, 0x10F},
        {0x05, 0x05},
        {0x33, 0x33},
        {0x13, 0x13},
        {0x51, 0x51},
        {0x45, 0x45},
        {0xC1, 0xC1},
        {0x31, 0x31},
        {0x11, 0x11},
        {0x100, 0x100},
        {0x0, 0x0},
        // Bits above 0x100 mean nothing.
        {0xFFFFFE00u, 0x0},
        {0xFFFFFFFFu, 0x1FF},
    };
    for (const Case& kCase : akCases) {
        RvUnitDataPtr spData = new RvUnitData(kCase.uiMask);
        // The mask is kept exactly as given, including bits that create nothing, so it can't be
        // read as a list of the blocks that exist.
        EXPECT_EQ(spData->m_mask, kCase.uiMask);
        EXPECT_EQ(BlocksOf(*spData), kCase.uiBlocks) << std::hex << kCase.uiMask;
        EXPECT_EQ(spData->m_modelData, nullptr);
        if (spData->m_status) {
            // The data holds the only reference to a new block; an extra one here would keep the
            // block alive after its data is gone.
            EXPECT_EQ(spData->m_status->GetRefCount(), 1u);
        }
    }
}

TEST(RvUnitDataTest, LiveObjectsGoBackOnceTheLastHolderLetsGo)
{
    const unsigned int uiStart = NiRefObject::GetTotalObjectCount();
    RvUnitDataPtr spUnit = new RvUnitData(0x10F);
    // Mask 0x10F has five bits set, so five blocks plus the data object itself make six counted
    // objects.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart + 6);
    {
        // A message still holding the data keeps every block after the unit lets go.
        RvUnitDataPtr spMessage = spUnit;
        spUnit = nullptr;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart + 6);
        ASSERT_TRUE(spMessage->m_playerData);
        spMessage->m_status->m_level = 12;
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart);

    // A task keeping one block keeps only that block.
    RvUnitStatusPtr spKept;
    {
        RvUnitDataPtr spData = new RvUnitData(0x05);
        spKept = spData->m_status;
    }
    // The data object and the appearance block are gone, which leaves the status block as the one
    // extra object.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart + 1);
    spKept = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart);
}

// A block that can't be allocated is left null and construction goes on, so code that uses a block
// has to test it even when its mask bit is set. Only a failure to allocate the data object itself
// throws.
TEST(RvUnitDataTest, AFailedBlockAllocationLeavesOnlyThatBlockOut)
{
    const int64_t llLiveBlocks = NiMemoryLiveBlocks();
    {
        // The header is the first allocation; the status block the second.
        NiMemorySetFailAfter(1);
        RvUnitDataPtr spData = new RvUnitData(0x05);
        // Failing is switched off before the checks, which may allocate memory themselves.
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(BlocksOf(*spData), 0x04u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), llLiveBlocks);
    // With no allocation allowed first, the data object itself fails. The live block count must
    // then be back at its start, so the throw leaves nothing behind.
    NiMemorySetFailAfter(0);
    EXPECT_THROW(new RvUnitData(0x05), std::bad_alloc);
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(NiMemoryLiveBlocks(), llLiveBlocks);
}

TEST(RvUnitDataTest, NewBlocksHoldTheirInitialValues)
{
    RvUnitDataPtr spData = new RvUnitData(0x1FF);
    const RvUnitStatus& kStatus = *spData->m_status;
    EXPECT_EQ(kStatus.m_level, 1);
    EXPECT_TRUE(kStatus.m_canAct);
    EXPECT_EQ(kStatus.m_partnerUnitId, -1);
    EXPECT_EQ(kStatus.m_targetId, -1);
    EXPECT_EQ(kStatus.m_actionItemId, -1);
    EXPECT_STREQ(kStatus.m_name, "");
    EXPECT_STREQ(kStatus.m_titleText, "");
    EXPECT_TRUE(kStatus.m_clanName.empty());
    EXPECT_TRUE(kStatus.m_statusEffects.empty());
    EXPECT_EQ(kStatus.m_params[116].m_secondValue, 0);

    const RvUnitAppearance& kLook = *spData->m_appearance;
    EXPECT_EQ(kLook.m_bodyType, 100);
    EXPECT_EQ(kLook.m_weaponClass, 2);
    EXPECT_TRUE(kLook.m_equipment.empty());
    EXPECT_TRUE(kLook.m_lookFlag);
    EXPECT_EQ(kLook.m_floatA, -1.0f);
    // For a float, min() is the smallest positive normal value, not the most negative one, so the
    // initial time is just above zero and differs from the -1 used by other fields.
    EXPECT_EQ(kLook.m_timeAttackTime, std::numeric_limits<float>::min());

    EXPECT_EQ(spData->m_devilInfo->m_ownerId, -1);
    EXPECT_EQ(spData->m_devilInfo->m_bond, 65535);
    EXPECT_EQ(spData->m_partnerInfo->m_slot, -1);
    // The slot is signed, and its "none" value of -1 reads as 255 when taken as an unsigned byte.
    EXPECT_EQ(static_cast<uint8_t>(spData->m_partnerInfo->m_slot), 255);
    EXPECT_EQ(spData->m_serverIds->m_serverIdA, 0);
    EXPECT_EQ(spData->m_npcInfo->m_ownModel, 0);
    EXPECT_TRUE(spData->m_pickContents->m_entries.empty());

    const RvPlayerUiState& kUi = *spData->m_uiState;
    for (bool bAscending : kUi.m_sortAscending)
        EXPECT_TRUE(bAscending);
    EXPECT_EQ(kUi.m_trackedEntry, -1);
    EXPECT_FALSE(kUi.m_markerOn);
}

// Being in the map is all that counts: level 0 and an end time of -1 don't hide the effect, and
// only erasing the entry ends it.
TEST(RvUnitDataTest, EffectEightHundredOneIsFoundWhateverItsLevelOrEnd)
{
    RvUnitStatusPtr spStatus = new RvUnitStatus();
    EXPECT_FALSE(spStatus->HasStatusEffect801());
    RvStatusEffectEntry kOther;
    kOther.m_effectId = 800;
    spStatus->m_statusEffects[800] = kOther;
    EXPECT_FALSE(spStatus->HasStatusEffect801());
    RvStatusEffectEntry kForm;
    kForm.m_effectId = 801;
    kForm.m_level = 0;
    kForm.m_endTime = -1.0f;
    spStatus->m_statusEffects[801] = kForm;
    EXPECT_TRUE(spStatus->HasStatusEffect801());
    spStatus->m_statusEffects.erase(801);
    EXPECT_FALSE(spStatus->HasStatusEffect801());
}

TEST(RvUnitDataTest, PickEntryIsAPlainValue)
{
    RvPickEntry kEntry;
    EXPECT_EQ(kEntry.m_contentsValue, -1.0f);
    EXPECT_TRUE(kEntry.m_items.empty());
    kEntry.m_key = -3;
    kEntry.m_state = 2;
    kEntry.m_position[1] = 4.5f;
    kEntry.m_items[1001] = 7;
    // The copy owns its item map, so the later change of item 1001 from 7 to 9 must not reach it.
    RvPickEntry kCopy = kEntry;
    kEntry.m_items[1001] = 9;
    EXPECT_EQ(kCopy.m_key, -3);
    EXPECT_EQ(kCopy.m_state, 2);
    EXPECT_EQ(kCopy.m_position[1], 4.5f);
    ASSERT_EQ(kCopy.m_items.size(), 1u);
    EXPECT_EQ(kCopy.m_items.at(1001), 7);
}

TEST(RvPlayerDataTest, NewBlockDefaults)
{
    RvPlayerDataPtr spPlayer = new RvPlayerData();
    EXPECT_EQ(spPlayer->m_devilCapacity, 6);
    EXPECT_EQ(spPlayer->m_partnerObjectId, -1);
    EXPECT_EQ(spPlayer->m_clanId, -1);
    EXPECT_EQ(spPlayer->m_partyLeader, 1);
    EXPECT_EQ(spPlayer->m_specialSkill207, -1);
    EXPECT_EQ(spPlayer->m_dungeonTimerId, 255);
    EXPECT_EQ(spPlayer->m_dungeonTimer.m_kind, 255);
    EXPECT_EQ(spPlayer->m_dungeonTimer.m_value, -1);
    EXPECT_EQ(spPlayer->m_bazaarSettings.m_byte, 255);
    EXPECT_EQ(spPlayer->m_bazaarSettings.m_valueB, -1);
    EXPECT_EQ(spPlayer->m_bazaarSettings.m_closeTime, -1.0f);
    EXPECT_EQ(spPlayer->m_bazaarValue, 15);
    EXPECT_EQ(spPlayer->m_devilBankTime.m_endTime, -1.0f);
    for (const RvBankRentalRecord& kTime : spPlayer->m_bankTimes)
        EXPECT_EQ(kTime.m_seconds, -1);
    for (bool bFlag : spPlayer->m_popFlags)
        EXPECT_TRUE(bFlag);
}

TEST(RvPlayerDataTest, BitTestsReadTheirSetAndRefuseOutsideIt)
{
    RvPlayerDataPtr spPlayer = new RvPlayerData();
    spPlayer->m_flags5000[0] = 0x01;   // id 5000
    spPlayer->m_flags5000[127] = 0x80; // id 6023
    // Ids count from 5000, eight to a byte with the lowest bit first: 5010 is offset 10, which is
    // byte 1, bit 2, or 0x04.
    spPlayer->m_flags5000[1] = 0x04;   // id 5010
    struct Case
    {
        int32_t iId;
        bool bSet;
    };
    const Case akCases[] = {{4999, false}, {5000, true}, {5001, false}, {5010, true},
                            {6022, false}, {6023, true}, {6024, false}, {-5000, false}};
    for (const Case& kCase : akCases)
        EXPECT_EQ(spPlayer->TestFlag5000(kCase.iId), kCase.bSet) << kCase.iId;

    spPlayer->m_flagSet[29] = 0x40; // bit 238
    EXPECT_TRUE(spPlayer->TestFlagSet256(238));
    EXPECT_FALSE(spPlayer->TestFlagSet256(239));
    EXPECT_FALSE(spPlayer->TestFlagSetB(238));
    // With every bit of the set on, the false answer for 256 can only come from the range check,
    // not from a clear bit.
    std::memset(spPlayer->m_flagSetB, 0xFF, sizeof(spPlayer->m_flagSetB));
    EXPECT_TRUE(spPlayer->TestFlagSetB(255));
    EXPECT_FALSE(spPlayer->TestFlagSetB(256));
    // Id 4095 is 511 * 8 + 7, the top bit of byte 511 and the last id accepted.
    spPlayer->m_devilBook[511] = 0x80;
    EXPECT_TRUE(spPlayer->TestIdFlag(4095));
    EXPECT_FALSE(spPlayer->TestIdFlag(4094));
    EXPECT_FALSE(spPlayer->TestIdFlag(4096));
}

// The device list shares ownership with other holders. Destroying the own unit drops the list's
// reference, taking the count from 2 to 1, while the bank's devil has no other holder and goes
// with the unit.
TEST(RvPlayerDataTest, ThePartnerOutlivesTheListThatAlsoHeldIt)
{
    const unsigned int uiStart = NiRefObject::GetTotalObjectCount();
    RvUnitDataPtr spPartner = new RvUnitData(0x31);
    {
        RvUnitDataPtr spOwn = new RvUnitData(0x10F);
        spOwn->m_playerData->m_devils[2] = spPartner;
        spOwn->m_playerData->m_devilBank[0] = new RvUnitData(0x31);
        EXPECT_EQ(spPartner->GetRefCount(), 2u);
    }
    EXPECT_EQ(spPartner->GetRefCount(), 1u);
    ASSERT_TRUE(spPartner->m_devilInfo);
    EXPECT_EQ(spPartner->m_devilInfo->m_bond, 65535);
    spPartner = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart);
}

TEST(RvItemRecordTest, DurabilityCountsEveryStartedUnit)
{
    struct Case
    {
        uint16_t usRaw;
        uint8_t ucWhole;
    };
    // The whole value is the raw one divided by 1000 and rounded up, so 1000 gives 1 but 1001
    // gives 2. Zero stays 0, and the largest raw value gives 66, which fits the byte.
    const Case akCases[] = {{0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {2500, 3}, {65535, 66}};
    for (const Case& kCase : akCases) {
        RvItemRecord kRecord;
        kRecord.SetDurabilityRaw(kCase.usRaw);
        EXPECT_EQ(kRecord.m_durabilityRaw, kCase.usRaw);
        EXPECT_EQ(kRecord.m_durability, kCase.ucWhole) << kCase.usRaw;
    }
    RvItemRecord kRecord;
    EXPECT_EQ(kRecord.m_state, 255);
    EXPECT_EQ(kRecord.m_time, -1.0f);
}

// A duration of zero or less gives -1, meaning no end time, in the kinds tried here. Kinds 0, 2
// and 3 take a length in milliseconds, cut to whole seconds and added to the current time: 1999
// gives 1 second, so 100.5 becomes 101.5. Kinds 1 and 4 take a calendar second, and its distance
// from the calendar clock is added: 1700000030 is 30 seconds ahead, giving 130.5. An end already
// past stays in the past and is not turned into -1.
TEST(RvUnitDataTest, StatusEffectEndTimesByTimeKind)
{
    const int64_t llCalendar = 1700000000; // seconds of the calendar clock now
    struct Case
    {
        int32_t iDuration;
        uint8_t ucTimeKind;
        float fEnd;
    };
    const Case akCases[] = {
        {0, 0, -1.0f},           {-5, 0, -1.0f},          {0, 1, -1.0f},      {-1, 4, -1.0f},
        {1999, 0, 101.5f},       {999, 2, 100.5f},        {60000, 3, 160.5f}, // whole seconds of a length
        {1700000030, 1, 130.5f}, {1700000001, 4, 101.5f},                     // an absolute calendar end
        {1699999990, 1, 90.5f},                                               // already past
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(RvUnitStatus::StatusEffectEndTime(kCase.iDuration, kCase.ucTimeKind, 100.5f, llCalendar), kCase.fEnd)
            << kCase.iDuration << " kind " << int(kCase.ucTimeKind);
}

// The last argument is the step, and the flag decides whether the visual counter moves too. Bit 1
// is in 0x1F and 0x05, so it reaches 2, while bit 2 is only in 0x1F and reaches 1. Removal must
// repeat the same bits and flag with -1, or the counters won't return to zero.
TEST(RvUnitDataTest, StatusEffectCountersRiseAndFallWithTheirBits)
{
    RvUnitStatus kStatus;
    kStatus.CountStatusEffect(0x1F, true, 1);
    kStatus.CountStatusEffect(0x05, false, 1);
    // The visual counter still rises here, because it follows the flag and not the bits; that
    // makes its total 2.
    kStatus.CountStatusEffect(0xE0, true, 1); // bits above 0x10 count nothing
    EXPECT_EQ(kStatus.m_effectCountVisual, 2);
    EXPECT_EQ((std::vector<int32_t>{kStatus.m_effectCountBit1, kStatus.m_effectCountBit2, kStatus.m_effectCountBit4,
                                    kStatus.m_effectCountBit8, kStatus.m_effectCountBit16}),
              (std::vector<int32_t>{2, 1, 2, 1, 1}));
    kStatus.CountStatusEffect(0x1F, true, -1);
    kStatus.CountStatusEffect(0x05, false, -1);
    kStatus.CountStatusEffect(0xE0, true, -1);
    EXPECT_EQ(kStatus.m_effectCountVisual, 0);
    EXPECT_EQ(kStatus.m_effectCountBit1 + kStatus.m_effectCountBit2 + kStatus.m_effectCountBit4 +
                  kStatus.m_effectCountBit8 + kStatus.m_effectCountBit16,
              0);
}

TEST(RvItemMessagesTest, AStackMoveKeepsOneCountPerSourceSlot)
{
    RvTaskMessage190 kMove(7);
    kMove.SetItemCount(3, 5);
    kMove.SetItemCount(1, 2);
    // A second count for slot 3 replaces the first, so the result is 9 and not the sum of 14.
    kMove.SetItemCount(3, 9);
    EXPECT_EQ(kMove.GetDestinationSlot(), 7);
    EXPECT_EQ(kMove.GetItemCounts(), (std::map<int32_t, uint16_t>{{1, 2}, {3, 9}}));
    RvTaskMessage187 kContents(2, 4);
    EXPECT_EQ(kContents.GetCode(), 187u);
    EXPECT_EQ(kContents.GetThird(), 0);
}

} // namespace
