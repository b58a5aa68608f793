#pragma once
// The party status of the field HUD (type 88): the other members of the player's party copied from the player
// data into window 3, one update per changed value (name and its colour, level, HP and MP gauges, one
// status-effect icon, the partner devil's icon and gauge), and clicks on a row turned into a target selection.
// It ends itself when the party is dissolved or the player is no longer in one.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class RvPlayerData;
struct RvPartyMemberRecord;

class RvInterfacePartyInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_INFO;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY;
    static constexpr uint32_t NAME_DOWN = 0xFF787878u;
    static constexpr uint32_t NAME_LEADER = 0xFFFFE2BEu;
    static constexpr uint32_t NAME_MEMBER = 0xFFFFFFFFu;
    static constexpr uint32_t PARTNER_NONE = 0x1A9EC0E3u;
    static constexpr uint32_t PARTNER_NEGATIVE = 0xFF0000FFu;
    static constexpr uint32_t PARTNER_NEUTRAL = 0xFF44FF00u;
    static constexpr uint32_t PARTNER_POSITIVE = 0xFFFF0000u;
    static constexpr int32_t EVENT_COUNT = 27;
    static constexpr int32_t EVENT_STATUS_ICON = 28;
    static constexpr int NAME_COLUMNS = 16;
    static constexpr size_t NAME_BYTES = 54;

    struct Entry
    {
        int32_t unitId = 0;
        std::string name;
        uint8_t leader = 0;
        uint8_t level = 0;
        uint16_t hpMax = 0;
        uint16_t hp = 0;
        uint16_t mpMax = 0;
        uint16_t mp = 0;
        std::set<int32_t> statusEffects;
        int32_t partnerUnitId = 0;
        int32_t partnerDevilId = 0;
        uint16_t partnerHpMax = 0;
        uint16_t partnerHp = 0;
        int32_t partnerIconId = 0;
        uint8_t partnerAlignment = 0;
    };

    RvInterfacePartyInfoTask();
    ~RvInterfacePartyInfoTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void OpenStatusWindow();
    bool RebuildEntries();
    void ShowAllEntries();
    void ApplyChanges();
    void SelectMemberTarget(int32_t iRow, bool bMember);

    void SetNameDisplay(int32_t iRow, const std::string& kName, bool bLeader, bool bDown);
    void SetLevelDisplay(int32_t iRow, uint8_t ucLevel);
    void SetHpDisplay(int32_t iRow, uint16_t usHp, uint16_t usMax);
    void SetMpDisplay(int32_t iRow, uint16_t usMp, uint16_t usMax);
    void SetPartnerIcon(int32_t iRow, int32_t iIconId, uint8_t ucAlignment);
    void SetPartnerGauge(int32_t iRow, int32_t iPartnerUnitId, uint16_t usHp, uint16_t usMax);
    void SetStatusIcon(int32_t iRow, const std::set<int32_t>& kEffects);
    // The icon value of the lowest-numbered effect among 1, 3, 4, 17 and 19 (1 to 5), 0 for none.
    static int32_t StatusIconValue(const std::set<int32_t>& kEffects);

    std::vector<Entry> entries;
    int32_t windowHandle = 0;
    bool rebuildDue = false;
    std::set<int32_t> changedIds;
    int32_t leaderId = -1;

protected:
    // The own unit id (false without the player information task), the own player data, whether the player
    // character (not the partner) is the controlled unit, and whether Shift is held.
    virtual bool OwnUnitId(int32_t& iUnitId) const;
    virtual const RvPlayerData* OwnData() const;
    virtual bool IsPlayerControlled() const;
    virtual bool IsShiftHeld() const;

private:
    void EndSelf() const;
    bool WindowOpen() const;
    static Entry EntryOf(const RvPartyMemberRecord& kRecord);
};
