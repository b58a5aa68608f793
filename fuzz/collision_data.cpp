// Scene files carrying collision data, on arbitrary bytes, with the scene and collision
// libraries started: whatever loads gets a world-data update, a ray pick and its triangle box
// trees. Then the same once more with one allocation failing part way. Every outcome must be
// a clean one: no crash, no overrun, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into
// the folder given as its argument) with the stream's own writer.

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiCollisionTraversal.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

// Success is judged by what got registered, one loader from the collision library and one from the
// scene library, since the startup call's own outcome is not looked at here.
bool StartLibraries()
{
    NiEngineStartup();
    return NiObjectStream::GetLoader("NiCollisionData") && NiObjectStream::GetLoader("NiNode");
}

// FNV-1a: xor a byte in, then multiply, wrapping at 32 bits. The value depends on nothing but the
// input, so a saved input fails at the same allocation when it is replayed.
uint32_t FuzzCollisionHash(const uint8_t* pucData, size_t stSize)
{
    uint32_t uiHash = 2166136261u;
    for (size_t i = 0; i < stSize; ++i)
        uiHash = (uiHash ^ pucData[i]) * 16777619u;
    return uiHash;
}

// Loads the bytes and works every scene object that loaded.
void LoadAndWork(const uint8_t* pucData, size_t stSize)
{
    // The stream is local, so its references go on every way out, a thrown bad_alloc included,
    // before the caller compares its counts.
    NiObjectStream kIn;
    if (!kIn.LoadFromMemory(pucData, stSize))
        return;
    for (unsigned int i = 0; i < kIn.GetObjectCount(); ++i) {
        NiAVObject* pkObject = NiDynamicCast<NiAVObject>(kIn.GetObjectAt(i));
        if (!pkObject)
            continue;
        // Must come first: the collision world data and the bound read below rest on the world
        // transforms this sets.
        pkObject->Update(0.0f, false);
        NiCollisionTraversal::UpdateCollisionWorldDataRecursive(pkObject);
        NiPickQuery kQuery;
        kQuery.SetRoot(pkObject);
        // The optional results are all asked for, so that the pick also meets shapes that lack the
        // data. The strips seed, for one, has no normals, colours or texture coordinates.
        kQuery.m_bWantNormal = true;
        kQuery.m_bWantTexCoords = true;
        kQuery.m_bWantColor = true;
        kQuery.m_bWantSmoothNormal = true;
        const NiBoundSphere& kBound = pkObject->GetWorldBound();
        // The ray starts one unit outside the bound and points down: centre (0.5, 0.5, 0) with
        // radius 0.7 gives a start of (0.6, 0.7, 1.7). The sideways shift matters on a one-square
        // grid, whose centre lies on the edge its two triangles share.
        kQuery.Pick(kBound.m_kCenter + NiPoint3(0.1f, 0.2f, kBound.m_fRadius + 1.0f), NiPoint3(0, 0, -1), false);
        NiCollisionTraversal::CreateTriCollidersRecursive(pkObject, 1);
        NiCollisionTraversal::UpdateWorldVerticesRecursive(pkObject);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    // Runs once per process and before the counts below, so what the engine keeps for good is not
    // taken for a leak.
    static bool s_bStarted = StartLibraries();
    if (!s_bStarted)
        __builtin_trap();
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();

    uint64_t ullBefore = NiMemoryAllocationCount();
    try {
        LoadAndWork(pucData, stSize);
    } catch (const std::bad_alloc&) {
        // Huge counts in a file may ask for more than there is; that is a clean failure too.
    }
    // The counter is a running total, so the difference is what this input used. It bounds the
    // failure point chosen below.
    uint64_t ullUsed = NiMemoryAllocationCount() - ullBefore;
    if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();

    if (ullUsed > 0) {
        // The remainder keeps the failure within the allocations the first pass made: with 5 used
        // it is 0 to 4. An input that allocated nothing has no such point, and the remainder would
        // divide by zero.
        NiMemorySetFailAfter(static_cast<long>(FuzzCollisionHash(pucData, stSize) % ullUsed));
        try {
            LoadAndWork(pucData, stSize);
        } catch (const std::bad_alloc&) {
        }
        // Disarmed on both ways out of the try. A failure still pending would otherwise strike in
        // the next input's first pass.
        NiMemorySetFailAfter(-1);
        if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
            __builtin_trap();
    }
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

// A flat grid of iN by iN unit squares at height fZ, facing up. The triangle count, 2 * iN * iN,
// must fit 16 bits, so iN may be 181 at most; main uses 1 to 3.
NiTriShapePtr SeedGrid(int iN, float fZ)
{
    uint16_t usVertices = static_cast<uint16_t>((iN + 1) * (iN + 1));
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(usVertices);
    NiPoint3* pkNormal = NiAllocGeometryArray<NiPoint3>(usVertices);
    for (int j = 0; j <= iN; ++j) {
        for (int i = 0; i <= iN; ++i) {
            pkVertex[j * (iN + 1) + i] = NiPoint3(static_cast<float>(i), static_cast<float>(j), fZ);
            pkNormal[j * (iN + 1) + i] = NiPoint3(0, 0, 1);
        }
    }
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6 * iN * iN);
    int k = 0;
    for (int j = 0; j < iN; ++j) {
        for (int i = 0; i < iN; ++i) {
            // a is a square's lower left corner and c the vertex above it. With iN 3, j 1 and i 2
            // they are 6 and 10, giving triangles 6, 7, 11 and 6, 11, 10, both counter-clockwise
            // seen from above, as the normals point.
            uint16_t a = static_cast<uint16_t>(j * (iN + 1) + i);
            uint16_t c = static_cast<uint16_t>(a + iN + 1);
            for (uint16_t usIndex : {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), a,
                                     static_cast<uint16_t>(c + 1), c})
                pusList[k++] = usIndex;
        }
    }
    NiTriShapeDataPtr spData = new NiTriShapeData(usVertices, pkVertex, pkNormal, nullptr, nullptr, 0,
                                                  NiGeometryData::NBT_METHOD_NONE,
                                                  static_cast<uint16_t>(2 * iN * iN), pusList);
    spData->UpdateBound();
    return new NiTriShape(spData);
}

