#pragma once
// The text-input dialog's task (type 55): shows window 452 with the question and an empty input field and
// reports the pressed answer under the reply code. The typed text stays in the window for the requester,
// which reads it and ends the task itself.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceDialogTask.h"

#include <cstdint>

class RvInterfaceYesNoEditTask : public RvInterfaceDialogTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_YES_NO_EDIT;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_EDIT;
    static constexpr uint32_t ANSWER = 849;
    static constexpr int32_t QUESTION_EVENT = 42;

    RvInterfaceYesNoEditTask(int32_t iUnused, int32_t iReplyCode, const char* pcQuestion);
    ~RvInterfaceYesNoEditTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    static RvTask* Create(const RvTaskMessage* pkRequest);

private:
    void FillWindow();
};
