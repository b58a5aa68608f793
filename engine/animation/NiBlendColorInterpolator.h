/*
 * Gives a blend its colour channel, taking in only interpolators that support colours and keeping
 * the last result as part of its copied and saved state.
 */
#pragma once
// Mixes the colours of its items by their normalised weights.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendColorInterpolator);

class NiBlendColorInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendColorInterpolator);

public:
    NiBlendColorInterpolator();
    NiBlendColorInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendColorInterpolator() override;

    bool UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override;
    bool SupportsColor() const override { return true; }
    // Dereferences its argument, so null has to be ruled out beforehand, as
    // NiBlendInterpolator::AddItem does.
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsColor(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendColorInterpolator* pkDest, NiCopyContext& kContext);

protected:
    // INVALID_COLORA until an update finds a colour.
    NiColorA m_kColorValue;
    // Not saved; LoadBinary derives it from m_kColorValue.
    bool m_bValidValue;
};
