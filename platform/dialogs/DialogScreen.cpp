// Dialogs on a real screen: where windows appear on one, a running dialog paints itself and its controls into its
// window (the caption and frame are the desktop's), and the pointer works its controls: a click on a button presses
// it, a click on a drop-down list opens it and a click on an entry of the open list picks that entry.

#include "platform/dialogs/DialogScreen.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/windowing/Display.h"
#include "win32/codepage.h"
#include "win32/gdi.h"

#include <algorithm>
#include <cmath>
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
constexpr COLORREF kFocus = RGB(0, 120, 215);
// A disabled control as the system greys it: a paler face and edge, and grey text.
constexpr COLORREF kDisabledFace = RGB(204, 204, 204);
constexpr COLORREF kDisabledEdge = RGB(191, 191, 191);
constexpr COLORREF kDisabledText = RGB(131, 131, 131);
constexpr COLORREF kScrollTrack = RGB(232, 232, 232);
constexpr COLORREF kScrollThumb = RGB(166, 166, 166);
constexpr int kRowHeight = 18; // a list's closed box and each entry of its open list
constexpr int kScrollWidth = 14;
constexpr int kIconPixels = 32;

struct Control
{
    HWND window;
    ControlKind kind;
    RECT rect; // in the dialog's client area
    std::string text;
    std::vector<std::string> entries;
    int selection;
    bool enabled;
    DWORD style;
    WORD icon;
};

// The list open over the dialog (one at a time, as on the platform): its first row shown and the row the keyboard
// or the pointer points at.
HWND g_open = nullptr;
int g_top = 0;
int g_hot = 0;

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
            state.selection,
            IsWindowEnabled(window) != FALSE,
            static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
            state.icon};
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

int EntryCount(const Control& control)
{
    return static_cast<int>(control.entries.size());
}

// The open list's place: under the box with every entry where they fit in the dialog; else on the side with more
// room (above the box when there is more room there), as many rows as fit, the others scrolled to.
struct ListPlace
{
    RECT rect;
    int rows;
};

ListPlace PlaceList(const Control& control, const RECT& client)
{
    const RECT box = HitRect(control);
    const int entries = std::max(1, EntryCount(control));
    const int below = std::max(0, static_cast<int>(client.bottom - box.bottom - 2) / kRowHeight);
    const int above = std::max(0, static_cast<int>(box.top - client.top - 2) / kRowHeight);
    const bool up = entries > below && above > below;
    const int rows = std::max(1, std::min(entries, up ? above : below));
    const LONG height = rows * kRowHeight + 2;
    if (up)
        return {RECT{box.left, box.top - height, box.right, box.top}, rows};
    return {RECT{box.left, box.bottom, box.right, box.bottom + height}, rows};
}

bool Scrolls(const Control& control, const ListPlace& place)
{
    return EntryCount(control) > place.rows;
}

// The first row shown kept in the list's range and, when `show` is a row, moved so that the row is shown.
void KeepInView(const Control& control, const ListPlace& place, int show)
{
    if (show >= 0) {
        if (show < g_top)
            g_top = show;
        if (show >= g_top + place.rows)
            g_top = show - place.rows + 1;
    }
    g_top = std::clamp(g_top, 0, std::max(0, EntryCount(control) - place.rows));
}

void OpenList(const Control& control, const RECT& client)
{
    g_open = control.window;
    g_hot = std::max(0, control.selection);
    g_top = 0;
    KeepInView(control, PlaceList(control, client), g_hot);
}

