// The transport's hot paths against a reference, on the same bytes in one run: Blowfish and
// SHA-1 against OpenSSL's, and the record path (frame, encipher, compress and back) over
// loopback against a plain socket echo. Each pair's ratio (project / reference time) is
// printed after the run.

#define OPENSSL_SUPPRESS_DEPRECATED

#include "client/net/transport/qnt_blowfish.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_sha1.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/net/transport/transport_error.h"

#include <openssl/blowfish.h>
#include <openssl/sha.h>

#include <winsock.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const unsigned char kBenchKey[] = {'T', 'E', 'S', 'T', 'K', 'E', 'Y', '8'};
constexpr size_t kBenchWords = 16384; // 64 KB of block words
constexpr size_t kBenchDigestBytes = 1 << 20;
// Record sizes: a typical game packet, and one that fills the client's 4096-byte send buffer.
constexpr int kBenchSmallRecord = 256;
constexpr int kBenchLargeRecord = 4000;

std::vector<uint32_t> BenchWords()
{
    std::mt19937 random(7);
    std::vector<uint32_t> words(kBenchWords);
    for (uint32_t& word : words)
        word = random();
    return words;
}

std::string BenchText(size_t n)
{
    // Game packets compress somewhat: repeated field layouts with varying values.
    std::mt19937 random(11);
    std::string text;
    while (text.size() < n)
        text += "id=" + std::to_string(random() % 100000) + ";name=unit;x=" + std::to_string(random() % 512) + ";";
    text.resize(n);
    return text;
}

void BM_Blowfish_Project(benchmark::State& state)
{
    qnt_blowfish_state key;
    qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
    std::vector<uint32_t> words = BenchWords();
    for (auto _ : state) {
        for (size_t i = 0; i < words.size(); i += 2)
            qnt_blowfish_encrypt(&key, &words[i], &words[i + 1]);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchWords * 4);
}

void BM_Blowfish_OpenSSL(benchmark::State& state)
{
    BF_KEY key;
    BF_set_key(&key, sizeof(kBenchKey), kBenchKey);
    std::vector<uint32_t> words = BenchWords();
    static_assert(sizeof(BF_LONG) == sizeof(uint32_t), "the same words");
    for (auto _ : state) {
        for (size_t i = 0; i < words.size(); i += 2)
            BF_encrypt(reinterpret_cast<BF_LONG*>(&words[i]), &key);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchWords * 4);
}

void BM_Sha1_Project(benchmark::State& state)
{
    std::string data = BenchText(kBenchDigestBytes);
    for (auto _ : state) {
        qnt_sha1_context context;
        qnt_sha1_init(&context);
        qnt_sha1_update(&context, data.data(), data.size());
        qnt_sha1_final(&context);
        benchmark::DoNotOptimize(context.state);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchDigestBytes);
}

void BM_Sha1_OpenSSL(benchmark::State& state)
{
    std::string data = BenchText(kBenchDigestBytes);
    unsigned char digest[SHA_DIGEST_LENGTH];
    for (auto _ : state) {
        SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchDigestBytes);
}

// The record path: a client context (Blowfish, compression) and a listening context of the
// project on loopback; the server echoes each record.
struct BenchTransport
{
    qnt_tcpcontext* server = nullptr;
    qnt_tcpcontext* client = nullptr;
    qnt_conn_handle conn{};
    bool accepted = false;
    int echoes = 0;

    static BenchTransport*& Current()
    {
        static BenchTransport* current = nullptr;
        return current;
    }
    static int Accept(qnt_conn_handle)
    {
        Current()->accepted = true;
        return 0;
    }
    static int Echo(qnt_conn_handle handle, const char* data, int length)
    {
        return qnt_conn_write_record(handle, data, length) < 0 ? -1 : 0;
    }
    static int Back(qnt_conn_handle, const char*, int)
    {
        Current()->echoes += 1;
        return 0;
    }

    bool Open(bool compress)
    {
        Current() = this;
        qnt_set_verbose_mode(-1);
        if (qnt_initialize(nullptr) != QNT_OK)
            return false;
        server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 819200, 65536, 600, 1, 8, 0, 1, 0);
        client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 600, 1, 8, 1, 1, 0);
        if (!server || !client)
            return false;
        if (compress) {
            qnt_tcpcontext_enable_compression(client, 819200);
            qnt_tcpcontext_enable_compression(server, 819200);
        }
        qnt_tcpcontext_set_conn_parser(server, qnt_parse_record, Echo);
        qnt_tcpcontext_set_conn_acceptwatcher(server, Accept);
        qnt_tcpcontext_set_conn_parser(client, qnt_parse_record, Back);
        unsigned char address[4];
        int length = 4;
        int port = 0;
        qnt_getsockname(server->listen_socket, address, &length, &port);
        conn = qnt_tcpcontext_connect(client, "127.0.0.1", port);
        for (int i = 0; i < 1000000 && !(accepted && qnt_conn_writable(conn) > 0); ++i)
            qnt_poll();
        return accepted && qnt_conn_writable(conn) > 0;
    }

    bool RoundTrip(const std::string& record)
    {
        int before = echoes;
        while (qnt_conn_writable(conn) < static_cast<int>(record.size()) + 2)
            qnt_poll();
        if (qnt_conn_write_record(conn, record.data(), static_cast<int>(record.size())) < 0)
            return false;
        for (int i = 0; i < 10000000 && echoes == before; ++i)
            qnt_poll();
        return echoes > before;
    }

    void Close()
    {
        qnt_tcpcontext_cleanup(client);
        qnt_tcpcontext_cleanup(server);
        for (int i = 0; i < 100; ++i)
            qnt_poll();
        qnt_finalize();
        Current() = nullptr;
    }
};

