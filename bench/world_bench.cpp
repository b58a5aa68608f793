// One world frame of KvWorldRenderer on the Direct3D 9 stand-in's quiet mode: Update and Render
// of a zone of 5,000 objects (4,000 field parts and 1,000 models in ten areas joined in a row by
// portals, four materials, opaque, shadow-receiving, blended and unshaded geometries, point
// lights with extended lighting, a quarter of the models casting shadows, glow on). The
// reference, in the same run, draws the same scene graph with the engine's plain cull-and-draw
// (NiCullAndDraw's cull and draw over the zone's and the models' roots, through an
// NiAlphaAccumulator). Both must draw the same geometries, checked
// before timing. The allocations of a steady frame are counted through the engine's allocation
// statistics and, for the standard containers, through the program's operator new.

#include "bench/bench_allocations.h"
#include "bench/bench_pairs.h"
#include "client/app/ExtendedLighting.h"
#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvShadowMap.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiAlphaAccumulator.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"
#include "platform/testing/d3d9.h"
#include "tests/client/graphics/WorldTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace sim = plat::testing::d3d9;
using talveri::test::SetWorldOptions;
using talveri::test::TestShaderLibrary;

// Builds one scene, draws it in two ways and times both, so that the two timings can be compared.
// Build writes a generated zone to a temporary file, loads it through the world renderer, dresses
// its parts and adds the models. WorldFrame and PlainFrame then draw the same nodes with the same
// camera. The frames work on one shared World, reached through TheWorld. main must build it,
// compare the two sets of geometries and count allocations before the benchmarks run, and release
// it before the engine shuts down.
constexpr int kAreas = 10;
constexpr int kPartsPerArea = 400;
constexpr int kModelsPerArea = 100;
constexpr float kAreaLength = 2000.0f;
constexpr float kHalfWidth = 1000.0f;
constexpr float kHeight = 1000.0f;

HWND BenchWindow()
{
    // The value only has to be the same at each call: the client size is set for this handle and
    // the renderer is created on it.
    return reinterpret_cast<HWND>(uintptr_t{0x7100});
}

// A small box-like piece: eight vertices, six triangles, normals.
NiTriShapeData* PieceData()
{
    // The arrays come from the engine's allocator because NiTriShapeData takes them over and frees
    // them itself. The returned data has no owner yet, so the caller must put it in a smart
    // pointer or a shape.
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(8);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(8);
    for (unsigned int i = 0; i < 8; ++i) {
        // The three low bits of the index choose the signs of x, y and z: corner 5 (binary 101) is
        // (15, -15, 15).
        pkPoints[i] = NiPoint3(i & 1 ? 15.0f : -15.0f, i & 2 ? 15.0f : -15.0f, i & 4 ? 15.0f : -15.0f);
        // Each corner is sqrt(3 * 15 * 15), about 25.98, from the centre, so dividing by 26 gives
        // a normal of nearly unit length.
        pkNormals[i] = pkPoints[i] * (1.0f / 26.0f);
    }
    // Three faces of two triangles each: z = -15, z = 15 and y = -15.
    static const uint16_t s_ausTriangles[18] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1};
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(18);
    std::copy(s_ausTriangles, s_ausTriangles + 18, pusList);
    auto* pkData = new NiTriShapeData(8, pkPoints, pkNormals, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 6,
                                      pusList);
    pkData->SetConsistency(NiGeometryData::STATIC);
    return pkData;
}

// A horizontal rectangle facing up (an area's footprint) or a vertical one facing +x (a
// portal), as four corners and two triangles.
NiTriShape* Quad(const NiPoint3 akCorners[4], const char* pcName)
{
    // As with the piece, the shape's data takes over both arrays, so the caller's corners are
    // copied and can live on the stack.
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    for (unsigned int i = 0; i < 4; ++i)
        pkPoints[i] = akCorners[i];
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
    // order around the edge.
    const uint16_t aus[6] = {0, 1, 2, 0, 2, 3};
    std::copy(aus, aus + 6, pusList);
    auto* pkShape = new NiTriShape(
        new NiTriShapeData(4, pkPoints, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pusList));
    pkShape->SetName(pcName);
    // Footprints and openings are never drawn.
    pkShape->SetAppCulled(true);
    return pkShape;
}

