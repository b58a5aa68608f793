#include "client/tasks/RvInterfaceMiniRadarTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/app/TestDataPath.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvTexBlendElement.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

RV_INTERFACE_TASK(RvInterfaceMiniRadarTask);

namespace {

constexpr uint32_t RADAR_MSG_DRAW = RV_TMES_DRAW_3D_BEGIN;
constexpr uint32_t RADAR_MSG_BUTTON = RvTaskMessage957::CODE;
constexpr uint32_t RADAR_MSG_CLOSE_MAP = RV_TMES_MAP_AGAIN;
constexpr int32_t RADAR_EVENT_MOON = 32;
constexpr int32_t RADAR_KIND_PICTURE = 14;
constexpr float RADAR_DEGREES = 57.32484f;    // 180 / 3.14
constexpr float RADAR_RADIANS = 0.017444445f; // 3.14 / 180
constexpr float RADAR_HALF_TURN = 3.14f;
constexpr float RADAR_SCALE = 0.0004f * 50.0f;
constexpr float RADAR_TO_TEXTURE = 0.007142857f; // 1 / 140
constexpr float RADAR_MARKER_OFFSET = 0.014f;
constexpr float RADAR_MARKER_SIZE = 0.035f;
constexpr int RADAR_KIND_PLAYER = 2;
constexpr int RADAR_KIND_16 = 16;
constexpr int RADAR_NPC_KINDS[3] = {32, 64, 128};
constexpr int RADAR_ALL_KINDS = 2 | 16 | 32 | 64 | 128;
constexpr int RADAR_LOG_CHANNEL = 12;

RvTaskManager* RadarTaskManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

template <class Task> Task* FindRadarTask(const RvTask& kTask, int32_t iType)
{
    RvTaskManager* pkManager = RadarTaskManager(kTask);
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(iType)) : nullptr;
}

const RvInterfaceMiniRadarTask::SceneUnit* FindSceneUnit(const RvInterfaceMiniRadarTask::Scene& kScene, int32_t iUnitId)
{
    for (const RvInterfaceMiniRadarTask::SceneUnit& kUnit : kScene.kUnits)
        if (kUnit.iUnitId == iUnitId)
            return &kUnit;
    return nullptr;
}

constexpr uint16_t RADAR_ALPHA_FLAGS = 0xED; // blending on, source alpha over inverse source alpha
constexpr float RADAR_RING_RECT[4] = {0.1428f, 0.1428f, 0.714f, 0.714f};

// The rotation of r radians as its rows (cos r, sin r, 0), (-sin r, cos r, 0), (0, 0, 1).
NiMatrix3 RadarRotation(float r)
{
    const float c = std::cos(r);
    const float s = std::sin(r);
    return NiMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// One four-vertex quad with white vertex colours and one texture set, blended over the target.
NiScreenElementsPtr MakeRadarQuad(NiTexture* pkTexture)
{
    NiScreenElementsPtr spQuad = KvMakeScreenQuad(1, true);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(RADAR_ALPHA_FLAGS);
    spQuad->AddProperty(pkAlpha);
    auto* pkColors = new NiVertexColorProperty;
    pkColors->SetFlags(static_cast<uint16_t>(1u << NiVertexColorProperty::SOURCE_POS));
    spQuad->AddProperty(pkColors);
    spQuad->AddProperty(
        KvMakeBaseTexturing(pkTexture, NiTexturingProperty::FILTER_BILERP, NiTexturingProperty::APPLY_MODULATE));
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAlpha(1.0f);
    spQuad->AddProperty(pkMaterial);
    KvRefreshQuad(spQuad);
    return spQuad;
}

// Points the quad at one sprite: its rectangle, atlas region, translation and rotation.
void PlaceRadarSprite(NiScreenElements* pkQuad, const float afRect[4], const float afRegion[4], float fTx, float fTy,
                      float fRotation)
{
    NiScreenElementsData* pkData = pkQuad->GetScreenElementsData();
    pkData->SetRectangle(0, afRect[0], afRect[1], afRect[2], afRect[3]);
    pkData->SetTextureCoordRect(0, 0, afRegion[0], afRegion[1], afRegion[2], afRegion[3]);
    pkData->UpdateBound();
    pkQuad->SetTranslate(fTx, fTy, 0.0f);
    pkQuad->SetRotate(RadarRotation(fRotation));
    pkQuad->Update(0.0f);
}

KvUI_WindowCtrl* RadarWindow()
{
    return KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RvInterfaceMiniRadarTask::WINDOW_ID));
}

} // namespace

