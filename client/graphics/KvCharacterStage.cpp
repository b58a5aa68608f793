/*
 * Runs the character selection set: a row of models, a rig that slides along the row, cameras to
 * switch between and a closing zoom. Initialize builds the scene and finds the set's cameras and
 * marker nodes; after that Update advances the characters, frames the stage camera and updates the
 * scene with it, and Draw renders through that same camera. Requests such as MoveToCharacter,
 * SwitchCamera and StartZoom only store targets and reset progress values, which UpdateCamera then
 * works off frame by frame. Most requests are accepted only while choosing. Terminate undoes it
 * all and is also run by the destructor.
 */
#include "client/graphics/KvCharacterStage.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvSoundSystem.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float STAGE_DISTANCE = 2000.0f;
constexpr float STAGE_LENS = 1.33333f; // the set's cameras frame a 4:3 picture
constexpr int STAGE_DOWN_MOTION = 2;
constexpr int STAGE_RISE_MOTION = 15;
constexpr int STAGE_LAYER_MOTION = 500;

NiViewFrustum StageBlendFrustum(const NiViewFrustum& kFrom, const NiViewFrustum& kTo, float fT)
{
    const float fS = 1.0f - fT;
    return NiViewFrustum(kFrom.m_fLeft * fS + kTo.m_fLeft * fT, kFrom.m_fRight * fS + kTo.m_fRight * fT,
                         kFrom.m_fTop * fS + kTo.m_fTop * fT, kFrom.m_fBottom * fS + kTo.m_fBottom * fT,
                         kFrom.m_fNear * fS + kTo.m_fNear * fT, kFrom.m_fFar * fS + kTo.m_fFar * fT, false);
}

// Works on a copy, so the set camera's own frustum stays as it was. Only the vertical extent is
// scaled: a 16:9 picture gives a lens of 1.33333 / 1.77778 = 0.75, which keeps the width of the
// view and trims its height to a quarter less.
NiViewFrustum StageLensFrustum(NiViewFrustum kFrustum, float fLens)
{
    kFrustum.m_fTop *= fLens;
    kFrustum.m_fBottom *= fLens;
    return kFrustum;
}

} // namespace

KvStageCharacter::KvStageCharacter()
    : m_pkScene(nullptr), m_iState(STATE_EMPTY), m_iIdleMotion(54), m_fAngle(0.0f), m_fTurnRate(0.0f)
{
}

KvStageCharacter::~KvStageCharacter()
{
    Release();
}

