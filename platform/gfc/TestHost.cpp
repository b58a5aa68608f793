// The kit's test host.

#include "platform/testing/gfc.h"

#include "platform/testing/png.h"
#include "platform/testing/windowing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace plat::testing {

namespace {
// Packs a point the way mouse messages carry it, y in the high 16 bits and x in the low 16.
// Casting through uint16_t first keeps the sign bits of a negative x out of y: Point(-1, 2) gives
// 0x2FFFF. Coordinates beyond 16 bits lose their upper part.
LPARAM Point(int x, int y)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                               static_cast<uint16_t>(x));
}

// Turns a key symbol into the virtual-key code that Key injects. Lower-case letters fold to the
// upper-case code ('a', 0x61, gives 0x41), digits keep their value, and a symbol matched by
// neither the ranges nor the table gives 0.
WPARAM VirtualKeyOf(uint32_t keysym)
{
    if (keysym >= 'a' && keysym <= 'z')
        return keysym - 'a' + 'A';
    if (keysym >= '0' && keysym <= '9')
        return keysym;
    // The twelve function keys are consecutive in both numberings, so the offset carries over:
    // 0xFFC0 is 2 past 0xFFBE and gives VK_F3.
    if (keysym >= 0xFFBE && keysym <= 0xFFC9)
        return VK_F1 + (keysym - 0xFFBE);
    static const struct
    {
        uint32_t keysym;
        WPARAM key;
    } kKeys[] = {{0xFF08, VK_BACK},   {0xFF09, VK_TAB},    {0xFF0D, VK_RETURN}, {0xFF1B, VK_ESCAPE},
                 {0x20, VK_SPACE},    {0xFF51, VK_LEFT},   {0xFF52, VK_UP},     {0xFF53, VK_RIGHT},
                 {0xFF54, VK_DOWN},   {0xFF55, VK_PRIOR},  {0xFF56, VK_NEXT},   {0xFF57, VK_END},
                 {0xFF50, VK_HOME},   {0xFF63, VK_INSERT}, {0xFFFF, VK_DELETE}, {0xFFE1, VK_SHIFT},
                 {0xFFE3, VK_CONTROL}, {0xFFE9, VK_MENU}};
    for (const auto& k : kKeys)
        if (k.keysym == keysym)
            return k.key;
    return 0;
}
} // namespace

// Builds the managers, wires them to the application and sets the root control, all before
// Initialize runs. With initialise false the caller gets the same wiring and can call Initialize
// itself at the moment the test needs.
GfcTestHost::GfcTestHost(int width, int height, bool initialise)
{
    ResetWindows();
    SetPumpTurnLimit(0);
    GfcStartKit();
    m_pkWindows = std::make_unique<GWindowManagerWin32>();
    m_pkDisplay = std::make_unique<GDisplayDriverD3D9>();
    m_pkApplication = std::make_unique<GApplication>();
    m_pkWindows->CreateMainWindow("GfcTestHost", "GFC test host", WS_OVERLAPPEDWINDOW, width, height, nullptr);
    ShowWindow(m_pkWindows->GetMainWindow(), SW_SHOW);
    m_pkWindows->SetApplication(m_pkApplication.get());
    m_pkApplication->SetWindowManager(m_pkWindows.get());
    m_pkApplication->SetDisplayDriver(m_pkDisplay.get());
    // The rectangle names the last column and row, not one past them: 800 by 600 becomes 0, 0,
    // 799, 599.
    m_pkApplication->SetMainFormRect(GRect{0, 0, width - 1, height - 1});
    GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    m_pkDesktop = new GFormCtrl(0x1100, GRect(), 0x40010C0, 0, 0x8000000);
    // SetCtrlFlags takes both flag words, so the second is read and passed back unchanged. In the
    // first, 0x10C0 would become 0x40C0.
    m_pkDesktop->SetCtrlFlags((m_pkDesktop->GetFlagWord1() & ~0x3000u) | 0x4000u, m_pkDesktop->GetFlagWord2());
    // Reads the first word again so that the change made just above is kept.
    m_pkDesktop->SetCtrlFlags((m_pkDesktop->GetFlagWord1() & ~0xF0u) | GFC_CF_FOCUSABLE, m_pkDesktop->GetFlagWord2());
    m_pkDesktop->SetName("Desktop");
    m_pkApplication->SetRootCtrl(m_pkDesktop);
    if (initialise)
        m_bInitialised = m_pkApplication->Initialize();
}

