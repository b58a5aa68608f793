#pragma once
// A rotation from the keys of an NiRotData, or a posed value without key data;
// its time range looks into an Euler key's axes.
// Record: the posed value, then the u32 link id of the key data (taken at once).

#include "engine/animation/NiRotData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"

NI_DECLARE_HANDLE(NiQuaternionInterpolator);

class NiQuaternionInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiQuaternionInterpolator);

public:
    NiQuaternionInterpolator();
    explicit NiQuaternionInterpolator(const NiQuaternion& kValue);
    explicit NiQuaternionInterpolator(NiRotData* pkData);
    ~NiQuaternionInterpolator() override;

    bool UpdateQuaternion(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue) override;
    bool SupportsQuaternion() const override { return true; }
    void Collapse() override;
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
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
    void SetPoseValue(const NiQuaternion& kValue);
    const NiQuaternion& GetPoseValue() const { return m_kQuaternionValue; }
    NiRotData* GetData() const { return m_spQuaternionData; }
    void SetData(NiRotData* pkData) { m_spQuaternionData = pkData; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    const NiKeyChannel* Channel() const { return m_spQuaternionData ? &m_spQuaternionData->GetChannel() : nullptr; }

    NiQuaternion m_kQuaternionValue;
    NiRotDataPtr m_spQuaternionData;
    unsigned int m_uiLastIdx;
};
