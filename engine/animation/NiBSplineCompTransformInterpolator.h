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
    float GetOffset(uint16_t usChannel) const;
    float GetHalfRange(uint16_t usChannel) const;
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
    float* OffsetOf(uint16_t usChannel);
    float* HalfRangeOf(uint16_t usChannel);

    float m_fTransOffset;
    float m_fTransHalfRange;
    float m_fRotOffset;
    float m_fRotHalfRange;
    float m_fScaleOffset;
    float m_fScaleHalfRange;
};
