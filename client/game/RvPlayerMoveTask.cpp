/*
 * Turns mouse and keyboard input into move and turn requests for the own player or, after message
 * 42 has switched control, for the partner. Each Update first asks IsInputAllowed, then reads the
 * mouse and then the keys; m_iInputState keeps the two from steering at once. Requests for the own
 * player pass through RequestMove, which posts them to the process manager or, while the player is
 * busy, holds at most one in m_pkPending until IsInputAllowed sees the action end. Partner
 * requests skip that wait and go straight to the process manager. Keyboard input also sends the
 * camera a turn amount.
 */
#include "client/game/RvPlayerMoveTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvCursorPickTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"

#include <cmath>

namespace {

constexpr unsigned int LEFT_BUTTON = 0;
constexpr int ACTION_LEFT_TURN = 2;
constexpr int ACTION_FORWARD = 3;
constexpr int ACTION_BACK = 4;
constexpr int ACTION_RIGHT_TURN = 7;
constexpr float HALF_PI = 1.5707964f;

bool ActionDown(int iAction)
{
    // Without a key configuration no action counts as held.
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionDown(iAction, false);
}

NiPoint3 FlatUnit(NiPoint3 kVector)
{
    // Height must go before the normalisation, or it would shorten the flat part: (3, 4, 12) gives
    // (0.6, 0.8, 0).
    kVector.z = 0.0f;
    kVector.Normalize();
    return kVector;
}

// Whether the request may wait for the end of the running action: keyboard moves (57) and
// continuous or closing turns (60 with a mode other than 0) are dropped instead.
bool MayWait(const RvTaskMessage* pkMessage)
{
    if (pkMessage->GetCode() == RvTaskMessage57::CODE)
        return false;
    // Mode 0 is the turn FaceCursor asks for; modes 1 and 2 come from the turn keys in HandleKeys.
    if (const RvTaskMessage60* pkTurn = dynamic_cast<const RvTaskMessage60*>(pkMessage))
        return pkTurn->Get<0>() == 0;
    return true;
}

} // namespace

bool IsUiControlActive()
{
    return KvUI_GFCManager::HasFocusedControl();
}

