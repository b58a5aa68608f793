#include "client/game/RvCursorPickTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvSelectTargetTask.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace rvcursorpicktask_test {

using namespace talveri::test;
namespace di = plat::testing::dinput;

std::string Describe(const RvTaskMessage& kMessage)
{
    if (const auto* pkSelect = dynamic_cast<const RvTaskMessage71*>(&kMessage))
        return "71(" + std::to_string(pkSelect->Get<0>()) + "," + std::to_string(pkSelect->Get<1>()) + ")";
    if (const auto* pkAccess = dynamic_cast<const RvTaskMessage72*>(&kMessage))
        return "72(" + std::to_string(pkAccess->GetUnitId()) + "," + std::to_string(pkAccess->GetSide()) + "," +
               std::to_string(pkAccess->GetAccessKind()) + "," + std::to_string(pkAccess->GetSubId()) + ")";
    if (const auto* pkFollow = dynamic_cast<const RvTaskMessage58*>(&kMessage))
        return "58(" + std::to_string(pkFollow->GetUnitId()) + "," +
               std::to_string(static_cast<int>(pkFollow->GetDistance())) + "," + std::to_string(pkFollow->GetValue()) +
               ")";
    if (kMessage.GetCode() == 846 && kMessage.GetParam1() == 73)
        return "846(73," + std::to_string(kMessage.GetParam2()) + ")";
    return "";
}

// Records "type:message" of the messages described above; type 0 takes the ones to all tasks.
class TypeProbe : public RvTask
{
public:
    TypeProbe(int32_t iType, std::vector<std::string>* pkLog) : m_iType(iType), m_pkLog(pkLog)
    {
        SetTypeId(iType > 0 ? iType : 4711);
        SetName("TypeProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        const std::string kText = Describe(*pkMessage);
        if (!kText.empty() && (pkMessage->GetCode() == 846) == (m_iType == 0))
            m_pkLog->push_back(std::to_string(m_iType) + ":" + kText);
        return true;
    }

private:
    int32_t m_iType;
    std::vector<std::string>* m_pkLog;
};

class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return false; }
};

class RvCursorPickTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("CursorPickTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        m_pkInput = static_cast<NiDI8InputSystem*>(m_spInput.Get());
        ASSERT_NE(m_pkInput, nullptr);
        m_pkInput->OpenKeyboard();
        m_pkInput->OpenMouse();
        InitInputState(m_spRenderer, m_hWindow, nullptr);
        POINT kPoint{320, 240};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);

        ShowOwnPlayer();
        for (int32_t iType :
             {0, RV_TASK_TYPE_GAME_PROC_MANAGER, RV_TASK_TYPE_SELECT_TARGET, RV_TASK_TYPE_TARGET_ACCESS})
            Register(new TypeProbe(iType, &m_kLog), "TypeProbe", 1000);
        Register(new EventPlayDouble, "EventPlay", 21);
        m_pkTask = new RvCursorPickTask;
        Register(m_pkTask, RvCursorPickTask::TASK_NAME, RvCursorPickTask::RUN_ORDER);
        Frame();
        Frame();
        m_kLog.clear();
    }
    void TearDown() override
    {
        m_pkManager->Shutdown();
        ShutdownInputState();
        m_pkInput = nullptr;
        m_spInput = nullptr;
        RvKeyConfig::DestroyInstance();
        RvKeyInputState::GetInstance()->Clear();
        UnitClassTest::TearDown();
    }
    void Frame(uint32_t uiMs = 150)
    {
        m_pkInput->UpdateAllDevices();
        m_fInputTime += (uiMs - 1) * 0.001f;
        UpdateInputState(m_pkInput, m_fInputTime);
        Tick(uiMs - 1);
        // A second run on the next, unchanged input delivers what the first one posted.
        m_pkInput->UpdateAllDevices();
        m_fInputTime += 0.001f;
        UpdateInputState(m_pkInput, m_fInputTime);
        Tick(1);
    }
    void Key(BYTE ucKey, bool bDown)
    {
        m_aucKeys[ucKey] = bDown ? 0x80 : 0;
        di::QueueKeyboardState(di::DefaultKeyboard(), m_aucKeys);
    }
    // A unit of the kind shown at the point, under the cursor through a screen pick entry.
    void Place(int32_t iId, uint8_t ucKind, NiPoint3 kAt)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_MASK_FIELD_DEVIL);
        spData->m_status->m_kind = ucKind;
        ASSERT_NE(Show(RV_UNIT_FIELD_DEVIL, iId, spData, "unit", kAt), nullptr);
        KvScreenPickManager::GetInstance()->Register(2, iId, 300, 220, 40, 40, 0.5f);
    }
    // A click of the button; what was posted, by receiver.
    std::string Click(unsigned int uiButton = 0)
    {
        Frame();
        di::QueueMouseButton(di::DefaultMouse(), uiButton, true);
        Frame();
        di::QueueMouseButton(di::DefaultMouse(), uiButton, false);
        Frame();
        Frame();
        std::string kText;
        for (const std::string& k : m_kLog)
            kText += (kText.empty() ? "" : " ") + k;
        m_kLog.clear();
        return kText;
    }

    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    NiDI8InputSystem* m_pkInput = nullptr;
    float m_fInputTime = 0.0f;
    std::array<BYTE, 256> m_aucKeys{};
    std::vector<std::string> m_kLog;
    RvCursorPickTask* m_pkTask = nullptr;
};

