#include "client/graphics/KvAvatar.h"

#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/animation/NiTransformController.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <cstring>

NI_DEFINE_CLASS(KvAvatarParts, KvModelBase)
NI_DEFINE_CLASS(KvAvatar, KvCharacter)

namespace {

struct PartInfo
{
    const char* m_pcName;
    float m_fHideDistance;
};

const PartInfo kParts[KvAvatar::PART_COUNT] = {
    {"Face", 0},       {"Body", 0},      {"GloveL", 0},    {"GloveR", 0},    {"Legs", 0},      {"Feet", 0},
    {"ExtraA", 0},     {"NeckM", 500},   {"Hair", 0},      {"Eyes", 0},      {"FaceAcce", 1500}, {"HairAcce", 0},
    {"EarringL", 500}, {"EarringR", 500}, {"NeckH", 1500}, {"HandL", 1500},  {"HandR", 1500},  {"RingL", 500},
    {"RingR", 500},    {"L", 3000},      {"R", 3000},      {"ExtraB", 3000}, {"ExtraC", 3000}, {"ExtraD", 3000},
    {"ExtraE", 3000},  {"ExtraF", 3000}, {"Paint", 500},   {"Bone", 0},
};

NiColorA g_kDefaultAvatarColor(1.0f, 1.0f, 1.0f, 1.0f);

// Token n of a part file's name ('_'-separated, folder and extension left out); false when
// the name has fewer than n separators.
bool FileToken(const char* pcFile, int iToken, std::string& kToken)
{
    char acName[_MAX_FNAME];
    _splitpath(pcFile ? pcFile : "", nullptr, nullptr, acName, nullptr);
    const char* pcAt = acName;
    for (int i = 0; i < iToken; ++i) {
        pcAt = strchr(pcAt, '_');
        if (!pcAt)
            return false;
        ++pcAt;
    }
    size_t stLength = strcspn(pcAt, "_");
    kToken.assign(pcAt, stLength < 99 ? stLength : 99);
    return true;
}

std::string BaseNameOf(const char* pcFile)
{
    char acName[_MAX_FNAME];
    _splitpath(pcFile ? pcFile : "", nullptr, nullptr, acName, nullptr);
    return acName;
}

void RecolorTree(NiAVObject* pkObject, const std::string& kBaseName, NiColorA& kColor, bool bTintKnown)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        const char* pcName = pkGeometry->GetName().c_str();
        NiColorExtraData* pkTint = NiDynamicCast<NiColorExtraData>(pkGeometry->GetExtraData("Color1"));
        if (pcName && strstr(pcName, kBaseName.c_str()) && pkTint) {
            if (!bTintKnown)
                kColor = pkTint->GetValue();
            pkTint->SetValue(kColor);
            pkGeometry->Update(0.0f, true);
            pkGeometry->RefreshEffectState();
        }
    } else if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            RecolorTree(pkNode->GetAt(i), kBaseName, kColor, bTintKnown);
    }
}

} // namespace

void SetDefaultAvatarColor(const NiColorA& kColor)
{
    g_kDefaultAvatarColor = kColor;
}

const NiColorA& GetDefaultAvatarColor()
{
    return g_kDefaultAvatarColor;
}

KvAvatarParts::KvAvatarParts() : m_uiPartFlags(0), m_iPartNumber(-1), m_iRetries(0) {}

KvAvatarParts::~KvAvatarParts()
{
    m_spSceneRoot = nullptr;
    m_kEffects.Clear();
}

KvAvatarPartSlot::KvAvatarPartSlot()
    : m_uiFlags(0x3c), m_pkCurrent(nullptr), m_pkPending(nullptr), m_kColor(1.0f, 1.0f, 1.0f, 1.0f)
{
}

KvAvatarPartSlot::~KvAvatarPartSlot()
{
    if (m_pkCurrent)
        m_pkCurrent->DecRefCount();
    if (m_pkPending)
        m_pkPending->DecRefCount();
}

namespace {

void ReplacePart(KvAvatarParts*& pkSlot, KvAvatarParts* pkNew)
{
    if (pkNew)
        pkNew->IncRefCount();
    if (pkSlot)
        pkSlot->DecRefCount();
    pkSlot = pkNew;
}

} // namespace

