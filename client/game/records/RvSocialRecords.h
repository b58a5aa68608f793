#pragma once
// The records of the friend list, the clan member list and the party, as the server packets
// fill them and the player data keeps them. Every number starts at 0 unless given, every
// text empty.

#include <array>
#include <cstdint>
#include <map>
#include <string>

// A friend, or the own friend card.
struct RvFriendRecord
{
    int32_t m_orderIndex = 0; // -1 in a message: append at the end
    int32_t m_friendId = 0;
    std::string m_name;
    uint8_t m_value = 0;
    uint8_t m_state = 0; // 3 = logged in
    int32_t m_zoneId = 0;
    std::string m_zoneName;
    int32_t m_worldId = 0;
    std::string m_worldName;
    std::string m_comment;
    uint8_t m_values[4] = {};
    int8_t m_value5 = 0;
};

// A member of the own clan.
struct RvClanMemberRecord
{
    int32_t m_value = 0;
    int32_t m_detailsFlag = 0;
    int32_t m_memberId = 0;
    std::string m_name;
    uint8_t m_role = 0; // 2 master, 1 sub-master, 0 member
    uint8_t m_valueA = 0;
    uint8_t m_state = 0; // 3 = logged in
    uint8_t m_valueB = 0;
    int32_t m_zoneId = 0;
    std::string m_zoneName;
    int32_t m_worldId = 0;
    std::string m_worldName;
    std::string m_comment;
    int32_t m_value2 = 0;
    int32_t m_value3 = 0;
    uint8_t m_values[4] = {};
};

// The status effects of a party member as sent: the effect ids, each with six values that
// the packets leave at 0.
typedef std::map<int32_t, std::array<int32_t, 6>> RvPartyStatusMap;

// A party member.
struct RvPartyMemberRecord
{
    int32_t m_unitId = 0;
    std::string m_name;
    int32_t m_zoneId = 0;
    std::string m_zoneName;
    uint8_t m_leaderFlag = 0;
    uint8_t m_value = 0;
    int16_t m_maxHp = 0;
    int16_t m_hp = 0;
    int16_t m_maxMp = 0;
    int16_t m_mp = 0;
    RvPartyStatusMap m_statusEffects;
    int32_t m_partnerUnitId = 0;
    static constexpr uint32_t NO_PARTNER_DEVIL = 0xFFFFFFFFu;
    uint32_t m_partnerDevilId = 0;
    int16_t m_partnerMaxHp = 0;
    int16_t m_partnerHp = 0;
    int32_t m_value2 = -1;
    int32_t m_partnerModelId = -1;
    uint8_t m_partnerValues[4] = {};
    int8_t m_partnerValue4 = 0;
    uint8_t m_partnerAlignment = 0; // 255 chaos side, 0 neutral, 1 law side
};
