#pragma once
// One key channel of a key data object: the count, the owned array, the key type and the key
// size of one content, with the channel's record (count, then type and keys when there are
// keys), equality, range extension and range cutting.

#include "engine/animation/NiAnimationKey.h"

class NiObjectStream;
class NiStringArray;

class NiKeyChannel
{
public:
    explicit NiKeyChannel(NiAnimationKey::KeyContent eContent) : m_eContent(eContent) {}
    ~NiKeyChannel() { Clear(); }
    NiKeyChannel(const NiKeyChannel&) = delete;
    NiKeyChannel& operator=(const NiKeyChannel&) = delete;

    // Deletes the old array, then takes the new one (empty when the array or the count is 0).
    void Replace(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    // The same without deleting the old array (its ownership went elsewhere).
    void SetNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    void Clear() { Replace(nullptr, 0, NiAnimationKey::KEY_NONE); }

    // A bad key type or count fails the stream and leaves the channel empty.
    void Load(NiObjectStream& kStream);
    void Save(NiObjectStream& kStream) const;
    bool IsEqual(const NiKeyChannel& kOther) const;
    void ExtendToRange(float fStart, float fEnd);
    // The keys of [fStart, fEnd], shifted to start at 0, replace kDest's.
    void CutInto(float fStart, float fEnd, NiKeyChannel& kDest) const;
    // Copies of the keys replace kDest's.
    void CopyInto(NiKeyChannel& kDest) const;
    // Bytes held by the keys (an Euler key counts its axes).
    unsigned int GetAllocatedSize() const;

    NiAnimationKey::KeyContent GetContent() const { return m_eContent; }
    unsigned int GetNumKeys() const { return m_uiNumKeys; }
    NiAnimationKey* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetType() const { return m_eKeyType; }
    uint8_t GetKeySize() const { return m_ucKeySize; }
    NiAnimationKey* GetKeyAt(unsigned int uiIndex) const
    {
        return NiAnimationKey::KeyAt(m_pkKeys, uiIndex, m_ucKeySize);
    }
    // Position or rotation keys that are linear, two at least, at the plain key size (NiPosKey,
    // NiRotKey): the channels the bone updates read with fixed strides.
    bool HasPlainLinearKeys() const { return m_bPlainLinear; }

private:
    // Notes HasPlainLinearKeys after every change of the kind or count.
    void NoteKind();

    NiAnimationKey::KeyContent m_eContent;
    unsigned int m_uiNumKeys = 0;
    NiAnimationKey* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eKeyType = NiAnimationKey::KEY_NONE;
    uint8_t m_ucKeySize = 0;
    bool m_bPlainLinear = false;
};
