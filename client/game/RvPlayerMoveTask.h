#pragma once
// "PlayerMove" (type 19, run order 25): turns the left mouse button and the four movement keys
// into movement requests for the steered unit (the own character, or the partner while it is
// controlled). Each request is a start message of a movement process posted to the game
// process manager (type 17). Beside them the task tells the camera control how the keys turn
// the player (69), asks for the click marker (98) and, while the player is busy with an
// action, asks for that action to be interrupted (94).
//
// While the player is busy input is still read: click moves, direction moves and turns to face
// the cursor wait as the pending request and go out once the player is free and can act;
// keyboard moves and turns are dropped.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTimer.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvTaskMessage;

// True while the UI toolkit has an active control other than its desktop.
bool IsUiControlActive();

class RvPlayerMoveTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PLAYER_MOVE;
    static constexpr const char* TASK_NAME = "PlayerMove";
    static constexpr int32_t RUN_ORDER = 25;
    static constexpr uint32_t REPEAT_MS = 500;
    static constexpr float PICK_LENGTH = 30000.0f;

    enum InputState
    {
        INPUT_IDLE = 0,
        INPUT_CLICK_MOVE = 1,
        INPUT_FACE_CURSOR = 2,
        INPUT_KEY_MOVE = 4,
        INPUT_KEY_TURN = 5,
    };

    RvPlayerMoveTask();
    ~RvPlayerMoveTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    virtual bool HandleMouse();
    virtual bool HandleKeys();
    virtual bool HandleOther() { return true; }

    int32_t GetInputState() const { return m_iInputState; }
    bool IsPlayerControlled() const { return m_ucPlayerControlled != 0; }
    const RvTaskMessage* GetPendingRequest() const { return m_pkPending; }

protected:
    bool IsInputAllowed();
    // Posts the request, or while busy interrupts the action and keeps or drops it.
    bool RequestMove(RvTaskMessage* pkMessage);
    void SendCameraTurn(NiPoint3 kVector, bool bStopped);
    bool ClickMove();
    bool FaceCursor();
    bool DirectionClick();

private:
    // Posts or drops the pending request as the player's freshly cleared busy state allows.
    void ReleasePending(bool bCanAct);
    void PostToProcessManager(RvTaskMessage* pkMessage);
    // The player's own unit id, or 0 without the player information task.
    int32_t OwnUnitId() const;
    // Whether the cursor pick task is there and reports a unit under the cursor.
    bool IsUnitUnderCursor(bool& bPickTask) const;
    // The ground under the cursor; false without a hit (or without the camera or the field).
    bool PickGroundAtCursor(NiPoint3& kPoint) const;
    // The camera's world line of sight through the cursor, flat (z 0, not normalised).
    bool ViewDirectionAtCursor(NiPoint3& kDirection) const;
    void EndKeyMove();

    uint8_t m_ucTurnInPlace;
    uint8_t m_ucPlayerControlled;
    uint8_t m_ucBusy;
    RvTimer m_kRepeat;
    int32_t m_iInputState;
    int32_t m_iKeyBits;
    NiPoint3 m_kKeyVector;
    RvTaskMessage* m_pkPending;
    float m_fCameraTurn;
    uint8_t m_ucPressedOverUi;
};

// Registers the constructor of "PlayerMove" (19) with the task factory.
void RegisterPlayerMoveTask();
