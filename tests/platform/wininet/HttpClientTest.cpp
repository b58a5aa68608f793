// The HTTP client against the tests' own loopback server.

#include <wininet.h>

#include "platform/testing/wininet.h"
#include "tests/support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using talveri::test::HttpTestRoute;
using talveri::test::HttpTestServer;

// What one Fetch saw. Look at bSent first: after a failed send the three strings are empty, the
// length too (not "-"), and bReadOk still has its initial TRUE.
struct Fetched
{
    BOOL bSent = FALSE;
    // Recorded after each send, so it means something only when bSent is FALSE.
    DWORD dwSendError = 0;
    std::string kStatus;
    std::string kLength; // "-" when absent
    std::string kBody;
    // Falls only when a read call fails. A body cut short by a closed connection keeps it TRUE,
    // and just kBody's size shows the loss.
    BOOL bReadOk = TRUE;
    DWORD dwReadError = 0;
};

// Gives each test a server and a session of its own. A test sets its routes, calls Connect once,
// then Fetch as often as it likes; TearDown closes what the two handle members still hold and
// checks that nothing else stayed open.
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy named in the environment could take the loopback requests away from the test
        // server, so the variables go before the session opens.
        for (const char* pcName : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(pcName);
        ASSERT_TRUE(m_kServer.Running());
        // The session asks for 10000 ms below; this cap is what lets the stalled body time out
        // within the 5 seconds its test allows.
        plat::testing::CapInternetTimeouts(500);
        m_hSession = InternetOpenA("TalveriUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                                   INTERNET_FLAG_EXISTING_CONNECT);
        ASSERT_NE(nullptr, m_hSession);
        DWORD dwTimeout = 10000;
        for (DWORD dwOption : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT,
                               INTERNET_OPTION_CONTROL_SEND_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                               INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            EXPECT_TRUE(InternetSetOptionA(m_hSession, dwOption, &dwTimeout, sizeof(dwTimeout)));
    }
    void TearDown() override
    {
        // A close that fails is a test failure, so a test that closes one of these handles itself
        // must also clear or replace the member.
        if (m_hConnect) {
            EXPECT_TRUE(InternetCloseHandle(m_hConnect));
        }
        if (m_hSession) {
            EXPECT_TRUE(InternetCloseHandle(m_hSession));
        }
        // With connection and session closed the count must be zero; a request handle that a test
        // forgot shows up here.
        EXPECT_EQ(0, plat::testing::OpenInternetHandles());
        plat::testing::ResetInternet();
    }
    // Stores the handle for Fetch and TearDown, null included. It overwrites the member without
    // closing it, so an earlier connection must be closed first.
    HINTERNET Connect(const char* pcUser = "", const char* pcPassword = "")
    {
        m_hConnect = InternetConnectA(m_hSession, "127.0.0.1", m_kServer.Port(), pcUser, pcPassword,
                                      INTERNET_SERVICE_HTTP, 0, 0);
        return m_hConnect;
    }
    // Sends one GET on the open connection, notes status and length, then reads until the body
    // ends or a read fails. Bytes received before a failure stay in kBody. The request handle is
    // closed on each path, as TearDown's count requires.
    Fetched Fetch(const char* pcObject)
    {
        Fetched kOut;
        HINTERNET hRequest = HttpOpenRequestA(m_hConnect, "GET", pcObject, nullptr, nullptr, nullptr, 0, 0);
        EXPECT_NE(nullptr, hRequest);
        kOut.bSent = HttpSendRequestA(hRequest, nullptr, 0, nullptr, 0);
        // Read straight after the send, before another call can replace the error.
        kOut.dwSendError = GetLastError();
        if (kOut.bSent) {
            char acText[2048];
            DWORD dwLength = sizeof(acText);
            if (HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE, acText, &dwLength, nullptr))
                kOut.kStatus = acText;
            // The first query left the status text's length here, 3 for "200". Without the reset
            // "70000" would not fit, and the length would wrongly count as absent.
            dwLength = sizeof(acText);
            kOut.kLength = HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_LENGTH, acText, &dwLength, nullptr) ? acText : "-";
            for (;;) {
                DWORD dwAvailable = 0;
                if (!InternetQueryDataAvailable(hRequest, &dwAvailable, 0, 0)) {
                    kOut.bReadOk = FALSE;
                    kOut.dwReadError = GetLastError();
                    break;
                }
                // Success with nothing available is the end of the body, whether by length, last
                // chunk or closed connection.
                if (dwAvailable == 0)
                    break;
                std::string kChunk(dwAvailable, '\0');
                DWORD dwRead = 0;
                if (!InternetReadFile(hRequest, kChunk.data(), dwAvailable, &dwRead)) {
                    kOut.bReadOk = FALSE;
                    kOut.dwReadError = GetLastError();
                    break;
                }
                // A read may deliver less than was asked for, so only dwRead bytes count.
                kOut.kBody.append(kChunk.data(), dwRead);
            }
        }
        EXPECT_TRUE(InternetCloseHandle(hRequest));
        return kOut;
    }

    // As a member the server is destroyed after TearDown, so it is still there while the handles
    // close.
    HttpTestServer m_kServer;
    HINTERNET m_hSession = nullptr;
    HINTERNET m_hConnect = nullptr;
};