std::string AreaName(int i)
{
    // The same text names the footprint, tags the area's parts and appears in the portals' tags,
    // so all three have to come from here to match. The bracket stays open: area 3 is "[A3".
    return "[A" + std::to_string(i);
}

// The zone model: per area a footprint, a group of parts tagged with the area, two lamps; a
// portal between each area and the next; the scene's directional and ambient lights.
NiNodePtr MakeZone(NiTriShapeData* pkPiece, std::mt19937& kRandom)
{
    // The generator is taken by reference because Build goes on drawing from it for the models.
    // Changing the number of draws made here therefore moves the models as well.
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("zone");
    auto* pkSun = new NiDirectionalLight;
    pkSun->SetDiffuseColor(NiColor(0.8f, 0.8f, 0.7f));
    spRoot->AttachChild(pkSun);
    auto* pkAmbient = new NiAmbientLight;
    pkAmbient->SetAmbientColor(NiColor(0.3f, 0.3f, 0.3f));
    spRoot->AttachChild(pkAmbient);
    // The margin of 50 is wider than a piece's radius of about 26, so no part crosses its area's
    // bounds or a portal.
    std::uniform_real_distribution<float> kAlong(50.0f, kAreaLength - 50.0f), kAcross(-kHalfWidth + 50.0f,
                                                                                       kHalfWidth - 50.0f),
        kUp(50.0f, kHeight - 50.0f);
    for (int a = 0; a < kAreas; ++a) {
        // Areas lie end to end along x: area 3 spans 6,000 to 8,000.
        const float fX0 = a * kAreaLength, fX1 = fX0 + kAreaLength;
        const NiPoint3 akFloor[4] = {NiPoint3(fX0, -kHalfWidth, 0), NiPoint3(fX1, -kHalfWidth, 0),
                                     NiPoint3(fX1, kHalfWidth, 0), NiPoint3(fX0, kHalfWidth, 0)};
        spRoot->AttachChild(Quad(akFloor, AreaName(a).c_str()));
        // The last area has no next one, so ten areas get nine portals.
        if (a + 1 < kAreas) {
            const NiPoint3 akOpening[4] = {NiPoint3(fX1, -kHalfWidth, 0), NiPoint3(fX1, kHalfWidth, 0),
                                           NiPoint3(fX1, kHalfWidth, kHeight), NiPoint3(fX1, -kHalfWidth, kHeight)};
            NiTriShape* pkPortal = Quad(akOpening, ("(P" + std::to_string(a)).c_str());
            // The tag names the two areas that the opening joins, separated by a space: portal 3
            // carries "[A3 [A4".
            pkPortal->AddExtraData("UserPropBuffer",
                                   new NiStringExtraData((AreaName(a) + " " + AreaName(a + 1)).c_str()));
            spRoot->AttachChild(pkPortal);
        }
        NiNodePtr spGroup = new NiNode;
        spGroup->SetName(("parts" + std::to_string(a)).c_str());
        spRoot->AttachChild(spGroup);
        for (int p = 0; p < kPartsPerArea; ++p) {
            // All parts share one geometry data object; only their transforms and, later, their
            // properties differ.
            auto* pkPart = new NiTriShape(pkPiece);
            pkPart->SetName(("part" + std::to_string(a) + "_" + std::to_string(p)).c_str());
            pkPart->SetTranslate(fX0 + kAlong(kRandom), kAcross(kRandom), kUp(kRandom));
            pkPart->AddExtraData("UserPropBuffer", new NiStringExtraData(AreaName(a).c_str()));
            spGroup->AttachChild(pkPart);
        }
        for (int l = 0; l < 2; ++l) {
            auto* pkLamp = new NiPointLight;
            pkLamp->SetName(("lamp" + std::to_string(a) + "_" + std::to_string(l)).c_str());
            // The lamps stand 500 and 1,500 into the area. With their range of 1,500, the second
            // lamp of area 0 reaches x = 3,000, so lamps also light parts of neighbouring areas.
            pkLamp->SetTranslate(fX0 + (l ? 0.75f : 0.25f) * kAreaLength, 0.0f, 600.0f);
            pkLamp->SetLinearAttenuation(1.0f / 300.0f); // a range of 1,500
            pkLamp->SetDiffuseColor(NiColor(1.0f, 0.8f, 0.5f));
            spRoot->AttachChild(pkLamp);
        }
    }
    spRoot->Update(0.0f);
    return spRoot;
}

