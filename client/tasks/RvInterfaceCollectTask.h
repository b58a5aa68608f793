#pragma once
// The gathering (type 156, "RvInterfaceCollect"): one attempt at a picking point. It asks the server to start,
// runs the timing game of window 355, sends the player's answer, shows the outcome and ends. While it runs it
// withdraws any request pending between the player and another player, keeps the partner AI paused and watches
// for what ends the attempt (a start reply that never comes, the player or the partner unable to act, an event
// scene).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_Collect;

class RvInterfaceCollectTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_COLLECT;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COLLECT;
    static constexpr int32_t INTERFACE_ID = 2;
    static constexpr int32_t PARTNER_AI_TYPE = RV_TASK_TYPE_PARTNER_AI;
    static constexpr uint32_t START_TIMEOUT_MS = 10000;

    enum Flag : uint32_t
    {
        STOP_REQUESTED = 0x1,
        WAITING_START = 0x2,
        ANSWER_SENT = 0x4,
        ANSWER_ACKNOWLEDGED = 0x8,
        STOP_POSTED = 0x10,
        TIMED_OUT_ANSWER = 0x20,
        WINDOW_END_HANDLED = 0x40,
        FAILURE_SHOWN = 0x80,
        WATCHING = 0x100,
    };

    RvInterfaceCollectTask(int32_t iPickId, int8_t cKey, int8_t cColorKind, uint8_t ucTimeLimit, uint8_t ucSweepTime,
                           uint16_t usZoneWidth);
    // From the 846 request of interface 86.
    explicit RvInterfaceCollectTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceCollectTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint32_t GetFlags() const { return flags; }
    uint8_t GetHit() const { return hit; }
    uint8_t GetAnswer() const { return answer; }
    int32_t GetPickId() const { return pickId; }
    // The zone's start on the track for a zone width (a draw from 0 to 500 - width - 1 below 500).
    static int32_t ZoneStart(uint16_t usZoneWidth);
    // The answer byte for a hit or a miss.
    static uint8_t AnswerFor(int32_t iPickId, int8_t cKey, bool bHit);

private:
    RvUI_Window_Collect* Window() const;
    void OnStartReply(int32_t iPickId, int8_t cKey, int32_t iResult);
    void Answer(bool bTimedOut);
    void Stop();
    void End();
    void ShowFailure(int32_t iResult);
    void CancelPendingPlayerRequest();
    bool OwnUnitCannotAct() const;

    int32_t windowHandle = 0;
    int32_t pickId;
    int8_t key;
    int8_t colorKind;
    uint8_t timeLimit;
    uint8_t sweepTime;
    uint16_t zoneWidth;
    uint8_t hit = 0;
    uint8_t answer = 0;
    uint32_t startDeadline = 0;
    uint32_t flags = 0;
    bool ended = false;
    bool interfaceIdOpen = false;
    // This attempt's game has started in window 355: only then are the window's end states its own (the window
    // stays after an earlier attempt, in the state that attempt left it).
    bool gameStarted = false;
};
