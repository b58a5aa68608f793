// The model accumulator and the lens flare on the Direct3D 9 stand-in: the classification of
// geometry, layer order before distance, the point-light choice, the LOD-bias sampler writes,
// the shadow dark map, and the flare's occlusion answers and sprite rectangles.

#include "client/app/ExtendedLighting.h"
#include "client/app/TestDataPath.h"
#include "client/app/TextureLodBias.h"
#include "client/graphics/KvAccumulator.h"
#include "client/graphics/KvLensFlare.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiVisibleArray.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Drives the accumulator and the flare through whole device frames and checks what they sorted,
// lit and drew. A builder turns a short table row into a shape with properties, extra data and a
// shader, and the shape notes its id in this global list when drawn, so sorting shows up as draw
// order. The base fixture holds camera, accumulator, scene root and shaders, and can leave a frame
// open between registering and ending so that the sorted lists can be read. The flare fixture adds
// sprite files and a frame around one flare draw. Extended lighting and the data path outlive a
// test, so teardown resets them, while setup empties the list.
std::vector<int> g_kDrawOrder;

// A shape that notes its id when drawn.
class NotingShape : public NiTriShape
{
public:
    NotingShape(NiTriShapeData* pkData, int iId) : NiTriShape(pkData), m_iId(iId) {}
    void RenderImmediate(NiRenderer* pkRenderer) override
    {
        // The id is noted before the base class draws, so the list holds the order in which draws
        // began.
        g_kDrawOrder.push_back(m_iId);
        NiTriShape::RenderImmediate(pkRenderer);
    }
    int m_iId;
};

// One row of inputs for Shape. The shine doubles as the sorting layer of a blended shape, and
// fColorAlpha has an effect only when bModelColor is set.
struct Look
{
    const char* pcShader;
    unsigned int uiImpl;
    bool bBlend;
    float fShine;
    float fMaterialAlpha;
    float fColorAlpha;
    bool bModelColor;
    bool bZWrite;
};

// A shape at the place given, under a node of its own, with the look given.
NiTriShape* Shape(NiNode* pkParent, const NiPoint3& kAt, const Look& kLook, int iId = 0)
{
    NiTriShape* pkSquare = MakeSquare(kAt);
    // Holds a reference to the helper square so that it is freed on return. Only its model data
    // passes to the new shape, so kAt reaches that shape through the data alone.
    NiTriShapePtr spKeep = pkSquare;
    auto* pkShape = new NotingShape(static_cast<NiTriShapeData*>(pkSquare->GetModelData()), iId);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(kLook.bBlend);
    pkShape->AddProperty(pkAlpha);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetShineness(kLook.fShine);
    pkMaterial->SetAlpha(kLook.fMaterialAlpha);
    pkShape->AddProperty(pkMaterial);
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferWrite(kLook.bZWrite);
    pkShape->AddProperty(pkZBuffer);
    pkShape->AddProperty(new NiTexturingProperty);
    if (kLook.bModelColor)
        pkShape->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, kLook.fColorAlpha)));
    // A null name leaves the shape without any shader, which is a case of its own in the
    // classification.
    if (kLook.pcShader)
        NiShaderRegistry::AttachShaderByName(pkShape, kLook.pcShader, kLook.uiImpl);
    pkParent->AttachChild(pkShape);
    // Update brings transforms and bounds up to date after attaching, and RefreshPropertyState
    // hands the properties added above to the shape's property state. Both must follow
    // AttachChild. The parent then keeps the shape alive; the returned pointer is not an owner.
    pkParent->Update(0.0f);
    pkParent->RefreshPropertyState();
    return pkShape;
}

class KvAccumulatorTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(1024, 768), nullptr);
        m_pkShaders = new TestShaderLibrary;
        m_spCamera = new NiCamera;
        // The half-width is 0.5 at distance 1 and grows with distance: 100 at x = 200 and 500 at x
        // = 1000. The camera stays at the origin looking along +x, so a shape's x serves as its
        // depth in these tests.
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 1000.0f, false));
        m_spCamera->Update(0.0f);
        m_spAccumulator = new KvAccumulator;
        m_spRoot = new NiNode;
        g_kDrawOrder.clear();
    }
    void TearDown() override
    {
        // Scene, accumulator and camera go first, because shapes may still refer to shaders from
        // the library deleted after them.
        m_spRoot = nullptr;
        m_spAccumulator = nullptr;
        m_spCamera = nullptr;
        delete m_pkShaders;
        SetExtendedLighting(false);
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", nullptr);
        ForgetEnvPaths();
        // The renderer may still hold the property state of the last shape drawn, and the default
        // material is shared beyond this test. Both are let go while m_spRenderer still exists, so
        // the base TearDown has to come last.
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    // One accumulator frame over the shapes given, inside a device frame.
    void Accumulate(const std::vector<NiGeometry*>& kShapes, bool bEnd = true)
    {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        NiVisibleArray kArray;
        for (NiGeometry* pkShape : kShapes)
            kArray.Add(pkShape);
        m_spAccumulator->StartAccumulating(m_spCamera);
        m_spAccumulator->RegisterObjects(kArray);
        if (bEnd)
            EndFrame();
    }
    void EndFrame()
    {
        // Ending the accumulation draws what was sorted, so it must happen while the render target
        // group is still open. The closing calls then mirror the opening ones in reverse.
        m_spAccumulator->EndAccumulating();
        m_spRenderer->EndUsingRenderTargetGroup();
        m_spRenderer->EndFrame();
        m_spRenderer->PresentFrame();
    }

    TestShaderLibrary* m_pkShaders = nullptr;
    NiRefHandle<NiCamera> m_spCamera;
    KvAccumulatorPtr m_spAccumulator;
    NiNodePtr m_spRoot;
};

