/*
 * Carries an effect model from its path to running. Load checks the path, opens the file through
 * the subclass and marks the load pending; Update then calls LoadStep each time until the subclass
 * reports that everything is ready. Play requests made before that are kept and applied at that
 * moment. After the subclass has run, UpdatePlacement brings the scene nodes and their bounds up
 * to date. The virtual methods that do the real work answer false or do nothing here, so a
 * subclass has to supply them.
 */
#include "client/graphics/KvEffectBase.h"

#include "engine/scene/NiCamera.h"

#include <windows.h>

#include <cstring>

NI_DEFINE_CLASS(KvEffectBase, KvCharacterBase)

namespace {

float g_fEffectDrawDistance = 5000.0f;

} // namespace

void SetEffectDrawDistance(float fDistance)
{
    g_fEffectDrawDistance = fDistance;
}

float GetEffectDrawDistance()
{
    return g_fEffectDrawDistance;
}

// The buffers are zeroed first, so each copy is already terminated and a failed call leaves empty
// strings. No separator is put between folder and path: fx/ and a.eff give fx/a.eff.
bool SplitEffectPath(char* pcFullPath, char* pcName, char* pcFolder, const char* pcPath, const char* pcFolderIn)
{
    memset(pcFullPath, 0, KvEffectBase::FULL_PATH_SIZE);
    memset(pcName, 0, KvEffectBase::NAME_SIZE);
    memset(pcFolder, 0, KvEffectBase::FOLDER_SIZE);
    if (!pcPath)
        return false;
    size_t stPath = strlen(pcPath);
    if (pcFolderIn) {
        size_t stFolder = strlen(pcFolderIn);
        if (stFolder >= KvEffectBase::FOLDER_SIZE || stPath >= KvEffectBase::NAME_SIZE ||
            stFolder + stPath >= KvEffectBase::FULL_PATH_SIZE)
            return false;
        memcpy(pcFullPath, pcFolderIn, stFolder);
        memcpy(pcFullPath + stFolder, pcPath, stPath);
        memcpy(pcFolder, pcFolderIn, stFolder);
        memcpy(pcName, pcPath, stPath);
        return true;
    }
    if (stPath >= KvEffectBase::FULL_PATH_SIZE)
        return false;
    memcpy(pcFullPath, pcPath, stPath);
    const char* pcSlash = strrchr(pcPath, '/');
    const char* pcBack = strrchr(pcPath, '\\');
    const char* pcLast = pcSlash > pcBack ? pcSlash : pcBack;
    const char* pcRest = pcPath;
    if (pcLast) {
        size_t stFolder = static_cast<size_t>(pcLast - pcPath) + 1;
        // A separator at index 190 gives a 191-byte folder, which with its NUL just fills the 192
        // bytes. A longer folder or name stays empty while the full path is still given.
        if (stFolder - 1 < 191)
            memcpy(pcFolder, pcPath, stFolder);
        pcRest = pcLast + 1;
    }
    if (strlen(pcRest) <= 61)
        strcpy(pcName, pcRest);
    return true;
}

KvEffectBase::KvEffectBase()
    : m_bReady(false), m_bLoadPending(false), m_cRequestedMode(0), m_cDistanceClass(1),
      m_fVisibleDistance(g_fEffectDrawDistance), m_pfnPlayCallback(nullptr), m_pvPlayUserData(nullptr),
      m_bCallbackSet(false), m_fLastFrameCheck(0.0f)
{
    m_acFolder[0] = m_acName[0] = m_acFullPath[0] = '\0';
    m_spRoot = new NiNode(0);
    m_kNode.SetParents(m_spRoot, nullptr);
    m_kNode.CreateEmptyNode(true, false);
    m_uiFlags |= FLAG_DISTANCE_TEST | FLAG_DISTANCE_FADE;
}

KvEffectBase::~KvEffectBase()
{
    m_bReady = false;
    m_bLoadPending = false;
    DetachFromScene();
    m_kCells.clear();
    m_spRoot = nullptr;
}

void KvEffectBase::ApplyColor(const NiColorA& kColor, NiObject*)
{
    if (m_bReady)
        SetElementColor(kColor);
}

bool KvEffectBase::GetWorldBound(NiBoundSphere& kBound) const
{
    NiNode* pkInner = GetInnerNode();
    if (!pkInner || !m_spRoot)
        return false;
    // The radius comes from the root's bound, the centre from the inner node, which is where the
    // effect is placed.
    kBound = m_spRoot->GetWorldBound();
    kBound.m_kCenter = pkInner->GetWorldTranslate();
    return true;
}

