/*
 * Steers an orbit camera around the own player. A direction vector pointing from the look-at point
 * to the eye, a distance and two height values hold the view. Mouse, keys, automatic turning and
 * task messages change these, and PlaceCamera turns them into an eye and a look-at point for the
 * camera controller at the end of an update. Once the user turns the camera, a flag suspends both
 * kinds of automatic turning until StartAutoTurn or SetFollowBehind clears it.
 */
#include "client/game/RvCameraControlTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvTaskMessage137.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr unsigned int RIGHT_BUTTON = 1;
constexpr int ACTION_CAMERA_UP = 8;
constexpr int ACTION_CAMERA_DOWN = 9;
constexpr int ACTION_CAMERA_LEFT = 10;
constexpr int ACTION_CAMERA_RIGHT = 11;
constexpr int ACTION_ZOOM_IN = 12;
constexpr int ACTION_ZOOM_OUT = 13;
constexpr const char* SEAT_NODE = "h_e_ride";
constexpr const char* FACE_NODE = "HFaceAcce";

const float PI = 4.0f * std::atan(1.0f);

bool Pressed(int iAction)
{
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionPressed(iAction, false);
}

bool Held(int iAction)
{
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionDown(iAction, false);
}

// The signed step of a key pair: positive for the first key, negative for the second.
float KeyStep(float& fKeyTime, int iFirst, int iSecond, float fNow)
{
    // The sign of fKeyTime tells which key of the pair was pressed last, its size when it was last
    // counted. A press only stores the time; holding then returns the time since the previous
    // call. First key pressed at 10.00 and held at 10.02: the step is 0.02 and 10.02 is stored.
    // The second key stores -10.00 and gives -0.02.
    float fStep = 0.0f;
    if (Pressed(iFirst)) {
        fKeyTime = fNow;
    } else if (fKeyTime > 0.0f && Held(iFirst)) {
        fStep = fNow - fKeyTime;
        fKeyTime = fNow;
    }
    // Checked after the first key, so when both are pressed in one frame the second key takes
    // over.
    if (Pressed(iSecond)) {
        fKeyTime = -fNow;
    } else if (fKeyTime < 0.0f && Held(iSecond)) {
        fStep = -(fNow - std::fabs(fKeyTime));
        fKeyTime = -fNow;
    }
    return fStep;
}

KvCameraController* Controller()
{
    RvCameraTask* pkCamera = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    return pkCamera ? pkCamera->GetCameraController() : nullptr;
}

// The controller camera's view direction and right vector.
bool ViewAndRight(KvCameraController* pkController, NiPoint3& kView, NiPoint3& kRight)
{
    // On failure the output vectors are left untouched, so callers must test the result before
    // using them.
    if (!pkController || !pkController->GetCamera())
        return false;
    kView = pkController->GetViewDirection();
    kRight = pkController->GetRightVector();
    return true;
}

// The own player's turn rate, or the given value while there is no unit info task.
float TurnRate(float fWithout)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    return pkUnits ? pkUnits->GetOwnPlayerTurnRate(0) : fWithout;
}

} // namespace

