/*
 * Runs the game-server and lobby-server network tasks against a local KvTestServer, or a port
 * where nothing listens, and checks traffic both ways. A test posts a task message and compares
 * the packet the server recorded, or sends a packet and looks at the message the probe caught and
 * the task's login status. TickAt and RunUntil take the task time to a given moment, while
 * PumpUntil waits for a condition that depends on the socket. Client options are set before the
 * task is opened and have to agree with the server's.
 */
#include "client/net/RvGameServerNetworkTask.h"

#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessage220.h"
#include "client/app/RvUserInfoTask.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/net/RvGameBattlePackets.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "engine/system/NiLog.h"
#include "platform/testing/debug.h"
#include "tests/client/net/KvTestServer.h"

#include <windows.h>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace rvnetworktasks_test {

using kvnet_test::KvTestServer;
using kvnet_test::NetFixture;

const char* const ACCOUNT = "alice";
const char* const PASSWORD = "pw-Zq9x";

// SHA-1 of the text as 40 lower-case hexadecimal characters, by OpenSSL.
std::string Sha1Hex(const std::string& kText)
{
    // EVP_MAX_MD_SIZE is room for the longest digest OpenSSL makes; SHA-1 fills 20 bytes of it,
    // and uiLength then limits the loop to those.
    unsigned char aucDigest[EVP_MAX_MD_SIZE];
    unsigned int uiLength = 0;
    EVP_Digest(kText.data(), kText.size(), aucDigest, &uiLength, EVP_sha1(), nullptr);
    std::string kHex;
    // Two hexadecimal digits and the NUL that snprintf writes behind them. The 02 in the format
    // keeps a leading zero, so byte 0x0a gives 0a and the text has its full 40 characters.
    char acByte[3];
    for (unsigned int i = 0; i < uiLength; ++i) {
        snprintf(acByte, sizeof(acByte), "%02x", aucDigest[i]);
        kHex += acByte;
    }
    return kHex;
}

std::string ReadStringOf(KvUnPacker& kPacket)
{
    // The texts read in these tests are an account name and a 40-character digest, so 512 bytes
    // leave ample room.
    char acText[512];
    kPacket.ReadString(acText, sizeof(acText));
    return acText;
}

// Makes the one-Int packets the server side sends: challenges, login results and refusals. Send
// the result before another packer is filled, because packers share one buffer.
KvPacker IntPacket(uint16_t usId, int32_t iValue)
{
    KvPacker kPacker;
    kPacker.Init(usId, "");
    kPacker.AddInt(iValue, "");
    return kPacker;
}

class RvNetworkTasksTest : public NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // The login data goes in before any network task exists. The later login packets are
        // expected to carry this account, this password in the digest and the number 77, so the
        // Tick below has to deliver both messages first.
        m_pkManager->RegisterTask(new RvUserInfoTask, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER, 0.0f, true,
                                  true);
        m_pkManager->PostMessage(new RvTaskMessage142(ACCOUNT, PASSWORD));
        m_pkManager->PostMessage(new RvTaskMessage153(77, "game:1"));
        Tick();
    }

    // Looks the task up anew on each call and gives null once the manager no longer has it. Tests
    // use that to see that a task has ended, so the pointer should not be held across ticks.
    RvGameServerNetworkTask* GameTask() const
    {
        return dynamic_cast<RvGameServerNetworkTask*>(m_pkManager->FindTask(RvGameServerNetworkTask::TYPE_ID));
    }
    RvLobbyServerNetworkTask* LobbyTask() const
    {
        return dynamic_cast<RvLobbyServerNetworkTask*>(m_pkManager->FindTask(RvLobbyServerNetworkTask::TYPE_ID));
    }

    void OpenGameTask(int iPort)
    {
        m_pkManager->RegisterTask(new RvGameServerNetworkTask("127.0.0.1", static_cast<uint16_t>(iPort)),
                                  RvGameServerNetworkTask::TASK_NAME, RvGameServerNetworkTask::RUN_ORDER, 0.0f, true,
                                  false);
    }
    void OpenLobbyTask(int iPort)
    {
        m_pkManager->RegisterTask(new RvLobbyServerNetworkTask("127.0.0.1", static_cast<uint16_t>(iPort)),
                                  RvLobbyServerNetworkTask::TASK_NAME, RvLobbyServerNetworkTask::RUN_ORDER, 0.0f, true,
                                  false);
    }

    // Opens the game task against the server and runs it until the login request arrived.
    bool GameLoggingIn(const KvTestServer::Options& kOptions)
    {
        // A negative result means the server did not start. Returning false here lets the caller's
        // ASSERT_TRUE end the test instead of waiting for a login that cannot come.
        if (StartServer(kOptions) < 0)
            return false;
        OpenGameTask(m_kServer.GetPort());
        // The game task makes its first connection attempt 6.0 s after it is registered, so time
        // has to be moved there before pumping can bring the login packet, which has id 0.
        RunUntil(6.0f);
        return PumpUntil([&] { return m_kServer.CountRecords(0) == 1; });
    }

    bool LobbyConnected(const KvTestServer::Options& kOptions)
    {
        if (StartServer(kOptions) < 0)
            return false;
        OpenLobbyTask(m_kServer.GetPort());
        RunUntil(6.0f);
        // Message 138 reports the outcome of the connection, good or bad, so its arrival alone
        // does not prove success; its first parameter is 0 for a connection and -1 for none.
        return PumpUntil([&] { return m_pkProbe->Count(138) == 1; });
    }

    // A port where nothing listens.
    int ClosedPort()
    {
        // Starting a server yields a port number that can be bound, and stopping it again leaves
        // that port without a listener, so a connection attempt there has nobody to answer it.
        const int iPort = StartServer();
        m_kServer.Stop();
        return iPort;
    }
};

