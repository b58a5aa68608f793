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

} // namespace window_test

#define WINDOW_SCREEN_SAMPLE(Window, ...)                                                                              \
    [[maybe_unused]] static const bool g_bScreenSample_##Window =                                                      \
        ::window_test::AddScreenSample(::window_test::ScreenSample{#Window, __VA_ARGS__})
