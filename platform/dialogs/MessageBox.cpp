// Message boxes. Where windows appear on a real screen, a box is a modal dialog of its own, centred on the screen:
// its caption, the icon its type names, its text line by line, and the type's buttons in a row under it. The
// default button has the focus; Enter or Space presses the focused button, the arrow keys and Tab move the focus
// from button to button, and Escape or the close box answers Cancel where the box has that button (OK where OK is
// the only one; otherwise they do nothing, as the platform's box does). Headless, and where the tests script the
// answers, the debug area answers at once.

#include "win32/debug.h"

#include "platform/debug/MessageBoxScript.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/windowing/Display.h"
#include "win32/codepage.h"
#include "win32/dialogs.h"
#include "win32/gdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {

// The box's measures, in dialog units.
constexpr int kMargin = 7;
constexpr int kIconSize = 22; // 33 pixels of the 32 an icon takes
constexpr int kLineHeight = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kWrapPixels = 480;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kFirstLineId = 0x1000;

struct BoxState
{
    std::vector<int> buttons;
};

const char* ButtonText(int id)
{
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    case IDTRYAGAIN:
        return "Try Again";
    case IDCONTINUE:
        return "Continue";
    default:
        return "";
    }
}

// The system icon a type names (IDI_ numbers); 0 for none.
WORD IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return 32513;
    case MB_ICONQUESTION:
        return 32514;
    case MB_ICONEXCLAMATION:
        return 32515;
    case MB_ICONASTERISK:
        return 32516;
    default:
        return 0;
    }
}

std::u16string Wide(const std::string& text)
{
    if (text.empty())
        return {};
    std::vector<WCHAR> wide(text.size() + 1);
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                          static_cast<int>(wide.size()));
    return units > 0 ? std::u16string(reinterpret_cast<const char16_t*>(wide.data()), static_cast<size_t>(units))
                     : std::u16string();
}

// Measures texts in the face the dialogs are painted with.
class Measure
{
public:
    Measure()
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
        if (m_dc && m_font)
            SelectObject(m_dc, m_font);
    }
    ~Measure()
    {
        if (m_dc)
            DeleteDC(m_dc);
        if (m_font)
            DeleteObject(m_font);
    }
    int Width(const std::string& text) const
    {
        const std::u16string wide = Wide(text);
        SIZE size{};
        if (!m_dc || wide.empty() ||
            !GetTextExtentPoint32W(m_dc, reinterpret_cast<LPCWSTR>(wide.data()), static_cast<int>(wide.size()), &size))
            return static_cast<int>(text.size()) * 6;
        return size.cx;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
};

// The text's lines: its own line breaks, and a line wider than the box may be broken at its spaces.
std::vector<std::string> LinesOf(const std::string& text, const Measure& measure)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        std::erase(line, '\r');
        while (measure.Width(line) > kWrapPixels) {
            size_t cut = line.rfind(' ');
            while (cut != std::string::npos && cut > 0 && measure.Width(line.substr(0, cut)) > kWrapPixels)
                cut = line.rfind(' ', cut - 1);
            if (cut == std::string::npos || cut == 0)
                break;
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut + 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class TemplateWriter
{
public:
    void Word(WORD value) { Bytes(&value, sizeof(value)); }
    void Text(const std::string& text)
    {
        const std::u16string wide = Wide(text);
        for (char16_t unit : wide)
            Word(static_cast<WORD>(unit));
        Word(0);
    }
    void Header(DWORD style, WORD count, short cx, short cy, const std::string& caption)
    {
        DLGTEMPLATE header = {style, 0, count, 0, 0, cx, cy};
        Bytes(&header, sizeof(header));
        Word(0); // no menu
        Word(0); // the dialog class
        Text(caption);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const std::string& text,
              WORD icon = 0)
    {
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
        DLGITEMTEMPLATE item = {static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE), 0, x, y, cx, cy, id};
        Bytes(&item, sizeof(item));
        Word(0xFFFF);
        Word(atom);
        if (icon) {
            Word(0xFFFF);
            Word(icon);
        } else {
            Text(text);
        }
        Word(0); // no creation data
    }
    // The template in a block of its own, as the dialog functions read them; null when there is no memory.
    HGLOBAL Block() const
    {
        HGLOBAL block = GlobalAlloc(GPTR, m_bytes.size());
        if (block)
            std::memcpy(block, m_bytes.data(), m_bytes.size());
        return block;
    }

private:
    void Bytes(const void* bytes, size_t size)
    {
        const auto* from = static_cast<const unsigned char*>(bytes);
        m_bytes.insert(m_bytes.end(), from, from + size);
    }
    std::vector<unsigned char> m_bytes;
};

