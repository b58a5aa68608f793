#pragma once
// The renderer's single mirror of device state: render, texture-stage and sampler states,
// bound textures, shaders, the FVF or vertex declaration. Every setter compares with the
// mirror first, so a value set again costs no device call; each state also keeps a "saved"
// value that a pass restores after it changed the state with save = true. The engine's render
// properties become render states through fixed tables.
//
// Indices read from property flags that fall outside a table (blend 11-15, stencil tests
// 8-15, stencil actions 6-7) take that state's Direct3D default instead of reading past the
// table: source blend ONE, destination ZERO, comparison ALWAYS, stencil action KEEP.

#include "engine/dx9/NiD3DShaderConstantCache.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiAlphaProperty;
class NiDitherProperty;
class NiDX9Renderer;
class NiFogProperty;
class NiMaterialProperty;
class NiPropertyState;
class NiShadeProperty;
class NiSpecularProperty;
class NiStencilProperty;
class NiTransform;
class NiWireframeProperty;
class NiZBufferProperty;

NI_DECLARE_HANDLE(NiD3DRenderStateCache);

class NiD3DRenderStateCache : public NiRefObject
{
public:
    static constexpr unsigned int RENDER_STATES = 256;
    static constexpr unsigned int STAGES = 16;
    static constexpr unsigned int STAGE_STATES = 33;
    static constexpr unsigned int SAMPLER_STATES = 13;
    static constexpr unsigned int UNSET = 0x7FFFFFFF;
    static constexpr unsigned int BLEND_ENTRIES = 11;

    // Flags.
    static constexpr unsigned int CAPS_TABLE_FOG = 0x1;
    static constexpr unsigned int CAPS_DEPTH_BUFFER = 0x2;
    static constexpr unsigned int CAPS_BORDER_ADDRESSING = 0x4;

    ~NiD3DRenderStateCache() override;

    unsigned int GetFlags() const { return m_uiFlags; }

    // Properties.
    virtual void UpdateRenderState(const NiPropertyState* pkState);
    virtual void ApplyAlpha(const NiAlphaProperty* pkAlpha);
    virtual void ApplyDitherMode(const NiDitherProperty* pkDither);
    virtual void ApplyFog(const NiFogProperty* pkFog);
    virtual void ApplyMaterial(NiMaterialProperty* pkMaterial);
    virtual void ApplyShading(const NiShadeProperty* pkShade);
    virtual void ApplySpecular(const NiSpecularProperty* pkSpecular);
    virtual void ApplyStencil(const NiStencilProperty* pkStencil);
    virtual void ApplyWireframe(const NiWireframeProperty* pkWireframe);
    virtual void ApplyZBuffer(const NiZBufferProperty* pkZBuffer);
    virtual void DisableAlpha();
    virtual void SetBoneCount(unsigned int uiBones);
    virtual void SetModelTransform(const NiTransform& kTransform);
    virtual void ApplyExtra(void*) {}
    virtual float GetMaxFogValue() const { return m_fMaxFogValue; }
    virtual void SetMaxFogValue(float fValue);
    virtual void SetCameraNearAndFar(float fNear, float fFar);
    virtual bool GetCullInvert() const { return m_bCullInvert; }
    virtual void SetCullInvert(bool bInvert) { m_bCullInvert = bInvert; }
    virtual void PurgeMaterial(NiMaterialProperty* pkMaterial);

    // Render states.
    virtual void InitRenderStates();
    virtual void SaveRenderStates();
    virtual void RestoreRenderState(D3DRENDERSTATETYPE eState);
    virtual void RestoreRenderStates();
    virtual void SetRenderState(D3DRENDERSTATETYPE eState, unsigned int uiValue, bool bSave = false);
    virtual unsigned int GetRenderState(D3DRENDERSTATETYPE eState) const;