RvPlayerMoveTask::RvPlayerMoveTask()
    : m_ucTurnInPlace(1), m_ucPlayerControlled(1), m_ucBusy(0), m_iInputState(INPUT_IDLE), m_iKeyBits(0),
      m_kKeyVector(0.0f, 0.0f, 0.0f), m_pkPending(nullptr), m_fCameraTurn(0.0f), m_ucPressedOverUi(0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvPlayerMoveTask::~RvPlayerMoveTask()
{
    // The task owns the waiting request until it is posted.
    delete m_pkPending;
}

bool RvPlayerMoveTask::Initialize()
{
    m_ucTurnInPlace = 1;
    m_ucPlayerControlled = 1;
    m_ucBusy = 0;
    m_iInputState = INPUT_IDLE;
    m_iKeyBits = 0;
    m_kKeyVector = NiPoint3(0.0f, 0.0f, 0.0f);
    // Initialize may run on a task that still holds a request, so that is freed before the pointer
    // is cleared.
    delete m_pkPending;
    m_pkPending = nullptr;
    m_fCameraTurn = 0.0f;
    m_ucPressedOverUi = 0;
    return true;
}

bool RvPlayerMoveTask::Update()
{
    // IsInputAllowed also updates the busy state and releases the waiting request, so it is more
    // than a query and belongs here once per update.
    if (IsInputAllowed()) {
        // The mouse goes first: a click that starts in this update sets the state that makes
        // HandleKeys stand back.
        HandleMouse();
        HandleKeys();
        return true;
    }
    m_iInputState = INPUT_IDLE;
    // With the bits cleared, a key that is still held counts as a change once input is allowed
    // again, and HandleKeys sends its request anew.
    m_iKeyBits = 0;
    // The camera gets its stop once, since SendCameraTurn sets m_fCameraTurn back to zero.
    if (m_fCameraTurn != 0.0f)
        SendCameraTurn(NiPoint3(0.0f, 0.0f, 0.0f), true);
    return true;
}

bool RvPlayerMoveTask::RecvMsg(RvTaskMessage* pkMessage)
{
    const RvTaskMessage42* pkSwitch = dynamic_cast<const RvTaskMessage42*>(pkMessage);
    if (!pkSwitch || pkMessage->GetCode() != 42)
        return true;
    // The running key move must end before m_ucPlayerControlled changes, because EndKeyMove uses
    // that flag to choose whether the player or the partner gets the closing step.
    if (m_iInputState == INPUT_KEY_MOVE)
        EndKeyMove();
    m_iInputState = INPUT_IDLE;
    m_iKeyBits = 0;
    m_kKeyVector = NiPoint3(0.0f, 0.0f, 0.0f);
    m_ucPlayerControlled = pkSwitch->GetFlag();
    return true;
}

void RvPlayerMoveTask::EndKeyMove()
{
    // The last vector sent is used again, since by now the keys may give a zero vector.
    const NiPoint3& v = m_kKeyVector;
    if (m_ucPlayerControlled) {
        // The final 1 is the short-step flag: one short step in the same direction closes the
        // move.
        RequestMove(new RvTaskMessage57(v.x, v.y, v.z, 1));
        SendCameraTurn(NiPoint3(0.0f, 0.0f, 0.0f), true);
    } else {
        PostToProcessManager(new RvTaskMessage65(v.x, v.y, v.z, 1));
    }
}

void RvPlayerMoveTask::ReleasePending(bool bCanAct)
{
    if (m_pkPending) {
        RvTaskMessage* pkRequest = m_pkPending;
        // The pointer is cleared before RequestMove, which deletes whatever m_pkPending holds when
        // the player is busy and would otherwise free the very request it was given.
        m_pkPending = nullptr;
        if (bCanAct)
            RequestMove(pkRequest);
        else
            delete pkRequest;
    }
}

bool RvPlayerMoveTask::IsInputAllowed()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return false;
    RvUnitStatus* pkStatus = pkPlayer->GetPlayerStatus();
    if (m_ucPlayerControlled) {
        if (!pkStatus)
            return false;
        // Compares the status with the busy state remembered from the last update, so the block
        // runs just when an action starts or ends.
        if ((pkStatus->m_busy != 0) != (m_ucBusy != 0)) {
            if (pkStatus->m_busy) {
                m_ucBusy = 1;
                // A request left from before does not carry over into a new action.
                delete m_pkPending;
                m_pkPending = nullptr;
            } else {
                // Busy must be cleared before the release, or RequestMove would put the request
                // back to wait instead of posting it.
                m_ucBusy = 0;
                ReleasePending(pkStatus->m_canAct);
                // Input is skipped in the update that releases the request, so new input cannot
                // replace it at once.
                return false;
            }
            if (!m_pkPending) {
                m_iInputState = INPUT_IDLE;
                m_iKeyBits = 0;
            }
        }
        // Input is read throughout an action, even when m_canAct is false, so that RequestMove can
        // keep a request for its end.
        return m_ucBusy ? true : pkStatus->m_canAct;
    }
    // Control may have passed to the partner while a request of the own player was waiting; it is
    // still released when his action ends.
    if (m_pkPending && pkStatus && !pkStatus->m_busy && m_ucBusy) {
        m_ucBusy = 0;
        ReleasePending(pkStatus->m_canAct);
    }
    RvUnitStatus* pkPartner = pkPlayer->GetPartnerStatusBlock();
    return pkPartner && pkPartner->m_canAct;
}

int32_t RvPlayerMoveTask::OwnUnitId() const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : 0;
}

void RvPlayerMoveTask::PostToProcessManager(RvTaskMessage* pkMessage)
{
    // Takes the message over: with no manager to post to, it is deleted here.
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessageToType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        delete pkMessage;
}