TEST_F(HttpClientTest, BodiesAsTheServerSendsThem)
{
    const std::string kBody(70000, 'b');
    struct Case
    {
        const char* pcName;
        HttpTestRoute kRoute;
        const char* pcStatus;
        const char* pcLength;
        // The bytes that must reach the caller, not the length announced: the cut cases announce
        // 70000 and deliver 3000.
        size_t stBodySize;
        bool bReadOk;
    };
    // Starts from a plain answer with the 70000-byte body and lets the case change only what it is
    // about.
    auto Route = [&](auto fnChange) {
        HttpTestRoute kRoute;
        kRoute.body = kBody;
        fnChange(kRoute);
        return kRoute;
    };
    Case akCases[] = {
        {"whole", Route([](HttpTestRoute&) {}), "200", "70000", 70000, true},
        {"chunked: de-chunked, no length", Route([](HttpTestRoute& k) { k.chunked = true; }), "200", "-", 70000, true},
        {"no length: up to the close", Route([](HttpTestRoute& k) { k.length = HttpTestRoute::Length::Absent; }), "200",
         "-", 70000, true},
        {"too long: nothing past the length", Route([](HttpTestRoute& k) {
             // The server still has 70000 bytes to send; the client must hand over the first 100
             // and drop the rest.
             k.length = HttpTestRoute::Length::Given;
             k.lengthValue = "100";
         }),
         "200", "100", 100, true},
        {"cut and closed: the bytes that came, then the end", Route([](HttpTestRoute& k) { k.cutAfter = 3000; }),
         "200", "70000", 3000, true},
        {"stalled: the bytes that came, then a time-out", Route([](HttpTestRoute& k) {
             k.cutAfter = 3000;
             // The connection stays open after 3000 bytes, so the client cannot take the silence
             // for an end and must report an error, unlike in the case before.
             k.stallAfterCut = true;
         }),
         "200", "70000", 3000, false},
        {"another status is a readable answer", Route([](HttpTestRoute& k) {
             k.status = 503;
             k.body = "later";
         }),
         "503", "5", 5, true},
    };
    ASSERT_NE(nullptr, Connect());
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        // The path stays the same while its answer changes, so a client that replied from a cache
        // would fail the next case.
        m_kServer.SetRoute("/data/file.bin", kCase.kRoute);
        const auto kStart = std::chrono::steady_clock::now();
        const Fetched kGot = Fetch("/data/file.bin");
        ASSERT_TRUE(kGot.bSent);
        EXPECT_EQ(kCase.pcStatus, kGot.kStatus);
        EXPECT_EQ(kCase.pcLength, kGot.kLength);
        EXPECT_EQ(kCase.stBodySize, kGot.kBody.size());
        EXPECT_EQ(kCase.bReadOk, kGot.bReadOk != FALSE);
        if (!kCase.bReadOk) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_TIMEOUT), kGot.dwReadError);
        }
        // Guards above all the stalled case, which must end by the capped time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(5));
    }
    // An early close before any answer fails the send.
    HttpTestRoute kClose;
    kClose.closeWithoutAnswer = true;
    m_kServer.SetRoute("/gone", kClose);
    EXPECT_FALSE(Fetch("/gone").bSent);
}

