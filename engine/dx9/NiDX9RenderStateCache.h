/*
 * Declares the Direct3D 9 side of the state cache, whose cached values live in the base class.
 * Create is the way to make one: it runs the constructor with its capability scan, then adds the
 * depth-buffer flag and the shader constant cache. Setters take an optional bSave, and the Restore
 * methods bring the saved value back.
 */
#pragma once
// The Direct3D 9 render-state cache (see NiD3DRenderStateCache.h): vertex shaders, FVF and
// declarations, sampler states and the capability scan.

#include "engine/dx9/NiD3DRenderStateCache.h"

NI_DECLARE_HANDLE(NiDX9RenderStateCache);

class NiDX9RenderStateCache : public NiD3DRenderStateCache
{
public:
    static NiDX9RenderStateCachePtr Create(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps, bool bHasDepthBuffer);

    void SetVertexShader(IDirect3DVertexShader9* pkShader, bool bSave = false) override;
    void RestoreVertexShader() override;
    void ClearVertexShader(IDirect3DVertexShader9* pkShader) override;
    void SetFVF(unsigned int uiFVF, bool bSave = false) override;
    unsigned int GetFVF() const override;
    void RestoreFVF() override;
    void ClearFVF(unsigned int uiFVF) override;
    void SetDeclaration(IDirect3DVertexDeclaration9* pkDecl, bool bSave = false) override;
    IDirect3DVertexDeclaration9* GetDeclaration() const override;
    void RestoreDeclaration() override;
    void ClearDeclaration(IDirect3DVertexDeclaration9* pkDecl) override;
    void SetSamplerState(unsigned int uiSampler, unsigned int uiIndex, unsigned int uiValue,
                         bool bSave = false) override;
    unsigned int GetSamplerState(unsigned int uiSampler, unsigned int uiIndex) const override;
    void RestoreSamplerState(unsigned int uiSampler, unsigned int uiIndex) override;
    // Can be run again: it rebuilds its flags and both blend masks from m_kCaps.
    void InitCapsFlags() override;

    const D3DCAPS9& GetCaps() const { return m_kCaps; }

protected:
    NiDX9RenderStateCache(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps);

    // A copy, so the scan does not depend on the caller's structure staying alive.
    D3DCAPS9 m_kCaps;
};
