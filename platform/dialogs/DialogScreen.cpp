// Dialogs on a real screen: where windows appear on one, a running dialog paints itself and its controls into its
// window (the caption and frame are the desktop's), and the pointer works its controls: a click on a button presses
// it, a click on a drop-down list opens it and a click on an entry of the open list picks that entry.

#include "platform/dialogs/DialogScreen.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/windowing/Display.h"
#include "win32/codepage.h"
#include "win32/gdi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kButton = RGB(225, 225, 225);
constexpr COLORREF kEdge = RGB(122, 122, 122);
constexpr COLORREF kField = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kChosen = RGB(0, 120, 215);
constexpr COLORREF kChosenText = RGB(255, 255, 255);
constexpr int kRowHeight = 18; // a list's closed box and each entry of its open list

struct Control
{
    HWND window;
    ControlKind kind;
    RECT rect; // in the dialog's client area
    std::string text;
    std::vector<std::string> entries;
    int selection;
};

// The list open over the dialog (one at a time, as on the platform).
HWND g_open = nullptr;

std::vector<Control> ControlsOf(HWND dialog)
{
    std::vector<Control> found;
    std::vector<std::pair<HWND, ControlState>> states;
    {
        DialogSystem& system = DialogSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        for (const auto& entry : system.controls)
            if (entry.second.parent == dialog && entry.first != dialog)
                states.push_back(entry);
    }
    for (const auto& [window, state] : states) {
        if (!IsWindowVisible(window))
            continue;
        RECT rect;
        GetWindowRect(window, &rect);
        POINT corner = {rect.left, rect.top};
        ScreenToClient(dialog, &corner);
        Control control{
            window,
            state.kind,
            RECT{corner.x, corner.y, corner.x + (rect.right - rect.left), corner.y + (rect.bottom - rect.top)},
            state.text,
            {},
            state.selection};
        for (const ListEntry& entry : state.entries)
            control.entries.push_back(entry.text);
        found.push_back(std::move(control));
    }
    return found;
}

// Where the pointer finds a control: a list's closed box only, as its open list is not part of it.
RECT HitRect(const Control& control)
{
    RECT rect = control.rect;
    if (control.kind == ControlKind::ComboBox)
        rect.bottom = std::min<LONG>(rect.bottom, rect.top + kRowHeight);
    return rect;
}

RECT ListRect(const Control& control)
{
    const RECT box = HitRect(control);
    const int rows = std::max<int>(1, static_cast<int>(control.entries.size()));
    return RECT{box.left, box.bottom, box.right, box.bottom + rows * kRowHeight + 2};
}

bool BelongsTo(HWND dialog, HWND window)
{
    for (HWND current = window; current; current = GetParent(current))
        if (current == dialog)
            return true;
    return false;
}

bool Inside(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

class Painter
{
public:
    Painter(int width, int height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
        if (m_bitmap)
            SelectObject(m_dc, m_bitmap);
        if (m_font)
            SelectObject(m_dc, m_font);
        SetTextColor(m_dc, kText);
    }
    ~Painter()
    {
        if (m_dc)
            DeleteDC(m_dc);
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_font)
            DeleteObject(m_font);
    }
    bool Ready() const { return m_dc && m_bitmap && m_bits; }
    const void* Bits() const { return m_bits; }

    void Fill(const RECT& rect, COLORREF colour)
    {
        SetBkColor(m_dc, colour);
        ExtTextOutW(m_dc, rect.left, rect.top, ETO_OPAQUE, &rect, u"", 0, nullptr);
    }
    void Box(const RECT& rect, COLORREF inside)
    {
        Fill(rect, kEdge);
        Fill(RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, inside);
    }
    // The text (code page 932) in the rectangle, its background `colour`: centred, or from the left edge.
    void Text(const RECT& rect, const std::string& text, COLORREF colour, COLORREF ink, bool centred)
    {
        if (text.empty())
            return;
        std::vector<WCHAR> wide(text.size() + 1);
        int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                        static_cast<int>(wide.size()));
        // Line ends and other control characters take no place on the one line drawn.
        units = static_cast<int>(std::remove_if(wide.begin(), wide.begin() + std::max(units, 0),
                                                [](WCHAR unit) { return unit < 0x20; }) -
                                 wide.begin());
        if (units <= 0)
            return;
        SIZE size{};
        GetTextExtentPoint32W(m_dc, wide.data(), units, &size);
        const int x = centred ? (rect.left + rect.right - size.cx) / 2 : rect.left + 3;
        const int y = (rect.top + rect.bottom - size.cy) / 2;
        SetBkColor(m_dc, colour);
        SetTextColor(m_dc, ink);
        ExtTextOutW(m_dc, std::max<int>(x, static_cast<int>(rect.left)), std::max<int>(y, static_cast<int>(rect.top)),
                    0, nullptr, wide.data(), static_cast<UINT>(units), nullptr);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HFONT m_font = nullptr;
    void* m_bits = nullptr;
};

} // namespace

