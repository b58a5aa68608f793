#pragma once
// The player information update task ("PlayerInfoUpdate", type 185, run order 16): keeps the
// own player's private state in step with the game server. The network handlers post the
// server's answers as task messages to every task; this task writes them into the own
// RvPlayerData and the own and partner unit blocks, shows the notices, and posts the
// follow-up requests. Every 100 ms of the game clock it derives what the HUD reads: which
// skills, items, devils and fusion skills can be used now, the sixteen slot states of the
// shown shortcut page, the can-act flags, stale status effects and the in-reach targets.
//
// The handlers are grouped by topic, one source file each: items and the own bazaar
// (Items), party and partner devils (Party), clan and friends (Social), skills and experts
// (Skills), the per-pass unit checks (Checks), quests, post and the dungeon timer (Records),
// and the small handlers that store a value or forward a request (Own).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTimer.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class NiPoint3;
class RvPlayerData;
class RvPlayerInfo;
class RvTaskMessage;
class RvUnitInfo;
class RvUnitStatus;
struct RvItemRecord;

class RvPlayerInfoUpdateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_INFO_UPDATE;
    static constexpr const char* TASK_NAME = "PlayerInfoUpdate";
    static constexpr int32_t RUN_ORDER = 16;
    static constexpr uint32_t PASS_INTERVAL_MS = 100;
    static constexpr float LOOT_STACK_SECONDS = 5.0f;
    // The equipment slot of the ammunition.
    static constexpr int32_t AMMUNITION_SLOT = 14;

    // Shortcut slot kinds.
    enum ShortcutKind : uint8_t
    {
        SHORTCUT_EMPTY = 0,
        SHORTCUT_COMMAND = 1,
        SHORTCUT_SKILL = 2,
        SHORTCUT_DEVIL = 3,
        SHORTCUT_ITEM = 4,
        SHORTCUT_EQUIPMENT = 5,
        SHORTCUT_ITEM_B = 6,
        SHORTCUT_FUSION_SKILL = 9,
    };

    // One item id shown in a shortcut slot of kind 4 or 6.
    struct ItemLookup
    {
        uint8_t m_usable = 0;
        int32_t m_slot = -1;
        int32_t m_count = 0;
        uint8_t m_equipped = 0;
    };

    // One equipment object shown in a shortcut slot of kind 5.
    struct EquipmentLookup
    {
        uint8_t m_usable = 0;
        int32_t m_slot = -1;
        uint8_t m_equipped = 0;
        uint8_t m_durability = 0;
        uint8_t m_maxDurability = 0;
        int16_t m_enchantId1 = -1;
        int16_t m_enchantId2 = -1;
    };

    // One devil shown in a shortcut slot of kind 3.
    struct DevilLookup
    {
        uint8_t m_available = 0;
        int32_t m_value1 = -1;
        int32_t m_value2 = -1;
    };

    // An inventory slot that just received looted items and may be merged into other stacks.
    struct PendingLoot
    {
        uint8_t m_slot = 0;
        int32_t m_zero = 0;
        int16_t m_zeroShort = 0;
        float m_deadline = 0.0f;
    };

    struct LoginNotice
    {
        std::string m_name;
        float m_time;
    };

    // Clan join states, consumed by the clan information message (504).
    enum ClanJoinState : uint8_t
    {
        CLAN_JOIN_NONE = 0,
        CLAN_JOIN_INVITED = 1,
        CLAN_JOIN_APPLIED = 2,
    };

    RvPlayerInfoUpdateTask();
    ~RvPlayerInfoUpdateTask() override;

    bool Initialize() override;
    // The periodic pass; always true.
    bool Update() override;
    // Hands the message to the handler of its code; always true.
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    const std::map<int32_t, ItemLookup>& GetItemLookups() const { return m_kItemLookups; }
    const std::map<int64_t, EquipmentLookup>& GetEquipmentLookups() const { return m_kEquipmentLookups; }
    const std::map<int64_t, DevilLookup>& GetDevilLookups() const { return m_kDevilLookups; }
    const std::map<uint8_t, PendingLoot>& GetPendingLoot() const { return m_kPendingLoot; }
    uint8_t GetClanJoinState() const { return m_ucClanJoinState; }
    uint8_t GetExpertRequirementSwitch() const { return m_ucExpertRequirement; }
    const std::map<int32_t, float>& GetStatusRefreshTimes() const { return m_kStatusRefreshTimes; }
    const std::list<LoginNotice>& GetLoginNotices() const { return m_kLoginNotices; }
    bool IsDevilListChanged() const { return m_bDevilListChanged; }

    // Unit tests of the periodic pass. CheckUnitCanAct writes the unit's can-act flag.
    static bool CheckUnitCanAct(int32_t iUnitId);
    // Half width in radians of the attack cone of a skill area type; -1 for none.
    static float GetAttackConeWidth(int32_t iRangeType);
    // The distance from one position to the other when within the maximum distance and the
    // half width around the facing angle; -1 otherwise.
    static float ConeRangeTest(float fMaxDistance, float fHalfWidth, float fFacing, const NiPoint3& kFrom,
                               const NiPoint3& kTo);
    // Refreshes the named character's unit and its partner.
    static bool RefreshUnitByName(const char* pcName);