KvAvatar::KvAvatar() : m_bFilesChanged(true), m_bLoadsPending(true), m_bPartsToAttach(true), m_bColorsDirty(true)
{
    SetBaseColor(g_kDefaultAvatarColor);
}

KvAvatar::~KvAvatar()
{
    for (KvAvatarPartSlot& kSlot : m_akSlots) {
        ReplacePart(kSlot.m_pkCurrent, nullptr);
        ReplacePart(kSlot.m_pkPending, nullptr);
    }
}

int KvAvatar::PartNumberOfFile(const char* pcFile)
{
    std::string kToken;
    if (!FileToken(pcFile, 2, kToken))
        return -1;
    for (int i = 0; i < PART_COUNT; ++i) {
        if (kToken == kParts[i].m_pcName)
            return i;
    }
    return -1;
}

const char* KvAvatar::GetPartName(int iPart)
{
    return iPart >= 0 && iPart < PART_COUNT ? kParts[iPart].m_pcName : nullptr;
}

float KvAvatar::GetHideDistance(int iPart)
{
    return iPart >= 0 && iPart < PART_COUNT ? kParts[iPart].m_fHideDistance : 0.0f;
}

int KvAvatar::SetPartFile(const char* pcFile, bool bAsync)
{
    if (!pcFile || GetFileAttributesA(pcFile) == INVALID_FILE_ATTRIBUTES)
        return 3;
    int iPart = PartNumberOfFile(pcFile);
    if (iPart < 0)
        return 2;
    KvAvatarPartSlot& kSlot = m_akSlots[iPart];
    if (kSlot.m_pkPending && kSlot.m_pkPending->m_kFilePath == pcFile)
        return 1;
    KvAvatarParts* pkPart = new KvAvatarParts;
    pkPart->m_kFilePath = pcFile;
    pkPart->m_kBaseName = BaseNameOf(pcFile);
    pkPart->m_iPartNumber = iPart;
    std::string kVariant;
    if (FileToken(pcFile, 3, kVariant) && kVariant.find("Skin") != std::string::npos)
        pkPart->m_uiPartFlags |= KvAvatarParts::PART_SKIN_FILE;
    if (iPart <= 8) {
        pkPart->m_uiPartFlags |= KvAvatarParts::PART_SKINNED;
    } else if (iPart <= 25) {
        pkPart->m_uiPartFlags |= KvAvatarParts::PART_ACCESSORY;
        pkPart->m_kAttachNodeName = std::string("H") + kParts[iPart].m_pcName;
    }
    if (bAsync)
        kSlot.m_uiFlags |= SLOT_BACKGROUND;
    else
        kSlot.m_uiFlags &= ~SLOT_BACKGROUND;
    ReplacePart(kSlot.m_pkPending, pkPart);
    m_bFilesChanged = true;
    if (!bAsync) {
        FilePass();
        LoadPass();
        AttachPass();
    }
    return 0;
}

int KvAvatar::RemovePart(int iPart)
{
    if (iPart < 0 || iPart >= PART_COUNT)
        return 3;
    KvAvatarParts* pkMarker = new KvAvatarParts;
    pkMarker->m_uiPartFlags = KvAvatarParts::PART_REMOVAL;
    pkMarker->m_iPartNumber = iPart;
    ReplacePart(m_akSlots[iPart].m_pkPending, pkMarker);
    m_bFilesChanged = true;
    return 0;
}

void KvAvatar::SetPartVisible(int iPart, bool bVisible)
{
    if (iPart < 0 || iPart >= PART_COUNT)
        return;
    KvAvatarPartSlot& kSlot = m_akSlots[iPart];
    if (((kSlot.m_uiFlags & SLOT_VISIBLE) != 0) == bVisible)
        return;
    if (bVisible)
        kSlot.m_uiFlags |= SLOT_VISIBLE;
    else
        kSlot.m_uiFlags &= ~SLOT_VISIBLE;
    kSlot.m_uiFlags |= SLOT_REEVALUATE;
}

