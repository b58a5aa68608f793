#pragma once
// A transform from three compact (16-bit) B-spline channels, each with its offset and
// half-range. Record: the float variant's, then six f32: translation, rotation and scale
// offset and half-range.

#include "engine/animation/NiBSplineTransformInterpolator.h"

NI_DECLARE_HANDLE(NiBSplineCompTransformInterpolator);

class NiBSplineCompTransformInterpolator : public NiBSplineTransformInterpolator
{
    NI_DECLARE_CLASS(NiBSplineCompTransformInterpolator);

public:
    NiBSplineCompTransformInterpolator();
    ~NiBSplineCompTransformInterpolator() override;

    bool UsesCompactControlPoints() const override { return true; }
    // FLT_MAX for a channel that does not exist; the setters ignore one.
    float GetOffset(uint16_t usChannel) const { return usChannel < 3 ? m_afOffset[usChannel] : FLT_MAX; }
    float GetHalfRange(uint16_t usChannel) const { return usChannel < 3 ? m_afHalfRange[usChannel] : FLT_MAX; }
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
    float m_afOffset[3];
    float m_afHalfRange[3];
};
