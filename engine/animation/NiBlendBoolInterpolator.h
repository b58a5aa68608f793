#pragma once
// Mixes the bools of its items as a weighted vote: true when at least half the weight
// that answered votes true.

#include "engine/animation/NiBlendInterpolator.h"

NI_DECLARE_HANDLE(NiBlendBoolInterpolator);

class NiBlendBoolInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendBoolInterpolator);

public:
    NiBlendBoolInterpolator();
    NiBlendBoolInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendBoolInterpolator() override;

    bool UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue) override;
    bool SupportsBool() const override { return true; }
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsBool(); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBlendBoolInterpolator* pkDest, NiCopyContext& kContext);

protected:
    uint8_t m_bBoolValue;
};
