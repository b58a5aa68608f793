// The updater's FILE pass without a cache digests the whole game folder: 2,000 files of mixed
// sizes, half listed with MD5 and half with SHA-1 digests. The pass's verification (read the
// file, VerifyHash through the CryptoAPI stand-in, compare) against reading the same files and
// digesting them with OpenSSL EVP; the same pass over 500 files of 4 KB against reading and
// digesting those; VerifyHash of 4 KB blocks in memory against EVP's digests of the same bytes, for
// scale (the log line each block writes through is the difference); then the pass with the cache,
// its skip rate and its time against the first pass.

#include "bench/bench_pairs.h"

#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 2000;

struct GameFolder
{
    std::string path;
    FileEntrySet entries;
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

// 500 files of 4 KB in their own folder of the game folder, listed as the big folder's files are.
struct SmallFolder
{
    FileEntrySet entries;

    static SmallFolder& Get()
    {
        static SmallFolder folder;
        return folder;
    }

private:
    SmallFolder()
    {
        GameFolder::Get(); // the current folder
        std::filesystem::create_directories("small");
        uint32_t seed = 4242;
        for (int i = 0; i < 500; ++i) {
            std::string bytes(4096, '\0');
            for (char& c : bytes) {
                seed = seed * 1103515245u + 12345u;
                c = static_cast<char>(seed >> 24);
            }
            FileEntry entry;
            entry.m_kPath = "small\\file" + std::to_string(i) + ".bin";
            entry.m_kFileDigest = GameFolder::Hex(bytes, i % 2 == 0);
            entry.m_kPayloadDigest = entry.m_kFileDigest;
            entry.m_kFileSize = entry.m_kPayloadSize = "4096";
            std::ofstream("small/file" + std::to_string(i) + ".bin", std::ios::binary) << bytes;
            entries.insert(entry);
        }
    }
};

bool ProjectPassOver(const FileEntrySet& entries)
{
    GetVerifyCache().clear();
    return VerifyAndDownloadFiles(entries);
}

bool ProjectPass()
{
    return ProjectPassOver(GameFolder::Get().entries);
}

bool SmallProjectPass()
{
    return ProjectPassOver(SmallFolder::Get().entries);
}

// The same files read from the folder (one read of each whole file into a buffer that is kept) and digested by
// EVP: the work the pass cannot avoid.
bool ReferencePassOver(const FileEntrySet& entries)
{
    static std::string buffer;
    bool all = true;
    for (const FileEntry& entry : entries) {
        std::string path = entry.m_kPath;
        std::replace(path.begin(), path.end(), '\\', '/');
        const int file = open(path.c_str(), O_RDONLY);
        struct stat status = {};
        if (file < 0 || fstat(file, &status) != 0) {
            if (file >= 0)
                close(file);
            return false;
        }
        buffer.resize(static_cast<size_t>(status.st_size));
        const bool read_whole = read(file, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size());
        close(file);
        all = read_whole && GameFolder::Hex(buffer, entry.m_kFileDigest.size() == 32) == entry.m_kFileDigest && all;
    }
    return all;
}

bool ReferencePass()
{
    return ReferencePassOver(GameFolder::Get().entries);
}

bool SmallReferencePass()
{
    return ReferencePassOver(SmallFolder::Get().entries);
}

// 4 KB blocks verified one by one as the pass verifies each file, against EVP's digest of the same bytes.
constexpr int kSmallFiles = 500;
struct SmallFiles
{
    std::vector<std::string> bytes;
    std::vector<std::string> digests;
    static SmallFiles& Get()
    {
        static SmallFiles files;
        return files;
    }

private:
    SmallFiles()
    {
        uint32_t seed = 777;
        for (int i = 0; i < kSmallFiles; ++i) {
            std::string block(4096, '\0');
            for (char& c : block) {
                seed = seed * 1103515245u + 12345u;
                c = static_cast<char>(seed >> 24);
            }
            digests.push_back(GameFolder::Hex(block, i % 2 == 0));
            bytes.push_back(std::move(block));
        }
    }
};

bool SmallProject()
{
    SmallFiles& files = SmallFiles::Get();
    bool all = true;
    for (int i = 0; i < kSmallFiles; ++i)
        all = VerifyHash(files.bytes[i].data(), files.bytes[i].size(), files.digests[i]) && all;
    return all;
}

bool SmallReference()
{
    SmallFiles& files = SmallFiles::Get();
    bool all = true;
    for (int i = 0; i < kSmallFiles; ++i)
        all = GameFolder::Hex(files.bytes[i], files.digests[i].size() == 32) == files.digests[i] && all;
    return all;
}

// The EVP digests with what every entry of the updater's log costs at the least: the look-up of the log's name that
// tells whether the open file still serves, and one write of the entry through to the file.
bool SmallReferenceLogged()
{
    static const int log = ::open("reference.log", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    SmallFiles& files = SmallFiles::Get();
    bool all = log >= 0;
    for (int i = 0; i < kSmallFiles; ++i) {
        const std::string digest = GameFolder::Hex(files.bytes[i], files.digests[i].size() == 32);
        all = digest == files.digests[i] && all;
        struct stat named = {};
        const std::string entry = "[2027/01/02 10:00:00] Correct Hash : " + digest + " [local] vs " +
                                  files.digests[i] + " [reference]\n";
        all = ::stat("reference.log", &named) == 0 && ::write(log, entry.data(), entry.size()) ==
                                                          static_cast<ssize_t>(entry.size()) && all;
    }
    return all;
}

// Runs the pass once an iteration; a pass that fails ends the run with the error.
void RunEach(benchmark::State& state, bool (*pass)(), const char* error)
{
    for (auto _ : state)
        if (!pass()) {
            state.SkipWithError(error);
            break;
        }
}

void BM_FilePass_Project(benchmark::State& state)
{
    RunEach(state, ProjectPass, "a file did not verify");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameFolder::Get().bytes));
}

