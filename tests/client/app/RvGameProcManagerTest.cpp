#include "client/app/RvGameProcManager.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage83.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rvgameprocmanager_test {

// A process of any type that records the codes it receives and the request it was made from.
class ProcessProbe : public RvTask
{
public:
    ProcessProbe(int32_t iTypeId, const RvTaskMessage* pkRequest)
        : m_uiRequestCode(pkRequest ? pkRequest->GetCode() : 0),
          m_iRequestParam2(pkRequest ? pkRequest->GetParam2() : 0)
    {
        SetTypeId(iTypeId);
        SetName("ProcessProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kCodes.push_back(pkMessage->GetCode());
        if (auto* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkMessage))
            m_kForwardedValues.push_back(pkProc->GetValue(0));
        return true;
    }

    const uint32_t m_uiRequestCode;
    const int32_t m_iRequestParam2;
    std::vector<uint32_t> m_kCodes;
    std::vector<int32_t> m_kForwardedValues;
    int m_iNotified = 0;
};

template <int32_t TYPE> RvTask* CreateProbe(const RvTaskMessage* pkRequest)
{
    return new ProcessProbe(TYPE, pkRequest);
}

void NotifyProbe(RvTask* pkRunning, const RvTaskMessage*)
{
    ++static_cast<ProcessProbe*>(pkRunning)->m_iNotified;
}

// A constructor that gives a task of the wrong type.
RvTask* CreateWrongType(const RvTaskMessage* pkRequest)
{
    return new ProcessProbe(4242, pkRequest);
}

// The types the tests open, all with probes.
constexpr int32_t kProbeTypes[] = {20, 21, 26, 27, 30, 54, 56, 59, 69, 96, 144, 151, 158, 162, 186, 187, 24, 25};

// A task manager with a process manager in it and probes registered for the types above.
class ProcWorld
{
public:
    ProcWorld()
    {
        m_kManager.SetActive(true);
        m_pkProc = new RvGameProcManager;
        m_kManager.RegisterTask(m_pkProc, RvGameProcManager::TASK_NAME, 4, 0.0f, true, true);
        Register<20>();
        Register<21>();
        Register<26>();
        Register<27>();
        Register<30>();
        Register<54>();
        Register<56>();
        Register<59>();
        Register<69>();
        RvTaskFactory::Register(96, &CreateProbe<96>, &NotifyProbe);
        Register<144>();
        Register<151>();
        Register<158>();
        RvTaskFactory::Register(162, &CreateProbe<162>, &NotifyProbe);
        Register<186>();
        Register<187>();
        Register<24>();
        Register<25>();
        m_kManager.Tick(NextTime());
    }
    ~ProcWorld()
    {
        m_kManager.Shutdown();
        RvTaskFactory::UnregisterAll();
    }

    template <int32_t TYPE> void Register() { RvTaskFactory::Register(TYPE, &CreateProbe<TYPE>); }

    // Posts a message to the process manager and lets one tick deliver it and one more
    // start what it opened.
    void Post(RvTaskMessage* pkMessage)
    {
        m_kManager.PostMessageToType(pkMessage, RvGameProcManager::TYPE_ID);
        m_kManager.Tick(NextTime());
        m_kManager.Tick(NextTime());
    }
    void Post(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        Post(new RvTaskMessage(uiCode, iParam1, iParam2));
    }

    ProcessProbe* Process(int32_t iTypeId) { return dynamic_cast<ProcessProbe*>(m_kManager.FindTask(iTypeId)); }
    size_t CountOfType(int32_t iTypeId)
    {
        size_t uiCount = 0;
        m_kManager.ForEachTask([&](RvTask* pkTask) {
            if (pkTask->GetTypeId() == iTypeId)
                ++uiCount;
        });
        return uiCount;
    }
    float NextTime() { return m_fTime += 0.016f; }

    RvTaskManager m_kManager;
    RvGameProcManager* m_pkProc = nullptr;
    float m_fTime = 0.0f;
};

class RvGameProcManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        RvGameProcManager::RemoveProcessRule(54);
        RvTaskFactory::UnregisterAll();
    }
};

