#pragma once
// A virtual X screen for the tests that run a program in real windows: Xvfb started on a display number it picks
// itself, xdotool to type and click as a person does, grabs of the screen, and the window manager's close request.
// Every wait is bounded.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace desktop_test {

// The program's full path found in PATH, or "".
std::string FindProgram(const std::string& name);

// Whether Xvfb and xdotool are there; the tests fail without them, with this message.
bool HaveVirtualScreen();
constexpr const char* VIRTUAL_SCREEN_MISSING =
    "Xvfb or xdotool is not installed: scripts/setup installs them (the window tests need them, they do not skip)";

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, rows top first
};

class VirtualScreen
{
public:
    VirtualScreen() = default;
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // Starts Xvfb with a screen of this size; false with the reason.
    bool Start(int width, int height, std::string& error);
    // ":N"
    const std::string& Name() const { return m_name; }
    // The X server's process id (-1 before Start).
    int Pid() const { return m_pid; }

    // Runs xdotool with these arguments on the screen (at most 20 seconds); its standard output.
    std::string Tool(const std::string& arguments) const;
    // The first window whose name is exactly `title`, waiting at most `seconds`; 0 when none came.
    unsigned long WaitForWindow(const std::string& title, int seconds) const;

    // The window's client area on the screen: its position and size; false when it is not a window.
    bool Placement(unsigned long window, int& x, int& y, int& width, int& height) const;
    // The screen's pixels in the rectangle.
    Picture Grab(int x, int y, int width, int height) const;
    // What a window manager sends when the person clicks the window's close box (WM_DELETE_WINDOW).
    void RequestClose(unsigned long window) const;

private:
    int m_pid = -1;
    std::string m_name;
    _XDisplay* m_display = nullptr;
};

// A PNG file's pixels as 0x00RRGGBB; false when it cannot be read.
bool ReadPicture(const std::string& path, Picture& picture);
// Writes the pixels as a PNG (for looking at a grab).
bool WritePicture(const std::string& path, const Picture& picture);

} // namespace desktop_test
