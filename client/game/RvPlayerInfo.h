#pragma once
// The player information task (type 180, "PlayerInfo"): who "I" am in the running game. It
// keeps the unit ids of the own character and the own partner devil, the targets each has
// selected (and their in-reach variants), the zone and which unit the player steers; every
// other fact about the own units is fetched on demand from the unit manager by those ids.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <string>

class RvPlayerData;
class RvPlayerUiState;
class RvUnitAppearance;
class RvUnitData;
class RvUnitDevilInfo;
class RvUnitInfo;
class RvUnitPartnerInfo;
class RvUnitServerIds;
class RvUnitStatus;
struct RvCModelDataRecord;

// 70: a side's target changed: byte side (1 player, 0 partner), int32 unit id (-1 none).
typedef RvValuesMessage<70, uint8_t, int32_t> RvTaskMessage70;

class RvPlayerInfo : public RvTask, public RvPlayerInfoAccess
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_INFO;
    static constexpr const char* TASK_NAME = "PlayerInfo";
    static constexpr int32_t RUN_ORDER = 8;

    RvPlayerInfo();
    ~RvPlayerInfo() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Hands control between the character and the partner (only to a partner that is out)
    // and announces it with message 42.
    bool ToggleControl();

    int32_t GetPlayerUnitId() const override { return m_iOwnUnitId; }
    int32_t GetZoneId() const { return m_iZoneId; }
    int32_t GetZoneSubId() const { return m_iZoneSubId; }
    // The second value of the latest zone change (-1 before the first): a new value is a new zone entry.
    int32_t GetZoneStamp() const { return GetZoneSubId(); }
    int32_t GetPartnerUnitId() const override { return m_iPartnerUnitId; }
    bool IsPlayerControlled() const { return m_bPlayerControlled; }
    int32_t GetControlledUnitId() const { return m_bPlayerControlled ? m_iOwnUnitId : m_iPartnerUnitId; }
    int32_t GetPlayerTargetId() const override { return m_iPlayerTargetId; }
    // With bUseOwnTarget, the player's target while the partner has none (<= 0).
    int32_t GetPartnerTargetId(bool bUseOwnTarget) const;
    int32_t GetPlayerTargetInReach() const { return m_iPlayerTargetInReach; }
    void SetPlayerTargetInReach(int32_t iUnitId) { m_iPlayerTargetInReach = iUnitId; }
    int32_t GetPartnerTargetInReach() const { return m_iPartnerTargetInReach; }
    void SetPartnerTargetInReach(int32_t iUnitId) { m_iPartnerTargetInReach = iUnitId; }
    const std::string& GetNameText() const { return m_kName; }

    // Through the unit manager; without it the zero vector, (0, 1, 0) or null.
    NiPoint3 GetPlayerPosition() const override;
    NiPoint3 GetPlayerFacing() const override;
    RvUnitData* GetPlayerUnitData() const;
    RvUnitData* GetPlayerUnit() const { return GetPlayerUnitData(); }
    RvUnitStatus* GetPlayerStatus() const override;
    RvUnitServerIds* GetPlayerServerIds() const;
    RvUnitAppearance* GetPlayerAppearance() const;
    RvPlayerData* GetPlayerData() const override;
    RvPlayerUiState* GetPlayerBlock100() const;
    const RvCModelDataRecord* GetPlayerModelData() const;
    // The player detail's name of the record that holds the avatar model name.
    const RvCModelDataRecord* GetPlayerBlock48() const { return GetPlayerModelData(); }
    NiPoint3 GetPartnerPosition() const;
    NiPoint3 GetPartnerFacing() const;
    RvUnitData* GetPartnerUnitData() const;
    // The enchanting task's name of it.
    RvUnitData* GetPartnerUnit() const { return GetPartnerUnitData(); }
    RvUnitStatus* GetPartnerStatusBlock() const override;
    RvUnitServerIds* GetPartnerServerIds() const;
    RvPlayerData* GetPartnerPlayerData() const override;
    RvUnitDevilInfo* GetPartnerDevilBlock() const;
    RvUnitPartnerInfo* GetPartnerBlock20() const;
    const RvCModelDataRecord* GetPartnerModelData() const;
    // The own character's name, or null.
    const char* GetPlayerName() const override;
    // The partner's object id kept in the own player data; -1 without it.
    int64_t GetPartnerObjectId() const override;

    // Names the shortcut bar and the partner list use for the accessors above.
    RvUnitDevilInfo* GetPartnerStatus() const { return GetPartnerDevilBlock(); }
    int32_t GetPlayerTargetFallback() const override { return GetPlayerTargetInReach(); }
    int32_t GetPartnerTargetFallback() const override { return GetPartnerTargetInReach(); }

private:
    // The unit manager's block of the unit, or null without the manager.
    template <class T> T* UnitBlock(T* (RvUnitInfo::*pfnGet)(int32_t) const, int32_t iUnitId) const;
    void SetZone(int32_t iZoneId, int32_t iZoneSubId);
    void RemoveUnit(int32_t iUnitId);
    void EndMoveProcessOf(int32_t iUnitId);

    int32_t m_iZoneId;
    int32_t m_iZoneSubId;
    bool m_bPlayerControlled;
    int32_t m_iOwnUnitId;
    std::string m_kName;
    int32_t m_iPartnerUnitId;
    int32_t m_iPlayerTargetId;
    int32_t m_iPlayerTargetInReach;
    int32_t m_iPartnerTargetId;
    int32_t m_iPartnerTargetInReach;
};

// Registers the player information task's constructor with the task factory.
void RegisterPlayerInfoTask();