TEST_F(RvCursorPickTaskTest, ClicksActOnWhatLiesUnderTheCursor)
{
    EXPECT_EQ(Click(), ""); // nothing under the cursor, no target
    m_pkPlayer->SetPlayerTargetInReach(40);
    EXPECT_EQ(Click(), "23:72(40,1,-1,-1)");
    m_pkPlayer->SetPlayerTargetInReach(-1);

    Place(20, 3, NiPoint3(100.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(m_pkTask->GetNearestUnit(), 20);
    EXPECT_EQ(m_pkTask->GetCursorImage(), 11);
    EXPECT_EQ(Click(), "22:71(20,1)");
    Key(0x2A, true); // Shift acts for the partner, and no partner is out
    EXPECT_EQ(Click(), "");
    Key(0x2A, false);
}

TEST_F(RvCursorPickTaskTest, FollowDistanceAndRightClicks)
{
    Place(30, 0, NiPoint3(100.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 0); // another player: nothing to do without Ctrl
    Key(0x1D, true); // Ctrl: follow another player
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 8);
    EXPECT_EQ(Click(), "17:58(30,100,-1)");
    Key(0x1D, false);
    // The first right click finds the unit as the nearest of the previous pick only after a pick.
    EXPECT_EQ(Click(1), "0:846(73,30)");

    Place(50, 3, NiPoint3(2001.0f, 0.0f, 0.0f));
    m_pkUnits->RemoveUnit(30);
    Frame();
    EXPECT_EQ(Click(), ""); // beyond 2000
}

// A prepared skill used on characters (target type 2) picks a character by its target rule: for
// the player the own character always, 1 anyone, 2 the down, 3 the partner, 4 the party, 9 anyone
// but the partner, 10 party players; for the partner rule 0 itself and 1-4 alike, 9 and 10 never.
TEST_F(RvCursorPickTaskTest, APreparedSkillOnACharacterPicksByItsTargetRule)
{
    RvUnitDataPtr spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
    ASSERT_NE(Show(RV_UNIT_OWN_PARTNER, 2, spPartner, "Partner", NiPoint3(0.0f, 50.0f, 0.0f)), nullptr);
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x33);
    pkPop->SetUnitId(2);
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    Place(30, 0, NiPoint3(100.0f, 0.0f, 0.0f)); // another player
    Place(31, 0, NiPoint3(120.0f, 0.0f, 0.0f)); // a party member
    Place(32, 1, NiPoint3(140.0f, 0.0f, 0.0f)); // another player's devil, down
    m_pkUnits->GetUnitStatus(32)->m_state = 6;
    m_spOwn->m_playerData->m_party[31].m_unitId = 31;
    m_spOwn->m_playerData->m_party[32].m_unitId = 32;
    KvScreenPickManager::GetInstance()->Register(2, 1, 300, 220, 40, 40, 0.5f); // the own character
    KvScreenPickManager::GetInstance()->Register(2, 2, 300, 220, 40, 40, 0.5f); // the partner

    RvSkillDataRecord kSkill{};
    unsigned char* pucSkill = reinterpret_cast<unsigned char*>(&kSkill);
    m_spOwn->m_playerData->m_skills[700] = {};
    m_spOwn->m_playerData->m_skills[700].m_skillData = &kSkill;
    spPartner->m_devilInfo->m_activeSkills[700].m_skillData = &kSkill;
    for (RvUnitStatus* pkActor : {m_spOwn->m_status.Get(), spPartner->m_status.Get()}) {
        pkActor->m_actionState = 2;
        pkActor->m_skillId = 700;
    }
    struct Case
    {
        bool bPartner;   // Shift held: the partner acts
        int8_t cType;    // the record's target type
        uint8_t ucRule;  // the record's target rule
        const char* pcPicked; // the unit of each pickable character, by id (1, 2, 30, 31, 32)
    };
    const Case akCases[] = {
        {false, 2, 1, "1 2 30 31 32"}, {false, 2, 2, "1 32"},    {false, 2, 3, "1 2"},
        {false, 2, 4, "1 31 32"},      {false, 2, 9, "1 30 31 32"}, {false, 2, 10, "1 31"},
        {false, 2, 0, "1"},            {false, 2, 6, "1"},       {false, 1, 1, ""},
        {true, 2, 0, "2"},             {true, 2, 1, "1 2 30 31 32"}, {true, 2, 2, "32"},
        {true, 2, 3, "2"},             {true, 2, 4, "31 32"},    {true, 2, 9, ""},
        {true, 2, 10, ""},
    };
    const int32_t aiUnits[] = {1, 2, 30, 31, 32};
    for (const Case& k : akCases) {
        SCOPED_TRACE(std::string(k.bPartner ? "partner" : "player") + " type " + std::to_string(k.cType) +
                     " rule " + std::to_string(k.ucRule));
        std::memcpy(pucSkill + RvSkillField::TARGET_TYPE, &k.cType, 1);
        std::memcpy(pucSkill + RvSkillField::TARGET_RULE, &k.ucRule, 1);
        Key(0x2A, k.bPartner);
        std::string kPicked;
        for (int32_t iUnit : aiUnits) {
            // Only the unit examined stays known; the others leave the pick.
            for (int32_t iOther : aiUnits)
                if (iOther > 2)
                    m_pkUnits->GetUnitStatus(iOther)->m_state = iOther == iUnit ? (iOther == 32 ? 6 : 0) : 5;
            m_spOwn->m_status->m_state = iUnit == 1 ? 0 : 5;
            spPartner->m_status->m_state = iUnit == 2 ? 0 : 5;
            Frame();
            int32_t iPicked = -1, iKind = 0;
            if (m_pkTask->GetPick(iPicked, iKind) && iKind == 2 && iPicked == iUnit)
                kPicked += (kPicked.empty() ? "" : " ") + std::to_string(iUnit);
        }
        m_spOwn->m_status->m_state = 0;
        spPartner->m_status->m_state = 0;
        EXPECT_EQ(kPicked, k.pcPicked);
    }
    Key(0x2A, false);
}

// Treasures (NPC types 8 and 9) are opened, with the open image, only while their switch value
// (the own player's flag) is set; drops need items.
TEST_F(RvCursorPickTaskTest, TreasuresAndDropsArePickedByTheirContents)
{
    struct Case
    {
        uint8_t ucNpcType;
        uint8_t ucSwitch;
        bool bItems;
        int32_t iKind;
        int iImage;
    };
    const Case akCases[] = {
        {8, 1, false, 2, 10}, {8, 0, true, 0, 0}, {9, 1, false, 2, 10}, {9, 0, false, 0, 0},
        {6, 0, true, 2, 10},  {6, 1, false, 0, 0}, {4, 0, false, 2, 9},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(std::to_string(k.ucNpcType) + " switch " + std::to_string(k.ucSwitch));
        m_pkUnits->RemoveUnit(40);
        Place(40, 2, NiPoint3(100.0f, 0.0f, 0.0f));
        RvUnitData* pkData = m_pkUnits->GetUnitData(40);
        ASSERT_NE(pkData, nullptr);
        pkData->m_npcInfo->m_npcType = k.ucNpcType;
        pkData->m_npcInfo->m_flagA = k.ucSwitch;
        if (k.bItems)
            pkData->m_status->m_items[5].m_itemId = 900;
        m_pkTask->SetPause(true); // shows image 0
        m_pkTask->SetPause(false);
        Frame();
        int32_t iPicked = -1, iKind = 0;
        m_pkTask->GetPick(iPicked, iKind);
        EXPECT_EQ(iKind, k.iKind);
        EXPECT_EQ(m_pkTask->GetCursorImage(), k.iImage);
    }
    EXPECT_EQ(Click(), "23:72(40,1,-1,-1)");
}

// The player's target under the cursor is accessed; out of the prepared skill's range the image
// is 12 and the click still asks for the access. With Shift a field devil is selected for the
// partner.
TEST_F(RvCursorPickTaskTest, TheTargetOutOfSkillRangeAndShiftForThePartner)
{
    Register(new RvSelectTargetTask, RvSelectTargetTask::TASK_NAME, RvSelectTargetTask::RUN_ORDER);
    RvUnitDataPtr spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
    ASSERT_NE(Show(RV_UNIT_OWN_PARTNER, 2, spPartner, "Partner", NiPoint3(0.0f, 50.0f, 0.0f)), nullptr);
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x33);
    pkPop->SetUnitId(2);
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    Place(20, 3, NiPoint3(100.0f, 0.0f, 0.0f));
    m_pkManager->SendMessageToType(new RvTaskMessage70(1, 20), RvPlayerInfo::TYPE_ID);
    // A skill of range type 1 reaching 10 x 5 = 50, prepared.
    RvSkillDataRecord kSkill{};
    const int8_t cRangeType = 1;
    const uint16_t usRange = 5;
    std::memcpy(reinterpret_cast<unsigned char*>(&kSkill) + RvSkillField::RANGE_TYPE, &cRangeType, 1);
    std::memcpy(reinterpret_cast<unsigned char*>(&kSkill) + RvSkillField::RANGE, &usRange, 2);
    m_spOwn->m_playerData->m_skills[700].m_skillData = &kSkill;
    m_spOwn->m_status->m_skillId = 700;
    m_spOwn->m_status->m_actionState = 2;
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 12);
    EXPECT_EQ(Click(), "23:72(20,1,-1,-1)");
    m_pkUnits->GetUnitStatus(20)->m_bodyRadius = 50; // 50 + 50 reaches 100
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 8);
    EXPECT_EQ(Click(), "23:72(20,1,-1,-1)");

    m_pkManager->SendMessageToType(new RvTaskMessage70(1, -1), RvPlayerInfo::TYPE_ID);
    Key(0x2A, true);
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 11);
    EXPECT_EQ(Click(), "22:71(20,2)");
    Key(0x2A, false);
}

