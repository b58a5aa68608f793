#pragma once
// "FadeInOut" (type 37, run order 2): the screen fade. Message 29 starts a fade out, 31 a
// fade in, each with param1 the length in milliseconds and param2 the colour. The UI
// bridge, which draws the fade, installs itself with SetFadeHandler; the task remembers the
// last request either way.

#include "client/app/RvTask.h"

#include <cstdint>

class RvFadeInOutTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 37;
    static constexpr const char* TASK_NAME = "FadeInOut";
    static constexpr int32_t RUN_ORDER = 2;

    // (fade out, colour, seconds)
    typedef void (*FadeHandler)(bool bFadeOut, uint32_t uiColour, float fSeconds);

    RvFadeInOutTask();
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    static void SetFadeHandler(FadeHandler pfnHandler);

    // The last request: 0 none, 29 out, 31 in; its colour and length in seconds.
    uint32_t GetLastFadeCode() const { return m_uiLastCode; }
    uint32_t GetLastColour() const { return m_uiLastColour; }
    float GetLastSeconds() const { return m_fLastSeconds; }

private:
    uint32_t m_uiLastCode;
    uint32_t m_uiLastColour;
    float m_fLastSeconds;
};
