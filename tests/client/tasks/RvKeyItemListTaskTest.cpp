// The two key-item tasks with their window: the held key items of the own player's data, ordered by the key-item
// table's sort numbers, rebuilt after the key-item packet, and the window's close ending the task.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Precious.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/tasks/RvInterfacePreciousListTask.h"
#include "client/tasks/RvInterfacePreciousTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// Checks the two key-item lists against a small table written to disk in the game's encrypted
// table format. The fixture writes the table, starts the host, adds an own player holding chosen
// items and then the game information task; each test opens a task and reads the list back from
// its window. Both tasks sort by the table's sort number but differ in hidden items and
// description length. Ending is a two-step affair: the window's close message makes the task ask
// the process manager for its end, and the test then ends it.
struct KeyItem
{
    uint8_t ucNumber;
    uint16_t usSort;
    std::string kName;
    std::string kDescription;
    bool bHidden;
};

// 300 bytes of three-byte characters: the HUD task keeps 63 of them (189 bytes), the social list all.
const std::string kLongText = [] {
    std::string kText;
    for (int i = 0; i < 100; ++i)
        kText += "あ";
    return kText;
}();

// Item 9 is in the table but not held, and 77 is held but not in the table, so neither may show
// up. Item 8 is hidden, and 5 and 7 compete for sort number 9.
const std::vector<KeyItem> kTable = {
    {5, 9, "銅の鍵", "扉を開ける", false},   {200, 3, "古い地図", kLongText, false},
    {7, 9, "銀の鍵", "宝箱を開ける", false}, // the same sort number as 5: the higher number stays
    {8, 1, "秘密の紙", "見えない", true},    {9, 2, "持っていない鍵", "", false},
};