TEST_F(RvGameProcManagerTest, BlockAndPauseRulesByMessageSequence)
{
    // A step: a message to the manager (83 carries its kind in param1 here).
    struct Step
    {
        uint32_t uiCode;
        int32_t iParam1;
    };
    // What the slot of one type looks like afterwards.
    struct SlotWant
    {
        int32_t iType;
        size_t uiTasks; // tasks of the type alive
        int iState;     // 0 empty, 1 running, 2 paused
        int iBlock;
        int iPause;
    };
    struct Case
    {
        const char* pcWhat;
        std::vector<Step> kSteps;
        std::vector<SlotWant> kWant;
    } akCases[] = {
        {"a move process starts in its slot", {{55, 0}}, {{20, 1, 1, 0, 0}}},
        {"a second move ends the first: one process of type 20 is left", {{55, 0}, {56, 0}}, {{20, 1, 1, 0, 0}}},
        {"83 kind 0 (type 21) ends the running 20", {{55, 0}, {83, 0}}, {{20, 0, 0, 0, 0}, {21, 1, 1, 0, 0}}},
        {"83 kind 0 while a 21 runs is ignored", {{83, 0}, {83, 0}}, {{21, 1, 1, 0, 0}}},
        {"83 of an unknown kind starts nothing", {{83, 2}}, {{21, 0, 0, 0, 0}, {27, 0, 0, 0, 0}}},
        {"partner moves have their own rules: 26 ends 27, not 20",
         {{55, 0}, {83, 1}, {63, 0}},
         {{20, 1, 1, 0, 0}, {27, 0, 0, 0, 0}, {26, 1, 1, 0, 0}}},
        {"the logout request (30) ends the player's move", {{55, 0}, {25, 0}}, {{20, 0, 0, 0, 0}, {30, 1, 1, 0, 0}}},
        {"a second logout request while one runs is ignored", {{25, 0}, {25, 1}}, {{30, 1, 1, 0, 0}}},
        {"a pause before the start starts the process paused", {{20, 20}, {55, 0}}, {{20, 1, 2, 0, 1}}},
        {"one resume of two pauses leaves it paused", {{55, 0}, {20, 20}, {20, 20}, {21, 20}}, {{20, 1, 2, 0, 1}}},
        {"two pauses and two resumes run it again",
         {{55, 0}, {20, 20}, {20, 20}, {21, 20}, {21, 20}},
         {{20, 1, 1, 0, 0}}},
        {"a resume below 0 stays at 0", {{55, 0}, {21, 20}, {21, 20}}, {{20, 1, 1, 0, 0}}},
        {"a block refuses the start", {{22, 20}, {55, 0}}, {{20, 0, 0, 1, 0}}},
        {"a block leaving 0 ends the running process", {{55, 0}, {22, 20}}, {{20, 0, 0, 1, 0}}},
        {"unblocked, a process starts again", {{22, 20}, {23, 20}, {55, 0}}, {{20, 1, 1, 0, 0}}},
        {"19 ends the process of the type", {{55, 0}, {19, 20}}, {{20, 0, 0, 0, 0}}},
        {"19 for a type without a process changes nothing", {{55, 0}, {19, 21}}, {{20, 1, 1, 0, 0}}},
    };

    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ProcWorld kWorld;
        for (const Step& kStep : kCase.kSteps) {
            if (kStep.uiCode == 83)
                kWorld.Post(new RvTaskMessage83(kStep.iParam1, 100, 5, 300.0f));
            else
                kWorld.Post(kStep.uiCode, kStep.iParam1);
        }
        for (const SlotWant& kWant : kCase.kWant) {
            SCOPED_TRACE(kWant.iType);
            EXPECT_EQ(kWorld.CountOfType(kWant.iType), kWant.uiTasks);
            const RvGameProcManager::ProcessSlot* pkSlot = kWorld.m_pkProc->GetSlot(kWant.iType);
            RvGameProcManager::ProcessSlot kSlot = pkSlot ? *pkSlot : RvGameProcManager::ProcessSlot{0, 0, 0, 0};
            EXPECT_EQ(kSlot.m_iState, kWant.iState);
            EXPECT_EQ(kSlot.m_iBlockCount, kWant.iBlock);
            EXPECT_EQ(kSlot.m_iPauseCount, kWant.iPause);
            if (ProcessProbe* pkProcess = kWorld.Process(kWant.iType)) {
                EXPECT_EQ(kSlot.m_iSerial, pkProcess->GetSerial());
                EXPECT_EQ(pkProcess->IsPaused(), kWant.iState == 2);
            }
        }
    }
}

TEST_F(RvGameProcManagerTest, MoveProcessesAreRegisteredUnderTheirProcessNames)
{
    ProcWorld kWorld;
    kWorld.Post(62);
    ASSERT_NE(kWorld.Process(20), nullptr);
    EXPECT_STREQ(kWorld.Process(20)->GetName(), "PlayerStiff");
    EXPECT_EQ(kWorld.Process(20)->GetRunOrder(), 26);
    EXPECT_EQ(kWorld.Process(20)->m_uiRequestCode, 62u); // built from the start message
    kWorld.Post(new RvTaskMessage83(1, 100, 5, 300.0f));
    ASSERT_NE(kWorld.Process(27), nullptr);
    EXPECT_STREQ(kWorld.Process(27)->GetName(), "PartnerActivate");
    EXPECT_EQ(kWorld.Process(27)->GetRunOrder(), 161);
}

