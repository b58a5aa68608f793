#pragma once
// The older path controller: the path algorithm of the path interpolator writing its target's
// local translation and, when following, rotation directly. Record after the time controller's:
// as the path interpolator's, the flags from 10.0.1.2 on (older files: the old controller flags
// shifted right by 5).

#include "engine/animation/NiPathCurve.h"
#include "engine/system/NiTimeController.h"

NI_DECLARE_HANDLE(NiPathController);

class NiPathController : public NiTimeController
{
    NI_DECLARE_CLASS(NiPathController);

public:
    NiPathController();
    ~NiPathController() override;

    void Update(float fTime) override;
    bool ChangesTransform() const override { return true; }
    bool CheckTargetKind() override;

    NiPathCurve& GetPath() { return m_kPath; }
    const NiPathCurve& GetPath() const { return m_kPath; }
    void ReplacePathKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kPath.SetPathKeys(pkKeys, uiCount, eType);
    }
    // The low and high key times follow the percentage keys.
    void ReplacePctKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    NiPathCurve m_kPath;
};
