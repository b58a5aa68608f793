#pragma once
// The base of the interpolator controllers of float values: pose and blend interpolators of
// that kind, and the update that hands a successful value to WriteTargetValue.

#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiSingleInterpController.h"

class NiFloatInterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS(NiFloatInterpController);

public:
    ~NiFloatInterpController() override;

    void Update(float fTime) override;
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    // The target's current value of what the controller drives.
    virtual void ReadTargetValue(float& fValue) const = 0;

protected:
    NiFloatInterpController();
    virtual void WriteTargetValue(float fValue) = 0;
    // Files before 10.1.0.104 link key data instead of an interpolator: the link pass makes a
    // collapsed interpolator over it.
    void LoadOldDataLink(NiObjectStream& kStream);
    void ResolveOldDataLink(NiObjectStream& kStream);
};
