#include "client/game/RvPlayerMoveTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCursorPickTask.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/collision/NiInputKeyboard.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/FlatZoneSupport.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/client/game/PlayerStateTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace rvplayermovetask_test {

using namespace talveri::test;
namespace di = plat::testing::dinput;

// The cursor pick task as the move task sees it: a unit under the cursor or not.
class PickProbe : public RvCursorPickTask
{
public:
    void SetUnitUnderCursor(bool bUnit)
    {
        m_iPickedUnit = bUnit ? 5 : -1;
        m_iPickKind = bUnit ? 1 : 0;
    }
};

// What reaches the game process manager.
class ProcessProbe : public PostProbe
{
public:
    explicit ProcessProbe(Describer kDescribe) : PostProbe(std::move(kDescribe))
    {
        SetTypeId(RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
};

std::string Describe(const RvTaskMessage& kMessage)
{
    char acText[96] = {};
    switch (kMessage.GetCode()) {
    case 55: {
        const auto& m = static_cast<const RvTaskMessage55&>(kMessage);
        std::snprintf(acText, sizeof(acText), "55(%.0f,%.0f,%.0f)", m.Get<0>(), m.Get<1>(), m.Get<2>());
        break;
    }
    case 56: {
        const float* pf = static_cast<const RvTaskMessage56&>(kMessage).GetPosition();
        std::snprintf(acText, sizeof(acText), "56(z%.0f)", pf[2]);
        break;
    }
    case 57:
    case 65: {
        const auto& m = static_cast<const RvTaskMessage57&>(kMessage);
        std::snprintf(acText, sizeof(acText), "%u(%.0f,%.0f,%.0f,%u)", kMessage.GetCode(), m.Get<0>(), m.Get<1>(),
                      m.Get<2>(), m.Get<3>());
        break;
    }
    case 60: {
        const auto& m = static_cast<const RvTaskMessage60&>(kMessage);
        std::snprintf(acText, sizeof(acText), "60(%d:%.0f,%.0f)", m.Get<0>(), m.Get<1>(), m.Get<2>());
        break;
    }
    case 69: {
        const auto& m = static_cast<const RvTaskMessage69&>(kMessage);
        std::snprintf(acText, sizeof(acText), "69(%.2f,%u)", m.Get<0>(), m.Get<1>());
        break;
    }
    case 98: {
        const auto& m = static_cast<const RvTaskMessage98&>(kMessage);
        std::snprintf(acText, sizeof(acText), "98(%.0f,%.0f,%.0f)", m.GetX(), m.GetY(), m.GetZ());
        break;
    }
    case 94:
        std::snprintf(acText, sizeof(acText), "94(%d)", static_cast<const RvTaskMessage94&>(kMessage).Get<0>());
        break;
    default:
        return std::string(); // other broadcasts are not this task's
    }
    return acText;
}

class RvPlayerMoveTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("PlayerMoveTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        m_pkInput = static_cast<NiDI8InputSystem*>(m_spInput.Get());
        ASSERT_NE(m_pkInput, nullptr);
        m_pkInput->OpenKeyboard();
        m_pkInput->OpenMouse();
        InitInputState(m_spRenderer, m_hWindow, nullptr);
        RvKeyConfig::GetInstance();
        MoveCursor(320, 240);

        ShowOwnPlayer();
        m_pkProcesses = new ProcessProbe(&Describe);
        Register(m_pkProcesses, "ProcessProbe", 1);
        m_pkBroadcasts = new PostProbe(&Describe);
        Register(m_pkBroadcasts, "BroadcastProbe", 1000);
        m_pkPick = new PickProbe;
        Register(m_pkPick, RvCursorPickTask::TASK_NAME, RvCursorPickTask::RUN_ORDER);
        m_pkTask = new RvPlayerMoveTask;
        Register(m_pkTask, RvPlayerMoveTask::TASK_NAME, RvPlayerMoveTask::RUN_ORDER);
        Frame();
        Frame();
        Take();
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

    void MoveCursor(int iX, int iY)
    {
        POINT kPoint{iX, iY};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    }
    // One frame of uiMs: the devices, the input state and the key bits, then the tasks.
    void Frame(uint32_t uiMs = 100)
    {
        m_pkInput->UpdateAllDevices();
        m_fInputTime += uiMs * 0.001f;
        UpdateInputState(m_pkInput, m_fInputTime);
        NiInputKeyboard* pkKeyboard = m_pkInput->GetKeyboard();
        for (int iKey = 1; iKey < RvKeyInputState::KEY_COUNT; ++iKey) {
            const bool bDown = pkKeyboard && pkKeyboard->KeyIsDown(iKey);
            RvKeyInputState::GetInstance()->SetKeyState(iKey, bDown, bDown);
        }
        Tick(uiMs - 1);
        // A second run on the same input delivers what the first one posted.
        Tick(1);
    }
    void Button(bool bDown) { di::QueueMouseButton(di::DefaultMouse(), 0, bDown); }
    // The keys change together, in one keyboard read.
    void Keys(std::initializer_list<BYTE> kKeys, bool bDown)
    {
        for (BYTE ucKey : kKeys)
            m_aucKeys[ucKey] = bDown ? 0x80 : 0;
        di::QueueKeyboardState(di::DefaultKeyboard(), m_aucKeys);
    }
    void Key(BYTE ucKey, bool bDown) { Keys({ucKey}, bDown); }
    // "type 17: ... | all: ..." since the last call.
    std::string Take()
    {
        std::string kText = "17:";
        for (const std::string& k : m_pkProcesses->Take())
            if (k.find('(') != std::string::npos && k.rfind("69(", 0) != 0 && k.rfind("94(", 0) != 0 &&
                k.rfind("98(", 0) != 0)
                kText += " " + k; // the broadcasts reach this probe too; they are listed below
        kText += " | all:";
        for (const std::string& k : m_pkBroadcasts->Take())
            if (k.find('(') != std::string::npos) // only the messages described above
                kText += " " + k;
        return kText;
    }

    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    NiDI8InputSystem* m_pkInput = nullptr;
    float m_fInputTime = 0.0f;
    std::array<BYTE, 256> m_aucKeys{};
    PostProbe* m_pkProcesses = nullptr;
    PostProbe* m_pkBroadcasts = nullptr;
    PickProbe* m_pkPick = nullptr;
    RvPlayerMoveTask* m_pkTask = nullptr;
};

TEST_F(RvPlayerMoveTaskTest, KeysMoveTurnAndStopWithTheCameraTurn)
{
    // W = forward, A = left turn, as the default key configuration binds them.
    Keys({DIK_W, DIK_A}, true);
    Frame();
    EXPECT_EQ(Take(), "17: 57(1,1,0,0) | all: 69(0.50,0)");
    Frame();
    EXPECT_EQ(Take(), "17: | all:"); // nothing changed
    Keys({DIK_W, DIK_A}, false);
    Frame();
    EXPECT_EQ(Take(), "17: 57(1,1,0,1) | all: 69(0.00,1)");

    // A alone turns in place, and its release ends with one short turn.
    Key(DIK_A, true);
    Frame();
    EXPECT_EQ(Take(), "17: 60(1:0,1) | all: 69(1.00,0)");
    Key(DIK_A, false);
    Frame();
    EXPECT_EQ(Take(), "17: 60(2:0,1) | all: 69(0.00,1)");
}

TEST_F(RvPlayerMoveTaskTest, SwitchingControlMidMoveEndsWithOneShortStep)
{
    Key(DIK_W, true);
    Frame();
    EXPECT_EQ(Take(), "17: 57(1,0,0,0) | all: 69(0.00,0)");
    m_pkManager->PostMessage(new RvTaskMessage42(0));
    Frame();
    EXPECT_EQ(Take(), "17: 57(1,0,0,1) | all: 69(0.00,1)");
    EXPECT_EQ(m_pkTask->GetInputState(), RvPlayerMoveTask::INPUT_IDLE);
}

TEST_F(RvPlayerMoveTaskTest, WhileBusyKeysOnlyInterruptAndClicksWait)
{
    struct Case
    {
        const char* pcName;
        bool bCanActAfter;
        const char* pcAfter;
    };
    const Case akCases[] = {
        {"free and able: the click goes out", true, "17: 56(z0) | all:"},
        {"free but unable: the click is dropped", false, "17: | all:"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        m_spOwn->m_status->m_busy = 1;
        Frame();
        Take();
        Key(DIK_S, true);
        Frame();
        EXPECT_EQ(Take(), "17: | all: 94(1) 69(0.00,0)");
        Key(DIK_S, false);
        Frame();
        Take();
        // A click on the sky (no field): a direction move, kept while busy.
        Button(true);
        Frame();
        Button(false);
        Frame();
        EXPECT_EQ(Take(), "17: | all: 94(1)");
        ASSERT_NE(m_pkTask->GetPendingRequest(), nullptr);
        EXPECT_EQ(m_pkTask->GetPendingRequest()->GetCode(), 56u);
        m_spOwn->m_status->m_busy = 0;
        m_spOwn->m_status->m_canAct = kCase.bCanActAfter;
        Frame();
        EXPECT_EQ(Take(), kCase.pcAfter);
        EXPECT_EQ(m_pkTask->GetPendingRequest(), nullptr);
        m_spOwn->m_status->m_canAct = true;
        Frame();
        Take();
    }
}

TEST_F(RvPlayerMoveTaskTest, AHeldButtonRepeatsEveryHalfSecondAndADragEndsWithOneMore)
{
    struct Step
    {
        uint32_t uiMs;
        int iButton; // 1 press, 0 release, -1 unchanged
        int iMoveX;  // cursor moved by this many pixels before the frame
        const char* pcSeen;
    };
    const Step akSteps[] = {
        {100, 1, 0, "17: 56(z0) | all:"}, // at once
        {300, -1, 0, "17: | all:"},        // 300 ms held
        {250, -1, 0, "17: 56(z0) | all:"}, // 550 ms
        {300, -1, 0, "17: | all:"},        // 850 ms
        {200, -1, 0, "17: 56(z0) | all:"}, // 1050 ms
        {100, 0, 0, "17: | all:"},         // a release without a drag adds nothing
        {100, 1, 0, "17: 56(z0) | all:"},
        {100, -1, 60, "17: | all:"},
        {100, 0, 0, "17: 56(z0) | all:"}, // released after a drag: one more at the release point
    };
    int iX = 320;
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(&kStep - akSteps);
        if (kStep.iMoveX)
            MoveCursor(iX += kStep.iMoveX, 240);
        if (kStep.iButton >= 0)
            Button(kStep.iButton == 1);
        Frame(kStep.uiMs);
        EXPECT_EQ(Take(), kStep.pcSeen);
    }
    EXPECT_EQ(m_pkTask->GetInputState(), RvPlayerMoveTask::INPUT_IDLE);
}

TEST_F(RvPlayerMoveTaskTest, AClickOnAUnitMovesNothing)
{
    m_pkPick->SetUnitUnderCursor(true);
    Button(true);
    Frame();
    Button(false);
    Frame();
    EXPECT_EQ(Take(), "17: | all:");
    m_pkPick->SetUnitUnderCursor(false);
    Button(true);
    Frame();
    EXPECT_EQ(Take(), "17: 56(z0) | all:");
}

TEST_F(RvPlayerMoveTaskTest, AClickOnTheGroundMovesToThePointWithTheMarker)
{
    ASSERT_TRUE(SaveNif("zone.nif", {MakeFlatZone()}));
    ASSERT_TRUE(Scene()->LoadField(Path("zone.nif").c_str(), false, false));
    // The cursor's line of sight meets the ground (height 50) at (0, 0).
    const NiPoint3 kEye(0.0f, -500.0f, 1050.0f);
    ASSERT_TRUE(m_spController->LookAt(kEye, NiPoint3(0.0f, 0.0f, 50.0f)));
    static_cast<NiCamera*>(m_spController->GetCamera())->Update(0.0f);
    Button(true);
    Frame();
    Button(false);
    Frame();
    // Where the cursor's line of sight meets the plane z = 50, flattened to z 0.
    NiPoint3 kOrigin, kDirection;
    ASSERT_TRUE(static_cast<NiCamera*>(m_spController->GetCamera())
                    ->PixelToWorldRay(float(GetMouseX()), float(GetMouseY()), kOrigin, kDirection));
    const NiPoint3 kHit = kOrigin + kDirection * ((50.0f - kOrigin.z) / kDirection.z);
    char acPoint[48];
    std::snprintf(acPoint, sizeof(acPoint), "(%.0f,%.0f,0)", kHit.x, kHit.y);
    EXPECT_EQ(Take(), std::string("17: 55") + acPoint + " | all: 98" + acPoint);
}

// The move control with the interface's test window on the screen.
class RvPlayerMoveOverUiTest : public WithInputTestUi<RvPlayerMoveTaskTest>
{
};

// A press that begins over a window moves nothing, also when it is released over the field and
// while it is held there; the next press over the field moves.
TEST_F(RvPlayerMoveOverUiTest, APressBegunOverAWindowMovesNothing)
{
    const POINT kOver = m_pkUi->PointOver();
    ASSERT_GE(kOver.x, 0);
    MoveCursor(kOver.x + 20, kOver.y + 20);
    Frame();
    ASSERT_NE(KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()), 0);
    Button(true);
    Frame();
    MoveCursor(320, 240);
    Frame(600);
    EXPECT_EQ(Take(), "17: | all:");
    Button(false);
    Frame();
    EXPECT_EQ(Take(), "17: | all:");
    Button(true);
    Frame();
    EXPECT_EQ(Take(), "17: 56(z0) | all:");
    Button(false);
    Frame();
}

} // namespace rvplayermovetask_test
