#pragma once
// The abstract renderer. A concrete renderer (the Direct3D 9 one) supplies the virtual
// operations; callers go through the front ends here, which keep the frame state and the
// render-target-group state and refuse what does not fit them:
//
//   frame state   BeginFrame      EndFrame        PresentFrame         groups, draws, cameras
//   0 outside     Do_BeginFrame   refused         refused              refused
//                 true: -> 1
//   1 inside      refused         Do_EndFrame     refused              allowed
//                                 true: -> 3
//   2 inside      refused         refused         refused              allowed
//   3 ended       refused         refused         Do_PresentFrame      refused
//                                                 true: -> 0, frame+1
//
// A refused call answers false (or does nothing) without calling the renderer; a false answer
// of the renderer leaves the state as it was. State 2 is accepted like 1 by the group, draw and
// camera front ends, but no operation of the engine enters it.
//
// A virtual operation that has a front end (or a static forwarder) of the same name carries
// the prefix Do_; the renderer overrides that one, callers call the front end.
//
// The renderer lock is held while a render-target group is in use; the first entry calls
// LockRenderer and the last exit UnlockRenderer, so nested entries (precaching from inside a
// group, say) cost nothing more. The precache lock is taken after the renderer lock; the
// texture lock guards the making of texture data.
//
// The scene graph lies above the engine core, so the renderer base reaches the parts of a
// geometry it needs (its property and effect state, its immediate draw) through the hooks the
// scene graph installs with SetSceneHooks.

#include "engine/system/NiAccumulator.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiTexture.h"

class Ni2DBuffer;
class NiBoundSphere;
class NiCamera;
class NiColor;
class NiColorA;
class NiDepthStencilBuffer;
class NiDynamicEffect;
class NiDynamicEffectState;
class NiDynamicTexture;
class NiGeometry;
class NiGeometryData;
class NiLines;
class NiMaterialProperty;
class NiPalette;
class NiParticles;
class NiPixelData;
class NiPixelLayout;
class NiPoint3;
class NiPropertyState;
class NiRenderedCubeMap;
class NiRenderedTexture;
class NiRenderer;
class NiRenderTargetGroup;
class NiScreenTexture;
class NiSkinInstance;
class NiSkinPartition;
class NiSourceCubeMap;
class NiSourceTexture;
class NiTriShape;
class NiTriStrips;
class NiViewFrustum;

// A rectangle (left, right, top, bottom): in pixels with y downwards for surface copies, in the
// unit square of the target with y upwards for viewports and clears.
template <class T> class NiRect
{
public:
    constexpr NiRect() = default;
    constexpr NiRect(T left, T right, T top, T bottom) : m_left(left), m_right(right), m_top(top), m_bottom(bottom) {}

    T m_left = T();
    T m_right = T();
    T m_top = T();
    T m_bottom = T();
};

// What the renderer base, the visible arrays and the accumulators need of scene objects. The
// scene graph fills every entry in once at start-up; an entry left null makes the operation
// that needs it do nothing (or treat the object as having none of it).
struct NiSceneHooks
{
    // The geometry base of each kind of object the renderer draws.
    NiGeometry* (*m_pfnTriShapeGeometry)(NiTriShape* pkShape) = nullptr;
    NiGeometry* (*m_pfnTriStripsGeometry)(NiTriStrips* pkStrips) = nullptr;
    NiGeometry* (*m_pfnParticlesGeometry)(NiParticles* pkParticles) = nullptr;
    NiGeometry* (*m_pfnLinesGeometry)(NiLines* pkLines) = nullptr;
    // A geometry's property state (an NiPropertyState) and effect state (an
    // NiDynamicEffectState) as counted objects; null when it has none.
    NiRefObject* (*m_pfnGetPropertyState)(NiGeometry* pkGeometry) = nullptr;
    NiRefObject* (*m_pfnGetEffectState)(NiGeometry* pkGeometry) = nullptr;
    // Draws a geometry at once through its own render operation.
    void (*m_pfnRenderImmediate)(NiGeometry* pkGeometry, NiRenderer* pkRenderer) = nullptr;
    // The geometry's bound in world space; false when it has none.
    bool (*m_pfnGetWorldBound)(NiGeometry* pkGeometry, NiBoundSphere& kBound) = nullptr;
    // Whether the geometry is drawn with alpha blending (and so must be sorted).
    bool (*m_pfnIsAlphaBlended)(NiGeometry* pkGeometry) = nullptr;
    // The camera's world location and viewing direction; false when unknown.
    bool (*m_pfnGetCameraView)(const NiCamera* pkCamera, NiPoint3& kLocation, NiPoint3& kDirection) = nullptr;
};

