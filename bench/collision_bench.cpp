// Triangle box trees against brute force: a capsule-shaped mesh swept over a field of 100,000
// triangles (two shapes of 50,000), both sides in USE_OBB with their trees, against the same
// pair in USE_TRI, where every triangle pair goes through the moving triangle pair test. Both
// answer FindPair at triangle level, a collide callback ending each query at its first
// contact, over sweeps that hit and sweeps that miss; the two must agree on every sweep. The
// tree build is timed on its own.

#include "bench/bench_pairs.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiCollisionTraversal.h"
#include "engine/collision/NiTriBoxTree.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Both counts BenchMesh narrows to 16 bits limit this value. The triangle count binds first: 181
// gives 2 x 181 x 181 = 65,522, which fits in 65,535, while 182 gives 66,248 and would wrap. At
// 158 there are 159 x 159 = 25,281 vertices, so the indices fit as well.
constexpr int kFieldQuads = 158; // 2 x 158 x 158 = 49,928 triangles a shape
constexpr float kFieldHalf = 50.0f;

// Copies both lists into arrays from NiAllocGeometryArray and hands the raw pointers to
// NiTriShapeData; nothing here frees them afterwards. The index list must hold whole triangles,
// since its length is divided by 3.
NiTriShapePtr BenchMesh(const std::vector<NiPoint3>& vertices, const std::vector<uint16_t>& indices)
{
    NiPoint3* vertex = NiAllocGeometryArray<NiPoint3>(vertices.size());
    std::copy(vertices.begin(), vertices.end(), vertex);
    uint16_t* list = NiAllocGeometryArray<uint16_t>(indices.size());
    std::copy(indices.begin(), indices.end(), list);
    NiTriShapeDataPtr data =
        new NiTriShapeData(static_cast<uint16_t>(vertices.size()), vertex, nullptr, nullptr, nullptr, 0,
                           NiGeometryData::NBT_METHOD_NONE, static_cast<uint16_t>(indices.size() / 3), list);
    // The bound is computed from the vertices just copied, before the shape that carries the data
    // is made.
    data->UpdateBound();
    return new NiTriShape(data);
}

// Rolling ground: a square of quads centred at (x0, 0).
NiTriShapePtr FieldShape(float x0)
{
    std::vector<NiPoint3> vertices;
    std::vector<uint16_t> indices;
    for (int j = 0; j <= kFieldQuads; ++j) {
        for (int i = 0; i <= kFieldQuads; ++i) {
            // With x0 = -50 the columns run from x = -100 to 0, and with x0 = 50 from 0 to 100, so
            // the two field shapes meet at x = 0.
            float x = x0 - kFieldHalf + 2.0f * kFieldHalf * i / kFieldQuads;
            float y = -kFieldHalf + 2.0f * kFieldHalf * j / kFieldQuads;
            // The height depends on the position and not on the shape, so the shared edge has the
            // same heights on both sides. It stays within 0.4 of zero, which the start heights of
            // the sweeps rely on.
            vertices.emplace_back(x, y, 0.4f * std::sin(0.3f * x) * std::cos(0.2f * y));
        }
    }
    for (int j = 0; j < kFieldQuads; ++j) {
        for (int i = 0; i < kFieldQuads; ++i) {
            // A row holds kFieldQuads + 1 = 159 vertices, so c is the vertex one row further along
            // y from a. The first quad has a = 0 and c = 159 and gives the triangles (0, 1, 160)
            // and (0, 160, 159), both wound counterclockwise seen from above.
            uint16_t a = static_cast<uint16_t>(j * (kFieldQuads + 1) + i);
            uint16_t c = static_cast<uint16_t>(a + kFieldQuads + 1);
            indices.insert(indices.end(), {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), a,
                                           static_cast<uint16_t>(c + 1), c});
        }
    }
    return BenchMesh(vertices, indices);
}

// A capsule-shaped mesh: eight sides, two rings and two poles, 32 triangles, axis along z.
NiTriShapePtr CapsuleMesh()
{
    const int sides = 8;
    std::vector<NiPoint3> vertices;
    std::vector<uint16_t> indices;
    // The lower ring takes indices 0 to 7 and the upper ring 8 to 15. The poles pushed after them
    // become 16 and 17, the literals in the index list below, so this order and the side count
    // must change together with those literals.
    for (int ring = 0; ring < 2; ++ring) {
        for (int s = 0; s < sides; ++s) {
            float angle = 6.2831853f * s / sides;
            vertices.emplace_back(0.5f * std::cos(angle), 0.5f * std::sin(angle), ring == 0 ? -0.5f : 0.5f);
        }
    }
    vertices.emplace_back(0.0f, 0.0f, -1.0f);
    vertices.emplace_back(0.0f, 0.0f, 1.0f);
    for (int s = 0; s < sides; ++s) {
        // The modulo closes the ring: for s = 7, b is 0 and d is 8.
        uint16_t a = static_cast<uint16_t>(s), b = static_cast<uint16_t>((s + 1) % sides);
        uint16_t c = static_cast<uint16_t>(a + sides), d = static_cast<uint16_t>(b + sides);
        // Two wall triangles, one to the lower pole and one to the upper pole for each side: 8 x 4
        // = 32.
        indices.insert(indices.end(), {a, b, d, a, d, c, b, a, 16, c, d, 17});
    }
    return BenchMesh(vertices, indices);
}

