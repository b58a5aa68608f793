/*
 * Manages a stack of sky layers, each of which shows one model or cross-fades between two.
 * KvSkyLayerSet::Update reads the world clock, picks the moon and updates every layer; the layers
 * report back the blended lights and the sun's position. Models are loaded into a layer first and
 * chosen by name later, and a choice made during a fade waits until that fade is done. DrawLayer
 * culls and draws the layers in index order with a far plane of its own. The field lights are the
 * fallback wherever a sky model brings no light.
 */
#include "client/graphics/KvSkyLayerSet.h"

#include "client/graphics/KvOptionFlags.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiDrawVisibleArray.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiRenderer.h"
#include "engine/scene/NiCullAndDraw.h"

#include <cstring>
#include <string>

namespace {

const char* const kMoonPictures[8] = {"new_moon",  "2_moon",  "4_moon",  "6_moon",
                                      "full_moon", "10_moon", "12_moon", "14_moon"};

void Fade(KvSky* pkModel, float fAlpha)
{
    if (!pkModel)
        return;
    pkModel->SetAlpha(fAlpha, 0.0f);
    pkModel->UpdateColor(0.0f);
}

bool IsReadyOrNone(const KvSky* pkModel)
{
    return !pkModel || pkModel->IsReady();
}

} // namespace

KvSkyLayer::KvSkyLayer()
    : m_iIndex(0), m_bDome(false), m_pkCurrent(nullptr), m_pkNext(nullptr), m_fDuration(0.0f), m_pkPending(nullptr),
      m_fPendingDuration(0.0f), m_bPending(false), m_bFading(false), m_fWeight(0.0f), m_fElapsed(0.0f),
      m_fLastTime(0.0f)
{
}

KvSkyLayer::~KvSkyLayer()
{
    Clear();
}

// Gives back the reference LoadModel took for each model. The current, next and pending pointers
// only borrow from m_kModels, so they have to be emptied along with it.
void KvSkyLayer::Clear()
{
    // The layer owns its models; a counted holder elsewhere keeps one alive.
    for (KvSky* pkModel : m_kModels)
        pkModel->DecRefCount();
    m_kModels.clear();
    m_kModels.shrink_to_fit();
    m_pkCurrent = m_pkNext = m_pkPending = nullptr;
    m_fDuration = m_fPendingDuration = m_fWeight = m_fElapsed = 0.0f;
    m_bFading = m_bPending = false;
}

KvSky* KvSkyLayer::FindModel(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    for (KvSky* pkModel : m_kModels) {
        if (pkModel->GetName() == pcName)
            return pkModel;
    }
    return nullptr;
}

// Returns the model already held under the same name, if there is one. Only the name part of the
// path is compared, so two paths that share it also share the model loaded first.
KvSky* KvSkyLayer::LoadModel(const char* pcPath, bool bBackground)
{
    if (!pcPath)
        return nullptr;
    NiPathName kPath;
    kPath.Split(pcPath);
    std::string kName(kPath.GetName());
    kName.resize(std::min<size_t>(kName.size(), 255));
    if (KvSky* pkFound = FindModel(kName.c_str()))
        return pkFound;
    KvSkyPtr spModel = m_bDome ? new KvSkyDoom : new KvSky;
    if (!spModel->Load(pcPath, bBackground))
        return nullptr;
    // The handle drops its reference at the end of this function; this extra one belongs to the
    // layer and is returned in Clear.
    spModel->IncRefCount();
    m_kModels.push_back(spModel);
    return spModel;
}

// Null as the name means showing nothing, and it can be faded to like a model. False is returned
// only for a name that is not loaded in this layer; asking for a model already shown or already
// fading in changes nothing.
bool KvSkyLayer::SetModel(const char* pcName, float fSeconds)
{
    if (fSeconds < 0.0f)
        fSeconds = 0.0f;
    KvSky* pkModel = nullptr;
    if (pcName) {
        pkModel = FindModel(pcName);
        if (!pkModel)
            return false;
        if (pkModel == m_pkCurrent)
            return true;
        if (m_bFading && pkModel == m_pkNext)
            return true;
    }
    if (m_bFading) {
        // Only one request can wait, and a later one replaces it. As null is a valid request,
        // m_bPending and not the pointer tells whether one is waiting.
        m_pkPending = pkModel;
        m_fPendingDuration = fSeconds;
        m_bPending = true;
        return true;
    }
    if (fSeconds == 0.0f) {
        m_pkCurrent = pkModel;
        m_pkNext = nullptr;
        m_fDuration = m_fWeight = m_fElapsed = 0.0f;
        // The model may still be transparent from an earlier fade-out, so its full alpha is
        // restored.
        Fade(pkModel, 1.0f);
        return true;
    }
    m_pkNext = pkModel;
    m_fDuration = fSeconds;
    m_fWeight = m_fElapsed = 0.0f;
    m_bFading = true;
    return true;
}

