// ATL's control-hosting window class and its dialogs, and the module object.

#include <atlhost.h>

#include "platform/browser/BrowserSystem.h"

#include <exdisp.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace plat {

namespace {

// The class id in braces as a host's text names it, compared ignoring case.
bool NamesClass(const char* text, const GUID& id)
{
    // A window's name may be a small integer in place of a pointer, which must not be read as
    // text.
    if (!text || IS_INTRESOURCE(text))
        return false;
    // The braced form takes 38 characters and the terminator, so it fits in 40.
    char expected[40];
    std::snprintf(expected, sizeof(expected), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    size_t i = 0;
    for (; expected[i] && text[i]; ++i) {
        // Only the host's text is raised to upper case, as the format already writes upper-case
        // digits.
        if (std::toupper(static_cast<unsigned char>(text[i])) != expected[i])
            return false;
    }
    // Both strings must end together: a shortened id or one with characters after the brace does
    // not match.
    return !expected[i] && !text[i];
}

UINT GetControlMessage()
{
    // Registered on the first call and kept. The system gives the same number for the same text,
    // so a sender that registers the text itself reaches this host. Zero means that registration
    // failed.
    static const UINT message = RegisterWindowMessageA(ATL_GETCONTROL_MESSAGE);
    return message;
}

// Makes the control only when the window's text is the web browser's class id; with other text the
// window stays an empty host. The mode is copied out first so that CreateWebBrowser runs without
// the lock.
void CreateControl(HWND host, const CREATESTRUCTA* create)
{
    if (!create || !NamesClass(create->lpszName, CLSID_WebBrowser))
        return;
    BrowserSystem& system = BrowserSystem::Instance();
    testing::BrowserHostMode mode;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        mode = system.mode;
    }
    if (mode == testing::BrowserHostMode::NoControl)
        return;
    IUnknown* control = CreateWebBrowser(host, mode == testing::BrowserHostMode::Browser);
    std::lock_guard<std::mutex> guard(system.lock);
    // The map takes over the new control's one reference, and ReleaseControl gives it back.
    system.hosted[host] = control;
}

// The pointer is lent without a reference of its own, so it is good only while the host keeps its
// entry; a caller that keeps it longer must add one.
IUnknown* HostedControl(HWND host)
{
    BrowserSystem& system = BrowserSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    auto found = system.hosted.find(host);
    return found == system.hosted.end() ? nullptr : found->second;
}

void ReleaseControl(HWND host)
{
    IUnknown* control = nullptr;
    {
        BrowserSystem& system = BrowserSystem::Instance();
        std::lock_guard<std::mutex> guard(system.lock);
        auto found = system.hosted.find(host);
        if (found == system.hosted.end())
            return;
        control = found->second;
        // Removing the entry under the lock means the reference is given up once, even if the
        // function is called again for this window.
        system.hosted.erase(found);
    }
    control->Release();
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // If registration failed, the number is 0, which is also WM_NULL; the second test keeps that
    // message from being answered as a query.
    if (message == GetControlMessage() && message != 0)
        return reinterpret_cast<LRESULT>(HostedControl(window));
    switch (message) {
    case WM_CREATE:
        CreateControl(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    // The last message a window receives, so the control is there for all the earlier ones.
    case WM_NCDESTROY:
        ReleaseControl(window);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A click on the page gives it the focus, as the control takes it: the wheel then comes to it.
        if (HostedControl(window))
            SetFocus(window);
        break;
    case WM_MOUSEWHEEL:
    case WM_SIZE:
        // (The control is only used while its host holds it: the host's messages come on the host's thread.)
        if (IUnknown* control = HostedControl(window)) {
            // One notch towards the user passes -120; a change of size passes 0, which tells the
            // control to look at its size instead of scrolling.
            WheelWebBrowser(control, message == WM_MOUSEWHEEL ? GET_WHEEL_DELTA_WPARAM(wParam) : 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

} // namespace plat

BOOL AtlAxWinInit()
{
    if (!plat::GetControlMessage())
        return FALSE;
    WNDCLASSA description = {};
    // A global class can be found by dialogs created with another module's instance.
    description.style = CS_GLOBALCLASS;
    description.lpfnWndProc = plat::HostProcedure;
    description.lpszClassName = CAXWIN_CLASSNAME;
    // A repeated call finds the class already registered and counts as success; the caller's last
    // error is put back so that the refusal does not show.
    const DWORD error = GetLastError();
    if (!RegisterClassA(&description) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return FALSE;
    SetLastError(error);
    return TRUE;
}

INT_PTR AtlAxDialogBoxA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogProc,
                        LPARAM dwInitParam)
{
    // The class must exist before the dialog is created, because a template item that names an
    // unknown class makes the creation fail. -1 is also what DialogBoxParamA returns for a
    // failure.
    if (!AtlAxWinInit())
        return -1;
    return DialogBoxParamA(hInstance, lpTemplateName, hWndParent, lpDialogProc, dwInitParam);
}

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY*, HINSTANCE hInstance, const GUID*)
{
    m_hInst = hInstance ? hInstance : GetModuleHandleA(nullptr);
    return S_OK;
}

void CComModule::Term()
{
    m_hInst = nullptr;
}
