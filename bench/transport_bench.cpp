// The transport's hot paths against a reference, on the same bytes in one run: Blowfish (the
// rounds and the key set-up) and SHA-1 against OpenSSL's, and the record path (frame,
// encipher, compress and back) over loopback against a plain POSIX socket echo, plus the
// Blowfish and zlib work of the same bytes alone when the path enciphers and compresses.
// The table after the run gives project speed / reference speed per pair (bench_pairs.h).
// For the portable paths run with OPENSSL_ia32cap=":~0x20000000" (SHA-NI masked).

#define OPENSSL_SUPPRESS_DEPRECATED

#include "bench/bench_pairs.h"
#include "bench/bench_posix_echo.h"
#include "client/net/transport/qnt_blowfish.h"
#include "client/net/transport/qnt_cipher.h"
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
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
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

// The key schedule: 521 encryptions over the initial state, which is a table built in.
void BM_BlowfishKey_Project(benchmark::State& state)
{
    qnt_blowfish_state key;
    for (auto _ : state) {
        qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
        benchmark::DoNotOptimize(key.s[1023]);
    }
}

void BM_BlowfishKey_OpenSSL(benchmark::State& state)
{
    BF_KEY key;
    for (auto _ : state) {
        BF_set_key(&key, sizeof(kBenchKey), kBenchKey);
        benchmark::DoNotOptimize(key.S[1023]);
    }
}

// The digests' bytes: one buffer for both sides, so that where its pages lie in the caches
// weighs on both alike.
const std::string& DigestText()
{
    static const std::string text = BenchText(kBenchDigestBytes);
    return text;
}

void Sha1_Project()
{
    const std::string& data = DigestText();
    qnt_sha1_context context;
    qnt_sha1_init(&context);
    qnt_sha1_update(&context, data.data(), data.size());
    qnt_sha1_final(&context);
    benchmark::DoNotOptimize(context.state);
}

void Sha1_OpenSSL()
{
    const std::string& data = DigestText();
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    benchmark::DoNotOptimize(digest);
}

void BM_Sha1_Project(benchmark::State& state)
{
    for (auto _ : state)
        Sha1_Project();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchDigestBytes);
}

void BM_Sha1_OpenSSL(benchmark::State& state)
{
    for (auto _ : state)
        Sha1_OpenSSL();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBenchDigestBytes);
}

// The record path: two contexts of the project on loopback, the server echoing each record.
// Variant 0: no cipher, no compression; 1: Blowfish; 2: Blowfish and compression.
struct BenchTransport
{
    qnt_tcpcontext* server = nullptr;
    qnt_tcpcontext* client = nullptr;
    qnt_conn_handle conn{};
    bool accepted = false;
    int echoes = 0;
    int wrong = 0;
    long polls = 0;
    const std::string* expected = nullptr;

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
    // The echoed record must be the one sent.
    static int Back(qnt_conn_handle, const char* data, int length)
    {
        BenchTransport* self = Current();
        self->echoes += 1;
        if (!self->expected || static_cast<size_t>(length) != self->expected->size() ||
            std::memcmp(data, self->expected->data(), self->expected->size()) != 0)
            self->wrong += 1;
        return 0;
    }

