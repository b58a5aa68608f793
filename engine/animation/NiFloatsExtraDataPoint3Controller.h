/*
 * Declares a controller that applies an interpolated point to three consecutive floats of an extra
 * data object, overriding the base's hooks for updating, for making and matching interpolators,
 * and for copying, saving and comparing.
 */
#pragma once
// Animates three elements (index, index + 1, index + 2) of an NiFloatsExtraData as a point;
// each out of range is ignored. Record: the extra-data controller's, then the i32 index.

#include "engine/animation/NiExtraDataController.h"

NI_DECLARE_HANDLE(NiFloatsExtraDataPoint3Controller);

class NiFloatsExtraDataPoint3Controller : public NiExtraDataController
{
    NI_DECLARE_CLASS(NiFloatsExtraDataPoint3Controller);

public:
    NiFloatsExtraDataPoint3Controller();
    explicit NiFloatsExtraDataPoint3Controller(const NiSharedString& kName);
    ~NiFloatsExtraDataPoint3Controller() override;

    void Update(float fTime) override;
    const NiClassInfo* DrivenExtraDataClass() const override;
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    int GetFloatsExtraDataIndex() const { return m_iFloatsExtraDataIndex; }
    void SetFloatsExtraDataIndex(int iIndex);
    // "name[index]".
    const char* ControllerName() const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    // The bound extra data's current value.
    NiPoint3 ReadValue() const;

    // Element that takes the point's first component; with 4, the point covers elements 4, 5 and
    // 6.
    int m_iFloatsExtraDataIndex;
    // Mutable because ControllerName is const and returns a bare character pointer: the
    // "name[index]" text it hands out needs storage that outlives the call.
    mutable NiSharedString m_kControllerName;
};
