#pragma once
// The notice queue (type 175): the game server's short notices (message 221) shown one per line in the
// ticker window 211, coloured by kind. Notices wait while a zone change is under way (message 26 until 27)
// and, while the event scene is in its state 3, all but kind 0 wait too. The queue is polled five times a
// second; a notice equal to one still waiting or shown is dropped.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <list>
#include <string>

class RvInterfaceReceiveMsgTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_RECEIVE_MSG;
    static constexpr uint32_t ZONE_CHANGE = 26;
    static constexpr uint32_t PLAYER_APPEARED = 27;
    static constexpr uint32_t NOTICE = 221;
    static constexpr float POLL_INTERVAL = 0.2f;
    static constexpr int EVENT_HOLDS_NOTICES = 3;
    static constexpr uint8_t STATE_SHOWN = 0;
    static constexpr uint8_t STATE_WAITING = 1;
    static constexpr uint8_t STATE_FINISHED = 2;

    struct Notice
    {
        uint8_t kind = 0;
        uint8_t subKind = 0;
        std::string text;
        int32_t line = 0;
        uint8_t state = STATE_WAITING;
    };

    RvInterfaceReceiveMsgTask();
    ~RvInterfaceReceiveMsgTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // False (nothing queued) for an empty text, a kind above 3 or a notice already waiting or shown.
    bool QueueNotice(uint8_t ucKind, uint8_t ucSubKind, const char* pcText);
    void Poll();

    uint8_t active = 0;
    float nextPoll = 0.0f;
    std::list<Notice> queue;

private:
    void Show(Notice& kNotice);
    void TakeBack(Notice& kNotice);
};
