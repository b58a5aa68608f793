#pragma once
// The wide yes/no task (type 56): shows the questions of its requesters one at a time in window 453 and
// answers each under its reply code; further requests wait, each 0.2 seconds after the previous answer. The
// first question waits while window 275 or 373 is open; questions the player cannot take now (down, or an
// event playing for a question that allows none) are answered 1 without being shown.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class RvTaskMessage;

class RvInterfaceYesNoWideTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_WIDE_VER_0;
    static constexpr int32_t INTERFACE_NUMBER = 17;
    static constexpr uint32_t REQUEST = RV_TMES_OPEN_PROCESS;
    static constexpr uint32_t ANSWER = 850;
    static constexpr uint32_t WITHDRAW = 19;
    static constexpr int32_t TEXT_EVENT = 43;
    static constexpr size_t TEXT_UNITS = 256;
    static constexpr float NEXT_DELAY = 0.2f;

    struct WindowParameter
    {
        int32_t style = 0;
        uint8_t optionA = 0;
        uint8_t optionB = 0;
    };
    struct Request
    {
        int32_t style = 0;
        int32_t replyCode = 0;
        std::string text;
        uint8_t optionA = 0;
        uint8_t optionB = 0;
    };

    explicit RvInterfaceYesNoWideTask(const RvTaskMessage& kRequest);
    ~RvInterfaceYesNoWideTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    static RvTask* Create(const RvTaskMessage* pkRequest);

    int32_t m_iWindow = 0;
    bool m_bTextSent = false;
    char16_t m_acText[TEXT_UNITS] = {};
    int32_t m_iReplyCode = 0;
    bool m_bAwaiting = true;
    WindowParameter m_kWindowParameter;
    std::list<Request> m_kQueue;
    float m_fShowTime = -1.0f;
    bool m_bDeferred = false;
    bool m_bPaused = false;

private:
    static bool ReadRequest(const RvTaskMessage& kMessage, Request& kOut);
    void MakeCurrent(const Request& kRequest);
    void Queue(const Request& kRequest);
    bool BlockingWindowOpen() const;
    bool MustDecline() const;
    void SendText();
    // Creates window 453 when missing; the text sent when the window exists.
    void ShowCurrent();
    void Answer(int32_t iAnswer);
    // Moves on after the current question: the next shown 0.2 seconds later, or the task ended.
    void MoveOn();
    bool TakeNext();
    void SetPauseState(bool bPaused);
    void PostAnswer(int32_t iReplyCode, int32_t iAnswer);
};
