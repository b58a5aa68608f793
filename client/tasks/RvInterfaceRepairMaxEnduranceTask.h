#pragma once
// The maximum-endurance repair (type 147, "InterfaceRepairMaxEndurance"): a skill of kind 313 or 314 lets the
// player choose one owned item whose maximum endurance fell below the item's base value. The task lists those
// items in window 322 with the skill's cost, asks for confirmation through the wide yes/no dialog and sends the
// repair request (302), or the cancel (296) when the player gives up; either way it ends.

#include "client/app/RvTaskMessage.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;
class RvTaskMessage956;
class RvUI_Window_Repair;

class RvInterfaceRepairMaxEnduranceTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_REPAIR;
    static constexpr int32_t KIND_ONE_COST = 313;
    static constexpr int32_t KIND_TWO_COSTS = 314;
    static constexpr uint32_t MSG_ITEMS_CHANGED = RV_TMES_GAMESV_RECV_ITEMLIST;
    static constexpr uint32_t MSG_ANSWER = 925;
    static constexpr int32_t TEXT_CONFIRM_WITH_TOOL = 31020;
    static constexpr int32_t TEXT_CONFIRM = 31021;

    // One listed item: where it lies in the item map and which item it is.
    struct RepairRecord
    {
        int32_t mapKey = 0;
        int32_t itemId = 0;
        int64_t serial = 0;
    };

    RvInterfaceRepairMaxEnduranceTask(int32_t iSkillId, uint8_t ucRequestByte, int16_t sKind);
    // From the 846 request of interface 78 (skill id, byte, kind).
    explicit RvInterfaceRepairMaxEnduranceTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceRepairMaxEnduranceTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetSelection() const { return selectedEntry; }
    int64_t GetPendingSerial() const { return pendingSerial; }
    const std::vector<RepairRecord>& GetRecords() const { return records; }

private:
    bool OpenWindow();
    void CloseWindow();
    bool Refresh();
    void SelectOrConfirm(const RvTaskMessage956& kEvent);
    void Confirm(int32_t iEntry);
    void RequestRepair(int32_t iEntry);
    void End(bool bCancel);
    void SetOkEnabled(bool bEnabled);
    RvUI_Window_Repair* Window() const;

    int32_t windowHandle = 0;
    int32_t selectedEntry = -1;
    uint8_t refreshFlag = 0;
    int32_t skillId;
    uint8_t requestByte;
    int16_t kind;
    std::vector<RepairRecord> records;
    int64_t pendingSerial = -1;
    bool ended = false;
};