const float RvInterfaceMiniRadarTask::REGIONS[REGION_COUNT][4] = {
    {0.0f, 0.195f, 0.195f, 0.39f},    {0.0f, 0.39f, 0.195f, 0.585f},  {0.0f, 0.0f, 0.195f, 0.195f},
    {0.195f, 0.0917f, 0.23f, 0.121f}, {0.23f, 0.121f, 0.265f, 0.15f}, {0.195f, 0.121f, 0.23f, 0.15f},
    {0.23f, 0.0917f, 0.265f, 0.121f}, {0.195f, 0.0f, 0.228f, 0.091f}, {0.23f, 0.0f, 0.24f, 0.009f},
    {0.23f, 0.013f, 0.24f, 0.023f},   {0.23f, 0.027f, 0.24f, 0.037f}, {0.23f, 0.041f, 0.24f, 0.05f},
    {0.23f, 0.054f, 0.24f, 0.064f},
};

RvInterfaceMiniRadarTask::RvInterfaceMiniRadarTask()
{
    SetName("RvInterfaceMiniRadarTask");
    SetTypeId(TYPE_ID);
}

RvInterfaceMiniRadarTask::~RvInterfaceMiniRadarTask()
{
    ReleasePicture();
    SetRadarTexture(nullptr);
    CloseWindow();
}

void RvInterfaceMiniRadarTask::ReleasePicture()
{
    atlasHolder = nullptr;
    spriteQuad = nullptr;
    turnQuad = nullptr;
    finalTarget = nullptr;
    finalTexture = nullptr;
    workTarget = nullptr;
    workTexture = nullptr;
}

IDirect3DTexture9* RvInterfaceMiniRadarTask::GetRadarTexture() const
{
    auto* pkData = finalTexture ? dynamic_cast<NiDX9BaseTextureData*>(finalTexture->GetRendererData()) : nullptr;
    return pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
}

bool RvInterfaceMiniRadarTask::BuildPicture()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    const NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::ALPHA_SMOOTH,
                                        NiTexture::FormatPrefs::MIP_NO);
    finalTexture = pkRenderer ? NiRenderedTexture::Create(PICTURE_SIZE, PICTURE_SIZE, pkRenderer, kPrefs) : nullptr;
    finalTarget = finalTexture ? NiRenderTargetGroup::Create(finalTexture->GetBuffer(), pkRenderer, false) : nullptr;
    if (!finalTarget) {
        // Without a 3D device the HUD keeps its moon phase and map button; only the picture is missing.
        NiLogMessage(RADAR_LOG_CHANNEL, "RvInterfaceMiniRadarTask> no render target: the radar picture is not drawn\n");
        ReleasePicture();
        return true;
    }
    atlasHolder = new KvModelBase;
    const char* pcPath = MakeTestDataPath(ATLAS_PATH);
    NiRefHandle<NiSourceTexture> spAtlas;
    if (pcPath && LoadResource(pcPath, atlasHolder, 0, 2, 0) && atlasHolder->IsLoaded())
        spAtlas = GetLoadedTexture(atlasHolder);
    if (!spAtlas) {
        NiLogMessage(RADAR_LOG_CHANNEL, "RvInterfaceMiniRadarTask> the radar atlas %s cannot be loaded\n",
                     pcPath ? pcPath : ATLAS_PATH);
        ReleasePicture();
        return false;
    }
    spriteQuad = MakeRadarQuad(spAtlas);
    workTexture = NiRenderedTexture::Create(PICTURE_SIZE, PICTURE_SIZE, pkRenderer, kPrefs);
    workTarget = workTexture ? NiRenderTargetGroup::Create(workTexture->GetBuffer(), pkRenderer, false) : nullptr;
    if (!workTarget) {
        NiLogMessage(RADAR_LOG_CHANNEL, "RvInterfaceMiniRadarTask> no work target: the radar picture is not drawn\n");
        ReleasePicture();
        return true;
    }
    turnQuad = MakeRadarQuad(workTexture);
    PublishRadarTexture(GetRadarTexture());
    return true;
}