TEST_F(RvNetworkTasksTest, NothingListeningGivesThreeAttemptsThenGivesUp)
{
    struct Case
    {
        const char* m_pcWhat;
        bool m_bLobby;
        uint32_t m_uiResultCode;
        // Seconds from registration to each attempt. Both rows have gaps of 5.5 s; the game task's
        // row starts half a second later.
        std::vector<float> m_kAttemptTimes;
    };
    // Registered at 0, initialised at 0.5; the game task first waits 5 s from its first update.
    const Case akCases[] = {
        {"lobby task", true, 138, {5.5f, 11.0f, 16.5f}},
        {"game-server task", false, 160, {6.0f, 11.5f, 17.0f}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // The probe gathers messages across both rows, so it is emptied to make the counts and the
        // index 0 below refer to the current row only.
        m_pkProbe->m_kMessages.clear();
        const int iPort = ClosedPort();
        const float fStart = m_fNow;
        NiLogSetChannel(14, true, -1, false);
        plat::testing::CaptureDebugOutput(true);
        if (kCase.m_bLobby)
            OpenLobbyTask(iPort);
        else
            OpenGameTask(iPort);
        std::vector<float> kAttempts;
        int iLast = 0;
        float fEnded = -1.0f;
        // Sixty steps of half a second cover 30 s, enough for the last attempt at 17.0 s and the
        // five seconds after it. The limit keeps the loop finite if the result message never
        // comes.
        for (int i = 0; i < 60 && fEnded < 0.0f; ++i) {
            TickAt(m_fNow + 0.5f);
            // The -1 stands for a task that cannot be found. It is never greater than iLast, which
            // starts at 0, so such a tick is not taken for an attempt.
            const int iAttempts = kCase.m_bLobby ? (LobbyTask() ? LobbyTask()->GetAttemptCount() : -1)
                                                 : (GameTask() ? GameTask()->GetAttemptCount() : -1);
            if (iAttempts > iLast) {
                kAttempts.push_back(m_fNow - fStart);
                iLast = iAttempts;
            }
            if (m_pkProbe->Count(kCase.m_uiResultCode))
                fEnded = m_fNow - fStart;
        }
        EXPECT_EQ(kCase.m_kAttemptTimes, kAttempts);
        ASSERT_EQ(1, m_pkProbe->Count(kCase.m_uiResultCode));
        EXPECT_EQ(-1, m_pkProbe->Of(kCase.m_uiResultCode)[0]->GetParam1());
        // The result may not come right after the last attempt: that attempt gets its five seconds
        // too. The 0.01 allows for rounding in the float subtraction.
        EXPECT_GT(fEnded, kCase.m_kAttemptTimes.back() + 5.0f - 0.01f);
        // The lobby task says in the log why the login could not start.
        const std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
        plat::testing::CaptureDebugOutput(false);
        NiLogSetChannel(14, false, -1, false);
        if (kCase.m_bLobby) {
            // The port is part of the searched text, so a line about some other connection does
            // not satisfy the check.
            const std::string kWhy = ":" + std::to_string(iPort) + " after 3 attempts";
            bool bSaid = false;
            for (const std::string& kLine : kLines)
                bSaid = bSaid || (kLine.find("no connection to the lobby server") != std::string::npos &&
                                  kLine.find(kWhy) != std::string::npos);
            EXPECT_TRUE(bSaid);
        }
        // The result message is seen while the task may still be registered, so one more tick
        // passes before the lookup has to give null. The casts to void* give the two unrelated
        // task types a common type for the conditional operator.
        TickAt(m_fNow + 0.5f);
        EXPECT_EQ(nullptr, kCase.m_bLobby ? static_cast<void*>(LobbyTask()) : static_cast<void*>(GameTask()));
    }
}

TEST_F(RvNetworkTasksTest, GameLoginAnswersTheChallengeWithTheDigest)
{
    struct Case
    {
        const char* m_pcWhat;
        bool m_bEncrypt;
    };
    const Case akCases[] = {{"plain", false}, {"Blowfish after the key agreement, compressed", true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // The framework has already called SetUp for the first row. Tearing down and setting up
        // again gives each row a new manager state, server and probe, and leaves one set-up for
        // the framework's own final TearDown.
        NetFixture::TearDown();
        SetUp();
        // The client's switches mirror the server options below. The plain row turns off
        // encryption and compression on both sides, the other row leaves both on.
        if (!kCase.m_bEncrypt) {
            SetOption("NoEncrypt");
            SetOption("NoCompress");
        }
        KvTestServer::Options kOptions;
        kOptions.m_bEncrypt = kCase.m_bEncrypt;
        kOptions.m_bCompress = kCase.m_bEncrypt;
        ASSERT_TRUE(GameLoggingIn(kOptions));
        // 160 with 0 comes first, then packet 0 with the account and the connection number.
        ASSERT_EQ(1, m_pkProbe->Count(160));
        EXPECT_EQ(0, m_pkProbe->Of(160)[0]->GetParam1());
        KvUnPacker kLogin;
        // CheckHeader is given a raw pointer and a length, so the bytes are put in a named string
        // that stays in scope for all the reads that follow.
        const std::string kRecord = m_kServer.FindRecord(0);
        ASSERT_TRUE(kLogin.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
        EXPECT_EQ(ACCOUNT, ReadStringOf(kLogin));
        EXPECT_EQ(77, kLogin.GetInt());
        EXPECT_EQ(0, kLogin.GetRemaining());
        // The status follows the exchange: 0 while the login request waits for its challenge, 1
        // once the digest is sent, 2 after the server's packet 3 with 0.
        EXPECT_EQ(0, GameTask()->GetLoginStatus());

        ASSERT_TRUE(m_kServer.Send(IntPacket(1, 123)));
        ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(2) == 1; }));
        KvUnPacker kDigest;
        const std::string kDigestRecord = m_kServer.FindRecord(2);
        ASSERT_TRUE(kDigest.CheckHeader(kDigestRecord.data(), static_cast<int>(kDigestRecord.size())));
        // The hashed text is the challenge in decimal, then the account, then the password, with
        // nothing between them. The challenge enters as the characters 123, not as four bytes.
        EXPECT_EQ(Sha1Hex(std::string("123") + ACCOUNT + PASSWORD), ReadStringOf(kDigest));
        EXPECT_EQ(1, GameTask()->GetLoginStatus());

        ASSERT_TRUE(m_kServer.Send(IntPacket(3, 0)));
        ASSERT_TRUE(PumpUntil([&] { return GameTask()->GetLoginStatus() == 2; }));
    }
}

