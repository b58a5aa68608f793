// The control host in a dialog from the program's resources: the browser it makes for its
// class id, what the browser records, the references, and what the steering makes the host do.

#include <atlhost.h>
#include <exdisp.h>
#include <wininet.h>

#include "platform/testing/browser.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"
#include "platform/testing/wininet.h"
#include "tests/support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace browser_test {
namespace {

namespace steer = plat::testing;

const char BROWSER_ID[] = "{8856f961-340a-11d0-a96b-00c04fd705a2}"; // case does not matter

// Stores the low 16 bits with the low byte first, as dialog templates are laid out: 0x1234 becomes
// 34 12. Higher bits are dropped by the casts.
void Word(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}
// The low word goes first, so 0x00010002 is stored as 02 00 01 00.
void Dword(std::vector<unsigned char>& bytes, unsigned value)
{
    Word(bytes, value & 0xFFFF);
    Word(bytes, value >> 16);
}
// Widens each byte to one UTF-16 unit, which is right for ASCII text only. The cast to unsigned
// char keeps a byte above 0x7F from being sign-extended. The closing zero word is written even for
// an empty text.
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
    // Version 1 followed by 0xFFFF is what marks the extended layout. The help id, the extended
    // style and the style then follow in that order, so these lines cannot be swapped.
    Word(bytes, 1);
    Word(bytes, 0xFFFF);
    Dword(bytes, 0);
    Dword(bytes, 0);
    Dword(bytes, WS_POPUP | WS_VISIBLE);
    // The number of items that follow the header. It has to match the items written below, since
    // the reader has no other way to know where they end.
    Word(bytes, 1);
    for (int value : {0, 0, 200, 100})
        Word(bytes, static_cast<unsigned>(value));
    // Two zero words mean no menu and the default dialog class. The title comes next, and because
    // the style has no DS_SETFONT, no font fields may stand between the title and the items.
    Word(bytes, 0);
    Word(bytes, 0);
    Text(bytes, "Host");
    // Each item has to start on a multiple of four bytes. The fields so far take 30 bytes and
    // "Host" with its terminator 10, which makes 40 and needs no padding; a title one letter
    // longer would make 42 and get two zero bytes.
    while (bytes.size() % 4)
        bytes.push_back(0);
    Dword(bytes, 0);
    Dword(bytes, 0);
    Dword(bytes, WS_CHILD | WS_VISIBLE);
    for (int value : {0, 0, 200, 100})
        Word(bytes, static_cast<unsigned>(value));
    // In the extended layout the item id is a full 32 bits. HostedControl asks for this same 5, so
    // the two must change together.
    Dword(bytes, 5);
    Text(bytes, "AtlAxWin71");
    Text(bytes, classId);
    // No creation data follows the item.
    Word(bytes, 0);
    return bytes;
}

// The dialog procedure is a plain function and cannot capture anything, so the test's code reaches
// it through this global. It must be set before a dialog starts, because calling an empty
// std::function throws.
std::function<void(HWND)> g_onInit;

// Runs the test's code while the host window and its control exist, then ends the dialog with 1. A
// result of 1 therefore shows that WM_INITDIALOG arrived. A failed ASSERT inside the test's code
// leaves only that lambda, so the dialog is still ended.
INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        g_onInit(dialog);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

