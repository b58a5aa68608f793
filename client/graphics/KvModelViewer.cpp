/*
 * Shows one avatar in a scene of its own through a camera that orbits it. Initialize must succeed
 * first; SetAvatar then adds the model, and input or pending commands change the stored pitch,
 * yaw, height, pan and distance. Draw runs Update, which turns those values into a camera position
 * before the scene is updated and rendered. After ReleaseModel nothing is drawn until Initialize
 * succeeds again.
 */
#include "client/graphics/KvModelViewer.h"

#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvInputState.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiColor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float VIEWER_TWO_PI = 6.28318f;
constexpr float VIEWER_PITCH_MIN = -0.5235984f; // -30 degrees
constexpr float VIEWER_PITCH_MAX = 0.8726639f;  // 50 degrees
constexpr float VIEWER_MOVE_RATE = 100.0f;      // pan and height command, units a second
constexpr float VIEWER_ZOOM_RATE = 50.0f;

} // namespace

KvModelViewer::KvModelViewer()
    : m_bInitialized(false), m_fLastTime(0.0f), m_fFrameDelta(0.0f), m_iReadyFrames(0), m_fAspect(1.0f),
      m_fFieldOfView(40.0f), m_fTurnSpeed(1.7453278f), m_fPanCommand(0.0f), m_fYawCommand(0.0f), m_fHeightCommand(0.0f),
      m_fZoomCommand(0.0f), m_fPitch(0.0f), m_fYaw(0.0f), m_fPan(0.0f), m_fHeight(130.0f), m_fDistance(400.0f),
      m_fDistanceMin(100.0f), m_fDistanceMax(700.0f), m_fDistanceDefault(400.0f), m_fPanMin(-100.0f), m_fPanMax(100.0f),
      m_fPanDefault(0.0f), m_fHeightMin(0.0f), m_fHeightMax(300.0f), m_fHeightDefault(130.0f), m_fPitchDefault(0.0f),
      m_fYawDefault(0.0f), m_bHasBackground(false), m_ucInputMode(0)
{
}

KvModelViewer::~KvModelViewer()
{
    ReleaseModel();
}