void KvEffectBase::Update(float fTime, NiCamera* pkCamera, bool)
{
    if (m_bLoadPending && LoadStep()) {
        // m_bReady has to be set before SetPlayMode, which otherwise would just store the mode
        // again. The requested mode starts as 0, so an effect without any request begins to play.
        m_bLoadPending = false;
        m_bReady = true;
        SetPlayMode(m_cRequestedMode);
        SetElementColor(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (m_bReady) {
        NiNode* pkInner = GetInnerNode();
        Update(fTime, pkInner->GetLocalTransform(), pkInner->GetWorldTransform(), pkCamera);
        RecomputeVisibleDistance();
    }
    UpdatePlacement(fTime);
}

void KvEffectBase::Update(float, const NiTransform&, const NiTransform&, NiCamera*) {}
void KvEffectBase::UpdateNodes(float) {}
void KvEffectBase::MergeBound(NiBoundSphere&) {}
bool KvEffectBase::Open(NiNode*, NiNode*, bool, int)
{
    return false;
}
bool KvEffectBase::Play(KvEffectCallback, void*)
{
    return false;
}
bool KvEffectBase::Restart()
{
    return false;
}
bool KvEffectBase::Stop()
{
    return false;
}
bool KvEffectBase::SetElementColor(const NiColorA&)
{
    return false;
}

// Run on every update of a ready effect, so a changed option reaches live effects. With 5000,
// class 0 gives 2500 and class 2 gives 10000; class 3 ignores the option.
void KvEffectBase::RecomputeVisibleDistance()
{
    switch (m_cDistanceClass) {
    case 0:
        m_fVisibleDistance = g_fEffectDrawDistance * 0.5f;
        break;
    case 2:
        m_fVisibleDistance = g_fEffectDrawDistance * 2.0f;
        break;
    case 3:
        m_fVisibleDistance = 20000.0f;
        break;
    default:
        m_fVisibleDistance = g_fEffectDrawDistance;
        break;
    }
}

bool KvEffectBase::Load(const char* pcPath, bool bAsync, int iPriority, const char* pcFolder)
{
    if (m_bReady)
        return false;
    if (!SplitEffectPath(m_acFullPath, m_acName, m_acFolder, pcPath, pcFolder))
        return false;
    if (GetFileAttributesA(m_acFullPath) == INVALID_FILE_ATTRIBUTES ||
        (!strstr(m_acFullPath, ".eff") && !strstr(m_acFullPath, ".EFF")))
        return false;
    Open(m_spRoot, GetInnerNode(), bAsync, iPriority);
    m_bLoadPending = true;
    return true;
}

// A callback stored by SetPlayModeWithCallback before the load ended is used here once, then
// forgotten; without one the effect restarts with no callback.
void KvEffectBase::SetPlayMode(int iMode)
{
    if (m_bReady) {
        if (iMode == 0) {
            if (m_bCallbackSet)
                Play(m_pfnPlayCallback, m_pvPlayUserData);
            else
                Restart();
            m_fLastFrameCheck = 0.0f;
        } else if (iMode == 1) {
            Stop();
        }
    } else {
        m_cRequestedMode = static_cast<int8_t>(iMode);
    }
    m_bCallbackSet = false;
}

void KvEffectBase::SetPlayModeWithCallback(int iMode, KvEffectCallback pfnCallback, void* pvUserData)
{
    m_pfnPlayCallback = pfnCallback;
    m_pvPlayUserData = pvUserData;
    m_bCallbackSet = true;
    if (m_bReady) {
        if (iMode == 0) {
            Play(m_pfnPlayCallback, m_pvPlayUserData);
            m_fLastFrameCheck = 0.0f;
        } else if (iMode == 1) {
            Stop();
        }
    } else {
        m_cRequestedMode = static_cast<int8_t>(iMode);
    }
}

bool KvEffectBase::CheckFrameInterval(float fTime)
{
    // 33.33 ms is one frame at 30 per second: after a hit at 1.00 s, 1.03 s is too early and 1.04
    // s passes.
    if ((fTime - m_fLastFrameCheck) * 1000.0f > 33.333333f) {
        m_fLastFrameCheck = fTime;
        return true;
    }
    return false;
}

void KvEffectBase::UpdatePlacement(float fTime)
{
    m_spRoot->UpdateModelBound();
    m_spRoot->Update(fTime, true);
    // The world bound is widened after the Update above, which would compute it anew and drop the
    // merged part.
    NiBoundSphere kBound = m_spRoot->GetWorldBound();
    if (m_bReady)
        MergeBound(kBound);
    m_spRoot->SetWorldBound(kBound);
    RefreshRenderEntry();
}
