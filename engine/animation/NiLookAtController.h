#pragma once
// The older look-at controller: the aiming rotation of the look-at interpolator written
// straight into its target's local rotation. Record after the time controller's: flags (u16,
// from 10.0.1.2 on; older files: the old controller flags >> 5) and the link of the object
// looked at.

#include "engine/system/NiTimeController.h"

#include <cstdint>

class NiAVObject;

NI_DECLARE_HANDLE(NiLookAtController);

class NiLookAtController : public NiTimeController
{
    NI_DECLARE_CLASS(NiLookAtController);

public:
    NiLookAtController();
    ~NiLookAtController() override;

    void Update(float fTime) override;
    bool ChangesTransform() const override { return true; }
    bool CheckTargetKind() override;

    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* pkLookAt) { m_pkLookAt = pkLookAt; }
    uint16_t GetLookAtFlags() const { return m_usLookAtFlags; }
    void SetLookAtFlags(uint16_t usFlags) { m_usLookAtFlags = usFlags; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    uint16_t m_usLookAtFlags;
    NiAVObject* m_pkLookAt;
};
