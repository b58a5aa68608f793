/*
 * Keeps the head information objects in a map from id to handle and passes calls on to them.
 * Initialize and LoadEmblemTexture load the two atlases, and Create makes objects once both
 * textures are there. The setters look the id up through Find or Apply and leave the work to the
 * object. Remove just marks an object; Update later detaches it from the scene and erases its
 * entry.
 */
#include "client/graphics/KvHeadInfoManager.h"

#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiSourceTexture.h"

#include <new>

KvHeadInfoManager* KvHeadInfoManager::ms_pkInstance = nullptr;

namespace {

// "ＭＳ ゴシック" in code page 932.
const char* const DEFAULT_FONT_FACE = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

} // namespace

KvHeadInfoManager* KvHeadInfoManager::GetInstance()
{
    // Made on first use. After a failed allocation the pointer stays null, so the next call tries
    // again.
    if (!ms_pkInstance) {
        try {
            ms_pkInstance = new KvHeadInfoManager;
        } catch (const std::bad_alloc&) {
            ms_pkInstance = nullptr;
        }
    }
    return ms_pkInstance;
}

void KvHeadInfoManager::DestroyInstance()
{
    // The pointer is cleared after the destructor has run, so PeekInstance still finds the manager
    // while the objects detach.
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

KvHeadInfoManager::KvHeadInfoManager()
    : m_fDrawDistance(DEFAULT_DRAW_DISTANCE), m_bShow(1), m_iNextId(0), m_iFontSize(0), m_pkWorldRenderer(nullptr),
      m_bPickEnabled(1)
{
}

KvHeadInfoManager::~KvHeadInfoManager()
{
    // The objects still look at the manager while they go (their pick entries, the draw distance).
    for (auto& kPair : m_kObjects) {
        if (kPair.second)
            kPair.second->DetachFromScene();
        kPair.second = nullptr;
    }
    m_kObjects.clear();
    m_spPlateHolder = nullptr;
    m_spEmblemHolder = nullptr;
    m_spPlateTexture = nullptr;
    m_spEmblemTexture = nullptr;
    m_kFonts.clear();
    KvScreenPickManager::DestroyInstance();
}

bool KvHeadInfoManager::LoadAtlas(const char* pcPath, KvModelBasePtr& spHolder, NiTexturePtr& spTexture)
{
    spHolder = new KvModelBase;
    if (!pcPath || !LoadResource(pcPath, spHolder, 2, 0, 0) || !spHolder->IsLoaded()) {
        NiLogMessage(0, "KvHeadInfoManager> the atlas %s cannot be loaded\n", pcPath ? pcPath : "(none)");
        return false;
    }
    // The texture is either the one the holder loaded directly or its scene root; the second is
    // tried when the first yields nothing. spTexture is written on success alone, so a failed load
    // leaves the caller's handle as it was.
    NiRefHandle<NiTexture> spLoaded = GetLoadedTexture(spHolder).Get();
    if (!spLoaded)
        spLoaded = NiDynamicCast<NiTexture>(GetLoadedSceneRoot(spHolder).Get());
    if (!spLoaded) {
        NiLogMessage(0, "KvHeadInfoManager> %s holds no texture\n", pcPath);
        return false;
    }
    spTexture = spLoaded.Get();
    return true;
}

bool KvHeadInfoManager::Initialize(KvWorldRenderer* pkRenderer, uint8_t bPickEnabled, const char* pcPlatePath,
                                   int iFontSize, const char* pcFontFace)
{
    if (m_spPlateHolder)
        return true;
    m_bPickEnabled = bPickEnabled ? 1 : 0;
    m_pkWorldRenderer = pkRenderer;
    if (!LoadAtlas(pcPlatePath, m_spPlateHolder, m_spPlateTexture))
        return false;
    // Goes into the list whose front GetFont returns; a null face selects the default one.
    KvFontPtr spFont =
        new KvFont(pcFontFace ? pcFontFace : DEFAULT_FONT_FACE, iFontSize, 400, false, false, false, false);
    m_kFonts.push_back(spFont);
    m_iFontSize = iFontSize;
    return true;
}

bool KvHeadInfoManager::LoadEmblemTexture(const char* pcPath)
{
    if (m_spEmblemHolder)
        return true;
    return LoadAtlas(pcPath, m_spEmblemHolder, m_spEmblemTexture);
}

int KvHeadInfoManager::Create()
{
    // Objects are built from both atlases, so until both textures are loaded the result is 0,
    // which is no valid id.
    if (!m_spPlateTexture || !m_spEmblemTexture)
        return 0;
    Kv3dHeadInfoPtr spObject = new Kv3dHeadInfo;
    // The count moves on before Build, so an id whose build fails is skipped and not handed out
    // next.
    m_iNextId = KvScreenPickManager::NextId(m_iNextId);
    const int iId = m_iNextId;
    spObject->SetId(iId);
    if (!spObject->Build(m_spPlateTexture, m_spEmblemTexture))
        return 0;
    // Without a renderer the object is still registered and can be driven by its id.
    if (m_pkWorldRenderer)
        m_pkWorldRenderer->AddModel(spObject, nullptr, true, 2);
    // After a full cycle the id may still belong to an object nobody removed; the new one takes it.
    Kv3dHeadInfoPtr& spSlot = m_kObjects[iId];
    // The lookup above made an empty slot if the id was free, hence the test. An old object leaves
    // the scene before its handle is replaced.
    if (spSlot)
        spSlot->DetachFromScene();
    spSlot = spObject;
    return iId;
}

Kv3dHeadInfo* KvHeadInfoManager::Find(int iId) const
{
    if (iId <= 0)
        return nullptr;
    auto kFound = m_kObjects.find(iId);
    return kFound == m_kObjects.end() ? nullptr : kFound->second.Get();
}

// Removal is deferred: the entry stays in the map, where Find still returns it, until Update drops
// it.
bool KvHeadInfoManager::Remove(int iId)
{
    Kv3dHeadInfo* pkObject = Find(iId);
    if (!pkObject)
        return false;
    pkObject->MarkRemoved();
    return true;
}

// Drops entries whose handle is null or whose AdvanceValue returns false. The loop steps by hand
// because erase invalidates the iterator and returns the next one.
void KvHeadInfoManager::Update(float fTime)
{
    for (auto kIt = m_kObjects.begin(); kIt != m_kObjects.end();) {
        if (kIt->second && kIt->second->AdvanceValue(fTime)) {
            ++kIt;
            continue;
        }
        if (kIt->second)
            kIt->second->DetachFromScene();
        kIt = m_kObjects.erase(kIt);
    }
}

// The result of the setters built on Apply says whether the id was found, not whether the object
// accepted the value.
bool KvHeadInfoManager::SetMaxValue(int iId, uint32_t uiMax)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetMaxValue(uiMax); });
}

