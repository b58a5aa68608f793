// The updater's FILE pass without a cache digests the whole game folder: 2,000 files of mixed
// sizes, half listed with MD5 and half with SHA-1 digests. The pass's verification (read the
// file, VerifyHash through the CryptoAPI stand-in, compare) against OpenSSL EVP's digests of
// the same bytes in memory; then the pass with the cache, its skip rate and its time against
// the first pass.

#include "bench/bench_pairs.h"

#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 2000;

struct GameFolder
{
    std::string path;
    FileEntrySet entries;
    std::vector<std::string> contents; // in set order
    size_t bytes = 0;

    static GameFolder& Get()
    {
        static GameFolder folder;
        return folder;
    }

private:
    GameFolder()
    {
        char pattern[] = "/tmp/updater-bench-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "/tmp";
        std::filesystem::current_path(path);
        std::filesystem::create_directories("data");
        uint32_t seed = 12345;
        std::vector<std::pair<FileEntry, std::string>> made;
        for (int i = 0; i < kFiles; ++i) {
            // Mostly small files, every tenth a larger one: about 40 MB in all.
            const size_t size = i % 10 == 0 ? 100000 + (i % 7) * 10000 : 2000 + (i * 7919) % 20000;
            std::string bytes(size, '\0');
            for (char& c : bytes) {
                seed = seed * 1103515245u + 12345u;
                c = static_cast<char>(seed >> 24);
            }
            FileEntry entry;
            entry.m_kPath = "data\\file" + std::to_string(i) + ".bin";
            entry.m_kFileDigest = Hex(bytes, i % 2 == 0);
            entry.m_kPayloadDigest = entry.m_kFileDigest;
            entry.m_kFileSize = entry.m_kPayloadSize = std::to_string(size);
            std::ofstream("data/file" + std::to_string(i) + ".bin", std::ios::binary) << bytes;
            this->bytes += size;
            made.emplace_back(entry, bytes);
        }
        for (auto& item : made)
            entries.insert(item.first);
        for (const FileEntry& entry : entries)
            for (auto& item : made)
                if (item.first.m_kPath == entry.m_kPath) {
                    contents.push_back(item.second);
                    break;
                }
    }

public:
    static std::string Hex(const std::string& bytes, bool md5)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &size, md5 ? EVP_md5() : EVP_sha1(), nullptr);
        std::string hex;
        for (unsigned int i = 0; i < size; ++i) {
            char two[3];
            std::snprintf(two, sizeof(two), "%02X", digest[i]);
            hex += two;
        }
        return hex;
    }
};

bool ProjectPass()
{
    GetVerifyCache().clear();
    return VerifyAndDownloadFiles(GameFolder::Get().entries);
}

bool ReferencePass()
{
    const GameFolder& folder = GameFolder::Get();
    size_t i = 0;
    bool all = true;
    for (const FileEntry& entry : folder.entries)
        all = GameFolder::Hex(folder.contents[i++], entry.m_kFileDigest.size() == 32) == entry.m_kFileDigest && all;
    return all;
}

void BM_FilePass_Project(benchmark::State& state)
{
    for (auto _ : state)
        if (!ProjectPass()) {
            state.SkipWithError("a file did not verify");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameFolder::Get().bytes));
}

void BM_FilePass_EvpInMemory(benchmark::State& state)
{
    for (auto _ : state)
        if (!ReferencePass()) {
            state.SkipWithError("a digest did not match");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameFolder::Get().bytes));
}

BENCHMARK(BM_FilePass_Project)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilePass_EvpInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

double Seconds(bool (*pass)())
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool CachedPass()
{
    return VerifyAndDownloadFiles(GameFolder::Get().entries);
}

// The second run with the cache the first one filled: how many files it left undigested
// (counted from the log's digest lines) and its time against the first.
void ReportCachedRun()
{
    std::remove(UPDATER_LOG_FILE);
    const double first = Seconds(ProjectPass); // fills the cache
    std::remove(UPDATER_LOG_FILE);
    const double cached = Seconds(CachedPass);
    std::ifstream log(UPDATER_LOG_FILE);
    std::string line;
    int digested = 0;
    while (std::getline(log, line))
        digested += line.find("Correct Hash") != std::string::npos ? 1 : 0;
    std::printf("FILE pass with the cache: skip rate %.3f (%d of %d files not digested), time / first pass %.4f\n",
                static_cast<double>(kFiles - digested) / kFiles, kFiles - digested, kFiles, cached / first);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Mask().Apply();
    GameFolder& folder = GameFolder::Get();
    ResetUpdaterSettings();
    if (!ProjectPass() || !ReferencePass()) {
        std::fprintf(stderr, "updater: the FILE pass and OpenSSL disagree\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("updater FILE pass (read + VerifyHash), 2,000 files / EVP MD5+SHA-1 in memory", "BM_FilePass_Project",
               {"BM_FilePass_EvpInMemory"}, 0.77);
    const int result = bench::Run(argc, argv, ratios);
    ReportCachedRun();
    std::filesystem::current_path("/tmp");
    std::filesystem::remove_all(folder.path);
    return result;
}
