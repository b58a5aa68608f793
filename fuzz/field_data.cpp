// The zone field on arbitrary NIF bytes: the bytes are read through the object stream (engine
// libraries started) into a KvFieldData by the resource cache and attached to a constructed
// scene, which walks the graph into parts, collision triangles, areas, portals, lights,
// cameras and gimmicks. No device is needed to attach. The whole run is repeated with one
// engine allocation failing and with all from one on failing. Every outcome must be a clean one:
// no crash, no read past the input, nothing left.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): the test zone, as the project's stream writer saves it.

#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The cache, the character registry and the diagnostic text are process-wide: they go at
// the end of every run, also one that ends in an allocation failure.
struct FieldFuzzGlobals
{
    ~FieldFuzzGlobals()
    {
        DestroyLoadItemManager();
        KvCharacterManager::DestroyInstance();
        ClearFieldDiagnosticText();
    }
};

void FieldFuzzRun(const std::string& kPath)
{
    FieldFuzzGlobals kGlobals;
    KvWorldRenderer kScene;
    NiCameraPtr spCamera = new NiCamera;
    if (kScene.LoadField(kPath.c_str(), false, false))
        kScene.Update(spCamera, 1.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = (NiEngineStartup(), true);
    if (!s_bStarted || stSize > 1u << 20)
        return 0;
    const std::string kPath = FuzzScratchPath("-zone.nif");
    if (!FuzzWriteScratch(kPath, pucData, stSize))
        return 0;
    FieldFuzzRun(kPath);
    int64_t llBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    // Failures through the engine's memory hooks: the field, its parts, nodes and cache items;
    // the platform's file layer beneath stands for the system.
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1, [&](bool) { FieldFuzzRun(kPath); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

NiTriShape* Square(float fX, uint16_t usVertices, const char* pcName, const char* pcWords)
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(usVertices);
    const NiPoint3 akCorners[6] = {NiPoint3(fX, -5, -5), NiPoint3(fX, 5, -5), NiPoint3(fX, 5, 5),
                                   NiPoint3(fX, -5, -5), NiPoint3(fX, 5, 5),  NiPoint3(fX, -5, 5)};
    const NiPoint3 akFour[4] = {akCorners[0], akCorners[1], akCorners[2], akCorners[5]};
    for (uint16_t i = 0; i < usVertices; ++i)
        pkPoints[i] = usVertices == 6 ? akCorners[i] : akFour[i];
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausFour[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        pusList[i] = usVertices == 6 ? static_cast<uint16_t>(i) : ausFour[i];
    auto* pkShape = new NiTriShape(new NiTriShapeData(usVertices, pkPoints, nullptr, nullptr, nullptr, 0,
                                                      NiGeometryData::NBT_METHOD_NONE, 2, pusList));
    pkShape->SetName(pcName);
    if (pcWords)
        pkShape->AddExtraData("UserPropBuffer", new NiStringExtraData(pcWords));
    return pkShape;
}

bool WriteSeed(const std::string& kFolder, const char* pcName, NiObject* pkTop)
{
    NiObjectStream kOut;
    kOut.InsertObject(pkTop);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return false;
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(pcBuffer, 1, uiSize, pkFile) == uiSize;
    if (pkFile)
        std::fclose(pkFile);
    NiFreeBytes(pcBuffer);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    NiEngineStartup();
    bool bWritten = true;
    {
        NiNodePtr spZone = new NiNode;
        spZone->SetName("zone");
        spZone->AttachChild(Square(100, 4, "_ground", "night long short [A"));
        spZone->AttachChild(Square(300, 4, "!wall", "day middle shadow"));
        spZone->AttachChild(Square(0, 4, "[A", nullptr));
        spZone->AttachChild(Square(900, 4, "[B", nullptr));
        spZone->AttachChild(Square(50, 4, "(P4", "[A [B"));
        spZone->AttachChild(Square(60, 6, "(P6", "[A,[B"));
        spZone->AttachChild(Square(70, 4, "(Lonely", "[A"));
        spZone->AttachChild(Square(700, 4, "#&_helper", "[Missing"));
        auto* pkGimmick = new NiNode;
        pkGimmick->SetName("@door");
        pkGimmick->AddExtraData("UserPropBuffer", new NiStringExtraData("NiOptimizeKeep shadow gate"));
        spZone->AttachChild(pkGimmick);
        auto* pkLod = new NiLODNode;
        pkLod->AttachChild(Square(500, 4, "lodchild", nullptr));
        spZone->AttachChild(pkLod);
        spZone->AttachChild(new NiBillboardNode);
        spZone->AttachChild(new NiPointLight);
        spZone->AttachChild(new NiDirectionalLight);
        spZone->AttachChild(new NiAmbientLight);
        auto* pkGroup = new NiNode;
        pkGroup->SetName("camgroup");
        pkGroup->AttachChild(new NiCamera);
        spZone->AttachChild(pkGroup);
        bWritten = WriteSeed(argv[1], "test-zone", spZone);
        // A zone whose top object is not a node never counts as loaded.
        bWritten = WriteSeed(argv[1], "not-a-node", new NiStringExtraData("zone")) && bWritten;
    }
    NiEngineShutdown();
    return bWritten ? 0 : 1;
}
#endif
