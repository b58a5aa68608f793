#pragma once
// The dialog tasks on the window test host as the game runs them: the real game process manager opens a
// task from its 846 request through the task factory (the tasks library's list), the task opens its real
// window, a click there goes through the interface-event task back to the task, and the answer reaches every
// task (the host's probes record it).

#include "client/app/RvTaskTypes.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskMessageCodes.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <algorithm>
#include <set>
#include <vector>

namespace window_test {

class DialogTaskTest : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_GAME_PROC_MANAGER,     RV_TASK_TYPE_INTERFACE_YES_NO,
                RV_TASK_TYPE_INTERFACE_YES_NO_EDIT, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                RV_TASK_TYPE_INTERFACE_CALCULATOR,  RV_TASK_TYPE_INTERFACE_SYSTEM_MSG};
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        for (const RvUI_WindowClassList::Entry& kEntry : RvUI_WindowClassList::GetEntries())
            RegisterListedWindow(kEntry.pcClassName);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
    }
    // The UI with the dialogs' texts and the game process manager.
    void StartGame(const Texts& kGfcTexts = {})
    {
        GfcTexts({{83000, "はい"},
                  {83001, "いいえ"},
                  {84000, "決定"},
                  {84001, "取消"},
                  {86000, "OK"},
                  {27000, "OK"},
                  {27001, "キャンセル"},
                  {27100, "%d～%d"}});
        GfcTexts(kGfcTexts);
        Start();
        m_pkProc = AddTask(new RvGameProcManager, 1);
        Settle();
        TakeMessages();
    }
    void Post(RvTaskMessage* pkMessage, int32_t iType = RV_TASK_TYPE_GAME_PROC_MANAGER)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
    }
    // A request to the game process manager, and the frames its task needs to start and show its window.
    void Request(RvTaskMessage* pkMessage)
    {
        Post(pkMessage);
        Run();
    }
    // Frames until the tasks have started, ended and been deleted as their messages ask.
    void Run()
    {
        Settle();
        Frame();
        Frame();
        Settle();
    }
    // Message 19 for the type to the game process manager, and the frames until the task is deleted.
    void EndTask(int32_t iTypeId) { Request(new RvTaskMessage(RV_TMES_END_PROCESS, iTypeId, 0)); }
    // The messages of one code that reached every task.
    std::vector<TaskMessageRecord> Answers(uint32_t uiCode) const
    {
        std::vector<TaskMessageRecord> kOut;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode && kRecord.iTargetType == 0)
                kOut.push_back(kRecord);
        return kOut;
    }
    template <class Window> Window* WindowById(int32_t iWindowId)
    {
        return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
    }
    int32_t StateOf(int32_t iWindowId)
    {
        KvUI_WindowCtrl* pkWindow = WindowOf(RvUI_InterfaceManager::GetWindow(iWindowId));
        return pkWindow ? pkWindow->GetState() : 0;
    }

    RvGameProcManager* m_pkProc = nullptr;
};

} // namespace window_test
