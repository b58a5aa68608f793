// Replays every saved input of a fuzz target in the ordinary build, so a crash once found
// stays fixed. Usage: fuzz_replay_<target> <folder>... A folder that is missing, or holds no
// input, fails the replay: a test that replays nothing must not pass. Each input runs under
// every allocation failure its run can meet, not only the one its hash picks (FuzzSupport.h);
// an input kept because it took too long ("timeout-...") runs as the fuzzer runs it.
// Each input's time is printed, so a slow one can be seen. The replay runs in a temporary folder
// of its own (removed at its end), so what a target writes beside itself (its logs, its scratch
// files) neither stays in the folder it was started from nor meets another replay's files.
#include "fuzz/FuzzSupport.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::absolute(argv[i], ec);
        folders.push_back(ec ? std::filesystem::path(argv[i]) : folder);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/talveri-replay-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path scratch = pattern;
    std::error_code scratch_ec;
    std::filesystem::create_directories(scratch / "locks", scratch_ec);
    setenv("TALVERI_PLATFORM_LOCKS", (scratch / "locks").c_str(), 1);
    std::filesystem::current_path(scratch, scratch_ec);
    if (scratch_ec) {
        std::fprintf(stderr, "cannot work in %s\n", scratch.c_str());
        return 2;
    }

    FuzzSetEveryFailure(true);
    int replayed = 0;
    int failures = 0;
    // An empty input still comes at a valid address, as the fuzzer hands it over.
    static const uint8_t empty_input[1] = {0};
    for (const std::filesystem::path& folder : folders) {
        const char* const name = folder.c_str();
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "no saved inputs in %s: the folder is missing\n", name);
            ++failures;
            continue;
        }
        int in_folder = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.eof() && in.fail()) {
                std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
                ++failures;
                continue;
            }
            // Named before it runs, so a crash names its input.
            std::printf("%s: ", entry.path().filename().c_str());
            std::fflush(stdout);
            // An input kept because it once took too long is kept for its time: it runs as the fuzzer runs an
            // input, not once for every allocation it makes (the other inputs sweep those).
            const bool timed = entry.path().filename().string().rfind("timeout-", 0) == 0;
            FuzzSetEveryFailure(!timed);
            auto start = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(bytes.empty() ? empty_input : bytes.data(), bytes.size());
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            FuzzSetEveryFailure(true);
            std::printf("%.2f s\n", took.count());
            std::fflush(stdout);
            ++in_folder;
        }
        if (ec || in_folder == 0) {
            std::fprintf(stderr, "no saved inputs in %s\n", name);
            ++failures;
        }
        replayed += in_folder;
    }
    std::printf("replayed %d inputs\n", replayed);
    std::filesystem::current_path(scratch.parent_path(), scratch_ec);
    std::filesystem::remove_all(scratch, scratch_ec);
    return failures == 0 ? 0 : 1;
}
