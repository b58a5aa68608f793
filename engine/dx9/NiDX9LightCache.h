#pragma once
// The engine's lights as Direct3D lights: each light keeps one Direct3D light index and a
// cached D3DLIGHT9 that is rebuilt only when the light changed; per draw the lights of the
// object's effect state are enabled (at most eight besides the ambient ones, which add up into
// D3DRS_AMBIENT), the others disabled, and the lighting and material-source states follow the
// vertex-colour and texturing properties. A light that finds none of the 4096 indices free is
// left out of that draw.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiList.h"
#include "engine/system/NiMemory.h"

#include <d3d9.h>

class NiDX9RenderStateCache;
class NiDynamicEffectState;
class NiLight;
class NiTexturingProperty;
class NiVertexColorProperty;

class NiDX9LightCache : public NiMemObject
{
public:
    static constexpr unsigned int MAX_LIGHTS = 8;
    static constexpr unsigned int INDEX_COUNT = 4096;

    NiDX9LightCache(NiDX9RenderStateCache* pkRenderState, IDirect3DDevice9* pkDevice);
    ~NiDX9LightCache();
    NiDX9LightCache(const NiDX9LightCache&) = delete;
    NiDX9LightCache& operator=(const NiDX9LightCache&) = delete;

    void ResetStates();
    void SetLightingState(const NiDynamicEffectState* pkEffects, const NiTexturingProperty* pkTexturing,
                          const NiVertexColorProperty* pkVertexColor);
    void SetLights(const NiDynamicEffectState* pkEffects);
    void DisableAllLights();
    void RemoveLight(NiLight* pkLight);
    void RemoveAllLights();
    bool IsLightingEnabled() const;
    size_t GetActiveCount() const { return m_kActive.GetSize(); }

private:
    struct Entry
    {
        D3DLIGHT9 m_kLight;
        unsigned int m_uiRevision;
        unsigned int m_uiIndex;
        bool m_bUnused;
        bool m_bEnabled;
    };
    void Fill(Entry& kEntry, const NiLight* pkLight);
    // The next free index from the cursor; false when all are taken.
    bool AllocateIndex(unsigned int& uiIndex);
    void FreeIndex(unsigned int uiIndex);
    void SetMaterialSources(DWORD uiEmissive, DWORD uiAmbient, DWORD uiDiffuse);
    void Forget(NiLight* pkLight, Entry* pkEntry, bool bDisable);

    NiDX9RenderStateCache* m_pkRenderState;
    IDirect3DDevice9* m_pkDevice;
    NiHashMap<NiLight*, Entry*> m_kLights;
    NiList<NiLight*> m_kActive;
    unsigned int m_auiIndexBits[INDEX_COUNT / 32];
    unsigned int m_uiCursor;
    const NiDynamicEffectState* m_pkLastEffects;
    bool m_bLastLightsOn;
    bool m_bLightsOn;
    unsigned int m_uiSourceMode;
};