// The cursor pick with the interface's test window on the screen.
class RvCursorPickOverUiTest : public WithInputTestUi<RvCursorPickTaskTest>
{
};

// Over a window the cursor shows image 0 and picks nothing; a press that begins over a window
// and is released over the field does nothing, also on the same spot once the window has closed;
// the next click acts again.
TEST_F(RvCursorPickOverUiTest, APressBegunOverAWindowDoesNothing)
{
    const POINT kOver = m_pkUi->PointOver();
    ASSERT_GE(kOver.x, 0);
    auto MoveTo = [&](int iX, int iY) {
        POINT kPoint{iX, iY};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    };
    MoveTo(kOver.x + 20, kOver.y + 20);
    Frame();
    ASSERT_NE(KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()), 0);
    Place(20, 3, NiPoint3(100.0f, 0.0f, 0.0f));
    KvScreenPickManager::GetInstance()->Register(2, 20, GetMouseX() - 20, GetMouseY() - 20, 40, 40, 0.5f);
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 0);
    int32_t iPicked = -1, iKind = -1;
    EXPECT_FALSE(m_pkTask->GetPick(iPicked, iKind));

    di::QueueMouseButton(di::DefaultMouse(), 0, true);
    Frame();
    MoveTo(320, 240);
    Frame();
    EXPECT_EQ(m_pkTask->GetCursorImage(), 11);
    di::QueueMouseButton(di::DefaultMouse(), 0, false);
    Frame();
    Frame();
    EXPECT_TRUE(m_kLog.empty());

    // Pressed over the window, which closes before the release on the same spot.
    MoveTo(kOver.x + 20, kOver.y + 20);
    Frame();
    di::QueueMouseButton(di::DefaultMouse(), 0, true);
    Frame();
    m_pkUi->Close();
    Frame();
    ASSERT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()), 0);
    di::QueueMouseButton(di::DefaultMouse(), 0, false);
    Frame();
    Frame();
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_EQ(Click(), "22:71(20,1)");
}

} // namespace rvcursorpicktask_test