// Advances the fade, then starts a waiting one, then updates the models, and only then reads
// lights and sun from them. The order matters, because the lights' rotations and the sun's place
// are world values that the model updates compute.
void KvSkyLayer::Update(NiCamera* pkCamera, float fNow, float fSkyTime, KvSkyLayerSet& kSet)
{
    // The first call only notes the time, so a fade does not jump by the whole clock value.
    float fDelta = m_fLastTime == 0.0f ? 0.0f : fNow - m_fLastTime;
    m_fLastTime = fNow;
    float fCurrentWeight = 1.0f;
    float fNextWeight = 0.0f;
    // The fade clock stands still until both models are ready, so a background load does not use
    // up the fade before there is something to show.
    if (m_bFading && IsReadyOrNone(m_pkCurrent) && IsReadyOrNone(m_pkNext)) {
        m_fElapsed += fDelta;
        // Two seconds into a fade of five give 0.4: the current model gets alpha 0.6 and the next
        // one 0.4. A duration of zero completes the fade at once.
        float fWeight = m_fDuration > 0.0f ? m_fElapsed / m_fDuration : 1.0f;
        fWeight = fWeight > 1.0f ? 1.0f : (fWeight < 0.0f ? 0.0f : fWeight);
        m_fWeight = fWeight;
        fCurrentWeight = 1.0f - fWeight;
        fNextWeight = fWeight;
        Fade(m_pkCurrent, 1.0f - fWeight);
        Fade(m_pkNext, fWeight);
        if (fWeight >= 1.0f) {
            // The next model takes over and the weights return to 1 and 0, so BlendLights below
            // reads the new current model at full weight in this same frame.
            m_pkCurrent = m_pkNext;
            m_pkNext = nullptr;
            m_fDuration = m_fWeight = m_fElapsed = 0.0f;
            m_bFading = false;
            fCurrentWeight = 1.0f;
            fNextWeight = 0.0f;
        }
    }
    // Runs after the fade above, so a waiting request starts in the very Update that ends the
    // previous fade. Its clock begins to count with the next Update.
    if (m_bPending && !m_bFading) {
        m_pkNext = m_pkPending;
        m_fDuration = m_fPendingDuration;
        m_bFading = true;
        m_fWeight = m_fElapsed = 0.0f;
        m_pkPending = nullptr;
        m_fPendingDuration = 0.0f;
        m_bPending = false;
    }
    if (m_pkCurrent)
        m_pkCurrent->UpdateSky(fSkyTime, pkCamera);
    if (m_pkNext)
        m_pkNext->UpdateSky(fSkyTime, pkCamera);
    if (m_iIndex == static_cast<int>(KvSkyLayerSet::LIGHT_LAYER))
        BlendLights(fCurrentWeight, fNextWeight, kSet);
    // The current model's sun is preferred and the next model's used only if there is none. With
    // neither, the last known position stays.
    if (m_iIndex == static_cast<int>(KvSkyLayerSet::SUN_LAYER)) {
        if (m_pkCurrent && m_pkCurrent->GetSunNode())
            kSet.SetSunPosition(m_pkCurrent->GetSunNode()->GetWorldTranslate());
        else if (m_pkNext && m_pkNext->GetSunNode())
            kSet.SetSunPosition(m_pkNext->GetSunNode()->GetWorldTranslate());
    }
}