TEST_F(HttpClientTest, OneConnectionServesTheRequests)
{
    HttpTestRoute kRoute;
    kRoute.body = "list";
    m_kServer.SetRoute("//hashlist.dat", kRoute);
    kRoute.body = "file";
    // The escape must arrive as it stands: decoded to a blank, or escaped again to "%2520", it
    // would miss this route.
    m_kServer.SetRoute("/a%20b.bin", kRoute);
    ASSERT_NE(nullptr, Connect());
    EXPECT_EQ("list", Fetch("//hashlist.dat").kBody); // the object goes as written
    EXPECT_EQ("file", Fetch("/a%20b.bin").kBody);
    EXPECT_EQ("404", Fetch("missing").kStatus);       // a leading '/' is added
    const auto kRequests = m_kServer.Requests();
    ASSERT_EQ(3u, kRequests.size());
    EXPECT_EQ("/missing", kRequests[2].path);
    // Fetch reads each body to its end, the 404's too, which leaves the connection free for the
    // next request.
    EXPECT_EQ(kRequests[0].connection, kRequests[1].connection);
    EXPECT_EQ(kRequests[0].connection, kRequests[2].connection);
}

// Name and password are given to Connect, yet must go out only after the server has answered 401
// for that object.
TEST_F(HttpClientTest, CredentialsOnlyOnChallenge)
{
    HttpTestRoute kOpen;
    kOpen.body = "open";
    HttpTestRoute kGuarded = kOpen;
    kGuarded.body = "guarded";
    kGuarded.user = "player";
    kGuarded.password = "secret";
    m_kServer.SetRoute("/open", kOpen);
    m_kServer.SetRoute("/guarded", kGuarded);
    ASSERT_NE(nullptr, Connect("player", "secret"));
    EXPECT_EQ("open", Fetch("/open").kBody);
    const Fetched kGot = Fetch("/guarded");
    EXPECT_EQ("200", kGot.kStatus);
    EXPECT_EQ("guarded", kGot.kBody);
    // Two fetches make three requests, because the client repeats /guarded by itself inside one
    // send. The client's record and the server's must agree on that.
    const auto kSent = plat::testing::RecordedInternetRequests();
    ASSERT_EQ(3u, kSent.size());
    EXPECT_FALSE(kSent[0].credentials); // /open: never asked
    EXPECT_FALSE(kSent[1].credentials); // /guarded: first without
    EXPECT_TRUE(kSent[2].credentials);  // then on the challenge
    EXPECT_EQ("/guarded", kSent[2].object);
    const auto kSeen = m_kServer.Requests();
    ASSERT_EQ(3u, kSeen.size());
    EXPECT_EQ("Basic " + talveri::test::Base64("player:secret"), kSeen[2].authorization);
}

TEST_F(HttpClientTest, ChallengeWithoutCredentialsIsTheAnswer)
{
    HttpTestRoute kGuarded;
    kGuarded.body = "guarded";
    kGuarded.user = "player";
    m_kServer.SetRoute("/guarded", kGuarded);
    ASSERT_NE(nullptr, Connect());
    // Connect() passes an empty name, so there is nothing to repeat the request with. Fetch fills
    // the status only after a successful send, so "401" also shows that the send did not fail.
    EXPECT_EQ("401", Fetch("/guarded").kStatus);
}

