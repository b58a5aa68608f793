// The data tables' start-up path: the data-file cipher decrypting a buffer against OpenSSL's
// AES-128-ECB on the same bytes, the same through the file path (DecryptFileRegion) against
// fread and OpenSSL, and a large generated table loaded from memory. The table after the run
// gives project speed / reference speed per pair (bench_pairs.h). For the portable paths run
// with OPENSSL_ia32cap="~0x200000200000000" (AES-NI masked for both sides).

#include "bench/bench_pairs.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"
#include <openssl/evp.h>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Feeds identical bytes to a project routine and a reference, compares their output, and only then
// times them. Both sides share one fixed key and one fixed-seed megabyte, and the file pair shares
// a temporary file that is built on first use and removed at exit. The agreement checks in main
// run first, so a mismatch ends the program before a speed is printed. The table load has no
// reference: it generates its input once and times the loading alone. The ratio entries name the
// benchmark functions as strings, so a rename has to be made in both places.
constexpr size_t kBenchCipherBytes = 1 << 20;
// The largest value an int16_t holds; the record ids therefore run from 0 to 32766.
constexpr int16_t kBenchRecords = 32767;

// Sixteen bytes, the AES-128 key length. OpenSslDecrypt passes this array straight to OpenSSL
// while BenchContext copies it, so both sides always work with the same key.
const unsigned char kBenchDataKey[16] = {'b', 'e', 'n', 'c', 'h', '-', 'd', 'a',
                                         't', 'a', '-', 'k', 'e', 'y', '!', '?'};

// The fixed seed makes every call return the same bytes, so callers can each take their own copy
// and still compare results. Random bytes will do as ciphertext because ECB without padding
// accepts any whole number of 16-byte blocks.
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
    // The key has to be in place before SetupFileCipher, which is given nothing but the context.
    // The copy length comes from the destination, so kBenchDataKey must be at least as long as
    // aucKey.
    std::memcpy(context.aucKey, kBenchDataKey, sizeof(context.aucKey));
    SetupFileCipher(&context);
    return context;
}

bool OpenSslDecrypt(const unsigned char* in, size_t n, unsigned char* out)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    // Padding is switched off after the init and before the update. With it on, OpenSSL would hold
    // back the last block and length would come out 16 short of n. The final comparison also means
    // n must be a multiple of 16, and the cast needs it to fit an int.
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kBenchDataKey, nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_DecryptUpdate(ctx, out, &length, in, static_cast<int>(n)) == 1 && static_cast<size_t>(length) == n;
    // Reached on success and failure alike; OpenSSL accepts a null context here.
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

// The output must already be at least as long as the input, since nothing here resizes it.
bool OpenSslDecrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    return OpenSslDecrypt(in.data(), in.size(), out.data());
}

