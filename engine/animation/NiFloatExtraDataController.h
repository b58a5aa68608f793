/*
 * Declares a controller that moves one float between an interpolator and the bound extra data:
 * updates write it, the pose methods read it back. It adds no fields of its own, so copying,
 * comparing and saving rest on the base class.
 */
#pragma once
// Animates the value of an NiFloatExtraData.
// Record: the extra-data controller's; before 10.1.0.104 the link of old float data.

#include "engine/animation/NiExtraDataController.h"

NI_DECLARE_HANDLE(NiFloatExtraDataController);

class NiFloatExtraDataController : public NiExtraDataController
{
    NI_DECLARE_CLASS(NiFloatExtraDataController);

public:
    NiFloatExtraDataController();
    explicit NiFloatExtraDataController(const NiSharedString& kName);
    ~NiFloatExtraDataController() override;

    void Update(float fTime) override;
    const NiClassInfo* DrivenExtraDataClass() const override;
    // The index is ignored here and in the three methods below, because the controller drives just
    // one value.
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    // Changes only an NiFloatInterpolator, which loses any key data it had.
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    // The bound extra data's current value.
    float ReadValue() const;
};
