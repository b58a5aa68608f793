#pragma once
// The base of the interpolator controllers of point values: pose and blend interpolators of
// that kind, and the update that hands a successful value to WriteTargetValue.

#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiSingleInterpController.h"

class NiPoint3InterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS(NiPoint3InterpController);

public:
    ~NiPoint3InterpController() override;

    void Update(float fTime) override;
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    // The target's current value of what the controller drives.
    virtual void ReadTargetValue(NiPoint3& kValue) const = 0;

protected:
    NiPoint3InterpController();

    // Colour controllers: files from 10.0.1.2 on store their colour flags themselves.
    static constexpr unsigned int COLOR_FLAGS_FROM_VERSION = 0x0A000102;
    static float ClampUnit(float fValue) { return fValue < 0.0f ? 0.0f : (fValue > 1.0f ? 1.0f : fValue); }
    static NiPoint3 ColorAsPoint(const NiColor& kColor) { return NiPoint3(kColor.r, kColor.g, kColor.b); }
    virtual void WriteTargetValue(const NiPoint3& kValue) = 0;
    // Files before 10.1.0.104 link key data instead of an interpolator: the link pass makes a
    // collapsed interpolator over it.
    void LoadOldDataLink(NiObjectStream& kStream);
    void ResolveOldDataLink(NiObjectStream& kStream);
};