    // Shaders, FVF and declarations.
    virtual void InitShaderState();
    virtual void SaveShaderState();
    virtual void RestoreShaderState();
    virtual void SetPixelShader(IDirect3DPixelShader9* pkShader, bool bSave = false);
    virtual IDirect3DPixelShader9* GetPixelShader() const { return m_pkPixelShader; }
    virtual void RestorePixelShader();
    virtual void ClearPixelShader(IDirect3DPixelShader9* pkShader);
    virtual void SetVertexShader(IDirect3DVertexShader9* pkShader, bool bSave = false) = 0;
    virtual IDirect3DVertexShader9* GetVertexShader() const { return m_pkVertexShader; }
    virtual void RestoreVertexShader() = 0;
    virtual void ClearVertexShader(IDirect3DVertexShader9* pkShader) = 0;
    virtual void SetFVF(unsigned int uiFVF, bool bSave = false) = 0;
    virtual unsigned int GetFVF() const = 0;
    virtual void RestoreFVF() = 0;
    virtual void ClearFVF(unsigned int uiFVF) = 0;
    virtual void SetDeclaration(IDirect3DVertexDeclaration9* pkDecl, bool bSave = false) = 0;
    virtual IDirect3DVertexDeclaration9* GetDeclaration() const = 0;
    virtual void RestoreDeclaration() = 0;
    virtual void ClearDeclaration(IDirect3DVertexDeclaration9* pkDecl) = 0;

    // Texture stages, samplers and textures.
    virtual void InitTextureStageStates();
    virtual void SaveTextureStageStates();
    virtual void RestoreTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState);
    virtual void RestoreTextureStageStates();
    virtual void SetTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState, unsigned int uiValue,
                                      bool bSave = false);
    virtual unsigned int GetTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState) const;
    // The sampler index counts from 0 for D3DSAMP_ADDRESSU.
    virtual void SetSamplerState(unsigned int uiSampler, unsigned int uiIndex, unsigned int uiValue,
                                 bool bSave = false) = 0;
    virtual unsigned int GetSamplerState(unsigned int uiSampler, unsigned int uiIndex) const = 0;
    virtual void RestoreSamplerState(unsigned int uiSampler, unsigned int uiIndex) = 0;
    // Whether the mirror holds the value already, so that setting it (without save) would send
    // nothing and change nothing: the per-draw loops over every stage ask first.
    bool TextureStageStateIs(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState, unsigned int uiValue) const
    {
        return uiStage < STAGES && static_cast<unsigned int>(eState) < STAGE_STATES &&
               m_aakStageStates[uiStage][eState].m_uiCurrent == uiValue;
    }
    bool TextureIs(unsigned int uiStage, const IDirect3DBaseTexture9* pkTexture) const
    {
        return uiStage < STAGES && m_apkTextures[uiStage] == pkTexture;
    }
    // One bit per stage: the stages that hold a texture, and those whose colour or alpha
    // operation or texture transform is not off, so that turning the unused stages off visits
    // only those.
    unsigned int StagesWithTexture() const { return m_uiStagesWithTexture; }
    unsigned int StagesNotOff() const { return m_uiStagesNotOff; }
    virtual void InitTextures();
    virtual void SetTexture(unsigned int uiStage, IDirect3DBaseTexture9* pkTexture);
    virtual IDirect3DBaseTexture9* GetTexture(unsigned int uiStage) const;
    virtual void ClearTexture(IDirect3DBaseTexture9* pkTexture);

    virtual void SetSoftwareVertexProcessing(bool bSoftware);
    virtual bool GetSoftwareVertexProcessing() const { return m_bSoftwareVertexProcessing; }
    virtual void SetNormalizeForced(bool bForced) { m_bNormalizeForced = bForced; }
    virtual bool GetNormalizeForced() const { return m_bNormalizeForced; }
    virtual void SetSkinningScale(bool bScale) { m_bSkinningScale = bScale; }
    virtual bool GetSkinningScale() const { return m_bSkinningScale; }
    virtual void SetDefaultStates();
    virtual void InitCapsFlags() = 0;

    // Shader-constant writes go to the staging cache.
    bool SetVertexShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount);
    bool SetVertexShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount);
    bool SetVertexShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount);
    bool SetPixelShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount);
    bool SetPixelShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount);
    bool SetPixelShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount);
    NiD3DShaderConstantCache* GetConstantCache() const { return m_spConstantCache; }

    // How many texture stages the states are kept for (the device's blend stages, at most 16).
    static unsigned int GetStageCount() { return ms_uiStageCount; }
    static void SetStageCount(unsigned int uiStages) { ms_uiStageCount = uiStages < STAGES ? uiStages : STAGES; }

    // The table entry of a property index, or the state's default past the table.
    static unsigned int BlendFactor(unsigned int uiIndex, bool bSource);
    static unsigned int StencilTest(unsigned int uiIndex);
    static unsigned int StencilAction(unsigned int uiIndex);
    static unsigned int DepthTest(unsigned int uiIndex);
    static unsigned int AlphaTest(unsigned int uiIndex);