    bool Open(int variant)
    {
        Current() = this;
        qnt_set_verbose_mode(-1);
        if (qnt_initialize(nullptr) != QNT_OK)
            return false;
        int cipher = variant == 0 ? 0 : 1;
        server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 819200, 65536, 600, cipher, 8, 0, 1, 0);
        client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 600, cipher, 8, 1, 1, 0);
        if (!server || !client)
            return false;
        if (variant == 2) {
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
        expected = &record;
        int before = echoes;
        while (qnt_conn_writable(conn) < static_cast<int>(record.size()) + 2)
            qnt_poll();
        if (qnt_conn_write_record(conn, record.data(), static_cast<int>(record.size())) < 0)
            return false;
        for (int i = 0; i < 10000000 && echoes == before; ++i) {
            qnt_poll();
            ++polls;
        }
        return echoes > before && wrong == 0;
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
    if (!transport.Open(static_cast<int>(state.range(1)))) {
        state.SkipWithError("the transport did not connect");
        return;
    }
    std::string record = BenchText(static_cast<size_t>(size));
    // One checked round trip before the clock starts.
    if (!transport.RoundTrip(record)) {
        state.SkipWithError("the echo did not come back intact");
        transport.Close();
        return;
    }
    for (auto _ : state) {
        if (!transport.RoundTrip(record)) {
            state.SkipWithError("the echo did not come back intact");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size * 2);
    state.counters["polls"] = static_cast<double>(transport.polls) / static_cast<double>(state.iterations() + 1);
    transport.Close();
}

// The reference: the same bytes sent and echoed over a loopback TCP connection, nothing else.
void BM_RecordPath_SocketEcho(benchmark::State& state)
{
    bench::PosixEcho echo;
    if (!echo.Open()) {
        state.SkipWithError("the loopback connection did not open");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    std::string record = BenchText(static_cast<size_t>(size));
    std::vector<char> back(static_cast<size_t>(size));
    if (!echo.RoundTrip(record.data(), back.data(), size) || std::memcmp(back.data(), record.data(), back.size())) {
        state.SkipWithError("the echo did not come back intact");
        return;
    }
    for (auto _ : state) {
        if (!echo.RoundTrip(record.data(), back.data(), size) ||
            std::memcmp(back.data(), record.data(), back.size()) != 0) {
            state.SkipWithError("the echo did not come back intact");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size * 2);
}

// What a round trip must encipher: the record padded to whole blocks, enciphered and
// deciphered once each way, with the project's Blowfish alone.
void BM_RecordCipher_Alone(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::string record = BenchText(static_cast<size_t>(size));
    const size_t words = (static_cast<size_t>(size) / QNT_BLOWFISH_BLOCK + 1) * 2;
    std::vector<uint32_t> unit(words, 0);
    qnt_blowfish_state key;
    qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
    for (auto _ : state) {
        for (int way = 0; way < 2; ++way) {
            std::memcpy(unit.data(), record.data(), record.size());
            for (size_t i = 0; i < words; i += 2)
                qnt_blowfish_encrypt(&key, &unit[i], &unit[i + 1]);
            for (size_t i = 0; i < words; i += 2)
                qnt_blowfish_decrypt(&key, &unit[i], &unit[i + 1]);
            benchmark::DoNotOptimize(unit.data());
        }
    }
    if (std::memcmp(unit.data(), record.data(), record.size()) != 0)
        state.SkipWithError("Blowfish did not give the record back");
}

// What a compressing round trip must do, as the path does it: deflate the record, encipher
// the deflated bytes padded to whole blocks, then decipher and inflate, once each way.
void BM_RecordDeflateCipher_Alone(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::string record = BenchText(static_cast<size_t>(size));
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(size)));
    std::vector<unsigned char> unpacked(static_cast<size_t>(size));
    std::vector<uint32_t> unit((packed.size() / QNT_BLOWFISH_BLOCK + 1) * 2, 0);
    qnt_blowfish_state key;
    qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
    z_stream deflater{};
    z_stream inflater{};
    if (deflateInit(&deflater, Z_DEFAULT_COMPRESSION) != Z_OK || inflateInit(&inflater) != Z_OK) {
        state.SkipWithError("zlib did not start");
        return;
    }
    bool intact = true;
    for (auto _ : state) {
        for (int way = 0; way < 2; ++way) {
            deflateReset(&deflater);
            deflater.next_in = reinterpret_cast<Bytef*>(record.data());
            deflater.avail_in = static_cast<uInt>(size);
            deflater.next_out = packed.data();
            deflater.avail_out = static_cast<uInt>(packed.size());
            deflate(&deflater, Z_FINISH);
            const size_t length = deflater.total_out;
            const size_t words = (length / QNT_BLOWFISH_BLOCK + 1) * 2;
            std::memcpy(unit.data(), packed.data(), length);
            for (size_t i = 0; i < words; i += 2)
                qnt_blowfish_encrypt(&key, &unit[i], &unit[i + 1]);
            for (size_t i = 0; i < words; i += 2)
                qnt_blowfish_decrypt(&key, &unit[i], &unit[i + 1]);
            inflateReset(&inflater);
            inflater.next_in = reinterpret_cast<Bytef*>(unit.data());
            inflater.avail_in = static_cast<uInt>(length);
            inflater.next_out = unpacked.data();
            inflater.avail_out = static_cast<uInt>(size);
            intact = inflate(&inflater, Z_FINISH) == Z_STREAM_END && inflater.total_out == static_cast<uLong>(size);
            benchmark::DoNotOptimize(unpacked.data());
        }
    }
    deflateEnd(&deflater);
    inflateEnd(&inflater);
    if (!intact || std::memcmp(unpacked.data(), record.data(), record.size()) != 0)
        state.SkipWithError("zlib and Blowfish did not give the record back");
}

BENCHMARK(BM_Blowfish_Project);
BENCHMARK(BM_Blowfish_OpenSSL);
BENCHMARK(BM_BlowfishKey_Project);
BENCHMARK(BM_BlowfishKey_OpenSSL);
BENCHMARK(BM_Sha1_Project);
BENCHMARK(BM_Sha1_OpenSSL);
// Arguments: the record size; the variant (0 plain, 1 Blowfish, 2 Blowfish and compression).
BENCHMARK(BM_RecordPath_Project)
    ->ArgsProduct({{kBenchSmallRecord, kBenchLargeRecord}, {0, 1, 2}})
    ->UseRealTime();
BENCHMARK(BM_RecordPath_SocketEcho)->Arg(kBenchSmallRecord)->Arg(kBenchLargeRecord)->UseRealTime();
// In wall time like the round trips they are added to: both sides of a pair on one clock.
BENCHMARK(BM_RecordCipher_Alone)->Arg(kBenchSmallRecord)->Arg(kBenchLargeRecord)->UseRealTime();
BENCHMARK(BM_RecordDeflateCipher_Alone)->Arg(kBenchSmallRecord)->Arg(kBenchLargeRecord)->UseRealTime();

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

// The same for the digests, through the instruction choice in effect.
bool Sha1Agrees()
{
    const std::string& data = DigestText();
    qnt_sha1_context context;
    qnt_sha1_init(&context);
    qnt_sha1_update(&context, data.data(), data.size());
    qnt_sha1_final(&context);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) {
        if (static_cast<unsigned char>(context.state[i / 4] >> (24 - 8 * (i % 4))) != digest[i])
            return false;
    }
    return true;
}

