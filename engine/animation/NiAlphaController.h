#pragma once
// Fades the alpha of a material property.
// Record: the base's (before 10.1.0.104 the link of old float data).

#include "engine/animation/NiFloatInterpController.h"

NI_DECLARE_HANDLE(NiAlphaController);

class NiAlphaController : public NiFloatInterpController
{
    NI_DECLARE_CLASS(NiAlphaController);

public:
    NiAlphaController();
    ~NiAlphaController() override;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(float& fValue) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(float fValue) override;
};