// A model of the scene: a node holding two pieces, updated every frame.
class BenchModel : public KvCharacterBase
{
public:
    BenchModel() : m_spRoot(new NiNode) { SetFlags(FLAG_ENABLED); }
    // The model keeps the reference to its root; callers get a plain pointer that is valid only
    // while the model lives.
    NiNode* GetRootNode() const override { return m_spRoot; }
    void Update(float fTime, NiCamera*, bool) override { m_spRoot->Update(fTime); }
    NiNodePtr m_spRoot;
};

// What the geometries wear: a class by index, one of four materials, one texture.
struct Looks
{
    // The properties are shared by all the geometries dressed with them. The geometries hold their
    // own references, so the properties outlive this object, which is a local of Build.
    NiMaterialPropertyPtr aspMaterials[4];
    NiAlphaPropertyPtr spOpaque;
    NiAlphaPropertyPtr spBlended;
    NiTexturingPropertyPtr spTexturing;

    Looks()
    {
        for (int m = 0; m < 4; ++m) {
            aspMaterials[m] = new NiMaterialProperty;
            aspMaterials[m]->SetDiffuseColor(NiColor(0.25f * (m + 1), 0.5f, 0.5f));
            aspMaterials[m]->SetShineness(static_cast<float>(4 + m));
        }
        spOpaque = new NiAlphaProperty;
        spOpaque->SetAlphaBlending(false);
        spBlended = new NiAlphaProperty;
        spBlended->SetAlphaBlending(true);
        NiPixelDataPtr spImage = new NiPixelData(16, 16, NiPixelLayout::A8R8G8B8, 1, 1);
        for (unsigned int i = 0; i < 16 * 16 * 4; ++i)
            spImage->GetPixels()[i] = static_cast<unsigned char>(i * 7);
        spTexturing = new NiTexturingProperty;
        spTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
        spTexturing->SetBaseMap(new NiTexturingProperty::Map(NiSourceTexture::CreateFromPixelData(spImage), 0));
    }

    // Classes: opaque, shadow-receiving, blended (sorted by layer and distance), unshaded.
    void Dress(NiGeometry* pkGeometry, unsigned int uiIndex) const
    {
        // Of every eight indices, 0 to 3 are opaque, 4 and 5 shadow-receiving, 6 blended and 7
        // unshaded. Index 13 gives class 5 and material 1. As 4 divides 8, a class above 3 always
        // meets the same material: blended geometries wear material 2, unshaded ones material 3.
        const unsigned int uiClass = uiIndex % 8;
        pkGeometry->AddProperty(aspMaterials[uiIndex % 4]);
        pkGeometry->AddProperty(uiClass == 6 ? spBlended.Get() : spOpaque.Get());
        pkGeometry->AddProperty(spTexturing);
        if (uiClass == 7)
            return;
        if (uiClass < 4)
            NiShaderRegistry::AttachShaderByName(pkGeometry, "ZEV_Blender", 0);
        else if (uiClass < 6)
            NiShaderRegistry::AttachShaderByName(pkGeometry, "ZEV_BlenderS", 0);
        else
            NiShaderRegistry::AttachShaderByName(pkGeometry, "ZEV_Blender", 1);
        pkGeometry->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));
    }
};

// Everything both frames need, kept across the benchmarks. pkShaders and pkScene are owned plain
// pointers, deleted in Release. The roots are not owned: the zone's root belongs to the loaded
// field and the others to kModels.
struct World
{
    NiDX9RendererPtr spRenderer;
    TestShaderLibrary* pkShaders = nullptr;
    std::string kFolder;
    KvWorldRenderer* pkScene = nullptr;
    std::vector<NiRefHandle<BenchModel>> kModels;
    // The reference's scene graph: the zone's root and every model's root (a model's root has
    // no parent, as in the game).
    std::vector<NiAVObject*> kRoots;
    NiRefHandle<NiCamera> spCamera;
    NiAccumulatorPtr spPlainSorter;
    NiVisibleArray kPlainVisible{1024, 1024};
    // Declared after the array because it is constructed with that array's address.
    NiCuller kPlainCuller{&kPlainVisible};
    float fTime = 1.0f;
    bool bReady = false;