bool KvStageCharacter::Load(KvWorldRenderer& kScene, const char* pcModelPath, const NiPoint3& kPosition,
                            int iIdleMotion)
{
    // Whatever this slot held leaves its scene first. If the load then fails, the slot stays empty
    // instead of keeping the earlier model.
    Release();
    KvAvatarPtr spModel = new KvAvatar;
    spModel->SetPosition(kPosition);
    if (!pcModelPath || !kScene.AddModel(spModel, pcModelPath, true, 2)) {
        kScene.RemoveModel(spModel);
        return false;
    }
    // The members are set only once the scene has accepted the model, so an empty slot never
    // points at a scene and Release has nothing to undo after a failure.
    m_spModel = spModel;
    m_pkScene = &kScene;
    m_iIdleMotion = iIdleMotion;
    m_spModel->PlayMotion(m_iIdleMotion, 1, 0, 1.0f, 0.0f, 0);
    m_spModel->PlayLayerMotion(1, STAGE_LAYER_MOTION, 1, 0);
    m_spModel->SetColor(NiColorA(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    m_iState = STATE_STANDING;
    return true;
}

void KvStageCharacter::Release()
{
    // The stored scene pointer is used here, so the scene must still exist when a character is
    // released or destroyed.
    if (m_spModel && m_pkScene)
        m_pkScene->RemoveModel(m_spModel);
    m_spModel = nullptr;
    m_pkScene = nullptr;
    m_iState = STATE_EMPTY;
}

void KvStageCharacter::PlayMotion(int iMotion)
{
    // A character that is down ignores the request; it has to be raised through SetPose first.
    if (m_spModel && m_iState == STATE_STANDING)
        m_spModel->PlayMotion(iMotion, 0, 1, 1.0f, 0.0f, 0);
}

bool KvStageCharacter::SetPose(int iPose)
{
    if (!m_spModel)
        return false;
    // Asking for the pose it already has succeeds without restarting a motion. Otherwise only
    // standing to down and down to standing are possible, and any other request returns false.
    if (iPose == m_iState)
        return true;
    if (iPose == STATE_STANDING && m_iState == STATE_DOWN) {
        m_spModel->PlayMotion(STAGE_RISE_MOTION, 0, 0, 1.0f, 0.0f, 0);
        // The state changes as soon as the motion is started, not when it ends, so PlayMotion is
        // accepted again while the character is still rising.
        m_iState = STATE_STANDING;
        return true;
    }
    if (iPose == STATE_DOWN && m_iState == STATE_STANDING) {
        m_spModel->PlayMotion(STAGE_DOWN_MOTION, 0, 0, 1.0f, 0.0f, 0);
        m_iState = STATE_DOWN;
        return true;
    }
    return false;
}

void KvStageCharacter::Update(float, float fFrameDelta)
{
    if (!m_spModel)
        return;
    if (m_fTurnRate != 0.0f) {
        // The angle is in radians and adds up without being wrapped; sine and cosine give the same
        // rotation after a full turn.
        m_fAngle += m_fTurnRate * fFrameDelta;
        ApplyRotation();
    }
    // The down motion is excluded so that a character put down stays down. The rise motion is not,
    // so after getting up the character can return to its idle motion.
    if (m_spModel->HasMotion("end") && m_spModel->GetCurrentMotion() != STAGE_DOWN_MOTION)
        m_spModel->PlayMotion(m_iIdleMotion, 1, 0, 1.0f, 0.0f, 0);
}

void KvStageCharacter::TurnLeft(float fRate)
{
    // Works as a toggle: a call during a turn ends that turn, whichever way it goes. To reverse
    // from right to left, TurnLeft has to be called twice.
    if (m_fTurnRate == 0.0f) {
        m_fTurnRate = fRate;
        return;
    }
    StopTurning();
}

void KvStageCharacter::TurnRight(float fRate)
{
    if (m_fTurnRate == 0.0f) {
        m_fTurnRate = -fRate;
        return;
    }
    StopTurning();
}

void KvStageCharacter::StopTurning()
{
    // The angle is kept, so the character stays facing where it stopped; ResetRotation is the call
    // that brings it back to 0.
    m_fTurnRate = 0.0f;
    ApplyRotation();
}

void KvStageCharacter::ResetRotation()
{
    m_fAngle = 0.0f;
    m_fTurnRate = 0.0f;
    ApplyRotation();
}

void KvStageCharacter::ApplyRotation()
{
    if (!m_spModel)
        return;
    const float fC = std::cos(m_fAngle);
    const float fS = std::sin(m_fAngle);
    // Rotation about the z axis: the last row and column are those of the identity, and angle 0
    // gives the identity itself.
    m_spModel->SetRotation(NiMatrix3(fC, fS, 0.0f, -fS, fC, 0.0f, 0.0f, 0.0f, 1.0f));
}

KvCharacterStage::KvCharacterStage()
    : m_bInitialized(false), m_fSavedCharacterDistance(0.0f), m_iMode(MODE_CHOOSING), m_fTime(0.0f),
      m_fFrameDelta(0.0f), m_fTimeInMode(0.0f), m_iSelected(0), m_kRowSpacing(0.0f, 586.6f, 0.0f), m_pkRigNode(nullptr),
      m_fRigProgress(1.0f), m_iCurrentCharacter(0), m_fTurnBase(3.1415927f), m_apkSetCameras{nullptr, nullptr, nullptr},
      m_iCameraIndex(0), m_pkTargetCamera(nullptr), m_fCameraBlend(1.0f), m_fAspect(1.0f), m_bZoomStarted(false),
      m_fZoomTime(0.0f), m_pkZoomCamera(nullptr), m_bMusicOn(true), m_iMusicChannel(-1)
{
    KvCharacterManager* pkManager = KvCharacterManager::GetInstance();
    if (pkManager) {
        // The registry's distance applies to all characters, not just those on this stage, so the
        // old value is kept for Terminate to put back. It has to be read before the next line
        // replaces it.
        m_fSavedCharacterDistance = pkManager->GetCharacterDistance();
        pkManager->SetCharacterDistance(STAGE_DISTANCE);
    }
}

KvCharacterStage::~KvCharacterStage()
{
    Terminate();
}

bool KvCharacterStage::Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return false;
    // One zero is enough to have both sizes replaced by those of the default render target, so a
    // width given with height 0 is not used.
    if (uiWidth == 0 || uiHeight == 0) {
        NiRenderTargetGroup* pkGroup = pkRenderer->GetDefaultRenderTargetGroup();
        if (!pkGroup)
            return false;
        uiWidth = pkGroup->GetWidth(0);
        uiHeight = pkGroup->GetHeight(0);
    }
    m_fAspect = uiHeight ? static_cast<float>(uiWidth) / static_cast<float>(uiHeight) : 1.0f;
    if (!m_kScene.Initialize({1, uiWidth, uiHeight, false, false, 0, true, false, true, true, 0}))
        return false;
    m_kScene.EnableShadows(0, 1.5f);
    KvGlowEffect& kGlow = m_kScene.GetGlow();
    kGlow.Enable();
    kGlow.SetGlowBlur(8, 0.9f);
    kGlow.SetGrayScaleCoefficient(1.0f, 1.0f, 1.0f, 0.0f);
    kGlow.SetGrayScaleUnder(0.0f, 0.0f, 0.0f, 0.0f);
    kGlow.SetGrayScaleOver(0.0f, 0.0f, 0.0f, 0.0f);
    m_kScene.SetFadeAlpha(0.7f);

    // Set before the set model is loaded; if that load fails, Terminate clears it again along with
    // the scene.
    m_bInitialized = true;
    const std::string kSet = MakeTestDataPath(SET_MODEL);
    // The second argument turns background loading off, because the cameras and nodes of the set
    // are read right after this call.
    if (!m_kScene.LoadField(kSet.c_str(), false, false) || !m_kScene.GetField()) {
        Terminate();
        return false;
    }
    m_pkTargetCamera = nullptr;
    m_fCameraBlend = 1.0f;
    m_iCurrentCharacter = 0;
    m_spStageCamera = new NiCamera;
    m_spPreviousCamera = new NiCamera;

    KvFieldData* pkSet = m_kScene.GetField();
    const std::vector<NiCamera*>& kCameras = pkSet->GetCameras();
    if (!kCameras.empty())
        m_pkTargetCamera = kCameras[0];
    for (size_t i = 0; i < 3; ++i) {
        // A set with fewer than three cameras leaves null entries. SwitchCamera refuses those, and
        // the zoom code tests for them.
        m_apkSetCameras[i] = i < kCameras.size() ? kCameras[i] : nullptr;
        if (m_apkSetCameras[i] && m_apkSetCameras[i]->GetParent()) {
            NiNode* pkParent = m_apkSetCameras[i]->GetParent();
            // UpdateCamera updates these parent nodes itself during the zoom, with the zoom time
            // as their clock, so their selective update bits are cleared here.
            pkParent->SetFlags(pkParent->GetFlags() & ~NiAVObject::SELECTIVE_UPDATE_MASK);
        }
    }
    NiNode* pkRoot = pkSet->GetRootNode();
    NiAVObject* pkFirst = pkRoot ? pkRoot->GetObjectByName("dum_chara_00") : nullptr;
    // The first place in the row comes from a marker node in the set; without it the row starts at
    // the world origin.
    m_kRowOrigin = pkFirst ? pkFirst->GetWorldTranslate() : NiPoint3(0.0f, 0.0f, 0.0f);
    m_kRowSpacing = NiPoint3(0.0f, 586.6f, 0.0f);
    m_bZoomStarted = false;
    m_fZoomTime = 0.0f;
    m_pkZoomCamera = nullptr;
    // A progress of 1 means at rest. Together with equal home, start and target positions it keeps
    // the rig still until MoveToCharacter is called.
    m_fRigProgress = 1.0f;
    m_pkRigNode = pkRoot ? pkRoot->GetObjectByName("dum_allmove") : nullptr;
    if (m_pkRigNode)
        m_kRigHome = m_kRigStart = m_kRigTarget = m_pkRigNode->GetWorldTranslate();

    m_bMusicOn = bMusic;
    // A negative channel means no music is held, so calling Initialize again while a channel is
    // held does not start a second one.
    if (m_bMusicOn && m_iMusicChannel < 0)
        m_iMusicChannel = KvSound::PlaySoundById(MUSIC_SOUND_ID, true, false);
    return true;
}

void KvCharacterStage::DeleteCharacters()
{
    // Each delete takes its model out of the scene through Release, so this must run while the
    // scene is still up.
    for (KvStageCharacter* pkCharacter : m_kCharacters)
        delete pkCharacter;
    m_kCharacters.clear();
    m_kCharacters.shrink_to_fit();
}

void KvCharacterStage::Terminate()
{
    // Also the destructor's way: the registry is not made here.
    if (KvCharacterManager* pkManager = KvCharacterManager::FindInstance())
        pkManager->SetCharacterDistance(m_fSavedCharacterDistance);
    // The channel is forgotten once its fade and stop are arranged, so a second Terminate, such as
    // the destructor's after an explicit one, leaves the sound alone.
    if (m_iMusicChannel >= 0) {
        KvSound::FadeOutSound(m_iMusicChannel, 2000.0f);
        KvSound::StopSoundAfter(m_iMusicChannel, 2000.0f);
        m_iMusicChannel = -1;
    }
    // The order matters: the characters remove their models from the scene, so they go before the
    // scene is shut down.
    DeleteCharacters();
    m_kScene.Terminate();
    m_spStageCamera = nullptr;
    m_spPreviousCamera = nullptr;
    m_iMode = MODE_CHOOSING;
    m_fTime = 0.0f;
    m_fFrameDelta = 0.0f;
    m_fTimeInMode = 0.0f;
    m_iSelected = 0;
    m_apkSetCameras[0] = m_apkSetCameras[1] = m_apkSetCameras[2] = nullptr;
    m_pkTargetCamera = nullptr;
    m_pkZoomCamera = nullptr;
    m_bZoomStarted = false;
    m_fZoomTime = 0.0f;
    m_iCameraIndex = 0;
    m_pkRigNode = nullptr;
    m_iCurrentCharacter = 0;
    m_bInitialized = false;
}

void KvCharacterStage::SetMode(int iMode)
{
    m_iMode = iMode;
    m_fTimeInMode = 0.0f;
}

void KvCharacterStage::Update(float fTime, float fFrameDelta)
{
    if (!m_bInitialized)
        return;
    m_fTime = fTime;
    m_fFrameDelta = fFrameDelta;
    // Tested before this frame's camera step adds to the zoom time, so the mode changes in the
    // frame after the time has passed 4.
    if (m_iMode == MODE_ZOOM && m_fZoomTime > 4.0f)
        SetMode(MODE_ZOOM_DONE);
    m_fTimeInMode += fFrameDelta;
    for (KvStageCharacter* pkCharacter : m_kCharacters)
        pkCharacter->Update(fTime, fFrameDelta);
    // Comes before the scene update, which takes the stage camera and so needs this frame's
    // framing.
    UpdateCamera();
    m_kScene.Update(m_spStageCamera, fTime);
}

void KvCharacterStage::FrameFromCamera(const NiCamera& kCamera, float fLens)
{
    m_spStageCamera->SetViewFrustum(StageLensFrustum(kCamera.GetViewFrustum(), fLens));
    // The set camera's world placement is written as the stage camera's own, so the movement of
    // the nodes above the set camera is included. The Update at the end brings the world values in
    // line, and SwitchCamera reads those.
    m_spStageCamera->SetTranslate(kCamera.GetWorldTranslate());
    m_spStageCamera->SetRotate(kCamera.GetWorldRotate());
    m_spStageCamera->Update(0.0f);
}

void KvCharacterStage::UpdateCamera()
{
    if (!m_spStageCamera)
        return;
    const float fDelta = m_fFrameDelta;
    if (m_fRigProgress < 1.0f) {
        // Full speed up to 0.8, then slowing: the rate is 2 at 0.8, 1.05 at 0.9 and 0.1 at 1. It
        // never falls to 0 on the way, so the move does finish, and the clamp makes the last value
        // exactly 1.
        const float fRate = m_fRigProgress <= 0.8f ? 2.0f : 2.0f - (m_fRigProgress - 0.8f) * 5.0f * 1.9f;
        m_fRigProgress = std::min(m_fRigProgress + fRate * fDelta, 1.0f);
        if (m_pkRigNode) {
            m_pkRigNode->SetTranslate(m_fRigProgress >= 1.0f
                                          ? m_kRigTarget
                                          : m_kRigStart * (1.0f - m_fRigProgress) + m_kRigTarget * m_fRigProgress);
            m_pkRigNode->Update(0.0f);
        }
    }
    if (m_fCameraBlend < 1.0f) {
        // The same easing at half the speed: the rate is 1 up to 0.8, 0.525 at 0.9 and 0.05 close
        // to 1.
        const float fRate = m_fCameraBlend <= 0.8f ? 1.0f : 1.0f - (m_fCameraBlend - 0.8f) * 5.0f * 0.95f;
        m_fCameraBlend = std::min(m_fCameraBlend + fRate * fDelta, 1.0f);
    }
    const float fLens = STAGE_LENS / m_fAspect;
    if (m_pkTargetCamera) {
        // Once the blend is over the target is copied anew every frame, so the view follows the
        // target camera when the rig carries it along.
        if (m_fCameraBlend >= 1.0f) {
            FrameFromCamera(*m_pkTargetCamera, fLens);
        } else {
            const float fB = m_fCameraBlend;
            const NiCamera& kFrom = *m_spPreviousCamera;
            const NiCamera& kTo = *m_pkTargetCamera;
            m_spStageCamera->SetViewFrustum(
                StageLensFrustum(StageBlendFrustum(kFrom.GetViewFrustum(), kTo.GetViewFrustum(), fB), fLens));
            m_spStageCamera->SetTranslate(kFrom.GetWorldTranslate() * (1.0f - fB) + kTo.GetWorldTranslate() * fB);
            NiQuaternion kQFrom;
            NiQuaternion kQTo;
            // The rotations are blended as quaternions, since mixing two matrices entry by entry
            // would not in general give a rotation.
            kQFrom.FromRotation(kFrom.GetWorldRotate());
            kQTo.FromRotation(kTo.GetWorldRotate());
            NiQuaternion kQ;
            NiQuaternion::SlerpApprox(kQ, fB, kQFrom, kQTo);
            NiMatrix3 kRotation;
            kQ.ToRotation(kRotation);
            m_spStageCamera->SetRotate(kRotation);
            m_spStageCamera->Update(0.0f);
        }
    }
    if (m_iMode != MODE_ZOOM && m_iMode != MODE_ZOOM_DONE)
        return;
    if (!m_bZoomStarted) {
        // The zoom waits for the rig and the camera blend to come to rest. The exact comparison
        // works because both values are clamped to 1.0f, and until then the zoom time does not
        // advance.
        if (m_fRigProgress != 1.0f || m_fCameraBlend != 1.0f)
            return;
        m_bZoomStarted = true;
        m_fZoomTime = 0.0f;
        // The view chosen last through SwitchCamera is the one the zoom uses.
        m_pkZoomCamera = m_apkSetCameras[m_iCameraIndex];
        for (KvStageCharacter* pkCharacter : m_kCharacters)
            if (KvAvatar* pkModel = pkCharacter->GetModel())
                pkModel->SetAlpha(0.0f, 0.5f);
        if (m_iMusicChannel >= 0) {
            KvSound::FadeOutSound(m_iMusicChannel, 4000.0f);
            KvSound::StopSoundAfter(m_iMusicChannel, 4000.0f);
            // The fade and stop are already arranged, so clearing the channel keeps Terminate from
            // fading the same sound again with its shorter time.
            m_iMusicChannel = -1;
        }
        return;
    }
    m_fZoomTime += fDelta;
    // The parents of all the set cameras move on the zoom's own clock, which starts at 0 when the
    // zoom begins, not on the scene time.
    for (NiCamera* pkSetCamera : m_apkSetCameras)
        if (pkSetCamera && pkSetCamera->GetParent())
            pkSetCamera->GetParent()->Update(m_fZoomTime, true);
    if (!m_pkZoomCamera)
        return;
    // The lens change takes the first 2 units of zoom time: at 1 the frustum is halfway between
    // the zoom camera's and the first set camera's, and from 2 on it is the latter's. Position and
    // rotation come from the zoom camera throughout.
    const float fLensBlend = std::clamp(m_fZoomTime * 0.5f, 0.0f, 1.0f);
    const NiViewFrustum kNormal =
        m_apkSetCameras[0] ? m_apkSetCameras[0]->GetViewFrustum() : m_pkZoomCamera->GetViewFrustum();
    m_spStageCamera->SetViewFrustum(
        StageLensFrustum(StageBlendFrustum(m_pkZoomCamera->GetViewFrustum(), kNormal, fLensBlend), fLens));
    m_spStageCamera->SetTranslate(m_pkZoomCamera->GetWorldTranslate());
    m_spStageCamera->SetRotate(m_pkZoomCamera->GetWorldRotate());
    m_spStageCamera->Update(0.0f);
}

void KvCharacterStage::Draw(float fTime)
{
    if (!m_bInitialized)
        return;
    const NiColorA kClear(1.0f, 1.0f, 1.0f, 0.0f);
    m_kScene.Render({m_spStageCamera, fTime, &kClear, false, 0.0f, false});
}

int KvCharacterStage::DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight)
{
    return m_kScene.DrawScreenBright(fLevel, fLeft, fTop, fWidth, fHeight);
}

