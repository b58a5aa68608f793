#pragma once
// Steering of the control host and the web-browser stand-in for tests: what every browser
// control made was given, its references, and what the host offers. Every setting stays until
// ResetBrowser().

#include <cstddef>
#include <string>
#include <vector>

namespace plat::testing {

// What a host window of the browser's class id does.
enum class BrowserHostMode
{
    Browser,       // makes the browser control (the default)
    NoControl,     // makes none: WM_ATLGETCONTROL answers 0
    NoWebBrowser2, // makes a control that answers QueryInterface for IUnknown only
};
void SetBrowserHostMode(BrowserHostMode mode);

// A page load of a browser control that ended: the page's address (after redirects), its status (0 when it was
// not loaded, with the reason), the bytes of its body, whether it was read and drawn (false: an empty page is
// shown) and how many of its images were loaded and decoded.
struct BrowserLoad
{
    std::string address;
    int status = 0;
    size_t bytes = 0;
    std::string error;
    bool shown = false;
    int images = 0;
};

// One control made by a host, in creation order.
struct BrowserRecord
{
    // Every call in order: "put_Resizable 0", "put_FullScreen -1", "put_RegisterAsDropTarget 0",
    // "put_RegisterAsBrowser 0", "Navigate <address>" (UTF-8), with " +options" when one of
    // the optional arguments was not empty, "GoBack", "GoForward", "Refresh".
    std::vector<std::string> calls;
    std::vector<std::string> navigations; // the addresses, empty ones included
    // Per navigation: the post data (a VT_ARRAY | VT_UI1 PostData's bytes, "" for none) and the
    // headers (UTF-8, "" for none).
    std::vector<std::string> postData;
    std::vector<std::string> headers;
    // The loads of http and https addresses (navigations, and the pages that going back, forward or refreshing
    // loads again) that ended, in the order they ended.
    std::vector<BrowserLoad> loads;
    long references = 0;                  // 0 once the control is gone
    bool offersWebBrowser2 = true;
};
std::vector<BrowserRecord> CreatedBrowsers();

// A file of certificate authorities (PEM) the browser controls trust in place of the system's, for a test's own
// https server; "" for the system's again. Certificates are checked either way.
void SetBrowserAuthorities(const std::string& path);
std::string BrowserAuthorities();

// The host's default again, no record kept, the system's authorities.
void ResetBrowser();

} // namespace plat::testing