void RvInterfaceMiniRadarTask::RenderPicture(const std::vector<Sprite>& kSprites, float fCompass)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !spriteQuad || !turnQuad || !workTarget || !finalTarget)
        return;
    const NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    if (eState != NiRenderer::FRAME_INSIDE && eState != NiRenderer::FRAME_INSIDE_OTHER)
        return;
    if (auto* pkDX9 = NiDynamicCast<NiDX9Renderer>(pkRenderer))
        if (NiDX9RenderStateCache* pkStates = pkDX9->GetRenderState())
            pkStates->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    // A target still bound (the scene's) is given back after the two passes.
    NiRenderTargetGroup* pkBound =
        pkRenderer->IsRenderTargetGroupActive() ? pkRenderer->GetCurrentRenderTargetGroup() : nullptr;
    if (pkBound)
        pkRenderer->EndUsingRenderTargetGroup();
    NiColorA kSaved;
    pkRenderer->GetBackgroundColor(kSaved);
    pkRenderer->SetBackgroundColor(NiColorA(0.0f, 0.0f, 0.0f, 0.0f));

    pkRenderer->BeginUsingRenderTargetGroup(workTarget, NiRenderer::CLEAR_ALL);
    KvUseScreenSpace();
    for (const Sprite& kSprite : kSprites) {
        if (kSprite.iRegion < 0 || kSprite.iRegion >= REGION_COUNT)
            continue;
        PlaceRadarSprite(spriteQuad, kSprite.afRect, REGIONS[kSprite.iRegion], kSprite.afTranslation[0],
                         kSprite.afTranslation[1], kSprite.fRotation);
        spriteQuad->RenderImmediate(pkRenderer);
    }
    pkRenderer->EndUsingRenderTargetGroup();

    pkRenderer->BeginUsingRenderTargetGroup(finalTarget, NiRenderer::CLEAR_ALL);
    KvUseScreenSpace();
    const float afWhole[4] = {-0.5f, -0.5f, 1.0f, 1.0f};
    const float afFull[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    PlaceRadarSprite(turnQuad, afWhole, afFull, 0.5f, 0.5f, fCompass);
    turnQuad->RenderImmediate(pkRenderer);
    PlaceRadarSprite(spriteQuad, RADAR_RING_RECT, REGIONS[RING], 0.0f, 0.0f, 0.0f);
    spriteQuad->RenderImmediate(pkRenderer);
    pkRenderer->EndUsingRenderTargetGroup();

    pkRenderer->SetBackgroundColor(kSaved);
    if (pkBound)
        pkRenderer->BeginUsingRenderTargetGroup(pkBound, 0);
    PublishRadarTexture(GetRadarTexture());
}

void RvInterfaceMiniRadarTask::SetRadarTexture(IDirect3DTexture9* pkTexture)
{
    if (!RadarWindow())
        return;
    const GCD kPicture(RvUI_InterfaceManager::GetWindow(WINDOW_ID), RADAR_KIND_PICTURE);
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kPicture, 0))
        if (KvUI_ImageEventData* pkData = dynamic_cast<KvUI_ImageEventData*>(pkEvent->m_pkPayload))
            pkData->SetTexture(pkTexture);
}