// The first key set-up of the process against the median of later ones, in processor time:
// with the initial state built in, the first costs what the others cost but for its cold
// start (the table's and the code's first page faults and cache misses). The aim allows ten
// warm set-ups for that; computing the state at first use took thousands.
double FirstKeySetupRatio()
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    qnt_blowfish_state key;
    now();
    double start = now();
    qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
    double first = now() - start;
    std::vector<double> later;
    for (int i = 0; i < 101; ++i) {
        start = now();
        qnt_blowfish_init(&key, kBenchKey, sizeof(kBenchKey));
        later.push_back(now() - start);
    }
    std::sort(later.begin(), later.end());
    return first > 0 ? later[later.size() / 2] / first : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else touches Blowfish.
    const double first_key = FirstKeySetupRatio();
    bench::Mask().Apply();
    if (!BlowfishAgrees()) {
        std::fprintf(stderr, "Blowfish: the project and OpenSSL disagree\n");
        return 1;
    }
    if (!Sha1Agrees()) {
        std::fprintf(stderr, "SHA-1: the project and OpenSSL disagree\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.AddMeasured("Blowfish later key set-up / the first one (one run)", first_key, 0.1);
    ratios.Add("Blowfish, 64 KB of blocks / OpenSSL", "BM_Blowfish_Project", {"BM_Blowfish_OpenSSL"}, 1.0);
    ratios.Add("Blowfish key set-up / OpenSSL", "BM_BlowfishKey_Project", {"BM_BlowfishKey_OpenSSL"}, 1.0);
    // Both sides run the rounds at the processor's bound, so that a tenth of a percent between them
    // drowns in the drift between repetitions: the ratio comes from calls of the two in turn.
    const int sha1Pairs = 1000;
    ratios.AddMeasured("SHA-1, 1 MB / OpenSSL, calls in turn",
                       bench::AlternatingRatio(Sha1_Project, Sha1_OpenSSL, sha1Pairs), 1.0, sha1Pairs);
    for (int size : {kBenchSmallRecord, kBenchLargeRecord}) {
        std::string n = std::to_string(size);
        std::string path = "BM_RecordPath_Project/" + n + "/";
        std::string echo = "BM_RecordPath_SocketEcho/" + n;
        std::string cipher = "BM_RecordCipher_Alone/" + n;
        std::string packedCipher = "BM_RecordDeflateCipher_Alone/" + n;
        ratios.Add("record path " + n + " B, plain / POSIX echo", path + "0", {echo}, 0.67);
        ratios.Add("record path " + n + " B, Blowfish / echo + Blowfish", path + "1", {echo, cipher}, 0.67);
        ratios.Add("record path " + n + " B, Blowfish+zlib / echo + zlib + Blowfish of the deflated bytes",
                   path + "2", {echo, packedCipher}, 0.67);
    }
    return bench::Run(argc, argv, ratios);
}
