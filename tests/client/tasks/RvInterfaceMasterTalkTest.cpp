// The shop keeper's balloon: the text of the shop and talk kind with its number, gone ten seconds after the last
// text, and silent while the COMP shop is open.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "platform/testing/clock.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// The real talk task runs against a balloon that records the texts and the mode it is given. SetUp
// writes the shop texts as encrypted table files, starts the game and registers this class under
// the speech balloon's name, so the window the task opens is the recorder. The test then posts
// talk messages, moves the fake clock and compares the recorded texts with the task's shown time.
// The class has to be registered before the talk task is added, because the balloon exists as soon
// as the task does.
class ShopBalloon : public ui_test::TestWindow, public KvSpeechBalloon
{
public:
    void SetAnchor(int32_t, int32_t, bool) override {}
    void SetDim(bool) override {}
    void SetMode(int32_t iMode) override { m_iMode = iMode; }
    void SetText(const char16_t* pcText, bool) override { m_kTexts.push_back(GString(pcText).ToUtf8()); }
    static GCtrl* Construct(int32_t) { return new ShopBalloon; }
    std::vector<std::string> m_kTexts;
    // Starts at -1, so the later check for 0 proves that the task set a mode.
    int32_t m_iMode = -1;
};

// Carries nothing but the type id; its presence among the tasks is enough to count as an open COMP
// shop.
class CompShop : public RvTask
{
public:
    CompShop() { SetTypeId(RvInterfaceMasterTalk::COMP_SHOP_TYPE); }
};

class MasterTalkTest : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // Types that get no probe task from the fixture. A probe of the COMP shop type would pass
        // for an open shop and silence the balloon.
        return {
            RV_TASK_TYPE_GAME_PROC_MANAGER,     RV_TASK_TYPE_INTERFACE_YES_NO,      RV_TASK_TYPE_INTERFACE_YES_NO_EDIT,
            RV_TASK_TYPE_INTERFACE_YES_NO_WIDE, RV_TASK_TYPE_INTERFACE_CALCULATOR,  RV_TASK_TYPE_INTERFACE_SYSTEM_MSG,
            RV_TASK_TYPE_INTERFACE_COMP_SHOP,   RV_TASK_TYPE_INTERFACE_MASTER_TALK, RV_TASK_TYPE_GAME_INFO};
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        // Both ids belong to shop 3: 301 is talk kind 1, and 310 is kind 10, whose text takes a
        // number at %d.
        const std::pair<std::string, std::string> akFiles[] = {
            {"BinaryData/Shield/CMessageData_Shop.bin",
             catalogue_test::MessageRecordFile({{301, "いらっしゃい"}, {310, "あと%d回直せます"}})},
            {"BinaryData/Shield/CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema}};
        for (const auto& kFile : akFiles) {
            Data().Write(kFile.first, kFile.second);
            char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
            ASSERT_EQ(EncryptFileInPlace((Data() / kFile.first).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
            std::remove(acBackup);
        }
        StartGame();
        RegisterWindowClass("RvUI_Window_SpeechBalloon", &ShopBalloon::Construct);
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Settle();
    }
    ShopBalloon* BalloonOf(const RvInterfaceMasterTalk* pkTalk)
    {
        return dynamic_cast<ShopBalloon*>(KvUI_GFCManager::GetWindowCtrl(pkTalk->GetBalloonHandle()));
    }
};

TEST_F(MasterTalkTest, TheShopTextShowsForTenSecondsAndNotBesideTheCompShop)
{
    RvInterfaceMasterTalk* pkTalk =
        AddTask(new RvInterfaceMasterTalk(3, 1), RvInterfaceMasterTalk::RUN_ORDER);
    ShopBalloon* pkBalloon = BalloonOf(pkTalk);
    ASSERT_NE(pkBalloon, nullptr);
    ASSERT_EQ(pkBalloon->m_kTexts.size(), 1u);
    EXPECT_EQ(pkBalloon->m_kTexts, std::vector<std::string>{"いらっしゃい"});
    EXPECT_EQ(pkBalloon->m_iMode, 0);
    // A partial repair: the number travels in the sender field.
    Tasks()->PostMessageToType(new RvTaskMessage(0, 3, 10), RvInterfaceMasterTalk::TYPE_ID, 0.0f, RV_TASK_TYPE_DRAW2D);
    Settle();
    // Shop 3 and kind 10 select text 310; the sender type RV_TASK_TYPE_DRAW2D supplies the 4 that
    // replaces %d.
    EXPECT_EQ(pkBalloon->m_kTexts.back(), "あと4回直せます");
    EXPECT_EQ(pkBalloon->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    // Ten seconds after the last text the balloon goes, though the shop stays.
    plat::testing::AdvanceFakeClock(9000);
    Frame();
    EXPECT_NE(pkTalk->GetShownAt(), 0u);
    plat::testing::AdvanceFakeClock(1100);
    // 9000 + 1100 = 10100 ms since the last text, just past the limit; a shown time of 0 means
    // that nothing is showing.
    Frame();
    EXPECT_EQ(pkTalk->GetShownAt(), 0u);
    EXPECT_TRUE(pkBalloon->IsClosed(true));
    // With the COMP shop open nothing is said.
    AddTask(new CompShop, 50);
    Settle();
    Tasks()->PostMessageToType(new RvTaskMessage(0, 3, 1), RvInterfaceMasterTalk::TYPE_ID);
    Settle();
    // Still the greeting and the repair text. Kind 1 has a text, as the greeting showed, so the
    // silence comes from the COMP shop.
    EXPECT_EQ(pkBalloon->m_kTexts.size(), 2u);
    EXPECT_EQ(pkTalk->GetShownAt(), 0u);
}

} // namespace
} // namespace window_test