// The direction is not yet of unit length here and the sine, cosine and tangent are zero, so
// Initialize has to run before the first Update.
RvCameraControlTask::RvCameraControlTask()
    : m_ucAutoTurn(0), m_ucUserTurned(0), m_kReference(0.0f, 0.0f, 0.0f), m_ucFollowBehind(0), m_fAutoTurnRate(0.0f),
      m_kTarget(0.0f, 0.0f, 0.0f), m_fDistance(300.0f), m_kDirection(1.0f, 1.0f, 1.0f), m_fHeightOffset(BASE_HEIGHT),
      m_fHeightSlope(BASE_SLOPE), m_ucDragging(0), m_iWheelDirection(1), m_iLastMouseX(-1), m_iLastMouseY(-1),
      m_fYawKeyTime(0.0f), m_fPitchKeyTime(0.0f), m_fZoomKeyTime(0.0f), m_ucPaused(0), m_kLastLookAt(0.0f, 0.0f, 0.0f),
      m_fBlendStart(-1.0f), m_kBlendFrom(0.0f, 0.0f, 0.0f), m_ucPlayerFocus(0), m_ucRiding(0),
      m_fRideRefreshUntil(-1.0f), m_fSin64(0.0f), m_fCos64(0.0f), m_fTan64(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvCameraControlTask::SetPause(bool bPause)
{
    m_ucPaused = bPause ? 1 : 0;
}

bool RvCameraControlTask::Initialize()
{
    m_ucAutoTurn = 0;
    m_ucUserTurned = 0;
    m_ucFollowBehind = 0;
    m_fAutoTurnRate = 0.0f;
    m_kTarget = NiPoint3(0.0f, 0.0f, 0.0f);
    m_fDistance = 300.0f;
    m_kDirection = NiPoint3(1.0f, 1.0f, 1.0f);
    m_kDirection.Normalize();
    m_kReference = m_kDirection;
    m_fHeightOffset = BASE_HEIGHT;
    m_fHeightSlope = BASE_SLOPE;
    m_ucDragging = 0;
    m_iLastMouseX = m_iLastMouseY = -1;
    m_fYawKeyTime = m_fPitchKeyTime = m_fZoomKeyTime = 0.0f;
    m_ucPaused = 0;
    m_kLastLookAt = NiPoint3(0.0f, 0.0f, 0.0f);
    m_fBlendStart = -1.0f;
    m_kBlendFrom = NiPoint3(0.0f, 0.0f, 0.0f);
    m_ucPlayerFocus = 0;
    m_ucRiding = 0;
    m_fRideRefreshUntil = -1.0f;
    // 0.35555556 of a half turn is 64 degrees, the limit PlaceCamera uses when the eye is below
    // the look-at point.
    const float fAngle = PI * 0.35555556f;
    m_fSin64 = std::sin(fAngle);
    m_fCos64 = std::cos(fAngle);
    m_fTan64 = std::tan(fAngle);
    char acMode[32] = {};
    // Only the option text "type2" reverses the wheel; a missing option or other text keeps 1.
    m_iWheelDirection =
        GetInsideOptions().GetString("MouseWheelMode", acMode, sizeof(acMode)) && std::strcmp(acMode, "type2") == 0 ? -1
                                                                                                                    : 1;
    return true;
}

void RvCameraControlTask::SetWheelDirection(int32_t iDirection)
{
    // The value multiplies the wheel movement, so anything but 1 and -1 is ignored rather than
    // changing the zoom speed.
    if (iDirection == 1 || iDirection == -1)
        m_iWheelDirection = iDirection;
}

bool RvCameraControlTask::GetReferenceDirection(float* pfDirection) const
{
    if (pfDirection) {
        pfDirection[0] = m_kReference.x;
        pfDirection[1] = m_kReference.y;
        pfDirection[2] = m_kReference.z;
    }
    // The vector is filled in either way; the result tells whether the camera is turning by itself
    // right now.
    return m_ucAutoTurn && !m_ucUserTurned;
}

bool RvCameraControlTask::Update()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return true;
    const bool bPlayerControlled = pkPlayer->IsPlayerControlled();
    // A pause blocks input and automatic turning, but the camera is still placed below and keeps
    // following the player.
    if ((bPlayerControlled || m_ucPlayerFocus) && !m_ucPaused) {
        HandleMouse();
        HandleKeys();
    }
    // Runs before PlaceCamera so that the new heights already count in this frame.
    UpdateRideHeight();
    PlaceCamera(bPlayerControlled);
    return true;
}

void RvCameraControlTask::Zoom(float fStep)
{
    // A positive step brings the camera nearer.
    m_fDistance = std::clamp(m_fDistance - fStep, MIN_DISTANCE, MAX_DISTANCE);
}

bool RvCameraControlTask::TurnBy(float fPitch, float fYaw)
{
    NiPoint3 kView, kRight;
    if (!ViewAndRight(Controller(), kView, kRight))
        return false;
    // The direction points towards the eye, so taking from z lowers the camera and makes it look
    // further up. Yaw shifts the vector sideways along the right vector; Normalize then brings it
    // back to length 1, so that the distance alone sets how far away the eye is.
    m_kDirection.z -= fPitch;
    m_kDirection.x += fYaw * kRight.x;
    m_kDirection.y += fYaw * kRight.y;
    m_kDirection.Normalize();
    // Only the first turn by the user stores the view as reference. Later turns leave it, so it
    // keeps the view from before the user took over.
    if (!m_ucUserTurned) {
        m_kReference = kView;
        m_ucUserTurned = 1;
    }
    return true;
}