// Asks the host window for its control through the registered ATL message. The pointer comes
// without a reference for the caller: the tests count two after one QueryInterface, the host's and
// their own. So it must not be released, and it is null when the host made no control.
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
        // The windows, dialogs and browser records are shared by the whole process, so they are
        // cleared before and after each test. The tests rely on this when they take
        // CreatedBrowsers()[0] as their own browser.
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
    // Puts the template into the program's resources as dialog 300, runs it modally and returns
    // its result. The test's code has finished by the time this returns, so it may capture locals
    // by reference. WhatTheHostMakes calls this repeatedly and needs a later template to replace
    // the earlier one, as its last case has another class id.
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
    // Taken inside the dialog and released only at the end of the test, so the reference the host
    // drops with its window can be told apart from this one.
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
                      // The length counts UTF-16 units, so the accented letter is one of the 13.
                      // The record further down holds it as two UTF-8 bytes, C3 A9.
                      EXPECT_EQ(SysStringLen(address), 13u);
                      EXPECT_EQ(kept->Navigate(address, &empty, &empty, &empty, &empty), S_OK);
                      SysFreeString(address);
                      BSTR blank = SysAllocString(u"");
                      VARIANT flags;
                      VariantInit(&flags);
                      // A flags value that is not empty makes the recorded call end in "+options";
                      // the empty variants of the first navigation do not. An empty address is
                      // accepted, whereas the null one below is refused.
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
                      // Exactly three bytes without a terminator: the length of the post data is
                      // given by the array's bounds.
                      std::memcpy(data, "a=1", 3);
                      // Destroying a locked array fails and leaves it usable. The lock has to be
                      // given back before VariantClear, which destroys the array along with the
                      // variant.
                      EXPECT_EQ(SafeArrayDestroy(post.parray), DISP_E_ARRAYISLOCKED) << "locked while accessed";
                      EXPECT_EQ(SafeArrayUnaccessData(post.parray), S_OK);
                      VARIANT headers;
                      VariantInit(&headers);
                      headers.vt = VT_BSTR;
                      headers.bstrVal = SysAllocString(u"X: y\r\n");
                      BSTR form = SysAllocString(u"https://form/");
                      EXPECT_EQ(kept->Navigate(form, &empty, &empty, &post, &headers), S_OK);
                      SysFreeString(form);
                      // The variants are cleared right after the navigation, while the post data
                      // and headers are compared only after the dialog has closed, so the record
                      // has to hold copies.
                      EXPECT_EQ(VariantClear(&post), S_OK);
                      EXPECT_EQ(post.vt, VT_EMPTY);
                      EXPECT_EQ(VariantClear(&headers), S_OK);
                      EXPECT_EQ(kept->get_LocationURL(nullptr), E_POINTER);
                      // The string returned belongs to the caller, who frees it. It is read
                      // straight after Navigate, without waiting for a load.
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
    // This is a copy of the record, so the reference count after the Release at the end has to be
    // fetched anew.
    auto browsers = steer::CreatedBrowsers();
    ASSERT_EQ(browsers.size(), 1u);
    // VARIANT_TRUE is -1, which is why the switched-on properties show that number. "Navigate
    // +options" has two spaces because the address between them is empty. The navigation refused
    // for its null address leaves no entry.
    const std::vector<std::string> calls = {"put_Resizable 0",         "put_FullScreen -1",
                                            "put_RegisterAsDropTarget 0", "put_RegisterAsBrowser -1",
                                            "Navigate http://info/\xc3\xa9", "Navigate  +options",
                                            "Navigate https://form/ +options", "GoBack",
                                            "GoForward",                  "Refresh"};
    EXPECT_EQ(browsers[0].calls, calls);
    EXPECT_EQ(browsers[0].navigations, (std::vector<std::string>{"http://info/\xc3\xa9", "", "https://form/"}));
    // The navigations, post data and headers run in step, one entry for each accepted navigation,
    // with an empty string where nothing was given.
    EXPECT_EQ(browsers[0].postData, (std::vector<std::string>{"", "", "a=1"}));
    EXPECT_EQ(browsers[0].headers, (std::vector<std::string>{"", "", "X: y\r\n"}));
    // The host let its reference go with its window; the one taken here is still held.
    EXPECT_EQ(browsers[0].references, 1);
    // Release returns the references left, here none. The browser's record outlives the object and
    // can still be read on the next line.
    EXPECT_EQ(kept->Release(), 0u);
    EXPECT_EQ(steer::CreatedBrowsers()[0].references, 0);
}

