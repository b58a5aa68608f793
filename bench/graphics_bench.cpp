// Loading a character model from memory through the object stream: a skinned shape of 60
// bones and 3000 vertices with its keyframe sequence (60 bones, 30 keys each), written by the
// project's own writer, against a memcpy of the same bytes. The table after the run gives load
// speed / memcpy speed (bench_pairs.h).

#include "bench/bench_pairs.h"
#include "engine/animation/NiAnimationKey.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// BenchCharacter and BenchSequence build a model and its animation in code, and BenchModelFile
// writes both into one byte string that the two benchmarks share. The project side parses those
// bytes into new objects on each pass, while the reference side copies them. main starts the
// engine before anything touches the shared file, compares one loaded copy with the originals,
// runs the benchmarks, and lets go of the originals before the engine shuts down.
constexpr unsigned int kBones = 60;
constexpr unsigned int kVertices = 3000;
constexpr unsigned int kKeys = 30;

// Skeleton and sequence both take their names from here, so a binding carries exactly the name of
// its bone, from Bone00 to Bone59.
std::string BoneName(unsigned int ui)
{
    char acName[16];
    std::snprintf(acName, sizeof(acName), "Bone%02u", ui);
    return acName;
}

// Char with 60 bones and a skinned shape: each vertex is weighted to one bone.
NiNode* BenchCharacter()
{
    NiNode* pkRoot = new NiNode;
    pkRoot->SetName("Char");
    // Plain pointers in bone order; the nodes are kept alive by pkRoot, their parent. Index b here
    // has to mean the same bone as index b in pkBoneData.
    NiAVObject* apkBones[kBones];
    for (unsigned int b = 0; b < kBones; ++b) {
        NiNode* pkBone = new NiNode;
        pkBone->SetName(BoneName(b).c_str());
        pkBone->SetTranslate(0, 0, static_cast<float>(b));
        pkRoot->AttachChild(pkBone);
        apkBones[b] = pkBone;
    }
    NiPoint3* pkVertices = NiAllocGeometryArray<NiPoint3>(kVertices);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(kVertices);
    NiPoint2* pkUVs = NiAllocGeometryArray<NiPoint2>(kVertices);
    // Each triangle starts one vertex after the last, as in a strip but with its indices written
    // out: triangle 0 is 0, 1, 2 and triangle 2997 is 2997, 2998, 2999. Indices are 16 bits wide,
    // which limits how far kVertices can grow.
    const unsigned int uiTriangles = kVertices - 2;
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3 * uiTriangles);
    for (unsigned int v = 0; v < kVertices; ++v) {
        float fT = static_cast<float>(v);
        // The points wind around the z axis on a circle of radius 1 and rise by 0.02 a vertex.
        // Fifty vertices rise by 1, the distance between two bones, so vertices 100 to 149 start
        // at the height of bone 2.
        pkVertices[v] = NiPoint3(std::cos(fT), std::sin(fT), fT * 0.02f);
        pkNormals[v] = NiPoint3(std::cos(fT), std::sin(fT), 0.0f);
        pkUVs[v] = NiPoint2(fT / kVertices, 0.5f);
    }
    for (unsigned int t = 0; t < uiTriangles; ++t) {
        pusTriangles[3 * t] = static_cast<uint16_t>(t);
        pusTriangles[3 * t + 1] = static_cast<uint16_t>(t + 1);
        pusTriangles[3 * t + 2] = static_cast<uint16_t>(t + 2);
    }
    // The vertex, normal, UV and index arrays are handed to the shape data here and are not freed
    // by this function.
    NiTriShape* pkShape = new NiTriShape(new NiTriShapeData(kVertices, pkVertices, pkNormals, nullptr, pkUVs, 1,
                                                            NiGeometryData::NBT_METHOD_NONE, uiTriangles,
                                                            pusTriangles));
    pkShape->SetName("body");
    NiSkinData::BoneData* pkBoneData = new NiSkinData::BoneData[kBones];
    // 3000 / 60 gives 50 vertices a bone. The division must leave no remainder, or the last
    // vertices would have no weight.
    const unsigned int uiPerBone = kVertices / kBones;
    for (unsigned int b = 0; b < kBones; ++b) {
        NiSkinData::BoneVertData* pkWeights = static_cast<NiSkinData::BoneVertData*>(
            NiAllocBytes(uiPerBone * sizeof(NiSkinData::BoneVertData)));
        for (unsigned int w = 0; w < uiPerBone; ++w) {
            // Gives each bone its own unbroken run of vertices: bone 2 with w = 5 is vertex 105.
            // As no vertex is shared, its single weight is the full 1.0.
            pkWeights[w].m_usVert = static_cast<uint16_t>(b * uiPerBone + w);
            pkWeights[w].m_fWeight = 1.0f;
        }
        pkBoneData[b].SetVertData(static_cast<uint16_t>(uiPerBone), pkWeights);
        // Undoes the bone's own translation of +b, so the unanimated pose leaves the shape where
        // it was: for bone 7 a height of 7.3 becomes 0.3 and the bone moves it back to 7.3.
        pkBoneData[b].m_kSkinToBone.m_Translate = NiPoint3(0, 0, -static_cast<float>(b));
    }
    pkShape->SetSkinInstance(new NiSkinInstance(new NiSkinData(kBones, pkBoneData, NiTransform()), pkRoot, apkBones));
    pkRoot->AttachChild(pkShape);
    return pkRoot;
}