void RvCameraControlTask::HandleMouse()
{
    const int iX = GetMouseX();
    const int iY = GetMouseY();
    const bool bOverUi = KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) != 0;
    // A drag must begin outside the interface windows, but once begun it goes on over them until
    // the button is released.
    if (!bOverUi && IsMouseButtonPressed(RIGHT_BUTTON)) {
        m_ucDragging = 1;
        m_iLastMouseX = iX;
        m_iLastMouseY = iY;
    }
    if (m_ucDragging && IsMouseButtonDown(RIGHT_BUTTON) && RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID) &&
        (iX != m_iLastMouseX || iY != m_iLastMouseY)) {
        // The last position moves on only after a successful turn, so movement made while there is
        // no camera is kept for a later frame. Ten pixels to the right give a yaw of -0.08.
        if (TurnBy((m_iLastMouseY - iY) * 0.004f, (m_iLastMouseX - iX) * 0.008f)) {
            m_iLastMouseX = iX;
            m_iLastMouseY = iY;
        }
    }
    if (IsMouseButtonReleased(RIGHT_BUTTON))
        m_ucDragging = 0;
    const int iWheel = GetMouseWheel();
    if (iWheel != 0 && !IsShiftDown() && !bOverUi)
        Zoom(m_iWheelDirection * iWheel * 0.5f);
}

void RvCameraControlTask::HandleKeys()
{
    const float fNow = GetTaskTime();
    const float fPitch = KeyStep(m_fPitchKeyTime, ACTION_CAMERA_UP, ACTION_CAMERA_DOWN, fNow);
    const float fYaw = KeyStep(m_fYawKeyTime, ACTION_CAMERA_LEFT, ACTION_CAMERA_RIGHT, fNow);
    const float fZoom = KeyStep(m_fZoomKeyTime, ACTION_ZOOM_IN, ACTION_ZOOM_OUT, fNow);
    // A turn that fails for want of a camera also drops this frame's zoom.
    if ((fPitch != 0.0f || fYaw != 0.0f) && !TurnBy(fPitch * 0.8f, TurnRate(PI) * fYaw))
        return;
    if (fZoom != 0.0f)
        Zoom(fZoom * 100.0f);
}

bool RvCameraControlTask::ReadRideHeights(int32_t iMountId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    NiPoint3 kSeat, kFace;
    // Both nodes are looked up before a field is written, so a failure leaves the previous heights
    // in place.
    if (!pkUnits || !pkUnits->GetUnitNodePosition(iMountId, SEAT_NODE, kSeat) ||
        !pkUnits->GetUnitNodePosition(iMountId, FACE_NODE, kFace))
        return false;
    const NiPoint3 kMount = pkUnits->GetUnitPosition(iMountId);
    m_fHeightOffset = kSeat.z - kMount.z;
    // The factor is 1/450. With the face 45 units above the seat the slope is 0.1, and PlaceCamera
    // lifts the look-at point by 10 units when the camera is 100 units inside the maximum
    // distance.
    m_fHeightSlope = (kFace.z - kSeat.z) * 0.0022222223f;
    return true;
}

void RvCameraControlTask::UpdateRideHeight()
{
    const float fNow = GetTaskTime();
    // The heights are read again in each update until the time limit passes. A failed read moves
    // the limit to ten seconds from now, so a mount whose nodes cannot be found yet is retried
    // until they can.
    if (!m_ucRiding || fNow > m_fRideRefreshUntil)
        return;
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits || !ReadRideHeights(pkUnits->GetPartnerUnitIdOfOwn()))
        m_fRideRefreshUntil = fNow + 10.0f;
}

NiPoint3 RvCameraControlTask::AvoidWalls(const NiPoint3& kLookAt, const NiPoint3& kEye) const
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    KvWorldRenderer* pkScene = pkField ? pkField->GetFieldSystem() : nullptr;
    if (!pkScene)
        return kEye;
    // The test takes a start point and an offset, not two end points.
    const NiPoint3 kAlong = kEye - kLookAt;
    NiPoint3 kHit, kNormal;
    if (!pkScene->TestCameraSegment(kLookAt, kAlong, kHit, kNormal))
        return kEye;
    // The normal needs unit length for the eye to end up exactly 10 units off the wall.
    kNormal.Normalize();
    return kHit + kNormal * 10.0f;
}