void BM_DataFileDecrypt_Project(benchmark::State& state)
{
    // The key setup and both buffers stay outside the loop, so only the decryption is timed.
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        DecryptBuffer(in.data(), static_cast<uint32_t>(in.size()), &context.kDecrypt, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_DataFileDecrypt_OpenSSL(benchmark::State& state)
{
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        // Creating and initialising the OpenSSL context falls inside each timed pass, spread over
        // 1 MB of data.
        OpenSslDecrypt(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

// A data file of the cipher's bytes, and its length: 1 MB and 9 bytes, so that the tail is
// masked too.
struct BenchDataFile
{
    std::string path;
    // Once the file is written only the length of this is used, to size the callers' buffers; the
    // timed reads take their bytes from disk.
    std::vector<unsigned char> cipher;

    BenchDataFile()
    {
        // A writable array, because mkstemp replaces the X characters in place with the unique
        // name.
        char name[] = "/tmp/talveri-bench-data-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
        cipher = BenchCipherText();
        // 1,048,576 + 9 = 1,048,585 bytes, which is 65,536 whole blocks and a 9-byte tail.
        cipher.resize(cipher.size() + 9, 0x5A);
        FileCipherContext context = BenchContext();
        // The random bytes serve as plaintext here; they are copied out first because cipher is
        // about to be overwritten with the encrypted result.
        std::vector<unsigned char> plain = cipher;
        EncryptBuffer(plain.data(), static_cast<uint32_t>(plain.size()), &context.kEncrypt, cipher.data());
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file) {
            std::fwrite(cipher.data(), 1, cipher.size(), file);
            std::fclose(file);
        }
    }
    ~BenchDataFile() { unlink(path.c_str()); }

    static const BenchDataFile& Get()
    {
        // FilePathsAgree makes the first call, before any benchmark runs, so writing the file is
        // never part of a measured time.
        static const BenchDataFile file;
        return file;
    }
};

bool ProjectReadsFile(const BenchDataFile& data, const FileCipherContext& context, std::vector<unsigned char>& out)
{
    FILE* file = std::fopen(data.path.c_str(), "rb");
    if (!file)
        return false;
    uint32_t delivered = 0;
    // The size of out sets how much is asked for. A good status is not enough: a delivered count
    // below that size also counts as failure.
    bool ok = DecryptFileRegion(out.data(), static_cast<uint32_t>(out.size()), file, &context.kDecrypt, &delivered) ==
                  FILE_CIPHER_OK &&
              delivered == out.size();
    std::fclose(file);
    return ok;
}

// The reference: the whole file by fread, its whole blocks through OpenSSL, the tail masked
// by hand as the format says.
bool ReferenceReadsFile(const BenchDataFile& data, std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    FILE* file = std::fopen(data.path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fread(in.data(), 1, in.size(), file) == in.size();
    std::fclose(file);
    // For 1,048,585 bytes the remainder is 9, so whole is 1,048,576 and OpenSSL gets complete
    // blocks only.
    size_t whole = in.size() - in.size() % 16;
    ok = ok && OpenSslDecrypt(in.data(), whole, out.data());
    const unsigned char* mask = FileCipherSettings::TailMask();
    // The mask index restarts at 0 for the tail, here running from 0 to 8; a tail never needs more
    // than 15 mask bytes.
    for (size_t i = whole; i < in.size(); ++i)
        out[i] = in[i] ^ mask[i - whole];
    return ok;
}

void BM_DataFileRegion_Project(benchmark::State& state)
{
    const BenchDataFile& data = BenchDataFile::Get();
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> out(data.cipher.size());
    for (auto _ : state) {
        if (!ProjectReadsFile(data, context, out)) {
            state.SkipWithError("the file did not decrypt");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}

void BM_DataFileRegion_FreadOpenSSL(benchmark::State& state)
{
    const BenchDataFile& data = BenchDataFile::Get();
    std::vector<unsigned char> in(data.cipher.size());
    std::vector<unsigned char> out(data.cipher.size());
    // As in the project's half of the pair, each pass opens, reads and closes the file.
    for (auto _ : state) {
        if (!ReferenceReadsFile(data, in, out)) {
            state.SkipWithError("the file did not decrypt");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}

// A record of the shape of the larger game tables: plain values, a name, an id list.
struct BenchRecord
{
    // The members follow the order of kBenchSchema and of the writes in BenchTableFile; a change
    // to one has to be made in all three.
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

// One tab-separated entry a line. The counts 60 and 8 must match the array lengths in BenchRecord
// and the number of values written for each record.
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
        // The count goes ahead of its entries and varies from 0 to 4. Record 7 writes 2 and then
        // 70 and 71; record 5 writes 0 and no entries.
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
        // A new table each pass, so every load starts from empty; its destruction is timed as
        // well. The binary and schema strings outlive it.
        BenchTable table;
        table.SetSourceBuffers(binary.data(), static_cast<int32_t>(binary.size()), schema.data(),
                               static_cast<int32_t>(schema.size()));
        if (table.ReadTableBinary() != 1 || table.GetCount() != kBenchRecords) {
            state.SkipWithError("the generated table did not load");
            break;
        }
        // Looks up the last id, 32766.
        benchmark::DoNotOptimize(table.Find(kBenchRecords - 1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(binary.size()));
    state.counters["records"] = kBenchRecords;
}

BENCHMARK(BM_DataFileDecrypt_Project);
BENCHMARK(BM_DataFileDecrypt_OpenSSL);
BENCHMARK(BM_DataFileRegion_Project);
BENCHMARK(BM_DataFileRegion_FreadOpenSSL);
BENCHMARK(BM_LoadLargeTable)->Unit(benchmark::kMillisecond);

// The two decryptions must agree before their speeds are compared.
bool DecryptionsAgree()
{
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> in = BenchCipherText();
    std::vector<unsigned char> project(in.size());
    std::vector<unsigned char> reference(in.size());
    // This covers whole blocks only, as 1 MB leaves no tail; FilePathsAgree covers the tail.
    return DecryptBuffer(in.data(), static_cast<uint32_t>(in.size()), &context.kDecrypt, project.data()) ==
               FILE_CIPHER_OK &&
           OpenSslDecrypt(in, reference) && project == reference;
}

// The file path and its reference must give the same plaintext.
bool FilePathsAgree()
{
    const BenchDataFile& data = BenchDataFile::Get();
    FileCipherContext context = BenchContext();
    std::vector<unsigned char> project(data.cipher.size());
    // Must have the file's full length, because ReferenceReadsFile reads as many bytes as this
    // buffer holds.
    std::vector<unsigned char> in(data.cipher.size());
    std::vector<unsigned char> reference(data.cipher.size());
    return ProjectReadsFile(data, context, project) && ReferenceReadsFile(data, in, reference) &&
           project == reference;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Mask().Apply();
    if (!DecryptionsAgree() || !FilePathsAgree()) {
        std::fprintf(stderr, "AES-128: the data-file cipher and OpenSSL disagree\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("AES-128 ECB decryption, 1 MB / OpenSSL", "BM_DataFileDecrypt_Project", {"BM_DataFileDecrypt_OpenSSL"},
               1.0);
    ratios.Add("data file through DecryptFileRegion / fread + OpenSSL", "BM_DataFileRegion_Project",
               {"BM_DataFileRegion_FreadOpenSSL"}, 1.0);
    return bench::Run(argc, argv, ratios);
}
