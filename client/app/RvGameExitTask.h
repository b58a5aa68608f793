#pragma once
// "GameExitTask" (type 12): holds the request to leave the game that the exit confirmation
// answers. The system-message task clears the request byte; CloseExitDialog takes the
// confirmation window away when one is shown (the UI installs how with SetDialogCloser).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvGameExitTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_EXIT;
    static constexpr const char* TASK_NAME = "GameExitTask";
    static constexpr int32_t RUN_ORDER = 186;

    typedef void (*DialogCloser)();

    RvGameExitTask();

    uint8_t GetRequest() const { return m_ucRequest; }
    void SetRequest(uint8_t ucRequest) { m_ucRequest = ucRequest; }
    void ClearRequest() { m_ucRequest = 0; }

    // Marks the dialog shown or gone; CloseExitDialog closes it only while it is shown.
    void SetDialogShown(bool bShown) { m_bDialogShown = bShown; }
    bool IsDialogShown() const { return m_bDialogShown; }
    void CloseExitDialog();

    static void SetDialogCloser(DialogCloser pfnCloser);

private:
    uint8_t m_ucRequest;
    bool m_bDialogShown;
};
