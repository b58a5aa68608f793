#pragma once
// The unit classes in the running game: the data, game-system, camera, player information, unit
// manager, field information and sound tasks through the real task manager on the fake clock,
// the head-information manager over atlases the D3DX stand-in saved, and readers of what the
// classes leave on their models and name plates.

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/Kv3dHeadInfo.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiExtraData.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/RecordingSoundTask.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/HeadInfoTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace talveri::test {

// What a class set on a model, read through pointers to the model's own members.
struct ModelPeek : KvCharacter
{
    static const std::string& TrailTexture(const KvCharacter& kModel) { return kModel.*(&ModelPeek::m_kTrailTexture); }
    static const NiColorA& TrailColour(const KvCharacter& kModel) { return kModel.*(&ModelPeek::m_kTrailColor); }
    // The model file path without its extension, as loaded.
    static const std::string& Path(const KvCharacter& kModel) { return kModel.*(&ModelPeek::m_kModelPath); }
    static const KvColorFader& UserFader(const KvCharacter& kModel) { return kModel.*(&ModelPeek::m_kUserFader); }
    // Stands in for a finished fade of a model that is not drawn.
    static void SetShownAlpha(KvCharacter& kModel, float fAlpha) { (kModel.*(&ModelPeek::m_kFinalColor)).a = fAlpha; }
    // Stands in for the model's update without a loaded motion set: requested motions become current.
    static void SettleMotions(KvCharacter& kModel)
    {
        for (KvMotionSlot& kSlot : kModel.*(&ModelPeek::m_akSlots)) {
            if (kSlot.m_ucPending)
                kSlot.m_iCurrent = kSlot.m_iRequested;
            kSlot.m_ucPending = 0;
        }
    }
    // "key@node:file" of every text-key effect, joined by ", ".
    static std::string KeyEffects(const KvCharacter& kModel)
    {
        std::string kAll;
        for (const auto& kEntry : kModel.*(&ModelPeek::m_kTextKeyEffects))
            kAll += (kAll.empty() ? "" : ", ") + kEntry.first + "@" + kEntry.second->m_kNodeName + ":" +
                    kEntry.second->m_kEffectFile.substr(kEntry.second->m_kEffectFile.rfind('/') + 1);
        return kAll;
    }
};

inline RvCModelMotionMapItem MotionItem(int32_t iMotion, float fSpeed, int32_t iSound, float fDelay)
{
    RvCModelMotionMapItem kItem{};
    std::memcpy(kItem.m_aucBytes + 0, &iMotion, 4);
    std::memcpy(kItem.m_aucBytes + RvMotionInfo::SPEED_FACTOR_OFFSET, &fSpeed, 4);
    std::memcpy(kItem.m_aucBytes + RvMotionInfo::SOUND_ID_OFFSET, &iSound, 4);
    std::memcpy(kItem.m_aucBytes + RvMotionInfo::SOUND_DELAY_OFFSET, &fDelay, 4);
    return kItem;
}

// A model-data record in memory: scale, name and motion items.
inline void FillModelRecord(RvCModelDataRecord& kRecord, const char* pcName, float fScale)
{
    std::memcpy(kRecord.m_aucHead + RvMotionInfo::MODEL_SCALE_OFFSET, &fScale, 4);
    std::snprintf(reinterpret_cast<char*>(kRecord.m_aucHead + RvMotionInfo::MODEL_NAME_OFFSET),
                  RvMotionInfo::MODEL_NAME_SIZE, "%s", pcName);
}

class UnitClassTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_pkShaders = std::make_unique<TestShaderLibrary>();
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", HeadInfoFakeFont());
        for (const char* pcAtlas : {"IF.dds", "clanem_00.dds"}) {
            m_kFolder.Write(pcAtlas, "");
            SaveBlankAtlas(Device(), Path(pcAtlas));
        }
        KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance();
        ASSERT_TRUE(pkHeadInfo->Initialize(nullptr, 0, Path("IF.dds").c_str(), 12, nullptr));
        ASSERT_TRUE(pkHeadInfo->LoadEmblemTexture(Path("clanem_00.dds").c_str()));
        WriteTables();
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        Register(new RvGameInfoTask, "GameInfo", 1);
        Register(new RvGameSystem, RvGameSystem::TASK_NAME, 1);
        m_pkSound = new RecordingSoundTask;
        Register(m_pkSound, "Sound", 2);
        RvCameraTask* pkCamera = new RvCameraTask;
        Register(pkCamera, RvCameraTask::TASK_NAME, 28);
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkPlayer = new RvPlayerInfo;
        Register(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        m_pkUnits = new RvUnitInfo;
        Register(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, false);
        m_pkField = new RvFieldInfoTask;
        Register(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, false);
        Tick();
        Tick();
    }
    void TearDown() override
    {
        m_pkManager->Shutdown();
        KvHeadInfoManager::DestroyInstance();
        KvScreenPickManager::DestroyInstance();
        m_spController = nullptr;
        plat::testing::ResetGdi();
        m_pkShaders.reset();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    // The tables the test's classes read; each test adds its own through its writers.
    virtual void WriteTables() {}

    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder, bool bRun = true)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, bRun), 0);
    }
    void Tick(uint32_t uiMs = 100)
    {
        plat::testing::AdvanceFakeClock(uiMs);
        m_fTime += static_cast<float>(uiMs) * 0.001f;
        m_pkManager->Tick(m_fTime);
    }
    KvWorldRenderer* Scene() const { return m_pkField->GetFieldSystem(); }

    // A unit of the kind added and shown through the manager; null when refused.
    RvBaseUnit* Show(int iKind, int32_t iId, RvUnitData* pkData, const char* pcName = "unit",
                     NiPoint3 kAt = NiPoint3(0.0f, 0.0f, 0.0f))
    {
        if (pkData && pkData->m_status) {
            std::snprintf(pkData->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
            std::snprintf(pkData->m_status->m_titleText, RvUnitStatus::TITLE_SIZE, "title");
            if (pkData->m_status->m_maxHp == 0)
                pkData->m_status->m_hp = pkData->m_status->m_maxHp = 10;
        }
        const float afAt[3] = {kAt.x, kAt.y, kAt.z};
        if (!m_pkUnits->AddUnit(iKind, iId, pcName, 0, afAt, 0.0f, pkData) || !m_pkUnits->ShowInField(iId, 0.0f))
            return nullptr;
        return m_pkUnits->FindUnit(iId);
    }
    // The own character (id 1) with its player data, known to the player information task.
    RvPlayerData& ShowOwnPlayer()
    {
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        EXPECT_NE(Show(RV_UNIT_OWN_PLAYER, 1, m_spOwn, "Me"), nullptr);
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
        pkPop->SetUnitId(1);
        m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        return *m_spOwn->m_playerData;
    }
    static void AddClanMember(RvPlayerData& kOwn, int32_t iMemberId, const char* pcName)
    {
        auto spMember = std::make_unique<RvClanMemberRecord>();
        spMember->m_memberId = iMemberId;
        spMember->m_name = pcName;
        kOwn.m_clanMembers[iMemberId] = std::move(spMember);
    }

    // The unit's name plate after a full refresh and one frame of its entry.
    Kv3dHeadInfo* RefreshedPlate(RvBaseUnit* pkUnit)
    {
        pkUnit->RefreshHeadInfo(true);
        Kv3dHeadInfo* pkEntry = KvHeadInfoManager::GetInstance()->Find(pkUnit->GetHeadInfoId());
        if (pkEntry)
            pkEntry->UpdateFrame(0.0f, SceneCamera(), true);
        return pkEntry;
    }
    static NiColorA LineColour(NiTriShape* pkMesh)
    {
        NiColorExtraData* pkColour =
            pkMesh ? NiDynamicCast<NiColorExtraData>(pkMesh->GetExtraData("ZEV_String_Color1")) : nullptr;
        return pkColour ? pkColour->GetValue() : NiColorA(-1.0f, -1.0f, -1.0f, -1.0f);
    }
    static NiColorA Bytes(int iR, int iG, int iB, float fAlpha = 1.0f)
    {
        return NiColorA(iR / 256.0f, iG / 256.0f, iB / 256.0f, fAlpha);
    }

    plat::testing::FakeClockScope m_kFakeClock;
    datafolder_test::EncryptedDataFolder m_kData;
    std::unique_ptr<TestShaderLibrary> m_pkShaders;
    RvTaskManager* m_pkManager = nullptr;
    RecordingSoundTask* m_pkSound = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    RvFieldInfoTask* m_pkField = nullptr;
    KvCameraControllerPtr m_spController;
    RvUnitDataPtr m_spOwn;
    float m_fTime = 1.0f;
};

} // namespace talveri::test