    bool Build()
    {
        sim::Reset(sim::ShaderModel2());
        sim::SetClientSize(BenchWindow(), 1024, 768);
        NiDX9RendererLibraryInit();
        spRenderer = NiDX9Renderer::Create(0, 0, 0, BenchWindow(), BenchWindow());
        if (!spRenderer)
            return false;
        NiSourceTexture::SetUsePreloading(false);
        pkShaders = new TestShaderLibrary;
        SetWorldOptions(false, true, false, false);
        SetExtendedLighting(true);

        // A fixed seed gives the same layout at every run, so timings of different runs are of the
        // same scene.
        std::mt19937 kRandom(34);
        NiTriShapeDataPtr spPiece = PieceData();
        char acTemplate[] = "/tmp/talveri_bench_world_XXXXXX";
        if (!mkdtemp(acTemplate))
            return false;
        kFolder = acTemplate;
        const std::string kZone = kFolder + "/zone.nif";
        {
            // The block drops the generated nodes once they are saved. The scene that is drawn is
            // the copy LoadField reads back from the file.
            NiNodePtr spZone = MakeZone(spPiece, kRandom);
            NiObjectStream kOut;
            if (!kOut.InsertObject(spZone) || !kOut.Save(kZone.c_str()))
                return false;
        }
        pkScene = new KvWorldRenderer;
        // Shadows (1024) and glow on; no lens flare.
        if (!pkScene->Initialize(
                KvWorldRenderer::InitParams{1, 0, 0, false, false, 128, true, false, false, false, 1024}) ||
            !pkScene->AreShadowsOn() || !pkScene->IsGlowOn())
            return false;
        // Glow and shadows were confirmed just above; without them the world frame would do less
        // work than the benchmark claims to time.
        pkScene->GetGlow().Enable();
        if (!pkScene->LoadField(kZone.c_str(), false, false) || !pkScene->IsFieldReady())
            return false;
        KvFieldData* pkField = pkScene->GetField();
        // The parts are checked as a minimum of 4,000, but areas and portals must be exactly 10
        // and 9.
        if (pkField->GetParts().size() < static_cast<size_t>(kAreas * kPartsPerArea) ||
            pkScene->GetRenderContext().GetAreaManager().GetAreas().size() != static_cast<size_t>(kAreas) ||
            pkScene->GetRenderContext().GetPortalManager().GetPortals().size() != static_cast<size_t>(kAreas - 1))
            return false;

        // Looks go on after loading, so properties and shaders are attached to the loaded parts
        // and never pass through the file. One index runs on from the parts to the models' shapes,
        // which keeps the classes evenly mixed.
        Looks kLooks;
        unsigned int uiIndex = 0;
        for (KvFieldParts* pkPart : pkField->GetParts()) {
            NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkPart->GetNode());
            if (pkGeometry && !pkGeometry->GetAppCulled())
                kLooks.Dress(pkGeometry, uiIndex++);
        }
        kRoots.push_back(pkField->GetRootNode());
        std::uniform_real_distribution<float> kAlong(100.0f, kAreaLength - 100.0f),
            kAcross(-kHalfWidth + 100.0f, kHalfWidth - 100.0f), kUp(100.0f, kHeight - 100.0f);
        for (int a = 0; a < kAreas; ++a) {
            for (int m = 0; m < kModelsPerArea; ++m) {
                NiRefHandle<BenchModel> spModel = new BenchModel;
                spModel->m_spRoot->SetTranslate(a * kAreaLength + kAlong(kRandom), kAcross(kRandom), kUp(kRandom));
                for (int k = 0; k < 2; ++k) {
                    auto* pkShape = new NiTriShape(spPiece);
                    pkShape->SetTranslate(0.0f, 0.0f, k * 30.0f);
                    kLooks.Dress(pkShape, uiIndex++);
                    spModel->m_spRoot->AttachChild(pkShape);
                }
                // A model takes two consecutive indices, so the classes repeat every four models.
                // With 4,000 parts dressed before them, the casters wear classes 0 and 1, both
                // opaque.
                if (m % 4 == 0)
                    spModel->SetFlags(KvShadowMap::FLAG_SHADOW_CASTER);
                // These models hang under no parent, so no update of the zone's root reaches them;
                // transforms, properties and lights are brought up to date here.
                spModel->m_spRoot->Update(0.0f);
                spModel->m_spRoot->UpdateProperties();
                spModel->m_spRoot->UpdateEffects();
                kRoots.push_back(spModel->m_spRoot);
                if (!pkScene->AddModel(spModel, nullptr, false, 2))
                    return false;
                kModels.push_back(spModel);
            }
        }
        // Properties attached to a loaded part take effect only after this pass, so it has to
        // follow the dressing above.
        pkField->GetRootNode()->UpdateProperties();
        pkField->GetRootNode()->UpdateEffects();