NiTriStripsPtr SeedStrips()
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(6);
    for (int i = 0; i < 6; ++i)
        pkVertex[i] = NiPoint3(static_cast<float>(i / 2), static_cast<float>(i % 2), 0.5f);
    uint16_t* pusLengths = NiAllocGeometryArray<uint16_t>(1);
    pusLengths[0] = 7;
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(7);
    // Seven indices make five triangles. The repeated 3 makes two of them degenerate (2, 3, 3 and
    // 3, 3, 4), so the triangle code meets triangles without area.
    const uint16_t ausList[7] = {0, 1, 2, 3, 3, 4, 5};
    for (int i = 0; i < 7; ++i)
        pusList[i] = ausList[i];
    NiTriStripsDataPtr spData = new NiTriStripsData(6, pkVertex, nullptr, nullptr, nullptr, 0,
                                                    NiGeometryData::NBT_METHOD_NONE, 1, pusLengths, pusList);
    spData->UpdateBound();
    return new NiTriStrips(spData);
}

// The volume may be null, as for the root and the first grid. Mode and volume are set
// independently, so a mode can be paired with a volume it does not name.
NiCollisionData* SeedData(NiAVObject* pkObject, uint32_t eMode, NiBoundingVolume* pkVolume)
{
    NiCollisionData* pkData = new NiCollisionData(pkObject);
    pkData->SetCollisionMode(eMode);
    pkData->SetPropagationMode(NiCollisionData::PROPAGATE_ALWAYS);
    pkData->SetModelABV(pkVolume);
    return pkData;
}

