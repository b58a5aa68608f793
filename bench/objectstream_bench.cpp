// Loading a stream of many small scene objects (nodes, properties, extra data) written by the
// project's own writer, from memory, and letting go of the loaded scene again, against a budget of
// 100 ns an object; a memcpy of the same bytes runs beside it for scale. The table after the run
// gives budget / load time, with the time per object and the memcpy's time beside it (bench_pairs.h).

#include "bench/bench_pairs.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBenchGroups = 1666; // six objects each, and the root: 9997 objects
constexpr int kBenchObjects = 6 * kBenchGroups + 1;

// A root with groups of a node, its alpha property, an integer and a string extra data, and a
// child node with an integer extra data of its own. Names and strings repeat, as in a scene.
NiNode* BenchScene()
{
    static const char* const names[] = {"body", "head", "arm", "leg", "weapon", "shield", "hair", "cape"};
    NiNode* root = new NiNode;
    root->SetName("root");
    for (int g = 0; g < kBenchGroups; ++g) {
        NiNode* node = new NiNode;
        node->SetName(names[g % 8]);
        node->AddProperty(new NiAlphaProperty);
        node->AddExtraData(new NiIntegerExtraData(g));
        node->AddExtraData(new NiStringExtraData(NiSharedString(names[(g + 3) % 8])));
        NiNode* child = new NiNode;
        child->SetName(names[(g + 1) % 8]);
        child->AddExtraData(new NiIntegerExtraData(-g));
        node->AttachChild(child);
        root->AttachChild(node);
    }
    return root;
}

struct BenchSceneFile
{
    std::string bytes;
    NiObjectPtr root;
    unsigned int objects = 0;

    BenchSceneFile()
    {
        root = BenchScene();
        NiObjectStream stream;
        stream.InsertObject(root);
        char* buffer = nullptr;
        unsigned int size = 0;
        if (stream.SaveToMemory(buffer, size)) {
            bytes.assign(buffer, size);
            NiFreeBytes(buffer);
        }
    }

    static BenchSceneFile& Get()
    {
        static BenchSceneFile file;
        return file;
    }
};

void BM_ObjectStreamLoad_Project(benchmark::State& state)
{
    BenchSceneFile& file = BenchSceneFile::Get();
    for (auto _ : state) {
        NiObjectStream* stream = new NiObjectStream;
        bool loaded = stream->LoadFromMemory(file.bytes.data(), file.bytes.size()) && stream->GetObjectCount() == 1;
        benchmark::DoNotOptimize(stream->GetObjectAt(0));
        // A scene that is loaded is let go of again: both are the load's cost to the program.
        delete stream;
        if (!loaded) {
            state.SkipWithError("the stream did not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

void BM_ObjectStreamLoad_Memcpy(benchmark::State& state)
{
    BenchSceneFile& file = BenchSceneFile::Get();
    std::vector<char> copy(file.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.bytes.data(), file.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

BENCHMARK(BM_ObjectStreamLoad_Project)->UseRealTime();
BENCHMARK(BM_ObjectStreamLoad_Memcpy)->UseRealTime();

// The stream must give back what was written before its speed means anything.
bool LoadsWhatWasWritten()
{
    BenchSceneFile& file = BenchSceneFile::Get();
    NiObjectStream stream;
    return !file.bytes.empty() && stream.LoadFromMemory(file.bytes.data(), file.bytes.size()) &&
           stream.GetObjectCount() == 1 && stream.GetObjectAt(0)->IsEqual(file.root);
}

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    if (!LoadsWhatWasWritten()) {
        std::fprintf(stderr, "object stream: the loaded scene differs from the one written\n");
        return 1;
    }
    std::printf("object stream: %u bytes\n", static_cast<unsigned>(BenchSceneFile::Get().bytes.size()));
    bench::Ratios ratios;
    const double objects = kBenchObjects;
    ratios.AddBudget("object stream, small objects loaded from memory and released / 100 ns an object",
                     "BM_ObjectStreamLoad_Project", objects * 100e-9, 1.0);
    ratios.ShowOwnCost(objects, "object", "load time");
    ratios.ShowScale("BM_ObjectStreamLoad_Memcpy", "memcpy of the stream");
    int result = bench::Run(argc, argv, ratios);
    BenchSceneFile::Get().root = nullptr;
    NiEngineShutdown();
    return result;
}
