#pragma once
// An on/off value from the step keys of an NiBoolData, or a posed value without key
// data. The value byte is 0, 1 or 2 (no value).
// Record: the value byte, then the u32 link id of the key data (taken at once).

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"

NI_DECLARE_HANDLE(NiBoolInterpolator);

class NiBoolInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiBoolInterpolator);

public:
    NiBoolInterpolator();
    explicit NiBoolInterpolator(bool bValue);
    explicit NiBoolInterpolator(NiBoolData* pkData);
    ~NiBoolInterpolator() override;

    bool UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue) override;
    bool SupportsBool() const override { return true; }
    void Collapse() override;
    void AddRangeBoundaryKeys(float fStart, float fEnd) override;
    NiInterpolatorPtr CopyForRange(float fStart, float fEnd) override;

    uint16_t GetKeyChannelCount() const override { return 1; }
    unsigned int GetKeyCount(uint16_t usChannel) const override;
    NiAnimationKey::KeyType GetKeyType(uint16_t usChannel) const override;
    NiAnimationKey::KeyContent GetKeyContent(uint16_t usChannel) const override;
    NiAnimationKey* GetKeyArray(uint16_t usChannel) const override;
    uint8_t GetKeyStride(uint16_t usChannel) const override;
    bool IsKeyChannelPosed(uint16_t usChannel) const override;

    // Releases the key data and holds the value for every time.
    void SetPoseValue(bool bValue);
    uint8_t GetPoseValue() const { return m_bBoolValue; }
    NiBoolData* GetData() const { return m_spBoolData; }
    void SetData(NiBoolData* pkData) { m_spBoolData = pkData; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    // The value at fTime from the keys (the key search moves m_uiLastIdx).
    uint8_t KeyValueAt(float fTime);
    const NiKeyChannel* Channel() const { return m_spBoolData ? &m_spBoolData->GetChannel() : nullptr; }

    uint8_t m_bBoolValue;
    NiBoolDataPtr m_spBoolData;
    unsigned int m_uiLastIdx;
};
