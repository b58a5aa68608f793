#pragma once
// One texture stage of a pass: the texture bound, the stage and sampler states it sets, the
// texture coordinates it reads and how they are transformed. Stages and their state groups come
// from process-wide pools that the renderer library's start-up makes.

#include "engine/dx9/NiD3DObjectPool.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiTexture.h"

#include <d3d9.h>

#include <cstdint>

class NiD3DRenderStateCache;
class NiDX9Renderer;
class NiTextureEffect;

// The stage states (D3DTEXTURESTAGESTATETYPE 0..32) and sampler slots (0..12 are the cache's
// sampler indices from D3DSAMP_ADDRESSU; slot 13 is stored but never reaches the device) a stage
// sets: a kept list (set for good) and a restored list (set with save, restored after the draw).
class NiD3DStageStateGroup : public NiMemObject
{
public:
    static constexpr unsigned int STAGE_STATES = 33;
    static constexpr unsigned int SAMPLER_SLOTS = 14;
    // Slots that have a sampler state in the render-state cache.
    static constexpr unsigned int DEVICE_SAMPLER_SLOTS = 13;

    static NiD3DStageStateGroup* CreateStageStateGroup();
    // A pooled group is emptied and goes back; one not from the pool is left alone.
    static void ReleaseStageStateGroup(NiD3DStageStateGroup* pkGroup);

    void SetStageState(unsigned int uiState, unsigned int uiValue, bool bSave);
    void SetSamplerState(unsigned int uiSlot, unsigned int uiValue, bool bSave, bool bUseMapValue);
    bool GetStageState(unsigned int uiState, unsigned int& uiValue, bool& bSave) const;
    bool GetSamplerState(unsigned int uiSlot, unsigned int& uiValue, bool& bSave, bool& bUseMapValue) const;
    void RemoveStageState(unsigned int uiState);
    void RemoveSamplerState(unsigned int uiSlot);
    void ClearStageStates();
    void ClearSamplerStates();

    void SetStageStates(unsigned int uiStage) const;
    void SetSamplerStates(unsigned int uiStage) const;
    void RestoreStageStates(unsigned int uiStage) const;
    void RestoreSamplerStates(unsigned int uiStage) const;

    unsigned int GetStageKeptCount() const { return m_kStageKept.m_uiCount; }
    unsigned int GetStageRestoredCount() const { return m_kStageRestored.m_uiCount; }
    unsigned int GetSamplerKeptCount() const { return m_kSamplerKept.m_uiCount; }
    unsigned int GetSamplerRestoredCount() const { return m_kSamplerRestored.m_uiCount; }
    unsigned int GetUseMapValueCount() const { return m_uiUseMapValueCount; }
    // The sampler slots whose value comes from the bound map, one bit each.
    uint32_t GetUseMapValueSlots() const { return m_uiUseMapValueSlots; }

    static void SetRenderStateCache(NiD3DRenderStateCache* pkCache) { ms_pkRenderState = pkCache; }
    static NiD3DRenderStateCache* GetRenderStateCache() { return ms_pkRenderState; }

    static void CreatePool();
    static void DestroyPool();
    static NiD3DObjectPool<NiD3DStageStateGroup>* GetPool() { return ms_pkPool; }

private:
    // Which entries are present is one bit each, so that setting a stage walks only the
    // entries it has; a value counts only while its bit is set.
    template <unsigned int N> struct StateList
    {
        static_assert(N <= 64, "one bit per entry");
        unsigned int m_uiCount = 0;
        uint64_t m_uiPresent = 0;
        unsigned int m_auiValues[N] = {};

        bool Has(unsigned int uiIndex) const { return (m_uiPresent >> uiIndex) & 1u; }
        void Put(unsigned int uiIndex, unsigned int uiValue);
        void Remove(unsigned int uiIndex);
        void Clear();
    };
    template <unsigned int N>
    static void SetIn(StateList<N>& kRestored, StateList<N>& kKept, unsigned int uiIndex, unsigned int uiValue,
                      bool bSave);

    bool m_bPooled = false;
    StateList<STAGE_STATES> m_kStageRestored;
    StateList<STAGE_STATES> m_kStageKept;
    StateList<SAMPLER_SLOTS> m_kSamplerRestored;
    StateList<SAMPLER_SLOTS> m_kSamplerKept;
    unsigned int m_uiUseMapValueCount = 0;
    uint32_t m_uiUseMapValueSlots = 0;

    static NiD3DRenderStateCache* ms_pkRenderState;
    static NiD3DObjectPool<NiD3DStageStateGroup>* ms_pkPool;
};

class NiD3DStage : public NiMemObject
{
public:
    // The matrix source (high nibble of the texture-transform flags).
    static constexpr unsigned int TTSRC_MASK = 0xF0000000;
    static constexpr unsigned int TTSRC_GLOBAL = 0x10000000;
    static constexpr unsigned int TTSRC_CONSTANT = 0x20000000;
    static constexpr unsigned int TT_TYPE_MASK = 0x0FFFFFFF;
    // Generation types (low bits of the flags).
    static constexpr unsigned int TT_NONE = 0;
    static constexpr unsigned int TT_WORLD_PARALLEL = 1;
    static constexpr unsigned int TT_WORLD_PERSPECTIVE = 2;
    static constexpr unsigned int TT_WORLD_SPHERE_MAP = 3;
    static constexpr unsigned int TT_CAMERA_SPHERE_MAP = 4;
    static constexpr unsigned int TT_SPECULAR_CUBE_MAP = 5;
    static constexpr unsigned int TT_DIFFUSE_CUBE_MAP = 6;

