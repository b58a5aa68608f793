/*
 * Puts one animated model in a scene of its own and renders it to a texture that the owner then
 * draws on the screen. Initialize must succeed before SetModel, Update or Draw do anything. Draw
 * runs Update itself, renders the scene and leaves the result for DrawScreenBright or
 * DrawScreenBrightPixels to show. The set loads in the background, and the clock, the fade and the
 * copying of the set's camera wait for it. The orbit values are a separate path: UpdateInput and
 * the command fields change them, and UpdateCamera turns them into a camera position.
 */
#include "client/graphics/KvUnionView.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvModelViewer.h"
#include "client/graphics/KvTexBlendElement.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <windows.h>

namespace {

constexpr float UNION_TWO_PI = 6.28318f;
// Pitch limits in radians, about -30 and +50 degrees. UpdateCamera applies them only when a pitch
// command moves the camera.
constexpr float UNION_PITCH_MIN = -0.5235984f;
constexpr float UNION_PITCH_MAX = 0.8726639f;

struct UnionModelScale
{
    int m_iModelId;
    float m_fScale;
};

// In ascending id order, ended by id 0.
constexpr UnionModelScale UNION_MODEL_SCALES[] = {
    {88, 1.57f}, {106, 0.3f}, {269, 2.0f}, {506, 2.39f}, {1166, 0.25f}, {1184, 0.92f}, {0, 1.0f},
};

} // namespace

// Walks the table only as far as the id can still appear, which is why the rows must stay in
// ascending order. Id 269 passes 88 and 106 and returns 2.0; id 200 stops at 269 and gets 1.0.
float GetUnionModelScale(int iModelId)
{
    for (const UnionModelScale& kRow : UNION_MODEL_SCALES) {
        if (kRow.m_iModelId == 0 || kRow.m_iModelId > iModelId)
            break;
        if (kRow.m_iModelId == iModelId)
            return kRow.m_fScale;
    }
    return 1.0f;
}

KvUnionView::KvUnionView()
    : m_bInitialized(false), m_bShadows(true), m_fTime(0.0f), m_fFrameDelta(0.0f), m_fAspect(1.0f),
      m_fFieldOfView(40.0f), m_pkSetCamera(nullptr), m_fTurnSpeed(1.7453278f), m_fPitchCommand(0.0f),
      m_fYawCommand(0.0f), m_fHeightCommand(0.0f), m_fZoomCommand(0.0f), m_fFadeIn(0.0f)
{
    ResetOrbit();
}

KvUnionView::~KvUnionView()
{
    ReleaseModel();
}

// Start values for a view without a model. SetModel replaces the distance and height values and
// their ranges with its own.
void KvUnionView::ResetOrbit()
{
    m_fPitch = 0.0f;
    m_fYaw = 0.0f;
    m_fHeight = 130.0f;
    m_fDistance = 400.0f;
    m_fDistanceMin = 100.0f;
    m_fDistanceMax = 700.0f;
    m_fDistanceDefault = 400.0f;
    m_fHeightMin = 0.0f;
    m_fHeightMax = 300.0f;
    m_fHeightDefault = 130.0f;
    m_fPitchDefault = 0.0f;
    m_fYawDefault = 0.0f;
}

