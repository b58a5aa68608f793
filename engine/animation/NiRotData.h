#pragma once
// One shareable key channel of rotation keys (CONTENT_ROTATION); interpolators reference it and keep
// their own search index. Record: u32 count, then the u32 key type and the keys when the
// count is not 0.

#include "engine/animation/NiKeyChannel.h"
#include "engine/system/NiObject.h"

NI_DECLARE_HANDLE(NiRotData);

class NiRotData : public NiObject
{
    NI_DECLARE_CLASS(NiRotData);

public:
    NiRotData();
    ~NiRotData() override;

    // Deletes the old keys and takes the new array over.
    void ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    void SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    NiAnimationKey* GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const;
    unsigned int GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiAnimationKey::KeyType GetKeyType() const { return m_kKeys.GetType(); }
    uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }
    NiAnimationKey* GetKeyArray() const { return m_kKeys.GetKeys(); }
    const NiKeyChannel& GetChannel() const { return m_kKeys; }
    void ExtendKeysToRange(float fStart, float fEnd) { m_kKeys.ExtendToRange(fStart, fEnd); }
    // A copy holding only the keys of [fStart, fEnd], shifted to start at 0.
    NiRotDataPtr GetSequenceData(float fStart, float fEnd);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    NiKeyChannel m_kKeys;
};