    NiD3DStage();
    ~NiD3DStage();
    NiD3DStage(const NiD3DStage&) = delete;
    NiD3DStage& operator=(const NiD3DStage&) = delete;

    // A pooled stage with one reference; null without the pools.
    static NiD3DStage* CreateStage();
    void IncRefCount() { ++m_iRefCount; }
    void DecRefCount();
    int GetRefCount() const { return m_iRefCount; }

    unsigned int GetStage() const { return m_uiStage; }
    void SetStage(unsigned int uiStage) { m_uiStage = uiStage; }
    NiTexture* GetTexture() const { return m_spTexture; }
    void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
    NiD3DStageStateGroup* GetStageStateGroup() const { return m_pkGroup; }
    void SetClampMode(unsigned int uiMode);
    void SetFilterMode(unsigned int uiMode);

    void SetTextureTransformFlags(unsigned int uiFlags, const char* pcGlobalName);
    unsigned int GetTextureTransformFlags() const { return m_uiTextureTransformFlags; }
    // The global variable a TTSRC_GLOBAL stage takes its matrix from; null when none is held.
    NiD3DShaderRegistry::GlobalVariable* GetGlobalVariable() const { return m_spGlobalVariable; }
    bool GetTransformEnabled() const { return m_bTransformEnabled; }
    void SetTransformEnabled(bool bEnabled) { m_bTransformEnabled = bEnabled; }
    void SetTextureTransformation(const D3DMATRIX& kMatrix) { m_kTextureMatrix = kMatrix; }
    const D3DMATRIX& GetTextureTransformation() const { return m_kTextureMatrix; }
    unsigned int GetTexCoordIndex() const;

    bool Setup();

    static void DisableStagesFrom(unsigned int uiFirst);
    // The renderer's address modes (U, V) by clamp mode and filters (min, mag, mip) by filter mode.
    static const D3DTEXTUREADDRESS (*ClampTable())[2];
    static const D3DTEXTUREFILTERTYPE (*FilterTable())[3];
    // The default shader's coordinate generation and texture transform for an effect texture.
    static void SetupEffectCoordinates(NiTextureEffect* pkEffect, NiD3DStage* pkStage, bool bSave,
                                       NiDX9Renderer* pkRenderer);

    // The stage layer's device, renderer and render-state cache.
    static void SetD3DRenderer(NiDX9Renderer* pkRenderer);
    static void SetD3DDevice(IDirect3DDevice9* pkDevice) { ms_pkDevice = pkDevice; }
    static void SetD3DRenderState(NiD3DRenderStateCache* pkCache) { ms_pkRenderState = pkCache; }
    static NiDX9Renderer* GetD3DRenderer() { return ms_pkRenderer; }

    // Stages that may hold a texture, and the simultaneous-texture limit (set by the renderer
    // from the device's capabilities; 2 before).
    static unsigned int GetSamplerCount() { return ms_uiSamplerCount; }
    static void SetSamplerCount(unsigned int uiCount) { ms_uiSamplerCount = uiCount; }
    static unsigned int GetTextureCount() { return ms_uiTextureCount; }
    static void SetTextureCount(unsigned int uiCount) { ms_uiTextureCount = uiCount; }

    static void CreatePool();
    static void DestroyPool();
    static NiD3DObjectPool<NiD3DStage>* GetPool() { return ms_pkPool; }

    // The generated texture matrix of a type from source S and camera world matrix C; false for
    // a type that generates none.
    static bool GenerateTextureMatrix(unsigned int uiType, const D3DMATRIX& kSource, const D3DMATRIX& kCamera,
                                      D3DMATRIX& kResult);

private:
    void SetupTextureTransform();
    bool GetGlobalMatrix(D3DMATRIX& kMatrix) const;
    void Recycle();

    unsigned int m_uiStage = 0;
    NiRefHandle<NiTexture> m_spTexture;
    NiD3DStageStateGroup* m_pkGroup = nullptr;
    unsigned int m_uiTextureTransformFlags = 0;
    NiRefHandle<NiD3DShaderRegistry::GlobalVariable> m_spGlobalVariable;
    D3DMATRIX m_kTextureMatrix;
    bool m_bTransformEnabled = false;
    bool m_bPooled = false;
    int m_iRefCount = 0;

    static IDirect3DDevice9* ms_pkDevice;
    static NiDX9Renderer* ms_pkRenderer;
    static NiD3DRenderStateCache* ms_pkRenderState;
    static NiD3DObjectPool<NiD3DStage>* ms_pkPool;
    static D3DMATRIX ms_kScratchMatrix;
    static unsigned int ms_uiSamplerCount;
    static unsigned int ms_uiTextureCount;
};

// The names the binary shader library uses.
typedef NiD3DStage NiD3DTextureStage;
typedef NiD3DStageStateGroup NiD3DTextureStageGroup;