// Shutdown comes first, while the window manager, display driver and desktop still exist. The
// application is then destroyed before the two managers, because it was given raw pointers to
// them.
GfcTestHost::~GfcTestHost()
{
    m_pkApplication->Shutdown();
    if (m_pkDesktop)
        m_pkDesktop->Release();
    m_pkApplication.reset();
    m_pkWindows.reset();
    m_pkDisplay.reset();
    ResetWindows();
}

// May be null; Focus, Capture and Hover check for that and then answer null themselves.
GCtrlManager* GfcTestHost::Manager() const
{
    return m_pkApplication->GetCtrlManager();
}

// The input helpers below go through here. Pumping right after injecting lets a test look at the
// effect as soon as the call returns.
void GfcTestHost::Inject(UINT message, WPARAM wParam, LPARAM lParam)
{
    InjectMessage(m_pkWindows->GetMainWindow(), message, wParam, lParam);
    m_pkWindows->Pump();
}

void GfcTestHost::Move(int x, int y)
{
    Inject(WM_MOUSEMOVE, 0, Point(x, y));
}

// Button 0 is left, 1 is right and any other value is middle; Release and DoubleClick choose the
// same way.
void GfcTestHost::Press(int x, int y, int button)
{
    Inject(button == 0 ? WM_LBUTTONDOWN : button == 1 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN, 0, Point(x, y));
}

void GfcTestHost::Release(int x, int y, int button)
{
    Inject(button == 0 ? WM_LBUTTONUP : button == 1 ? WM_RBUTTONUP : WM_MBUTTONUP, 0, Point(x, y));
}

void GfcTestHost::Click(int x, int y, int button)
{
    Press(x, y, button);
    Release(x, y, button);
}

// Follows the order Windows uses: down, up, double-click, up. The second press arrives as the
// double-click message in place of another down.
void GfcTestHost::DoubleClick(int x, int y, int button)
{
    Click(x, y, button);
    Inject(button == 0 ? WM_LBUTTONDBLCLK : button == 1 ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK, 0, Point(x, y));
    Release(x, y, button);
}

void GfcTestHost::Wheel(int x, int y, int notches)
{
    POINT point{x, y};
    // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so the client
    // point is converted first.
    ClientToScreen(m_pkWindows->GetMainWindow(), &point);
    // One notch is 120 units in the signed high word. The 16-bit cast keeps a negative turn within
    // it: -1 notch gives 0xFF880000.
    Inject(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(notches * 120)) << 16, Point(point.x, point.y));
}

void GfcTestHost::Key(uint32_t keysym, bool down)
{
    Inject(down ? WM_KEYDOWN : WM_KEYUP, VirtualKeyOf(keysym), 1);
}

void GfcTestHost::Char(char16_t character)
{
    Inject(WM_CHAR, character, 1);
}

// The lParam tells a finished character (0x800) from one still being composed (0x8).
void GfcTestHost::Compose(char16_t character, bool final)
{
    Inject(WM_IME_COMPOSITION, character, final ? 0x800 : 0x8);
}

// Moves only the fake clock; the application time that Frame passes to Update stays where it was.
void GfcTestHost::AdvanceMilliseconds(uint64_t milliseconds)
{
    AdvanceFakeClock(milliseconds);
}

// Runs one turn in a fixed order: clock, messages, update, draw. Messages handled in the pump
// therefore already see the new clock time.
void GfcTestHost::Frame(double seconds)
{
    // The clock counts whole milliseconds, rounded to nearest: 0.0166 seconds adds 17. The test
    // also keeps a negative value out of the unsigned cast, while m_dTime keeps the unrounded sum.
    if (seconds > 0)
        AdvanceFakeClock(static_cast<uint64_t>(seconds * 1000.0 + 0.5));
    m_dTime += seconds;
    m_pkWindows->Pump();
    m_pkApplication->Update(m_dTime);
    m_pkApplication->Draw();
    m_bDrawn = true;
}

GCtrl* GfcTestHost::Focus() const
{
    return Manager() ? Manager()->GetFocusCtrl() : nullptr;
}

GCtrl* GfcTestHost::Capture() const
{
    return Manager() ? Manager()->GetCaptureCtrl() : nullptr;
}

