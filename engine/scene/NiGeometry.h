#pragma once
// A drawable leaf of the scene graph: model data (shared between copies), an optional skin
// instance, an optional shader, and the property and effect states the update passes hand it.
//
// Each kind of geometry draws one kind of model data (GetModelDataClass); a file or a caller
// that gives it another kind is refused. Its world bound is the model bound in world space,
// or, for a skinned geometry, the sphere around its bones' bounds.
//
// Drawing: RenderImmediate draws at once through the renderer, and only while the renderer is
// inside a frame with a render-target group in use. It first lets every controller of the
// geometry apply what it holds back until the geometry is drawn (OnTargetDraw), then calls the renderer's front end for
// its kind (RenderShape, RenderTristrips, RenderParticles, RenderLines). The culling pass adds a visible geometry to
// the culler's visible array.
//
// The scene graph answers the renderer base's scene hooks (property and effect state, the
// immediate draw, world bound, alpha blending, camera view); they are installed once when the
// library starts (before main).

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/system/NiShader.h"

class NiRenderer;

NI_DECLARE_HANDLE(NiGeometry);

class NiGeometry : public NiAVObject
{
    NI_DECLARE_CLASS(NiGeometry);

public:
    ~NiGeometry() override;

    NiGeometryData* GetModelData() const { return m_spModelData; }
    // Replaces the data (null is allowed), then tells the collision object (ModelDataChanged,
    // then UpdateWorldData). False, and nothing changed, for data of another kind than
    // GetModelDataClass.
    bool SetModelData(NiGeometryData* pkData);
    // The kind of model data this geometry draws.
    virtual const NiClassInfo* GetModelDataClass() const;
    bool AcceptsModelData(const NiGeometryData* pkData) const;
    // The data's bound (radius 0 at the origin without data).
    const NiBoundSphere& GetModelBound() const;

    // The data's arrays and counts (0 and null without data).
    uint16_t GetVertexCount() const;
    uint16_t GetActiveVertexCount() const;
    NiPoint3* GetVertices() const;
    NiPoint3* GetNormals() const;
    NiColorA* GetColors() const;
    NiPoint2* GetTextures() const;
    NiPoint2* GetTextureSet(unsigned int uiSet) const;
    unsigned int GetTextureSets() const;
    void CalculateNormals();
    NiGeometryData::Consistency GetConsistency() const;
    void SetConsistency(NiGeometryData::Consistency eConsistency);
    // Volatile when any controller of the geometry changes its data, else static.
    void DetermineConsistency();

    NiSkinInstance* GetSkinInstance() const { return m_spSkinInstance; }
    void SetSkinInstance(NiSkinInstance* pkSkinInstance) { m_spSkinInstance = pkSkinInstance; }

    NiShader* GetShader() const { return m_spShader; }
    void SetShader(NiShader* pkShader) { m_spShader = pkShader; }
    // The shader a file named: its name and implementation, attached after loading when a
    // shader registry exists; the current shader's once one is set.
    const NiSharedString& GetShaderName() const;
    unsigned int GetShaderImplementation() const;
    // The shader a file is to name, as a tool that writes files gives it.
    void SetShaderName(const char* pcName, unsigned int uiImplementation)
    {
        m_kShaderName = NiSharedString(pcName);
        m_uiShaderImplementation = uiImplementation;
    }

    NiPropertyState* GetPropertyState() const { return m_spPropertyState; }
    void SetPropertyState(NiPropertyState* pkState) { m_spPropertyState = pkState; }
    NiDynamicEffectState* GetEffectState() const { return m_spEffectState; }
    void SetEffectState(NiDynamicEffectState* pkState) { m_spEffectState = pkState; }

    // Drawing (see the top of this file).
    virtual void RenderImmediate(NiRenderer* pkRenderer);
    void DrawImmediate(NiRenderer* pkRenderer) { RenderImmediate(pkRenderer); }
    // Tells every controller of the geometry that it is about to be drawn.
    void PrepareForDraw();
    // Whether the renderer is in the state RenderImmediate draws in.
    static bool CanDrawNow(const NiRenderer* pkRenderer);

    void UpdateWorldBound() override;
    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiDynamicEffectState* pkParentState) override;
    void OnVisible(NiCullVisitor& kVisitor) override;

    // The class is abstract: subclasses allocate their copy and call CopyMembers.
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    // The skin must fit the data's vertices; then the named shader is attached.
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the data, the skin instance and the shader's name and implementation.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    // The data, the shader and the states are shared; the skin instance is copied through the
    // context (its bones are redirected to the copied bones in FixupCopy).
    void CopyMembers(NiGeometry* pkDest, NiCopyContext& kContext);

    // The data's consistency becomes VOLATILE (the changed bits kept).
    void MarkGeometryDataVolatile() override { SetConsistency(NiGeometryData::VOLATILE); }

    // Hands the scene graph's answers to the renderer base (done once at start already).
    static void InstallSceneHooks();

protected:
    NiGeometry();
    explicit NiGeometry(NiGeometryData* pkData);

    // The renderer's front end for this kind of geometry.
    virtual void RenderPrimitive(NiRenderer* pkRenderer) = 0;

    NiGeometryDataPtr m_spModelData;
    NiSkinInstancePtr m_spSkinInstance;
    NiShaderPtr m_spShader;
    NiPropertyStatePtr m_spPropertyState;
    NiDynamicEffectStatePtr m_spEffectState;
    NiSharedString m_kShaderName;
    unsigned int m_uiShaderImplementation;
};
