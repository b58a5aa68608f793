#pragma once
// The renderer shader a binary shader becomes: an NiD3DShader whose passes, render states,
// constant maps and skinning values come from one NSB implementation. It adds the alpha
// property and time controller a geometry needs, creates its passes' programs by bare file
// name, binds each stage's texture from the geometry's maps and effects at every draw, and
// sets the transform constants of vertex-program passes.

#include "engine/dx9/NiD3DShader.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"

#include <vector>

class NiD3DStage;
class NiD3DStateGroup;
class NiTexturingProperty;

NI_DECLARE_HANDLE(NiBinaryShader);

class NiBinaryShader : public NiD3DShader
{
    NI_DECLARE_CLASS(NiBinaryShader);

public:
    NiBinaryShader();
    ~NiBinaryShader() override;

    // Pass n holds a reference to the pass; a new or empty slot counts one more pass.
    bool SetPass(unsigned int uiPass, NiD3DRenderPass* pkPass);
    // The texture and object flags of a pass's stages, by stage slot.
    void SetStageBindings(unsigned int uiPass, const NSBStageBinding* pkBindings, unsigned int uiCount);
    const NSBStageBinding* GetStageBinding(unsigned int uiPass, unsigned int uiStage) const;

    void SetBonesPerPartition(unsigned int uiBones) { m_uiBonesPerPartition = uiBones; }
    unsigned int GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBoneMatrixRegisters(unsigned int uiRows) { m_uiBoneMatrixRegisters = uiRows; }
    void SetBoneCalcMethod(unsigned int uiMethod) { m_uiBoneCalcMethod = uiMethod; }
    void SetBinormalTangentMethod(unsigned int uiMethod) { m_uiBinormalTangentMethod = uiMethod; }
    unsigned int GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetUsesNiRenderState(bool bUses) { m_bApplyPropertyStates = bUses; }
    void SetUsesNiLightState(bool bUses) { m_bApplyLights = bUses; }
    void SetShaderUserData(NSBUserDefinedDataSet* pkSet) { m_spShaderUserData = pkSet; }
    void SetImplementationUserData(NSBUserDefinedDataSet* pkSet) { m_spImplementationUserData = pkSet; }
    void SetPassUserData(unsigned int uiPass, NSBUserDefinedDataSet* pkSet);
    NSBUserDefinedDataSet* GetShaderUserData() const { return m_spShaderUserData; }
    NSBUserDefinedDataSet* GetImplementationUserData() const { return m_spImplementationUserData; }
    NSBUserDefinedDataSet* GetPassUserData(unsigned int uiPass) const
    {
        return uiPass < m_kPassUserData.size() ? m_kPassUserData[uiPass].Get() : nullptr;
    }
    void SetRenderStateGroup(NiD3DStateGroup* pkGroup) { SetGlobalRenderStates(pkGroup); }
    NiD3DStateGroup* GetRenderStateGroup() const { return m_pkGlobalRenderStates; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* pkMap) { m_spGlobalPixelConstantMap = pkMap; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* pkMap) { m_spGlobalVertexConstantMap = pkMap; }
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spGlobalPixelConstantMap; }
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spGlobalVertexConstantMap; }

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    unsigned int RefreshGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                 const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                 const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int SetTransformConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                       NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                       const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                       const NiBoundSphere& kWorldBound) override;

    void SetD3DRenderer(NiDX9Renderer* pkRenderer) { SetRenderer(pkRenderer); }
    NiShaderDeclaration* GetShaderDecl() const { return GetShaderDeclaration(); }
    void SetShaderDecl(NiShaderDeclaration* pkDeclaration) { SetShaderDeclaration(pkDeclaration); }

    // Binds one stage's texture and the map values of its sampler states for a draw.
    static void BindStageTexture(NiD3DStage& kStage, const NSBStageBinding& kBinding,
                                 const NiTexturingProperty* pkTexturing, const NiDynamicEffectState* pkEffects);

private:
    void CreateVertexProgram(NiD3DRenderPass& kPass);
    void CreatePixelProgram(NiD3DRenderPass& kPass);

    unsigned int m_uiBonesPerPartition;
    unsigned int m_uiBoneMatrixRegisters;
    unsigned int m_uiBoneCalcMethod;
    unsigned int m_uiBinormalTangentMethod;
    NSBUserDefinedDataSetPtr m_spShaderUserData;
    NSBUserDefinedDataSetPtr m_spImplementationUserData;
    std::vector<NSBUserDefinedDataSetPtr> m_kPassUserData;
    std::vector<std::vector<NSBStageBinding>> m_kStageBindings;
};
