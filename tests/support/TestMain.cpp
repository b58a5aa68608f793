// Every test program runs in a temporary folder of its own, with the layer's lock folder
// pointed inside it, so programs run in parallel without seeing each other's files. Tests play
// no sound on the machine's device and open no window on its display unless they choose so
// themselves (the programs they start inherit the same).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/talveri-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "locks");
    setenv("TALVERI_PLATFORM_LOCKS", (folder / "locks").c_str(), 1);
    setenv("TALVERI_PLATFORM_SOUND", "off", 0);
    setenv("TALVERI_PLATFORM_WINDOW", "headless", 0);
    std::filesystem::create_directories(folder / "work");
    std::filesystem::current_path(folder / "work");

    int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::current_path(folder.parent_path(), ec);
    std::filesystem::remove_all(folder, ec);
    return result;
}