TEST_F(KvAccumulatorTest, GeometryIsClassifiedByShaderAlphaColourAndDepthWrite)
{
    enum Where
    {
        SKIPPED,
        OPAQUE,
        BLENDED
    };
    // The layer is compared only for BLENDED rows, and the lit and shadow flags only for OPAQUE
    // and BLENDED ones. In a SKIPPED row those three values are placeholders.
    struct Case
    {
        const char* pcComment;
        Look kLook;
        Where eWhere;
        float fLayer;
        bool bLit;
        bool bShadow;
    };
    // Rows come in near pairs that differ around one rule. Material alpha 0.995 stays opaque while
    // 0.99 blends, so the limit of 0.99 itself counts as blended. Blended shapes normally take
    // their shine as layer (4 gives 4), but the effecter with shine 2, skinning 6 and the string
    // all land in layer 10.
    const Case akCases[] = {
        {"a shader without ModelColor is skipped", {"ZEV_Blender", 3, true, 4, 1.0f, 1, false, true}, SKIPPED, 0, 1, 0},
        {"0.995 is above 0.99: opaque", {"ZEV_Sky", 0, true, 4, 0.995f, 1, true, true}, OPAQUE, 0, 0, 0},
        {"0.99 blends under the shine", {"ZEV_Sky", 0, true, 4, 0.99f, 1, true, true}, BLENDED, 4, 0, 0},
        {"blending off: opaque whatever the alphas", {"ZEV_Effecter", 0, false, 4, 0.1f, 0.1f, true, false},
         OPAQUE, 0, 0, 0},
        {"the effecter always sorts under 10", {"ZEV_Effecter", 0, true, 2, 1.0f, 1, true, true}, BLENDED, 10, 0, 0},
        {"blender implementation 1 sorts", {"ZEV_Blender", 1, true, 3, 1.0f, 1, true, true}, BLENDED, 3, 1, 0},
        {"blender implementation 21 sorts", {"ZEV_Blender", 21, true, 3, 1.0f, 1, true, true}, BLENDED, 3, 1, 0},
        {"blender implementation 12 does not", {"ZEV_Blender", 12, true, 3, 1.0f, 1, true, true}, OPAQUE, 0, 1, 0},
        {"ZEV_Blender is not ZEV_BlenderS", {"ZEV_BlenderS", 3, true, 4, 1.0f, 0.5f, true, true}, BLENDED, 4, 1, 1},
        {"the receiver without sorting", {"ZEV_RGB_BlenderS", 1, true, 4, 1.0f, 1, true, true}, OPAQUE, 0, 1, 1},
        {"skinning 6 sorts under 10", {"ZEV_SkinningDX", 6, true, 4, 1.0f, 1, true, true}, BLENDED, 10, 1, 0},
        {"no shader: no ModelColor needed; no depth write", {nullptr, 0, true, 5, 1.0f, 1, false, false}, BLENDED, 5,
         1, 0},
        {"a string always sorts", {"ZEV_String", 0, true, 4, 1.0f, 1, true, true}, BLENDED, 10, 0, 0},
    };
    for (const Case& kCase : akCases) {
        // A fresh parent for each row keeps earlier shapes out of the way. It lives to the end of
        // the iteration, past the EndFrame that draws its shape.
        NiNodePtr spParent = new NiNode;
        NiTriShape* pkShape = Shape(spParent, NiPoint3(50, 0, 0), kCase.kLook);
        // The frame is left open because the lists are inspected between sorting and drawing.
        Accumulate({pkShape}, false);
        const auto& kOpaque = m_spAccumulator->GetOpaqueList();
        const auto& kBlended = m_spAccumulator->GetBlended();
        if (kCase.eWhere == SKIPPED) {
            EXPECT_TRUE(kOpaque.empty()) << kCase.pcComment;
            EXPECT_TRUE(kBlended.empty()) << kCase.pcComment;
        } else if (kCase.eWhere == OPAQUE) {
            ASSERT_EQ(kOpaque.size(), 1u) << kCase.pcComment;
            EXPECT_EQ(kOpaque[0].m_bLit, kCase.bLit) << kCase.pcComment;
            EXPECT_EQ(kOpaque[0].m_bShadow, kCase.bShadow) << kCase.pcComment;
        } else {
            ASSERT_EQ(kBlended.size(), 1u) << kCase.pcComment;
            EXPECT_EQ(kBlended.begin()->first, kCase.fLayer) << kCase.pcComment;
            // The blended entries are nested: layer first, then distance. With a single shape
            // registered, the first entry of the first layer is the one wanted.
            const KvAccumulatorEntry& kEntry = kBlended.begin()->second.begin()->second;
            EXPECT_EQ(kEntry.m_bLit, kCase.bLit) << kCase.pcComment;
            EXPECT_EQ(kEntry.m_bShadow, kCase.bShadow) << kCase.pcComment;
        }
        EndFrame();
        // Read after EndFrame, since the count covers what was really drawn. A skipped shape must
        // not appear there either.
        EXPECT_EQ(m_spAccumulator->GetDrawnCount(), kCase.eWhere == SKIPPED ? 0u : 1u) << kCase.pcComment;
    }
}

TEST_F(KvAccumulatorTest, OpaqueFirstThenLayersAscendingEachBackToFront)
{
    const Look kNear4{"ZEV_Blender", 1, true, 4, 1, 1, true, true};
    const Look kOpaque{"ZEV_Blender", 3, true, 4, 1, 1, true, true};
    const Look kLayer10{"ZEV_Blender", 1, true, 10, 1, 1, true, true};
    std::vector<NiGeometry*> kShapes = {
        Shape(m_spRoot, NiPoint3(20, 0, 0), kLayer10, 1),  // layer 10, nearest
        Shape(m_spRoot, NiPoint3(900, 0, 0), kNear4, 2),   // layer 4, far
        Shape(m_spRoot, NiPoint3(100, 0, 0), kNear4, 3),   // layer 4, near
        Shape(m_spRoot, NiPoint3(500, 0, 0), kOpaque, 4),  // opaque
        Shape(m_spRoot, NiPoint3(100, 0, 0), kNear4, 5),   // layer 4, the same distance as 3
    };
    Accumulate(kShapes);
    // The opaque shape 4 leads although it is 500 away. Layer 4 follows with 2 at 900, then the
    // pair at 100, where 5, registered later, comes before 3. Shape 1 is nearest at 20 but its
    // layer 10 puts it last.
    EXPECT_EQ(g_kDrawOrder, (std::vector<int>{4, 2, 5, 3, 1}));
}

