#pragma once
// Shows and hides a scene-graph object: the bool value, negated, is its app-culled bit.
// Record: the base's (before 10.1.0.104 the link of old visibility data, an NiBoolData).

#include "engine/animation/NiBoolInterpController.h"

NI_DECLARE_HANDLE(NiVisController);

class NiVisController : public NiBoolInterpController
{
    NI_DECLARE_CLASS(NiVisController);

public:
    NiVisController();
    ~NiVisController() override;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(bool& bValue) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(bool bValue) override;
};
