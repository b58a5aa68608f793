// The unit manager's frame: one RvUnitInfo::Update of 500 units with models (built without
// files), half of them in view of the last drawn frame over a flat test field, each walking
// queued straight segments (turning, ground probes, motion choice and head information as in
// the game), against the same segment stepping over 500 plain structs in a loop. A check run
// before the benchmarks steps both over the same frames and needs the same positions at the
// end.

#include "bench/bench_pairs.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiObjectStream.h"
#include "platform/testing/clock.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// A segment lasts 1000 / 16 = 62.5 frames, so segment changes fall at varying points within a
// frame.
constexpr int kUnits = 500;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kSegmentMs = 1000;
constexpr int kSegmentsQueued = 64; // about 4,000 frames of walking
constexpr float kStride = 300.0f;

// A character without files: ready at its first update.
class BenchCharacter : public KvCharacter
{
public:
    // Replaces the file name with null and passes the other arguments through, so the base class
    // does its usual setup with no file to read.
    bool Load(KvCharacterManager* pkManager, const char*, bool bAsync, bool bDeferred, int iPriority) override
    {
        return KvCharacter::Load(pkManager, nullptr, bAsync, bDeferred, iPriority);
    }
};

// A unit that needs no game data: it sets three motions itself and gets a BenchCharacter as its
// model, while movement and per-frame work stay those of RvBaseUnit.
class BenchUnit : public RvBaseUnit
{
public:
    BenchUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    bool Initialize(int) override
    {
        SetMotion(0, 1);
        SetMotion(1, 2);
        SetMotion(2, 3);
        return true;
    }
    bool CreateModel() override
    {
        m_model = new BenchCharacter;
        return true;
    }
};

// Overrides just the factory, ignoring the requested kind, so that AddUnit() yields BenchUnit
// objects and the update being timed is RvUnitInfo's own.
class BenchUnitInfo : public RvUnitInfo
{
protected:
    RvBaseUnit* CreateUnit(int, int32_t iUnitId, RvUnitData* pkData) override { return new BenchUnit(iUnitId, pkData); }
};

// A square of ground at height 0, facing up.
NiTriShape* FlatGround(float fHalf)
{
    // Both arrays come from NiAllocGeometryArray because the geometry data takes them over and
    // frees them; plain new[] would not match.
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    pkPoints[0] = NiPoint3(-fHalf, -fHalf, 0.0f);
    pkPoints[1] = NiPoint3(fHalf, -fHalf, 0.0f);
    pkPoints[2] = NiPoint3(fHalf, fHalf, 0.0f);
    pkPoints[3] = NiPoint3(-fHalf, fHalf, 0.0f);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    // Two triangles share the diagonal from point 0 to point 2. Both run counterclockwise seen
    // from above, so their faces point up; reversing the order would turn the ground away from
    // probes coming from above.
    const uint16_t ausList[6] = {0, 1, 2, 0, 2, 3};
    std::copy(ausList, ausList + 6, pusList);
    NiTriShapeData* pkData =
        new NiTriShapeData(4, pkPoints, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pusList);
    NiTriShape* pkShape = new NiTriShape(pkData);
    pkShape->SetName("_ground");
    return pkShape;
}

// Where unit i starts: the first half in front of the camera, the second half behind it.
NiPoint3 StartOf(int i)
{
    // Lays each half out as 10 columns of 25 units. Unit 30 is row 5, column 1, so it starts at
    // (700, -1125); unit 280 has the same row and column in the other half and starts at (-9200,
    // -1125). With the camera at x = -1000, the second half is at least 8000 behind it.
    const float fRow = static_cast<float>(i % 25) * 150.0f - 1875.0f;
    const float fColumn = static_cast<float>((i % (kUnits / 2)) / 25) * 200.0f;
    return i < kUnits / 2 ? NiPoint3(500.0f + fColumn, fRow, 0.0f) : NiPoint3(-9000.0f - fColumn, fRow, 0.0f);
}

// Segment k of unit i: to the far end of its stride on even k, back to its start on odd k.
NiPoint3 TargetOf(int i, int k)
{
    // The angle grows by 0.37 radians per unit, so units walk in many directions. Unit 0 goes from
    // (500, -1875) to (800, -1875) and back. Both sets take their targets from here.
    const NiPoint3 kStart = StartOf(i);
    const float fAngle = static_cast<float>(i) * 0.37f;
    return k % 2 == 0 ? NiPoint3(kStart.x + kStride * std::cos(fAngle), kStart.y + kStride * std::sin(fAngle), 0.0f)
                      : kStart;
}