// Mixes the lights of the two models into the set's scene lights, with weights that add up to 1. A
// model without a light, or no model at all, is replaced by the field light, so a fade to nothing
// ends in the field's lighting. Outside a fade the next weight is 0 and the fallback on that side
// adds nothing.
void KvSkyLayer::BlendLights(float fCurrentWeight, float fNextWeight, KvSkyLayerSet& kSet)
{
    NiLight* pkDefaultDirectional = kSet.GetFieldDirectionalLight();
    NiLight* pkDefaultAmbient = kSet.GetFieldAmbientLight();
    NiLight* pkDc = m_pkCurrent ? m_pkCurrent->FindDirectionalLight() : nullptr;
    NiLight* pkAc = m_pkCurrent ? m_pkCurrent->FindAmbientLight() : nullptr;
    NiLight* pkDn = m_pkNext ? m_pkNext->FindDirectionalLight() : nullptr;
    NiLight* pkAn = m_pkNext ? m_pkNext->FindAmbientLight() : nullptr;
    pkDc = pkDc ? pkDc : pkDefaultDirectional;
    pkDn = pkDn ? pkDn : pkDefaultDirectional;
    pkAc = pkAc ? pkAc : pkDefaultAmbient;
    pkAn = pkAn ? pkAn : pkDefaultAmbient;

    NiDirectionalLight* pkScene = kSet.GetDirectionalLight();
    pkScene->SetAmbientColor(pkDc->GetAmbientColor() * fCurrentWeight + pkDn->GetAmbientColor() * fNextWeight);
    // Raising the revision marks the light as changed for whoever compares revisions.
    pkScene->IncRevisionID();
    pkScene->SetDiffuseColor(pkDc->GetDiffuseColor() * fCurrentWeight + pkDn->GetDiffuseColor() * fNextWeight);
    pkScene->IncRevisionID();
    pkScene->SetSpecularColor(pkDc->GetSpecularColor() * fCurrentWeight + pkDn->GetSpecularColor() * fNextWeight);
    pkScene->IncRevisionID();
    NiQuaternion kQc, kQn;
    // World rotations are used, since each light sits in the tree of its own model and local ones
    // could not be compared. At weight 0 the result is the current light's rotation, at 1 the next
    // one's.
    kQc.FromRotation(pkDc->GetWorldRotate());
    kQn.FromRotation(pkDn->GetWorldRotate());
    NiMatrix3 kRotation;
    NiQuaternion::SlerpApprox(fNextWeight, kQc, kQn).ToRotation(kRotation);
    pkScene->SetRotate(kRotation);
    pkScene->Update(0.0f, true);

    NiAmbientLight* pkAmbient = kSet.GetAmbientLight();
    // The ambient light has no direction, so blending its colours is enough.
    pkAmbient->SetAmbientColor(pkAc->GetAmbientColor() * fCurrentWeight + pkAn->GetAmbientColor() * fNextWeight);
    pkAmbient->IncRevisionID();
    pkAmbient->SetDiffuseColor(pkAc->GetDiffuseColor() * fCurrentWeight + pkAn->GetDiffuseColor() * fNextWeight);
    pkAmbient->IncRevisionID();
}

bool KvSkyLayer::HasScene() const
{
    return (m_pkCurrent && m_pkCurrent->GetRootNode()) || (m_pkNext && m_pkNext->GetRootNode());
}

void KvSkyLayer::Cull(NiCamera* pkCamera, NiCuller& kCuller)
{
    if (m_pkCurrent && m_pkCurrent->GetRootNode())
        kCuller.Process(pkCamera, m_pkCurrent->GetRootNode());
    if (m_pkNext && m_pkNext->GetRootNode())
        kCuller.Process(pkCamera, m_pkNext->GetRootNode());
}

KvSkyLayerSet::KvSkyLayerSet()
    : m_kVisible(1024, 1024), m_kCuller(&m_kVisible), m_spAccumulator(new KvAccumulator),
      m_iLastMoonPicture(NO_MOON), m_spDirectional(new NiDirectionalLight), m_spAmbient(new NiAmbientLight),
      m_spFieldDirectional(new NiDirectionalLight), m_spFieldAmbient(new NiAmbientLight),
      m_kSunPosition(0.0f, 0.0f, 10000.0f), m_fSkyTime(0.0f)
{
    // Each layer knows its index because Update gives the light and sun layers extra work.
    for (unsigned int ui = 0; ui < LAYER_COUNT; ++ui)
        m_akLayers[ui].m_iIndex = static_cast<int>(ui);
    m_akLayers[DOME_LAYER].m_bDome = true;
    const NiColor kWhite(1.0f, 1.0f, 1.0f);
    m_spFieldDirectional->SetAmbientColor(kWhite);
    m_spFieldDirectional->SetDiffuseColor(kWhite);
    m_spFieldDirectional->SetSpecularColor(kWhite);
    m_spFieldAmbient->SetAmbientColor(NiColor(0.7f, 0.7f, 0.7f));
    // One update each gives the lights valid world transforms before anything reads them.
    m_spDirectional->Update(0.0f);
    m_spAmbient->Update(0.0f);
    m_spFieldDirectional->Update(0.0f);
    m_spFieldAmbient->Update(0.0f);
}