void RvCameraControlTask::PlaceCamera(bool bPlayerControlled)
{
    RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkCameraTask || !pkUnits)
        return;
    // Without an own player the last known target is kept.
    if (pkUnits->GetOwnPlayerId() > 0)
        m_kTarget = pkUnits->GetOwnPlayerPosition();
    const float fStep = GetElapsedTime();
    if (!m_ucPaused) {
        if (m_ucAutoTurn && !m_ucUserTurned) {
            // Rotates x and y about the vertical axis and leaves z alone, so the camera's height
            // angle stays the same.
            const float a = m_fAutoTurnRate * fStep;
            const float x = m_kDirection.x, y = m_kDirection.y;
            m_kDirection.x = x * std::cos(a) - y * std::sin(a);
            m_kDirection.y = x * std::sin(a) + y * std::cos(a);
        } else if (m_ucFollowBehind && !m_ucAutoTurn && !m_ucUserTurned) {
            const NiPoint3 f = pkUnits->GetOwnPlayerDirection();
            const float a1 = std::atan2(m_kDirection.y, m_kDirection.x);
            float d = std::atan2(-f.y, -f.x) - a1;
            // Wraps the difference so the camera takes the shorter way round: from 170 to -170
            // degrees the raw difference is -340, which becomes 20.
            if (d > PI)
                d -= 2.0f * PI;
            else if (d < -PI)
                d += 2.0f * PI;
            // Differences up to 0.09 radians, about 5 degrees, are left alone. Larger ones shrink
            // by half their size per second, so the turn slows as it nears the player's back.
            if (std::fabs(d) > 0.09f) {
                const float a = a1 + d * fStep * 0.5f;
                m_kDirection.x = std::cos(a);
                m_kDirection.y = std::sin(a);
            }
        }
    }
    NiPoint3 kPoint = m_kTarget;
    kPoint.z += m_fHeightOffset;
    // The closer the camera, the higher the point it looks at.
    if (m_fDistance < MAX_DISTANCE)
        kPoint.z += (MAX_DISTANCE - m_fDistance) * m_fHeightSlope;
    const float fFlat = std::sqrt(m_kDirection.x * m_kDirection.x + m_kDirection.y * m_kDirection.y);
    const float e = std::atan2(m_kDirection.z, fFlat);
    // Below an elevation of 0.5 radians the look-at point is raised, more so at long distances.
    // The cap of PI / 4 keeps the tangent at 1 or less. At e = 0.1 the tangent of 0.4 is about
    // 0.42, which gives about 51 units at 450 units beyond the minimum distance.
    if (e < 0.5f)
        kPoint.z += std::tan(std::min(0.5f - e, PI / 4.0f)) * 120.0f * (m_fDistance - MIN_DISTANCE) * 0.0022222222f;
    NiPoint3 o = m_kDirection * m_fDistance;
    const float fOffsetFlat = std::sqrt(o.x * o.x + o.y * o.y);
    // Keeps the eye from sinking closer than 64 degrees to straight down. The replacement offset
    // has the same length: at distance 300 it is about 270 units sideways and 132 down. The stored
    // direction is not changed.
    if (o.z < 0.0f && -o.z * m_fTan64 > fOffsetFlat) {
        NiPoint3 h(o.x, o.y, 0.0f);
        h.Normalize();
        o = NiPoint3(h.x * m_fSin64 * m_fDistance, h.y * m_fSin64 * m_fDistance, -m_fCos64 * m_fDistance);
    }
    const NiPoint3 kEye = AvoidWalls(kPoint, kPoint + o);
    NiPoint3 kLookAt = kPoint;
    // While the partner is controlled without player focus, only the look-at point moves to the
    // partner; the eye has already been placed around the player.
    if (!bPlayerControlled && !m_ucPlayerFocus) {
        RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        kLookAt = pkPlayer ? pkPlayer->GetPartnerPosition() : kLookAt;
        kLookAt.z += 60.0f;
    }
    KvCameraController* pkController = pkCameraTask->GetCameraController();
    // A negative start means that no glide is running. A glide takes 0.33 seconds and slows
    // towards its end: at half the time s is 0.75. It moves the look-at point, not the eye.
    if (m_fBlendStart >= 0.0f) {
        const float t = (GetTaskTime() - m_fBlendStart) * 3.030303f;
        if (t < 1.0f) {
            const float s = 1.0f - (1.0f - t) * (1.0f - t);
            kLookAt = m_kBlendFrom + (kLookAt - m_kBlendFrom) * s;
        } else {
            m_fBlendStart = -1.0f;
        }
    }
    if (pkController)
        pkController->LookAt(kEye, kLookAt);
    m_kLastLookAt = kLookAt;
}

void RvCameraControlTask::StartGlide()
{
    // The stored point includes a glide still in progress, so a new one continues from where the
    // camera is looking without a jump.
    m_kBlendFrom = m_kLastLookAt;
    m_fBlendStart = GetTaskTime();
}

