/*
 * Loads a sky model, either at once or in the background, and keeps it under a root node that
 * moves with the camera. Load starts the work and PollLoad watches a background load; both end in
 * PostLoad, which attaches the scene, resets its colour and looks up the sun node. Update does the
 * polling until the model is ready, and only afterwards moves and animates it. The dome variant
 * adds a fog map, whose output texture replaces the base texture of all texturable geometry in the
 * scene.
 */
#include "client/graphics/KvSky.h"

#include "client/graphics/KvLoadItemManager.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiPath.h"

NI_DEFINE_CLASS(KvSky, KvCharacterBase)
NI_DEFINE_CLASS(KvSkyDoom, KvSky)

KvSky::KvSky() : m_uiSkyFlags(0), m_spRoot(new NiNode), m_pkSunNode(nullptr) {}

KvSky::~KvSky() = default;

bool KvSky::Load(const char* pcPath, bool bAsync)
{
    m_uiSkyFlags = 0;
    if (!pcPath)
        return false;
    if (bAsync) {
        if (!LoadResourceAsync(pcPath, this, 2, 0, 2, 0)) {
            m_uiSkyFlags |= SKY_FAILED;
            return false;
        }
        // A background load starts at 0x11 and gains 0x100 and 0x10000 through PollLoad, so both
        // ways end at 0x10111.
        m_uiSkyFlags |= SKY_LOADING | SKY_REQUESTED;
    } else {
        if (!LoadResource(pcPath, this, 0, 2, 0)) {
            m_uiSkyFlags |= SKY_FAILED;
            return false;
        }
        m_uiSkyFlags |= SKY_LOADING | SKY_REQUESTED | SKY_POSTED;
        PostLoad();
    }
    m_spRoot->Update(0.0f);
    m_spRoot->RefreshPropertyState();
    m_spRoot->RefreshEffectState();
    m_spRoot->UpdateWorldBound();
    NiPathName kPath;
    // Set as soon as the load is under way, so a layer can find the model by name before its scene
    // has arrived.
    m_kName = kPath.Split(pcPath) ? kPath.GetName() : "";
    return true;
}

uint32_t KvSky::PollLoad()
{
    // Failed and ready are final states; stopping here keeps PostLoad from running again on every
    // poll.
    if (m_uiSkyFlags & (SKY_FAILED | SKY_READY))
        return m_uiSkyFlags;
    if (IsLoaded()) {
        m_uiSkyFlags |= SKY_POSTED;
        PostLoad();
    }
    return m_uiSkyFlags;
}

bool KvSky::PostLoad()
{
    NiRefHandle<NiObject> spLoaded = GetLoadedSceneRoot(this);
    // The old scene has to leave the root before its handle is overwritten, or both scenes would
    // hang there.
    if (m_spScene)
        m_spRoot->DetachChild(m_spScene);
    m_spScene = NiDynamicCast<NiNode>(spLoaded.Get());
    if (m_spScene) {
        m_spRoot->AttachChild(m_spScene);
        m_spScene->Update(0.0f);
        m_spScene->UpdateWorldBound();
        m_spScene->RefreshPropertyState();
        m_spScene->RefreshEffectState();
    }
    // Set even if the loaded root was no node. Such a sky has no scene but still counts as ready,
    // so a fade waiting for it can go on.
    m_uiSkyFlags |= SKY_READY;
    SetColor(NiColorA(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    UpdateColor(0.0f);
    // The sun node is a plain pointer into the scene tree, so it is cleared before the search in
    // case the new scene has none.
    m_pkSunNode = nullptr;
    FindSunNode(m_spRoot);
    return true;
}

// Walks the whole tree without stopping at a match, so with several "sun_position" nodes the last
// one visited wins. Children that are no nodes arrive as null and end the recursion.
void KvSky::FindSunNode(NiNode* pkNode)
{
    if (!pkNode)
        return;
    const char* pcName = pkNode->GetName().c_str();
    if (pcName && !strcmp(pcName, "sun_position"))
        m_pkSunNode = pkNode;
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
        FindSunNode(NiDynamicCast<NiNode>(pkNode->GetAt(i)));
}

void KvSky::Update(float fSkyTime, NiCamera* pkCamera)
{
    if (!(m_uiSkyFlags & (SKY_READY | SKY_FAILED))) {
        PollLoad();
        return;
    }
    // The root is moved before its update, which carries the new place down to the children.
    if (pkCamera)
        m_spRoot->SetTranslate(pkCamera->GetWorldLocation());
    m_spRoot->Update(fSkyTime);
    m_spRoot->UpdateWorldBound();
}

void KvSky::Cull(NiCamera* pkCamera, NiCuller& kCuller)
{
    kCuller.Process(pkCamera, m_spRoot);
}

// Depth-first search that returns the first light of the wanted kind, or null. Nothing is
// remembered, so each call walks the tree again.
NiLight* KvSky::FindLight(NiNode* pkNode, bool bDirectional)
{
    if (!pkNode)
        return nullptr;
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetAt(i);
        if (bDirectional ? NiDynamicCast<NiDirectionalLight>(pkChild) != nullptr
                         : NiDynamicCast<NiAmbientLight>(pkChild) != nullptr)
            return static_cast<NiLight*>(pkChild);
        if (NiLight* pkFound = FindLight(NiDynamicCast<NiNode>(pkChild), bDirectional))
            return pkFound;
    }
    return nullptr;
}

NiLight* KvSky::GetDirectionalLight() const
{
    return m_spScene ? FindLight(m_spScene, true) : nullptr;
}

NiLight* KvSky::GetAmbientLight() const
{
    return m_spScene ? FindLight(m_spScene, false) : nullptr;
}

KvSkyDoom::KvSkyDoom() = default;

KvSkyDoom::~KvSkyDoom() = default;

bool KvSkyDoom::Load(const char* pcPath, bool bAsync)
{
    // The fog map comes first because a direct load runs PostLoad inside KvSky::Load, and PostLoad
    // already asks for the output texture.
    m_kFogMap.Create();
    return KvSky::Load(pcPath, bAsync);
}

namespace {

void SetBaseTextureTree(NiAVObject* pkObject, NiTexture* pkTexture)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        auto* pkTexturing =
            static_cast<NiTexturingProperty*>(pkGeometry->GetPropertyOfType(NiProperty::TEXTURING));
        if (pkTexturing) {
            // An existing base map keeps its other settings and only changes its texture. Geometry
            // without a texturing property is left as it is.
            if (NiTexturingProperty::Map* pkBase = pkTexturing->GetBaseMap())
                pkBase->SetTexture(pkTexture);
            else
                pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture, 0));
        }
        return;
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            SetBaseTextureTree(pkNode->GetAt(i), pkTexture);
    }
}

} // namespace

bool KvSkyDoom::PostLoad()
{
    // The base call has to come first, since it sets m_spScene.
    KvSky::PostLoad();
    if (m_spScene && m_kFogMap.GetOutputTexture()) {
        SetBaseTextureTree(m_spScene, m_kFogMap.GetOutputTexture());
        m_spScene->RefreshPropertyState();
    }
    return true;
}