// Takes over the message: it is posted, kept in m_pkPending or deleted, so the caller must not
// touch it afterwards. A true result does not mean that the move was posted.
bool RvPlayerMoveTask::RequestMove(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return false;
    if (!m_ucBusy) {
        PostToProcessManager(pkMessage);
        return true;
    }
    // Message 94 goes out for each request made while busy, even one that is then dropped.
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(new RvTaskMessage94(OwnUnitId()));
    // There is one waiting place and the newest request wins: a second click replaces the first,
    // and a keyboard move empties the place without filling it.
    delete m_pkPending;
    m_pkPending = nullptr;
    if (MayWait(pkMessage))
        m_pkPending = pkMessage;
    else
        delete pkMessage;
    return true;
}

void RvPlayerMoveTask::SendCameraTurn(NiPoint3 kVector, bool bStopped)
{
    kVector.Normalize();
    const float fY = kVector.y;
    // The limits keep asin within its range if rounding takes y slightly past 1.
    const float fAngle = fY <= -1.0f ? -HALF_PI : (fY >= 1.0f ? HALF_PI : std::asin(fY));
    // The result runs from -1 to 1 in proportion to the angle: left alone (0, 1) gives 1, forward
    // with left (1, 1) gives 0.5 and forward alone gives 0. The value is kept so that Update knows
    // whether a turn has to be stopped.
    m_fCameraTurn = fAngle / HALF_PI;
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(new RvTaskMessage69(m_fCameraTurn, bStopped ? 1 : 0));
}

bool RvPlayerMoveTask::HandleMouse()
{
    const int iX = GetMouseX();
    const int iY = GetMouseY();
    if (KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) > 0 || IsUiControlActive()) {
        // A press that begins over the interface is remembered, so dragging off it and letting go
        // does not move the player.
        if (IsMouseButtonPressed(LEFT_BUTTON) || IsMouseButtonDown(LEFT_BUTTON))
            m_ucPressedOverUi = 1;
        return true;
    }
    // Read before the reset below, so the release that ends a press over the interface is still
    // ignored in this update.
    const bool bWasOverUi = m_ucPressedOverUi != 0;
    const bool bClicked = IsMouseButtonClicked(LEFT_BUTTON);
    const bool bReleased = IsMouseButtonReleased(LEFT_BUTTON);
    if (bClicked || bReleased)
        m_ucPressedOverUi = 0;

    switch (m_iInputState) {
    case INPUT_IDLE:
        if (bWasOverUi)
            return true;
        if (!IsMouseButtonPressed(LEFT_BUTTON)) {
            // With Ctrl the press does nothing and the state stays idle; the click acts on
            // release.
            if (IsCtrlDown() && bReleased)
                DirectionClick();
            return true;
        }
        if (IsShiftDown()) {
            m_iInputState = INPUT_FACE_CURSOR;
            // The first request goes out at once and the timer paces the repeats while the button
            // is held.
            m_kRepeat.Start(REPEAT_MS);
            FaceCursor();
        } else if (!IsCtrlDown()) {
            m_iInputState = INPUT_CLICK_MOVE;
            m_kRepeat.Start(REPEAT_MS);
            ClickMove();
        }
        return true;
    case INPUT_CLICK_MOVE:
        if (IsShiftDown()) {
            m_iInputState = INPUT_IDLE;
        } else if (IsMouseButtonDown(LEFT_BUTTON)) {
            if (m_kRepeat.IsDue())
                ClickMove();
        } else if (bReleased && !bClicked) {
            // Letting go sends one more move, so the player ends at the last cursor position and
            // not at the last repeat.
            m_iInputState = INPUT_IDLE;
            ClickMove();
        } else {
            m_iInputState = INPUT_IDLE;
        }
        return true;
    case INPUT_FACE_CURSOR:
        if (!IsShiftDown()) {
            m_iInputState = INPUT_IDLE;
        } else if (IsMouseButtonDown(LEFT_BUTTON)) {
            if (m_kRepeat.IsDue())
                FaceCursor();
        } else {
            m_iInputState = INPUT_IDLE;
        }
        return true;
    default:
        return true;
    }
}

