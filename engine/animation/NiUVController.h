#pragma once
// Rewrites one texture-coordinate set of a geometry's data from an NiUVData: the update only
// marks a change pending; the rewrite happens when the geometry is drawn (OnTargetDraw), once
// however many updates came between two draws. A rewrite undoes the previously applied offset
// and tiling and applies the new ones; a rewrite whose applied tiling is 0 is skipped and
// keeps the applied values.
// Record: the time controller's, u16 texture set, data link.

#include "engine/animation/NiUVData.h"
#include "engine/system/NiTimeController.h"

NI_DECLARE_HANDLE(NiUVController);

class NiUVController : public NiTimeController
{
    NI_DECLARE_CLASS(NiUVController);

public:
    NiUVController();
    ~NiUVController() override;

    NiUVData* GetData() const { return m_spData; }
    // The cache indexes restart and the key range follows the data.
    void SetData(NiUVData* pkData);
    // Replaces one channel's keys (data made when there is none).
    void SetKeys(NiUVData::Channel eChannel, NiAnimationKey* pkKeys, unsigned int uiCount,
                 NiAnimationKey::KeyType eType, bool bResetRange);
    void ResetKeyTimeRange();
    uint16_t GetTextureSet() const { return m_usTextureSet; }
    void SetTextureSet(uint16_t usSet) { m_usTextureSet = usSet; }

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool ChangesGeometryData() const override { return true; }
    void OnTargetDraw() override;
    bool CheckTargetKind() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    float ChannelValue(NiUVData::Channel eChannel, float fTime, float fDefault);

    unsigned int m_auiLastIdx[NiUVData::CHANNEL_COUNT];
    uint16_t m_usTextureSet;
    NiUVDataPtr m_spData;
    bool m_bPending;
};
