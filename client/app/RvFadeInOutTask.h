#pragma once
// "FadeInOut" (type 37, run order 2): the screen fade. Message 29 starts a fade out, 31 a
// fade in, each with param1 the length in milliseconds and param2 the colour (0 black,
// 1 white; for a fade in also 2, the colour of the last fade out). Once the fade has run out
// the task posts 30 (after a fade out) or 32 (after a fade in) to all tasks; a second request
// while one runs replaces it, and only the last one is announced.
//
// The UI bridge, which draws the fade, installs itself with SetFadeHandler (start a fade)
// and SetFadingQuery (does a fade still run). Without a query no fade counts as running.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvFadeInOutTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_FADE_IN_OUT;
    static constexpr const char* TASK_NAME = "FadeInOut";
    static constexpr int32_t RUN_ORDER = 2;
    static constexpr uint32_t FADE_OUT_ENDED = RV_TMES_FADE_OUT_ENDED;
    static constexpr uint32_t FADE_IN_ENDED = RV_TMES_FADE_IN_ENDED;

    // (fade out, colour, seconds)
    typedef void (*FadeHandler)(bool bFadeOut, uint32_t uiColour, float fSeconds);
    typedef bool (*FadingQuery)();

    RvFadeInOutTask();
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    static void SetFadeHandler(FadeHandler pfnHandler);
    static void SetFadingQuery(FadingQuery pfnQuery);

    // +1 while a fade out runs, -1 while a fade in runs, 0 otherwise.
    float GetDirection() const { return m_fDirection; }
    // A fade was started and its end has not been announced yet.
    bool IsWaiting() const { return m_ucWaiting != 0; }

    // The last request: 0 none, 29 out, 31 in; its colour and length in seconds.
    uint32_t GetLastFadeCode() const { return m_uiLastCode; }
    uint32_t GetLastColour() const { return m_uiLastColour; }
    float GetLastSeconds() const { return m_fLastSeconds; }

private:
    // Posts the end message of the last request once no fade runs any more.
    void CheckFadeEnd();

    float m_fDirection;
    uint8_t m_ucWaiting;
    uint32_t m_uiLastCode;
    uint32_t m_uiLastColour;
    float m_fLastSeconds;
};
