/*
 * Declares the key container that transform interpolators sample, with one channel for each part
 * of the transform. Callers replace a channel's keys as a whole or reach the channel itself
 * through the accessors. Since the object can be shared, a change made through one holder is seen
 * by the others.
 */
#pragma once
// The key channels of a transform interpolator: rotation, position and scale keys, shared by
// reference. Record: each channel in that order as NiFloatData's (count, type, keys).

#include "engine/animation/NiKeyChannel.h"
#include "engine/system/NiObject.h"

NI_DECLARE_HANDLE(NiTransformData);

class NiTransformData : public NiObject
{
    NI_DECLARE_CLASS(NiTransformData);

public:
    NiTransformData();
    ~NiTransformData() override;

    void ReplaceRotKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kRotKeys.Replace(pkKeys, uiCount, eType);
    }
    void ReplacePosKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kPosKeys.Replace(pkKeys, uiCount, eType);
    }
    void ReplaceScaleKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kScaleKeys.Replace(pkKeys, uiCount, eType);
    }
    const NiKeyChannel& GetRotChannel() const { return m_kRotKeys; }
    const NiKeyChannel& GetPosChannel() const { return m_kPosKeys; }
    const NiKeyChannel& GetScaleChannel() const { return m_kScaleKeys; }
    // The writable accessors let an interpolator clear a channel once its value has moved into the
    // pose.
    NiKeyChannel& GetRotChannel() { return m_kRotKeys; }
    NiKeyChannel& GetPosChannel() { return m_kPosKeys; }
    NiKeyChannel& GetScaleChannel() { return m_kScaleKeys; }
    unsigned int GetNumRotKeys() const { return m_kRotKeys.GetNumKeys(); }
    unsigned int GetNumPosKeys() const { return m_kPosKeys.GetNumKeys(); }
    unsigned int GetNumScaleKeys() const { return m_kScaleKeys.GetNumKeys(); }
    // Changes the channels in place; GetSequenceData instead returns a new object for the range.
    void ExtendKeysToRange(float fStart, float fEnd);
    NiTransformDataPtr GetSequenceData(float fStart, float fEnd);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    // The declaration order matches the constructor's initialiser list and the record, but not the
    // interpolator's channel numbers, where position is 0 and rotation 1.
    NiKeyChannel m_kRotKeys;
    NiKeyChannel m_kPosKeys;
    NiKeyChannel m_kScaleKeys;
};

// The older name of the class.
typedef NiTransformData NiKeyframeData;
