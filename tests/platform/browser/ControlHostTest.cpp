// The control host in a dialog from the program's resources: the browser it makes for its
// class id, what the browser records, the references, and what the steering makes the host do.

#include <atlhost.h>
#include <exdisp.h>

#include "platform/testing/browser.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace browser_test {
namespace {

namespace steer = plat::testing;

const char BROWSER_ID[] = "{8856f961-340a-11d0-a96b-00c04fd705a2}"; // case does not matter

void Word(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}
void Dword(std::vector<unsigned char>& bytes, unsigned value)
{
    Word(bytes, value & 0xFFFF);
    Word(bytes, value >> 16);
}
void Text(std::vector<unsigned char>& bytes, const std::string& text)
{
    for (char c : text)
        Word(bytes, static_cast<unsigned char>(c));
    Word(bytes, 0);
}

// An extended template of one host item 5 whose text names the control.
std::vector<unsigned char> HostTemplate(const std::string& classId)
{
    std::vector<unsigned char> bytes;
    Word(bytes, 1);
    Word(bytes, 0xFFFF);
    Dword(bytes, 0);
    Dword(bytes, 0);
    Dword(bytes, WS_POPUP | WS_VISIBLE);
    Word(bytes, 1);
    for (int value : {0, 0, 200, 100})
        Word(bytes, static_cast<unsigned>(value));
    Word(bytes, 0);
    Word(bytes, 0);
    Text(bytes, "Host");
    while (bytes.size() % 4)
        bytes.push_back(0);
    Dword(bytes, 0);
    Dword(bytes, 0);
    Dword(bytes, WS_CHILD | WS_VISIBLE);
    for (int value : {0, 0, 200, 100})
        Word(bytes, static_cast<unsigned>(value));
    Dword(bytes, 5);
    Text(bytes, "AtlAxWin71");
    Text(bytes, classId);
    Word(bytes, 0);
    return bytes;
}

std::function<void(HWND)> g_onInit;

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        g_onInit(dialog);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

IUnknown* HostedControl(HWND dialog)
{
    const UINT message = RegisterWindowMessageA(ATL_GETCONTROL_MESSAGE);
    return reinterpret_cast<IUnknown*>(SendDlgItemMessageA(dialog, 5, message, 0, 0));
}

class ControlHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        steer::ResetWindows();
        steer::ResetDialogs();
        steer::ResetBrowser();
        steer::SetMessageWaitLimit(5000);
        steer::SetDialogIdleLimit(5000);
    }
    void TearDown() override
    {
        steer::ResetDialogs();
        steer::ResetWindows();
        steer::ResetBrowser();
    }
    INT_PTR Run(const std::string& classId, std::function<void(HWND)> onInit)
    {
        const std::vector<unsigned char> bytes = HostTemplate(classId);
        EXPECT_TRUE(AddModuleResourceA(nullptr, RT_DIALOG, MAKEINTRESOURCEA(300), bytes.data(),
                                       static_cast<DWORD>(bytes.size())));
        g_onInit = std::move(onInit);
        CComModule module;
        EXPECT_EQ(module.Init(nullptr, nullptr), S_OK);
        const INT_PTR result = AtlAxDialogBox(nullptr, MAKEINTRESOURCEA(300), nullptr, Procedure, 0);
        module.Term();
        return result;
    }
};