bool KvUnionView::Initialize()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    NiRenderTargetGroup* pkGroup = pkRenderer ? pkRenderer->GetDefaultRenderTargetGroup() : nullptr;
    if (!pkGroup)
        return false;
    const uint32_t uiWidth = pkGroup->GetWidth(0);
    const uint32_t uiHeight = pkGroup->GetHeight(0);
    if (!m_kScene.Initialize({1, uiWidth, uiHeight, false, false, 0, true, false, true, true, 0}))
        return false;
    // Shadows are chosen here, so a change to m_bShadows after this takes effect only at the next
    // Initialize.
    if (m_bShadows) {
        m_kScene.EnableShadows(0, 1.0f);
        m_kScene.GetShadowMap().SetLightDirection(NiPoint3(0.4f, 0.4f, -1.0f));
    } else {
        m_kScene.DisableShadows();
    }
    KvGlowEffect& kGlow = m_kScene.GetGlow();
    kGlow.Enable();
    kGlow.SetGlowBlur(8, 0.9f);
    kGlow.SetGrayScaleCoefficient(0.5f, 0.7f, 0.08f, 0.0f);
    kGlow.SetGrayScaleUnder(0.0f, 0.0f, 0.0f, 0.0f);
    kGlow.SetGrayScaleOver(0.0f, 0.0f, 0.0f, 0.0f);
    // With glow on, the renderer dims the scene to 80 percent of its brightness before it adds the
    // glow.
    m_kScene.SetFadeAlpha(0.8f);

    m_spCamera = new NiCamera;
    m_fAspect = uiHeight ? static_cast<float>(uiWidth) / static_cast<float>(uiHeight) : 1.0f;
    // Half the field of view gives the half height of the frustum: 40 degrees give tan(20) =
    // 0.364, and an aspect of 1.778 makes the half width 0.647. This frustum serves until the
    // set's camera replaces it in Update.
    const float fT = std::tan(m_fFieldOfView * 3.1415927f / 180.0f * 0.5f);
    m_spCamera->SetViewFrustum(NiViewFrustum(-m_fAspect * fT, m_fAspect * fT, fT, -fT, 10.0f, 5000.0f, false));
    m_spCamera->SetViewPort(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    m_bInitialized = true;
    m_fFadeIn = 0.0f;
    const std::string kSet = MakeTestDataPath(SET_MODEL);
    // A set that cannot be loaded is only logged. Initialize still succeeds, but the picture then
    // stays at fade 0, because Update starts the fade when the field is ready.
    if (GetFileAttributesA(kSet.c_str()) == INVALID_FILE_ATTRIBUTES || !m_kScene.LoadField(kSet.c_str(), true, false))
        NiLogMessage(0, "KvUnionView> set %s cannot be loaded\n", kSet.c_str());

    // A dark blue at the top turning lighter downwards, drawn before the scene.
    m_spBackground = KvMakeScreenQuad(0, true, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    NiScreenElementsData* pkData = m_spBackground->GetScreenElementsData();
    const NiColorA kTop(0.0f, 0.0376471f, 0.1631373f, 1.0f);
    const NiColorA kBottom(0.2164706f, 0.2698039f, 0.4454902f, 1.0f);
    pkData->SetColor(0, 0, kTop);    // top left
    pkData->SetColor(0, 1, kBottom); // bottom left
    pkData->SetColor(0, 2, kBottom); // bottom right
    pkData->SetColor(0, 3, kTop);    // top right
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(0x18);
    m_spBackground->AddProperty(pkVertexColor);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetFlags(12);
    m_spBackground->AddProperty(pkDepth);
    KvRefreshQuad(m_spBackground);
    m_kScene.SetBackgroundElement(m_spBackground);
    return true;
}

void KvUnionView::DropModel()
{
    // The scene needs the pointer to find the model and clear its owner, so the reference is given
    // up afterwards.
    if (m_spModel) {
        m_kScene.RemoveModel(m_spModel);
        m_spModel = nullptr;
    }
}

// Replaces the shown model and resets the orbit to ranges meant for a model. The old model goes
// first, so a false result after Initialize leaves the view empty, not with the previous model.
bool KvUnionView::SetModel(const char* pcModelPath, float fScale, bool bBackgroundLoad)
{
    if (!m_bInitialized)
        return false;
    DropModel();
    m_fPitchCommand = m_fYawCommand = m_fHeightCommand = m_fZoomCommand = 0.0f;
    m_fDistanceMin = 100.0f;
    m_fDistanceMax = 1000.0f;
    m_fDistanceDefault = m_fDistance = 500.0f;
    m_fHeightMin = 0.0f;
    m_fHeightMax = 160.0f;
    m_fHeightDefault = m_fHeight = 90.0f;
    m_fPitch = 0.0f;
    m_fYaw = 0.0f;
    KvAvatarPtr spModel = new KvAvatar;
    spModel->SetFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE);
    spModel->ClearFlags(KvCharacterBase::FLAG_DISTANCE_TEST);
    spModel->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f));
    if (!pcModelPath || !m_kScene.AddModel(spModel, pcModelPath, bBackgroundLoad, 2)) {
        // AddModel enters the model in the scene before it registers the load, so a failed one has
        // to be taken out again. With a null path the model was never added and this call does
        // nothing.
        m_kScene.RemoveModel(spModel);
        return false;
    }
    m_spModel = spModel;
    m_spModel->PlayMotion(1, 1, 0, 1.0f, 0.0f, 0);
    m_spModel->SetScale(fScale);
    return true;
}

