#pragma once
// The base of the controllers that take their value from an interpolator and write it into
// their target. A controller sequence can bind its own interpolators through the operations
// below and take control (the manager-controlled bit of the flags); the controller then no
// longer evaluates its own time.

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/system/NiTimeController.h"

class NiObjectNET;

NI_DECLARE_HANDLE(NiInterpController);

class NiInterpController : public NiTimeController
{
    NI_DECLARE_CLASS(NiInterpController);

public:
    static constexpr uint16_t INVALID_INDEX = 0xFFFF;

    ~NiInterpController() override;

    // The target is set and of a kind the controller drives.
    bool CheckTargetKind() override = 0;
    bool HasValidTarget() { return CheckTargetKind(); }

    virtual uint16_t InterpolatorCount() const = 0;
    virtual const char* InterpolatorName(uint16_t usIndex) const = 0;
    // INVALID_INDEX for none.
    virtual uint16_t InterpolatorIndex(const char* pcName) const = 0;
    virtual NiInterpolator* InterpolatorAt(uint16_t usIndex) const = 0;
    virtual void PutInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) = 0;
    // True and nothing changed when manager controlled; else the key times from the
    // interpolators (0 and 0 first).
    virtual bool RefreshKeyTimeRange();
    virtual const char* ControllerName() const { return nullptr; }
    virtual NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) = 0;
    virtual void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) = 0;
    virtual NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled,
                                                         float fWeightThreshold, uint8_t ucArraySize) const = 0;
    virtual void CoverTimeRange(float fStart, float fEnd) = 0;
    virtual bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const = 0;
    virtual bool AcceptsTarget(NiObjectNET* pkTarget) const = 0;

    uint16_t GetInterpolatorCount() const { return InterpolatorCount(); }
    const char* GetInterpolatorName(uint16_t usIndex) const { return InterpolatorName(usIndex); }
    uint16_t FindInterpolatorIndex(const char* pcName) const { return InterpolatorIndex(pcName); }
    NiInterpolator* GetInterpolator(uint16_t usIndex = 0) const { return InterpolatorAt(usIndex); }
    void SetInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex = 0)
    {
        PutInterpolator(pkInterpolator, usIndex);
    }
    bool RecomputeKeyTimeRange() { return RefreshKeyTimeRange(); }
    const char* GetControllerIDText() const { return ControllerName(); }
    void ApplyPoseToInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex = 0)
    {
        MatchPoseInterpolator(pkInterpolator, usIndex);
    }
    void ExtendKeysToRange(float fStart, float fEnd) { CoverTimeRange(fStart, fEnd); }
    bool AcceptsTargetKind(NiObjectNET* pkTarget) const { return AcceptsTarget(pkTarget); }

    // CoverTimeRange on every interpolator controller of the object, its properties and,
    // for a node, its subtree.
    static void CoverTimeRangeInTree(NiObjectNET* pkObject, float fStart, float fEnd);

    void LoadBinary(NiObjectStream& kStream) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiInterpController* pkDest, NiCopyContext& kContext);

protected:
    NiInterpController();
};