bool KvAvatar::SetPartColor(int iPart, const NiColorA& kColor)
{
    if (iPart < 8 || iPart > 10)
        return false;
    KvAvatarPartSlot& kSlot = m_akSlots[iPart];
    if (kSlot.m_kColor.r == kColor.r && kSlot.m_kColor.g == kColor.g && kSlot.m_kColor.b == kColor.b &&
        kSlot.m_kColor.a == kColor.a)
        return false;
    kSlot.m_kColor = kColor;
    kSlot.m_uiFlags |= SLOT_TINT_PENDING | SLOT_TINT_KNOWN;
    m_bColorsDirty = true;
    return true;
}

const KvAvatarParts* KvAvatar::GetCurrentPart(int iPart) const
{
    return iPart >= 0 && iPart < PART_COUNT ? m_akSlots[iPart].m_pkCurrent : nullptr;
}

const char* KvAvatar::GetPartFile(int iPart) const
{
    const KvAvatarParts* pkPart = GetCurrentPart(iPart);
    return pkPart ? pkPart->m_kFilePath.c_str() : nullptr;
}

bool KvAvatar::IsPartSkinFile(int iPart) const
{
    const KvAvatarParts* pkPart = GetCurrentPart(iPart);
    return pkPart && (pkPart->m_uiPartFlags & KvAvatarParts::PART_SKIN_FILE);
}

bool KvAvatar::IsPartEmpty(int iPart) const
{
    return GetCurrentPart(iPart) == nullptr;
}

uint32_t KvAvatar::GetSlotFlags(int iPart) const
{
    return iPart >= 0 && iPart < PART_COUNT ? m_akSlots[iPart].m_uiFlags : 0;
}

bool KvAvatar::IsPartTintKnown(int iPart) const
{
    return (GetSlotFlags(iPart) & SLOT_TINT_KNOWN) != 0;
}

bool KvAvatar::IsPartShown(int iPart) const
{
    return (GetSlotFlags(iPart) & SLOT_SHOWN) != 0;
}

const NiColorA& KvAvatar::GetPartColor(int iPart) const
{
    return m_akSlots[iPart >= 0 && iPart < PART_COUNT ? iPart : 0].m_kColor;
}

void KvAvatar::Update(float fTime, NiCamera* pkCamera, bool bRun)
{
    FilePass();
    LoadPass();
    AttachPass();
    TintPass();
    VisibilityPass(pkCamera);
    KvCharacter::Update(fTime, pkCamera, bRun);
    for (KvAvatarPartSlot& kSlot : m_akSlots) {
        if (kSlot.m_pkCurrent)
            kSlot.m_pkCurrent->m_kEffects.Update(fTime);
    }
}

void KvAvatar::SetVisible(bool bVisible)
{
    KvCharacter::SetVisible(bVisible);
    for (KvAvatarPartSlot& kSlot : m_akSlots) {
        if (kSlot.m_pkCurrent && (kSlot.m_uiFlags & SLOT_VISIBLE))
            kSlot.m_pkCurrent->m_kEffects.SetVisible(bVisible);
    }
}

void KvAvatar::FilePass()
{
    if (!m_bFilesChanged)
        return;
    for (int i = 0; i < PART_COUNT; ++i) {
        KvAvatarPartSlot& kSlot = m_akSlots[i];
        KvAvatarParts* pkPending = kSlot.m_pkPending;
        if (!pkPending)
            continue;
        if (pkPending->m_uiPartFlags & KvAvatarParts::PART_REMOVAL) {
            if (kSlot.m_pkCurrent)
                RemoveCurrentPart(i);
            ReplacePart(kSlot.m_pkPending, nullptr);
        } else if (kSlot.m_pkCurrent && kSlot.m_pkCurrent->m_kFilePath == pkPending->m_kFilePath) {
            ReplacePart(kSlot.m_pkPending, nullptr);
        } else if (!(pkPending->m_uiPartFlags & (KvAvatarParts::PART_LOADING | KvAvatarParts::PART_LOADED))) {
            pkPending->m_uiPartFlags |= KvAvatarParts::PART_TO_REQUEST;
            m_bLoadsPending = true;
        }
    }
    m_bFilesChanged = false;
}

