// The field as a player meets it on the sample folder: the real client steered in the zone of the sample server,
// the HUD, the menus and their windows, the map, chat and the logout.

#include "client/sample/SampleFieldWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace sampleroad_test {

// The balloons' frame colour.
bool Balloon(int r, int g, int b)
{
    return r > 180 && g > 195 && b > 205 && r < 215 && b < 235;
}

// The characters' tunic colour.
bool RedTunic(int r, int g, int b)
{
    return r > 80 && g < 50 && b < 50;
}

// The ground of the plain (grass, 84 142 58) and of the dunes (sand, 196 170 112), in the sun or in the shade.
bool PlainGrass(int r, int g, int b)
{
    return g > r + 25 && g > b + 25;
}

bool DuneSand(int r, int g, int b)
{
    return r > 70 && r > g && g > b + 20 && r > b + 35 && r < g + 45;
}

// The characters' trousers (54, 62, 112), in the sun or in the shade; not the sky's fog (150, 190, 225).
bool Trousers(int r, int g, int b)
{
    return b > r + 20 && b > g + 20 && g < r + 25 && r < 120;
}

// The pixels of the rectangle that are trousers in one picture and not in the other.
int TrousersMoved(const Picture& kA, const Picture& kB, int iLeft, int iTop, int iRight, int iBottom)
{
    if (kA.iWidth != kB.iWidth || kA.iHeight != kB.iHeight)
        return -1;
    int iMoved = 0;
    for (int y = std::max(iTop, 0); y < std::min(iBottom, kA.iHeight); ++y)
        for (int x = std::max(iLeft, 0); x < std::min(iRight, kA.iWidth); ++x) {
            const size_t stAt = 3 * (static_cast<size_t>(y) * kA.iWidth + x);
            iMoved += Trousers(kA.kRgb[stAt], kA.kRgb[stAt + 1], kA.kRgb[stAt + 2]) !=
                              Trousers(kB.kRgb[stAt], kB.kRgb[stAt + 1], kB.kRgb[stAt + 2])
                          ? 1
                          : 0;
        }
    return iMoved;
}

// The float at the byte offset of a request body given in hexadecimal (little-endian); NaN when the body is short.
float FloatInBody(const std::string& kHex, size_t stOffset)
{
    if (kHex.size() < 2 * (stOffset + 4))
        return std::nanf("");
    uint32_t uiBits = 0;
    for (size_t i = 0; i < 4; ++i)
        uiBits |= static_cast<uint32_t>(std::stoul(kHex.substr(2 * (stOffset + i), 2), nullptr, 16)) << (8 * i);
    float fValue = 0.0f;
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    return fValue;
}

// Whether the mini radar's arrow (the own player, drawn over the disc that turns with the camera) points up: the
// camera looks the way the player faces. The radar's 128-pixel picture starts at (865, 22); its centre is (929, 86).
bool RadarArrowUp(const Picture& kPicture)
{
    const auto Arrow = [](int r, int g, int b) { return r > 200 && g > 190 && b < 170; };
    const int iAbove = kPicture.Count(885, 42, 973, 84, Arrow);
    return iAbove > 20 && iAbove > 3 * kPicture.Count(885, 88, 973, 130, Arrow);
}

// The number of shown windows of the class in a dump.
int CountWindows(const std::string& kDump, const std::string& kClass)
{
    int iCount = 0;
    for (size_t stAt = kDump.find("\n  " + kClass + " "); stAt != std::string::npos;
         stAt = kDump.find("\n  " + kClass + " ", stAt + 1))
        ++iCount;
    return iCount;
}

// The blue of the law end of the life and karma scale.
bool LawBlue(int r, int g, int b)
{
    return b > 150 && r < 60 && g > 50 && g < 110;
}

// The sample character's portrait (the "人" panel).
bool PortraitBlue(int r, int g, int b)
{
    return std::abs(r - 58) < 8 && std::abs(g - 90) < 8 && std::abs(b - 122) < 8;
}

