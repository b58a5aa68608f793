#pragma once
// Named moments of an animation: an array of (time, text) keys carried as extra data (a block
// array: its element count sits in front of it).
// Record after the extra data's: u32 count, then per key the f32 time and the text (a string
// table index after 20.1.0.0, else u32 length and characters).

#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiSharedString.h"

class NiTextKey : public NiMemObject
{
public:
    NiTextKey() = default;
    NiTextKey(float fTime, const char* pcText) : m_fTime(fTime), m_kText(pcText) {}

    float GetTime() const { return m_fTime; }
    void SetTime(float fTime) { m_fTime = fTime; }
    const NiSharedString& GetText() const { return m_kText; }
    void SetText(const NiSharedString& kText) { m_kText = kText; }

    void LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    void RegisterForSave(NiObjectStream& kStream) const;

private:
    float m_fTime = 0.0f;
    NiSharedString m_kText;
};

NI_DECLARE_HANDLE(NiTextKeyExtraData);

class NiTextKeyExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiTextKeyExtraData);

public:
    NiTextKeyExtraData();
    // Takes a copy of the keys.
    NiTextKeyExtraData(const NiTextKey* pkKeys, unsigned int uiCount);
    ~NiTextKeyExtraData() override;

    NiTextKey* GetKeys(unsigned int& uiCount) const
    {
        uiCount = m_uiNumKeys;
        return m_pkKeys;
    }
    // Replaces the keys by copies; false when no storage could be had (the old keys stay).
    bool SetKeys(const NiTextKey* pkKeys, unsigned int uiCount);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Equal keys (times and texts); the name is not compared.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    void FreeKeys();

    unsigned int m_uiNumKeys;
    NiTextKey* m_pkKeys;
};