        // In the first area, looking down the row of areas.
        spCamera = new NiCamera;
        // The far distance of 25,000 takes in the whole row, which ends at x = 20,000. The view's
        // half-width is half the distance, so it spans the full width of 1,000 to each side only
        // from 2,000 ahead; nearer pieces at the sides are culled.
        spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.3f, -0.3f, 1.0f, 25000.0f, false));
        spCamera->SetTranslate(100.0f, 0.0f, 400.0f);
        spCamera->Update(0.0f);
        spPlainSorter = new NiAlphaAccumulator;
        sim::SetLogCapacity(0);
        sim::SetQuietMode(true);
        bReady = true;
        return true;
    }

    bool WorldFrame()
    {
        // Scene time moves by a sixtieth of a second per call, however long the frame really
        // takes, so the animation step does not depend on the machine's speed.
        fTime += 1.0f / 60.0f;
        if (!spRenderer->BeginFrame())
            return false;
        const NiColorA kClear(0.1f, 0.2f, 0.3f, 0.0f);
        pkScene->Update(spCamera, fTime);
        pkScene->Render(KvWorldRenderer::RenderParams{spCamera, fTime, &kClear, false, 0.0f, false});
        return spRenderer->EndFrame() && spRenderer->PresentFrame();
    }

    bool PlainFrame()
    {
        // No model or zone is updated here: the frame draws the graph with the transforms last
        // computed by Build or by a world frame.
        if (!spRenderer->BeginFrame() || !spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        // With a sorter set, NiDrawScene holds back blended geometries and draws them sorted after
        // the opaque ones. It is taken off again below so that it does not stay on the renderer
        // for the next world frame.
        spRenderer->SetSorter(spPlainSorter);
        // NiCullAndDraw over the roots: each culled into the one array, which is then drawn.
        for (size_t i = 0; i < kRoots.size(); ++i)
            NiCullScene(spCamera, kRoots[i], kPlainCuller, kPlainVisible, i == 0);
        // The last argument of the culls above is true for the first root only: it empties the
        // array, and the other roots append to it.
        NiDrawScene(spCamera, kPlainVisible);
        spRenderer->SetSorter(nullptr);
        return spRenderer->EndUsingRenderTargetGroup() && spRenderer->EndFrame() && spRenderer->PresentFrame();
    }

    // Both frames hand the renderer the same geometries, and the world frame draws them all.
    bool SameGeometries()
    {
        // Each frame fills a visible array of its own, so the world frame's result can still be
        // read after the plain frame.
        if (!WorldFrame() || !PlainFrame())
            return false;
        NiVisibleArray& kWorldVisible = pkScene->GetRenderContext().GetVisibleArray();
        std::set<NiGeometry*> kWorldSet, kPlainSet;
        for (unsigned int i = 0; i < kWorldVisible.GetCount(); ++i)
            kWorldSet.insert(kWorldVisible.GetAt(i));
        for (unsigned int i = 0; i < kPlainVisible.GetCount(); ++i)
            kPlainSet.insert(kPlainVisible.GetAt(i));
        const unsigned int uiDrawn = pkScene->GetAccumulator()->GetDrawnCount();
        std::printf("world: %zu field parts, %zu models, %zu areas, %zu portals; %zu geometries drawn by the world "
                    "frame (%u through its accumulator, %d models prepared), %zu by the plain cull-and-draw\n",
                    pkScene->GetField()->GetParts().size(), kModels.size(),
                    pkScene->GetRenderContext().GetAreaManager().GetAreas().size(),
                    pkScene->GetRenderContext().GetPortalManager().GetPortals().size(), kWorldSet.size(), uiDrawn,
                    pkScene->GetRenderContext().GetPreparedCount(), kPlainSet.size());
        // The sets drop duplicates, so comparing the drawn count with the set's size also catches
        // a geometry drawn twice: 3,001 draws of 3,000 geometries fail. The minimum of 1,000 keeps
        // two equal but almost empty views from passing.
        return kWorldSet == kPlainSet && uiDrawn == kWorldSet.size() && kWorldSet.size() > 1000;
    }

    // The allocations of one steady frame, through the engine's hooks and through operator new.
    void CountSteadyFrame(uint64_t& uiEngine, uint64_t& uiHeap)
    {
        // The first frames may still grow containers and fill caches; five of them run before the
        // counters are read, so that only a steady frame is counted.
        for (int i = 0; i < 5; ++i)
            WorldFrame();
        const uint64_t uiEngineBefore = NiMemoryAllocationCount();
        const uint64_t uiHeapBefore = bench::AllocationCount();
        WorldFrame();
        uiEngine = NiMemoryAllocationCount() - uiEngineBefore;
        uiHeap = bench::AllocationCount() - uiHeapBefore;
    }

    void Release()
    {
        // The scene goes first and the renderer last, since the objects between them can hold
        // device resources. It also works after a Build that stopped half-way: deleting null does
        // nothing, and the renderer and the folder are tested first.
        delete pkScene;
        pkScene = nullptr;
        kModels.clear();
        kRoots.clear();
        spCamera = nullptr;
        spPlainSorter = nullptr;
        DestroyLoadItemManager();
        delete pkShaders;
        pkShaders = nullptr;
        if (spRenderer)
            spRenderer->SetPropertyState(nullptr);
        spRenderer = nullptr;
        if (!kFolder.empty()) {
            // rmdir removes only an empty directory, so the zone's file has to go before it.
            std::remove((kFolder + "/zone.nif").c_str());
            rmdir(kFolder.c_str());
        }
    }
};

