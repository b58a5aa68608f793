#pragma once
// The partner devils beside the devil bank (type 106, "RvInterfaceDevilBankList"): the partner list window in its
// bank mode (window 66) shows one row per partner slot; the rows are drawn by UI events addressed to the
// window's parts, only those that changed. The player deposits a devil into the bank (through the bank task),
// moves it between partner slots, releases it after a yes/no question and opens its details; the withdraws the
// bank task asks for (953) become requests here. One transfer at a time, until a devil list (230) or a refusal
// (954) arrives.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvGenericEventMessage;
class RvPlayerData;
class RvTaskMessage;
class RvUnitStatus;

class RvInterfaceDevilBankListTask : public RvTask
{
public:
    // One partner slot as the window shows it (the partner list task has a row of its own).
    struct PartnerListRow
    {
        static constexpr size_t NAME_SIZE = 40;
        int32_t typeId = 0; // below 1: an empty row
        int64_t devilId = -1;
        uint8_t usable = 0;
        uint8_t selected = 0;
        uint8_t summoned = 0;
        uint8_t level = 255;
        int16_t hp = -1;
        int16_t hpMax = -1;
        int16_t mp = -1;
        int16_t mpMax = -1;
        int32_t value = 0;
        char name[NAME_SIZE] = {};
        // Both 0 while the devil's form is changed: the first gates the release, the second every deposit.
        uint8_t mayAct[2] = {1, 1};

        bool operator==(const PartnerListRow& kOther) const;
        bool operator!=(const PartnerListRow& kOther) const { return !(*this == kOther); }
    };

    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST;
    static constexpr const char* TASK_NAME = "RvInterfaceDevilBankListTask";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTNER_LIST_1;
    static constexpr int32_t BANK_WINDOW_ID = RV_WINDOW_DEVIL_BANK;
    static constexpr int32_t BANK_TASK = RV_TASK_TYPE_INTERFACE_DEVIL_BANK;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_NAKAMA;
    static constexpr int32_t DIALOG_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
    static constexpr int ROWS = 10;
    static constexpr uint32_t MSG_DEVIL_LIST = RvTaskMessage230::CODE;
    static constexpr uint32_t MSG_BUTTON = RV_TMES_PARTNER_LIST_BUTTON;
    static constexpr uint32_t MSG_ICON = RV_TMES_PARTNER_LIST_ICON_DRAG;
    static constexpr uint32_t MSG_CELL = RV_TMES_PARTNER_LIST_ICON_CLICK;
    static constexpr uint32_t MSG_UNSELECT = RV_TMES_PARTNER_LIST_UNSELECT;
    static constexpr uint32_t MSG_RELEASE_ANSWER = 841;
    static constexpr uint32_t MSG_DETAIL = RV_TMES_DEVIL_DETAIL_SHOW;
    static constexpr int32_t TEXT_RELEASE = 25080;
    static constexpr int32_t DIALOG_STYLE =
        RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE | RvUI_Window_YesNo::FLAG_DARK_BACKGROUND;
    static constexpr uint32_t TEXT_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t SUMMONED_COLOR = 0xFFFFFFB6u;
    static constexpr uint32_t GREY_COLOR = 0xFF808080u;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;

    enum Action
    {
        ACTION_NONE = 0,
        ACTION_DETAIL = 3,
        ACTION_RELEASE = 4,
        ACTION_DEPOSIT = 5,
        ACTION_SELECT = 6,
        ACTION_NOTHING = 7,
    };
    // The bank's state bits: the bank's RvInterfaceDevilBankTask::TakesMessage reads them.
    enum StateBit : uint8_t
    {
        STATE_READY = 0x1,
        STATE_PENDING = 0x2,
        STATE_REPLY_SEEN = 0x4,
    };

    RvInterfaceDevilBankListTask();
    ~RvInterfaceDevilBankListTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Each gives false when it sent nothing.
    bool RequestDeposit(int32_t iRow, int32_t iBankSlot);
    bool RequestPartnerMove(int32_t iRow, int32_t iTarget);
    bool ConfirmRelease(int32_t iRow);
    // The slot's devil object id, -1 for an empty slot or without the player data.
    int64_t PartnerSlotDevilId(int32_t iSlot) const;

    int32_t GetSelected() const { return selected; }
    uint8_t GetState() const { return state; }
    bool IsBusy() const { return busy != 0; }
    uint8_t GetCapacity() const { return capacity; }
    const PartnerListRow& GetShownRow(int iRow) const { return shownRows[iRow < 0 || iRow >= ROWS ? 0 : iRow]; }

private:
    void RunPendingAction();
    void OnDrop(const RvGenericEventMessage& kEvent);
    void OnCell(int32_t iRow, int32_t iKind);
    void OnReleaseAnswer(const RvTaskMessage& kAnswer);
    void Withdraw(const RvTaskMessage& kMessage);
    void UpdateRowCount(int32_t iCapacity);
    void UpdateHeader(const RvPlayerData& kData);
    void BuildRows(const RvPlayerData& kData, PartnerListRow (&akRows)[ROWS]) const;
    void UpdateButtons(const PartnerListRow (&akRows)[ROWS]);
    void SetButton(int iButton, uint8_t ucEnabled);
    void DrawRow(int iRow, const PartnerListRow& kRow, bool bPresenceChanged);
    void PostRowText(int iRow, int iPart, const char* pcText, uint32_t uiColor);
    void PostRowGauge(int iRow, int iPart, int32_t iValue, int32_t iMaximum);
    void PostHeaderText(int32_t iSub, const char* pcText, uint32_t uiColor);
    void PostHeaderColor(int32_t iSub, uint32_t uiColor);
    bool TaskRuns(int32_t iTypeId) const;
    RvPlayerData* PlayerData() const;
    RvUnitStatus* PlayerStatus() const;

    int32_t windowHandle = 0;
    bool restore = false;
    uint8_t capacity = 0;
    int32_t shownCount = -1;
    int32_t shownCapacity = -1;
    int32_t shownMoney = -1;
    int32_t shownSecond = -1;
    int32_t selected = -1;
    int32_t summoned = -1;
    int32_t announced = -2;
    uint8_t selectFlag = 0;
    uint8_t busy = 0;
    uint8_t buttonStates[3] = {1, 1, 1};
    int32_t releaseRow = -1;
    int64_t releaseId = -1;
    int32_t pendingAction = ACTION_NONE;
    int32_t pendingRow = -1;
    uint8_t state = 0;
    PartnerListRow shownRows[ROWS];
};