class SampleFieldRoadTest : public ::testing::Test
{
protected:
    // Whether the window is gone from the screen within a few seconds.
    bool WindowCloses(const std::string& kWindow)
    {
        for (int i = 0; i < 20; ++i) {
            if (WindowInDump(m_kRun.Checkpoint("closing"), kWindow).empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleFieldRoadTest, TheZoneIsEnteredItsNpcTalksAndTheClientClosesFromIt)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The player's panel of the HUD holds the chosen character's name.
    const std::string kHud = WindowInDump(m_kRun.Checkpoint("hud"), "RvUI_Window_Information \"PlayerInformation\"");
    EXPECT_NE(kHud.find("\"アキラ\""), std::string::npos) << kHud;
    // The units the server put around the start stand in the field, each in its red tunic: the NPC ahead on the
    // right (a human NPC of the folder's table), the other player ahead on the left, whole in view and not beside
    // the camera.
    EXPECT_NE(m_kRun.ClientLog().find("AddFieldSystem(0) UnitID[2001]"), std::string::npos);
    const Picture kField(m_kRun.PicturePath("hud"));
    EXPECT_GT(kField.Count(700, 100, 780, 300, RedTunic), 1500);
    EXPECT_GT(kField.Count(170, 190, 345, 320, RedTunic), 6000);
    EXPECT_LT(kField.Count(0, 330, 350, 530, RedTunic), 200);
    // The game server's login, the clock samples, the ready and the zone change's requests, in order.
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"lobby 7", PacketBytes().Char(0).Char(0).Hex()},
                                                    {"game 0", PacketBytes().String("sample").Int(7).Hex()},
                                                    {"game 2", ""},
                                                    {"game 243", ""},
                                                    {"game 4", ""},
                                                    {"game 90", ""}}));
    // A click on the NPC: the player goes up to it (186) and it talks, the lines of its event message one after
    // another in a balloon over its head; Return shows the next, and after the last the player's answer (183) ends
    // the scene and the HUD comes back.
    m_kRun.Do("move 738 200; wait 20; click 738 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 186", 30.0)) << m_kRun.ServerLog();
    const std::string kTalk = m_kRun.WaitForDump("talk", "ようこそ、旅の方。");
    EXPECT_TRUE(DumpShows(WindowInDump(kTalk, "RvUI_Window_SpeechBalloon"), {"ようこそ、旅の方。"})) << kTalk;
    // (The scene's camera frames the speaker from in front: the balloon stands over his head in the middle.)
    EXPECT_GT(Picture(m_kRun.PicturePath("talk")).Count(380, 280, 640, 420, Balloon), 40);
    m_kRun.Do("key RETURN");
    EXPECT_TRUE(DumpShows(WindowInDump(m_kRun.WaitForDump("talk-next", "お気を"), "RvUI_Window_SpeechBalloon"),
                          {"この先の広場で悪魔が出るそうです。"}));
    m_kRun.Do("key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 183", 30.0)) << m_kRun.ServerLog();
    EXPECT_NE(m_kRun.WaitForDump("talked", "RvUI_Window_Information").find("RvUI_Window_Information"),
              std::string::npos);
    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(), {{"game 186", PacketBytes().Int(2001).Hex()}, {"game 183", PacketBytes().Int(0).Hex()}}));
    // At zone entry the game has the keys: W walks the player forward. While it is held the own character, in the
    // middle of the screen, runs: its legs swing, so from one picture to another its trousers below the tunic cover
    // other pixels. Pictures a little apart, so that not all fall a whole stride apart; only those where the legs
    // stand in the middle of the screen count (the camera does not always keep the character in view while it
    // runs). Once W is let go the character stops and rests: its legs stand still.
    // W comes within the second in which the talk's camera goes back to its view: the camera looks the way the
    // player runs all along, the radar's arrow up, and never back at the start.
    const auto LegsShown = [](const Picture& kPicture) { return kPicture.Count(412, 466, 612, 600, Trousers) > 1000; };
    m_kRun.Do("hold W 150");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 28", 20.0)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("walked");
    EXPECT_TRUE(RadarArrowUp(Picture(m_kRun.PicturePath("walked")))) << m_kRun.PicturePath("walked");
    std::vector<Picture> kRunning;
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const std::string kName = "running" + std::to_string(i);
        m_kRun.Checkpoint(kName);
        const Picture kPicture(m_kRun.PicturePath(kName));
        EXPECT_TRUE(RadarArrowUp(kPicture)) << m_kRun.PicturePath(kName);
        if (LegsShown(kPicture))
            kRunning.emplace_back(m_kRun.PicturePath(kName));
    }
    ASSERT_GE(kRunning.size(), 2u) << m_kRun.PicturePath("running0");
    int iStrides = 0;
    for (size_t i = 0; i < kRunning.size(); ++i)
        for (size_t j = i + 1; j < kRunning.size(); ++j)
            iStrides = std::max(iStrides, TrousersMoved(kRunning[i], kRunning[j], 412, 466, 612, 600));
    EXPECT_GT(iStrides, 500) << m_kRun.PicturePath("running0");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    m_kRun.Checkpoint("stopped");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_kRun.Checkpoint("stopped2");
    const Picture kStopped(m_kRun.PicturePath("stopped"));
    EXPECT_TRUE(LegsShown(kStopped)) << m_kRun.PicturePath("stopped");
    EXPECT_LT(TrousersMoved(kStopped, Picture(m_kRun.PicturePath("stopped2")), 412, 466, 612, 600), 30)
        << m_kRun.PicturePath("stopped");
    // The run went east along y = 100 from the start into the stone block there, whose west face stands at
    // x = 420: the block stops it. The moves the client sends reach the face less the 10 units a move keeps off a
    // wall, and none goes farther.
    std::vector<float> kRunTo;
    for (const Request& kRequest : m_kRun.Requests())
        if (kRequest.kName == "game 28")
            kRunTo.push_back(FloatInBody(kRequest.kBody, 4));
    ASSERT_GE(kRunTo.size(), 3u) << m_kRun.ServerLog();
    EXPECT_LT(kRunTo.front(), 410.0f);
    EXPECT_FLOAT_EQ(kRunTo.back(), 410.0f) << m_kRun.ServerLog();
    EXPECT_LE(*std::max_element(kRunTo.begin(), kRunTo.end()), 410.0f) << m_kRun.ServerLog();
    for (const Request& kRequest : m_kRun.Requests())
        if (kRequest.kName == "game 28")
            EXPECT_FLOAT_EQ(FloatInBody(kRequest.kBody, 8), 100.0f) << kRequest.kBody;
    // A click on the ground walks the player there.
    const int iMoves = m_kRun.CountLog("game 28");
    m_kRun.Do("click 250 460");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 28", 20.0, iMoves)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("clicked");

    // Through the gate into the dune zone: on the zone change the client says it has entered the zone (90) and asks
    // for the clock (114), fades out, loads the dunes and pops the player there (25); the server's units of the
    // zone bring the HUD back with no text missing, and the field shows sand where the plain's grass was.
    const Picture kPlain(m_kRun.PicturePath("clicked"));
    const size_t stBefore = m_kRun.Requests().size();
    m_kRun.Server("field gate");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 90", 30.0, 1)) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("game 25 player pop", 40.0, 1)) << m_kRun.ServerLog();
    const std::vector<Request> kAll = m_kRun.Requests();
    const std::vector<Request> kAfter(kAll.begin() + static_cast<std::ptrdiff_t>(stBefore), kAll.end());
    EXPECT_TRUE(RequestsInOrder(kAfter, {{"game 90", ""}, {"game 114", ""}, {"game 25", PacketBytes().Int(1001).Hex()}}));
    // The field fades back in over a second.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string kDunes = m_kRun.WaitForDump("dunes", "\"アキラ\"");
    EXPECT_TRUE(DumpShows(WindowInDump(kDunes, "RvUI_Window_Information \"PlayerInformation\""), {"\"アキラ\""}))
        << kDunes;
    EXPECT_TRUE(DumpShows(kDunes, {"RvUI_Window_Radar"})) << kDunes;
    const Picture kSand(m_kRun.PicturePath("dunes"));
    EXPECT_GT(kPlain.Count(0, 300, 1024, 600, PlainGrass), 20000);
    EXPECT_LT(kPlain.Count(0, 300, 1024, 600, DuneSand), 2000);
    EXPECT_GT(kSand.Count(0, 300, 1024, 600, DuneSand), 20000);
    EXPECT_LT(kSand.Count(0, 300, 1024, 600, PlainGrass), 2000);
    // The radar's map button shows the new zone's map: its name in the title, its sand in the picture.
    const std::string kMapWindow = "RvUI_Window_Map \"Map\"";
    m_kRun.Do("click 1007 70");
    const std::string kDunesMap = m_kRun.WaitForDump("dunes-map", "\"サンプル砂丘\"", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kDunesMap, kMapWindow), {"\"サンプル砂丘\"", "\"現在地\""})) << kDunesMap;
    EXPECT_GT(Picture(m_kRun.PicturePath("dunes-map")).Count(755, 585, 1005, 690, DuneSand), 8000);
    m_kRun.Do("wait 10; click 1011 574");
    EXPECT_TRUE(WindowCloses(kMapWindow));

    // The warp skill from the shortcut bar (its key "2"): its request (48) and cast; once the cast is over the warp
    // list shows the folder's warp points. The plain's entry chosen and decided, the question names it; "はい" sends
    // the warp request (362: the own unit, the cast's sequence, the point) and the zone changes back to the plain.
    m_kRun.Do("key 2");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48 skill use", 20.0)) << m_kRun.ServerLog();
    const std::string kWarpWindow = "RvUI_Window_Warp \"Warp\"";
    const std::string kList = m_kRun.WaitForDump("warp", kWarpWindow, 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kList, kWarpWindow), {"\"ワープ先の選択\"", "\"サンプル平原の入口\"",
                                                             "\"サンプル砂丘の入口\"", "\"キャンセル\"", "\"決定\""}))
        << kList;
    // The window stands in the middle of the screen, its header and list over the sand.
    EXPECT_LT(Picture(m_kRun.PicturePath("warp")).Count(330, 225, 690, 500, DuneSand), 500);
    m_kRun.Do(ClickOn(kList, kWarpWindow, {"Row0"}) + "; wait 3; " + ClickOn(kList, kWarpWindow, {"Decide"}));
    const std::string kAsk = m_kRun.WaitForDump("warp-ask", "ワープしますか", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kAsk, "RvUI_Window_YesNo \"YesNo\""),
                          {"サンプル平原の入口へワープしますか？", "はい", "いいえ"}))
        << kAsk;
    // The question darkens the windows it blocks, but not the see-through announcement windows across the top of the
    // screen (rows 96 to 132): the sky under them stays as clear as the sky above them.
    const Picture kAsked(m_kRun.PicturePath("warp-ask"));
    const int iSkyAbove = kAsked.Count(180, 60, 860, 88, Sky);
    EXPECT_GT(iSkyAbove, 2000);
    EXPECT_GT(kAsked.Count(180, 100, 860, 128, Sky) * 10, iSkyAbove * 6);
    const size_t stWarp = m_kRun.Requests().size();
    m_kRun.Do(ClickOn(kAsk, "RvUI_Window_YesNo \"YesNo\"", {"Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 362", 20.0)) << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("game 25 player pop", 40.0, 2)) << m_kRun.ServerLog();
    const std::vector<Request> kWarped = m_kRun.Requests();
    EXPECT_TRUE(
        RequestsInOrder(kWarped, {{"game 48", PacketBytes().Int(1001).UInt(sample_field::WARP_SKILL).UInt(0).Hex()}}));
    EXPECT_TRUE(
        RequestsInOrder(std::vector<Request>(kWarped.begin() + static_cast<std::ptrdiff_t>(stWarp), kWarped.end()),
                        {{"game 362", PacketBytes().Int(1001).Char(sample_field::WARP_CAST_SEQUENCE).UInt(101).Hex()},
                         {"game 90", ""},
                         {"game 114", ""},
                         {"game 25", PacketBytes().Int(1001).Hex()}}));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string kBack = m_kRun.WaitForDump("warped", "\"アキラ\"");
    EXPECT_EQ(WindowInDump(kBack, kWarpWindow), "") << kBack;
    EXPECT_EQ(WindowInDump(kBack, "RvUI_Window_YesNo \"YesNo\""), "") << kBack;
    EXPECT_GT(Picture(m_kRun.PicturePath("warped")).Count(0, 300, 1024, 600, PlainGrass), 20000);
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// The HUD shows the server's player: name, level, HP, MP and experience, each gauge in its frame; a change of the
// status from the server moves the gauges and the texts, and a level-up raises the level and the maxima. Chat on
// each channel: the requests' bytes, the other player's lines in the log and a balloon over the speaker.
TEST_F(SampleFieldRoadTest, TheHudFollowsTheServersStatusAndChatRunsOnEachChannel)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    const std::string kPanel = "RvUI_Window_Information \"PlayerInformation\"";
    std::string kHud = WindowInDump(m_kRun.Checkpoint("hud"), kPanel);
    EXPECT_TRUE(DumpShows(kHud, {"\"アキラ\"", "\"120/120\"", "\"60/60\""}));
    // Each gauge's frame takes the size of its picture (120 x 9).
    for (const char* pcFrame : {"\"Gauge0\" (47,22,166,30)", "\"Gauge1\" (47,32,166,40)", "\"Gauge2\" (47,45,166,53)"})
        EXPECT_NE(kHud.find(pcFrame), std::string::npos) << pcFrame << "\n" << kHud;
    m_kRun.Server("field status 60 15 0");
    kHud = WindowInDump(m_kRun.WaitForDump("status", "\"60/120\""), kPanel);
    EXPECT_TRUE(DumpShows(kHud, {"\"60/120\"", "\"15/60\""}));
    m_kRun.Checkpoint("status");
    m_kRun.Server("field levelup 43 0 150 80");
    kHud = WindowInDump(m_kRun.WaitForDump("levelup", "\"150/150\""), kPanel);
    EXPECT_TRUE(DumpShows(kHud, {"\"150/150\"", "\"80/80\"", "43"}));

    // Chat: Return opens the input, the typed line goes out on the normal channel and comes back into the log; the
    // other player's line shows there too, with a balloon over each speaker.
    m_kRun.Do("key RETURN; text hello; key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 38", 20.0)) << m_kRun.ServerLog();
    m_kRun.Server("field say 45 こんにちは");
    std::string kChat = m_kRun.WaitForDump("chat", "ミナト : こんにちは");
    EXPECT_TRUE(DumpShows(kChat, {"ミナト : こんにちは", "アキラ : hello"}));
    EXPECT_EQ(CountWindows(kChat, "RvUI_Window_SpeechBalloon"), 2) << kChat;
    const Picture kBalloons(m_kRun.PicturePath("chat"));
    // The balloons' frames above the heads: the other player's on the left, the own one in the middle.
    EXPECT_GT(kBalloons.Count(100, 60, 300, 180, Balloon), 40);
    EXPECT_GT(kBalloons.Count(420, 60, 620, 180, Balloon), 40);
    // A click on the shout tab gives the input line the keys: the line typed goes out on the shout channel. Return on
    // the empty input gives the keys back to the game, and the next Return gives them to the input again, still on
    // the shout tab. The other player's shout comes into the log.
    m_kRun.Do("click 79 645; wait 3; text oi; key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 38", 20.0, 1)) << m_kRun.ServerLog();
    m_kRun.Do("wait 3; key RETURN; wait 3; key RETURN; wait 3; text yo; key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 38", 20.0, 2)) << m_kRun.ServerLog();
    m_kRun.Server("field say 44 おーい");
    // The whisper tab: the target's name, Tab to the message, Return sends it to the target, who answers.
    m_kRun.Do("click 226 645; wait 3; click 48 669; wait 3; text ミナト; key TAB; text hi; key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 39", 20.0)) << m_kRun.ServerLog();
    kChat = m_kRun.WaitForDump("whisper", "聞こえたよ");
    EXPECT_TRUE(
        DumpShows(kChat, {"ミナト : おーい", "アキラ : oi", "ミナト へ : hi", "ミナト から : 「hi」、聞こえたよ。"}));
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 38", PacketBytes().UShort(45).String("hello").Hex()},
                                                    {"game 38", PacketBytes().UShort(44).String("oi").Hex()},
                                                    {"game 38", PacketBytes().UShort(44).String("yo").Hex()},
                                                    {"game 39", PacketBytes().String("ミナト").String("hi").Hex()}}));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// Both ways out of the field from the menu's system group. The logout to the character list: the request's
