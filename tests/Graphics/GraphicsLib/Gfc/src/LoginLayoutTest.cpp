// The saved window layout across sessions: the logout task writes it when it ends and the login task reads
// it back when the player enters the field, both through the application's UI hooks and the real task manager.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/UIManagerHooks.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvLoginTask.h"
#include "client/app/RvLogoutTask.h"
#include "client/app/RvTaskManager.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <filesystem>

namespace ui_test {
namespace {

class LoginLayoutTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterClass<30>("RvUI_Window_BICharacterStatusOfParty"); // 3
        RegisterClass<31, 1>("RvUI_Window_Map");                    // 269, resizable
        std::filesystem::create_directories(Data().Path() + "/Interface");
        InstallUIManagerHooks();
        StartUi();
        m_kManager.SetActive(true);
        m_pkParty = Create(3);
        m_pkMap = Create(269);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        RvClientApplication::SetUIHooks(RvClientApplication::UIHooks());
        UiTest::TearDown();
    }
    TestWindow* Create(int32_t iId) { return Window(RvUI_InterfaceManager::CreateWindow(iId, nullptr, nullptr, true)); }
    bool LayoutFileExists() const { return std::filesystem::exists(Data().Path() + "/Interface/IFSaveData.bin"); }

    // A login up to the field entry; the task stays registered until EndTask.
    RvLoginTask* Login()
    {
        RvLoginTask* pkLogin = new RvLoginTask;
        m_iLogin = m_kManager.RegisterTask(pkLogin, RvLoginTask::TASK_NAME, 20, 0.0f, true, true);
        pkLogin->PopRequest();
        return pkLogin;
    }
    // A logout that asks the server nothing (mode 2), ended as the process manager ends it.
    void Logout()
    {
        m_kManager.EndTaskBySerial(m_iLogin);
        const int32_t iLogout =
            m_kManager.RegisterTask(new RvLogoutTask(2, 0), RvLogoutTask::TASK_NAME, 20, 0.0f, true, true);
        m_kManager.Tick(0.1f);
        m_kManager.EndTaskBySerial(iLogout);
        m_kManager.Tick(0.2f);
        ASSERT_FALSE(m_kManager.TaskExistsBySerial(iLogout));
    }
    void ExpectAt(TestWindow* pkWindow, int iLeft, int iTop) const
    {
        EXPECT_EQ(pkWindow->GetRect().left, iLeft);
        EXPECT_EQ(pkWindow->GetRect().top, iTop);
    }

    RvTaskManager m_kManager;
    int32_t m_iLogin = 0;
    TestWindow* m_pkParty = nullptr;
    TestWindow* m_pkMap = nullptr;
};

TEST_F(LoginLayoutTest, ALogoutSavesTheLayoutAndTheNextLoginRestoresIt)
{
    const GRect kPartyDefault = m_pkParty->GetRect();
    const GRect kMapDefault = m_pkMap->GetRect();

    // First login: no file yet, every window keeps its default position.
    ASSERT_FALSE(LayoutFileExists());
    RvLoginTask* pkLogin = Login();
    EXPECT_TRUE(pkLogin->IsWindowLayoutLoaded());
    ExpectAt(m_pkParty, kPartyDefault.left, kPartyDefault.top);
    ExpectAt(m_pkMap, kMapDefault.left, kMapDefault.top);

    // The player arranges the windows and logs out: the file is written.
    m_pkParty->MoveTo(120, 80);
    m_pkMap->SetPlacement(0x4, 10, 20, 220, 140);
    Logout();
    ASSERT_TRUE(LayoutFileExists());

    // The windows move meanwhile; the next login puts them back.
    m_pkParty->MoveTo(0, 0);
    m_pkMap->SetPlacement(0x4, 0, 0, 50, 50);
    pkLogin = Login();
    ExpectAt(m_pkParty, 120, 80);
    ExpectAt(m_pkMap, 10, 20);
    EXPECT_EQ(m_pkMap->GetWidth(), 220);
    EXPECT_EQ(m_pkMap->GetHeight(), 140);

    // Read once per field entry: a second pop of the same login leaves the player's moves alone.
    m_pkParty->MoveTo(300, 200);
    pkLogin->PopRequest();
    ExpectAt(m_pkParty, 300, 200);
}

TEST_F(LoginLayoutTest, AnUnreadableLayoutLeavesTheWindowsWhereTheyAre)
{
    const GRect kPartyDefault = m_pkParty->GetRect();
    // Shorter than the header, and a header announcing a record that is not there.
    const std::string kShort(5, '\0');
    std::string kTruncated(8 + 20, '\0');
    kTruncated[4] = 1;
    for (const std::string& kBytes : {kShort, kTruncated}) {
        SCOPED_TRACE(kBytes.size());
        Data().Write("Interface/IFSaveData.bin", kBytes);
        Login();
        ExpectAt(m_pkParty, kPartyDefault.left, kPartyDefault.top);
        m_kManager.EndTaskBySerial(m_iLogin);
        m_kManager.Tick(0.1f);
    }
}

} // namespace
} // namespace ui_test
