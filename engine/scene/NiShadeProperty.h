#pragma once
// Shading: flags bit 0 on means smooth (Gouraud) shading, off flat shading. The word keeps the other bits as they are
// read and written.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiShadeProperty);

class NiShadeProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiShadeProperty);

public:
    static constexpr uint16_t SWITCH_MASK = 0x0001;
    static constexpr uint16_t DEFAULT_FLAGS = 0x0001;

    NiShadeProperty();
    ~NiShadeProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    // Whether smooth shading is on (flags bit 0).
    bool GetSmooth() const { return (m_usFlags & SWITCH_MASK) != 0; }
    void SetSmooth(bool bOn);

    int Type() const override { return SHADE; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiShadeProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
};