NI_DECLARE_HANDLE(NiRenderer);

class NiRenderer : public NiObject
{
    NI_DECLARE_CLASS(NiRenderer);

public:
    enum FrameState : unsigned int
    {
        FRAME_OUTSIDE = 0,
        FRAME_INSIDE = 1,
        FRAME_INSIDE_OTHER = 2,
        FRAME_ENDED = 3,
    };

    // Clear flags of BeginUsingRenderTargetGroup and ClearBuffer.
    static constexpr unsigned int CLEAR_BACKBUFFER = 0x1;
    static constexpr unsigned int CLEAR_STENCIL = 0x2;
    static constexpr unsigned int CLEAR_ZBUFFER = 0x4;
    static constexpr unsigned int CLEAR_ALL = 0x7;

    // Filters of Copy.
    static constexpr unsigned int COPY_FILTER_NONE = 0;
    static constexpr unsigned int COPY_FILTER_POINT = 1;
    static constexpr unsigned int COPY_FILTER_LINEAR = 2;

    static constexpr unsigned int LAST_ERROR_SIZE = 256;

    ~NiRenderer() override;

    // The current renderer: the one made last, until it is destroyed. Null before.
    static NiRenderer* GetRenderer() { return ms_pkRenderer; }

    // Front ends.
    bool BeginFrame();
    bool EndFrame();
    bool PresentFrame();
    // Refused (false) outside a frame or while a group is in use; a null group is refused
    // with a warning. Otherwise the renderer lock is entered around the group's use: it is
    // held when this answers true and left again when it answers false.
    bool BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkGroup, unsigned int uiClearFlags);
    bool BeginUsingDefaultRenderTargetGroup(unsigned int uiClearFlags);
    // Refused (false) outside a frame or when no group is in use. Leaves the renderer lock
    // whatever the renderer answers.
    bool EndUsingRenderTargetGroup();

    // Drawing and cameras: only inside a frame with a group in use, else nothing. The draws
    // make the object's property and effect state the current ones first.
    void RenderShape(NiTriShape* pkShape);
    void RenderTristrips(NiTriStrips* pkStrips);
    void RenderParticles(NiParticles* pkParticles);
    void RenderLines(NiLines* pkLines);
    void RenderScreenTexture(NiScreenTexture* pkScreenTexture);
    void DrawScreenTexture(NiScreenTexture* pkScreenTexture) { RenderScreenTexture(pkScreenTexture); }
    void SetCameraData(const NiPoint3& kLocation, const NiPoint3& kDirection, const NiPoint3& kUp,
                       const NiPoint3& kRight, const NiViewFrustum& kFrustum, const NiRect<float>& kViewport);
    // Null is the whole target.
    void SetScreenSpaceCameraData(const NiRect<float>* pkViewport = nullptr);
    void UseScreenSpaceCamera(const NiRect<float>* pkViewport = nullptr) { SetScreenSpaceCameraData(pkViewport); }
    void BeginScreenSpaceDraw(const NiRect<float>* pkViewport = nullptr) { SetScreenSpaceCameraData(pkViewport); }

    FrameState GetFrameState() const { return m_eFrameState; }
    // Frames presented since the renderer was made.
    unsigned int GetFrameID() const { return m_uiFrameID; }
    bool IsRenderTargetGroupActive() const { return m_bRenderTargetGroupActive; }
    // Whether shaders must load the world transform on every pass (never set by the engine).
    bool GetLoadWorldTransformEveryPass() const { return m_bLoadWorldTransformEveryPass; }

    // The sorter that visible arrays are drawn through (counted); null draws them at once.
    NiAccumulator* GetSorter() const { return m_spSorter; }
    void SetSorter(NiAccumulator* pkSorter) { m_spSorter = pkSorter; }

    // The property state (an NiPropertyState) and effect state (an NiDynamicEffectState) of
    // the object being drawn, as counted references. The typed forms are for code that knows
    // the scene graph's classes.
    NiRefObject* GetPropertyStateObject() const { return m_spPropertyState; }
    NiRefObject* GetEffectStateObject() const { return m_spEffectState; }
    template <class T = NiPropertyState> T* GetPropertyState() const
    {
        return static_cast<T*>(m_spPropertyState.Get());
    }
    template <class T = NiDynamicEffectState> T* GetEffectState() const
    {
        return static_cast<T*>(m_spEffectState.Get());
    }
    void SetPropertyState(NiRefObject* pkState) { m_spPropertyState = pkState; }
    void SetEffectState(NiRefObject* pkState) { m_spEffectState = pkState; }

    // The renderer lock: the first entry calls LockRenderer, the last exit UnlockRenderer. A
    // thread that does not hold the lock leaves nothing.
    void EnterRendererLock();
    void LeaveRendererLock();
    const NiRecursiveLock& GetRendererLock() const { return m_kRendererLock; }
    NiRecursiveLock& GetPrecacheLock() { return m_kPrecacheLock; }
    NiRecursiveLock& GetTextureLock() { return m_kTextureLock; }

    // The last error text of any renderer of the process (at most 255 characters kept).
    static const char* GetLastErrorString() { return ms_acLastError; }
    static void SetLastErrorString(const char* pcText);
    static void ClearLastErrorString() { ms_acLastError[0] = '\0'; }

    // What scene objects call from their destructors (and the palette code): forwarded to the
    // current renderer; nothing without one or for a null object.
    static void PurgeEffect(NiDynamicEffect* pkEffect);
    static void PurgeMaterial(NiMaterialProperty* pkMaterial);
    static void PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture);
    static void PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition);
    static void PurgeSkinInstance(NiSkinInstance* pkSkinInstance);
    static void PurgeGeometryData(NiGeometryData* pkData);
    static void CreatePaletteRendererData(NiPalette* pkPalette);

    static void SetSceneHooks(const NiSceneHooks& kHooks) { ms_kSceneHooks = kHooks; }
    static const NiSceneHooks& GetSceneHooks() { return ms_kSceneHooks; }

    // A renderer is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

    // The renderer's operations, in slot order after NiObject's.
    virtual const char* GetDriverInfo() const = 0;
    virtual unsigned int GetFlags() const = 0;
    virtual void SetDepthClear(float fZClear) = 0;
    virtual float GetDepthClear() const = 0;
    virtual void SetBackgroundColor(const NiColorA& kColor) = 0;
    virtual void SetBackgroundColor(const NiColor& kColor) = 0;
    virtual void GetBackgroundColor(NiColorA& kColor) const = 0;
    virtual void SetStencilClear(unsigned int uiClear) = 0;
    virtual unsigned int GetStencilClear() const = 0;
    virtual bool ValidateRenderTargetGroup(NiRenderTargetGroup* pkGroup) = 0;
    virtual bool IsDepthBufferCompatible(Ni2DBuffer* pkBuffer, NiDepthStencilBuffer* pkDepthBuffer) = 0;
    virtual NiRenderTargetGroup* GetDefaultRenderTargetGroup() const = 0;
    virtual NiRenderTargetGroup* GetCurrentRenderTargetGroup() const = 0;
    virtual NiDepthStencilBuffer* GetDefaultDepthStencilBuffer() const = 0;
    virtual Ni2DBuffer* GetDefaultBackBuffer() const = 0;
    // The screen's buffer: its width and height are the screen size in pixels.
    Ni2DBuffer* GetScreenBuffer() const { return GetDefaultBackBuffer(); }
    // A layout of the renderer's own table; not the caller's.
    virtual const NiPixelLayout* FindClosestPixelFormat(const NiTexture::FormatPrefs& kPrefs) const = 0;
    // A new layout the caller deletes, or null.
    virtual NiPixelLayout* FindClosestDepthStencilFormat(const NiPixelLayout* pkFrontFormat, unsigned int uiDepthBits,
                                                         unsigned int uiStencilBits) const = 0;
    // The previous operation with 32 depth bits and 8 stencil bits.
    virtual NiPixelLayout* FindClosestDepthStencilFormat(const NiPixelLayout* pkFrontFormat) const;
    virtual unsigned int GetMaxBuffersPerRenderTargetGroup() const = 0;
    virtual bool GetIndependentBufferBitDepths() const = 0;
    virtual bool PrecacheTexture(NiTexture* pkTexture) = 0;
    virtual bool SetMipmapSkipLevel(unsigned int uiSkip) = 0;
    virtual unsigned int GetMipmapSkipLevel() const = 0;
    virtual bool PrecacheGeometry(NiGeometry* pkGeometry, unsigned int uiBonesPerPartition,
                                  unsigned int uiBonesPerVertex) = 0;
    virtual void Do_PurgeGeometryData(NiGeometryData* pkData) = 0;
    virtual void Do_PurgeMaterial(NiMaterialProperty* pkMaterial) = 0;
    virtual void Do_PurgeEffect(NiDynamicEffect* pkEffect) = 0;
    virtual void Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture) = 0;
    virtual void Do_PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) = 0;
    virtual void Do_PurgeSkinInstance(NiSkinInstance* pkSkinInstance) = 0;
    virtual bool PurgeTexture(NiTexture* pkTexture) = 0;
    virtual bool PurgeAllTextures() = 0;
    // A new image of the region (null: the whole buffer 0) of the group (null: the default
    // one) that the caller owns, or null.
    virtual NiPixelData* CaptureScreenRegion(const NiRect<unsigned int>* pkRect, NiRenderTargetGroup* pkGroup) = 0;
    virtual bool FastCopy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
                          unsigned int uiDestX, unsigned int uiDestY) = 0;
    virtual bool Copy(Ni2DBuffer* pkSource, Ni2DBuffer* pkDest, const NiRect<unsigned int>* pkSourceRect,
                      const NiRect<unsigned int>* pkDestRect, unsigned int uiFilter) = 0;
    virtual bool GetCullInvert() const = 0;
    virtual bool SetCullInvert(bool bInvert) = 0;
    virtual float GetMaxFogValue() const = 0;
    virtual void SetMaxFogValue(float fMax) = 0;
    // Answers true; kept for renderers that have something to say about an object.
    virtual bool ReservedQuery(NiObject* pkObject);
    virtual bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) = 0;
    virtual bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture) = 0;
    virtual bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) = 0;
    virtual bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) = 0;
    virtual bool CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) = 0;
    virtual void Do_CreatePaletteRendererData(NiPalette* pkPalette) = 0;
    virtual bool CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelLayout* pkLayout) = 0;
    // The first texel row, with the row pitch in bytes; null (pitch 0) when it cannot be locked.
    virtual void* LockDynamicTexture(NiDynamicTexture* pkTexture, int& iPitch) = 0;
    virtual bool UnLockDynamicTexture(NiDynamicTexture* pkTexture) = 0;
    // Called when the renderer lock is first entered and last left; nothing here.
    virtual void LockRenderer();
    virtual void UnlockRenderer();
    virtual bool Do_BeginFrame() = 0;
    virtual bool Do_EndFrame() = 0;
    virtual bool Do_PresentFrame() = 0;
    // Null is the whole target.
    virtual void ClearBuffer(const NiRect<float>* pkRect, unsigned int uiClearFlags) = 0;
    virtual void Do_SetCameraData(const NiPoint3& kLocation, const NiPoint3& kDirection, const NiPoint3& kUp,
                                  const NiPoint3& kRight, const NiViewFrustum& kFrustum,
                                  const NiRect<float>& kViewport) = 0;
    virtual void Do_SetScreenSpaceCameraData(const NiRect<float>* pkViewport) = 0;
    virtual bool Do_BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkGroup, unsigned int uiClearFlags) = 0;
    virtual bool Do_EndUsingRenderTargetGroup() = 0;
    virtual void BeginBatch(NiPropertyState* pkPropertyState, NiDynamicEffectState* pkEffectState) = 0;
    virtual void EndBatch() = 0;
    // Here: the geometry's property and effect state become the current ones and the
    // geometry is drawn at once (RenderShape, RenderTristrips).
    virtual void BatchRenderShape(NiTriShape* pkShape);
    virtual void BatchRenderStrips(NiTriStrips* pkStrips);
    virtual unsigned int Do_RenderShape(NiTriShape* pkShape) = 0;
    virtual unsigned int Do_RenderTristrips(NiTriStrips* pkStrips) = 0;
    virtual unsigned int Do_RenderParticles(NiParticles* pkParticles) = 0;
    virtual unsigned int Do_RenderLines(NiLines* pkLines) = 0;
    virtual unsigned int Do_RenderScreenTexture(NiScreenTexture* pkScreenTexture) = 0;
    virtual bool RemoveRenderedCubeMapData(NiRenderedCubeMap* pkCubeMap) = 0;
    virtual bool RemoveRenderedTextureData(NiRenderedTexture* pkTexture) = 0;
    virtual bool RemoveDynamicTextureData(NiDynamicTexture* pkTexture) = 0;

protected:
    // The new renderer becomes the current one.
    NiRenderer();

    // For a renderer that needs another frame state than the front ends give (and for tests).
    void SetFrameState(FrameState eState) { m_eFrameState = eState; }

private:
    bool IsDrawAllowed() const;
    void TakeStates(NiGeometry* pkGeometry);

    FrameState m_eFrameState;
    unsigned int m_uiFrameID;
    bool m_bRenderTargetGroupActive;
    bool m_bLoadWorldTransformEveryPass;
    NiRefHandle<NiRefObject> m_spPropertyState;
    NiRefHandle<NiRefObject> m_spEffectState;
    NiAccumulatorPtr m_spSorter;
    NiRecursiveLock m_kRendererLock;
    NiRecursiveLock m_kPrecacheLock;
    NiRecursiveLock m_kTextureLock;

    static NiRenderer* ms_pkRenderer;
    static char ms_acLastError[LAST_ERROR_SIZE];
    static NiSceneHooks ms_kSceneHooks;
};
