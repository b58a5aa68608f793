#pragma once
// Flip-book animation: the float of its interpolator picks which texture of its list one map
// of a texturing property shows (value + 0.01, truncated, at most the last texture). Affected
// maps below 1024 are the property's standard maps, from 1024 its shader maps.
// Record: the float controller's, the affected map; before 10.1.0.104 start time, seconds
// per frame, then the textures (made into step keys), later the textures alone.

#include "engine/animation/NiFloatInterpController.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiTexture.h"

NI_DECLARE_HANDLE(NiFlipController);

class NiFlipController : public NiFloatInterpController
{
    NI_DECLARE_CLASS(NiFlipController);

public:
    static constexpr unsigned int SHADER_MAP_BASE = 1024;

    NiFlipController();
    ~NiFlipController() override;

    void SetTexture(NiTexture* pkTexture, unsigned int uiIndex);
    NiTexturePtr RemoveTexture(unsigned int uiIndex);
    NiTexture* GetTexture(unsigned int uiIndex) const;
    unsigned int GetTextureCount() const { return static_cast<unsigned int>(m_kTextures.GetSize()); }
    NiTexture* GetCurrentTexture() const { return GetTexture(m_uiIndex); }
    unsigned int GetIndex() const { return m_uiIndex; }
    // Finds the map on the target (standard maps, then shader maps); false when it is not there.
    bool SetAffectedMap(NiTexturingProperty::Map* pkMap);
    void SetAffectedMapIndex(unsigned int uiMap);
    unsigned int GetAffectedMapIndex() const { return m_uiAffectedMap; }
    NiTexturingProperty::Map* GetAffectedMap() const;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(float& fValue) const override { fValue = float(m_uiIndex); }
    const char* ControllerName() const override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(float fValue) override;

private:
    NiArray<NiTexturePtr, uint32_t> m_kTextures;
    unsigned int m_uiIndex;
    unsigned int m_uiAffectedMap;
    mutable char m_pcControllerID[16];
    // What an older record gave until its textures are linked.
    unsigned int m_uiLoadedTextures;
    float m_fOldStartTime;
    float m_fOldSecondsPerFrame;
};
