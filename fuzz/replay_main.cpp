// Replays every saved input of a fuzz target in the ordinary build, so a crash once found
// stays fixed. Usage: fuzz_replay_<target> <folder>... A folder that is missing, or holds no
// input, fails the replay: a test that replays nothing must not pass. Each input runs under
// every allocation failure its run can meet, not only the one its hash picks (FuzzSupport.h).
// Each input's time is printed, so a slow one can be seen.
#include "fuzz/FuzzSupport.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
        return 2;
    }
    FuzzSetEveryFailure(true);
    int replayed = 0;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[i], ec)) {
            std::fprintf(stderr, "no saved inputs in %s: the folder is missing\n", argv[i]);
            ++failures;
            continue;
        }
        int in_folder = 0;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) {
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
            auto start = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%.2f s\n", took.count());
            std::fflush(stdout);
            ++in_folder;
        }
        if (ec || in_folder == 0) {
            std::fprintf(stderr, "no saved inputs in %s\n", argv[i]);
            ++failures;
        }
        replayed += in_folder;
    }
    std::printf("replayed %d inputs\n", replayed);
    return failures == 0 ? 0 : 1;
}