// One sequence over every bone: 30 linear rotation and position keys each.
NiControllerSequence* BenchSequence()
{
    NiControllerSequence* pkSequence = new NiControllerSequence(NiSharedString("walk"), kBones, 4);
    pkSequence->SetBeginKeyTime(0);
    pkSequence->SetEndKeyTime(1);
    NiSharedString kType("NiTransformController"), kNone;
    for (unsigned int b = 0; b < kBones; ++b) {
        NiTransformData* pkData = new NiTransformData;
        // The key's size in bytes depends on its content and type. KeyAt needs it to step through
        // the array, because indexing a NiAnimationKey pointer would step by the size of the base
        // class.
        uint8_t ucRot = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR);
        uint8_t ucPos = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR);
        NiAnimationKey* pkRot =
            NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR)(kKeys);
        NiAnimationKey* pkPos =
            NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR)(kKeys);
        for (unsigned int k = 0; k < kKeys; ++k) {
            // Dividing by kKeys - 1 puts key 0 at time 0 and key 29 at exactly 1, the begin and
            // end times set on the sequence.
            float fTime = static_cast<float>(k) / (kKeys - 1);
            NiRotKey* pkRotKey = static_cast<NiRotKey*>(NiAnimationKey::KeyAt(pkRot, k, ucRot));
            pkRotKey->m_fTime = fTime;
            // The squares of cosine and sine add up to 1, so every key is a unit quaternion.
            pkRotKey->m_kQuat = NiQuaternion(std::cos(fTime), 0, 0, std::sin(fTime));
            NiPosKey* pkPosKey = static_cast<NiPosKey*>(NiAnimationKey::KeyAt(pkPos, k, ucPos));
            pkPosKey->m_fTime = fTime;
            pkPosKey->m_kPos = NiPoint3(fTime, static_cast<float>(b), 0);
        }
        // Both key arrays pass to pkData here; nothing in this function frees them.
        pkData->ReplaceRotKeys(pkRot, kKeys, NiAnimationKey::KEY_LINEAR);
        pkData->ReplacePosKeys(pkPos, kKeys, NiAnimationKey::KEY_LINEAR);
        pkSequence->AddBinding(new NiTransformInterpolator(pkData), NiSharedString(BoneName(b).c_str()), kNone, kType,
                               kNone, kNone);
    }
    return pkSequence;
}

