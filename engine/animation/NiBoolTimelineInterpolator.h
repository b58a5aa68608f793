#pragma once
// A bool interpolator that never misses a pulse: when the sampled value is the same as at the
// previous update but a key of the opposite value was passed since (forward, or across the
// wrap when the time went back), the opposite value shows for this one update.

#include "engine/animation/NiBoolInterpolator.h"

NI_DECLARE_HANDLE(NiBoolTimelineInterpolator);

class NiBoolTimelineInterpolator : public NiBoolInterpolator
{
    NI_DECLARE_CLASS(NiBoolTimelineInterpolator);

public:
    NiBoolTimelineInterpolator();
    explicit NiBoolTimelineInterpolator(bool bValue);
    explicit NiBoolTimelineInterpolator(NiBoolData* pkData);
    ~NiBoolTimelineInterpolator() override;

    bool UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    unsigned int m_uiPreviousIdx;
    uint8_t m_bPreviousValue;
};
