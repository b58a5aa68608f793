/*
 * Runs a played effect from its start time to its end and keeps it placed on a node. Update moves
 * the effect forward through its flag word: it waits for the load, starts, may fade, and at last
 * sets EFLAG_DEAD. From then on Update and UpdatePlacement return at once, and KvFieldData::Update
 * drops such an effect from its list. UpdatePlacement copies the followed node's world transform
 * into m_kNode before the base class uses it. LoadHelperEffect fills in the same state from words
 * written on a scene node.
 */
#include "client/graphics/KvExpandEffect.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvFieldData.h"

#include <windows.h>

#include <cmath>
#include <string>

NI_DEFINE_CLASS(KvExpandEffect, KvEffect)

KvExpandEffect::KvExpandEffect()
    : m_uiEffectFlags(0), m_pkFollowed(nullptr), m_pkNameOwner(nullptr), m_iId(0), m_fCurrent(0.0f), m_fStart(0.0f),
      m_fEnd(0.0f), m_fDuration(0.0f), m_iUserValue(0)
{
    m_iDrawOrder = 1000;
}

KvExpandEffect::~KvExpandEffect()
{
    // The parent holds its own reference to the node, so letting go of the pointer alone would
    // leave the node in the scene.
    if (m_spOwnNode && m_spOwnNode->GetParent())
        m_spOwnNode->GetParent()->DetachChild(m_spOwnNode);
    m_spOwnNode = nullptr;
    m_kFollowedName.clear();
}

bool KvExpandEffect::IsVisible() const
{
    // This flag overrides the base class's answer without touching the state that SetVisible
    // keeps.
    if (m_uiEffectFlags & EFLAG_LIST_HIDDEN)
        return false;
    return KvEffect::IsVisible();
}

// The result is the base loader's alone; the distance class is set whether or not the load
// succeeded.
bool KvExpandEffect::Load(const char* pcPath, int iPriority, int iDistanceClass, bool bAsync)
{
    bool bLoaded = KvEffectBase::Load(pcPath, bAsync, iPriority, nullptr);
    SetDistanceClass(iDistanceClass);
    return bLoaded;
}

void KvExpandEffect::SetPlacementFromNode(NiAVObject* pkNode)
{
    if (!pkNode)
        return;
    m_kNode.SetTranslation(pkNode->GetWorldTranslate());
    m_kNode.SetRotation(pkNode->GetWorldRotate());
    m_kNode.SetScale(pkNode->GetWorldScale());
    // The base version is called by name, since this class's own UpdatePlacement would go looking
    // for a followed node.
    KvEffectBase::UpdatePlacement(0.0f);
}

void KvExpandEffect::AttachToNamedNode(NiNode* pkOwner, const char* pcName, bool bKeepScale)
{
    m_pkNameOwner = pkOwner;
    // A null name becomes an empty one, because a std::string must not be built from a null
    // pointer.
    m_kFollowedName = pcName ? pcName : "";
    m_uiEffectFlags |= EFLAG_BY_NAME | EFLAG_FOLLOW_TRANSLATE | EFLAG_FOLLOW_ROTATE;
    if (!bKeepScale)
        m_uiEffectFlags |= EFLAG_FOLLOW_SCALE;
}

void KvExpandEffect::CreateOwnNode(NiNode* pkParent)
{
    // The old node is detached first, so repeated calls leave one node at most; a null parent just
    // removes it.
    if (m_spOwnNode && m_spOwnNode->GetParent())
        m_spOwnNode->GetParent()->DetachChild(m_spOwnNode);
    m_spOwnNode = nullptr;
    if (pkParent) {
        m_spOwnNode = new NiNode(0);
        pkParent->AttachChild(m_spOwnNode, false);
    }
}

void KvExpandEffect::Update(float fTime, NiCamera* pkCamera, bool bRun)
{
    if (m_uiEffectFlags & EFLAG_DEAD)
        return;
    // The time is stored before the load check, so GetCurrentTime moves on even while the load is
    // pending.
    m_fCurrent = fTime;
    KvEffectBase::Update(fTime, pkCamera, bRun);
    if (m_bLoadPending)
        return;
    // This test stands before the start step, so an effect is not judged finished in the same call
    // that starts it.
    if (!IsPlaying() && !IsLooping() && (m_uiEffectFlags & EFLAG_STARTED) &&
        (m_uiEffectFlags & EFLAG_REMOVE_WHEN_DONE)) {
        m_uiEffectFlags |= EFLAG_DEAD;
        SetVisible(false);
        return;
    }
    if (!(m_uiEffectFlags & EFLAG_STARTED) && fTime >= m_fStart) {
        SetPlayMode(0);
        m_uiEffectFlags |= EFLAG_STARTED;
        // The duration counts from the real start, not from m_fStart. With a start time of 2, a
        // load that is done at 5 and a duration of 3, the end becomes 8. An end time that was
        // already set is kept.
        if (IsLooping() && (m_uiEffectFlags & EFLAG_HAS_DURATION) && m_fEnd == 0.0f && m_fDuration > 0.0f)
            m_fEnd = fTime + m_fDuration;
    }
    if (m_fEnd > 0.0f && !(m_uiEffectFlags & EFLAG_END_REACHED)) {
        float fLeft = m_fEnd - fTime;
        // In the last second the time left serves as the alpha: with an end of 10 and a time of
        // 9.75 it is 0.25.
        if (fLeft > 0.0f && fLeft < 1.0f) {
            SetAlpha(fLeft, 0.0f);
        } else if (fLeft <= 0.0f) {
            m_uiEffectFlags |= EFLAG_END_REACHED | EFLAG_DEAD;
            SetVisible(false);
        }
    }
}

