#pragma once
// The three-way fusion session as each client keeps it: the participants and the devils each may lend, the
// three source slots of the selection and of the confirmed plan, the reward pages the host fills for the two
// guests, and the results the client computes. A devil is named by its owner's unit id and its 64-bit serial.

#include "client/game/records/RvItemRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TriUnionDevilEntry
{
    static constexpr int SKILLS = 8;
    uint32_t serialLow = 0;
    uint32_t serialHigh = 0;
    uint32_t devilId = 0;
    uint32_t modelId = 0;
    uint8_t level = 0;
    int16_t alignment = 0;
    uint16_t loyalty = 0;
    uint32_t skillIds[SKILLS] = {};
    uint32_t imageId = 0;
    char name[64] = {};
    char raceText[32] = {};
    uint32_t partnerSlot = 0;

    int64_t Serial() const { return static_cast<int64_t>((static_cast<uint64_t>(serialHigh) << 32) | serialLow); }
    void SetSerial(int64_t llSerial)
    {
        serialLow = static_cast<uint32_t>(static_cast<uint64_t>(llSerial) & 0xFFFFFFFFu);
        serialHigh = static_cast<uint32_t>(static_cast<uint64_t>(llSerial) >> 32);
    }
};

struct TriUnionParticipant
{
    int32_t unitId = 0;
    char name[64] = {};
    int32_t expertValue = 0; // class 18 and its rank as decimal digits: class = v / 100000, rank = (v / 10000) % 10
    int32_t devilCount = 0;
    int32_t reserved = 0;
    int32_t level = 0;
    uint8_t role = 0;
    std::vector<TriUnionDevilEntry> devils;
};

struct TriUnionSourceSlot
{
    int32_t ownerId = 0;
    uint8_t row = 0;
    TriUnionDevilEntry devil;
    int32_t role = 0;
    uint8_t filled = 0; // filled with a serial of 0: the waiting marker
    uint8_t agreed = 0;
};

// What a reward page's place shows: the item's icon, its count (-1: not stackable) and its description.
struct TriUnionPageView
{
    int32_t imageId = -1; // -1: an empty place
    int32_t count = -1;
    char text[512] = {};
};

struct TriUnionRewardPage
{
    static constexpr int PLACES = 4;
    int32_t ownerId = 0;
    int32_t pageIndex = 0;
    uint8_t itemLimit = 4; // checked only when not 4
    uint8_t used[PLACES] = {};
    RvItemRecord items[PLACES];
    TriUnionPageView views[PLACES];
};

struct TriUnionResultEntry
{
    TriUnionDevilEntry devil;
    uint32_t status = 4;
    uint32_t resultKind = 2;
    uint32_t successRate = 0;
    int32_t cost = 0;
    uint8_t rateByte = 0;
    uint32_t loyaltyBonus = 0;
};
