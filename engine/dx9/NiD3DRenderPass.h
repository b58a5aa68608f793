#pragma once
// One pass of a shader: its render-state group, its vertex and pixel programs with their
// constant maps and the source descriptions they were built from, and its texture stages.
// Passes come from a process-wide pool that the renderer library's start-up makes.

#include "engine/dx9/NiD3DObjectPool.h"
#include "engine/dx9/NiD3DShaderProgram.h"

#include <d3d9.h>

class NiD3DRenderStateCache;
class NiD3DStage;
class NiD3DStateGroup;
class NiDX9Renderer;

class NiD3DRenderPass : public NiMemObject
{
public:
    NiD3DRenderPass();
    virtual ~NiD3DRenderPass();
    NiD3DRenderPass(const NiD3DRenderPass&) = delete;
    NiD3DRenderPass& operator=(const NiD3DRenderPass&) = delete;

    virtual unsigned int SetPrograms(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                     const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet* pkBuffData,
                                     const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                     const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int uiPass);
    // The result of the last stage set up (0 when none was).
    virtual unsigned int SetupPass();
    virtual unsigned int FinishPass();

    // A pooled pass with one reference; null without the pool.
    static NiD3DRenderPass* CreateNewPass();
    void IncRefCount() { ++m_iRefCount; }
    void DecRefCount();
    int GetRefCount() const { return m_iRefCount; }

    bool CanAddStage(unsigned int uiStages, unsigned int uiTextures) const;
    // 1 (and nothing stored) when the index is at or past the sampler count.
    unsigned int SetStage(unsigned int uiIndex, NiD3DStage* pkStage);
    NiD3DStage* GetStage(unsigned int uiIndex) const
    {
        return uiIndex < m_uiStageSlots ? m_ppkStages[uiIndex] : nullptr;
    }
    unsigned int GetNextStageIndex() const { return m_uiNextStage; }
    unsigned int GetStageCount() const { return m_uiStageCount; }
    unsigned int GetTextureCount() const { return m_uiTextureCount; }

    // Each frees the old string and keeps a copy of the new one unless it is null or empty.
    void SetPixelShaderFileName(const char* pcName) { SetString(m_apcStrings[PIXEL_FILE], pcName); }
    void SetPixelShaderEntryPoint(const char* pcName) { SetString(m_apcStrings[PIXEL_ENTRY], pcName); }
    void SetPixelShaderTarget(const char* pcName) { SetString(m_apcStrings[PIXEL_TARGET], pcName); }
    void SetVertexShaderFileName(const char* pcName) { SetString(m_apcStrings[VERTEX_FILE], pcName); }
    void SetVertexShaderEntryPoint(const char* pcName) { SetString(m_apcStrings[VERTEX_ENTRY], pcName); }
    void SetVertexShaderTarget(const char* pcName) { SetString(m_apcStrings[VERTEX_TARGET], pcName); }
    const char* GetPixelShaderFileName() const { return m_apcStrings[PIXEL_FILE]; }
    const char* GetPixelShaderEntryPoint() const { return m_apcStrings[PIXEL_ENTRY]; }
    const char* GetPixelShaderTarget() const { return m_apcStrings[PIXEL_TARGET]; }
    const char* GetVertexShaderFileName() const { return m_apcStrings[VERTEX_FILE]; }
    const char* GetVertexShaderEntryPoint() const { return m_apcStrings[VERTEX_ENTRY]; }
    const char* GetVertexShaderTarget() const { return m_apcStrings[VERTEX_TARGET]; }

    // The pass owns the group given (its old one is released).
    void SetRenderStateGroup(NiD3DStateGroup* pkGroup);
    NiD3DStateGroup* GetRenderStateGroup() const { return m_pkGroup; }
    void SetPixelShader(NiD3DShaderProgram* pkProgram) { m_spPixelShader = pkProgram; }
    void SetVertexShader(NiD3DShaderProgram* pkProgram) { m_spVertexShader = pkProgram; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* pkMap) { m_spPixelConstantMap = pkMap; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* pkMap) { m_spVertexConstantMap = pkMap; }
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spPixelConstantMap; }
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spVertexConstantMap; }
    NiD3DShaderProgram* GetPixelShader() const { return m_spPixelShader; }
    NiD3DShaderProgram* GetVertexShader() const { return m_spVertexShader; }
    void SetSoftwareVertexProcessing(bool bSoftware) { m_bSoftwareVP = bSoftware; }
    bool GetSoftwareVertexProcessing() const { return m_bSoftwareVP; }

    // The pass layer's device, renderer and render-state cache.
    static void SetD3DRenderer(NiDX9Renderer* pkRenderer);
    static void SetD3DDevice(IDirect3DDevice9* pkDevice);
    static void SetD3DRenderState(NiD3DRenderStateCache* pkCache) { ms_pkRenderState = pkCache; }
    static NiDX9Renderer* GetD3DRenderer() { return ms_pkRenderer; }
    // The texture stages a pass may use at once (the renderer sets it from the device).
    static unsigned int MaxTextureStages();

    static void CreatePool();
    static void DestroyPool();
    static NiD3DObjectPool<NiD3DRenderPass>* GetPool() { return ms_pkPool; }

private:
    enum
    {
        PIXEL_FILE,
        PIXEL_ENTRY,
        PIXEL_TARGET,
        VERTEX_FILE,
        VERTEX_ENTRY,
        VERTEX_TARGET,
        STRING_COUNT
    };
    static void SetString(char*& pcString, const char* pcValue);
    bool GrowStages(unsigned int uiSlots);
    void ReleaseContents();

    bool m_bPooled = false;
    unsigned int m_uiNextStage = 0;
    unsigned int m_uiStageCount = 0;
    unsigned int m_uiTextureCount = 0;
    NiD3DStage** m_ppkStages = nullptr;
    unsigned int m_uiStageSlots = 0;
    NiD3DStateGroup* m_pkGroup = nullptr;
    NiD3DShaderConstantMapPtr m_spPixelConstantMap;
    NiD3DShaderProgramPtr m_spPixelShader;
    NiD3DShaderConstantMapPtr m_spVertexConstantMap;
    NiD3DShaderProgramPtr m_spVertexShader;
    char* m_apcStrings[STRING_COUNT] = {};
    bool m_bSoftwareVP = false;
    int m_iRefCount = 0;

    static IDirect3DDevice9* ms_pkDevice;
    static NiDX9Renderer* ms_pkRenderer;
    static NiD3DRenderStateCache* ms_pkRenderState;
    static NiD3DObjectPool<NiD3DRenderPass>* ms_pkPool;
};
