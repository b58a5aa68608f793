#pragma once
// The move processes in the running game: the unit classes' task world (unit manager, player
// and field information, game system on the fake clock), a zone whose collision map has one
// wall across x = 300 from y -1000 to 1000, the game process manager opening the processes
// from their start messages, and a probe describing what they post.

#include "client/app/RvGameProcManager.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCameraControlTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvMoveProc.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "tests/client/game/FlatZoneSupport.h"
#include "tests/client/game/UnitClassFixture.h"
#include "tests/client/graphics/CollisionMapWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace talveri::test {

// Keeps a text for each message of the move processes' codes.
class MoveProbe : public RvTask
{
public:
    // A probe of the chat task's type keeps the chat texts (40) alone.
    explicit MoveProbe(int32_t iType) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (GetTypeId() == RvCoomon::CHAT_TASK_TYPE && pkMessage->GetCode() != 40)
            return true;
        const std::string kText = Describe(*pkMessage);
        if (!kText.empty())
            m_kSeen += (m_kSeen.empty() ? "" : " ") + kText;
        return true;
    }
    std::string Take()
    {
        std::string kSeen;
        kSeen.swap(m_kSeen);
        return kSeen;
    }
    static std::string Describe(const RvTaskMessage& kMessage)
    {
        char ac[160] = {};
        const uint32_t uiCode = kMessage.GetCode();
        if (const auto* pkMove = dynamic_cast<const RvUnitMoveMessage*>(&kMessage)) {
            // Destination, origin, speed and the segment's length in milliseconds.
            std::snprintf(ac, sizeof(ac), "%u(%d:%.0f,%.0f<%.0f,%.0f v%.0f d%.0f)", uiCode, pkMove->GetUnitId(),
                          pkMove->GetToX(), pkMove->GetToY(), pkMove->GetFromX(), pkMove->GetFromY(),
                          pkMove->GetSpeed(),
                          std::round((pkMove->GetArrivalTime() - pkMove->GetStartTime()) * 1000.0f));
        } else if (const auto* pkTurn = dynamic_cast<const RvTaskMessage177*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "177(%d:%.2f d%.0f)", pkTurn->GetUnitId(), pkTurn->GetAngle(),
                          std::round((pkTurn->GetEndTime() - pkTurn->GetStartTime()) * 1000.0f));
        } else if (const auto* pkStiff = dynamic_cast<const RvUnitStiffMessage*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "%u(%d:%.0f,%.0f s%.1f)", uiCode, pkStiff->GetUnitId(), pkStiff->GetX(),
                          pkStiff->GetY(), pkStiff->GetValue());
        } else if (const auto* pkStop = dynamic_cast<const RvUnitStopMessage*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "%u(%d:%.0f,%.0f)", uiCode, pkStop->GetUnitId(), pkStop->GetX(),
                          pkStop->GetY());
        } else if (const auto* pk101 = dynamic_cast<const RvTaskMessage101*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "101(%u:%.0f,%.0f)", pk101->Get<0>(), pk101->Get<1>(), pk101->Get<2>());
        } else if (const auto* pk84 = dynamic_cast<const RvTaskMessage84*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "84(%d,%d,%d)", pk84->Get<0>(), pk84->Get<1>(), pk84->Get<2>());
        } else if (const auto* pk100 = dynamic_cast<const RvTaskMessage100*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "100(%d,%d,%d)", pk100->Get<0>(), pk100->Get<1>(), pk100->Get<2>());
        } else if (const auto* pk179 = dynamic_cast<const RvTaskMessage179*>(&kMessage)) {
            std::snprintf(ac, sizeof(ac), "179(%d:%.0f,%.0f a%.2f)", pk179->GetUnitId(), pk179->GetX(),
                          pk179->GetY(), pk179->GetAngle());
        } else if (uiCode == 19 || uiCode == 297 || uiCode == 397 || uiCode == 455 || uiCode == 181 ||
                   uiCode == 40) {
            std::snprintf(ac, sizeof(ac), "%u(%d,%d)", uiCode, kMessage.GetParam1(), kMessage.GetParam2());
        } else if (uiCode == RV_TMES_OPEN_PROCESS) {
            std::snprintf(ac, sizeof(ac), "846(%d,%d)", kMessage.GetParam1(), kMessage.GetParam2());
        }
        return ac;
    }

private:
    std::string m_kSeen;
};

// The camera control task as the camera-relative steps read it: its reference direction only.
class ReferenceCameraControl : public RvCameraControlTask
{
public:
    bool Initialize() override { return true; }
    bool Update() override { return true; }
};

class MoveProcTest : public UnitClassTest
{
protected:
    static constexpr int32_t OWN_ID = 1;
    static constexpr int32_t PARTNER_ID = 2;

