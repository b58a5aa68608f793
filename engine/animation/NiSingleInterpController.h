#pragma once
// An interpolator controller with exactly one interpolator (owned). Its update: a
// manager-controlled controller evaluates at -FLT_MAX (the sequence drives the interpolator);
// otherwise it follows the time controller's update test, unless the interpolator always
// updates. The subclass writes the value into its target (UpdateValue).
// Record: the interpolator controller's, then from 10.1.0.104 on the interpolator link.

#include "engine/animation/NiInterpController.h"

NI_DECLARE_HANDLE(NiSingleInterpController);

class NiSingleInterpController : public NiInterpController
{
    NI_DECLARE_CLASS(NiSingleInterpController);

public:
    ~NiSingleInterpController() override;

    bool CheckTargetKind() override { return AcceptsTarget(m_pkTarget); }
    uint16_t InterpolatorCount() const override { return 1; }
    const char* InterpolatorName(uint16_t) const override { return nullptr; }
    uint16_t InterpolatorIndex(const char*) const override { return 0; }
    NiInterpolator* InterpolatorAt(uint16_t) const override { return m_spInterpolator; }
    void PutInterpolator(NiInterpolator* pkInterpolator, uint16_t) override { m_spInterpolator = pkInterpolator; }
    bool RefreshKeyTimeRange() override;
    void CoverTimeRange(float fStart, float fEnd) override;

    void ResolveLinks(NiObjectStream& kStream) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiSingleInterpController* pkDest, NiCopyContext& kContext);

protected:
    NiSingleInterpController();

    // Steps 1 and 2 of the update: false when the update is to be skipped. The time to
    // evaluate at is m_fLastScaledTime afterwards.
    bool BeginInterpUpdate(float fTime);

    NiInterpolatorPtr m_spInterpolator;
};
