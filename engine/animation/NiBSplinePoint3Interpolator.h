#pragma once
// A point from one B-spline channel, or its posed value without control points.
// Record: the B-spline interpolator's, the value, the u32 handle.

#include "engine/animation/NiBSplineInterpolator.h"

NI_DECLARE_HANDLE(NiBSplinePoint3Interpolator);

class NiBSplinePoint3Interpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS(NiBSplinePoint3Interpolator);

public:
    NiBSplinePoint3Interpolator();
    explicit NiBSplinePoint3Interpolator(const NiPoint3& kValue);
    NiBSplinePoint3Interpolator(NiBSplineData* pkData, unsigned int uiHandle, NiBSplineBasisData* pkBasisData);
    ~NiBSplinePoint3Interpolator() override;

    bool UpdatePoint3(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override;
    bool SupportsPoint3() const override { return true; }
    uint16_t GetChannelCount() const override { return 1; }
    unsigned int GetDimension(uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    unsigned int GetDegree(uint16_t usChannel) const override { return usChannel == 0 ? 3 : 0; }
    bool IsChannelPosed(uint16_t usChannel) const override { return usChannel == 0 && !GetControlPointCount(0); }
    unsigned int GetControlHandle(uint16_t usChannel) const override
    {
        return usChannel == 0 ? m_uiHandle : INVALID_HANDLE;
    }
    void SetControlHandle(unsigned int uiHandle, uint16_t usChannel) override;
    // Holds the value for every time: the handle is cleared and the store released.
    void SetPoseValue(const NiPoint3& kValue);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBSplinePoint3Interpolator* pkDest, NiCopyContext& kContext);

protected:
    NiPoint3 m_kPoint3Value;
    unsigned int m_uiHandle;
};