KvSkyLayerSet::~KvSkyLayerSet()
{
    ClearLayers();
}

// Turns minutes after midnight into the sky clock, at 30 minutes a unit. Noon, 720, becomes 1440,
// wraps to 0 and gives 0; midnight gives 24; 1080 (18:00) gives 12. It wraps once only, so the
// input has to lie within one day.
float KvSkyLayerSet::SkyTimeOf(float fMinutes)
{
    float fShifted = fMinutes + 720.0f;
    if (fShifted >= 1440.0f)
        fShifted -= 1440.0f;
    return fShifted * 0.033333335f;
}

// Folds the phases in pairs onto eight pictures: 0 gives 0, 1 and 2 give 1, 7 and 8 give 4 (the
// full moon), and 15 gives 8, which the mask turns back into 0, the new moon.
int KvSkyLayerSet::MoonPictureOf(int iPhase)
{
    return ((iPhase + 1) >> 1) & 7;
}

const char* KvSkyLayerSet::MoonPictureName(int iPicture)
{
    // The mask keeps the index inside the table of eight names, so 8 reads entry 0.
    return kMoonPictures[iPicture & 7];
}

bool KvSkyLayerSet::Update(NiCamera* pkCamera, float fTime)
{
    m_fSkyTime = SkyTimeOf(GetTimeOfDay());
    int iPicture = MoonPictureOf(static_cast<int>(GetMoonPhase()));
    // Compared with the last picture so that the five-second fade is requested once per change and
    // not every frame. NO_MOON at the start makes the first Update request one.
    if (iPicture != m_iLastMoonPicture) {
        m_iLastMoonPicture = iPicture;
        SetLayerModel(MoonPictureName(iPicture), MOON_LAYER, 5.0f);
    }
    for (KvSkyLayer& kLayer : m_akLayers)
        kLayer.Update(pkCamera, fTime, m_fSkyTime, *this);
    return true;
}

// A negative index draws all layers, any other just that layer; an index past the end draws
// nothing. The camera is changed only for the time of the call, and the result is the sum of the
// accumulator's drawn counts.
unsigned int KvSkyLayerSet::DrawLayer(NiCamera* pkCamera, int iIndex)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkCamera || !pkRenderer)
        return 0;
    const NiViewFrustum kSaved = pkCamera->GetViewFrustum();
    NiViewFrustum kFar = kSaved;
    // Moves the far plane out for the sky alone; the saved frustum is put back below and sent to
    // the renderer again, so later drawing sees the camera as before.
    kFar.SetFar(100000.0f);
    pkCamera->SetViewFrustum(kFar);
    NiSetCameraData(pkRenderer, pkCamera);
    pkRenderer->SetSorter(m_spAccumulator);
    unsigned int uiFirst = iIndex < 0 ? 0 : static_cast<unsigned int>(iIndex);
    unsigned int uiLast = iIndex < 0 ? LAYER_COUNT - 1 : uiFirst;
    unsigned int uiDrawn = 0;
    const bool bDrawSky = KvIsOptionOn("DrawSky");
    for (unsigned int ui = uiFirst; ui <= uiLast && ui < LAYER_COUNT; ++ui) {
        // With "DrawSky" off the dome is still drawn and the other layers are skipped.
        if (!bDrawSky && ui != DOME_LAYER)
            continue;
        // Each layer gets an accumulation of its own, so one is finished before the next starts
        // and the layers are never sorted among each other.
        m_spAccumulator->StartAccumulating(pkCamera);
        m_kVisible.RemoveAll();
        m_akLayers[ui].Cull(pkCamera, m_kCuller);
        NiDrawVisibleArray(m_kVisible);
        m_spAccumulator->EndAccumulating();
        uiDrawn += m_spAccumulator->GetDrawnCount();
    }
    pkRenderer->SetSorter(nullptr);
    pkCamera->SetViewFrustum(kSaved);
    NiSetCameraData(pkRenderer, pkCamera);
    return uiDrawn;
}