// Keeps the originals beside their bytes so that a loaded copy can be compared with them. If
// saving fails, bytes stays empty and LoadsWhatWasWritten reports it.
struct BenchModelFile
{
    std::string bytes;
    NiObjectPtr root;
    NiObjectPtr sequence;

    BenchModelFile()
    {
        root = BenchCharacter();
        sequence = BenchSequence();
        NiObjectStream stream;
        // The order of insertion is the order of the loaded objects: index 0 is the model and
        // index 1 the sequence.
        stream.InsertObject(root);
        stream.InsertObject(sequence);
        char* buffer = nullptr;
        unsigned int size = 0;
        if (stream.SaveToMemory(buffer, size)) {
            // The length is passed along because binary data may contain zero bytes, which would
            // otherwise end the string early. The string has its own copy, so the buffer can be
            // freed at once.
            bytes.assign(buffer, size);
            NiFreeBytes(buffer);
        }
    }

    static BenchModelFile& Get()
    {
        // Built on the first call, which must come after NiEngineStartup since the constructor
        // creates engine objects.
        static BenchModelFile file;
        return file;
    }
};

void BM_CharacterLoad_Project(benchmark::State& state)
{
    BenchModelFile& file = BenchModelFile::Get();
    for (auto _ : state) {
        // Created on the heap so that its destruction can be placed inside the paused stretch
        // below; a local object would be destroyed with the clock running.
        NiObjectStream* stream = new NiObjectStream;
        bool loaded = stream->LoadFromMemory(file.bytes.data(), file.bytes.size()) && stream->GetObjectCount() == 2;
        benchmark::DoNotOptimize(stream->GetObjectAt(0));
        // Letting go of the loaded model is not part of loading it.
        state.PauseTiming();
        delete stream;
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the model did not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

void BM_CharacterLoad_Memcpy(benchmark::State& state)
{
    BenchModelFile& file = BenchModelFile::Get();
    // Allocated ahead of the loop, so the reference times the copying and no allocation.
    std::vector<char> copy(file.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.bytes.data(), file.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

// Rates are worked out from wall-clock time instead of processor time, on both sides alike.
BENCHMARK(BM_CharacterLoad_Project)->UseRealTime();
BENCHMARK(BM_CharacterLoad_Memcpy)->UseRealTime();

// The model and its keys must come back as written before the speed means anything.
bool LoadsWhatWasWritten()
{
    BenchModelFile& file = BenchModelFile::Get();
    NiObjectStream stream;
    // The order matters: the objects are fetched by index after the load has succeeded and the
    // count is known to be 2.
    return !file.bytes.empty() && stream.LoadFromMemory(file.bytes.data(), file.bytes.size()) &&
           stream.GetObjectCount() == 2 && stream.GetObjectAt(0)->IsEqual(file.root) &&
           stream.GetObjectAt(1)->IsEqual(file.sequence);
}

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    if (!LoadsWhatWasWritten()) {
        std::fprintf(stderr, "character model: the loaded model differs from the one written\n");
        return 1;
    }
    std::printf("character model: %u bytes\n", static_cast<unsigned>(BenchModelFile::Get().bytes.size()));
    bench::Ratios ratios;
    // The names must match the registered functions exactly, as they are plain strings that the
    // compiler cannot check.
    ratios.Add("character model, 60 bones, 3000 vertices and its keys from memory / memcpy",
               "BM_CharacterLoad_Project", {"BM_CharacterLoad_Memcpy"}, 0.1);
    int result = bench::Run(argc, argv, ratios);
    // The file is a static and outlives main, so its references are dropped by hand; otherwise the
    // model and sequence would be destroyed after the engine had shut down.
    BenchModelFile::Get().root = nullptr;
    BenchModelFile::Get().sequence = nullptr;
    NiEngineShutdown();
    return result;
}
