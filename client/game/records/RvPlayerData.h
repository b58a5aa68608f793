#pragma once
// The own player's private block (bit 0x8 of the unit data): devils carried and banked,
// skills and experts, fusion skills, flag sets, quests, the shortcut bar, posts, item bank,
// tank, own shop, the search boards and timers.

#include "client/data/RvWorldTables.h"
#include "client/game/records/RvFusionSkillRecord.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvSearchRecords.h"
#include "client/game/records/RvSkillRecords.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/game/records/RvUnitData.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct RvDevilBankTime
{
    int32_t m_seconds = 0;
    float m_endTime = -1.0f;
};

struct RvBazaarSettings
{
    uint8_t m_byte = 255;
    int32_t m_valueA = 0;
    int32_t m_valueB = -1;
    int32_t m_valueC = -1;
    // Closing time; -1.0 = none.
    float m_closeTime = -1.0f;
    int32_t m_valueD = 0;
};

struct RvDungeonTimer
{
    int16_t m_resultTime = 0;
    uint8_t m_kind = 255;
    int32_t m_value = -1;
    int32_t m_values[8] = {};
    float m_timeA = -1.0f;
    float m_timeB = -1.0f;
};

// One slot of the shortcut bar. Kinds: 0 empty, 1 basic command, 2 skill, 3 devil, 4 and 6
// item, 5 equipment, 9 fusion skill. The content is a command index, skill id or item id in
// its low word, or a devil or item object id.
struct RvShortcutEntry
{
    uint8_t m_kind = 0;
    int64_t m_contentId = 0;
    uint8_t m_usable = 0; // the slot's state byte
    uint8_t m_active = 0;
    int32_t m_link = 0;    // inventory slot or devil value; -1 none
    int32_t m_counter = 0; // count or devil value
    uint8_t m_durability = 0;
    uint8_t m_maxDurability = 0;
    int16_t m_enchantId1 = 0;
    int16_t m_enchantId2 = 0;
    uint8_t m_changed = 0;
};

// An entry of the post list; the second value names the lucky bag the post holds.
struct RvPostRecord
{
    int32_t m_postId = 0;
    uint8_t m_kind = 0;
    int32_t m_values[4] = {};
    uint8_t m_state = 255; // 255 for a new entry
    std::string m_text1;
    std::string m_text2;

    // The post box's names of the fields: the values are the present key, the product, a reserved word and the
    // number of inventory entries; the state is the present's detail byte, the texts its sender and message.
    int8_t GetKind() const { return static_cast<int8_t>(m_kind); }
    int32_t GetPresentKey() const { return m_values[0]; }
    int32_t GetProductId() const { return m_values[1]; }
    int32_t GetItemCount() const { return m_values[3]; }
    const std::string& GetPresentSender() const { return m_text1; }
    const std::string& GetPresentMessage() const { return m_text2; }
};
using PostItemRecord = RvPostRecord;

// An active or completed quest (state 255 in the completed table), with its table records.
struct RvQuestEntry
{
    uint16_t m_questId = 0;
    uint8_t m_state = 0;
    int32_t m_progress[8] = {};
    const RvQuestDataRecord* m_pkQuestData = nullptr;
    const RvCQuestDataRecord* m_pkCQuestData = nullptr;
};

// A fusion skill the partner can perform with the devils listed by object id. The fusion
// record is the matched DevilFusionData record as the search copied it.
struct RvFusionSkillEntry
{
    static constexpr int32_t COMMAND_ID = 5700;
    static constexpr size_t MAX_MEMBERS = 6;

    int32_t m_commandId = COMMAND_ID;
    int32_t m_skillId = -1;
    std::vector<int64_t> m_members;
    uint8_t m_usable = 0;
    const RvSkillDataRecord* m_skillData = nullptr;
    const RvCSkillDataRecord* m_clientSkillData = nullptr;
    RvFusionSkillRecord m_fusionRecord;

    // The fusion gauge level the skill needs, and how many of item 800 it takes.
    uint8_t GetRequiredGaugeLevel() const { return m_fusionRecord.m_gaugeLevel; }
    int32_t GetRequiredItemCount() const { return static_cast<int32_t>(m_fusionRecord.m_itemCount); }
};

class RvPlayerData : public NiRefObject
{
public:
    static constexpr int BANK_BOXES = 5;
    static constexpr int SHORTCUT_PAGES = 10;
    static constexpr int SHORTCUT_SLOTS = 16;
    static constexpr int QUEST_SET_BITS = 1024;

    RvPlayerData();
    ~RvPlayerData() override;

