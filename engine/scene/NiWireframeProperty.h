#pragma once
// Fill mode: flags bit 0 on means wireframe, off solid. The word keeps the other bits as they are read and written.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiWireframeProperty);

class NiWireframeProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiWireframeProperty);

public:
    static constexpr uint16_t SWITCH_MASK = 0x0001;
    static constexpr uint16_t DEFAULT_FLAGS = 0x0000;

    NiWireframeProperty();
    ~NiWireframeProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    // Whether wireframe drawing is on (flags bit 0).
    bool GetWireframe() const { return (m_usFlags & SWITCH_MASK) != 0; }
    void SetWireframe(bool bOn);

    int Type() const override { return WIREFRAME; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiWireframeProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
};