bool WriteCollisionSeed(const std::string& kFolder, const char* pcName, NiObject* pkTop, bool bLittle)
{
    NiObjectStream kOut;
    kOut.InsertObject(pkTop);
    kOut.SetSaveLittleEndian(bLittle);
    // SaveToMemory hands over this buffer, and it must go back through NiFreeBytes on both paths
    // after a successful save.
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return false;
    // Reads the bytes back before anything is written, so a scene the loader refuses ends as a
    // failure and not as a useless seed.
    NiObjectStream kCheck;
    if (!kCheck.LoadFromMemory(pcBuffer, uiSize)) {
        NiFreeBytes(pcBuffer);
        return false;
    }
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    // A failed open skips the write, and a short write counts as failure. The folder must exist
    // already, as fopen does not make it.
    bool bWritten = pkFile && std::fwrite(pcBuffer, 1, uiSize, pkFile) == uiSize;
    if (pkFile)
        std::fclose(pkFile);
    NiFreeBytes(pcBuffer);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !StartLibraries())
        return 1;
    NiNodePtr spRoot = new NiNode;
    SeedData(spRoot, NiCollisionData::NOTEST, nullptr);
    NiTriShapePtr spGrid = SeedGrid(3, 0.0f);
    SeedData(spGrid, NiCollisionData::USE_OBB, nullptr);
    spRoot->AttachChild(spGrid);
    NiTriStripsPtr spStrips = SeedStrips();
    SeedData(spStrips, NiCollisionData::USE_TRI, new NiSphereBV(1.0f, NiPoint3(1, 0.5f, 0.5f)));
    spRoot->AttachChild(spStrips);
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    // Index 0 will be the boxed grid, the first child attached below; the capsuled grid becomes
    // child 1.
    spSwitch->SetIndex(0);
    NiTriShapePtr spBoxed = SeedGrid(1, 2.0f);
    float afExtents[3] = {0.5f, 0.5f, 0.1f};
    SeedData(spBoxed, NiCollisionData::USE_ABV,
             new NiBoxBV(afExtents, NiPoint3(0.5f, 0.5f, 2), NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z));
    spSwitch->AttachChild(spBoxed);
    NiTriShapePtr spCapsuled = SeedGrid(1, 3.0f);
    SeedData(spCapsuled, NiCollisionData::USE_ABV, new NiCapsuleBV(0.2f, 1.0f, NiPoint3(0.5f, 0.5f, 3), NiPoint3::UNIT_X));
    spSwitch->AttachChild(spCapsuled);
    spRoot->AttachChild(spSwitch);
    NiTriShapePtr spUnioned = SeedGrid(2, -1.0f);
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->AddBoundingVolume(new NiSphereBV(0.5f, NiPoint3(0, 0, -1)));
    // A union inside a union, so that reading the volume back has to recurse.
    NiUnionBV* pkInner = new NiUnionBV;
    pkInner->AddBoundingVolume(new NiHalfSpaceBV(NiPoint3(0, 0, -1), NiPoint3(0, 0, 1)));
    pkUnion->AddBoundingVolume(pkInner);
    SeedData(spUnioned, NiCollisionData::USE_NIBOUND, pkUnion);
    spRoot->AttachChild(spUnioned);
    spRoot->Update(0.0f);

    NiTriShapePtr spSmall = SeedGrid(1, 0.0f);
    SeedData(spSmall, NiCollisionData::USE_OBB, new NiSphereBV(1.0f, NiPoint3::ZERO));

    // The same scene in both byte orders takes the loader through its swapped and unswapped reads.
    // The first failure stops the chain, leaving the later seeds unwritten.
    bool bWritten = WriteCollisionSeed(argv[1], "scene-every-volume", spRoot, true) &&
                    WriteCollisionSeed(argv[1], "scene-every-volume-big-endian", spRoot, false) &&
                    WriteCollisionSeed(argv[1], "shape-sphere", spSmall, true);
    return bWritten ? 0 : 1;
}
#endif