protected:
    explicit NiD3DRenderStateCache(NiDX9Renderer* pkRenderer);

    struct StateEntry
    {
        unsigned int m_uiCurrent;
        unsigned int m_uiSaved;
    };
    // The device material built from a material property, hung on the property. The cache
    // links every record it made, so that the records of properties that outlive it are freed
    // (and taken off their properties) when it goes.
    struct MaterialRecord
    {
        D3DMATERIAL9 m_kMaterial;
        unsigned int m_uiRevision;
        NiMaterialProperty* m_pkOwner;
        MaterialRecord* m_pkPrevious;
        MaterialRecord* m_pkNext;
    };
    void UpdateMaterialCache(NiMaterialProperty* pkMaterial);
    // Brings the stage's bits above in line with its states and texture.
    void NoteStageUse(unsigned int uiStage);
    void ResetMaterialCache();
    void PackFogColor();
    // The device default of a render state (ZENABLE: whether there is a depth buffer).
    unsigned int DefaultRenderState(unsigned int uiState) const;

    unsigned int m_uiFlags;
    unsigned int m_auiSrcBlendMask;
    unsigned int m_auiDestBlendMask;
    NiRefHandle<NiAlphaProperty> m_spDefaultAlpha;
    float m_fCameraNear;
    float m_fCameraFar;
    float m_fCameraDepthRange;
    float m_fFogEndFactor;
    float m_fMaxFogValue;
    float m_afFogColor[3];
    unsigned int m_uiPackedFogColor;
    bool m_bCullInvert;
    MaterialRecord* m_pkLastMaterial;
    MaterialRecord* m_pkMaterialRecords;
    bool m_bMaterialChanged;
    StateEntry m_akRenderStates[RENDER_STATES];
    StateEntry m_aakStageStates[STAGES][STAGE_STATES];
    StateEntry m_aakSamplerStates[STAGES][SAMPLER_STATES];
    IDirect3DBaseTexture9* m_apkTextures[STAGES];
    unsigned int m_uiStagesWithTexture = 0;
    unsigned int m_uiStagesNotOff = (1u << STAGES) - 1;
    IDirect3DVertexShader9* m_pkVertexShader;
    IDirect3DVertexShader9* m_pkSavedVertexShader;
    IDirect3DPixelShader9* m_pkPixelShader;
    IDirect3DPixelShader9* m_pkSavedPixelShader;
    NiD3DShaderConstantCachePtr m_spConstantCache;
    bool m_bNormalizeForced;
    bool m_bSkinningScale;
    IDirect3DDevice9* m_pkDevice;
    NiDX9Renderer* m_pkRenderer;
    bool m_bDeclarationInUse;
    unsigned int m_uiFVF;
    unsigned int m_uiSavedFVF;
    IDirect3DVertexDeclaration9* m_pkDeclaration;
    IDirect3DVertexDeclaration9* m_pkSavedDeclaration;
    bool m_bSoftwareVertexProcessing;
    bool m_bHasDepthBuffer;

    static unsigned int ms_uiStageCount;
};

// The name the binary shader library uses.
typedef NiD3DRenderStateCache NiD3DRenderState;