class KeyItemTasks : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_PLAYER_INFO, RvGameInfoTask::TYPE_ID}; }

    void SetUp() override
    {
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        GfcTexts({{8100, "だいじなもの"}, {8101, "キーアイテム"}, {8000, "閉じる"}});
        RegisterListedWindow("RvUI_Window_Precious");
        // The table files have to be in place before the game information task is added further
        // down.
        WriteKeyItemTable();
        Start();
        m_pkPlayer = AddTask(new OwnPlayerStandIn, 1);
        m_pkPlayer->HoldKeyItems({5, 200, 7, 8, 77});
        AddTask(new RvGameInfoTask, 2);
        Settle();
    }
    // The host goes down before the task list is unregistered, the reverse of the order in SetUp.
    void TearDown() override
    {
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
    }
    void WriteKeyItemTable()
    {
        RvTableFileWriter kWriter(0);
        for (const KeyItem& kItem : kTable) {
            // The record starts zero-filled, so a name or description shorter than its field is
            // followed by a zero byte. Its 880 bytes must agree with the size given in the format
            // file below.
            std::string kRecord(880, '\0');
            kRecord[RvKeyItemField::NUMBER] = static_cast<char>(kItem.ucNumber);
            std::memcpy(&kRecord[RvKeyItemField::SORT], &kItem.usSort, sizeof(kItem.usSort));
            std::memcpy(&kRecord[RvKeyItemField::NAME], kItem.kName.data(), kItem.kName.size());
            std::memcpy(&kRecord[RvKeyItemField::DESCRIPTION], kItem.kDescription.data(), kItem.kDescription.size());
            kRecord[RvKeyItemField::HIDDEN] = kItem.bHidden ? 1 : 0;
            kWriter.BeginRecord();
            kWriter.AddBytes(kRecord.data(), kRecord.size());
        }
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        // The files are written plain and then encrypted in place with the key the client's cipher
        // settings hold.
        FileCipherSettings::CopyKey(aucKey);
        const std::pair<std::string, std::string> akFiles[] = {
            {"BinaryData/Shield/CKeyItemData.bin", kWriter.Bytes()},
            {"BinaryData/Shield/CKeyItemDataFormat.txt", "ary\tu8\t880\tbytes\n"}};
        for (const auto& kFile : akFiles) {
            Data().Write(kFile.first, kFile.second);
            char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
            EXPECT_EQ(EncryptFileInPlace((Data() / kFile.first).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
            // The encryption reports the path of a backup file; it is removed so that it does not
            // stay behind.
            std::remove(acBackup);
        }
    }
    static RvUI_Window_Precious* WindowOfId(int32_t iWindowId)
    {
        return KvUI_Cast<RvUI_Window_Precious>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
    }
    static std::vector<std::string> Names(const RvUI_Window_Precious& kWindow)
    {
        std::vector<std::string> kNames;
        for (const KeyItemEntry& kEntry : kWindow.GetItemList())
            kNames.push_back(kEntry.name);
        return kNames;
    }
    // Taking the messages empties the record, so each call reports the requests since the last
    // one. Only end requests addressed to the process manager count, and each yields the task type
    // it names.
    std::vector<int32_t> EndRequests()
    {
        std::vector<int32_t> kEnded;
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (kRecord.iTargetType == RV_TASK_TYPE_GAME_PROC_MANAGER && kRecord.uiCode == RV_TMES_END_PROCESS)
                kEnded.push_back(kRecord.iParam1);
        return kEnded;
    }

    OwnPlayerStandIn* m_pkPlayer = nullptr;
};

// Held are 5, 200, 7, 8 and 77. By sort number that gives 8 (1), 200 (3) and then 7, which
// displaces 5 at number 9; 77 has no record. The second list also drops the hidden 8.
TEST_F(KeyItemTasks, EachTaskListsTheHeldItemsBySortNumber)
{
    struct Case
    {
        int32_t iType;
        int32_t iWindowId;
        std::vector<std::string> kNames;
        size_t uiMapBytes; // of the description of "古い地図"
    };
    // The limit of 191 bytes falls inside a character: 63 characters take 189 bytes and a 64th
    // would need 192, so 189 remain.
    const std::vector<Case> kCases = {
        // The HUD's list keeps the hidden item and cuts descriptions to 191 bytes between characters.
        {RvInterfacePreciousTask::TYPE_ID, RvInterfacePreciousTask::WINDOW_ID, {"秘密の紙", "古い地図", "銀の鍵"}, 189},
        {RvInterfacePreciousListTask::TYPE_ID, RvInterfacePreciousListTask::WINDOW_ID, {"古い地図", "銀の鍵"}, 300},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iType);
        ASSERT_NE(OpenTask(kCase.iType), nullptr);
        Settle();
        RvUI_Window_Precious* pkWindow = WindowOfId(kCase.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_TRUE(pkWindow->IsVisible());
        EXPECT_EQ(Names(*pkWindow), kCase.kNames);
        for (const KeyItemEntry& kEntry : pkWindow->GetItemList()) {
            if (std::string(kEntry.name) == "古い地図") {
                EXPECT_EQ(kEntry.description, kLongText.substr(0, kCase.uiMapBytes));
            }
        }
        SaveScreen(std::string("KeyItems-") + std::to_string(kCase.iType));
    }
}

// Changing the player's data alone leaves the window as it was; message 404 triggers the rebuild.
// Two of them in a row must give the same list as one.
TEST_F(KeyItemTasks, TheKeyItemPacketRebuildsTheListOnTheNextRun)
{
    ASSERT_NE(OpenTask(RvInterfacePreciousTask::TYPE_ID), nullptr);
    Settle();
    RvUI_Window_Precious* pkWindow = WindowOfId(RvInterfacePreciousTask::WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    m_pkPlayer->HoldKeyItems({5});
    EXPECT_EQ(Names(*pkWindow).size(), 3u); // nothing changes before the packet
    Tasks()->PostMessage(new RvTaskMessage(404));
    Tasks()->PostMessage(new RvTaskMessage(404));
    Settle();
    // Item 5 appears now that 7 is no longer held: items compete for a sort number among those
    // held, not within the whole table.
    EXPECT_EQ(Names(*pkWindow), std::vector<std::string>{"銅の鍵"});
    m_pkPlayer->HoldKeyItems({});
    Tasks()->PostMessage(new RvTaskMessage(404));
    Settle();
    EXPECT_TRUE(Names(*pkWindow).empty());
    // An empty list must also hide the row widgets, or the last item would stay on screen.
    EXPECT_FALSE(pkWindow->GetRow(0)->IsVisible());
}

// Each task listens to its own window's message code. Parameter 1 changes nothing, while 0 hides
// the window and requests the task's end.
TEST_F(KeyItemTasks, OnlyTheCloseMessageEndsTheTask)
{
    struct Case
    {
        int32_t iType;
        int32_t iWindowId;
        uint32_t uiCode;
    };
    for (const Case& kCase :
         {Case{RvInterfacePreciousTask::TYPE_ID, RV_WINDOW_PRECIOUS_1, RvTaskMessage957::CODE},
          Case{RvInterfacePreciousListTask::TYPE_ID, RV_WINDOW_PRECIOUS_0, RV_TMES_PRECIOUS_LIST_WINDOW}}) {
        SCOPED_TRACE(kCase.iType);
        ASSERT_NE(OpenTask(kCase.iType), nullptr);
        Settle();
        // Clears the messages caused by opening, so that the end requests counted below come from
        // the close messages.
        TakeMessages();
        Tasks()->PostMessageToType(new RvTaskMessage(kCase.uiCode, 1), kCase.iType);
        Settle();
        EXPECT_TRUE(EndRequests().empty());
        EXPECT_TRUE(WindowOfId(kCase.iWindowId)->IsVisible());
        Tasks()->PostMessageToType(new RvTaskMessage(kCase.uiCode, 0), kCase.iType);
        Settle();
        EXPECT_EQ(EndRequests(), std::vector<int32_t>{kCase.iType});
        EXPECT_FALSE(WindowOfId(kCase.iWindowId)->IsVisible());
        // The task has merely asked for its end, so the test carries it out before the next case.
        Tasks()->EndTaskByType(kCase.iType);
        Settle();
    }
}

} // namespace
} // namespace window_test