TEST_F(KvAccumulatorTest, ThreeNearestPointLightsByCameraDistanceLightAGeometry)
{
    SetExtendedLighting(true);
    struct LightAt
    {
        NiPoint3 kAt;
        float fLinear;
    };
    // Camera distances 10, 20, 20, 30, 40; then one of range 0 outside the geometry's reach.
    const LightAt akLights[] = {{NiPoint3(10, 0, 0), 0.0001f}, {NiPoint3(20, 0, 0), 0.0001f},
                                {NiPoint3(16, 12, 0), 0.0001f}, {NiPoint3(30, 0, 0), 0.0001f},
                                {NiPoint3(40, 0, 0), 0.0001f}, {NiPoint3(9, 0, 0), 0.0f}};
    std::vector<NiPointLightPtr> kLights;
    for (const LightAt& kLight : akLights) {
        NiPointLightPtr spLight = new NiPointLight;
        spLight->SetTranslate(kLight.kAt);
        spLight->SetLinearAttenuation(kLight.fLinear);
        spLight->Update(0.0f);
        KvAccumulator::SetLightMarker(spLight, true);
        m_spAccumulator->AddPointLight(spLight);
        kLights.push_back(spLight);
    }
    NiPointLightPtr spUnmarked = new NiPointLight;
    // This light carries no marker, so adding it must change nothing: seven calls leave six
    // lights.
    m_spAccumulator->AddPointLight(spUnmarked);
    EXPECT_EQ(m_spAccumulator->GetPointLights().size(), 6u);

    NiTriShape* pkShape = Shape(m_spRoot, NiPoint3(200, 0, 0), {"ZEV_Blender", 3, false, 4, 1, 1, true, true});
    Accumulate({pkShape}, false);
    // The range-0 light inside the frustum is visible; the geometry's bound does not reach it.
    EXPECT_EQ(m_spAccumulator->GetVisiblePointLights().size(), 6u);
    EndFrame();
    // Lights are attached to the shape's parent, not to the shape, which is why the root is asked.
    // Distances 10, 20 and 20 win; 30 and 40 come too late, and the light at 9 does not reach the
    // shape.
    const bool abAttached[] = {true, true, true, false, false, false};
    for (size_t i = 0; i < kLights.size(); ++i)
        EXPECT_EQ(kLights[i]->IsAffectedNode(m_spRoot), abAttached[i]) << i;

    // With the extended lighting off the point lights lose their marker and none is chosen.
    SetExtendedLighting(false);
    // The first frame left three lights on the root. They are detached and the effect state
    // refreshed, so that the last check sees only what the second frame attaches.
    for (NiPointLightPtr& spLight : kLights)
        spLight->DetachAllAffectedNodes();
    m_spRoot->RefreshEffectState();
    m_spAccumulator->ClearPointLights();
    Accumulate({pkShape});
    for (NiPointLightPtr& spLight : kLights)
        EXPECT_FALSE(spLight->IsAffectedNode(m_spRoot));
}