// The body's position at the start of a query and its velocity; Run passes 1.0f as the time, so
// the velocity is also the distance covered.
struct Sweep
{
    NiPoint3 start;
    NiPoint3 velocity;
};

// Down onto the ground, and well above it.
const Sweep kHitSweeps[] = {{NiPoint3(-30, 10, 3), NiPoint3(1, 0, -4)},
                            {NiPoint3(12, -20, 2.5f), NiPoint3(0, 2, -3)},
                            {NiPoint3(45, 40, 4), NiPoint3(-1, -1, -5)}};
// The capsule reaches 1 below its centre and the ground at most 0.4 above zero. The lowest start
// here is 7 and no velocity points down, so the gap stays above 5. The first hit sweep, in
// contrast, takes the capsule's lower pole from 2 to -2, through the ground.
const Sweep kMissSweeps[] = {{NiPoint3(-30, 10, 8), NiPoint3(3, 1, 0)},
                             {NiPoint3(12, -20, 9), NiPoint3(-2, 2, 0.5f)},
                             {NiPoint3(45, 40, 7), NiPoint3(0, -3, 1)}};

unsigned int StopAtFirstContact(NiCollisionRecord&)
{
    return 1;
}

// One body and one field, all in one collision mode.
struct Scene
{
    NiTriShapePtr body;
    NiNodePtr field;
    NiCollisionData* bodyData = nullptr;
    bool hit = false;

    // The collide callback gets nothing but the record, so the count has to be static. Both scenes
    // share it, which is why Run clears it first and why two runs must not overlap.
    static unsigned int s_contacts;

    Scene(uint32_t mode, NiTriShape* shapeA, NiTriShape* shapeB)
    {
        body = CapsuleMesh();
        field = new NiNode;
        // The field shapes share their geometry data between the scenes; each scene has its own.
        for (NiTriShape* shape : {shapeA, shapeB}) {
            // The collision mode is set per shape, so the shape is made anew for this scene while
            // the large vertex and index arrays are reused.
            NiTriShapePtr copy = new NiTriShape(shape->GetTriShapeData());
            field->AttachChild(copy);
            NiCollisionData* data = new NiCollisionData(copy);
            data->SetCollisionMode(mode);
            data->SetPropagationMode(NiCollisionData::PROPAGATE_NEVER);
        }
        // Once is enough for the field, which stays in place; the body is updated again in Run
        // after each move.
        field->Update(0.0f);
        bodyData = new NiCollisionData(body);
        bodyData->SetCollisionMode(mode);
        bodyData->SetPropagationMode(NiCollisionData::PROPAGATE_NEVER);
        bodyData->SetCollideCallback(&CountContact);
    }

    static unsigned int CountContact(NiCollisionRecord& record)
    {
        ++s_contacts;
        return StopAtFirstContact(record);
    }

    bool Run(const Sweep& sweep)
    {
        // Position, update and velocity are set anew for each query, so a result does not depend
        // on the sweep before it. The update has to follow the new translation and come before
        // FindPair, or the query would work from the previous place.
        body->SetTranslate(sweep.start);
        body->Update(0.0f);
        bodyData->SetWorldVelocity(sweep.velocity);
        s_contacts = 0;
        NiCollisionMember a(body, -1, 1), b(field, -1, 1);
        NiCollisionTraversal::FindPair(1.0f, a, b);
        return s_contacts > 0;
    }
};

unsigned int Scene::s_contacts = 0;

struct BenchWorld
{
    // The fields must stay declared above the scenes: members are initialised in declaration
    // order, and both scenes take the two shapes in their constructors.
    NiTriShapePtr fieldA = FieldShape(-kFieldHalf);
    NiTriShapePtr fieldB = FieldShape(kFieldHalf);
    Scene trees{NiCollisionData::USE_OBB, fieldA, fieldB};
    Scene brute{NiCollisionData::USE_TRI, fieldA, fieldB};
};

BenchWorld& World()
{
    // Built on the first call, which main makes after NiEngineStartup. It is held by a plain
    // pointer, so no destructor runs for it at exit, after NiEngineShutdown.
    static BenchWorld* world = new BenchWorld;
    return *world;
}

// One iteration runs the whole array, so a reported time covers three sweeps. The answer is
// checked inside the loop, so a wrong one turns into an error that MedianReporter then leaves out.
template <size_t N> void RunSweeps(benchmark::State& state, Scene& scene, const Sweep (&sweeps)[N], bool expectHit)
{
    for (auto _ : state) {
        for (const Sweep& sweep : sweeps) {
            if (scene.Run(sweep) != expectHit) {
                state.SkipWithError("a sweep gave the wrong answer");
                return;
            }
        }
    }
}

