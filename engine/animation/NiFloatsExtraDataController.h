#pragma once
// Animates one element of an NiFloatsExtraData (ignored when the index is out of range).
// Record: the extra-data controller's, i32 index, then before 10.1.0.104 the link of old
// float data.

#include "engine/animation/NiExtraDataController.h"

NI_DECLARE_HANDLE(NiFloatsExtraDataController);

class NiFloatsExtraDataController : public NiExtraDataController
{
    NI_DECLARE_CLASS(NiFloatsExtraDataController);

public:
    NiFloatsExtraDataController();
    explicit NiFloatsExtraDataController(const NiSharedString& kName);
    ~NiFloatsExtraDataController() override;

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
    float ReadValue() const;

    int m_iFloatsExtraDataIndex;
    mutable NiSharedString m_kControllerName;
};
