/*
 * Drives a NiInputActionMap through a running NiDI8InputSystem with a simulated keyboard and
 * mouse, and checks the data that comes out. Actions are added to the map, SetActionMap binds them
 * to the open devices, and UpdateActionMaps turns simulated input into queued NiInputActionData.
 * The tests pop these and hand them back to the system's pool. Status and control of an action are
 * checked only after SetActionMap, since binding fills them in. The decoding of semantics and the
 * growth of the pool are tested without a system.
 */
#include "engine/collision/NiDI8InputSystem.h"

#include "engine/collision/NiInputActionMap.h"
#include "tests/engine/collision/InputFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::InputSystemTest;

class NiInputActionMapTest : public InputSystemTest
{
protected:
    void SetUp() override
    {
        InputSystemTest::SetUp();
        pkSystem = Start();
        pkSystem->OpenKeyboard();
        pkSystem->OpenMouse();
        spMap = new NiInputActionMap("Test", nullptr);
    }
    void TearDown() override
    {
        // The map reference is dropped last, so the map is still alive while the base fixture
        // tears down.
        pkSystem = nullptr;
        InputSystemTest::TearDown();
        spMap = nullptr;
    }

    // The values of the data queued this frame, oldest first; the queue is emptied.
    std::vector<int> Drain()
    {
        std::vector<int> kValues;
        // Popped data belongs to the caller until FreeActionData. The value is copied out first,
        // because a freed object can be handed out again by the pool.
        while (NiInputActionData* pkData = pkSystem->PopActionData()) {
            kValues.push_back(pkData->m_iValue);
            pkSystem->FreeActionData(pkData);
        }
        return kValues;
    }

    NiDI8InputSystem* pkSystem = nullptr;
    NiInputActionMapPtr spMap;
};

