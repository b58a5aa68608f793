/*
 * Declares a controller without fields of its own, which overrides the target check and the read
 * and write of one float and leaves the interpolation to its base.
 */
#pragma once
// Drives the dimmer of a light (not clamped).
// Record: the base's.

#include "engine/animation/NiFloatInterpController.h"

NI_DECLARE_HANDLE(NiLightDimmerController);

class NiLightDimmerController : public NiFloatInterpController
{
    NI_DECLARE_CLASS(NiLightDimmerController);

public:
    NiLightDimmerController();
    ~NiLightDimmerController() override;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    // Gives 0 when the target is not a light.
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
