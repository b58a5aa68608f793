// The road into the game on the sample folder: the real client program started on the folder beside the sample
// server, driven by the input script from the title through the login and the character list into the zone. After
// the run, the server's request log and the window dumps the platform wrote at named turns.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace sampleroad_test {

using talveri::test::ScratchFolder;

// The sample's texture colours by their hues (the zone's grass and sky with the fixture): the stage's boards
// (138, 96, 58) and the characters' tunic (176, 48, 40), in the sun or in the shade.
bool Boards(int r, int g, int b)
{
    return r > g + 20 && g > b + 10 && r > 60;
}
bool Tunic(int r, int g, int b)
{
    return r > 70 && r > 2 * g && r > 2 * b;
}

class SampleRoadTest : public ::testing::Test
{
protected:
    // The server started with the extra arguments, then the client with the script and the shots, run to its end
    // after the turns; the client's log.
    std::string Run(const std::vector<std::string>& kServerArgs, const std::string& kScript, const std::string& kShots,
                    int iFrames)
    {
        EXPECT_TRUE(m_kRun.Start(kServerArgs, kScript, kShots, iFrames));
        EXPECT_EQ(m_kRun.WaitForExit(240.0), 0) << m_kRun.ClientLog();
        return m_kRun.ClientLog();
    }

    // The requests the server took ("lobby 3", "game 0"), each once, in the order they first came.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> kNames;
        for (const Request& kRequest : m_kRun.Requests())
            if (std::find(kNames.begin(), kNames.end(), kRequest.kName) == kNames.end())
                kNames.push_back(kRequest.kName);
        return kNames;
    }

    // Whether the requests hold these in this order (others may come between).
    static bool InOrder(const std::vector<std::string>& kRequests, const std::vector<std::string>& kExpected)
    {
        size_t stNext = 0;
        for (const std::string& kRequest : kRequests)
            if (stNext < kExpected.size() && kRequest == kExpected[stNext])
                ++stNext;
        return stNext == kExpected.size();
    }

    static std::string Joined(const std::vector<std::string>& kLines)
    {
        std::string kOut;
        for (const std::string& kLine : kLines)
            kOut += kLine + "\n";
        return kOut;
    }

    ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

constexpr const char* LOGIN = SampleRun::LOGIN;