private:
    typedef bool (RvPlayerInfoUpdateTask::*Handler)(const RvTaskMessage& kMessage);
    struct HandlerEntry
    {
        uint32_t m_uiCode;
        Handler m_pfnHandler;
    };
    // The handler of a message code, or null for codes the task does not take.
    static Handler FindHandler(uint32_t uiCode);
    static const HandlerEntry ms_akHandlers[];

    // The periodic pass, in its order.
    void RebuildShortcutLookups(RvPlayerData& kData);
    void UpdateShortcutSlots(RvPlayerData& kData);
    void DropExpiredLoot();

    // Own-player handlers (RvPlayerInfoUpdateOwn.cpp).
    bool OnLootMode(const RvTaskMessage& kMessage);             // 79
    bool OnActionItem(const RvTaskMessage& kMessage);           // 87, 91
    bool OnMapMarker(const RvTaskMessage& kMessage);            // 101
    bool OnDevilListFailed(const RvTaskMessage& kMessage);      // 274
    bool OnShortcutPage(const RvTaskMessage& kMessage);         // 275
    bool OnRecordA(const RvTaskMessage& kMessage);              // 278
    bool OnBankTime(const RvTaskMessage& kMessage);             // 280
    bool OnDevilCapacity(const RvTaskMessage& kMessage);        // 282
    bool OnDevilBook(const RvTaskMessage& kMessage);            // 286
    bool OnDevilBookEntry(const RvTaskMessage& kMessage);       // 287
    bool OnFusionGauge(const RvTaskMessage& kMessage);          // 292
    bool OnDevilPresent(const RvTaskMessage& kMessage);         // 293
    bool OnItemValueNotice(const RvTaskMessage& kMessage);      // 319
    bool OnPartyItemRule(const RvTaskMessage& kMessage);        // 370
    bool OnFlags5000(const RvTaskMessage& kMessage);            // 429
    bool OnResultNotice(const RvTaskMessage& kMessage);         // 441
    bool OnBazaarOpened(const RvTaskMessage& kMessage);         // 457
    bool OnClanInvitationAccepted(const RvTaskMessage& kMessage); // 488
    bool OnClanIdCheck(const RvTaskMessage& kMessage);          // 508
    bool OnDungeonTimerStarted(const RvTaskMessage& kMessage);  // 721
    bool OnTimeLimitNotice(const RvTaskMessage& kMessage);      // 727

    // Item containers (RvPlayerInfoUpdateItems.cpp).
    bool OnItemContainer(const RvTaskMessage& kMessage);        // 263
    bool OnEquipmentObjects(const RvTaskMessage& kMessage);     // 265
    bool OnOwnLootResult(const RvTaskMessage& kMessage);        // 267
    bool OnBankTimes(const RvTaskMessage& kMessage);            // 279
    bool OnBazaarClosed(const RvTaskMessage& kMessage);         // 458
    bool OnBazaarStockSet(const RvTaskMessage& kMessage);       // 460
    bool OnBazaarStockWithdrawn(const RvTaskMessage& kMessage); // 461
    bool OnBazaarStockAmount(const RvTaskMessage& kMessage);    // 462
    bool OnBazaarStockSold(const RvTaskMessage& kMessage);      // 464
    bool OnBazaarProceeds(const RvTaskMessage& kMessage);       // 465
    bool OnBazaarSettings(const RvTaskMessage& kMessage);       // 471
    bool OnTankContents(const RvTaskMessage& kMessage);         // 768
    bool OnTankCounts(const RvTaskMessage& kMessage);           // 769
    bool OnLootResult(const RvTaskMessage& kMessage);           // 782
    // Merges a looted stack that arrived in a pending slot into the other stacks of its item.
    void MergeLootStack(const RvItemRecord& kRecord);
    void AddPendingLoot(int32_t iSlot);
    // Periodic step 5: item usability and the item and equipment lookups.
    void EvaluateItems(RvPlayerInfo& kPlayerInfo);

    // Party and partner devils (RvPlayerInfoUpdateParty.cpp).
    bool OnPartnerAppeared(const RvTaskMessage& kMessage);      // 224
    bool OnDevilList(const RvTaskMessage& kMessage);            // 230 (the changed flag is set by RecvMsg)
    bool OnDevilRecord(const RvTaskMessage& kMessage);          // 231
    bool OnPartnerSkillLearning(const RvTaskMessage& kMessage); // 272
    bool OnPartnerSkillSlots(const RvTaskMessage& kMessage);    // 273
    bool OnPartyMember(const RvTaskMessage& kMessage);          // 361
    bool OnPartyMemberLeft(const RvTaskMessage& kMessage);      // 364
    bool OnPartyDissolved(const RvTaskMessage& kMessage);       // 366
    bool OnPartyLeader(const RvTaskMessage& kMessage);          // 368
    bool OnPartyMemberStatus(const RvTaskMessage& kMessage);    // 371
    bool OnPartyMemberPartner(const RvTaskMessage& kMessage);   // 372
    bool OnPartyMemberZone(const RvTaskMessage& kMessage);      // 373
    bool OnPartyMemberPartnerValues(const RvTaskMessage& kMessage); // 374
    // Empties the party; message 461 only when bShowMessage.
    void DissolveParty(bool bShowMessage);
    // Periodic steps 3, 4 and 6.
    void RebuildFusionSkills(RvPlayerInfo& kPlayerInfo);
    void EvaluateFusionSkills(RvPlayerInfo& kPlayerInfo);
    void EvaluateDevils(RvPlayerInfo& kPlayerInfo);

    // Clan and friends (RvPlayerInfoUpdateSocial.cpp).
    bool OnFriendCard(const RvTaskMessage& kMessage);           // 340
    bool OnFriendAdded(const RvTaskMessage& kMessage);          // 341
    bool OnFriendRemoved(const RvTaskMessage& kMessage);        // 344
    bool OnFriendDetails(const RvTaskMessage& kMessage);        // 345
    bool OnClanLeft(const RvTaskMessage& kMessage);             // 490
    bool OnClanMemberJoined(const RvTaskMessage& kMessage);     // 493
    bool OnClanMemberLeft(const RvTaskMessage& kMessage);       // 496, 502
    bool OnClanMaster(const RvTaskMessage& kMessage);           // 498
    bool OnClanMemberRole(const RvTaskMessage& kMessage);       // 500
    bool OnClanInformation(const RvTaskMessage& kMessage);      // 504
    bool OnClanMemberDetails(const RvTaskMessage& kMessage);    // 505
    bool OnClanMemberStatus(const RvTaskMessage& kMessage);     // 506
    bool OnClanEmblem(const RvTaskMessage& kMessage);           // 511
    // Message 513 for a name logged in, at most once a minute per name.
    void ShowLoginNotice(const std::string& kName);
    void ResetClan();

    // Skills and experts (RvPlayerInfoUpdateSkills.cpp).
    bool OnExpertPoints(const RvTaskMessage& kMessage);         // 425
    bool OnExpertFlag(const RvTaskMessage& kMessage);           // 427
    bool OnSkillLearned(const RvTaskMessage& kMessage);         // 428
    bool OnExpertPointsOne(const RvTaskMessage& kMessage);      // 430
    bool OnSkillList(const RvTaskMessage& kMessage);            // 431
    bool OnSkillCostModifiers(const RvTaskMessage& kMessage);   // 432
    // Periodic step 2.
    void EvaluatePlayerSkills(RvPlayerInfo& kPlayerInfo);
    void EvaluatePartnerSkills(RvPlayerInfo& kPlayerInfo);

