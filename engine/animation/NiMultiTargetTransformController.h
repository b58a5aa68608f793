#pragma once
// Moves many objects of one character at once: one blend transform interpolator per target
// (the sequences put their interpolators into them). Only targets whose selective-update bit
// is set are written; there is no update test.
// Record: the interpolator controller's, u16 slot count, one target link per slot. The blend
// interpolators are not streamed.

#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiInterpController.h"

class NiAVObject;

NI_DECLARE_HANDLE(NiMultiTargetTransformController);

class NiMultiTargetTransformController : public NiInterpController
{
    NI_DECLARE_CLASS(NiMultiTargetTransformController);

public:
    NiMultiTargetTransformController();
    ~NiMultiTargetTransformController() override;

    // Empty blend interpolators and target slots; false when no storage could be had.
    bool SetInterpolatorCount(uint16_t usCount);
    NiAVObject* GetTarget(uint16_t usIndex) const { return usIndex < m_usNumInterps ? m_ppkTargets[usIndex] : nullptr; }
    void SetTarget(uint16_t usIndex, NiAVObject* pkTarget);
    using NiTimeController::SetTarget;

    void Update(float fTime) override;
    bool CheckTargetKind() override;
    uint16_t InterpolatorCount() const override { return m_usNumInterps; }
    const char* InterpolatorName(uint16_t usIndex) const override;
    uint16_t InterpolatorIndex(const char* pcName) const override;
    NiInterpolator* InterpolatorAt(uint16_t usIndex) const override;
    void PutInterpolator(NiInterpolator*, uint16_t) override {}
    bool RefreshKeyTimeRange() override;
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator*, uint16_t) override {}
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    void CoverTimeRange(float fStart, float fEnd) override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    bool AcceptsTarget(NiObjectNET* pkTarget) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    void FreeSlots();
    // Asks for the lines of a slot's target and blend.
    void PrefetchSlot(uint16_t usIndex) const;

    NiBlendTransformInterpolatorPtr* m_pspBlendInterps;
    NiAVObject** m_ppkTargets;
    uint16_t m_usNumInterps;
};
