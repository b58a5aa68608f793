#pragma once
// The partner devil list (type 52, "InterfaceCOMP", window 201): one row per COMP slot built from the player's
// data each frame and redrawn only when it changed, the header counters, and the buttons: details, summon or
// return, release (after a yes/no question), close, key items and the compendium. Devils are dragged between
// slots; the local map follows at once, before the server's answer.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvPlayerData;
class RvPlayerInfoAccess;
class RvUnitData;
class RvUnitStatus;

// What one row shows, compared field by field with what was last drawn.
struct PartnerListRow
{
    int32_t devilNo = -1;
    uint64_t devilId = 0;
    uint8_t ready = 0;
    float castEnd = -1.0f;
    uint8_t selected = 0;
    uint8_t active = 0;
    float cooldownEnd = 0.0f;
    uint8_t level = 255;
    int16_t hp = -1;
    int16_t maxHp = -1;
    int16_t mp = -1;
    int16_t maxMp = -1;
    int32_t cost = 0;
    char name[40] = {};
    int32_t castStart = 0;
    int32_t cooldownStart = 0;
    uint8_t usable = 0;
    int32_t effects[10] = {};
    uint8_t blockFlags = 0;
};

class RvInterfacePartnerListTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTNER_LIST;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTNER_LIST_0;
    static constexpr int ROWS = 10;
    static constexpr int32_t SUMMON_SKILL = 5704;
    static constexpr int32_t RETURN_SKILL = 5705;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_NAKAMA;
    static constexpr uint8_t BLOCK_LEVEL = 0x01;
    static constexpr uint8_t BLOCK_COST = 0x02;
    static constexpr uint8_t BLOCK_COOLDOWN = 0x10;
    static constexpr uint8_t BLOCK_SKILL = 0x20;

    enum Action
    {
        ACTION_NONE = 0,
        ACTION_DETAIL = 3,
        ACTION_RELEASE = 4,
        ACTION_SUMMON = 5,
        ACTION_SELECT = 6,
        ACTION_MOVE = 7,
        ACTION_COMPENDIUM = 8,
        ACTION_KEY_ITEMS = 9,
    };

    RvInterfacePartnerListTask();
    ~RvInterfacePartnerListTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Mode 0 toggles the window, 1 closes it (and ends the task), 2 opens it.
    void ShowWindow(int iMode);

    int32_t GetSelectedRow() const { return selectedRow; }
    bool IsBusy() const { return busy != 0; }
    const PartnerListRow& GetRow(int i) const { return rows[i < 0 || i >= ROWS ? 0 : i]; }

    PartnerListRow rows[ROWS];
    int32_t window = 0;
    uint8_t restorePending = 0;
    int32_t shownCount = -1;
    int32_t shownCapacity = -1;
    int32_t shownCounterB = -1;
    int32_t shownCounterA = -1;
    int32_t selectedRow = -1;
    uint8_t captionIsSummon = 1;
    int32_t activeRow = -1;
    int32_t cursorRow = -1;
    int32_t postedSelection = -2;
    uint8_t busy = 0;
    uint8_t button1Enabled = 1;
    uint8_t button0Enabled = 1;
    uint8_t button2Enabled = 1;
    int32_t pendingRow = -1;
    uint8_t pressChangedSelection = 0;
    uint64_t pendingReleaseId = ~0ull;
    int32_t action = ACTION_NONE;
    int32_t actionRow = -1;
    int32_t dragFrom = -1;
    int32_t dragTo = -1;
    uint8_t resetRows = 0;
    uint8_t refreshFlag = 0;

private:
    void Note(int32_t iAction, int32_t iRow = -1, int32_t iFrom = -1, int32_t iTo = -1);
    void RunAction();
    void ShowDetail(int32_t iRow);
    void Summon();
    void MoveDevil(int32_t iFrom, int32_t iTo);
    void Toggle(int32_t iTaskType, int32_t iInterface);
    bool AskRelease(int32_t iRow);
    void OnReleaseAnswer(const RvTaskMessage& kAnswer);

    void ResizeTable(int32_t iCapacity);
    void RefreshHeader(const RvPlayerData& kData, const RvUnitStatus& kStatus);
    void BuildRows(PartnerListRow (&akFresh)[ROWS], const RvPlayerInfoAccess& kInfo, const RvPlayerData& kData,
                   const RvUnitStatus& kPlayer) const;
    void RefreshButtons(const PartnerListRow (&akFresh)[ROWS]);
    void DrawRow(int32_t iRow, const PartnerListRow& kRow, bool emptinessChanged, bool timersChanged);
    void PostButtonState(int32_t iButton, bool bEnabled);
    void PostButtonCaption(int32_t iButton, int32_t iTextId);
    bool FlagState(const RvPlayerData& kData) const;

    RvPlayerInfoAccess* PlayerInfo() const;
    RvPlayerData* PlayerData() const;
    RvTask* FindTaskOfType(int32_t iType) const;
    const RvUnitData* DevilAt(int32_t iSlot) const;
};