int KvCharacterStage::DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth,
                                             uint32_t uiHeight)
{
    return m_kScene.DrawScreenBrightPixels(fLevel, uiX, uiY, uiWidth, uiHeight);
}

NiRenderedTexture* KvCharacterStage::GetRenderTexture() const
{
    return m_kScene.GetSceneTexture();
}

bool KvCharacterStage::LoadBackground(const char* pcFile, bool bBackgroundLoad)
{
    return m_bInitialized && pcFile && m_kScene.LoadField(pcFile, bBackgroundLoad, false);
}

int KvCharacterStage::AddCharacter(const char* pcModelPath, int iIdleMotion)
{
    if (!m_bInitialized || !IsChoosing() || GetCharacterCount() >= MAX_CHARACTERS)
        return -1;
    // The place follows from the number of characters already there: with two present, the third
    // stands 2 * 586.6 = 1173.2 along y from the row origin.
    const NiPoint3 kPosition = m_kRowOrigin + m_kRowSpacing * static_cast<float>(GetCharacterCount());
    KvStageCharacter* pkCharacter = new KvStageCharacter;
    if (!pkCharacter->Load(m_kScene, pcModelPath, kPosition, iIdleMotion)) {
        // A failed load adds nothing to the row, so the indices stay without gaps and the next
        // attempt uses the same place.
        delete pkCharacter;
        return -1;
    }
    m_kCharacters.push_back(pkCharacter);
    return GetCharacterCount() - 1;
}

