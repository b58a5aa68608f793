#pragma once
// Mixes the transforms of its items channel by channel; a channel an item lacks takes its
// weight out of that channel's total.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendTransformInterpolator);

class NiBlendTransformInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendTransformInterpolator);

public:
    // The channel-by-channel mix of weighted transforms: a channel an item lacks takes its
    // weight out of that channel's total; rotations are turned to the running sum's side.
    class TransformMix
    {
    public:
        void Add(const NiQuatTransform& kValue, float fWeight);
        // The item could not give a value: its weight leaves both totals.
        void AddFailed(float fWeight);
        // False when no channel of any item was valid (the output is then fully invalid).
        bool Finish(NiQuatTransform& kValue) const;

    private:
        NiPoint3 m_kTranslate = NiPoint3(0.0f, 0.0f, 0.0f);
        NiQuaternion m_kRotate = NiQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
        float m_fScale = 0.0f;
        float m_fTranslateTotal = 1.0f;
        float m_fScaleTotal = 1.0f;
        bool m_bTranslate = false;
        bool m_bRotate = false;
        bool m_bScale = false;
    };

    NiBlendTransformInterpolator();
    NiBlendTransformInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendTransformInterpolator() override;

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsTransform(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendTransformInterpolator* pkDest, NiCopyContext& kContext);

protected:
    bool UpdateSingle(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
    bool UpdateMulti(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
    // The blend of two weighted key-based transform items, nearly every blended bone's: the
    // result UpdateMulti gives, without its general item loop and channel bookkeeping. False,
    // before anything is updated, when the items are not such a pair.
    bool UpdatePlainPair(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
};

// The mix runs once per item of every blended bone each frame: inline.

NI_HOT_INLINE void NiBlendTransformInterpolator::TransformMix::Add(const NiQuatTransform& kValue, float fWeight)
{
    if (kValue.IsTranslateValid()) {
        m_kTranslate += kValue.m_kTranslate * fWeight;
        m_bTranslate = true;
    } else {
        m_fTranslateTotal -= fWeight;
    }
    if (kValue.IsRotateValid()) {
        NiQuaternion kQ = kValue.m_kRotate;
        if (m_bRotate && NiQuaternion::Dot(kQ, m_kRotate) < 0.0f)
            kQ = -kQ;
        m_kRotate = m_kRotate + kQ * fWeight;
        m_bRotate = true;
    }
    if (kValue.IsScaleValid()) {
        m_fScale += kValue.m_fScale * fWeight;
        m_bScale = true;
    } else {
        m_fScaleTotal -= fWeight;
    }
}

NI_HOT_INLINE void NiBlendTransformInterpolator::TransformMix::AddFailed(float fWeight)
{
    m_fTranslateTotal -= fWeight;
    m_fScaleTotal -= fWeight;
}

NI_HOT_INLINE bool NiBlendTransformInterpolator::TransformMix::Finish(NiQuatTransform& kValue) const
{
    // Built in registers and stored once, for the caller reads it straight back.
    // The totals stay 1 unless an item lacked a channel: no division then (x / 1 is x).
    NiQuatTransform kResult;
    if (m_bTranslate)
        kResult.m_kTranslate = m_fTranslateTotal == 1.0f ? m_kTranslate : m_kTranslate * (1.0f / m_fTranslateTotal);
    if (m_bRotate) {
        NiQuaternion kRotate = m_kRotate;
        kRotate.Normalize();
        kResult.m_kRotate = kRotate;
    }
    if (m_bScale)
        kResult.m_fScale = m_fScaleTotal == 1.0f ? m_fScale : m_fScale / m_fScaleTotal;
    kValue = kResult;
    return !kResult.IsFullyInvalid();
}
