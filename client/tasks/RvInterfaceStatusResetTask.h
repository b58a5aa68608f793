#pragma once
// The confirmations of the skills that reset the character: the status reset task (type 140) for a skill of
// effect type 305, the skill reset task (type 141) for one of effect 308. The skill execution task asks for
// them while the own player is about to perform such a skill (846 kinds 68 and 69 with the pending use's
// slot); the task asks a yes/no question, turns the answer into the continue or cancel request of that use
// and ends when the server reports the skill performed or ended.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;

class RvInterfaceStatusResetTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_STATUS_RESET;
    static constexpr const char* TASK_NAME = "RvInterfaceStatusResetTask";

    explicit RvInterfaceStatusResetTask(int8_t cSlot);
    explicit RvInterfaceStatusResetTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceStatusResetTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int8_t GetSlot() const { return slot; }

protected:
    // What tells the two tasks apart.
    struct Kind
    {
        int32_t iTypeId;
        int32_t iDialogInterface;
        int32_t iStyle;
        uint32_t uiAnswerCode;
        int32_t iTextId;
        size_t stTextChars;
        bool bEndOnAnswer;
        int32_t iEffectType;
    };
    RvInterfaceStatusResetTask(const Kind& kKind, int8_t cSlot);
    virtual void OnSkillReport(const RvTaskMessage&) {}
    void EndSelf();

private:
    void Answer(int32_t iButton);
    bool IsOwnResetSkill(int32_t iUnitId, uint32_t uiSkillId) const;

    Kind kind;
    int8_t slot;
    bool endAsked = false;
};
