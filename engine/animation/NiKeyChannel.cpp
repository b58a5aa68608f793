/*
 * Manages the ownership and description of one key array. Array, count, type and key size change
 * together, and each change ends by refreshing the cached plain-linear flag, which readers trust
 * instead of checking the kind again. Replacing and loading free the old array, while SetNoDelete
 * merely lets go of it. Cutting and copying build a new array and hand it to the destination
 * channel, which then owns it.
 */
#include "engine/animation/NiKeyChannel.h"

#include "engine/system/NiObjectStream.h"

void NiKeyChannel::Replace(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    // The old array is freed with its old type, so this must come before the fields are
    // overwritten. Passing in the array already held skips the deletion, which would otherwise
    // leave the channel with a freed pointer.
    if (m_pkKeys && m_pkKeys != pkKeys)
        NiAnimationKey::DeleteKeys(m_pkKeys, m_eContent, m_eKeyType);
    SetNoDelete(pkKeys, uiCount, eType);
}

void NiKeyChannel::SetNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    // A null array, a zero count or an unregistered kind all lead to the same empty state, so no
    // field keeps a stale value.
    if (!pkKeys || uiCount == 0 || !NiAnimationKey::IsKindRegistered(m_eContent, eType)) {
        m_pkKeys = nullptr;
        m_uiNumKeys = 0;
        m_eKeyType = NiAnimationKey::KEY_NONE;
        m_ucKeySize = 0;
        NoteKind();
        return;
    }
    m_pkKeys = pkKeys;
    m_uiNumKeys = uiCount;
    m_eKeyType = eType;
    m_ucKeySize = NiAnimationKey::GetKeySize(m_eContent, eType);
    NoteKind();
}

void NiKeyChannel::NoteKind()
{
    unsigned int uiPlainSize = m_eContent == NiAnimationKey::CONTENT_POSITION   ? sizeof(NiPosKey)
                               : m_eContent == NiAnimationKey::CONTENT_ROTATION ? sizeof(NiRotKey)
                                                                                : 0;
    // Other contents get a plain size of 0, which a real key size does not match. A linear
    // position channel with one key gives false, with two keys true.
    m_bPlainLinear = m_eKeyType == NiAnimationKey::KEY_LINEAR && m_uiNumKeys >= 2 && m_ucKeySize == uiPlainSize;
}

void NiKeyChannel::Load(NiObjectStream& kStream)
{
    unsigned int uiCount = 0;
    NiAnimationKey::KeyType eType = NiAnimationKey::KEY_NONE;
    uint8_t ucSize = 0;
    NiAnimationKey* pkKeys = NiAnimationKey::LoadChannel(kStream, m_eContent, uiCount, eType, ucSize);
    // As Replace does: a loaded array is of a registered kind, with that kind's key size.
    if (m_pkKeys)
        NiAnimationKey::DeleteKeys(m_pkKeys, m_eContent, m_eKeyType);
    m_pkKeys = pkKeys;
    // The count follows the pointer, so a load that yields no array cannot leave a nonzero count
    // behind.
    m_uiNumKeys = pkKeys ? uiCount : 0;
    m_eKeyType = pkKeys ? eType : NiAnimationKey::KEY_NONE;
    m_ucKeySize = pkKeys ? ucSize : 0;
    NoteKind();
}

void NiKeyChannel::Save(NiObjectStream& kStream) const
{
    NiAnimationKey::SaveChannel(kStream, m_eContent, m_pkKeys, m_uiNumKeys, m_eKeyType);
}

bool NiKeyChannel::IsEqual(const NiKeyChannel& kOther) const
{
    return m_ucKeySize == kOther.m_ucKeySize &&
           NiAnimationKey::AreChannelsEqual(m_eContent, m_pkKeys, m_uiNumKeys, m_eKeyType, kOther.m_pkKeys,
                                            kOther.m_uiNumKeys, kOther.m_eKeyType);
}

void NiKeyChannel::ExtendToRange(float fStart, float fEnd)
{
    if (!m_pkKeys)
        return;
    NiAnimationKey::InsertRangeBoundaryKeys(m_eContent, m_eKeyType, m_pkKeys, m_uiNumKeys, fStart, fEnd);
    // Added boundary keys can change the count, and with it the flag: a lone linear key may become
    // two.
    NoteKind();
}

void NiKeyChannel::CutInto(float fStart, float fEnd, NiKeyChannel& kDest) const
{
    NiAnimationKey* pkOut = nullptr;
    unsigned int uiOut = 0;
    if (m_pkKeys)
        NiAnimationKey::CutKeysToRange(m_eContent, m_eKeyType, m_pkKeys, m_uiNumKeys, fStart, fEnd, pkOut, uiOut);
    // With no keys pkOut is still null, so this empties kDest. kDest applies its own content to
    // the array it receives, so both channels need the same content.
    kDest.Replace(pkOut, uiOut, m_eKeyType);
}

void NiKeyChannel::CopyInto(NiKeyChannel& kDest) const
{
    // The copy is complete before Replace frees what kDest held.
    kDest.Replace(NiAnimationKey::CopyKeys(m_pkKeys, m_uiNumKeys, m_eContent, m_eKeyType), m_uiNumKeys, m_eKeyType);
}

unsigned int NiKeyChannel::GetAllocatedSize() const
{
    if (!m_pkKeys)
        return 0;
    // For Euler keys the size is the key structure plus the count times key size of each axis.
    if (m_eKeyType != NiAnimationKey::KEY_EULER)
        return m_ucKeySize * m_uiNumKeys;
    const NiEulerRotKey* pkKey = static_cast<const NiEulerRotKey*>(m_pkKeys);
    unsigned int uiSize = sizeof(NiEulerRotKey);
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis)
        uiSize += pkKey->m_auiNumKeys[uiAxis] * pkKey->m_aucKeySize[uiAxis];
    return uiSize;
}