// The lights of the geometries sharing a parent, frame after frame: an unchanged frame keeps
// each geometry's effect state (the same object, holding what a refresh would give), and a new
// directional light replaces the old one on the parent and in both states.
// Marking a light whose extra data cannot grow leaves the light unmarked and nothing behind.
TEST_F(KvAccumulatorTest, MarkingALightUnderAllocationFailureLeavesNothing)
{
    NiPointLightPtr spProbe = new NiPointLight;
    // A successful mark on a probe light counts the allocations to be failed in turn. If it made
    // three, the loop would fail after 0, 1 and 2 successful ones. With none the loop would test
    // nothing, hence the assertion.
    const uint64_t uiBefore = NiMemoryAllocationCount();
    KvAccumulator::SetLightMarker(spProbe, true);
    const uint64_t uiAllocations = NiMemoryAllocationCount() - uiBefore;
    ASSERT_GE(uiAllocations, 1u);
    int iUnmarked = 0;
    for (uint64_t uiFail = 0; uiFail < uiAllocations; ++uiFail) {
        NiPointLightPtr spLight = new NiPointLight;
        // Counted after the light itself exists, so any difference later comes from marking alone.
        const int64_t iBlocks = NiMemoryLiveBlocks();
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            KvAccumulator::SetLightMarker(spLight, true);
        } catch (const std::bad_alloc&) {
        }
        // Failure is switched off before the checks, so that nothing they allocate can fail.
        NiMemorySetFailAfter(-1);
        // A mark that did not take keeps nothing.
        if (!KvAccumulator::GetLightMarker(spLight)) {
            ++iUnmarked;
            EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << uiFail;
        }
    }
    // An attempt that still leaves the light marked is not examined above. This makes sure that at
    // least one failure really prevented the mark and its check ran.
    EXPECT_GT(iUnmarked, 0);
}

TEST_F(KvAccumulatorTest, LightsStayAcrossFramesAndFollowAChangedSceneLight)
{
    SetExtendedLighting(true);
    NiDirectionalLightPtr spSun = new NiDirectionalLight;
    NiDirectionalLightPtr spMoon = new NiDirectionalLight;
    NiAmbientLightPtr spAmbient = new NiAmbientLight;
    m_spAccumulator->SetGlobalLights(spSun, spAmbient);
    // Two point lights in front of the camera, reaching both shapes.
    std::vector<NiPointLightPtr> kLamps;
    for (float fY : {-5.0f, 5.0f}) {
        NiPointLightPtr spLamp = new NiPointLight;
        spLamp->SetTranslate(10.0f, fY, 0.0f);
        spLamp->SetLinearAttenuation(0.001f); // a range of 5000
        spLamp->Update(0.0f);
        KvAccumulator::SetLightMarker(spLamp, true);
        m_spAccumulator->AddPointLight(spLamp);
        kLamps.push_back(spLamp);
    }
    const Look kLit{"ZEV_Blender", 3, false, 4, 1, 1, true, true};
    // At distance 200 the view reaches 100 to each side, so shapes at -90 and 90 both have their
    // centres in view. They share the root as parent and therefore the lights attached to it.
    std::vector<NiGeometry*> kShapes = {Shape(m_spRoot, NiPoint3(200, -90, 0), kLit),
                                        Shape(m_spRoot, NiPoint3(200, 90, 0), kLit)};
    // Copies the lights out of the shape's effect state in list order; a shape without a state
    // gives an empty list. Since order is kept, comparing two such lists also compares the order
    // of the lights.
    auto fnLights = [](NiGeometry* pkShape) {
        std::vector<NiLight*> kLights;
        const NiDynamicEffectState* pkState = pkShape->GetEffectState();
        for (NiListPos kPos = pkState ? pkState->GetLightList().GetHeadPos() : nullptr; kPos;
             kPos = pkState->GetLightList().GetNextPos(kPos))
            kLights.push_back(pkState->GetLightList().Get(kPos));
        return kLights;
    };
    auto fnHas = [&](NiGeometry* pkShape, NiLight* pkLight) {
        std::vector<NiLight*> kLights = fnLights(pkShape);
        return std::find(kLights.begin(), kLights.end(), pkLight) != kLights.end();
    };
    // The first frame attaches the lights and may rebuild the states. The states are recorded
    // after a second frame, so the third has nothing new to react to and must leave the same
    // objects in place.
    Accumulate(kShapes);
    Accumulate(kShapes);
    std::vector<const NiDynamicEffectState*> kStates;
    std::vector<std::vector<NiLight*>> kHeld;
    for (NiGeometry* pkShape : kShapes) {
        kStates.push_back(pkShape->GetEffectState());
        kHeld.push_back(fnLights(pkShape));
    }
    Accumulate(kShapes);
    for (size_t i = 0; i < kShapes.size(); ++i) {
        EXPECT_EQ(kShapes[i]->GetEffectState(), kStates[i]) << i;
        // Both lamps and the scene's pair hang on the shared parent.
        EXPECT_EQ(kHeld[i].size(), 4u) << i;
        for (NiLight* pkLight : {static_cast<NiLight*>(spSun), static_cast<NiLight*>(spAmbient),
                                 static_cast<NiLight*>(kLamps[0]), static_cast<NiLight*>(kLamps[1])})
            EXPECT_TRUE(fnHas(kShapes[i], pkLight)) << i;
        // A forced refresh rebuilds the list from the scene. If it differs from the held one, the
        // kept state had gone stale, which the pointer comparison alone would not show.
        kShapes[i]->RefreshEffectState();
        EXPECT_EQ(fnLights(kShapes[i]), kHeld[i]) << i;
    }

    // Only the directional light changes. The old one must leave the shared parent and both
    // states, while the ambient light passed again must stay.
    m_spAccumulator->SetGlobalLights(spMoon, spAmbient);
    Accumulate(kShapes);
    EXPECT_FALSE(spSun->IsAffectedNode(m_spRoot));
    EXPECT_TRUE(spMoon->IsAffectedNode(m_spRoot));
    for (NiGeometry* pkShape : kShapes) {
        EXPECT_TRUE(fnHas(pkShape, spMoon));
        EXPECT_FALSE(fnHas(pkShape, spSun));
        EXPECT_TRUE(fnHas(pkShape, spAmbient));
    }
    // Undoes the attachments made by the frames before the local light handles go out of scope,
    // and empties the accumulator's own list.
    for (NiPointLightPtr& spLamp : kLamps)
        spLamp->DetachAllAffectedNodes();
    spSun->DetachAllAffectedNodes();
    spMoon->DetachAllAffectedNodes();
    spAmbient->DetachAllAffectedNodes();
    m_spAccumulator->ClearPointLights();
}

