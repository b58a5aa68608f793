/*
 * Runs a private X server for a test and gives the test its ways to act on the screen and look at
 * it. Start forks Xvfb, reads the display number the server chose from a pipe, then opens an Xlib
 * connection of its own. Tool and WaitForWindow reach the screen through xdotool processes, while
 * Placement, Grab and RequestClose use that open connection, so they need a Start that returned
 * true. The destructor closes the connection and then ends the server. The two PNG functions need
 * no screen.
 */
#include "tests/platform/windowing/desktop/VirtualScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop_test {

namespace {

// A window that went away between a search and a look is an answer, not the end of the test program.
int IgnoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler would exit the process; with this one the failing call returns zero
    // or null, which Placement and Grab turn into false or an empty picture.
    return 0;
}

} // namespace

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        // The first hit wins, as in a shell. An empty entry, as in "/usr/bin::/bin", is skipped;
        // it would otherwise look for the program in the root folder.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

bool HaveVirtualScreen()
{
    return !FindProgram("Xvfb").empty() && !FindProgram("xdotool").empty();
}

VirtualScreen::~VirtualScreen()
{
    // The connection closes while the server still runs, because Xlib answers a lost server by
    // exiting the process.
    if (m_display)
        XCloseDisplay(m_display);
    // There is no child to end. Passed on to kill, -1 would signal every process within reach and
    // 0 the whole process group.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // waitpid gives 0 while the server runs and reaps it once it has ended. After 10 seconds comes
    // SIGKILL, which cannot be ignored, so the wait after it may block.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool VirtualScreen::Start(int width, int height, std::string& error)
{
    const std::string server = FindProgram("Xvfb");
    if (server.empty()) {
        error = "Xvfb is not installed";
        return false;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        error = "no pipe";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string descriptor = std::to_string(ends[1]);
    m_pid = fork();
    if (m_pid == 0) {
        close(ends[0]);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        // -displayfd: the server takes the first free display number and writes it to the descriptor.
        execl(server.c_str(), server.c_str(), "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when execl failed; _exit skips the exit handlers and stream flushing that
        // the child inherited from the test program.
        _exit(127);
    }
    // The parent gives up its write end, so that a server that dies early leaves the pipe at its
    // end and read returns 0 at once, not after 20 seconds.
    close(ends[1]);
    if (m_pid < 0) {
        close(ends[0]);
        error = "fork failed";
        return false;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait = {ends[0], POLLIN, 0};
        // Short polls let the loop look at its deadline; the number may come in pieces and is
        // complete only with its newline.
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(ends[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        number.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    // m_pid stays set on this failure and the next, so the destructor still stops the server.
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not say its display number";
        return false;
    }
    m_name = ":" + number.substr(0, number.find('\n'));
    XSetErrorHandler(IgnoreError);
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) {
        error = "the display " + m_name + " cannot be opened";
        return false;
    }
    return true;
}

std::string VirtualScreen::Tool(const std::string& arguments) const
{
    const std::string command = "DISPLAY=" + m_name + " timeout 20 xdotool " + arguments + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t got = fread(buffer, 1, sizeof(buffer), pipe))
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

unsigned long VirtualScreen::WaitForWindow(const std::string& title, int seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string found = Tool("search --name '^" + title + "$'");
        // strtoul stops at the first line end: "4194305\n6291457\n" gives 4194305.
        if (!found.empty())
            return std::strtoul(found.c_str(), nullptr, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

bool VirtualScreen::Placement(unsigned long window, int& x, int& y, int& width, int& height) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return false;
    Window child = 0;
    // The attributes hold a position relative to the parent window, so the window's own corner (0,
    // 0) is translated to the root.
    if (!XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

Picture VirtualScreen::Grab(int x, int y, int width, int height) const
{
    Picture picture;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

void VirtualScreen::RequestClose(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could wait in Xlib's buffer until a
    // later call.
    XFlush(m_display);
}

bool ReadPicture(const std::string& path, Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    // Decoding into a local vector leaves the caller's picture as it was when the read fails.
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return false;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    picture.pixels = std::move(pixels);
    return true;
}

bool WritePicture(const std::string& path, const Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> opaque = picture.pixels;
    // A grabbed pixel has a zero top byte, which as alpha means transparent: 0x00E8F0E0 becomes
    // 0xFFE8F0E0.
    for (uint32_t& pixel : opaque)
        pixel |= 0xFF000000u;
    return png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr) != 0;
}

} // namespace desktop_test