TEST_F(RvNetworkTasksTest, TheGameConnectionIsKeptAliveAndPinged)
{
    SetOption("NoEncrypt");
    SetOption("NoCompress");
    ASSERT_TRUE(GameLoggingIn({}));
    // The tests replace the clock behind timeGetTime, so it stands still until AdvanceFakeClock
    // moves it. The value read here can therefore be compared exactly with the one inside the ping
    // packet.
    const DWORD dwSent = timeGetTime();
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(86) == 1; }));
    KvUnPacker kPing;
    const std::string kRecord = m_kServer.FindRecord(86);
    ASSERT_TRUE(kPing.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
    EXPECT_EQ(dwSent, kPing.GetULong());
    // The next one goes 10 s later, not before: a packet sent after the 9.5 s tick arrives
    // behind any keep-alive that tick sent.
    TickAt(m_fNow + 9.5f);
    ASSERT_NE(GameTask()->GetNetwork(), nullptr);
    ASSERT_GE(GameTask()->GetNetwork()->SendZoneEntered(), 0);
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(90) == 1; }));
    EXPECT_EQ(1, m_kServer.CountRecords(86));
    // 9.5 s and this half second make the full 10 s, the first tick at which the second keep-alive
    // is due.
    TickAt(m_fNow + 0.5f);
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(86) == 2; }));

    // The echo carries the time of the first ping back. With the clock moved on by 40 the
    // difference is 40, which the task shows as its ping and announces with one message 248.
    plat::testing::AdvanceFakeClock(40);
    KvPacker kEcho;
    kEcho.Init(87, "");
    kEcho.AddULong(dwSent, "");
    ASSERT_TRUE(m_kServer.Send(kEcho));
    ASSERT_TRUE(PumpUntil([&] { return GameTask()->GetPing() == 40; }));
    EXPECT_EQ(1, m_pkProbe->Count(248));
}