TEST_F(KvAccumulatorTest, LodBiasIsWrittenOncePerChangeWhereTheStateDiffers)
{
    NiTriShape* pkShape = Shape(m_spRoot, NiPoint3(50, 0, 0), {"ZEV_Blender", 3, false, 4, 1, 1, true, true});
    // Counts the logged sampler writes of the LOD bias only. The second argument of
    // SetSamplerState is the state type, so writes of filters or address modes are left out.
    auto fnWrites = [] {
        size_t stWrites = 0;
        for (const sim::Call& kCall : sim::Calls(sim::Method::SetSamplerState))
            if (kCall.args[1] == D3DSAMP_MIPMAPLODBIAS)
                ++stWrites;
        return stWrites;
    };
    struct Case
    {
        bool bSet;
        float fBias;
        size_t stWrites;
    };
    // The rows depend on their order, since each starts from the device state the previous one
    // left. Setting 1.5 a second time raises the pending flag again, yet writes nothing because
    // the four stages already hold that value.
    const Case akCases[] = {
        {true, 1.5f, 4},  // stages 0-3
        {false, 0, 0},    // no change since
        {true, 1.5f, 0},  // changed flag, but every stage already holds it
        {true, -1.0f, 4},
    };
    for (const Case& kCase : akCases) {
        if (kCase.bSet)
            SetTextureLodBias(kCase.fBias);
        // Clearing the log just before the frame makes each count belong to that frame alone.
        sim::ClearLog();
        Accumulate({pkShape});
        EXPECT_EQ(fnWrites(), kCase.stWrites) << kCase.fBias;
        EXPECT_FALSE(IsTextureLodBiasPending());
    }
}

