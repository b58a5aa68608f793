#pragma once
// A colour from one B-spline channel, or its posed value without control points.
// Record: the B-spline interpolator's, the value, the u32 handle.

#include "engine/animation/NiBSplineInterpolator.h"

NI_DECLARE_HANDLE(NiBSplineColorInterpolator);

class NiBSplineColorInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS(NiBSplineColorInterpolator);

public:
    NiBSplineColorInterpolator();
    explicit NiBSplineColorInterpolator(const NiColorA& kValue);
    NiBSplineColorInterpolator(NiBSplineData* pkData, unsigned int uiHandle, NiBSplineBasisData* pkBasisData);
    ~NiBSplineColorInterpolator() override;

    bool UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override;
    bool SupportsColor() const override { return true; }
    uint16_t GetChannelCount() const override { return 1; }
    unsigned int GetDimension(uint16_t usChannel) const override { return usChannel == 0 ? 4 : 0; }
    unsigned int GetDegree(uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    bool IsChannelPosed(uint16_t usChannel) const override { return usChannel == 0 && !GetControlPointCount(0); }
    unsigned int GetControlHandle(uint16_t usChannel) const override
    {
        return usChannel == 0 ? m_uiHandle : INVALID_HANDLE;
    }
    void SetControlHandle(unsigned int uiHandle, uint16_t usChannel) override;
    // Holds the value for every time: the handle is cleared and the store released.
    void SetPoseValue(const NiColorA& kValue);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBSplineColorInterpolator* pkDest, NiCopyContext& kContext);

protected:
    NiColorA m_kColorValue;
    unsigned int m_uiHandle;
};