TEST_F(RvGameProcManagerTest, AStartRuleHoldsOtherTypesBackUntilItsProcessEnds)
{
    // While a yes/no dialog (54) runs, movement (20) is blocked and the keyboard task (25)
    // paused.
    RvGameProcManager::SetProcessRule({54, {}, {20, 0, 0, 0}, {25, 0, 0, 0}});
    ProcWorld kWorld;
    kWorld.Post(55);
    kWorld.m_pkProc->StartDefaultProc(); // brings the keyboard task (25)
    kWorld.m_kManager.Tick(kWorld.NextTime());
    ASSERT_NE(kWorld.Process(25), nullptr);

    kWorld.Post(846, 0); // the yes/no dialog
    ASSERT_NE(kWorld.Process(54), nullptr);
    EXPECT_EQ(kWorld.Process(20), nullptr); // the block ended the move
    EXPECT_TRUE(kWorld.Process(25)->IsPaused());
    kWorld.Post(55);
    EXPECT_EQ(kWorld.Process(20), nullptr); // and no move starts

    // The dialog ends itself: at the manager's next update its slot empties and the holds go.
    kWorld.Process(54)->End();
    kWorld.m_kManager.Tick(kWorld.NextTime());
    kWorld.m_kManager.Tick(kWorld.NextTime());
    EXPECT_EQ(kWorld.m_pkProc->GetSlot(20)->m_iBlockCount, 0);
    EXPECT_FALSE(kWorld.Process(25)->IsPaused());
    kWorld.Post(55);
    EXPECT_NE(kWorld.Process(20), nullptr);

    // Ended by message 19 instead, the same.
    kWorld.Post(846, 0);
    EXPECT_TRUE(kWorld.Process(25)->IsPaused());
    kWorld.Post(19, 54);
    EXPECT_EQ(kWorld.Process(54), nullptr);
    EXPECT_FALSE(kWorld.Process(25)->IsPaused());
    EXPECT_EQ(kWorld.m_pkProc->GetSlot(20)->m_iBlockCount, 0);
}

TEST_F(RvGameProcManagerTest, InterfaceRequestsOpenOrReachTheRunningTask)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iInterface;
        int32_t iType;
        const char* pcName;
        int32_t iRunOrder;
        uint32_t uiRunningGets; // what the running task receives on a second request; 0 none
        bool bNotified;
    } akCases[] = {
        // Plain: the second request leaves the running task alone.
        {"inventory", 6, 59, "InterfaceInventory", 43, 0, false},
        {"yes/no dialog", 0, 54, "InterfaceYesNo", 33, 0, false},
        // The wide dialog and the item detail get a copy of the request.
        {"wide yes/no", 17, 56, "InterfaceYesNoWide", 35, 846, false},
        {"item detail", 81, 151, "RvInterfaceItemDetail", 109, 846, false},
        // The time limit gets it as 902, the analysis 900.
        {"time limit", 88, 158, "InterfaceTimeLimit", 115, 902, false},
        {"analysis", 74, 144, "RvInterfaceAnalyze", 102, 900, false},
        // The tank and the skill learning have a running function of their own.
        {"tank", 93, 162, "RvInterfaceTank", 119, 0, true},
        {"learn skill", 22, 96, "InterfaceLearnSkill", 61, 0, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ProcWorld kWorld;
        kWorld.Post(new RvProcRequestMessage(kCase.iInterface, 7, 11, 12, 13));
        ProcessProbe* pkTask = kWorld.Process(kCase.iType);
        ASSERT_NE(pkTask, nullptr);
        EXPECT_STREQ(pkTask->GetName(), kCase.pcName);
        EXPECT_EQ(pkTask->GetRunOrder(), kCase.iRunOrder);
        EXPECT_EQ(pkTask->m_iRequestParam2, 7);
        EXPECT_TRUE(pkTask->IsAutoDelete());

        kWorld.Post(new RvProcRequestMessage(kCase.iInterface, 8, 21, 22, 23));
        EXPECT_EQ(kWorld.CountOfType(kCase.iType), 1u);
        EXPECT_EQ(kWorld.Process(kCase.iType), pkTask);
        std::vector<uint32_t> kWant;
        if (kCase.uiRunningGets)
            kWant.push_back(kCase.uiRunningGets);
        EXPECT_EQ(pkTask->m_kCodes, kWant);
        if (kCase.uiRunningGets == 846 || kCase.uiRunningGets == 902) {
            // The copy keeps the request's payload.
            EXPECT_EQ(pkTask->m_kForwardedValues, std::vector<int32_t>{21});
        }
        EXPECT_EQ(pkTask->m_iNotified, kCase.bNotified ? 1 : 0);
    }
}

