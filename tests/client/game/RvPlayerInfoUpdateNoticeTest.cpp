// The compendium notice of the update task on the floating text window: the data text is a
// format that takes only the devil's name, and a name holding conversions shows as it stands.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvAnnounceWindows.h"
#include "platform/testing/gfc.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& FloatingLines()
{
    static std::vector<std::string> s_kLines;
    return s_kLines;
}

class FloatingTextDouble : public KvUI_WindowCtrl, public RvAnnounceLines
{
public:
    FloatingTextDouble() : KvUI_WindowCtrl() { SetPlacement(0, 10, 10, 200, 100); }
    int32_t AddMessage(const char* pcText, uint32_t, float, int32_t, int32_t, int32_t) override
    {
        FloatingLines().push_back(pcText);
        return static_cast<int32_t>(FloatingLines().size());
    }
    void ClearMessages() override {}
    void RemoveMessage(int32_t) override {}
    bool HasMessage(int32_t) const override { return false; }
};

GCtrl* MakeFloatingText(int32_t)
{
    return new FloatingTextDouble;
}

class RvPlayerInfoUpdateNoticeTest : public talveri::test::PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        FloatingLines().clear();
        m_spHost = std::make_unique<plat::testing::GfcTestHost>(800, 600);
        RvUI_InterfaceManager::RegisterWindowClass("RvUI_Window_Announce2", &MakeFloatingText);
        SystemText(986, "Found %s! %d%n");
        NamedRecord("DevilData", 2208, 3, "Pixie");
        NamedRecord("DevilData", 2208, 4, "a%s%n");
        StartWorld();
        RvUI_InterfaceManager::Initialize(&m_spHost->Application(), &m_spHost->Display(), &m_spHost->WindowManager(),
                                          false);
    }
    void TearDown() override
    {
        RvUI_InterfaceManager::Shutdown();
        RvUI_InterfaceManager::UnregisterWindowClass("RvUI_Window_Announce2");
        PlayerInfoUpdateTest::TearDown();
        m_spHost.reset();
    }
    std::unique_ptr<plat::testing::GfcTestHost> m_spHost;
};

TEST_F(RvPlayerInfoUpdateNoticeTest, CompendiumNoticeFormatsOnlyTheName)
{
    Send(new RvTaskMessage287(0, 3));
    Send(new RvTaskMessage287(0, 4));
    Send(new RvTaskMessage287(0, 5)); // no such devil: no text
    // Conversions the notice does not supply stay as they stand.
    EXPECT_EQ(FloatingLines(), (std::vector<std::string>{"Found Pixie! %d%n", "Found a%s%n! %d%n"}));
}

} // namespace