TEST_F(RvNetworkTasksTest, LoginFailuresAndTimeoutsAreReported)
{
    SetOption("NoEncrypt");
    SetOption("NoCompress");
    ASSERT_TRUE(GameLoggingIn({}));
    // No challenge in 30 s: 216 with -13, the status -13 until the 216 comes back.
    const float fSent = m_fNow;
    // At exactly 30 s the time-out has not struck; the limit must be exceeded, which the next tick
    // at 30.5 s does.
    RunUntil(fSent + 30.0f);
    EXPECT_EQ(0, m_pkProbe->Count(216));
    TickAt(m_fNow + 0.5f);
    EXPECT_EQ(-13, GameTask()->GetLoginStatus());
    // The 216 is posted in one tick and delivered in the next, which is why the status reads -13
    // in between and turns to -12 only when the message has come back.
    TickAt(m_fNow + 0.5f);
    ASSERT_EQ(1, m_pkProbe->Count(216));
    EXPECT_EQ(-13, m_pkProbe->Of(216)[0]->GetParam1());
    EXPECT_EQ(-12, GameTask()->GetLoginStatus());

    // A negative challenge fails the login without a digest; a refusal sets -12.
    ASSERT_TRUE(m_kServer.Send(IntPacket(1, -4)));
    ASSERT_TRUE(PumpUntil([&] { return m_pkProbe->Count(216) == 2; }));
    // The server's -4 is not passed on: the game task reports its own -11. The lobby task differs
    // here and hands on the number it received.
    EXPECT_EQ(-11, m_pkProbe->Of(216)[1]->GetParam1());
    EXPECT_EQ(0, m_kServer.CountRecords(2));
    ASSERT_TRUE(m_kServer.Send(IntPacket(3, -7)));
    ASSERT_TRUE(PumpUntil([&] { return m_pkProbe->Count(216) == 3; }));
    EXPECT_EQ(-12, GameTask()->GetLoginStatus());
}

TEST_F(RvNetworkTasksTest, ALostGameConnectionIsReportedAfterFiveSeconds)
{
    SetOption("NoEncrypt");
    SetOption("NoCompress");
    ASSERT_TRUE(GameLoggingIn({}));
    m_kServer.CloseClient();
    // The loss is noticed only when the task next works on its socket, so the five seconds are
    // counted from the moment IsConnected turns false, not from the call that closed the client.
    ASSERT_TRUE(PumpUntil([&] { return !GameTask()->IsConnected(); }));
    const float fLost = m_fNow;
    // The two limits enclose the report: nothing at 4.5 s, exactly one 161 by 6.0 s. The upper
    // limit leaves room for the ticks that deliver the message and remove the task.
    RunUntil(fLost + 4.5f);
    EXPECT_EQ(0, m_pkProbe->Count(161));
    RunUntil(fLost + 6.0f);
    EXPECT_EQ(1, m_pkProbe->Count(161));
    EXPECT_EQ(nullptr, GameTask());
    // Nothing is reconnected.
    EXPECT_EQ(1, m_kServer.GetAcceptCount());
}

TEST_F(RvNetworkTasksTest, LobbyLoginAnswersTheChallengeAndNeverLogsThePassword)
{
    struct Case
    {
        const char* m_pcWhat;
        bool m_bEncrypt;
    };
    const Case akCases[] = {{"plain", false}, {"Blowfish after the key agreement", true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        NetFixture::TearDown();
        SetUp();
        if (!kCase.m_bEncrypt)
            SetOption("NoEncryptLobby");
        NiLogSetChannel(14, true, -1, false);
        plat::testing::CaptureDebugOutput(true);
        // Standard output is captured besides the debug output, so text printed by either route is
        // searched. GoogleTest allows one stdout capture at a time, so each row has to end its own
        // before the next begins.
        testing::internal::CaptureStdout();
        KvTestServer::Options kOptions;
        kOptions.m_bEncrypt = kCase.m_bEncrypt;
        ASSERT_TRUE(LobbyConnected(kOptions));
        EXPECT_EQ(0, m_pkProbe->Of(138)[0]->GetParam1());

        // The lobby task logs in when message 142 arrives, whereas the game task sends its login
        // by itself once connected. The 142 posted in SetUp came before this task was registered.
        m_pkManager->PostMessage(new RvTaskMessage142(ACCOUNT, PASSWORD));
        ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(3) == 1; }));
        KvUnPacker kLogin;
        const std::string kRecord = m_kServer.FindRecord(3);
        ASSERT_TRUE(kLogin.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
        EXPECT_EQ(ACCOUNT, ReadStringOf(kLogin));
        EXPECT_EQ(1207, kLogin.GetInt());
        EXPECT_EQ(0, kLogin.GetUChar());

        ASSERT_TRUE(m_kServer.Send(IntPacket(4, 5150)));
        ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(5) == 1; }));
        KvUnPacker kAnswer;
        const std::string kAnswerRecord = m_kServer.FindRecord(5);
        ASSERT_TRUE(kAnswer.CheckHeader(kAnswerRecord.data(), static_cast<int>(kAnswerRecord.size())));
        EXPECT_EQ(Sha1Hex(std::string("5150") + ACCOUNT + PASSWORD), ReadStringOf(kAnswer));
        ASSERT_TRUE(m_kServer.Send(IntPacket(6, 0)));
        ASSERT_TRUE(PumpUntil([&] { return m_pkProbe->Count(152) == 1; }));
        EXPECT_EQ(0, m_pkProbe->Of(152)[0]->GetParam1());
        // The reply came: no timeout afterwards.
        RunUntil(m_fNow + 31.0f);
        EXPECT_EQ(1, m_pkProbe->Count(152));

        // Both captures are read only after the whole login and the 31 s wait, so that the search
        // covers every line written on the way, including those around the digest.
        const std::string kStdout = testing::internal::GetCapturedStdout();
        std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
        plat::testing::CaptureDebugOutput(false);
        NiLogSetChannel(14, false, -1, false);
        bool bAccountLogged = false;
        for (const std::string& kLine : kLines) {
            EXPECT_EQ(std::string::npos, kLine.find(PASSWORD)) << kLine;
            // Finding the account proves that the log was really captured. Without this, an empty
            // capture would pass the password check and show nothing.
            bAccountLogged |= kLine.find(ACCOUNT) != std::string::npos;
        }
        EXPECT_TRUE(bAccountLogged);
        EXPECT_EQ(std::string::npos, kStdout.find(PASSWORD));
    }
}

