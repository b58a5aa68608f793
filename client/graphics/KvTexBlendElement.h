#pragma once
// One named texture of a fog map: the texture file's name and a quad that draws it over the
// whole target. Also the full-screen quad builder the world renderer's passes share.

#include "engine/scene/NiScreenElements.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <string>

class NiTexture;

// One polygon over (0, 0, 1, 1) with texture coordinates (0, 0)-(1, 1) in every set, vertex
// colours when asked (set to the colour), no normals.
NiScreenElementsPtr KvMakeScreenQuad(unsigned int uiTextureSets, bool bColors,
                                     const NiColorA& kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
// A texturing property with the texture as base map (clamp, the filter given); the apply mode
// given.
NiRefHandle<NiTexturingProperty> KvMakeBaseTexturing(NiTexture* pkTexture, int iFilter, int iApplyMode);
// The z-buffer property with test and write off.
NiRefHandle<NiZBufferProperty> KvMakeNoDepth();
// Updates the quad at time 0 and refreshes its property state.
void KvRefreshQuad(NiAVObject* pkQuad);
// Inside a frame with a group bound: the screen-space camera for the whole target.
void KvUseScreenSpace();

NI_DECLARE_HANDLE(KvTexBlendElement);

class KvTexBlendElement : public NiRefObject
{
public:
    KvTexBlendElement(const char* pcName, NiTexture* pkTexture);
    ~KvTexBlendElement() override;

    const std::string& GetName() const { return m_kName; }
    NiScreenElements* GetQuad() const { return m_spQuad; }
    NiTexture* GetTexture() const;
    void ReleaseQuad() { m_spQuad = nullptr; }

private:
    std::string m_kName;
    NiScreenElementsPtr m_spQuad;
};