TEST_F(KvAccumulatorTest, ShadowReceiversGetTheShadowMapOrABlackOne)
{
    NiTriShape* pkShape = Shape(m_spRoot, NiPoint3(50, 0, 0), {"ZEV_BlenderS", 3, false, 4, 1, 1, true, true});
    // Setting a null texture still counts as a change, and the next frame consumes it. That frame
    // gives the receiver a substitute map instead of leaving its dark map empty.
    m_spAccumulator->SetShadowTexture(nullptr);
    EXPECT_TRUE(m_spAccumulator->HasShadowTextureChanged());
    Accumulate({pkShape});
    EXPECT_FALSE(m_spAccumulator->HasShadowTextureChanged());
    auto* pkTexturing = static_cast<NiTexturingProperty*>(pkShape->GetPropertyOfType(NiProperty::TEXTURING));
    ASSERT_NE(pkTexturing->GetDarkMap(), nullptr);
    auto* pkBlack = NiDynamicCast<NiSourceTexture>(pkTexturing->GetDarkMap()->GetTexture());
    ASSERT_NE(pkBlack, nullptr);
    ASSERT_NE(pkBlack->GetSourcePixelData(), nullptr);
    EXPECT_EQ(pkBlack->GetWidth(), 1u);
    const unsigned char* pucTexel = pkBlack->GetSourcePixelData()->GetPixels();
    // The four bytes joined by OR give 0 only if each of them is 0, so one check covers the whole
    // texel, alpha included.
    EXPECT_EQ(pucTexel[0] | pucTexel[1] | pucTexel[2] | pucTexel[3], 0);
    EXPECT_EQ(pkTexturing->GetDarkMap()->GetClampMode(), NiTexturingProperty::WRAP_S_WRAP_T);
    EXPECT_EQ(pkTexturing->GetDarkMap()->GetFilterMode(), NiTexturingProperty::FILTER_BILERP);
}

class KvLensFlareTest : public KvAccumulatorTest
{
protected:
    void SetUp() override
    {
        KvAccumulatorTest::SetUp();
        // As the program runs: the sprite textures are made on the device when loaded.
        NiSourceTexture::SetUsePreloading(true);
        // Four of the seven sprite files; the others leave their slots empty.
        std::string kDds = SmallDds();
        for (int i : {1, 2, 3, 7})
            m_kFolder.Write("Map/Zone/Sky/LensFlare/LensFlare0" + std::to_string(i) + ".dds", kDds);
        // The variable is set before the remembered paths are dropped, so the next lookup sees the
        // test folder. TearDown keeps the same order when it removes the variable.
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", m_kFolder.Path().c_str());
        ForgetEnvPaths();
    }
    // Runs one complete frame with the flare drawn in it and returns the pixel count it ended up
    // with. EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    uint32_t Occlusion(KvLensFlare& kFlare)
    {
        NiVisibleArray kVisible;
        NiCuller kCuller(&kVisible);
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        EXPECT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        kFlare.Draw(m_spCamera, kCuller, kVisible);
        m_spRenderer->EndUsingRenderTargetGroup();
        m_spRenderer->EndFrame();
        m_spRenderer->PresentFrame();
        return kFlare.GetPixelCount();
    }
};

TEST_F(KvLensFlareTest, OcclusionAnswersSetTheStrength)
{
    KvLensFlare kFlare;
    ASSERT_TRUE(kFlare.Create());
    EXPECT_EQ(kFlare.GetSlotCount(), 4u);
    EXPECT_FALSE(kFlare.GetSlot(4).m_bUsed);
    struct Case
    {
        DWORD dwPixels;
        UINT uiLatency;
        float fStrength;
    };
    // Strength is the pixel count over 1225, capped at 1: 612 gives about 0.4996, while 1225 and
    // 5000 both give 1. The row with latency 3 repeats 612 to show that a late answer yields the
    // same result, and 0 pixels makes the flare invisible.
    const Case akCases[] = {{612, 0, 612.0f / 1225.0f}, {1225, 0, 1.0f}, {5000, 0, 1.0f}, {612, 3, 612.0f / 1225.0f},
                            {0, 0, 0.0f}};
    for (const Case& kCase : akCases) {
        sim::SetOcclusionResult(kCase.dwPixels);
        sim::SetQueryLatency(kCase.uiLatency);
        EXPECT_EQ(Occlusion(kFlare), kCase.dwPixels) << kCase.dwPixels;
        EXPECT_NEAR(kFlare.GetStrength(), kCase.fStrength, 1e-6f);
        EXPECT_EQ(kFlare.IsVisible(), kCase.dwPixels != 0);
    }
    // A device lost while the answer is awaited: no count, no flare.
    sim::SetOcclusionResult(900);
    // The latency keeps the answer pending, so the flare is still asking when GetData reports the
    // lost device. The 900 pixels prepared above must not come through.
    sim::SetQueryLatency(2);
    sim::InjectFault({sim::Method::GetData, 1, 1, D3DERR_DEVICELOST, {}});
    EXPECT_EQ(Occlusion(kFlare), 0u);
    EXPECT_FALSE(kFlare.IsVisible());
    sim::ClearFaults();
}