bool KvSkyLayerSet::UpdateFogMaps(float fTime)
{
    for (KvSkyLayer& kLayer : m_akLayers) {
        if (!kLayer.m_bDome)
            continue;
        if (KvSkyDoom* pkDome = NiDynamicCast<KvSkyDoom>(kLayer.GetFirstModel()))
            pkDome->GetFogMap().Update(fTime);
    }
    return true;
}

bool KvSkyLayerSet::HasModel(unsigned int uiIndex) const
{
    return uiIndex < LAYER_COUNT && m_akLayers[uiIndex].HasScene();
}

// Copies the values and keeps no pointer, so the source light may go away afterwards. Null leaves
// the last copy in force.
void KvSkyLayerSet::CopyFieldDirectionalLight(NiLight* pkLight)
{
    if (!pkLight)
        return;
    NiDirectionalLight* pkField = m_spFieldDirectional;
    pkField->SetDimmer(pkLight->GetDimmer());
    pkField->SetAmbientColor(pkLight->GetAmbientColor());
    pkField->SetDiffuseColor(pkLight->GetDiffuseColor());
    pkField->SetSpecularColor(pkLight->GetSpecularColor());
    pkField->SetTranslate(pkLight->GetTranslate());
    // The copy has no parent, so the source's world rotation becomes its local one.
    pkField->SetRotate(pkLight->GetWorldRotate());
    // The copy is a light of its own, in no scene: it carries no property state, so only its
    // effect state and transform are refreshed.
    pkField->RefreshEffectState();
    pkField->Update(0.0f);
}

void KvSkyLayerSet::CopyFieldAmbientLight(NiLight* pkLight)
{
    if (!pkLight)
        return;
    NiAmbientLight* pkField = m_spFieldAmbient;
    pkField->SetDimmer(pkLight->GetDimmer());
    pkField->SetAmbientColor(pkLight->GetAmbientColor());
    pkField->SetDiffuseColor(pkLight->GetDiffuseColor());
    pkField->SetSpecularColor(pkLight->GetSpecularColor());
    pkField->RefreshEffectState();
    pkField->Update(0.0f);
}

// The fog map belongs to the first model of the dome layer, so a dome has to be loaded beforehand;
// without one the result is false.
bool KvSkyLayerSet::SetDomeFogMap(const char* pcPath, unsigned int uiIndex, bool bMakeCurrent)
{
    if (uiIndex >= LAYER_COUNT)
        return false;
    KvSkyDoom* pkDome = NiDynamicCast<KvSkyDoom>(m_akLayers[DOME_LAYER].GetFirstModel());
    return pkDome && pkDome->GetFogMap().AddTexture(pcPath, bMakeCurrent);
}

bool KvSkyLayerSet::BlendDomeFogMap(const char* pcName, unsigned int uiIndex, float fSeconds)
{
    if (uiIndex >= LAYER_COUNT)
        return false;
    KvSkyDoom* pkDome = NiDynamicCast<KvSkyDoom>(m_akLayers[DOME_LAYER].GetFirstModel());
    // Passes on the fog map's own answer; without a dome the map is not touched.
    return pkDome && pkDome->GetFogMap().SetElement(pcName, fSeconds);
}

void KvSkyLayerSet::ClearLayers()
{
    for (KvSkyLayer& kLayer : m_akLayers)
        kLayer.Clear();
    // Forgetting the picture makes the next Update choose the moon again, as the moon layer is now
    // empty.
    m_iLastMoonPicture = NO_MOON;
}

bool KvSkyLayerSet::LoadLayerModel(const char* pcPath, unsigned int uiIndex, bool bBackground)
{
    return uiIndex < LAYER_COUNT && m_akLayers[uiIndex].LoadModel(pcPath, bBackground) != nullptr;
}

bool KvSkyLayerSet::SetLayerModel(const char* pcName, unsigned int uiIndex, float fSeconds)
{
    return uiIndex < LAYER_COUNT && m_akLayers[uiIndex].SetModel(pcName, fSeconds);
}

bool KvSkyLayerSet::ClearLayerModel(unsigned int uiIndex, float fSeconds)
{
    // The null name fades the layer to nothing; its models stay loaded and can be chosen again by
    // name.
    return uiIndex < LAYER_COUNT && m_akLayers[uiIndex].SetModel(nullptr, fSeconds);
}
