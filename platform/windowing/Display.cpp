/*
 * Keeps a copy of the last frame presented to each window and a picture for each window that draws
 * itself, and lays those pictures over a frame on request. Both maps sit in one leaked object
 * behind one mutex. ShowFrame stores a frame and passes it on to the desktop when real windows are
 * on, while LastFrame and FrameSerial read the stored copy. Window queries are made while this
 * mutex is held, and ClientToScreen and GetClientRect take the window system's lock, so the order
 * is this mutex first and a caller must not already hold the other.
 */
#include "platform/windowing/Display.h"

#include "platform/windowing/DesktopScreen.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace plat::display {
namespace {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct Frames
{
    std::mutex lock;
    std::unordered_map<HWND, Frame> byWindow;
    std::map<HWND, Picture> pictures; // ordered: the same covering order every time
};

Frames& TheFrames()
{
    static Frames* frames = new Frames; // outlives the windows that still present during exit
    return *frames;
}

} // namespace

bool ShowFrame(HWND window, const void* pixels, int width, int height, int pitch)
{
    // The pitch may exceed width * 4 but not fall below it, so a negative (bottom-up) pitch is
    // refused too. The size limit keeps width * 4 within 65536.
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
    // Copies row by row to drop the padding: at width 100 and pitch 512, 400 bytes are taken and
    // the source moves on 512.
    for (int y = 0; y < height; ++y, row += pitch)
        std::memcpy(frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row,
                    static_cast<size_t>(width) * 4);
    ++frame.serial;
    // The desktop takes rows without a pitch, so it gets the packed copy. The mutex stays held so
    // that another thread's frame cannot resize the buffer meanwhile.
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

bool SetWindowPicture(HWND window, const std::vector<uint32_t>& pixels, int width, int height)
{
    Frames& frames = TheFrames();
    std::lock_guard<std::mutex> guard(frames.lock);
    // Comes before the window check, so a picture can be taken away after its window is gone.
    // Succeeds even when there was none.
    if (pixels.empty()) {
        frames.pictures.erase(window);
        return true;
    }
    if (!window || !IsWindow(window) || width < 1 || height < 1 || width > 16384 || height > 16384 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    Picture& picture = frames.pictures[window];
    picture.width = width;
    picture.height = height;
    // Pixels beyond width * height are left out, so the stored buffer matches its size exactly.
    picture.pixels.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width) * height);
    return true;
}

void CoverWithChildren(HWND window, uint32_t* pixels, int width, int height)
{
    if (!pixels || width < 1 || height < 1 || (window && !IsWindow(window)))
        return;
    // With no window the origin stays 0,0, so screen coordinates serve as frame coordinates.
    POINT origin{0, 0};
    if (window)
        ClientToScreen(window, &origin);
    Frames& frames = TheFrames();
    std::lock_guard<std::mutex> guard(frames.lock);
    for (auto it = frames.pictures.begin(); it != frames.pictures.end();) {
        HWND child = it->first;
        if (!IsWindow(child)) {
            it = frames.pictures.erase(it);
            continue;
        }
        const Picture& picture = it->second;
        // Steps on before the checks below, whose `continue` would otherwise meet the same entry
        // again.
        ++it;
        // Shown only when it and every window up to `window` are visible, and `window` is one of them.
        bool shown = true;
        HWND up = child;
        for (; up && up != window; up = GetParent(up))
            shown = shown && IsWindowVisible(up);
        // For a null `window` the walk must run off the top of the parent chain, which makes `up`
        // null and equal to it. A window's own picture is not drawn over its own frame.
        if (!shown || up != window || child == window)
            continue;
        POINT place{0, 0};
        ClientToScreen(child, &place);
        RECT client{};
        GetClientRect(child, &client);
        const int left = place.x - origin.x;
        const int top = place.y - origin.y;
        // The right and bottom edges stop at the nearest of the client area, the picture and the
        // frame, so a picture smaller than its window is not read past its end.
        const int right = std::min({left + static_cast<int>(client.right), left + picture.width, width});
        const int bottom = std::min({top + static_cast<int>(client.bottom), top + picture.height, height});
        // A child starting above or left of the frame loses that part: with top -20 and left -5,
        // frame row 0 takes picture row 20 from column 5.
        for (int y = std::max(top, 0); y < bottom; ++y) {
            const int x0 = std::max(left, 0);
            // Nothing overlaps across. Without this, a negative right - x0 would turn into a huge
            // byte count.
            if (x0 >= right)
                break;
            std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(width) + x0,
                        picture.pixels.data() + static_cast<size_t>(y - top) * static_cast<size_t>(picture.width) +
                            (x0 - left),
                        static_cast<size_t>(right - x0) * 4);
        }
    }
}

bool IsWindowed()
{
    return desktop::Enabled();
}

} // namespace plat::display