void PaintDialog(HWND dialog)
{
    if (!display::IsWindowed() || !IsWindowVisible(dialog))
        return;
    RECT client;
    if (!GetClientRect(dialog, &client) || client.right < 1 || client.bottom < 1)
        return;
    Painter painter(client.right, client.bottom);
    if (!painter.Ready())
        return;
    painter.Fill(client, kFace);
    const std::vector<Control> controls = ControlsOf(dialog);
    const Control* open = nullptr;
    for (const Control& control : controls) {
        switch (control.kind) {
        case ControlKind::Static:
            painter.Text(control.rect, control.text, kFace, kText, false);
            break;
        case ControlKind::Button:
            painter.Box(control.rect, kButton);
            painter.Text(control.rect, control.text, kButton, kText, true);
            break;
        case ControlKind::ComboBox: {
            const RECT box = HitRect(control);
            painter.Box(box, kField);
            const bool chosen = control.selection >= 0 && control.selection < static_cast<int>(control.entries.size());
            painter.Text(RECT{box.left + 1, box.top + 1, box.right - kRowHeight, box.bottom - 1},
                         chosen ? control.entries[static_cast<size_t>(control.selection)] : "", kField, kText, false);
            painter.Text(RECT{box.right - kRowHeight, box.top + 1, box.right - 1, box.bottom - 1}, "v", kField, kText,
                         true);
            if (control.window == g_open)
                open = &control;
            break;
        }
        case ControlKind::Progress: {
            painter.Box(control.rect, kField);
            break;
        }
        default:
            break;
        }
    }
    if (open) {
        const RECT list = ListRect(*open);
        painter.Box(list, kField);
        for (size_t i = 0; i < open->entries.size(); ++i) {
            const RECT row = {list.left + 1, list.top + 1 + static_cast<LONG>(i) * kRowHeight, list.right - 1,
                              list.top + 1 + static_cast<LONG>(i + 1) * kRowHeight};
            const bool chosen = static_cast<int>(i) == open->selection;
            painter.Fill(row, chosen ? kChosen : kField);
            painter.Text(row, open->entries[i], chosen ? kChosen : kField, chosen ? kChosenText : kText, false);
        }
    }
    display::ShowFrame(dialog, painter.Bits(), client.right, client.bottom, client.right * 4);
}

bool HandleDialogPointer(HWND dialog, const MSG& message)
{
    if (message.message != WM_LBUTTONDOWN && message.message != WM_LBUTTONUP && message.message != WM_LBUTTONDBLCLK)
        return false;
    if (!message.hwnd || !BelongsTo(dialog, message.hwnd) || !display::IsWindowed())
        return false;
    POINT point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    ClientToScreen(message.hwnd, &point);
    ScreenToClient(dialog, &point);
    const std::vector<Control> controls = ControlsOf(dialog);
    if (g_open) {
        for (const Control& control : controls) {
            if (control.window != g_open)
                continue;
            const RECT list = ListRect(control);
            if (message.message == WM_LBUTTONUP && Inside(HitRect(control), point))
                return true; // the button goes up over the box that opened the list: it stays open
            if (message.message != WM_LBUTTONUP)
                return true;
            g_open = nullptr;
            if (Inside(list, point)) {
                const LONG row = (point.y - list.top - 1) / kRowHeight;
                if (row >= 0 && row < static_cast<LONG>(control.entries.size()))
                    SendMessageA(control.window, kUserSelectMessage, static_cast<WPARAM>(row), 0);
            }
            return true;
        }
        g_open = nullptr;
    }
    for (const Control& control : controls) {
        if (!Inside(HitRect(control), point) || !IsWindowEnabled(control.window))
            continue;
        if (control.kind == ControlKind::ComboBox && message.message != WM_LBUTTONUP) {
            g_open = control.window;
            return true;
        }
        if (control.kind == ControlKind::Button && message.message == WM_LBUTTONUP) {
            SendMessageA(control.window, kUserClickMessage, 0, 0);
            return true;
        }
        return control.kind == ControlKind::ComboBox || control.kind == ControlKind::Button;
    }
    return false;
}

} // namespace plat