    void WriteTables() override
    {
        catalogue_test::RawRecord kZone(1384);
        kZone.Put<int32_t>(0, 1).PutText(RvZoneField::NAME, "zone");
        kZone.PutText(RvZoneField::MODEL_FILE, "zone.nif").PutText(RvZoneField::COLLISION_FILE, "zone.col");
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneData.bin", catalogue_test::PlainFile({kZone}));
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneDataFormat.txt", catalogue_test::PlainSchema(1384));
        CollisionFileWriter kWriter;
        kWriter.Scale(1.0f).Groups({});
        CollisionFileNode kRoot{1, 8192, 0, 0, {0, 0, 0, 0}, {{0, 300, -1000, 300, 1000}}, {}};
        kWriter.Nodes({kRoot});
        m_kData.WritePlain("Map/Zone/Model/zone.col", kWriter.Bytes());
        m_kData.WritePlain("Map/Zone/Model/zone.nif", "");
        NiObjectStream kOut;
        kOut.InsertObject(MakeFlatZone());
        ASSERT_TRUE(kOut.Save((m_kData.Folder() / "Map/Zone/Model/zone.nif").c_str()));
    }

    void SetUp() override
    {
        UnitClassTest::SetUp();
        RvGameSystem::InstallTimerClock();
        RegisterMoveProcesses();
        Register(new RvGameProcManager, RvGameProcManager::TASK_NAME, 3);
        // Of the process manager's type, so that the ends (19) and openings (846) reach it too.
        m_pkProbe = new MoveProbe(RvGameProcManager::TYPE_ID);
        Register(m_pkProbe, "MoveProbe", 1000);
        m_pkChat = new MoveProbe(RvCoomon::CHAT_TASK_TYPE);
        Register(m_pkChat, "ChatProbe", 1001);
        m_pkCameraControl = new ReferenceCameraControl;
        Register(m_pkCameraControl, "CameraControl", 22);
        m_pkManager->SendMessageToType(new RvTaskMessage(26, 1), RvFieldInfoTask::TYPE_ID);
        Tick();
        ASSERT_TRUE(m_pkField->IsCollisionLoaded());
        ShowOwnPlayer();
        m_pkOwn = m_pkUnits->FindUnit(OWN_ID);
        ASSERT_NE(m_pkOwn, nullptr);
        m_pkOwn->SetMoveSpeed(2, 100.0f);
        Tick();
        m_pkProbe->Take();
    }
    void TearDown() override
    {
        for (int32_t iType :
             {RV_TASK_TYPE_PLAYER_MOVE_PROC, RV_TASK_TYPE_PLAYER_MOVE_PROC_MOVE_ACTIVATE,
              RV_TASK_TYPE_PARTNER_MOVE_PROC, RV_TASK_TYPE_PARTNER_ACTIVATE, RV_TASK_TYPE_PARTNER_SUMMON})
            RvTaskFactory::Unregister(iType);
        RvTimer::SetClock(nullptr);
        UnitClassTest::TearDown();
    }

    // The own partner (id 2) at a point, known to the player information task.
    RvBaseUnit* ShowPartner(NiPoint3 kAt)
    {
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        RvBaseUnit* pkPartner = Show(RV_UNIT_OWN_PARTNER, PARTNER_ID, m_spPartner, "Partner", kAt);
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, RV_MASK_OWN_PARTNER);
        pkPop->SetUnitId(PARTNER_ID);
        m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        if (pkPartner)
            pkPartner->SetMoveSpeed(2, 100.0f);
        return pkPartner;
    }
    // A unit of another kind with an NPC block of the NPC kind at a point.
    RvBaseUnit* ShowNpc(int32_t iId, uint8_t ucNpcType, NiPoint3 kAt, uint32_t uiMask = RV_MASK_NPC)
    {
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        if (spData->m_npcInfo)
            spData->m_npcInfo->m_npcType = ucNpcType;
        m_kOthers.push_back(spData);
        return Show(RV_UNIT_NPC, iId, spData, "npc", kAt);
    }
    void PlaceOwn(NiPoint3 kAt, float fFacing = 0.0f) { m_pkOwn->SetPosition(kAt, fFacing, RvGameSystem::GetGameClock()); }
    // Hands the start message to the process manager; two ticks open and initialise the process.
    void Start(RvTaskMessage* pkMessage)
    {
        m_pkManager->PostMessageToType(pkMessage, RvGameProcManager::TYPE_ID);
        Tick(1);
        Tick(1);
    }
    // Runs the tasks in 10 ms ticks for the time; what was posted.
    std::string Run(uint32_t uiMs)
    {
        for (uint32_t i = 0; i < uiMs; i += 10)
            Tick(10);
        return m_pkProbe->Take();
    }
    RvTask* Process(int32_t iType) const { return m_pkManager->FindTask(iType); }

    MoveProbe* m_pkProbe = nullptr;
    MoveProbe* m_pkChat = nullptr;
    ReferenceCameraControl* m_pkCameraControl = nullptr;
    RvBaseUnit* m_pkOwn = nullptr;
    RvUnitDataPtr m_spPartner;
    std::vector<RvUnitDataPtr> m_kOthers;
};

} // namespace talveri::test
