#pragma once
// Specular highlights: flags bit 0 on. The word keeps the other bits as they are read and written.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiSpecularProperty);

class NiSpecularProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiSpecularProperty);

public:
    static constexpr uint16_t SWITCH_MASK = 0x0001;
    static constexpr uint16_t DEFAULT_FLAGS = 0x0000;

    NiSpecularProperty();
    ~NiSpecularProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    // Whether specular highlights is on (flags bit 0).
    bool GetSpecular() const { return (m_usFlags & SWITCH_MASK) != 0; }
    void SetSpecular(bool bOn);

    int Type() const override { return SPECULAR; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSpecularProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
};
