#pragma once
// The control host's state: the controls made, each host window's control and the tests'
// choice of what a host makes. One lock guards it; it is never held while a control's or a
// window's code runs.

#include "platform/testing/browser.h"

#include <unknwn.h>
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class BrowserSystem
{
public:
    static BrowserSystem& Instance();

    std::mutex lock;
    testing::BrowserHostMode mode = testing::BrowserHostMode::Browser;
    std::vector<std::shared_ptr<testing::BrowserRecord>> records;
    std::map<HWND, IUnknown*> hosted; // each host window's control, one reference held
    std::string authorities;          // a test's certificate authorities, "" for the system's

    void Reset();

private:
    BrowserSystem() = default;
};

// A new web-browser stand-in with one reference, recording into a new record, drawing its pages into the host
// window's picture.
IUnknown* CreateWebBrowser(HWND host, bool offersWebBrowser2);
// The host's control (made by CreateWebBrowser): the wheel turned over it (WHEEL_DELTA a notch, forward
// positive), or its size changed (0).
void WheelWebBrowser(IUnknown* control, int delta);

} // namespace plat