bool KvCharacterStage::RemoveLastCharacter()
{
    if (!m_bInitialized || !IsChoosing() || m_kCharacters.empty())
        return false;
    // The pointer is owned by the row, so the object is deleted first; after pop_back it could no
    // longer be reached.
    delete m_kCharacters.back();
    m_kCharacters.pop_back();
    return true;
}

bool KvCharacterStage::RemoveAllCharacters()
{
    if (!m_bInitialized || m_kCharacters.empty())
        return false;
    DeleteCharacters();
    return true;
}

const KvStageCharacter* KvCharacterStage::GetStageCharacter(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetCharacterCount() ? m_kCharacters[static_cast<size_t>(iIndex)] : nullptr;
}

KvAvatar* KvCharacterStage::GetCharacter(int iIndex) const
{
    const KvStageCharacter* pkCharacter = GetStageCharacter(iIndex);
    return pkCharacter ? pkCharacter->GetModel() : nullptr;
}

int KvCharacterStage::GetCharacterState(int iIndex) const
{
    const KvStageCharacter* pkCharacter = GetStageCharacter(iIndex);
    return pkCharacter ? pkCharacter->GetState() : KvStageCharacter::STATE_EMPTY;
}

bool KvCharacterStage::SetSelected(int iIndex)
{
    // The limit is the number of places, not of characters, so an empty place may be selected.
    // Selected then returns null and the calls for the selected character do nothing.
    if (!IsChoosing() || iIndex < 0 || iIndex >= MAX_CHARACTERS)
        return false;
    m_iSelected = iIndex;
    return true;
}