TEST_F(SampleRoadTest, TheWholeRoadFromTheTitleIntoTheZone)
{
    ASSERT_TRUE(m_kRun.Start({}));
    // The list shows both characters of the server with their world and levels.
    const std::string kListed = m_kRun.WaitForDump("list", "\"ユウ\"", 90.0);
    for (const char* pcText : {"\"World\" (54,14,254,26) \"サンプルワールド\"", "\"Name\" (54,1,254,13) \"アキラ\"",
                               "\"Name\" (54,1,254,13) \"ユウ\"", "\"Level\" (30,15,49,26) \"42\"",
                               "\"Level\" (30,15,49,26) \"07\""})
        EXPECT_NE(kListed.find(pcText), std::string::npos) << pcText << "\n" << kListed;

    // Behind the list the stage's 3D frame: the set's floor of boards below the row (right of the list window)
    // and the first character, in the middle of the set's first camera, in its tunic.
    const auto StageShown = [](const Picture& kListed3d) {
        return kListed3d.iWidth == 1024 && kListed3d.iHeight == 768 && kListed3d.Colours(340, 80, 1020, 500) > 100u &&
               kListed3d.Count(760, 480, 1020, 690, Boards) > 260 * 210 * 9 / 10 &&
               kListed3d.Count(440, 270, 590, 390, Tunic) > 150 * 120 / 2;
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("list", StageShown)) << m_kRun.PicturePath("list");
    // Under the list the time of the last logout the lobby gave.
    EXPECT_TRUE(DumpShows(kListed, {"\"前回のログアウト 20"})) << kListed;

    // The ticket purchase asks first, with the account's points before and after and the price; "やめる" closes it.
    m_kRun.Do("click 370 711");
    const std::string kTicket = WindowInDump(m_kRun.WaitForDump("ticket", "\"DialogFrame\""), "GImageCtrl \"Dialog\"");
    EXPECT_TRUE(DumpShows(kTicket, {"キャラクターチケットを購入します。", "所持ポイント：1,000", "チケットの価格：300",
                                    "購入後のポイント：700", "本当によろしいですか？", "購入する", "やめる"}))
        << kTicket;
    m_kRun.Do("click 585 474");
    std::string kClosed = m_kRun.Checkpoint("ticket");
    for (int i = 0; i < 40 && kClosed.find("\"DialogFrame\"") != std::string::npos; ++i)
        kClosed = m_kRun.Checkpoint("ticket");
    EXPECT_EQ(kClosed.find("\"DialogFrame\""), std::string::npos) << kClosed;
    // The character rests in its motion: the body sways from side to side, so a moment later its tunic covers other
    // pixels while the set's floor stays as it was. Two later pictures, a third and most of a second of the real clock
    // on, so that not both fall a whole sway apart.
    const Picture kListed3d(m_kRun.PicturePath("list"));
    int iMoved = 0;
    for (const char* pcLater : {"list2", "list3"}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_kRun.Checkpoint(pcLater);
        const Picture kLater3d(m_kRun.PicturePath(pcLater));
        ASSERT_EQ(kLater3d.iWidth, kListed3d.iWidth) << m_kRun.PicturePath(pcLater);
        ASSERT_EQ(kLater3d.iHeight, kListed3d.iHeight) << m_kRun.PicturePath(pcLater);
        EXPECT_EQ(kLater3d.Count(760, 480, 1020, 690, Boards), kListed3d.Count(760, 480, 1020, 690, Boards))
            << m_kRun.PicturePath(pcLater);
        int iChanged = 0;
        for (int y = 230; y < 450; ++y)
            for (int x = 380; x < 650; ++x) {
                const uint8_t* pucA = &kListed3d.kRgb[3 * (static_cast<size_t>(y) * kListed3d.iWidth + x)];
                const uint8_t* pucB = &kLater3d.kRgb[3 * (static_cast<size_t>(y) * kLater3d.iWidth + x)];
                iChanged += Tunic(pucA[0], pucA[1], pucA[2]) != Tunic(pucB[0], pucB[1], pucB[2]) ? 1 : 0;
            }
        iMoved = std::max(iMoved, iChanged);
    }
    EXPECT_GT(iMoved, 200);

    // In the zone the screen has faded in and the HUD's player window holds the chosen character's name.
    ASSERT_TRUE(m_kRun.EnterFromList());
    const std::string kInZone = m_kFolder.Read("zone.txt");
    const size_t stHud = kInZone.find("RvUI_Window_Information \"PlayerInformation\"");
    ASSERT_NE(stHud, std::string::npos) << kInZone;
    EXPECT_NE(kInZone.find("GLabelCtrl \"Name\"", stHud), std::string::npos) << kInZone;
    EXPECT_NE(kInZone.find("\"アキラ\"", stHud), std::string::npos) << kInZone;

    // In the zone the field under the HUD: the follow camera, turned behind the player at field entry, looks down at
    // the player from above and behind, so the ground fills the view beside the player's feet (the other player
    // stands on the left); the fog's sky shows above the far ground and the player's tunic, seen from behind, in the
    // middle. The mini radar in the top right corner draws its picture: the ring around the disc and the player's
    // arrow in its middle (the radar's 128-pixel picture starts below the window's title, at (865, 22)).
    const auto Ring = [](int r, int g, int b) { return r > 180 && g > 180 && b > 180 && b - r < 40; };
    const auto Arrow = [](int r, int g, int b) { return r > 200 && g > 190 && b < 170; };
    const auto FieldShown = [&Ring, &Arrow](const Picture& kZone3d) {
        return kZone3d.iWidth == 1024 && kZone3d.iHeight == 768 && kZone3d.Colours(200, 70, 1000, 520) > 100u &&
               kZone3d.Count(640, 420, 960, 520, Grass) > 320 * 100 * 9 / 10 &&
               kZone3d.Count(190, 0, 1024, 40, Sky) > 1000 && kZone3d.Count(400, 150, 620, 560, Tunic) > 6000 &&
               kZone3d.Count(865, 22, 993, 150, Ring) > 80 && kZone3d.Count(885, 42, 973, 130, Arrow) > 30;
    };
    EXPECT_TRUE(m_kRun.WaitForPicture("zone", FieldShown)) << m_kRun.PicturePath("zone");

    // The lobby's login, challenge answer, world and character lists and the selection, then the game login.
    ASSERT_TRUE(m_kRun.WaitForRequest("game 114"));
    const std::vector<std::string> kRequests = Requests();
    EXPECT_TRUE(InOrder(kRequests, {"lobby 3", "lobby 5", "lobby 11", "lobby 9", "lobby 7", "game 0", "game 2",
                                    "game 243", "game 4", "game 90", "game 114"}))
        << Joined(kRequests);
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleRoadTest, CreationRefusesATakenNameThenListsTheNewCharacter)
{
    ASSERT_TRUE(m_kRun.Start({}));
    ASSERT_NE(m_kRun.WaitForDump("list", "\"アキラ\"", 90.0).find("\"アキラ\""), std::string::npos)
        << m_kRun.ClientLog();
    // Creation from the list, the sample world chosen, a name another account holds, then a free one.
    m_kRun.Do("click 222 711");
    ASSERT_NE(m_kRun.WaitForDump("world", "RvUI_Window_WorldSelect").find("RvUI_Window_WorldSelect"),
              std::string::npos);
    m_kRun.Do("click 100 626; wait 40; click 74 675");
    ASSERT_NE(m_kRun.WaitForDump("make", "RvUI_Window_CharaMake").find("RvUI_Window_CharaMake"), std::string::npos);
    m_kRun.Do("wait 30; click 240 360; wait 10; text Taken; wait 40; click 50 714");
    ASSERT_TRUE(m_kRun.WaitForRequest("lobby 13")) << m_kRun.ServerLog();
    const std::string kRefusal = m_kRun.WaitForDump("refused", "\"その名前は既に使われています。\"");
    EXPECT_NE(kRefusal.find("\"その名前は既に使われています。\""), std::string::npos) << kRefusal;
    // The form's lists show their first choices: the hair style by its text, the starting equipment by the
    // items' names.
    EXPECT_TRUE(DumpShows(WindowInDump(kRefusal, "RvUI_Window_CharaMake"),
                          {"\"男性髪型1\"", "\"見習いの剣\"", "\"布のシャツ\"", "\"布のズボン\"", "\"布の靴\"",
                           "\"布の手袋\""}));
    m_kRun.Do("click 240 360; wait 10; key BACK; wait 5; key BACK; wait 5; key BACK; wait 5; key BACK; wait 5; "
              "key BACK; wait 10; text Mika; wait 30; click 50 714");
    ASSERT_TRUE(m_kRun.WaitForRequest("lobby 13", 60.0, 1)) << m_kRun.ServerLog();
    const std::string kListed = m_kRun.WaitForDump("list", "\"Name\" (54,1,254,13) \"Mika\"");
    // The first character marked for deletion: its row counts the hours left and the button restores it.
    m_kRun.Do("click 518 711");
    const std::string kMarked = m_kRun.WaitForDump("marked", "\"キャラクター復活\"");
    EXPECT_TRUE(DumpShows(kMarked, {"削除まで残り", "時間\"", "\"キャラクター復活\"", "削除予定のキャラクターです。"}))
        << kMarked;
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();

    const std::string kServerLog = m_kRun.ServerLog();
    const size_t stRefused = kServerLog.find("lobby 13 create \"Taken\" world 1");
    const size_t stCreated = kServerLog.find("lobby 13 create \"Mika\" world 1");
    ASSERT_NE(stRefused, std::string::npos) << kServerLog;
    ASSERT_NE(stCreated, std::string::npos) << kServerLog;
    EXPECT_LT(stRefused, stCreated);
    EXPECT_NE(kServerLog.find("name taken", stRefused), std::string::npos);
    // After the creation the lists are asked for again.
    EXPECT_NE(kServerLog.find("lobby 11", stCreated), std::string::npos) << kServerLog;
    EXPECT_NE(kServerLog.find("lobby 9", stCreated), std::string::npos) << kServerLog;
    for (const char* pcName : {"アキラ", "ユウ", "Mika"})
        EXPECT_NE(kListed.find("\"Name\" (54,1,254,13) \"" + std::string(pcName) + "\""), std::string::npos)
            << pcName << "\n" << kListed;
}

