#pragma once
// A point from the keys of an NiPosData, or a posed value without key data.
// Record: the posed value, then the u32 link id of the key data (taken at once).

#include "engine/animation/NiPosData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"

NI_DECLARE_HANDLE(NiPoint3Interpolator);

class NiPoint3Interpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiPoint3Interpolator);

public:
    NiPoint3Interpolator();
    explicit NiPoint3Interpolator(const NiPoint3& kValue);
    explicit NiPoint3Interpolator(NiPosData* pkData);
    ~NiPoint3Interpolator() override;

    bool UpdatePoint3(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue) override;
    bool SupportsPoint3() const override { return true; }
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
    void SetPoseValue(const NiPoint3& kValue);
    const NiPoint3& GetPoseValue() const { return m_kPoint3Value; }
    NiPosData* GetData() const { return m_spPoint3Data; }
    void SetData(NiPosData* pkData) { m_spPoint3Data = pkData; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    const NiKeyChannel* Channel() const { return m_spPoint3Data ? &m_spPoint3Data->GetChannel() : nullptr; }

    NiPoint3 m_kPoint3Value;
    NiPosDataPtr m_spPoint3Data;
    unsigned int m_uiLastIdx;
};