bool KvCharacterStage::MoveToCharacter(int iIndex)
{
    if (!IsChoosing() || iIndex < 0 || iIndex >= MAX_CHARACTERS)
        return false;
    if (iIndex == m_iCurrentCharacter)
        return true;
    m_iCurrentCharacter = iIndex;
    if (!m_pkRigNode)
        return true;
    // Starts from where the rig is now, so a new request during a move bends the path without a
    // jump. The target is counted from the home position, not from the current one, so repeated
    // moves do not add up: index 1 is always home plus 586.6 along y.
    m_kRigStart = m_pkRigNode->GetWorldTranslate();
    m_kRigTarget = m_kRigHome + m_kRowSpacing * static_cast<float>(iIndex);
    m_fRigProgress = 0.0f;
    return true;
}

bool KvCharacterStage::SwitchCamera(int iView)
{
    if (!IsChoosing() || iView < 0 || iView > 2 || !m_apkSetCameras[iView] || !m_spStageCamera)
        return false;
    // Choosing the current target again leaves a running blend alone instead of starting it over.
    if (m_apkSetCameras[iView] == m_pkTargetCamera)
        return true;
    m_pkTargetCamera = m_apkSetCameras[iView];
    m_spPreviousCamera->SetViewFrustum(m_spStageCamera->GetViewFrustum());
    // The blend starts from where the stage camera stands at this moment, not from the former
    // target, so its position does not jump when views are switched in the middle of a blend.
    m_spPreviousCamera->SetTranslate(m_spStageCamera->GetWorldTranslate());
    m_spPreviousCamera->SetRotate(m_spStageCamera->GetWorldRotate());
    m_spPreviousCamera->Update(0.0f);
    m_fCameraBlend = 0.0f;
    m_iCameraIndex = iView;
    return true;
}