void RvCameraControlTask::FaceBehindPlayer()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || pkPlayer->GetPlayerUnitId() < 1)
        return;
    const NiPoint3 f = pkPlayer->GetPlayerFacing();
    // The eye side is opposite to the facing. z stays, which keeps the camera's vertical setting.
    m_kDirection.x = -f.x;
    m_kDirection.y = -f.y;
}

void RvCameraControlTask::StartAutoTurn(float fFactor, bool bStopped)
{
    m_ucFollowBehind = 0;
    m_fAutoTurnRate = TurnRate(PI * 1.2f) * fFactor;
    if (!bStopped) {
        m_ucAutoTurn = 1;
        m_ucUserTurned = 0;
    } else {
        m_ucAutoTurn = 0;
        // When stopping after the user has turned, the reference saved by TurnBy must survive, so
        // it is not replaced by the current view.
        if (m_ucUserTurned)
            return;
    }
    NiPoint3 kView, kRight;
    if (ViewAndRight(Controller(), kView, kRight))
        m_kReference = kView;
}

void RvCameraControlTask::SetFollowBehind(uint8_t ucFlag)
{
    m_ucFollowBehind = ucFlag;
    // Following needs this flag cleared, since PlaceCamera skips it after a turn by the user.
    if (ucFlag)
        m_ucUserTurned = 0;
}

void RvCameraControlTask::ResetBehindPlayer()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || pkPlayer->GetPlayerUnitId() < 1)
        return;
    m_fHeightOffset = BASE_HEIGHT;
    m_fHeightSlope = BASE_SLOPE;
    // A limit in the past stops UpdateRideHeight from overwriting the heights just restored.
    m_fRideRefreshUntil = GetTaskTime() - 1.0f;
}

void RvCameraControlTask::OnRide(int32_t iRiderId, int32_t iMountId, uint8_t ucMount)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits || iRiderId != pkUnits->GetOwnPlayerId())
        return;
    m_ucRiding = ucMount;
    if (!ucMount) {
        m_fHeightOffset = BASE_HEIGHT;
        m_fHeightSlope = BASE_SLOPE;
        m_fRideRefreshUntil = GetTaskTime() - 1.0f;
        return;
    }
    // The result can be ignored because UpdateRideHeight repeats the read during the next ten
    // seconds.
    ReadRideHeights(iMountId);
    m_fRideRefreshUntil = GetTaskTime() + 10.0f;
}

bool RvCameraControlTask::RecvMsg(RvTaskMessage* pkMessage)
{
    switch (pkMessage->GetCode()) {
    case RV_TMES_CAMERA_BEHIND_PLAYER:
        FaceBehindPlayer();
        break;
    case RV_TMES_CONTROL_SWITCHED:
        StartGlide();
        break;
    case RV_TMES_PLAYER_FOCUS:
        // Compared as truth values, so a repeated message with the same state does not restart the
        // glide.
        if ((m_ucPlayerFocus != 0) != (pkMessage->GetParam1() != 0)) {
            StartGlide();
            m_ucPlayerFocus = pkMessage->GetParam1() != 0 ? 1 : 0;
        }
        break;
    case RvTaskMessage69::CODE:
        if (const RvTaskMessage69* pkTurn = dynamic_cast<const RvTaskMessage69*>(pkMessage))
            StartAutoTurn(pkTurn->Get<0>(), pkTurn->Get<1>() != 0);
        break;
    case RvTaskMessage101::CODE:
        if (const RvTaskMessage101* pkRun = dynamic_cast<const RvTaskMessage101*>(pkMessage))
            SetFollowBehind(pkRun->Get<0>());
        break;
    case RvTaskMessage137::CODE:
        if (const RvTaskMessage137* pkRide = dynamic_cast<const RvTaskMessage137*>(pkMessage))
            OnRide(pkRide->GetFirstValue(), pkRide->GetSecondValue(), pkRide->GetFirstFlag());
        break;
    case RvTaskMessage244::CODE:
        m_fAutoTurnRate = 0.0f;
        ResetBehindPlayer();
        break;
    default:
        break;
    }
    return true;
}

namespace {

RvTask* CreateCameraControlTask(const RvTaskMessage*)
{
    return new RvCameraControlTask;
}

} // namespace

// Has to run before the factory can create this task from its type id.
void RegisterCameraControlTask()
{
    RvTaskFactory::Register(RvCameraControlTask::TYPE_ID, &CreateCameraControlTask);
}