public:
    // Look-ups and posts the topic handlers share (RvPlayerInfoUpdateSocial.cpp): the ZoneData
    // name of a zone (empty when it is missing), the player information task and the own
    // player data (null without them), the server clock (0 without it), and a post to every
    // task.
    static std::string GetZoneName(int32_t iZoneId);
    static RvPlayerInfo* FindPlayerInfoTask();
    static RvPlayerData* FindOwnPlayerData();
    static float GetServerSeconds();

private:

    // Unit checks (RvPlayerInfoUpdateChecks.cpp).
    bool OnStatusRefreshed(const RvTaskMessage& kMessage);      // 281
    // Periodic steps 7, 8 and 9.
    void EvaluateCanAct(RvPlayerInfo& kPlayerInfo);
    void CheckStaleEffects(int32_t iUnitId);
    void RunReachScan(RvPlayerInfo& kPlayerInfo);

    // Quests, post, lucky bags and the dungeon timer (RvPlayerInfoUpdateRecords.cpp).
    bool OnActiveQuests(const RvTaskMessage& kMessage);         // 415
    bool OnCompletedQuests(const RvTaskMessage& kMessage);      // 416
    bool OnQuestState(const RvTaskMessage& kMessage);           // 417
    bool OnQuestProgress(const RvTaskMessage& kMessage);        // 418
    bool OnIdsAdded(const RvTaskMessage& kMessage);             // 419
    bool OnIdsRemoved(const RvTaskMessage& kMessage);           // 420
    bool OnPostList(const RvTaskMessage& kMessage);             // 437
    bool OnPostReleased(const RvTaskMessage& kMessage);         // 438
    bool OnLuckyBag(const RvTaskMessage& kMessage);             // 440
    bool OnDungeonTimerFinished(const RvTaskMessage& kMessage); // 722
    bool OnItemObtained(const RvTaskMessage& kMessage);         // 723
    bool OnDungeonBestTimes(const RvTaskMessage& kMessage);     // 724

    RvTimer m_kRepeatTimer;
    std::map<int32_t, ItemLookup> m_kItemLookups;
    std::map<int64_t, EquipmentLookup> m_kEquipmentLookups;
    std::map<int64_t, DevilLookup> m_kDevilLookups;
    std::map<uint8_t, PendingLoot> m_kPendingLoot;
    uint8_t m_ucClanJoinState;
    uint8_t m_ucExpertRequirement;
    std::map<int32_t, float> m_kStatusRefreshTimes;
    std::list<LoginNotice> m_kLoginNotices;
    bool m_bDevilListChanged;
};

// Registers the task with the task factory, for the game scene's start.
void RegisterPlayerInfoUpdateTask();