void KvCharacterStage::StartZoom()
{
    if (!IsChoosing())
        return;
    SetMode(MODE_ZOOM);
    // Makes UpdateCamera go through its start step, which waits for running moves and then resets
    // the zoom time.
    m_bZoomStarted = false;
}

void KvCharacterStage::CheckZoomEnd()
{
    // The zoom time grows only once a zoom has started, so this cannot pass before one has run for
    // more than 4 units. Each call that passes also restarts the time in mode.
    if (m_fZoomTime > 4.0f)
        SetMode(MODE_ZOOM_DONE);
}

KvStageCharacter* KvCharacterStage::Selected() const
{
    return m_iSelected >= 0 && m_iSelected < GetCharacterCount() ? m_kCharacters[static_cast<size_t>(m_iSelected)]
                                                                 : nullptr;
}

bool KvCharacterStage::PlaySelectedMotion(int iMotion)
{
    KvStageCharacter* pkCharacter = IsChoosing() ? Selected() : nullptr;
    if (!pkCharacter)
        return false;
    // The turn ends even if the character is down and the motion is then refused with false.
    pkCharacter->StopTurning();
    if (pkCharacter->GetState() != KvStageCharacter::STATE_STANDING)
        return false;
    pkCharacter->PlayMotion(iMotion);
    return true;
}