// The loads of the pages the browser is sent to (the tests' loopback server as the site): a form's POST with its
// body and headers as given, a redirect followed as a browser follows it, the cookies the answers set kept for
// their site and sent back, readable through WinINet; going back, forward and refreshing load the pages visited
// again; a page that cannot be loaded is said so. Nothing it logs holds what was posted or a cookie.
TEST_F(ControlHostTest, ItLoadsItsPagesKeepsTheirCookiesAndLogsNoneOfWhatWasPosted)
{
    // An HTTP client that honours these variables would send the loopback requests to a proxy
    // instead of the test server.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    talveri::test::HttpTestServer server;
    ASSERT_TRUE(server.Running());
    const std::string site = "http://127.0.0.1:" + std::to_string(server.Port());
    talveri::test::HttpTestRoute login;
    // The redirect's answer carries one cookie for each rule: one to keep, one for a foreign
    // domain, one that may travel only over https, and one that the next page clears.
    login.status = 302;
    login.body = "moved";
    login.headers = {"Location: /top", "Set-Cookie: session=s3cr3t; Path=/; HttpOnly",
                     "Set-Cookie: other=1; Domain=elsewhere.example", "Set-Cookie: safe=1; Secure",
                     "Set-Cookie: gone=1; Path=/"};
    server.SetRoute("/index/auth", login);
    talveri::test::HttpTestRoute top;
    top.body = "<html><title>Account</title></html>";
    // Without a Path the cookie gets the directory of "/top", which is "/". Max-Age=0 removes
    // "gone", and it has to name the same path to hit the stored one. "deep" applies only under
    // /shop.
    top.headers = {"Set-Cookie: layout_color=pink", "Set-Cookie: gone=; Max-Age=0; Path=/",
                   "Set-Cookie: deep=1; Path=/shop"};
    server.SetRoute("/top", top);
    // The password contains an escaped ampersand, %26, so the exact comparison further down would
    // notice a body that was decoded or encoded again on its way.
    const std::string body = "user_id=kai&user_password=p%26w0rd&character_name=Kai&world_id=3";
    // Polls every 10 ms, for at most 10 seconds, until the browser has finished this many loads.
    // The count is cumulative, so callers pass 1, 2 and 3. It sleeps on the dialog's own thread
    // without handling messages, so the loads must be able to end without that thread.
    const auto LoadsEnded = [](size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto browsers = steer::CreatedBrowsers();
            if (!browsers.empty() && browsers[0].loads.size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // The first call has no buffer and only asks for the size; the second fills the text, and the
    // size it writes back cuts off the terminator. A failure becomes "none" and the error number,
    // so callers can compare it like any other text.
    const auto Cookies = [](const std::string& address, const char* name) {
        DWORD size = 0;
        if (!InternetGetCookieA(address.c_str(), name, nullptr, &size))
            return std::string("none ") + std::to_string(GetLastError());
        std::string text(size, '\0');
        EXPECT_TRUE(InternetGetCookieA(address.c_str(), name, text.data(), &size));
        text.resize(size);
        return text;
    };
    // Starts before the browser exists, so everything it logs is caught. The capture is ended
    // right after Run, which is reached even when an ASSERT in the lambda fails.
    testing::internal::CaptureStderr();
    IWebBrowser2* kept = nullptr;
    std::string nowhere;
    EXPECT_EQ(Run(BROWSER_ID,
                  [&](HWND dialog) {
                      IUnknown* control = HostedControl(dialog);
                      ASSERT_NE(control, nullptr);
                      ASSERT_EQ(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&kept)), S_OK);
                      VARIANT empty;
                      VariantInit(&empty);
                      VARIANT post;
                      VariantInit(&post);
                      post.vt = VT_ARRAY | VT_UI1;
                      post.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(body.size()));
                      ASSERT_NE(post.parray, nullptr);
                      void* data = nullptr;
                      ASSERT_EQ(SafeArrayAccessData(post.parray, &data), S_OK);
                      std::memcpy(data, body.data(), body.size());
                      EXPECT_EQ(SafeArrayUnaccessData(post.parray), S_OK);
                      VARIANT headers;
                      VariantInit(&headers);
                      headers.vt = VT_BSTR;
                      headers.bstrVal = SysAllocString(u"Content-Type: application/x-www-form-urlencoded\r\n");
                      const std::u16string wide(site.begin(), site.end());
                      BSTR address = SysAllocString((wide + u"/index/auth").c_str());
                      EXPECT_EQ(kept->Navigate(address, &empty, &empty, &post, &headers), S_OK);
                      SysFreeString(address);
                      EXPECT_EQ(VariantClear(&post), S_OK);
                      EXPECT_EQ(VariantClear(&headers), S_OK);
                      ASSERT_TRUE(LoadsEnded(1));
                      // The page shown is where the redirect led.
                      BSTR location = nullptr;
                      ASSERT_EQ(kept->get_LocationURL(&location), S_OK);
                      EXPECT_EQ(std::u16string(location, SysStringLen(location)), wide + u"/top");
                      SysFreeString(location);
                      // Refreshing loads that page again, with the site's cookies; back has nowhere to go.
                      kept->Refresh();
                      ASSERT_TRUE(LoadsEnded(2));
                      // The redirect counts as part of the first page, so the history holds
                      // nothing earlier. There is no load to wait for here; a stray one would show
                      // up later as an extra request or in the list of loads.
                      kept->GoBack();
                      // A page nothing answers (a port a server had and gave back): said so.
                      unsigned short freed = 0;
                      {
                          talveri::test::HttpTestServer gone;
                          freed = gone.Port();
                      }
                      nowhere = "http://127.0.0.1:" + std::to_string(freed) + "/x";
                      const std::u16string wideNowhere(nowhere.begin(), nowhere.end());
                      // The address navigated to has a query that "nowhere" leaves out. The log is
                      // expected to name the address without it.
                      BSTR unanswered = SysAllocString((wideNowhere + u"?k=v").c_str());
                      EXPECT_EQ(kept->Navigate(unanswered, &empty, &empty, &empty, &empty), S_OK);
                      SysFreeString(unanswered);
                      ASSERT_TRUE(LoadsEnded(3));
                  }),
              1);
    const std::string logged = testing::internal::GetCapturedStderr();
    const auto requests = server.Requests();
    // Only guards the indexes used below; the exact number is checked further down. Two loads make
    // three requests, since the redirected login takes a POST and a GET.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/index/auth");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].cookie, "");
    // The redirect's GET carries what the login's answer set for this site over http: not the other site's, not
    // the secure one, not one cleared since.
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/top");
    EXPECT_EQ(requests[1].body, "");
    // "gone" is still sent here, because it is the answer to this very request that clears it. In
    // the refresh below it is missing and layout_color has joined.
    EXPECT_EQ(requests[1].cookie, "session=s3cr3t; gone=1");
    EXPECT_EQ(requests[2].path, "/top");
    EXPECT_EQ(requests[2].cookie, "session=s3cr3t; layout_color=pink");
    auto browsers = steer::CreatedBrowsers();
    ASSERT_EQ(browsers.size(), 1u);
    ASSERT_EQ(browsers[0].loads.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        // A load is recorded under the address where the redirect ended, not the one first asked
        // for, and the redirect makes no entry of its own.
        EXPECT_EQ(browsers[0].loads[i].address, site + "/top") << i;
        EXPECT_EQ(browsers[0].loads[i].status, 200) << i;
        EXPECT_EQ(browsers[0].loads[i].bytes, top.body.size()) << i;
        EXPECT_EQ(browsers[0].loads[i].error, "") << i;
    }
    // Status 0 together with an error text means that no HTTP answer came at all.
    EXPECT_EQ(browsers[0].loads[2].status, 0);
    EXPECT_NE(browsers[0].loads[2].error, "");
    EXPECT_EQ(requests.size(), 3u) << "going back from the first page loads nothing";
    // WinINet reads the site's cookies by address: all of them, one by name; a path they are not under has fewer.
    EXPECT_EQ(Cookies(site + "/top", nullptr), "session=s3cr3t; layout_color=pink");
    EXPECT_EQ(Cookies(site + "/top", "layout_color"), "layout_color=pink");
    // /shop/list lies under the path of "deep", so that cookie joins the other two; for /top it is
    // left out.
    EXPECT_EQ(Cookies(site + "/shop/list", nullptr), "session=s3cr3t; layout_color=pink; deep=1");
    // The login's answer tried to set a cookie for this domain. Finding none shows that it was
    // refused and not merely held back from the site's own requests.
    EXPECT_EQ(Cookies("http://elsewhere.example/", nullptr), "none " + std::to_string(ERROR_NO_MORE_ITEMS));
    // Too small on purpose. The size handed back counts the terminator: 33 characters of cookies
    // make 34.
    char small[4];
    DWORD size = sizeof(small);
    EXPECT_FALSE(InternetGetCookieA((site + "/top").c_str(), nullptr, small, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(size, std::string("session=s3cr3t; layout_color=pink").size() + 1);
    // The log says what was loaded and shown; never what was posted, nor a cookie.
    EXPECT_NE(logged.find("Browser: \"" + site + "/top\" answered 200 (" + std::to_string(top.body.size()) +
                          " bytes); shown with 0 of its 0 images"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Browser: \"" + nowhere + "\" was not loaded: "), std::string::npos) << logged;
    EXPECT_EQ(logged.find("k=v"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("p%26w0rd"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos) << logged;
    EXPECT_EQ(kept->Release(), 0u);
    // The fixture resets windows, dialogs and the browser, so this test clears the cookies itself
    // and then checks that they are gone.
    plat::testing::ResetInternet();
    EXPECT_EQ(Cookies(site + "/top", nullptr), "none " + std::to_string(ERROR_NO_MORE_ITEMS));
}

TEST_F(ControlHostTest, WhatTheHostMakes)
{
    // "control" says whether the host answers with a control at all, "webBrowser2" whether that
    // control gives out IWebBrowser2.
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
        // Empties the list for each case, so the size checked below counts this case's browser
        // alone. The mode is set after the reset so that it holds for the run.
        steer::ResetBrowser();
        steer::SetBrowserHostMode(c.mode);
        EXPECT_EQ(Run(c.classId,
                      [&](HWND dialog) {
                          IUnknown* control = HostedControl(dialog);
                          EXPECT_EQ(control != nullptr, c.control);
                          if (!control)
                              return;
                          // Starts as a non-null value, so the check below works only if a refused
                          // QueryInterface stores null. Otherwise the Release would go through
                          // address 1.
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
            // Both references taken in the dialog were given back there, and the host dropped its
            // own with its window.
            EXPECT_EQ(browsers[0].references, 0);
        }
    }
}

TEST_F(ControlHostTest, DialogsNeedTheirResourceAndTheHostClass)
{
    // Without AtlAxWinInit the dialogs area does not know the host's class; registering it
    // twice is fine.
    const std::vector<unsigned char> bytes = HostTemplate(BROWSER_ID);
    // GMEM_FIXED makes the handle the address of the memory itself, so it can be written to and
    // passed as a template without locking.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    // This test does not go through Run, so it sets the code for the procedure itself; the second
    // dialog below calls it.
    g_onInit = [](HWND) {};
    // When the fixture's other tests have already run such dialogs in this process, -1 can come
    // back only because SetUp's resets made the class unknown again.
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
    // With dialog 300 present the error is about the name; with no dialog at all the type itself
    // would be what is missing.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// A null string is treated as an empty one for its length and may be freed, but allocating from
// null gives null and not an empty string.
TEST(OleStrings, LengthsAndNulls)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR text = SysAllocString(u"abc");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    // The terminator is stored after the characters but is not counted in the length of 3.
    EXPECT_EQ(text[3], 0);
    SysFreeString(text);
}

} // namespace
} // namespace browser_test
