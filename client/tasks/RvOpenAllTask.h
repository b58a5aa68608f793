#pragma once
// The open-all task (type 152): keeps the open-all button (window 330) on screen, hidden while the player holds
// key-configuration action 61, and keeps id 11 registered with the skip-nonvisual task while it runs. Closing
// the button ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvOpenAllTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_OPEN_ALL;
    static constexpr const char* TASK_NAME = "RvInterfaceItemDetail";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_OPEN_ALL;
    static constexpr int32_t SKIP_ID = 11;
    static constexpr int HIDE_ACTION = 61;

    RvOpenAllTask();
    ~RvOpenAllTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t window = 0;
    uint8_t eventPlaying = 0;
    uint8_t hidden = 0;

protected:
    // Tests replace these.
    virtual bool IsHideHeld() const;
    virtual bool IsEventPlaying() const;

private:
    void OpenWindow();
    void RegisterSkipId(bool bOpen) const;
};
