#pragma once
// The warp confirmation (type 57): shows window 454 with the destination of a skill or item use that moves the
// character and, on yes, hands the use to the skill-execute task; on no it cancels the pending use.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;

class RvInterfaceYesNoWarpTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_YES_NO_WARP;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_WARP;
    static constexpr int32_t SKILL_EXECUTE_TASK = RV_TASK_TYPE_SKILL_EXECUTE;
    static constexpr uint32_t ANSWER = 959;
    static constexpr uint8_t USE_ITEM = 2;
    static constexpr uint16_t TEXT_RETURN_POINT = 101;
    static constexpr uint16_t TEXT_KIND_A = 311;
    static constexpr uint16_t TEXT_KIND_B = 312;
    static constexpr int32_t TEXT_A = 31090;
    static constexpr int32_t TEXT_B = 31091;

    RvInterfaceYesNoWarpTask(uint8_t ucUseFlag, int32_t iUseId, uint8_t ucUseKind, int32_t iTarget,
                             uint16_t usTextKind);
    // From the 846 request of interface 28 (slot, skill, class, unit, function code); null for another message.
    static RvTask* Create(const RvTaskMessage* pkRequest);
    ~RvInterfaceYesNoWarpTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint8_t GetUseFlag() const { return useFlag; }
    int32_t GetUseId() const { return useId; }
    uint8_t GetUseKind() const { return useKind; }
    int32_t GetTarget() const { return target; }
    uint16_t GetTextKind() const { return textKind; }

private:
    bool SetDialogText();
    bool ShowReturnPoint();
    void Answer(int32_t iAnswer);
    // Asks the game process manager to end the task; nothing more is answered.
    void EndSelf();
    void PostTo(RvTaskMessage* pkMessage, int32_t iTypeId) const;

    uint8_t useFlag;
    int32_t useId;
    uint8_t useKind;
    int32_t target;
    uint16_t textKind;
    int32_t windowHandle = 0;
    bool ended = false;
};

// The name under which the map task's confirmation is known elsewhere: the same task.
using RvInterfaceMapSubTask = RvInterfaceYesNoWarpTask;