int Units(int pixels)
{
    return (pixels * 4 + DialogSystem::kBaseUnitX - 1) / DialogSystem::kBaseUnitX;
}

HGLOBAL BuildBox(const std::string& text, const std::string& caption, UINT type, const std::vector<int>& buttons)
{
    const Measure measure;
    const std::vector<std::string> lines = LinesOf(text, measure);
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, Units(measure.Width(line)) + 2);
    const WORD icon = IconOf(type);
    const int textLeft = icon ? kMargin + kIconSize + kMargin : kMargin;
    const int textHeight = static_cast<int>(lines.size()) * kLineHeight;
    int textTop = kMargin;
    if (icon && textHeight < kIconSize)
        textTop += (kIconSize - textHeight) / 2;
    const int count = static_cast<int>(buttons.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int width = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int rowTop = std::max(textTop + textHeight, icon ? kMargin + kIconSize : 0) + kMargin;
    const int height = rowTop + kButtonHeight + kMargin;

    const int defaultButton = debug::DefaultBoxButton(type);
    TemplateWriter writer;
    const DWORD style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | DS_3DLOOK;
    writer.Header(style, static_cast<WORD>(lines.size() + count + (icon ? 1 : 0)), static_cast<short>(width),
                  static_cast<short>(height), caption);
    if (icon)
        writer.Item(SS_ICON, kMargin, kMargin, kIconSize, kIconSize, 0xFFFF, kStaticAtom, "", icon);
    for (size_t i = 0; i < lines.size(); ++i)
        writer.Item(SS_LEFT, static_cast<short>(textLeft), static_cast<short>(textTop + static_cast<int>(i) * kLineHeight),
                    static_cast<short>(textWidth), kLineHeight, static_cast<WORD>(kFirstLineId + i), kStaticAtom,
                    lines[i]);
    int x = (width - rowWidth) / 2;
    for (int id : buttons) {
        const DWORD buttonStyle = (id == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                                  (id == buttons.front() ? WS_GROUP : 0);
        writer.Item(buttonStyle, static_cast<short>(x), static_cast<short>(rowTop), kButtonWidth, kButtonHeight,
                    static_cast<WORD>(id), kButtonAtom, ButtonText(id));
        x += kButtonWidth + kButtonGap;
    }
    return writer.Block();
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(box, GWLP_USERDATA, lParam);
        const auto* state = reinterpret_cast<const BoxState*>(lParam);
        HWND focus = nullptr;
        for (int id : state->buttons) {
            HWND button = GetDlgItem(box, id);
            if (!focus || (GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
                focus = button;
            if ((GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
                break;
        }
        if (focus)
            SetFocus(focus);
        return FALSE; // the focus is set
    }
    case WM_COMMAND: {
        const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtrA(box, GWLP_USERDATA));
        if (!state)
            return FALSE;
        int id = LOWORD(wParam);
        // Escape and the close box: Cancel, or OK where it stands alone; a box without either keeps waiting.
        if (id == IDCANCEL && std::find(state->buttons.begin(), state->buttons.end(), IDCANCEL) == state->buttons.end())
            id = state->buttons.size() == 1 && state->buttons.front() == IDOK ? IDOK : 0;
        if (std::find(state->buttons.begin(), state->buttons.end(), id) != state->buttons.end())
            EndDialog(box, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The box in a window and the button pressed; 0 when it cannot be shown.
int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    BoxState state{debug::BoxButtons(type)};
    HGLOBAL block = BuildBox(text, caption, type, state.buttons);
    if (!block)
        return 0;
    const INT_PTR answer = DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATEA>(block), owner, BoxProcedure,
                                                   reinterpret_cast<LPARAM>(&state));
    GlobalFree(block);
    return answer > 0 ? static_cast<int>(answer) : 0;
}

} // namespace

} // namespace plat

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    if (!plat::debug::IsKnownBoxType(uType)) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    const std::string text = lpText ? lpText : "";
    const std::string caption = lpCaption ? lpCaption : "Error";
    int answer = 0;
    if (plat::debug::TakeScriptedBox(hWnd, text, caption, uType, answer))
        return answer;
    if (plat::display::IsWindowed()) {
        // An owner of another thread or one that is gone leaves the box without one.
        if (hWnd && !IsWindow(hWnd))
            hWnd = nullptr;
        if (const int pressed = plat::ShowBox(hWnd, text, caption, uType))
            return pressed;
    }
    return plat::debug::AnswerHeadless(text, caption, uType);
}
