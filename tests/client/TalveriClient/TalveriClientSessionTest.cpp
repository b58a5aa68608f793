// The client run in this process on the fake clock for many frames: what it holds stays flat.

#include "client/TalveriClient/TalveriClientSession.h"

#include "client/app/RvClientApplication.h"
#include "client/app/RvFrameEndTask.h"
#include "client/graphics/KvInputState.h"
#include "platform/testing/clock.h"
#include "platform/testing/windowing.h"
#include "engine/system/NiAddressSanitizer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>

#if NI_ADDRESS_SANITIZER
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace talvericlientsession_test {

using talveri::test::ScratchFolder;

// Bytes the program holds on the heap. Under AddressSanitizer the allocator's own count: freed
// blocks wait in its quarantine, which resident memory would show as growth.
size_t HeapBytes()
{
#if NI_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Sample
{
    size_t heap = 0;
    size_t resident = 0;
};

const RvClientApplication* g_pkApp = nullptr;
unsigned int g_uiSamples = 0;
Sample g_kAt600;
Sample g_kAtEnd;
constexpr unsigned int kFrames = 10000;

// The software cursor's drawing, then the samples at frame 600 and at the last frame.
void DrawAndSample()
{
    DrawSoftwareCursor();
    const unsigned int uiFrame = g_pkApp ? g_pkApp->GetFrameCount() : 0;
    if (uiFrame == 600 || uiFrame == kFrames) {
        (uiFrame == 600 ? g_kAt600 : g_kAtEnd) = Sample{HeapBytes(), ResidentBytes()};
        ++g_uiSamples;
    }
}

TEST(TalveriClientSessionTest, TenThousandFramesHoldNoMoreThanSixHundredDoPlusTwoMegabytes)
{
    ScratchFolder kFolder;
    const std::filesystem::path kOldFolder = std::filesystem::current_path();
    std::filesystem::current_path(kFolder.Path());
    kFolder.Write("OutsideOption.txt", "-ResolutionX 1024\n-ResolutionY 768\n");
    plat::testing::FakeClockScope kClock;
    plat::testing::ResetWindows();

    TalveriClientSession kSession;
    ASSERT_EQ(kSession.Start(""), 0);
    g_pkApp = kSession.GetApplication();
    RvFrameEndTask::SetLastDrawing(&DrawAndSample);
    // The window closes at the start of the turn after the last frame.
    plat::testing::SetPumpTurnLimit(static_cast<int>(kFrames) + 1);
    const int iExitCode = kSession.GetApplication()->MainLoop();
    EXPECT_EQ(kSession.GetApplication()->GetFrameCount(), kFrames);
    kSession.Stop(iExitCode);
    g_pkApp = nullptr;
    plat::testing::SetPumpTurnLimit(0);
    std::filesystem::current_path(kOldFolder);

    ASSERT_EQ(g_uiSamples, 2u);
    constexpr size_t kSlack = 2u << 20;
    EXPECT_LE(g_kAtEnd.heap, g_kAt600.heap + kSlack)
        << "heap " << g_kAt600.heap << " bytes at frame 600, " << g_kAtEnd.heap << " at " << kFrames;
#if !NI_ADDRESS_SANITIZER
    EXPECT_LE(g_kAtEnd.resident, g_kAt600.resident + kSlack)
        << "resident " << g_kAt600.resident << " bytes at frame 600, " << g_kAtEnd.resident << " at " << kFrames;
#endif
}

} // namespace talvericlientsession_test