// The reference: the same stepping over plain values.
struct PlainSegment
{
    uint32_t uiStart, uiEnd;
    // Ignored while the segment is queued; Advance() overwrites it with the unit's position when
    // the segment begins.
    float afStart[2];
    float afTarget[2];
};

// Steps one unit along a queue of timed segments. Update() repeatedly asks NextStep() for the next
// moment to move to, and Step() moves there. kCurrent has meaning only while bCurrent is set, and
// the queue has to be in order of start time because only its front is looked at. Times are in
// milliseconds; the height is set once and not stepped.
struct PlainUnit
{
    float afPosition[3];
    std::deque<PlainSegment> kQueue;
    PlainSegment kCurrent;
    bool bCurrent = false;
    uint32_t uiLast = 0;

    // Clears bCurrent first, so a false return leaves the unit with no segment. The segment's
    // start becomes the place where the unit stands now, which gives the right direction even if
    // it never reached its previous target.
    bool Advance(uint32_t uiNow)
    {
        bCurrent = false;
        if (kQueue.empty() || kQueue.front().uiStart > uiNow)
            return false;
        kCurrent = kQueue.front();
        kQueue.pop_front();
        kCurrent.afStart[0] = afPosition[0];
        kCurrent.afStart[1] = afPosition[1];
        bCurrent = true;
        return true;
    }
    // Picks the time the next step runs to, which is uiNow unless a segment boundary comes
    // earlier. With uiPrevious 1900, uiNow 2100, a segment ending at 1950 and the next starting at
    // 2000, the first call gives 1950 so the old target is reached; the second switches segments
    // and gives 2100. A third call finds nothing left and ends the loop.
    bool NextStep(uint32_t uiNow, uint32_t uiPrevious, uint32_t& uiStep)
    {
        if (uiNow <= uiPrevious)
            return false;
        uiStep = uiNow;
        bool bTaken = false;
        if (!bCurrent) {
            if (!Advance(uiNow))
                return false;
            bTaken = true;
        }
        if (!kQueue.empty() && kQueue.front().uiStart <= uiNow) {
            const uint32_t uiNext = kQueue.front().uiStart;
            // The next segment begins before the current one ends: walk up to that start, and the
            // following call switches over.
            if (uiNext > uiPrevious && uiNext < kCurrent.uiEnd) {
                uiStep = uiNext;
                return true;
            }
            // The current segment ends before the next begins, so it is finished first, otherwise
            // its target would be skipped.
            if (kCurrent.uiEnd > uiPrevious && uiNext > uiPrevious) {
                uiStep = kCurrent.uiEnd;
                return true;
            }
            Advance(uiNow);
            // If yet another queued segment has started as well, this step stops at that start. It
            // can lie before uiPrevious, a case Step() handles.
            if (!kQueue.empty() && kQueue.front().uiStart <= uiNow)
                uiStep = kQueue.front().uiStart;
            return true;
        }
        // A segment is kept through the update that passes its end, since that step puts the unit
        // exactly on the target; the update after that drops it. One with start time 0 is not
        // dropped here.
        if (bTaken || kCurrent.uiEnd >= uiPrevious || kCurrent.uiStart == 0)
            return true;
        bCurrent = false;
        return false;
    }
    // Moves at the speed that covers the remaining distance in the remaining time, so a unit that
    // begins late still arrives on time. With 300 to go, 950 ms left and a 16 ms step, the speed
    // is about 315.8 per second and the step about 5.05.
    void Step(uint32_t uiTime, uint32_t uiPrevious)
    {
        const float fDistance = std::hypot(kCurrent.afTarget[0] - afPosition[0], kCurrent.afTarget[1] - afPosition[1]);
        if (fDistance == 0.0f)
            return;
        float afDirection[2] = {kCurrent.afTarget[0] - kCurrent.afStart[0], kCurrent.afTarget[1] - kCurrent.afStart[1]};
        const float fLength = std::hypot(afDirection[0], afDirection[1]);
        // Keeps a zero-length segment from dividing by zero.
        if (fLength > 0.0f) {
            afDirection[0] /= fLength;
            afDirection[1] /= fLength;
        }
        // Setting the target directly stops rounding errors from adding up over segments. It also
        // guarantees that uiEnd is greater than uiPrevious in the division below.
        if (kCurrent.uiEnd <= uiPrevious || kCurrent.uiEnd <= uiTime) {
            afPosition[0] = kCurrent.afTarget[0];
            afPosition[1] = kCurrent.afTarget[1];
            return;
        }
        // Without this the unsigned difference below would wrap around to a huge time and throw
        // the unit far away.
        if (uiTime < uiPrevious)
            return;
        const float fSpeed = fDistance / (static_cast<float>(kCurrent.uiEnd - uiPrevious) * 0.001f);
        const float fStep = fSpeed * static_cast<float>(uiTime - uiPrevious) * 0.001f;
        afPosition[0] += afDirection[0] * fStep;
        afPosition[1] += afDirection[1] * fStep;
    }
    // A time that is not later than the last one is ignored. uiLast moves on even when there was
    // nothing to walk, so idle time is not counted into a later step.
    void Update(uint32_t uiNow)
    {
        if (uiLast >= uiNow)
            return;
        uint32_t uiPrevious = uiLast;
        uint32_t uiStep = uiNow;
        while (NextStep(uiNow, uiPrevious, uiStep)) {
            if (bCurrent)
                Step(uiStep, uiPrevious);
            uiPrevious = uiStep;
        }
        uiLast = uiNow;
    }
};