void KvAvatar::LoadPass()
{
    if (!m_bLoadsPending)
        return;
    bool bStillPending = false;
    for (int i = 0; i < PART_COUNT; ++i) {
        KvAvatarPartSlot& kSlot = m_akSlots[i];
        KvAvatarParts* pkPart = kSlot.m_pkPending;
        if (!pkPart)
            continue;
        if (pkPart->m_uiPartFlags & KvAvatarParts::PART_TO_REQUEST) {
            pkPart->m_uiPartFlags &= ~KvAvatarParts::PART_TO_REQUEST;
            bool bAccepted = (kSlot.m_uiFlags & SLOT_BACKGROUND)
                                 ? LoadResourceAsync(pkPart->m_kFilePath.c_str(), pkPart, m_iLoadPriority,
                                                     KV_COPY_CLONE, KV_DESTROY_TIMER, 0)
                                 : LoadResource(pkPart->m_kFilePath.c_str(), pkPart, KV_COPY_CLONE, KV_DESTROY_TIMER,
                                                0);
            if (!bAccepted) {
                ReplacePart(kSlot.m_pkPending, nullptr);
                continue;
            }
            pkPart->m_uiPartFlags |= KvAvatarParts::PART_LOADING;
        }
        if (pkPart->m_uiPartFlags & KvAvatarParts::PART_LOADING) {
            if (!pkPart->IsLoaded()) {
                bStillPending = true;
                continue;
            }
            NiObjectPtr spRoot = GetLoadedSceneRoot(pkPart);
            NiAVObject* pkRoot = NiDynamicCast<NiAVObject>(spRoot.Get());
            pkPart->m_uiPartFlags &= ~KvAvatarParts::PART_LOADING;
            if (!pkRoot) {
                pkPart->DiscardResource();
                // A file that keeps loading as something else fails like an unbindable part.
                if (++pkPart->m_iRetries > MAX_LOAD_RETRIES) {
                    pkPart->m_uiPartFlags |= KvAvatarParts::PART_BIND_FAILED;
                    ReplacePart(kSlot.m_pkCurrent, pkPart);
                    ReplacePart(kSlot.m_pkPending, nullptr);
                    continue;
                }
                pkPart->m_uiPartFlags |= KvAvatarParts::PART_TO_REQUEST;
                m_bLoadsPending = true;
                return;
            }
            pkPart->m_spSceneRoot = pkRoot;
            pkPart->m_uiPartFlags |= KvAvatarParts::PART_LOADED;
            m_bPartsToAttach = true;
        }
    }
    m_bLoadsPending = bStillPending;
}

void KvAvatar::AttachPass()
{
    if (!m_bPartsToAttach || !IsReady() || !(m_uiState & STATE_EFFECT_NODES_SEARCHED))
        return;
    for (int i = 0; i < PART_COUNT; ++i) {
        KvAvatarPartSlot& kSlot = m_akSlots[i];
        if (!kSlot.m_pkPending || !(kSlot.m_pkPending->m_uiPartFlags & KvAvatarParts::PART_LOADED))
            continue;
        if (kSlot.m_pkCurrent)
            RemoveCurrentPart(i);
        ReplacePart(kSlot.m_pkCurrent, kSlot.m_pkPending);
        ReplacePart(kSlot.m_pkPending, nullptr);
        KvAvatarParts* pkPart = kSlot.m_pkCurrent;
        pkPart->m_uiPartFlags &= ~KvAvatarParts::PART_LOADED;
        if (BindPart(i)) {
            pkPart->m_uiPartFlags |= KvAvatarParts::PART_BOUND;
            if (i >= 8 && i <= 10) {
                kSlot.m_uiFlags |= SLOT_TINT_PENDING;
                m_bColorsDirty = true;
            }
        } else {
            pkPart->m_uiPartFlags |= KvAvatarParts::PART_BIND_FAILED;
        }
    }
    m_bPartsToAttach = false;
}