// bytes, the countdown in the chat log at 10, 5, 3, 2 and 1 seconds, the server's end, the whisper names saved, the
// lobby's login again and the list. The same character back into the zone, then the logout that leaves the game: its
// countdown, and the program ends by itself with the window layout saved.
TEST_F(SampleFieldRoadTest, TheMenusLogoutLeadsToTheCharacterListAndThenOutOfTheGame)
{
    const std::vector<std::string> kCountdown = {"ログアウトまであと10秒です。", "ログアウトまであと5秒です。",
                                                 "ログアウトまであと3秒です。", "ログアウトまであと2秒です。",
                                                 "ログアウトまであと1秒です。"};
    const std::string kLayout = m_kFolder / (std::string(SampleRun::CLIENT_FOLDER) + "/Interface/IFSaveData.bin");
    ASSERT_TRUE(m_kRun.EnterZone());
    // A whisper first: its partner is one of the names the logout saves.
    m_kRun.Do("click 226 645; wait 3; click 48 669; wait 3; text ミナト; key TAB; text hi; key RETURN");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 39", 20.0)) << m_kRun.ServerLog();
    m_kRun.Do("click 911 744");
    const std::string kMenu = WindowInDump(m_kRun.WaitForDump("system", "キャラクター選択"), "RvUI_Window_SubMenu");
    EXPECT_TRUE(DumpShows(kMenu, {"チャンネル", "キャラクター選択", "オプション", "キー設定", "ゲーム終了"}));
    m_kRun.Do("wait 3; click 950 585");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 5", 20.0)) << m_kRun.ServerLog();
    EXPECT_TRUE(DumpShows(m_kRun.WaitForDump("countdown", "あと1秒"), kCountdown));
    // In the countdown's last second the feature windows are locked: the skill list's key opens nothing while the
    // field and its HUD are still up.
    m_kRun.Do("key K");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::string kLocked = m_kRun.Checkpoint("locked");
    EXPECT_NE(WindowInDump(kLocked, "RvUI_Window_Information \"PlayerInformation\""), "") << kLocked;
    EXPECT_EQ(WindowInDump(kLocked, "RvUI_Window_SkillList"), "") << kLocked;
    ASSERT_TRUE(m_kRun.WaitForRequest("the logout is done", 30.0)) << m_kRun.ServerLog();

    // The character list again, from a new login to the lobby; the field and its HUD are gone.
    ASSERT_TRUE(m_kRun.WaitForRequest("lobby 9", 30.0, 1)) << m_kRun.ServerLog();
    const std::string kList = m_kRun.WaitForDump("list-again", "「ゲーム開始」でゲームに入ります。");
    EXPECT_TRUE(DumpShows(kList, {"「ゲーム開始」でゲームに入ります。"}));
    EXPECT_TRUE(DumpShows(WindowInDump(kList, "RvUI_Window_CharaSelect2"), {"\"アキラ\"", "\"ユウ\""}));
    // The chosen character comes onto the stage again (its model is loaded after the list): its red shirt in the
    // middle of the screen.
    const auto ShirtPixels = [this] {
        return Picture(m_kRun.PicturePath("stage")).Count(430, 280, 590, 390, [](int r, int g, int b) {
            return r > 80 && g < 50 && b < 50;
        });
    };
    for (int iTry = 0; iTry < 40 && (m_kRun.Checkpoint("stage"), ShirtPixels() < 5000); ++iTry)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_GT(ShirtPixels(), 5000);
    // The field's windows are gone, the announcement windows of the field's negotiations too, and the skill list
    // asked for in the locked second never came.
    for (const char* pcGone : {"RvUI_Window_Information", "RvUI_Window_NewMenu", "RvUI_Window_Chat",
                               "RvUI_Window_Announce ", "RvUI_Window_SkillList"})
        EXPECT_EQ(kList.find(pcGone), std::string::npos) << pcGone << "\n" << kList;
    EXPECT_TRUE(std::filesystem::exists(kLayout));
    // The whisper names are saved under the character's name: the partner's among them.
    const std::string kNames = m_kFolder.Read(std::string(SampleRun::CLIENT_FOLDER) + "/Interface/IFSaveTell.bin");
    EXPECT_NE(kNames.find("アキラ"), std::string::npos);
    EXPECT_NE(kNames.find("ミナト"), std::string::npos);
    EXPECT_TRUE(
        RequestsInOrder(m_kRun.Requests(), {{"game 5", PacketBytes().Int(6).Hex()},
                                            {"lobby 3", PacketBytes().String("sample").Int(1207).UChar(0).Hex()},
                                            {"lobby 5", ""},
                                            {"lobby 11", ""},
                                            {"lobby 9", ""}}));

    // Into the zone again, and out of the game.
    std::filesystem::remove(kLayout);
    ASSERT_TRUE(m_kRun.EnterFromList());
    m_kRun.Do("click 911 744");
    m_kRun.WaitForDump("system-again", "ゲーム終了");
    m_kRun.Do("wait 3; click 950 684");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 5", 20.0, 1)) << m_kRun.ServerLog();
    EXPECT_TRUE(DumpShows(m_kRun.WaitForDump("countdown-again", "あと1秒"), kCountdown));
    EXPECT_EQ(m_kRun.WaitForExit(60.0), 0) << m_kRun.ClientLog();
    EXPECT_TRUE(std::filesystem::exists(kLayout));
    const ExpectedRequest kLogout{"game 5", PacketBytes().Int(6).Hex()};
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 90", ""}, kLogout, {"game 90", ""}, kLogout}));
}

