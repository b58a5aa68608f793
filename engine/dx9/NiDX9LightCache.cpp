/*
 * Turns the lights of a dynamic effect state into Direct3D 9 device lights and sets the lighting
 * render states to match. SetLightingState picks the lighting mode from the properties and calls
 * SetLights when the effect state or the on/off mode differs from last time. A light's Entry,
 * reached through its renderer data, holds its device index, the D3DLIGHT9 sent to the device and
 * its enabled flag. m_kLights maps the cached lights to their entries, while m_kActive tracks
 * those enabled on the device.
 */
#include "engine/dx9/NiDX9LightCache.h"

#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiLight.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// A marker that is compared and not dereferenced. Null cannot serve, because null is a real
// argument meaning no effects; this value forces the next SetLights.
const NiDynamicEffectState* const NO_EFFECT_SET =
    reinterpret_cast<const NiDynamicEffectState*>(static_cast<uintptr_t>(-1));

D3DVECTOR LightVector(const NiPoint3& kPoint)
{
    return D3DVECTOR{kPoint.x, kPoint.y, kPoint.z};
}

D3DCOLORVALUE LightColour(const NiColor& kColor, float fDimmer)
{
    return D3DCOLORVALUE{kColor.r * fDimmer, kColor.g * fDimmer, kColor.b * fDimmer, 1.0f};
}

unsigned int AmbientByte(float fValue)
{
    // Truncates, so 0.5 gives 127. Sums above 1.0 stop at 255, which keeps a channel from spilling
    // into its neighbour when SetLights packs the colour.
    const float fScaled = fValue * 255.0f;
    if (!(fScaled >= 0.0f) || fScaled > 255.0f)
        return 255;
    return static_cast<unsigned int>(fScaled);
}

} // namespace

NiDX9LightCache::NiDX9LightCache(NiDX9RenderStateCache* pkRenderState, IDirect3DDevice9* pkDevice)
    : m_pkRenderState(pkRenderState), m_pkDevice(pkDevice), m_kLights(37), m_auiIndexBits{}, m_uiCursor(0),
      m_pkLastEffects(NO_EFFECT_SET), m_bLastLightsOn(false), m_bLightsOn(false), m_uiSourceMode(0)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
    ResetStates();
}

NiDX9LightCache::~NiDX9LightCache()
{
    for (NiHashMapPos kPos = m_kLights.GetFirstPos(); kPos;) {
        NiLight* pkLight = nullptr;
        Entry* pkEntry = nullptr;
        m_kLights.GetNext(kPos, pkLight, pkEntry);
        // Cleared so that no light is left pointing at an entry freed below.
        if (pkLight)
            pkLight->SetRendererData(nullptr);
        NiFreeBytes(pkEntry);
    }
    m_kLights.RemoveAll();
    m_kActive.RemoveAll();
    if (m_pkDevice)
        m_pkDevice->Release();
}

void NiDX9LightCache::SetMaterialSources(DWORD uiEmissive, DWORD uiAmbient, DWORD uiDiffuse)
{
    m_pkRenderState->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, uiEmissive);
    m_pkRenderState->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, uiAmbient);
    m_pkRenderState->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, uiDiffuse);
}

void NiDX9LightCache::ResetStates()
{
    m_pkRenderState->SetRenderState(D3DRS_AMBIENT, 0);
    m_pkRenderState->SetRenderState(D3DRS_LIGHTING, FALSE);
    SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_MATERIAL);
    // The cached modes have to follow the render states just written, and the marker keeps the
    // next SetLightingState from skipping SetLights on a stale match.
    m_uiSourceMode = 0;
    m_bLightsOn = false;
    m_bLastLightsOn = false;
    m_pkLastEffects = NO_EFFECT_SET;
}

bool NiDX9LightCache::IsLightingEnabled() const
{
    return m_pkRenderState->GetRenderState(D3DRS_LIGHTING) != 0;
}

