#pragma once
// Four float key channels that animate texture coordinates (U offset, V offset, U tiling,
// V tiling), and the four values last applied to the coordinates (0, 0, 1, 1 at first and
// after every load), so each rewrite can undo the previous one.
// Record: the four channels in that order as NiFloatData's; the applied values are not stored.

#include "engine/animation/NiKeyChannel.h"
#include "engine/system/NiObject.h"

NI_DECLARE_HANDLE(NiUVData);

class NiUVData : public NiObject
{
    NI_DECLARE_CLASS(NiUVData);

public:
    enum Channel : unsigned int
    {
        U_OFFSET = 0,
        V_OFFSET = 1,
        U_TILING = 2,
        V_TILING = 3,
        CHANNEL_COUNT = 4
    };

    NiUVData();
    ~NiUVData() override;

    NiKeyChannel& GetChannel(Channel eChannel) { return m_akChannels[eChannel]; }
    const NiKeyChannel& GetChannel(Channel eChannel) const { return m_akChannels[eChannel]; }
    NiAnimationKey* GetKeys(Channel eChannel, unsigned int& uiCount, NiAnimationKey::KeyType& eType,
                            uint8_t& ucKeySize) const;
    void ReplaceKeys(Channel eChannel, NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_akChannels[eChannel].Replace(pkKeys, uiCount, eType);
    }
    void SetKeysNoDelete(Channel eChannel, NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_akChannels[eChannel].SetNoDelete(pkKeys, uiCount, eType);
    }
    void InsertRangeBoundaryKeys(float fStart, float fEnd);

    float GetAppliedValue(Channel eChannel) const { return m_afApplied[eChannel]; }
    void SetAppliedValue(Channel eChannel, float fValue) { m_afApplied[eChannel] = fValue; }
    void ResetAppliedValues();

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    NiKeyChannel m_akChannels[CHANNEL_COUNT];
    float m_afApplied[CHANNEL_COUNT];
};