// The menu bar's system group opens the option window with its texts, and each of its five pages.
TEST_F(SampleFieldRoadTest, TheMenusOptionEntryOpensTheOptionWindowWithItsPages)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The pointer resting on the menu bar's system button, then on the chat's shout tab, shows each one's help.
    const struct
    {
        const char* pcMove;
        const char* pcHelp;
    } akHelps[] = {{"move 911 744", "システム：オプションやログアウト"}, {"move 79 645", "叫ぶ：ゾーン全体に話す"}};
    for (const auto& kHelp : akHelps) {
        m_kRun.Do(kHelp.pcMove);
        EXPECT_TRUE(DumpShows(m_kRun.WaitForDump("help", kHelp.pcHelp, 20.0), {kHelp.pcHelp})) << kHelp.pcMove;
    }
    m_kRun.Do("click 911 744");
    m_kRun.WaitForDump("group5", "キー設定");
    m_kRun.Do("wait 3; click 950 618");
    std::string kOption = WindowInDump(m_kRun.WaitForDump("option", "RvUI_Window_Option"), "RvUI_Window_Option");
    EXPECT_TRUE(DumpShows(kOption, {"オプション", "明るさ", "\"暗\"", "画面の揺れ", "決定", "初期値", "キャンセル"}));
    // Each page's choices and its sliders' end labels (the labels as wide as their text) end inside the window.
    const auto OutsideTheWindow = [](const std::string& kWindow) {
        const std::vector<DumpControl> kControls = ReadDump(kWindow);
        std::string kOutside;
        for (const DumpControl& kControl : kControls)
            if ((kControl.kClass == "KvUI_RadioButtonCtrl" ||
                 (kControl.kClass == "GLabelCtrl" && kControl.iRight - kControl.iLeft <= 100)) &&
                kControl.iRight > kControls.front().iRight)
                kOutside += kControl.kLine + "\n";
        return kOutside;
    };
    EXPECT_EQ(OutsideTheWindow(kOption), "") << kOption;
    // The other pages, chosen by their tabs (the tab strip's captions show in the picture).
    const struct
    {
        int iX;
        const char* pcText;
    } akPages[] = {{745, "描画距離"}, {832, "効果音"}, {889, "マウスホイール"}, {955, "ショートカットの形"}};
    for (const auto& kPage : akPages) {
        m_kRun.Do("wait 3; click " + std::to_string(kPage.iX) + " 323");
        kOption = WindowInDump(m_kRun.WaitForDump("page", kPage.pcText), "RvUI_Window_Option");
        EXPECT_TRUE(DumpShows(kOption, {kPage.pcText})) << kPage.pcText;
        EXPECT_EQ(OutsideTheWindow(kOption), "") << kPage.pcText << "\n" << kOption;
    }
    const std::string kOptionWindow = "RvUI_Window_Option \"Option\"";
    m_kRun.Do("wait 3; " + ClickOn(m_kRun.Checkpoint("pages"), kOptionWindow, {"Cancel"}));
    EXPECT_TRUE(WindowCloses(kOptionWindow));

    // The other windows of the menu and of the HUD, each opened as a player opens it: the group's button and the
    // entry, the chat's buttons, the radar's map button. Each shows the server's character or the folder's texts,
    // with none missing, and its own button closes it.
    const struct
    {
        const char* pcOpen;
        const char* pcWindow;
        std::vector<std::string> kTexts;
        // The control that closes the window, or the click that does.
        const char* pcClose;
    } akWindows[] = {
        {"click 727 744; wait 10; click 780 584",
         "RvUI_Window_PCDetail \"PCDetail\"",
         {"\"アキラ の詳細\"", "\"レベル\"", "\" 42\"", "\" 120 /  120\"", "\"サンプル平原\"", "\"閉じる\""},
         "Close"},
        {"click 727 744; wait 10; click 780 617",
         "RvUI_Window_SkillList \"SkillList\"",
         {"スキル一覧", "\"剣術\"", "\"Cell0\"", "\"Cell1\"", "使う", "閉じる"},
         "click 972 687"},
        {"click 727 744; wait 10; click 780 683",
         "RvUI_Window_LNC \"LNC\"",
         {"\"ライフ＆カルマ\"", "\"閉じる\""},
         "Button"},
        {"click 911 744; wait 10; click 950 651",
         "RvUI_Window_KeyConfig \"KeyConfig\"",
         {"\"キー設定\"", "\"移動\"", "\"前進\"", "\"W\"", "\"決定\"", "\"初期値\"", "\"キャンセル\""},
         "Cancel"},
        {"click 408 646",
         "RvUI_Window_ChatOption \"ChatOption\"",
         {"\"チャットの設定\"", "\"表示するタブ\"", "\"耳打ち\"", "\"時刻を表示する\"", "\"決定\"", "\"キャンセル\""},
         "Cancel"},
        {"click 388 646",
         "RvUI_Window_PopupMenu \"PopupMenu\"",
         {"\"エモーション\"", "\"おじぎ\"", "\"座る\""},
         "click 388 646"},
        {"click 1007 70",
         "RvUI_Window_Map \"Map\"",
         {"\"サンプル平原\"", "\"現在地\"", "\"＋\"", "\"－\""},
         "click 1011 574"},
    };
    for (const auto& kWindow : akWindows) {
        const std::string kName = "window" + std::to_string(&kWindow - akWindows);
        m_kRun.Do(std::string("wait 10; ") + kWindow.pcOpen);
        m_kRun.WaitForDump(kName, kWindow.pcWindow, 20.0);
        // (Laid out by the next frames.)
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::string kDump = m_kRun.Checkpoint(kName);
        EXPECT_TRUE(DumpShows(WindowInDump(kDump, kWindow.pcWindow), kWindow.kTexts)) << kDump;
        // The zone map shows the plain's picture around the player's pin, the life and karma window its scale.
        if (std::string(kWindow.pcWindow).find("Map") != std::string::npos)
            EXPECT_GT(Picture(m_kRun.PicturePath(kName)).Count(755, 585, 1005, 690, PlainGrass), 8000);
        if (std::string(kWindow.pcWindow).find("LNC") != std::string::npos) {
            EXPECT_GT(Picture(m_kRun.PicturePath(kName)).Count(436, 260, 1015, 285, LawBlue), 2000);
            // The scale reaches down to the marker's track, where the character's portrait stands at its value (0:
            // the middle of the neutral zone).
            EXPECT_GT(Picture(m_kRun.PicturePath(kName)).Count(709, 461, 741, 493, PortraitBlue), 600);
        }
        const std::string kClose = kWindow.pcClose;
        m_kRun.Do("wait 10; " + (kClose.rfind("click", 0) == 0 ? kClose : ClickOn(kDump, kWindow.pcWindow, {kClose})));
        EXPECT_TRUE(WindowCloses(kWindow.pcWindow)) << kWindow.pcWindow;
    }
    // The number entry, as the bag's split of the five potions (its first slot) opens it: the potion's icon and
    // name, the range of what may be split off, the keys and the buttons; its cancel closes it, the bag's own
    // button the bag.
    const std::string kCalculator = "RvUI_Window_Calculator \"Calculator\"";
    m_kRun.Do("wait 10; click 801 744");
    m_kRun.WaitForDump("bag", "\"所持品\"", 20.0);
    m_kRun.Do("wait 10; click 669 474; wait 10; click 761 687");
    m_kRun.WaitForDump("calculator", kCalculator, 20.0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string kKeypad = m_kRun.Checkpoint("calculator");
    EXPECT_TRUE(DumpShows(WindowInDump(kKeypad, kCalculator),
                          {"\"回復薬をいくつ分けますか？\"", "\"0～4\"", "\"5\"", "\"0\"", "\"OK\"", "\"キャンセル\""}))
        << kKeypad;
    m_kRun.Do("wait 10; " + ClickOn(kKeypad, kCalculator, {"Cancel"}));
    EXPECT_TRUE(WindowCloses(kCalculator));
    m_kRun.Do("wait 10; click 989 687");
    EXPECT_TRUE(WindowCloses("RvUI_Window_IconTable \"IconTable\""));

    // The key configuration kept across a restart: the forward move bound to F (no action's key by default) and
    // confirmed; the client saves its keys when it ends, and its next start reads them back, so that the window
    // shows F on the forward row and the log names the file.
    const std::string kKeyWindow = "RvUI_Window_KeyConfig \"KeyConfig\"";
    const auto OpenKeys = [this, &kKeyWindow](const std::string& kName) {
        m_kRun.Do("wait 10; click 911 744; wait 10; click 950 651");
        m_kRun.WaitForDump(kName, kKeyWindow, 20.0);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return m_kRun.Checkpoint(kName);
    };
    const auto ForwardKey = [&kKeyWindow](const std::string& kDump) {
        const std::string kWindow = WindowInDump(kDump, kKeyWindow);
        const size_t stRow = kWindow.find("\"Row1\"");
        const size_t stNext = kWindow.find("\"Row2\"", stRow);
        return stRow == std::string::npos ? std::string() : kWindow.substr(stRow, stNext - stRow);
    };
    const std::string kKeys = OpenKeys("keys");
    ASSERT_NE(ForwardKey(kKeys).find("\"前進\""), std::string::npos) << kKeys;
    EXPECT_NE(ForwardKey(kKeys).find("\"W\""), std::string::npos) << kKeys;
    m_kRun.Do("wait 10; " + ClickOn(kKeys, kKeyWindow, {"Row1", "KeyBox", "Key"}) + "; wait 10; key F");
    const std::string kBound = m_kRun.WaitForDump("bound", "\"F\"", 20.0);
    EXPECT_NE(ForwardKey(kBound).find("\"F\""), std::string::npos) << kBound;
    m_kRun.Do("wait 10; " + ClickOn(kBound, kKeyWindow, {"Confirm"}));
    EXPECT_TRUE(WindowCloses(kKeyWindow));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
    EXPECT_TRUE(std::filesystem::exists(m_kFolder / (std::string(SampleRun::CLIENT_FOLDER) + "/KeyConfigOption.txt")));

    ASSERT_TRUE(m_kRun.EnterZone());
    EXPECT_NE(m_kRun.ClientLog().find("keys (KeyConfigOption.txt)"), std::string::npos) << m_kRun.ClientLog();
    const std::string kRead = OpenKeys("keys-again");
    EXPECT_NE(ForwardKey(kRead).find("\"F\""), std::string::npos) << kRead;
    EXPECT_EQ(ForwardKey(kRead).find("\"W\""), std::string::npos) << kRead;
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

// The game server lost in the zone: the game's notice over a screen cleared of every other window; its OK saves
// the window layout and brings the title back.
TEST_F(SampleFieldRoadTest, ALostGameServerIsToldAloneAndItsOkSavesTheLayoutAndGoesToTheTitle)
{
    ASSERT_TRUE(m_kRun.EnterZone({"--break", "zone"}));
    const std::string kNotice = m_kRun.WaitForDump("lost", "RvUI_Window_SystemMsg");
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(),
                                {{"lobby 7", ""}, {"game 0", ""}, {"game 2", ""}, {"game 4", ""}, {"game 90", ""}}));
    EXPECT_NE(m_kRun.ServerLog().find("closing the game connection in the zone"), std::string::npos)
        << m_kRun.ServerLog();
    EXPECT_TRUE(DumpShows(WindowInDump(kNotice, "RvUI_Window_SystemMsg"), {"ゲームサーバーとの接続が切れました。"}));
    for (const char* pcHidden : {"RvUI_Window_Information", "RvUI_Window_NewMenu", "RvUI_Window_Chat"})
        EXPECT_EQ(kNotice.find(pcHidden), std::string::npos) << pcHidden << "\n" << kNotice;
    // OK: the logout task saves the window layout, and the login starts again at the title.
    const std::string kLayout = m_kFolder / (std::string(SampleRun::CLIENT_FOLDER) + "/Interface/IFSaveData.bin");
    EXPECT_FALSE(std::filesystem::exists(kLayout));
    m_kRun.Do("click 511 420");
    const std::string kTitle = m_kRun.WaitForDump("title", "RvUI_Window_TitleLogo");
    EXPECT_NE(kTitle.find("RvUI_Window_TitleLogo"), std::string::npos) << kTitle;
    EXPECT_EQ(kTitle.find("RvUI_Window_Information"), std::string::npos) << kTitle;
    EXPECT_TRUE(std::filesystem::exists(kLayout));
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