// The single world shared by the check in main and both benchmarks: the task manager with its
// clock, field and unit tasks, the camera, and the plain copies of the units. Build() runs once,
// Reset() before each run, Release() at the end.
struct Scene
{
    std::string kFolder;
    RvTaskManager* pkManager = nullptr;
    RvGameSystem* pkClock = nullptr;
    RvFieldInfoTask* pkField = nullptr;
    BenchUnitInfo* pkUnits = nullptr;
    NiCameraPtr spCamera;
    std::vector<PlainUnit> kPlain;
    uint32_t uiPathEnd = 0;
    float fTaskTime = 1.0f;

    // Benchmark functions receive nothing but their State, so they reach the scene through this
    // static object.
    static Scene& Get()
    {
        static Scene s_kScene;
        return s_kScene;
    }

    static bool Fail(const char* pcWhat)
    {
        std::fprintf(stderr, "units: %s\n", pcWhat);
        return false;
    }

    // Goes from clock to field file to tasks to camera and ends with Reset(). Each failure returns
    // at once, and main then calls Release(), which copes with a half-built scene.
    bool Build()
    {
        // Comes before any task exists, so that all their times derive from the fake clock and a
        // run does not depend on real time.
        plat::testing::UseFakeClock();
        char acTemplate[] = "/tmp/talveri_bench_units_XXXXXX";
        if (!mkdtemp(acTemplate))
            return Fail("no scratch folder");
        kFolder = acTemplate;
        const std::string kZone = kFolder + "/flat.nif";
        {
            // The inner scope lets go of the node tree and the stream before the file is loaded
            // again as a field.
            NiNodePtr spRoot = new NiNode;
            spRoot->SetName("flat");
            spRoot->AttachChild(FlatGround(20000.0f));
            NiObjectStream kOut;
            if (!kOut.InsertObject(spRoot) || !kOut.Save(kZone.c_str()))
                return Fail("the field file could not be written");
        }
        pkManager = RvTaskManager::GetInstance();
        pkManager->SetActive(true);
        pkClock = new RvGameSystem;
        pkField = new RvFieldInfoTask;
        pkUnits = new BenchUnitInfo;
        if (!pkManager->RegisterTask(pkClock, RvGameSystem::TASK_NAME, 1, 0.0f, true, true) ||
            !pkManager->RegisterTask(pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, true) ||
            !pkManager->RegisterTask(pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                                     true))
            return Fail("the tasks could not be registered");
        // One tick runs before the field task is asked for its renderer; if there is still none,
        // Build() fails below.
        Tick();
        KvWorldRenderer* pkScene = pkField->GetFieldSystem();
        if (!pkScene || !pkScene->LoadField(kZone.c_str(), false, false) || !pkScene->IsFieldReady())
            return Fail("the flat field did not load");
        // Proves that a ray from height 1000 finds the ground at 0, as the units' ground probes
        // are part of the work being measured.
        NiPoint3 kProbe(100.0f, 100.0f, 1000.0f), kHit;
        if (!pkScene->RaycastDown(&kProbe, 3000.0f, &kHit, nullptr))
            return Fail("the ground probe misses the flat field");
        spCamera = new NiCamera;
        // The view is 2 wide to each side per unit of distance. The nearest front units start 1500
        // from the camera, where it reaches 3000 sideways, enough for rows out to 1875 plus a
        // stride of 300.
        spCamera->SetViewFrustum(NiViewFrustum(-2.0f, 2.0f, 2.0f, -2.0f, 1.0f, 100000.0f, false));
        spCamera->SetTranslate(-1000.0f, 0.0f, 0.0f);
        spCamera->Update(0.0f);
        return Reset();
    }

