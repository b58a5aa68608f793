#pragma once
// Steering of the GFC kit for tests: a host that builds a kit application of a chosen screen size with the
// memory display, the fixed-metric font, the stub theme and the fake clock, feeds synthetic input as main
// window messages (so the window manager's translation runs too), runs frames and shows what came out.

#include <gfc/GApplication.h>
#include <gfc/GCtrl.h>

#include "platform/testing/clock.h"

#include <memory>
#include <string>
#include <vector>

namespace plat::testing {

class GfcTestHost
{
public:
    explicit GfcTestHost(int width = 800, int height = 600, bool initialise = true);
    ~GfcTestHost();
    GfcTestHost(const GfcTestHost&) = delete;
    GfcTestHost& operator=(const GfcTestHost&) = delete;

    GApplication& Application() { return *m_pkApplication; }
    GWindowManagerWin32& WindowManager() { return *m_pkWindows; }
    GDisplayDriverD3D9& Display() { return *m_pkDisplay; }
    GFormCtrl* Desktop() const { return m_pkDesktop; }
    GCtrlManager* Manager() const;
    bool Initialised() const { return m_bInitialised; }

    // Input as the user gives it, in main-window client coordinates; each is pumped at once.
    void Move(int x, int y);
    void Press(int x, int y, int button = 0);
    void Release(int x, int y, int button = 0);
    void Click(int x, int y, int button = 0);
    void DoubleClick(int x, int y, int button = 0);
    void Wheel(int x, int y, int notches);
    void Key(uint32_t keysym, bool down = true);
    void Char(char16_t character);
    void Compose(char16_t character, bool final);
    // One kit frame after the clock moved on by seconds: pump, update, draw.
    void Frame(double seconds = 1.0 / 60);
    void AdvanceMilliseconds(uint64_t milliseconds);

    // Inspection.
    // One line per control, indented by depth: class, name, rectangle, flags, marks (hidden, F focus,
    // C capture, H hover), text.
    std::string Dump() const;
    // The same for one control and its descendants.
    std::string Dump(const GCtrl* from) const;
    GCtrl* Focus() const;
    GCtrl* Capture() const;
    GCtrl* Hover() const;
    std::string Operations() const;
    // The last frame rasterised (drawn first when no frame was drawn).
    GBitmap* Screen();
    long LiveObjects() const { return GLiveObjectCount(); }
    // Saves the screen as <dir>/<name>.png (dir from TALVERI_GFC_PNG_DIR, else the build tree's gfc-screens); the path,
    // or "" when it could not be written.
    std::string SaveScreenPng(const std::string& name);

private:
    void Inject(UINT message, WPARAM wParam, LPARAM lParam);
    FakeClockScope m_kClock;
    std::unique_ptr<GWindowManagerWin32> m_pkWindows;
    std::unique_ptr<GDisplayDriverD3D9> m_pkDisplay;
    std::unique_ptr<GApplication> m_pkApplication;
    GFormCtrl* m_pkDesktop = nullptr;
    bool m_bInitialised = false;
    bool m_bDrawn = false;
    double m_dTime = 0.0;
};

// A control that records every message and input it gets ("message <id> <p0>", "input <id> <x>,<y> b<button>").
class GfcSpyCtrl : public GCtrl
{
public:
    GfcSpyCtrl(const GRect& rect, uint32_t flags = 0) : GCtrl(0x1100, rect, flags, 0, 0) {}
    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    std::vector<std::string> log;
    bool handleInput = true;      // answer input as handled
    bool swallowFocus = false;    // swallow DoSetFocus (1)
};

// The name of a kit id ("?" for none).
std::string GfcIdName(uint16_t id);

} // namespace plat::testing
