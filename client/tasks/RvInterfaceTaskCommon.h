#pragma once
// What several interface tasks do alike with the game process manager (the request that opened them, the request
// to end them) and with the close control and the two buttons at the foot of their windows.

#include <cstdint>

class RvTask;
class RvTaskMessage;

// Asks the game process manager to end the process of the task's type; false when no manager takes the request,
// and the task must end itself.
bool RvAskProcManagerToEnd(const RvTask& kTask, int32_t iTypeId);

// Value iIndex (0-2) of the process request that opens a task; iDefault for another kind of request or none.
int32_t RvProcRequestValue(const RvTaskMessage* pkRequest, int iIndex, int32_t iDefault);

// The foot buttons (957, parameter 1) of a window with one action and a close button.
constexpr int32_t RV_FOOT_BUTTON_ACTION = 0;
constexpr int32_t RV_FOOT_BUTTON_CLOSE = 1;
constexpr int32_t RV_CLOSE_CONTROL_ACTION = 4; // the close control's action in message 956

// What the close control (956) or a foot button (957) asks of the task.
enum class RvFootAsk
{
    NONE,
    ACTION,
    CLOSE,
};
RvFootAsk RvFootAskOf(const RvTaskMessage& kMessage);

// Runs the window's action or its close as the close control or a foot button asks; false for any other message.
template <class Action, class Close> bool RvRunFootAsk(const RvTaskMessage& kMessage, Action fAction, Close fClose)
{
    switch (RvFootAskOf(kMessage)) {
    case RvFootAsk::ACTION:
        fAction();
        return true;
    case RvFootAsk::CLOSE:
        fClose();
        return true;
    default:
        return false;
    }
}
