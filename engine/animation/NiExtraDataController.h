#pragma once
// The base of the controllers that animate a named extra data of their target. The extra data
// is found by name on the target and held; only an extra data of the class the controller
// drives is taken (another class under that name is left alone, and the target is refused).
// Record: the single-interpolator controller's, then the extra data name.

#include "engine/animation/NiSingleInterpController.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSharedString.h"

NI_DECLARE_HANDLE(NiExtraDataController);

class NiExtraDataController : public NiSingleInterpController
{
    NI_DECLARE_CLASS(NiExtraDataController);

public:
    ~NiExtraDataController() override;

    const NiSharedString& GetExtraDataName() const { return m_kExtraDataName; }
    // Names another extra data and binds it on the current target.
    void SetExtraDataName(const NiSharedString& kName);
    NiExtraData* GetExtraData() const { return m_spExtraData; }

    void SetTarget(NiObjectNET* pkTarget) override;
    const char* ControllerName() const override { return m_kExtraDataName.c_str(); }
    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    // The class of extra data the controller writes into.
    virtual const NiClassInfo* DrivenExtraDataClass() const = 0;

    void LoadBinary(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiExtraDataController* pkDest, NiCopyContext& kContext);

protected:
    NiExtraDataController();
    explicit NiExtraDataController(const NiSharedString& kName);

    void BindExtraData();
    // Before 10.1.0.104 the controller linked key data: the link pass makes a collapsed
    // interpolator over it.
    void LoadOldDataLink(NiObjectStream& kStream);
    template <class Data, class Interp> void ResolveOldDataLink(NiObjectStream& kStream)
    {
        if (kStream.GetFileVersion() >= OLD_DATA_LINK_BEFORE)
            return;
        if (Data* pkData = kStream.ReadObjectLinkAs<Data>()) {
            m_spInterpolator = new Interp(pkData);
            m_spInterpolator->Collapse();
        }
    }
    static constexpr unsigned int OLD_DATA_LINK_BEFORE = 0x0A010068;

    NiSharedString m_kExtraDataName;
    NiExtraDataPtr m_spExtraData;
};