    bool TestFlagSet256(uint32_t n) const;
    bool TestFlagSetB(uint32_t n) const;
    // Bit n (0 to 255) of the map flag set, the second flag set.
    bool TestMapFlag(uint32_t n) const { return TestFlagSetB(n); }
    bool TestIdFlag(uint32_t n) const;
    // Ids 5000..6023; false for every other id.
    bool TestFlag5000(int32_t iId) const;
    // The skill mark of a skill id (the same bit set): the name the skill windows' tasks use.
    bool HasSkillMark(int32_t iSkillId) const { return TestFlag5000(iSkillId); }
    bool TestCompletedQuest(uint32_t uiQuestId) const;

    // A slot of the shortcut bar; null for a page outside 0-9 or a slot outside 0-15.
    RvShortcutEntry* GetShortcut(int iPage, int iSlot);
    const RvShortcutEntry* GetShortcut(int iPage, int iSlot) const;
    // The first post with that id, or null.
    RvPostRecord* FindPost(int32_t iPostId);
    // Removes the first post with that id; false when there is none.
    bool RemovePost(int32_t iPostId);
    // The quest's record in the active or the completed table, or null.
    RvQuestEntry* FindActiveQuest(uint16_t usQuestId);
    RvQuestEntry* FindCompletedQuest(uint16_t usQuestId);
    // The fusion skill list entry at an index, or null outside the list.
    const RvFusionSkillEntry* GetFusionSkill(size_t stIndex) const;

    bool m_popFlags[4] = {true, true, true, true};
    int32_t m_freePoints = 0;
    int32_t m_mapPointZoneId = 0;
    float m_mapPoint[3] = {0.0f, 0.0f, 0.0f};
    int64_t m_partnerObjectId = -1;
    uint8_t m_devilCapacity = 6;
    std::map<int32_t, RvUnitDataPtr> m_devils;
    uint8_t m_recordA[32] = {};
    RvSkillIdMap m_skills;
    std::list<RvSkillCostModifier> m_skillCostModifiers;
    std::map<int32_t, RvExpertRecord> m_experts;
    uint8_t m_flags5000[128] = {};
    int32_t m_specialSkill206 = -1;
    int32_t m_specialSkill207 = -1;
    int32_t m_specialSkill209 = -1;
    uint8_t m_fusionGaugeFlag = 0;
    int32_t m_fusionGauge = 0;
    std::vector<RvFusionSkillEntry> m_fusionSkills;
    uint8_t m_flagSet[32] = {};
    uint8_t m_flagSetB[32] = {};
    uint8_t m_devilBook[512] = {};
    std::map<uint16_t, RvQuestEntry> m_activeQuests;
    uint8_t m_completedQuestSet[QUEST_SET_BITS / 8] = {};
    std::map<uint16_t, RvQuestEntry> m_completedQuests;
    std::map<uint16_t, RvQuestEntry>& m_mapOfferQuest = m_activeQuests;
    std::map<uint16_t, RvQuestEntry>& m_mapCompleteQuest = m_completedQuests;
    std::set<uint16_t> m_idSet;
    std::set<uint16_t> m_idSetB;
    // The request the player has pending, of the kinds the social windows set (the notice task knows the others).
    static constexpr uint8_t PENDING_FRIEND_TYPING = 1;
    static constexpr uint8_t PENDING_FRIEND_SENT = 2;
    static constexpr uint8_t PENDING_FRIEND_ASKED = 3; // another player's friend request, asked
    static constexpr uint8_t PENDING_UNIT_ARMED = 4;
    static constexpr uint8_t PENDING_UNIT_SENT = 5;
    static constexpr uint8_t PENDING_TRADE_ASKED = 6; // another player's trade request, asked
    static constexpr uint8_t PENDING_TRADING = 7;
    static constexpr uint8_t PENDING_PARTY_ARMED = 8;
    static constexpr uint8_t PENDING_PARTY_SENT = 9;
    static constexpr uint8_t PENDING_PARTY_INVITED = 10; // another player's party invitation, asked
    static constexpr uint8_t PENDING_CLAN_INVITE_TYPING = 14;
    static constexpr uint8_t PENDING_CLAN_INVITE_SENT = 15;
    static constexpr uint8_t PENDING_CLAN_INVITED = 16; // another clan's invitation, asked
    static constexpr uint8_t PENDING_SKILL_SENT = 18;   // the own skill on another player, waiting for the answer
    static constexpr uint8_t PENDING_SKILL_ASKED = 19;  // another player's skill on the own character, asked
    static constexpr uint8_t PENDING_SKILL_AGREED = 20;
    uint8_t m_pendingRequestKind = 0;
    int32_t m_pendingRequestTarget = -1;
    std::string m_pendingRequestName;
    // The request notices' names of the pending request.
    uint8_t& pendingKind = m_pendingRequestKind;
    int32_t& pendingTarget = m_pendingRequestTarget;
    std::string& pendingName = m_pendingRequestName;
    uint8_t m_friendCardFlags[2] = {0, 0};
    uint8_t m_partyLeader = 1;
    uint8_t m_partyItemRule = 0;
    int32_t m_clanId = -1;
    std::string m_clanName;
    int32_t m_clanMemberCount = -1;
    // The number the own clan's data carries after its name, which the clan and terminal board screens read as
    // the clan's zone id (its ZoneData name is shown as the clan's zone).
    int32_t m_clanZoneId = 0;
    uint8_t m_emblemLevel = 0;
    uint8_t m_emblemBits[32] = {};
    uint8_t m_emblemPart1[4] = {0, 0, 0, 0};
    uint8_t m_emblemPart2[4] = {0, 0, 0, 0};
    uint8_t m_shortcutPage = 0;
    RvShortcutEntry m_shortcuts[SHORTCUT_PAGES][SHORTCUT_SLOTS];
    uint8_t m_bankLoaded[BANK_BOXES] = {};
    std::map<int32_t, RvItemRecord> m_bankBoxes[BANK_BOXES];
    uint8_t m_bankTimesReceived = 0;
    RvBankRentalRecord m_bankTimes[BANK_BOXES];
    uint8_t m_devilBankLoaded = 0;
    std::map<int32_t, RvUnitDataPtr> m_devilBank;
    RvDevilBankTime m_devilBankTime;
    std::vector<RvPostRecord> m_posts;
    uint8_t m_bazaarOpen = 0;
    RvBazaarSettings m_bazaarSettings;
    std::string m_bazaarTextA;
    std::string m_bazaarTextB;
    std::map<int32_t, RvItemRecord> m_bazaarStock;
    int32_t m_bazaarValue = 15;
    float m_bazaarTimer = -1.0f;
    // The own bazaar's clerk (its BazaarClerkNPCData id); -1 before the record names one.
    int16_t m_bazaarClerkId = -1;
    uint8_t m_dungeonTimerId = 255;
    RvDungeonTimer m_dungeonTimer;
    std::map<int32_t, RvTankEntry> m_tank;
    bool m_followArmed = false;
    int8_t m_bonus = 0;