void RvInterfaceMiniRadarTask::PublishRadarTexture(IDirect3DTexture9* pkTexture)
{
    if (!pkTexture || pkTexture == publishedTexture)
        return;
    publishedTexture = pkTexture;
    SetRadarTexture(pkTexture);
}

void RvInterfaceMiniRadarTask::OpenWindow()
{
    if (KvUI_WindowCtrl* pkWindow = RadarWindow())
        pkWindow->OnRestore(nullptr, nullptr);
}

void RvInterfaceMiniRadarTask::CloseWindow()
{
    if (KvUI_WindowCtrl* pkWindow = RadarWindow())
        pkWindow->Close(nullptr);
}

bool RvInterfaceMiniRadarTask::Initialize()
{
    if (!RadarWindow())
        return true;
    OpenWindow();
    lastMoonValue = 100;
    return BuildPicture();
}

bool RvInterfaceMiniRadarTask::Update()
{
    UpdateMoonPhase();
    return true;
}

bool RvInterfaceMiniRadarTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == RADAR_MSG_DRAW)
        DrawRadar();
    else if (pkMessage->GetCode() == RADAR_MSG_BUTTON && pkMessage->GetParam1() == MAP_BUTTON)
        ToggleMapWindow();
    return true;
}

void RvInterfaceMiniRadarTask::UpdateMoonPhase()
{
    const int32_t iValue = 2 * static_cast<int32_t>(GetMoonPhase());
    if (iValue == lastMoonValue)
        return;
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RADAR_EVENT_MOON, iValue), false);
    lastMoonValue = iValue;
}

