// The part of the sample folder past the login: the character stage's set model, the models of the listed
// characters, the sample zone and the texts of the screens on the way there.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvDataTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/sample/SampleTableWriter.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <memory>

namespace {

constexpr int ZONE_TABLE_ROW = 1;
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

// The sample zone: a square of ground around the start, lit by the sky and a sun.
constexpr float ZONE_LOW = -2000.0f;
constexpr float ZONE_HIGH = 2200.0f;
constexpr const char* ZONE_MODEL = "sample_zone.nif";
constexpr const char* ZONE_COLLISION = "sample_zone.col";

std::string ZoneField()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("sample_zone");
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    pkPoints[0] = NiPoint3(ZONE_LOW, ZONE_LOW, 0.0f);
    pkPoints[1] = NiPoint3(ZONE_HIGH, ZONE_LOW, 0.0f);
    pkPoints[2] = NiPoint3(ZONE_HIGH, ZONE_HIGH, 0.0f);
    pkPoints[3] = NiPoint3(ZONE_LOW, ZONE_HIGH, 0.0f);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausList[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(pusList, ausList, sizeof(ausList));
    auto* pkData =
        new NiTriShapeData(4, pkPoints, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pusList);
    auto* pkGround = new NiTriShape(pkData);
    // "_": ground the units stand on and the camera keeps above.
    pkGround->SetName("_ground");
    spRoot->AttachChild(pkGround);
    spRoot->AttachChild(new NiAmbientLight);
    spRoot->AttachChild(new NiDirectionalLight);
    return NifBytes(spRoot);
}

template <class T> void PutValue(std::string& kBytes, T tValue)
{
    char acBytes[sizeof(T)];
    std::memcpy(acBytes, &tValue, sizeof(T));
    kBytes.append(acBytes, sizeof(T));
}

// The zone's collision map: scale 1, no door groups, one node over the whole zone holding its four edges as walls
// and a waypoint at the start.
std::string ZoneCollision()
{
    const int32_t iLow = static_cast<int32_t>(ZONE_LOW);
    const int32_t iHigh = static_cast<int32_t>(ZONE_HIGH);
    std::string kBytes;
    PutValue(kBytes, 1.0f);
    PutValue(kBytes, uint32_t(0));
    PutValue(kBytes, uint32_t(1));
    PutValue(kBytes, int32_t(1));
    PutValue(kBytes, uint32_t(8192));
    PutValue(kBytes, int32_t(100));
    PutValue(kBytes, int32_t(100));
    for (int i = 0; i < 4; ++i)
        PutValue(kBytes, int32_t(0));
    const int32_t aiWalls[4][4] = {
        {iLow, iLow, iHigh, iLow}, {iHigh, iLow, iHigh, iHigh}, {iHigh, iHigh, iLow, iHigh}, {iLow, iHigh, iLow, iLow}};
    PutValue(kBytes, uint32_t(4));
    for (const auto& aiWall : aiWalls) {
        PutValue(kBytes, int32_t(0));
        for (int32_t iValue : aiWall)
            PutValue(kBytes, iValue);
    }
    PutValue(kBytes, uint32_t(1));
    PutValue(kBytes, int32_t(1));
    PutValue(kBytes, int32_t(100));
    PutValue(kBytes, int32_t(100));
    PutValue(kBytes, uint32_t(0));
    return kBytes;
}

template <class T> void SetAt(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

void SetTextAt(std::string& kRecord, size_t stOffset, const char* pcText)
{
    if (stOffset + std::strlen(pcText) < kRecord.size())
        std::memcpy(kRecord.data() + stOffset, pcText, std::strlen(pcText));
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

    // The sample zone's record (the zone the game server sends the player to): its name, field model, collision
    // map, camera distance and the characters' light colour.
    {
        RvGameInfoTask::TableFiles kFiles{};
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(ZONE_TABLE_ROW));
        if (!RvGameInfoTask::DescribeTableRow(ZONE_TABLE_ROW, kFiles) || !spTable) {
            kError = "no zone table";
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        std::vector<SampleRecord> kRecords;
        for (int32_t iId = 1; iId <= 3; ++iId) {
            kRecords.push_back(kWriter.MakeRecord(iId));
            std::string& kBytes = kRecords.back().kBytes;
            SetTextAt(kBytes, RvZoneField::NAME, "サンプル平原");
            SetTextAt(kBytes, RvZoneField::MODEL_FILE, ZONE_MODEL);
            SetTextAt(kBytes, RvZoneField::COLLISION_FILE, ZONE_COLLISION);
            SetAt(kBytes, RvZoneField::CAMERA_FAR, 200.0f);
            for (int i = 0; i < 3; ++i)
                SetAt(kBytes, RvZoneField::CHARACTER_COLOUR + 4 * i, 1.0f);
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
    const std::string kZone = ZoneField();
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
    Add(kFolder + "Map/Zone/Model/" + ZONE_MODEL, kZone);
    Add(kFolder + "Map/Zone/Model/" + ZONE_COLLISION, ZoneCollision());
    for (size_t i = 0; i < kSkeletons.size(); ++i)
        Add(kFolder + "Avatar/Bone/" + kModelNames[i], kSkeletons[i]);
    return true;
}

std::vector<std::pair<int32_t, std::string>> SampleGameWriter::RoadClientTexts()
{
    std::vector<std::pair<int32_t, std::string>> kTexts = {
        {22001, "サーバーとの接続が切れました。"},
        {22006, "パスワードが違います。"},
        {22012, "これ以上キャラクターを作成できません。"},
        {22017, "その名前は既に使われています。"},
        {22027, "要求を送信できませんでした。"},
        {22028, "応答を送信できませんでした。"},
        {22029, "サーバーからの応答がありません。"},
        {28000, "キャラクターを作成しています…"},
        {28001, "その名前は既に使われています。"},
        {28002, "キャラクターを作成できませんでした。"},
        {28003, "ワールドを選んでください。"},
        {28004, "キャラクターを作成するワールドを選んでください。"},
        {28005, "キャラクターの作成を取りやめます。"},
        {28006, "キャラクターを作成しました。"},
        {28007, "名前を入力してください。"},
        {28023, "ワールドの一覧を要求しています…"},
        {28024, "サーバーからの応答がありません。"},
        {28025, "キャラクターの一覧を要求しています…"},
        {28026, "キャラクターチケットを購入しました。"},
        {28027, "終了します。"},
        {28028, "ゲームに入ります…"},
        {28048, "このアカウントは利用できません。"},
        {28049, "ログイン要求を送信できませんでした。"},
        {28050, "認証の応答を送信できませんでした。"},
        {28051, "ログインサーバーからの応答がありません。"},
    };
    // The other lobby results (-2 to -25) share one text with their code.
    for (int32_t iId = 22003; iId <= 22026; ++iId)
        if (iId != 22006 && iId != 22012 && iId != 22017)
            kTexts.emplace_back(iId, "サーバーが要求を受け付けませんでした。(" + std::to_string(22001 - iId) + ")");
    return kTexts;
}

std::vector<std::pair<int32_t, std::string>> SampleGameWriter::RoadGfcTexts()
{
    return {
        {30100, "所持チケット"},
        {30101, "キャラクター数"},
        {30102, "チャンネル"},
        {30109, "前回のログインがあります"},
        {30110, "ログインの記録はありません"},
        {30119, "これ以上キャラクターを作成できません。"},
        {30120, "キャラクターを作成してください。"},
        {30121, "キャラクターを選んでください。"},
        {30122, "「ゲーム開始」でゲームに入ります。"},
        {30123, "削除予定のキャラクターです。"},
        // A channel's load in the list: light, busy, crowded, closed.
        {30115, "快適"},
        {30116, "普通"},
        {30117, "混雑"},
        {30118, "停止中"},
        // The chat window's tabs: say, shout, party, clan, tell.
        {31000, "通常"},
        {31001, "叫ぶ"},
        {31002, "PT"},
        {31003, "クラン"},
        {31004, "耳打ち"},
    };
}
