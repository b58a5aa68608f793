#pragma once
// Keeps the time a binary shader's time constants read current on its geometry: a float extra
// data named "WBT_UpdateTime" that every update sets to the time passed in. Never written to a
// scene file; a geometry gets a fresh controller when its binary shader is set up.

#include "engine/dx9/NiD3DController.h"
#include "engine/system/NiExtraData.h"

NI_DECLARE_HANDLE(NiD3DTimeSyncController);

class NiD3DTimeSyncController : public NiD3DController
{
    NI_DECLARE_CLASS(NiD3DTimeSyncController);

public:
    NiD3DTimeSyncController();
    ~NiD3DTimeSyncController() override;

    static const char* GetTimeDataName() { return "WBT_UpdateTime"; }
    // The controller a scene file or a copy makes: flag bit 6 cleared.
    static NiD3DTimeSyncController* CreateForStream();

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream&) override {}
    void ResolveLinks(NiObjectStream&) override {}
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream&) override {}
    bool IsEqual(const NiObject* pkOther) const override { return NiTimeController::IsEqual(pkOther); }
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool TargetIsRequiredType() const;
    bool CheckTargetKind() override { return TargetIsRequiredType(); }

    NiFloatExtraData* GetTimeData() const { return m_spTimeData; }

private:
    NiRefHandle<NiFloatExtraData> m_spTimeData;
};