// Walks one set of handles through its life, so the order of the steps matters: query before and
// after the send, close the session under a live request, then open again with planned failures.
TEST_F(HttpClientTest, HandlesQueriesAndSteering)
{
    ASSERT_NE(nullptr, Connect());
    HttpTestRoute kRoute;
    kRoute.body = "12345";
    m_kServer.SetRoute("/x", kRoute);
    // A null verb means GET.
    HINTERNET hRequest = HttpOpenRequestA(m_hConnect, nullptr, "/x", nullptr, nullptr, nullptr, 0, 0);
    ASSERT_NE(nullptr, hRequest);
    DWORD dwLength = 8;
    char acText[8];
    EXPECT_FALSE(HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE, acText, &dwLength, nullptr)); // not sent yet
    ASSERT_TRUE(HttpSendRequestA(hRequest, nullptr, 0, nullptr, 0));
    dwLength = 2;
    EXPECT_FALSE(HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE, acText, &dwLength, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    // A refused query reports the size needed with the terminator: "200" takes 3 + 1 = 4 bytes.
    EXPECT_EQ(4u, dwLength);
    // Closing the session ends its requests; the request handle still closes.
    EXPECT_TRUE(InternetCloseHandle(m_hSession));
    // The handle is spent; left in the member, TearDown would close it a second time and fail.
    m_hSession = nullptr;
    DWORD dwAvailable = 0;
    EXPECT_FALSE(InternetQueryDataAvailable(hRequest, &dwAvailable, 0, 0));
    EXPECT_TRUE(InternetCloseHandle(hRequest));
    // The second close of one handle must be refused, which shows that the first really released
    // it.
    EXPECT_FALSE(InternetCloseHandle(hRequest));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());

    plat::testing::FailInternetOpen(12345);
    EXPECT_EQ(nullptr, InternetOpenA("TalveriUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    EXPECT_EQ(12345u, GetLastError());
    // The planned failure covers a single open: this second one succeeds and becomes the session
    // that TearDown closes.
    m_hSession = InternetOpenA("TalveriUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(nullptr, m_hSession);
    // The old connection outlived its session and still has to be closed by hand, before the
    // Connect below overwrites the member.
    EXPECT_TRUE(InternetCloseHandle(m_hConnect));
    plat::testing::FailInternetConnect(ERROR_INTERNET_CANNOT_CONNECT);
    // The failed Connect leaves m_hConnect null, so TearDown skips it.
    EXPECT_EQ(nullptr, Connect());
    EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT), GetLastError());
    EXPECT_EQ(nullptr, InternetConnectA(m_hSession, "", 80, "", "", INTERNET_SERVICE_HTTP, 0, 0));
}

TEST_F(HttpClientTest, NoServerFailsTheSend)
{
    // A port the server had and gave back: nothing listens there.
    unsigned short usPort = 0;
    {
        // The inner scope destroys the server, which frees the port before the client tries it.
        HttpTestServer kGone;
        usPort = kGone.Port();
    }
    m_hConnect = InternetConnectA(m_hSession, "127.0.0.1", usPort, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    // Connecting only makes a handle and contacts nobody, so it succeeds here and the missing
    // server shows first in the send.
    ASSERT_NE(nullptr, m_hConnect);
    const Fetched kGot = Fetch("/x");
    EXPECT_FALSE(kGot.bSent);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT), kGot.dwSendError);
}

TEST(UrlCanonicalize, EscapesAndSegments)
{
    struct Case
    {
        const char* pcIn;
        DWORD dwFlags;
        const char* pcOut;
    } akCases[] = {
        {"data/a b.bin", 0, "data/a%20b.bin"},                        // a blank
        {"data/./x/../a.bin", 0, "data/a.bin"},                       // "." and ".." resolved
        {"http://h/a/../b?x=../y", 0, "http://h/b?x=../y"},           // only in the path
        {"d/\x82\xA0{|}^`<>\"\\.bin", 0, "d/%82%A0%7B%7C%7D%5E%60%3C%3E%22%5C.bin"}, // unsafe bytes
        {"d/100%.bin", 0, "d/100%.bin"},                              // '%' stays
        {"d/a b/../c", ICU_ENCODE_SPACES_ONLY, "d/a%20b/../c"},       // only blanks, no segments
        {"d/a%20b.bin", ICU_ENCODE_SPACES_ONLY, "d/a%20b.bin"},       // the second pass changes nothing
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcIn);
        char acOut[260];
        DWORD dwLength = sizeof(acOut);
        ASSERT_TRUE(InternetCanonicalizeUrlA(kCase.pcIn, acOut, &dwLength, kCase.dwFlags));
        EXPECT_STREQ(kCase.pcOut, acOut);
        // On success the length leaves out the terminator: 14 for "data/a%20b.bin".
        EXPECT_EQ(std::string(kCase.pcOut).size(), dwLength);
    }
    // Too long for 260 bytes: the size needed.
    const std::string kLong(200, ' ');
    char acOut[260];
    DWORD dwLength = sizeof(acOut);
    EXPECT_FALSE(InternetCanonicalizeUrlA(kLong.c_str(), acOut, &dwLength, 0));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    // Each of the 200 blanks becomes "%20", so 600 characters and the terminator make 601.
    EXPECT_EQ(601u, dwLength);
}

} // namespace
