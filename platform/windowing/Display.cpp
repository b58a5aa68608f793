#include "platform/windowing/Display.h"

#include "platform/windowing/DesktopScreen.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace plat::display {
namespace {

struct Frames
{
    std::mutex lock;
    std::unordered_map<HWND, Frame> byWindow;
};

Frames& TheFrames()
{
    static Frames* frames = new Frames; // outlives the windows that still present during exit
    return *frames;
}

} // namespace

bool ShowFrame(HWND window, const void* pixels, int width, int height, int pitch)
{
    if (!window || !IsWindow(window) || !pixels || width < 1 || height < 1 || width > 16384 || height > 16384 ||
        pitch < width * 4)
        return false;
    Frames& frames = TheFrames();
    std::unique_lock<std::mutex> guard(frames.lock);
    Frame& frame = frames.byWindow[window];
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* row = static_cast<const unsigned char*>(pixels);
    for (int y = 0; y < height; ++y, row += pitch)
        std::memcpy(frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row,
                    static_cast<size_t>(width) * 4);
    ++frame.serial;
    if (desktop::Enabled())
        desktop::ShowFrame(window, frame.pixels.data(), width, height);
    return true;
}

unsigned FrameSerial(HWND window)
{
    Frames& frames = TheFrames();
    std::lock_guard<std::mutex> guard(frames.lock);
    auto found = frames.byWindow.find(window);
    return found == frames.byWindow.end() ? 0 : found->second.serial;
}

void SetFullScreen(HWND window, bool fullScreen)
{
    desktop::SetFullScreen(window, fullScreen);
}

Frame LastFrame(HWND window)
{
    Frames& frames = TheFrames();
    std::lock_guard<std::mutex> guard(frames.lock);
    for (auto it = frames.byWindow.begin(); it != frames.byWindow.end();)
        it = IsWindow(it->first) ? std::next(it) : frames.byWindow.erase(it);
    auto found = frames.byWindow.find(window);
    return found == frames.byWindow.end() ? Frame{} : found->second;
}

bool IsWindowed()
{
    return desktop::Enabled();
}

} // namespace plat::display
