// The updater's reading of the patch server's HTTP answers on arbitrary answers. A server of
// this process on 127.0.0.1 (a port the system chooses) reads each request's head and sends
// the input's bytes after its first as the whole answer (status line, headers and body as
// they stand), then closes the connection. The updater's request goes out as the list's and
// the files' do; the status, Content-Length (against the list's limit or a file's, as the
// first byte picks) and the body are read through QueryStatusCode, QueryContentLength and
// ReceiveBody. Checked: a length taken is a plain decimal within the limit, a complete body
// is exactly that length, and nothing is read past it.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): answers of the forms the server gives, with a hash list body.

#include "fuzz/FuzzSupport.h"
#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterConnection.h"

#include <wininet.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// One answer for every connection; the thread lives as long as the process.
class AnswerServer
{
public:
    AnswerServer()
    {
        m_iListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in kAddress{};
        kAddress.sin_family = AF_INET;
        kAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t uiLength = sizeof(kAddress);
        if (m_iListener < 0 || bind(m_iListener, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress)) != 0 ||
            listen(m_iListener, 16) != 0 ||
            getsockname(m_iListener, reinterpret_cast<sockaddr*>(&kAddress), &uiLength) != 0)
            __builtin_trap();
        m_usPort = ntohs(kAddress.sin_port);
        std::thread([this] { Run(); }).detach();
    }

    unsigned short Port() const { return m_usPort; }
    void SetAnswer(std::string kAnswer)
    {
        std::lock_guard<std::mutex> kLock(m_kLock);
        m_kAnswer = std::move(kAnswer);
    }

private:
    void Run()
    {
        for (;;) {
            const int iClient = accept(m_iListener, nullptr, nullptr);
            if (iClient < 0)
                continue;
            // The request's head, waited for at most 2 s.
            std::string kHead;
            char acBuffer[4096];
            pollfd kPoll{iClient, POLLIN, 0};
            while (kHead.find("\r\n\r\n") == std::string::npos && kHead.size() < 65536 && poll(&kPoll, 1, 2000) > 0) {
                const ssize_t iRead = recv(iClient, acBuffer, sizeof(acBuffer), 0);
                if (iRead <= 0)
                    break;
                kHead.append(acBuffer, static_cast<size_t>(iRead));
            }
            std::string kAnswer;
            {
                std::lock_guard<std::mutex> kLock(m_kLock);
                kAnswer = m_kAnswer;
            }
            for (size_t stSent = 0; stSent < kAnswer.size();) {
                const ssize_t iSent = send(iClient, kAnswer.data() + stSent, kAnswer.size() - stSent, MSG_NOSIGNAL);
                if (iSent <= 0)
                    break;
                stSent += static_cast<size_t>(iSent);
            }
            shutdown(iClient, SHUT_RDWR);
            close(iClient);
        }
    }

    int m_iListener = -1;
    unsigned short m_usPort = 0;
    std::mutex m_kLock;
    std::string m_kAnswer;
};

AnswerServer& Server()
{
    static AnswerServer* s_pkServer = new AnswerServer;
    return *s_pkServer;
}

void ReadAnswer(uint64_t ullLimit, size_t stAnswer)
{
    UpdaterConnection& kConnection = GetUpdaterConnection();
    kConnection.m_hSession =
        InternetOpenA("TalveriUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_EXISTING_CONNECT);
    for (DWORD dwOption : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        DWORD dwTimeout = 2000;
        InternetSetOptionA(kConnection.m_hSession, dwOption, &dwTimeout, sizeof(dwTimeout));
    }
    kConnection.m_hConnection = kConnection.m_hSession
                                    ? InternetConnectA(kConnection.m_hSession, "127.0.0.1", Server().Port(), "", "",
                                                       INTERNET_SERVICE_HTTP, 0, 0)
                                    : nullptr;
    if (kConnection.m_hConnection && SendUpdaterRequest("/patch/list.txt")) {
        QueryStatusCode(32);
        QueryStatusCode(2048);
        uint64_t ullLength = 0;
        if (QueryContentLength(ullLimit, ullLength)) {
            if (ullLength > ullLimit)
                __builtin_trap();
            std::vector<unsigned char> kBody;
            uint64_t ullReceived = 0;
            uint64_t ullProgress = 0;
            const BodyResult eResult = ReceiveBody(ullLength, kBody, ullReceived, [&](uint64_t ullNow) {
                if (ullNow < ullProgress || ullNow > ullLength)
                    __builtin_trap(); // progress goes forward, within the body
                ullProgress = ullNow;
            });
            if (ullReceived > ullLength || ullReceived > stAnswer || kBody.size() != ullLength)
                __builtin_trap();
            if (eResult == BodyResult::Complete && ullReceived != ullLength)
                __builtin_trap();
        }
    }
    CloseUpdaterConnection();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1 || stSize > (1u << 16))
        return 0;
    Server().SetAnswer(std::string(reinterpret_cast<const char*>(pucData + 1), stSize - 1));
    // The list's limit, or a file's; a file's length is kept to what the answer can hold, so
    // that a run never reserves a gigabyte for a body that is not there.
    const uint64_t ullLimit = (pucData[0] & 1) ? HASH_LIST_BODY_MAX : (1u << 20);
    // No allocation failures: beneath the two reads is the platform's HTTP client, which
    // stands for the system (and whose threads share the heap counter with the server's).
    ReadAnswer(ullLimit, stSize - 1);
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kList = "C:1\r\nU:Game/Client/TalveriClient.exe,0123456789abcdef0123456789abcdef,100,"
                              "0123456789abcdef0123456789abcdef,200\r\n";
    const std::pair<const char*, std::string> akSeeds[] = {
        {"list", "\x01HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kList.size()) + "\r\n\r\n" + kList},
        {"file-short", std::string("\x00", 1) + "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nonly ten b"},
        {"file-long", std::string("\x00", 1) + "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nfour and more"},
        {"chunked", "\x01HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n5\r\nhello\r\n0\r\n\r\n"},
        {"missing", "\x01HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
        {"no-length", "\x01HTTP/1.1 200 OK\r\n\r\nbody until the end"},
        {"signed-length", "\x01HTTP/1.1 200 OK\r\nContent-Length: +5\r\n\r\nhello"},
    };
    for (const auto& kSeed : akSeeds)
        if (!FuzzWriteScratch(std::string(argv[1]) + "/" + kSeed.first, kSeed.second.data(), kSeed.second.size()))
            return 1;
    return 0;
}
#endif