bool RvPlayerMoveTask::IsUnitUnderCursor(bool& bPickTask) const
{
    RvCursorPickTask* pkPick = RvFindTask<RvCursorPickTask>(RvCursorPickTask::TYPE_ID);
    // False means that the pick task or the player information is missing. The callers give up in
    // that case, since a false return alone would look like a cursor with no unit under it.
    bPickTask = pkPick != nullptr && RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID) != nullptr;
    int32_t iUnit = -1, iKind = 0;
    return pkPick && pkPick->GetPick(iUnit, iKind);
}

bool RvPlayerMoveTask::PickGroundAtCursor(NiPoint3& kPoint) const
{
    RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    KvWorldRenderer* pkScene = pkField ? pkField->GetFieldSystem() : nullptr;
    // A missing camera or field counts as no ground hit, after which ClickMove and FaceCursor try
    // the view direction.
    if (!pkCamera || !pkScene)
        return false;
    return pkScene->PickGround(pkCamera, GetMouseX(), GetMouseY(), PICK_LENGTH, kPoint);
}

bool RvPlayerMoveTask::ViewDirectionAtCursor(NiPoint3& kDirection) const
{
    RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    NiPoint3 kOrigin;
    if (!pkCamera || !pkCamera->PixelToWorldRay(static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()),
                                                kOrigin, kDirection))
        return false;
    // Height is dropped but the vector is not normalised again, so it can be shorter than the
    // ray's direction.
    kDirection.z = 0.0f;
    return true;
}

bool RvPlayerMoveTask::ClickMove()
{
    bool bPickTask = false;
    // Over a unit the click is not a ground move, so no request is made.
    if (IsUnitUnderCursor(bPickTask) || !bPickTask)
        return false;
    NiPoint3 kGround;
    if (PickGroundAtCursor(kGround)) {
        kGround.z = 0.0f;
        // The clicked point is announced by message 98 for either unit and before the move
        // request, whether or not that request has to wait.
        if (RvTaskManager* pkManager = GetManager())
            pkManager->PostMessage(new RvTaskMessage98(kGround.x, kGround.y, kGround.z));
        if (m_ucPlayerControlled)
            return RequestMove(new RvTaskMessage55(kGround.x, kGround.y, kGround.z));
        PostToProcessManager(new RvTaskMessage63(kGround.x, kGround.y, kGround.z));
        return true;
    }
    // No ground under the cursor, as when it points at the sky: walk in the direction of the view
    // ray, with no point to announce.
    NiPoint3 kDirection;
    if (!ViewDirectionAtCursor(kDirection))
        return false;
    if (m_ucPlayerControlled) {
        const float afDirection[3] = {kDirection.x, kDirection.y, kDirection.z};
        return RequestMove(new RvTaskMessage56(afDirection));
    }
    PostToProcessManager(new RvTaskMessage64(kDirection.x, kDirection.y, kDirection.z));
    return true;
}

bool RvPlayerMoveTask::FaceCursor()
{
    bool bPickTask = false;
    if (IsUnitUnderCursor(bPickTask) || !bPickTask)
        return false;
    NiPoint3 kDirection;
    NiPoint3 kGround;
    if (PickGroundAtCursor(kGround)) {
        RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
        if (!pkUnits)
            return false;
        // The ground point is turned into a direction seen from the player, as the turn request
        // takes a vector and not a place.
        kDirection = FlatUnit(kGround - pkUnits->GetOwnPlayerPosition());
    } else if (!ViewDirectionAtCursor(kDirection)) {
        return false;
    }
    // The partner has no turn request here, so the input counts as handled and nothing is sent.
    if (!m_ucPlayerControlled)
        return true;
    return RequestMove(new RvTaskMessage60(0, kDirection.x, kDirection.y, kDirection.z));
}