TEST_F(KvLensFlareTest, SpritesLieOnTheLineThroughTheCentre)
{
    KvLensFlare kFlare;
    ASSERT_TRUE(kFlare.Create());
    sim::SetOcclusionResult(1225);
    // The returned count is not needed here. The frame is run to bring the flare to full strength,
    // at which each sprite's alpha can be compared directly with its slot's m_fAlpha.
    Occlusion(kFlare);
    // The sun straight ahead: the centre of the screen, every sprite at full size there.
    const NiPoint3 kAhead(1000.0f, 0.0f, 0.0f);
    ASSERT_TRUE(kFlare.Update(&kAhead, 1024, 768, m_spCamera));
    for (unsigned int ui : {1u, 2u, 3u, 7u}) {
        const KvLensFlareSlot& kSlot = kFlare.GetSlot(ui);
        float fL, fT, fW, fH;
        kSlot.m_spQuad->GetScreenElementsData()->GetRectangle(0, fL, fT, fW, fH);
        // Rectangles are in fractions of the screen, with left and top first. Width is four times
        // the slot's size divided by the screen width, so a size of 2.3 gives 9.2 / 1024, about
        // 0.009. Adding half the width to the left edge gives the centre.
        EXPECT_NEAR(fW, 4.0f * kSlot.m_fSize / 1024.0f, 1e-6f) << ui;
        EXPECT_NEAR(fH, 4.0f * kSlot.m_fSize / 768.0f, 1e-6f) << ui;
        EXPECT_NEAR(fL + fW / 2, 0.5f, 1e-5f) << ui;
        EXPECT_NEAR(fT + fH / 2, 0.5f, 1e-5f) << ui;
        NiColorA kColour;
        kSlot.m_spQuad->GetScreenElementsData()->GetColor(0, 0, kColour);
        EXPECT_NEAR(kColour.a, kSlot.m_fAlpha, 1e-5f) << ui;
        EXPECT_TRUE(kSlot.m_bShown);
    }
    // Halfway from the centre to a corner: minimum scale, alpha 0.
    NiPoint3 kCorner(1000.0f, -250.0f, 250.0f);
    ASSERT_TRUE(kFlare.Update(&kCorner, 1024, 768, m_spCamera));
    const KvLensFlareSlot& kFirst = kFlare.GetSlot(1);
    float fL, fT, fW, fH;
    kFirst.m_spQuad->GetScreenElementsData()->GetRectangle(0, fL, fT, fW, fH);
    EXPECT_NEAR(fW, 0.9f * 4.0f * 2.3f / 1024.0f, 1e-6f);
    NiColorA kColour;
    kFirst.m_spQuad->GetScreenElementsData()->GetColor(0, 0, kColour);
    EXPECT_NEAR(kColour.a, 0.0f, 1e-5f);
    // Behind the camera: nothing shows.
    const NiPoint3 kBehind(-1000.0f, 0.0f, 0.0f);
    // Update reports false and also hides a sprite that the earlier calls had shown, so no stale
    // flare stays on the screen.
    EXPECT_FALSE(kFlare.Update(&kBehind, 1024, 768, m_spCamera));
    EXPECT_FALSE(kFlare.GetSlot(1).m_bShown);
}

} // namespace
} // namespace talveri::test
