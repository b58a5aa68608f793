#pragma once
// A compact (16-bit) float from one B-spline channel, or its posed value without control points.
// Record: the float variant's, then the f32 offset and half-range.

#include "engine/animation/NiBSplineFloatInterpolator.h"

NI_DECLARE_HANDLE(NiBSplineCompFloatInterpolator);

class NiBSplineCompFloatInterpolator : public NiBSplineFloatInterpolator
{
    NI_DECLARE_CLASS(NiBSplineCompFloatInterpolator);

public:
    NiBSplineCompFloatInterpolator();
    NiBSplineCompFloatInterpolator(NiBSplineData* pkData, unsigned int uiHandle, NiBSplineBasisData* pkBasisData,
                                   float fOffset, float fHalfRange);
    ~NiBSplineCompFloatInterpolator() override;

    bool UsesCompactControlPoints() const override { return true; }
    // FLT_MAX for a channel that does not exist; the setters ignore one.
    float GetOffset(uint16_t usChannel) const { return usChannel == 0 ? m_fOffset : FLT_MAX; }
    float GetHalfRange(uint16_t usChannel) const { return usChannel == 0 ? m_fHalfRange : FLT_MAX; }
    void SetOffset(float fOffset, uint16_t usChannel);
    void SetHalfRange(float fHalfRange, uint16_t usChannel);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    float ChannelOffset(uint16_t usChannel) const override { return GetOffset(usChannel); }
    float ChannelHalfRange(uint16_t usChannel) const override { return GetHalfRange(usChannel); }

private:
    float m_fOffset;
    float m_fHalfRange;
};
