#pragma once
// The surface colours of lit geometry: ambient, diffuse, specular and emissive, the shine
// (specular power) and the alpha. Every change made through the setters raises the revision
// number, so that a renderer that cached the material notices; callers that write a field
// directly raise it themselves. The renderer hangs its cached device material on the
// property (renderer data) and is told when the property goes.
//
// Constructed with ambient and diffuse 0.5 grey, specular and emissive black, shine 4 and
// alpha 1. The engine's default material (GetDefaultMaterial) is used where none is given.
//
// NiSpecularProperty, the switch that lets the specular colour show, lives here with it.

#include "engine/scene/NiProperty.h"
#include "engine/system/NiColor.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiMaterialProperty);

class NiMaterialProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiMaterialProperty);

public:
    NiMaterialProperty();
    ~NiMaterialProperty() override;

    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& kColor);
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& kColor);
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& kColor);
    const NiColor& GetEmittance() const { return m_kEmit; }
    void SetEmittance(const NiColor& kColor);
    float GetShineness() const { return m_fShine; }
    void SetShineness(float fShine);
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float fAlpha);

    uint32_t GetRevisionID() const { return m_uiRevID; }
    void SetRevisionID(uint32_t uiRevID) { m_uiRevID = uiRevID; }
    void IncRevisionID() { ++m_uiRevID; }

    // Owned by the renderer: it sets it and frees what it points to.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    // The engine's default material: made on first use, released at engine shut-down.
    static NiMaterialProperty* GetDefaultMaterial();

    int Type() const override { return MATERIAL; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the colours, shine and alpha (not the revision).
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiMaterialProperty* pkDest, NiCopyContext& kContext);

protected:
    NiColor m_kAmb;
    NiColor m_kDiff;
    NiColor m_kSpec;
    NiColor m_kEmit;
    float m_fShine;
    float m_fAlpha;
    uint32_t m_uiRevID;
    void* m_pvRendererData;
};

// Whether lit geometry shows the material's specular colour: flags bit 0 on. The word keeps the
// other bits as they are read and written.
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
