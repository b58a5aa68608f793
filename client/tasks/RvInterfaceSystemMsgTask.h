#pragma once
// The system message task (type 174): shows notices in window 455 one at a time, each acknowledged with its
// OK button, and tells each requester (message 961 to its task type). Further requests wait in a queue. Unless
// a notice keeps the other windows, every other window is hidden while it is up and the crowding windows are
// closed, and both come back on the acknowledgement.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <list>
#include <set>
#include <string>

class RvTaskMessage;

struct SystemMessageEntry
{
    int32_t requesterType = 0;
    std::string text;
    int32_t kind = 0;
    int32_t keepWindows = 0;
};

class RvInterfaceSystemMsgTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SYSTEM_MSG;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SYSTEM_MSG_0;
    static constexpr int32_t INTERFACE_NUMBER = 19;
    static constexpr uint32_t REQUEST = RV_TMES_OPEN_PROCESS;
    static constexpr uint32_t BUTTON = RvTaskMessage957::CODE;
    static constexpr uint32_t ACKNOWLEDGED = 961;
    static constexpr uint32_t SCREEN_GIVES_WAY = RV_TMES_SCREEN_GIVES_WAY;
    static constexpr int32_t GAME_EXIT_TYPE = RV_TASK_TYPE_GAME_EXIT;

    RvInterfaceSystemMsgTask(int32_t iRequesterType, const char* pcText, int32_t iKind, uint8_t ucKeepWindows);
    ~RvInterfaceSystemMsgTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    virtual bool ShowWindow();
    virtual bool CloseWindow();
    virtual bool ShowMessage();
    virtual bool OnAcknowledged(const RvTaskMessage& kMessage);

    // A further request to the end of the queue; false (nothing queued) for a request without text.
    bool Enqueue(const RvTaskMessage& kRequest);
    static RvTask* Create(const RvTaskMessage* pkRequest);

    int32_t messageWindow = 0;
    int32_t requesterType;
    std::string text;
    int32_t kind;
    bool keepWindows;
    std::list<SystemMessageEntry> queue;
    std::set<int32_t> hiddenWindows;

private:
    // The crowding windows closed (true) or reopened (false).
    void ClearCrowdingWindows(bool bHide);
    void SetKeepVisible(bool bKeep);
};
