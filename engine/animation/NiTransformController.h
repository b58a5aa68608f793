#pragma once
// Moves one scene-graph object: the valid parts of its interpolator's transform become the
// target's local translation, rotation and (absolute) scale.
// Record: the single-interpolator controller's; files before 10.1.0.104 link old transform
// data instead (rebuilt as a collapsed transform interpolator). The older name is
// NiKeyframeController.

#include "engine/animation/NiSingleInterpController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiAVObject.h"

#include <cmath>

NI_DECLARE_HANDLE(NiTransformController);

class NiTransformController : public NiSingleInterpController
{
    NI_DECLARE_CLASS(NiTransformController);

public:
    NiTransformController();
    ~NiTransformController() override;

    void Update(float fTime) override;
    bool ChangesTransform() const override { return true; }
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    // An accumulating blend (root motion) when asked, else the plain transform blend.
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, bool bAccumulate,
                                                 float fWeightThreshold, uint8_t ucArraySize) const;
    using NiSingleInterpController::MakeBlendInterpolator;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    bool AcceptsTarget(NiObjectNET* pkTarget) const override;

    // The valid parts of kValue written into the object (the scale as its absolute value).
    static void WriteTransform(NiAVObject* pkObject, const NiQuatTransform& kValue)
    {
        if (kValue.IsTranslateValid())
            pkObject->SetTranslate(kValue.m_kTranslate);
        if (kValue.IsRotateValid())
            kValue.m_kRotate.ToRotation(pkObject->GetLocalTransformRef().m_Rotate);
        if (kValue.IsScaleValid())
            pkObject->SetScale(std::fabs(kValue.m_fScale));
    }
    // The object's local transform with the rotation as a quaternion.
    static NiQuatTransform ReadTransform(const NiAVObject* pkObject);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
};

typedef NiTransformController NiKeyframeController;