void NiDX9LightCache::SetLightingState(const NiDynamicEffectState* pkEffects, const NiTexturingProperty* pkTexturing,
                                       const NiVertexColorProperty* pkVertexColor)
{
    // Bits 1 to 3 of the texturing flags being 0, with a base map present, turns lighting off. The
    // light cache is untouched, so a later call with the same effects can still skip SetLights.
    if (pkTexturing && ((pkTexturing->GetFlags() >> 1) & 0x7) == 0 && pkTexturing->GetBaseMapTexture()) {
        m_pkRenderState->SetRenderState(D3DRS_LIGHTING, FALSE);
        return;
    }
    // Without a vertex colour property, 0x0008 means full lighting with source 0. Flags of 0x0028
    // give full lighting with source 2.
    const unsigned int uiFlags = pkVertexColor ? pkVertexColor->GetFlags() : 0x0008;
    const bool bFullLighting = (uiFlags & 0x0008) != 0;
    const unsigned int uiSource = (uiFlags >> 4) & 0x3;
    if (!bFullLighting) {
        if (uiSource == 1 || uiSource == 3) {
            m_pkRenderState->SetRenderState(D3DRS_LIGHTING, FALSE);
            return;
        }
        // With the lights off SetLights also writes zero ambient, so only the emissive colour
        // shows. That is why just source mode 1, which takes emissive from the vertex colour, has
        // to be put back to the material.
        m_bLightsOn = false;
        if (m_uiSourceMode == 1) {
            SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_MATERIAL);
            m_uiSourceMode = 0;
        }
    } else {
        if (uiSource != m_uiSourceMode) {
            if (uiSource == 0)
                SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_MATERIAL);
            else if (uiSource == 1)
                SetMaterialSources(D3DMCS_COLOR1, D3DMCS_MATERIAL, D3DMCS_MATERIAL);
            else if (uiSource == 2)
                SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_COLOR1, D3DMCS_COLOR1);
            m_uiSourceMode = uiSource;
        }
        m_bLightsOn = true;
    }
    m_pkRenderState->SetRenderState(D3DRS_LIGHTING, TRUE);
    // The on flag is part of the match because the same effects need their lights disabled when
    // only emissive is used.
    if (pkEffects == m_pkLastEffects && m_pkLastEffects != NO_EFFECT_SET && m_bLightsOn == m_bLastLightsOn)
        return;
    SetLights(pkEffects);
    m_pkLastEffects = pkEffects;
    m_bLastLightsOn = m_bLightsOn;
}

void NiDX9LightCache::Fill(Entry& kEntry, const NiLight* pkLight)
{
    memset(&kEntry.m_kLight, 0, sizeof(kEntry.m_kLight));
    D3DLIGHT9& kD3D = kEntry.m_kLight;
    const float fDimmer = pkLight->GetDimmer();
    switch (pkLight->GetEffectType()) {
    case NiDynamicEffect::DIR_LIGHT:
        kD3D.Type = D3DLIGHT_DIRECTIONAL;
        kD3D.Direction = LightVector(static_cast<const NiDirectionalLight*>(pkLight)->GetWorldDirection());
        break;
    case NiDynamicEffect::POINT_LIGHT:
    case NiDynamicEffect::SPOT_LIGHT: {
        const auto* pkPoint = static_cast<const NiPointLight*>(pkLight);
        kD3D.Type = D3DLIGHT_POINT;
        kD3D.Position = LightVector(pkLight->GetWorldTranslate());
        kD3D.Attenuation0 = pkPoint->GetConstantAttenuation();
        kD3D.Attenuation1 = pkPoint->GetLinearAttenuation();
        kD3D.Attenuation2 = pkPoint->GetQuadraticAttenuation();
        // The largest range Direct3D 9 accepts, leaving the three attenuation factors to fade the
        // light.
        kD3D.Range = std::sqrt(FLT_MAX);
        if (pkLight->GetEffectType() == NiDynamicEffect::SPOT_LIGHT) {
            const auto* pkSpot = static_cast<const NiSpotLight*>(pkLight);
            kD3D.Type = D3DLIGHT_SPOT;
            kD3D.Direction = LightVector(pkSpot->GetWorldDirection());
            kD3D.Theta = 0.0f;
            // The spot angle is half the cone in degrees and Phi the whole cone in radians: 30
            // gives pi / 3, a 60 degree cone.
            kD3D.Phi = static_cast<float>(M_PI) * pkSpot->GetSpotAngle() / 90.0f;
            kD3D.Falloff = pkSpot->GetSpotExponent();
        }
        break;
    }
    default:
        break;
    }
    kD3D.Diffuse = LightColour(pkLight->GetDiffuseColor(), fDimmer);
    kD3D.Specular = LightColour(pkLight->GetSpecularColor(), fDimmer);
    kD3D.Ambient = LightColour(pkLight->GetAmbientColor(), fDimmer);
    // Kept so that SetLights can tell when the light has changed and needs uploading again.
    kEntry.m_uiRevision = pkLight->GetRevisionID();
}