    // Moves the fake clock and the task time by the same 16 ms and runs all tasks. Used for setup;
    // timed frames go through ProjectFrame().
    void Tick()
    {
        plat::testing::AdvanceFakeClock(kFrameMs);
        fTaskTime += kFrameMs * 0.001f;
        pkManager->Tick(fTaskTime);
    }

    // Every unit back at its start with a fresh path from the next frame on, in both sets.
    bool Reset()
    {
        pkUnits->ClearUnits(true);
        // All 500 units are handed this one data object.
        RvUnitDataPtr spData = new RvUnitData(0x1);
        spData->m_status->m_hp = spData->m_status->m_maxHp = 100;
        for (int i = 0; i < kUnits; ++i) {
            const NiPoint3 kStart = StartOf(i);
            const float afStart[3] = {kStart.x, kStart.y, kStart.z};
            if (!pkUnits->AddUnit(RV_UNIT_NPC, i + 1, "", 0, afStart, 0.0f, spData) ||
                !pkUnits->ShowInField(i + 1, 0.0f))
                return Fail("a unit could not be added or shown");
        }
        // The view has to be refreshed with the units in place before the tick, or the in-view
        // count checked next would not reflect them. Exactly half, 250, must be visible.
        pkField->GetFieldSystem()->Update(spCamera, fTaskTime);
        Tick();
        if (pkUnits->GetInViewCount() != kUnits / 2) {
            std::fprintf(stderr, "units: %d units in view\n", pkUnits->GetInViewCount());
            return false;
        }
        // Paths from the unit clock of the next frame: the update steps on the previous tick.
        const uint32_t uiFrom = pkClock->GetElapsedSinceSync();
        kPlain.assign(kUnits, PlainUnit());
        for (int i = 0; i < kUnits; ++i) {
            // Position and last update time are copied from the manager's unit rather than
            // computed, so both sets start from the same state, including any height the manager
            // gave the unit.
            const NiPoint3 kStart = pkUnits->GetUnitPosition(i + 1);
            PlainUnit& kUnit = kPlain[i];
            kUnit.afPosition[0] = kStart.x;
            kUnit.afPosition[1] = kStart.y;
            kUnit.afPosition[2] = kStart.z;
            kUnit.uiLast = pkUnits->FindUnit(i + 1)->GetLastUpdateTime();
            for (int k = 0; k < kSegmentsQueued; ++k) {
                // The i % 7 spreads segment starts over 7 ms, so units do not all switch together.
                // With uiFrom 100, unit index 9 and k = 2, the segment runs from 2102 to 3052 and
                // the next starts at 3102, leaving a 50 ms rest.
                const uint32_t uiStart = uiFrom + static_cast<uint32_t>(k) * kSegmentMs + static_cast<uint32_t>(i % 7);
                const NiPoint3 kTarget = TargetOf(i, k);
                pkUnits->AddUnitPathPoint(i + 1, kTarget, 1, uiStart, uiStart + kSegmentMs - 50);
                kUnit.kQueue.push_back({uiStart, uiStart + kSegmentMs - 50, {0.0f, 0.0f}, {kTarget.x, kTarget.y}});
            }
        }
        // Stops two segments short of the full queue, 62,000 ms or 3,875 frames after uiFrom, so
        // no timed frame has units that ran out of path.
        uiPathEnd = uiFrom + kSegmentsQueued * kSegmentMs - 2 * kSegmentMs;
        return true;
    }

    // One frame of the project: the clock moves on and the manager steps every unit.
    void ProjectFrame()
    {
        // Calls the clock and the unit manager directly instead of Tick(), which keeps the field
        // task and the renderer out of the measured time.
        plat::testing::AdvanceFakeClock(kFrameMs);
        pkClock->UpdateClock();
        pkUnits->Update();
    }
    // One frame of the reference on the same clock value.
    void PlainFrame(uint32_t uiNow)
    {
        for (PlainUnit& kUnit : kPlain)
            kUnit.Update(uiNow);
    }
    // Reads the previous tick's time, the one the units step on, not the newest clock value.
    bool PathEnded() const { return pkClock->GetPrevElapsedSinceSync() >= uiPathEnd; }