World& TheWorld()
{
    // Constructed at the first call, which main makes after NiEngineStartup. Its destructor runs
    // after main returns, later than NiEngineShutdown, so Release has to have dropped the engine
    // objects by then.
    static World s_kWorld;
    return s_kWorld;
}

void BM_WorldFrame(benchmark::State& state)
{
    World& kWorld = TheWorld();
    for (auto _ : state) {
        if (!kWorld.WorldFrame()) {
            // After SkipWithError the loop must be left by hand; the benchmark is then reported as
            // failed instead of timed.
            state.SkipWithError("frame failed");
            return;
        }
    }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

void BM_PlainCullAndDraw(benchmark::State& state)
{
    World& kWorld = TheWorld();
    for (auto _ : state) {
        if (!kWorld.PlainFrame()) {
            state.SkipWithError("frame failed");
            return;
        }
    }
}
BENCHMARK(BM_PlainCullAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    World& kWorld = TheWorld();
    if (!kWorld.Build()) {
        std::fprintf(stderr, "world: the zone could not be built and drawn on the stand-in\n");
        kWorld.Release();
        return 1;
    }
    // Timing two frames that draw different things would make the ratio meaningless, so a mismatch
    // ends the program before any benchmark runs.
    if (!kWorld.SameGeometries()) {
        std::fprintf(stderr, "world: the world frame and the plain cull-and-draw draw different geometries\n");
        kWorld.Release();
        return 1;
    }
    uint64_t uiEngine = 0, uiHeap = 0;
    kWorld.CountSteadyFrame(uiEngine, uiHeap);
    std::printf("world: a steady frame allocates %llu blocks through the engine, %llu through operator new\n",
                static_cast<unsigned long long>(uiEngine), static_cast<unsigned long long>(uiHeap));
    bench::Ratios ratios;
    // The benchmarks are looked up by these strings, so they must match the names of the functions
    // registered above.
    ratios.Add("World frame, 5,000 objects in 10 areas / the engine's own cull-and-draw (project code)", "BM_WorldFrame",
               {"BM_PlainCullAndDraw"}, 0.2);
    // A yes-or-no result put as a number: no block from either allocator gives 1.0, and a single
    // one gives 0.0.
    ratios.AddMeasured("World frame, steady-state allocations (1 when none)", uiEngine + uiHeap == 0 ? 1.0 : 0.0,
                       1.0);
    const int iResult = bench::Run(argc, argv, ratios);
    kWorld.Release();
    NiEngineShutdown();
    return iResult;
}
