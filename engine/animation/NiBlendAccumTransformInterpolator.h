#pragma once
// Root motion: the blend keeps, per item, the motion since the previous update and adds the
// blended motion to an accumulated transform that never jumps back when an animation loops.
// With one item the output is the accumulated transform times the item's current value (a
// whole cycle's motion is folded in at each wrap); with more, the accumulated transform is the
// output itself. Adding and removing items folds the departing pose in, so the output stays
// continuous.
// Record: the blend record, then per slot last value, delta and reference frame, then the
// accumulated value.

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/system/NiMatrix3.h"

NI_DECLARE_HANDLE(NiBlendAccumTransformInterpolator);

class NiBlendAccumTransformInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS(NiBlendAccumTransformInterpolator);

public:
    class AccumItem : public NiMemObject
    {
    public:
        AccumItem() { ClearValues(); }
        void ClearValues();
        float m_fLastTime;
        NiQuatTransform m_kLastValue;
        NiQuatTransform m_kDelta;
        NiMatrix3 m_kRefFrame;
    };

    NiBlendAccumTransformInterpolator();
    NiBlendAccumTransformInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);
    ~NiBlendAccumTransformInterpolator() override;

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    uint8_t AddItem(NiInterpolator* pkInterpolator, float fWeight, int8_t cPriority, float fEaseSpinner) override;
    NiInterpolatorPtr RemoveItem(uint8_t ucIndex) override;
    bool AcceptsInterpolator(NiInterpolator* pkInterpolator) override { return pkInterpolator->SupportsTransform(); }
    bool GrowItemArray() override;
    virtual bool GetAccumTransform(NiQuatTransform& kValue) const;

    // Restarts the accumulation: invalid markers with one item, else the identity.
    void ResetAccumTransform();
    // The given parts that are valid become the accumulated ones.
    void SetAccumTransform(const NiQuatTransform& kValue);
    // The next update starts the accumulation afresh from the items' current values.
    void RestartAccumulation() { m_bAccumReset = true; }
    const NiQuatTransform& GetAccumValue() const { return m_kAccumValue; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    static NiQuatTransform Identity();
    NiQuatTransform ValueAt(NiInterpolator* pkInterpolator, float fTime) const;
    bool UpdateSingle(float fTime, NiQuatTransform& kValue);
    void AdvanceItem(uint8_t ucIndex, float fTime);
    bool UpdateMulti(NiQuatTransform& kValue);

    NiQuatTransform m_kAccumValue;
    AccumItem* m_pkAccumItems;
    bool m_bAccumReset;
    NiObjectNET* m_pkUpdateTarget;
};