void KvCharacterStage::TurnSelectedLeft()
{
    // The rate is 0.3 * 3.1415927, about 0.94 radians per unit of frame time, so a full turn takes
    // about 6.7 units. A call during a turn stops it instead.
    if (KvStageCharacter* pkCharacter = IsChoosing() ? Selected() : nullptr)
        pkCharacter->TurnLeft(0.3f * m_fTurnBase);
}

void KvCharacterStage::TurnSelectedRight()
{
    if (KvStageCharacter* pkCharacter = IsChoosing() ? Selected() : nullptr)
        pkCharacter->TurnRight(0.3f * m_fTurnBase);
}

void KvCharacterStage::StopSelectedTurning()
{
    // Unlike starting a turn, stopping one does not depend on the mode, so a turn still running
    // when the zoom begins can be ended.
    if (KvStageCharacter* pkCharacter = Selected())
        pkCharacter->StopTurning();
}

void KvCharacterStage::ResetSelectedRotation()
{
    if (KvStageCharacter* pkCharacter = Selected())
        pkCharacter->ResetRotation();
}

bool KvCharacterStage::SetCharacterPose(int iIndex, int iPose)
{
    // Here the index must name a character that is present, unlike in SetSelected, because the
    // entry is used directly.
    if (!IsChoosing() || iIndex < 0 || iIndex >= GetCharacterCount())
        return false;
    return m_kCharacters[static_cast<size_t>(iIndex)]->SetPose(iPose);
}
