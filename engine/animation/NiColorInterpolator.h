#pragma once
// A colour from the keys of an NiColorData, or a posed value without key data.
// Record: the posed value, then the u32 link id of the key data (taken at once).

#include "engine/animation/NiColorData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"

NI_DECLARE_HANDLE(NiColorInterpolator);

class NiColorInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiColorInterpolator);

public:
    NiColorInterpolator();
    explicit NiColorInterpolator(const NiColorA& kValue);
    explicit NiColorInterpolator(NiColorData* pkData);
    ~NiColorInterpolator() override;

    bool UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue) override;
    bool SupportsColor() const override { return true; }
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
    void SetPoseValue(const NiColorA& kValue);
    const NiColorA& GetPoseValue() const { return m_kColorValue; }
    NiColorData* GetData() const { return m_spColorData; }
    void SetData(NiColorData* pkData) { m_spColorData = pkData; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    const NiKeyChannel* Channel() const { return m_spColorData ? &m_spColorData->GetChannel() : nullptr; }

    NiColorA m_kColorValue;
    NiColorDataPtr m_spColorData;
    unsigned int m_uiLastIdx;
};
