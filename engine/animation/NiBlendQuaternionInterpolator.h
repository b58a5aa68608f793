/*
 * Declares the blend for rotation-valued interpolators. It overrides the quaternion update itself
 * instead of using the base's shared value update, because its sum needs a sign choice and a
 * normalisation at each item.
 */
#pragma once
// Mixes the rotations of its items: a running weighted sum, normalised after every item,
// each rotation turned to the sum's side first.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendQuaternionInterpolator);

class NiBlendQuaternionInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendQuaternionInterpolator);

public:
    NiBlendQuaternionInterpolator();
    NiBlendQuaternionInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendQuaternionInterpolator() override;

    bool UpdateQuaternion(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue) override;
    bool SupportsQuaternion() const override { return true; }
    // The pointer must not be null, as it is dereferenced unchecked.
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsQuaternion(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendQuaternionInterpolator* pkDest, NiCopyContext& kContext);

protected:
    bool UpdateSingle(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue);
    // Expects normalised weights, so NormalizeWeights has to run first; returns false when no item
    // delivered a rotation.
    bool UpdateMulti(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue);

    // The last result, INVALID_QUATERNION after a failed update; it is streamed and copied with
    // the object.
    NiQuaternion m_kQuaternionValue;
};
