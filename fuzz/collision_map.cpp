// The zone collision map's reader on arbitrary bytes (the memory form of the loader), then
// line, cast and path queries on whatever loaded, with doors opened and group sets changed on
// the way. The whole run is repeated with one allocation failing and with all from one on
// failing. Every outcome must be a clean one: no crash, no overrun, no endless walk, nothing left.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the tests' collision file writer.

#include "client/graphics/KvCollisionMap.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstring>
#include <list>

namespace {

void CollisionMapRun(const uint8_t* pucData, size_t stSize)
{
    KvCollisionMap kMap;
    bool bLoaded = kMap.LoadCollisionMapFromMemory(pucData, stSize);
    // Query points from the input's first bytes, so that they meet its walls.
    int32_t aiValues[8] = {};
    if (stSize)
        std::memcpy(aiValues, pucData, stSize < sizeof(aiValues) ? stSize : sizeof(aiValues));
    KvMapPoint kA{aiValues[2], aiValues[3]}, kB{aiValues[4], aiValues[5]};
    float fHitX = 0, fHitY = 0;
    int32_t aiWall[4] = {};
    KvMapPoint kHit;
    std::list<KvMapPoint> kPath;
    kMap.IsLineClear(kA, kB);
    kMap.IsLineClear(static_cast<float>(kA.x) + 0.5f, static_cast<float>(kA.y), static_cast<float>(kB.x),
                     static_cast<float>(kB.y) - 0.5f);
    kMap.Raycast(kA, kB, fHitX, fHitY, aiWall);
    kMap.RaycastBothWays(static_cast<float>(kB.x), static_cast<float>(kB.y), static_cast<float>(kA.x),
                         static_cast<float>(kA.y), fHitX, fHitY, aiWall);
    kMap.GetWallHitPoint(kA, kB, kHit, aiWall);
    kMap.FindPath(kA, kB, kPath, 1);
    if (!bLoaded)
        return;
    for (const auto& kGroup : kMap.GetGroups())
        kMap.SetGroupOpen(kGroup.first, 1, -1);
    kMap.SetSearchRange(static_cast<uint32_t>(aiValues[6]));
    kMap.FindPath(kB, kA, kPath, 0);
    kMap.IsLineClear(kA, kB);
    int32_t iSet = kMap.CreateGroupSet();
    kMap.SelectGroupSet(iSet);
    kMap.DeleteGroupSet(0);
    kMap.Raycast(kB, kA, fHitX, fHitY, aiWall);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    CollisionMapRun(pucData, stSize);
    int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) { CollisionMapRun(pucData, stSize); });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "tests/client/graphics/CollisionMapWriter.h"

#include <cstdio>
#include <string>

namespace {

bool WriteCollisionSeed(const std::string& kFolder, const char* pcName, const std::string& kBytes)
{
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile) == kBytes.size();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace talveri::test;
    if (argc != 2)
        return 1;
    std::string kFolder = argv[1];
    std::string kSample = SampleCollisionFile();
    CollisionFileNode kRoot{1, 4000, 0, 0, {2, 0, 0, 0}, {{0, 400, 400, 600, 400}, {0, 600, 400, 600, 600}}, {{10, 300, 300, {{11, 5.0f}}}, {11, -600, 0, {{10, 5.0f}}}}};
    CollisionFileNode kLoop{2, 100, 0, 0, {1, 2, 3, 0}, {{5, -10, 0, 10, 0}}, {}};
    CollisionFileNode kOrphan{3, 100, 50, 50, {4, 0, 0, 0}, {}, {}};
    CollisionFileNode kOrphan2{4, 100, 50, 50, {3, 0, 0, 0}, {}, {}};
    std::string kCycles = CollisionFileWriter().Scale(2.0f).Groups({{5, 3, "gate"}}).Nodes({kRoot, kLoop, kOrphan, kOrphan2}).Bytes();
    bool bOk = WriteCollisionSeed(kFolder, "sample", kSample) && WriteCollisionSeed(kFolder, "cycles", kCycles) &&
               WriteCollisionSeed(kFolder, "cut-short", kSample.substr(0, kSample.size() / 2)) &&
               WriteCollisionSeed(kFolder, "empty-input", "");
    return bOk ? 0 : 1;
}
#endif
