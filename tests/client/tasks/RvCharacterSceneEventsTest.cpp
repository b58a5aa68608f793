// The character scene on the window test host with the UI's side installed: clicks and list choices in the
// selection and creation windows reach the selection task (84) and the creation task (83) as the scene's
// task messages, and a lost connection's notice, once acknowledged, leads back to the title scene.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvCharacterScene.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTitleScene.h"
#include "client/tasks/RvCharacterSceneEvents.h"

#include <set>
#include <string>

namespace window_test {
namespace {

constexpr int32_t SELECT_TASK = RV_TASK_TYPE_CHARA_SELECT;
constexpr int32_t MAKE_TASK = RV_TASK_TYPE_CHARA_MAKE;

class CharacterSceneEvents : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RvCharacterScene::TYPE_ID, RvTitleScene::TYPE_ID}; }
    void SetUp() override
    {
        WindowTest::SetUp();
        // The selection and creation windows stand in as the host's window, each opened alone.
        std::set<std::string> kClasses;
        for (int32_t iId : {266, 267, 268, 384})
            kClasses.insert(RvUI_InterfaceManager::GetWindowClassName(iId, nullptr));
        for (const std::string& kClass : kClasses)
            RegisterWindow<HostTestWindow>(kClass.c_str());
        RegisterListedWindow("RvUI_Window_SystemMsg");
        GfcTexts({{86000, "OK"}});
        ClientTexts({{22001, "サーバーとの接続が切れました"}});
        RvCharacterSceneEvents::Install();
        Start();
        m_pkScene = AddTask(new RvCharacterScene, RvSceneTask::RUN_ORDER);
        Settle();
        TakeMessages();
    }
    void TearDown() override
    {
        SetCharacterSceneUI(nullptr);
        WindowTest::TearDown();
    }
    // What reached the two tasks, "<type>:<code>(<param1>,<param2>)".
    std::vector<std::string> Delivered()
    {
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (kRecord.iTargetType == SELECT_TASK || kRecord.iTargetType == MAKE_TASK)
                kOut.push_back(std::to_string(kRecord.iTargetType) + ":" + std::to_string(kRecord.uiCode) + "(" +
                               std::to_string(kRecord.iParam1) + "," + std::to_string(kRecord.iParam2) + ")");
        return kOut;
    }
    // A list choice as the window's list posts it.
    void Choose(int32_t iHandle, int32_t iSubId, int32_t iPosition)
    {
        KvUI_ComboBoxEvent* pkEvent = new KvUI_ComboBoxEvent();
        pkEvent->m_kGCD = GCD(iHandle, 15, iSubId);
        pkEvent->selectedIndex = iPosition;
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
    }

    RvCharacterScene* m_pkScene = nullptr;
};

TEST_F(CharacterSceneEvents, ButtonsAndListsOfTheLoginWindowsReachTheirTasks)
{
    struct Case
    {
        int32_t iWindowId;
        bool bList;
        std::vector<std::string> kDelivered;
    };
    // The host window's Start button is main index 2, sub id 7; the list choice is position 5 of sub id 3.
    const Case akCases[] = {
        {RV_WINDOW_CHARA_SELECT2, false, {"84:0(2,7)"}}, // selection window
        {RV_WINDOW_CHARA_MAKE, false, {"83:0(2,7)"}},    // creation window
        {268, false, {"83:0(2,7)"}},                     // world selection
        {266, false, {}},                                // the first selection form is not read by the scene
        {384, true, {"84:1(5,3)"}},
        {267, true, {"83:1(5,3)"}},
        {268, true, {}}, // the world selection's lists are not read
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.iWindowId) + (kCase.bList ? " list" : " button"));
        const int32_t iHandle = Open(kCase.iWindowId);
        ASSERT_NE(iHandle, 0);
        if (kCase.bList)
            Choose(iHandle, 3, 5);
        else
            ASSERT_TRUE(Click(Find(WindowOf(iHandle), "Start")));
        Settle();
        EXPECT_EQ(Delivered(), kCase.kDelivered);
        // The scene empties the queue: nothing is left for a second reader.
        EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
        Close(kCase.iWindowId);
        Settle();
    }
}

TEST_F(CharacterSceneEvents, MessagesOfTheCreationTaskAreForwarded)
{
    const struct
    {
        uint32_t uiCode;
        int32_t iParam1;
        const char* pcDelivered;
    } akCases[] = {
        {4, 0, "84:4(0,0)"}, // back to the selection
        {5, 3, "83:5(3,0)"}, // the creation window for world 3
        {6, 9, "83:6(0,0)"}, // world selection
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.uiCode);
        Tasks()->PostMessageToType(new RvTaskMessage(kCase.uiCode, kCase.iParam1), RvCharacterScene::TYPE_ID);
        Settle();
        EXPECT_EQ(Delivered(), std::vector<std::string>{kCase.pcDelivered});
    }
    // Not addressed to the scene: not forwarded.
    Tasks()->PostMessage(new RvTaskMessage(4));
    Settle();
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(CharacterSceneEvents, ALostConnectionsNoticeLeadsBackToTheTitle)
{
    const int32_t iMessage = RvUI_InterfaceManager::GetWindow(RV_WINDOW_SYSTEM_MSG_0);
    ASSERT_NE(iMessage, 0);
    EXPECT_EQ(WindowOf(iMessage)->GetState(), 4); // made at the start, closed
    Tasks()->PostMessage(new RvTaskMessage(139));
    Settle();
    ASSERT_EQ(WindowOf(iMessage)->GetState(), 1);
    EXPECT_EQ(TextOf("SystemMsg/Message"), "サーバーとの接続が切れました");
    EXPECT_NE(Tasks()->FindTask(RvCharacterScene::TYPE_ID), nullptr);

    ASSERT_TRUE(Click("SystemMsg/Ok"));
    Settle();
    EXPECT_EQ(Tasks()->FindTask(RvCharacterScene::TYPE_ID), nullptr);
    EXPECT_NE(Tasks()->FindTask(RvTitleScene::TYPE_ID), nullptr);
    EXPECT_EQ(WindowOf(iMessage)->GetState(), 4);
    // The login's tasks end (the probes of their types among them) and the screen fades out over 2 s.
    for (int32_t iType : {SELECT_TASK, MAKE_TASK, RV_TASK_TYPE_LOBBY_NETWORK})
        EXPECT_EQ(Tasks()->FindTask(iType), nullptr) << iType;
    bool bFade = false;
    for (const TaskMessageRecord& kRecord : Messages())
        bFade |= kRecord.uiCode == RV_TMES_FADE_OUT && kRecord.iParam1 == 2000;
    EXPECT_TRUE(bFade);
}

} // namespace
} // namespace window_test
