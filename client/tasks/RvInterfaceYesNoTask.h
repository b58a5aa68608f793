#pragma once
// The confirmation dialog's task (type 54): shows window 451 over the requester's window with up to two
// texts with a highlighted range each and up to four item icons, and answers the requester under its reply
// code with the pressed answer, the selected icon and the requester's two values. Ending without an answer
// (or while the player cannot act) posts the refusal: answer 1.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceDialogTask.h"

#include <cstdint>

class RvDialogRequestMessage;

// What window 451 is created and opened with; the window reads the first word.
struct YesNoCreateRecord
{
    int32_t flags = 0;
    uint16_t highlight1Start = 0;
    uint16_t highlight2Start = 0;
    uint16_t highlight1Length = 0;
    uint16_t highlight2Length = 0;
    char16_t secondText[RvInterfaceDialogTask::TEXT_UNITS] = {};
};

class RvInterfaceYesNoTask : public RvInterfaceDialogTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_YES_NO;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO;
    static constexpr uint32_t ANSWER = RV_TMES_YES_NO_ANSWER;
    static constexpr uint32_t ICON_CHOICE = RV_TMES_YES_NO_ICON_CHOICE;
    static constexpr int32_t ANSWER_EVENT_CODE = 3;
    static constexpr int32_t FLAG_ADDED = 0x2000;
    static constexpr int32_t NEVER_REFUSED_REPLY = RV_TMES_CONTINUE_ANSWER;
    static constexpr int32_t PARTNER_REPLY = RV_TMES_PARTNER_DEVIL_ANSWER;
    static constexpr uint8_t STATE_CANNOT_ACT = 6;

    RvInterfaceYesNoTask(int32_t iFlags, int32_t iReplyCode, const char* pcText1, uint16_t usHighlight1Start,
                         uint16_t usHighlight1Length, const char* pcText2, uint16_t usHighlight2Start,
                         uint16_t usHighlight2Length, uint16_t usIcon1, int32_t iIconNumber, uint16_t usIcon2,
                         uint16_t usIcon3, uint16_t usIcon4, int32_t iOwnerWindow, int32_t iPassValue1,
                         int32_t iPassValue2);
    explicit RvInterfaceYesNoTask(const RvDialogRequestMessage& kRequest);
    ~RvInterfaceYesNoTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void FillWindow();
    // The task from an 846 request; null for another message.
    static RvTask* Create(const RvTaskMessage* pkRequest);

    YesNoCreateRecord createRecord;
    uint8_t iconCount = 0;
    int8_t selection = -1;
    bool answered = false;

private:
    void OpenDialogWindow();
    void Answer(int32_t iAnswer);
    void Refuse();
};