TEST_F(RvNetworkTasksTest, LobbyChallengeAndReplyFailures)
{
    SetOption("NoEncryptLobby");
    ASSERT_TRUE(LobbyConnected({}));
    // A negative challenge is reported as it is, and nothing is sent.
    ASSERT_TRUE(m_kServer.Send(IntPacket(4, -5)));
    ASSERT_TRUE(PumpUntil([&] { return m_pkProbe->Count(152) == 1; }));
    EXPECT_EQ(-5, m_pkProbe->Of(152)[0]->GetParam1());
    EXPECT_EQ(0, m_kServer.CountRecords(5));
    // No reply 30 s after request 3: 152 with -103.
    m_pkManager->PostMessage(new RvTaskMessage142(ACCOUNT, PASSWORD));
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(3) == 1; }));
    // The report is absent at 30 s and present by 31 s: one tick is needed to pass the limit and
    // one more to deliver the message.
    RunUntil(m_fNow + 30.0f);
    EXPECT_EQ(1, m_pkProbe->Count(152));
    RunUntil(m_fNow + 1.0f);
    ASSERT_EQ(2, m_pkProbe->Count(152));
    EXPECT_EQ(-103, m_pkProbe->Of(152)[1]->GetParam1());
    // A challenge answered 20 s after the request does not move the time-out: -103 comes 30 s after the request.
    m_pkManager->PostMessage(new RvTaskMessage142(ACCOUNT, PASSWORD));
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(3) == 2; }));
    // This is the start from which the 30 s are counted. Had the challenge at 20 s restarted the
    // wait, the third 152 would come near 50 s and the check at 31 s would fail.
    const float fRequest = m_fNow;
    RunUntil(fRequest + 20.0f);
    ASSERT_TRUE(m_kServer.Send(IntPacket(4, 5150)));
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(5) == 1; }));
    RunUntil(fRequest + 29.5f);
    EXPECT_EQ(2, m_pkProbe->Count(152));
    RunUntil(fRequest + 31.0f);
    ASSERT_EQ(3, m_pkProbe->Count(152));
    EXPECT_EQ(-103, m_pkProbe->Of(152)[2]->GetParam1());
}

TEST_F(RvNetworkTasksTest, ALostLobbyConnectionGivesTwoMessages139)
{
    SetOption("NoEncryptLobby");
    ASSERT_TRUE(LobbyConnected({}));
    m_kServer.CloseClient();
    // No run of five seconds stands here as it does for the game task. The count is waited for as
    // exactly two, and the extra tick below shows that no third message follows.
    ASSERT_TRUE(PumpUntil([&] { return m_pkProbe->Count(139) == 2; }));
    TickAt(m_fNow + 0.5f);
    EXPECT_EQ(nullptr, LobbyTask());
    EXPECT_EQ(2, m_pkProbe->Count(139));
}