    // Friends, party, clan members and the search boards. The tables own their records; the
    // order vectors point at the same records. Board slots: 0 PartyEntry, 1 Party, 2 ClanEntry,
    // 3 Clan, 4 Sell, 5 Buy; the per-board arrays below go Party, PartyEntry, Clan, ClanEntry,
    // Buy, Sell. Descending maps iterate newest first.
    static constexpr int SEARCH_BOARDS = 6;
    template <class Record> using NewestFirst = std::map<int32_t, Record, std::greater<int32_t>>;

    RvFriendRecord m_friendCard;
    std::map<int32_t, std::unique_ptr<RvFriendRecord>> m_friends;
    std::vector<RvFriendRecord*> m_friendOrder;
    std::map<int32_t, RvPartyMemberRecord> m_party;
    std::map<int32_t, std::unique_ptr<RvClanMemberRecord>> m_clanMembers;
    std::vector<RvClanMemberRecord*> m_clanMemberOrder;

    RvSearchListRecord m_ownPartyPost;
    RvSearchListRecord m_ownPartyEntryPost;
    RvRequestRecord m_ownClanPost;
    RvRequestRecord m_ownClanEntryPost;
    NewestFirst<RvTradeSearchRecord> m_ownBuyPosts;
    NewestFirst<RvTradeSearchRecord> m_ownSellPosts;
    NewestFirst<RvReceivedMessageRecord> m_receivedMessages[SEARCH_BOARDS];
    int32_t m_receivedListTab = 2;
    std::map<int32_t, RvSentMessageRecord> m_latestSent;
    std::map<int32_t, RvSentMessageRecord> m_sentMessages[SEARCH_BOARDS];
    int32_t m_searchRequestKind = -1;
    float m_searchRequestTime = -1.0f;
    uint8_t m_partyFilter = 0;
    NewestFirst<RvSearchListRecord> m_partyBoard;
    uint8_t m_partyEntryFilter = 0;
    NewestFirst<RvSearchListRecord> m_partyEntryBoard;
    uint8_t m_partyWindowTab = 0;
    uint8_t m_clanFilter = 0;
    NewestFirst<RvRequestRecord> m_clanBoard;
    uint8_t m_clanEntryFilter = 0;
    NewestFirst<RvRequestRecord> m_clanEntryBoard;
    uint8_t m_buyFilter = 0;
    int32_t m_buyFilter2 = 0;
    NewestFirst<RvTradeSearchRecord> m_buyBoard;
    uint8_t m_sellFilter = 0;
    int32_t m_sellFilter2 = 0;
    NewestFirst<RvTradeSearchRecord> m_sellBoard;
    // The board kind (0 sell, 1 buy) the trade board showed last.
    int32_t m_lastTradeBoardKind = 0;
};
