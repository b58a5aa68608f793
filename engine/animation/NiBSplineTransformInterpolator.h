#pragma once
// A transform from three B-spline channels (translation, rotation, scale), each part without
// control points taken from the posed transform; the rotation is normalised after evaluation.
// Record: the B-spline interpolator's, the transform (validity bytes up to 10.1.0.109), the
// three u32 handles.

#include "engine/animation/NiBSplineInterpolator.h"

NI_DECLARE_HANDLE(NiBSplineTransformInterpolator);

class NiBSplineTransformInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS(NiBSplineTransformInterpolator);

public:
    enum Channel : uint16_t
    {
        POSITION = 0,
        ROTATION = 1,
        SCALE = 2
    };

    NiBSplineTransformInterpolator();
    explicit NiBSplineTransformInterpolator(const NiQuatTransform& kPose);
    NiBSplineTransformInterpolator(NiBSplineData* pkData, unsigned int uiTransHandle, unsigned int uiRotHandle,
                                   unsigned int uiScaleHandle, NiBSplineBasisData* pkBasisData);
    ~NiBSplineTransformInterpolator() override;

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    uint16_t GetChannelCount() const override { return 3; }
    unsigned int GetDimension(uint16_t usChannel) const override;
    unsigned int GetDegree(uint16_t usChannel) const override { return usChannel < 3 ? 3 : 0; }
    bool IsChannelPosed(uint16_t usChannel) const override;
    unsigned int GetControlHandle(uint16_t usChannel) const override;
    void SetControlHandle(unsigned int uiHandle, uint16_t usChannel) override;

    // Each sets its part and clears that channel's handle (the store is kept).
    void SetPoseTranslate(const NiPoint3& kTranslate);
    void SetPoseRotate(const NiQuaternion& kRotate);
    void SetPoseScale(float fScale);
    // All three, the handles cleared and the store released.
    void SetPoseValue(const NiQuatTransform& kPose);
    const NiQuatTransform& GetPoseValue() const { return m_kTransform; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBSplineTransformInterpolator* pkDest, NiCopyContext& kContext);

protected:
    NiQuatTransform m_kTransform;
    unsigned int m_auiHandles[3];
};
