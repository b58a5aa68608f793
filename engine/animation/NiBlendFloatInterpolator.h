/*
 * Gives a blend its float channel, taking in only interpolators that support floats and keeping
 * the last result as part of its copied, saved and compared state.
 */
#pragma once
// Mixes the float values of its items by their normalised weights.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendFloatInterpolator);

class NiBlendFloatInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendFloatInterpolator);

public:
    NiBlendFloatInterpolator();
    NiBlendFloatInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendFloatInterpolator() override;

    bool UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue) override;
    bool SupportsFloat() const override { return true; }
    // The argument must not be null; NiBlendInterpolator::AddItem checks that before it asks.
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsFloat(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendFloatInterpolator* pkDest, NiCopyContext& kContext);

protected:
    // INVALID_FLOAT until an update finds a value, and again whenever no item supplies one.
    float m_fFloatValue;
};
