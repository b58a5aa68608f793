/*
 * Declares the virtual steps a renderer drives for each geometry, together with the state that
 * concrete shaders share. A shader first gets its renderer through Initialize or SetRenderer,
 * which fill the protected device, renderer and cache pointers used by derived classes. The static
 * functions work on a different level: they bind one renderer for the whole shader system and keep
 * its cache in a static pointer beside the one in each object. Changing one of these two cache
 * pointers does not change the other.
 */
#pragma once
// The face every shader of this renderer shows to the draw paths. For one geometry the renderer
// calls PreDrawGeometry, RefreshGeometry, BeginPassIteration, then per pass SetupPass,
// SetTransformConstants, PrepareGeometryBuffers, SetPassConstants, the draw, PostDrawPass and
// AdvancePass, and at the end PostDrawGeometry. The base answers every step neutrally.

#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiShader.h"

#include <d3d9.h>

class NiBoundSphere;
class NiD3DRenderStateCache;
class NiDX9GeometryBufferSet;
class NiDX9Renderer;
class NiDynamicEffectState;
class NiGeometry;
class NiPropertyState;
class NiSkinInstance;
class NiTransform;

NI_DECLARE_HANDLE(NiD3DShaderInterface);

class NiD3DShaderInterface : public NiShader
{
    NI_DECLARE_CLASS(NiD3DShaderInterface);

public:
    // Lets derived classes and the method definitions name the skin partition type without its
    // outer class.
    typedef NiSkinPartition::Partition Partition;

    NiD3DShaderInterface();
    ~NiD3DShaderInterface() override;

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    // Tells whether Initialize has run. SetRenderer does not touch the flag, so it stays true
    // after the renderer is set to null.
    virtual bool IsInitialized() const { return m_bInitialized; }
    // An override that does not call this base version has to call SetRenderer and set
    // m_bInitialized itself, or IsInitialized keeps answering false.
    virtual bool Initialize(NiDX9Renderer* pkRenderer);
    virtual unsigned int PreDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                         NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                         const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                         const NiBoundSphere& kWorldBound);
    virtual unsigned int RefreshGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                         NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                         const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                         const NiBoundSphere& kWorldBound);
    virtual unsigned int SetupPass(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                   const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                   const NiTransform& kWorld, const NiBoundSphere& kWorldBound);
    virtual unsigned int SetTransformConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                               NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                               const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                               const NiBoundSphere& kWorldBound);
    virtual unsigned int SetPassConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                          NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                          const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                          const NiBoundSphere& kWorldBound);
    // Unlike the other draw steps, this one answers with a buffer set instead of a number; the
    // base answers null.
    virtual NiDX9GeometryBufferSet* PrepareGeometryBuffers(NiGeometry* pkGeometry, Partition* pkPartition,
                                                           NiDX9GeometryBufferSet* pkBuffData,
                                                           const NiPropertyState* pkState);
    virtual unsigned int PostDrawPass(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                      NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                      const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                      const NiBoundSphere& kWorldBound);
    virtual unsigned int PostDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                          NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                          const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                          const NiBoundSphere& kWorldBound);
    virtual unsigned int BeginPassIteration() { return 0; }
    virtual unsigned int AdvancePass() { return 0; }
    // The base stores no declaration: the getter answers null even after the setter was called. A
    // shader that uses one overrides both.
    virtual NiShaderDeclaration* GetShaderDeclaration() const { return nullptr; }
    virtual void SetShaderDeclaration(NiShaderDeclaration*) {}
    // The two device-reset hooks; no shader of the system uses them.
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // The base has no device objects of its own to drop or rebuild; the device reference is
    // handled by SetRenderer alone.
    virtual void DestroyRendererData() {}
    virtual void RecreateRendererData() {}
    // The base has no passes, and all four queries answer false. The "all passes" forms do not
    // count an empty set as true.
    virtual bool AllPassesHaveVertexProgram() const { return false; }
    virtual bool AnyPassHasVertexProgram() const { return false; }
    virtual bool AllPassesHavePixelProgram() const { return false; }
    virtual bool AnyPassHasPixelProgram() const { return false; }
    // A plain mark, false after construction; nothing in this class acts on it.
    virtual bool IsDefaultImplementation() const { return m_bDefaultImplementation; }
    virtual void SetDefaultImplementation(bool bDefault) { m_bDefaultImplementation = bDefault; }

    // Takes a reference on the renderer's device and keeps its render-state cache; null lets
    // both go.
    void SetRenderer(NiDX9Renderer* pkRenderer);
    // May be null, before initialization or after SetRenderer(nullptr).
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

    // The renderer's binding into the pass, stage and state layers.
    static void BindRenderer(NiDX9Renderer* pkRenderer);
    // Releases the registry's shaders before the bindings go, so it must run while the renderer is
    // still alive.
    static void UnbindRenderer();
    // Replaces the static pointer alone; the state groups keep the cache they were given. The next
    // BindRenderer or UnbindRenderer overwrites it.
    static void SetStaticRenderState(NiD3DRenderStateCache* pkRenderState) { ms_pkRenderState = pkRenderState; }
    static NiD3DRenderStateCache* GetStaticRenderState() { return ms_pkRenderState; }

protected:
    // A counted reference, or null without a renderer. Change it through SetRenderer, which keeps
    // the count balanced.
    IDirect3DDevice9* m_pkD3DDevice;
    // Not counted: the renderer must outlive its use here, or be cleared with
    // SetRenderer(nullptr).
    NiDX9Renderer* m_pkRenderer;
    // Borrowed from m_pkRenderer and set along with it, so the two always belong together.
    NiD3DRenderStateCache* m_pkRenderState;
    bool m_bInitialized;
    bool m_bDefaultImplementation;

    // The cache of the bound renderer, shared by all shaders; null while none is bound.
    static NiD3DRenderStateCache* ms_pkRenderState;
};