TEST_F(RvNetworkTasksTest, RequestMessagesBecomeTheirPackets)
{
    SetOption("NoEncrypt");
    SetOption("NoCompress");
    ASSERT_TRUE(GameLoggingIn({}));
    ASSERT_TRUE(m_kServer.Send(IntPacket(1, 1)));
    ASSERT_TRUE(m_kServer.Send(IntPacket(3, 0)));
    // The digest and the first keep-alive have to be in before the table starts. Either one
    // arriving after ClearRecords would be taken for the answer to a request; the next keep-alive
    // is due only 10 s later.
    ASSERT_TRUE(PumpUntil([&] {
        return GameTask()->GetLoginStatus() == 2 && m_kServer.CountRecords(2) == 1 && m_kServer.CountRecords(86) == 1;
    }));

    struct Case
    {
        const char* m_pcWhat;
        // All messages are created when the table is built, and each is posted once. The test does
        // not delete them after handing them to PostMessage.
        RvTaskMessage* m_pkMessage;
        // The row for chat 41 reads in bytes as 0b00 size 11, 2600 id 38, 2900 code 41, 0300
        // length 3, then h, i and NUL. Kinds 0, 3, 4 and 6 share this form with 41 plus the kind
        // as code, while kinds 5 and 7 use packets of their own.
        const char* m_pcHex; // the packet sent, "" for none
    };
    // Packets: u16 size, u16 id, fields little-endian; Strings with their u16 length and NUL.
    const Case akCases[] = {
        {"164: ready", new RvTaskMessage(164), "04000400"},
        {"165: logout", new RvTaskMessage(165), "0800050006000000"},
        {"166: logout cancelled", new RvTaskMessage(166), "0800050007000000"},
        {"168: channel change to the byte", new RvTaskMessage(168, 3), "090005000800000003"},
        {"180: zone entered", new RvTaskMessage(180), "04005a00"},
        {"181: partner request", new RvTaskMessage(181), "04005b00"},
        {"167: channel list", new RvTaskMessage(167), "04006300"},
        {"206: clock request", new RvTaskMessage(206), "04007200"},
        {"171 kind 0: chat 41", new RvChatSendMessage(0, "hi", "", -1), "0b00260029000300686900"},
        {"171 kind 1: nothing", new RvChatSendMessage(1, "hi", "", -1), ""},
        {"171 kind 2: nothing", new RvChatSendMessage(2, "hi", "", -1), ""},
        {"171 kind 3: chat 44", new RvChatSendMessage(3, "hi", "", -1), "0b0026002c000300686900"},
        {"171 kind 4: chat 45", new RvChatSendMessage(4, "hi", "", -1), "0b0026002d000300686900"},
        {"171 kind 5: tell to the target", new RvChatSendMessage(5, "hi", "Bo", -1), "0e002700030042 6f00030068 6900"},
        {"171 kind 6: chat 47", new RvChatSendMessage(6, "hi", "", -1), "0b0026002f000300686900"},
        {"171 kind 7: the group", new RvChatSendMessage(7, "hi", "", 9), "0d004e01090000000300686900"},
        {"171 kind 8: nothing", new RvChatSendMessage(8, "hi", "", -1), ""},
        {"171 kind -1: nothing", new RvChatSendMessage(-1, "hi", "", -1), ""},
        {"a request code without a case", new RvTaskMessage(300), ""},
        {"a code outside the request range", new RvTaskMessage(800), ""},
        {"a code below it", new RvTaskMessage(161), ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        m_kServer.ClearRecords();
        m_pkManager->PostMessage(kCase.m_pkMessage);
        std::string kExpected;
        for (const char* pc = kCase.m_pcHex; *pc; ++pc) {
            // Blanks in a row are skipped, as the row for the tell needs, so the expected text can
            // be grouped freely.
            if (*pc != ' ')
                kExpected += *pc;
        }
        std::string kGot;
        if (kExpected.empty()) {
            // A zone-entered packet behind it shows that nothing came before it.
            Tick();
            // A missing packet cannot be waited for, so message 180 serves as a marker. The
            // connection keeps the order of packets, and the list must hold id 90 alone; a packet
            // from the request under test would stand before it.
            m_pkManager->PostMessage(new RvTaskMessage(180));
            ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
            EXPECT_EQ((std::vector<uint16_t>{90}), m_kServer.GetPacketIds());
            continue;
        }
        ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
        for (unsigned char ucByte : m_kServer.GetRecords()[0]) {
            char acByte[3];
            snprintf(acByte, sizeof(acByte), "%02x", ucByte);
            kGot += acByte;
        }
        EXPECT_EQ(kExpected, kGot);
        // The first record is compared byte by byte and the count makes sure that one request does
        // not give two packets.
        EXPECT_EQ(1u, m_kServer.GetRecords().size());
    }
    // The ping keeps its own schedule meanwhile; no request reached the task as a failure.
    EXPECT_EQ(2, GameTask()->GetLoginStatus());
}

TEST_F(RvNetworkTasksTest, UnitMovementAndBattleRequestsBecomeTheirPackets)
{
    SetOption("NoEncrypt");
    SetOption("NoCompress");
    ASSERT_TRUE(GameLoggingIn({}));
    ASSERT_TRUE(m_kServer.Send(IntPacket(1, 1)));
    ASSERT_TRUE(m_kServer.Send(IntPacket(3, 0)));
    ASSERT_TRUE(PumpUntil([&] { return GameTask()->GetLoginStatus() == 2 && m_kServer.CountRecords(86) == 1; }));

    // The numbers differ from each other across the arrays, so a float left out, swapped or taken
    // from the wrong message changes the bytes.
    const float afMove[7] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    const float afStop[3] = {8.0f, 9.0f, 10.0f};
    const float afStiff[4] = {11.0f, 12.0f, 13.0f, 14.0f};
    const float afTurn[3] = {0.5f, 15.0f, 16.0f};
    // The packet states how many arguments follow. Two calls of AddArgument give the fields 5,
    // 3001, 2, -1, 77, where the 2 is never set by hand.
    RvTaskMessage294* pkSkill = new RvTaskMessage294(5, 3001);
    pkSkill->AddArgument(-1);
    pkSkill->AddArgument(77);
    // The packet each message gives, as the fields it carries: i Int, u UInt, c Char, f Float, l LongLong.
    struct Case
    {
        const char* m_pcWhat;
        RvTaskMessage* m_pkMessage;
        uint16_t m_usPacket;
        // One letter stands for each field, in packet order, and m_kValues needs a value for each
        // letter.
        std::string m_kFields;
        // Double can hold all these numbers exactly: 4294967298 is far below 2 to the power 53,
        // and the fractions are halves. The cast back to the field's type therefore loses nothing.
        std::vector<double> m_kValues;
    };
    // Some rows carry less or other data than their message. 421 and 739 turn a 9 and a 5 into 1,
    // 730 leaves out its third number, and the stiff packets gain a 0 between the second and third
    // float. The value 0x100000002 in row 183 would arrive as 2 if it were cut to 32 bits.
    const Case akCases[] = {
        {"169 own move", new RvTaskMessage169(169, 5, afMove), 28, "ifffffff", {5, 1, 2, 3, 4, 5, 6, 7}},
        {"172 partner move", new RvTaskMessage172(172, 6, afMove), 28, "ifffffff", {6, 1, 2, 3, 4, 5, 6, 7}},
        {"170", new RvTaskMessage(170, -3), 36, "i", {-3}},
        {"173 own stop", new RvTaskMessage173(173, 5, afStop), 111, "ifff", {5, 8, 9, 10}},
        {"174 partner stop", new RvTaskMessage174(174, 6, afStop), 111, "ifff", {6, 8, 9, 10}},
        {"175 own stiff: 0.0 fourth",
         new RvTaskMessage175(175, 5, afStiff),
         32,
         "iffff"
         "f",
         {5, 11, 12, 0, 13, 14}},
        {"176 partner stiff", new RvTaskMessage176(176, 6, afStiff), 32, "ifffff", {6, 11, 12, 0, 13, 14}},
        {"177 turn", new RvTaskMessage177(6, afTurn), 248, "ifff", {6, 0.5, 15, 16}},
        {"178 player pop", new RvTaskMessage(178, 5), 25, "i", {5}},
        {"179 partner pop", new RvTaskMessage179(6, 1.5f, 2.5f, 3.5f), 88, "ifff", {6, 1.5, 2.5, 3.5}},
        {"182 devil list", new RvTaskMessage(182, 1), 92, "c", {1}},
        {"183 one devil", new RvTaskMessage183(1, 4, 0x100000002LL), 94, "ccl", {1, 4, 4294967298.0}},
        {"184 continue", new RvTaskMessage184(5, 106), 103, "ii", {5, 106}},
        {"185 area", new RvTaskMessage185(5, 4000000000u, 1.0f, 2.0f), 113, "iuff", {5, 4000000000.0, 1, 2}},
        {"162 clock sample", new RvValueTaskMessage(162, 1234), 243, "U", {1234}},
        {"202", new RvTaskMessage(202, 8), 256, "i", {8}},
        {"423", new RvTaskMessage(423, 9), 254, "i", {9}},
        {"294 skill use", pkSkill, 48, "iuuii", {5, 3001, 2, -1, 77}},
        {"295", new RvTaskMessage295(5, 2, 70), 49, "ici", {5, 2, 70}},
        {"296", new RvTaskMessage296(5, 3), 50, "ic", {5, 3}},
        {"297", new RvTaskMessage(297, 5, 70), 61, "ii", {5, 70}},
        {"298", new RvTaskMessage298(1, 2, 3), 66, "ici", {1, 2, 3}},
        {"186", new RvTaskMessage186(1, 2), 73, "ic", {1, 2}},
        {"421: the second byte as 1", new RvTaskMessage421(1, 2, 9), 79, "icc", {1, 2, 1}},
        {"422", new RvTaskMessage422(1, 2u), 81, "iu", {1, 2}},
        {"196", new RvTaskMessage196(1, 2, 3u), 84, "icu", {1, 2, 3}},
        {"717 own records", new RvTaskMessage(717), 452, "", {}},
        {"718 another's records", new RvTaskMessage(718, 88), 454, "i", {88}},
        {"719 time limit", new RvTaskMessage(719), 505, "", {}},
        {"772 gather start", new RvTaskMessage(772, 6000, 2), 491, "ic", {6000, 2}},
        {"773 gather value", new RvTaskMessage773(6000, 2, -5), 493, "icc", {6000, 2, -5}},
        {"774 gather end", new RvTaskMessage(774, 6000, 3), 495, "ic", {6000, 3}},
        {"775 contents", new RvTaskMessage(775, 6000, 4), 497, "ic", {6000, 4}},
        {"776 take all", new RvTaskMessage776(6000, 4, -1, -1), 499, "iccc", {6000, 4, -1, -1}},
        {"730 ask (the task type stays here)", new RvTaskMessage730(3100, 5012, 149), 426, "ii", {3100, 5012}},
        {"731", new RvTaskMessage(731), 429, "", {}},
        {"732 place", new RvTaskMessage732(-2, 1, 9), 431, "lii", {-2, 1, 9}},
        {"733", new RvTaskMessage(733, 1), 434, "i", {1}},
        {"734", new RvTaskMessage(734), 436, "", {}},
        {"735 close", new RvTaskMessage(735), 438, "", {}},
        {"736 choose", new RvTaskMessage736(77), 440, "l", {77}},
        {"737", new RvTaskMessage(737), 443, "", {}},
        {"738 choose with a value", new RvTaskMessage738(77, 2), 446, "li", {77, 2}},
        {"739 flag as 1", new RvTaskMessage739(5), 449, "c", {1}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        m_kServer.ClearRecords();
        KvPacker kExpected;
        kExpected.Init(kCase.m_usPacket, "");
        for (size_t i = 0; i < kCase.m_kFields.size(); ++i) {
            // The checked access throws if a row has fewer values than letters, so a mistake in
            // the table fails the test instead of reading past the vector.
            const double dValue = kCase.m_kValues.at(i);
            switch (kCase.m_kFields[i]) {
            case 'i':
                kExpected.AddInt(static_cast<int32_t>(dValue));
                break;
            case 'u':
                kExpected.AddUInt(static_cast<uint32_t>(dValue));
                break;
            case 'U':
                kExpected.AddULong(static_cast<uint32_t>(dValue));
                break;
            case 'c':
                kExpected.AddChar(static_cast<int8_t>(dValue));
                break;
            case 'l':
                kExpected.AddLongLong(static_cast<int64_t>(dValue));
                break;
            // A letter without a case of its own is packed as a Float, so a new field type needs
            // its case added above; otherwise its value would take four float bytes.
            default:
                kExpected.AddFloat(static_cast<float>(dValue));
                break;
            }
        }
        // Packers share one buffer: the bytes are taken before the task's sender runs.
        const std::string kExpectedBytes = kvnet_test::RecordOf(kExpected);
        m_pkManager->PostMessage(kCase.m_pkMessage);
        ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
        EXPECT_EQ(kExpectedBytes, m_kServer.GetRecords()[0]);
        EXPECT_EQ(1u, m_kServer.GetRecords().size());
    }
    // A skill use whose targets do not fit in one packet is not sent at all (the count would
    // disagree with the targets): only the zone-entered packet behind it arrives.
    RvTaskMessage294* pkHuge = new RvTaskMessage294(5, 3001);
    // This adds 8192 arguments. As Ints they alone take 32768 bytes, or 0x8000, before the header
    // and the three leading fields are counted.
    for (int i = 0; i < 0x8000 / 4; ++i)
        pkHuge->AddArgument(i);
    m_kServer.ClearRecords();
    m_pkManager->PostMessage(pkHuge);
    // The tick gives the task its turn with the oversized message before the marker is posted, so
    // whatever it sent would lie ahead of packet 90.
    Tick();
    m_pkManager->PostMessage(new RvTaskMessage(180));
    ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
    EXPECT_EQ((std::vector<uint16_t>{90}), m_kServer.GetPacketIds());
}

TEST_F(RvNetworkTasksTest, LobbyRequestMessagesBecomeTheirPackets)
{
    SetOption("NoEncryptLobby");
    // No login takes place in this test: the requests below are sent as soon as the lobby
    // connection stands.
    ASSERT_TRUE(LobbyConnected({}));
    // These fill the end of packet 13. Its size 0x33 is 51: 4 bytes of header, 1 for the first
    // byte, 5 for the name with its length and NUL, 1 more byte, and 40 for the ten Ints.
    const int32_t aiValues[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case
    {
        const char* m_pcWhat;
        RvTaskMessage* m_pkMessage;
        const char* m_pcHex;
    };
    const Case akCases[] = {
        {"140: the text", new RvTaskMessage140("ab"), "090001000300616200"},
        {"143: the two selections", new RvTaskMessage(143, 3, 4), "060007000304"},
        {"144", new RvTaskMessage(144), "04000900"},
        {"145", new RvTaskMessage(145), "04000b00"},
        {"146: a new character", new RvTaskMessage146(2, "Ko", 5, aiValues),
         "33000d00"
         "02"
         "03004b6f00"
         "05"
         "01000000"
         "02000000"
         "03000000"
         "04000000"
         "05000000"
         "06000000"
         "07000000"
         "08000000"
         "09000000"
         "0a000000"},
        {"147", new RvTaskMessage(147, 6), "05000f0006"},
        {"148: the low byte", new RvTaskMessage(148, 0x1234), "0500110034"},
        {"149", new RvTaskMessage(149), "04001300"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        m_kServer.ClearRecords();
        m_pkManager->PostMessage(kCase.m_pkMessage);
        // Each row here expects a packet, so the loop can wait for a record every time and needs
        // no marker.
        ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
        std::string kGot;
        for (unsigned char ucByte : m_kServer.GetRecords()[0]) {
            char acByte[3];
            snprintf(acByte, sizeof(acByte), "%02x", ucByte);
            kGot += acByte;
        }
        // The row's text has no blanks and is compared as it stands. Row 148 shows the narrowing:
        // of 0x1234 only the byte 34 is sent.
        EXPECT_EQ(kCase.m_pcHex, kGot);
    }
    // The text came with the first row, message 140; the seven requests after it must not have
    // changed it.
    EXPECT_EQ("ab", LobbyTask()->GetLastText());
}

} // namespace rvnetworktasks_test