void KvUnionView::Update(float fFrameDelta)
{
    if (!m_bInitialized)
        return;
    const bool bSetReady = m_kScene.IsFieldReady();
    // Time stands still until the set is ready, so neither the animation time nor the fade runs
    // ahead during loading.
    if (bSetReady) {
        m_fFrameDelta = fFrameDelta;
        m_fTime += fFrameDelta;
    }
    if (m_pkSetCamera) {
        NiViewFrustum kFrustum = m_pkSetCamera->GetViewFrustum();
        // The set's camera is treated as 4:3. Its width is kept and its height scaled: at an
        // aspect of 1.778 the factor is 0.75, so a wide screen shows less above and below instead
        // of a stretched picture. The frustum is read afresh from the set's camera on each call,
        // so the factor does not build up.
        kFrustum.m_fTop *= 1.33333f / m_fAspect;
        kFrustum.m_fBottom *= 1.33333f / m_fAspect;
        m_spCamera->SetViewFrustum(kFrustum);
        m_spCamera->SetTranslate(m_pkSetCamera->GetWorldTranslate());
        m_spCamera->SetRotate(m_pkSetCamera->GetWorldRotate());
        m_spCamera->Update(0.0f);
    }
    NiNode* pkSetRoot = bSetReady ? m_kScene.GetField()->GetRootNode() : nullptr;
    if (pkSetRoot && m_spModel) {
        if (NiAVObject* pkSpot = pkSetRoot->GetObjectByName("Union_View"))
            m_spModel->SetPosition(pkSpot->GetWorldTranslate());
    }
    // This call also attaches the set once its load is done. As bSetReady was read earlier, the
    // view notices that on the next Update.
    m_kScene.Update(m_spCamera, m_fTime);
    if (m_fFadeIn > 0.0f && m_fFadeIn < 1.0f)
        m_fFadeIn = std::min(m_fFadeIn + m_fFrameDelta, 1.0f);
    // Exactly 0 means the fade has not begun. The tiny start value begins it and keeps this block
    // from running again, so the camera is looked up once. From the next call the fade grows by
    // the frame time: at 0.02 seconds a frame it reaches 1 after about 50 calls.
    if (bSetReady && m_fFadeIn == 0.0f) {
        m_fFadeIn = 0.00001f;
        m_pkSetCamera = m_kScene.GetField()->FindCamera("Camera01");
    }
}

void KvUnionView::Draw(float, float fFrameDelta)
{
    if (!m_bInitialized)
        return;
    // The scene is advanced here, so an owner that draws each frame should not call Update as
    // well, or time and fade would run twice as fast.
    Update(fFrameDelta);
    // The fade does not touch the rendered texture. It takes effect when DrawScreenBright draws
    // the texture to the screen.
    m_kScene.SetGammaScale(m_fFadeIn);
    const NiColorA kClear(0.5f, 0.0f, 0.0f, 0.0f);
    m_kScene.Render({m_spCamera, m_fTime, &kClear, false, 0.0f, false});
}

int KvUnionView::DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight)
{
    return m_kScene.DrawScreenBrightPixels(fLevel, uiX, uiY, uiWidth, uiHeight);
}

int KvUnionView::DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight)
{
    return m_kScene.DrawScreenBright(fLevel, fLeft, fTop, fWidth, fHeight);
}

// Ends the whole view, not only the model, and puts the start values back, except for m_bShadows.
// Initialize can be called again afterwards. The background is taken out of the scene before its
// reference is dropped, so that the scene does not keep a pointer to it.
void KvUnionView::ReleaseModel()
{
    m_kScene.SetBackgroundElement(nullptr);
    m_spBackground = nullptr;
    DropModel();
    m_spCamera = nullptr;
    m_kScene.Terminate();
    m_bInitialized = false;
    m_fTime = 0.0f;
    m_fFrameDelta = 0.0f;
    m_fPitchCommand = m_fYawCommand = m_fHeightCommand = m_fZoomCommand = 0.0f;
    ResetOrbit();
    m_fAspect = 1.0f;
    m_fFieldOfView = 40.0f;
    m_fTurnSpeed = 1.7453278f;
    m_fFadeIn = 0.0f;
    // This camera belongs to the set, which Terminate has just released.
    m_pkSetCamera = nullptr;
}

NiRenderedTexture* KvUnionView::GetRenderTexture() const
{
    return m_kScene.GetSceneTexture();
}

bool KvUnionView::LoadBackground(const char* pcModel)
{
    return m_bInitialized && pcModel && m_kScene.LoadField(pcModel, true, false);
}

// The given pitch, yaw, distance and height also become the defaults that ResetCamera returns to.
// They are stored unclamped; distance and height are brought into range by the next UpdateCamera.
void KvUnionView::SetCameraParams(float fPitch, float fYaw, float fDistance, float fDistanceMin, float fDistanceMax,
                                  float fHeight, float fHeightMin, float fHeightMax)
{
    m_fPitch = m_fPitchDefault = fPitch;
    m_fYaw = m_fYawDefault = fYaw;
    m_fDistance = m_fDistanceDefault = fDistance;
    m_fDistanceMin = fDistanceMin;
    m_fDistanceMax = fDistanceMax;
    m_fHeight = m_fHeightDefault = fHeight;
    m_fHeightMin = fHeightMin;
    m_fHeightMax = fHeightMax;
}

