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
};
