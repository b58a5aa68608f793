// The part of the sample folder past the login: the character stage's set model, the models of the listed
// characters, the sample zone and the texts of the screens on the way there.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvDataTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/sample/SampleTableWriter.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* ROAD_SHIELD = "BinaryData/Shield/";

// The model names of the sample's model records 1-3 (the bone files under Avatar/Bone/).
const char* const kModelNames[3] = {"sample_m.nif", "sample_f.nif", "sample_npc.nif"};

// The objects' bytes as the engine's object stream writes them; empty when saving fails.
std::string NifBytes(NiObject* pkObject)
{
    NiObjectStream kOut;
    if (!kOut.InsertObject(pkObject))
        return std::string();
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return std::string();
    std::string kBytes(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    return kBytes;
}

NiCamera* StageCamera(const char* pcName, const NiPoint3& kAt)
{
    auto* pkCamera = new NiCamera;
    pkCamera->SetName(pcName);
    pkCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 20000.0f, false));
    pkCamera->SetTranslate(kAt);
    return pkCamera;
}

// The character stage: the rig node that moves the row, the row's first place and the set's three cameras, which
// look along +x at the row.
std::string StageSet()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("charamake_018");
    auto* pkRig = new NiNode;
    pkRig->SetName("dum_allmove");
    auto* pkFirst = new NiNode;
    pkFirst->SetName("dum_chara_00");
    pkRig->AttachChild(pkFirst);
    spRoot->AttachChild(pkRig);
    auto* pkCameras = new NiNode;
    pkCameras->SetName("cameras");
    pkCameras->AttachChild(StageCamera("cam_00", NiPoint3(-600.0f, 0.0f, 100.0f)));
    pkCameras->AttachChild(StageCamera("cam_01", NiPoint3(-300.0f, 0.0f, 120.0f)));
    pkCameras->AttachChild(StageCamera("cam_02", NiPoint3(-900.0f, 0.0f, 150.0f)));
    spRoot->AttachChild(pkCameras);
    return NifBytes(spRoot);
}

// A character's skeleton: the root and the bones the avatar hangs its parts on.
std::string Skeleton(const char* pcName)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(pcName);
    auto* pkBip = new NiNode;
    pkBip->SetName("Bip01");
    spRoot->AttachChild(pkBip);
    return NifBytes(spRoot);
}

} // namespace

bool SampleGameWriter::BuildRoad(std::string& kError)
{
    const std::string kFolder = std::string(kClientFolder) + "/";
    // The model records name their bone files.
    for (int iRow = 9; iRow <= 11; ++iRow) {
        RvGameInfoTask::TableFiles kFiles{};
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(iRow));
        if (!RvGameInfoTask::DescribeTableRow(iRow, kFiles) || !spTable) {
            kError = "no model table in row " + std::to_string(iRow);
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        std::vector<SampleRecord> kRecords;
        for (int32_t iId = 1; iId <= 3; ++iId) {
            kRecords.push_back(kWriter.MakeRecord(iId));
            const char* pcName = kModelNames[iId - 1];
            std::memcpy(kRecords.back().kBytes.data() + 8, pcName, std::strlen(pcName));
        }
        std::string kBinary;
        if (!kWriter.Binary(kRecords, kBinary, kError))
            return false;
        Add(kFolder + (kFiles.bEncrypted ? ROAD_SHIELD : "") + kFiles.pcData, std::move(kBinary), kFiles.bEncrypted);
    }

    // The stage and the skeletons are written by the engine's object stream, which needs the engine running.
    const bool bStarted = NiEngineIsStarted();
    if (!bStarted)
        NiEngineStartup();
    const std::string kStage = StageSet();
    std::vector<std::string> kSkeletons;
    for (const char* pcName : kModelNames)
        kSkeletons.push_back(Skeleton(pcName));
    if (!bStarted)
        NiEngineShutdown();
    if (kStage.empty()) {
        kError = "the character stage could not be written";
        return false;
    }
    Add(kFolder + "Event/PolygonMovie/Model/charamake_018.nif", kStage);
    for (size_t i = 0; i < kSkeletons.size(); ++i)
        Add(kFolder + "Avatar/Bone/" + kModelNames[i], kSkeletons[i]);
    return true;
}