TEST_F(SampleRoadTest, AWrongPasswordIsRefusedWithTheLobbysText)
{
    const std::string kTitle = m_kFolder / "title.png";
    Run({}, "30 key SPACE; 60 text sample; 70 click 500 405; 75 text wrong-pass; 80 key RETURN", "400 " + kTitle, 450);
    const std::vector<std::string> kRequests = Requests();
    EXPECT_TRUE(InOrder(kRequests, {"lobby 3", "lobby 5"})) << Joined(kRequests);
    EXPECT_FALSE(InOrder(kRequests, {"lobby 11"})) << Joined(kRequests);
    EXPECT_NE(m_kFolder.Read("server.log").find("lobby 5 answer refused"), std::string::npos);
    // The title shows the text of the lobby's wrong-password result and gives the form back.
    const std::string kShown = m_kFolder.Read("title.txt");
    EXPECT_NE(kShown.find("\"パスワードが違います。\""), std::string::npos) << kShown;
}

TEST_F(SampleRoadTest, ALobbyClosingDuringTheLoginGivesTheFormBack)
{
    const std::string kTitle = m_kFolder / "title.png";
    Run({"--break", "login"}, LOGIN, "450 " + kTitle, 500);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"lobby 3"}));
    // The lost-connection text, and the form usable again instead of "connecting" for ever.
    const std::string kShown = m_kFolder.Read("title.txt");
    EXPECT_NE(kShown.find("\"サーバーとの接続が切れました。\""), std::string::npos) << kShown;
    EXPECT_EQ(kShown.find("\"接続中…\""), std::string::npos) << kShown;
    const size_t stLogin = kShown.find("\"Login\"");
    ASSERT_NE(stLogin, std::string::npos) << kShown;
    EXPECT_EQ(kShown.substr(stLogin, kShown.find('\n', stLogin) - stLogin).find("disabled"), std::string::npos)
        << kShown;
}

TEST_F(SampleRoadTest, ALobbyClosingDuringTheListIsToldInTheSystemMessage)
{
    const std::string kList = m_kFolder / "list.png";
    Run({"--break", "list"}, LOGIN, "650 " + kList, 700);
    const std::vector<std::string> kRequests = Requests();
    EXPECT_TRUE(InOrder(kRequests, {"lobby 3", "lobby 5", "lobby 11", "lobby 9"})) << Joined(kRequests);
    EXPECT_FALSE(InOrder(kRequests, {"lobby 7"})) << Joined(kRequests);
    const std::string kShown = m_kFolder.Read("list.txt");
    const size_t stNotice = kShown.find("RvUI_Window_SystemMsg");
    ASSERT_NE(stNotice, std::string::npos) << kShown;
    EXPECT_NE(kShown.find("\"サーバーとの接続が切れました。\"", stNotice), std::string::npos) << kShown;
}

} // namespace sampleroad_test