bool KvModelViewer::Initialize(uint32_t uiWidth, uint32_t uiHeight, float fFarPlane, const char* pcBackground)
{
    if (!m_kScene.Initialize({1, uiWidth, uiHeight, false, false, 0, false, false, true, true, 0}))
        return false;
    m_spCamera = new NiCamera;
    m_fAspect = uiHeight ? static_cast<float>(uiWidth) / static_cast<float>(uiHeight) : 1.0f;
    // Half the vertical angle gives the frustum's upper edge: 40 degrees give tan(20°), about
    // 0.364, and a 4:3 picture reaches about 0.485 to each side.
    const float fT = std::tan(m_fFieldOfView * 3.1415927f / 180.0f * 0.5f);
    m_spCamera->SetViewFrustum(NiViewFrustum(-m_fAspect * fT, m_fAspect * fT, fT, -fT, 10.0f, fFarPlane, false));
    m_spCamera->SetViewPort(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    m_bInitialized = true;
    if (pcBackground) {
        m_kScene.LoadField(pcBackground, true, false);
        m_bHasBackground = true;
    }
    return true;
}

void KvModelViewer::DropModel()
{
    if (m_spModel) {
        m_kScene.RemoveModel(m_spModel);
        m_spModel = nullptr;
    }
}

bool KvModelViewer::SetAvatar(bool bResetLimits, const char* pcModelPath, bool bBackgroundLoad)
{
    if (!m_bInitialized)
        return false;
    // The previous model goes before the new one is tried, so a null path or a failed AddModel
    // leaves the viewer without a model.
    DropModel();
    m_fPanCommand = m_fYawCommand = m_fHeightCommand = m_fZoomCommand = 0.0f;
    m_fPitch = 0.0f;
    m_fYaw = 0.0f;
    if (bResetLimits) {
        m_fDistanceMin = 70.0f;
        m_fDistanceMax = 350.0f;
        m_fDistanceDefault = m_fDistance = 260.0f;
        m_fHeightMin = 0.0f;
        m_fHeightMax = 160.0f;
        m_fHeightDefault = m_fHeight = 90.0f;
        m_fPitchDefault = 0.0f;
        m_fYawDefault = 0.0f;
    }
    KvAvatarPtr spModel = new KvAvatar;
    spModel->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f));
    if (!pcModelPath || !m_kScene.AddModel(spModel, pcModelPath, bBackgroundLoad, 2)) {
        m_kScene.RemoveModel(spModel);
        return false;
    }
    m_spModel = spModel;
    m_spModel->SetVisible(false);
    m_spModel->SetColor(NiColorA(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    m_iReadyFrames = 0;
    return true;
}

// The starting values double as defaults for ResetCamera. Each minimum must not exceed its
// maximum, because std::clamp requires that. UpdateCamera later clamps pan, height and distance,
// but not pitch.
void KvModelViewer::SetCameraParams(float fPitch, float fYaw, float fDistance, float fDistanceMin, float fDistanceMax,
                                    float fHeight, float fHeightMin, float fHeightMax, float fPan, float fPanMin,
                                    float fPanMax)
{
    m_fPitch = m_fPitchDefault = fPitch;
    m_fYaw = m_fYawDefault = fYaw;
    m_fDistance = m_fDistanceDefault = fDistance;
    m_fDistanceMin = fDistanceMin;
    m_fDistanceMax = fDistanceMax;
    m_fHeight = m_fHeightDefault = fHeight;
    m_fHeightMin = fHeightMin;
    m_fHeightMax = fHeightMax;
    m_fPan = m_fPanDefault = fPan;
    m_fPanMin = fPanMin;
    m_fPanMax = fPanMax;
}

void KvModelViewer::SetRotation(float fPitch, float fYaw)
{
    m_fPitch = fPitch;
    m_fYaw = fYaw;
}

void KvModelViewer::ResetCamera()
{
    // Pending commands are cleared, or the next UpdateCamera would move away from the defaults at
    // once.
    m_fPanCommand = m_fYawCommand = m_fHeightCommand = m_fZoomCommand = 0.0f;
    m_fPitch = m_fPitchDefault;
    m_fYaw = m_fYawDefault;
    m_fHeight = m_fHeightDefault;
    m_fDistance = m_fDistanceDefault;
}

// Capping the mouse step at 100 limits one call to 0.7 radians of pitch and 1.05 of yaw, so adding
// or taking off a single turn is enough to bring an in-range yaw back. A sideways step of 20 turns
// by 0.21 radians.
void KvModelViewer::TurnOrbit(float& fPitch, float& fYaw, float fDx, float fDy)
{
    fDx = std::clamp(fDx, -100.0f, 100.0f);
    fDy = std::clamp(fDy, -100.0f, 100.0f);
    fPitch = std::clamp(fPitch + fDy * 0.007f, VIEWER_PITCH_MIN, VIEWER_PITCH_MAX);
    fYaw += fDx * 0.0105f;
    if (fYaw > VIEWER_TWO_PI)
        fYaw -= VIEWER_TWO_PI;
    if (fYaw < -VIEWER_TWO_PI)
        fYaw += VIEWER_TWO_PI;
}

// Unit vector from the look-at point to the camera. Pitch 0 and yaw 0 give (0, -1, 0), so the
// camera stands on the negative y side; a positive pitch raises it.
NiPoint3 KvModelViewer::OrbitDirection(float fPitch, float fYaw)
{
    return NiPoint3(-std::sin(fYaw) * std::cos(fPitch), -std::cos(fYaw) * std::cos(fPitch), std::sin(fPitch));
}

void KvModelViewer::Rotate(float fDx, float fDy)
{
    TurnOrbit(m_fPitch, m_fYaw, fDx, fDy);
}

void KvModelViewer::UpdateInput(float, int iWheel, uint8_t ucMode)
{
    if (!m_spModel)
        return;
    // The mode is kept because UpdateCamera applies the pan only in mode 1, the mode in which
    // dragging changes it.
    m_ucInputMode = ucMode;
    const int iDx = GetMouseDeltaX();
    const int iDy = GetMouseDeltaY();
    if (iDx != 0 || iDy != 0) {
        if (IsMouseButtonDown(1))
            Rotate(static_cast<float>(iDx), static_cast<float>(iDy));
        if (IsMouseButtonDown(0)) {
            m_fHeight = std::clamp(m_fHeight + static_cast<float>(iDy) * 0.5f, m_fHeightMin, m_fHeightMax);
            if (ucMode == 1)
                m_fPan = std::clamp(m_fPan + static_cast<float>(iDx), m_fPanMin, m_fPanMax);
        }
    }
    if (iWheel != 0)
        m_fDistance = std::clamp(m_fDistance - static_cast<float>(iWheel) * 0.1f, m_fDistanceMin, m_fDistanceMax);
}

// Commands last one frame. For pan, height and zoom only the sign counts: a frame of 0.02 seconds
// moves them by 2, 2 and 1 units. The size of a yaw command scales the turn; a value of 1 turns
// about 0.052 radians in that frame.
void KvModelViewer::UpdateCamera()
{
    const float fDelta = m_fFrameDelta;
    if (m_fPanCommand < 0.0f)
        m_fPan -= fDelta * VIEWER_MOVE_RATE;
    else if (m_fPanCommand > 0.0f)
        m_fPan += fDelta * VIEWER_MOVE_RATE;
    m_fPanCommand = 0.0f;
    m_fPan = std::clamp(m_fPan, m_fPanMin, m_fPanMax);
    if (m_fHeightCommand < 0.0f)
        m_fHeight -= fDelta * VIEWER_MOVE_RATE;
    else if (m_fHeightCommand > 0.0f)
        m_fHeight += fDelta * VIEWER_MOVE_RATE;
    m_fHeightCommand = 0.0f;
    m_fHeight = std::clamp(m_fHeight, m_fHeightMin, m_fHeightMax);
    if (m_fYawCommand != 0.0f) {
        m_fYaw -= m_fTurnSpeed * fDelta * m_fYawCommand * 1.5f;
        if (m_fYawCommand > 0.0f && m_fYaw < -VIEWER_TWO_PI)
            m_fYaw += VIEWER_TWO_PI;
        else if (m_fYawCommand < 0.0f && m_fYaw > VIEWER_TWO_PI)
            m_fYaw -= VIEWER_TWO_PI;
        m_fYawCommand = 0.0f;
    }
    const NiPoint3 kDir = OrbitDirection(m_fPitch, m_fYaw);
    if (m_fZoomCommand < 0.0f)
        m_fDistance += fDelta * VIEWER_ZOOM_RATE;
    else if (m_fZoomCommand > 0.0f)
        m_fDistance -= fDelta * VIEWER_ZOOM_RATE;
    m_fZoomCommand = 0.0f;
    m_fDistance = std::clamp(m_fDistance, m_fDistanceMin, m_fDistanceMax);

    NiPoint3 kLookAt(0.0f, 0.0f, m_fHeight);
    NiPoint3 kCamera = kLookAt + kDir * m_fDistance;
    // At distance 0 the two points coincide and the view has no direction, so the camera keeps its
    // last place.
    if (kCamera == kLookAt)
        return;
    NiPoint3 kView = (kLookAt - kCamera).UnitVector();
    if (m_ucInputMode == 1) {
        // The side vector is horizontal, so panning leaves both heights alone. At yaw 0 it is (1,
        // 0, 0), and a pan of 30 puts the look-at point at x = -30; the camera follows at the same
        // offset.
        const NiPoint3 kSide = kView.UnitCross(NiPoint3(0.0f, 0.0f, 1.0f));
        kLookAt.x -= kSide.x * m_fPan;
        kLookAt.y -= kSide.y * m_fPan;
        kCamera.x = kLookAt.x + m_fDistance * kDir.x;
        kCamera.y = kLookAt.y + m_fDistance * kDir.y;
        if (kCamera == kLookAt)
            return;
        kView = (kLookAt - kCamera).UnitVector();
    }
    SetCameraFrame(kCamera, kLookAt, kView);
}

bool KvModelViewer::SetCameraFrame(const NiPoint3& kCamera, const NiPoint3& kLookAt, const NiPoint3& kView)
{
    return PlaceCamera(m_spCamera, kCamera, kLookAt, kView);
}

bool KvModelViewer::PlaceCamera(NiCamera* pkCamera, const NiPoint3& kCamera, const NiPoint3& kLookAt,
                                const NiPoint3& kView)
{
    if (!pkCamera)
        return false;
    const NiPoint3 kRight = kView.UnitCross(NiPoint3(0.0f, 0.0f, 1.0f));
    const NiPoint3 kUp = kRight.UnitCross(kView);
    // The up vector's z nears 0 only when the view is almost vertical, where the cross product
    // with the z axis gives no dependable right vector. The camera is then left untouched.
    if (kUp.z > -0.01f && kUp.z < 0.01f)
        return false;
    NiPoint3 kLocal = kCamera;
    // Under a parent, the world position is brought into the parent's space by undoing
    // translation, rotation and scale in that order; the transpose is the inverse of a rotation.
    if (NiNode* pkParent = pkCamera->GetParent()) {
        const float fScale = pkParent->GetWorldScale();
        kLocal = pkParent->GetWorldRotate().Transpose() * (kCamera - pkParent->GetWorldTranslate());
        if (fScale != 0.0f)
            kLocal = kLocal * (1.0f / fScale);
    }
    pkCamera->SetTranslate(kLocal);
    // The new position has to reach the world transform before aiming; the second update does the
    // same for the rotation.
    pkCamera->Update(0.0f);
    const bool bAimed = pkCamera->AimAtPoint(kLookAt, kUp);
    pkCamera->Update(0.0f);
    return bAimed;
}

void KvModelViewer::Update(float fTime)
{
    // The first frame has no predecessor and gets a step of 0, so no command can make the camera
    // jump.
    m_fFrameDelta = m_fLastTime == 0.0f ? 0.0f : fTime - m_fLastTime;
    m_fLastTime = fTime;
    UpdateCamera();
    m_kScene.Update(m_spCamera, fTime);
    // The field may become ready some frames after loading began, so its root is placed here;
    // setting the same values again each frame does no harm.
    if (m_bHasBackground && m_kScene.IsFieldReady()) {
        if (NiAVObject* pkRoot = m_kScene.GetField()->GetRootNode()) {
            pkRoot->SetTranslate(0.0f, 0.0f, -800.0f);
            pkRoot->SetScale(8.0f);
            pkRoot->Update(0.0f, true);
        }
    }
}

void KvModelViewer::Draw(float fTime)
{
    if (!m_bInitialized)
        return;
    // The counter advances only on frames where the model is ready and equals 2 just once, so a
    // model hidden by SetAvatar appears at its second ready frame.
    if (m_spModel && m_spModel->IsReady() && ++m_iReadyFrames == 2)
        m_spModel->SetVisible(true);
    Update(fTime);
    const NiColorA kClear(0.0f, 0.0f, 0.0f, 0.0f);
    m_kScene.Render({m_spCamera, fTime, &kClear, false, 0.0f, false});
}

NiRenderedTexture* KvModelViewer::GetRenderTexture() const
{
    return m_kScene.GetSceneTexture();
}

bool KvModelViewer::LoadBackground(const char* pcModel)
{
    return m_bInitialized && pcModel && m_kScene.LoadField(pcModel, true, false);
}

int KvModelViewer::DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight)
{
    return m_kScene.DrawScreenBright(fLevel, fLeft, fTop, fWidth, fHeight);
}

int KvModelViewer::DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight)
{
    return m_kScene.DrawScreenBrightPixels(fLevel, uiX, uiY, uiWidth, uiHeight);
}

// The model leaves the scene before the scene is terminated. The destructor calls this as well,
// and DropModel accepts that no model is left.
void KvModelViewer::ReleaseModel()
{
    m_spCamera = nullptr;
    DropModel();
    m_kScene.Terminate();
    m_bInitialized = false;
}
