#pragma once
// The number entry dialog's task (type 60): shows the keypad window 450 over the requester's window with a
// title and the item's icon and count, and answers under the reply code with the entered number (confirmed:
// parameter 2 is 1), -1 for cancel, 0 when the dialog closed or the task ended first.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceDialogTask.h"

#include <cstdint>

class RvInterfaceCalculatorTask : public RvInterfaceDialogTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CALCULATOR;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CALCULATOR;
    static constexpr uint32_t ANSWER = 863;

    // A maximum of -1 takes the count less one.
    RvInterfaceCalculatorTask(const char* pcTitle, int32_t iReplyCode, int32_t iImageId, int32_t iCount,
                              int32_t iOwnerWindow, int32_t iMaximum);
    ~RvInterfaceCalculatorTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool answered = false;

private:
    void FillWindow();
};