// Starts a move to the value over VALUE_SECONDS, 0.6 seconds, which Update carries on through
// AdvanceValue.
bool KvHeadInfoManager::SetValue(int iId, uint32_t uiValue)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.AnimateValueTo(uiValue, VALUE_SECONDS); });
}

bool KvHeadInfoManager::SetMark(int iId, int iKind)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetMark(iKind); });
}

bool KvHeadInfoManager::SetEmblem(int iId, int iBaseCell, int iPatternCell)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetEmblem(iBaseCell, iPatternCell); });
}

bool KvHeadInfoManager::SetEmblemColors(int iId, const float afBase[4], const float afPattern[4])
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetEmblemColors(afBase, afPattern); });
}

// Does its own lookup because a null position must also give false, with the object left
// untouched.
bool KvHeadInfoManager::SetPosition(int iId, const NiPoint3* pkPosition)
{
    Kv3dHeadInfo* pkObject = Find(iId);
    if (!pkObject || !pkPosition)
        return false;
    pkObject->SetFixedPosition(*pkPosition);
    return true;
}

bool KvHeadInfoManager::SetAnchor(int iId, int iModelId, const char* pcNodeName)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetAnchor(iModelId, pcNodeName); });
}

bool KvHeadInfoManager::SetName(int iId, const char* pcText)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetName(pcText); });
}

bool KvHeadInfoManager::SetSubName(int iId, const char* pcText)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetSubName(pcText); });
}

bool KvHeadInfoManager::SetNameColor(int iId, const float afRGBA[4])
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetNameColor(afRGBA); });
}

bool KvHeadInfoManager::SetSubNameColor(int iId, const float afRGBA[4])
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetSubNameColor(afRGBA); });
}

void KvHeadInfoManager::SetPartVisible(int iId, int iPart, uint8_t bVisible)
{
    if (Kv3dHeadInfo* pkObject = Find(iId))
        pkObject->SetPartVisible(iPart, bVisible);
}

void KvHeadInfoManager::SetAllPartsVisible(int iId, uint8_t bVisible)
{
    if (iId < 1)
        return;
    // SetPartVisible looks the id up again for each part, so an unknown id simply changes nothing.
    for (int iPart = 0; iPart < HEADINFO_PART_COUNT; ++iPart)
        SetPartVisible(iId, iPart, bVisible);
}

// An unknown id reads as 0, the same as a hidden part.
uint8_t KvHeadInfoManager::IsPartVisible(int iId, int iPart) const
{
    Kv3dHeadInfo* pkObject = Find(iId);
    return pkObject ? pkObject->IsPartVisible(iPart) : 0;
}

bool KvHeadInfoManager::SetVisible(int iId, uint8_t bVisible)
{
    return Apply(iId, [&](Kv3dHeadInfo& kObject) { kObject.SetMasterVisible(bVisible); });
}

uint8_t KvHeadInfoManager::IsVisible(int iId) const
{
    Kv3dHeadInfo* pkObject = Find(iId);
    return pkObject ? pkObject->IsMasterVisible() : 0;
}