TEST(NiInputActionTest, SemanticsGiveTheirControls)
{
    // A key semantic carries its DIK value in the low bits: 0x2000001E gives 30, which is DIK_A.
    // Mouse axes count from one, so 0x40000001 gives axis 0 and 0x40000003 gives axis 2, while
    // 0x40001007 gives 7 unchanged. -1 is the answer where there is no control.
    struct Case
    {
        unsigned int uiSemantic;
        int iControl;
    } const akCases[] = {
        {0x10000001, 0x10001}, {0x10000004, 0x20002}, {0x10000005, -1}, {0x10000100, 0},
        {0x1000010F, 15},      {0x40000001, 0},       {0x40000003, 2},  {0x40001000, 0},
        {0x40001007, 7},       {0x2000001E, 30},      {0x20010000, -1}, {0x12345678, -1},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(GetControlFromSemantic(c.uiSemantic), c.iControl) << std::hex << c.uiSemantic;
    for (unsigned int uiSemantic : {0x20010001u, 0x40010001u, 0x40010100u, 0x10010002u, 0x10010100u, 0x10001005u})
        EXPECT_TRUE(NiInputSemanticIsUnbindable(uiSemantic)) << std::hex << uiSemantic;
    EXPECT_FALSE(NiInputSemanticIsUnbindable(0x2000001E));

    NiInputAction kAction("Jump", 1, 0x2000001E, 0, 0, 0, 0, 0);
    // EXPECT_EQ on two char pointers compares addresses, not text. Setting an equal name must
    // leave the stored string where it is.
    const char* pcKept = kAction.GetName();
    kAction.SetName("Jump");
    EXPECT_EQ(kAction.GetName(), pcKept);
    kAction.SetName("Run");
    EXPECT_STREQ(kAction.GetName(), "Run");
    kAction.SetName(nullptr);
    EXPECT_EQ(kAction.GetName(), nullptr);
}

TEST_F(NiInputActionMapTest, KeyActionsFireOnEdgesOrEveryFrame)
{
    NiInputAction* pkEdge = spMap->AddAction("Edge", 1, 0x2000001E, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(pkSystem->SetActionMap(spMap), 0u);
    EXPECT_EQ(pkEdge->m_uiStatus, NiInputAction::BOUND);
    EXPECT_EQ(pkEdge->m_iControl, 30);
    struct Frame
    {
        // A press gives 255 and a release gives 0, each once. The second frame holds the key and
        // the fourth leaves it up, so both give nothing.
        bool bDown;
        std::vector<int> kValues;
    } const akFrames[] = {{true, {255}}, {true, {}}, {false, {0}}, {false, {}}};
    for (const Frame& f : akFrames) {
        if (f.bDown)
            di::PressKey(di::DefaultKeyboard(), DIK_A);
        else
            di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
        ASSERT_EQ(pkSystem->UpdateActionMaps(), 0u);
        EXPECT_EQ(Drain(), f.kValues);
    }
    // The flag is changed on an action that is already bound and takes effect at the next update,
    // without another SetActionMap. A held key then gives 255 in every frame, and the frame of the
    // release gives 0.
    pkEdge->m_uiFlags = NiInputAction::CONTINUOUS;
    const Frame akContinuous[] = {{true, {255}}, {true, {255}}, {false, {0}}};
    for (const Frame& f : akContinuous) {
        if (f.bDown)
            di::PressKey(di::DefaultKeyboard(), DIK_A);
        else
            di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
        ASSERT_EQ(pkSystem->UpdateActionMaps(), 0u);
        EXPECT_EQ(Drain(), f.kValues);
    }
}

TEST_F(NiInputActionMapTest, MouseRangeActionReportsEnteringAndLeaving)
{
    // The range runs from 5 to 100. Motion 3 is outside and gives nothing, 10 enters and gives 1,
    // 50 stays inside, 200 leaves and gives 0, and the last 0 is still outside.
    NiInputAction* pkAction = spMap->AddAction("X", 2, 0x40000001, NiInputAction::RANGE, 0, 5, 100, 0, 0, 0, 0);
    pkSystem->SetActionMap(spMap);
    EXPECT_EQ(pkAction->m_iControl, 0);
    struct Frame
    {
        LONG lDx;
        std::vector<int> kValues;
    } const akFrames[] = {{3, {}}, {10, {1}}, {50, {}}, {200, {0}}, {0, {}}};
    for (const Frame& f : akFrames) {
        di::QueueMouseMove(di::DefaultMouse(), f.lDx, 0, 0);
        ASSERT_EQ(pkSystem->UpdateActionMaps(), 0u);
        EXPECT_EQ(Drain(), f.kValues) << f.lDx;
    }
}

TEST_F(NiInputActionMapTest, BindingRefusesDuplicatesAndUnbindableSemantics)
{
    NiInputAction* pkFirst = spMap->AddAction("A", 1, 0x2000001E, 0, 0, 0, 0, 0, 0, 0, 0);
    NiInputAction* pkSecond = spMap->AddAction("B", 2, 0x2000001E, 0, 0, 0, 0, 0, 0, 0, 0);
    NiInputAction* pkUnbindable = spMap->AddAction("C", 3, 0x20010005, 0, 0, 0, 0, 0, 0, 0, 0);
    // Same key as A, but with a modifier, so it does not count as a duplicate of A.
    NiInputAction* pkShifted =
        spMap->AddAction("D", 4, 0x2000001E, NiInputAction::USE_MODIFIERS, 0, 0, 0, 0, 0x40, 0, 0);
    // One refused action does not stop the others. The call returns an error although A and D are
    // bound, so the status of each action has to be read to know what works.
    EXPECT_EQ(pkSystem->SetActionMap(spMap), NIIERR_MAP_KEYBOARD);
    EXPECT_EQ(pkFirst->m_uiStatus, NiInputAction::BOUND);
    // A duplicate keeps status 0, which tells it apart from C, whose semantic can never be bound.
    EXPECT_EQ(pkSecond->m_uiStatus, 0u);
    EXPECT_EQ(pkUnbindable->m_uiStatus, NiInputAction::NOT_BINDABLE);
    EXPECT_EQ(pkShifted->m_uiStatus, NiInputAction::BOUND);
    EXPECT_EQ(pkSystem->GetKeyboard()->GetMappedActionCount(), 2u);
    // the same map again changes nothing; no map unbinds and drains
    EXPECT_EQ(pkSystem->SetActionMap(spMap), 0u);
    // A nonzero result comes with a completed unbinding here: the map is inactive and the keyboard
    // has no mapped actions left.
    EXPECT_EQ(pkSystem->SetActionMap(nullptr), NIIERR_MAP_KEYBOARD);
    EXPECT_FALSE(pkSystem->GetActionMapActive());
    EXPECT_EQ(pkSystem->GetKeyboard()->GetMappedActionCount(), 0u);
    EXPECT_EQ(pkSystem->PopActionData(), nullptr);
}

TEST_F(NiInputActionMapTest, QueueKeepsOrderAndThePoolReusesData)
{
    spMap->AddAction("A", 1, 0x2000001E, 0, 0, 0, 0, 7, 0, 0, 0);
    spMap->AddAction("S", 2, 0x2000001F, 0, 0, 0, 0, 8, 0, 0, 0);
    pkSystem->SetActionMap(spMap);
    EXPECT_EQ(pkSystem->PopActionData(), nullptr);
    di::PressKey(di::DefaultKeyboard(), DIK_A);
    ASSERT_EQ(pkSystem->UpdateActionMaps(), 0u);
    // A is still held, and without CONTINUOUS a held key adds nothing, so this update queues data
    // for S alone. Nothing was drained in between, so both wait in the queue.
    di::PressKey(di::DefaultKeyboard(), DIK_S);
    ASSERT_EQ(pkSystem->UpdateActionMaps(), 0u);
    ASSERT_EQ(pkSystem->GetActionDataCount(), 2u);
    // Walking with GetFirstActionData and GetNextActionData removes nothing, which is why the pop
    // further down still returns pkFirst.
    NiInputActionData* pkFirst = pkSystem->GetFirstActionData();
    NiInputActionData* pkSecond = pkSystem->GetNextActionData();
    EXPECT_EQ(pkSystem->GetNextActionData(), nullptr);
    EXPECT_EQ(pkFirst->m_uiAppData, 1u);
    EXPECT_EQ(pkFirst->m_uiContext, 7u);
    EXPECT_EQ(pkFirst->m_uiDeviceID, 1u);
    EXPECT_EQ(pkSecond->m_uiAppData, 2u);
    EXPECT_EQ(pkSecond->m_uiSequence, pkFirst->m_uiSequence + 1);
    EXPECT_EQ(pkSystem->PopActionData(), pkFirst);
    pkSystem->FreeActionData(pkFirst);
    pkSystem->FreeActionData(pkFirst); // given back twice: kept once
    // pkFirst is already back in the pool at this point and pkSecond is still queued, so releasing
    // all data adds exactly one free object.
    const unsigned int uiFree = pkSystem->GetActionDataPool()->GetFreeCount();
    pkSystem->ReleaseAllActionData();
    EXPECT_EQ(pkSystem->GetActionDataPool()->GetFreeCount(), uiFree + 1);
    EXPECT_EQ(pkSystem->GetActionDataCount(), 0u);
}

TEST(NiInputPoolTest, BlocksDoubleAndObjectsComeBack)
{
    NiInputPool<NiInputActionData> kPool(8);
    std::vector<NiInputActionData*> kTaken;
    for (int i = 0; i < 9; ++i)
        kTaken.push_back(kPool.Take());
    // The ninth take needs a second block of 16. The block size has then doubled again and is the
    // size the next block would have.
    EXPECT_EQ(kPool.GetBlockSize(), 32u); // 8, then 16
    EXPECT_EQ(kPool.GetTakenCount(), 9u);
    kPool.Give(kTaken[0]);
    // taking moves the last free entry (the one given back) to the front
    EXPECT_NE(kPool.Take(), kTaken[0]);
    EXPECT_EQ(kPool.Take(), kTaken[0]);
}

} // namespace