TEST_F(RvGameProcManagerTest, WhatCannotBeOpenedOpensNothing)
{
    ProcWorld kWorld;
    const size_t uiTasks = kWorld.m_kManager.GetTaskCount();
    // An interface number the manager does not know.
    std::unique_ptr<RvTaskMessage> kUnknown(new RvProcRequestMessage(44, 0, 0, 0, 0));
    EXPECT_EQ(kWorld.m_pkProc->StartProcess(kUnknown.get()), nullptr);
    // A known one whose task nobody registered yet (the party information, type 88).
    std::unique_ptr<RvTaskMessage> kParty(new RvTaskMessage(846, 15));
    EXPECT_EQ(kWorld.m_pkProc->StartProcess(kParty.get()), nullptr);
    EXPECT_EQ(kWorld.m_pkProc->GetSlot(88), nullptr);
    // A constructor that makes a task of another type: refused and deleted.
    RvTaskFactory::Register(88, &CreateWrongType);
    const int iLive = RvTask::GetLiveCount();
    EXPECT_EQ(kWorld.m_pkProc->StartProcess(kParty.get()), nullptr);
    EXPECT_EQ(RvTask::GetLiveCount(), iLive);
    // A message that is not a start message.
    std::unique_ptr<RvTaskMessage> kOther(new RvTaskMessage(999));
    EXPECT_EQ(kWorld.m_pkProc->StartMessageProcess(kOther.get()), nullptr);
    EXPECT_EQ(kWorld.m_kManager.GetTaskCount(), uiTasks);
}

TEST_F(RvGameProcManagerTest, DialogRequestsAndShopsReachTheirTasks)
{
    ProcWorld kWorld;
    // The dialog request's own class arrives at the dialog, copied when one runs.
    kWorld.Post(new RvDialogRequestMessage(
        {.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .firstValue = 258, .secondValue = 927, .text1 = "discard?"}));
    ProcessProbe* pkWide = kWorld.Process(56);
    ASSERT_NE(pkWide, nullptr);
    kWorld.Post(new RvDialogRequestMessage(
        {.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .firstValue = 258, .secondValue = 928, .text1 = "again?"}));
    EXPECT_EQ(pkWide->m_kCodes, std::vector<uint32_t>{846});

    // Shop kind 3 is the repair shop; a second request leaves it.
    kWorld.Post(860, 3);
    ProcessProbe* pkRepair = kWorld.Process(69);
    ASSERT_NE(pkRepair, nullptr);
    EXPECT_STREQ(pkRepair->GetName(), "InterfaceShopRepair");
    EXPECT_EQ(pkRepair->GetRunOrder(), 148);
    kWorld.Post(860, 3);
    EXPECT_EQ(kWorld.CountOfType(69), 1u);
    // A kind outside 1-7 opens nothing.
    kWorld.Post(860, 9);
    EXPECT_EQ(kWorld.Process(69), pkRepair);
}

TEST_F(RvGameProcManagerTest, DefaultProcessesStartInOrderOnceEach)
{
    ProcWorld kWorld;
    // The request update (186) is there already; only the registered types start.
    RvTask* pkExisting = new ProcessProbe(186, nullptr);
    kWorld.m_kManager.RegisterTask(pkExisting, "Existing", 50, 0.0f, true, true);
    kWorld.m_pkProc->StartDefaultProc();
    kWorld.m_pkProc->StartDefaultProc();
    kWorld.m_kManager.Tick(kWorld.NextTime());

    EXPECT_EQ(kWorld.CountOfType(186), 1u);
    EXPECT_EQ(kWorld.m_kManager.FindTask(186), pkExisting);
    ASSERT_EQ(kWorld.CountOfType(187), 1u);
    EXPECT_STREQ(kWorld.Process(187)->GetName(), "SearchListUpdate");
    EXPECT_EQ(kWorld.Process(187)->GetRunOrder(), 18);
    ASSERT_EQ(kWorld.CountOfType(24), 1u);
    EXPECT_STREQ(kWorld.Process(24)->GetName(), "CursorPick");
    ASSERT_EQ(kWorld.CountOfType(25), 1u);
    EXPECT_STREQ(kWorld.Process(25)->GetName(), "KeyboardOperate");
    // Standing processes are the manager's too: 19 ends them.
    kWorld.Post(19, 24);
    EXPECT_EQ(kWorld.CountOfType(24), 0u);
}

} // namespace rvgameprocmanager_test