bool KvAvatar::BindPart(int iSlot)
{
    KvAvatarParts* pkPart = m_akSlots[iSlot].m_pkCurrent;
    if (!IsReady() || !pkPart || !pkPart->m_spSceneRoot)
        return false;
    NiAVObject* pkNode = pkPart->m_spSceneRoot->GetObjectByName(pkPart->m_kBaseName.c_str());
    if (!pkNode)
        return false;
    pkPart->m_kGeometries.clear();
    if (NiNode* pkParent = NiDynamicCast<NiNode>(pkNode)) {
        for (unsigned int i = 0; i < pkParent->GetArrayCount(); ++i) {
            if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkParent->GetAt(i)))
                pkPart->m_kGeometries.push_back(pkGeometry);
        }
    } else if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkNode)) {
        pkPart->m_kGeometries.push_back(pkGeometry);
    }
    if (pkPart->m_kGeometries.empty())
        return false;
    for (NiGeometry* pkGeometry : pkPart->m_kGeometries) {
        if (!pkGeometry->GetPropertyState())
            pkGeometry->SetPropertyState(new NiPropertyState);
    }
    if (NiTimeController* pkController = pkNode->GetControllerOfType(&NiTransformController::ms_kClassInfo))
        pkController->SetCycleType(NiTimeController::LOOP);
    NiNode* pkModelRoot = m_spModelRoot;
    if (pkPart->m_uiPartFlags & KvAvatarParts::PART_SKINNED) {
        if (!pkModelRoot)
            return false;
        AttachPartEffects(pkPart, pkPart->m_spSceneRoot);
        for (NiGeometry* pkGeometry : pkPart->m_kGeometries) {
            NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
            if (!pkSkin || !pkSkin->GetSkinData())
                return false;
            unsigned int uiBones = pkSkin->GetSkinData()->GetBoneCount();
            for (unsigned int b = 0; b < uiBones; ++b) {
                NiAVObject* pkBone = pkSkin->GetBone(b);
                NiAVObject* pkTarget = pkBone ? pkModelRoot->GetObjectByName(pkBone->GetName()) : nullptr;
                if (!pkTarget)
                    return false;
                pkSkin->SetBone(b, pkTarget);
            }
            NiAVObject* pkRootParent = pkSkin->GetRootParent();
            NiAVObject* pkTarget = pkRootParent ? pkModelRoot->GetObjectByName(pkRootParent->GetName()) : nullptr;
            if (!pkTarget)
                return false;
            pkSkin->SetRootParent(pkTarget);
        }
        pkModelRoot->AttachChild(pkNode, false);
    } else if (pkPart->m_uiPartFlags & KvAvatarParts::PART_ACCESSORY) {
        if (!pkModelRoot)
            return false;
        AttachPartEffects(pkPart, pkPart->m_spSceneRoot);
        NiNode* pkAttach = NiDynamicCast<NiNode>(pkModelRoot->GetObjectByName(pkPart->m_kAttachNodeName.c_str()));
        if (!pkAttach)
            return false;
        pkAttach->AttachChild(pkNode, false);
    }
    m_uiFlags |= FLAG_USER_CHANGED;
    m_akSlots[iSlot].m_uiFlags |= SLOT_REEVALUATE;
    return true;
}

bool KvAvatar::RemoveCurrentPart(int iSlot)
{
    KvAvatarPartSlot& kSlot = m_akSlots[iSlot];
    KvAvatarParts* pkPart = kSlot.m_pkCurrent;
    if (!pkPart)
        return true;
    if (pkPart->m_uiPartFlags & KvAvatarParts::PART_BOUND) {
        NiAVObject* pkNode = m_spModelRoot ? m_spModelRoot->GetObjectByName(pkPart->m_kBaseName.c_str()) : nullptr;
        NiNode* pkParent = pkNode ? pkNode->GetParent() : nullptr;
        if (!pkParent || !pkParent->DetachChild(pkNode))
            return false;
    }
    ReplacePart(kSlot.m_pkCurrent, nullptr);
    return true;
}