// Searches the bit set once round, starting just after the index taken last, so a freed index
// tends to be reused late. Returns false, with uiIndex unchanged, when all are in use.
bool NiDX9LightCache::AllocateIndex(unsigned int& uiIndex)
{
    for (unsigned int i = 0; i < INDEX_COUNT; ++i) {
        const unsigned int uiCandidate = (m_uiCursor + i) % INDEX_COUNT;
        if (!(m_auiIndexBits[uiCandidate / 32] & (1u << (uiCandidate % 32)))) {
            m_auiIndexBits[uiCandidate / 32] |= 1u << (uiCandidate % 32);
            m_uiCursor = (uiCandidate + 1) % INDEX_COUNT;
            uiIndex = uiCandidate;
            return true;
        }
    }
    return false;
}

void NiDX9LightCache::FreeIndex(unsigned int uiIndex)
{
    if (uiIndex < INDEX_COUNT)
        m_auiIndexBits[uiIndex / 32] &= ~(1u << (uiIndex % 32));
}

void NiDX9LightCache::SetLights(const NiDynamicEffectState* pkEffects)
{
    // Marks the active lights unused; the loop over the effects clears the mark on those still
    // wanted, and what stays marked is disabled.
    for (NiListPos kPos = m_kActive.GetHeadPos(); kPos;) {
        Entry* pkEntry = static_cast<Entry*>(m_kActive.GetNext(kPos)->GetRendererData());
        if (pkEntry)
            pkEntry->m_bUnused = true;
    }

    float afAmbient[3] = {0.0f, 0.0f, 0.0f};
    unsigned int uiTaken = 0;
    if (m_bLightsOn && pkEffects) {
        const NiList<NiLightPtr>& kLights = pkEffects->GetLightList();
        for (NiListPos kPos = kLights.GetHeadPos(); kPos && uiTaken < MAX_LIGHTS;) {
            NiLight* pkLight = kLights.GetNext(kPos);
            if (!pkLight || !pkLight->GetSwitch() || pkLight->GetDimmer() < 0.01f)
                continue;
            // Ambient lights are summed into one colour for D3DRS_AMBIENT. They need no device
            // index and do not count towards MAX_LIGHTS.
            if (pkLight->GetEffectType() == NiDynamicEffect::AMBIENT_LIGHT) {
                afAmbient[0] += pkLight->GetDimmer() * pkLight->GetAmbientColor().r;
                afAmbient[1] += pkLight->GetDimmer() * pkLight->GetAmbientColor().g;
                afAmbient[2] += pkLight->GetDimmer() * pkLight->GetAmbientColor().b;
                continue;
            }
            auto* pkEntry = static_cast<Entry*>(pkLight->GetRendererData());
            if (!pkEntry) {
                // The index is claimed before the entry is made, so a failure after that has to
                // give it back. The light is then left out and tried again on the next SetLights.
                unsigned int uiIndex = 0;
                if (!AllocateIndex(uiIndex))
                    continue;
                pkEntry = static_cast<Entry*>(NiAllocBytes(sizeof(Entry)));
                if (!pkEntry || !m_kLights.SetAt(pkLight, pkEntry)) {
                    NiFreeBytes(pkEntry);
                    FreeIndex(uiIndex);
                    continue;
                }
                memset(pkEntry, 0, sizeof(Entry));
                pkEntry->m_uiIndex = uiIndex;
                pkLight->SetRendererData(pkEntry);
                Fill(*pkEntry, pkLight);
                m_pkDevice->SetLight(pkEntry->m_uiIndex, &pkEntry->m_kLight);
            } else if (pkEntry->m_uiRevision != pkLight->GetRevisionID()) {
                Fill(*pkEntry, pkLight);
                m_pkDevice->SetLight(pkEntry->m_uiIndex, &pkEntry->m_kLight);
            }
            if (!pkEntry->m_bEnabled && !m_kActive.FindPos(pkLight))
                m_kActive.AddTail(pkLight);
            pkEntry->m_bUnused = false;
            ++uiTaken;
        }
    }

    // Lights go off before new ones go on. From A, B to B, C the device has only B enabled in
    // between, so it never has more enabled than the larger of the two sets.
    for (NiListPos kPos = m_kActive.GetHeadPos(); kPos;) {
        NiListPos kThis = kPos;
        NiLight* pkLight = m_kActive.GetNext(kPos);
        auto* pkEntry = static_cast<Entry*>(pkLight->GetRendererData());
        if (pkEntry && pkEntry->m_bUnused) {
            m_pkDevice->LightEnable(pkEntry->m_uiIndex, FALSE);
            pkEntry->m_bEnabled = false;
            m_kActive.RemovePos(kThis);
        }
    }
    for (NiListPos kPos = m_kActive.GetHeadPos(); kPos;) {
        auto* pkEntry = static_cast<Entry*>(m_kActive.GetNext(kPos)->GetRendererData());
        if (pkEntry && !pkEntry->m_bEnabled) {
            m_pkDevice->LightEnable(pkEntry->m_uiIndex, TRUE);
            pkEntry->m_bEnabled = true;
        }
    }
    // Red 1.0, green 0.5 and blue 0 give 0xFFFF7F00. With the lights off the sums are zero and
    // this writes 0xFF000000.
    m_pkRenderState->SetRenderState(D3DRS_AMBIENT, 0xFF000000u | (AmbientByte(afAmbient[0]) << 16) |
                                                       (AmbientByte(afAmbient[1]) << 8) | AmbientByte(afAmbient[2]));
}