// The entry under a point of the open list, -1 for none (the scroll bar's column included).
int EntryAt(const Control& control, const ListPlace& place, POINT point)
{
    const RECT& list = place.rect;
    const LONG right = Scrolls(control, place) ? list.right - kScrollWidth : list.right;
    if (point.x < list.left || point.x >= right || point.y < list.top + 1 || point.y >= list.bottom - 1)
        return -1;
    const int row = static_cast<int>(point.y - list.top - 1) / kRowHeight;
    const int entry = g_top + row;
    return row < place.rows && entry < EntryCount(control) ? entry : -1;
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
    uint32_t* Pixels() { return static_cast<uint32_t*>(m_bits); }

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

    // The system icon (IDI_ numbers) in the 32 x 32 square at the corner.
    void Icon(POINT corner, WORD icon)
    {
        const bool warning = icon == 32515;
        const COLORREF colour = icon == 32513 ? RGB(232, 17, 35) : warning ? RGB(255, 185, 0) : RGB(0, 120, 215);
        for (int y = 0; y < kIconPixels; ++y) {
            int half = 0;
            if (warning) {
                half = (y + 2) / 2; // a triangle standing on its base
            } else {
                const double dy = y + 0.5 - kIconPixels / 2.0;
                const double r = kIconPixels / 2.0;
                half = static_cast<int>(std::sqrt(std::max(0.0, r * r - dy * dy)) + 0.5);
            }
            if (half > 0)
                Fill(RECT{corner.x + kIconPixels / 2 - half, corner.y + y, corner.x + kIconPixels / 2 + half,
                          corner.y + y + 1},
                     colour);
        }
        const RECT square = {corner.x, corner.y + (warning ? 6 : 0), corner.x + kIconPixels,
                             corner.y + kIconPixels};
        if (icon == 32513) {
            for (int i = 9; i < 23; ++i) { // a white cross
                Fill(RECT{corner.x + i - 1, corner.y + i - 1, corner.x + i + 2, corner.y + i + 2}, kChosenText);
                Fill(RECT{corner.x + 31 - i - 2, corner.y + i - 1, corner.x + 31 - i + 1, corner.y + i + 2},
                     kChosenText);
            }
        } else {
            const char* mark = icon == 32514 ? "?" : warning ? "!" : "i";
            Text(square, mark, colour, warning ? kText : kChosenText, true);
        }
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
    const HWND focus = GetFocus();
    const Control* open = nullptr;
    for (const Control& control : controls) {
        const COLORREF ink = control.enabled ? kText : kDisabledText;
        switch (control.kind) {
        case ControlKind::Static:
            if ((control.style & SS_TYPEMASK) == SS_ICON)
                painter.Icon(POINT{control.rect.left, control.rect.top}, control.icon);
            else
                painter.Text(control.rect, control.text, kFace, ink, false);
            break;
        case ControlKind::Button: {
            const COLORREF face = control.enabled ? kButton : kDisabledFace;
            if (control.window == focus && control.enabled) {
                painter.Fill(control.rect, kFocus);
                painter.Fill(RECT{control.rect.left + 2, control.rect.top + 2, control.rect.right - 2,
                                  control.rect.bottom - 2},
                             face);
            } else {
                painter.Fill(control.rect, control.enabled ? kEdge : kDisabledEdge);
                painter.Fill(RECT{control.rect.left + 1, control.rect.top + 1, control.rect.right - 1,
                                  control.rect.bottom - 1},
                             face);
            }
            painter.Text(control.rect, control.text, face, ink, true);
            break;
        }
        case ControlKind::ComboBox: {
            const RECT box = HitRect(control);
            const COLORREF field = control.enabled ? kField : kDisabledFace;
            painter.Fill(box, control.window == focus ? kFocus : control.enabled ? kEdge : kDisabledEdge);
            painter.Fill(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, field);
            const bool chosen = control.selection >= 0 && control.selection < EntryCount(control);
            painter.Text(RECT{box.left + 1, box.top + 1, box.right - kRowHeight, box.bottom - 1},
                         chosen ? control.entries[static_cast<size_t>(control.selection)] : "", field, ink, false);
            painter.Text(RECT{box.right - kRowHeight, box.top + 1, box.right - 1, box.bottom - 1}, "v", field, ink,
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
        const ListPlace place = PlaceList(*open, client);
        KeepInView(*open, place, -1);
        const RECT& list = place.rect;
        const bool scrolls = Scrolls(*open, place);
        const LONG right = scrolls ? list.right - 1 - kScrollWidth : list.right - 1;
        painter.Box(list, kField);
        for (int row = 0; row < place.rows && g_top + row < EntryCount(*open); ++row) {
            const int entry = g_top + row;
            const RECT rect = {list.left + 1, list.top + 1 + row * kRowHeight, right,
                               list.top + 1 + (row + 1) * kRowHeight};
            const bool hot = entry == g_hot;
            painter.Fill(rect, hot ? kChosen : kField);
            painter.Text(rect, open->entries[static_cast<size_t>(entry)], hot ? kChosen : kField,
                         hot ? kChosenText : kText, false);
        }
        if (scrolls) {
            // The scroll bar: its track, and the thumb's share of it as the rows shown are of the entries.
            const RECT track = {right, list.top + 1, list.right - 1, list.bottom - 1};
            painter.Fill(track, kScrollTrack);
            const LONG span = track.bottom - track.top;
            const int entries = EntryCount(*open);
            const LONG top = track.top + span * g_top / entries;
            const LONG bottom = track.top + span * (g_top + place.rows) / entries;
            painter.Fill(RECT{track.left + 2, top + 1, track.right - 2, std::max(bottom - 1, top + 4)}, kScrollThumb);
        }
    }
    display::CoverWithChildren(dialog, painter.Pixels(), client.right, client.bottom);
    display::ShowFrame(dialog, painter.Bits(), client.right, client.bottom, client.right * 4);
}

bool HandleDialogPointer(HWND dialog, const MSG& message)
{
    const bool wheel = message.message == WM_MOUSEWHEEL;
    if (message.message != WM_LBUTTONDOWN && message.message != WM_LBUTTONUP &&
        message.message != WM_LBUTTONDBLCLK && !wheel)
        return false;
    if (!message.hwnd || !BelongsTo(dialog, message.hwnd) || !display::IsWindowed())
        return false;
    RECT client{};
    GetClientRect(dialog, &client);
    const std::vector<Control> controls = ControlsOf(dialog);
    if (wheel) {
        // The wheel scrolls the open list, or steps the selection of the list that has the focus.
        const int notches = static_cast<short>(HIWORD(message.wParam)) / WHEEL_DELTA;
        for (const Control& control : controls) {
            if (control.window == g_open) {
                g_top -= notches;
                KeepInView(control, PlaceList(control, client), -1);
                return true;
            }
        }
        for (const Control& control : controls) {
            if (control.window == GetFocus() && control.kind == ControlKind::ComboBox && notches) {
                const int next = std::clamp(control.selection - notches, 0, EntryCount(control) - 1);
                if (next >= 0 && next != control.selection)
                    SendMessageA(control.window, kUserSelectMessage, static_cast<WPARAM>(next), 0);
                return true;
            }
        }
        return false;
    }
    POINT point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    ClientToScreen(message.hwnd, &point);
    ScreenToClient(dialog, &point);
    if (g_open) {
        for (const Control& control : controls) {
            if (control.window != g_open)
                continue;
            const ListPlace place = PlaceList(control, client);
            if (message.message == WM_LBUTTONUP && Inside(HitRect(control), point))
                return true; // the button goes up over the box that opened the list: it stays open
            const RECT bar = {place.rect.right - 1 - kScrollWidth, place.rect.top, place.rect.right,
                              place.rect.bottom};
            if (Scrolls(control, place) && Inside(bar, point)) {
                // A click on the scroll bar turns a page towards its side of the thumb.
                if (message.message != WM_LBUTTONUP) {
                    const LONG middle = (bar.top + bar.bottom) / 2;
                    g_top += point.y < middle ? -place.rows : place.rows;
                    KeepInView(control, place, -1);
                }
                return true;
            }
            if (message.message != WM_LBUTTONUP)
                return true;
            g_open = nullptr;
            const int entry = EntryAt(control, place, point);
            if (entry >= 0)
                SendMessageA(control.window, kUserSelectMessage, static_cast<WPARAM>(entry), 0);
            return true;
        }
        g_open = nullptr;
    }
    for (const Control& control : controls) {
        if (!Inside(HitRect(control), point) || !control.enabled)
            continue;
        const bool down = message.message != WM_LBUTTONUP;
        if ((control.kind == ControlKind::ComboBox || control.kind == ControlKind::Button) && down)
            FocusControl(dialog, control.window);
        if (control.kind == ControlKind::ComboBox && down) {
            OpenList(control, client);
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

bool HandleDialogListKey(HWND dialog, const MSG& message)
{
    if (!display::IsWindowed())
        return false;
    RECT client{};
    GetClientRect(dialog, &client);
    const HWND focus = GetFocus();
    for (const Control& control : ControlsOf(dialog)) {
        if (control.kind != ControlKind::ComboBox || (control.window != g_open && control.window != focus))
            continue;
        const int last = EntryCount(control) - 1;
        const WPARAM key = message.wParam;
        if (control.window != g_open) {
            // A closed list: the arrows step its selection, F4 opens it.
            if (key == VK_F4 && control.enabled) {
                OpenList(control, client);
                return true;
            }
            if ((key != VK_UP && key != VK_DOWN) || last < 0)
                return false;
            const int next = std::clamp(control.selection + (key == VK_DOWN ? 1 : -1), 0, last);
            if (next != control.selection)
                SendMessageA(control.window, kUserSelectMessage, static_cast<WPARAM>(next), 0);
            return true;
        }
        const ListPlace place = PlaceList(control, client);
        switch (key) {
        case VK_UP:
        case VK_DOWN:
            g_hot = std::clamp(g_hot + (key == VK_DOWN ? 1 : -1), 0, std::max(last, 0));
            KeepInView(control, place, g_hot);
            return true;
        case VK_RETURN:
        case VK_F4:
            g_open = nullptr;
            if (g_hot >= 0 && g_hot <= last)
                SendMessageA(control.window, kUserSelectMessage, static_cast<WPARAM>(g_hot), 0);
            return true;
        case VK_ESCAPE:
            g_open = nullptr;
            return true;
        default:
            g_open = nullptr; // any other key closes the list and goes on
            return false;
        }
    }
    return false;
}

} // namespace plat
