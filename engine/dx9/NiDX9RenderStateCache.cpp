/*
 * Filters vertex shader, vertex format and sampler changes so that the device is called only when
 * the cached value differs. Setters can save the previous value, which the Restore methods set
 * again through the same setters. FVF and declaration share m_bDeclarationInUse, because Direct3D
 * has just one of them in force at a time. The Clear methods forget a value that is going away,
 * and the capability scan turns the device caps into flags and blend masks.
 */
#include "engine/dx9/NiDX9RenderStateCache.h"

#include "engine/dx9/NiDX9Renderer.h"

NiDX9RenderStateCachePtr NiDX9RenderStateCache::Create(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps,
                                                       bool bHasDepthBuffer)
{
    NiDX9RenderStateCachePtr spCache = new NiDX9RenderStateCache(pkRenderer, kCaps);
    spCache->m_bHasDepthBuffer = bHasDepthBuffer;
    // Set after the constructor's scan. InitCapsFlags clears only its own two bits, so this flag
    // survives a later rescan.
    if (bHasDepthBuffer)
        spCache->m_uiFlags |= CAPS_DEPTH_BUFFER;
    spCache->m_spConstantCache = NiD3DShaderConstantCache::Create(pkRenderer, kCaps);
    return spCache;
}

NiDX9RenderStateCache::NiDX9RenderStateCache(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps)
    : NiD3DRenderStateCache(pkRenderer), m_kCaps(kCaps)
{
    m_bSoftwareVertexProcessing = false;
    InitCapsFlags();
}

void NiDX9RenderStateCache::InitCapsFlags()
{
    m_uiFlags &= ~(CAPS_TABLE_FOG | CAPS_BORDER_ADDRESSING);
    // Table fog counts as available only when the device offers both fog tables and w-based fog.
    if ((m_kCaps.RasterCaps & D3DPRASTERCAPS_FOGTABLE) && (m_kCaps.RasterCaps & D3DPRASTERCAPS_WFOG))
        m_uiFlags |= CAPS_TABLE_FOG;
    m_auiSrcBlendMask = 0;
    m_auiDestBlendMask = 0;
    for (unsigned int i = 0; i < BLEND_ENTRIES; ++i) {
        // Direct3D blend values start at 1 while their capability bits start at bit 0, hence the
        // minus one. D3DBLEND_SRCALPHA is 5 and is tested with 1 << 4, or 0x10. The result is
        // stored under the engine's own index i, not under the Direct3D value.
        const unsigned int uiValue = BlendFactor(i, true);
        if (m_kCaps.SrcBlendCaps & (1u << (uiValue - 1)))
            m_auiSrcBlendMask |= 1u << i;
        if (m_kCaps.DestBlendCaps & (1u << (uiValue - 1)))
            m_auiDestBlendMask |= 1u << i;
    }
    if (m_kCaps.TextureAddressCaps & D3DPTADDRESSCAPS_BORDER)
        m_uiFlags |= CAPS_BORDER_ADDRESSING;
    m_bSoftwareVertexProcessing =
        m_pkRenderer && m_pkRenderer->GetSWVertexCapable() && !m_pkRenderer->GetMixedVertexCapable();
}

void NiDX9RenderStateCache::SetVertexShader(IDirect3DVertexShader9* pkShader, bool bSave)
{
    // Saved even when the shader is already bound, so a matching restore brings back the same one.
    if (bSave)
        m_pkSavedVertexShader = m_pkVertexShader;
    if (pkShader != m_pkVertexShader) {
        if (m_pkDevice)
            m_pkDevice->SetVertexShader(pkShader);
        m_pkVertexShader = pkShader;
    }
}

void NiDX9RenderStateCache::RestoreVertexShader()
{
    // The placeholder that InitShaderState saves is no shader to bind.
    if (reinterpret_cast<uintptr_t>(m_pkSavedVertexShader) != 1)
        SetVertexShader(m_pkSavedVertexShader, false);
}

void NiDX9RenderStateCache::ClearVertexShader(IDirect3DVertexShader9* pkShader)
{
    // SetVertexShader compares addresses. If a destroyed shader stayed recorded, a new one created
    // at the same address would be taken for already bound and never reach the device.
    if (m_pkVertexShader == pkShader) {
        m_pkVertexShader = nullptr;
        if (m_pkDevice)
            m_pkDevice->SetVertexShader(nullptr);
    }
    if (m_pkSavedVertexShader == pkShader)
        m_pkSavedVertexShader = nullptr;
}