GCtrl* GfcTestHost::Hover() const
{
    return Manager() ? Manager()->GetHoverCtrl() : nullptr;
}

namespace {
// Writes one line for the control, then its children two spaces deeper, in child order. F, C and H
// mark the focus, capture and hover controls.
void DumpControl(const GCtrl* control, int depth, const GCtrlManager* manager, std::string& out)
{
    const GTypeInfo* type = nullptr;
    void* object = nullptr;
    const_cast<GCtrl*>(control)->GetType(&type, &object);
    const GRect& r = control->GetRect();
    char line[400];
    // A line longer than the buffer is cut at 399 characters, which can drop the marks at its end.
    // The dump text is appended to the string separately, so its length is not limited here.
    snprintf(line, sizeof line, "%*s%s \"%s\" (%d,%d,%d,%d) %08X:%08X%s%s%s%s", depth * 2, "",
             type && type->namePointer ? type->namePointer->name : "?", control->GetName().c_str(), r.left, r.top, r.right, r.bottom,
             control->GetFlagWord1(), control->GetFlagWord2(), control->IsVisible() ? "" : " hidden",
             manager && manager->GetFocusCtrl() == control ? " F" : "",
             manager && manager->GetCaptureCtrl() == control ? " C" : "",
             manager && manager->GetHoverCtrl() == control ? " H" : "");
    out += line;
    GString text;
    if (control->GetDumpText(text))
        out += " \"" + text.ToUtf8() + "\"";
    out += "\n";
    for (int i = 0; i < control->GetChildCount(); ++i)
        DumpControl(control->GetChild(i), depth + 1, manager, out);
}
} // namespace

std::string GfcTestHost::Dump() const
{
    // The application's current root: the host's own desktop until a UI manager sets its own.
    return Dump(m_pkApplication->GetRootCtrl());
}

std::string GfcTestHost::Dump(const GCtrl* from) const
{
    std::string out;
    if (from)
        DumpControl(from, 0, Manager(), out);
    return out;
}

std::string GfcTestHost::Operations() const
{
    return m_pkDisplay->GetDrawContext().Describe();
}

// Draws a first frame of zero seconds if none was drawn yet. Later calls do not draw again, so a
// change made since the last Frame needs another Frame to show.
GBitmap* GfcTestHost::Screen()
{
    if (!m_bDrawn)
        Frame(0);
    return m_pkDisplay->Rasterise(m_pkApplication->GetMainFormRect());
}

// Returns the path written, or an empty string when there is no bitmap or the write fails.
std::string GfcTestHost::SaveScreenPng(const std::string& name)
{
    GBitmap* screen = Screen();
    if (!screen)
        return "";
    const char* dir = getenv("TALVERI_GFC_PNG_DIR");
    std::string folder = dir && *dir ? dir : TALVERI_GFC_DEFAULT_PNG_DIR;
    std::error_code error;
    // The error_code form does not throw. If the folder cannot be made, the failure shows up in
    // WritePng instead.
    std::filesystem::create_directories(folder, error);
    std::string path = folder + "/" + name + ".png";
    return WritePng(path.c_str(), screen->GetWidth(), screen->GetHeight(), screen->GetPixels()) ? path : "";
}

std::string GfcIdName(uint16_t id)
{
    const GPropertyIdDecl* decl = GPropertyId::Find(id);
    return decl && decl->name ? decl->name : "?";
}

// Logs before deciding, so a swallowed message is in the log too. Only a DoSetFocus message whose
// first parameter is 1 can be swallowed; the rest go on to GCtrl.
bool GfcSpyCtrl::HandleMessage(const GMessage& message)
{
    log.push_back("message " + GfcIdName(message.id) + " " + std::to_string(message.param[0]));
    if (swallowFocus && message.id == GFC_Control_Message_DoSetFocus && message.param[0] == 1)
        return true;
    return GCtrl::HandleMessage(message);
}

// Input is logged and answered with handleInput; the base class does not see it.
bool GfcSpyCtrl::HandleInput(GInputMessage& input)
{
    log.push_back("input " + GfcIdName(input.id) + " " + std::to_string(input.x) + "," + std::to_string(input.y) +
                  " b" + std::to_string(input.button));
    return handleInput;
}

} // namespace plat::testing