bool RvPlayerMoveTask::DirectionClick()
{
    bool bPickTask = false;
    NiPoint3 kGround;
    if (IsUnitUnderCursor(bPickTask) || !bPickTask || !PickGroundAtCursor(kGround))
        return true;
    // The pointer needs no test: bPickTask is true here, which means that the same lookup has just
    // found the player information.
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (m_ucPlayerControlled) {
        const NiPoint3 kDirection = FlatUnit(kGround - pkPlayer->GetPlayerPosition());
        const float afDirection[3] = {kDirection.x, kDirection.y, kDirection.z};
        return RequestMove(new RvTaskMessage56(afDirection));
    }
    // The direction is measured from the unit that will walk, here the partner.
    const NiPoint3 kDirection = FlatUnit(kGround - pkPlayer->GetPartnerPosition());
    PostToProcessManager(new RvTaskMessage64(kDirection.x, kDirection.y, kDirection.z));
    return true;
}

bool RvPlayerMoveTask::HandleKeys()
{
    if (m_iInputState == INPUT_CLICK_MOVE || m_iInputState == INPUT_FACE_CURSOR || m_iInputState == 3)
        return true;
    NiPoint3 kVector(0.0f, 0.0f, 0.0f);
    int32_t iBits = 0;
    const bool bForward = ActionDown(ACTION_FORWARD);
    // Opposite keys held together cancel out, as if neither were down.
    if (bForward != ActionDown(ACTION_BACK)) {
        kVector.x = bForward ? 1.0f : -1.0f;
        iBits = bForward ? 1 : 2;
    }
    const bool bLeft = ActionDown(ACTION_LEFT_TURN);
    if (bLeft != ActionDown(ACTION_RIGHT_TURN)) {
        kVector.y = bLeft ? 1.0f : -1.0f;
        // Each direction has its own bit, so a sum names one combination: forward with left is 1 +
        // 4 = 5, with vector (1, 1).
        iBits += bLeft ? 4 : 8;
    }
    // Requests go out on a change of keys, not on every update while they are held.
    if (iBits == m_iKeyBits)
        return true;
    // Returns before the new bits are stored, so the change is tried again in the next update.
    if (!RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID))
        return false;
    if (iBits != 0) {
        // A turn key alone (4 or 8) turns the own player on the spot; with forward or back added,
        // or for the partner, it is a move.
        m_iInputState = (iBits == 4 || iBits == 8) && m_ucTurnInPlace && m_ucPlayerControlled ? INPUT_KEY_TURN
                                                                                               : INPUT_KEY_MOVE;
        if (m_iInputState == INPUT_KEY_TURN) {
            RequestMove(new RvTaskMessage60(1, kVector.x, kVector.y, kVector.z));
            SendCameraTurn(kVector, false);
        } else if (m_ucPlayerControlled) {
            RequestMove(new RvTaskMessage57(kVector.x, kVector.y, kVector.z, 0));
            SendCameraTurn(kVector, false);
        } else {
            PostToProcessManager(new RvTaskMessage65(kVector.x, kVector.y, kVector.z, 0));
        }
    } else {
        // The keys are up and kVector is zero, so the closing turn needs the vector of the turn
        // that was running to know its side.
        const NiPoint3& v = m_kKeyVector;
        if (m_iInputState == INPUT_KEY_MOVE) {
            EndKeyMove();
        } else if (m_iInputState == INPUT_KEY_TURN && m_ucPlayerControlled) {
            // Mode 2 closes the continuous mode 1 turn with one short step to the same side.
            RequestMove(new RvTaskMessage60(2, v.x, v.y, v.z));
            SendCameraTurn(NiPoint3(0.0f, 0.0f, 0.0f), true);
        }
        m_iInputState = INPUT_IDLE;
    }
    // Stored last, because EndKeyMove and the closing turn above still read the old vector.
    m_iKeyBits = iBits;
    m_kKeyVector = kVector;
    return true;
}

namespace {

RvTask* CreatePlayerMoveTask(const RvTaskMessage*)
{
    return new RvPlayerMoveTask;
}

} // namespace

void RegisterPlayerMoveTask()
{
    // After this call the factory can create the task from its type id; the creator ignores the
    // message it is given.
    RvTaskFactory::Register(RvPlayerMoveTask::TYPE_ID, &CreatePlayerMoveTask);
}
