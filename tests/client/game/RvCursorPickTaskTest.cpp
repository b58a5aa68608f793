#include "client/game/RvCursorPickTask.h"

#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <array>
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
        for (int32_t iType : {0, 17, 22, 23})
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

} // namespace rvcursorpicktask_test
