#pragma once
// The sample data the gallery of screens opens a window class with. A window's test file adds its sample
// with one line beside its tests:
//
//     WINDOW_SCREEN_SAMPLE(RvUI_Window_Title, &PrepareTitle, &FillTitle);
//
// Prepare writes texts and images before the UI starts; Fill runs on the opened window (its own operations).
// A class without a sample opens with none.

#include <cstdint>
#include <vector>

namespace window_test {

class WindowTest;

struct ScreenSample
{
    const char* pcClassName = nullptr;
    void (*pfnPrepare)(WindowTest& kTest) = nullptr;
    void (*pfnFill)(WindowTest& kTest, int32_t iHandle) = nullptr;
    const void* pvOpenArgument = nullptr; // what the window is opened with
};

// True (the sample line's constant); a second sample of one class replaces the first.
bool AddScreenSample(const ScreenSample& kSample);
// Null for a class without one.
const ScreenSample* FindScreenSample(const char* pcClassName);

// A state the gallery shows besides the opened window (a page, a tab): Show runs on the filled window, and the
// picture is <WindowClass>-<name>.png.
//
//     WINDOW_SCREEN_STATES(RvUI_Window_Option, {{"Sound", &ShowSoundPage}, {"Control", &ShowControlPage}});
struct ScreenState
{
    const char* pcName = nullptr;
    void (*pfnShow)(WindowTest& kTest, int32_t iHandle) = nullptr;
    int32_t iWindowId = 0; // opened by this id of the class (0: its first)
};
bool AddScreenStates(const char* pcClassName, const std::vector<ScreenState>& kStates);
// Empty for a class without any.
std::vector<ScreenState> FindScreenStates(const char* pcClassName);

// A window class that no window id names (a window or a task builds it): Open builds it in the started UI of the
// test and registers it, and gives its handle (0 when it could not).
//
//     WINDOW_SCREEN_UNLISTED(RvUI_Window_Shortcut, &PrepareStrip, &OpenStrip);
struct UnlistedScreenSample
{
    const char* pcClassName = nullptr;
    void (*pfnPrepare)(WindowTest& kTest) = nullptr;
    int32_t (*pfnOpen)(WindowTest& kTest) = nullptr;
};
bool AddUnlistedScreenSample(const UnlistedScreenSample& kSample);
const std::vector<UnlistedScreenSample>& UnlistedScreenSamples();

} // namespace window_test

#define WINDOW_SCREEN_SAMPLE(Window, ...)                                                                              \
    [[maybe_unused]] static const bool g_bScreenSample_##Window =                                                      \
        ::window_test::AddScreenSample(::window_test::ScreenSample{#Window, __VA_ARGS__})

#define WINDOW_SCREEN_STATES(Window, ...)                                                                              \
    [[maybe_unused]] static const bool g_bScreenStates_##Window = ::window_test::AddScreenStates(#Window, __VA_ARGS__)

#define WINDOW_SCREEN_UNLISTED(Window, ...)                                                                            \
    [[maybe_unused]] static const bool g_bUnlistedScreenSample_##Window =                                              \
        ::window_test::AddUnlistedScreenSample(::window_test::UnlistedScreenSample{#Window, __VA_ARGS__})
