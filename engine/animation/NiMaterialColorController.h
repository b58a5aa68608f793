#pragma once
// Drives one colour of a material property (the low three bits of its colour flags: 0 ambient,
// 1 diffuse, 2 specular, 3 emissive; 4-7 nothing), each component clamped to [0, 1].
// Record: the base's, the u16 colour flags (from 10.0.1.2; older files keep them in the old
// controller flags), then before 10.1.0.104 the link of old position data.

#include "engine/animation/NiPoint3InterpController.h"

NI_DECLARE_HANDLE(NiMaterialColorController);

class NiMaterialColorController : public NiPoint3InterpController
{
    NI_DECLARE_CLASS(NiMaterialColorController);

public:
    NiMaterialColorController();
    ~NiMaterialColorController() override;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(NiPoint3& kValue) const override;
    enum Field : uint16_t
    {
        AMB = 0,
        DIFF = 1,
        SPEC = 2,
        SELF_ILLUM = 3
    };
    uint16_t GetColorFlags() const { return m_usColorFlags; }
    void SetColorFlags(uint16_t usFlags) { m_usColorFlags = usFlags; }
    unsigned int GetField() const { return m_usColorFlags & 0x7; }
    const char* ControllerName() const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(const NiPoint3& kValue) override;

    uint16_t m_usColorFlags;
};
