#pragma once
// How vertex colours take part in lighting. Flags: bit 3 the lighting mode (set: emissive,
// ambient and diffuse; clear: emissive only); bits 4-5 the source vertex mode (0 vertex
// colours ignored, 1 they give the emissive colour, 2 the ambient and diffuse colours).
// Constructed with 0x0008: lighting emissive, ambient and diffuse; vertex colours ignored.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiVertexColorProperty);

class NiVertexColorProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiVertexColorProperty);

public:
    enum SourceVertexMode
    {
        SOURCE_IGNORE = 0,
        SOURCE_EMISSIVE = 1,
        SOURCE_AMB_DIFF = 2,
        SOURCE_NUM_MODES = 3
    };

    enum LightingMode
    {
        LIGHTING_E = 0,
        LIGHTING_E_A_D = 1,
        LIGHTING_NUM_MODES = 2
    };

    static constexpr uint16_t LIGHTING_MASK = 0x0008;
    static constexpr unsigned int LIGHTING_POS = 3;
    static constexpr uint16_t SOURCE_MASK = 0x0030;
    static constexpr unsigned int SOURCE_POS = 4;
    static constexpr uint16_t DEFAULT_FLAGS = 0x0008;

    NiVertexColorProperty();
    ~NiVertexColorProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    SourceVertexMode GetSourceMode() const
    {
        return static_cast<SourceVertexMode>((m_usFlags & SOURCE_MASK) >> SOURCE_POS);
    }
    void SetSourceMode(SourceVertexMode eMode);
    LightingMode GetLightingMode() const
    {
        return static_cast<LightingMode>((m_usFlags & LIGHTING_MASK) >> LIGHTING_POS);
    }
    void SetLightingMode(LightingMode eMode);

    int Type() const override { return VERTEX_COLOR; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiVertexColorProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
};
