#pragma once
// The control points of B-spline channels, back to back, as floats or as 16-bit values
// quantised per channel (offset and half-range kept by the interpolator). A handle is the
// index of a channel's first value; INVALID_HANDLE means no control points.
// Record: u32 float count and the floats, u32 compact count and the 16-bit values.

#include "engine/animation/NiBSplineBasisData.h"
#include "engine/system/NiObject.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiBSplineData);

class NiBSplineData : public NiObject
{
    NI_DECLARE_CLASS(NiBSplineData);

public:
    static constexpr unsigned int INVALID_HANDLE = 65535;

    NiBSplineData();
    ~NiBSplineData() override;

    // Appends a channel; the handle of its first value (INVALID_HANDLE when no storage).
    unsigned int AppendControlPoints(const float* pfValues, unsigned int uiPoints, unsigned int uiDimension);
    unsigned int AppendCompactControlPoints(const float* pfValues, unsigned int uiPoints, unsigned int uiDimension,
                                            float& fOffset, float& fHalfRange);
    // Whether uiPoints points of uiDimension values from the handle lie in the store.
    bool HasControlPoints(unsigned int uiHandle, unsigned int uiPoints, unsigned int uiDimension) const;
    bool HasCompactControlPoints(unsigned int uiHandle, unsigned int uiPoints, unsigned int uiDimension) const;
    const float* GetControlPoint(unsigned int uiHandle, unsigned int uiIndex, unsigned int uiDimension) const;
    const int16_t* GetCompactControlPoint(unsigned int uiHandle, unsigned int uiIndex, unsigned int uiDimension) const;
    unsigned int GetControlPointCount() const { return m_uiControlPointCount; }
    unsigned int GetCompactControlPointCount() const { return m_uiCompactControlPointCount; }

    // The curve at t; the caller has checked the channel's points (HasControlPoints) and the
    // basis's count. uiDimension is at most 4.
    void EvaluateDegree3(float fTime, float* pfOut, unsigned int uiDimension, NiBSplineBasisData* pkBasis,
                         unsigned int uiHandle) const;
    void EvaluateCompactDegree3(float fTime, float* pfOut, unsigned int uiDimension, NiBSplineBasisData* pkBasis,
                                unsigned int uiHandle, float fOffset, float fHalfRange) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    float* m_pfControlPoints;
    int16_t* m_psCompactControlPoints;
    unsigned int m_uiControlPointCount;
    unsigned int m_uiCompactControlPointCount;
};