void BM_FilePass_ReadEvp(benchmark::State& state)
{
    RunEach(state, ReferencePass, "a digest did not match");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameFolder::Get().bytes));
}

void BM_VerifyHash4K_Project(benchmark::State& state)
{
    RunEach(state, SmallProject, "a block did not verify");
}

void BM_VerifyHash4K_Evp(benchmark::State& state)
{
    RunEach(state, SmallReference, "a digest did not match");
}

void BM_VerifyHash4K_EvpLogged(benchmark::State& state)
{
    RunEach(state, SmallReferenceLogged, "a digest did not match or the log was not written");
}

void BM_SmallFilePass_Project(benchmark::State& state)
{
    RunEach(state, SmallProjectPass, "a file did not verify");
}

void BM_SmallFilePass_ReadEvp(benchmark::State& state)
{
    RunEach(state, SmallReferencePass, "a digest did not match");
}

BENCHMARK(BM_FilePass_Project)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilePass_ReadEvp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SmallFilePass_Project)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SmallFilePass_ReadEvp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_VerifyHash4K_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifyHash4K_Evp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifyHash4K_EvpLogged)->Unit(benchmark::kMicrosecond);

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
    if (!ProjectPass() || !ReferencePass() || !SmallProjectPass() || !SmallReferencePass() || !SmallProject() ||
        !SmallReference()) {
        std::fprintf(stderr, "updater: the FILE pass and OpenSSL disagree\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("updater FILE pass (read + VerifyHash), 2,000 files / read + EVP MD5+SHA-1 of the same files",
               "BM_FilePass_Project", {"BM_FilePass_ReadEvp"}, 0.9);
    ratios.Add("updater FILE pass over 500 files of 4 KB / read + EVP MD5+SHA-1 of the same files",
               "BM_SmallFilePass_Project", {"BM_SmallFilePass_ReadEvp"}, 0.9);
    // Every entry is written through to the log before the next: the reference pays the same least cost of an
    // entry (a look-up of the log's name and one write), so the ratio shows what the project adds to both.
    ratios.Add("VerifyHash of 500 blocks of 4 KB, each entry written through / EVP MD5+SHA-1 of the bytes with the "
               "same entry written through",
               "BM_VerifyHash4K_Project", {"BM_VerifyHash4K_EvpLogged"}, 0.9);
    const int result = bench::Run(argc, argv, ratios);
    // What the digests of a block cost without the entry the log takes for it, beside EVP's own.
    const double project = ratios.MedianSeconds("BM_VerifyHash4K_Project");
    const double entry = ratios.MedianSeconds("BM_VerifyHash4K_EvpLogged") - ratios.MedianSeconds("BM_VerifyHash4K_Evp");
    if (project > 0)
        std::printf("VerifyHash of a 4 KB block: %.2f us, of which its log entry about %.2f us; the digests alone about "
                    "%.2f us against EVP's %.2f us\n",
                    project * 1e6 / kSmallFiles, entry * 1e6 / kSmallFiles, (project - entry) * 1e6 / kSmallFiles,
                    ratios.MedianSeconds("BM_VerifyHash4K_Evp") * 1e6 / kSmallFiles);
    ReportCachedRun();
    std::filesystem::current_path("/tmp");
    std::filesystem::remove_all(folder.path);
    return result;
}