    // Both sets over the same frames: the same positions at the end.
    bool SamePositions(int iFrames, double& dWorst)
    {
        // Takes the worst difference on any axis and also requires every unit to be away from its
        // start, so two sets that both stood still would not pass. The frame count matters: 900
        // frames are about 14,400 ms, some 400 ms into an outward segment, whereas a count ending
        // in the rest after a return would find the units back home. If Reset() fails, dWorst
        // keeps the caller's value.
        if (!Reset())
            return false;
        for (int f = 0; f < iFrames; ++f) {
            ProjectFrame();
            PlainFrame(pkClock->GetPrevElapsedSinceSync());
        }
        dWorst = 0.0;
        int iMoved = 0;
        for (int i = 0; i < kUnits; ++i) {
            const NiPoint3 kUnit = pkUnits->GetUnitPosition(i + 1);
            const NiPoint3 kStart = StartOf(i);
            iMoved += kUnit.x != kStart.x || kUnit.y != kStart.y;
            dWorst = std::max({dWorst, std::fabs(double(kUnit.x) - kPlain[i].afPosition[0]),
                               std::fabs(double(kUnit.y) - kPlain[i].afPosition[1]),
                               std::fabs(double(kUnit.z) - kPlain[i].afPosition[2])});
        }
        return iMoved == kUnits && dWorst < 1e-3;
    }

    // The manager shuts down its tasks before the character manager goes. The file is deleted
    // first because rmdir() removes only empty folders, and the real clock comes back last.
    void Release()
    {
        if (pkManager)
            pkManager->Shutdown();
        KvCharacterManager::DestroyInstance();
        if (!kFolder.empty()) {
            std::remove((kFolder + "/flat.nif").c_str());
            rmdir(kFolder.c_str());
        }
        plat::testing::UseRealClock();
    }
};

void BM_UnitInfoUpdate(benchmark::State& state)
{
    // The library may call this function several times with different iteration counts; resetting
    // here gives each call the same starting layout.
    Scene& kScene = Scene::Get();
    if (!kScene.Reset()) {
        state.SkipWithError("the units could not be set up");
        return;
    }
    for (auto _ : state) {
        if (kScene.PathEnded()) {
            // Rebuilding 500 units and their 32,000 segments is kept out of the timing.
            state.PauseTiming();
            kScene.Reset();
            state.ResumeTiming();
        }
        kScene.ProjectFrame();
    }
}
BENCHMARK(BM_UnitInfoUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlainSegmentStep(benchmark::State& state)
{
    Scene& kScene = Scene::Get();
    if (!kScene.Reset()) {
        state.SkipWithError("the units could not be set up");
        return;
    }
    // Advances its own copy of the time by kFrameMs per iteration; the fake clock and the
    // manager's units stand still meanwhile.
    uint32_t uiNow = kScene.pkClock->GetPrevElapsedSinceSync();
    for (auto _ : state) {
        if (uiNow >= kScene.uiPathEnd) {
            state.PauseTiming();
            kScene.Reset();
            uiNow = kScene.pkClock->GetPrevElapsedSinceSync();
            state.ResumeTiming();
        }
        uiNow += kFrameMs;
        kScene.PlainFrame(uiNow);
        // Makes the compiler treat the units as used, so the stepping cannot be optimized away.
        benchmark::DoNotOptimize(kScene.kPlain.data());
    }
}
// The ratios in main refer to both benchmarks by name as strings, so renaming a function means
// changing those too.
BENCHMARK(BM_PlainSegmentStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    Scene& kScene = Scene::Get();
    if (!kScene.Build()) {
        std::fprintf(stderr, "units: the field, the tasks or the 500 units could not be set up\n");
        kScene.Release();
        NiEngineShutdown();
        return 1;
    }
    double dWorst = 0.0;
    // Runs before any timing: a comparison of speed means little unless both sides do the same
    // walking.
    if (!kScene.SamePositions(900, dWorst)) {
        std::fprintf(stderr, "units: the manager and the plain stepping end at different positions (%g)\n", dWorst);
        kScene.Release();
        NiEngineShutdown();
        return 1;
    }
    std::printf("units: 900 frames of 500 units end where the plain stepping ends (largest difference %g)\n", dWorst);
    bench::Ratios ratios;
    // The unit frame does far more than the plain stepping (turning, ground probes, the model's
    // placement in its areas, motions): that ratio is shown with a low aim. The aim that matters
    // is the frame's own time: 500 units well under 1 ms, here at most half of it.
    ratios.Add("Unit manager update, 500 walking units, half in view / plain segment stepping", "BM_UnitInfoUpdate",
               {"BM_PlainSegmentStep"}, 0.01);
    // The budget is in seconds: 0.001 divided by the measured time has to reach 2.0, so 0.4 ms
    // gives 2.5 and passes, while 0.6 ms gives about 1.7 and misses.
    ratios.AddBudget("Unit manager update, 500 walking units, half in view / 1 ms", "BM_UnitInfoUpdate", 0.001, 2.0);
    // The result is kept so the scene can be released before the engine shuts down, as on the
    // failure paths above.
    const int iResult = bench::Run(argc, argv, ratios);
    kScene.Release();
    NiEngineShutdown();
    return iResult;
}