void NiDX9LightCache::DisableAllLights()
{
    while (!m_kActive.IsEmpty()) {
        NiLight* pkLight = m_kActive.RemoveHead();
        auto* pkEntry = static_cast<Entry*>(pkLight->GetRendererData());
        if (pkEntry) {
            m_pkDevice->LightEnable(pkEntry->m_uiIndex, FALSE);
            pkEntry->m_bEnabled = false;
        }
    }
    // Entries and device indices stay cached, but without this the next SetLightingState with the
    // same effects would skip SetLights and leave the lights off.
    m_pkLastEffects = NO_EFFECT_SET;
}

// pkEntry must be the one stored for pkLight. Its index is read before the memory is freed, and
// clearing the renderer data makes the next SetLights build a fresh entry.
void NiDX9LightCache::Forget(NiLight* pkLight, Entry* pkEntry, bool bDisable)
{
    if (bDisable)
        m_pkDevice->LightEnable(pkEntry->m_uiIndex, FALSE);
    m_kLights.Remove(pkLight);
    m_kActive.Remove(pkLight);
    pkLight->SetRendererData(nullptr);
    FreeIndex(pkEntry->m_uiIndex);
    NiFreeBytes(pkEntry);
}

void NiDX9LightCache::RemoveLight(NiLight* pkLight)
{
    Entry* pkEntry = nullptr;
    if (pkLight && m_kLights.GetAt(pkLight, pkEntry) && pkEntry)
        Forget(pkLight, pkEntry, true);
}

void NiDX9LightCache::RemoveAllLights()
{
    while (!m_kLights.IsEmpty()) {
        // Starts from the first position each time, because Forget removes the map item that
        // position stood for. An item without an entry is removed too, or the loop would not end.
        NiHashMapPos kPos = m_kLights.GetFirstPos();
        NiLight* pkLight = nullptr;
        Entry* pkEntry = nullptr;
        m_kLights.GetNext(kPos, pkLight, pkEntry);
        if (!pkEntry) {
            m_kLights.Remove(pkLight);
            continue;
        }
        Forget(pkLight, pkEntry, true);
    }
    m_kActive.RemoveAll();
    m_pkLastEffects = NO_EFFECT_SET;
}