void NiDX9RenderStateCache::SetFVF(unsigned int uiFVF, bool bSave)
{
    // The same FVF must be sent again after a declaration was set, because the declaration
    // replaced it on the device. Setting FVF A, a declaration and A again therefore makes three
    // device calls. Zero is ignored.
    if (uiFVF == 0 || (uiFVF == m_uiFVF && !m_bDeclarationInUse))
        return;
    m_bDeclarationInUse = false;
    if (bSave)
        m_uiSavedFVF = m_uiFVF;
    m_uiFVF = uiFVF;
    if (m_pkDevice)
        m_pkDevice->SetFVF(uiFVF);
}

unsigned int NiDX9RenderStateCache::GetFVF() const
{
    // Zero tells the caller that a declaration, not an FVF, describes the vertices.
    return m_bDeclarationInUse ? 0 : m_uiFVF;
}

void NiDX9RenderStateCache::RestoreFVF()
{
    // A saved value of 1 counts as nothing saved.
    if (m_uiSavedFVF != 1)
        SetFVF(m_uiSavedFVF, false);
}

void NiDX9RenderStateCache::ClearFVF(unsigned int uiFVF)
{
    if (uiFVF == 0 || m_bDeclarationInUse)
        return;
    if (m_uiFVF == uiFVF) {
        // Falls back to a plain position format, since zero is a value that SetFVF ignores.
        m_uiFVF = D3DFVF_XYZ;
        if (m_pkDevice)
            m_pkDevice->SetFVF(D3DFVF_XYZ);
    }
    if (m_uiSavedFVF == uiFVF)
        m_uiSavedFVF = D3DFVF_XYZ;
}

void NiDX9RenderStateCache::SetDeclaration(IDirect3DVertexDeclaration9* pkDecl, bool bSave)
{
    // The counterpart of the test in SetFVF: an unchanged declaration is sent again if an FVF has
    // taken over since.
    if (!pkDecl || (pkDecl == m_pkDeclaration && m_bDeclarationInUse))
        return;
    m_bDeclarationInUse = true;
    if (bSave)
        m_pkSavedDeclaration = m_pkDeclaration;
    m_pkDeclaration = pkDecl;
    if (m_pkDevice)
        m_pkDevice->SetVertexDeclaration(pkDecl);
}

IDirect3DVertexDeclaration9* NiDX9RenderStateCache::GetDeclaration() const
{
    return m_bDeclarationInUse ? m_pkDeclaration : nullptr;
}

void NiDX9RenderStateCache::RestoreDeclaration()
{
    // The placeholder that InitShaderState saves is no declaration to bind.
    if (reinterpret_cast<uintptr_t>(m_pkSavedDeclaration) > 1)
        SetDeclaration(m_pkSavedDeclaration, false);
}

void NiDX9RenderStateCache::ClearDeclaration(IDirect3DVertexDeclaration9* pkDecl)
{
    if (!pkDecl || !m_bDeclarationInUse)
        return;
    if (m_pkDeclaration == pkDecl) {
        m_pkDeclaration = nullptr;
        if (m_pkDevice)
            m_pkDevice->SetVertexDeclaration(nullptr);
    }
    if (m_pkSavedDeclaration == pkDecl)
        m_pkSavedDeclaration = nullptr;
}

void NiDX9RenderStateCache::SetSamplerState(unsigned int uiSampler, unsigned int uiIndex, unsigned int uiValue,
                                            bool bSave)
{
    if (uiSampler >= STAGES || uiIndex >= SAMPLER_STATES)
        return;
    StateEntry& kEntry = m_aakSamplerStates[uiSampler][uiIndex];
    // Returns before the save, so a call that changes nothing leaves the earlier saved value in
    // place.
    if (kEntry.m_uiCurrent == uiValue)
        return;
    if (bSave)
        kEntry.m_uiSaved = kEntry.m_uiCurrent;
    kEntry.m_uiCurrent = uiValue;
    // Cache indices start at 0 but Direct3D's sampler states start at 1, so index 0 is
    // D3DSAMP_ADDRESSU.
    if (m_pkDevice)
        m_pkDevice->SetSamplerState(uiSampler, static_cast<D3DSAMPLERSTATETYPE>(uiIndex + 1), uiValue);
}

unsigned int NiDX9RenderStateCache::GetSamplerState(unsigned int uiSampler, unsigned int uiIndex) const
{
    return uiSampler < STAGES && uiIndex < SAMPLER_STATES ? m_aakSamplerStates[uiSampler][uiIndex].m_uiCurrent : 0;
}

void NiDX9RenderStateCache::RestoreSamplerState(unsigned int uiSampler, unsigned int uiIndex)
{
    // UNSET marks an entry with no saved value, which must not be sent to the device.
    if (uiSampler < STAGES && uiIndex < SAMPLER_STATES && m_aakSamplerStates[uiSampler][uiIndex].m_uiSaved != UNSET)
        SetSamplerState(uiSampler, uiIndex, m_aakSamplerStates[uiSampler][uiIndex].m_uiSaved, false);
}