void BM_Hits_Trees(benchmark::State& state)
{
    RunSweeps(state, World().trees, kHitSweeps, true);
}
void BM_Hits_BruteForce(benchmark::State& state)
{
    RunSweeps(state, World().brute, kHitSweeps, true);
}
void BM_Misses_Trees(benchmark::State& state)
{
    RunSweeps(state, World().trees, kMissSweeps, false);
}
void BM_Misses_BruteForce(benchmark::State& state)
{
    RunSweeps(state, World().brute, kMissSweeps, false);
}

void BM_TreeBuild(benchmark::State& state)
{
    // A shape of its own, with its own collision data, keeps the deletes below away from the
    // scenes that the sweep benchmarks use.
    NiTriShapePtr shape = new NiTriShape(World().fieldA->GetTriShapeData());
    shape->Update(0.0f);
    NiCollisionData* data = new NiCollisionData(shape);
    data->SetCollisionMode(NiCollisionData::USE_OBB);
    for (auto _ : state) {
        // Dropping the collider first makes the next call build it again; without this, later
        // iterations would not time a build. The time of the delete is included.
        data->DeleteTriCollider();
        benchmark::DoNotOptimize(data->GetTriCollider(1));
    }
    state.counters["triangles"] = shape->GetTriangleCount();
}

BENCHMARK(BM_Hits_Trees)->Unit(benchmark::kMicrosecond);
// Fixed at one pass over the sweeps per repetition, so the library does not look for an iteration
// count by running this slow side repeatedly.
BENCHMARK(BM_Hits_BruteForce)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Misses_Trees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Misses_BruteForce)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMillisecond);

// Keeps the median time of every benchmark's repetitions.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Stores times in seconds under the bare function name, so a suffix such as the iteration
    // count does not matter to the lookup. A median replaces single runs; with one repetition
    // there is no median and the last single run stands in.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime() * Scale(run.time_unit);
            else if (run.run_type == Run::RT_Iteration && !m_medians.count(run.run_name.function_name))
                m_single[run.run_name.function_name] = run.GetAdjustedRealTime() * Scale(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Returns -1 for a benchmark that was filtered out or failed, so callers must test the sign
    // before using the value.
    double Seconds(const std::string& name) const
    {
        auto median = m_medians.find(name);
        if (median != m_medians.end())
            return median->second;
        auto single = m_single.find(name);
        return single != m_single.end() ? single->second : -1.0;
    }

    // Project speed / brute force speed, into the table; left out when a run is missing.
    void AddRatio(bench::Ratios& ratios, const char* what, const std::string& project, const std::string& reference,
                  double aim) const
    {
        double p = Seconds(project), r = Seconds(reference);
        if (p <= 0 || r <= 0) {
            std::printf("%-34s no ratio (a run is missing)\n", what);
            return;
        }
        // Speed is the inverse of time, so the reference time goes on top: 0.1 s by brute force
        // against 0.001 s with trees gives 100.
        ratios.AddMeasured(what, r / p, aim, 5);
    }

private:
    // Turns a time in the benchmark's own unit into seconds, so a side shown in microseconds can
    // be divided by one in milliseconds: 250 microseconds become 0.00025.
    static double Scale(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            return 1.0;
        }
    }

    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_single;
};

// Trees and brute force must agree on every sweep before their speeds are compared.
bool SweepsAgree()
{
    // This first use also builds both scenes, which keeps that work out of the timed loops. Only
    // hit or miss is compared, not where the contact lies.
    BenchWorld& world = World();
    for (const Sweep& sweep : kHitSweeps) {
        if (!world.trees.Run(sweep) || !world.brute.Run(sweep))
            return false;
    }
    for (const Sweep& sweep : kMissSweeps) {
        if (world.trees.Run(sweep) || world.brute.Run(sweep))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    if (!SweepsAgree()) {
        std::fprintf(stderr, "collision: trees and brute force disagree on a sweep\n");
        return 1;
    }
    // Repetitions, interleaved, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Inserted right after the program name and before the user's arguments: the last setting of a
    // flag wins, so the command line can override both. The two strings must outlive the parsing,
    // as args points into them.
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    bench::Ratios ratios;
    reporter.AddRatio(ratios, "collision: tree sweeps that hit / brute force", "BM_Hits_Trees",
                      "BM_Hits_BruteForce", 2.0);
    reporter.AddRatio(ratios, "collision: tree sweeps that miss / brute force", "BM_Misses_Trees",
                      "BM_Misses_BruteForce", 100.0);
    double build = reporter.Seconds("BM_TreeBuild");
    if (build > 0)
        std::printf("%-34s %.1f ms for %d triangles\n", "Tree build", build * 1e3, 2 * kFieldQuads * kFieldQuads);
    // The number of missed aims decides the exit code, so a script can tell a slow run from a good
    // one.
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    NiEngineShutdown();
    return misses > 0 ? 1 : 0;
}