void BM_RecordPath_Project(benchmark::State& state)
{
    BenchTransport transport;
    const int size = static_cast<int>(state.range(0));
    if (!transport.Open(state.range(1) != 0)) {
        state.SkipWithError("the transport did not connect");
        return;
    }
    std::string record = BenchText(static_cast<size_t>(size));
    for (auto _ : state) {
        if (!transport.RoundTrip(record)) {
            state.SkipWithError("the echo did not come back");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size * 2);
    transport.Close();
}

// The reference: the same bytes sent and echoed over a loopback TCP connection, nothing else.
void BM_RecordPath_SocketEcho(benchmark::State& state)
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(0x7f000001);
    int length = sizeof(address);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    SOCKET a = socket(AF_INET, SOCK_STREAM, 0);
    connect(a, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    SOCKET b = accept(listener, nullptr, nullptr);
    int on = 1;
    setsockopt(a, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof(on));
    setsockopt(b, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof(on));
    const int size = static_cast<int>(state.range(0));
    std::string record = BenchText(static_cast<size_t>(size));
    std::vector<char> buffer(static_cast<size_t>(size));
    auto move = [&](SOCKET from, SOCKET to, const char* bytes) {
        int sent = 0;
        while (sent < size)
            sent += send(from, bytes + sent, size - sent, 0);
        int got = 0;
        while (got < size) {
            int n = recv(to, buffer.data() + got, size - got, 0);
            if (n <= 0)
                return false;
            got += n;
        }
        return true;
    };
    for (auto _ : state) {
        if (!move(a, b, record.data()) || !move(b, a, buffer.data())) {
            state.SkipWithError("the echo did not come back");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size * 2);
    closesocket(a);
    closesocket(b);
    closesocket(listener);
}

BENCHMARK(BM_Blowfish_Project);
BENCHMARK(BM_Blowfish_OpenSSL);
BENCHMARK(BM_Sha1_Project);
BENCHMARK(BM_Sha1_OpenSSL);
// Arguments: the record size; 1 with compression (the client's compression option on), 0 without.
BENCHMARK(BM_RecordPath_Project)
    ->Args({kBenchSmallRecord, 1})
    ->Args({kBenchSmallRecord, 0})
    ->Args({kBenchLargeRecord, 1})
    ->Args({kBenchLargeRecord, 0})
    ->UseRealTime();
BENCHMARK(BM_RecordPath_SocketEcho)->Arg(kBenchSmallRecord)->Arg(kBenchLargeRecord)->UseRealTime();

// Keeps the time per iteration of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const std::string& project, const std::string& reference) const
    {
        auto p = m_times.find(project);
        auto r = m_times.find(reference);
        if (p == m_times.end() || r == m_times.end() || r->second <= 0) {
            std::printf("%-28s no ratio (a run is missing)\n", what);
            return;
        }
        std::printf("%-28s project / reference = %.3f\n", what, p->second / r->second);
    }

private:
    std::map<std::string, double> m_times;
};

// The two Blowfish implementations must agree before their speeds are compared.
bool BlowfishAgrees()
{
    qnt_blowfish_state project;
    qnt_blowfish_init(&project, kBenchKey, sizeof(kBenchKey));
    BF_KEY reference;
    BF_set_key(&reference, sizeof(kBenchKey), kBenchKey);
    std::vector<uint32_t> words = BenchWords();
    for (size_t i = 0; i < 64; i += 2) {
        uint32_t left = words[i];
        uint32_t right = words[i + 1];
        BF_LONG block[2] = {words[i], words[i + 1]};
        qnt_blowfish_encrypt(&project, &left, &right);
        BF_encrypt(block, &reference);
        if (left != block[0] || right != block[1])
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!BlowfishAgrees()) {
        std::fprintf(stderr, "Blowfish: the project and OpenSSL disagree\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("Blowfish (32-bit words)", "BM_Blowfish_Project", "BM_Blowfish_OpenSSL");
    reporter.PrintRatio("SHA-1", "BM_Sha1_Project", "BM_Sha1_OpenSSL");
    for (int size : {kBenchSmallRecord, kBenchLargeRecord}) {
        std::string echo = "BM_RecordPath_SocketEcho/" + std::to_string(size) + "/real_time";
        std::string path = "BM_RecordPath_Project/" + std::to_string(size);
        std::string what = "record path, " + std::to_string(size) + " bytes";
        reporter.PrintRatio(what.c_str(), path + "/1/real_time", echo);
        reporter.PrintRatio("  the same without deflate", path + "/0/real_time", echo);
    }
    benchmark::Shutdown();
    return 0;
}
