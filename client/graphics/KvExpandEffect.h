/*
 * Keeps the whole life of an effect in one flag word, a few times and two plain node pointers. The
 * setters only store values; Update and UpdatePlacement act on them at their next call, so an
 * effect can be set up in any order before it first runs. The times share the clock of the fTime
 * that is passed to Update.
 */
#pragma once
// The effect that game code plays: an id, a start delay, an optional duration with a fade
// over its last second, and a node it can follow (directly, or by name under an owner).

#include "client/graphics/KvEffect.h"

#include <string>

class NiAVObject;

NI_DECLARE_HANDLE(KvExpandEffect);

class KvExpandEffect : public KvEffect
{
    NI_DECLARE_CLASS(KvExpandEffect);

public:
    // The values are single bits to be combined; the low three choose which parts of a node's
    // transform are copied.
    enum : uint32_t
    {
        EFLAG_FOLLOW_TRANSLATE = 0x1,
        EFLAG_FOLLOW_ROTATE = 0x2,
        EFLAG_FOLLOW_SCALE = 0x4,
        EFLAG_STARTED = 0x10,
        EFLAG_END_REACHED = 0x20,
        // SetDuration alone has no effect on the end: Update reads the duration only with this
        // flag, on a looping effect whose end time is still 0.
        EFLAG_HAS_DURATION = 0x40,
        EFLAG_BY_NAME = 0x80,
        EFLAG_DEAD = 0x100,
        EFLAG_REMOVE_WHEN_DONE = 0x200,
        EFLAG_LIST_HIDDEN = 0x400,
    };

    KvExpandEffect();
    ~KvExpandEffect() override;

    using KvEffect::Update;
    void Update(float fTime, NiCamera* pkCamera, bool bRun) override;
    bool IsVisible() const override;

    bool Load(const char* pcPath, int iPriority, int iDistanceClass, bool bAsync);
    void SetPlacementFromNode(NiAVObject* pkNode);
    // The pointer alone moves nothing; the EFLAG_FOLLOW_ flags decide what is copied from the
    // node.
    void SetAttachedNode(NiAVObject* pkNode) { m_pkFollowed = pkNode; }
    void AttachToNamedNode(NiNode* pkOwner, const char* pcName, bool bKeepScale);
    void UpdatePlacement(float fTime, const NiMatrix3& kOwnerRotation);
    void CreateOwnNode(NiNode* pkParent);
    bool LoadHelperEffect(NiAVObject* pkNode, int iPriority, int iDistanceClass, bool bAsync);
    // The names the world renderer and the characters use for the three above.
    bool SetUpEffect(const char* pcPath, int iPriority, uint8_t ucOption, bool bAsync)
    {
        return Load(pcPath, iPriority, ucOption, bAsync);
    }
    // The answer is true even for a null node, which SetPlacementFromNode ignores.
    bool PlaceAtNode(NiAVObject* pkNode) { return SetPlacementFromNode(pkNode), true; }
    void SetFollowNode(NiAVObject* pkNode) { SetAttachedNode(pkNode); }

    void SetEffectFlags(uint32_t uiMask) { m_uiEffectFlags |= uiMask; }
    void ClearEffectFlags(uint32_t uiMask) { m_uiEffectFlags &= ~uiMask; }
    // One shared bit is enough; a mask of several flags does not ask for all of them.
    bool TestEffectFlags(uint32_t uiMask) const { return (m_uiEffectFlags & uiMask) != 0; }
    uint32_t GetEffectFlags() const { return m_uiEffectFlags; }
    int GetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    NiAVObject* GetFollowedNode() const { return m_pkFollowed; }
    // This leaves the owner and name given to AttachToNamedNode in place, and following by name
    // goes on.
    void ResetFollowedNode() { m_pkFollowed = nullptr; }
    void SetStartTime(float fTime) { m_fStart = fTime; }
    float GetEndTime() const { return m_fEnd; }
    // An end time of 0 means no end, since Update checks the end only when it is above 0.
    void SetEndTime(float fTime) { m_fEnd = fTime; }
    void SetDuration(float fSeconds) { m_fDuration = fSeconds; }
    float GetCurrentTime() const { return m_fCurrent; }
    void SetUserValue(int iValue) { m_iUserValue = iValue; }
    int GetUserValue() const { return m_iUserValue; }
    NiNode* GetOwnNode() const { return m_spOwnNode; }

private:
    uint32_t m_uiEffectFlags;
    // Both node pointers are plain and keep nothing alive, so the nodes must outlive the effect's
    // use of them.
    NiAVObject* m_pkFollowed;
    NiNode* m_pkNameOwner;
    std::string m_kFollowedName;
    int m_iId;
    float m_fCurrent;
    float m_fStart;
    float m_fEnd;
    float m_fDuration;
    NiNodePtr m_spOwnNode;
    int m_iUserValue;
};
