/*
 * Declares the blend for point-valued interpolators, which is itself one, so it can be an item of
 * another such blend within the base's nesting rules.
 */
#pragma once
// Mixes the points of its items by their normalised weights.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendPoint3Interpolator);

class NiBlendPoint3Interpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendPoint3Interpolator);

public:
    NiBlendPoint3Interpolator();
    NiBlendPoint3Interpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendPoint3Interpolator() override;

    bool UpdatePoint3(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override;
    bool SupportsPoint3() const override { return true; }
    // Dereferences the pointer without a check, so the caller must pass a non-null interpolator.
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsPoint3(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendPoint3Interpolator* pkDest, NiCopyContext& kContext);

protected:
    // The last blended point or INVALID_POINT3; it is copied, saved and compared with the object.
    NiPoint3 m_kPoint3Value;
    bool m_bValidValue;
};
