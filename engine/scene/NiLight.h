#pragma once
// The base of the lights: the dimmer and the ambient, diffuse and specular colours. The
// revision number changes with every change of the light (each colour or dimmer written
// through the setters adds one), so that the renderer's light cache notices; callers that
// write the colours directly add one themselves. The light cache hangs its data on the light
// (renderer data) and the renderer is told when the light goes.
//
// Constructed with dimmer 1, ambient black, diffuse and specular white.

#include "engine/scene/NiDynamicEffect.h"
#include "engine/system/NiColor.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiLight);

class NiLight : public NiDynamicEffect
{
    NI_DECLARE_CLASS(NiLight);

public:
    NiLight();
    ~NiLight() override;

    float GetDimmer() const { return m_fDimmer; }
    void SetDimmer(float fDimmer);
    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& kColor);
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& kColor);
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& kColor);

    uint32_t GetRevisionID() const { return m_uiRevID; }
    void SetRevisionID(uint32_t uiRevID) { m_uiRevID = uiRevID; }
    void IncRevisionID() { ++m_uiRevID; }

    // Set and cleared by the renderer's light cache.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the dimmer and the colours (not the revision).
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiLight* pkDest, NiCopyContext& kContext);

protected:
    float m_fDimmer;
    NiColor m_kAmb;
    NiColor m_kDiff;
    NiColor m_kSpec;
    uint32_t m_uiRevID;
    void* m_pvRendererData;
};