void KvAvatar::AttachPartEffects(KvAvatarParts* pkPart, NiAVObject* pkObject)
{
    if (!pkObject || !m_pkOwner)
        return;
    const char* pcName = pkObject->GetName().c_str();
    if (pcName && pcName[0] == '&') {
        NiAVObject* pkFollowed = pkObject;
        bool bSkinned = (pkPart->m_uiPartFlags & KvAvatarParts::PART_SKINNED) != 0;
        if (bSkinned)
            pkFollowed = m_spModelRoot ? NiDynamicCast<NiNode>(m_spModelRoot->GetObjectByName(pcName)) : nullptr;
        if (pkFollowed) {
            KvExpandEffectPtr spEffect = new KvExpandEffect;
            if (spEffect->LoadHelperEffect(pkObject, m_iLoadPriority, 1, true)) {
                spEffect->SetAttachedNode(pkFollowed);
                if (bSkinned) {
                    KvEffectNode& kNode = spEffect->GetEffectNode();
                    kNode.SetTranslation(pkObject->GetTranslate());
                    kNode.SetRotation(pkObject->GetRotate());
                    kNode.SetScale(pkObject->GetScale());
                }
                pkPart->m_kEffects.Add(spEffect);
                m_pkOwner->AddModel(spEffect, nullptr, true, 2);
            }
        }
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            AttachPartEffects(pkPart, pkNode->GetAt(i));
    }
}

void KvAvatar::TintPass()
{
    if (!m_bColorsDirty || !IsReady() || !m_spModelRoot)
        return;
    bool bWaiting = false;
    for (int i = 8; i <= 10; ++i) {
        KvAvatarPartSlot& kSlot = m_akSlots[i];
        if (!(kSlot.m_uiFlags & SLOT_TINT_PENDING))
            continue;
        if (!kSlot.m_pkCurrent || !(kSlot.m_pkCurrent->m_uiPartFlags & KvAvatarParts::PART_BOUND)) {
            bWaiting = true;
            continue;
        }
        RecolorTree(m_spModelRoot, kSlot.m_pkCurrent->m_kBaseName, kSlot.m_kColor,
                    (kSlot.m_uiFlags & SLOT_TINT_KNOWN) != 0);
        kSlot.m_uiFlags = (kSlot.m_uiFlags & ~SLOT_TINT_PENDING) | SLOT_TINT_KNOWN;
    }
    m_bColorsDirty = bWaiting;
}

void KvAvatar::VisibilityPass(NiCamera* pkCamera)
{
    if (!IsReady() || !pkCamera)
        return;
    float fDistance = (pkCamera->GetWorldTranslate() - m_spRoot->GetWorldTranslate()).Length();
    for (int i = 0; i < PART_COUNT; ++i) {
        KvAvatarPartSlot& kSlot = m_akSlots[i];
        KvAvatarParts* pkPart = kSlot.m_pkCurrent;
        if (!pkPart || !pkPart->m_spSceneRoot)
            continue;
        float fHide = kParts[i].m_fHideDistance;
        bool bNear = fHide <= 0.0f || fDistance < fHide;
        if (bNear != ((kSlot.m_uiFlags & SLOT_NEAR) != 0)) {
            kSlot.m_uiFlags = bNear ? (kSlot.m_uiFlags | SLOT_NEAR) : (kSlot.m_uiFlags & ~SLOT_NEAR);
            kSlot.m_uiFlags |= SLOT_REEVALUATE;
        }
        if (!(kSlot.m_uiFlags & SLOT_REEVALUATE))
            continue;
        bool bShow = (kSlot.m_uiFlags & SLOT_VISIBLE) && (kSlot.m_uiFlags & SLOT_NEAR);
        NiAVObject* pkNode = m_spRoot->GetObjectByName(pkPart->m_kBaseName.c_str());
        if (!pkNode && m_pkMountModel && m_pkMountModel->GetRootNode())
            pkNode = m_pkMountModel->GetRootNode()->GetObjectByName(pkPart->m_kBaseName.c_str());
        if (pkNode)
            pkNode->SetAppCulled(!bShow);
        pkPart->m_kEffects.SetVisible(KvCharacter::IsVisible() && bShow);
        kSlot.m_uiFlags &= ~SLOT_REEVALUATE;
        kSlot.m_uiFlags = bShow ? (kSlot.m_uiFlags | SLOT_SHOWN) : (kSlot.m_uiFlags & ~SLOT_SHOWN);
    }
}