TEST_F(ControlHostTest, TheBrowserRecordsWhatItIsGivenAndGivesItsReferencesBack)
{
    IWebBrowser2* kept = nullptr;
    EXPECT_EQ(Run(BROWSER_ID,
                  [&](HWND dialog) {
                      IUnknown* control = HostedControl(dialog);
                      ASSERT_NE(control, nullptr);
                      ASSERT_EQ(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&kept)), S_OK);
                      kept->put_Resizable(VARIANT_FALSE);
                      kept->put_FullScreen(VARIANT_TRUE);
                      kept->put_RegisterAsDropTarget(VARIANT_FALSE);
                      kept->put_RegisterAsBrowser(VARIANT_TRUE);
                      VARIANT empty;
                      VariantInit(&empty);
                      BSTR address = SysAllocString(u"http://info/\u00e9");
                      EXPECT_EQ(SysStringLen(address), 13u);
                      EXPECT_EQ(kept->Navigate(address, &empty, &empty, &empty, &empty), S_OK);
                      SysFreeString(address);
                      BSTR blank = SysAllocString(u"");
                      VARIANT flags;
                      VariantInit(&flags);
                      flags.vt = VT_I4;
                      flags.lVal = 2;
                      EXPECT_EQ(kept->Navigate(blank, &flags, nullptr, nullptr, nullptr), S_OK);
                      SysFreeString(blank);
                      EXPECT_EQ(kept->Navigate(nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
                      // A form's post data as a byte array, with its headers; then the history operations.
                      VARIANT post;
                      VariantInit(&post);
                      post.vt = VT_ARRAY | VT_UI1;
                      post.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
                      ASSERT_NE(post.parray, nullptr);
                      void* data = nullptr;
                      ASSERT_EQ(SafeArrayAccessData(post.parray, &data), S_OK);
                      std::memcpy(data, "a=1", 3);
                      EXPECT_EQ(SafeArrayDestroy(post.parray), DISP_E_ARRAYISLOCKED) << "locked while accessed";
                      EXPECT_EQ(SafeArrayUnaccessData(post.parray), S_OK);
                      VARIANT headers;
                      VariantInit(&headers);
                      headers.vt = VT_BSTR;
                      headers.bstrVal = SysAllocString(u"X: y\r\n");
                      BSTR form = SysAllocString(u"https://form/");
                      EXPECT_EQ(kept->Navigate(form, &empty, &empty, &post, &headers), S_OK);
                      SysFreeString(form);
                      EXPECT_EQ(VariantClear(&post), S_OK);
                      EXPECT_EQ(post.vt, VT_EMPTY);
                      EXPECT_EQ(VariantClear(&headers), S_OK);
                      EXPECT_EQ(kept->get_LocationURL(nullptr), E_POINTER);
                      BSTR location = nullptr;
                      ASSERT_EQ(kept->get_LocationURL(&location), S_OK);
                      EXPECT_EQ(std::u16string(location, SysStringLen(location)), u"https://form/");
                      SysFreeString(location);
                      kept->GoBack();
                      kept->GoForward();
                      kept->Refresh();
                      // The host's reference and the one taken here.
                      EXPECT_EQ(steer::CreatedBrowsers()[0].references, 2);
                  }),
              1);
    auto browsers = steer::CreatedBrowsers();
    ASSERT_EQ(browsers.size(), 1u);
    const std::vector<std::string> calls = {"put_Resizable 0",         "put_FullScreen -1",
                                            "put_RegisterAsDropTarget 0", "put_RegisterAsBrowser -1",
                                            "Navigate http://info/\xc3\xa9", "Navigate  +options",
                                            "Navigate https://form/ +options", "GoBack",
                                            "GoForward",                  "Refresh"};
    EXPECT_EQ(browsers[0].calls, calls);
    EXPECT_EQ(browsers[0].navigations, (std::vector<std::string>{"http://info/\xc3\xa9", "", "https://form/"}));
    EXPECT_EQ(browsers[0].postData, (std::vector<std::string>{"", "", "a=1"}));
    EXPECT_EQ(browsers[0].headers, (std::vector<std::string>{"", "", "X: y\r\n"}));
    // The host let its reference go with its window; the one taken here is still held.
    EXPECT_EQ(browsers[0].references, 1);
    EXPECT_EQ(kept->Release(), 0u);
    EXPECT_EQ(steer::CreatedBrowsers()[0].references, 0);
}

TEST_F(ControlHostTest, WhatTheHostMakes)
{
    const struct
    {
        const char* what;
        const char* classId;
        steer::BrowserHostMode mode;
        bool control;
        bool webBrowser2;
    } cases[] = {
        {"the browser", BROWSER_ID, steer::BrowserHostMode::Browser, true, true},
        {"no control", BROWSER_ID, steer::BrowserHostMode::NoControl, false, false},
        {"a control without IWebBrowser2", BROWSER_ID, steer::BrowserHostMode::NoWebBrowser2, true, false},
        {"another class id", "{00000000-0000-0000-0000-000000000001}", steer::BrowserHostMode::Browser, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        steer::ResetBrowser();
        steer::SetBrowserHostMode(c.mode);
        EXPECT_EQ(Run(c.classId,
                      [&](HWND dialog) {
                          IUnknown* control = HostedControl(dialog);
                          EXPECT_EQ(control != nullptr, c.control);
                          if (!control)
                              return;
                          void* browser = reinterpret_cast<void*>(1);
                          EXPECT_EQ(control->QueryInterface(IID_IWebBrowser2, &browser) == S_OK, c.webBrowser2);
                          if (browser)
                              static_cast<IWebBrowser2*>(browser)->Release();
                          IUnknown* unknown = nullptr;
                          EXPECT_EQ(control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
                          unknown->Release();
                      }),
                  1);
        const auto browsers = steer::CreatedBrowsers();
        ASSERT_EQ(browsers.size(), c.control ? 1u : 0u);
        if (c.control) {
            EXPECT_EQ(browsers[0].references, 0);
        }
    }
}

TEST_F(ControlHostTest, DialogsNeedTheirResourceAndTheHostClass)
{
    // Without AtlAxWinInit the dialogs area does not know the host's class; registering it
    // twice is fine.
    const std::vector<unsigned char> bytes = HostTemplate(BROWSER_ID);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    g_onInit = [](HWND) {};
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATEA>(block), nullptr, Procedure, 0), -1);
    EXPECT_TRUE(AtlAxWinInit());
    EXPECT_TRUE(AtlAxWinInit());
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATEA>(block), nullptr, Procedure, 0), 1);
    GlobalFree(block);
    // The module holds a dialog (so the type is known), but not 301.
    EXPECT_TRUE(AddModuleResourceA(nullptr, RT_DIALOG, MAKEINTRESOURCEA(300), bytes.data(),
                                   static_cast<DWORD>(bytes.size())));
    SetLastError(0);
    EXPECT_EQ(AtlAxDialogBox(nullptr, MAKEINTRESOURCEA(301), nullptr, Procedure, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(OleStrings, LengthsAndNulls)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR text = SysAllocString(u"abc");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[3], 0);
    SysFreeString(text);
}

} // namespace
} // namespace browser_test
