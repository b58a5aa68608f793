#pragma once
// Fog. Flags: bit 0 fog on; bits 1-2 the fog function (0 linear in depth, 1 by squared range,
// other values switch fog off). The fog depth is the share of the view depth that fog fades
// over; the colour is what objects fade to. Constructed with fog off, depth 1 and black.

#include "engine/scene/NiProperty.h"
#include "engine/system/NiColor.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiFogProperty);

class NiFogProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiFogProperty);

public:
    enum FogFunction
    {
        FOG_Z_LINEAR = 0,
        FOG_RANGE_SQ = 1,
        FOG_MAX_MODES = 4
    };

    static constexpr uint16_t FOG_MASK = 0x0001;
    static constexpr uint16_t FOG_FUNCTION_MASK = 0x0006;
    static constexpr unsigned int FOG_FUNCTION_POS = 1;

    NiFogProperty();
    ~NiFogProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetFog() const { return (m_usFlags & FOG_MASK) != 0; }
    void SetFog(bool bFog);
    FogFunction GetFogFunction() const
    {
        return static_cast<FogFunction>((m_usFlags & FOG_FUNCTION_MASK) >> FOG_FUNCTION_POS);
    }
    void SetFogFunction(FogFunction eFunction);
    float GetDepth() const { return m_fDepth; }
    void SetDepth(float fDepth) { m_fDepth = fDepth; }
    const NiColor& GetFogColor() const { return m_kColor; }
    void SetFogColor(const NiColor& kColor) { m_kColor = kColor; }

    int Type() const override { return FOG; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiFogProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
    float m_fDepth;
    NiColor m_kColor;
};
