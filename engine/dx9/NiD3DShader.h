#pragma once
// A shader made of passes: each pass brings its render-state group, programs, constant maps
// and texture stages; the shader adds a vertex declaration shared by all passes, global render
// states around the whole draw and global constant maps applied with every pass.

#include "engine/dx9/NiD3DShaderInterface.h"

#include <vector>

class NiD3DRenderPass;
class NiD3DStateGroup;

NI_DECLARE_HANDLE(NiD3DShader);

class NiD3DShader : public NiD3DShaderInterface
{
    NI_DECLARE_CLASS(NiD3DShader);

public:
    NiD3DShader();
    ~NiD3DShader() override;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    unsigned int PreDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                 const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                 const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int SetupPass(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                           const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                           const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int SetTransformConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                       NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                       const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                       const NiBoundSphere& kWorldBound) override;
    unsigned int SetPassConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                  NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                  const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                  const NiBoundSphere& kWorldBound) override;
    NiDX9GeometryBufferSet* PrepareGeometryBuffers(NiGeometry* pkGeometry, Partition* pkPartition,
                                                   NiDX9GeometryBufferSet* pkBuffData,
                                                   const NiPropertyState* pkState) override;
    unsigned int PostDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                  const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                  const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int BeginPassIteration() override;
    unsigned int AdvancePass() override;
    NiShaderDeclaration* GetShaderDeclaration() const override { return m_spDeclaration; }
    void SetShaderDeclaration(NiShaderDeclaration* pkDeclaration) override { m_spDeclaration = pkDeclaration; }
    void DestroyRendererData() override;
    void RecreateRendererData() override;
    bool AllPassesHaveVertexProgram() const override;
    bool AnyPassHasVertexProgram() const override;
    bool AllPassesHavePixelProgram() const override;
    bool AnyPassHasPixelProgram() const override;

    // Rebuilds the geometry's record of the attribute constants its passes read ("__WBT_SCMData").
    bool SetupGeometry(NiGeometry* pkGeometry) override;

    // Every pass slot cleared, the current pass dropped, index and count 0.
    virtual void RemoveAllPasses();

    unsigned int GetPassCount() const { return m_uiPassCount; }
    NiD3DRenderPass* GetPass(unsigned int uiIndex) const
    {
        return uiIndex < m_kPasses.size() ? m_kPasses[uiIndex] : nullptr;
    }
    unsigned int GetCurrentPassIndex() const { return m_uiCurrentPass; }
    NiD3DRenderPass* GetCurrentPass() const { return m_pkCurrentPass; }
    // Takes a reference; the pass becomes the last one.
    void AppendPass(NiD3DRenderPass* pkPass);
    // The shader owns the group given.
    void SetGlobalRenderStates(NiD3DStateGroup* pkGroup);
    void SetGlobalConstantMaps(NiD3DShaderConstantMap* pkPixel, NiD3DShaderConstantMap* pkVertex);
    void SetApplyFlags(bool bPropertyStates, bool bLights)
    {
        m_bApplyPropertyStates = bPropertyStates;
        m_bApplyLights = bLights;
    }

protected:
    // Slot i holds the pass given (a reference taken) or nothing.
    void SetPassSlot(unsigned int uiIndex, NiD3DRenderPass* pkPass);
    void SetCurrentPass(NiD3DRenderPass* pkPass);

    bool m_bApplyPropertyStates;
    bool m_bApplyLights;
    NiShaderDeclarationPtr m_spDeclaration;
    NiD3DStateGroup* m_pkGlobalRenderStates;
    NiD3DShaderConstantMapPtr m_spGlobalPixelConstantMap;
    NiD3DShaderConstantMapPtr m_spGlobalVertexConstantMap;
    unsigned int m_uiCurrentPass;
    unsigned int m_uiPassCount;
    NiD3DRenderPass* m_pkCurrentPass;
    std::vector<NiD3DRenderPass*> m_kPasses;
};
