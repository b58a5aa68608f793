#pragma once
// The older key-holding float controller: float keys of its own (an NiFloatData) searched
// from its last key index. A controller without data (a null link in its file) saves a null
// link, compares equal only to one without data, and copies without data.
// Record: the time controller's, then the float data link.

#include "engine/animation/NiFloatData.h"
#include "engine/system/NiTimeController.h"

NI_DECLARE_HANDLE(NiFloatController);

class NiFloatController : public NiTimeController
{
    NI_DECLARE_CLASS(NiFloatController);

public:
    ~NiFloatController() override;

    NiFloatData* GetData() const { return m_spFloatData; }
    void SetData(NiFloatData* pkData) { m_spFloatData = pkData; }
    // Null with 0, 0, 0 without data.
    NiAnimationKey* GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const;
    // The data (made when there is none) takes the keys over; the key times follow them.
    void ReplaceKeys(unsigned int uiCount, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType);
    void SetKeys(unsigned int uiCount, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType)
    {
        ReplaceKeys(uiCount, pkKeys, eType);
    }

    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiFloatController* pkDest, NiCopyContext& kContext);

protected:
    NiFloatController();
    // The keys' value at the scaled time; false without keys.
    bool KeyValueAt(float fTime, float& fValue);

    unsigned int m_uiLastIdx;
    NiFloatDataPtr m_spFloatData;
};
