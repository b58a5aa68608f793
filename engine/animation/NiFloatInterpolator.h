#pragma once
// A float from the keys of an NiFloatData, or a posed value without key data.
// Record: the posed value, then the u32 link id of the key data (taken at once).

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"

NI_DECLARE_HANDLE(NiFloatInterpolator);

class NiFloatInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiFloatInterpolator);

public:
    NiFloatInterpolator();
    explicit NiFloatInterpolator(float fValue);
    explicit NiFloatInterpolator(NiFloatData* pkData);
    ~NiFloatInterpolator() override;

    bool UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue) override;
    bool SupportsFloat() const override { return true; }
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
    void SetPoseValue(float fValue);
    float GetPoseValue() const { return m_fFloatValue; }
    NiFloatData* GetData() const { return m_spFloatData; }
    void SetData(NiFloatData* pkData) { m_spFloatData = pkData; }
    // Hands the keys to the key data (made when there is none); a count of 0 empties it.
    void SetKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    const NiKeyChannel* Channel() const { return m_spFloatData ? &m_spFloatData->GetChannel() : nullptr; }

    float m_fFloatValue;
    NiFloatDataPtr m_spFloatData;
    unsigned int m_uiLastIdx;
};
