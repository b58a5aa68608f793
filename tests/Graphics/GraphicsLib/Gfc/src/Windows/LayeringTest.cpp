// Windows stand below the tasks: no source of the windows library includes a task's header.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(WindowsLibraryLayering, NoWindowIncludesATaskHeader)
{
    // Counts the files actually opened, so that a directory without sources cannot pass for a
    // clean result.
    int iSources = 0;
    // The iterator does not descend into subdirectories, so just the files directly in this
    // directory are read.
    for (const auto& kEntry : std::filesystem::directory_iterator(TALVERI_WINDOWS_SOURCE_DIR)) {
        const std::string kExtension = kEntry.path().extension().string();
        if (kExtension != ".h" && kExtension != ".cpp")
            continue;
        ++iSources;
        std::ifstream kFile(kEntry.path());
        int iLine = 0;
        for (std::string kText; std::getline(kFile, kText);) {
            ++iLine;
            // rfind with position 0 matches at the start of the line only, so a path mentioned
            // inside a comment or string is not taken for an include.
            if (kText.rfind("#include", 0) == 0) {
                EXPECT_EQ(kText.find("client/tasks/"), std::string::npos)
                    << kEntry.path().filename().string() << ":" << iLine << ": " << kText;
            }
        }
    }
    EXPECT_GT(iSources, 0);
}

} // namespace