void KvUnionView::SetRotation(float fPitch, float fYaw)
{
    m_fPitch = fPitch;
    m_fYaw = fYaw;
}

void KvUnionView::ResetCamera()
{
    // Commands still waiting are dropped, or the next UpdateCamera would move the camera away from
    // the defaults again.
    m_fPitchCommand = m_fYawCommand = m_fHeightCommand = m_fZoomCommand = 0.0f;
    m_fPitch = m_fPitchDefault;
    m_fYaw = m_fYawDefault;
    m_fHeight = m_fHeightDefault;
    m_fDistance = m_fDistanceDefault;
}

void KvUnionView::Rotate(float fDx, float fDy)
{
    KvModelViewer::TurnOrbit(m_fPitch, m_fYaw, fDx, fDy);
}

// Changes the orbit values only; UpdateCamera has to follow for the camera to move. Button 1 turns
// and button 0 moves the height by half a unit per pixel, so 20 pixels give 10 units. A wheel
// value of 120 brings the camera 12 units nearer.
void KvUnionView::UpdateInput(float, int iWheel)
{
    if (!m_spModel)
        return;
    const int iDx = GetMouseDeltaX();
    const int iDy = GetMouseDeltaY();
    if (iDx != 0 || iDy != 0) {
        if (IsMouseButtonDown(1))
            Rotate(static_cast<float>(iDx), static_cast<float>(iDy));
        if (IsMouseButtonDown(0))
            m_fHeight = std::clamp(m_fHeight + static_cast<float>(iDy) * 0.5f, m_fHeightMin, m_fHeightMax);
    }
    if (iWheel != 0)
        m_fDistance = std::clamp(m_fDistance - static_cast<float>(iWheel) * 0.1f, m_fDistanceMin, m_fDistanceMax);
}

// Applies the command fields for one frame and clears them, so a held key must set its command
// again for each frame. The step uses the frame time kept by Update, which is 0 until the set is
// ready.
void KvUnionView::UpdateCamera()
{
    const float fDelta = m_fFrameDelta;
    if (m_fHeightCommand < 0.0f)
        m_fHeight -= fDelta * 100.0f;
    else if (m_fHeightCommand > 0.0f)
        m_fHeight += fDelta * 100.0f;
    m_fHeightCommand = 0.0f;
    m_fHeight = std::clamp(m_fHeight, m_fHeightMin, m_fHeightMax);
    if (m_fYawCommand != 0.0f) {
        m_fYaw -= m_fTurnSpeed * fDelta * m_fYawCommand * 1.5f;
        // One turn is added or taken off once the yaw passes a full turn, so that it does not grow
        // without end while a command is repeated.
        if (m_fYawCommand > 0.0f && m_fYaw < -UNION_TWO_PI)
            m_fYaw += UNION_TWO_PI;
        else if (m_fYawCommand < 0.0f && m_fYaw > UNION_TWO_PI)
            m_fYaw -= UNION_TWO_PI;
        m_fYawCommand = 0.0f;
    }
    if (m_fPitchCommand != 0.0f) {
        m_fPitch -= m_fTurnSpeed * fDelta * m_fPitchCommand;
        // Only the limit in the direction of movement is applied. A pitch that SetRotation put
        // outside the range is left alone until a command moves it.
        if (m_fPitchCommand < 0.0f)
            m_fPitch = std::min(m_fPitch, UNION_PITCH_MAX);
        else
            m_fPitch = std::max(m_fPitch, UNION_PITCH_MIN);
        m_fPitchCommand = 0.0f;
    }
    const NiPoint3 kDir = KvModelViewer::OrbitDirection(m_fPitch, m_fYaw);
    if (m_fZoomCommand < 0.0f)
        m_fDistance += fDelta * 50.0f;
    else if (m_fZoomCommand > 0.0f)
        m_fDistance -= fDelta * 50.0f;
    m_fZoomCommand = 0.0f;
    m_fDistance = std::clamp(m_fDistance, m_fDistanceMin, m_fDistanceMax);
    const NiPoint3 kLookAt(0.0f, 0.0f, m_fHeight);
    const NiPoint3 kCamera = kLookAt + kDir * m_fDistance;
    // Camera and target at the same point give no view direction to normalize, so the camera stays
    // where it was.
    if (kCamera == kLookAt)
        return;
    SetCameraFrame(kCamera, kLookAt, (kLookAt - kCamera).UnitVector());
}

bool KvUnionView::SetCameraFrame(const NiPoint3& kCamera, const NiPoint3& kLookAt, const NiPoint3& kView)
{
    return KvModelViewer::PlaceCamera(m_spCamera, kCamera, kLookAt, kView);
}
