#pragma once
// Mixes the transforms of its items channel by channel; a channel an item lacks takes its
// weight out of that channel's total.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendTransformInterpolator);

class NiBlendTransformInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendTransformInterpolator);

public:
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