void RvInterfaceMiniRadarTask::ToggleMapWindow()
{
    const RvGameInfoTask* pkGame = FindRadarTask<RvGameInfoTask>(*this, RV_TASK_TYPE_GAME_INFO);
    int32_t iZone = 0;
    if (!pkGame || !ReadOwnZone(iZone))
        return;
    RvTaskManager* pkManager = RadarTaskManager(*this);
    if (pkManager && pkManager->FindTask(MAP_TASK)) {
        PostToTaskType(new RvTaskMessage(RADAR_MSG_CLOSE_MAP), MAP_TASK);
        return;
    }
    const RvZoneDataRecord* pkZone = pkGame->GetZoneData(iZone);
    if (!pkZone)
        return;
    const std::string kName(pkZone->TextAt(RvZoneField::NAME));
    PostToTaskType(new RvZoneMapRequestMessage(iZone, pkZone->Get<uint8_t>(RvZoneField::TYPE), kName.c_str()),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceMiniRadarTask::ReadOwnZone(int32_t& iZoneId) const
{
    const RvPlayerInfo* pkPlayer = FindRadarTask<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || pkPlayer->GetPlayerUnitId() <= 0)
        return false;
    iZoneId = pkPlayer->GetZoneId();
    return true;
}

bool RvInterfaceMiniRadarTask::ReadScene(Scene& kOut) const
{
    const RvPlayerInfo* pkPlayer = FindRadarTask<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    const RvUnitInfo* pkUnits = FindRadarTask<RvUnitInfo>(*this, RV_TASK_TYPE_UNIT_INFO);
    if (!pkPlayer || pkPlayer->GetPlayerUnitId() < 1 || !pkUnits)
        return false;
    kOut.iOwnUnitId = pkPlayer->GetPlayerUnitId();
    const NiPoint3 kOwn = pkUnits->GetUnitPosition(kOut.iOwnUnitId);
    const NiPoint3 kFacing = pkUnits->GetUnitDirection(kOut.iOwnUnitId);
    kOut.fX = kOwn.x;
    kOut.fY = kOwn.y;
    kOut.fFacingX = kFacing.x;
    kOut.fFacingY = kFacing.y;
    kOut.iPartnerUnitId = pkPlayer->GetPartnerUnitId();
    std::map<int32_t, int> kKinds;
    pkUnits->CollectKinds(RADAR_ALL_KINDS, kKinds);
    for (const auto& kEntry : kKinds) {
        SceneUnit kUnit;
        kUnit.iUnitId = kEntry.first;
        kUnit.iKind = kEntry.second;
        const NiPoint3 kAt = pkUnits->GetUnitPosition(kEntry.first);
        kUnit.fX = kAt.x;
        kUnit.fY = kAt.y;
        const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(kEntry.first);
        kUnit.bHasStatus = pkStatus != nullptr;
        kUnit.bHidden = pkStatus && pkStatus->m_statusEffects.count(HIDDEN_EFFECT) != 0;
        kOut.kUnits.push_back(kUnit);
    }
    if (const RvPlayerData* pkData = pkPlayer->GetPlayerData())
        for (const auto& kMember : pkData->m_party)
            kOut.kParty.push_back({kMember.second.m_unitId, kMember.second.m_partnerUnitId});
    return true;
}

bool RvInterfaceMiniRadarTask::ReadCameraRow(float afRow[3]) const
{
    const RvCameraTask* pkCameraTask = FindRadarTask<RvCameraTask>(*this, RvCameraTask::TYPE_ID);
    const NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    if (!pkCamera)
        return false;
    const NiPoint3 kRow = pkCamera->GetRotate().GetRow(1);
    afRow[0] = kRow.x;
    afRow[1] = kRow.y;
    afRow[2] = kRow.z;
    return true;
}

bool RvInterfaceMiniRadarTask::InRange(float fOwnX, float fOwnY, float fX, float fY)
{
    const float fDX = fX - fOwnX;
    const float fDY = fY - fOwnY;
    return std::sqrt(fDX * fDX + fDY * fDY) < RANGE;
}

void RvInterfaceMiniRadarTask::RadarPoint(float fOwnX, float fOwnY, float fX, float fY, float& fU, float& fV)
{
    const float fDX = fX - fOwnX;
    const float fDY = fOwnY - fY;
    fU = fDX == 0.0f ? 0.5f : (70.0f - fDX * RADAR_SCALE) * RADAR_TO_TEXTURE;
    fV = fDY == 0.0f ? 0.5f : (70.0f - fDY * RADAR_SCALE) * RADAR_TO_TEXTURE;
}

float RvInterfaceMiniRadarTask::ArrowAngle(float fFacingX, float fFacingY)
{
    float a = std::acos(std::clamp(fFacingX, -1.0f, 1.0f)) * RADAR_DEGREES;
    if (fFacingY < 0.0f)
        a = 360.0f - a;
    a += 90.0f;
    if (a > 359.0f)
        a -= 360.0f;
    return a;
}

float RvInterfaceMiniRadarTask::CompassAngle(float fM10, float fM11, float fM12)
{
    float h = std::asin(std::clamp(-fM12, -1.0f, 1.0f)) * RADAR_DEGREES;
    const float w = 1.0f - fM12 * fM12 > 1e-10f ? std::atan2(fM10, fM11) : 0.0f;
    if (w < 0.0f)
        h = 180.0f - h;
    else if (h < 0.0f)
        h += 360.0f;
    return h;
}

std::vector<RvInterfaceMiniRadarTask::Sprite> RvInterfaceMiniRadarTask::LayOut(const Scene& kScene, float fCompass)
{
    std::vector<Sprite> kSprites;
    auto Add = [&](int iRegion, float fLeft, float fTop, float fWidth, float fHeight, float fTx, float fTy,
                   float fRotation) {
        Sprite kSprite;
        kSprite.iRegion = iRegion;
        kSprite.afRect[0] = fLeft;
        kSprite.afRect[1] = fTop;
        kSprite.afRect[2] = fWidth;
        kSprite.afRect[3] = fHeight;
        kSprite.afTranslation[0] = fTx;
        kSprite.afTranslation[1] = fTy;
        kSprite.fRotation = fRotation;
        kSprites.push_back(kSprite);
    };
    Add(DISC_BACKGROUND, 0.1428f, 0.1428f, 0.714f, 0.714f, 0.0f, 0.0f, 0.0f);
    Add(DISC_OVERLAY, 0.1428f, 0.1428f, 0.714f, 0.714f, 0.0f, 0.0f, 0.0f);
    const float afMarks[4][2] = {{0.494f, 0.924f}, {0.494f, 0.067f}, {0.928f, 0.503f}, {0.071f, 0.503f}};
    for (int i = 0; i < 4; ++i)
        Add(COMPASS_A + i, -0.064f, -0.053f, 0.128f, 0.107f, afMarks[i][0], afMarks[i][1], -fCompass);
    Add(OWN_ARROW, -0.057f, -0.328f, 0.121f, 0.335f, 0.5f, 0.5f,
        ArrowAngle(kScene.fFacingX, kScene.fFacingY) * RADAR_RADIANS);

    auto AddMarker = [&](int iRegion, const SceneUnit* pkUnit) {
        if (!pkUnit || !InRange(kScene.fX, kScene.fY, pkUnit->fX, pkUnit->fY))
            return;
        float fU = 0.0f;
        float fV = 0.0f;
        RadarPoint(kScene.fX, kScene.fY, pkUnit->fX, pkUnit->fY, fU, fV);
        Add(iRegion, fU - RADAR_MARKER_OFFSET, fV - RADAR_MARKER_OFFSET, RADAR_MARKER_SIZE, RADAR_MARKER_SIZE, 0.0f,
            0.0f, 0.0f);
    };
    if (kScene.iPartnerUnitId >= 1)
        AddMarker(MARKER_PARTNER, FindSceneUnit(kScene, kScene.iPartnerUnitId));
    auto InParty = [&](int32_t iUnitId) {
        return std::any_of(kScene.kParty.begin(), kScene.kParty.end(),
                           [&](const PartyEntry& kEntry) { return kEntry.iUnitId == iUnitId; });
    };
    for (const PartyEntry& kEntry : kScene.kParty) {
        const SceneUnit* pkMember = FindSceneUnit(kScene, kEntry.iUnitId);
        if (kEntry.iUnitId == kScene.iOwnUnitId || !pkMember || !pkMember->bHasStatus || pkMember->bHidden)
            continue;
        AddMarker(MARKER_PARTY, pkMember);
        if (kEntry.iPartnerUnitId > 0)
            AddMarker(MARKER_PARTY, FindSceneUnit(kScene, kEntry.iPartnerUnitId));
    }
    for (const SceneUnit& kUnit : kScene.kUnits)
        if (kUnit.iKind == RADAR_KIND_PLAYER && kUnit.iUnitId != kScene.iOwnUnitId && kUnit.bHasStatus &&
            !kUnit.bHidden && !InParty(kUnit.iUnitId))
            AddMarker(MARKER_PLAYER, &kUnit);
    for (const SceneUnit& kUnit : kScene.kUnits)
        if (kUnit.iKind == RADAR_KIND_16)
            AddMarker(MARKER_KIND16, &kUnit);
    for (int iKind : RADAR_NPC_KINDS)
        for (const SceneUnit& kUnit : kScene.kUnits)
            if (kUnit.iKind == iKind)
                AddMarker(MARKER_NPC, &kUnit);
    return kSprites;
}

void RvInterfaceMiniRadarTask::DrawRadar()
{
    Scene kScene;
    if (!ReadScene(kScene))
        return;
    float afRow[3] = {0.0f, 1.0f, 0.0f};
    const bool bCamera = ReadCameraRow(afRow);
    // Without a camera the compass rotation stays the identity.
    lastCompassAngle = bCamera ? CompassAngle(afRow[0], afRow[1], afRow[2]) * RADAR_RADIANS + RADAR_HALF_TURN : 0.0f;
    lastSprites = LayOut(kScene, lastCompassAngle);
    RenderPicture(lastSprites, lastCompassAngle);
}
