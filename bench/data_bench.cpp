// The data tables' start-up path: the data-file cipher decrypting a buffer against OpenSSL's
// AES-128-ECB on the same bytes (the ratios are printed after the run; the second one takes
// the project's portable code), and a large generated table loaded from memory. For
// OpenSSL's portable path run with OPENSSL_ia32cap="~0x200000200000000".

#include "client/data/FileCipherContext.h"
#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"
#include "client/net/transport/qnt_rijndael_aesni.h"

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kBenchCipherBytes = 1 << 20;
constexpr int16_t kBenchRecords = 32767;

const unsigned char kBenchDataKey[16] = {'b', 'e', 'n', 'c', 'h', '-', 'd', 'a',
                                         't', 'a', '-', 'k', 'e', 'y', '!', '?'};

std::vector<unsigned char> BenchCipherText()
{
    std::mt19937 random(5);
    std::vector<unsigned char> bytes(kBenchCipherBytes);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

FileCipherContext BenchContext()
{
    FileCipherContext context;
    std::memcpy(context.aucKey, kBenchDataKey, sizeof(context.aucKey));
    SetupFileCipher(&context);
    return context;
}

bool OpenSslDecrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kBenchDataKey, nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_DecryptUpdate(ctx, out.data(), &length, in.data(), static_cast<int>(in.size())) == 1 &&
              static_cast<size_t>(length) == in.size();
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

void BM_DataFileDecrypt_Project(benchmark::State& state)
{
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        DecryptBuffer(in.data(), static_cast<uint32_t>(in.size()), &context.kDecrypt, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

// The same with the processor's AES instructions forbidden: the portable table code.
void BM_DataFileDecrypt_ProjectPortable(benchmark::State& state)
{
    int previous = qnt_rijndael_aesni_allow(0);
    BM_DataFileDecrypt_Project(state);
    qnt_rijndael_aesni_allow(previous);
}

void BM_DataFileDecrypt_OpenSSL(benchmark::State& state)
{
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        OpenSslDecrypt(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

// A record of the shape of the larger game tables: plain values, a name, an id list.
struct BenchRecord
{
    int32_t m_iId;
    uint8_t m_aucStats[60];
    RvTextMember m_kName;
    RvSkillTbl m_kSkills;
    float m_afRates[8];
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(BenchRecord, m_kName), RV_MEMBER_SLOT(BenchRecord, m_kSkills))
};

class BenchTable : public RvTypedDataTable<BenchRecord>
{
};

const char* const kBenchSchema = "ind\ts32\tid\n"
                                 "ary\tu8\t60\tstats\n"
                                 "string\tname\n"
                                 "list_begin\tRvSkillTbl\n"
                                 "mmb\ts32\tskill\n"
                                 "list_end\n"
                                 "ary\tf32\t8\trates\n";

std::string BenchTableFile()
{
    RvTableFileWriter writer(1);
    unsigned char stats[60];
    for (int i = 0; i < 60; ++i)
        stats[i] = static_cast<unsigned char>(i);
    for (int32_t r = 0; r < kBenchRecords; ++r) {
        writer.BeginRecord();
        writer.AddInt32(r);
        writer.AddBytes(stats, sizeof(stats));
        writer.AddText("record name " + std::to_string(r));
        writer.AddCount(static_cast<int16_t>(r % 5));
        for (int32_t i = 0; i < r % 5; ++i)
            writer.AddInt32(r * 10 + i);
        for (int i = 0; i < 8; ++i)
            writer.AddFloat(static_cast<float>(i) * 0.5f);
    }
    return writer.Bytes();
}

void BM_LoadLargeTable(benchmark::State& state)
{
    std::string binary = BenchTableFile();
    std::string schema = kBenchSchema;
    for (auto _ : state) {
        BenchTable table;
        table.SetSourceBuffers(binary.data(), static_cast<int32_t>(binary.size()), schema.data(),
                               static_cast<int32_t>(schema.size()));
        if (table.ReadTableBinary() != 1 || table.GetCount() != kBenchRecords) {
            state.SkipWithError("the generated table did not load");
            break;
        }
        benchmark::DoNotOptimize(table.Find(kBenchRecords - 1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(binary.size()));
    state.counters["records"] = kBenchRecords;
}

BENCHMARK(BM_DataFileDecrypt_Project);
BENCHMARK(BM_DataFileDecrypt_ProjectPortable);
BENCHMARK(BM_DataFileDecrypt_OpenSSL);
BENCHMARK(BM_LoadLargeTable)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run for the ratio.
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

// The two decryptions must agree before their speeds are compared.
bool DecryptionsAgree()
{
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> project(in.size());
    std::vector<unsigned char> reference(in.size());
    return DecryptBuffer(in.data(), static_cast<uint32_t>(in.size()), &context.kDecrypt, project.data()) ==
               FILE_CIPHER_OK &&
           OpenSslDecrypt(in, reference) && project == reference;
}

} // namespace

int main(int argc, char** argv)
{
    if (!DecryptionsAgree()) {
        std::fprintf(stderr, "AES-128: the data-file cipher and OpenSSL disagree\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("AES-128 ECB decryption", "BM_DataFileDecrypt_Project", "BM_DataFileDecrypt_OpenSSL");
    reporter.PrintRatio("AES-128 ECB, portable code", "BM_DataFileDecrypt_ProjectPortable",
                        "BM_DataFileDecrypt_OpenSSL");
    benchmark::Shutdown();
    return 0;
}