void KvExpandEffect::UpdatePlacement(float fTime, const NiMatrix3& kOwnerRotation)
{
    if (m_uiEffectFlags & EFLAG_DEAD)
        return;
    NiAVObject* pkNode = m_pkFollowed;
    bool bByName = (m_uiEffectFlags & EFLAG_BY_NAME) != 0;
    if (bByName) {
        if (!m_pkNameOwner)
            return;
        // The name is looked up again on each call, so a node that appears or vanishes under the
        // owner shows or hides the effect.
        pkNode = m_pkNameOwner->GetObjectByName(m_kFollowedName.c_str());
        SetVisible(pkNode != nullptr);
    }
    // Without a node to follow, the effect stays where it was last placed.
    if (!pkNode)
        return;
    if (m_uiEffectFlags & EFLAG_FOLLOW_TRANSLATE)
        m_kNode.SetTranslation(pkNode->GetWorldTranslate());
    if (!bByName) {
        if (m_uiEffectFlags & EFLAG_FOLLOW_ROTATE)
            m_kNode.SetRotation(pkNode->GetWorldRotate());
        if (m_uiEffectFlags & EFLAG_FOLLOW_SCALE)
            m_kNode.SetScale(pkNode->GetWorldScale());
    } else if (m_uiEffectFlags & EFLAG_FOLLOW_ROTATE) {
        m_kNode.SetRotation(kOwnerRotation);
    } else if (m_uiEffectFlags & EFLAG_FOLLOW_SCALE) {
        m_kNode.SetScale(pkNode->GetWorldScale());
    }
    KvEffectBase::UpdatePlacement(fTime);
}

bool KvExpandEffect::LoadHelperEffect(NiAVObject* pkNode, int iPriority, int iDistanceClass, bool bAsync)
{
    if (!pkNode)
        return false;
    KvFieldData::WordSet kWords;
    KvFieldData::ReadUserPropWords(pkNode, kWords);
    // The option words are taken out first, so that the word left for TakeFirstWord is the
    // effect's name.
    bool bNight = KvFieldData::TakeWord(kWords, "night");
    bool bDay = KvFieldData::TakeWord(kWords, "day");
    bool bNoRotation = KvFieldData::TakeWord(kWords, "no_rot");
    bool bNoScale = KvFieldData::TakeWord(kWords, "no_scl");
    KvFieldData::TakeWord(kWords, "NiOptimizeKeep");
    std::string kName;
    if (!KvFieldData::TakeFirstWord(kWords, kName))
        return false;
    // Only the last extension is cut: "fire.v2.nif" gives "fire.v2" and so the path
    // "effect/eff/fire.v2.eff".
    size_t stDot = kName.rfind('.');
    if (stDot != std::string::npos)
        kName.erase(stDot);
    OutputDebugStringA(("ヘルパーエフェクト = " + kName + "\n").c_str());
    std::string kRelative = "effect/eff/" + kName + ".eff";
    KvEffectBase::Load(MakeTestDataPath(kRelative.c_str()), bAsync, iPriority, nullptr);
    SetDistanceClass(iDistanceClass);
    if (bNight)
        SetVisibleTime(1080.0f, 360.0f);
    if (bDay)
        SetVisibleTime(360.0f, 1080.0f);
    SetPlacementFromNode(pkNode);
    m_uiEffectFlags |= EFLAG_FOLLOW_TRANSLATE | EFLAG_FOLLOW_ROTATE | EFLAG_FOLLOW_SCALE;
    // All three follow flags were just set, so a word on the node can only take one away.
    if (bNoRotation)
        m_uiEffectFlags &= ~EFLAG_FOLLOW_ROTATE;
    if (bNoScale)
        m_uiEffectFlags &= ~EFLAG_FOLLOW_SCALE;
    // True means that a name was found; the outcome of the load is not part of the answer.
    return true;
}
